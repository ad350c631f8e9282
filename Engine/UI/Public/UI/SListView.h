// SListView<ItemType>: a vertical list of rows made by OnGenerateRow, one per item of ListItemsSource, in a
// scroll box (wheel steps of WheelScrollMultiplier, the given scroll bar style). Rows are made again when
// RequestListRefresh is called or the source's length changes; a row is an STableRow<ItemType> (or any
// widget that is an ITableRow). Selection: with a mode other than None, a click on a row selects its item and
// OnSelectionChanged reports it.
#pragma once

#include "UI/CompoundWidget.h"
#include "UI/SScrollBox.h"

class STableViewBase;

// What a generated row gives the list.
class ITableRow
{
public:
    virtual ~ITableRow() = default;
    virtual TSharedRef<SWidget> AsWidget() = 0;
};

// The non-template part of list views: the scroll box and the refresh request.
class STableViewBase : public SCompoundWidget
{
public:
    void RequestListRefresh() { bRefreshPending = true; }
    float GetScrollOffset() const { return ScrollBox ? ScrollBox->GetScrollOffset() : 0.0f; }
    void SetScrollOffset(float Offset)
    {
        if (ScrollBox) ScrollBox->SetScrollOffset(Offset);
    }

protected:
    TSharedPtr<SScrollBox> ScrollBox;
    bool bRefreshPending = true;
};

template <typename ItemType> class STableRow : public ITableRow, public SCompoundWidget
{
public:
    WIDGET_BEGIN_ARGS(STableRow)
    WIDGET_ATTRIBUTE(FMargin, Padding, FMargin())
    WIDGET_ARGUMENT(bool, ShowSelection, true)
    WIDGET_DEFAULT_SLOT(Content)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs)
    {
        bShowSelection = InArgs._ShowSelection;
        ChildSlot.Padding(InArgs._Padding)[InArgs._Content];
    }
    TSharedRef<SWidget> AsWidget() override { return AsShared(); }
    bool ShowsSelection() const { return bShowSelection; }

private:
    bool bShowSelection = true;
};

template <typename ItemType> class SListView : public STableViewBase
{
public:
    using FOnGenerateRow = TFunction<TSharedRef<ITableRow>(ItemType, const TSharedRef<STableViewBase>&)>;
    using FOnSelectionChanged = TFunction<void(ItemType, ESelectInfo::Type)>;

    WIDGET_BEGIN_ARGS(SListView)
    WIDGET_ARGUMENT(const TArray<ItemType>*, ListItemsSource, nullptr)
    WIDGET_EVENT(FOnGenerateRow, OnGenerateRow)
    WIDGET_EVENT(FOnSelectionChanged, OnSelectionChanged)
    WIDGET_ARGUMENT(ESelectionMode::Type, SelectionMode, ESelectionMode::Single)
    WIDGET_ARGUMENT(const FScrollBarStyle*, ScrollBarStyle, nullptr)
    WIDGET_ARGUMENT(bool, ScrollBarAlwaysVisible, false)
    WIDGET_ARGUMENT(float, WheelScrollMultiplier, 48.0f)
    WIDGET_ARGUMENT(EConsumeMouseWheel, ConsumeMouseWheel, EConsumeMouseWheel::WhenScrollingPossible)
    WIDGET_END_ARGS()

    void Construct(const FArguments& InArgs)
    {
        Items = InArgs._ListItemsSource;
        OnGenerateRow = InArgs._OnGenerateRow;
        OnSelectionChanged = InArgs._OnSelectionChanged;
        SelectionMode = InArgs._SelectionMode;
        ChildSlot[SAssignNew(ScrollBox, SScrollBox)
                      .ScrollBarStyle(InArgs._ScrollBarStyle)
                      .ScrollBarAlwaysVisible(InArgs._ScrollBarAlwaysVisible)
                      .WheelScrollMultiplier(InArgs._WheelScrollMultiplier)
                      .ConsumeMouseWheel(InArgs._ConsumeMouseWheel)];
        RebuildRows();
    }

    // --- items
    void SetItemsSource(const TArray<ItemType>* InItems)
    {
        Items = InItems;
        RequestListRefresh();
    }
    int32 GetNumGeneratedRows() const { return Rows.Num(); }
    const TOptional<ItemType>& GetSelectedItem() const { return Selected; }
    void SetSelection(const ItemType& Item) { Selected = Item; }
    void ClearSelection() { Selected.reset(); }

    // --- lifecycle overrides
    // Makes the rows again when asked to or when the source's length changed.
    void Tick(const FGeometry& AllottedGeometry, double CurrentTime, float DeltaTime) override
    {
        if (bRefreshPending || (Items ? Items->Num() : 0) != Rows.Num()) RebuildRows();
    }

    // --- events
    FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
    {
        if (SelectionMode == ESelectionMode::None || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !Items) return FReply::Unhandled();
        for (int32 Index = 0; Index < Rows.Num(); ++Index)
        {
            if (!Rows[Index]->GetPaintSpaceGeometry().IsUnderLocation(MouseEvent.GetScreenSpacePosition())) continue;
            Selected = (*Items)[Index];
            if (OnSelectionChanged) OnSelectionChanged((*Items)[Index], ESelectInfo::OnMouseClick);
            return FReply::Handled();
        }
        return FReply::Unhandled();
    }

private:
    void RebuildRows()
    {
        bRefreshPending = false;
        ScrollBox->ClearChildren();
        Rows.Reset();
        if (!Items || !OnGenerateRow) return;
        const TSharedRef<STableViewBase> Self = std::static_pointer_cast<STableViewBase>(AsShared());
        for (const ItemType& Item : *Items)
        {
            const TSharedRef<SWidget> Row = OnGenerateRow(Item, Self)->AsWidget();
            ScrollBox->AddSlot()[Row];
            Rows.Add(Row);
        }
    }

    const TArray<ItemType>* Items = nullptr;
    FOnGenerateRow OnGenerateRow;
    FOnSelectionChanged OnSelectionChanged;
    ESelectionMode::Type SelectionMode = ESelectionMode::Single;
    TArray<TSharedPtr<SWidget>> Rows;
    TOptional<ItemType> Selected;
};
