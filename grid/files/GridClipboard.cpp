// The grid's clipboard: copying, cutting and pasting cells as tab-separated
// text, as the top-left cell's rich text and as the grid's own cell stream.
#include "grid/files/GridClipboard.h"

#include "grid/base/GridUndoRedo.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilLineBreaks.h"
#include "grid/files/BinRecords.h"
#include "grid/files/ClipboardText.h"
#include "grid/files/ExportSize.h"
#include "grid/files/GridFiles.h"
#include "grid/files/SavedCells.h"
#include "grid/files/StreamWindow.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ClipboardExchange.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace grid::files {

namespace {

unsigned RichTextFormat() { return RegisterClipboardFormat("Rich Text Format"); }
unsigned GridCellsFormat() { return RegisterClipboardFormat(GridCellsClipboardFormatName); }

} // namespace

bool TGridClipboard::MayWrite(int ACol, int ARow)
{
    if (FOwner.Navigation().AllowClipboardAlways()) return true;
    return FOwner.Editable() && FOwner.CanEditCell(ACol, ARow);
}

void TGridClipboard::InsertRows(int ARow, int Count)
{
    FOwner.InsertRows(ARow, Count);
    if (TQuillGridUndoRedo* undo = FOwner.UndoRedo()) undo->RegisterRowsInserted(ARow, Count);
}

bool TGridClipboard::PasteThroughEvents(int ACol, int ARow, std::string Value, bool Events)
{
    if (!MayWrite(ACol, ARow)) return false;
    if (Events && !FOwner.BeforePasteCell(ACol, ARow, Value)) return false;
    FOwner.PasteCellText(ACol, ARow, Value);
    if (Events) FOwner.AfterPasteCell(ACol, ARow, Value);
    return true;
}

TGridClipboard::TCopiedCells TGridClipboard::CopiedCells(const TGridRect& R)
{
    TNavigation& navigation = FOwner.Navigation();
    const std::int64_t cols = std::int64_t{R.Right} - R.Left + 1, rows = std::int64_t{R.Bottom} - R.Top + 1;
    FOwner.ExportNotification(esExportStart, -1);
    TCopiedCells copied;
    std::string& text = copied.Text;
    std::string cell;
    // Only the cells that hold something are asked; the others are empty fields.
    const TSaveArea area{R.Left, R.Right, R.Top, R.Bottom, false};
    TSavedCells saved(FModel, area, !FOwner.SaveTextFollowsStore());
    for (int row = R.Top; row <= R.Bottom; ++row) {
        FOwner.ExportNotification(esExportNextRow, row);
        std::vector<std::string>& shown = copied.Shown.emplace_back(static_cast<std::size_t>(cols));
        int col = R.Left;
        const auto emptyFieldsTo = [&](int End) {
            for (; col < End; ++col)
                if (col < R.Right) text += '\t';
        };
        for (const int filled : saved.Columns(row)) {
            emptyFieldsTo(filled);
            FOwner.GetSaveCellText(FOwner.RealColIndex(col), row, cell);
            const bool markup = cell.find("</") != std::string::npos;
            std::string& shownCell = shown[static_cast<std::size_t>(col - R.Left)];
            // A formula shows its result, which is what a program taking the table wants.
            if (ClassifyCellText(cell, false) == grid::ctkFormula)
                FOwner.DisplayCellText(FOwner.RealColIndex(col), row, shownCell);
            else
                shownCell = markup ? FOwner.StrippedCellText(FOwner.RealColIndex(col), row) : cell;
            if (markup && !navigation.CopyHTMLTagsToClipboard()) cell = shownCell;
            // Spreadsheets read a cell's line breaks as vertical tabs inside quotes.
            if (FOwner.ExcelClipboardFormat() && cell.find_first_of("\r\n") != std::string::npos)
                text += QuoteWithVTBreaks(cell);
            else
                AppendClipboardField(text, cell);
            if (col < R.Right) text += '\t';
            ++col;
        }
        emptyFieldsTo(R.Right + 1);
        if (rows > 1) text += "\r\n";
    }
    FOwner.ExportNotification(esExportDone, -1);
    return copied;
}

void TGridClipboard::CopyRect(const TGridRect& R)
{
    TNavigation& navigation = FOwner.Navigation();
    // The text gives every row a field for every column, the cell stream
    // every cell a record: a rectangle beyond the text's bounds is refused
    // before the clipboard changes, and one beyond the stream's goes as text.
    const std::int64_t cols = std::int64_t{R.Right} - R.Left + 1, rows = std::int64_t{R.Bottom} - R.Top + 1;
    CheckTextTableSize(cols, rows, cols, "the clipboard");
    const bool withCells = navigation.AllowFmtClipboard() && cols * rows <= kMostTableCells;
    FOrigin = {R.Left, R.Top};
    const TCopiedCells copied = CopiedCells(R);
    Clipboard()->Open();
    const auto close = rtl::ScopeExit([] { Clipboard()->Close(); });
    Clipboard()->SetAsText(copied.Text);
    FTextCopyHash = std::hash<std::string>{}(copied.Text);
    // Programs that paste formatted cells take the shown texts as a table.
    Clipboard()->SetAsBytes(RegisterClipboardFormat("HTML Format"), ui::HtmlTableOfRows(copied.Shown));
    if (navigation.AllowRTFClipboard()) {
        // Rich text travels as the 8-bit text it is, as every other program reads it.
        const std::string rich = FOwner.CellText(FOwner.RealColIndex(R.Left), R.Top);
        if (rich.find("{\\") != std::string::npos) Clipboard()->SetAsBytes(RichTextFormat(), rich);
    }
    if (withCells) {
        TStringStream cells;
        WriteBinStream(FModel, FOwner, {R.Left, R.Top, R.Right, R.Bottom}, cells);
        FCellsCopyHash = std::hash<std::string>{}(cells.DataString());
        Clipboard()->SetAsBytes(GridCellsFormat(), cells.DataString());
    }
}

void TGridClipboard::Copy(const TGridRect& R)
{
    CopyRect(R);
    FLastOp = coCopy;
}

void TGridClipboard::Cut(const TGridRect& R)
{
    CopyRect(R);
    {
        const TUndoSequence sequence(FOwner.UndoRedo());
        // A cell that holds no text and no object (check boxes and merged
        // areas are objects) has nothing to clear: only the filled cells are
        // visited, however large the rectangle.
        const TSaveArea area{R.Left, R.Right, R.Top, R.Bottom, false};
        TSavedCells filled(FModel, area, false);
        for (int row = R.Top; row <= R.Bottom; ++row)
            for (const int col : filled.Columns(row))
                if (MayWrite(col, row)) FOwner.PasteCellText(col, row, {});
    }
    FLastOp = coCut;
    FOwner.CellsChanged({R.Left, R.Top, R.Right, R.Bottom});
}

void TGridClipboard::TellPasted(TPoint Origin, TRect Target)
{
    FOwner.PastedCells(Origin, Target, FLastOp);
    // Cut cells are moved by their first paste: the cells they left are empty, and a second
    // paste of them is a copy of what was moved.
    CutPastesAsCopy();
}

void TGridClipboard::GrowTo(int Cols, int Rows)
{
    const TGridSize before{FOwner.ColCount(), FOwner.RowCount()};
    // Recorded before the new cells are written, so that undo gives the size back after them.
    if (TQuillGridUndoRedo* undo = FOwner.UndoRedo())
        undo->RegisterResize(before, {std::max(Cols, before.Cols), std::max(Rows, before.Rows)});
    if (Cols > before.Cols) FOwner.SetColCount(Cols);
    if (Rows > before.Rows) FOwner.SetRowCount(Rows);
}

void TGridClipboard::CutSelection(const TGridRect& R)
{
    Cut(R);
    // The selection's properties went with its cells onto the clipboard.
    if (FOwner.Navigation().AllowFmtClipboard()) FOwner.FreeCellProperties(R);
}

int TGridClipboard::PasteAt(int ACol, int ARow, int& BlockCols, int& BlockRows)
{
    BlockCols = BlockRows = 0;
    if (ACol < 0 || ARow < 0) return 0;
    if (FOwner.UseFormattedClipboard())
        if (const auto cells = Clipboard()->GetAsBytes(GridCellsFormat()))
            return PasteCellsAt(ACol, ARow, *cells, BlockCols, BlockRows);
    if (FOwner.Navigation().AllowRTFClipboard())
        if (const auto rich = Clipboard()->GetAsBytes(RichTextFormat())) {
            BlockCols = BlockRows = 1;
            PasteThroughEvents(ACol, ARow, ClipboardRichText(*rich));
            return 0;
        }
    return PasteTextAt(ACol, ARow, BlockCols, BlockRows);
}

int TGridClipboard::PasteCellsAt(int ACol, int ARow, const std::string& Bytes, int& BlockCols, int& BlockRows)
{
    TNavigation& navigation = FOwner.Navigation();
    int cols = 0, rows = 0;
    ReadCellStreamSize(Bytes, cols, rows);
    FOwner.BeforePasteCells();
    const auto after = rtl::ScopeExit([this] { FOwner.AfterPasteCells(); });
    const TUndoSequence sequence(FOwner.UndoRedo());
    const bool growCols = navigation.AllowClipboardColGrow() && ACol + cols > FOwner.ColCount();
    const bool growRows = navigation.ClipboardPasteAction() != paInsert && navigation.AllowClipboardRowGrow() &&
                          ARow + rows > FOwner.RowCount();
    GrowTo(growCols ? ACol + cols : 0, growRows ? ARow + rows : 0);
    if (navigation.ClipboardPasteAction() == paInsert) InsertRows(ARow, rows);
    // The stream writes the cells itself: their texts before and after go into the history.
    const TGridRect block{ACol, ARow, std::min(ACol + cols, FOwner.ColCount()) - 1,
                          std::min(ARow + rows, FOwner.RowCount()) - 1};
    std::vector<std::string> before;
    if (FOwner.UndoRedo())
        for (int row = block.Top; row <= block.Bottom; ++row)
            for (int col = block.Left; col <= block.Right; ++col)
                before.push_back(FOwner.CellText(FOwner.RealColIndex(col), row));
    TStreamWindow source(Bytes, "Cell stream");
    ReadBinStream(FModel, FOwner, FOwner.LoadPlace(), {ACol, ARow}, source, true);
    if (TQuillGridUndoRedo* undo = FOwner.UndoRedo()) {
        auto old = before.begin();
        for (int row = block.Top; row <= block.Bottom; ++row)
            for (int col = block.Left; col <= block.Right; ++col, ++old) {
                const int real = FOwner.RealColIndex(col);
                if (std::string now = FOwner.CellText(real, row); now != *old) undo->RegisterChange(real, row, *old, now);
            }
    }
    BlockCols = cols;
    BlockRows = rows;
    const bool ours = FCellsCopyHash != 0 && std::hash<std::string>{}(Bytes) == FCellsCopyHash &&
                      Clipboard()->HoldsOwnContents();
    TellPasted(ours ? FOrigin : TPoint{-1, -1}, {ACol, ARow, ACol + cols - 1, ARow + rows - 1});
    FOwner.CellsChanged(
        {ACol, ARow, std::min(ACol + cols, FOwner.ColCount()) - 1, std::min(ARow + rows, FOwner.RowCount()) - 1});
    return cols * rows;
}

int TGridClipboard::PasteTextAt(int ACol, int ARow, int& BlockCols, int& BlockRows)
{
    BlockCols = BlockRows = 0;
    if (!(FOwner.Editable() || FOwner.Navigation().AllowClipboardAlways())) return 0;
    return PasteTextBlock(ACol, ARow, Clipboard()->AsText(), BlockCols, BlockRows);
}

int TGridClipboard::PasteTextBlock(int ACol, int ARow, const std::string& Text, int& BlockCols, int& BlockRows)
{
    TNavigation& navigation = FOwner.Navigation();
    BlockCols = BlockRows = 0;
    const auto lines = ParseClipboardText(Text);
    int cells = 0, lastCol = ACol, lastRow = ARow;
    {
        const TUndoSequence sequence(FOwner.UndoRedo());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int row = ARow + static_cast<int>(i);
            if (navigation.ClipboardPasteAction() == paInsert) InsertRows(row, 1);
            else if (row >= FOwner.RowCount()) {
                if (!navigation.AllowClipboardRowGrow()) break;
                GrowTo(0, row + 1);
            }
            FOwner.ImportNotification(FLineNotice, row);
            for (std::size_t j = 0; j < lines[i].size(); ++j) {
                const int col = ACol + static_cast<int>(j);
                ++cells;
                if (col >= FOwner.ColCount()) {
                    if (!navigation.AllowClipboardColGrow()) continue;
                    GrowTo(col + 1, 0);
                }
                PasteThroughEvents(col, row, lines[i][j]);
                lastCol = std::max(lastCol, col);
            }
            lastRow = row;
            BlockCols = std::max(BlockCols, static_cast<int>(lines[i].size()));
            ++BlockRows;
        }
    }
    // Only this grid's own copy, still on the clipboard, has cells it was copied from: a text
    // another program put there (even the same text) is pasted as it reads.
    const bool ours = FTextCopyHash != 0 && std::hash<std::string>{}(Text) == FTextCopyHash &&
                      Clipboard()->HoldsOwnContents();
    TellPasted(ours ? FOrigin : TPoint{-1, -1}, {ACol, ARow, lastCol, lastRow});
    FOwner.CellsChanged({ACol, ARow, lastCol, lastRow});
    return cells;
}

void TGridClipboard::Paste(int ACol, int ARow)
{
    int cols, rows;
    FOwner.ImportNotification(isImportStart, ARow);
    FLineNotice = isImportNewRow;
    const auto selRows = rtl::ScopeExit([this] { FLineNotice = isImportSelRow; });
    PasteAt(ACol, ARow, cols, rows);
    FOwner.ImportNotification(isImportDone, -1);
}

void TGridClipboard::PasteSelection(const TGridRect& R, int Left)
{
    FOwner.ImportNotification(isImportStart, R.Top);
    int blockCols = 0, blockRows = 0;
    const int pasted = PasteAt(Left, R.Top, blockCols, blockRows);
    const int selected = (R.Right - R.Left + 1) * (R.Bottom - R.Top + 1);
    if (FOwner.Navigation().AllowSmartClipboard() && pasted > 0 && pasted < selected) {
        if (pasted == 1) {
            FillWithTopLeft(R);
        } else if (R.Bottom > R.Top && R.Right > R.Left) {
            // A one-row block goes into every selected row, a one-column block into every column.
            if (blockRows == 1)
                for (int row = R.Top + 1; row <= R.Bottom; ++row) PasteAt(Left, row, blockCols, blockRows);
            else if (blockCols == 1)
                for (int col = R.Left + 1; col <= R.Right; ++col) PasteAt(col, R.Top, blockCols, blockRows);
        } else {
            SmartFill(R, R.Bottom > R.Top ? blockRows : blockCols);
        }
    }
    FOwner.ImportNotification(isImportDone, -1);
    FOwner.CellsChanged({R.Left, R.Top, R.Right, R.Bottom});
}

} // namespace grid::files
