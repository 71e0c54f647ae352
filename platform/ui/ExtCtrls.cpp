// TPanel, TGroupBox, TLabel, TImage and TStatusBar.
#include "platform/ui/ExtCtrls.h"

#include <algorithm>

#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GifImage.h"
#include "platform/graphics/Picture.h"
#include "platform/ui/MessageQueue.h"

namespace {

// Lays out and paints panels, group boxes, labels, pictures and status bars. Setters that change
// the look store the value and then ask for a repaint, a realignment of the children or a new
// size; the pixels change later, when Paint reads the fields again. Panels and group boxes also
// shrink the rectangle their children are aligned in, to leave room for the edge. Labels and
// pictures can take their size from their content, and an animated picture keeps going through a
// timer that schedules its own successor.
unsigned EdgeOf(TBevelCut cut) { return cut == bvLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER; }

// Draws one bevel of the given width and moves R inside it.
void DrawBevel(TCanvas& c, TRect& r, TBevelCut cut, int width)
{
    // bvNone takes no room either, which matches the zero it counts for in
    // TCustomPanel::AdjustClientRect.
    if (cut == bvNone) return;
    for (int i = 0; i < width; ++i) {
        // A space bevel only shrinks R. For the drawn cuts BF_ADJUST makes DrawEdge shrink it, so
        // each round starts inside the last one. Width 3 turns 100 by 40 into 94 by 34.
        if (cut == bvSpace) InflateRect(r, -1, -1);
        else DrawEdge(c.Handle(), r, EdgeOf(cut), BF_RECT | BF_ADJUST);
    }
}

TTextFormat AlignmentFormat(TAlignment a)
{
    switch (a) {
    case taRightJustify: return TTextFormat{tfRight};
    case taCenter: return TTextFormat{tfCenter};
    default: return TTextFormat{tfLeft};
    }
}

} // namespace

// ---- TCustomPanel

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle().Include(csAcceptsControls);
    FColor = clBtnFace;
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetBevelInner(TBevelCut Value)
{
    FBevelInner = Value;
    // The bevel takes room from the children, so they are aligned again as well. SetAlignment
    // needs only the repaint, because the caption takes no room from them.
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value)
{
    FBevelOuter = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int Value)
{
    // Values below 1 become 1. A bevel is switched off with bvNone, not with a zero width.
    FBevelWidth = std::max(1, Value);
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value)
{
    FBorderStyle = Value;
    Realign();
    Invalidate();
}

TRect TCustomPanel::NonClientMargins() const
{
    // The border belongs to the margins outside the client area, so AdjustClientRect must not
    // count it again.
    return WithSingleBorder(TCustomControl::NonClientMargins(), FBorderStyle);
}

void TCustomPanel::AdjustClientRect(TRect& Rect)
{
    // Must agree with what Paint draws, bvSpace included. With two bevels of width 2 each side
    // loses 4, so a client area of 185 by 41 leaves 177 by 33 for the children.
    int bevel = (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
    InflateRect(Rect, -bevel, -bevel);
}

void TCustomPanel::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    // The outer bevel goes first because DrawBevel shrinks r: the inner one then lies inside it,
    // and the caption gets what is left.
    DrawBevel(c, r, FBevelOuter, FBevelWidth);
    DrawBevel(c, r, FBevelInner, FBevelWidth);
    std::string text = Caption();
    if (text.empty()) return;
    c.Font()->Assign(&Font());
    c.Brush()->SetStyle(bsClear);
    TTextFormat f = AlignmentFormat(FAlignment);
    f.Include(tfVerticalCenter);
    f.Include(tfSingleLine);
    InflateRect(r, -2, 0);
    c.TextRect(r, text, f);
}

// ---- TGroupBox

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle().Include(csAcceptsControls);
    FColor = clBtnFace;
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::AdjustClientRect(TRect& Rect)
{
    // The caption strip is a fixed 15 pixels, followed by 2 for the frame. A client area of 185 by
    // 105 gives the children 2, 17 to 183, 103.
    Rect.Top += 15;
    InflateRect(Rect, -2, -2);
}

void TGroupBox::Paint()
{
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
    c.Font()->Assign(&Font());
    int textHeight = c.TextHeight("0");
    TRect frame = ClientRect();
    // The frame starts at half the text height, so its top line runs through the middle of the
    // caption: at 8 for text 16 high. Measuring "0" keeps the line in place for an empty caption
    // too.
    frame.Top += textHeight / 2;
    DrawEdge(c.Handle(), frame, EDGE_ETCHED, BF_RECT);
    std::string text = Caption();
    if (text.empty()) return;
    TRect r{8, 0, ClientWidth() - 8, textHeight};
    TRect measure = r;
    c.TextRect(measure, text, TTextFormat{tfCalcRect, tfSingleLine, tfLeft});
    // Blanks the frame line behind the caption with 2 pixels to spare on both sides. For text 40
    // wide, measure ends at 48 and the fill covers 8 to 52, while the text runs from 10 to 50.
    r.Right = measure.Right + 4;
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    c.Brush()->SetStyle(bsClear);
    r.Left += 2;
    c.TextRect(r, text, TTextFormat{tfSingleLine, tfLeft});
}

// ---- TCustomLabel

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    FColor = clBtnFace;
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value)
{
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    // Switching it off keeps the present size, since AdjustBounds then returns at once.
    AdjustBounds();
}

void TCustomLabel::SetTransparent(bool Value)
{
    FTransparent = Value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value)
{
    FShowAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value)
{
    FFocusControl = Value;
    // Pairs with HandleNotification, which clears the pointer when that control is removed.
    // Without it the pointer would dangle.
    if (Value) Value->FreeNotification(this);
}

void TCustomLabel::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TGraphicControl::HandleNotification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::TextChanged()
{
    TGraphicControl::TextChanged();
    AdjustBounds();
}

void TCustomLabel::HandleFontChanged(TMessage& Message)
{
    TGraphicControl::HandleFontChanged(Message);
    AdjustBounds();
}

void TCustomLabel::Dispatch(TMessage& Message)
{
    if (Message.Msg == CM_DIALOGCHAR) {
        // Result is set only when the focus was really handed on, and the base class does not see
        // this message in either case.
        if (FFocusControl && Enabled() && FShowAccelChar && IsAccel(static_cast<char32_t>(Message.WParam), Caption()) &&
            FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            Message.Result = 1;
        }
        return;
    }
    TGraphicControl::Dispatch(Message);
}

void TCustomLabel::DoDrawText(TRect& Rect, TTextFormat Flags)
{
    std::string text = Caption();
    // An empty caption is measured as a space, so that it still has the height of a line.
    if (text.empty() && Flags.Contains(tfCalcRect)) text = " ";
    if (!FShowAccelChar) Flags.Include(tfNoPrefix);
    if (FWordWrap) Flags.Include(tfWordBreak);
    else Flags.Include(tfSingleLine);
    TCanvas& c = *Canvas();
    c.Font()->Assign(&Font());
    // Has to follow Assign, which would overwrite the gray.
    if (!IsEnabledWithParents()) c.Font()->SetColor(clGrayText);
    c.Brush()->SetStyle(bsClear);
    c.TextRect(Rect, text, Flags);
}

void TCustomLabel::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    if (!FTransparent) {
        c.Brush()->SetColor(Color());
        c.FillRect(r);
    }
    TTextFormat f = AlignmentFormat(FAlignment);
    if (FLayout != tlTop) {
        TRect measure = r;
        // Measures in a copy, because r must keep the full width for the alignment to work
        // against.
        DoDrawText(measure, f | TTextFormat{tfCalcRect});
        int h = measure.Height();
        // Counts on the client area starting at 0. In a height of 50, text 16 high lies at 17 to
        // 33 when centred and at 34 to 50 at the bottom.
        r.Top = FLayout == tlCenter ? (r.Height() - h) / 2 : r.Bottom - h;
        r.Bottom = r.Top + h;
    }
    DoDrawText(r, f);
}

void TCustomLabel::AdjustBounds()
{
    if (!FAutoSize) return;
    // Measuring uses the canvas of a one-pixel bitmap, so it does not draw on the label's own
    // canvas.
    TBitmap probe(1, 1);
    TCanvas* c = probe.Canvas();
    std::string text = Caption().empty() ? " " : Caption();
    // With word wrap the present width is the limit and the height follows from it. A single line
    // gets 10000 as ample room.
    TRect r{0, 0, FWordWrap ? Width() : 10000, 0};
    c->Font()->Assign(&Font());
    TTextFormat f{tfCalcRect};
    f.Include(FWordWrap ? tfWordBreak : tfSingleLine);
    if (!FShowAccelChar) f.Include(tfNoPrefix);
    c->TextRect(r, text, f);
    int left = Left();
    // Keeps the edge or centre the text is aligned to in place. A label at 100, 65 wide, whose
    // text needs 45, moves to 120 when right-aligned and to 110 when centred.
    if (FAlignment == taRightJustify) left += Width() - r.Width();
    else if (FAlignment == taCenter) left += (Width() - r.Width()) / 2;
    SetBounds(left, Top(), r.Width(), r.Height());
}

// ---- TImage

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>())
{
    FPicture->OnChange = [this](TObject* s) { PictureChanged(s); };
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage()
{
    // The timer's callback holds this, so it must not fire after the image is gone.
    if (FFrameTimer) KillTimer(0, FFrameTimer);
}

void TImage::SetPicture(const TPicture& Value) { FPicture->Assign(&Value); }

void TImage::SetStretch(bool Value)
{
    FStretch = Value;
    Invalidate();
}

void TImage::SetCenter(bool Value)
{
    FCenter = Value;
    Invalidate();
}

void TImage::SetProportional(bool Value)
{
    FProportional = Value;
    Invalidate();
}

void TImage::SetTransparent(bool Value)
{
    FTransparent = Value;
    Invalidate();
}

void TImage::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    // Called directly, since the picture itself did not change but the image may now have to take
    // its size.
    PictureChanged(this);
}

void TImage::SetAnimate(bool Value)
{
    FAnimate = Value;
    ScheduleFrame();
}

void TImage::PictureChanged(TObject*)
{
    // A picture without a size leaves the bounds alone, so the image does not collapse to nothing.
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    ScheduleFrame();
    Invalidate();
}

void TImage::ScheduleFrame()
{
    // Drops the pending timer first, so that repeated calls never leave two running and the
    // animation keeps its pace.
    if (FFrameTimer) KillTimer(0, FFrameTimer);
    FFrameTimer = 0;
    auto* gif = dynamic_cast<TGIFImage*>(FPicture->Graphic());
    if (!FAnimate || !gif || gif->FrameCount() < 2) return;
    // The delay belongs to the frame now shown and is at least 10.
    int delay = std::max(10, gif->FrameDelay(gif->CurrentFrame()));
    FFrameTimer = SetTimer(0, 0, static_cast<unsigned>(delay), [this](HWND, unsigned, std::uintptr_t, std::uint64_t) {
        // The graphic is looked up again because the picture may have been replaced since the
        // timer was set.
        if (auto* g = dynamic_cast<TGIFImage*>(FPicture->Graphic())) {
            g->NextFrame();
            Invalidate();
        }
        ScheduleFrame();
    });
}

TRect TImage::DestRect() const
{
    int w = FPicture->Width(), h = FPicture->Height();
    int cw = ClientWidth(), ch = ClientHeight();
    if (FStretch || (FProportional && (w > cw || h > ch))) {
        if (FProportional && w > 0 && h > 0) {
            // The smaller ratio makes both sides fit. A 400 by 200 picture in a 100 by 100 control
            // gets scale 0.25 and becomes 100 by 50; centred, it starts at y 25. Without FStretch,
            // a picture that already fits keeps its size.
            double scale = std::min(double(cw) / w, double(ch) / h);
            w = static_cast<int>(w * scale);
            h = static_cast<int>(h * scale);
        } else {
            w = cw;
            h = ch;
        }
    }
    int x = 0, y = 0;
    if (FCenter) {
        x = (cw - w) / 2;
        y = (ch - h) / 2;
    }
    return Bounds(x, y, w, h);
}

void TImage::Paint()
{
    TGraphic* g = FPicture->Graphic();
    if (!g || g->Empty()) return;
    g->SetTransparent(FTransparent);
    Canvas()->StretchDraw(DestRect(), g);
}

// ---- TStatusBar

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    FColor = clBtnFace;
    SetBounds(0, 0, 200, 19);
    SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool Value)
{
    FSimplePanel = Value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& Value)
{
    FSimpleText = Value;
    Invalidate();
}

TStatusPanel& TStatusBar::Panels(int Index)
{
    if (Index < 0 || Index >= PanelCount()) throw EListError("Status panel index out of range (" + std::to_string(Index) + ")");
    return FPanels[static_cast<std::size_t>(Index)];
}

TStatusPanel& TStatusBar::AddPanel()
{
    // The returned reference holds only until the next AddPanel or ClearPanels, as the vector may
    // move its elements.
    FPanels.emplace_back();
    Invalidate();
    return FPanels.back();
}

void TStatusBar::ClearPanels()
{
    FPanels.clear();
    Invalidate();
}

void TStatusBar::Paint()
{
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
    c.Font()->Assign(&Font());
    auto drawPanel = [&](TRect r, const std::string& text, TAlignment a) {
        TRect frame = r;
        DrawEdge(c.Handle(), frame, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        InflateRect(frame, -2, 0);
        std::string t = text;
        c.Brush()->SetStyle(bsClear);
        TTextFormat f = AlignmentFormat(a);
        f.Include(tfSingleLine);
        f.Include(tfVerticalCenter);
        c.TextRect(frame, t, f);
        c.Brush()->SetStyle(bsSolid);
    };
    // Without panels the bar shows the simple text even when FSimplePanel is off.
    if (FSimplePanel || FPanels.empty()) {
        drawPanel(ClientRect(), FSimpleText, taLeftJustify);
        return;
    }
    // Panels run from left to right. Three of width 50 in a bar of 200 come out as 50, 50 and 100.
    // When the earlier ones already overrun the bar, the last keeps its own width.
    int x = 0;
    for (std::size_t i = 0; i < FPanels.size(); ++i) {
        // The last panel takes the rest of the bar.
        int w = i + 1 == FPanels.size() ? std::max(FPanels[i].Width, ClientWidth() - x) : FPanels[i].Width;
        drawPanel(Bounds(x, 0, w, ClientHeight()), FPanels[i].Text, FPanels[i].Alignment);
        x += w;
    }
}
