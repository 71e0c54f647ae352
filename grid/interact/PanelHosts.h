// What the strips under the grid's cells ask of the grid that owns them, as
// controls: the search bar and the footer strip. Their controllers ask
// through TSearchPanelOwner and TFooterPanelOwner.
#pragma once

#include <memory>

#include "platform/graphics/Colors.h"

class TComponent;
class TQuillStringGrid;
class TWinControl;

namespace grid {

class TSearchPanelHost {
public:
    virtual ~TSearchPanelHost() = default;
    TSearchPanelHost() = default;
    TSearchPanelHost(const TSearchPanelHost&) = delete;
    TSearchPanelHost& operator=(const TSearchPanelHost&) = delete;

    virtual TQuillStringGrid* Grid() = 0;
    // The grid as the bar's parent.
    virtual TWinControl& Window() = 0;
    // Typing goes back to the grid when it can take it.
    virtual void FocusGrid() = 0;
    virtual TColor GridLineColor() = 0;
    virtual void RaiseCreatedSearchFooter() = 0;
};

// The answers of the string grid Owner is; null when Owner is none.
std::unique_ptr<TSearchPanelHost> SearchPanelHostOf(TComponent* Owner);

} // namespace grid
