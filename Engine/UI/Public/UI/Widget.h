// SWidget: the base of every retained widget. A frame runs two passes over each tree:
//   1. SlatePrepass: desired sizes bottom-up (children first, then ComputeDesiredSize); collapsed widgets
//      desire nothing;
//   2. Paint: from the root down, each widget ticks, records its painted geometry (GetPaintSpaceGeometry),
//      enters the hit-test list when it can be hit, paints itself, then arranges and paints its children.
// Attributes (TAttribute) are read in those passes, so a bound value is re-read every frame.
//
// Events arrive from FSlateApplication with the widget's painted geometry. Handlers answer with an FReply;
// an unhandled pointer event bubbles to the parent, an unhandled key event too (after the preview pass from
// the root down). Disabled widgets (IsEnabled false here or on a parent) receive no events.
//
// Sections: construction; layout; paint; state; queries; events.
#pragma once

#include "Core/Name.h"
#include "Core/Text.h"
#include "UI/Attribute.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/PaintArgs.h"
#include "UI/Reply.h"
#include "UI/SlateEvents.h"
#include "UI/Visibility.h"

class SWidget : public std::enable_shared_from_this<SWidget>
{
public:
    SWidget() = default;
    virtual ~SWidget() = default;
    SWidget(const SWidget&) = delete;
    SWidget& operator=(const SWidget&) = delete;

    // --- construction (SNew and SAssignNew call it before the widget's own Construct)
    void BaseConstruct(const FWidgetCommonArguments& Args);

    // --- layout
    void SlatePrepass(float LayoutScaleMultiplier);
    // In slate units, from the last prepass.
    const FVector2D& GetDesiredSize() const { return DesiredSize; }
    // The visible children with their geometry inside AllottedGeometry.
    void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const { OnArrangeChildren(AllottedGeometry, OutChildren); }
    virtual int32 GetNumChildren() const { return 0; }
    virtual SWidget* GetChildAt(int32 Index) const { return nullptr; }

    // --- paint (see above); the parent passes the geometry it arranged for this widget
    void Paint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& InheritedStyle, bool bParentEnabled);
    // Runs inside Paint, before the widget paints, with the painted geometry.
    virtual void Tick(const FGeometry& AllottedGeometry, double CurrentTime, float DeltaTime) {}

    // --- state
    EVisibility GetVisibility() const { return Visibility.Get(); }
    void SetVisibility(TAttribute<EVisibility> InVisibility) { Visibility = std::move(InVisibility); }
    bool IsEnabled() const { return EnabledState.Get(true); }
    void SetEnabled(TAttribute<bool> InEnabled) { EnabledState = std::move(InEnabled); }
    FName GetTag() const { return Tag; }
    void SetTag(FName InTag) { Tag = InTag; }
    FText GetToolTipText() const { return ToolTipText.Get(); }
    void SetToolTipText(TAttribute<FText> InText) { ToolTipText = std::move(InText); }
    // Applied at paint around the widget's top-left corner; layout does not see it.
    void SetRenderTransform(TOptional<FSlateRenderTransform> InTransform) { RenderTransform = InTransform; }
    const TOptional<FSlateRenderTransform>& GetRenderTransform() const { return RenderTransform; }
    void SetRenderOpacity(float InOpacity) { RenderOpacity = InOpacity; }
    float GetRenderOpacity() const { return RenderOpacity; }
    void SetClipping(EWidgetClipping InClipping) { Clipping = InClipping; }
    EWidgetClipping GetClipping() const { return Clipping; }

    // --- queries
    // The geometry of the last paint (render transforms included); zero size before the first.
    const FGeometry& GetPaintSpaceGeometry() const { return PaintGeometry; }
    const FGeometry& GetCachedGeometry() const { return PaintGeometry; }
    // Painted in the last painted frame of its viewport.
    uint64 GetLastPaintFrame() const { return LastPaintFrame; }
    bool IsHovered() const { return bIsHovered; }
    bool HasMouseCapture() const;
    bool HasKeyboardFocus() const;
    // This widget or one inside it has keyboard focus.
    bool HasFocusedDescendants() const;
    bool HasAnyUserFocus() const { return HasKeyboardFocus(); }
    virtual bool SupportsKeyboardFocus() const { return false; }
    // Takes typed text while focused (the platform's text input, with its input method, runs meanwhile).
    virtual bool AcceptsTextInput() const { return false; }
    TSharedPtr<SWidget> GetParentWidget() const { return ParentWidget.lock(); }
    // Only for slots: the widget that holds this one.
    void AssignParentWidget(const TSharedPtr<SWidget>& Parent) { ParentWidget = Parent; }
    // The text a widget shows, for finding it in tests; empty for widgets without text.
    virtual FString GetDisplayString() const { return FString(); }
    TSharedRef<SWidget> AsShared() { return shared_from_this(); }
    template <typename T> TSharedRef<T> SharedThis(T* Self) { return std::static_pointer_cast<T>(Self->shared_from_this()); }

    // --- events (unhandled unless a widget says otherwise)
    virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
    virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
    // The second press of a double click; OnMouseButtonDown has already seen that press.
    virtual FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
    virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
    virtual FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
    // Hover: IsHovered is already true in OnMouseEnter and false in OnMouseLeave.
    virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) {}
    virtual void OnMouseLeave(const FPointerEvent& MouseEvent) {}
    // The capture this widget held was taken away (released by the application, another capture, removal).
    virtual void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) {}
    virtual FReply OnPreviewKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent) { return FReply::Unhandled(); }
    virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent) { return FReply::Unhandled(); }
    virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& KeyEvent) { return FReply::Unhandled(); }
    virtual FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& CharacterEvent) { return FReply::Unhandled(); }
    // The input method's text in progress (a Hangul syllable being typed); empty when it ends. True when used.
    virtual bool OnTextComposition(const FString& Composition) { return false; }
    virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& FocusEvent) { return FReply::Unhandled(); }
    virtual void OnFocusLost(const FFocusEvent& FocusEvent) {}
    virtual FReply OnDragDetected(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
    virtual void OnDragEnter(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) {}
    virtual void OnDragLeave(const FDragDropEvent& DragDropEvent) {}
    virtual FReply OnDragOver(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) { return FReply::Unhandled(); }
    virtual FReply OnDrop(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) { return FReply::Unhandled(); }

protected:
    virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const = 0;
    virtual void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& OutChildren) const {}
    // Paints the widget itself; the default paints the arranged children.
    virtual void OnPaint(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const;
    // Arranges and paints the children (what the default OnPaint does), for overrides that draw around them.
    void PaintChildren(FPaintArgs& Args, const FGeometry& AllottedGeometry, const FWidgetStyle& Style, bool bParentEnabled) const;

private:
    friend class FSlateApplication;

    // --- state
    TAttribute<EVisibility> Visibility = EVisibility::Visible;
    TAttribute<bool> EnabledState = true;
    TAttribute<FText> ToolTipText;
    FName Tag;
    TOptional<FSlateRenderTransform> RenderTransform;
    float RenderOpacity = 1.0f;
    EWidgetClipping Clipping = EWidgetClipping::Inherit;
    TWeakPtr<SWidget> ParentWidget;
    bool bIsHovered = false;

    // --- per-frame results
    FVector2D DesiredSize = FVector2D::ZeroVector;
    FGeometry PaintGeometry;
    uint64 LastPaintFrame = 0;
};

// A widget with no children.
class SLeafWidget : public SWidget
{
};
