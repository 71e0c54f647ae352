// Where the application's tool windows open.
#include "app/WindowPlace.h"

#include "app/UMain.h"
#include "map/UGeolith.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace app {

namespace {

// Room kept free around the map's centre: a marker's picture stands above its point.
constexpr int ClearLeft = 40, ClearRight = 40, ClearAbove = 64, ClearBelow = 24, Gap = 8;

// Shifts the form sideways only; its top stays. All rectangles are in screen coordinates: a map
// centre at (960, 540) gives a clear area from 920 to 1000 across and 476 to 564 down.
void MoveClearOfMapCentre(TForm& Form)
{
    if (!FrmMain || !FrmMain->Geolith1) return;
    const TControl& map = *FrmMain->Geolith1;
    const TPoint centre = map.ClientToScreen({map.Width() / 2, map.Height() / 2});
    const TRect clear{centre.X - ClearLeft, centre.Y - ClearAbove, centre.X + ClearRight, centre.Y + ClearBelow};
    const TRect bounds = Form.BoundsRect();
    // The comparisons are strict, so a window that only touches the clear area's edge stays where
    // it is.
    const bool covers = bounds.Left < clear.Right && clear.Left < bounds.Right && bounds.Top < clear.Bottom &&
                        clear.Top < bounds.Bottom;
    if (!covers) return;
    const TRect work = Screen ? Screen->WorkAreaRect() : TRect{0, 0, 1920, 1080};
    const int width = Form.Width();
    // The side with more room on the screen, when the window fits there.
    const int right = clear.Right + Gap, left = clear.Left - Gap - width;
    const bool fitsRight = right + width <= work.Right, fitsLeft = left >= work.Left;
    if (!fitsRight && !fitsLeft) return;
    // For that centre, a window 300 wide and a work area from 0 to 1920, right is 1008 and left is
    // 612. Both fit with 920 free on each side, and the tie goes right.
    const bool goRight = fitsRight && (!fitsLeft || work.Right - clear.Right >= clear.Left - work.Left);
    Form.SetLeft(goRight ? right : left);
}

}  // namespace

void FollowMainWindow(TForm& Form)
{
    // Both handlers share this one offset. It is empty until the first hide, so the first showing
    // is not moved.
    auto offset = std::make_shared<std::optional<TPoint>>();
    Form.OnHide = [&Form, offset, hidden = Form.OnHide](TObject* Sender) {
        if (FrmMain && &Form != FrmMain) *offset = TPoint{Form.Left() - FrmMain->Left(), Form.Top() - FrmMain->Top()};
        if (hidden) hidden(Sender);
    };
    Form.OnShow = [&Form, offset, shown = Form.OnShow](TObject* Sender) {
        if (*offset && FrmMain) {
            const TRect work = Screen ? Screen->WorkAreaRect() : TRect{0, 0, 1920, 1080};
            // std::clamp needs its upper bound not to be below the lower one; the std::max ensures
            // that, and a window wider than the work area lands at its left edge.
            const int left = std::clamp(FrmMain->Left() + (*offset)->X, work.Left, std::max(work.Left, work.Right - Form.Width()));
            const int top = std::clamp(FrmMain->Top() + (*offset)->Y, work.Top, std::max(work.Top, work.Bottom - Form.Height()));
            Form.SetBounds(left, top, Form.Width(), Form.Height());
        }
        if (shown) shown(Sender);
    };
}

void OpenBesideMapCentre(TForm& Form)
{
    auto placed = std::make_shared<bool>(false);
    Form.OnShow = [&Form, placed, shown = Form.OnShow](TObject* Sender) {
        // Set even when the move finds no map or no room, so a later showing does not try again.
        if (!*placed) {
            *placed = true;
            MoveClearOfMapCentre(Form);
        }
        if (shown) shown(Sender);
    };
}

}  // namespace app
