// The grid's clipboard: copying, cutting and pasting cells as tab-separated
// text, as the top-left cell's rich text and as the grid's own cell stream.
#include "grid/files/GridClipboard.h"

#include "grid/base/GridUndoRedo.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/util/QuillUtilLineBreaks.h"
#include "grid/files/BinRecords.h"
#include "grid/files/ClipboardText.h"
#include "grid/files/ExportSize.h"
#include "grid/files/GridFiles.h"
#include "grid/files/HtmlCellMarkup.h"
#include "grid/files/SavedCells.h"
#include "grid/files/StreamWindow.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ClipboardExchange.h"
#include "render/HTMLUtils.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grid::files {

namespace {

unsigned RichTextFormat() { return RegisterClipboardFormat("Rich Text Format"); }
unsigned GridCellsFormat() { return RegisterClipboardFormat(GridCellsClipboardFormatName); }

// The lines of a pasted text, each with the number of fields it is pasted as: this grid's own
// copy (Width its columns) left out the empty fields ending its rows, which are pasted back as
// the empty cells they were, a row of nothing but those too.
class TPastedLines {
public:
    TPastedLines(std::string_view Text, std::size_t Width) : FRows(Text), FWidth(Width)
    {
        FMore = FRows.Next(FLine) || Width > 0;
    }
    bool More() const noexcept { return FMore; }
    void Next() { FMore = FRows.Next(FLine); }
    std::vector<std::string>& Line() noexcept { return FLine; }
    std::size_t Fields() const noexcept { return std::max(FLine.size(), FWidth); }

private:
    TClipboardRows FRows;
    std::size_t FWidth;
    std::vector<std::string> FLine;
    bool FMore = false;
};

std::string CellPlace(TPoint Cell) { return "column " + std::to_string(Cell.X + 1) + ", row " + std::to_string(Cell.Y + 1); }

} // namespace

EPasteIntoMergedArea::EPasteIntoMergedArea(const TRect& AArea, TPoint ACell)
    : EQuillGridError("Nothing was pasted: a value would go into the cell at " + CellPlace(ACell) +
                      ", which the merged cells from " + CellPlace({AArea.Left, AArea.Top}) + " to " +
                      CellPlace({AArea.Right, AArea.Bottom}) + " cover, showing their first cell alone"),
      Area(AArea), Cell(ACell)
{
}

bool TGridClipboard::MayWrite(int ACol, int ARow)
{
    if (FOwner.Navigation.AllowClipboardAlways()) return true;
    return FOwner.Base.Options().Contains(goEditing) && FOwner.CanEditCell(ACol, ARow);
}

void TGridClipboard::InsertRows(int ARow, int Count)
{
    FOwner.Base.InsertRows(ARow, Count);
    if (TQuillGridUndoRedo* undo = FOwner.Base.UndoRedo()) undo->RegisterRowsInserted(ARow, Count);
}

bool TGridClipboard::PasteThroughEvents(int ACol, int ARow, std::string Value, bool Events)
{
    if (!MayWrite(ACol, ARow)) return false;
    // A wide-encoded value is stored in its one encoding and told as the 16-bit text it is.
    if (Events && ClassifyCellText(Value, false) == grid::ctkWide) {
        const std::u16string wide = DecodeWideCellText(Value);
        FOwner.PasteCellText(ACol, ARow, EncodeWideCellText(wide));
        FOwner.AfterPasteWideCell(ACol, ARow, wide);
        return true;
    }
    if (Events && !FOwner.BeforePasteCell(ACol, ARow, Value)) return false;
    FOwner.PasteCellText(ACol, ARow, Value);
    if (Events) FOwner.AfterPasteCell(ACol, ARow, Value);
    return true;
}

namespace {

// The columns a copy takes, and the field each goes to in the copied rows:
// every column of the rectangle, or the picked ones only.
class TTakenColumns {
public:
    TTakenColumns(const TGridRect& R, bool PickedOnly, const grid::TGridModel& Model)
        : FLeft(R.Left), FCount(R.Right - R.Left + 1)
    {
        if (!PickedOnly) return;
        FField.assign(static_cast<std::size_t>(FCount), -1);
        FCount = 0;
        for (int col = R.Left; col <= R.Right; ++col)
            if (Model.ColSelect().Get(col)) FField[static_cast<std::size_t>(col - R.Left)] = FCount++;
    }
    // The field of a column; -1 when it is not taken.
    int Field(int Col) const { return FField.empty() ? Col - FLeft : FField[static_cast<std::size_t>(Col - FLeft)]; }
    int Count() const noexcept { return FCount; }

private:
    int FLeft;
    int FCount;
    std::vector<int> FField;
};

// What a copy of R holds apart from its cells' texts: how many rows it has, how many
// cells it asks for their texts, and the bytes of its empty fields and row ends (in the
// text, and the HTML's empty cells that end a row).
struct TCopySize {
    std::int64_t Rows = 0;
    std::int64_t Cells = 0;
    std::int64_t BlankBytes = 0;
};

// The error of a copy of Cols by Rows cells past the clipboard's Bound.
EQuillGridError CopyTooLarge(std::int64_t Cols, std::int64_t Rows, const std::string& Bound)
{
    return EQuillGridError("Cannot copy " + std::to_string(Cols) + " columns and " + std::to_string(Rows) +
                           " rows to the clipboard: it takes at most " + Bound);
}

// A copy's text and table hold this many bytes for a row besides its fields and the
// tabs between them: a line end (CR LF) and a table row with an empty cell spanning its
// end ("<tr><td colspan="100000"></td></tr>").
constexpr std::int64_t kRowBytes = 2 + 37;

} // namespace

// Rows are picked one by one only while the mouse picks them so: the model's marks are then the selection.
bool TGridClipboard::TakesRow(TLines Lines, int ARow)
{
    return Lines != TLines::PickedRows || FModel.RowSelect().Get(ARow);
}

TGridClipboard::TCopiedCells TGridClipboard::CopiedCells(const TGridRect& R, TLines Lines)
{
    TNavigation& navigation = FOwner.Navigation;
    const TTakenColumns columns(R, Lines == TLines::PickedCols, FModel);
    const TSaveArea area{R.Left, R.Right, R.Top, R.Bottom, false};
    // The size is counted first, so that a copy past the bounds is refused
    // before any cell is asked and before the clipboard changes.
    TCopySize size;
    {
        TSavedCells saved(FModel, area, !FOwner.SaveTextFollowsStore());
        for (int row = R.Top; row <= R.Bottom; ++row) {
            if (!TakesRow(Lines, row)) continue;
            ++size.Rows;
            for (const int filled : saved.Columns(row))
                if (columns.Field(filled) >= 0) ++size.Cells;
            size.BlankBytes += kRowBytes + std::max(columns.Count() - 1, 0);
            if (size.Cells > kMostTableCells || size.BlankBytes > kMostBlankBytes || size.Rows > kMostFileRows)
                throw CopyTooLarge(columns.Count(), R.Bottom - R.Top + 1,
                                   std::to_string(kMostTableCells) + " filled cells, " + std::to_string(kMostFileRows) +
                                       " rows and " + std::to_string(kMostBlankBytes) + " bytes of empty cells");
        }
    }
    FOwner.ExportNotification(esExportStart, -1);
    TCopiedCells copied;
    std::string& text = copied.Text;
    // Every row has a field for each column taken, an empty one too (the text's tabs, the
    // table's cells), so that a program reading the copy finds its columns in every row.
    ui::THtmlTableWriter table(static_cast<std::size_t>(columns.Count()));
    std::string cell, shown;
    TSavedCells saved(FModel, area, !FOwner.SaveTextFollowsStore());
    const TMergedTexts merged(FOwner, FModel, area);
    // A merged area is one table cell, spanning the fields and rows of it the copy takes.
    const auto tableSpans = [&](int Col, int Row) {
        const TRect cellArea = merged.Area(Col, Row);
        int lastField = columns.Field(Col);
        for (int c = Col + 1; c <= std::min(cellArea.Right, R.Right); ++c) lastField = std::max(lastField, columns.Field(c));
        std::size_t rows = 0;
        for (int r = Row; r <= std::min(cellArea.Bottom, R.Bottom); ++r) rows += TakesRow(Lines, r) ? 1 : 0;
        return std::pair{static_cast<std::size_t>(lastField - columns.Field(Col) + 1), rows};
    };
    std::size_t copiedRow = 0;
    for (int row = R.Top; row <= R.Bottom; ++row) {
        if (!TakesRow(Lines, row)) continue;
        FOwner.ExportNotification(esExportNewRow, row);
        // Fields are separated by tabs: a field goes after as many as its place in the row.
        int tabs = 0;
        for (const int col : saved.Columns(row)) {
            const int field = columns.Field(col);
            if (field < 0) continue;
            const int real = FOwner.Lines.RealColIndex(col);
            // A merged area goes once, as a spreadsheet copies one.
            if (!merged.Writes(col, row)) continue;
            const auto [colSpan, rowSpan] = tableSpans(col, row);
            FOwner.GetSaveCellText(real, row, cell);
            if (cell.empty()) {
                table.Cell(copiedRow, static_cast<std::size_t>(field), {}, colSpan, rowSpan);
                continue;
            }
            // Text kept wide-encoded goes as the text it is.
            if (cell.starts_with("|\\")) cell = rtl::Utf16ToUtf8(DecodeWideCellText(cell));
            // Markup is what the grid draws as markup: a grid drawing none shows its tags as text,
            // so the table and the text take them as text, as the HTML export writes them.
            const bool markup = ClassifyCellText(cell, FOwner.ShowsMarkup()) == grid::ctkHTML;
            // A formula shows its result, which is what a program taking the table wants.
            const bool formula = ClassifyCellText(cell, false) == grid::ctkFormula;
            if (formula) {
                shown.clear();
                FOwner.DisplayCellText(real, row, shown);
            } else {
                shown = markup ? StripHTMLMarkup(FOwner.Base.GetCellEx(real, row)) : cell;
            }
            // The table keeps the look the markup gives, written as the HTML export writes it.
            const auto tableField = static_cast<std::size_t>(field);
            if (markup && !formula) table.MarkupCell(copiedRow, tableField, CellMarkupAsHTML(cell, false), colSpan, rowSpan);
            else table.Cell(copiedRow, tableField, shown, colSpan, rowSpan);
            if (markup && !navigation.CopyHTMLTagsToClipboard()) cell = shown;
            text.append(static_cast<std::size_t>(field - tabs), '\t');
            tabs = field;
            // Spreadsheets read a cell's line breaks as vertical tabs inside quotes.
            if (FOwner.ExcelClipboardFormat && cell.find_first_of("\r\n") != std::string::npos)
                text += QuoteWithVTBreaks(cell);
            else
                AppendClipboardField(text, cell);
        }
        text.append(static_cast<std::size_t>(std::max(columns.Count() - 1 - tabs, 0)), '\t');
        if (size.Rows > 1) text += "\r\n";
        ++copiedRow;
    }
    copied.Html = table.Finish(copiedRow);
    FOwner.ExportNotification(esExportDone, -1);
    return copied;
}

void TGridClipboard::CopyRect(const TGridRect& R, TLines Lines)
{
    TNavigation& navigation = FOwner.Navigation;
    const std::int64_t cols = std::int64_t{R.Right} - R.Left + 1, rows = std::int64_t{R.Bottom} - R.Top + 1;
    if (cols > kMostFileCols) throw CopyTooLarge(cols, rows, std::to_string(kMostFileCols) + " columns");
    // The cell stream gives every cell of the rectangle a record: a rectangle
    // beyond the tables' bound goes as text alone.
    const bool withCells = navigation.AllowFmtClipboard() && Lines == TLines::All && TableAreaFits(cols, rows);
    TCopiedCells copied = CopiedCells(R, Lines);
    FOrigin = {R.Left, R.Top};
    Clipboard()->Open();
    const auto close = rtl::ScopeExit([] { Clipboard()->Close(); });
    Clipboard()->SetAsText(copied.Text);
    FTextCopyHash = std::hash<std::string>{}(copied.Text);
    FTextCopyCols = Lines == TLines::PickedCols ? TTakenColumns(R, true, FModel).Count() : static_cast<int>(cols);
    // Programs that paste formatted cells take the shown texts as a table.
    Clipboard()->SetAsBytes(RegisterClipboardFormat("HTML Format"), std::move(copied.Html));
    if (navigation.AllowRTFClipboard()) {
        // Rich text travels as the 8-bit text it is, as every other program reads it.
        const std::string rich = FOwner.CellText(FOwner.Lines.RealColIndex(R.Left), R.Top);
        if (rich.find("{\\") != std::string::npos) Clipboard()->SetAsBytes(RichTextFormat(), rich);
    }
    if (withCells) {
        TStringStream cells;
        WriteBinStream(FModel, FOwner, {R.Left, R.Top, R.Right, R.Bottom}, cells);
        FCellsCopyHash = std::hash<std::string>{}(cells.DataString());
        Clipboard()->SetAsBytes(GridCellsFormat(), cells.DataString());
    }
}

TGridRect TGridClipboard::WidenedOverMerged(const TGridRect& R)
{
    const TMergedTexts merged(FOwner, FModel, {R.Left, R.Right, R.Top, R.Bottom, false});
    const TRect first = merged.Area(R.Left, R.Top), last = merged.Area(R.Right, R.Bottom);
    return {std::min(R.Left, first.Left), std::min(R.Top, first.Top), std::max(R.Right, last.Right),
            std::max(R.Bottom, last.Bottom)};
}

TGridClipboard::TCopyArea TGridClipboard::SelectionCopyArea(const TGridRect& Selection)
{
    // The cells format carries a rectangle: with it the selection goes whole.
    if (FOwner.Navigation.AllowFmtClipboard()) return {Selection, TLines::All};
    const TSaveArea save = FOwner.SaveArea(false);
    if (FOwner.MouseActions.DisjunctRowSelect())
        return {{FOwner.Lines.FixedCols(), save.FirstRow, FOwner.Lines.ColCount() - FOwner.Lines.FixedRightCols() - 1, save.LastRow},
                TLines::PickedRows};
    if (FOwner.MouseActions.DisjunctColSelect())
        return {{save.FirstCol, save.FirstRow, save.LastCol, save.LastRow}, TLines::PickedCols};
    return {Selection, TLines::All};
}

void TGridClipboard::Copy(const TGridRect& R)
{
    CopyRect(R, TLines::All);
    FLastOp = coCopy;
}

void TGridClipboard::CopySelection(const TGridRect& Selection)
{
    const TCopyArea area = SelectionCopyArea(WidenedOverMerged(Selection));
    CopyRect(area.Rect, area.Lines);
    FLastOp = coCopy;
}

void TGridClipboard::EmptyCells(const TGridRect& R, TLines Lines, bool AnyCell)
{
    const TUndoSequence sequence(FOwner.Base.UndoRedo());
    const TTakenColumns columns(R, Lines == TLines::PickedCols, FModel);
    // A cell that holds no text and no object (check boxes and merged areas
    // are objects) has nothing to clear: only the filled cells are visited,
    // however large the rectangle.
    const TSaveArea area{R.Left, R.Right, R.Top, R.Bottom, false};
    TSavedCells filled(FModel, area, false);
    for (int row = R.Top; row <= R.Bottom; ++row) {
        if (!TakesRow(Lines, row)) continue;
        for (const int col : filled.Columns(row))
            if (columns.Field(col) >= 0 && (AnyCell || MayWrite(col, row))) FOwner.PasteCellText(col, row, {});
        if (Lines != TLines::PickedCols) FOwner.MarkRowModified(row);
    }
}

void TGridClipboard::Cut(const TGridRect& R)
{
    CopyRect(R, TLines::All);
    EmptyCells(R, TLines::All, false);
    FLastOp = coCut;
    FOwner.CellsChanged({R.Left, R.Top, R.Right, R.Bottom});
}

void TGridClipboard::CutSelection(const TGridRect& Selection)
{
    const TGridRect widened = WidenedOverMerged(Selection);
    const TCopyArea copied = SelectionCopyArea(widened);
    CopyRect(copied.Rect, copied.Lines);
    // Picked rows and columns are emptied whatever the cells' editing says,
    // the cells the copy took only: fixed cells and hidden columns stay.
    if (FOwner.MouseActions.DisjunctRowSelect()) {
        EmptyCells({FOwner.Lines.FixedCols(), FOwner.Lines.FixedRows(), FOwner.Lines.ColCount() - FOwner.Lines.FixedRightCols() - 1,
                    FOwner.Lines.RowCount() - 1},
                   TLines::PickedRows, true);
    } else if (FOwner.MouseActions.DisjunctColSelect()) {
        const TSaveArea save = FOwner.SaveArea(false);
        EmptyCells({FOwner.Lines.FixedCols(), save.FirstRow, FOwner.Lines.ColCount() - 1, save.LastRow}, TLines::PickedCols, true);
    } else {
        EmptyCells(widened, TLines::All, false);
        // The selection's properties went with its cells onto the clipboard.
        if (FOwner.Navigation.AllowFmtClipboard()) FOwner.FreeCellProperties(widened);
    }
    FLastOp = coCut;
    FOwner.CellsChanged({widened.Left, widened.Top, widened.Right, widened.Bottom});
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
    const TGridSize before{FOwner.Lines.ColCount(), FOwner.Lines.RowCount()};
    // Recorded before the new cells are written, so that undo takes the new columns and rows
    // away after them: the rows as rows inserted, which undo finds by their names wherever a
    // hide, a filter or a sort took them since, leaving every other row.
    TQuillGridUndoRedo* undo = FOwner.Base.UndoRedo();
    // The columns added stand last among the real columns; the history counts those.
    const int hiddenCols = FOwner.Lines.TotalColCount() - before.Cols;
    if (undo && Cols > before.Cols)
        undo->RegisterResize({before.Cols + hiddenCols, before.Rows}, {Cols + hiddenCols, before.Rows});
    if (Cols > before.Cols) FOwner.SetColCount(Cols);
    if (Rows <= before.Rows) return;
    FOwner.SetRowCount(Rows);
    // The floating footer's text goes on to the new last row: the rows added stand before it,
    // the row that held it first among them.
    const int footer = FOwner.Base.LastRowIsFooter() ? 1 : 0;
    if (undo) undo->RegisterRowsInserted(before.Rows - footer, FOwner.Lines.RowCount() - before.Rows);
}

int TGridClipboard::DataRowCount() const
{
    return FOwner.Lines.RowCount() - (FOwner.Base.LastRowIsFooter() ? 1 : 0);
}

int TGridClipboard::PasteAt(int ACol, int ARow, int& BlockCols, int& BlockRows)
{
    BlockCols = BlockRows = 0;
    if (ACol < 0 || ARow < 0) return 0;
    if (FOwner.UseFormattedClipboard())
        if (const auto cells = Clipboard()->GetAsBytes(GridCellsFormat()))
            return PasteCellsAt(ACol, ARow, *cells, BlockCols, BlockRows);
    if (FOwner.Navigation.AllowRTFClipboard())
        if (const auto rich = Clipboard()->GetAsBytes(RichTextFormat())) {
            BlockCols = BlockRows = 1;
            PasteThroughEvents(ACol, ARow, ClipboardRichText(*rich));
            return 0;
        }
    return PasteTextAt(ACol, ARow, BlockCols, BlockRows);
}

std::vector<TGridClipboard::TFilledCellText> TGridClipboard::FilledCellTexts(const TGridRect& R)
{
    std::vector<TFilledCellText> texts;
    const TSaveArea area{R.Left, R.Right, R.Top, R.Bottom, false};
    TSavedCells filled(FModel, area, false);
    const TBaseGrid* grid = FOwner.Base.UndoRedo() ? FOwner.Base.UndoRedo()->Grid() : nullptr;
    for (int row = R.Top; row <= R.Bottom; ++row)
        for (const int col : filled.Columns(row)) {
            const int real = FOwner.Lines.RealColIndex(col);
            texts.push_back({col, row, FOwner.CellText(real, row), grid ? grid->KeptNumberFormat(real, row) : std::nullopt});
        }
    return texts;
}

int TGridClipboard::PasteCellsAt(int ACol, int ARow, const std::string& Bytes, int& BlockCols, int& BlockRows)
{
    TNavigation& navigation = FOwner.Navigation;
    int cols = 0, rows = 0;
    ReadCellStreamSize(Bytes, cols, rows);
    FOwner.BeforePasteCells();
    const auto after = rtl::ScopeExit([this] { FOwner.AfterPasteCells(); });
    const TUndoSequence sequence(FOwner.Base.UndoRedo());
    const bool growCols = navigation.AllowClipboardColGrow() && ACol + cols > FOwner.Lines.ColCount();
    const bool growRows = navigation.ClipboardPasteAction() != paInsert && navigation.AllowClipboardRowGrow() &&
                          ARow + rows > DataRowCount();
    GrowTo(growCols ? ACol + cols : 0, growRows ? ARow + rows + FOwner.Lines.RowCount() - DataRowCount() : 0);
    if (navigation.ClipboardPasteAction() == paInsert) InsertRows(ARow, rows);
    // The stream writes the cells itself: the texts of the block's filled
    // cells before and after go into the history, as many as the grid holds.
    const TGridRect block{ACol, ARow, std::min(ACol + cols, FOwner.Lines.ColCount()) - 1,
                          std::min(ARow + rows, FOwner.Lines.RowCount()) - 1};
    TQuillGridUndoRedo* undo =
        block.Right >= block.Left && block.Bottom >= block.Top ? FOwner.Base.UndoRedo() : nullptr;
    const std::vector<TFilledCellText> before = undo ? FilledCellTexts(block) : std::vector<TFilledCellText>();
    TStreamWindow source(Bytes, "Cell stream");
    ReadBinStream(FModel, FOwner, FOwner.LoadPlace(), {ACol, ARow}, source, true);
    if (undo) {
        const std::vector<TFilledCellText> now = FilledCellTexts(block);
        // The stream wrote each cell whole: its format before goes into the history with its text.
        const auto note = [&](const TFilledCellText& Cell, const std::string& Old, const std::string& New,
                              const std::optional<std::string>& Format) {
            if (Old != New) undo->RegisterWrittenChange(FOwner.Lines.RealColIndex(Cell.Col), Cell.Row, Old, New, Format);
        };
        // Both lists run in reading order: a cell in one only was empty in the other.
        auto old = before.begin();
        for (const TFilledCellText& cell : now) {
            for (; old != before.end() && old->Place() < cell.Place(); ++old)
                note(*old, old->Text, FOwner.CellText(FOwner.Lines.RealColIndex(old->Col), old->Row), old->Format);
            const bool was = old != before.end() && old->Place() == cell.Place();
            note(cell, was ? old->Text : std::string(), cell.Text, was ? old->Format : std::nullopt);
            if (was) ++old;
        }
        for (; old != before.end(); ++old)
            note(*old, old->Text, FOwner.CellText(FOwner.Lines.RealColIndex(old->Col), old->Row), old->Format);
    }
    BlockCols = cols;
    BlockRows = rows;
    const bool ours = FCellsCopyHash != 0 && std::hash<std::string>{}(Bytes) == FCellsCopyHash &&
                      Clipboard()->HoldsOwnContents();
    TellPasted(ours ? FOrigin : TPoint{-1, -1}, {ACol, ARow, ACol + cols - 1, ARow + rows - 1});
    FOwner.CellsChanged(
        {ACol, ARow, std::min(ACol + cols, FOwner.Lines.ColCount()) - 1, std::min(ARow + rows, FOwner.Lines.RowCount()) - 1});
    return cols * rows;
}

int TGridClipboard::PasteTextAt(int ACol, int ARow, int& BlockCols, int& BlockRows)
{
    BlockCols = BlockRows = 0;
    if (!(FOwner.Base.Options().Contains(goEditing) || FOwner.Navigation.AllowClipboardAlways())) return 0;
    return PasteTextBlock(ACol, ARow, Clipboard()->AsText(), BlockCols, BlockRows);
}

std::size_t TGridClipboard::OwnCopyWidth(const std::string& Text)
{
    const bool ours = FTextCopyHash != 0 && std::hash<std::string>{}(Text) == FTextCopyHash &&
                      Clipboard()->HoldsOwnContents();
    return ours ? static_cast<std::size_t>(FTextCopyCols) : 0;
}

int TGridClipboard::PasteTextBlock(int ACol, int ARow, const std::string& Text, int& BlockCols, int& BlockRows)
{
    TNavigation& navigation = FOwner.Navigation;
    BlockCols = BlockRows = 0;
    // Only this grid's own copy, still on the clipboard, has cells it was copied from: a text
    // another program put there (even the same text) is pasted as it reads.
    const std::size_t width = OwnCopyWidth(Text);
    // The rows are read one at a time as they are pasted: the block's texts are held by the
    // cells and the undo step alone.
    int cells = 0, lastCol = ACol, lastRow = ARow;
    {
        const TUndoSequence sequence(FOwner.Base.UndoRedo());
        int i = 0;
        for (TPastedLines lines(Text, width); lines.More(); lines.Next(), ++i) {
            const int row = ARow + i;
            if (navigation.ClipboardPasteAction() == paInsert) InsertRows(row, 1);
            else if (row >= DataRowCount()) {
                // Past the rows of data, not into the floating footer's row.
                if (!navigation.AllowClipboardRowGrow()) break;
                GrowTo(0, row + 1 + FOwner.Lines.RowCount() - DataRowCount());
            }
            FOwner.ImportNotification(FLineNotice, row);
            std::vector<std::string>& line = lines.Line();
            const std::size_t fields = lines.Fields();
            for (std::size_t j = 0; j < fields; ++j) {
                const int col = ACol + static_cast<int>(j);
                ++cells;
                if (col >= FOwner.Lines.ColCount()) {
                    if (!navigation.AllowClipboardColGrow()) continue;
                    GrowTo(col + 1, 0);
                }
                PasteThroughEvents(col, row, j < line.size() ? std::move(line[j]) : std::string());
                lastCol = std::max(lastCol, col);
            }
            lastRow = row;
            BlockCols = std::max(BlockCols, static_cast<int>(fields));
            ++BlockRows;
        }
    }
    TellPasted(width > 0 ? FOrigin : TPoint{-1, -1}, {ACol, ARow, lastCol, lastRow});
    // Those told of changed cells find them by real column, as they read the cells.
    FOwner.CellsChanged({FOwner.Lines.RealColIndex(ACol), ARow, FOwner.Lines.RealColIndex(lastCol), lastRow});
    return cells;
}

void TGridClipboard::RefuseValuesUnderMergedAreas(int ACol, int ARow, const TGridRect* R)
{
    if (!FOwner.MayHaveMergedAreas() || FOwner.DecidesPastedCells() || ACol < 0 || ARow < 0) return;
    if (FOwner.UseFormattedClipboard() && Clipboard()->HasFormat(GridCellsFormat())) return;
    const TMergedTexts merged(FOwner, FModel, {0, FOwner.Lines.ColCount() - 1, 0, FOwner.Lines.RowCount() - 1, false});
    const auto check = [&](int Col, int Row) {
        if (Col >= FOwner.Lines.ColCount() || Row >= FOwner.Lines.RowCount()) return;
        const TRect area = merged.Area(Col, Row);
        if ((Col != area.Left || Row != area.Top) && MayWrite(Col, Row)) throw EPasteIntoMergedArea(area, {Col, Row});
    };
    // Rich text is one cell's.
    if (FOwner.Navigation.AllowRTFClipboard() && Clipboard()->HasFormat(RichTextFormat())) {
        check(ACol, ARow);
        return;
    }
    if (!(FOwner.Base.Options().Contains(goEditing) || FOwner.Navigation.AllowClipboardAlways())) return;
    const std::string text = Clipboard()->AsText();
    // Each value of the block where it goes, after Shift cells to the right and down.
    const std::size_t width = OwnCopyWidth(text);
    const auto values = [&](int Right, int Down) {
        int i = 0;
        for (TPastedLines lines(text, width); lines.More(); lines.Next(), ++i)
            for (std::size_t j = 0; j < lines.Line().size(); ++j)
                if (!lines.Line()[j].empty()) check(ACol + static_cast<int>(j) + Right, ARow + i + Down);
    };
    values(0, 0);
    // A block smaller than a selection of several rows and columns goes again into each
    // further row when it is one row, into each further column when it is one column.
    if (!R || !FOwner.Navigation.AllowSmartClipboard() || R->Bottom == R->Top || R->Right == R->Left) return;
    std::int64_t cells = 0;
    int blockRows = 0, blockCols = 0;
    for (TPastedLines lines(text, width); lines.More(); lines.Next(), ++blockRows) {
        cells += static_cast<std::int64_t>(lines.Fields());
        blockCols = std::max(blockCols, static_cast<int>(lines.Fields()));
    }
    const std::int64_t selected = std::int64_t{R->Right - R->Left + 1} * (R->Bottom - R->Top + 1);
    if (cells <= 1 || cells >= selected) return;
    if (blockRows == 1)
        for (int row = R->Top + 1; row <= R->Bottom; ++row) values(0, row - ARow);
    else if (blockCols == 1)
        for (int col = R->Left + 1; col <= R->Right; ++col) values(col - ACol, 0);
}

void TGridClipboard::Paste(int ACol, int ARow)
{
    int cols, rows;
    RefuseValuesUnderMergedAreas(ACol, ARow, nullptr);
    FOwner.ImportNotification(isImportStart, ARow);
    FLineNotice = isImportNewRow;
    const auto selRows = rtl::ScopeExit([this] { FLineNotice = isImportSelRow; });
    PasteAt(ACol, ARow, cols, rows);
    FOwner.ImportNotification(isImportDone, -1);
}

void TGridClipboard::PasteSelection(const TGridRect& R, int Left)
{
    RefuseValuesUnderMergedAreas(Left, R.Top, &R);
    FOwner.ImportNotification(isImportStart, R.Top);
    int blockCols = 0, blockRows = 0;
    const int pasted = PasteAt(Left, R.Top, blockCols, blockRows);
    const int selected = (R.Right - R.Left + 1) * (R.Bottom - R.Top + 1);
    if (FOwner.Navigation.AllowSmartClipboard() && pasted > 0 && pasted < selected) {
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
