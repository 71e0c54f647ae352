// How the characters of a printed line fill its rows: each takes the room the printing canvas
// gives it, and a row breaks where the next would pass its width.
#pragma once

#include <cstddef>
#include <string_view>

class TCanvas;

namespace memo {

// The room a cluster (what reads as one character) takes on a printing canvas, where a
// character of the fixed font takes CharWidth.
class TPrintMeasures {
public:
    virtual int PrintClusterAdvance(TCanvas& Canvas, std::u32string_view Cluster, int CharWidth) = 0;

protected:
    ~TPrintMeasures() = default;
};

// Where the characters of a printed line fall: its current row and the width used there.
struct TPrintedRowFill {
    int Row = 0, Cell = 0;
    // How many characters of Part go on the current row of RowWidth, Width receiving the
    // width they take; none when the row is full, which moves the fill on to the next row.
    size_t Fit(TPrintMeasures& Measures, TCanvas& Canvas, std::u32string_view Part, int RowWidth, int CharWidth, int& Width);
};

} // namespace memo
