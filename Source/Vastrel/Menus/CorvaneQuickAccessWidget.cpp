#include "Menus/CorvaneQuickAccessWidget.h"

#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBorder.h"
#include "UI/SOverlay.h"
#include "UI/STextBlock.h"
#include "UI/SlateBrush.h"

namespace
{
const FLinearColor SuccessColor(0.22f, 0.82f, 0.42f, 1.0f);
const FLinearColor FailureColor(0.92f, 0.26f, 0.24f, 1.0f);

const FSlateBrush& StatusBoxBrush()
{
    static const FSlateRoundedBoxBrush Brush(FLinearColor(0.02f, 0.03f, 0.045f, 0.86f), 12.0f, FLinearColor(1.0f, 1.0f, 1.0f, 0.12f), 1.0f);
    return Brush;
}
} // namespace

const FName UCorvaneQuickAccessWidget::StatusBoxTag("QuickAccessStatus");

void UCorvaneQuickAccessWidget::ShowStatus(const FText& Text, bool bSuccess)
{
    StatusText = Text;
    StatusColor = bSuccess ? SuccessColor : FailureColor;
    bStatusVisible = true;
    ApplyStatus();
}

void UCorvaneQuickAccessWidget::HideStatus()
{
    bStatusVisible = false;
    ApplyStatus();
}

TSharedRef<SWidget> UCorvaneQuickAccessWidget::RebuildWidget()
{
    // clang-format off
    TSharedRef<SOverlay> Root = SNew(SOverlay)
        + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Bottom).Padding(FMargin(0.0f, 0.0f, 0.0f, 120.0f))
        [
            SAssignNew(StatusBox, SBorder)
            .BorderImage(&StatusBoxBrush())
            .Padding(FMargin(22.0f, 12.0f, 22.0f, 12.0f))
            [
                SAssignNew(StatusTextBlock, STextBlock)
                .Font(FCoreStyle::GetDefaultFontStyle(FName("Bold"), 17.0f))
                .ShadowOffset(FVector2D(1.0, 1.0))
                .ShadowColorAndOpacity(FLinearColor(0.0f, 0.0f, 0.0f, 0.6f))
            ]
        ];
    // clang-format on
    StatusBox->SetTag(StatusBoxTag);
    ApplyStatus();
    return Root;
}

void UCorvaneQuickAccessWidget::ApplyStatus()
{
    if (!StatusBox || !StatusTextBlock) return;
    StatusTextBlock->SetText(StatusText);
    StatusTextBlock->SetColorAndOpacity(FSlateColor(StatusColor));
    StatusBox->SetVisibility(bStatusVisible ? EVisibility::HitTestInvisible : EVisibility::Collapsed);
}

void UCorvaneQuickAccessWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    StatusBox.reset();
    StatusTextBlock.reset();
    Super::ReleaseSlateResources(bReleaseChildren);
}
