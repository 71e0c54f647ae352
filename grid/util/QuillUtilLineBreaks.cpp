// The line-break codes that cell text takes in the grid's files and clipboard formats.
#include "grid/util/QuillUtilLineBreaks.h"

#include "grid/util/QuillUtilText.h"

namespace {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

// Maps single bytes through a small table given as (from, to) pairs; a to of -1 drops
// the byte.
std::string MapBytes(std::string_view text, std::initializer_list<std::pair<char, int>> table)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        int mapped = static_cast<unsigned char>(c);
        for (const auto& [from, to] : table)
            if (c == from) {
                mapped = to;
                break;
            }
        if (mapped >= 0)
            out += static_cast<char>(mapped);
    }
    return out;
}

} // namespace

namespace {

// Written before a character of the text that is itself a code (1, 2, 8) or
// this escape, so that it reads back as itself. Files written before the
// escape hold it only as text, and read the same unless a multi-line cell
// held it right before one of those characters.
constexpr char kEscape = '\x1B';

bool IsEscaped(char C)
{
    return C == '\x01' || C == '\x02' || C == '\x08' || C == kEscape;
}

} // namespace

std::string EncodeLineBreaksForFile(std::string_view Text)
{
    if (Text.find_first_of("\r\n\x08") == std::string_view::npos)
        return std::string(Text);
    std::string out;
    out.reserve(Text.size() + Text.size() / 8);
    for (char c : Text) {
        if (IsEscaped(c)) out += kEscape;
        // A tab would read back as the CR it encodes, so it is stored as U+0002.
        out += c == '\r' ? '\x09' : c == '\n' ? '\x08' : c == '\0' ? '\x01' : c == '\t' ? '\x02' : c;
    }
    return out;
}

std::string DecodeLineBreaksFromFile(std::string_view Text, bool Multiline)
{
    if (Text.find('\x08') == std::string_view::npos)
        return std::string(Text);
    std::string decoded;
    decoded.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == kEscape && i + 1 < Text.size() && IsEscaped(Text[i + 1]))
            decoded += Text[++i];
        else
            decoded += c == '\x09' ? '\r' : c == '\x08' ? '\n' : c == '\x01' ? '\0' : c == '\x02' ? '\t' : c;
    }
    if (Multiline)
        return decoded;
    return TakeFirstLine(decoded, false);
}

std::string QuoteWithVTBreaks(std::string_view Text)
{
    return '"' + ReplaceAll(Text, "\r\n", "\v") + '"';
}

std::string VTToCRLF(std::string_view Text)
{
    return ReplaceAll(Text, "\v", "\r\n");
}

std::string CRLFToLineFeed(std::string_view Text)
{
    return ReplaceAll(Text, "\r\n", "\n");
}

std::string CRToTilde(std::string_view Text)
{
    return MapBytes(Text, {{'\r', '~'}, {'\n', -1}});
}

std::string TildeToCRLF(std::string_view Text)
{
    if (Text == "^")
        return {};
    return ReplaceAll(Text, "~", "\r\n");
}

std::string CRToBackslashN(std::string_view Text)
{
    return ReplaceAll(MapBytes(Text, {{'\n', -1}}), "\r", "\\n");
}

std::string BackslashNToCR(std::string_view Text)
{
    return ReplaceAll(Text, "\\n", "\r");
}

std::string CRToHTMLBreak(std::string_view Text)
{
    return ReplaceAll(Text, "\r", "<br>");
}

std::string RemoveCRChars(std::string_view Text)
{
    return MapBytes(Text, {{'\r', -1}});
}

std::string CRToLineFeed(std::string_view Text)
{
    return MapBytes(Text, {{'\r', '\n'}});
}
