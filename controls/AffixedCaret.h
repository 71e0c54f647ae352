// The caret of an edit whose text is prefix + value + suffix: where the value
// lies in the text, and the rules that keep the caret and the selection inside
// it. The typed edit and the drop-down face share them.
#pragma once

#include <string_view>

class TCustomEdit;

namespace controls {

class TAffixedCaret {
public:
    TAffixedCaret(TCustomEdit& Edit, std::string_view Prefix, std::string_view Suffix);

    int PrefixLength() const noexcept { return FPrefix; }
    int ValueLength() const noexcept { return FValueEnd - FPrefix; }
    int ValueEnd() const noexcept { return FValueEnd; }
    // Selects inside the value, in value positions, clamped to it.
    void SetValueSel(int Start, int Length);
    void SetValueCaret(int Position) { SetValueSel(Position, 0); }

    // Home, End, Left, Right and Delete at the value's ends: true when the key
    // was used here (the caret moved or the key is refused) and goes no further.
    bool GuardKey(unsigned short Key, bool Shift);
    // After the edit's own key handling: a caret left in the prefix moves to
    // the value's start.
    void KeepOutOfPrefix();
    // After a mouse release: a caret in the prefix selects all; one in
    // the suffix goes to the value's end and a selection into the suffix stops there.
    void KeepInValueAfterClick();

private:
    TCustomEdit& FEdit;
    int FPrefix, FValueEnd;
    bool FHasPrefix, FHasSuffix;
};

} // namespace controls
