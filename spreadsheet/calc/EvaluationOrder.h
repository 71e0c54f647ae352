#pragma once
// The order in which a set of formula cells is evaluated: each after every cell of the
// set it reads, whether it names that cell or a range holding it. Depth first over what
// each cell reads; the cells of the set that a range holds are found per column by binary
// search, and those already reached are skipped at once, so the work grows with the cells
// and the references, not with the cells the ranges cover (a running total of n rows is n
// ranges, not n²/2 cells). Cells on a cycle, and cells that read one, are left out.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "platform/graphics/GridTypes.h"
#include "spreadsheet/calc/CellIndexMap.h"

class TEvaluationOrder {
public:
    struct TCell {
        const void* Grid;
        TGridCoord Cell;
    };
    // What a formula reads: the cells of a rectangle of a grid (one cell or a range).
    struct TRead {
        const void* Grid;
        TGridRect Cells;
    };
    // Appends to Out what cell K of the set reads.
    using TReads = std::function<void(int K, std::vector<TRead>& Out)>;

    // Order receives the numbers of the cells in an order to evaluate them; Circular those
    // left out. Cells come in the order given, save that a cell read by one before it comes
    // just before that one (the cells of a range top down, column by column).
    void Compute(const std::vector<TCell>& Cells, const TReads& Reads, std::vector<int>& Order,
                 std::vector<int>& Circular);

private:
    // The cells of the set in one column of one grid: positions [Begin, End) of FByPlace.
    struct TColumn {
        const void* Grid;
        int Col;
        int Begin;
        int End;
    };
    // A read being followed; for a range, the column and the positions of it being looked at.
    struct TPending {
        TRead Read;
        int Column = -1;
        int Lo = -1;
        int Hi = -1;
    };
    struct TFrame {
        int Cell;
        std::size_t ReadsBegin;
        std::size_t Next;
        bool Circular;
    };
    enum : std::uint8_t { Unreached, Open, Done, DoneCircular };

    void Place(const std::vector<TCell>& Cells);
    // The first position from P on whose cell has not been reached.
    int NextUnreached(int P);
    void CountOpen(int P, int Delta);
    int OpenBefore(int P) const;
    // Whether a cell of positions [Lo, Hi) is open (on the path being followed) or on a cycle.
    bool MeetsCycle(int Lo, int Hi) const;
    // The cell of the set the read leads to next that has not been reached, or -1 once
    // the read is followed; sets Circular when the read meets a cycle.
    int Follow(const std::vector<TCell>& Cells, TPending& Read, bool& Circular);

    // Positions: the cells sorted by grid, column and row.
    std::vector<int> FByPlace;
    std::vector<int> FPlaceOf;
    std::vector<TColumn> FColumns;
    TCellIndexMap FIndex;
    std::vector<std::uint8_t> FState;
    // Per position, the next position that may be unreached (a union-find with path halving).
    std::vector<int> FNext;
    // Cells open, counted by position (a Fenwick tree), and positions of cells on or after a cycle.
    std::vector<int> FOpen;
    std::set<int> FCircular;
    std::vector<TRead> FRead;
    std::vector<TPending> FReads;
    std::vector<TFrame> FStack;
};
