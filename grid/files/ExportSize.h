// The largest table the grid writes as HTML or RTF: both give every cell its
// own markup, so a grid of a huge declared size but few cells (a small hostile
// file can declare one) would fill memory and disk with empty cells.
#pragma once

#include "grid/files/FileSettings.h"

#include <cstdint>
#include <string>

namespace grid::files {

inline constexpr std::int64_t kMostTableCells = std::int64_t{1} << 24;

// Refuses a table of Cols by Rows cells beyond the bound, naming Where (the
// file) and the size, before anything is written.
inline void CheckTableSize(std::int64_t Cols, std::int64_t Rows, const std::string& Where)
{
    if (Cols * Rows <= kMostTableCells) return;
    throw EQuillGridError("Cannot save " + Where + ": a table of " + std::to_string(Cols) + " columns and " +
                          std::to_string(Rows) + " rows is larger than the file can hold (" +
                          std::to_string(kMostTableCells) + " cells)");
}

} // namespace grid::files
