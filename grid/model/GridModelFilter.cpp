// Filtering the model's rows: the row test over the stored texts, with the
// owner reading every text the model does not hold, and one pass of it over
// a range of rows.
#include "grid/model/GridModel.h"

#include <cmath>

namespace grid {

bool TGridModel::RowMatches(const TRowFilter& Filter, int Row, const TFilterOwner& Owner) const
{
    return Filter.Matches([&](const TFilterData& Data, std::string& Storage) {
        // A merge shows another cell's text, and merges live in the cells'
        // objects, so only a cell without one shows its stored text.
        const bool shown = Data.Data() == fcVirtual || Data.Data() == fcCalculated;
        if (std::string_view text; shown && Filter.StoredTexts() && PlainText(Data.Column(), FRows.DisplToReal(Row), text))
            return text;
        return Owner.FilterCellText(Data, Row, Storage);
    });
}

TFilterScan TGridModel::FilterRows(int First, int Last, int Count, const TFilterOwner& Owner) const
{
    TFilterScan scan;
    scan.Drop.assign(static_cast<std::size_t>(std::max(Count, 0)), 0);
    const int total = Last - First + 1;
    int done = 0;
    for (int r = First; r <= Last; ++r) {
        if (Owner.KeepsFilterRow(r)) continue;
        if (!Owner.FilterRowPasses(r) && r >= 0 && r < Count) scan.Drop[static_cast<std::size_t>(r)] = 1;
        ++done;
        scan.Progress = static_cast<int>(std::nearbyint(done * 100.0 / total));
        Owner.FilterProgress(scan.Progress);
    }
    return scan;
}

} // namespace grid
