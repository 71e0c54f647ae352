/*
 * Turns a grid into a price list of 30 made-up rows with a footer strip, a search bar, a slider
 * editor and a second grid of subtotals. What happens in the window reaches its title through two
 * lambdas: one works out the subtotals anew, the other composes the title's answer from both grids
 * and from a static record of the last search and slider value. An edit or a change of cells runs
 * the first and then the second, while scrolling, column sizing, sliding and searching run the
 * second alone.
 */
#include "tools/gridview/Periphery.h"

#include <string>
#include <vector>

#include "grid/interact/EditLink.h"
#include "grid/QuillGrid.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/SearchFooter.h"
#include "grid/model/FloatingFooter.h"
#include "grid/paint/RichText.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "tools/gridview/SearchAnswer.h"
#include "tools/gridview/SearchBarKey.h"
#include "tools/gridview/WindowTitle.h"
#include "platform/ui/VirtualKeys.h"

namespace gridview {

namespace {

// Column 0 holds the row numbers, so the data columns count from 1.
constexpr int ItemCol = 1, QtyCol = 2, PriceCol = 3, NoteCol = 4, RatingCol = 5;
constexpr int Items = 30;

const char* const Fruits[] = {"apple", "pear", "plum", "cherry", "peach", "grape", "lemon", "melon", "kiwi", "fig"};

// The rating column is edited by a track bar of 0 to 10: arrows move it,
// Return, Tab, Up and Down end the edit.
class TSliderLink final : public TEditLink {
public:
    using TEditLink::TEditLink;
    TWinControl* GetEditControl() override { return FBar; }
    void CreateEditor(TWinControl* AParent) override
    {
        FBar = new TTrackBar(this);
        FBar->SetParent(AParent);
        FBar->SetVisible(false);
        FBar->SetRange(0, 10);
        // The bar knows nothing of the edit it serves: its keys and its loss of focus are passed
        // to the handlers inherited from TEditLink.
        FBar->OnKeyDown = [this](TObject* Sender, unsigned short& Key, TShiftState Shift) {
            EditKeyDown(Sender, Key, Shift);
        };
        FBar->OnExit = [this](TObject* Sender) { FormExit(Sender); };
        // OnSlide may be empty, so the bar also works with no listener.
        FBar->OnChange = [this](TObject*) {
            if (OnSlide) OnSlide(FBar->Position());
        };
    }
    std::string GetEditorValue() override { return std::to_string(FBar->Position()); }
    void SetEditorValue(const std::string& s) override
    {
        // Digits are gathered from the left and other characters skipped: "10" gives 1, then 10,
        // and an empty cell gives 0.
        int value = 0;
        for (const char c : s)
            if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
        FBar->SetPosition(value);
    }
    std::function<void(int)> OnSlide;

private:
    TTrackBar* FBar = nullptr;
};

// Until the first search and the first slide the title shows these defaults, "search none" and
// "rating -1"; -1 lies outside the bar's range, so it cannot be mistaken for a rating.
struct TPeripheryState {
    std::string Found = "none";
    int Slider = -1;
};

// The styles of the current row's note.
std::string NoteStyles(TQuillStringGrid& Grid)
{
    std::vector<grid::TRichRun> runs;
    Grid.CellToRich(NoteCol, Grid.Row(), runs);
    bool bold = false, raised = false;
    // One bold run and one raised run are enough, and they need not be the same run: together they
    // give "bold+super". A note without runs is "plain".
    for (const grid::TRichRun& run : runs) {
        bold = bold || run.Bold;
        raised = raised || run.Offset > 0;
    }
    return std::string(bold ? "bold" : "plain") + (raised ? "+super" : "");
}

} // namespace

void UsePeriphery(TQuillStringGrid& Grid, TForm& Form, const std::shared_ptr<TWindowTitle>& Title)
{
    // Static, because the handlers below use it long after this function has returned; they name
    // it without capturing it. Every call shares the one record.
    static TPeripheryState state;
    Grid.SetColCount(6);
    // 32 rows: the header in row 0, the items in rows 1 to 30 and the footer in row 31.
    Grid.SetRowCount(Items + 2);
    Grid.SetFixedCols(1);
    Grid.SetFixedRows(1);
    Grid.SetDefaultRowHeight(22);
    Grid.SetColWidths(0, 30);
    Grid.SetColWidths(NoteCol, 200);
    // The row numbers are headers, not data: a save writes the header row and the items.
    Grid.SetSaveFixedCells(false);
    Grid.SetSaveFixedRows(true);
    const char* headers[] = {"", "Item", "Qty", "Price", "Note", "Rating"};
    for (int c = 0; c < 6; ++c) Grid.SetCells(c, 0, headers[c]);
    // The values follow from the row number, so results can be checked by hand. Quantities run 2,
    // 3, 4, 1 and prices 2, 4, 6, so the columns add up to 75 and 930. The fruits repeat after ten
    // rows, and r % 11 keeps ratings within the bar's 0 to 10.
    for (int r = 1; r <= Items; ++r) {
        Grid.SetCells(0, r, std::to_string(r));
        Grid.SetCells(ItemCol, r, Fruits[(r - 1) % 10]);
        Grid.SetCells(QtyCol, r, std::to_string(r % 4 + 1));
        Grid.SetCells(PriceCol, r, std::to_string(r * 2));
        Grid.SetCells(RatingCol, r, std::to_string(r % 11));
    }
    // The options are read, extended and set back as a whole, which keeps those already on.
    TGridOptions options = Grid.Options();
    options.Include(goEditing);
    options.Include(goColSizing);
    Grid.SetOptions(options);

    // The last row is the footer strip: the sums of Qty and Price.
    TFloatingFooter& footer = Grid.FloatingFooter();
    footer.SetVisible(true);
    footer.SetBorderColor(clNavy);
    footer.SetColumnCalc(QtyCol, acSUM);
    footer.SetColumnCalc(PriceCol, acSUM);
    Grid.SetCells(ItemCol, Grid.RowCount() - 1, "Total");

    TSearchFooter& search = Grid.SearchFooter();
    search.SetShowMatchCase(true);
    search.SetAlwaysHighLight(true);
    search.SetFindNextCaption("Find &next");
    search.SetFindPrevCaption("Find &previous");
    search.SetHighLightCaption("Highlight");
    search.SetMatchCaseCaption("Match case");
    search.SetHintFindNext("Find next occurrence");
    search.SetHintFindPrev("Find previous occurrence");
    search.SetHintClose("Close");
    search.SetColor(0xF0E0D0);
    search.SetColorTo(clWhite);

    auto* link = new TSliderLink(&Form);
    // Left and Right move the slider; the other keys end the edit.
    link->WantKeyLeftRight = true;
    Grid.SetEditLink(link);
    // Columns not named here leave Kind as it came. The rating column alone asks for the custom
    // editor, the slider link set above.
    Grid.OnGetEditorType = [](TObject*, int ACol, int, TEditorType& Kind) {
        if (ACol == NoteCol) Kind = edRichEdit;
        else if (ACol == RatingCol) Kind = edCustom;
        // Quantities and prices are whole numbers: their editors take digits and a sign only.
        else if (ACol == QtyCol || ACol == PriceCol) Kind = edNumeric;
    };
    // The footer writes its sums as floats; the whole-number columns show them whole.
    // Every other number shows as it is stored.
    Grid.OnGetFloatFormat = [](TObject*, int ACol, int, bool& IsFloat, std::string& Format) {
        IsFloat = ACol == QtyCol || ACol == PriceCol;
        if (IsFloat) Format = "%.0f";
    };

    // The partner below shows each row's subtotal.
    auto* partner = new TQuillStringGrid(&Form);
    partner->SetParent(&Form);
    partner->SetAlign(alBottom);
    partner->SetHeight(150);
    partner->SetColCount(3);
    // As many rows as the grid above, so that equal row numbers stand for the same item when the
    // two scroll together.
    partner->SetRowCount(Grid.RowCount());
    partner->SetDefaultRowHeight(22);
    partner->SetColWidths(0, 30);
    partner->SetCells(1, 0, "Item");
    partner->SetCells(2, 0, "Subtotal");
    // This loop runs through the last row as well, so the "Total" label is copied too; the
    // subtotals below stop one row earlier.
    for (int r = 1; r < partner->RowCount(); ++r) {
        partner->SetCells(0, r, std::to_string(r));
        partner->SetCells(1, r, Grid.Cells(ItemCol, r));
    }
    const auto subtotals = [&Grid, partner] {
        for (int r = 1; r < Grid.RowCount() - 1; ++r) {
            // Ints throws on text that is no whole number. What was not read stays 0, so such a
            // row shows a subtotal of 0 and the loop goes on. Row 3 starts with 4 * 6 = 24.
            int qty = 0, price = 0;
            try {
                qty = Grid.Ints(QtyCol, r);
                price = Grid.Ints(PriceCol, r);
            } catch (const Exception&) {
            }
            partner->SetCells(2, r, std::to_string(qty * price));
        }
    };
    subtotals();
    // Both scroll together, the columns below keep the widths of those above,
    // and a row chosen below becomes the current row above.
    Grid.SyncGrid().SetGrid(partner);
    Grid.SyncGrid().SetScrollVertical(true);
    Grid.SyncGrid().SetScrollHorizontal(true);
    // The link is set in both directions, so that scrolling either grid moves the other; only the
    // lower one passes on its chosen row.
    partner->SyncGrid().SetGrid(&Grid);
    partner->SyncGrid().SetScrollVertical(true);
    partner->SyncGrid().SetSelectionRow(true);

    Title->SetName("gridview - periphery");
    // An answer replaces the one before it, so each report writes all the parts, not just the one
    // that changed. The footer row is looked up each time, as the row count may have changed.
    const auto report = [&Grid, Title, partner] {
        const int footerRow = Grid.RowCount() - 1;
        Title->SetAnswer("sum " + Grid.GetFormattedCell(QtyCol, footerRow) + " " +
                        Grid.GetFormattedCell(PriceCol, footerRow) + " | search " + state.Found + " | note " +
                        NoteStyles(Grid) + " | rating " + std::to_string(state.Slider) + " | top " +
                        std::to_string(Grid.TopRow()) + "/" + std::to_string(partner->TopRow()) + " | item width " +
                        std::to_string(Grid.ColWidths(ItemCol)) + "/" + std::to_string(partner->ColWidths(ItemCol)));
    };
    // Tells of each move of the bar while the edit is still open, before the cell has the value.
    link->OnSlide = [report](int Value) {
        state.Slider = Value;
        report();
    };
    // The handler already set is captured before it is replaced and runs first; without this it
    // would be lost. The subtotals come before the report, as they do after a change of several
    // cells.
    Grid.OnEditCellDone = [report, subtotals, earlier = Grid.OnEditCellDone](TObject* Sender, int ACol, int ARow) {
        if (earlier) earlier(Sender, ACol, ARow);
        subtotals();
        report();
    };
    // Cells changed together (an undo, a paste): the sums follow as well.
    Grid.OnCellsChanged = [report, subtotals, earlier = Grid.OnCellsChanged](TObject* Sender, TRect R) {
        if (earlier) earlier(Sender, R);
        subtotals();
        report();
    };
    // The outcome is kept as text in the state, so later reports for other reasons still show the
    // last search.
    Grid.OnSearchFooterAction = [report, &Grid](TObject*, std::string Value, int ACol, int ARow,
                                                TSearchAction Action) {
        state.Found = SearchAnswer(Grid, Value, ACol, ARow, Action);
        report();
    };
    Grid.OnSearchFooterClose = [report](TObject*) {
        state.Found = "closed";
        report();
    };
    // Scrolling and sizing change no cell value, so the subtotals are left as they are.
    Grid.OnTopLeftChanged = [report](TObject*) { report(); };
    Grid.OnEndColumnSize = [report](TObject*, int) { report(); };
    partner->OnTopLeftChanged = [report](TObject*) { report(); };
    // Chains onto the window's key handler: keys other than Ctrl+F still reach the one set before.
    OpenSearchBarByCtrlF(Form, Grid);
    report();
}

} // namespace gridview
