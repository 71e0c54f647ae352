#include "spreadsheet/SheetReaders.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/QuillSprd.h"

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
    shown->RecalcBoundGrids();
    NoteBound();
}

namespace {

// The formula cells of grids other than Besides whose entries Grid's list holds: the formulas
// of other sheets that read Grid.
void AddOtherReaders(TQuillSpreadGrid& Grid, const std::vector<const TQuillSpreadGrid*>& Besides,
                     std::vector<std::pair<TQuillSpreadGrid*, TGridCoord>>& Readers)
{
    TCellRefList& list = Grid.CellRefList();
    for (int k = 0; k < list.Span(); ++k) {
        const TCellRef& ref = list.Entry(k);
        if (!ref.DstGrd || std::find(Besides.begin(), Besides.end(), ref.DstGrd) != Besides.end()) continue;
        // A formula's entries lie side by side as it added them: it is listed once.
        if (Readers.empty() || Readers.back() != std::pair{ref.DstGrd, ref.Dst}) Readers.emplace_back(ref.DstGrd, ref.Dst);
    }
}

} // namespace

void TSheetReaders::ShownLeaving()
{
    TQuillSpreadGrid* shown = Shown();
    if (!shown || FBound.Shown < 0) return;
    AddOtherReaders(*shown, {shown}, FLeftReaders);
    shown->SetBinder(nullptr);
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
    if (!switched) {
        BindAll();
        return;
    }
    std::unique_ptr<TQuillSpreadGrid> gone = std::move(FReaders[entered]);
    FReaders.erase(entered);
    // The formulas of the other sheets that read either sheet let go of the grid they read it in,
    // and find the grid that holds it now once the binder names that one; the formulas of the
    // sheet entered are its own again.
    std::vector<std::pair<TQuillSpreadGrid*, TGridCoord>> readers = std::exchange(FLeftReaders, {});
    std::erase_if(readers, [&](const auto& Reader) { return Reader.first == gone.get(); });
    AddOtherReaders(*shown, {shown, gone.get()}, readers);
    AddOtherReaders(*gone, {shown, gone.get()}, readers);
    shown->SetBinder(nullptr);
    gone->SetBinder(nullptr);
    FReadyShown(*shown);
    TQuillSpreadGrid& made = *(FReaders[left] = FMakeReader(left));
    FBinder.Grids().GetItem(left)->SetGrid(&made);
    FBinder.Grids().GetItem(entered)->SetGrid(shown);
    gone.reset();
    made.SetBinder(&FBinder);
    shown->SetBinder(&FBinder);
    for (const auto& [grid, cell] : readers) grid->ReadCellsAgain(cell.X, cell.Y);
    // Neither stream holds results: the two sheets are computed, what other sheets computed stands.
    TQuillSpreadGrid::RecalcTogether({shown, &made});
    NoteBound();
}
