// Gizmo handles: their own hit test with a tolerance in pixels, and their lines drawn on top of the scene.
#include "RenderTestScene.h"

#include "Render/GizmoComponents.h"
#include "World/HitResult.h"
#include "World/Material.h"
#include "World/StaticMeshActor.h"

#include <gtest/gtest.h>

namespace
{
// The first handle becomes the root of an actor that has none. A later one on the same actor is
// left unattached.
template <typename T> T* AddHandle(AActor* Owner, const FVector& Location = FVector::ZeroVector)
{
    T* Handle = NewObject<T>(Owner);
    if (!Owner->GetRootComponent()) Owner->SetRootComponent(Handle);
    Handle->RegisterComponent();
    Handle->SetWorldLocation(Location);
    return Handle;
}

// Copies the distance out on a miss as well, so callers read it only after a hit.
bool Trace(const UGizmoBaseComponent* Handle, const FVector& Start, const FVector& End, float& OutDistance)
{
    FHitResult Hit;
    const bool bHit = Handle->LineTraceComponent(Hit, Start, End, FCollisionQueryParams(FName("GizmoTest"), true));
    OutDistance = Hit.Distance;
    return bHit;
}

// From 1000 cm in front of the handle, along -X; the fallback view makes a pixel 1000 / 640 cm wide there.
const FVector Eye(1000.0, 0.0, 0.0);
// The fallback's 90 degrees span 2000 cm at this depth, and half of that over 640 pixels gives
// 1.5625 cm a pixel.
constexpr double PixelAtEye = 1000.0 / 640.0;
} // namespace

// Aims at points beside, below and beyond a vertical arrow, then aims sideways again from twice
// the distance and in the hovered state. Gap moves the shaft up without shortening it, so it runs
// from Z = 10 to Z = 110.
TEST(GizmoHandles, HitWithinTheirPixelToleranceAndReportTheDistanceAlongTheTrace)
{
    FWorldFixture World;
    AActor* Owner = World.Spawn<AActor>();
    UGizmoArrowComponent* Arrow = AddHandle<UGizmoArrowComponent>(Owner);
    Arrow->Direction = FVector(0, 0, 1);
    Arrow->Gap = 10.0f;
    Arrow->Length = 100.0f;
    Arrow->PixelHitDistanceThreshold = 12.0f;

    struct FCase
    {
        const char* Name;
        FVector Target;
        bool bHit;
    };
    // 12 pixels of 1.5625 cm make 18.75 cm, so the aims beside the shaft lie at 17.8 and 19.7 cm.
    const double Tolerance = 12.0 * PixelAtEye;
    const FCase Cases[] = {
        {"on the shaft", FVector(0, 0, 60), true},
        {"just inside the tolerance beside it", FVector(0, Tolerance * 0.95, 60), true},
        {"just outside the tolerance beside it", FVector(0, Tolerance * 1.05, 60), false},
        {"in the gap below the shaft, more than the tolerance away", FVector(0, 0, 10.0 - Tolerance * 1.1), false},
        {"past the tip within the tolerance", FVector(0, 0, 110.0 + Tolerance * 0.9), true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        float Distance = 0.0f;
        const FVector Direction = (Case.Target - Eye).GetSafeNormal();
        EXPECT_EQ(Trace(Arrow, Eye, Eye + Direction * 5000.0, Distance), Case.bHit);
        // The distance is where the trace passes nearest the handle, within the tolerance of the aimed point.
        if (Case.bHit) EXPECT_NEAR(Distance, FVector::Dist(Eye, Case.Target), Tolerance);
    }

    // The tolerance is in pixels: twice as far away, an offset twice as large still hits.
    const FVector FarEye(2000.0, 0.0, 0.0);
    // 33.75 cm aside is beyond the 18.75 cm allowed at 1000 cm, but within the 37.5 cm that 12
    // pixels cover at 2000 cm.
    const FVector Beside(0, Tolerance * 1.8, 60);
    float Distance = 0.0f;
    EXPECT_FALSE(Trace(Arrow, Eye, Eye + (Beside - Eye).GetSafeNormal() * 5000.0, Distance));
    EXPECT_TRUE(Trace(Arrow, FarEye, FarEye + (Beside - FarEye).GetSafeNormal() * 5000.0, Distance));

    // Hovering thickens the drawing and leaves the hit test alone.
    Arrow->HoverSizeMultiplier = 1.8f;
    Arrow->Thickness = 4.0f;
    TArray<FGizmoLine> Lines;
    Arrow->GetDrawLines(Lines);
    ASSERT_EQ(Lines.Num(), 1);
    EXPECT_FLOAT_EQ(Lines[0].Thickness, 4.0f);
    EXPECT_NEAR(Lines[0].Start.Z, 10.0, 1e-9);
    EXPECT_NEAR(Lines[0].End.Z, 110.0, 1e-9);
    Arrow->UpdateHoverState(true);
    Lines.Reset();
    Arrow->GetDrawLines(Lines);
    EXPECT_FLOAT_EQ(Lines[0].Thickness, 7.2f);
    // The same 19.7 cm miss as above: a tolerance that grew by 1.8 with the hover would reach
    // 33.75 cm and turn it into a hit.
    const FVector Outside(0, Tolerance * 1.05, 60);
    EXPECT_FALSE(Trace(Arrow, Eye, Eye + (Outside - Eye).GetSafeNormal() * 5000.0, Distance));
}

// The same trace runs without a view context, with a narrow one and after its reset, so only the
// pixel size can change the result.
TEST(GizmoHandles, AViewContextSetsThePixelSize)
{
    FWorldFixture World;
    AActor* Owner = World.Spawn<AActor>();
    UGizmoArrowComponent* Arrow = AddHandle<UGizmoArrowComponent>(Owner);
    Arrow->Direction = FVector(0, 0, 1);
    Arrow->Length = 100.0f;
    Arrow->PixelHitDistanceThreshold = 10.0f;
    // A narrow 30 degree view makes pixels much smaller than the fallback's 90 degrees.
    TSharedPtr<FGizmoViewContext> Context(new FGizmoViewContext());
    Context->SetView(FViewportProjection(Eye, FRotator(0, 180, 0), 30.0f, FIntPoint(1280, 720)));
    const FViewportProjection Narrow(Eye, FRotator(0, 180, 0), 30.0f, FIntPoint(1280, 720));
    const double NarrowPixel = Narrow.GetWorldSizeOfPixel(FVector(0, 0, 50));
    // The aim below lies 20 narrow pixels aside. A narrow pixel under half the fallback's keeps
    // that within the fallback's 10 pixels (15.6 cm), so the trace hits without the context and
    // misses, at twice the tolerance, with it.
    ASSERT_LT(NarrowPixel, PixelAtEye * 0.5);
    const FVector Beside(0, 10.0 * NarrowPixel * 2.0, 50);
    const FVector End = Eye + (Beside - Eye).GetSafeNormal() * 5000.0;
    float Distance = 0.0f;
    EXPECT_TRUE(Trace(Arrow, Eye, End, Distance));
    Arrow->SetViewContext(Context);
    EXPECT_FALSE(Trace(Arrow, Eye, End, Distance));
    // The arrow shares the context, so resetting it brings the fallback pixel size back with no
    // further call on the arrow.
    Context->ResetView();
    EXPECT_TRUE(Trace(Arrow, Eye, End, Distance));
}

TEST(GizmoHandles, CirclesHitOnTheirRimFromEitherSideAndBoxesThroughTheirInside)
{
    FWorldFixture World;
    AActor* Owner = World.Spawn<AActor>();
    UGizmoCircleComponent* Circle = AddHandle<UGizmoCircleComponent>(Owner);
    Circle->Normal = FVector(1, 0, 0);
    Circle->Radius = 88.0f;
    // Sides of 5 degrees stray less than 0.1 cm from the true circle, far less than the 4 pixel
    // tolerance of 6.25 cm, so the aims can use points of the true circle.
    Circle->NumSides = 72;
    Circle->PixelHitDistanceThreshold = 4.0f;
    float Distance = 0.0f;
    for (const double Side : {1.0, -1.0})
    {
        SCOPED_TRACE(Side > 0 ? "front" : "back");
        const FVector From(Side * 1000.0, 0, 0);
        EXPECT_TRUE(Trace(Circle, From, From + (FVector(0, 0, 88) - From).GetSafeNormal() * 5000.0, Distance)) << "on the rim at the top";
        EXPECT_NEAR(Distance, FVector::Dist(From, FVector(0, 0, 88)), 1.0);
        EXPECT_FALSE(Trace(Circle, From, From + (FVector(0, 0, 0) - From).GetSafeNormal() * 5000.0, Distance)) << "the centre is empty";
        // 62.2 is 88 times the cosine of 45 degrees.
        EXPECT_TRUE(Trace(Circle, From, From + (FVector(0, 62.2, -62.2) - From).GetSafeNormal() * 5000.0, Distance)) << "on the rim at 45 degrees";
    }

    AActor* BoxOwner = World.Spawn<AActor>();
    UGizmoBoxComponent* Box = AddHandle<UGizmoBoxComponent>(BoxOwner);
    Box->Origin = FVector(0, 0, 107);
    // A full size, so the box reaches 9 cm each way from Origin: Z = 98 to 116.
    Box->Dimensions = FVector(18);
    Box->PixelHitDistanceThreshold = 1.0f;
    EXPECT_TRUE(Trace(Box, Eye + FVector(0, 0, 107), FVector(-1000, 0, 107), Distance));
    // Entered at its face, widened by one pixel (1000 / 640 cm at that depth).
    EXPECT_NEAR(Distance, 1000.0 - 9.0 - PixelAtEye, 0.01);
    // 24 cm above the top face, with only 1.56 cm of tolerance.
    EXPECT_FALSE(Trace(Box, Eye + FVector(0, 0, 140), FVector(-1000, 0, 140), Distance));
    EXPECT_TRUE(Trace(Box, FVector(0, 0, 107), FVector(-1000, 0, 107), Distance)) << "a trace starting inside";
    EXPECT_FLOAT_EQ(Distance, 0.0f);
    TArray<FGizmoLine> Edges;
    Box->GetDrawLines(Edges);
    EXPECT_EQ(Edges.Num(), 12);
}

TEST(GizmoHandles, DrawOverTheSceneInTheirColourAndThickness)
{
    FRenderTestScene Scene;
    if (!Scene.HasRenderer()) GTEST_SKIP() << "no offscreen GL 3.3 context on this machine";
    // A white box at X = 500 would hide anything behind it; the handle stands behind the box and still shows.
    Scene.AddBox(FVector(500, 0, 0), FVector(1), Scene.MakeMaterial(FLinearColor::White));
    AActor* Owner = Scene.GetWorld()->SpawnActor<AActor>(AActor::StaticClass(), FTransform(FVector(800, -200, 0)));
    UGizmoArrowComponent* Arrow = AddHandle<UGizmoArrowComponent>(Owner, FVector(800, -200, 0));
    Arrow->Direction = FVector(0, 1, 0);
    Arrow->Gap = 0.0f;
    // From Y = -200 this reaches Y = 200, so the arrow crosses Y = 0 straight behind the box.
    Arrow->Length = 400.0f;
    Arrow->Thickness = 4.0f;
    Arrow->HoverSizeMultiplier = 2.0f;
    Arrow->Color = FLinearColor(1.0f, 0.0f, 0.0f, 1.0f);

    // Counts the clearly red pixels in the centre column. The level arrow crosses it once, so the
    // count is the line's thickness in pixels; the white box fails the green and blue limits.
    auto RedRowsInCentreColumn = [&](const FRenderedPicture& Picture) {
        int32 Rows = 0;
        for (int32 Y = 0; Y < Picture.Height; ++Y)
        {
            const FColor Pixel = Picture.At(Picture.Width / 2, Y);
            if (Pixel.R > 200 && Pixel.G < 60 && Pixel.B < 60) ++Rows;
        }
        return Rows;
    };
    const int32 Normal = RedRowsInCentreColumn(Scene.RenderPicture());
    // Thickness 4 give or take a row; the hover below doubles it to 8 with the same margin.
    EXPECT_GE(Normal, 3);
    EXPECT_LE(Normal, 5);
    Arrow->UpdateHoverState(true);
    const int32 Hovered = RedRowsInCentreColumn(Scene.RenderPicture());
    EXPECT_GE(Hovered, 7);
    EXPECT_LE(Hovered, 9);
}
