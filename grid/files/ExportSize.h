// How large a grid the grid's files and exports hold. A small hostile file
// can declare a grid of a million columns that holds a handful of cells: a
// format that writes only the cells that hold something costs what they
// hold, but one that writes every cell, row or column of the declared size
// would fill memory and disk with empty ones, so the sizes are bounded.
#pragma once

#include "grid/files/FileSettings.h"

#include <cstdint>
#include <string>

namespace grid::files {

// The grid's own files (the grid file, the text grid file and stream) hold
// at most these many columns and rows; their readers refuse more.
inline constexpr std::int64_t kMostFileCols = 100'000;
inline constexpr std::int64_t kMostFileRows = 10'000'000;

// Tables that give every cell its own markup, value or room on a page (HTML,
// RTF, XML's fields, the workbook, a print) hold at most these many cells.
// HTML, RTF and XML count the cells they write, a run of empty cells written
// as one table cell or left out as it is written; the others every cell.
inline constexpr std::int64_t kMostTableCells = std::int64_t{1} << 24;

// Whether a table of Cols by Rows cells is within kMostTableCells.
inline bool TableAreaFits(std::int64_t Cols, std::int64_t Rows)
{
    return Cols <= 0 || Rows <= 0 || Cols * Rows <= kMostTableCells;
}

// Whether a database query's result of Records records of Fields fields stays
// within MostCells cells. Empty and NULL fields cost the database nothing, but
// each is a cell of the result and of the grid.
inline bool ResultFits(std::int64_t Records, std::int64_t Fields, std::int64_t MostCells = kMostTableCells)
{
    return Fields <= 0 || Records <= MostCells / Fields;
}

// What a database import that stopped at MostCells gives, for its error.
inline std::string MoreCellsThan(std::int64_t MostCells = kMostTableCells)
{
    return "more than " + std::to_string(MostCells) + " cells (the grid's cell bound)";
}

// A row of a sheet holding a far cell is mostly a run of empty cells. Tables
// that can say "these many cells hold nothing" at once (an HTML cell spanning
// columns, an RTF cell as wide as the columns, a record that ends early) say so
// for a run of at least these many alike: shorter runs, as every ordinary
// table has, are written cell by cell as they always were.
inline constexpr int kLeastSpannedEmptyCells = 64;

// Text tables (CSV, column and fixed-width text, XML with its empty cells)
// write every row and, in each, something for every column: the blanks,
// delimiters and tags that empty cells take are bounded by these many bytes.
inline constexpr std::int64_t kMostBlankBytes = std::int64_t{1} << 28;

// The error of a table of Cols by Rows cells too large for the file Where,
// saying the bound it passes.
inline EQuillGridError TableTooLarge(std::int64_t Cols, std::int64_t Rows, const std::string& Where,
                                     const std::string& Bound)
{
    return EQuillGridError("Cannot save " + Where + ": a table of " + std::to_string(Cols) + " columns and " +
                           std::to_string(Rows) + " rows is larger than the file can hold (" + Bound + ")");
}

// Refuses a table of Cols by Rows cells beyond the bound, naming Where (the
// file) and the size, before anything is written.
inline void CheckTableSize(std::int64_t Cols, std::int64_t Rows, const std::string& Where)
{
    if (TableAreaFits(Cols, Rows)) return;
    throw TableTooLarge(Cols, Rows, Where, std::to_string(kMostTableCells) + " cells");
}

// Refuses, before anything is written, a table of Cols by Rows cells that
// writes Written table cells (Cells names them in the error) when they are
// more than kMostTableCells. Where names the file.
inline void CheckWrittenCells(std::int64_t Written, std::int64_t Cols, std::int64_t Rows, const std::string& Where,
                              const std::string& Cells = "table cells")
{
    if (Written <= kMostTableCells) return;
    throw TableTooLarge(Cols, Rows, Where,
                        "it writes more than " + std::to_string(kMostTableCells) + " " + Cells +
                            ", its runs of empty cells taken together");
}

// Refuses, before anything is written, a text table of Cols by Rows cells
// whose rows take at least BlankRowBytes each, filled or not: more rows than
// the grid files hold, or more than kMostBlankBytes in all. Where names the
// file in the error.
inline void CheckTextRowsSize(std::int64_t Cols, std::int64_t Rows, std::int64_t BlankRowBytes, const std::string& Where)
{
    if (Rows <= kMostFileRows && (Rows <= 0 || BlankRowBytes <= kMostBlankBytes / Rows)) return;
    throw TableTooLarge(Cols, Rows, Where,
                        "at most " + std::to_string(kMostFileRows) + " rows and " + std::to_string(kMostBlankBytes) +
                            " bytes of empty cells");
}

// The same for a table whose rows write something for every column: more
// columns than the grid files hold are refused too.
inline void CheckTextTableSize(std::int64_t Cols, std::int64_t Rows, std::int64_t BlankRowBytes, const std::string& Where)
{
    if (Cols > kMostFileCols)
        throw TableTooLarge(Cols, Rows, Where, "at most " + std::to_string(kMostFileCols) + " columns");
    CheckTextRowsSize(Cols, Rows, BlankRowBytes, Where);
}

} // namespace grid::files
