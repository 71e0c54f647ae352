// The undo history of a grid's cell texts: changes with their old and new text (and the number
// format a cell kept beside it), grouped by sequence markers, played back into the grid one step
// at a time.
#pragma once

#include "grid/base/BaseGrid.h"
#include "grid/base/CellChangeBlock.h"
#include "grid/base/TakenCellObjects.h"
#include "grid/util/GridEvents.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBaseGrid;

// What a move step moved.
enum class TMovedAxis { None, Column, Row };

// A grid's column and row counts.
struct TGridSize {
    int Cols = 0;
    int Rows = 0;
    friend bool operator==(const TGridSize&, const TGridSize&) = default;
};

// One change of a cell, the changes of many cells made as one step (Col and Row -1), a change of the grid's size (Col and Row -1), rows inserted or removed
// (Row the first of them, Col -1), rows put in another order (Row the first of them, Col -1), a
// column or a row moved (Col and Row -1), or a marker (Col and Row -1) that opens or closes a
// sequence.
class TUndoRedoItem : public TCollectionItem {
    VISTRA_CLASS(TUndoRedoItem, TCollectionItem)

    explicit TUndoRedoItem(TCollection* Collection) : TCollectionItem(Collection) {}

    int Row() const noexcept { return FRow; }
    void SetRow(int Value) noexcept { FRow = Value; }
    int Col() const noexcept { return FCol; }
    void SetCol(int Value) noexcept { FCol = Value; }
    // The lasting name of the changed cell's row (the grid's RowKey), by which undo and redo find
    // the row wherever it went since; Col is its real column. 0 for a step that names no cell.
    int RowKey() const noexcept { return FRowKey; }
    void SetRowKey(int Value) noexcept { FRowKey = Value; }
    // The rows a step inserted, removed or moved, by their lasting names, and the row after them
    // when the step was made (0: they were the last); for a move, the row after the moved one
    // before it moved too.
    const std::vector<int>& RowKeys() const noexcept { return FRowKeys; }
    void SetRowKeys(std::vector<int> Keys) { FRowKeys = std::move(Keys); }
    int NextRowKey() const noexcept { return FNextRowKey; }
    int FormerNextRowKey() const noexcept { return FFormerNextRowKey; }
    void SetNextRowKeys(int Next, int FormerNext = 0) noexcept
    {
        FNextRowKey = Next;
        FFormerNextRowKey = FormerNext;
    }
    // The text after the change (what redo restores).
    const std::string& Value() const noexcept { return FValue; }
    void SetValue(const std::string& Value) { FValue = Value; }
    // The text before the change (what undo restores).
    const std::string& OrigValue() const noexcept { return FOrigValue; }
    void SetOrigValue(const std::string& Value) { FOrigValue = Value; }
    // The number format the cell held on the other side of the change: before it while the
    // change is done, after it while it is undone. Each playback gives it to the cell and keeps
    // the one the cell held.
    const std::optional<std::string>& OtherFormat() const noexcept { return FOtherFormat; }
    void SetOtherFormat(std::optional<std::string> Format) { FOtherFormat = std::move(Format); }
    bool SequenceStart() const noexcept { return FSequenceStart; }
    void SetSequenceStart(bool Value) noexcept { FSequenceStart = Value; }
    bool SequenceStop() const noexcept { return FSequenceStop; }
    void SetSequenceStop(bool Value) noexcept { FSequenceStop = Value; }

    bool IsMarker() const noexcept { return FSequenceStart || FSequenceStop; }
    // Columns added at the end of the real columns (Cols counts every column, hidden ones too):
    // undo removes them, redo adds them again; a changed row count is given back as a count
    // (a paste records the rows it adds as rows inserted instead).
    bool IsResize() const noexcept { return FResize; }
    TGridSize SizeBefore() const noexcept { return FSizeBefore; }
    TGridSize SizeAfter() const noexcept { return FSizeAfter; }
    void SetResize(TGridSize Before, TGridSize After) noexcept
    {
        FResize = true;
        FSizeBefore = Before;
        FSizeAfter = After;
    }
    // Rows inserted at Row: undo removes them, redo inserts them again.
    bool IsRowInsert() const noexcept { return FInsertedRows > 0; }
    int InsertedRows() const noexcept { return FInsertedRows; }
    void SetInsertedRows(int Count) noexcept { FInsertedRows = Count; }
    // Rows removed at Row: undo inserts them again (their cells' texts come back by the changes
    // recorded before, their cells' objects from here) at the heights they had, redo removes them.
    bool IsRowRemoval() const noexcept { return FRemovedRows > 0; }
    int RemovedRows() const noexcept { return FRemovedRows; }
    void SetRemovedRows(int Count) noexcept { FRemovedRows = Count; }
    // What the removed rows' cells held besides their texts, while the rows are away. A copy of
    // the item shares it.
    TTakenCellObjects& RemovedObjects();
    const std::vector<int>& RemovedHeights() const noexcept { return FRemovedHeights; }
    void SetRemovedHeights(std::vector<int> Heights) { FRemovedHeights = std::move(Heights); }
    // The real row the first removed (or inserted) row stood in, among rows hidden around it:
    // where undo or redo puts the rows back when the row that followed them is gone.
    int RemovedAtReal() const noexcept { return FRemovedAtReal; }
    void SetRemovedAtReal(int Value) noexcept { FRemovedAtReal = Value; }
    // Rows from Row on put in another order (a sort): the row at Row + Order[k] went to Row + k.
    // Undo puts each back, redo moves them again.
    bool IsRowOrder() const noexcept { return !FRowOrder.empty(); }
    const std::vector<int>& RowOrder() const noexcept { return FRowOrder; }
    void SetRowOrder(std::vector<int> Order) { FRowOrder = std::move(Order); }
    // A column or a row moved from one real place to another: undo moves it back, redo moves it
    // again (a row before the row that followed it), so the order is the one the step left or
    // found, whatever was hidden since.
    bool IsMove() const noexcept { return FMoved != TMovedAxis::None; }
    TMovedAxis MovedAxis() const noexcept { return FMoved; }
    int MovedFrom() const noexcept { return FMovedFrom; }
    int MovedTo() const noexcept { return FMovedTo; }
    void SetMove(TMovedAxis Axis, int From, int To) noexcept
    {
        FMoved = Axis;
        FMovedFrom = From;
        FMovedTo = To;
    }
    // A node row's span went from one count of rows to another: undo and redo give it each.
    bool IsNodeSpan() const noexcept { return FNodeSpan; }
    int SpanBefore() const noexcept { return FSpanBefore; }
    int SpanAfter() const noexcept { return FSpanAfter; }
    void SetNodeSpan(int Before, int After) noexcept
    {
        FNodeSpan = true;
        FSpanBefore = Before;
        FSpanAfter = After;
    }
    // A check box that keeps its state of its own went from one state to another: undo and
    // redo set the box, not its cell's text.
    bool IsCheckChange() const noexcept { return FCheckChange; }
    TCheckBoxState CheckBefore() const noexcept { return FCheckBefore; }
    TCheckBoxState CheckAfter() const noexcept { return FCheckAfter; }
    void SetCheckChange(TCheckBoxState Before, TCheckBoxState After) noexcept
    {
        FCheckChange = true;
        FCheckBefore = Before;
        FCheckAfter = After;
    }
    // Many cells changed as one step, kept compactly: undo and redo play them all, in the
    // order they were made (undo from the last).
    bool IsCellBlock() const noexcept { return FBlock != nullptr; }
    const TCellChangeBlock* Block() const noexcept { return FBlock.get(); }
    TCellChangeBlock& MakeBlock();
    TCellChangeBlock* Block() noexcept { return FBlock.get(); }
    // Every cell text the item holds, before and after its changes, replaced by what Rewrite gives.
    void RewriteTexts(const std::function<std::string(const std::string&)>& Rewrite);
    // The headers' sort marks before and after the rows took that order.
    const TSortMark& SortMarkBefore() const noexcept { return FSortMarkBefore; }
    const TSortMark& SortMarkAfter() const noexcept { return FSortMarkAfter; }
    void SetSortMarks(TSortMark Before, TSortMark After)
    {
        FSortMarkBefore = std::move(Before);
        FSortMarkAfter = std::move(After);
    }
    void Assign(const TPersistent* Source) override;

private:
    int FRow = 0;
    int FCol = 0;
    int FRowKey = 0;
    std::vector<int> FRowKeys;
    int FNextRowKey = 0;
    int FFormerNextRowKey = 0;
    std::string FValue;
    std::string FOrigValue;
    std::optional<std::string> FOtherFormat;
    bool FSequenceStart = false;
    bool FSequenceStop = false;
    bool FResize = false;
    TGridSize FSizeBefore;
    TGridSize FSizeAfter;
    int FInsertedRows = 0;
    int FRemovedRows = 0;
    std::vector<int> FRemovedHeights;
    std::shared_ptr<TTakenCellObjects> FRemovedObjects;
    int FRemovedAtReal = 0;
    std::vector<int> FRowOrder;
    TSortMark FSortMarkBefore;
    TSortMark FSortMarkAfter;
    bool FNodeSpan = false;
    int FSpanBefore = 0;
    int FSpanAfter = 0;
    bool FCheckChange = false;
    TCheckBoxState FCheckBefore = cbUnchecked;
    TCheckBoxState FCheckAfter = cbUnchecked;
    TMovedAxis FMoved = TMovedAxis::None;
    int FMovedFrom = 0;
    int FMovedTo = 0;
    std::unique_ptr<TCellChangeBlock> FBlock;
};

class TUndoRedoCollection : public TCollection {
    VISTRA_CLASS(TUndoRedoCollection, TCollection)

    TUndoRedoCollection();
    TUndoRedoItem* Items(int Index) const { return static_cast<TUndoRedoItem*>(TCollection::Items(Index)); }
    TUndoRedoItem* Add() { return static_cast<TUndoRedoItem*>(TCollection::Add()); }
};

class TQuillGridUndoRedo : public TComponent {
    VISTRA_CLASS(TQuillGridUndoRedo, TComponent)

    explicit TQuillGridUndoRedo(TComponent* AOwner);
    ~TQuillGridUndoRedo() override;

    // A new change discards the changes that were undone and not redone, then is
    // appended; with MaxLevel above 0 the oldest item goes first when the history is
    // full. Level moves to the end.
    // The number format the cell keeps now is taken as the one it held before the change.
    virtual void RegisterChange(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue);
    // The same for a change already written into the grid, with the format the cell held before.
    void RegisterWrittenChange(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue,
                               std::optional<std::string> FormatBefore);
    // Records that the grid grew or shrank, before the cells of the new size change, so
    // that undo gives back the old size after their texts and redo grows it before them.
    void RegisterResize(TGridSize Before, TGridSize After);
    // Records that Count rows were inserted at ARow, before the cells in them change.
    void RegisterRowsInserted(int ARow, int Count);
    // Records that Count rows at ARow are about to be emptied: their cells' texts as changes to
    // empty, as one group.
    void RegisterRowsEmptied(int ARow, int Count);
    // Records that Count rows at ARow are about to be removed: their emptying, then the
    // removal, as one group, so that one undo gives the rows back whole.
    void RegisterRowsRemoved(int ARow, int Count);
    // Records that the rows from ARow on were put in another order: the row at ARow + Order[k]
    // went to ARow + k, the headers' sort mark going from Before to After. Nothing is recorded
    // when no row moved.
    void RegisterRowOrder(int ARow, std::vector<int> Order, TSortMark Before = {}, TSortMark After = {});
    // Records that the column (row) at real place From went to real place To. Nothing is recorded
    // while the history plays a step back, as that step is already in it.
    void RegisterMove(TMovedAxis Axis, int From, int To);
    // Records that the node row shown at ARow went from spanning Before rows to After.
    void RegisterNodeSpan(int ARow, int Before, int After);
    // Records that the check box of a cell, which keeps its state of its own, went from Before to
    // After (a click, Space).
    void RegisterCheckChange(int ACol, int ARow, TCheckBoxState Before, TCheckBoxState After);
    // Open and close a group of changes that one Undo or Redo plays back together.
    virtual void StartSequence();
    virtual void StopSequence();
    // Sequences that nest: one opened inside another joins it (a drag's drop and the cells
    // it moved are one step), and one that changed nothing leaves no step.
    void OpenGroup();
    void CloseGroup();

    // Reverts the last done change or sequence; redoes the first undone one.
    void Undo();
    void Redo();
    // Forgets the whole history.
    void Reset();
    bool CanUndo() const noexcept { return FLevel > 0; }
    bool CanRedo() const noexcept { return FLevel < FItems->Count(); }

    // Items 0..Level-1 are done, the rest undone.
    int Level() const noexcept { return FLevel; }
    void SetLevel(int Value) noexcept { FLevel = Value; }
    int MaxLevel() const noexcept { return FMaxLevel; }
    void SetMaxLevel(int Value) noexcept { FMaxLevel = Value; }
    TUndoRedoCollection& Items() const noexcept { return *FItems; }
    TBaseGrid* Grid() const noexcept { return FGrid; }
    // The grid played back into (not owned); forgotten when that grid is freed.
    void SetGrid(TBaseGrid* Value);

    TQuillGridUndoRedoEvent OnUndo;
    TQuillGridUndoRedoEvent OnRedo;

protected:
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;

private:
    enum class Direction { Undo, Redo };

    TUndoRedoItem* AppendItem();
    // Keeps a change of an open group in the block that ends the history, or in a new one;
    // false when the block cannot take it.
    bool AddToBlock(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue,
                    std::optional<std::string> FormatBefore);
    void Record(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue,
                std::optional<std::string> FormatBefore);
    void PlayBack(TUndoRedoItem& Item, Direction Way);
    // Writes Text into the cell (real column, row by its lasting name) as undone or redone, and
    // gives it OtherFormat, which then holds the format the cell held; false when the grid no
    // longer has the cell.
    bool PlayCell(int ACol, int AKey, const std::string& Text, std::optional<std::string>& OtherFormat, Direction Way);
    // Makes the cell changed last the grid's current cell, when its row is shown.
    void ShowPlayedCell(int ACol, int AKey);
    // The lasting name of the row shown at ARow, and of the real row right after it, hidden or
    // not (0 when it is the last).
    int KeyOfShownRow(int ARow);
    int KeyOfRowAfter(int ARow);
    // The real place before the row named NextKey (the end for 0), or Fallback when that row is gone.
    int PlaceBefore(int NextKey, int Fallback) const;
    // Rows in and out by their lasting names.
    void InsertNamedRows(const std::vector<int>& Keys, int NextKey, int Fallback);
    void RemoveNamedRows(const std::vector<int>& Keys);
    void PlayRowMove(TUndoRedoItem& Item, Direction Way);

    std::unique_ptr<TUndoRedoCollection> FItems;
    TBaseGrid* FGrid = nullptr;
    int FLevel = 0;
    int FMaxLevel = 0;
    int FGroupDepth = 0;
    // While Undo or Redo writes into the grid.
    bool FPlaying = false;
};

// Undo changes registered between construction and destruction play back as one; no
// history (null) records nothing.
class TUndoSequence {
public:
    explicit TUndoSequence(TQuillGridUndoRedo* Undo) : FUndo(Undo)
    {
        if (FUndo) FUndo->OpenGroup();
    }
    ~TUndoSequence()
    {
        if (FUndo) FUndo->CloseGroup();
    }
    TUndoSequence(const TUndoSequence&) = delete;
    TUndoSequence& operator=(const TUndoSequence&) = delete;

private:
    TQuillGridUndoRedo* FUndo;
};
