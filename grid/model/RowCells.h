// The cells of one grid row by column, in memory that follows the cells stored.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "grid/model/SlotHeap.h"

namespace grid {

// Rows are mostly filled from the left, so they are kept as an array by
// column. A row whose few cells lie far to the right (a sparse or hostile
// file) keeps (column, value) pairs instead, so no row costs much more than
// twice its cells, whatever their column numbers. A value equal to T{} is an
// empty cell either way. 24 bytes, so that a row record stays one cache line.
template <typename T>
class TRowCells {
public:
    TRowCells() = default;
    ~TRowCells() { ReleaseArray(); }
    TRowCells(TRowCells&& Other) noexcept
        : FData(std::exchange(Other.FData, nullptr)), FSize(std::exchange(Other.FSize, 0)),
          FUsed(std::exchange(Other.FUsed, 0)), FPairs(std::move(Other.FPairs))
    {
    }
    TRowCells& operator=(TRowCells&& Other) noexcept
    {
        if (this == &Other) return *this;
        Clear();
        FData = std::exchange(Other.FData, nullptr);
        FSize = std::exchange(Other.FSize, 0);
        FUsed = std::exchange(Other.FUsed, 0);
        FPairs = std::move(Other.FPairs);
        return *this;
    }
    TRowCells(const TRowCells& Other) { *this = Other; }
    TRowCells& operator=(const TRowCells& Other)
    {
        if (this == &Other) return *this;
        Clear();
        if (Other.FPairs) {
            FPairs = std::make_unique<TPairs>(*Other.FPairs);
        } else {
            Resize(Other.FSize);
            std::copy(Other.FData, Other.FData + Other.FSize, FData);
            FUsed = Other.FUsed;
        }
        return *this;
    }

    // The value of a column, or null when the row has no slot for it.
    const T* Find(std::size_t Col) const noexcept
    {
        if (!FPairs) return Col < FSize ? &FData[Col] : nullptr;
        const auto it = LowerBound(*FPairs, Col);
        return it != FPairs->end() && it->first == Col ? &it->second : nullptr;
    }
    T* Find(std::size_t Col) noexcept { return const_cast<T*>(std::as_const(*this).Find(Col)); }

    // How wide a row's first cell makes its array: as wide as the cell's
    // column, so that a row of one cell (a row header) costs one slot,
    // whatever the grid's width; or as wide as the fill width at once, for a
    // row written while rows are filled across.
    enum class TFirstCell { OwnColumn, FillWidth };

    // The slot of a column, made when missing. A row growing past its first
    // cell is being filled, so it makes room for FillWidth columns at once,
    // or twice its width if that is more (at most MaxFillWidth, past which
    // the room doubles anyway): a row filled one column at a time takes one
    // or two allocations, and a row without a fill width one per doubling.
    T& Slot(std::size_t Col, std::size_t FillWidth = 0, TFirstCell First = TFirstCell::OwnColumn)
    {
        if (!FPairs) {
            if (Col < FSize) return FData[Col];
            // A step of one or two past the end keeps the proportion; a
            // longer jump counts the cells first.
            if (Col > FSize + 1 && !FitsArray(Col + 1, FUsed + 1)) FUsed = CountUsed();
            if (FitsArray(Col + 1, FUsed + 1)) {
                const bool ownColumn = FSize == 0 && First == TFirstCell::OwnColumn;
                const std::size_t fill = ownColumn ? 0 : std::min(std::max<std::size_t>(FillWidth, 2 * FSize), MaxFillWidth);
                Resize(std::max(Col + 1, fill));
                ++FUsed;
                return FData[Col];
            }
            ToPairs();
        }
        TPairs& pairs = *FPairs;
        const auto it = LowerBound(pairs, Col);
        if (it != pairs.end() && it->first == Col) return it->second;
        if (FitsArray(std::max(Extent(), Col + 1), pairs.size() + 1)) {
            ToArray();
            return Slot(Col);
        }
        return pairs.insert(it, {static_cast<std::uint32_t>(Col), T{}})->second;
    }

    // One past the last column with a slot.
    std::size_t Extent() const noexcept
    {
        if (!FPairs) return FSize;
        return FPairs->empty() ? 0 : FPairs->back().first + std::size_t{1};
    }

    bool Empty() const noexcept { return FPairs ? FPairs->empty() : FSize == 0; }

    void Clear() noexcept
    {
        ReleaseArray();
        FSize = 0;
        FUsed = 0;
        FPairs.reset();
    }

    // Every stored value; the array form includes its empty cells.
    template <typename Visit>
    void ForEach(Visit&& Fn)
    {
        if (!FPairs)
            std::for_each(FData, FData + FSize, Fn);
        else
            for (auto& pair : *FPairs)
                Fn(pair.second);
    }
    template <typename Visit>
    void ForEach(Visit&& Fn) const
    {
        const_cast<TRowCells&>(*this).ForEach([&Fn](const T& Value) { Fn(Value); });
    }

    // Every stored value with its column, in column order; the array form
    // includes its empty cells.
    template <typename Visit>
    void ForEachColumn(Visit&& Fn) const
    {
        if (!FPairs)
            for (std::size_t col = 0; col < FSize; ++col)
                Fn(col, static_cast<const T&>(FData[col]));
        else
            for (const auto& pair : *FPairs)
                Fn(std::size_t{pair.first}, pair.second);
    }

    // Count empty columns before At; the cells from At on move right. Empty
    // slots at the row's end take them first, so a column inserted where one
    // was removed needs no new array.
    void Insert(std::size_t At, std::size_t Count)
    {
        if (At >= Extent() || Count == 0) return;
        if (!FPairs) {
            const std::size_t filled = FSize - EmptyAtEnd();
            if (At >= filled) return;
            if (filled + Count > FSize) Resize(filled + Count);
            T* data = FData;
            std::move_backward(data + At, data + filled, data + filled + Count);
            std::fill(data + At, data + At + Count, T{});
        } else {
            for (auto it = LowerBound(*FPairs, At); it != FPairs->end(); ++it)
                it->first += static_cast<std::uint32_t>(Count);
        }
        Settle();
    }

    // Removes the columns At .. At + Count - 1; the cells right of them move
    // left. The slots freed at the end stay as room while the row's empty
    // end is at most a quarter of it, so removing a column and inserting it
    // again (grouping and ungrouping, say) keeps the row's array; past that
    // the row shrinks to its last cell. A row never grows here.
    void Erase(std::size_t At, std::size_t Count)
    {
        if (At >= Extent() || Count == 0) return;
        if (!FPairs) {
            const std::size_t n = std::min(Count, FSize - At);
            std::move(FData + At + n, FData + FSize, FData + At);
            std::fill(FData + FSize - n, FData + FSize, T{});
            if (const std::size_t empty = EmptyAtEnd(); 4 * empty > FSize) Resize(FSize - empty);
        } else {
            const auto first = LowerBound(*FPairs, At);
            const auto last = LowerBound(*FPairs, At + Count);
            for (auto it = last; it != FPairs->end(); ++it)
                it->first -= static_cast<std::uint32_t>(Count);
            FPairs->erase(first, last);
        }
        Settle();
    }

    // The cell of From goes to To; those between move one place towards From.
    void Move(std::size_t From, std::size_t To)
    {
        if (From == To || std::min(From, To) >= Extent()) return;
        if (!FPairs) {
            if (FSize <= std::max(From, To)) Resize(std::max(From, To) + 1);
            T* data = FData;
            if (From < To)
                std::rotate(data + From, data + From + 1, data + To + 1);
            else
                std::rotate(data + To, data + From, data + From + 1);
            Settle();
            return;
        }
        T moved = Take(From);
        const std::size_t lo = std::min(From, To), hi = std::max(From, To);
        for (auto it = LowerBound(*FPairs, lo); it != FPairs->end() && it->first <= hi; ++it)
            it->first = From < To ? it->first - 1 : it->first + 1;
        if (!(moved == T{})) FPairs->insert(LowerBound(*FPairs, To), {static_cast<std::uint32_t>(To), std::move(moved)});
    }

    void Swap(std::size_t A, std::size_t B)
    {
        if (A == B || std::min(A, B) >= Extent()) return;
        if (!FPairs) {
            if (FSize <= std::max(A, B)) Resize(std::max(A, B) + 1);
            std::swap(FData[A], FData[B]);
            Settle();
            return;
        }
        T a = Take(A), b = Take(B);
        if (!(b == T{})) Slot(A) = std::move(b);
        if (!(a == T{})) Slot(B) = std::move(a);
    }

    // Within what FitsArray allows a row of one cell.
    static constexpr std::size_t MaxFillWidth = 16;

private:
    using TPairs = std::vector<std::pair<std::uint32_t, T>>;

    // The array form is kept while it costs at most about twice the cells.
    static bool FitsArray(std::size_t Extent, std::size_t Used) noexcept { return Extent <= 2 * Used + 16; }

    template <typename Pairs>
    static auto LowerBound(Pairs& List, std::size_t Col)
    {
        return std::lower_bound(List.begin(), List.end(), Col, [](const auto& pair, std::size_t c) { return pair.first < c; });
    }

    // A row as wide as its fill width makes it (at most MaxFillWidth
    // columns) has exactly its room, so a grid of ten columns keeps ten
    // slots a row, not sixteen; past that the room is the size rounded up to
    // a power of two, so that growing one column at a time stays linear
    // without storing a capacity.
    static std::size_t Room(std::size_t Size) noexcept { return Size <= MaxFillWidth ? Size : std::bit_ceil(Size); }

    void Resize(std::size_t Size)
    {
        if (Room(Size) != Room(FSize)) {
            T* data = Size ? NewArray(Room(Size)) : nullptr;
            std::move(FData, FData + std::min(Size, std::size_t{FSize}), data);
            ReleaseArray();
            FData = data;
        } else {
            // Slots given up keep nothing.
            std::fill(FData + std::min(Size, std::size_t{FSize}), FData + FSize, T{});
        }
        FSize = static_cast<std::uint32_t>(Size);
    }

    // Arrays come from the slot heap with every slot of their room empty.
    static T* NewArray(std::size_t Slots)
    {
        T* data = static_cast<T*>(AllocateSlots(Slots * sizeof(T)));
        std::uninitialized_value_construct_n(data, Slots);
        return data;
    }

    void ReleaseArray() noexcept
    {
        if (!FData) return;
        std::destroy_n(FData, Room(FSize));
        FreeSlots(FData, Room(FSize) * sizeof(T));
        FData = nullptr;
    }

    std::size_t CountUsed() const
    {
        return static_cast<std::size_t>(std::count_if(FData, FData + FSize, [](const T& v) { return !(v == T{}); }));
    }

    // The empty slots after the array's last cell.
    std::size_t EmptyAtEnd() const noexcept
    {
        std::size_t end = FSize;
        while (end > 0 && FData[end - 1] == T{}) --end;
        return FSize - end;
    }

    T Take(std::size_t Col)
    {
        const auto it = LowerBound(*FPairs, Col);
        if (it == FPairs->end() || it->first != Col) return T{};
        T value = std::move(it->second);
        FPairs->erase(it);
        return value;
    }

    void ToPairs()
    {
        auto pairs = std::make_unique<TPairs>();
        pairs->reserve(FUsed + 1);
        for (std::size_t c = 0; c < FSize; ++c)
            if (!(FData[c] == T{})) pairs->emplace_back(static_cast<std::uint32_t>(c), std::move(FData[c]));
        Clear();
        FPairs = std::move(pairs);
    }

    void ToArray()
    {
        std::unique_ptr<TPairs> pairs = std::move(FPairs);
        Resize(pairs->empty() ? 0 : pairs->back().first + std::size_t{1});
        for (auto& pair : *pairs)
            FData[pair.first] = std::move(pair.second);
        FUsed = static_cast<std::uint32_t>(pairs->size());
    }

    // After a change of columns, the form that fits the cells.
    void Settle()
    {
        if (!FPairs) {
            FUsed = static_cast<std::uint32_t>(CountUsed());
            if (!FitsArray(FSize, FUsed)) ToPairs();
        } else if (FitsArray(Extent(), FPairs->size())) {
            ToArray();
        }
    }

    // Room(FSize) slots of the slot heap, owned; null while FSize is 0.
    T* FData = nullptr;
    std::uint32_t FSize = 0;
    // Of the array form: its cells as last counted, plus those added since.
    std::uint32_t FUsed = 0;
    std::unique_ptr<TPairs> FPairs;
};

} // namespace grid
