// The grid's files: the settings they are written and read with, and every
// save and load of the grid's cells, over its model and through the grid's
// side of a file, so that a derived grid's virtuals and the cell and progress
// events fire per cell as they always have.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "grid/files/BinGridStream.h"
#include "grid/files/CellTransfer.h"
#include "grid/files/FileSettings.h"
#include "grid/files/GridClipboard.h"
#include "grid/files/HtmlGridFile.h"
#include "grid/util/GridEnums.h"
#include "platform/graphics/ControlEnums.h"

class TColumnSize;
class TCustomIniFile;
class TIntList;
class TMouseActions;
class TStream;
class TStringList;
class TStrings;

namespace grid {
class TCellGraphicObjects;
struct TCellTexts;
} // namespace grid

namespace grid::files {

struct TQueryResult;
struct TDatabaseImportLimits;
class TStreamWindow;

// All a save, a load or the clipboard asks of the grid: the cells of every
// format, where a save starts and a load goes, and the notices a load ends with.
class TGridFileOwner : public THtmlTableOwner, public TBinStreamOwner, public TClipboardOwner {
public:
    TGridFileOwner(TNavigation& ANavigation, TColumnSize& AColumnSize, const TMouseActions& AMouseActions,
                   TCellGraphicObjects& AGraphics, const TCellTexts& ACellTexts,
                   const bool& AExcelClipboardFormat) noexcept
        : Navigation(ANavigation), ColumnSize(AColumnSize), MouseActions(AMouseActions), Graphics(AGraphics),
          CellTexts(ACellTexts), ExcelClipboardFormat(AExcelClipboardFormat)
    {
    }
    virtual ~TGridFileOwner() = default;

    // The grid's keyboard and clipboard settings, and the sizing settings
    // that name where a column layout is kept: its own objects, handed once.
    TNavigation& Navigation;
    TColumnSize& ColumnSize;
    // The mouse's settings: whether rows or columns are picked one by one,
    // which a copy or a cut then takes.
    const TMouseActions& MouseActions;
    // The cells' graphic objects (whether a cell's merged area holds a check
    // box) and the model's cell texts (the text a checked box stores).
    TCellGraphicObjects& Graphics;
    const TCellTexts& CellTexts;
    // The grid's setting that copied cells holding line breaks go as a
    // spreadsheet writes them, as it stands.
    const bool& ExcelClipboardFormat;

    // The cells a save covers: the saved fixed and footer cells, and the
    // hidden columns when they are saved (WithHidden).
    virtual TSaveArea SaveArea(bool WithHidden = true) const = 0;
    virtual TLoadPlace LoadPlace() const = 0;
    // A whole-grid cell stream loaded: the grid counts its nodes anew.
    virtual void NodesLoaded() = 0;
    virtual void SetFixedCols(int Value) = 0;
    virtual void SetFixedRows(int Value) = 0;
    // The column layout: every column by real index (the count is the
    // lines' TotalColCount; its width is the model's AllColWidth), a width
    // set, hiding one, showing them all and putting them back in their first
    // order.
    virtual void SetAllColWidth(int ACol, int Value) = 0;
    virtual void SetDefaultColWidth(int Value) = 0;
    virtual void HideColumn(int ACol) = 0;
    virtual void UnHideColumnsAll() = 0;
    virtual void ResetColumnOrder() = 0;

    // A cell's saved, loaded and pasted text (CellFileTexts.h), through the
    // grid's virtuals and events. Saving reads the formatted text when
    // virtual cells are saved, else the stored one (the base grid's
    // GetGridCell, stored by its SetGridCell); an empty check box cell
    // saves its state's check text; markup stays when HTML or RTF is saved
    // (the file settings say which).
    virtual std::string FormattedCell(int ACol, int ARow) = 0;
    virtual TCellType CellType(int ACol, int ARow) = 0;
    virtual bool CheckBoxState(int ACol, int ARow, bool& State) = 0;
    virtual bool CheckBoxState(int ACol, int ARow, TCheckBoxState& State) = 0;
    virtual bool SetCheckBoxState(int ACol, int ARow, bool State) = 0;
    // The text a check box cell has when checked or not.
    virtual void CheckText(int ACol, int ARow, bool Checked, std::string& Value) = 0;
    // OnSaveCell and OnLoadCell (whether assigned).
    virtual void SaveCellEvent(int ACol, int ARow, std::string& Value) = 0;
    virtual bool HasLoadCellEvent() const = 0;
    virtual void LoadCellEvent(int ACol, int ARow, std::string& Value) = 0;
};

class TGridFiles final : public TCellTransfer {
public:
    TGridFiles(TGridModel& Model, std::unique_ptr<TGridFileOwner> Owner);
    ~TGridFiles();
    TGridFiles(const TGridFiles&) = delete;
    TGridFiles& operator=(const TGridFiles&) = delete;

    TFileSettings& Settings() noexcept { return FSettings; }
    const TFileSettings& Settings() const noexcept { return FSettings; }
    THTMLSettings& HTMLSettings() noexcept { return *FHTMLSettings; }
    TGridClipboard& Clipboard() noexcept { return FClipboard; }
    // The grid's side of its files, which the grid hands to the per-cell
    // steps of CellFileTexts.h.
    TGridFileOwner& Owner() noexcept { return *FOwner; }

    // What the controllers move in and out (TCellTransfer).
    void CopySelection(const TGridRect& Selection) override { FClipboard.CopySelection(Selection); }
    void CutSelection(const TGridRect& Selection) override { FClipboard.CutSelection(Selection); }
    void PasteSelection(const TGridRect& Selection, bool WholeRows) override;
    int PasteTextBlock(int ACol, int ARow, const std::string& Text, int& BlockCols, int& BlockRows) override
    {
        return FClipboard.PasteTextBlock(ACol, ARow, Text, BlockCols, BlockRows);
    }
    void LoadCSVFile(const std::string& FileName) override { LoadFromCSV(FileName, -1, false); }
    void LoadWorkbookFile(const std::string& FileName) override { LoadFromXLSSheet(FileName, {}); }

    void SaveToCSV(const std::string& FileName, bool Unicode);
    void SaveToCSV(const std::string& FileName, TCsvEncoding Encoding);
    void AppendToCSV(const std::string& FileName, bool Unicode);
    // Insert: the file's rows go in before the load place's row.
    TCsvLoaded LoadFromCSV(const std::string& FileName, int MaxRows, bool Insert);
    void LoadFromCSVStream(TStream& AStream, int MaxRows);
    // Text: the decoded text of the CSV file FileName, which the caller read.
    void LoadFromCSVText(std::string_view Text, const std::string& FileName, int MaxRows);

    void SaveToFile(const std::string& FileName, bool Unicode);
    void LoadFromFile(const std::string& FileName);
    void SaveToStream(TStream& Stream);
    void LoadFromStream(TStream& Stream);

    void SaveToASCII(const std::string& FileName, bool Unicode);
    void AppendToASCII(const std::string& FileName, bool Unicode);
    void SaveToFixed(const std::string& FileName, TIntList& Positions);
    void LoadFromFixed(const std::string& FileName, TIntList& Positions, bool DoTrim, int MaxRows);

    void SaveToXML(const std::string& FileName, const std::string& ListDescr, const std::string& RecordDescr,
                   const TStrings* FieldDescr, bool ExportEmptyCells, int HeadingRows);
    void LoadFromXML(const std::string& FileName, bool LevelToRow, bool LoadFieldDescr);

    std::string SaveToHTMLString();
    void SaveToHTML(const std::string& FileName, bool Show, bool Unicode);
    void AppendToHTML(const std::string& FileName, bool Show, bool Unicode);
    void CopyToClipBoardAsHTML();

    void SaveRectToBinStream(const TRect& Rect, TStream& Stream) override;
    // Loads a cell stream; AsBlock places its cells from the first one on at
    // Point and never resizes or clears the grid, as pastes and drops do.
    void LoadCellStream(const TPoint& Point, TStreamWindow& Source, bool AsBlock);
    void LoadAtPointFromBinStream(const TPoint& Point, TStream& Stream) override;
    void LoadFromBinStream(TStream& Stream);
    void LoadFromBinFile(const std::string& FileName);

    void SaveToDOC(const std::string& Filename);
    // The grid's RTF document under "Rich Text Format", and the cells of its
    // table as the clipboard's text and HTML table, within one clipboard opening.
    void CopyToClipBoardAsRTF();
    void AppendToDoc(const std::string& Filename, const std::string& Bookmark);

    // Sheets of the registered spreadsheet application.
    static std::unique_ptr<TStringList> GetXLSSheets(const std::string& FileName);
    void LoadFromXLSSheet(const std::string& Filename, const std::string& SheetName);
    void SaveToXLSSheet(const std::string& Filename, const std::string& SheetName, bool CreateNewSheet);

    // The column layout as one text ("count#widths#order#shown", real
    // columns), or as "Col<n>" widths and "Pos<n>" order entries in the INI
    // file or registry key the column sizing settings name. A text is checked
    // whole before the grid changes.
    std::string ColumnStatesToString();
    void StringToColumnStates(const std::string& Value);
    void SaveColSizes();
    void LoadColSizes();
    void SaveColPositions();
    void LoadColPositions();

    // Query results of a database file.
    void LoadFromMDBSQL(const std::string& Filename, const std::string& SQL);
    void LoadFromMDBTable(const std::string& Filename, const std::string& Table);

private:
    // Tells the grid's listeners that every cell may have changed, as a load ends.
    void CellsLoaded();
    // The grid as an RTF document holding its table.
    std::string RtfDocument();
    void PutRtfDocument(const TPutText& Put);
    // The cells every table export writes (the fixed ones the save settings
    // take, then every other), which the clipboard's text of a table copy holds.
    TGridRect ExportedTableRect() const;
    void SaveHTMLFile(const std::string& FileName, bool Show, bool Unicode, std::string Earlier);
    // Refuse, before anything is written, a table of more cells than a table holds
    // (ExportSize.h), the runs of empty cells counted as they are written. Where names the file.
    void CheckHtmlTableSize(const std::string& Where);
    void CheckRtfTableSize(const std::string& Where);
    void LoadQueryResult(const TQueryResult& Result);
    TDatabaseImportLimits WatchedLimits();
    // The INI file or registry view the column sizing names; null when its
    // key or section is empty.
    std::unique_ptr<TCustomIniFile> OpenColumnStore();
    void ApplyColumnOrder(const std::vector<int>& Order);

    TGridModel& FModel;
    std::unique_ptr<TGridFileOwner> FOwner;
    TFileSettings FSettings;
    std::unique_ptr<THTMLSettings> FHTMLSettings;
    TGridClipboard FClipboard;
};

} // namespace grid::files
