// What other programs read from this program's clipboard and drags: the
// forms and names they know the formats by.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The bytes other programs read under a name, from ours: plain text ends its
// lines with LF alone, rich text and HTML lose the terminating zeros the formats
// carry in this program, HTML loses the "Version:" header with offsets that
// other platforms put before it and declares its UTF-8 when it does not say.
std::string BytesForOtherPrograms(std::string_view Mime, std::string Bytes);
// Other names programs ask for the same data by ("text/richtext" for "text/rtf").
std::vector<std::string> OtherNamesOf(std::string_view Mime);
// Tab-separated cells as an HTML document holding a table, for programs that
// paste formatted cells: each line a row, each field a cell.
std::string HtmlTableOfCells(std::string_view Text);
// Cells' texts, row by row, as such a document: each text escaped, its line
// breaks kept as line breaks.
std::string HtmlTableOfRows(const std::vector<std::vector<std::string>>& Rows);

} // namespace ui
