// The game frame's test world on a headless 1920x1080 viewport (one slate unit a pixel), started as the game
// starts, with the lighting panel opened the way the O shortcut opens it. Widgets are found by their shown
// text and driven by real pointer and key events.
#pragma once

#include "../Frame/FrameTestWorld.h"
#include "WidgetDriver.h"

#include "Atmosphere/CorvaneLightingPanelWidget.h"
#include "UI/CoreStyle.h"
#include "UI/DrawList.h"
#include "UI/SBorder.h"
#include "UI/SBox.h"
#include "UI/SScrollBox.h"
#include "UI/SSlider.h"

#include <gtest/gtest.h>

class FLightingPanelWorld
{
public:
    explicit FLightingPanelWorld(bool bOpen = true)
    {
        Frame.Start();
        if (bOpen) Open();
    }

    void Open()
    {
        Frame.Controller->ToggleLightingPanel();
        // Two frames: the first lays the panel out, the second paints it where its offset says.
        Driver.Tick();
        Driver.Tick();
    }

    ACorvanePlayerController& Controller() const { return *Frame.Controller; }
    UCorvaneLightingPanelWidget* Panel() const { return Frame.Controller->LightingPanel.Get(); }

    // The panel's own widget showing Text (the quick-access bar shares some of its words).
    TSharedPtr<SWidget> Find(const char* Text) const
    {
        const UCorvaneLightingPanelWidget* Lighting = Panel();
        return Lighting ? FindIn(Lighting->GetCachedWidget(), FString(Text)) : nullptr;
    }
    FString TextOf(const TSharedPtr<SWidget>& Widget) const { return Widget ? Widget->GetDisplayString() : FString("<none>"); }

    // The slider of the row labelled Label: rows hold the label and value, then the slider, then the range.
    TSharedPtr<SSlider> SliderOf(const char* Label) const { return RowPart<SSlider>(Label); }
    // The value text beside the label.
    FString ValueOf(const char* Label) const
    {
        const TSharedPtr<SWidget> LabelText = Find(Label);
        if (!LabelText) return FString("<no row>");
        const TSharedPtr<SWidget> Line = LabelText->GetParentWidget();
        return Line && Line->GetNumChildren() == 2 ? Line->GetChildAt(1)->GetDisplayString() : FString("<no value>");
    }

    // The border a preset button paints, for its highlight.
    const FSlateBrush* PresetBrush(const char* Label) const
    {
        const TSharedPtr<SWidget> Text = Find(Label);
        const TSharedPtr<SBorder> Border = Text ? std::dynamic_pointer_cast<SBorder>(Text->GetParentWidget()) : nullptr;
        return Border ? Border->GetBorderImage() : nullptr;
    }

    FSlateRect PanelRect() const { return FWidgetDriver::RectOf(Driver.FindByTag(UCorvaneLightingPanelWidget::RootBoxTag)); }

    // A point of the slider at position P (the handle's indent taken out as the slider does).
    FVector2D SliderPoint(const TSharedPtr<SSlider>& Slider, double P) const
    {
        const FSlateRect Rect = FWidgetDriver::RectOf(Slider);
        const double Indent = FCoreStyle::Get().GetWidgetStyle<FSliderStyle>(FName("Slider")).NormalThumbImage.ImageSize.X * 0.5;
        return FVector2D(Rect.Left + Indent + P * (Rect.Right - Rect.Left - 2.0 * Indent), (Rect.Top + Rect.Bottom) * 0.5);
    }

    // The colour the text block was painted with in the last frame (the run whose first glyph lies inside it).
    FLinearColor PaintedColorOf(const TSharedPtr<SWidget>& Text) const
    {
        const FSlateRect Rect = FWidgetDriver::RectOf(Text);
        const FDrawList& List = Driver.Viewport().GetDrawList();
        for (const FDrawElement& Element : List.GetElements())
        {
            if (Element.Kind != EDrawElementKind::Text || Element.OutlineWidth > 0.0f || Element.NumGlyphs == 0) continue;
            const FVector2D Pen = List.GetGlyphs()[Element.FirstGlyph].Position;
            if (Pen.X >= Rect.Left && Pen.X <= Rect.Right && Pen.Y >= Rect.Top && Pen.Y <= Rect.Bottom) return Element.Color;
        }
        ADD_FAILURE() << "no text painted inside the widget";
        return FLinearColor::Transparent;
    }

    // Wheels the cards down until Widget is painted whole inside the scroll box.
    void ScrollToShow(const TSharedPtr<SWidget>& Widget)
    {
        const TSharedPtr<SScrollBox> Scroll = Driver.Find<SScrollBox>();
        ASSERT_TRUE(Scroll && Widget);
        for (int32 Notch = 0; Notch < 40 && FWidgetDriver::RectOf(Widget).Bottom > FWidgetDriver::RectOf(Scroll).Bottom; ++Notch)
        {
            Driver.Wheel(FWidgetDriver::CenterOf(Scroll), -1.0f);
        }
        Driver.Tick();
        ASSERT_LE(FWidgetDriver::RectOf(Widget).Bottom, FWidgetDriver::RectOf(Scroll).Bottom);
        ASSERT_GE(FWidgetDriver::RectOf(Widget).Top, FWidgetDriver::RectOf(Scroll).Top);
    }

    FWidgetDriver Driver;
    FFrameWorld Frame;

private:
    static TSharedPtr<SWidget> FindIn(const TSharedPtr<SWidget>& Widget, const FString& Text)
    {
        if (!Widget) return nullptr;
        if (Widget->GetDisplayString() == Text) return Widget;
        for (int32 Index = 0; Index < Widget->GetNumChildren(); ++Index)
        {
            if (TSharedPtr<SWidget> Found = FindIn(Widget->GetChildAt(Index)->AsShared(), Text)) return Found;
        }
        return nullptr;
    }

    template <typename T> TSharedPtr<T> RowPart(const char* Label) const
    {
        const TSharedPtr<SWidget> LabelText = Find(Label);
        // Label -> its line -> the row's column; the column's second child is the slider.
        const TSharedPtr<SWidget> Line = LabelText ? LabelText->GetParentWidget() : nullptr;
        const TSharedPtr<SWidget> Column = Line ? Line->GetParentWidget() : nullptr;
        if (!Column || Column->GetNumChildren() < 2) return nullptr;
        const TSharedPtr<SWidget> Second = Column->GetChildAt(1)->AsShared();
        return std::dynamic_pointer_cast<T>(Second);
    }
};
