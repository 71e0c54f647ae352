// The names an XML file gives its list, records and fields, so that saving it writes them again.
#pragma once

#include <string>
#include <vector>

#include "grid/files/XmlGridFile.h"

class TQuillStringGrid;

namespace tools {

// Whether FileName is written as XML.
bool IsXmlFile(const std::string& FileName);

// The names of the XML file FileName; none (the grid's own) for a file of another kind or one
// that cannot be read.
grid::files::TXmlNames ReadXmlFileNames(const std::string& FileName);

// Writes every row of Grid's save range to FileName as XML named as Names gives.
void SaveXmlFile(TQuillStringGrid& Grid, const std::string& FileName, const grid::files::TXmlNames& Names);

// An XML file's field names are the headings of Grid's first row, when it heads the columns,
// each character a name cannot hold (a blank) made "_": a line for each heading written
// otherwise, naming its cell.
std::vector<std::string> RenamedXmlHeadings(TQuillStringGrid& Grid);

} // namespace tools
