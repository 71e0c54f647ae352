// TButton, TBitBtn, TSpeedButton, TCheckBox and TRadioButton.
#include "platform/ui/Buttons.h"

#include <algorithm>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FrameDrawing.h"

namespace {

// The brush goes clear so that the text does not paint a background over the face, then solid
// again for later fills. The gray font colour stays on the canvas, so each Paint assigns the
// control's font before it draws.
void DrawCaption(TCanvas& c, TRect r, const std::string& caption, bool enabled)
{
    std::string text = caption;
    c.Brush()->SetStyle(bsClear);
    if (!enabled) c.Font()->SetColor(clGrayText);
    c.TextRect(r, text, TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
    c.Brush()->SetStyle(bsSolid);
}

} // namespace

// ---- TButton

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetTabStop(true);
    FColor = clBtnFace;
    SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool Value)
{
    FDefault = Value;
    Invalidate();
}

void TButton::SetPressed(bool Value)
{
    // HandleMouseMove calls this for every move, so an unchanged state must not cause a repaint.
    if (FPressed == Value) return;
    FPressed = Value;
    Invalidate();
}

void TButton::Click()
{
    // The form gets its modal result before the inherited Click runs, so code run from there can
    // still change it. With mrNone the form is left alone.
    if (TCustomForm* form = GetParentForm(); form && FModalResult != mrNone) form->SetModalResult(FModalResult);
    TCustomControl::Click();
}

// Draws from the outside in, with r shrinking on the way. For a focused button of 75 by 25, the
// frame takes one pixel and leaves 1,1 to 74,24; the edge takes two and leaves 3,3 to 72,22; the
// focus rectangle then lies at 5,5 to 70,20.
void TButton::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    bool isDefault = FDefault || Focused();
    if (isDefault) {
        c.Brush()->SetColor(clWindowFrame);
        c.FrameRect(r);
        InflateRect(r, -1, -1);
    }
    DrawEdge(c.Handle(), r, FPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    c.Font()->Assign(&Font());
    // Only this copy moves by a pixel when pressed, so the caption shifts while the focus
    // rectangle stays in place.
    TRect face = r;
    if (FPressed) OffsetRect(face, 1, 1);
    PaintFace(c, face);
    if (Focused()) {
        InflateRect(r, -2, -2);
        c.DrawFocusRect(r);
    }
}

void TButton::PaintFace(TCanvas& C, TRect R) { DrawCaption(C, R, Caption(), IsEnabledWithParents()); }

void TButton::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        SetPressed(true);
    }
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
}

void TButton::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    // During a captured drag the button rises when the pointer leaves it and sinks again when it
    // comes back.
    if (MouseCapture()) SetPressed(ClientRect().Contains({X, Y}));
    TCustomControl::HandleMouseMove(Shift, X, Y);
}

void TButton::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only the look changes here; this method does not call Click itself.
    if (Button == mbLeft) SetPressed(false);
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
}

void TButton::KeyDown(unsigned short& Key, TShiftState Shift)
{
    // The inherited call goes first and gets Key by reference, so if it changes the key, the space
    // test below no longer matches.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_SPACE) {
        FSpaceDown = true;
        SetPressed(true);
    }
}

void TButton::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    TCustomControl::HandleKeyUp(Key, Shift);
    // A click needs both halves of the key stroke on this button: a space pressed elsewhere and
    // released here finds FSpaceDown false. The flag and the look are reset before Click, which
    // may run for long or move the focus.
    if (Key == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        SetPressed(false);
        Click();
    }
}

void TButton::HandleKillFocus(TMessage& Message)
{
    // Losing the focus cancels a half-done space press, so a later release does not click.
    FSpaceDown = false;
    SetPressed(false);
    TCustomControl::HandleKillFocus(Message);
}

void TButton::CMDialogKey(TMessage& Message)
{
    auto key = static_cast<unsigned short>(Message.WParam);
    TShiftState shift = KeyDataToShiftState(static_cast<std::uint32_t>(Message.LParam));
    TWinControl* focused = ui::FocusedControl();
    // The focused button takes Enter; the default one does while no other button has the focus.
    bool active = Focused() || (FDefault && !dynamic_cast<TButton*>(focused));
    // Escape needs no focus, only FCancel. With the focus on some other TButton, Enter clicks that
    // one and not the default; in an edit field, or with nothing focused, the default one answers.
    // Any shift key, or a button that cannot take the focus, passes the key to the inherited
    // handler. Result 1 marks it as used.
    if (((key == VK_RETURN && active) || (key == VK_ESCAPE && FCancel)) && shift.Empty() && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogKey(Message);
}

void TButton::HandleDialogChar(TMessage& Message)
{
    if (IsAccel(static_cast<char32_t>(Message.WParam), Caption()) && CanFocus()) {
        Click();
        Message.Result = 1;
    }
}

// ---- TBitBtn

namespace {
struct TKindInfo {
    const char* Caption;
    TModalResult Result;
};
// SetKind uses the kind's value as the index, so the rows must stay in the order of TBitBtnKind,
// and a new kind needs its own row.
constexpr TKindInfo KindInfo[] = {
    {"", mrNone},         {"OK", mrOk},     {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},      {"&No", mrNo},    {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry},  {"&Ignore", mrIgnore}, {"&All", mrAll},
};
} // namespace

// The bitmap exists from construction on, so the painting code asks whether it is empty and not
// whether it is null.
TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {}

TBitBtn::~TBitBtn() = default;

void TBitBtn::SetGlyph(const TBitmap& Value)
{
    FGlyph->Assign(&Value);
    Invalidate();
}

void TBitBtn::SetKind(TBitBtnKind Value)
{
    FKind = Value;
    // A custom kind keeps the caption, modal result and flags the button already has.
    if (Value == bkCustom) return;
    const TKindInfo& info = KindInfo[Value];
    SetCaption(info.Caption);
    SetModalResult(info.Result);
    if (Value == bkOK || Value == bkYes) SetDefault(true);
    if (Value == bkCancel || Value == bkNo) SetCancel(true);
}

void TBitBtn::SetLayout(TButtonLayout Value)
{
    FLayout = Value;
    Invalidate();
}

void TBitBtn::SetSpacing(int Value)
{
    FSpacing = Value;
    Invalidate();
}

// Glyph and caption are measured as one block, which is centred in R. With a glyph 16 wide,
// spacing 4 and text 30 wide, the block is 50; in an R from 3 to 72 it starts at 3 + 19 / 2 = 12,
// and with the glyph on the left the text begins at 32.
void TBitBtn::PaintFace(TCanvas& C, TRect R)
{
    if (FGlyph->Empty()) {
        TButton::PaintFace(C, R);
        return;
    }
    std::string text = Caption();
    // tfCalcRect draws nothing and only fits the rectangle to the text; the large width leaves
    // room for a long caption.
    TRect measure{0, 0, 10000, 0};
    C.TextRect(measure, text, TTextFormat{tfCalcRect, tfSingleLine});
    int gw = FGlyph->Width(), gh = FGlyph->Height();
    bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    int totalW = horizontal ? gw + FSpacing + measure.Width() : std::max(gw, measure.Width());
    int totalH = horizontal ? std::max(gh, measure.Height()) : gh + FSpacing + measure.Height();
    int x = R.Left + (R.Width() - totalW) / 2, y = R.Top + (R.Height() - totalH) / 2;
    TPoint glyphAt, textAt;
    switch (FLayout) {
    case blGlyphLeft: glyphAt = {x, R.Top + (R.Height() - gh) / 2}; textAt = {x + gw + FSpacing, y}; break;
    case blGlyphRight: glyphAt = {x + totalW - gw, R.Top + (R.Height() - gh) / 2}; textAt = {x, y}; break;
    case blGlyphTop: glyphAt = {R.Left + (R.Width() - gw) / 2, y}; textAt = {x, y + gh + FSpacing}; break;
    case blGlyphBottom: glyphAt = {R.Left + (R.Width() - gw) / 2, y + totalH - gh}; textAt = {x, y}; break;
    }
    FGlyph->SetTransparent(true);
    C.Draw(glyphAt.X, glyphAt.Y, FGlyph.get());
    // With the glyph above or below, the text gets the full block width, so DrawCaption centres a
    // caption narrower than the glyph.
    TRect textRect = Bounds(textAt.X, textAt.Y, horizontal ? measure.Width() : totalW, measure.Height());
    DrawCaption(C, textRect, text, IsEnabledWithParents());
}

// ---- TSpeedButton

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>())
{
    FColor = clBtnFace;
    SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetGlyph(const TBitmap& Value)
{
    FGlyph->Assign(&Value);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int Value)
{
    // StateGlyph knows four images, index 0 to 3, and divides by this number, so it must never be
    // 0.
    Value = std::clamp(Value, 1, 4);
    if (Value == FNumGlyphs) return;
    FNumGlyphs = Value;
    Invalidate();
}

// The glyph is a strip of equally wide images: normal, disabled, pressed, down. A strip 64 wide
// with 4 images has parts of 16, and the down state copies 48 to 64. A state the strip has no
// image for falls back to the first one, as pressed does with 2 images.
void TSpeedButton::StateGlyph(TBitmap& Part) const
{
    const int width = FGlyph->Width() / FNumGlyphs;
    int index = 0;
    if (!IsEnabledWithParents()) index = 1;
    else if (FPressing) index = 2;
    else if (FDown) index = 3;
    if (index >= FNumGlyphs || width <= 0) index = 0;
    // Part keeps at least one pixel each way, even when the strip is narrower than its number of
    // images.
    Part.SetSize(std::max(1, width), std::max(1, FGlyph->Height()));
    Part.Canvas()->CopyRect(Rect(0, 0, width, FGlyph->Height()), *FGlyph->Canvas(),
                            Rect(index * width, 0, (index + 1) * width, FGlyph->Height()));
}

void TSpeedButton::SetGroupIndex(int Value)
{
    FGroupIndex = Value;
    if (Value == 0) SetDown(false);
}

void TSpeedButton::SetFlat(bool Value)
{
    FFlat = Value;
    Invalidate();
}

void TSpeedButton::SetDown(bool Value)
{
    // Group 0 means no group, where a request to go down is turned into one to go up.
    if (FGroupIndex == 0) Value = false;
    if (FDown == Value) return;
    if (!Value && !FAllowAllUp) {
        // The last button down of a group stays down unless the group allows none.
        bool otherDown = false;
        // Only controls of the same parent form a group. Without a parent no other button is
        // found, so the request to go up is refused.
        if (Parent())
            for (int i = 0; i < Parent()->ControlCount(); ++i)
                if (auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i)); b && b != this &&
                    b->FGroupIndex == FGroupIndex && b->FDown)
                    otherDown = true;
        if (!otherDown) return;
    }
    FDown = Value;
    if (Value && Parent()) {
        // The siblings learn of the change by message, which carries the group and the sender;
        // Dispatch in each speed button decides whether it concerns it.
        TMessage m{CM_BUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this), 0};
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (Parent()->Controls(i) != this) Parent()->Controls(i)->WindowProc(m);
    }
    Invalidate();
}

void TSpeedButton::Dispatch(TMessage& Message)
{
    if (Message.Msg == CM_BUTTONPRESSED) {
        if (static_cast<int>(Message.WParam) == FGroupIndex && FGroupIndex != 0 &&
            reinterpret_cast<TSpeedButton*>(Message.LParam) != this && FDown) {
            // FDown is set directly because SetDown could refuse, as the rule about the last
            // button down applies there.
            FDown = false;
            Invalidate();
        }
        return;
    }
    TGraphicControl::Dispatch(Message);
}

void TSpeedButton::Click()
{
    // In a group that allows none down, a click toggles; otherwise it only presses, and clicking
    // the button already down changes nothing. The state is settled before the inherited Click, so
    // code run from there sees the new one.
    if (FGroupIndex != 0) SetDown(FAllowAllUp ? !FDown : true);
    TGraphicControl::Click();
}

void TSpeedButton::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        // FPressing lasts only while the mouse button is held, whereas FDown outlives the click;
        // Paint shows both as sunken.
        FPressing = true;
        Invalidate();
    }
    TGraphicControl::HandleMouseDown(Button, Shift, X, Y);
}

void TSpeedButton::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        FPressing = false;
        Invalidate();
    }
    TGraphicControl::HandleMouseUp(Button, Shift, X, Y);
}

void TSpeedButton::HandleMouseEnter(TMessage& Message)
{
    FHot = true;
    // FHot is always tracked, but only a flat button looks different under the mouse, so only that
    // one repaints.
    if (FFlat) Invalidate();
    TGraphicControl::HandleMouseEnter(Message);
}

void TSpeedButton::HandleMouseLeave(TMessage& Message)
{
    FHot = false;
    if (FFlat) Invalidate();
    TGraphicControl::HandleMouseLeave(Message);
}

void TSpeedButton::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    bool sunken = FDown || FPressing;
    // A flat button has no edge until it is hot or sunken.
    if (!FFlat || FHot || sunken) DrawEdge(c.Handle(), r, sunken ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    if (sunken) OffsetRect(r, 1, 1);
    c.Font()->Assign(&Font());
    if (!FGlyph->Empty()) {
        // Declared outside the inner block because shown may point to it until the drawing is
        // done.
        TBitmap part;
        TBitmap* shown = FGlyph.get();
        if (FNumGlyphs > 1) {
            StateGlyph(part);
            shown = &part;
        }
        shown->SetTransparent(true);
        int x = r.Left + (r.Width() - shown->Width()) / 2;
        int y = r.Top + (r.Height() - shown->Height()) / 2;
        if (Caption().empty()) {
            c.Draw(x, y, shown);
            return;
        }
        // Beside a caption the glyph stands at the left with a margin of 2, and the caption is
        // centred in what remains; a glyph 16 wide moves the left side by 20.
        c.Draw(r.Left + 2, y, shown);
        r.Left += shown->Width() + 4;
    }
    DrawCaption(c, r, Caption(), IsEnabledWithParents());
}

// ---- TCheckBox

TCheckBox::TCheckBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetTabStop(true);
    FColor = clBtnFace;
    SetBounds(0, 0, 97, 17);
}

// A change made from code also runs the inherited Click, but setting the same state again does
// nothing. The base class is named on purpose: this class's own Click toggles, which would come
// back here without end.
void TCheckBox::SetState(TCheckBoxState Value)
{
    if (FState == Value) return;
    FState = Value;
    Invalidate();
    TCustomControl::Click();
}

void TCheckBox::Toggle()
{
    // With FAllowGrayed the cycle is unchecked, grayed, checked and back; without it, gray is
    // skipped. A box that is already gray goes on to checked either way.
    switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbGrayed: SetState(cbChecked); break;
    default: SetState(cbUnchecked); break;
    }
}

void TCheckBox::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && CanFocus() && !Focused()) SetFocus();
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
}

// The inherited Click is not lost: SetState runs it once the state has changed.
void TCheckBox::Click() { Toggle(); }

void TCheckBox::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    TCustomControl::HandleKeyUp(Key, Shift);
    if (Key == VK_SPACE) Toggle();
}

void TCheckBox::HandleDialogChar(TMessage& Message)
{
    if (IsAccel(static_cast<char32_t>(Message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        Toggle();
        Message.Result = 1;
    }
}

// Draws check boxes and radio buttons alike. The mark is a 13 pixel square centred in the height,
// so it starts 2 pixels down in a control 17 high.
void TCheckBox::PaintButton(bool Radio)
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    int box = 13;
    TRect mark = Bounds(0, (r.Height() - box) / 2, box, box);
    unsigned state = Radio ? DFCS_BUTTONRADIO : (FState == cbGrayed ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK);
    // Gray counts as checked here too; together with DFCS_BUTTON3STATE it gives the gray mark.
    if (FState != cbUnchecked) state |= DFCS_CHECKED;
    if (!IsEnabledWithParents()) state |= DFCS_INACTIVE;
    DrawFrameControl(c.Handle(), mark, DFC_BUTTON, state);
    c.Font()->Assign(&Font());
    TRect text{box + 4, 0, r.Right, r.Bottom};
    std::string caption = Caption();
    c.Brush()->SetStyle(bsClear);
    if (!IsEnabledWithParents()) c.Font()->SetColor(clGrayText);
    // Measuring shrinks the rectangle it is given, so it works on a copy and the caption keeps its
    // full area.
    TRect measure = text;
    c.TextRect(measure, caption, TTextFormat{tfCalcRect, tfSingleLine});
    c.TextRect(text, caption, TTextFormat{tfSingleLine, tfVerticalCenter, tfLeft});
    if (Focused()) {
        // The focus frame surrounds the text, not the control: text of 40 by 13 in a height of 17
        // gives 16,1 to 58,16.
        TRect focus{text.Left - 1, (r.Height() - measure.Height()) / 2 - 1, text.Left + measure.Width() + 1,
                    (r.Height() + measure.Height()) / 2 + 1};
        c.DrawFocusRect(focus);
    }
}

void TCheckBox::Paint() { PaintButton(false); }

// ---- TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner) : TCheckBox(AOwner) {}

// Checking one button unchecks the other radio buttons of the same parent. turningOn must be
// worked out before the base call, which overwrites FState. The calls made for the others pass
// cbUnchecked, so turningOn is false there and the recursion ends after one level.
void TRadioButton::SetState(TCheckBoxState Value)
{
    if (Value == cbGrayed) Value = cbChecked;
    bool turningOn = Value == cbChecked && FState != cbChecked;
    TCheckBox::SetState(Value);
    if (!turningOn || !Parent()) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); other && other != this && other->Checked())
            other->SetState(cbUnchecked);
}

void TRadioButton::Toggle()
{
    // Choosing a radio button only ever checks it.
    SetState(cbChecked);
}

// GetKeyState is negative while a key is held. Focus that arrives with the left mouse button or
// Tab down therefore leaves the choice as it was; a mouse click makes its choice through Click
// instead.
void TRadioButton::HandleSetFocus(TMessage& Message)
{
    TCheckBox::HandleSetFocus(Message);
    // Moving into a group with the arrow keys selects the button reached.
    if (GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_TAB) >= 0 && !Checked()) SetState(cbChecked);
}

void TRadioButton::Paint() { PaintButton(true); }
