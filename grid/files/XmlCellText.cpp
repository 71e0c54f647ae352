// Cell texts in the grid's XML files: escaping for writing and the reverse for raw element text.
#include "grid/files/XmlCellText.h"

#include "platform/rtl/Strings.h"

#include <array>
#include <cstdio>
#include <utility>

namespace grid::files {

namespace {

// Escapes UTF-8 cell text for XML, wraps it in CDATA, resolves raw element text again and makes
// element names out of headings. Characters that XML cannot hold even as a reference travel under
// a "$#x" code of the grid's own, so the escaping and unescaping functions must agree on every
// form. Both work in one pass from left to right and never look again at what they have put out.
bool IsXmlForbidden(char32_t Ch)
{
    return (Ch < 0x20 && Ch != '\t' && Ch != '\n' && Ch != '\r') || Ch == 0xFFFE || Ch == 0xFFFF ||
           (Ch >= 0xD800 && Ch <= 0xDFFF);
}

// At least two digits, more when needed: 0x1 gives "01" and 0x20AC gives "20AC".
std::string Hex(char32_t Ch)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(Ch));
    return digits;
}

// A number of up to eight hex or decimal digits ending in ";" at Text[Pos]; the
// position after the ";" goes to End.
bool ReadNumber(std::string_view Text, std::size_t Pos, int Base, char32_t& Value, std::size_t& End)
{
    // Eight digits fit 32 bits in either base (at most 0xFFFFFFFF or 99999999), so the sum cannot
    // overflow before its range is tested.
    std::uint32_t value = 0;
    std::size_t i = Pos;
    for (; i < Text.size() && i - Pos < 8; ++i) {
        const char c = Text[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (Base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (Base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else break;
        value = value * Base + digit;
    }
    // Fails on no digits, a missing ";", a ninth digit or a value past the last code point. Value
    // and End are then left unset, and the caller copies the text as it stands.
    if (i == Pos || i >= Text.size() || Text[i] != ';' || value > 0x10FFFF) return false;
    Value = value;
    End = i + 1;
    return true;
}

} // namespace

std::string EscapeXmlCellText(std::string_view Text, char32_t Highest)
{
    std::string out;
    out.reserve(Text.size());
    for (std::size_t offset = 0; offset < Text.size();) {
        const std::size_t start = offset;
        const char32_t ch = rtl::Utf8Decode(Text, offset);
        switch (ch) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '"': out += "&quot;"; continue;
        case '\r': out += "&#13;"; continue;
        case '$': {
            // A "$" that would read as one of the "$" codes is written as a reference.
            const std::string_view rest = Text.substr(offset);
            // The decoder has moved offset past the "$". A cell text "$amp;" is written
            // "&#36;amp;" and reads back unchanged, where a bare "$amp;" would come back as "&";
            // "$5" needs no reference.
            out += rest.starts_with("amp;") || rest.starts_with("#x") ? "&#36;" : "$";
            continue;
        }
        default:
            break;
        }
        // Tested before Highest: 0xFFFE is above 0xFF too, but "&#xFFFE;" is not allowed in XML.
        if (IsXmlForbidden(ch))
            out += "$#x" + Hex(ch) + ";";
        else if (ch > Highest)
            out += "&#x" + Hex(ch) + ";";
        else
            out.append(Text.substr(start, offset - start));
    }
    return out;
}

std::optional<std::string> XmlCDataText(std::string_view Text, char32_t Highest)
{
    for (std::size_t offset = 0; offset < Text.size();)
        if (const char32_t ch = rtl::Utf8Decode(Text, offset); IsXmlForbidden(ch) || ch == '\r' || ch > Highest)
            return std::nullopt;
    // A section ends at "]]>": one holding it is split between its "]]" and its ">".
    std::string out = "<![CDATA[";
    for (std::size_t from = 0;;) {
        // "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>". The search goes on from the ">", so the
        // same match is not found twice.
        const std::size_t end = Text.find("]]>", from);
        if (end == std::string_view::npos) {
            out += Text.substr(from);
            break;
        }
        out += Text.substr(from, end + 2 - from);
        out += "]]><![CDATA[";
        from = end + 2;
    }
    return out + "]]>";
}

std::string UnescapeXmlCellText(std::string_view Raw)
{
    static constexpr std::array<std::pair<std::string_view, char>, 5> kEntities = {
        {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}}};
    std::string out;
    out.reserve(Raw.size());
    // Resolved characters are not scanned again: "&amp;lt;" gives "&lt;", not "<".
    for (std::size_t i = 0; i < Raw.size();) {
        const char c = Raw[i];
        if (c == '&') {
            const std::string_view rest = Raw.substr(i + 1);
            bool matched = false;
            for (const auto& [name, ch] : kEntities) {
                if (rest.starts_with(name)) {
                    out += ch;
                    i += 1 + name.size();
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
            char32_t value;
            std::size_t end;
            if (rest.starts_with("#x") && ReadNumber(Raw, i + 3, 16, value, end)) {
                rtl::Utf8Append(out, value);
                i = end;
                continue;
            }
            // A hex form that failed above fails here too, as its "x" is no decimal digit.
            if (rest.starts_with("#") && ReadNumber(Raw, i + 2, 10, value, end)) {
                rtl::Utf8Append(out, value);
                i = end;
                continue;
            }
        } else if (c == '$') {
            const std::string_view rest = Raw.substr(i + 1);
            if (rest.starts_with("amp;")) {
                out += '&';
                i += 5;
                continue;
            }
            char32_t value;
            std::size_t end;
            if (rest.starts_with("#x") && ReadNumber(Raw, i + 3, 16, value, end)) {
                rtl::Utf8Append(out, value);
                i = end;
                continue;
            }
        }
        // An "&" or "$" that starts no known code is kept as it is. Copying byte by byte keeps
        // UTF-8 whole, since neither sign occurs inside a longer sequence.
        out += c;
        ++i;
    }
    return out;
}

namespace {

// Characters from U+00C0 on are letters to XML but for a few.
bool IsNameLetter(char32_t Ch)
{
    // The colon is left out, so a heading "a:b" becomes "a_b" and gains no namespace prefix.
    return (Ch >= 'A' && Ch <= 'Z') || (Ch >= 'a' && Ch <= 'z') || Ch == '_' ||
           (Ch >= 0xC0 && Ch != 0xD7 && Ch != 0xF7 && Ch != 0x37E && !(Ch >= 0x2000 && Ch <= 0x206F) &&
            !(Ch >= 0xD800 && Ch <= 0xF8FF) && Ch != 0xFFFE && Ch != 0xFFFF);
}

bool IsNameChar(char32_t Ch) { return IsNameLetter(Ch) || (Ch >= '0' && Ch <= '9') || Ch == '-' || Ch == '.'; }

} // namespace

std::string XmlElementName(std::string_view Heading)
{
    std::string name;
    for (std::size_t at = 0; at < Heading.size();) {
        const char32_t ch = rtl::Utf8Decode(Heading, at);
        // "2 x" gives "_2_x". For " x" the "_" put here already stands for the blank, so the test
        // below adds no second one and the name is "_x".
        if (name.empty() && !IsNameLetter(ch)) name += '_';
        if (IsNameChar(ch)) rtl::Utf8Append(name, ch);
        else if (name != "_") name += '_';
    }
    return name;
}

} // namespace grid::files
