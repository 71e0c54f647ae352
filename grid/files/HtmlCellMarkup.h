// A cell's mini-HTML as browser markup that keeps its look and runs nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/graphics/Colors.h"

namespace grid::files {

// The length of the scheme a text opens with when a browser may follow it as a
// link ("http://", "https://", "ftp://", "mailto:"), else 0: any other text,
// "javascript:" above all, is never a link target.
std::size_t SafeLinkSchemeEnd(std::string_view Text);

// A colour as a page writes it after "#": six hexadecimal digits, red first.
std::string HtmlHexColor(TColor Color);

// A cell's text as the content of a table cell. The tags of the grid's own
// markup that a browser shows alike (bold, italic, underline, strike-out,
// sub- and superscript, line breaks, rules, paragraphs, lists, fonts, hidden
// text, links) are written as tags carrying only the attributes the grid
// reads, with checked values (a font colour the grid names, such as clRed,
// as the "#RRGGBB" it draws, the name being unknown to a browser); a link keeps its address only with a safe
// scheme. The grid's other tags (controls, images, indents ...) are dropped,
// as a browser could not show them alike. Everything else is text: "<", ">",
// a quote and an "&" that opens no entity are escaped, line breaks become
// "<br>" and, with NonBreakingSpaces, spaces "&nbsp;".
std::string CellMarkupAsHTML(std::string_view Text, bool NonBreakingSpaces);

} // namespace grid::files
