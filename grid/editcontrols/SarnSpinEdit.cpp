// TSarnSpinEdit: reading and writing the value of each kind, its limits,
// stepping, and the placement of the button pair.
#include "grid/editcontrols/SarnSpinEdit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "grid/editcontrols/EditorLayout.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/ScrollBars.h"

namespace {

constexpr double HoursPerDay = 24, MinutesPerDay = 24 * 60, SecondsPerDay = 24 * 60 * 60;
// Reals are written with at most this many significant digits.
constexpr int FloatDigits = 15;

// Which separator-delimited field of Text the caret at Caret stands in: 0, 1 or 2.
int FieldAt(const std::u32string& Text, int Caret, char Separator)
{
    int field = 0;
    for (int i = 0; i < Caret && i < static_cast<int>(Text.size()); ++i)
        if (Text[static_cast<std::size_t>(i)] == static_cast<char32_t>(Separator)) ++field;
    return std::min(field, 2);
}

// The text of a number without the locale's thousand separators, when each stands between
// digits ("1,234" reads 1234, "1,,2" or ",5" stay unreadable).
std::string WithoutGrouping(std::string_view Text)
{
    const char thousand = FormatSettings().ThousandSeparator;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string plain;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == thousand && i > 0 && i + 1 < Text.size() && digit(Text[i - 1]) && digit(Text[i + 1])) continue;
        plain.push_back(Text[i]);
    }
    return plain;
}

// The earliest and latest day a date can hold.
const TDateTime FirstDay = EncodeDate(1, 1, 1), LastDay = EncodeDate(9999, 12, 31);

// True when the locale's short date puts the month before the day.
bool MonthBeforeDay()
{
    std::string format = FormatSettings().ShortDateFormat;
    for (char& c : format) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto month = format.find('m'), day = format.find('d');
    return month != std::string::npos && day != std::string::npos && month < day;
}

} // namespace

TSarnSpinEdit::TSarnSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner)
{
    FButton = new TSarnSpinButton(this);
    FButton->SetBounds(0, 0, 15, 17);
    FButton->SetParent(this);
    FButton->SetFocusControl(this);
    FButton->OnUpClick = [this](TObject* sender) { UpButtonClick(sender); };
    FButton->OnDownClick = [this](TObject* sender) { DownButtonClick(sender); };
    SetText("0");
    LayoutButtonAndText();
}

TSarnSpinEdit::~TSarnSpinEdit()
{
    // The button pair is freed with the other owned components; nothing may reach it then.
    FButton = nullptr;
}

void TSarnSpinEdit::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TCustomEdit::HandleNotification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FButton) FButton = nullptr;
}

void TSarnSpinEdit::Loaded()
{
    TCustomEdit::Loaded();
    if (FSpinType == sptDate) SetDateValue(FDateValue);
    if (FSpinType == sptTime) SetTimeValue(FTimeValue);
    SetSpinType(FSpinType);
}

void TSarnSpinEdit::UpButtonClick(TObject*) { StepUp(false); }
void TSarnSpinEdit::DownButtonClick(TObject*) { StepDown(false); }

// ---- Settings

void TSarnSpinEdit::SetSpinType(TSarnSpinType Value)
{
    FSpinType = Value;
    ReapplyValue();
}

void TSarnSpinEdit::SetPrecision(int AValue)
{
    FPrecision = std::max(0, AValue);
    if (FSpinType == sptFloat) SetFloatValue(FloatValue());
}

void TSarnSpinEdit::SetEditAlign(grid::TEditAlign AValue)
{
    FEditAlign = AValue;
    if (HandleAllocated()) RecreateWnd();
}

void TSarnSpinEdit::SetDirection(TSpinDirection AValue)
{
    FButton->SetDirection(AValue);
    LayoutButtonAndText();
}

void TSarnSpinEdit::SetSpinFlat(bool AValue)
{
    FSpinFlat = AValue;
    FButton->UpButton().SetFlat(AValue);
    FButton->DownButton().SetFlat(AValue);
}

void TSarnSpinEdit::SetSpinTransparent(bool AValue)
{
    FSpinTransparent = AValue;
    LayoutButtonAndText();
}

// ---- Values

int TSarnSpinEdit::Value() const
{
    const std::string text = WithoutGrouping(Trim(Text()));
    if (text.empty()) return 0;
    // A number past what an integer holds reads as the nearest it can hold, not as unreadable.
    std::int64_t value = 0;
    if (TryStrToInt64(text, value))
        return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    double real = 0;
    if (text.find_first_not_of("+-0123456789") == std::string::npos && TryStrToFloat(text, real))
        return real < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return FMinValue;
}

int TSarnSpinEdit::LimitInt(int AValue) const
{
    if (FMinValue == FMaxValue) return AValue;
    return std::clamp(AValue, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
}

void TSarnSpinEdit::SetValue(int AValue)
{
    SetText(IntToStr(LimitInt(AValue)));
    if (!FEditorEnabled) SelectAll();
}

double TSarnSpinEdit::FloatValue() const
{
    double value = 0;
    return TryStrToFloat(WithoutGrouping(Trim(Text())), value) ? value : FMinValue;
}

double TSarnSpinEdit::LimitFloat(double AValue) const
{
    if (FMinFloatValue == FMaxFloatValue) return AValue;
    return std::clamp(AValue, std::min(FMinFloatValue, FMaxFloatValue), std::max(FMinFloatValue, FMaxFloatValue));
}

void TSarnSpinEdit::SetFloatValue(double AValue)
{
    const double value = LimitFloat(AValue);
    SetText(FPrecision > 0 ? FloatToStrF(value, ffFixed, FloatDigits, FPrecision) : FloatToStr(value));
}

TDateTime TSarnSpinEdit::DateValue() const
{
    const std::string text = Text();
    if (text.empty() || text == "0") return Date();
    TDateTime value = 0;
    return TryStrToDate(text, value) ? value : FMinDateValue;
}

TDateTime TSarnSpinEdit::LimitDate(TDateTime AValue) const
{
    if (FMinDateValue == FMaxDateValue) return AValue;
    return std::clamp(AValue, std::min(FMinDateValue, FMaxDateValue), std::max(FMinDateValue, FMaxDateValue));
}

void TSarnSpinEdit::SetDateValue(TDateTime AValue)
{
    FDateValue = AValue;
    if (ComponentState().Contains(csLoading)) return;
    SetTextKeepingCaret(DateToStr(LimitDate(AValue)));
}

TDateTime TSarnSpinEdit::TimeValue() const
{
    TDateTime value = 0;
    return TryStrToTime(Text(), value) ? value : 0;
}

void TSarnSpinEdit::SetTimeValue(TDateTime AValue)
{
    FTimeValue = AValue;
    if (ComponentState().Contains(csLoading)) return;
    const TDateTime value = LimitDate(AValue);
    SetTextKeepingCaret(FShowSeconds ? TimeToStr(value) : FormatDateTime("h:nn", value));
}

void TSarnSpinEdit::SetTextKeepingCaret(const std::string& AText)
{
    const int caret = SelStart();
    SetText(AText);
    SetSelStart(caret);
}

void TSarnSpinEdit::ReapplyValue()
{
    switch (FSpinType) {
    case sptNormal: SetValue(Value()); break;
    case sptFloat: SetFloatValue(FloatValue()); break;
    case sptDate: SetDateValue(DateValue()); break;
    case sptTime: SetTimeValue(TimeValue()); break;
    }
}

// ---- Stepping

void TSarnSpinEdit::StepUp(bool Page) { Step(1, Page); }
void TSarnSpinEdit::StepDown(bool Page) { Step(-1, Page); }

void TSarnSpinEdit::Step(int Sign, bool Page)
{
    if (ReadOnly()) return;
    switch (FSpinType) {
    case sptNormal: {
        // Without bounds the value stops at the ends of an integer rather than wrapping round.
        const std::int64_t stepped = std::int64_t{Value()} + std::int64_t{Sign} * FIncrement;
        SetValue(static_cast<int>(
            std::clamp<std::int64_t>(stepped, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
        break;
    }
    case sptFloat: SetFloatValue(FloatValue() + Sign * (Page ? FIncrementFloatPage : FIncrementFloat)); break;
    case sptDate: StepDate(Sign); break;
    case sptTime: StepTime(Sign); break;
    }
}

void TSarnSpinEdit::StepDate(int Sign)
{
    const TDateTime value = DateValue();
    const int field = FieldAt(FText32, CaretPos(), FormatSettings().DateSeparator);
    const bool monthFirst = MonthBeforeDay();
    const int dayField = monthFirst ? 1 : 0, monthField = monthFirst ? 0 : 1;
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    // The first and last day a date holds are ends: a step past them leaves the date as it is.
    if (field == dayField) {
        if (value + Sign >= FirstDay && value + Sign < LastDay + 1) SetDateValue(value + Sign);
    } else if (field == monthField) {
        const int months = year * 12 + month - 1 + Sign;
        if (months >= 12 && months < 10000 * 12) SetDateValue(IncMonth(value, Sign));
    } else if (year + Sign >= 1 && year + Sign <= 9999) {
        // A year step keeps month and day; 29 February lands on the 28th in a common year.
        year += Sign;
        SetDateValue(EncodeDate(year, month, std::min(day, DaysInAMonth(year, month))));
    }
}

void TSarnSpinEdit::StepTime(int Sign)
{
    const int field = FieldAt(FText32, CaretPos(), FormatSettings().TimeSeparator);
    double step = FIncrementMinutes / MinutesPerDay;
    if (field == 0) step = FIncrementHours / HoursPerDay;
    else if (FShowSeconds && field >= 2) step = FIncrementSeconds / SecondsPerDay;
    double value = TimeValue();
    // The text shows only the time of day, so steps wrap through midnight.
    if (Sign > 0) {
        value += step;
    } else {
        value = value + 1 - step;
    }
    value -= std::floor(value);
    SetTimeValue(value);
}

// ---- Layout

void TSarnSpinEdit::CreateParams(TCreateParams& Params)
{
    TCustomEdit::CreateParams(Params);
    Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
    Params.Style &= ~(ES_CENTER | ES_RIGHT);
    if (FEditAlign == grid::eaRight) Params.Style |= ES_RIGHT;
    if (FEditAlign == grid::eaCenter) Params.Style |= ES_CENTER;
}

void TSarnSpinEdit::BoundsChanged()
{
    TCustomEdit::BoundsChanged();
    RaiseToMinimumHeight();
}

void TSarnSpinEdit::HandleFontChanged(TMessage& Message)
{
    TCustomEdit::HandleFontChanged(Message);
    RaiseToMinimumHeight();
}

void TSarnSpinEdit::AlignControls(TControl* AControl, TRect& Rect)
{
    // Every change of size or frame realigns; the buttons and the text follow.
    TCustomEdit::AlignControls(AControl, Rect);
    LayoutButtonAndText();
}

void TSarnSpinEdit::RaiseToMinimumHeight()
{
    int minimum = grid::EditMinimumHeight(Font()) + 2;
    if (BorderStyle() == bsSingle) minimum += 4 * GetSystemMetrics(SM_CYBORDER);
    if (Height() < minimum) SetHeight(minimum);
}

void TSarnSpinEdit::LayoutButtonAndText()
{
    if (!FButton) return;
    grid::PlaceEmbeddedButton(*FButton, *this);
    const int inset = BorderStyle() == bsSingle ? 0 : 3;
    // The text stops short of the buttons so it never runs under them.
    TRect text{inset, inset, FButton->Left() - 2, ClientHeight() - inset};
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&text));
}
