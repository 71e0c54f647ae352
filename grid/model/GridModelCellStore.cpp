// The cell store by real row, across hidden rows: texts, the application's
// objects in cells, a copy of another grid's cells, and the property and
// slim objects freed with their cells.
#include "grid/model/GridModelCellStore.h"

#include <memory>

#include "grid/util/CellPropertyObject.h"
#include "grid/util/SlimCellObject.h"
#include "grid/model/GridModel.h"
#include "platform/classes/Object.h"

namespace grid {

void TGridModel::SetHiddenCellObject(int ACol, int AReal, TObject* Value, TCellStoreOwner& Owner)
{
    auto* props = dynamic_cast<TCellPropertyObject*>(FRows.Object(ACol, AReal));
    if (!props) {
        // The property object made takes what a slim object in the slot kept; the slim object
        // is freed once the slot holds the new one (a failure to make it leaves the slot as it was).
        TObject* held = FRows.Object(ACol, AReal);
        TObject* made = Owner.NewCellProperties(ACol, AReal);
        FRows.SetObject(ACol, AReal, made);
        const std::unique_ptr<TObject> slim{TSlimCellObject::From(held)};
        props = dynamic_cast<TCellPropertyObject*>(made);
    }
    props->SetCellObject(reinterpret_cast<std::uintptr_t>(Value));
}

void TGridModel::AssignCells(const TGridModel& Source, int Cols, int Rows, TCellStoreOwner& Owner)
{
    Owner.UnHideRowsAll();
    Owner.UnHideColumnsAll();
    Owner.ClearRect(0, 0, Owner.Lines.TotalColCount() - 1, Owner.Lines.RowCount() - 1);
    Owner.SetColCount(Cols);
    Owner.SetRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) FRows.SetText(c, r, Source.FRows.Text(c, r));
    for (int r = Rows - 1; r >= 0; --r)
        if (Source.FRows.IsHidden(r)) Owner.HideRow(r);
    for (int c = 0; c < Cols; ++c)
        if (Source.FColumns.IsHidden(c)) Owner.HideColumn(c);
}

void TGridModel::FreeCellObject(TObject* Object) { FreeCellSlotObject(Object); }

void TGridModel::FreeRowObjects(int AReal)
{
    FRows.Row(AReal).Objects.ForEach([](TObject*& object) {
        FreeCellObject(object);
        object = nullptr;
    });
}

} // namespace grid
