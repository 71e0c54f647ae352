// TQuillEdit's painting on top of the edit: the flat line or soft frame, the
// grey empty text, the red zig-zag error marker and the own borders.
#include "controls/QuillEdit.h"

#include <array>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"

namespace {
constexpr TColor Grey = 0x808080;
constexpr TColor SilverFrame = 0xC0C0C0;
// Our window layer always draws the modern, themed frame.
constexpr bool Themed = true;
} // namespace

// The base class draws the edit first, because the overlay has to lie on top of it. The own border
// comes last, so the flat line or soft frame cannot cover it.
void TQuillEdit::Paint()
{
    TCustomEdit::Paint();
    TCanvas& canvas = *Canvas();
    PaintOverlay(canvas);
    // Without a frame the client area is the whole window.
    if (BorderStyle() == bsNone && NeedsOwnBorder(true)) RedrawBorder(canvas);
}

// Counterpart of Paint for an edit that has a frame. The two BorderStyle tests exclude each other,
// so the own border is drawn in one of the two passes and not in both.
void TQuillEdit::PaintNonClient(TCanvas& Canvas)
{
    TCustomEdit::PaintNonClient(Canvas);
    if (BorderStyle() != bsNone && NeedsOwnBorder(true)) RedrawBorder(Canvas);
}

// A colour counts as set when it differs from clNone. With CountBorder3D false, FBorder3D is left
// out of the answer, and FDisabledBorder matters only while the edit is disabled.
bool TQuillEdit::NeedsOwnBorder(bool CountBorder3D) const
{
    return (CountBorder3D && FBorder3D) || FFocusBorderColor != clNone || FBorderColor != clNone ||
           (!Enabled() && FDisabledBorder);
}

void TQuillEdit::PaintOverlay(TCanvas& Canvas)
{
    PaintDropCaret(Canvas);
    // The focus border takes the place of the flat line or soft frame: with FFocusBorder set and
    // the focus here, neither of them is drawn.
    if (FFlat) {
        if (FFocusBorder && Focused())
            DrawBorder(Canvas);
        else if (FFlatLineColor != clNone) {
            Canvas.Pen()->SetStyle(psSolid);
            Canvas.Pen()->SetWidth(1);
            Canvas.Pen()->SetColor(Enabled() ? FFlatLineColor : Grey);
            const TRect& r = FEditRect;
            const int w = Width(), h = Height();
            if (FSoftBorder) {
                // The fifth point repeats the first, because a polyline does not close itself.
                // With r.Left 0, FIndentL 6, w 100 and h 20 the frame runs from x 2 to 99 and down
                // to y 19.
                const std::array<TPoint, 5> frame{TPoint{r.Left + FIndentL - 4, h - 1}, TPoint{w - 1, h - 1},
                                                  TPoint{w - 1, r.Top - 3}, TPoint{r.Left + FIndentL - 4, r.Top - 3},
                                                  TPoint{r.Left + FIndentL - 4, h - 1}};
                Canvas.Polyline(frame);
            } else {
                Canvas.MoveTo(r.Left + FIndentL - 2, h - 1);
                Canvas.LineTo(w - FIndentR, h - 1);
            }
        }
    }
    if (Text().empty() && !FEmptyText.empty() && (!Focused() || FEmptyTextFocused)) {
        Canvas.Font()->Assign(&Font());
        Canvas.Font()->SetColor(Grey);
        Canvas.Brush()->SetStyle(Transparent() ? bsClear : bsSolid);
        Canvas.Brush()->SetColor(TCustomEdit::Color());
        Canvas.TextOut(3, 2, FEmptyText);
        // The brush may have been set to bsClear above, so it is made solid again for whatever is
        // drawn next on this canvas.
        Canvas.Brush()->SetStyle(bsSolid);
    }
    if (!Focused() && FErrorMarkerLen > 0) DrawErrorMarker(Canvas);
}

// FErrorMarkerPos and FErrorMarkerLen count within the value, without its prefix, so each index is
// shifted by the prefix length before the edit is asked for a position. An empty value gets no
// marker.
void TQuillEdit::DrawErrorMarker(TCanvas& Canvas)
{
    const int p = FErrorMarkerPos, n = FErrorMarkerLen;
    const int length = ValueLength(), prefix = PrefixLength();
    if (length <= 0) return;
    const TPoint startChar = TCustomEdit::PosFromChar(prefix + std::min(p, length - 1));
    const int startX = p < length ? startChar.X : TCustomEdit::PosFromChar(prefix + length).X + 4;
    // A range that reaches or passes the end stops at the last character, plus 4 pixels. With
    // length 5, position 1 and count 2 end at index 2, while position 3 and count 2 end at index
    // 4.
    const TPoint endChar = TCustomEdit::PosFromChar(prefix + (p + n < length ? p + n - 1 : length - 1));
    const int endX = p + n < length ? endChar.X : endChar.X + 4;
    Canvas.Font()->Assign(&Font());
    const int h = Canvas.TextHeight("gh");
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(clRed);
    Canvas.Pen()->SetWidth(2);
    int x = startX;
    bool high = true;
    Canvas.MoveTo(x, startChar.Y + h + 2);
    // Steps of 3 pixels until past the end, then one more.
    for (bool last = false; !last;) {
        // The test looks at x before the step is made: from 10 to an end of 14 the points are 13,
        // 16 and 19.
        last = x > endX;
        x += 3;
        Canvas.LineTo(x, endChar.Y + (high ? h - 1 : h + 2));
        high = !high;
    }
    Canvas.Pen()->SetWidth(1);
}

bool TQuillEdit::IsHot() const
{
    return (FFocusBorder && (FMouseInControl || Focused())) || FBorder3D;
}

// Decides whether there is a reason to draw, while DrawBorder picks the look and may still draw
// nothing. PaintOverlay skips this test and calls DrawBorder directly.
void TQuillEdit::RedrawBorder(TCanvas& Canvas)
{
    if (!Enabled() || FFlat || FBorderColor != clNone || (FFocusBorder && FMouseInControl) || FBorder3D ||
        FFocusBorderColor != clNone)
        DrawBorder(Canvas);
}

// The silver frame of a disabled edit wins over the other colours, and the focus colour wins over
// FBorderColor. Only when the choice ends at clNone do the edge styles below come into play.
void TQuillEdit::DrawBorder(TCanvas& Canvas)
{
    TColor color = clNone;
    if (!Enabled() && Themed && FDisabledBorder)
        color = SilverFrame;
    else {
        color = FBorderColor;
        if (Focused() && FFocusBorderColor != clNone) color = FFocusBorderColor;
    }
    TRect r{0, 0, Width(), Height()};
    Canvas.Brush()->SetStyle(bsSolid);
    if (color != clNone) {
        Canvas.Brush()->SetColor(color);
        Canvas.FrameRect(r);
        return;
    }
    // Themed is a constant true, so an edit with FFocusBorder and no colour stops here. For what
    // goes on, IsHot depends on FBorder3D alone.
    if (!Enabled() || (Themed && FFocusBorder)) return;
    if (IsHot()) {
        // BF_ADJUST shrinks r to the inside of the edge, so the frame that follows lies within it
        // and does not paint over it.
        DrawEdge(Canvas.Handle(), r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        Canvas.Brush()->SetColor(clBtnFace);
        Canvas.FrameRect(r);
    } else {
        const TColor parentColor = Parent() ? Parent()->Color() : clBtnFace;
        Canvas.Brush()->SetColor(parentColor);
        Canvas.FrameRect(r);
        // The second frame sits one pixel further in, which gives a two pixel band in the parent's
        // colour.
        r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        Canvas.FrameRect(r);
    }
}
