// What the grid's file readers and writers ask of the grid whose model they read or fill.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "grid/base/BaseGrid.h"
#include "grid/files/FileSettings.h"
#include "grid/model/GridLines.h"
#include "grid/model/GridModel.h"
#include "grid/model/GridShape.h"

class TCellGraphic;

namespace grid::files {

// The cells a save covers, in display positions. With HiddenCells the
// columns are read as real columns and the hidden ones follow the shown ones.
struct TSaveArea {
    int FirstCol = 0;
    int LastCol = -1;
    int FirstRow = 0;
    int LastRow = -1;
    bool HiddenCells = false;

    int ColCount() const noexcept { return LastCol - FirstCol + 1; }
    int RowCount() const noexcept { return LastRow - FirstRow + 1; }
    // The column of the model a saved column reads.
    int CellCol(const TGridModel& Model, int Col) const { return HiddenCells ? Col : Model.Columns().DisplToReal(Col); }
};

// Where loaded cells go: the first column and row a file's cells fill, the
// grid's fixed columns and rows and its footers kept below them. With
// HiddenCells the hidden columns take part as they do in a save.
struct TLoadPlace {
    int StartCol = 0;
    int StartRow = 0;
    int FixedCols = 0;
    int FixedRows = 0;
    int Footers = 0;
    bool HiddenCells = false;
    // The fixed rows are saved (and so a file's first row may be a header).
    bool SavesFixedRows = false;
};

// Alignment of a cell's text in a column of blank-padded text.
enum class TTextAlign { Left, Right, Center };

// The grid's side of a file: the text a cell saves and the store of a loaded
// one (both the grid's virtuals, so a derived grid and the cell events still
// decide), the export and import notifications, the grid's size and column
// widths, and the progress report. Readers and writers call it per cell and
// row in the order the grid always has.
class TFileOwner {
public:
    // The grid's shown lines: counts, fixed lines, sizes and the column map;
    // and its shape, which says what a save takes in (the fixed cells, rows
    // or columns: every table a save or a copy writes starts where these put
    // it).
    const TGridLines& Lines;
    const TGridShape& Shape;
    TFileOwner(const TGridLines& ALines, const TGridShape& AShape) noexcept : Lines(ALines), Shape(AShape) {}

    virtual void GetSaveCellText(int ACol, int ARow, std::string& Value) = 0;
    // The text a cell gives a file of plain values that other programs read (CSV): the
    // saved text without the marks only this grid reads back. True when that text is a text
    // though it would read as something else (a formula), which the file marks by quoting it.
    virtual bool GetExchangeCellText(int ACol, int ARow, std::string& Value)
    {
        GetSaveCellText(ACol, ARow, Value);
        return false;
    }
    // Whether a cell saves an empty text when it holds no text and no object,
    // so that a save may pass it over: false when the grid's events may give
    // any cell a text (OnSaveCell; the display-text events when shown texts
    // are saved).
    virtual bool SaveTextFollowsStore() const = 0;
    // Whether every cell that holds no object saves its stored text as it
    // is (markup aside): no event, setting or derived grid changes what it
    // shows or saves. A writer may then read such cells off the store.
    virtual bool SavesStoredTexts() const { return false; }
    // Whether a cell that holds no object and stores Stored gives a CSV file exactly that
    // text (its exchange text), so that a writer may read it off the store: a derived grid
    // answers for the texts its own virtuals pass through unchanged.
    virtual bool ExchangesStoredText(std::string_view) const { return false; }
    // Whether the grid draws a text of its markup kind as markup; else every text shows as it is,
    // and a page or a document holds it so.
    virtual bool ShowsMarkup() const { return true; }
    virtual void DoLoadCell(int ACol, int ARow, const std::string& Value) = 0;
    // Stores a field of a file of plain values that other programs write (CSV); MarkedText
    // when the file marked it a text by quoting it (see GetExchangeCellText).
    virtual void DoLoadExchangeCell(int ACol, int ARow, const std::string& Value, bool MarkedText)
    {
        (void)MarkedText;
        DoLoadCell(ACol, ARow, Value);
    }
    virtual void ExportNotification(TExportState AState, int ARow) = 0;
    virtual void ImportNotification(TImportState AState, int ARow) = 0;
    // Whether anybody listens to the progress (a reader then counts its lines
    // first), and the whole percentage done told to the listener (OnFileProgress).
    virtual bool WantsFileProgress() const = 0;
    virtual void FileProgress(int Percent) = 0;

    virtual void SetColCount(int Value) = 0;
    virtual void SetRowCount(int Value) = 0;
    virtual int ColWidth(int ACol) const = 0;
    virtual void SetColWidth(int ACol, int Value) = 0;
    // The merged area a cell lies in, by real column (the area's corners too): the cell itself
    // when it lies in none.
    virtual TRect FullCell(int ACol, int ARow) const = 0;
    // False only when no cell can lie in a merged area, so that a writer need
    // ask no cell for its area; true whenever one may.
    virtual bool MayHaveMergedAreas() const = 0;
    virtual TTextAlign CellTextAlign(int ACol, int ARow) = 0; // ACol: the real column
    // The text a cell holds now, as the grid's Cells reads it.
    virtual std::string CellText(int ACol, int ARow) const = 0;
    // A cell's graphic; null when it has none.
    virtual const TCellGraphic* CellGraphic(int ACol, int ARow) = 0;
    // The kind of row ARow is for the look of its cells that hold nothing:
    // such cells of one column look alike (colours, font, alignment) in every
    // row of one kind, so that a table asks a column's look once per kind.
    // None when the grid may answer such a cell's look cell by cell.
    virtual std::optional<int> PlainCellLookKind(int ARow) = 0;

protected:
    ~TFileOwner() = default;
};

// The side of a file of a grid that is a window: the grid as its base grid,
// whose own members a stream, the clipboard or a load call as they are (row
// heights, cell texts with and without their markup, property objects, the
// undo list, the options, repaints). Its virtual members (a stored text, row
// insertion) still reach a derived grid.
class TBaseGridOwner : public virtual TFileOwner {
public:
    TBaseGrid& Base;
    explicit TBaseGridOwner(TBaseGrid& ABase) noexcept : Base(ABase) {}

protected:
    ~TBaseGridOwner() = default;
};

// Reports the fraction done to the owner's listener when its whole percentage
// differs from Last, the last one reported.
inline void ReportProgress(TFileOwner& Owner, int& Last, double Fraction)
{
    if (!Owner.WantsFileProgress()) return;
    const int percent = static_cast<int>(std::nearbyint(Fraction * 100.0));
    if (percent == Last) return;
    Last = percent;
    Owner.FileProgress(percent);
}

// The first column and row a table save or copy writes: the fixed ones only
// when they are saved.
inline int FirstSavedCol(const TFileOwner& Owner) { return Owner.Shape.SavesFixedCols() ? 0 : Owner.Lines.FixedCols(); }
inline int FirstSavedRow(const TFileOwner& Owner) { return Owner.Shape.SavesFixedRows() ? 0 : Owner.Lines.FixedRows(); }

// Which cells' texts a writer takes, when it takes the cells of Area from its
// first column and row on. A merged area is one value in every file and copy:
// its text goes once, in the first of its cells the writer takes, and its
// other cells are written as cells that hold nothing. Cells and areas are
// named by the save's columns (display columns, or real ones when the hidden
// cells are saved), while the grid keeps its areas by real column. The owner
// is asked once per write whether any merged area may exist; without one no
// cell's area is looked up.
class TMergedTexts {
public:
    TMergedTexts(const TFileOwner& Owner, const TGridModel& Model, const TSaveArea& Area)
        : FOwner(Owner), FShown(Area.HiddenCells ? nullptr : &Model.Columns()), FFirstCol(Area.FirstCol),
          FFirstRow(Area.FirstRow), FMayMerge(Owner.MayHaveMergedAreas())
    {
    }
    // The merged area a cell lies in: the cell itself when it lies in none. Over shown
    // columns the area ends at its last shown column: a hidden column at either end leaves
    // it where its shown columns start and end.
    TRect Area(int ACol, int ARow) const
    {
        if (!FMayMerge) return {ACol, ARow, ACol, ARow};
        if (!FShown) return FOwner.FullCell(ACol, ARow);
        const TRect real = FOwner.FullCell(FShown->DisplToReal(ACol), ARow);
        return {FShown->RealToDispl(real.Left), real.Top, FShown->RealToDispl(real.Right + 1) - 1, real.Bottom};
    }
    // Whether the writer writes the text of the cell at column ACol and row ARow.
    bool Writes(int ACol, int ARow) const
    {
        if (!FMayMerge) return true;
        const TRect area = Area(ACol, ARow);
        return ACol == std::max(area.Left, FFirstCol) && ARow == std::max(area.Top, FFirstRow);
    }

private:
    const TFileOwner& FOwner;
    const TColumnMap* FShown;
    int FFirstCol, FFirstRow;
    bool FMayMerge;
};

} // namespace grid::files
