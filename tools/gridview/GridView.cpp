// A window with a string grid filled from a file of any format the grid reads, for developers and tests.
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "grid/paint/GridLooks.h"
#include "grid/QuillGrid.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/SortSettings.h"
#include "grideditors/GridEditorRegistry.h"
#include "platform/graphics/PngImage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DisplayCheck.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Printers.h"
#include "platform/ui/VirtualKeys.h"
#include "spreadsheet/WorkbookCellValues.h"
#include "tools/common/AnyGridFile.h"
#include "tools/common/GridPrinting.h"
#include "tools/common/MessageText.h"
#include "tools/gridview/DemoGrid.h"
#include "tools/gridview/GridDocument.h"
#include "tools/gridview/CellEvents.h"
#include "tools/gridview/ControlColumns.h"
#include "tools/gridview/MovesAndNodes.h"
#include "tools/gridview/NumbersInRoom.h"
#include "tools/gridview/RightToLeft.h"
#include "tools/gridview/EditorColumns.h"
#include "tools/gridview/EditingLines.h"
#include "tools/gridview/Periphery.h"
#include "tools/gridview/PastedValues.h"
#include "tools/gridview/ReadingShown.h"
#include "tools/gridview/WindowTitle.h"

namespace {

constexpr const char* UsageText =
    "usage: gridview [FILE] [OPTION...]\n"
    "Shows a grid filled from FILE (.csv, .txt, .xml, .grid or .xls) to edit and save (File menu),\n"
    "or a grid of its own:\n"
    "  --sheet NAME       of a workbook FILE (.xls), the sheet named NAME instead of the first\n"
    "  --demo             a demonstration grid (merged cells, pictures, a progress column)\n"
    "  --controls         check boxes, radio buttons, buttons and images in cells (Space works them)\n"
    "  --periphery        footer sums, the search bar, rich-text notes, a track bar, a partner grid\n"
    "  --moves            columns moved by their headers, folding node rows, radio groups\n"
    "  --rtl              a right-to-left grid of many rows\n"
    "Options for FILE (each works on the columns of the file headed as named):\n"
    "  --editors          drop-down editors in the columns Fruit, Colour, Shape and City\n"
    "                     (Alt+Down opens a cell's editor with its list dropped)\n"
    "  --keys             Insert and Delete add and remove rows; Pick edits by a button (F4 in its\n"
    "                     editor presses it), When by a date-and-time editor\n"
    "  --dates            When edits a date and a time of day, Day a date with its calendar\n"
    "  --direct           a click opens the clicked cell's editor; Size edits by a list of\n"
    "                     S, M and L whose button always shows and drops it at once\n"
    "Options for any grid:\n"
    "  --filter           a filter button on every header; Alt+Down opens the current\n"
    "                     column's list\n"
    "  --select           headers select whole rows and columns (and no longer sort or move\n"
    "                     columns)\n"
    "  --dblclick         cells open their editor by a double click only (with --direct\n"
    "                     a press on Size's button still opens its list)\n"
    "  --pickrows         Ctrl+click picks rows one by one, a plain click starts over;\n"
    "                     Ctrl+C and Ctrl+X take the picked rows\n"
    "  --pickcells        Ctrl+click picks cells one by one (a second one drops it), a plain\n"
    "                     click starts over; the clipboard still takes the selection\n"
    "  --hover            the row under the pointer lights up\n"
    "  --markup           a file's tags drawn as the grid's markup (bold, links, form\n"
    "                     controls), edited with their tags\n"
    "  --drag             cells drag out to other programs and drop in\n"
    "  --balloon          a balloon with the cell's text where the pointer rests\n"
    "  --lines            notes wrap while edited, Qty takes digits only, Ctrl+F finds\n"
    "  --events           negative numbers red, bands, a row indicator, modified rows marked\n"
    "  --look NAME        the grid's look; --style NAME its colour style\n"
    "  --scroll normal|flat|metro   the scroll bars' style\n"
    "  --print OUT.pdf    prints the grid to OUT.pdf and ends\n"
    "  --screenshot OUT.png   draws the window into OUT.png and ends\n"
    "  --help             this text\n";

int Usage()
{
    std::fputs(UsageText, stderr);
    return 2;
}

// A person who started gridview from a desktop has no terminal to read: what ends it before its
// window shows is told in a message box as well, when there is a display to show one on.
void TellInBoxToo(const std::string& Message)
{
    if (!ui::OpenDisplayOrSay("gridview")) return;
    try {
        Application->Initialize();
        Application->SetTitle("gridview");
        ShowMessage(Message);
    } catch (const std::exception&) {
        // A backend that draws for nobody answers no box; standard error has said it.
    }
}

// What --look or --style takes, for the message that refuses another name: each identifier
// without its two-letter prefix ("XP" of glXP), the custom one left out.
std::string KnownNames(int Count, int Custom, const std::function<std::string(int)>& Identifier)
{
    std::string names;
    for (int i = 0; i < Count; ++i) {
        if (i == Custom) continue;
        if (!names.empty()) names += ", ";
        names += Identifier(i).substr(2);
    }
    return names;
}

// F2 in an open text editor puts the caret after its last character.
struct TCaretToEndOnF2 {
    TQuillInplaceEdit* Editor;
    TKeyEvent Earlier;
    void operator()(TObject* Sender, unsigned short& Key, TShiftState Shift) const
    {
        if (Earlier) Earlier(Sender, Key, Shift);
        if (Key != VK_F2 || !Shift.Empty()) return;
        Key = 0;
        Editor->SetSelStart(static_cast<int>(rtl::Utf8Length(Editor->Text())));
    }
};

// F2 opens the current cell with the caret after its text, to add to it, as a spreadsheet opens
// it. A cell opened otherwise keeps the grid's way: a cell reached by Tab or clicked opens with
// its text selected, so that typing replaces it; F2 in that editor puts the caret after the text
// too. The grid's own F2 opens the cell (the first cell of a merged area), with the caret placed
// so for that opening alone.
void OpenByF2WithCaretAtEnd(TQuillStringGrid& Grid)
{
    auto opening = std::make_shared<bool>(false);
    Grid.OnKeyDown = [&Grid, opening, earlier = Grid.OnKeyDown](TObject* Sender, unsigned short& Key,
                                                               TShiftState Shift) {
        if (earlier) earlier(Sender, Key, Shift);
        if (Key != VK_F2 || !Shift.Empty() || *opening || Grid.EditMode()) return;
        Key = 0;
        *opening = true;
        const bool selectAll = Grid.Navigation().EditSelectAll();
        Grid.Navigation().SetEditSelectAll(false);
        const rtl::ScopeExit opened([&] {
            Grid.Navigation().SetEditSelectAll(selectAll);
            *opening = false;
        });
        Grid.ShowCellEdit();
    };
    // The text editor takes the keys while it is open, F2 among them. It is made with the first
    // edit and kept; each opening loads it and asks for its properties. Its own key handler tells
    // whether it is hooked, so an editor made again is hooked again.
    Grid.OnGetEditorProp = [&Grid, earlier = Grid.OnGetEditorProp](TObject* Sender, int ACol, int ARow,
                                                                   TEditLink* Link) {
        if (earlier) earlier(Sender, ACol, ARow, Link);
        TQuillInplaceEdit* editor = Grid.NormalEdit();
        if (!editor || editor->OnKeyDown.target<TCaretToEndOnF2>()) return;
        editor->OnKeyDown = TCaretToEndOnF2{editor, editor->OnKeyDown};
    };
}

} // namespace

int main(int argc, char** argv)
{
    std::string file, sheet, screenshot, lookName, styleName, pdf;
    bool demo = false;
    bool filter = false;
    std::string scrollName;
    bool select = false;
    bool pickRows = false;
    bool pickCells = false;
    bool dblClick = false;
    bool hover = false;
    bool markup = false;
    bool drag = false;
    bool balloon = false;
    bool editors = false;
    bool keys = false;
    bool dates = false;
    bool direct = false;
    bool lines = false;
    bool events = false;
    bool controls = false;
    bool periphery = false;
    bool moves = false;
    bool rtl = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(UsageText, stdout);
            return 0;
        }
        if (arg == "--look" && i + 1 < argc) lookName = argv[++i];
        else if (arg == "--style" && i + 1 < argc) styleName = argv[++i];
        else if (arg == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (arg == "--sheet" && i + 1 < argc) sheet = argv[++i];
        else if (arg == "--print" && i + 1 < argc) pdf = argv[++i];
        else if (arg == "--demo") demo = true;
        else if (arg == "--filter") filter = true;
        else if (arg == "--scroll" && i + 1 < argc) scrollName = argv[++i];
        else if (arg == "--select") select = true;
        else if (arg == "--pickrows") pickRows = true;
        else if (arg == "--pickcells") pickCells = true;
        else if (arg == "--dblclick") dblClick = true;
        else if (arg == "--hover") hover = true;
        else if (arg == "--markup") markup = true;
        else if (arg == "--drag") drag = true;
        else if (arg == "--balloon") balloon = true;
        else if (arg == "--editors") editors = true;
        else if (arg == "--keys") keys = true;
        else if (arg == "--dates") dates = true;
        else if (arg == "--direct") direct = true;
        else if (arg == "--lines") lines = true;
        else if (arg == "--events") events = true;
        else if (arg == "--controls") controls = true;
        else if (arg == "--periphery") periphery = true;
        else if (arg == "--moves") moves = true;
        else if (arg == "--rtl") rtl = true;
        else if (file.empty() && !arg.starts_with("--")) file = arg;
        else return Usage();
    }
    // These edit the columns of a file by their headings; the other grids are not edited.
    const std::pair<const char*, bool> fileEditors[] = {
        {"--editors", editors}, {"--keys", keys}, {"--dates", dates}, {"--direct", direct}};
    for (const auto& [name, on] : fileEditors)
        if (on && file.empty()) {
            std::fprintf(stderr, "gridview: %s edits the columns of a FILE by their headings (see --help); "
                                 "it needs a FILE and works on no other grid\n", name);
            return 2;
        }
    if (file.empty() && !demo && !controls && !periphery && !moves && !rtl) {
        Usage();
        // Started with nothing at all, as from a desktop's menu.
        if (argc == 1)
            TellInBoxToo("gridview shows a grid file to edit: start it with the FILE to show (.csv, .txt, .xml, "
                         ".grid or .xls), or with --demo; gridview --help lists every option.");
        return 2;
    }
    if (!sheet.empty() && !tools::IsWorkbookFile(file)) {
        std::fprintf(stderr, "gridview: --sheet chooses a sheet of a workbook FILE (.xls); %s\n",
                     file.empty() ? "no FILE was given" : (file + " is no workbook").c_str());
        return 2;
    }
    // These fill a grid of their own: with a file, the demo or one another they would build
    // over cells they do not know (merged areas, nodes, sizes).
    const std::pair<const char*, bool> ownGrids[] = {
        {"--controls", controls}, {"--periphery", periphery}, {"--moves", moves}, {"--rtl", rtl}};
    for (const auto& [name, on] : ownGrids) {
        if (!on) continue;
        std::string clashes;
        if (!file.empty()) clashes = "a file";
        if (demo) clashes += std::string(clashes.empty() ? "" : ", ") + "--demo";
        for (const auto& [other, otherOn] : ownGrids)
            if (otherOn && other != name) clashes += (clashes.empty() ? "" : ", ") + std::string(other);
        if (clashes.empty()) continue;
        std::fprintf(stderr, "gridview: %s shows a grid of its own: it takes no file, no --demo and no other of "
                             "--controls, --periphery, --moves, --rtl beside it (given: %s)\n", name, clashes.c_str());
        return 2;
    }
    const auto look = lookName.empty() ? std::optional<TGridLook>(glXP) : grid::LookFromName(lookName);
    if (!look) {
        const std::string looks =
            KnownNames(glCustom, glCustom, [](int i) { return grid::LookIdentifier(static_cast<TGridLook>(i)); });
        std::fprintf(stderr, "gridview: unknown look %s; the looks are %s\n", lookName.c_str(), looks.c_str());
        return 2;
    }
    const auto style = styleName.empty() ? std::nullopt : grid::StyleFromName(styleName);
    if (!styleName.empty() && !style) {
        const std::string styles = KnownNames(gsOffice2010Black + 1, gsCustom, [](int i) {
            return grid::StyleIdentifier(static_cast<TQuillGridStyle>(i));
        });
        std::fprintf(stderr, "gridview: unknown style %s; the styles are %s\n", styleName.c_str(), styles.c_str());
        return 2;
    }

    // A window to work in needs a display; printing and screenshots draw without one, and
    // opening it anyway (the toolkit, the display server, the session bus) would be most of
    // their time. A backend the user chose stands.
    const bool batch = !pdf.empty() || !screenshot.empty();
    if (batch) setenv("VISTRA_BACKEND", "headless", 0);
    else if (!ui::OpenDisplayOrSay("gridview")) return 1;
    Application->Initialize();
    Application->SetTitle("gridview");
    // The drop-down and date-and-time cell editors come from the editors' library.
    grideditors::RegisterGridEditors();
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetCaption("gridview - " + (file.empty() ? std::string(periphery ? "periphery" : "demo") : file));
    form->SetBounds(40, 40, 800, 480);
    const auto title = gridview::TWindowTitle::Attach(*form);
    auto* grid = new TQuillStringGrid(form);
    grid->SetParent(form);
    // What opening the file has to tell, said once the window shows: the cells, a line each.
    gridview::TOpenedFile opened;
    grid->SetAlign(alClient);
    // Set before the file is read, so that its columns are fitted with room for the buttons.
    grid->SetFilterDropDownAuto(filter);
    // Set before the file is read too: a workbook saved keeps the page setup as read unless the
    // person changed it since.
    tools::UseViewerPrintSettings(*grid, "gridview - " + (file.empty() ? std::string("demo") : file));
    // The window shows at once, telling how far the reading of its file has come.
    std::optional<gridview::TReadingShown> reading;
    if (!batch && !file.empty()) reading.emplace(*form, *grid, file);
    try {
        if (demo) {
            gridview::FillDemoGrid(*grid);
            if (file.empty()) gridview::KeepDemoShape(*grid);
            // The demonstration is edited as every other grid here: typed, pasted and cut cells.
            TGridOptions options = grid->Options();
            options.Include(goEditing);
            grid->SetOptions(options);
        }
        if (!file.empty()) opened = gridview::OpenGridFile(*grid, file, sheet);
        // A file's cells are texts unless asked otherwise: its tags then draw as the demonstration's
        // notes do, and still show in the editor, so that an edit keeps them.
        if (markup) grid->SetEnableHTML(true);
    } catch (const gridview::EReadingStopped&) {
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gridview: cannot read %s: %s\n", file.c_str(), e.what());
        if (!batch) TellInBoxToo("gridview cannot read " + file + ": " + e.what());
        return 1;
    }
    // An empty file opens as a grid to fill: the person is told it has nothing to show, and no
    // page or picture of nothing is made.
    if (const std::optional<std::string> nothing = gridview::NothingToShow(file)) {
        std::fprintf(stderr, "gridview: %s\n", nothing->c_str());
        if (batch) return 1;
    }
    if (!opened.Warning.empty()) std::fprintf(stderr, "gridview: warning: %s\n", opened.Warning.c_str());
    const std::string told = tools::EmptyFormulasMessage(opened.EmptyFormulas);
    if (!told.empty()) std::fprintf(stderr, "gridview: %s: %s\n", file.c_str(), told.c_str());
    if (!file.empty()) {
        // Cells are edited in place and File > Save (Ctrl+S) writes them back to the file.
        TGridOptions options = grid->Options();
        options.Include(goEditing);
        options.Include(goTabs);
        // Headers size and move columns and sort by a click.
        options.Include(goColSizing);
        options.Include(goColMoving);
        grid->SetOptions(options);
        grid->SortSettings().SetShow(true);
        // The row headers number the rows, in print too: no field of the rows, so a sort leaves
        // them where they stand.
        gridview::ShowRowNumbers(*grid);
        // A save writes the cells as they hold their texts: the row numbers are drawn in the row
        // headers, which are not saved, and no other cell shows a text of its own, so the writers
        // read the cells straight from the store.
        grid->SetSaveVirtCells(false);
        grid->SortSettings().SetNormalCellsOnly(true);
        // Texts sort as people read them, "apple" beside "Apple", not every capital first.
        grid->SortSettings().SetIgnoreCase(true);
        // Empty cells go last whichever way a column sorts, as spreadsheets put them.
        grid->SortSettings().SetIgnoreBlanks(true);
        grid->SortSettings().SetBlankPos(blLast);
        // Shift+click on another header sorts by it too: each sorted column's mark holds its place
        // in the order, on the colour of a selection rather than a warning sign's yellow.
        grid->SortSettings().SetIndexShow(true);
        grid->SortSettings().SetIndexColor(clSkyBlue);
        // A text cut off by its cell shows whole when the pointer rests on it.
        grid->SetShowHint(true);
        grid->SetHintShowLargeText(true);
        // A text cut off by its cell ends in an ellipsis; a number or a date is never cut.
        grid->SetEnhTextSize(true);
        gridview::ShowNumbersInRoom(*grid);
    }
    // Row headers select whole rows, column headers whole columns and the corner the grid; a drag
    // along the headers selects every row or column it passes (so column headers no longer move,
    // and no longer sort: a click on the sort row would sort as well as select).
    // The row headers' column sizes by its border in any row.
    if (select) {
        grid->SortSettings().SetShow(false);
        grid->MouseActions().SetSizeFixedCol(true);
        grid->MouseActions().SetRowSelect(true);
        grid->MouseActions().SetColSelect(true);
        grid->MouseActions().SetAllSelect(true);
        TGridOptions options = grid->Options();
        options.Exclude(goColMoving);
        grid->SetOptions(options);
    }
    // A click picks its row, Ctrl+click one more; the clipboard takes the picked rows.
    if (pickRows) grid->MouseActions().SetDisjunctRowSelect(true);
    // A plain click picks its cell, Ctrl+click one more (or drops a picked one).
    if (pickCells) grid->MouseActions().SetDisjunctCellSelect(true);
    // A double click opens a cell's editor, and the end of each edit takes editing away again.
    if (dblClick) grid->MouseActions().SetEditOnDblClickOnly(true);
    // The row under the pointer lights up and links underline only under it.
    if (hover) {
        grid->SetHoverRow(true);
        grid->SetHoverRowColor(clSkyBlue);
        grid->SetURLUnderlineOnHover(true);
    }
    // Selected cells drag out to other windows, moved or copied as the drop
    // decides; a press does not open a cell's editor, so a press on the selection
    // can drag, while typing, F2 and Enter still edit the current cell.
    // Headers drag their columns, and cells, text and columns dragged from other
    // windows drop in.
    if (drag) {
        grid->DragDropSettings().SetOleDropSource(true);
        grid->DragDropSettings().SetOleColumnDragDrop(true);
        grid->DragDropSettings().SetOleDropTarget(true);
        // A dropped name that is no file (a folder, a device, a pipe) is refused and said before
        // anything reads it: reading a device may never end, a pipe waits for its writer.
        grid->OnOleDropFile = [](TObject*, int, int, const std::string& FileName, bool& Allow) {
            try {
                CheckIsFileToOpen(FileName);
            } catch (const EFOpenError& e) {
                Allow = false;
                ShowMessage(std::string(e.what()) + ".");
            }
        };
        grid->Navigation().SetAllowClipboardAlways(true);
        grid->MouseActions().SetRangeSelectAndEdit(true);
        TGridOptions options = grid->Options();
        options.Exclude(goEditing);
        grid->SetOptions(options);
    }
    // A setup the grid refuses is told, not left to end the program.
    try {
        // The columns headed Fruit, Colour, Shape and City edit by drop-downs.
        if (editors) gridview::UseDropDownEditors(*grid);
        // Insert and Delete add and remove rows; Pick and When edit by a button and a date-and-time editor.
        if (keys) gridview::UseRowKeysAndEditButtons(*grid);
        // When edits a date and a time of day, Day a date with its calendar.
        if (dates) gridview::UseDateEditors(*grid);
        // A click opens the clicked cell's editor; Size edits by a list that drops at once.
        if (direct) gridview::UseDirectEditing(*grid);
        // Notes wrap while edited, Qty refuses other text with a balloon, Done ticks by Space, Ctrl+F finds.
        if (lines) gridview::UseWrappedEditing(*grid, *form, title);
        // Negative numbers red, a drawn mark, bands, a background picture, the row indicator and
        // modified rows.
        if (events) gridview::UseCellEvents(*grid);
        // Check boxes, radio buttons, buttons and images in cells, worked by the pointer and Space.
        if (controls) {
            gridview::UseControlColumns(*grid, title);
            TGridOptions options = grid->Options();
            options.Include(goEditing);
            grid->SetOptions(options);
        }
        // A price list with footer sums, the search bar, rich-text notes, a track bar editor and a partner grid.
        if (periphery) gridview::UsePeriphery(*grid, *form, title);
        // Columns moved by their headers, node rows folded by their glyphs, radio groups.
        if (moves) gridview::UseMovesAndNodes(*grid, title);
        // A right-to-left grid of many rows: clicks, header moves and wheel panning reported.
        if (rtl) gridview::UseRightToLeft(*grid, title);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gridview: cannot set the grid up: %s\n", e.what());
        return 1;
    }
    // In every grid, a pasted or typed value its cell cannot hold is refused and told of; after
    // the set-up above, whose paste and validation handlers run after these checks pass.
    gridview::CheckPastedValues(*grid);
    gridview::CheckTypedValues(*grid);
    // A plain number typed over a number shown in a look of its own (1,234, 12.5%, $20.00) is
    // saved to a workbook in that look's format, as the cell was; a value typed or pasted into a
    // cell that keeps a number format shows as the save writes it. After the checks, which may
    // refuse the text.
    spreadsheet::KeepFormatsOfCellsTypedOver(*grid);
    // A balloon with the cell's text shows when the pointer rests on a cell; the first data
    // row's Name has a balloon of its own, with a title and the warning icon.
    grid->Balloon().SetEnable(balloon);
    if (balloon && grid->RowCount() > 1 && grid->ColCount() > 1)
        grid->AddBalloon(1, 1, "Stock low", "Order more before Friday", biWarning);
    // Every header gets a filter button that lists its column's values; a column with empty
    // cells lists "(Empty)" too, whose condition "=" passes only an empty cell. The values of
    // rows a filter hides are listed as well, so a filtered column offers every other choice.
    if (filter) {
        grid->SetFilterIncremental(false);
        grid->OnGetColumnFilter = [grid](TObject*, int Column, TStrings* List) {
            // The row headers hold no field to filter by.
            if (Column < grid->FixedCols()) return;
            for (int r = grid->FixedRows(); r < grid->AllRowCount() - grid->FixedFooters(); ++r)
                if (grid->AllGridCells(Column, r).find_first_not_of(" \t") == std::string::npos) {
                    List->Add("(Empty)==");
                    return;
                }
        };
    }
    grid->SetLook(*look);
    if (style) grid->SetComponentStyle(*style);
    // The window's bars have a thumb as long as the share of the cells in view, as other programs'
    // bars do. The thin bars draw their own, and would get the window's bars beside them.
    grid->SetScrollProportional(scrollName != "metro");
    // The scroll bars' styles: flat bars in a colour of their own, or thin bars over the cells.
    if (scrollName == "flat") {
        grid->SetScrollType(ssFlat);
        grid->SetScrollWidth(12);
        grid->SetScrollColor(clSkyBlue);
    } else if (scrollName == "metro") {
        grid->SetScrollType(ssMetro);
    } else if (!scrollName.empty() && scrollName != "normal") {
        return Usage();
    }
    if (!pdf.empty()) {
        Printer()->SetFileName(pdf);
        try {
            grid->Print();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "gridview: cannot print to %s: %s\n", pdf.c_str(), e.what());
            return 1;
        }
        std::printf("%d pages\n", grid->PrintNrOfPages());
        return 0;
    }
    OpenByF2WithCaretAtEnd(*grid);
    if (reading) reading->Read();
    gridview::AddDocumentMenus(*form, *grid, file, sheet, title, opened.Kept);
    form->Show();
    grid->SetFocus();
    if (screenshot.empty()) {
        gridview::TellNothingToShow(file);
        gridview::TellOpenedFile(opened);
        Application->Run();
        return 0;
    }
    Application->ProcessMessages();
    form->Update();
    TPngImage png;
    png.Assign(&form->Surface());
    png.SaveToFile(screenshot);
    return 0;
}
