// The list grid of the markers window: a column's line is dragged in any row,
// and a text its column cuts shows whole in a hint while the pointer rests on it.
#pragma once

#include "app/ColumnLines.h"
#include "platform/ui/grids/StringGrid.h"

namespace app {

class TListGrid : public TColumnLinesInEveryRow<TStringGrid> {
public:
    explicit TListGrid(TComponent* AOwner);

    // The whole text of the cell at a client point when its column cuts it, else empty.
    std::string CutText(int X, int Y) const;

    // A column's width changed (dragged or set).
    TNotifyEvent OnColWidthsChanged;

protected:
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    void HandleHintShow(TMessage& Message) override;
    void HandleColWidthsChanged() override;

private:
    // The cell the last hint was asked for: another cell under the pointer asks again.
    TGridCoord FHintCell{-1, -1};
};

}  // namespace app
