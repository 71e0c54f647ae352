// The per-kind character rules of the normal cell editor.
#include "grid/interact/EditCharFilter.h"

#include <cwctype>

namespace grid {

namespace {

// Judges one typed character against the editor's kind, text and selection. FilterEditChar picks
// the rule by kind and answers accepted, dropped silently, or refused with a beep; for the
// case-changing kinds it rewrites the character instead of refusing it. The helpers keep no state,
// so the answer rests on the context passed in.
constexpr char32_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27;

bool IsControlKey(char32_t Ch) { return Ch == Backspace || Ch == Tab || Ch == Enter || Ch == Esc; }
bool IsDigit(char32_t Ch) { return Ch >= U'0' && Ch <= U'9'; }

bool Holds(const std::u32string& Text, char32_t Ch) { return Text.find(Ch) != std::u32string::npos; }

// The typed character will replace the selection, so a sign or separator found in it does not
// count as already present. A start outside the text gives an empty string, and substr cuts a
// length that runs past the end.
std::u32string Selected(const TEditCharContext& C)
{
    if (C.SelLength <= 0 || C.SelStart < 0 || C.SelStart > static_cast<int>(C.Text.size())) return {};
    return C.Text.substr(static_cast<std::size_t>(C.SelStart), static_cast<std::size_t>(C.SelLength));
}

// A minus sign is only ever the first character, and only one.
bool MinusFits(const TEditCharContext& C)
{
    // With "-12" and the caret at 0 a second minus is refused, but with the "-" selected it is
    // taken, since it replaces the old one.
    return (C.SelStart == 0 && !Holds(C.Text, U'-')) || Holds(Selected(C), U'-');
}

using V = TCharVerdict;

V Verdict(bool Accepted, V Refusal) { return Accepted ? V::Accepted : Refusal; }

TCharVerdict FilterFloat(const TEditCharContext& C, char32_t Ch)
{
    if (IsControlKey(Ch) || IsDigit(Ch)) return V::Accepted;
    // When both separators are the same character this test is passed over and the decimal rule
    // below decides.
    if (Ch == C.ThousandSeparator && Ch != C.DecimalSeparator) return V::Dropped;
    // One decimal separator at most: in "1.5" another is dropped, unless the selection covers the
    // first.
    if (Ch == C.DecimalSeparator) return Verdict(!Holds(C.Text, Ch) || Holds(Selected(C), Ch), V::Dropped);
    if (Ch == U'-') return C.Kind == edFloat ? Verdict(MinusFits(C), V::Beep) : V::Dropped;
    // Clipboard control characters go on while Ctrl is held.
    return Verdict(C.Ctrl && Ch < 32, V::Dropped);
}

bool InValidChars(const TEditCharContext& C, char32_t Ch)
{
    // A ValidChars text that is not empty decides alone; the character set is then not consulted.
    if (!C.ValidChars.empty()) return Holds(C.ValidChars, Ch);
    // The range test must come first, because the set covers 8-bit characters only.
    return Ch < 256 && C.ValidCharSet.test(Ch);
}

} // namespace

bool IsNormalEditorKind(TEditorType Kind) noexcept
{
    switch (Kind) {
    case edNormal: case edNumeric: case edPositiveNumeric: case edFloat: case edCapital: case edMixedCase:
    case edPassword: case edLowerCase: case edUpperCase: case edValidChars: case edPositiveFloat:
        return true;
    default:
        return false;
    }
}

TCharVerdict FilterEditChar(const TEditCharContext& C, char32_t& Ch)
{
    switch (C.Kind) {
    case edNormal: case edPassword: case edMixedCase:
        return V::Accepted;
    case edNumeric:
        return Verdict(IsControlKey(Ch) || IsDigit(Ch) || (Ch == U'-' && C.SelStart == 0 && !Holds(C.Text, U'-')),
                       V::Beep);
    case edPositiveNumeric:
        return Verdict(IsControlKey(Ch) || IsDigit(Ch), V::Beep);
    case edFloat: case edPositiveFloat:
        return FilterFloat(C, Ch);
    case edCapital: case edUpperCase:
        // Codes below 32 are control keys and go on unchanged.
        if (Ch >= 32) Ch = static_cast<char32_t>(std::towupper(static_cast<wint_t>(Ch)));
        return V::Accepted;
    case edLowerCase:
        if (Ch >= 32) Ch = static_cast<char32_t>(std::towlower(static_cast<wint_t>(Ch)));
        return V::Accepted;
    case edValidChars:
        return Verdict(Ch == Backspace || Ch == Enter || Ch == Esc || InValidChars(C, Ch), V::Beep);
    default:
        return V::Dropped;
    }
}

} // namespace grid
