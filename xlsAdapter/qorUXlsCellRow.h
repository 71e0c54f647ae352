// The cells of one row, kept in one block of small fixed-size entries: a
// plain cell (blank, number, RK, Boolean or error) and a text of the shared
// string table live in their entry, and only the other cells (formulas,
// older texts, records with more bytes than the plain layout) are records of
// their own, which the row owns. A sheet of numbers and texts then costs 12
// bytes a cell and one heap block a row.
#pragma once

#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorUXlsBaseRecords.h"

#include <cstdint>
#include <memory>
#include <span>

class TFormulaRecord;
class TOle2File;
class TSST;

enum class TCellKind : std::uint8_t { Blank, Number, RK, BoolErr, Record, SharedString };

// One cell of a row. Plain cells hold the value bytes of their record as
// read; a Record entry holds the owned record's address; a SharedString
// entry (a LABELSST cell) holds the offset of its shared string table entry,
// of which it holds one reference.
struct TCellSlot {
    std::uint8_t Col = 0;
    TCellKind Kind = TCellKind::Blank;
    std::uint16_t XF = 0;
    std::uint8_t Value[8] = {};

    static TCellSlot Blank(int Col, std::uint16_t XF);
    static TCellSlot Number(int Col, std::uint16_t XF, double Value);
    // False when Value has no exact RK form.
    [[nodiscard]] static bool RK(int Col, std::uint16_t XF, double Value, TCellSlot& Slot);
    static TCellSlot BoolErr(int Col, std::uint16_t XF, std::uint8_t Value, std::uint8_t IsError);
    // A text cell naming the shared string table entry at offset Entry.
    static TCellSlot SharedString(int Col, std::uint16_t XF, std::uint32_t Entry);
    // The entry offset a SharedString slot holds.
    std::uint32_t SharedEntry() const;
    // True, with Slot's kind set, when a record of this id and data size
    // has a plain entry: a BLANK, NUMBER, RK or BOOLERR of its plain size.
    [[nodiscard]] static bool PlainLayout(std::uint16_t Id, int DataSize, TCellSlot& Slot);
    // The plain entry of a BLANK, NUMBER, RK or BOOLERR record of exactly
    // its plain size and without CONTINUE records; false for any other
    // record, which stays a record so that it is written back as read.
    [[nodiscard]] static bool FromRecord(const TCellRecord& Record, TCellSlot& Slot);
};
static_assert(sizeof(TCellSlot) == 12);

class TCellRecordList {
public:
    // The cells of row Row, whose texts are entries of Strings (the
    // workbook's table; none for a row that holds no such texts); a list
    // made empty takes the row of the first record added to it.
    explicit TCellRecordList(int Row = 0, TSST* Strings = nullptr)
        : FStrings(Strings), FRow(static_cast<std::uint16_t>(Row))
    {
    }
    ~TCellRecordList();
    TCellRecordList(TCellRecordList&& Other) noexcept;
    TCellRecordList& operator=(TCellRecordList&& Other) noexcept;
    TCellRecordList(const TCellRecordList&) = delete;
    TCellRecordList& operator=(const TCellRecordList&) = delete;

    int Row() const { return FRow; }
    int Count() const { return static_cast<int>(FCount); }

    // Cell Index: its column, format, the id of the record it is written
    // as, and its value (errors as their texts, "#N/A" …).
    int Column(int Index) const;
    std::uint16_t XF(int Index) const;
    void SetXF(int Index, std::uint16_t Value);
    std::uint16_t Id(int Index) const;
    Variant GetValue(int Index) const;
    // The record of cell Index, or null for a plain cell or a shared text.
    TCellRecord* Record(int Index) const;
    // The formula of cell Index, or null when the cell holds none. Formulas
    // are always records, so the plain cells that fill most rows are told
    // apart by their kind alone.
    TFormulaRecord* Formula(int Index) const;
    // The entry offset of cell Index, a shared text kept without a record.
    std::uint32_t SharedEntry(int Index) const;
    // The table the row's shared texts are entries of.
    TSST* SharedStrings() const { return FStrings; }

    // Appends a cell; a record with a plain form is kept in that form. A
    // SharedString slot hands its entry's reference to the row, which gives
    // it back when the cell goes (or at once when the cell cannot be added).
    void Add(std::unique_ptr<TCellRecord> Record);
    void Add(const TCellSlot& Slot);
    // Appends plain cells, as many one by one would.
    void Add(std::span<const TCellSlot> Slots);
    void Insert(int Index, std::unique_ptr<TCellRecord> Record);
    void Insert(int Index, const TCellSlot& Slot);
    void Delete(int Index);
    void Clear();
    // Appends a copy of cell Index of Source.
    void AddCopy(const TCellRecordList& Source, int Index);
    // Inserts at Index a copy of cell SourceIndex of Source (which may be
    // this row) moved ColOffset columns, as its record would move.
    void InsertCopy(int Index, const TCellRecordList& Source, int SourceIndex, int ColOffset);
    // Makes room for Count cells in all, as the row's span announces them.
    void Reserve(int Count);
    // Fits the block to the cells, once a row is complete.
    void ShrinkToFit();

    void Sort();
    // Binary search by column (sorting first); Index is the match or the
    // position where the column would go.
    bool Find(int Col, int& Index);

    // Every cell moves its row and column as its record would (formulas
    // their references too).
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo);
    void ArrangeCopyRowsAndCols(int RowOffset, int ColOffset);

    // Runs of blanks and of RK cells in adjacent columns are written as one
    // MULBLANK or MULRK; every record cell as it is.
    void SaveToStream(TOle2File& DataStream);
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange);
    std::int64_t TotalSize() const { return FixTotalSize(false); }
    std::int64_t FixTotalSize(bool NeedsRecalc) const;
    std::int64_t TotalRangeSize(const TXlsCellRange& CellRange, bool NeedsRecalc) const;

private:
    TCellSlot& Slot(int Index) const;
    // Checks Index as an insert position and grows the block for Extra more.
    void MakeRoom(int Index, int Extra = 1);
    void InsertSlot(int Index, const TCellSlot& Slot);
    // Releases the record a Record entry owns, or the reference a
    // SharedString entry holds.
    void ReleaseRecord(TCellSlot& Slot) const noexcept;
    // A SharedString slot needs the row's table to be read and given back.
    void RequireTable(const TCellSlot& Slot) const;
    // Gives back the references of Slots' SharedString entries that were not added.
    void ReleaseShared(std::span<const TCellSlot> Slots) const noexcept;
    std::int64_t WriteRange(TOle2File* DataStream, const TXlsCellRange& CellRange, bool NeedsRecalc) const;

    // Moves the entries into a block of Capacity entries.
    void Reallocate(std::uint16_t Capacity);

    // A sheet has many rows, so a row's header is 24 bytes. A row holds up
    // to 65,535 cells: 256 columns, and what duplicates a hostile file adds.
    std::unique_ptr<TCellSlot[]> FSlots;
    TSST* FStrings;
    std::uint16_t FCount = 0;
    std::uint16_t FCapacity = 0;
    std::uint16_t FRow;

public:
    // Cells added in column order keep the row sorted.
    bool Sorted = true;
};
static_assert(sizeof(TCellRecordList) == 24);
