// The content of a styled menu item: highlight, picture or check glyph,
// submenu arrow, caption and shortcut.
#include "menus/MenuItemDrawing.h"

#include "menus/MenuAppearance.h"
#include "menus/MenuBackground.h"
#include "menus/MenuDrawing.h"
#include "menus/MenuGlyphs.h"
#include "menus/MenuStyler.h"
#include "menus/MenuUtil.h"
#include "menus/QuillMenuBar.h"
#include "menus/QuillMenuInterface.h"
#include "platform/rtl/SysLocale.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/TextOutput.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScrollBars.h"

namespace {

// A one-bit glyph: its dark pixels in Color, its light ones left as they are.
void DrawMonochromeGlyph(TCanvas& Canvas, int X, int Y, const TBitmap& Glyph, TColor Color)
{
    // Resolves system colours such as clBtnText to real ones, since the bytes are written straight
    // into the pixels.
    const TColor ink = ColorToRGB(Color);
    // Any colour but the ink stands for the see-through pixels.
    const TColor clear = ink ^ 0x000001;
    TBitmap stamp(Glyph.Width(), Glyph.Height());
    const TColorBytes inkBytes = SplitColorBytes(ink), clearBytes = SplitColorBytes(clear);
    for (int y = 0; y < Glyph.Height(); ++y) {
        const TRGBQuad* from = Glyph.ScanLine(y);
        TRGBQuad* to = stamp.ScanLine(y);
        for (int x = 0; x < Glyph.Width(); ++x) {
            // A pixel is dark when its three channels average below 128: three times 127 is 381
            // and takes the ink, three times 128 is 384 and stays see-through.
            const bool dark = from[x].rgbRed + from[x].rgbGreen + from[x].rgbBlue < 3 * 128;
            const TColorBytes& c = dark ? inkBytes : clearBytes;
            to[x] = {c.B, c.G, c.R, 0xFF};
        }
    }
    stamp.SetTransparentColor(clear);
    stamp.SetTransparent(true);
    Canvas.Draw(X, Y, &stamp);
}

// The highlight's or the icon column's check and radio looks.
const TMarkBoxes& BoxLook(const TCustomQuillMenuStyler& S, TOwnerDrawState State)
{
    if (State.Contains(odSelected)) return *S.SelectedItem();
    return *S.IconBar();
}

// Paints the box behind a check glyph or a checked picture. A disabled item gets the frame without
// the gradient.
void DrawBox(TCanvas& Canvas, const TRect& Cell, const TMarkBoxes& Look, bool Radio, TOwnerDrawState State)
{
    const bool fill = !State.Contains(odDisabled);
    if (Radio)
        DrawGradientBox(Canvas, Cell, Look.RadioColor(), Look.RadioColorTo(), Look.RadioGradientDirection(),
                        Look.RadioBorder(), fill);
    else
        DrawGradientBox(Canvas, Cell, Look.CheckColor(), Look.CheckColorTo(), Look.CheckGradientDirection(),
                        Look.CheckBorder(), fill);
}

void DrawCheckGlyph(const TCustomQuillMenuStyler& S, TMenuItem* Item, TCanvas& Canvas, const TRect& Cell,
                    const TRect& ItemRect, TOwnerDrawState State)
{
    const bool radio = Item->RadioItem();
    DrawBox(Canvas, Cell, BoxLook(S, State), radio, State);
    // The box can begin at the item's left edge and cover part of the highlight's frame, so the
    // frame is drawn again before the glyph. This happens when the icon column is no wider than
    // the cell is high, for example 20 against 22.
    if (State.Contains(odSelected) && S.SelectedItem()->BorderColor() != clNone) {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(S.SelectedItem()->BorderColor());
        Canvas.FrameRect(ItemRect);
    }
    const TBitmap& glyph = radio ? *S.Glyphs()->Radio() : *S.Glyphs()->Check();
    TRect at = Cell;
    CenterRectOn(at, glyph.Width(), glyph.Height());
    DrawMonochromeGlyph(Canvas, at.Left, at.Top, glyph, clBtnText);
}

void DrawSubMenuArrow(const TCustomQuillMenuStyler& S, TMenuItem* Item, TCanvas& Canvas, const TRect& R)
{
    // A right-to-left menu under a right-to-left locale shows no arrow.
    if (const TMenu* menu = MenuOfItem(Item); menu && menu->BiDiMode() == bdRightToLeft && SysLocale().MiddleEast) return;
    const TBitmap& glyph = *S.Glyphs()->SubMenu();
    // Centres a rectangle three wide and six high near the right edge. For an item from 0 to 24, y
    // is 9 and the rectangle ends at 15, so its middle is row 12. The glyph is then centred on it
    // at its own size.
    const int y = (R.Top + R.Bottom - 5) / 2;
    TRect at = Rect(R.Right - 8, y, R.Right - 5, y + 6);
    CenterRectOn(at, glyph.Width(), glyph.Height());
    DrawMonochromeGlyph(Canvas, at.Left, at.Top, glyph, clBlack);
}

// A bar item's slice of one gradient across the whole bar; the last item of
// its row also fills the bar to its right end, short of the caption buttons
// of a maximised MDI child.
void DrawBarSlice(const TRootItem& Root, TMenuItem* Item, TCanvas& Canvas, const TRect& R)
{
    // The bar's width comes from the form that shows the menu. When there is no such form, nothing
    // is painted.
    TCustomForm* form = FormOfWindow(MenuWindow(Item->GetParentMenu()));
    if (!form) return;
    // The gradient is laid out over the form's full client width while clip limits the painting to
    // this item, so neighbouring items continue each other's colours.
    TRect full{0, R.Top, form->ClientWidth(), R.Bottom};
    TRect clip = R;
    if (IsLastBarItem(Item)) {
        clip.Right = full.Right;
        TCustomForm* child = form->ActiveMDIChild();
        if (child && child->WindowState() == wsMaximized) clip.Right -= 3 * GetSystemMetrics(SM_CXMENUSIZE);
    }
    // The bar is drawn on the form's own surface, so the gradient runs on past its end.
    full.Right += 100;
    // The clip was fixed before the widening, so it still ends within the client area. With a
    // client width of 800 the gradient is 900 wide, and a horizontal one is eight ninths through
    // at the bar's end.
    DrawGradientSlice(Canvas, full, clip, Root.Color(), Root.ColorTo(), Root.GradientDirection());
}

// Selection wins over hover, and hover over the plain bar colour. For a highlighted last item,
// DrawBarSlice first gets a rectangle of zero width at the item's right edge, which it stretches
// to the end of the bar.
void DrawRootHighlight(const TCustomQuillMenuStyler& S, TMenuItem* Item, TCanvas& Canvas, const TRect& R,
                       TOwnerDrawState State)
{
    const TRootItem& root = *S.RootItem();
    // A highlighted last item still leaves the rest of its row to the bar's gradient.
    if (root.Color() != clNone && (State.Contains(odSelected) || State.Contains(odHotLight)) && IsLastBarItem(Item))
        DrawBarSlice(root, Item, Canvas, {R.Right, R.Top, R.Right, R.Bottom});
    if (State.Contains(odSelected)) {
        // A mirror colour of clNone means one gradient over the whole height instead of two
        // halves.
        if (root.SelectedColorMirror() == clNone)
            DrawGradientBox(Canvas, R, root.SelectedColor(), root.SelectedColorTo(), root.SelectedGradientDirection(),
                            root.SelectedBorderColor(), true);
        else
            DrawMirrorGradientBox(Canvas, R, root.SelectedColor(), root.SelectedColorTo(), root.SelectedColorMirror(),
                                  root.SelectedColorMirrorTo(), root.SelectedGradientDirection(),
                                  root.SelectedBorderColor(), true);
        // An item with a submenu has its bottom edge painted over in the popup's background
        // colour, so that it runs into the popup below. LineTo leaves out its end point, so the
        // last pixel of the edge stays.
        if (Item->Count() > 0) {
            Canvas.Pen()->SetColor(S.Background()->Color());
            Canvas.MoveTo(R.Left, R.Bottom - 1);
            Canvas.LineTo(R.Right - 1, R.Bottom - 1);
        }
    } else if (State.Contains(odHotLight)) {
        if (root.HoverColorMirror() == clNone)
            DrawGradientBox(Canvas, R, root.HoverColor(), root.HoverColorTo(), root.HoverGradientDirection(),
                            root.HoverBorderColor(), true);
        else
            DrawMirrorGradientBox(Canvas, R, root.HoverColor(), root.HoverColorTo(), root.HoverColorMirror(),
                                  root.HoverColorMirrorTo(), root.HoverGradientDirection(), root.HoverBorderColor(),
                                  true);
    } else if (root.Color() != clNone) {
        // Reached only with a bar colour; with clNone the bar stays as it was on the canvas.
        DrawBarSlice(root, Item, Canvas, R);
    }
}

} // namespace

// Paints the highlight first, then the picture or glyph in a square cell of the icon column, then
// the arrow, and the texts last. Rect already excludes the side bar. An item that belongs to no
// menu paints nothing.
void DrawMenuItemContent(IQuillMenu* Intf, TMenuItem* Item, TCanvas* Canvas, TOwnerDrawState State, TRect Rect)
{
    if (!Item->GetParentMenu()) return;
    const TCustomQuillMenuStyler& S = *Intf->CurrentMenuStyler();
    const bool root = menus::IsRootItem(Item);
    TRect r = Rect;
    if (root) DrawRootHighlight(S, Item, *Canvas, r, State);
    else if (State.Contains(odSelected)) {
        const TSelectedItem& sel = *S.SelectedItem();
        DrawMirrorGradientBox(*Canvas, r, sel.Color(), sel.ColorTo(), sel.ColorMirror(), sel.ColorMirrorTo(),
                              sel.GradientDirection(), sel.BorderColor(), true);
    }

    TRect cell = ::Rect(r.Left, r.Top + 1, r.Left + S.IconBar()->Size(), r.Bottom - 1);
    // Makes the cell a square centred in the icon column. A column 24 wide and an item 22 high
    // give a cell of 24 by 20, so the square is 20 wide and starts 2 pixels in.
    const int side = MinOf(cell.Width(), cell.Height());
    CenterRectOn(cell, side, side);
    const TImageList* images = Item->GetImageList();
    const bool hasImage = images && Item->ImageIndex() >= 0 && Item->ImageIndex() < images->Count();
    // Each step yields null when the one before it does, so an item without an action, list or
    // images simply has no action picture.
    const auto* action = dynamic_cast<const TContainedAction*>(Item->Action());
    const TCustomActionList* actionList = action ? action->ActionList() : nullptr;
    const TImageList* actionImages = actionList ? actionList->Images() : nullptr;
    // When both lists hold the index, the action list's picture is the one drawn.
    const bool actionImage = actionImages && Item->ImageIndex() >= 0 && Item->ImageIndex() < actionImages->Count();
    const TBitmap* bitmap = Item->Bitmap();
    const bool hasBitmap = bitmap && !bitmap->Empty() && !hasImage;
    // This does not look at the action's picture. The order of the branches below settles that, as
    // pictures from a list are tried before the glyph. Items on a menu bar get no glyph.
    const bool checkGlyph = Item->Checked() && !root && !hasImage && !hasBitmap;
    // Menu-bar pictures start six pixels into the item.
    auto placeOnBar = [&](TRect& at) {
        // Replaces the left position and keeps the width and the vertical centring.
        if (root) OffsetRect(at, r.Left + 6 - at.Left, 0);
    };
    int pictureWidth = 0;
    // A checked item with a picture shows its state by this box alone, as it gets no glyph. The
    // false selects the check colours, for radio items too.
    if ((hasImage || actionImage || hasBitmap || checkGlyph) && Item->Checked())
        DrawBox(*Canvas, cell, BoxLook(S, State), false, State);
    if (hasImage || actionImage) {
        // A disabled item draws from the disabled images in their normal form
        // when there are any (the action manager's for an action's picture, else
        // the menu's), else the platform greys the enabled picture.
        const TImageList* enabledImages = actionImage ? actionImages : images;
        const TImageList* disabledImages = nullptr;
        if (actionImage) {
            if (auto* manager = dynamic_cast<const TActionManager*>(actionList)) disabledImages = manager->DisabledImages();
        } else if (auto* source = dynamic_cast<const menus::TDisabledImagesSource*>(Item->GetParentMenu())) {
            disabledImages = source->DisabledImages();
        }
        // A shorter list of disabled images is not read past its end: index 5 with four images
        // falls back to the enabled picture, drawn greyed. The index cannot be negative here,
        // because both picture tests have ruled that out.
        const bool useDisabledList = !Item->Enabled() && disabledImages && Item->ImageIndex() < disabledImages->Count();
        const TImageList* list = useDisabledList ? disabledImages : enabledImages;
        TRect at = cell;
        CenterRectOn(at, list->Width(), list->Height());
        placeOnBar(at);
        // The last argument is also true for the disabled list, since its pictures already look
        // disabled and must not be greyed a second time.
        list->Draw(Canvas, at.Left, at.Top, Item->ImageIndex(), Item->Enabled() || useDisabledList);
        pictureWidth = list->Width();
    } else if (checkGlyph) {
        DrawCheckGlyph(S, Item, *Canvas, cell, r, State);
    } else if (hasBitmap) {
        // Works on a copy, so that making it transparent does not change the item's own bitmap.
        TBitmap picture;
        picture.Assign(bitmap);
        picture.SetTransparent(true);
        TRect at = cell;
        CenterRectOn(at, picture.Width(), picture.Height());
        placeOnBar(at);
        Canvas->Draw(at.Left, at.Top, &picture);
        pictureWidth = picture.Width();
    }
    if (!root && Item->Count() > 0) DrawSubMenuArrow(S, Item, *Canvas, r);

    unsigned flags = DT_EXPANDTABS | DT_SINGLELINE;
    if (root) {
        // Only bar items use the picture's width. In a popup the caption starts at a fixed
        // distance, so captions line up whether or not an item has a picture.
        r.Left += pictureWidth;
        flags |= DT_CENTER;
    } else {
        // The same eight pixels are counted when MeasureMenuItem works out the width for notes
        // lines, so the two must change together.
        r.Left += S.IconBar()->Size() + 8;
        flags |= DT_LEFT;
    }
    TRect calcRect = r;
    // The first call only measures and the second one draws. DT_SINGLELINE is given without
    // vertical centring, so the measured rectangle is moved instead: a text 14 high in an item 24
    // high moves down 5.
    DrawMenuItemText(Item, Canvas, Item->Caption(), flags | DT_CALCRECT | DT_NOCLIP, State, calcRect);
    OffsetRect(calcRect, 0, (r.Height() - calcRect.Height()) / 2);
    if (root) {
        // The measured rectangle is only as wide as the text, which would leave DT_CENTER nothing
        // to centre in, so a bar item gets its full width back.
        calcRect.Left = r.Left;
        calcRect.Right = r.Right;
    }
    DrawMenuItemText(Item, Canvas, Item->Caption(), flags, State, calcRect);
    if (!root && Item->ShortCut() != 0) {
        // Reuses the caption's rectangle so that the shortcut starts at the same height, and ends
        // it ten pixels before the item's right edge.
        calcRect.Right = r.Right - 10;
        DrawMenuItemText(Item, Canvas, ShortCutText(Item->ShortCut(), Intf->IntlKeybShortCuts()), DT_RIGHT, State,
                         calcRect);
    }
}
