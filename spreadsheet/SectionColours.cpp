#include "spreadsheet/SectionColours.h"

#include "grid/QuillGrid.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/TypedInFormat.h"
#include "spreadsheet/TypedNumber.h"
#include "spreadsheet/WorkbookCellValues.h"
#include "xlsAdapter/qorUVyxNumberFormat.h"

namespace spreadsheet {

namespace {

// The value a cell shows: a formula's result, else its text read as the number it shows under
// Format ($1,234.50, -5, 3/4/2025), else the text.
Variant ShownValue(TQuillStringGrid& Grid, int ACol, int ARow, std::string_view Format)
{
    const std::string text = PlainCellText(Grid.GetGridCell(ACol, ARow));
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(&Grid); spread && TQuillSpreadGrid::IsFormulaText(text))
        return spread->GetCellValue(ACol, ARow);
    if (const std::optional<double> number = ReadTypedInFormat(text, Format)) return Variant(*number);
    if (const std::optional<TTypedNumber> number = ReadTypedNumber(text)) return Variant(number->Value);
    return Variant(text);
}

} // namespace

bool MayNameSectionColour(std::string_view Format) { return NumberFormatNamesColor(Format); }

std::optional<TColor> SectionColour(const Variant& Value, std::string_view Format)
{
    int colour = -1;
    ApplyNumberFormat(Value, Format, false, nullptr, colour);
    if (colour < 0) return std::nullopt;
    return static_cast<TColor>(colour);
}

void ShowValuesInSectionColours(TQuillStringGrid& Grid, int ACol, int ARow, const std::string& Format)
{
    KeepCellNumberFormat(Grid, ACol, ARow, Format);
    if (Grid.OnGetValueColor) return;
    // Asked for every cell painted; only a cell keeping a format whose sections name colours pays
    // more than the look for its object.
    Grid.OnGetValueColor = [&Grid](int Col, int Row) -> std::optional<TColor> {
        if (Row < Grid.FixedRows() || Col < Grid.FixedCols() || Grid.GetGridCell(Col, Row).empty())
            return std::nullopt;
        const std::optional<std::string> format = CellNumberFormat(Grid, Col, Row);
        if (!format || !MayNameSectionColour(*format)) return std::nullopt;
        return SectionColour(ShownValue(Grid, Col, Row, *format), *format);
    };
}

} // namespace spreadsheet
