// Formula cells and the records that travel with them.
#include "xlsAdapter/qorUXlsFormula.h"

#include "xlsAdapter/qorUXlsRowColEntries.h"
#include "xlsAdapter/qorUXlsStrings.h"
#include "xlsAdapter/qorUXlsTokenArray.h"
#include "xlsAdapter/qorXlsFormulaMessages.h"

#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstring>

namespace {

// The result takes the eight bytes from 6 to 13, and the marker at 12 is the last word of those
// eight. As part of a little-endian double, 0xFFFF there could only belong to a NaN, so no finite
// number is mistaken for a special result.
constexpr int ResultOffset = 6;
constexpr int SpecialResultMarker = 12;
constexpr int OptionsOffset = 14;
constexpr std::uint16_t CalculateOnLoad = 0x0002;
constexpr std::uint8_t ResultString = 0;
constexpr std::uint8_t ResultBoolean = 1;
constexpr std::uint8_t ResultError = 2;
// A result that is nothing at all: readers show an empty cell until the
// formula is calculated.
constexpr std::uint8_t ResultEmpty = 3;
// Four bytes, written as two words, that end where the token count begins at 20. SetFormulaValue
// clears both.
constexpr int ChainOffset = 16;
// Days from the 1900 date system's origin to the 1904 one's.
constexpr double Dates1904Offset = 1462;
// Character bytes of a text result in the STRING record and in each of its
// CONTINUE records (which repeat the option byte first).
constexpr std::size_t StringFirstChars = 8219;
constexpr std::size_t StringContinueChars = 8218;
// Range, reserved byte and use count before a shared formula's tokens.
constexpr int SharedFormulaHead = 8;

// The STRING record of a text result, continued when the text is long.
std::unique_ptr<TBaseRecord> StringRecord(const std::string& Text)
{
    const TExcelString text(2, rtl::Utf8ToUtf16(Text));
    ByteArray bytes(static_cast<std::size_t>(text.TotalSize()));
    text.CopyToPtr(bytes, 0);
    constexpr std::size_t header = 3;  // count and option byte
    // A 16-bit character is never cut between two records.
    const std::size_t charSize = static_cast<std::size_t>(text.GetCharSize());
    // For 16-bit text the integer division rounds 8219 down to 8218 and leaves 8218 as it is; for
    // one-byte text both limits stay unchanged.
    const std::size_t firstChars = StringFirstChars / charSize * charSize;
    const std::size_t continueChars = StringContinueChars / charSize * charSize;
    // Text that fits gives a single record and the loop below does not run. With 10000 one-byte
    // characters there are 10003 bytes: 8222 go here and the remaining 1781 into one CONTINUE
    // record.
    const std::size_t first = std::min(bytes.size(), header + firstChars);
    auto record = std::make_unique<TBaseRecord>(xlsAdapter::xlr::STRING, ByteArray(bytes.begin(), bytes.begin() + first));
    TBaseRecord* tail = record.get();
    for (std::size_t pos = first; pos < bytes.size(); pos += continueChars) {
        const std::size_t end = std::min(bytes.size(), pos + continueChars);
        ByteArray data{text.OptionFlags};
        data.insert(data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                    bytes.begin() + static_cast<std::ptrdiff_t>(end));
        // The records form a chain in which each one owns the next, so the tail has to move on for
        // the next piece to hang behind this one.
        tail->Continue = std::make_unique<TContinueRecord>(xlsAdapter::xlr::CONTINUE, std::move(data));
        tail = tail->Continue.get();
    }
    return record;
}

// Writes a result that is not a number. Boolean true becomes the bytes 01 00 01 00 00 00 FF FF.
// The clearing comes first so that nothing of an earlier double stays between the kind, the value
// and the marker.
void SetSpecialResult(ByteArray& Data, std::uint8_t Kind, std::uint8_t Value)
{
    std::fill(Data.begin() + ResultOffset, Data.begin() + ResultOffset + 8, 0);
    Data[ResultOffset] = Kind;
    Data[ResultOffset + 2] = Value;
    SetWord(Data, SpecialResultMarker, 0xFFFF);
}

} // namespace

// The size check has to come first, since the fixed offsets below, up to the token count at 20,
// are read without further checks. CreateFromData passes through here too, with a zeroed result
// that it replaces afterwards.
TFormulaRecord::TFormulaRecord(std::uint16_t aId, ByteArray aData) : TCellRecord(aId, std::move(aData))
{
    RequireSize(TokenStart);
    auto cursor = Cursor();
    // The count covers the tokens alone. Bytes left after them are legal: they hold the extra data
    // that array constants and similar tokens refer to.
    cursor.Seek(TokenStart - 2);
    cursor.Require(cursor.U16() <= cursor.Remaining(), "the formula's tokens reach past the record");
    // With the marker present, the first byte tells the kind and the third the value. An empty
    // result, or an error code without a known text, leaves FormulaValue empty.
    if (GetWord(Data, SpecialResultMarker) == 0xFFFF) {
        const std::uint8_t kind = Data[ResultOffset];
        const std::uint8_t value = Data[ResultOffset + 2];
        if (kind == ResultBoolean) {
            FormulaValue = value == 1;
        } else if (kind == ResultError) {
            const std::string_view text = xlsAdapter::ErrorCodeText(value);
            if (text != xlsAdapter::fm::ErrUnknown)
                FormulaValue = std::string(text);
        }
        // A text result waits for the STRING record that follows.
    } else {
        double value = 0;
        std::memcpy(&value, Data.data() + ResultOffset, sizeof value);
        FormulaValue = value;
    }
    // The bit is added with OR so that the other option bits from the file survive.
    SetWord(Data, OptionsOffset, GetWord(Data, OptionsOffset) | CalculateOnLoad);
}

// Lays out a complete record and hands it to the constructor, which checks the token count like
// that of a record from a file. SetFormulaValue then stores the real result, and when it raises no
// record is returned.
std::unique_ptr<TFormulaRecord> TFormulaRecord::CreateFromData(std::uint16_t aRow, std::uint16_t aCol,
                                                               std::uint16_t aXF, std::span<const std::uint8_t> Tokens,
                                                               const Variant& aValue, bool Options1904)
{
    // The header stops two bytes before TokenStart because Tokens begins with its own count. The
    // bytes not set below stay zero.
    ByteArray data(TokenStart - 2);
    SetWord(data, 0, aRow);
    SetWord(data, 2, aCol);
    SetWord(data, 4, aXF);
    data.insert(data.end(), Tokens.begin(), Tokens.end());
    auto formula = std::make_unique<TFormulaRecord>(xlsAdapter::xlr::FORMULA, std::move(data));
    formula->SetFormulaValue(aValue, Options1904);
    return formula;
}

// Takes out the STRING record of an earlier text result; other followers keep their places and
// their order.
void TFormulaRecord::DropStringRecord()
{
    std::erase_if(FFollowers, [](const auto& record) { return record->Id == xlsAdapter::xlr::STRING; });
}

void TFormulaRecord::SetFormulaValue(const Variant& v, bool Options1904)
{
    // All edits go to this copy, and a new STRING record is built on the side. A value kind that
    // raises in the switch therefore leaves the record, its value and its followers as they were.
    ByteArray data = Data;
    std::unique_ptr<TBaseRecord> text;
    // What GetValue returns later may differ from v: null becomes empty, a date becomes its
    // number, and an error code becomes its text.
    Variant value = v;
    switch (v.VarType()) {
    case varEmpty:
    case varNull:
        SetSpecialResult(data, ResultEmpty, 0);
        value = Variant();
        break;
    case varBoolean:
        SetSpecialResult(data, ResultBoolean, v.AsBoolean() ? 1 : 0);
        break;
    case varString:
        // An empty text is stored as the empty kind, because a result marked as text would need a
        // STRING record behind it.
        if (v.AsString().empty()) {
            SetSpecialResult(data, ResultEmpty, 0);
            value = Variant();
            break;
        }
        SetSpecialResult(data, ResultString, 0);
        text = StringRecord(v.AsString());
        break;
    case varError: {
        // A code the file format has no text for reads as #VALUE!.
        const std::int32_t code = v.AsError();
        // The range is tested before the cast to a byte; without it, code 256 would wrap to 0 and
        // be looked up as another error.
        const bool known = code >= 0 && code <= 0xFF &&
                           xlsAdapter::ErrorCodeText(static_cast<std::uint8_t>(code)) != xlsAdapter::fm::ErrUnknown;
        const std::uint8_t written = known ? static_cast<std::uint8_t>(code) : xlsAdapter::errValue;
        SetSpecialResult(data, ResultError, written);
        value = std::string(xlsAdapter::ErrorCodeText(written));
        break;
    }
    case varDate:
    case varInteger:
    case varLongWord:
    case varInt64:
    case varDouble:
    case varCurrency: {
        // Only a date is shifted, and only for a 1904-based workbook: day 2000 is stored as 538. A
        // plain number is written as it is.
        const double number = v.VarType() == varDate ? v.AsDate() - (Options1904 ? Dates1904Offset : 0) : v.AsDouble();
        std::memcpy(data.data() + ResultOffset, &number, sizeof number);
        value = number;
        break;
    }
    default:
        xlsAdapter::ExcelError(xlsAdapter::msg::InvalidCellValue, VarTypeName(v.VarType()));
    }
    // The two words are cleared whatever the kind of the new result, and the option bits are kept
    // apart from the added one.
    SetWord(data, ChainOffset, 0);
    SetWord(data, ChainOffset + 2, 0);
    SetWord(data, OptionsOffset, GetWord(data, OptionsOffset) | CalculateOnLoad);
    Data = std::move(data);
    FormulaValue = std::move(value);
    // The old STRING record has to go before the new one is appended, or a second text result
    // would leave two of them behind the formula. For any other kind the drop is all that is
    // needed.
    DropStringRecord();
    if (text)
        FFollowers.push_back(std::move(text));
}

// The copy gets its own ARRAY, TABLE and follower records, so changing or moving it leaves those
// of the source alone. The casts hold because the DoCopyTo of these two classes creates their own
// type.
std::unique_ptr<TBaseRecord> TFormulaRecord::DoCopyTo() const
{
    std::unique_ptr<TBaseRecord> copy = CopyAs<TFormulaRecord>();
    auto& formula = static_cast<TFormulaRecord&>(*copy);
    if (FArrayRecord)
        formula.FArrayRecord.reset(static_cast<TArrayRecord*>(CopyTo(FArrayRecord.get()).release()));
    if (FTableRecord)
        formula.FTableRecord.reset(static_cast<TTableRecord*>(CopyTo(FTableRecord.get()).release()));
    // A STRING record copied here is removed again by SetFormulaValue below, so that call has to
    // stay after this loop.
    for (const auto& follower : FFollowers)
        formula.FFollowers.push_back(CopyTo(follower.get()));
    // A copy computes its own result, often from other cells.
    formula.SetFormulaValue(Variant());
    return copy;
}

// Both tests are needed: the first byte of an ordinary number such as 1.0 is 0 as well, which
// equals the text kind.
bool TFormulaRecord::HasTextResult() const
{
    return GetWord(Data, SpecialResultMarker) == 0xFFFF && Data[ResultOffset] == ResultString;
}

// A STRING record gives its text to FormulaValue only when the result is marked as text. Other
// records are just kept, to be written after the formula in the order they came.
void TFormulaRecord::AddFollower(std::unique_ptr<TBaseRecord> Record)
{
    if (Record->Id == xlsAdapter::xlr::STRING && HasTextResult()) {
        // The text is read before the record is moved into the list, as Record is empty after the
        // move.
        const TBaseRecord* link = Record.get();
        int pos = 0;
        FormulaValue = rtl::Utf16ToUtf8(TExcelString(2, link, pos).Value());
    }
    FFollowers.push_back(std::move(Record));
}

// The whole record must be 27 bytes: the 22 up to the tokens, the token byte, a row word at 23 and
// a column word at 25. When the test fails, Key is left untouched.
bool TFormulaRecord::IsExp(std::uint32_t& Key) const
{
    constexpr int AnchorOnlySize = TokenStart + 5;
    if (DataSize() != AnchorOnlySize || GetWord(Data, TokenStart - 2) != 5 || Data[TokenStart] != xlsAdapter::ptgExp)
        return false;
    // Row 4 and column 2 give 0x00020004. The column is widened before the shift so that a large
    // word cannot overflow a signed int.
    Key = (static_cast<std::uint32_t>(GetWord(Data, TokenStart + 3)) << 16) | GetWord(Data, TokenStart + 1);
    return true;
}

// Keeps this cell's own first 20 bytes, with position, format, result and options, and replaces
// all that follows by the shared count, tokens and extra data.
void TFormulaRecord::MixShared(std::span<const std::uint8_t> SharedData)
{
    // The SHRFMLA record: its range (6 bytes), 2 reserved bytes, then the
    // token count and tokens as a formula holds them.
    constexpr std::size_t SharedTokens = SharedFormulaHead;
    // Ten bytes are the least that can hold the head and the token count; the count is read from
    // Data after the copy, so it must have been there.
    if (SharedData.size() < SharedTokens + 2)
        ReadError("the shared formula it points at has no tokens");
    Data.resize(TokenStart - 2);
    Data.insert(Data.end(), SharedData.begin() + SharedTokens, SharedData.end());
    const std::size_t end = TokenStart + GetWord(Data, TokenStart - 2);
    if (end > Data.size())
        ReadError("the shared formula's tokens reach past its record");
    // The shared tokens hold references relative to whichever cell uses them, so they are worked
    // out for this cell's row and column. This needs the tokens in place and their end checked.
    xlsAdapter::ArrangeTokensShared(Data, TokenStart, end, Row(), Column());
}

namespace {
// The two input cells take four bytes apiece from 8 on, so the second ends at 16.
constexpr int TableMinSize = 16;
constexpr int TableFlags = 6;
constexpr std::uint8_t TableCalculateAlwaysAndOnLoad = 0x03;
constexpr int TableInputs = 8;
constexpr std::uint16_t NoInputRow = 0xFFFF;
} // namespace

TTableRecord::TTableRecord(std::uint16_t aId, ByteArray aData) : TBaseRecord(aId, std::move(aData))
{
    // A record too short to have flags is kept as it came instead of being refused; the size is
    // demanded later, when Arrange has to read the coordinates.
    if (DataSize() > TableFlags)
        Data[TableFlags] |= TableCalculateAlwaysAndOnLoad;
}

void TArrayRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                            const TSheetInfo& SheetInfo, bool OwnSheet)
{
    // The token count sits two bytes earlier, at 12. A record that ends before the tokens has
    // nothing to arrange and is left alone.
    constexpr std::size_t tokensAt = 14;
    if (Data.size() < tokensAt) return;
    ByteArray data = Data;
    // A count that reaches past the record is cut to the bytes that exist.
    const std::size_t end = std::min(data.size(), tokensAt + GetWord(data, tokensAt - 2));
    try {
        // The two zeros are the copy offsets, as this is a move of rows and columns and not a
        // copy. A token that cannot follow ends the method with Data unchanged, and the error is
        // not passed on to the formula.
        xlsAdapter::ArrangeTokensInsert(data, tokensAt, end, aRowPos, aRowCount, 0, aColPos, aColCount, 0, SheetInfo);
    } catch (const xlsAdapter::ETokenException&) {
        return;
    }
    if (OwnSheet) {
        // The shift is done on full integers and skipped for a direction whose count is 0. The
        // last column is compared with 0xFF before it is stored, since the record has a single
        // byte for it.
        TExcelRange block{GetWord(data, 0), GetWord(data, 2), data[4], data[5]};
        if ((aRowCount != 0 && !ShiftRange(block, aRowPos, aRowCount, false)) ||
            (aColCount != 0 && !ShiftRange(block, aColPos, aColCount, true)) || block.C2 > 0xFF)
            return;
        SetWord(data, 0, static_cast<std::uint16_t>(block.R1));
        SetWord(data, 2, static_cast<std::uint16_t>(block.R2));
        data[4] = static_cast<std::uint8_t>(block.C1);
        data[5] = static_cast<std::uint8_t>(block.C2);
    }
    // Tokens and block are taken over together, so the record is not left with one moved and the
    // other not.
    Data = std::move(data);
}

void TTableRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount)
{
    Arrange(aRowPos, aRowCount, 0, aColPos, aColCount, 0);
}

void TTableRecord::ArrangeCopyRowsAndCols(int DeltaRow, int DeltaCol)
{
    // With a count of 0 the positions do not matter, and the offsets alone move the coordinates.
    Arrange(0, 0, DeltaRow, 0, 0, DeltaCol);
}

// A row or column at or after its position moves by the count, then by the
// offset. The new bytes replace the old only when the range stays inside.
void TTableRecord::Arrange(int RowPos, int RowCount, int RowOffset, int ColPos, int ColCount, int ColOffset)
{
    RequireSize(TableMinSize);
    ByteArray data = Data;
    // With position 5 and count 3, row 10 becomes 13 and row 4 stays. In a copy, position and
    // count are 0 and offset -2 turns 10 into 8.
    auto moved = [](int value, int pos, int count, int offset) { return (value >= pos ? value + count : value) + offset; };
    for (const int at : {0, 2}) {
        // The new row is worked out as an int, so that a negative or too large result is seen here
        // before it is narrowed to a word.
        const int row = moved(GetWord(data, at), RowPos, RowCount, RowOffset);
        if (row < 0 || row > xlsAdapter::xlr::MaxRow)
            xlsAdapter::ExcelError(xlsAdapter::msg::TooManyEntries, row, xlsAdapter::xlr::MaxRow);
        SetWord(data, at, static_cast<std::uint16_t>(row));
    }
    for (const int at : {4, 5}) {
        const int col = moved(data[static_cast<std::size_t>(at)], ColPos, ColCount, ColOffset);
        if (col < 0 || col > xlsAdapter::xlr::MaxCol)
            xlsAdapter::ExcelError(xlsAdapter::msg::TooManyEntries, col, xlsAdapter::xlr::MaxCol);
        data[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(col);
    }
    for (const int at : {TableInputs, TableInputs + 4}) {
        const std::uint16_t row = GetWord(data, at);
        const std::uint16_t col = GetWord(data, at + 2);
        // An input that is already none has to be passed over, or its marker would be shifted and
        // could turn into a real cell.
        if (row == NoInputRow || col >= 255)
            continue;
        const int newRow = moved(row, RowPos, RowCount, RowOffset);
        const int newCol = moved(col, ColPos, ColCount, ColOffset);
        // Row and column are judged together: if either leaves the sheet, both words get 0xFFFF,
        // so no half-valid input cell remains.
        const bool inside = newRow >= 0 && newRow <= xlsAdapter::xlr::MaxRow && newCol >= 0 &&
                            newCol <= xlsAdapter::xlr::MaxCol;
        SetWord(data, at, inside ? static_cast<std::uint16_t>(newRow) : NoInputRow);
        SetWord(data, at + 2, inside ? static_cast<std::uint16_t>(newCol) : 0xFFFF);
    }
    Data = std::move(data);
}

TShrFmlaRecord::TShrFmlaRecord(std::uint16_t aId, ByteArray aData) : TBaseRecord(aId, std::move(aData))
{
    // Eight bytes are enough for the range getters, which read offsets 0 to 5 unchecked. Whether
    // tokens follow is tested when MixShared takes them over.
    RequireSize(SharedFormulaHead);
}

std::unique_ptr<TBaseRecord> TShrFmlaRecord::DoCopyTo() const
{
    std::unique_ptr<TBaseRecord> copy = CopyAs<TShrFmlaRecord>();
    // Key is not part of the record's bytes, so it has to be carried over separately for the copy
    // to be found under the same cell.
    static_cast<TShrFmlaRecord&>(*copy).Key = Key;
    return copy;
}

// The map holds plain pointers to records of this list, so a result is good only as long as its
// record stays in the list.
TShrFmlaRecord* TShrFmlaRecordList::Find(std::uint32_t Key) const
{
    const auto found = FByKey.find(Key);
    return found != FByKey.end() ? found->second : nullptr;
}

// Keeps the map in step with the list. Key is read at the moment a record is added, so it must be
// set before that and not changed while the record is listed.
void TShrFmlaRecordList::HandleNotify(TBaseRecord* Record, bool Added)
{
    auto* shared = static_cast<TShrFmlaRecord*>(Record);
    // On a duplicate key, emplace keeps the first record. Removal compares the pointer as well, so
    // taking out the later duplicate does not unlist the first.
    if (Added)
        FByKey.emplace(shared->Key, shared);
    else if (const auto found = FByKey.find(shared->Key); found != FByKey.end() && found->second == shared)
        FByKey.erase(found);
}

// Arrange gets the whole of Data, with any extra data, and the two bounds of the tokens in it. It
// works in place and cannot change the length. Errors other than ETokenException pass through
// unchanged.
template <typename TArrange>
void TFormulaRecord::ArrangeTokens(TArrange Arrange)
{
    try {
        Arrange(std::span<std::uint8_t>(Data), std::size_t{TokenStart}, TokenEnd());
    } catch (const xlsAdapter::ETokenException& e) {
        // Rows and columns are stored from 0 but reported from 1, so the cell at row 4, column 2
        // is named as 5, 3.
        xlsAdapter::ExcelError(xlsAdapter::msg::UnsupportedFormula, Row() + 1, Column() + 1,
                               static_cast<unsigned>(e.Token));
    }
}

void TFormulaRecord::CheckArrangeable() const
{
    // ArrangeTokens is not const because other callers write through it. This lambda takes a span
    // of const bytes, so the cast lets nothing be changed.
    const_cast<TFormulaRecord*>(this)->ArrangeTokens(
        [](std::span<const std::uint8_t> data, std::size_t start, std::size_t end) {
            xlsAdapter::CheckTokens(data, start, end);
        });
}

void TFormulaRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                              const TSheetInfo& SheetInfo)
{
    // This pass writes nothing, so an unsupported token raises while the cell, its table and its
    // tokens are still untouched and the message names the old position.
    CheckArrangeable();
    // The cell and its data table move first: they refuse to leave the
    // sheet before any token changes.
    const bool ownSheet = SheetInfo.InsSheet >= 0 && SheetInfo.FormulaSheet == SheetInfo.InsSheet;
    if (FTableRecord && ownSheet)
        FTableRecord->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount);
    TBaseRowColRecord::ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
    // The array's tokens may refer to the changed sheet even when the formula is on another one,
    // so they are arranged in both cases; ownSheet decides about the block alone.
    if (FArrayRecord)
        FArrayRecord->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo, ownSheet);
    ArrangeTokens([&](std::span<std::uint8_t> data, std::size_t start, std::size_t end) {
        xlsAdapter::ArrangeTokensInsert(data, start, end, aRowPos, aRowCount, 0, aColPos, aColCount, 0, SheetInfo);
    });
}

void TFormulaRecord::ArrangeCopyRowsAndCols(int RowOffset, int ColOffset)
{
    CheckArrangeable();
    // Both sheet numbers are the same, so the tokens are treated as lying on the sheet they refer
    // to.
    TSheetInfo sameSheet;
    sameSheet.InsSheet = 0;
    sameSheet.FormulaSheet = 0;
    if (FTableRecord)
        FTableRecord->ArrangeCopyRowsAndCols(RowOffset, ColOffset);
    ArrangeTokens([&](std::span<std::uint8_t> data, std::size_t start, std::size_t end) {
        xlsAdapter::ArrangeTokensInsert(data, start, end, 0, 0, RowOffset, 0, 0, ColOffset, sameSheet);
    });
    // The cell moves last, so that a token error raised above still names the place it was copied
    // from.
    TBaseRowColRecord::ArrangeCopyRowsAndCols(RowOffset, ColOffset);
}

void TFormulaRecord::ArrangeCopySheet(const TSheetInfo& SheetInfo)
{
    // The cell keeps its row and column in the copied sheet, so the tokens are all that changes
    // here.
    ArrangeTokens([&](std::span<std::uint8_t> data, std::size_t start, std::size_t end) {
        xlsAdapter::ArrangeTokensCopySheet(data, start, end, SheetInfo);
    });
}

void TFormulaRecord::RenumberNames(const std::vector<int>& NewIndex)
{
    ArrangeTokens([&](std::span<std::uint8_t> data, std::size_t start, std::size_t end) {
        xlsAdapter::RenumberNameTokens(data, start, end, NewIndex);
    });
}

// Owner must be a formula record. Any id other than ARRAY is taken as TABLE, so callers may pass
// no third kind. Ownership goes to the formula and replaces an earlier companion.
void TFormulaRecord::AttachCompanion(TBaseRecord& Owner, std::unique_ptr<TBaseRecord> Companion)
{
    auto& formula = static_cast<TFormulaRecord&>(Owner);
    // The record factory made the companion from its id.
    if (Companion->Id == xlsAdapter::xlr::ARRAY)
        formula.SetArrayRecord(std::unique_ptr<TArrayRecord>(static_cast<TArrayRecord*>(Companion.release())));
    else
        formula.SetTableRecord(std::unique_ptr<TTableRecord>(static_cast<TTableRecord*>(Companion.release())));
}

// The order matters to readers: ARRAY or TABLE comes directly behind its FORMULA record, and the
// STRING record and other followers come after that.
void TFormulaRecord::SaveToStream(TOle2File& Workbook)
{
    TCellRecord::SaveToStream(Workbook);
    if (FArrayRecord)
        FArrayRecord->SaveToStream(Workbook);
    if (FTableRecord)
        FTableRecord->SaveToStream(Workbook);
    for (const auto& follower : FFollowers)
        follower->SaveToStream(Workbook);
}

// Has to count the same records that SaveToStream writes; a new kind of attached record must be
// added in both places and in TotalSizeNoHeaders.
int TFormulaRecord::TotalSize() const
{
    int size = TCellRecord::TotalSize();
    if (FArrayRecord)
        size += FArrayRecord->TotalSize();
    if (FTableRecord)
        size += FTableRecord->TotalSize();
    for (const auto& follower : FFollowers)
        size += follower->TotalSize();
    return size;
}

// The same walk as TotalSize, asking each record for its size without headers.
int TFormulaRecord::TotalSizeNoHeaders() const
{
    int size = TCellRecord::TotalSizeNoHeaders();
    if (FArrayRecord)
        size += FArrayRecord->TotalSizeNoHeaders();
    if (FTableRecord)
        size += FTableRecord->TotalSizeNoHeaders();
    for (const auto& follower : FFollowers)
        size += follower->TotalSizeNoHeaders();
    return size;
}
