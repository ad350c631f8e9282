/*
 * Passes widget events on to the owning user widget, which is held weakly and looked up again for
 * each event. Two macros supply the event bodies: one hands back the owner's reply, the other
 * serves handlers that return nothing. Destroying the widget tells a living owner that its tree is
 * gone.
 */
#include "ObjectWidget.h"

// Every forward asks the owner only while it lives; without it the event stays unhandled.
#define FORWARD_REPLY(Call)                                                                                        \
    UUserWidget* Live = Owner.Get();                                                                               \
    return Live ? Live->Call : FReply::Unhandled()
// Leaves its last statement open, so the caller adds the semicolon. It expands to a bare if, so it
// belongs in a body of its own, where no else can attach to it.
#define FORWARD_VOID(Call)                                                                                         \
    if (UUserWidget* Live = Owner.Get()) Live->Call

SObjectWidget::~SObjectWidget()
{
    // The owner can die before its tree, and then there is nobody left to tell.
    if (UUserWidget* Live = Owner.Get()) Live->OnTreeReleased();
}

// The owner decides about focus and is asked at each call, so a change there takes effect at once.
// Without an owner, focus is refused.
bool SObjectWidget::SupportsKeyboardFocus() const
{
    const UUserWidget* Live = Owner.Get();
    return Live && Live->IsFocusable();
}

// CurrentTime stops here: the owner's NativeTick takes just the geometry and the time step.
void SObjectWidget::Tick(const FGeometry& AllottedGeometry, double CurrentTime, float DeltaTime)
{
    FORWARD_VOID(NativeTick(AllottedGeometry, DeltaTime));
}

// The owner's reply is returned unchanged, so a capture or focus request made in its handler
// reaches the caller.
FReply SObjectWidget::OnMouseButtonDown(const FGeometry& G, const FPointerEvent& E) { FORWARD_REPLY(NativeOnMouseButtonDown(G, E)); }
FReply SObjectWidget::OnMouseButtonUp(const FGeometry& G, const FPointerEvent& E) { FORWARD_REPLY(NativeOnMouseButtonUp(G, E)); }
FReply SObjectWidget::OnMouseButtonDoubleClick(const FGeometry& G, const FPointerEvent& E) { FORWARD_REPLY(NativeOnMouseButtonDoubleClick(G, E)); }
FReply SObjectWidget::OnMouseMove(const FGeometry& G, const FPointerEvent& E) { FORWARD_REPLY(NativeOnMouseMove(G, E)); }
FReply SObjectWidget::OnMouseWheel(const FGeometry& G, const FPointerEvent& E) { FORWARD_REPLY(NativeOnMouseWheel(G, E)); }
void SObjectWidget::OnMouseEnter(const FGeometry& G, const FPointerEvent& E) { FORWARD_VOID(NativeOnMouseEnter(G, E)); }
// A leave event arrives without geometry, so the owner gets none either.
void SObjectWidget::OnMouseLeave(const FPointerEvent& E) { FORWARD_VOID(NativeOnMouseLeave(E)); }
void SObjectWidget::OnMouseCaptureLost(const FCaptureLostEvent& E) { FORWARD_VOID(NativeOnMouseCaptureLost(E)); }
// The preview goes to a handler of its own, which keeps it apart from the ordinary key press in
// OnKeyDown.
FReply SObjectWidget::OnPreviewKeyDown(const FGeometry& G, const FKeyEvent& E) { FORWARD_REPLY(NativeOnPreviewKeyDown(G, E)); }
FReply SObjectWidget::OnKeyDown(const FGeometry& G, const FKeyEvent& E) { FORWARD_REPLY(NativeOnKeyDown(G, E)); }
FReply SObjectWidget::OnKeyUp(const FGeometry& G, const FKeyEvent& E) { FORWARD_REPLY(NativeOnKeyUp(G, E)); }
FReply SObjectWidget::OnKeyChar(const FGeometry& G, const FCharacterEvent& E) { FORWARD_REPLY(NativeOnKeyChar(G, E)); }
FReply SObjectWidget::OnFocusReceived(const FGeometry& G, const FFocusEvent& E) { FORWARD_REPLY(NativeOnFocusReceived(G, E)); }
void SObjectWidget::OnFocusLost(const FFocusEvent& E) { FORWARD_VOID(NativeOnFocusLost(E)); }
FReply SObjectWidget::OnDragDetected(const FGeometry& G, const FPointerEvent& E) { FORWARD_REPLY(NativeOnDragDetected(G, E)); }
void SObjectWidget::OnDragEnter(const FGeometry& G, const FDragDropEvent& E) { FORWARD_VOID(NativeOnDragEnter(G, E)); }
void SObjectWidget::OnDragLeave(const FDragDropEvent& E) { FORWARD_VOID(NativeOnDragLeave(E)); }
FReply SObjectWidget::OnDragOver(const FGeometry& G, const FDragDropEvent& E) { FORWARD_REPLY(NativeOnDragOver(G, E)); }
FReply SObjectWidget::OnDrop(const FGeometry& G, const FDragDropEvent& E) { FORWARD_REPLY(NativeOnDrop(G, E)); }

#undef FORWARD_REPLY
#undef FORWARD_VOID
