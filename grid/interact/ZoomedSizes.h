// The sizes a grid's columns or rows have without zoom, kept while it is zoomed: every zoom level
// is worked out from them, so zooming back gives them back whole, whatever a level had to leave
// as it was or the cells grew to.
#pragma once

#include <cstddef>
#include <vector>

namespace grid {

class TZoomedSizes {
public:
    // A size at zoom Factor: grown or shrunk by the steps while it stays above 0, else unchanged.
    static int AtZoom(int Unzoomed, int Factor) noexcept
    {
        return Unzoomed > 0 && Unzoomed + Factor > 0 ? Unzoomed + Factor : Unzoomed;
    }

    // The unzoomed size of Index, shown now as Current at zoom Factor: the one kept while the
    // size is still the one the zoom left; a size set since is taken as that level's.
    int Unzoomed(std::size_t Index, int Current, int Factor) const noexcept
    {
        if (Index < FSizes.size() && FSizes[Index].Shown == Current) return FSizes[Index].Unzoomed;
        return Current > 0 && Current - Factor > 0 ? Current - Factor : Current;
    }

    void Keep(std::size_t Index, int Unzoomed, int Shown)
    {
        if (Index >= FSizes.size()) FSizes.resize(Index + 1);
        FSizes[Index] = {Unzoomed, Shown};
    }

    // Shown now as Current where it was shown as Before (a fit of the cells grew it): still the
    // same unzoomed size. A size set since the zoom left it stays the one set.
    void Refit(std::size_t Index, int Before, int Current) noexcept
    {
        if (Index < FSizes.size() && FSizes[Index].Shown == Before) FSizes[Index].Shown = Current;
    }

    // Columns or rows gone since: nothing kept past Count.
    void Limit(std::size_t Count)
    {
        if (FSizes.size() > Count) FSizes.resize(Count);
    }

private:
    struct TSize {
        int Unzoomed = 0;
        int Shown = -1;
    };
    std::vector<TSize> FSizes;
};

} // namespace grid
