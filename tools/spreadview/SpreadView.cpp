// spreadview: a workbook of spreadsheet sheets a person types formulas into.
// A double click on the tab row beyond the last tab adds a sheet; formulas name other
// sheets as Sheet2!A1 (the sheet's caption without blanks). Enter moves down a
// cell, Shift+Enter up, Tab to the right, Ctrl and an arrow to the edge of the data that
// way, Ctrl+End to the last row and column in use, Delete clears
// what the selected cells hold (not how they look), a column letter or row number
// selects its column or row; Undo and Redo step through what was done to the workbook, on any
// sheet, in the order it was done;
// the File menu opens and saves .xls workbooks, every sheet, and asks before unsaved
// changes are dropped, which the title marks with "*".
#include <algorithm>
#include <cctype>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "grid/base/GridUndoRedo.h"
#include "grid/files/GridClipboard.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/ColumnLooks.h"
#include "grid/model/FloatingPictures.h"
#include "grid/model/PrintSettings.h"
#include "platform/graphics/PngImage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/grids/InplaceEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SheetReaders.h"
#include "spreadsheet/WorkbookAsRead.h"
#include "spreadsheet/WorkbookCellValues.h"
#include "spreadsheet/WorkbookSheetRoom.h"
#include "tools/common/CellBlock.h"
#include "tools/common/GridPrinting.h"
#include "tools/common/MessageText.h"
#include "tools/common/UnsavedChanges.h"
#include "tools/common/WarningsAlike.h"
#include "tools/spreadview/FormulaWidths.h"
#include "tools/spreadview/OpenFailures.h"
#include "tools/spreadview/StepCaptions.h"
#include "tools/spreadview/SheetQuestions.h"
#include "tools/spreadview/WorkbookSteps.h"

namespace {

// The name a formula gives a sheet: its caption without blanks.
std::string FormulaName(const std::string& Caption)
{
    std::string name;
    for (char c : Caption)
        if (c != ' ') name += c;
    return name;
}


// The last row and the last column of the sheet that hold a text (each may come from
// another cell); the first cell when the sheet is empty.
TGridCoord LastUsedCell(const TQuillSpreadGrid& Grid)
{
    TGridCoord last{Grid.FixedCols(), Grid.FixedRows()};
    std::vector<int> filled;
    for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r) {
        Grid.FilledColumns(r, Grid.FixedCols(), Grid.ColCount() - 1, filled);
        for (const int c : filled)
            if (!Grid.Cells(c, r).empty()) {
                last.X = std::max(last.X, c);
                last.Y = r;
            }
    }
    return last;
}

// Where Ctrl and an arrow lead from From, as in a spreadsheet: from a filled cell whose
// neighbour that way is filled, to the last filled cell of that run; otherwise to the next
// filled cell that way, or to the sheet's edge when none follows.
TGridCoord DataEdge(const TQuillSpreadGrid& Grid, TGridCoord From, int DCol, int DRow)
{
    const auto inside = [&Grid](TGridCoord c) {
        return c.X >= Grid.FixedCols() && c.X < Grid.ColCount() && c.Y >= Grid.FixedRows() && c.Y < Grid.RowCount();
    };
    const auto filled = [&Grid](TGridCoord c) { return !Grid.Cells(c.X, c.Y).empty(); };
    const auto step = [DCol, DRow](TGridCoord c) { return TGridCoord{c.X + DCol, c.Y + DRow}; };
    TGridCoord at = From;
    if (!inside(step(at))) return at;
    const bool inRun = filled(at) && filled(step(at));
    while (inside(step(at))) {
        const TGridCoord next = step(at);
        if (inRun && !filled(next)) break;
        at = next;
        if (!inRun && filled(at)) break;
    }
    return at;
}

// Ctrl and an arrow (no Alt, no cell open) jump to the edge of the data that way; with Shift
// the selection reaches there from the cell it started at.
bool JumpToDataEdge(TQuillSpreadGrid& Grid, unsigned short Key, TShiftState Shift)
{
    if (!Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || Grid.EditMode()) return false;
    int dCol = 0, dRow = 0;
    switch (Key) {
    case VK_LEFT: dCol = -1; break;
    case VK_RIGHT: dCol = 1; break;
    case VK_UP: dRow = -1; break;
    case VK_DOWN: dRow = 1; break;
    default: return false;
    }
    const TGridCoord to = DataEdge(Grid, {Grid.Col(), Grid.Row()}, dCol, dRow);
    if (Shift.Contains(ssShift))
        Grid.FocusCell(to.X, to.Y, false);
    else
        Grid.GotoCell(to.X, to.Y);
    return true;
}

// Runs Paste, a paste into Grid, with each value it writes standing on its side as one typed there does.
void PasteStandingAsTyped(TQuillSpreadGrid& Grid, const std::function<void()>& Paste);

// Cut, copy or paste of the selection as tab-separated text, the form other programs exchange
// cells in. What it writes into cells is one step of the history, and the formulas follow.
void RunClipboardCommand(TQuillSpreadGrid& Grid, void (TQuillStringGrid::*Operation)())
{
    Grid.HideInplaceEdit();
    if (Grid.EditMode()) return;
    // A paste of nothing would change nothing without a word: the person is told why.
    if (Operation == &TQuillStringGrid::PasteSelectionFromClipboard && ::Clipboard()->AsText().empty()) {
        ShowMessage("Nothing to paste: the clipboard holds no text.");
        return;
    }
    // The cells a paste wrote end selected, as a spreadsheet shows a pasted block, the current
    // cell staying where the paste began.
    std::optional<TRect> pasted;
    {
        const TUndoSequence sequence(Grid.UndoRedo());
        TCellsChangedEvent told = Grid.OnCellsChanged;
        const rtl::ScopeExit restore([&Grid, told] { Grid.OnCellsChanged = told; });
        Grid.OnCellsChanged = [&Grid, &pasted, told](TObject* Sender, TRect R) {
            if (told) told(Sender, R);
            // The headers written again tell of the whole sheet, which no paste wrote.
            if (R.Left <= 0 && R.Top <= 0 && R.Right >= Grid.ColCount() - 1 && R.Bottom >= Grid.RowCount() - 1) return;
            pasted = pasted ? TRect{std::min(pasted->Left, R.Left), std::min(pasted->Top, R.Top),
                                    std::max(pasted->Right, R.Right), std::max(pasted->Bottom, R.Bottom)}
                            : R;
        };
        try {
            if (Operation == &TQuillStringGrid::PasteSelectionFromClipboard)
                PasteStandingAsTyped(Grid, [&Grid, Operation] { (Grid.*Operation)(); });
            else (Grid.*Operation)();
        } catch (const grid::files::EPasteIntoMergedArea& e) {
            const std::string area = Grid.CellToName(e.Area.Left, e.Area.Top) + ":" +
                                     Grid.CellToName(e.Area.Right, e.Area.Bottom);
            ShowMessage("Nothing was pasted: the merged cells " + area + " show the value of " +
                        Grid.CellToName(e.Area.Left, e.Area.Top) + " alone, and the paste would put a value into " +
                        Grid.CellToName(e.Cell.X, e.Cell.Y) + ", which they cover.");
            return;
        }
    }
    if (pasted && Operation == &TQuillStringGrid::PasteSelectionFromClipboard) {
        const TGridRect at = Grid.Selection();
        Grid.SetSelection({std::min(pasted->Right, Grid.ColCount() - 1), std::min(pasted->Bottom, Grid.RowCount() - 1),
                           std::min<int>(at.Left, pasted->Left), std::min<int>(at.Top, pasted->Top)});
    }
    // Pasted and cut cells are plain writes, which start no recalculation of their own; the
    // other sheets' formulas that read them are recalculated too, and no other sheet.
    if (Operation != &TQuillStringGrid::CopySelectionToClipboard)
        TQuillSpreadGrid::RecalcTogether(GridAndItsReaders(Grid));
}

// The clipboard command of Ctrl+X, Ctrl+C or Ctrl+V, or null for another key.
auto ClipboardCommandOf(unsigned short Key, TShiftState Shift) -> void (TQuillStringGrid::*)()
{
    if (!Shift.Contains(ssCtrl) || Shift.Contains(ssShift) || Shift.Contains(ssAlt)) return nullptr;
    switch (Key) {
    case 'X': return &TQuillStringGrid::CutSelectionToClipboard;
    case 'C': return &TQuillStringGrid::CopySelectionToClipboard;
    case 'V': return &TQuillStringGrid::PasteSelectionFromClipboard;
    default: return nullptr;
    }
}

// Ctrl+Z (Undo, true) or Ctrl+Y (Redo, false); nothing for another key.
std::optional<bool> StepKeyOf(unsigned short Key, TShiftState Shift)
{
    if (!Shift.Contains(ssCtrl) || Shift.Contains(ssShift) || Shift.Contains(ssAlt)) return std::nullopt;
    if (Key == 'Z') return true;
    if (Key == 'Y') return false;
    return std::nullopt;
}

// The keys of Undo and Redo, as their menu items name them.
constexpr const char* UndoKeyCaption = "\tCtrl+Z";
constexpr const char* RedoKeyCaption = "\tCtrl+Y";

// Enter ends an entry moving down a cell, Shift+Enter up, to correct the cell above while
// typing a column; at the first row the cell stays. Enter on the last row adds a row below
// instead of going round to the top, where a value typed next would overwrite the sheet's
// first cells; at the last row a workbook has, the cell stays.
void EnterMovesAlongItsColumn(TQuillSpreadGrid& Grid)
{
    Grid.OnAutoAdvance = [&Grid](TObject*, int OldRow, int OldCol, int& NewRow, int& NewCol, bool& Allow) {
        // Where the cursor cannot move, the entry still ends: an editor left open would take
        // the next keys as an entry that a move then drops.
        const auto stay = [&Grid, &Allow] {
            Allow = false;
            Grid.HideInplaceEdit();
        };
        if (KeyboardStateToShiftState().Contains(ssShift)) {
            NewCol = OldCol;
            NewRow = OldRow - 1;
            if (NewRow < Grid.FixedRows()) stay();
            return;
        }
        if (NewRow > OldRow) return;
        NewCol = OldCol;
        NewRow = OldRow + 1;
        if (NewRow >= Grid.FixedRows() + spreadsheet::WorkbookSheetRows) {
            stay();
            return;
        }
        // The entry is ended first: a row added under an open editor would drop what it holds.
        Grid.HideInplaceEdit();
        if (NewRow >= Grid.RowCount()) Grid.SetRowCount(NewRow + 1);
    };
}

// Tab in the last column adds a column to its right instead of going round to the next row's
// first cell; at the last column a workbook has, the cell stays. True when the key is to go no
// further.
bool TabAddsAColumnAtTheEnd(TQuillSpreadGrid& Grid, unsigned short Key, TShiftState Shift)
{
    if (Key != VK_TAB || Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) ||
        Grid.Col() < Grid.ColCount() - 1)
        return false;
    if (Grid.ColCount() >= Grid.FixedCols() + spreadsheet::WorkbookSheetCols) return true;
    Grid.SetColCount(Grid.ColCount() + 1);
    return false;
}

// Ctrl+A selects the whole sheet with the current cell at its first cell, in view, as in a
// spreadsheet: typing then goes there, not into the sheet's far corner off screen. True when
// the key was used.
bool SelectAllFromTheFirstCell(TQuillSpreadGrid& Grid, unsigned short Key, TShiftState Shift)
{
    if (Key != 'A' || !Shift.Contains(ssCtrl) || Shift.Contains(ssShift) || Shift.Contains(ssAlt) || Grid.EditMode())
        return false;
    // The selection runs from its anchor, put at the far corner unseen, to the current cell.
    Grid.MoveCurrent(Grid.ColCount() - 1, Grid.RowCount() - 1, true, false);
    Grid.MoveCurrent(Grid.FixedCols(), Grid.FixedRows(), false, true);
    return true;
}

// Down in the last row and Right in the last column (Shift selecting on the way) add a row or a
// column for the cursor to move into, as Enter and Tab do: a sheet has no edge short of the
// last row and column a workbook has.
void ArrowGrowsTheSheet(TQuillSpreadGrid& Grid, unsigned short Key, TShiftState Shift)
{
    if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || Grid.EditMode()) return;
    if (Key == VK_DOWN && Grid.Row() == Grid.RowCount() - 1 &&
        Grid.RowCount() < Grid.FixedRows() + spreadsheet::WorkbookSheetRows)
        Grid.SetRowCount(Grid.RowCount() + 1);
    else if (Key == VK_RIGHT && Grid.Col() == Grid.ColCount() - 1 &&
             Grid.ColCount() < Grid.FixedCols() + spreadsheet::WorkbookSheetCols)
        Grid.SetColCount(Grid.ColCount() + 1);
}

// Every sheet has at least this room to type into: columns A to Z and 200 rows, beside the
// row and column headers; a sheet read from a file keeps its own size when larger, with
// rows and columns to spare beyond what it holds.
constexpr int SheetColCount = 1 + 26;
constexpr int SheetRowCount = 1 + 200;
constexpr int SpareCols = 5;
constexpr int SpareRows = 100;

// The room stops at the last row and column a .xls workbook has: empty ones past them (an
// insertion pushes one out) go, so that the sheet can be saved; cells holding something there
// stay, for the save to name.
void MakeRoom(TQuillSpreadGrid& Grid)
{
    const TGridCoord last = LastUsedCell(Grid);
    const auto fit = [](int Count, int Wanted, int Limit, int Used, const auto& SetCount) {
        const int kept = std::max(Limit, Used);
        if (Count > kept)
            SetCount(kept);
        else if (const int room = std::min(Wanted, kept); Count < room)
            SetCount(room);
    };
    fit(Grid.ColCount(), std::max(SheetColCount, last.X + 1 + SpareCols), Grid.FixedCols() + spreadsheet::WorkbookSheetCols,
        last.X + 1, [&Grid](int Count) { Grid.SetColCount(Count); });
    fit(Grid.RowCount(), std::max(SheetRowCount, last.Y + 1 + SpareRows), Grid.FixedRows() + spreadsheet::WorkbookSheetRows,
        last.Y + 1, [&Grid](int Count) { Grid.SetRowCount(Count); });
}

// How the cells of a workbook read look: the font most of its cells are in and the height of its
// rows. A sheet added to it, and a cell typed where no cell near has a look, take it.
struct TWorkbookLook {
    std::string FontName;
    int FontSize = 0;
    int RowHeight = 0;
};

// The font most of the grid's cells with a font of their own are in, among the rows and columns
// in use; none when no cell has one.
std::pair<std::string, int> CommonFont(const TQuillSpreadGrid& Grid, TGridCoord Last)
{
    std::map<std::pair<std::string, int>, int> counts;
    std::vector<int> filled;
    for (int r = Grid.FixedRows(); r <= Last.Y && r < Grid.RowCount(); ++r) {
        Grid.FilledColumns(r, Grid.FixedCols(), std::min(Last.X, Grid.ColCount() - 1), filled);
        for (const int c : filled)
            if (!Grid.FontNames(c, r).empty()) ++counts[{Grid.FontNames(c, r), Grid.FontSizes(c, r)}];
    }
    const auto most = std::ranges::max_element(counts, {}, [](const auto& Count) { return Count.second; });
    return most == counts.end() ? std::pair<std::string, int>{} : most->first;
}

// Where the look a cell shows comes from: a look of its own (a workbook's stored cell, one
// typed beside such cells), its column's (a workbook's formatted column), the sheet's default
// (what a workbook declares for the cells it does not store), or none (the grid's font).
enum class TLookSource { None, Sheet, Column, Own };

TLookSource LookSource(const TQuillSpreadGrid& Grid, int Col, int Row)
{
    const auto* own = dynamic_cast<const TCellProperties*>(Grid.GetGridObject(Col, Row));
    if (own && (!own->FontName().empty() || own->BrushColor() != clNone)) return TLookSource::Own;
    if (!Grid.InheritedLook(Col, Row)) return TLookSource::None;
    return Grid.HasColumnLook(Grid.RealColIndex(Col)) ? TLookSource::Column : TLookSource::Sheet;
}

bool HasOwnLook(const TQuillSpreadGrid& Grid, int Col, int Row)
{
    return LookSource(Grid, Col, Row) == TLookSource::Own;
}

// Gives a cell another's fonts and fill, not its alignment, which follows what is typed there.
void TakeLookOf(TQuillSpreadGrid& Grid, TGridCoord From, TGridCoord To)
{
    Grid.SetFontNames(To.X, To.Y, Grid.FontNames(From.X, From.Y));
    Grid.SetFontSizes(To.X, To.Y, Grid.FontSizes(From.X, From.Y));
    Grid.SetFontStyles(To.X, To.Y, Grid.FontStyles(From.X, From.Y));
    Grid.SetFontColors(To.X, To.Y, Grid.FontColors(From.X, From.Y));
    Grid.SetColors(To.X, To.Y, Grid.Colors(From.X, From.Y));
}

// A row (or column) put in among others looks as the one before it, or the one after it at
// the sheet's start: its cells take the looks of their own, and a column its neighbour's
// column look, which the cells it does not store show.
void TakeNeighboursLook(TQuillSpreadGrid& Grid, int Index, bool Row)
{
    const int first = Row ? Grid.FixedRows() : Grid.FixedCols();
    const int count = Row ? Grid.RowCount() : Grid.ColCount();
    const int neighbour = Index > first ? Index - 1 : Index + 1;
    if (neighbour >= count) return;
    if (!Row && Grid.HasColumnLook(Grid.RealColIndex(neighbour)))
        Grid.ColumnLook(Grid.RealColIndex(Index)).AssignLook(Grid.ColumnLook(Grid.RealColIndex(neighbour)));
    const int across = Row ? Grid.ColCount() : Grid.RowCount();
    for (int k = Row ? Grid.FixedCols() : Grid.FixedRows(); k < across; ++k) {
        const TGridCoord from = Row ? TGridCoord{k, neighbour} : TGridCoord{neighbour, k};
        if (HasOwnLook(Grid, from.X, from.Y)) TakeLookOf(Grid, from, Row ? TGridCoord{k, Index} : TGridCoord{Index, k});
    }
}

// Whether a cell shows a look over what it holds: its own, or its column's or the sheet's over a
// value the workbook stored there.
bool ShowsLook(const TQuillSpreadGrid& Grid, int Col, int Row)
{
    const TLookSource source = LookSource(Grid, Col, Row);
    return source == TLookSource::Own || (source != TLookSource::None && !Grid.Cells(Col, Row).empty());
}

// A cell of no look of its own that a value is typed into looks as its neighbour, so that a
// sheet read from a workbook reads as one in the rows and columns the file did not have too:
// the nearest cell with a look before it in its row, else above it in its column. A cell that
// shows a look keeps it, and so does one a workbook's column gives a look; a neighbour that shows
// the sheet's default leaves the cell showing it too.
void TakeTypedNeighboursLook(TQuillSpreadGrid& Grid, int Col, int Row)
{
    if (ShowsLook(Grid, Col, Row) || LookSource(Grid, Col, Row) == TLookSource::Column) return;
    const auto take = [&Grid, Col, Row](int FromCol, int FromRow) {
        if (!ShowsLook(Grid, FromCol, FromRow)) return false;
        if (LookSource(Grid, FromCol, FromRow) != TLookSource::Sheet) TakeLookOf(Grid, {FromCol, FromRow}, {Col, Row});
        return true;
    };
    for (int c = Col - 1; c >= Grid.FixedCols(); --c)
        if (take(c, Row)) return;
    for (int r = Row - 1; r >= Grid.FixedRows(); --r)
        if (take(Col, r)) return;
}

// Whether what a cell holds is a number to a formula reading it: a formula's result, or a typed
// number, percentage, amount, date or time.
bool StandsRight(TQuillSpreadGrid& Grid, int ACol, int ARow)
{
    if (Grid.HasFormula(ACol, ARow)) return Grid.CellValue(ACol, ARow).IsNumeric();
    return spreadsheet::CellTextReadsAsNumber(spreadsheet::PlainCellText(Grid.Cells(ACol, ARow)));
}

// The side what a cell holds stands on (true: right); none when it holds nothing.
std::optional<bool> HeldSide(TQuillSpreadGrid& Grid, int ACol, int ARow)
{
    if (Grid.Cells(ACol, ARow).empty()) return std::nullopt;
    return StandsRight(Grid, ACol, ARow);
}

// A cell of a look of its own given Value stands on Value's side (numbers right, texts left)
// when it stood on the side of what it held (Held, as HeldSide gave it before); a cell aligned
// otherwise keeps its alignment.
void StandOnValueSide(TQuillSpreadGrid& Grid, int ACol, int ARow, std::optional<bool> Held, const std::string& Value)
{
    if (!HasOwnLook(Grid, ACol, ARow)) return;
    const TAlignment own = Grid.Alignments(ACol, ARow);
    if (own == taCenter || (Held && own != (*Held ? taRightJustify : taLeftJustify))) return;
    Grid.SetAlignments(ACol, ARow, spreadsheet::CellTextReadsAsNumber(Value) ? taRightJustify : taLeftJustify);
}

void PasteStandingAsTyped(TQuillSpreadGrid& Grid, const std::function<void()>& Paste)
{
    // The sides of what the rows a paste may reach hold, taken before it writes over them: from
    // the selection's first row, over the selection and the clipboard's lines. Only the cells
    // each row stores are read.
    const TGridRect at = Grid.Selection();
    const std::string text = ::Clipboard()->AsText();
    const int lines = static_cast<int>(std::ranges::count(text, '\n')) + 1;
    const int last = std::min(Grid.RowCount() - 1, std::max(at.Bottom, at.Top + lines - 1));
    std::map<std::pair<int, int>, bool> held;
    std::vector<grid::TFilledCell> filled;
    for (int row = std::max(at.Top, Grid.FixedRows()); row <= last; ++row) {
        Grid.FilledTexts(row, Grid.FixedCols(), Grid.ColCount() - 1, filled);
        for (const grid::TFilledCell& cell : filled)
            if (const std::optional<bool> side = HeldSide(Grid, cell.Col, row)) held[{cell.Col, row}] = *side;
    }
    const TClipboardAfterPasteCellEvent told = Grid.OnClipboardAfterPasteCell;
    const rtl::ScopeExit restore([&Grid, told] { Grid.OnClipboardAfterPasteCell = told; });
    Grid.OnClipboardAfterPasteCell = [&Grid, &held, told](TObject* Sender, int ACol, int ARow, const std::string& Value) {
        if (told) told(Sender, ACol, ARow, Value);
        const auto side = held.find({ACol, ARow});
        StandOnValueSide(Grid, ACol, ARow, side == held.end() ? std::nullopt : std::optional<bool>(side->second), Value);
    };
    Paste();
}

// Whether the cell shows a logical its workbook stored (TRUE, FALSE).
bool IsStoredLogical(const TQuillSpreadGrid& Grid, int ACol, int ARow)
{
    const auto kept = Grid.KeptResult(ACol, ARow);
    return kept && kept->VarType() == varBoolean;
}

// A cell of no look of its own (one that shows its column's or the sheet's general alignment),
// and every formula, stands on the side of what a formula reads there: 12, 50%, 12:30 and a
// formula's number right, a text such as "1,5" left, as typed. A formula in error shows its
// error value in the middle, as a spreadsheet's general alignment does, whichever error it is
// (one that still computed a number, as #REF!, too), and so does a logical a workbook stored. Shown as formulas, every formula is a
// text and stands left, whatever it computes, its error's mark under the characters it names.
void StandOnValueSideAlways(TQuillSpreadGrid& Grid)
{
    Grid.OnGetAlignment = [&Grid](TObject*, int ARow, int ACol, TAlignment& HAlign, TVAlignment&) {
        if (ACol < Grid.FixedCols() || ARow < Grid.FixedRows()) return;
        const bool formula = Grid.HasFormula(ACol, ARow);
        if (formula && Grid.ShowFormula())
            HAlign = taLeftJustify;
        else if (formula && (Grid.GetCellState(ACol, ARow) == 2 || IsStoredLogical(Grid, ACol, ARow)))
            HAlign = taCenter;
        else if (formula || (!HasOwnLook(Grid, ACol, ARow) && Grid.Alignments(ACol, ARow) == taLeftJustify))
            HAlign = StandsRight(Grid, ACol, ARow) ? taRightJustify : taLeftJustify;
    };
}

// The grid shown, or the reader of a sheet not shown (NewReader), which is never painted: its
// formulas and a save read its cells alone, and a sheet shown gets its headers when it is.
// Written into every reader, the headers would cost more than a one-cell sheet's cells.
enum class TSheetGridUse { Shown, Reader };

TQuillSpreadGrid* SetUpSheetGrid(TQuillSpreadGrid& Grid, TSheetGridUse Use)
{
    Grid.SetColCount(SheetColCount);
    Grid.SetRowCount(SheetRowCount);
    Grid.SetFixedCols(1);
    Grid.SetFixedRows(1);
    if (Use == TSheetGridUse::Shown) Grid.SetAutoHeaders(true);
    Grid.SetEditHint(true);
    // Numbers, typed or computed, stand to the right as in a spreadsheet; texts to the left.
    Grid.SetAutoNumAlign(true);
    // Values sit at the foot of their cells, as a workbook's cells do: a sheet saved and opened
    // again (which puts them there) looks as it did when it was typed.
    Grid.SetVAlignment(vtaBottom);
    StandOnValueSideAlways(Grid);
    // A value typed and entered moves on to the cell below, as in a spreadsheet; Tab
    // moves as the navigation settings say (to the right).
    Grid.Navigation().SetAdvanceOnEnter(true);
    Grid.Navigation().SetAdvanceDirection(adTopBottom);
    // The cell moved to is selected, not opened: a click then selects another cell instead of
    // writing its name into the formula of the cell moved to.
    Grid.Navigation().SetAdvanceAutoEdit(false);
    // F2 opens the cell with the caret after its text, to add to it as in a spreadsheet.
    Grid.Navigation().SetEditSelectAll(false);
    // One cell pasted into a larger selection fills all of it, a formula reading from each cell
    // what it read from its own; a smaller block continues its series or repeats.
    Grid.Navigation().SetAllowSmartClipboard(true);
    // A text wider than its cell stays on one line and ends in an ellipsis: wrapped, its words
    // past the first line would not show, and "Name 42446" would read as "Name". All of it shows
    // in the cell's hint.
    Grid.SetEnhTextSize(true);
    Grid.SetHintShowLargeText(true);
    // A cell is typed into on one line, as in a spreadsheet: a text wrapped in an editor one line
    // high shows only its last piece (":C3)" of a long formula). The editor grows over the cells
    // to its right as far as its text needs, so that a long formula is read whole while it is
    // typed; past the window's edge it scrolls to the caret.
    Grid.SetWordWrap(false);
    Grid.SizeWhileTyping().SetOverCells(true);
    // A cell holds what was typed or read: a text that begins with a tag ("<b>bold</b> & x") shows,
    // is edited and is saved as that text, not drawn as markup.
    Grid.SetEnableHTML(false);
    TGridOptions options = Grid.Options();
    options.Include(goTabs);
    options.Include(goRangeSelect);
    Grid.SetOptions(options);
    // A click on a column letter selects the column, on a row number the row, on the corner
    // the sheet.
    Grid.MouseActions().SetColSelect(true);
    Grid.MouseActions().SetRowSelect(true);
    Grid.MouseActions().SetAllSelect(true);
    // Delete clears the selected cells, one step of the undo history; while a cell is
    // edited it deletes in the editor.
    EnterMovesAlongItsColumn(Grid);
    // Enter on a cell not being typed in moves down (Shift+Enter up), as it does ending an
    // entry, so that Enter walks down a column; F2, a double click or typing opens a cell.
    auto enterPressed = std::make_shared<bool>(false);
    Grid.OnKeyPress = [&Grid, enterPressed](TObject*, char32_t& Key) {
        if (Key != U'\r' || !std::exchange(*enterPressed, false) || Grid.EditMode()) return;
        Key = 0;
        Grid.MoveToNextEditCell(Grid.Col(), Grid.Row(), true, false, true, false);
    };
    Grid.OnKeyDown = [&Grid, enterPressed](TObject*, unsigned short& Key, TShiftState Shift) {
        // Pressed on a cell not being typed in; its character comes next.
        *enterPressed = Key == VK_RETURN && !Grid.EditMode() && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
        if (JumpToDataEdge(Grid, Key, Shift) || TabAddsAColumnAtTheEnd(Grid, Key, Shift) ||
            SelectAllFromTheFirstCell(Grid, Key, Shift)) {
            Key = 0;
            return;
        }
        ArrowGrowsTheSheet(Grid, Key, Shift);
        // Ctrl+End goes to the last row and the last column that hold something, as in a
        // spreadsheet, not to the corner of the room left to type into.
        if (Key == VK_END && Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt) &&
            !Grid.EditMode()) {
            const TGridCoord last = LastUsedCell(Grid);
            Grid.GotoCell(last.X, last.Y);
            Key = 0;
            return;
        }
        if (Key != VK_DELETE || Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) ||
            Grid.EditMode())
            return;
        const TUndoSequence sequence(Grid.UndoRedo());
        if (TQuillGridUndoRedo* undo = Grid.UndoRedo()) {
            const TGridRect cleared = Grid.Selection();
            for (int r = cleared.Top; r <= cleared.Bottom; ++r)
                for (int c = cleared.Left; c <= cleared.Right; ++c)
                    if (!Grid.Cells(c, r).empty()) undo->RegisterChange(c, r, Grid.Cells(c, r), {});
        }
        // Delete takes what the cells hold and leaves how they look, as in a spreadsheet:
        // what Undo brings back or a person types there shows in the cell's own font and colours.
        const bool textOnly = Grid.ClearTextOnly();
        Grid.SetClearTextOnly(true);
        const rtl::ScopeExit restore([&Grid, textOnly] { Grid.SetClearTextOnly(textOnly); });
        Grid.ClearSelection();
        Key = 0;
    };
    // A cell read from a workbook holds the side its value stood on there, numbers right and
    // texts left where the file left that to the value. A value typed over it stands on its
    // own side, as in the workbook; a cell aligned otherwise (centred, a text to the right)
    // keeps its alignment. A cell of no look of its own takes its neighbour's first; without
    // one near it follows its value.
    Grid.OnCellValidate = [&Grid](TObject*, int ACol, int ARow, std::string& Value, bool&) {
        if (!Value.empty()) TakeTypedNeighboursLook(Grid, ACol, ARow);
        StandOnValueSide(Grid, ACol, ARow, HeldSide(Grid, ACol, ARow), Value);
    };
    // A result shows as a typed number does, with the digits it has (0.002, 1234.5678, 150),
    // not cut to two decimals, which shows a small result as 0.00.
    Grid.SetCellFormat("%g");
    // A cell in error shows the workbook's error value (#DIV/0!), which a narrow column does not
    // cut and which the saved workbook holds, instead of its formula as if it were a text; an
    // error of no known kind says only that it is one. What went wrong, in words, is the cell's
    // hint.
    Grid.SetErrorDisplay(edErrorValue);
    Grid.SetErrorText("#ERROR!");
    Grid.SetShowHint(true);
    Grid.OnGridHint = [&Grid](TObject*, int ARow, int ACol, std::string& Hint) {
        // A value the workbook stored looks like one computed here: the hint tells it apart, as
        // it stays what the file held whatever the cells its formula reads hold now.
        if (!Grid.ShowFormula() && Grid.KeptResult(ACol, ARow))
            Hint = static_cast<TQuillStringGrid&>(Grid).GetFormattedCell(ACol, ARow) +
                   ": the value the workbook stored. This program does not compute " + Grid.Cells(ACol, ARow) +
                   ", so the value is not computed again when the cells it reads change.";
        else if (Grid.HasError(ACol, ARow)) {
            Hint = Grid.ErrorHint(ACol, ARow);
            // Shown formulas carry the error's mark under them, which the hint names.
            int at = 0, length = 0;
            Grid.GetMarker(ACol, ARow, at, length);
            if (Grid.ShowFormula() && length > 0)
                Hint += ". The red mark under the formula shows where in it the error was found.";
        }
        // A cell too narrow for what it shows gets its whole text as the hint, which for a formula
        // is the formula itself: unless formulas are shown, its value is what is cut.
        else if (!Hint.empty() && !Grid.ShowFormula() && Grid.IsFormulaText(Grid.Cells(ACol, ARow)))
            Hint = static_cast<TQuillStringGrid&>(Grid).GetFormattedCell(ACol, ARow);
    };
    return &Grid;
}

// The most sheets a workbook spreadview opens may hold: each sheet is a grid of its own, some
// 200 KB and 5 ms to read, so this many take about a gigabyte and twenty seconds.
constexpr int MostSheets = 4096;


// Asks before a sheet that holds something, or that formulas read, is deleted; true to go ahead.
bool MayDeleteSheet(const std::string& Question)
{
    ui::TMessageBoxRequest box;
    box.Caption = "Delete sheet";
    box.Text = Question + " Undo takes the deletion back.";
    box.Type = mtConfirmation;
    box.Buttons = {mrYes, mrNo};
    box.Labels = {"&Yes", "&No"};
    // Enter keeps what is there: going ahead has to be chosen.
    box.DefaultButton = mrNo;
    return ui::RunMessageBox(box) == mrYes;
}

// The text being typed into a cell is part of the cells, as after Enter: what a save writes
// and what the question before closing counts as a change.
void TakeTypedText(TQuillGridWorkbook& Book)
{
    if (TQuillStringGrid* grid = Book.Grid()) grid->HideInplaceEdit();
}

// A file the bridge reads without finding a sheet in it (a text or CSV file, which it does not
// read) is no workbook: refused as a file it fails on is, so that nothing is shown in its
// place and no save writes an empty workbook over what it holds.
void RequireSheetsRead(TQuillGridWorkbook& Book)
{
    if (Book.Sheets().Count() == 0)
        throw Exception("it holds no sheet of a .xls workbook; spreadview opens .xls workbooks only");
}

// The name of a sheet to add: "SheetN" for the first N from the sheet count on that no sheet
// has, since a deleted sheet leaves a number behind that a later one still holds.
std::string NewSheetName(TQuillGridWorkbook& Book)
{
    const auto taken = [&Book](const std::string& Name) {
        for (int k = 0; k < Book.Sheets().Count(); ++k)
            if (SameText(Book.Sheets().GetItem(k)->Name(), Name)) return true;
        return false;
    };
    for (int n = Book.Sheets().Count() + 1;; ++n)
        if (const std::string name = "Sheet" + std::to_string(n); !taken(name)) return name;
}

// Workbooks in and out through the bridge, every sheet at once, each cell's look (bold,
// colours, fonts) kept through open and save.
void SetUpBridge(TQuillGridExcelIO& Excel, TQuillGridWorkbook& Book)
{
    Excel.SetQuillGridWorkbook(&Book);
    Excel.SetGridStartRow(1);
    Excel.SetGridStartCol(1);
    Excel.Options().SetExportOverwrite(omAlways);
    Excel.Options().SetImportCellProperties(true);
}

// The workbook's grid shows the active sheet; every other sheet is read by
// formulas through a grid of its own, loaded from the sheet's stream.
class TSpreadWorkbook : public TQuillGridWorkbook {
public:
    explicit TSpreadWorkbook(TComponent* Owner)
        : TQuillGridWorkbook(Owner),
          FReaders(
              *this, [this](int Index) { return NewReader(Index); },
              [this](int Index) { return FormulaName(Sheets().GetItem(Index)->Name()); },
              [](TQuillSpreadGrid& Shown) {
                  MakeRoom(Shown);
                  Shown.AutoSpreadHeaders();
              })
    {
    }

    // Binds every sheet anew: each one not shown is read from its stream into a grid of its
    // own, whose formulas read the others by the sheets' names.
    void Bind() { Rebind(false); }

    // The grid sheet Index is in as it stands: the shown grid, or the sheet's reader.
    TQuillStringGrid* SheetGrid(int Index) override
    {
        if (Index == ActiveSheet()) return TQuillGridWorkbook::SheetGrid(Index);
        TQuillStringGrid* reader = FReaders.Reader(Index);
        if (!reader) return nullptr;
        // Every sheet prints with the print settings of the grid shown (its Page Setup) but for its
        // own orientation, and a save writes them so.
        reader->PrintSettings().Assign(&Grid()->PrintSettings());
        reader->PrintSettings().SetOrientation(OrientationOf(Index));
        return reader;
    }

    // Reads a workbook through Excel, binding its sheets once they are all read (Bind), not as
    // each is entered: binding reads every sheet, so binding at each would cost sheets squared.
    // A workbook of more sheets than spreadview holds is refused before any sheet is read.
    void Import(TQuillGridExcelIO& Excel, const std::string& FileName)
    {
        Excel.LoadSheetNames(FileName);
        if (const int count = Excel.SheetNamesCount(); count > MostSheets)
            throw Exception("it holds " + FormatFloat("#,##0", count) + " sheets, and spreadview opens workbooks of at most " +
                            FormatFloat("#,##0", MostSheets) + " sheets");
        FBindingHeld = true;
        const rtl::ScopeExit release([this] { FBindingHeld = false; });
        Excel.XLSImport(FileName);
    }

    // Where the workbook stands in what was done to it: the step last taken (Undo goes back to
    // an earlier one; no two steps share a serial) and how many changes no step takes back were
    // made (a sheet added or deleted, another workbook read in). The same mark is the same
    // workbook, so the title and the question before closing compare marks, which costs the
    // same whatever the workbook holds, instead of every cell of every sheet at each key.
    struct TChangeMark {
        int Step = 0;
        int Unstepped = 0;
        bool operator==(const TChangeMark&) const = default;
    };
    TChangeMark ChangeMark() { return {LastStepSerial(), FUnstepped}; }

    // Adds a sheet, named as no other is, and shows it, as one step: Undo takes the sheet out
    // again and shows the sheet shown before.
    void AddNewSheet()
    {
        const int before = ActiveSheet() >= 0 ? SheetID(ActiveSheet()) : -1;
        AddSheet(NewSheetName(*this));
        const int index = ActiveSheet();
        const TTakenSheet added{SheetID(index), index, Sheets().GetItem(index)->Name(), {}};
        FSteps.Add({added.ID, "add sheet",
                    [this, added, before] {
                        ShowSheet(added.ID);
                        RemoveShownSheet();
                        ShowSheet(before);
                    },
                    [this, added] { PutBackSheet(added); }});
    }

    // Throws, naming the sheet and the cell as a person sees them, when a sheet holds
    // something past the rows and columns a .xls workbook has room for.
    void RequireRoomInWorkbookFile()
    {
        for (int k = 0; k < Sheets().Count(); ++k) {
            const auto* grid = static_cast<const TQuillSpreadGrid*>(SheetGrid(k));
            if (!grid) continue;
            const std::string where = " of " + Sheets().GetItem(k)->Name();
            if (const auto shortfall =
                    spreadsheet::WorkbookRoomShortfall(*grid, {grid->FixedCols(), grid->FixedRows()}, {1, 1}, where))
                throw Exception("spreadview did not save the workbook: " + *shortfall);
        }
    }

    // The stream of another sheet before and after a step.
    struct TSheetStreams {
        int ID = -1;
        std::vector<std::uint8_t> Before, After;
    };

    // A change of the sheet shown (a row deleted, cells moved) rewrites the formulas of the other
    // sheets that name it: their streams take the rewritten formulas, and come back with both
    // streams where they changed, which the step of the change gives back and again, so their
    // histories stay. Only the sheets whose cells were written are stored: a change costs the
    // sheets it rewrote, not the workbook.
    std::vector<TSheetStreams> StoreReaders()
    {
        std::vector<TSheetStreams> changed;
        for (auto& [index, grid] : FReaders.Readers()) {
            TGridSheet* sheet = Sheets().GetItem(index);
            if (sheet->Data().Size() == 0 || !grid->WrittenSinceStored()) continue;
            TSheetStreams streams{SheetID(index), sheet->Data().Bytes(), {}};
            sheet->Data().Clear();
            grid->SetSaveFixedCells(true);
            // Written without the looks of its columns, which the sheet keeps apart: the stream
            // would give them to every cell that holds something as its own, and a look of its
            // own aligns as it says (a number left), where the column's aligns by the value.
            grid::TColumnLooks looks = grid->TakeColumnLooks();
            grid->SaveFormulasToBinStream(sheet->Data());
            grid->PutColumnLooks(std::move(looks));
            grid->MarkStored();
            streams.After = sheet->Data().Bytes();
            if (streams.After != streams.Before) changed.push_back(std::move(streams));
        }
        return changed;
    }

    // Deletes the sheet shown, asking first when it holds something or formulas on other sheets
    // read it (their references into it become #REF!, as for deleted rows), as one step: Undo
    // puts the sheet back where it stood, with what it held, and the formulas that read it, and
    // the steps taken on it before are taken back and again as before. A workbook keeps at least
    // one sheet.
    void DeleteActiveSheet()
    {
        const int index = ActiveSheet();
        auto* live = static_cast<TQuillSpreadGrid*>(Grid());
        if (index < 0 || !live) return;
        const std::string name = Sheets().GetItem(index)->Name();
        if (Sheets().Count() == 1) {
            ShowMessage("A workbook keeps at least one sheet: " + name + " was not deleted.");
            return;
        }
        live->HideInplaceEdit();
        std::vector<std::string> readers;
        for (const auto& [k, grid] : FReaders.Readers())
            if (RewriteReadsOf(*live, *grid, false)) readers.push_back(Sheets().GetItem(k)->Name());
        // The last cell in use is the first cell of an empty sheet.
        const TGridCoord last = LastUsedCell(*live);
        const bool holds = last.X != live->FixedCols() || last.Y != live->FixedRows() ||
                           !live->Cells(last.X, last.Y).empty();
        if ((holds || !readers.empty()) && !MayDeleteSheet(tools::DeleteSheetQuestion(name, holds, readers))) return;
        const TTakenSheet taken{SheetID(index), index, name, ShownSheet()};
        for (auto& [k, grid] : FReaders.Readers()) RewriteReadsOf(*live, *grid, true);
        const std::vector<TSheetStreams> streams = StoreReaders();
        // The pictures floating over the sheet go with the step while the sheet is gone, and
        // come back with it: a picture has no copy that a save could write as it was read.
        auto pictures = std::make_shared<grid::TFloatingPictures>(std::exchange(live->FloatingPictures(), {}));
        RemoveShownSheet();
        FSteps.Add({taken.ID, "delete sheet",
                    [this, taken, streams, pictures] {
                        // The sheet put back is shown: none of the streams put is the shown one's.
                        PutBackSheet(taken);
                        Grid()->FloatingPictures() = std::exchange(*pictures, {});
                        PutStreams(streams, false);
                        ActiveSheetChanged();
                    },
                    [this, taken, streams, pictures] {
                        // Put while the sheet is shown, so that the sheet shown next loads them.
                        ShowSheet(taken.ID);
                        PutStreams(streams, true);
                        *pictures = std::exchange(Grid()->FloatingPictures(), {});
                        RemoveShownSheet();
                    }});
    }

    // Renames the sheet shown, asking for the name, as one step Undo takes back. A name a
    // workbook cannot hold, or one another sheet has, is refused, the dialog saying why and
    // staying open with the name typed, to be put right.
    void RenameActiveSheet()
    {
        const int index = ActiveSheet();
        auto* live = static_cast<TQuillSpreadGrid*>(Grid());
        if (index < 0 || !live) return;
        live->HideInplaceEdit();
        const std::string old = Sheets().GetItem(index)->Name();
        std::string name = old;
        const auto problem = [this, &old, index](const std::string& Name) {
            const std::string why = Name == old ? std::string() : SheetNameProblem(Name, index);
            return why.empty() ? why : "The sheet cannot take that name: " + why;
        };
        if (!InputQuery("Rename sheet", "New name of the sheet " + old + ":", name, problem) || name == old) return;
        const int id = SheetID(index);
        RenameSheet(id, name);
        FSteps.Add({id, "rename sheet", [this, id, old] { RenameSheet(id, old); },
                    [this, id, name] { RenameSheet(id, name); }});
    }

    // Renames the sheet shown, whose ID is ID; formulas on every sheet that name it follow, and
    // so do the formulas each sheet's history holds, which Undo and Redo write back.
    void RenameSheet(int ID, const std::string& name)
    {
        const int index = ActiveSheet();
        auto* live = static_cast<TQuillSpreadGrid*>(Grid());
        if (index < 0 || !live || SheetID(index) != ID) return;
        const std::string known = FormulaName(Sheets().GetItem(index)->Name());
        const auto renamed = [&known, &name](const std::string& Formula) {
            return spreadsheet::WithGridRenamed(Formula, known, name);
        };
        std::vector<std::pair<TQuillSpreadGrid*, int>> grids{{live, index}};
        for (auto& [k, grid] : FReaders.Readers()) grids.emplace_back(grid.get(), k);
        for (const auto& [grid, k] : grids) {
            // The formulas read the same cells under the new name: the results kept for them stay.
            RewriteFormulas(*grid, renamed, TRewrite::KeepingResults);
            if (const auto history = FHistories.find(SheetID(k)); history != FHistories.end())
                RewriteHistory(*history->second, renamed);
        }
        live->RewriteStoredResultTexts([&renamed](const std::string& Text) {
            return TQuillSpreadGrid::IsFormulaText(Text) ? renamed(Text) : Text;
        });
        StoreReaders();
        Sheets().GetItem(index)->SetName(name);
        // The formulas find the sheets by their new names.
        Bind();
    }

    // Why Name cannot be the name of the sheet at Index, or nothing when it can.
    std::string SheetNameProblem(const std::string& Name, int Index)
    {
        if (Name.find_first_not_of(' ') == std::string::npos) return "a sheet needs a name.";
        if (rtl::Utf8Length(Name) > 31) return "\"" + Name + "\" is longer than 31 characters.";
        if (const size_t bad = Name.find_first_of("[]:*?/\\'"); bad != std::string::npos)
            return "\"" + Name + "\" holds " + Name[bad] + ", which a sheet name may not hold ([ ] : * ? / \\ ').";
        for (int k = 0; k < Sheets().Count(); ++k)
            if (k != Index && SameText(FormulaName(Sheets().GetItem(k)->Name()), FormulaName(Name)))
                return "the sheet " + Sheets().GetItem(k)->Name() + " already has that name.";
        return {};
    }

    // The formulas History holds, before and after each change, rewritten as Rewrite gives them.
    template <typename F>
    static void RewriteHistory(TQuillGridUndoRedo& History, F Rewrite)
    {
        const auto rewritten = [&](const std::string& Text) {
            return TQuillSpreadGrid::IsFormulaText(Text) ? Rewrite(Text) : Text;
        };
        for (int k = 0; k < History.Items().Count(); ++k) History.Items().Items(k)->RewriteTexts(rewritten);
    }

    enum class TRewrite { Asking, Writing, KeepingResults };
    // Whether Rewrite changes a formula of Grid; unless Asking, the formulas take what it gives,
    // KeepingResults keeping the results kept for them.
    template <typename F>
    static bool RewriteFormulas(TQuillSpreadGrid& Grid, F Rewrite, TRewrite How)
    {
        bool changed = false;
        std::vector<int> filled;
        for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r) {
            Grid.FilledColumns(r, Grid.FixedCols(), Grid.ColCount() - 1, filled);
            for (const int c : filled) {
                const std::string formula = Grid.Cells(c, r);
                if (!TQuillSpreadGrid::IsFormulaText(formula)) continue;
                const std::string rewritten = Rewrite(formula);
                if (rewritten == formula) continue;
                changed = true;
                if (How == TRewrite::KeepingResults)
                    Grid.RewriteKeepingResult(c, r, rewritten);
                else if (How == TRewrite::Writing)
                    Grid.SetCells(c, r, rewritten);
            }
        }
        return changed;
    }

    // Whether a formula of Reader reads a cell of Sheet; with Write, every such reference
    // becomes #REF!, as a reference into deleted rows does.
    static bool RewriteReadsOf(const TQuillSpreadGrid& Sheet, TQuillSpreadGrid& Reader, bool Write)
    {
        const int rows = Sheet.RowCount() - Sheet.FixedRows();
        return RewriteFormulas(
            Reader,
            [&](const std::string& Formula) {
                return Reader.RewriteFormula(Formula, 0, Sheet.FixedRows(), 0, -rows, 0, -rows, &Sheet);
            },
            Write ? TRewrite::Writing : TRewrite::Asking);
    }

    // Each sheet keeps the history of its typed, pasted and cleared cells, of which the workbook's
    // steps play the sheet's own.
    tools::TSheetHistory& HistoryOf(int ID)
    {
        auto& history = FHistories[ID];
        if (!history) {
            history = std::make_unique<tools::TSheetHistory>([this, ID] {
                FSteps.Add({ID, {}, [this, ID] { HistoryOf(ID).Undo(); }, [this, ID] { HistoryOf(ID).Redo(); }});
            });
            // A value brought back or again stands where a typed one would: a number Undo
            // brings back over a text stands to the right again.
            const auto standOnSide = [](TObject*, TBaseGrid* Grid, int Col, int Row, const std::string&,
                                        const std::string& Value) {
                if (auto* sheet = dynamic_cast<TQuillSpreadGrid*>(Grid))
                    StandOnValueSide(*sheet, Col, Row, HeldSide(*sheet, Col, Row), Value);
            };
            history->OnUndo = standOnSide;
            history->OnRedo = standOnSide;
        }
        return *history;
    }

    // A workbook read in: the sheet shown gives the look (font and row height) of the workbook's
    // cells, which its cells of no look of their own and the sheets added to it take.
    void TakeLookOfFile()
    {
        auto& grid = static_cast<TQuillSpreadGrid&>(*Grid());
        const auto [name, size] = CommonFont(grid, LastUsedCell(grid));
        FLook = {name, size, grid.DefaultRowHeight()};
        ApplyLook();
    }

    // Another workbook read in, or a sheet deleted: no step is left to take.
    void ForgetHistories()
    {
        if (Grid()) Grid()->SetUndoRedo(nullptr);
        FHistories.clear();
        FFirstIDs.clear();
        FSteps.Clear();
        ++FUnstepped;
    }

protected:
    TClass GetGridClass() override { return TQuillSpreadGrid::StaticClass(); }
    TQuillStringGrid* CreateGrid() override
    {
        TQuillSpreadGrid* grid =
            SetUpSheetGrid(dynamic_cast<TQuillSpreadGrid&>(*TQuillGridWorkbook::CreateGrid()), TSheetGridUse::Shown);
        // A block pasted into an open cell goes into the sheet from that cell on, each field a
        // cell, as Ctrl+V on the sheet puts it: one cell holding tabs would be saved as such.
        grid->OnClipboardPaste = [this, grid](TObject* Sender, bool& Allow) {
            const auto pasteIntoSheet = [this] { RunClipboardCommand(&TQuillStringGrid::PasteSelectionFromClipboard); };
            if (tools::PasteBlockFromEditor(grid, Sender, Allow, pasteIntoSheet)) return;
            // A click on the current cell opens its editor: cells this program cut or copied,
            // pasted there before anything is typed, are the cells a person means to put there
            // (a cut moves, formulas follow), not a text for the one cell.
            const auto* editor = dynamic_cast<const TInplaceEdit*>(Sender);
            if (Allow && editor && !editor->Modified() && Clipboard()->HoldsOwnContents()) {
                Allow = false;
                pasteIntoSheet();
            }
        };
        grid->OnKeyDown = [this, grid, keys = grid->OnKeyDown](TObject* Sender, unsigned short& Key,
                                                               TShiftState Shift) {
            // While a cell is edited the keys are its editor's, for its text.
            if (const auto command = ClipboardCommandOf(Key, Shift); command && !grid->EditMode()) {
                RunClipboardCommand(command);
                Key = 0;
                return;
            }
            if (const std::optional<bool> back = StepKeyOf(Key, Shift); back && !grid->EditMode()) {
                TakeStep(*back);
                Key = 0;
                return;
            }
            keys(Sender, Key, Shift);
        };
        return grid;
    }

public:
    // Cut, copy or paste on the sheet shown. Cells cut are moved by their paste, on their sheet or
    // another one; the other sheets whose formulas read moved cells keep the rewritten formulas in
    // their streams, which the paste's step gives back and again. A paste right after the cut is
    // the move a person made: Undo takes both back as one step, each part on its own sheet.
    void RunClipboardCommand(void (TQuillStringGrid::*Operation)())
    {
        auto* live = dynamic_cast<TQuillSpreadGrid*>(Grid());
        if (!live || ActiveSheet() < 0) return;
        const int sheet = SheetID(ActiveSheet());
        const bool cut = Operation == &TQuillStringGrid::CutSelectionToClipboard;
        const bool paste = Operation == &TQuillStringGrid::PasteSelectionFromClipboard;
        if (cut) FCutSheet = sheet;
        if (cut || Operation == &TQuillStringGrid::CopySelectionToClipboard) FClipSheet = sheet;
        // Named as it is now, or as it was when its cells were taken if it is gone since.
        if (const int from = SheetIndexOf(FClipSheet); from >= 0)
            FClipSheetName = spreadsheet::SheetNameInFormulas(Sheets().GetItem(from)->Name());
        live->SetClipSheet(FClipSheet == sheet ? std::string() : FClipSheetName);
        const int stepBefore = LastStepSerial();
        ::RunClipboardCommand(*live, Operation);
        if (cut) FCutStep = LastStepSerial() != stepBefore ? LastStepSerial() : 0;
        if (!paste) return;
        const std::vector<TSheetStreams> streams = StoreReaders();
        if (LastStepSerial() == stepBefore) return;
        if (!streams.empty()) {
            tools::TWorkbookStep& step = *FSteps.ToUndo();
            step.Undo = [this, streams, undo = std::move(step.Undo)] {
                undo();
                PutStreams(streams, false);
                ActiveSheetChanged();
            };
            step.Redo = [this, streams, redo = std::move(step.Redo)] {
                redo();
                PutStreams(streams, true);
                ActiveSheetChanged();
            };
        }
        if (FCutStep != 0 && FCutStep == stepBefore) {
            // The joined step is shown on the cut's sheet, where Undo ends and Redo begins.
            if (FCutSheet != sheet) {
                tools::TWorkbookStep& step = *FSteps.ToUndo();
                step.Undo = [this, sheet, cutSheet = FCutSheet, undo = std::move(step.Undo)] {
                    ShowSheet(sheet);
                    undo();
                    ShowSheet(cutSheet);
                };
                step.Redo = [this, sheet, redo = std::move(step.Redo)] {
                    ShowSheet(sheet);
                    redo();
                };
            }
            FSteps.JoinLast();
            FSteps.ToUndo()->Caption = "move";
        }
        FCutStep = 0;
    }

    // A change of the sheet shown that moves its cells (rows or columns put in or taken out),
    // as one step that puts back the sheet, and the other sheets whose formulas it rewrote, as
    // they were before it and after it.
    // Lines, when given, are the rows (or columns) Count inserts (deletes, when negative) at the
    // current cell: the workbook's file as read is told of them, so that a save moves the records
    // no grid holds (names, conditional formats, page breaks) with them, and of their undoing.
    struct TLinesChange {
        bool Rows = true;
        int Count = 0;
    };
    void ChangeStructure(const std::string& Caption, const std::function<void(TQuillSpreadGrid&)>& Change,
                         std::optional<TLinesChange> Lines = std::nullopt)
    {
        auto* live = dynamic_cast<TQuillSpreadGrid*>(Grid());
        if (!live || ActiveSheet() < 0) return;
        live->HideInplaceEdit();
        const TShownSheet before = ShownSheet();
        std::optional<spreadsheet::TLinesMoved> moved;
        if (Lines) moved = spreadsheet::TLinesMoved{Lines->Rows, Lines->Rows ? live->Row() : live->Col(), Lines->Count};
        const std::uintptr_t key = TQuillGridExcelIO::WorkbookSheetKey(*this, ActiveSheet());
        Change(*live);
        MoveLinesAsRead(key, moved, false);
        const std::vector<TSheetStreams> streams = StoreReaders();
        const TShownSheet after = ShownSheet();
        FSteps.Add({SheetID(ActiveSheet()), Caption,
                    [this, before, streams, key, moved] {
                        PutStreams(streams, false);
                        PutShownSheet(before);
                        MoveLinesAsRead(key, moved, true);
                    },
                    [this, after, streams, key, moved] {
                        PutStreams(streams, true);
                        PutShownSheet(after);
                        MoveLinesAsRead(key, moved, false);
                    }});
    }

    // The bridge that reads and saves the workbook's files, whose file as read follows the rows
    // and columns inserted and deleted.
    void SetFileBridge(TQuillGridExcelIO* Bridge) noexcept { FFileBridge = Bridge; }

    // The lines moved on the sheet of Key, or moved back, as the file as read is to follow them.
    void MoveLinesAsRead(std::uintptr_t Key, const std::optional<spreadsheet::TLinesMoved>& Moved, bool Back)
    {
        if (!Moved || !FFileBridge) return;
        const std::shared_ptr<spreadsheet::TWorkbookAsRead> asRead = FFileBridge->WorkbookAsRead();
        if (spreadsheet::TSheetAsRead* sheet = asRead ? asRead->Find(Key) : nullptr)
            sheet->MoveLines(Moved->Rows, Moved->At, Back ? -Moved->Count : Moved->Count);
    }

    // Undo (Back) or Redo: the workbook's step that way, shown on its sheet.
    void TakeStep(bool Back)
    {
        auto* live = dynamic_cast<TQuillSpreadGrid*>(Grid());
        if (!live) return;
        // An entry under way is a step of its own, the one Undo then takes back.
        live->HideInplaceEdit();
        const tools::TWorkbookStep* step = Back ? FSteps.ToUndo() : FSteps.ToRedo();
        if (!step) return;
        ShowSheet(step->SheetID);
        {
            // A formula written back keeps the result its workbook stored, as it did before.
            auto& shown = static_cast<TQuillSpreadGrid&>(*Grid());
            shown.SetRestoringCells(true);
            const rtl::ScopeExit restored([&shown] { shown.SetRestoringCells(false); });
            if (Back)
                FSteps.Undo();
            else
                FSteps.Redo();
        }
        // Cells written back are plain writes, which start no recalculation of their own; the
        // other sheets' formulas that read them are recalculated too, as a save writes their results.
        TQuillSpreadGrid::RecalcTogether(GridAndItsReaders(*static_cast<TQuillSpreadGrid*>(Grid())));
    }

    // The Edit menu's captions: a step of cells names its cell ("Undo B3"), another step what it
    // did ("Undo rename sheet"); one on a sheet not shown names the sheet too ("Undo B3 on Sheet2").
    tools::TStepCaptions StepCaptions()
    {
        const auto* live = static_cast<const TQuillSpreadGrid*>(Grid());
        const auto caption = [&](const char* Verb, const tools::TWorkbookStep* Step, bool Back) {
            if (!Step) return std::string(Verb);
            std::string text = std::string(Verb) + " " + Step->Caption;
            if (Step->Caption.empty()) {
                const tools::TStepCaptions cells = tools::StepCaptions(*live, &HistoryOf(Step->SheetID));
                text = Back ? cells.Undo : cells.Redo;
            }
            const int index = SheetIndexOf(Step->SheetID);
            if (index >= 0 && index != ActiveSheet()) text += " on " + Sheets().GetItem(index)->Name();
            return text;
        };
        return {caption("&Undo", FSteps.ToUndo(), true), caption("&Redo", FSteps.ToRedo(), false)};
    }
    bool CanUndo() { return FSteps.ToUndo() != nullptr; }
    bool CanRedo() { return FSteps.ToRedo() != nullptr; }

protected:

    // A switch of sheets binds the sheet left and the one entered, not the workbook. The sheet
    // left keeps the widths it had before its formulas were shown; the one entered shows its
    // formulas whole as well.
    void ActiveSheetLeaving() override
    {
        FReaders.ShownLeaving();
        if (FOrientationShown) FOrientations[*FOrientationShown] = Grid()->PrintSettings().Orientation();
        if (!FWidthsBeforeFormulas || ActiveSheet() < 0) return;
        TIntList& kept = Sheets().GetItem(ActiveSheet())->ColWidths();
        kept.Clear();
        for (const int width : *FWidthsBeforeFormulas) kept.Add(width);
        FWidthsBeforeFormulas.reset();
    }
    void ActiveSheetChanged() override
    {
        if (ActiveSheet() >= 0 && FOrientationShown != SheetID(ActiveSheet())) {
            Grid()->PrintSettings().SetOrientation(OrientationOf(ActiveSheet()));
            FOrientationShown = SheetID(ActiveSheet());
        }
        Rebind(true);
        if (static_cast<TQuillSpreadGrid*>(Grid())->ShowFormula()) WidenForFormulas();
    }

private:
    // Binds the sheets: every one anew, or after a switch (Switched) the two sheets concerned.
    void Rebind(bool Switched)
    {
        auto* live = dynamic_cast<TQuillSpreadGrid*>(Grid());
        if (!live) return;
        ShowRowsOfFile(*live, ActiveSheet());
        if (FBindingHeld)
            FReaders.Unbind();
        else if (Switched)
            FReaders.ShownChanged();
        else
            FReaders.BindAll();
        // The history names cells of the sheet it was made on.
        if (ActiveSheet() >= 0) live->SetUndoRedo(&HistoryOf(SheetID(ActiveSheet())));
    }

    // The sheet shown as a switch of sheets keeps it: its grid's stream, position, sizes and the
    // looks of its columns.
    struct TShownSheet {
        std::vector<std::uint8_t> Data;
        int Col = 0, Row = 0, LeftCol = 0, TopRow = 0, SortColumn = -1;
        std::vector<int> ColWidths, RowHeights;
        std::shared_ptr<const grid::TColumnLooks> ColumnLooks;
        // The cells the pictures floating over the sheet lie in, as rows and columns moved them.
        std::vector<TPoint> PicturePlaces;
    };

    // A sheet taken out of the workbook, as a step puts it back: its ID, where it stood, its
    // name and what it held (nothing for a sheet never filled).
    struct TTakenSheet {
        int ID = -1;
        int Index = 0;
        std::string Name;
        std::optional<TShownSheet> Held;
    };

    // Takes the sheet shown out of the workbook; the one after it shows, or the last. Its history
    // stays, for the steps taken on it before.
    void RemoveShownSheet()
    {
        const int index = ActiveSheet();
        if (index < 0 || Sheets().Count() < 2) return;
        Grid()->HideInplaceEdit();
        Grid()->SetUndoRedo(nullptr);
        RemoveSheet(index);
        SetActiveSheet(std::min(index, Sheets().Count() - 1));
    }

    // Puts a sheet taken out back where it stood, and shows it. The workbook gives it a new ID:
    // the steps and the history keep knowing it by the one it had.
    void PutBackSheet(const TTakenSheet& Taken)
    {
        if (Taken.Index < Sheets().Count()) InsertSheet(Taken.Index, Taken.Name);
        else AddSheet(Taken.Name);
        const int given = Sheets().GetItem(ActiveSheet())->ID();
        FFirstIDs[given] = Taken.ID;
        FHistories.erase(given);
        if (Taken.Held) PutShownSheet(*Taken.Held);
        Grid()->SetUndoRedo(&HistoryOf(Taken.ID));
    }

    int LastStepSerial()
    {
        const tools::TWorkbookStep* step = FSteps.ToUndo();
        return step ? step->Serial : 0;
    }

    int SheetIndexOf(int ID)
    {
        for (int k = 0; k < Sheets().Count(); ++k)
            if (SheetID(k) == ID) return k;
        return -1;
    }

    // A sheet put back by Undo is the sheet the file held, with what a save keeps of it.
    int SheetIdentity(int Index) override { return SheetID(Index); }

    // The ID the steps and histories know sheet Index by: the one the workbook gave it first,
    // which a sheet put back by a step keeps.
    int SheetID(int Index)
    {
        const int given = Sheets().GetItem(Index)->ID();
        const auto first = FFirstIDs.find(given);
        return first == FFirstIDs.end() ? given : first->second;
    }

    void ShowSheet(int ID)
    {
        if (const int index = SheetIndexOf(ID); index >= 0 && index != ActiveSheet()) SetActiveSheet(index);
    }

    TShownSheet ShownSheet()
    {
        const bool saveFixed = Grid()->SaveFixedCells();
        SaveActiveSheet();
        Grid()->SetSaveFixedCells(saveFixed);
        TGridSheet& sheet = *Sheets().GetItem(ActiveSheet());
        TShownSheet shown{sheet.Data().Bytes(), sheet.Col(), sheet.Row(), sheet.LeftCol(), sheet.TopRow(),
                          sheet.SortColumn(), {}, {},
                          std::make_shared<const grid::TColumnLooks>(TQuillStringGrid::CopyOfColumnLooks(sheet.ColumnLooks())), {}};
        // Saving took the looks of the columns from the grid, which still shows the sheet.
        Grid()->PutColumnLooks(std::move(sheet.ColumnLooks()));
        for (int k = 0; k < sheet.ColWidths().Count(); ++k) shown.ColWidths.push_back(sheet.ColWidths().GetInteger(k));
        for (int k = 0; k < sheet.RowHeights().Count(); ++k) shown.RowHeights.push_back(sheet.RowHeights().GetInteger(k));
        for (const grid::TFloatingPicture& picture : Grid()->FloatingPictures())
            shown.PicturePlaces.push_back({picture.Col, picture.Row});
        return shown;
    }

    void PutShownSheet(const TShownSheet& Shown)
    {
        TGridSheet& sheet = *Sheets().GetItem(ActiveSheet());
        sheet.Data().Clear();
        sheet.Data().Write(Shown.Data.data(), static_cast<std::int64_t>(Shown.Data.size()));
        sheet.SetCol(Shown.Col);
        sheet.SetRow(Shown.Row);
        sheet.SetLeftCol(Shown.LeftCol);
        sheet.SetTopRow(Shown.TopRow);
        sheet.SetSortColumn(Shown.SortColumn);
        sheet.ColWidths().Clear();
        for (const int width : Shown.ColWidths) sheet.ColWidths().Add(width);
        sheet.RowHeights().Clear();
        for (const int height : Shown.RowHeights) sheet.RowHeights().Add(height);
        sheet.ColumnLooks() = TQuillStringGrid::CopyOfColumnLooks(*Shown.ColumnLooks);
        ReloadActiveSheet();
        grid::TFloatingPictures& pictures = Grid()->FloatingPictures();
        for (size_t k = 0; k < pictures.size() && k < Shown.PicturePlaces.size(); ++k) {
            pictures[k].Col = Shown.PicturePlaces[k].X;
            pictures[k].Row = Shown.PicturePlaces[k].Y;
        }
    }

    // Puts the streams of other sheets as they were before a step or after it (After); the
    // sheets are bound to them again when the sheet shown is (ActiveSheetChanged).
    void PutStreams(const std::vector<TSheetStreams>& Streams, bool After)
    {
        FReaders.StreamsReplaced();
        for (const TSheetStreams& streams : Streams)
            if (const int index = SheetIndexOf(streams.ID); index >= 0) {
                const std::vector<std::uint8_t>& bytes = After ? streams.After : streams.Before;
                TMemoryStream& data = Sheets().GetItem(index)->Data();
                data.Clear();
                data.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
            }
    }

    // Sheet Index, not shown, in a grid of its own made from its stream, with the look of the
    // workbook read: what formulas of the other sheets read, and what a save writes.
    std::unique_ptr<TQuillSpreadGrid> NewReader(int Index)
    {
        auto reader = std::make_unique<TQuillSpreadGrid>(nullptr);
        SetUpSheetGrid(*reader, TSheetGridUse::Reader);
        TGridSheet* sheet = Sheets().GetItem(Index);
        if (sheet->Data().Size() > 0) {
            sheet->Data().SetPosition(0);
            reader->SetAutoRecalc(false);
            reader->LoadFromBinStream(sheet->Data());
            reader->SetAutoRecalc(true);
        } else {
            ShowRowsOfFile(*reader, Index);
        }
        // The cells the stream holds carry their looks; the empty ones show their column's.
        reader->PutColumnLooks(TQuillStringGrid::CopyOfColumnLooks(sheet->ColumnLooks()));
        MakeRoom(*reader);
        ApplyLook(*reader);
        // The stream holds what the reader holds until a change writes its cells.
        reader->MarkStored();
        return reader;
    }

    // A sheet never shown before (Grid holds sheet Index) starts with the rows of the workbook read.
    void ShowRowsOfFile(TQuillSpreadGrid& Grid, int Index)
    {
        if (FLook && Index >= 0 && Sheets().GetItem(Index)->Data().Size() == 0 && FLook->RowHeight > 0)
            Grid.SetDefaultRowHeight(FLook->RowHeight);
    }

    void ApplyLook()
    {
        ApplyLook(*Grid());
        for (auto& [index, grid] : FReaders.Readers()) ApplyLook(*grid);
    }
    void ApplyLook(TQuillStringGrid& Sheet)
    {
        if (!FLook || FLook->FontName.empty()) return;
        Sheet.Font().SetName(FLook->FontName);
        if (FLook->FontSize > 0) Sheet.Font().SetSize(FLook->FontSize);
    }

    // Formulas shown as text widen the columns they stand in, as in a spreadsheet; the sheet's own
    // widths come back when results are shown again, and are the ones saved.
    void WidenForFormulas()
    {
        auto& grid = static_cast<TQuillSpreadGrid&>(*Grid());
        FWidthsBeforeFormulas = tools::ColumnWidths(grid);
        tools::WidenColumnsToFormulas(grid);
    }

public:
    void SetShowFormulas(bool On)
    {
        auto& grid = static_cast<TQuillSpreadGrid&>(*Grid());
        grid.HideInplaceEdit();
        if (On == grid.ShowFormula()) return;
        grid.SetShowFormula(On);
        if (On) {
            WidenForFormulas();
        } else if (FWidthsBeforeFormulas) {
            tools::SetColumnWidths(grid, *FWidthsBeforeFormulas);
            FWidthsBeforeFormulas.reset();
        }
    }
    // Runs Action (a save) with the sheet shown in its own widths, not those its formulas are
    // shown in.
    void WithOwnWidths(const std::function<void()>& Action)
    {
        if (!FWidthsBeforeFormulas) return Action();
        auto& grid = static_cast<TQuillSpreadGrid&>(*Grid());
        const std::vector<int> shown = tools::ColumnWidths(grid);
        tools::SetColumnWidths(grid, *FWidthsBeforeFormulas);
        const rtl::ScopeExit back([&grid, &shown] { tools::SetColumnWidths(grid, shown); });
        Action();
    }

private:
    // The way up each sheet prints, by its ID: the grid shown prints every sheet entered, and
    // takes the sheet's orientation as it enters (the file's, or the one the print dialog gave),
    // keeping it for the sheet as it leaves. A sheet written by a save from its reader prints
    // the way it was left.
    TPrinterOrientation OrientationOf(int Index)
    {
        const auto kept = Index >= 0 ? FOrientations.find(SheetID(Index)) : FOrientations.end();
        return kept == FOrientations.end() ? poPortrait : kept->second;
    }

    // The widths of the sheet shown from before its formulas were shown; none while results are.
    std::optional<std::vector<int>> FWidthsBeforeFormulas;
    std::map<int, TPrinterOrientation> FOrientations;
    // The sheet whose orientation the grid shown holds.
    std::optional<int> FOrientationShown;
    std::optional<TWorkbookLook> FLook;
    TSheetReaders FReaders;
    // While a workbook is read, its sheets are bound only once it is all read.
    bool FBindingHeld = false;
    // The ID of the sheet cells were last cut from, or -1; the serial of that cut's step, or 0.
    int FCutSheet = -1;
    int FCutStep = 0;
    TQuillGridExcelIO* FFileBridge = nullptr;
    // The ID of the sheet cells were last cut or copied from, or -1, and its name in formulas.
    int FClipSheet = -1;
    std::string FClipSheetName;
    // By the sheet's ID, which no other sheet of the workbook is ever given.
    std::map<int, std::unique_ptr<tools::TSheetHistory>> FHistories;
    // The first ID of each sheet a step put back, by the ID the workbook gave it then.
    std::map<int, int> FFirstIDs;
    tools::TWorkbookSteps FSteps;
    // The changes made that no step takes back (ChangeMark).
    int FUnstepped = 0;
};

// For scripts that drove the window (--cells): what every sheet holds when it closed, as
// stored and as shown, one line a cell, the sheets in their order.
bool WriteCells(TSpreadWorkbook& Book, const std::string& FileName)
{
    std::FILE* out = std::fopen(FileName.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "spreadview cannot write %s\n", FileName.c_str());
        return false;
    }
    const rtl::ScopeExit closer([out] { std::fclose(out); });
    // The sheets in the workbook's order, as its tabs show them, each from the grid it is in.
    for (int k = 0; k < Book.Sheets().Count(); ++k) {
        std::fprintf(out, "sheet %s\n", Book.Sheets().GetItem(k)->Name().c_str());
        auto* grid = static_cast<TQuillSpreadGrid*>(Book.SheetGrid(k));
        if (!grid) continue;
        for (int r = grid->FixedRows(); r < grid->RowCount(); ++r)
            for (int c = grid->FixedCols(); c < grid->ColCount(); ++c)
                if (!grid->Cells(c, r).empty())
                    std::fprintf(out, "%s\t%s\t%s\n", grid->CellToName(c, r).c_str(), grid->Cells(c, r).c_str(),
                                 grid->GetCellEx(c, r).c_str());
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string screenshot;
    std::string cellsFile;
    std::string startFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (arg == "--cells" && i + 1 < argc) {
            cellsFile = argv[++i];
        } else if (!arg.starts_with("-") && startFile.empty()) {
            startFile = arg;
        } else {
            std::fprintf(stderr, "usage: spreadview [--screenshot OUT.png] [--cells OUT.txt] [WORKBOOK.xls]\n");
            return 2;
        }
    }
    Application->Initialize();
    Application->SetTitle("spreadview");
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetCaption("spreadview - workbook");
    form->SetBounds(40, 40, 760, 460);
    auto* book = new TSpreadWorkbook(form);
    book->SetParent(form);
    book->SetAlign(alClient);
    book->EnsureCreated();
    // Captions are the names formulas and workbook files give the sheets.
    for (int k = 0; k < book->Sheets().Count(); ++k) book->Sheets().GetItem(k)->SetName("Sheet" + std::to_string(k + 1));
    book->Bind();
    auto* menu = new TMainMenu(form);
    auto* excel = new TQuillGridExcelIO(form);
    SetUpBridge(*excel, *book);
    book->SetFileBridge(excel);
    // The workbook's file and where the workbook stood when last opened or saved (none when it
    // stands nowhere a file holds); Asked is the file a person asked for that could not be read,
    // whose name and folder the first Save As proposes.
    struct TDocument {
        std::string FileName;
        std::optional<TSpreadWorkbook::TChangeMark> Saved;
        std::string Asked;
    };
    auto document = std::make_shared<TDocument>();
    const auto changed = [book, document] { return document->Saved != book->ChangeMark(); };
    // The caption names the file and ends in "*" while the workbook holds changes the file
    // does not; it is brought up to date when the window is idle after a person acted.
    const auto showTitle = [form, document, changed] {
        const std::string name = document->FileName.empty() ? std::string("workbook") : document->FileName;
        form->SetCaption("spreadview - " + name + (changed() ? " *" : ""));
    };
    auto acted = std::make_shared<bool>(false);
    book->Grid()->OnKeyUp = [acted](TObject*, unsigned short&, TShiftState) { *acted = true; };
    book->Grid()->OnMouseUp = [acted](TObject*, TMouseButton, TShiftState, int, int) { *acted = true; };
    // A double click, not a stray single one: a sheet added cannot be taken back.
    book->TabSet()->OnMouseDown = [book, acted](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        if (Button == mbLeft && Shift.Contains(ssDouble) && book->TabSet()->TabAt(X, Y) < 0) {
            book->AddNewSheet();
            *acted = true;
        }
    };
    // The file is named by its whole path wherever it was asked for: by a name relative to the
    // folder spreadview started in, on the command line, or through a dialog.
    const auto opened = [book, document, showTitle](const std::string& FileName) {
        document->FileName = FileName.empty() ? FileName : ExpandFileName(FileName);
        TakeTypedText(*book);
        document->Saved = book->ChangeMark();
        showTitle();
        book->Grid()->SetFocus();
    };
    // Formulas the workbook could not hold were saved as their values: the person is told which,
    // a line for each kind of warning (every cell under Details).
    // What the save could not keep of the workbook read was asked about before (Told), and is not
    // told again.
    const auto tellValuesSaved = [excel](const std::vector<std::string>& Told) {
        std::vector<std::string> warnings = excel->ExportWarnings();
        std::erase_if(warnings, [&](const std::string& Line) { return std::ranges::find(Told, Line) != Told.end(); });
        if (const std::string told = tools::ValuesSavedMessage(tools::WarningsAlike(warnings)); !told.empty())
            tools::ShowListedMessage(told, warnings);
    };
    const auto saveAs = [form, book, excel, document, opened, tellValuesSaved] {
        TakeTypedText(*book);
        book->RequireRoomInWorkbookFile();
        TSaveDialog dialog(form);
        dialog.SetFilter("Workbooks (*.xls)|*.xls");
        dialog.SetDefaultExt("xls");
        // The dialog starts where the workbook is, or where the file asked for was; a new
        // workbook's in the person's documents. A workbook opened by a name relative to the
        // folder spreadview started in is in that folder's subfolder, which the dialog needs whole.
        const std::string& named = document->FileName.empty() ? document->Asked : document->FileName;
        const std::string proposed = named.empty() ? named : ExpandFileName(named);
        if (proposed.empty()) {
            dialog.SetInitialDir(UserDocumentsFolder());
        } else {
            dialog.SetFileName(ExtractFileName(proposed));
            dialog.SetInitialDir(ExtractFilePath(proposed));
        }
        dialog.Options().Include(ofOverwritePrompt);
        if (!dialog.Execute()) return false;
        // The workbook is written as .xls only: a file named for another kind would hold
        // what its name does not say.
        if (!SameText(ExtractFileExt(dialog.FileName()), ".xls")) {
            ShowMessage("spreadview saves workbooks as .xls files only; " + dialog.FileName() +
                        " was not written. Choose a name that ends in .xls.");
            return false;
        }
        const std::vector<std::string> notKept = excel->WorkbookNotKept();
        if (!tools::MaySaveWithout(ExtractFileName(dialog.FileName()), notKept)) return false;
        book->WithOwnWidths([&] { excel->XLSExport(dialog.FileName()); });
        opened(dialog.FileName());
        tellValuesSaved(notKept);
        return true;
    };
    const auto save = [book, excel, document, opened, saveAs, tellValuesSaved] {
        TakeTypedText(*book);
        if (document->FileName.empty()) return saveAs();
        book->RequireRoomInWorkbookFile();
        const std::vector<std::string> notKept = excel->WorkbookNotKept();
        if (!tools::MaySaveWithout(ExtractFileName(document->FileName), notKept)) return false;
        book->WithOwnWidths([&] { excel->XLSExport(document->FileName); });
        opened(document->FileName);
        tellValuesSaved(notKept);
        return true;
    };
    // A save that fails says why and counts as not saved.
    const auto tellFailure = [](auto action) {
        return [action] {
            try {
                return action();
            } catch (const Exception& e) {
                ShowMessage(e.Message());
                return false;
            }
        };
    };
    const tools::TUnsavedChanges changes{[book, changed] {
                                             TakeTypedText(*book);
                                             return changed();
                                         },
                                         tellFailure(save), [document] {
                                             return document->FileName.empty() ? std::string("the workbook")
                                                                               : document->FileName;
                                         }};
    tools::AskBeforeClosing(*form, changes);
    auto* fileMenu = new TMenuItem(form);
    fileMenu->SetCaption("&File");
    menu->Items()->Add(fileMenu);
    const auto fileCommand = [&](const char* caption, auto action, TShortCut shortCut = 0) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        item->SetShortCut(shortCut);
        item->OnClick = [book, action, acted](TObject*) {
            *acted = true;
            try {
                action();
            } catch (const Exception& e) {
                ShowMessage(e.Message());
            }
            book->Grid()->SetFocus();
        };
        fileMenu->Add(item);
    };
    // What went wrong is said in a box; while only a screenshot is taken nobody is there to
    // answer one, so it goes to standard error and the run fails.
    auto failed = std::make_shared<bool>(false);
    const auto tell = [screenshot, failed](const std::string& Text) {
        if (screenshot.empty()) return ShowMessage(Text);
        std::fprintf(stderr, "%s\n", Text.c_str());
        *failed = true;
    };
    // Reads a workbook in place of the one shown. The file is read whole, every sheet, into a
    // workbook of its own first: a file that is no workbook, or one that fails while its sheets
    // are read, leaves the workbook shown as it was, with its file and its unsaved changes.
    // Should the file fail the second time (changed in between), what is left is a workbook
    // no save may write over a file, and that counts as changed, so leaving still asks.
    const auto openFile = [book, excel, document, opened, showTitle, tell, screenshot](const std::string& FileName) {
        try {
            CheckIsFileToOpen(FileName);
            TSpreadWorkbook trial(nullptr);
            trial.EnsureCreated();
            TQuillGridExcelIO reader(nullptr);
            SetUpBridge(reader, trial);
            trial.Import(reader, FileName);
            RequireSheetsRead(trial);
        } catch (const std::exception& e) {
            if (document->FileName.empty()) document->Asked = ExpandFileName(FileName);
            tell(tools::CannotOpenMessage(FileName, e.what()));
            return;
        }
        try {
            book->Import(*excel, FileName);
            RequireSheetsRead(*book);
        } catch (const std::exception& e) {
            book->ForgetHistories();
            book->Bind();
            document->FileName.clear();
            document->Saved.reset();
            showTitle();
            tell(tools::CannotOpenMessage(FileName, e.what()));
            return;
        }
        // A sheet keeps its name; formulas name it quoted ('My Data'!A1) or bare without its spaces.
        book->ForgetHistories();
        book->Bind();
        book->TakeLookOfFile();
        opened(FileName);
        // Formulas read as their values would be saved as values: the person is told which, with
        // the workbook in view; a screenshot only notes them. A save over the workbook as read
        // keeps what the grid does not hold of the cells left as read, which the lines say.
        const std::vector<std::string> read =
            excel->WorkbookAsRead() ? tools::KeptBySaveOverRead(excel->ImportWarnings()) : excel->ImportWarnings();
        if (const std::string told = tools::ValuesReadMessage(read); !told.empty()) {
            if (screenshot.empty())
                tools::ShowListedMessage(told, read);
            else
                std::fprintf(stderr, "%s\n", told.c_str());
        }
    };
    fileCommand(
        "&Open...",
        [form, changes, openFile] {
            if (!tools::MayDropChanges(changes)) return;
            TOpenDialog dialog(form);
            dialog.SetFilter("Workbooks (*.xls)|*.xls|All files|*");
            if (dialog.Execute()) openFile(dialog.FileName());
        },
        ShortCut('O', TShiftState{ssCtrl}));
    fileCommand("&Save", save, ShortCut('S', TShiftState{ssCtrl}));
    fileCommand("Save &as...", saveAs);
    // The sheet shown prints as gridview prints a grid, through the print dialog or previewed:
    // its headings and its cells up to the last that shows something.
    // The sheets share the book's grid, whose print settings the Page Setup keeps from then on.
    fileMenu->Add(NewLine());
    tools::UseViewerPrintSettings(*book->Grid(), "spreadview - workbook");
    tools::AddGridPrintItems(
        *form, *fileMenu,
        [book, document]() -> TQuillStringGrid& {
            TakeTypedText(*book);
            TQuillStringGrid& grid = *book->Grid();
            grid.PrintSettings().SetJobName("spreadview - " + (document->FileName.empty() ? std::string("workbook")
                                                                                          : document->FileName));
            return grid;
        },
        tools::TPrintedCells::Filled);
    // Structure changes act at the current cell of the sheet shown.
    auto* sheetMenu = new TMenuItem(form);
    sheetMenu->SetCaption("&Sheet");
    menu->Items()->Add(sheetMenu);
    // A structure change is one step Undo takes back, with the formulas it rewrote on every sheet
    // (a reference into a deleted row becomes an error, and comes back).
    const auto command = [&](const char* caption, const char* step, TSpreadWorkbook::TLinesChange lines, auto action) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        item->OnClick = [book, step, lines, action, acted](TObject*) {
            *acted = true;
            book->ChangeStructure(step, [&](TQuillSpreadGrid& grid) {
                // Rows selected whole (by their number) leave the cursor in the first column.
                const TGridRect selected = grid.Selection();
                const bool wholeRows = selected.Left <= grid.FixedCols() && selected.Right >= grid.ColCount() - 1 &&
                                       grid.ColCount() - grid.FixedCols() > 1;
                action(grid);
                MakeRoom(grid);
                if (wholeRows) {
                    grid.SetCol(grid.FixedCols());
                    grid.SetLeftCol(grid.FixedCols());
                }
            }, lines);
            book->Grid()->SetFocus();
        };
        sheetMenu->Add(item);
    };
    // The cursor stays where it was, on the new empty row or column, ready to type into; the
    // row or column looks as the one it was put beside.
    command("Insert &row above", "insert row", {true, 1}, [](TQuillSpreadGrid& g) {
        const int row = g.Row();
        g.InsertRows(row, 1);
        g.SetRow(row);
        TakeNeighboursLook(g, row, true);
        spreadsheet::TakeNeighbourRowFormats(g, row);
    });
    command("&Delete row", "delete row", {true, -1}, [](TQuillSpreadGrid& g) { g.RemoveRows(g.Row(), 1); });
    command("Insert &column left", "insert column", {false, 1}, [](TQuillSpreadGrid& g) {
        const int col = g.Col();
        g.InsertCols(col, 1);
        g.SetCol(col);
        TakeNeighboursLook(g, col, false);
    });
    command("D&elete column", "delete column", {false, -1}, [](TQuillSpreadGrid& g) { g.RemoveCols(g.Col(), 1); });
    // A view of the same cells, checked in the menu while it is on: the history stays.
    auto* formulasItem = new TMenuItem(form);
    formulasItem->SetCaption("&Show formulas");
    formulasItem->OnClick = [book, formulasItem](TObject*) {
        auto* grid = static_cast<TQuillSpreadGrid*>(book->Grid());
        book->SetShowFormulas(!grid->ShowFormula());
        formulasItem->SetChecked(grid->ShowFormula());
        grid->SetFocus();
    };
    sheetMenu->Add(formulasItem);
    // Sheets reached from the keyboard: the next, the previous, a new one.
    const auto sheetCommand = [&](const char* caption, TShortCut shortCut, auto action) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        item->SetShortCut(shortCut);
        item->OnClick = [book, action, acted](TObject*) {
            *acted = true;
            if (book->Sheets().Count() == 0) return;
            book->Grid()->HideInplaceEdit();
            action();
            book->Grid()->SetFocus();
        };
        sheetMenu->Add(item);
    };
    sheetCommand("&Next sheet", ShortCut(VK_NEXT, TShiftState{ssCtrl}), [book] {
        book->SetActiveSheet((book->ActiveSheet() + 1) % book->Sheets().Count());
    });
    sheetCommand("&Previous sheet", ShortCut(VK_PRIOR, TShiftState{ssCtrl}), [book] {
        book->SetActiveSheet((book->ActiveSheet() + book->Sheets().Count() - 1) % book->Sheets().Count());
    });
    sheetCommand("&Add sheet", 0, [book] { book->AddNewSheet(); });
    sheetCommand("Dele&te sheet", 0, [book] { book->DeleteActiveSheet(); });
    sheetCommand("Rena&me sheet...", 0, [book] { book->RenameActiveSheet(); });
    // Every action on the workbook (typed, pasted and deleted cells, rows and columns put in or
    // taken out, a sheet renamed) steps back and forth in the order taken, on whichever sheet it
    // was taken, which Undo and Redo show.
    auto* editMenu = new TMenuItem(form);
    editMenu->SetCaption("&Edit");
    menu->Items()->Insert(1, editMenu);
    const auto editCommand = [&](const char* caption, bool back) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        item->OnClick = [book, back, acted](TObject*) {
            *acted = true;
            book->TakeStep(back);
            book->Grid()->SetFocus();
        };
        editMenu->Add(item);
        return item;
    };
    // The keys of these commands are only named in their captions (after a tab): a menu short
    // cut would take them from an open cell editor, which keeps them for its own text (Ctrl+Z
    // there takes back what was typed in it); on the sheet, the sheet's keys run them.
    TMenuItem* undoItem = editCommand("&Undo\tCtrl+Z", true);
    TMenuItem* redoItem = editCommand("&Redo\tCtrl+Y", false);
    const auto clipboardCommand = [&](const char* caption, void (TQuillStringGrid::*operation)()) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        item->OnClick = [book, operation, acted](TObject*) {
            *acted = true;
            book->RunClipboardCommand(operation);
            book->Grid()->SetFocus();
        };
        editMenu->Add(item);
    };
    clipboardCommand("Cu&t\tCtrl+X", &TQuillStringGrid::CutSelectionToClipboard);
    clipboardCommand("&Copy\tCtrl+C", &TQuillStringGrid::CopySelectionToClipboard);
    clipboardCommand("&Paste\tCtrl+V", &TQuillStringGrid::PasteSelectionFromClipboard);
    // Undo and Redo are offered while the workbook has a step to take: another workbook read in,
    // or a sheet deleted, leaves none. Each names its step ("Undo B3", "Undo delete row").
    const auto offerSteps = [book, undoItem, redoItem] {
        const bool canUndo = book->CanUndo();
        const bool canRedo = book->CanRedo();
        const tools::TStepCaptions captions = book->StepCaptions();
        const std::string undoCaption = captions.Undo + UndoKeyCaption, redoCaption = captions.Redo + RedoKeyCaption;
        if (undoItem->Caption() != undoCaption) undoItem->SetCaption(undoCaption);
        if (redoItem->Caption() != redoCaption) redoItem->SetCaption(redoCaption);
        if (undoItem->Enabled() != canUndo) undoItem->SetEnabled(canUndo);
        if (redoItem->Enabled() != canRedo) redoItem->SetEnabled(canRedo);
    };
    Application->OnIdle = [acted, showTitle, offerSteps](TObject*, bool&) {
        // A click on a sheet's tab names the steps' sheets anew.
        offerSteps();
        if (!std::exchange(*acted, false)) return;
        showTitle();
    };
    auto* exitItem = new TMenuItem(form);
    exitItem->SetCaption("E&xit");
    exitItem->OnClick = [form](TObject*) { form->Close(); };
    fileMenu->Add(exitItem);
    form->SetMenu(menu);
    form->Show();
    opened("");
    if (!startFile.empty()) openFile(startFile);
    if (*failed) return 1;
    if (screenshot.empty()) {
        Application->Run();
        if (!cellsFile.empty()) return WriteCells(*book, cellsFile) ? 0 : 1;
        return 0;
    }
    Application->ProcessMessages();
    form->Update();
    TPngImage png;
    png.Assign(&form->Surface());
    png.SaveToFile(screenshot);
    return cellsFile.empty() || WriteCells(*book, cellsFile) ? 0 : 1;
}
