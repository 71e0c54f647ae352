// The grid's file formats by file-name extension, for programs that open and save any of them.
#pragma once

#include <string>
#include <string_view>

class TQuillStringGrid;

namespace grid::files {

struct TXmlNames;

// Reads or writes the file in the format its extension names; an unknown
// extension raises EQuillGridError naming it.
void LoadGridFile(TQuillStringGrid& Grid, const std::string& FileName);
void SaveGridFile(TQuillStringGrid& Grid, const std::string& FileName);
// An XML file's field names head the grid's columns: read, they fill its first row (its fixed
// row, or its first row when it has none) and its records the rows below; written, the first
// row saved names the fields (as an element name: see XmlElementName) and the rows after it
// are the records. The list and records are named as Names gives, so that a file read keeps its
// names; a part without a name is "grid", "row", or for a field of no heading the name Names
// gives its column, else "FIELD" and the column's number.
void SaveXmlGridFile(TQuillStringGrid& Grid, const std::string& FileName, const TXmlNames& Names);
// Raises the error SaveGridFile raises for an extension of no format, writing nothing.
void CheckSavedGridFileType(std::string_view FileName);
// Whether the file's extension names a format the grid reads back.
bool ReadableGridFile(std::string_view FileName);
// The extensions, as "*.csv;*.txt..." for a file dialog's filter: of every format, or of those
// the grid reads back.
std::string GridFileMask();
std::string ReadableGridFileMask();

} // namespace grid::files
