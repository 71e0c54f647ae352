// How often a part occurs in a written file's text, for the grid file tests.
#pragma once

#include <cstddef>
#include <string_view>

// Overlapping occurrences count each: "aaa" holds "aa" twice.
inline std::size_t Occurrences(std::string_view text, std::string_view part)
{
    std::size_t n = 0;
    for (std::size_t p = text.find(part); p != std::string_view::npos; p = text.find(part, p + 1)) ++n;
    return n;
}
