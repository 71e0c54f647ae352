// Statistics of a column's or a row's values and the numbering of rows and
// columns, read and written through the grid's own cells.
#include "grid/model/GridModelStatistics.h"

#include <algorithm>
#include <unordered_set>

#include "grid/model/CellNumbers.h"
#include "grid/model/GridModel.h"
#include "platform/rtl/Strings.h"

namespace grid {

namespace {

// Numbers the normal lines First .. Last of one axis through Set(line,
// number): from the numbering's start on, counting from First, the last line
// first when descending.
template <class SetNumber>
void NumberLines(int First, int Last, const TAutoNumber& Numbering, SetNumber Set)
{
    for (int k = First + Numbering.Start; k <= Last; ++k)
        Set(Numbering.Direction == sdDescending ? First + Last - k : k, k - First + 1 + Numbering.Offset);
}

} // namespace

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
    NumberLines(frame.FixedRows, frame.RowCount - frame.FixedFooters - 1, FAutoNumber,
                [&](int ARow, int Value) { Owner.SetInts(ACol, ARow, Value); });
}

void TGridModel::AutoNumberRow(int ARow, TStatisticsOwner& Owner) const
{
    const TStatisticsFrame frame = Owner.StatisticsFrame();
    NumberLines(frame.FixedCols, frame.ColCount - frame.FixedRightCols - 1, FAutoNumber,
                [&](int ACol, int Value) { Owner.SetInts(ACol, ARow, Value); });
}

} // namespace grid
