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

// Shows every row; Passes receives each filter pass's rows, Others the rows hidden otherwise.
void ShowEveryRow(TQuillStringGrid& Grid, std::vector<std::vector<int>>& Passes, std::vector<int>& Others)
{
    Passes.resize(static_cast<std::size_t>(Grid.FilterLevel()));
    std::vector<int> hidden = HiddenRealRows(Grid);
    // Passes come back last one first, as removing a filter shows them.
    for (int pass = Grid.FilterLevel() - 1; pass >= 0; --pass) {
        Grid.SetFilterLevel(pass + 1);
        Grid.UnHideRowList();
        Passes[static_cast<std::size_t>(pass)] = Returned(Grid, hidden);
        hidden = HiddenRealRows(Grid);
    }
    Grid.SetFilterLevel(0);
    Others = std::move(hidden);
    Grid.UnHideRowsAll();
}

void HideAgain(TQuillStringGrid& Grid, const std::vector<std::vector<int>>& Passes, const std::vector<int>& Others)
{
    for (std::size_t i = 0; i < Others.size();) {
        std::size_t end = i + 1;
        while (end < Others.size() && Others[end] == Others[end - 1] + 1) ++end;
        Grid.HideRows(Others[i], Others[end - 1]);
        i = end;
    }
    // Each pass hides its rows as the next filter level.
    for (const std::vector<int>& pass : Passes) {
        TIntList list(-1, -1);
        for (int real : pass) list.Add(Grid.DisplRowIndex(real));
        Grid.HideRowList(list);
    }
}

} // namespace

TEveryRowShown::TEveryRowShown(TQuillStringGrid& Grid) : FGrid(Grid)
{
    if (Grid.NumHiddenRows() == 0) return;
    FSelection = Grid.Selection();
    FTopRow = Grid.TopRow();
    Grid.BeginUpdate();
    rtl::ScopeExit endUpdate([&Grid] { Grid.EndUpdate(); });
    ShowEveryRow(Grid, FPasses, FOthers);
    endUpdate.Release();
    FShown = true;
}

TEveryRowShown::~TEveryRowShown()
{
    if (!FShown) return;
    const rtl::ScopeExit endUpdate([this] { FGrid.EndUpdate(); });
    HideAgain(FGrid, FPasses, FOthers);
    // The same rows are shown again, so the display indexes name the rows they named.
    if (FGrid.Selection() != FSelection) FGrid.SetSelection(FSelection);
    if (FGrid.TopRow() != FTopRow) FGrid.SetTopRow(FTopRow);
}

void WithEveryRowShown(TQuillStringGrid& Grid, const std::function<void()>& Work)
{
    const TEveryRowShown shown(Grid);
    Work();
}

} // namespace tools
