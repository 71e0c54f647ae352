// The non-visual component that moves a grid's content to and from binary
// workbook files (.xls) through the workbook engine: one file object per
// import or export, created and freed inside the call.
#pragma once

#include "platform/classes/Component.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/ControlEnums.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/PrinterOrientation.h"
#include "platform/ui/grids/GridTypes.h"
#include "xlsAdapter/qorUVyxDrawingTypes.h"
#include "xlsAdapter/qorUVyxFormats.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TCellProperties;
class TExcelAdapter;
class TExcelFile;
namespace spreadsheet {
class TColumnWritings;
struct TSheetAsRead;
class TWorkbookAsRead;
}
class TFont;
class TGraphic;
class TQuillGridWorkbook;
class TQuillSpreadGrid;
class TQuillStringGrid;
namespace spreadsheet {
class TColumnWritings;
}

enum TOverwriteMode { omNever, omAlways, omWarn };

enum TInsertInSheet {
    InsertInSheet_Clear,
    InsertInSheet_OverwriteCells,
    InsertInSheet_InsertRows,
    InsertInSheet_InsertCols,
    InsertInSheet_InsertRowsExceptFirstAndSecond,
    InsertInSheet_InsertColsExceptFirstAndSecond,
};

// Whether the cell written last above a column had a bottom border, and
// whether the cell left of it had a right border, with their palette colours.
struct TOneRowBorder {
    bool HasBottom = false;
    bool HasRight = false;
    std::int32_t BottomColor = 0;
    std::int32_t RightColor = 0;
};
using TRowBorderArray = std::vector<TOneRowBorder>;

using TSARNIOProgressEvent = std::function<void(TObject* Sender, int SheetNum, int SheetTot, int RowNum, int RowTot)>;
using TVyxFormatCellEvent = std::function<void(TObject* Sender, int GridCol, int GridRow, int XlsCol, int XlsRow,
                                               const std::string& Value, std::string& DateFormat,
                                               std::string& TimeFormat)>;
using TVyxFormatCellGenericEvent = std::function<void(TObject* Sender, int GridCol, int GridRow, int XlsCol,
                                                      int XlsRow, const std::string& Value, TVyxFormat& Format)>;
using TExportColumnFormatEvent = std::function<void(TObject* Sender, int GridCol, int GridRow, int XlsCol,
                                                    int XlsRow, const std::string& Value, bool& ExportCellAsString)>;
using TGetCommentBoxSizeEvent =
    std::function<void(TObject* Sender, const std::string& Comment, int& Height, int& Width)>;
using TVyxGetCellFormulaEvent = std::function<void(TObject* Sender, int GridCol, int GridRow,
                                                   const std::string& Value, std::string& Formula)>;

// The import and export switches of the bridge.
class TSARNIOOptions : public TPersistent {
    VISTRA_CLASS(TSARNIOOptions, TPersistent)

    TSARNIOOptions();
    // Copies the seven import switches of another option set; anything else is ignored.
    void Assign(const TPersistent* Source) override;

    // Formula cells bring their formulas: into a spreadsheet grid always, into
    // a string grid together with ImportCellProperties; otherwise their results.
    bool ImportFormulas() const noexcept { return FImportFormulas; }
    void SetImportFormulas(bool V) noexcept { FImportFormulas = V; }
    bool ImportImages() const noexcept { return FImportImages; }
    void SetImportImages(bool V) noexcept { FImportImages = V; }
    bool ImportCellFormats() const noexcept { return FImportCellFormats; }
    void SetImportCellFormats(bool V) noexcept { FImportCellFormats = V; }
    bool ImportCellProperties() const noexcept { return FImportCellProperties; }
    void SetImportCellProperties(bool V) noexcept { FImportCellProperties = V; }
    bool ImportCellSizes() const noexcept { return FImportCellSizes; }
    void SetImportCellSizes(bool V) noexcept { FImportCellSizes = V; }
    bool ImportClearCells() const noexcept { return FImportClearCells; }
    void SetImportClearCells(bool V) noexcept { FImportClearCells = V; }
    bool ImportLockedCellsAsReadonly() const noexcept { return FImportLockedCellsAsReadonly; }
    void SetImportLockedCellsAsReadonly(bool V) noexcept { FImportLockedCellsAsReadonly = V; }
    TOverwriteMode ExportOverwrite() const noexcept { return FExportOverwrite; }
    void SetExportOverwrite(TOverwriteMode V) noexcept { FExportOverwrite = V; }
    const std::string& ExportOverwriteMessage() const noexcept { return FExportOverwriteMessage; }
    void SetExportOverwriteMessage(const std::string& V) { FExportOverwriteMessage = V; }
    bool ExportFormulas() const noexcept { return FExportFormulas; }
    void SetExportFormulas(bool V) noexcept { FExportFormulas = V; }
    bool ExportCellFormats() const noexcept { return FExportCellFormats; }
    void SetExportCellFormats(bool V) noexcept { FExportCellFormats = V; }
    bool ExportCellProperties() const noexcept { return FExportCellProperties; }
    void SetExportCellProperties(bool V) noexcept { FExportCellProperties = V; }
    bool ExportCellSizes() const noexcept { return FExportCellSizes; }
    void SetExportCellSizes(bool V) noexcept { FExportCellSizes = V; }
    bool ExportHiddenColumns() const noexcept { return FExportHiddenColumns; }
    void SetExportHiddenColumns(bool V) noexcept { FExportHiddenColumns = V; }
    bool ExportImages() const noexcept { return FExportImages; }
    void SetExportImages(bool V) noexcept { FExportImages = V; }
    bool ExportReadonlyCellsAsLocked() const noexcept { return FExportReadonlyCellsAsLocked; }
    void SetExportReadonlyCellsAsLocked(bool V) noexcept { FExportReadonlyCellsAsLocked = V; }
    bool ExportWordWrapped() const noexcept { return FExportWordWrapped; }
    void SetExportWordWrapped(bool V) noexcept { FExportWordWrapped = V; }
    bool ExportHTMLTags() const noexcept { return FExportHTMLTags; }
    void SetExportHTMLTags(bool V) noexcept { FExportHTMLTags = V; }
    bool ExportRawRTF() const noexcept { return FExportRawRTF; }
    void SetExportRawRTF(bool V) noexcept { FExportRawRTF = V; }
    bool ExportShowInExcel() const noexcept { return FExportShowInExcel; }
    void SetExportShowInExcel(bool V) noexcept { FExportShowInExcel = V; }
    bool ExportHardBorders() const noexcept { return FExportHardBorders; }
    void SetExportHardBorders(bool V) noexcept { FExportHardBorders = V; }
    bool ExportShowGridLines() const noexcept { return FExportShowGridLines; }
    void SetExportShowGridLines(bool V) noexcept { FExportShowGridLines = V; }
    bool ExportPrintOptions() const noexcept { return FExportPrintOptions; }
    void SetExportPrintOptions(bool V) noexcept { FExportPrintOptions = V; }
    bool ImportPrintOptions() const noexcept { return FImportPrintOptions; }
    void SetImportPrintOptions(bool V) noexcept { FImportPrintOptions = V; }
    bool ImportActiveSheet() const noexcept { return FImportActiveSheet; }
    void SetImportActiveSheet(bool V) noexcept { FImportActiveSheet = V; }
    bool ExportSummaryRowsBelowDetail() const noexcept { return FExportSummaryRowsBelowDetail; }
    void SetExportSummaryRowsBelowDetail(bool V) noexcept { FExportSummaryRowsBelowDetail = V; }
    bool ExportCellMargins() const noexcept { return FExportCellMargins; }
    void SetExportCellMargins(bool V) noexcept { FExportCellMargins = V; }
    bool UseExcelStandardColorPalette() const noexcept { return FUseExcelStandardColorPalette; }
    void SetUseExcelStandardColorPalette(bool V) noexcept { FUseExcelStandardColorPalette = V; }

    // Hidden rows are written only by code that reaches this field.
    bool FExportHiddenRows = false;

private:
    bool FImportCellProperties = false;
    bool FImportCellSizes = true;
    bool FImportCellFormats = true;
    bool FImportClearCells = true;
    bool FImportFormulas = true;
    bool FImportImages = true;
    bool FImportPrintOptions = true;
    bool FImportActiveSheet = false;
    bool FExportCellSizes = true;
    bool FExportCellFormats = true;
    bool FExportFormulas = true;
    bool FExportCellProperties = true;
    bool FExportWordWrapped = false;
    bool FExportHTMLTags = true;
    bool FExportImages = true;
    bool FExportRawRTF = false;
    bool FExportHiddenColumns = false;
    bool FExportShowInExcel = false;
    std::string FExportOverwriteMessage;
    TOverwriteMode FExportOverwrite = omNever;
    bool FExportHardBorders = false;
    bool FUseExcelStandardColorPalette = true;
    bool FExportShowGridLines = true;
    bool FImportLockedCellsAsReadonly = false;
    bool FExportReadonlyCellsAsLocked = false;
    bool FExportPrintOptions = true;
    bool FExportSummaryRowsBelowDetail = false;
    bool FExportCellMargins = false;
};

// The formats of one import or export, each read from the file once: the
// file's format list only grows while the bridge works with it.
class TFormatCache {
public:
    const TVyxFormat& Get(TExcelFile& File, int XF);
    // The index of a cell's effective format in the active sheet, as
    // TQuillGridExcelIO::EffectiveFormatIndex gives it; the sheet's row and
    // column formats are read once each, which holds while they stay as they
    // are, as they do while the export writes one sheet's cells.
    int EffectiveIndex(TExcelFile& File, int Row, int Col);
    // Whether format XF's number format shows a date and a time of day, decided once per format:
    // deciding renders the whole format.
    struct TDateTimeParts {
        bool Date = false;
        bool Time = false;
    };
    TDateTimeParts DateTimeParts(TExcelFile& File, int XF);

private:
    static constexpr int Unread = -2;
    // The slot of format XF: format 0 for an index the file does not have, as its list answers.
    static size_t Slot(TExcelFile& File, int XF);
    std::vector<std::unique_ptr<TVyxFormat>> FFormats;
    std::vector<std::optional<TDateTimeParts>> FDateTimes;
    int FRow = std::numeric_limits<int>::min();
    int FRowFormat = Unread;
    std::vector<int> FColumnFormats;
};

class TQuillGridExcelIO : public TComponent {
    VISTRA_CLASS(TQuillGridExcelIO, TComponent)

    static constexpr const char* DefaultOverwriteMessage = "File %s already exists\rOk to overwrite ?";
    static constexpr int DefaultZoom = 100;
    // The format of a workbook's cells that have none of their own.
    static constexpr int DefaultCellFormat = 15;
    // The font of the Normal style and of that format.
    static constexpr int NormalStyleFont = 0;

    explicit TQuillGridExcelIO(TComponent* AOwner);
    ~TQuillGridExcelIO() override;

    // The first sheet into the grid, or every sheet into the linked workbook.
    void XLSImport(const std::string& FileName);
    // The sheet with that 1-based number; a negative one with a workbook linked means all sheets.
    void XLSImport(const std::string& FileName, int SheetNumber);
    void XLSImport(const std::string& FileName, const std::string& SheetName);
    // Every sheet of the file, read once however many sheets it has, each into the grid that
    // SheetGrid gives for the sheet's 0-based position and name (none: the sheet is left out).
    // The grid takes the sheet as XLSImport with that sheet's number would give it; the sheet
    // names are listed as LoadSheetNames lists them.
    using TSheetGridEvent = std::function<TQuillStringGrid*(int Sheet, const std::string& Name)>;
    void XLSImportSheets(const std::string& FileName, const TSheetGridEvent& SheetGrid);
    void LoadSheetNames(const std::string& FileName);
    void XLSExport(const std::string& FileName, const std::string& SheetName = {}, int SheetPos = -1,
                   int SelectSheet = 1, TInsertInSheet InsertInSheet = InsertInSheet_OverwriteCells);
    // A new workbook of one sheet for each name, in order, written from the grid SheetGrid gives
    // for the sheet's 0-based position and name, as XLSExport writes the sheets of a linked
    // workbook: the file is written once, however many sheets it has.
    void XLSExportSheets(const std::string& FileName, const std::vector<std::string>& Names,
                         const TSheetGridEvent& SheetGrid);

    TQuillStringGrid* QuillStringGrid() const noexcept { return FQuillStringGrid; }
    void SetQuillStringGrid(TQuillStringGrid* Value);
    TQuillGridWorkbook* QuillGridWorkbook() const noexcept { return FQuillGridWorkbook; }
    void SetQuillGridWorkbook(TQuillGridWorkbook* Value);
    // The grid every operation works on: the workbook's grid, else the linked grid, else none.
    TQuillStringGrid* CurrentGrid() const;
    // An adapter whose GetWorkbook supplies the file objects; none by default.
    TExcelAdapter* Adapter() const noexcept { return FAdapter; }
    void SetAdapter(TExcelAdapter* Value);

    bool AutoResizeGrid() const noexcept { return FAutoResizeGrid; }
    void SetAutoResizeGrid(bool V) noexcept { FAutoResizeGrid = V; }
    TSARNIOOptions& Options() noexcept { return *FOptions; }
    // Takes ownership of Value; the previous option set is freed.
    void SetOptions(std::unique_ptr<TSARNIOOptions> Value);
    bool UseUnicode() const noexcept { return FUseUnicode; }
    void SetUseUnicode(bool V) noexcept { FUseUnicode = V; }
    int GridStartRow() const noexcept { return FGridStartRow; }
    void SetGridStartRow(int Value) noexcept { FGridStartRow = Value < 0 ? 1 : Value; }
    int GridStartCol() const noexcept { return FGridStartCol; }
    void SetGridStartCol(int Value) noexcept { FGridStartCol = Value < 0 ? 1 : Value; }
    // A spreadsheet's texts are saved as its formulas read them. A converter of files from elsewhere
    // (a CSV file's day-first dates or decimal commas) has them read as their column writes them
    // instead, as a plain grid's always are.
    void SetSheetTextsReadByColumn(bool Value) noexcept { FSheetTextsReadByColumn = Value; }
    int XlsStartRow() const noexcept { return FXlsStartRow; }
    void SetXlsStartRow(int Value) noexcept { FXlsStartRow = Value <= 0 ? 1 : Value; }
    int XlsStartCol() const noexcept { return FXlsStartCol; }
    void SetXlsStartCol(int Value) noexcept { FXlsStartCol = Value <= 0 ? 1 : Value; }
    bool ZoomSaved() const noexcept { return FZoomSaved; }
    void SetZoomSaved(bool V) noexcept { FZoomSaved = V; }
    int Zoom() const noexcept { return FZoom; }
    void SetZoom(int Value) noexcept;
    const std::string& DateFormat() const noexcept { return FDateFormat; }
    void SetDateFormat(const std::string& V) { FDateFormat = V; }
    const std::string& TimeFormat() const noexcept { return FTimeFormat; }
    void SetTimeFormat(const std::string& V) { FTimeFormat = V; }
    std::string Version() const { return "3.4.1"; }
    void SetVersion(const std::string&) noexcept {}

    // What the last export could not keep as the grid has it, a line per cell naming its sheet
    // and the cell: a formula the workbook cannot hold, saved as its value (the line quotes it),
    // or one written whose value here is an error the workbook would not give.
    const std::vector<std::string>& ExportWarnings() const noexcept { return FExportWarnings; }
    // What the last import could not keep as the file has it, a line per cell naming its sheet,
    // the cell and the formula (a formula the grid does not compute, read as the value the file
    // stored, which a save then writes in its place: such a line ends in StoredValueShown), and
    // a line per sheet for its cells with borders (ending in NoBorderHeld).
    const std::vector<std::string>& ImportWarnings() const noexcept { return FImportWarnings; }
    static constexpr std::string_view StoredValueShown = "it shows the value the workbook stored";
    // Said before StoredValueShown of a formula reading another workbook, which a workbook
    // written here cannot name: a save writes its value without the link.
    static constexpr std::string_view ReadsAnotherWorkbook = "it reads another workbook, which is not opened here";
    // Ends the line telling of the cells whose borders are not kept, a sheet's first named.
    static constexpr std::string_view NoBorderHeld = "not kept: a grid cell holds no border";
    // Ends the line telling of a link, and of a formula read as its value, that no grid cell holds.
    static constexpr std::string_view NoLinkHeld = "is not kept: a grid cell holds no link";
    static constexpr std::string_view UnreadFormulaShown = "a formula that cannot be read was read as its value";
    // Whether an import warning tells of what a workbook saved over the file as read keeps
    // nonetheless, where the person leaves the cell as read: a border, a link, a formula not read.
    static bool KeptByWorkbookAsRead(std::string_view ImportWarning)
    {
        return ImportWarning.ends_with(NoBorderHeld) || ImportWarning.ends_with(NoLinkHeld) ||
               ImportWarning.ends_with(UnreadFormulaShown);
    }
    // The warning of a save whose sheets were moved since they were read: the workbook is
    // written anew from its grids, without what its file held beyond them.
    static constexpr std::string_view SheetsMovedWritten =
        "the sheets stand in another order than they were read in: the workbook is written anew from its grids, "
        "without its print setup, names, charts, conditional formats, validation, protection and what else no grid holds";
    // Whether the grid computes a formula of its own dialect as a workbook does: it calls only
    // functions the grid has, with the arguments they take here, and operators the grid has, and
    // reads no other workbook.
    static bool ComputesAsWorkbook(TQuillSpreadGrid& Grid, std::string_view GridFormula);

    // The workbook file the last import read, with each sheet it read as its grid showed it
    // then; none after a text file or a file an adapter supplied. A save of those sheets, to
    // whatever file, starts from the file's records as read and writes over them only what
    // changed: sheets added, deleted and renamed, rows and columns inserted and deleted (told
    // to the sheet's TSheetAsRead by whoever makes them), cells and sizes. What no grid holds
    // stays as read. It goes with the component that keeps it, and is forgotten by the next import.
    std::shared_ptr<spreadsheet::TWorkbookAsRead> WorkbookAsRead() const noexcept { return FWorkbookAsRead; }
    void SetWorkbookAsRead(std::shared_ptr<spreadsheet::TWorkbookAsRead> Value) noexcept
    {
        FWorkbookAsRead = std::move(Value);
    }
    // The cell of Grid, a grid AsRead read a sheet into, counts as read as it shows now: a save
    // over the file leaves the file's cell as it is, a formula with it, unless the cell changes
    // since. For a cell filled once the sheet was read, with what its formula computes to where
    // the file stored no result. Nothing when AsRead read no sheet into Grid.
    static void KeepCellAsRead(spreadsheet::TWorkbookAsRead& AsRead, TQuillStringGrid& Grid, int ACol, int ARow);
    // What a save of the sheets of these keys and names, in order, over the workbook as read
    // cannot keep, a line each, as its warnings will say, known before anything is written: the
    // whole workbook as read when the sheets stand in another order (SheetsMovedWritten), an
    // array formula cut by rows or columns inserted or deleted. Nothing for a save that does not
    // start from the workbook as read. WorkbookNotKept is the same for the linked workbook's sheets.
    std::vector<std::string> NotKeptOverRead(const std::vector<std::string>& Names,
                                             const std::vector<std::uintptr_t>& Keys) const;
    std::vector<std::string> WorkbookNotKept() const;
    // What a sheet read is found by: the grid it was read into by XLSImportSheets or a
    // one-sheet XLSImport, or the linked workbook's sheet it was read into.
    static std::uintptr_t GridKey(const TQuillStringGrid& Grid);
    static std::uintptr_t WorkbookSheetKey(TQuillGridWorkbook& Workbook, int Index);

    int SheetNamesCount() const noexcept { return static_cast<int>(FSheetNames.size()); }
    std::string GetSheetNames(int Index) const;

    TVyxFormatCellEvent OnDateTimeFormat;
    TVyxFormatCellGenericEvent OnCellFormat;
    TSARNIOProgressEvent OnProgress;
    TExportColumnFormatEvent OnExportColumnFormat;
    TGetCommentBoxSizeEvent OnGetCommentBoxSize;
    TVyxGetCellFormulaEvent OnGetCellFormula;

    // Asked under omWarn; true means overwrite. Defaults to a Yes/No message box.
    std::function<bool(const std::string& Question)> ConfirmOverwrite;
    // Opens the written file when ExportShowInExcel is set. Defaults to the shell's "open".
    std::function<void(const std::string& FileName)> ShowFile;

    // The effective format of a sheet cell: its own, else its row's, else its column's, else format 15.
    static void ReadCellFormat(TExcelFile& File, int Row, int Col, TVyxFormat& Fmt);
    // The index of that format, given the cell's own (negative when it has none).
    static int EffectiveFormatIndex(TExcelFile& File, int Row, int Col, int CellXF);
    // The format of a column's cells that have none of their own: the column's, else format 15.
    static int ColumnFormatIndex(TExcelFile& File, int Col);
    // A formula between the grid's dialect (";" between arguments, the
    // locale's decimal separator) and the workbook's ("," and ".").
    static std::string WorkbookFormulaText(std::string_view GridFormula);
    static std::string GridFormulaText(std::string_view WorkbookFormula);
    // The workbook's error code (#DIV/0!, #REF!, #NAME?, #NUM!, #VALUE!) cached for a formula
    // that failed with the formula engine's error kind FormulaError.
    static std::uint8_t WorkbookErrorCode(int FormulaError);
    // The formula engine's error kind that a workbook's error code stands for, the way back.
    static int FormulaErrorOfCode(std::uint8_t Code);
    static TColor FillColorOfFormat(TExcelFile& File, const TVyxFormat& Fmt);

    // Translations of a cell's look into the workbook's terms.
    void ExportCellBorders(int ACol, int ARow, TRowBorderArray& Borders, int SpanY, int SpanX, TVyxFormat& Fmt,
                           TExcelFile& File, std::vector<bool>& UsedColors);
    int PaletteIndexOfColor(TExcelFile& File, TColor Color, std::vector<bool>& UsedColors);
    void ReadUsedColors(TExcelFile& File, std::vector<bool>& UsedColors);
    void ExportCellImage(TExcelFile& File, TGraphic& Graphic, int xr, int xc, int ACol, int ARow);
    // The pictures floating over the grid's cells, each at its place and size.
    void ExportFloatingPictures(TExcelFile& File, TQuillStringGrid& Grid);
    // Adds the picture's bytes, of its kind, Extent pixels large, where the cell's picture shows.
    void AddCellPicture(TExcelFile& File, const std::vector<std::uint8_t>& Picture, TXlsImgTypes Type, TPoint Extent,
                        int xr, int xc, int ACol, int ARow);

    // The text a cell carries into the file: RTF as plain text unless raw
    // RTF is wanted, line breaks as single LFs.
    std::string CellTextForExport(const std::string& Text);
    bool IsRTFText(const std::string& Text) const;
    static std::string RTFToPlainText(const std::string& Text);

    int FWorkSheet = 0;
    int FWorkSheetNum = 0;
    // The sheet being written is new or cleared, so it takes the grid's
    // default row height and column width; a sheet whose other cells stay
    // keeps its own.
    bool FSheetTakesGridDefaults = false;
    // The workbook is written anew: the first sheet written gives it its Normal style's font.
    bool FWorkbookTakesGridFont = false;
    // The farthest column and row the formulas of the sheet being written read ({-1, -1}: none).
    TGridCoord FFarthestRead{-1, -1};

protected:
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;

private:
    std::unique_ptr<TExcelFile> CreateWorkbookFile();
    static void FreeWorkbookFile(std::unique_ptr<TExcelFile>& File);
    void RequireGrid() const;

    void ImportFile(const std::string& FileName, int SheetNumber, const std::string& SheetName);
    // Opens the file of an import by its extension: text files leave it empty.
    void OpenImportFile(TExcelFile& File, const std::string& FileName);
    // The file's active sheet, its comments parsed, into Grid.
    void ImportActiveSheetInto(TExcelFile& File, TQuillStringGrid& Grid);
    // Sheet (1-based) becomes the file's active and selected sheet and is read into Grid.
    void ImportSelectedSheet(TExcelFile& File, int Sheet, TQuillStringGrid& Grid);
    void ImportSheet(TExcelFile& File, TQuillStringGrid& Grid);
    // What a workbook format gives a grid cell of the looks the options carry over; the
    // others stay as they are here, so that two formats compare by what the grid takes.
    struct TImportedLook {
        TColor FontColor = clBlack;
        int FontSize = 0;
        std::string FontName;
        TFontStyles FontStyles;
        TColor Fill = clWhite;
        // The format's alignment; a general one is left here, and aligns by the value.
        TAlignment Alignment = taLeftJustify;
        bool Locked = false;
        friend bool operator==(const TImportedLook&, const TImportedLook&) = default;
    };
    // What every cell of a sheet's import asks, read once for the sheet.
    struct TSheetImport {
        long double Zoom = 1;
        bool KeepFormulas = false;
        bool Dates1904 = false;
        TQuillSpreadGrid* Spread = nullptr; // the grid, when it computes formulas
        // Whether looks or read-only states are imported.
        bool CarriesLooks = false;
        // The formats of the sheet's columns from the first imported one, each read once: a
        // cell without one of its own shows its column's.
        std::vector<int> ColumnFormats;
        // The looks of the formats met, by format index.
        std::vector<std::optional<TImportedLook>> Looks;
        // By column, as ColumnFormats: the alignment the grid gave a number in plain digits under
        // the look the column's cells inherit (Under), which it gives every such number alike.
        struct TNumberAlignment {
            const TCellProperties* Under = nullptr;
            TAlignment Shown = taLeftJustify;
        };
        std::vector<TNumberAlignment> NumberAlignments;
        // How a plain grid's save reads its columns, asked whether it reads a workbook's text as
        // a value of another kind (KeepTextReadOtherwise): at once for a text whose column does not
        // matter, else for the cells (column, row) listed once all are in.
        spreadsheet::TColumnWritings* Writings = nullptr;
        std::vector<TPoint> TextsReadByColumn;
        // The cells whose format draws a border, which no grid cell holds: how many, and the
        // first (the sheet's column and row).
        int BorderedCells = 0;
        TPoint FirstBordered;
    };
    const TImportedLook& LookOfFormat(TExcelFile& File, TFormatCache& Formats, int XF, TSheetImport& Sheet);
    // The sheet's default format as the grid's sheet look, and each formatted column's as its
    // column look, so that the cells the file does not store show them too.
    void ImportInheritedLooks(TExcelFile& File, TQuillStringGrid& Grid, TFormatCache& Formats, TSheetImport& Sheet);
    void ApplyLook(const TImportedLook& Look, TCellProperties& Props) const;
    // Whether the cell at (c, r), of a format of Look, Color and Align once its Text shows,
    // looks so without a look of its own: as its column or the sheet does. PlainNumber tells
    // that Text is a number in plain digits (12.5, -3; IsPlainNumberText), whose alignment
    // needs no reading of the text once its column's first such number was aligned.
    bool ShowsInheritedLook(TExcelFile& File, TQuillStringGrid& Grid, TFormatCache& Formats, int r, int c,
                            const TImportedLook& Look, TColor Color, TAlignment Align, const std::string* Text,
                            bool PlainNumber, TSheetImport& Sheet);
    // The alignment Text shows in Column under the look Under the cell inherits.
    TAlignment InheritedAlignment(TQuillStringGrid& Grid, const TCellProperties& Under, size_t Column,
                                  const std::string& Text, bool PlainNumber, TSheetImport& Sheet);
    // The stored cell at (r, c) whose value and format are Cell.
    void ImportCell(TExcelFile& File, TQuillStringGrid& Grid, TFormatCache& Formats, int r, int c,
                    const TXlsCellValue& Cell, TSheetImport& Sheet);
    void ImportPictures(TExcelFile& File, TQuillStringGrid& Grid, long double z);
    void ImportOutline(TExcelFile& File, TQuillStringGrid& Grid, int FirstRow, int LastRow);
    // Levels holds the outline level of each row from FirstRow on.
    void ImportOutlineLevel(const std::vector<int>& Levels, TQuillStringGrid& Grid, int FirstRow, int Level);
    void OpenTextFile(TExcelFile& File, const std::string& FileName, char Delimiter);
    void ReadSheetNames(TExcelFile& File);

    // Throws, writing nothing, when a filled cell of Grid lies past the sheet's last row or column.
    void RequireRoomInSheet(const TQuillStringGrid& Grid) const;
    void ExportSheet(TExcelFile& File);
    // Every sheet into File made new, each named first, then written from the grid SheetGrid
    // gives (null: the workbook's grid).
    void ExportSheets(TExcelFile& File, const std::vector<std::string>& Names, const TSheetGridEvent& SheetGrid);
    // Every sheet, by its key, over the workbook as read when one of them was read from it,
    // else into a new file as ExportSheets writes them.
    void ExportBook(TExcelFile& File, const std::vector<std::string>& Names, const std::vector<std::uintptr_t>& Keys,
                    const TSheetGridEvent& SheetGrid);
    // Whether FileName may be written under the overwrite option (asking when it says so); KeepFile
    // tells whether an existing file is written into rather than replaced.
    bool MayWriteFile(const std::string& FileName, bool& KeepFile);
    // Selects the sheet, writes the file beside FileName and renames it over, frees it and shows it.
    void SaveWorkbookFile(std::unique_ptr<TExcelFile>& File, const std::string& FileName, int SelectSheet);
    // The formats of the empty cells a new or cleared sheet leaves to its defaults: one that
    // looks as the grid's cells do, and, for the cells that show a column's or the sheet's look,
    // that look's as the first such cell gives it, a column's then written as the column's format.
    struct TBlankFormats {
        TVyxFormat Grid;
        std::map<const TCellProperties*, TVyxFormat> Inherited;
    };
    // Whether the empty cell (ACol, ARow), sheet cell (xr, xc), of format Fmt, whose property
    // object is Props, is left to the blank formats rather than written.
    bool LeftToBlankFormat(TExcelFile& File, TQuillStringGrid& Grid, TBlankFormats& Blank, int ACol, int ARow,
                           int xr, int xc, const TCellProperties* Props, const TVyxFormat& Fmt);
    // Blank: the formats of empty cells that are not written (null: every cell is written).
    // True when the cell was left to them.
    // Writings: how the grid's columns write their dates and decimals, which their texts are read by.
    bool ExportCell(TExcelFile& File, TQuillStringGrid& Grid, TFormatCache& Formats, int s, int q, int ARow,
                    TRowBorderArray& Borders, std::vector<bool>& UsedColors, TBlankFormats* Blank,
                    spreadsheet::TColumnWritings& Writings);
    // Whether the empty cells of one column in rows of one kind of the grid's (PlainCellLookKind)
    // are written alike: nothing that writes a cell's own look besides the grid's answers (borders,
    // which also carry from cell to cell, locks of read-only cells, the format and text handlers)
    // and no hidden rows written among the shown.
    bool EmptyCellsFollowTheirColumn(TQuillStringGrid& Grid, int HiddenRows) const;
    // What a cell of the grid's own font and colour, aligned by nothing of its own, is written with.
    TVyxFormat BlankCellFormat(TExcelFile& File, TQuillStringGrid& Grid, TFormatCache& Formats,
                               std::vector<bool>& UsedColors);
    void ExportFont(TExcelFile& File, const TFont& Font, TVyxFormat& Fmt, std::vector<bool>& UsedColors);
    // Makes the grid's font the workbook's default, the Normal style's.
    void ExportNormalFont(TExcelFile& File, TQuillStringGrid& Grid, std::vector<bool>& UsedColors);
    void ExportFill(TExcelFile& File, TColor Brush, TVyxFormat& Fmt, std::vector<bool>& UsedColors);
    void ExportCellGraphic(TExcelFile& File, TQuillStringGrid& Grid, int ACol, int ARow, int xr, int xc);
    void ExportComment(TExcelFile& File, TQuillStringGrid& Grid, int ACol, int ARow, int xr, int xc);
    void ExportPrintOptions(TExcelFile& File, TQuillStringGrid& Grid);
    // The sheet's pages lie Orientation's way up, with the page setup that says so in force.
    static void ExportOrientation(TExcelFile& File, TPrinterOrientation Orientation);
    // Returns the sheet rows left to the sheet's default height.
    std::vector<int> ExportSizes(TExcelFile& File, TQuillStringGrid& Grid, int HiddenRows, int MX, int MY);
    // Whether the sheet prepared is new or cleared.
    bool PrepareTargetSheet(TExcelFile& File, const std::string& FileName, bool FileIsKept,
                            const std::string& SheetName, int SheetPos, TInsertInSheet InsertInSheet);
    // Sheet names compare after Unicode upper-casing.
    static std::string UpperSheetName(const std::string& Name);
    static bool FindSheetByName(TExcelFile& File, const std::string& Name, int& Index);
    static void OpenWorkbookFile(TExcelFile& File, const std::string& FileName);
    void FormatMergedBlock(TExcelFile& File, const TCellProperties* Props, const TVyxFormat& Fmt, int xr, int xc);
    void MeasureCommentBox(TExcelFile& File, const std::string& Text, int& Width, int& Height);
    // Writes a formula with the grid's result of it; a formula the engine cannot read goes in
    // as that result instead, with a line in ExportWarnings, as does one whose result is an
    // error only the grid gives.
    void WriteFormula(TExcelFile& File, TQuillStringGrid& Grid, int ACol, int ARow, int xr, int xc,
                      const std::string& Formula, const std::string& Shown);
    void ReportProgress(int RowNum, int RowTot);
    // Keeps the bytes of a workbook file about to be read (none for another file); each sheet
    // read is kept with its key once the grid holds it, and the whole once every sheet is in.
    void StartReading(const std::string& FileName);
    void KeepSheetAsRead(TExcelFile& File, TQuillStringGrid& Grid, std::uintptr_t Key);
    void FinishReading();
    // A digest of what a cell saves and how it looks: unchanged, the cell is left as read. A
    // formula's result is the one Stored, the file read, holds (its row and column the grid's
    // plus RowOffset and ColOffset); without it, the grid's.
    static std::uint64_t CellAsShown(TQuillStringGrid& Grid, int ACol, int ARow, TExcelFile* Stored = nullptr,
                                     int RowOffset = 0, int ColOffset = 0);
    spreadsheet::TSheetAsRead SheetAsRead(TExcelFile& File, TQuillStringGrid& Grid, std::uintptr_t Key);
    // Whether a save of the sheets of these keys starts from the workbook as read.
    bool SavesOverRead(const std::vector<std::uintptr_t>& Keys) const;
    // Every sheet, each by its key, written over the workbook as read; false, with nothing
    // written, when the sheets stand in another order than they were read in.
    bool ExportOverRead(TExcelFile& File, const std::vector<std::string>& Names, const std::vector<std::uintptr_t>& Keys,
                        const TSheetGridEvent& SheetGrid);
    void ExportSheetOverRead(TExcelFile& File, const spreadsheet::TSheetAsRead& AsRead);
    // The linked workbook's sheet names and keys, in order.
    std::pair<std::vector<std::string>, std::vector<std::uintptr_t>> WorkbookNamesAndKeys() const;

    TQuillStringGrid* FQuillStringGrid = nullptr;
    TQuillGridWorkbook* FQuillGridWorkbook = nullptr;
    // The grid of the workbook sheet being written, when the workbook keeps it in one; it
    // stands for the workbook's shown grid meanwhile.
    TQuillStringGrid* FSheetGrid = nullptr;
    // While every sheet of the linked workbook is written, sheet FWorkSheet being the one under way.
    bool FExportingBook = false;
    TExcelAdapter* FAdapter = nullptr;
    bool FAutoResizeGrid = true;
    bool FUseUnicode = false;
    bool FSheetTextsReadByColumn = false;
    std::vector<std::string> FSheetNames;
    std::vector<std::string> FExportWarnings;
    std::vector<std::string> FImportWarnings;
    // The font sizes of the last import, in twentieths of a point, by the whole point the grid
    // holds each as: a font left at that point is written back with the file's size (8.5 points
    // stay 8.5). A point that stands for two sizes of the file keeps none, and is written as is.
    std::map<int, std::optional<std::uint16_t>> FImportedFontSizes;
    // The name of the sheet being written, as the warnings give it.
    std::string FExportSheetName;
    int FGridStartCol = 1;
    int FGridStartRow = 1;
    int FXlsStartRow = 1;
    int FXlsStartCol = 1;
    bool FZoomSaved = true;
    int FZoom = DefaultZoom;
    std::string FDateFormat;
    std::string FTimeFormat;
    std::unique_ptr<TSARNIOOptions> FOptions;
    std::shared_ptr<spreadsheet::TWorkbookAsRead> FWorkbookAsRead;
    // The workbook under way of the import reading it.
    std::shared_ptr<spreadsheet::TWorkbookAsRead> FReading;
};
