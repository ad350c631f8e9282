// Layout and paint of a panel of 1,000 widgets, the way the viewport does it every frame (desired sizes,
// arrange, tick, paint into the draw list, hit-test list), and the same with every text re-bound each frame.
// Microseconds per frame.
#include "Object/ObjectGlobals.h"
#include "UI/UI.h"

#include <benchmark/benchmark.h>

namespace
{
int32 CountWidgets(const SWidget& Widget)
{
    int32 Count = 1;
    for (int32 Index = 0; Index < Widget.GetNumChildren(); ++Index) Count += CountWidgets(*Widget.GetChildAt(Index));
    return Count;
}

// 100 rows of 10 widgets: a rounded card with an icon, a label, a value (bound to a function or not), a
// slider in a box and a button with its text.
TSharedRef<SWidget> MakePanel(bool bBoundTexts)
{
    static const FSlateRoundedBoxBrush Card(FLinearColor(0.03f, 0.07f, 0.07f, 0.98f), 14.0f, FLinearColor(0.16f, 0.27f, 0.29f, 1.0f), 1.0f);
    static const FSlateColorBrush Icon(FLinearColor(0.72f, 0.79f, 1.0f, 0.92f));
    TSharedRef<SScrollBox> Rows = SNew(SScrollBox);
    for (int32 Row = 0; Row < 100; ++Row)
    {
        const FText Value = FText::AsNumber(Row * 10);
        TAttribute<FText> ValueText = bBoundTexts ? TAttribute<FText>::Create([Row] { return FText::AsNumber(Row * 10); }) : TAttribute<FText>(Value);
        Rows->AddSlot().Padding(FMargin(0.0f, 4.0f))
        [
            SNew(SBorder).BorderImage(&Card).Padding(FMargin(17.0f, 15.0f))
            [
                SNew(SVerticalBox)
                + SVerticalBox::Slot().AutoHeight()
                  [
                      SNew(SHorizontalBox)
                      + SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&Icon).DesiredSizeOverride(FVector2D(16.0, 16.0))]
                      + SHorizontalBox::Slot().FillWidth(1.0f)[SNew(STextBlock).Text(INVTEXT("빛의 세기")).Font(FCoreStyle::GetDefaultFontStyle("Bold", 10.0f))]
                      + SHorizontalBox::Slot().AutoWidth()[SNew(STextBlock).Text(ValueText).Font(FCoreStyle::GetDefaultFontStyle("Bold", 10.0f))]
                  ]
                + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 5.0f, 0.0f, 0.0f))[SNew(SBox).HeightOverride(20.0f)[SNew(SSlider).Value(float(Row) / 100.0f)]]
                + SVerticalBox::Slot().AutoHeight()[SNew(SButton).Text(INVTEXT("×"))]
            ]
        ];
    }
    return Rows;
}

void RunPanel(benchmark::State& State, bool bBoundTexts)
{
    UGameViewportClient* Viewport = NewObject<UGameViewportClient>();
    Viewport->SetViewportSize(FIntPoint(1920, 1080));
    Viewport->Activate();
    const TSharedRef<SWidget> Panel = MakePanel(bBoundTexts);
    Viewport->AddViewportWidgetContent(Panel);
    Viewport->Tick(0.0f);
    for (auto _ : State)
    {
        Viewport->Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(Viewport->GetDrawList().GetElements().Num());
    }
    State.counters["widgets"] = CountWidgets(*Panel);
    State.counters["elements"] = Viewport->GetDrawList().GetElements().Num();
    Viewport->RemoveAllViewportWidgets();
    Viewport->MarkAsGarbage();
}

void BM_PanelLayoutAndPaint(benchmark::State& State)
{
    RunPanel(State, false);
}

void BM_PanelWithBoundTexts(benchmark::State& State)
{
    RunPanel(State, true);
}
} // namespace

BENCHMARK(BM_PanelLayoutAndPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelWithBoundTexts)->Unit(benchmark::kMicrosecond);
