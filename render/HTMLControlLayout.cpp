// Laying out, drawing and hit-testing the form controls that CONTROL tags embed in a line of markup.
#include "render/HTMLControls.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "render/ThemeBinders.h"

namespace render {

namespace {

// Places one CONTROL tag on the current line of markup. LayoutHTMLControl parses the tag, works
// out the control's size in Call.Control, draws it on a painting pass, tests it against the point
// and then either moves the pass to the right or asks for a wrap. The drawing helpers read the
// position from the pass and the size from Call.Control, so the size must be set before they run.
// Results for the caller travel in the same two structures: line height, position and wrap in the
// pass, the control that was hit in the call state.
constexpr int DefaultControlHeight = 25;
constexpr int BoxSize = 16;
constexpr int ButtonHoverHeight = 24;
constexpr int ComboButtonWidth = 18;
constexpr TColor BorderColor = 0x808080;

enum class TControlKind { Edit, Password, Mask, Combo, Check, Radio, Button, Other };

// The comparison is exact and relies on ParseControlTag having put the type in upper case. An
// unknown or empty type becomes Other, which takes up room on the line but draws nothing.
TControlKind KindOf(const std::string& type)
{
    if (type == "EDIT") return TControlKind::Edit;
    if (type == "PASSWORD") return TControlKind::Password;
    if (type == "MASK") return TControlKind::Mask;
    if (type == "COMBO") return TControlKind::Combo;
    if (type == "CHECK") return TControlKind::Check;
    if (type == "RADIO") return TControlKind::Radio;
    if (type == "BUTTON") return TControlKind::Button;
    return TControlKind::Other;
}

bool IsBox(TControlKind kind) { return kind == TControlKind::Check || kind == TControlKind::Radio; }

void DrawValue(TCanvas& canvas, TRect r, std::string text, bool centred)
{
    // Values are data, not captions: an "&" shows as typed.
    TTextFormat format{tfSingleLine, tfVerticalCenter, tfNoPrefix};
    if (centred) format.Include(tfCenter);
    canvas.TextRect(r, text, format);
}

// The white box of edit, password, mask and combo controls, standing on the line's bottom.
void DrawEditBox(TCanvas& canvas, int x, int bottom, int lineHeight, int width)
{
    canvas.Pen()->SetColor(BorderColor);
    canvas.Brush()->SetColor(clWhite);
    canvas.Brush()->SetStyle(bsSolid);
    // With bottom 100 and a line height of 23 the box runs from y 81 to 102, a little below the
    // line.
    canvas.Rectangle(x, bottom - lineHeight + 4, x + width, bottom + 2);
    // The brush is left clear so that the value drawn next does not paint a background over the
    // box.
    canvas.Brush()->SetStyle(bsClear);
}

void DrawFrame(TCanvas& canvas, TRect r, unsigned type, unsigned state)
{
    DrawFrameControl(canvas.Handle(), r, type, state);
}

// The desktop theme's part when themed drawing is possible, else the frame control.
void DrawThemedOrFrame(TCanvas& canvas, const THTMLItemCallState& call, const TRect& r, std::string_view themeClass,
                       int part, int themeState, unsigned type, unsigned state)
{
    // The theme is asked only when Themed is set, and a failed DrawPart falls through to the frame
    // control, so one of the two is attempted either way.
    if (call.Themed && ControlsThemeBinder().DrawPart(call.Window, themeClass, part, themeState, canvas.Handle(), r))
        return;
    DrawFrame(canvas, r, type, state);
}

void DrawControl(const THTMLInlinePass& pass, THTMLItemCallState& call, TControlKind kind,
                 const TControlTagAttributes& tag)
{
    TCanvas& canvas = *pass.Canvas;
    const int x = pass.DrawX;
    const int b = pass.Bottom;
    const int L = pass.LineHeight;
    const int width = call.Control.Width;
    switch (kind) {
    case TControlKind::Edit:
    case TControlKind::Password:
    case TControlKind::Mask:
        DrawEditBox(canvas, x, b, L, width);
        DrawValue(canvas, TRect{x + 2, b - L + 4, x + width, b},
                  kind == TControlKind::Password ? PasswordMask(tag.Value) : tag.Value, false);
        break;
    case TControlKind::Combo: {
        DrawEditBox(canvas, x, b, L, width);
        // The text stops where the drop-down button begins, 18 pixels before the right edge, so a
        // long value does not run under it.
        DrawValue(canvas, TRect{x + 4, b - L + 4, x + width - ComboButtonWidth, b}, tag.Value, false);
        const TPoint& p = pass.Point;
        const bool hover = x - 2 < p.X && p.X < x + width - 2 && b - call.Control.ItemHeight - 2 < p.Y && p.Y < b - 2;
        DrawThemedOrFrame(canvas, call, TRect{x + width - ComboButtonWidth, b - L + 5, x + width - 1, b + 1},
                          "combobox", CP_DROPDOWNBUTTON, hover ? CBXS_HOT : CBXS_NORMAL, DFC_SCROLL,
                          DFCS_SCROLLCOMBOBOX);
        break;
    }
    case TControlKind::Check:
    case TControlKind::Radio: {
        canvas.Pen()->SetColor(BorderColor);
        canvas.Brush()->SetStyle(bsClear);
        // Any other value, an empty one included, counts as unchecked; the case of the letters
        // does not matter.
        bool checked = UpperCase(tag.Value) == "TRUE";
        if (kind == TControlKind::Check)
            DrawThemedOrFrame(canvas, call, TRect{x + 2, b - 15, x + 15, b}, "button", BP_CHECKBOX,
                              checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL, DFC_BUTTON,
                              DFCS_FLAT | DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0u));
        else
            DrawThemedOrFrame(canvas, call, TRect{x + 2, b - 14, x + 14, b}, "button", BP_RADIOBUTTON,
                              checked ? RBS_CHECKEDNORMAL : RBS_UNCHECKEDNORMAL, DFC_BUTTON,
                              DFCS_FLAT | DFCS_BUTTONRADIO | (checked ? DFCS_CHECKED : 0u));
        break;
    }
    case TControlKind::Button: {
        canvas.Pen()->SetColor(BorderColor);
        canvas.Brush()->SetStyle(bsClear);
        TRect r{x + 2, b - call.Control.Height, x + width - 2, b};
        const TPoint& p = pass.Point;
        // Hover is kept in the call state as well as used here; the pressed look needs both the
        // hover and the mouse button down.
        call.Control.Hover = x - 2 < p.X && p.X < x + width - 2 && b - ButtonHoverHeight - 2 < p.Y && p.Y < b - 2;
        const bool pressed = call.Control.Hover && call.HandleMouseDown;
        DrawThemedOrFrame(canvas, call, r, "button", BP_PUSHBUTTON,
                          pressed ? PBS_PRESSED : call.Control.Hover ? PBS_HOT : PBS_NORMAL, DFC_BUTTON,
                          DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
        DrawValue(canvas, TRect{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}, tag.Value, true);
        break;
    }
    case TControlKind::Other:
        break;
    }
}

} // namespace

void LayoutHTMLControl(THTMLInlinePass& Pass, THTMLItemCallState& Call, std::string_view Tag)
{
    const TControlTagAttributes tag = ParseControlTag(Tag);
    THTMLControlGeometry& control = Call.Control;
    // A height that is missing or not a number becomes 25.
    control.Height = StrToIntDef(tag.Height, DefaultControlHeight);
    // Without a WIDTH the control is left out altogether: no drawing, no hit test and no advance
    // of the line.
    if (tag.Width.empty()) return;
    int width = 0;
    if (TryStrToInt(tag.Width, width)) {
        control.Width = width;
        control.ItemHeight = Pass.Canvas->TextHeight("gh") + 10;
    }
    const TControlKind kind = KindOf(tag.Type);
    // A control taller than 25 sets the line height to its own height less 2, so 40 gives 38. Up
    // to 25 the line height is fixed by kind: 16 for check and radio boxes, 23 for the others.
    if (control.Height > DefaultControlHeight)
        Pass.LineHeight = control.Height - 2;
    else
        Pass.LineHeight = IsBox(kind) ? BoxSize : 23;

    // Drawing comes before the item height is adjusted below, so a combo's hover test in
    // DrawControl still uses the text height plus 10 when its width is a number.
    if (Pass.Painting) DrawControl(Pass, Call, kind, tag);

    if (kind == TControlKind::Button || kind == TControlKind::Combo)
        control.ItemHeight = DefaultControlHeight;
    else if (IsBox(kind))
        control.Width = control.ItemHeight = BoxSize;

    // Pass.X is relative to the line's left edge, so the point is shifted into the same terms.
    // Both edges are excluded: with X 10 and width 50, the values 11 to 59 hit.
    const int pointX = Pass.Point.X - Pass.Left;
    const bool onControl = Pass.X < pointX && pointX < Pass.X + control.Width && Pass.Top < Pass.Point.Y &&
                           Pass.Point.Y < Pass.Top + control.ItemHeight;
    // A hit-test call that arrives with a ControlID finds that control wherever the point is,
    // which is how a caller gets the rectangle of a control it knows by ID.
    const bool located = Call.HitTestCall && !Call.ControlID.empty() && Call.ControlID == tag.ID;
    if (onControl || located) {
        Pass.ItemHit = true;
        Call.LinkValue = "ctrl";
        Call.ImageHit = Call.ImageCounter;
        Call.ControlRect = TRect{Pass.Left + Pass.X, Pass.Top, Pass.Left + Pass.X + control.Width,
                                 Pass.Top + control.ItemHeight};
        Call.ControlValue = tag.Value;
        Call.ControlID = tag.ID;
        Call.ControlType = tag.Type;
    }

    // A control that does not fit asks for a wrap and leaves X where it was. With 200 available
    // and X at 150, a width of 80 wraps; one of 250 stays, because it would not fit on a fresh
    // line either.
    if (Pass.X + control.Width > Pass.AvailableWidth && control.Width < Pass.AvailableWidth) {
        Pass.Wrap = true;
        return;
    }
    Pass.X += control.Width;
    Pass.DrawX += control.Width;
    Pass.LineHeight = std::max(Pass.LineHeight, control.ItemHeight);
}

} // namespace render
