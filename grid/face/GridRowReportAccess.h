// What reporting the current row asks of the grid's public face: OnRowUpdate,
// heard only while the grid is not loading.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/model/GridShape.h"

class TRowReportAccess final : public grid::TShapeOwner {
public:
    explicit TRowReportAccess(TQuillStringGrid& AGrid) : Grid(AGrid) {}

    bool HearsRowUpdates() const override
    {
        return Grid.OnRowUpdate && !Grid.ComponentState().Contains(csLoading);
    }
    void RowUpdated(int OldRow, int NewRow) override { Grid.OnRowUpdate(&Grid, OldRow, NewRow); }

private:
    TQuillStringGrid& Grid;
};
