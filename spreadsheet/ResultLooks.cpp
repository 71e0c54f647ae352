// The look a formula's number is shown with, found in the cells it reads.
#include "spreadsheet/ResultLooks.h"

#include <cctype>
#include <set>

#include "platform/classes/Lists.h"
#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/ParsedFormulas.h"
#include "spreadsheet/QuillPars.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SpreadSheetSource.h"

namespace spreadsheet {

namespace {

// The cells looked at for one result's look, through the formulas it reads and theirs: its
// first ones, where a column's numbers begin. The bound also ends a cycle of formulas.
constexpr int CellsLooked = 64;

// Functions whose result is an amount of the kind their arguments hold (a sum of euros is
// euros); a count, a length, a year or a row number is a plain number whatever it reads.
bool KeepsItsArgumentsLook(const std::string& Name)
{
    static const std::set<std::string> keeping = {"ABS",  "AVERAGE", "CEILING", "CHOOSE", "CHS", "INDEX", "INT",
                                                  "LOOKUP", "MAX", "MIN", "ROUND", "SUM", "TRUNC"};
    std::string upper(Name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return keeping.count(upper) > 0;
}

// The looks a cell lends a result that reads it; a time's is looked at only to tell that the
// result gets none.
bool Inherited(TNumberLook Look)
{
    return Look == TNumberLook::Currency || Look == TNumberLook::Percent || Look == TNumberLook::Date ||
           Look == TNumberLook::Time;
}

bool Dated(TNumberLook Look)
{
    return Look == TNumberLook::Date || Look == TNumberLook::Time;
}

// The arithmetic a formula does outside its texts and quoted sheet names.
struct TArithmetic {
    bool Scales = false;    // multiplies or divides
    bool Subtracts = false; // a minus, also one that negates
};

TArithmetic ArithmeticOf(std::string_view Formula)
{
    TArithmetic found;
    char quote = 0;
    for (const char c : Formula) {
        if (quote) {
            if (c == quote) quote = 0; // a doubled quote closes and opens again
            continue;
        }
        if (c == '"' || c == '\'') quote = c;
        found.Scales |= c == '*' || c == '/';
        found.Subtracts |= c == '-';
    }
    return found;
}

// The look of today's date (TODAY) or of this moment (NOW), as such a value typed shows.
std::optional<TTypedNumber> ClockLook(const std::string& Name)
{
    if (Name == "TODAY") return ReadTypedNumber("2000-01-01");
    if (Name == "NOW") return ReadTypedNumber("2000-01-01 00:00");
    return std::nullopt;
}

// A date and a time of day added are that day at that time.
TTypedNumber DateAtTime(const TTypedNumber& Date, const TTypedNumber& Time)
{
    TTypedNumber look = Date;
    look.Look = TNumberLook::Time;
    look.TimePattern = Time.TimePattern;
    return look;
}

// The number a plain cell's text is to the grid's formulas: read by its column where the grid
// reads its texts so, else as the locale reads it.
std::optional<TTypedNumber> NumberOfText(TQuillSpreadGrid& Grid, int ACol, const std::string& Stored)
{
    if (std::optional<TColumnTypedNumber> read = Grid.ReadInColumnWay(ACol, Stored)) return std::move(read->Number);
    return ReadTypedNumber(PlainCellText(Stored));
}

// A sum of times is a duration: it counts hours past a day (9:00 and 16:30 make 25:30).
void ShownAsDuration(TTypedNumber& Look)
{
    const size_t minutes = Look.TimePattern.find(":mm");
    Look.TimePattern = "[h]" + (minutes == std::string::npos ? std::string(":mm") : Look.TimePattern.substr(minutes));
    if (const size_t marker = Look.TimePattern.find(" AM/PM"); marker != std::string::npos)
        Look.TimePattern.erase(marker);
}

} // namespace

std::optional<TTypedNumber> TResultLooks::CellLook(int ACol, int ARow, bool Follow, int& Budget)
{
    if (ACol < 0 || ARow < 0 || ACol >= FGrid.ColCount() || ARow >= FGrid.RowCount() || --Budget < 0)
        return std::nullopt;
    const std::string& stored = FGrid.GetGridCell(ACol, ARow);
    if (TQuillSpreadGrid::IsFormulaText(stored)) {
        if (!Follow) return std::nullopt;
        // A formula computed before this one keeps its look: what it reads is not looked at again.
        if (const TParsedFormula* parsed = FParsed.Find({ACol, ARow}, stored); parsed && parsed->LookKnown)
            return parsed->Look() ? std::optional(*parsed->Look()) : std::nullopt;
        return FormulaLook(ACol, ARow, Budget);
    }
    std::optional<TTypedNumber> number = NumberOfText(FGrid, ACol, stored);
    if (!number || !Inherited(number->Look)) return std::nullopt;
    return number;
}

std::optional<TTypedNumber> TResultLooks::ResultLook(int ACol, int ARow)
{
    // Kept from the first time it was asked since the formula was computed.
    const std::string& stored = FGrid.GetGridCell(ACol, ARow);
    TParsedFormula* parsed = FParsed.Find({ACol, ARow}, stored);
    if (parsed && parsed->LookKnown) return parsed->Look() ? std::optional(*parsed->Look()) : std::nullopt;
    const int index = parsed ? FParsed.IndexOf(*parsed) : -1;
    int budget = CellsLooked;
    std::optional<TTypedNumber> look = FormulaLook(ACol, ARow, budget);
    // Kept with the formula's form while the cell still holds it.
    if (FParsed.Holds(index, {ACol, ARow}, FGrid.GetGridCell(ACol, ARow))) {
        TParsedFormula& kept = FParsed.At(index, {ACol, ARow}, FGrid.GetGridCell(ACol, ARow));
        kept.KeepLook(look);
        kept.LookKnown = true;
    }
    return look;
}

std::optional<TTypedNumber> TResultLooks::FormulaLook(int ACol, int ARow, int& Budget)
{
    const std::string formula = PlainCellText(FGrid.GetGridCell(ACol, ARow));
    // TODAY() and NOW() read the calendar and the clock: a date, and a date and time.
    std::vector<TTypedNumber> clocks;
    if (!TQuillSpreadGrid::IsFormulaText(formula) || !EveryFunctionCalled(formula, [&clocks](const std::string& Name) {
            std::string upper(Name);
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (std::optional<TTypedNumber> clock = ClockLook(upper)) {
                clocks.push_back(*clock);
                return true;
            }
            return KeepsItsArgumentsLook(upper);
        }))
        return std::nullopt;
    const TStringList& names = FGrid.GridFormula().CellNameList();
    std::vector<TFormulaWord> words;
    ReadFormulaWords(std::string_view(formula).substr(1), names, words);
    std::vector<std::pair<TQuillSpreadGrid*, TGridRect>> read;
    for (const TFormulaWord& word : words) {
        if (word.NameIndex >= 0) {
            const auto packed =
                static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(names.Objects(word.NameIndex)));
            const int col = static_cast<int>(packed & 0xFFFF), row = static_cast<int>(packed >> 16);
            read.emplace_back(&FGrid, TGridRect{col, row, col, row});
            continue;
        }
        TQuillSpreadGrid* target = &FGrid;
        if (!word.Grid.empty())
            target = FGrid.Binder() ? dynamic_cast<TQuillSpreadGrid*>(FGrid.Binder()->Grids().GetGridByName(word.Grid))
                                    : nullptr;
        if (!target) continue;
        if (word.Cells.find(':') != std::string::npos) {
            read.emplace_back(target, target->NameToRange(word.Cells));
        } else {
            const TGridCoord cell = target->NameToCell(word.Cells);
            read.emplace_back(target, TGridRect{cell.X, cell.Y, cell.X, cell.Y});
        }
    }
    // A range's numbers show in the look of its first one: a total of plain numbers is plain,
    // whichever later cell holds a percentage, and a column of amounts below its heading shows
    // its currency.
    const auto holdsNumber = [](TQuillSpreadGrid* Target, int Col, int Row, bool Follow) {
        if (Col < 0 || Row < 0 || Col >= Target->ColCount() || Row >= Target->RowCount()) return false;
        const std::string& stored = Target->GetGridCell(Col, Row);
        if (TQuillSpreadGrid::IsFormulaText(stored)) return Follow;
        return NumberOfText(*Target, Col, stored).has_value();
    };
    const auto lookIn = [&](TQuillSpreadGrid* Target, const TGridRect& Cells, bool Follow) {
        std::optional<TTypedNumber> look;
        for (int r = Cells.Top; r <= Cells.Bottom && Budget > 0; ++r)
            for (int c = Cells.Left; c <= Cells.Right && Budget > 0; ++c) {
                if (Target == &FGrid && c == ACol && r == ARow) continue;
                look = Target->SheetSource().Looks().CellLook(c, r, Follow, Budget);
                if (look || holdsNumber(Target, c, r, Follow)) return look;
            }
        return look;
    };
    // The values typed into the cells read come first: a running total finds the look of the
    // amount beside it before that of the total above.
    const TArithmetic arithmetic = ArithmeticOf(formula);
    // A product or a quotient is no percentage: 10% of an amount is an amount (1,778.725), and
    // twice 10% is 0.2.
    const auto lent = [&arithmetic](std::optional<TTypedNumber> Look) {
        return Look && arithmetic.Scales && Look->Look == TNumberLook::Percent ? std::nullopt : Look;
    };
    std::optional<TTypedNumber> found, firstDated, day, hour;
    int dates = 0, times = 0;
    // Typed, a look is the result's when no other comes before it; computed, it only counts the
    // dates and times the formula reads.
    const auto count = [&](std::optional<TTypedNumber> look, bool Several, bool Typed) {
        // A range of times stands for the several it holds (SUM(A1:A9)); of dates, for its first.
        const bool timeOfDay = look->Look == TNumberLook::Time && look->DatePattern.empty();
        const int counted = timeOfDay && Several ? 2 : 1;
        if (Dated(look->Look)) dates += counted;
        if (timeOfDay) times += counted;
        if (look->Look == TNumberLook::Date && !day) day = look;
        if (timeOfDay && !hour) hour = look;
        if (Dated(look->Look) && !firstDated) firstDated = look;
        if (!found && Typed) found = std::move(look);
    };
    for (const auto& [target, cells] : read) {
        const bool several = cells.Left != cells.Right || cells.Top != cells.Bottom;
        std::optional<TTypedNumber> look = lent(lookIn(target, cells, false));
        // Otherwise a product or a quotient shows as the first number it reads.
        if (!look && arithmetic.Scales && &target == &read.front().first &&
            holdsNumber(target, cells.Left, cells.Top, false))
            return std::nullopt;
        if (look) {
            count(std::move(look), several, true);
            continue;
        }
        // A date a formula computed is a date as one typed is: the difference of a computed date
        // and another date is a number of days.
        if (std::optional<TTypedNumber> computed = lent(lookIn(target, cells, true)); computed && Dated(computed->Look))
            count(std::move(computed), several, false);
    }
    for (TTypedNumber& clock : clocks) count(std::move(clock), false, true);
    // Without a typed look, the dates computed decide as typed ones would.
    if (!found && firstDated) found = firstDated;
    if (found && Dated(found->Look)) {
        // A date or a time moved by days or hours stays one (a date and time plus one is the next
        // day's); a date and a time of day added are that day at that time; a sum of times is a
        // duration. The difference of two dates is a number of days, and a time scaled (hours as
        // =A1*24) is the number the formula makes of it.
        const bool moved = dates == 1 && !arithmetic.Scales;
        const bool timed = day && dates == 2 && times == 1 && !arithmetic.Scales && !arithmetic.Subtracts;
        const bool summedTimes = dates > 1 && times == dates && !arithmetic.Scales && !arithmetic.Subtracts;
        if (timed)
            found = DateAtTime(*day, *hour);
        else if (summedTimes)
            ShownAsDuration(*found);
        else if (!moved)
            return std::nullopt;
    }
    for (size_t k = 0; k < read.size() && !found; ++k) found = lent(lookIn(read[k].first, read[k].second, true));
    return found;
}

} // namespace spreadsheet
