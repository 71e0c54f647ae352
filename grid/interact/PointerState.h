// What the string grid keeps between pointer messages: hint and cursor
// settings, the cell of the last hint, what a press in a fixed cell would
// select, a column being sized and wheel panning.
#pragma once

#include <cstdint>
#include <string>

#include "grid/interact/PointerEvents.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/grids/GridTypes.h"

class THTMLHintWindow;
struct THintInfo;

namespace grid {

struct TPointerState {
    // Hints.
    bool HintShowCells = false;
    bool HintShowLargeText = false;
    bool HintShowSizing = false;
    bool HTMLHint = false;
    bool AnchorHint = false;
    bool UseInternalHintClass = true;
    TGridCoord LastHintPos{-1, -1};
    // The window of the sizing hint, owned by the grid as a component.
    THTMLHintWindow* SizingHint = nullptr;

    // Cursors: the one the grid shows when nothing special is under the
    // pointer, and the one it last set itself (a different cursor found
    // later was set by the application and becomes the plain one).
    TCursor OldCursor = crDefault;
    TCursor ShownCursor = crDefault;
    TMouseSelectMode MouseSelectMode = msNormal;
    // Hover of fixed cells paused (a fixed cell's drop-down menu is open).
    bool NoMouseLeave = false;

    // A press on a column (row) border: the column (row) sized and the
    // press's distance from its far border.
    bool Sizing = false;
    bool SizingColumn = true;
    int SizingIndex = -1;
    int SizingOfs = 0;

    // A fixed cell drawn as a pressed button.
    bool FixedAsButtons = false;
    TGridCoord PushedFixedCell{-1, -1};
    // A cell's own button held down by the pointer.
    TGridCoord PressedCellButton{-1, -1};

    // Whole rows or columns dragged over from a press in a fixed cell; -1 when none.
    int MouseSelectStart = -1;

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
