// The thin scroll bars of a grid whose ScrollType is ssMetro: a flat thumb
// over the grid's own cells, one control along the side for rows and one
// along the bottom for columns.
#pragma once

#include <memory>

#include "platform/ui/CustomControl.h"

namespace grid {
class TScrollOwner;
}

enum TScrollDirection { sdVertical, sdHorizontal };

// Works only as a child of a string grid: elsewhere it paints nothing and
// ignores the mouse. A press before or after the thumb pages, a press on it
// drags the view along.
class TScrollControl : public TCustomControl {
    VISTRA_CLASS(TScrollControl, TCustomControl)

    explicit TScrollControl(TComponent* AOwner);

    // The thumb's colour is the control's Color (clSilver at first).
    int ScrollWidth() const noexcept { return FScrollWidth; }
    void SetScrollWidth(int Value);
    TScrollDirection Direction() const noexcept { return FDirection; }
    void SetDirection(TScrollDirection Value);
    // Where the thumb lies along the control, as it is painted; not shown
    // when every scrolling row (column) is in view.
    struct TThumb {
        bool Shown = false;
        int Start = 0;
        int Length = 0;
    };
    TThumb Thumb() const;

protected:
    void Paint() override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The grid's cells under the control stay: the parent has painted them.
    void HandleEraseBkgnd(TMessage& Message) override;
    // The row bar changes sides with the grid's reading order.
    void CMBiDiModeChanged(TMessage& Message) override;

private:
    // The answers of the grid the control lies on; null when its parent is no string grid.
    std::unique_ptr<grid::TScrollOwner> Owner() const;
    // Rows along the side the window's own bar would take, columns along the bottom.
    void AlignToSide();
    bool Vertical() const noexcept { return FDirection == sdVertical; }
    // The pointer's place along the thumb's way: mirrored for the columns of
    // a right-to-left grid.
    int Along(grid::TScrollOwner& Owner, int X, int Y) const;

    int FScrollWidth = 4;
    TScrollDirection FDirection = sdVertical;
    bool FDragging = false;
    int FDragStart = 0;
    int FDragFirst = 0;
};
