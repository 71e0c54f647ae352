// Filtering the model's rows: the row test over the stored texts, with the
// owner reading every text the model does not hold and having the last say.
#include "grid/model/GridModel.h"

namespace grid {

// Inline: the row test of every filter pass reads each cell through it.
inline std::string_view TGridModel::FilterCellText(const TRowFilter& Filter, const TFilterData& Data, int Row,
                                                   std::string& Storage, const TFilterOwner& Owner) const
{
    const int col = Data.Column();
    switch (Data.Data()) {
    case fcNormal: return Owner.StoredFilterText(col, Row, Storage);
    case fcStripHTML: return Owner.StrippedFilterText(col, Row, Storage);
    case fcRow: return FilterRowText(Row, Storage, Owner);
    case fcVirtual:
    case fcCalculated: break;
    }
    // A merge shows another cell's text, and merges live in the cells'
    // objects, so only a cell without one shows its stored text.
    if (std::string_view text; Filter.StoredTexts() && PlainText(col, FRows.DisplToReal(Row), text)) return text;
    return Owner.ShownFilterText(col, Row, Storage);
}

bool TGridModel::RowMatches(const TRowFilter& Filter, int Row, const TFilterOwner& Owner) const
{
    return Filter.Matches([&](const TFilterData& Data, std::string& Storage) {
        return FilterCellText(Filter, Data, Row, Storage, Owner);
    });
}

bool TGridModel::RowPasses(int Row, const TFilterOwner& Pass) const
{
    return Pass.FilterRowAccepted(Row, RowMatches(Pass.FilterConditions(), Row, Pass));
}

std::string_view TGridModel::FilterRowText(int Row, std::string& Storage, const TFilterOwner& Owner) const
{
    Storage.clear();
    std::string cell;
    const int columns = Owner.FilterColumnCount();
    for (int c = 0; c < columns; ++c) {
        if (c) Storage += '\n';
        Storage += Owner.ShownFilterText(c, Row, cell);
    }
    return Storage;
}

} // namespace grid
