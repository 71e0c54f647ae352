// The regions behind a styled menu item: side bar with its rotated caption,
// the slice of the icon column and of the background, and separator bands.
#include "menus/MenuItemDrawing.h"

#include "menus/MenuAppearance.h"
#include "menus/MenuBackground.h"
#include "menus/MenuDrawing.h"
#include "menus/MenuSideBar.h"
#include "menus/MenuStyler.h"
#include "menus/MenuUtil.h"
#include "menus/QuillMenuInterface.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Menus.h"
#include "platform/ui/WindowManager.h"
#include "platform/rtl/Numbers.h"


namespace {

// Picks the one item of a popup that the side bar is painted with, so the bar is not painted again
// for each sibling. An item without a parent is never it.
bool IsFirstVisibleChild(const TMenuItem* Item)
{
    const TMenuItem* parent = Item->Parent();
    if (!parent) return false;
    for (int i = 0; i < parent->Count(); ++i)
        if (parent->Items(i)->Visible()) return parent->Items(i) == Item;
    return false;
}

// Draws the caption turned by a quarter, so its text height cy lies across the bar and its length
// cx along it. Position is worked out for upward text first and then corrected for downward text.
void DrawSideBarCaption(const TCustomQuillMenuStyler& S, TCanvas& Canvas, const TRect& BarRect)
{
    const TSideBar& bar = *S.SideBar();
    Canvas.Font()->Assign(bar.Font());
    const TSize extent = Canvas.TextExtent(bar.Caption());
    const int cx = extent.cx, cy = extent.cy;
    HDC dc = Canvas.Handle();
    HFONT rotated = CreateRotatedFont(*bar.Font(), bar.Direction() == dUpToDown ? -90 : 90);
    HGDIOBJ previous = SelectObject(dc, rotated);
    SetBkMode(dc, TRANSPARENT);
    // Runs on every way out. The old font goes back before the rotated one is deleted, because GDI
    // does not delete a font that is still selected into a device context.
    rtl::ScopeExit restore([&] {
        SelectObject(dc, previous);
        DeleteObject(rotated);
        SetBkMode(dc, OPAQUE);
    });

    // Centres the text across the bar without its splitter: a size of 20 and a text height of 13
    // give 3.5 - 0.5, so the text starts 3 pixels in.
    int x = BarRect.Left + RoundToInt((bar.Size() - cy) / 2.0 - 0.5);
    const int H = BarRect.Height();
    const bool downToUp = bar.Direction() == dDownToUp;
    int y = 0;
    // Here y is the lower end of the text, counted from the top of the bar. With H 200 and cx 81
    // it is 140, and the text reaches up to 59. The next case puts the text OffsetY below the top:
    // right-justified upward text, or downward text that is not right-justified.
    if (bar.Alignment() == taCenter) y = RoundToInt((H + cx) / 2.0 - 0.5);
    else if ((bar.Alignment() == taRightJustify) == downToUp) y = bar.OffsetY() + cx;
    else {
        // The remaining cases put the text at the bottom, OffsetY above the edge, and lift it by
        // the picture's height when a picture occupies a bottom corner.
        y = H - bar.OffsetY();
        TBackground& image = *bar.Image();
        if (image.HasPicture() && (image.Position() == bpBottomLeft || image.Position() == bpBottomRight))
            y -= image.Image()->Height();
    }
    y += BarRect.Top;
    // Downward text starts at its upper end and extends to the left of its origin, so the origin
    // moves up by the length and right by the height.
    if (!downToUp) {
        y -= cx;
        x += cy + 1;
    }
    TRect clip = BarRect;
    clip.Bottom += 1;
    auto output = [&](TColor colour, int atX, int atY) {
        SetTextColor(dc, ColorToRGB(colour));
        ExtTextOut(dc, atX, atY, ETO_CLIPPED, &clip, bar.Caption());
    };
    // Highlight and shadow go first so that the caption lies on top. With a depth of 1 the
    // highlight is one pixel left and down, the shadow one pixel right and up.
    if (bar.HighlightColor() != clNone) output(bar.HighlightColor(), x - bar.Depth(), y + bar.Depth());
    if (bar.ShadowColor() != clNone) output(bar.ShadowColor(), x + bar.Depth(), y - bar.Depth());
    output(bar.Font()->Color(), x, y);
}

// The bar without its splitter, framed in the border colour.
void DrawSideBarBorder(const TSideBar& Bar, TCanvas& Canvas, const TRect& BarRect)
{
    if (Bar.BorderColor() == clNone) return;
    TRect frame = BarRect;
    frame.Right -= Bar.SplitterWidth();
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Bar.BorderColor());
    Canvas.FrameRect(frame);
}

// The splitter at the bar's right edge, as a vertical gradient bar.
void DrawSideBarSplitter(const TSideBar& Bar, TCanvas& Canvas, const TRect& BarRect)
{
    // Without a colour nothing is painted here, but the splitter's width still counts in the bar,
    // so the layout stays the same.
    if (Bar.SplitterColor() == clNone) return;
    const TRect splitter = Rect(BarRect.Right - Bar.SplitterWidth(), BarRect.Top, BarRect.Right, BarRect.Bottom);
    DrawGradientBar(Canvas, splitter, Bar.SplitterColor(), Bar.SplitterColorTo(), gdVertical,
                    Bar.SplitterGradientType(), Bar.SplitterGradientWidth(), Bar.SplitterMargin());
}

// Paints from back to front: background, picture, caption, border, splitter. S is const, yet the
// side bar object it hands out is written to here, so painting changes shared state.
void DrawSideBar(const TCustomQuillMenuStyler& S, TCanvas& Canvas, const TRect& Popup)
{
    TSideBar& bar = *S.SideBar();
    TRect barRect = Popup;
    barRect.Right = Popup.Left + bar.Size() + bar.SplitterWidth();
    bar.SetPopupHeight(Popup.Height());
    PaintMenuBackground(Canvas, barRect, *bar.Background(), true);
    if (bar.Image()->Color() != clNone && bar.Image()->HasPicture())
        PaintMenuBackground(Canvas, barRect, *bar.Image(), true);
    DrawSideBarCaption(S, Canvas, barRect);
    DrawSideBarBorder(bar, Canvas, barRect);
    DrawSideBarSplitter(bar, Canvas, barRect);
}

// The item's part of the background picture, rendered once per popup size.
void CopyBackgroundPicture(const TCustomQuillMenuStyler& S, TCanvas& Canvas, const TRect& Popup, const TRect& Part)
{
    TBitmap& cache = S.BackgroundBitmap();
    // Size is the only thing compared, so a cached bitmap of the same size is reused with its
    // content as it is.
    if (cache.Width() != Popup.Width() || cache.Height() != Popup.Height()) {
        cache.SetSize(Popup.Width(), Popup.Height());
        PaintMenuBackground(*cache.Canvas(), Rect(0, 0, Popup.Width(), Popup.Height()), *S.Background(), false);
    }
    Canvas.SetCopyMode(SRCCOPY);
    // Part is in canvas coordinates while the cached bitmap starts at the popup's corner. With the
    // popup's top at 3, a part that starts at 40 is read from row 37.
    TRect source = Part;
    OffsetRect(source, -Popup.Left, -Popup.Top);
    Canvas.CopyRect(Part, *cache.Canvas(), source);
}

} // namespace

// Paints one item from back to front. Items on a menu bar skip the popup layers and go straight to
// their content. Without a menu interface or a canvas nothing is painted.
void DrawMenuItemBackground(TMenuItem* Item, TCanvas* Canvas, TRect Rect, bool ShowSideBar, TOwnerDrawState State)
{
    IQuillMenu* intf = ItemMenuInterface(Item);
    if (!intf || !Canvas) return;
    const TCustomQuillMenuStyler& S = *intf->CurrentMenuStyler();
    const bool bar = ShowSideBar && !menus::InBreakColumn(Item);
    TRect itemRect = Rect;
    // Every item beside the bar starts to its right, although only the first visible one paints
    // the bar.
    if (bar) itemRect.Left += S.SideBar()->Size() + S.SideBar()->SplitterWidth();

    if (!menus::IsRootItem(Item)) {
        // The gradients below are laid out over the whole popup and cut to this item, so that the
        // items together show one continuous run of colour.
        const TRect popup = menus::PopupArea(Item, WindowFromDC(Canvas->Handle()), Rect);
        if (bar && IsFirstVisibleChild(Item)) DrawSideBar(S, *Canvas, popup);

        const TIconBar& icons = *S.IconBar();
        const TRect iconRect = ::Rect(itemRect.Left, popup.Top, itemRect.Left + icons.Size(), popup.Bottom);
        DrawGradientSlice(*Canvas, iconRect, itemRect, icons.Color(), icons.ColorTo(), icons.GradientDirection());
        if (icons.SeparatorColor() != clNone) {
            Canvas->Pen()->SetColor(icons.SeparatorColor());
            // LineTo leaves out its end point, so the line fills the column's last pixel column
            // from the top row to the bottom row.
            Canvas->MoveTo(iconRect.Right - 1, iconRect.Top);
            Canvas->LineTo(iconRect.Right - 1, iconRect.Bottom);
        }

        TBackground& background = *S.Background();
        TRect bgRect = itemRect;
        bgRect.Left = iconRect.Right;
        // Keeps the popup's full height and is not inset by the margins, so a row's colour depends
        // only on its place in the popup.
        const TRect bgFull = ::Rect(bgRect.Left, popup.Top, itemRect.Right, popup.Bottom);
        // The gradient covers only the inset rectangle, so the margin around it is filled with the
        // plain colour first. With a vertical margin of 2, an item 22 high keeps 18 rows for the
        // gradient.
        if (background.MarginX() > 0 || background.MarginY() > 0) {
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(background.Color());
            Canvas->FillRect(bgRect);
            InflateRect(bgRect, -background.MarginX(), -background.MarginY());
        }
        DrawGradientSlice(*Canvas, bgFull, bgRect, background.Color(), background.ColorTo(),
                          background.GradientDirection());
        if (background.HasPicture()) CopyBackgroundPicture(S, *Canvas, popup, bgRect);
    }
    // The content comes after the background, so that a highlight covers it, and gets the
    // rectangle without the side bar.
    DrawMenuItemOrLine(intf, Item, Canvas, State, itemRect);
    FramePopupWindow(Item, Canvas);
}

void DrawMenuSeparator(IQuillMenu* Intf, TCanvas* Canvas, TRect Rect)
{
    const TCustomQuillMenuStyler& S = *Intf->CurrentMenuStyler();
    const TSeparator& separator = *S.Separator();
    TRect r = Rect;
    r.Left += S.IconBar()->Size();
    const int mid = r.Top + r.Height() / 2;
    // Rounds the upper half down and the lower half up so that odd widths keep their size: with
    // mid 11, a width of 3 gives rows 10 to 12 and a width of 1 gives row 11.
    const TRect band = ::Rect(r.Left, mid - separator.Width() / 2, r.Right, mid + (separator.Width() + 1) / 2);
    DrawGradientBar(*Canvas, band, separator.Color(), separator.ColorTo(), separator.GradientDirection(),
                    separator.GradientType(), separator.GradientWidth(), separator.Margin());
}

void DrawMenuItemOrLine(IQuillMenu* Intf, TMenuItem* Item, TCanvas* Canvas, TOwnerDrawState State, TRect Rect)
{
    if (Item->IsLine()) DrawMenuSeparator(Intf, Canvas, Rect);
    else DrawMenuItemContent(Intf, Item, Canvas, State, Rect);
}
