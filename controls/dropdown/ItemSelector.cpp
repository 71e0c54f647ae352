/*
 * Shows a grid of selectable items, each a colour box or image with an HTML caption, in a
 * scrolling host. The host owns the items, their appearance and the layout settings, and creates
 * an inner panel that reads all of these back through a reference. A changed setting or item
 * property leads to UpdateSelectorPanel, where the panel measures one common cell size and stores
 * a rectangle in each item. Painting, hit testing and scrolling rely on those rectangles, so a
 * layout change must be followed by a new arrangement. The selected and hot indexes live in the
 * panel, with -1 for none.
 */
#include "controls/dropdown/ItemSelector.h"

#include <algorithm>

#include "render/StyledFills.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Application.h"
#include "render/HTMLUtils.h"

namespace controls {

// ---- TItemAppearance

TItemAppearance::TItemAppearance(TPersistent* AOwner) : FOwner(AOwner), FFont(std::make_unique<TFont>())
{
    FFont->SetName("Tahoma");
    // The setter ignores an unchanged style, so this loads the preset just when FColorStyle starts
    // with another value.
    SetColorStyle(scOffice2007);
}

// Loads a preset's fills, mirrors and borders. An unchanged style returns at once and so keeps
// colours altered by hand; to reload a preset, set scCustom first and then the style again. Text
// colours and the separate hot and selected borders belong to no preset and stay.
void TItemAppearance::SetColorStyle(TSelectionColorStyle Value)
{
    if (Value == FColorStyle) return;
    FColorStyle = Value;
    struct TPreset {
        TColor Hot, HotTo, MirrorHot, MirrorHotTo, BorderTop, BorderBottom, Border, Edge, Selected, SelectedTo,
            MirrorSelected, MirrorSelectedTo;
    };
    // Indexed by enum value, so the rows must follow the order of TSelectionColorStyle.
    static constexpr TPreset presets[] = {
        {}, // scCustom keeps the colours
        {TColor(0xD7FFFD), TColor(0x58D4FC), TColor(0x58D4FC), TColor(0xB3F1FC), TColor(0xF4FEFF), TColor(0xCAF8FF),
         TColor(0x8DD7D3), TColor(0xC3D9DF), TColor(0xA6FFFB), TColor(0x04B9F4), TColor(0x15C1FB), TColor(0x68E3F9)},
        {TColor(0xFDF8F1), TColor(0xFCEFD5), clNone, clNone, TColor(0xFDFBF6), TColor(0xFDF5E7), TColor(0xFDDE99),
         TColor(0xFCEDCB), TColor(0xFAEEDE), TColor(0xFAE3B4), clNone, clNone},
        {TColor(0xFCEBDC), TColor(0xFCDBC1), clNone, clNone, TColor(0xFDF4EB), TColor(0xFDEADB), TColor(0xCEA27D),
         TColor(0xE0C5AE), TColor(0xF9D8B9), TColor(0xFBCAA2), clNone, clNone},
    };
    // The style is already stored at this point. Going on would copy the empty first row over the
    // user's colours.
    if (Value == scCustom) return;
    const TPreset& p = presets[Value];
    ColorHot = p.Hot;
    ColorHotTo = p.HotTo;
    ColorMirrorHot = p.MirrorHot;
    ColorMirrorHotTo = p.MirrorHotTo;
    BorderColorTop = p.BorderTop;
    BorderColorBottom = p.BorderBottom;
    BorderColor = p.Border;
    EdgeColor = p.Edge;
    ColorSelected = p.Selected;
    ColorSelectedTo = p.SelectedTo;
    ColorMirrorSelected = p.MirrorSelected;
    ColorMirrorSelectedTo = p.MirrorSelectedTo;
}

void TItemAppearance::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TItemAppearance*>(Source);
    // A source of another class, or null, is left to the base class.
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    ColorMirrorHotTo = s->ColorMirrorHotTo;
    BorderColor = s->BorderColor;
    ColorMirrorHot = s->ColorMirrorHot;
    ColorSelectedTo = s->ColorSelectedTo;
    ColorSelected = s->ColorSelected;
    EdgeColor = s->EdgeColor;
    ColorHotTo = s->ColorHotTo;
    BorderColorBottom = s->BorderColorBottom;
    ColorHot = s->ColorHot;
    BorderColorTop = s->BorderColorTop;
    ColorMirrorSelectedTo = s->ColorMirrorSelectedTo;
    ColorMirrorSelected = s->ColorMirrorSelected;
    // Each appearance owns its font, so the content is copied and not the pointer.
    FFont->Assign(s->FFont.get());
    SetColorStyle(s->FColorStyle);
    ColorSelectedText = s->ColorSelectedText;
    ColorHotText = s->ColorHotText;
    BorderColorHot = s->BorderColorHot;
    BorderColorSelected = s->BorderColorSelected;
}

// ---- Items

TSelectorItem::TSelectorItem(TCollection* Collection)
    : TCollectionItem(Collection), FImage(std::make_unique<TPicture>())
{
}

// Tells the owning collection, which leads to a new arrangement of the panel. An item in another
// kind of collection, or in none, changes silently.
void TSelectorItem::Notify()
{
    if (auto* items = dynamic_cast<TSelectorItems*>(Collection())) items->NotifyChange();
}

// The test for an equal value matters because each notification measures and places all items
// again.
void TSelectorItem::SetCaption(const std::string& Value)
{
    if (Value == FCaption) return;
    FCaption = Value;
    Notify();
}

// A colour does not alter the cell size, but the same notification also brings the repaint.
void TSelectorItem::SetColor(TColor Value)
{
    if (Value == FColor) return;
    FColor = Value;
    Notify();
}

void TSelectorItem::SetImageIndex(int Value)
{
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Notify();
}

// Caption, colour and image index go through their setters, so each one that differs raises a
// change of its own. A copy of an item with three new values arranges the panel three times.
void TSelectorItem::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TSelectorItem*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetCaption(s->FCaption);
    SetColor(s->FColor);
    SetImageIndex(s->FImageIndex);
    FImage->Assign(s->FImage.get());
    FEnabled = s->FEnabled;
    FHint = s->FHint;
}

TSelectorItems::TSelectorItems(TPersistent* AOwner) : TOwnedCollection(AOwner, ItemClassOf<TSelectorItem>()) {}

// The host hooks OnChange in its constructor; without a handler a change has no effect on any
// layout.
void TSelectorItems::NotifyChange()
{
    if (OnChange) OnChange(this);
}

// ---- The panel

namespace {

// A missing or empty graphic counts as no picture, which gives the image list its turn.
bool HasPicture(const TSelectorItem& item) { return item.Image().Graphic() && !item.Image().Graphic()->Empty(); }

// The box an item shows: its colour box, its picture or its image-list image.
TSize BoxSize(const TQuillCustomItemSelector& host, const TSelectorItem& item)
{
    // The order is colour box, own picture, then image list. DrawContent picks in the same order
    // and must stay in step, or what it draws would not fit the box measured here. A size of 0 by
    // 0 means no box and also drops the gap to the caption.
    if (host.SelectorType() == stColor) return {host.ColorBoxWidth(), host.ColorBoxHeight()};
    if (HasPicture(item)) return {item.Image().Width(), item.Image().Height()};
    if (host.Images() && item.ImageIndex() >= 0) return {host.Images()->Width(), host.Images()->Height()};
    return {0, 0};
}

} // namespace

// The owner must be the host. The check runs in the initializer, since a reference member has to
// be bound there, and an owner of another class or a null one ends the construction with an
// exception.
TCustomItemSelector::TCustomItemSelector(TComponent* AOwner)
    : TCustomControl(AOwner), FQuillItemSelector([AOwner]() -> TQuillCustomItemSelector& {
          // The cast finds the host even while the host is being constructed, because the panel is
          // created in the body of the host's own constructor. Called from a base class
          // constructor it would fail.
          auto* host = dynamic_cast<TQuillCustomItemSelector*>(AOwner);
          if (!host) throw Exception("Invalid parent");
          return *host;
      }())
{
    SetParentColor(true);
}

// The panel keeps no copies of these settings. It asks the host each time, so a host setter just
// has to store the value and rearrange.
int TCustomItemSelector::Columns() const { return FQuillItemSelector.Columns(); }
TSelectorItems& TCustomItemSelector::Items() const { return FQuillItemSelector.Items(); }
TSelectorType TCustomItemSelector::SelectorType() const { return FQuillItemSelector.SelectorType(); }
TItemLayout TCustomItemSelector::ItemLayout() const { return FQuillItemSelector.ItemLayout(); }
const TImageList* TCustomItemSelector::Images() const { return FQuillItemSelector.Images(); }
int TCustomItemSelector::ColorBoxWidth() const { return FQuillItemSelector.ColorBoxWidth(); }
int TCustomItemSelector::ColorBoxHeight() const { return FQuillItemSelector.ColorBoxHeight(); }
TSelectionColorStyle TCustomItemSelector::ItemColorStyle() const
{
    return FQuillItemSelector.ItemAppearance().ColorStyle();
}
TColor TCustomItemSelector::ItemColorHot() const { return FQuillItemSelector.ItemAppearance().ColorHot; }
TColor TCustomItemSelector::ItemColorHotTo() const { return FQuillItemSelector.ItemAppearance().ColorHotTo; }
TColor TCustomItemSelector::ItemColorSelected() const { return FQuillItemSelector.ItemAppearance().ColorSelected; }
TColor TCustomItemSelector::ItemColorSelectedTo() const
{
    return FQuillItemSelector.ItemAppearance().ColorSelectedTo;
}

// Refuses disabled items only. It is no range check: an index outside the list passes, which lets
// SetItemIndex and SetItemHot accept -1 for none.
bool TCustomItemSelector::Selectable(int Index) const
{
    return Index < 0 || Index >= Items().Count() || Items().Items(Index)->Enabled();
}

void TCustomItemSelector::GetItemsRect(TRect& R) const
{
    const TRect c = ClientRect();
    R = {c.Left + FOffSetX, c.Top + FOffSetY, c.Right - FOffSetX, c.Bottom - FOffSetY};
}

// Finds one size for all cells from the largest box and the largest caption. With a 16x16 box, a
// 40x13 caption, offsets of 2 and a gap of 4, the text counts as 44 wide; side by side the cell is
// 4 + 16 + 4 + 44 = 68 wide and 16 + 4 = 20 high. Stacked it is 48 wide and 4 + 16 + 4 + 13 = 37
// high.
void TCustomItemSelector::GetItemSize(TSize& Size)
{
    // A handler replaces the whole measurement. It receives the size as ArrangeItems passes it, 0
    // by 0.
    if (FQuillItemSelector.OnItemSize) {
        FQuillItemSelector.OnItemSize(this, Size);
        return;
    }
    TSize box = SelectorType() == stColor ? TSize{ColorBoxWidth(), ColorBoxHeight()} : TSize{0, 0};
    TSize text{0, 0};
    TCanvas& canvas = *Canvas();
    // The captions have to be measured in the font DrawContent uses.
    canvas.Font()->Assign(&FQuillItemSelector.ItemAppearance().Font());
    for (int i = 0; i < Items().Count(); ++i) {
        const TSelectorItem& item = *Items().Items(i);
        // Pictures may differ in size, so the largest is sought; colour boxes all share the size
        // taken before the loop.
        if (SelectorType() == stImage) {
            const TSize b = BoxSize(FQuillItemSelector, item);
            box = {std::max(box.cx, b.cx), std::max(box.cy, b.cy)};
        }
        if (item.Caption().empty()) continue;
        // Passing false measures without drawing, within a limit of 1000 by 500.
        const TSize t = DrawHTMLText(canvas, item.Caption(), {0, 0, 1000, 500}, false, Images());
        text = {std::max(text.cx, t.cx), std::max(text.cy, t.cy)};
    }
    // Spare width for the text, added only if there is a caption, so cells with nothing but a box
    // stay tight.
    if (text.cx > 0) text.cx += 4;
    if (ItemLayout() == ilCaptionLeft || ItemLayout() == ilCaptionRight) {
        // The gap counts only when there is both a box and a caption.
        Size.cx = 2 * FItemOffSetX + std::max(0, box.cx) + (box.cx > 0 && text.cx > 0 ? FCaptionGap : 0) +
                  std::max(0, text.cx);
        Size.cy = std::max(text.cy, box.cy) + 2 * FItemOffSetY;
    } else {
        Size.cx = std::max(text.cx, box.cx) + 2 * FItemOffSetX;
        Size.cy = 2 * FItemOffSetY + std::max(0, box.cy) + (box.cy > 0 && text.cy > 0 ? FCaptionGap : 0) +
                  std::max(0, text.cy);
    }
}

// Places the items row by row and sizes the panel around them. With 5 items in 3 columns, cells of
// 20x10 and offsets of 2, the first row starts at x 2, 22 and 42 with y 2, the second at x 2 and
// 22 with y 12. The panel becomes 42 + 20 + 2 = 64 wide and 12 + 10 + 2 = 24 high. Without items
// it gets a fixed 100 by 50.
void TCustomItemSelector::ArrangeItems()
{
    if (Items().Count() == 0) {
        SetBounds(Left(), Top(), 100, 50);
        return;
    }
    // The cells may move under the mouse, so the old hot item no longer holds. The selection is
    // kept.
    FItemHot = -1;
    TSize size{0, 0};
    GetItemSize(size);
    TRect r;
    GetItemsRect(r);
    int x = r.Left, y = r.Top, column = 0, maxX = 0;
    const int count = Items().Count();
    for (int j = 0; j < count; ++j) {
        Items().Items(j)->FRect = {x, y, x + size.cx, y + size.cy};
        ++column;
        // Stopping here leaves x and y on the last cell. One more step after a full last row would
        // add an empty row to the height.
        if (j == count - 1) break;
        if (column < Columns()) {
            x += size.cx;
        } else {
            maxX = std::max(maxX, x);
            x = r.Left;
            y += size.cy;
            column = 0;
        }
    }
    // Covers a last row that is not full, and a single row that never wrapped.
    maxX = std::max(maxX, x);
    // The left and top offsets are used again as the right and bottom margins.
    SetBounds(Left(), Top(), maxX + size.cx + r.Left, y + size.cy + r.Top);
    Invalidate();
}

// An index outside the list gives a rectangle of -1 values rather than an error.
TRect TCustomItemSelector::GetItemRect(int Index) const
{
    if (Index < 0 || Index >= Items().Count()) return {-1, -1, -1, -1};
    return Items().Items(Index)->Rect();
}

// Takes panel coordinates. Margins and the free places of the last row give -1.
int TCustomItemSelector::ItemAtPos(int X, int Y) const
{
    for (int i = 0; i < Items().Count(); ++i)
        if (Items().Items(i)->Rect().Contains({X, Y})) return i;
    return -1;
}

void TCustomItemSelector::InvalidateItem(int Index)
{
    if (Index < 0 || Index >= Items().Count()) return;
    const TRect r = Items().Items(Index)->Rect();
    InvalidateRect(&r, true);
}

// Moves the selection. A disabled item is refused and the old selection stays; a negative value
// clears it without an event. Choosing the selected item again still raises OnItemSelect, so a
// click on the current item is reported too.
void TCustomItemSelector::SetItemIndex(int Value)
{
    if (!Selectable(Value)) return;
    if (FItemIndex >= 0 && Value != FItemIndex) {
        const int old = FItemIndex;
        // Cleared before the repaint is requested, so the old cell is already drawn as unselected.
        FItemIndex = -1;
        InvalidateItem(old);
    }
    FItemIndex = Value;
    if (Value < 0) return;
    InvalidateItem(Value);
    if (OnItemSelect) OnItemSelect(this);
}

// Works like SetItemIndex, but raises no event and does nothing when the index is already hot.
void TCustomItemSelector::SetItemHot(int Index)
{
    if (Index == FItemHot || !Selectable(Index)) return;
    if (FItemHot >= 0) {
        const int old = FItemHot;
        FItemHot = -1;
        InvalidateItem(old);
    }
    FItemHot = Index;
    if (Index >= 0) InvalidateItem(Index);
}

// If the first item is disabled, SetItemIndex refuses it and the selection stays where it was.
void TCustomItemSelector::SelectFirst()
{
    if (Items().Count() > 0) SetItemIndex(0);
}

void TCustomItemSelector::SelectLast()
{
    if (Items().Count() > 0) SetItemIndex(Items().Count() - 1);
}

// Starts at the first item when nothing is selected and stops at the last without wrapping. A
// disabled neighbour is refused and not stepped over, so the selection stays in front of it.
void TCustomItemSelector::SelectNext()
{
    if (Items().Count() == 0) return;
    if (FItemIndex < 0) SetItemIndex(0);
    else if (FItemIndex + 1 < Items().Count()) SetItemIndex(FItemIndex + 1);
}

void TCustomItemSelector::SelectPrevious()
{
    if (Items().Count() == 0) return;
    // With no selection this also begins at the first item, not the last.
    if (FItemIndex < 0) SetItemIndex(0);
    else if (FItemIndex > 0) SetItemIndex(FItemIndex - 1);
}

// Moves the highlight in the same way as SelectNext moves the selection, without raising
// OnItemSelect.
void TCustomItemSelector::HotNext()
{
    if (Items().Count() == 0) return;
    if (FItemHot < 0) SetItemHot(0);
    else if (FItemHot + 1 < Items().Count()) SetItemHot(FItemHot + 1);
}

void TCustomItemSelector::HotPrevious()
{
    if (Items().Count() == 0) return;
    if (FItemHot < 0) SetItemHot(0);
    else if (FItemHot > 0) SetItemHot(FItemHot - 1);
}

// Selects the first item whose caption begins with S. Only the caption is upper-cased, so S must
// arrive in upper case: "RE" finds "<b>red</b>", which becomes "RED", while "re" does not. The
// result is true for a match even if the item is disabled and SetItemIndex refuses it.
bool TCustomItemSelector::LookupItem(const std::string& S)
{
    if (S.empty()) return false;
    for (int i = 0; i < Items().Count(); ++i) {
        const std::string text = AnsiUpperCase(Trim(StripHTMLMarkup(Items().Items(i)->Caption())));
        if (text.compare(0, S.size(), S) == 0) {
            SetItemIndex(i);
            return true;
        }
    }
    return false;
}

void TCustomItemSelector::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    // Also covers the margins and the free places of the last row, which no cell paints.
    canvas.FillRect(ClientRect());
    DrawItems(canvas);
}

void TCustomItemSelector::DrawItems(TCanvas& Canvas)
{
    for (int i = 0; i < Items().Count(); ++i) DrawItem(i, Canvas);
}

// Paints the cell's background for its state, then its content. An OnDrawItem handler replaces the
// content alone and finds the background already drawn.
void TCustomItemSelector::DrawItem(int Index, TCanvas& Canvas)
{
    if (Index < 0 || Index >= Items().Count()) return;
    const TRect cell = Items().Items(Index)->Rect();
    if (cell.Left < 0 && cell.Right < 0) return;
    const TItemAppearance& a = FQuillItemSelector.ItemAppearance();
    TColor border = a.BorderColor, top = a.BorderColorTop, bottom = a.BorderColorBottom, edge = a.EdgeColor;
    TColor color = clNone, colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    // Loads the colours of one state. A state border of its own replaces the common border and
    // switches the inner lines off, which selects the plain rectangle below; clNone leaves the
    // borders as they are.
    auto take = [&](TColor c, TColor cTo, TColor m, TColor mTo, TColor stateBorder) {
        color = c;
        colorTo = cTo;
        mirror = m;
        mirrorTo = mTo;
        if (stateBorder == clNone) return;
        border = stateBorder;
        top = bottom = edge = clNone;
    };
    const bool hot = Index == FItemHot, selected = Index == FItemIndex;
    // Hot comes first so that selected wins when an item is both. If the hot state has a border of
    // its own and the selected state has none, the selected fill keeps the hot border.
    if (hot) take(a.ColorHot, a.ColorHotTo, a.ColorMirrorHot, a.ColorMirrorHotTo, a.BorderColorHot);
    if (selected)
        take(a.ColorSelected, a.ColorSelectedTo, a.ColorMirrorSelected, a.ColorMirrorSelectedTo, a.BorderColorSelected);
    if (hot || selected) {
        // No inner top line means a plain gradient with a border of 1; otherwise the full styled
        // box is drawn.
        if (top == clNone) DrawRectangle(Canvas, cell, color, colorTo, gdVertical, border, 1);
        else
            DrawStyledSelection(Canvas, color, colorTo, mirror, mirrorTo, top, bottom, border, edge, Color(), cell, 0);
    } else {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(Color());
        Canvas.FillRect(cell);
    }
    if (FQuillItemSelector.OnDrawItem) {
        FQuillItemSelector.OnDrawItem(this, Canvas, cell, Index);
        return;
    }
    DrawContent(Index, Canvas, cell);
}

// Draws box and caption inside the cell, less the item offsets. p is the corner of the box and t
// the room for the text; each layout moves them before drawing. Box, font and gap have to match
// GetItemSize, which sized the cell.
void TCustomItemSelector::DrawContent(int Index, TCanvas& Canvas, const TRect& Cell)
{
    const TSelectorItem& item = *Items().Items(Index);
    const TItemAppearance& a = FQuillItemSelector.ItemAppearance();
    const TSize box = BoxSize(FQuillItemSelector, item);
    const int w = box.cx, h = box.cy;
    const TRect c{Cell.Left + FItemOffSetX, Cell.Top + FItemOffSetY, Cell.Right - FItemOffSetX,
                  Cell.Bottom - FItemOffSetY};
    TRect t = c;
    TPoint p{c.Left, c.Top};
    Canvas.Font()->Assign(&a.Font());
    if (Index == FItemHot) Canvas.Font()->SetColor(a.ColorHotText);
    // Comes after the hot colour, so an item that is both shows the selected text colour.
    if (Index == FItemIndex) Canvas.Font()->SetColor(a.ColorSelectedText);
    // Keeps the text from painting a background over the selection. drawBox needs a solid brush
    // for the colour box and sets this back afterwards.
    Canvas.Brush()->SetStyle(bsClear);
    const bool colorBox = SelectorType() == stColor;
    auto drawBox = [&] {
        if (colorBox) {
            Canvas.Pen()->SetColor(clBlack);
            Canvas.Brush()->SetStyle(bsSolid);
            Canvas.Brush()->SetColor(item.Color());
            Canvas.Rectangle({p.X, p.Y, p.X + w, p.Y + h});
            Canvas.Brush()->SetStyle(bsClear);
        } else if (HasPicture(item)) {
            Canvas.Draw(p.X, p.Y, item.Image().Graphic());
        } else if (Images() && item.ImageIndex() >= 0) {
            Images()->Draw(&Canvas, p.X, p.Y, item.ImageIndex(), item.Enabled());
        }
    };
    const std::string& caption = item.Caption();
    auto measure = [&](const TRect& r) { return DrawHTMLText(Canvas, caption, r, false, Images()); };
    // Moves the text down by half the free height: 13 high in a room of 20 moves by 3. Text as
    // high as the room or higher stays at the top.
    auto centreText = [&] {
        const TSize size = measure(t);
        if (size.cy < t.Height()) t.Top += (t.Height() - size.cy) / 2;
    };
    const int centredY = c.Top + (c.Height() - h) / 2;
    switch (ItemLayout()) {
    case ilCaptionLeft:
        if (!caption.empty()) {
            // The box's width is taken off before measuring, so the caption is laid out in the
            // room that is left beside it.
            t.Right -= w;
            const TSize size = measure(t);
            centreText();
            DrawHTMLText(Canvas, caption, t, true, Images());
            // The box follows the measured text directly, so boxes in a column line up only if
            // their captions are equally wide. Without a caption the box stays at the left.
            p.X = t.Left + size.cx + FCaptionGap;
        }
        // Colour boxes sit at the top of the cell, images are centred in its height.
        p.Y = colorBox ? c.Top : centredY;
        drawBox();
        break;
    case ilCaptionRight:
        p.Y = colorBox ? c.Top : centredY;
        drawBox();
        // Without a box the text starts at the left edge, with no gap.
        if (w > 0) t.Left = c.Left + w + FCaptionGap;
        if (!caption.empty()) {
            centreText();
            DrawHTMLText(Canvas, caption, t, true, Images());
        }
        break;
    case ilCaptionTop:
        if (!caption.empty()) {
            // Reserves the box's height below the caption before the text is measured.
            t.Bottom -= h;
            const TSize size = measure(t);
            DrawHTMLText(Canvas, caption, t, true, Images());
            p.Y = t.Top + size.cy + FCaptionGap;
        } else {
            p.Y = centredY;
        }
        p.X = c.Left + (c.Width() - w) / 2;
        drawBox();
        break;
    case ilCaptionBottom:
        // With a caption the box stays at the top and the text goes below it; alone, the box is
        // centred in the height.
        if (caption.empty()) p.Y = centredY;
        p.X = c.Left + (c.Width() - w) / 2;
        drawBox();
        if (w > 0 || h > 0) t.Top = p.Y + h + FCaptionGap;
        if (!caption.empty()) DrawHTMLText(Canvas, caption, t, true, Images());
        break;
    }
}

// Any mouse button selects. A press on a margin or on a disabled item leaves the selection as it
// is.
void TCustomItemSelector::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    const int i = ItemAtPos(X, Y);
    if (i >= 0 && Items().Items(i)->Enabled()) SetItemIndex(i);
}

// Keeps the hot item under the mouse. Margins and disabled items clear it, so no highlight stays
// behind on the item just left.
void TCustomItemSelector::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseMove(Shift, X, Y);
    const int i = ItemAtPos(X, Y);
    if (i < 0) {
        SetItemHot(-1);
        return;
    }
    // Movement within one cell ends here, so the hint is not set and cancelled again at each move.
    if (i == FItemHot) return;
    if (!Items().Items(i)->Enabled()) {
        SetItemHot(-1);
        return;
    }
    SetItemHot(i);
    // The item's own hint shows at once.
    SetHint(Items().Items(i)->Hint());
    if (Application) Application->CancelHint();
}

void TCustomItemSelector::HandleMouseLeave(TMessage& Message)
{
    TCustomControl::HandleMouseLeave(Message);
    // Outside the panel no further moves arrive to clear the highlight.
    SetItemHot(-1);
}

// ---- The host

TQuillCustomItemSelector::TQuillCustomItemSelector(TComponent* AOwner)
    : TScrollingWinControl(AOwner), FItems(std::make_unique<TSelectorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this))
{
    // May be hooked before the panel exists, because UpdateSelectorPanel returns while the pointer
    // is null.
    FItems->OnChange = [this](TObject*) { UpdateSelectorPanel(); };
    SetColor(clWindow);
    SetAutoScroll(true);
    // Has to come before the update, which would otherwise find no panel to arrange.
    CreateSelectorPanel();
    UpdateSelectorPanel();
}

TQuillCustomItemSelector::~TQuillCustomItemSelector()
{
    // The panel reads the items while it goes.
    delete FItemSelectorPanel;
    // The items are members and go after this body. A change raised by then would reach
    // UpdateSelectorPanel, which stops at the null pointer.
    FItemSelectorPanel = nullptr;
}

// Creates the panel once; later calls return. The panel needs the host as owner for its settings
// and as parent to be shown and scrolled.
void TQuillCustomItemSelector::CreateSelectorPanel()
{
    if (FItemSelectorPanel) return;
    FItemSelectorPanel = new TCustomItemSelector(this);
    FItemSelectorPanel->SetParent(this);
    // Passes the selection on with the host as sender. The host's handler is looked up at each
    // call, so it can be assigned or replaced later.
    FItemSelectorPanel->OnItemSelect = [this](TObject*) {
        if (OnItemSelect) OnItemSelect(this);
    };
}

void TQuillCustomItemSelector::SetSelectorType(TSelectorType Value)
{
    if (Value == FSelectorType) return;
    FSelectorType = Value;
    UpdateSelectorPanel();
}

// Values below 1 are ignored and the old count stays. GetVisibleItemCount multiplies by it, so 0
// would make its answer 0.
void TQuillCustomItemSelector::SetColumns(int Value)
{
    if (Value < 1 || Value == FColumns) return;
    FColumns = Value;
    UpdateSelectorPanel();
}

void TQuillCustomItemSelector::SetColorBoxWidth(int Value)
{
    if (Value == FColorBoxWidth) return;
    FColorBoxWidth = Value;
    UpdateSelectorPanel();
}

void TQuillCustomItemSelector::SetColorBoxHeight(int Value)
{
    if (Value == FColorBoxHeight) return;
    FColorBoxHeight = Value;
    UpdateSelectorPanel();
}

// Keeps and compares just the pointer, so the list must outlive its use here, and a change inside
// the same list does not rearrange the panel.
void TQuillCustomItemSelector::SetImages(const TImageList* Value)
{
    if (Value == FImages) return;
    FImages = Value;
    UpdateSelectorPanel();
}

// The order matters: arranging sets the size of the panel, which the scroll bars have to cover.
void TQuillCustomItemSelector::UpdateSelectorPanel()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->ArrangeItems();
    UpdateScrollBars();
}

int TQuillCustomItemSelector::ItemIndex() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemIndex() : -1; }

void TQuillCustomItemSelector::SetItemIndex(int Value)
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->SetItemIndex(Value);
    // Scrolls to the index the panel ended up with, not to Value, since a disabled item is refused
    // and the old selection stays.
    ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

int TQuillCustomItemSelector::ItemHot() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemHot() : -1; }

// Defines a host method that calls the panel's method of the same name and then scrolls to the
// index that Which returns. Reading it after the call matters, as the panel may have refused the
// move; ScrollItemInView ignores -1.
#define VISTRA_SELECT_AND_SCROLL(Name, Which)                                                                  \
    void TQuillCustomItemSelector::Name()                                                                      \
    {                                                                                                          \
        if (!FItemSelectorPanel) return;                                                                       \
        FItemSelectorPanel->Name();                                                                            \
        ScrollItemInView(FItemSelectorPanel->Which());                                                         \
    }
// The Select methods follow the selected item and the Hot methods the highlighted one.
VISTRA_SELECT_AND_SCROLL(SelectFirst, ItemIndex)
VISTRA_SELECT_AND_SCROLL(SelectLast, ItemIndex)
VISTRA_SELECT_AND_SCROLL(SelectNext, ItemIndex)
VISTRA_SELECT_AND_SCROLL(SelectPrevious, ItemIndex)
VISTRA_SELECT_AND_SCROLL(HotNext, ItemHot)
VISTRA_SELECT_AND_SCROLL(HotPrevious, ItemHot)
#undef VISTRA_SELECT_AND_SCROLL

bool TQuillCustomItemSelector::LookupItem(const std::string& S)
{
    // The panel compares S as it is, so it has to be in upper case here as well.
    return FItemSelectorPanel && FItemSelectorPanel->LookupItem(S);
}

// Scrolls just far enough to show the item and its margin. With a client height of 100, position
// 30, the panel's top at -30 and no margin, a cell from 120 to 140 lies at 90 to 110 in the host,
// so the position becomes 30 + 110 - 100 = 40. Nothing happens without a visible vertical bar.
void TQuillCustomItemSelector::ScrollItemInView(int Index)
{
    if (!FItemSelectorPanel || Index < 0 || Index >= FItems->Count() || !VertScrollBar().Visible()) return;
    TRect r = FItemSelectorPanel->GetItemRect(Index);
    const int margin = VertScrollBar().Margin;
    r.Top -= margin;
    r.Bottom += margin;
    // Panel to host coordinates.
    r.Top += FItemSelectorPanel->Top();
    r.Bottom += FItemSelectorPanel->Top();
    const int position = VertScrollBar().Position(), client = ClientHeight();
    if (r.Top < 0) {
        // r.Top is negative here, so adding it scrolls back.
        VertScrollBar().SetPosition(position + r.Top);
    } else if (r.Bottom > client) {
        // An item taller than the client cannot fit, so its top is brought to the upper edge: with
        // r.Top 20 and a client height of 100, r.Bottom becomes 120 and the position moves by 20.
        if (r.Height() > client) r.Bottom = client + r.Top;
        VertScrollBar().SetPosition(position + r.Bottom - client);
    }
}

// Estimates how many items fit in the host's height, for which it may exceed the real number of
// items. At a height of 200 with rows of 30 and 3 columns it gives 6 * 3 = 18.
int TQuillCustomItemSelector::GetVisibleItemCount() const
{
    if (!FItemSelectorPanel || FItems->Count() == 0) return 0;
    // ArrangeItems gives all cells the same size, so the first one stands for every row.
    const int rowHeight = FItems->Items(0)->Rect().Height();
    // Rows of no height: every item counts as visible.
    if (rowHeight <= 0) return FItems->Count();
    // A visible horizontal scroll bar is counted as a fixed 20.
    const int height = Height() - (HorzScrollBar().Visible() ? 20 : 0);
    // The division comes first and drops a partly visible row before the columns are multiplied
    // in.
    return height / rowHeight * FColumns;
}

TSize TQuillCustomItemSelector::GetSelectorPanelSize() const
{
    // The same size ArrangeItems gives a panel without items.
    if (!FItemSelectorPanel) return {100, 50};
    return {FItemSelectorPanel->Width(), FItemSelectorPanel->Height()};
}

// Claims the arrow keys and all others, so that dialog navigation does not take them before the
// control sees them.
void TQuillCustomItemSelector::HandleGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

} // namespace controls
