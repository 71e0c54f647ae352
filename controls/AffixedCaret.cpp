/*
 * Turns positions counted within the value into positions in the whole text, and back, by way of
 * two bounds measured at construction. The bounds stay fixed, so a changed text or affix needs a
 * new object. GuardKey acts in place of the edit's own key handling, while the two Keep methods
 * correct the caret afterwards.
 */
#include "controls/AffixedCaret.h"

#include <algorithm>

#include "platform/rtl/Strings.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/VirtualKeys.h"

namespace controls {

// FValueEnd is built from FPrefix, so FPrefix must stay declared first. The max stops the value
// length going negative: prefix 2, suffix 3 and text 4 give max(2, 1) = 2, an empty value.
TAffixedCaret::TAffixedCaret(TCustomEdit& Edit, std::string_view Prefix, std::string_view Suffix)
    : FEdit(Edit), FPrefix(static_cast<int>(rtl::Utf8Length(Prefix))),
      FValueEnd(std::max(FPrefix, static_cast<int>(rtl::Utf8Length(Edit.GetText())) -
                                      static_cast<int>(rtl::Utf8Length(Suffix)))),
      FHasPrefix(!Prefix.empty()), FHasSuffix(!Suffix.empty())
{
}

void TAffixedCaret::SetValueSel(int Start, int Length)
{
    const int length = ValueLength();
    const int start = std::clamp(Start, 0, length);
    FEdit.SetSelStart(FPrefix + start);
    FEdit.SetSelLength(std::clamp(Length, 0, length - start));
}

bool TAffixedCaret::GuardKey(unsigned short Key, bool Shift)
{
    const int selectionEnd = FEdit.SelStart() + FEdit.SelLength();
    switch (Key) {
    case VK_RIGHT: return FHasSuffix && selectionEnd >= FValueEnd;
    case VK_LEFT: return FHasPrefix && selectionEnd <= FPrefix;
    case VK_DELETE: return FHasSuffix && selectionEnd >= FValueEnd && FEdit.SelLength() == 0;
    case VK_END:
        if (!FHasSuffix) return false;
        if (Shift) FEdit.Perform(EM_SETSEL, static_cast<WPARAM>(FEdit.CaretPos()), FValueEnd);
        else SetValueCaret(ValueLength());
        return true;
    case VK_HOME:
        if (!FHasPrefix) return false;
        if (Shift) FEdit.Perform(EM_SETSEL, static_cast<WPARAM>(FValueEnd), FPrefix);
        else SetValueCaret(0);
        return true;
    default: return false;
    }
}

void TAffixedCaret::KeepOutOfPrefix()
{
    if (FHasPrefix && FEdit.CaretPos() < FPrefix) SetValueCaret(0);
}

void TAffixedCaret::KeepInValueAfterClick()
{
    if (FHasPrefix && FEdit.CaretPos() < FPrefix) {
        FEdit.SelectAll();
        return;
    }
    if (!FHasSuffix) return;
    // With FPrefix 2 and FValueEnd 7, a selection 5 to 9 becomes SetValueSel(3, 2), which is 5 to
    // 7.
    if (FEdit.SelLength() == 0 && FEdit.CaretPos() > FValueEnd) SetValueCaret(ValueLength());
    else if (FEdit.SelStart() + FEdit.SelLength() > FValueEnd)
        SetValueSel(FEdit.SelStart() - FPrefix, FValueEnd - FEdit.SelStart());
}

} // namespace controls
