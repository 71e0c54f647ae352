// The arrows that mark where a dragged column will drop, and the window that shows the
// focus glow around the edited cell.
#pragma once

#include "grid/util/GridEnums.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

#include <array>

// A small lime arrow in the shape of a seven-point polygon. Our windows have no shape of
// their own, so the polygon is kept as the window's region and painting fills only the
// region, leaving the parent's pixels around the arrow.
class TArrowWindow : public TPanel {
    VISTRA_CLASS(TArrowWindow, TPanel)

    // Stores the direction, makes AOwner the parent and starts hidden.
    TArrowWindow(TWinControl* AOwner, TArrowDirection Direction);
    ~TArrowWindow() override;

    TArrowDirection Dir() const noexcept { return FDir; }
    const std::array<TPoint, 7>& Arrow() const noexcept { return FArrow; }
    // The window's shape, made with the window; null before.
    HRGN Region() const noexcept { return FRegion; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;
    void Paint() override;

private:
    TArrowDirection FDir;
    std::array<TPoint, 7> FArrow{};
    HRGN FRegion = nullptr;
};

namespace grid {

// The arrows that mark where a drag would drop (a column or row moved by its
// header, a drop from another window): their size, the down arrow this far
// above a header, the left arrow this far left of a row's header.
inline constexpr int DropArrowSize = 11;
inline constexpr int DropArrowAbove = 8;
inline constexpr int DropArrowBeside = 10;

} // namespace grid

// A red, disabled, topmost tool window of no size until the grid places it around the
// edited cell, where it shows the focus glow as a layered picture. A window of its own
// on the desktop, so a form here: it never takes the activation.
class TGridFocusWindow : public TForm {
    VISTRA_CLASS(TGridFocusWindow, TForm)

    explicit TGridFocusWindow(TComponent* AOwner);

protected:
    void CreateParams(TCreateParams& Params) override;
};
