// The records of the grid's binary cell stream.
#include "grid/files/BinRecords.h"

#include "platform/rtl/Strings.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace grid::files {

namespace {

enum : std::uint8_t {
    vaNull = 0x00, vaList = 0x01, vaInt8 = 0x02, vaInt16 = 0x03, vaInt32 = 0x04, vaExtended = 0x05,
    vaString = 0x06, vaIdent = 0x07, vaFalse = 0x08, vaTrue = 0x09, vaBinary = 0x0A, vaSet = 0x0B,
    vaLString = 0x0C, vaWString = 0x12, vaUTF8String = 0x14,
};

constexpr std::string_view kSignature = "TPF0";

// The writer's steps put bytes at a place made for them and give the place after them.
char* PutBytes(char* At, std::string_view Bytes)
{
    if (!Bytes.empty()) std::memcpy(At, Bytes.data(), Bytes.size());
    return At + Bytes.size();
}

// A text with its length byte before it.
char* PutShort(char* At, std::string_view Text)
{
    *At = static_cast<char>(Text.size());
    return PutBytes(At + 1, Text);
}

char* PutLittleEndian(char* At, std::uint64_t Value, std::size_t Size)
{
    for (std::size_t i = 0; i < Size; ++i)
        *At++ = static_cast<char>((Value >> (8 * i)) & 0xFF);
    return At;
}

// The number of UTF-16 units the text converts to (a character above U+FFFF takes two).
std::size_t Utf16Length(std::string_view Text)
{
    std::size_t units = 0;
    for (std::size_t offset = 0; offset < Text.size();)
        units += rtl::Utf8Decode(Text, offset) >= 0x10000 ? 2 : 1;
    return units;
}

std::string_view AsText(std::span<const std::uint8_t> Bytes)
{
    return {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()};
}

std::string_view ShortText(rtl::TByteCursor& Cursor)
{
    const std::uint8_t length = Cursor.U8();
    return AsText(Cursor.Bytes(length));
}

std::string ShortString(rtl::TByteCursor& Cursor) { return std::string(ShortText(Cursor)); }

std::string_view LongBytes(rtl::TByteCursor& Cursor)
{
    const std::uint32_t length = Cursor.U32();
    Cursor.Require(length <= Cursor.Remaining(), "length beyond the end of the stream");
    return AsText(Cursor.Bytes(length));
}

// UTF-16 units, low byte first, as UTF-8.
std::string WideBytesText(std::span<const std::uint8_t> Bytes)
{
    std::u16string units(Bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(Bytes[2 * i] | Bytes[2 * i + 1] << 8);
    return rtl::Utf16ToUtf8(units);
}

std::string WideText(rtl::TByteCursor& Cursor)
{
    const std::uint32_t count = Cursor.U32();
    Cursor.Require(count <= Cursor.Remaining() / 2, "length beyond the end of the stream");
    return WideBytesText(Cursor.Bytes(std::size_t{2} * count));
}

// The 80-bit extended form: sign and 15-bit exponent over a 64-bit mantissa
// with its leading bit explicit, 10 bytes.
constexpr int kExtendedBias = 16383;
constexpr std::size_t kExtendedSize = 10;

void PutExtended(char* At, double Value)
{
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(Value), &exponent); // in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const unsigned top = static_cast<unsigned>(exponent - 1 + kExtendedBias) | (Value < 0 ? 0x8000u : 0u);
    PutLittleEndian(PutLittleEndian(At, mantissa, 8), top, 2);
}

double ReadExtended(rtl::TByteCursor& Cursor)
{
    const std::size_t at = Cursor.Position();
    const std::uint64_t mantissa = Cursor.U64();
    const unsigned top = Cursor.U16();
    const int exponent = static_cast<int>(top & 0x7FFF);
    if (exponent == 0x7FFF) Cursor.FailAt(at, "infinite or undefined number");
    const double value = std::ldexp(static_cast<double>(mantissa), exponent - kExtendedBias - 63);
    return top & 0x8000 ? -value : value;
}

// A text value inside a list or a property; false when Kind is no text kind.
bool ReadTextValue(rtl::TByteCursor& Cursor, std::uint8_t Kind, std::string& Text)
{
    switch (Kind) {
    case vaString: Text.assign(ShortText(Cursor)); return true;
    case vaLString:
    case vaUTF8String: Text.assign(LongBytes(Cursor)); return true;
    case vaWString: Text = WideText(Cursor); return true;
    default: return false;
    }
}

// Reads over Value, whose text keeps its memory for the next record.
void ReadValue(rtl::TByteCursor& Cursor, TBinValue& value)
{
    const std::size_t at = Cursor.Position();
    const std::uint8_t kind = Cursor.U8();
    value.Kind = TBinValueKind::Int;
    value.Int = 0;
    value.Float = 0;
    value.Items.clear();
    if (ReadTextValue(Cursor, kind, value.Text)) {
        value.Kind = TBinValueKind::Text;
        return;
    }
    value.Text.clear();
    switch (kind) {
    case vaInt8: value.Int = static_cast<std::int8_t>(Cursor.U8()); break;
    case vaInt16: value.Int = Cursor.I16(); break;
    case vaInt32: value.Int = Cursor.I32(); break;
    case vaFalse:
    case vaTrue: value.Kind = TBinValueKind::Bool; value.Int = kind == vaTrue; break;
    case vaIdent: value.Kind = TBinValueKind::Ident; value.Text.assign(ShortText(Cursor)); break;
    case vaBinary: value.Kind = TBinValueKind::Binary; value.Text.assign(LongBytes(Cursor)); break;
    case vaExtended: value.Kind = TBinValueKind::Float; value.Float = ReadExtended(Cursor); break;
    case vaSet:
        value.Kind = TBinValueKind::Set;
        // Every member takes at least one byte, so the cursor ends the loop.
        for (std::string member = ShortString(Cursor); !member.empty(); member = ShortString(Cursor))
            value.Items.push_back(std::move(member));
        break;
    case vaList:
        value.Kind = TBinValueKind::List;
        for (std::uint8_t item = Cursor.U8(); item != vaNull; item = Cursor.U8()) {
            std::string text;
            if (!ReadTextValue(Cursor, item, text)) Cursor.FailAt(Cursor.Position() - 1, "list item is no text");
            value.Items.push_back(std::move(text));
        }
        break;
    default: Cursor.FailAt(at, "unknown value kind " + std::to_string(kind));
    }
}

// Reads bytes known to be in memory, answering false rather than failing:
// bytes that do not have the form looked for go to the general reader.
class TFormMatcher {
public:
    explicit TFormMatcher(std::span<const std::uint8_t> Bytes) : FBytes(Bytes) {}
    std::size_t Used() const noexcept { return FPos; }

    // Bytes given as a literal, whose size the compiler knows, so that the
    // comparison is a few instructions.
    template <std::size_t N>
    bool Literal(const char (&Expected)[N])
    {
        constexpr std::size_t size = N - 1;
        if (FBytes.size() - FPos < size || std::memcmp(FBytes.data() + FPos, Expected, size) != 0) return false;
        FPos += size;
        return true;
    }
    bool Bytes(std::size_t Count, std::span<const std::uint8_t>& Out)
    {
        if (FBytes.size() - FPos < Count) return false;
        Out = FBytes.subspan(FPos, Count);
        FPos += Count;
        return true;
    }
    bool Unsigned(std::size_t Size, std::uint32_t& Value)
    {
        std::span<const std::uint8_t> bytes;
        if (!Bytes(Size, bytes)) return false;
        Value = 0;
        for (std::size_t i = 0; i < Size; ++i)
            Value |= std::uint32_t{bytes[i]} << (8 * i);
        return true;
    }
    // An integer in any of its three forms.
    bool Int(std::int64_t& Value)
    {
        std::uint32_t kind = 0, raw = 0;
        if (!Unsigned(1, kind)) return false;
        const std::size_t size = kind == vaInt8 ? 1 : kind == vaInt16 ? 2 : kind == vaInt32 ? 4 : 0;
        if (size == 0 || !Unsigned(size, raw)) return false;
        Value = size == 1   ? static_cast<std::int8_t>(raw)
                : size == 2 ? static_cast<std::int16_t>(raw)
                            : static_cast<std::int32_t>(raw);
        return true;
    }
    // A text in any of its forms.
    bool Text(std::string& Value)
    {
        std::uint32_t kind = 0, length = 0;
        std::span<const std::uint8_t> bytes;
        if (!Unsigned(1, kind)) return false;
        switch (kind) {
        case vaString:
            if (!Unsigned(1, length) || !Bytes(length, bytes)) return false;
            Value.assign(AsText(bytes));
            return true;
        case vaLString:
        case vaUTF8String:
            if (!Unsigned(4, length) || !Bytes(length, bytes)) return false;
            Value.assign(AsText(bytes));
            return true;
        case vaWString:
            if (!Unsigned(4, length) || !Bytes(std::size_t{2} * length, bytes)) return false;
            Value = WideBytesText(bytes);
            return true;
        default: return false;
        }
    }
    bool Bool(bool& Value)
    {
        std::uint32_t kind = 0;
        if (!Unsigned(1, kind) || (kind != vaFalse && kind != vaTrue)) return false;
        Value = kind == vaTrue;
        return true;
    }

private:
    std::span<const std::uint8_t> FBytes;
    std::size_t FPos = 0;
};

constexpr std::string_view kCellClass = "TGridCellIO";

} // namespace

void TBinRecordWriter::Begin(std::string_view ClassName)
{
    char* at = PutShort(PutBytes(Grow(kSignature.size() + 1 + ClassName.size() + 1), kSignature), ClassName);
    *at = '\0'; // no component name
}

void TBinRecordWriter::End()
{
    // The ends of the property list and of the (empty) list of child components.
    std::memset(Grow(2), vaNull, 2);
    Flush();
}

char* TBinRecordWriter::Grow(std::size_t Count)
{
    if (Count > FGathered.size() - FGatheredSize) {
        Flush();
        // A large value goes straight to the output.
        if (Count > FGathered.size()) {
            const std::size_t at = FOut.size();
            FOut.resize(at + Count);
            return FOut.data() + at;
        }
    }
    char* at = FGathered.data() + FGatheredSize;
    FGatheredSize += Count;
    return at;
}

void TBinRecordWriter::Flush()
{
    FOut.append(FGathered.data(), FGatheredSize);
    FGatheredSize = 0;
}

void TBinRecordWriter::Kind(std::uint8_t Value) { *Grow(1) = static_cast<char>(Value); }

void TBinRecordWriter::ShortName(std::string_view Name) { PutShort(Grow(1 + Name.size()), Name); }

void TBinRecordWriter::Int(std::string_view Name, std::int64_t Value)
{
    const std::size_t size = Value >= -128 && Value <= 127 ? 1 : Value >= -32768 && Value <= 32767 ? 2 : 4;
    char* at = PutShort(Grow(1 + Name.size() + 1 + size), Name);
    *at++ = static_cast<char>(size == 1 ? vaInt8 : size == 2 ? vaInt16 : vaInt32);
    PutLittleEndian(at, static_cast<std::uint32_t>(Value), size);
}

void TBinRecordWriter::Bool(std::string_view Name, bool Value)
{
    char* at = PutShort(Grow(1 + Name.size() + 1), Name);
    *at = static_cast<char>(Value ? vaTrue : vaFalse);
}

void TBinRecordWriter::Ident(std::string_view Name, std::string_view Value)
{
    ShortName(Name);
    Kind(vaIdent);
    ShortName(Value);
}

void TBinRecordWriter::Set(std::string_view Name, const std::vector<std::string_view>& Members)
{
    ShortName(Name);
    Kind(vaSet);
    for (std::string_view member : Members)
        ShortName(member);
    Kind(vaNull);
}

void TBinRecordWriter::List(std::string_view Name, const std::vector<std::string>& Items)
{
    if (Items.empty()) return;
    ShortName(Name);
    Kind(vaList);
    for (const std::string& item : Items)
        TextValue(item);
    Kind(vaNull);
}

void TBinRecordWriter::Float(std::string_view Name, double Value)
{
    if (Value == 0) return;
    ShortName(Name);
    Kind(vaExtended);
    PutExtended(Grow(kExtendedSize), Value);
}

void TBinRecordWriter::Text(std::string_view Name, std::string_view Value)
{
    if (Value.empty()) return;
    ShortName(Name);
    TextValue(Value);
}

void TBinRecordWriter::Binary(std::string_view Name, std::string_view Bytes)
{
    if (Bytes.empty()) return;
    ShortName(Name);
    char* at = Grow(1 + 4 + Bytes.size());
    *at++ = static_cast<char>(vaBinary);
    PutBytes(PutLittleEndian(at, static_cast<std::uint32_t>(Bytes.size()), 4), Bytes);
}

void TBinRecordWriter::TextValue(std::string_view Value)
{
    // The form is chosen by counting: only a text written as UTF-16 is converted.
    // Every byte that does not continue a character starts one of at least one
    // UTF-16 unit, a byte of a broken sequence too: when those alone make the
    // UTF-8 form the shorter, the units need no exact count.
    bool ascii = true;
    std::size_t starts = 0;
    for (const char c : Value) {
        const auto byte = static_cast<unsigned char>(c);
        ascii &= byte < 0x80;
        starts += (byte & 0xC0) != 0x80;
    }
    if (Value.size() < 2 * starts || Value.size() < 2 * Utf16Length(Value)) {
        if (ascii && Value.size() <= 255) {
            char* at = Grow(1 + 1 + Value.size());
            *at = static_cast<char>(vaString);
            PutShort(at + 1, Value);
            return;
        }
        char* at = Grow(1 + 4 + Value.size());
        *at++ = static_cast<char>(ascii ? vaLString : vaUTF8String);
        PutBytes(PutLittleEndian(at, static_cast<std::uint32_t>(Value.size()), 4), Value);
        return;
    }
    const std::u16string units = rtl::Utf8ToUtf16(Value);
    char* at = Grow(1 + 4 + 2 * units.size());
    *at++ = static_cast<char>(vaWString);
    at = PutLittleEndian(at, static_cast<std::uint32_t>(units.size()), 4);
    for (char16_t unit : units)
        at = PutLittleEndian(at, unit, 2);
}

void ReadBinRecord(rtl::TByteCursor& Cursor, TBinRecord& Record)
{
    const std::size_t start = Cursor.Position();
    Cursor.SetRecord("record");
    if (Cursor.Remaining() < kSignature.size() || AsText(Cursor.Bytes(kSignature.size())) != kSignature)
        Cursor.FailAt(start, "Invalid stream format");
    Record.ClassName.assign(ShortText(Cursor));
    Cursor.SetRecord(Record.ClassName);
    ShortText(Cursor); // the component name, unused
    // The properties are read over those of the record read before, so that
    // a stream of like records allocates nothing per record.
    std::size_t count = 0;
    // Every property takes at least two bytes, so the cursor ends the loop.
    for (std::string_view name = ShortText(Cursor); !name.empty(); name = ShortText(Cursor)) {
        if (count == Record.Properties.size()) Record.Properties.emplace_back();
        TBinProperty& property = Record.Properties[count++];
        // Like records name like properties: the name is copied only when it differs.
        if (property.Name != name) property.Name.assign(name);
        ReadValue(Cursor, property.Value);
    }
    Record.Properties.resize(count);
    Cursor.Require(Cursor.U8() == vaNull, "child components are not allowed");
}

TBinRecord ReadBinRecord(rtl::TByteCursor& Cursor)
{
    TBinRecord record;
    ReadBinRecord(Cursor, record);
    return record;
}

bool ReadWrittenCellRecord(rtl::TByteCursor& Cursor, TWrittenCell& Cell, std::string& Text)
{
    const std::size_t start = Cursor.Position();
    TFormMatcher form(Cursor.Bytes(Cursor.Remaining()));
    const auto matched = [&] {
        // The signature, the class, no component name, then the properties in order.
        if (!form.Literal("TPF0\x0BTGridCellIO\0\x03" "Col") || !form.Int(Cell.Col) || !form.Literal("\x03Row") ||
            !form.Int(Cell.Row))
            return false;
        if (!form.Literal("\x04" "Cell")) Text.clear();
        else if (!form.Text(Text)) return false;
        // The end of the properties and of the (absent) child components.
        return form.Literal("\x07HasProp") && form.Bool(Cell.HasProp) && form.Literal("\0\0");
    };
    const bool written = matched();
    Cursor.Seek(written ? start + form.Used() : start);
    if (!written) return false;
    // As the general reader leaves it, so that a later fault names the cell record.
    if (Cursor.Context().Record != kCellClass) Cursor.SetRecord(std::string(kCellClass));
    return true;
}

} // namespace grid::files
