/*
 * Shows a name in one text block and picks its font size from the name's length and the camera
 * distance. Both setters store their value and then refresh the font, so they may be called before
 * the block exists; RebuildWidget starts from the stored values. FontSize records the size the
 * block has now.
 */
#include "Frame/TavinneNameplateWidget.h"

#include "Core/Math/MathUtility.h"
#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/SBorder.h"
#include "UI/STextBlock.h"

#include <cmath>

namespace
{
FSlateFontInfo NameFont(int32 Size)
{
    FSlateFontInfo Font = FCoreStyle::GetDefaultFontStyle(FName("Bold"), static_cast<float>(Size));
    Font.OutlineSettings.OutlineSize = 1.0f;
    Font.OutlineSettings.OutlineColor = FSlateColor(FLinearColor(0.005f, 0.015f, 0.025f, 0.95f));
    return Font;
}

int32 RoundHalfUp(float Value)
{
    return static_cast<int32>(std::floor(Value + 0.5f));
}
} // namespace

void UTavinneNameplateWidget::SetDisplayName(const FString& Name)
{
    DisplayName = Name;
    if (NameText) NameText->SetText(FText::FromString(DisplayName));
    RefreshNameFont();
}

void UTavinneNameplateWidget::SetCameraDistance(float Distance)
{
    CameraDistance = Distance;
    RefreshNameFont();
}

int32 UTavinneNameplateWidget::ComputeNameFontSize() const
{
    const int32 Length = DisplayName.Len();
    // T runs from 0 at 900 cm to 1 at 3500 cm and is then smoothed; at 2200 cm it is 0.5 and the
    // shrink rounds from 3.5 up to 4.
    const float T = FMath::Clamp((CameraDistance - 900.0f) / 2600.0f, 0.0f, 1.0f);
    const int32 Base = FMath::Min(28, 28 - 2 * FMath::Max(Length - 3, 0));
    const int32 Shrink = RoundHalfUp(7.0f * (3.0f * T * T - 2.0f * T * T * T));
    // A three-letter name at 2200 cm gives 28 - 4 = 24, then 24 / 3 = 8; the floor of 15 keeps the
    // result at 5 or more.
    const int32 Size = FMath::Max(15, FMath::Max(16, Base) - Shrink);
    return FMath::Max(1, RoundHalfUp(static_cast<float>(Size) / 3.0f));
}

void UTavinneNameplateWidget::RefreshNameFont()
{
    const int32 Size = ComputeNameFontSize();
    // Without a block FontSize must stay -1, so the size is recorded only once a font has been
    // set.
    if (!NameText || Size == FontSize) return;
    NameText->SetFont(NameFont(Size));
    FontSize = Size;
}

TSharedRef<SWidget> UTavinneNameplateWidget::RebuildWidget()
{
    FontSize = ComputeNameFontSize();
    // clang-format off
    return SNew(SBorder)
        .BorderImage(FCoreStyle::Get().GetBrush(FName("NoBorder")))
        .BorderBackgroundColor(FLinearColor(0.0f, 0.0f, 0.0f, 0.0f))
        .Padding(FMargin(14.0f, 5.0f, 14.0f, 5.0f))
        [
            SAssignNew(NameText, STextBlock)
            .Text(FText::FromString(DisplayName))
            .Justification(ETextJustify::Center)
            .ColorAndOpacity(FLinearColor(0.72f, 0.96f, 1.0f, 1.0f))
            .ShadowOffset(FVector2D(1.0, 1.0))
            .ShadowColorAndOpacity(FLinearColor(0.0f, 0.0f, 0.0f, 0.75f))
            .Font(NameFont(FontSize))
        ];
    // clang-format on
}

void UTavinneNameplateWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    Super::ReleaseSlateResources(bReleaseChildren);
    NameText.reset();
    FontSize = -1;
}
