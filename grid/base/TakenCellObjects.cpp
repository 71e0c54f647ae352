// The objects of removed rows' cells, kept for the rows' return.
#include "grid/base/TakenCellObjects.h"

#include <algorithm>
#include <utility>

#include "grid/base/BaseGrid.h"
#include "grid/util/CellPropertyObject.h"

TTakenCellObjects::~TTakenCellObjects() { Free(); }

void TTakenCellObjects::Free() noexcept
{
    for (const TTaken& taken : FTaken) grid::FreeCellSlotObject(taken.Object);
    FTaken.clear();
}

void TTakenCellObjects::Take(TBaseGrid& Grid, int ARow, int Count)
{
    Free();
    const int end = std::min(ARow + Count, Grid.RowCount());
    for (int row = std::max(ARow, 0); row < end; ++row)
        for (int col = 0; col < Grid.TotalColCount(); ++col)
            if (TObject* object = Grid.GetGridObject(col, row)) {
                FTaken.push_back({col, row - ARow, object});
                Grid.SetGridObject(col, row, nullptr);
            }
}

void TTakenCellObjects::GiveBack(TBaseGrid& Grid, int ARow)
{
    // A cell the grid no longer has (columns removed since) frees its object here.
    std::vector<TTaken> left;
    for (const TTaken& taken : FTaken) {
        const int row = ARow + taken.RowOffset;
        if (taken.Col < Grid.TotalColCount() && row < Grid.RowCount() && !Grid.GetGridObject(taken.Col, row))
            Grid.SetGridObject(taken.Col, row, taken.Object);
        else
            left.push_back(taken);
    }
    FTaken = std::move(left);
    Free();
}
