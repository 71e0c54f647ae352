// What the statistics and the numbering of rows and columns ask of the grid:
// its shape and the texts its cells show, so that display texts, objects in
// cells and merged cells count as the grid shows them.
#pragma once

#include <string>

#include "grid/model/ModelEnums.h"

namespace grid {

struct TStatisticsFrame {
    int FixedCols = 0;
    int FixedRows = 0;
    int ColCount = 0;
    int RowCount = 0;
    int FixedRightCols = 0;
    int FixedFooters = 0;
    // The grid shows a cell without an object as the model stores it, so
    // that such cells may be read from the store.
    bool ShowsStoredTexts = false;
};

class TStatisticsOwner {
public:
    virtual TStatisticsFrame StatisticsFrame() const = 0;
    // The text a cell shows, by display row, and by real row (hidden rows too).
    virtual std::string ShownText(int ACol, int ARow) = 0;
    virtual std::string RealText(int ACol, int AReal) = 0;
    // Merged cells count once, at their base cell.
    virtual bool IsMergedNonBaseCell(int ACol, int ARow) = 0;
    virtual bool IsBaseCell(int ACol, int ARow) = 0;
    virtual void SetInts(int ACol, int ARow, int Value) = 0;

protected:
    ~TStatisticsOwner() = default;
};

// How rows and columns are numbered: from the Start-th cell after the fixed
// ones, the first numbered 1 + Offset, counting down the other way with
// sdDescending.
struct TAutoNumber {
    int Start = 0;
    int Offset = 0;
    TSortDirection Direction = sdAscending;
};

} // namespace grid
