// The grid's answers to the editors laid over its cells, its side of the
// edRichEdit and edCustom editors, and its accessors of the editor controls.
#include "grid/interact/EditorHosts.h"

#include "grid/QuillGrid.h"
#include "grid/CellLayout.h"
#include "grid/face/GridEditorFactory.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "grid/interact/EditLink.h"
#include "grid/interact/FixedCellEditor.h"
#include "grid/interact/GridEditorWrappers.h"
#include "grid/interact/QuillRichEdit.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/MessageQueue.h"

namespace grid {

// Joins the grid and the editors laid over its cells, in both directions. Small host objects let
// an editor question and change the grid through an abstract interface, while two link objects let
// the grid's special-editor code load and read an editor without knowing its class. The host
// makers that take a component answer null when it is not a string grid. Hosts and links refer to
// the grid without owning it, so they must not be used once it is gone. The accessors at the end
// turn the stored editor controls into pointers of their own classes.
bool IsStringGrid(const TControl* Control) { return dynamic_cast<const TQuillStringGrid*>(Control) != nullptr; }

namespace {

class TRichEditHostAccess final : public TRichEditHost {
public:
    explicit TRichEditHostAccess(TQuillStringGrid& Grid) : FGrid(Grid) {}

    TQuillStringGrid* Grid() override { return &FGrid; }
    TWinControl& Window() override { return FGrid; }
    bool GrowsRowWhileTyping() override { return FGrid.SizeWhileTyping().Height(); }
    // Asks about the current cell, so the editor must lie over the grid's current column and row.
    // Growth is refused when the taller row would reach the grid's bottom edge.
    bool RowNeedsGrowing(int Height) override
    {
        const int row = FGrid.Row();
        const TRect cell = FGrid.CellRect(FGrid.Col(), row);
        // With Height 18 and a row of 20, 20 < 23 asks for growth; a cell top of 100 in a grid 300
        // high allows it (123 < 300), a top of 280 does not (303).
        return FGrid.RowHeights(row) < Height + 5 && cell.Top + Height + 5 < FGrid.Height();
    }
    void GrowRow(int Height) override
    {
        const int row = FGrid.Row();
        // Adding 10 where RowNeedsGrowing asks for 5 leaves slack, so the row does not grow at
        // every small change: Height 18 sets 28, and the next growth is due only at Height 24,
        // when 28 < 29.
        FGrid.SetRowHeights(row, Height + 10);
        // The height is set by displayed row, but the event reports the real row index, which can
        // differ.
        if (FGrid.OnEndRowSize) FGrid.OnEndRowSize(&FGrid, FGrid.RealRowIndex(row));
    }
    bool SingleLineCells() override { return !FGrid.WordWrap() && !FGrid.MultiLineCells(); }
    // Closes the editor only when the focus went to the grid itself and the grid did not cause the
    // change. HandleAllocated is tested before Handle, so the handle is read only of a window that
    // exists.
    void FocusLeftTo(HWND Focused) override
    {
        if (!FGrid.InvokedFocusChange() && FGrid.HandleAllocated() && Focused == FGrid.Handle()) FGrid.HideInplaceEdit();
    }

private:
    TQuillStringGrid& FGrid;
};

} // namespace

// A null owner also gives null, since dynamic_cast passes null through; the caller has to be ready
// for an editor without a host.
std::unique_ptr<TRichEditHost> RichEditHostOf(TComponent* Owner)
{
    auto* grid = dynamic_cast<TQuillStringGrid*>(Owner);
    if (!grid) return nullptr;
    return std::make_unique<TRichEditHostAccess>(*grid);
}

} // namespace grid


namespace grid {

namespace {

class TEditLinkHostAccess final : public TEditLinkHost {
public:
    explicit TEditLinkHostAccess(TQuillStringGrid& Grid) : TEditLinkHost(Grid), FGrid(Grid) {}

    TQuillStringGrid* Grid() override { return &FGrid; }
    // Clears the grid's link only while it is still this one, so a link that is going away cannot
    // drop another that has since taken its place.
    void ForgetLink(TEditLink& Link) override
    {
        if (FGrid.EditLink() == &Link) FGrid.SetEditLink(nullptr);
    }
    void SetCellText(int ACol, int ARow, const std::string& Value) override { FGrid.SetCells(ACol, ARow, Value); }
    void FocusGrid() override
    {
        // SetFocus is called only when the grid can take the focus; otherwise the focus stays
        // where it is.
        if (FGrid.CanFocus()) FGrid.SetFocus();
    }
    bool EditMode() override { return FGrid.EditMode(); }
    void HideInplaceEdit() override { FGrid.HideInplaceEdit(); }
    void ShowInplaceEdit() override { FGrid.ShowInplaceEdit(); }
    void DoneInplaceEdit(unsigned short Key, TShiftState Shift) override { FGrid.DoneInplaceEdit(Key, Shift); }

private:
    TQuillStringGrid& FGrid;
};

} // namespace

// For callers that already hold a grid pointer; EditLinkHostOfOwner does the cast and then relies
// on the null test here.
std::unique_ptr<TEditLinkHost> EditLinkHostOf(TQuillStringGrid* Grid)
{
    if (!Grid) return nullptr;
    return std::make_unique<TEditLinkHostAccess>(*Grid);
}

std::unique_ptr<TEditLinkHost> EditLinkHostOfOwner(TComponent* Owner)
{
    return EditLinkHostOf(dynamic_cast<TQuillStringGrid*>(Owner));
}

} // namespace grid

namespace grid {

namespace {

// The lookup list and events every editor over the grid's cells shares.
const TStrings* LookupListOf(TQuillStringGrid& Grid) { return Grid.Lookup() ? &Grid.LookupItems() : nullptr; }

// Asks in two steps: the general paste event first, then the cell's event, which is skipped once
// the first has refused. The second may refuse too, or change Pasted before it is used. Without
// handlers both Allow and Pasted keep the caller's values.
void RaisePasteEvents(TQuillStringGrid& Grid, TObject* Sender, bool& Allow, std::string& Pasted)
{
    if (Grid.OnClipboardPaste) Grid.OnClipboardPaste(Sender, Allow);
    if (Allow && Grid.OnClipboardBeforePasteCell)
        Grid.OnClipboardBeforePasteCell(Sender, Grid.Col(), Grid.Row(), Allow, Pasted);
}

// This event takes the row before the column, the reverse of the other cell events raised here, so
// the arguments must not be swapped to match them.
void RaiseDblClickCellEvent(TQuillStringGrid& Grid)
{
    if (Grid.OnDblClickCell) Grid.OnDblClickCell(&Grid, Grid.Row(), Grid.Col());
}

// Lets the wrapped input controls raise the grid's own events. Key handlers get the grid as
// sender, not the control, and Key goes by reference, so a handler can change or clear it for the
// editor.
class TEditorWrapperHostAccess final : public TEditorWrapperHost {
public:
    // The base class is built before FGrid, so its arguments are taken from the Grid parameter and
    // not from the member.
    TEditorWrapperHostAccess(TQuillStringGrid& Grid, const TEditState& Edit)
        : TEditorWrapperHost(*Grid.Canvas(), Grid.Navigation(), Edit), FGrid(Grid)
    {
    }

    const TStrings* LookupList() override { return LookupListOf(FGrid); }
    void AddComboString(const std::string& Text) override { FGrid.AddComboString(Text); }
    void RaiseKeyDown(unsigned short& Key, TShiftState Shift) override
    {
        if (FGrid.OnKeyDown) FGrid.OnKeyDown(&FGrid, Key, Shift);
    }
    void RaiseKeyPress(char32_t& Key) override
    {
        if (FGrid.OnKeyPress) FGrid.OnKeyPress(&FGrid, Key);
    }
    void RaiseKeyUp(unsigned short& Key, TShiftState Shift) override
    {
        if (FGrid.OnKeyUp) FGrid.OnKeyUp(&FGrid, Key, Shift);
    }
    void RaisePaste(TObject* Sender, bool& Allow, std::string& Pasted) override
    {
        RaisePasteEvents(FGrid, Sender, Allow, Pasted);
    }
    void SetCurrentCellValue(const std::string& Value) override { FGrid.SetCurrentCellValue(Value); }
    void RaiseDblClickCell() override { RaiseDblClickCellEvent(FGrid); }

private:
    TQuillStringGrid& FGrid;
};

} // namespace

std::unique_ptr<TEditorWrapperHost> EditorWrapperHostOf(TComponent* Owner)
{
    auto* grid = dynamic_cast<TQuillStringGrid*>(Owner);
    if (!grid) return nullptr;
    // The host works on the edit controller's own state object, so the controller must exist
    // before a wrapped editor asks for its host.
    return std::make_unique<TEditorWrapperHostAccess>(*grid, grid->EditController().State());
}

namespace {

// The host of the plain in-place editor. Besides raising events it resizes the current column or
// row to fit the text being typed.
class TInplaceEditHostAccess final : public TInplaceEditHost {
public:
    TInplaceEditHostAccess(TQuillStringGrid& Grid, const TCellLayout& Layout)
        : TInplaceEditHost(Grid, Layout, Grid.Navigation(), Grid.SizeWhileTyping()), FGrid(Grid)
    {
    }

    bool MultiLineCells() override { return FGrid.MultiLineCells(); }
    bool RightAligned() override
    {
        // Alignment is asked by real column, as the password test below does, whereas the events
        // and the sizing here use the displayed column.
        return FGrid.ResolveCellAlignment(FGrid.RealCol(), FGrid.Row()).first == taRightJustify;
    }
    bool IsPasswordCell() override { return FGrid.IsPasswordCell(FGrid.RealCol(), FGrid.Row()); }

    bool EditorWantsTab() override { return FGrid.EditorWantsTab(); }
    void TabToNextCell(bool Backward) override
    {
        // With goTabs the grid moves at once. Otherwise the Tab key is posted to the grid's
        // window, so it is handled only after the message now being processed has returned.
        if (FGrid.Options().Contains(goTabs)) FGrid.MoveToNextTabCell(Backward);
        else PostMessage(FGrid.Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    void FocusGrid() override
    {
        if (FGrid.CanFocus()) FGrid.SetFocus();
    }

    void WidenColumnTo(int TextWidth) override
    {
        const int col = FGrid.Col();
        // Room for the cell's offset on both sides and 4 more: text 80 wide with an offset of 2
        // needs 80 + 4 + 4 = 88. A column of 64 becomes 88, one of 100 is left alone, so typing
        // never narrows a column.
        const int need = TextWidth + 2 * FGrid.XYOffset().X + 4;
        if (need > FGrid.ColWidths(col)) FGrid.SetColWidths(col, need);
    }
    void FitRowToLines(int Lines) override
    {
        const int row = FGrid.Row();
        TColumnSize& size = FGrid.ColumnSize();
        // The former setting is kept and put back, rather than simply switched on, so a grid that
        // had it off stays that way.
        const bool synch = size.SynchWithGrid();
        size.SetSynchWithGrid(false);
        // Restores the setting on every way out, an exception included. It runs at the end of the
        // function, so the OnEndRowSize handler below is still called with the setting off.
        const rtl::ScopeExit restore([&size, synch] { size.SetSynchWithGrid(synch); });
        if (Lines != FGrid.RowLineCount(row)) FGrid.SizeRowToLines(row, Lines, FGrid.VertTextMargin());
        if (FGrid.OnEndRowSize) FGrid.OnEndRowSize(&FGrid, row);
    }

    const TStrings* LookupList() override { return LookupListOf(FGrid); }
    void RememberLookupText(const std::string& Text) override
    {
        // Adds the text only when the list lacks it, so entering the same value again makes no
        // duplicate.
        if (FGrid.LookupItems().IndexOf(Text) < 0) FGrid.LookupItems().Add(Text);
    }

    void RaiseEditChange(const std::string& Text) override
    {
        if (FGrid.OnEditChange) FGrid.OnEditChange(&FGrid, FGrid.Col(), FGrid.Row(), Text);
    }
    void RaiseCopyCut(TObject* Sender, bool Cut, bool& Allow) override
    {
        // One call serves both operations; Cut picks the event. With no handler Allow stays as the
        // caller set it.
        const TClipboardEvent& ask = Cut ? FGrid.OnClipboardCut : FGrid.OnClipboardCopy;
        if (ask) ask(Sender, Allow);
    }
    void RaisePaste(TObject* Sender, bool& Allow, std::string& Pasted) override
    {
        RaisePasteEvents(FGrid, Sender, Allow, Pasted);
    }
    void SetCurrentCellValue(const std::string& Value) override { FGrid.SetCurrentCellValue(Value); }
    void RaiseAfterPaste(TObject* Sender, const std::string& Text) override
    {
        if (FGrid.OnClipboardAfterPasteCell) FGrid.OnClipboardAfterPasteCell(Sender, FGrid.Col(), FGrid.Row(), Text);
    }
    void RaiseDblClickCell() override { RaiseDblClickCellEvent(FGrid); }

private:
    TQuillStringGrid& FGrid;
};

} // namespace

std::unique_ptr<TInplaceEditHost> InplaceEditHostOf(TQuillStringGrid& Grid)
{
    // The layout is dereferenced here, so the grid must have created it before its in-place editor
    // asks for a host.
    return std::make_unique<TInplaceEditHostAccess>(Grid, *Grid.FLayout);
}

} // namespace grid

// The edRichEdit editor as the special-editor machinery reaches it.

namespace grid {

namespace {

// Drives the grid's single in-place rich edit. Except for DetachGrid, its methods use FGrid
// unchecked, so none of them may be called after DetachGrid.
class TRichEditorLink final : public ICellEditorLink {
public:
    explicit TRichEditorLink(TQuillStringGrid& Grid) : FGrid(&Grid) {}
    TWinControl& Control() override { return *FGrid->InplaceRichEdit(); }
    // The text passed in is ignored: the runs are read afresh from the current cell, by real
    // column, so that its formatting comes along.
    void LoadCellText(const std::string&) override
    {
        std::vector<TRichRun> runs;
        FGrid->CellToRich(FGrid->RealCol(), FGrid->Row(), runs);
        TQuillRichEdit& edit = *FGrid->InplaceRichEdit();
        edit.LockResize();
        edit.SetRuns(runs);
        edit.UnlockResize();
        // A selection of length zero at the end of the text places the caret there instead of
        // marking the content.
        edit.SetSelection(static_cast<int>(edit.Text().size()), 0);
    }
    std::string CellValue() const override
    {
        TQuillRichEdit& edit = *FGrid->InplaceRichEdit();
        // An empty editor empties the cell rather than storing an empty document.
        return edit.Text().empty() ? std::string() : FGrid->RichToString(edit.Runs());
    }
    // Puts refused input back for correction. Text that starts as RTF is parsed; if parsing fails
    // or gives no runs, the raw text is shown as one plain run, so the input is not lost. Thus
    // "abc" becomes a single run, and an empty text leaves the editor empty.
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
        // With everything selected, the next typed character replaces the refused input.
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

// The grid's side: the special-editor machinery reaches the link's control
// through the editor-link interface it uses for every control of a library
// above the grid.

namespace grid {

namespace {

// Fetches the grid's EditLink anew at each call instead of keeping it, so a replaced link takes
// effect at once. Control, LoadCellText, CellValue and ShowRefused need both the grid and its link
// to be present.
class TCustomEditorLink final : public ICellEditorLink {
public:
    TCustomEditorLink(TQuillStringGrid& Grid, TEditController& Edit) : FGrid(&Grid), FEdit(Edit) {}
    TWinControl& Control() override { return *Link().GetEditControl(); }
    // The text is ignored here too; the link is told the displayed cell and the edit controller,
    // and opens its control from those.
    void LoadCellText(const std::string&) override { Link().OpenOn(FGrid->Col(), FGrid->Row(), FEdit); }
    std::string CellValue() const override { return FGrid->EditLink()->GetEditorValue(); }
    void ShowRefused(const std::string& Text) override { Link().SetEditorValue(Text); }
    void DetachGrid() noexcept override { FGrid = nullptr; }
    void Closed() override
    {
        // Closing is tolerated after DetachGrid, or after ForgetLink has cleared the grid's link;
        // it then does nothing.
        if (FGrid && FGrid->EditLink()) FGrid->EditLink()->Closed();
    }

private:
    TEditLink& Link() { return *FGrid->EditLink(); }
    TQuillStringGrid* FGrid;
    TEditController& FEdit;
};

} // namespace

std::shared_ptr<ICellEditorLink> MakeCustomEditorLink(TQuillStringGrid& Grid, TEditController& Edit)
{
    return std::make_shared<TCustomEditorLink>(Grid, Edit);
}

} // namespace grid

// The grid's accessors of its wrapped editor controls.

namespace {

// The cast is unchecked: T must be the class the control of Kind really has, including one made by
// a registered factory, or using the result is undefined. A null control stays null.
template <class T> T* EditorOf(grid::TSpecialEditors& Editors, TEditorType Kind)
{
    return static_cast<T*>(Editors.Control(Kind));
}

} // namespace

TGridSpin* TQuillStringGrid::SpinEdit() { return EditorOf<TGridSpin>(EditController().Specials(), edSpinEdit); }
TGridCombo* TQuillStringGrid::Combobox() { return EditorOf<TGridCombo>(EditController().Specials(), edComboEdit); }
// Returns the very control Combobox returns, as EditCombo does, so a change made through one name
// shows through the others.
TGridCombo* TQuillStringGrid::UniCombo() { return Combobox(); }
TGridEditBtn* TQuillStringGrid::EditBtn() { return EditorOf<TGridEditBtn>(EditController().Specials(), edEditBtn); }
TGridUnitEditBtn* TQuillStringGrid::UnitEditBtn()
{
    return EditorOf<TGridUnitEditBtn>(EditController().Specials(), edUnitEditBtn);
}
TGridCheckBox* TQuillStringGrid::EditCheck()
{
    return EditorOf<TGridCheckBox>(EditController().Specials(), edCheckBox);
}
TGridButton* TQuillStringGrid::GridButton() { return EditorOf<TGridButton>(EditController().Specials(), edButton); }
TGridCombo* TQuillStringGrid::EditCombo() { return Combobox(); }
TGridEditBtn* TQuillStringGrid::BtnEdit() { return EditBtn(); }
TGridUnitEditBtn* TQuillStringGrid::BtnUnitEdit() { return UnitEditBtn(); }
TGridButton* TQuillStringGrid::Btn() { return GridButton(); }
// This control and the combo below belong to the fixed-cell editor, not to the special editors;
// the address of a reference is returned, so callers need no null test.
TGridTransEdit* TQuillStringGrid::EditTrans() { return &EditController().FixedEditor().EditControl(); }
TGridTransCombo* TQuillStringGrid::ComboTrans() { return &EditController().FixedEditor().ComboControl(); }
int TQuillStringGrid::MaxComboLength() { return EditController().Settings().MaxComboLength; }
// Negative lengths are stored as 0, so -5 becomes 0.
void TQuillStringGrid::SetMaxComboLength(int Value) { EditController().Settings().MaxComboLength = std::max(0, Value); }
