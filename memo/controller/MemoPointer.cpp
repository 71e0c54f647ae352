// The memo's mouse and drag and drop: placing the caret, selecting by dragging, Shift+click and
// double click, clicks in the gutter and the folding column, the wheel; the selection dragged
// within the memo moves (or, with Ctrl, copies) as one undo step, text dragged to or from other
// windows and programs is copied, a drop mark shows where it will land, and files dropped on a
// memo that accepts them are opened.
#include "memo/controller/MemoPointer.h"

#include "memo/MemoGeometry.h"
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

namespace memo {

// The drop target registered for the memo's window.
class TMemoDropTarget final : public IDropTarget {
public:
    explicit TMemoDropTarget(TMemoPointer& Pointer) : FPointer(Pointer), FMemo(Pointer.FMemo) {}

    HRESULT DragEnter(IDataObject* data, DWORD keys, TPoint pt, DWORD& effect) override
    {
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
        FPointer.UpdateDropCaret({-1, -1}, dsDragLeave);
        return S_OK;
    }
    HRESULT Drop(IDataObject* data, DWORD keys, TPoint pt, DWORD& effect) override
    {
        const TPoint p = FMemo.ScreenToClient(pt);
        FPointer.UpdateDropCaret(p, dsDragLeave);
        effect = DROPEFFECT_NONE;
        if (!data) return S_OK;
        if (FFiles && FMemo.AcceptFiles()) {
            STGMEDIUM m;
            if (data->GetData(FORMATETC{CF_HDROP}, m) == S_OK) {
                ui::SendDropFiles(FMemo.Handle(), ui::ReadDropFilesBlock(*m.hGlobal));
                effect = DROPEFFECT_COPY;
            }
            return S_OK;
        }
        if (!FText) return S_OK;
        if (FPointer.DraggingSelection()) {
            FPointer.FDropCopies = (keys & MK_CONTROL) != 0;
            FMemo.DragDrop(&FMemo, p.X, p.Y);
            effect = FPointer.FDropCopies ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
            return S_OK;
        }
        if (FMemo.ReadOnly()) return S_OK;
        STGMEDIUM m;
        if (data->GetData(FORMATETC{CF_UNICODETEXT}, m) != S_OK) return S_OK;
        FMemo.DropText(p.X, p.Y, ui::TextFromUnicodeBlock(*m.hGlobal));
        effect = DROPEFFECT_COPY;
        return S_OK;
    }

private:
    HRESULT Track(DWORD keys, TPoint pt, TDragState state, DWORD& effect)
    {
        const TPoint p = FMemo.ScreenToClient(pt);
        bool accept = false;
        if (FFiles && FMemo.AcceptFiles()) {
            effect = DROPEFFECT_COPY;
            return S_OK;
        }
        if (FText) FMemo.DragOver(FPointer.DraggingSelection() ? &FMemo : nullptr, p.X, p.Y, state, accept);
        if (!accept) effect = DROPEFFECT_NONE;
        else if (!FPointer.DraggingSelection()) effect = DROPEFFECT_COPY;
        else effect = (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        return S_OK;
    }

    TMemoPointer& FPointer;
    TQuillCustomMemo& FMemo;
    bool FText = false, FFiles = false;
};

TMemoPointer::TMemoPointer(TQuillCustomMemo& Memo) : FMemo(Memo) {}

TMemoPointer::~TMemoPointer() = default;

void TMemoPointer::MouseClickAt(int X, int Y, bool Select, TShiftState Shift, TMouseButton Button)
{
    X = FMemo.TextClickX(X);
    if (!PtInRectInclusive({X, Y}, FMemo.TextAreaRect())) return;
    TCellPos cell = FMemo.PointToCell(X, Y);
    int line = FMemo.LineAtRow(std::max(cell.Y, 0));
    int column = FMemo.ColumnAtClientX(line, X);
    if (Select && !Shift.Contains(ssShift)) {
        int at = FMemo.TextFromPos(column, line), start = FMemo.SelStart();
        if (at > start && at < start + FMemo.SelLength()) {
            FSelButtonDown = true;
            FSelPressPos = {X, Y};
            return;
        }
    }
    FSelClick = true;
    FMemo.PlaceCaret(column, line);
    if (Button != mbLeft || !Select) {
        FMemo.UpdateCaret(true);
        return;
    }
    if (Shift.Contains(ssShift)) FMemo.ExtendSelectionToCaret();
    else FMemo.ClearSelection();
    FLeftButtonDown = true;
    if (FMemo.FCurY < FMemo.FLines->Count()) FMemo.OpenURLAt(FMemo.FCurY);
}

void TMemoPointer::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FSelButtonDown = false;
    // A placement by an earlier drop or release must not swallow this press's first move.
    FSelClick = false;
    TQuillCustomMemo& m = FMemo;
    int top = m.FTopLine;
    if (m.CanFocus() && !m.Focused()) m.SetFocus();
    bool inGutter = m.FGutter->Visible() && PtInRect(m.FGutter->FullRect(), {X, Y});
    if (Button == mbRight && inGutter && m.OnGutterRightClick)
        if (const int line = m.CharFromPos(X, Y).LineNo; line < m.FLines->Count()) m.OnGutterRightClick(&m, line);
    if (Button != mbLeft) return;
    if (inGutter) {
        int line = m.CharFromPos(X, Y).LineNo;
        if (line < m.FLines->Count()) m.DoGutterClick(line);
    }
    MouseClickAt(X, Y, true, Shift, Button);
    bool inFolding = m.FoldingActive() && PtInRect(m.FoldingColumnRect(), {X, Y});
    if (m.FActiveLineSettings->ActiveLineAtCursor() && !inGutter && !inFolding) m.SetActiveLine(m.FCurY);
    if (!inFolding) return;
    int line = m.CharFromPos(X, Y).LineNo;
    if (line >= m.FLines->Count() || !m.FLines->GetLineProp(line)) return;
    m.SetCurY(line);
    m.ClearSelection();
    m.ToggleNode(line);
    if (m.FActiveLineSettings->ActiveLineAtCursor()) m.FActiveLine = m.FCurY;
    m.SetTopLine(top);
}

void TMemoPointer::MouseMove(TShiftState Shift, int X, int Y)
{
    TQuillCustomMemo& m = FMemo;
    m.ForgetHoverHint(X, Y);
    m.UpdateMouseCursor(X, Y);
    if (FSelClick) {
        FSelClick = false;
        return;
    }
    // A press inside the selection that moves drags the selection.
    if (FSelButtonDown && Shift.Contains(ssLeft) && m.DragMode() == dmAutomatic && !m.ReadOnly()) {
        if (std::abs(X - FSelPressPos.X) >= 2 || std::abs(Y - FSelPressPos.Y) >= 2) StartSelectionDrag();
        return;
    }
    if (!Shift.Contains(ssLeft) || !FLeftButtonDown) return;
    FSelButtonDown = false;
    TRect area = m.TextAreaRect();
    TCellPos cell = m.PointToCell(X, Y);
    // Rows above the view scroll up, rows below it scroll down, through the caret.
    int row = Y < area.Top ? -1 : (Y - area.Top) / std::max(m.FCellSize.H, 1);
    int line = m.FoldingActive() ? m.LineFromDisplayRow(m.DisplayRowFromLine(m.FTopLine) + row) : m.FTopLine + row;
    bool belowText = line >= m.FLines->Count();
    m.SetCurY(std::clamp(line, 0, std::max(m.FLines->Count() - 1, 0)));
    if (X < area.Left) {
        m.SetCurX(0);
        m.SetLeftCol(0);
    } else if (belowText) {
        m.PlaceCaret(std::max(cell.X, 0) + m.FLeftCol, m.FCurY);
    } else {
        m.SetCurX(std::min(m.ColumnAtClientX(m.FCurY, X), m.LineLength(m.FCurY)));
    }
    int ex = m.FSelEndX, ey = m.FSelEndY;
    m.FSelEndX = m.FPrevSelX = m.FCurX;
    m.FSelEndY = m.FPrevSelY = m.FCurY;
    if (ex != m.FSelEndX || ey != m.FSelEndY) {
        m.DoSelectionChange();
        m.Invalidate();
    }
}

void TMemoPointer::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TQuillCustomMemo& m = FMemo;
    if (Button == mbLeft) m.UpdateCaret(true);
    FLeftButtonDown = false;
    if (!FSelButtonDown) return;
    // A press inside the selection that did not move places the caret there.
    FSelButtonDown = false;
    m.FSelStartX = m.FSelEndX = m.FCurX;
    m.FSelStartY = m.FSelEndY = m.FCurY;
    MouseClickAt(X, Y, false, Shift, Button);
    m.ClearSelection();
    // The selection is gone from the screen too, not only from the memo.
    m.Invalidate();
}

void TMemoPointer::DoubleClick(int X, int Y)
{
    TQuillCustomMemo& m = FMemo;
    if (m.OnGutterDblClick && m.FGutter->Visible() && PtInRect(m.FGutter->FullRect(), {X, Y}))
        if (const int line = m.CharFromPos(X, Y).LineNo; line < m.FLines->Count()) m.OnGutterDblClick(&m, line);
    if (m.FGutter->Visible() && X < m.FGutter->GutterWidth()) return;
    if (!PtInRectInclusive({m.TextClickX(X), Y}, m.TextAreaRect())) return;
    m.DblClick();
    SelectWordAtCaret();
}

void TMemoPointer::SelectWordAtCaret()
{
    TQuillCustomMemo& m = FMemo;
    if (m.FLines->Count() == 0) return;
    std::u32string line = rtl::Utf8ToUtf32(m.LineText(m.FCurY));
    int length = static_cast<int>(line.size());
    if (m.FCurX >= length || !MakesWords(m.WordClass(line[m.FCurX]))) {
        if (m.FoldingActive()) m.SetExpandNode(m.FCurY, true);
        return;
    }
    if (m.FoldingActive() && m.IsNode(m.FCurY) && !m.ExpandNode(m.FCurY)) m.SetExpandNode(m.FCurY, true);
    int start = m.FCurX, end = m.FCurX + 1;
    while (start > 0 && m.InOneWord(line[start - 1], line[start])) --start;
    while (end < length && m.InOneWord(line[end - 1], line[end])) ++end;
    m.FSelStartX = start;
    m.FSelEndX = m.FPrevSelX = end;
    m.FSelStartY = m.FSelEndY = m.FPrevSelY = m.FCurY;
    FLeftButtonDown = false;
    m.DoSelectionChange();
    m.Invalidate();
}

void TMemoPointer::WheelDown()
{
    TQuillCustomMemo& m = FMemo;
    int top = m.DisplayRowFromLine(m.FTopLine);
    if (top + m.VisibleLineCount() < m.FLines->Count())
        m.SetTopLine(m.FoldingActive() ? m.LineFromDisplayRow(top + 4) : m.FTopLine + 4);
    m.UpdateCaret(m.FCaretVisible);
}

void TMemoPointer::WheelUp()
{
    TQuillCustomMemo& m = FMemo;
    int top = m.DisplayRowFromLine(m.FTopLine);
    if (top > 4) m.SetTopLine(m.FoldingActive() ? m.LineFromDisplayRow(top - 4) : m.FTopLine - 4);
    else if (m.VisibleLineCount() < m.FLines->Count()) m.SetTopLine(0);
    m.UpdateCaret(m.FCaretVisible);
}

void TMemoPointer::RegisterDropTarget()
{
    if (FMemo.ComponentState().Contains(csDesigning)) return;
    if (!FDropTarget) FDropTarget = std::make_shared<TMemoDropTarget>(*this);
    // A window made anew registers again; one registered already stays so.
    RegisterDragDrop(FMemo.Handle(), FDropTarget);
}

// The drop mark stands at the left edge of its column, where that line's text puts it.
TRect TMemoPointer::DropMarkRect()
{
    TRect r = FMemo.CharCellRect(0, FDragPos.Y);
    r.Left = FMemo.ClientColumnX(FMemo.LineAtRow(FDragPos.Y), FDragPos.X);
    r.Right = r.Left + 2;
    return r;
}

void TMemoPointer::PaintDropMark(TCanvas& Canvas)
{
    if (FDragPos.Y < 0) return;
    Canvas.DrawFocusRect(DropMarkRect());
}

void TMemoPointer::DropText(int X, int Y, const std::string& s)
{
    MouseClickAt(X, Y, false, {}, mbLeft);
    FMemo.ClearSelection();
    FMemo.SetSelection(s);
}

void TMemoPointer::StartSelectionDrag()
{
    TQuillCustomMemo& m = FMemo;
    FSelButtonDown = false;
    // A memo that is a dock client is dragged as a whole, not its text.
    if (m.DragKind() == dkDock) {
        m.BeginDrag(true);
        return;
    }
    TDragObject* dragObject = nullptr;
    m.DoStartDrag(dragObject);
    FSelDrag = true;
    FSelDroppedHere = false;
    DWORD effect = DROPEFFECT_NONE;
    // To other windows the text is only ever copied: whatever their answer, it stays here.
    DoDragDrop(ui::TextDataObject(m.Selection()), ui::ButtonDropSource(), DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
    FSelDrag = false;
    UpdateDropCaret({-1, -1}, dsDragLeave);
    // Another program that took the text is no control of ours: it ends as nowhere.
    TPoint end = Mouse ? m.ScreenToClient(Mouse->CursorPos()) : TPoint{};
    m.DoEndDrag(FSelDroppedHere ? &m : nullptr, end.X, end.Y);
}

void TMemoPointer::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    TQuillCustomMemo& m = FMemo;
    if (m.OnDragOver) m.OnDragOver(&m, Source, X, Y, State, Accept);
    if (!m.OnDragOver && m.DragMode() == dmAutomatic && (Source == &m || (!Source && !m.ReadOnly()))) Accept = true;
    if (!Accept) return;
    UpdateDropCaret({X, Y}, PtInRect(m.TextAreaRect(), {X, Y}) ? State : dsDragLeave);
}

void TMemoPointer::UpdateDropCaret(TPoint P, TDragState State)
{
    TQuillCustomMemo& m = FMemo;
    if (State != dsDragEnter && FDragPos.Y >= 0) {
        const TRect old = DropMarkRect();
        m.InvalidateRect(&old, false);
        FDragPos.Y = -1;
    }
    if (State == dsDragLeave) return;
    const TCellPos cell = m.PointToCell(P.X, P.Y);
    const int line = std::min(m.LineAtRow(std::max(cell.Y, 0)), std::max(m.FLines->Count() - 1, 0));
    int column = m.ColumnAtClientX(line, P.X);
    if (!m.AutoExpand() && line < m.FLines->Count()) {
        std::string text = m.FLines->Strings(line);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        column = std::min(column, static_cast<int>(rtl::Utf8Length(text)));
    }
    FDragPos = {column, std::max(cell.Y, 0)};
    const TRect mark = DropMarkRect();
    m.InvalidateRect(&mark, false);
}

void TMemoPointer::DragDrop(TObject* Source, int X, int Y)
{
    TQuillCustomMemo& m = FMemo;
    if (m.ReadOnly()) return;
    FSelButtonDown = false;
    if (Source == &m) {
        FSelDroppedHere = FSelDrag;
        const TCellPos cell = m.PointToCell(X, Y);
        const int dropLine = m.LineAtRow(std::max(cell.Y, 0));
        const int dropColumn = m.ColumnAtClientX(dropLine, X);
        const int dropPos = m.TextFromPos(dropColumn, dropLine);
        const int caretPos = m.TextFromPos(m.FCurX, m.FCurY);
        const std::string text = m.Selection();
        const int length = static_cast<int>(rtl::Utf8Length(text));
        const bool move = !FDropCopies;
        const long long stepsBefore = m.FUndoList->Added();
        if (move && dropPos < caretPos) m.RemoveSelectedText(false);
        const int sx0 = m.FSelStartX, sy0 = m.FSelStartY, sx1 = m.FSelEndX, sy1 = m.FSelEndY;
        MouseClickAt(X, Y, false, {}, mbLeft);
        m.FSelStartX = m.FSelEndX = m.FCurX;
        m.FSelStartY = m.FSelEndY = m.FCurY;
        m.SetSelection(text);
        // Where the text went in, past any blanks that carried it beyond the line's end (the
        // caret stands behind it now): the moved text alone ends up selected.
        const int insertAt = m.TextFromPos(m.FCurX, m.FCurY) - length;
        if (move) {
            m.FSelStartX = sx0, m.FSelStartY = sy0, m.FSelEndX = sx1, m.FSelEndY = sy1;
            int start = insertAt;
            if (dropPos >= caretPos) {
                m.RemoveSelectedText(false);
                start = insertAt - length;
            }
            m.SetSelStart(start);
            m.SetSelLength(length);
        }
        // The move is one step of the undo list: its removal undoes with the insertion.
        m.FUndoList->JoinStepsSince(stepsBefore);
        const int targetLine = m.LineAtRow(std::max(m.PointToCell(X, Y).Y, 0));
        const int targetColumn = m.ColumnAtClientX(targetLine, X);
        m.SetCurY(targetLine);
        m.SetCurX(targetColumn);
        m.Invalidate();
    }
    if (m.OnDragDrop) m.OnDragDrop(&m, Source, X, Y);
}

void TMemoPointer::DropFiles(TMessage& Message)
{
    const HDROP drop = Message.WParam;
    const unsigned count = DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
    std::vector<std::string> names;
    for (unsigned i = 0; i < count; ++i) {
        // The whole name, however long: a cut name would open another file or none.
        std::u16string name(DragQueryFileW(drop, i, nullptr, 0), u'\0');
        if (name.empty()) continue;
        std::vector<char16_t> buffer(name.size() + 1);
        DragQueryFileW(drop, i, buffer.data(), static_cast<unsigned>(buffer.size()));
        names.push_back(rtl::Utf16ToUtf8(std::u16string_view(buffer.data(), name.size())));
    }
    DragFinish(drop);
    for (const std::string& name : names) {
        bool defaultHandler = true;
        if (FMemo.OnFileDrop) FMemo.OnFileDrop(&FMemo, name, defaultHandler);
        if (defaultHandler) FMemo.FLines->LoadFromFile(name);
    }
}

} // namespace memo
