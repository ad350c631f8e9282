#include "Menus/CorvaneQuickAccessWidget.h"

namespace
{
const FLinearColor SuccessColor(0.22f, 0.82f, 0.42f, 1.0f);
const FLinearColor FailureColor(0.92f, 0.26f, 0.24f, 1.0f);
} // namespace

void UCorvaneQuickAccessWidget::ShowStatus(const FText& Text, bool bSuccess)
{
    StatusText = Text;
    StatusColor = bSuccess ? SuccessColor : FailureColor;
    bStatusVisible = true;
}

void UCorvaneQuickAccessWidget::HideStatus()
{
    bStatusVisible = false;
}
