// TQuillCustomDropDown's edit face: the value's kind and formatting, paste
// and cut rules, the border frames, the focused face of a face without
// editor, the least height and the attached label.
#include <algorithm>

#include "controls/QuillEditInput.h"
#include "controls/dropdown/QuillDropDown.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Screen.h"
#include "render/QuillStyleIF.h"

namespace controls {

namespace {

// A text the value may hold in place of a number: formatting passes it through and FloatValue
// reads it as 0.
constexpr std::string_view ErrorText = "Error";

} // namespace

// ---- Value

std::string TQuillCustomDropDown::FormattedValue(std::string Value) const
{
    // An empty number or hex value shows as 0; other kinds stay empty.
    if (Value.empty()) return IsNumberKind(FEditType) || FEditType == etHex ? "0" : Value;
    // Tested before the precision, which has no bearing on hex digits.
    if (FEditType == etHex) return AnsiUpperCase(Value);
    // The calculator shows "Error", which is no number to format, and a number past fifteen
    // digits in scientific form, whose fixed form would show digits a double does not hold.
    if (FPrecision <= 0 || Value == ErrorText || Value.find_first_of("eE") != std::string::npos) return Value;
    // With a precision of 2, 1234.5 gets two decimals as etFloat, and as etMoney its thousands are
    // grouped too. The remaining kinds, etNumeric among them, come back as given.
    if (FEditType == etFloat) return FormatFixed(TextToNumber(Value), FPrecision);
    if (FEditType == etMoney) return FormatThousands(TextToNumber(Value), FPrecision);
    return Value;
}

void TQuillCustomDropDown::SetEditType(TQuillEditType Value)
{
    if (Value == FEditType) return;
    FEditType = Value;
    // The current text is applied again so that it follows the new kind's rules.
    ApplyText(Text());
}

void TQuillCustomDropDown::SetPrecision(int Value)
{
    if (Value == FPrecision) return;
    // A negative precision is kept as 0, which turns the decimal formatting off.
    FPrecision = std::max(0, Value);
    ApplyText(Text());
}

double TQuillCustomDropDown::FloatValue() const
{
    const std::string text = Text();
    if (text.empty() || text == ErrorText) return 0;
    // The same digits mean different numbers by kind: 10 reads as 16 under etHex.
    return FEditType == etHex ? HexValue(text) : TextToNumber(text);
}

void TQuillCustomDropDown::SetFloatValue(double Value)
{
    // Without a precision the general form keeps whatever decimals the number has.
    ApplyText(FPrecision > 0 ? FormatFixed(Value, FPrecision) : FormatGeneral(Value));
    // Set directly, because SetModified would ignore the change on a read-only face or one without
    // editor.
    FIsModified = true;
}

void TQuillCustomDropDown::SetIntValue(int Value)
{
    ApplyText(std::to_string(Value));
    FIsModified = true;
}

void TQuillCustomDropDown::SetModified(bool Value)
{
    // Neither setting nor clearing the flag has an effect while loading, without an editor or when
    // read-only.
    if (ComponentState().Contains(csLoading) || !FEditorEnabled || ReadOnly()) return;
    FIsModified = Value;
}

std::string TQuillCustomDropDown::Version() const
{
    const std::uint32_t v = GetVersionNr();
    // One byte for each part, highest first: 0x01020304 gives 1.2.3.4.
    return std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 0xFF) + "." + std::to_string((v >> 8) & 0xFF) +
           "." + std::to_string(v & 0xFF);
}

// ---- Clipboard

void TQuillCustomDropDown::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_COPY: {
        bool allow = true;
        // The handler is told the selected part of the value and can veto; the copying itself is
        // left to the inherited edit.
        if (OnClipboardCopy) OnClipboardCopy(this, SelectedValueText(), allow);
        if (allow) TCustomEdit::Dispatch(Message);
        return;
    }
    case WM_CUT: {
        // A face that takes no typing keeps its text, and so does the clipboard.
        if (!FEditorEnabled || ReadOnly()) return;
        bool allow = true;
        if (OnClipboardCut) OnClipboardCut(this, SelectedValueText(), allow);
        if (allow) TCustomEdit::Dispatch(Message);
        return;
    }
    // Not passed on: the inherited edit would insert the text without the checks in HandlePaste.
    case WM_PASTE: HandlePaste(); return;
    case EM_SETREADONLY:
        // Passed on first, so that the repaint finds the new read-only state.
        TCustomEdit::Dispatch(Message);
        // The button shows itself unusable while the face is read-only.
        if (FButton) FButton->Button().Invalidate();
        return;
    default: TCustomEdit::Dispatch(Message);
    }
}

std::string TQuillCustomDropDown::SelectedValueText() const
{
    // SelStart counts the prefix and Text() does not. With a prefix of two characters and the
    // value 12345, a selection of two starting at 3 gives 23.
    return rtl::Utf8Copy(Text(), std::max(0, SelStart() - PrefixLength()) + 1, SelLength());
}

// Builds the text as it would stand after the paste, checks it, and writes it in one go; a failed
// check leaves the value untouched.
void TQuillCustomDropDown::HandlePaste()
{
    if (!FEditorEnabled || ReadOnly() || !Clipboard()->HasFormat(CF_TEXT)) return;
    if (FEditType == etHex || FEditType == etRange) return;
    // The whole clipboard text goes in, line breaks and all.
    const std::string pasted = Clipboard()->AsText();
    const std::string value = Text();
    const int length = static_cast<int>(rtl::Utf8Length(value));
    // Both ends are clamped to the value, as the selection can reach into the prefix or past the
    // value. Pasting 99 over the 23 of 12345 has start 1 and selected 2, gives 19945 and puts the
    // caret at 3.
    const int start = std::clamp(SelStart() - PrefixLength(), 0, length);
    const int selected = std::clamp(SelLength(), 0, length - start);
    std::string candidate = value;
    rtl::Utf8Delete(candidate, static_cast<size_t>(start) + 1, static_cast<size_t>(selected));
    rtl::Utf8Insert(pasted, candidate, static_cast<size_t>(start) + 1);
    bool allow = true;
    // The handler comes before the length and kind checks, so its consent does not waive them.
    if (OnClipboardPaste) OnClipboardPaste(this, candidate, allow);
    if (!allow) return;
    // FLengthLimit wins over MaxLength, and no positive limit means none. The whole result is
    // counted in characters, not the pasted part alone.
    const int limit = FLengthLimit > 0 ? FLengthLimit : MaxLength();
    if (limit > 0 && static_cast<int>(rtl::Utf8Length(candidate)) > limit) return;
    if (FEditType == etValidChars) {
        // Tests the pasted characters and not those already in the face; one that is not listed
        // rejects the whole paste.
        const std::u32string valid = rtl::Utf8ToUtf32(FValidChars);
        for (char32_t c : rtl::Utf8ToUtf32(pasted))
            if (valid.find(c) == std::u32string::npos) return;
    }
    // Judged on the joined text, so a pasted fragment passes when the result is a number.
    // etNumeric takes whole numbers; etFloat and etMoney take decimals as well.
    const TNumberKind kind = NumberKindOf(candidate);
    if (FEditType == etNumeric && kind != TNumberKind::Integer) return;
    if ((FEditType == etFloat || FEditType == etMoney) && kind != TNumberKind::Integer && kind != TNumberKind::Decimal)
        return;
    WriteValue(candidate);
    SetValueSel(start + static_cast<int>(rtl::Utf8Length(pasted)), 0);
    FIsModified = true;
}

// ---- Border and focused face

void TQuillCustomDropDown::SetBorderColor(TColor Value)
{
    FBorderColor = Value;
    Invalidate();
}

void TQuillCustomDropDown::SetFocusBorderColor(TColor Value)
{
    FFocusBorderColor = Value;
    Invalidate();
}

void TQuillCustomDropDown::SetDisabledBorder(bool Value)
{
    FDisabledBorder = Value;
    Invalidate();
}

void TQuillCustomDropDown::SetFlat(bool Value)
{
    FFlat = Value;
    Invalidate();
}

void TQuillCustomDropDown::SetFocusDraw(bool Value)
{
    FFocusDraw = Value;
    Invalidate();
}

// The first rule that applies wins: the silver disabled frame, the border colour, the focus
// colour, then the hot or idle flat look. Coordinates are those of the whole window, not of the
// client area.
void TQuillCustomDropDown::PaintBorder(TCanvas& Canvas)
{
    const bool enabled = IsEnabledWithParents();
    // An enabled face with no flat look and no colours keeps the border it already has.
    if (enabled && !FFlat && FBorderColor == clNone && FFocusBorderColor == clNone) return;
    const TRect whole{0, 0, Width(), Height()};
    Canvas.Brush()->SetStyle(bsSolid);
    auto frame = [&](TRect r, TColor color) {
        Canvas.Brush()->SetColor(color);
        Canvas.FrameRect(r);
    };
    if (!enabled && CommonControlsThemed() && FDisabledBorder) return frame(whole, clSilver);
    // The border colour also serves the focused face as long as no focus colour is set.
    if (FBorderColor != clNone && (!Focused() || FFocusBorderColor == clNone)) return frame(whole, FBorderColor);
    if (FFocusBorderColor != clNone) {
        // Unfocused here means that no border colour is set, so the existing border stays.
        if (Focused()) frame(whole, FFocusBorderColor);
        return;
    }
    const bool hot = FMouseInControl || (Screen && Screen->ActiveControl() == this);
    if (hot) {
        TRect r = whole;
        // BF_ADJUST shrinks r by the edge just drawn, so the next frame falls inside it.
        DrawEdge(Canvas.Handle(), r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        frame(r, clBtnFace);
        return;
    }
    const TColor parent = Parent() ? Parent()->Color() : Color();
    // Two one-pixel frames in the parent's colour make the border vanish into its surroundings.
    frame(whole, parent);
    frame({1, 1, Width() - 1, Height() - 1}, parent);
}

void TQuillCustomDropDown::Paint()
{
    TCustomEdit::Paint();
    // Drawn last, as it covers the text the inherited painting has put there.
    PaintFocusedText(*Canvas());
}

void TQuillCustomDropDown::PaintFocusedText(TCanvas& Canvas)
{
    if (FEditorEnabled || !Focused() || !FFocusDraw) return;
    // The face's rectangle in window coordinates, drawn on the client.
    const TRect margins = TCustomEdit::NonClientMargins();
    // Subtracting the margins turns window coordinates into client ones: with margins of 2, a
    // width of 100 and a button of 17, the rectangle runs from 0 to 80 and stops short of the
    // button.
    TRect r{2 - margins.Left, 2 - margins.Top, Width() - FButtonWidth - 1 - margins.Left, Height() - 2 - margins.Top};
    Canvas.Pen()->SetColor(clBlack);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clHighlight);
    Canvas.Rectangle(r);
    r.Left += 2;
    r.Right -= 3;
    Canvas.Font()->Assign(&Font());
    Canvas.Font()->SetColor(clHighlightText);
    Canvas.Brush()->SetStyle(bsClear);
    std::string value = Text();
    Canvas.TextRect(r, value, TTextFormat{tfSingleLine, tfVerticalCenter});
}

void TQuillCustomDropDown::HandleMouseEnter(TMessage& Message)
{
    TCustomEdit::HandleMouseEnter(Message);
    if (!Enabled()) return;
    // Set before UpdateButtonFocus, which reads it. A flat face is repainted too, because its
    // border depends on the hot state.
    FMouseInControl = true;
    UpdateButtonFocus();
    if (FFlat) Invalidate();
}

void TQuillCustomDropDown::HandleMouseLeave(TMessage& Message)
{
    TCustomEdit::HandleMouseLeave(Message);
    if (!Enabled()) return;
    FMouseInControl = false;
    UpdateButtonFocus();
    if (FFlat) Invalidate();
}

// ---- Height

int TQuillCustomDropDown::MinHeight() const
{
    // A quarter of a line is added as room, taken from the smaller of the default font and this
    // one, so large fonts do not swell the margin: lines of 24 and a default of 13 give 27.
    const int font = FontLineHeight(Font());
    return font + std::min(FontLineHeight(TFont()), font) / 4;
}

void TQuillCustomDropDown::BoundsChanged()
{
    TCustomEdit::BoundsChanged();
    PositionDropDownButton();
}

void TQuillCustomDropDown::PositionDropDownButton()
{
    // The nested call finds the height sufficient and does the whole layout, so returning here
    // avoids doing it twice.
    if (const int least = MinHeight(); Height() < least) {
        // The new height comes back here through the size change.
        SetHeight(least);
        return;
    }
    if (FButton) {
        // The button fills the right end of the client area (a flat face
        // keeps two pixels above it). W and H are the sizes of a window with
        // this client area and a classic frame (2 pixels with the 3-D look,
        // 1 without), so bevels inside the frame also stay clear.
        const bool border = BorderStyle() == bsSingle;
        const int frame = border ? (Ctl3D() ? 2 : 1) : 0;
        const int W = ClientWidth() + 2 * frame, H = ClientHeight() + 2 * frame;
        const int d = FFlat ? 3 : border ? 4 : 2;
        const int n = Ctl3D() ? 0 : 2;
        // With the 3-D look, a border and a client area of 96 by 17, W is 100 and H is 21. A
        // button 17 wide on a face that is not flat then goes to 79 with height 17, which ends
        // exactly at the client's right and bottom edge.
        if (Ctl3D() && border) FButton->SetBounds(W - FButtonWidth - d - n, FFlat ? 2 : 0, FButtonWidth, H - d);
        else FButton->SetBounds(W - FButtonWidth - n, 1, FButtonWidth, H - 2);
    }
    SetEditRect();
    Invalidate();
}

void TQuillCustomDropDown::SetEditRect()
{
    const bool border = BorderStyle() == bsSingle;
    // Leaves three pixels before the button: a client width of 96 and a button of 17 put the right
    // side at 76. The rectangle is stored even without a window, and CreateWnd sends it later.
    FEditRect = {border ? 1 : 2, border ? 1 : 3, ClientWidth() - FButtonWidth - 3, ClientHeight() + 1};
    if (!HandleAllocated()) return;
    TRect given = FEditRect;
    if (!Ctl3D()) given.Left += 1;
    // This message does not redraw the edit; PositionDropDownButton invalidates afterwards.
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&given));
}

void TQuillCustomDropDown::CreateWnd()
{
    TCustomEdit::CreateWnd();
    // A new window starts with its own text rectangle, so ours has to be sent each time one is
    // created.
    SetEditRect();
}

void TQuillCustomDropDown::HandleFontChanged(TMessage& Message)
{
    TCustomEdit::HandleFontChanged(Message);
    // The least height depends on the font, so a larger one may have to grow the face.
    PositionDropDownButton();
}

void TQuillCustomDropDown::HandleEnabledChanged(TMessage& Message)
{
    TCustomEdit::HandleEnabledChanged(Message);
    if (FButton) FButton->SetEnabled(Enabled());
}

void TQuillCustomDropDown::UpdateButtonFocus()
{
    // The button's focus look follows the face's hot state.
    if (FButton) FButton->Button().SetFocused(FMouseInControl || (Screen && Screen->ActiveControl() == this));
}

// ---- Label

void TQuillCustomDropDown::SetLabelCaption(const std::string& Value)
{
    if (!FLabelLink.Label()) {
        // Installed before SetCaption, which can create the label; the hook gives it its font and
        // routes its clicks to this control.
        FLabelLink.OnLabelCreated = [this](TLabel& Label) {
            Label.SetFont(LabelFont());
            Label.OnClick = [this](TObject*) { DoLabelClick(); };
            Label.OnDblClick = [this](TObject*) { DoLabelDblClick(); };
        };
    }
    FLabelLink.SetCaption(*this, Value);
    UpdateLabel();
}

void TQuillCustomDropDown::SetLabelPosition(TLabelPosition Value)
{
    FLabelLink.SetPosition(Value);
    UpdateLabel();
}

void TQuillCustomDropDown::SetLabelMargin(int Value)
{
    FLabelLink.SetMargin(Value);
    UpdateLabel();
}

void TQuillCustomDropDown::UpdateLabel() { FLabelLink.Update(*this, Focused(), ParentFont()); }

void TQuillCustomDropDown::SetParent(TWinControl* AParent)
{
    TCustomEdit::SetParent(AParent);
    // The label is a sibling of the face, not its child, so it has to move to the new parent
    // before it is placed.
    FLabelLink.SetParent(AParent);
    UpdateLabel();
}

void TQuillCustomDropDown::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Bounds can be set before the label exists or has a parent, and then there is nothing to
    // place.
    if (EditLabel() && EditLabel()->Parent()) UpdateLabel();
}

void TQuillCustomDropDown::CMVisibleChanged(TMessage& Message)
{
    TCustomEdit::CMVisibleChanged(Message);
    FLabelLink.SetVisible(Visible());
}

} // namespace controls

namespace controls {

// ---- Settings

void TQuillCustomDropDown::SetFocusControl(TWinControl* Value)
{
    // The control is not owned. The notification is moved from the old one to the new, so that
    // this face hears when the control it points to is destroyed.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TQuillCustomDropDown::FocusDropDownControl()
{
    // A control out of the tab order is not given the focus, and one that has it already is left
    // alone.
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
}

void TQuillCustomDropDown::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TQuillCustomDropDown*>(Source);
    // A null source or one of another class is ignored without an error.
    if (!source) return;
    // Plain settings are written straight to the fields and share the one Invalidate at the end;
    // setters are used where more has to follow. The value, the border colours and the label are
    // not copied.
    FFocusDraw = source->FFocusDraw;
    FDropDownEnabled = source->FDropDownEnabled;
    FDropDownColor = source->FDropDownColor;
    FDropDownColorTo = source->FDropDownColorTo;
    FDropDownGradient = source->FDropDownGradient;
    FDropDownBorderColor = source->FDropDownBorderColor;
    FDropDownBorderWidth = source->FDropDownBorderWidth;
    FDropDownShadow = source->FDropDownShadow;
    SetDropDownWidth(source->FDropDownWidth);
    SetDropDownHeight(source->FDropDownHeight);
    FDropDownSizeable = source->FDropDownSizeable;
    // Kind and precision bypass their setters, so the current text is not applied again at this
    // point.
    FEditType = source->FEditType;
    FPrecision = source->FPrecision;
    FDropDownHeader.Assign(source->FDropDownHeader);
    FDropDownFooter.Assign(source->FDropDownFooter);
    FButtonAppearance.Assign(source->FButtonAppearance);
    FDropPosition = source->FDropPosition;
    FFlat = source->FFlat;
    SetDropDownButtonWidth(source->FButtonWidth);
    SetDropDownButtonHint(source->FButtonHint);
    SetEditorEnabled(source->FEditorEnabled);
    FEtched = source->FEtched;
    FForceShadow = source->FForceShadow;
    FReturnIsTab = source->FReturnIsTab;
    FLengthLimit = source->FLengthLimit;
    FValidChars = source->FValidChars;
    FSigned = source->FSigned;
    FAutoThousandSeparator = source->FAutoThousandSeparator;
    FCanUndo = source->FCanUndo;
    SetPrefix(source->FPrefix);
    SetSuffix(source->FSuffix);
    // Both faces must have their button by now. The glyph's contents are copied, whereas the image
    // list below is shared by pointer.
    FButton->Glyph().Assign(&source->FButton->Glyph());
    FButton->SetButtonCaption(source->FButton->ButtonCaption());
    FImages = source->FImages.get();
    FSelectionColorStyle = source->FSelectionColorStyle;
    FSelectionColor = source->FSelectionColor;
    FSelectionColorTo = source->FSelectionColorTo;
    Invalidate();
}

} // namespace controls
