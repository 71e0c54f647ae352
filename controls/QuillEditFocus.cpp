// TQuillEdit's focus handling (colours, value formatting on leaving, Esc
// restore point), its mouse handling (caret clamps, hot border, address
// clicks) and the states that change its colours: error, disabled, flat.
#include "controls/QuillEdit.h"
#include "controls/AffixedCaret.h"

#include <algorithm>

#include "controls/QuillEditInput.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shell.h"

using namespace controls;

namespace {

// What a click on an address opens: web and mail addresses only, never a
// local file or a program's own scheme. Empty when nothing may be opened.
std::string OpenTarget(const std::string& Value)
{
    const std::string lower = LowerCase(Value);
    for (const char* scheme : {"http://", "https://", "ftp://", "mailto:"})
        if (lower.starts_with(scheme)) return Value;
    if (lower.starts_with("www.")) return "http://" + Value;
    // A text with "://" but no listed scheme falls through to the empty result even when it holds
    // an "@". The search starts at the second character, so "@name" is no mail address.
    if (Value.find("://") == std::string::npos && Value.find('@', 1) != std::string::npos) return "mailto:" + Value;
    return {};
}

} // namespace

// ---- Focus

void TQuillEdit::HandleSetFocus(TMessage& Message)
{
    TCustomEdit::HandleSetFocus(Message);
    if (Loading()) return;
    // This is the restore point for Esc: HandleWantSpecialKey writes this text back.
    FOldString = Text();
    FocusArrived();
}

void TQuillEdit::FocusArrived()
{
    // The base SetColor is called because TQuillEdit::SetColor would store the focus colour as
    // FNormalColor, which FocusLeaving needs to bring the old colour back.
    if (FFocusColor != clNone && ValidateValue(Text())) TCustomEdit::SetColor(FFocusColor);
    if (!(FError && FShowError) && !FShowModified) {
        // The present font colour is saved before the focus colour covers it, and FocusLeaving
        // puts it back. This is skipped while an error colour shows, or that colour would be saved
        // as the normal one.
        if (Font().Color() != FFontColor) FFontColor = Font().Color();
        if (!FIsUrl && FFocusFontColor != clNone) SetFontColor(FFocusFontColor);
    }
    if (AutoSelect()) SelectAll();
    FLabelLink.ShowFocus(true);
    if (FFocusWidthInc > 0 && !FAlignChanging) SetWidth(Width() + FFocusWidthInc);
    FOldEditAlign = FEditAlign;
    if (FFocusAlign != FEditAlign && FFocusAlign != eaDefault) {
        // While this flag is up, the width steps here and in FocusLeft are skipped, so a focus
        // message arriving during the alignment change does not widen or narrow the edit a second
        // time.
        FAlignChanging = true;
        SetEditAlign(FFocusAlign);
        FAlignChanging = false;
    }
    if ((Text().empty() && !FEmptyText.empty()) || FFocusBorder || FFocusBorderColor != clNone) {
        ApplyEditMargins(FFlat);
        Invalidate();
    }
}

void TQuillEdit::HandleKillFocus(TMessage& Message)
{
    if (Loading()) {
        TCustomEdit::HandleKillFocus(Message);
        return;
    }
    // The popup stays while the focus moves into it.
    const auto* receiving = FindControl(reinterpret_cast<HWND>(Message.WParam));
    if (!receiving || (receiving != FLookupList.get() && receiving->Parent() != FLookupList.get()))
        FLookupList->HidePopup();
    FocusLeaving();
    const std::string value = Text();
    const bool decimal = FEditType == etFloat || FEditType == etMoney;
    if (FPrecision > 0 && decimal && (!value.empty() || !FAllowNumericNullValue)) {
        // Writing the number back is formatting and no edit by the user, so the modified flag is
        // read before and put back after.
        const bool modified = FIsModified;
        SetFloatValue(FloatValue());
        SetModified(modified);
    }
    // The test uses the text as the user left it, read before the write above. A decimal type gets
    // its 0 here if the text is still empty, as when FPrecision is 0 and the block above was
    // skipped.
    if (value.empty() && !FAllowNumericNullValue) {
        if (FEditType == etNumeric) SetText("0");
        else if (decimal && Text().empty()) SetFloatValue(0);
    }
    ValidateValue(Text());
    TCustomEdit::HandleKillFocus(Message);
    FocusLeft();
}

void TQuillEdit::FocusLeaving()
{
    if (!FError && TCustomEdit::Color() != FNormalColor) TCustomEdit::SetColor(FNormalColor);
    if (!(FError && FShowError) && !FShowModified && !FIsUrl) SetFontColor(FFontColor);
    FLabelLink.ShowFocus(false);
}

void TQuillEdit::FocusLeft()
{
    if (!FAlignChanging) {
        if (FFocusWidthInc > 0) SetWidth(Width() - FFocusWidthInc);
        if (FFocusAlign != eaDefault) SetEditAlign(FOldEditAlign);
    }
    AddHistoryEntry();
    // The focus moves on only after this handler, so re-placing the label
    // above still saw the edit focused.
    FLabelLink.ShowFocus(false);
    Invalidate();
}

void TQuillEdit::SetFontColor(TColor Value)
{
    if (Font().Color() != Value) Font().SetColor(Value);
}

// ---- Colour states

void TQuillEdit::SetColor(TColor Value)
{
    // This sets the lasting colour. Code that shows a passing one (focus, error, disabled) calls
    // the base directly and leaves FNormalColor alone.
    TCustomEdit::SetColor(Value);
    FNormalColor = Value;
}

void TQuillEdit::SetIsError(bool Value)
{
    if (Loading() || Value == FError) return;
    FError = Value;
    if (!FShowError) return;
    if (Value) {
        TCustomEdit::SetColor(FErrorColor);
        SetFontColor(FErrorFontColor);
    } else if (Focused()) {
        TCustomEdit::SetColor(FFocusColor != clNone ? FFocusColor : FNormalColor);
        if (FFocusFontColor != clNone) SetFontColor(FFocusFontColor);
    } else {
        TCustomEdit::SetColor(FNormalColor);
        SetFontColor(FFontColor);
    }
}

void TQuillEdit::SetEnabled(bool Value)
{
    if (Value != Enabled() && !Loading()) {
        if (Value)
            TCustomEdit::SetColor(FNormalColor);
        else {
            // The colour on show is kept before the disabled colour covers it, so enabling can
            // bring it back. An error colour on show is not taken for the normal one.
            if (!(FError && FShowError)) FNormalColor = TCustomEdit::Color();
            TCustomEdit::SetColor(FDisabledColor);
        }
    }
    TCustomEdit::SetEnabled(Value);
    FLabelLink.FollowEnabled(Value);
    Invalidate();
}

void TQuillEdit::SetFlat(bool Value)
{
    // During loading the value is just stored; Init applies it from Loaded.
    if (Loading()) {
        FFlat = Value;
        return;
    }
    if (Value == FFlat) return;
    FFlat = Value;
    if (Value) {
        const TColor current = TCustomEdit::Color();
        if (FFlatParentColor && Parent()) {
            TCustomEdit::SetColor(Parent()->Color());
            FFocusColor = Parent()->Color();
        } else
            TCustomEdit::SetColor(FNormalColor);
        FNormalColor = current;
        SetBorderStyle(bsNone);
    } else {
        TCustomEdit::SetColor(FNormalColor);
        SetBorderStyle(FOldBorder);
    }
    ApplyEditMargins(Value);
    Invalidate();
}

void TQuillEdit::SetEditAlign(TEditAlign Value)
{
    FEditAlign = Value;
    SetAlignment(Value == eaRight ? taRightJustify : Value == eaCenter ? taCenter : taLeftJustify);
}

void TQuillEdit::ApplyEditMargins(bool FlatMargins)
{
    // The rectangle belongs to the window, so without a handle there is nothing to set. CreateWnd
    // calls this again for a new window.
    if (!HandleAllocated()) return;
    const TRect r = ClientRect();
    // The line stands in the middle of a box taller than it, as in the platform's own edits,
    // not against the top edge.
    const int top = std::max(0, (r.Height() - LineHeight()) / 2);
    // In a box 30 high with a line of 16, top is (30 - 16) / 2 = 7; a box lower than its line
    // gives 0. Flat margins ignore top and use fixed insets.
    FEditRect = FlatMargins ? TRect{FIndentL + 4, 3, r.Right - FIndentR - 4, r.Bottom - 4}
                            : TRect{FIndentL, top, r.Right - FIndentR, r.Bottom};
    // Set without repainting: callers repaint when they need to.
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&FEditRect));
}

void TQuillEdit::Init()
{
    // Colours and border are recorded first, as SetFlat below reads FNormalColor and FOldBorder.
    FNormalColor = TCustomEdit::Color();
    FFontColor = Font().Color();
    FOldBorder = BorderStyle();
    const bool flat = FFlat;
    // SetFlat returns at once when the value is unchanged, so the field is inverted first to make
    // it apply the loaded setting.
    FFlat = !flat;
    SetFlat(flat);
    UpdateLabel();
    // This comes last because SetFlat has just set a colour, and SetEnabled sets none while
    // loading.
    if (!Enabled()) TCustomEdit::SetColor(FDisabledColor);
}

void TQuillEdit::CreateWnd()
{
    TCustomEdit::CreateWnd();
    ApplyEditMargins(FFlat);
}

void TQuillEdit::Loaded()
{
    TCustomEdit::Loaded();
    Init();
    LoadPersist();
    FLabelLink.FollowEnabled(Enabled());
    UpdateLabel();
    if (EditLabel() && ParentFont()) EditLabel()->SetFont(Font());
    FParentFnt = ParentFont();
    UpdateLabel();
}

// ---- Address look

void TQuillEdit::SetShowURL(bool Value)
{
    FShowURL = Value;
    SetURLLook(Value && TextIsURL());
}

void TQuillEdit::SetURLLook(bool On)
{
    if (On == FIsUrl) return;
    if (On) {
        FParentFnt = false;
        Font().SetStyle(Font().Style().Include(fsUnderline));
        SetFontColor(FURLColor);
        SetCursor(crHandPoint);
    } else {
        Font().SetStyle(Font().Style().Exclude(fsUnderline));
        SetFontColor(FFontColor);
        SetCursor(crIBeam);
    }
    FIsUrl = On;
    Invalidate();
}

// ---- Mouse

void TQuillEdit::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomEdit::HandleMouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    if (Focused() && FIsUrl && FShowURL) {
        // It stays true without an OnURLClick handler, so the address opens by default. The return
        // below holds either way: a click on an address does not clamp the caret.
        bool show = true;
        const std::string value = Text();
        if (OnURLClick) OnURLClick(this, value, show);
        if (show)
            if (const std::string target = OpenTarget(value); !target.empty())
                ShellExecute(Handle(), "open", target, "", "", SW_SHOWNORMAL);
        return;
    }
    TAffixedCaret(*this, FPrefix, FSuffix).KeepInValueAfterClick();
}

void TQuillEdit::HandleMouseEnter(TMessage& Message)
{
    if (FAutoFocus) {
        TCustomForm* form = GetParentForm();
        // A form, if there is one, must be active, so the pointer passing over an inactive window
        // does not pull the focus there.
        if ((!form || form->Active()) && CanFocus()) SetFocus();
    }
    if (!FMouseInControl && Enabled()) {
        FMouseInControl = true;
        if (FFocusBorder) Invalidate();
    }
    TCustomEdit::HandleMouseEnter(Message);
}

void TQuillEdit::HandleMouseLeave(TMessage& Message)
{
    if (FMouseInControl && Enabled()) {
        FMouseInControl = false;
        if (FFocusBorder) Invalidate();
    }
    TCustomEdit::HandleMouseLeave(Message);
}

void TQuillEdit::HandleHintShow(TMessage& Message)
{
    TCustomEdit::HandleHintShow(Message);
    auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
    // A text that fits keeps the hint the base handler prepared; a wider one is shown in full from
    // the edit's top left corner.
    if (!info || !FHintShowLargeText || GetTextSize() <= Width()) return;
    info->HintStr = Text();
    info->HintPos = ClientToScreen({0, 0});
}

// ---- Geometry of the text

TPoint TQuillEdit::PosFromChar(int Index) { return TCustomEdit::PosFromChar(std::clamp(Index, 0, static_cast<int>(FText32.size()))); }

int TQuillEdit::CharFromPos(TPoint Point) { return TCustomEdit::CharFromPos(Point); }

int TQuillEdit::GetTextSize()
{
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(&Font());
    return probe.Canvas()->TextWidth(Text());
}
