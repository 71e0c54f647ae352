// Statistics of a column's or a row's values and the numbering of rows and
// columns, read and written through the grid's own cells.
#include "grid/model/GridModelStatistics.h"

#include <algorithm>
#include <unordered_set>

#include "grid/model/CellNumbers.h"
#include "grid/model/GridModel.h"
#include "platform/rtl/Strings.h"

namespace grid {

bool TGridModel::StatisticRows(int& FromRow, int& ToRow, const TStatisticsFrame& Frame)
{
    if (FromRow == -1 || ToRow == -1) {
        FromRow = Frame.FixedRows;
        ToRow = Frame.RowCount - Frame.FixedFooters - 1;
    }
    // A range past the shown rows counts real rows, hidden ones included.
    return ToRow >= Frame.RowCount;
}

std::vector<double> TGridModel::ColumnValues(int ACol, int FromRow, int ToRow, TStatisticsOwner& Owner) const
{
    const TStatisticsFrame frame = Owner.StatisticsFrame();
    const bool real = StatisticRows(FromRow, ToRow, frame);
    const auto throughCells = [this, ACol, real, &Owner](int r, std::vector<double>& values) {
        const int displ = real ? FRows.RealToDispl(r) : r;
        const bool shown = !real || !FRows.IsHidden(r);
        if (shown && Owner.IsMergedNonBaseCell(ACol, displ)) return;
        if (double value = 0; TryStatisticValue(real ? Owner.RealText(ACol, r) : Owner.ShownText(ACol, r), value))
            values.push_back(value);
    };
    // Shown cells without objects are read where they are stored.
    if (!real && frame.ShowsStoredTexts) return ColumnNumbers(ACol, FromRow, ToRow, throughCells);
    std::vector<double> values;
    for (int r = std::max(FromRow, 0); r <= ToRow; ++r) throughCells(r, values);
    return values;
}

int TGridModel::ColumnDistinct(int ACol, int FromRow, int ToRow, TStatisticsOwner& Owner) const
{
    const bool real = StatisticRows(FromRow, ToRow, Owner.StatisticsFrame());
    std::unordered_set<std::string> seen;
    for (int r = std::max(FromRow, 0); r <= ToRow; ++r)
        seen.insert(AnsiUpperCase(real ? Owner.RealText(ACol, r) : Owner.ShownText(ACol, r)));
    return static_cast<int>(seen.size());
}

std::vector<double> TGridModel::RowValues(int ARow, int FromCol, int ToCol, TStatisticsOwner& Owner) const
{
    std::vector<double> values;
    for (int c = std::max(FromCol, 0); c <= ToCol; ++c) {
        double value = 0;
        if (Owner.IsBaseCell(c, ARow) && TryStatisticValue(Owner.ShownText(c, ARow), value)) values.push_back(value);
    }
    return values;
}

void TGridModel::AutoNumberCol(int ACol, TStatisticsOwner& Owner) const
{
    const TStatisticsFrame frame = Owner.StatisticsFrame();
    const int last = frame.RowCount - frame.FixedFooters - 1;
    for (int k = frame.FixedRows + FAutoNumber.Start; k <= last; ++k) {
        const int row = FAutoNumber.Direction == sdDescending ? frame.FixedRows + last - k : k;
        Owner.SetInts(ACol, row, k - frame.FixedRows + 1 + FAutoNumber.Offset);
    }
}

void TGridModel::AutoNumberRow(int ARow, TStatisticsOwner& Owner) const
{
    const TStatisticsFrame frame = Owner.StatisticsFrame();
    const int last = frame.ColCount - frame.FixedRightCols - 1;
    for (int k = frame.FixedCols + FAutoNumber.Start; k <= last; ++k) {
        const int col = FAutoNumber.Direction == sdDescending ? frame.FixedCols + last - k : k;
        Owner.SetInts(col, ARow, k - frame.FixedCols + 1 + FAutoNumber.Offset);
    }
}

} // namespace grid
