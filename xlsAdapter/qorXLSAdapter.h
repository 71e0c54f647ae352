// The .xls file object: opens, creates and saves workbook files and carries
// out the file interface's operations on the engine's workbook.
#pragma once

#include "xlsAdapter/qorUExcelAdapter.h"
#include "xlsAdapter/qorUVyxRowComments.h"

#include <array>
#include <memory>

// The adapter hands out file objects, and a file object turns the file interface's one-based calls
// into work on an engine workbook that counts from zero. A file object is connected first, then
// filled from a file, from a stream or as a new workbook, and then worked on through its active
// sheet number. That number decides which sheet the cell, link, autofit and paste calls reach.
// BeginSheet refreshes the by-row picture index for that sheet, and SetBounds takes the block
// columns from a defined name. Adding a name or pasting a workbook sets the flag that
// InvalidateFormulas reports.
class THLinkRecord;
class TNameRecord;
class TSheet;
class TWorkbook;
class TWorkSheet;
class TXLSAdapter;
class TXlsBaseTemplateStore;

// One workbook and one active sheet number are held at a time, so set the sheet before any call
// that has no sheet argument. When the active sheet is not a worksheet, the link count is 0, and
// autofitting rows or columns, adding a link and pasting workbook data do nothing, while AddRange
// raises an error.
class TXLSFile : public TExcelFile {
public:
    // aAdapter may be null: the paste code builds a temporary file object that way to read the
    // copied workbook.
    explicit TXLSFile(TXLSAdapter* aAdapter, bool aAllowOverwritingFiles = false);
    // Defined out of line because the unique_ptr to TWorkbook needs the complete type to delete
    // it, and this header only declares that class.
    ~TXLSFile() override;

    // The engine workbook, for code inside the engine; null after Disconnect.
    TWorkbook* GetTWorkbook() { return FWorkbook.get(); }
    // A separate value from the adapter's setting of the same name: changing that one later leaves
    // this one as it is.
    bool AllowOverwritingFiles = false;

    Variant GetCellValue(int aRow, int aCol) override;
    void SetCellValue(int aRow, int aCol, const Variant& Value) override;
    TXlsCellValue GetCellValueX(int aRow, int aCol) override;
    void SetCellValueX(int aRow, int aCol, const TXlsCellValue& Value) override;
    std::string GetCellFormula(int aRow, int aCol) override;
    void SetCellFormula(int aRow, int aCol, std::string_view Value) override;
    void SetCellFormulaX(int aRow, int aCol, std::string_view Formula, const Variant& Value) override;

    int ActiveSheet() const override { return FActiveSheet; }
    // Stores the number unchecked; a number outside the workbook shows up later, when
    // ActiveSheetSection gives null. The picture index is not rebuilt here, so call BeginSheet
    // after a switch before relying on pictures by row.
    void SetActiveSheet(int Value) override { FActiveSheet = Value; }
    std::string ActiveSheetName() override;
    void SetActiveSheetName(std::string_view Value) override;
    std::string ActiveSheetCodeName() override;
    void SetActiveSheetCodeName(std::string_view Value) override;
    TXlsSheetVisible ActiveSheetVisible() override;
    void SetActiveSheetVisible(TXlsSheetVisible Value) override;

    int GetColumnWidth(int aCol) override;
    int GetColumnWidthHiddenIsZero(int aCol) override;
    int GetRowHeight(int aRow) override;
    int RowHeightHiddenIsZero(int aRow) override;
    void SetColumnWidth(int aCol, int Value) override;
    void SetRowHeight(int aRow, int Value) override;
    bool GetRowHidden(int aRow) override;
    bool GetColumnHidden(int aCol) override;
    void SetRowHidden(int aRow, bool Value) override;
    void SetColumnHidden(int aCol, bool Value) override;
    int DefaultColWidth() override;
    int DefaultRowHeight() override;
    void SetDefaultColWidth(int Value) override;
    void SetDefaultRowHeight(int Value) override;
    bool GetAutoRowHeight(int Row) override;
    void SetAutoRowHeight(int Row, bool Value) override;

    int GetColumnFormat(int aColumn) override;
    int GetRowFormat(int aRow) override;
    void SetColumnFormat(int aColumn, int Value) override;
    void SetRowFormat(int aRow, int Value) override;
    int GetCellFormat(int aRow, int aCol) override;
    void SetCellFormat(int aRow, int aCol, int Value) override;
    std::uint32_t GetColorPalette(TColorPaletteRange Index) override;
    void SetColorPalette(TColorPaletteRange Index, std::uint32_t Value) override;
    // Font numbers belong to one workbook. Paste therefore reads each run's font from the source
    // by number and gives the font itself to AddFont here, which supplies the number to use in
    // this workbook.
    TVyxFont GetFontList(int index) override;
    void SetFontList(int index, const TVyxFont& Value) override;
    // Format numbers are also per workbook. A cell without a format of its own carries a negative
    // XF, which paste raises to 0 before asking, so -1 reads format 0.
    TVyxFormat GetFormatList(int index) override;
    void SetFormatList(int index, const TVyxFormat& Value) override;

    // Shares one flag with the marking of changes: AddRange and a workbook paste turn it on.
    bool InvalidateFormulas() override { return IsFileModified; }
    // Passing false also clears the mark that an earlier AddRange or paste left, since there is no
    // second flag to remember it.
    void SetInvalidateFormulas(bool Value) override { IsFileModified = Value; }
    bool IsXltTemplate() override;
    void SetIsXltTemplate(bool Value) override;
    TXlsCellRange GetCellMergedBounds(int aRow, int aCol) override;
    TXlsCellRange GetCellMergedList(int index) override;
    bool Options1904Dates() override;
    void SetOptions1904Dates(bool Value) override;
    bool OptionsSaveExternalLinkValues() override;
    void SetOptionsSaveExternalLinkValues(bool Value) override;
    bool OptionsPrecisionAsDisplayed() override;
    void SetOptionsPrecisionAsDisplayed(bool Value) override;

    // Comes before loading: the paste code connects its temporary file object before it opens the
    // copied stream.
    void Connect() override;
    void Disconnect() override;
    void OpenFile(const TFileName& FileName) override { OpenFileAndOrSearch(FileName, false); }
    void OpenFileAndSearch(const TFileName& FileName) override { OpenFileAndOrSearch(FileName, true); }
    void NewFile(int SheetCount) override;
    // Goes straight to OpenStream, the same routine that reads workbook data from the clipboard,
    // with no file name involved.
    void LoadFromStream(TStream& Stream) override { OpenStream(Stream); }
    // Closing leaves the workbook in memory and readable; Disconnect is the call after which it is
    // gone.
    void CloseFile() override {}
    void InsertAndCopySheets(int CopyFrom, int InsertBefore, int SheetCount) override;
    void ClearSheet() override;
    void DeleteSheet(int aSheetCount) override;
    int SheetCount() override;
    void SelectSheet(int SheetNo) override;
    void DeleteMarkedRows(std::string_view Mark) override;
    void MakePageBreaks(std::string_view Mark) override;
    void InsertHPageBreak(int Row) override;
    void InsertVPageBreak(int Col) override;
    void DeleteHPageBreak(int Row) override;
    void DeleteVPageBreak(int Col) override;
    bool HasHPageBreak(int Row) override;
    bool HasVPageBreak(int Col) override;
    // Pivot tables and chart ranges are kept as read: nothing to refresh.
    void RefreshPivotTables() override {}
    void RefreshChartRanges(std::string_view) override {}
    void Save(bool AutoClose, const std::string& FileName, const TOnGetFileNameEvent& OnGetFileName,
              const TOnGetOutStreamEvent& OnGetOutStream, TStream* DataStream) override;
    void InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, bool OnlyFormulas) override;
    void InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, bool OnlyFormulas) override;
    void DeleteRows(int aRow, int aCount) override;
    void DeleteCols(int aCol, int aCount) override;
    // Rebuilds the by-row picture index of the active sheet.
    void BeginSheet() override { IndexRowPictures(); }
    // The picture index is left in place, so it still describes the sheet of the last BeginSheet
    // until that is called again.
    void EndSheet(int) override {}
    bool CanOptimizeRead() override { return true; }

    int CellCount(int aRow) override;
    Variant GetCellData(int aRow, int aColOffset) override;
    TXlsCellValue GetCellDataX(int aRow, int aColOffset) override;
    void GetCellDataX2(int aRow, int aColOffset, TXlsCellValue& v, TRTFRunList& RTFRuns) override;
    void AssignCellData(int aRow, int aColOffset, const Variant& Value) override;
    void AssignCellDataX(int aRow, int aColOffset, const TXlsCellValue& Value) override;
    void AssignCellDataX2(int aRow, int aColOffset, const TXlsCellValue& Value, const TRTFRunList& RTFRuns) override;
    // Paste tells a cell with nothing to copy by an empty value together with an XF below 0. An
    // empty value with an XF of 0 or more is still a formatted cell and is copied.
    void GetCellValueX2(int aRow, int aCol, TXlsCellValue& v, TRTFRunList& RTFRuns) override;
    // An empty value with a default XF clears the cell, which is how paste empties the target
    // area. The XF and the runs' FontIndex must already be numbers of this workbook, so translate
    // them with AddFormat and AddFont first.
    void AssignCellValueX2(int aRow, int aCol, const TXlsCellValue& Value, const TRTFRunList& RTFRuns) override;
    void SetCellString(int aRow, int aCol, std::string_view Text, std::string_view DateFormat = {},
                       std::string_view TimeFormat = {}) override;
    void SetCellString(int aRow, int aCol, std::string_view Text, const TVyxFormat& Fm,
                       std::string_view DateFormat = {}, std::string_view TimeFormat = {}) override;
    int MaxRow() override;
    int MaxCol() override;
    bool IsEmptyRow(int aRow) override;
    // ColIndex runs from 1 to ColIndexCount(Row) and the result is a one-based column. In a row
    // that holds only B and E, index 1 gives 2 and index 2 gives 5.
    int ColByIndex(int Row, int ColIndex) override;
    // Bounds a walk over the cells a row holds, so the work follows stored cells rather than sheet
    // width. Paste collects the columns of a row before it writes or clears any, so that changes
    // cannot disturb the walk.
    int ColIndexCount(int Row) override;
    void VisitRowCells(int aRow, const TRowCellVisitor& Visit) override;
    std::vector<TXlsCellRange> ArrayFormulaBlocks() override;
    int ColIndex(int Row, int Col) override;
    // The member counts from 0 and the result from 1: after SetBounds on a name that starts in
    // column C the member is 2 and this gives 3. Before any SetBounds it gives 1.
    int GetFirstColumn() override { return FirstColumn + 1; }
    // Nothing is buffered for a block, so the announced size is not needed.
    void PrepareBlockData(int, int, int, int) override {}
    // Each value is written at once through AssignCellData, with Col passed on as its column
    // offset. A block abandoned halfway therefore keeps the values already assigned.
    void AssignBlockData(int Row, int Col, const Variant& v) override { AssignCellData(Row, Col, v); }
    // Has nothing left to do, because AssignBlockData has already stored the values.
    void PasteBlockData() override {}
    // The index counts sheets from 1: paste asks for 1 to check the first sheet of the copied
    // workbook.
    bool IsWorksheet(int index) override;
    BooleanArray GetUsedPaletteColors() override;
    int FontListCount() override;
    int FormatListCount() override;
    // Gives the format's number in this workbook, ready to be used as a cell's XF. The formats
    // asked for last are remembered, so repeated requests while filling rows can be answered from
    // there.
    int AddFormat(const TVyxFormat& Fmt) override;
    // Gives the number to store in a rich-text run's FontIndex for this workbook.
    int AddFont(const TVyxFont& Fmt) override;
    void MergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol) override;
    void UnMergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol) override;
    int CellMergedListCount() override;
    // Copying puts nothing on the clipboard: no workbook data or text is
    // made from a range, and the clipboard stays as it was.
    void CopyToClipboard() override;
    void CopyToClipboard(const TXlsCellRange& Range) override;
    // Gives the text the range would copy (none) and no workbook data.
    void CopyToClipboardFormat(const TXlsCellRange& Range, std::string& textString, TStream* xlsStream);
    // Workbook data ("Biff8") first, else text, else nothing.
    void PasteFromClipboard(int Row, int Col) override;
    // The bytes are copied while the clipboard is open, and it is closed again before they are
    // parsed, so a long load does not keep it from other programs. If no bytes come back, the
    // sheet stays unchanged.
    void PasteFromXlsClipboard(int Row, int Col);
    // Plain text is not pasted into a workbook.
    void PasteFromTextClipboard(int Row, int Col);
    // Takes the text but leaves the sheet as it is; PasteFromTextClipboard ends here too.
    void PasteFromTextClipboardFormat(int Row, int Col, const std::string& Data);

    bool ShowGridLines() override;
    void SetShowGridLines(bool Value) override;
    bool ShowGridHeaders() override;
    void SetShowGridHeaders(bool Value) override;
    bool PrintGridLines() override;
    void SetPrintGridLines(bool Value) override;
    bool PrintHCentered() override;
    void SetPrintHCentered(bool Value) override;
    bool PrintVCentered() override;
    void SetPrintVCentered(bool Value) override;
    bool PrintToFit() override;
    void SetPrintToFit(bool Value) override;
    bool OutlineSummaryColsRightOfDetail() override;
    void SetOutlineSummaryColsRightOfDetail(bool Value) override;
    bool OutlineSummaryRowsBelowDetail() override;
    void SetOutlineSummaryRowsBelowDetail(bool Value) override;
    bool OutlineAutomaticStyles() override;
    void SetOutlineAutomaticStyles(bool Value) override;
    int SheetZoom() override;
    void SetSheetZoom(int Value) override;
    void FreezePanes(int Row, int Col) override;
    void GetFrozenPanes(int& Row, int& Col) override;
    void SplitWindow(int xOffset, int yOffset) override;
    void GetSplitWindow(int& xOffset, int& yOffset) override;
    TXlsMargins Margins() override;
    void SetMargins(const TXlsMargins& Value) override;

    std::string PageHeader() override;
    void SetPageHeader(std::string_view Value) override;
    std::string PageFooter() override;
    void SetPageFooter(std::string_view Value) override;
    int PrintNumberOfHorizontalPages() override;
    void SetPrintNumberOfHorizontalPages(int Value) override;
    int PrintNumberOfVerticalPages() override;
    void SetPrintNumberOfVerticalPages(int Value) override;
    int PrintScale() override;
    void SetPrintScale(int Value) override;
    int PrintOptions() override;
    void SetPrintOptions(int Value) override;
    int PrintCopies() override;
    void SetPrintCopies(int Value) override;
    int PrintPaperSize() override;
    void SetPrintPaperSize(int Value) override;
    int PrintXResolution() override;
    void SetPrintXResolution(int Value) override;
    int PrintYResolution() override;
    void SetPrintYResolution(int Value) override;
    TPrinterDriverSettings PrinterDriverSettings() override;
    void SetPrinterDriverSettings(const TPrinterDriverSettings& Value) override;
    bool OptionsR1C1() override;
    void SetOptionsR1C1(bool Value) override;
    // Both rows are one-based and included: 3 and 5 reach the engine as 2 and 4.
    void AutofitRow(int Row1, int Row2, bool AutofitNotAutofittingRows, bool KeepHeightAutomatic,
                    double Adjustment) override;
    void AutofitCol(int Col1, int Col2, bool IgnoreStrings, double Adjustment) override;
    void AutofitRowsOnWorkbook(bool AutofitNotAutofittingRows, bool KeepSizesAutomatic, double Adjustment) override;
    void SetAutoFilter(int Row, int Col1, int Col2) override;
    void RemoveAutoFilter() override;
    bool HasAutoFilter() override;
    bool HasAutoFilter(int Row, int Col) override;
    TXlsCellRange GetAutoFilterRange() override;

    int RangeCount() override;
    // The engine keeps names in UTF-16, and the result is converted to UTF-8.
    std::string GetRangeName(int index) override;
    // A stored row 4 reads as 5, but -1, the mark of a name that is no cell area, stays -1. Test
    // for a negative result before using a bound as a row; the other three bounds follow the same
    // rule.
    int GetRangeR1(int index) override;
    int GetRangeR2(int index) override;
    int GetRangeC1(int index) override;
    int GetRangeC2(int index) override;
    // Stores value - 1 without a range check, so row 1 is kept as 0. An index outside 1 to
    // RangeCount raises the index message, as in the other calls that take a name's index.
    void SetRangeR1(int index, int value) override;
    void SetRangeR2(int index, int value) override;
    void SetRangeC1(int index, int value) override;
    void SetRangeC2(int index, int value) override;
    // The sheet is looked up through the workbook's references and counted from 1; a negative
    // answer is passed on unshifted.
    int GetRangeSheet(int index) override;
    // Works on a copy, so the caller's NamedRange keeps its sheet number although it is passed by
    // a non-const reference. NameSheetIndex 0 becomes -1, a name for the whole workbook, and 1
    // becomes 0, the first sheet.
    void AddRange(TXlsNamedRange& NamedRange) override;
    // Raises an error when the name is no cell area, and does so before touching the bounds, so
    // the previous ones stay in force.
    void SetBounds(int aRangePos) override;

    int GetRowOutlineLevel(int aRow) override;
    void SetRowOutlineLevel(int FirstRow, int LastRow, int Value) override;
    int GetColOutlineLevel(int aCol) override;
    void SetColOutlineLevel(int FirstCol, int LastCol, int Level) override;

    // Pastes the first worksheet of a workbook copied to the clipboard (its
    // Biff8 data in Stream) with its top left cell at (Row, Col): values,
    // formats and rich-text fonts; empty cells of the copy clear theirs.
    void PasteFromXlsClipboardFormat(int Row, int Col, TStream& Stream);

    int GetPicturesCount(int Row) override;
    std::string GetPictureName(int Row, int aPos) override;
    void AssignPicture(int Row, int aPos, const ByteArray& Pic, TXlsImgTypes PicType) override;
    void AssignPicture(int Row, int aPos, const ByteArray& Pic, TXlsImgTypes PicType, const TImageProperties& Props,
                       TVyxAnchorType Anchor) override;
    void AssignPictureProperties(int Row, int aPos, const TImageProperties& Props, TVyxAnchorType Anchor) override;
    void GetPicture(int Row, int aPos, TStream* Pic, TXlsImgTypes& PicType, TClientAnchor& Anchor) override;
    int GetOldStylePicturesCount() override;
    std::vector<TClientAnchor> GetLinkedPictureAnchors() override;
    void GetOldStylePicture(int aPos, TStream* Pic, TXlsImgTypes& PicType, TClientAnchor& Anchor) override;
    void DeleteImage(int Index) override;
    void ClearImage(int Index) override;
    void AddImage(const ByteArray& Data, TXlsImgTypes DataType, const TImageProperties& Properties,
                  TVyxAnchorType Anchor) override;
    int GetCommentsCount(int Row) override;
    std::string GetCommentText(int Row, int aPos) override;
    int GetCommentColumn(int Row, int aPos) override;
    void AssignComment(int Row, int aPos, std::string_view Comment) override;
    std::string GetCellComment(int Row, int Col) override;
    void SetCellComment(int Row, int Col, std::string_view Value, const TImageProperties& Properties) override;
    void ParseComments() override {}

    int HyperLinkCount() override;
    THyperLink GetHyperLink(int HyperLinkIndex) override;
    void SetHyperLink(int HyperLinkIndex, const THyperLink& value) override;
    TXlsCellRange GetHyperLinkCellRange(int HyperLinkIndex) override;
    void SetHyperLinkCellRange(int HyperLinkIndex, const TXlsCellRange& CellRange) override;
    void AddHyperLink(const TXlsCellRange& CellRange, const THyperLink& value) override;
    void DeleteHyperLink(int HyperLinkIndex) override;

private:
    // Hyperlink HyperLinkIndex (1-based) of the active sheet, else the
    // index message.
    THLinkRecord& HyperLink(int HyperLinkIndex);
    // Refills RowPictures for the active sheet, and so must follow a change of sheet.
    void IndexRowPictures();
    // The sheet's picture index of (Row, aPos).
    int PictureIndex(int Row, int aPos);
    // Both ways of opening a file by name meet here; Search is the only difference between them.
    void OpenFileAndOrSearch(const TFileName& FileName, bool Search);
    void OpenStream(TStream& Stream);
    void SaveXls(const std::string& FileName, TStream* DataStream);
    void SaveXlsToStream(TStream& OutStream);
    // Gives a reference, so callers need a loaded workbook; GetTWorkbook is the way to test for
    // one, as its pointer can be null.
    TWorkbook& Workbook();
    // Defined name index (1-based), else the index message.
    TNameRecord& Name(int index);
    // The active sheet of any kind, or null outside the workbook.
    TSheet* ActiveSheetSection();
    // The active sheet when it is a worksheet, else null.
    TWorkSheet* ActiveWorkSheet();
    // For operations that cannot be skipped quietly: AddRange needs a sheet's cells to write the
    // name's formula. Use ActiveWorkSheet where doing nothing is the right answer on another kind
    // of sheet.
    TWorkSheet& ActiveWorkSheetOrRaise();
    // Call it after changing row heights or column widths, as autofit does, because those sizes
    // move the cells that objects are placed by.
    void RestoreObjectCoords();
    // Serves both SetCellString forms: Fm is a pointer so that null can stand for no format given,
    // in which case the cell's current format applies.
    void SetCellStringCore(int aRow, int aCol, std::string_view Text, const TVyxFormat* Fm,
                           std::string_view DateFormat, std::string_view TimeFormat);
    // The format F for a typed value: Fm, else the cell's current format.
    TVyxFormat FormatForTyped(int aRow, int aCol, const TVyxFormat* Fm);

    // The active sheet's pictures by row, as of the last BeginSheet.
    std::unique_ptr<TRowComments> RowPictures;
    // A plain pointer that does not keep the adapter alive, and null in the temporary file object
    // used by paste.
    TXLSAdapter* FAdapter;
    // Counts from 1 and is not checked when set.
    int FActiveSheet = 1;
    // Sole owner of the workbook, so pointers and references taken from it end with it.
    std::unique_ptr<TWorkbook> FWorkbook;
    ByteArray FOtherStreams;
    // The formats AddFormat was asked for last, each with its record's bytes and index: the cells
    // of a row take a few looks in turn (a number, a text, a date), each asked for again and again.
    struct TAddedFormat {
        TVyxFormat Format;
        ByteArray Data;
        // Meaningful only for the workbook whose format list gave it; -1 marks an entry not filled
        // yet.
        int Index = -1;
    };
    // The entries are a small fixed set, so with eight looks remembered a ninth has to take the
    // place of one of them.
    static constexpr std::size_t RememberedFormats = 8;
    std::array<TAddedFormat, RememberedFormats> FAddedFormats;
    // The entry the next format not remembered replaces.
    std::size_t FNextAddedFormat = 0;
    // The remembered numbers must not outlive the format list they came from: in another list the
    // same number would stand for a different format.
    void ForgetAddedFormats();
    // Zero-based first column of the block operations, taken from a name by SetBounds;
    // GetFirstColumn adds the 1.
    int FirstColumn = 0;
    // Zero-based and included in the block: a name over C to E gives 2 and 4 for the pair.
    int LastColumn = 0;
    // Serves both as the change mark and as the answer of InvalidateFormulas, so a new operation
    // that sets it affects both.
    bool IsFileModified = false;
};

// Carries the settings and is the source of file objects; its overwrite permission is off until it
// is set.
class TXLSAdapter : public TExcelAdapter {
public:
    explicit TXLSAdapter(TComponent* AOwner);

    TSetOfExcelSaveFormatNative SaveFormat() const { return FSaveFormat; }
    void SetSaveFormat(TSetOfExcelSaveFormatNative Value) { FSaveFormat = Value; }
    bool AllowOverwritingFiles() const { return FAllowOverwritingFiles; }
    void SetAllowOverwritingFiles(bool Value) { FAllowOverwritingFiles = Value; }
    TXlsBaseTemplateStore* TemplateStore() const { return FTemplateStore; }
    void SetTemplateStore(TXlsBaseTemplateStore* Value);

    // The caller owns the returned file object through the unique_ptr.
    std::unique_ptr<TExcelFile> GetWorkbook() override;

protected:
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;

private:
    TSetOfExcelSaveFormatNative FSaveFormat;
    TXlsBaseTemplateStore* FTemplateStore = nullptr;
    bool FAllowOverwritingFiles = false;
};
