// What a thin scroll bar asks of the grid it lies on: one axis's sizes and
// where the view stands along it, the layout's direction, and scrolling.
#pragma once

#include <memory>

#include "grid/interact/ScrollControl.h"

class TControl;

namespace grid {

// Rows for sdVertical, columns for sdHorizontal.
struct TScrollAxis {
    int Fixed = 0;
    int Count = 0;
    // The first scrolling one shown, and how many are visible.
    int First = 0;
    int Page = 0;
    // Pixels the fixed ones take, the last FixedFooters ones take, and the first one takes.
    int FixedExtent = 0;
    int FooterExtent = 0;
    int FirstExtent = 0;
};

class TScrollOwner {
public:
    virtual ~TScrollOwner() = default;
    virtual TScrollAxis Axis(TScrollDirection Direction) = 0;
    // Columns run leftwards.
    virtual bool MirroredLayout() = 0;
    // Makes First the first scrolling one shown.
    virtual void ScrollTo(TScrollDirection Direction, int First) = 0;
};

// The answers of the string grid Control is; null when Control is none.
std::unique_ptr<TScrollOwner> ScrollOwnerOf(TControl* Control);

} // namespace grid
