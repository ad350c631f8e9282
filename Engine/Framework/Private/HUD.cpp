/*
 * Draws a HUD through the active game viewport. BeginPlay registers a painter that calls
 * PostRender, which lends the frame's canvas to DrawHUD; EndPlay removes the painter. The draw
 * helpers do nothing outside that span, when Canvas is null.
 */
#include "Framework/HUD.h"

#include "Framework/PlayerController.h"
#include "UI/Canvas.h"
#include "UI/FontMeasure.h"
#include "UI/GameViewportClient.h"

APlayerController* AHUD::GetOwningPlayerController() const
{
    return Cast<APlayerController>(GetOwner());
}

void AHUD::BeginPlay()
{
    Super::BeginPlay();
    UGameViewportClient* Viewport = UGameViewportClient::GetActive();
    if (!Viewport) return;
    // The painter holds the HUD weakly, so a call after the HUD is gone does nothing instead of
    // using a dead object.
    PainterHandle = Viewport->AddCanvasPainter([Weak = TWeakObjectPtr<AHUD>(this)](FCanvas& Frame) {
        if (AHUD* Live = Weak.Get()) Live->PostRender(Frame);
    });
}

void AHUD::EndPlay(EEndPlayReason Reason)
{
    if (UGameViewportClient* Viewport = UGameViewportClient::GetActive(); Viewport && PainterHandle) Viewport->RemoveCanvasPainter(PainterHandle);
    // Zero stands for no registered painter, so a second EndPlay removes nothing.
    PainterHandle = 0;
    Super::EndPlay(Reason);
}

void AHUD::PostRender(FCanvas& InCanvas)
{
    if (!bShowHUD) return;
    Canvas = &InCanvas;
    DrawHUD();
    // The canvas belongs to the caller and is borrowed for this one call, so the pointer must not
    // outlive it.
    Canvas = nullptr;
}

void AHUD::DrawRect(const FLinearColor& RectColor, float ScreenX, float ScreenY, float ScreenW, float ScreenH)
{
    if (Canvas) Canvas->DrawRect(RectColor, ScreenX, ScreenY, ScreenW, ScreenH);
}

void AHUD::DrawLine(float StartScreenX, float StartScreenY, float EndScreenX, float EndScreenY, const FLinearColor& LineColor, float LineThickness)
{
    if (Canvas) Canvas->DrawLine(StartScreenX, StartScreenY, EndScreenX, EndScreenY, LineColor, LineThickness);
}

void AHUD::DrawText(const FString& Text, const FLinearColor& TextColor, float ScreenX, float ScreenY, float Scale)
{
    if (Canvas) Canvas->DrawText(Text, TextColor, ScreenX, ScreenY, FCanvas::DefaultFont(), Scale);
}

// Does not use Canvas, so text can also be measured outside DrawHUD.
void AHUD::GetTextSize(const FString& Text, float& OutWidth, float& OutHeight, float Scale) const
{
    const FVector2D Size = FSlateFontMeasure::Measure(Text, FCanvas::DefaultFont(), Scale) * Scale;
    OutWidth = float(Size.X);
    OutHeight = float(Size.Y);
}
