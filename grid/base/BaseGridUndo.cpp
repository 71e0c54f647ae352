// The base grid's link to its undo history component.
#include "grid/base/BaseGrid.h"

#include "grid/base/GridUndoRedo.h"

void TBaseGrid::SetUndoRedo(TQuillGridUndoRedo* Value)
{
    // Assigning the same component again keeps its registration; just a real replacement withdraws
    // it.
    if (FUndoRedo && FUndoRedo != Value) RemoveFreeNotification(FUndoRedo);
    FUndoRedo = Value;
    if (!Value) return;
    FreeNotification(Value);
    Value->SetGrid(this);
}

void TBaseGrid::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    // Runs when the linked component is destroyed, so FUndoRedo is not left pointing at it.
    if (Operation == opRemove && AComponent && AComponent == FUndoRedo) FUndoRedo = nullptr;
    TObjStringGrid::HandleNotification(AComponent, Operation);
}
