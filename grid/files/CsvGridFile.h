// The grid's CSV text: written from and read into a grid model through its owner.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "grid/files/FileBytes.h"
#include "grid/files/GridFileOwner.h"

namespace grid::files {

// The cells of Area as CSV lines (CR LF), each cell's text as Owner saves it,
// handed to Put a run of whole lines at a time.
void WriteCsv(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area, const TFileSettings& Settings,
              const TPutText& Put);

// Loads the records of Text from Place's first row (with Insert, below the
// grid's last row), at most MaxRows of them when MaxRows > 0. The grid grows
// as the records need; it ends with the loaded rows and its footers. Raises
// Exception for an empty text. Tells the unclosed quote the records loaded hold.
TCsvLoaded ReadCsv(std::string_view Text, const TGridModel& Model, TFileOwner& Owner, const TLoadPlace& Place,
             const TFileSettings& Settings, int MaxRows, bool Insert);

// The line (from 1) of a CSV text where a quoted field begins that no quote closes (the field
// then holds the rest of the text), read with Delimiter or the one the text shows when it is
// '\0'; 0 when every quote is closed.
std::size_t CsvUnclosedQuoteLine(std::string_view Text, char Delimiter);
// What a person reading the file is told of such a field ("line 2: a quoted field has no closing
// quote; ..."); empty when every quote is closed.
std::string CsvUnclosedQuoteWarning(std::string_view Text, char Delimiter);
// The same for the quoted field that begins on Line (from 1); empty for 0.
std::string CsvUnclosedQuoteWarning(std::size_t Line);

} // namespace grid::files
