// Chart sheets: loading their BEGIN/END blocks, saving and copying them.
#include "xlsAdapter/qorUXlsChartSheet.h"

#include "xlsAdapter/qorUXlsLabelRecords.h"
#include "xlsAdapter/qorUXlsOtherRecords.h"
#include "xlsAdapter/qorUXlsRecordReader.h"

using namespace xlsAdapter;

// Loads, saves and copies a chart as a flat list of records, whether it is a sheet or sits in a
// drawing object. Loading sorts each record once: EOF, CODENAME and the outer DIMENSIONS go to
// fields of the sheet, ignored records are dropped, and the rest join FChartRecords in stream
// order. Records outside every block are also linked to the sheet, and copying repeats that
// linking on the new list. An embedded chart has no workbook globals and refuses an inner BOF.
std::unique_ptr<TVyxChart> TVyxChart::CreateEmbedded()
{
    auto chart = std::make_unique<TVyxChart>(nullptr);
    chart->FEmbedded = true;
    return chart;
}

// FEmbedded is left alone, so an embedded chart still refuses an inner BOF after LoadFromStream
// has cleared it.
void TVyxChart::Clear()
{
    TSheet::Clear();
    FChartRecords.Clear();
    FCodeName.reset();
    FRemainingData.reset();
    FOriginalDimensions = {};
}

std::int64_t TVyxChart::TotalSize() const
{
    return TSheet::TotalSize() + FChartRecords.TotalSize();
}

// A chart has no cells to select from, so the range is ignored here and in SaveRangeToStream
// alike; size and output must both cover the whole chart.
std::int64_t TVyxChart::TotalRangeSize(int, const TXlsCellRange&) const
{
    return TotalSize();
}

void TVyxChart::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBOFRecord> First,
                               TSST* SST)
{
    Clear();
    LoadRecords(DataStream, RecordHeader, *First, SST);
    FBOF = std::move(First);
}

void TVyxChart::LoadRecords(TOle2File& DataStream, TRecordHeader& RecordHeader, const TBaseRecord& First, TSST* SST)
{
    // Depth of the BEGIN/END blocks around the record in hand, counted
    // rather than walked recursively, so deep nesting costs no stack. Only
    // records outside every block are the sheet's own (window, page setup).
    int depth = 0;
    // A chart sheet may hold the substream of a chart embedded in one of its
    // drawing objects, from its own BOF to its EOF, kept with the records;
    // substreams nest no further.
    bool inSubstream = false;
    // FEOF must be empty on entry, and only the chart's own EOF ends the loop; running out of
    // records first is an error reported against the BOF.
    while (!FEOF) {
        if (RecordHeader.EndOfStream || RecordHeader.Id == 0)
            First.ReadError(msg::SectionNotClosed);
        std::unique_ptr<TBaseRecord> record = LoadRecord(DataStream, RecordHeader);
        // Linking comes before the switch, which gives the record away, and before depth changes:
        // an outermost BEGIN is linked, its END is not.
        if (depth == 0 && !inSubstream)
            LinkRecord(record.get());
        switch (record->Id) {
        case xlr::BOF:
            if (inSubstream || FEmbedded)
                record->ReadError(msg::ErrExcelInvalid);
            inSubstream = true;
            FChartRecords.Add(std::move(record));
            break;
        case xlr::EOF_:
            if (inSubstream) {
                inSubstream = false;
                FChartRecords.Add(std::move(record));
                break;
            }
            // What continues the EOF belongs to the drawing around an
            // embedded chart.
            FRemainingData = std::move(record->Continue);
            FEOF.reset(static_cast<TEOFRecord*>(record.release()));
            break;
        case xlr::CODENAME:
            FCodeName.reset(static_cast<TCodeNameRecord*>(record.release()));
            break;
        case xlr::DIMENSIONS:
            if (inSubstream) {
                FChartRecords.Add(std::move(record));
                break;
            }
            // Only the range is kept; the record itself does not join the chart records.
            FOriginalDimensions = static_cast<TDimensionsRecord&>(*record).Dim();
            break;
        case xlr::CHARTBEGIN:
            ++depth;
            FChartRecords.Add(std::move(record));
            break;
        // Without the floor at 0, a stray END would make depth -1, and later records outside all
        // blocks would fail the depth == 0 test.
        case xlr::CHARTEND:
            // An END without its BEGIN is kept as read.
            if (depth > 0)
                --depth;
            FChartRecords.Add(std::move(record));
            break;
        case xlr::LABELSST:
            static_cast<TLabelSSTRecord&>(*record).AttachToSST(SST);
            FChartRecords.Add(std::move(record));
            break;
        default:
            if (!dynamic_cast<TIgnoreRecord*>(record.get()))
                FChartRecords.Add(std::move(record));
        }
    }
    if (inSubstream)
        First.ReadError(msg::SectionNotClosed);
}

void TVyxChart::AddZoomRecord()
{
    std::unique_ptr<TSCLRecord> zoom = TSCLRecord::CreateFromData(100);
    // FZoom only points at the record; the list owns it, so the pointer is taken before the move.
    FZoom = zoom.get();
    FChartRecords.Add(std::move(zoom));
}

void TVyxChart::SaveToStream(TOle2File& DataStream)
{
    SaveSection(DataStream, FChartRecords);
}

void TVyxChart::SaveRangeToStream(TOle2File& DataStream, int, const TXlsCellRange&)
{
    SaveToStream(DataStream);
}

std::unique_ptr<TSheet> TVyxChart::DoCopyTo() const
{
    auto copy = std::make_unique<TVyxChart>(FWorkbookGlobals);
    copy->FEmbedded = FEmbedded;
    CopySectionTo(*copy);
    copy->FChartRecords.CopyFrom(&FChartRecords);
    copy->FOriginalDimensions = FOriginalDimensions;
    int depth = 0;
    bool inSubstream = false;
    // The copy's links must point at its own records, so they are rebuilt with the same tests as
    // in LoadRecords. For A, BEGIN, B, END, C the linked records are A, BEGIN and C.
    // FRemainingData is not copied.
    for (int i = 0; i < copy->FChartRecords.Count(); ++i) {
        TBaseRecord* record = copy->FChartRecords.Items(i);
        if (depth == 0 && !inSubstream)
            copy->LinkRecord(record);
        if (record->Id == xlr::BOF)
            inSubstream = true;
        else if (record->Id == xlr::EOF_)
            inSubstream = false;
        else if (record->Id == xlr::CHARTBEGIN)
            ++depth;
        else if (record->Id == xlr::CHARTEND && depth > 0)
            --depth;
    }
    return copy;
}

void TVyxChart::ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                         const TSheetInfo& SheetInfo)
{
    FChartRecords.ArrangeInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
}

void TVyxChart::ArrangeCopySheet(const TSheetInfo& SheetInfo)
{
    FChartRecords.ArrangeCopySheet(SheetInfo);
}

void TVyxChart::ArrangeCopyRowsAndCols(int RowOffset, int ColOffset)
{
    FChartRecords.ArrangeCopyRowsAndCols(RowOffset, ColOffset);
}
