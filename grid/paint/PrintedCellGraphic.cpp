// Cell graphics on a page: pictures and images drawn at their own size onto a
// bitmap in the cell's colour and stretched into their box, check boxes and
// radio buttons as frame controls, radio groups, nodes, progress bars and pies
// drawn at the page's resolution. Everything is drawn in device pixels, y downwards.
#include "grid/util/AuxLists.h"
#include "grid/util/FilePicture.h"
#include "grid/util/QuillUtilIndicators.h"
#include "grid/util/QuillUtilText.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/ControlLook.h"
#include "grid/model/InterfacedCell.h"
#include "grid/paint/PageCanvas.h"
#include "grid/paint/PrintedCellPainter.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/graphics/Icon.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"

#include <cmath>
#include <functional>

namespace grid {

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double Value) { return static_cast<int>(std::lround(Value)); }

// Paints Width x Height pixels on a bitmap filled with Background and
// stretches it into R (device units).
void StretchPainted(TCanvas& Canvas, const TRect& R, int Width, int Height, TColor Background,
                    const std::function<void(TCanvas&)>& Paint)
{
    // An empty size ends here, before Paint is called, so callers may pass the size of a picture
    // that has nothing in it.
    if (Width <= 0 || Height <= 0) return;
    TBitmap bitmap;
    bitmap.SetSize(Width, Height);
    TCanvas& c = *bitmap.Canvas();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Background);
    // The bitmap is later copied whole over R, so pixels that Paint leaves alone, such as the
    // transparent parts of an image, must already hold the cell's colour.
    c.FillRect({0, 0, Width, Height});
    Paint(c);
    // The target canvas is touched only here, after Paint has returned; when Paint throws, nothing
    // of the graphic reaches the page.
    StretchBitmapToCanvas(Canvas, R, bitmap);
}

// Draws Width x Height screen pixels of Paint into R (device units) as shapes scaled
// to fit: controls drawn at their screen size keep their look at the page's resolution.
void StretchDrawn(TCanvas& Canvas, const TRect& R, int Width, int Height, const std::function<void(TCanvas&)>& Paint)
{
    // A box narrower or lower than half a screen pixel rounds to 0 in the caller and draws
    // nothing.
    if (Width <= 0 || Height <= 0) return;
    HDC recording = CreateRecordingDC(Width, Height, ScreenPixelsPerInch);
    if (!recording) return;
    // Deletes the recording on every way out, also when Paint throws. It is declared before the
    // canvas, so the canvas is destroyed first and the context it draws on outlives it.
    const auto free = rtl::ScopeExit([recording] { DeleteDC(recording); });
    TCanvas shapes;
    shapes.SetHandle(recording);
    Paint(shapes);
    // The canvas lets go of the recording before it is played into R.
    shapes.SetHandle(nullptr);
    PaintRecording(Canvas.Handle(), R, recording);
}

// ColorToRGB comes first because a system colour is an index, not a mix of red, green and blue,
// and flipping its bits would mean nothing. 0xB99D7F becomes 0x466280.
TColor Complement(TColor Color) { return static_cast<TColor>(ColorToRGB(Color) ^ 0xFFFFFF); }

} // namespace

void StretchBitmapToCanvas(TCanvas& Canvas, const TRect& R, TBitmap& Bitmap)
{
    StretchGraphicToCanvas(Canvas, R, Bitmap, SRCCOPY);
}

// R is in device pixels. RasterOp says how the bitmap's pixels combine with those already on the
// canvas; StretchBitmapToCanvas passes SRCCOPY, which replaces them.
void StretchGraphicToCanvas(TCanvas& Canvas, const TRect& R, TBitmap& Bitmap, unsigned RasterOp)
{
    if (Bitmap.Width() <= 0 || Bitmap.Height() <= 0) return;
    StretchBlt(Canvas.Handle(), R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top, Bitmap.Canvas()->Handle(), 0, 0,
               Bitmap.Width(), Bitmap.Height(), RasterOp);
}

// Box and Cell come in the page's units, where y grows upwards: heights are Top - Bottom and
// moving down subtracts. LPtoDP turns them into device pixels just before drawing. What the
// graphic's fields mean depends on its cell type, so each case reads them in its own way.
void TPrintedCellPainter::PaintGraphic(int ACol, int ARow, const TCellGraphic& Graphic, const TRect& Box,
                                       const TRect& Cell, TColor Background)
{
    TPageCanvas& page = *FState.Page;
    TCanvas& canvas = page.Canvas();
    const TRect device = page.LPtoDP(Box);
    const TImageList* images = FOwner.CellImageList(ACol, ARow);
    auto printImage = [&](int Index, const TRect& R) {
        // Without an image list, or with an index outside it, nothing prints. The ctDataImage case
        // relies on this when it passes -1.
        if (!images || Index < 0 || Index >= images->Count()) return;
        StretchPainted(canvas, R, images->Width(), images->Height(), Background,
                       [&](TCanvas& c) { images->Draw(&c, 0, 0, Index, true); });
    };
    // The graphic's box in screen pixels.
    const int screenW = Round((Box.Right - Box.Left) / FState.ResFactor), screenH = Round((Box.Top - Box.Bottom) / FState.ResFactor);
    // Check boxes as the cells draw them on a page.
    auto checkBox = [&](bool Checked, TCheckBoxState State, bool TriState) {
        // Two-state boxes pass their state in Checked, three-state ones in State; TriState tells
        // which counts.
        StretchDrawn(canvas, device, screenW, screenH, [&](TCanvas& c) {
            FOwner.DrawCheckBox(c, {0, 0, screenW, screenH}, Checked, State, TriState,
                                 FOwner.ControlLook().ControlStyle());
        });
    };
    // The graphic's own height at the page's scale, from the box's top.
    auto scaledBox = [&] {
        TRect r = Box;
        // Box.Bottom is replaced, not used as a limit: a graphic 40 pixels high at a ResFactor of
        // 2.5 ends 100 units below the top.
        r.Bottom = r.Top - Round(FOwner.CellGraphicSize(ACol, ARow).Y * FState.ResFactor);
        return page.LPtoDP(r);
    };

    switch (Graphic.CellType()) {
    case ctBitmap:
        // CellBitmap holds an object of a different class for each cell type. The cast gives null
        // for a missing or different object, and then nothing prints; the cases below do the same.
        if (auto* bitmap = dynamic_cast<TBitmap*>(Graphic.CellBitmap())) StretchBitmapToCanvas(canvas, device, *bitmap);
        break;
    case ctIcon:
        if (Graphic.CellIcon()) canvas.StretchDraw(device, Graphic.CellIcon());
        break;
    case ctImageList: printImage(Graphic.CellIndex(), device); break;
    // The cell's value is the image's index; text that is not a whole number becomes -1, which
    // prints nothing.
    case ctDataImage: printImage(StrToIntDef(Trim(FOwner.ControlValue(ACol, ARow)), -1), device); break;
    case ctImages:
        if (const auto* list = dynamic_cast<const TIntList*>(Graphic.CellBitmap()); list && images) {
            const int w = Round(images->Width() * FState.ResFactor), h = Round(images->Height() * FState.ResFactor);
            int x = Box.Left, y = Box.Top;
            for (int i = 0; i < list->Count(); ++i) {
                printImage(list->GetInteger(i), page.LPtoDP(TRect{x, y, x + w, y - h}));
                // CellBoolean lays the images side by side, otherwise they stack downwards. An
                // index that prints nothing still takes up its place.
                if (Graphic.CellBoolean()) x += w;
                else y -= h;
            }
        }
        break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox: {
        bool checked = false;
        // The type of the variable picks the overload: a bool here, a TCheckBoxState for the
        // three-state box.
        FOwner.CheckBoxState(ACol, ARow, checked);
        checkBox(checked, cbUnchecked, false);
        break;
    }
    case ctTriStateCheckBox: {
        TCheckBoxState state = cbUnchecked;
        FOwner.CheckBoxState(ACol, ARow, state);
        checkBox(false, state, true);
        break;
    }
    case ctRadioButton: {
        unsigned state = DFCS_BUTTONRADIO | (Graphic.CellBoolean() ? DFCS_CHECKED : 0);
        if (FOwner.ControlLook().ControlStyle() == csFlat) state |= DFCS_FLAT;
        StretchDrawn(canvas, device, screenW, screenH, [&](TCanvas& c) {
            TRect r{0, 0, screenW, screenH};
            DrawFrameControl(c.Handle(), r, DFC_BUTTON, state);
        });
        break;
    }
    case ctNode: {
        // A square with a minus, or a plus for a node that can open.
        const int side = std::min({20, Box.Right - Box.Left, Box.Top - Box.Bottom});
        // Centres the square, with y as its top edge. In a box 60 wide and 40 high a side of 20
        // starts 20 from the left and 10 below the top.
        const int x = Box.Left + (Box.Right - Box.Left - side) / 2, y = Box.Top - (Box.Top - Box.Bottom - side) / 2;
        canvas.Pen()->SetColor(FOwner.NodeColor());
        page.SetPenWidth(2);
        page.Line(x, y, x + side, y);
        page.Line(x + side, y, x + side, y - side);
        page.Line(x + side, y - side, x, y - side);
        page.Line(x, y - side, x, y);
        // The strokes run from a quarter to three quarters of the side: for 20, from 5 to 15,
        // crossing at 10.
        page.Line(x + side / 4, y - side / 2, x + side * 3 / 4, y - side / 2);
        if (Graphic.CellBoolean()) page.Line(x + side / 2, y - side / 4, x + side / 2, y - side * 3 / 4);
        break;
    }
    case ctRadio: {
        const TStrings* options = FOwner.RadioStrings(ACol, ARow);
        const TRect r = scaledBox();
        // This rectangle is already in device pixels, so the size goes back to screen pixels by
        // resolution, not by ResFactor: at 96 screen pixels per inch and 600 on the page, 300
        // become 48. Each direction has its own resolution, as a printer's two may differ.
        const int w = Round((r.Right - r.Left) * ScreenPixelsPerInch / double(page.DpiX()));
        const int h = Round((r.Bottom - r.Top) * ScreenPixelsPerInch / double(page.DpiY()));
        StretchDrawn(canvas, r, w, h, [&](TCanvas& c) {
            // The recording's canvas is a new one, so it is given the page canvas's font for the
            // captions.
            c.SetFont(canvas.Font());
            FOwner.DrawRadioGroup(c, {0, 0, w, h}, 1.0, FOwner.ControlLook().ControlStyle(), ARow, ACol,
                                   dynamic_cast<const TStrings*>(Graphic.CellBitmap()), Graphic.CellBoolean(),
                                   Graphic.CellIndex(), options ? options->Count() : 0);
        });
        break;
    }
    case ctPicture:
        if (const auto* picture = dynamic_cast<const TPicture*>(Graphic.CellBitmap()); picture && picture->Graphic())
            StretchPainted(canvas, device, picture->Width(), picture->Height(), Background,
                           [&](TCanvas& c) { c.Draw(0, 0, picture->Graphic()); });
        break;
    case ctFilePicture:
        if (const auto* picture = dynamic_cast<const TFilePicture*>(Graphic.CellBitmap())) {
            // A file that went away since it was added prints nothing.
            try {
                StretchPainted(canvas, device, picture->Width(), picture->Height(), Background, [&](TCanvas& c) {
                    picture->DrawPicture(c, {0, 0, picture->Width(), picture->Height()});
                });
            } catch (const Exception&) {
            }
        }
        break;
    case ctProgress: {
        const TControlLook& look = FOwner.ControlLook();
        // The bar keeps 2 screen pixels from the box's top and 4 from its bottom, and runs to the
        // cell's right edge instead of the box's. At a ResFactor of 2.5, a box from 500 down to
        // 400 gives a bar from 495 to 410.
        TRect bar{Box.Left, Box.Top - Round(2 * FState.ResFactor), Cell.Right, Box.Bottom + Round(4 * FState.ResFactor)};
        const TColor filled = Graphic.CellBitmapColor(), empty = Graphic.CellIconColor();
        // With CellBoolean set, CellIndex and CellAngle carry the two text colours; otherwise each
        // text takes the complement of the colour it stands on.
        const TColor filledText = Graphic.CellBoolean() ? static_cast<TColor>(Graphic.CellIndex()) : Complement(filled);
        const TColor emptyText = Graphic.CellBoolean() ? static_cast<TColor>(Graphic.CellAngle()) : Complement(empty);
        // A value with decimals prints as the screen shows it.
        const double value = StrToFloatDef(Trim(FOwner.ControlValue(ACol, ARow)), 0);
        DrawProgressBar(canvas, page.LPtoDP(bar), filled, filledText, empty, emptyText, value, look.ProgressMarginX(),
                        look.ProgressMarginY(), Graphic.CellErrFrom(), Graphic.CellErrLen(), Graphic.CellText(),
                        look.ProgressBorderColor(), false);
        break;
    }
    case ctProgressPie: {
        // Filled by flooding, which needs pixels: drawn on a bitmap of its screen size.
        const TPoint size = FOwner.CellGraphicSize(ACol, ARow);
        StretchPainted(canvas, device, size.X, size.Y, Background, [&](TCanvas& c) {
            DrawPieProgress(c, {0, 0, size.X, size.Y}, Graphic.CellBitmapColor(), Graphic.CellAngle(), false);
        });
        break;
    }
    case ctInterface:
        if (auto* object = dynamic_cast<IInterfacedCell*>(Graphic.CellBitmap())) {
            // An object that gives 0 for a side is painted at the box's device size there; a
            // negative size counts by its amount.
            const int w = object->GetWidth() != 0 ? std::abs(object->GetWidth()) : device.Right - device.Left;
            const int h = object->GetHeight() != 0 ? std::abs(object->GetHeight()) : device.Bottom - device.Top;
            StretchPainted(canvas, device, w, h, Background, [&](TCanvas& c) {
                FOwner.DrawInterfacedCell(*object, c, {0, 0, w - 1, h - 1}, ACol, ARow);
            });
        }
        break;
    default: break;
    }
}

} // namespace grid
