#include "tools/common/EveryRowShown.h"

#include <vector>

#include "grid/QuillGrid.h"
#include "grid/util/AuxLists.h"
#include "platform/rtl/ScopeExit.h"

namespace tools {

namespace {

std::vector<int> HiddenRealRows(const TQuillStringGrid& Grid)
{
    std::vector<int> hidden;
    for (int real = 0; real < Grid.TotalRowCount(); ++real)
        if (Grid.IsHiddenRow(real)) hidden.push_back(real);
    return hidden;
}

// The rows hidden before and shown now.
std::vector<int> Returned(const TQuillStringGrid& Grid, const std::vector<int>& HiddenBefore)
{
    std::vector<int> back;
    for (int real : HiddenBefore)
        if (!Grid.IsHiddenRow(real)) back.push_back(real);
    return back;
}

// The hidden rows by who hid them: each filter pass's, and those hidden otherwise.
struct THiddenRows {
    std::vector<std::vector<int>> Passes;
    std::vector<int> Others;
};

THiddenRows ShowEveryRow(TQuillStringGrid& Grid)
{
    THiddenRows rows;
    rows.Passes.resize(static_cast<std::size_t>(Grid.FilterLevel()));
    std::vector<int> hidden = HiddenRealRows(Grid);
    // Passes come back last one first, as removing a filter shows them.
    for (int pass = Grid.FilterLevel() - 1; pass >= 0; --pass) {
        Grid.SetFilterLevel(pass + 1);
        Grid.UnHideRowList();
        rows.Passes[static_cast<std::size_t>(pass)] = Returned(Grid, hidden);
        hidden = HiddenRealRows(Grid);
    }
    Grid.SetFilterLevel(0);
    rows.Others = std::move(hidden);
    Grid.UnHideRowsAll();
    return rows;
}

void HideAgain(TQuillStringGrid& Grid, const THiddenRows& Rows)
{
    for (std::size_t i = 0; i < Rows.Others.size();) {
        std::size_t end = i + 1;
        while (end < Rows.Others.size() && Rows.Others[end] == Rows.Others[end - 1] + 1) ++end;
        Grid.HideRows(Rows.Others[i], Rows.Others[end - 1]);
        i = end;
    }
    // Each pass hides its rows as the next filter level.
    for (const std::vector<int>& pass : Rows.Passes) {
        TIntList list(-1, -1);
        for (int real : pass) list.Add(Grid.DisplRowIndex(real));
        Grid.HideRowList(list);
    }
}

} // namespace

void WithEveryRowShown(TQuillStringGrid& Grid, const std::function<void()>& Work)
{
    if (Grid.NumHiddenRows() == 0) {
        Work();
        return;
    }
    const TGridRect selection = Grid.Selection();
    const int topRow = Grid.TopRow();
    Grid.BeginUpdate();
    rtl::ScopeExit endUpdate([&Grid] { Grid.EndUpdate(); });
    const THiddenRows hidden = ShowEveryRow(Grid);
    rtl::ScopeExit hideAgain([&] {
        HideAgain(Grid, hidden);
        // The same rows are shown again, so the display indexes name the rows they named.
        if (Grid.Selection() != selection) Grid.SetSelection(selection);
        if (Grid.TopRow() != topRow) Grid.SetTopRow(topRow);
    });
    Work();
}

} // namespace tools
