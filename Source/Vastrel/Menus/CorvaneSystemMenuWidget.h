// UCorvaneSystemMenuWidget: the pause-style overlay of the running game (the world keeps running). A blurred,
// darkened backdrop covers the screen; the centred panel lists the eight rebindable shortcuts with a key button
// each, a restore-defaults button, the controller's message line, and the continue, save and quit buttons. The
// panel is dragged by its top 92 units. It keeps no state: the bindings, the pending capture and the message
// live on the controller, and the key buttons and the message line are bound texts re-read every frame.
//
// While it holds keyboard focus it sees keys before the game: Escape closes the menu, Ctrl+S saves, and a
// pending capture takes any other key.
#pragma once

#include "Frame/CorvaneDraggablePanelWidget.h"
#include "UI/SButton.h"

class ACorvanePlayerController;
enum class ECorvaneShortcutAction : uint8;
struct FSlateBrush;

class UCorvaneSystemMenuWidget : public UCorvaneDraggablePanelWidget
{
    VASTREL_CLASS(UCorvaneSystemMenuWidget, UCorvaneDraggablePanelWidget)

  public:
    UCorvaneSystemMenuWidget() = default;

    static constexpr int32 ViewportZOrder = 5000;
    static constexpr float PanelDragStripHeight = 92.0f;
    // Tag of the panel box (the dragged card), for tests.
    static const FName PanelTag;

    // --- what the last build made (0 and false at the start of a build, 8 and true once the rows exist)
    int32 ShortcutRowCount = 0;
    bool bShortcutRowsBuilt = false;
    bool bShortcutRowsReady = false;

  protected:
    TSharedRef<SWidget> RebuildWidget() override;
    FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;

  private:
    using FClickHandler = FReply (UCorvaneSystemMenuWidget::*)();

    TSharedRef<SWidget> MakeShortcutRow(ECorvaneShortcutAction Action, const FText& Label, const FText& Description);
    TSharedRef<SWidget> MakeMenuButton(const FText& Label, const FSlateBrush& Brush, const FLinearColor& TextColor,
                                       FClickHandler Handler, float Width);
    TSharedRef<SWidget> BuildShortcutRows();
    ACorvanePlayerController* GetController() const;

    // --- click handlers (each does nothing but answer handled when the owner is no Corvane controller)
    FReply OnShortcutKeyClicked(ECorvaneShortcutAction Action);
    FReply OnRestoreDefaultsClicked();
    FReply OnContinueClicked();
    FReply OnSaveClicked();
    FReply OnQuitClicked();
};
