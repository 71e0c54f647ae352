// Searching, counting and small conversions on cell text.
#include "grid/util/QuillUtilText.h"

#include "platform/classes/StringList.h"
#include "platform/ui/grids/GridTypes.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Utf32.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <utility>

namespace {

// The byte position of needle in text as a 1-based position, 0 when absent.
size_t OneBased(size_t offset)
{
    // A match at offset 0 gives 1, which keeps 0 free to mean "absent".
    return offset == std::string_view::npos ? 0 : offset + 1;
}

// Works byte by byte on UTF-8, since every byte of a multi-byte character lies outside a to z and
// passes through unchanged.
char FoldAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Closes the conversion descriptor on every return path. unique_ptr calls it for any non-null
// pointer, so a failed handle must be released first.
struct IconvCloser {
    void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};
using IconvPtr = std::unique_ptr<void, IconvCloser>;

constexpr const char* OemCodePage = "CP437";

// Converts text between two encodings, putting Replacement in place of each input
// character the target lacks or the source does not hold validly.
std::string Recode(std::string_view text, const char* from, const char* to, bool fromUtf8)
{
    IconvPtr cd(iconv_open(to, from));
    // iconv_open reports failure as -1, not as null. The pointer would take that for a live handle
    // and close it, hence the release; the text then comes back unconverted.
    if (!cd || cd.get() == reinterpret_cast<void*>(-1)) {
        cd.release();
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() * 2);
    char buffer[256];
    size_t offset = 0;
    // Each pass converts what fits into the buffer and resumes where iconv stopped reading. The
    // output is appended before the result is examined, because a failing call may already have
    // converted the characters ahead of the bad one.
    while (offset < text.size()) {
        char* in = const_cast<char*>(text.data()) + offset;
        size_t inLeft = text.size() - offset;
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(static_cast<iconv_t>(cd.get()), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        offset = static_cast<size_t>(in - text.data());
        // E2BIG only means that the buffer is full, so the next pass goes on with an empty one.
        if (rc != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // An unconvertible or invalid character: replace it and step over it.
        out += '?';
        // UTF-8 input advances by a whole character, so one of several bytes yields a single "?";
        // in the code page each byte is a character.
        offset = fromUtf8 ? rtl::Utf8Next(text, offset) : offset + 1;
    }
    return out;
}

bool IsWordTerminator(char32_t c)
{
    return c == ' ' || c == '\'' || c == ',' || c == '-' || c == '.';
}

bool EndsWith(const std::u32string& s, std::u32string_view tail)
{
    // The size test has to come first: with a shorter s the subtraction would wrap and substr
    // would throw.
    return s.size() >= tail.size() && std::u32string_view(s).substr(s.size() - tail.size()) == tail;
}

} // namespace

size_t CharIndex(char32_t Ch, std::string_view Text)
{
    // The encoded bytes of Ch are sought, so the result counts bytes: "a" in "é,a" is at 4, as "é"
    // takes two.
    return OneBased(Text.find(rtl::Utf8Encode(Ch)));
}

size_t LocateChar(char32_t Ch, std::string_view Text, size_t& Position)
{
    const size_t found = CharIndex(Ch, Text);
    if (found != 0)
        Position = found;
    return found;
}

size_t LocateCharNoCase(char32_t Ch, std::string_view Text, size_t& Position)
{
    // Folding covers ASCII only, and the loop below compares single bytes, which could mistake
    // part of a longer character for Ch.
    if (Ch >= 0x80)
        return LocateChar(Ch, Text, Position);
    for (size_t i = 0; i < Text.size(); ++i) {
        if (static_cast<char32_t>(static_cast<unsigned char>(FoldAsciiLetter(Text[i]))) == Ch) {
            Position = i + 1;
            return Position;
        }
    }
    return 0;
}

size_t LocateSubstring(std::string_view SubText, std::string_view Text, size_t& Position)
{
    // Unlike LocateChar, a miss overwrites Position with 0. An empty SubText is found at 1.
    Position = OneBased(Text.find(SubText));
    return Position;
}

size_t PosUpperCased(std::string_view SubText, std::string_view Text)
{
    // ASCII upper-casing keeps every byte in its place, so a position in the converted copy also
    // holds for Text.
    return OneBased(UpperCase(Text).find(SubText));
}

size_t WideTextPos(std::u16string_view SubText, std::u16string_view Text)
{
    return OneBased(Text.find(SubText));
}

std::string ExtractLeadingToken(std::string& Text, std::string_view Delimiter)
{
    // An empty delimiter would match at 0 and remove nothing, so a caller looping over tokens
    // would never advance; it counts as absent. An empty result can also mean that Text began with
    // the delimiter, and then Text has become shorter.
    const size_t found = Delimiter.empty() ? std::string::npos : Text.find(Delimiter);
    if (found == std::string::npos)
        return {};
    std::string token = Text.substr(0, found);
    Text.erase(0, found + Delimiter.size());
    return token;
}

std::string ConcatListLines(const TStrings& List)
{
    std::string joined;
    for (int i = 0; i < List.Count(); ++i)
        joined += List.Strings(i);
    return joined;
}

void FillTextWithChar(std::string& Text, char32_t Ch)
{
    // Counts characters, not bytes: "né" holds three bytes but is masked by two characters.
    const size_t length = rtl::Utf8Length(Text);
    const std::string one = rtl::Utf8Encode(Ch);
    std::string filled;
    filled.reserve(length * one.size());
    for (size_t i = 0; i < length; ++i)
        filled += one;
    Text = std::move(filled);
}

void AnsiToOemText(std::string& Text)
{
    // Text is no longer UTF-8 afterwards, so it should go through OemToAnsiText before the
    // character-based functions here use it again.
    Text = Recode(Text, "UTF-8", OemCodePage, true);
}

void OemToAnsiText(std::string& Text)
{
    Text = Recode(Text, OemCodePage, "UTF-8", false);
}

size_t CountCharOccurrences(char32_t Ch, std::string_view Text)
{
    const std::string needle = rtl::Utf8Encode(Ch);
    size_t count = 0;
    for (size_t at = Text.find(needle); at != std::string_view::npos; at = Text.find(needle, at + needle.size()))
        ++count;
    return count;
}

size_t CountCharInText(char32_t Ch, std::string_view Text)
{
    return CountCharOccurrences(Ch, Text);
}

namespace {

// The first line break of Text from From on: where it starts and how long it is (0: none).
std::pair<size_t, size_t> NextLineBreak(std::string_view Text, size_t From)
{
    const size_t at = Text.find_first_of("\r\n", From);
    if (at == std::string_view::npos) return {Text.size(), 0};
    // A CR as the last byte counts alone; the bounds test keeps the look-ahead inside Text. LF
    // followed by CR makes two breaks.
    const bool crlf = Text[at] == '\r' && at + 1 < Text.size() && Text[at + 1] == '\n';
    return {at, crlf ? 2 : 1};
}

} // namespace

int CountLines(std::string_view Text, bool Multiline)
{
    if (!Multiline) return 1;
    // A closing break opens one more, empty line: "a\r\nb\n" gives 3, and empty text gives 1.
    int lines = 1;
    for (size_t from = 0;;) {
        const auto [at, length] = NextLineBreak(Text, from);
        if (length == 0) return lines;
        ++lines;
        from = at + length;
    }
}

std::string TakeFirstLine(std::string& Text, bool KeepRest)
{
    const auto [at, length] = NextLineBreak(Text, 0);
    if (length == 0) {
        std::string whole = std::move(Text);
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        Text.clear();
        return whole;
    }
    std::string line = Text.substr(0, at);
    if (KeepRest)
        Text.erase(0, at + length);
    else
        Text.clear();
    return line;
}

bool CellInGridRect(const TGridRect& GridRect, int Col, int Row)
{
    return GridRect.Contains(Col, Row);
}

int LargerOf(int A, int B)
{
    return A > B ? A : B;
}

int SmallerOf(int A, int B)
{
    return A < B ? A : B;
}

int ClampToMinMax(int Value, int Min, int Max)
{
    // Equal bounds switch clamping off, and a bound of 0 or less is ignored. With Min 20 and Max
    // 0, 5 becomes 20 while 500 stays.
    if (Min == Max)
        return Value;
    if (Value < Min && Min > 0)
        return Min;
    if (Value > Max && Max > 0)
        return Max;
    return Value;
}

std::string ColorToHTMLHex(TColor Color)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const auto value = static_cast<uint32_t>(Color);
    std::string hex;
    // Red sits in the lowest byte, so going upwards gives HTML order: 0x00FF8000 becomes "0080FF".
    // The top byte is never reached.
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned byte = (value >> shift) & 0xFF;
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

bool IsURLText(std::string_view Text)
{
    return Text.find("://") != std::string_view::npos || Text.find("mailto:") != std::string_view::npos;
}

void StripURLScheme(std::string& Text)
{
    if (const size_t at = Text.find("://"); at != std::string::npos)
        Text.erase(0, at + 3);
    else if (const size_t mail = Text.find("mailto:"); mail != std::string::npos)
        Text.erase(0, mail + 7);
}

std::string ToMixedCase(std::string_view Text)
{
    const std::u32string source = rtl::Utf8ToUtf32(Text);

    std::u32string result;
    bool newWord = true;
    for (size_t i = 0; i < source.size(); ++i) {
        const char32_t c = source[i];
        if (IsWordTerminator(c)) {
            newWord = true;
            result += c;
        } else if (newWord) {
            result += rtl::UnicodeUpper(c);
            newWord = false;
        } else {
            result += rtl::UnicodeLower(c);
        }
        // Name prefixes and closing Roman numerals keep the next letter in capitals.
        if (result.size() == 2 && result == U"Mc")
            newWord = true;
        else if (result.size() >= 3 && EndsWith(result, U" Mc"))
            newWord = true;
        else if (i + 3 >= source.size() && (EndsWith(result, U" I") || EndsWith(result, U" II")))
            newWord = true;
    }
    std::string out;
    for (char32_t c : result)
        rtl::Utf8Append(out, c);
    return out;
}
