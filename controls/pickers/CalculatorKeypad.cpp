/*
 * Builds, lays out and paints a panel of push buttons and follows the mouse over it. InitButtons
 * fills an empty calculator collection, and ArrangeButtons writes the rectangles that painting and
 * hit-testing then read, so layout has to come before both. The mouse handlers turn a position
 * into an index with ButtonAtPos, keep it in FHotIndex or FDownIndex and invalidate the buttons
 * concerned; DrawButton picks its colours from those two indices. A press released over the same
 * button ends in OnButtonClick. The appearance object holds the colours and reports their changes
 * to the panel through OnChange.
 */
#include "controls/pickers/CalculatorKeypad.h"

#include <algorithm>

#include "controls/dropdown/DropDownDrawing.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/TextOutput.h"
#include "render/QuillGDIP.h"

namespace controls {

// ---- Items

TButtonItem::TButtonItem(TCollection* Collection) : TCollectionItem(Collection), FImage(std::make_unique<TPicture>()) {}

void TButtonItem::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TButtonItem*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    Caption = s->Caption;
    CaptionColor = s->CaptionColor;
    Tag = s->Tag;
    ImageIndex = s->ImageIndex;
    // The picture's content is copied into this item's own TPicture, so the two items share no
    // image object. The rectangle is not copied, since the layout works it out for each panel.
    FImage->Assign(s->FImage.get());
    Enabled = s->Enabled;
    Name = s->Name;
}

// ---- Appearance

TButtonAppearance::TButtonAppearance()
    : FColorChecked(AdjustColorTone(0xF5F0E1, -10, -10, 0)), FColorCheckedTo(AdjustColorTone(0xF9D2B2, -10, -10, 0)),
      FColorDisabled(AdjustColorTone(clWhite, -5, -5, -5)), FColorDisabledTo(AdjustColorTone(clWhite, -5, -5, -5)),
      FFont(std::make_unique<TFont>())
{
    FFont->SetSize(10);
    FFont->SetStyle(TFontStyles{fsBold});
}

TButtonAppearance::~TButtonAppearance() = default;

// Common path of the generated colour setters and of Assign. An unchanged value returns early, so
// setting the same colour again causes no repaint.
void TButtonAppearance::SetColour(TColor& Field, TColor Value)
{
    if (Field == Value) return;
    Field = Value;
    if (OnChange) OnChange(this);
}

void TButtonAppearance::SetFont(const TFont& Value) { FFont->Assign(&Value); }

void TButtonAppearance::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TButtonAppearance*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // The 18 colours go through SetColour, so one Assign can raise OnChange up to 18 times, once
    // per colour that differs. The shine colour and the font follow without a notification; a
    // source that differs in those two alone raises none.
    for (auto field : {&TButtonAppearance::FColor, &TButtonAppearance::FColorTo, &TButtonAppearance::FColorHot,
                       &TButtonAppearance::FColorHotTo, &TButtonAppearance::FColorDown,
                       &TButtonAppearance::FColorDownTo, &TButtonAppearance::FBorderColor,
                       &TButtonAppearance::FBorderColorHot, &TButtonAppearance::FBorderColorDown,
                       &TButtonAppearance::FGlowColorHot, &TButtonAppearance::FGlowColorDown,
                       &TButtonAppearance::FTextColor, &TButtonAppearance::FSpecialTextColor,
                       &TButtonAppearance::FColorChecked, &TButtonAppearance::FColorCheckedTo,
                       &TButtonAppearance::FColorDisabled, &TButtonAppearance::FColorDisabledTo,
                       &TButtonAppearance::FBorderColorChecked})
        SetColour(this->*field, s->*field);
    FShineColor = s->FShineColor;
    FFont->Assign(s->FFont.get());
}

// ---- Drawing a face

namespace {

// Replaces the colour's alpha with the given one. Alpha must lie in 0 to 255, because the cast to
// a byte would wrap a larger value.
ARGB WithAlpha(TColor Color, int Alpha)
{
    const ARGB c = ColorToOpaqueARGB(Color);
    return PackARGB(static_cast<std::uint8_t>(Alpha), ARGBRed(c), ARGBGreen(c), ARGBBlue(c));
}

TGPRectF RectF(float L, float T, float R, float B) { return NewGPRectF(L, T, R - L, B - T); }

// A strip of the halo fading from the side that touches the button.
void FillHalo(TGPGraphics& G, const TGPRectF& R, TColor Glow, LinearGradientMode Mode, bool FromFar)
{
    // GDI+ cannot build a linear gradient over an area without width or height, so an empty strip
    // is left out.
    if (R.Width <= 0 || R.Height <= 0) return;
    const ARGB near = WithAlpha(Glow, 130), far = WithAlpha(Glow, 0);
    // The gradient's area is half a pixel larger than the strip on every side, which keeps the
    // brush from starting its pattern again along the strip's edge. FromFar puts the transparent
    // end first: the strip left of a button starts clear and gets denser towards the button.
    TGPLinearGradientBrush brush(NewGPRectF(R.X - 0.5f, R.Y - 0.5f, R.Width + 1, R.Height + 1), FromFar ? far : near,
                                 FromFar ? near : far, Mode);
    G.FillRectangle(&brush, R);
}

} // namespace

// Paints from the inside out: lower half, upper half with its shine, inner lines, outline, then
// the halo. The halo lies outside R, up to 8 pixels away, so the caller has to leave room for it
// and repaint that margin too.
void DrawKeypadFace(TCanvas& Canvas, const TRect& R, TColor Face, TColor FaceTo, TColor Border, TColor Glow,
                    TColor Shine)
{
    TGPGraphics g(Canvas.Handle());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    const float L = static_cast<float>(R.Left), T = static_cast<float>(R.Top), Rt = static_cast<float>(R.Right),
                B = static_cast<float>(R.Bottom);
    // Whole-number division, so an odd height gives the spare pixel to the lower part. For Top 10
    // and Bottom 35, mid is 10 + 12 = 22: the upper fill is 12 high, and so is the lower one,
    // which stops a pixel short of the bottom for the outline.
    const float mid = static_cast<float>(R.Top + R.Height() / 2), w = static_cast<float>(R.Width());

    const TGPRectF lower = NewGPRectF(L, mid, w - 1, B - mid - 1);
    if (lower.Height > 0) {
        // The gradient starts one pixel above the fill, so that its first row is not a wrapped
        // line in the end colour.
        TGPLinearGradientBrush lowerBrush(NewGPRectF(L, mid - 1, w, B - mid + 1), ColorToOpaqueARGB(Face),
                                          ColorToOpaqueARGB(FaceTo), LinearGradientModeVertical);
        g.FillRectangle(&lowerBrush, lower);
    }
    const TGPRectF upper = NewGPRectF(L, T, w - 1, mid - T);
    if (upper.Height > 0) {
        TGPSolidBrush faceBrush(ColorToOpaqueARGB(Face));
        g.FillRectangle(&faceBrush, upper);
        // The shine is laid over the flat face, stronger at the top (alpha 160) than at the middle
        // (90), so the face colour still shows through.
        TGPLinearGradientBrush shine(NewGPRectF(L, T - 1, w, mid - T + 2), WithAlpha(Shine, 160), WithAlpha(Shine, 90),
                                     LinearGradientModeVertical);
        g.FillRectangle(&shine, upper);
    }
    TGPPen white(ColorToOpaqueARGB(clWhite));
    g.DrawLine(&white, L, T + 1, Rt, T + 1);
    TGPPen inner(ColorToOpaqueARGB(0xE7E0C7));
    g.DrawLine(&inner, L + 1, T + 2, L + 1, B - 2);
    g.DrawLine(&inner, L + 1, B - 2, Rt - 1, B - 2);
    g.DrawLine(&inner, Rt - 1, B - 2, Rt - 1, T + 1);
    if (Border != clNone) {
        TGPPen outline(ColorToOpaqueARGB(Border));
        g.DrawRectangle(&outline, L, T, w, B - T - 1);
    }
    // A button without a glow is finished here. DrawButton passes clNone for a button that is
    // neither hot nor down.
    if (Glow == clNone) return;
    TGPPen glowLine(WithAlpha(Glow, 100));
    g.DrawRectangle(&glowLine, L, T, w, B - T - 1);
    // Four side strips, then four corner pieces whose diagonal gradients join them. The flag is
    // true where the strip's far end comes first along the gradient, as on the left and at the
    // top.
    FillHalo(g, RectF(L - 8, T, L, B), Glow, LinearGradientModeHorizontal, true);
    FillHalo(g, RectF(Rt - 1, T, Rt + 8, B), Glow, LinearGradientModeHorizontal, false);
    FillHalo(g, RectF(L, T - 8, Rt, T), Glow, LinearGradientModeVertical, true);
    FillHalo(g, RectF(L, B - 1, Rt, B + 7), Glow, LinearGradientModeVertical, false);
    FillHalo(g, RectF(L - 6, B - 1, L, B + 5), Glow, LinearGradientModeBackwardDiagonal, true);
    FillHalo(g, RectF(Rt, B, Rt + 5, B + 5), Glow, LinearGradientModeForwardDiagonal, false);
    FillHalo(g, RectF(L - 6, T - 6, L, T), Glow, LinearGradientModeForwardDiagonal, true);
    FillHalo(g, RectF(Rt, T - 6, Rt + 5, T), Glow, LinearGradientModeBackwardDiagonal, false);
}

// ---- The panel

TCustomButtonPanel::TCustomButtonPanel(TComponent* AOwner)
    : TCustomControl(AOwner), FButtons(std::make_unique<TButtonItems>(this)),
      FAppearance(std::make_unique<TButtonAppearance>())
{
    // The appearance belongs to the panel, so the captured pointer stays valid for as long as the
    // handler can be called through it.
    FAppearance->OnChange = [this](TObject*) {
        if (!FDropDown) Invalidate();
    };
}

TCustomButtonPanel::~TCustomButtonPanel() = default;

void TCustomButtonPanel::SetButtonPanelType(TButtonPanelType Value)
{
    FButtonPanelType = Value;
    ArrangeButtons();
}

void TCustomButtonPanel::SetImages(const TImageList* Value)
{
    FImages = Value;
    ArrangeButtons();
}

void TCustomButtonPanel::GetButtonsRect(TRect& R) const
{
    R = {OffsetX, OffsetY, ClientWidth() - OffsetX, ClientHeight() - OffsetY};
}

// The item's own picture goes before the image list. A zero size means no image, which is what
// DrawButton tests; its drawImage makes the same choice in the same order, so the two have to be
// changed together.
TSize TCustomButtonPanel::ImageSize(const TButtonItem& Item) const
{
    if (Item.Image().Graphic() && !Item.Image().Graphic()->Empty()) return {Item.Image().Width(), Item.Image().Height()};
    if (FImages && Item.ImageIndex >= 0) return {FImages->Width(), FImages->Height()};
    return {0, 0};
}

// Finds one size that fits every button, from the largest image and the largest caption taken
// separately. With a 16x16 image, a 20x13 caption and no gap, captions at the side give 8 + 16 +
// 20 = 44 by 16 + 8 = 24; captions above or below give 20 + 8 = 28 by 8 + 16 + 13 = 37.
void TCustomButtonPanel::GetButtonSize(TSize& Size)
{
    TSize image{0, 0}, caption{0, 0};
    Canvas()->Font()->Assign(&Font());
    for (int i = 0; i < FButtons->Count(); ++i) {
        const TButtonItem& item = *FButtons->Items(i);
        const TSize is = ImageSize(item);
        image = {std::max(image.cx, is.cx), std::max(image.cy, is.cy)};
        if (!item.Caption.empty()) {
            const TSize cs = Canvas()->TextExtent(item.Caption);
            caption = {std::max(caption.cx, cs.cx), std::max(caption.cy, cs.cy)};
        }
    }
    // The gap counts when there is something on both sides of it.
    const int gap = image.cx > 0 && caption.cx > 0 ? FCaptionGap : 0;
    if (FButtonLayout == ilCaptionLeft || FButtonLayout == ilCaptionRight) {
        Size.cx = 2 * ButtonOffsetX + image.cx + gap + caption.cx;
        Size.cy = std::max(image.cy, caption.cy) + 2 * ButtonOffsetY;
    } else {
        Size.cx = std::max(image.cx, caption.cx) + 2 * ButtonOffsetX;
        Size.cy = 2 * ButtonOffsetY + image.cy + (image.cy > 0 && caption.cy > 0 ? FCaptionGap : 0) + caption.cy;
    }
}

void TCustomButtonPanel::ClearButtons() { FButtons->Clear(); }

void TCustomButtonPanel::ResetButtons()
{
    // Clearing comes first because InitButtons fills the collection only when it is empty.
    ClearButtons();
    InitButtons();
}

void TCustomButtonPanel::InitButtons()
{
    struct TKey {
        const char* Caption;
        int Tag;
        bool Special;
    };
    // The order matters: a key's position here becomes its collection index, and ArrangeButtons
    // places keys by index. Moving an entry moves the key on the panel. The Tag is independent of
    // the position: the key "7" has index 11 and Tag 7.
    static constexpr TKey keys[] = {
        {"", 30, false},     {"Back", 31, true}, {"CE", 32, true}, {"C", 16, true},    {"MC", 33, true},
        {"MR", 34, true},    {"MS", 35, true},   {"M+", 36, true}, {"0", 0, false},    {"1", 1, false},
        {"4", 4, false},     {"7", 7, false},    {"8", 8, false},  {"5", 5, false},    {"2", 2, false},
        {"+/-", 14, false},  {".", 15, false},   {"3", 3, false},  {"6", 6, false},    {"9", 9, false},
        {"/", 13, true},     {"*", 12, true},    {"-", 11, true},  {"+", 10, true},    {"=", 17, true},
        {"1/x", 38, false},  {"%", 18, false},   {"sqrt", 37, true}};
    // Buttons that are already there are kept, so calling this again adds no second set; it just
    // lays them out anew.
    if (FButtons->Count() == 0 && FButtonPanelType == plCalculator) {
        for (const TKey& k : keys) {
            TButtonItem& item = *FButtons->Add();
            item.Caption = k.Caption;
            item.Tag = k.Tag;
            item.Special = k.Special;
            item.Name = std::string("BTN_") + (k.Tag == 30 ? "ON" : k.Caption);
            if (k.Special) item.CaptionColor = 128;
        }
    }
    ArrangeButtons();
}

// Works out the calculator's rectangles from the client size: a top row of one key and three wide
// ones, and below it four rows of six. The custom kind returns at once, which leaves the owner's
// rectangles alone.
void TCustomButtonPanel::ArrangeButtons()
{
    if (FButtonPanelType != plCalculator || FButtons->Count() == 0) return;
    TRect a;
    GetButtonsRect(a);
    constexpr int gap = 4;
    // Six columns with two wider gaps, five rows with one. A client area of 200 by 150 leaves 184
    // by 134 inside the offsets, so w = 176 / 6 = 29 and h = 130 / 5 = 26.
    const int w = (a.Width() - 2 * gap) / 6, h = (a.Height() - gap) / 5;
    auto place = [this](int Index, int X, int Y, int W, int H) {
        // A collection with fewer than 28 buttons is laid out as far as it goes.
        if (!ValidIndex(Index)) return;
        TButtonItem& b = *FButtons->Items(Index);
        b.Left = X;
        b.Top = Y;
        b.Width = W;
        b.Height = H;
    };
    place(0, a.Left, a.Top, w, h);
    int col[6];
    col[0] = a.Left;
    col[1] = col[0] + w + gap;
    // Columns of one block step by w - 1, so neighbours overlap by a pixel and their borders fall
    // together; the full gap sets off the first column and the last two. At 200 wide the columns
    // start at 8, 41, 69, 97, 130 and 158.
    col[2] = col[1] + w - 1;
    col[3] = col[2] + w - 1;
    col[4] = col[3] + w + gap;
    col[5] = col[4] + w - 1;
    int row[4];
    row[0] = a.Top + h + gap;
    for (int r = 1; r < 4; ++r) row[r] = row[r - 1] + h - 1;
    // The collection fills the columns alternately downward and upward.
    static constexpr int grid[4][6] = {{4, 11, 12, 19, 20, 27}, {5, 10, 13, 18, 21, 26},
                                       {6, 9, 14, 17, 22, 25}, {7, 8, 15, 16, 23, 24}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c) place(grid[r][c], col[c], row[r], w, h);
    // The three wide keys span from the second column to the right edge of the last. At 200 wide
    // that is 41 to 187, so w2 = (146 - 8) / 3 = 46.
    const int right = col[5] + w, x = a.Left + w + gap;
    const int w2 = (right - x - 2 * gap) / 3;
    place(1, x, a.Top, w2, h);
    place(2, x + w2 + gap, a.Top, w2, h);
    const int cx = x + 2 * (w2 + gap);
    // The last wide key takes what the division left over, so that its right edge meets the
    // grid's.
    place(3, cx, a.Top, right - cx, h);
}

// Left and top edges belong to a button, right and bottom edges do not. Where calculator keys
// overlap by a pixel the lower index wins: at 200 wide, x = 69 in the first grid row lies in both
// "7" (index 11) and "8" (index 12), and gives 11.
int TCustomButtonPanel::ButtonAtPos(int X, int Y) const
{
    for (int i = 0; i < FButtons->Count(); ++i) {
        const TRect r = FButtons->Items(i)->Rect();
        if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return i;
    }
    return -1;
}

void TCustomButtonPanel::InvalidateButton(int Index)
{
    if (!ValidIndex(Index)) return;
    TRect r = FButtons->Items(Index)->Rect();
    // The margin covers the halo that DrawKeypadFace paints outside the button; with less, parts
    // of an old glow would stay on the panel.
    r = {r.Left - 8, r.Top - 8, r.Right + 8, r.Bottom + 8};
    InvalidateRect(&r, true);
}

void TCustomButtonPanel::DoButtonClick(int Index)
{
    // The handler gets the collection index, not the Tag, and has to look the Tag up in Buttons().
    if (OnButtonClick) OnButtonClick(this, Index);
}

void TCustomButtonPanel::DrawButton(int Index, TCanvas* Canvas)
{
    if (!ValidIndex(Index) || !Canvas) return;
    const TButtonItem& item = *FButtons->Items(Index);
    TRect r = item.Rect();
    // A rectangle wholly to the left of the panel is not drawn, so a custom layout can park a
    // button there.
    if (r.Left < 0 && r.Right < 0) return;
    const TButtonAppearance& a = *FAppearance;
    // Down is tested before hot, because a pressed button normally has the mouse over it and is
    // both.
    if (Index == FDownIndex)
        DrawKeypadFace(*Canvas, r, a.ColorDown(), a.ColorDownTo(), a.BorderColorDown(), a.GlowColorDown(),
                       a.ShineColor());
    else if (Index == FHotIndex)
        DrawKeypadFace(*Canvas, r, a.ColorHot(), a.ColorHotTo(), a.BorderColorHot(), a.GlowColorHot(), a.ShineColor());
    else DrawKeypadFace(*Canvas, r, a.Color(), a.ColorTo(), a.BorderColor(), clNone, a.ShineColor());

    const TSize image = ImageSize(item);
    const bool hasImage = image.cx > 0;
    TRect content{r.Left + ButtonOffsetX, r.Top + ButtonOffsetY, r.Right - ButtonOffsetX, r.Bottom - ButtonOffsetY};
    Canvas->Font()->Assign(&a.Font());
    Canvas->Font()->SetColor(item.Special ? a.SpecialTextColor() : a.TextColor());
    Canvas->Brush()->SetStyle(bsClear);
    // Beside an image the caption is left-aligned so that it starts where the image ends; alone it
    // is centred.
    const unsigned flags = DT_SINGLELINE | DT_VCENTER | (hasImage ? DT_LEFT : DT_CENTER);
    auto drawImage = [&](int X, int Y) {
        if (!hasImage) return;
        if (item.Image().Graphic() && !item.Image().Graphic()->Empty()) Canvas->Draw(X, Y, item.Image().Graphic());
        else FImages->Draw(Canvas, X, Y, item.ImageIndex, item.Enabled);
    };
    auto drawCaption = [&](TRect R, unsigned Flags) {
        if (!item.Caption.empty()) DrawText(Canvas->Handle(), item.Caption, R, Flags);
    };
    const int captionWidth = item.Caption.empty() ? 0 : Canvas->TextWidth(item.Caption);
    const int captionHeight = item.Caption.empty() ? 0 : Canvas->TextHeight(item.Caption);
    switch (FButtonLayout) {
    case ilCaptionRight:
        drawImage(content.Left, content.Top + (content.Height() - image.cy) / 2);
        if (hasImage) content.Left += image.cx + FCaptionGap;
        drawCaption(content, flags);
        break;
    case ilCaptionLeft: {
        TRect text = content;
        text.Right -= image.cx;
        drawCaption(text, flags);
        // The image follows the measured caption, not the right edge, so the two stay together on
        // a wide button.
        drawImage(text.Left + captionWidth + FCaptionGap, content.Top + (content.Height() - image.cy) / 2);
        break;
    }
    case ilCaptionTop:
        if (!item.Caption.empty()) {
            TRect text = content;
            // The caption is centred in what the image's height leaves, while the image is placed
            // by the caption's measured height.
            text.Bottom -= image.cy;
            drawCaption(text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            drawImage(content.Left, content.Top + captionHeight + FCaptionGap);
        } else drawImage(content.Left, content.Top + (content.Height() - image.cy) / 2);
        break;
    case ilCaptionBottom: {
        const int top = item.Caption.empty() ? content.Top + (content.Height() - image.cy) / 2 : content.Top;
        drawImage(content.Left, top);
        // The caption's area starts below the image, and the text is centred in the rest of the
        // button.
        content.Top = top + image.cy + FCaptionGap;
        drawCaption(content, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        break;
    }
    }
}

void TCustomButtonPanel::Paint()
{
    TCustomControl::Paint();
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    // The whole client area is filled first, since the translucent halos blend with whatever lies
    // under them.
    c.FillRect({0, 0, ClientWidth(), ClientHeight()});
    if (!FDropDown) {
        c.Brush()->SetStyle(bsClear);
        c.Pen()->SetColor(clBlack);
        c.Rectangle({0, 0, ClientWidth(), ClientHeight()});
    }
    for (int i = 0; i < FButtons->Count(); ++i)
        if (i != FHotIndex) DrawButton(i, &c);
    // The hot button last: its halo lies over its neighbours.
    if (ValidIndex(FHotIndex)) DrawButton(FHotIndex, &c);
}

void TCustomButtonPanel::Loaded()
{
    TCustomControl::Loaded();
    // Buttons that were loaded with the panel survive, because InitButtons adds to an empty
    // collection only. A hosted panel is not filled here, so it needs its InitButtons call from
    // elsewhere.
    if (!FDropDown) InitButtons();
}

void TCustomButtonPanel::BoundsChanged()
{
    TCustomControl::BoundsChanged();
    // The calculator's rectangles depend on the client size, so they are worked out again whenever
    // it changes.
    ArrangeButtons();
}

// Moves the highlight and repaints the old and the new button. Index -1 clears it. A disabled
// button is refused and the old one stays hot, which is why HandleMouseMove passes -1 for it.
void TCustomButtonPanel::SetButtonHot(int Index)
{
    if (Index == FHotIndex || (ValidIndex(Index) && !FButtons->Items(Index)->Enabled)) return;
    const int old = FHotIndex;
    FHotIndex = -1;
    InvalidateButton(old);
    FHotIndex = Index;
    InvalidateButton(Index);
}

void TCustomButtonPanel::SetButtonDown(int Index)
{
    if (Index == FDownIndex || (ValidIndex(Index) && !FButtons->Items(Index)->Enabled)) return;
    const int old = FDownIndex;
    // The state is cleared before the old button is invalidated, so an InvalidateButton override
    // does not find it still down.
    FDownIndex = -1;
    InvalidateButton(old);
    FDownIndex = Index;
    InvalidateButton(Index);
}

void TCustomButtonPanel::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    const int i = ButtonAtPos(X, Y);
    if (ValidIndex(i) && FButtons->Items(i)->Enabled) SetButtonDown(i);
}

void TCustomButtonPanel::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseMove(Shift, X, Y);
    const int i = ButtonAtPos(X, Y);
    // Over a disabled button no button is hot.
    SetButtonHot(ValidIndex(i) && FButtons->Items(i)->Enabled ? i : -1);
}

void TCustomButtonPanel::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
    // The index is saved before SetButtonDown(-1) wipes it. The button is up again before the
    // click event runs, and sliding off it before the release cancels the click.
    const int pressed = FDownIndex;
    SetButtonDown(-1);
    if (pressed >= 0 && ButtonAtPos(X, Y) == pressed) DoButtonClick(pressed);
}

void TCustomButtonPanel::HandleMouseLeave(TMessage& Message)
{
    TCustomControl::HandleMouseLeave(Message);
    // Only the hot state ends here. A button held down stays down until HandleMouseUp.
    SetButtonHot(-1);
}

} // namespace controls
