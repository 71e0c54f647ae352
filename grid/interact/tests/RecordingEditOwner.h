// A stand-in for the string grid that answers every role of the edit
// controller from a small fixed layout and an empty model, and records what
// the controller asks it to do, such as "StoreOldCellValue 1,1". No grid and
// no grid window stand behind it; it makes no special editors.
#pragma once

#include "grid/interact/EditOwner.h"
#include "grid/interact/PointerController.h"
#include "grid/model/GridModel.h"
#include "grid/interact/tests/CallRecorder.h"
#include "grid/interact/tests/EditRoleFakes.h"
#include "grid/interact/tests/RecordingPointerOwner.h"
#include "grid/interact/tests/SharedRoleFakes.h"
#include "grid/interact/tests/StandaloneSettings.h"
#include "platform/ui/grids/GridViewState.h"

// Every cell may be edited unless Editable is cleared; the current cell is View's.
class TRecordingEditOwner final : public TCallRecorder,
                                  public TSharedRoleFakes,
                                  public TEditRoleFakes,
                                  public grid::TEditAnswers {
public:
    TGridViewState View;
    TStandaloneSettings Set;
    grid::TGridModel Model;
    bool Destroying = false;
    TQuillStringGridCheck* Checker = nullptr;
    // A pointer controller of its own over a recording pointer owner.
    TRecordingPointerOwner PointerOwner;
    grid::TPointerController Pointer{grid::PointerRolesOf(PointerOwner.Layout(), PointerOwner.Base(), PointerOwner.Graphics,
                                                          PointerOwner.Model, PointerOwner),
                                     PointerOwner.View};

    TRecordingEditOwner()
        : TSharedRoleFakes(static_cast<TCallRecorder&>(*this)), TEditRoleFakes(static_cast<TCallRecorder&>(*this))
    {
        Pointer.AdoptSettingsObjects(PointerOwner.Set.Objects());
    }

    grid::TEditRoles Roles() override
    {
        return grid::EditRolesOf(Layout(), Base(), Graphics, Model, Destroying, Checker, Pointer, *this);
    }
};
