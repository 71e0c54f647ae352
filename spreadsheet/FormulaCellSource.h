// What the formula evaluator reads of a grid: its shape and its cells' texts.
// The grid's side answers it (GridCellSource), so that the evaluator does not
// depend on the string grid's class; any table of texts can answer it too.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/GridTypes.h"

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
    // Whether the cell is covered by a merged area whose base is another cell: it shows its
    // base's text (GetCellEx) but holds nothing of its own.
    virtual bool IsCoveredCell(int ACol, int ARow) const
    {
        (void)ACol;
        (void)ARow;
        return false;
    }
    // The cells of Area that may hold something, column by column, top to bottom, so that a
    // range costs the cells stored in it: every other cell of Area reads as empty. False when
    // the source cannot tell, and every cell is read.
    virtual bool StoredCells(TGridRect Area, std::vector<TGridCoord>& Out) const
    {
        (void)Area;
        (void)Out;
        return false;
    }
    // The grid's events compose the texts it shows, so a text read once may
    // differ the next time.
    virtual bool ComposesDisplayText() const = 0;
    // The cells of a grid a formula names (one a binder gave): this source
    // for its own grid, null for a grid that has no cells to read this way.
    virtual const TFormulaCellSource* SourceOf(TBaseGrid* Named) const = 0;
};

} // namespace spreadsheet
