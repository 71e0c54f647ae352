// A row's block of cells: plain entries and owned records, column search,
// shifting, and writing with runs joined into multiple-cell records.
#include "xlsAdapter/qorUXlsCellRow.h"

#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsCellRecords.h"
#include "xlsAdapter/qorUXlsFormula.h"
#include "xlsAdapter/qorUXlsLabelRecords.h"
#include "xlsAdapter/qorUXlsSST.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

using namespace xlsAdapter;

namespace {

// A record's data opens with row, column and format, one 16-bit word each, so its value starts at
// byte 3 * 2 = 6.
constexpr int ValueOffset = 6;
// The largest number the 16-bit FCount and FCapacity can hold. MakeRoom and Reserve cap at it
// before they narrow a size.
constexpr int MaxCells = 65535;

// A joined run's header, row, first column and last column.
constexpr int MulHeaderSize = 4 + 6;
// A LABELSST cell: its row, column and format, then the string's index.
constexpr int SharedStringValueBytes = 4;

// Ties a record id to its entry kind and to the number of value bytes after the first six. A
// NUMBER record thus has 6 + 8 = 14 data bytes.
struct TPlainLayout {
    std::uint16_t Id;
    TCellKind Kind;
    int ValueBytes;
};
// LayoutOf indexes this table by kind, so its order must stay that of the first four TCellKind
// values.
constexpr std::array<TPlainLayout, 4> PlainLayouts{{
    {xlr::BLANK, TCellKind::Blank, 0},
    {xlr::NUMBER, TCellKind::Number, 8},
    {xlr::RK, TCellKind::RK, 4},
    {xlr::BOOLERR, TCellKind::BoolErr, 2},
}};

// Takes Blank, Number, RK or BoolErr only. Record and SharedString lie past the table's four
// entries, so callers must deal with them first.
const TPlainLayout& LayoutOf(TCellKind Kind)
{
    return PlainLayouts[static_cast<std::size_t>(Kind)];
}

// Reads back the address EntryFor stored in the value bytes. It means something only for a Record
// entry, and the entry goes on owning the record.
TCellRecord* RecordOf(const TCellSlot& Slot)
{
    TCellRecord* record = nullptr;
    std::memcpy(&record, Slot.Value, sizeof record);
    return record;
}

// EntryFor leaves a Record entry's Col at 0, so the column has to come from the record itself.
int ColumnOf(const TCellSlot& Slot)
{
    return Slot.Kind == TCellKind::Record ? RecordOf(Slot)->Column() : Slot.Col;
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

[[noreturn]] void IndexOutOfBounds(int Index)
{
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// A plain cell's column after a shift; a column past the sheet raises.
std::uint8_t ShiftedColumn(int Col, int Delta)
{
    // The sum is taken as an int, so column 250 moved by 10 gives 260 and is refused instead of
    // wrapping to 4 in the byte. A negative sum is refused too.
    const int shifted = Col + Delta;
    if (!InRange(shifted, 0, xlr::MaxCol))
        ExcelError(msg::InvalidCol, shifted);
    return static_cast<std::uint8_t>(shifted);
}

// Gathers one record's data before it is written in one piece.
class TRecordBody {
public:
    // Low byte first, whatever the host's byte order: 0x0102 is stored as 02 01. Cardinal builds
    // on this and puts the low word first.
    void Word(std::uint16_t Value)
    {
        FBytes[FSize++] = static_cast<std::uint8_t>(Value);
        FBytes[FSize++] = static_cast<std::uint8_t>(Value >> 8);
    }
    void Cardinal(std::uint32_t Value)
    {
        Word(static_cast<std::uint16_t>(Value));
        Word(static_cast<std::uint16_t>(Value >> 16));
    }
    void Bytes(const std::uint8_t* Data, int Count)
    {
        std::memcpy(FBytes.data() + FSize, Data, static_cast<std::size_t>(Count));
        FSize += static_cast<std::size_t>(Count);
    }
    // The header's length leaves out its own four bytes, which WriteRange adds to its totals. The
    // longest body, 6 + 6 * 256 = 1542 bytes, fits the 16-bit length.
    void WriteAs(TOle2File& DataStream, std::uint16_t Id) const
    {
        DataStream.WriteHeader(Id, static_cast<std::uint16_t>(FSize));
        DataStream.WriteMem(FBytes.data(), static_cast<std::int64_t>(FSize));
    }

private:
    // The longest body: a MULRK run over all 256 columns. Only the bytes
    // written are read, so the buffer is not cleared for every cell.
    std::array<std::uint8_t, 6 + 6 * (xlr::MaxCol + 1)> FBytes;
    // Both the next write position and the end of the bytes that hold data.
    std::size_t FSize = 0;
};

// The id of a cell written alone; WriteRange picks MULRK or MULBLANK itself for a joined run. Not
// for Record entries, whose id is in the record.
std::uint16_t IdOf(TCellKind Kind)
{
    return Kind == TCellKind::SharedString ? xlr::LABELSST : LayoutOf(Kind).Id;
}

int ValueBytesOf(TCellKind Kind)
{
    return Kind == TCellKind::SharedString ? SharedStringValueBytes : LayoutOf(Kind).ValueBytes;
}

} // namespace

// The base of the other factories: kind and value bytes keep their defaults. Col is cut to a byte
// without a check, so it must already be 0 to 255.
TCellSlot TCellSlot::Blank(int Col, std::uint16_t XF)
{
    TCellSlot slot;
    slot.Col = static_cast<std::uint8_t>(Col);
    slot.XF = XF;
    return slot;
}

TCellSlot TCellSlot::Number(int Col, std::uint16_t XF, double Value)
{
    TCellSlot slot = Blank(Col, XF);
    slot.Kind = TCellKind::Number;
    std::memcpy(slot.Value, &Value, sizeof Value);
    return slot;
}

// Slot is assigned only once the encoding has succeeded. After false it still holds what it held
// before, and the caller can use Number instead.
bool TCellSlot::RK(int Col, std::uint16_t XF, double Value, TCellSlot& Slot)
{
    std::uint32_t rk = 0;
    if (!EncodeRK(rk, Value))
        return false;
    Slot = Blank(Col, XF);
    Slot.Kind = TCellKind::RK;
    SetCardinal(Slot.Value, 0, rk);
    return true;
}

// Value first, then the error flag: GetValue reads the two bytes in this order and WriteRange
// writes them so.
TCellSlot TCellSlot::BoolErr(int Col, std::uint16_t XF, std::uint8_t Value, std::uint8_t IsError)
{
    TCellSlot slot = Blank(Col, XF);
    slot.Kind = TCellKind::BoolErr;
    slot.Value[0] = Value;
    slot.Value[1] = IsError;
    return slot;
}

// Takes no reference on Entry. The caller must already hold one, which passes to the row when the
// slot is added.
TCellSlot TCellSlot::SharedString(int Col, std::uint16_t XF, std::uint32_t Entry)
{
    TCellSlot slot = Blank(Col, XF);
    slot.Kind = TCellKind::SharedString;
    SetCardinal(slot.Value, 0, Entry);
    return slot;
}

std::uint32_t TCellSlot::SharedEntry() const
{
    return GetCardinal(Value, 0);
}

// Id and size must both match: a NUMBER of 14 data bytes passes, one of 15 does not. Only Kind is
// set; the other members of Slot stay as they were.
bool TCellSlot::PlainLayout(std::uint16_t Id, int DataSize, TCellSlot& Slot)
{
    for (const TPlainLayout& layout : PlainLayouts) {
        if (layout.Id == Id && DataSize == ValueOffset + layout.ValueBytes) {
            Slot.Kind = layout.Kind;
            return true;
        }
    }
    return false;
}

bool TCellSlot::FromRecord(const TCellRecord& Record, TCellSlot& Slot)
{
    TCellSlot slot;
    // A record's column is a 16-bit word but an entry's is a byte, so a column past the sheet has
    // to stay in a record. The kind goes to a local slot, which leaves the caller's Slot untouched
    // on false.
    if (Record.Continue || Record.Column() > xlr::MaxCol || !PlainLayout(Record.Id, Record.DataSize(), slot))
        return false;
    Slot = Blank(Record.Column(), Record.XF());
    Slot.Kind = slot.Kind;
    // PlainLayout has matched the size exactly, so the data holds all the bytes copied here.
    std::memcpy(Slot.Value, Record.Data.data() + ValueOffset, static_cast<std::size_t>(LayoutOf(slot.Kind).ValueBytes));
    return true;
}

// Freeing the block alone would leak the owned records and keep the string references, as entries
// have no destructor of their own.
TCellRecordList::~TCellRecordList()
{
    Clear();
}

// Other's counts become 0 along with its block, so its destructor finds no entries to release. It
// keeps its row and table and can be filled again.
TCellRecordList::TCellRecordList(TCellRecordList&& Other) noexcept
    : FSlots(std::move(Other.FSlots)), FStrings(Other.FStrings), FCount(std::exchange(Other.FCount, 0)),
      FCapacity(std::exchange(Other.FCapacity, 0)), FRow(Other.FRow), Sorted(Other.Sorted)
{
}

TCellRecordList& TCellRecordList::operator=(TCellRecordList&& Other) noexcept
{
    // Without this test, assigning a row to itself would clear its cells first.
    if (this != &Other) {
        // Must run before FStrings changes, as the old cells' references go back to the old table.
        Clear();
        FSlots = std::move(Other.FSlots);
        FStrings = Other.FStrings;
        FCount = std::exchange(Other.FCount, 0);
        FCapacity = std::exchange(Other.FCapacity, 0);
        FRow = Other.FRow;
        Sorted = Other.Sorted;
    }
    return *this;
}

TCellSlot& TCellRecordList::Slot(int Index) const
{
    // Tested against the count, not the capacity: entries beyond the count hold no cells.
    if (Index < 0 || Index >= Count())
        IndexOutOfBounds(Index);
    return FSlots[static_cast<std::size_t>(Index)];
}

int TCellRecordList::Column(int Index) const
{
    return ColumnOf(Slot(Index));
}

std::uint16_t TCellRecordList::XF(int Index) const
{
    const TCellSlot& slot = Slot(Index);
    // A record keeps the format in its own data; the XF of a Record entry is not used.
    return slot.Kind == TCellKind::Record ? RecordOf(slot)->XF() : slot.XF;
}

void TCellRecordList::SetXF(int Index, std::uint16_t Value)
{
    TCellSlot& slot = Slot(Index);
    if (slot.Kind == TCellKind::Record)
        RecordOf(slot)->SetXF(Value);
    else
        slot.XF = Value;
}

// The id of the cell taken alone: an RK cell reports RK even if saving joins it into a MULRK.
std::uint16_t TCellRecordList::Id(int Index) const
{
    const TCellSlot& slot = Slot(Index);
    return slot.Kind == TCellKind::Record ? RecordOf(slot)->Id : IdOf(slot.Kind);
}

Variant TCellRecordList::GetValue(int Index) const
{
    const TCellSlot& slot = Slot(Index);
    switch (slot.Kind) {
    case TCellKind::Blank:
        return {};
    case TCellKind::Number: {
        double value = 0;
        std::memcpy(&value, slot.Value, sizeof value);
        // RK cells go through the same conversion, so a number reads alike in either form.
        return NumberCellValue(value);
    }
    case TCellKind::RK:
        return NumberCellValue(DecodeRK(GetCardinal(slot.Value, 0)));
    case TCellKind::BoolErr:
        return BoolErrValue(slot.Value[0], slot.Value[1]);
    case TCellKind::SharedString:
        return Variant(FStrings->Utf8Text(slot.SharedEntry()));
    case TCellKind::Record:
        break;
    }
    return RecordOf(slot)->GetValue();
}

// The row keeps ownership; the pointer is good only while the cell stays in the row.
TCellRecord* TCellRecordList::Record(int Index) const
{
    const TCellSlot& slot = Slot(Index);
    return slot.Kind == TCellKind::Record ? RecordOf(slot) : nullptr;
}

TFormulaRecord* TCellRecordList::Formula(int Index) const
{
    TCellRecord* record = Record(Index);
    return record && record->Id == xlr::FORMULA ? static_cast<TFormulaRecord*>(record) : nullptr;
}

std::uint32_t TCellRecordList::SharedEntry(int Index) const
{
    // Another kind's value bytes would be read as an offset into the string table, hence the
    // exception.
    const TCellSlot& slot = Slot(Index);
    if (slot.Kind != TCellKind::SharedString)
        throw EAssertionFailed("Cell " + std::to_string(Index) + " is no shared text");
    return slot.SharedEntry();
}

// Index may equal the count, which means appending. Growing replaces the block, so a reference to
// an entry does not outlive this call.
void TCellRecordList::MakeRoom(int Index, int Extra)
{
    if (Index < 0 || Index > Count())
        IndexOutOfBounds(Index);
    if (Count() + Extra <= FCapacity)
        return;
    // Checked before the cap in the next statement, so the capped size is still enough. A row
    // filled one by one grows from 0 to 2, 6 and 14 entries.
    if (Count() + Extra > MaxCells)
        ExcelError(msg::TooManyEntries, MaxCells + 1, MaxCells);
    // Doubles: loading fits each block to its row once the row is complete.
    Reallocate(static_cast<std::uint16_t>(std::min(std::max(2 * FCount + 2, Count() + Extra), MaxCells)));
}

// Capacity must not be below FCount, or the copy would overrun the new block. The new block is
// made first, so a failed allocation leaves the row as it was. Ownership moves with the copied
// bytes: the old block is freed without releasing its entries.
void TCellRecordList::Reallocate(std::uint16_t Capacity)
{
    std::unique_ptr<TCellSlot[]> slots;
    if (Capacity > 0) {
        slots = std::make_unique<TCellSlot[]>(Capacity);
        std::copy(FSlots.get(), FSlots.get() + FCount, slots.get());
    }
    FSlots = std::move(slots);
    FCapacity = Capacity;
}

// Only ever grows the block. It is a hint, not a limit: MakeRoom still grows the row if more cells
// come.
void TCellRecordList::Reserve(int Count)
{
    if (Count > FCapacity)
        Reallocate(static_cast<std::uint16_t>(std::min(Count, MaxCells)));
}

// Sorted is left alone, so Index must be a place that keeps the column order, such as the one Find
// returns.
void TCellRecordList::InsertSlot(int Index, const TCellSlot& Slot)
{
    // Comes first because ReleaseShared below needs the table.
    RequireTable(Slot);
    try {
        MakeRoom(Index);
    } catch (...) {
        // Gives back string references only. The callers that pass an owned record therefore make
        // room before they build its entry.
        ReleaseShared({&Slot, 1});
        throw;
    }
    TCellSlot* at = FSlots.get() + Index;
    // The ranges overlap and move right, so the copy has to run from the end.
    std::copy_backward(at, FSlots.get() + FCount, FSlots.get() + FCount + 1);
    *at = Slot;
    ++FCount;
}

void TCellRecordList::Add(const TCellSlot& Slot)
{
    Add(std::span<const TCellSlot>(&Slot, 1));
}

void TCellRecordList::Add(std::span<const TCellSlot> Slots)
{
    if (Slots.empty())
        return;
    try {
        MakeRoom(Count(), static_cast<int>(Slots.size()));
    } catch (...) {
        ReleaseShared(Slots);
        throw;
    }
    // -1 stands for no cell yet, which makes the first cell of an empty row count as sorted.
    int previous = Count() == 0 ? -1 : Column(Count() - 1);
    for (const TCellSlot& slot : Slots) {
        RequireTable(slot);
        // After column 4, adding 5 and 7 keeps the row sorted. A second 7 clears the flag, since 7
        // < 7 is false, and the flag then stays false for the cells after it.
        Sorted = previous < 0 || (Sorted && previous < ColumnOf(slot));
        previous = ColumnOf(slot);
    }
    // The entries are taken only after each slot has passed the table check.
    std::copy(Slots.begin(), Slots.end(), FSlots.get() + FCount);
    FCount = static_cast<std::uint16_t>(FCount + Slots.size());
}

void TCellRecordList::Insert(int Index, const TCellSlot& Slot)
{
    InsertSlot(Index, Slot);
}

namespace {

// The entry for Record: its plain form, or the record itself, which the
// entry then owns.
TCellSlot EntryFor(std::unique_ptr<TCellRecord> Record)
{
    // When a plain form exists, the record is destroyed on return, its values having been copied.
    TCellSlot slot;
    if (TCellSlot::FromRecord(*Record, slot))
        return slot;
    slot.Kind = TCellKind::Record;
    // From here on the entry's bytes are the only owner, so the entry must reach a row. Col and XF
    // stay 0, as the record has both.
    TCellRecord* owned = Record.release();
    std::memcpy(slot.Value, &owned, sizeof owned);
    return slot;
}

} // namespace

void TCellRecordList::Add(std::unique_ptr<TCellRecord> Record)
{
    // Room first, so that nothing can fail once the entry owns the record.
    MakeRoom(Count());
    // Read before the record is moved away in the call below.
    if (Count() == 0)
        FRow = Record->Row();
    Add(EntryFor(std::move(Record)));
}

void TCellRecordList::Insert(int Index, std::unique_ptr<TCellRecord> Record)
{
    // Checks the index and makes room while the unique_ptr still owns the record, so an exception
    // here frees it.
    MakeRoom(Index);
    if (Count() == 0)
        FRow = Record->Row();
    InsertSlot(Index, EntryFor(std::move(Record)));
}

// The entry turns into a blank, so a second call on it releases nothing. Column and format are
// left as they are.
void TCellRecordList::ReleaseRecord(TCellSlot& Slot) const noexcept
{
    if (Slot.Kind == TCellKind::Record) {
        std::unique_ptr<TCellRecord> owned(RecordOf(Slot));
        Slot.Kind = TCellKind::Blank;
    } else if (Slot.Kind == TCellKind::SharedString) {
        FStrings->Release(Slot.SharedEntry());
        Slot.Kind = TCellKind::Blank;
    }
}

void TCellRecordList::RequireTable(const TCellSlot& Slot) const
{
    if (Slot.Kind == TCellKind::SharedString && !FStrings)
        throw EAssertionFailed("A shared text in a row without a string table");
}

void TCellRecordList::ReleaseShared(std::span<const TCellSlot> Slots) const noexcept
{
    for (const TCellSlot& slot : Slots)
        if (slot.Kind == TCellKind::SharedString)
            FStrings->Release(slot.SharedEntry());
}

void TCellRecordList::Delete(int Index)
{
    // Slot checks Index, which the raw pointers of the next step depend on. The release has to
    // come before the copy overwrites the entry.
    ReleaseRecord(Slot(Index));
    // Closes the gap leftwards. The old last place keeps a stale duplicate, which the lowered
    // count puts out of reach of Clear's loop, so nothing is released twice.
    std::copy(FSlots.get() + Index + 1, FSlots.get() + FCount, FSlots.get() + Index);
    --FCount;
}

// Row number and string table survive, so the list can be refilled; the first record added then
// sets the row anew.
void TCellRecordList::Clear()
{
    for (std::uint32_t i = 0; i < FCount; ++i)
        ReleaseRecord(FSlots[i]);
    FSlots.reset();
    FCount = 0;
    FCapacity = 0;
    Sorted = true;
}

void TCellRecordList::AddCopy(const TCellRecordList& Source, int Index)
{
    MakeRoom(Count());
    // InsertSlot does not keep this flag, so it is worked out here, while the last cell is still
    // the one before the copy.
    Sorted = Count() == 0 || (Sorted && Column(Count() - 1) < Source.Column(Index));
    InsertCopy(Count(), Source, Index, 0);
}

void TCellRecordList::InsertCopy(int Index, const TCellRecordList& Source, int SourceIndex, int ColOffset)
{
    MakeRoom(Index);
    // A copy of the entry, as growing this row may move Source's block.
    TCellSlot slot = Source.Slot(SourceIndex);
    if (slot.Kind == TCellKind::SharedString) {
        // Shifted before a reference is taken, so a column past the sheet raises with no count to
        // undo.
        slot.Col = ShiftedColumn(slot.Col, ColOffset);
        // A row that has no table yet adopts the source's.
        if (!FStrings)
            FStrings = Source.FStrings;
        if (FStrings == Source.FStrings) {
            // Within one table the text is not copied: the new cell just counts as one more user
            // of the entry.
            FStrings->AddReference(slot.SharedEntry(), 1);
        } else {
            // Another workbook's text becomes an entry of this row's table.
            TSST& from = *Source.FStrings;
            const int position = FStrings->AddString(from.Text(slot.SharedEntry()), from.Runs(slot.SharedEntry()));
            SetCardinal(slot.Value, 0, FStrings->Items(position));
        }
        InsertSlot(Index, slot);
        return;
    }
    if (slot.Kind != TCellKind::Record) {
        slot.Col = ShiftedColumn(slot.Col, ColOffset);
        InsertSlot(Index, slot);
        return;
    }
    std::unique_ptr<TBaseRecord> copy = RecordOf(slot)->DoCopyTo();
    std::unique_ptr<TCellRecord> record(static_cast<TCellRecord*>(copy.release()));
    // Moved before EntryFor looks at it, so the plain form is chosen by the final column.
    record->ArrangeCopyRowsAndCols(0, ColOffset);
    InsertSlot(Index, EntryFor(std::move(record)));
}

// For an empty row this frees the block altogether.
void TCellRecordList::ShrinkToFit()
{
    if (FCapacity > FCount)
        Reallocate(FCount);
}

void TCellRecordList::Sort()
{
    // Stable, so cells that share a column keep the order in which they were added.
    std::stable_sort(FSlots.get(), FSlots.get() + FCount,
                     [](const TCellSlot& a, const TCellSlot& b) { return ColumnOf(a) < ColumnOf(b); });
    Sorted = true;
}

bool TCellRecordList::Find(int Col, int& Index)
{
    // Sorting changes positions, so indexes taken before this call may name other cells
    // afterwards.
    if (!Sorted)
        Sort();
    const TCellSlot* first = FSlots.get();
    const TCellSlot* found =
        std::lower_bound(first, first + FCount, Col, [](const TCellSlot& slot, int col) { return ColumnOf(slot) < col; });
    // With columns 2, 5 and 9, looking for 5 gives index 1 and true, 6 gives 2 and false, 10 gives
    // 3 and false. In the last case the test against Count keeps the end from being read. Among
    // duplicates the first is found.
    Index = static_cast<int>(found - first);
    return Index < Count() && ColumnOf(*found) == Col;
}

void TCellRecordList::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                               const TSheetInfo& SheetInfo)
{
    // Plain cells move only with operations on their own sheet, as cell
    // records do. Their shifts are checked before anything moves: a row or
    // column past the sheet raises as a record's row or column word would.
    const bool ownSheet = SheetInfo.InsSheet >= 0 && SheetInfo.FormulaSheet == SheetInfo.InsSheet;
    const bool hasPlainCells =
        std::any_of(FSlots.get(), FSlots.get() + FCount, [](const TCellSlot& s) { return s.Kind != TCellKind::Record; });
    std::uint16_t row = FRow;
    // Works out the new column without storing it, so it serves both the trial pass and the final
    // one. Record entries get their Col back unchanged.
    const auto shifted = [&](const TCellSlot& slot) {
        std::uint16_t col = slot.Col;
        if (slot.Kind != TCellKind::Record && col >= aColPos)
            IncWordVar(col, aColCount, xlr::MaxCol);
        return static_cast<std::uint8_t>(col);
    };
    if (ownSheet) {
        // The row is range-checked here only if plain cells depend on it; in a row of records
        // alone, each record deals with its own row word.
        if (row >= aRowPos && hasPlainCells)
            IncWordVar(row, aRowCount, 65535);
        else if (row >= aRowPos)
            row = static_cast<std::uint16_t>(row + aRowCount);
        // A trial pass: the results are dropped, and only an exception from a column that does not
        // fit matters.
        if (aColCount != 0)
            for (std::uint32_t i = 0; i < FCount; ++i)
                (void)shifted(FSlots[i]);
    }
    // Records are told even of changes on another sheet, since a formula here may refer to cells
    // there.
    for (std::uint32_t i = 0; i < FCount; ++i)
        if (FSlots[i].Kind == TCellKind::Record)
            RecordOf(FSlots[i])->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
    if (!ownSheet)
        return;
    // Stored only after the records have moved, so an exception from one of them leaves the plain
    // cells' row and columns as they were.
    FRow = row;
    if (aColCount != 0)
        for (std::uint32_t i = 0; i < FCount; ++i)
            FSlots[i].Col = shifted(FSlots[i]);
}

void TCellRecordList::ArrangeCopyRowsAndCols(int RowOffset, int ColOffset)
{
    for (std::uint32_t i = 0; i < FCount; ++i) {
        TCellSlot& slot = FSlots[i];
        if (slot.Kind == TCellKind::Record)
            RecordOf(slot)->ArrangeCopyRowsAndCols(RowOffset, ColOffset);
        else if (ColOffset != 0)
            slot.Col = ShiftedColumn(slot.Col, ColOffset);
    }
    // Plain cells store no row of their own, so this one change moves them all.
    FRow = static_cast<std::uint16_t>(FRow + RowOffset);
}

namespace {
// Columns 0 to 255 and rows 0 to 65535, the whole sheet.
constexpr TXlsCellRange WholeSheet{0, 0, 255, 65535};
}

void TCellRecordList::SaveToStream(TOle2File& DataStream)
{
    WriteRange(&DataStream, WholeSheet, false);
}

void TCellRecordList::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange)
{
    WriteRange(&DataStream, CellRange, false);
}

// With no stream, WriteRange takes the same path and only counts, so sizes follow the same joining
// rules as the written data.
std::int64_t TCellRecordList::FixTotalSize(bool NeedsRecalc) const
{
    return WriteRange(nullptr, WholeSheet, NeedsRecalc);
}

std::int64_t TCellRecordList::TotalRangeSize(const TXlsCellRange& CellRange, bool NeedsRecalc) const
{
    return WriteRange(nullptr, CellRange, NeedsRecalc);
}

// Returns the bytes of the row's cells within the range, record headers included, and also writes
// them when there is a stream.
std::int64_t TCellRecordList::WriteRange(TOle2File* DataStream, const TXlsCellRange& CellRange,
                                         bool NeedsRecalc) const
{
    if (FCount == 0 || !InRange(FRow, CellRange.Top, CellRange.Bottom))
        return 0;
    std::int64_t total = 0;
    std::uint32_t i = 0;
    while (i < FCount) {
        const TCellSlot& slot = FSlots[i];
        if (!InRange(ColumnOf(slot), CellRange.Left, CellRange.Right)) {
            ++i;
            continue;
        }
        if (slot.Kind == TCellKind::Record) {
            TCellRecord* record = RecordOf(slot);
            if (DataStream)
                record->SaveToStream(*DataStream);
            total += record->FixTotalSize(NeedsRecalc);
            ++i;
            continue;
        }
        // Blanks and RK cells in adjacent columns join into one record.
        std::uint32_t end = i + 1;
        // RK cells in columns 3, 4, 5 and 7 give a run of three and a single cell; a range ending
        // at column 4 cuts the run to two. Each step raises the column by exactly one, so a run
        // has at most 256 cells and fits TRecordBody.
        if (slot.Kind == TCellKind::Blank || slot.Kind == TCellKind::RK)
            while (end < FCount && FSlots[end].Kind == slot.Kind && FSlots[end].Col == FSlots[end - 1].Col + 1 &&
                   FSlots[end].Col <= CellRange.Right)
                ++end;
        const int cells = static_cast<int>(end - i);
        const int valueBytes = ValueBytesOf(slot.Kind);
        const bool joined = cells > 1;
        // Three joined RK cells take 10 + 3 * (2 + 4) = 28 bytes, against 3 * 14 = 42 as single
        // records.
        total += joined ? MulHeaderSize + cells * (2 + valueBytes) : 4 + ValueOffset + valueBytes;
        if (DataStream) {
            TRecordBody body;
            body.Word(FRow);
            body.Word(slot.Col);
            // A single cell's data is row, column, format and value, just like the start of a run,
            // so one loop builds both forms.
            for (std::uint32_t k = i; k < end; ++k) {
                body.Word(FSlots[k].XF);
                // The slot holds a table offset, which means nothing in the file; the index the
                // entry is saved under goes out instead.
                if (slot.Kind == TCellKind::SharedString)
                    body.Cardinal(FStrings->SavedIndex(FSlots[k].SharedEntry()));
                else
                    body.Bytes(FSlots[k].Value, valueBytes);
            }
            if (joined)
                body.Word(FSlots[end - 1].Col);
            body.WriteAs(*DataStream, !joined                    ? IdOf(slot.Kind)
                                      : slot.Kind == TCellKind::RK ? xlr::MULRK
                                                                   : xlr::MULBLANK);
        }
        i = end;
    }
    return total;
}
