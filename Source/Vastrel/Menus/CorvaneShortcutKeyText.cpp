/*
 * Builds a text attribute that asks the widget's owning controller for an action's key text at
 * each evaluation.
 */
#include "Menus/CorvaneShortcutKeyText.h"

#include "Frame/CorvanePlayerController.h"
#include "UI/UserWidget.h"

TAttribute<FText> MakeShortcutKeyTextAttribute(const UUserWidget& Widget, ECorvaneShortcutAction Action, const FText& Fallback)
{
    // Held weakly, so the attribute may outlive the controller and then yields Fallback.
    const TWeakObjectPtr<ACorvanePlayerController> WeakController(Widget.GetOwningPlayer<ACorvanePlayerController>());
    return TAttribute<FText>::Create(
        [WeakController, Action, Fallback]
        {
            const ACorvanePlayerController* Controller = WeakController.Get();
            return Controller ? Controller->GetShortcutKeyText(Action) : Fallback;
        });
}
