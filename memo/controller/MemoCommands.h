// The memo's editing commands (caret moves, typing, deleting, tabs, new lines) and the keys and
// messages that run them.
#pragma once

#include "memo/QuillMemo.h"

#include <string>

namespace memo {

// Runs the memo's commands; the memo's command members and its key and message handlers hand
// their work to it.
class TMemoCommands {
public:
    using TCaretOrder = TQuillCustomMemo::TCaretOrder;

    explicit TMemoCommands(TQuillCustomMemo& Memo) : FMemo(Memo) {}
    TMemoCommands(const TMemoCommands&) = delete;
    TMemoCommands& operator=(const TMemoCommands&) = delete;

    bool IsSymbolDelimiter(char32_t Ch);
    void MoveCaret(int DX, int DY, TShiftState Shift, TCaretOrder Order = TCaretOrder::AsSeen);
    void MovePage(int Dir, TShiftState Shift);
    void CaretHome(TShiftState Shift);
    void CaretEnd(TShiftState Shift);
    void InsertChar(char32_t Ch);
    void DeleteChar(int ACurX0, int ACurY0);
    void DeleteCharBack();
    void DeleteWordBack();
    std::string SmartTabText() const;
    void InsertTab(TShiftState Shift);
    std::string AutoIndentText() const;
    void InsertNewLine();
    void ExecuteKeyCommand(unsigned Key, TShiftState Shift);
    // After the control's own handling of a key-down; a key it takes comes back as 0.
    void KeyDown(unsigned short& Key, TShiftState Shift);
    void KeyPress(char32_t& Key);
    // A message the control has handled, while the memo is not being destroyed.
    void HandleMessage(TMessage& Message);

private:
    using TVerticalGoal = TQuillCustomMemo::TVerticalGoal;
    using TBidiPiece = TQuillCustomMemo::TBidiPiece;

    bool ExtendAllowed(TShiftState Shift) const;
    void ApplySelectionRule(bool Extend);
    void WordLeft();
    void WordRight();
    // Ctrl+Left/Right on a line holding right-to-left script: the caret goes to the next word start
    // in the direction as the line is seen. False where the line holds none.
    bool WordMoveAsSeen(int Dir);
    // Puts the caret, moved from (OldX, OldY) to another line, under the x it had there, or under
    // the x Goal kept when it still stands where Goal left it; gives that x.
    int KeepScreenX(int OldY, int OldX, const TVerticalGoal& Goal);
    int SmartUnindentColumn(int CX, int CY) const;

    TQuillCustomMemo& FMemo;
};

} // namespace memo
