#include "spreadsheet/WorkbookCellValues.h"

#include <memory>

#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"
#include "spreadsheet/KeptResultGraphic.h"
#include "spreadsheet/QuillSprd.h"

namespace spreadsheet {

TKeptResultGraphic* KeptResultGraphicOf(TQuillStringGrid& Grid, int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0) return nullptr;
    TObject* object = Grid.GetGraphicObjectEx(ACol, ARow);
    if (auto* kept = dynamic_cast<TKeptResultGraphic*>(object)) return kept;
    auto* graphic = dynamic_cast<TCellGraphic*>(object);
    // An object the program gave the cell is its own business.
    if (object && !graphic) return nullptr;
    auto made = std::make_unique<TKeptResultGraphic>();
    // A picture or a comment of the cell stays, in the object that now keeps the value too.
    if (graphic) made->Assign(graphic);
    TKeptResultGraphic* kept = made.get();
    Grid.SetGraphicObjectEx(ACol, ARow, made.release());
    // The cell owned its graphic, unless it was a check box mirroring a text or a row flag.
    if (graphic && graphic->CellType() != ctVirtCheckBox && graphic->CellType() != ctRowCheckBox) delete graphic;
    return kept;
}

void KeepWorkbookValue(TQuillStringGrid& Grid, int ACol, int ARow, const Variant& Value)
{
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid)) {
        spread->KeepStoredResult(ACol, ARow, Value);
        return;
    }
    if (TKeptResultGraphic* kept = KeptResultGraphicOf(Grid, ACol, ARow))
        kept->Keep({Grid.GetGridCell(ACol, ARow), Value});
}

const Variant* KeptWorkbookValue(TQuillStringGrid& Grid, int ACol, int ARow)
{
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid)) return spread->KeptResult(ACol, ARow);
    if (ACol < 0 || ARow < 0) return nullptr;
    const auto* kept = dynamic_cast<const TKeptResultGraphic*>(Grid.GetGraphicObjectEx(ACol, ARow));
    return kept ? kept->ResultFor(Grid.GetGridCell(ACol, ARow)) : nullptr;
}

} // namespace spreadsheet
