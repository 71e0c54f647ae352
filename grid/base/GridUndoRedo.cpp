// The undo history of a grid's cell texts: changes with their old and new text (and the number
// format a cell kept beside it), grouped by sequence markers, played back into the grid one step
// at a time.
#include "grid/base/GridUndoRedo.h"

#include <algorithm>
#include <utility>

#include "grid/base/BaseGrid.h"
#include "platform/rtl/ScopeExit.h"

void TUndoRedoItem::Assign(const TPersistent* Source)
{
    const auto* item = dynamic_cast<const TUndoRedoItem*>(Source);
    if (!item) {
        TCollectionItem::Assign(Source);
        return;
    }
    FRow = item->FRow;
    FCol = item->FCol;
    FValue = item->FValue;
    FOrigValue = item->FOrigValue;
    FOtherFormat = item->FOtherFormat;
    FSequenceStart = item->FSequenceStart;
    FSequenceStop = item->FSequenceStop;
    FResize = item->FResize;
    FSizeBefore = item->FSizeBefore;
    FSizeAfter = item->FSizeAfter;
    FInsertedRows = item->FInsertedRows;
    FRemovedRows = item->FRemovedRows;
    FRemovedHeights = item->FRemovedHeights;
    FRemovedObjects = item->FRemovedObjects;
    FRemovedAtReal = item->FRemovedAtReal;
    FRowOrder = item->FRowOrder;
    FSortMarkBefore = item->FSortMarkBefore;
    FSortMarkAfter = item->FSortMarkAfter;
    FCheckChange = item->FCheckChange;
    FCheckBefore = item->FCheckBefore;
    FCheckAfter = item->FCheckAfter;
    FMoved = item->FMoved;
    FMovedFrom = item->FMovedFrom;
    FMovedTo = item->FMovedTo;
    FBlock = item->FBlock ? std::make_unique<TCellChangeBlock>(*item->FBlock) : nullptr;
}

TTakenCellObjects& TUndoRedoItem::RemovedObjects()
{
    if (!FRemovedObjects) FRemovedObjects = std::make_shared<TTakenCellObjects>();
    return *FRemovedObjects;
}

TCellChangeBlock& TUndoRedoItem::MakeBlock()
{
    if (!FBlock) FBlock = std::make_unique<TCellChangeBlock>();
    return *FBlock;
}

void TUndoRedoItem::RewriteTexts(const std::function<std::string(const std::string&)>& Rewrite)
{
    FValue = Rewrite(FValue);
    FOrigValue = Rewrite(FOrigValue);
    if (FBlock) FBlock->RewriteTexts(Rewrite);
}

namespace {

// Whether the grid still has the cell a step names.
bool HoldsCell(TBaseGrid& Grid, int ACol, int ARow)
{
    return ACol >= 0 && ARow >= 0 && ACol < Grid.TotalColCount() && ARow < Grid.RowCount();
}

} // namespace

TUndoRedoCollection::TUndoRedoCollection() : TCollection(ItemClassOf<TUndoRedoItem>()) {}

TQuillGridUndoRedo::TQuillGridUndoRedo(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TUndoRedoCollection>())
{
}

TQuillGridUndoRedo::~TQuillGridUndoRedo() = default;

void TQuillGridUndoRedo::SetGrid(TBaseGrid* Value)
{
    // A former grid keeps its notification link: it may still refer to this history.
    FGrid = Value;
    if (FGrid)
        FGrid->FreeNotification(this);
}

void TQuillGridUndoRedo::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TComponent::HandleNotification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FGrid)
        FGrid = nullptr;
}

TUndoRedoItem* TQuillGridUndoRedo::AppendItem()
{
    // A new change starts a new future: what was undone cannot be redone after it.
    while (FItems->Count() > std::max(FLevel, 0))
        FItems->Delete(FItems->Count() - 1);
    // A block followed by another step takes no further change.
    if (FItems->Count() > 0 && FItems->Items(FItems->Count() - 1)->IsCellBlock())
        FItems->Items(FItems->Count() - 1)->MakeBlock().Close();
    return FItems->Add();
}

void TQuillGridUndoRedo::RegisterChange(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue)
{
    const bool cell = FGrid && HoldsCell(*FGrid, ACol, ARow);
    Record(ACol, ARow, OldValue, NewValue, cell ? FGrid->KeptNumberFormat(ACol, ARow) : std::nullopt);
}

void TQuillGridUndoRedo::RegisterWrittenChange(int ACol, int ARow, const std::string& OldValue,
                                               const std::string& NewValue, std::optional<std::string> FormatBefore)
{
    Record(ACol, ARow, OldValue, NewValue, std::move(FormatBefore));
}

void TQuillGridUndoRedo::Record(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue,
                                std::optional<std::string> FormatBefore)
{
    // A group's cell changes are undone together: a block keeps them in a few bytes more than
    // their texts, where an item each would take hundreds (a paste of a million cells). The
    // other kinds of step begin as a change of nothing, old and new alike, and keep their item.
    if (FGroupDepth > 0 && OldValue != NewValue && AddToBlock(ACol, ARow, OldValue, NewValue, FormatBefore)) return;
    TUndoRedoItem* item = AppendItem();
    if (FMaxLevel > 0)
        while (FItems->Count() > FMaxLevel)
            FItems->Delete(0);
    item->SetCol(ACol);
    item->SetRow(ARow);
    item->SetValue(NewValue);
    item->SetOrigValue(OldValue);
    item->SetOtherFormat(std::move(FormatBefore));
    FLevel = FItems->Count();
}

bool TQuillGridUndoRedo::AddToBlock(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue,
                                    std::optional<std::string> FormatBefore)
{
    TUndoRedoItem* last = FLevel > 0 && FLevel == FItems->Count() ? FItems->Items(FLevel - 1) : nullptr;
    if (!last || !last->IsCellBlock() || !last->MakeBlock().Add(ACol, ARow, OldValue, NewValue)) {
        last = AppendItem();
        last->SetCol(-1);
        last->SetRow(-1);
        const bool kept = last->MakeBlock().Add(ACol, ARow, OldValue, NewValue);
        FLevel = FItems->Count();
        if (!kept) return false;
    }
    TCellChangeBlock& block = last->MakeBlock();
    block.SetOtherFormat(block.Count() - 1, std::move(FormatBefore));
    return true;
}

void TQuillGridUndoRedo::RegisterResize(TGridSize Before, TGridSize After)
{
    if (Before == After) return;
    RegisterChange(-1, -1, {}, {});
    FItems->Items(FItems->Count() - 1)->SetResize(Before, After);
}

void TQuillGridUndoRedo::RegisterRowsInserted(int ARow, int Count)
{
    if (Count <= 0) return;
    RegisterChange(-1, ARow, {}, {});
    FItems->Items(FItems->Count() - 1)->SetInsertedRows(Count);
}

void TQuillGridUndoRedo::RegisterRowsEmptied(int ARow, int Count)
{
    if (!FGrid) return;
    const TUndoSequence group(this);
    for (int row = ARow; row < ARow + Count; ++row)
        for (int col = 0; col < FGrid->TotalColCount(); ++col)
            // What the cell holds, not what a display-text event shows in it: undone, the row
            // must hold again what it held.
            if (const std::string& text = FGrid->GetGridCell(col, row); !text.empty()) RegisterChange(col, row, text, {});
}

void TQuillGridUndoRedo::RegisterRowsRemoved(int ARow, int Count)
{
    if (!FGrid || Count <= 0) return;
    const TUndoSequence group(this);
    RegisterRowsEmptied(ARow, Count);
    std::vector<int> heights;
    for (int row = ARow; row < ARow + Count && row < FGrid->RowCount(); ++row) heights.push_back(FGrid->RowHeights(row));
    RegisterChange(-1, ARow, {}, {});
    TUndoRedoItem& item = *FItems->Items(FItems->Count() - 1);
    item.SetRemovedRows(Count);
    item.SetRemovedHeights(std::move(heights));
    item.SetRemovedAtReal(FGrid->RealRowIndex(ARow));
    // Taken now, the objects outlive the removal, which would free them with their cells.
    item.RemovedObjects().Take(*FGrid, ARow, Count);
}

void TQuillGridUndoRedo::RegisterRowOrder(int ARow, std::vector<int> Order, TSortMark Before, TSortMark After)
{
    bool moved = false;
    for (std::size_t k = 0; k < Order.size() && !moved; ++k) moved = Order[k] != static_cast<int>(k);
    if (!moved) return;
    RegisterChange(-1, ARow, {}, {});
    TUndoRedoItem& item = *FItems->Items(FItems->Count() - 1);
    item.SetRowOrder(std::move(Order));
    item.SetSortMarks(std::move(Before), std::move(After));
}

void TQuillGridUndoRedo::RegisterMove(TMovedAxis Axis, int From, int To)
{
    if (FPlaying || Axis == TMovedAxis::None || From == To) return;
    RegisterChange(-1, -1, {}, {});
    FItems->Items(FItems->Count() - 1)->SetMove(Axis, From, To);
}

void TQuillGridUndoRedo::RegisterCheckChange(int ACol, int ARow, TCheckBoxState Before, TCheckBoxState After)
{
    if (Before == After) return;
    RegisterChange(ACol, ARow, {}, {});
    FItems->Items(FItems->Count() - 1)->SetCheckChange(Before, After);
}

void TQuillGridUndoRedo::StartSequence()
{
    TUndoRedoItem* item = AppendItem();
    item->SetCol(-1);
    item->SetRow(-1);
    item->SetSequenceStart(true);
    FLevel = FItems->Count();
}

void TQuillGridUndoRedo::StopSequence()
{
    TUndoRedoItem* item = AppendItem();
    item->SetCol(-1);
    item->SetRow(-1);
    item->SetSequenceStop(true);
    FLevel = FItems->Count();
}

void TQuillGridUndoRedo::OpenGroup()
{
    if (FGroupDepth++ == 0) StartSequence();
}

void TQuillGridUndoRedo::CloseGroup()
{
    if (FGroupDepth == 0 || --FGroupDepth > 0) return;
    // A group with no change in it would be an undo step that does nothing.
    if (FLevel == FItems->Count() && FLevel > 0 && FItems->Items(FLevel - 1)->SequenceStart()) {
        FItems->Delete(FLevel - 1);
        FLevel = FItems->Count();
        return;
    }
    StopSequence();
}

void TQuillGridUndoRedo::Reset()
{
    FItems->Clear();
    FLevel = 0;
}

void TQuillGridUndoRedo::PlayBack(TUndoRedoItem& Item, Direction Way)
{
    if (Item.IsResize()) {
        const TGridSize size = Way == Direction::Undo ? Item.SizeBefore() : Item.SizeAfter();
        FGrid->SetColCount(size.Cols);
        FGrid->SetRowCount(size.Rows);
        return;
    }
    if (Item.IsRowInsert()) {
        if (Way == Direction::Undo) FGrid->RemoveRows(Item.Row(), Item.InsertedRows());
        else FGrid->InsertRows(Item.Row(), Item.InsertedRows());
        return;
    }
    if (Item.IsRowRemoval()) {
        if (Way == Direction::Redo) {
            Item.RemovedObjects().Take(*FGrid, Item.Row(), Item.RemovedRows());
            FGrid->RemoveRows(Item.Row(), Item.RemovedRows());
            return;
        }
        FGrid->ReinsertRows(Item.Row(), Item.RemovedAtReal(), Item.RemovedRows());
        Item.RemovedObjects().GiveBack(*FGrid, Item.Row());
        const std::vector<int>& heights = Item.RemovedHeights();
        for (std::size_t k = 0; k < heights.size(); ++k)
            if (const int row = Item.Row() + static_cast<int>(k); row < FGrid->RowCount())
                FGrid->SetRowHeights(row, heights[k]);
        return;
    }
    if (Item.IsMove()) {
        const int from = Way == Direction::Undo ? Item.MovedTo() : Item.MovedFrom();
        const int to = Way == Direction::Undo ? Item.MovedFrom() : Item.MovedTo();
        const int count = Item.MovedAxis() == TMovedAxis::Column ? FGrid->ColCount() : FGrid->RowCount();
        if (from < 0 || to < 0 || from >= count || to >= count) return;
        if (Item.MovedAxis() == TMovedAxis::Column) FGrid->MoveColumn(from, to);
        else FGrid->MoveRow(from, to);
        return;
    }
    if (Item.IsRowOrder()) {
        const std::vector<int>& order = Item.RowOrder();
        if (Way == Direction::Redo) {
            FGrid->PutRowsInOrder(Item.Row(), order);
            FGrid->ShowSortMark(Item.SortMarkAfter());
            return;
        }
        // Each row goes back to the place it came from.
        std::vector<int> back(order.size(), -1);
        for (std::size_t k = 0; k < order.size(); ++k) {
            const auto from = static_cast<std::size_t>(order[k]);
            if (order[k] < 0 || from >= back.size() || back[from] >= 0) return;
            back[from] = static_cast<int>(k);
        }
        FGrid->PutRowsInOrder(Item.Row(), back);
        FGrid->ShowSortMark(Item.SortMarkBefore());
        return;
    }
    if (Item.IsCellBlock()) {
        // The cells change one by one, as their own items would; the last one played becomes current.
        int col = -1, row = -1;
        TCellChangeBlock& block = *Item.Block();
        const auto play = [&](const TCellChangeBlock::TChange& C) {
            std::optional<std::string> format = block.OtherFormat(C.Index);
            const bool played = PlayCell(C.Col, C.Row, std::string(Way == Direction::Undo ? C.Old : C.New), format, Way);
            block.SetOtherFormat(C.Index, std::move(format));
            if (!played) return;
            col = C.Col;
            row = C.Row;
        };
        if (Way == Direction::Undo) block.Backward(play);
        else block.Forward(play);
        if (col >= 0) ShowPlayedCell(col, row);
        return;
    }
    // Markers, and changes of cells the grid no longer has, never reach the grid.
    if (Item.IsMarker() || !HoldsCell(*FGrid, Item.Col(), Item.Row())) return;
    if (Item.IsCheckChange())
        FGrid->RestoreCheckBoxState(Item.Col(), Item.Row(), Way == Direction::Undo ? Item.CheckBefore() : Item.CheckAfter());
    else {
        std::optional<std::string> format = Item.OtherFormat();
        PlayCell(Item.Col(), Item.Row(), Way == Direction::Undo ? Item.OrigValue() : Item.Value(), format, Way);
        Item.SetOtherFormat(std::move(format));
    }
    ShowPlayedCell(Item.Col(), Item.Row());
}

bool TQuillGridUndoRedo::PlayCell(int ACol, int ARow, const std::string& Text, std::optional<std::string>& OtherFormat,
                                  Direction Way)
{
    if (!HoldsCell(*FGrid, ACol, ARow)) return false;
    const TQuillGridUndoRedoEvent& event = Way == Direction::Undo ? OnUndo : OnRedo;
    if (event) event(this, FGrid, ACol, ARow, FGrid->GetCellEx(ACol, ARow), Text);
    // The format the cell holds on this side of the change is the one the way back gives it.
    std::optional<std::string> held = FGrid->KeptNumberFormat(ACol, ARow);
    FGrid->SetCellEx(ACol, ARow, Text);
    if (FGrid->KeptNumberFormat(ACol, ARow) != OtherFormat) FGrid->RestoreNumberFormat(ACol, ARow, OtherFormat);
    OtherFormat = std::move(held);
    return true;
}

void TQuillGridUndoRedo::ShowPlayedCell(int ACol, int ARow)
{
    // A hidden column has no place of its own: the shown column after it
    // (the last shown one for a hidden last column) becomes current.
    FGrid->SetCol(std::min(FGrid->DisplColIndex(ACol), FGrid->ColCount() - 1));
    FGrid->SetRow(ARow);
}

void TQuillGridUndoRedo::Undo()
{
    if (!FGrid || FLevel <= 0 || FItems->Count() < FLevel)
        return;
    const rtl::ScopeExit played([this, was = std::exchange(FPlaying, true)] { FPlaying = was; });
    TUndoRedoItem& last = *FItems->Items(FLevel - 1);
    if (last.SequenceStop()) {
        --FLevel;
        while (FLevel > 0 && !FItems->Items(FLevel - 1)->SequenceStart()) {
            PlayBack(*FItems->Items(FLevel - 1), Direction::Undo);
            --FLevel;
        }
        if (FLevel > 0)
            --FLevel;
        FGrid->Invalidate();
    } else if (last.SequenceStart()) {
        // A sequence opened without changes yet: step over its marker.
        --FLevel;
    } else {
        PlayBack(last, Direction::Undo);
        if (last.IsResize() || last.IsRowInsert() || last.IsRowRemoval() || last.IsRowOrder() || last.IsMove() ||
            last.IsCellBlock())
            FGrid->Invalidate();
        else FGrid->RepaintCell(FGrid->Col(), last.Row());
        --FLevel;
    }
}

void TQuillGridUndoRedo::Redo()
{
    if (!FGrid || FLevel < 0 || FLevel >= FItems->Count())
        return;
    const rtl::ScopeExit played([this, was = std::exchange(FPlaying, true)] { FPlaying = was; });
    TUndoRedoItem& first = *FItems->Items(FLevel);
    ++FLevel;
    if (first.SequenceStart()) {
        // Up to and past the closing marker; a sequence never closed runs to the end.
        while (FLevel < FItems->Count()) {
            TUndoRedoItem& item = *FItems->Items(FLevel);
            ++FLevel;
            if (item.SequenceStop())
                break;
            PlayBack(item, Direction::Redo);
        }
        FGrid->Invalidate();
    } else {
        PlayBack(first, Direction::Redo);
    }
}
