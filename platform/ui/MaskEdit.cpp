// The masked edit: parsing the mask, placing typed characters, clearing
// positions, and the text with and without its fixed characters.
#include "platform/ui/MaskEdit.h"

#include <algorithm>
#include <cwctype>

#include "platform/rtl/Strings.h"
#include "platform/rtl/Utf32.h"
#include "platform/ui/VirtualKeys.h"

// Turns a mask string into a row of slots and keeps the edit's text laid out in them, one
// character per slot. Setting a mask, assigning text and pasting go through SetText, which fits
// the characters to the slots; typing and deleting change a copy of FChars directly. Both ways end
// in Show, which stores the row in FChars and hands the same row to the base edit. FChars must
// stay as long as FSlots, since both are indexed together. With no slots, the calls pass through
// to the plain edit.
void TMaskEdit::SetEditMask(const std::string& Value)
{
    // Read before anything is reset, because Text() depends on the old slots, blank and save flag.
    const std::string plain = Text();
    FMask = Value;
    FSlots.clear();
    FSaveLiterals = true;
    FBlank = U'_';
    std::u32string mask = rtl::Utf8ToUtf32(Value);
    // The trailing fields: ";save;blank".
    if (const auto last = mask.rfind(U';'); last != std::u32string::npos && last > 0) {
        // Two unescaped semicolons give both fields: "00/00;0;*" leaves the pattern "00/00", drops
        // fixed characters from Text and shows "*" as blank. With a single one, as in "00/00;0",
        // the field is the save flag.
        const auto before = mask.rfind(U';', last - 1);
        if (before != std::u32string::npos && (before == 0 || mask[before - 1] != U'\\')) {
            FSaveLiterals = mask.substr(before + 1, last - before - 1) != U"0";
            if (last + 1 < mask.size()) FBlank = mask[last + 1];
            mask.resize(before);
        } else if (mask[last - 1] != U'\\') {
            FSaveLiterals = mask.substr(last + 1) != U"0";
            mask.resize(last);
        }
    }
    int caseMode = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char32_t c = mask[i];
        // Tested before the lone "<", which would otherwise switch to lower case and leave ">" to
        // switch to upper.
        if (c == U'<' && i + 1 < mask.size() && mask[i + 1] == U'>') {
            caseMode = 0;
            ++i;
        } else if (c == U'>') {
            caseMode = 1;
        } else if (c == U'<') {
            caseMode = -1;
        } else if (c == U'!') {
            // Leading blanks: nothing to lay out here.
        } else if (c == U'\\' && i + 1 < mask.size()) {
            FSlots.push_back({mask[++i], 0, 0});
        } else if (c < 0x80 && std::string_view("09#LlAaCc").find(static_cast<char>(c)) != std::string_view::npos) {
            FSlots.push_back({0, static_cast<char>(c), caseMode});
        } else {
            FSlots.push_back({c, 0, 0});
        }
    }
    SetText(plain);
}

// Ch is both input and result: an accepted character comes back in the slot's case, a refused one
// unchanged. Fixed slots have Kind 0 and refuse everything.
bool TMaskEdit::Accepts(const TSlot& Slot, char32_t& Ch) const
{
    const bool digit = Ch >= U'0' && Ch <= U'9';
    const bool letter = Ch < 0x10000 && std::iswalpha(static_cast<wint_t>(Ch));
    bool ok = false;
    switch (Slot.Kind) {
    case '0':
    case '9': ok = digit; break;
    case '#': ok = digit || Ch == U'+' || Ch == U'-' || Ch == U' '; break;
    case 'L':
    case 'l': ok = letter; break;
    case 'A':
    case 'a': ok = letter || digit; break;
    case 'C':
    case 'c': ok = Ch >= 32; break;
    default: return false;
    }
    if (ok && Slot.Case > 0) Ch = static_cast<char32_t>(std::towupper(static_cast<wint_t>(Ch)));
    if (ok && Slot.Case < 0) Ch = static_cast<char32_t>(std::towlower(static_cast<wint_t>(Ch)));
    return ok;
}

// From itself counts, so callers pass the neighbouring index to move on. The answer is -1 when the
// walk leaves the mask or starts outside it.
int TMaskEdit::NextEditable(int From, int Step) const
{
    for (int i = From; i >= 0 && i < static_cast<int>(FSlots.size()); i += Step)
        if (FSlots[static_cast<std::size_t>(i)].Literal == 0) return i;
    return -1;
}

void TMaskEdit::BlankPositions(std::u32string& Chars, int From, int To) const
{
    for (int i = std::max(From, 0); i < To && i < static_cast<int>(Chars.size()); ++i)
        if (FSlots[static_cast<std::size_t>(i)].Literal == 0) Chars[static_cast<std::size_t>(i)] = FBlank;
}

std::string TMaskEdit::EditText() const { return TEdit::Text(); }

std::string TMaskEdit::Text() const
{
    if (!IsMasked()) return TEdit::Text();
    std::u32string out;
    for (std::size_t i = 0; i < FSlots.size(); ++i) {
        if (FSlots[i].Literal != 0) {
            if (FSaveLiterals) out.push_back(FSlots[i].Literal);
        } else {
            // An inner blank becomes a space instead of vanishing, so later characters find their
            // positions again when the text is passed to SetText.
            out.push_back(FChars[i] == FBlank ? U' ' : FChars[i]);
        }
    }
    const auto end = out.find_last_not_of(U' ');
    out.resize(end == std::u32string::npos ? 0 : end + 1);
    return rtl::Utf32ToUtf8(out);
}

void TMaskEdit::SetText(const std::string& Value)
{
    if (!IsMasked()) {
        TEdit::SetText(Value);
        return;
    }
    // The value's characters fill the positions in order; a fixed character
    // of the value that matches the mask's is taken as that position.
    const std::u32string value = rtl::Utf8ToUtf32(Value);
    std::u32string chars(FSlots.size(), FBlank);
    std::size_t v = 0;
    for (std::size_t i = 0; i < FSlots.size() && v < value.size(); ++i) {
        const TSlot& slot = FSlots[i];
        if (slot.Literal != 0) {
            chars[i] = slot.Literal;
            if (value[v] == slot.Literal) ++v;
            continue;
        }
        char32_t c = value[v++];
        // A refused character is used up and leaves its position blank: in "00/00", "1a34" becomes
        // "1_/34", while "1234" becomes "12/34".
        chars[i] = c != U' ' && Accepts(slot, c) ? c : FBlank;
    }
    // The loop above stops when the value runs out, so the remaining fixed characters are filled
    // in here.
    for (std::size_t i = 0; i < FSlots.size(); ++i)
        if (FSlots[i].Literal != 0) chars[i] = FSlots[i].Literal;
    Show(chars, NextEditable(0, 1) < 0 ? 0 : NextEditable(0, 1));
}

void TMaskEdit::Show(const std::u32string& Chars, int Caret)
{
    FChars = Chars;
    // Keeps Change from laying out again a text that comes from here.
    FShowing = true;
    TEdit::SetText(rtl::Utf32ToUtf8(Chars));
    SetSelStart(std::max(Caret, 0));
    SetSelLength(0);
    FShowing = false;
}

void TMaskEdit::Change()
{
    if (IsMasked() && !FShowing && rtl::Utf32ToUtf8(FChars) != TEdit::Text()) {
        const int caret = SelStart();
        const std::string taken = TEdit::Text();
        SetText(taken);
        // SetText left the caret at the first editable position; this puts it back where the edit
        // had it.
        SetSelStart(caret);
        // Laid out differently, the text changed once more and that change
        // was raised: raising this one too would report one edit twice.
        if (EditText() != taken) return;
    }
    TEdit::Change();
}

bool TMaskEdit::Complete() const
{
    for (std::size_t i = 0; i < FSlots.size(); ++i) {
        const char kind = FSlots[i].Kind;
        if ((kind == '0' || kind == 'L' || kind == 'A' || kind == 'C') && FChars[i] == FBlank) return false;
    }
    return true;
}

void TMaskEdit::KeyDown(unsigned short& Key, TShiftState Shift)
{
    if (!IsMasked() || ReadOnly() || (Key != VK_BACK && Key != VK_DELETE)) {
        TEdit::KeyDown(Key, Shift);
        return;
    }
    TEdit::KeyDown(Key, Shift);
    // The base call comes first, so a key it has set to 0 counts as handled and deletes nothing
    // here.
    if (Key == 0) return;
    // Backspace and Delete empty positions; the fixed characters stay.
    std::u32string chars = FChars;
    int from = SelStart(), to = SelStart() + SelLength();
    if (from == to) {
        // Fixed characters are stepped over: in "12/34" with the caret at 3, Backspace empties
        // position 1, giving "1_/34".
        if (Key == VK_BACK) from = NextEditable(from - 1, -1);
        else from = NextEditable(from, 1);
        if (from < 0) {
            Key = 0;
            return;
        }
        to = from + 1;
    }
    BlankPositions(chars, from, to);
    Show(chars, from);
    Key = 0;
}

void TMaskEdit::KeyPress(char32_t& Key)
{
    if (IsMasked() && Key == 8) {
        // Backspace emptied its position on the key-down already.
        Key = 0;
        return;
    }
    if (!IsMasked() || ReadOnly() || Key < 32) {
        TEdit::KeyPress(Key);
        return;
    }
    // The character goes to the next position that takes characters; one it
    // does not accept is dropped.
    const int at = NextEditable(SelStart(), 1);
    char32_t c = Key;
    Key = 0;
    if (at < 0 || !Accepts(FSlots[static_cast<std::size_t>(at)], c)) return;
    // A character typed over a selection replaces all of it.
    std::u32string chars = FChars;
    // Done only after the character is accepted, so a refused one leaves the selection intact, and
    // before the write below, which this could otherwise erase.
    BlankPositions(chars, SelStart(), SelStart() + SelLength());
    chars[static_cast<std::size_t>(at)] = c;
    // The caret skips fixed characters: after typing at position 1 of "00/00" it lands on 3. After
    // the last position it goes to the end, where further typing is dropped.
    const int next = NextEditable(at + 1, 1);
    Show(chars, next < 0 ? at + 1 : next);
}
