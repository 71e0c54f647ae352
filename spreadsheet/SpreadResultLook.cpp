// How a formula's number is shown: as the numbers it reads were typed. A sum of euro
// amounts shows euros, a share of a percentage a percentage, a date moved by days a date;
// a workbook saves the result with that format, so that it shows the same elsewhere.
#include "spreadsheet/QuillSprd.h"

#include "platform/classes/Lists.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/ParsedFormulas.h"
#include "spreadsheet/QuillPars.h"

namespace {

// A formula reading formulas reads their looks, this many deep at most (a cycle ends there).
constexpr int DeepestLook = 8;
// The cells of a range looked at for a look: its first ones, where a column's numbers begin.
constexpr int RangeCellsLooked = 64;

bool Inherited(spreadsheet::TNumberLook Look)
{
    using spreadsheet::TNumberLook;
    return Look == TNumberLook::Currency || Look == TNumberLook::Percent || Look == TNumberLook::Date;
}

} // namespace

std::optional<spreadsheet::TTypedNumber> TQuillSpreadGrid::CellLook(int ACol, int ARow, int Depth)
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return std::nullopt;
    const std::string text = spreadsheet::PlainCellText(GetGridCell(ACol, ARow));
    if (IsFormulaText(text)) return Depth < DeepestLook ? ResultLook(ACol, ARow, Depth + 1) : std::nullopt;
    std::optional<spreadsheet::TTypedNumber> number = spreadsheet::ReadTypedNumber(text);
    if (!number || !Inherited(number->Look)) return std::nullopt;
    return number;
}

std::optional<spreadsheet::TTypedNumber> TQuillSpreadGrid::ResultLook(int ACol, int ARow, int Depth)
{
    const std::string formula = spreadsheet::PlainCellText(GetGridCell(ACol, ARow));
    if (!IsFormulaText(formula)) return std::nullopt;
    const TStringList& names = FGridFormula->CellNameList();
    std::vector<TFormulaWord> words;
    ReadFormulaWords(std::string_view(formula).substr(1), names, words);
    std::optional<spreadsheet::TTypedNumber> found;
    int dates = 0;
    for (const TFormulaWord& word : words) {
        TQuillSpreadGrid* target = this;
        TGridRect cells{};
        if (word.NameIndex >= 0) {
            const auto packed =
                static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(names.Objects(word.NameIndex)));
            cells.Left = cells.Right = static_cast<int>(packed & 0xFFFF);
            cells.Top = cells.Bottom = static_cast<int>(packed >> 16);
        } else {
            if (!word.Grid.empty())
                target = FBinder ? dynamic_cast<TQuillSpreadGrid*>(FBinder->Grids().GetGridByName(word.Grid)) : nullptr;
            if (!target) continue;
            if (word.Cells.find(':') != std::string::npos) {
                cells = target->NameToRange(word.Cells);
            } else {
                const TGridCoord cell = target->NameToCell(word.Cells);
                cells = {cell.X, cell.Y, cell.X, cell.Y};
            }
        }
        std::optional<spreadsheet::TTypedNumber> look;
        int looked = 0;
        for (int r = cells.Top; r <= cells.Bottom && !look && looked < RangeCellsLooked; ++r)
            for (int c = cells.Left; c <= cells.Right && !look && looked < RangeCellsLooked; ++c, ++looked)
                if (target != this || c != ACol || r != ARow) look = target->CellLook(c, r, Depth);
        if (!look) continue;
        if (look->Look == spreadsheet::TNumberLook::Date) ++dates;
        if (!found) found = std::move(look);
    }
    // The difference of two dates is a number of days.
    if (found && found->Look == spreadsheet::TNumberLook::Date && dates > 1) return std::nullopt;
    return found;
}
