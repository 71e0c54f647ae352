// What a drag between controls carries: a drag object a control may hand
// over when its drag starts, and the dock drag's object, which says where
// the dragged control would land.
#pragma once

#include "platform/classes/Object.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"

class TDragObject : public TObject {
    VISTRA_CLASS(TDragObject, TObject)

    // The pointer on the screen and the control under it, kept up to date
    // while the drag runs.
    TPoint DragPos() const noexcept { return FDragPos; }
    void SetDragPos(TPoint Value) noexcept { FDragPos = Value; }
    TControl* DragTarget() const noexcept { return FDragTarget; }
    void SetDragTarget(TControl* Value) noexcept { FDragTarget = Value; }
    // Set while the drag is being cancelled (Esc, another button).
    bool Cancelling() const noexcept { return FCancelling; }
    void SetCancelling(bool Value) noexcept { FCancelling = Value; }
    // Set once the drag ended with a drop that a target took.
    bool Dropped() const noexcept { return FDropped; }
    void SetDropped(bool Value) noexcept { FDropped = Value; }

private:
    TPoint FDragPos;
    TControl* FDragTarget = nullptr;
    bool FCancelling = false;
    bool FDropped = false;
};

// A drag whose source is a control; targets see the control as Source.
class TDragControlObject : public TDragObject {
    VISTRA_CLASS(TDragControlObject, TDragObject)

    explicit TDragControlObject(TControl* AControl) : FControl(AControl) {}
    TControl* Control() const noexcept { return FControl; }

private:
    TControl* FControl;
};

// A dock drag: the control, the rectangle it would take on the screen, and
// what the drop asks of the site.
class TDragDockObject : public TDragControlObject {
    VISTRA_CLASS(TDragDockObject, TDragControlObject)

    explicit TDragDockObject(TControl* AControl) : TDragControlObject(AControl) {}
    // Where the control would stand, in screen coordinates.
    TRect DockRect() const noexcept { return FDockRect; }
    void SetDockRect(const TRect& Value) noexcept { FDockRect = Value; }
    // The side of the site (or of DropOnControl) the control is to take.
    TAlign DropAlign() const noexcept { return FDropAlign; }
    void SetDropAlign(TAlign Value) noexcept { FDropAlign = Value; }
    TControl* DropOnControl() const noexcept { return FDropOnControl; }
    void SetDropOnControl(TControl* Value) noexcept { FDropOnControl = Value; }
    // The drop would leave the control floating rather than docked.
    bool Floating() const noexcept { return FFloating; }
    void SetFloating(bool Value) noexcept { FFloating = Value; }

private:
    TRect FDockRect;
    TAlign FDropAlign = alNone;
    TControl* FDropOnControl = nullptr;
    bool FFloating = true;
};
