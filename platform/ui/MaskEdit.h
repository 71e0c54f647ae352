// An edit whose text follows an edit mask: fixed characters stay in place
// and each other position takes only the kind of character the mask allows.
// A mask is "pattern;save;blank": in the pattern 0 is a required digit, 9 an
// optional digit, # an optional digit or sign, L and l a required and an
// optional letter, A and a a required and an optional letter or digit, C and
// c a required and an optional character; > turns what follows to upper case,
// < to lower case, <> back to as typed; \ makes the next character fixed and
// any other character is fixed. save 0 leaves the fixed characters out of
// Text; blank is shown in empty positions ("_" when not given).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/EditControls.h"

class TMaskEdit : public TEdit {
    VISTRA_CLASS(TMaskEdit, TEdit)
    using TEdit::TEdit;

    const std::string& EditMask() const noexcept { return FMask; }
    // Lays the current text out in the new mask; an empty mask edits freely.
    void SetEditMask(const std::string& Value);
    bool IsMasked() const noexcept { return !FSlots.empty(); }
    // The text as shown, empty positions holding the blank character.
    std::string EditText() const;
    // The text without blanks (as spaces) and, when the mask says so, without its fixed characters.
    std::string Text() const override;
    void SetText(const std::string& Value) override;
    // Whether every required position holds a character.
    bool Complete() const;

protected:
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    // A change made around the mask (a paste, a cut) is laid out in it again
    // before the change is raised, once.
    void Change() override;

private:
    // One position of the mask: a fixed character, or a kind of character to type.
    struct TSlot {
        char32_t Literal = 0; // fixed when not 0
        char Kind = 0;        // 0 9 # L l A a C c
        int Case = 0;         // 1 upper, -1 lower
    };
    bool Accepts(const TSlot& Slot, char32_t& Ch) const;
    int NextEditable(int From, int Step) const;
    // Empties the positions from From up to To that take characters; fixed ones stay.
    void BlankPositions(std::u32string& Chars, int From, int To) const;
    void Show(const std::u32string& Chars, int Caret);
    std::string FMask;
    std::vector<TSlot> FSlots;
    bool FSaveLiterals = true;
    char32_t FBlank = U'_';
    // The typed characters by position (blank where none).
    std::u32string FChars;
    bool FShowing = false;
};
