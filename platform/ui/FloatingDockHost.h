// The window a control floats in once it was dragged off its dock site.
#pragma once

#include "platform/ui/Forms.h"

namespace ui {

// Holds one control filling its client area; hides with it, and goes away
// when the control leaves for a dock site.
class TFloatingDockHost : public TCustomForm {
    VISTRA_CLASS(TFloatingDockHost, TCustomForm)

    explicit TFloatingDockHost(TControl* AClient);
    // Moves and sizes the window so that its client area covers ScreenRect.
    void PlaceClientArea(const TRect& ScreenRect);

protected:
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void DoClose(TCloseAction& Action) override;
};

// The site a control leaves when it is dragged away: the site it was docked
// in, or its parent when that takes docked controls; null otherwise.
TWinControl* DockSiteOf(const TControl& Control);

} // namespace ui
