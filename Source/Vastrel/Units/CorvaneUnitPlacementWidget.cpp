// The unit placement panel: its bound values, its handlers, the status strip and its lifecycle. The tree is
// built in CorvaneUnitPlacementWidget_Rebuild.cpp, the palette in CorvaneUnitPlacementWidget_Styles.cpp.
//
// Sections: bound values; handlers; status strip; lifecycle.

#include "Units/CorvaneUnitPlacementWidget.h"

#include "Core/Math/MathUtility.h"
#include "Frame/CorvanePlayerController.h"
#include "Object/Property.h"
#include "UI/SBorder.h"
#include "UI/STextBlock.h"
#include "Units/CorvaneUnitCards.h"
#include "World/Texture2D.h"

#include <cmath>
#include <cstdio>

// Connects the placement panel to the player controller, which owns the count, spacing, shape,
// behaviour and preview flag. Static getters read the values through a weak controller pointer and
// the handlers write changes back through its setters, so the panel keeps no copy that could go
// stale. The status strip works the other way: its text is pushed in through SetPlacementStatus.
// Once ReleaseSlateResources has dropped the widgets, status calls have no effect until new ones
// are set.
VASTREL_PROPERTIES(UCorvaneUnitPlacementWidget, PortraitTextures, IconTextures, ReferenceTexture)
VASTREL_PROPERTY_FLAGS(UCorvaneUnitPlacementWidget, PortraitTextures, EPropertyFlags::Transient)
VASTREL_PROPERTY_FLAGS(UCorvaneUnitPlacementWidget, IconTextures, EPropertyFlags::Transient)
VASTREL_PROPERTY_FLAGS(UCorvaneUnitPlacementWidget, ReferenceTexture, EPropertyFlags::Transient)

namespace
{
// The fallbacks are returned when the weak controller pointer no longer resolves, so the getters
// still yield a number; they are not written back anywhere.
constexpr int32 FallbackCount = 12;
constexpr float FallbackSpacing = 1000.0f;
constexpr float MinSpacing = 100.0f;
constexpr float MaxSpacing = 5000.0f;

float CountOf(const TWeakObjectPtr<ACorvanePlayerController>& Owner)
{
    const ACorvanePlayerController* Controller = Owner.Get();
    return static_cast<float>(Controller ? Controller->UnitPlacementBatchCount : FallbackCount);
}

float SpacingOf(const TWeakObjectPtr<ACorvanePlayerController>& Owner)
{
    const ACorvanePlayerController* Controller = Owner.Get();
    return Controller ? Controller->UnitPlacementSpacing : FallbackSpacing;
}

// Shown parts are only drawn and do not catch the pointer, so clicks pass to the control beneath
// them.
EVisibility ShownWhen(bool bShown)
{
    return bShown ? EVisibility::HitTestInvisible : EVisibility::Collapsed;
}
} // namespace

// --- bound values

FText UCorvaneUnitPlacementWidget::GetPlacementCountText(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    return FText::AsNumber(static_cast<int64>(CountOf(Owner)));
}

float UCorvaneUnitPlacementWidget::GetPlacementCountValue(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    return CountOf(Owner);
}

float UCorvaneUnitPlacementWidget::GetCountFillWidth(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    const float Maximum = static_cast<float>(ACorvanePlayerController::MaxUnitsPerPlacement);
    // A count of 1 is the empty end of the bar, hence the subtraction on both sides: with a
    // maximum of 51, a count of 26 would fill 25 / 50, or half. The maximum must stay above 1, or
    // this divides by zero.
    return FMath::Clamp((CountOf(Owner) - 1.0f) / (Maximum - 1.0f), 0.0f, 1.0f) * SliderFillWidth;
}

FText UCorvaneUnitPlacementWidget::GetPlacementRadiusText(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    // Always one decimal ("10.0"); the spacing stays below a thousand metres, so no digit grouping is needed.
    char Buffer[32];
    // Spacing is held in centimetres and shown in metres, so 1000 reads "10.0" and 1250 reads
    // "12.5".
    std::snprintf(Buffer, sizeof(Buffer), "%.1f", SpacingOf(Owner) * 0.01);
    return FText::FromString(FString(Buffer));
}

float UCorvaneUnitPlacementWidget::GetPlacementRadiusValue(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    return SpacingOf(Owner);
}

float UCorvaneUnitPlacementWidget::GetRadiusFillWidth(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    // The bar starts at the minimum spacing, not at zero: 1000 fills (1000 - 100) / (5000 - 100),
    // about 0.18 of the width. The clamp bounds only the bar; the spacing itself is left as it is.
    return FMath::Clamp((SpacingOf(Owner) - MinSpacing) / (MaxSpacing - MinSpacing), 0.0f, 1.0f) * SliderFillWidth;
}

EVisibility UCorvaneUnitPlacementWidget::GetPreviewOnVisibility(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    const ACorvanePlayerController* Controller = Owner.Get();
    return ShownWhen(Controller && Controller->bUnitPlacementPreviewEnabled);
}

EVisibility UCorvaneUnitPlacementWidget::GetPreviewOffVisibility(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    const ACorvanePlayerController* Controller = Owner.Get();
    // This is not the plain opposite of the getter above: without a controller both are collapsed.
    return ShownWhen(Controller && !Controller->bUnitPlacementPreviewEnabled);
}

EVisibility UCorvaneUnitPlacementWidget::GetPlacementBusyVisibility(TWeakObjectPtr<ACorvanePlayerController> Owner)
{
    const ACorvanePlayerController* Controller = Owner.Get();
    const bool bBusy = Controller && (Controller->bUnitCatalogDragActive || Controller->bUnitPlacementArmed);
    // Visible makes the widget itself a hit target over its whole area, which the world input of a
    // placement or card drag needs. SelfHitTestInvisible lets the pointer through everywhere
    // except on its children.
    return bBusy ? EVisibility::Visible : EVisibility::SelfHitTestInvisible;
}

// --- handlers

ACorvanePlayerController* UCorvaneUnitPlacementWidget::GetOwningCorvaneController() const
{
    return GetOwningPlayer<ACorvanePlayerController>();
}

FReply UCorvaneUnitPlacementWidget::OnCloseClicked()
{
    // The click handlers reply handled even when there is no controller, so the click is used up
    // and does not travel on to what lies behind the button.
    if (ACorvanePlayerController* Controller = GetOwningCorvaneController()) Controller->CloseUnitPlacementPanel();
    return FReply::Handled();
}

FReply UCorvaneUnitPlacementWidget::OnFormationChoiceClicked(int32 Value)
{
    if (ACorvanePlayerController* Controller = GetOwningCorvaneController()) Controller->SetFormationShape(Value);
    return FReply::Handled();
}

FReply UCorvaneUnitPlacementWidget::OnBehaviorChoiceClicked(int32 Value)
{
    if (ACorvanePlayerController* Controller = GetOwningCorvaneController()) Controller->SetUnitPlacementBehavior(Value);
    return FReply::Handled();
}

FReply UCorvaneUnitPlacementWidget::OnCountMinusClicked()
{
    // The controller clamps the count.
    if (ACorvanePlayerController* Controller = GetOwningCorvaneController()) Controller->SetUnitPlacementBatchCount(Controller->UnitPlacementBatchCount - 1);
    return FReply::Handled();
}

FReply UCorvaneUnitPlacementWidget::OnCountPlusClicked()
{
    if (ACorvanePlayerController* Controller = GetOwningCorvaneController()) Controller->SetUnitPlacementBatchCount(Controller->UnitPlacementBatchCount + 1);
    return FReply::Handled();
}

void UCorvaneUnitPlacementWidget::OnCountSliderChanged(float Value)
{
    if (ACorvanePlayerController* Controller = GetOwningCorvaneController())
    {
        // The slider gives a float, rounded half up to a whole count: 12.4 becomes 12 and 12.5
        // becomes 13. A bare cast would cut 12.9 down to 12.
        Controller->SetUnitPlacementBatchCount(static_cast<int32>(std::floor(Value + 0.5f)));
    }
}

void UCorvaneUnitPlacementWidget::OnRadiusSliderChanged(float Value)
{
    if (ACorvanePlayerController* Controller = GetOwningCorvaneController()) Controller->SetUnitPlacementSpacing(Value);
}

FReply UCorvaneUnitPlacementWidget::OnPreviewToggleClicked()
{
    if (ACorvanePlayerController* Controller = GetOwningCorvaneController())
    {
        // The new state is derived from the controller's current flag, so the toggle stays right
        // if something else changed it.
        Controller->SetUnitPlacementPreviewEnabled(!Controller->bUnitPlacementPreviewEnabled);
    }
    return FReply::Handled();
}

FReply UCorvaneUnitPlacementWidget::OnPlaceClicked()
{
    if (ACorvanePlayerController* Controller = GetOwningCorvaneController()) Controller->BeginUnitPlacement();
    return FReply::Handled();
}

// --- status strip

void UCorvaneUnitPlacementWidget::SetPlacementStatus(const FText& Status)
{
    // Both pointers are null after ReleaseSlateResources, so each is tested before use. An empty
    // status hides the whole strip instead of leaving an empty box.
    if (StatusText) StatusText->SetText(Status);
    if (StatusBorder) StatusBorder->SetVisibility(Status.IsEmpty() ? EVisibility::Collapsed : EVisibility::HitTestInvisible);
}

void UCorvaneUnitPlacementWidget::ClearPlacementStatus()
{
    if (StatusText) StatusText->SetText(FText());
    if (StatusBorder) StatusBorder->SetVisibility(EVisibility::Collapsed);
}

// --- lifecycle

void UCorvaneUnitPlacementWidget::ReleaseSlateResources(bool bReleaseChildren)
{
    Super::ReleaseSlateResources(bReleaseChildren);
    Root.reset();
    StatusBorder.reset();
    StatusText.reset();
    PortraitBrushes.Empty();
    IconBrushes.Empty();
    Tiles.Empty();
    TileRows.Empty();
    ReferenceBrush.reset();
    // The textures are properties of this object, so references left here would keep them from
    // being collected while the panel object lives on.
    PortraitTextures.Empty();
    IconTextures.Empty();
    ReferenceTexture = nullptr;
}
