// What the model's footer calculations ask of the grid: the rows a footer
// counts, its cells, their values and showing a result.
#pragma once

#include <string>

#include "grid/model/FooterTotals.h"

namespace grid {

// The rows the footer counts and how: the fixed rows above them, the shown
// rows with the footer row last, whether hidden rows count, and the columns.
struct TFooterFrame {
    // The footer row shows calculated values at all; the other fields
    // matter only while it does.
    bool Calculates = false;
    int FixedRows = 0;
    int RowCount = 0;
    bool CountsHidden = false;
    int Columns = 0;
};

// A column's footer cell: the object that holds its calculation, which
// tells one footer cell from a later one, and the calculation.
struct TFooterCell {
    const void* Identity = nullptr;
    TColumnCalcType Calc = acNONE;
};

// What the calculation reads of one column's footer: the frame and the
// column's footer cell.
struct TFooterColumn {
    TFooterFrame Frame;
    TFooterCell Cell;
};

// What the calculation asks of the grid whose footer it keeps. Cell values
// come through the grid, so that its display texts and merged cells count as
// it shows them; the grid writes the values into its footer row, and its
// events give a custom calculation's text.
class TFooterOwner {
public:
    virtual TFooterFrame FooterFrame() const = 0;
    // Column ACol's footer cell, asked only while the frame calculates; no
    // identity for a column without one.
    virtual TFooterCell FooterCell(int ACol) const = 0;
    virtual TFooterCellValue FooterCellValue(int ACol, int AReal, TColumnCalcType Calc) = 0;
    // Writes into column ACol's footer cell: a count of rows, a calculated
    // number, a text. Shown is what the column's number was last written
    // as, for the owner to reuse and keep.
    virtual void ShowFooterCount(int ACol, int Count) = 0;
    virtual void ShowFooterNumber(int ACol, double Value, TShownFooterNumber& Shown) = 0;
    virtual void ShowFooterText(int ACol, const std::string& Text) = 0;
    // The text of column ACol's custom calculation; ARow is the footer row
    // counted below the hidden rows the footer counts.
    virtual std::string FooterCalcText(int ACol, int ARow) = 0;

protected:
    ~TFooterOwner() = default;
};

} // namespace grid
