// The string grid's scroll bars: their style and look, proportional thumbs,
// the hint a dragged thumb shows, and scrolling while a drag rests at an edge.
#pragma once

#include <memory>
#include <string>

#include "grid/GridScrollTypes.h"
#include "grid/interact/PointerOwner.h"
#include "platform/graphics/Colors.h"
#include "platform/ui/Controls.h"

class TScrollControl;
class THintWindow;
class TTimer;
class TDragScrollOptions;
struct TGridViewState;

namespace grid {


// Works through the pointer controller's owner. The windows it makes (the thin
// bars, the hint, the drag-scroll timer) are the grid's components.
class TGridScroller {
public:
    TGridScroller(const TPointerRoles& AOwner, const TGridViewState& AView);
    ~TGridScroller();
    TGridScroller(const TGridScroller&) = delete;
    TGridScroller& operator=(const TGridScroller&) = delete;

    // ssFlat and ssEncarta give the window's bars ScrollWidth and
    // ScrollColor; ssMetro hides them for thin scroll controls of the grid's own.
    TScrollType ScrollType() const noexcept { return FScrollType; }
    void SetScrollType(TScrollType Value);
    // Also when the window is made: a style set before has waited for it.
    void ApplyScrollType();
    TColor ScrollColor() const noexcept { return FScrollColor; }
    void SetScrollColor(TColor Value);
    int ScrollWidth() const noexcept { return FScrollWidth; }
    void SetScrollWidth(int Value);
    TScrollBarAlways ScrollBarAlways() const noexcept { return FScrollBarAlways; }
    void SetScrollBarAlways(TScrollBarAlways Value);
    // The window keeps the named bars shown, so they stay through every later
    // change of rows, columns and size.
    void UpdateScrollBarsAlways();
    bool ScrollProportional() const noexcept { return FScrollProportional; }
    void SetScrollProportional(bool Value);
    void UpdateVertProportional();
    void UpdateHorzProportional();
    void UpdateProportional();
    // Raised while sizes change in bulk (zooming): the proportional thumbs wait.
    void SetLocked(bool Value) noexcept { FLocked = Value; }
    TScrollHintType ScrollHints() const noexcept { return FScrollHints; }
    void SetScrollHints(TScrollHintType Value) noexcept { FScrollHints = Value; }
    bool ScrollSynch() const noexcept { return FScrollSynch; }
    void SetScrollSynch(bool Value) noexcept { FScrollSynch = Value; }
    TColor HintColor() const noexcept { return FHintColor; }
    void SetHintColor(TColor Value) noexcept { FHintColor = Value; }
    THintWindow* ScrollHintWindow() const noexcept { return FScrollHintWnd; }
    TDragScrollOptions& DragScrollOptions() noexcept { return *FDragScrollOptions; }

    // The control's size changed: the bars' look, the bars kept and the thumbs follow.
    void BoundsChanged();
    // A scroll message before the framework's own handling: the hint of a
    // dragged thumb, and with ScrollSynch the view following it.
    void ScrollMessage(const TMessage& Message);
    // DragScrollOptions: a drag with the left button held scrolls while it
    // rests at an edge; StopDragScroll ends it.
    void DragScrollOver(TShiftState Shift, int X, int Y);
    void StopDragScroll();

private:
    void UpdateFlatScrollBars();
    void CreateMetroScrollBars();
    void ShowScrollHint(const std::string& Prefix, int Index);
    void DragScrollStep();

    const TPointerRoles Owner;
    const TGridViewState& View;
    TScrollType FScrollType = ssNormal;
    // The window's bars take the flat look (ssFlat, ssEncarta).
    bool FIsFlat = false;
    TColor FScrollColor = clNone;
    int FScrollWidth = 17;
    TScrollBarAlways FScrollBarAlways = saNone;
    bool FScrollProportional = false;
    bool FLocked = false;
    TScrollHintType FScrollHints = shNone;
    bool FScrollSynch = false;
    TColor FHintColor = clInfoBk;
    // ssMetro's thin bars, made once the grid has its window.
    TScrollControl* vscrlctrl = nullptr;
    TScrollControl* hscrlctrl = nullptr;
    THintWindow* FScrollHintWnd = nullptr;
    std::unique_ptr<TDragScrollOptions> FDragScrollOptions;
    TTimer* FDragTmr = nullptr;
    TDragScrollDirection FDragScrollDirection;
};

} // namespace grid
