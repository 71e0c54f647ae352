// The controls embedded in the grid's cells.
#include "grid/util/ControlList.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/WinControl.h"

#include <string>

// Cells are found by a linear scan in the order of adding. GetControl and RemoveControl check
// their index here first, so a -1 from ControlIndex raises EListError.
void TControlList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TControlList::AddControl(int X, int Y, TControl* AObject)
{
    // A second item for the same cell is kept, but ControlIndex finds it only once the first is
    // removed.
    FItems.push_back(std::make_unique<TControlItem>(X, Y, AObject));
}

int TControlList::ControlIndex(int X, int Y) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)]->X() == X && FItems[static_cast<size_t>(i)]->Y() == Y)
            return i;
    return -1;
}

TControlItem* TControlList::GetControl(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)].get();
}

void TControlList::RemoveControl(int Index)
{
    CheckIndex(Index);
    // Later items move down by one, so indexes above this one go stale.
    FItems.erase(FItems.begin() + Index);
}

bool TControlList::HasHandle(HWND Handle) const
{
    for (const auto& item : FItems) {
        auto* windowed = dynamic_cast<TWinControl*>(item->Control());
        // Handle is read only after HandleAllocated, so controls without a window are passed over.
        if (windowed && windowed->HandleAllocated() && windowed->Handle() == Handle)
            return true;
    }
    return false;
}
