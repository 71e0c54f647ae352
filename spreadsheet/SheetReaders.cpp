#include "spreadsheet/SheetReaders.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "spreadsheet/FilledCells.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SpreadSheetSource.h"
#include "spreadsheet/WorkbookSheetRoom.h"

TSheetReaders::TSheetReaders(TQuillGridWorkbook& Book, TMakeReader MakeReader, TNameOf NameOf, TReadyShown ReadyShown)
    : FBook(Book), FMakeReader(std::move(MakeReader)), FNameOf(std::move(NameOf)), FReadyShown(std::move(ReadyShown))
{
}

TSheetReaders::~TSheetReaders() { Detach(); }

TQuillSpreadGrid* TSheetReaders::Shown() const { return dynamic_cast<TQuillSpreadGrid*>(FBook.Grid()); }

TQuillSpreadGrid* TSheetReaders::Reader(int Index) const
{
    const auto reader = FReaders.find(Index);
    return reader == FReaders.end() ? nullptr : reader->second.get();
}

void TSheetReaders::Detach()
{
    // Every grid lets go of the binder before the readers go.
    if (TQuillSpreadGrid* shown = Shown()) shown->SetBinder(nullptr);
    for (auto& [index, grid] : FReaders) grid->SetBinder(nullptr);
    FReaders.clear();
    FLeftReaders.clear();
    FBinder.Grids().Clear();
    FBound = {};
}

void TSheetReaders::Unbind() { Detach(); }

void TSheetReaders::NoteBound()
{
    const int shown = FBook.ActiveSheet();
    FBound = {shown, shown >= 0 ? FBook.Sheets().GetItem(shown)->ID() : -1, FBook.Sheets().Count()};
}

void TSheetReaders::BindAll()
{
    TQuillSpreadGrid* shown = Shown();
    if (!shown) return;
    Detach();
    FReadyShown(*shown);
    for (int k = 0; k < FBook.Sheets().Count(); ++k) {
        TQuillSpreadGrid* grid = shown;
        if (k != FBook.ActiveSheet()) grid = (FReaders[k] = FMakeReader(k)).get();
        TGridBinderItem* item = FBinder.Grids().Add();
        item->SetGrid(grid);
        item->SetName(FNameOf(k));
    }
    for (auto& [index, grid] : FReaders) grid->SetBinder(&FBinder);
    shown->SetBinder(&FBinder);
    // A range past the data a sheet stores, on this sheet or another, reads empty cells there
    // as on a saved sheet, not cells outside the grid.
    spreadsheet::MakeRoomForNamedCells(*shown);
    for (auto& [index, grid] : FReaders) spreadsheet::MakeRoomForNamedCells(*grid);
    shown->RecalcBoundGrids();
    NoteBound();
}

std::vector<TQuillSpreadGrid*> GridAndItsReaders(TQuillSpreadGrid& Grid)
{
    std::vector<TQuillSpreadGrid*> grids{&Grid};
    std::unordered_set<const spreadsheet::calc::TCalcSheet*> taken{&Grid.SheetSource()};
    // Each grid's list is walked once: its entries name the grids whose formulas read it.
    for (std::size_t k = 0; k < grids.size(); ++k) {
        const TCellRefList& list = grids[k]->CellRefList();
        for (int e = 0; e < list.Span(); ++e) {
            spreadsheet::calc::TCalcSheet* reader = list.Entry(e).DstGrd;
            if (reader && taken.insert(reader).second)
                grids.push_back(&spreadsheet::TSpreadSheetSource::GridOf(reader));
        }
    }
    return grids;
}

namespace {

// The formula cells of grids other than Besides whose entries Grid's list holds: the formulas
// of other sheets that read Grid.
void AddOtherReaders(TQuillSpreadGrid& Grid, const std::vector<const TQuillSpreadGrid*>& Besides,
                     std::vector<std::pair<spreadsheet::calc::TCalcSheet*, TGridCoord>>& Readers)
{
    TCellRefList& list = Grid.CellRefList();
    const auto besides = [&](spreadsheet::calc::TCalcSheet* Sheet) {
        return std::any_of(Besides.begin(), Besides.end(),
                           [&](const TQuillSpreadGrid* grid) { return grid && &grid->SheetSource() == Sheet; });
    };
    for (int k = 0; k < list.Span(); ++k) {
        const TCellRef& ref = list.Entry(k);
        if (!ref.DstGrd || besides(ref.DstGrd)) continue;
        // A formula's entries lie side by side as it added them: it is listed once.
        if (Readers.empty() || Readers.back() != std::pair{ref.DstGrd, ref.Dst}) Readers.emplace_back(ref.DstGrd, ref.Dst);
    }
}

// The formulas of Grid in error for a sheet they found no grid by find the cells they read
// anew; true when Grid has any.
bool ReadUnknownNamesAgain(TQuillSpreadGrid& Grid)
{
    std::vector<TGridCoord> formulas;
    spreadsheet::FilledCells(Grid, {Grid.FixedCols(), Grid.FixedRows(), Grid.ColCount() - 1, Grid.RowCount() - 1},
                             formulas, TQuillSpreadGrid::IsFormulaText);
    bool any = false;
    for (const TGridCoord cell : formulas)
        if (Grid.HasError(cell.X, cell.Y) && Grid.CellErrorKind(cell.X, cell.Y) == feInvalidGridReference) {
            Grid.ReadCellsAgain(cell.X, cell.Y);
            any = true;
        }
    return any;
}

} // namespace

void TSheetReaders::ShownLeaving()
{
    TQuillSpreadGrid* shown = Shown();
    if (!shown || FBound.Shown < 0) return;
    AddOtherReaders(*shown, {shown}, FLeftReaders);
    shown->SetBinder(nullptr);
}

bool TSheetReaders::SheetAddedLast() const
{
    const int left = FBound.Shown;
    const int sheets = FBook.Sheets().Count();
    return left >= 0 && sheets == FBound.Sheets + 1 && FBook.ActiveSheet() == sheets - 1 &&
           FBook.Sheets().GetItem(left)->ID() == FBound.ShownID && FBook.Sheets().GetItem(left)->Data().Size() > 0 &&
           !Reader(sheets - 1);
}

bool TSheetReaders::ShownRemoved() const
{
    const int removed = FBound.Shown;
    const int entered = FBook.ActiveSheet();
    const int sheets = FBook.Sheets().Count();
    if (removed < 0 || removed >= FBound.Sheets || sheets != FBound.Sheets - 1 || entered < 0 ||
        static_cast<int>(FReaders.size()) != sheets)
        return false;
    for (int k = 0; k < sheets; ++k)
        if (FBook.Sheets().GetItem(k)->ID() == FBound.ShownID) return false;
    // The sheets after it keep their names (a name that followed the index would not).
    for (int k = removed; k < sheets; ++k)
        if (FBinder.Grids().GetItem(k + 1)->Name() != FNameOf(k)) return false;
    // The readers are still numbered as the sheets were before the one removed went.
    return Reader(entered < removed ? entered : entered + 1) != nullptr;
}

TQuillSpreadGrid& TSheetReaders::MakeLeftReader(int Left)
{
    TQuillSpreadGrid& made = *(FReaders[Left] = FMakeReader(Left));
    FBinder.Grids().GetItem(Left)->SetGrid(&made);
    return made;
}

void TSheetReaders::ShownChanged()
{
    TQuillSpreadGrid* shown = Shown();
    const int entered = FBook.ActiveSheet();
    const int left = FBound.Shown;
    const int sheets = FBook.Sheets().Count();
    const bool switched = shown && left >= 0 && left != entered && entered >= 0 && sheets == FBound.Sheets &&
                          left < sheets && FBook.Sheets().GetItem(left)->ID() == FBound.ShownID &&
                          FBook.Sheets().GetItem(left)->Data().Size() > 0 && Reader(entered);
    const bool added = shown && !switched && SheetAddedLast();
    const bool removed = shown && !switched && !added && ShownRemoved();
    if (!switched && !added && !removed) {
        BindAll();
        return;
    }
    // The formulas of the other sheets that read the sheet left (or removed), and those that
    // read the sheet entered, let go of the grid they read it in, and find the grid that holds
    // it now once the binder names that one; the formulas of the sheet entered are its own again.
    std::vector<TReaderCell> readers = std::exchange(FLeftReaders, {});
    if (removed) {
        FBinder.Grids().Delete(left);
        std::map<int, std::unique_ptr<TQuillSpreadGrid>> renumbered;
        for (auto& [index, grid] : FReaders) renumbered[index > left ? index - 1 : index] = std::move(grid);
        FReaders = std::move(renumbered);
    }
    std::unique_ptr<TQuillSpreadGrid> gone;
    if (!added) {
        gone = std::move(FReaders[entered]);
        FReaders.erase(entered);
        std::erase_if(readers, [&](const auto& Reader) { return Reader.first == &gone->SheetSource(); });
    }
    AddOtherReaders(*shown, {shown, gone.get()}, readers);
    if (gone) AddOtherReaders(*gone, {shown, gone.get()}, readers);
    shown->SetBinder(nullptr);
    if (gone) gone->SetBinder(nullptr);
    FReadyShown(*shown);
    TQuillSpreadGrid* made = removed ? nullptr : &MakeLeftReader(left);
    if (added) {
        TGridBinderItem* item = FBinder.Grids().Add();
        item->SetName(FNameOf(entered));
        item->SetGrid(shown);
    } else {
        FBinder.Grids().GetItem(entered)->SetGrid(shown);
    }
    gone.reset();
    if (made) made->SetBinder(&FBinder);
    shown->SetBinder(&FBinder);
    for (const auto& [sheet, cell] : readers)
        spreadsheet::TSpreadSheetSource::GridOf(sheet).ReadCellsAgain(cell.X, cell.Y);
    // A formula that named no sheet may name the one added.
    bool named = false;
    if (added)
        for (auto& [index, grid] : FReaders) named = ReadUnknownNamesAgain(*grid) || named;
    // What read the sheet removed, or named the one added, gives another result, which the
    // formulas reading it on any sheet follow: every formula is computed, no sheet read again.
    // Otherwise neither stream holds results: those sheets are computed, what other sheets
    // computed stands.
    if (removed || named)
        shown->RecalcBoundGrids();
    else
        TQuillSpreadGrid::RecalcTogether({shown, made});
    NoteBound();
}
