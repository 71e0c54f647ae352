// The memo's mouse and drag and drop: placing the caret, selecting by dragging, Shift+click and
// double click, clicks in the gutter and the folding column, the wheel; the selection dragged
// within the memo moves (or, with Ctrl, copies) as one undo step, text dragged to or from other
// windows and programs is copied, a drop mark shows where it will land, and files dropped on a
// memo that accepts them are opened.
#include "memo/controller/MemoPointer.h"

#include "memo/MemoGeometry.h"
#include "memo/MemoLines.h"
#include "memo/MemoText.h"
#include "memo/MemoUndo.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/VirtualKeys.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace memo {

// The drop target registered for the memo's window.
class TMemoDropTarget final : public IDropTarget {
public:
    explicit TMemoDropTarget(TMemoPointer& Pointer) : FPointer(Pointer), FOwner(Pointer.FOwner) {}

    // The formats are asked for once, on entry: DragOver gets no data object, so the later steps
    // of the drag answer from what is kept here.
    HRESULT DragEnter(IDataObject* data, DWORD keys, TPoint pt, DWORD& effect) override
    {
        // One target object serves drag after drag, so both flags start anew; without a data
        // object they stay false and Track answers DROPEFFECT_NONE.
        FText = FFiles = false;
        if (data) {
            FText = data->QueryGetData(FORMATETC{CF_UNICODETEXT}) == S_OK;
            FFiles = data->QueryGetData(FORMATETC{CF_HDROP}) == S_OK;
        }
        return Track(keys, pt, dsDragEnter, effect);
    }
    HRESULT DragOver(DWORD keys, TPoint pt, DWORD& effect) override { return Track(keys, pt, dsDragMove, effect); }
    HRESULT DragLeave() override
    {
        // For dsDragLeave the point is not read; the mark is only taken away.
        FPointer.UpdateDropCaret({-1, -1}, dsDragLeave);
        return S_OK;
    }
    HRESULT Drop(IDataObject* data, DWORD keys, TPoint pt, DWORD& effect) override
    {
        const TPoint p = FOwner.ScreenToClient(pt);
        // The mark goes before any text changes: its rectangle is worked out from the lines as
        // they stand now.
        FPointer.UpdateDropCaret(p, dsDragLeave);
        // The answer for the early returns below: nothing was taken.
        effect = DROPEFFECT_NONE;
        if (!data) return S_OK;
        const TPointerLayout layout = FOwner.PointerLayout();
        // Files come before text: data that offers both is taken as files when the memo accepts
        // them.
        if (FFiles && layout.AcceptFiles) {
            STGMEDIUM m;
            if (data->GetData(FORMATETC{CF_HDROP}, m) == S_OK) {
                ui::SendDropFiles(FOwner.WindowHandle(), ui::ReadDropFilesBlock(*m.hGlobal));
                effect = DROPEFFECT_COPY;
            }
            return S_OK;
        }
        if (!FText) return S_OK;
        // For the memo's own selection the data object is not read; DragDrop takes the text from
        // the selection itself, since it may have to remove it too.
        if (FPointer.DraggingSelection()) {
            // Ctrl counts as it is held at the drop, and is stored before the call because
            // DragDrop reads it to choose between moving and copying.
            FPointer.FDropCopies = (keys & MK_CONTROL) != 0;
            FOwner.DragDrop(layout.Self, p.X, p.Y);
            effect = FPointer.FDropCopies ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
            return S_OK;
        }
        if (FOwner.ReadOnly()) return S_OK;
        STGMEDIUM m;
        if (data->GetData(FORMATETC{CF_UNICODETEXT}, m) != S_OK) return S_OK;
        FPointer.DropText(p.X, p.Y, ui::TextFromUnicodeBlock(*m.hGlobal));
        effect = DROPEFFECT_COPY;
        return S_OK;
    }

private:
    // The effect shown while dragging. Text from elsewhere is always a copy, whatever the keys;
    // the memo's own selection moves, or copies while Ctrl is down.
    HRESULT Track(DWORD keys, TPoint pt, TDragState state, DWORD& effect)
    {
        const TPoint p = FOwner.ScreenToClient(pt);
        bool accept = false;
        const TPointerLayout layout = FOwner.PointerLayout();
        // Files are opened, not put in at a place, so this returns before any drop mark is set.
        if (FFiles && layout.AcceptFiles) {
            effect = DROPEFFECT_COPY;
            return S_OK;
        }
        // A null source stands for text from another window or program; DragOver tells the two
        // cases apart by it.
        if (FText) FOwner.DragOver(FPointer.DraggingSelection() ? layout.Self : nullptr, p.X, p.Y, state, accept);
        if (!accept) effect = DROPEFFECT_NONE;
        else if (!FPointer.DraggingSelection()) effect = DROPEFFECT_COPY;
        else effect = (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        return S_OK;
    }

    TMemoPointer& FPointer;
    TPointerOwner& FOwner;
    // What the drag now over the window offers, set by DragEnter and read by Track and Drop.
    bool FText = false, FFiles = false;
};

TMemoPointer::TMemoPointer(TPointerOwner& Owner) : FOwner(Owner) {}

TMemoPointer::~TMemoPointer() = default;

// Places the caret at a client point. With Select it is a press that may start selecting or
// dragging; without it (a release, a drop) only the caret is placed, and the selection is left to
// the caller.
void TMemoPointer::MouseClickAt(int X, int Y, bool Select, TShiftState Shift, TMouseButton Button)
{
    const TTextGeometry text = FOwner.PointerLayout().Text;
    X = text.ClickX(X);
    // Outside the text area nothing changes: neither the caret nor the flags that MouseMove goes
    // by.
    if (!PtInRectInclusive({X, Y}, text.Area)) return;
    const TCellPos cell = text.CellAt(X, Y);
    int line = FOwner.LineAtRow(std::max(cell.Y, 0));
    int column = FOwner.NearestColumnAtClientX(line, X);
    if (Select && !Shift.Contains(ssShift)) {
        int at = FOwner.TextFromPos(column, line), start = FOwner.SelStart();
        // Strictly inside: with a selection from 10 of length 5, positions 11 to 14 wait for
        // MouseMove to start a drag or MouseUp to place the caret, while 10 and 15 place it at
        // once. An empty selection never matches.
        if (at > start && at < start + FOwner.SelLength()) {
            FSelButtonDown = true;
            FSelPressPos = {X, Y};
            return;
        }
    }
    // The next MouseMove is dropped once, so that placing the caret does not at once extend the
    // selection.
    FSelClick = true;
    FOwner.PlaceCaret(column, line);
    if (Button != mbLeft || !Select) {
        FOwner.ShowCaret();
        return;
    }
    // Needs the caret in its new place already: the selection is extended to where it stands now.
    if (Shift.Contains(ssShift)) FOwner.ExtendSelectionToCaret();
    else FOwner.ClearSelection();
    // From here on MouseMove extends the selection until the button is released.
    FLeftButtonDown = true;
    if (FOwner.CaretY() < FOwner.Lines().Count()) FOwner.OpenURLAt(FOwner.CaretY());
}

void TMemoPointer::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FSelButtonDown = false;
    // A placement by an earlier drop or release must not swallow this press's first move.
    FSelClick = false;
    // Read before the click, which may scroll; a click in the folding column puts the view back to
    // it at the end.
    int top = FOwner.TopLine();
    FOwner.TakeFocus();
    bool inGutter = FOwner.PointerLayout().InGutter({X, Y});
    if (Button == mbRight && inGutter)
        if (const int line = FOwner.LineAtPoint(X, Y); line < FOwner.Lines().Count()) FOwner.GutterRightClicked(line);
    if (Button != mbLeft) return;
    if (inGutter) {
        int line = FOwner.LineAtPoint(X, Y);
        if (line < FOwner.Lines().Count()) FOwner.GutterClicked(line);
    }
    // A gutter press comes through here as well; the text area test in MouseClickAt decides
    // whether the caret moves.
    MouseClickAt(X, Y, true, Shift, Button);
    // Taken again: the gutter's handlers and the click may have changed it.
    const TPointerLayout layout = FOwner.PointerLayout();
    bool inFolding = layout.InFoldingColumn({X, Y});
    if (layout.ActiveLineAtCursor && !inGutter && !inFolding) FOwner.SetActiveLine(FOwner.CaretY());
    if (!inFolding) return;
    int line = FOwner.LineAtPoint(X, Y);
    if (line >= FOwner.Lines().Count() || !FOwner.Lines().GetLineProp(line)) return;
    // The caret moves to the node's own line before the toggle, so a collapse cannot leave it in a
    // line that it hides.
    FOwner.SetCurY(line);
    FOwner.ClearSelection();
    FOwner.ToggleNode(line);
    if (layout.ActiveLineAtCursor) FOwner.StoreActiveLine(FOwner.CaretY());
    FOwner.SetTopLine(top);
}

// A held left button does one of two things: FSelButtonDown drags the selected text,
// FLeftButtonDown extends the selection to the pointer.
void TMemoPointer::MouseMove(TShiftState Shift, int X, int Y)
{
    FOwner.ForgetHoverHint(X, Y);
    FOwner.UpdateMouseCursor(X, Y);
    if (FSelClick) {
        FSelClick = false;
        return;
    }
    // A press inside the selection that moves drags the selection.
    const TPointerLayout layout = FOwner.PointerLayout();
    if (FSelButtonDown && Shift.Contains(ssLeft) && layout.DragMode == dmAutomatic && !FOwner.ReadOnly()) {
        // Two pixels either way make a drag: from a press kept as (40, 10), a move to (41, 11) is
        // still a click, one to (42, 10) starts dragging.
        if (std::abs(X - FSelPressPos.X) >= 2 || std::abs(Y - FSelPressPos.Y) >= 2) StartSelectionDrag();
        return;
    }
    if (!Shift.Contains(ssLeft) || !FLeftButtonDown) return;
    FSelButtonDown = false;
    const TRect area = layout.Text.Area;
    const TCellPos cell = layout.Text.CellAt(X, Y);
    // Rows above the view scroll up, rows below it scroll down, through the caret.
    int row = Y < area.Top ? -1 : (Y - area.Top) / std::max(layout.Text.Cell.H, 1);
    // The row counts from the top line: 40 pixels below the area's top with cells 16 high is row
    // 2. Above the area it is set to -1, since dividing a small negative distance would give 0 and
    // never scroll up.
    int line = FOwner.LineRowsAway(FOwner.TopLine(), row);
    bool belowText = line >= FOwner.Lines().Count();
    FOwner.SetCurY(std::clamp(line, 0, std::max(FOwner.Lines().Count() - 1, 0)));
    if (X < area.Left) {
        FOwner.SetCurX(0);
        FOwner.SetLeftCol(0);
    } else if (belowText) {
        // Below the last line there is no text to measure, so the column comes from the cell grid
        // plus the columns scrolled off to the left.
        FOwner.PlaceCaret(std::max(cell.X, 0) + FOwner.LeftCol(), FOwner.CaretY());
    } else {
        FOwner.SetCurX(std::min(FOwner.NearestColumnAtClientX(FOwner.CaretY(), X), FOwner.LineLength(FOwner.CaretY())));
    }
    // Only the end follows the pointer. The start stays as the anchor, so dragging backwards puts
    // the end before it.
    TSelectionBounds selection = FOwner.SelectionBounds();
    const int ex = selection.EndX, ey = selection.EndY;
    selection.EndX = FOwner.CaretX();
    selection.EndY = FOwner.CaretY();
    FOwner.SetSelectionBounds(selection);
    // Keeps Shift with the arrows able to go on extending from where the mouse left off.
    FOwner.StoreSelectionCaret({selection.EndX, selection.EndY});
    // Moves that stay at the same column and line raise no event and draw nothing.
    if (ex != selection.EndX || ey != selection.EndY) {
        FOwner.SelectionChanged();
        FOwner.Invalidate();
    }
}

void TMemoPointer::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) FOwner.ShowCaret();
    FLeftButtonDown = false;
    if (!FSelButtonDown) return;
    // A press inside the selection that did not move places the caret there.
    FSelButtonDown = false;
    CollapseSelectionAtCaret();
    // Select is false: the press is over, so neither a new drag nor a selection by dragging may be
    // armed.
    MouseClickAt(X, Y, false, Shift, Button);
    FOwner.ClearSelection();
    // The selection is gone from the screen too, not only from the memo.
    FOwner.Invalidate();
}

void TMemoPointer::DoubleClick(int X, int Y)
{
    const TPointerLayout layout = FOwner.PointerLayout();
    if (layout.InGutter({X, Y}))
        if (const int line = FOwner.LineAtPoint(X, Y); line < FOwner.Lines().Count()) FOwner.GutterDoubleClicked(line);
    if (layout.LeftOfGutterEdge(X)) return;
    if (!PtInRectInclusive({layout.Text.ClickX(X), Y}, layout.Text.Area)) return;
    FOwner.DoubleClicked();
    // The word is looked for at the caret, where the first press put it, not at X and Y.
    SelectWordAtCaret();
}

void TMemoPointer::SelectWordAtCaret()
{
    if (FOwner.Lines().Count() == 0) return;
    // Decoded to UTF-32 so that the caret's column indexes characters, not bytes.
    std::u32string line = rtl::Utf8ToUtf32(FOwner.LineText(FOwner.CaretY()));
    int length = static_cast<int>(line.size());
    // Past the line's end or on a character that makes no word, nothing is selected; with folding
    // active the line is expanded instead.
    if (FOwner.CaretX() >= length || !FOwner.MakesWords(line[FOwner.CaretX()])) {
        if (FOwner.FoldingActive()) FOwner.SetExpandNode(FOwner.CaretY(), true);
        return;
    }
    if (FOwner.FoldingActive() && FOwner.IsCollapsedNode(FOwner.CaretY())) FOwner.SetExpandNode(FOwner.CaretY(), true);
    // Grows both ways while neighbours belong to one word; end is exclusive. In "foo bar" with the
    // caret at 5, start goes back to 4 and end on to 7.
    int start = FOwner.CaretX(), end = FOwner.CaretX() + 1;
    while (start > 0 && FOwner.InOneWord(line[start - 1], line[start])) --start;
    while (end < length && FOwner.InOneWord(line[end - 1], line[end])) ++end;
    FOwner.SetSelectionBounds({start, FOwner.CaretY(), end, FOwner.CaretY()});
    FOwner.StoreSelectionCaret({end, FOwner.CaretY()});
    // The button is still down during a double click; without this the next move would drag the
    // selection's end away from the word.
    FLeftButtonDown = false;
    FOwner.SelectionChanged();
    FOwner.Invalidate();
}

void TMemoPointer::WheelDown()
{
    const TPointerLayout layout = FOwner.PointerLayout();
    // Four rows of the view at a time, collapsed regions counting one row, and only while lines
    // remain below the view.
    if (layout.TopRow + layout.VisibleLines < FOwner.Lines().Count()) FOwner.SetTopLine(FOwner.LineRowsAway(FOwner.TopLine(), 4));
    FOwner.KeepCaretShown();
}

void TMemoPointer::WheelUp()
{
    const TPointerLayout layout = FOwner.PointerLayout();
    // From row 5 the view goes to row 1; from row 4 or less it goes straight to the top, so it
    // never asks for a row before the first.
    if (layout.TopRow > 4) FOwner.SetTopLine(FOwner.LineRowsAway(FOwner.TopLine(), -4));
    else if (layout.VisibleLines < FOwner.Lines().Count()) FOwner.SetTopLine(0);
    FOwner.KeepCaretShown();
}

void TMemoPointer::RegisterDropTarget()
{
    if (FOwner.PointerLayout().Designing) return;
    if (!FDropTarget) FDropTarget = std::make_shared<TMemoDropTarget>(*this);
    // A window made anew registers again; one registered already stays so.
    RegisterDragDrop(FOwner.WindowHandle(), FDropTarget);
}

// The drop mark stands at the left edge of its column, where that line's text puts it.
TRect TMemoPointer::DropMarkRect()
{
    // FDragPos holds a text column and a row of the view, not a line: the cell gives top and
    // bottom, while the left edge is measured in the line shown at that row.
    TRect r = FOwner.PointerLayout().Text.CellRect(0, FDragPos.Y);
    r.Left = FOwner.ClientColumnX(FOwner.LineAtRow(FDragPos.Y), FDragPos.X);
    r.Right = r.Left + 2;
    return r;
}

void TMemoPointer::PaintDropMark(TCanvas& Canvas)
{
    if (FDragPos.Y < 0) return;
    Canvas.DrawFocusRect(DropMarkRect());
}

// Clearing the selection first makes SetSelection insert rather than replace. A point outside the
// text area leaves the caret alone, and the text goes in where it stands.
void TMemoPointer::DropText(int X, int Y, const std::string& s)
{
    MouseClickAt(X, Y, false, {}, mbLeft);
    FOwner.ClearSelection();
    FOwner.SetSelection(s);
}

void TMemoPointer::StartSelectionDrag()
{
    FSelButtonDown = false;
    // A memo that is a dock client is dragged as a whole, not its text.
    if (FOwner.PointerLayout().DocksWhenDragged) {
        FOwner.BeginDockDrag();
        return;
    }
    FOwner.StartDrag();
    // Set before DoDragDrop, which returns only when the drag is over: a drop on this memo runs
    // Drop and DragDrop inside that call, and they need to know whose text it is.
    FSelDrag = true;
    FSelDroppedHere = false;
    DWORD effect = DROPEFFECT_NONE;
    // To other windows the text is only ever copied: whatever their answer, it stays here.
    DoDragDrop(ui::TextDataObject(FOwner.CopiedText()), ui::ButtonDropSource(), DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
    FSelDrag = false;
    UpdateDropCaret({-1, -1}, dsDragLeave);
    // Another program that took the text is no control of ours: it ends as nowhere.
    TPoint end = Mouse ? FOwner.ScreenToClient(Mouse->CursorPos()) : TPoint{};
    // Counts as dropped only if DragDrop ran in this memo during the drag.
    FOwner.EndDrag(FSelDroppedHere, end.X, end.Y);
}

void TMemoPointer::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    const TPointerLayout layout = FOwner.PointerLayout();
    if (layout.AsksDragOver) FOwner.DragOverEvent(Source, X, Y, State, Accept);
    // Without a handler to ask, automatic drag mode takes the memo's own selection, and text from
    // outside unless the memo is read-only.
    if (!layout.AsksDragOver && layout.DragMode == dmAutomatic && (Source == layout.Self || (!Source && !FOwner.ReadOnly()))) Accept = true;
    if (!Accept) return;
    // Beside the text area the drag stays accepted, but the mark is taken away.
    UpdateDropCaret({X, Y}, PtInRect(layout.Text.Area, {X, Y}) ? State : dsDragLeave);
}

void TMemoPointer::UpdateDropCaret(TPoint P, TDragState State)
{
    if (State != dsDragEnter && FDragPos.Y >= 0) {
        // The old rectangle is worked out before FDragPos changes, or the mark would stay on the
        // screen.
        const TRect old = DropMarkRect();
        FOwner.InvalidateRect(old);
        FDragPos.Y = -1;
    }
    if (State == dsDragLeave) return;
    const TCellPos cell = FOwner.PointerLayout().Text.CellAt(P.X, P.Y);
    // Below the text the column is measured in the last line, while the mark keeps the row under
    // the pointer.
    const int line = std::min(FOwner.LineAtRow(std::max(cell.Y, 0)), std::max(FOwner.Lines().Count() - 1, 0));
    int column = FOwner.NearestColumnAtClientX(line, P.X);
    // Where the caret may not stand past a line's end, the mark stops behind the last character
    // that is no blank: at most column 3 in "abc" followed by two spaces.
    if (!FOwner.AutoExpand() && line < FOwner.Lines().Count()) {
        std::string text = FOwner.Lines().Strings(line);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        column = std::min(column, static_cast<int>(rtl::Utf8Length(text)));
    }
    FDragPos = {column, std::max(cell.Y, 0)};
    const TRect mark = DropMarkRect();
    FOwner.InvalidateRect(mark);
}

// Writes the bounds alone; redrawing is left to the callers.
void TMemoPointer::CollapseSelectionAtCaret()
{
    const int x = FOwner.CaretX(), y = FOwner.CaretY();
    FOwner.SetSelectionBounds({x, y, x, y});
}

void TMemoPointer::DragDrop(TObject* Source, int X, int Y)
{
    if (FOwner.ReadOnly()) return;
    FSelButtonDown = false;
    const TPointerLayout layout = FOwner.PointerLayout();
    if (Source == layout.Self) {
        FSelDroppedHere = FSelDrag;
        const TCellPos cell = layout.Text.CellAt(X, Y);
        const int dropLine = FOwner.LineAtRow(std::max(cell.Y, 0));
        const int dropColumn = FOwner.NearestColumnAtClientX(dropLine, X);
        // Both positions are taken before anything changes, since they decide in which order to
        // remove and insert.
        const int dropPos = FOwner.TextFromPos(dropColumn, dropLine);
        const int caretPos = FOwner.TextFromPos(FOwner.CaretX(), FOwner.CaretY());
        const std::string text = FOwner.Selection();
        const int length = static_cast<int>(rtl::Utf8Length(text));
        const bool move = !FDropCopies;
        const long long stepsBefore = FOwner.UndoList().Added();
        // A drop before the caret removes the old text first: what lies behind the drop point can
        // go without shifting it. For a later drop the removal waits, as X and Y would then point
        // at other text.
        if (move && dropPos < caretPos) FOwner.RemoveSelectedText(false);
        const TSelectionBounds dragged = FOwner.SelectionBounds();
        MouseClickAt(X, Y, false, {}, mbLeft);
        // The dragged text may still be selected here; emptied at the caret, the selection is not
        // replaced by SetSelection.
        CollapseSelectionAtCaret();
        FOwner.SetSelection(text);
        // Where the text went in, past any blanks that carried it beyond the line's end (the
        // caret stands behind it now): the moved text alone ends up selected.
        const int insertAt = FOwner.TextFromPos(FOwner.CaretX(), FOwner.CaretY()) - length;
        if (move) {
            // The click and the insertion changed the selection; the old bounds come back so that
            // the right text is removed.
            FOwner.SetSelectionBounds(dragged);
            int start = insertAt;
            if (dropPos >= caretPos) {
                FOwner.RemoveSelectedText(false);
                // The removal shifts the inserted text back by its length. Moving "bc" in "abcdef"
                // to position 5 gives "abcdebcf" with insertAt 5, then "adebcf" with start 3.
                start = insertAt - length;
            }
            FOwner.SetSelStart(start);
            FOwner.SetSelLength(length);
        }
        // The move is one step of the undo list: its removal undoes with the insertion.
        FOwner.UndoList().JoinStepsSince(stepsBefore);
        // Looked up anew with a fresh layout, because the edits may have changed the lines and
        // scrolled the view.
        const int targetLine = FOwner.LineAtRow(std::max(FOwner.PointerLayout().Text.CellAt(X, Y).Y, 0));
        const int targetColumn = FOwner.NearestColumnAtClientX(targetLine, X);
        FOwner.SetCurY(targetLine);
        FOwner.SetCurX(targetColumn);
        FOwner.Invalidate();
    }
    // Raised for every source, after the memo's own move or copy is done; a foreign source has no
    // other handling here.
    FOwner.DragDropEvent(Source, X, Y);
}

void TMemoPointer::DropFiles(TMessage& Message)
{
    const HDROP drop = Message.WParam;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const unsigned count = DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
    std::vector<std::string> names;
    for (unsigned i = 0; i < count; ++i) {
        // The whole name, however long: a cut name would open another file or none.
        std::u16string name(DragQueryFileW(drop, i, nullptr, 0), u'\0');
        if (name.empty()) continue;
        // The length asked for above leaves out the closing null, so the buffer holds one more.
        std::vector<char16_t> buffer(name.size() + 1);
        DragQueryFileW(drop, i, buffer.data(), static_cast<unsigned>(buffer.size()));
        names.push_back(rtl::Utf16ToUtf8(std::u16string_view(buffer.data(), name.size())));
    }
    // The names are all copied by now, so the handle is released before loading starts, however
    // that ends.
    DragFinish(drop);
    for (const std::string& name : names) {
        if (FOwner.OpensDroppedFile(name)) FOwner.Lines().LoadFromFile(name);
    }
}

} // namespace memo
