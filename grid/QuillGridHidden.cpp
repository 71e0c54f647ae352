// Hidden rows and columns of the string grid and the mapping between real
// and display indexes. Hidden rows stay in the model at their real place;
// only the platform's row axis loses them.
#include "grid/QuillGrid.h"

#include <algorithm>

#include "grid/util/AuxLists.h"
#include "grid/model/GridModel.h"

// Translates between real and display indexes and hides or shows columns and rows. The model holds
// the hidden flags and saved sizes, while the platform axis holds only what is shown, so each
// change must update both. Sizes are read from the axis before it shrinks and given back when it
// grows. Row passes made by list also carry a level, which lets the latest pass be undone without
// touching rows hidden in another way. The editor is closed before indexes shift.
int TQuillStringGrid::RealColIndex(int ACol) const { return FModel->Columns().DisplToReal(ACol); }

int TQuillStringGrid::DisplColIndex(int ACol) { return FModel->Columns().RealToDispl(ACol); }

// ACol is a real index and is translated; ARow is passed on as it comes.
void TQuillStringGrid::RepaintLooks(int ACol, int ARow) { RepaintCell(FModel->Columns().RealToDispl(ACol), ARow); }

int TQuillStringGrid::RealRowIndex(int ARow) const { return FModel->Rows().DisplToReal(ARow); }

int TQuillStringGrid::DisplRowIndex(int ARow) const { return FModel->Rows().RealToDispl(ARow); }

bool TQuillStringGrid::IsHiddenColumn(int ColIndex) const { return FModel->Columns().IsHidden(ColIndex); }

bool TQuillStringGrid::IsHiddenRow(int RowIndex) const { return FModel->Rows().IsHidden(RowIndex); }

// Gives 0 while there is no model, so TotalColCount can be asked then too.
int TQuillStringGrid::NumHiddenColumns() const { return FModel ? FModel->Columns().HiddenCount() : 0; }

int TQuillStringGrid::NumHiddenRows() const { return FModel->Rows().HiddenCount(); }

int TQuillStringGrid::TotalColCount() const { return ColCount() + NumHiddenColumns(); }

void TQuillStringGrid::CloseEditor()
{
    if (EditorMode()) SetEditorMode(false);
}

// Columns.

void TQuillStringGrid::HideColumns(int FromCol, int ToCol)
{
    CloseEditor();
    for (int c = std::max(FromCol, 0); c <= ToCol; ++c) {
        // The last shown column is never hidden.
        if (IsHiddenColumn(c) || c >= TotalColCount() || ColCount() <= 1) continue;
        // Taken before the column is marked hidden, while it still has a display place of its own.
        const int displ = FModel->Columns().RealToDispl(c);
        FModel->Columns().SetWidth(c, ColWidths(displ));
        // The axis can only lose its last column, so the hidden one is moved there first. Of five
        // columns, hiding display column 1 moves it to 4 and then cuts the count to 4.
        MoveAxisColumn(displ, ColCount() - 1);
        FModel->Columns().SetHidden(c, true);
        // Moves the focus off the last column before it is cut.
        if (Col() == ColCount() - 1 && Col() > 0) SetCol(Col() - 1);
        SetAxisColCount(ColCount() - 1);
    }
    CellControlsUpdate(false);
    Invalidate();
}

void TQuillStringGrid::UnHideColumns(int FromCol, int ToCol)
{
    CloseEditor();
    for (int c = std::max(FromCol, 0); c <= ToCol; ++c) {
        if (!IsHiddenColumn(c)) continue;
        // Cleared first so that RealToDispl gives the place the column returns to; the axis then
        // grows at its end and the new column is moved there.
        FModel->Columns().SetHidden(c, false);
        const int displ = FModel->Columns().RealToDispl(c);
        SetAxisColCount(ColCount() + 1);
        if (displ != ColCount() - 1) MoveAxisColumn(ColCount() - 1, displ);
        SetColWidths(displ, FModel->Columns().Width(c));
    }
    CellControlsUpdate(false);
    Invalidate();
}

void TQuillStringGrid::UnHideColumnsAll() { UnHideColumns(0, ColCount() + NumHiddenColumns()); }

// Rows.

int TQuillStringGrid::RestoredHeight(int AReal)
{
    // A height of 0 or less means none was saved.
    const int height = FModel->Rows().Row(AReal).Height;
    return height > 0 ? height : DefaultRowHeight();
}

void TQuillStringGrid::HideRows(int FromRow, int ToRow)
{
    FromRow = std::max(FromRow, 0);
    ToRow = std::min(ToRow, FModel->Rows().Total() - 1);
    // The rows newly hidden are consecutive among the shown ones.
    int first = -1;
    int count = 0;
    // This pass only saves heights and counts, stopping at HideableRows(). Marking rows here would
    // shift the display indexes that first + count relies on. For rows 2 to 5 with row 3 already
    // hidden, first is 2 and count 3, which are display rows 2 to 4.
    for (int r = FromRow; r <= ToRow && count < HideableRows(); ++r) {
        if (IsHiddenRow(r)) continue;
        if (first < 0) first = DisplRowIndex(r);
        grid::TRowRecord& record = FModel->Rows().Row(r);
        record.Height = RowHeights(first + count);
        // Keeps these rows out of UnHideRowList, which brings back one filter level only.
        record.Level = grid::TRowRecord::NoFilterLevel;
        ++count;
    }
    if (count == 0) return;
    CloseEditor();
    // Skips hidden rows just as the first pass did, so it marks exactly the rows that were
    // counted.
    for (int r = FromRow, marked = 0; marked < count; ++r)
        if (!IsHiddenRow(r)) {
            FModel->Rows().SetHidden(r, true);
            ++marked;
        }
    RemoveShownRowSizes(first, count);
}

void TQuillStringGrid::UnHideRows(int FromRow, int ToRow)
{
    // FromRow itself must be hidden; otherwise nothing is shown, even if later rows are hidden.
    if (!IsHiddenRow(FromRow)) return;
    CloseEditor();
    ToRow = std::min(ToRow, FModel->Rows().Total() - 1);
    int r = FromRow;
    while (r <= ToRow) {
        if (!IsHiddenRow(r)) {
            ++r;
            continue;
        }
        // A run of hidden rows returns as one block at its own place.
        const int displ = DisplRowIndex(r);
        std::vector<int> heights;
        for (; r <= ToRow && IsHiddenRow(r); ++r) {
            heights.push_back(RestoredHeight(r));
            FModel->Rows().SetHidden(r, false);
        }
        InsertShownRowSizes(displ, heights);
    }
    Invalidate();
}

void TQuillStringGrid::UnHideRowsAll()
{
    if (NumHiddenRows() == 0) return;
    CloseEditor();
    // The list must be taken before ShowMany, as afterwards nothing tells which rows came back.
    const std::vector<int> back = FModel->Rows().HiddenReals();
    FModel->Rows().ShowMany(back);
    RestoreShownRowSizes(back);
    Invalidate();
}

void TQuillStringGrid::HideRowList(const TIntList& RowList)
{
    // Display indexes name the rows as they stand before any is hidden.
    std::vector<unsigned char> drop(static_cast<std::size_t>(RowCount()), 0);
    for (int i = 0; i < RowList.Count(); ++i)
        if (const int displ = RowList.GetInteger(i); displ >= 0 && displ < RowCount())
            drop[static_cast<std::size_t>(displ)] = 1;
    grid::TRowFiltering& filtering = FModel->Filtering();
    // The pass is stored under the current level and the level then rises by one, so UnHideRowList
    // finds it at Level() - 1. Entries out of range were ignored and repeated ones set the same
    // flag.
    HideDisplayRows(std::move(drop), filtering.Level());
    filtering.SetLevel(filtering.Level() + 1);
}

void TQuillStringGrid::HideRealRows(const std::vector<int>& Reals, int Level)
{
    std::vector<unsigned char> drop(static_cast<std::size_t>(RowCount()), 0);
    for (int real : Reals)
        if (real >= 0 && real < FModel->Rows().Total() && !IsHiddenRow(real))
            drop[static_cast<std::size_t>(DisplRowIndex(real))] = 1;
    HideDisplayRows(std::move(drop), Level);
}

void TQuillStringGrid::HideDisplayRows(std::vector<unsigned char> Drop, int Level)
{
    // The grid keeps a row shown: flags past the first HideableRows() go.
    int left = HideableRows();
    bool any = false;
    for (unsigned char& flag : Drop) {
        if (!flag) continue;
        // With HideableRows() at 3 and four flags set, the fourth is cleared and its row stays
        // shown.
        if (left > 0) {
            --left;
            any = true;
        } else {
            flag = 0;
        }
    }
    if (!any) return;
    CloseEditor();
    // The callback saves each height while the axis still has all the rows.
    FModel->Rows().HideDisplayRows(Drop, Level, [&](int Displ, grid::TRowRecord& Record) { Record.Height = RowHeights(Displ); });
    std::vector<int> kept;
    kept.reserve(Drop.size());
    for (std::size_t d = 0; d < Drop.size(); ++d)
        if (!Drop[d]) kept.push_back(RowHeights(static_cast<int>(d)));
    SetShownRowSizes(kept);
    Invalidate();
}

// Called after the model shows the rows again but before the axis knows of them. Reals must be
// ascending, since a single index walks it alongside the shown rows.
void TQuillStringGrid::RestoreShownRowSizes(const std::vector<int>& Reals)
{
    if (Reals.empty()) return;
    // The rows shown before keep their heights in order; the others get back
    // the heights they had.
    std::vector<int> heights;
    heights.reserve(static_cast<std::size_t>(FModel->Rows().ShownCount()));
    std::size_t back = 0;
    // Counts through the old axis. With old heights {20, 30} and real row 1 returning at 25, the
    // result is 20, 25, 30.
    int before = 0;
    for (int d = 0; d < FModel->Rows().ShownCount(); ++d) {
        const int real = RealRowIndex(d);
        if (back < Reals.size() && Reals[back] == real) {
            heights.push_back(RestoredHeight(real));
            ++back;
        } else {
            heights.push_back(RowHeights(before++));
        }
    }
    if (Row() >= static_cast<int>(heights.size())) FocusCell(FixedCols(), FixedRows(), true);
    SetShownRowSizes(heights);
}

void TQuillStringGrid::UnHideRowList()
{
    const int level = FModel->Filtering().Level() - 1;
    // A negative level means no list pass has been made.
    if (level < 0 || NumHiddenRows() == 0) return;
    CloseEditor();
    // Only the rows of the last pass come back; rows hidden otherwise stay
    // hidden with their contents.
    RestoreShownRowSizes(FModel->Rows().ShowLevel(level));
    Invalidate();
}
