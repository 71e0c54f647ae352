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
}

TGridModel::~TGridModel() = default;
TGridModel::TGridModel(TGridModel&&) noexcept = default;
TGridModel& TGridModel::operator=(TGridModel&&) noexcept = default;

bool TGridModel::PlainText(int ACol, int AReal, std::string_view& Text) const
{
    if (ACol < 0) return false;
    const TRowRecord* row = FRows.FindRow(AReal);
    const auto c = static_cast<std::size_t>(ACol);
    if (TObject* const* object = row ? row->Objects.Find(c) : nullptr; object && *object) return false;
    const std::string* stored = row ? row->Texts.Find(c) : nullptr;
    Text = stored ? std::string_view(*stored) : std::string_view();
    return true;
}

} // namespace grid
