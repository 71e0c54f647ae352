// How a CSV file is written: its separator and its encoding. Every program writes CSV by one
// rule: as the CSV file the cells came from was written (its separator, and UTF-8 with a
// byte-order mark, or single-byte Latin-1 or Windows-1252 text); cells of plain ASCII text, or from a file of
// another kind, as UTF-8 with the mark when a cell holds more than ASCII, otherwise as the
// plain ASCII text they are, without a mark.
#pragma once

#include <functional>
#include <string>

class TQuillStringGrid;

namespace tools {

class TTextMarks;

struct TCsvFileForm {
    enum class TText {
        // Follows the cells: UTF-8 with the mark when one holds more than ASCII, else plain.
        AsCells,
        // UTF-8 with the mark.
        Utf8,
        // Single-byte Latin-1 text, which keeps such a file byte for byte (a character Latin-1
        // lacks makes it UTF-8 with the mark, so that nothing is lost).
        Latin1,
        // Single-byte Windows-1252 text, the file read holding its quotes, dashes or euro signs
        // (bytes 0x80-0x9F), kept likewise (a character it lacks makes it UTF-8 with the mark).
        Windows1252,
    };
    // The separator of its fields.
    char Delimiter = ',';
    TText Text = TText::AsCells;
};

// The form of the CSV file FileName; the form that follows the cells for a file of another
// kind, or one that cannot be read; a file with no separator keeps the comma.
TCsvFileForm ReadCsvFileForm(const std::string& FileName);

// Loads the CSV file FileName into Grid as its LoadFromCSV does, reading the file once, and
// gives the file's form; Text, when given, receives its decoded text. A file that cannot be
// read or loaded raises what LoadFromCSV raises.
TCsvFileForm LoadCsvFile(TQuillStringGrid& Grid, const std::string& FileName, std::string* Text = nullptr);

// Whether FileName is written as CSV: a .csv file, or a .tsv file, whose fields tabs separate.
bool IsCsvFile(const std::string& FileName);
// The separator of the fields of FileName when nothing else tells it: a tab in a .tsv file, else
// a comma.
char CsvFileDelimiter(const std::string& FileName);
// Runs Load with Grid reading a .tsv file's fields by its tabs, whatever its first lines hold;
// the grid's own separator is back afterwards.
void WithFileDelimiter(TQuillStringGrid& Grid, const std::string& FileName, const std::function<void()>& Read);

// Writes every row of Grid's save range to FileName as CSV in Form.
void SaveCsvFile(TQuillStringGrid& Grid, const std::string& FileName, const TCsvFileForm& Form);

// Writes Grid to FileName as SaveCsvFile does, quoting a text that begins with "=" where Marks
// says it is a text (the save range's first cell being its first record's first field): one the
// file read marked, or one typed or pasted; a spreadsheet's are its formulas.
void SaveCsvFile(TQuillStringGrid& Grid, const std::string& FileName, const TCsvFileForm& Form,
                 const TTextMarks& Marks);

} // namespace tools
