// The filled cells of a row, read off the row's record.
#include "grid/model/FilledColumns.h"

#include "grid/model/ColumnMap.h"
#include "grid/model/RowStore.h"

#include <algorithm>
#include <climits>

namespace grid {

void FilledColumns(const TRowStore& Rows, const TColumnMap& Columns, int ARow, int First, int Last,
                   bool DisplayColumns, std::vector<int>& Out)
{
    Out.clear();
    const TRowRecord* record = Rows.FindRow(Rows.DisplToReal(ARow));
    if (!record) return;
    const auto keep = [&](std::size_t Real) {
        if (Real > static_cast<std::size_t>(INT_MAX)) return;
        const int real = static_cast<int>(Real);
        if (DisplayColumns && Columns.IsHidden(real)) return;
        const int col = DisplayColumns ? Columns.RealToDispl(real) : real;
        if (col >= First && col <= Last) Out.push_back(col);
    };
    record->Texts.ForEachColumn([&](std::size_t Col, const std::string& Text) {
        if (!Text.empty()) keep(Col);
    });
    record->Objects.ForEachColumn([&](std::size_t Col, TObject* Object) {
        if (Object) keep(Col);
    });
    std::sort(Out.begin(), Out.end());
    Out.erase(std::unique(Out.begin(), Out.end()), Out.end());
}

bool HoldsSomething(const TRowStore& Rows, int RealCol, int ARow)
{
    const TRowRecord* record = RealCol >= 0 ? Rows.FindRow(Rows.DisplToReal(ARow)) : nullptr;
    if (!record) return false;
    const std::string* text = record->Texts.Find(static_cast<std::size_t>(RealCol));
    TObject* const* object = record->Objects.Find(static_cast<std::size_t>(RealCol));
    return (text && !text->empty()) || (object && *object);
}

} // namespace grid
