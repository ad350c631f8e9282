/*
 * Builds the bubble's widget tree from fixed sizes, colours and text. RebuildWidget stacks a body
 * box over a tail, and the brush and font helpers supply their look.
 */
#include "Units/CorvaneFennecBubbleWidget.h"

#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SBoxPanel.h"
#include "UI/SOverlay.h"
#include "UI/STextBlock.h"
#include "UI/SlateBrush.h"

namespace
{
// Also colours the inner tail triangle, so the tail reads as part of the body.
const FLinearColor BodyFill(1.0f, 0.975f, 0.905f, 0.98f);
const FLinearColor Outline(0.55f, 0.38f, 0.22f, 0.65f);
const FLinearColor TextColor(0.25f, 0.16f, 0.10f, 1.0f);

const FSlateBrush& ShadowBrush()
{
    // The border is given this brush's address, so the brush must outlive the widget. A function
    // static does, and all bubbles share it.
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.12f, 0.08f, 0.05f, 0.24f), 13.0f);
    return Brush;
}

const FSlateBrush& BodyBrush()
{
    static const FSlateRoundedBoxBrush Brush(BodyFill, 12.0f, Outline, 1.0f);
    return Brush;
}

FSlateFontInfo BoldFont(float Size)
{
    return FCoreStyle::GetDefaultFontStyle(FName("Bold"), Size);
}
} // namespace

// The opposite paddings of the two overlay slots shift the shadow 2 right and 3 down from the
// body. The tail is two triangles: a size 14 one in the outline colour and a size 12 one in the
// body colour on top, raised by 2, which leaves a rim showing. The -9 top padding pulls the tail
// up against the body.
TSharedRef<SWidget> UCorvaneFennecBubbleWidget::RebuildWidget()
{
    // clang-format off
    return SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)
        [
            SNew(SBox).WidthOverride(156.0f).HeightOverride(50.0f)
            [
                SNew(SOverlay)
                + SOverlay::Slot().Padding(FMargin(2.0f, 3.0f, 0.0f, 0.0f))
                [
                    SNew(SBorder).BorderImage(&ShadowBrush())
                ]
                + SOverlay::Slot().Padding(FMargin(0.0f, 0.0f, 2.0f, 3.0f))
                [
                    SNew(SBorder).BorderImage(&BodyBrush()).Padding(FMargin(13.0f, 6.0f, 13.0f, 6.0f)).HAlign(HAlign_Center).VAlign(VAlign_Center)
                    [
                        SNew(STextBlock)
                        .Text(FText::FromString(FString("말걸어줘")))
                        .Font(BoldFont(18.0f))
                        .ColorAndOpacity(TextColor)
                        .Justification(ETextJustify::Center)
                    ]
                ]
            ]
        ]
        + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(FMargin(0.0f, -9.0f, 0.0f, 0.0f))
        [
            SNew(SOverlay)
            + SOverlay::Slot()
            [
                SNew(STextBlock).Text(FText::FromString(FString("▼"))).Font(BoldFont(14.0f)).ColorAndOpacity(Outline)
            ]
            + SOverlay::Slot().HAlign(HAlign_Center).Padding(FMargin(0.0f, -2.0f, 0.0f, 0.0f))
            [
                SNew(STextBlock).Text(FText::FromString(FString("▼"))).Font(BoldFont(12.0f)).ColorAndOpacity(BodyFill)
            ]
        ];
    // clang-format on
}
