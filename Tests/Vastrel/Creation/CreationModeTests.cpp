// The creation-mode component: entering and leaving the mode, picking what the cursor points at, the outline,
// the gizmo's placement and size, the tools, suspension and the first-entry hint. Input goes through the
// controller like a user's: the C key, left clicks at projected points.
#include "CreationTestWorld.h"
#include "WidgetDriver.h"

#include "Creation/CorvaneCreationModeWidget.h"
#include "Object/Class.h"
#include "World/ProceduralMeshComponent.h"
#include "World/StaticMeshComponent.h"

#include <gtest/gtest.h>

// The test world starts with the mode already entered, as the first assert confirms, so the test
// reads the state after entry and then uses C to leave. Leaving must destroy the gizmo actor and
// clear the component's pointers to it and to the panel.
TEST(CreationMode, EnteringShowsThePanelAndAHiddenGizmoAndLeavingTakesThemAway)
{
    FWidgetDriver Driver;
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    ASSERT_TRUE(Mode.bActive);
    EXPECT_EQ(Mode.CurrentTool, ECorvaneCreationTool::Translate);
    EXPECT_TRUE(Mode.IsComponentTickEnabled());
    ASSERT_NE(Mode.CreationWidget, nullptr);
    EXPECT_TRUE(Mode.CreationWidget->IsInViewport());
    ASSERT_NE(World.Gizmo(), nullptr);
    EXPECT_TRUE(World.Gizmo()->IsHidden()) << "nothing is selected yet";
    EXPECT_TRUE(World.Gizmo()->HasAnyFlags(RF_Transient));

    // Taken before leaving, because the component's own pointer is cleared. The weak pointer shows
    // that the gizmo was destroyed and not merely let go.
    const TWeakObjectPtr<ACorvaneRuntimeTransformGizmo> Gizmo = World.Gizmo();
    World.Input->Tap(EKeys::C);
    EXPECT_FALSE(Mode.bActive);
    EXPECT_FALSE(Mode.IsComponentTickEnabled());
    EXPECT_EQ(Mode.CreationWidget, nullptr);
    EXPECT_EQ(Mode.TransformGizmo, nullptr);
    EXPECT_FALSE(Gizmo.IsValid());
}

TEST(CreationMode, TheHintShowsNineSecondsOnTheFirstEntryOnly)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    EXPECT_TRUE(Mode.bHintVisible);
    EXPECT_TRUE(Mode.CreationWidget->IsHintVisible());
    // The two waits bracket the limit: 8.8 seconds is still short of nine, and another 0.3 brings
    // the total to 9.1.
    World.TickSeconds(8.8);
    EXPECT_TRUE(Mode.bHintVisible);
    World.TickSeconds(0.3);
    EXPECT_FALSE(Mode.bHintVisible);
    EXPECT_FALSE(Mode.CreationWidget->IsHintVisible());

    // The first C leaves and the second enters again. Entering builds the panel anew, so its own
    // hint state is checked along with the component's flag.
    World.Input->Tap(EKeys::C);
    World.Input->Tap(EKeys::C);
    ASSERT_TRUE(Mode.bActive);
    EXPECT_FALSE(Mode.bHintVisible) << "only the first entry in the controller's life";
    EXPECT_FALSE(Mode.CreationWidget->IsHintVisible());
}

// Selecting borrows the mesh's custom depth settings to draw the outline. The test follows them
// from selection to deselection, together with the gizmo and the name shown in the panel.
TEST(CreationMode, ClickingSelectsOutlinesAndPlacesTheGizmoAndEmptySkyClears)
{
    FCreationWorld World;
    AStaticMeshActor* Bench = World.AddLevelBox("SM_Bench", FVector(800, 0, 100));
    UStaticMeshComponent* Mesh = Bench->GetStaticMeshComponent();
    // A value other than the outline's is set first. Without it, an outline that reset the stencil
    // to a default could not be told from one that restores the old value.
    Mesh->SetCustomDepthStencilValue(7);

    World.ClickAt(FVector(750, 0, 100));
    UCorvaneCreationModeComponent& Mode = World.Mode();
    ASSERT_EQ(Mode.GetSelectedActor(), Bench);
    EXPECT_TRUE(Mesh->bRenderCustomDepth);
    EXPECT_EQ(Mesh->CustomDepthStencilValue, 252);
    EXPECT_FALSE(World.Gizmo()->IsHidden());
    // The click was aimed at X = 750, but the gizmo goes to the centre of the box at X = 800, not
    // to the point that was hit.
    EXPECT_TRUE(World.Gizmo()->GetActorLocation().Equals(FVector(800, 0, 100), 1e-6));
    EXPECT_EQ(Mode.CreationWidget->GetSelectionLabel(), FString("SM_Bench"));

    // The sky above it: nothing there.
    World.ClickAt(FVector(800, 0, 900));
    EXPECT_EQ(Mode.GetSelectedActor(), nullptr);
    EXPECT_TRUE(World.Gizmo()->IsHidden());
    EXPECT_FALSE(Mesh->bRenderCustomDepth);
    EXPECT_EQ(Mesh->CustomDepthStencilValue, 7) << "the outline gives back what was there";
    EXPECT_TRUE(Mode.CreationWidget->GetSelectionLabel().IsEmpty());
}

// A mesh without collision cannot be found by a trace, so its bounding box is tested instead. That
// box must still lose to a blocking surface in front of it, or objects could be picked through
// walls, and the cases walk the mesh across that border.
TEST(CreationMode, MeshesWithoutCollisionArePickedByTheirBoundsUnlessSomethingBlocksThem)
{
    struct FCase
    {
        const char* Name;
        double MeshX;
        bool bPicked;
    };
    // A wall's front face at X = 590; the mesh's front face at MeshX - 10.
    const FCase Cases[] = {
        {"in front of the wall", 560.0, true},
        {"just behind the wall's face, within 1 cm", 600.3, true},
        {"more than 1 cm behind the wall", 602.0, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FCreationWorld World;
        AStaticMeshActor* Wall = World.AddLevelBox("Wall", FVector(600, 0, 200), FVector(10, 400, 300));
        // A non-selectable blocker: its mesh is hidden in game, its collision stays.
        Wall->GetStaticMeshComponent()->SetHiddenInGame(true);
        // The last argument builds the box without collision, which leaves its bounds as the only
        // way to pick it.
        AStaticMeshActor* Ghost = World.AddLevelBox("SM_Ghost", FVector(Case.MeshX, 0, 200), FVector(10, 40, 40), false);
        World.ClickAt(FVector(Case.MeshX, 0, 200));
        // The wall's mesh is hidden, so it is not a valid pick itself. Comparing with Ghost covers
        // both outcomes without saying what is selected when the wall blocks.
        EXPECT_EQ(World.Mode().GetSelectedActor() == Ghost, Case.bPicked);
    }
}

// A small margin keeps the pick from depending on tiny differences in depth between boxes that
// nearly coincide. Within the margin the order of the actors decides, and beyond it the nearer box
// wins.
TEST(CreationMode, BoxEntriesReplaceACandidateOnlyWhenClearlyNearer)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    // Two meshes without collision, their fronts 0.3 cm apart: the first in actor order stays.
    AStaticMeshActor* Back = World.AddLevelBox("SM_Back", FVector(800.3, 0, 200), FVector(10, 40, 40), false);
    // Its front is at X = 790.0 and that of SM_Back at 790.3. It is nearer, but by too little to
    // replace the candidate found first.
    World.AddLevelBox("SM_Front", FVector(800.0, 0, 200), FVector(10, 40, 40), false);
    EXPECT_EQ(Mode.TraceSelectableActor(World.Eye, FVector(1, 0, 0)), Back);
    // One clearly nearer wins.
    AStaticMeshActor* Near = World.AddLevelBox("SM_Near", FVector(700.0, 0, 200), FVector(10, 40, 40), false);
    // The new front at X = 690 is about 100 cm nearer than the others, so it wins although it was
    // added last.
    EXPECT_EQ(Mode.TraceSelectableActor(World.Eye, FVector(1, 0, 0)), Near);
}

// Bounds that hold the eye would be hit in whatever direction the user looks, so a room would take
// the clicks meant for things inside it. They are skipped, and a real collision hit is still
// accepted.
TEST(CreationMode, FromInsideABoxOnlyItsCollisionCanPickIt)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    // The eye stands inside the box: its bounds do not count, its collision (the far wall, traced) does.
    AStaticMeshActor* Room = World.AddLevelBox("SM_Room", World.Eye, FVector(300), false);
    EXPECT_EQ(Mode.TraceSelectableActor(World.Eye, FVector(1, 0, 0)), nullptr);
    // Nothing but the collision profile changes between the two traces, so the different result
    // comes from collision alone.
    Room->GetStaticMeshComponent()->SetCollisionProfileName(FName("BlockAll"));
    EXPECT_EQ(Mode.TraceSelectableActor(World.Eye, FVector(1, 0, 0)), Room);
}

// One world holds an example of each reason to refuse a selection, next to a plain mesh that must
// be accepted. A hidden actor and a hidden mesh are separate cases because the flags sit on
// different objects.
TEST(CreationMode, WhatCanBeSelected)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    AStaticMeshActor* Plain = World.AddLevelBox("SM_Plain", FVector(800, 0, 100));
    AStaticMeshActor* Hidden = World.AddLevelBox("SM_Hidden", FVector(800, 300, 100));
    Hidden->SetActorHiddenInGame(true);
    AStaticMeshActor* NoMesh = World.Spawn<AStaticMeshActor>("Empty");
    AStaticMeshActor* MeshHidden = World.AddLevelBox("SM_MeshHidden", FVector(800, 600, 100));
    MeshHidden->GetStaticMeshComponent()->SetVisibility(false);
    // The class path is in capitals on purpose, so that the match on the class name has to ignore
    // case. Both sphere classes derive from the plain mesh actor, which would otherwise be
    // selectable.
    UClass* SkyClass = UClass::CreateContentClass(FString("/Game/Test/BP_SKY_SPHERE.BP_SKY_SPHERE_C"), AStaticMeshActor::StaticClass(), nullptr);
    UClass* TerrainClass = UClass::CreateContentClass(FString("/Game/Test/BP_Terrain_Sphere.BP_Terrain_Sphere_C"), AStaticMeshActor::StaticClass(), nullptr);
    AStaticMeshActor* Sky = Cast<AStaticMeshActor>(World.GetWorld()->SpawnActor<AActor>(SkyClass, FTransform()));
    AStaticMeshActor* Terrain = Cast<AStaticMeshActor>(World.GetWorld()->SpawnActor<AActor>(TerrainClass, FTransform()));
    ASSERT_NE(Sky, nullptr);
    ASSERT_NE(Terrain, nullptr);
    // Both spheres get a real mesh. Without one they would be refused for having no mesh, and the
    // class check would go untested.
    Sky->GetStaticMeshComponent()->SetStaticMesh(MakeBoxMesh(FString("SM_Dome"), FVector(10)));
    Terrain->GetStaticMeshComponent()->SetStaticMesh(MakeBoxMesh(FString("SM_Ground"), FVector(10)));
    ACorvaneCreatedProp* Model = World.Spawn<ACorvaneCreatedProp>("Model");
    // The model is built with its runtime mesh still hidden, so the table expects a refusal. The
    // end of the test shows that mesh and asks again.
    ASSERT_TRUE(Model->BuildRuntimeGlbMesh(MakeGlbData({MakeGlbSection(4)}), true));

    struct FCase
    {
        const char* Name;
        const AActor* Actor;
        bool bSelectable;
    };
    const FCase Cases[] = {
        {"a placed mesh", Plain, true},
        {"a hidden actor", Hidden, false},
        {"no mesh", NoMesh, false},
        {"an invisible mesh", MeshHidden, false},
        {"a sky sphere in any case", Sky, false},
        {"a terrain sphere", Terrain, false},
        {"the character", World.Character, false},
        {"the gizmo", World.Gizmo(), false},
        {"null", nullptr, false},
        {"a model hidden until shown", Model, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Mode.IsSelectableActor(Case.Actor), Case.bSelectable);
    }
    // A model built from a parsed GLB is selectable once its runtime mesh shows.
    Model->RuntimeGlbMeshComponent->SetVisibility(true);
    // The same actor is accepted once its mesh is visible, so the answer follows the current state
    // and is not fixed when the model is built.
    EXPECT_TRUE(Mode.IsSelectableActor(Model));
}

// The three actors are all turned by 35 degrees, so the gizmo's yaw tells which axes it uses: 0
// for the world's and 35 for the object's own. Being a picture frame makes no difference to that
// choice.
TEST(CreationMode, TheGizmoUsesWorldAxesExceptWhenScaling)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    AStaticMeshActor* Turned = World.AddLevelBox("SM_Bench", FVector(800, 0, 100));
    Turned->SetActorRotation(FRotator(0, 35, 0));
    AStaticMeshActor* Frame = World.AddLevelBox("SM_Frame04", FVector(800, 300, 100), FVector(50, 3, 40));
    Frame->SetActorRotation(FRotator(0, 35, 0));
    AStaticMeshActor* Spotlight = World.AddLevelBox("SM_FrameSpotlight", FVector(800, -300, 100));
    Spotlight->SetActorRotation(FRotator(0, 35, 0));
    EXPECT_TRUE(Mode.IsPictureFrameActor(Frame));
    // The two mesh names share the start SM_Frame, so this pair shows that the prefix alone does
    // not make a picture frame.
    EXPECT_FALSE(Mode.IsPictureFrameActor(Spotlight));
    EXPECT_FALSE(Mode.IsPictureFrameActor(Turned));

    struct FCase
    {
        ECorvaneCreationTool Tool;
        AActor* Actor;
        double Yaw;
    };
    const FCase Cases[] = {
        {ECorvaneCreationTool::Translate, Turned, 0.0}, {ECorvaneCreationTool::Rotate, Turned, 0.0}, {ECorvaneCreationTool::Scale, Turned, 35.0},
        {ECorvaneCreationTool::Translate, Frame, 0.0},  {ECorvaneCreationTool::Scale, Frame, 35.0},  {ECorvaneCreationTool::Scale, Spotlight, 35.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE((Case.Actor->GetName() + FString(" ") + FString::FromInt(static_cast<int32>(Case.Tool))).ToUtf8());
        // The tool is set before the selection, so the gizmo has to take the right axes at the
        // moment the actor is selected.
        Mode.SetCreationTool(Case.Tool);
        World.Select(Case.Actor);
        EXPECT_NEAR(World.Gizmo()->GetActorRotation().Yaw, Case.Yaw, 1e-6);
    }
    // A created prop marked as a frame counts whatever its mesh.
    ACorvaneCreatedProp* UserFrame = World.AddProp("SM_Canvas", FVector(800, 600, 100));
    // SM_Canvas does not look like a frame by name, so the flag alone must be enough.
    UserFrame->bCustomFrame = true;
    EXPECT_TRUE(Mode.IsPictureFrameActor(UserFrame));
}

TEST(CreationMode, HandlesGrowWithTheCameraDistanceBetweenTwoLimits)
{
    struct FCase
    {
        double Distance;
        float Expected;
    };
    // The scale is the distance divided by 1100, held between 0.35 and 5. So 2200 gives 2, while
    // 9000 would give about 8.2 and is cut to 5, and 200 would give about 0.18 and is raised to
    // 0.35. 385 and 5500 land exactly on the limits.
    const FCase Cases[] = {{1100.0, 1.0f}, {5500.0, 5.0f}, {9000.0, 5.0f}, {385.0, 0.35f}, {200.0, 0.35f}, {2200.0, 2.0f}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Distance);
        FCreationWorld World;
        // The target is placed along X from the eye, so the offset is also the distance to its
        // centre.
        AStaticMeshActor* Target = World.AddLevelBox("SM_Target", World.Eye + FVector(Case.Distance, 0, 0), FVector(20));
        World.Select(Target);
        EXPECT_NEAR(World.Mode().HandleScale, Case.Expected, 1e-4);
        // The component's value and the one the gizmo applies are checked separately, as a drag
        // and the drawn handles would disagree if they differed.
        EXPECT_NEAR(World.Gizmo()->GetGizmoScale(), Case.Expected, 1e-4);
    }
}

// With the save tool a press must work as a plain pick. The handles are hidden, so grabbing one by
// accident would move an object without any visible cause.
TEST(CreationMode, TheSaveToolHidesTheGizmoAndClicksOnlySelect)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    AStaticMeshActor* Bench = World.AddLevelBox("SM_Bench", FVector(800, 0, 100));
    World.Select(Bench);
    EXPECT_FALSE(World.Gizmo()->IsHidden());
    World.Controller->ToggleSaveToInventoryTool();
    EXPECT_EQ(Mode.CurrentTool, ECorvaneCreationTool::SaveToInventory);
    EXPECT_TRUE(World.Gizmo()->IsHidden());
    EXPECT_EQ(Mode.CreationWidget->GetTool(), 3);

    // Where the Z arrow would be: the press selects what is under it and never drags.
    const FVector OnArrow = FVector(800, 0, 100) + FVector(0, 0, 60) * Mode.HandleScale;
    World.AimAt(OnArrow);
    World.Press();
    // Checked while the button is still down, since after the release this flag would be false in
    // either case.
    EXPECT_FALSE(Mode.bDragging);
    World.Release();
    EXPECT_EQ(Mode.GetSelectedActor(), Bench);
    EXPECT_TRUE(Bench->GetActorLocation().Equals(FVector(800, 0, 100)));
    EXPECT_TRUE(World.Gizmo()->IsHidden());

    // The selection was kept the whole time, so going back to the move tool shows the gizmo again
    // without another click.
    World.Input->Tap(EKeys::W);
    EXPECT_EQ(Mode.CurrentTool, ECorvaneCreationTool::Translate);
    EXPECT_FALSE(World.Gizmo()->IsHidden());
}

// Suspension keeps the selection but hides the panel and the gizmo and ignores clicks. On
// resuming, the gizmo's visibility has to be worked out afresh from the tool and the selection,
// since either may have changed in the meantime.
TEST(CreationMode, SuspendingHidesEverythingAndResumingShowsTheGizmoOnlyWhenItShould)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    AStaticMeshActor* Bench = World.AddLevelBox("SM_Bench", FVector(800, 0, 100));
    World.Select(Bench);

    Mode.SetModeSuspended(true);
    EXPECT_TRUE(Mode.bSuspended);
    EXPECT_TRUE(World.Gizmo()->IsHidden());
    EXPECT_EQ(Mode.CreationWidget->GetVisibility(), ESlateVisibility::Collapsed);
    // This point is empty sky, which would clear the selection if the click were handled.
    World.ClickAt(FVector(800, 0, 900));
    EXPECT_EQ(Mode.GetSelectedActor(), Bench) << "clicks are ignored while suspended";
    EXPECT_FALSE(Mode.DeleteSelected());

    Mode.SetModeSuspended(false);
    EXPECT_FALSE(World.Gizmo()->IsHidden());
    EXPECT_EQ(Mode.CreationWidget->GetVisibility(), ESlateVisibility::Visible);

    // Resumed with the save tool, or after the selection vanished: the gizmo stays hidden.
    Mode.SetModeSuspended(true);
    Mode.SetCreationTool(ECorvaneCreationTool::SaveToInventory);
    Mode.SetModeSuspended(false);
    EXPECT_TRUE(World.Gizmo()->IsHidden());
    Mode.SetCreationTool(ECorvaneCreationTool::Translate);
    Mode.SetModeSuspended(true);
    // The selected actor is destroyed during the suspension, so the mode resumes with a selection
    // that no longer exists.
    Bench->Destroy();
    // Entering while already active but suspended also ends the suspension, so this is a second
    // way to resume besides SetModeSuspended(false).
    Mode.EnterCreationMode();
    EXPECT_FALSE(Mode.bSuspended);
    World.Tick(1);
    // After a tick the destroyed actor must read as no selection at all, and the gizmo must not
    // stay behind at its old place.
    EXPECT_EQ(Mode.GetSelectedActor(), nullptr);
    EXPECT_TRUE(World.Gizmo()->IsHidden());
}

// The return value tells the caller whether the key was used up. The first call has a selection to
// clear and returns true, and the second finds nothing to do and returns false, which leaves Esc
// free for other uses.
TEST(CreationMode, EscapeClearsTheSelectionThenFallsThrough)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    World.Select(World.AddLevelBox("SM_Bench", FVector(800, 0, 100)));
    EXPECT_TRUE(Mode.CancelOrDeselect());
    EXPECT_EQ(Mode.GetSelectedActor(), nullptr);
    EXPECT_FALSE(Mode.CancelOrDeselect());
}

TEST(CreationMode, DisplayNamesComeFromTheMeshOrTheActor)
{
    FCreationWorld World;
    UCorvaneCreationModeComponent& Mode = World.Mode();
    AStaticMeshActor* Bench = World.AddLevelBox("Bench_Actor", FVector(800, 0, 100));
    // The mesh gets a name different from the actor's, so the next check shows which of the two is
    // preferred.
    Bench->GetStaticMeshComponent()->SetStaticMesh(MakeBoxMesh(FString("SM_Bench"), FVector(20)));
    EXPECT_EQ(Mode.GetActorDisplayName(Bench), FString("SM_Bench"));
    // An actor without a mesh falls back to its own name, and so does the character below. Null
    // gives an empty text, so a caller can ask without a selection.
    EXPECT_EQ(Mode.GetActorDisplayName(World.Spawn<AStaticMeshActor>("Bare")), FString("Bare"));
    EXPECT_EQ(Mode.GetActorDisplayName(World.Character), World.Character->GetName());
    EXPECT_TRUE(Mode.GetActorDisplayName(nullptr).IsEmpty());
}
