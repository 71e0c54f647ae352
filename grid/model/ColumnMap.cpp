// Hidden columns and the column index mapping.
#include "grid/model/ColumnMap.h"

#include "grid/model/GridLines.h"

#include <algorithm>

namespace grid {

// A column past the end of the flags counts as shown, so the arrays need only reach the last
// column ever set.
bool TColumnMap::IsHidden(int AReal) const noexcept
{
    return AReal >= 0 && static_cast<std::size_t>(AReal) < FHidden.size() && FHidden[static_cast<std::size_t>(AReal)];
}

// Flags and widths grow together, which lets Insert and Remove check the size of one only. The
// maps stay valid: added columns are shown and lie past every hidden one, where the fallback
// arithmetic of the lookups holds.
void TColumnMap::Ensure(int ACount)
{
    if (static_cast<std::size_t>(ACount) > FHidden.size()) {
        FHidden.resize(static_cast<std::size_t>(ACount), 0);
        FWidths.resize(static_cast<std::size_t>(ACount), 0);
    }
}

void TColumnMap::SetHidden(int AReal, bool Value)
{
    // An unchanged flag returns here, so FHiddenCount moves once per real change.
    if (AReal < 0 || IsHidden(AReal) == Value) return;
    Ensure(AReal + 1);
    FHidden[static_cast<std::size_t>(AReal)] = Value ? 1 : 0;
    FHiddenCount += Value ? 1 : -1;
    FMapsValid = false;
}

int TColumnMap::Width(int AReal) const noexcept
{
    return AReal >= 0 && static_cast<std::size_t>(AReal) < FWidths.size() ? FWidths[static_cast<std::size_t>(AReal)] : 0;
}

void TColumnMap::SetWidth(int AReal, int Value)
{
    if (AReal < 0) return;
    Ensure(AReal + 1);
    FWidths[static_cast<std::size_t>(AReal)] = Value;
}

// Fills both maps in one pass. With flags 0, 1, 0 the real-to-display map is 0, 1, 1 and the
// display-to-real map 0, 2: a hidden column gets the display index of the next shown one.
void TColumnMap::BuildMaps() const
{
    FDisplToReal.clear();
    FRealToDispl.assign(FHidden.size(), 0);
    int shown = 0;
    for (std::size_t r = 0; r < FHidden.size(); ++r) {
        FRealToDispl[r] = shown;
        if (!FHidden[r]) {
            FDisplToReal.push_back(static_cast<int>(r));
            ++shown;
        }
    }
    FMapsValid = true;
}

int TColumnMap::RealToDispl(int AReal) const
{
    if (FHiddenCount == 0 || AReal < 0) return AReal;
    // The maps are rebuilt on the first lookup after a change, so even this const call may write
    // them.
    if (!FMapsValid) BuildMaps();
    if (static_cast<std::size_t>(AReal) < FRealToDispl.size()) return FRealToDispl[static_cast<std::size_t>(AReal)];
    // Past the map every hidden column lies before AReal: with one hidden among three, real 3 is
    // display 2.
    return AReal - FHiddenCount;
}

int TColumnMap::DisplToReal(int ADispl) const
{
    if (FHiddenCount == 0 || ADispl < 0) return ADispl;
    if (!FMapsValid) BuildMaps();
    if (static_cast<std::size_t>(ADispl) < FDisplToReal.size()) return FDisplToReal[static_cast<std::size_t>(ADispl)];
    return ADispl + FHiddenCount;
}

void TColumnMap::Insert(int AReal, int ACount)
{
    if (AReal < 0 || ACount <= 0 || static_cast<std::size_t>(AReal) >= FHidden.size()) return;
    FHidden.insert(FHidden.begin() + AReal, static_cast<std::size_t>(ACount), 0);
    FWidths.insert(FWidths.begin() + AReal, static_cast<std::size_t>(ACount), 0);
    FMapsValid = false;
}

void TColumnMap::Remove(int AReal, int ACount)
{
    if (AReal < 0 || ACount <= 0 || static_cast<std::size_t>(AReal) >= FHidden.size()) return;
    const auto end = std::min(FHidden.size(), static_cast<std::size_t>(AReal) + static_cast<std::size_t>(ACount));
    // Counted before the erase, while the removed flags are still there; flags are stored as 0 or
    // 1 only, so counting ones finds the hidden columns.
    FHiddenCount -= static_cast<int>(std::count(FHidden.begin() + AReal, FHidden.begin() + static_cast<std::ptrdiff_t>(end), 1));
    FHidden.erase(FHidden.begin() + AReal, FHidden.begin() + static_cast<std::ptrdiff_t>(end));
    FWidths.erase(FWidths.begin() + AReal, FWidths.begin() + static_cast<std::ptrdiff_t>(end));
    FMapsValid = false;
}

void TColumnMap::Move(int AFrom, int ATo)
{
    if (AFrom < 0 || ATo < 0 || AFrom == ATo) return;
    Ensure(std::max(AFrom, ATo) + 1);
    auto rotate = [&](auto& v) {
        auto first = v.begin();
        // Moving 0 to 2 turns a, b, c, d into b, c, a, d; moving 2 to 0 gives c, a, b, d. ATo is
        // the column's final index.
        if (AFrom < ATo) std::rotate(first + AFrom, first + AFrom + 1, first + ATo + 1);
        else std::rotate(first + ATo, first + AFrom, first + AFrom + 1);
    };
    rotate(FHidden);
    rotate(FWidths);
    FMapsValid = false;
}

void TColumnMap::Swap(int A, int B)
{
    if (A < 0 || B < 0 || A == B) return;
    Ensure(std::max(A, B) + 1);
    std::swap(FHidden[static_cast<std::size_t>(A)], FHidden[static_cast<std::size_t>(B)]);
    std::swap(FWidths[static_cast<std::size_t>(A)], FWidths[static_cast<std::size_t>(B)]);
    FMapsValid = false;
}

// The order taken by TakeOrder is left as it is.
void TColumnMap::Clear()
{
    FHidden.clear();
    FWidths.clear();
    FHiddenCount = 0;
    FMapsValid = false;
}

void TColumnMap::TakeOrder(int Count)
{
    FOrder.clear();
    for (int c = 0; c < Count; ++c) FOrder.push_back(c);
}

void TColumnMap::MoveInOrder(int From, int To)
{
    if (From < 0 || To < 0 || static_cast<int>(FOrder.size()) <= std::max(From, To)) return;
    const int entry = FOrder[static_cast<std::size_t>(From)];
    FOrder.erase(FOrder.begin() + From);
    // To counts positions after the removal: moving 0 to 2 in 0, 1, 2 leaves 1, 2, and the insert
    // gives 1, 2, 0.
    FOrder.insert(FOrder.begin() + To, entry);
}

bool TColumnMap::RestoreOrder(int Count, const std::function<void(int From, int To)>& Move)
{
    if (FOrder.empty()) return false;
    // Each pass puts columns back where they started (every move moves the
    // order's entries along); a column count that changed since the order
    // was taken ends the passes early.
    const int limit = std::min(Count, static_cast<int>(FOrder.size()));
    for (bool moved = true; moved;) {
        moved = false;
        for (int position = 0; position < limit; ++position) {
            const int entry = FOrder[static_cast<std::size_t>(position)];
            if (entry < position && entry >= 0) {
                // Move must also reorder FOrder, as MoveInOrder does, or the same entry is found
                // again and the loop never ends. From 2, 0, 1 the calls are (1, 0), giving 0, 2,
                // 1, then (2, 1), giving 0, 1, 2.
                Move(position, entry);
                moved = true;
            }
        }
    }
    return true;
}

// Searches the order for ACol and answers where it stands, or ACol itself when it isn't among the
// first Total entries. In 2, 0, 1 column 0 is at position 1.
int TColumnMap::OrderPosition(int ACol, int Total, int GroupColumn) const noexcept
{
    int result = ACol;
    const int n = std::min(static_cast<int>(FOrder.size()), Total);
    for (int k = 0; k < n; ++k)
        if (FOrder[static_cast<std::size_t>(k)] == ACol) {
            result = k;
            break;
        }
    if (GroupColumn != -1 && ACol >= GroupColumn) --result;
    return result;
}

int TColumnMap::ColumnAtOrderPosition(int APos, int GroupColumn) const noexcept
{
    if (APos < 0 || APos >= static_cast<int>(FOrder.size())) return APos;
    const int entry = FOrder[static_cast<std::size_t>(APos)];
    // Entries at or past the group column shift by one to step over it: with GroupColumn 1, entry
    // 0 stays 0 and entry 1 becomes 2.
    return GroupColumn != -1 && entry >= GroupColumn ? entry + 1 : entry;
}

int AllColWidth(const TColumnMap& Columns, const TGridLines& Lines, int AReal)
{
    // Hidden columns must be answered first, from the stored width, since RealToDispl would lead
    // to the line of the next shown column.
    if (Columns.IsHidden(AReal)) return Columns.Width(AReal);
    const int displ = Columns.RealToDispl(AReal);
    return displ >= 0 && displ < Lines.ColCount() ? Lines.ColWidth(displ) : 0;
}

} // namespace grid
