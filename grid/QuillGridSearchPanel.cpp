// The grid's handlers of the find panel under it: searching as the user
// types, the Next and Previous buttons, highlighting and closing.
#include "grid/QuillGrid.h"
#include "grid/model/SearchPanelState.h"
#include "grid/model/FloatingFooter.h"

#include "grid/settings/SearchFooter.h"

// Connects the find panel to the grid's Find. Typing searches afresh from (-1, -1), while the two
// buttons continue from the stored search cell; both report through DoSearchFooterAction, and a
// hit is scrolled into view. The handlers share SearchPanelState, so the text stored while typing
// is what the buttons and the highlighting use later. Highlighting covers the whole grid for
// search column -1, one column for a valid index, and nothing for other values.
void TQuillStringGrid::HighlightSearchText(bool On)
{
    const TSearchFooter& footer = SearchFooter();
    const bool fixed = footer.SearchFixedCells();
    const int col = footer.SearchColumn();
    const std::string& text = SearchPanelState().Text;
    if (col == -1) {
        if (On) HilightInGrid(fixed, SearchPanelState().MatchCase, text);
        else UnHilightInGrid(fixed);
    } else if (col >= 0 && col < AllColCount()) {
        if (On) HilightInCol(fixed, SearchPanelState().MatchCase, col, text);
        else UnHilightInCol(fixed, col);
    }
}

void TQuillStringGrid::DoSearchFooterAction(const std::string& Value, int ACol, int ARow, TSearchAction SearchAction)
{
    if (OnSearchFooterAction) OnSearchFooterAction(this, Value, ACol, ARow, SearchAction);
}

void TQuillStringGrid::SearchPanelEditChange(const std::string& Text)
{
    SearchPanelState().Text = Text;
    bool defaultSearch = true;
    if (OnSearchEditChange) OnSearchEditChange(this, Text, defaultSearch);
    // The text is already stored, so the buttons can still search for it when the handler or the
    // AutoSearch setting stops the search here.
    if (!defaultSearch || !SearchFooter().AutoSearch()) return;
    const TFindParams params = SearchPanelParams(true);
    // Old marks go before the search, so a miss or an emptied text leaves none behind.
    HighlightSearchText(false);
    if (Text.empty()) {
        SearchPanelState().EditColor = clWindow;
        return;
    }
    const TPoint hit = Find({-1, -1}, Text, params);
    // A miss is stored too.
    SetSearchCell(hit);
    DoSearchFooterAction(Text, hit.X, hit.Y, saFindFirst);
    if (hit.X < 0) {
        SearchPanelState().EditColor = grid::SearchNotFoundColor;
        return;
    }
    SearchPanelState().EditColor = clWindow;
    // With hidden rows included, the hit's row is a real index and must become a displayed one
    // before scrolling.
    ScrollInView(hit.X, params.Contains(fnIncludeHiddenRows) ? DisplRowIndex(hit.Y) : hit.Y);
    if (SearchPanelState().HighlightDown || SearchFooter().AlwaysHighLight()) HighlightSearchText(true);
}

void TQuillStringGrid::SearchPanelStep(bool Backward)
{
    TSearchFooter& footer = SearchFooter();
    const std::string& text = SearchPanelState().Text;
    if (!footer.AutoSearch()) {
        // A new text starts from the beginning.
        if (text != footer.LastSearch()) SetSearchCell({-1, -1});
        footer.SetLastSearch(text);
    }
    TFindParams params = SearchPanelParams(false);
    if (Backward) params.Include(fnBackward);
    // After a miss the search cell is (-1, -1), so the next press starts over.
    Find(SearchCell(), text, params);
    const auto showHit = [this] {
        const TPoint hit = SearchCell();
        if (hit.X < 0) return;
        ScrollInView(hit.X, hit.Y);
        const int k = FloatingFooter().Visible() ? 1 : 0;
        // Keeps the hit clear of the bottom edge. With TopRow 10, 20 visible rows and the floating
        // footer shown, the limit is 10 + 20 - 1 - 2 = 27, so row 28 moves the top to 12, provided
        // the grid has more rows than fit.
        if (Row() > TopRow() + VisibleRowCount() - k - 2 && VisibleRowCount() + FixedRows() + k < RowCount())
            SetTopRow(TopRow() + 2);
    };
    if (!Backward) showHit();
    DoSearchFooterAction(text, SearchCell().X, SearchCell().Y, Backward ? saFindPrevious : saFindNext);
    if (Backward) showHit();
}

void TQuillStringGrid::SearchPanelForwardClick() { SearchPanelStep(false); }

void TQuillStringGrid::SearchPanelBackwardClick() { SearchPanelStep(true); }

void TQuillStringGrid::SearchPanelHighLightClick(bool Down)
{
    // Stored first, so later typing highlights its hits without another click.
    SearchPanelState().HighlightDown = Down;
    HighlightSearchText(Down);
}

void TQuillStringGrid::SearchPanelClose()
{
    // The handler runs while the panel is still set visible.
    if (OnSearchFooterClose) OnSearchFooterClose(this);
    SearchFooter().SetVisible(false);
}
