// TSarnSpinEdit's keyboard: stepping keys, Enter as Tab, the keypad decimal
// key, the typing lock, and the character filter of each kind.
#include <algorithm>

#include "grid/editcontrols/EditorLayout.h"
#include "grid/editcontrols/KeypadDecimal.h"
#include "grid/editcontrols/SarnSpinEdit.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/MessageQueue.h"

namespace {

bool IsDigit(char32_t Key) { return Key >= U'0' && Key <= U'9'; }

int CountOf(const std::u32string& Text, char32_t Key) { return static_cast<int>(std::count(Text.begin(), Text.end(), Key)); }

} // namespace

// The cut and paste lock is asked first, so a message it claims reaches neither the stepping keys
// nor the base class. The four stepping keys end here too; the rest goes on to the base class.
void TSarnSpinEdit::Dispatch(TMessage& Message)
{
    if (grid::CutOrPasteLocked(Message.Msg, FEditorEnabled, ReadOnly())) return;
    switch (Message.Msg) {
    case WM_KEYDOWN:
        // The stepping keys are used up here, before any key event sees them.
        switch (Message.WParam) {
        case VK_PRIOR: StepUp(true); return;
        case VK_NEXT: StepDown(true); return;
        case VK_UP: StepUp(false); return;
        case VK_DOWN: StepDown(false); return;
        default: break;
        }
        break;
    case WM_CHAR:
        // Replaced before the base class sees it, so AcceptsChar judges the character that will
        // really be typed. The separator is widened through unsigned char, as one above 127 could
        // otherwise turn negative and become another code.
        Message.WParam = grid::KeypadDecimal(static_cast<char32_t>(Message.WParam), Message.LParam, FExcelStyleDecimalSeparator,
                                             static_cast<unsigned char>(FormatSettings().DecimalSeparator));
        break;
    default: break;
    }
    TCustomEdit::Dispatch(Message);
}

void TSarnSpinEdit::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TCustomEdit::KeyDown(Key, Shift);
    // The base class has already had Enter; Key is a reference, so the caller gets Tab back in its
    // place.
    if (Key == VK_RETURN && FReturnIsTab) {
        Key = VK_TAB;
        // Posted, so the focus moves on once this key is done, as the Tab key would move it.
        PostMessage(Handle(), WM_NEXTDLGCTL, 0, 0);
    }
    // Delete sends no character, so the filter in KeyPress cannot stop it in a locked edit.
    if (Key == VK_DELETE && !FEditorEnabled) Key = 0;
}

void TSarnSpinEdit::KeyPress(char32_t& Key)
{
    TCustomEdit::KeyPress(Key);
    // A key of 0 is already used up and needs no filtering.
    if (Key != 0 && !AcceptsChar(Key)) Key = 0;
}

bool TSarnSpinEdit::AcceptsChar(char32_t& Key)
{
    // Backspace depends on the lock alone. It returns before the precision check below, so a full
    // set of decimals can still be erased.
    if (Key == 8) return FEditorEnabled;
    const TFormatSettings& fs = FormatSettings();
    const char32_t decimal = static_cast<unsigned char>(fs.DecimalSeparator);
    const char32_t thousand = static_cast<unsigned char>(fs.ThousandSeparator);
    const char32_t timeSep = static_cast<unsigned char>(fs.TimeSeparator);
    const char32_t dateSep = static_cast<unsigned char>(fs.DateSeparator);
    const bool numeric = FSpinType == sptNormal || FSpinType == sptFloat;
    // Outside its own kind a separator passes only where it doubles as a number character.
    auto numberCharacter = [&](char32_t c) { return numeric && (c == decimal || c == thousand || c == U'-' || c == U'+'); };

    bool result = Key == decimal || Key == thousand || Key == timeSep || Key == dateSep || IsDigit(Key) || Key == U'-' ||
                  (Key < 32 && Key != U'\r');
    // If '.' is both the time and the decimal separator, a real number still takes it here, while
    // ':' is refused.
    if (Key == timeSep && FSpinType != sptTime) result = numberCharacter(timeSep);
    if (Key == dateSep && FSpinType != sptDate) result = numberCharacter(dateSep);
    // The start is clamped because substr throws when it lies past the end; a length that is too
    // long is simply cut.
    const std::u32string selected = FText32.substr(static_cast<std::size_t>(std::min(SelStart(), static_cast<int>(FText32.size()))),
        static_cast<std::size_t>(SelLength()));
    // A minus goes only at the start, and a second one only over a selection holding the first:
    // "-5" with everything selected takes it, with nothing selected it does not.
    if (Key == U'-') result = SelStart() == 0 && (CountOf(FText32, U'-') == 0 || CountOf(selected, U'-') > 0);

    switch (FSpinType) {
    case sptNormal: result = result && (IsDigit(Key) || Key == U'-'); break;
    case sptFloat:
        if (Key == 27 || Key == U'\r') break;
        if (Key == thousand) result = false;
        // In "1.5" a second point is refused, unless the selection being replaced contains the
        // first.
        if (Key == decimal && CountOf(FText32, decimal) > 0 && CountOf(selected, decimal) == 0) result = false;
        // With a precision of 2, "1.25" takes nothing more after the point, but digits may still
        // go in before it. A selection lifts the limit, since typing replaces it.
        if (FPrecision > 0 && SelLength() == 0) {
            const auto point = FText32.find(decimal);
            if (point != std::u32string::npos && CaretPos() > static_cast<int>(point) &&
                static_cast<int>(FText32.size() - point - 1) >= FPrecision)
                result = false;
        }
        break;
    case sptTime:
        if (Key == timeSep && CountOf(FText32, timeSep) >= 2) result = false;
        break;
    case sptDate: break;
    }
    if (!FEditorEnabled && Key >= 32) result = false;
    return result;
}

void TSarnSpinEdit::HandleEnter(TMessage& Message)
{
    TCustomEdit::HandleEnter(Message);
    // A locked edit selects all even when entered by a mouse press.
    if (AutoSelect() && !FEditorEnabled) SelectAll();
}

void TSarnSpinEdit::HandleExit(TMessage& Message)
{
    // The text is rewritten only when its value lies outside the range, so a value within it keeps
    // the form it was typed in.
    switch (FSpinType) {
    case sptNormal:
        if (const int v = Value(); LimitInt(v) != v) SetValue(v);
        break;
    case sptFloat:
        if (const double v = FloatValue(); LimitFloat(v) != v) SetFloatValue(v);
        break;
    case sptDate:
        if (const TDateTime v = DateValue(); LimitDate(v) != v) SetDateValue(v);
        break;
    case sptTime:
        if (const TDateTime v = TimeValue(); LimitDate(v) != v) SetTimeValue(v);
        break;
    }
    TCustomEdit::HandleExit(Message);
}
