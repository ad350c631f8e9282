// The inventory panel's tree, its cards and its status line.
//
// Sections: texts; refresh; tree.

#include "Creation/CorvaneObjectPlacementWidget.h"

#include "Creation/CorvaneInventoryMeshStates.h"
#include "Creation/CorvaneInventoryPanelStyle.h"
#include "Creation/CorvaneInventorySlots.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneStatusStripMargin.h"
#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBackgroundBlur.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/SButton.h"
#include "UI/SOverlay.h"
#include "UI/SScaleBox.h"
#include "UI/SScrollBox.h"
#include "UI/STextBlock.h"
#include "UI/SWrapBox.h"

#include <algorithm>

using namespace CorvaneInventoryPanel;

namespace
{
// 1024 * 1024 bytes, the size at which a card's subtitle changes from KB to MB.
constexpr double Mebibyte = 1048576.0;

// The panel's design box and the insets down to the cards' wrap box; the scale box shrinks the whole.
constexpr float PanelDesignWidth = 860.0f;
// Width and height shrink together. In a viewport 1080 units high, the overlay's padding of 18
// above and below leaves 1044, so the scale is 1044 / 1220, about 0.86, and the panel is about 736
// wide. A taller viewport does not enlarge it.
constexpr float PanelDesignHeight = 1220.0f;
// The two-value form is horizontal then vertical: 39 on the left and right, 35 at the top and
// bottom.
constexpr FMargin PanelBodyInset(39.0f, 35.0f);
constexpr FMargin PanelBodyPadding(32.0f, 22.0f);
// Used on all four sides of the card section, and counted in the width sum below.
constexpr float CardAreaPadding = 18.0f;
// Surrounds each card inside the wrap box, in addition to the gap the wrap box puts between slots.
constexpr float CardSlotPadding = 4.0f;
// The empty-state card is 720 wide at most; the cards' section is narrower, so it takes the section's width.
constexpr float EmptyCardMaxWidth = 720.0f;
// The insets on one side add up to 39 + 32 + 18 + 4 = 93, so 860 - 186 = 674 remain and the
// minimum is 674. Because it derives from the constants, a change to an inset used by the tree
// carries over to the empty card.
constexpr float EmptyCardWidth =
    std::min(EmptyCardMaxWidth, PanelDesignWidth - 2.0f * (PanelBodyInset.Left + PanelBodyPadding.Left + CardAreaPadding + CardSlotPadding));

// Text made this way is shown as written and is not looked up in translation tables. The literals
// hold Korean, so this source must stay saved as UTF-8.
FText Text(const char* Utf8) { return FText::FromString(FString(Utf8)); }

// For wording that stays fixed once built. Text that changes, such as the count and the status
// message, has its own text block with a binding or a stored pointer.
TSharedRef<SWidget> Label(const char* Utf8, const FSlateFontInfo& Font, const FLinearColor& Color)
{
    return SNew(STextBlock).Text(Text(Utf8)).Font(Font).ColorAndOpacity(Color);
}
} // namespace

// --- texts

FText UCorvaneObjectPlacementWidget::MakeSlotSubtitle(const FCorvaneInventoryFileEntry& Entry)
{
    // Comes before the size because a map object has no file; its size keeps the default 0 and
    // would read as "0.0 KB".
    if (IsMapObjectInventoryEntry(Entry)) return Text("정원");
    const double Bytes = static_cast<double>(Entry.FileSizeBytes);
    // 1536 bytes give "1.5 KB" and 1048576 give "1.0 MB". The unit is chosen before rounding, so
    // one byte below the limit reads "1024.0 KB".
    return FText::FromString(Bytes < Mebibyte ? FString::Printf("%.1f KB", Bytes / 1024.0) : FString::Printf("%.1f MB", Bytes / Mebibyte));
}

FString UCorvaneObjectPlacementWidget::MakeSlotSourcePath(const FCorvaneInventoryFileEntry& Entry)
{
    // The actor class wins over the mesh when both are set, as it names the stored object more
    // fully. For a file entry both paths are empty and the file's path is shown. The result
    // becomes the card's tooltip.
    if (!Entry.ActorClassPath.IsNull()) return Entry.ActorClassPath.ToString();
    if (!Entry.StaticMeshPath.IsNull()) return Entry.StaticMeshPath.ToString();
    return Entry.SourceFile;
}

FText UCorvaneObjectPlacementWidget::GetInventoryCountText() const
{
    // Read by the text binding in the card area, so a new count appears without touching the
    // label. AsNumber formats by culture, for instance with a separator in the thousands.
    return FText::Format(Text("{0}개"), FText::AsNumber(InventoryCount));
}

void UCorvaneObjectPlacementWidget::SetStatusMessage(const FText& Message)
{
    // Before the tree is built and after its resources are released both pointers are null; a
    // message sent then is dropped, not kept for later.
    if (StatusText) StatusText->SetText(Message);
    // Collapsed takes up no room, so an empty message leaves no bare strip. While shown, the strip
    // ignores the pointer, so it cannot block a drop or a press on the world behind it.
    if (StatusBorder) StatusBorder->SetVisibility(Message.IsEmpty() ? EVisibility::Collapsed : EVisibility::HitTestInvisible);
}

void UCorvaneObjectPlacementWidget::ClearStatusMessage()
{
    // The empty text is what collapses the strip.
    SetStatusMessage(FText());
}

// --- refresh

void UCorvaneObjectPlacementWidget::RefreshInventorySlots()
{
    // No tree yet, or already released. RebuildWidget calls this again once the box exists, so
    // nothing is lost by returning.
    if (!SlotWrapBox) return;
    // All cards are made anew, because a card holds a fixed index into InventoryFiles. When entry
    // 0 is removed, the former entry 1 becomes 0 and the old cards would name the wrong entries,
    // so a change to that array must be followed by this call.
    SlotWrapBox->ClearChildren();
    ACorvanePlayerController* Controller = GetOwningPlayer<ACorvanePlayerController>();
    const TWeakObjectPtr<ACorvanePlayerController> Owner(Controller);
    // A missing controller counts as an empty inventory, which also keeps the loop below from
    // using the null pointer.
    InventoryCount = Controller ? Controller->InventoryFiles.Num() : 0;
    for (int32 Index = 0; Index < InventoryCount; ++Index)
    {
        // The reference is used just within this pass; the card stores its own title and path and
        // does not point back into the array.
        const FCorvaneInventoryFileEntry& Entry = Controller->InventoryFiles[Index];
        // clang-format off
        SlotWrapBox->AddSlot().Padding(FMargin(CardSlotPadding))
        [
            SNew(SCorvaneInventorySlot)
                .SlotIndex(Index)
                .Title(Entry.DisplayName)
                .Subtitle(MakeSlotSubtitle(Entry))
                .SourcePath(MakeSlotSourcePath(Entry))
                .bIsMapObject(IsMapObjectInventoryEntry(Entry))
                .Owner(Owner)
        ];
        // clang-format on
    }
    // An empty wrap box would leave a blank section, so a hint card stands in its place. It goes
    // through the same slots and is cleared by the next refresh.
    if (InventoryCount == 0) SlotWrapBox->AddSlot().Padding(FMargin(CardSlotPadding))[MakeEmptyCard()];
}

void UCorvaneObjectPlacementWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    // These members share ownership of the Slate widgets, so the tree could not be freed while
    // they are held. With them null, the refresh and status methods do nothing until RebuildWidget
    // makes a new tree.
    Super::ReleaseSlateResources(bReleaseChildren);
    PlacementRoot.reset();
    SlotWrapBox.reset();
    StatusBorder.reset();
    StatusText.reset();
    // Set back so the count does not describe cards that no longer exist.
    InventoryCount = 0;
}

// --- tree

TSharedRef<SWidget> UCorvaneObjectPlacementWidget::MakeEmptyCard() const
{
    // clang-format off
    return SNew(SBox).WidthOverride(EmptyCardWidth).HeightOverride(260.0f)
    [
        SNew(SBorder).BorderImage(EmptyCardBrush()).Padding(FMargin(28.0f, 48.0f)).HAlign(HAlign_Center).VAlign(VAlign_Center)
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)[Label("아직 인벤토리에 파일이 없습니다.", Regular(20), TextPrimary())]
            + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(FMargin(0.0f, 9.0f, 0.0f, 0.0f))
            [
                Label("'파일 추가'를 눌러 GLB를 인벤토리 슬롯으로 등록하세요.", Regular(14), TextSecondary())
            ]
        ]
    ];
    // clang-format on
}

TSharedRef<SWidget> UCorvaneObjectPlacementWidget::MakeHeader()
{
    // The click handler is stored in the button and may outlive the controller, so it holds a weak
    // pointer and checks it at each click.
    const TWeakObjectPtr<ACorvanePlayerController> Owner(GetOwningPlayer<ACorvanePlayerController>());
    // clang-format off
    return SNew(SBox).HeightOverride(104.0f)
    [
        SNew(SHorizontalBox)
        + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight()[Label("인벤토리", Regular(42), TextPrimary())]
            + SVerticalBox::Slot().AutoHeight().Padding(FMargin(1.0f, 4.0f, 0.0f, 0.0f))[Label("맵 오브젝트와 GLB 보관함", Regular(16), TextSecondary())]
        ]
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
        [
            SNew(SButton)
                .ButtonStyle(&FCoreStyle::Get().GetWidgetStyle<FButtonStyle>(FName("NoBorder")))
                .IsFocusable(false)
                .OnClicked_Lambda([Owner] {
                    // The click is used up even when the controller is gone, so it goes no further
                    // than the button.
                    if (ACorvanePlayerController* Controller = Owner.Get()) Controller->CloseInventoryPanel();
                    return FReply::Handled();
                })
            [
                SNew(SBox).WidthOverride(58.0f).HeightOverride(58.0f)
                [
                    SNew(SBorder).BorderImage(CloseButtonBrush()).HAlign(HAlign_Center).VAlign(VAlign_Center)[Label("×", Regular(32), TextPrimary())]
                ]
            ]
        ]
    ];
    // clang-format on
}

TSharedRef<SWidget> UCorvaneObjectPlacementWidget::MakeAddSection()
{
    // Captured weakly by both lambdas of the button, for the same reason as in the header.
    const TWeakObjectPtr<ACorvanePlayerController> Owner(GetOwningPlayer<ACorvanePlayerController>());
    // clang-format off
    return SNew(SBorder).BorderImage(SectionBrush()).Padding(FMargin(17.0f, 15.0f))
    [
        SNew(SHorizontalBox)
        + SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight()[Label("GLB 파일 추가", Regular(20), TextPrimary())]
            + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 5.0f, 0.0f, 0.0f))
            [
                Label("glTF 2.0 Binary(.glb) 파일을 인벤토리 슬롯으로 추가합니다.", Regular(14), TextSecondary())
            ]
        ]
        + SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
        [
            SNew(SBox).WidthOverride(190.0f).HeightOverride(58.0f)
            [
                SNew(SButton).ButtonStyle(&AddButtonStyle()).ContentPadding(FMargin(18.0f, 10.0f)).IsFocusable(false).HAlign(HAlign_Center).VAlign(VAlign_Center)
                    .IsEnabled_Lambda([Owner] {
                        const ACorvanePlayerController* Controller = Owner.Get();
                        // Asked again as the UI updates, so the button locks when an import starts
                        // and unlocks when it ends, with no call from the import. A missing
                        // controller leaves it enabled, but a click then has no effect.
                        return !Controller || !Controller->bGlbImportInProgress;
                    })
                    .OnClicked_Lambda([Owner] {
                        // The outcome is not reported here; new entries show up when the cards are
                        // next refreshed.
                        if (ACorvanePlayerController* Controller = Owner.Get()) Controller->PickGlbFile();
                        return FReply::Handled();
                    })
                [
                    Label("파일 추가", Regular(19), Teal())
                ]
            ]
        ]
    ];
    // clang-format on
}

// Places SlotWrapBox inside the scroll box, so that member must already exist when this runs;
// RebuildWidget creates it before it builds the tree.
TSharedRef<SWidget> UCorvaneObjectPlacementWidget::MakeCardArea()
{
    // The text binding belongs to a Slate widget that can outlive this garbage-collected object. A
    // weak pointer turns that case into empty text instead of a dangling access.
    const TWeakObjectPtr<UCorvaneObjectPlacementWidget> WeakThis(this);
    // clang-format off
    return SNew(SBorder).BorderImage(SectionBrush()).Padding(FMargin(CardAreaPadding))
    [
        SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(2.0f, 0.0f, 0.0f, 14.0f))
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().FillWidth(1.0f)[Label("오브젝트 슬롯", Regular(23), TextPrimary())]
            + SHorizontalBox::Slot().AutoWidth()
            [
                SNew(STextBlock).Font(Regular(16)).ColorAndOpacity(Accent())
                    .Text_Lambda([WeakThis] { return WeakThis.IsValid() ? WeakThis->GetInventoryCountText() : FText(); })
            ]
        ]
        + SVerticalBox::Slot().FillHeight(1.0f)
        [
            SNew(SScrollBox) + SScrollBox::Slot()[SlotWrapBox]
        ]
    ];
    // clang-format on
}

// The order matters: the wrap box first, since the tree takes it in; then the tree, which fills
// PlacementRoot, PanelBox and the status pointers; then the steps that use them. It can run again
// after ReleaseSlateResources, so it creates all it needs anew.
TSharedRef<SWidget> UCorvaneObjectPlacementWidget::RebuildWidget()
{
    // Opening or clicking the panel should not take keyboard focus; the close and add buttons are
    // made unfocusable as well.
    SetIsFocusable(false);
    // Rows wrap at the width the box is really given. Neighbouring cards stand 20 units apart: 4
    // of padding on each card's facing side plus the inner gap of 12.
    SlotWrapBox = SNew(SWrapBox).InnerSlotPadding(FVector2D(12.0, 12.0)).UseAllottedSize(true);
    // A local is enough here, as the tree owns the box and the root keeps just a weak pointer to
    // it for telling the panel from the world.
    TSharedPtr<SScaleBox> PanelBox;
    const TWeakObjectPtr<ACorvanePlayerController> Owner(GetOwningPlayer<ACorvanePlayerController>());
    // clang-format off
    SAssignNew(PlacementRoot, SCorvaneObjectPlacementRoot).Owner(Owner)
    [
        SNew(SOverlay)
        + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Center).Padding(FMargin(0.0f, 18.0f))
        [
            SAssignNew(PanelBox, SScaleBox).Stretch(EStretch::ScaleToFit).StretchDirection(EStretchDirection::DownOnly).HAlign(HAlign_Left).VAlign(VAlign_Center)
            [
                SNew(SBox).WidthOverride(PanelDesignWidth).HeightOverride(PanelDesignHeight)
                [
                    SNew(SOverlay)
                    + SOverlay::Slot().Padding(FMargin(24.0f, 20.0f, 18.0f, 14.0f))[SNew(SBorder).BorderImage(PanelShadowBrush())]
                    + SOverlay::Slot().Padding(FMargin(31.0f, 27.0f))[SNew(SBorder).BorderImage(PanelGlowBrush())]
                    + SOverlay::Slot().Padding(PanelBodyInset)
                    [
                        SNew(SBackgroundBlur).BlurStrength(8.0f).BlurRadius(18).bApplyAlphaToBlur(true).CornerRadius(FVector4(28.0, 0.0, 0.0, 1.0))
                        [
                            SNew(SBorder).BorderImage(PanelBodyBrush()).Padding(PanelBodyPadding)
                            [
                                SNew(SVerticalBox)
                                + SVerticalBox::Slot().AutoHeight()[MakeHeader()]
                                + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 0.0f, 0.0f, 14.0f))
                                [
                                    SNew(SBorder).BorderImage(SectionBrush()).Padding(FMargin(18.0f, 14.0f))
                                    [
                                        SNew(STextBlock).AutoWrapText(true).Font(Regular(16)).ColorAndOpacity(TextSecondary())
                                            .Text(Text("창조모드에서 저장한 맵 오브젝트와 추가한 GLB를 보관합니다. 슬롯을 화면으로 끌어다 놓으면 커서 위치에 배치됩니다."))
                                    ]
                                ]
                                + SVerticalBox::Slot().AutoHeight()[MakeAddSection()]
                                + SVerticalBox::Slot().FillHeight(1.0f).Padding(FMargin(0.0f, 14.0f, 0.0f, 0.0f))[MakeCardArea()]
                                + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 14.0f, 0.0f, 0.0f))
                                [
                                    SNew(SBorder).BorderImage(SectionBrush()).Padding(FMargin(18.0f, 13.0f)).HAlign(HAlign_Center)
                                    [
                                        Label("슬롯 드래그 → 화면의 바닥이나 평면에 놓기 → 해당 위치에 즉시 배치", Regular(14), TextSecondary())
                                    ]
                                ]
                            ]
                        ]
                    ]
                ]
            ]
        ]
        + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Bottom).Padding(CorvaneStatusStrip::MarginAtBottomCentre(Owner, 20.0f))
        [
            SAssignNew(StatusBorder, SBorder).Visibility(EVisibility::Collapsed).BorderImage(StatusBrush()).Padding(FMargin(18.0f, 9.0f))
            [
                SAssignNew(StatusText, STextBlock).Font(Regular(17)).ColorAndOpacity(TextPrimary())
            ]
        ]
    ];
    // clang-format on
    PlacementRoot->SetPanelArea(PanelBox);
    // Fills the new tree at once, so a panel built after entries were added shows them without a
    // separate refresh. The wrap box is empty until this call.
    RefreshInventorySlots();
    // The panel's box is handed over, not the root, because the root covers the whole viewport and
    // must stay where it is.
    SetDraggableRoot(PanelBox, DragStripHeight);
    // The member keeps a share in the root besides the caller's, and ReleaseSlateResources gives
    // it up.
    return PlacementRoot;
}
