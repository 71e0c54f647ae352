// A cell text read as the number it stands for the way its column writes dates and decimals,
// so that a saved column holds what the grid's sort read in it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "grid/model/SortKey.h"
#include "spreadsheet/TypedNumber.h"

class TQuillStringGrid;

namespace spreadsheet {

struct TColumnTypedNumber {
    std::optional<TTypedNumber> Number;
    // The text is written the column's way and not the locale's (a short date of a day-first
    // column, a number with a decimal comma): it is read so, or stays a text, and is never
    // handed to a reading in the locale's way, which would make it another date or number.
    bool ColumnWay = false;
};

// What Text reads as in a column that writes as Writing says: 02/03/2024 in a day-first column
// (the locale's being month-first) is 2 March 2024 with the pattern dd/mm/yyyy, 1,5 in a column of
// decimal commas is 1.5 (the decimals kept by its look, as 2,0 gives 0.0). A text the column
// writes no otherwise than the locale reads as ReadTypedNumber reads it.
TColumnTypedNumber ReadTypedNumberInColumn(std::string_view Text, const grid::TColumnWriting& Writing);

// How a grid's texts were written: as the file they came from wrote them, whose columns may write
// dates and decimals otherwise than the locale (a CSV from elsewhere: 02/03/2024 among day-first
// dates, 1,5 among decimal commas), or in the locale's way, as a workbook's values are shown by
// their formats (1,500 under #,##0 is fifteen hundred, whatever a cell typed beside it holds). A
// grid's texts are read by their column until it is told otherwise.
enum class TTextsWritten { ByColumn, InLocale };
void SetTextsWritten(TQuillStringGrid& Grid, TTextsWritten How);
TTextsWritten TextsWritten(const TQuillStringGrid& Grid);

// How each column of a grid writes its dates and decimals, found as the grid's sort finds it from
// the column's texts from FirstRow down (a formula's cell tells nothing: its result is no text the
// file brought); a column's texts are looked at the first time one of its cells could read
// otherwise (one holding a "/", a "," or a "."), so columns of words and whole numbers cost
// nothing. A column whose dates tell no order of day and month takes the one the grid's columns
// tell, read once for all such columns. A column's writing is kept until Forget says its cells
// changed, or the grid's size changes; the grid's order, and every writing that took it, until any
// column's cells change. A grid whose texts were written in the locale's way (TextsWritten) has
// every text read as the locale reads it.
class TColumnWritings {
public:
    TColumnWritings(TQuillStringGrid& Grid, int FirstRow)
        : FGrid(Grid), FFirstRow(FirstRow), FInLocale(TextsWritten(Grid) == TTextsWritten::InLocale)
    {
    }
    TColumnTypedNumber Read(int ACol, std::string_view Text);
    // Whether Text may read otherwise in one column than in another: only one holding a date's or a
    // decimal's mark may; any other reads as the locale reads it, without a look at its column.
    static bool ReadsByColumn(std::string_view Text) { return Text.find_first_of("/,.") != std::string_view::npos; }
    // A cell of column ACol changed: its writing is found again when next asked.
    void Forget(int ACol);
    // Cells may have changed anywhere, or moved from column to column.
    void ForgetAll() noexcept
    {
        FWritings.clear();
        FGridDateOrder.reset();
    }

private:
    const grid::TColumnWriting& WritingOf(int ACol);
    std::optional<TDateOrder> GridDateOrder();

    struct TKeptWriting {
        grid::TColumnWriting Writing;
        // The column's dates took the grid's order.
        bool ByGrid = false;
    };
    TQuillStringGrid& FGrid;
    int FFirstRow;
    bool FInLocale;
    std::vector<std::optional<TKeptWriting>> FWritings;
    std::optional<std::optional<TDateOrder>> FGridDateOrder;
    // The grid's size when the writings kept were found.
    int FColCount = -1;
    int FRowCount = -1;
};

} // namespace spreadsheet
