// The typed-character rules of each edit type, free of any window.
#include "controls/TypedCharFilter.h"

#include <algorithm>

#include "controls/QuillEditInput.h"
#include "platform/rtl/Strings.h"

namespace controls {

namespace {

using TAction = TTypedOutcome::TAction;
using TModified = TTypedOutcome::TModified;

constexpr char32_t LineFeed = 10, Tab = 9;

// An empty value never counts as selected, so callers handle it separately.
bool WholeValueSelected(const TTypedState& S)
{
    return !S.Value.empty() && S.SelLength > 0 && S.SelStart <= 0 &&
           S.SelStart + S.SelLength >= static_cast<int>(S.Value.size());
}

// The value with the selection cut out.
std::u32string OutsideSelection(const TTypedState& S)
{
    std::u32string outside = S.Value;
    // The clamp keeps erase from throwing on a start outside the value. A length that runs past
    // the end is cut short by erase itself.
    const int start = std::clamp(S.SelStart, 0, static_cast<int>(S.Value.size()));
    outside.erase(static_cast<size_t>(start), static_cast<size_t>(std::max(S.SelLength, 0)));
    return outside;
}

// Nothing happens; Modified may still mark the attempt.
TTypedOutcome Refuse(TModified Modified = TModified::Unchanged)
{
    TTypedOutcome outcome;
    outcome.Modified = Modified;
    outcome.Finished = true;
    return outcome;
}

// Unlike Refuse this leaves Finished false, so the character is not inserted but the common
// after-steps still follow.
TTypedOutcome Drop() { return {}; }

// The character replaces the selection held in S, so a rule that wants to overwrite something
// changes S before calling this.
TTypedOutcome Insert(const TTypedState& S, char32_t Key, TModified Modified = TModified::Unchanged)
{
    TTypedOutcome outcome;
    outcome.Action = TAction::Insert;
    outcome.Key = Key;
    outcome.State = S;
    outcome.Modified = Modified;
    return outcome;
}

// The new value comes with an empty selection at Caret.
TTypedOutcome Write(std::u32string Value, int Caret, TModified Modified, bool Finished)
{
    TTypedOutcome outcome;
    outcome.Action = TAction::Write;
    outcome.State = {std::move(Value), Caret, 0, Caret};
    outcome.Modified = Modified;
    outcome.Finished = Finished;
    return outcome;
}

// Caret position right behind the decimal separator, or 0 when there is none. With a point as
// separator "12.50" gives 3.
int AfterDecimal(const std::u32string& Value)
{
    const size_t at = Value.find(DecimalSeparator());
    return at == std::u32string::npos ? 0 : static_cast<int>(at) + 1;
}

// A minus toggles the sign wherever the caret stands, and the caret moves along with its text:
// "12" with caret 2 becomes "-12" with caret 3, and a second minus turns it back.
TTypedOutcome IntegerSign(const TTypedState& S)
{
    // Toggling would keep the selected digits, so a fully selected value is replaced by a lone
    // minus instead.
    if (WholeValueSelected(S)) return Write(U"-", 1, TModified::Unchanged, true);
    if (S.Value.empty()) return Write(U"-", 1, TModified::Unchanged, false);
    if (S.Value.find(U'-') != std::u32string::npos)
        return Write(S.Value.substr(1), std::max(0, S.Caret - 1), TModified::Unchanged, false);
    return Write(U"-" + S.Value, S.Caret + 1, TModified::Set, false);
}

// Toggles like IntegerSign, but both directions mark the value as modified and finish the
// handling. The callers come here only without a selection; otherwise the minus is inserted over
// the selected text.
TTypedOutcome DecimalSign(const TTypedState& S)
{
    if (S.Value.find(U'-') != std::u32string::npos)
        return Write(S.Value.substr(1), std::max(0, S.Caret - 1), TModified::Set, true);
    return Write(U"-" + S.Value, S.Caret + 1, TModified::Set, true);
}

// With every decimal typed a digit overwrites the next decimal (the state's
// selection grows to it); a separator or a digit at the end is refused.
bool DecimalsFullBlocks(TTypedState& S, char32_t Key, int Precision)
{
    // A selection makes room by being replaced, so the limit is not applied to it.
    if (S.SelLength > 0 || !DecimalsFull(S.Value, S.Caret, Precision)) return false;
    if (!IsDigit(Key) && Key != DecimalSeparator()) return false;
    if (IsDigit(Key) && S.Caret < static_cast<int>(S.Value.size())) {
        // Returning false lets the caller go on to Insert, which then uses this one-character
        // selection. With "1.25", caret 2 and the decimals full, typing 7 replaces the 2 and gives
        // "1.75".
        S.SelStart = S.Caret;
        S.SelLength = 1;
        return false;
    }
    return true;
}

// A decimal separator typed into an empty value comes with its leading zero.
bool ZeroLeadIn(const TTypedState& S, char32_t Key)
{
    return S.Value.empty() && S.Caret == 0 && Key == DecimalSeparator();
}

// The order of the tests matters: separators are settled before the count of decimals, and the
// sign comes last. S is a copy because DecimalsFullBlocks may change its selection.
TTypedOutcome FloatRules(const TTypedRules& R, TTypedState S, char32_t Key)
{
    const char32_t decimal = DecimalSeparator(), thousand = ThousandSeparator();
    if ((Key == U',' || Key == U'.') && Key != decimal && Key != thousand) return Refuse();
    if (Key != Tab && Key != U',' && Key != U'-' && Key != U'.' && !IsDigit(Key)) return Drop();
    const std::u32string selected = S.Value.substr(static_cast<size_t>(std::clamp(S.SelStart, 0, static_cast<int>(S.Value.size()))),
                                                   static_cast<size_t>(std::max(S.SelLength, 0)));
    // A separator inside the selection is about to be replaced, so typing a new one over it is not
    // a second separator.
    if (Key == decimal && selected.find(decimal) == std::u32string::npos) {
        if (S.Value.find(decimal) != std::u32string::npos) {
            // A second separator is not inserted; the caret jumps behind the existing one, as from
            // 1 to 3 in "12.50".
            if (R.Precision > 0) return Write(S.Value, AfterDecimal(S.Value), TModified::Unchanged, true);
            return Refuse();
        }
        if (R.Precision == 0) return Refuse();
    }
    // Reached with a comma only when it is the decimal separator. Replacing a selection that holds
    // one comma does not excuse another comma left outside it.
    if (Key == U',' && thousand != U',' && OutsideSelection(S).find(U',') != std::u32string::npos) return Refuse();
    if ((Key == thousand || Key == decimal) && !SeparatorPlacementAllows(S.Value, S.Caret)) return Refuse();
    if (DecimalsFullBlocks(S, Key, R.Precision)) return Refuse();
    if (ZeroLeadIn(S, Key)) return Write(std::u32string{U'0', Key}, 2, TModified::Set, true);
    if (Key == U'-' && S.SelLength == 0) return DecimalSign(S);
    return Insert(S, Key);
}

// Thousand separators cannot be typed here. They come from grouping the value again, which the
// outcome requests through Regroup.
TTypedOutcome MoneyRules(const TTypedRules& R, TTypedState S, char32_t Key)
{
    const char32_t decimal = DecimalSeparator();
    if (Key == decimal && (S.Value.find(decimal) != std::u32string::npos || R.Precision == 0)) {
        if (R.Precision <= 0) return Refuse();
        // Over the whole value the separator starts a zero amount's decimals.
        if (WholeValueSelected(S)) {
            const std::u32string zero = rtl::Utf8ToUtf32(FormatThousands(0, R.Precision));
            return Write(zero, AfterDecimal(zero), TModified::Clear, true);
        }
        return Write(S.Value, AfterDecimal(S.Value), TModified::Unchanged, true);
    }
    if (Key != Tab && Key != U'-' && Key != decimal && !IsDigit(Key)) return Drop();
    if (Key == decimal && !SeparatorPlacementAllows(S.Value, S.Caret)) return Refuse();
    if (DecimalsFullBlocks(S, Key, R.Precision)) return Refuse();
    if (ZeroLeadIn(S, Key)) return Write(std::u32string{U'0', Key}, 2, TModified::Set, true);
    if (Key == U'-' && S.SelLength == 0) return DecimalSign(S);
    TTypedOutcome outcome = Insert(S, Key);
    // Builds the value as it will stand after the insertion, only to decide on Regroup; the
    // insertion itself is left to whoever carries out the outcome. An empty value, a lone minus or
    // a just typed decimal separator asks for no grouping.
    std::u32string typed = OutsideSelection(S);
    if (Key != Tab) typed.insert(static_cast<size_t>(std::clamp(S.SelStart, 0, static_cast<int>(typed.size()))), 1, Key);
    outcome.Regroup = !typed.empty() && typed != U"-" && Key != decimal;
    return outcome;
}

} // namespace

// Runs the rules common to the edit types first, then the rules of the one type. It changes no
// window and not its arguments: the caller has to carry out the returned outcome.
TTypedOutcome FilterTypedChar(const TTypedRules& R, const TTypedState& S, char32_t Key, bool CtrlHeld)
{
    const char32_t decimal = DecimalSeparator();
    if (R.LengthLimit > 0 && S.SelLength == 0 && IntegerPartLength(S.Value, R.Signed && IsNumberKind(R.EditType)) > R.LengthLimit) {
        const size_t at = S.Value.find(decimal);
        // Behind the decimal separator typing does not lengthen the integer part, so the limit
        // applies only up to it. A value without a separator counts as integer part throughout.
        const bool beforeDecimal = at == std::u32string::npos || S.Caret <= static_cast<int>(at);
        // The separator and the sign of a signed number pass the limit, since neither adds a digit
        // to the integer part.
        const bool allowedAnyway = Key == decimal || (Key == U'-' && R.Signed && IsNumberKind(R.EditType));
        if (beforeDecimal && !allowedAnyway) return Refuse();
    }
    if (Key == LineFeed) return Refuse();
    // Concerns the number kinds only; hex, range and text types still see the minus in their own
    // rules below.
    if (Key == U'-' && IsNumberKind(R.EditType) && !R.Signed) return Refuse();

    switch (R.EditType) {
    case etString:
    case etPassword: return Insert(S, Key, TModified::Set);
    case etNumeric:
        if (Key == U'-') return IntegerSign(S);
        if (IsDigit(Key) || Key == Tab || CtrlHeld) return Insert(S, Key);
        return Drop();
    case etUppercase: return Insert(S, rtl::UnicodeUpper(Key));
    case etLowerCase: return Insert(S, rtl::UnicodeLower(Key));
    case etMixedCase: {
        std::u32string typed = OutsideSelection(S);
        const int at = std::clamp(S.SelStart, 0, static_cast<int>(typed.size()));
        typed.insert(static_cast<size_t>(at), 1, Key);
        // MixedCase works on the full text, so the value is rewritten instead of inserting one
        // key. The caret goes behind the typed character.
        return Write(MixedCase(typed), at + 1, TModified::Set, false);
    }
    case etFloat: return FloatRules(R, S, Key);
    case etMoney: return MoneyRules(R, S, Key);
    case etRange: {
        const bool separator = Key == U',' || Key == U'-' || Key == U';';
        if (!separator && !IsDigit(Key) && Key != Tab) return Refuse();
        // A misplaced separator is refused but still marks the value as modified, unlike the
        // foreign characters refused above.
        if (separator && !RangeSeparatorAllows(S.Value, S.Caret)) return Refuse(TModified::Set);
        return Insert(S, Key, TModified::Set);
    }
    case etHex:
    case etAlphaNumeric:
    case etValidChars: {
        bool accepted = false;
        if (R.EditType == etHex) accepted = Key == U'-' || IsDigit(Key) || IsHexLetter(Key) || Key == Tab;
        else if (R.EditType == etAlphaNumeric) accepted = IsDigit(Key) || IsAsciiLetter(Key) || Key == Tab;
        else accepted = R.ValidChars.find(Key) != std::u32string::npos;
        return accepted ? Insert(S, Key, TModified::Set) : Drop();
    }
    }
    return Drop();
}

} // namespace controls
