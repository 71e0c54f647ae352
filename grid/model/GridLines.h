// The grid's shown lines as the model's steps read them: the counts, the
// fixed lines at each edge, the sizes of columns and rows and the map from
// shown to real columns. The grid's cell layout answers it; the model's
// owners hand it over once, so that these are read as they stand and no
// longer asked of the grid one owner at a time.
#pragma once

namespace grid {

class TGridLines {
public:
    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;
    virtual int FixedCols() const = 0;
    virtual int FixedRows() const = 0;
    virtual int FixedRightCols() const = 0;
    virtual int FixedFooters() const = 0;
    // Shown and hidden columns.
    virtual int TotalColCount() const = 0;
    virtual int TopRow() const = 0;
    virtual int ClientWidth() const = 0;
    virtual int DefaultRowHeight() const = 0;
    // By display column and row.
    virtual int ColWidth(int ACol) const = 0;
    virtual int RowHeight(int ARow) const = 0;
    virtual int RealColIndex(int ACol) const = 0;
    virtual int DisplColIndex(int ACol) const = 0;

protected:
    ~TGridLines() = default;
};

} // namespace grid
