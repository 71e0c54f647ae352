// The outline over the model's rows: groups as runs of equal values, nodes
// and the rows they hold. Nodes live in the cells the grid's owner keeps
// objects in, so the model asks the owner what a row is.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace grid {

// What the owner knows of a display row's outline cell.
struct TOutlineRow {
    bool Node = false;
    bool Summary = false;
    // A contracted node hides every row of its span but itself.
    bool Contracted = false;
    int Span = -1;
    int Level = -1;
};
using TOutlineRowOf = std::function<TOutlineRow(int Row)>;

// A run of rows with one value: its first display row, how many rows, the
// value, and (for a sub-group) the innermost node holding it and its level.
struct TValueRun {
    int First = 0;
    int Rows = 0;
    std::string Value;
    int Parent = -1;
    int ParentLevel = -1;
};

// One walk over the display rows First .. End-1 that finds the node
// holding each row. An expanded node holds the shown rows of its span; a
// contracted node inside it hides all of its span but itself, which ends
// the outer node that many rows sooner. Each row's answer is kept as the
// walk read it (Read); CountUp asks the owner again, so its answers may
// change between the walk and then.
class TOutlineScan {
public:
    TOutlineScan(int First, int End, TOutlineRowOf RowOf);
    int First() const noexcept { return FFirst; }
    int End() const noexcept { return FFirst + static_cast<int>(FEnclosing.size()); }
    // The innermost node holding display row Row, -1 for none.
    int Enclosing(int Row) const;
    // What the owner answered for display row Row (First .. End-1) during
    // the walk: asking again costs a whole outline-cell lookup per row.
    const TOutlineRow& Read(int Row) const { return FRead[static_cast<std::size_t>(Row - FFirst)]; }
    // Counts one row more in Delta (indexed by display row from First) for
    // Parent and each outer node above it while levels go down, as a row
    // added under Parent changes them all.
    void CountUp(int Parent, std::vector<int>& Delta) const;
    const TOutlineRowOf& RowOf() const noexcept { return FRowOf; }

private:
    int FFirst = 0;
    std::vector<int> FEnclosing;
    std::vector<TOutlineRow> FRead;
    TOutlineRowOf FRowOf;
};

// The node row that holds display row Row, searching up to First; a node
// with none above holds itself, any other row gives -1.
int OutlineParentRow(int Row, int First, const TOutlineRowOf& RowOf);

} // namespace grid
