// The rows of a sort put in their new order with everything that belongs to
// them: the record of their places before sorting, heights, flags and the
// row that follows its data; and whole rows compared column by column.
#include "grid/model/GridModel.h"

#include <numeric>
#include <utility>

namespace grid {

std::size_t TGridModel::MoveSortedRows(std::span<const int> Reals, std::span<const int> Source, TSortedRows& Rows,
                                       TRowHeightOwner& Heights)
{
    const std::size_t count = Reals.size();
    if (count == 0) return 0;
    const auto from = [&](std::size_t k) { return Reals[static_cast<std::size_t>(Source[k])]; };
    if (Rows.Origins && Reals.back() < static_cast<int>(Rows.Origins->size())) {
        std::vector<int>& origins = *Rows.Origins;
        std::vector<int> entries(count);
        for (std::size_t k = 0; k < count; ++k) entries[k] = origins[static_cast<std::size_t>(from(k))];
        for (std::size_t k = 0; k < count; ++k) origins[static_cast<std::size_t>(Reals[k])] = entries[k];
    }
    if (Rows.SingleColumn >= 0) {
        MoveRowsToOrder(Reals, Source, Rows.SingleColumn);
        return count;
    }
    // The shown rows among Reals keep their display rows, one after the
    // other; a hidden row moving among them changes which data each shows.
    std::span<const int> placeSource = Source;
    std::vector<int> shownSource;
    int firstShown = 0;
    std::size_t shownCount = count;
    if (FRows.HiddenCount() > 0) {
        std::vector<int> shownIndex(count, -1);
        shownCount = 0;
        for (std::size_t j = 0; j < count; ++j)
            if (!FRows.IsHidden(Reals[j])) {
                if (shownCount == 0) firstShown = static_cast<int>(j);
                shownIndex[j] = static_cast<int>(shownCount++);
            }
        if (shownCount < count) {
            shownSource.reserve(shownCount);
            for (std::size_t k = 0; k < count; ++k)
                if (const int index = shownIndex[static_cast<std::size_t>(Source[k])]; index >= 0)
                    shownSource.push_back(index);
            placeSource = shownSource;
        }
    }
    std::vector<int> places(shownCount);
    if (shownCount > 0)
        std::iota(places.begin(), places.end(), FRows.RealToDispl(Reals[static_cast<std::size_t>(firstShown)]));
    std::vector<int> heights(shownCount);
    bool uniform = true;
    for (std::size_t k = 0; k < shownCount; ++k) {
        heights[k] = Heights.ShownRowHeight(places[k]);
        uniform = uniform && heights[k] == heights[0];
    }
    if (!uniform)
        for (std::size_t k = 0; k < shownCount; ++k)
            Heights.SetShownRowHeight(places[k], heights[static_cast<std::size_t>(placeSource[k])]);
    MoveRowsToOrder(Reals, Source, -1);
    ReorderRowFlags(places, placeSource, Reals, Source, Rows.RowSelectByReal);
    if (shownCount > 0 && Rows.FollowRow >= places.front() && Rows.FollowRow <= places.back())
        for (std::size_t k = 0; k < shownCount; ++k)
            if (places[static_cast<std::size_t>(placeSource[k])] == Rows.FollowRow) {
                Rows.FollowRow = places[k];
                break;
            }
    return count;
}

void TGridModel::SwapSortedRows(int Row1, int Row2, TSortedRows& Rows, TRowHeightOwner& Heights)
{
    const int real1 = FRows.DisplToReal(Row1);
    const int real2 = FRows.DisplToReal(Row2);
    if (Rows.Origins) {
        std::vector<int>& origins = *Rows.Origins;
        const int recorded = static_cast<int>(origins.size());
        if (real1 >= 0 && real2 >= 0 && real1 < recorded && real2 < recorded)
            std::swap(origins[static_cast<std::size_t>(real1)], origins[static_cast<std::size_t>(real2)]);
    }
    if (Rows.SingleColumn >= 0) {
        const int col = Rows.SingleColumn;
        std::string text = FRows.Text(col, real1);
        FRows.SetText(col, real1, FRows.Text(col, real2));
        FRows.SetText(col, real2, std::move(text));
        TObject* object = FRows.Object(col, real1);
        FRows.SetObject(col, real1, FRows.Object(col, real2));
        FRows.SetObject(col, real2, object);
        return;
    }
    std::swap(FRows.Row(real1), FRows.Row(real2));
    const int places[] = {Row1, Row2};
    const int reals[] = {real1, real2};
    const int swapped[] = {1, 0};
    ReorderRowFlags(places, swapped, reals, swapped, Rows.RowSelectByReal);
    if (const int height = Heights.ShownRowHeight(Row1); height != Heights.ShownRowHeight(Row2)) {
        Heights.SetShownRowHeight(Row1, Heights.ShownRowHeight(Row2));
        Heights.SetShownRowHeight(Row2, height);
    }
    if (Rows.FollowRow == Row1) Rows.FollowRow = Row2;
    else if (Rows.FollowRow == Row2) Rows.FollowRow = Row1;
}

int TGridModel::CompareRows(TSortPass& Pass, int Row1, int Row2, TSortOwner& Owner, bool TurnDescending) const
{
    for (std::size_t i = 0; i < Pass.Columns.size(); ++i) {
        int result = Owner.IsIgnoredSortColumn(Pass.Columns[i].Col) ? 0 : CompareRowCells(Pass, i, Row1, Row2, Owner);
        if (TurnDescending && Pass.Columns[i].Descending) result = -result;
        // Without Full, only the first column decides.
        if (result != 0 || !Pass.Full) return result;
    }
    return 0;
}

bool TGridModel::RowsOutOfOrder(TSortPass& Pass, int Row1, int Row2, TSortOwner& Owner) const
{
    for (std::size_t i = 0; i < Pass.Columns.size(); ++i)
        if (const int result = CompareRowCells(Pass, i, Row1, Row2, Owner); result != 0)
            return result == (Pass.Columns[i].Descending ? -1 : 1);
    return false;
}

} // namespace grid
