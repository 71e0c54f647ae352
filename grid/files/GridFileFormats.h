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
// row, or its first row when it has none) and its records the rows below; fields the writer
// numbered itself (FIELD0, FIELD1 ...) name nothing, and every record is a row. Written, the
// first row saved names the fields when it heads the columns (XmlFirstRowNamesFields; each as
// an element name: see XmlElementName) and the rows after it are the records; otherwise every
// row is a record and the fields are numbered. The list and records are named as Names gives,
// so that a file read keeps its names, else "grid" and "row"; so is a field of no heading.
void SaveXmlGridFile(TQuillStringGrid& Grid, const std::string& FileName, const TXmlNames& Names);
// Whether the grid's first saved row heads its columns, so that an XML file names its fields
// after it: it holds a text, and each text it holds begins as an XML name does, with a letter
// or "_", and is no number the writer gives a field (FIELD0). A row of data (a date, a number)
// names nothing: element names would change it. A column of no heading is numbered, or takes
// the name the file read gave it.
bool XmlFirstRowNamesFields(const TQuillStringGrid& Grid);
// Raises the error SaveGridFile raises for an extension of no format, writing nothing.
void CheckSavedGridFileType(std::string_view FileName);
// Whether the file's extension names a format the grid reads back.
bool ReadableGridFile(std::string_view FileName);
// The extensions, as "*.csv;*.txt..." for a file dialog's filter: of every format, or of those
// the grid reads back.
std::string GridFileMask();
std::string ReadableGridFileMask();

} // namespace grid::files
