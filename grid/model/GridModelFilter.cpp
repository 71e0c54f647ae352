// Filtering the model's rows: the row test over the stored texts, with the
// owner reading every text the model does not hold.
#include "grid/model/GridModel.h"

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

} // namespace grid
