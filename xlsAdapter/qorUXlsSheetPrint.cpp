// A worksheet's page setup over the records it links: the SETUP block, the printer's own settings, the reference style
// and the autofilter records.
#include "xlsAdapter/qorUXlsWorkSheet.h"

#include "xlsAdapter/qorUXlsNameRecord.h"
#include "xlsAdapter/qorUXlsPageSetupRecords.h"
#include "xlsAdapter/qorUXlsWorkbookGlobals.h"
#include "xlsAdapter/qorXlsMessages.h"

#include <algorithm>

using namespace xlsAdapter;

namespace {

// Neither of these two records is written by SetAutoFilter; they are named here so that
// RemoveAutoFilter can delete them along with the info record.
constexpr std::uint16_t AUTOFILTER = 0x009E;
constexpr std::uint16_t FILTERMODE = 0x009B;
// The built-in name that holds a sheet's filtered range, hidden.
constexpr char FilterNameChar = 0x0D;
constexpr std::int32_t HiddenBuiltInName = 0x21;

// Printer driver data travels in one PLS record; longer data would need a
// record past the format's size limit.
constexpr std::size_t MaxPrinterDataSize = 8224 - 2;

// The range test comes before the cast because the cast would silently turn 65536 into 0. The
// property name goes into the message, so each setter passes its own.
std::uint16_t CheckedWord(int Value, const char* Property)
{
    if (Value < 0 || Value > 0xFFFF)
        ExcelError(msg::IndexOutOfRange, Value, Property, 0, 0xFFFF);
    return static_cast<std::uint16_t>(Value);
}

} // namespace

// Insertions into the first record list go through here so that FCellBlockAt keeps pointing at the
// same place. With the cell block at 12, inserting at 12 moves it to 13, while inserting at 13
// leaves it alone. A value of -1, meaning no cell block, is below any position and stays -1.
TBaseRecord* TWorkSheet::InsertRecord1(int At, std::unique_ptr<TBaseRecord> Record)
{
    // The raw pointer is taken before ownership moves into the list, since Record is empty
    // afterwards.
    TBaseRecord* inserted = Record.get();
    FMiscRecords1.Insert(At, std::move(Record));
    if (FCellBlockAt >= At)
        ++FCellBlockAt;
    // Linking sets the typed member that refers to the new record; SetAutoFilter relies on this
    // when it uses FAutoFilterInfo straight after inserting.
    LinkSheetRecord(inserted);
    return inserted;
}

// The caller must clear any member that points at the deleted record, as RemoveAutoFilter does.
// The test is strict: deleting record 12 with the cell block at 12 leaves the position at 12,
// because the following records slide into it.
void TWorkSheet::DeleteRecord1(int At)
{
    FMiscRecords1.Delete(At);
    if (FCellBlockAt > At)
        --FCellBlockAt;
}

void TWorkSheet::DeleteRecords1(std::initializer_list<std::uint16_t> Ids)
{
    // Records of embedded chart substreams belong to the charts.
    bool inSubstream = false;
    for (int i = 0; i < FMiscRecords1.Count();) {
        const std::uint16_t id = FMiscRecords1.Items(i)->Id;
        if (id == xlr::BOF)
            inSubstream = true;
        else if (id == xlr::EOF_)
            inSubstream = false;
        else if (!inSubstream && std::find(Ids.begin(), Ids.end(), id) != Ids.end()) {
            // After a deletion the next record sits at the same index, so i must not advance.
            DeleteRecord1(i);
            continue;
        }
        ++i;
    }
}

int TWorkSheet::FindRecord1(std::uint16_t Id) const
{
    for (int i = 0; i < FMiscRecords1.Count(); ++i)
        if (FMiscRecords1.Items(i)->Id == Id)
            return i;
    return -1;
}

// Page setup -------------------------------------------------------------------

int TWorkSheet::PrintScale() const { return FSetup ? FSetup->Scale() : 100; }
// Without a SETUP record the getters answer with fixed defaults and the setters store nothing, so
// a value set on such a sheet is not read back.
int TWorkSheet::PrintNumberOfHorizontalPages() const { return FSetup ? FSetup->FitWidth() : 1; }
int TWorkSheet::PrintNumberOfVerticalPages() const { return FSetup ? FSetup->FitHeight() : 1; }
int TWorkSheet::PrintOptions() const { return FSetup ? FSetup->PrintOptions() : 0; }
int TWorkSheet::PrintPaperSize() const { return FSetup ? FSetup->PrintPaperSize() : 1; }
int TWorkSheet::PrintCopies() const { return FSetup ? FSetup->PrintCopies() : 1; }
int TWorkSheet::PrintXResolution() const { return FSetup ? FSetup->PrintXResolution() : 600; }
int TWorkSheet::PrintYResolution() const { return FSetup ? FSetup->PrintYResolution() : 600; }

// The value is checked before FSetup is looked at, so an out-of-range value is reported even on a
// sheet without a SETUP record.
void TWorkSheet::SetPrintScale(int Value)
{
    const std::uint16_t scale = CheckedWord(Value, "PrintScale");
    if (FSetup)
        FSetup->SetScale(scale);
}

void TWorkSheet::SetPrintNumberOfHorizontalPages(int Value)
{
    if (FSetup)
        FSetup->SetFitWidth(static_cast<std::uint16_t>(Value));
}

void TWorkSheet::SetPrintNumberOfVerticalPages(int Value)
{
    if (FSetup)
        FSetup->SetFitHeight(static_cast<std::uint16_t>(Value));
}

void TWorkSheet::SetPrintOptions(int Value)
{
    if (FSetup)
        FSetup->SetPrintOptions(static_cast<std::uint16_t>(Value));
}

void TWorkSheet::SetPrintPaperSize(int Value)
{
    const std::uint16_t size = CheckedWord(Value, "PrintPaperSize");
    if (FSetup)
        FSetup->SetPrintPaperSize(size);
}

void TWorkSheet::SetPrintCopies(int Value)
{
    const std::uint16_t copies = CheckedWord(Value, "PrintCopies");
    if (FSetup)
        FSetup->SetPrintCopies(copies);
}

void TWorkSheet::SetPrintXResolution(int Value)
{
    const std::uint16_t resolution = CheckedWord(Value, "PrintXResolution");
    if (FSetup)
        FSetup->SetPrintXResolution(resolution);
}

void TWorkSheet::SetPrintYResolution(int Value)
{
    const std::uint16_t resolution = CheckedWord(Value, "PrintYResolution");
    if (FSetup)
        FSetup->SetPrintYResolution(resolution);
}

TPrinterDriverSettings TWorkSheet::PrinterDriverSettings() const
{
    return FPrinterDriverSettings ? FPrinterDriverSettings->PrinterData() : TPrinterDriverSettings{};
}

void TWorkSheet::SetPrinterDriverSettings(const TPrinterDriverSettings& Value)
{
    // Checked before the old record is deleted, so a refused value leaves the present settings in
    // place.
    if (Value.Data.size() > MaxPrinterDataSize)
        ExcelError(msg::IndexOutOfRange, static_cast<int>(Value.Data.size()), "PrinterDriverSettings", 0,
                   static_cast<int>(MaxPrinterDataSize));
    // The old PLS record is dropped before a new one is made, so the sheet does not collect
    // several. Empty data takes this path too and ends there, which makes it the way to remove the
    // settings.
    if (FPrinterDriverSettings || Value.Data.empty()) {
        DeleteRecords1({xlr::PLS});
        // The record this pointed at was destroyed by the deletion.
        FPrinterDriverSettings = nullptr;
    }
    if (Value.Data.empty())
        return;
    // PLS goes directly before SETUP, or at the end of the list when there is no SETUP. The search
    // must follow the deletion above, which can shift positions.
    const int setup = FindRecord1(xlr::SETUP);
    InsertRecord1(setup < 0 ? FMiscRecords1.Count() : setup, TPlsRecord::CreateFromData(Value));
    // The page setup now comes with the printer's settings.
    if (FSetup)
        FSetup->SetPrintOptions(FSetup->PrintOptions() & ~0x0004);
}

// Reference style ----------------------------------------------------------------

bool TWorkSheet::IsR1C1() const { return FRefMode && FRefMode->IsR1C1(); }

void TWorkSheet::SetIsR1C1(bool Value)
{
    if (FRefMode)
        FRefMode->SetIsR1C1(Value);
}

// Autofilter ----------------------------------------------------------------------

void TWorkSheet::SetAutoFilter(int SheetIndex, int Row, int Col1, int Col2)
{
    // An empty column range, such as 0 to -1, switches the filter off. It is tested before the
    // range checks so that -1 is not reported as an error.
    if (Col2 < Col1) {
        RemoveAutoFilter();
        return;
    }
    if (Row < 0 || Row > 0xFFFF)
        ExcelError(msg::IndexOutOfRange, Row, "Row", 0, 0xFFFF);
    // Col1 is not greater than Col2 here, so testing the low end of one and the high end of the
    // other covers both.
    if (Col1 < 0 || Col2 > 0xFF)
        ExcelError(msg::IndexOutOfRange, Col1 < 0 ? Col1 : Col2, "Column", 0, 0xFF);
    // An existing info record is reused, and only its count changes.
    if (!FAutoFilterInfo) {
        // Before the default column width, or before the cell block when
        // the sheet has none.
        int at = FindRecord1(xlr::DEFCOLWIDTH);
        if (at < 0)
            at = FCellBlockAt < 0 ? FMiscRecords1.Count() : FCellBlockAt;
        InsertRecord1(at, std::make_unique<TAutoFilterInfoRecord>(xlr::AUTOFILTERINFO, ByteArray(2)));
    }
    // Both ends are included: columns 2 to 5 give 4 buttons.
    FAutoFilterInfo->SetDropDownCount(static_cast<std::uint16_t>(Col2 - Col1 + 1));
    // One drop-down button over each filtered column.
    FDrawing->RemoveAutoFilter();
    FWorkbookGlobals->DrawingGroup().EnsureDwgGroup();
    EnsureObjectsSlot();
    FDrawing->AddAutoFilter(Row, Col1, Col2, this);
    // Indexes count from 0 and references from 1. Row 4 with columns 1 to 3 gives "=$B$5:$D$5",
    // which covers the header row only.
    const std::string row = std::to_string(Row + 1);
    const TXlsNamedRange name{std::string(1, FilterNameChar),
                              "=$" + ColNumberToLetters(Col1 + 1) + "$" + row + ":$" + ColNumberToLetters(Col2 + 1) +
                                  "$" + row,
                              HiddenBuiltInName, SheetIndex};
    // GetAutoFilterRange later finds the filtered range through this name and SheetIndex, so both
    // must match.
    FWorkbookGlobals->AddName(name, FCells.CellList());
}

TXlsCellRange TWorkSheet::GetAutoFilterRange(int SheetIndex) const
{
    // The name counts only while the info record exists. RemoveAutoFilter leaves the name in the
    // workbook, and this condition keeps it from being reported as a live filter.
    const TNameRecord* name =
        FAutoFilterInfo ? FWorkbookGlobals->GetName(SheetIndex, std::string(1, FilterNameChar)) : nullptr;
    if (!name || name->GetR1() < 0)
        return {-1, -1, -1, -1};
    return {name->GetC1(), name->GetR1(), name->GetC2(), name->GetR2()};
}

bool TWorkSheet::HasAutoFilter(int SheetIndex, int Row, int Col) const
{
    const TXlsCellRange range = GetAutoFilterRange(SheetIndex);
    // The test on Top rejects the all -1 result for "no filter", which would otherwise match a
    // query for row -1, column -1.
    return FAutoFilterInfo && range.Top >= 0 && Row >= range.Top && Row <= range.Bottom && Col >= range.Left &&
           Col <= range.Right;
}

void TWorkSheet::RemoveAutoFilter()
{
    DeleteRecords1({AUTOFILTER, xlr::AUTOFILTERINFO, FILTERMODE});
    // Cleared because the record is gone; SetAutoFilter also takes a null pointer as the sign to
    // insert a new one.
    FAutoFilterInfo = nullptr;
    FDrawing->RemoveAutoFilter();
}

// Default sizes -------------------------------------------------------------------

template <class TRecord>
TRecord& TWorkSheet::FindOrInsertRecord1(std::uint16_t Id, int At, int Size)
{
    const int found = FindRecord1(Id);
    TBaseRecord* record = found >= 0 ? FMiscRecords1.Items(found)
                                     : InsertRecord1(At, std::make_unique<TRecord>(Id, ByteArray(Size)));
    // The cast relies on records with this Id being held as TRecord, so Id and TRecord must be
    // paired correctly by the caller. At and Size matter only when a record is inserted.
    return static_cast<TRecord&>(*record);
}

// Gives an insert position in front of the record Id, falling back to the cell block and then to
// the end of the list. The result holds only until the next insertion or deletion.
int TWorkSheet::SlotBefore(std::uint16_t Id) const
{
    const int at = FindRecord1(Id);
    if (at >= 0)
        return at;
    return FCellBlockAt < 0 ? FMiscRecords1.Count() : FCellBlockAt;
}

void TWorkSheet::SetDefRowHeight(int Value)
{
    const std::uint16_t height = CheckedWord(Value, "DefaultRowHeight");
    FindOrInsertRecord1<TDefRowHeightRecord>(xlr::DEFAULTROWHEIGHT, SlotBefore(xlr::WSBOOL), 4).SetHeight(height);
    FDefRowHeight = height;
}

void TWorkSheet::SetDefColWidth(int Value)
{
    const std::uint16_t width = CheckedWord(Value, "DefaultColWidth");
    // DEFCOLWIDTH is always set to 8; the requested width goes into STANDARDWIDTH alone.
    FindOrInsertRecord1<TDefColWidthRecord>(xlr::DEFCOLWIDTH, SlotBefore(xlr::DIMENSIONS), 2).SetWidth(8);
    // DEFCOLWIDTH is looked up again because the call above may have just inserted it. It surely
    // exists by now, so the position is at least 1.
    FindOrInsertRecord1<TStandardWidthRecord>(xlr::STANDARDWIDTH, FindRecord1(xlr::DEFCOLWIDTH) + 1, 2)
        .SetWidth(width);
    FDefColWidth = width;
}
