// The spreadsheet-grid window: addresses loaded from CSV or workbook files,
// geocoded row by row into a marker file, and the grid exported as a workbook.
#pragma once

#include "grid/util/GridEnums.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Forms.h"

#include <functional>
#include <string>
#include <vector>

class TButton;
class TGeolithGeocoding;
class TGroupBox;
class TLabel;
class TMenuItem;
class TOpenDialog;
class TPanel;
class TQuillDirectoryEdit;
class TQuillEdit;
class TQuillGridExcelIO;
class TQuillPopupMenu;
class TQuillSpreadGrid;
class TSaveDialog;
class TStatusBar;

class TFrmGrid1 : public TForm {
    VISTRA_CLASS(TFrmGrid1, TForm)

    explicit TFrmGrid1(TComponent* AOwner);
    ~TFrmGrid1() override;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    // Starts the batch geocoder; while it runs the same button stops it.
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void XLS2GridClick(TObject* Sender);
    void Grid2XLSClick(TObject* Sender);
    // Row 0 and column 0 are left-justified; other cells keep what the grid proposes.
    void grid1GetAlignment(TObject* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign);
    void col1Click(TObject* Sender);
    void Delete1Click(TObject* Sender);
    void InsertRow1Click(TObject* Sender);
    void InsertColumn1Click(TObject* Sender);
    void CopyRow1Click(TObject* Sender);
    void CopyColumn1Click(TObject* Sender);
    void PasteRow1Click(TObject* Sender);

    // Whether a batch run is going on, and the grid column its results start in (-1 before the first run).
    bool Geocoding() const noexcept { return FRunning; }
    int ResultColumn() const noexcept { return FResultCol; }
    // The grid's row count and a cell's text, for code that does not include the grid.
    int GridRowCount() const;
    std::string GridCell(int ACol, int ARow) const;
    // The status bar's text: the row being geocoded, then the run's summary.
    std::string StatusText() const;

    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TQuillSpreadGrid* grid1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TButton* Button1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TButton* Button4 = nullptr;
    TQuillEdit* QuillEdit1 = nullptr;
    TQuillEdit* QuillEdit2 = nullptr;
    TQuillEdit* QuillEdit3 = nullptr;
    TQuillEdit* QuillEdit4 = nullptr;
    TQuillEdit* QuillEdit5 = nullptr;
    TQuillEdit* QuillEdit6 = nullptr;
    TQuillDirectoryEdit* QuillDirectoryEdit1 = nullptr;
    // Names the address column and rows the fields give as counted on the screen.
    TLabel* LRange = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button5 = nullptr;
    TButton* Button6 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TButton* XLS2Grid = nullptr;
    TButton* Button2 = nullptr;
    TButton* Grid2XLS = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;
    TQuillGridExcelIO* QuillGridExcelIO1 = nullptr;
    TGeolithGeocoding* GeolithGeocoding1 = nullptr;
    TQuillPopupMenu* QuillPopupMenu1 = nullptr;
    TMenuItem* col1 = nullptr;
    TMenuItem* Delete1 = nullptr;
    TMenuItem* InsertRow1 = nullptr;
    TMenuItem* InsertColumn1 = nullptr;
    TMenuItem* CopyRow1 = nullptr;
    TMenuItem* CopyColumn1 = nullptr;
    TMenuItem* PasteRow1 = nullptr;

private:
    void BuildControls();
    void BuildEdits();
    static std::string EditText(TQuillEdit* Edit);
    void ShowRange();
    void BuildPopupMenu();
    // Runs the geocoder over the rows; returns what the user is told at the
    // end, empty when the user stopped the run (the status bar tells).
    std::string RunGeocoder();
    // What a run met row by row: the marker lines of the rows geocoded, why the
    // last request failed, and the counts.
    struct TGeocodeTally {
        std::string Lines, Failure;
        int Count = 0, NotFound = 0, Failed = 0, Empty = 0, Done = 0;
    };
    // Geocodes the rows, results into the result columns, until the last row or a Stop.
    TGeocodeTally GeocodeRows(int AddressCol, int NameCol, int FirstRow, int LastRow, const std::string& ZoomText);
    // Writes the Count markers of a run stopped part-way, asking first when
    // OutputName exists; false when nothing was written.
    bool SavePartialRun(const std::string& OutputName, const std::string& Lines, int Count);
    // The two columns a run writes its results into (FResultCol and the one after).
    void PickResultColumns();
    std::vector<std::string> ResultColumnsText() const;
    // A number read from a field of the form; a bad text is an error naming the field, which gets the focus.
    int FieldNumber(TQuillEdit* Edit, const std::function<int()>& Convert);
    Exception FieldError(TQuillEdit* Edit, const std::string& Message);
    // The output proposed beside a file just loaded into the grid.
    void ProposeOutputBeside(const std::string& Loaded);
    // The address and title columns proposed for a file just loaded: a column
    // field that names an empty column moves to a column holding text.
    void ProposeColumnsOf();
    // The grid's column that looks most like addresses, column Besides left
    // out; -1 when none holds a letter.
    int AddressColumnByContents(int Besides = -1) const;
    // After a file is loaded into the grid: its cells are kept as unchanged, the
    // last run is forgotten, the output is proposed beside it and EndRow reaches its last row.
    void TakeLoadedFile(const std::string& Loaded);
    // The last row holding a text in column ACol (every column for -1); -1 when none does.
    int LastUsedRow(int ACol = -1) const;
    // Whether the run over FirstRow .. LastRow goes ahead though addresses
    // below LastRow are left out: the user is asked.
    bool MayLeaveRowsOut(int AddressCol, int FirstRow, int LastRow);
    // After a file is loaded: the last run's result columns, marks and summary no longer apply.
    void ForgetLastRun();
    void ShowStatus(const std::string& Text);
    int LastUsedColumn() const;
    // An error of an import, export or run, shown rather than passed to the loop.
    void Report(const std::exception& Error);
    // Every cell's text: what closing the window or loading a file would lose.
    std::string GridContents() const;
    // Asks before the grid's changes since it was loaded or exported are lost,
    // Lost saying when ("when the window closes") and Question what to do anyway.
    bool MayLoseChanges(const std::string& Lost, const std::string& Question);

    bool FRunning = false;
    bool FStopRequested = false;
    int FResultCol = -1;
    // The address column the last run marked its failed rows in.
    int FMarkedCol = -1;
    // The result columns as the last run left them.
    std::vector<std::string> FResultText;
    // The file last loaded into the grid.
    std::string FLoadedFile;
    // The output file name the window proposed last.
    std::string FProposedOutput;
    // The grid's cells as last loaded or exported.
    std::string FKeptContents;
};

extern TFrmGrid1* FrmGrid1;
// The icon file name the batch geocoder writes into each line.
extern std::string Grid1IconName;
