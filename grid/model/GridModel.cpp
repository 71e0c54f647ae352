// The string grid's data apart from any window.
#include "grid/model/GridModel.h"

namespace grid {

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
