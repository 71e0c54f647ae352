// The memo's drag and drop: the selection dragged within the memo moves (or,
// with Ctrl, copies) as one undo step, text dragged to or from other windows
// and programs is copied, a drop mark shows where it will land, and files
// dropped on a memo that accepts them are opened.
#include <algorithm>

#include "memo/MemoUndo.h"
#include "memo/QuillMemo.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/VirtualKeys.h"

namespace memo {

// The drop target registered for the memo's window.
class TMemoDropTarget final : public IDropTarget {
public:
    explicit TMemoDropTarget(TQuillCustomMemo& Memo) : FMemo(Memo) {}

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
        FMemo.UpdateDropCaret({-1, -1}, dsDragLeave);
        return S_OK;
    }
    HRESULT Drop(IDataObject* data, DWORD keys, TPoint pt, DWORD& effect) override
    {
        const TPoint p = FMemo.ScreenToClient(pt);
        FMemo.UpdateDropCaret(p, dsDragLeave);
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
        if (FMemo.DraggingSelection()) {
            FMemo.FDropCopies = (keys & MK_CONTROL) != 0;
            FMemo.DragDrop(&FMemo, p.X, p.Y);
            effect = FMemo.FDropCopies ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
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
        if (FText) FMemo.DragOver(FMemo.DraggingSelection() ? &FMemo : nullptr, p.X, p.Y, state, accept);
        if (!accept) effect = DROPEFFECT_NONE;
        else if (!FMemo.DraggingSelection()) effect = DROPEFFECT_COPY;
        else effect = (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        return S_OK;
    }

    TQuillCustomMemo& FMemo;
    bool FText = false, FFiles = false;
};

} // namespace memo

void TQuillCustomMemo::SetAcceptFiles(bool Value)
{
    FAcceptFiles = Value;
    // The window takes drops from its creation on; it is made now when it is not yet.
    RegisterDropTarget();
}

void TQuillCustomMemo::CreateWnd()
{
    TCustomControl::CreateWnd();
    RegisterDropTarget();
}

void TQuillCustomMemo::RegisterDropTarget()
{
    if (ComponentState().Contains(csDesigning)) return;
    if (!FDropTarget) FDropTarget = std::make_shared<memo::TMemoDropTarget>(*this);
    // A window made anew registers again; one registered already stays so.
    RegisterDragDrop(Handle(), FDropTarget);
}

// The drop mark stands at the left edge of its column, where that line's text puts it.
TRect TQuillCustomMemo::DropMarkRect()
{
    TRect r = CharCellRect(0, FDragPos.Y);
    r.Left = ClientColumnX(LineAtRow(FDragPos.Y), FDragPos.X);
    r.Right = r.Left + 2;
    return r;
}

void TQuillCustomMemo::PaintDropMark(TCanvas& Canvas)
{
    if (FDragPos.Y < 0) return;
    Canvas.DrawFocusRect(DropMarkRect());
}

void TQuillCustomMemo::DropText(int X, int Y, const std::string& s)
{
    MouseClickAt(X, Y, false, {}, mbLeft);
    ClearSelection();
    SetSelection(s);
}

void TQuillCustomMemo::StartSelectionDrag()
{
    FSelButtonDown = false;
    // A memo that is a dock client is dragged as a whole, not its text.
    if (DragKind() == dkDock) {
        BeginDrag(true);
        return;
    }
    TDragObject* dragObject = nullptr;
    DoStartDrag(dragObject);
    FSelDrag = true;
    FSelDroppedHere = false;
    DWORD effect = DROPEFFECT_NONE;
    // To other windows the text is only ever copied: whatever their answer, it stays here.
    DoDragDrop(ui::TextDataObject(Selection()), ui::ButtonDropSource(), DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
    FSelDrag = false;
    UpdateDropCaret({-1, -1}, dsDragLeave);
    // Another program that took the text is no control of ours: it ends as nowhere.
    TPoint end = Mouse ? ScreenToClient(Mouse->CursorPos()) : TPoint{};
    DoEndDrag(FSelDroppedHere ? this : nullptr, end.X, end.Y);
}

void TQuillCustomMemo::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
    if (!OnDragOver && FDragMode == dmAutomatic && (Source == this || (!Source && !FReadOnly))) Accept = true;
    if (!Accept) return;
    UpdateDropCaret({X, Y}, PtInRect(TextAreaRect(), {X, Y}) ? State : dsDragLeave);
}

void TQuillCustomMemo::UpdateDropCaret(TPoint P, TDragState State)
{
    if (State != dsDragEnter && FDragPos.Y >= 0) {
        const TRect old = DropMarkRect();
        InvalidateRect(&old, false);
        FDragPos.Y = -1;
    }
    if (State == dsDragLeave) return;
    const TCellPos cell = PointToCell(P.X, P.Y);
    const int line = std::min(LineAtRow(std::max(cell.Y, 0)), std::max(FLines->Count() - 1, 0));
    int column = ColumnAtClientX(line, P.X);
    if (!FAutoExpand && line < FLines->Count()) {
        std::string text = FLines->Strings(line);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        column = std::min(column, static_cast<int>(rtl::Utf8Length(text)));
    }
    FDragPos = {column, std::max(cell.Y, 0)};
    const TRect mark = DropMarkRect();
    InvalidateRect(&mark, false);
}

void TQuillCustomMemo::DragDrop(TObject* Source, int X, int Y)
{
    if (FReadOnly) return;
    FSelButtonDown = false;
    if (Source == this) {
        FSelDroppedHere = FSelDrag;
        const TCellPos cell = PointToCell(X, Y);
        const int dropLine = LineAtRow(std::max(cell.Y, 0));
        const int dropColumn = ColumnAtClientX(dropLine, X);
        const int dropPos = TextFromPos(dropColumn, dropLine);
        const int caretPos = TextFromPos(FCurX, FCurY);
        const std::string text = Selection();
        const int length = static_cast<int>(rtl::Utf8Length(text));
        const bool move = !FDropCopies;
        const long long stepsBefore = FUndoList->Added();
        if (move && dropPos < caretPos) RemoveSelectedText(false);
        const int sx0 = FSelStartX, sy0 = FSelStartY, sx1 = FSelEndX, sy1 = FSelEndY;
        MouseClickAt(X, Y, false, {}, mbLeft);
        FSelStartX = FSelEndX = FCurX;
        FSelStartY = FSelEndY = FCurY;
        SetSelection(text);
        // Where the text went in, past any blanks that carried it beyond the line's end (the
        // caret stands behind it now): the moved text alone ends up selected.
        const int insertAt = TextFromPos(FCurX, FCurY) - length;
        if (move) {
            FSelStartX = sx0, FSelStartY = sy0, FSelEndX = sx1, FSelEndY = sy1;
            int start = insertAt;
            if (dropPos >= caretPos) {
                RemoveSelectedText(false);
                start = insertAt - length;
            }
            SetSelStart(start);
            SetSelLength(length);
        }
        // The move is one step of the undo list: its removal undoes with the insertion.
        FUndoList->JoinStepsSince(stepsBefore);
        const int targetLine = LineAtRow(std::max(PointToCell(X, Y).Y, 0));
        const int targetColumn = ColumnAtClientX(targetLine, X);
        SetCurY(targetLine);
        SetCurX(targetColumn);
        Invalidate();
    }
    if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TQuillCustomMemo::HandleDropFiles(TMessage& Message)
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
        if (OnFileDrop) OnFileDrop(this, name, defaultHandler);
        if (defaultHandler) FLines->LoadFromFile(name);
    }
}
