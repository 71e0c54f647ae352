// The find panel's life: made and connected with the grid, kept in step
// with SearchFooter, and its edit and buttons searching the grid.
#include "grid/interact/SearchPanelController.h"

#include "grid/CellLayout.h"
#include "grid/interact/SearchPanel.h"
#include "grid/buttons/QuillCheckBox.h"
#include "grid/buttons/QuillGridButton.h"
#include "grid/interact/SearchPanelOwner.h"
#include "grid/model/ControlLook.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/SearchPanelState.h"
#include "grid/settings/SearchFooter.h"

namespace grid {

namespace {

// An empty hint also switches hint display off, so clearing a hint in the footer leaves no stale
// one on the control.
void ShowHintText(TControl& Control, const std::string& Hint)
{
    Control.SetHint(Hint);
    Control.SetShowHint(!Hint.empty());
}

} // namespace

TSearchPanelController::TSearchPanelController(std::unique_ptr<TSearchPanelOwner> AOwner, const TCellLayout& ALayout)
    : FOwner(std::move(AOwner)), Owner(*FOwner), Layout(ALayout)
{
    // Any footer change runs the whole of FooterChanged, which sets everything anew and not just
    // what changed.
    Owner.Parts.Footer.OnChange = [this](TObject*) { FooterChanged(); };
}

TSearchPanelController::~TSearchPanelController()
{
    // The handler holds this, and the footer is not the controller's own, so a later change would
    // otherwise call into a destroyed controller.
    Owner.Parts.Footer.OnChange = nullptr;
    // FPanel is a plain pointer to a control the grid owns too, so the controller must go before
    // the grid frees its children. Deleting null is harmless when no panel was made.
    delete FPanel;
}

TSearchPanel& TSearchPanelController::Panel()
{
    if (!FPanel) {
        MakePanel();
        // MakePanel has set FPanel by now, so the calls back to Panel() from inside find it and do
        // not recurse. During loading this returns at once, and the panel handed out is not yet in
        // step.
        FooterChanged();
    }
    return *FPanel;
}

void TSearchPanelController::MakePanel()
{
    FPanel = Owner.MakePanel();
    TSearchPanel& panel = *FPanel;
    panel.OnEditChange = [this](TObject*) {
        EditChange(FPanel->Edit().Text());
        // EditChange leaves its verdict in State.EditColor; when it returns early without
        // searching, the earlier colour is applied again.
        FPanel->Edit().SetColor(Owner.Parts.State.EditColor);
    };
    panel.OnForwardClick = [this](TObject*) {
        TakeMatchCase();
        Step(false);
    };
    panel.OnBackwardClick = [this](TObject*) {
        TakeMatchCase();
        Step(true);
    };
    panel.OnHighlightClick = [this](TObject*) {
        // Highlight passes State.MatchCase on, so the box has to be read before the tags are set.
        TakeMatchCase();
        HighlightClick(FPanel->HighlightButton().Down());
    };
    panel.OnExitClick = [this](TObject*) { Close(); };
    panel.MatchCaseBox().OnClick = [this](TObject*) { TakeMatchCase(); };
}

void TSearchPanelController::TakeMatchCase() { Owner.Parts.State.MatchCase = FPanel->MatchCaseBox().Checked(); }

void TSearchPanelController::FooterChanged()
{
    if (Owner.Loading()) return;
    TSearchFooter& footer = Owner.Parts.Footer;
    // A panel never made is hidden with no height, as a hidden one would be: only the
    // highlighting it may not keep goes.
    if (!FPanel && !footer.Visible()) {
        if (footer.AlwaysHighLight()) Highlight(false);
        return;
    }
    if (!FPanel) MakePanel();
    TSearchPanel& panel = *FPanel;
    TQuillGridButton& highlight = panel.HighlightButton();
    // Tags go in two cases: the panel is about to hide with its toggle down, or AlwaysHighLight is
    // set. The first compares the panel's old visibility with the footer's new one, so this must
    // run before SetVisible below. With AlwaysHighLight the toggle is kept, and the next typed
    // search that hits tags the cells again.
    if ((highlight.Down() && panel.Visible() && !footer.Visible()) || footer.AlwaysHighLight()) {
        Highlight(false);
        if (!footer.AlwaysHighLight()) {
            highlight.SetDown(false);
            Owner.Parts.State.HighlightDown = false;
        }
    }
    panel.SetColor(footer.Color());
    panel.SetColorTo(footer.ColorTo());
    panel.SetVisible(footer.Visible());

    panel.FindNextCaption = footer.FindNextCaption();
    panel.FindPrevCaption = footer.FindPrevCaption();
    panel.MatchCaseCaption = footer.MatchCaseCaption();
    panel.HighLightCaption = footer.HighLightCaption();
    panel.HintFindNext = footer.HintFindNext();
    panel.HintFindPrev = footer.HintFindPrev();
    panel.HintClose = footer.HintClose();
    panel.HintHighlight = footer.HintHighlight();
    panel.ForwardButton().SetCaption(footer.FindNextCaption());
    panel.BackwardButton().SetCaption(footer.FindPrevCaption());
    panel.MatchCaseBox().SetCaption(footer.MatchCaseCaption());
    highlight.SetCaption(footer.HighLightCaption());
    panel.Font().Assign(&footer.Font());

    TQuillGridButton* const textButtons[] = {&panel.ForwardButton(), &panel.BackwardButton(), &highlight};
    for (TQuillGridButton* button : textButtons) {
        switch (Owner.Parts.Look.ControlStyle()) {
        case csFlat: button->SetFlat(true); break;
        case csWinXP:
        case csTheme:
            if (!footer.AutoThemeAdapt()) {
                button->SetAutoXPStyle(true);
                button->SetFlat(false);
            }
            break;
        case csClassic:
            button->SetAutoXPStyle(false);
            button->SetFlat(false);
            break;
        default: break;
        }
        // Runs after the style switch so that it wins: with csClassic the buttons are first set
        // not flat, then flat here.
        if (footer.AutoThemeAdapt()) {
            button->SetAutoThemeAdapt(true);
            button->SetFlat(true);
        }
    }

    highlight.SetVisible(footer.ShowHighLight());
    panel.ExitButton().SetVisible(footer.ShowClose());
    panel.MatchCaseBox().SetVisible(footer.ShowMatchCase());
    panel.MatchCaseBox().SetTransparent(true);
    panel.BackwardButton().SetVisible(footer.ShowFindPrev());
    panel.ForwardButton().SetVisible(footer.ShowFindNext());

    ShowHintText(panel.ForwardButton(), footer.HintFindNext());
    ShowHintText(panel.BackwardButton(), footer.HintFindPrev());
    ShowHintText(panel.ExitButton(), footer.HintClose());
    ShowHintText(highlight, footer.HintHighlight());

    for (TQuillGridButton* button : textButtons)
        button->SetHeight(button->Visible() ? TSearchPanel::ButtonHeight : 0);
    panel.MatchCaseBox().SetHeight(panel.MatchCaseBox().Visible() ? TSearchPanel::CheckHeight : 0);
    // Placed once captions, font, visibility and heights are final.
    panel.LayoutChildren();
    // The height must be set before ScrollAboveFooter, which subtracts it from the client height.
    panel.SetHeight(footer.Visible() ? TSearchPanel::PanelHeight : 0);
    if (footer.Visible()) ScrollAboveFooter();
    Owner.Invalidate();
}

void TSearchPanelController::ScrollAboveFooter()
{
    if (!Owner.Parts.Footer.Visible()) return;
    // With a client height of 400 and a bar of 32 the limit is 368. If the last row ends at 395
    // and rows are 22 high, one step brings it to 373 and a second to 351, where the loop stops.
    const int limit = Layout.ClientHeight() - Panel().Height();
    const int last = Layout.RowCount() - 1;
    // Scrolls one row at a time while the last row is in view but ends below the bar.
    for (int guard = Layout.RowCount(); guard > 0; --guard) {
        const TRect r = Layout.CellRect(0, last);
        // An empty rectangle means the last row is out of view, so the bar covers none of it.
        if (r.IsEmpty() || r.Bottom <= limit || Layout.TopRow() >= last) break;
        const int top = Layout.TopRow();
        Owner.SetTopRow(top + 1);
        // A top row that did not move will not move on the next try either.
        if (Layout.TopRow() == top) break;
    }
}

void TSearchPanelController::Highlight(bool On)
{
    const TSearchFooter& footer = Owner.Parts.Footer;
    const bool fixed = footer.SearchFixedCells();
    const int col = footer.SearchColumn();
    const TSearchPanelState& state = Owner.Parts.State;
    // -1 means the whole grid, a valid index one column, counted against TotalColCount; any other
    // value does nothing.
    if (col == -1) {
        if (On) Owner.HilightInGrid(fixed, state.MatchCase, state.Text);
        else Owner.UnHilightInGrid(fixed);
    } else if (col >= 0 && col < Layout.TotalColCount()) {
        if (On) Owner.HilightInCol(fixed, state.MatchCase, col, state.Text);
        else Owner.UnHilightInCol(fixed, col);
    }
}

void TSearchPanelController::EditChange(const std::string& Text)
{
    TSearchPanelState& state = Owner.Parts.State;
    // Stored before the event and the early return, so Next and Previous use the new text even
    // when nothing is searched here.
    state.Text = Text;
    bool defaultSearch = true;
    Owner.RaiseSearchEditChange(Text, defaultSearch);
    if (!defaultSearch || !Owner.Parts.Footer.AutoSearch()) return;
    const TFindParams params = Owner.PanelFindParams(true);
    // The old tags go before the outcome is known, so an emptied field or a miss leaves none
    // behind.
    Highlight(false);
    if (Text.empty()) {
        state.EditColor = clWindow;
        return;
    }
    // Each change searches from the start, so lengthening a text can stay on the same cell.
    const TPoint hit = Owner.Find({-1, -1}, Text, params);
    Owner.SetSearchCell(hit);
    // Reported for a miss too, with a negative column.
    Owner.DoSearchFooterAction(Text, hit.X, hit.Y, saFindFirst);
    if (hit.X < 0) {
        state.EditColor = SearchNotFoundColor;
        return;
    }
    state.EditColor = clWindow;
    Owner.ScrollInView(hit.X, params.Contains(fnIncludeHiddenRows) ? Owner.DisplRowIndex(hit.Y) : hit.Y);
    if (state.HighlightDown || Owner.Parts.Footer.AlwaysHighLight()) Highlight(true);
}

void TSearchPanelController::Step(bool Backward)
{
    TSearchFooter& footer = Owner.Parts.Footer;
    const std::string& text = Owner.Parts.State.Text;
    // Without AutoSearch typing does not move the search cell, so LastSearch tells a new text from
    // a repeated one. The first press on "ab" resets the cell; the second finds "ab" in LastSearch
    // and goes on from the hit.
    if (!footer.AutoSearch()) {
        // A new text starts from the beginning.
        if (text != footer.LastSearch()) Owner.SetSearchCell({-1, -1});
        footer.SetLastSearch(text);
    }
    TFindParams params = Owner.PanelFindParams(false);
    if (Backward) params.Include(fnBackward);
    // After a miss the search cell is (-1, -1), so the next press starts over.
    Owner.Find(Owner.SearchCell(), text, params);
    const auto showHit = [this] {
        const TPoint hit = Owner.SearchCell();
        if (hit.X < 0) return;
        Owner.ScrollInView(hit.X, hit.Y);
        const int k = Owner.Parts.FloatingFooter.Visible() ? 1 : 0;
        // Tests the grid's current row, not the hit's. With top row 10, 8 visible rows and no
        // floating footer, row 17 exceeds 16, so the top moves to 12; a floating footer lowers the
        // threshold to 15. The second condition skips this when all rows fit.
        if (Owner.Row() > Layout.TopRow() + Layout.VisibleRowCount() - k - 2 &&
            Layout.VisibleRowCount() + Layout.FixedRows() + k < Layout.RowCount())
            Owner.SetTopRow(Layout.TopRow() + 2);
    };
    // Next scrolls before the action is reported, Previous after it. showHit reads the search cell
    // afresh, so for Previous it follows a cell the action has changed.
    if (!Backward) showHit();
    Owner.DoSearchFooterAction(text, Owner.SearchCell().X, Owner.SearchCell().Y, Backward ? saFindPrevious : saFindNext);
    if (Backward) showHit();
}

void TSearchPanelController::HighlightClick(bool Down)
{
    // EditChange reads this flag to tag again after each typed search that hits.
    Owner.Parts.State.HighlightDown = Down;
    Highlight(Down);
}

void TSearchPanelController::Close()
{
    // Raised while the footer is still visible. The panel is not touched here, as it follows the
    // footer's change.
    Owner.RaiseSearchFooterClose();
    Owner.Parts.Footer.SetVisible(false);
}

bool TSearchPanelController::AccessKey(char32_t Key)
{
    if (!Owner.Parts.Footer.Visible()) return false;
    TSearchPanel& panel = Panel();
    // A hidden or disabled button does not claim its key.
    const auto accel = [Key](const TControl& Button) {
        return Button.Visible() && Button.Enabled() && IsAccel(Key, Button.Caption());
    };
    const auto fire = [&panel](const TNotifyEvent& Event) {
        if (Event) Event(&panel);
        return true;
    };
    // If captions share a key, Next wins over Previous, and Previous over the highlight toggle.
    if (accel(panel.ForwardButton())) return fire(panel.OnForwardClick);
    if (accel(panel.BackwardButton())) return fire(panel.OnBackwardClick);
    if (!accel(panel.HighlightButton())) return false;
    // As a click does: the toggle flips, then the grid highlights or clears.
    TQuillGridButton& button = panel.HighlightButton();
    // Flipped first, because the highlight handler reads Down() to choose between tagging and
    // clearing.
    button.SetDown(!button.Down());
    return fire(panel.OnHighlightClick);
}

} // namespace grid
