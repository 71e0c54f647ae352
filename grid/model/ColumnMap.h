// Which real columns of the string grid are hidden, the widths they had, the
// mapping between real and display column indexes, and the column order a
// program took to return to.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace grid {

class TGridLines;

// Hidden columns stay in the cell store at their real index; only the shown
// set changes. The tables grow with the grid, so any number of columns maps
// right. Past the known columns, display and real indexes run side by side.
class TColumnMap {
public:
    int HiddenCount() const noexcept { return FHiddenCount; }
    bool IsHidden(int AReal) const noexcept;
    void SetHidden(int AReal, bool Value);
    // The width a hidden column had; 0 when never recorded.
    int Width(int AReal) const noexcept;
    void SetWidth(int AReal, int Value);

    int RealToDispl(int AReal) const;
    int DisplToReal(int ADispl) const;

    // Column insertion and removal in real indexes: flags and widths shift.
    void Insert(int AReal, int ACount);
    void Remove(int AReal, int ACount);
    void Move(int AFrom, int ATo);
    void Swap(int A, int B);
    // Hidden flags and widths only: the column order stays.
    void Clear();

    // The column order: entry k is the column that stood at display position
    // k when the order was taken. Empty until taken; moving a shown column
    // moves its entry along, so the entries say where each column belongs.
    const std::vector<int>& Order() const noexcept { return FOrder; }
    void SetOrder(std::vector<int> Value) { FOrder = std::move(Value); }
    // The columns 0 .. Count - 1 in their present places.
    void TakeOrder(int Count);
    void ClearOrder() noexcept { FOrder.clear(); }
    // A shown column moved from display position From to To.
    void MoveInOrder(int From, int To);
    // Puts the first Count columns back in the order taken: Move moves a
    // column as the grid does, which moves its entry along in the order.
    // False (and nothing moved) when no order was taken.
    bool RestoreOrder(int Count, const std::function<void(int From, int To)>& Move);
    // The position in the order of column ACol among the first Total
    // entries (ACol itself when absent); a column after the group column,
    // which is no place of its own, counts one less. GroupColumn -1 is none.
    int OrderPosition(int ACol, int Total, int GroupColumn) const noexcept;
    // The column at position APos of the order (APos when outside it),
    // passing over the group column.
    int ColumnAtOrderPosition(int APos, int GroupColumn) const noexcept;

private:
    void Ensure(int ACount);
    void BuildMaps() const;

    std::vector<unsigned char> FHidden;
    std::vector<int> FWidths;
    int FHiddenCount = 0;
    mutable std::vector<int> FDisplToReal;
    mutable std::vector<int> FRealToDispl;
    mutable bool FMapsValid = false;
    std::vector<int> FOrder;
};

// A column's width by real index: a hidden column's as it was when hidden,
// a shown one's on the grid's lines (0 past them).
int AllColWidth(const TColumnMap& Columns, const TGridLines& Lines, int AReal);

} // namespace grid
