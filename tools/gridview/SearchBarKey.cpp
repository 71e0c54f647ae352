// Ctrl+F in a gridview window: the grid's search bar opens, closed or not, and takes the typing.
#include "tools/gridview/SearchBarKey.h"

#include "grid/QuillGrid.h"
#include "grid/interact/SearchPanel.h"
#include "grid/settings/SearchFooter.h"
#include "platform/ui/Forms.h"

namespace gridview {

void OpenSearchBarByCtrlF(TForm& Form, TQuillStringGrid& Grid)
{
    // The bar finds as a person reads: along each row, then the next one, so Find next goes on
    // to a later match in the same row before any row below.
    Grid.SearchFooter().SetSearchDirection(sdLeftRight);
    // The window sees the key first: the grid itself sends Ctrl+F to a bar already shown only,
    // and once the bar is closed the typing would go into a cell instead.
    const TKeyEvent previous = Form.OnKeyDown;
    Form.SetKeyPreview(true);
    Form.OnKeyDown = [&Grid, previous](TObject* Sender, unsigned short& Key, TShiftState Shift) {
        if (Key == 'F' && Shift.Contains(ssCtrl)) {
            Key = 0;
            Grid.SearchFooter().SetVisible(true);
            TWinControl& edit = Grid.SearchPanel()->Edit();
            if (edit.CanFocus()) edit.SetFocus();
            return;
        }
        if (previous) previous(Sender, Key, Shift);
    };
}

} // namespace gridview
