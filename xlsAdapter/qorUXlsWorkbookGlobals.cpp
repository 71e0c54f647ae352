// Loading, sizing and saving the globals section, and its sheet directory,
// options and palette.
#include "xlsAdapter/qorUXlsWorkbookGlobals.h"

#include "platform/rtl/Strings.h"
#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsPalette.h"
#include "xlsAdapter/qorUXlsRecordReader.h"
#include "xlsAdapter/qorUXlsWindowRecords.h"

using namespace xlsAdapter;

TBoundSheetRecord* TBoundSheetList::BoundSheets(int Index) const
{
    // The cast relies on Add and InsertSheet, which put only TBoundSheetRecord objects into the
    // list. The index check comes first, so every caller that goes through here gets a sheet
    // number error for a bad index.
    CheckIndex(Index);
    return static_cast<TBoundSheetRecord*>(FBoundSheets.Items(Index));
}

void TBoundSheetList::CheckIndex(int SheetIndex) const
{
    // With no sheets the valid range is empty, so even index 0 is refused.
    if (SheetIndex < 0 || SheetIndex >= Count())
        ExcelError(msg::InvalidSheetNumber, SheetIndex, 0, Count() - 1);
}

void TBoundSheetList::Clear()
{
    FSheetNames.Clear();
    FBoundSheets.Clear();
}

void TBoundSheetList::Add(std::unique_ptr<TBoundSheetRecord> aRecord)
{
    // The name is read before the move, which leaves aRecord empty. FSheetNames and FBoundSheets
    // must always change together, as InsertSheet, Rename and DeleteSheet look up or reserve names
    // in the first on behalf of records in the second.
    FSheetNames.Add(aRecord->SheetName());
    FBoundSheets.Add(std::move(aRecord));
}

void TBoundSheetList::InsertSheet(int BeforeSheet, std::uint16_t OptionFlags, std::u16string_view SheetName)
{
    // Unlike CheckIndex, this accepts BeforeSheet equal to Count(), which appends after the last
    // sheet.
    if (BeforeSheet < 0 || BeforeSheet > Count())
        ExcelError(msg::InvalidSheetNumber, BeforeSheet, 0, Count());
    // The record gets the name that AddUniqueName returns, not SheetName itself, so the two lists
    // agree even when the requested name had to be altered.
    const std::u16string name = FSheetNames.AddUniqueName(SheetName);
    FBoundSheets.Insert(BeforeSheet, TBoundSheetRecord::CreateNew(OptionFlags, name));
}

void TBoundSheetList::DeleteSheet(int SheetIndex)
{
    // The name goes first because it is read from the record that the next step deletes.
    FSheetNames.DeleteSheet(BoundSheets(SheetIndex)->SheetName());
    FBoundSheets.Delete(SheetIndex);
}

void TBoundSheetList::Rename(int SheetIndex, std::u16string_view NewName)
{
    TBoundSheetRecord* record = BoundSheets(SheetIndex);
    FSheetNames.Rename(record->SheetName(), NewName);
    // The list keeps a running size that an edit inside a record does not reach, so the difference
    // is passed on by hand. A record growing from 20 to 26 bytes passes 6; a shorter name passes a
    // negative number.
    const int before = record->TotalSize();
    record->SetSheetName(NewName);
    FBoundSheets.AdaptSize(record->TotalSize() - before);
}

void TBoundSheetList::SaveRangeToStream(TOle2File& DataStream, int SheetIndex)
{
    BoundSheets(SheetIndex)->SaveToStream(DataStream);
}

std::int64_t TBoundSheetList::TotalRangeSize(int SheetIndex) const
{
    return BoundSheets(SheetIndex)->TotalSize();
}

void TWorkbookGlobals::Clear()
{
    // The pointers reset further down refer to records owned by FMiscRecords, so they must be
    // nulled whenever that list is emptied, or the option getters would read freed records.
    TBaseSection::Clear();
    FSST = TSST();
    FReferences.Clear();
    FBoundSheets.Clear();
    FMiscRecords.Clear();
    FNames.Clear();
    FDrawingGroup.Clear();
    FXF.Clear();
    FFonts.Clear();
    FFormats.Clear();
    FWindow1 = nullptr;
    F1904 = nullptr;
    FBookBool = nullptr;
    FPrecision = nullptr;
    FPaletteCache = nullptr;
    FPaletteIndex = 0;
    FHasMacro = false;
    FIsXltTemplate = false;
    FCodeName.clear();
}

void TWorkbookGlobals::AddPlaceHolder(TBaseRecordList& List)
{
    // Fonts, formats and XF records live in their own lists, but the first of each kind leaves a
    // sub-list record in FMiscRecords. That marks where the whole group is written on saving, so
    // this must run before the record is added to List; afterwards the count is no longer 0.
    if (List.Count() == 0)
        FMiscRecords.Add(TSubListRecord::CreateAndAssign(&List));
}

void TWorkbookGlobals::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader,
                                      std::unique_ptr<TBOFRecord> First, TSST*)
{
    Clear();
    // The loop ends when Dispatch stores the EOF record in FEOF. Running out of stream or meeting
    // record id 0 before that is an error.
    while (!FEOF) {
        if (RecordHeader.EndOfStream || RecordHeader.Id == 0)
            First->ReadError(msg::SectionNotClosed);
        Dispatch(LoadRecord(DataStream, RecordHeader));
    }
    FDrawingGroup.CheckLoaded();
    // First is handed over only now because the loop still needs it to raise read errors.
    FBOF = std::move(First);
}

void TWorkbookGlobals::Dispatch(std::unique_ptr<TBaseRecord> Record)
{
    // Cases that return have stored the record elsewhere, taken what they need from it, or dropped
    // it. Cases that break keep at most a raw pointer or a value, and the record itself goes into
    // FMiscRecords, which owns it. The static casts depend on LoadRecord having made the class
    // that matches the id.
    switch (Record->Id) {
    case xlr::XF:
        AddPlaceHolder(FXF);
        // Taken after the placeholder is in, so a new palette lands behind the XF group. If 12
        // records precede the first XF, the placeholder sits at index 12 and FPaletteIndex becomes
        // 13.
        FPaletteIndex = FMiscRecords.Count();
        FXF.Add(std::unique_ptr<TXFRecord>(static_cast<TXFRecord*>(Record.release())));
        return;
    case xlr::FONT:
        AddPlaceHolder(FFonts);
        FFonts.Add(std::unique_ptr<TFontRecord>(static_cast<TFontRecord*>(Record.release())));
        return;
    case xlr::FORMAT:
        AddPlaceHolder(FFormats);
        FFormats.Add(std::unique_ptr<TFormatRecord>(static_cast<TFormatRecord*>(Record.release())));
        return;
    case xlr::BOF:
        Record->ReadError(msg::ErrExcelInvalid);
    case xlr::BOUNDSHEET:
        FBoundSheets.Add(std::unique_ptr<TBoundSheetRecord>(static_cast<TBoundSheetRecord*>(Record.release())));
        return;
    case xlr::NAME:
        FNames.Add(std::move(Record));
        return;
    case xlr::EOF_:
        FEOF.reset(static_cast<TEOFRecord*>(Record.release()));
        return;
    case xlr::SST:
        FSST.Load(static_cast<const TSSTRecord&>(*Record));
        return;
    case xlr::SUPBOOK:
        FReferences.AddSupBook(std::move(Record));
        return;
    case xlr::EXTERNNAME:
        FReferences.AddExternName(std::move(Record));
        return;
    case xlr::EXTERNSHEET:
        FReferences.AddExternRef(*Record);
        return;
    case xlr::MSODRAWINGGROUP:
        FDrawingGroup.LoadFromStream(std::move(Record));
        return;
    case xlr::TEMPLATE:
        // Only the flag is kept; SaveSequence writes a fresh record from it.
        FIsXltTemplate = true;
        return;
    case xlr::WINDOW1:
        FWindow1 = static_cast<TWindow1Record*>(Record.get());
        break;
    case xlr::DATEMODE1904:
        F1904 = static_cast<T1904Record*>(Record.get());
        break;
    case xlr::BOOKBOOL:
        FBookBool = static_cast<TBookBoolRecord*>(Record.get());
        break;
    case xlr::PRECISION:
        FPrecision = static_cast<TPrecisionRecord*>(Record.get());
        break;
    case xlr::PALETTE:
        FPaletteCache = static_cast<TPaletteRecord*>(Record.get());
        break;
    case xlr::OBPROJ:
        // The record is kept as well, and the flag makes DeleteSheets refuse.
        FHasMacro = true;
        break;
    case xlr::CODENAME:
        FCodeName = static_cast<const TCodeNameRecord&>(*Record).SheetName();
        break;
    default:
        if (dynamic_cast<TIgnoreRecord*>(Record.get()))
            return;
        break;
    }
    // Read before the move, after which Record is empty. Each STYLE record pushes the palette
    // position on, so a new palette follows the last of them.
    const bool isStyle = Record->Id == xlr::STYLE;
    FMiscRecords.Add(std::move(Record));
    if (isStyle)
        FPaletteIndex = FMiscRecords.Count();
}

std::int64_t TWorkbookGlobals::TotalSize() const
{
    // Keep these terms in step with what SaveSequence writes. The XF, font and format lists are
    // counted here although SaveSequence does not name them, since they go out through their
    // placeholders in FMiscRecords.
    return TBaseSection::TotalSize() + TTemplateRecord::GetSize(FIsXltTemplate) + FSST.TotalSize() +
           FReferences.TotalSize() + FBoundSheets.TotalSize() + FMiscRecords.TotalSize() + FNames.TotalSize() +
           FDrawingGroup.TotalSize() + FXF.TotalSize() + FFonts.TotalSize() + FFormats.TotalSize();
}

std::int64_t TWorkbookGlobals::TotalRangeSize(int SheetIndex, const TXlsCellRange&) const
{
    // Mirrors SaveRangeToStream, which writes one sheet entry and no drawing group. With a total
    // of 10000, 90 bytes of sheet entries, 2000 of drawings and 30 for the chosen sheet, the
    // result is 7940.
    return TotalSize() - FBoundSheets.TotalSize() - FDrawingGroup.TotalSize() +
           FBoundSheets.TotalRangeSize(SheetIndex);
}

template <typename Write>
void TWorkbookGlobals::SaveSequence(TOle2File& DataStream, Write WriteBoundSheets, bool WithDrawingGroup)
{
    // Both ways of saving share this order and differ only in the sheet entries and the drawing
    // group.
    CheckLoaded();
    FBOF->SaveToStream(DataStream);
    if (FIsXltTemplate)
        TTemplateRecord::SaveNewRecord(DataStream);
    FMiscRecords.SaveToStream(DataStream);
    WriteBoundSheets();
    FReferences.SaveToStream(DataStream);
    FNames.SaveToStream(DataStream);
    if (WithDrawingGroup)
        FDrawingGroup.SaveToStream(DataStream);
    FSST.SaveToStream(DataStream);
    FEOF->SaveToStream(DataStream);
}

void TWorkbookGlobals::SaveToStream(TOle2File& DataStream)
{
    SaveSequence(DataStream, [&] { FBoundSheets.SaveToStream(DataStream); }, true);
}

void TWorkbookGlobals::SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange&)
{
    FBoundSheets.TotalRangeSize(SheetIndex);  // refuses a bad index before anything is written
    SaveSequence(DataStream, [&] { FBoundSheets.SaveRangeToStream(DataStream, SheetIndex); }, false);
}

void TWorkbookGlobals::SheetSetOffset(int index, std::uint32_t Offset)
{
    FBoundSheets.BoundSheets(index)->SetOffset(Offset);
}

std::u16string TWorkbookGlobals::GetSheetName(int index) const
{
    return FBoundSheets.BoundSheets(index)->SheetName();
}

void TWorkbookGlobals::SetSheetName(int index, std::u16string_view Value)
{
    FBoundSheets.Rename(index, TSheetNameList::MakeValidSheetName(Value));
}

TXlsSheetVisible TWorkbookGlobals::GetSheetVisible(int index) const
{
    // The fourth value of the two bits means nothing: such a sheet shows.
    const int bits = FBoundSheets.BoundSheets(index)->OptionFlags() & 3;
    return bits == 3 ? sv_Visible : static_cast<TXlsSheetVisible>(bits);
}

void TWorkbookGlobals::SetSheetVisible(int index, TXlsSheetVisible Value)
{
    TBoundSheetRecord* record = FBoundSheets.BoundSheets(index);
    // Only the two lowest bits hold the visibility, and the rest are preserved: flags 0x0201 with
    // Value 2 become 0x0202.
    record->SetOptionFlags(static_cast<std::uint16_t>((record->OptionFlags() & ~3) | Value));
}

std::uint16_t TWorkbookGlobals::GetSheetOptionFlags(int index) const
{
    return FBoundSheets.BoundSheets(index)->OptionFlags();
}

void TWorkbookGlobals::SetFirstSheetVisible(int index)
{
    // Without a WINDOW1 record the value is dropped. The index is cut to 16 bits.
    if (FWindow1)
        FWindow1->SetFirstSheetVisible(static_cast<std::uint16_t>(index));
}

TSheetInfo TWorkbookGlobals::SheetInfoFor(int InsSheet, int FormulaSheet)
{
    TSheetInfo info;
    info.InsSheet = InsSheet;
    info.FormulaSheet = FormulaSheet;
    // Both lambdas capture this, and Names points at a member, so the returned info must not
    // outlive these globals.
    info.GetSheet = [this](int ref) { return FReferences.GetSheet(ref); };
    info.SetSheet = [this](int sheet) { return FReferences.SetSheet(sheet); };
    info.Names = &FNames;
    return info;
}

void TWorkbookGlobals::InsertSheets(int CopyFrom, int BeforeSheet, std::uint16_t OptionFlags, std::u16string_view Name,
                                    int SheetCount)
{
    // Checked before anything changes, so an error here leaves sheets, references and names as
    // they were.
    FNames.CheckArrangeable();
    for (int i = 0; i < SheetCount; ++i)
        FBoundSheets.InsertSheet(BeforeSheet, OptionFlags, Name);
    FReferences.InsertSheets(BeforeSheet, SheetCount);
    // The new sheets push the source along when it stands at or after BeforeSheet: copying sheet 2
    // before sheet 1 three times moves the source to 5.
    TSheetInfo info = SheetInfoFor(-1, CopyFrom < BeforeSheet ? CopyFrom : CopyFrom + SheetCount);
    info.Names = nullptr;
    FNames.InsertSheets(CopyFrom, BeforeSheet, SheetCount, info);
}

std::vector<int> TWorkbookGlobals::DeleteSheets(int SheetIndex, int SheetCount)
{
    if (FHasMacro)
        ExcelError(msg::CantDeleteSheetWithMacros);
    FNames.CheckArrangeable();
    // Limits the request to the sheets that exist: with 5 sheets, deleting 4 from index 3 removes
    // 2. The references and names below must use this count, not SheetCount.
    const int count = std::min(SheetCount, FBoundSheets.Count() - SheetIndex);
    for (int i = 0; i < count; ++i)
        FBoundSheets.DeleteSheet(SheetIndex);
    FReferences.InsertSheets(SheetIndex, -count);
    return FNames.DeleteSheets(SheetIndex, count);
}

int TWorkbookGlobals::ActiveSheet() const
{
    return FWindow1 ? FWindow1->ActiveSheet() : 0;
}

void TWorkbookGlobals::SetActiveSheet(int Value)
{
    if (FWindow1)
        FWindow1->SetActiveSheet(static_cast<std::uint16_t>(Value));
}

bool TWorkbookGlobals::Is1904() const
{
    return F1904 && F1904->Is1904();
}

void TWorkbookGlobals::SetIs1904(bool Value)
{
    // Without the record the setting is dropped, and Is1904 goes on answering false.
    if (F1904)
        F1904->SetIs1904(Value);
}

bool TWorkbookGlobals::PrecisionAsDisplayed() const
{
    return FPrecision && FPrecision->PrecisionAsDisplayed();
}

void TWorkbookGlobals::SetPrecisionAsDisplayed(bool Value)
{
    if (FPrecision)
        FPrecision->SetPrecisionAsDisplayed(Value);
}

bool TWorkbookGlobals::SaveExternalLinkValues() const
{
    return FBookBool && FBookBool->SaveExternalLinkValues();
}

void TWorkbookGlobals::SetSaveExternalLinkValues(bool Value)
{
    if (FBookBool)
        FBookBool->SetSaveExternalLinkValues(Value);
}

std::uint32_t TWorkbookGlobals::GetColorPalette(int Index) const
{
    // The workbook's own palette gets the index as it is; the range check below covers only the
    // standard colours.
    if (FPaletteCache)
        return FPaletteCache->GetColor(Index);
    if (Index < 0 || Index >= StandardPaletteCount)
        ExcelError(msg::IndexOutOfRange, Index, std::string("Palette index"), 0, StandardPaletteCount - 1);
    return StandardPaletteColor(Index);
}

void TWorkbookGlobals::SetColorPalette(int Index, std::uint32_t Value)
{
    if (!FPaletteCache) {
        // The first change starts from a full standard palette, so the other colours keep the
        // values GetColorPalette gave before.
        auto palette = TPaletteRecord::CreateStandard();
        palette->SetColor(Index, Value);  // a bad index refuses before the record is added
        // The raw pointer is taken before the move; FMiscRecords then owns the record, and later
        // changes go straight to it.
        FPaletteCache = palette.get();
        FMiscRecords.Insert(FPaletteIndex, std::move(palette));
        return;
    }
    FPaletteCache->SetColor(Index, Value);
}
