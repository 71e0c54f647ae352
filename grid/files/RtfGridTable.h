// The grid as a table in an RTF document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "grid/files/FileBytes.h"
#include "grid/files/GridFileOwner.h"

namespace grid::files {

// Text as RTF: control characters escaped, line breaks as "\line",
// characters beyond ASCII as Unicode escapes.
std::string RtfText(std::string_view Text);

// Every cell of the grid as RTF table rows, columns as wide as the grid's,
// each cell aligned as it shows, handed to Put a row at a time. A long run of
// alike empty cells of a row is one table cell as wide as their columns.
void PutRtfTable(const TGridModel& Model, TFileOwner& Owner, const TPutText& Put);

// The table cells PutRtfTable writes, a long run of empty cells as one
// (counted no further than past kMostTableCells).
std::int64_t RtfTableCells(const TGridModel& Model, TFileOwner& Owner);

// The same table as one string.
std::string WriteRtfTable(const TGridModel& Model, TFileOwner& Owner);

} // namespace grid::files
