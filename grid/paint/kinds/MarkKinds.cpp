// Marks: the comment corner, shapes, star ratings and tree nodes. Nodes and
// ratings print; the other marks belong to the screen.
#include "grid/paint/kinds/KindFamilies.h"

#include <algorithm>
#include <cmath>

#include "grid/CellLayout.h"
#include "grid/base/BaseGrid.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/paint/GridPainter.h"
#include "grid/paint/PageCanvas.h"
#include "grid/paint/kinds/CellKindOwner.h"
#include "grid/paint/kinds/KindSupport.h"
#include "grid/util/CellMirror.h"
#include "grid/util/QuillUtilPaint.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

namespace grid::kinds {

namespace {

// A small triangle in the cell's top right corner, in the graphic's colour
// or else the look's; none while the look's colour is none.
class TCommentKind final : public TCellKind {
public:
    void Draw(const TKindPaint& P) const override
    {
        const TColor lookColor = P.Owner.ControlLook().CommentColor();
        if (P.Paper || lookColor == clNone) return;
        const int index = P.Graphic.CellIndex();
        const TColor mark = index == static_cast<int>(clNone) ? lookColor : static_cast<TColor>(index);
        const TRect& R = P.Room;
        const TPoint corner[] = {{R.Right - 7, R.Top}, {R.Right - 2, R.Top}, {R.Right - 2, R.Top + 5}};
        TCanvas& canvas = P.Page.Canvas();
        canvas.Pen()->SetColor(mark);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(mark);
        canvas.Polygon(corner);
        canvas.Brush()->SetColor(P.Painter.State().Color);
    }
};

// A shape as high as the row inside the text offset, and as wide.
class TShapeKind final : public TCellKind {
public:
    TPoint Extent(const TKindMeasure& M, int, int, double) const override { return Layout(M); }
    TPoint Layout(const TKindMeasure& M) const override
    {
        const int side = M.Owner.Layout.RowHeight(M.Row) - 2 * M.XYOffset.Y;
        return {side, side};
    }
    void Draw(const TKindPaint& P) const override
    {
        if (P.Paper) return;
        const TCellGraphic& g = P.Graphic;
        const TRect& G = P.Box;
        DrawCellShape(P.Page.Canvas(), G.Left, G.Top, G.Right - G.Left - 1, G.Bottom - G.Top - 1,
                      static_cast<TCellShape>(g.CellAngle()), static_cast<TColor>(g.CellIndex()), g.CellBitmapColor());
    }
};

// A row of stars, as many as the graphic's angle, filled up to the cell's
// value in halves; it keeps its width also where it fills the cell. A press
// sets the value by half a star for every half pitch from the cell's left.
// On a page the stars take their screen size at the page's scale, from the
// box's top left, as far as the box reaches.
class TRatingKind final : public TCellKind {
public:
    TPoint Size(const TKindMeasure& M, bool& KeepsWidth) const override
    {
        KeepsWidth = true;
        return Layout(M);
    }
    TPoint Layout(const TKindMeasure& M) const override { return {Pitch * M.Graphic.CellAngle(), Star}; }
    TKindHit Hit(const TKindPress& P) const override
    {
        const int dx = P.At.X - P.Cell.Left;
        return {.On = true, .Value = std::trunc(static_cast<double>(dx) / (Pitch / 2)) / 2};
    }
    void Draw(const TKindPaint& P) const override
    {
        const TCellGraphic& g = P.Graphic;
        const double value = std::trunc(2 * StrToFloatDef(Trim(P.Owner.Base.GetCellEx(P.Col, P.Row)), 0)) / 2;
        if (!P.Paper) return DrawStars(P.Page.Canvas(), g, P.Box.Left, P.Box.Top, value, g.CellAngle());
        // The stars that fit whole in the box, at the scale of the box against its screen size.
        const TPoint screen = ScreenPixels(P);
        const int shown = screen.X < Star ? 0 : std::min(g.CellAngle(), (screen.X - Star) / Pitch + 1);
        if (shown <= 0 || screen.Y <= 0) return;
        const TRect box = DeviceBox(P);
        const int width = Pitch * (shown - 1) + Star;
        const TRect stars{box.Left, box.Top, box.Left + (box.Right - box.Left) * width / screen.X,
                          box.Top + (box.Bottom - box.Top) * Star / screen.Y};
        StretchDrawn(P.Page.Canvas(), stars, width, Star, [&](TCanvas& c) { DrawStars(c, g, 0, 0, value, shown); });
    }

private:
    static void DrawStars(TCanvas& Canvas, const TCellGraphic& G, int Left, int Top, double Value, int Count)
    {
        const TColor full = static_cast<TColor>(G.CellIndex()), empty = G.CellBitmapColor();
        for (int i = 1; i <= Count; ++i) {
            const int x = Left + Pitch * (i - 1);
            // Stars keep a dark outline so that an empty one shows on any background.
            DrawCellShape(Canvas, x, Top, Star, Star, csStar, i > Value ? empty : full, clBlack);
            if (i > Value && i - 1 < Value) DrawCellShape(Canvas, x, Top, Star, Star, csHalfStar, full, clBlack);
        }
    }

    static constexpr int Star = 16;
    static constexpr int Pitch = 18;
};

// A tree node's box or glyph; on a page a square with a minus, or a plus for
// a node that can open, at most 20 screen pixels wide, centred in its box.
class TNodeKind final : public TCellKind {
public:
    TPoint Extent(const TKindMeasure&, int, int, double) const override { return {20, 20}; }
    void Draw(const TKindPaint& P) const override
    {
        if (!P.Paper) {
            const TCellMirror mirror(P.Page.Canvas(), P.Room, P.Painter.State().MirroredLayout);
            P.Painter.DrawNode(P.Page.Canvas(), P.DisplayCol, P.Row, P.Room, P.Graphic, P.ShownSelected);
            return;
        }
        TPageCanvas& page = P.Page;
        const TRect& box = P.Box;
        const int side = std::min({20, box.Right - box.Left, box.Top - box.Bottom});
        const int x = box.Left + (box.Right - box.Left - side) / 2, y = box.Top - (box.Top - box.Bottom - side) / 2;
        page.Canvas().Pen()->SetColor(P.Painter.State().CellNode->NodeColor());
        page.SetPenWidth(2);
        page.Line(x, y, x + side, y);
        page.Line(x + side, y, x + side, y - side);
        page.Line(x + side, y - side, x, y - side);
        page.Line(x, y - side, x, y);
        page.Line(x + side / 4, y - side / 2, x + side * 3 / 4, y - side / 2);
        if (P.Graphic.CellBoolean()) page.Line(x + side / 2, y - side / 4, x + side / 2, y - side * 3 / 4);
    }
};

const TCommentKind CommentKind;
const TShapeKind ShapeKind;
const TRatingKind RatingKind;
const TNodeKind NodeKind;

} // namespace

const TCellKind& Comment = CommentKind;
const TCellKind& Shape = ShapeKind;
const TCellKind& Rating = RatingKind;
const TCellKind& Node = NodeKind;

} // namespace grid::kinds
