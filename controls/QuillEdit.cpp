// TQuillEdit: the value model, the number reads and writes, the setters that
// re-format the value, validation, change notifications and range lists.
#include "controls/QuillEdit.h"
#include "controls/AffixedCaret.h"

#include <algorithm>
#include <cmath>

#include "controls/QuillEditInput.h"
#include "controls/RangeList.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/ExtCtrls.h"

using namespace controls;

namespace {

// Drops the separator wherever it stands, without checking the grouping: with ',' as
// ThousandSeparator both "1,234" and "12,34" give "1234". Money reads, and the integer read of a
// real, pass through here first.
std::string WithoutThousands(std::string_view Text)
{
    std::string out;
    for (char c : Text)
        if (c != FormatSettings().ThousandSeparator) out.push_back(c);
    return out;
}

} // namespace

// Hooks up the label, its font and the popup list with callbacks that capture this. OnLabelCreated
// sets a label's font and clicks when the label comes into being, not here. The colours and border
// found now become the normal look; SetModified goes back to FFontColor when the flag clears.
TQuillEdit::TQuillEdit(TComponent* AOwner) : TCustomEdit(AOwner)
{
    FLabelLink.OnLabelCreated = [this](TLabel& Label) {
        Label.SetFont(LabelFont());
        Label.SetParentFont(ParentFont());
        ForwardLabelClicks(Label, this, OnLabelClick, OnLabelDblClick);
    };
    FNormalColor = TCustomEdit::Color();
    FFontColor = Font().Color();
    FOldBorder = BorderStyle();
    LabelFont().OnChange = [this](TObject* Sender) { HandleLabelFontChange(Sender); };
    FLookupList = std::make_unique<TListHintWindow>(*this);
    TListBox& list = FLookupList->ListControl();
    list.OnKeyPress = [this](TObject* Sender, char32_t& Key) { HandleLookupKeyPress(Sender, Key); };
    list.OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        HandleLookupMouseUp(Sender, Button, Shift, X, Y);
    };
}

// Nothing is saved when the window was never created. SavePersist is virtual, but a call from a
// destructor runs this class's version, not an override in a derived class.
TQuillEdit::~TQuillEdit()
{
    // The window goes with the control: its text and history are kept.
    if (HandleAllocated()) SavePersist();
    delete FLabelLink.Label();
}

// ---- Value positions

int TQuillEdit::PrefixLength() const { return static_cast<int>(rtl::Utf8Length(FPrefix)); }

int TQuillEdit::SuffixLength() const { return static_cast<int>(rtl::Utf8Length(FSuffix)); }

// Counts characters, not bytes, and relies on the display text holding both affixes: "$12 USD"
// with prefix "$" and suffix " USD" gives 7 - 1 - 4 = 2.
int TQuillEdit::ValueLength() const { return static_cast<int>(FText32.size()) - PrefixLength() - SuffixLength(); }

void TQuillEdit::SetValueSel(int Start, int Length) { TAffixedCaret(*this, FPrefix, FSuffix).SetValueSel(Start, Length); }

// The selection may spill into the prefix or suffix and still count. With prefix "$" and value
// "12" it must start at 0 or 1 and end at 3 or later. An empty value never counts as selected.
bool TQuillEdit::WholeValueSelected() const
{
    return ValueLength() > 0 && SelLength() > 0 && SelStart() <= PrefixLength() &&
           SelStart() + SelLength() >= PrefixLength() + ValueLength();
}

// ---- Value

std::string TQuillEdit::Text() const
{
    return ValueOfDisplay(DisplayText(), FPrefix, FSuffix);
}

// The affixes must go in with each write, since Text() takes them off again by the current FPrefix
// and FSuffix.
void TQuillEdit::WriteRawValue(const std::string& Value) { TCustomEdit::SetText(FPrefix + Value + FSuffix); }

void TQuillEdit::WriteFormattedValue(std::string Value)
{
    WriteRawValue(FormatWrittenValue({FEditType, FPrecision, FPrecisionDisplay, FAllowNumericNullValue}, std::move(Value)));
    // Assigned text counts as unmodified; the number setters raise the flag again after their
    // write.
    SetModified(false);
    if (FShowURL) SetURLLook(TextIsURL());
}

void TQuillEdit::SetText(const std::string& Value) { WriteFormattedValue(Value); }

void TQuillEdit::Clear() { SetText(""); }

double TQuillEdit::FloatValue() const
{
    const std::string text = Text();
    switch (FEditType) {
    case etString: {
        double value = 0;
        // Free text is read with invariant settings, not the user's separators; text that does not
        // parse, or parses to an infinity or NaN, reads as 0.
        return TryStrToFloat(text, value, InvariantFormatSettings()) && std::isfinite(value) ? value : 0;
    }
    case etNumeric:
    case etFloat: return text.empty() || text == "-" ? 0 : TextToNumber(text);
    case etMoney: {
        std::string plain = WithoutThousands(text);
        // A half-typed amount may end in the decimal separator: "1,234." loses its comma, then its
        // point, and reads as 1234. A lone "." becomes empty and reads as 0.
        if (!plain.empty() && plain.back() == FormatSettings().DecimalSeparator) plain.pop_back();
        return plain.empty() || plain == "-" ? 0 : TextToNumber(plain);
    }
    case etHex: return HexValue(text);
    default: return 0;
    }
}

int TQuillEdit::IntValue() const
{
    const std::string text = Text();
    switch (FEditType) {
    case etNumeric: return static_cast<int>(LeadingInteger(text));
    // A real may show thousand separators (AutoThousandSeparator), as money does.
    case etFloat:
    case etMoney: return static_cast<int>(LeadingInteger(WithoutThousands(text)));
    case etHex: return HexValue(text);
    default: return 0;
    }
}

void TQuillEdit::SetFloatValue(double Value)
{
    // A negative FPrecision means no fixed number of decimals; 2 writes 3.14159 as 3.14.
    auto fixedOrGeneral = [&] { return FPrecision < 0 ? FormatGeneral(Value) : FormatFixed(Value, FPrecision); };
    switch (FEditType) {
    case etString:
    case etFloat: SetText(fixedOrGeneral()); break;
    // Whole numbers only: thousand separators or decimals would not read back.
    case etNumeric: SetText(FPrecision < 0 ? FormatGeneral(Value) : FormatFixed(Value, 0)); break;
    case etMoney:
        SetText(fixedOrGeneral());
        ApplyMoneyGrouping();
        break;
    case etHex: {
        const double whole = std::trunc(Value);
        // Clamping admits the signed and unsigned 32-bit ranges together, and the step through 64
        // bits keeps the narrowing defined: 255.9 becomes 255, and 4294967295 becomes -1, which
        // has the same 32 bits.
        const auto bits = static_cast<std::int32_t>(static_cast<std::int64_t>(std::clamp(whole, -2147483648.0, 4294967295.0)));
        SetText(Format("%x", {bits}));
        break;
    }
    default: break;
    }
    // Has to follow SetText, which clears the flag.
    SetModified(true);
}

void TQuillEdit::SetIntValue(int Value)
{
    switch (FEditType) {
    case etNumeric:
    case etFloat: SetText(IntToStr(Value)); break;
    case etMoney:
        SetText(IntToStr(Value));
        ApplyMoneyGrouping();
        break;
    case etHex: SetText(Format("%x", {Value})); break;
    default: break;
    }
    SetModified(true);
}

// ---- Setters that re-format

void TQuillEdit::SetEditType(TQuillEditType Value)
{
    // Stored first because the number setters below format by FEditType. A value that does not
    // suit the new type is replaced by 0, not converted: a decimal turned etNumeric does not keep
    // its whole part.
    FEditType = Value;
    if (Value == etPassword) {
        SetPasswordChar(U'*');
        FCanUndo = false;
        if (HandleAllocated()) RecreateWnd();
    } else
        SetPasswordChar(0);
    const std::string value = Text();
    // An empty value stays empty where null is allowed instead of becoming 0.
    if (value.empty() && FAllowNumericNullValue) return;
    const TNumberKind kind = NumberKindOf(value);
    if (Value == etNumeric && kind != TNumberKind::Integer) SetIntValue(0);
    else if ((Value == etFloat || Value == etMoney) && kind != TNumberKind::Integer && kind != TNumberKind::Decimal)
        SetFloatValue(0);
    else if (Value == etHex && kind != TNumberKind::Integer && kind != TNumberKind::Hexadecimal)
        SetIntValue(0);
}

void TQuillEdit::SetPrecision(int Value)
{
    if (FEditType != etString && FEditType != etFloat && FEditType != etMoney) return;
    FPrecision = Value;
    const std::string value = Text();
    if (value.empty() && FAllowNumericNullValue) return;
    const TNumberKind kind = NumberKindOf(value);
    // The value is read back and rewritten so that the new FPrecision shows at once; text that is
    // neither integer nor decimal becomes 0.
    SetFloatValue(kind == TNumberKind::Integer || kind == TNumberKind::Decimal ? FloatValue() : 0);
}

void TQuillEdit::SetPrecisionDisplay(TPrecisionDisplay Value)
{
    FPrecisionDisplay = Value;
    SetFloatValue(FloatValue());
}

void TQuillEdit::SetAutoThousandSeparator(bool Value)
{
    FAutoThousandSeparator = Value;
    if (FEditType == etFloat || FEditType == etMoney) ApplyMoneyGrouping();
}

void TQuillEdit::SetPrefix(const std::string& Value)
{
    // Read before FPrefix changes, because Text() strips the current prefix. Going from "$" to
    // "EUR " turns "$12" into "12" and then "EUR 12"; SetSuffix keeps the same order.
    const std::string value = Text();
    FPrefix = Value;
    SetText(value);
}

void TQuillEdit::SetSuffix(const std::string& Value)
{
    const std::string value = Text();
    FSuffix = Value;
    SetText(value);
}

void TQuillEdit::SetCanUndo(bool Value)
{
    if (FEditType == etPassword) return;
    FCanUndo = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TQuillEdit::SetModified(bool Value)
{
    // While loading or read-only, both the flag and the font colour stay as they are.
    if (Loading() || ReadOnly()) return;
    if (FShowModified) SetFontColor(Value ? FModifiedColor : FFontColor);
    TCustomEdit::SetModified(Value);
    FIsModified = Value;
}

std::string TQuillEdit::Version() const
{
    const std::uint32_t v = GetVersionNr();
    return Format("%d.%d.%d.%d", {int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)});
}

// ---- Money grouping and integer part

void TQuillEdit::ApplyMoneyGrouping()
{
    const std::u32string value = rtl::Utf8ToUtf32(Text());
    if (value.empty()) return;
    const int caret = HandleAllocated() ? ValueCaret() : 0;
    const std::u32string grouped = RegroupMoney(value, FAutoThousandSeparator);
    if (grouped != value) {
        // The regrouped text is the same value: no change of its own.
        FBlockChange = true;
        WriteRawValue(rtl::Utf32ToUtf8(grouped));
        // Reset here too, as HandleCommand clears the flag only if a change notification arrives;
        // left set, it would swallow the next real change.
        FBlockChange = false;
    }
    // Moves the caret by the growth in length: at 4 in "1234" it lands at 4 + 5 - 4 = 5 in
    // "1,234". This runs even when the text is unchanged, so a selection collapses.
    SetValueCaret(caret + static_cast<int>(grouped.size()) - static_cast<int>(value.size()));
}

int TQuillEdit::IntegerPartLength(const std::string& Value) const
{
    return controls::IntegerPartLength(rtl::Utf8ToUtf32(Value), FSigned && IsNumberKind(FEditType));
}

// ---- Validation and change

bool TQuillEdit::ValidateValue(const std::string& Value)
{
    // A handler that writes to the edit can come back here through Change; the nested call answers
    // true instead of recursing.
    if (FIsValidating) return true;
    FIsValidating = true;
    const rtl::ScopeExit validated([this] { FIsValidating = false; });
    // Without a handler each value is valid.
    bool valid = true;
    DoValueValidate(Value, valid);
    return valid;
}

void TQuillEdit::DoValueValidate(const std::string& Value, bool& IsValid)
{
    if (OnValueValidate) OnValueValidate(this, Value, IsValid);
}

bool TQuillEdit::TextIsURL() const { return LooksLikeURL(Text()); }

void TQuillEdit::Change()
{
    TCustomEdit::Change();
    if (FShowError && !Loading()) SetIsError(!ValidateValue(Text()));
}

void TQuillEdit::HandleCommand(TMessage& Message)
{
    // Stops the notification of a regrouping before the base class sees it, and is used up by that
    // one message.
    if (FBlockChange) {
        FBlockChange = false;
        return;
    }
    if (Transparent()) Invalidate();
    if (FShowURL) SetURLLook(TextIsURL());
    TCustomEdit::Dispatch(Message);
}

void TQuillEdit::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case CN_COMMAND:
        if (Message.WParamHi() == EN_CHANGE) HandleCommand(Message);
        else TCustomEdit::Dispatch(Message);
        return;
    case WM_COPY: HandleCopy(Message); return;
    case WM_CUT: HandleCut(Message); return;
    case WM_PASTE: HandlePaste(Message); return;
    case WM_CANCELMODE: HandleCancelMode(Message); return;
    default: TCustomEdit::Dispatch(Message); return;
    }
}

// ---- Selection

void TQuillEdit::SelectAll()
{
    const std::string value = Text();
    int start = 0;
    if (FShowURL) {
        const std::u32string text = rtl::Utf8ToUtf32(value);
        if (const size_t at = text.find(U"://"); at != std::u32string::npos) start = static_cast<int>(at) + 3;
        else if (const size_t mail = text.find(U"mailto:"); mail != std::u32string::npos) start = static_cast<int>(mail) + 7;
    }
    SetValueSel(start, ValueLength() - start);
}

void TQuillEdit::SelectBeforeDecimal()
{
    // For "12.50" the caret goes to 2 here and to 3 in SelectAfterDecimal; without a separator
    // both go to 0.
    const size_t at = rtl::Utf8ToUtf32(Text()).find(DecimalSeparator());
    SetValueCaret(at == std::u32string::npos ? 0 : static_cast<int>(at));
}

void TQuillEdit::SelectAfterDecimal()
{
    const size_t at = rtl::Utf8ToUtf32(Text()).find(DecimalSeparator());
    SetValueCaret(at == std::u32string::npos ? 0 : static_cast<int>(at) + 1);
}

// ---- Range lists

bool TQuillEdit::RangeStrToList(TRangeList& RangeList) const { return RangeList.StrToList(Text()); }

void TQuillEdit::ListToRangeStr(TRangeList& RangeList) { SetText(RangeList.ToRangeStr()); }
