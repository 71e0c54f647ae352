// Warnings of one kind told in one line, so that a workbook of many alike formulas is told in a
// few lines: the first cell's warning in full, then how many more cells the same holds for, the
// first few named ("(73 more cells alike: B2, B3, B4, B5 and 69 others)").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tools {

// How many cells or names a line tells by name before it counts the rest.
inline constexpr size_t NamedAlike = 4;

// Lines, each naming its cell first ("Data!B8: ..."), one line per kind in the order each kind
// first comes; a kind is what a line says after its cell, less the texts it quotes (a formula).
std::vector<std::string> WarningsAlike(const std::vector<std::string>& Lines);

} // namespace tools
