// Walking the edit to the neighbour cell, and the caret put under the pointer.
#include "grid/interact/CursorWalk.h"

#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/Screen.h"

namespace grid {

void TEditController::WalkFromCell(int ACol, int ARow, bool Forward)
{
    // The span's X counts the extra columns a merged cell covers: from column 2 with X = 1 the
    // next cell is 2 + 1 + 1 = 4.
    const int next = Forward ? ACol + Owner.Place.CellSpan(ACol, ARow).X + 1 : ACol - 1;
    const bool inside =
        Forward ? next < Owner.Layout.ColCount() - Owner.Layout.FixedRightCols() : next >= Owner.Layout.FixedCols();
    if (Owner.Focus.CanFocus()) Owner.Focus.SetFocus();
    // A neighbour with a clickable control is only made current; no editor is opened over it.
    if (inside && HasClickableControl(Owner.Layout.RealColIndex(next), ARow)) {
        Owner.Steps.SetCol(next);
        return;
    }
    TNavigation& nav = Prefs().Navigation;
    const TAdvanceDirection direction = nav.AdvanceDirection();
    // The walk is sideways whatever direction is configured; the scope guard puts the user's
    // setting back on every way out.
    nav.SetAdvanceDirection(adLeftRight);
    const rtl::ScopeExit restore([&nav, direction] { nav.SetAdvanceDirection(direction); });
    const bool reopen = nav.CursorWalkAlwaysEdit();
    MoveToNextEditCell(ACol, ARow, true, reopen, Forward, reopen);
}

bool PlaceCaretAtPointer(TCustomEdit& Editor)
{
    if (!Mouse) return false;
    const TPoint at = Editor.ScreenToClient(Mouse->CursorPos());
    if (at.X < 0 || at.X > Editor.Width() || at.Y < 0 || at.Y > Editor.Height()) return false;
    // The message returns the character index in the low word and the line in the high word, hence
    // the mask below. Longer texts yield only the low 16 bits.
    const LRESULT found = Editor.Perform(EM_CHARFROMPOS, 0, MakeLParam(at.X, at.Y));
    if (found == -1) return false;
    Editor.SetSelStart(static_cast<int>(found & 0xFFFF));
    Editor.SetSelLength(0);
    return true;
}

} // namespace grid
