// What the string grid keeps between pointer messages for its cell hints
// and the wheel: hint settings, the cell of the last hint, and wheel panning.
#pragma once

#include <cstdint>

#include "grid/interact/PointerEvents.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/grids/GridTypes.h"

namespace grid {

struct TPointerState {
    // Hints.
    bool HintShowCells = false;
    bool HintShowLargeText = false;
    bool HTMLHint = false;
    bool AnchorHint = false;
    bool UseInternalHintClass = true;
    TGridCoord LastHintPos{-1, -1};

    // The wheel: its message (0 where the system has none) and the rows a
    // notch moves (the system's setting).
    unsigned wheelmsg = WM_MOUSEWHEEL;
    int wheelscrl = 3;
    // Wheel panning: active, where the press was, its timer while it runs
    // (0 otherwise), and the cursor shown before.
    TIntelliPan IntelliPan = ipVertical;
    bool EnableWheel = true;
    bool IntelliZoom = true;
    bool wheelpan = false;
    TPoint wheelpanpos{};
    std::uintptr_t wheeltimer = 0;
    TCursor prevcurs = crDefault;
    bool PanHintsWereOn = true;
};

} // namespace grid
