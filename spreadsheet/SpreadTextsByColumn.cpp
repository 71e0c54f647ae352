// A sheet filled from a file from elsewhere reads its texts by how their column writes dates and
// decimals: its formulas read a cell's text as the number a workbook saved from it holds.
#include <memory>

#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/KeptRangeResults.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SpreadSheetSource.h"
#include "spreadsheet/WorkbookCellValues.h"

void TQuillSpreadGrid::SetTextsReadByColumn(bool Value)
{
    if (Value == TextsReadByColumn()) return;
    FColumnWritings = Value ? std::make_unique<spreadsheet::TColumnWritings>(*this, FixedRows()) : nullptr;
    // What ranges gave was read the other way.
    FSheet->RangeResults().ForgetAll();
}

std::optional<spreadsheet::TColumnTypedNumber> TQuillSpreadGrid::ReadInColumnWay(int ACol, std::string_view Stored)
{
    if (!FColumnWritings || Stored.starts_with('\'') || IsFormulaText(Stored) ||
        !spreadsheet::TColumnWritings::ReadsByColumn(Stored))
        return std::nullopt;
    spreadsheet::TColumnTypedNumber read =
        spreadsheet::ReadAsSaved(*FColumnWritings, ACol, Stored, spreadsheet::TSavedReading::SheetByColumn);
    if (!read.ColumnWay) return std::nullopt;
    return read;
}
