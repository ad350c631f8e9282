// The character's nameplate: the font size rule as one table, and the widget the character's component makes
// at play, following the display name and the camera arm.
#include "FrameTestWorld.h"

#include "Frame/TavinneNameplateWidget.h"
#include "Object/ObjectGlobals.h"
#include "UI/WidgetComponent.h"

#include <gtest/gtest.h>

TEST(FrameNameplate, FontSizeFollowsNameLengthAndCameraDistance)
{
    struct FCase
    {
        const char* Name;
        float Distance;
        int32 Expected;
    } const Cases[] = {
        {"Tav", 300.0f, 9},          // short names near the camera
        {"Tav", 900.0f, 9},
        {"Tav", 3500.0f, 7},         // shrink 7 at full distance
        {"Tavin", 900.0f, 8},        // base 24
        {"Tavinneabc", 300.0f, 5},   // base 14, floored to 16
        {"타비", 2200.0f, 8},        // half way: shrink 3.5 rounds up to 4; Hangul counts one unit a syllable
        {"Tav", 99999.0f, 7},        // clamped beyond 3500
    };
    for (const FCase& Case : Cases)
    {
        UTavinneNameplateWidget* Widget = NewObject<UTavinneNameplateWidget>();
        Widget->SetDisplayName(FString(Case.Name));
        Widget->SetCameraDistance(Case.Distance);
        EXPECT_EQ(Widget->ComputeNameFontSize(), Case.Expected) << Case.Name << " at " << Case.Distance;
    }
}

TEST(FrameNameplate, TheCharactersNameplateShowsTheNameAndFollowsTheArm)
{
    FFrameWorld Frame;
    Frame.Start();
    UTavinneNameplateWidget* Widget = Frame.Character->GetNameplateWidget();
    ASSERT_NE(Widget, nullptr);
    EXPECT_EQ(Frame.Character->Nameplate->GetWidgetSpace(), EWidgetSpace::Screen);
    EXPECT_EQ(Widget->GetDisplayName(), Frame.Controller->CharacterDisplayName);

    FString Error;
    ASSERT_TRUE(Frame.Controller->SetCharacterDisplayName(FString("  Min  "), Error));
    EXPECT_EQ(Widget->GetDisplayName(), FString("Min"));

    // A built plate re-fonts as the wheel pulls the camera out.
    const TSharedRef<SWidget> Tree = Widget->TakeWidget();
    EXPECT_EQ(Widget->GetFontSize(), 9);
    for (int32 Turn = 0; Turn < 40; ++Turn) Frame.Input->Wheel(-1);
    Frame.TickSeconds(3.0);
    EXPECT_EQ(Widget->GetFontSize(), 7);
}
