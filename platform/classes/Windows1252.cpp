/*
 * Converts between text held as UTF-8 and the bytes of Windows-1252. Reading goes through
 * ReadAsWindows1252, which remaps the text in place when it was decoded as ANSI without a mark;
 * writing goes through Windows1252OrUtf8Bytes, which tries Windows1252Bytes first. Both directions
 * share the table HighBytes, by index when reading and by search when writing, so a byte read and
 * written again comes out the same.
 */
#include "platform/classes/Windows1252.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "platform/rtl/Strings.h"

namespace classes {

namespace {

// The characters of bytes 0x80-0x9F; a byte without one keeps its Latin-1 control character.
constexpr std::array<char32_t, 32> HighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool OfHighBytes(char32_t Ch) { return Ch >= 0x80 && Ch <= 0x9F; }

} // namespace

bool HoldsWindows1252Bytes(std::string_view Text)
{
    // In UTF-8 each of them is C2 followed by 80-9F.
    for (std::size_t at = Text.find('\xC2'); at != std::string_view::npos; at = Text.find('\xC2', at + 1))
        if (at + 1 < Text.size() && OfHighBytes(static_cast<unsigned char>(Text[at + 1]))) return true;
    return false;
}

std::string Windows1252FromLatin1(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size() + Text.size() / 8);
    for (std::size_t at = 0; at < Text.size();) {
        const char32_t ch = rtl::Utf8Decode(Text, at);
        // Byte 0x93, read as U+0093, takes entry 0x13 and becomes U+201C; a character outside
        // U+0080-U+009F passes through.
        rtl::Utf8Append(out, OfHighBytes(ch) ? HighBytes[ch - 0x80] : ch);
    }
    return out;
}

std::optional<std::string> Windows1252Bytes(std::string_view Text)
{
    std::string bytes;
    bytes.reserve(Text.size());
    for (std::size_t at = 0; at < Text.size();) {
        const char32_t ch = rtl::Utf8Decode(Text, at);
        if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
            bytes += static_cast<char>(ch);
            continue;
        }
        // U+20AC stands at index 0 and gives 0x80, while U+0081 finds itself at index 1. U+0080 is
        // not in the table, so it ends the conversion with none.
        const auto high = std::ranges::find(HighBytes, ch);
        if (high == HighBytes.end()) return std::nullopt;
        bytes += static_cast<char>(0x80 + std::distance(HighBytes.begin(), high));
    }
    return bytes;
}

std::string Windows1252OrUtf8Bytes(std::string_view Text)
{
    if (std::optional<std::string> bytes = Windows1252Bytes(Text)) return std::move(*bytes);
    return "\xEF\xBB\xBF" + std::string(Text);
}

bool ReadAsWindows1252(TDecodedText& Decoded)
{
    if (Decoded.Encoding != TEncoding::ANSI || Decoded.HadBom || !HoldsWindows1252Bytes(Decoded.Text)) return false;
    Decoded.Text = Windows1252FromLatin1(Decoded.Text);
    return true;
}

} // namespace classes
