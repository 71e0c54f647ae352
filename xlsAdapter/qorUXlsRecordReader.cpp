// Reading records, their CONTINUE chains and companions from the workbook
// stream, and reading data and strings across CONTINUE boundaries.
#include "xlsAdapter/qorUXlsRecordReader.h"

#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsCellRecords.h"
#include "xlsAdapter/qorUXlsLabelRecords.h"
#include "xlsAdapter/qorUXlsRecordFactory.h"
#include "xlsAdapter/qorUXlsSST.h"

#include <algorithm>
#include <array>

using namespace xlsAdapter;

bool ReadRecordHeader(TOle2File& DataStream, TRecordHeader& RecordHeader)
{
    if (DataStream.NextEof(3)) {
        RecordHeader = {xlr::EOF_, 0, true};
        return false;
    }
    std::uint8_t bytes[4];
    DataStream.ReadMem(bytes, 4);
    RecordHeader = {GetWord(bytes, 0), GetWord(bytes, 2), false};
    return true;
}

namespace {

// Creates the object of a record read at offset; a refusal names the
// record's place in the stream.
std::unique_ptr<TBaseRecord> CreateAt(std::uint16_t Id, std::int64_t Offset, ByteArray Data, TRecordCreator Create)
{
    std::unique_ptr<TBaseRecord> record;
    try {
        record = Create(Id, std::move(Data));
    } catch (const EExcelException& e) {
        RecordError(Id, Offset, e.Message());
    }
    record->StreamOffset = Offset;
    return record;
}

// Reads a record's data and creates its object.
std::unique_ptr<TBaseRecord> ReadOneRecord(TOle2File& DataStream, const TRecordHeader& header,
                                           TRecordCreator create)
{
    const std::int64_t offset = DataStream.Position() - 4;
    ByteArray data(header.Size);
    DataStream.ReadMem(data.data(), header.Size);
    return CreateAt(header.Id, offset, std::move(data), create);
}

TRecordCreator CreatorFor(const TRecordClass* RecordClass)
{
    return RecordClass ? RecordClass->Create : CreateRecord;
}

std::unique_ptr<TBaseRecord> CreateContinue(std::uint16_t id, ByteArray data)
{
    return std::make_unique<TContinueRecord>(id, std::move(data));
}

bool CanPrecedeString(std::uint16_t id)
{
    return id == xlr::FORMULA || id == xlr::SHRFMLA || id == xlr::ARRAY || id == xlr::TABLE;
}

// Attaches what follows Record (whose next header is in RecordHeader): its
// CONTINUE chain and companions, refusing companions of other records.
void AttachFollowers(TOle2File& DataStream, TRecordHeader& RecordHeader, TBaseRecord& Record,
                     const TRecordClass* recordClass)
{
    if (RecordHeader.EndOfStream)
        return;
    const std::uint16_t id = Record.Id;
    switch (RecordHeader.Id) {
    case xlr::CONTINUE:
        AddContinueRecords(DataStream, Record, RecordHeader);
        break;
    case xlr::TABLE:
    case xlr::ARRAY:
    case xlr::HLINKTOOLTIP: {
        const std::uint16_t owner = RecordHeader.Id == xlr::HLINKTOOLTIP ? xlr::HLINK : xlr::FORMULA;
        if (id != owner)
            RecordError(RecordHeader.Id, DataStream.Position() - 4, msg::ErrExcelInvalid);
        // Until the owner's class models its companion, the companion comes
        // back from the next call as a record of its own.
        if (recordClass && recordClass->AttachCompanion)
            recordClass->AttachCompanion(Record, LoadRecord(DataStream, RecordHeader));
        break;
    }
    case xlr::STRING:
        if (!CanPrecedeString(id))
            RecordError(RecordHeader.Id, DataStream.Position() - 4, msg::ErrExcelInvalid);
        break;
    default:
        break;
    }
}

} // namespace

std::uint16_t AddContinueRecords(TOle2File& DataStream, TBaseRecord& Record, TRecordHeader& RecordHeader)
{
    TBaseRecord* last = &Record;
    while (RecordHeader.Id == xlr::CONTINUE && !RecordHeader.EndOfStream) {
        std::unique_ptr<TBaseRecord> link = ReadOneRecord(DataStream, RecordHeader, CreateContinue);
        auto* continueRecord = static_cast<TContinueRecord*>(link.release());
        last->AddContinue(std::unique_ptr<TContinueRecord>(continueRecord));
        last = continueRecord;
        ReadRecordHeader(DataStream, RecordHeader);
    }
    return RecordHeader.Id;
}

std::unique_ptr<TBaseRecord> LoadRecord(TOle2File& DataStream, TRecordHeader& RecordHeader)
{
    if (RecordHeader.Id == xlr::FILEPASS)
        RecordError(RecordHeader.Id, DataStream.Position() - 4, msg::FileIsPasswordProtected);
    const TRecordClass* recordClass = FindRecordClass(RecordHeader.Id);
    std::unique_ptr<TBaseRecord> record = ReadOneRecord(DataStream, RecordHeader, CreatorFor(recordClass));
    ReadRecordHeader(DataStream, RecordHeader);
    AttachFollowers(DataStream, RecordHeader, *record, recordClass);
    return record;
}

namespace {

// Whether the record that follows belongs to the one before it, as its
// CONTINUE chain or companion, or must be checked against it.
bool FollowsItsOwner(const TRecordHeader& Next)
{
    if (Next.EndOfStream)
        return false;
    switch (Next.Id) {
    case xlr::CONTINUE:
    case xlr::TABLE:
    case xlr::ARRAY:
    case xlr::HLINKTOOLTIP:
    case xlr::STRING:
        return true;
    default:
        return false;
    }
}

// Multiple-cell records: the bytes of each cell (its format and its value
// bytes) and the kind of entry the cells become.
struct TMultipleLayout {
    std::uint16_t Id;
    int CellSize;
    TCellKind Kind;
};
constexpr std::array<TMultipleLayout, 2> MultipleLayouts{{
    {xlr::MULBLANK, 2, TCellKind::Blank},
    {xlr::MULRK, 6, TCellKind::RK},
}};
// Row, first column and last column around the cells.
constexpr int MultipleFrameSize = 6;
constexpr int MaxMultipleSize = MultipleFrameSize + 6 * (xlr::MaxCol + 1);

// The layout of a multiple-cell record whose size holds whole cells, one at
// least and no more than a row has; null for any other record.
const TMultipleLayout* MultipleLayoutOf(const TRecordHeader& Header)
{
    for (const TMultipleLayout& layout : MultipleLayouts) {
        if (layout.Id != Header.Id)
            continue;
        const int cellBytes = Header.Size - MultipleFrameSize;
        const bool whole = cellBytes >= layout.CellSize && cellBytes % layout.CellSize == 0 &&
                           cellBytes / layout.CellSize <= xlr::MaxCol + 1;
        return whole ? &layout : nullptr;
    }
    return nullptr;
}

std::uint16_t WordAt(std::span<const std::uint8_t> Data, std::size_t At)
{
    return static_cast<std::uint16_t>(Data[At] | Data[At + 1] << 8);
}

// The entries of a plain cell record's data; false for a column past the sheet.
bool SplitSingle(std::span<const std::uint8_t> Data, TCellSlot Slot, TPlainCells& Cells)
{
    const int col = WordAt(Data, 2);
    if (col > xlr::MaxCol)
        return false;
    Cells.Row = WordAt(Data, 0);
    Slot.Col = static_cast<std::uint8_t>(col);
    Slot.XF = WordAt(Data, 4);
    std::copy(Data.begin() + 6, Data.end(), Slot.Value);
    Cells.Slots[0] = Slot;
    Cells.Count = 1;
    return true;
}

// The entries of a multiple-cell record's data; false when its last column
// does not close the span of its cells or lies past the sheet.
bool SplitMultiple(std::span<const std::uint8_t> Data, const TMultipleLayout& Layout, TPlainCells& Cells)
{
    const int count = static_cast<int>(Data.size() - MultipleFrameSize) / Layout.CellSize;
    const int first = WordAt(Data, 2);
    const int last = WordAt(Data, Data.size() - 2);
    if (last != first + count - 1 || last > xlr::MaxCol)
        return false;
    Cells.Row = WordAt(Data, 0);
    Cells.Count = count;
    for (int i = 0; i < count; ++i) {
        // Each cell is its format followed by its value bytes.
        const std::size_t at = 4 + static_cast<std::size_t>(i * Layout.CellSize);
        TCellSlot& slot = Cells.Slots[static_cast<std::size_t>(i)];
        slot = TCellSlot::Blank(first + i, WordAt(Data, at));
        slot.Kind = Layout.Kind;
        std::copy(Data.begin() + static_cast<std::ptrdiff_t>(at + 2),
                  Data.begin() + static_cast<std::ptrdiff_t>(at) + Layout.CellSize, slot.Value);
    }
    return true;
}

} // namespace

namespace {

// A LABELSST of its plain size: row, column, format and the string's index.
constexpr int SharedStringSize = 10;

// Whether the header is that of a single plain cell, with Slot's kind set.
bool SinglePlainCell(const TRecordHeader& Header, TCellSlot& Slot)
{
    if (Header.Id == xlr::LABELSST && Header.Size == SharedStringSize) {
        Slot.Kind = TCellKind::SharedString;
        return true;
    }
    return TCellSlot::PlainLayout(Header.Id, Header.Size, Slot);
}

} // namespace

std::unique_ptr<TBaseRecord> LoadRecordOrPlainCells(TOle2File& DataStream, TRecordHeader& RecordHeader,
                                                    TPlainCells& Cells)
{
    TCellSlot slot;
    const bool single = SinglePlainCell(RecordHeader, slot);
    const TMultipleLayout* multiple = single ? nullptr : MultipleLayoutOf(RecordHeader);
    if (!single && !multiple)
        return LoadRecord(DataStream, RecordHeader);
    const TRecordHeader header = RecordHeader;
    const std::int64_t offset = DataStream.Position() - 4;
    Cells.Offset = offset;
    std::array<std::uint8_t, MaxMultipleSize> buffer;
    const std::span<const std::uint8_t> data(buffer.data(), header.Size);
    DataStream.ReadMem(buffer.data(), header.Size);
    ReadRecordHeader(DataStream, RecordHeader);
    if (!FollowsItsOwner(RecordHeader) &&
        (multiple ? SplitMultiple(data, *multiple, Cells) : SplitSingle(data, slot, Cells)))
        return nullptr;
    // Rare: the cells have followers, or columns the record object refuses
    // or deals with.
    const TRecordClass* recordClass = FindRecordClass(header.Id);
    std::unique_ptr<TBaseRecord> record =
        CreateAt(header.Id, offset, ByteArray(data.begin(), data.end()), CreatorFor(recordClass));
    AttachFollowers(DataStream, RecordHeader, *record, recordClass);
    return record;
}

void BindSharedString(TPlainCells& Cells, TSST& Strings)
{
    TCellSlot& slot = Cells.Slots[0];
    const std::uint32_t index = slot.SharedEntry();
    if (index >= static_cast<std::uint32_t>(Strings.Count()))
        RecordError(xlr::LABELSST, Cells.Offset, msg::ErrExcelInvalid);
    const std::uint32_t entry = Strings.Items(static_cast<int>(index));
    Strings.AddReference(entry, 1);
    slot = TCellSlot::SharedString(slot.Col, slot.XF, entry);
}

void ReadMemAcrossContinue(const TBaseRecord*& Record, int& Pos, int Count, void* Dest)
{
    auto* out = static_cast<std::uint8_t*>(Dest);
    int done = 0;
    while (done < Count) {
        rtl::TByteCursor cursor = Record->Cursor();
        cursor.Seek(static_cast<std::size_t>(Pos));
        if (cursor.AtEnd()) {
            if (!Record->Continue)
                cursor.Fail(FormatMessage(msg::ContinuationMissing, Count - done));
            Record = Record->Continue.get();
            Pos = 0;
            continue;
        }
        const int n = std::min(Count - done, static_cast<int>(cursor.Remaining()));
        const auto bytes = cursor.Bytes(static_cast<std::size_t>(n));
        if (out)
            std::copy(bytes.begin(), bytes.end(), out + done);
        done += n;
        Pos += n;
    }
}

void ReadStrAcrossContinue(const TBaseRecord*& Record, int& Pos, std::string& ShortData, int Count, int& CharsRead,
                           std::uint8_t& OptionFlags, std::uint8_t& ActiveOptionFlags, std::u16string& WideData)
{
    while (CharsRead < Count) {
        rtl::TByteCursor cursor = Record->Cursor();
        cursor.Seek(static_cast<std::size_t>(Pos));
        if (cursor.AtEnd()) {
            // Each CONTINUE that carries string characters starts with an
            // option byte of its own.
            if (!Record->Continue || Record->Continue->DataSize() < 1)
                cursor.Fail(FormatMessage(msg::StringContinuationMissing, Count - CharsRead));
            Record = Record->Continue.get();
            OptionFlags = Record->Data[0];
            Pos = 1;
            continue;
        }
        // Any 16-bit part turns the whole string 16-bit.
        if ((OptionFlags & 1) && !(ActiveOptionFlags & 1)) {
            const std::size_t kept = std::min<std::size_t>(ShortData.size(), static_cast<std::size_t>(CharsRead));
            WideData.assign(kept, u'\0');
            for (std::size_t i = 0; i < kept; ++i)
                WideData[i] = static_cast<std::uint8_t>(ShortData[i]);
            ActiveOptionFlags |= 1;
        }
        const int width = (OptionFlags & 1) ? 2 : 1;
        const int chars = std::min(Count - CharsRead, static_cast<int>(cursor.Remaining()) / width);
        if (chars == 0)
            cursor.Fail(msg::CharacterCutInHalf);
        const std::uint8_t* bytes = cursor.Bytes(static_cast<std::size_t>(chars * width)).data();
        if (ActiveOptionFlags & 1) {
            WideData.resize(std::max<std::size_t>(WideData.size(), static_cast<std::size_t>(CharsRead + chars)));
            for (int i = 0; i < chars; ++i)
                WideData[CharsRead + i] = width == 2 ? static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8))
                                                     : static_cast<char16_t>(bytes[i]);
        } else {
            ShortData.resize(std::max<std::size_t>(ShortData.size(), static_cast<std::size_t>(CharsRead + chars)));
            std::copy(bytes, bytes + chars, ShortData.data() + CharsRead);
        }
        CharsRead += chars;
        Pos += chars * width;
    }
}
