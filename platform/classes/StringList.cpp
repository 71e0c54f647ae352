// The strings interface (text forms, names and values, files) and the
// string list.
#include "platform/classes/StringList.h"
#include "platform/classes/TextBytes.h"

#include "platform/classes/QuickSort.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Turns file bytes into lists of UTF-8 lines and back, and builds the text, delimited and
// name=value forms over a small set of storage operations. Loading passes from the stream through
// Decode to SetText, which splits the text into Add calls; saving joins the lines and passes them
// through Encode. The base class reaches its lines only through virtual calls, so a descendant
// that supplies storage gets the rest. The string list keeps line and object together in one
// vector and, while sorted, relies on binary search, so calls that place a line freely are
// refused. Both share an update count that holds back change notices until the outermost update
// ends.
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";


// Text of unmarked bytes: UTF-8 where they are UTF-8, and a byte that starts
// no valid sequence read as Latin-1, so one stray byte changes one character
// rather than the whole text. Multibyte tells whether a sequence of more than
// one byte was valid UTF-8.
std::string Utf8OrLatin1(std::string_view bytes, bool& multibyte)
{
    std::string text;
    text.reserve(bytes.size());
    multibyte = false;
    for (size_t offset = 0; offset < bytes.size();) {
        const size_t start = offset;
        // The decoder moves offset past what it read. It reports a bad sequence as U+FFFD, which
        // may also stand in the input as EF BF BD, so the bytes themselves are compared to tell
        // the two apart.
        if (rtl::Utf8Decode(bytes, offset) == rtl::ReplacementChar && bytes.substr(start, 3) != "\xEF\xBF\xBD") {
            // A Latin-1 byte has the same number as its code point, so E9 becomes U+00E9 and is
            // stored as C3 A9. Offset is set back to just after this one byte, whatever the
            // decoder consumed.
            rtl::Utf8Append(text, static_cast<unsigned char>(bytes[start]));
            offset = start + 1;
            continue;
        }
        multibyte = multibyte || offset - start > 1;
        text.append(bytes.substr(start, offset - start));
    }
    return text;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // The bound i + 1 leaves out an unpaired last byte: five bytes give two units, and the fifth
    // is handled after the loop.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto b0 = static_cast<unsigned char>(bytes[i]);
        auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        // The bytes 41 00 give 0x0041 in little-endian order, and 00 41 give the same unit in
        // big-endian order.
        units.push_back(static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0));
    }
    std::string text = rtl::Utf16ToUtf8(units);
    if (bytes.size() % 2 != 0) // a torn last unit
        rtl::Utf8Append(text, rtl::ReplacementChar);
    return text;
}

std::string EncodeUtf16(std::string_view text, bool bigEndian)
{
    std::u16string units = rtl::Utf8ToUtf16(text);
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

// Turns raw file bytes into UTF-8 text. Forced names the encoding the caller
// insists on; a mark of that encoding is still skipped.
TDecodedText Decode(std::string_view bytes, const TEncoding* forced)
{
    // substr shortens itself to what is there, so input shorter than the mark compares unequal
    // rather than being read past its end.
    auto startsWith = [&](std::string_view bom) { return bytes.substr(0, bom.size()) == bom; };
    TEncoding encoding;
    bool bom = false;
    // A mark counts only when no encoding is forced or when it belongs to the forced one.
    // Otherwise its bytes stay in the data: EF BB BF under forced ANSI becomes three Latin-1
    // characters.
    if (startsWith(kUtf8Bom) && (!forced || *forced == TEncoding::UTF8)) {
        encoding = TEncoding::UTF8;
        bom = true;
        bytes.remove_prefix(kUtf8Bom.size());
    } else if (startsWith(kUtf16LeBom) && (!forced || *forced == TEncoding::Unicode)) {
        encoding = TEncoding::Unicode;
        bom = true;
        bytes.remove_prefix(2);
    } else if (startsWith(kUtf16BeBom) && (!forced || *forced == TEncoding::BigEndianUnicode)) {
        encoding = TEncoding::BigEndianUnicode;
        bom = true;
        bytes.remove_prefix(2);
    } else if (forced) {
        encoding = *forced;
    } else {
        // Without a mark: UTF-8 unless a byte is no UTF-8 and nothing else
        // is; the text keeps every valid sequence either way.
        bool multibyte = false;
        std::string text = Utf8OrLatin1(bytes, multibyte);
        // Plain ASCII counts as UTF-8. ASCII with a lone E9 has no valid longer sequence and
        // counts as ANSI, while C3 A9 together with a lone E9 counts as UTF-8 because one real
        // sequence was seen.
        const bool utf8 = multibyte || IsValidUtf8(bytes);
        return {std::move(text), utf8 ? TEncoding::UTF8 : TEncoding::ANSI, false};
    }
    switch (encoding) {
    case TEncoding::Unicode:
        return {DecodeUtf16(bytes, false), encoding, bom};
    case TEncoding::BigEndianUnicode:
        return {DecodeUtf16(bytes, true), encoding, bom};
    case TEncoding::ANSI:
        return {rtl::Latin1ToUtf8(bytes), encoding, bom};
    case TEncoding::UTF8:
        break;
    }
    // Invalid sequences in a forced UTF-8 text become U+FFFD, never raw bytes.
    if (IsValidUtf8(bytes))
        return {std::string(bytes), encoding, bom};
    std::string clean;
    // This also serves text with a UTF-8 mark and no forced encoding: the mark settles the
    // encoding, so bad bytes are replaced here and not read as Latin-1.
    for (size_t offset = 0; offset < bytes.size();)
        rtl::Utf8Append(clean, rtl::Utf8Decode(bytes, offset));
    return {clean, encoding, bom};
}

std::string Encode(const std::string& text, TEncoding encoding, bool bom)
{
    switch (encoding) {
    case TEncoding::Unicode:
        return (bom ? std::string(kUtf16LeBom) : std::string()) + EncodeUtf16(text, false);
    case TEncoding::BigEndianUnicode:
        return (bom ? std::string(kUtf16BeBom) : std::string()) + EncodeUtf16(text, true);
    case TEncoding::ANSI: {
        // ASCII is Latin-1 as it is: most texts need no pass over their characters.
        if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return text;
        std::string bytes = rtl::Utf8ToLatin1(text);
        // Converting back shows whether a character was lost. On a mismatch the result is UTF-8
        // with a mark even when bom is false, so that a later load recognises it.
        if (rtl::Latin1ToUtf8(bytes) == text)
            return bytes;
        // Latin-1 cannot hold this text: keep every character instead.
        return std::string(kUtf8Bom) + text;
    }
    case TEncoding::UTF8:
        break;
    }
    return (bom ? std::string(kUtf8Bom) : std::string()) + text;
}

// Reads from the current position, not from the start, so a text may follow other data in the
// stream. At or past the end the result is empty.
std::string ReadRest(TStream& stream)
{
    std::int64_t size = stream.Size() - stream.Position();
    std::string bytes;
    if (size <= 0)
        return bytes;
    bytes.resize(static_cast<size_t>(size));
    // The second resize cuts the buffer to the count Read returned, so a short read leaves no zero
    // bytes at the end of the text.
    bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), size)));
    return bytes;
}

} // namespace

bool IsValidUtf8(std::string_view s)
{
    size_t offset = 0;
    while (offset < s.size()) {
        // Runs of ASCII, the bulk of most texts, eight bytes at a time.
        if (std::uint64_t eight = 0; offset + sizeof eight <= s.size()) {
            // memcpy reads the eight bytes at any alignment; a cast pointer would need an aligned
            // address.
            std::memcpy(&eight, s.data() + offset, sizeof eight);
            // The mask picks the top bit of each byte, which is clear in ASCII. If any is set, the
            // loop goes on with a single character and then tries eight bytes again.
            if ((eight & 0x8080808080808080u) == 0) {
                offset += sizeof eight;
                continue;
            }
        }
        if (static_cast<unsigned char>(s[offset]) < 0x80) {
            ++offset;
            continue;
        }
        size_t start = offset;
        // A genuine U+FFFD in the text is valid and must not be mistaken for the decoder's error
        // result.
        if (rtl::Utf8Decode(s, offset) == rtl::ReplacementChar && s.substr(start, 3) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

std::string DecodeTextBytes(std::string_view Bytes) { return Decode(Bytes, nullptr).Text; }

std::string DecodeTextBytes(std::string&& Bytes) { return DecodeText(std::move(Bytes)).Text; }

// The fast path for UTF-8. Anything else goes to Decode, including UTF-16 with a mark, since the
// bytes FF and FE never occur in valid UTF-8.
TDecodedText DecodeText(std::string&& Bytes)
{
    // Valid UTF-8, marked or not, is its own text: its bytes are kept, not copied.
    const bool marked = std::string_view(Bytes).starts_with(kUtf8Bom);
    // Only the bytes after the mark are tested, but Decode gets the whole input because it looks
    // for the mark itself.
    if (!IsValidUtf8(std::string_view(Bytes).substr(marked ? kUtf8Bom.size() : 0)))
        return Decode(Bytes, nullptr);
    // Erasing shifts the text down within the same buffer, which is then moved into the result.
    if (marked)
        Bytes.erase(0, kUtf8Bom.size());
    return {std::move(Bytes), TEncoding::UTF8, marked};
}

std::string EncodeTextBytes(const std::string& Text, TEncoding Encoding, bool Bom)
{
    return Encode(Text, Encoding, Bom);
}

// ---- TStrings ----

void TStrings::IndexError(int Index) const
{
    throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// Replaces a line by removing and reinserting it. The object is read first because Delete drops it
// along with the line.
void TStrings::SetStrings(int Index, const std::string& S)
{
    TObject* object = Objects(Index);
    Delete(Index);
    InsertObject(Index, S, object);
}

// The default for descendants that keep no objects: reading gives null for each index, and
// SetObjects ignores what it is given.
TObject* TStrings::Objects(int) const
{
    return nullptr;
}

void TStrings::SetObjects(int, TObject*)
{
}

int TStrings::Add(const std::string& S)
{
    int index = Count();
    Insert(index, S);
    return index;
}

int TStrings::AddObject(const std::string& S, TObject* AObject)
{
    int index = Add(S);
    // Add is virtual and may return an index that is not in the list; the object is attached only
    // when the index names a line.
    if (index >= 0 && index < Count())
        SetObjects(index, AObject);
    return index;
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject)
{
    Insert(Index, S);
    SetObjects(Index, AObject);
}

void TStrings::AddStrings(const TStrings& Source)
{
    const auto update = rtl::UpdateScope(*this);
    for (int i = 0; i < Source.Count(); ++i)
        AddObject(Source.Strings(i), Source.Objects(i));
}

// Reads both lines and both objects before the first write, since each write replaces what the
// other side still needs. Objects are set after the strings because the base SetStrings carries
// the old object over.
void TStrings::Exchange(int Index1, int Index2)
{
    const auto update = rtl::UpdateScope(*this);
    std::string s1 = Strings(Index1), s2 = Strings(Index2);
    TObject* o1 = Objects(Index1);
    TObject* o2 = Objects(Index2);
    SetStrings(Index1, s2);
    SetObjects(Index1, o2);
    SetStrings(Index2, s1);
    SetObjects(Index2, o1);
}

// NewIndex is the position once the line has been taken out: with A B C D, Move(0, 2) gives B C A
// D.
void TStrings::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    const auto update = rtl::UpdateScope(*this);
    std::string s = Strings(CurIndex);
    TObject* object = Objects(CurIndex);
    // Checked before Delete, so that a bad target raises while the line is still in the list.
    if (NewIndex < 0 || NewIndex >= Count())
        IndexError(NewIndex);
    Delete(CurIndex);
    InsertObject(NewIndex, s, object);
}

// The one rule behind IndexOf and IndexOfName; overriding it changes both searches.
int TStrings::CompareStrings(std::string_view S1, std::string_view S2) const
{
    return AnsiCompareText(S1, S2);
}

int TStrings::IndexOf(std::string_view S) const
{
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Strings(i), S) == 0)
            return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const
{
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == AObject)
            return i;
    return -1;
}

// The name ends at the first separator, so "a=b=c" has the name "a" and the value "b=c". The first
// matching line wins, and lines without a separator are passed over.
int TStrings::IndexOfName(std::string_view Name) const
{
    for (int i = 0; i < Count(); ++i) {
        std::string line = Strings(i);
        size_t p = line.find(FNameValueSeparator);
        if (p != std::string::npos && CompareStrings(std::string_view(line).substr(0, p), Name) == 0)
            return i;
    }
    return -1;
}

// Compares the strings exactly, not through CompareStrings, so a difference in case makes lists
// unequal. Objects are not compared.
bool TStrings::Equals(const TStrings& Other) const
{
    if (Count() != Other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) != Other.Strings(i))
            return false;
    return true;
}

std::string TStrings::Names(int Index) const
{
    std::string line = Strings(Index);
    size_t p = line.find(FNameValueSeparator);
    return p == std::string::npos ? std::string() : line.substr(0, p);
}

// An absent name and a name with nothing after the separator both give an empty string;
// IndexOfName tells them apart.
std::string TStrings::Values(std::string_view Name) const
{
    int i = IndexOfName(Name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStrings::SetValues(std::string_view Name, std::string_view Value)
{
    int i = IndexOfName(Name);
    if (!Value.empty()) {
        std::string line = std::string(Name) + FNameValueSeparator + std::string(Value);
        if (i < 0)
            Add(line);
        else
            SetStrings(i, line);
    } else if (i >= 0) {
        // An empty value for an unknown name changes nothing; only an existing line is deleted.
        Delete(i);
    }
}

std::string TStrings::ValueFromIndex(int Index) const
{
    std::string line = Strings(Index);
    size_t p = line.find(FNameValueSeparator);
    return p == std::string::npos ? std::string() : line.substr(p + 1);
}

void TStrings::SetValueFromIndex(int Index, std::string_view Value)
{
    if (!Value.empty())
        SetStrings(Index, Names(Index) + FNameValueSeparator + std::string(Value));
    else
        Delete(Index);
}

// Uses CR LF whatever FLineBreak holds; that field applies to saving only.
std::string TStrings::Text() const
{
    return Joined(kLineBreak);
}

std::string TStrings::Joined(std::string_view LineBreak) const
{
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        text += Strings(i);
        text += LineBreak;
    }
    return text;
}

void TStrings::SetText(std::string_view Value)
{
    const auto update = rtl::UpdateScope(*this);
    Clear();
    size_t start = 0;
    // A break ends a line and does not open another, so "a\r\nb" and "a\r\nb\r\n" both give two
    // lines, and an empty text gives none.
    while (start < Value.size()) {
        size_t end = Value.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            Add(std::string(Value.substr(start)));
            break;
        }
        Add(std::string(Value.substr(start, end - start)));
        start = end + 1;
        // Takes CR LF as one break. In "a\r\nb" the CR is at 1, start becomes 2, and the LF there
        // moves it to 3; without this step an empty line would appear between a and b.
        if (Value[end] == '\r' && start < Value.size() && Value[start] == '\n')
            ++start;
    }
}

std::string TStrings::JoinDelimited(char delimiter, char quote, bool strict) const
{
    // A single empty line would otherwise give an empty string, which reads back as no lines at
    // all.
    if (Count() == 1 && Strings(0).empty())
        return std::string(2, quote);
    std::string result;
    for (int i = 0; i < Count(); ++i) {
        std::string s = Strings(i);
        // With comma, double quote and no strict mode, the lines a b, c"d and e become "a
        // b","c""d",e.
        bool needsQuotes = std::any_of(s.begin(), s.end(), [&](char c) {
            return c == quote || c == delimiter || (!strict && static_cast<unsigned char>(c) <= ' ');
        });
        if (i > 0)
            result += delimiter;
        if (!needsQuotes) {
            result += s;
            continue;
        }
        result += quote;
        for (char c : s) {
            result += c;
            if (c == quote)
                result += c;
        }
        result += quote;
    }
    return result;
}

// Splits what JoinDelimited writes. Without strict mode blanks separate items too, so a b, "c d"
// gives the three items a, b and c d.
void TStrings::SplitDelimited(std::string_view value, char delimiter, char quote, bool strict)
{
    // Every step consumes at least one character, so the walk ends. NUL
    // counts as a blank here: it is data, not the end of the text.
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const auto update = rtl::UpdateScope(*this);
    Clear();
    size_t p = 0;
    const size_t end = value.size();
    auto skipBlanks = [&] {
        if (!strict)
            while (p < end && isBlank(value[p]))
                ++p;
    };
    skipBlanks();
    while (p < end) {
        std::string item;
        if (value[p] == quote) {
            // A quoted item runs to the next single quote; a doubled quote
            // is one quote character; an unclosed quote takes the rest.
            ++p;
            while (p < end) {
                if (value[p] == quote) {
                    // Looks one character ahead: two quotes in a row add one to the item, while a
                    // single one closes it.
                    if (p + 1 < end && value[p + 1] == quote) {
                        item += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += value[p++];
            }
        } else {
            // An empty range is an item as well: in a,,b the second item starts at a delimiter and
            // is added empty.
            size_t start = p;
            while (p < end && value[p] != delimiter && (strict || !isBlank(value[p])))
                ++p;
            item.assign(value.substr(start, p - start));
        }
        Add(item);
        skipBlanks();
        if (p < end && value[p] == delimiter) {
            // Without this the loop would end after "a," with one item, and a last empty line
            // written by JoinDelimited would be lost.
            if (p + 1 == end) // a delimiter at the very end opens one more, empty, item
                Add(std::string());
            ++p;
            skipBlanks();
        }
    }
}

std::string TStrings::DelimitedText() const
{
    return JoinDelimited(FDelimiter, FQuoteChar, FStrictDelimiter);
}

void TStrings::SetDelimitedText(std::string_view Value)
{
    SplitDelimited(Value, FDelimiter, FQuoteChar, FStrictDelimiter);
}

std::string TStrings::CommaText() const
{
    return JoinDelimited(',', '"', false);
}

void TStrings::SetCommaText(std::string_view Value)
{
    SplitDelimited(Value, ',', '"', false);
}

void TStrings::LoadFromFile(const std::string& FileName)
{
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TStrings::LoadFromFile(const std::string& FileName, TEncoding Encoding)
{
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream, Encoding);
}

// Returns the break as it stands in the text: "a\nb\r\n" gives LF alone, and a text without breaks
// gives an empty string.
std::string FirstLineBreak(std::string_view Text)
{
    const size_t end = Text.find_first_of("\r\n");
    if (end == std::string_view::npos)
        return {};
    return std::string(Text.compare(end, 2, "\r\n") == 0 ? Text.substr(end, 2) : Text.substr(end, 1));
}

// A text without any break leaves FLineBreak as it was, so a one-line file does not reset it.
void TStrings::LoadedText(const std::string& Text)
{
    SetText(Text);
    if (std::string found = FirstLineBreak(Text); !found.empty())
        FLineBreak = std::move(found);
}

void TStrings::LoadFromStream(TStream& Stream)
{
    const TDecodedText decoded = DecodeText(ReadRest(Stream));
    LoadedText(decoded.Text);
    // The encoding and mark are stored after the lines are in place, so an exception while
    // decoding or filling the list leaves the previous settings.
    FEncoding = decoded.Encoding;
    FWriteBOM = decoded.HadBom;
}

void TStrings::LoadFromStream(TStream& Stream, TEncoding Encoding)
{
    // The bytes are a temporary that lives until the end of this statement; Decode returns a
    // string of its own, so nothing refers to them later.
    TDecodedText decoded = Decode(ReadRest(Stream), &Encoding);
    LoadedText(decoded.Text);
    FEncoding = decoded.Encoding;
    FWriteBOM = decoded.HadBom;
}

// The bytes come from SaveToStream through the callback, so a file and a stream get the same
// content.
void TStrings::SaveToFile(const std::string& FileName) const
{
    classes::SaveFileThrough(FileName, [this](TStream& Out) { SaveToStream(Out); });
}

void TStrings::SaveToFile(const std::string& FileName, TEncoding Encoding) const
{
    classes::SaveFileThrough(FileName, [this, Encoding](TStream& Out) { SaveToStream(Out, Encoding); });
}

void TStrings::SaveToStream(TStream& Stream) const
{
    Stream.WriteString(Encode(Joined(FLineBreak), FEncoding, FWriteBOM));
}

// An explicit encoding applies to this save alone: the remembered encoding and mark setting stay
// unchanged.
void TStrings::SaveToStream(TStream& Stream, TEncoding Encoding) const
{
    Stream.WriteString(Encode(Joined(FLineBreak), Encoding, Encoding != TEncoding::ANSI));
}

// SetUpdateState runs before the count rises because TStringList sends its notice only while the
// count is zero.
void TStrings::BeginUpdate()
{
    if (FUpdateCount == 0)
        SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    // An EndUpdate without a BeginUpdate is ignored, so the count cannot fall below zero.
    if (FUpdateCount == 0)
        return;
    // The count drops first, so the closing notice sees zero. Two nested updates run through 1, 2,
    // 1, 0 and give one notice at each end.
    if (--FUpdateCount == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool)
{
}

void TStrings::Assign(const TPersistent* Source)
{
    auto* source = dynamic_cast<const TStrings*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // Assigning a list to itself must stop here, since Clear would empty the source before it is
    // copied.
    if (source == this)
        return;
    const auto update = rtl::UpdateScope(*this);
    Clear();
    // Only the separator and delimiter settings are taken over; encoding, mark and line break stay
    // those of the target.
    FNameValueSeparator = source->FNameValueSeparator;
    FDelimiter = source->FDelimiter;
    FQuoteChar = source->FQuoteChar;
    FStrictDelimiter = source->FStrictDelimiter;
    // Lines go in through AddObject, so a sorted target places them in its own order and applies
    // its own duplicate rule. Object pointers are copied, not the objects.
    AddStrings(*source);
}

// Hands the work to the target's Assign, which accepts a TStrings source directly and so does not
// come back here.
void TStrings::AssignTo(TPersistent* Dest) const
{
    if (auto* dest = dynamic_cast<TStrings*>(Dest)) {
        dest->Assign(this);
        return;
    }
    TPersistent::AssignTo(Dest);
}

// ---- TStringList ----

TStringList::~TStringList()
{
    // The handlers are dropped before any object is freed, so a destructor that touches the list
    // cannot call them.
    OnChange = nullptr;
    OnChanging = nullptr;
    // Each pointer is set to null before its object is deleted, so the list never holds a freed
    // one.
    if (FOwnsObjects)
        for (TStringItem& item : FList)
            delete std::exchange(item.FObject, nullptr);
}

void TStringList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        IndexError(Index);
}

// Guards the calls that put a line at a chosen place, which could break the order Find depends on.
void TStringList::CheckUnsorted() const
{
    if (FSorted)
        throw EStringListError("Operation not allowed on sorted list");
}

std::string TStringList::Strings(int Index) const
{
    CheckIndex(Index);
    return FList[static_cast<size_t>(Index)].FString;
}

void TStringList::SetStrings(int Index, const std::string& S)
{
    CheckUnsorted();
    CheckIndex(Index);
    // Both checks come before Changing, so a refused call sends no notice.
    Changing();
    FList[static_cast<size_t>(Index)].FString = S;
    Changed();
}

TObject* TStringList::Objects(int Index) const
{
    CheckIndex(Index);
    return FList[static_cast<size_t>(Index)].FObject;
}

// Allowed on a sorted list, since objects play no part in the order. The new pointer is stored
// before the old object is freed, and setting the same pointer again frees nothing.
void TStringList::SetObjects(int Index, TObject* AObject)
{
    CheckIndex(Index);
    Changing();
    TObject* old = std::exchange(FList[static_cast<size_t>(Index)].FObject, AObject);
    if (FOwnsObjects && old != AObject)
        delete old;
    Changed();
}

// Goes through AddObject so that sorted placement and the duplicate rule exist in one place.
int TStringList::Add(const std::string& S)
{
    return AddObject(S, nullptr);
}

int TStringList::AddObject(const std::string& S, TObject* AObject)
{
    int index;
    if (!FSorted) {
        index = Count();
    } else if (Find(S, index)) {
        // The existing line keeps its own object; AObject is not stored, so it stays with the
        // caller.
        if (FDuplicates == dupIgnore)
            return index;
        if (FDuplicates == dupError)
            throw EStringListError("String list does not allow duplicates");
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::Insert(int Index, const std::string& S)
{
    CheckUnsorted();
    // Index may equal Count, which appends.
    if (Index < 0 || Index > Count())
        IndexError(Index);
    InsertItem(Index, S, nullptr);
}

// Expects an index from 0 to Count, checked by the caller. Insert and AddObject both end here, so
// an override sees every line they add.
void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject)
{
    Changing();
    FList.insert(FList.begin() + Index, TStringItem{S, AObject});
    Changed();
}

void TStringList::Delete(int Index)
{
    CheckIndex(Index);
    Changing();
    TObject* object = FList[static_cast<size_t>(Index)].FObject;
    // The line leaves the vector before its object is freed, so the object's destructor already
    // finds a list without it.
    FList.erase(FList.begin() + Index);
    if (FOwnsObjects)
        delete object;
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list sends no notices.
    if (FList.empty())
        return;
    Changing();
    std::vector<TStringItem> dropped;
    // Swapping into a local vector empties the list first; the objects are then freed from the
    // local copy while the list already reads as empty.
    dropped.swap(FList);
    if (FOwnsObjects)
        for (TStringItem& item : dropped)
            delete item.FObject;
    Changed();
}

// No checks and no notices: sorting calls this for each swap, and the callers check the indexes
// and report the change once.
void TStringList::ExchangeItems(int Index1, int Index2)
{
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
}

// Swaps whole items. The inherited version goes through SetObjects, which in an owning list would
// free objects that are only changing places.
void TStringList::Exchange(int Index1, int Index2)
{
    CheckUnsorted();
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    ExchangeItems(Index1, Index2);
    Changed();
}

void TStringList::Move(int CurIndex, int NewIndex)
{
    CheckUnsorted();
    if (CurIndex == NewIndex)
        return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    Changing();
    // The item is moved out with its object, so an owned object survives; going through Delete
    // would free it.
    TStringItem item = std::move(FList[static_cast<size_t>(CurIndex)]);
    FList.erase(FList.begin() + CurIndex);
    FList.insert(FList.begin() + NewIndex, std::move(item));
    Changed();
}

// Case-sensitive order goes by byte value, so "Z" comes before "a". Searching and sorting both use
// this rule, which keeps them in agreement.
int TStringList::CompareStrings(std::string_view S1, std::string_view S2) const
{
    if (FCaseSensitive)
        return S1.compare(S2);
    return AnsiCompareText(S1, S2);
}

int TStringList::IndexOf(std::string_view S) const
{
    if (!FSorted)
        return TStrings::IndexOf(S);
    int index;
    return Find(S, index) ? index : -1;
}

// The stored line is the left operand, so a negative result means it comes before S. The index is
// not checked.
int TStringList::CompareItem(int Index, std::string_view S) const
{
    return CompareStrings(FList[static_cast<size_t>(Index)].FString, S);
}

// Needs a list sorted by CompareStrings. Searching a, c, e for "d": mid 1 is too small, so low
// becomes 2; mid 2 is too large, so high becomes 1; the result is false with Index 2. An empty
// list gives Index 0.
bool TStringList::Find(std::string_view S, int& Index) const
{
    bool found = false;
    int low = 0, high = Count() - 1;
    while (low <= high) {
        int mid = low + (high - low) / 2;
        int c = CompareItem(mid, S);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true;
                // Without accepted duplicates one hit is enough: low = mid with high = mid - 1
                // ends the loop. With dupAccept the search goes on to the left and ends at the
                // first of the equal lines.
                if (FDuplicates != dupAccept)
                    low = mid;
            }
        }
    }
    Index = low;
    return found;
}

void TStringList::Sort()
{
    CustomSort([](TStringList* list, int i, int j) {
        return list->CompareStrings(list->FList[static_cast<size_t>(i)].FString,
                                    list->FList[static_cast<size_t>(j)].FString);
    });
}

// Compare gets positions, not strings, and items change places between calls, so it must read the
// lines afresh each time. The bounds passed on are the first and last index.
void TStringList::CustomSort(const TStringListSortCompare& Compare)
{
    // A sorted list keeps its own order.
    if (FSorted || Count() < 2)
        return;
    Changing();
    classes::QuickSort(
        0, Count() - 1, [&](int i, int j) { return Compare(this, i, j); },
        [this](int i, int j) { ExchangeItems(i, j); });
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    // Sorting comes before the flag is set, because CustomSort returns at once on a sorted list.
    // Turning the flag off leaves the lines in their present order.
    if (Value)
        Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value)
        return;
    FCaseSensitive = Value;
    if (FSorted) {
        // The flag is cleared first; otherwise SetSorted would see no change and the lines would
        // keep the order of the old rule, which Find could not search.
        FSorted = false;
        SetSorted(true);
    }
}

// Turns the start and end of an update into the usual pair of notices; this works because
// BeginUpdate and EndUpdate call it while the count is zero.
void TStringList::SetUpdateState(bool Updating)
{
    if (Updating)
        Changing();
    else
        Changed();
}

void TStringList::Changing()
{
    // Inside an update the count is above zero, so single changes stay silent. Changed uses the
    // same test, which keeps the two notices paired.
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(this);
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}
