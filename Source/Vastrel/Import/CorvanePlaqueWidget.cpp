/*
 * Builds the widget tree of a plaque and keeps the texts apart from it. SetPlaqueText stores the
 * shortened strings and RefreshTexts copies them into the text blocks that exist. RebuildWidget
 * makes the blocks and then calls RefreshTexts itself, so the texts may be set before or after the
 * build. Releasing the tree leaves the strings in place, and a later rebuild shows them again.
 */
#include "Import/CorvanePlaqueWidget.h"

#include "Core/Math/LinearColor.h"
#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBorder.h"
#include "UI/SBoxPanel.h"
#include "UI/STextBlock.h"
#include "UI/SlateBrush.h"

namespace
{
FLinearColor HexColor(const char* Hex)
{
    FLinearColor Color = FLinearColor::White;
    FLinearColor::FromHex(FString(Hex), Color);
    return Color;
}

// Built once and shared by every plaque.
const FSlateBrush& CardBrush()
{
    // Static because the border is given only the brush's address, which has to stay valid for as
    // long as a card draws with it.
    static const FSlateRoundedBoxBrush Brush(HexColor("10161AF7"), 10.0f, HexColor("B9955CFF"), 2.0f);
    return Brush;
}

const FSlateBrush& DividerBrush()
{
    static const FSlateRoundedBoxBrush Brush(HexColor("B9955CA8"), 1.0f);
    return Brush;
}
} // namespace

void UCorvanePlaqueWidget::SetPlaqueText(const FString& Title, const FString& Description)
{
    PlaqueTitle = Title.Left(MaxTitleLength);
    PlaqueDescription = Description.Left(MaxDescriptionLength);
    RefreshTexts();
}

void UCorvanePlaqueWidget::RefreshTexts()
{
    if (TitleTextBlock) TitleTextBlock->SetText(FText::FromString(PlaqueTitle));
    if (DescriptionTextBlock) DescriptionTextBlock->SetText(FText::FromString(PlaqueDescription));
}

// SAssignNew creates a text block and stores it in the member, so a rebuild also replaces the
// blocks that RefreshTexts writes to.
TSharedRef<SWidget> UCorvanePlaqueWidget::RebuildWidget()
{
    // clang-format off
    TSharedRef<SWidget> Card = SNew(SBorder)
        .BorderImage(&CardBrush())
        .Padding(FMargin(44.0f, 30.0f, 44.0f, 30.0f))
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight()
            [
                SAssignNew(TitleTextBlock, STextBlock)
                .Font(FCoreStyle::GetDefaultFontStyle(FName("Bold"), 34.0f))
                .ColorAndOpacity(HexColor("F6F0E5FF"))
                .AutoWrapText(true)
            ]
            + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 18.0f, 0.0f, 18.0f))
            [
                // An empty border 3 units high: the gold line across the plaque.
                SNew(SBorder)
                .BorderImage(&DividerBrush())
                .Padding(FMargin(0.0f, 1.5f, 0.0f, 1.5f))
            ]
            + SVerticalBox::Slot().AutoHeight()
            [
                SAssignNew(DescriptionTextBlock, STextBlock)
                .Font(FCoreStyle::GetDefaultFontStyle(FName("Regular"), 22.0f))
                .ColorAndOpacity(HexColor("C5CED2FF"))
                .AutoWrapText(true)
            ]
        ];
    // clang-format on
    RefreshTexts();
    return Card;
}

void UCorvanePlaqueWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    Super::ReleaseSlateResources(bReleaseChildren);
    // Held any longer, these pointers would keep the old blocks alive and let RefreshTexts write
    // into a released tree.
    TitleTextBlock.reset();
    DescriptionTextBlock.reset();
}
