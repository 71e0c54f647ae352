#include "spreadsheet/WorkbookCellValues.h"

#include <cmath>
#include <memory>

#include "grid/QuillGrid.h"
#include "grid/base/CellProperties.h"
#include "grid/model/CellGraphic.h"
#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/KeptResultGraphic.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/TypedInFormat.h"
#include "spreadsheet/TypedNumber.h"
#include "xlsAdapter/TypedTextValue.h"
#include "xlsAdapter/qorUVyxNumberFormat.h"

namespace spreadsheet {

namespace {

// Keeps a result and a format on a plain grid's cell: in a slim object of their size when the cell
// has no object, else in the fields of its property object's graphic, made for it when it has
// none. A cell whose graphic shows something (a picture, a check box) or is the program's own
// keeps nothing, nor does one that keeps values already in a graphic made for them or in a slim
// object, which stands for such a graphic.
void KeepInCell(TQuillStringGrid& Grid, int ACol, int ARow, const std::optional<TKeptResult>& Result,
                const std::optional<std::string>& Format)
{
    if (ACol < 0 || ARow < 0) return;
    if (!Grid.GetGridObject(ACol, ARow)) {
        if (std::unique_ptr<TKeptCellValues> made = TKeptCellValues::Make(Result, Format))
            Grid.SetSlimCellObject(ACol, ARow, std::move(made));
        return;
    }
    const auto keep = [&](TCellGraphic& Graphic) {
        if (Result) KeepResultIn(Graphic, *Result);
        if (Format) KeepFormatIn(Graphic, *Format);
    };
    TObject* object = Grid.GetGraphicObjectEx(ACol, ARow);
    if (!object) {
        if (Grid.SlimCellObject(ACol, ARow)) return;
        auto made = std::make_unique<TCellGraphic>();
        keep(*made);
        Grid.SetGraphicObjectEx(ACol, ARow, made.release());
        return;
    }
    auto* graphic = dynamic_cast<TCellGraphic*>(object);
    if (graphic && (graphic->CellType() == ctEmpty || graphic->CellType() == ctValue)) keep(*graphic);
}

// The values a plain grid's cell keeps, in its slim object or its graphic.
std::optional<TKeptResult> ResultKeptInCell(TQuillStringGrid& Grid, int ACol, int ARow)
{
    if (const auto* slim = dynamic_cast<const TKeptCellValues*>(Grid.SlimCellObject(ACol, ARow))) return slim->Result();
    return ResultKeptIn(dynamic_cast<const TCellGraphic*>(Grid.GetGraphicObjectEx(ACol, ARow)));
}

std::optional<std::string> FormatKeptInCell(TQuillStringGrid& Grid, int ACol, int ARow)
{
    if (const auto* slim = dynamic_cast<const TKeptCellValues*>(Grid.SlimCellObject(ACol, ARow))) return slim->Format();
    return FormatKeptIn(dynamic_cast<const TCellGraphic*>(Grid.GetGraphicObjectEx(ACol, ARow)));
}

// The number format a workbook saved from the grid gives Text in its column, read as the save
// reads it: none for a text that is no number, a date or a time (whose cells keep formats of
// their own) and a number in the general look.
std::optional<std::string> SavedLookFormat(TColumnWritings& Writings, int ACol, std::string_view Text)
{
    const std::optional<TTypedNumber> number = Writings.Read(ACol, Text).Number;
    if (!number || number->Look == TNumberLook::Date || number->Look == TNumberLook::Time) return std::nullopt;
    std::string format = NumberFormatOfLook(*number);
    if (format.empty()) return std::nullopt;
    return format;
}

// Keeps on the cell the format its text's look is saved with, when a person types a plain number
// over it and it keeps no format yet.
void KeepShownFormatOfTypedOver(TQuillStringGrid& Grid, int ACol, int ARow, std::string_view Typed)
{
    if (ACol < 0 || ARow < 0 || FormatKeptInCell(Grid, ACol, ARow)) return;
    TColumnWritings writings(Grid, Grid.FixedRows());
    const std::optional<TTypedNumber> typed = writings.Read(ACol, Typed).Number;
    if (!typed || !NumberFormatOfLook(*typed).empty()) return;
    if (const std::optional<std::string> shown = SavedLookFormat(writings, ACol, Grid.GetGridCell(ACol, ARow)))
        KeepInCell(Grid, ACol, ARow, std::nullopt, shown);
}

// Keeps Result for the text the cell is about to hold, in place of any result it kept for another
// text, in the slim object or the graphic that keeps its format; the format stays.
void KeepResultForText(TQuillStringGrid& Grid, int ACol, int ARow, const TKeptResult& Result)
{
    if (const auto* slim = dynamic_cast<const TKeptCellValues*>(Grid.SlimCellObject(ACol, ARow))) {
        const std::optional<std::string> format = slim->Format();
        Grid.SetSlimCellObject(ACol, ARow, TKeptCellValues::Make(Result, format));
        return;
    }
    // A graphic holding kept fields was made for them, whatever kind of cell it says it is.
    if (auto* graphic = dynamic_cast<TCellGraphic*>(Grid.GetGraphicObjectEx(ACol, ARow));
        graphic && kept_detail::ReadFields(graphic)) {
        KeepResultIn(*graphic, Result);
        return;
    }
    KeepInCell(Grid, ACol, ARow, Result, std::nullopt);
}

// Has Value, a text about to be stored in the cell, become what the cell's kept number format
// shows of the number the save reads it as (-60 as -$60.00, 15 in a 0.0% cell as 15.0%), so that
// the cell shows what the file will hold. The number is kept for the shown text, which may not
// read back as it (25:30 shown as 01:30:00), so the save still writes the number typed. A text the
// format does not read is left as it is.
void ShowTypedAsSaved(TQuillStringGrid& Grid, int ACol, int ARow, std::string& Value)
{
    if (ACol < 0 || ARow < 0) return;
    const std::optional<TNumberInFormat> typed = TypedInKeptFormat(Grid, ACol, ARow, Value);
    if (!typed || !std::isfinite(typed->Value)) return;
    int colour = -1;
    std::string shown = ApplyNumberFormat(Variant(typed->Value), typed->Format, false, nullptr, colour);
    if (shown.empty() || shown == Value) return;
    KeepResultForText(Grid, ACol, ARow, TKeptResult{shown, Variant(typed->Value)});
    Value = std::move(shown);
}

} // namespace

void KeepWorkbookValue(TQuillStringGrid& Grid, int ACol, int ARow, const Variant& Value,
                       const std::optional<std::string>& Format)
{
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid)) {
        spread->KeepStoredResult(ACol, ARow, Value);
        if (Format) spread->KeepNumberFormat(ACol, ARow, *Format);
        return;
    }
    if (ACol < 0 || ARow < 0) return;
    KeepInCell(Grid, ACol, ARow, TKeptResult{Grid.GetGridCell(ACol, ARow), Value}, Format);
}

std::optional<Variant> KeptWorkbookValue(TQuillStringGrid& Grid, int ACol, int ARow)
{
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid)) return spread->KeptResult(ACol, ARow);
    if (ACol < 0 || ARow < 0) return std::nullopt;
    const auto kept = ResultKeptInCell(Grid, ACol, ARow);
    if (!kept || kept->Text != Grid.GetGridCell(ACol, ARow)) return std::nullopt;
    return kept->Value;
}

std::optional<std::string> KeptWorkbookFormat(TQuillStringGrid& Grid, int ACol, int ARow)
{
    if (!KeptWorkbookValue(Grid, ACol, ARow)) return std::nullopt;
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid)) return spread->KeptNumberFormat(ACol, ARow);
    return FormatKeptInCell(Grid, ACol, ARow);
}

std::optional<std::string> CellNumberFormat(TQuillStringGrid& Grid, int ACol, int ARow)
{
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid)) return spread->KeptNumberFormat(ACol, ARow);
    if (ACol < 0 || ARow < 0) return std::nullopt;
    return FormatKeptInCell(Grid, ACol, ARow);
}

void KeepCellNumberFormat(TQuillStringGrid& Grid, int ACol, int ARow, const std::string& Format)
{
    if (CellNumberFormat(Grid, ACol, ARow)) return;
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid))
        spread->KeepNumberFormat(ACol, ARow, Format);
    else
        KeepInCell(Grid, ACol, ARow, std::nullopt, Format);
}

std::optional<TNumberInFormat> TypedInKeptFormat(TQuillStringGrid& Grid, int ACol, int ARow, std::string_view Text)
{
    // The format stays with the cell when its text is typed over, as a workbook's cell format does.
    std::optional<std::string> format = CellNumberFormat(Grid, ACol, ARow);
    if (!format) return std::nullopt;
    const std::optional<double> number = ReadTypedInFormat(Text, *format);
    if (!number) return std::nullopt;
    return TNumberInFormat{*number, *std::move(format)};
}

void TakeNeighbourRowFormats(TQuillStringGrid& Grid, int ARow)
{
    const int neighbour = ARow > Grid.FixedRows() ? ARow - 1 : ARow + 1;
    if (ARow < Grid.FixedRows() || neighbour >= Grid.RowCount()) return;
    auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid);
    for (int col = 0; col < Grid.TotalColCount(); ++col) {
        if (spread) {
            if (const std::optional<std::string> format = spread->KeptNumberFormat(col, neighbour);
                format && !spread->KeptNumberFormat(col, ARow))
                spread->KeepNumberFormat(col, ARow, *format);
            continue;
        }
        if (const std::optional<std::string> format = FormatKeptInCell(Grid, col, neighbour);
            format && !FormatKeptInCell(Grid, col, ARow))
            KeepInCell(Grid, col, ARow, std::nullopt, format);
        // The property object is made only where the neighbour has one: a row of plain cells
        // stays plain.
        if (const auto* look = dynamic_cast<const TCellProperties*>(Grid.GetGridObject(col, neighbour)))
            Grid.GetCellProperties(col, ARow)->SetAlignment(look->Alignment());
    }
}

TColumnTypedNumber ReadAsSaved(TColumnWritings& Writings, int ACol, std::string_view Text, TSavedReading Reading)
{
    TColumnTypedNumber read = Reading == TSavedReading::AsFormulasRead
                                  ? TColumnTypedNumber{ReadTypedNumber(Text), false}
                                  : Writings.Read(ACol, Text);
    if (read.Number &&
        (!std::isfinite(read.Number->Value) ||
         (Reading == TSavedReading::PlainGrid && !read.ColumnWay && read.Number->Look == TNumberLook::Time)))
        read.Number.reset();
    return read;
}

void KeepTextReadOtherwise(TQuillStringGrid& Grid, TColumnWritings& Writings, int ACol, int ARow,
                           std::string_view DateFormat, std::string_view TimeFormat)
{
    const std::string text = Grid.GetGridCell(ACol, ARow);
    if (text.empty()) return;
    using xlsAdapter::TTypedTextValue;
    const TColumnTypedNumber read = ReadAsSaved(Writings, ACol, text, TSavedReading::PlainGrid);
    // A text written the column's way that its reading refused is saved as a text.
    const bool otherwise = read.Number || (!read.ColumnWay && xlsAdapter::ReadTypedText(text, DateFormat, TimeFormat)
                                                                      .Kind != TTypedTextValue::Text);
    if (otherwise) KeepWorkbookValue(Grid, ACol, ARow, Variant(text));
}

void KeepFormatsOfCellsTypedOver(TQuillStringGrid& Grid)
{
    // Told before the typed text is stored, with the cell's text still the one it showed; the
    // handlers set before have had their say. A text beyond Latin-1, the old one's or the typed,
    // is told by the wide event.
    const auto keepOnValidate = [&Grid](TCellValidateEvent& Event) {
        Event = [&Grid, earlier = Event](TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid) {
            if (earlier) earlier(Sender, ACol, ARow, Value, Valid);
            if (!Valid) return;
            // A paste checks its values by the same event, with no cell editor open.
            if (Grid.EditMode()) KeepShownFormatOfTypedOver(Grid, ACol, ARow, Value);
            ShowTypedAsSaved(Grid, ACol, ARow, Value);
        };
    };
    keepOnValidate(Grid.OnCellValidate);
    keepOnValidate(Grid.OnCellValidateWide);
}

} // namespace spreadsheet
