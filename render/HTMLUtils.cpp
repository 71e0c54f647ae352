// Stripping markup, line-break and "<#" conversions, and the small string routines of the renderer.
#include "render/HTMLUtils.h"

#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <climits>
#include <cstdint>

// Small string routines that strip markup, convert line breaks, search without regard to case,
// read loose integers and write font names for CSS. None of them keeps state between calls. Most
// return a new string or number, but PosInUpperCase and PosInto also write their result to a
// reference, and ReplaceFirstNoCase edits its text in place. Positions are one-based with 0 for no
// match, so a caller must test for 0 and subtract one before indexing.
std::string StripHTMLMarkup(std::string_view Text)
{
    std::string text = StringReplace(Text, "<BR>", "\r\n", rfReplaceAll | rfIgnoreCase);
    text = StringReplace(text, "<HR>", "\r\n", rfReplaceAll | rfIgnoreCase);
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            result += text[i++];
            continue;
        }
        const size_t close = text.find('>', i);
        if (close == std::string::npos) {
            result.append(text, i);
            break;
        }
        i = close + 1;
    }
    return result;
}

std::string StripTagsOnly(std::string_view Text)
{
    std::string result;
    size_t at = 0;
    while (true) {
        const size_t open = Text.find('<', at);
        const size_t close = Text.find('>', at);
        // A ">" ahead of the next "<" ends the stripping for good: "a>b<i>c" comes back unchanged,
        // because close is 1 and open is 3.
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) break;
        result.append(Text.substr(at, open - at));
        at = close + 1;
    }
    result.append(Text.substr(at));
    return result;
}

std::string UnwrapHashTags(std::string_view Text)
{
    // Left to right with a count of "<#" still owed their ">": the same result
    // as unwrapping the first "<#" again and again, in one pass.
    std::string result;
    result.reserve(Text.size());
    // For "<<#a>b>" the "#" removes both "<" and the count of 2 then swallows both ">", leaving
    // "#ab".
    size_t owedClosers = 0;
    for (char c : Text) {
        if (c == '#') {
            // Dropping a "<" can bring an earlier "<" next to the "#".
            while (!result.empty() && result.back() == '<') {
                result.pop_back();
                ++owedClosers;
            }
        } else if (c == '>' && owedClosers > 0) {
            --owedClosers;
            continue;
        }
        result += c;
    }
    return result;
}

std::string CRLFToBRTags(std::string_view Text, bool KeepBreaks)
{
    std::string result;
    result.reserve(Text.size());
    for (char c : Text) {
        // "\r\n" gives one break, from its "\r"; a lone "\n" vanishes without one.
        if (c == '\n') continue;
        if (c == '\r') {
            if (KeepBreaks) result += "<BR>";
            continue;
        }
        result += c;
    }
    return result;
}

std::size_t PosNoCase(std::string_view Sub, std::string_view Text)
{
    return Pos(UpperCase(Sub), UpperCase(Text));
}

std::size_t PosInUpperCase(std::string_view Sub, std::string_view Text, std::size_t& Position)
{
    Position = Pos(Sub, UpperCase(Text));
    return Position;
}

std::size_t PosInto(std::string_view Sub, std::string_view Text, std::size_t& Position)
{
    Position = Pos(Sub, Text);
    return Position;
}

bool ReplaceFirstNoCase(std::string_view Sub, std::string_view New, std::string& Text)
{
    const size_t at = PosNoCase(Sub, Text);
    if (at == 0) return false;
    // The position comes from an upper-cased copy and fits the original because changing ASCII
    // case moves no byte.
    Text.replace(at - 1, Sub.size(), New);
    return true;
}

int TextToIntLoose(std::string_view Text)
{
    int64_t value = 0;
    // stop is 0 when the whole text was a number, so "-5" stays -5 while "-5px" gives 5. INT64_MIN
    // has no positive counterpart, and negating it would overflow.
    const size_t stop = Val(Text, value);
    // Text after the number drops its sign.
    if (stop != 0 && value < 0) value = value == INT64_MIN ? INT64_MAX : -value;
    // Clamping before narrowing makes 3000000000 come out as INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

std::string CssFontFamily(std::string_view Name)
{
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isPlain = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_'; };
    // A name starting with a digit or hyphen, and an empty one, takes the quoted form below.
    if (!Name.empty() && isLetter(Name.front()) && std::all_of(Name.begin(), Name.end(), isPlain)) return std::string(Name);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : Name) {
        // Bytes from 0x80 up are copied, since escaping them singly would turn one multi-byte
        // character into several.
        if (isPlain(c) || static_cast<unsigned char>(c) >= 0x80) {
            out += c;
        } else {
            // "\HH " is the character whose code is HH, whatever it is.
            out += '\\';
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
            // The space ends the escape. Without it an apostrophe followed by "A" would give
            // "\27A", which CSS reads as one longer code.
            out += ' ';
        }
    }
    return out + "\"";
}
