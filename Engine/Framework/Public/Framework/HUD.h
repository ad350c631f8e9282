// AHUD: the per-player overlay actor. While it plays, the game viewport calls PostRender once a frame with
// a canvas of the whole viewport (pixels), before the widgets paint; PostRender runs DrawHUD when bShowHUD.
// The drawing functions work only inside DrawHUD (elsewhere they draw nothing); GetTextSize works anywhere.
#pragma once

#include "Core/Math/LinearColor.h"
#include "World/Actor.h"

class APlayerController;
class FCanvas;

class AHUD : public AActor
{
    VASTREL_CLASS(AHUD, AActor)

public:
    AHUD() = default;

    // --- owner
    APlayerController* GetOwningPlayerController() const;

    // --- drawing (viewport pixels)
    virtual void DrawHUD() {}
    void DrawRect(const FLinearColor& RectColor, float ScreenX, float ScreenY, float ScreenW, float ScreenH);
    void DrawLine(float StartScreenX, float StartScreenY, float EndScreenX, float EndScreenY, const FLinearColor& LineColor, float LineThickness = 1.0f);
    void DrawText(const FString& Text, const FLinearColor& TextColor, float ScreenX, float ScreenY, float Scale = 1.0f);
    void GetTextSize(const FString& Text, float& OutWidth, float& OutHeight, float Scale = 1.0f) const;
    // Sets Canvas for the call and runs DrawHUD when bShowHUD.
    void PostRender(FCanvas& InCanvas);
    bool bShowHUD = true;
    // The canvas of the frame being drawn; null outside PostRender.
    FCanvas* Canvas = nullptr;

    // --- lifecycle overrides
    // Starts drawing on the active game viewport.
    void BeginPlay() override;
    // Stops drawing.
    void EndPlay(EEndPlayReason Reason) override;

private:
    int32 PainterHandle = 0;
};
