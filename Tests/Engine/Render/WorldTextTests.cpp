// Text render components drawn in the world, facing their +X.
#include "RenderTestScene.h"

#include "World/TextRenderComponent.h"

#include <gtest/gtest.h>

namespace
{
// Columns of the middle band that hold bright (text) pixels, left half and right half of the picture.
void CountBright(const FRenderedPicture& Picture, int32& OutLeft, int32& OutRight)
{
    OutLeft = OutRight = 0;
    for (int32 Y = Picture.Height / 3; Y < Picture.Height * 2 / 3; ++Y)
        for (int32 X = 0; X < Picture.Width; ++X)
            if (Picture.At(X, Y).G > 100) ++(X < Picture.Width / 2 ? OutLeft : OutRight);
}
} // namespace

TEST(RendererWorldText, TextFacesItsForwardAxisAndFollowsItsAlignment)
{
    struct FCase
    {
        const char* Name;
        EHorizTextAlignment Alignment;
        // The text, left-aligned at the picture's centre, runs to the viewer's right.
        bool bLeftHalf;
        bool bRightHalf;
    };
    const FCase Cases[] = {
        {"left aligned", EHTA_Left, false, true},
        {"right aligned", EHTA_Right, true, false},
        {"centred", EHTA_Center, true, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FRenderTestScene Scene;
        if (!Scene.HasRenderer()) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine";
        AActor* Sign = Scene.GetWorld()->SpawnActor<AActor>(FActorSpawnParameters());
        UTextRenderComponent* Text = NewObject<UTextRenderComponent>(Sign);
        Sign->SetRootComponent(Text);
        Text->RegisterComponent();
        // Turned to face the camera at the origin.
        Text->SetWorldLocationAndRotation(FVector(400, 0, 0), FRotator(0, 180, 0));
        Text->SetText(FText::FromString(FString("WWWW")));
        Text->SetWorldSize(60.0f);
        Text->SetTextRenderColor(FColor(255, 255, 255, 255));
        Text->SetHorizontalAlignment(Case.Alignment);
        Text->SetVerticalAlignment(EVRTA_TextCenter);

        int32 Left = 0, Right = 0;
        CountBright(Scene.RenderPicture(), Left, Right);
        EXPECT_EQ(Left > 20, Case.bLeftHalf);
        EXPECT_EQ(Right > 20, Case.bRightHalf);
    }
}
