// UUserWidget: a panel object that builds its widget tree in code. TakeWidget builds the tree with
// RebuildWidget (once per build) inside a root widget that routes the tree's unhandled events to the Native
// handlers, then runs NativeConstruct. The tree lives as long as something holds the root (the viewport,
// a parent panel); when the last holder lets go, NativeDestruct and ReleaseSlateResources run, and the next
// TakeWidget builds afresh. The object itself, and whatever it keeps in its members, lives on.
//
// Viewport: AddToViewport(ZOrder) puts the root on the active viewport (higher on top, first for the
// pointer); RemoveFromParent takes it off. Visibility, render translation, opacity and focusability are
// kept on the object and applied to every build. User widgets are self-hit-test-invisible by default: only
// their content is hit.
#pragma once

#include "Object/Object.h"
#include "UI/Reply.h"
#include "UI/SlateEvents.h"
#include "UI/Widget.h"
#include "World/Actor.h"

class APlayerController;
class UGameViewportClient;
class SObjectWidget;

enum class ESlateVisibility : uint8
{
    Visible,
    Collapsed,
    Hidden,
    HitTestInvisible,
    SelfHitTestInvisible
};

EVisibility ConvertSlateVisibility(ESlateVisibility Visibility);

class UUserWidget : public UObject
{
    VASTREL_CLASS(UUserWidget, UObject)

public:
    UUserWidget() = default;

    // --- the widget tree
    TSharedRef<SWidget> TakeWidget();
    // The root while a build lives, else null.
    TSharedPtr<SWidget> GetCachedWidget() const;
    // Drops what the object holds of its tree; overrides release their members and call this.
    virtual void ReleaseSlateResources(bool bReleaseChildren);

    // --- viewport
    void AddToViewport(int32 ZOrder = 0);
    void RemoveFromParent();
    bool IsInViewport() const;

    // --- owning player (an actor, normally the player controller; cast on reading)
    void SetOwningPlayer(AActor* Player) { OwningPlayer = Player; }
    template <typename T = APlayerController> T* GetOwningPlayer() const { return Cast<T>(OwningPlayer.Get()); }
    AActor* GetOwningPlayerActor() const { return OwningPlayer.Get(); }

    // --- look
    void SetVisibility(ESlateVisibility InVisibility);
    ESlateVisibility GetVisibility() const { return Visibility; }
    bool IsVisible() const;
    void SetRenderTranslation(const FVector2D& Translation);
    void SetRenderOpacity(float Opacity);
    float GetRenderOpacity() const { return RenderOpacity; }

    // --- focus
    void SetIsFocusable(bool bFocusable) { bIsFocusable = bFocusable; }
    bool IsFocusable() const { return bIsFocusable; }
    void SetKeyboardFocus();
    bool HasKeyboardFocus() const;
    bool HasAnyUserFocus() const { return HasKeyboardFocus(); }
    // The focused widget is the root or inside it.
    bool HasFocusedDescendants() const;

    // --- geometry of the last paint
    FGeometry GetCachedGeometry() const;
    FGeometry GetPaintSpaceGeometry() const { return GetCachedGeometry(); }

    // --- lifecycle overrides
    void BeginDestroy() override;

protected:
    // --- building
    // The content of a new build; the default is the empty widget.
    virtual TSharedRef<SWidget> RebuildWidget();
    // After each build, before its first paint.
    virtual void NativeConstruct() {}
    // When a build's tree is released.
    virtual void NativeDestruct() {}
    // Each frame the tree is painted, with its geometry.
    virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) {}

    // --- events the content left unhandled (all unhandled by default)
    virtual FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
    virtual FReply NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
    virtual FReply NativeOnMouseButtonDoubleClick(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
    virtual FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
    virtual FReply NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
    virtual void NativeOnMouseEnter(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) {}
    virtual void NativeOnMouseLeave(const FPointerEvent& InMouseEvent) {}
    virtual void NativeOnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) {}
    virtual FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
    virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
    virtual FReply NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
    virtual FReply NativeOnKeyChar(const FGeometry& InGeometry, const FCharacterEvent& InCharEvent) { return FReply::Unhandled(); }
    virtual FReply NativeOnFocusReceived(const FGeometry& InGeometry, const FFocusEvent& InFocusEvent) { return FReply::Unhandled(); }
    virtual void NativeOnFocusLost(const FFocusEvent& InFocusEvent) {}
    virtual FReply NativeOnDragDetected(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
    virtual void NativeOnDragEnter(const FGeometry& InGeometry, const FDragDropEvent& InDragDropEvent) {}
    virtual void NativeOnDragLeave(const FDragDropEvent& InDragDropEvent) {}
    virtual FReply NativeOnDragOver(const FGeometry& InGeometry, const FDragDropEvent& InDragDropEvent) { return FReply::Unhandled(); }
    virtual FReply NativeOnDrop(const FGeometry& InGeometry, const FDragDropEvent& InDragDropEvent) { return FReply::Unhandled(); }

private:
    friend class SObjectWidget;

    void OnTreeReleased();
    UGameViewportClient* FindViewport() const;

    // --- state
    TWeakPtr<SObjectWidget> MyWidget;
    TWeakObjectPtr<AActor> OwningPlayer;
    TWeakObjectPtr<UGameViewportClient> Viewport;
    ESlateVisibility Visibility = ESlateVisibility::SelfHitTestInvisible;
    FVector2D RenderTranslation = FVector2D::ZeroVector;
    float RenderOpacity = 1.0f;
    bool bIsFocusable = false;
};

// Creates a user widget of Class (a T or a content class of one) inside OwningObject. An actor owner (the
// player controller) becomes the owning player.
UUserWidget* CreateWidget(UObject* OwningObject, UClass* Class, FName Name = FName());
template <typename T = UUserWidget> T* CreateWidget(UObject* OwningObject, UClass* Class = T::StaticClass(), FName Name = FName())
{
    checkf(Class && Class->IsChildOf(T::StaticClass()), "CreateWidget: the class must be the requested widget type or derived from it");
    return static_cast<T*>(CreateWidget(OwningObject, Class, Name));
}
