// The grid as column text (blank-padded columns as wide as their longest
// text) and as fixed-width text with given column widths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "grid/files/GridFileOwner.h"

class TIntList;

namespace grid::files {

// How a file lays out a cell's lines: each on a line of its own, or all on
// the row's one line, a blank apart.
enum class TCellLines { Apart, OnOne };

// The longest line of the saved texts of each column from FirstCol to
// LastCol (counted as a save area counts them), in characters, over every
// row of the grid, the cells' lines laid out as Lines says.
std::vector<int> MaxSavedTextLengths(const TGridModel& Model, TFileOwner& Owner, int FirstCol, int LastCol,
                                     bool HiddenCells, TCellLines Lines);

// Column text from Area's first cell to the grid's last cell (fixed right
// columns and footers included; with Area.HiddenCells the hidden columns
// follow). Each cell aligns in its column as it does in the grid; with
// MultiLineCells a cell's further lines go on continuation lines. A table
// larger than a text table may be is refused naming Where (the file).
std::string WriteColumnText(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area,
                            const TFileSettings& Settings, const std::string& Where);

// Fixed-width text of Area: Positions holds the widths of the first columns
// and receives, for the columns it lacks, their longest text plus one. A
// cell's lines go on its row a blank apart, cut or padded to its width. A
// table larger than a text table may be is refused naming Where (the file).
std::string WriteFixedText(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area, TIntList& Positions,
                           const std::string& Where);

// Loads fixed-width lines: Positions are the character positions (from 1)
// where the fields start, sorted in place; the last ends the last field. At
// most MaxRows lines unless MaxRows is -1; DoTrim trims each field.
void ReadFixedText(std::string_view Text, TFileOwner& Owner, const TLoadPlace& Place, TIntList& Positions,
                   bool DoTrim, int MaxRows);

} // namespace grid::files
