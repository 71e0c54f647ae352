// What the search panel's controller asks of its grid: the search footer's
// settings and the panel's state, the search and its highlighting, the
// rows around a hit and the grid's events.
#pragma once

#include <string>
#include <string_view>

#include "grid/model/FindParams.h"
#include "grid/interact/PointerEvents.h"
#include "platform/graphics/Types.h"

class TControlLook;
class TFloatingFooter;
class TSearchFooter;
class TSearchPanel;

namespace grid {

struct TSearchPanelState;

// The settings and the state the panel works with: the grid's own objects,
// handed over once.
struct TSearchPanelParts {
    TSearchFooter& Footer;
    TSearchPanelState& State;
    TControlLook& Look;
    TFloatingFooter& FloatingFooter;
};

class TSearchPanelOwner {
public:
    explicit TSearchPanelOwner(const TSearchPanelParts& AParts) noexcept : Parts(AParts) {}
    virtual ~TSearchPanelOwner() = default;

    const TSearchPanelParts Parts;

    // The find options SearchFooter sets, for a search as the user types
    // (Typing) or for a press of Next or Previous.
    virtual TFindParams PanelFindParams(bool Typing) = 0;
    // The grid is being read from a stream: the panel follows later.
    virtual bool Loading() = 0;
    // A new panel under the grid, owned by the grid.
    virtual TSearchPanel* MakePanel() = 0;

    // The search: from StartCell ((-1, -1) for the start), and the cell of the last hit.
    virtual TPoint Find(TPoint StartCell, const std::string& Text, TFindParams Params) = 0;
    virtual TPoint SearchCell() = 0;
    virtual void SetSearchCell(TPoint Value) = 0;
    // Tags and untags the text in every column, or in the (real) column Col.
    virtual void HilightInGrid(bool DoFixed, bool DoCase, std::string_view Text) = 0;
    virtual void UnHilightInGrid(bool DoFixed) = 0;
    virtual void HilightInCol(bool DoFixed, bool DoCase, int Col, std::string_view Text) = 0;
    virtual void UnHilightInCol(bool DoFixed, int Col) = 0;

    // The rows in view around a hit (where they lie is the grid's TCellLayout).
    virtual int Row() = 0;
    virtual void SetTopRow(int Value) = 0;
    virtual int DisplRowIndex(int ARow) = 0;
    virtual void ScrollInView(int ACol, int ARow) = 0;
    virtual void Invalidate() = 0;

    // The grid's events: the text typed (false in Default leaves the search
    // to the program), the overridable step after each search, the panel closed.
    virtual void RaiseSearchEditChange(const std::string& Text, bool& Default) = 0;
    virtual void DoSearchFooterAction(const std::string& Value, int ACol, int ARow, TSearchAction Action) = 0;
    virtual void RaiseSearchFooterClose() = 0;
};

} // namespace grid
