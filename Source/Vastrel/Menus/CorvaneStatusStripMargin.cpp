/*
 * Derives a strip's bottom margin from the toast's current top at each evaluation.
 */
#include "Menus/CorvaneStatusStripMargin.h"

#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneQuickAccessWidget.h"

TAttribute<FMargin> CorvaneStatusStrip::MarginAtBottomCentre(TWeakObjectPtr<ACorvanePlayerController> Owner, float Horizontal)
{
    return TAttribute<FMargin>::Create([Owner, Horizontal] {
        const ACorvanePlayerController* Controller = Owner.Get();
        const UCorvaneQuickAccessWidget* Bar = Controller ? Controller->QuickAccessWidget.Get() : nullptr;
        const float ToastTop = Bar ? Bar->GetShownToastTop() : 0.0f;
        // A toast top of 100 gives 112; one of 10 gives max(34, 22) = 34, so a strip never sinks
        // below its usual place.
        const float Bottom = ToastTop > 0.0f ? FMath::Max(BottomMargin, ToastTop + GapAboveToast) : BottomMargin;
        return FMargin(Horizontal, 0.0f, Horizontal, Bottom);
    });
}
