/*
 * Ties a user widget object to the Slate tree built for it. TakeWidget builds the tree on demand
 * under an SObjectWidget root and keeps a weak reference to it, so the tree lives as long as its
 * takers hold it. The look setters store their value on the object and push it to a live root, so
 * a tree built later starts with the same look. The viewport calls hand that root to the active
 * viewport client and later take it back from the one that got it.
 */
#include "UI/UserWidget.h"

#include "ObjectWidget.h"
#include "Object/ObjectGlobals.h"
#include "UI/GameViewportClient.h"
#include "UI/SNullWidget.h"
#include "UI/SlateApplication.h"
#include "UILog.h"
#include "World/Actor.h"

EVisibility ConvertSlateVisibility(ESlateVisibility Visibility)
{
    switch (Visibility)
    {
    case ESlateVisibility::Collapsed: return EVisibility::Collapsed;
    case ESlateVisibility::Hidden: return EVisibility::Hidden;
    case ESlateVisibility::HitTestInvisible: return EVisibility::HitTestInvisible;
    case ESlateVisibility::SelfHitTestInvisible: return EVisibility::SelfHitTestInvisible;
    default: return EVisibility::Visible;
    }
}

TSharedRef<SWidget> UUserWidget::RebuildWidget()
{
    return SNullWidget::NullWidget;
}

TSharedRef<SWidget> UUserWidget::TakeWidget()
{
    // A live tree is reused, so NativeConstruct runs once per built tree and not once per call.
    if (const TSharedPtr<SObjectWidget> Existing = MyWidget.lock()) return Existing;
    TSharedRef<SObjectWidget> Root = SNew(SObjectWidget)[RebuildWidget()];
    Root->SetOwner(this);
    Root->SetVisibility(ConvertSlateVisibility(Visibility));
    Root->SetRenderOpacity(RenderOpacity);
    if (!RenderTranslation.IsNearlyZero(0.0)) Root->SetRenderTransform(FSlateRenderTransform(RenderTranslation));
    // Set before NativeConstruct, so setters and focus calls made there already reach the new
    // root.
    MyWidget = Root;
    NativeConstruct();
    return Root;
}

TSharedPtr<SWidget> UUserWidget::GetCachedWidget() const
{
    return MyWidget.lock();
}

void UUserWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    MyWidget.reset();
}

void UUserWidget::OnTreeReleased()
{
    NativeDestruct();
    ReleaseSlateResources(true);
}

void UUserWidget::BeginDestroy()
{
    // Takes the root off the viewport, which could otherwise go on holding it after this object is
    // gone.
    RemoveFromParent();
}

// --- viewport

UGameViewportClient* UUserWidget::FindViewport() const
{
    // Prefers the viewport the widget was added to over the active one.
    return Viewport.Get() ? Viewport.Get() : UGameViewportClient::GetActive();
}

void UUserWidget::AddToViewport(int32 ZOrder)
{
    UGameViewportClient* Active = UGameViewportClient::GetActive();
    if (!Active)
    {
        VASTREL_LOG(LogUI, Warning, "%s: AddToViewport without a game viewport", GetName());
        return;
    }
    // A repeated call changes nothing, not even the ZOrder.
    if (IsInViewport()) return;
    Viewport = Active;
    Active->AddViewportWidgetContent(TakeWidget(), ZOrder);
}

void UUserWidget::RemoveFromParent()
{
    UGameViewportClient* Current = Viewport.Get();
    // This shared pointer keeps the root alive through the removal, even if the viewport held the
    // last other reference.
    const TSharedPtr<SWidget> Root = GetCachedWidget();
    // Cleared before the call out, so IsInViewport is already false while the removal runs.
    Viewport = nullptr;
    if (Current && Root) Current->RemoveViewportWidgetContent(Root);
}

bool UUserWidget::IsInViewport() const
{
    const UGameViewportClient* Current = Viewport.Get();
    return Current && Current->HasViewportWidgetContent(GetCachedWidget());
}

// --- look

void UUserWidget::SetVisibility(ESlateVisibility InVisibility)
{
    Visibility = InVisibility;
    if (const TSharedPtr<SWidget> Root = GetCachedWidget()) Root->SetVisibility(ConvertSlateVisibility(Visibility));
}

bool UUserWidget::IsVisible() const
{
    // Reads the stored setting alone; a widget that is on no viewport can still return true.
    return ConvertSlateVisibility(Visibility).IsVisible();
}

void UUserWidget::SetRenderTranslation(const FVector2D& Translation)
{
    RenderTranslation = Translation;
    if (const TSharedPtr<SWidget> Root = GetCachedWidget()) Root->SetRenderTransform(FSlateRenderTransform(Translation));
}

void UUserWidget::SetRenderOpacity(float Opacity)
{
    RenderOpacity = Opacity;
    if (const TSharedPtr<SWidget> Root = GetCachedWidget()) Root->SetRenderOpacity(Opacity);
}

// --- focus

void UUserWidget::SetKeyboardFocus()
{
    if (const TSharedPtr<SWidget> Root = GetCachedWidget()) FSlateApplication::Get().SetKeyboardFocus(Root, EFocusCause::SetDirectly);
}

bool UUserWidget::HasKeyboardFocus() const
{
    const TSharedPtr<SWidget> Root = GetCachedWidget();
    return Root && Root->HasKeyboardFocus();
}

bool UUserWidget::HasFocusedDescendants() const
{
    const TSharedPtr<SWidget> Root = GetCachedWidget();
    return Root && Root->HasFocusedDescendants();
}

FGeometry UUserWidget::GetCachedGeometry() const
{
    const TSharedPtr<SWidget> Root = GetCachedWidget();
    return Root ? Root->GetPaintSpaceGeometry() : FGeometry();
}

// --- creation

UUserWidget* CreateWidget(UObject* OwningObject, UClass* Class, FName Name)
{
    // The static_cast below relies on this check.
    checkf(Class && Class->IsChildOf(UUserWidget::StaticClass()), "CreateWidget needs a user widget class");
    UUserWidget* Widget = static_cast<UUserWidget*>(StaticConstructObject(Class, OwningObject, Name, RF_Transient));
    // An actor that owns the widget also becomes its owning player; another kind of owner sets
    // none here.
    if (AActor* Player = Cast<AActor>(OwningObject)) Widget->SetOwningPlayer(Player);
    return Widget;
}
