// What a table writer or the printer makes of the look of the cells that
// hold nothing, kept by column and kind of row (the grid's
// PlainCellLookKind). A small file can declare a table of millions of empty
// cells: each would cost a look and what is made from it, but asked this way
// a column's look is asked once per kind of row, and each empty cell costs a
// lookup.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

namespace grid {

template <class Look>
class TEmptyCellLooks {
public:
    explicit TEmptyCellLooks(int Cols) : FCols(Cols > 0 ? static_cast<std::size_t>(Cols) : 0) {}

    // What Make gives for the empty cells of column Col in rows of Kind,
    // made when first asked.
    template <class Make>
    const Look& At(int Kind, int Col, Make&& AMake)
    {
        std::vector<std::optional<Look>>& looks = FByKind[Kind];
        if (looks.empty()) looks.resize(FCols);
        std::optional<Look>& look = looks[static_cast<std::size_t>(Col)];
        if (!look) look = AMake();
        return *look;
    }

private:
    std::size_t FCols;
    std::map<int, std::vector<std::optional<Look>>> FByKind;
};

} // namespace grid
