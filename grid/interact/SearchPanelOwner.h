// What the search panel's controller asks of its grid beyond the grid's
// public face.
#pragma once

#include "grid/model/FindParams.h"

namespace grid {

class TSearchPanelOwner {
public:
    virtual ~TSearchPanelOwner() = default;
    // The find options SearchFooter sets, for a search as the user types
    // (Typing) or for a press of Next or Previous.
    virtual TFindParams PanelFindParams(bool Typing) = 0;
};

} // namespace grid
