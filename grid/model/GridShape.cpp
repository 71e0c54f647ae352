// The string grid's row and column structure apart from its cells.
#include "grid/model/GridShape.h"

#include <algorithm>

#include "grid/util/AuxLists.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/ScopeExit.h"

namespace grid {

namespace {

TSaveSpan SaveSpan(bool WithFixed, int Count, int Lead, int Trail) noexcept
{
    if (WithFixed) return {0, Count - 1, Count};
    return {Lead, Count - Trail - 1, Count - Lead - Trail};
}

} // namespace

TGridShape::TGridShape()
    : FColumnHeaders(std::make_unique<TStringList>()), FRowHeaders(std::make_unique<TStringList>()),
      FIgnoreColumns(std::make_unique<TIntList>(-1, -1))
{
}

TGridShape::~TGridShape() = default;

bool TGridShape::StretchColumn(int ACol, TStretchOwner& Owner)
{
    if (Owner.Destroying()) return true;
    const int count = Owner.ColCount();
    if (ACol == -1) ACol = count - 1;
    if (ACol < 0 || ACol >= count) return false;
    if (!Owner.Stretches() || FStretching) return true;
    FStretching = true;
    const rtl::ScopeExit done([this] { FStretching = false; });
    const int client = Owner.ClientWidth();
    if (count == 1) {
        Owner.SetColWidth(ACol, client);
    } else {
        int others = 0;
        for (int c = 0; c < count; ++c)
            if (c != ACol) others += Owner.ColWidth(c);
        if (others < client) Owner.SetColWidth(ACol, client - others - 1);
        else if (Owner.ScrolledToStart()) Owner.SetColWidth(ACol, Owner.DefaultColWidth());
    }
    ColchgFlg = true;
    return true;
}

void TGridShape::SetFixedRowHeight(int Value, TShapeOwner& Owner)
{
    FFixedRowHeight = Value;
    if (Owner.Loading()) return;
    if (Value == Owner.DefaultRowHeight()) {
        Owner.SetDefaultRowHeight(Value);
        return;
    }
    for (int r = 0; r < Owner.PlatformFixedRows(); ++r) Owner.SetRowHeight(r, Value);
}

void TGridShape::ReportRowUpdate(TShapeOwner& Owner)
{
    if (Owner.Row() == FReportedRow || !Owner.HearsRowUpdates()) return;
    Owner.RowUpdated(FReportedRow, Owner.Row());
    // The listener may have moved the current row: that row counts as reported.
    FReportedRow = Owner.Row();
}

void TGridShape::SetColumnHeaders(const TStrings& Value, TShapeOwner& Owner)
{
    // The list's change handler shows the copied headers at once.
    FColumnHeaders->Assign(&Value);
    if (Owner.FixedRows() > 0) Owner.ClearColumnHeaders();
    Owner.ShowColumnHeaders();
}

void TGridShape::NoteRowCount(int Value) noexcept { FMaxRowCount = std::max(FMaxRowCount, Value); }

void TGridShape::NoteColCount(int Value) noexcept { FMaxColCount = std::max(FMaxColCount, Value); }

void TGridShape::NoteRowsRemoved(int Count) noexcept { FMaxRowCount = std::max(0, FMaxRowCount - Count); }

TSaveSpan TGridShape::SaveRows(int Count, int Lead, int Trail) const noexcept
{
    return SaveSpan(FSaveFixedCells || FSaveFixedRows, Count, Lead, Trail);
}

TSaveSpan TGridShape::SaveCols(int Count, int Lead, int Trail) const noexcept
{
    return SaveSpan(FSaveFixedCells || FSaveFixedCols, Count, Lead, Trail);
}

bool TGridShape::IsIgnoredColumn(int ACol) const { return FIgnoreColumns->HasValue(ACol); }

} // namespace grid
