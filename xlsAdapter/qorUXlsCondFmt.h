// Conditional formats of a worksheet: a CONDFMT record with the ranges it
// applies to, followed by its CF records. The conditions are kept as read;
// the ranges follow inserted, copied and deleted rows and columns.
#pragma once

#include "xlsAdapter/qorUXlsBaseRecordLists.h"
#include "xlsAdapter/qorUXlsMergedCells.h"

#include <cstdint>
#include <vector>

namespace xlsAdapter::xlr {
inline constexpr std::uint16_t CONDFMT = 0x01B0;
inline constexpr std::uint16_t CF = 0x01B1;
} // namespace xlsAdapter::xlr

// A CONDFMT record: CF count, flag, bounding range, then the ranges.
class TCondFmtRecord : public TBaseRecord {
public:
    static constexpr int OtherDataLen = 12;
    TCondFmtRecord(std::uint16_t aId, ByteArray aData);
    std::unique_ptr<TBaseRecord> DoCopyTo() const override { return CopyAs<TCondFmtRecord>(); }
    int CFCount() const { return GetWord(Data, 0); }
    std::uint16_t Flag() const { return GetWord(Data, 2); }
    TExcelRange AllRange() const { return {GetWord(Data, 4), GetWord(Data, 6), GetWord(Data, 8), GetWord(Data, 10)}; }
};

// One condition: its type, operator and two formulas, the first of Cce1
// bytes ending Cce2 bytes before the end of the data, the second the last
// Cce2 bytes. Formulas that do not fit the record are refused on reading.
class TCFRecord : public TBaseRecord {
public:
    TCFRecord(std::uint16_t aId, ByteArray aData);
    std::unique_ptr<TBaseRecord> DoCopyTo() const override { return CopyAs<TCFRecord>(); }
    std::uint8_t CfType() const { return Data[0]; }
    std::uint8_t Op() const { return Data[1]; }
    int Cce1() const { return GetWord(Data, 2); }
    int Cce2() const { return GetWord(Data, 4); }
    // Raises "Bad Conditional format…" naming the token, unless both
    // formulas can follow rows and columns.
    void CheckFormulasCanMove() const;
    // Both formulas follow rows and columns inserted (counts > 0) or
    // deleted (< 0) on SheetInfo's sheet.
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo);
    // A copied condition keeps its formulas.
    void ArrangeCopyRowsAndCols(int, int) {}

private:
    template <typename Visit>
    void ForEachFormula(Visit visit) const;
};

// The CF records of one conditional format.
class TCFRecordList : public TBaseRecordList {
public:
    TCFRecord* Items(int Index) const { return static_cast<TCFRecord*>(TBaseRecordList::Items(Index)); }
    void CheckFormulasCanMove() const;
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo);
};

class TCondFmt : public TRangeEntry {
public:
    static constexpr int MaxRangesPerRecord = 513;

    TCondFmt() : TRangeEntry(MaxRangesPerRecord, TCondFmtRecord::OtherDataLen) {}
    TCondFmt(const TCondFmt& Other);
    TCondFmt& operator=(const TCondFmt&) = delete;

    // Reads the format whose CONDFMT record (First) the caller has read,
    // and the CF records that follow it in the stream.
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, const TCondFmtRecord& First);
    // Nothing without ranges; more than 513 ranges repeat the CF records
    // after each CONDFMT record.
    void SaveToStream(TOle2File& DataStream) const override;
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const override;
    std::int64_t TotalSize() const override { return TotalSizeR(FRangeValuesList.Count()); }
    std::int64_t TotalRangeSize(const TXlsCellRange& CellRange) const override;

    const std::vector<TExcelRange>& Ranges() const { return FRangeValuesList.Ranges(); }
    const TExcelRange& AllRange() const { return FAllRange; }
    int CFCount() const { return FCFs.Count(); }

    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount);
    // The conditions' formulas follow rows and columns inserted (counts > 0)
    // or deleted (< 0) on SheetInfo's sheet. CheckFormulasCanMove raises
    // "Bad Conditional format" for a token they cannot follow, before
    // anything changes.
    void CheckFormulasCanMove() const override;
    void ArrangeFormulas(int aRowPos, int aRowCount, int aColPos, int aColCount,
                         const TSheetInfo& SheetInfo) override;
    // The formulas follow the rows (columns) inserted or deleted on the sheet,
    // then the ranges do (InsertAndCopyRanges, DeleteRanges).
    void InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                                 bool UseCols) override;
    void DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols) override;

protected:
    std::unique_ptr<TRangeEntry> DoCopyTo() const override { return std::make_unique<TCondFmt>(*this); }

private:
    // Ranges inside the deleted band go; single cells stay.
    void DeleteRanges(int aRow, int aCount, bool UseCols);
    // aCount copies of rows (columns with UseCols) FirstRow..LastRow inserted
    // at DestRow: the format moves, and the parts of it in the source band
    // are copied into each copy, or a range adjoining the copies grows.
    void InsertAndCopyRanges(int FirstRow, int LastRow, int DestRow, int aCount, bool UseCols);
    // The CONDFMT records of Count ranges, each with the ranges Save
    // writes and followed by every CF record.
    template <class TSave>
    void SaveRecords(TOle2File& DataStream, int Count, TSave Save) const;
    std::int64_t TotalSizeR(int aCount) const;
    // The bounding range becomes that of the ranges.
    void FixAllRange();

    std::uint16_t FFlag = 0;
    TExcelRange FAllRange;
    TCFRecordList FCFs;
};
