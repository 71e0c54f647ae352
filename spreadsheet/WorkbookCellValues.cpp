#include "spreadsheet/WorkbookCellValues.h"

#include <memory>

#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"
#include "spreadsheet/KeptResultGraphic.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/TypedInFormat.h"

namespace spreadsheet {

void KeepWorkbookValue(TQuillStringGrid& Grid, int ACol, int ARow, const Variant& Value,
                       const std::optional<std::string>& Format)
{
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid)) {
        spread->KeepStoredResult(ACol, ARow, Value);
        if (Format) spread->KeepNumberFormat(ACol, ARow, *Format);
        return;
    }
    if (ACol < 0 || ARow < 0) return;
    const auto keep = [&](TCellGraphic& Graphic) {
        KeepResultIn(Graphic, {Grid.GetGridCell(ACol, ARow), Value});
        if (Format) KeepFormatIn(Graphic, *Format);
    };
    TObject* object = Grid.GetGraphicObjectEx(ACol, ARow);
    if (!object) {
        auto made = std::make_unique<TCellGraphic>();
        keep(*made);
        Grid.SetGraphicObjectEx(ACol, ARow, made.release());
        return;
    }
    auto* graphic = dynamic_cast<TCellGraphic*>(object);
    if (graphic && (graphic->CellType() == ctEmpty || graphic->CellType() == ctValue)) keep(*graphic);
}

std::optional<Variant> KeptWorkbookValue(TQuillStringGrid& Grid, int ACol, int ARow)
{
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid)) return spread->KeptResult(ACol, ARow);
    if (ACol < 0 || ARow < 0) return std::nullopt;
    const auto kept = ResultKeptIn(dynamic_cast<const TCellGraphic*>(Grid.GetGraphicObjectEx(ACol, ARow)));
    if (!kept || kept->Text != Grid.GetGridCell(ACol, ARow)) return std::nullopt;
    return kept->Value;
}

std::optional<std::string> KeptWorkbookFormat(TQuillStringGrid& Grid, int ACol, int ARow)
{
    if (!KeptWorkbookValue(Grid, ACol, ARow)) return std::nullopt;
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid)) return spread->KeptNumberFormat(ACol, ARow);
    return FormatKeptIn(dynamic_cast<const TCellGraphic*>(Grid.GetGraphicObjectEx(ACol, ARow)));
}

std::optional<TNumberInFormat> TypedInKeptFormat(TQuillStringGrid& Grid, int ACol, int ARow, std::string_view Text)
{
    // The format stays with the cell when its text is typed over, as a workbook's cell format does.
    std::optional<std::string> format;
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid))
        format = spread->KeptNumberFormat(ACol, ARow);
    else if (ACol >= 0 && ARow >= 0)
        format = FormatKeptIn(dynamic_cast<const TCellGraphic*>(Grid.GetGraphicObjectEx(ACol, ARow)));
    if (!format) return std::nullopt;
    const std::optional<double> number = ReadTypedInFormat(Text, *format);
    if (!number) return std::nullopt;
    return TNumberInFormat{*number, *std::move(format)};
}

} // namespace spreadsheet
