#include "spreadsheet/WorkbookCellValues.h"

#include <memory>

#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"
#include "spreadsheet/KeptResultGraphic.h"
#include "spreadsheet/QuillSprd.h"

namespace spreadsheet {

void KeepWorkbookValue(TQuillStringGrid& Grid, int ACol, int ARow, const Variant& Value)
{
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid)) {
        spread->KeepStoredResult(ACol, ARow, Value);
        return;
    }
    if (ACol < 0 || ARow < 0) return;
    const TKeptResult kept{Grid.GetGridCell(ACol, ARow), Value};
    TObject* object = Grid.GetGraphicObjectEx(ACol, ARow);
    if (!object) {
        auto made = std::make_unique<TCellGraphic>();
        KeepResultIn(*made, kept);
        Grid.SetGraphicObjectEx(ACol, ARow, made.release());
        return;
    }
    auto* graphic = dynamic_cast<TCellGraphic*>(object);
    if (graphic && (graphic->CellType() == ctEmpty || graphic->CellType() == ctValue)) KeepResultIn(*graphic, kept);
}

std::optional<Variant> KeptWorkbookValue(TQuillStringGrid& Grid, int ACol, int ARow)
{
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid)) return spread->KeptResult(ACol, ARow);
    if (ACol < 0 || ARow < 0) return std::nullopt;
    const auto kept = ResultKeptIn(dynamic_cast<const TCellGraphic*>(Grid.GetGraphicObjectEx(ACol, ARow)));
    if (!kept || kept->Text != Grid.GetGridCell(ACol, ARow)) return std::nullopt;
    return kept->Value;
}

} // namespace spreadsheet
