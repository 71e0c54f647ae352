#include "tools/gridview/WorkbookFormulas.h"

#include <optional>
#include <string_view>
#include <vector>

#include "grid/QuillGrid.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/FormulaText.h"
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

// What a link formula alone (=HYPERLINK(link;name)) shows, as a formula of its own: its name,
// else its link. None for any other formula. The grid computes no links, and a workbook written
// by a program that computes nothing stores no text for one.
std::optional<std::string> LinkTextFormula(const std::string& Formula)
{
    if (UpperCase(spreadsheet::OutermostName(Formula)) != "HYPERLINK") return std::nullopt;
    const std::optional<std::vector<std::string_view>> arguments = spreadsheet::OutermostCallArguments(Formula);
    if (!arguments || arguments->empty() || arguments->size() > 2) return std::nullopt;
    const std::string_view shown = arguments->size() == 2 && !arguments->back().empty() ? arguments->back()
                                                                                        : arguments->front();
    if (shown.empty()) return std::nullopt;
    return "=" + std::string(shown);
}

// Each link formula of Sheet shows what it links by, as a formula of its own (LinkTextFormula).
void ShowLinksAsText(TQuillSpreadGrid& Sheet)
{
    for (int r = 0; r < Sheet.RowCount(); ++r)
        for (int c = 0; c < Sheet.ColCount(); ++c)
            if (const std::optional<std::string> text = LinkTextFormula(Sheet.Cells(c, r))) Sheet.SetCells(c, r, *text);
}

// Each link formula of Sheets keeps as its result what it shows (LinkTextFormula), computed from
// the cells it reads, and stays the formula it is: a workbook saved from them stores that result.
void KeepLinkResults(tools::TBoundSheets& Sheets)
{
    struct TLink {
        TQuillSpreadGrid* Sheet;
        int Col, Row;
        std::string Formula;
    };
    std::vector<TLink> links;
    for (size_t k = 0; k < Sheets.Named().size(); ++k) {
        TQuillSpreadGrid& sheet = Sheets.Sheet(k);
        for (int r = 0; r < sheet.RowCount(); ++r)
            for (int c = 0; c < sheet.ColCount(); ++c)
                if (const std::optional<std::string> text = LinkTextFormula(sheet.Cells(c, r))) {
                    links.push_back({&sheet, c, r, sheet.Cells(c, r)});
                    sheet.SetCells(c, r, *text);
                }
    }
    if (links.empty()) return;
    Sheets.Compute();
    std::vector<Variant> shown;
    for (const TLink& link : links) shown.push_back(link.Sheet->CellValue(link.Col, link.Row));
    for (size_t k = 0; k < links.size(); ++k) {
        links[k].Sheet->SetCells(links[k].Col, links[k].Row, links[k].Formula);
        links[k].Sheet->KeepStoredResult(links[k].Col, links[k].Row, shown[k]);
    }
}

} // namespace

std::vector<std::string> ComputeUnstoredFormulas(TQuillStringGrid& Grid, const std::string& FileName,
                                                 const std::string& Sheet, spreadsheet::TWorkbookAsRead* AsRead)
{
    if (tools::WorkbookBeyondShownSheet(FileName, Sheet).Formulas == 0) return {};
    // Every sheet, as a formula of the one shown may read the others.
    tools::TBoundSheets sheets;
    sheets.AddWorkbookSheets(FileName);
    size_t shown = 0;
    for (size_t k = 0; k < sheets.Named().size(); ++k)
        if (!Sheet.empty() && UpperCase(sheets.Named()[k].first) == UpperCase(Sheet)) shown = k;
    if (sheets.Empty()) return {};
    TQuillSpreadGrid& computed = sheets.Sheet(shown);
    ShowLinksAsText(computed);
    sheets.Compute();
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
            // The value is the formula's, not a person's edit: a save leaves the formula to be
            // computed again.
            if (AsRead) TQuillGridExcelIO::KeepCellAsRead(*AsRead, Grid, left + c, top + r);
        }
    return uncomputed;
}

std::vector<std::string> FormulasNotComputed(const std::string& FileName)
{
    tools::TBoundSheets sheets;
    sheets.AddWorkbookSheets(FileName);
    // A link shows, and is saved as, the text it links by, as it was read.
    for (size_t k = 0; k < sheets.Named().size(); ++k) ShowLinksAsText(sheets.Sheet(k));
    sheets.Compute();
    std::vector<std::string> uncomputed;
    for (size_t k = 0; k < sheets.Named().size(); ++k) {
        TQuillSpreadGrid& sheet = sheets.Sheet(k);
        for (int r = 0; r < sheet.RowCount(); ++r)
            for (int c = 0; c < sheet.ColCount(); ++c)
                if (TQuillSpreadGrid::IsFormulaText(sheet.Cells(c, r)) && sheet.KeptResult(c, r))
                    uncomputed.push_back(sheets.Named()[k].first + "!" + ColNumberToLetters(c + 1) +
                                         std::to_string(r + 1) + ": " +
                                         TQuillGridExcelIO::WorkbookFormulaText(sheet.Cells(c, r)));
    }
    // An array formula is held as the values it shows: the file keeps its results too.
    const std::vector<std::string> arrays = tools::WorkbookArrayFormulas(FileName);
    uncomputed.insert(uncomputed.end(), arrays.begin(), arrays.end());
    return uncomputed;
}

void ComputeSavedFormulas(const std::string& FileName)
{
    tools::TBoundSheets sheets;
    sheets.AddWorkbookSheets(FileName);
    if (sheets.Empty()) return;
    KeepLinkResults(sheets);
    sheets.Compute();
    // Written over the file as read: only the formulas whose results changed are written again.
    tools::SaveWorkbookSheets(sheets.Named(), FileName, false, sheets.Kept());
}

} // namespace gridview
