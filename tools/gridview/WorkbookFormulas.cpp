#include "tools/gridview/WorkbookFormulas.h"

#include <optional>

#include "grid/QuillGrid.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/WorkbookCellValues.h"
#include "tools/common/AnyGridFile.h"
#include "tools/common/BoundSheets.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorXlsFormulaMessages.h"

namespace gridview {

namespace {

// The workbook's error value a cell shows (#DIV/0!); null for any other text.
std::optional<Variant> ErrorValueShown(const std::string& Shown)
{
    for (const xlsAdapter::TErrorCodeText& error : xlsAdapter::ErrorCodeTexts)
        if (Shown == error.Text) return Variant::FromError(error.Code);
    return std::nullopt;
}

} // namespace

std::vector<std::string> ComputeUnstoredFormulas(TQuillStringGrid& Grid, const std::string& FileName,
                                                 const std::string& Sheet)
{
    if (tools::WorkbookBeyondShownSheet(FileName, Sheet).Formulas == 0) return {};
    // Every sheet, as a formula of the one shown may read the others.
    tools::TBoundSheets sheets;
    sheets.AddWorkbookSheets(FileName);
    size_t shown = 0;
    for (size_t k = 0; k < sheets.Named().size(); ++k)
        if (!Sheet.empty() && UpperCase(sheets.Named()[k].first) == UpperCase(Sheet)) shown = k;
    if (sheets.Empty()) return {};
    sheets.Compute();
    TQuillSpreadGrid& computed = sheets.Sheet(shown);
    computed.SetSaveFormula(false);
    std::vector<std::string> uncomputed;
    const int left = Grid.SaveStartCol(), top = Grid.SaveStartRow();
    for (int r = 0; r < computed.RowCount() && top + r < Grid.RowCount(); ++r)
        for (int c = 0; c < computed.ColCount() && left + c < Grid.ColCount(); ++c) {
            const std::string& formula = computed.Cells(c, r);
            if (!TQuillSpreadGrid::IsFormulaText(formula) || !Grid.Cells(left + c, top + r).empty()) continue;
            // One not computed here keeps what the workbook stored: nothing.
            if (computed.KeptResult(c, r)) {
                uncomputed.push_back(ColNumberToLetters(c + 1) + std::to_string(r + 1) + ": " +
                                     TQuillGridExcelIO::WorkbookFormulaText(formula));
                continue;
            }
            std::string value;
            static_cast<TQuillStringGrid&>(computed).GetSaveCellText(c, r, value);
            Grid.SetCells(left + c, top + r, value);
            // A formula in error is saved as that error value, not as its text.
            if (const std::optional<Variant> error = ErrorValueShown(value))
                spreadsheet::KeepWorkbookValue(Grid, left + c, top + r, *error);
        }
    return uncomputed;
}

} // namespace gridview
