// A one-sheet workbook read into TCells and written back.
#include "xlsAdapter/tests/XlsCellsTestSupport.h"

#include "xlsAdapter/qorUXlsCellRecords.h"
#include "xlsAdapter/qorUXlsLabelRecords.h"
#include "xlsAdapter/qorUXlsOtherRecords.h"
#include "xlsAdapter/qorUXlsRecordReader.h"
#include "xlsAdapter/tests/XlsTestSupport.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

namespace xlstest {
namespace {

constexpr std::uint16_t BOUNDSHEET = 0x0085;
constexpr std::uint16_t DIMENSIONS = 0x0200;

// Decides which sheet records are taken out of the kept lists. DIMENSIONS and TIgnoreRecord count
// as part of the block, but the constructor has no branch that stores them, so they are dropped.
bool IsCellBlockRecord(const TBaseRecord& record)
{
    return record.Id == DIMENSIONS || dynamic_cast<const TRowRecord*>(&record) ||
           dynamic_cast<const TCellRecord*>(&record) || dynamic_cast<const TMultipleValueRecord*>(&record) ||
           dynamic_cast<const TIgnoreRecord*>(&record);
}

} // namespace

std::vector<std::unique_ptr<TBaseRecord>> ReadWorkbookRecords(const std::string& file)
{
    TFileStream input(file, fmOpenRead);
    TOle2File container(input);
    container.SelectStream(u"Workbook");
    TRecordHeader header;
    ReadRecordHeader(container, header);
    std::vector<std::unique_ptr<TBaseRecord>> records;
    int eofs = 0;
    // The first EOF closes the globals and the second closes the first sheet, so later sheets are
    // not read. A stream that ends early returns what was read so far.
    while (!header.EndOfStream && eofs < 2) {
        // LoadRecord also has to leave the next record's header in header, since nothing else in
        // the loop advances it.
        records.push_back(LoadRecord(container, header));
        if (records.back()->Id == xlsAdapter::xlr::EOF_)
            ++eofs;
    }
    return records;
}

TLoadedWorkbook::TLoadedWorkbook(const std::string& file)
{
    bool inSheet = false;
    bool blockSeen = false;
    // These pointers do not own their labels; the labels must stay alive in Cells until they are
    // attached below.
    std::vector<TLabelSSTRecord*> labels;
    for (auto& record : ReadWorkbookRecords(file)) {
        if (!inSheet) {
            // The strings go into SST, yet the record itself is kept too, as the mark for where
            // Save writes the table.
            if (const auto* sst = dynamic_cast<const TSSTRecord*>(record.get()))
                SST.Load(*sst);
            // The EOF itself still belongs to the globals; the sheet starts with the record after
            // it.
            inSheet = record->Id == xlsAdapter::xlr::EOF_;
            FGlobals.push_back(std::move(record));
            continue;
        }
        // Once the block has begun, any other record goes to FSheetAfter, even one lying between
        // cells, so it is saved after the whole block.
        if (!IsCellBlockRecord(*record)) {
            (blockSeen ? FSheetAfter : FSheetBefore).push_back(std::move(record));
            continue;
        }
        blockSeen = true;
        if (auto* multiple = dynamic_cast<TMultipleValueRecord*>(record.get())) {
            // A multiple-cell record adds one id however many cells it splits into, as
            // SavedCellRecordIds counts them too.
            CellRecordIds.push_back(multiple->Id);
            Cells.AddMultipleCells(*multiple);
        } else if (auto* cell = dynamic_cast<TCellRecord*>(record.get())) {
            CellRecordIds.push_back(cell->Id);
            if (auto* label = dynamic_cast<TLabelSSTRecord*>(cell))
                labels.push_back(label);
            const int row = cell->Row();
            // Ownership leaves record before the new unique_ptr takes the same object; with two
            // owners it would be deleted twice.
            record.release();
            Cells.AddCell(std::unique_ptr<TCellRecord>(cell), row);
        } else if (dynamic_cast<TRowRecord*>(record.get())) {
            Cells.AddRow(TRowEntry(std::move(record)));
        }
    }
    // Labels name their strings by position in the table as read, so they are attached before Sort
    // runs.
    for (TLabelSSTRecord* label : labels)
        label->AttachToSST(&SST);
    SST.Sort();
    Cells.FixRows();
}

void TLoadedWorkbook::Save(const std::string& in, const std::string& out)
{
    // The sheet starts right after the globals, whose string table may
    // have changed size.
    std::int64_t globalsSize = 0;
    // The SST counts with its current size, not that of the record read from the file.
    for (const auto& record : FGlobals)
        globalsSize += dynamic_cast<const TSSTRecord*>(record.get()) ? SST.TotalSize() : record->TotalSize();
    for (const auto& record : FGlobals)
        if (record->Id == BOUNDSHEET)
            SetCardinal(record->Data, 0, static_cast<std::uint32_t>(globalsSize));

    // The input stays open while the output is written, so in and out must be different files.
    TFileStream input(in, fmOpenRead);
    TOle2File container(input);
    TFileStream output(out, fmCreate);
    container.PrepareForWrite(output, u"Workbook");
    for (const auto& record : FGlobals) {
        if (dynamic_cast<const TSSTRecord*>(record.get()))
            SST.SaveToStream(container); // with its EXTSST
        else
            record->SaveToStream(container);
    }
    for (const auto& record : FSheetBefore)
        record->SaveToStream(container);
    Cells.SaveToStream(container);
    for (const auto& record : FSheetAfter)
        record->SaveToStream(container);
    // Ends the stream begun by PrepareForWrite, so it has to follow the last record.
    container.FinishWrite();
}

std::string CellsPeer(const std::string& Arguments)
{
    std::string output;
    // Arguments is appended unchanged, so the caller does any quoting. A failing script is
    // reported together with its output, which is returned either way.
    EXPECT_EQ(0, RunCommand("/usr/bin/python3 " VISTRA_SOURCE_DIR "/xlsAdapter/tests/peers/cells_peer.py " + Arguments,
                            &output))
        << output;
    return output;
}

std::vector<std::uint16_t> SavedCellRecordIds(const std::string& file)
{
    std::vector<std::uint16_t> ids;
    bool inSheet = false;
    for (const auto& record : ReadWorkbookRecords(file)) {
        if (inSheet && (dynamic_cast<const TCellRecord*>(record.get()) ||
                        dynamic_cast<const TMultipleValueRecord*>(record.get())))
            ids.push_back(record->Id);
        // Set after the check and never cleared, so ids are collected only from records behind the
        // globals' EOF.
        inSheet = inSheet || record->Id == xlsAdapter::xlr::EOF_;
    }
    return ids;
}

} // namespace xlstest
