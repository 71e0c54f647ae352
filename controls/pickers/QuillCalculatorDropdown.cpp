#include "controls/pickers/QuillCalculatorDropdown.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "controls/QuillEditInput.h"
#include "controls/dropdown/DropDownForm.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/VirtualKeys.h"

namespace controls {

namespace {

// A double holds fifteen significant digits: a number that reaches this magnitude shows in
// scientific form, with the digits it has, rather than in fixed form with digits it has not;
// and a digit key that would make an entry of more digits is refused.
constexpr long double FixedMagnitude = 1e15L;
constexpr char32_t CtrlA = 1, Backspace = 8, CtrlC = 3, CtrlV = 22, CtrlX = 24, CtrlZ = 26;

bool Showable(long double Value) { return std::isfinite(Value); }

std::string WithoutThousandSeparators(const std::string& Text)
{
    const std::string separator = rtl::Utf32ToUtf8(std::u32string(1, ThousandSeparator()));
    std::string out;
    for (std::size_t i = 0; i < Text.size();) {
        if (Text.compare(i, separator.size(), separator) == 0) {
            i += separator.size();
            continue;
        }
        out += Text[i++];
    }
    return out;
}

bool HasDecimalSeparator(const std::string& Text)
{
    return rtl::Utf8ToUtf32(Text).find(DecimalSeparator()) != std::u32string::npos;
}

} // namespace

TQuillCalculatorDropdown::TQuillCalculatorDropdown(TComponent* AOwner)
    : TQuillCustomDropDown(AOwner), FCalcButtonAppearance(std::make_unique<TButtonAppearance>())
{
    // The base constructor styled the drop-down before the keypad's look
    // existed; the keypad takes the drop-down button's colours now.
    SetComponentStyle(GetComponentStyle());
    CreateDropDownForm();
    SetDropDownColor(clWhite);
    SetDropDownWidth(230);
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
    SetEditType(etFloat);
    SetPrecision(2);
}

TQuillCalculatorDropdown::~TQuillCalculatorDropdown() = default;

void TQuillCalculatorDropdown::CreateDropDownForm()
{
    TQuillCustomDropDown::CreateDropDownForm();
    if (!FQuillButtonPanel) {
        FQuillButtonPanel = new TCustomButtonPanel(this);
        FQuillButtonPanel->SetParent(DropDownForm());
        FQuillButtonPanel->SetDropDown(this);
        FQuillButtonPanel->SetBounds(0, 0, 230, KeypadHeight);
        FQuillButtonPanel->InitButtons();
    }
    SetDropDownControl(FQuillButtonPanel);
    FQuillButtonPanel->OnButtonClick = [this](TObject* Sender, int Index) { CalcButtonClick(Sender, Index); };
}

void TQuillCalculatorDropdown::BeforeDropDown()
{
    TQuillCustomDropDown::BeforeDropDown();
    // A click elsewhere closes the popup keeping the result.
    DropDownForm()->SetCancelOnDeActivate(false);
    FQuillButtonPanel->SetButtonAppearance(*FCalcButtonAppearance);
    FQuillButtonPanel->SetColor(DropDownColor());
    FQuillButtonPanel->ArrangeButtons();
    FNewval = true;
    FDecim = 0;
    FCalcClosed = false;
}

void TQuillCalculatorDropdown::AdaptDropDownSize(int& Width, int& Height)
{
    // The keypad fills the popup while it is open; its own height is what the
    // popup needs.
    FQuillButtonPanel->SetAlign(alNone);
    FQuillButtonPanel->SetBounds(0, 0, DropDownWidth() > 0 ? DropDownWidth() : this->Width(), KeypadHeight);
    TQuillCustomDropDown::AdaptDropDownSize(Width, Height);
}

void TQuillCalculatorDropdown::SetComponentStyle(TQORStyle AStyle)
{
    TQuillCustomDropDown::SetComponentStyle(AStyle);
    if (!FCalcButtonAppearance) return;
    const TQuillButtonAppearance& b = ButtonAppearance();
    TButtonAppearance& a = *FCalcButtonAppearance;
    a.SetBorderColor(b.BorderColor);
    a.SetBorderColorHot(b.BorderColorHot);
    a.SetBorderColorDown(b.BorderColorDown);
    a.SetColor(b.Color);
    a.SetColorTo(b.ColorTo);
    a.SetColorDown(b.ColorDown);
    a.SetColorDownTo(b.ColorDownTo);
    a.SetColorHot(b.ColorHot);
    a.SetColorHotTo(b.ColorHotTo);
    a.SetColorDisabled(b.ColorDisabled);
    a.SetColorDisabledTo(b.ColorDisabledTo);
    if (AStyle == tsOffice2010Blue || AStyle == tsOffice2010Silver || AStyle == tsOffice2010Black) {
        a.SetGlowColorHot(b.ColorHot);
        a.SetGlowColorDown(b.ColorHot);
    } else {
        a.SetGlowColorDown(0xD5C244);
        a.SetGlowColorHot(b.ColorDownTo);
    }
}

void TQuillCalculatorDropdown::SetShowThousandSeparator(bool Value)
{
    if (Value == FShowThousandSeparator) return;
    FShowThousandSeparator = Value;
    const double value = FloatValue();
    SetEditType(Value ? etMoney : etFloat);
    SetFloatValue(value);
}

long double TQuillCalculatorDropdown::Value()
{
    if (Text().empty()) ShowText("0");
    double v = 0;
    if (!TryStrToFloat(WithoutThousandSeparators(Text()), v)) return 0;
    return v;
}

void TQuillCalculatorDropdown::SetValue(long double Value)
{
    ApplyText(FormatGeneral(static_cast<double>(Value)));
}

long double TQuillCalculatorDropdown::ShownNumber() const { return StrToFloat(WithoutThousandSeparators(Text())); }

void TQuillCalculatorDropdown::ShowResult(long double Value)
{
    if (!Showable(Value)) {
        ShowText(ErrorText);
        return;
    }
    if (std::fabs(Value) >= FixedMagnitude) {
        // The drop-down keeps a number written in scientific form as it is.
        ShowText(Format("%.15g", {static_cast<double>(Value)}));
        SetModified(true);
        return;
    }
    SetFloatValue(static_cast<double>(Value));
}

bool TQuillCalculatorDropdown::CalculatorClosed() const
{
    return FCalcClosed || !DroppedDown();
}

bool TQuillCalculatorDropdown::LengthFull() const
{
    return MaxLength() > 0 && static_cast<int>(rtl::Utf8Length(Text())) >= MaxLength();
}

// ---- The engine

void TQuillCalculatorDropdown::CalcButtonClick(TObject*, int Index)
{
    if (!FQuillButtonPanel || Index < 0 || Index >= FQuillButtonPanel->Buttons().Count()) return;
    BeforeCalcInput();
    const int tag = FQuillButtonPanel->Buttons().Items(Index)->Tag;
    if ((tag >= 10 && tag <= 14) || (tag >= 16 && tag <= 18) || tag == 30 || tag == 32) FDecim = 0;
    if ((tag <= 9 || tag == 14 || tag == 15) && LengthFull()) return;
    switch (tag) {
    case 10: CalcAdd(); break;
    case 11: CalcSubtract(); break;
    case 12: CalcMultiply(); break;
    case 13: CalcDivide(); break;
    case 14: {
        std::string t = Text();
        if (t.find('-') != std::string::npos) t.erase(0, 1);
        else t.insert(0, "-");
        ShowText(t);
        break;
    }
    case 15:
        // A second point while decimals are typed changes nothing, as on the keyboard.
        if (FDecim > 0 && !FNewval) break;
        if (!HasDecimalSeparator(Text())) ShowText(Text() + rtl::Utf32ToUtf8(std::u32string(1, DecimalSeparator())));
        FDecim = 10;
        if (FNewval) ShowText("0");
        FNewval = false;
        break;
    case 16:
    case 30:
    case 32:
        ShowText("0");
        FPrevval = 0;
        FPrevop = -1;
        break;
    case 17: CalcEquals(); break;
    case 18: CalcPercent(); break;
    case 31:
        if (FPrevop < 0) {
            std::string t = FloatToStr(FloatValue());
            if (!t.empty()) t.pop_back();
            ShowText(t);
        }
        break;
    case 33: FMVal = 0; break;
    case 34:
        // A recalled number is a result: the next digit starts a new number.
        ShowResult(FMVal);
        FNewval = true;
        break;
    // "Error" is no number to keep: the memory stays as it was.
    case 35:
        if (ShowsError()) MessageBeep(0);
        else FMVal = ShownNumber();
        break;
    case 36:
        if (ShowsError()) MessageBeep(0);
        else FMVal += ShownNumber();
        break;
    case 37:
        if (FloatValue() >= 0) SetFloatValue(std::sqrt(FloatValue()));
        else ShowText(ErrorText);
        break;
    case 38:
        if (FloatValue() != 0) ShowResult(1.0L / FloatValue());
        else ShowText(ErrorText);
        break;
    default:
        if (tag >= 0 && tag <= 9) DigitEntry(tag);
        break;
    }
    SetModified(true);
}

void TQuillCalculatorDropdown::DigitEntry(int Digit)
{
    long double v = FloatValue();
    if ((v == 0 && FDecim == 0) || FNewval) {
        ShowText(std::to_string(Digit));
        FNewval = false;
        return;
    }
    const long double sign = v < 0 ? -1 : 1;
    const long double entered = FDecim > 0 ? v + sign * Digit / FDecim : v * 10 + sign * Digit;
    // The entry's digits, decimals included, as one whole number: past fifteen a double would not hold them.
    if (std::fabs(entered) * std::max(FDecim, 1) >= FixedMagnitude) {
        MessageBeep(0);
        return;
    }
    // Past ten decimal places the divisor would overflow; further digits are beyond any display.
    if (FDecim > 0 && FDecim < 1000000000) FDecim *= 10;
    ShowResult(entered);
}

void TQuillCalculatorDropdown::ApplyPendingOperator()
{
    if (Text().empty() || ShowsError()) ShowText("0");
    const long double x = ShownNumber();
    switch (FPrevop) {
    case 0: FPrevval += x; break;
    case 1: FPrevval *= x; break;
    case 2: FPrevval -= x; break;
    case 3:
        if (x == 0) {
            FPrevval = 0;
            ShowText(ErrorText);
            return;
        }
        FPrevval /= x;
        break;
    default: FPrevval = ShownNumber(); break;
    }
    FNewval = true;
    if (!Showable(FPrevval)) {
        // An overflow says so rather than showing a plausible 0.
        FPrevval = 0;
        ShowText(ErrorText);
        return;
    }
    ShowResult(FPrevval);
}

void TQuillCalculatorDropdown::ApplyPendingThen(int Operator)
{
    // An operator right after another replaces it: no number was given for the first.
    if (FNewval && FPrevop >= 0 && !ShowsError()) {
        FPrevop = Operator;
        return;
    }
    ApplyPendingOperator();
    FPrevop = Operator;
}

void TQuillCalculatorDropdown::CalcEquals()
{
    ApplyPendingOperator();
    if (Text().empty()) ShowText("0");
    FPrevop = -1;
    if (!ShowsError()) FPrevval = ShownNumber();
}

void TQuillCalculatorDropdown::CalcPercent()
{
    if (Text().empty() || ShowsError()) ShowText("0");
    const long double x = ShownNumber();
    const long double result = FPrevval * x / 100;
    if (std::fabs(result) >= FixedMagnitude) ShowResult(result);
    else ShowText(Showable(result) ? FormatGeneral(static_cast<double>(result)) : ErrorText);
}

// ---- Keys

void TQuillCalculatorDropdown::HandleKeyPress(char32_t& Key)
{
    if (CalculatorClosed()) {
        switch (Key) {
        case U'\r':
        case U'=': CalcEquals(); break;
        case U'%': CalcPercent(); break;
        case U'*': CalcMultiply(); break;
        case U'+': CalcAdd(); break;
        case U'-': CalcSubtract(); break;
        case U'/': CalcDivide(); break;
        case U'C':
        case U'c':
            // The person's own change, which Ctrl+Z takes back.
            ApplyTextAsTyped("0");
            FNewval = true;
            FPrevop = -1;
            break;
        default: break;
        }
    }
    // Ctrl+Z takes back the last change, Ctrl+A selects the number, and Ctrl+C, Ctrl+V and
    // Ctrl+X reach the clipboard, as in any edit.
    if (Key == CtrlZ || Key == CtrlA || Key == CtrlC || Key == CtrlV || Key == CtrlX) return;
    // The key pad's point means the decimal separator whatever the locale's is.
    if (Key == U'.') Key = DecimalSeparator();
    if (!(rtl::IsNumber(Key) || Key == DecimalSeparator() || Key == Backspace || Key == U'-')) {
        // A character that is neither part of a number nor an operator is refused aloud: 1e3
        // typed must not pass for 13 unheard.
        if (Key >= U' ' && Key != ThousandSeparator() && std::u32string_view(U"=%*+/Cc").find(Key) == std::u32string_view::npos)
            MessageBeep(0);
        Key = 0;
    }
    const int prefix = static_cast<int>(rtl::Utf8Length(Prefix()));
    if (Key == DecimalSeparator()) {
        StartFraction();
        Key = 0;
        return;
    }
    if ((Text() == "0" || FNewval) && IsDigit(Key)) {
        ShowText(rtl::Utf32ToUtf8(std::u32string(1, Key)));
        Key = 0;
        SetSelStart(prefix + 1);
        SetSelLength(0);
        FNewval = false;
        return;
    }
    if (rtl::Utf8Length(Text()) == 1 && Key == Backspace) {
        ShowText("0");
        Key = 0;
        SetSelStart(prefix + 1);
        SetSelLength(0);
        return;
    }
    if (Key == ThousandSeparator()) Key = 0;
}

void TQuillCalculatorDropdown::StartFraction()
{
    // The display always shows its decimals, so a typed separator cannot be
    // inserted: the digits after the shown one are selected instead, and the
    // next digits typed replace them. A new number starts from zero; while
    // decimals are being typed a second separator is ignored.
    const int prefix = static_cast<int>(rtl::Utf8Length(Prefix()));
    if (FNewval || ShowsError() || Text().empty()) {
        ShowText("0");
        FNewval = false;
    }
    if (!HasDecimalSeparator(Text())) ShowText(Text() + rtl::Utf32ToUtf8(std::u32string(1, DecimalSeparator())));
    const std::u32string shown = rtl::Utf8ToUtf32(Text());
    const std::size_t separator = shown.find(DecimalSeparator());
    if (separator == std::u32string::npos || SelStart() - prefix > static_cast<int>(separator)) return;
    SetSelStart(prefix + static_cast<int>(separator) + 1);
    SetSelLength(static_cast<int>(shown.size() - separator - 1));
}

void TQuillCalculatorDropdown::CalcKeyPress(char32_t Key)
{
    BeforeCalcInput();
    if (Key == DecimalSeparator() && !HasDecimalSeparator(Text()))
        ShowText(Text() + rtl::Utf32ToUtf8(std::u32string(1, DecimalSeparator())));
    if (IsDigit(Key) && LengthFull()) return;
    switch (Key) {
    case U'-': CalcSubtract(); break;
    case U'\r':
        if (!ShowsError()) CalcEquals();
        DoHideDropDown(false);
        break;
    case 27: DoHideDropDown(true); break;
    case U'%': CalcPercent(); break;
    case U'*': CalcMultiply(); break;
    case U'+': CalcAdd(); break;
    case U'=': CalcEquals(); break;
    case U'/': CalcDivide(); break;
    case U'C':
    case U'c':
        ShowText("0");
        FPrevval = 0;
        FNewval = true;
        FPrevop = -1;
        break;
    default:
        if (IsDigit(Key)) FNewval = false;
        break;
    }
}

void TQuillCalculatorDropdown::WMChar(TMessage& Message)
{
    const auto original = static_cast<char32_t>(Message.WParam);
    // Keys typed on the open popup reach the edit directly: the calculator
    // sees them after the edit did, as keys re-sent from the popup would be.
    const bool open = !CalculatorClosed() && !FInFormKeyPress;
    char32_t key = original;
    HandleKeyPress(key);
    if (key != 0) {
        Message.WParam = key;
        TQuillCustomDropDown::WMChar(Message);
    }
    if (open && DroppedDown()) CalcKeyPress(original);
}

void TQuillCalculatorDropdown::Dispatch(TMessage& Message)
{
    TQuillCustomDropDown::Dispatch(Message);
    // A pasted number is the one the next digit extends and the next operator takes.
    if (Message.Msg == WM_PASTE) FNewval = false;
}

void TQuillCalculatorDropdown::DoHideDropDown(bool Cancel)
{
    const bool open = DroppedDown();
    // "Error" is no number to keep: closing on it keeps the value the keypad opened on.
    if (open && !Cancel && ShowsError()) {
        MessageBeep(0);
        Cancel = true;
    }
    TQuillCustomDropDown::DoHideDropDown(Cancel);
    if (open && Cancel) FPrevop = -1;
}

void TQuillCalculatorDropdown::FormKeyPress(char32_t& Key)
{
    FInFormKeyPress = true;
    char32_t sent = Key;
    TQuillCustomDropDown::FormKeyPress(sent);
    FInFormKeyPress = false;
    CalcKeyPress(Key);
}

void TQuillCalculatorDropdown::FormKeyDown(unsigned short& Key, TShiftState Shift)
{
    TQuillCustomDropDown::FormKeyDown(Key, Shift);
    if (Key == VK_TAB || Key == VK_F4) DoHideDropDown(false);
    else if (Key == VK_BACK) {
        const bool error = ShowsError();
        std::u32string t = rtl::Utf8ToUtf32(Text());
        if (!t.empty()) t.pop_back();
        ShowText(t.empty() || error ? "0" : rtl::Utf32ToUtf8(t));
    }
}

void TQuillCalculatorDropdown::KeyDown(unsigned short& Key, TShiftState Shift)
{
    // Enter on the open popup is "=" before it closes the popup accepting.
    // On "Error" there is nothing to compute: "=" would turn it into 0 before the closing keeps it.
    if (Key == VK_RETURN && DroppedDown() && !Shift.Contains(ssCtrl) && !ShowsError()) CalcEquals();
    // With the keypad open the display's text is no selection a person made: the copy keys
    // take the whole number shown.
    if (DroppedDown() && Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) && (Key == 'C' || Key == VK_INSERT)) {
        Clipboard()->SetAsText(Text());
        Key = 0;
        return;
    }
    TQuillCustomDropDown::KeyDown(Key, Shift);
    if (Key == VK_DELETE && (Text().empty() || ShowsError())) ShowText("0");
}

void TQuillCalculatorDropdown::HandleEnter(TMessage& Message)
{
    if (AutoSelect() && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
    TQuillCustomDropDown::HandleEnter(Message);
}

} // namespace controls
