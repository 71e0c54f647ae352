// Column and sheet looks, kept in step with the columns.
#include "grid/model/ColumnLooks.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace grid {

namespace {

// Whether a move or swap of real columns A and B changes any look, with the slots made to reach both.
bool Reach(std::vector<std::unique_ptr<TObject>>& Looks, int A, int B)
{
    if (A < 0 || B < 0 || A == B) return false;
    // Columns past every look trade nothing.
    if (static_cast<std::size_t>(std::min(A, B)) >= Looks.size()) return false;
    Looks.resize(std::max(Looks.size(), static_cast<std::size_t>(std::max(A, B)) + 1));
    return true;
}

} // namespace

TObject* TColumnLooks::Column(int AReal) const noexcept
{
    return AReal >= 0 && static_cast<std::size_t>(AReal) < FColumns.size() ? FColumns[static_cast<std::size_t>(AReal)].get()
                                                                           : nullptr;
}

TObject* TColumnLooks::Inherited(int AReal) const noexcept
{
    if (TObject* column = Column(AReal)) return column;
    return FSheet.get();
}

void TColumnLooks::SetColumn(int AReal, std::unique_ptr<TObject> Look)
{
    if (AReal < 0) return;
    const auto slot = static_cast<std::size_t>(AReal);
    if (slot >= FColumns.size()) {
        if (!Look) return;
        FColumns.resize(slot + 1);
    }
    FColumns[slot] = std::move(Look);
}

void TColumnLooks::Insert(int AReal, int ACount)
{
    if (AReal < 0 || ACount <= 0 || static_cast<std::size_t>(AReal) >= FColumns.size()) return;
    // Empty slots come at the end and turn round into place: the looks cannot be copied.
    const auto end = static_cast<std::ptrdiff_t>(FColumns.size());
    FColumns.resize(FColumns.size() + static_cast<std::size_t>(ACount));
    std::rotate(FColumns.begin() + AReal, FColumns.begin() + end, FColumns.end());
}

void TColumnLooks::Remove(int AReal, int ACount)
{
    if (AReal < 0 || ACount <= 0 || static_cast<std::size_t>(AReal) >= FColumns.size()) return;
    const auto end = std::min(FColumns.size(), static_cast<std::size_t>(AReal) + static_cast<std::size_t>(ACount));
    FColumns.erase(FColumns.begin() + AReal, FColumns.begin() + static_cast<std::ptrdiff_t>(end));
}

void TColumnLooks::Move(int AFrom, int ATo)
{
    if (!Reach(FColumns, AFrom, ATo)) return;
    const auto first = FColumns.begin();
    if (AFrom < ATo)
        std::rotate(first + AFrom, first + AFrom + 1, first + ATo + 1);
    else
        std::rotate(first + ATo, first + AFrom, first + AFrom + 1);
}

void TColumnLooks::Swap(int A, int B)
{
    if (!Reach(FColumns, A, B)) return;
    std::swap(FColumns[static_cast<std::size_t>(A)], FColumns[static_cast<std::size_t>(B)]);
}

TColumnLooks TColumnLooks::Copy(const std::function<std::unique_ptr<TObject>(const TObject&, int)>& CopyLook) const
{
    TColumnLooks copy;
    copy.FColumns.resize(FColumns.size());
    for (std::size_t k = 0; k < FColumns.size(); ++k)
        if (FColumns[k]) copy.FColumns[k] = CopyLook(*FColumns[k], static_cast<int>(k));
    if (FSheet) copy.FSheet = CopyLook(*FSheet, -1);
    return copy;
}

void TColumnLooks::Clear() noexcept
{
    FColumns.clear();
    FSheet.reset();
}

} // namespace grid
