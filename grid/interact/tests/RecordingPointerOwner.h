// A stand-in for the string grid that answers every role of the pointer
// controller from a small fixed layout and records what the controller asks
// it to do, such as "RepaintCell 1,0". No grid and no grid window stand
// behind it.
#pragma once

#include "grid/interact/tests/CallRecorder.h"
#include "grid/interact/tests/PointerRoleFakes.h"
#include "grid/interact/tests/SharedRoleFakes.h"
#include "grid/interact/tests/StandaloneSettings.h"
#include "platform/ui/grids/GridViewState.h"

class TRecordingPointerOwner final : public TCallRecorder, public TSharedRoleFakes, public TPointerRoleFakes {
public:
    // The view the controller reads and the settings objects it is handed.
    TGridViewState View;
    TStandaloneSettings Set;

    // No cell is editable: a press starts no edit.
    TRecordingPointerOwner()
        : TSharedRoleFakes(static_cast<TCallRecorder&>(*this)), TPointerRoleFakes(static_cast<TCallRecorder&>(*this))
    {
        Editable = false;
    }

    static TPoint Centre(int ACol, int ARow)
    {
        return {ACol * CellWidth + CellWidth / 2, ARow * CellHeight + CellHeight / 2};
    }
};
