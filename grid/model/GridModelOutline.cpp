// Groups, sub-groups and the nodes that hold rows, found in one pass each.
#include "grid/model/GridModelOutline.h"

#include <algorithm>

#include "grid/model/GridModel.h"

namespace grid {

// Neighbouring display rows with equal stored text make one run, so a value that comes back after
// another opens a second run: A, A, B, A gives four rows but three runs.
std::vector<TValueRun> TGridModel::GroupRuns(int ACol, int First, int Last, std::string_view Before) const
{
    std::vector<TValueRun> runs;
    for (int r = std::max(First, 0); r <= Last; ++r) {
        const std::string& value = FRows.Text(ACol, FRows.DisplToReal(r));
        // Until a run exists, rows equal to Before are passed over and belong to no run; an empty
        // result means that no row differed from it.
        if (runs.empty() ? value == Before : runs.back().Value == value) {
            if (!runs.empty()) ++runs.back().Rows;
            continue;
        }
        runs.push_back({r, 1, value});
    }
    return runs;
}

std::vector<TValueRun> TGridModel::SubGroupRuns(int ACol, const TOutlineScan& Scan, int From) const
{
    std::vector<TValueRun> runs;
    bool open = false;
    for (int r = std::max(From, Scan.First()); r < Scan.End(); ++r) {
        const TOutlineRow& row = Scan.Read(r);
        if (row.Node || row.Summary) {
            // Equal values on either side of a node or summary row must not join into one run.
            open = false;
            continue;
        }
        const std::string& value = FRows.Text(ACol, FRows.DisplToReal(r));
        if (open && value == runs.back().Value) {
            ++runs.back().Rows;
            continue;
        }
        const int parent = Scan.Enclosing(r);
        runs.push_back({r, 1, value, parent, parent == -1 ? -1 : Scan.Read(parent).Level});
        open = true;
    }
    return runs;
}

TOutlineScan::TOutlineScan(int First, int End, TOutlineRowOf RowOf) : FFirst(First), FRowOf(std::move(RowOf))
{
    struct TOpenNode {
        int Row;
        int End;
    };
    std::vector<TOpenNode> open;
    FEnclosing.reserve(static_cast<std::size_t>(std::max(0, End - First)));
    FRead.reserve(FEnclosing.capacity());
    for (int r = First; r < End; ++r) {
        while (!open.empty() && open.back().End <= r) open.pop_back();
        // Recorded before the row's own node opens, so a node's holder is the one around it, not
        // itself.
        FEnclosing.push_back(open.empty() ? -1 : open.back().Row);
        const TOutlineRow& row = FRead.emplace_back(FRowOf(r));
        if (!row.Node) continue;
        if (row.Contracted) {
            // Ends are display rows, and a contracted node shows only its header. A node at 2 with
            // span 10 ends at 12; a contracted span of 4 inside pulls that to 9.
            for (TOpenNode& outer : open) outer.End -= std::max(row.Span - 1, 0);
        } else {
            open.push_back({r, r + row.Span});
        }
    }
}

int TOutlineScan::Enclosing(int Row) const
{
    const int k = Row - FFirst;
    return k < 0 || k >= static_cast<int>(FEnclosing.size()) ? -1 : FEnclosing[static_cast<std::size_t>(k)];
}

// Adds one for Parent and for each node around it, as long as the level keeps falling; a Parent of
// -1 counts nothing.
void TOutlineScan::CountUp(int Parent, std::vector<int>& Delta) const
{
    if (Parent < FFirst) return;
    const auto at = [&](int Row) -> int& {
        const auto k = static_cast<std::size_t>(Row - FFirst);
        if (k >= Delta.size()) Delta.resize(k + 1, 0);
        return Delta[k];
    };
    ++at(Parent);
    int level = FRowOf(Parent).Level;
    for (int q = Parent; level > 1;) {
        const int outer = Enclosing(q);
        if (outer == -1) break;
        const int outerLevel = FRowOf(outer).Level;
        if (outerLevel >= level) break;
        ++at(outer);
        level = outerLevel;
        q = outer;
    }
}

int OutlineParentRow(int Row, int First, const TOutlineRowOf& RowOf)
{
    const TOutlineRow self = RowOf(Row);
    const int limit = self.Node ? self.Level : 65535;
    int hidden = 0;
    for (int r = Row; r >= First; --r) {
        const TOutlineRow row = RowOf(r);
        if (!row.Node || row.Level >= limit) continue;
        if (row.Contracted) hidden += row.Span - 1;
        // For a plain row, a node at 3 with span 6 and a contracted span of 3 inside reaches 3 + 6
        // - 2 = 7, so it holds row 6 but not row 7.
        if (r + row.Span - hidden > Row) return r;
    }
    // A node without a parent answers with its own row, a plain row with -1.
    return self.Node ? Row : -1;
}

} // namespace grid
