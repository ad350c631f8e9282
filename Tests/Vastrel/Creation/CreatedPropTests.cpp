// The created prop: its plaque, its runtime id, the editable copies it makes of other actors and the runtime
// model mesh built from parsed GLB data; and the level's editable collision marker.
#include "CreationTestMeshes.h"
#include "WorldFixture.h"

#include "Creation/CorvaneCreatedProp.h"
#include "Creation/CorvaneEditableCollision.h"
#include "Import/CorvanePlaqueWidget.h"
#include "UI/WidgetComponent.h"
#include "World/BoxComponent.h"
#include "World/Material.h"
#include "World/ProceduralMeshComponent.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/TextRenderComponent.h"

#include <gtest/gtest.h>

namespace
{
// A null mesh leaves the prop's component without one, which is how the tests get an empty target
// for copying. The default transform is the identity.
ACorvaneCreatedProp* SpawnProp(FWorldFixture& World, UStaticMesh* Mesh, const FTransform& Transform = FTransform())
{
    ACorvaneCreatedProp* Prop = World.Spawn<ACorvaneCreatedProp>(FName(), Transform);
    if (Mesh) Prop->GetStaticMeshComponent()->SetStaticMesh(Mesh);
    return Prop;
}

// Counts pieces, not code units: 81 of a Hangul syllable are 81 units, while each emoji piece
// would add two. A count of zero gives an empty string.
FString Repeat(const char* Piece, int32 Count)
{
    FString Text;
    for (int32 Index = 0; Index < Count; ++Index) Text += FString(Piece);
    return Text;
}
} // namespace

TEST(CreatedProp, StartsAsAMovableCreationObjectThatNeverTicks)
{
    FWorldFixture World;
    ACorvaneCreatedProp* Prop = SpawnProp(World, nullptr);
    EXPECT_TRUE(Prop->ActorHasTag(FName("Corvane.CreationObject")));
    EXPECT_EQ(Prop->GetStaticMeshComponent()->GetMobility(), EComponentMobility::Movable);
    // With the mesh component as root, the actor's transform is the mesh's transform, and
    // components attached to it follow the prop.
    EXPECT_EQ(Prop->GetRootComponent(), Prop->GetStaticMeshComponent());
    EXPECT_FALSE(Prop->PrimaryActorTick.bCanEverTick);
    // Reads the field itself, because GetRuntimeId would make an id and hide the fact that a new
    // prop has none.
    EXPECT_FALSE(Prop->RuntimeId.IsValid());
    EXPECT_TRUE(ACorvaneCreatedProp::IsCreatedProp(Prop));
    EXPECT_FALSE(ACorvaneCreatedProp::IsCreatedProp(World.Spawn<AStaticMeshActor>()));
    // Null is a valid argument and simply gives false, so callers need no check of their own.
    EXPECT_FALSE(ACorvaneCreatedProp::IsCreatedProp(nullptr));
}

TEST(CreatedProp, RuntimeIdIsMadeOnceAndARestoredIdIsKept)
{
    FWorldFixture World;
    ACorvaneCreatedProp* Prop = SpawnProp(World, nullptr);
    // The first call makes the id and stores it; the second call below must return the same one.
    const FGuid First = Prop->GetRuntimeId();
    EXPECT_TRUE(First.IsValid());
    EXPECT_EQ(Prop->GetRuntimeId(), First);
    EXPECT_NE(SpawnProp(World, nullptr)->GetRuntimeId(), First);

    ACorvaneCreatedProp* Restored = SpawnProp(World, nullptr);
    FGuid Saved;
    ASSERT_TRUE(FGuid::Parse(FString("0123456789ABCDEF0123456789ABCDEF"), Saved));
    // Written before the first GetRuntimeId call, as when a saved prop is restored. The getter
    // then finds a valid id and must not replace it.
    Restored->RuntimeId = Saved;
    EXPECT_EQ(Restored->GetRuntimeId(), Saved);
}

TEST(CreatedProp, PlaqueWidgetIsSizedFromTheMeshAndShowsTheTexts)
{
    struct FCase
    {
        const char* Name;
        FVector Extent;
        // Worked through for the rows: 1024 * 100 / 100 = 1024 is cut to 768, 1024 * 100 / 200 =
        // 512 and 1024 * 60 / 160 = 384 stay, and 1024 * 40 / 200 = 204.8 is raised to 320.
        int32 DrawHeight;
    };
    // Width is twice the X extent, height twice the Z extent; the draw height is 1024 * H / W within 320..768.
    const FCase Cases[] = {
        {"square, clamped to 768", FVector(50, 2, 50), 768},
        {"half as high as wide", FVector(100, 2, 50), 512},
        {"rounds halves up (1024 * 3 / 8 = 384)", FVector(80, 2, 30), 384},
        {"very wide, raised to 320", FVector(100, 2, 20), 320},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FWorldFixture World;
        // The box is centred on (5, 10, 60) instead of the origin, so the position checks fail if
        // the widget is placed from the pivot and not from the mesh bounds. The mesh has to be set
        // before ConfigurePlaque, which takes the sizes from it.
        ACorvaneCreatedProp* Plaque = SpawnProp(World, MakeBoxMesh(FString("SM_Lable01"), Case.Extent, FVector(5, 10, 60)));
        Plaque->ConfigurePlaque(FString("제목"), FString("설명"));
        UWidgetComponent* Widget = Plaque->PlaqueWidgetComponent.Get();
        ASSERT_NE(Widget, nullptr);
        EXPECT_EQ(Widget->GetName(), FString("PlaqueTextWidget"));
        // Attached to the mesh, so the text moves, turns and scales with the plaque.
        EXPECT_EQ(Widget->GetAttachParent(), Plaque->GetStaticMeshComponent());
        EXPECT_EQ(Widget->GetDrawSize(), FIntPoint(1024, Case.DrawHeight));
        EXPECT_EQ(Widget->GetWidgetSpace(), EWidgetSpace::World);
        EXPECT_TRUE(Widget->GetTwoSided());
        // The text panel must not block anything; collision is left to the mesh.
        EXPECT_FALSE(Widget->IsCollisionEnabled());
        // 92 % of the mesh width, 0.35 cm in front of the +Y face, centred, turned to face +Y.
        EXPECT_NEAR(Widget->GetRelativeScale3D().X, Case.Extent.X * 2.0 * 0.92 / 1024.0, 1e-6);
        EXPECT_NEAR(Widget->GetRelativeLocation().X, 5.0, 1e-6);
        // With a Y extent of 2 this is 10 + 2 + 0.35 = 12.35. The small gap keeps the text from
        // lying in the same plane as the face.
        EXPECT_NEAR(Widget->GetRelativeLocation().Y, 10.0 + Case.Extent.Y + 0.35, 1e-6);
        EXPECT_NEAR(Widget->GetRelativeLocation().Z, 60.0, 1e-6);
        // An unrotated widget component faces +X, so a quarter turn points it at +Y.
        EXPECT_NEAR(Widget->GetRelativeRotation().Yaw, 90.0, 1e-9);
        const UCorvanePlaqueWidget* Face = Cast<UCorvanePlaqueWidget>(Widget->GetUserWidgetObject());
        ASSERT_NE(Face, nullptr);
        EXPECT_EQ(Face->GetPlaqueTitle(), FString("제목"));
        EXPECT_EQ(Face->GetPlaqueDescription(), FString("설명"));
    }
}

TEST(CreatedProp, PlaqueTextsAreCutAndASecondCallReusesTheWidget)
{
    FWorldFixture World;
    ACorvaneCreatedProp* Plaque = SpawnProp(World, MakeBoxMesh(FString("SM_Lable01"), FVector(40, 2, 20)));
    // One character over each limit, so the cut at 80 and at 320 must remove exactly one.
    Plaque->ConfigurePlaque(Repeat("가", 81), Repeat("b", 321));
    EXPECT_TRUE(Plaque->bPlaque);
    EXPECT_EQ(Plaque->PlaqueTitle, Repeat("가", 80));
    EXPECT_EQ(Plaque->PlaqueDescription, Repeat("b", 320));
    // An emoji (a surrogate pair) across the cut is left out whole, here and on the widget, never halved.
    Plaque->ConfigurePlaque(Repeat("a", 79) + FString("😀"), Repeat("b", 319) + FString("😀c"));
    // The title has 79 + 2 = 81 units, and the limit of 80 falls between the two halves of the
    // emoji. Dropping the pair leaves 79, one below the limit.
    EXPECT_EQ(Plaque->PlaqueTitle, Repeat("a", 79));
    // The same at 320. The c after the emoji must not move up into the free place.
    EXPECT_EQ(Plaque->PlaqueDescription, Repeat("b", 319));
    const UCorvanePlaqueWidget* Face = Cast<UCorvanePlaqueWidget>(Plaque->PlaqueWidgetComponent->GetUserWidgetObject());
    ASSERT_NE(Face, nullptr);
    EXPECT_EQ(Face->GetPlaqueTitle(), Repeat("a", 79));
    // A widget without a prop, to show that SetPlaqueText cuts by itself. The title has 78 + 4 =
    // 82 units: the first emoji ends exactly at 80 and stays, the second is dropped.
    UCorvanePlaqueWidget* Bare = NewObject<UCorvanePlaqueWidget>();
    Bare->SetPlaqueText(Repeat("a", 78) + FString("😀😀"), FString("😀"));
    EXPECT_EQ(Bare->GetPlaqueTitle(), Repeat("a", 78) + FString("😀"));
    UWidgetComponent* First = Plaque->PlaqueWidgetComponent.Get();
    // An empty description is accepted. Both texts are replaced, not merged with the earlier ones.
    Plaque->ConfigurePlaque(FString("둘째"), FString());
    EXPECT_EQ(Plaque->PlaqueWidgetComponent.Get(), First);
    // Counts the components on the actor, since a second widget could exist without the prop's
    // pointer showing it.
    EXPECT_EQ(Plaque->GetComponentsByClass<UWidgetComponent>().Num(), 1);
    EXPECT_EQ(Cast<UCorvanePlaqueWidget>(First->GetUserWidgetObject())->GetPlaqueTitle(), FString("둘째"));

    // A copy of a plaque is a plaque with the same (already cut) texts.
    ACorvaneCreatedProp* Copy = SpawnProp(World, nullptr);
    Plaque->ConfigurePlaque(Repeat("x", 100), Repeat("y", 400));
    // The copy starts without a mesh. It has to receive the source's mesh before its plaque is set
    // up, because without one no widget is made.
    ASSERT_TRUE(Copy->CopyFromActor(Plaque));
    EXPECT_TRUE(Copy->bPlaque);
    EXPECT_EQ(Copy->PlaqueTitle, Repeat("x", 80));
    EXPECT_EQ(Copy->PlaqueDescription, Repeat("y", 320));
    ASSERT_NE(Copy->PlaqueWidgetComponent, nullptr);
    // The widget is checked as well as the stored text, since a copy could carry the fields and
    // still show nothing.
    EXPECT_EQ(Cast<UCorvanePlaqueWidget>(Copy->PlaqueWidgetComponent->GetUserWidgetObject())->GetPlaqueDescription(), Repeat("y", 320));
}

// The texts do not depend on the widget: they are stored even when there is no mesh to size it
// from, and the pointer stays null, so users of PlaqueWidgetComponent must check it.
TEST(CreatedProp, PlaqueWithoutAMeshKeepsTheTextsButShowsNothing)
{
    FWorldFixture World;
    ACorvaneCreatedProp* Plaque = SpawnProp(World, nullptr);
    Plaque->ConfigurePlaque(FString("Title"), FString("Text"));
    EXPECT_TRUE(Plaque->bPlaque);
    EXPECT_EQ(Plaque->PlaqueTitle, FString("Title"));
    EXPECT_EQ(Plaque->PlaqueWidgetComponent, nullptr);
}

TEST(CreatedProp, CopyOfACreatedPropCarriesItsDataAndACopyOfAPlainActorNone)
{
    FWorldFixture World;
    UStaticMesh* Mesh = MakeBoxMesh(FString("SM_Bench"), FVector(50, 20, 30));
    // Rotation, location and an uneven scale are all set, so a copy that missed one of them would
    // fail the transform comparison.
    ACorvaneCreatedProp* Source = SpawnProp(World, Mesh, FTransform(FRotator(0, 30, 0), FVector(100, 200, 0), FVector(2, 1, 1)));
    Source->SourceGlbFile = FString("/home/user/model.glb");
    Source->bCustomFrame = true;
    Source->SourceImageFile = FString("/home/user/photo.png");
    // Makes the source's id now. If the copy took over this field, both getters would return the
    // same id and the comparison below would fail.
    Source->GetRuntimeId();

    ACorvaneCreatedProp* Copy = SpawnProp(World, nullptr);
    ASSERT_TRUE(Copy->CopyFromActor(Source));
    EXPECT_EQ(Copy->SourceGlbFile, Source->SourceGlbFile);
    EXPECT_TRUE(Copy->bCustomFrame);
    EXPECT_EQ(Copy->SourceImageFile, Source->SourceImageFile);
    EXPECT_FALSE(Copy->bPlaque);
    EXPECT_NE(Copy->GetRuntimeId(), Source->GetRuntimeId()) << "a copy is a new object";
    EXPECT_TRUE(Copy->GetActorTransform().Equals(Source->GetActorTransform(), 1e-9));
    EXPECT_EQ(Copy->GetStaticMeshComponent()->GetStaticMesh(), Mesh);

    // A plain level actor has no model file, image or plaque, so its copy must keep the defaults
    // for all of these and take just what the mesh actor has.
    AStaticMeshActor* Plain = World.Spawn<AStaticMeshActor>(FName("SM_Bench_Level"));
    Plain->GetStaticMeshComponent()->SetStaticMesh(Mesh);
    ACorvaneCreatedProp* PlainCopy = SpawnProp(World, nullptr);
    ASSERT_TRUE(PlainCopy->CopyFromActor(Plain));
    EXPECT_TRUE(PlainCopy->SourceGlbFile.IsEmpty());
    EXPECT_FALSE(PlainCopy->bCustomFrame);
    EXPECT_TRUE(PlainCopy->SourceImageFile.IsEmpty());
    EXPECT_FALSE(PlainCopy->bPlaque);
    EXPECT_EQ(PlainCopy->GetStaticMeshComponent()->GetMobility(), EComponentMobility::Movable) << "the level's Static mobility is not copied";
}

TEST(CreatedProp, CopyTakesMaterialsCollisionAndRenderSettings)
{
    FWorldFixture World;
    AStaticMeshActor* Source = World.Spawn<AStaticMeshActor>(FName("SM_Lamp"), FTransform(FVector(10, 0, 0)));
    UStaticMeshComponent* From = Source->GetStaticMeshComponent();
    From->SetStaticMesh(MakeBoxMesh(FString("SM_Lamp"), FVector(10)));
    UMaterial* Red = NewObject<UMaterial>(nullptr, FName("M_Red"));
    UMaterial* Blue = NewObject<UMaterial>(nullptr, FName("M_Blue"));
    From->SetMaterial(0, Red);
    From->SetMaterial(1, Blue);
    From->SetCollisionProfileName(FName("BlockAll"));
    // This and the settings that follow are mostly the opposite of the component defaults, so a
    // setting that was not copied shows up as a difference.
    From->SetGenerateOverlapEvents(true);
    From->SetCastShadow(false);
    From->bReceivesDecals = false;
    From->SetLightingChannels(false, true, false);
    From->SetHiddenInGame(true);
    // The actor-wide switch is separate from the component's collision profile. It has to be
    // carried over by itself, without changing the profile or the body setting.
    Source->SetActorEnableCollision(false);

    ACorvaneCreatedProp* Copy = World.Spawn<ACorvaneCreatedProp>();
    ASSERT_TRUE(Copy->CopyFromActor(Source));
    UStaticMeshComponent* To = Copy->GetStaticMeshComponent();
    EXPECT_EQ(To->GetMaterial(0), Red);
    EXPECT_EQ(To->GetMaterial(1), Blue);
    EXPECT_EQ(To->GetCollisionProfileName(), FName("BlockAll")) << "a named profile stays named";
    EXPECT_EQ(To->GetBodyCollisionEnabled(), From->GetBodyCollisionEnabled());
    // Compared with the source channel by channel as a whole, because the profile name alone would
    // not show a changed response.
    EXPECT_TRUE(To->GetCollisionResponseToChannels() == From->GetCollisionResponseToChannels());
    EXPECT_TRUE(To->GetGenerateOverlapEvents());
    EXPECT_FALSE(To->CastShadow);
    EXPECT_FALSE(To->bReceivesDecals);
    EXPECT_TRUE(To->LightingChannels.bChannel1);
    EXPECT_FALSE(To->LightingChannels.bChannel0);
    EXPECT_TRUE(To->bHiddenInGame);
    EXPECT_FALSE(Copy->GetActorEnableCollision());

    // A custom setting is reproduced exactly.
    From->SetCollisionResponseToChannel(ECC_Camera, ECR_Overlap);
    // Changing one channel means the source no longer matches its named profile, so copying the
    // name is not enough. A new prop is used to keep the first copy's settings out of the result.
    ACorvaneCreatedProp* Custom = World.Spawn<ACorvaneCreatedProp>();
    ASSERT_TRUE(Custom->CopyFromActor(Source));
    EXPECT_EQ(Custom->GetStaticMeshComponent()->GetCollisionResponseToChannel(ECC_Camera), ECR_Overlap);
    // Compared with whatever name the source now reports, so the test does not depend on how a
    // changed profile is called.
    EXPECT_EQ(Custom->GetStaticMeshComponent()->GetCollisionProfileName(), From->GetCollisionProfileName());
}

// Each source has one reason for refusal, so a missing check cannot be hidden by another. The same
// target serves all cases and must keep its mesh and location through every refusal.
TEST(CreatedProp, CopyRefusesWhatItCannotCopyAndChangesNothing)
{
    FWorldFixture World;
    UStaticMesh* Mesh = MakeBoxMesh(FString("SM_Keep"), FVector(10));
    ACorvaneCreatedProp* Copy = SpawnProp(World, Mesh, FTransform(FVector(1, 2, 3)));
    AStaticMeshActor* NoMesh = World.Spawn<AStaticMeshActor>();
    AStaticMeshActor* Dying = World.Spawn<AStaticMeshActor>();
    // Given a valid mesh, so the refusal can come only from the destruction that follows.
    Dying->GetStaticMeshComponent()->SetStaticMesh(Mesh);
    Dying->Destroy();
    AStaticMeshActor* NotFinite = World.Spawn<AStaticMeshActor>();
    // A different mesh from the target's. If the copy assigned the mesh before checking the
    // transform, the target would show it.
    NotFinite->GetStaticMeshComponent()->SetStaticMesh(MakeBoxMesh(FString("SM_Other"), FVector(5)));
    NotFinite->SetActorScale3D(FVector(std::numeric_limits<double>::quiet_NaN(), 1, 1));

    struct FCase
    {
        const char* Name;
        AStaticMeshActor* Source;
    };
    // Copying from itself is refused too, though the prop is alive and has a mesh.
    const FCase Cases[] = {{"null", nullptr}, {"itself", Copy}, {"no mesh", NoMesh}, {"being destroyed", Dying}, {"transform not finite", NotFinite}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        EXPECT_FALSE(Copy->CopyFromActor(Case.Source));
        EXPECT_EQ(Copy->GetStaticMeshComponent()->GetStaticMesh(), Mesh);
        EXPECT_TRUE(Copy->GetActorLocation().Equals(FVector(1, 2, 3)));
    }
}

TEST(CreatedProp, RuntimeMeshKeepsSectionIndicesAndSkipsInconsistentSections)
{
    FWorldFixture World;
    ACorvaneCreatedProp* Prop = SpawnProp(World, MakeBoxMesh(FString("SM_Placeholder"), FVector(10)));
    FCorvaneGlbMeshSection Broken = MakeGlbSection(4);
    // Leaves 4 vertices with 3 normals, so the vertex arrays no longer match in length.
    Broken.Normals.RemoveAt(3);
    FCorvaneGlbMeshSection OpenTriangle = MakeGlbSection(4);
    // Takes one corner from a triangle, so the index count is no longer a multiple of 3.
    OpenTriangle.Triangles.RemoveAt(5);
    // The two bad sections stand between good ones. If they were left out instead of kept as empty
    // sections, the last one would move from index 3 to 1 and no longer match materials assigned
    // by index.
    const TSharedPtr<FCorvaneGlbMeshData> Data = MakeGlbData({MakeGlbSection(3), Broken, OpenTriangle, MakeGlbSection(6)});

    // The second argument decides whether the sections are built with collision. False leaves it
    // off until EnableRuntimeGlbCollision is called.
    ASSERT_TRUE(Prop->BuildRuntimeGlbMesh(Data, false));
    UProceduralMeshComponent* Mesh = Prop->RuntimeGlbMeshComponent.Get();
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(Mesh->GetName(), FString("RuntimeGlbMesh"));
    ASSERT_EQ(Mesh->GetNumSections(), 4);
    EXPECT_EQ(Mesh->GetProcMeshSection(0)->ProcVertexBuffer.Num(), 3);
    EXPECT_TRUE(Mesh->GetProcMeshSection(1)->ProcVertexBuffer.IsEmpty()) << "4 vertices but 3 normals";
    EXPECT_TRUE(Mesh->GetProcMeshSection(2)->ProcVertexBuffer.IsEmpty()) << "indices not a multiple of 3";
    EXPECT_EQ(Mesh->GetProcMeshSection(3)->ProcVertexBuffer.Num(), 6) << "the next section keeps its own index";
    EXPECT_FALSE(Mesh->GetProcMeshSection(3)->bEnableCollision);
    EXPECT_TRUE(Prop->HasRuntimeGlbMesh());

    // The static mesh gives way: cleared, hidden with its children, no collision; the caller shows the model.
    UStaticMeshComponent* Static = Prop->GetStaticMeshComponent();
    EXPECT_EQ(Static->GetStaticMesh(), nullptr);
    EXPECT_FALSE(Static->IsVisible());
    EXPECT_FALSE(Mesh->IsVisible());
    EXPECT_FALSE(Static->IsCollisionEnabled());

    // Turns collision on in the sections already built, without building the mesh again.
    Prop->EnableRuntimeGlbCollision();
    EXPECT_TRUE(Mesh->GetProcMeshSection(0)->bEnableCollision);
    EXPECT_TRUE(Mesh->GetProcMeshSection(3)->bEnableCollision);

    // Building again replaces the component.
    ASSERT_TRUE(Prop->BuildRuntimeGlbMesh(MakeGlbData({MakeGlbSection(5)}), true));
    // Two would mean that the old component was left on the actor beside the new one.
    EXPECT_EQ(Prop->GetComponentsByClass<UProceduralMeshComponent>().Num(), 1);
    // Read through the prop again, because the local Mesh still points to the replaced component.
    EXPECT_TRUE(Prop->RuntimeGlbMeshComponent->GetProcMeshSection(0)->bEnableCollision);
}

TEST(CreatedProp, RuntimeMeshRefusesUnusableData)
{
    FWorldFixture World;
    UStaticMesh* Placeholder = MakeBoxMesh(FString("SM_Placeholder"), FVector(10));
    ACorvaneCreatedProp* Prop = SpawnProp(World, Placeholder);
    TSharedPtr<FCorvaneGlbMeshData> NoBounds = MakeGlbData({MakeGlbSection(3)});
    // The sections are usable, so the missing bounds alone must cause the refusal.
    NoBounds->bHasBounds = false;
    // The three cases are a null pointer, data without bounds and data without sections.
    for (const TSharedPtr<FCorvaneGlbMeshData>& Data : {TSharedPtr<FCorvaneGlbMeshData>(), NoBounds, MakeGlbData({})})
    {
        EXPECT_FALSE(Prop->BuildRuntimeGlbMesh(Data, true));
        // The data has to be checked before the static mesh is cleared; otherwise a failed build
        // would leave the prop with nothing to show.
        EXPECT_EQ(Prop->GetStaticMeshComponent()->GetStaticMesh(), Placeholder) << "the prop is untouched";
        EXPECT_EQ(Prop->RuntimeGlbMeshComponent, nullptr);
    }
    FCorvaneGlbMeshSection Broken = MakeGlbSection(3);
    // A bad section is skipped when others are usable, as in the test above. When it is the only
    // one, nothing is left to build and the call fails.
    Broken.UV0.Reset();
    EXPECT_FALSE(Prop->BuildRuntimeGlbMesh(MakeGlbData({Broken}), true)) << "no usable section";
    EXPECT_FALSE(Prop->HasRuntimeGlbMesh());
}

TEST(CreatedProp, CopyOfAModelCopiesItsRuntimeMeshAndShowsItAsTheSourceDoes)
{
    FWorldFixture World;
    ACorvaneCreatedProp* Model = SpawnProp(World, MakeBoxMesh(FString("SM_Placeholder"), FVector(10)), FTransform(FVector(0, 0, 50)));
    ASSERT_TRUE(Model->BuildRuntimeGlbMesh(MakeGlbData({MakeGlbSection(3), MakeGlbSection(5)}), false));
    UProceduralMeshComponent* Source = Model->RuntimeGlbMeshComponent.Get();
    UMaterial* Skin = NewObject<UMaterial>(nullptr, FName("M_Skin"));
    // Put on section 1, not 0, so the copy must keep materials at their section index.
    Source->SetMaterial(1, Skin);
    Source->SetCollisionProfileName(FName("BlockAll"));
    // A newly built model is hidden, so it is shown here before copying, as a caller would do.
    Source->SetVisibility(true);
    // Works on existing sections, so it has to follow the build. The copy must then take the
    // collision flag from each section, not from the earlier false argument.
    Model->EnableRuntimeGlbCollision();
    Model->SourceGlbFile = FString("/models/chair.glb");

    ACorvaneCreatedProp* Copy = SpawnProp(World, nullptr);
    ASSERT_TRUE(Copy->CopyFromActor(Model));
    UProceduralMeshComponent* Copied = Copy->RuntimeGlbMeshComponent.Get();
    ASSERT_NE(Copied, nullptr);
    ASSERT_EQ(Copied->GetNumSections(), 2);
    EXPECT_EQ(Copied->GetProcMeshSection(1)->ProcVertexBuffer.Num(), 5);
    EXPECT_TRUE(Copied->GetProcMeshSection(1)->bEnableCollision);
    EXPECT_EQ(Copied->GetMaterial(1), Skin);
    EXPECT_EQ(Copied->GetCollisionProfileName(), FName("BlockAll"));
    // Attached to the copy's own mesh component, not the source's, so that moving one prop leaves
    // the other in place.
    EXPECT_EQ(Copied->GetAttachParent(), Copy->GetStaticMeshComponent());
    EXPECT_EQ(Copy->SourceGlbFile, FString("/models/chair.glb"));
    EXPECT_FALSE(Copy->GetStaticMeshComponent()->IsVisible());
    EXPECT_FALSE(Copy->GetStaticMeshComponent()->IsCollisionEnabled());
    // Hiding the static mesh together with its children would hide the model too, so the copy has
    // to set the model's own visibility after that.
    EXPECT_TRUE(Copied->IsVisible()) << "a duplicated model is seen like its source";

    // A hidden source model gives a hidden copy.
    Source->SetVisibility(false);
    ACorvaneCreatedProp* HiddenCopy = SpawnProp(World, nullptr);
    ASSERT_TRUE(HiddenCopy->CopyFromActor(Model));
    // Together with the visible copy, this shows that the state is read from the source and not
    // fixed either way.
    EXPECT_FALSE(HiddenCopy->RuntimeGlbMeshComponent->IsVisible());
}

TEST(EditableCollision, IsAHiddenBoxThatCollidesWithNothingAndLabelsItself)
{
    FWorldFixture World;
    ACorvaneEditableCollision* Marker = World.Spawn<ACorvaneEditableCollision>();
    UBoxComponent* Box = Marker->CollisionBox.Get();
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Box->GetName(), FString("EditableCollisionBox"));
    EXPECT_EQ(Marker->GetRootComponent(), Box);
    // Extents are half sizes, so the default box measures 300 by 260 by 16.
    EXPECT_TRUE(Box->GetUnscaledBoxExtent().Equals(FVector(150, 130, 8)));
    EXPECT_FALSE(Box->IsCollisionEnabled());
    // Checked besides the disabled collision: even if collision were turned on, pawns would still
    // pass through.
    EXPECT_EQ(Box->GetCollisionResponseToChannel(ECC_Pawn), ECR_Ignore);
    EXPECT_TRUE(Box->bHiddenInGame);
    EXPECT_EQ(Box->ShapeColor, FColor(20, 225, 255, 255));
    UTextRenderComponent* Label = Marker->EditorText.Get();
    ASSERT_NE(Label, nullptr);
    EXPECT_EQ(Label->Text.ToString(), FString("EDITABLE COLLISION / 편집 가능한 충돌"));
    EXPECT_TRUE(Label->bHiddenInGame);
    // The label stands 28 above the top of the box: 8 + 28 = 36.
    EXPECT_NEAR(Label->GetRelativeLocation().Z, 36.0, 1e-9);
}

TEST(EditableCollision, LevelSettingsApplyAtConstructionWithAOneCentimetreFloor)
{
    FWorldFixture World;
    // As the level loader spawns it: settings written before construction finishes.
    FActorSpawnParameters Parameters;
    // Holds construction back until FinishSpawning. Without it the box and label would be set up
    // from the defaults before the next two lines write the settings.
    Parameters.bDeferConstruction = true;
    ACorvaneEditableCollision* Marker = World->SpawnActor<ACorvaneEditableCollision>(ACorvaneEditableCollision::StaticClass(), FTransform(), Parameters);
    // A zero extent on every axis, so the floor has to act on each of the three.
    Marker->CollisionExtent = FVector(0, 0, 0);
    Marker->EditorLabel = FText::FromString(FString("계단 옆"));
    World->FinishSpawning(Marker, FTransform());

    EXPECT_TRUE(Marker->CollisionBox->GetUnscaledBoxExtent().Equals(FVector(1, 1, 1)));
    // The stored setting is raised as well as the box, so both report the same size afterwards.
    EXPECT_TRUE(Marker->CollisionExtent.Equals(FVector(1, 1, 1)));
    UTextRenderComponent* Label = Marker->EditorText.Get();
    EXPECT_EQ(Label->Text.ToString(), FString("계단 옆"));
    // Follows the raised extent: 1 + 28 = 29. Using the zero that was written would give 28.
    EXPECT_NEAR(Label->GetRelativeLocation().Z, 29.0, 1e-9);
    // Lying flat above the box.
    EXPECT_NEAR(Label->GetRelativeRotation().Pitch, 90.0, 1e-6);
}
