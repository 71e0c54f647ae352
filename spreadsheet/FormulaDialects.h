// A formula between the grid's formula language and the workbook's where their operators mean
// different things: the grid's "%" is its remainder, its "^" binds tighter than a leading sign
// and groups from the right, its ROUND(x) of one argument rounds halves to the even neighbour;
// the workbook's "%" is a percent, its signs bind tightest, its "^" groups from the left and its
// ROUND takes two arguments, as the grid's ROUND(x,n) does. Both directions take and give the
// workbook's punctuation ("," between arguments, "." as the decimal point), without the leading
// "=".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace spreadsheet {

// The workbook's spelling of a grid formula, computing what the grid computes. Null when the
// text is no expression of the grid's grammar; throws Exception when the workbook has no
// faithful spelling of it (a remainder or ROUND of a value that changes each time it is read).
std::optional<std::string> WorkbookSpelling(std::string_view GridFormula);
// The grid's spelling of a workbook formula, computing what the workbook computes, with the
// workbook spellings that WorkbookSpelling writes read back as the grid's. Null when the text
// is no expression of the workbook's grammar that the grid's operators can say.
std::optional<std::string> GridSpelling(std::string_view WorkbookFormula);

} // namespace spreadsheet
