// The runtime transform gizmo: its sizes, which handles each tool shows, the highlight and the hit test.
#include "WorldFixture.h"

#include "Assets/AssetRegistry.h"
#include "Creation/CorvaneRuntimeTransformGizmo.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// These tests spawn the gizmo in a bare world and call it directly, without a controller or mouse.
// SetGizmoScale, SetMode, SetHoveredAxis and SetActiveAxis change its state, and the tests read
// the result from the handle components or from HitTest. HitFromFront turns a point in the gizmo's
// YZ plane into a ray from the eye on +X, so a test can name the spot it aims at. Sizes are in cm
// and grow with the gizmo scale, while the current mode decides which handles can be seen and hit.
class FGizmoWorld
{
public:
    FGizmoWorld()
    {
        FAssetRegistry::Get().Install();
        Gizmo = World.Spawn<ACorvaneRuntimeTransformGizmo>();
    }
    FWorldFixture World;
    ACorvaneRuntimeTransformGizmo* Gizmo = nullptr;
};

// Looking at the gizmo at the origin from 1000 cm away along -X, aimed at Target.
bool HitFromFront(const ACorvaneRuntimeTransformGizmo& Gizmo, const FVector& Target, ECorvaneGizmoAxis& OutAxis, float& OutDistance)
{
    const FVector Eye(1000.0, 0.0, 0.0);
    // The ray runs 100000 cm from the eye, through Target and far beyond it, so handles behind the
    // target plane can be hit too. OutDistance is measured from the eye.
    return Gizmo.HitTest(Eye, Eye + (Target - Eye).GetSafeNormal() * 100000.0, OutAxis, OutDistance);
}
} // namespace

TEST(TransformGizmo, ScaleIsClampedIgnoresTinyChangesAndSizesEveryHandle)
{
    struct FCase
    {
        const char* Name;
        float From;
        float Asked;
        float Expected;
    };
    // The rows pin the range 0.25 to 8 and a dead band whose limit lies between 0.005 and 0.02.
    const FCase Cases[] = {
        {"below the range", 1.0f, 0.1f, 0.25f},
        {"above the range", 1.0f, 100.0f, 8.0f},
        {"a change of 0.005 is ignored", 1.0f, 1.005f, 1.0f},
        {"a change of 0.02 counts", 1.0f, 1.02f, 1.02f},
        {"within the range", 2.0f, 3.0f, 3.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A new gizmo for each row, because the dead band compares with the scale already set and
        // an earlier row would shift the result.
        FGizmoWorld World;
        ACorvaneRuntimeTransformGizmo& Gizmo = *World.Gizmo;
        Gizmo.SetGizmoScale(Case.From);
        Gizmo.SetGizmoScale(Case.Asked);
        const float S = Case.Expected;
        EXPECT_FLOAT_EQ(Gizmo.GetGizmoScale(), S);
        // Each base size is multiplied by S. The arrow starts at the gap and adds its length: at S
        // = 3 that is 24 + 312 = 336 cm from the centre.
        EXPECT_FLOAT_EQ(Gizmo.MoveY->Gap, 8.0f * S);
        EXPECT_FLOAT_EQ(Gizmo.MoveY->Length, 104.0f * S);
        EXPECT_FLOAT_EQ(Gizmo.MoveY->PixelHitDistanceThreshold, 12.0f * S);
        EXPECT_FLOAT_EQ(Gizmo.RotateZ->Radius, 88.0f * S);
        // The box is centred at 107 and 18 wide, so at scale 1 it spans 98 to 116 and covers the
        // arrow's end at 112.
        EXPECT_NEAR(Gizmo.ScaleX->Origin.X, 107.0 * S, 1e-4);
        EXPECT_NEAR(Gizmo.ScaleX->Dimensions.Y, 18.0 * S, 1e-4);
        EXPECT_NEAR(Gizmo.MoveTipZ->GetRelativeLocation().Z, 124.0 * S, 1e-4);
        EXPECT_NEAR(Gizmo.MoveTipZ->GetRelativeScale3D().Z, 0.24 * S, 1e-6);
    }
}

TEST(TransformGizmo, EachToolShowsItsHandlesAndChangingItClearsTheAxes)
{
    struct FCase
    {
        ECorvaneCreationTool Tool;
        bool bArrows;
        bool bTips;
        bool bCircles;
        bool bBoxes;
    };
    // Each row asks for a tool other than the one before it, starting from Translate, since only a
    // real change clears the axes. Translate comes last because the check after the loop sets it
    // again.
    const FCase Cases[] = {
        {ECorvaneCreationTool::Rotate, false, false, true, false},
        {ECorvaneCreationTool::Scale, true, false, false, true},
        {ECorvaneCreationTool::SaveToInventory, false, false, false, false},
        {ECorvaneCreationTool::Translate, true, true, false, false},
    };
    FGizmoWorld World;
    ACorvaneRuntimeTransformGizmo& Gizmo = *World.Gizmo;
    EXPECT_EQ(Gizmo.GetMode(), ECorvaneCreationTool::Translate);
    EXPECT_TRUE(Gizmo.MoveX->IsVisible());
    EXPECT_FALSE(Gizmo.RotateX->IsVisible());
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int32>(Case.Tool));
        // Two different axes, so that clearing only one of them would show.
        Gizmo.SetHoveredAxis(ECorvaneGizmoAxis::X);
        Gizmo.SetActiveAxis(ECorvaneGizmoAxis::Y);
        Gizmo.SetMode(Case.Tool);
        EXPECT_EQ(Gizmo.GetHoveredAxis(), ECorvaneGizmoAxis::None);
        EXPECT_EQ(Gizmo.GetActiveAxis(), ECorvaneGizmoAxis::None);
        // Y was lit as the active axis; clearing must reach the components as well as the stored
        // axis.
        EXPECT_FALSE(Gizmo.MoveY->IsHovering());
        EXPECT_EQ(Gizmo.MoveZ->IsVisible(), Case.bArrows);
        EXPECT_EQ(Gizmo.MoveTipZ->IsVisible(), Case.bTips);
        EXPECT_EQ(Gizmo.RotateY->IsVisible(), Case.bCircles);
        EXPECT_EQ(Gizmo.ScaleX->IsVisible(), Case.bBoxes);
    }
    // Setting the same mode again keeps the axes.
    Gizmo.SetHoveredAxis(ECorvaneGizmoAxis::Z);
    Gizmo.SetMode(ECorvaneCreationTool::Translate);
    EXPECT_EQ(Gizmo.GetHoveredAxis(), ECorvaneGizmoAxis::Z);
}

TEST(TransformGizmo, TheDraggedAxisOutranksTheHoveredOneInTheHighlight)
{
    FGizmoWorld World;
    ACorvaneRuntimeTransformGizmo& Gizmo = *World.Gizmo;
    Gizmo.SetHoveredAxis(ECorvaneGizmoAxis::X);
    EXPECT_TRUE(Gizmo.MoveX->IsHovering());
    EXPECT_TRUE(Gizmo.RotateX->IsHovering()) << "every handle of the axis lights";
    EXPECT_FALSE(Gizmo.MoveY->IsHovering());
    Gizmo.SetActiveAxis(ECorvaneGizmoAxis::Y);
    EXPECT_TRUE(Gizmo.MoveY->IsHovering());
    EXPECT_FALSE(Gizmo.MoveX->IsHovering());
    // Hovering during a drag is stored but not shown: Y stays lit here, and Z lights once the
    // active axis is cleared below.
    Gizmo.SetHoveredAxis(ECorvaneGizmoAxis::Z);
    EXPECT_TRUE(Gizmo.MoveY->IsHovering());
    EXPECT_FALSE(Gizmo.MoveZ->IsHovering());
    Gizmo.SetActiveAxis(ECorvaneGizmoAxis::None);
    EXPECT_TRUE(Gizmo.MoveZ->IsHovering());
    EXPECT_FALSE(Gizmo.MoveY->IsHovering());
    // The Z tip stays out of the custom depth pass even while its axis is highlighted.
    EXPECT_FALSE(Gizmo.MoveTipZ->bRenderCustomDepth);
}

TEST(TransformGizmo, HitTestFindsTheNearestHandleOfTheTool)
{
    FGizmoWorld World;
    ACorvaneRuntimeTransformGizmo& Gizmo = *World.Gizmo;
    ECorvaneGizmoAxis Axis = ECorvaneGizmoAxis::X;
    float Distance = 0.0f;

    // Translate: the Z arrow, not the Z box just above its tip.
    EXPECT_TRUE(HitFromFront(Gizmo, FVector(0, 0, 60), Axis, Distance));
    EXPECT_EQ(Axis, ECorvaneGizmoAxis::Z);
    EXPECT_FALSE(HitFromFront(Gizmo, FVector(0, 0, 140), Axis, Distance)) << "boxes are not Translate handles";
    // A miss overwrites both outputs, with None and the largest float, so no result of an earlier
    // hit lingers.
    EXPECT_EQ(Axis, ECorvaneGizmoAxis::None);
    EXPECT_EQ(Distance, std::numeric_limits<float>::max());
    EXPECT_TRUE(HitFromFront(Gizmo, FVector(0, 60, 0), Axis, Distance));
    EXPECT_EQ(Axis, ECorvaneGizmoAxis::Y);

    // Scale: a ray along the Y shaft into its box (seen from the side) reports the nearer of the two, both Y.
    Gizmo.SetMode(ECorvaneCreationTool::Scale);
    // From here the ray runs down the Y axis itself, passing through the box and then the shaft.
    const FVector Side(0.0, 1000.0, 0.0);
    ASSERT_TRUE(Gizmo.HitTest(Side, FVector(0, -1000, 0), Axis, Distance));
    EXPECT_EQ(Axis, ECorvaneGizmoAxis::Y);
    // The shaft's tip is 888 cm away; the box's outer face (widened by the pixel tolerance) comes first.
    EXPECT_LT(Distance, 1000.0f - 116.0f);
    // Together the two bounds allow 864 to 884 cm. The shaft's tip alone, at 888, would fail,
    // which proves that the box won.
    EXPECT_GT(Distance, 1000.0f - 116.0f - 20.0f);
    EXPECT_TRUE(HitFromFront(Gizmo, FVector(0, 0, 107), Axis, Distance));
    EXPECT_EQ(Axis, ECorvaneGizmoAxis::Z);

    // Rotate: the circles only.
    Gizmo.SetMode(ECorvaneCreationTool::Rotate);
    // The point is about 42 cm from the centre, well inside the 88 cm radius, and 30 cm from the
    // other two circles, which are seen edge-on. Both gaps exceed the 12 cm hit threshold.
    EXPECT_FALSE(HitFromFront(Gizmo, FVector(0, 30, 30), Axis, Distance)) << "inside the circle facing the eye";
    // 62.2 on both axes is 62.2 * 1.414, or about 88 cm from the centre: the circle's radius.
    EXPECT_TRUE(HitFromFront(Gizmo, FVector(0, 62.2, 62.2), Axis, Distance)) << "on the rim of the X circle, which faces the eye";
    EXPECT_EQ(Axis, ECorvaneGizmoAxis::X);

    // Save to inventory: nothing.
    Gizmo.SetMode(ECorvaneCreationTool::SaveToInventory);
    // The same two spots were hit in Translate and Scale, so here only the mode can make them
    // miss.
    EXPECT_FALSE(HitFromFront(Gizmo, FVector(0, 0, 60), Axis, Distance));
    EXPECT_FALSE(HitFromFront(Gizmo, FVector(0, 0, 107), Axis, Distance));
}

TEST(TransformGizmo, HandlesFollowTheGizmoScale)
{
    FGizmoWorld World;
    ACorvaneRuntimeTransformGizmo& Gizmo = *World.Gizmo;
    ECorvaneGizmoAxis Axis = ECorvaneGizmoAxis::None;
    float Distance = 0.0f;
    // At scale 1 the Z arrow ends at 112 cm; at scale 3 it reaches 336 cm.
    EXPECT_FALSE(HitFromFront(Gizmo, FVector(0, 0, 250), Axis, Distance));
    Gizmo.SetGizmoScale(3.0f);
    // No tick runs after the scale change, so the hit test has to use the new sizes at once.
    EXPECT_TRUE(HitFromFront(Gizmo, FVector(0, 0, 250), Axis, Distance));
    EXPECT_EQ(Axis, ECorvaneGizmoAxis::Z);
}
