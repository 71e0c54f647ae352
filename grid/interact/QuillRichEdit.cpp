// The grid's rich edit: raised and lowered selections (Ctrl+Shift+= and
// Ctrl+=), the row grown to the content's request, the keys that leave the
// cell, and the grid's side of the edRichEdit editor.
#include "grid/interact/QuillRichEdit.h"

#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/face/GridEditorFactory.h"
#include "grid/interact/EditController.h"
#include "grid/model/BehaviourSettings.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"

TQuillRichEdit::TQuillRichEdit(TComponent* AOwner) : TRichEdit(AOwner), FGrid(dynamic_cast<TQuillStringGrid*>(AOwner))
{
    if (!FGrid) throw EInvalidOperation("The rich edit needs a grid as owner");
    SetVisible(false);
    SetParent(FGrid);
}

TQuillRichEdit::TQuillRichEdit(TComponent* AOwner, grid::TEditController& Edit) : TQuillRichEdit(AOwner)
{
    FEdit = &Edit;
}

void TQuillRichEdit::HandleRequestResize(const TRect& Requested)
{
    const int width = Requested.Width(), height = Requested.Height();
    if (!IsInplace()) {
        FReqWidth = width;
        FReqHeight = height;
    }
    if (IsInplace() && FGrid->SizeWhileTyping().Height() && !FLocked) {
        FReqWidth = width;
        FReqHeight = height;
        const int row = FGrid->Row();
        const TRect cell = FGrid->CellRect(FGrid->Col(), row);
        if (FGrid->RowHeights(row) < height + 5 && cell.Top + height + 5 < FGrid->Height()) {
            SetHeight(height + 9);
            FGrid->SetRowHeights(row, height + 10);
            if (FGrid->OnEndRowSize) FGrid->OnEndRowSize(FGrid, FGrid->RealRowIndex(row));
        }
    }
    TRichEdit::HandleRequestResize(Requested);
}

void TQuillRichEdit::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TRichEdit::KeyDown(Key, Shift);
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
        // Single-line cells: the key moves the grid's cell cursor.
        if (IsInplace() && !FGrid->WordWrap() && !FGrid->MultiLineCells()) {
            if (FEdit->Commit()) FEdit->DoneEdit(Key, Shift);
        }
        break;
    case VK_ESCAPE:
        if (IsInplace()) FEdit->Cancel();
        break;
    case VK_TAB:
        if (IsInplace() && FEdit->Commit()) FEdit->DoneEdit(Key, Shift);
        break;
    case VK_OEM_PLUS:
        // Ctrl+Shift+= raises the selection, Ctrl+= lowers it; again sets it back.
        if (!ctrl) return;
        if (shift) IsSelSuperscript() ? SelNormal() : SelSuperscript();
        else IsSelSubscript() ? SelNormal() : SelSubscript();
        break;
    default: return;
    }
    Key = 0;
}

void TQuillRichEdit::HandleKillFocus(TMessage& Message)
{
    // The focus going back to the grid ends the edit, storing the text,
    // unless the grid itself is moving the focus.
    if (IsInplace() && !FGrid->InvokedFocusChange() && FGrid->HandleAllocated() &&
        static_cast<HWND>(Message.WParam) == FGrid->Handle())
        FGrid->HideInplaceEdit();
    TRichEdit::HandleKillFocus(Message);
}

// The edRichEdit editor as the special-editor machinery reaches it.

namespace grid {

namespace {

class TRichEditorLink final : public ICellEditorLink {
public:
    explicit TRichEditorLink(TQuillStringGrid& Grid) : FGrid(&Grid) {}
    TWinControl& Control() override { return *FGrid->InplaceRichEdit(); }
    void LoadCellText(const std::string&) override
    {
        std::vector<TRichRun> runs;
        FGrid->CellToRich(FGrid->RealCol(), FGrid->Row(), runs);
        TQuillRichEdit& edit = *FGrid->InplaceRichEdit();
        edit.LockResize();
        edit.SetRuns(runs);
        edit.UnlockResize();
        edit.SetSelection(static_cast<int>(edit.Text().size()), 0);
    }
    std::string CellValue() const override
    {
        TQuillRichEdit& edit = *FGrid->InplaceRichEdit();
        // An empty editor empties the cell rather than storing an empty document.
        return edit.Text().empty() ? std::string() : FGrid->RichToString(edit.Runs());
    }
    void ShowRefused(const std::string& Text) override
    {
        TQuillRichEdit& edit = *FGrid->InplaceRichEdit();
        std::vector<TRichRun> runs;
        if (Text.starts_with("{\\rtf")) {
            try {
                runs = ReadRichText(Text);
            } catch (const Exception&) {
                runs.clear();
            }
        }
        if (runs.empty() && !Text.empty()) {
            runs.emplace_back();
            runs.back().Text = Text;
        }
        edit.SetRuns(runs);
        edit.SelectAll();
    }
    void DetachGrid() noexcept override { FGrid = nullptr; }

private:
    TQuillStringGrid* FGrid;
};

} // namespace

std::shared_ptr<ICellEditorLink> MakeRichEditorLink(TQuillStringGrid& Grid)
{
    return std::make_shared<TRichEditorLink>(Grid);
}

} // namespace grid

void TQuillStringGrid::RichEditSelectionChange(TObject* Sender)
{
    if (OnRichEditSelectionChange) OnRichEditSelectionChange(Sender);
}
