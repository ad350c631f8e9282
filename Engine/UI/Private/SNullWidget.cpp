/*
 * Builds one widget that asks for no space, paints nothing and is itself ignored by hit tests,
 * created once during static initialisation.
 */
#include "UI/SNullWidget.h"

namespace
{
class SNullWidgetContent : public SLeafWidget
{
protected:
    FVector2D ComputeDesiredSize(float) const override { return FVector2D::ZeroVector; }
    void OnPaint(FPaintArgs&, const FGeometry&, const FWidgetStyle&, bool) const override {}
};

TSharedRef<SWidget> MakeNullWidget()
{
    TSharedRef<SWidget> Widget = MakeShared<SNullWidgetContent>();
    Widget->SetVisibility(EVisibility::SelfHitTestInvisible);
    return Widget;
}
} // namespace

// Every user holds this same instance, so a change to it shows everywhere.
const TSharedRef<SWidget> SNullWidget::NullWidget = MakeNullWidget();
