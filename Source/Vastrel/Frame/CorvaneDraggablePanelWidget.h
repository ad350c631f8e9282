// UCorvaneDraggablePanelWidget: the base of the floating panels. A panel builds its card in RebuildWidget and
// hands the card's outermost widget and the height of its title strip to SetDraggableRoot; from then on a left
// drag on the strip moves the card as a render translation of that root (its layout slot is untouched). Each
// drag step keeps the card at least EdgeMargin units inside the panel's area (the viewport). The offset outlives
// rebuilds, so a panel removed and shown again comes back where the user left it.
#pragma once

#include "Core/Math/Vector2D.h"
#include "UI/UserWidget.h"

class UCorvaneDraggablePanelWidget : public UUserWidget
{
    VASTREL_CLASS(UCorvaneDraggablePanelWidget, UUserWidget)

public:
    UCorvaneDraggablePanelWidget() = default;

    // --- for derived panels
    // A strip height below 1 counts as 1; the current offset is applied to the new root at once.
    void SetDraggableRoot(const TSharedRef<SWidget>& Root, float StripHeight);
    // Not clamped: the next drag step clamps toward the inside.
    void SetPanelOffset(const FVector2D& Offset);
    const FVector2D& GetPanelOffset() const { return PanelOffset; }
    bool IsDragging() const { return bDragging; }
    // The registered root, carrying the offset as its render translation; null before a build and after a release.
    const TSharedPtr<SWidget>& GetDraggableRoot() const { return DraggableRoot; }

    static constexpr float EdgeMargin = 12.0f;

    // --- lifecycle overrides
    // Ends a drag and lets go of the root; the offset stays.
    void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
    // Abstract: every panel builds its own card.
    TSharedRef<SWidget> RebuildWidget() override = 0;
    void ApplyPanelOffset();
    // The drag step clamped to the margin; unchanged before the first layout, zero without a root.
    FVector2D ClampPanelDelta(const FGeometry& PanelGeometry, const FVector2D& Delta) const;
    // Edges included; a strip taller than the card makes the whole card a handle.
    bool IsInDragStrip(const FGeometry& PanelGeometry, const FVector2D& ScreenPosition) const;
    // The offset after one drag step: by default the current one plus the step clamped by ClampPanelDelta.
    virtual FVector2D DraggedPanelOffset(const FGeometry& PanelGeometry, const FVector2D& Delta) const;

    // Derived panels pass the events they leave to these.
    FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    FReply NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    void NativeOnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;
    // The card keeps every wheel its own scroll box leaves, so the world behind it never zooms.
    FReply NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    // The painted card that takes the wheel: the draggable root, unless a panel that drags itself names its own.
    virtual TSharedPtr<SWidget> GetCardWidget() const { return DraggableRoot; }

private:
    // The root's last painted rectangle in the panel's local space, as (left, top) and (right, bottom).
    void GetRootRect(const FGeometry& PanelGeometry, FVector2D& OutTopLeft, FVector2D& OutBottomRight) const;

    TSharedPtr<SWidget> DraggableRoot;
    FVector2D PanelOffset = FVector2D::ZeroVector;
    FVector2D LastDragMousePosition = FVector2D::ZeroVector;
    float DragStripHeight = 72.0f;
    bool bDragging = false;
};
