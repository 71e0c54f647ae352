// A windowed control's frame settings: the bevels inside its frame and the
// 3-D look, passed down to children that follow their parent.
#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/ui/WinControl.h"

namespace {

// A cut other than the three named gives 0, which PaintBevels reads as no ring to draw.
unsigned InnerEdge(TBevelCut cut)
{
    return cut == bvLowered ? BDR_SUNKENINNER : cut == bvRaised ? BDR_RAISEDINNER : cut == bvSpace ? BDR_INNER : 0;
}

unsigned OuterEdge(TBevelCut cut)
{
    return cut == bvLowered ? BDR_SUNKENOUTER : cut == bvRaised ? BDR_RAISEDOUTER : cut == bvSpace ? BDR_OUTER : 0;
}

unsigned EdgeSides(TBevelEdges edges)
{
    return (edges.Contains(beLeft) ? BF_LEFT : 0u) | (edges.Contains(beTop) ? BF_TOP : 0u) |
           (edges.Contains(beRight) ? BF_RIGHT : 0u) | (edges.Contains(beBottom) ? BF_BOTTOM : 0u);
}

} // namespace

// The result holds four thicknesses, not a rectangle on the screen. Each cut that is not bvNone
// adds FBevelWidth: with a width of 2 and both cuts set, a side listed in FBevelEdges gets 4 and
// the others get 0. PaintBevels must draw the same number of rings, or the bevel and the client
// area no longer meet.
TRect TWinControl::BevelMargins() const
{
    if (FBevelKind == bkNone) return {};
    const int size = (FBevelInner != bvNone ? FBevelWidth : 0) + (FBevelOuter != bvNone ? FBevelWidth : 0);
    return {FBevelEdges.Contains(beLeft) ? size : 0, FBevelEdges.Contains(beTop) ? size : 0,
            FBevelEdges.Contains(beRight) ? size : 0, FBevelEdges.Contains(beBottom) ? size : 0};
}

TRect TWinControl::FrameMargins() const
{
    const TRect m = NonClientMargins(), b = BevelMargins();
    return {m.Left + b.Left, m.Top + b.Top, m.Right + b.Right, m.Bottom + b.Bottom};
}

// Paints in window coordinates, just inside the non-client margins. BF_ADJUST makes DrawEdge
// shrink r after each pass, so the next ring lands inside the last one: a width of 2 with both
// cuts set gives two outer passes, then two inner ones.
void TWinControl::PaintBevels(TCanvas& Canvas)
{
    if (FBevelKind == bkNone) return;
    const TRect m = NonClientMargins();
    TRect r{m.Left, m.Top, FWidth - m.Right, FHeight - m.Bottom};
    const unsigned sides = EdgeSides(FBevelEdges);
    const unsigned style = (FBevelKind == bkSoft ? BF_SOFT : FBevelKind == bkFlat ? BF_FLAT : 0u) |
                           (FCtl3D ? 0u : BF_MONO) | sides | BF_ADJUST;
    // Each ring is BevelWidth pixels: the outer cut first, then the inner one.
    for (unsigned edge : {OuterEdge(FBevelOuter), InnerEdge(FBevelInner)})
        for (int i = 0; edge != 0 && i < FBevelWidth; ++i) DrawEdge(Canvas.Handle(), r, edge, style);
}

// The bevels take their room from inside the control, so its own size stays the same while the
// client area changes. WM_SIZE is therefore sent by hand, after the children are realigned, with
// the new client size.
void TWinControl::BevelChanged()
{
    Realign();
    Perform(WM_SIZE, 0, MakeLParam(ClientWidth(), ClientHeight()));
    Invalidate();
}

void TWinControl::SetBevelEdges(TBevelEdges Value)
{
    if (FBevelEdges == Value) return;
    FBevelEdges = Value;
    BevelChanged();
}

void TWinControl::SetBevelInner(TBevelCut Value)
{
    if (FBevelInner == Value) return;
    FBevelInner = Value;
    BevelChanged();
}

void TWinControl::SetBevelOuter(TBevelCut Value)
{
    if (FBevelOuter == Value) return;
    FBevelOuter = Value;
    BevelChanged();
}

void TWinControl::SetBevelKind(TBevelKind Value)
{
    if (FBevelKind == Value) return;
    FBevelKind = Value;
    BevelChanged();
}

void TWinControl::SetBevelWidth(int Value)
{
    // Clamped before the comparison, so setting 0 on a width of 1 counts as no change.
    Value = std::max(1, Value);
    if (FBevelWidth == Value) return;
    FBevelWidth = Value;
    BevelChanged();
}

void TWinControl::SetCtl3D(bool Value)
{
    // Giving a value ends the following of the parent, even when the look stays the same. That is
    // why an equal value returns here only if the control had already stopped following.
    if (FCtl3D == Value && !FParentCtl3D) return;
    FParentCtl3D = false;
    if (FCtl3D == Value) return;
    FCtl3D = Value;
    Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetParentCtl3D(bool Value)
{
    FParentCtl3D = Value;
    // Takes over the parent's look at once instead of waiting for its next change. Without a
    // parent only the flag is stored.
    if (Value && Parent()) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

// Sends the change down the tree: a child that follows its parent copies the value in
// CMParentCtl3DChanged and performs CM_CTL3DCHANGED on itself, which brings it here for its own
// children. The descent stops at a control that does not follow or already matches.
void TWinControl::CMCtl3DChanged(TMessage&)
{
    Invalidate();
    for (TControl* c : FControls) c->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TWinControl::CMParentCtl3DChanged(TMessage&)
{
    if (!FParentCtl3D || !Parent() || Parent()->Ctl3D() == FCtl3D) return;
    FCtl3D = Parent()->Ctl3D();
    Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::CMBiDiModeChanged(TMessage& Message)
{
    TControl::CMBiDiModeChanged(Message);
    for (TControl* c : FControls) c->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}
