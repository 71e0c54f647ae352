#include "tools/gridview/GridDocument.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grid/QuillGrid.h"
#include "grid/base/GridUndoRedo.h"
#include "grid/files/BinGridStream.h"
#include "grid/files/CsvGridFile.h"
#include "grid/files/DatabaseImport.h"
#include "grid/files/FileBytes.h"
#include "grid/files/TextGridFile.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/face/CellClearing.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/SortSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/VirtualKeys.h"
#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "tools/common/AnyGridFile.h"
#include "tools/common/CsvFileForm.h"
#include "tools/common/EveryRowShown.h"
#include "tools/common/CellBlock.h"
#include "tools/common/MessageText.h"
#include "tools/common/GridPrinting.h"
#include "tools/common/TextMarks.h"
#include "tools/common/UnsavedChanges.h"
#include "tools/common/WarningsAlike.h"
#include "tools/common/XmlFileForm.h"
#include "tools/gridview/DemoGrid.h"
#include "tools/gridview/ExportedTags.h"
#include "tools/gridview/TableChoice.h"
#include "tools/gridview/WindowTitle.h"
#include "tools/gridview/KeptRows.h"
#include "tools/gridview/WorkbookFormulas.h"

namespace gridview {

namespace {

// Columns sized to their texts stay within this width; longer texts end in an ellipsis.
constexpr int MaxFittedColWidth = 320;
constexpr int FitPadding = 8;
// The title's note after a heading sort while a filter hides rows, which the sort left in place.
constexpr const char* SortedShownNote = "sorted the rows shown; the hidden rows keep their places";
// An empty file opens with room to type a small table in: as many columns and rows as a new grid has.
constexpr int EmptyFileCols = 5;
constexpr int EmptyFileRows = 10;

// The formats of Save As, each with the extension that chooses it.
// The .txt file is the grid's own text form (UTF-16, each cell a line with its place).
constexpr const char* SaveFilter = "CSV (*.csv)|*.csv|Tab-separated values (*.tsv)|*.tsv|Grid text file, UTF-16 (*.txt)|*.txt|"
                                   "Fixed width text (*.fixed)|*.fixed|"
                                   "XML (*.xml)|*.xml|HTML (*.html)|*.html|Rich text document (*.rtf)|*.rtf|"
                                   "Excel workbook (*.xls)|*.xls|Grid binary stream (*.grid)|*.grid";
constexpr const char* SaveExtensions[] = {".csv", ".tsv", ".txt", ".fixed", ".xml", ".html", ".rtf", ".xls", ".grid"};
constexpr const char* DatabaseFilter = "Databases (*.db;*.sqlite;*.sqlite3;*.mdb;*.accdb)|*.db;*.sqlite;*.sqlite3;"
                                       "*.mdb;*.accdb|All files (*)|*";

// The grid's text file and binary stream name every cell by its column and row in the grid that
// wrote it; the stream carries each cell's looks too.
bool IsCellStream(const std::string& FileName) { return LowerCase(ExtractFileExt(FileName)) == ".grid"; }
bool CellsNamedByPosition(const std::string& FileName)
{
    return IsCellStream(FileName) || LowerCase(ExtractFileExt(FileName)) == ".txt";
}

bool EmptyFile(const std::string& FileName)
{
    std::error_code error;
    return std::filesystem::is_regular_file(FileName, error) && std::filesystem::file_size(FileName, error) == 0 && !error;
}

// A grid without fixed rows or columns, all of whose cells are saved.
std::unique_ptr<TQuillStringGrid> NewPlainGrid()
{
    auto grid = std::make_unique<TQuillStringGrid>(nullptr);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetColCount(1);
    grid->SetRowCount(1);
    return grid;
}

// The texts of From's Area go to To from (ToCol, ToRow) on; To grows to hold them.
void CopyCellTexts(TQuillStringGrid& From, const TRect& Area, TQuillStringGrid& To, int ToCol, int ToRow)
{
    To.SetColCount(std::max(To.ColCount(), ToCol + Area.Right - Area.Left + 1));
    To.SetRowCount(std::max(To.RowCount(), ToRow + Area.Bottom - Area.Top + 1));
    for (int row = Area.Top; row <= Area.Bottom; ++row)
        for (int col = Area.Left; col <= Area.Right; ++col)
            To.SetCells(ToCol + col - Area.Left, ToRow + row - Area.Top, From.Cells(col, row));
}

// Area of From, its cells' looks included, into the plain grid To, sized as in From. The stream
// places a block by its first cell. A stream of every cell From saves would be a whole grid
// instead, its cells named by their places in From, fixed rows and columns counted, which To has
// not: the stream is written as From's fixed cells were saved too, which no area of To's cells
// covers unless it starts at From's first cell. The header row From leaves out (a workbook's sheet
// saves none) To leaves out too, so that the file names the cells below it as From does and is
// read back under column headings of its own.
// The header rows From leaves out before Area (a workbook's sheet saves none).
int HeaderRowsLeftOut(const TQuillStringGrid& From, const TRect& Area)
{
    return From.SaveFixedRows() ? 0 : std::min(From.FixedRows(), Area.Top);
}

void CopyCellsWithLooks(TQuillStringGrid& From, const TRect& Area, TQuillStringGrid& To)
{
    const int headerRows = HeaderRowsLeftOut(From, Area);
    To.SetColCount(Area.Right - Area.Left + 1);
    To.SetRowCount(headerRows + Area.Bottom - Area.Top + 1);
    for (int col = Area.Left; col <= Area.Right; ++col) To.SetColWidths(col - Area.Left, From.ColWidths(col));
    for (int row = Area.Top; row <= Area.Bottom; ++row) To.SetRowHeights(headerRows + row - Area.Top, From.RowHeights(row));
    TMemoryStream cells;
    const bool savesFixedCells = From.SaveFixedCells();
    From.SetSaveFixedCells(true);
    const rtl::ScopeExit restore([&] { From.SetSaveFixedCells(savesFixedCells); });
    From.SaveRectToBinStream(Area, cells);
    cells.SetPosition(0);
    To.LoadAtPointFromBinStream({0, headerRows}, cells);
    To.SetFixedRows(headerRows);
    To.SetSaveFixedCells(false);
    To.SetSaveFixedRows(false);
}

// The texts of From's Area into the plain grid To, the header row From leaves out left out too, so
// that a text grid file names the cells below it as From does (see CopyCellsWithLooks).
void CopyCellTextsByPosition(TQuillStringGrid& From, const TRect& Area, TQuillStringGrid& To)
{
    const int headerRows = HeaderRowsLeftOut(From, Area);
    CopyCellTexts(From, Area, To, 0, headerRows);
    To.SetFixedRows(headerRows);
    To.SetSaveFixedCells(false);
    To.SetSaveFixedRows(false);
}

// The state of a cell's check box (real row), whether it keeps it in the cell's text or apart.
std::optional<TCheckBoxState> CheckBoxState(TQuillStringGrid& Grid, int ACol, int AReal)
{
    // A grid with hidden rows finds its boxes by real row, one without has no other rows.
    TCheckBoxState state = cbUnchecked;
    if (!Grid.GetCheckBoxState(ACol, AReal, state)) return std::nullopt;
    return state;
}

class TGridDocument {
public:
    TGridDocument(TForm& Form, TQuillStringGrid& Grid, std::string FileName, std::string Sheet,
                  std::shared_ptr<TWindowTitle> Title, tools::TWorkbookKept Kept)
        : FForm(Form), FGrid(Grid), FFileName(std::move(FileName)), FSheet(std::move(Sheet)), FKept(std::move(Kept)),
          FCsvForm(tools::ReadCsvFileForm(FFileName)), FTextMarks(tools::TTextMarks::OfFile(FFileName)),
          FXmlNames(tools::ReadXmlFileNames(FFileName)),
          FTitle(std::move(Title))
    {
        HeadingsAsLoaded();
        ReadSheetsNote();
        MarkSaved();
        if (Named()) FTitle->SetName(OwnName());
    }

    // The rows of a file or a table, numbered in their headers.
    bool ShowsRowsOfData() const { return Named(); }

    tools::TUnsavedChanges Changes()
    {
        return {[this] { return Modified(); }, [this] { return Save(); }, [this] { return DocumentName(); }};
    }

    bool Modified()
    {
        // The edit under way is part of the cells.
        FGrid.HideInplaceEdit();
        return FGrid.EditMode() || !AsSaved();
    }

    bool Save()
    {
        if (FFileName.empty() || !tools::ReadableGridFile(FFileName)) return SaveAs();
        FGrid.HideInplaceEdit();
        if (FGrid.EditMode()) return false;
        if (!Write(FFileName)) return false;
        Saved();
        return true;
    }

    // A file of a format the grid reads back becomes the window's file; any other is an export,
    // and the window's file and its unsaved state stay.
    bool SaveAs()
    {
        FGrid.HideInplaceEdit();
        if (FGrid.EditMode()) return false;
        TSaveDialog dialog(&FForm);
        dialog.SetTitle("Save As");
        dialog.SetInitialDir(Folder());
        dialog.SetFilter(SaveFilter);
        const std::string current = LowerCase(ExtractFileExt(FFileName));
        const auto known = std::ranges::find(SaveExtensions, current);
        dialog.SetFilterIndex(known == std::end(SaveExtensions) ? 1 : static_cast<int>(known - std::begin(SaveExtensions)) + 1);
        dialog.SetFileName(FFileName);
        dialog.Options().Include(ofOverwritePrompt);
        if (!dialog.Execute()) return false;
        std::string name = dialog.FileName();
        const int index = std::clamp(dialog.FilterIndex(), 1, static_cast<int>(std::size(SaveExtensions)));
        if (ExtractFileExt(name).empty()) name += SaveExtensions[index - 1];
        if (!Write(name)) return false;
        if (!tools::ReadableGridFile(name)) {
            FTitle->SetNote("exported to " + name);
            return true;
        }
        FFileName = name;
        FSheet.clear();
        FShown.clear();
        ReadSheetsNote();
        Saved();
        return true;
    }

    void Open()
    {
        if (!tools::MayDropChanges(Changes())) return;
        TOpenDialog dialog(&FForm);
        dialog.SetTitle("Open");
        dialog.SetInitialDir(Folder());
        // Only the formats the grid reads back; the others are written by Save As alone.
        const std::string readable = tools::ReadableGridFileMask();
        dialog.SetFilter("Grid files (" + readable + ")|" + readable + "|All files (*)|*");
        dialog.Options().Include(ofFileMustExist);
        if (!dialog.Execute()) return;
        const std::string name = dialog.FileName();
        TOpenedFile opened;
        if (!LoadOrKeep([&] { opened = OpenGridFile(FGrid, name); }, name)) return;
        Replaced(name, name);
        FKept = opened.Kept;
        TellNothingToShow(name);
        TellOpenedFile(opened);
    }

    // Runs Load; when it fails the document is as it was (its cells come back, its name and
    // unsaved state stay) and the failure is told. True when Load succeeded.
    bool LoadOrKeep(const std::function<void()>& Load, const std::string& What)
    {
        TMemoryStream before;
        {
            // The stream holds what cells show: the row numbers shown in the row headers would
            // come back as their texts.
            const auto shown = std::exchange(FGrid.OnGetDisplText, nullptr);
            const rtl::ScopeExit shownAgain([&] { FGrid.OnGetDisplText = shown; });
            tools::WithEveryRowShown(FGrid, [&] { WithEveryCellSaved(FGrid, [&] { FGrid.SaveToBinStream(before); }); });
        }
        const bool unsaved = FTitle->Unsaved();
        const TSortMark mark = FGrid.SortMark();
        const bool markup = FGrid.EnableHTML(), tags = FGrid.EditWithTags();
        // The file's own columns are headed as its format heads them, once it is read.
        FLoading = true;
        const rtl::ScopeExit loaded([this] { FLoading = false; });
        try {
            Load();
        } catch (const std::exception& e) {
            PrepareGrid(FGrid);
            FGrid.SetEnableHTML(markup);
            FGrid.SetEditWithTags(tags);
            before.SetPosition(0);
            WithEveryCellSaved(FGrid, [&] { FGrid.LoadFromBinStream(before); });
            FGrid.ShowSortMark(mark);
            FTitle->SetUnsaved(unsaved);
            ShowMessage("gridview cannot read " + What + ": " + e.what());
            return false;
        }
        return true;
    }

    // Runs Work with every cell of the grid in its save range, the row headers' too, so that
    // cells kept aside come back where they were.
    static void WithEveryCellSaved(TQuillStringGrid& Grid, const std::function<void()>& Work)
    {
        const bool fixedCells = Grid.SaveFixedCells();
        Grid.SetSaveFixedCells(true);
        const rtl::ScopeExit restore([&] { Grid.SetSaveFixedCells(fixedCells); });
        Work();
    }

    // A table of a SQLite or Access database; the grid then belongs to no file, so saving asks
    // where to.
    void OpenDatabaseTable()
    {
        if (!tools::MayDropChanges(Changes())) return;
        TOpenDialog dialog(&FForm);
        dialog.SetTitle("Open Database Table");
        dialog.SetInitialDir(Folder());
        dialog.SetFilter(DatabaseFilter);
        dialog.Options().Include(ofFileMustExist);
        if (!dialog.Execute()) return;
        const std::string database = dialog.FileName();
        std::vector<std::string> tables;
        try {
            tables = grid::files::DatabaseTableNames(database);
        } catch (const std::exception& e) {
            ShowMessage("gridview cannot read " + database + ": " + e.what());
            return;
        }
        if (tables.empty()) {
            ShowMessage(ExtractFileName(database) + " holds no table.");
            return;
        }
        const std::optional<std::string> chosen = ChooseTable(FForm, database, tables);
        if (!chosen) return;
        const std::string& table = *chosen;
        const auto load = [&] {
            PrepareGrid(FGrid);
            FGrid.LoadFromMDBTable(database, table);
            FGrid.SetCol(FGrid.FixedCols());
            FitColumns(FGrid);
        };
        if (LoadOrKeep(load, "table " + table + " of " + database)) {
            Replaced("", database + ": " + table);
            FKept.reset();
        }
    }

    // An edit under way is finished first, so that Undo takes it back as one change.
    void Undo()
    {
        FGrid.HideInplaceEdit();
        if (FGrid.EditMode() || !FGrid.UndoRedo()) return;
        FGrid.UndoRedo()->Undo();
        TookHistoryStep();
    }
    void Redo()
    {
        FGrid.HideInplaceEdit();
        if (FGrid.EditMode() || !FGrid.UndoRedo()) return;
        FGrid.UndoRedo()->Redo();
        TookHistoryStep();
    }

    // Edit > Cut, Copy and Paste work on the selection as their keys do, asking the same
    // events first; Edit > Delete empties the selected cells as one undoable change.
    void Clipboard(const TClipboardEvent& Ask, void (TQuillStringGrid::*Operation)())
    {
        FGrid.HideInplaceEdit();
        if (FGrid.EditMode()) return;
        bool allow = true;
        if (Ask) Ask(&FGrid, allow);
        if (allow) (FGrid.*Operation)();
    }
    // A paste of a clipboard without text would change nothing (no grid here takes another
    // form): it is refused and told in a box, as a paste the cells refuse is, rather than left
    // to mark the cells changed.
    void CheckPaste(bool& Allow)
    {
        if (!Allow || !::Clipboard()->AsText().empty()) return;
        Allow = false;
        ShowMessage("Nothing to paste: the clipboard holds no text.");
    }
    // An open cell editor takes a piece of text into its own; cells copied from a table go into
    // the grid from the edited cell on, as a paste into the grid puts them: Undo takes back each.
    bool PasteBlockFromEditor(TObject* Sender, bool& Allow)
    {
        return tools::PasteBlockFromEditor(&FGrid, Sender, Allow, [this] {
            Clipboard(FGrid.OnClipboardPaste, &TQuillStringGrid::PasteSelectionFromClipboard);
        });
    }
    // Runs a paste into the grid. The cells it wrote end selected, as a spreadsheet shows a
    // pasted block (Ctrl+C copies it again, Delete empties it). A paste every cell refused, or
    // one that wrote the values the cells held, leaves a saved grid as saved: compared only
    // then, a grid with changes keeps its mark.
    void Pasting(const std::function<void()>& Paste)
    {
        const bool wasUnsaved = FTitle->Unsaved();
        FPasted.reset();
        FPasting = true;
        {
            const rtl::ScopeExit done([this] { FPasting = false; });
            Paste();
        }
        if (!wasUnsaved) MarkChangedOrNot();
        if (!FPasted) return;
        // Given from its far corner, so that the current cell stays where the paste began.
        const TGridRect selection = FGrid.Selection();
        FGrid.SetSelection({std::max<int>(selection.Right, std::min(FPasted->Right, FGrid.ColCount() - 1)),
                            std::max<int>(selection.Bottom, std::min(FPasted->Bottom, FGrid.RowCount() - 1)),
                            std::min<int>(selection.Left, FPasted->Left), std::min<int>(selection.Top, FPasted->Top)});
    }
    void DeleteSelection()
    {
        FGrid.HideInplaceEdit();
        if (FGrid.EditMode()) return;
        grid::ClearCellTexts(FGrid, FGrid.Selection());
        CellsChanged();
    }

    // The title marks changes not saved yet, of a grid of its own as of a file's: closing asks
    // about both.
    void CellsChanged() { FTitle->CellsChanged(); }
    void CellsChanged(const TRect& R)
    {
        // A paste into a saved grid marks it once a cell holds another value: the cells it wrote
        // so far are compared, before the box telling of the values it refused comes up.
        if (FPasting && !FTitle->Unsaved()) MarkChangedOrNot();
        else CellsChanged();
        // Columns a paste or a drop added are headed as the others are; a file being read is
        // headed once it is read.
        if (FLoading) return;
        HeadAddedColumns(FGrid, FHeadedCols, FHeadingStyle);
        FHeadedCols = FGrid.ColCount();
        if (!FPasting) return;
        FPasted = FPasted ? TRect{std::min(FPasted->Left, R.Left), std::min(FPasted->Top, R.Top),
                                  std::max(FPasted->Right, R.Right), std::max(FPasted->Bottom, R.Bottom)}
                          : R;
    }

    // After an undo or redo the cells may be the saved ones again (the mark goes) or no longer
    // (it comes). The whole grid is compared, so this runs on those steps only, never per edit.
    // Cells changed back or again: footers and whoever follows the cells hear it, as after
    // any bulk change; then the caption tells whether the saved text is back.
    void TookHistoryStep()
    {
        FGrid.DoCellsChanged({0, 0, FGrid.ColCount() - 1, FGrid.RowCount() - 1});
        // The note of a sort while filtered no longer tells the rows shown.
        if (FTitle->Note() == SortedShownNote) FTitle->SetNote("");
        MarkChangedOrNot();
    }

    void MarkChangedOrNot()
    {
        const bool changed = !AsSaved();
        FTitle->SetUnsaved(changed);
        // Rows are marked as changed since the file was read or saved: with every cell as it was
        // then (all changes undone), none is, as after a save.
        if (!changed) FGrid.ClearModifiedRows();
    }

    // The rows a filter hides keep their places through a sort by a heading, among the rows it
    // orders: the person is told, as the file saved holds them all.
    void SortedByHeading()
    {
        MarkChangedOrNot();
        if (FGrid.NumHiddenRows() > 0) FTitle->SetNote(SortedShownNote);
    }

    void CopyAsHtml() { FGrid.CopyToClipBoardAsHTML(); }
    void CopyAsRichText() { FGrid.CopyToClipBoardAsRTF(); }

    // An empty grid with a fixed header row and a fixed column of row headers, which loading
    // grows to the data. Every field of a file is data to edit: the file's first row goes to the
    // header row and its first field to the first column after the row headers, which hold no
    // field, so a save writes the fields and nothing else.
    // Nothing of the grid before stays: the rows the last document's filter hid and its conditions
    // go first (clearing keeps hidden rows hidden, and they would come back among the new file's rows
    // as blank ones, then be saved), and no sort mark or row taller than the others is left.
    static void PrepareGrid(TQuillStringGrid& Grid)
    {
        Grid.RemoveAllFilters();
        Grid.Filter().Clear();
        Grid.UnHideRowsAll();
        Grid.ClearAll();
        Grid.SetColCount(2);
        Grid.SetRowCount(2);
        for (int row = 0; row < Grid.RowCount(); ++row) Grid.SetRowHeights(row, Grid.DefaultRowHeight());
        Grid.SortSettings().Remove();
        Grid.SetFixedCols(1);
        Grid.SetFixedRows(1);
        Grid.SetSaveFixedCells(false);
        Grid.SetSaveFixedCols(false);
        Grid.SetSaveFixedRows(true);
        // A file's cells are its data, written by whatever program: a text that begins with a
        // tag ("<b>not html</b> & more") shows, is edited and is saved as the text it is, every
        // character kept. Only the program's own grids (the demonstration) draw markup.
        Grid.SetEnableHTML(false);
        Grid.SetEditWithTags(true);
    }

    // Columns widen to their longest text, never narrower than the grid's default; a heading
    // keeps room beside it for its filter button. The first Count columns are fitted, all of
    // them unless told.
    static void FitColumns(TQuillStringGrid& Grid, std::optional<int> Count = {})
    {
        const int least = Grid.DefaultColWidth();
        const int most = std::max(least, MaxFittedColWidth);
        const int count = std::min(Count.value_or(Grid.ColCount()), Grid.ColCount());
        // Sized within the widest fitted width, a long text is measured no further than that.
        const int limit = Grid.MaxColWidth();
        Grid.SetMaxColWidth(most);
        const rtl::ScopeExit restore([&Grid, limit] { Grid.SetMaxColWidth(limit); });
        // Every column is measured in one pass over the rows.
        if (count == Grid.ColCount()) Grid.AutoSizeColumns(true, FitPadding);
        else
            for (int col = 0; col < count; ++col) Grid.AutoSizeCol(col, FitPadding);
        for (int col = 0; col < count; ++col) {
            int width = Grid.ColWidths(col);
            if (Grid.FilterDropDownAuto() && col >= Grid.FixedCols() && Grid.FixedRows() > 0)
                width = std::max(width, Grid.GetCellTextSize(col, 0, false, false).cx + FitPadding + TFilterDropDown::ButtonWidth);
            Grid.SetColWidths(col, std::clamp(width, least, most));
        }
    }

private:
    // What a save writes, to tell whether anything changed: every cell, the rows a filter hides
    // too (filtering changes nothing to save), the state of each check box (one may keep it apart
    // from its cell's text), and the columns' widths. Read straight from the cells that hold
    // something, each with its place and after its length: it is taken on every change and as
    // the window closes, where writing a large grid's stream took seconds, and a small file may
    // declare a grid of millions of cells it leaves empty. Handed to Take a row at a time, until
    // Take answers false.
    template <class Take> void ReadContents(Take&& TakeRow) const
    {
        const int cols = FGrid.AllColCount();
        const int rows = FGrid.AllRowCount();
        std::string piece = std::to_string(cols) + "," + std::to_string(rows) + "\n";
        for (int col = 0; col < FGrid.ColCount(); ++col) piece += std::to_string(FGrid.ColWidths(col)) + ",";
        if (!TakeRow(std::string_view(piece))) return;
        // A check box is a cell's object, or a row's box in the first column.
        const bool boxes = FGrid.MayHoldCellObjects() || FGrid.MouseActions().HotmailRowSelect();
        std::vector<grid::TFilledCell> cells;
        for (int row = 0; row < rows; ++row) {
            FGrid.AllFilledTexts(row, 0, cols - 1, cells);
            if (cells.empty()) continue;
            piece.clear();
            piece += '\n';
            piece += std::to_string(row);
            for (const grid::TFilledCell& cell : cells) {
                piece += ' ';
                piece += std::to_string(cell.Col);
                piece += ',';
                piece += std::to_string(cell.Text->size());
                piece += ':';
                piece += *cell.Text;
                if (const std::optional<TCheckBoxState> state = boxes ? CheckBoxState(FGrid, cell.Col, row) : std::nullopt) {
                    piece += '#';
                    piece += std::to_string(*state);
                }
            }
            if (!TakeRow(std::string_view(piece))) return;
        }
    }

    std::string Contents() const
    {
        std::string contents;
        ReadContents([&contents](std::string_view Row) {
            contents += Row;
            return true;
        });
        return contents;
    }

    // Whether the cells are as saved; read no further than the first row that differs, so a
    // sort or an edit near the top of a large grid is told at once.
    bool AsSaved() const
    {
        std::size_t at = 0;
        bool same = true;
        ReadContents([&](std::string_view Row) {
            same = std::string_view(FSaved).substr(at, Row.size()) == Row;
            at += Row.size();
            return same;
        });
        return same && at == FSaved.size();
    }

    void MarkSaved() { FSaved = Contents(); }

    // The cells are the file's now: no row is changed since.
    void Saved()
    {
        MarkSaved();
        // The file's own marks now: where its texts that begin with "=" stand after the save. A
        // format that marks no text (a workbook keeps a text a text) leaves the cells' marks as
        // they were, for a later save to CSV.
        if (tools::TTextMarks::MarksTexts(FFileName)) FTextMarks = tools::TTextMarks::OfFile(FFileName);
        FGrid.ClearModifiedRows();
        FTitle->SetName(OwnName());
        FTitle->SetUnsaved(false);
        FTitle->SetNote("saved");
    }

    // Where the file dialogs start: the folder of the file shown.
    std::string Folder() const { return ExtractFileDir(FShown.empty() ? FFileName : FShown); }

    std::string Shown() const { return FShown.empty() ? FFileName : FShown; }
    bool Named() const { return !Shown().empty(); }
    std::string OwnName() const { return "gridview - " + Shown() + FSheetsNote; }

    // The columns the file gave: those a paste or a drop adds after them are headed as the
    // others, by their letters in a workbook's sheet, numbered in any other grid.
    void HeadingsAsLoaded()
    {
        FHeaderRowOfFile = !EmptyFile(FFileName);
        FHeadedCols = FGrid.ColCount();
        const bool sheet = tools::IsWorkbookFile(FFileName) || (CellsNamedByPosition(FFileName) && !FGrid.SaveFixedRows());
        FHeadingStyle = sheet ? ColumnHeadingStyle::Letters : ColumnHeadingStyle::Numbered;
    }

    // Of a workbook of several sheets the grid reads one: the title says which, and names the others.
    // The values its formulas show are kept, to tell which a save would write as a formula's value.
    void ReadSheetsNote()
    {
        FSheetsNote.clear();
        FFormulaValues.clear();
        if (!tools::IsWorkbookFile(FFileName)) return;
        const tools::TBeyondShownSheet beyond = tools::WorkbookBeyondShownSheet(FFileName, FSheet);
        for (const auto& place : beyond.FormulaPlaces) FFormulaValues.emplace_back(place, FormulaCellText(place));
        if (beyond.OtherSheets.empty()) return;
        FSheetsNote = ": sheet \"" + beyond.Name + "\" (" + ItsSheets(beyond.OtherSheets) + " not shown)";
    }
    // The sheets of a workbook beyond the one shown, as the title and the questions before a save
    // name them.
    static std::string ItsSheets(const std::vector<std::string>& Sheets)
    {
        return (Sheets.size() == 1 ? "its sheet " : "its sheets ") + tools::QuotedNames(Sheets);
    }
    // What the question before closing calls the document. A database table is saved to a file
    // of its own (Save asks for it): the question must not read as if the database were written.
    std::string DocumentName() const
    {
        const std::string shown = Shown();
        if (shown.empty()) return "the grid";
        if (FFileName.empty()) return ExtractFileName(shown) + " in a new file (the database is not written)";
        return ExtractFileName(shown);
    }

    // The grid's cell showing a workbook's cell (column and row from 1).
    std::string FormulaCellText(const std::pair<int, int>& Place) const
    {
        const int col = FGrid.SaveStartCol() + Place.first - 1, row = FGrid.SaveStartRow() + Place.second - 1;
        return col < FGrid.AllColCount() && row < FGrid.AllRowCount() ? FGrid.AllGridCells(col, row) : std::string();
    }

    // The cells showing a formula's value show the result the save computed, as the file opened
    // again shows it. Each counts as read as it shows now, so that a later save, which starts
    // from the file as read, keeps the formula and computes it again.
    void ShowSavedResults(const std::string& Name)
    {
        auto saved = NewPlainGrid();
        saved->SetSaveFixedRows(false);
        tools::LoadAnyGridFile(*saved, Name, FSheet);
        for (auto& [place, shown] : FFormulaValues) {
            const int col = FGrid.SaveStartCol() + place.first - 1, row = FGrid.SaveStartRow() + place.second - 1;
            const int savedCol = saved->SaveStartCol() + place.first - 1, savedRow = saved->SaveStartRow() + place.second - 1;
            if (FormulaCellText(place) != shown || col >= FGrid.AllColCount() || row >= FGrid.AllRowCount() ||
                savedCol >= saved->ColCount() || savedRow >= saved->RowCount())
                continue;
            const std::string result = saved->Cells(savedCol, savedRow);
            if (result == shown) continue;
            FGrid.SetAllGridCells(col, row, result);
            TQuillGridExcelIO::KeepCellAsRead(*FKept, FGrid, col, row);
            shown = result;
        }
    }

    // What the file holds beyond the grid, of its formulas those whose values the grid still
    // shows: a cell typed or pasted over saves what it holds now, no formula's value.
    tools::TBeyondShownSheet BeyondTheGrid() const
    {
        tools::TBeyondShownSheet beyond = tools::WorkbookBeyondShownSheet(FFileName, FSheet);
        tools::TBeyondShownSheet shown = beyond;
        shown.FormulaCells.clear();
        shown.FormulaPlaces.clear();
        for (size_t k = 0; k < beyond.FormulaPlaces.size() && k < beyond.FormulaCells.size(); ++k) {
            const auto& place = beyond.FormulaPlaces[k];
            const auto read = std::ranges::find(FFormulaValues, place, &TFormulaValue::first);
            if (read != FFormulaValues.end() && read->second != FormulaCellText(place)) continue;
            shown.FormulaCells.push_back(beyond.FormulaCells[k]);
            shown.FormulaPlaces.push_back(place);
        }
        shown.Formulas = static_cast<int>(shown.FormulaCells.size());
        return shown;
    }

    bool Write(const std::string& Name)
    {
        // Read before the file may be written over.
        const tools::TBeyondShownSheet beyond = BeyondTheGrid();
        // Written over the workbook it was read from, the grid loses nothing the file holds.
        if (!SavesOverKept(Name) && !MayLoseFromWorkbook(Name, beyond)) {
            // Declined over the window's own file, that file stays unsaved; declined as another
            // file, nothing changed.
            if (Name == FFileName) FTitle->SetNote("not saved");
            return false;
        }
        // Written over the workbook read after cells changed, its formulas are computed again from
        // the cells saved; the person is asked first about those this program cannot compute.
        const bool computeAgain = SavesOverKept(Name) && FTitle->Unsaved() && (beyond.Formulas > 0 || !beyond.OtherSheets.empty());
        // What the save over the workbook read cannot keep is asked about before it is written.
        std::vector<std::string> notKept =
            SavesOverKept(Name) ? tools::WorkbookSaveNotKept({{beyond.Name, &FGrid}}, FKept) : std::vector<std::string>{};
        if (SavesOverKept(Name)) std::ranges::move(MovesNotKept(FKept, FGrid, beyond.Name), std::back_inserter(notKept));
        if (!tools::MaySaveWithout(ExtractFileName(Name), notKept) || (computeAgain && !MayKeepStoredResults(Name))) {
            if (Name == FFileName) FTitle->SetNote("not saved");
            return false;
        }
        TSaveWarnings warnings;
        try {
            if (SavesThroughCopy(Name))
                warnings = SaveThroughCopy(Name, beyond.Name);
            else warnings = SaveGrid(FGrid, Name, beyond.Name);
            if (computeAgain) {
                ComputeSavedFormulas(Name);
                ShowSavedResults(Name);
            }
        } catch (const std::exception& e) {
            ShowMessage("The grid was not saved to " + Name + ": " + e.what());
            FTitle->SetNote("not saved");
            return false;
        }
        // Formulas the file could not hold were saved as their values, pictures a text format
        // cannot hold were left out, headings an XML file cannot name a field by were changed:
        // the person is told which, a line for each kind of warning (every cell under Details).
        std::erase_if(warnings.Values,
                      [&](const std::string& Line) { return std::ranges::find(notKept, Line) != notKept.end(); });
        std::ranges::move(tools::PicturesNotKept(FGrid, Name), std::back_inserter(warnings.Values));
        if (const std::string told = tools::ValuesSavedMessage(tools::WarningsAlike(warnings.Values)); !told.empty())
            tools::ShowListedMessage(told, warnings.Values);
        if (const std::string told = tools::RenamedHeadingsMessage(warnings.Renamed); !told.empty())
            tools::ShowListedMessage(told, warnings.Renamed);
        return true;
    }

    // What a save tells of the file it wrote: the cells it holds otherwise than the grid shows
    // them, and the headings an XML file names its fields otherwise by.
    struct TSaveWarnings {
        std::vector<std::string> Values;
        std::vector<std::string> Renamed;
    };
    // Whether the grid is saved as a copy of its cells laid out for the file (a page's footer,
    // cells named by position, a file without a header row) rather than as it stands.
    bool SavesThroughCopy(const std::string& Name) const
    {
        return FGrid.FloatingFooter().Visible() || CellsNamedByPosition(Name) || !FHeaderRowOfFile;
    }
    // Whether a save to Name writes the grid over the workbook it was read from.
    bool SavesOverKept(const std::string& Name) const
    {
        return FKept && tools::IsWorkbookFile(Name) && !SavesThroughCopy(Name);
    }

    // The grid shows one sheet of a workbook, each formula as its value, its cells without their
    // borders. Saved over, the file keeps no more than that; saved as another workbook, the new
    // file holds that sheet alone (the original keeps its sheets) and no borders; saved as another
    // file read back (a workbook, CSV ...), the formulas become fixed values there. Before the rest
    // is lost the person is asked, told what would go.
    bool MayLoseFromWorkbook(const std::string& Name, const tools::TBeyondShownSheet& Beyond)
    {
        const bool over = Name == FFileName;
        const bool workbook = over || tools::IsWorkbookFile(Name);
        const std::vector<std::string> sheets = workbook ? Beyond.OtherSheets : std::vector<std::string>{};
        // Only a workbook holds borders: no other file would have kept them.
        const std::vector<std::string> bordered = workbook ? Beyond.BorderedCells : std::vector<std::string>{};
        // A page or a document written is read by people: it holds the values the cells show.
        const int formulas = over || tools::ReadableGridFile(Name) ? Beyond.Formulas : 0;
        if (sheets.empty() && bordered.empty() && formulas == 0) return true;
        std::string losses;
        if (!sheets.empty()) losses = (over ? "loses " : "leaves out ") + ItsSheets(sheets);
        if (!bordered.empty())
            losses += (losses.empty() ? "" : ", and ") + std::string("writes ") +
                      (bordered.size() == 1 ? std::string("its cell") : "its " + std::to_string(bordered.size()) + " cells") +
                      " with borders (" + CellList(bordered) + ") without them";
        if (formulas > 0) {
            losses += (losses.empty() ? "" : ", and ") + std::string("writes its ") +
                      (formulas == 1 ? std::string("formula") : std::to_string(formulas) + " formulas") + " (" +
                      CellList(Beyond.FormulaCells) + ") as " + (formulas == 1 ? "its value" : "their values");
            // The values are those shown when the file was read: typing over what a formula reads
            // does not compute it again.
            if (FTitle->Unsaved())
                losses += std::string(", as shown when the file was opened: ") +
                          (formulas == 1 ? "it was" : "they were") + " not computed again after the cells changed";
        }
        const std::string question =
            over ? ExtractFileName(Name) + " holds more than this grid shows: saving over it " + losses +
                       ". Save over it anyway?"
                 : ExtractFileName(FFileName) + " holds more than this grid shows: saving it as " +
                       ExtractFileName(Name) + " " + losses + ". Save anyway?";
        return MessageDlg(question, mtWarning, {mbYes, mbNo}, 0, mbNo) == mrYes;
    }

    // Formulas of the workbook read that this program does not compute keep, saved over it, the
    // results the file stores, which the cells changed may no longer give: the person is asked
    // first. True to go ahead, at once when every formula is computed here.
    bool MayKeepStoredResults(const std::string& Name)
    {
        const std::vector<std::string> uncomputed = FormulasNotComputed(FFileName);
        if (uncomputed.empty()) return true;
        std::vector<std::string> cells;
        for (const std::string& line : uncomputed) cells.push_back(line.substr(0, line.find(':')));
        const std::string question =
            "Saving " + ExtractFileName(Name) + " computes its formulas again from the changed cells, but " +
            (cells.size() == 1 ? "one formula it cannot compute (" + cells.front() + ") keeps the result"
                               : std::to_string(cells.size()) + " formulas it cannot compute (" + CellList(cells) +
                                     ") keep the results") +
            " shown when the file was opened, which the changed cells may no longer give. Save anyway?";
        return MessageDlg(question, mtWarning, {mbYes, mbNo}, 0, mbNo) == mrYes;
    }

    // The cells named, the first few, then how many more.
    static std::string CellList(const std::vector<std::string>& Cells)
    {
        constexpr size_t Named = 5;
        std::string list;
        for (size_t k = 0; k < Cells.size() && k < Named; ++k) list += (k > 0 ? ", " : "") + Cells[k];
        if (Cells.size() > Named) list += " and " + std::to_string(Cells.size() - Named) + " more";
        return list;
    }

    // Whether a save to Name writes the header row. One that holds nothing of a file (the file
    // opened was empty) is left out of files whose rows follow one another, which then hold the
    // cells typed and nothing before them; an XML file names its fields by it, and the grid's own
    // files place each cell by its row.
    bool SavesHeaderRow(const std::string& Name) const
    {
        return FHeaderRowOfFile || tools::IsXmlFile(Name) || CellsNamedByPosition(Name);
    }

    // The footer row shows sums of the cells above it, not cells of the document, the grid of an
    // empty file holds room to type in, not cells of it, and a text grid file names each cell by its
    // column in the grid that wrote it: such saves go through a grid of the saved cells alone, as
    // other programs read them, of an empty file's grid the cells typed and nothing after them; the
    // cell stream keeps their looks.
    TSaveWarnings SaveThroughCopy(const std::string& Name, const std::string& SheetName)
    {
        auto document = NewPlainGrid();
        // A page of the copy shows the cells as the grid does: markup as markup or as text; a
        // workbook reads its texts as the grid's were written.
        document->SetEnableHTML(FGrid.EnableHTML());
        spreadsheet::SetTextsWritten(*document, spreadsheet::TextsWritten(FGrid));
        tools::WithEveryRowShown(FGrid, [&] {
            const int bottom = FGrid.FloatingFooter().Visible() ? FGrid.RowCount() - 2 : FGrid.SaveEndRow();
            const int top = SavesHeaderRow(Name) ? FGrid.SaveStartRow() : FGrid.FixedRows();
            const TRect saved{FGrid.SaveStartCol(), top, FGrid.SaveEndCol(), bottom};
            if (IsCellStream(Name)) CopyCellsWithLooks(FGrid, saved, *document);
            else if (CellsNamedByPosition(Name)) CopyCellTextsByPosition(FGrid, saved, *document);
            else CopyCellTexts(FGrid, saved, *document, 0, 0);
        });
        if (!FHeaderRowOfFile) tools::CutToUsedCells(*document);
        return SaveGrid(*document, Name, SheetName);
    }

    // A CSV file is written in the form the document's file was read in (its separator and
    // encoding), and an XML file with the names it gave its parts, so a save changes only the
    // cells; a workbook keeps the name of the sheet the grid
    // shows (SheetName, empty when it came from no workbook); other formats are written as the
    // grid writes them.
    TSaveWarnings SaveGrid(TQuillStringGrid& Grid, const std::string& Name, const std::string& SheetName)
    {
        TSaveWarnings warnings;
        SaveTagsAsEdited(Grid, FGrid, Name, [&] {
            // The grid itself, read from the workbook kept, is written over it; a copy of it
            // (a page's footer, another layout) is written as a workbook of its own.
            if (tools::IsWorkbookFile(Name) && !SheetName.empty())
                warnings.Values =
                    tools::SaveWorkbookSheets({{SheetName, &Grid}}, Name, false,
                                              &Grid == &FGrid ? KeptWithRowsSince(FKept, Grid) : nullptr);
            else if (tools::IsXmlFile(Name)) {
                tools::SaveXmlFile(Grid, Name, FXmlNames);
                warnings.Renamed = tools::RenamedXmlHeadings(Grid);
            } else if (tools::IsCsvFile(Name)) tools::SaveCsvFile(Grid, Name, FCsvForm, FTextMarks);
            else warnings.Values = tools::SaveAnyGridFile(Grid, Name, FTextMarks);
        });
        return warnings;
    }

    void Replaced(std::string FileName, std::string Shown)
    {
        // The changes of the cells that were are no changes of these.
        if (FGrid.UndoRedo()) FGrid.UndoRedo()->Reset();
        FFileName = std::move(FileName);
        FSheet.clear();
        FShown = std::move(Shown);
        FCsvForm = tools::ReadCsvFileForm(FFileName);
        FTextMarks = tools::TTextMarks::OfFile(FFileName);
        FXmlNames = tools::ReadXmlFileNames(FFileName);
        HeadingsAsLoaded();
        ReadSheetsNote();
        MarkSaved();
        FTitle->SetName(OwnName());
        FTitle->SetUnsaved(false);
        FTitle->SetNote("");
    }

    TForm& FForm;
    TQuillStringGrid& FGrid;
    std::string FFileName;
    // The workbook sheet shown, when not the first.
    std::string FSheet;
    // The workbook the grid's sheet was read from, as read: a save to a workbook writes the grid
    // over it, keeping its other sheets and all the grid does not hold.
    tools::TWorkbookKept FKept;
    tools::TCsvFileForm FCsvForm;
    // The file's fields beginning with "=" that it marked texts (a CSV file's in quotes, the grid's
    // text file's behind an apostrophe): the grid shows every cell as a text, and a save to either
    // format writes those as texts again and the others as the formulas they were.
    tools::TTextMarks FTextMarks;
    grid::files::TXmlNames FXmlNames;
    // What the caption names when the grid came from no file (a database table).
    std::string FShown;
    std::string FSaved;
    std::shared_ptr<TWindowTitle> FTitle;
    // The columns headed so far; those a paste or a drop adds after them are headed in this style.
    int FHeadedCols = 0;
    ColumnHeadingStyle FHeadingStyle = ColumnHeadingStyle::Numbered;
    // Whether the header row holds the file's first row (or a table's fields), not nothing of an
    // empty file.
    bool FHeaderRowOfFile = true;
    // Which sheet of a workbook of several the grid shows, for the title; empty otherwise.
    std::string FSheetsNote;
    // Each formula cell of the workbook read (column and row from 1) and the value the grid showed
    // for it then.
    using TFormulaValue = std::pair<std::pair<int, int>, std::string>;
    std::vector<TFormulaValue> FFormulaValues;
    // While another file is read into the grid: its columns are not the last file's added ones.
    bool FLoading = false;
    // While a paste runs: the cells it changed so far.
    bool FPasting = false;
    std::optional<TRect> FPasted;
};

// The history names cells by their row on the screen: once rows are filtered or folded, those
// rows hold other cells, so the history is forgotten rather than played back into them. Rows
// the keys insert or delete, a sort by a header and a column dragged by its heading are steps of
// the history itself, undone in their turn. The person's way back is never lost without a word: a filter or a fold that would
// forget a history asks first, and No leaves the rows and the history as they were.
bool MayForgetHistory(TQuillStringGrid& Grid, const std::string& Doing, const std::string& Verb)
{
    const TQuillGridUndoRedo* history = Grid.UndoRedo();
    if (!history || (!history->CanUndo() && !history->CanRedo())) return true;
    return MessageDlg(Doing + " forgets the changes Undo could take back. " + Verb + " anyway?", mtConfirmation,
                      {mbYes, mbNo}, 0, mbNo) == mrYes;
}

void AskBeforeFolding(TNodeAllowEvent& On, TQuillStringGrid& Grid, const std::string& Doing, const std::string& Verb)
{
    On = [earlier = On, &Grid, Doing, Verb](TObject* Sender, int ARow, int ARowReal, bool& Allow) {
        if (earlier) earlier(Sender, ARow, ARowReal, Allow);
        if (Allow) Allow = MayForgetHistory(Grid, Doing, Verb);
    };
}

template <class Event>
void ForgetHistoryOn(Event& On, TQuillStringGrid& Grid, std::shared_ptr<bool> Keep = nullptr)
{
    On = [earlier = On, &Grid, Keep](auto&&... Args) {
        if (earlier) earlier(Args...);
        if (Keep && std::exchange(*Keep, false)) return;
        if (TQuillGridUndoRedo* history = Grid.UndoRedo()) history->Reset();
    };
}

// The grid has switched the filter off by the time an entry is chosen: while the question is
// asked the rows stand as filtered, as the person saw them when choosing. Declined, the column
// keeps the condition it had, so switching it on again brings back the same rows, and the
// filter's end leaves the history alone.
void AskBeforeFiltering(TQuillStringGrid& Grid)
{
    auto keep = std::make_shared<bool>(false);
    Grid.OnFilterSelect = [earlier = Grid.OnFilterSelect, &Grid, keep](TObject* Sender, int Column, int ItemIndex,
                                                                      std::string FriendlyName, std::string& Condition) {
        if (earlier) earlier(Sender, Column, ItemIndex, FriendlyName, Condition);
        *keep = false;
        const bool filtered = !Grid.FilterActive() && Grid.Filter().Count() > 0;
        if (filtered) Grid.SetFilterActive(true);
        const bool mayForget = MayForgetHistory(Grid, "Filtering", "Filter");
        if (filtered) Grid.SetFilterActive(false);
        if (mayForget) return;
        *keep = true;
        Condition = Grid.Filter().HasFilter(Column) ? Grid.Filter().GetColFilter(Column)->Condition() : std::string();
    };
    ForgetHistoryOn(Grid.OnFilterDone, Grid, keep);
}

// Rows a filter hid come back where they stood, among the rows sorted while they were hidden:
// the rows are then no longer in the order the headers' sort mark shows, and the mark goes. A
// filter that brings no row back leaves rows in order, and the mark with them.
void DropSortMarkWhenHiddenRowsReturn(TQuillStringGrid& Grid)
{
    // The rows shown when the mark was last set by a sort; none while no mark is up.
    auto sortedRows = std::make_shared<std::optional<int>>();
    Grid.OnClickSort = [earlier = Grid.OnClickSort, &Grid, sortedRows](TObject* Sender, int ACol) {
        if (earlier) earlier(Sender, ACol);
        *sortedRows = Grid.RowCount();
    };
    Grid.OnFilterDone = [earlier = Grid.OnFilterDone, &Grid, sortedRows](TObject* Sender) {
        if (earlier) earlier(Sender);
        if (!*sortedRows || Grid.RowCount() <= **sortedRows) return;
        sortedRows->reset();
        Grid.ShowSortMark({});
    };
}

// A sort by a header is one step: undone, every row goes back to where it stood, so the changes
// recorded before it name their cells again; redone, the rows take the sorted order once more.
// Each sort's record of where the rows came from starts as it starts.
// The step keeps the headers' sort mark before and after it, so the mark shows the order the rows
// are in.
void RecordSortsIn(TQuillGridUndoRedo& History, TQuillStringGrid& Grid)
{
    auto before = std::make_shared<TSortMark>();
    Grid.OnCanSort = [earlier = Grid.OnCanSort, &Grid, before](TObject* Sender, int ACol, bool& DoSort) {
        if (earlier) earlier(Sender, ACol, DoSort);
        if (!DoSort) return;
        Grid.InitSortXRef();
        *before = Grid.SortMark();
    };
    Grid.OnClickSort = [earlier = Grid.OnClickSort, &Grid, &History, before](TObject* Sender, int ACol) {
        if (earlier) earlier(Sender, ACol);
        History.RegisterRowOrder(0, Grid.SortOrigins(), *before, Grid.SortMark());
    };
}

TMenuItem* AddItem(TForm& Form, TMenuItem& Menu, const std::string& Caption, TShortCut Key, std::function<void()> Click)
{
    auto* item = new TMenuItem(&Form);
    item->SetCaption(Caption);
    if (Key) item->SetShortCut(Key);
    item->OnClick = [Click = std::move(Click)](TObject*) { Click(); };
    Menu.Add(item);
    return item;
}

} // namespace

std::optional<std::string> NothingToShow(const std::string& FileName)
{
    if (!EmptyFile(FileName)) return std::nullopt;
    return FileName + " is empty: there is nothing to show";
}

void TellNothingToShow(const std::string& FileName)
{
    if (const std::optional<std::string> nothing = NothingToShow(FileName))
        ShowMessage(*nothing + ". Cells typed into the grid are saved to it.");
}

void TellOpenedFile(const TOpenedFile& Opened)
{
    if (!Opened.Warning.empty()) ShowMessage(Opened.Warning);
    if (const std::string told = tools::EmptyFormulasMessage(Opened.EmptyFormulas); !told.empty())
        tools::ShowListedMessage(told, Opened.EmptyFormulas);
}

TOpenedFile OpenGridFile(TQuillStringGrid& Grid, const std::string& FileName, const std::string& Sheet)
{
    CheckIsFileToOpen(FileName);
    TOpenedFile opened;
    // The columns fitted to their texts, from the first: all of a file that stores no widths.
    std::optional<int> fitted;
    // Loading grows the grid to the file, so it starts at the least size a fixed row and column allow.
    TGridDocument::PrepareGrid(Grid);
    // Its texts are the file's, read by their columns, unless a workbook's loading says they are
    // shown in the locale's way.
    spreadsheet::SetTextsWritten(Grid, spreadsheet::TTextsWritten::ByColumn);
    // An empty file is a new grid to fill, not a damaged one; a save writes only the cells typed.
    if (EmptyFile(FileName)) {
        Grid.SetColCount(Grid.FixedCols() + EmptyFileCols);
        Grid.SetRowCount(Grid.FixedRows() + EmptyFileRows);
        return {};
    }
    if (IsCellStream(FileName)) {
        // Read straight into the grid, the looks with the texts, its first column going after
        // the row headers. The stream names its cells by their places in the grid that wrote it:
        // cells that start below its first row were written by a grid that left its header row
        // out, as a workbook's sheet does. Its rows are all data then, under the column letters,
        // and a save leaves the header row out again.
        TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
        const TPoint first = grid::files::ReadCellStreamOrigin(stream);
        const bool headerRowLeftOut = first.Y > 0;
        if (headerRowLeftOut) Grid.SetSaveFixedRows(false);
        Grid.LoadAtPointFromBinStream({Grid.SaveStartCol() - first.X, Grid.SaveStartRow() - first.Y}, stream);
        if (headerRowLeftOut) HeadAddedColumns(Grid, Grid.FixedCols(), ColumnHeadingStyle::Letters);
    } else if (CellsNamedByPosition(FileName)) {
        // Read as other programs write it, its first column going after the row headers. A file
        // written by a grid that left its header row out, as a workbook's sheet does, holds rows of
        // data alone: under the column letters, and a save leaves the header row out again.
        auto file = NewPlainGrid();
        tools::LoadAnyGridFile(*file, FileName);
        const bool headerRowLeftOut =
            grid::files::GridTextRowsLeftOut(DecodeTextBytes(grid::files::ReadFileBytes(FileName)), FileName,
                                             file->SaveStartCol(), file->SaveStartRow()) > 0;
        if (headerRowLeftOut) Grid.SetSaveFixedRows(false);
        CopyCellTexts(*file, {0, 0, file->ColCount() - 1, file->RowCount() - 1}, Grid, Grid.FixedCols(),
                      headerRowLeftOut ? Grid.FixedRows() : 0);
        if (headerRowLeftOut) HeadAddedColumns(Grid, Grid.FixedCols(), ColumnHeadingStyle::Letters);
    } else if (tools::IsWorkbookFile(FileName)) {
        // A sheet is cells of data, its first row too: it goes under the header row, which names
        // the columns by their letters as a spreadsheet does, and is not saved. The sheet's room
        // for cells nobody filled is left out.
        Grid.SetSaveFixedRows(false);
        tools::LoadAnyGridFile(Grid, FileName, Sheet, &opened.Kept);
        opened.EmptyFormulas = ComputeUnstoredFormulas(Grid, FileName, Sheet, opened.Kept.get());
        tools::CutToUsedCells(Grid);
        NameRowsAsRead(opened.Kept, Grid);
        HeadAddedColumns(Grid, Grid.FixedCols(), ColumnHeadingStyle::Letters);
        // The sheet's columns keep the widths it stores, as a spreadsheet shows them and as a
        // save writes them back; only the row numbers' column is fitted.
        fitted = Grid.FixedCols();
    } else {
        // The cells stay as read, as other readers of the format take such a file, but the rows
        // after an unclosed quote are one cell, which the person must know of and where.
        const grid::TCsvLoaded loaded = tools::LoadAnyGridFile(Grid, FileName, Sheet);
        if (const std::string warning = grid::files::CsvUnclosedQuoteWarning(loaded.UnclosedQuoteLine);
            !warning.empty())
            opened.Warning = ExtractFileName(FileName) + ", " + warning + ".";
    }
    TGridDocument::FitColumns(Grid, fitted);
    return opened;
}

void AddDocumentMenus(TForm& Form, TQuillStringGrid& Grid, const std::string& FileName, const std::string& Sheet,
                      std::shared_ptr<TWindowTitle> Title, tools::TWorkbookKept Kept)
{
    auto document = std::make_shared<TGridDocument>(Form, Grid, FileName, Sheet, std::move(Title), std::move(Kept));
    auto* menu = new TMainMenu(&Form);
    auto* file = new TMenuItem(&Form);
    file->SetCaption("&File");
    menu->Items()->Add(file);
    AddItem(Form, *file, "&Open...", ShortCut('O', TShiftState{ssCtrl}), [document] { document->Open(); });
    AddItem(Form, *file, "Open &Database Table...", 0, [document] { document->OpenDatabaseTable(); });
    AddItem(Form, *file, "&Save", ShortCut('S', TShiftState{ssCtrl}), [document] { document->Save(); });
    AddItem(Form, *file, "Save &As...", 0, [document] { document->SaveAs(); });
    file->Add(NewLine());
    tools::AddGridPrintItems(Form, *file, [&Grid]() -> TQuillStringGrid& { return Grid; });
    file->Add(NewLine());
    AddItem(Form, *file, "E&xit", 0, [&Form] { Form.Close(); });
    auto* edit = new TMenuItem(&Form);
    edit->SetCaption("&Edit");
    menu->Items()->Add(edit);
    // Typed, pasted, cut and ticked cells go back and come again one change at a time.
    auto* history = new TQuillGridUndoRedo(&Form);
    Grid.SetUndoRedo(history);
    // A window started with a file numbers its rows from the start; one of no file once File >
    // Open or a database table fills it.
    if (FileName.empty()) ShowRowNumbers(Grid, [document] { return document->ShowsRowsOfData(); });
    AskBeforeFiltering(Grid);
    RecordSortsIn(*history, Grid);
    DropSortMarkWhenHiddenRowsReturn(Grid);
    AskBeforeFolding(Grid.OnBeforeExpandNode, Grid, "Unfolding", "Unfold");
    AskBeforeFolding(Grid.OnBeforeContractNode, Grid, "Folding", "Fold");
    ForgetHistoryOn(Grid.OnExpandNode, Grid);
    ForgetHistoryOn(Grid.OnContractNode, Grid);
    TMenuItem* undo = AddItem(Form, *edit, "&Undo", ShortCut('Z', TShiftState{ssCtrl}), [document] { document->Undo(); });
    TMenuItem* redo = AddItem(Form, *edit, "Re&do", ShortCut('Y', TShiftState{ssCtrl}), [document] { document->Redo(); });
    // Undo and Redo while there is a step to take; disabled, their keys go on to an open cell editor.
    // The items go with the window: from then on the idle step leaves them alone. The handler
    // stays in the chain, as others may have chained after it.
    auto alive = std::make_shared<bool>(true);
    Application->OnIdle = [undo, redo, history, alive, earlierIdle = Application->OnIdle](TObject* Sender, bool& Done) {
        if (earlierIdle) earlierIdle(Sender, Done);
        if (!*alive) return;
        if (undo->Enabled() != history->CanUndo()) undo->SetEnabled(history->CanUndo());
        if (redo->Enabled() != history->CanRedo()) redo->SetEnabled(history->CanRedo());
    };
    Form.OnDestroy = [alive, earlier = Form.OnDestroy](TObject* Sender) {
        *alive = false;
        if (earlier) earlier(Sender);
    };
    edit->Add(NewLine());
    // The keys are only named here (after a tab): the grid takes Ctrl+X, Ctrl+C and Ctrl+V
    // itself (and Shift+Delete, Ctrl+Insert and Shift+Insert), in every grid the menu is on, and
    // an open cell editor must keep them for its own text.
    Grid.Navigation().SetAllowClipboardShortCuts(true);
    // Checked before the handlers set earlier: one of them may run the paste itself, as the
    // checks of pasted values do.
    Grid.OnClipboardPaste = [document, &Grid, earlier = Grid.OnClipboardPaste](TObject* Sender, bool& Allow) {
        if (document->PasteBlockFromEditor(Sender, Allow)) return;
        document->CheckPaste(Allow);
        if (!Allow || !earlier) return;
        if (Sender != &Grid) earlier(Sender, Allow);
        else document->Pasting([&] { earlier(Sender, Allow); });
    };
    AddItem(Form, *edit, "Cu&t\tCtrl+X", 0, [document, &Grid] {
        document->Clipboard(Grid.OnClipboardCut, &TQuillStringGrid::CutSelectionToClipboard);
    });
    AddItem(Form, *edit, "&Copy\tCtrl+C", 0, [document, &Grid] {
        document->Clipboard(Grid.OnClipboardCopy, &TQuillStringGrid::CopySelectionToClipboard);
    });
    AddItem(Form, *edit, "&Paste\tCtrl+V", 0, [document, &Grid] {
        document->Clipboard(Grid.OnClipboardPaste, &TQuillStringGrid::PasteSelectionFromClipboard);
    });
    AddItem(Form, *edit, "De&lete\tDel", 0, [document] { document->DeleteSelection(); });
    // The Delete key does what the menu says, on the grid alone: an open cell editor or the search
    // bar keep the key for their own text, and a grid whose rows the key deletes keeps that.
    Grid.OnKeyDown = [document, &Grid, earlier = Grid.OnKeyDown](TObject* Sender, unsigned short& Key,
                                                                TShiftState Shift) {
        if (earlier) earlier(Sender, Key, Shift);
        if (Key != VK_DELETE || Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) ||
            Grid.Navigation().AllowDeleteRow())
            return;
        Key = 0;
        document->DeleteSelection();
    };
    edit->Add(NewLine());
    AddItem(Form, *edit, "Copy as &HTML", 0, [document] { document->CopyAsHtml(); });
    AddItem(Form, *edit, "Copy as &Rich Text", 0, [document] { document->CopyAsRichText(); });
    Form.SetMenu(menu);
    Grid.OnCellsChanged = [document, earlier = Grid.OnCellsChanged](TObject* Sender, TRect R) {
        if (earlier) earlier(Sender, R);
        document->CellsChanged(R);
    };
    // A ticked box changes its cell's text without a change of the cells being told.
    Grid.OnCheckBoxClick = [document, earlier = Grid.OnCheckBoxClick](TObject* Sender, int ACol, int ARow, bool State) {
        if (earlier) earlier(Sender, ACol, ARow, State);
        document->CellsChanged();
    };
    // A sort puts the rows a save writes in another order: the caption says so as closing asks.
    Grid.OnClickSort = [document, earlier = Grid.OnClickSort](TObject* Sender, int ACol) {
        if (earlier) earlier(Sender, ACol);
        document->SortedByHeading();
    };
    // A column dragged by its heading is saved in its new place: the caption says so, and loses the
    // mark again when Undo puts the column back.
    Grid.OnColumnMoved = [document, earlier = Grid.OnColumnMoved](TObject* Sender, int FromIndex, int ToIndex) {
        if (earlier) earlier(Sender, FromIndex, ToIndex);
        document->MarkChangedOrNot();
    };
    tools::AskBeforeClosing(Form, document->Changes());
}

} // namespace gridview
