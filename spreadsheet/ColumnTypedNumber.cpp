// Cell texts read the way their column writes dates and decimals.
#include "spreadsheet/ColumnTypedNumber.h"

#include <algorithm>
#include <string>

#include "grid/QuillGrid.h"
#include "platform/classes/Component.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ShownNumber.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillSprd.h"

namespace spreadsheet {

namespace {

// The date part of Text (before a space) when it is written as a short date is: digits between
// slashes ("02/03/2024", "2/3"); empty for any other text.
std::string_view ShortDatePart(std::string_view Text)
{
    const std::string_view date = Text.substr(0, Text.find(' '));
    const bool shaped = date.find('/') != std::string_view::npos && date.front() != '/' && date.back() != '/' &&
                        date.find("//") == std::string_view::npos &&
                        std::all_of(date.begin(), date.end(), [](char c) { return c == '/' || IsAsciiDigit(c); });
    return shaped ? date : std::string_view{};
}

// Text whose first two fields, split by Separator, change places: "02/03/2024 10:30" gives
// "03/02/2024 10:30", "mm/dd/yyyy" gives "dd/mm/yyyy". Text with fewer than three fields stays.
std::string FirstFieldsSwapped(std::string_view Text, char Separator)
{
    const size_t first = Text.find(Separator);
    const size_t second = first == std::string_view::npos ? first : Text.find(Separator, first + 1);
    if (second == std::string_view::npos) return std::string(Text);
    return std::string(Text.substr(first + 1, second - first - 1)) + Separator + std::string(Text.substr(0, first)) +
           std::string(Text.substr(second));
}

// A grid whose texts were written in the locale's way owns a component of this name, which goes
// with the grid: the grid's class knows nothing of how its texts are read.
constexpr std::string_view TextsInLocaleMark = "TextsWrittenInLocale";

bool IsDateOrTime(const TTypedNumber& Number)
{
    return Number.Look == TNumberLook::Date || Number.Look == TNumberLook::Time;
}

// A cell's text as a save reads it, in Scratch; a formula's cell as none: its result is no text
// the file brought, and asked for its saved text, a formula would be computed, maybe while formulas
// read this column.
std::string_view SavedText(TQuillStringGrid& Grid, int ACol, int ARow, std::string& Scratch)
{
    if (TQuillSpreadGrid::IsFormulaText(Grid.GetGridCell(ACol, ARow))) return {};
    Grid.GetSaveCellText(ACol, ARow, Scratch);
    return Scratch;
}

} // namespace

TColumnTypedNumber ReadTypedNumberInColumn(std::string_view Text, const grid::TColumnWriting& Writing)
{
    const std::string_view t = TrimSpaces(Text);
    // A column that puts the day and the month the other way round than the locale: the fields
    // are read in the locale's order after they change places, and the pattern they showed in
    // changes back. A date of three fields is the only one read so; any other in the same shape
    // ("2/3") stays a text rather than becoming the date the locale's order would make of it.
    if (Writing.DateOrder && *Writing.DateOrder != ShortDateOrder(FormatSettings().ShortDateFormat) &&
        !t.empty() && !ShortDatePart(t).empty()) {
        TColumnTypedNumber read{std::nullopt, true};
        if (std::optional<TTypedNumber> date = ReadTypedNumber(FirstFieldsSwapped(t, '/'));
            date && IsDateOrTime(*date) && !date->DatePattern.empty()) {
            date->DatePattern = FirstFieldsSwapped(date->DatePattern, '/');
            read.Number = std::move(date);
        }
        return read;
    }
    // A column of decimal commas meets only a locale of decimal points and thousands commas (the
    // writing is found so): with the two marks changing places the number reads as the locale
    // reads it, its look (decimals, grouping, currency, percentage) with it.
    if (Writing.DecimalComma && t.find_first_of(",.") != std::string_view::npos) {
        std::string swapped(t);
        for (char& c : swapped) c = c == ',' ? '.' : c == '.' ? ',' : c;
        if (std::optional<TTypedNumber> number = ReadTypedNumber(swapped); number && !IsDateOrTime(*number))
            return {std::move(number), true};
    }
    return {ReadTypedNumber(Text), false};
}

void SetTextsWritten(TQuillStringGrid& Grid, TTextsWritten How)
{
    TComponent* mark = Grid.FindComponent(TextsInLocaleMark);
    if ((mark != nullptr) == (How == TTextsWritten::InLocale)) return;
    if (mark) delete mark;
    else (new TComponent(&Grid))->SetName(std::string(TextsInLocaleMark));
}

TTextsWritten TextsWritten(const TQuillStringGrid& Grid)
{
    return Grid.FindComponent(TextsInLocaleMark) ? TTextsWritten::InLocale : TTextsWritten::ByColumn;
}

TColumnTypedNumber TColumnWritings::Read(int ACol, std::string_view Text)
{
    if (FInLocale || !ReadsByColumn(Text)) return {ReadTypedNumber(Text), false};
    return ReadTypedNumberInColumn(Text, WritingOf(ACol));
}

void TColumnWritings::Forget(int ACol)
{
    if (ACol >= 0 && static_cast<size_t>(ACol) < FWritings.size()) FWritings[static_cast<size_t>(ACol)].reset();
    if (!FGridDateOrder) return;
    FGridDateOrder.reset();
    for (std::optional<TKeptWriting>& kept : FWritings)
        if (kept && kept->ByGrid) kept.reset();
}

std::optional<TDateOrder> TColumnWritings::GridDateOrder()
{
    if (!FGridDateOrder)
        FGridDateOrder = grid::GridToldDateOrder(
            {FGrid.AllColCount(), std::max(FFirstRow, 0), FGrid.RowCount() - 1,
             [this](int Col, int Row, std::string& Scratch) { return SavedText(FGrid, Col, Row, Scratch); }});
    return *FGridDateOrder;
}

const grid::TColumnWriting& TColumnWritings::WritingOf(int ACol)
{
    if (FGrid.ColCount() != FColCount || FGrid.RowCount() != FRowCount) {
        ForgetAll();
        FColCount = FGrid.ColCount();
        FRowCount = FGrid.RowCount();
    }
    if (static_cast<size_t>(ACol) >= FWritings.size()) FWritings.resize(static_cast<size_t>(ACol) + 1);
    std::optional<TKeptWriting>& kept = FWritings[static_cast<size_t>(ACol)];
    if (!kept) {
        grid::TColumnWritingScan scan;
        std::string text;
        for (int r = std::max(FFirstRow, 0); r < FGrid.RowCount(); ++r) scan.Add(SavedText(FGrid, ACol, r, text));
        bool byGrid = false;
        const grid::TColumnWriting writing = scan.Writing([this, &byGrid] {
            byGrid = true;
            return GridDateOrder();
        });
        kept = TKeptWriting{writing, byGrid};
    }
    return kept->Writing;
}

} // namespace spreadsheet
