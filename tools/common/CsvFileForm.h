// How a CSV file was written, so that saving it writes it the same way again.
#pragma once

#include <string>

class TQuillStringGrid;

namespace gridview {

struct TCsvFileForm {
    // The separator of its fields.
    char Delimiter = ',';
    // Written as UTF-8 with its mark; otherwise as single-byte text, which keeps a file of plain
    // ASCII or Latin-1 text byte for byte.
    bool Unicode = true;
};

// The form of the CSV file FileName; the grid's own form for a file of another kind, or one that
// cannot be read or has no separator.
TCsvFileForm ReadCsvFileForm(const std::string& FileName);

// Whether FileName is written as CSV.
bool IsCsvFile(const std::string& FileName);

// Writes every row of Grid's save range to FileName as CSV in Form.
void SaveCsvFile(TQuillStringGrid& Grid, const std::string& FileName, const TCsvFileForm& Form);

} // namespace gridview
