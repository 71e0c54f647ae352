// The viewers' printing of a grid: its print settings, the print dialog and the preview.
#include "tools/common/GridPrinting.h"

#include "grid/QuillGrid.h"
#include "grid/model/PrintSettings.h"
#include "grid/print/GridPrinter.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "tools/common/GridPageSetup.h"
#include "tools/common/PagePreview.h"
#include "tools/common/PrintMenu.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace tools {

namespace {

// The orientation Grid's pages are laid out in: its own, unless it leaves the printer's.
TPrinterOrientation PagesOrientation(TQuillStringGrid& Grid)
{
    const TPrintSettings& settings = Grid.PrintSettings();
    return settings.UseDefaultOrientation() ? Printer()->Orientation() : settings.Orientation();
}

// The cells up to the last row and column that hold something, with the headings before them
// (the fixed rows and columns, which show what they show of every row and column): a sheet of
// nothing prints its corner.
TGridRect FilledCells(TQuillStringGrid& Grid)
{
    TGridRect filled{0, 0, Grid.FixedCols(), Grid.FixedRows()};
    for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r)
        for (int c = Grid.FixedCols(); c < Grid.ColCount(); ++c)
            if (!Grid.Cells(c, r).empty()) {
                filled.Right = std::max(filled.Right, c);
                filled.Bottom = std::max(filled.Bottom, r);
            }
    return filled;
}

// The scale the grid's own fitting rule gives a layout whose columns fit the page at Fit.
double RuleScale(TQuillStringGrid& Grid, TFitToPage Rule, const TFitToPageEvent& Own, double Fit)
{
    switch (Rule) {
    case fpNever: return 1;
    case fpShrink: return std::min(Fit, 1.0);
    case fpGrow: return std::max(Fit, 1.0);
    case fpCustom: {
        bool allow = true;
        if (Own) Own(&Grid, Fit, allow);
        return allow ? Fit : 1;
    }
    default: return Fit;
    }
}

// Lays the grid's pages out at Percent of the size its own settings give them until the
// returned guard ends: the columns, the fonts and so the rows scale, and the pages follow. The
// grid asks for a custom scale only where its columns do not fill the page's width exactly: one
// whose columns do prints at its own size.
rtl::ScopeExit<std::function<void()>> ScaleLayout(TQuillStringGrid& Grid, double Percent)
{
    TPrintSettings& settings = Grid.PrintSettings();
    const TFitToPage rule = settings.FitToPage();
    TFitToPageEvent own = Grid.OnFitToPage;
    if (Percent != 100) {
        settings.SetFitToPage(fpCustom);
        Grid.OnFitToPage = [&Grid, rule, own, Percent](TObject*, double& Scale, bool& Allow) {
            Scale = RuleScale(Grid, rule, own, Scale) * Percent / 100;
            Allow = true;
        };
    }
    return rtl::ScopeExit<std::function<void()>>([&Grid, &settings, rule, own] {
        settings.SetFitToPage(rule);
        Grid.OnFitToPage = own;
    });
}

bool PrintThroughDialog(TQuillStringGrid& Grid, TPrintedCells Cells, TPrintDialog& Dialog)
{
    Dialog.SetMaxPage(std::max(1, Grid.PrintNrOfPages()));
    Dialog.SetToPage(Dialog.MaxPage());
    Dialog.SetSelectionAllowed(true);
    Dialog.SetScaleAllowed(true);
    // The dialog offers the orientation the grid prints in, and the grid takes the one chosen.
    Printer()->SetOrientation(PagesOrientation(Grid));
    if (!Dialog.Execute()) return false;
    Grid.PrintSettings().SetOrientation(Printer()->Orientation());
    const bool pages = Dialog.PrintRange() == prPageNums;
    Grid.OnPrintStart = [&Dialog, pages](TObject*, int, int& FromPage, int& ToPage) {
        if (!pages) return;
        FromPage = Dialog.FromPage();
        ToPage = Dialog.ToPage();
    };
    const rtl::ScopeExit forgetDialog([&Grid] { Grid.OnPrintStart = nullptr; });
    const auto scaled = ScaleLayout(Grid, Dialog.Scale());
    if (Dialog.PrintRange() == prSelection) Grid.PrintSelection();
    else if (Cells == TPrintedCells::Filled) Grid.PrintRect(FilledCells(Grid));
    else Grid.Print();
    return true;
}

} // namespace

void UseViewerPrintSettings(TQuillStringGrid& Grid, const std::string& JobName)
{
    TPrintSettings& settings = Grid.PrintSettings();
    settings.SetRepeatFixedRows(true);
    // Columns print as wide as they show (a file's are fitted to their texts up to a limit): a
    // long text is cut at its column's edge on the paper, as on the screen, instead of widening
    // its column past the sheet.
    settings.SetNoAutoSize(true);
    settings.SetRepeatFixedCols(true);
    // Pages show what the screen shows: check boxes, bars and pictures with the texts.
    settings.SetPrintGraphics(true);
    settings.SetPageNr(ppBottomCenter);
    settings.SetPagePrefix("Page");
    settings.SetJobName(JobName);
}

void AddGridPrintItems(TForm& Form, TMenuItem& File, std::function<TQuillStringGrid&()> Grid, TPrintedCells Cells)
{
    auto* setup = new TMenuItem(&Form);
    setup->SetCaption("Page Set&up...");
    setup->OnClick = [&Form, Grid](TObject*) { AskGridPageSetup(Form, Grid().PrintSettings()); };
    File.Add(setup);
    AddPrintItem(Form, File, "grid",
                 [Grid, Cells](TPrintDialog& Dialog) { return PrintThroughDialog(Grid(), Cells, Dialog); });
    auto* preview = new TMenuItem(&Form);
    preview->SetCaption("Print Pre&view...");
    preview->OnClick = [&Form, Grid, Cells](TObject*) {
        try {
            ShowGridPrintPreview(Form, Grid(), Cells);
        } catch (const std::exception& e) {
            ShowMessage(std::string("The grid's pages cannot be shown: ") + e.what());
        }
    };
    File.Add(preview);
}

void ShowGridPrintPreview(TForm& Owner, TQuillStringGrid& Grid, TPrintedCells Cells)
{
    TPreviewPages preview;
    preview.Paper = Printer()->PaperSize(PagesOrientation(Grid));
    // The grid counts its pages as it lays out the one drawn.
    preview.Count = [&Grid] { return std::max(1, Grid.PrintNrOfPages()); };
    const std::optional<TGridRect> filled =
        Cells == TPrintedCells::Filled ? std::optional<TGridRect>(FilledCells(Grid)) : std::nullopt;
    preview.Draw = [&Grid, filled](TCanvas& Canvas, const TRect& Sheet, int Number) {
        Grid.SetPreviewPage(Number);
        if (filled) Grid.PrintPreviewRect(Canvas, Sheet, *filled);
        else Grid.PrintPreview(Canvas, Sheet);
    };
    // Nothing changes the grid while the preview window is open: its pages are measured once.
    Grid.Printing().KeepPreviewMeasures(true);
    const rtl::ScopeExit forget([&Grid] { Grid.Printing().KeepPreviewMeasures(false); });
    ShowPagePreview(Owner, preview);
}

} // namespace tools
