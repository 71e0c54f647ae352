// Splitting the workbook stream into sections, saving them with the sheet
// offsets computed first, and the operations that reach every sheet.
#include "xlsAdapter/qorUExcelRecords.h"

#include "xlsAdapter/qorUXlsChartSheet.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsRecordReader.h"
#include "xlsAdapter/qorUXlsWorkSheet.h"

#include <set>

using namespace xlsAdapter;

// Reads the workbook stream into one globals section and a list of sheets, writes them back, and
// passes row, column and sheet edits on to the sections they touch. A BOF record decides which
// object takes the records after it, and the section loaders share one look-ahead header. Saving
// settles code names, rows and string references, then works out sizes and offsets, and only then
// writes the globals followed by sheet data. Edits change the globals before the sheets, and
// position i must mean the same sheet in both.
int TSheetList::Add(std::unique_ptr<TSheet> Sheet)
{
    FItems.push_back(std::move(Sheet));
    return Count() - 1;
}

void TSheetList::Insert(int Index, std::unique_ptr<TSheet> Sheet)
{
    FItems.insert(FItems.begin() + Index, std::move(Sheet));
}

void TSheetList::InsertAndCopyRowsAndCols(int FirstRow, int LastRow, int DestRow, int aRowCount, int FirstCol,
                                          int LastCol, int DestCol, int aColCount, TSheetInfo SheetInfo,
                                          bool OnlyFormulas)
{
    const int changed = SheetInfo.InsSheet;
    for (int i = 0; i < Count(); ++i) {
        // SheetInfo is this method's own copy. InsSheet stays on the sheet being edited while
        // FormulaSheet names the sheet whose formulas are arranged, so it has to be set before
        // each call.
        SheetInfo.FormulaSheet = i;
        // The other sheets get only the totals: copying rows 2 to 4 twice inserts 2 * (4 - 2 + 1)
        // = 6 rows at DestRow.
        if (i == changed)
            GetItems(i)->InsertAndCopyRowsAndCols(FirstRow, LastRow, DestRow, aRowCount, FirstCol, LastCol, DestCol,
                                                  aColCount, SheetInfo, OnlyFormulas);
        else
            GetItems(i)->ArrangeInsertRowsAndCols(DestRow, aRowCount * (LastRow - FirstRow + 1), DestCol,
                                                  aColCount * (LastCol - FirstCol + 1), SheetInfo);
    }
}

void TSheetList::DeleteRowsAndCols(int aRow, int aRowCount, int aCol, int aColCount, TSheetInfo SheetInfo)
{
    const int changed = SheetInfo.InsSheet;
    for (int i = 0; i < Count(); ++i) {
        SheetInfo.FormulaSheet = i;
        if (i == changed)
            GetItems(i)->DeleteRowsAndCols(aRow, aRowCount, aCol, aColCount, SheetInfo);
        else
            GetItems(i)->ArrangeInsertRowsAndCols(aRow, -aRowCount, aCol, -aColCount, SheetInfo);
    }
}

void TSheetList::DeleteSheets(int SheetIndex, int SheetCount)
{
    // Each erase moves the next sheet down to SheetIndex, so the index stays fixed. A count that
    // runs past the end stops there: 5 sheets from index 1 of 3 removes two.
    for (int i = 0; i < SheetCount && SheetIndex < Count(); ++i)
        FItems.erase(FItems.begin() + SheetIndex);
}

void TSheetList::SaveToStream(TOle2File& DataStream)
{
    for (const auto& sheet : FItems)
        sheet->SaveToStream(DataStream);
}

TWorkbook::TWorkbook() : FGlobals(std::make_unique<TWorkbookGlobals>())
{
}

TWorkbook::~TWorkbook()
{
    // Sheets hold references into the globals' string table.
    FSheets.Clear();
}

void TWorkbook::SetActiveSheet(int Value)
{
    for (int i = 0; i < FSheets.Count(); ++i)
        FSheets.GetItems(i)->SetSelected(false);
    FGlobals->SetActiveSheet(Value);
    if (Value >= 0 && Value < FSheets.Count())
        FSheets.GetItems(Value)->SetSelected(true);
}

void TWorkbook::LoadFromStream(TOle2File& DataStream)
{
    FSheets.Clear();
    FGlobals->Clear();
    TRecordHeader header;
    // The header is one record ahead. The loop reads no further header itself, so LoadRecord and
    // the section loaders must each leave it on the record after the ones they took.
    ReadRecordHeader(DataStream, header);
    bool globalsRead = false;
    // Zero bytes after the last section are the container's padding.
    while (!header.EndOfStream && header.Id != 0) {
        std::unique_ptr<TBaseRecord> record = LoadRecord(DataStream, header);
        if (record->Id == xlr::BOF) {
            std::unique_ptr<TBOFRecord> bof(static_cast<TBOFRecord*>(record.release()));
            if (bof->BOFType() == xlr::BofGlobals) {
                // A second globals section would empty the string table
                // that the sheets read so far use.
                if (globalsRead)
                    bof->ReadError(msg::ErrExcelInvalid);
                globalsRead = true;
                FGlobals->LoadFromStream(DataStream, header, std::move(bof), &FGlobals->SST());
            } else {
                // Charts and other sheets are kept record by record.
                std::unique_ptr<TSheet> created;
                if (bof->BOFType() == xlr::BofWorksheet)
                    created = std::make_unique<TWorkSheet>(FGlobals.get());
                else if (bof->BOFType() == xlr::BofChart)
                    created = std::make_unique<TVyxChart>(FGlobals.get());
                else
                    created = std::make_unique<TVyxUnsupportedSheet>(FGlobals.get());
                TSheet* sheet = FSheets.GetItems(FSheets.Add(std::move(created)));
                sheet->LoadFromStream(DataStream, header, std::move(bof), &FGlobals->SST());
            }
        } else if (record->Id != xlr::EOF_) {
            record->ReadError(msg::ErrExcelInvalid);
        }
        // Once the globals have listed their sheets, reading stops at the last of them, and
        // whatever follows in the stream is not looked at. The first test keeps sheets met before
        // a globals section from ending the loop at a count of 0.
        if (FGlobals->SheetCount() > 0 && FSheets.Count() >= FGlobals->SheetCount())
            break;
    }
    // The shared strings are put in order when a save needs it, not for
    // reading: an import that only reads the cells never pays for it.
}

void TWorkbook::FixCodeNames()
{
    if (!FGlobals->HasMacro())
        return;
    std::set<std::u16string> taken;
    auto key = [](std::u16string_view name) { return UpperCaseUnicode(name); };
    taken.insert(key(FGlobals->CodeName()));
    for (int i = 0; i < FSheets.Count(); ++i)
        taken.insert(key(FSheets.GetItems(i)->CodeName()));
    for (int i = 0; i < FSheets.Count(); ++i) {
        TSheet* sheet = FSheets.GetItems(i);
        if (!sheet->CodeName().empty())
            continue;
        const std::u16string name = FGlobals->GetSheetName(i);
        // The name is split into a stem and its trailing digits: Sheet12 gives Sheet and 12. If
        // Sheet12 is taken, Sheet13 is tried next, then Sheet14.
        std::size_t digits = name.size();
        while (digits > 0 && name[digits - 1] >= u'0' && name[digits - 1] <= u'9')
            --digits;
        const std::u16string base = name.substr(0, digits);
        // A run of digits too long for a number counts from 0.
        const std::string digitText = rtl::Utf16ToUtf8(name.substr(digits));
        unsigned long long number = digitText.empty() || digitText.size() > 18 ? 0 : std::stoull(digitText);
        // The first try keeps the digits as written, so leading zeros last only until the first
        // clash: Sheet007 is followed by Sheet8.
        std::u16string candidate = base + rtl::Utf8ToUtf16(digitText);
        while (taken.count(key(candidate)))
            candidate = base + rtl::Utf8ToUtf16(std::to_string(++number));
        sheet->SetCodeName(candidate);
        taken.insert(key(candidate));
    }
}

void TWorkbook::FixAllRows()
{
    for (int i = 0; i < FSheets.Count(); ++i)
        FSheets.GetItems(i)->FixRows();
}

// Each offset is the size of everything written before that sheet. With 5000 bytes of globals and
// sheets of 2000 and 3000 bytes, the offsets are 5000 and 7000.
void TWorkbook::FixBoundSheetOffsets(bool NeedsRecalc)
{
    // The string references are settled before any size is taken, since the sizes must match what
    // is written later.
    FGlobals->SST().FixRefs();
    std::int64_t offset = FGlobals->TotalSize();
    if (FGlobals->SheetCount() != FSheets.Count())
        ExcelError(msg::ErrExcelInvalid);
    for (int i = 0; i < FSheets.Count(); ++i) {
        FGlobals->SheetSetOffset(i, static_cast<std::uint32_t>(offset));
        offset += FSheets.GetItems(i)->FixTotalSize(NeedsRecalc);
    }
}

void TWorkbook::CheckVisibleSheets()
{
    // Going from last to first leaves the lowest visible index: with sheet 0 hidden and 1 and 2
    // visible, it becomes 2, then 1. A hidden sheet stops the save only when it is selected.
    int firstVisible = -1;
    for (int i = FSheets.Count() - 1; i >= 0; --i) {
        if (FGlobals->GetSheetVisible(i) == sv_Visible)
            firstVisible = i;
        else if (FSheets.GetItems(i)->Selected())
            ExcelError(msg::NoVisibleSheetSelected);
    }
    if (firstVisible < 0)
        ExcelError(msg::NoVisibleSheets);
    FGlobals->SetFirstSheetVisible(firstVisible);
}

void TWorkbook::SaveToStream(TOle2File& DataStream, bool NeedsRecalc)
{
    // Code names and rows may change what the sheets will write, so they come before the offsets.
    // The visibility check may throw, but nothing has been written by then.
    FixCodeNames();
    FixAllRows();
    FixBoundSheetOffsets(NeedsRecalc);
    CheckVisibleSheets();
    FGlobals->SaveToStream(DataStream);
    FSheets.SaveToStream(DataStream);
}

void TWorkbook::SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange,
                                  bool NeedsRecalc)
{
    FixCodeNames();
    FixAllRows();
    TSheet& sheet = CheckedSheet(SheetIndex);
    FixRangeOffsets(SheetIndex, CellRange, NeedsRecalc);
    FGlobals->SaveRangeToStream(DataStream, SheetIndex, CellRange);
    sheet.SaveRangeToStream(DataStream, SheetIndex, CellRange);
}

void TWorkbook::FixRangeOffsets(int SheetIndex, const TXlsCellRange& CellRange, bool NeedsRecalc)
{
    FGlobals->SST().FixRefs();
    const std::int64_t offset = FGlobals->TotalRangeSize(SheetIndex, CellRange);
    if (FGlobals->SheetCount() != FSheets.Count())
        ExcelError(msg::ErrExcelInvalid);
    // The returned size is not used, as only this sheet is written and no other needs an offset
    // after it.
    CheckedSheet(SheetIndex).FixTotalSize(NeedsRecalc);
    FGlobals->SheetSetOffset(SheetIndex, static_cast<std::uint32_t>(offset));
}

bool TWorkbook::IsWorksheet(int Index) const
{
    return Index >= 0 && Index < FSheets.Count() && FSheets.GetItems(Index)->AsWorkSheet();
}

TWorkSheet& TWorkbook::GetWorkSheets(int Index)
{
    TWorkSheet* sheet = CheckedSheet(Index).AsWorkSheet();
    if (!sheet)
        throw EInvalidCast("Invalid class typecast");
    return *sheet;
}

TSheet& TWorkbook::CheckedSheet(int SheetNo)
{
    if (SheetNo < 0 || SheetNo >= FSheets.Count())
        ExcelError(msg::InvalidSheetNumber, SheetNo, 0, FSheets.Count() - 1);
    return *FSheets.GetItems(SheetNo);
}

TSheetInfo TWorkbook::SheetInfoFor(int Sheet) const
{
    // The same index is given twice because the edit takes place within one sheet; InsertSheets
    // passes the copy and its source instead.
    return FGlobals->SheetInfoFor(Sheet, Sheet);
}

void TWorkbook::CheckFormulasCanMove() const
{
    FGlobals->Names().CheckArrangeable();
    for (int i = 0; i < FSheets.Count(); ++i)
        if (const auto* sheet = dynamic_cast<const TWorkSheet*>(FSheets.GetItems(i)))
            sheet->CheckFormulasCanMove();
}

void TWorkbook::InsertAndCopyRowsAndCols(int SheetNo, int FirstRow, int LastRow, int DestRow, int aRowCount,
                                         int FirstCol, int LastCol, int DestCol, int aColCount, bool OnlyFormulas)
{
    // The destination may not lie inside the source after its first row, so copying rows 2 to 4 to
    // row 3 is refused while row 2 or row 5 is allowed. The 64-bit product keeps a large count
    // from wrapping past the limit test.
    auto invalid = [](int first, int last, int dest, int count, int max) {
        return last < first || first < 0 || last > max || (first < dest && dest <= last) || dest < 0 ||
               static_cast<std::int64_t>(dest) + static_cast<std::int64_t>(count) * (last - first + 1) > max;
    };
    if (invalid(FirstRow, LastRow, DestRow, aRowCount, 65535) || invalid(FirstCol, LastCol, DestCol, aColCount, 255))
        ExcelError(msg::InvalidInsertAndCopyArgs);
    CheckedSheet(SheetNo);
    CheckFormulasCanMove();
    const TSheetInfo info = SheetInfoFor(SheetNo);
    FGlobals->Names().ArrangeInsertRowsAndCols(DestRow, aRowCount * (LastRow - FirstRow + 1), DestCol,
                                               aColCount * (LastCol - FirstCol + 1), info);
    FSheets.InsertAndCopyRowsAndCols(FirstRow, LastRow, DestRow, aRowCount, FirstCol, LastCol, DestCol, aColCount,
                                     info, OnlyFormulas);
}

void TWorkbook::DeleteRowsAndCols(int SheetNo, int aRow, int aRowCount, int aCol, int aColCount)
{
    CheckedSheet(SheetNo);
    CheckFormulasCanMove();
    const TSheetInfo info = SheetInfoFor(SheetNo);
    FGlobals->Names().ArrangeInsertRowsAndCols(aRow, -aRowCount, aCol, -aColCount, info);
    FSheets.DeleteRowsAndCols(aRow, aRowCount, aCol, aColCount, info);
}

void TWorkbook::InsertSheets(int CopyFrom, int InsertBefore, int SheetCount)
{
    if (CopyFrom >= FSheets.Count())
        ExcelError(msg::InvalidSheetNumber, CopyFrom, -1, FSheets.Count() - 1);
    if (InsertBefore < 0 || InsertBefore > FSheets.Count())
        ExcelError(msg::InvalidSheetNumber, InsertBefore, 0, FSheets.Count());
    CheckFormulasCanMove();
    // A negative CopyFrom adds new worksheets instead of copies. The pointer stays good through
    // the inserts below, since the list moves its owning pointers and not the sheets themselves.
    const TSheet* source = CopyFrom >= 0 ? FSheets.GetItems(CopyFrom) : nullptr;
    const std::uint16_t flags = source ? FGlobals->GetSheetOptionFlags(CopyFrom) : 0;
    // The globals get all their entries first, so SheetInfoFor below already works with the final
    // positions.
    FGlobals->InsertSheets(CopyFrom, InsertBefore, flags, rtl::Utf8ToUtf16(msg::DefaultSheetName), SheetCount);
    // The source has moved when the copies go before it.
    const int sourceAfter = CopyFrom < InsertBefore ? CopyFrom : CopyFrom + SheetCount;
    for (int k = 0; k < SheetCount; ++k) {
        FSheets.Insert(InsertBefore, source ? TSheet::CopyTo(source)
                                            : TWorkSheet::CreateFromData(FGlobals.get(), &FGlobals->SST()));
        // Each insert pushes the earlier copies up by one, so copy k ends at InsertBefore +
        // SheetCount - 1 - k. With InsertBefore 2 and 3 copies, they end at 4, 3 and 2. The
        // arranging uses that final place, not the present one.
        if (source)
            FSheets.GetItems(InsertBefore)
                ->ArrangeCopySheet(FGlobals->SheetInfoFor(InsertBefore + SheetCount - 1 - k, sourceAfter));
    }
}

void TWorkbook::DeleteSheets(int SheetPos, int SheetCount)
{
    if (SheetPos < 0 || SheetPos > FSheets.Count())
        ExcelError(msg::InvalidSheetNumber, SheetPos, 0, FSheets.Count());
    CheckFormulasCanMove();
    const std::vector<int> names = FGlobals->DeleteSheets(SheetPos, SheetCount);
    FSheets.DeleteSheets(SheetPos, SheetCount);
    // Deleting sheets from the globals can change the numbering of names, so the worksheets are
    // renumbered after the list has shrunk and no deleted sheet is worked on.
    for (int i = 0; i < FSheets.Count(); ++i)
        if (auto* sheet = dynamic_cast<TWorkSheet*>(FSheets.GetItems(i)))
            sheet->RenumberNames(names);
}
