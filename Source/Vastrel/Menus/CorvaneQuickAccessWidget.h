// UCorvaneQuickAccessWidget: the always-present overlay of the running game. At the top right a column of eight
// buttons opens the modes and panels, each with a badge showing the key bound to its action (re-read every
// frame, so a rebinding shows at once); the eighth opens a rename box for the character's name. At the bottom
// right a controls guide with its own toggle, and a ">>"/"<<" toggle that slides the button column and the
// guide out to the right edge and back in 0.36 s. At the bottom centre the status toast, through which the
// controller reports results; its text, colour and visibility live on the object, so a rebuilt tree shows the
// toast that was up. Every button calls an operation of the controller; the bar keeps no game state.
#pragma once

#include "Core/Math/LinearColor.h"
#include "Core/Text.h"
#include "UI/UserWidget.h"

class ACorvanePlayerController;
class SBorder;
class SBox;
class SEditableTextBox;
class STextBlock;
enum class ECorvaneShortcutAction : uint8;

class UCorvaneQuickAccessWidget : public UUserWidget
{
    VASTREL_CLASS(UCorvaneQuickAccessWidget, UUserWidget)

  public:
    UCorvaneQuickAccessWidget() = default;

    // --- status toast (hiding is the caller's business: the controller's toast timer)
    // Green on success, red on failure; shown, not hit-testable.
    void ShowStatus(const FText& Text, bool bSuccess);
    void HideStatus();
    bool IsStatusVisible() const { return bStatusVisible; }
    const FText& GetStatusText() const { return StatusMessage; }
    const FLinearColor& GetStatusColor() const { return StatusColor; }
    // How far above the screen's bottom edge the toast's top lies while it shows, in layout units; 0 while hidden.
    float GetShownToastTop() const;

    // --- slide and guide
    // Collapsing closes the rename box; without animation the bar jumps to the end state.
    void SetCollapsed(bool bInCollapsed, bool bAnimate);
    void SetControlsGuideVisible(bool bVisible);
    // ">>" or "<<"; empty before the bar is built.
    FString GetSlideToggleText() const;
    float GetSlideAlpha() const { return SlideAlpha; }

    // --- probes (false when a widget they need is missing)
    bool IsBarAnimating() const;
    bool IsBarFullyCollapsed() const;
    bool IsBarFullyExpanded() const;
    bool HasSlideToggle() const;
    bool GuideMentionsFrameDoubleClick() const;
    bool GuideMentionsFrameMaker() const;
    bool GuideMentionsScreenshot() const;
    // The toast is up and shows exactly Text.
    bool IsStatusShowing(const FString& Text) const;

    // Tags of the bar's parts, for tests and for the verification runs.
    static const FName StatusBoxTag;
    static const FName RenameBoxTag;
    static const FName RenameErrorTag;
    static const FName ControlsGuideTag;

    // --- lifecycle overrides
    void ReleaseSlateResources(bool bReleaseChildren) override;

  protected:
    TSharedRef<SWidget> RebuildWidget() override;
    void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

  private:
    using FControllerCall = void (ACorvanePlayerController::*)();

    // --- building
    TSharedRef<SWidget> BuildButtonColumn();
    TSharedRef<SWidget> BuildRenameBox();
    TSharedRef<SWidget> BuildStatusToast();
    TSharedRef<SWidget> BuildGuideColumn();
    TSharedRef<SWidget> BuildSlideToggle();
    TSharedRef<SWidget> MakeQuickAccessButton(const FText& Label, TAttribute<FText> BadgeText,
                                              const FLinearColor& BadgeColor, TFunction<FReply()> OnClicked);
    // The badge of an action's key: empty without a Corvane controller.
    TAttribute<FText> MakeKeyBadgeText(ECorvaneShortcutAction Action) const;
    // A click that calls the controller's operation when the owner is a Corvane controller; handled either way.
    TFunction<FReply()> CallController(FControllerCall Call) const;

    // --- behaviour
    void ApplyStatus();
    void ApplySlideVisuals();
    void ToggleSlide();
    void ToggleControlsGuide();
    FReply ToggleRenameBox();
    void ApplyRename();
    void CloseRenameBox();
    float SlideTarget() const { return bCollapsed ? 1.0f : 0.0f; }
    void SetSlideToggleLabel();

    // --- the built tree
    TSharedPtr<SBox> BarRoot;
    TSharedPtr<SBorder> RenameBox;
    TSharedPtr<SEditableTextBox> RenameTextBox;
    TSharedPtr<STextBlock> RenameErrorText;
    TSharedPtr<SBox> GuideRoot;
    TSharedPtr<SBorder> ControlsGuideBox;
    TSharedPtr<STextBlock> ControlsGuideText;
    TSharedPtr<STextBlock> SlideToggleText;
    TSharedPtr<SBorder> StatusBox;
    TSharedPtr<STextBlock> StatusText;

    // --- state
    bool bControlsGuideVisible = false;
    // Slide target: false expanded (on screen), true collapsed (slid out).
    bool bCollapsed = false;
    // 0 expanded, 1 collapsed.
    float SlideAlpha = 0.0f;
    FText StatusMessage;
    FLinearColor StatusColor = FLinearColor(0.20f, 0.95f, 0.52f, 1.0f);
    bool bStatusVisible = false;
};
