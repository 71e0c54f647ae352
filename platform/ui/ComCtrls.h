// The track bar: a thumb on a channel choosing a position between Min and Max.
#pragma once

#include "platform/ui/CustomControl.h"

// Declares a control for choosing an integer by key, mouse or wheel, with its limits, steps and
// tick settings held as plain fields. The thumb and channel rectangles are returned by const
// methods and have no fields of their own. OnChange reports a change of position to the program.
enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };

class TTrackBar : public TCustomControl {
    VISTRA_CLASS(TTrackBar, TCustomControl)

    explicit TTrackBar(TComponent* AOwner);

    int Min() const noexcept { return FMin; }
    void SetMin(int Value);
    int Max() const noexcept { return FMax; }
    void SetMax(int Value);
    // Clamped to Min..Max; a change raises OnChange.
    int Position() const noexcept { return FPosition; }
    void SetPosition(int Value);
    // Takes both limits in one call: going from 0..10 to 20..30 by separate setters could pass
    // through a minimum of 20 above a maximum of 10.
    void SetRange(int AMin, int AMax);
    int PageSize() const noexcept { return FPageSize; }
    // Only stores the step; the position stays and OnChange is not raised.
    void SetPageSize(int Value) { FPageSize = Value; }
    int LineSize() const noexcept { return FLineSize; }
    void SetLineSize(int Value) { FLineSize = Value; }
    int Frequency() const noexcept { return FFrequency; }
    void SetFrequency(int Value);
    TTrackBarOrientation Orientation() const noexcept { return FOrientation; }
    void SetOrientation(TTrackBarOrientation Value);
    TTickMark TickMarks() const noexcept { return FTickMarks; }
    void SetTickMarks(TTickMark Value);
    TTickStyle TickStyle() const noexcept { return FTickStyle; }
    void SetTickStyle(TTickStyle Value);
    // The thumb's rectangle in client coordinates.
    TRect ThumbRect() const;

    TNotifyEvent OnChange;

protected:
    void Paint() override;
    // Virtual, so a descendant can extend or replace the reaction to a change.
    virtual void Changed();
    void HandleGetDlgCode(TMessage& Message) override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

private:
    TRect ChannelRect() const;
    // Const, so it cannot move the thumb itself; the caller has to apply the result.
    int PositionAt(TPoint P) const;

    // The starting position 0 lies within 0..10, so the clamping rule holds before any setter has
    // run.
    int FMin = 0, FMax = 10, FPosition = 0, FPageSize = 2, FLineSize = 1, FFrequency = 1;
    TTrackBarOrientation FOrientation = trHorizontal;
    TTickMark FTickMarks = tmBottomRight;
    TTickStyle FTickStyle = tsAuto;
    // Drag state lives in the object because press, move and release arrive as separate calls.
    bool FDragging = false;
    int FDragOffset = 0;
};
