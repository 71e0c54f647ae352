// The grid's files: their settings, the model they read and fill, and the grid's side of them.
#include "grid/files/GridFiles.h"

#include "grid/model/BehaviourSettings.h"

namespace grid::files {

TGridFiles::TGridFiles(TGridModel& Model, std::unique_ptr<TGridFileOwner> Owner)
    : FModel(Model), FOwner(std::move(Owner)), FHTMLSettings(std::make_unique<THTMLSettings>()),
      FClipboard(Model, *FOwner)
{
}

TGridFiles::~TGridFiles() = default;

void TGridFiles::CellsLoaded() { FOwner->CellsChanged({0, 0, FOwner->Lines.ColCount(), FOwner->Lines.RowCount()}); }

void TGridFiles::PasteSelection(const TGridRect& Selection, bool WholeRows)
{
    FClipboard.PasteSelection(Selection, WholeRows ? FOwner->Lines.FixedCols() : Selection.Left);
}

} // namespace grid::files
