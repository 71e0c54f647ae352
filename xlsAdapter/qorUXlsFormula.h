// Formula cells: the FORMULA record with its token array and last result,
// and the records that travel with it (ARRAY or TABLE, the first cell's
// SHRFMLA, the STRING of a text result), kept in their order.
#pragma once

#include "xlsAdapter/qorUXlsBaseRecordLists.h"
#include "xlsAdapter/qorUXlsBaseRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

// The ARRAY record of an array formula: the block of cells it fills (rows as
// words at 0 and 2, columns as bytes at 4 and 5), then from 12 its token
// count and tokens, references as a formula cell's.
class TArrayRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    std::unique_ptr<TBaseRecord> DoCopyTo() const override { return CopyAs<TArrayRecord>(); }
    // Rows and columns inserted (counts > 0) or deleted (< 0) on SheetInfo's
    // sheet: the tokens follow them as a formula cell's do, and on the
    // array's own sheet (OwnSheet) the block moves, grows or shrinks with
    // them. Nothing changes when a token or the block cannot follow.
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo,
                                  bool OwnSheet);
    void ArrangeCopyRowsAndCols(int, int) {}
};

// The TABLE record of a data table: its range (rows at 0 and 2, columns as
// bytes at 4 and 5), flags at 6, and two input cells (row and column words
// from 8 and from 12; row 0xFFFF or column 255 or more for none).
class TTableRecord : public TBaseRecord {
public:
    // Asks for the table to be calculated always and on load.
    TTableRecord(std::uint16_t aId, ByteArray aData);
    std::unique_ptr<TBaseRecord> DoCopyTo() const override { return CopyAs<TTableRecord>(); }
    // Rows and columns at or after the positions move by the counts; a range
    // leaving the sheet raises "Too many entries…" and changes nothing, an
    // input cell leaving it becomes none.
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount);
    // Every coordinate moves by the offsets, as in a copy.
    void ArrangeCopyRowsAndCols(int DeltaRow, int DeltaCol);

private:
    void Arrange(int RowPos, int RowCount, int RowOffset, int ColPos, int ColCount, int ColOffset);
};

// A shared formula: the range of cells that use it (rows as words at 0 and
// 2, columns as bytes at 4 and 5), then its token count and tokens with
// relative references from offset 8.
class TShrFmlaRecord : public TBaseRecord {
public:
    TShrFmlaRecord(std::uint16_t aId, ByteArray aData);
    std::unique_ptr<TBaseRecord> DoCopyTo() const override;

    int FirstRow() const { return GetWord(Data, 0); }
    int LastRow() const { return GetWord(Data, 2); }
    int FirstCol() const { return Data[4]; }
    int LastCol() const { return Data[5]; }
    // (column << 16) | row of the FORMULA record this one followed in the file.
    std::uint32_t Key = 0;
};

// The shared formulas of a sheet being read, found by their key.
class TShrFmlaRecordList : public TBaseRecordList {
public:
    // The shared formula with that key, or null.
    TShrFmlaRecord* Find(std::uint32_t Key) const;

protected:
    void HandleNotify(TBaseRecord* Record, bool Added) override;

private:
    std::map<std::uint32_t, TShrFmlaRecord*> FByKey;
};

class TFormulaRecord : public TCellRecord {
public:
    // Reads the cached result and asks for a recalculation on load.
    TFormulaRecord(std::uint16_t aId, ByteArray aData);
    // A new formula cell: Tokens as the encoder writes them (count, tokens,
    // extra data) and Value as its last result (an empty value for none; a
    // date in a 1904-based workbook is stored 1462 days less).
    static std::unique_ptr<TFormulaRecord> CreateFromData(std::uint16_t aRow, std::uint16_t aCol, std::uint16_t aXF,
                                                          std::span<const std::uint8_t> Tokens, const Variant& aValue,
                                                          bool Options1904);
    std::unique_ptr<TBaseRecord> DoCopyTo() const override;

    Variant GetValue() const override { return FormulaValue; }
    // Stores v as the last result: a number, date, Boolean or text (with
    // the STRING record a text result needs); an empty value stores none.
    // Other kinds raise "Invalid cell value" and change nothing.
    void SetFormulaValue(const Variant& v, bool Options1904 = false);

    // The token array: its byte count sits at TokenStart - 2.
    static constexpr int TokenStart = 22;

    TArrayRecord* ArrayRecord() const { return FArrayRecord.get(); }
    TTableRecord* TableRecord() const { return FTableRecord.get(); }
    void SetArrayRecord(std::unique_ptr<TArrayRecord> Value) { FArrayRecord = std::move(Value); }
    void SetTableRecord(std::unique_ptr<TTableRecord> Value) { FTableRecord = std::move(Value); }
    // The STRING record that followed this one in the file: it gives a text
    // result its text and is written after the formula.
    void AddFollower(std::unique_ptr<TBaseRecord> Record);

    // A formula whose tokens are only an anchor to a shared formula gives
    // that formula's key: (column << 16) | row of the cell that holds it.
    bool IsExp(std::uint32_t& Key) const;
    // Takes over a shared formula's tokens (the SHRFMLA record's data) for
    // this cell.
    void MixShared(std::span<const std::uint8_t> SharedData);

    // The cell moves with its sheet and its references follow the rows and
    // columns inserted or deleted; a token that cannot be arranged raises
    // "Formula at Row %d, column %d is not supported" and changes nothing.
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                  const TSheetInfo& SheetInfo) override;
    // A copy placed RowOffset rows and ColOffset columns away: relative
    // references move with it.
    void ArrangeCopyRowsAndCols(int RowOffset, int ColOffset) override;
    // In a copy of a sheet: references to the source sheet and its names
    // point at the copy.
    void ArrangeCopySheet(const TSheetInfo& SheetInfo);
    // Raises, naming the cell, unless every token can be arranged.
    void CheckArrangeable() const;
    // Name tokens renumbered after names were deleted: NewIndex maps each
    // old position to the new one.
    void RenumberNames(const std::vector<int>& NewIndex);

    void SaveToStream(TOle2File& Workbook) override;
    int TotalSize() const override;
    int TotalSizeNoHeaders() const override;

    // Attaches the ARRAY or TABLE record that follows a FORMULA record.
    static void AttachCompanion(TBaseRecord& Owner, std::unique_ptr<TBaseRecord> Companion);

private:
    bool HasTextResult() const;
    std::size_t TokenEnd() const { return TokenStart + GetWord(Data, TokenStart - 2); }
    // Runs Arrange over the tokens, turning a token error into one naming the cell.
    template <typename TArrange>
    void ArrangeTokens(TArrange Arrange);
    void DropStringRecord();

    Variant FormulaValue;
    std::unique_ptr<TArrayRecord> FArrayRecord;
    std::unique_ptr<TTableRecord> FTableRecord;
    std::vector<std::unique_ptr<TBaseRecord>> FFollowers;
};
