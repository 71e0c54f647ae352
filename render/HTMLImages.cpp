// Images of the HTML markup: IMG tags (image lists, named and addressed pictures), BODY backgrounds, and the
// bitmap and icon drawing they use.
#include "render/HTMLImages.h"

#include "render/HTMLUtils.h"
#include "render/PictureContainer.h"
#include "render/HTMLTags.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/SystemImages.h"

#include <cmath>
#include <filesystem>

using render::HTMLTagAttribute;

namespace {


// A size in 96-dpi pixels as device pixels of the canvas.
TSize ScaleToDevice(TCanvas& canvas, int width, int height)
{
    // Multiplying before dividing keeps the fraction until the end, where it is cut off: at 120
    // dpi a width of 15 becomes 15 * 120 / 96 = 18. The two axes are scaled separately because a
    // device may differ between them.
    HDC dc = canvas.Handle();
    return {width * GetDeviceCaps(dc, LOGPIXELSX) / ScreenPixelsPerInch,
            height * GetDeviceCaps(dc, LOGPIXELSY) / ScreenPixelsPerInch};
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

THTMLPicture* ContainerPicture(const std::string& name, const TPictureContainer* container)
{
    return container ? container->FindPicture(name) : nullptr;
}

// The cache's picture for an address, loaded on first use. An address whose
// bytes do not decode stays in the cache as an empty picture, so it is not read again.
THTMLPicture* CachePicture(const std::string& address, THTMLPictureCache* cache)
{
    if (!cache) return nullptr;
    if (THTMLPicture* known = cache->FindPicture(address)) return known;
    THTMLPicture* picture = cache->AddPicture();
    picture->SetAsynch(false);
    // The address becomes the ID before loading, so the entry can be found again even when the
    // load fails.
    picture->SetID(address);
    try {
        picture->LoadFromURL(address);
    } catch (const Exception&) {
        picture->Assign(nullptr);
    }
    return picture;
}

// A picture that can be shown: loaded, decoded and of some size.
bool Showable(const THTMLPicture* picture)
{
    // The test for a positive size also protects later code: DisplaySize divides by the width or
    // height, and DrawHTMLBackground steps by them.
    return picture && !picture->Empty() && picture->Width() > 0 && picture->Height() > 0;
}

// Rounds to the nearest pixel, halves away from zero: 15 at a scale of 1.5 is 22.5 and gives 23.
int RoundScaled(int size, double scale) { return static_cast<int>(std::lround(size * scale)); }

} // namespace

void DrawSystemIcon(TCanvas& Canvas, int X, int Y, TSize& Size, double PrintScale, bool Printing, bool Draw,
                    bool Large, const std::string& Name)
{
    int index = -1;
    // Name may be an index into the system image list or, when it is not a number, a name to look
    // up.
    if (!TryStrToInt(Name, index)) index = ui::SystemIconIndex(Name, Large);
    TImageList& list = ui::SystemImageList(Large);
    // Size is set before the early return, so a pass that only measures, or an icon that is not
    // found, still gets the list's dimensions.
    Size = {list.Width(), list.Height()};
    if (!Draw || index < 0 || index >= list.Count()) return;
    if (!Printing) {
        list.Draw(&Canvas, X, Y, index, true);
        return;
    }
    // For printing, the icon is drawn into a bitmap at its own size and then stretched by
    // PrintScale; the list's Draw call takes no target size.
    TBitmap bitmap(list.Width(), list.Height());
    list.Draw(bitmap.Canvas(), 0, 0, index, true);
    StretchBitmapToRect(Canvas,
                        TRect{X, Y, X + RoundScaled(list.Width(), PrintScale), Y + RoundScaled(list.Height(), PrintScale)},
                        bitmap);
}

void StretchBitmapToRect(TCanvas& Canvas, const TRect& Rect, TBitmap& Bitmap)
{
    // An empty bitmap is skipped before a device context is created for it.
    if (Bitmap.Width() <= 0 || Bitmap.Height() <= 0) return;
    HDC source = CreateBitmapDC(Bitmap);
    StretchBlt(Canvas.Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), source, 0, 0, Bitmap.Width(),
               Bitmap.Height(), SRCCOPY);
    // The device context is made for this one call and must be released here, after the copy.
    DeleteDC(source);
}

bool IsDirectory(const std::string& Path)
{
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    return std::filesystem::is_directory(Path, error);
}

namespace render {

namespace {

// ResolveSource fills Size for list images and system icons, and Picture for named or addressed
// pictures, whose size LayoutHTMLImage works out afterwards. The picture still belongs to its
// container or cache and must not be deleted through this pointer.
struct TImageItem {
    TSize Size;
    THTMLPicture* Picture = nullptr;
};

void DrawListImage(const THTMLInlinePass& pass, const THTMLImageSources& sources, int index)
{
    TCanvas& canvas = *pass.Canvas;
    if (!sources.Printing) {
        sources.Images->Draw(&canvas, pass.DrawX, pass.Top, index, true);
        return;
    }
    // As with system icons, printing goes through a bitmap so that the image can be enlarged by
    // PrintScale.
    TBitmap bitmap;
    sources.Images->GetBitmap(index, &bitmap);
    StretchBitmapToRect(canvas,
                        TRect{pass.DrawX, pass.Top, pass.DrawX + RoundScaled(sources.Images->Width(), sources.PrintScale),
                              pass.Top + RoundScaled(sources.Images->Height(), sources.PrintScale)},
                        bitmap);
}

// The sources are tried in turn on what the earlier tests left of the name, and the last that applies wins.
TImageItem ResolveSource(const THTMLInlinePass& pass, const THTMLImageSources& sources, std::string source)
{
    TImageItem item;
    if (Contains(UpperCase(source), "IDX:")) {
        // Removes the four characters of the prefix, so "IDX:3" leaves "3" for the index.
        source.erase(0, 4);
        int index = TextToIntLoose(source);
        const TImageList* list = sources.Images;
        if (list && index >= 0 && index < list->Count()) {
            item.Size = ScaleToDevice(*pass.Canvas, list->Width(), list->Height());
            // List images and icons are drawn while the source is being resolved; pictures wait
            // until LayoutHTMLImage knows their display size.
            if (pass.Painting) DrawListImage(pass, sources, index);
        }
    }
    for (bool large : {false, true}) {
        if (!Contains(UpperCase(source), large ? "LSYS:" : "SSYS:")) continue;
        source.erase(0, 5);
        TSize icon;
        DrawSystemIcon(*pass.Canvas, pass.DrawX, pass.Top, icon, sources.PrintScale, sources.Printing, pass.Painting,
                       large, source);
        item.Size = ScaleToDevice(*pass.Canvas, icon.cx, icon.cy);
    }
    // A prefix removed above leaves a name without a colon, so "IDX:3" also looks for a container
    // picture called "3", and a showable one then decides the size.
    if (!Contains(source, ":")) item.Picture = ContainerPicture(source, sources.Container);
    if (Contains(source, "://") && sources.Cache) item.Picture = CachePicture(source, sources.Cache);
    return item;
}

TSize DisplaySize(const THTMLPicture& picture, int width, int height)
{
    const int pw = picture.Width();
    const int ph = picture.Height();
    // Both sizes given are taken as they are, even if they distort the picture. With one given,
    // the other follows the proportions: a 200 by 100 picture with width 50 gets height 25, and
    // with height 50 gets width 100.
    if (width > 0 && height > 0) return {width, height};
    if (width > 0) return {width, static_cast<int>(std::lround(double(ph) * width / pw))};
    if (height > 0) return {static_cast<int>(std::lround(double(pw) * height / ph)), height};
    return {pw, ph};
}

void DrawPicture(const THTMLInlinePass& pass, const THTMLImageSources& sources, THTMLPicture& picture,
                 bool requested, TSize display)
{
    TCanvas& canvas = *pass.Canvas;
    if (requested) {
        picture.SetStretch(true);
        canvas.StretchDraw(TRect{pass.DrawX, pass.Top, pass.DrawX + display.cx, pass.Top + display.cy}, &picture);
        return;
    }
    if (picture.FrameCount() > 1) {
        // Each frame comes composed over the earlier ones at the size of the
        // whole animation, so it is drawn at the animation's origin after
        // clearing the animation's rectangle.
        const TColor penColor = canvas.Pen()->Color();
        const TColor brushColor = canvas.Brush()->Color();
        const TBrushStyle brushStyle = canvas.Brush()->Style();
        canvas.Pen()->SetColor(sources.EntryBrushColor);
        canvas.Brush()->SetColor(sources.EntryBrushColor);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Rectangle(pass.DrawX, pass.Top, pass.DrawX + picture.MaxWidth(), pass.Top + picture.MaxHeight());
        // The text after the image keeps the line's pen and brush.
        canvas.Pen()->SetColor(penColor);
        canvas.Brush()->SetColor(brushColor);
        canvas.Brush()->SetStyle(brushStyle);
    }
    canvas.Draw(pass.DrawX, pass.Top, &picture);
}

// With a line height of 40 and a text height of 16, TOP gives a lift of 24 and MIDDLE 12. Without
// ALIGN, or with another value, the lift keeps what the caller passed in.
void ApplyAlignment(const THTMLInlinePass& pass, std::string_view tag, int& lift)
{
    auto align = HTMLTagAttribute(tag, "ALIGN");
    if (!align) return;
    const std::string value = UpperCase(*align);
    const int textHeight = pass.Canvas->TextHeight("gh");
    if (value.starts_with("TOP"))
        lift = pass.LineHeight - textHeight;
    else if (value.starts_with("MIDDLE"))
        lift = (pass.LineHeight - textHeight) / 2;
}

} // namespace

void LayoutHTMLImage(THTMLInlinePass& Pass, THTMLItemCallState& Call, const THTMLImageSources& Sources,
                     const THTMLLinkState& Link, std::string_view Tag, int& BaselineLift)
{
    // Counts every IMG tag, including one whose source leads to nothing, so that an image's number
    // depends only on its place. ImageHit is compared with this number.
    ++Call.ImageCounter;
    std::string source = HTMLTagAttribute(Tag, "SRC").value_or("");
    // The ALT picture shows while the point lies on this (linked) image.
    if (auto alt = HTMLTagAttribute(Tag, "ALT"); alt && Call.ImageCounter == Call.ImageHit) source = *alt;
    const int width = TextToIntLoose(HTMLTagAttribute(Tag, "WIDTH").value_or(""));
    const int height = TextToIntLoose(HTMLTagAttribute(Tag, "HEIGHT").value_or(""));
    const bool requested = width > 0 || height > 0;

    TImageItem item = ResolveSource(Pass, Sources, source);
    if (Showable(item.Picture)) {
        const TSize display = DisplaySize(*item.Picture, width, height);
        // Without a requested size the room is that of the whole animation, not of the current
        // frame, so the text does not shift as frames change.
        item.Size = requested ? ScaleToDevice(*Pass.Canvas, display.cx, display.cy)
                              : ScaleToDevice(*Pass.Canvas, item.Picture->MaxWidth(), item.Picture->MaxHeight());
        if (Pass.Painting) DrawPicture(Pass, Sources, *item.Picture, requested, display);
    }

    const int pointX = Pass.Point.X - Pass.Left;
    // An image outside a link does not react to the point. The edges are excluded, as they are for
    // controls.
    if (Link.InLink && Pass.X < pointX && pointX < Pass.X + item.Size.cx && Pass.Top < Pass.Point.Y &&
        Pass.Point.Y < Pass.Top + item.Size.cy) {
        Pass.ItemHit = true;
        Call.LinkValue = Link.Href;
        Call.LinkTitle = Link.Title;
        Call.ImageHit = Call.ImageCounter;
    }

    // An image that does not fit asks for a wrap without moving X; one at least as wide as the
    // line stays, since a new line would not help.
    if (Pass.X + item.Size.cx > Pass.AvailableWidth && item.Size.cx < Pass.AvailableWidth) {
        Pass.Wrap = true;
        return;
    }
    Pass.X += item.Size.cx;
    Pass.DrawX += item.Size.cx;
    Pass.LineHeight = std::max(Pass.LineHeight, item.Size.cy);
    // Must follow the update of LineHeight, because the lift is measured against a line that
    // already includes this image.
    ApplyAlignment(Pass, Tag, BaselineLift);
}

void DrawHTMLBackground(TCanvas& Canvas, const TRect& Bounds, std::string_view Background,
                        const TPictureContainer* Container, THTMLPictureCache* Cache)
{
    const std::string name(Background);
    THTMLPicture* picture = nullptr;
    // A name without a colon comes from the container and one with "://" from the cache. Any other
    // name with a colon finds no picture, and nothing is drawn.
    if (!Contains(name, ":"))
        picture = ContainerPicture(name, Container);
    else if (Contains(name, "://"))
        picture = CachePicture(name, Cache);
    if (!Showable(picture)) return;

    const int width = picture->Width();
    const int height = picture->Height();
    HDC dc = Canvas.Handle();
    // The caller's own clip comes back afterwards.
    HRGN saved = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn needs an existing region to copy into, and returns 1 only when the device context
    // has a clip; that decides what is restored below.
    const bool hadClip = GetClipRgn(dc, saved) == 1;
    // Tiles may run past the right and bottom edges, and this clip cuts them off. Intersecting
    // keeps the caller's own clip in force while drawing.
    IntersectClipRect(dc, Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom);
    // Tiling starts at the top left corner of Bounds: across a width of 250, tiles 100 wide are
    // drawn at 0, 100 and 200, the last one cut in half.
    for (int y = Bounds.Top; y < Bounds.Bottom; y += height)
        for (int x = Bounds.Left; x < Bounds.Right; x += width) Canvas.Draw(x, y, picture);
    // A null region removes the clip, which is the right state when the caller had none.
    // SelectClipRgn works with a copy, so the saved region can be deleted afterwards.
    SelectClipRgn(dc, hadClip ? saved : nullptr);
    DeleteObject(saved);
}

} // namespace render
