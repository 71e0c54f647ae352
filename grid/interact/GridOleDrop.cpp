// Drops on the grid from other windows and programs: cells land with their
// top-left at the cell under the pointer, text is pasted like the clipboard's
// (inserting or appending rows when asked), rich text and links fill one
// cell, one CSV or XLS file is loaded, and a column is moved or, dragged from
// a list box of hidden columns, shown again. Arrows mark the drop position.
#include "grid/interact/GridOleDrop.h"

#include <algorithm>

#include "grid/model/GridModel.h"
#include "grid/settings/MouseActions.h"
#include "grid/interact/PointerController.h"
#include "grid/interact/GridScroller.h"
#include "grid/interact/PointerOwner.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/GridShape.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Backend.h"

namespace {

// The pointer this close below the top of a grid without fixed rows scrolls up.
constexpr int ScrollEdge = 8;
// Sideways scrolling waits for the grid's timer tick.
constexpr std::uint64_t SideScrollTickMs = 500;

// Largest tab-separated field count of a line and the number of non-empty
// lines; lines end at a carriage return, a following line feed skipped.
void MeasureBlock(const std::string& s, int& Fields, int& Lines)
{
    Fields = Lines = 0;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find_first_of("\r\n", start);
        if (end == std::string::npos) end = s.size();
        std::string_view line(s.data() + start, end - start);
        if (!line.empty()) {
            ++Lines;
            Fields = std::max(Fields, static_cast<int>(std::count(line.begin(), line.end(), '\t')) + 1);
        }
        if (end >= s.size()) break;
        start = end + 1;
        if (s[end] == '\r' && start < s.size() && s[start] == '\n') ++start;
    }
}

// The cast to unsigned char matters for bytes above 127: where char is signed they would reach
// toupper as negative numbers, for which its behaviour is undefined.
std::string Upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

TGridDropTarget::TGridDropTarget(grid::TPointerController& APointer, const grid::TPointerRoles& AOwner)
    : FController(APointer), FOwner(AOwner)
{
}

HRESULT TGridDropTarget::Drop(IDataObject* dataObj, DWORD grfKeyState, TPoint pt, DWORD& dwEffect)
{
    // InsertDroppedColumn reads the dropped data through FDropData, which is set just for the
    // duration of the base class's Drop. Once it is null again, that method returns without
    // touching the grid.
    FDropData = dataObj;
    const HRESULT result = TSARNDropTarget::Drop(dataObj, grfKeyState, pt, dwEffect);
    FDropData = nullptr;
    return result;
}

TGridCoord grid::TPointerController::CellAtScreen(TPoint At)
{
    const TPoint client = Owner.Focus.ScreenToClient(At);
    const TGridCoord cell = Owner.Layout.CellAt(client.X, client.Y);
    // A point that misses in one direction gives -1 for both coordinates, so callers may test
    // either one to recognise a miss.
    if (cell.X < 0 || cell.Y < 0 || cell.X >= Owner.Layout.ColCount() || cell.Y >= Owner.Layout.RowCount())
        return {-1, -1};
    return cell;
}

// Finds the cell a drop at pt would land in. Below the last row, with whole rows and appending
// both switched on, it names the last row and sets Append; the caller must then step one row
// further. With 10 rows and 1 fixed column the result is {1, 9}, and DropText moves on to row 10.
TGridCoord TGridDropTarget::DropCell(TPoint pt, bool ColumnDrag, bool& Append)
{
    TGridCoord cell = FController.CellAtScreen(pt);
    Append = false;
    const TDragDropSettings& s = FController.Prefs().DragDropSettings;
    if (cell.Y == -1 && !ColumnDrag && s.OleEntireRows() && s.OleAppendRows()) {
        const TPoint client = FOwner.Focus.ScreenToClient(pt);
        const TRect last = FOwner.Layout.CellRect(FController.ViewState().LeftCol(), FOwner.Layout.RowCount() - 1);
        if (client.Y >= last.Bottom && last.Bottom > 0) {
            cell = {FOwner.Layout.FixedCols(), FOwner.Layout.RowCount() - 1};
            Append = true;
        }
    }
    return cell;
}

// Scrolls one step per call when the drag is at an edge. Rows move on each qualifying call,
// columns at most once per SideScrollTickMs.
void TGridDropTarget::ScrollNear(TGridCoord Cell, TPoint Client)
{
    const grid::TPointerRoles& g = FOwner;
    const bool rowsAway = FController.ViewState().TopRow() > g.Layout.FixedRows();
    // With fixed rows, row 0 stays in view and hovering over it scrolls up. Without them row 0 has
    // itself scrolled away, so the distance from the top edge decides instead.
    if ((Cell.Y == 0 && rowsAway) || (Client.Y < ScrollEdge && g.Layout.FixedRows() == 0 && rowsAway))
        g.Steps.SetTopRow(FController.ViewState().TopRow() - 1);
    else if (Cell.Y == FController.ViewState().TopRow() + g.Layout.VisibleRowCount() && Cell.Y < g.Layout.RowCount())
        g.Steps.SetTopRow(FController.ViewState().TopRow() + 1);
    const std::uint64_t now = ui::Backend().NowMs();
    // FLastSideScroll changes just when a column step is made, so moves that scroll nothing do not
    // prolong the wait.
    if (now - FLastSideScroll < SideScrollTickMs) return;
    if (Cell.X == 0 && FController.ViewState().LeftCol() > g.Layout.FixedCols()) {
        g.Base.SetLeftCol(FController.ViewState().LeftCol() - 1);
        FLastSideScroll = now;
    } else if (Cell.X == FController.ViewState().LeftCol() + g.Layout.VisibleColCount() &&
               Cell.X < g.Layout.ColCount()) {
        g.Base.SetLeftCol(FController.ViewState().LeftCol() + 1);
        FLastSideScroll = now;
    }
}

void TGridDropTarget::DragMouseMove(TPoint pt, bool& Allow, TDropFormats DropFormats)
{
    const grid::TPointerRoles& g = FOwner;
    const bool columnDrag = DropFormats.Contains(dfCol);
    bool append = false;
    TGridCoord cell = DropCell(pt, columnDrag, append);
    Allow = cell.X >= 0 && cell.Y >= 0;
    // Runs before the fixed-row test below, so resting on the heading still scrolls the rows
    // although a text drop there is refused.
    if (Allow && !columnDrag) ScrollNear(cell, g.Focus.ScreenToClient(pt));
    // DragScrollOptions scroll at the grid's edges while a drag rests there.
    const TPoint client = g.Focus.ScreenToClient(pt);
    FController.Scroller().DragScrollOver(TShiftState{ssLeft}, client.X, client.Y);
    if (!columnDrag) {
        // Fixed rows refuse drops unless the sole row is one that stays fixed; DropText then puts
        // the text in row 1, beneath it.
        if (cell.Y >= 0 && cell.Y < g.Layout.FixedRows() &&
            !(g.Layout.RowCount() == 1 && FController.Prefs().FixedRows.Always()))
            Allow = false;
    } else if (cell.X < 0 || cell.Y < 0) {
        // A column dragged beside the cells is aimed past the last column, the same target DropCol
        // works out for a miss.
        cell = {g.Layout.ColCount(), 0};
        Allow = true;
    } else if (cell.Y < g.Layout.FixedRows()) {
        if (cell.X < g.Layout.FixedCols()) Allow = false;
    } else {
        Allow = false;
    }
    // Files and grid cells override the refusals above, so they may also land on fixed cells. The
    // handler is asked next, and the missing-cell test comes last so that it cannot be overruled.
    if (DropFormats.Contains(dfFile) || DropFormats.Contains(dfGridCells)) Allow = true;
    g.Gestures.RaiseOleDragOver(cell.Y, cell.X, Allow);
    if ((cell.X < 0 || cell.Y < 0) && !DropFormats.Contains(dfFile)) Allow = false;
    // A file dropped beside the cells opens as one dropped on them; no cell is there to mark.
    if (Allow && cell.X >= 0 && cell.Y >= 0) FController.ShowDropMarks(cell, columnDrag, append);
    else FController.HideDropArrows(true, true, true);
}

void TGridDropTarget::DragMouseLeave()
{
    FController.HideDropArrows(true, true, true);
    FController.Scroller().StopDragScroll();
}

void TGridDropTarget::DropStream(TPoint pt, std::unique_ptr<TMemoryStream> ms)
{
    ms->SetPosition(0);
    const TGridCoord cell = FController.CellAtScreen(pt);
    FController.HideDropArrows(true, true, false);
    // Cells dropped beside the cells have no place to go.
    if (cell.X < 0 || cell.Y < 0) return;
    FOwner.Transfer.LoadAtPointFromBinStream({cell.X, cell.Y}, *ms);
    FOwner.Gestures.RaiseOleDropped();
}

void TGridDropTarget::DropText(TPoint pt, const std::string& s)
{
    const grid::TPointerRoles& g = FOwner;
    const TDragDropSettings& settings = FController.Prefs().DragDropSettings;
    bool append = false;
    TGridCoord cell = DropCell(pt, false, append);
    int fields = 0, lines = 0;
    MeasureBlock(s, fields, lines);
    const bool rowSelect = g.Base.Options().Contains(goRowSelect);
    // Row selection makes the text start at the row's beginning, whatever column the pointer is
    // over. After a miss X becomes valid here, but Y is still -1 and stops the paste below.
    if (rowSelect) cell.X = settings.OleEntireRows() ? 0 : g.Layout.FixedCols();
    bool allow = true;
    g.Gestures.RaiseOleDrop(cell.Y, cell.X, s, allow);
    if (allow && cell.Y >= 0 && cell.X >= 0) {
        // Rows going in above the rows this grid drags out move them down.
        if (settings.OleRemoveRows() && FController.PushDragSourceDown(cell.Y, lines) &&
            FController.Prefs().MouseActions.DisjunctRowSelect())
            FOwner.Model.InsertRowFlags(cell.Y, g.Layout.RealRowIndex(cell.Y), lines,
                                        FController.Prefs().MouseActions.RowSelectPersistent());
        if (cell.Y == 0 && FController.Prefs().FixedRows.Always() && g.Layout.RowCount() == 1) cell.Y = 1;
        if (settings.OleInsertRows()) {
            // The top row is read before rows are added and put back afterwards, cut to the last
            // row. When appending 3 lines to 10 rows, the count becomes 13 and the text starts at
            // row 10.
            int top = FController.ViewState().TopRow();
            if (top > g.Layout.FixedRows()) ++top;
            if (append) {
                g.Changes.SetRowCount(g.Layout.RowCount() + lines);
                ++cell.Y;
            } else {
                g.Base.InsertRows(cell.Y, lines);
            }
            g.Steps.SetTopRow(std::min(top, g.Layout.RowCount() - 1));
        } else if (append) {
            ++cell.Y;
        }
        int cols = 0, rows = 0;
        FOwner.Transfer.PasteTextBlock(cell.X, cell.Y, s, cols, rows);
        const int left = std::max(cell.X, g.Layout.FixedCols());
        const int right = rowSelect ? left + fields - g.Layout.FixedCols() : left + fields - 1;
        // Fixed columns stay out of the selection, and both ends are cut to the grid. Without row
        // selection, 4 fields from column 3 would reach column 6; in a grid of 5 columns the
        // selection stops at 4.
        g.Base.SetSelection({left, cell.Y, std::min(right, g.Layout.ColCount() - 1),
                              std::min(cell.Y + lines - 1, g.Layout.RowCount() - 1)});
        FController.NoteDropLanded(FController.ViewState().Selection());
    }
    FController.HideDropArrows(true, true, true);
    g.Gestures.RaiseOleDropped();
}

// The handler is asked even when the pointer missed the cells, and then receives -1 for row and
// column; the text is stored just when a cell was hit.
void TGridDropTarget::DropRTF(TPoint pt, const std::string& s)
{
    const TGridCoord cell = FController.CellAtScreen(pt);
    bool allow = true;
    FOwner.Gestures.RaiseOleDrop(cell.Y, cell.X, s, allow);
    if (allow && cell.X >= 0 && cell.Y >= 0) FOwner.Base.SetCellEx(cell.X, cell.Y, s);
    FController.HideDropArrows(true, true, false);
}

void TGridDropTarget::DropURL(TPoint pt, const std::string& s)
{
    const TGridCoord cell = FController.CellAtScreen(pt);
    bool allow = true;
    FOwner.Gestures.RaiseOleDropURL(cell.Y, cell.X, s, allow);
    if (allow && cell.X >= 0 && cell.Y >= 0) FOwner.Base.SetCellEx(cell.X, cell.Y, s);
    FController.HideDropArrows(true, true, false);
}

void TGridDropTarget::DropFiles(TPoint pt, TStringList& files)
{
    const grid::TPointerRoles& g = FOwner;
    // The marks go first because several paths below return early.
    FController.HideDropArrows(true, true, true);
    if (files.Count() != 1) return;
    const std::string name = files.Strings(0);
    const TGridCoord cell = FController.CellAtScreen(pt);
    bool allow = true;
    // A file needs no cell, so the handler may get -1 for both coordinates. If it agrees, each
    // matching format asks once more through RaiseOleDrop before loading.
    g.Gestures.RaiseOleDropFile(cell.Y, cell.X, name, allow);
    if (!allow) return;
    const std::string upper = Upper(name);
    if (upper.find(".CSV") != std::string::npos) {
        allow = true;
        g.Gestures.RaiseOleDrop(-1, -1, name, allow);
        if (allow) g.Transfer.LoadCSVFile(name);
    }
    // A name holding both is loaded both ways in turn.
    if (upper.find(".XLS") != std::string::npos) {
        // Reset because a handler that refused the CSV load has left this false.
        allow = true;
        g.Gestures.RaiseOleDrop(-1, -1, name, allow);
        if (allow) g.Transfer.LoadWorkbookFile(name);
    }
}

void TGridDropTarget::DropCol(TPoint pt, int Col)
{
    const grid::TPointerRoles& g = FOwner;
    TGridCoord cell = FController.CellAtScreen(pt);
    int target = cell.X >= 0 ? cell.X : g.Layout.ColCount();
    FController.HideDropArrows(false, true, true);
    TGridDropSource* source = TGridDropSource::Current();
    // Owners are compared by address, so a drag begun in a different grid of this program counts
    // as foreign, as does one with no current source.
    const bool fromAnotherGrid = !source || &source->Owner() != &g;
    if (!FController.ListColumnDragged() && fromAnotherGrid) {
        InsertDroppedColumn(target);
    } else if (FController.ListColumnDragged()) {
        FController.DropListColumn(target);
    } else if (FController.Prefs().DragDropSettings.OleColumnReorder()) {
        // A drop beside the cells gave the column count as target, which is no existing column:
        // with 6 columns, 6 becomes 5 and the column moves to the end.
        target = std::min(target, g.Layout.ColCount() - 1);
        if (Col >= 0 && Col < g.Layout.ColCount() && Col != target) g.Changes.MoveColumn(Col, target);
    }
    g.Gestures.RaiseOleDropCol(cell.Y, Col, target);
}

// Makes room for one column and loads the foreign cells into it from row 0. The data is fetched
// before the grid changes, so a drop without a cell stream leaves no empty column behind.
void TGridDropTarget::InsertDroppedColumn(int Target)
{
    if (!FDropData) return;
    TEnumFormats formats(FDropData);
    std::unique_ptr<TMemoryStream> cells = formats.Stream();
    if (!cells) return;
    const grid::TPointerRoles& g = FOwner;
    // The column cannot land among the fixed ones. A target equal to the column count widens the
    // grid instead: with 6 columns, the count becomes 7 and the cells load at column 6.
    const int at = std::clamp(Target, g.Layout.FixedCols(), g.Layout.ColCount());
    if (at == g.Layout.ColCount()) g.Steps.SetColCount(g.Layout.ColCount() + 1);
    else g.Changes.InsertCols(at, 1);
    g.Transfer.LoadAtPointFromBinStream({at, 0}, *cells);
}

namespace {

// Not an owning pointer: the constructor sets it and the destructor clears it. DropCol uses it to
// tell whether a column came from its own grid.
TGridDropSource* gCurrentSource = nullptr;

} // namespace

TGridDropSource::TGridDropSource(const grid::TPointerRoles& AOwner, grid::TPointerController& APointer)
    : FOwner(AOwner), FController(APointer)
{
    gCurrentSource = this;
}

TGridDropSource::~TGridDropSource()
{
    // If a newer source has registered since, its entry must survive the end of this one.
    if (gCurrentSource == this) gCurrentSource = nullptr;
}

TGridDropSource* TGridDropSource::Current() noexcept { return gCurrentSource; }

void TGridDropSource::CurrentEffect(DWORD dwEffect)
{
    // Other effects, such as none, leave the last move or copy in place.
    if (dwEffect == DROPEFFECT_MOVE || dwEffect == DROPEFFECT_COPY) FLastEffect = dwEffect;
}

// The picture of the dragged cells follows the pointer.
void TGridDropSource::QueryDrag()
{
    if (FController.Prefs().DragDropSettings.ShowCells()) FController.PlaceDragImage();
}

void TGridDropSource::DragDropDone()
{
    TSARNDropSource::DragDropDone();
    if (FController.Prefs().DragDropSettings.ShowCells()) FController.HideDragImage();
}
