// Cell texts in the grid's XML files: escaping for writing and the reverse for raw element text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace grid::files {

// Text as element content. Markup characters become entities and CR a
// character reference (parsers would turn it into LF); control characters,
// which XML cannot hold, become "$#xHH;"; characters above Highest (0xFF for
// ISO-8859-1, 0x7F for ASCII) become character references.
std::string EscapeXmlCellText(std::string_view Text, char32_t Highest = 0x10FFFF);
// Text as CDATA sections, which mark a text that would read as something else (a formula) while
// every reader takes their content as the text; none when the text holds a character such a
// section cannot carry as it is (a control character, CR, one above Highest).
std::optional<std::string> XmlCDataText(std::string_view Text, char32_t Highest = 0x10FFFF);

// Raw element or attribute text (entities not yet resolved) as cell text:
// entities and character references resolved, "$#xHH;" back to its
// character, and "$amp;" (how older files wrote "&") to "&".
std::string UnescapeXmlCellText(std::string_view Raw);

// A heading as the name of an element, which XML allows letters, digits, "_", "-" and "." in,
// beginning with a letter or "_": every other character becomes "_", and "_" goes before a
// name that would begin with a digit, "-" or ".". Empty for an empty heading.
std::string XmlElementName(std::string_view Heading);

} // namespace grid::files
