// Plain cell records, the multiple-cell records and the RK encoding.
#include "xlsAdapter/qorUXlsCellRecords.h"

#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUVyxMessages.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

using namespace xlsAdapter;

namespace {

// Bytes 0 to 5 of a cell record hold its row, column and format, two bytes each, so the value
// starts at byte 6.
constexpr int ValueOffset = 6;
// This flag and the next take the two lowest bits of an RK value, leaving 30 bits for the number.
constexpr std::uint32_t DividedBy100 = 1;
constexpr std::uint32_t IntegerForm = 2;
constexpr std::int64_t SmallestRKInteger = -536870912; // 30-bit signed
constexpr std::int64_t LargestRKInteger = 536870911;

// The RK form of V (already multiplied), or false.
bool RKForm(double V, std::uint32_t Flag, std::uint32_t& RK)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(V);
    const auto upper = static_cast<std::uint32_t>(bits >> 32);
    // An RK can keep the upper 30 bits of a double, so this form fits when the lower 34 are all
    // zero. 1.5 has the upper half 0x3FF80000 and is stored as just that.
    if (static_cast<std::uint32_t>(bits) == 0 && (upper & 3) == 0) {
        RK = upper | Flag;
        return true;
    }
    // Whole numbers with too many significant bits for the first form land here: 1000001 becomes
    // 1000001 * 4 + 2 = 4000006. The range test comes before the cast because the shift by two
    // leaves only 30 bits.
    if (V == std::trunc(V) && V >= SmallestRKInteger && V <= LargestRKInteger) {
        RK = (static_cast<std::uint32_t>(static_cast<std::int32_t>(V)) << 2) | IntegerForm | Flag;
        return true;
    }
    return false;
}

struct TErrorCode {
    std::uint8_t Code;
    std::string_view Text;
};
// Both directions use this table, code to text and text to code. The first entry is also the text
// for codes not listed, so its place matters.
constexpr std::array<TErrorCode, 7> ErrorCodes{{
    {0x00, "#NULL!"},
    {0x07, "#DIV/0!"},
    {0x0F, "#VALUE!"},
    {0x17, "#REF!"},
    {0x1D, "#NAME?"},
    {NumberErrorCode, "#NUM!"},
    {0x2A, "#N/A"},
}};

// A null is reported with empty text. A value that cannot be turned into text is reported by its
// type name, so the caller still gets the invalid value error and not the conversion's own.
[[noreturn]] void InvalidValue(const Variant& Value)
{
    std::string text;
    if (!Value.IsNull()) {
        try {
            text = VariantToText(Value);
        } catch (const Exception&) {
            text = VarTypeName(Value.VarType());
        }
    }
    ExcelError(msg::InvalidCellValue, text);
}

// A number for a NUMBER or RK cell; values that are no number raise
// "Invalid cell value".
double NumberOf(const Variant& Value)
{
    // A date is stored as its number. Conversion errors are replaced here, so both numeric
    // SetValue methods fail with the same message.
    try {
        return Value.VarType() == varDate ? Value.AsDate() : Value.AsDouble();
    } catch (const Exception&) {
        InvalidValue(Value);
    }
}

// DataSize counts the six header bytes too and has to satisfy the size the constructor of T
// requires, such as 14 for a NUMBER.
template <typename T>
std::unique_ptr<T> NewCell(std::uint16_t Id, int DataSize, std::uint16_t aRow, std::uint16_t aCol, std::uint16_t aXF)
{
    ByteArray data(static_cast<std::size_t>(DataSize));
    SetWord(data, 0, aRow);
    SetWord(data, 2, aCol);
    SetWord(data, 4, aXF);
    return std::make_unique<T>(Id, std::move(data));
}

} // namespace

Variant xlsAdapter::NumberCellValue(double Value)
{
    // Bits that hold no number (NaN) or an infinity are the error no number stands for.
    return std::isfinite(Value) ? Variant(Value) : BoolErrValue(NumberErrorCode, 1);
}

double xlsAdapter::DecodeRK(std::uint32_t RK)
{
    // The signed shift drops the flags and keeps the sign, so 0xFFFFFFFE gives -1. In the other
    // form the flags are masked out before the bits become the upper half of a double.
    double value = (RK & IntegerForm) ? static_cast<double>(static_cast<std::int32_t>(RK) >> 2)
                                      : std::bit_cast<double>(static_cast<std::uint64_t>(RK & ~3u) << 32);
    // The division applies to both forms: 4000007 has both flags set and gives 1000001 / 100 =
    // 10000.01.
    if (RK & DividedBy100)
        value /= 100;
    return value;
}

bool EncodeRK(std::uint32_t& RK, double X)
{
    // The plain value is tried first, so the division flag is used only when the value does not
    // fit without it. RK is written only on success, and a NaN always fails because it never
    // equals its decoded self.
    const std::pair<long double, std::uint32_t> tries[] = {{1.0L, 0}, {100.0L, DividedBy100}};
    for (const auto& [multiplier, flag] : tries) {
        // One rounding from the exact product, so 0.01 * 100 is exactly 1.
        const double v = static_cast<double>(static_cast<long double>(X) * multiplier);
        std::uint32_t rk = 0;
        // Multiplying and dividing by 100 can move a value by one unit in
        // the last place; such a value is kept as a NUMBER instead.
        if (RKForm(v, flag, rk) && DecodeRK(rk) == X) {
            RK = rk;
            return true;
        }
    }
    return false;
}

bool IsRKEncodable(double X)
{
    std::uint32_t rk = 0;
    return EncodeRK(rk, X);
}

std::unique_ptr<TBlankRecord> TBlankRecord::CreateFromData(std::uint16_t aRow, std::uint16_t aCol, std::uint16_t aXF)
{
    return NewCell<TBlankRecord>(xlr::BLANK, 6, aRow, aCol, aXF);
}

TNumberRecord::TNumberRecord(std::uint16_t aId, ByteArray aData) : TCellRecord(aId, std::move(aData))
{
    // GetValue and SetValue copy bytes 6 to 13 without a check of their own and rely on this one.
    RequireSize(ValueOffset + 8);
}

std::unique_ptr<TNumberRecord> TNumberRecord::CreateFromData(std::uint16_t aRow, std::uint16_t aCol,
                                                             std::uint16_t aXF)
{
    return NewCell<TNumberRecord>(xlr::NUMBER, 14, aRow, aCol, aXF);
}

Variant TNumberRecord::GetValue() const
{
    double value = 0;
    std::memcpy(&value, Data.data() + ValueOffset, sizeof value);
    return NumberCellValue(value);
}

void TNumberRecord::SetValue(const Variant& Value)
{
    // The conversion comes before the copy, so a value that raises leaves the stored number
    // unchanged.
    const double value = NumberOf(Value);
    std::memcpy(Data.data() + ValueOffset, &value, sizeof value);
}

TRKRecord::TRKRecord(std::uint16_t aId, ByteArray aData) : TCellRecord(aId, std::move(aData))
{
    RequireSize(ValueOffset + 4);
}

std::unique_ptr<TRKRecord> TRKRecord::CreateFromData(std::uint16_t aRow, std::uint16_t aCol, std::uint16_t aXF)
{
    return NewCell<TRKRecord>(xlr::RK, 10, aRow, aCol, aXF);
}

Variant TRKRecord::GetValue() const
{
    return NumberCellValue(DecodeRK(GetCardinal(Data, ValueOffset)));
}

void TRKRecord::SetValue(const Variant& Value)
{
    std::uint32_t rk = 0;
    // A number such as 1/3 fits neither form and raises before Data is touched.
    if (!EncodeRK(rk, NumberOf(Value)))
        InvalidValue(Value);
    SetCardinal(Data, ValueOffset, rk);
}

TBoolErrRecord::TBoolErrRecord(std::uint16_t aId, ByteArray aData) : TCellRecord(aId, std::move(aData))
{
    RequireSize(ValueOffset + 2);
}

std::unique_ptr<TBoolErrRecord> TBoolErrRecord::CreateFromData(std::uint16_t aRow, std::uint16_t aCol,
                                                               std::uint16_t aXF)
{
    return NewCell<TBoolErrRecord>(xlr::BOOLERR, 8, aRow, aCol, aXF);
}

Variant xlsAdapter::BoolErrValue(std::uint8_t Value, std::uint8_t IsError)
{
    // The second byte decides how the first is read: as a Boolean when it is zero, otherwise as an
    // error code.
    if (IsError == 0)
        return Value != 0;
    for (const TErrorCode& error : ErrorCodes)
        if (error.Code == Value)
            return std::string(error.Text);
    return std::string(ErrorCodes[0].Text);
}

Variant TBoolErrRecord::GetValue() const
{
    return BoolErrValue(Data[ValueOffset], Data[ValueOffset + 1]);
}

void TBoolErrRecord::SetValue(const Variant& Value)
{
    if (Value.VarType() == varBoolean) {
        Data[ValueOffset] = Value.AsBoolean() ? 1 : 0;
        Data[ValueOffset + 1] = 0;
        return;
    }
    if (Value.VarType() != varString)
        InvalidValue(Value);
    const std::string text = Value.AsString();
    // The match is exact, including case, so "#n/a" is refused. Both value bytes change together,
    // or neither does when no text matches.
    for (const TErrorCode& error : ErrorCodes) {
        if (error.Text == text) {
            Data[ValueOffset] = error.Code;
            Data[ValueOffset + 1] = 1;
            return;
        }
    }
    ExcelError(msg::InvalidCellErrorCode, text);
}

TMultipleValueRecord::TMultipleValueRecord(std::uint16_t aId, ByteArray aData, int CellSize, TCellKind Kind)
    : TBaseRecord(aId, std::move(aData)), FCellSize(CellSize), FKind(Kind)
{
    // Six bytes are row, first column and last column; the rest are cells. This check precedes the
    // reads below and demands at least one cell.
    RequireSize(6 + CellSize);
    if ((DataSize() - 6) % CellSize != 0)
        ExcelError(msg::InvalidRecordId, Id);
    // The last column is the final word of the record. Three cells starting at column 2 must end
    // at column 4.
    const int lastColumn = GetWord(Data, DataSize() - 2);
    if (lastColumn != FirstColumn() + CellCount() - 1)
        ExcelError(msg::InvalidRecordId, Id);
    if (lastColumn > 255)
        ExcelError(msg::InvalidCol, lastColumn);
}

// CurrentCol is the cursor shared with Eof, so a caller loops until Eof and gets the cells from
// left to right.
TCellSlot TMultipleValueRecord::ExtractOneCell()
{
    if (Eof())
        ReadError(msg::ErrReadingRecord);
    // Each cell is its format followed by its value bytes.
    const std::size_t first = 4 + static_cast<std::size_t>(CurrentCol) * static_cast<std::size_t>(FCellSize);
    // For the third cell of a MULRK, first is 4 + 2 * 6 = 16: the format is at byte 16 and the
    // value at bytes 18 to 21.
    TCellSlot slot = TCellSlot::Blank(FirstColumn() + CurrentCol, GetWord(Data, static_cast<std::int64_t>(first)));
    slot.Kind = FKind;
    // A MULBLANK cell is only its two format bytes, so nothing is copied for it.
    std::copy(Data.begin() + static_cast<std::ptrdiff_t>(first) + 2,
              Data.begin() + static_cast<std::ptrdiff_t>(first) + FCellSize, slot.Value);
    ++CurrentCol;
    return slot;
}
