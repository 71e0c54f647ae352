/*
 * Builds the popup window around a drop-down's content and refreshes its strips on each opening.
 * InitializeAndUpdate creates a header or footer the first time its settings make it visible, then
 * hands it the drop-down's settings and handlers. AdjustClientRect keeps the frame's width free of
 * child controls, and Paint fills the background and draws the frame in that space.
 */
#include "controls/dropdown/DropDownForm.h"

#include <algorithm>
#include <type_traits>

#include "controls/dropdown/DropDownPanels.h"
#include "controls/dropdown/QuillDropDown.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Backend.h"

namespace controls {

// The form is given no owner, so its creator must see to its release. Only a reference to the
// drop-down is kept, so the drop-down must outlive the form.
TDropDownForm::TDropDownForm(TQuillCustomDropDown& DropDown) : TCustomForm(nullptr), FDropDown(DropDown)
{
    SetPopup(true);
    SetBorderStyle(bsNone);
}

TWinControl* TDropDownForm::TopLevelWindow() const
{
    TWinControl* top = FDropDown.Parent();
    while (top && top->Parent()) top = top->Parent();
    return top;
}

void TDropDownForm::NoteDeactivated() { FDeactivatedAt = ui::Backend().NowMs(); }

void TDropDownForm::InitializeAndUpdate()
{
    // A strip is made at the first opening that shows it, and from then on
    // only refreshed, shown or hidden.
    auto update = [this](auto*& panel, const TPanelAppearance& appearance) {
        using TPanel = std::remove_reference_t<decltype(*panel)>;
        if (!panel) {
            if (!appearance.Visible()) return;
            panel = new TPanel(this);
            panel->SetHeight(appearance.Height);
            panel->SetParent(this);
        }
        // The drop-down has to be set first, since UpdateButtons builds nothing without one. An
        // existing strip is refreshed even when it ends up hidden.
        panel->SetDropDown(&FDropDown);
        panel->Update();
        panel->UpdateButtons();
        panel->SetVisible(appearance.Visible());
    };
    update(FHeader, FDropDown.DropDownHeader());
    update(FFooter, FDropDown.DropDownFooter());
    // Handlers are copied again each time, so one replaced on the drop-down since the last call
    // takes effect here.
    if (FHeader) {
        FHeader->OnDrawBackGround = FDropDown.OnDrawHeader;
        FHeader->OnGetText = FDropDown.OnGetHeaderText;
    }
    if (FFooter) {
        FFooter->OnDrawBackGround = FDropDown.OnDrawFooter;
        FFooter->OnGetText = FDropDown.OnGetFooterText;
    }
}

void TDropDownForm::AdjustClientRect(TRect& Rect)
{
    TCustomForm::AdjustClientRect(Rect);
    // A negative width counts as 0, so the area never grows. A border of 2 turns 200 by 100 into
    // 196 by 96.
    int border = std::max(0, FDropDown.DropDownBorderWidth());
    Rect = {Rect.Left + border, Rect.Top + border, Rect.Right - border, Rect.Bottom - border};
}

void TDropDownForm::Paint()
{
    TCanvas& canvas = *Canvas();
    TRect r = ClientRect();
    DrawRectangle(canvas, r, FDropDown.DropDownColor(), FDropDown.DropDownColorTo(), FDropDown.DropDownGradient(),
                  clNone, 0);
    int border = FDropDown.DropDownBorderWidth();
    if (FDropDown.DropDownBorderColor() == clNone || border <= 0) return;
    // The frame lies wholly inside the window, however wide the pen.
    TRect frame{r.Left + border / 2, r.Top + border / 2, r.Right - (border - 1) / 2, r.Bottom - (border - 1) / 2};
    // With a border of 3, a window 200 wide gets a frame from 1 to 199, leaving the pen one pixel
    // of room on either side.
    DrawRectangle(canvas, frame, clNone, clNone, gdHorizontal, FDropDown.DropDownBorderColor(), border);
}

} // namespace controls
