// The string grid's data, apart from any window: its rows and their cells,
// which columns are hidden, the flags of its rows and columns, and the
// statistics read from its stored texts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "grid/model/CellNumbers.h"
#include "grid/model/CellTexts.h"
#include "grid/model/ColumnMap.h"
#include "grid/model/FooterTotals.h"
#include "grid/model/GridModelCellGraphics.h"
#include "grid/model/GridModelChildRows.h"
#include "grid/model/GridModelCellAreas.h"
#include "grid/model/GridModelCellStore.h"
#include "grid/model/GridModelFooter.h"
#include "grid/model/GridModelGroup.h"
#include "grid/model/GridModelNodeFolds.h"
#include "grid/model/GridModelNodes.h"
#include "grid/model/GridModelRowFlags.h"
#include "grid/model/GridModelRowSets.h"
#include "grid/model/GridModelOutline.h"
#include "grid/model/GridModelSort.h"
#include "grid/model/GridModelStatistics.h"
#include "grid/model/GridModelStructure.h"
#include "grid/model/GridSearch.h"
#include "platform/rtl/LargeArray.h"
#include "grid/model/IndexFlags.h"
#include "grid/model/RowFilter.h"
#include "grid/model/ColumnLooks.h"
#include "grid/model/FloatingPictures.h"
#include "grid/model/RowFiltering.h"
#include "grid/model/RowStore.h"
#include "platform/rtl/ScopeExit.h"
#include "grid/model/SelectionSets.h"

class TBitmap;
class TSortIndexList;
class TSortSettings;
class TStrings;

class TIntList;

namespace grid {

class TCellGraphicOwner;
class TChildRowOwner;
class TGridNodeRows;

class TGridModel {
public:
    // SettingsOwner, when given, owns the filter's conditions and the sort
    // settings.
    explicit TGridModel(TGridSettingsOwner* SettingsOwner = nullptr);
    ~TGridModel();
    TGridModel(TGridModel&&) noexcept;
    TGridModel& operator=(TGridModel&&) noexcept;

    TRowStore& Rows() noexcept { return FRows; }
    const TRowStore& Rows() const noexcept { return FRows; }
    TColumnMap& Columns() noexcept { return FColumns; }
    const TColumnMap& Columns() const noexcept { return FColumns; }
    // The looks of cells that have none of their own, by real column.
    TColumnLooks& ColumnLooks() noexcept { return FColumnLooks; }
    const TColumnLooks& ColumnLooks() const noexcept { return FColumnLooks; }
    // The pictures floating over the cells, drawn over them at their own size.
    TFloatingPictures& FloatingPictures() noexcept { return FFloatingPictures; }
    const TFloatingPictures& FloatingPictures() const noexcept { return FFloatingPictures; }

    // Flags by display row (modified, disabled, selected) and by column.
    TIndexFlags& ModifiedRows() noexcept { return FModifiedRows; }
    const TIndexFlags& ModifiedRows() const noexcept { return FModifiedRows; }
    TIndexFlags& DisabledRows() noexcept { return FDisabledRows; }
    const TIndexFlags& DisabledRows() const noexcept { return FDisabledRows; }
    TIndexFlags& RowSelect() noexcept { return FRowSelect; }
    const TIndexFlags& RowSelect() const noexcept { return FRowSelect; }
    TIndexFlags& ColSelect() noexcept { return FColSelect; }
    const TIndexFlags& ColSelect() const noexcept { return FColSelect; }
    // The cells selected one by one, in the order they were added.
    TCellSet& CellSelect() noexcept { return FCellSelect; }
    const TCellSet& CellSelect() const noexcept { return FCellSelect; }

    // The selection as State says the grid selects.
    // Whether a cell is selected, by the cell set or the rectangle.
    bool CellInSelection(const TSelectionState& State, int ACol, int ARow) const;
    // Whether a cell is selected by the cell set, its row's flag (at
    // FlagRow), its column's flag or the rectangle.
    bool IsSelected(const TSelectionState& State, int ACol, int ARow, int FlagRow) const;
    // The same for a cell at or past FirstCell (the first normal cell; the
    // fixed cells are never selected), a picked row's flag read by its real
    // row when ByReal.
    bool IsSelectedCell(const TSelectionState& State, int ACol, int ARow, TPoint FirstCell, bool ByReal) const;
    // How many rows are picked: the flagged rows among the ShownRows shown
    // and those hidden, or the rows the rectangle spans.
    int PickedRowCount(const TSelectionState& State, int ShownRows) const;
    // How many cells the cell set or the rectangle holds, and the Index-th
    // of them: in the order added, or the rectangle's row by row; (-1, -1)
    // past them.
    int SelectedCellCount(const TSelectionState& State) const;
    TPoint SelectedCell(const TSelectionState& State, int Index) const;
    // The Index-th selected row: the flagged rows in the order flagged, or
    // the rectangle's rows; -1 past them.
    int SelectedRow(const TSelectionState& State, int Index) const;
    // Whether row ARow (a flag index with rows selected one by one) is selected.
    bool RowInSelection(const TSelectionState& State, int ARow) const;
    // How many rows or columns are selected: the flagged ones, or the
    // rectangle's, where a merged cell at its corner counts every row or
    // column it spans. Span gives the span of the merged area a cell
    // belongs to, or nothing for a cell outside any.
    using TMergeSpan = std::function<std::optional<TPoint>(int ACol, int ARow)>;
    int SelectedRowCount(const TSelectionState& State, const TMergeSpan& Span) const;
    int SelectedColCount(const TSelectionState& State, const TMergeSpan& Span) const;
    // The text of the selected cells, a tab between columns and CR LF
    // between rows: the rectangle's columns of the flagged rows among the
    // display rows FirstRow .. RowCount - 1 (flags by real row with ByReal),
    // or of the rectangle's rows. AppendCell appends a cell's text.
    using TCellTextAppender = std::function<void(int ACol, int ARow, std::string& Text)>;
    std::string SelectionText(const TSelectionState& State, int FirstRow, int RowCount, bool ByReal,
                              const TCellTextAppender& AppendCell) const;

    // Row and column blocks, asking Owner about the platform's axes; rows
    // are display rows, columns real ones. Inserting rows before display
    // row ARow (RowCount() appends) keeps a hidden row above it in place.
    // AtReal, when it lies among the hidden rows before that shown row, is the
    // real row the new rows take there (rows going back where they were).
    void InsertRowBlock(int ARow, int ACount, bool AUpdate, TStructureOwner& Owner,
                        std::optional<int> AtReal = std::nullopt);
    // Whether DeleteRowBlock removes rows: the block starts on a row and
    // holds one at least. The grid closes its editor only then.
    static bool DeletesRows(int ARow, int ACount, int RowCount) noexcept
    {
        return ARow >= 0 && ARow < RowCount && ACount >= 1;
    }
    // Hidden rows inside the block stay. Removing every row leaves one,
    // emptied; what the view does next is in the report (nothing when
    // DeletesRows is false).
    std::optional<TRowBlockRemoved> DeleteRowBlock(int ARow, int ACount, bool AUpdate, TStructureOwner& Owner);
    // The footer strip shows the last row: once the row count changed from
    // OldRow + 1 to NewRow + 1 rows, the footer cells' objects go from real
    // row OldReal to NewReal with the footer's Texts, and what NewReal held
    // goes to OldReal.
    void CarryFooterRow(int OldReal, int OldRow, int NewReal, int NewRow, const std::vector<std::string>& Texts,
                        TStructureOwner& Owner);
    // Each swap tells whether it swapped (both indexes inside, unequal).
    [[nodiscard]] bool SwapRows(int Index, int Index2, TStructureOwner& Owner);
    void InsertCols(int ColIndex, int CCount, TStructureOwner& Owner);
    void RemoveCols(int ColIndex, int CCount, TStructureOwner& Owner);
    [[nodiscard]] bool SwapColumns(int Index, int Index2, TStructureOwner& Owner);
    // Clears the cells of display columns ACol1 .. ACol2 (real ones with
    // RealColumns) and rows ARow1 .. ARow2, and tells the grid so.
    void ClearArea(int ACol1, int ARow1, int ACol2, int ARow2, bool RealColumns, TStructureOwner& Owner);
    // Every shown cell, and the nodes unless the grid is going away. Tells
    // whether hidden columns were cleared too, which no shown cell's repaint
    // covers.
    [[nodiscard]] bool Clear(TStructureOwner& Owner);
    void ClearHiddenTexts();

    // Hiding and showing by real index. The last shown column and row are
    // never hidden. The grid closes its editor before a change of the rows
    // shown and repaints after it.
    void HideColumns(int FromCol, int ToCol, TStructureOwner& Owner);
    void UnHideColumns(int FromCol, int ToCol, TStructureOwner& Owner);
    // Hiding rows FromRow .. ToRow takes two steps: the first keeps the
    // heights of the shown rows among them and says how many go (none: the
    // second step is not taken); the second hides them.
    TRowsToHide PrepareToHideRows(int FromRow, int ToRow, const TStructureOwner& Owner);
    void HideRows(const TRowsToHide& Rows, TStructureOwner& Owner);
    // Shows the hidden rows of FromRow .. ToRow when FromRow is hidden.
    void UnHideRows(int FromRow, int ToRow, TStructureOwner& Owner);
    // Shows every hidden row; the heights of the rows shown then are for
    // the grid's row axis (none when no row was hidden).
    [[nodiscard]] std::vector<int> UnHideRowsAll(const TStructureOwner& Owner);
    // Whether a filter pass of HideRowList is still hidden.
    bool RowListHidden() const noexcept;
    // Shows the rows of the last filter pass again; the heights as for
    // UnHideRowsAll.
    [[nodiscard]] std::vector<int> UnHideRowList(const TStructureOwner& Owner);
    // The display rows below RowCount that RowList names, or that the shown
    // real rows Reals stand at, for HideDisplayRows.
    static TRowRuns DisplayRows(const TIntList& RowList, int RowCount);
    TRowRuns DisplayRows(const std::vector<int>& Reals, int RowCount) const;
    // Drops the rows of Drop past its first RowCount - 1 and those from
    // RowCount on, so that a row stays shown; tells whether any is left.
    static bool KeepOneRowShown(TRowRuns& Drop, int RowCount);
    // The display rows of Drop (at most RowCount() - 1) hidden as one pass
    // at Level.
    void HideDisplayRows(const TRowRuns& Drop, int Level, TStructureOwner& Owner);

    // Rows in bulk (display rows); the grid closes its editor first. Inserts
    // one empty shown row before each row of Before (ascending; RowCount()
    // appends; none when empty), moving every row at most once.
    void InsertRowsBefore(const std::vector<int>& Before, TStructureOwner& Owner);
    // Removes the rows flagged in Drop in one pass, freeing their objects.
    void RemoveFlaggedRows(const std::vector<bool>& Drop, TStructureOwner& Owner);
    // A real column's width, kept here and on the column axis while the
    // column shows.
    void SetRealColWidth(int ACol, int Value, TStructureOwner& Owner);
    // Work over areas of cells, asking Owner. Trims blanks and control
    // characters off the stored texts of the area (its display columns read
    // as real ones with RealColumns).
    void TrimArea(int ACol1, int ARow1, int ACol2, int ARow2, bool RealColumns, TCellAreaOwner& Owner);
    // Below the fixed rows, real column ColIndex2's stored texts joined to
    // ColIndex1's after Separator, trimmed; then ColIndex2 goes.
    void MergeColumns(int ColIndex1, int ColIndex2, std::string_view Separator, TCellAreaOwner& Owner);
    // A display row's cell loses its object (unless only texts are cleared)
    // and, with Text, its text.
    void ClearCell(int ACol, int ARow, bool Text, TCellAreaOwner& Owner);
    // The first of the ACols x ARows stored texts, row by row, that is SubStr.
    bool FindCellText(std::string_view SubStr, int ACols, int ARows, int& ACol, int& ARow) const;
    // The normal rows whose shown text in display column ACol an earlier row
    // already had, case ignored; empty when there are none.
    std::vector<bool> DuplicateRows(int ACol, TCellAreaOwner& Owner);
    // Merges each run of equal shown texts down a column (across a row) of
    // the normal cells; without MainMerge a run also ends where the merges
    // of its rows (columns) differ.
    void MergeColumnRuns(int ColIndex, bool MainMerge, TCellAreaOwner& Owner);
    void MergeRowRuns(int RowIndex, bool MainMerge, TCellAreaOwner& Owner);
    // Splits the merged areas whose base cell lies in the column (row).
    void SplitColumnAreas(int ACol, TCellAreaOwner& Owner);
    void SplitRowAreas(int ARow, TCellAreaOwner& Owner);
    // Each base cell of the display area whose stored text Rewrite(text)
    // changes is written with the new text.
    template <class Rewrite>
    void RewriteBaseCells(int FromCol, int FromRow, int ToCol, int ToRow, TCellAreaOwner& Owner, Rewrite&& Text);
    // Writes Text(col, row) into every shown cell, the fixed ones too with
    // DoFixed, and tells the grid the cells changed.
    void FillShownCells(bool DoFixed, const std::function<std::string(int, int)>& Text, TCellAreaOwner& Owner);
    // The display cells whose shown text is not empty, as the smallest
    // rectangle holding them; all 0 when every cell is empty.
    TRect UsedArea(TCellAreaOwner& Owner);
    // The first of ACols real columns whose stored text in real row AReal is
    // AValue; -1 without one.
    int ColumnWithText(int AReal, std::string_view AValue, int ACols) const;

    // Sets of rows and columns, selected, removed or cleared by the grid's
    // own steps that Owner calls. Selecting sets the flags of the rows or
    // columns when the mouse selects them one by one, else the selection;
    // the flags can also follow the selection (All: the rows or columns
    // outside it lose theirs). SelectRows tells whether it selected (rows
    // inside the grid were asked for). RemoveRows tells how many rows went,
    // nothing when the first row asked for is none.
    bool SelectRows(int RowIndex, int RCount, TRowSetOwner& Owner);
    void SelectCols(int ColIndex, int CCount, TRowSetOwner& Owner);
    void RowSelectFromSelection(bool All, TRowSetOwner& Owner);
    void ColSelectFromSelection(bool All, TRowSetOwner& Owner);
    std::optional<int> RemoveRows(int RowIndex, int RCount, TRowSetOwner& Owner);
    // The display rows ARow .. ARow + ACount - 1 (those that exist), their
    // objects freed first.
    void RemoveRowRange(int ARow, int ACount, TRowSetOwner& Owner);
    // The rows whose check box in CheckBoxColumn is RemoveChecked, in one pass.
    void RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked, TRowSetOwner& Owner);
    // The rows or columns selected: their flags when the mouse selects them
    // one by one, else the selected block below the fixed ones. Removing
    // the columns not selected clears the column flags.
    void RemoveSelectedRows(TRowSetOwner& Owner);
    void RemoveSelectedCols(TRowSetOwner& Owner);
    void RemoveUnSelectedCols(TRowSetOwner& Owner);
    void ClearSelection(TRowSetOwner& Owner);

    // Row and column flags. A display row's selection flag is kept at its
    // real row with ByReal; FlagRow is the display row a flag shows on.
    // Setting a flag that changes asks Owner first; the report says whether
    // it was set (the grid announces it) and changed (the row repaints).
    int RowFlagIndex(int ARow, bool ByReal) const;
    int FlagRow(int AFlagIndex, bool ByReal) const;
    TFlagWritten SetRowSelect(int AFlagIndex, bool Value, TRowFlagOwner& Owner);
    // A row moved from flag index From to To (real or display rows, as the flags count): its
    // mark goes with it, the marks between shifting by one.
    void RowFlagMoved(int From, int To);
    // Of the display rows below Count, those from First whose selection
    // flag is Flagged; empty when there are none.
    std::vector<bool> RowsFlagged(bool Flagged, int First, int Count, bool ByReal) const;
    // The real rows among the normal rows (display FixedRows .. RowCount - 1)
    // whose selection flag is Flagged.
    std::vector<int> RealRowsFlagged(bool Flagged, int FixedRows, int RowCount, bool ByReal) const;
    // The first enabled normal row (display FixedRows .. RowCount - 1) other
    // than ARow, where the current row goes when ARow is disabled; -1 when
    // there is none.
    int OtherEnabledRow(int ARow, int FixedRows, int RowCount) const;
    // Once a row was enabled or disabled the grid uses the flags.
    void SetRowEnabled(int ARow, bool Value);
    bool UsesEnabledRows() const noexcept { return FUsesEnabledRows; }

    // The row flags follow inserted and removed rows; with SelectByReal the
    // selection flags are kept by real row.
    void InsertRowFlags(int ARow, int AReal, int ACount, bool SelectByReal);
    void DropRowFlags(const std::vector<int>& Displ, const std::vector<int>& Real, bool SelectByReal);

    // A grid left with no normal row parks its selection past its cells and
    // shows it again once rows come back: where it was if that still lies
    // inside, else at the first normal cell.
    void ParkSelection(TStructureOwner& Owner);
    void ShowParkedSelection(TStructureOwner& Owner);
    bool SelectionParked() const noexcept { return FSelectionParked; }
    void ForgetParkedSelection() noexcept { FSelectionParked = false; }

    // The text stored for a cell that holds no object (empty when never
    // written); false for a negative column or a cell with an object, whose
    // text the grid's owner decides. Inline: filters and sorts read every
    // row's text through it.
    bool PlainText(int ACol, int AReal, std::string_view& Text) const
    {
        if (ACol < 0) return false;
        const TRowRecord* row = FRows.FindRow(AReal);
        const auto c = static_cast<std::size_t>(ACol);
        if (!row) {
            Text = {};
            return true;
        }
        // While no cell has held an object, none is looked for.
        if (FRows.MayHoldObjects())
            if (TObject* const* object = row->Objects.Find(c); object && *object) return false;
        const std::string* stored = row->Texts.Find(c);
        Text = stored ? std::string_view(*stored) : std::string_view();
        return true;
    }
    // The numbers among the plain texts of a column in the display rows
    // From .. To, in row order. A row whose cell holds an object goes to
    // Other(display row, values) so that the owner reads it its own way.
    template <class OnOther>
    std::vector<double> ColumnNumbers(int ACol, int From, int To, OnOther Other) const;

    // The sort state: how the rows sort, the sort indexes, for each real row
    // the real row its data held before the first sort (hidden rows too, so
    // hiding and showing rows leave the record valid), and the display row
    // that follows its data while rows move (the current row).
    TSortSettings& SortSettings() noexcept { return *FSortSettings; }
    const TSortSettings& SortSettings() const noexcept { return *FSortSettings; }
    TSortIndexList& SortIndexes() noexcept { return *FSortIndexes; }
    // A column moved from real index FromIndex to ToIndex: the sort column,
    // the sort indexes and the filter's conditions keep naming the same data.
    void SortColumnMoved(int FromIndex, int ToIndex);
    // Records every real row at its own place.
    void InitSortXRef();
    // Starts the record afresh unless it covers every row.
    void EnsureSortXRef();
    // Whether a sort was recorded that unsorting can undo.
    bool HasSortXRef() const noexcept;
    // Where the data of real row AReal stood before sorting: the real row
    // now holding it (the record's length when it is not recorded; AReal
    // without a record).
    int UnSortedRowIndex(int AReal) const;
    // The real row whose data real row AReal held before sorting (AReal
    // itself past the record).
    int SortedRowIndex(int AReal) const;
    // The row the unsorted cells of row ARow are read from.
    int UnSortedCellRow(int ARow) const;
    // The quick search: the first of the display rows FirstRow ..
    // RowCount - 1 whose text in the column the sort shows (the first sort
    // index's, or FixedCols without one) begins with Text; -1 for none or
    // with fewer than two rows. Folded gives a shown text as the search
    // compares it.
    using TFoldedText = std::function<std::string(int ACol, int ARow)>;
    int QuickSearch(std::string_view Text, int FixedCols, int FirstRow, int RowCount, const TFoldedText& Folded) const;
    int SortFollowRow() const noexcept { return FSortRow; }
    void SetSortFollowRow(int Row) noexcept { FSortRow = Row; }

    // Sorting. Order holds display rows as offsets from First; each run of
    // it is ordered stably by Column's keys, and the runs of rows the column
    // leaves tied are returned for the next column. With Direct the keys come
    // from the stored texts and only a cell holding an object goes to
    // OwnerKey; otherwise every key does. Compares counts the pairs compared.
    // The keys lie in Scratch. Scan, when given, is shown each stored text
    // keyed.
    TSortRuns SortRunsByKeys(int First, const TSortColumn& Column, bool Direct, std::span<std::uint32_t> Order,
                             const TSortRuns& Runs, const TOwnerSortKey& OwnerKey, std::size_t& Compares,
                             TSortScratch& Scratch, TColumnWritingScan* Scan = nullptr) const;
    // The columns of a sort by column ACol into Pass, in the settings'
    // direction; with Pass.Full the columns after it up to LastCol break
    // its ties.
    void AddColumnSortColumns(TSortPass& Pass, int ACol, int LastCol) const;
    // The columns of a sort by the sort indexes into Pass, each entry in
    // its direction.
    void AddIndexSortColumns(TSortPass& Pass) const;
    // A whole sort pass: asks Owner each column's style, orders the display
    // rows First .. Last by the columns in turn and returns, for each display
    // row First + k, the offset from First of the row whose data goes there
    // (nothing when fewer than two rows or no columns take part). The order
    // and the keys lie in Scratch; the order stays valid until Scratch's
    // order block is asked for again.
    std::span<const int> SortOrder(TSortPass& Pass, TSortOwner& Owner, TSortScratch& Scratch) const;
    // The comparison of two display rows' cells in column Index of Pass, its
    // style asked of Owner: -1, 0 or 1, a blank placed by the pass already
    // turned for a descending column (the caller turns the rest).
    int CompareRowCells(TSortPass& Pass, std::size_t Index, int Row1, int Row2, TSortOwner& Owner) const;
    // Whole rows: display rows Row1 and Row2 compared by Pass's columns in
    // turn (-1, 0 or 1); ignored columns tie, and without Pass.Full only the
    // first column decides. TurnDescending turns a descending column's result.
    int CompareRows(TSortPass& Pass, int Row1, int Row2, TSortOwner& Owner, bool TurnDescending) const;
    // Whether display row Row1 belongs after Row2: the first of Pass's
    // columns that tells them apart decides, in its direction.
    bool RowsOutOfOrder(TSortPass& Pass, int Row1, int Row2, TSortOwner& Owner) const;
    // The same comparisons with every key asked of Owner, as the grid reads
    // its cells (check boxes of the row-select column included): one column
    // ACol; whole rows; the columns FromCol .. LastCol in the settings'
    // direction.
    int CompareCellsAsShown(TSortPass& Pass, int ACol, bool Descending, int Row1, int Row2, TSortOwner& Owner) const;
    int CompareRowsAsShown(TSortPass& Pass, int Row1, int Row2, TSortOwner& Owner, bool TurnDescending) const;
    bool LineOutOfOrder(TSortPass& Pass, int FromCol, int LastCol, int Row1, int Row2, TSortOwner& Owner) const;
    // Sorts the display rows of Pass (SortOrder) and moves each row once
    // (MoveSortedRows). Returns how many rows moved.
    // With Nodes, the rows a contracted node hides move with it.
    std::size_t SortRows(TSortPass& Pass, TSortOwner& Owner, bool RowSelectByReal, TRowHeightOwner& Heights,
                         const TGridNodeRows* Nodes = nullptr);
    // The same, display row FollowRow's data followed (SortFollowRow).
    std::size_t SortRows(TSortPass& Pass, TSortOwner& Owner, int FollowRow, bool RowSelectByReal,
                         TRowHeightOwner& Heights, const TGridNodeRows* Nodes = nullptr)
    {
        FSortRow = FollowRow;
        return SortRows(Pass, Owner, RowSelectByReal, Heights, Nodes);
    }
    // The real rows and their sources of a sort's order (Source, of the
    // display rows from First) with each contracted node's hidden rows
    // following it; false when no contracted node hides rows there.
    bool FoldedNodeBlocks(int First, std::span<const int> Source, const TGridNodeRows& Nodes, std::vector<int>& Reals,
                          std::vector<int>& RealSource) const;
    // Puts every recorded row back where its data stood before the first
    // sort, the record ending as 0, 1, 2, ... Nothing moves when the record
    // is no permutation of the rows. Returns how many rows moved.
    std::size_t UnSortRows(bool RowSelectByReal, TRowHeightOwner& Heights);
    // The rows of a sort put in order: the real rows Reals[Source[k]] go to
    // Reals[k] with their cells, flags, record of origins and the heights
    // of their display rows, and the followed row follows its data; with
    // the settings' SingleColumn only the sort column's cells move. The row
    // selection counts real rows when RowSelectByReal (it persists through
    // hiding). Reals ascend. Hidden rows move with their data, so the shown
    // rows among Reals must fill the same display rows afterwards: all of
    // Reals are shown, or they run from real row 0 without a gap. Returns
    // how many rows moved.
    std::size_t MoveSortedRows(std::span<const int> Reals, std::span<const int> Source, bool RowSelectByReal,
                               TRowHeightOwner& Heights);
    // The same with the moves' arrays in the keys' blocks of Scratch, which
    // Reals and Source must not lie in.
    std::size_t MoveSortedRows(std::span<const int> Reals, std::span<const int> Source, bool RowSelectByReal,
                               TRowHeightOwner& Heights, TSortScratch& Scratch);
    // Two display rows swapped in the same way; false for a row with itself.
    bool SwapSortedRows(int Row1, int Row2, bool RowSelectByReal, TRowHeightOwner& Heights);

    // The grid's sorts, with Owner answering for the grid, each pass's
    // compared pairs and moved rows counted to it: the normal rows by the
    // sort column or the sort indexes, the fixed column held as the settings
    // ask, reporting where display row CurrentRow's data went; the rows of
    // each expanded group of the deepest node level; the display rows
    // Left .. Right alone (by column ACol or the sort indexes), display row
    // FollowRow's data followed to the row SortRange returns. The first two
    // take a TRowSortOwner, called without a virtual call per row when its
    // class is final; GridModelRowSort.h defines them. The view (editor,
    // current row, scroll position, repaint) is the caller's.
    template <class Owner>
    TSortedRows SortNormalRows(bool Indexed, int CurrentRow, Owner& AOwner);
    template <class Owner>
    void SortGroups(bool Indexed, Owner& AOwner);
    int SortRange(bool Indexed, int ACol, int Left, int Right, int FollowRow, TRowSortOwner& Owner);
    // Puts every row back where its data stood before the first sort;
    // whether a row moved.
    bool UnSort(TRowSortOwner& Owner);
    // Swaps display rows Row1 and Row2 through Owner when Row1 belongs after
    // Row2 by the columns from Col on, and tells whether it did.
    bool SortLine(int Col, int Row1, int Row2, TRowSortOwner& Owner);
    // Two display rows compared as the grid shows its cells (-1, 0 or 1):
    // column ACol's cells; whole rows from column ACol on (0 past the last
    // column); whole rows by the sort indexes from entry Index on.
    int CompareShownCells(int ACol, int Row1, int Row2, bool Descending, TRowSortOwner& Owner);
    int CompareShownRows(int ACol, int Row1, int Row2, TRowSortOwner& Owner);
    int CompareShownRowsIndexed(int Index, int Row1, int Row2, TRowSortOwner& Owner);
    // The key of display row Row's cell in Column as the grid shows it, its
    // text viewing the store, CellText or KeyText (GridModelShownKeys.h).
    // Owner is a TSortCellOwner, called without a virtual call when its
    // class is final.
    template <class Owner>
    TSortKeyRef ShownSortKey(const TSortPass::TColumn& Column, int Row, Owner& AOwner, std::string& CellText,
                             std::string& KeyText) const;
    // Moves the data of the real rows Reals[Source[k]] to Reals[k]: the rows
    // with their cells, or only column SingleColumn's cells when it is not
    // negative. Room, when given, has a place for each row the store may
    // gather the new order in.
    void MoveRowsToOrder(std::span<const int> Reals, std::span<const int> Source, int SingleColumn,
                         std::span<std::uint32_t> Room = {});
    // Moves the row flags along: the display rows Places[PlaceSource[k]] to
    // Places[k], and the row selection by real rows when it persists
    // through hiding (RowSelectByReal).
    void ReorderRowFlags(std::span<const int> Places, std::span<const int> PlaceSource, std::span<const int> Reals,
                         std::span<const int> RealSource, bool RowSelectByReal);

    // Grouping. The runs of equal stored texts of column ACol over the
    // display rows First .. Last. Before is taken as the value above First:
    // rows at the top equal to it open no run.
    std::vector<TValueRun> GroupRuns(int ACol, int First, int Last, std::string_view Before) const;
    // The runs of equal stored texts of column ACol from display row From
    // to the scan's end, each ended by a change of value and by every node
    // or summary row, with the node holding it.
    std::vector<TValueRun> SubGroupRuns(int ACol, const TOutlineScan& Scan, int From) const;
    // Groups the rows by column Colindex, which leaves the grid until
    // UnGroup: a header row before each run of equal values holds it and is
    // a node over the run; with the settings' Summary a summary row follows
    // each group. A grouping in place is undone first. Run is started once
    // the rows begin to change (the caller repaints then, and moves the
    // current row when Group returns normally).
    void Group(int Colindex, std::optional<TGroupingRun>& Run, TGroupingOwner& Owner);
    // Brings the grouped column back with every row's value and removes the
    // header and summary rows; Run as for Group.
    void UnGroup(std::optional<TGroupingRun>& Run, TGroupingOwner& Owner);
    // Writes Calc of column ACol over each expanded group's rows into its
    // summary row, or its header without summaries.
    void GroupCalc(int ACol, TGroupCalc Calc, TGroupingOwner& Owner);
    // Inside the groups: a header row (a node one level down) before each
    // run of equal values of column Colindex, holding the value in the next
    // column; SubUnGroup gives the values back and removes those headers.
    // Each tells whether rows changed.
    bool SubGroup(int Colindex, TGroupingOwner& Owner);
    bool SubUnGroup(int Colindex, TGroupingOwner& Owner);
    // The grouped column, -1 when the rows are not grouped.
    int GroupColumn() const noexcept { return FGroup.Column; }
    // Whether rows are being grouped or ungrouped right now.
    bool IsGrouping() const noexcept { return FGroup.InProgress; }

    // Nodes by real row: a node glyph over Span rows below it, the rows'
    // levels raised; removing one expands it first. A hidden row's node
    // stays. AddNode tells whether the node is the first, with which the
    // node column starts showing a tree. CountLoadedNodes counts the nodes a
    // load brought in, and returns the count.
    bool AddNode(int AReal, int Span, TNodeOwner& Owner);
    void RemoveNode(int AReal, TNodeOwner& Owner);
    void RemoveAllNodes(TNodeOwner& Owner);
    int CountLoadedNodes(TNodeOwner& Owner);
    int NodeCount() const noexcept { return FNodeCount; }
    // Expanding shows the rows a contracted node at real row AReal hides;
    // contracting hides the rows up to NodeEndReal, the inner nodes among
    // them expanded. A hidden node stays as it is; the grid closes its
    // editor before contracting a shown row.
    void ExpandNode(int AReal, TNodeFoldOwner& Owner);
    void ContractNode(int AReal, TNodeFoldOwner& Owner);
    void ExpandAll(TNodeFoldOwner& Owner);
    // The real row after the last one a node at display row ARow holds: its
    // span, or up to the next node with a span of 0.
    int NodeEndReal(int ARow, TNodeFoldOwner& Owner) const;

    // The tree levels rows keep: Count rows from FromRow move by Delta, none
    // below 0, rows from RowCount on stay as they are. The levels live with
    // the grid's cells, which the model does not see: LevelsOf(row) answers
    // the row's holder of its level (NodeLevel, SetNodeLevel).
    template <class LevelHolderOf>
    static void ChangeNodeLevels(int FromRow, int Count, int Delta, int RowCount, LevelHolderOf&& LevelsOf)
    {
        for (int r = FromRow; r < FromRow + Count && r < RowCount; ++r) {
            auto& holder = LevelsOf(r);
            holder.SetNodeLevel(std::max(0, holder.NodeLevel() + Delta));
        }
    }
    // Every shown cell (the fixed ones too with DoFixed) gets a number drawn
    // from 0 .. Bound - 1; a bound below 1 leaves only 0 to draw.
    void RandomFill(bool DoFixed, int Bound, TCellAreaOwner& Owner);
    // The footer strip shows the last row. Before the row count changes to
    // NewCount: that row's place and texts, nothing when the strip is hidden,
    // a count is 0 or the count stays. Once it changed: the row goes to the
    // new last row as CarryFooterRow moves it; false when the count came out
    // other than asked.
    std::optional<TFooterRowCarry> TakeFooterRow(int NewCount, bool FooterShown, TStructureOwner& Owner) const;
    bool CarryFooterRow(const TFooterRowCarry& Footer, TStructureOwner& Owner);

    // Statistics over the display rows FromRow .. ToRow of column ACol (-1
    // for either: the rows between the fixed rows and the footer rows); a
    // range reaching past the shown rows counts real rows, hidden ones too.
    // The numbers among the cells' texts, merged cells counted once.
    std::vector<double> ColumnValues(int ACol, int FromRow, int ToRow, TStatisticsOwner& Owner) const;
    // How many different texts, not telling case apart.
    int ColumnDistinct(int ACol, int FromRow, int ToRow, TStatisticsOwner& Owner) const;
    // The numbers among the base cells of row ARow's columns FromCol .. ToCol.
    std::vector<double> RowValues(int ARow, int FromCol, int ToCol, TStatisticsOwner& Owner) const;
    // Numbering: the normal rows of a column, or the normal columns of a row.
    TAutoNumber& AutoNumber() noexcept { return FAutoNumber; }
    const TAutoNumber& AutoNumber() const noexcept { return FAutoNumber; }
    void AutoNumberCol(int ACol, TStatisticsOwner& Owner) const;
    void AutoNumberRow(int ARow, TStatisticsOwner& Owner) const;

    // How cells turn values into texts.
    TCellTexts& CellTexts() noexcept { return FCellTexts; }
    const TCellTexts& CellTexts() const noexcept { return FCellTexts; }

    // The cell store by real row across hidden rows (columns are real): a
    // hidden row's text is read through the display-text events and written
    // to the store, a shown row's goes through the grid's accessors of shown
    // cells; a hidden row's object for the application is kept in its cell's
    // property object, made for it when it has none.
    // Owner is a TCellStoreOwner, called without a virtual call per cell
    // when its class is final.
    template <class Owner>
    std::string AllCellText(int ACol, int AReal, Owner& AOwner) const;
    // SetAllCellText returns the display row it wrote, whose cell the grid
    // repaints; -1 for a hidden row.
    template <class Owner>
    int SetAllCellText(int ACol, int AReal, const std::string& Value, Owner& AOwner);
    template <class Owner>
    void SetAllCellObject(int ACol, int AReal, TObject* Value, Owner& AOwner);
    // Takes Source's first Cols x Rows cells, hidden ones too, and hides the
    // rows and columns Source hides.
    void AssignCells(const TGridModel& Source, int Cols, int Rows, TCellStoreOwner& Owner);
    // Frees the grid's property objects (CellPropertyObject.h) with the cell
    // graphic they hold, and its slim objects (SlimCellObject.h); any other
    // object is the application's.
    static void FreeCellObject(TObject* Object);
    // Frees the objects in a real row's cells and empties the cells.
    void FreeRowObjects(int AReal);

    // The graphics the cells' property objects hold: check boxes (their
    // state in the graphic, in the cell's text or in the row's selection
    // flag), radio groups and radio buttons, buttons and expand buttons.
    // Columns are real ones except where a button's column is display
    // (PushButton, SetButtonText); with hidden rows a check box's state is
    // read and set by real row. ToggleCheck, ToggleRadio and SelectNextRadio
    // are the user's clicks: CheckEditable asks Owner whether the cell may
    // change unless the control look keeps the control active. Changed
    // collects the display cells whose look a step changed. ToggleCheck
    // reports the box it toggled and leaves the event and the group's boxes
    // (AutoCheckGroup) to the grid, which repaints the box first.
    TCellGraphic& CreateCellGraphic(int ACol, int ARow, TCellGraphicOwner& Owner, TChangedCells& Changed);
    bool RemoveCellGraphic(int ACol, int ARow, TCellGraphicOwner& Owner);
    void AddCheckBox(int ACol, int ARow, bool State, bool Data, TCellGraphicOwner& Owner, TChangedCells& Changed);
    void AddCheckBox(int ACol, int ARow, TCheckBoxState State, TCellGraphicOwner& Owner, TChangedCells& Changed);
    void AddRadioButton(int ACol, int ARow, bool State, TCellGraphicOwner& Owner, TChangedCells& Changed);
    void AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox,
                           TCellGraphicOwner& Owner, TChangedCells& Changed);
    void RemoveCheckBox(int ACol, int ARow, TCellGraphicOwner& Owner, TChangedCells& Changed);
    bool GetCheckBoxState(int ACol, int ARow, bool& State, TCellGraphicOwner& Owner);
    bool GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State, TCellGraphicOwner& Owner);
    bool SetCheckBoxState(int ACol, int ARow, bool State, TCellGraphicOwner& Owner, TChangedCells& Changed);
    bool SetCheckBoxState(int ACol, int ARow, TCheckBoxState State, TCellGraphicOwner& Owner, TChangedCells& Changed);
    std::optional<TCheckToggled> ToggleCheck(int ACol, int ARow, bool CheckEditable, TCellGraphicOwner& Owner);
    // The check-box states of a node's rows decide its tri-state box.
    void AutoCheckGroup(int ACol, int ARow, bool State, TCellGraphicOwner& Owner, TChangedCells& Changed);
    bool ChangeCheckBoxState(int ACol, int ARow, bool State, TCellGraphicOwner& Owner, TChangedCells& Changed);
    void AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, TStrings* Options,
                  TCellGraphicOwner& Owner, TChangedCells& Changed);
    TStrings* CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio,
                          TCellGraphicOwner& Owner, TChangedCells& Changed);
    bool GetRadioIdx(int ACol, int ARow, int& IdxRadio, TCellGraphicOwner& Owner);
    bool SetRadioIdx(int ACol, int ARow, int IdxRadio, TCellGraphicOwner& Owner, TChangedCells& Changed);
    bool SelectNextRadio(int ACol, int ARow, bool CheckEditable, TCellGraphicOwner& Owner, TChangedCells& Changed);
    bool SetRadioButtonState(int ACol, int ARow, bool State, TCellGraphicOwner& Owner, TChangedCells& Changed);
    bool ToggleRadio(int ACol, int ARow, bool CheckEditable, TCellGraphicOwner& Owner, TChangedCells& Changed);
    TBitmap* CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                             TCellVAlign val, TCellGraphicOwner& Owner, TChangedCells& Changed);
    void PushButton(int ACol, int ARow, bool Push, TCellGraphicOwner& Owner, TChangedCells& Changed);
    void SetButtonText(int ACol, int ARow, const std::string& Caption,
                       TCellGraphicOwner& Owner, TChangedCells& Changed);
    void AddExpand(int ACol, int ARow, int ExpandedHeight, TCellGraphicOwner& Owner, TChangedCells& Changed);
    bool ToggleExpand(int ACol, int ARow, TCellGraphicOwner& Owner);
    bool GetExpandState(int ACol, int ARow, TCellGraphicOwner& Owner);
    int GetExpandHeight(int ACol, int ARow, bool Expanded, TCellGraphicOwner& Owner);

    // Child rows of nodes, by real row: a row inserted below ARow at offset
    // InsertAt (a node's own row given with 0 hands its contents to the new
    // first child) grows the nodes above it, and tells whether it was
    // inserted (a shown row); a removed one shrinks them.
    bool InsertChildRow(int ARow, int InsertAt, TChildRowOwner& Owner);
    void RemoveChildRow(int ARow, TChildRowOwner& Owner);

    // Searching: the last find and the find panel's state.
    TGridSearch& Search() noexcept { return FSearch; }
    const TGridSearch& Search() const noexcept { return FSearch; }

    // Filtering: the conditions, their levels and the drop-down's entries.
    TRowFiltering& Filtering() noexcept { return FFiltering; }
    const TRowFiltering& Filtering() const noexcept { return FFiltering; }
    // Whether display row Row passes Filter: a condition on shown
    // texts reads a cell's stored text when the filter says the grid shows
    // them and the cell holds no object; Owner gives every other text.
    bool RowMatches(const TRowFilter& Filter, int Row, const TFilterOwner& Owner) const;
    // One pass of the filter's row test over display rows First .. Last;
    // Drop has Count flags. Owner is a TFilterOwner, called per row without
    // a virtual call when its class is final. While the pass runs it is the
    // running filter, so that a row test asked during it reads its
    // conditions.
    template <class Owner>
    TFilterScan FilterRows(int First, int Last, int Count, const Owner& AOwner);
    // The pass FilterRows is running, or null outside a pass.
    const TFilterOwner* RunningFilter() const noexcept { return FRunningFilter; }

    // The footer row: running totals behind each footer cell that Owner
    // shows, moved by edits, by rows coming and going and by merges, so that
    // a footer reads its whole column again only when what it counts
    // changed some other way.
    // Calculates column ACol's footer afresh, or every column's for -1.
    void UpdateFooter(int ACol, TFooterOwner& Owner);
    // Shows every footer whose totals still hold and calculates the others.
    void RefreshFooter(TFooterOwner& Owner);
    // After cells changed: row changes that kept the totals in step only
    // show them (see FooterRowsChanging, SetFooterInStep); any other change
    // calculates every footer afresh.
    void FooterCellsChanged(TFooterOwner& Owner);
    // Brings column ACol's footer up to date once its cell in display row
    // ARow was edited; Frame is the owner's footer frame, which the caller
    // reads as the edit's first step (it decides most edits alone).
    void FooterCellEdited(int ACol, int ARow, const TFooterFrame& Frame, TFooterOwner& Owner);
    // Stores a cell's text by real row, moving its column's totals by the
    // value that went and the one that came.
    void StoreCellText(int ACol, int AReal, const std::string& Value, TFooterOwner& Owner);
    // A display row moved from FromIndex to ToIndex.
    void FooterRowMoved(int FromIndex, int ToIndex, TFooterOwner& Owner);
    // Around row blocks: ACount shown rows from display row ARow were just
    // inserted, or are about to be removed.
    void FooterRowsChanging(int ARow, int ACount, TRowChange Change, TFooterOwner& Owner);
    // Takes the cells of an area (display rows) out of the totals before a
    // merge or split changes which of them count (Leaving) and puts them
    // back after; in between the area's writes leave the totals alone
    // (SetFooterAreaOut).
    void FooterAreaChanging(int Left, int Top, int Right, int Bottom, bool Leaving, TFooterOwner& Owner);
    void SetFooterAreaOut(bool Value) noexcept { FFooterAreaOut = Value; }
    // Runs Change, a merge or split of the area, with the area's cells out
    // of the totals and back in after.
    void ChangeFooterArea(int Left, int Top, int Right, int Bottom, const std::function<void()>& Change,
                          TFooterOwner& Owner);
    // Claims that the totals are in step for the cells-changed notice that
    // follows a change they were moved by.
    void SetFooterInStep(bool Value) noexcept { FFooterInStep = Value; }
    // Runs Notice, the cells-changed notice of an edit the totals were
    // moved by, with the claim set; no claim is left behind, also when the
    // notice skips the footer or throws.
    void NoticeInStep(const std::function<void()>& Notice);
    // The tracked result of column ACol's footer (0 without totals).
    double FooterResult(int ACol) const;

    // Brings a search hit (by real row with fnIncludeHiddenRows, by real
    // column with fnIncludeHiddenColumns) into view: contracted nodes that
    // hide its row open; the display cell to go to, none for a hit still
    // hidden or outside the grid.
    std::optional<TCellPos> ShowSearchHit(TCellPos Hit, TFindParams FindParams, TSearchHitOwner& Owner);
    // Whether display row Row passes the row test of Pass: its conditions,
    // then its owner's last say on the result.
    bool RowPasses(int Row, const TFilterOwner& Pass) const;
    // Whether a row's selection flag may be written at AFlagIndex: not
    // negative, and below the rows with the hidden ones while the grid has
    // normal rows.
    bool RowFlagInRange(int AFlagIndex, const TRowFlagOwner& Owner) const;
    // Wraps every match of Match in the stored texts of the base cells in
    // the pair of Tag: over every cell with DoFixed, else over the normal
    // ones; the columns run on over the hidden ones with HiddenColumns.
    // Untagging takes the pairs of Tag out of the same cells, the hidden
    // columns always included, so that nothing tagged stays behind.
    void TagGridMatches(bool DoFixed, bool HiddenColumns, std::string_view Tag, std::string_view Match, bool DoCase,
                        TCellAreaOwner& Owner);
    void UntagGridMatches(bool DoFixed, std::string_view Tag, TCellAreaOwner& Owner);

private:
    // A hidden row's object for the application, kept in its cell's property
    // object (made through Owner when the cell has none).
    void SetHiddenCellObject(int ACol, int AReal, TObject* Value, TCellStoreOwner& Owner);
    // ClearArea's work straight on the store, cell by cell as ClearCell does
    // it, or a row's slots in one pass where the area holds all of them.
    // Returns the first and last display rows that held something ({-1, -2}
    // when none did).
    std::pair<int, int> ClearStoredArea(const TCellBlock& Area, bool RealColumns, bool TextOnly, TStructureOwner& Owner);
    // The display cells a step over the whole grid covers: every one with
    // DoFixed, else the normal ones; the columns run on over the hidden ones
    // with HiddenColumns (FillShownCells, TagGridMatches).
    TCellBlock ShownArea(bool DoFixed, bool HiddenColumns, const TCellAreaOwner& Owner) const;
    // The text a filter condition Data tests in display row Row, and a whole
    // row's text: each cell as shown, one per line. FilterCellText is
    // defined inline where the filter's row test calls it.
    inline std::string_view FilterCellText(const TRowFilter& Filter, const TFilterData& Data, int Row,
                                           std::string& Storage, const TFilterOwner& Owner) const;
    std::string_view FilterRowText(int Row, std::string& Storage, const TFilterOwner& Owner) const;
    // Writes what column ACol's footer shows for Calc in Frame: the count of
    // the rows it counts, the custom calculation's text, or the tracked result.
    void ShowFooterValue(int ACol, TColumnCalcType Calc, const TFooterFrame& Frame, TFooterOwner& Owner);
    // Shows the kept totals' result, or reads the column again when they
    // overflowed.
    void ShowKeptFooterValue(int ACol, const TFooterTotals& Totals, const TFooterColumn& Column, TFooterOwner& Owner);
    // A real row's height when it is shown again.
    int RestoredHeight(int AReal, const TStructureOwner& Owner);
    // The heights for the platform's row axis once the store has shown the
    // real rows Reals (ascending) again; none when Reals is empty.
    std::vector<int> ShownRowSizes(const std::vector<int>& Reals, const TStructureOwner& Owner);
    // Marks kept by display row follow the rows hidden (the display rows
    // that left, ascending; their marks go with them) and shown again (the
    // display rows they came back at, ascending, unmarked).
    void MarksLeaving(const std::vector<int>& Displ, const TStructureOwner& Owner);
    void MarksReturning(const std::vector<int>& Displ, const TStructureOwner& Owner);
    void MarksReturningReals(const std::vector<int>& Reals, const TStructureOwner& Owner);
    // The column's totals when they still belong to its footer cell and the
    // rows of its frame (AddedRows: rows inserted since); stale ones are dropped.
    TFooterTotals* KeptFooterTotals(int ACol, int AddedRows, const TFooterColumn& Column);
    // Column ACol's footer cell with Frame: none unless the frame calculates.
    static TFooterColumn FooterColumn(int ACol, const TFooterFrame& Frame, const TFooterOwner& Owner);
    void CalculateFooter(int ACol, TFooterOwner& Owner);
    void CalculateFooter(int ACol, const TFooterColumn& Column, TFooterOwner& Owner);
    // The rows between the fixed rows and the footer row by real index,
    // hidden ones only when they count.
    bool InFooterRange(int AReal, const TFooterFrame& Frame) const;
    int FooterHiddenLeftOut(const TFooterFrame& Frame) const;
    // Puts the default range in for -1 and tells whether it counts real rows.
    static bool StatisticRows(int& FromRow, int& ToRow, const TStatisticsFrame& Frame);
    // Sorts the runs of Pass's column Index by its keys. The automatic style
    // reads the column's way of writing dates and decimals from the texts it
    // keys, and keys them again in that way when it is not the locale's. A
    // comparison of two cells alone reads them the locale's way.
    TSortRuns SortRunsOfColumn(TSortPass& Pass, std::size_t Index, std::span<std::uint32_t> Order,
                               const TSortRuns& Runs, TSortOwner& Owner, TSortScratch& Scratch) const;
    TSortKeyRef RowSortKey(const TSortPass& Pass, std::size_t Index, int Row, TSortOwner& Owner,
                           std::string& CellText, std::string& KeyText) const;
    int CompareSortCells(TSortPass& Pass, std::size_t Index, const TSortKeyRef& A, const TSortKeyRef& B, int Row1,
                         int Row2, TSortOwner& Owner) const;
    TSortRuns SortRunsByEvents(TSortPass& Pass, std::size_t Index, std::span<std::uint32_t> Order,
                               const TSortRuns& Runs, TSortOwner& Owner) const;
    // The column whose cells alone move, or -1 when whole rows move.
    int SortSingleColumn() const;
    // A column's style from the settings, which Owner's format may change.
    TSortStyle ColumnSortStyle(int Col, std::string& Prefix, std::string& Suffix, TSortOwner& Owner) const;
    // A pass over display rows First .. Last as the settings and Owner's
    // reading of its cells make it.
    TSortPass NewSortPass(int First, int Last, TRowSortOwner& Owner) const;
    // Sorts Pass's rows and counts its work; returns where display row
    // FollowRow's data went.
    int SortPassRows(TSortPass& Pass, int FollowRow, TRowSortOwner& Owner);
    // Counts Pass's compared pairs to Owner and hands Result on.
    static int CountedCompare(const TSortPass& Pass, int Result, TRowSortOwner& Owner);
    template <class Owner>
    std::string_view ShownSortText(int ACol, int ARow, Owner& AOwner, std::string& Storage) const;
    // A new check box or radio button of the grid's look in a cell.
    TCellGraphic& NewToggleGraphic(int ACol, int ARow, TCellGraphicOwner& Owner, TChangedCells& Changed);
    // The graphic behind a check-box reading: by real row with hidden rows.
    TCellGraphic* CheckGraphic(int ACol, int ARow, bool& RealRow, TCellGraphicOwner& Owner);
    // A click on a radio button or check box asks whether the cell may change.
    bool ControlEditable(int ACol, int ARow, bool CheckEditable, bool AlwaysActive, TCellGraphicOwner& Owner);
    // A node's span grows or shrinks by Delta and the node is expanded; a
    // node left with its own row only is just expanded.
    void ChangeNodeRows(int ARow, int Delta, TChildRowOwner& Owner);
    void ShrinkNode(int ARow, TChildRowOwner& Owner);

    TRowStore FRows;
    TColumnMap FColumns;
    TColumnLooks FColumnLooks;
    TFloatingPictures FFloatingPictures;
    TIndexFlags FModifiedRows;
    TIndexFlags FDisabledRows;
    TIndexFlags FRowSelect;
    TIndexFlags FColSelect;
    TCellSet FCellSelect;
    TRowFiltering FFiltering;
    TGridSearch FSearch;
    TGroupState FGroup;
    TAutoNumber FAutoNumber;
    TCellTexts FCellTexts;
    int FNodeCount = 0;
    bool FUsesEnabledRows = false;
    TCellBlock FParkedSelection;
    bool FSelectionParked = false;
    const TFilterOwner* FRunningFilter = nullptr;

    std::unique_ptr<TSortSettings> FSortSettings;
    std::unique_ptr<TSortIndexList> FSortIndexes;
    // Every row's, so in huge pages: the first sort of many rows faults a few
    // of them in rather than one page for every 4 kilobytes.
    rtl::TLargeVector<int> FSortRowXRef;
    int FSortRow = -1;

    // The running totals behind each tracked footer cell, by real column.
    TFooterTotalsMap FFooterTotals;
    // Set by a row change that kept the totals in step, for the
    // cells-changed notice that follows it.
    bool FFooterInStep = false;
    // A merge or split is writing an area whose cells are out of the totals.
    bool FFooterAreaOut = false;
};

template <class OnOther>
std::vector<double> TGridModel::ColumnNumbers(int ACol, int From, int To, OnOther Other) const
{
    std::vector<double> values;
    for (int r = std::max(From, 0); r <= To; ++r) {
        std::string_view text;
        if (!PlainText(ACol, FRows.DisplToReal(r), text)) {
            Other(r, values);
            continue;
        }
        if (double value = 0; TryStatisticValue(text, value)) values.push_back(value);
    }
    return values;
}

template <class Rewrite>
void TGridModel::RewriteBaseCells(int FromCol, int FromRow, int ToCol, int ToRow, TCellAreaOwner& Owner, Rewrite&& Text)
{
    for (int r = std::max(FromRow, 0); r <= ToRow; ++r)
        for (int c = std::max(FromCol, 0); c <= ToCol; ++c) {
            if (!Owner.IsBaseCell(c, r)) continue;
            const std::string& text = FRows.Text(c, FRows.DisplToReal(r));
            const std::string rewritten = Text(text);
            if (rewritten != text) Owner.WriteCellText(c, r, rewritten);
        }
}

template <class Owner>
std::string TGridModel::AllCellText(int ACol, int AReal, Owner& AOwner) const
{
    static_assert(std::is_base_of_v<TCellStoreOwner, Owner>);
    if (ACol < 0 || AReal < 0) return {};
    if (FRows.IsHidden(AReal)) {
        std::string text = FRows.Text(ACol, AReal);
        AOwner.HiddenDisplayText(ACol, AReal, text);
        return text;
    }
    return AOwner.ShownText(ACol, FRows.RealToDispl(AReal));
}

template <class Owner>
int TGridModel::SetAllCellText(int ACol, int AReal, const std::string& Value, Owner& AOwner)
{
    static_assert(std::is_base_of_v<TCellStoreOwner, Owner>);
    if (FRows.IsHidden(AReal)) {
        AOwner.StoreCellText(ACol, AReal, Value);
        return -1;
    }
    AOwner.SetShownText(ACol, FRows.RealToDispl(AReal), Value);
    return FRows.RealToDispl(AReal);
}

template <class Owner>
void TGridModel::SetAllCellObject(int ACol, int AReal, TObject* Value, Owner& AOwner)
{
    static_assert(std::is_base_of_v<TCellStoreOwner, Owner>);
    if (FRows.IsHidden(AReal)) SetHiddenCellObject(ACol, AReal, Value, AOwner);
    else AOwner.SetShownObject(ACol, FRows.RealToDispl(AReal), Value);
}

template <class Owner>
TFilterScan TGridModel::FilterRows(int First, int Last, int Count, const Owner& AOwner)
{
    static_assert(std::is_base_of_v<TFilterOwner, Owner>);
    FRunningFilter = &AOwner;
    const rtl::ScopeExit passEnded([this] { FRunningFilter = nullptr; });
    TFilterScan scan;
    const int total = Last - First + 1;
    // At most every other row starts a run; room the runs do not use is never touched.
    if (total > 0) scan.Drop.Reserve(static_cast<std::size_t>(total / 2 + 1));
    for (int r = First; r <= Last; ++r) {
        if (AOwner.KeepsFilterRow(r)) continue;
        if (!AOwner.FilterRowPasses(r) && r >= 0 && r < Count) scan.Drop.Add(r);
        AOwner.FilterProgress(++scan.Tested, total);
    }
    return scan;
}

} // namespace grid
