// The string grid's data apart from any window.
#include "grid/model/GridModel.h"

#include "grid/model/SortSettings.h"
#include "grid/util/AuxLists.h"

namespace grid {

TGridModel::TGridModel(TGridSettingsOwner* SettingsOwner)
    : FFiltering(SettingsOwner),
      FSortSettings(std::make_unique<TSortSettings>(SettingsOwner)),
      FSortIndexes(std::make_unique<TSortIndexList>())
{
    // The settings live on the heap, so this pointer's target stays put when the model is moved.
    FFiltering.SetValueOrder(FSortSettings.get());
}

// Defaulted here because unique_ptr needs the complete sort types, which the header only
// forward-declares.
TGridModel::~TGridModel() = default;
TGridModel::TGridModel(TGridModel&&) noexcept = default;
TGridModel& TGridModel::operator=(TGridModel&&) noexcept = default;

} // namespace grid
