// The footer strip's controller: it makes the strip under the grid, gives
// it and the grid's footer row their places as FloatingFooter shows, hides
// or restyles the footer, and answers the footer's reads and writes of the
// footer cells' calculations and its repaints. It asks the grid through its
// owner.
#pragma once

#include <memory>

class TFooterPanel;

namespace grid {

class TFooterPanelOwner;

class TFooterPanelController {
public:
    // Makes the strip (owned by the grid, hidden with no height until
    // FloatingFooter shows it) and connects FloatingFooter to it.
    explicit TFooterPanelController(std::unique_ptr<TFooterPanelOwner> AOwner);
    // Frees the strip; FloatingFooter's changes reach nobody from then on.
    ~TFooterPanelController();
    TFooterPanelController(const TFooterPanelController&) = delete;
    TFooterPanelController& operator=(const TFooterPanelController&) = delete;

    TFooterPanel& Panel() const noexcept { return *FPanel; }
    // FloatingFooter was shown or hidden: the strip's height, hint switch
    // and visibility follow, and while it shows the last row that row
    // becomes the grid's fixed footer, kept out of the cells.
    void ApplyLayout();

private:
    void Connect();
    // Whether the strip shows the grid's last row.
    bool ShowsLastRow() const;
    // The strip one pixel lower than the footer's height while it shows.
    void SizeStrip();
    // The grid and the strip repaint.
    void RepaintBoth();

    std::unique_ptr<TFooterPanelOwner> FOwner;
    TFooterPanelOwner& Owner;
    TFooterPanel* FPanel;
};

} // namespace grid
