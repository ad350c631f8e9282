// The game frame's test world on a headless 1920x1080 viewport: the controller is connected to the viewport as
// the frame loop connects it, so keys and clicks go to the widgets first and what they leave reaches the key
// hook. Started as the game starts (BeginPlay, then character mode on the next frame), with the quick-access
// bar on screen.
#pragma once

#include "../Frame/FrameTestWorld.h"
#include "WidgetDriver.h"

#include "Framework/PlayerViewportInput.h"
#include "UI/SlateApplication.h"

class FMenusScene
{
  public:
    explicit FMenusScene(const FFrameWorldOptions& Options = {}) : Frame(Options), ViewportInput(Frame.Controller)
    {
        ViewportInput.Connect(&Driver.Viewport());
    }

    void Start()
    {
        Frame.Start();
        Driver.Tick();
    }

    // World frames, then one painted viewport frame.
    void TickSeconds(double Seconds)
    {
        Frame.TickSeconds(Seconds);
        Driver.Tick();
    }

    ACorvanePlayerController& Controller() const { return *Frame.Controller; }

    FString ShownTextOf(FName Tag) const
    {
        const TSharedPtr<SWidget> Widget = Driver.FindByTag(Tag);
        return Widget ? Widget->GetDisplayString() : FString();
    }

    // Painted in the last viewport frame (collapsed widgets and those of removed layers are not).
    static bool IsPainted(const TSharedPtr<SWidget>& Widget)
    {
        return Widget && Widget->GetLastPaintFrame() == FSlateApplication::Get().GetFrameNumber();
    }

    // The painted widgets that show Text, in paint order; inside Area when it is given.
    TArray<TSharedPtr<SWidget>> FindPainted(const FString& Text, const TOptional<FSlateRect>& Area = {}) const
    {
        TArray<TSharedPtr<SWidget>> Found;
        for (const TSharedPtr<SWidget>& Widget : Driver.FindAllWidgets())
        {
            if (!IsPainted(Widget) || Widget->GetDisplayString() != Text) continue;
            if (Area && !Area->ContainsPoint(FWidgetDriver::CenterOf(Widget))) continue;
            Found.Add(Widget);
        }
        return Found;
    }

    TSharedPtr<SWidget> FindOnePainted(const char* Text, const TOptional<FSlateRect>& Area = {}) const
    {
        const TArray<TSharedPtr<SWidget>> Found = FindPainted(FString(Text), Area);
        return Found.Num() == 1 ? Found[0] : nullptr;
    }

    // Declared first: the controller adds its widgets to the viewport this makes active.
    FWidgetDriver Driver;
    FFrameWorld Frame;
    FPlayerViewportInput ViewportInput;
};
