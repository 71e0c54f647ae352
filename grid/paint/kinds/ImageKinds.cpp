// Images: bitmaps, icons, images of the cell's image list, pictures, pictures
// kept in files, and application objects that draw the cell. On a page an
// image is painted at its own size on a bitmap in the cell's colour and
// stretched into its box.
#include "grid/paint/kinds/KindFamilies.h"

#include <cstdlib>

#include "grid/CellLayout.h"
#include "grid/base/BaseGrid.h"
#include "grid/model/InterfacedCell.h"
#include "grid/paint/PageCanvas.h"
#include "grid/paint/kinds/CellKindOwner.h"
#include "grid/paint/kinds/KindSupport.h"
#include "grid/util/AuxLists.h"
#include "grid/util/FilePicture.h"
#include "grid/util/QuillUtilPaint.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

namespace grid::kinds {

namespace {

// Measures and paints cell graphics that come as ready images, one class for each way of finding
// the image. Size, Extent and Layout work out the room from a TKindMeasure and Draw paints from a
// TKindPaint, so the shared kind objects hold nothing about a cell. Where the graphic carries an
// object, a cast or a null check tests it, and Draw does nothing if it is missing. Draw then
// splits on P.Paper: the page branch turns boxes into device units first.
bool NoText(const TKindMeasure& M) { return M.Owner.Base.GetCellEx(M.Col, M.Row).empty(); }

// Image Index of the cell's image list at the screen's (X, Y), or stretched
// into R (device units) on a page; an index the list lacks draws nothing.
void DrawListImage(const TKindPaint& P, int Index, int X, int Y)
{
    const TImageList* images = P.Owner.CellImageList(P.Col, P.Row);
    if (images && Index >= 0 && Index < images->Count()) images->Draw(&P.Page.Canvas(), X, Y, Index, true);
}
void PrintListImage(const TKindPaint& P, int Index, const TRect& R)
{
    const TImageList* images = P.Owner.CellImageList(P.Col, P.Row);
    if (!images || Index < 0 || Index >= images->Count()) return;
    StretchPainted(P.Page.Canvas(), R, images->Width(), images->Height(), P.Background,
                   [&](TCanvas& c) { images->Draw(&c, 0, 0, Index, true); });
}

class TBitmapKind final : public TCellKind {
public:
    TPoint Size(const TKindMeasure& M, bool&) const override
    {
        const TPoint own = Layout(M);
        const bool noText = NoText(M);
        // Each direction counts only where the bitmap takes room from the text, or where there is
        // no text. A 16 x 12 bitmap placed only before its text gives {16, 0}, only above it {0,
        // 12}, and in an empty cell {16, 12}. With text and neither placement it gives {0, 0}.
        return {BesideText(M.Graphic) || noText ? own.X : 0, OverText(M.Graphic) || noText ? own.Y : 0};
    }
    TPoint Extent(const TKindMeasure& M, int, int, double) const override { return Layout(M); }
    TPoint Layout(const TKindMeasure& M) const override
    {
        if (const auto* bitmap = dynamic_cast<const TBitmap*>(M.Graphic.CellBitmap()))
            return {bitmap->Width(), bitmap->Height()};
        return {0, 0};
    }
    void Draw(const TKindPaint& P) const override
    {
        auto* bitmap = dynamic_cast<TBitmap*>(P.Graphic.CellBitmap());
        if (!bitmap) return;
        TCanvas& canvas = P.Page.Canvas();
        if (P.Paper) StretchBitmapToCanvas(canvas, DeviceBox(P), *bitmap);
        else if (P.Graphic.CellTransparent()) DrawBitmapTransparent(canvas, *bitmap, P.Background, P.Box);
        else canvas.Draw(P.Box.Left, P.Box.Top, bitmap);
    }
};

class TIconKind final : public TCellKind {
public:
    // An icon keeps its height also over a text beside it.
    TPoint Size(const TKindMeasure& M, bool&) const override
    {
        const TPoint own = Layout(M);
        return {BesideText(M.Graphic) || NoText(M) ? own.X : 0, own.Y};
    }
    TPoint Extent(const TKindMeasure& M, int, int, double) const override { return Layout(M); }
    TPoint Layout(const TKindMeasure& M) const override
    {
        if (const TIcon* icon = M.Graphic.CellIcon()) return {icon->Width(), icon->Height()};
        return {0, 0};
    }
    void Draw(const TKindPaint& P) const override
    {
        TIcon* icon = P.Graphic.CellIcon();
        if (!icon) return;
        // The icon is stretched straight onto the page canvas, without a bitmap in the cell's
        // colour in between.
        if (P.Paper) P.Page.Canvas().StretchDraw(DeviceBox(P), icon);
        else P.Page.Canvas().Draw(P.Box.Left, P.Box.Top, icon);
    }
};

// One image of the cell's image list: the graphic's index, or the index the
// cell's text holds (whose text does not show).
class TListImageKind : public TCellKind {
public:
    TPoint Size(const TKindMeasure& M, bool&) const override
    {
        const TImageList* images = M.Owner.CellImageList(M.Col, M.Row);
        if (!images) return {0, 0};
        const bool noText = NoText(M);
        return {BesideText(M.Graphic) || noText ? images->Width() : 0,
                OverText(M.Graphic) || noText ? images->Height() : 0};
    }
    TPoint Extent(const TKindMeasure& M, int, int, double) const override
    {
        const TImageList* images = M.Owner.CellImageList(M.Col, M.Row);
        if (!images) return {0, 0};
        // Text that holds the index does not show, so it takes no width from the image and the
        // placement does not matter. With 16 x 16 images a data cell holding "3" gives {16, 16},
        // while a graphic with its own index above a text gives {0, 16}.
        const bool widthCounts = FromText || BesideText(M.Graphic) || NoText(M);
        return {widthCounts ? images->Width() : 0, images->Height()};
    }
    TPoint Layout(const TKindMeasure& M) const override
    {
        const TImageList* images = M.Owner.CellImageList(M.Col, M.Row);
        return images ? TPoint{images->Width(), images->Height()} : TPoint{0, 0};
    }
    void Draw(const TKindPaint& P) const override
    {
        // Trim lets " 4 " count as 4. Empty or non-numeric text becomes -1, which both draw
        // helpers reject, so such a cell shows no image rather than the first one.
        const int index =
            FromText ? StrToIntDef(Trim(P.Owner.Base.GetCellEx(P.Col, P.Row)), -1) : P.Graphic.CellIndex();
        if (P.Paper) PrintListImage(P, index, DeviceBox(P));
        else DrawListImage(P, index, P.Box.Left, P.Box.Top);
    }

protected:
    explicit constexpr TListImageKind(bool FromText) : FromText(FromText) {}

private:
    bool FromText;
};

class TImageListKind final : public TListImageKind {
public:
    constexpr TImageListKind() : TListImageKind(false) {}
};
class TDataImageKind final : public TListImageKind {
public:
    constexpr TDataImageKind() : TListImageKind(true) {}
};

// Several images of the cell's image list, side by side or one under another.
class TImagesKind final : public TCellKind {
public:
    TPoint Size(const TKindMeasure& M, bool&) const override { return Together(M); }
    TPoint Extent(const TKindMeasure& M, int, int, double) const override { return Together(M); }
    TPoint Layout(const TKindMeasure& M) const override
    {
        // Only a real TIntList gets a box. Together alone would still answer with one side of an
        // image when the list is missing: {0, 16} across or {16, 0} down for 16 x 16 images.
        return dynamic_cast<const TIntList*>(M.Graphic.CellBitmap()) ? Together(M) : TPoint{0, 0};
    }
    void Draw(const TKindPaint& P) const override
    {
        const auto* list = dynamic_cast<const TIntList*>(P.Graphic.CellBitmap());
        const TImageList* images = P.Owner.CellImageList(P.Col, P.Row);
        if (!list || !images) return;
        const bool across = P.Graphic.CellBoolean();
        // On paper P.Box is in page units, so the step between images is scaled to match: at a
        // ResFactor of 2.5 a 16 pixel image steps by 40. The step is rounded once, which keeps the
        // images at equal distances.
        const int w = P.Paper ? Round(images->Width() * P.ResFactor) : images->Width();
        const int h = P.Paper ? Round(images->Height() * P.ResFactor) : images->Height();
        int x = P.Box.Left, y = P.Box.Top;
        for (int i = 0; i < list->Count(); ++i) {
            // An index outside the image list paints nothing, but x or y still moves on, so it
            // leaves a gap and the later images keep the places Together counted. Each box is
            // converted on its own because PrintListImage expects device units.
            if (P.Paper) PrintListImage(P, list->GetInteger(i), P.Page.LPtoDP(TRect{x, y, x + w, P.Page.Below(y, h)}));
            else DrawListImage(P, list->GetInteger(i), x, y);
            // Below moves y down in whichever direction the page's y runs. On paper a box's Top is
            // greater than its Bottom, so a plain y + h would climb.
            if (across) x += w;
            else y = P.Page.Below(y, h);
        }
    }

private:
    // The size the images take together.
    static TPoint Together(const TKindMeasure& M)
    {
        const TImageList* images = M.Owner.CellImageList(M.Col, M.Row);
        if (!images) return {0, 0};
        const auto* list = dynamic_cast<const TIntList*>(M.Graphic.CellBitmap());
        const int count = list ? list->Count() : 0;
        return M.Graphic.CellBoolean() ? TPoint{count * images->Width(), images->Height()}
                                       : TPoint{images->Width(), count * images->Height()};
    }
};

// A picture sized by its stretch mode to the cell.
class TPictureKinds : public TCellKind {
public:
    TPoint Size(const TKindMeasure& M, bool&) const override
    {
        const TPoint cell = M.Owner.Layout.CellSize(M.Owner.Layout.DisplColIndex(M.Col), M.Row);
        return M.Graphic.GetPictureSize(cell.X, cell.Y, !NoText(M));
    }
    TPoint Extent(const TKindMeasure& M, int CellWidth, int CellHeight, double Scale) const override
    {
        const TPoint size = M.Graphic.GetPictureSize(CellWidth, CellHeight, !NoText(M));
        // A zero or negative scale leaves the size unscaled rather than dividing by it.
        const double scale = Scale > 0 ? Scale : 1.0;
        // The picture is fitted to CellWidth x CellHeight first and only the result is divided: a
        // width of 300 at a scale of 2.5 gives 120. By default nearbyint takes halves to the even
        // number, so 125 / 2 gives 62 where Round would give 63.
        return {static_cast<int>(std::nearbyint(size.X / scale)), static_cast<int>(std::nearbyint(size.Y / scale))};
    }
    TPoint Layout(const TKindMeasure& M) const override
    {
        const TPoint cell = M.Owner.Layout.CellSize(M.Owner.Layout.DisplColIndex(M.Col), M.Row);
        // Passes false whatever the cell's text, so unlike in Size the text has no say in the
        // result.
        return M.Graphic.GetPictureSize(cell.X, cell.Y, false);
    }
};

class TPictureKind final : public TPictureKinds {
public:
    void Draw(const TKindPaint& P) const override
    {
        const auto* picture = dynamic_cast<const TPicture*>(P.Graphic.CellBitmap());
        if (!picture || !picture->Graphic()) return;
        TCanvas& canvas = P.Page.Canvas();
        // For this kind CellAngle() holds the stretch mode, not an angle, and Draw asks for it
        // only on the screen. On a page the picture fills its box in every mode.
        if (P.Paper)
            StretchPainted(canvas, DeviceBox(P), picture->Width(), picture->Height(), P.Background,
                           [&](TCanvas& c) { c.Draw(0, 0, picture->Graphic()); });
        else if (P.Graphic.CellAngle() != noStretch) canvas.StretchDraw(P.Box, picture->Graphic());
        else canvas.Draw(P.Box.Left, P.Box.Top, picture->Graphic());
    }
};

class TFilePictureKind final : public TPictureKinds {
public:
    void Draw(const TKindPaint& P) const override
    {
        const auto* picture = dynamic_cast<const TFilePicture*>(P.Graphic.CellBitmap());
        if (!picture) return;
        // A file that went away since it was added shows nothing.
        try {
            if (!P.Paper) return picture->DrawPicture(P.Page.Canvas(), P.Box);
            // The picture is drawn inside the callback, which runs before anything is copied to
            // the page. An exception there leaves the page as it was, and the temporary bitmap is
            // released on the way out.
            StretchPainted(P.Page.Canvas(), DeviceBox(P), picture->Width(), picture->Height(), P.Background,
                           [&](TCanvas& c) { picture->DrawPicture(c, {0, 0, picture->Width(), picture->Height()}); });
        } catch (const Exception&) {
        }
    }
};

// An application's object that draws the cell, at the size it asks for.
class TInterfaceKind final : public TCellKind {
public:
    // On screen an object without a size of its own takes the cell.
    TPoint Size(const TKindMeasure& M, bool&) const override
    {
        const TPoint preferred = Preferred(M);
        // Both sides must be set, or the whole cell is taken: an object asking for 40 x 0 in a 100
        // x 20 cell gets 100 x 20 here, while Extent replaces only the zero side and keeps the 40.
        if (preferred.X != 0 && preferred.Y != 0) return preferred;
        return M.Owner.Layout.CellSize(M.Owner.Layout.DisplColIndex(M.Col), M.Row);
    }
    // An object without the interface prints nothing.
    TPoint Extent(const TKindMeasure& M, int, int, double) const override
    {
        // Without this check the (0, 0) that Preferred gives for a missing object would be filled
        // up to the cell's size below.
        if (!Object(M.Graphic)) return {0, 0};
        TPoint size = Preferred(M);
        const TRect r = M.Owner.Layout.CellRect(M.Owner.Layout.DisplColIndex(M.Col), M.Row);
        if (size.X == 0) size.X = r.Width();
        if (size.Y == 0) size.Y = r.Height();
        return size;
    }
    TPoint Layout(const TKindMeasure& M) const override { return Preferred(M); }
    // An object that paints the cell's background is drawn under the text, by the cell's step.
    void Draw(const TKindPaint& P) const override
    {
        IInterfacedCell* object = Object(P.Graphic);
        if (!object) return;
        if (!P.Paper) {
            if (!object->DrawsBeforeText())
                P.Owner.DrawInterfacedCell(*object, P.Page.Canvas(),
                                           {P.Room.Left - 1, P.Room.Top - 1, P.Room.Right, P.Room.Bottom}, P.Col,
                                           P.Row, P.DrawnSelected);
            return;
        }
        const TRect device = DeviceBox(P);
        // A zero side takes the device box's: 40 x 0 in a 250 x 125 box is painted at 40 x 125 and
        // stretched only in width. StretchPainted returns at once on sides below 1, so abs lets a
        // negative size still print.
        const int w = object->GetWidth() != 0 ? std::abs(object->GetWidth()) : device.Right - device.Left;
        const int h = object->GetHeight() != 0 ? std::abs(object->GetHeight()) : device.Bottom - device.Top;
        StretchPainted(P.Page.Canvas(), device, w, h, P.Background, [&](TCanvas& c) {
            P.Owner.DrawInterfacedCell(*object, c, {0, 0, w - 1, h - 1}, P.Col, P.Row, false);
        });
    }

private:
    static IInterfacedCell* Object(const TCellGraphic& G) { return dynamic_cast<IInterfacedCell*>(G.CellBitmap()); }
    // The size the object asks for; (0, 0) without the interface.
    static TPoint Preferred(const TKindMeasure& M)
    {
        IInterfacedCell* object = Object(M.Graphic);
        return object ? TPoint{object->GetWidth(), object->GetHeight()} : TPoint{0, 0};
    }
};

const TBitmapKind BitmapKind;
const TIconKind IconKind;
const TImageListKind ImageListKind;
const TDataImageKind DataImageKind;
const TImagesKind ImagesKind;
const TPictureKind PictureKind;
const TFilePictureKind FilePictureKind;
const TInterfaceKind InterfaceKind;

} // namespace

// The classes stay private to this file; other code reaches the objects through these references,
// and only as TCellKind.
const TCellKind& Bitmap = BitmapKind;
const TCellKind& Icon = IconKind;
const TCellKind& ImageListImage = ImageListKind;
const TCellKind& DataImage = DataImageKind;
const TCellKind& Images = ImagesKind;
const TCellKind& Picture = PictureKind;
const TCellKind& FilePicture = FilePictureKind;
const TCellKind& Interface = InterfaceKind;

} // namespace grid::kinds
