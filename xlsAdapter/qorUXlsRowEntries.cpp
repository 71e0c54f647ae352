// ROW entries: their bytes, moving with rows and columns, saving, and the
// list of them by row number.
#include "xlsAdapter/qorUXlsRowEntries.h"

#include "platform/rtl/ScopeExit.h"
#include "xlsAdapter/qorUOle2Impl.h"

#include <algorithm>

using namespace xlsAdapter;

namespace {
constexpr int StandardHeight = 255;
// With low byte 0 and high byte 1, a new row's options make IsModified false.
constexpr std::uint16_t StandardOptions = 0x0100;
} // namespace

TRowEntry::TRowEntry(std::uint16_t Row)
{
    SetWord(FData, 0, Row);
    SetWord(FData, 6, StandardHeight);
    SetWord(FData, 12, StandardOptions);
    SetWord(FData, 14, xlr::NormalStyleXF);
}

TRowEntry::TRowEntry(std::unique_ptr<TBaseRecord> Record)
{
    // The size check must come first: the copy below then moves exactly 16 bytes and fills FData
    // completely.
    Record->RequireSize(DataSize);
    if (Record->DataSize() > DataSize || Record->Continue)
        FRecord = std::move(Record);
    else
        std::copy(Record->Data.begin(), Record->Data.end(), FData.begin());
}

TRowEntry TRowEntry::Copy() const
{
    TRowEntry copy(0);
    copy.FData = FData;
    if (FRecord)
        copy.FRecord = FRecord->DoCopyTo();
    return copy;
}

// The field getters read through this span, so they work on either storage. It points into the
// entry or its record, so don't hold it while the entry is moved or destroyed.
std::span<const std::uint8_t> TRowEntry::Data() const
{
    return FRecord ? std::span<const std::uint8_t>(FRecord->Data) : std::span<const std::uint8_t>(FData);
}

std::span<std::uint8_t> TRowEntry::Bytes()
{
    return FRecord ? std::span<std::uint8_t>(FRecord->Data) : std::span<std::uint8_t>(FData);
}

std::uint16_t TRowEntry::XF() const
{
    return IsFormatted() ? GetWord(Data(), 14) & 0x0FFF : xlr::NormalStyleXF;
}

void TRowEntry::SetXF(std::uint16_t Value)
{
    // XF() ignores the word at 14 unless bit 0x80 is set, so the flag has to go with the value.
    SetOptions(Options() | 0x0080 | 0x0100);
    SetWord(Bytes(), 14, Value);
}

void TRowEntry::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                         const TSheetInfo& SheetInfo)
{
    if (SheetInfo.InsSheet < 0 || SheetInfo.FormulaSheet != SheetInfo.InsSheet)
        return;
    // Shift a copy first so that a failure leaves the entry unchanged.
    std::array<std::uint8_t, 4> rowCol{};
    std::copy_n(Data().begin(), rowCol.size(), rowCol.begin());
    if (GetWord(rowCol, 0) >= aRowPos)
        IncWord(rowCol, 0, aRowCount, 65535);
    if (GetWord(rowCol, 2) >= aColPos)
        IncWord(rowCol, 2, aColCount, 255);
    std::copy(rowCol.begin(), rowCol.end(), Bytes().begin());
}

// Offsets may be negative. The sums must stay within 0..65535, since the casts would wrap them.
void TRowEntry::ArrangeCopyRowsAndCols(int RowOffset, int ColOffset)
{
    SetWord(Bytes(), 0, static_cast<std::uint16_t>(Row() + RowOffset));
    SetWord(Bytes(), 2, static_cast<std::uint16_t>(MinCol() + ColOffset));
}

int TRowEntry::TotalSize() const
{
    return FRecord ? FRecord->TotalSize() : 4 + DataSize;
}

void TRowEntry::Save(TOle2File& DataStream) const
{
    if (FRecord) {
        FRecord->SaveToStream(DataStream);
        return;
    }
    DataStream.WriteHeader(xlr::ROW, DataSize);
    DataStream.Write(FData);
}

// MaxCol is one past the last column. A row with MinCol 2 and MaxCol 10 saved for columns 3..5 is
// written with 3 and 6, then gets 2 and 10 back.
void TRowEntry::SaveRangeToStream(TOle2File& DataStream, int aMinCol, int aMaxCol)
{
    const std::uint16_t oldMin = MinCol();
    const std::uint16_t oldMax = MaxCol();
    if (oldMin < aMinCol)
        SetMinCol(static_cast<std::uint16_t>(aMinCol));
    if (oldMax > aMaxCol + 1)
        SetMaxCol(static_cast<std::uint16_t>(aMaxCol + 1));
    // Restores the span even when Save throws, so a partial save leaves the entry as it was.
    const rtl::ScopeExit restore([&] {
        SetMinCol(oldMin);
        SetMaxCol(oldMax);
    });
    Save(DataStream);
}

void TRowRecordList::AddRecord(TRowEntry aRow)
{
    // Read before aRow is moved from.
    const int row = aRow.Row();
    if (row < Count()) {
        if (FItems[static_cast<std::size_t>(row)])
            ExcelError(msg::DuplicatedRowRecord);
        FItems[static_cast<std::size_t>(row)] = std::move(aRow);
        return;
    }
    // Pads with empty items so that the new one lands at its row number: with Count 3 and row 5,
    // items 3 and 4 stay empty.
    FItems.resize(static_cast<std::size_t>(row));
    FItems.emplace_back(std::move(aRow));
}

// The pointer goes stale once the list grows, inserts or erases.
TRowEntry* TRowRecordList::GetItems(int Index) const
{
    if (!HasRow(Index))
        ExcelError(msg::MissingRowRecord, Index);
    return &*FItems[static_cast<std::size_t>(Index)];
}

bool TRowRecordList::HasRow(int Index) const
{
    return Index >= 0 && Index < Count() && FItems[static_cast<std::size_t>(Index)];
}

void TRowRecordList::AddRow(int Index)
{
    if (!HasRow(Index))
        AddRecord(TRowEntry(static_cast<std::uint16_t>(Index)));
}

void TRowRecordList::Remove(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    // An inner item is only emptied because erasing it would shift the later rows off their
    // numbers. Empty items may remain at the end after a pop, so Count can exceed the last used
    // row plus one.
    if (Index == Count() - 1)
        FItems.pop_back();
    else
        FItems[static_cast<std::size_t>(Index)].reset();
}

// Appends without renumbering, so items match their row numbers only if this list was empty.
void TRowRecordList::CopyFrom(const TRowRecordList& aList)
{
    FItems.reserve(FItems.size() + aList.FItems.size());
    for (const std::optional<TRowEntry>& item : aList.FItems)
        FItems.push_back(item ? std::optional<TRowEntry>(item->Copy()) : std::nullopt);
}

int TRowRecordList::RowHeight(int aRow) const
{
    return HasRow(aRow) ? GetItems(aRow)->Height() : 0;
}

void TRowRecordList::SetRowHeight(int aRow, int Height)
{
    AddRow(aRow);
    GetItems(aRow)->SetHeight(static_cast<std::uint16_t>(Height));
    GetItems(aRow)->ManualHeight();
}

// A missing row is not created, even for false, and goes on reporting automatic height.
void TRowRecordList::AutoRowHeight(int aRow, bool Value)
{
    if (!HasRow(aRow))
        return;
    if (Value)
        GetItems(aRow)->AutoHeight();
    else
        GetItems(aRow)->ManualHeight();
}

bool TRowRecordList::IsAutoRowHeight(int aRow) const
{
    return !HasRow(aRow) || GetItems(aRow)->IsAutoHeight();
}

// Changes the row numbers stored in the entries, not their places in the list.
void TRowRecordList::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                              const TSheetInfo& SheetInfo)
{
    for (std::optional<TRowEntry>& item : FItems)
        if (item)
            item->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void TRowRecordList::DeleteRows(int aRow, int aRowCount, const TSheetInfo& SheetInfo)
{
    const int first = std::clamp(aRow, 0, Count());
    const int last = std::clamp(aRow + aRowCount, first, Count());
    // Erasing comes first, so that the loop meets only rows past the deleted ones. Deleting 3 rows
    // at 2 brings old row 5 to item 2, and its stored 5 becomes 2.
    FItems.erase(FItems.begin() + first, FItems.begin() + last);
    for (int i = std::max(aRow, 0); i < Count(); ++i)
        if (HasRow(i))
            GetItems(i)->ArrangeInsertRowsAndCols(aRow, -aRowCount, 0, 0, SheetInfo);
}

void TRowRecordList::InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo)
{
    const int rows = LastRow - FirstRow + 1;
    // Existing rows are renumbered before any copy goes in, as the copies get their final numbers
    // below and must not shift again.
    for (int i = std::max(DestRow, 0); i < Count(); ++i)
        if (HasRow(i))
            GetItems(i)->ArrangeInsertRowsAndCols(DestRow, rows * aCount, 0, 0, SheetInfo);
    int dest = DestRow;
    int inserted = 0;
    for (int k = 0; k < aCount; ++k) {
        for (int row = FirstRow; row <= LastRow; ++row) {
            // Copies inserted above the source push it down.
            const int source = FirstRow >= DestRow ? row + inserted : row;
            std::optional<TRowEntry> copy;
            if (HasRow(source)) {
                copy = GetItems(source)->Copy();
                // The offset is taken from the copy's stored row, which may already have been
                // shifted above.
                copy->ArrangeCopyRowsAndCols(dest - copy->Row(), 0);
            }
            if (dest > Count())
                FItems.resize(static_cast<std::size_t>(dest));
            // Empty source rows are inserted too, keeping later items aligned with their row
            // numbers.
            FItems.insert(FItems.begin() + dest, std::move(copy));
            ++dest;
            ++inserted;
        }
    }
}

std::int64_t TRowRecordList::TotalSize() const
{
    std::int64_t size = 0;
    for (const std::optional<TRowEntry>& item : FItems)
        if (item)
            size += item->TotalSize();
    return size;
}

std::int64_t TRowRecordList::TotalRangeSize(const TXlsCellRange& CellRange) const
{
    std::int64_t size = 0;
    // Bottom is included. The range's columns don't matter, since cutting the column span changes
    // values but not the record's length.
    for (int row = CellRange.Top; row <= CellRange.Bottom; ++row)
        size += GetItems(row)->TotalSize();
    return size;
}
