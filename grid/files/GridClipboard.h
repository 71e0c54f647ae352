// The grid's clipboard: copying and cutting cells as tab-separated text, as
// the top-left cell's rich text and as the grid's own cell stream, pasting
// them back, and the smart fill of a larger selection.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "grid/files/GridFileOwner.h"
#include "platform/graphics/Types.h"
#include "platform/ui/grids/GridTypes.h"

class TNavigation;
class TQuillGridUndoRedo;

namespace grid::files {

class TGridFileOwner;

// A paste refused before it wrote anything: a value it holds would go into a cell of a merged
// area other than its first, which shows the first cell's value alone, so the value would vanish.
class EPasteIntoMergedArea : public EQuillGridError {
public:
    // Area and Cell by display column.
    EPasteIntoMergedArea(const TRect& Area, TPoint Cell);
    TRect Area;
    TPoint Cell;
};

// What the clipboard asks of the grid beyond a file's questions: the cells'
// other texts, whether and how a cell is written (the grid's virtuals and
// paste events) and the grid's clipboard settings; row insertion, undo and
// whether the grid is editable are its base grid's.
class TClipboardOwner : public virtual TBaseGridOwner {
public:
    // The text a formula cell shows: its result, or its formula when the grid shows formulas.
    virtual void DisplayCellText(int ACol, int ARow, std::string& Value) = 0;
    // The check text of a check box cell's state; nothing when it has no check box.
    virtual std::optional<std::string> CheckBoxText(int ACol, int ARow) = 0;
    // Frees the properties (looks, merges, graphics) of the cells of R, by display column.
    virtual void FreeCellProperties(const TGridRect& R) = 0;
    // Marks display row ARow modified when the grid shows its modified rows.
    virtual void MarkRowModified(int ARow) = 0;

    virtual bool CanEditCell(int ACol, int ARow) = 0;
    virtual void PasteCellText(int ACol, int ARow, const std::string& Text) = 0;
    // OnClipboardBeforePasteCell: false keeps the cell as it is; Value may change.
    virtual bool BeforePasteCell(int ACol, int ARow, std::string& Value) = 0;
    // Whether the program decides each pasted cell (OnClipboardBeforePasteCell is set): it is
    // then asked about the cells under a merged area too, and the grid refuses none itself.
    virtual bool DecidesPastedCells() = 0;
    virtual void AfterPasteCell(int ACol, int ARow, const std::string& Value) = 0;
    // OnClipboardAfterPasteWideCell, for a wide-encoded value, which skips the event before.
    virtual void AfterPasteWideCell(int ACol, int ARow, const std::u16string& Value) = 0;
    virtual void BeforePasteCells() = 0;
    virtual void AfterPasteCells() = 0;
    virtual void PastedCells(TPoint Origin, TRect Target, TClipOperation LastOp) = 0;
    virtual void CellsChanged(const TRect& R) = 0;
    virtual bool UseFormattedClipboard() = 0;

protected:
    ~TClipboardOwner() = default;
};

class TGridClipboard {
public:
    // The grid's cells go onto the clipboard as its cell stream too, and come back from it.
    TGridClipboard(TGridModel& Model, TGridFileOwner& Owner) : FModel(Model), FOwner(Owner) {}

    // Copy and cut of a rectangle (the save range).
    void Copy(const TGridRect& R);
    void Cut(const TGridRect& R);
    // Copy and cut of the selection, widened over the merged areas at its
    // corners. With rows or columns picked one by one, the picked ones go
    // (only the picked rows, the picked columns of every saved row) and a cut
    // empties them; with the grid's own cells format the selection goes as a
    // rectangle with its cells' properties, which a cut takes along.
    void CopySelection(const TGridRect& Selection);
    void CutSelection(const TGridRect& Selection);
    // Pastes at a cell between the import notifications.
    void Paste(int ACol, int ARow);
    // Pastes into the selection R from column Left on; a smaller block fills
    // a larger selection when the grid's navigation asks for it. Both refuse,
    // with EPasteIntoMergedArea, a text that would put a value into a cell a
    // merged area covers.
    void PasteSelection(const TGridRect& R, int Left);
    // Pastes tab-separated text as the clipboard's text paste does.
    int PasteTextBlock(int ACol, int ARow, const std::string& Text, int& BlockCols, int& BlockRows);
    // The cells of the last cut are pasted from now on as a copy of them, not moved: the grid
    // shows other cells than those they were cut from.
    void CutPastesAsCopy() { FLastOp = coCopy; }

    // Which lines of a rectangle a copy takes: all, or only the picked rows or columns.
    enum class TLines { All, PickedRows, PickedCols };
    // The cells of R as the clipboard's text (tab-separated, quoted where a
    // cell needs it) and as an HTML table of the texts shown, between the
    // export notifications. Only the filled cells are asked; every row has a
    // field for each column taken, empty ones as tabs alone and as empty
    // table cells (a run of them one spanning cell). EQuillGridError, before
    // any cell is asked, when the filled cells or the empty fields pass the
    // clipboard's bounds.
    struct TCopiedCells {
        std::string Text;
        std::string Html;
    };
    TCopiedCells CopiedCells(const TGridRect& R, TLines Lines = TLines::All);

private:
    void CopyRect(const TGridRect& R, TLines Lines);
    // What a copy of the selection takes, and the selection widened over merged areas.
    struct TCopyArea {
        TGridRect Rect;
        TLines Lines;
    };
    TCopyArea SelectionCopyArea(const TGridRect& Selection);
    TGridRect WidenedOverMerged(const TGridRect& R);
    bool TakesRow(TLines Lines, int ARow);
    // Empties the filled cells of the lines of R a copy took, in one undo step; only
    // those the user may write unless AnyCell.
    void EmptyCells(const TGridRect& R, TLines Lines, bool AnyCell);
    // Inserts rows for a paste, in the grid's undo history too.
    void InsertRows(int ARow, int Count);
    // Pastes the clipboard at a cell (the grid's cells, rich text or text);
    // the number of cells and the block's size.
    int PasteAt(int ACol, int ARow, int& BlockCols, int& BlockRows);
    int PasteTextAt(int ACol, int ARow, int& BlockCols, int& BlockRows);
    // The columns of this grid's copy when Text is that copy, still on the clipboard; 0 otherwise.
    std::size_t OwnCopyWidth(const std::string& Text);
    int PasteCellsAt(int ACol, int ARow, const std::string& Bytes, int& BlockCols, int& BlockRows);
    // Throws EPasteIntoMergedArea when the clipboard's text, pasted at (ACol, ARow) and, for a
    // selection R the block fills row by row or column by column, again in each further row
    // or column, puts a value into a cell a merged area covers. The grid's own cells bring
    // their merged areas with them; a program that decides each pasted cell decides these too.
    void RefuseValuesUnderMergedAreas(int ACol, int ARow, const TGridRect* R);
    // The texts of R's cells that hold something, in reading order.
    struct TFilledCellText {
        int Col;
        int Row;
        std::string Text;
        // The number format the grid keeps for the cell beside its text.
        std::optional<std::string> Format;
        std::pair<int, int> Place() const noexcept { return {Row, Col}; }
    };
    std::vector<TFilledCellText> FilledCellTexts(const TGridRect& R);
    // Stores a pasted value through the paste events when the cell may be written.
    bool PasteThroughEvents(int ACol, int ARow, std::string Value, bool Events = true);
    bool MayWrite(int ACol, int ARow);
    // Grows the grid to at least Cols columns and Rows rows, recorded for undo.
    void GrowTo(int Cols, int Rows);
    // The rows a paste may write: every row but the floating footer's.
    int DataRowCount() const;
    // Tells the grid of a pasted block, with the origin and operation of the last copy or cut.
    void TellPasted(TPoint Origin, TRect Target);
    void FillWithTopLeft(const TGridRect& R);
    void SmartFill(const TGridRect& R, int Pasted);

    TGridModel& FModel;
    TGridFileOwner& FOwner;
    // The top-left cell of the last copy and the last operation.
    TPoint FOrigin{-1, -1};
    TClipOperation FLastOp = coCopy;
    // How each pasted text line is told: a paste into the whole grid or not.
    TImportState FLineNotice = isImportSelRow;
    // What tells this grid's last copy on the clipboard from others': its cell stream and its
    // text, by their hashes, while the clipboard's owner says it holds this program's.
    std::size_t FCellsCopyHash = 0;
    // The last copy's text and how many fields its rows have: the empty
    // fields ending its rows, left out, are pasted back from it as empty cells.
    std::size_t FTextCopyHash = 0;
    int FTextCopyCols = 0;
};

} // namespace grid::files
