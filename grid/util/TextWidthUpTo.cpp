// Measuring a start of a long line: starts that double in length until one is wide enough.
#include "grid/util/TextWidthUpTo.h"

#include <algorithm>

namespace grid {

namespace {

// Lines this short are measured whole at once.
constexpr std::size_t kWholeLine = 1024;

// The first Bytes of Text, or fewer, ending on a whole UTF-8 character.
std::string_view StartOf(std::string_view Text, std::size_t Bytes)
{
    if (Bytes >= Text.size()) return Text;
    while (Bytes > 0 && (static_cast<unsigned char>(Text[Bytes]) & 0xC0) == 0x80) --Bytes;
    return Text.substr(0, Bytes);
}

} // namespace

TMeasuredStart StartMeasuringUpTo(const TTextWidth& Extent, std::string_view Text, int Most)
{
    TMeasuredStart shorter{{}, 0};
    for (std::size_t bytes = kWholeLine;; bytes *= 2) {
        const std::string_view start = StartOf(Text, bytes);
        const int extent = Extent(start);
        // A longer start never measures less: one that does was past what the measure holds
        // (a shaped line's width in its units), and the start before it is the one to keep.
        if (extent < shorter.Extent) return shorter;
        if (extent >= Most || start.size() == Text.size()) return {start, extent};
        shorter = {start, extent};
    }
}

int TextExtentUpTo(const TTextWidth& Extent, std::string_view Text, int Most)
{
    return StartMeasuringUpTo(Extent, Text, Most).Extent;
}

std::string_view TextFittingIn(const TTextWidth& Width, std::string_view Text, int Room)
{
    // A start as wide as the room, found by halving between what fits and what does not.
    std::size_t fits = 0, over = Text.size() + 1;
    for (std::size_t bytes = kWholeLine;; bytes *= 2) {
        const std::string_view start = StartOf(Text, bytes);
        if (Width(start) > Room) {
            over = start.size();
            break;
        }
        fits = start.size();
        if (start.size() == Text.size()) return Text;
    }
    while (over - fits > 1) {
        const std::size_t middle = StartOf(Text, fits + (over - fits) / 2).size();
        if (middle <= fits) break;
        if (Width(Text.substr(0, middle)) > Room)
            over = middle;
        else
            fits = middle;
    }
    if (fits > 0) return Text.substr(0, fits);
    // Not even the first character fits: it shows cut.
    std::size_t first = 1;
    while (first < Text.size() && (static_cast<unsigned char>(Text[first]) & 0xC0) == 0x80) ++first;
    return Text.substr(0, first);
}

} // namespace grid
