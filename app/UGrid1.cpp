// The spreadsheet-grid window.
#include "app/UGrid1.h"

#include "app/BatchGeocoder.h"
#include "app/ColumnLines.h"
#include "app/FormButtons.h"
#include "app/GeocodingFailure.h"
#include "app/SettingsStore.h"
#include "app/WebPages.h"
#include "controls/QuillEdit.h"
#include "grid/settings/NavigationSettings.h"
#include "map/UGeolithGeocoding.h"
#include "menus/QuillMenus.h"
#include "platform/classes/FileSave.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillSprd.h"

#include <fstream>

TFrmGrid1* FrmGrid1 = nullptr;
std::string Grid1IconName = "rc.png";

namespace {

constexpr const char* HelpAddress = "https://developers.google.com/maps/documentation/geocoding/";
constexpr TColor FailedRowColor = 0xC0C0FF;
// The status bar's text before any run.
constexpr const char* IdleStatus = "...";

} // namespace

TFrmGrid1::TFrmGrid1(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("SpreadGrid");
    SetClientWidth(743);
    SetClientHeight(414);
    BuildControls();
    BuildPopupMenu();
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnClose = [this](TObject* sender, TCloseAction&) { FormClose(sender); };
    OnCloseQuery = [this](TObject*, bool& CanClose) {
        CanClose = MayLoseChanges("when the window closes", "Close it anyway?");
    };
    FKeptContents = GridContents();
}

TFrmGrid1::~TFrmGrid1()
{
    if (FrmGrid1 == this) FrmGrid1 = nullptr;
}

void TFrmGrid1::BuildControls()
{
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(alBottom);
    TStatusPanel& panel = StatusBar1->AddPanel();
    panel.Width = 500;
    panel.Text = IdleStatus;

    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetAlign(alClient);
    Panel2 = new TPanel(this);
    Panel2->SetParent(Panel1);
    Panel2->SetWidth(200);
    Panel2->SetAlign(alLeft);

    grid1 = new app::TColumnLinesInEveryRow<TQuillSpreadGrid>(this);
    grid1->SetParent(Panel1);
    grid1->SetAlign(alClient);
    grid1->SetColCount(5);
    grid1->SetRowCount(10);
    grid1->SetFixedRows(0);
    grid1->SetFixedCols(0);
    grid1->SetOptions(grid1->Options() + TGridOptions{goRangeSelect, goRowSizing, goColSizing, goEditing});
    // An address typed and entered moves on to the cell below, where the next one is typed;
    // Tab leaves the grid for the buttons.
    grid1->Navigation().SetAdvanceOnEnter(true);
    grid1->Navigation().SetAdvanceDirection(adTopBottom);
    grid1->SetScrollBars(ssBoth);
    grid1->SetShowFormula(false);
    grid1->SetAutoRecalc(true);
    grid1->SetCellFormat("%.2f");
    grid1->SetFloatFormat("%.2f");
    grid1->SetErrorText("Error");
    // A text its column cuts ends in an ellipsis, so a cut address is not taken for a
    // whole one, and shows whole while the pointer rests on it.
    grid1->SetEnhTextSize(true);
    grid1->SetShowHint(true);
    grid1->SetHintShowLargeText(true);
    grid1->OnGetAlignment = [this](TObject* s, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign) {
        grid1GetAlignment(s, ARow, ACol, HAlign, VAlign);
    };

    // Above the status bar, whole.
    Button1 = AddButton(Panel2, this, 8, 364, 90, "Close");
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button1->SetCancel(true);

    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetParent(Panel2);
    GroupBox1->SetBounds(4, 4, 192, 236);
    GroupBox1->SetCaption("Geocoding");
    Button4 = AddButton(GroupBox1, this, 8, 18, 100, "Start Geocoder");
    Button4->SetHint("Geocode");
    Button4->OnClick = [this](TObject* s) { Button4Click(s); };
    Button4->SetDefault(true);
    BuildEdits();
    Button3 = AddButton(GroupBox1, this, 128, 50, 56, "View in Map");
    Button3->SetEnabled(false);
    Button3->SetVisible(false);
    Button5 = AddButton(GroupBox1, this, 128, 74, 56, "Marker");
    Button5->OnClick = [this](TObject* s) { Button5Click(s); };
    Button6 = AddButton(GroupBox1, this, 128, 98, 56, "Help");
    Button6->OnClick = [this](TObject* s) { Button6Click(s); };

    GroupBox2 = new TGroupBox(this);
    GroupBox2->SetParent(Panel2);
    GroupBox2->SetBounds(4, 246, 192, 114);
    GroupBox2->SetCaption("Grid Import/Export");
    XLS2Grid = AddButton(GroupBox2, this, 8, 20, 90, "XLS2Grid");
    XLS2Grid->SetHint("Import from Excel");
    XLS2Grid->OnClick = [this](TObject* s) { XLS2GridClick(s); };
    Button2 = AddButton(GroupBox2, this, 8, 52, 90, "CSV2Grid");
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Grid2XLS = AddButton(GroupBox2, this, 8, 84, 90, "Grid2XLS");
    Grid2XLS->SetHint("Export ... copy to Excel");
    Grid2XLS->OnClick = [this](TObject* s) { Grid2XLSClick(s); };

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetFilter("CSV|*.csv");
    SaveDialog1 = new TSaveDialog(this);

    QuillGridExcelIO1 = new TQuillGridExcelIO(this);
    QuillGridExcelIO1->SetQuillStringGrid(grid1);
    QuillGridExcelIO1->Options().SetExportOverwriteMessage("File %s already exists\rOk to overwrite ?");
    // An existing workbook is replaced only when the user says so: added beside its
    // sheets, the export would sit behind the first sheet, the one a later import reads.
    QuillGridExcelIO1->Options().SetExportOverwrite(omWarn);
    QuillGridExcelIO1->ConfirmOverwrite = [](const std::string& Question) {
        return MessageDlg(Question, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, mbNo) == mrYes;
    };
    QuillGridExcelIO1->Options().SetExportRawRTF(false);
    QuillGridExcelIO1->SetUseUnicode(false);
    QuillGridExcelIO1->SetGridStartRow(0);
    QuillGridExcelIO1->SetGridStartCol(0);
    GeolithGeocoding1 = new TGeolithGeocoding(this);
}

void TFrmGrid1::BuildPopupMenu()
{
    QuillPopupMenu1 = new TQuillPopupMenu(this);
    const auto add = [this](const char* name, const char* caption, void (TFrmGrid1::*handler)(TObject*)) {
        auto* item = new TMenuItem(this);
        item->SetName(name);
        item->SetCaption(caption);
        item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        QuillPopupMenu1->Items()->Add(item);
        return item;
    };
    col1 = add("col1", "Delete Row", &TFrmGrid1::col1Click);
    Delete1 = add("Delete1", "Delete Column", &TFrmGrid1::Delete1Click);
    InsertRow1 = add("InsertRow1", "Insert Row", &TFrmGrid1::InsertRow1Click);
    InsertColumn1 = add("InsertColumn1", "Insert Column", &TFrmGrid1::InsertColumn1Click);
    CopyRow1 = add("CopyRow1", "CopyRow to Clipboard", &TFrmGrid1::CopyRow1Click);
    CopyColumn1 = add("CopyColumn1", "CopyColumn to Clipboard", &TFrmGrid1::CopyColumn1Click);
    PasteRow1 = add("PasteRow1", "Paste From Clipboard", &TFrmGrid1::PasteRow1Click);
    grid1->SetPopupMenu(QuillPopupMenu1);
}

int TFrmGrid1::GridRowCount() const { return grid1->RowCount(); }
std::string TFrmGrid1::GridCell(int ACol, int ARow) const { return grid1->Cells(ACol, ARow); }

void TFrmGrid1::grid1GetAlignment(TObject*, int ARow, int ACol, TAlignment& HAlign, TVAlignment&)
{
    if (ACol == 0 || ARow == 0) HAlign = taLeftJustify;
}

void TFrmGrid1::FormShow(TObject*) { Grid1IconName = "rc.png"; }

void TFrmGrid1::FormClose(TObject*)
{
    // A run in progress ends at its next row.
    FStopRequested = true;
}

void TFrmGrid1::Button1Click(TObject*) { Close(); }

std::string TFrmGrid1::GridContents() const
{
    std::string text = IntToStr(grid1->ColCount()) + "x" + IntToStr(grid1->RowCount());
    for (int r = 0; r < grid1->RowCount(); ++r)
        for (int c = 0; c < grid1->ColCount(); ++c) text.append("\x1f").append(grid1->Cells(c, r));
    return text;
}

bool TFrmGrid1::MayLoseChanges(const std::string& Lost, const std::string& Question)
{
    if (GridContents() == FKeptContents) return true;
    return MessageDlg("The grid has changes that were not exported (typed addresses, the last run's results). They are "
                      "lost " + Lost + ".\n\n" + Question,
                      mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, mbNo) == mrYes;
}

void TFrmGrid1::ForgetLastRun()
{
    FResultCol = -1;
    FMarkedCol = -1;
    FResultText.clear();
    ShowStatus(IdleStatus);
}

void TFrmGrid1::ShowStatus(const std::string& Text)
{
    StatusBar1->Panels(0).Text = Text;
    StatusBar1->PanelsChanged();
}

int TFrmGrid1::LastUsedColumn() const
{
    for (int c = grid1->ColCount() - 1; c >= 0; --c)
        for (int r = 0; r < grid1->RowCount(); ++r)
            if (!grid1->Cells(c, r).empty()) return c;
    return -1;
}

int TFrmGrid1::LastUsedRow(int ACol) const
{
    const int first = ACol < 0 ? 0 : ACol;
    const int end = ACol < 0 ? grid1->ColCount() : ACol + 1;
    for (int r = grid1->RowCount() - 1; r >= 0; --r)
        for (int c = first; c < end; ++c)
            if (!Trim(grid1->Cells(c, r)).empty()) return r;
    return -1;
}

void TFrmGrid1::TakeLoadedFile(const std::string& Loaded)
{
    FKeptContents = GridContents();
    FLoadedFile = Loaded;
    ForgetLastRun();
    ProposeOutputBeside(Loaded);
    ProposeColumnsOf();
    // A run started at once covers every row the file holds; ALL does already.
    const int last = LastUsedRow();
    if (last >= 0 && UpperCase(EditText(QuillEdit3)) != "ALL") QuillEdit3->SetText(IntToStr(last));
}

bool TFrmGrid1::MayLeaveRowsOut(int AddressCol, int FirstRow, int LastRow)
{
    const int lastAddress = LastUsedRow(AddressCol);
    if (lastAddress <= LastRow) return true;
    // Rows are named as the line under the fields names them, counted from 1 as a person
    // counts them on the screen, beside EndRow's own number, counted from 0.
    const std::string left = lastAddress == LastRow + 1
                                 ? Format("Row %d holds an address", {lastAddress + 1})
                                 : Format("Rows %d to %d hold addresses", {LastRow + 2, lastAddress + 1});
    if (MessageDlg(Format("%s after row %d (EndRow %d), which this run leaves out.\n\nGeocode rows %d to %d only?",
                          {left, LastRow + 1, LastRow, FirstRow + 1, LastRow + 1}),
                   mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, mbNo) == mrYes)
        return true;
    if (QuillEdit3->CanFocus()) QuillEdit3->SetFocus();
    return false;
}

std::string TFrmGrid1::StatusText() const { return StatusBar1->Panels(0).Text; }

void TFrmGrid1::Report(const std::exception& Error) { MessageDlg(Error.what(), mtError, TMsgDlgButtons{mbOK}, 0); }

void TFrmGrid1::Button2Click(TObject*)
{
    OpenDialog1->SetInitialDir(Settings().opt3);
    OpenDialog1->SetFilter("CSV files|*.csv");
    OpenDialog1->SetFileName("*.csv");
    if (!OpenDialog1->Execute() || !MayLoseChanges("when the file is loaded", "Load it anyway?")) return;
    try {
        // The CSV reader keeps every cell the file does not reach, with its colour: the last
        // file's or run's cells would stay beside the new file's (the workbook import clears).
        grid1->Clear();
        grid1->LoadFromCSV(OpenDialog1->FileName(), -1);
        TakeLoadedFile(OpenDialog1->FileName());
    } catch (const Exception& e) {
        Report(e);
    }
}

void TFrmGrid1::XLS2GridClick(TObject*)
{
    OpenDialog1->SetInitialDir(Settings().opt3);
    OpenDialog1->SetFilter("XLS files|*.xls");
    OpenDialog1->SetFileName("*.xls");
    if (!OpenDialog1->Execute() || !MayLoseChanges("when the workbook is imported", "Import it anyway?")) return;
    try {
        // The importer aligns texts to the cell bottom as a spreadsheet does, while a
        // text that wraps is drawn from the top: a row's texts would sit at two heights.
        const TVAlignment alignment = grid1->VAlignment();
        QuillGridExcelIO1->XLSImport(OpenDialog1->FileName());
        grid1->SetVAlignment(alignment);
        TakeLoadedFile(OpenDialog1->FileName());
    } catch (const Exception& e) {
        Report(e);
    }
}

void TFrmGrid1::Grid2XLSClick(TObject*)
{
    // The workbook is proposed beside the file the grid was loaded from, not in the icon folder.
    SaveDialog1->SetInitialDir(FLoadedFile.empty() ? Settings().opt3 : ExtractFilePath(ExpandFileName(FLoadedFile)));
    SaveDialog1->SetFilter("XLS files|*.xls");
    // A name typed without an extension gets .xls, so that the workbook shows under its filter.
    SaveDialog1->SetDefaultExt("xls");
    if (!SaveDialog1->Execute()) return;
    try {
        QuillGridExcelIO1->XLSExport(SaveDialog1->FileName(), {}, -1, 1, InsertInSheet_Clear);
        FKeptContents = GridContents();
    } catch (const Exception& e) {
        Report(e);
    }
}

void TFrmGrid1::Button5Click(TObject*)
{
    OpenDialog1->SetInitialDir(Settings().opt3);
    OpenDialog1->SetFilter("PNG files|*.png");
    OpenDialog1->SetFileName("*.png");
    if (OpenDialog1->Execute()) Grid1IconName = ExtractFileName(OpenDialog1->FileName());
}

void TFrmGrid1::Button6Click(TObject*) { app::ShowWebPage(HelpAddress, "the geocoder's help"); }

void TFrmGrid1::col1Click(TObject*) { grid1->RemoveRows(grid1->Row(), 1); }
void TFrmGrid1::Delete1Click(TObject*) { grid1->RemoveCols(grid1->Col(), 1); }
void TFrmGrid1::InsertRow1Click(TObject*) { grid1->InsertRows(grid1->Row(), 1, true); }
void TFrmGrid1::InsertColumn1Click(TObject*) { grid1->InsertCols(grid1->Col(), 1); }

void TFrmGrid1::CopyRow1Click(TObject*)
{
    grid1->SelectRows(grid1->Row(), 1);
    grid1->CopySelectionToClipboard();
}

void TFrmGrid1::CopyColumn1Click(TObject*)
{
    grid1->SelectCols(grid1->Col(), 1);
    grid1->CopySelectionToClipboard();
}

void TFrmGrid1::PasteRow1Click(TObject*) { grid1->PasteSelectionFromClipboard(); }

void TFrmGrid1::Button4Click(TObject*)
{
    if (FRunning) {
        FStopRequested = true;
        return;
    }
    try {
        // The run has ended (the button reads "Start Geocoder" again) before its box shows.
        const std::string outcome = RunGeocoder();
        if (!outcome.empty()) {
            Application->ProcessMessages(); // the summary and the button's caption show behind the box
            ShowMessage(outcome);
        }
    } catch (const Exception& e) {
        Report(e);
    }
}

namespace {

// Requests that fail one after the other, with nothing geocoded yet, before
// the user is asked whether the rest is worth trying.
constexpr int FailuresBeforeAsking = 3;

} // namespace

std::vector<std::string> TFrmGrid1::ResultColumnsText() const
{
    std::vector<std::string> text;
    if (FResultCol < 0 || FResultCol + 1 >= grid1->ColCount()) return text;
    for (int r = 0; r < grid1->RowCount(); ++r) {
        text.push_back(grid1->Cells(FResultCol, r));
        text.push_back(grid1->Cells(FResultCol + 1, r));
    }
    return text;
}

void TFrmGrid1::PickResultColumns()
{
    // The last run's columns serve again only while they hold just what it
    // wrote there: after a file is loaded, or columns or rows are inserted or
    // removed, the results go right of everything the grid holds, never over it.
    if (FResultCol >= 0 && !FResultText.empty() && ResultColumnsText() == FResultText) {
        // The grid shows this run alone, as the output file does: the last
        // run's results and marks go, also on rows this run does not cover.
        for (int r = 0; r < grid1->RowCount(); ++r) {
            grid1->SetCells(FResultCol, r, "");
            grid1->SetCells(FResultCol + 1, r, "");
            if (FMarkedCol >= 0 && FMarkedCol < grid1->ColCount() && grid1->Colors(FMarkedCol, r) == FailedRowColor)
                grid1->SetColors(FMarkedCol, r, clNone);
        }
        return;
    }
    FResultCol = LastUsedColumn() + 1;
    if (FResultCol + 2 > grid1->ColCount()) grid1->SetColCount(FResultCol + 2);
}

int TFrmGrid1::FieldNumber(TQuillEdit* Edit, const std::function<int()>& Convert)
{
    try {
        return Convert();
    } catch (const EConvertError& e) {
        throw FieldError(Edit, std::string(e.what()));
    }
}

Exception TFrmGrid1::FieldError(TQuillEdit* Edit, const std::string& Message)
{
    // The message names the field and the focus goes there, so the value can be put right at once.
    if (Edit->CanFocus()) Edit->SetFocus();
    return Exception(Edit->LabelCaption() + ": " + Message);
}

std::string TFrmGrid1::RunGeocoder()
{
    // The whole file is written at the end, beside the old one, so a run that
    // fails or is stopped half-way never leaves a half-written marker file.
    // Rows and columns count from 0: with the form's first values a heading row
    // is left out and the addresses are read from the second column.
    const std::string outputName = EditText(QuillEdit4);
    const int addressCol = FieldNumber(QuillEdit1, [this] { return StrToInt(EditText(QuillEdit1)); });
    const int firstRow = FieldNumber(QuillEdit2, [this] { return StrToInt(EditText(QuillEdit2)); });
    const int lastRow =
        FieldNumber(QuillEdit3, [this] { return app::BatchLastRow(EditText(QuillEdit3), grid1->RowCount()); });
    const std::string zoomText = EditText(QuillEdit6);
    const int nameCol = app::LenientColumn(EditText(QuillEdit5));
    if (addressCol < 0 || addressCol >= grid1->ColCount())
        throw FieldError(QuillEdit1, Format("There is no column %d in the grid", {addressCol}));
    if (nameCol < 0 || nameCol >= grid1->ColCount())
        throw FieldError(QuillEdit5, Format("There is no column %d in the grid", {nameCol}));
    // A range of no rows is refused before the run: it would replace the output file with an empty one.
    if (firstRow < 0 || firstRow >= grid1->RowCount())
        throw FieldError(QuillEdit2, Format("There is no row %d in the grid", {firstRow}));
    if (lastRow < firstRow)
        throw FieldError(QuillEdit3,
                         Format("%d is above StartRow %d: there is no row to geocode", {lastRow, firstRow}));
    if (!MayLeaveRowsOut(addressCol, firstRow, lastRow)) return {};

    PickResultColumns();
    FMarkedCol = addressCol;
    // The run has ended (the button reads "Start Geocoder" again) before anything is asked or written.
    const TGeocodeTally tally = GeocodeRows(addressCol, nameCol, firstRow, lastRow, zoomText);
    std::string summary = Format("%d of %d rows geocoded, %d not found", {tally.Count, tally.Done, tally.NotFound});
    if (tally.Failed > 0) summary += Format(", %d failed", {tally.Failed});
    if (tally.Empty > 0) summary += Format(", %d empty (skipped)", {tally.Empty});
    // When no request got an answer there is nothing to write: an older file of that name stays as it was.
    if (tally.Failed > 0 && tally.Count == 0 && tally.NotFound == 0) {
        ShowStatus("Failed: " + summary);
        return "No address was geocoded: " + tally.Failure + ".\n\n" + outputName + " was not written.";
    }
    if (tally.Empty > 0 && tally.Empty == tally.Done && !FStopRequested) {
        ShowStatus("Done: " + summary);
        std::string message = "No address to geocode: the rows are empty in column " + IntToStr(addressCol) +
                              ", the grid's " + app::Ordinal(addressCol + 1) +
                              " column (columns and rows count from 0).\n\n" + outputName + " was not written.";
        // The addresses are most likely in the column that looks like them, other
        // than the titles' one: AddrCols is set to it, so the next Start geocodes them.
        const int proposed = AddressColumnByContents(nameCol);
        if (proposed >= 0 && proposed != addressCol) {
            QuillEdit1->SetText(IntToStr(proposed));
            ShowRange();
            message += "\n\nColumn " + IntToStr(proposed) + ", the grid's " + app::Ordinal(proposed + 1) +
                       ", holds texts that look like addresses: AddrCols now names it.";
        }
        return message;
    }
    if (FStopRequested) {
        const bool written = SavePartialRun(outputName, tally.Lines, tally.Count);
        ShowStatus("Stopped: " + summary + (written ? std::string() : "; " + outputName + " was not written"));
        return {};
    }
    classes::SaveFileBytes(outputName, tally.Lines);
    ShowStatus("Done: " + summary);
    if (tally.Failed == 0) return "Done.";
    return "Done: " + summary + ".\nThe failed rows are marked in the grid: " + tally.Failure + ".";
}

TFrmGrid1::TGeocodeTally TFrmGrid1::GeocodeRows(int AddressCol, int NameCol, int FirstRow, int LastRow,
                                               const std::string& ZoomText)
{
    FRunning = true;
    FStopRequested = false;
    Button4->SetCaption("Stop");
    rtl::ScopeExit idle([this] {
        FRunning = false;
        Button4->SetCaption("Start Geocoder");
        FResultText = ResultColumnsText();
    });
    TGeocodeTally tally;
    const int rows = std::min(LastRow, grid1->RowCount() - 1) - FirstRow + 1;
    for (int row = FirstRow; row <= LastRow && row < grid1->RowCount(); ++row) {
        Application->ProcessMessages();
        if (FStopRequested) break;
        const std::string address = grid1->GetCellsEx(AddressCol, row);
        if (Trim(address).empty()) {
            // Nothing to ask the service: the row is skipped, neither found nor failed.
            ++tally.Done;
            ++tally.Empty;
            grid1->SetCells(FResultCol, row, "");
            grid1->SetCells(FResultCol + 1, row, "");
            continue;
        }
        GeolithGeocoding1->SetAddress(address);
        ShowStatus(Format("Geocode row %d of %d: %s", {row - FirstRow + 1, rows, address}));
        StatusBar1->Repaint();
        const TGeocodingResult result = GeolithGeocoding1->LaunchGeocoding();
        ++tally.Done;
        if (result != erOk) {
            // A row without a place is marked in the grid and left out of the
            // file; an address the service does not know is told from a
            // request that got no answer.
            const bool unknown = result == erZeroResults;
            (unknown ? tally.NotFound : tally.Failed) += 1;
            if (!unknown) tally.Failure = app::GeocodingFailureText(result);
            grid1->SetCells(FResultCol, row, unknown ? "not found" : "failed");
            grid1->SetCells(FResultCol + 1, row, "");
            grid1->SetColors(AddressCol, row, FailedRowColor);
            const int left = rows - tally.Done;
            if (!unknown && tally.Count == 0 && tally.NotFound == 0 && tally.Failed == FailuresBeforeAsking &&
                left > 0 &&
                MessageDlg(Format("The first %d requests failed: %s.\n\nGo on with the other %d %s?",
                                  {tally.Failed, tally.Failure, left, std::string(left == 1 ? "row" : "rows")}),
                           mtWarning, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes) {
                break;
            }
            continue;
        }
        ShowStatus("Geocode result: " + address + " " + FloatToStr(GeolithGeocoding1->ResultLatitude()) + ":" +
                   FloatToStr(GeolithGeocoding1->ResultLongitude()));
        grid1->SetCells(FResultCol, row, app::BatchCoordinate(GeolithGeocoding1->ResultLatitude()));
        grid1->SetCells(FResultCol + 1, row, app::BatchCoordinate(GeolithGeocoding1->ResultLongitude()));
        grid1->SetColors(AddressCol, row, clNone);
        ++tally.Count;
        tally.Lines += app::BatchMarkerLine(grid1->GetCellsEx(NameCol, row), GeolithGeocoding1->ResultLatitude(),
                                      GeolithGeocoding1->ResultLongitude(), app::BatchIconName(Grid1IconName, tally.Count),
                                      ZoomText);
    }
    return tally;
}

bool TFrmGrid1::SavePartialRun(const std::string& OutputName, const std::string& Lines, int Count)
{
    // A run stopped part-way never replaces an earlier output unasked: the
    // markers it holds may be a whole run's.
    if (Count == 0) return false;
    const std::string what = Count == 1 ? std::string("the marker") : Format("the %d markers", {Count});
    if (FileExists(OutputName) &&
        MessageDlg("The run was stopped. " + OutputName + " already exists.\n\nReplace it with " + what +
                       " geocoded before the stop? The markers it holds now are lost.",
                   mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, mbNo) != mrYes)
        return false;
    classes::SaveFileBytes(OutputName, Lines);
    return true;
}
