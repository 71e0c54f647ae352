// The string grid's row and column structure apart from its cells.
#include "grid/model/GridShape.h"

#include <algorithm>
#include <utility>

#include "grid/util/AuxLists.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/ScopeExit.h"

namespace grid {

namespace {

// Few rows move one by one (cheap while heights are uniform); many rows
// have their heights rewritten in one pass.
constexpr int RowByRowLimit = 32;

// Gives first index, last index and count. For Count 10, Lead 1 and Trail 2 that is 1, 7 and 7, or
// 0, 9 and 10 with the fixed lines. When no normal line is left, the count is 0 and the last index
// lies one before the first.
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

// Defined here, where the list types held by unique_ptr are complete; the header can then do with
// forward declarations.
TGridShape::~TGridShape() = default;

void TGridShape::RemoveAxisRows(int ADispl, int ACount, TRowAxisOwner& Owner) const
{
    const int n = Owner.Lines.RowCount();
    if (ACount <= 0 || ADispl >= n) return;
    // Cuts the block at the last row: 5 rows from row 8 of 10 become 2.
    ACount = std::min(ACount, n - ADispl);
    if (ACount < RowByRowLimit) {
        // The source index stays ADispl because each move slides the next doomed row into its
        // place. Removing 2 rows at 1 from A B C D E gives A C D E B, then A D E B C, and the cut
        // to 3 rows drops B and C.
        for (int i = 0; i < ACount; ++i) Owner.MoveAxisRow(ADispl, n - 1);
        Owner.SetAxisRowCount(n - ACount);
    } else {
        // The heights below the block must be read before the count shrinks. Removing 40 rows at
        // 10 from 100 saves those of rows 50 to 99 and writes them to rows 10 to 59.
        std::vector<int> tail;
        tail.reserve(static_cast<std::size_t>(n - ADispl - ACount));
        for (int r = ADispl + ACount; r < n; ++r) tail.push_back(Owner.Lines.RowHeight(r));
        Owner.SetAxisRowCount(n - ACount);
        for (std::size_t i = 0; i < tail.size(); ++i) Owner.SetRowHeight(ADispl + static_cast<int>(i), tail[i]);
    }
    // Rows hidden, removed or filtered out: the controls in cells follow.
    Owner.CellControlsMoved();
}

void TGridShape::InsertAxisRows(int ADispl, const std::vector<int>& Heights, TRowAxisOwner& Owner) const
{
    const int n = Owner.Lines.RowCount();
    const int count = static_cast<int>(Heights.size());
    if (count == 0) return;
    ADispl = std::clamp(ADispl, 0, n);
    // Appending takes this branch for any number of rows, as nothing below needs to shift.
    if (ADispl == n || count < RowByRowLimit) {
        if (ADispl == n) Owner.AppendAxisRows(count);
        else Owner.SetAxisRowCount(n + count);
        for (int i = 0; i < count; ++i) {
            // New rows start at the end and are moved up one at a time; the next one is then still
            // at n + i. Two rows put at 2 in a grid of 5 move from 5 to 2 and from 6 to 3. The
            // test fails only when appending, where each row is already in place.
            if (ADispl + i != n + i) Owner.MoveAxisRow(n + i, ADispl + i);
            Owner.SetRowHeight(ADispl + i, Heights[static_cast<std::size_t>(i)]);
        }
    } else {
        // Saved before the new heights overwrite these rows: 40 rows put at 10 in a grid of 50
        // send the heights of rows 10 to 49 to rows 50 to 89.
        std::vector<int> tail;
        tail.reserve(static_cast<std::size_t>(n - ADispl));
        for (int r = ADispl; r < n; ++r) tail.push_back(Owner.Lines.RowHeight(r));
        Owner.SetAxisRowCount(n + count);
        for (int i = 0; i < count; ++i) Owner.SetRowHeight(ADispl + i, Heights[static_cast<std::size_t>(i)]);
        for (std::size_t i = 0; i < tail.size(); ++i) Owner.SetRowHeight(ADispl + count + static_cast<int>(i), tail[i]);
    }
    Owner.CellControlsMoved();
}

// False means only that no such column exists; true is also returned when nothing was stretched.
// -1 stands for the last column, and in a grid without columns it still fails the range check.
bool TGridShape::StretchColumn(int ACol, TStretchOwner& Owner)
{
    if (Owner.Destroying()) return true;
    const int count = Owner.Lines.ColCount();
    if (ACol == -1) ACol = count - 1;
    if (ACol < 0 || ACol >= count) return false;
    // FStretching stops recursion: a call that comes back in while a width is being set returns at
    // once.
    if (!Owner.Stretches() || FStretching) return true;
    FStretching = true;
    const rtl::ScopeExit done([this] { FStretching = false; });
    const int client = Owner.Lines.ClientWidth();
    if (count == 1) {
        Owner.SetColWidth(ACol, client);
    } else {
        int others = 0;
        for (int c = 0; c < count; ++c)
            if (c != ACol) others += Owner.Lines.ColWidth(c);
        // The column takes the room the others leave, less one: a client width of 500 with 300
        // taken gives 199. When the others already fill the client, it falls back to the default
        // width, but only while the view is scrolled to the start.
        if (others < client) Owner.SetColWidth(ACol, client - others - 1);
        else if (Owner.ScrolledToStart()) Owner.SetColWidth(ACol, Owner.DefaultColWidth());
    }
    ColchgFlg = true;
    return true;
}

// The value is kept even while loading; the result tells the caller which heights to apply, none
// in that case.
TFixedRowSizing TGridShape::SetFixedRowHeight(int Value, bool Loading, int DefaultRowHeight) noexcept
{
    FFixedRowHeight = Value;
    if (Loading) return TFixedRowSizing::None;
    return Value == DefaultRowHeight ? TFixedRowSizing::DefaultHeight : TFixedRowSizing::FixedRows;
}

void TGridShape::ReportRowUpdate(TShapeOwner& Owner, int NewRow)
{
    // A move nobody hears is not recorded, so the next heard one reports the last row told: after
    // 2, an unheard 5 and a heard 7, the owner gets 2 and 7.
    if (NewRow == FReportedRow || !Owner.HearsRowUpdates()) return;
    // Updated before the call, so a handler that reports the same row again causes no second
    // notice.
    const int old = std::exchange(FReportedRow, NewRow);
    Owner.RowUpdated(old, NewRow);
}

// A high-water mark: a smaller count leaves it alone, and NoteRowsRemoved is what lowers it, never
// below 0.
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
