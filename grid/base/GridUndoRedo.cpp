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
    FRowKey = item->FRowKey;
    FRowKeys = item->FRowKeys;
    FNextRowKey = item->FNextRowKey;
    FFormerNextRowKey = item->FFormerNextRowKey;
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
    FNodeSpan = item->FNodeSpan;
    FSpanBefore = item->FSpanBefore;
    FSpanAfter = item->FSpanAfter;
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

// The real row of a cell a step names by its row's lasting name; -1 when the grid has no such cell.
int RealRowOfCell(const TBaseGrid& Grid, int ACol, int AKey)
{
    return ACol >= 0 && ACol < Grid.TotalColCount() ? Grid.RealRowOfKey(AKey) : -1;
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
    // A cell is named by its row's lasting name: a filter, a hide, a fold or a sort since leaves
    // it where the name finds it.
    const int key = FGrid && ARow >= 0 && ARow < FGrid->RowCount() ? FGrid->RowKey(FGrid->RealRowIndex(ARow)) : 0;
    if (FGroupDepth > 0 && OldValue != NewValue && AddToBlock(ACol, key, OldValue, NewValue, FormatBefore)) return;
    TUndoRedoItem* item = AppendItem();
    if (FMaxLevel > 0)
        while (FItems->Count() > FMaxLevel)
            FItems->Delete(0);
    item->SetCol(ACol);
    item->SetRow(ARow);
    item->SetRowKey(key);
    item->SetValue(NewValue);
    item->SetOrigValue(OldValue);
    item->SetOtherFormat(std::move(FormatBefore));
    FLevel = FItems->Count();
}

bool TQuillGridUndoRedo::AddToBlock(int ACol, int AKey, const std::string& OldValue, const std::string& NewValue,
                                    std::optional<std::string> FormatBefore)
{
    TUndoRedoItem* last = FLevel > 0 && FLevel == FItems->Count() ? FItems->Items(FLevel - 1) : nullptr;
    if (!last || !last->IsCellBlock() || !last->MakeBlock().Add(ACol, AKey, OldValue, NewValue)) {
        last = AppendItem();
        last->SetCol(-1);
        last->SetRow(-1);
        const bool kept = last->MakeBlock().Add(ACol, AKey, OldValue, NewValue);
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

int TQuillGridUndoRedo::KeyOfShownRow(int ARow)
{
    if (!FGrid || ARow < 0 || ARow >= FGrid->RowCount()) return 0;
    return FGrid->RowKey(FGrid->RealRowIndex(ARow));
}

int TQuillGridUndoRedo::KeyOfRowAfter(int ARow)
{
    if (!FGrid || ARow < 0 || ARow >= FGrid->RowCount()) return 0;
    const int next = FGrid->RealRowIndex(ARow) + 1;
    return next < FGrid->TotalRowCount() ? FGrid->RowKey(next) : 0;
}

void TQuillGridUndoRedo::RegisterRowsInserted(int ARow, int Count)
{
    if (Count <= 0) return;
    RegisterChange(-1, ARow, {}, {});
    TUndoRedoItem& item = *FItems->Items(FItems->Count() - 1);
    item.SetInsertedRows(Count);
    if (!FGrid) return;
    std::vector<int> keys;
    for (int row = ARow; row < ARow + Count && row < FGrid->RowCount(); ++row) keys.push_back(KeyOfShownRow(row));
    item.SetRowKeys(std::move(keys));
    item.SetNextRowKeys(KeyOfRowAfter(ARow + Count - 1));
    item.SetRemovedAtReal(FGrid->RealRowIndex(ARow));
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
    std::vector<int> keys;
    for (int row = ARow; row < ARow + Count && row < FGrid->RowCount(); ++row) keys.push_back(KeyOfShownRow(row));
    const int next = KeyOfRowAfter(ARow + Count - 1);
    RegisterChange(-1, ARow, {}, {});
    TUndoRedoItem& item = *FItems->Items(FItems->Count() - 1);
    item.SetRemovedRows(Count);
    item.SetRemovedHeights(std::move(heights));
    item.SetRemovedAtReal(FGrid->RealRowIndex(ARow));
    item.SetRowKeys(std::move(keys));
    item.SetNextRowKeys(next);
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
    TUndoRedoItem& item = *FItems->Items(FItems->Count() - 1);
    item.SetMove(Axis, From, To);
    if (Axis != TMovedAxis::Row || !FGrid) return;
    // The row is named with the rows it stood before and stands before now, so that undo and
    // redo put it back among them wherever sorts or hides took them since.
    const int total = FGrid->TotalRowCount();
    const auto keyAt = [&](int AReal) { return AReal >= 0 && AReal < total ? FGrid->RowKey(AReal) : 0; };
    item.SetRowKeys({keyAt(To)});
    item.SetNextRowKeys(keyAt(To + 1), From < To ? keyAt(From) : keyAt(From + 1));
}

void TQuillGridUndoRedo::RegisterNodeSpan(int ARow, int Before, int After)
{
    if (Before == After) return;
    RegisterChange(-1, ARow, {}, {});
    FItems->Items(FItems->Count() - 1)->SetNodeSpan(Before, After);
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
        // Columns a step added stand last among the real columns: they go or come back there,
        // whatever columns were hidden or shown since.
        const int cols = (Way == Direction::Undo ? Item.SizeBefore() : Item.SizeAfter()).Cols;
        const int total = FGrid->TotalColCount();
        if (total > cols) FGrid->RemoveCols(cols, total - cols);
        else if (total < cols) FGrid->InsertCols(total, cols - total);
        // A step that recorded rows added by count alone gives the count back.
        if (Item.SizeBefore().Rows != Item.SizeAfter().Rows)
            FGrid->SetRowCount((Way == Direction::Undo ? Item.SizeBefore() : Item.SizeAfter()).Rows);
        return;
    }
    if (Item.IsRowInsert()) {
        if (Way == Direction::Undo) RemoveNamedRows(Item.RowKeys());
        else InsertNamedRows(Item.RowKeys(), Item.NextRowKey(), Item.RemovedAtReal());
        return;
    }
    if (Item.IsRowRemoval()) {
        const std::vector<int>& keys = Item.RowKeys();
        if (Way == Direction::Redo) {
            // Rows that still stand together go with their cells' objects, kept for the next undo.
            const int first = keys.empty() ? -1 : FGrid->RealRowOfKey(keys.front());
            bool together = first >= 0;
            for (std::size_t k = 0; k < keys.size() && together; ++k)
                together = FGrid->RealRowOfKey(keys[k]) == first + static_cast<int>(k) && FGrid->IsRealRowShown(first + static_cast<int>(k));
            if (together) Item.RemovedObjects().Take(*FGrid, FGrid->ShownRowsBefore(first), static_cast<int>(keys.size()));
            RemoveNamedRows(keys);
            return;
        }
        const int place = PlaceBefore(Item.NextRowKey(), Item.RemovedAtReal());
        const int row = FGrid->ShownRowsBefore(place);
        InsertNamedRows(keys, Item.NextRowKey(), Item.RemovedAtReal());
        Item.RemovedObjects().GiveBack(*FGrid, row);
        const std::vector<int>& heights = Item.RemovedHeights();
        for (std::size_t k = 0; k < heights.size(); ++k)
            if (const int shown = row + static_cast<int>(k); shown < FGrid->RowCount())
                FGrid->SetRowHeights(shown, heights[k]);
        return;
    }
    if (Item.IsNodeSpan()) {
        if (const int real = FGrid->RealRowOfKey(Item.RowKey()); real >= 0 && FGrid->IsRealRowShown(real))
            FGrid->RestoreNodeSpan(FGrid->ShownRowsBefore(real), Way == Direction::Undo ? Item.SpanBefore() : Item.SpanAfter());
        return;
    }
    if (Item.IsMove()) {
        if (Item.MovedAxis() == TMovedAxis::Row) {
            PlayRowMove(Item, Way);
            return;
        }
        const int from = Way == Direction::Undo ? Item.MovedTo() : Item.MovedFrom();
        const int to = Way == Direction::Undo ? Item.MovedFrom() : Item.MovedTo();
        const int count = FGrid->TotalColCount();
        if (from < 0 || to < 0 || from >= count || to >= count) return;
        FGrid->MoveRealColumn(from, to);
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
    const int real = Item.IsMarker() ? -1 : RealRowOfCell(*FGrid, Item.Col(), Item.RowKey());
    if (real < 0) return;
    if (Item.IsCheckChange()) {
        // A check box is set where it is shown.
        if (!FGrid->IsRealRowShown(real)) return;
        FGrid->RestoreCheckBoxState(Item.Col(), FGrid->ShownRowsBefore(real),
                                    Way == Direction::Undo ? Item.CheckBefore() : Item.CheckAfter());
    } else {
        std::optional<std::string> format = Item.OtherFormat();
        PlayCell(Item.Col(), Item.RowKey(), Way == Direction::Undo ? Item.OrigValue() : Item.Value(), format, Way);
        Item.SetOtherFormat(std::move(format));
    }
    ShowPlayedCell(Item.Col(), Item.RowKey());
}

bool TQuillGridUndoRedo::PlayCell(int ACol, int AKey, const std::string& Text, std::optional<std::string>& OtherFormat,
                                  Direction Way)
{
    const int real = RealRowOfCell(*FGrid, ACol, AKey);
    if (real < 0) return false;
    const TQuillGridUndoRedoEvent& event = Way == Direction::Undo ? OnUndo : OnRedo;
    if (!FGrid->IsRealRowShown(real)) {
        // A row hidden since takes its text back unseen; its number format is left as it is.
        if (event) event(this, FGrid, ACol, real, FGrid->RealCellText(ACol, real), Text);
        FGrid->SetRealCellText(ACol, real, Text);
        return true;
    }
    const int row = FGrid->ShownRowsBefore(real);
    if (event) event(this, FGrid, ACol, row, FGrid->GetCellEx(ACol, row), Text);
    // The format the cell holds on this side of the change is the one the way back gives it.
    std::optional<std::string> held = FGrid->KeptNumberFormat(ACol, row);
    // A cell a merged area covers keeps a text of its own (a deleted row's comes back with it):
    // writing through the area would put it into the base cell.
    if (FGrid->IsMergedNonBaseCell(ACol, row)) FGrid->SetGridCell(ACol, row, Text);
    else FGrid->SetCellEx(ACol, row, Text);
    if (FGrid->KeptNumberFormat(ACol, row) != OtherFormat) FGrid->RestoreNumberFormat(ACol, row, OtherFormat);
    OtherFormat = std::move(held);
    return true;
}

void TQuillGridUndoRedo::ShowPlayedCell(int ACol, int AKey)
{
    const int real = RealRowOfCell(*FGrid, ACol, AKey);
    if (real < 0 || !FGrid->IsRealRowShown(real)) return;
    // A hidden column has no place of its own: the shown column after it
    // (the last shown one for a hidden last column) becomes current.
    FGrid->SetCol(std::min(FGrid->DisplColIndex(ACol), FGrid->ColCount() - 1));
    FGrid->SetRow(FGrid->ShownRowsBefore(real));
}

int TQuillGridUndoRedo::PlaceBefore(int NextKey, int Fallback) const
{
    const int total = FGrid->TotalRowCount();
    if (NextKey == 0) return total;
    const int next = FGrid->RealRowOfKey(NextKey);
    return next >= 0 ? next : std::clamp(Fallback, 0, total);
}

void TQuillGridUndoRedo::InsertNamedRows(const std::vector<int>& Keys, int NextKey, int Fallback)
{
    if (Keys.empty()) return;
    const int place = PlaceBefore(NextKey, Fallback);
    const auto count = static_cast<int>(Keys.size());
    FGrid->ReinsertRows(FGrid->ShownRowsBefore(place), place, count);
    for (int k = 0; k < count; ++k) FGrid->SetRowKey(place + k, Keys[static_cast<std::size_t>(k)]);
}

void TQuillGridUndoRedo::RemoveNamedRows(const std::vector<int>& Keys)
{
    // From the lowest row up, each found again by its name: the rows may stand apart by now.
    std::vector<int> reals;
    for (int key : Keys)
        if (const int real = FGrid->RealRowOfKey(key); real >= 0) reals.push_back(real);
    std::sort(reals.begin(), reals.end(), std::greater<int>());
    for (int real : reals) {
        if (!FGrid->IsRealRowShown(real)) FGrid->ShowRealRow(real);
        if (FGrid->IsRealRowShown(real)) FGrid->RemoveRows(FGrid->ShownRowsBefore(real), 1);
    }
}

void TQuillGridUndoRedo::PlayRowMove(TUndoRedoItem& Item, Direction Way)
{
    if (Item.RowKeys().empty()) return;
    const int row = FGrid->RealRowOfKey(Item.RowKeys().front());
    if (row < 0) return;
    // Before the row it stood before (undo) or stands before (redo); the recorded place when
    // that row is gone.
    const int next = Way == Direction::Undo ? Item.FormerNextRowKey() : Item.NextRowKey();
    const int fallback = Way == Direction::Undo ? Item.MovedFrom() : Item.MovedTo();
    int place = std::clamp(fallback, 0, FGrid->TotalRowCount() - 1);
    if (next == 0 || FGrid->RealRowOfKey(next) >= 0) {
        place = PlaceBefore(next, fallback);
        if (place > row) --place;
    }
    if (place != row) FGrid->MoveRealRow(row, place);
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
            last.IsCellBlock() || last.IsNodeSpan())
            FGrid->Invalidate();
        else FGrid->RepaintCell(FGrid->Col(), FGrid->Row());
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
