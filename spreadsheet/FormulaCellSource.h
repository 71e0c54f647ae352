// What the formula evaluator reads of a grid: its shape and its cells' texts.
// The grid's side answers it (GridCellSource), so that the evaluator does not
// depend on the string grid's class; any table of texts can answer it too.
#pragma once

#include <string>

class TBaseGrid;

namespace spreadsheet {

class TFormulaCellSource {
public:
    virtual ~TFormulaCellSource() = default;

    // The grid read, as the events about kept values and results name it;
    // null for cells that are no grid's.
    virtual TBaseGrid* Grid() const = 0;
    virtual int FixedCols() const = 0;
    virtual int FixedRows() const = 0;
    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;
    // Every row, the hidden ones included, and a real row's index among the shown ones.
    virtual int TotalRowCount() const = 0;
    virtual int DisplRowIndex(int ARow) const = 0;
    virtual std::string GetCellEx(int ACol, int ARow) const = 0;
    // The grid's events compose the texts it shows, so a text read once may
    // differ the next time.
    virtual bool ComposesDisplayText() const = 0;
    // The cells of a grid a formula names (one a binder gave): this source
    // for its own grid, null for a grid that has no cells to read this way.
    virtual const TFormulaCellSource* SourceOf(TBaseGrid* Named) const = 0;
};

} // namespace spreadsheet
