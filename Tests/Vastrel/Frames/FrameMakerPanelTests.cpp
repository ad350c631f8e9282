// The frame maker panel on a headless 1920x1080 viewport, opened with its key and driven by clicks, drags and
// typing at its painted widgets: the centimetre size rules, the preview's proportions, the plaque option and
// its bounded texts, the place button, the bound key in the hint, and what closing and reopening keeps.
#include "FramesTestWorld.h"

#include "Import/CorvaneFrameMakerWidget.h"
#include "Menus/CorvaneShortcutAction.h"
#include "UI/SCheckBox.h"
#include "UI/SEditableTextBox.h"
#include "UI/SSlider.h"
#include "UI/STextBlock.h"
#include "WidgetDriver.h"

#include <cmath>

using namespace FramesTest;

namespace
{
using UPanel = UCorvaneFrameMakerWidget;

// A started frame world with the panel opened by its key.
struct FPanelWorld
{
    // Members are built in this order and destroyed in reverse, so the widget driver exists before
    // the world opens its panel and outlives it. Controller refers into World and must stay below
    // it.
    FWidgetDriver Driver;
    FFramesWorld World;
    ACorvanePlayerController& Controller;

    explicit FPanelWorld(const FFrameWorldOptions& Options = {}) : World(Options), Controller(World.Pc())
    {
        World.Start();
        PressFrameMakerKey();
    }

    void PressFrameMakerKey()
    {
        // The key alone does not lay out the widgets. The tick paints them, and tagged widgets and
        // their rectangles can be looked up only after that. G is the key the panel has by
        // default.
        World.Input->Tap(EKeys::G);
        Driver.Tick();
    }

    // Null until the panel has been opened once. Closing keeps the object, so the pointer stays
    // usable afterwards.
    UPanel* Panel() const { return Controller.FrameMakerPanel.Get(); }
    TSharedPtr<SWidget> Tagged(FName Tag) const { return Driver.FindByTag(Tag); }
    TSharedPtr<SSlider> Slider(int32 Index) const
    {
        // The sliders come in the order they are found: index 0 is the width and 1 the height. Any
        // other index, or a closed panel, gives null.
        const TArray<TSharedPtr<SSlider>> Sliders = Driver.FindAll<SSlider>();
        return Sliders.IsValidIndex(Index) ? Sliders[Index] : nullptr;
    }
    // The title and description boxes, or none while the plaque's fields are collapsed.
    TArray<TSharedPtr<SEditableTextBox>> TextBoxes() const
    {
        const TSharedPtr<SWidget> Fields = Tagged(UPanel::FieldsBoxTag);
        if (!Fields || Fields->GetVisibility() != EVisibility::Visible) return {};
        // The cast does not check the type, so both tags must stay on editable text boxes.
        return {std::static_pointer_cast<SEditableTextBox>(Tagged(UPanel::TitleBoxTag)),
                std::static_pointer_cast<SEditableTextBox>(Tagged(UPanel::DescriptionBoxTag))};
    }

    // The first painted text block that reads Text, or null.
    TSharedPtr<STextBlock> TextBlock(const FString& Text) const
    {
        // The match is on the exact painted text, including the two spaces before the bracket in
        // the size labels.
        for (const TSharedPtr<STextBlock>& Block : Driver.FindAll<STextBlock>())
            if (Block->GetText().ToString() == Text) return Block;
        return nullptr;
    }

    // Presses the slider at Fraction of its track (the handle is not indented) and lets go there.
    void ClickSlider(int32 Index, double Fraction)
    {
        // The rectangle is read at the moment of the click, because the panel may have been moved
        // or scrolled since.
        const FSlateRect Rect = FWidgetDriver::RectOf(Slider(Index));
        const FVector2D Point(Rect.Left + Rect.GetSize().X * Fraction, (Rect.Top + Rect.Bottom) * 0.5);
        Driver.Click(Point);
    }

    void TickPlaque()
    {
        // Every call flips the option, so a second one hides the fields again.
        Driver.Click(Tagged(UPanel::PlaqueCheckTag));
    }
    // The card's content scrolls once the plaque's fields show: the wheel brings its lower part into view.
    void ScrollToEnd()
    {
        Driver.Wheel(FWidgetDriver::CenterOf(Tagged(UPanel::CardTag)), -20.0f);
    }
    void ClickPlace()
    {
        // The button may lie below the visible part of the card, where a click at its position
        // would miss it.
        ScrollToEnd();
        Driver.Click(Tagged(UPanel::PlaceButtonTag));
    }
    void TypeInto(int32 BoxIndex, const FString& Text)
    {
        // The description box is the lower one and needs scrolling into view, while the title box
        // is clicked where it is.
        if (BoxIndex > 0) ScrollToEnd();
        // The plaque option must be on, since otherwise the list of boxes is empty and cannot be
        // indexed.
        Driver.Click(TextBoxes()[BoxIndex]);
        Driver.TypeText(Text);
    }
};
} // namespace

TEST(FramesFrameMakerPanel, SliderPositionsAreWholeCentimetresAndReadBackUnchanged)
{
    const struct
    {
        // The slider maps 0 to 1 linearly onto 0.30 to 5.00 m, so the middle is 0.30 + 0.5 * 4.70
        // = 2.65. Values outside are clamped to the nearer end, and a value that is not a number
        // gives the smallest size.
        float Slider;
        float Meters;
        const char* Text;
    } Cases[] = {{0.0f, 0.30f, "0.30 m  (30 cm)"}, {1.0f, 5.00f, "5.00 m  (500 cm)"}, {0.5f, 2.65f, "2.65 m  (265 cm)"},
                 {-2.0f, 0.30f, "0.30 m  (30 cm)"}, {7.0f, 5.00f, "5.00 m  (500 cm)"}, {std::nanf(""), 0.30f, "0.30 m  (30 cm)"}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Slider);
        const float Meters = UPanel::SliderValueToMeters(Case.Slider);
        EXPECT_FLOAT_EQ(Meters, Case.Meters);
        EXPECT_EQ(UPanel::FormatSize(Meters), FString(Case.Text));
    }
    // Every centimetre from 30 to 500 survives the way to the slider and back, and its text shows it.
    for (int32 Centimetres = 30; Centimetres <= 500; ++Centimetres)
    {
        // Whole centimetres are multiplied by an inexact 0.01, so the value is snapped first. The
        // loop then proves for all 471 sizes that a slider moved from code reports the same size
        // back, without drifting by a centimetre.
        const float Meters = UPanel::SnapMeters(Centimetres * 0.01f);
        ASSERT_FLOAT_EQ(UPanel::SliderValueToMeters(UPanel::MetersToSliderValue(Meters)), Meters) << Centimetres;
        // The expected text is built from whole numbers and so has no rounding of its own: 305
        // gives 3.05 m and 305 cm.
        ASSERT_EQ(UPanel::FormatSize(Meters), FString::Printf("%d.%02d m  (%d cm)", Centimetres / 100, Centimetres % 100, Centimetres));
    }
}

TEST(FramesFrameMakerPanel, SizesSetFromOutsideSnapToCentimetresAndMoveTheSlidersQuietly)
{
    const struct
    {
        float Width, Height;
        // Inputs are rounded to the nearest centimetre and then limited: 2.404 becomes 2.40,
        // 1.3351 becomes 1.34, and 9 becomes 5. A width that is not a number becomes 0.30 without
        // disturbing the height.
        float WantWidth, WantHeight;
    } Cases[] = {{2.4f, 1.35f, 2.40f, 1.35f}, {2.404f, 1.3351f, 2.40f, 1.34f}, {0.1f, 9.0f, 0.30f, 5.00f}, {std::nanf(""), 1.0f, 0.30f, 1.00f}};
    FPanelWorld World;
    ASSERT_NE(World.Panel(), nullptr);
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(FString::Printf("%f x %f", Case.Width, Case.Height).ToUtf8());
        World.Panel()->SetFrameSize(Case.Width, Case.Height);
        World.Driver.Tick();
        EXPECT_FLOAT_EQ(World.Panel()->GetFrameWidthMeters(), Case.WantWidth);
        EXPECT_FLOAT_EQ(World.Panel()->GetFrameHeightMeters(), Case.WantHeight);
        // The slider must stand exactly where the snapped size belongs and not where the raw input
        // would put it, so that slider, label and stored size agree.
        EXPECT_FLOAT_EQ(World.Slider(0)->GetValue(), UPanel::MetersToSliderValue(Case.WantWidth));
        EXPECT_FLOAT_EQ(World.Slider(1)->GetValue(), UPanel::MetersToSliderValue(Case.WantHeight));
        EXPECT_TRUE(World.TextBlock(UPanel::FormatSize(Case.WantWidth)));
        EXPECT_TRUE(World.TextBlock(UPanel::FormatSize(Case.WantHeight)));
    }
    World.Panel()->SetFrameSize(2.4f, 1.35f);
    // The ratio is width over height: 2.4 / 1.35 = 1.7778.
    EXPECT_NEAR(World.Panel()->GetAspectRatio(), 1.7777778f, 1e-6f);
}

TEST(FramesFrameMakerPanel, ThePreviewFollowsTheProportionsAndNeverThinsBelowTwentyFourUnits)
{
    const struct
    {
        float Width, Height;
        // A frame at least as wide as high gets width 280 and height 280 / ratio: 2.4 x 1.35 gives
        // 157.5. A taller one gets height 264 and width 264 * ratio: 1.32 x 2.64 gives 132. The
        // shorter side is then raised to 24 where needed, as for 0.3 x 5, which would give 15.84.
        // Such extreme shapes no longer keep their true proportions in the preview.
        double PreviewWidth, PreviewHeight;
    } Cases[] = {{1.0f, 1.0f, 280.0, 280.0}, {2.4f, 1.35f, 280.0, 157.5}, {0.3f, 5.0f, 24.0, 264.0}, {5.0f, 0.3f, 280.0, 24.0}, {1.32f, 2.64f, 132.0, 264.0}};
    FPanelWorld World;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(FString::Printf("%.2f x %.2f", Case.Width, Case.Height).ToUtf8());
        World.Panel()->SetFrameSize(Case.Width, Case.Height);
        World.Driver.Tick();
        // The painted rectangle is measured, not a stored value, so the layout around the preview
        // must leave it its full size.
        const FVector2D Painted = FWidgetDriver::RectOf(World.Tagged(UPanel::PreviewFrameTag)).GetSize();
        EXPECT_NEAR(Painted.X, Case.PreviewWidth, 0.01);
        EXPECT_NEAR(Painted.Y, Case.PreviewHeight, 0.01);
    }
}

TEST(FramesFrameMakerPanel, DraggingASliderSetsItsSizeAndText)
{
    FPanelWorld World;
    World.ClickSlider(0, 0.5);
    EXPECT_FLOAT_EQ(World.Panel()->GetFrameWidthMeters(), 2.65f);
    EXPECT_TRUE(World.TextBlock(FString("2.65 m  (265 cm)")));
    // Moving the width slider must leave the height at its starting value of 1 m.
    EXPECT_FLOAT_EQ(World.Panel()->GetFrameHeightMeters(), 1.0f);

    const FSlateRect Rect = FWidgetDriver::RectOf(World.Slider(1));
    const double Y = (Rect.Top + Rect.Bottom) * 0.5;
    // The drag ends 200 units past the track. The slider has to keep following the pointer outside
    // its own area and stop at its end, 5 m.
    World.Driver.Drag(FVector2D(Rect.Left + 40.0, Y), FVector2D(Rect.Right + 200.0, Y));
    EXPECT_FLOAT_EQ(World.Panel()->GetFrameHeightMeters(), 5.0f);
    EXPECT_TRUE(World.TextBlock(FString("5.00 m  (500 cm)")));
}

TEST(FramesFrameMakerPanel, TheKeyOpensAndClosesThePanelAndItsCloseButtonClosesIt)
{
    FPanelWorld World;
    ASSERT_NE(World.Panel(), nullptr);
    EXPECT_TRUE(World.Controller.bFrameMakerPanelOpen);
    EXPECT_TRUE(World.Panel()->IsInViewport());
    EXPECT_TRUE(World.Panel()->IsPanelBuilt());
    EXPECT_EQ(World.Panel()->GetDraggableRoot(), World.Tagged(UPanel::CardTag));
    EXPECT_TRUE(World.TextBlock(FString("액자만들기")));

    World.PressFrameMakerKey();
    EXPECT_FALSE(World.Controller.bFrameMakerPanelOpen);
    // After closing, the panel object still exists but is out of the viewport, and its card can no
    // longer be found among the widgets.
    EXPECT_FALSE(World.Panel()->IsInViewport());
    EXPECT_FALSE(World.Tagged(UPanel::CardTag));

    World.PressFrameMakerKey();
    ASSERT_TRUE(World.Controller.bFrameMakerPanelOpen);
    // The panel is reopened first so that the button is tried on its own. It must reset the
    // controller's open flag too, or the next key press would try to close a panel that is not
    // shown.
    World.Driver.Click(World.Tagged(UPanel::CloseButtonTag));
    EXPECT_FALSE(World.Controller.bFrameMakerPanelOpen);
    EXPECT_FALSE(World.Panel()->IsInViewport());
}

TEST(FramesFrameMakerPanel, WithoutACharacterTheKeyShowsTheFailureAndOpensNothing)
{
    FFrameWorldOptions Options;
    Options.bSpawnCharacter = false;
    // The constructor already presses the key, so the failed opening has happened by the time the
    // checks run.
    FPanelWorld World(Options);
    EXPECT_FALSE(World.Controller.bFrameMakerPanelOpen);
    // The failure leaves no panel object behind, not merely a hidden one.
    EXPECT_EQ(World.Panel(), nullptr);
    EXPECT_EQ(World.World.ToastText(), FString("액자만들기 패널을 열 수 없습니다."));
}

TEST(FramesFrameMakerPanel, ThePanelIsDraggedByItsTopEightyFourUnits)
{
    FPanelWorld World;
    const FSlateRect Card = FWidgetDriver::RectOf(World.Tagged(UPanel::CardTag));
    EXPECT_NEAR(Card.GetSize().X, 540.0, 0.01);
    EXPECT_NEAR(Card.GetSize().Y, 760.0, 0.01);
    // The strip's bottom edge drags; one unit below it (still the panel's background) does not.
    const struct
    {
        double BelowTop;
        bool bMoves;
    } Cases[] = {{84.0, true}, {85.0, false}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.BelowTop);
        const FVector2D Before = World.Panel()->GetPanelOffset();
        // The first case moves the panel, so the card's rectangle and the offset are read anew for
        // each case. With the old rectangle the second drag would start at the wrong height.
        const FSlateRect Now = FWidgetDriver::RectOf(World.Tagged(UPanel::CardTag));
        const FVector2D From(Now.Left + 200.0, Now.Top + Case.BelowTop);
        World.Driver.Drag(From, From + FVector2D(60.0, -20.0));
        // Just whether the offset changed is compared, since the cases are about where a drag may
        // start and not how far it goes.
        EXPECT_EQ(World.Panel()->GetPanelOffset() != Before, Case.bMoves);
    }
}

TEST(FramesFrameMakerPanel, ThePlaqueOptionShowsItsBoxesAndHidingThemKeepsTheTexts)
{
    FPanelWorld World;
    EXPECT_FALSE(World.Panel()->IsPlaqueOn());
    // The boxes count as absent while their container is collapsed, which is the state of a newly
    // opened panel.
    EXPECT_TRUE(World.TextBoxes().IsEmpty());

    World.TickPlaque();
    EXPECT_TRUE(World.Panel()->IsPlaqueOn());
    ASSERT_EQ(World.TextBoxes().Num(), 2);
    World.TypeInto(0, FString("빛의 정원"));
    World.TypeInto(1, FString("새롭게 만든 빈 액자"));
    EXPECT_EQ(World.Panel()->GetPlaqueTitle(), FString("빛의 정원"));
    EXPECT_EQ(World.Panel()->GetPlaqueDescription(), FString("새롭게 만든 빈 액자"));

    World.TickPlaque();
    EXPECT_FALSE(World.Panel()->IsPlaqueOn());
    // Turning the option off hides the fields but must not clear them, so that trying the option
    // out costs the user no typing.
    EXPECT_TRUE(World.TextBoxes().IsEmpty());
    World.TickPlaque();
    ASSERT_EQ(World.TextBoxes().Num(), 2);
    // The boxes themselves are read here, so the test covers what is shown again and not just what
    // the panel has stored.
    EXPECT_EQ(World.TextBoxes()[0]->GetText().ToString(), FString("빛의 정원"));
    EXPECT_EQ(World.TextBoxes()[1]->GetText().ToString(), FString("새롭게 만든 빈 액자"));
}

TEST(FramesFrameMakerPanel, TheTextBoxesHoldNoMoreThanThePlaqueKeepsAndSplitNoCharacter)
{
    const FString Smile("😀"); // two UTF-16 units
    const struct
    {
        int32 Box;
        FString Typed;
        // Lengths count UTF-16 units, 80 for the title and 320 for the description. In the last
        // row 318 + 2 = 320 lets the first smile in whole and leaves no room for the second.
        // Cutting at a fixed length could split a smile and leave half a character behind.
        FString Kept;
    } Cases[] = {
        {0, FString::ChrN(90, u'가'), FString::ChrN(80, u'가')},
        // The smile does not fit whole after 79 units and is left out; the next character still fits.
        {0, FString::ChrN(79, u'가') + Smile + FString("끝"), FString::ChrN(79, u'가') + FString("끝")},
        {1, FString::ChrN(400, u'a'), FString::ChrN(320, u'a')},
        {1, FString::ChrN(318, u'a') + Smile + Smile, FString::ChrN(318, u'a') + Smile},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Box);
        // A fresh panel per case starts with empty boxes, so the typed text alone decides what is
        // kept.
        FPanelWorld World;
        World.TickPlaque();
        World.TypeInto(Case.Box, Case.Typed);
        const FString Kept = Case.Box == 0 ? World.Panel()->GetPlaqueTitle() : World.Panel()->GetPlaqueDescription();
        EXPECT_EQ(Kept, Case.Kept) << Kept.ToUtf8();
        EXPECT_EQ(World.TextBoxes()[Case.Box]->GetText().ToString(), Case.Kept);
    }

    FPanelWorld World;
    // Texts set from code pass the same limits as typed ones, so both ways into the panel give the
    // plaque texts it can hold.
    World.Panel()->SetPlaqueFields(true, FString::ChrN(100, u'나'), FString::ChrN(330, u'b'));
    World.Driver.Tick();
    EXPECT_EQ(World.Panel()->GetPlaqueTitle(), FString::ChrN(80, u'나'));
    EXPECT_EQ(World.Panel()->GetPlaqueDescription(), FString::ChrN(320, u'b'));
    ASSERT_EQ(World.TextBoxes().Num(), 2);
    EXPECT_EQ(World.TextBoxes()[0]->GetText().ToString(), FString::ChrN(80, u'나'));
}

TEST(FramesFrameMakerPanel, ThePlaceButtonMakesTheFrameShownAndLeavesThePanelOpenForAnother)
{
    FPanelWorld World;
    // The width becomes 2.65 m while the height stays at 1 m, which gives the 265 and 100 cm
    // checked on the placed frame.
    World.ClickSlider(0, 0.5);
    World.TickPlaque();
    World.TypeInto(0, FString("빛의 정원"));
    World.ClickPlace();

    ACorvaneCreatedProp* Frame = World.Controller.LastCreatedFrameActor.Get();
    ACorvaneCreatedProp* Plaque = World.Controller.LastCreatedPlaqueActor.Get();
    ASSERT_NE(Frame, nullptr);
    ASSERT_NE(Plaque, nullptr);
    // Bounds give half sizes, and doubling them lets the actor's scale be turned back into
    // centimetres.
    const FVector MeshSize = Frame->GetStaticMeshComponent()->GetStaticMesh()->GetBounds().BoxExtent * 2.0;
    EXPECT_NEAR(Frame->GetActorScale3D().X * MeshSize.X, 265.0, 1e-3);
    EXPECT_NEAR(Frame->GetActorScale3D().Z * MeshSize.Z, 100.0, 1e-3);
    EXPECT_EQ(Plaque->PlaqueTitle, FString("빛의 정원"));
    EXPECT_TRUE(Plaque->PlaqueDescription.IsEmpty());
    EXPECT_EQ(World.World.ToastText(), FString("액자가 배치되었습니다. 창조모드에서 액자를 이동시키세요."));
    // Placing leaves the panel open with its settings, so the next click on the button can make
    // another frame.
    EXPECT_TRUE(World.Controller.bFrameMakerPanelOpen);

    // Without the option the texts stay in the panel but no plaque is made.
    World.TickPlaque();
    World.ClickPlace();
    // A different actor shows that the second click made a new frame and did not resize the first.
    ASSERT_NE(World.Controller.LastCreatedFrameActor.Get(), Frame);
    EXPECT_EQ(World.Controller.LastCreatedFrameActor->GetName(), FString("SM_Frame900002_User"));
    // The option decides and not the texts: the title is still filled in, yet no plaque is made.
    EXPECT_EQ(World.Controller.LastCreatedPlaqueActor.Get(), nullptr);
    EXPECT_EQ(World.Panel()->GetPlaqueTitle(), FString("빛의 정원"));
}

TEST(FramesFrameMakerPanel, ReopeningShowsThePreviousSizesAndTexts)
{
    FPanelWorld World;
    World.ClickSlider(1, 0.0);
    World.TickPlaque();
    World.TypeInto(0, FString("제목"));
    World.PressFrameMakerKey();
    // Closing takes the widgets down, so sizes and texts survive only because the panel object
    // holds them and fills the new widgets from its own values.
    ASSERT_FALSE(World.Panel()->IsPanelBuilt());
    World.PressFrameMakerKey();

    EXPECT_TRUE(World.Panel()->IsPanelBuilt());
    EXPECT_FLOAT_EQ(World.Slider(1)->GetValue(), 0.0f);
    EXPECT_TRUE(World.TextBlock(FString("0.30 m  (30 cm)")));
    // The width was never touched, so it comes back with its starting value of 1 m.
    EXPECT_TRUE(World.TextBlock(FString("1.00 m  (100 cm)")));
    ASSERT_EQ(World.TextBoxes().Num(), 2);
    EXPECT_EQ(World.TextBoxes()[0]->GetText().ToString(), FString("제목"));
}

TEST(FramesFrameMakerPanel, TheHintNamesTheKeyBoundToThePanel)
{
    FPanelWorld World;
    EXPECT_TRUE(World.TextBlock(FString("윗부분을 드래그해 패널 이동  ·  G로 열기/닫기")));
    // The binding changes while the panel is open. The hint has to follow on the next tick without
    // the panel being reopened.
    World.Controller.ShortcutBindings.Add(static_cast<uint8>(ECorvaneShortcutAction::FrameMaker), EKeys::H);
    World.Driver.Tick();
    EXPECT_TRUE(World.TextBlock(FString("윗부분을 드래그해 패널 이동  ·  H로 열기/닫기")));
    // H must now close the panel, so the hint and the actual key come from the same binding. No
    // tick is needed, because the open flag changes with the key press itself.
    World.World.Input->Tap(EKeys::H);
    EXPECT_FALSE(World.Controller.bFrameMakerPanelOpen);
}
