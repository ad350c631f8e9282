// UTavinneNameplateWidget: the character's screen-space name, in a bold outlined font that shrinks with longer
// names and a farther camera. The text block is rebuilt only when the computed size changes.
#pragma once

#include "Core/String.h"
#include "UI/UserWidget.h"

class STextBlock;

class UTavinneNameplateWidget : public UUserWidget
{
    VASTREL_CLASS(UTavinneNameplateWidget, UUserWidget)

public:
    UTavinneNameplateWidget() = default;

    // --- name and distance (each refreshes the font)
    void SetDisplayName(const FString& Name);
    // Centimetres from the camera (the boom's target arm length).
    void SetCameraDistance(float Distance);
    const FString& GetDisplayName() const { return DisplayName; }

    // --- font
    // Up to three UTF-16 units seen from 900 cm or nearer give 9; long names or a far camera go down to 5.
    int32 ComputeNameFontSize() const;
    void RefreshNameFont();
    // -1 while no text block exists.
    int32 GetFontSize() const { return FontSize; }

    // --- lifecycle overrides
    void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
    TSharedRef<SWidget> RebuildWidget() override;

private:
    FString DisplayName;
    float CameraDistance = 0.0f;
    int32 FontSize = -1;
    TSharedPtr<STextBlock> NameText;
};
