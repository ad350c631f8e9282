/*
 * Builds one page of sample widgets and then feeds it synthetic input, so that a single picture
 * shows hover, drag and text composition as well as resting states. Build assembles three columns
 * from framed sections and hands the tree to the viewport. Widgets refer to brushes and styles by
 * pointer, so these are held in static storage that outlasts the functions creating them. Pose
 * finds its targets through tags set while building and aims at their painted geometry, so the
 * page must be built and ticked before it runs, and ticked again for the posed state to be
 * painted.
 */
#include "GalleryPage.h"

#include "UI/UI.h"
#include "World/Texture2D.h"

namespace
{
// --- sections

FLinearColor Hex(const char* Text)
{
    // The digits are read as sRGB and converted to linear, whereas the FLinearColor values written
    // out as floats on this page are already linear. The same numbers would give different colours
    // by the two routes.
    return FLinearColor::FromSRGBColor(FColor::FromHex(FString(Text)));
}

// These palette values are computed by Hex at program start, in the order written.
const FLinearColor TextPrimary = Hex("F4F2EDFF");
const FLinearColor TextSecondary = Hex("AAB2BEFF");
const FLinearColor Teal = Hex("75E6DAFF");
const FLinearColor Accent = Hex("F0BC6EFF");

FSlateFontInfo Font(const char* Typeface, float Size)
{
    return FCoreStyle::GetDefaultFontStyle(Typeface, Size);
}

TSharedRef<STextBlock> Label(const char* Text, float Size, const FLinearColor& Color = TextPrimary, const char* Typeface = "Regular")
{
    // The caption is wrapped as culture-invariant text, so it bypasses localisation and looks the
    // same on every run.
    return SNew(STextBlock).Text(INVTEXT(Text)).Font(Font(Typeface, Size)).ColorAndOpacity(Color);
}

// Turns a temporary brush into a pointer that stays valid until the program ends. The copy is made
// as a plain FSlateBrush, so a derived brush keeps only what the base class stores; a subclass
// with fields of its own would lose them here.
const FSlateBrush* Brush(const FSlateBrush& Made)
{
    // Brushes live for the program, as the game keeps its own.
    static TArray<TUniquePtr<FSlateBrush>> Kept;
    // The array owns pointers rather than brushes, so growing it moves the pointers and leaves
    // addresses returned earlier valid. Nothing is removed and equal brushes are not merged, so
    // call this while building widgets, not for every frame.
    Kept.Add(MakeUnique<FSlateBrush>(Made));
    return Kept.Last().get();
}

TSharedRef<SWidget> Section(const char* Title, const TSharedRef<SWidget>& Body)
{
    // Both rows are AutoHeight, so a panel asks for just the height of its title and body, and
    // sections can be stacked in a column.
    return SNew(SBorder)
        .BorderImage(Brush(FSlateRoundedBoxBrush(Hex("111B2BE8"), 16.0f, Hex("52647FA8"), 1.0f)))
        .Padding(FMargin(18.0f, 14.0f))
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 0.0f, 0.0f, 10.0f))[Label(Title, 14.0f, Accent, "Bold")]
            + SVerticalBox::Slot().AutoHeight()[Body]
        ];
}

TSharedRef<SWidget> TextSection()
{
    // Font returns by value, so the outline settings below affect this copy and no other text.
    FSlateFontInfo Outlined = Font("Bold", 22.0f);
    Outlined.OutlineSettings.OutlineSize = 2.0f;
    Outlined.OutlineSettings.OutlineColor = FLinearColor(0.05f, 0.1f, 0.2f, 1.0f);
    // The centred and right-aligned rows keep the default fill alignment, because justification is
    // visible only when the widget is wider than its text. The last row does the opposite:
    // HAlign_Left lets the box keep its 220 units, where a filling slot would stretch it and the
    // long name might no longer need its ellipsis.
    return Section("텍스트", SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()[Label("인벤토리", 42.0f)]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(1.0f, 4.0f, 0.0f, 8.0f))[Label("맵 오브젝트와 GLB 보관함", 16.0f, TextSecondary)]
        + SVerticalBox::Slot().AutoHeight()
          [
              SNew(STextBlock).Text(INVTEXT("그림자 있는 제목")).Font(Font("Bold", 23.0f)).ColorAndOpacity(TextPrimary)
                  .ShadowOffset(FVector2D(2.0, 2.0)).ShadowColorAndOpacity(FLinearColor(0.0f, 0.0f, 0.0f, 0.8f))
          ]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 6.0f))[SNew(STextBlock).Text(INVTEXT("윤곽선 글자 Outline")).Font(Outlined).ColorAndOpacity(Teal)]
        + SVerticalBox::Slot().AutoHeight()[Label("→ ↑ ↶ ⇄ ⚡ × · Ⅱ ♪ ▼ » −", 22.0f, Accent)]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 8.0f))
          [
              SNew(STextBlock).AutoWrapText(true).Font(Font("Regular", 14.0f)).ColorAndOpacity(TextSecondary)
                  .Text(INVTEXT("창조모드에서 저장한 맵 오브젝트와 추가한 GLB를 보관합니다. 슬롯을 화면으로 끌어다 놓으면 커서 위치에 배치됩니다."))
          ]
        + SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(INVTEXT("가운데 정렬")).Justification(ETextJustify::Center).Font(Font("Regular", 15.0f))]
        + SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(INVTEXT("오른쪽 정렬")).Justification(ETextJustify::Right).Font(Font("Regular", 15.0f))]
        + SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left).Padding(FMargin(0.0f, 6.0f, 0.0f, 0.0f))
          [
              SNew(SBox).WidthOverride(220.0f)
              [
                  SNew(STextBlock).Text(INVTEXT("아주 긴 모델 이름은 말줄임표로 끝납니다")).OverflowPolicy(ETextOverflowPolicy::Ellipsis)
                      .Font(Font("Regular", 17.0f)).ColorAndOpacity(TextPrimary)
              ]
          ]);
}

// Fill is used as a bare pointer, so the brush must outlive the widget; callers pass the result of
// Brush. The fixed 120 by 72 box gives every sample the same area, since a border without content
// has little size of its own.
TSharedRef<SWidget> Swatch(const FSlateBrush* Fill, const char* Caption)
{
    return SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()[SNew(SBox).WidthOverride(120.0f).HeightOverride(72.0f)[SNew(SBorder).BorderImage(Fill)]]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 4.0f))[Label(Caption, 11.0f, TextSecondary)];
}

TSharedRef<SWidget> BrushSection(UTexture2D* Pattern)
{
    FSlateRoundedBoxBrush Pill(Teal, 0.0f);
    // The radius of 0 passed above is not the one drawn: this mode derives it from the height, so
    // a swatch 72 high gets 36. It has to be set before Brush copies Pill.
    Pill.OutlineSettings.RoundingType = ESlateBrushRoundingType::HalfHeightRadius;
    // In the last row, overlay order matters: the stripes are drawn first so that the blur has
    // something behind it to work on. The card's fill has alpha 0.45 to let the blurred stripes
    // through, and its corner radii repeat those of the blur so both end on the same outline. The
    // simple gradient is a widget rather than a brush, so it cannot go through Swatch and repeats
    // that layout by hand.
    return Section("브러시", SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()
          [
              SNew(SHorizontalBox)
              + SHorizontalBox::Slot().AutoWidth().Padding(FMargin(0.0f, 0.0f, 12.0f, 0.0f))
                [Swatch(Brush(FSlateRoundedBoxBrush(Hex("09111FF8"), 28.0f, Hex("D0AE79D0"), 1.5f)), "둥근 상자 28 · 윤곽 1.5")]
              + SHorizontalBox::Slot().AutoWidth().Padding(FMargin(0.0f, 0.0f, 12.0f, 0.0f))
                [Swatch(Brush(FSlateRoundedBoxBrush(Hex("152A3DDD"), FVector4(28.0, 0.0, 0.0, 1.0), Teal, 2.0f)), "모서리별 28·0·0·1")]
              + SHorizontalBox::Slot().AutoWidth()[Swatch(Brush(Pill), "반 높이 반지름")]
          ]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 10.0f, 0.0f, 0.0f))
          [
              SNew(SHorizontalBox)
              + SHorizontalBox::Slot().AutoWidth().Padding(FMargin(0.0f, 0.0f, 12.0f, 0.0f))
                [Swatch(Brush(FSlateGradientBrush({Hex("315D9CB8"), Hex("45B99DC2"), Accent}, Orient_Horizontal, FVector4(12.0, 12.0, 12.0, 12.0))), "그라디언트 브러시")]
              + SHorizontalBox::Slot().AutoWidth().Padding(FMargin(0.0f, 0.0f, 12.0f, 0.0f))
                [Swatch(Brush(FSlateImageBrush(Pattern, FVector2D(64.0, 64.0))), "이미지 브러시")]
              + SHorizontalBox::Slot().AutoWidth()
                [
                    SNew(SVerticalBox)
                    + SVerticalBox::Slot().AutoHeight()[SNew(SBox).WidthOverride(120.0f).HeightOverride(72.0f)
                                                        [SNew(SSimpleGradient).StartColor(Hex("315D9CB8")).EndColor(Hex("45B99DC2"))]]
                    + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 4.0f))[Label("단순 그라디언트", 11.0f, TextSecondary)]
                ]
          ]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 10.0f, 0.0f, 0.0f))
          [
              // Bright stripes behind a blurred, rounded card.
              SNew(SBox).HeightOverride(120.0f)
              [
                  SNew(SOverlay)
                  + SOverlay::Slot()
                    [
                        SNew(SHorizontalBox)
                        + SHorizontalBox::Slot().FillWidth(1.0f)[SNew(SBorder).BorderBackgroundColor(FLinearColor(0.9f, 0.3f, 0.2f, 1.0f))]
                        + SHorizontalBox::Slot().FillWidth(1.0f)[SNew(SBorder).BorderBackgroundColor(FLinearColor(0.95f, 0.85f, 0.2f, 1.0f))]
                        + SHorizontalBox::Slot().FillWidth(1.0f)[SNew(SBorder).BorderBackgroundColor(FLinearColor(0.2f, 0.7f, 0.4f, 1.0f))]
                        + SHorizontalBox::Slot().FillWidth(1.0f)[SNew(SBorder).BorderBackgroundColor(FLinearColor(0.2f, 0.4f, 0.9f, 1.0f))]
                    ]
                  + SOverlay::Slot().Padding(FMargin(40.0f, 16.0f))
                    [
                        SNew(SBackgroundBlur).BlurStrength(8.0f).BlurRadius(TOptional<int32>(18)).CornerRadius(FVector4(28.0, 0.0, 0.0, 1.0))
                        [
                            SNew(SBorder).BorderImage(Brush(FSlateRoundedBoxBrush(FLinearColor(0.03f, 0.06f, 0.12f, 0.45f), FVector4(28.0, 0.0, 0.0, 1.0),
                                                                                  Hex("D0AE79D0"), 1.5f)))
                                .HAlign(HAlign_Center).VAlign(VAlign_Center)[Label("배경 흐림", 18.0f)]
                        ]
                    ]
              ]
          ]);
}

TSharedRef<SWidget> ControlSection()
{
    FButtonStyle AddButton;
    AddButton.SetNormal(FSlateRoundedBoxBrush(Hex("113442F2"), 14.0f, Teal, 1.4f))
        .SetHovered(FSlateRoundedBoxBrush(Hex("155263FA"), 14.0f, Hex("A4FFF4FF"), 1.8f))
        .SetPressed(FSlateRoundedBoxBrush(Hex("0B2634FF"), 14.0f, Teal, 1.2f))
        .SetPressedPadding(FMargin(1.0f, 1.0f, 0.0f, 0.0f));
    // Buttons receive the address of this static copy, because AddButton disappears when the
    // function returns. It is initialised on the first call only; later calls build AddButton
    // again but leave Kept as it was.
    static const FButtonStyle Kept = AddButton;
    // Working on a copy leaves the shared core style unchanged and inherits every setting not
    // overridden below.
    FSliderStyle Thumbs = FCoreStyle::Get().GetWidgetStyle<FSliderStyle>("Slider");
    // A radius of 13 on a 26 by 26 image makes the thumb a circle; change the two together.
    Thumbs.SetNormalThumbImage(FSlateRoundedBoxBrush(FLinearColor(0.55f, 1.0f, 0.95f, 1.0f), 13.0f, FLinearColor(0.77f, 1.0f, 1.0f, 1.0f), 2.0f, FVector2D(26.0, 26.0)))
        .SetBarThickness(6.0f);
    static const FSliderStyle KeptSlider = Thumbs;
    static FButtonStyle ShowsPressed = Kept;
    // Puts the pressed brush in the normal slot, so a button nobody touches looks held down. This
    // works on a separate copy, so the other two buttons keep their normal look.
    ShowsPressed.SetNormal(Kept.Pressed);
    // Style is stored by address, hence the static styles above. The gap of 10 to the next button
    // is padding inside the 150-unit box, which leaves 140 for the button itself. Pose looks up
    // the tag "Hovered", so renaming it there or here breaks the pairing.
    const auto Button = [](const char* Text, const char* Tag, const FButtonStyle* Style) {
        return SNew(SBox).WidthOverride(150.0f).HeightOverride(52.0f).Padding(FMargin(0.0f, 0.0f, 10.0f, 0.0f))
            [SNew(SButton).Tag(FName(Tag)).ButtonStyle(Style).HAlign(HAlign_Center).VAlign(VAlign_Center)[Label(Text, 17.0f, Teal)]];
    };
    // Five rows of 15-point text with 4 units of padding each need more than the 70 units allotted
    // below, so the box has something to scroll.
    TSharedRef<SScrollBox> Scroll = SNew(SScrollBox);
    for (const char* Item : {"첫 번째 항목", "두 번째 항목", "세 번째 항목", "네 번째 항목", "다섯 번째 항목"})
        Scroll->AddSlot().Padding(FMargin(0.0f, 2.0f))[Label(Item, 15.0f)];
    // The hint box is given no text, since a hint shows only while the box is empty. The box
    // tagged "Composing" already holds one syllable, and Pose adds an unfinished one after it. The
    // first slider keeps the default style with its colours overridden, while the second takes the
    // custom style by address.
    return Section("컨트롤", SNew(SVerticalBox)
        + SVerticalBox::Slot().AutoHeight()
          [
              SNew(SHorizontalBox)
              + SHorizontalBox::Slot().AutoWidth()[Button("보통", "Normal", &Kept)]
              + SHorizontalBox::Slot().AutoWidth()[Button("올림", "Hovered", &Kept)]
              + SHorizontalBox::Slot().AutoWidth()[Button("누름", "Pressed", &ShowsPressed)]
          ]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 12.0f, 0.0f, 0.0f))
          [SNew(SCheckBox).IsChecked(ECheckBoxState::Checked)[Label("후처리 적용", 15.0f)]]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 12.0f, 0.0f, 0.0f))[Label("빛의 세기  120%", 13.0f, Accent, "Bold")]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 4.0f))
          [SNew(SSlider).Value(0.4f).SliderBarColor(FLinearColor(0.2f, 0.26f, 0.27f, 1.0f)).SliderHandleColor(FLinearColor(0.45f, 0.91f, 0.96f, 1.0f))]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 4.0f))[SNew(SSlider).Style(&KeptSlider).Value(0.75f)]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 10.0f, 0.0f, 4.0f))[SNew(SEditableTextBox).Text(INVTEXT("Tavinne")).Font(Font("Regular", 14.0f))]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 4.0f))[SNew(SEditableTextBox).HintText(INVTEXT("새 이름을 입력하세요")).Font(Font("Regular", 14.0f))]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 4.0f))[SNew(SEditableTextBox).Tag("Composing").Text(INVTEXT("한")).Font(Font("Regular", 14.0f))]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 4.0f))
          [SNew(SBox).HeightOverride(70.0f)[SNew(SMultiLineEditableTextBox).Text(INVTEXT("여러 줄 설명\n두 번째 줄")).Font(Font("Regular", 13.0f))]]
        + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 8.0f, 0.0f, 0.0f))[SNew(SBox).HeightOverride(70.0f)[Scroll]]);
}

// A card that starts a drag: its decorator follows the cursor.
class FGalleryDragOperation : public FGameDragDropOperation
{
    VASTREL_DRAG_DROP_TYPE(FGalleryDragOperation, FGameDragDropOperation)

public:
    // Builds a new widget on every call, and each call also adds one brush to the permanent list.
    // The opacity applies to the whole card, text included, so the page stays visible beneath it.
    TSharedPtr<SWidget> GetDefaultDecorator() const override
    {
        return SNew(SBorder)
            .BorderImage(Brush(FSlateRoundedBoxBrush(Hex("14263AF8"), 15.0f, Teal, 2.0f)))
            .RenderOpacity(0.78f)
            .Padding(FMargin(16.0f, 10.0f))
            [
                SNew(SVerticalBox)
                + SVerticalBox::Slot().AutoHeight()[Label("의자 모델.glb", 18.0f)]
                + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 3.0f, 0.0f, 0.0f))[Label("반투명 모델 미리보기", 14.0f, Teal)]
            ];
    }
};

// A fixed-size tile that starts a drag in two steps: the press only asks for drag detection, and
// the operation is created once the pointer has moved far enough. A plain click therefore creates
// no operation.
class SGalleryCard : public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(SGalleryCard)
    WIDGET_END_ARGS()

    void Construct(const FArguments&)
    {
        // The upper area fills whatever height the caption leaves. Its top corners are rounded by
        // 13 to follow the outer frame's 15, while its bottom corners stay square where the
        // caption begins.
        ChildSlot
        [
            SNew(SBox).WidthOverride(230.0f).HeightOverride(150.0f)
            [
                SNew(SBorder).BorderImage(Brush(FSlateRoundedBoxBrush(Hex("0D1728F2"), 15.0f, Hex("596B87B5"), 1.0f))).Padding(FMargin(3.0f))
                [
                    SNew(SVerticalBox)
                    + SVerticalBox::Slot().FillHeight(1.0f)
                      [
                          SNew(SBorder).BorderImage(Brush(FSlateRoundedBoxBrush(Hex("152A3DDD"), FVector4(13.0, 13.0, 0.0, 0.0))))
                              .HAlign(HAlign_Center).VAlign(VAlign_Center)[Label("GLB", 38.0f, Teal, "Bold")]
                      ]
                    + SVerticalBox::Slot().AutoHeight().Padding(FMargin(14.0f, 8.0f))[Label("드래그해서 배치", 14.0f, TextSecondary)]
                ]
            ]
        ];
    }
    FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent& Event) override
    {
        // Passes on whichever button was pressed, so the drag is not tied to the left one; Pose
        // relies on this by using the right. AsShared requires the card to be owned by a shared
        // reference, which SNew provides.
        return FReply::Handled().DetectDrag(AsShared(), Event.GetEffectingButton());
    }
    FReply OnDragDetected(const FGeometry&, const FPointerEvent&) override
    {
        const TSharedRef<FGalleryDragOperation> Operation = MakeShared<FGalleryDragOperation>();
        // MakeShared runs only the C++ constructor, so Construct is a separate step and has to
        // come before the operation is handed over.
        Operation->Construct();
        return FReply::Handled().BeginDragDrop(Operation);
    }
};
} // namespace

void GalleryPage::Build(UGameViewportClient& Viewport, UTexture2D* Pattern)
{
    // Equal fill weights make the columns the same width whatever they contain. The card's slot
    // aligns left and top so that it keeps its 230 by 150 size inside the 180-unit area instead of
    // being stretched.
    Viewport.AddViewportWidgetContent(
        SNew(SBorder).BorderBackgroundColor(Hex("060B14FF")).Padding(FMargin(24.0f))
        [
            SNew(SHorizontalBox)
            + SHorizontalBox::Slot().FillWidth(1.0f).Padding(FMargin(0.0f, 0.0f, 16.0f, 0.0f))[TextSection()]
            + SHorizontalBox::Slot().FillWidth(1.0f).Padding(FMargin(0.0f, 0.0f, 16.0f, 0.0f))
              [
                  SNew(SVerticalBox)
                  + SVerticalBox::Slot().AutoHeight()[BrushSection(Pattern)]
                  + SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 16.0f, 0.0f, 0.0f))
                    [Section("끌어서 놓기", SNew(SBox).HeightOverride(180.0f).HAlign(HAlign_Left).VAlign(VAlign_Top)[SNew(SGalleryCard).Tag("Card")])]
              ]
            + SHorizontalBox::Slot().FillWidth(1.0f)[ControlSection()]
        ],
        0);
}

void GalleryPage::Pose(UGameViewportClient& Viewport)
{
    // Searches all viewport layers depth first with an explicit stack and returns null when no
    // widget has the tag. Pop takes the newest entry, so later layers and later children are
    // visited first; if a tag were used twice, that order would decide which widget is found.
    const auto Find = [&Viewport](FName Tag) -> TSharedPtr<SWidget> {
        TArray<SWidget*> Pending;
        for (const TSharedPtr<SWidget>& Layer : Viewport.GetViewportWidgets()) Pending.Add(Layer.get());
        while (!Pending.IsEmpty())
        {
            SWidget* Widget = Pending.Pop();
            // Raw pointers are enough during the walk because nothing changes the tree; the match
            // is turned back into a shared pointer for the caller.
            if (Widget->GetTag() == Tag) return Widget->AsShared();
            for (int32 Index = 0; Index < Widget->GetNumChildren(); ++Index) Pending.Add(Widget->GetChildAt(Index));
        }
        return nullptr;
    };
    const auto Center = [](const TSharedPtr<SWidget>& Widget) {
        // Reads the geometry without a null check, so each tag passed through Find must exist on
        // the page. The centre is the top-left corner plus half the size: (100, 40) with size
        // (140, 52) gives (170, 66).
        const FSlateRect Rect = Widget->GetPaintSpaceGeometry().GetRenderBoundingRect();
        return Rect.GetTopLeft() + Rect.GetSize() * 0.5;
    };
    // Hover one button (a press would end with the drag below, so the third button shows the pressed brush).
    Viewport.HandleMouseMove(Center(Find("Hovered")));
    // Drag the card with the right button: its decorator follows the cursor.
    const FVector2D Card = Center(Find("Card"));
    Viewport.HandleMouseButton(EKeys::RightMouseButton, IE_Pressed, Card);
    // The first move, about 201 units from the press, is long enough to count as a drag and start
    // the operation.
    Viewport.HandleMouseMove(Card + FVector2D(180.0, 90.0));
    // The second move carries the running drag to its final place. No release follows, because
    // that would end the drag and remove the decorator before the next tick paints it.
    Viewport.HandleMouseMove(Card + FVector2D(260.0, 120.0));
    // Focus the composing box and show a syllable in progress at its caret.
    FSlateApplication::Get().SetKeyboardFocus(Find("Composing"), EFocusCause::SetDirectly);
    // Composition text goes to the widget with keyboard focus, so this must come after the focus
    // call. The syllable stays uncommitted, which keeps it displayed as text in progress.
    Viewport.HandleTextComposition(FString("글"));
}
