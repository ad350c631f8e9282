// Frames and plaques the user makes: size, place, name and settings of the frame, the plaque beside it with its
// texts, and the failures that leave nothing behind.
#include "FramesTestWorld.h"

#include "Import/CorvanePlaqueWidget.h"
#include "Object/ObjectGlobals.h"
#include "UI/WidgetComponent.h"
#include "World/ActorIterator.h"

#include <limits>

using namespace FramesTest;

namespace
{
UStaticMesh* PackagedMesh(const char* Name)
{
    // The result is null when the asset cannot be loaded, which is why tests that depend on a mesh
    // begin with a fatal check.
    return LoadObject<UStaticMesh>(nullptr, FString::Printf("/Game/ModernArtMuseum/Meshes/%s.%s", Name, Name));
}

FVector FaceSize(const UStaticMesh* Mesh)
{
    // The bounds hold half sizes, so they are doubled. X is the width and Z the height, in
    // centimetres.
    return Mesh->GetBounds().BoxExtent * 2.0;
}

int32 CountCreatedProps(const UWorld* World)
{
    // Frames and plaques share one actor class, so a plaque left behind by a failed attempt would
    // be counted too.
    int32 Count = 0;
    for (ACorvaneCreatedProp* Prop : TActorRange<ACorvaneCreatedProp>(World)) Count += Prop ? 1 : 0;
    return Count;
}

class FFrameCreation : public testing::Test
{
protected:
    FFrameCreation()
    {
        World.Start();
        FrameMesh = PackagedMesh("SM_Frame04");
        PlaqueMesh = PackagedMesh("SM_Lable01");
        // The character stands at the origin, 100 cm up, looking along +Y. The expected places
        // below start from this pose.
        Face(FVector(0.0, 0.0, 100.0), 90.0);
    }

    // Puts the character at Location looking along Yaw (no frame runs in between).
    void Face(const FVector& Location, double Yaw, double Pitch = 0.0) const
    {
        World.Character->SetActorLocationAndRotation(Location, FRotator(Pitch, Yaw, 0.0));
    }

    FFramesWorld World;
    UStaticMesh* FrameMesh = nullptr;
    UStaticMesh* PlaqueMesh = nullptr;
};

TEST_F(FFrameCreation, AFrameStandsThreeMetresAheadAcrossTheViewWithABlankCanvas)
{
    ASSERT_NE(FrameMesh, nullptr);
    ASSERT_TRUE(World.Pc().CreateFrame(1.0f, 1.0f, false, FString(), FString()));
    ACorvaneCreatedProp* Frame = World.Pc().LastCreatedFrameActor.Get();
    ASSERT_NE(Frame, nullptr);
    EXPECT_EQ(World.Pc().LastCreatedPlaqueActor.Get(), nullptr);
    EXPECT_EQ(Frame->GetName(), FString("SM_Frame900001_User"));
    // The frame is 300 cm along the view direction, here +Y, and its centre is 55 cm above the
    // character's location: 100 + 55 = 155.
    EXPECT_TRUE(Frame->GetActorLocation().Equals(FVector(0.0, 300.0, 155.0), 1e-3)) << Frame->GetActorLocation().ToString().ToUtf8();
    // The mesh's width runs along its X axis, so the frame is turned 90 degrees from the view yaw
    // to stand across it: 90 + 90 = 180.
    EXPECT_NEAR(Frame->GetActorRotation().Yaw, 180.0, 1e-3);
    const FVector MeshSize = FaceSize(FrameMesh);
    // Width and height are reached by scaling X and Z against the mesh's own size, while the depth
    // on Y keeps its scale of 1.
    EXPECT_TRUE(Frame->GetActorScale3D().Equals(FVector(100.0 / MeshSize.X, 1.0, 100.0 / MeshSize.Z), 1e-5));

    UStaticMeshComponent* Component = Frame->GetStaticMeshComponent();
    EXPECT_EQ(Component->GetStaticMesh(), FrameMesh);
    EXPECT_EQ(Component->GetMobility(), EComponentMobility::Movable);
    EXPECT_EQ(Component->GetCollisionProfileName(), FName("BlockAllDynamic"));
    EXPECT_EQ(Component->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
    EXPECT_FALSE(Component->GetGenerateOverlapEvents());
    // Transient objects are left out when a level is saved, so a frame made at run time does not
    // end up in the map.
    EXPECT_TRUE(Frame->HasAnyFlags(RF_Transient));
    EXPECT_TRUE(Frame->ActorHasTag(FName("Corvane.CreationObject")));
    EXPECT_TRUE(Frame->RuntimeId.IsValid());
    EXPECT_TRUE(Frame->bCustomFrame);
    EXPECT_FALSE(Frame->bPlaque);
    EXPECT_TRUE(World.Pc().IsFrameActor(Frame));
    // A new frame shows the controller's blank texture until a photo is put on.
    EXPECT_EQ(CanvasPainting(Frame), World.Pc().BlankFrameTexture.Get());
    EXPECT_EQ(World.ToastText(), FString("액자가 배치되었습니다. 창조모드에서 액자를 이동시키세요."));
}

TEST_F(FFrameCreation, SizesAreClampedToThirtyCentimetresAndFiveMetres)
{
    struct FCase
    {
        float Width, Height;
        double WidthCm, HeightCm;
    };
    // Metres are clamped to 0.3 to 5 before they become centimetres: 0.1 gives 30, 9 gives 500,
    // and a negative width also ends at 30. Width and height are clamped separately, so
    // proportions are not kept.
    const FCase Cases[] = {{0.1f, 9.0f, 30.0, 500.0}, {2.4f, 1.35f, 240.0, 135.0}, {-3.0f, 0.3f, 30.0, 30.0}};
    const FVector MeshSize = FaceSize(FrameMesh);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString::Printf("%.2f x %.2f", Case.Width, Case.Height).ToUtf8());
        ASSERT_TRUE(World.Pc().CreateFrame(Case.Width, Case.Height, false, FString(), FString()));
        const FVector Scale = World.Pc().LastCreatedFrameActor->GetActorScale3D();
        EXPECT_NEAR(Scale.X * MeshSize.X, Case.WidthCm, 1e-3);
        EXPECT_NEAR(Scale.Z * MeshSize.Z, Case.HeightCm, 1e-3);
    }
}

TEST_F(FFrameCreation, AViewWithNoHorizontalPartPlacesTheFrameAlongX)
{
    // At a pitch of 90 degrees the view points straight up and has no direction on the floor. The
    // frame then goes along world +X whatever the yaw of 30 says: 100 + 300 = 400, turned to 0 +
    // 90 = 90 degrees.
    Face(FVector(100.0, 50.0, 100.0), 30.0, 90.0);
    ASSERT_TRUE(World.Pc().CreateFrame(1.0f, 1.0f, false, FString(), FString()));
    const ACorvaneCreatedProp* Frame = World.Pc().LastCreatedFrameActor.Get();
    EXPECT_TRUE(Frame->GetActorLocation().Equals(FVector(400.0, 50.0, 155.0), 1e-3)) << Frame->GetActorLocation().ToString().ToUtf8();
    EXPECT_NEAR(Frame->GetActorRotation().Yaw, 90.0, 1e-3);
}

TEST_F(FFrameCreation, ThePlaqueStandsBesideTheFrameWithItsBottomLevelAndShowsTheTexts)
{
    ASSERT_NE(PlaqueMesh, nullptr);
    // With 100 characters the title is longer than the 80 that a plaque keeps, so the cut shows up
    // further down.
    const FString LongTitle = FString::ChrN(100, u'가');
    ASSERT_TRUE(World.Pc().CreateFrame(2.4f, 1.35f, true, LongTitle, FString()));
    ACorvaneCreatedProp* Frame = World.Pc().LastCreatedFrameActor.Get();
    ACorvaneCreatedProp* Plaque = World.Pc().LastCreatedPlaqueActor.Get();
    ASSERT_NE(Frame, nullptr);
    ASSERT_NE(Plaque, nullptr);
    EXPECT_EQ(Plaque->GetName(), FString("SM_Lable910001_User"));

    // The packaged plaque is 36 x 24 cm: its centre is 36 / 2 + 240 / 2 + 20 = 158 cm along the frame's width
    // and 67.5 - 12 = 55.5 cm below the frame's centre.
    const FVector PlaqueSize = FaceSize(PlaqueMesh);
    ASSERT_NEAR(PlaqueSize.X, 36.0, 1e-3);
    ASSERT_NEAR(PlaqueSize.Z, 24.0, 1e-3);
    const FVector Offset = Plaque->GetActorLocation() - Frame->GetActorLocation();
    // The frame's forward vector runs along its width. With the frame at yaw 180 it points to -X,
    // which is the right-hand side for a viewer looking along +Y.
    EXPECT_NEAR(FVector::DotProduct(Offset, Frame->GetActorForwardVector()), 158.0, 1e-3);
    // Both bottoms end up at the same height: the frame's at 155 - 67.5 = 87.5 and the plaque's at
    // 155 - 55.5 - 12 = 87.5.
    EXPECT_NEAR(Offset.Z, -55.5, 1e-3);
    EXPECT_NEAR(FVector::DotProduct(Offset, Frame->GetActorRightVector()), 0.0, 1e-3);
    EXPECT_NEAR(Plaque->GetActorRotation().Yaw, Frame->GetActorRotation().Yaw, 1e-3);
    // The plaque keeps its mesh size however large the frame is.
    EXPECT_TRUE(Plaque->GetActorScale3D().Equals(FVector(1.0), 1e-9));

    EXPECT_TRUE(Plaque->bPlaque);
    EXPECT_FALSE(Plaque->bCustomFrame);
    EXPECT_TRUE(Plaque->RuntimeId.IsValid());
    EXPECT_TRUE(Plaque->HasAnyFlags(RF_Transient));
    EXPECT_EQ(Plaque->GetStaticMeshComponent()->GetStaticMesh(), PlaqueMesh);
    EXPECT_EQ(Plaque->PlaqueTitle, LongTitle.Left(80));
    ASSERT_NE(Plaque->PlaqueWidgetComponent.Get(), nullptr);
    // The actor and its painted face each hold the texts, so both are checked for the same
    // shortened title.
    const UCorvanePlaqueWidget* PlaqueFace = Cast<UCorvanePlaqueWidget>(Plaque->PlaqueWidgetComponent->GetUserWidgetObject());
    ASSERT_NE(PlaqueFace, nullptr);
    EXPECT_EQ(PlaqueFace->GetPlaqueTitle(), LongTitle.Left(80));
    EXPECT_TRUE(PlaqueFace->GetPlaqueDescription().IsEmpty());
}

TEST_F(FFrameCreation, NamesCountUpAndStayUniqueInTheWorld)
{
    // An unrelated actor takes the name that the second frame would get, which forces a collision.
    World.World.Spawn<AStaticMeshActor>(FName("SM_Frame900002_User"));
    ASSERT_TRUE(World.Pc().CreateFrame(1.0f, 1.0f, true, FString("a"), FString("b")));
    EXPECT_EQ(World.Pc().LastCreatedFrameActor->GetName(), FString("SM_Frame900001_User"));
    EXPECT_EQ(World.Pc().LastCreatedPlaqueActor->GetName(), FString("SM_Lable910001_User"));
    ASSERT_TRUE(World.Pc().CreateFrame(1.0f, 1.0f, false, FString(), FString()));
    const FString Second = World.Pc().LastCreatedFrameActor->GetName();
    EXPECT_NE(Second, FString("SM_Frame900002_User"));
    // On a collision the wanted name stays as the start and something is added to make it unique.
    // The counter still moves on by one, to 900003.
    EXPECT_TRUE(Second.StartsWith(FString("SM_Frame900002_User"), ESearchCase::CaseSensitive)) << Second.ToUtf8();
    EXPECT_EQ(World.Pc().CreatedFrameCounter, 900003);
    // The plaque counter rises only when a plaque is made, so after two frames and one plaque it
    // stands at 910002.
    EXPECT_EQ(World.Pc().CreatedPlaqueCounter, 910002);
    // A frame made without a plaque clears the pointer, so it cannot refer to the plaque of an
    // earlier frame.
    EXPECT_EQ(World.Pc().LastCreatedPlaqueActor.Get(), nullptr);
}

TEST(FrameCreationFailures, WithoutACharacterNothingIsMade)
{
    FFrameWorldOptions Options;
    Options.bSpawnCharacter = false;
    FFramesWorld World(Options);
    World.Start();
    EXPECT_FALSE(World.Pc().CreateFrame(1.0f, 1.0f, true, FString(), FString()));
    EXPECT_EQ(World.ToastText(), FString("액자를 만들지 못했습니다. SM_Frame04를 확인해 주세요."));
    // A plaque was asked for as well, so the count shows that neither of the two actors was left
    // in the world.
    EXPECT_EQ(CountCreatedProps(World.GetWorld()), 0);
    EXPECT_EQ(World.Pc().LastCreatedFrameActor.Get(), nullptr);
}

TEST_F(FFrameCreation, ASizeThatIsNotANumberMakesNothing)
{
    const float NotANumber = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(World.Pc().CreateFrame(NotANumber, 1.0f, false, FString(), FString()));
    // Clamping alone would turn infinity into 500 cm and place a frame, so the size has to be
    // checked for being finite and not just limited.
    EXPECT_FALSE(World.Pc().CreateFrame(1.0f, std::numeric_limits<float>::infinity(), false, FString(), FString()));
    // The message differs from the one for a missing character, which tells the two failures
    // apart.
    EXPECT_EQ(World.ToastText(), FString("액자를 배치하지 못했습니다."));
    EXPECT_EQ(CountCreatedProps(World.GetWorld()), 0);
}
} // namespace
