// Bounds-checked byte routines and BIFF8 string parsing over record bytes.
#include "xlsAdapter/qorXlsMessages.h"

namespace xlsAdapter {

// Passed as the failure function to the cursors that RecordCursor and RecordError build. The
// message arrives complete, so it is thrown without going through FormatMessage, and a percent
// sign in it stays literal.
void ThrowExcelError(const std::string& message)
{
    throw EExcelException(message);
}

namespace {

// Records made in memory have no place in a stream; offsets then count from
// the first byte given.
rtl::TByteContext RecordContext(std::uint16_t Id, std::int64_t StreamOffset, std::uint64_t Skip)
{
    // Written by hand: a cursor is made for every record read, and only a failure shows it.
    std::string record = StreamOffset < 0 ? "new record 0x0000" : "record 0x0000";
    // Hex digits overwrite the zeros from the right: 0x0208 writes 8, 0, 2 and leaves the leading
    // zero. A 16-bit Id has at most four digits, so the "0x" is never reached.
    for (std::size_t k = record.size(); Id != 0; Id >>= 4)
        record[--k] = "0123456789abcdef"[Id & 0xF];
    // The negative test comes before the cast, since -1 would otherwise become a huge unsigned
    // offset. Skip is ignored for records made in memory.
    const std::uint64_t base = StreamOffset < 0 ? 0 : static_cast<std::uint64_t>(StreamOffset) + Skip;
    return rtl::TByteContext{"xls", std::move(record), base};
}

} // namespace

rtl::TByteCursor RecordCursor(std::uint16_t Id, std::int64_t StreamOffset, std::span<const std::uint8_t> Data)
{
    // The 4 steps over the record header: with a header at 5120, the first byte of Data is
    // reported as 5124.
    return rtl::TByteCursor(Data, RecordContext(Id, StreamOffset, 4), ThrowExcelError);
}

void RecordError(std::uint16_t Id, std::int64_t StreamOffset, std::string_view What)
{
    // The cursor is empty and nothing is skipped, so the reported position is the header itself.
    rtl::TByteCursor(std::span<const std::uint8_t>(), RecordContext(Id, StreamOffset, 0), ThrowExcelError).Fail(What);
}

void CheckRange(std::int64_t Size, std::int64_t Pos, std::int64_t Count)
{
    // Compares Count with the space left instead of adding Pos and Count, which could overflow.
    // With Size 10 and Pos 8, a Count of 2 passes and 3 fails; a Count of 0 at Pos 10 passes.
    if (Pos < 0 || Count < 0 || Pos > Size || Count > Size - Pos)
        ExcelError(msg::ShortBlock, static_cast<int>(Count), static_cast<long long>(Pos),
                   static_cast<long long>(Size));
}

} // namespace xlsAdapter

using xlsAdapter::CheckRange;

std::uint16_t GetWord(std::span<const std::uint8_t> Data, std::int64_t Pos)
{
    CheckRange(static_cast<std::int64_t>(Data.size()), Pos, 2);
    return static_cast<std::uint16_t>(Data[Pos] | (Data[Pos + 1] << 8));
}

void SetWord(std::span<std::uint8_t> Data, std::int64_t Pos, std::uint16_t Value)
{
    CheckRange(static_cast<std::int64_t>(Data.size()), Pos, 2);
    Data[Pos] = static_cast<std::uint8_t>(Value);
    Data[Pos + 1] = static_cast<std::uint8_t>(Value >> 8);
}

std::uint32_t GetCardinal(std::span<const std::uint8_t> Data, std::int64_t Pos)
{
    CheckRange(static_cast<std::int64_t>(Data.size()), Pos, 4);
    // Each byte is widened to unsigned first, so a top byte of 0x80 or more is not shifted into
    // the sign bit of an int.
    return static_cast<std::uint32_t>(Data[Pos]) | (static_cast<std::uint32_t>(Data[Pos + 1]) << 8) |
           (static_cast<std::uint32_t>(Data[Pos + 2]) << 16) | (static_cast<std::uint32_t>(Data[Pos + 3]) << 24);
}

void SetCardinal(std::span<std::uint8_t> Data, std::int64_t Pos, std::uint32_t Value)
{
    CheckRange(static_cast<std::int64_t>(Data.size()), Pos, 4);
    for (int i = 0; i < 4; ++i)
        Data[Pos + i] = static_cast<std::uint8_t>(Value >> (8 * i));
}

namespace {

std::int64_t CheckedSum(std::int64_t value, std::int64_t Delta, std::int64_t Max)
{
    // The sum is taken in 64 bits, so 65535 + 1 gives 65536 and is compared with Max before a
    // caller narrows it.
    const std::int64_t result = value + Delta;
    if (result < 0 || result > Max)
        xlsAdapter::ExcelError(xlsAdapter::msg::TooManyEntries, static_cast<long long>(result),
                               static_cast<long long>(Max));
    return result;
}

} // namespace

void IncWord(std::span<std::uint8_t> Data, std::int64_t Pos, std::int64_t Delta, std::int64_t Max)
{
    // CheckedSum throws before SetWord runs, which is what keeps the stored word intact on
    // failure.
    SetWord(Data, Pos, static_cast<std::uint16_t>(CheckedSum(GetWord(Data, Pos), Delta, Max)));
}

void IncByte(std::span<std::uint8_t> Data, std::int64_t Pos, std::int64_t Delta, std::int64_t Max)
{
    CheckRange(static_cast<std::int64_t>(Data.size()), Pos, 1);
    Data[Pos] = static_cast<std::uint8_t>(CheckedSum(Data[Pos], Delta, Max));
}

void IncWordVar(std::uint16_t& Value, std::int32_t Delta, std::int32_t Max)
{
    Value = static_cast<std::uint16_t>(CheckedSum(Value, Delta, Max));
}

void IncLong(std::span<std::uint8_t> Data, std::int64_t Pos, std::int64_t Delta)
{
    // The sum is 64-bit and the cast keeps its low 32 bits: 0 plus -1 stores 0xFFFFFFFF.
    SetCardinal(Data, Pos, static_cast<std::uint32_t>(GetCardinal(Data, Pos) + Delta));
}

void IncWordClamped(std::uint16_t& Value, std::int32_t Delta, std::int32_t Max, std::int32_t Min)
{
    const std::int32_t sum = Value + Delta;
    // Max is tested first, so it wins if Min is larger than Max.
    Value = static_cast<std::uint16_t>(sum > Max ? Max : sum < Min ? Min : sum);
}

namespace {

// The parsed header of a BIFF8 string.
struct TBiffStringLayout {
    std::int64_t CharCount = 0;
    bool Wide = false;
    std::int64_t HeaderBytes = 0; // count field, option byte, run count, far-east size
    std::int64_t TrailerBytes = 0; // runs and far-east data
};

// Walks the header fields in stored order, each read bounds-checked. The characters and trailer
// are only measured here, not checked against Data.
TBiffStringLayout ParseBiffString(bool LongLength, std::span<const std::uint8_t> Data, std::int64_t Pos,
                                  std::uint16_t CharCount, bool UseCharCount)
{
    TBiffStringLayout layout;
    std::int64_t p = Pos;
    if (UseCharCount) {
        // The caller supplies the count, so the string starts directly at its option byte.
        layout.CharCount = CharCount;
    } else if (LongLength) {
        layout.CharCount = GetWord(Data, p);
        p += 2;
    } else {
        CheckRange(static_cast<std::int64_t>(Data.size()), p, 1);
        layout.CharCount = Data[p];
        p += 1;
    }
    CheckRange(static_cast<std::int64_t>(Data.size()), p, 1);
    const std::uint8_t options = Data[p++];
    layout.Wide = (options & 0x01) != 0;
    // The run count must be read before the far-east size because it comes first in the bytes.
    // Each run takes 4 bytes, so 3 runs add 12 to the trailer.
    if (options & 0x08) {
        layout.TrailerBytes += 4 * static_cast<std::int64_t>(GetWord(Data, p));
        p += 2;
    }
    if (options & 0x04) {
        layout.TrailerBytes += GetCardinal(Data, p);
        p += 4;
    }
    layout.HeaderBytes = p - Pos;
    return layout;
}

} // namespace

// Two-byte count, 5 wide characters and 2 runs: header 2 + 1 + 2, characters 10, trailer 8, in
// total 23. Only the header is read, so the result can exceed what Data holds.
std::int64_t GetStrByteCount(bool LongLength, std::span<const std::uint8_t> Data, std::int64_t Pos,
                             std::uint16_t CharCount, bool UseCharCount)
{
    const TBiffStringLayout layout = ParseBiffString(LongLength, Data, Pos, CharCount, UseCharCount);
    return layout.CharCount * (layout.Wide ? 2 : 1) + layout.HeaderBytes + layout.TrailerBytes;
}

void ReadBiffString(bool LongLength, std::span<const std::uint8_t> Data, std::int64_t Pos,
                    std::int64_t& ByteCount, std::u16string& Text, std::uint16_t CharCount, bool UseCharCount)
{
    const TBiffStringLayout layout = ParseBiffString(LongLength, Data, Pos, CharCount, UseCharCount);
    const std::int64_t width = layout.Wide ? 2 : 1;
    const std::int64_t start = Pos + layout.HeaderBytes;
    // Covers the unchecked narrow reads below, and runs before the resize so that a failure leaves
    // Text as it was.
    CheckRange(static_cast<std::int64_t>(Data.size()), start, layout.CharCount * width);
    Text.resize(static_cast<std::size_t>(layout.CharCount));
    for (std::int64_t i = 0; i < layout.CharCount; ++i)
        Text[i] = layout.Wide ? GetWord(Data, start + 2 * i) : Data[start + i];
    // Includes the runs and far-east data, which are skipped unread, so that Pos + ByteCount is
    // the position after the whole string.
    ByteCount = layout.HeaderBytes + layout.CharCount * width + layout.TrailerBytes;
}

bool IsWideText(std::u16string_view Text)
{
    for (char16_t c : Text)
        if (c > 255)
            return true;
    return false;
}

void StringToByteString(std::u16string_view Text, ByteArray& Bytes)
{
    Bytes.resize(Text.size());
    // Characters above 255 lose their high byte: 0x0141 becomes 0x41. CompressText writes "?" for
    // them instead.
    for (std::size_t i = 0; i < Text.size(); ++i)
        Bytes[i] = static_cast<std::uint8_t>(Text[i]);
}

void CompressText(std::u16string_view Text, std::span<std::uint8_t> Dest, std::int64_t Pos)
{
    // The whole destination is checked before the first write, so a text that does not fit changes
    // nothing. Dest is never enlarged.
    CheckRange(static_cast<std::int64_t>(Dest.size()), Pos, static_cast<std::int64_t>(Text.size()));
    for (std::size_t i = 0; i < Text.size(); ++i)
        Dest[Pos + i] = Text[i] > 255 ? '?' : static_cast<std::uint8_t>(Text[i]);
}

void ByteStringToText(std::span<const std::uint8_t> Bytes, std::u16string& Text)
{
    // Replaces the previous contents of Text; empty Bytes leave it empty.
    Text.assign(Bytes.begin(), Bytes.end());
}
