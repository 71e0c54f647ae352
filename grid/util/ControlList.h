// The controls embedded in the grid's cells, each item naming its cell; the
// list owns its items, not their controls.
#pragma once

#include "platform/classes/Object.h"
#include "platform/ui/Messages.h"

#include <memory>
#include <vector>

class TControl;

// One control embedded in a cell; the control is not owned.
class TControlItem : public TObject {
    VISTRA_CLASS(TControlItem, TObject)

    TControlItem(int AX, int AY, TControl* AObject) : FX(AX), FY(AY), FObject(AObject) {}
    int X() const noexcept { return FX; }
    int Y() const noexcept { return FY; }
    TControl* Control() const noexcept { return FObject; }

private:
    int FX;
    int FY;
    TControl* FObject;
};

// The controls embedded in cells; owns its items, not their controls.
class TControlList : public TObject {
    VISTRA_CLASS(TControlList, TObject)

    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    void AddControl(int X, int Y, TControl* AObject);
    // Index of the first item for the cell; -1 when none.
    int ControlIndex(int X, int Y) const;
    TControlItem* GetControl(int Index) const;
    // Frees the item (not its control) and removes it.
    void RemoveControl(int Index);
    // An item's control is a windowed control with this window handle.
    bool HasHandle(HWND Handle) const;

private:
    void CheckIndex(int Index) const;

    std::vector<std::unique_ptr<TControlItem>> FItems;
};
