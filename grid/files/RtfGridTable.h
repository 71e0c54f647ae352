// The grid as a table in an RTF document.
#pragma once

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

// The same table as one string.
std::string WriteRtfTable(const TGridModel& Model, TFileOwner& Owner);

} // namespace grid::files
