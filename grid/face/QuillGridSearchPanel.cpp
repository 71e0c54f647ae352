// The grid's handlers of the find panel under it: searching as the user
// types, the Next and Previous buttons, highlighting and closing. The
// panel's controller does the work.
#include "grid/QuillGrid.h"
#include "grid/interact/SearchPanelController.h"

void TQuillStringGrid::DoSearchFooterAction(const std::string& Value, int ACol, int ARow, TSearchAction SearchAction)
{
    if (OnSearchFooterAction) OnSearchFooterAction(this, Value, ACol, ARow, SearchAction);
}

void TQuillStringGrid::SearchPanelEditChange(const std::string& Text) { SearchPanelController().EditChange(Text); }
void TQuillStringGrid::SearchPanelForwardClick() { SearchPanelController().Step(false); }
void TQuillStringGrid::SearchPanelBackwardClick() { SearchPanelController().Step(true); }
void TQuillStringGrid::SearchPanelHighLightClick(bool Down) { SearchPanelController().HighlightClick(Down); }
void TQuillStringGrid::SearchPanelClose() { SearchPanelController().Close(); }

void TQuillStringGrid::ScrollAboveSearchFooter()
{
    if (SearchPanel()) SearchPanelController().ScrollAboveFooter();
}
