// What a table writer or the printer makes of the look of the cells that
// hold nothing, kept by column and kind of row (the grid's
// PlainCellLookKind). A small file can declare a table of millions of empty
// cells: each would cost a look and what is made from it, but asked this way
// a column's look is asked once per kind of row, and each empty cell costs a
// lookup.
#pragma once

#include <algorithm>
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

    // The last column, from Col up to Last, through which the empty cells of
    // rows of Kind look as Col's do, so that a run of them is passed at once.
    // The first such question for a kind asks Make(Column) the look of every
    // column not yet asked for, which At then gives.
    template <class Make>
    int AlikeThrough(int Kind, int Col, int Last, Make&& AMake)
    {
        std::vector<int>& ends = FAlikeEnds[Kind];
        if (ends.empty() && FCols > 0) {
            std::vector<std::optional<Look>>& looks = FByKind[Kind];
            if (looks.empty()) looks.resize(FCols);
            for (std::size_t c = 0; c < FCols; ++c)
                if (!looks[c]) looks[c] = AMake(static_cast<int>(c));
            ends.resize(FCols);
            for (std::size_t c = FCols; c-- > 0;)
                ends[c] = c + 1 < FCols && *looks[c + 1] == *looks[c] ? ends[c + 1] : static_cast<int>(c);
        }
        return std::min(ends[static_cast<std::size_t>(Col)], Last);
    }

private:
    std::size_t FCols;
    std::map<int, std::vector<std::optional<Look>>> FByKind;
    std::map<int, std::vector<int>> FAlikeEnds;
};

} // namespace grid
