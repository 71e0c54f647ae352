// Loading a worksheet into its lists and saving it back in record order.
#include "xlsAdapter/qorUXlsWorkSheet.h"
#include "xlsAdapter/qorUXlsValidations.h"

#include "xlsAdapter/qorUXlsFormula.h"

#include "platform/classes/Streams.h"
#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsCellRecords.h"
#include "xlsAdapter/qorUXlsLabelRecords.h"
#include "xlsAdapter/qorUXlsPageSetupRecords.h"
#include "xlsAdapter/qorUXlsRecordReader.h"
#include "xlsAdapter/qorUXlsTemplate.h"
#include "xlsAdapter/qorUXlsWorkbookGlobals.h"

#include <algorithm>
#include <optional>

using namespace xlsAdapter;

namespace {
constexpr std::uint16_t COLINFO = 0x007D;
constexpr std::uint16_t HORIZONTALPAGEBREAKS = 0x001B;
constexpr std::uint16_t VERTICALPAGEBREAKS = 0x001A;
// A row keeps its level in the low three bits of its options, so 7 is the largest that fits.
constexpr int MaxOutlineLevel = 7;
} // namespace

// The callback captures this, so the cell list asks this very object for a column's format and
// gets -1 for a column without an entry. The object must therefore stay at its address; a copy is
// made by building a new sheet, with its own callback, and filling it.
TWorkSheet::TWorkSheet(TWorkbookGlobals* aWorkbookGlobals)
    : TSheet(aWorkbookGlobals), FDrawing(std::make_unique<TDrawing>(&aWorkbookGlobals->DrawingGroup())),
      FCells(*aWorkbookGlobals, [this](int Col) { return GetColFormat(Col); })
{
}

// The body runs before the members are destroyed, so the notes let go of the drawing while both
// still exist.
TWorkSheet::~TWorkSheet()
{
    // The drawing goes with the notes: they need not remove their shapes.
    FNotes.DetachDwgs();
}

namespace {

// Stands among the sheet's records where its drawing and notes are written;
// their sizes are counted by the sheet.
class TObjectsSlotRecord : public TBaseRecord {
public:
    // Id 0 and the empty data are not written to the file, because SaveToStream is overridden.
    // LinkSheetRecord tells the slot by its class, not by its id.
    TObjectsSlotRecord() : TBaseRecord(0, ByteArray()) {}
    TWorkSheet* Owner = nullptr;
    // The copy starts without an owner. LinkRecords of the sheet that receives it sets one; taking
    // over this owner would make the copied sheet write the source's drawing and notes.
    std::unique_ptr<TBaseRecord> DoCopyTo() const override { return std::make_unique<TObjectsSlotRecord>(); }
    void SaveToStream(TOle2File& Workbook) override
    {
        if (Owner)
            Owner->SaveObjects(Workbook);
    }
    // FixTotalSize and TotalRangeSize add the drawing and the notes themselves, so any other value
    // here would count them twice.
    int TotalSize() const override { return 0; }
};

} // namespace

// Called for the first drawing or note record met while loading, so the slot takes that record's
// place among the sheet's other records.
void TWorkSheet::EnsureObjectsSlot()
{
    // One slot is enough for any number of drawings and notes, since SaveObjects writes both lists
    // whole; a second would write them twice.
    if (FHasObjectsSlot)
        return;
    // Without a cell block so far, the block is put just before the slot. With 20 records in the
    // list, FCellBlockAt becomes 20 and the slot is item 20, so the cells are written first and
    // the objects after them.
    if (FCellBlockAt < 0)
        FCellBlockAt = FMiscRecords1.Count();
    auto slot = std::make_unique<TObjectsSlotRecord>();
    slot->Owner = this;
    FMiscRecords1.Add(std::move(slot));
    FHasObjectsSlot = true;
}

// Called back by the slot record while SaveToStream or SaveRangeToStream writes FMiscRecords1. The
// drawing goes first, then the notes that refer to it.
void TWorkSheet::SaveObjects(TOle2File& DataStream)
{
    FDrawing->SaveToStream(DataStream);
    FNotes.SaveToStream(DataStream);
}

std::unique_ptr<TWorkSheet> TWorkSheet::CreateFromData(TWorkbookGlobals* aWorkbookGlobals, TSST* SST)
{
    auto sheet = std::make_unique<TWorkSheet>(aWorkbookGlobals);
    sheet->DoCreateFromData(SST);
    return sheet;
}

// Makes a blank sheet by loading one out of the built-in template workbook: the template's first
// section is read and dropped up to its EOF, and the section after it is loaded as this sheet.
// Labels in it are attached to the given SST.
void TWorkSheet::DoCreateFromData(TSST* SST)
{
    TMemoryStream file;
    const ByteArray& bytes = EmptyWorkbookTemplate();
    file.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing leaves the position at the end of the stream, and the container has to be read from
    // its start.
    file.SetPosition(0);
    TOle2File container(file);
    container.SelectStream(u"Workbook");
    TRecordHeader header;
    // LoadRecord expects the header of its record to have been read already and leaves the next
    // one in its place, so the chain is started by hand here.
    ReadRecordHeader(container, header);
    for (;;) {
        const std::unique_ptr<TBaseRecord> record = LoadRecord(container, header);
        if (record->Id == xlr::EOF_)
            break;
    }
    std::unique_ptr<TBaseRecord> first = LoadRecord(container, header);
    // The cast below is valid only for a BOF record, so another id is refused first.
    if (first->Id != xlr::BOF)
        ExcelError(msg::ErrExcelInvalid);
    LoadFromStream(container, header, std::unique_ptr<TBOFRecord>(static_cast<TBOFRecord*>(first.release())), SST);
}

// Leaves the sheet as CreateFromData makes it, not empty: after clearing, the template is loaded
// again and its labels use the workbook's own SST.
void TWorkSheet::ClearValues()
{
    Clear();
    DoCreateFromData(&FWorkbookGlobals->SST());
}

// Brings the sheet to the state LoadFromStream starts from. The order matters where one member
// still refers to another, as the notes do to the drawing.
void TWorkSheet::Clear()
{
    TSheet::Clear();
    FMiscRecords1.Clear();
    FMiscRecords2.Clear();
    // -1 means that no place for the cell block is known yet.
    FCellBlockAt = -1;
    FHPageBreaks.Clear();
    FVPageBreaks.Clear();
    FColumns.Clear();
    FCells.Clear();
    FRanges.Clear();
    FHLinks.Clear();
    // Detached first, so that clearing the notes does not try to remove their shapes from a
    // drawing about to be cleared as a whole.
    FNotes.DetachDwgs();
    FNotes.Clear();
    FDrawing->Clear();
    // The slot went with FMiscRecords1. If the flag stayed set, EnsureObjectsSlot would add no new
    // one and drawings loaded later would not be written.
    FHasObjectsSlot = false;
    FCodeName.reset();
    // Both lists are empty by now, so this just sets the shortcut pointers to null; they would
    // otherwise point at destroyed records.
    LinkRecords();
    FOriginalDimensions = {};
    FDefRowHeight = DefaultRowHeight;
    FDefColWidth = DefaultColWidth;
}

// Sets the typed shortcuts into records that the lists own. It serves records just read as well as
// copied ones, and the casts rely on a record's id matching its class. When two records share an
// id handled here, the later one stays linked.
void TWorkSheet::LinkSheetRecord(TBaseRecord* Record)
{
    if (auto* slot = dynamic_cast<TObjectsSlotRecord*>(Record)) {
        // A copied slot arrives without an owner, and without one it would write nothing.
        slot->Owner = this;
        FHasObjectsSlot = true;
        return;
    }
    LinkRecord(Record);
    switch (Record->Id) {
    case xlr::GUTS: FGuts = static_cast<TGutsRecord*>(Record); break;
    case 0x002B: FPrintGridLines = static_cast<TPrintGridLinesRecord*>(Record); break;
    case xlr::WSBOOL: FWSBool = static_cast<TWsBoolRecord*>(Record); break;
    case 0x0083: FHCenter = static_cast<TPrintCenteredRecord*>(Record); break;
    case 0x0084: FVCenter = static_cast<TPrintCenteredRecord*>(Record); break;
    case xlr::PANE: FPane = static_cast<TPaneRecord*>(Record); break;
    case xlr::PLS: FPrinterDriverSettings = static_cast<TPlsRecord*>(Record); break;
    case xlr::REFMODE: FRefMode = static_cast<TRefModeRecord*>(Record); break;
    case xlr::AUTOFILTERINFO: FAutoFilterInfo = static_cast<TAutoFilterInfoRecord*>(Record); break;
    default: break;
    }
}

// Finds the shortcuts afresh from the two lists. It is needed whenever the lists were emptied or
// filled by copying, since the old pointers then belong to no record of this sheet.
void TWorkSheet::LinkRecords()
{
    FWindow2 = nullptr;
    FGuts = nullptr;
    FPrintGridLines = nullptr;
    FZoom = nullptr;
    FWSBool = nullptr;
    FHCenter = nullptr;
    FVCenter = nullptr;
    FPane = nullptr;
    FLeftMargin = nullptr;
    FRightMargin = nullptr;
    FTopMargin = nullptr;
    FBottomMargin = nullptr;
    FSetup = nullptr;
    FPageHeader = nullptr;
    FPageFooter = nullptr;
    FPrinterDriverSettings = nullptr;
    FRefMode = nullptr;
    FAutoFilterInfo = nullptr;
    // Records of embedded chart substreams belong to the charts.
    bool inSubstream = false;
    for (const TBaseRecordList* list : {&FMiscRecords1, &FMiscRecords2})
        for (int i = 0; i < list->Count(); ++i) {
            TBaseRecord* record = list->Items(i);
            if (record->Id == xlr::BOF)
                inSubstream = true;
            else if (record->Id == xlr::EOF_)
                inSubstream = false;
            else if (!inSubstream)
                LinkSheetRecord(record);
        }
}

// Called for the records outside chart substreams, in file order; the two reference parameters
// carry what was seen so far. A standard width of 2000 after a DEFCOLWIDTH of 8 gives 2000, and a
// further DEFCOLWIDTH of 8 changes nothing, but one of 10 replaces it with 2930.
void TWorkSheet::ApplyDefaultSize(const TBaseRecord& Record, int& LastDefColWidth, bool& StandardWidthApplied)
{
    // A STANDARDWIDTH wins over a DEFCOLWIDTH of 8 characters in either
    // order; a DEFCOLWIDTH of another width wins over a STANDARDWIDTH.
    switch (Record.Id) {
    case xlr::DEFCOLWIDTH: {
        const int chars = static_cast<const TDefColWidthRecord&>(Record).Width();
        if (!StandardWidthApplied || chars != 8) {
            // Characters are turned into column width units: 8 characters give 2344.
            FDefColWidth = 293 * chars;
            LastDefColWidth = chars;
        }
        break;
    }
    case xlr::STANDARDWIDTH:
        // LastDefColWidth starts at 8, so a STANDARDWIDTH that comes before any DEFCOLWIDTH is
        // applied too.
        if (LastDefColWidth == 8) {
            FDefColWidth = static_cast<const TStandardWidthRecord&>(Record).Width();
            StandardWidthApplied = true;
        }
        break;
    case xlr::DEFAULTROWHEIGHT:
        FDefRowHeight = static_cast<const TDefRowHeightRecord&>(Record).Height();
        break;
    default:
        break;
    }
}

// Reads the records after First up to the sheet's EOF and sorts them: cells, rows, columns,
// breaks, ranges, links, notes and drawings go to their own lists, the rest to FMiscRecords1 or
// FMiscRecords2. RecordHeader must hold the header of the record after First. What depends on
// several lists, such as shared formulas and the notes' shapes, is joined after the loop.
void TWorkSheet::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBOFRecord> First,
                                TSST* SST)
{
    Clear();
    // Unclaimed records go here. The target changes once, at WINDOW2, and does not change back.
    TBaseRecordList* keep = &FMiscRecords1;
    int lastDefColWidth = 8;
    bool standardWidthApplied = false;
    // An embedded chart is a substream from its own BOF to its EOF among the
    // sheet's drawing records; it is kept as read. Substreams do not nest.
    bool inSubstream = false;
    // The formula a STRING record gives its text to: the one just read.
    TFormulaRecord* lastFormula = nullptr;
    // Where the last formula read stands, the key of the shared formula
    // that follows it.
    std::optional<std::uint32_t> lastFormulaKey;
    TShrFmlaRecordList shared;
    TPlainCells plain;
    // Reading the sheet's own EOF sets FEOF and so ends the loop; a chart's EOF is handled earlier
    // and does not.
    while (!FEOF) {
        // The data ran out before that EOF, so the error is raised from the section's BOF record.
        if (RecordHeader.EndOfStream || RecordHeader.Id == 0)
            First->ReadError(msg::SectionNotClosed);
        // Cells of a chart substream must stay in the chart, so the shortcut that turns records
        // straight into sheet cells is used outside substreams only.
        std::unique_ptr<TBaseRecord> record = inSubstream ? LoadRecord(DataStream, RecordHeader)
                                                          : LoadRecordOrPlainCells(DataStream, RecordHeader, plain);
        // A null result means that plain holds the cells read instead of a record.
        if (!record) {
            if (FCellBlockAt < 0 && keep == &FMiscRecords1)
                FCellBlockAt = FMiscRecords1.Count();
            // A STRING after these cells no longer belongs to the formula before them.
            lastFormula = nullptr;
            // The first slot stands for the whole run; shared strings are tied to the table before
            // the cells are stored.
            if (plain.Slots[0].Kind == TCellKind::SharedString)
                BindSharedString(plain, *SST);
            FCells.AddPlainCells(plain.Cells(), plain.Row);
            continue;
        }
        if (inSubstream) {
            if (record->Id == xlr::BOF)
                record->ReadError(msg::ErrExcelInvalid);
            // This EOF closes the chart and is kept with it, so that the substream is written back
            // complete.
            if (record->Id == xlr::EOF_)
                inSubstream = false;
            // Chart labels refer to the shared strings as sheet cells do, so they are attached
            // even though the rest is kept as read.
            if (record->Id == xlr::LABELSST)
                static_cast<TLabelSSTRecord&>(*record).AttachToSST(SST);
            keep->Add(std::move(record));
            continue;
        }
        // A shared formula is kept aside under the cell of the formula it
        // followed, until every formula pointing at it takes its tokens.
        if (record->Id == xlr::SHRFMLA) {
            // The key outlives lastFormula: cells or other records between a formula and its
            // shared formula do not clear it. It is empty only while the sheet has had no formula
            // record.
            if (!lastFormulaKey)
                record->ReadError(msg::ErrExcelInvalid);
            auto* formula = static_cast<TShrFmlaRecord*>(record.get());
            formula->Key = *lastFormulaKey;
            shared.Add(std::move(record));
            // lastFormula is left as it is, so a STRING that comes after the shared formula still
            // reaches the formula cell.
            continue;
        }
        // The text of a formula's result travels with the formula cell.
        if (lastFormula && record->Id == xlr::STRING) {
            lastFormula->AddFollower(std::move(record));
            continue;
        }
        lastFormula = nullptr;
        // Switched before the record is stored, so WINDOW2 itself becomes part of FMiscRecords2
        // and is written after the cells.
        if (record->Id == xlr::WINDOW2)
            keep = &FMiscRecords2;
        ApplyDefaultSize(*record, lastDefColWidth, standardWidthApplied);
        if (record->Id == xlr::LABELSST)
            static_cast<TLabelSSTRecord&>(*record).AttachToSST(SST);

        if (record->Id == xlr::BOF) {
            // Only an embedded chart may start a section here, right after
            // the drawing object that holds it.
            if (keep->Count() == 0 || keep->Items(keep->Count() - 1)->Id != xlr::OBJ)
                record->ReadError(msg::ErrExcelInvalid);
            inSubstream = true;
            keep->Add(std::move(record));
            continue;
        }
        // One cast per record: this loop runs for every cell of the sheet.
        const bool multiple = record->Id == xlr::MULRK || record->Id == xlr::MULBLANK;
        TCellRecord* cell = multiple ? nullptr : record->AsCellRecord();
        // The first cell, row or DIMENSIONS record marks the split of FMiscRecords1: what was kept
        // before it is saved ahead of the cells, what is kept later is saved behind them.
        if (FCellBlockAt < 0 && keep == &FMiscRecords1 &&
            (cell || multiple || record->Id == xlr::DIMENSIONS || record->Id == xlr::ROW))
            FCellBlockAt = FMiscRecords1.Count();
        if (cell) {
            const int row = cell->Row();
            if (cell->Id == xlr::FORMULA) {
                lastFormula = static_cast<TFormulaRecord*>(cell);
                // The column goes in the high 16 bits and the row in the low ones: column 2, row 5
                // gives 0x00020005.
                lastFormulaKey = (static_cast<std::uint32_t>(cell->Column()) << 16) | cell->Row();
            }
            // Ownership passes to a pointer of the cell type; the object stays the same, so
            // lastFormula can still take a STRING that follows.
            record.release();
            FCells.AddCell(std::unique_ptr<TCellRecord>(cell), row);
        } else if (multiple) {
            FCells.AddMultipleCells(static_cast<TMultipleValueRecord&>(*record));
        } else if (record->Id == xlr::ROW) {
            FCells.AddRow(TRowEntry(std::move(record)));
        } else if (dynamic_cast<TIgnoreRecord*>(record.get())) {
            // Rebuilt on save (INDEX, DBCELL).
        } else if (record->Id == xlr::DIMENSIONS) {
            // The values are remembered, but the record is not added to the kept ones.
            FOriginalDimensions = static_cast<TDimensionsRecord&>(*record).Dim();
        } else if (record->Id == HORIZONTALPAGEBREAKS) {
            // Breaks and column records are taken apart into lists, so their place in the file is
            // lost; SaveToStream writes them at a fixed place before the cells.
            FHPageBreaks.AddRecord(static_cast<const TPageBreakRecord&>(*record));
        } else if (record->Id == VERTICALPAGEBREAKS) {
            FVPageBreaks.AddRecord(static_cast<const TPageBreakRecord&>(*record));
        } else if (record->Id == COLINFO) {
            FColumns.AddRecord(static_cast<const TColInfoRecord&>(*record));
        } else if (record->Id == xlr::CELLMERGING) {
            auto merged = std::make_unique<TMergedCells>();
            merged->LoadFromRecord(*record);
            FRanges.Add(std::move(merged));
        } else if (record->Id == xlr::CONDFMT) {
            auto format = std::make_unique<TCondFmt>();
            // It is given the stream and the header to read on with, so the loop resumes at
            // whatever record the format leaves next.
            format->LoadFromStream(DataStream, RecordHeader, static_cast<const TCondFmtRecord&>(*record));
            FRanges.Add(std::move(format));
        } else if (record->Id == escher::MsoDrawing && keep == &FMiscRecords1) {
            // The slot is placed before the drawing is read. After WINDOW2 this branch does not
            // apply, and such a record is kept as read.
            EnsureObjectsSlot();
            FDrawing->LoadFromStream(DataStream, RecordHeader, std::move(record), *SST);
        } else if (record->Id == xlr::NOTE && keep == &FMiscRecords1) {
            EnsureObjectsSlot();
            auto* note = static_cast<TNoteRecord*>(record.release());
            FNotes.AddRecord(std::unique_ptr<TNoteRecord>(note), note->Row());
        } else if (record->Id == xlr::HLINK) {
            FHLinks.Add(std::unique_ptr<THLinkRecord>(static_cast<THLinkRecord*>(record.release())));
        } else if (record->Id == xlr::EOF_) {
            FEOF.reset(static_cast<TEOFRecord*>(record.release()));
        } else if (record->Id == xlr::CODENAME) {
            // Kept apart from the other records and written just before the EOF.
            FCodeName.reset(static_cast<TCodeNameRecord*>(record.release()));
        } else {
            // Drawings, notes, hyperlinks, page breaks, conditional
            // formats and everything else stay as read, in file order.
            LinkSheetRecord(record.get());
            // Linking comes before the move, which leaves record empty; the linked pointer stays
            // good because the list takes over the same object.
            keep->Add(std::move(record));
        }
    }
    if (inSubstream)
        First->ReadError(msg::SectionNotClosed);
    FCells.FixRows();
    // Done once all cells are in, while shared still exists: it is local, so the formulas must
    // take their tokens before the method returns.
    FCells.CellList().FixFormulas(shared);
    // Notes and shapes come from different records, so they can be matched only when both have
    // been loaded.
    FNotes.FixDwgIds(*FDrawing);
    FDrawing->SaveObjectCoords(this);
    // Handed over last, as First was needed until the end of reading to raise errors.
    FBOF = std::move(First);
}

// Brings the GUTS record up to date before it is written. It does so only after an outline level
// was set; a record that was merely read goes back as it was.
void TWorkSheet::RecalcGuts()
{
    if (!FGuts || !FGuts->RecalcNeeded)
        return;
    int rowLevel = 0;
    const TRowRecordList& rows = FCells.RowList();
    // The highest level among the existing rows counts: options of 0x0102 and 0x0005 have the
    // levels 2 and 5, giving 5.
    for (int i = 0; i < rows.Count(); ++i)
        if (rows.HasRow(i))
            rowLevel = std::max(rowLevel, rows.GetItems(i)->Options() & 7);
    FGuts->SetRowLevel(rowLevel);
    FGuts->SetColLevel(FColumns.CalcGuts());
    FGuts->RecalcNeeded = false;
}

// Must cover the same lists that SaveToStream writes; a list added there needs its size added here
// too.
std::int64_t TWorkSheet::FixTotalSize(bool NeedsRecalc)
{
    std::int64_t size = FMiscRecords1.TotalSize() + TSheet::TotalSize() + FHPageBreaks.TotalSize() +
                        FVPageBreaks.TotalSize() + FColumns.TotalSize() +
                        FCells.FixTotalSize(NeedsRecalc) + FMiscRecords2.TotalSize() + FRanges.TotalSize();
    return size + FHLinks.TotalSize() + FDrawing->TotalSize() + FNotes.TotalSize();
}

// The counterpart of SaveRangeToStream. Lists with positions count just the part inside CellRange,
// horizontal breaks by its rows and vertical ones by its columns, while the kept records, the
// drawing and the notes count whole because they are written whole.
std::int64_t TWorkSheet::TotalRangeSize(int, const TXlsCellRange& CellRange) const
{
    std::int64_t size = FMiscRecords1.TotalSize() + TSheet::TotalSize() +
                        FHPageBreaks.TotalRangeSize(CellRange.Top, CellRange.Bottom) +
                        FVPageBreaks.TotalRangeSize(CellRange.Left, CellRange.Right) + FColumns.TotalRangeSize(CellRange) +
                        FCells.TotalRangeSize(CellRange) + FMiscRecords2.TotalSize() +
                        FRanges.TotalRangeSize(CellRange);
    return size + FHLinks.TotalRangeSize(CellRange) + FDrawing->TotalSize() + FNotes.TotalSize();
}

void TWorkSheet::SaveToStream(TOle2File& DataStream)
{
    CheckLoaded();
    FBOF->SaveToStream(DataStream);
    // Has to come before FMiscRecords1 is written, because the GUTS record is one of its items.
    RecalcGuts();
    // Without a cell block all of FMiscRecords1 goes ahead of the cells and the second loop has
    // nothing left.
    const int split = FCellBlockAt < 0 ? FMiscRecords1.Count() : FCellBlockAt;
    for (int i = 0; i < split; ++i)
        FMiscRecords1.Items(i)->SaveToStream(DataStream);
    FHPageBreaks.SaveToStream(DataStream);
    FVPageBreaks.SaveToStream(DataStream);
    FColumns.SaveToStream(DataStream);
    FCells.SaveToStream(DataStream);
    // The objects slot is in this part when the sheet has one, so the drawing and the notes are
    // written here, after the cells.
    for (int i = split; i < FMiscRecords1.Count(); ++i)
        FMiscRecords1.Items(i)->SaveToStream(DataStream);
    FMiscRecords2.SaveToStream(DataStream);
    FRanges.SaveToStream(DataStream);
    FHLinks.SaveToStream(DataStream);
    if (FCodeName)
        FCodeName->SaveToStream(DataStream);
    FEOF->SaveToStream(DataStream);
}

// Follows the order of SaveToStream, so a change to one usually belongs in the other. The records
// around the cells are written whole, the lists with positions cut to CellRange.
void TWorkSheet::SaveRangeToStream(TOle2File& DataStream, int, const TXlsCellRange& CellRange)
{
    CheckLoaded();
    FBOF->SaveToStream(DataStream);
    const int split = FCellBlockAt < 0 ? FMiscRecords1.Count() : FCellBlockAt;
    for (int i = 0; i < split; ++i)
        FMiscRecords1.Items(i)->SaveToStream(DataStream);
    FHPageBreaks.SaveRangeToStream(DataStream, CellRange.Top, CellRange.Bottom);
    FVPageBreaks.SaveRangeToStream(DataStream, CellRange.Left, CellRange.Right);
    FColumns.SaveRangeToStream(DataStream, CellRange);
    FCells.SaveRangeToStream(DataStream, CellRange);
    for (int i = split; i < FMiscRecords1.Count(); ++i)
        FMiscRecords1.Items(i)->SaveToStream(DataStream);
    FMiscRecords2.SaveToStream(DataStream);
    FRanges.SaveRangeToStream(DataStream, CellRange);
    FHLinks.SaveRangeToStream(DataStream, CellRange);
    if (FCodeName)
        FCodeName->SaveToStream(DataStream);
    FEOF->SaveToStream(DataStream);
}

std::unique_ptr<TSheet> TWorkSheet::DoCopyTo() const
{
    auto copy = std::make_unique<TWorkSheet>(FWorkbookGlobals);
    CopySectionTo(*copy);
    copy->FMiscRecords1.CopyFrom(&FMiscRecords1);
    copy->FMiscRecords2.CopyFrom(&FMiscRecords2);
    // This is an index into FMiscRecords1 and makes sense only together with the list copied
    // above.
    copy->FCellBlockAt = FCellBlockAt;
    copy->FHPageBreaks = FHPageBreaks;
    copy->FVPageBreaks = FVPageBreaks;
    copy->FColumns = FColumns;
    copy->FCells.CopyFrom(FCells);
    copy->FRanges.CopyFrom(FRanges);
    copy->FHLinks.CopyFrom(FHLinks);
    copy->FDefColWidth = FDefColWidth;
    copy->FDefRowHeight = FDefRowHeight;
    copy->FOriginalDimensions = FOriginalDimensions;
    copy->FDrawing->CopyFrom(*FDrawing, copy.get());
    copy->FNotes.CopyFrom(FNotes);
    // Ties the copied notes to the shapes of the copied drawing, which is why the drawing is
    // copied before them.
    copy->FNotes.FixDwgIds(*copy->FDrawing);
    // Comes after the lists are filled: it points the shortcuts at the copy's own records and
    // makes the copy the owner of its objects slot.
    copy->LinkRecords();
    return copy;
}

// Inserts aRowCount copies of rows FirstRow to LastRow at DestRow, then does the same for columns.
// A count of 0 skips that half. The lists are separate, so each one has to be told of the move, or
// its entries would stay behind while the cells shift.
void TWorkSheet::InsertAndCopyRowsAndCols(int FirstRow, int LastRow, int DestRow, int aRowCount, int FirstCol,
                                          int LastCol, int DestCol, int aColCount, const TSheetInfo& SheetInfo,
                                          bool OnlyFormulas)
{
    if (aRowCount > 0) {
        // Rows 2 to 4 copied twice make n 3, so 6 rows are inserted.
        const int n = LastRow - FirstRow + 1;
        // Breaks move with the rows: by the inserted rows, not by the copies.
        FHPageBreaks.InsertRows(DestRow, n * aRowCount);
        FCells.InsertAndCopyRows(FirstRow, LastRow, DestRow, aRowCount, SheetInfo, OnlyFormulas);
        FRanges.InsertAndCopyRowsOrCols(FirstRow, LastRow, DestRow, aRowCount, SheetInfo, false);
        FDrawing->InsertAndCopyRowsAndCols(FirstRow, LastRow, DestRow, aRowCount, 0, 0, 0, 0, SheetInfo, this);
        FNotes.InsertAndCopyRows(FirstRow, LastRow, DestRow, aRowCount, SheetInfo);
        // The range is given as left, top, right, bottom and spans all columns, so every link in
        // the rows takes part.
        FHLinks.InsertAndCopyRange({0, FirstRow, xlr::MaxCol, LastRow}, DestRow, 0, aRowCount, 0, SheetInfo);
        // Validation rules are passed just the insertion, not the rows to copy: their ranges move
        // or grow, but no rule is duplicated.
        ArrangeValidations(DestRow, (LastRow - FirstRow + 1) * aRowCount, 0, 0, SheetInfo);
    }
    if (aColCount > 0) {
        const int n = LastCol - FirstCol + 1;
        FVPageBreaks.InsertRows(DestCol, n * aColCount);
        FCells.InsertAndCopyCols(FirstCol, LastCol, DestCol, aColCount, SheetInfo, OnlyFormulas);
        FRanges.InsertAndCopyRowsOrCols(FirstCol, LastCol, DestCol, aColCount, SheetInfo, true);
        // Shifts the column entries to open the gap that CopyCols fills below.
        FColumns.ArrangeInsertCols(DestCol, n * aColCount);
        FDrawing->InsertAndCopyRowsAndCols(0, 0, 0, 0, FirstCol, LastCol, DestCol, aColCount, SheetInfo, this);
        FNotes.InsertAndCopyCols(FirstCol, LastCol, DestCol, aColCount, SheetInfo);
        FHLinks.InsertAndCopyRange({FirstCol, 0, LastCol, xlr::MaxRow}, 0, DestCol, 0, aColCount, SheetInfo);
        ArrangeValidations(0, 0, DestCol, n * aColCount, SheetInfo);
        const int shift = n * aColCount;
        // The source columns have already moved if they stood at or after DestCol. Copying columns
        // 5 to 6 once to column 3 gives a shift of 2, so they are now read from 7 to 8.
        FColumns.CopyCols(FirstCol < DestCol ? FirstCol : FirstCol + shift,
                          LastCol < DestCol ? LastCol : LastCol + shift, DestCol, aColCount);
    }
}

void TWorkSheet::DeleteRowsAndCols(int aRow, int aRowCount, int aCol, int aColCount, const TSheetInfo& SheetInfo)
{
    // Asked before the first change, so when the drawing refuses the deletion the sheet is still
    // as it was.
    FDrawing->CheckCanDelete(aRow, aRowCount, aCol, aColCount);
    if (aRowCount != 0) {
        FCells.DeleteRows(aRow, aRowCount, SheetInfo);
        FHPageBreaks.DeleteRows(aRow, aRowCount);
        FRanges.DeleteRowsOrCols(aRow, aRowCount, SheetInfo, false);
        FDrawing->DeleteRows(aRow, aRowCount, SheetInfo, this);
        FNotes.DeleteRows(aRow, aRowCount, SheetInfo);
        // The range names one row and the count says how many such rows go.
        FHLinks.DeleteRange({0, aRow, xlr::MaxCol, aRow}, aRowCount, 0, SheetInfo);
        // A negative count stands for a deletion here, whereas the calls above take the count as
        // positive.
        ArrangeValidations(aRow, -aRowCount, 0, 0, SheetInfo);
    }
    if (aColCount != 0) {
        FCells.DeleteCols(aCol, aColCount, SheetInfo);
        // The break list works on plain positions, so the method named for rows serves columns as
        // well.
        FVPageBreaks.DeleteRows(aCol, aColCount);
        FRanges.DeleteRowsOrCols(aCol, aColCount, SheetInfo, true);
        // Widths and formats stay with their columns' data.
        FColumns.ArrangeInsertCols(aCol, -aColCount);
        FDrawing->DeleteCols(aCol, aColCount, SheetInfo, this);
        FNotes.DeleteCols(aCol, aColCount, SheetInfo);
        FHLinks.DeleteRange({aCol, 0, aCol, xlr::MaxRow}, 0, aColCount, SheetInfo);
        ArrangeValidations(0, 0, aCol, -aColCount, SheetInfo);
    }
}

// Rules may have been kept before or after WINDOW2, so both lists are walked. The leading :: picks
// the free function that works on a single list instead of this method.
void TWorkSheet::ArrangeValidations(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo)
{
    for (TBaseRecordList* records : {&FMiscRecords1, &FMiscRecords2})
        ::ArrangeValidations(*records, aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void TWorkSheet::ArrangeCopySheet(const TSheetInfo& SheetInfo)
{
    FCells.ArrangeInsertSheet(SheetInfo);
    FDrawing->ArrangeCopySheet(SheetInfo);
}

// Changes nothing and returns nothing: a formula that cannot follow a move shows itself by an
// exception. It is useful before an edit, while the sheet is still whole.
void TWorkSheet::CheckFormulasCanMove() const
{
    FCells.CellList().ForEachFormula([](const TFormulaRecord& formula) { formula.CheckArrangeable(); });
    FRanges.CheckFormulasCanMove();
}

void TWorkSheet::RenumberNames(const std::vector<int>& NewIndex)
{
    FCells.CellList().ForEachFormula([&](TFormulaRecord& formula) { formula.RenumberNames(NewIndex); });
}

// Passes the insertion to the cells, the drawing and the formulas of the ranges. Unlike
// InsertAndCopyRowsAndCols, it leaves breaks, column entries, notes and links alone.
void TWorkSheet::ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                          const TSheetInfo& SheetInfo)
{
    FCells.ArrangeInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
    FDrawing->ArrangeInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo, this);
    FRanges.ArrangeFormulas(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
}

int TWorkSheet::GetColWidth(int aCol, bool HiddenIsZero) const
{
    const TColInfo* info = FColumns.Find(aCol);
    if (!info)
        return FDefColWidth;
    // A hidden column keeps its width; it is reported as 0 only when the caller asks for that.
    return HiddenIsZero && info->Hidden() ? 0 : info->Width;
}

void TWorkSheet::SetColWidth(int aCol, int Value)
{
    // The other arguments apply only when the column has no entry yet; an existing one keeps its
    // format and options. The width is cut to 16 bits.
    FColumns.FindOrAdd(aCol, 0, 15, 0).Width = static_cast<std::uint16_t>(Value);
}

bool TWorkSheet::GetColHidden(int aCol) const
{
    const TColInfo* info = FColumns.Find(aCol);
    return info && info->Hidden();
}

void TWorkSheet::SetColHidden(int aCol, bool Value)
{
    if (Value) {
        // A new entry gets the default width, so the column has a size to come back to when shown
        // again. Setting the bit afterwards covers an entry that already existed.
        FColumns.FindOrAdd(aCol, static_cast<std::uint16_t>(FDefColWidth), 15, 1).Options |= 1;
        return;
    }
    TColInfo* info = FColumns.Find(aCol);
    // A column without an entry is not hidden, so there is nothing to undo.
    if (!info)
        return;
    // With a width of 0 the column would stay invisible even after the hidden bit is cleared.
    if (info->Width == 0)
        info->Width = static_cast<std::uint16_t>(FDefColWidth);
    info->Options &= ~1;
}

int TWorkSheet::GetColFormat(int aCol) const
{
    const TColInfo* info = FColumns.Find(aCol);
    return info ? info->XF : -1;
}

// Index is a column when Column is true and a row otherwise. Only cells that exist are changed,
// and an Index without cells changes nothing.
void TWorkSheet::SetFormatOfCells(bool Column, int Index, int Value)
{
    TCellList& cells = FCells.CellList();
    for (int row = 0; row < cells.Count(); ++row) {
        if (!Column && row != Index)
            continue;
        TCellRecordList* list = cells.CellRow(row);
        // i is a place in the row's list, not a column number, so the column has to be looked up
        // for the comparison.
        for (int i = 0; i < list->Count(); ++i)
            if (!Column || list->Column(i) == Index)
                list->SetXF(i, static_cast<std::uint16_t>(Value));
    }
}

void TWorkSheet::SetColFormat(int aCol, int Value)
{
    FColumns.FindOrAdd(aCol, static_cast<std::uint16_t>(FDefColWidth), 0, 0).XF = static_cast<std::uint16_t>(Value);
    // Cells carry a format of their own, so without this the existing ones would keep their old
    // look.
    SetFormatOfCells(true, aCol, Value);
}

// Gives the row's entry, adding one if needed. The setters use it; the getters test HasRow
// instead, so that reading does not create rows.
TRowEntry& TWorkSheet::RowRecord(int aRow)
{
    TRowRecordList& rows = FCells.RowList();
    if (!rows.HasRow(aRow))
        rows.AddRow(aRow);
    return *rows.GetItems(aRow);
}

int TWorkSheet::GetRowHeight(int aRow, bool HiddenIsZero) const
{
    const TRowRecordList& rows = FCells.RowList();
    if (!rows.HasRow(aRow))
        return FDefRowHeight;
    const TRowEntry* row = rows.GetItems(aRow);
    return HiddenIsZero && row->IsHidden() ? 0 : row->Height();
}

void TWorkSheet::SetRowHeight(int aRow, int Value)
{
    TRowEntry& row = RowRecord(aRow);
    row.SetHeight(static_cast<std::uint16_t>(Value));
    row.ManualHeight();
}

bool TWorkSheet::GetRowHidden(int aRow) const
{
    const TRowRecordList& rows = FCells.RowList();
    return rows.HasRow(aRow) && rows.GetItems(aRow)->IsHidden();
}

void TWorkSheet::SetRowHidden(int aRow, bool Value)
{
    // Showing a row that has no entry adds one, whereas SetColHidden leaves a missing column
    // alone.
    RowRecord(aRow).Hide(Value);
}

int TWorkSheet::GetRowFormat(int aRow) const
{
    const TRowRecordList& rows = FCells.RowList();
    // An entry alone is not enough: its format counts only when the row is marked as formatted.
    if (!rows.HasRow(aRow) || !rows.GetItems(aRow)->IsFormatted())
        return -1;
    return rows.GetItems(aRow)->XF();
}

void TWorkSheet::SetRowFormat(int aRow, int Value)
{
    RowRecord(aRow).SetXF(static_cast<std::uint16_t>(Value));
    SetFormatOfCells(false, aRow, Value);
}

int TWorkSheet::GetColOutlineLevel(int aCol) const
{
    const TColInfo* info = FColumns.Find(aCol);
    return info ? info->GetColOutlineLevel() : 0;
}

// Sees to it that a GUTS record exists and marks it for RecalcGuts, which works out the levels
// when the sheet is saved. A new one goes in front of DEFAULTROWHEIGHT, or at the end if there is
// none.
void TWorkSheet::EnsureGuts()
{
    if (!FGuts) {
        const int at = FindRecord1(xlr::DEFAULTROWHEIGHT);
        FGuts = static_cast<TGutsRecord*>(InsertRecord1(at < 0 ? FMiscRecords1.Count() : at,
                                                        std::make_unique<TGutsRecord>(xlr::GUTS, ByteArray(8))));
    }
    FGuts->RecalcNeeded = true;
}

void TWorkSheet::SetColOulineLevel(int aCol, int Value)
{
    EnsureGuts();
    // The level is held within 0 to 7: 9 becomes 7 and -1 becomes 0.
    FColumns.FindOrAdd(aCol, static_cast<std::uint16_t>(FDefColWidth), 15, 0)
        .SetColOutlineLevel(std::clamp(Value, 0, MaxOutlineLevel));
}

int TWorkSheet::GetRowOutlineLevel(int aRow) const
{
    const TRowRecordList& rows = FCells.RowList();
    return rows.HasRow(aRow) ? rows.GetItems(aRow)->Options() & 7 : 0;
}

void TWorkSheet::SetRowOulineLevel(int aRow, int Value)
{
    EnsureGuts();
    RowRecord(aRow).SetRowOutlineLevel(std::clamp(Value, 0, MaxOutlineLevel));
}

void TWorkSheet::MergeCells(int aRow1, int aCol1, int aRow2, int aCol2)
{
    // The corners may come in any order. TExcelRange lists both rows before both columns, so (5,
    // 3) and (2, 7) give {2, 5, 3, 7}.
    TExcelRange rect{std::min(aRow1, aRow2), std::max(aRow1, aRow2), std::min(aCol1, aCol2), std::max(aCol1, aCol2)};
    // PreMerge may widen rect, and the wider rect can then meet a range that an entry passed over
    // earlier. The passes repeat until one leaves rect unchanged.
    for (;;) {
        const TExcelRange before = rect;
        for (TMergedCells* merged : FRanges.EntriesOf<TMergedCells>())
            merged->PreMerge(rect);
        if (rect == before)
            break;
    }
    std::vector<TMergedCells*> merged = FRanges.EntriesOf<TMergedCells>();
    // The new range joins the last entry; one is created only when the sheet has none.
    TMergedCells* last = merged.empty() ? static_cast<TMergedCells*>(FRanges.Add(std::make_unique<TMergedCells>()))
                                        : merged.back();
    last->MergeCells(rect.R1, rect.C1, rect.R2, rect.C2);
}

void TWorkSheet::UnMergeCells(int aRow1, int aCol1, int aRow2, int aCol2)
{
    // Merged ranges may be spread over several entries, so all are asked, with the corners put in
    // order.
    for (TMergedCells* range : FRanges.EntriesOf<TMergedCells>())
        range->UnMergeCells(std::min(aRow1, aRow2), std::min(aCol1, aCol2), std::max(aRow1, aRow2),
                            std::max(aCol1, aCol2));
}

TXlsCellRange TWorkSheet::CellMergedBounds(int aRow, int aCol) const
{
    // Starts as the cell itself, in the order left, top, right, bottom, so a cell that is not
    // merged yields its own single-cell range.
    TXlsCellRange bounds{aCol, aRow, aCol, aRow};
    for (const TMergedCells* range : FRanges.EntriesOf<TMergedCells>())
        if (range->CheckCell(aRow, aCol, bounds))
            break;
    return bounds;
}

// Treats the ranges of all entries as one list. With entries of 3 and 2 ranges, index 4 passes the
// first, becomes 1 and picks the second range of the next entry. An index below 0 or past the end
// gives a default range.
TXlsCellRange TWorkSheet::CellMergedList(int index) const
{
    if (index < 0)
        return {};
    for (const TMergedCells* range : FRanges.EntriesOf<TMergedCells>()) {
        if (index < range->MergedCount())
            return range->MergedCell(index);
        index -= range->MergedCount();
    }
    return {};
}

// Valid indexes for CellMergedList run from 0 to one less than this sum.
int TWorkSheet::CellMergedListCount() const
{
    int count = 0;
    for (const TMergedCells* range : FRanges.EntriesOf<TMergedCells>())
        count += range->MergedCount();
    return count;
}
