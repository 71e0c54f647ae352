// Reading the workbook stream record by record: the record factory, CONTINUE
// chains, companion records, and reading data and strings across CONTINUEs.
#pragma once

#include "xlsAdapter/qorUXlsBaseRecords.h"
#include "xlsAdapter/qorUXlsCellRow.h"

#include <array>
#include <memory>
#include <span>
#include <string>

class TOle2File;
class TSST;

// Reads the next 4-byte header; at the end of the stream (fewer than 4 bytes
// left) it sets {EOF, 0} with EndOfStream and returns false.
bool ReadRecordHeader(TOle2File& DataStream, TRecordHeader& RecordHeader);

// Turns the record whose header is in RecordHeader (already read) into an
// object of the class that models its id, with its CONTINUE chain and
// companions, and leaves the next header in RecordHeader.
std::unique_ptr<TBaseRecord> LoadRecord(TOle2File& DataStream, TRecordHeader& RecordHeader);

// Cells read straight into their row's entries: one plain cell, or the cells
// of a MULBLANK or MULRK. A LABELSST's entry holds the index the record
// stores until BindSharedString turns it into the entry it names.
struct TPlainCells {
    int Row = 0;
    int Count = 0;
    // Where the record starts in the stream.
    std::int64_t Offset = 0;
    std::array<TCellSlot, xlsAdapter::xlr::MaxCol + 1> Slots;
    std::span<const TCellSlot> Cells() const { return {Slots.data(), static_cast<std::size_t>(Count)}; }
};
// As LoadRecord, except that plain cells make no record: a BLANK, NUMBER, RK,
// BOOLERR or LABELSST of its plain size inside the sheet, or a well-formed
// MULBLANK or MULRK, with no CONTINUE or companion after it, fills Cells and
// the answer is null. Sheets are mostly such cells, and this spares them a
// record object each. Any other form of these records comes back as a record,
// whose checks raise the errors a damaged one deserves.
std::unique_ptr<TBaseRecord> LoadRecordOrPlainCells(TOle2File& DataStream, TRecordHeader& RecordHeader,
                                                    TPlainCells& Cells);
// Turns the LABELSST entry of Cells (holding its stored index) into the entry
// of Strings that the index names, which gains a reference; an index past the
// table is a damaged record.
void BindSharedString(TPlainCells& Cells, TSST& Strings);

// Attaches the CONTINUE records that follow to Record's chain; returns the
// id of the first header that is not a CONTINUE.
std::uint16_t AddContinueRecords(TOle2File& DataStream, TBaseRecord& Record, TRecordHeader& RecordHeader);

// Copies Count bytes of record data from Pos (or skips them when Dest is
// null), moving Record and Pos along the CONTINUE chain.
void ReadMemAcrossContinue(const TBaseRecord*& Record, int& Pos, int Count, void* Dest);
// Reads the characters of a BIFF8 string whose bytes may continue in
// CONTINUE records, each of which starts with a new option byte. The string
// is kept 8-bit in ShortData until a 16-bit part appears; then everything
// read so far is widened into WideData and bit 0 of ActiveOptionFlags set.
void ReadStrAcrossContinue(const TBaseRecord*& Record, int& Pos, std::string& ShortData, int Count, int& CharsRead,
                           std::uint8_t& OptionFlags, std::uint8_t& ActiveOptionFlags, std::u16string& WideData);
