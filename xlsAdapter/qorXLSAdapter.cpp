// The .xls file object: opening, creating and saving files, sheets, and the
// cell, format and size operations on the active sheet.
#include "xlsAdapter/qorXLSAdapter.h"

#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "xlsAdapter/qorUExcelRecords.h"
#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsFormula.h"
#include "xlsAdapter/qorUXlsTemplate.h"
#include "xlsAdapter/qorUXlsWorkSheet.h"
#include "xlsAdapter/qorUXlsXF.h"
#include "xlsAdapter/qorXlsBaseTemplateStore.h"

#include <filesystem>
#include <unistd.h>

using namespace xlsAdapter;

namespace {
// Columns are checked against this as numbers from 1 to 256, while the sheet objects below take
// them from 0 to 255.
constexpr int ColumnCount = 256;
constexpr int DefaultXF = 15;

// The list is taken by value, so the caller's runs stay as they were. FirstChar is an unsigned
// 16-bit number: a delta of -1 needs runs that count from 1, which turns a start of 1 into 0.
TRTFRunList ShiftRuns(TRTFRunList runs, int delta)
{
    for (TRTFRun& run : runs)
        run.FirstChar = static_cast<std::uint16_t>(run.FirstChar + delta);
    return runs;
}
} // namespace

// The adapter is not owned and may be null; files are then opened by the name as given and saved
// as .xls. An adapter that is given must outlive this object, since opening and saving read it.
TXLSFile::TXLSFile(TXLSAdapter* aAdapter, bool aAllowOverwritingFiles)
    : AllowOverwritingFiles(aAllowOverwritingFiles), FAdapter(aAdapter)
{
}

TXLSFile::~TXLSFile() = default;

// Use this where an operation makes no sense without a workbook, as it raises NoOpenFile.
// ActiveSheetSection and what builds on it answer null instead.
TWorkbook& TXLSFile::Workbook()
{
    if (!FWorkbook)
        ExcelError(msg::NoOpenFile);
    return *FWorkbook;
}

TSheet* TXLSFile::ActiveSheetSection()
{
    // An active sheet outside the workbook acts as a sheet that holds no cells.
    if (!FWorkbook || FActiveSheet < 1 || FActiveSheet > FWorkbook->Sheets().Count())
        return nullptr;
    // FActiveSheet counts from 1, the sheet list from 0.
    return FWorkbook->Sheets().GetItems(FActiveSheet - 1);
}

// Null means that there is no workbook, that the active number is out of range, or that the sheet
// is of another kind. Readers below then return a default and setters do nothing, so callers must
// test the pointer.
TWorkSheet* TXLSFile::ActiveWorkSheet()
{
    TSheet* sheet = ActiveSheetSection();
    return sheet ? sheet->AsWorkSheet() : nullptr;
}

TWorkSheet& TXLSFile::ActiveWorkSheetOrRaise()
{
    TWorkSheet* sheet = ActiveWorkSheet();
    // The error is raised as well for a number within range whose sheet is not a worksheet.
    if (!sheet)
        ExcelError(msg::InvalidSheetNumber, FActiveSheet, 1, FWorkbook ? FWorkbook->Sheets().Count() : 0);
    return *sheet;
}

void TXLSFile::RestoreObjectCoords()
{
    Workbook().RestoreObjectCoords(FActiveSheet - 1);
}

// Lifecycle -----------------------------------------------------------------

void TXLSFile::Connect()
{
    ForgetAddedFormats();
    // Opening needs this step first: OpenStream loads into the workbook that is current and raises
    // NoOpenFile when there is none.
    FWorkbook = std::make_unique<TWorkbook>();
}

void TXLSFile::Disconnect()
{
    ForgetAddedFormats();
    FWorkbook.reset();
}

void TXLSFile::OpenFileAndOrSearch(const TFileName& FileName, bool Search)
{
    // With a template store the name is looked up there; neither Search nor the adapter's base
    // path plays a part.
    if (FAdapter && FAdapter->TemplateStore()) {
        const ByteArray bytes = FAdapter->TemplateStore()->GetStoredFile(FileName);
        TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        // Writing leaves the position at the end, and loading has to start at the first byte.
        stream.SetPosition(0);
        OpenStream(stream);
        return;
    }
    const std::string name = Search && FAdapter ? LocateFile(FAdapter->BasePathToOpen(), FileName) : FileName;
    // The file is opened outside the try block, so a failure to open it keeps its own message and
    // is not reported as invalid content.
    TFileStream stream(name, fmOpenRead | fmShareDenyNone);
    try {
        OpenStream(stream);
    } catch (const Exception& e) {
        // What is wrong inside a file is told with the file's name.
        if (e.Message().find(name) != std::string::npos) throw;
        ExcelError(msg::FileIsInvalidBecause, name, e.Message());
    }
}

void TXLSFile::OpenStream(TStream& Stream)
{
    // Called for its check alone: without a workbook it raises before any state is touched.
    Workbook();
    // The remembered indexes point into the format list that the load is about to change.
    ForgetAddedFormats();
    // A workbook that failed to load is not kept: saving it would write half
    // a file with the previous file's other streams.
    auto discard = rtl::ScopeFail([this] {
        FWorkbook = std::make_unique<TWorkbook>();
        FOtherStreams.clear();
    });
    TOle2File container(Stream);
    container.SelectStream(u"Workbook");
    FWorkbook->LoadFromStream(container);
    // New cells take format 15; a workbook without it is not one we can edit.
    if (FWorkbook->Globals().XF().Count() <= DefaultXF || FWorkbook->Globals().Fonts().Count() == 0)
        ExcelError(msg::ErrExcelInvalid);
    // Number format texts are read when first shown; a broken one is refused
    // here, where the caller expects errors, rather than when a cell shows.
    const TFormatRecordList& formats = FWorkbook->Globals().Formats();
    for (int i = 0; i < formats.Count(); ++i)
        (void)formats.GetItems(i)->Value();
    // The container is written to memory apart from its Workbook stream, and these bytes are kept.
    // SaveXlsToStream opens them again and adds the current workbook, which is how the other
    // streams of the file survive a save. This has to happen while the source stream is still
    // open.
    TMemoryStream others;
    container.PrepareForWrite(others, u"Workbook");
    container.FinishWrite();
    FOtherStreams = others.Bytes();
    // The workbook counts its sheets from 0, FActiveSheet from 1.
    FActiveSheet = FWorkbook->ActiveSheet() + 1;
    IsFileModified = false;
}

void TXLSFile::NewFile(int SheetCount)
{
    const ByteArray& bytes = EmptyWorkbookTemplate();
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    OpenStream(stream);
    // The template brings the first sheet, so one fewer is inserted, ahead of position 2. The
    // source -1 names no sheet to copy. The call also sets IsFileModified, so a new file counts as
    // modified from the start.
    InsertAndCopySheets(-1, 2, SheetCount - 1);
    // The inserted sheets take unique names in insertion order ("Sheet",
    // "Sheet2", ...); a new workbook numbers its sheets Sheet1..SheetN. The
    // names pass through placeholders so that no rename meets a name still
    // held by a later sheet.
    TWorkbookGlobals& globals = Workbook().Globals();
    // With three sheets the inserted ones are "Sheet" and "Sheet2". Renaming the first of them
    // straight to "Sheet2" would meet the second; the first pass makes them "Sheet2_" and
    // "Sheet3_", and the second pass removes the underscore.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 1; i < SheetCount; ++i)
            globals.SetSheetName(i, rtl::Utf8ToUtf16("Sheet" + std::to_string(i + 1) + (pass == 0 ? "_" : "")));
}

void TXLSFile::Save(bool, const std::string& FileName, const TOnGetFileNameEvent& OnGetFileName,
                    const TOnGetOutStreamEvent& OnGetOutStream, TStream* DataStream)
{
    // Without an adapter .xls is the one format wanted. With one, its SaveFormat set decides, and
    // a set without snXLS writes nothing.
    const auto wanted = [this](TExcelSaveFormatNative format) {
        return FAdapter ? FAdapter->SaveFormat().Contains(format) : format == snXLS;
    };
    // The text formats have no writer: refuse them before anything is
    // written rather than report a file that was never made.
    for (TExcelSaveFormatNative format : {snCSVComma, snCSVSemiColon, snTabDelimited})
        if (wanted(format))
            ExcelError(msg::TextSaveFormatUnsupported);
    if (wanted(snXLS)) {
        std::string name = FileName;
        TStream* target = DataStream;
        // The targets are tried in a fixed order: the stream passed in, then the one the event
        // supplies, then a file. An event that leaves the target null leads to the file named by
        // FileName.
        if (!target && OnGetOutStream)
            OnGetOutStream(this, snXLS, target);
        if (!target) {
            // The name event is asked when there is neither a stream nor a stream event, so at
            // most one of the two events is called in a save.
            if (OnGetFileName && !DataStream && !OnGetOutStream)
                OnGetFileName(this, snXLS, name);
            // The test follows the event because the event may have changed the name. Saving to a
            // stream does not reach it.
            if (!AllowOverwritingFiles && std::filesystem::exists(name))
                ExcelError(msg::CantWriteToFile, name);
        }
        SaveXls(name, target);
    }
}

void TXLSFile::SaveXls(const std::string& FileName, TStream* DataStream)
{
    if (DataStream) {
        SaveXlsToStream(*DataStream);
        return;
    }
    classes::SaveFileThrough(FileName, [this](TStream& Out) { SaveXlsToStream(Out); });
}

void TXLSFile::SaveXlsToStream(TStream& OutStream)
{
    TWorkbook& workbook = Workbook();
    TMemoryStream others;
    // Without the kept container bytes there is nothing to put the workbook into, so the save
    // stops before OutStream is written.
    if (FOtherStreams.empty())
        ExcelError(msg::NoOpenFile);
    others.WriteBuffer(FOtherStreams.data(), static_cast<std::int64_t>(FOtherStreams.size()));
    others.SetPosition(0);
    TOle2File container(others);
    // The order matters: the container is prepared on the output first, the workbook then writes
    // its stream into it, and FinishWrite completes the container.
    container.PrepareForWrite(OutStream, u"Workbook");
    workbook.SaveToStream(container, IsFileModified);
    container.FinishWrite();
}

// Sheets ----------------------------------------------------------------------

int TXLSFile::SheetCount()
{
    return Workbook().Globals().SheetCount();
}

std::string TXLSFile::ActiveSheetName()
{
    return rtl::Utf16ToUtf8(Workbook().Globals().GetSheetName(FActiveSheet - 1));
}

void TXLSFile::SetActiveSheetName(std::string_view Value)
{
    Workbook().Globals().SetSheetName(FActiveSheet - 1, rtl::Utf8ToUtf16(Value));
}

std::string TXLSFile::ActiveSheetCodeName()
{
    TWorkbook& workbook = Workbook();
    // The sheet list is indexed directly below, so the number is checked here and a bad one is
    // reported with the valid range.
    if (FActiveSheet < 1 || FActiveSheet > workbook.Sheets().Count())
        ExcelError(msg::InvalidSheetNumber, FActiveSheet, 1, workbook.Sheets().Count());
    return rtl::Utf16ToUtf8(workbook.Sheets().GetItems(FActiveSheet - 1)->CodeName());
}

void TXLSFile::SetActiveSheetCodeName(std::string_view Value)
{
    TWorkbook& workbook = Workbook();
    if (FActiveSheet < 1 || FActiveSheet > workbook.Sheets().Count())
        ExcelError(msg::InvalidSheetNumber, FActiveSheet, 1, workbook.Sheets().Count());
    const std::u16string name = rtl::Utf8ToUtf16(Value);
    // The names are compared before the new one is set, so a refused name leaves the workbook
    // unchanged.
    for (int i = 0; i < workbook.Sheets().Count(); ++i)
        if (workbook.Sheets().GetItems(i)->CodeName() == name)
            ExcelError(msg::DuplicatedSheetName, std::string(Value));
    workbook.Sheets().GetItems(FActiveSheet - 1)->SetCodeName(name);
}

TXlsSheetVisible TXLSFile::ActiveSheetVisible()
{
    return Workbook().Globals().GetSheetVisible(FActiveSheet - 1);
}

void TXLSFile::SetActiveSheetVisible(TXlsSheetVisible Value)
{
    Workbook().Globals().SetSheetVisible(FActiveSheet - 1, Value);
}

void TXLSFile::SelectSheet(int SheetNo)
{
    // This sets the active sheet stored in the workbook, the one OpenStream reads after a load.
    // FActiveSheet, on which the cell methods work, stays as it is.
    Workbook().SetActiveSheet(SheetNo - 1);
}

bool TXLSFile::IsWorksheet(int index)
{
    return Workbook().IsWorksheet(index - 1);
}

void TXLSFile::InsertAndCopySheets(int CopyFrom, int InsertBefore, int SheetCount)
{
    // Sheet numbers arrive counted from 1 and go on counted from 0; SheetCount is a plain count.
    Workbook().InsertSheets(CopyFrom - 1, InsertBefore - 1, SheetCount);
    IsFileModified = true;
}

void TXLSFile::DeleteSheet(int aSheetCount)
{
    // At least one sheet has to remain, so a count equal to the number of sheets is refused too.
    if (aSheetCount >= SheetCount())
        ExcelError(msg::NoVisibleSheets);
    Workbook().DeleteSheets(FActiveSheet - 1, aSheetCount);
    // Deleting at the end can leave the active number past the last sheet: with three sheets and
    // the third active, deleting one makes the second active.
    if (FActiveSheet > SheetCount())
        FActiveSheet = SheetCount();
    IsFileModified = true;
}

void TXLSFile::ClearSheet()
{
    if (TWorkSheet* sheet = ActiveWorkSheet()) {
        sheet->ClearValues();
        SelectSheet(FActiveSheet);
        IsFileModified = true;
    }
}

void TXLSFile::DeleteMarkedRows(std::string_view Mark)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return;
    IsFileModified = true;
    // Rows are visited from the last to the first: a deletion moves up the rows below it, which
    // have been examined already. Going down, the row after a deleted one would be skipped.
    for (int row = sheet->Cells().CellList().Count() - 1; row >= 0; --row) {
        const Variant value = sheet->Cells().CellList().GetValue(row, 0).Value;
        // Column 0 is the first column. Its value is compared as text, so a number can match a
        // mark, while an empty cell does not.
        if (!value.IsEmpty() && VariantToText(value) == Mark)
            Workbook().DeleteRowsAndCols(FActiveSheet - 1, row, 1, 0, 0);
    }
}

void TXLSFile::MakePageBreaks(std::string_view Mark)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return;
    for (int row = sheet->Cells().CellList().Count() - 1; row >= 0; --row) {
        const Variant value = sheet->Cells().CellList().GetValue(row, 0).Value;
        if (value.IsEmpty() || VariantToText(value) != Mark)
            continue;
        // The row stays and just loses its mark, so the mark is not shown in the result.
        sheet->Cells().CellList().SetValueX2(row, 0, TXlsCellValue{}, {}, Options1904Dates());
        sheet->InsertHPageBreak(row);
    }
}

void TXLSFile::InsertHPageBreak(int Row)
{
    // Row goes on without the usual step from 1 to 0, unlike the row numbers of the cell methods.
    // MakePageBreaks passes an index from 0, so a mark in the sixth row and a call with 5 set the
    // same break.
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->InsertHPageBreak(Row);
}

void TXLSFile::InsertVPageBreak(int Col)
{
    // Col is passed on unchanged as well, and the delete and query methods do the same, so a break
    // is found under the number it was inserted with.
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->InsertVPageBreak(Col);
}

void TXLSFile::DeleteHPageBreak(int Row)
{
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->DeleteHPageBreak(Row);
}

void TXLSFile::DeleteVPageBreak(int Col)
{
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->DeleteVPageBreak(Col);
}

bool TXLSFile::HasHPageBreak(int Row)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet && sheet->HasHPageBreak(Row);
}

bool TXLSFile::HasVPageBreak(int Col)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet && sheet->HasVPageBreak(Col);
}

void TXLSFile::InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, bool OnlyFormulas)
{
    // One workbook call serves rows and columns. The four zeros after aCount are the column part,
    // which is left out here; InsertAndCopyCols fills it and leaves the row part at zero.
    Workbook().InsertAndCopyRowsAndCols(FActiveSheet - 1, FirstRow - 1, LastRow - 1, DestRow - 1, aCount, 0, 0, 0,
                                        0, OnlyFormulas);
    IsFileModified = true;
}

void TXLSFile::InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, bool OnlyFormulas)
{
    Workbook().InsertAndCopyRowsAndCols(FActiveSheet - 1, 0, 0, 0, 0, FirstCol - 1, LastCol - 1, DestCol - 1, aCount,
                                        OnlyFormulas);
    IsFileModified = true;
}

// The last row touched must lie within the 65536 rows of a sheet: from row 65536 a count of 1
// passes, and a count of 2 reaches 65537 and raises InvalidRow.
void TXLSFile::DeleteRows(int aRow, int aCount)
{
    // Positions and counts are checked rather than cut to 16 bits.
    if (aRow < 1 || aCount < 0 || aRow - 1 + aCount > 65536)
        ExcelError(msg::InvalidRow, aRow - 1);
    Workbook().DeleteRowsAndCols(FActiveSheet - 1, aRow - 1, aCount, 0, 0);
    IsFileModified = true;
}

void TXLSFile::DeleteCols(int aCol, int aCount)
{
    // The same check as for rows against 256 columns: column 255 with a count of 2 passes, with 3
    // it is refused.
    if (aCol < 1 || aCount < 0 || aCol - 1 + aCount > ColumnCount)
        ExcelError(msg::InvalidCol, aCol - 1);
    Workbook().DeleteRowsAndCols(FActiveSheet - 1, 0, 0, aCol - 1, aCount);
    IsFileModified = true;
}

// Cells -------------------------------------------------------------------------

Variant TXLSFile::GetCellValue(int aRow, int aCol)
{
    // The data methods take an offset from FirstColumn and add FirstColumn back. The two cancel
    // out, so column 3 reaches the cell list as index 2 whatever FirstColumn is.
    return GetCellData(aRow, aCol - FirstColumn - 1);
}

void TXLSFile::SetCellValue(int aRow, int aCol, const Variant& Value)
{
    AssignCellData(aRow, aCol - FirstColumn - 1, Value);
}

TXlsCellValue TXLSFile::GetCellValueX(int aRow, int aCol)
{
    return GetCellDataX(aRow, aCol - FirstColumn - 1);
}

void TXLSFile::SetCellValueX(int aRow, int aCol, const TXlsCellValue& Value)
{
    AssignCellDataX(aRow, aCol - FirstColumn - 1, Value);
}

std::string TXLSFile::GetCellFormula(int aRow, int aCol)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    // Without a worksheet the result is an empty text rather than an error.
    return sheet ? sheet->Cells().CellList().GetFormula(aRow - 1, aCol - 1) : std::string();
}

void TXLSFile::SetCellFormula(int aRow, int aCol, std::string_view Value)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return;
    sheet->Cells().CellList().SetFormula(aRow - 1, aCol - 1, Value);
    IsFileModified = true;
}

void TXLSFile::SetCellFormulaX(int aRow, int aCol, std::string_view Formula, const Variant& Value)
{
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->Cells().CellList().AssignFormulaX(aRow - 1, aCol - 1, Formula, Value, Options1904Dates());
}

Variant TXLSFile::GetCellData(int aRow, int aColOffset)
{
    return GetCellDataX(aRow, aColOffset).Value;
}

TXlsCellValue TXLSFile::GetCellDataX(int aRow, int aColOffset)
{
    TXlsCellValue v;
    TRTFRunList runs;
    GetCellDataX2(aRow, aColOffset, v, runs);
    return v;
}

void TXLSFile::GetCellDataX2(int aRow, int aColOffset, TXlsCellValue& v, TRTFRunList& RTFRuns)
{
    // Both results are cleared first, so the caller's old values do not remain when there is no
    // worksheet.
    v = {};
    RTFRuns.clear();
    // The runs come back as the cell list gives them; GetCellValueX2 shifts them by one. Runs read
    // here belong with AssignCellDataX2, not with AssignCellValueX2.
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->Cells().CellList().GetValueX2(aRow - 1, aColOffset + FirstColumn, v, RTFRuns);
}

void TXLSFile::AssignCellData(int aRow, int aColOffset, const Variant& Value)
{
    AssignCellDataX2(aRow, aColOffset, TXlsCellValue{Value, -1, false}, {});
}

void TXLSFile::AssignCellDataX(int aRow, int aColOffset, const TXlsCellValue& Value)
{
    AssignCellDataX2(aRow, aColOffset, Value, {});
}

void TXLSFile::AssignCellDataX2(int aRow, int aColOffset, const TXlsCellValue& Value, const TRTFRunList& RTFRuns)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return;
    // The date system goes along because a date's serial number depends on it: the same day
    // differs by 1462 between the 1900 and the 1904 system.
    sheet->Cells().CellList().SetValueX2(aRow - 1, aColOffset + FirstColumn, Value, RTFRuns, Options1904Dates());
    IsFileModified = true;
}

void TXLSFile::GetCellValueX2(int aRow, int aCol, TXlsCellValue& v, TRTFRunList& RTFRuns)
{
    v = {};
    RTFRuns.clear();
    if (TWorkSheet* sheet = ActiveWorkSheet()) {
        sheet->Cells().CellList().GetValueX2(aRow - 1, aCol - 1, v, RTFRuns);
        // Character positions are handed out counted from 1, like rows and columns: a run that
        // starts at the first character has FirstChar 1.
        RTFRuns = ShiftRuns(std::move(RTFRuns), 1);
    }
}

void TXLSFile::AssignCellValueX2(int aRow, int aCol, const TXlsCellValue& Value, const TRTFRunList& RTFRuns)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return;
    // The reverse of the shift in GetCellValueX2, made on a copy, so runs read there can be
    // written back unchanged.
    sheet->Cells().CellList().SetValueX2(aRow - 1, aCol - 1, Value, ShiftRuns(RTFRuns, -1), Options1904Dates());
    IsFileModified = true;
}

int TXLSFile::CellCount(int aRow)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    // This is the width of the grid, not the number of filled cells: each row within the cell list
    // gives the same number, and a row outside it gives 0. ColIndexCount counts the cells a row
    // holds.
    return sheet && aRow - 1 >= 0 && aRow - 1 < sheet->Cells().CellList().Count() ? LastColumn - FirstColumn + 1 : 0;
}

int TXLSFile::MaxRow()
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? sheet->Cells().RowList().Count() : 0;
}

int TXLSFile::MaxCol()
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return 0;
    int result = 0;
    const TCellList& cells = sheet->Cells().CellList();
    for (int row = 0; row < cells.Count(); ++row) {
        const TCellRecordList* list = cells.CellRow(row);
        // The last cell of a row is taken as its rightmost one, which relies on the cells being
        // kept in column order. A last cell at index 4 gives column 5; rows without cells are
        // passed over, and a sheet without cells gives 0.
        if (list->Count() > 0)
            result = std::max(result, list->Column(list->Count() - 1) + 1);
    }
    return result;
}

bool TXLSFile::IsEmptyRow(int aRow)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    // What counts is whether the row list has the row, not whether any cell in it has a value. A
    // missing worksheet or a row out of range counts as empty.
    return !(sheet && aRow - 1 >= 0 && aRow - 1 < sheet->Cells().CellList().Count() &&
             sheet->Cells().RowList().HasRow(aRow - 1));
}

int TXLSFile::ColIndexCount(int Row)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet || Row - 1 < 0 || Row - 1 >= sheet->Cells().CellList().Count())
        return 0;
    // The number of cells stored in the row, and so the upper limit of the indexes that ColByIndex
    // accepts.
    return sheet->Cells().CellList().CellRow(Row - 1)->Count();
}

void TXLSFile::VisitRowCells(int aRow, const TRowCellVisitor& Visit)
{
    // The visitor gets columns counted from 1. Without a worksheet it is not called.
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->Cells().CellList().VisitRowValues(
            aRow - 1, [&](int Col, const TXlsCellValue& Value) { Visit(Col + 1, Value); });
}

std::vector<TXlsCellRange> TXLSFile::ArrayFormulaBlocks()
{
    std::vector<TXlsCellRange> blocks;
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->Cells().CellList().ForEachFormula([&](TFormulaRecord& Formula) {
            const TArrayRecord* array = Formula.ArrayRecord();
            // The range takes up the first six bytes of the record, so anything shorter cannot be
            // read and is passed over.
            if (!array || array->DataSize() < 6) return;
            const ByteArray& data = array->Data;
            // The rows are words at 0 and 2, the columns single bytes at 4 and 5, all counted from
            // 0. Rows 1 to 3 and columns 0 to 1 become {1, 2, 2, 4}: first column, first row, last
            // column, last row.
            blocks.push_back({data[4] + 1, GetWord(data, 0) + 1, data[5] + 1, GetWord(data, 2) + 1});
        });
    return blocks;
}

int TXLSFile::ColByIndex(int Row, int ColIndex)
{
    // ColIndexCount is 0 without a worksheet or for a row out of range, so this check also covers
    // the pointers that the next statement follows untested.
    if (ColIndex < 1 || ColIndex > ColIndexCount(Row))
        return 0;
    return ActiveWorkSheet()->Cells().CellList().CellRow(Row - 1)->Column(ColIndex - 1) + 1;
}

int TXLSFile::ColIndex(int Row, int Col)
{
    if (ColIndexCount(Row) == 0)
        return 0;
    // The result of Find is dropped, so a column that has no cell still gets an index. To learn
    // whether the cell exists, pass the index to ColByIndex and compare the column.
    int index = 0;
    (void)ActiveWorkSheet()->Cells().CellList().CellRow(Row - 1)->Find(Col - 1, index);
    return index + 1;
}

// Formats, fonts, palette -----------------------------------------------------

int TXLSFile::GetCellFormat(int aRow, int aCol)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    // Without a worksheet the answer is -1, which is not an index into the format list.
    // GetRowFormat answers 0 in that case.
    return sheet ? sheet->Cells().CellList().FormatAt(aRow - 1, aCol - 1) : -1;
}

void TXLSFile::SetCellFormat(int aRow, int aCol, int Value)
{
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->Cells().CellList().SetFormat(aRow - 1, aCol - 1, Value);
}

int TXLSFile::GetColumnFormat(int aColumn)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? sheet->GetColFormat(aColumn - 1) : -1;
}

int TXLSFile::GetRowFormat(int aRow)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? sheet->GetRowFormat(aRow - 1) : 0;
}

void TXLSFile::SetColumnFormat(int aColumn, int Value)
{
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->SetColFormat(aColumn - 1, Value);
}

void TXLSFile::SetRowFormat(int aRow, int Value)
{
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->SetRowFormat(aRow - 1, Value);
}

int TXLSFile::FormatListCount()
{
    return Workbook().Globals().XF().Count();
}

TVyxFormat TXLSFile::GetFormatList(int index)
{
    TWorkbookGlobals& globals = Workbook().Globals();
    // A workbook without formats has no format 0 to fall back on.
    if (globals.XF().Count() == 0)
        ExcelError(msg::IndexOutOfRange, index, std::string("FormatList"), 0, -1);
    // Reading is lenient: an unknown index shows as format 0. SetFormatList raises for the same
    // index.
    if (index < 0 || index >= globals.XF().Count())
        index = 0;
    return globals.XF().GetItems(index)->VyxFormat(globals.Fonts(), globals.Formats());
}

void TXLSFile::SetFormatList(int index, const TVyxFormat& Value)
{
    TWorkbookGlobals& globals = Workbook().Globals();
    // A bad index would otherwise restyle every default cell through XF 0.
    if (index < 0 || index >= globals.XF().Count())
        ExcelError(msg::IndexOutOfRange, index, std::string("FormatList"), 0, globals.XF().Count() - 1);
    globals.XF().SetItems(index, TXFRecord::CreateFromFormat(Value, globals.Fonts(), globals.Formats()));
}

int TXLSFile::AddFormat(const TVyxFormat& Fmt)
{
    TWorkbookGlobals& globals = Workbook().Globals();
    // A remembered answer holds while its record is still there unchanged.
    TXFRecordList& list = globals.XF();
    // Building a record and searching the list for it is avoided when the same format was added a
    // short while ago. The stored bytes are compared too, because SetFormatList may have replaced
    // the record at that index since.
    for (const TAddedFormat& added : FAddedFormats)
        if (added.Index >= 0 && added.Index < list.Count() && Fmt == added.Format && list.GetItems(added.Index) &&
            list.GetItems(added.Index)->Data == added.Data)
            return added.Index;
    std::unique_ptr<TXFRecord> record = TXFRecord::CreateFromFormat(Fmt, globals.Fonts(), globals.Formats());
    // The bytes are copied before the record is moved into the list, after which the pointer is
    // empty.
    ByteArray data = record->Data;
    int index = 0;
    // An equal record already in the list is reused, so adding the same format twice gives the
    // same index and the list does not grow.
    if (!list.FindFormat(*record, index))
        index = list.Add(std::move(record));
    FAddedFormats[FNextAddedFormat] = {Fmt, std::move(data), index};
    // The memory is a ring: once it is full, the oldest entry is overwritten.
    FNextAddedFormat = (FNextAddedFormat + 1) % RememberedFormats;
    return index;
}

void TXLSFile::ForgetAddedFormats()
{
    // An index of -1 fails the first test in AddFormat, so the entry no longer matches. Its
    // contents and the place of the next entry can stay.
    for (TAddedFormat& added : FAddedFormats)
        added.Index = -1;
}

int TXLSFile::FontListCount()
{
    // Font index 4 is not used in .xls files and has no record, so the indexes run one further
    // than the records: five fonts have the indexes 0 to 3 and 5, which makes a count of 6.
    return Workbook().Globals().Fonts().Count() + 1;
}

TVyxFont TXLSFile::GetFontList(int index)
{
    const TFontRecordList& fonts = Workbook().Globals().Fonts();
    if (fonts.Count() == 0)
        ExcelError(msg::IndexOutOfRange, index, std::string("FontList"), 0, 0);
    // Index 4 has no record behind it and shows the first font, as does an index out of range.
    int position = index == 4 ? 0 : FontIndexToPosition(index);
    if (position < 0 || position >= fonts.Count())
        position = 0;
    return fonts.GetItems(position)->VyxFont();
}

void TXLSFile::SetFontList(int index, const TVyxFont& Value)
{
    TFontRecordList& fonts = Workbook().Globals().Fonts();
    // There is no record to change for index 4, so the call has no effect.
    if (index == 4)
        return;
    const int position = FontIndexToPosition(index);
    // A format remembered as added may use the font that changes here.
    ForgetAddedFormats();
    // A bad index would otherwise replace the default font.
    if (index < 0 || position >= fonts.Count())
        ExcelError(msg::IndexOutOfRange, index, std::string("FontList"), 0, fonts.Count());
    fonts.SetItems(position, TFontRecord::CreateFromVyxFont(Value));
}

int TXLSFile::AddFont(const TVyxFont& Fmt)
{
    return Workbook().Globals().Fonts().AddFont(Fmt);
}

std::uint32_t TXLSFile::GetColorPalette(TColorPaletteRange Index)
{
    // Palette entries count from 1 for callers and from 0 in the workbook.
    return Workbook().Globals().GetColorPalette(Index - 1);
}

void TXLSFile::SetColorPalette(TColorPaletteRange Index, std::uint32_t Value)
{
    Workbook().Globals().SetColorPalette(Index - 1, Value);
}

BooleanArray TXLSFile::GetUsedPaletteColors()
{
    TWorkbookGlobals& globals = Workbook().Globals();
    return globals.XF().GetUsedColors(57, globals.Fonts());
}

// Sizes, hidden state, outline, merges ------------------------------------------

int TXLSFile::GetColumnWidth(int aCol)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? sheet->GetColWidth(aCol - 1) : 0;
}

int TXLSFile::GetColumnWidthHiddenIsZero(int aCol)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? sheet->GetColWidth(aCol - 1, true) : 0;
}

int TXLSFile::GetRowHeight(int aRow)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? sheet->GetRowHeight(aRow - 1) : 0;
}

int TXLSFile::RowHeightHiddenIsZero(int aRow)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? sheet->GetRowHeight(aRow - 1, true) : 0;
}

void TXLSFile::SetColumnWidth(int aCol, int Value)
{
    if (TWorkSheet* sheet = ActiveWorkSheet()) {
        // The column is checked when there is a worksheet to change; without one the call does
        // nothing, whatever the number.
        if (aCol < 1 || aCol > ColumnCount)
            ExcelError(msg::InvalidCol, aCol - 1);
        sheet->SetColWidth(aCol - 1, Value);
        // Called after the new width is set, so that the object coordinates are worked out with
        // it. The other setters of sizes and hidden state keep the same order.
        RestoreObjectCoords();
    }
}

void TXLSFile::SetRowHeight(int aRow, int Value)
{
    if (TWorkSheet* sheet = ActiveWorkSheet()) {
        if (aRow < 1 || aRow > 65536)
            ExcelError(msg::InvalidRow, aRow - 1);
        sheet->SetRowHeight(aRow - 1, Value);
        RestoreObjectCoords();
    }
}

bool TXLSFile::GetColumnHidden(int aCol)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    // A column out of range reads as not hidden.
    return sheet && aCol >= 1 && aCol <= ColumnCount && sheet->GetColHidden(aCol - 1);
}

void TXLSFile::SetColumnHidden(int aCol, bool Value)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    // A column out of range is ignored here, whereas SetRowHidden raises InvalidRow for such a
    // row.
    if (sheet && aCol >= 1 && aCol <= ColumnCount) {
        sheet->SetColHidden(aCol - 1, Value);
        RestoreObjectCoords();
    }
}

bool TXLSFile::GetRowHidden(int aRow)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet && sheet->GetRowHidden(aRow - 1);
}

void TXLSFile::SetRowHidden(int aRow, bool Value)
{
    if (TWorkSheet* sheet = ActiveWorkSheet()) {
        if (aRow < 1 || aRow > 65536)
            ExcelError(msg::InvalidRow, aRow - 1);
        sheet->SetRowHidden(aRow - 1, Value);
        RestoreObjectCoords();
    }
}

int TXLSFile::DefaultColWidth()
{
    TWorkSheet* sheet = ActiveWorkSheet();
    // Without a worksheet the class constant stands in, so a caller that lays out a grid still
    // gets a usable width.
    return sheet ? sheet->DefColWidth() : TWorkSheet::DefaultColWidth;
}

int TXLSFile::DefaultRowHeight()
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? sheet->DefRowHeight() : TWorkSheet::DefaultRowHeight;
}

void TXLSFile::SetDefaultColWidth(int Value)
{
    if (TWorkSheet* sheet = ActiveWorkSheet()) {
        sheet->SetDefColWidth(Value);
        RestoreObjectCoords();
    }
}

void TXLSFile::SetDefaultRowHeight(int Value)
{
    if (TWorkSheet* sheet = ActiveWorkSheet()) {
        sheet->SetDefRowHeight(Value);
        RestoreObjectCoords();
    }
}

bool TXLSFile::GetAutoRowHeight(int Row)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    // A missing worksheet reads as automatic height.
    return !sheet || sheet->Cells().RowList().IsAutoRowHeight(Row - 1);
}

void TXLSFile::SetAutoRowHeight(int Row, bool Value)
{
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->Cells().RowList().AutoRowHeight(Row - 1, Value);
}

int TXLSFile::GetRowOutlineLevel(int aRow)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? sheet->GetRowOutlineLevel(aRow - 1) : 0;
}

void TXLSFile::SetRowOutlineLevel(int FirstRow, int LastRow, int Value)
{
    // Both ends are included, and a last row before the first changes nothing.
    if (TWorkSheet* sheet = ActiveWorkSheet())
        for (int row = FirstRow; row <= LastRow; ++row)
            sheet->SetRowOulineLevel(row - 1, Value);
}

int TXLSFile::GetColOutlineLevel(int aCol)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? sheet->GetColOutlineLevel(aCol - 1) : 0;
}

void TXLSFile::SetColOutlineLevel(int FirstCol, int LastCol, int Level)
{
    if (TWorkSheet* sheet = ActiveWorkSheet())
        for (int col = FirstCol; col <= LastCol; ++col)
            sheet->SetColOulineLevel(col - 1, Level);
}

void TXLSFile::MergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol)
{
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->MergeCells(FirstRow - 1, FirstCol - 1, LastRow - 1, LastCol - 1);
}

void TXLSFile::UnMergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol)
{
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->UnMergeCells(FirstRow - 1, FirstCol - 1, LastRow - 1, LastCol - 1);
}

TXlsCellRange TXLSFile::GetCellMergedBounds(int aRow, int aCol)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return {};
    // The sheet counts the range from 0; moving it by one row and one column gives the numbers
    // callers use.
    return OffsetCellRange(sheet->CellMergedBounds(aRow - 1, aCol - 1), 1, 1);
}

TXlsCellRange TXLSFile::GetCellMergedList(int index)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return {};
    // The index is passed on as it is, unlike row and column numbers; just the range that comes
    // back is shifted.
    return OffsetCellRange(sheet->CellMergedList(index), 1, 1);
}

int TXLSFile::CellMergedListCount()
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? sheet->CellMergedListCount() : 0;
}

// Workbook options ------------------------------------------------------------

bool TXLSFile::IsXltTemplate() { return Workbook().Globals().IsXltTemplate(); }
void TXLSFile::SetIsXltTemplate(bool Value) { Workbook().Globals().SetIsXltTemplate(Value); }
// The cell setters above read this on each write, so the date system should be chosen before dates
// are assigned.
bool TXLSFile::Options1904Dates() { return Workbook().Globals().Is1904(); }
void TXLSFile::SetOptions1904Dates(bool Value) { Workbook().Globals().SetIs1904(Value); }
bool TXLSFile::OptionsSaveExternalLinkValues() { return Workbook().Globals().SaveExternalLinkValues(); }
void TXLSFile::SetOptionsSaveExternalLinkValues(bool Value) { Workbook().Globals().SetSaveExternalLinkValues(Value); }
bool TXLSFile::OptionsPrecisionAsDisplayed() { return Workbook().Globals().PrecisionAsDisplayed(); }
void TXLSFile::SetOptionsPrecisionAsDisplayed(bool Value) { Workbook().Globals().SetPrecisionAsDisplayed(Value); }

// The adapter ----------------------------------------------------------------------

TXLSAdapter::TXLSAdapter(TComponent* AOwner) : TExcelAdapter(AOwner)
{
    // A new adapter saves as .xls unless its formats are changed; with an empty set Save would
    // write nothing.
    FSaveFormat.Include(snXLS);
}

void TXLSAdapter::SetTemplateStore(TXlsBaseTemplateStore* Value)
{
    FTemplateStore = Value;
    // The store is not owned. Asking for its notification lets HandleNotification drop the pointer
    // when the store is destroyed first. Null is accepted and makes later opens go to the file
    // system.
    if (Value)
        Value->FreeNotification(this);
}

std::unique_ptr<TExcelFile> TXLSAdapter::GetWorkbook()
{
    // The overwrite setting is copied at this moment, so a later change in the adapter does not
    // reach files already made. The save formats and the template store are read through the
    // pointer when they are needed.
    return std::make_unique<TXLSFile>(this, FAllowOverwritingFiles);
}

void TXLSAdapter::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TExcelAdapter::HandleNotification(AComponent, Operation);
    // The comparison matters because notices about other components arrive here too, among them a
    // store that has since been replaced.
    if (Operation == opRemove && AComponent == FTemplateStore)
        FTemplateStore = nullptr;
}
