// The looks a grid gives the cells that have none of their own: one per
// column, and one for the whole sheet beneath them. A workbook's column may
// cover 65,536 rows and its default every cell of a sheet: a look object per
// cell would cost millions of them, so the cells ask these instead.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Object.h"

namespace grid {

// The objects are the grid's cell property objects, owned here so that a
// column's look follows its column as columns move, come and go.
class TColumnLooks {
public:
    // The column's look, else the sheet's; null when neither is set.
    TObject* Inherited(int AReal) const noexcept;
    TObject* Column(int AReal) const noexcept;
    void SetColumn(int AReal, std::unique_ptr<TObject> Look);
    TObject* Sheet() const noexcept { return FSheet.get(); }
    void SetSheet(std::unique_ptr<TObject> Look) noexcept { FSheet = std::move(Look); }
    bool Empty() const noexcept { return !FSheet && FColumns.empty(); }

    // Column insertion, removal and moves in real indexes.
    void Insert(int AReal, int ACount);
    void Remove(int AReal, int ACount);
    void Move(int AFrom, int ATo);
    void Swap(int A, int B);
    void Clear() noexcept;
    // A copy, each look made by CopyLook from the look and its column (-1 for the sheet's): the
    // looks are objects of the grid's, which only it can copy.
    TColumnLooks Copy(const std::function<std::unique_ptr<TObject>(const TObject&, int)>& CopyLook) const;

private:
    std::vector<std::unique_ptr<TObject>> FColumns;
    std::unique_ptr<TObject> FSheet;
};

} // namespace grid
