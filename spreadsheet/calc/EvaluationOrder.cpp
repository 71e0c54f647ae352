/*
 * Walks the read graph of a set of formula cells depth first and lists each cell after those it
 * reads. Compute first has Place sort the cells by grid, column and row, so that the part of a
 * range lying in one column is one run of positions. It then keeps its own stack of frames instead
 * of recursing, and asks Follow for the next unreached cell of the read at hand. The state per
 * cell, the skip links, the counts of open cells and the circular positions are shared members,
 * rebuilt by each Compute and kept in step as cells open and close.
 */
#include "spreadsheet/calc/EvaluationOrder.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

auto PlaceKey(const void* Grid, int Col, int Row)
{
    // Compared as integers because < on pointers to unrelated objects gives no dependable order;
    // Follow's column search must use this same order.
    return std::make_tuple(reinterpret_cast<std::uintptr_t>(Grid), Col, Row);
}

} // namespace

void TEvaluationOrder::Place(const std::vector<TCell>& Cells)
{
    const int n = static_cast<int>(Cells.size());
    FByPlace.resize(Cells.size());
    for (int k = 0; k < n; ++k) FByPlace[static_cast<std::size_t>(k)] = k;
    std::sort(FByPlace.begin(), FByPlace.end(), [&](int a, int b) {
        const TCell& x = Cells[static_cast<std::size_t>(a)];
        const TCell& y = Cells[static_cast<std::size_t>(b)];
        return PlaceKey(x.Grid, x.Cell.X, x.Cell.Y) < PlaceKey(y.Grid, y.Cell.X, y.Cell.Y);
    });
    FPlaceOf.resize(Cells.size());
    FColumns.clear();
    for (int p = 0; p < n; ++p) {
        const int k = FByPlace[static_cast<std::size_t>(p)];
        FPlaceOf[static_cast<std::size_t>(k)] = p;
        const TCell& cell = Cells[static_cast<std::size_t>(k)];
        // Sorted positions make a column one unbroken run, so a change of grid or column starts a
        // new one and End grows with each cell.
        if (FColumns.empty() || FColumns.back().Grid != cell.Grid || FColumns.back().Col != cell.Cell.X)
            FColumns.push_back({cell.Grid, cell.Cell.X, p, p});
        FColumns.back().End = p + 1;
    }
    FIndex.Reset(Cells.size());
    for (int k = 0; k < n; ++k) FIndex.Insert(Cells[static_cast<std::size_t>(k)].Grid, Cells[static_cast<std::size_t>(k)].Cell, k);
}

// Returns the number of cells when nothing from P on is unreached, since that last link points to
// itself. Each step also shortens the links it passes, so later searches get cheaper.
int TEvaluationOrder::NextUnreached(int P)
{
    while (FNext[static_cast<std::size_t>(P)] != P) {
        int& next = FNext[static_cast<std::size_t>(P)];
        next = FNext[static_cast<std::size_t>(next)];
        P = next;
    }
    return P;
}

void TEvaluationOrder::CountOpen(int P, int Delta)
{
    // The tree counts from 1, hence P + 1, and i & (~i + 1) is the lowest set bit of i. With 8
    // cells, P = 4 updates entries 5, 6 and 8.
    for (std::size_t i = static_cast<std::size_t>(P) + 1; i < FOpen.size(); i += i & (~i + 1)) FOpen[i] += Delta;
}

int TEvaluationOrder::OpenBefore(int P) const
{
    int open = 0;
    // Sums the positions below P, P itself left out: P = 6 adds entries 6 and 4, which cover
    // positions 0 to 5.
    for (auto i = static_cast<std::size_t>(P); i > 0; i -= i & (~i + 1)) open += FOpen[i];
    return open;
}

bool TEvaluationOrder::MeetsCycle(int Lo, int Hi) const
{
    if (OpenBefore(Hi) - OpenBefore(Lo) > 0) return true;
    const auto found = FCircular.lower_bound(Lo);
    return found != FCircular.end() && *found < Hi;
}

int TEvaluationOrder::Follow(const std::vector<TCell>& Cells, TPending& Read, bool& Circular)
{
    const TGridRect& r = Read.Read.Cells;
    if (r.Left == r.Right && r.Top == r.Bottom) {
        const int k = FIndex.Find(Read.Read.Grid, {r.Left, r.Top});
        if (k == TCellIndexMap::None) return -1;
        const std::uint8_t state = FState[static_cast<std::size_t>(k)];
        if (state == Unreached) return k;
        if (state == Open || state == DoneCircular) Circular = true;
        return -1;
    }
    const auto grid = reinterpret_cast<std::uintptr_t>(Read.Read.Grid);
    // The search runs once per read; Column, Lo and Hi stay in the read so that the next call
    // resumes where this one stopped.
    if (Read.Column < 0)
        Read.Column = static_cast<int>(
            std::lower_bound(FColumns.begin(), FColumns.end(), r.Left,
                             [&](const TColumn& c, int col) {
                                 return std::make_pair(reinterpret_cast<std::uintptr_t>(c.Grid), c.Col) <
                                        std::make_pair(grid, col);
                             }) -
            FColumns.begin());
    for (; static_cast<std::size_t>(Read.Column) < FColumns.size(); ++Read.Column, Read.Lo = -1) {
        const TColumn& column = FColumns[static_cast<std::size_t>(Read.Column)];
        if (column.Grid != Read.Read.Grid || column.Col > r.Right) break;
        // Finds the rows of the range within the column. If positions 10 to 12 hold rows 2, 5 and
        // 9, a read of rows 3 to 9 gets Lo = 11 and Hi = 13.
        if (Read.Lo < 0) {
            const auto row = [&](int p) {
                return Cells[static_cast<std::size_t>(FByPlace[static_cast<std::size_t>(p)])].Cell.Y;
            };
            int lo = column.Begin, hi = column.End;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (row(mid) < r.Top) lo = mid + 1;
                else hi = mid;
            }
            Read.Lo = lo;
            hi = column.End;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (row(mid) <= r.Bottom) lo = mid + 1;
                else hi = mid;
            }
            Read.Hi = lo;
            // Open cells are already skipped by NextUnreached, so a range holding its own formula
            // would go unnoticed without this test. Once per column is enough: cells opened later
            // from here close before the read resumes, and a circular one marks this frame itself.
            if (Read.Lo < Read.Hi && MeetsCycle(Read.Lo, Read.Hi)) {
                Circular = true;
                return -1;
            }
        }
        if (const int p = NextUnreached(Read.Lo); p < Read.Hi) return FByPlace[static_cast<std::size_t>(p)];
    }
    Read.Column = static_cast<int>(FColumns.size());
    return -1;
}

void TEvaluationOrder::Compute(const std::vector<TCell>& Cells, const TReads& Reads, std::vector<int>& Order,
                               std::vector<int>& Circular)
{
    Order.clear();
    Circular.clear();
    const int n = static_cast<int>(Cells.size());
    Place(Cells);
    FState.assign(Cells.size(), Unreached);
    // One link more than there are cells, as the end mark that NextUnreached stops at.
    FNext.resize(Cells.size() + 1);
    for (int p = 0; p <= n; ++p) FNext[static_cast<std::size_t>(p)] = p;
    FOpen.assign(Cells.size() + 1, 0);
    FCircular.clear();
    FReads.clear();
    FStack.clear();
    const auto open = [&](int k) {
        const int p = FPlaceOf[static_cast<std::size_t>(k)];
        FState[static_cast<std::size_t>(k)] = Open;
        CountOpen(p, 1);
        // Unlinked on opening, not on closing, so that a range does not lead back into a cell
        // still on the path.
        FNext[static_cast<std::size_t>(p)] = p + 1;
        const std::size_t begin = FReads.size();
        FRead.clear();
        Reads(k, FRead);
        for (const TRead& r : FRead) FReads.push_back({r});
        FStack.push_back({k, begin, begin, false});
    };
    // If cells 0, 1 and 2 each read the next one, root 0 opens all three and they close as 2, 1,
    // 0, which is Order; the later roots are then skipped.
    for (int root = 0; root < n; ++root) {
        if (FState[static_cast<std::size_t>(root)] != Unreached) continue;
        open(root);
        while (!FStack.empty()) {
            const std::size_t top = FStack.size() - 1;
            int next = -1;
            // A cell known to be on a cycle need not follow the rest of what it reads: what
            // it leaves unreached is reached from the cells after it.
            while (next < 0 && !FStack[top].Circular && FStack[top].Next < FReads.size()) {
                TPending& read = FReads[FStack[top].Next];
                next = Follow(Cells, read, FStack[top].Circular);
                // A read that gave a cell is kept as the current one, because a range may hold
                // more unreached cells once that cell is closed.
                if (next < 0) ++FStack[top].Next;
            }
            if (next >= 0) {
                open(next);
                continue;
            }
            const TFrame frame = FStack.back();
            FStack.pop_back();
            // The reads of the top frame are the tail of FReads; cutting them off makes
            // FReads.size() the end of the parent's reads again.
            FReads.resize(frame.ReadsBegin);
            const int p = FPlaceOf[static_cast<std::size_t>(frame.Cell)];
            CountOpen(p, -1);
            if (frame.Circular) {
                FState[static_cast<std::size_t>(frame.Cell)] = DoneCircular;
                FCircular.insert(p);
                Circular.push_back(frame.Cell);
                // What reads a cycle has no value either.
                if (!FStack.empty()) FStack.back().Circular = true;
            } else {
                FState[static_cast<std::size_t>(frame.Cell)] = Done;
                Order.push_back(frame.Cell);
            }
        }
    }
}
