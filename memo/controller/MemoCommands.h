// The memo's editing commands (caret moves, typing, deleting, tabs, new lines) and the keys and
// messages that run them.
#pragma once

#include "memo/controller/MemoCaret.h"
#include "platform/graphics/ControlEnums.h"
#include "platform/ui/VirtualKeys.h"

#include <string>

struct TMessage;

namespace memo {

// The memo's editing options, as a command reads them.
struct TEditOptions {
    bool EnhancedHomeKey = false;
    bool Overwrite = false;
    int TabSize = 8;
    bool SmartTabs = false;
    bool AutoIndent = false;
    bool UndoLineByLine = false;
    bool DelErase = false;
    bool SelectSingleLine = false;
    bool WantTab = false;
    TEditCharCase CharCase = ecNormal;
};

// What the commands ask of the memo beyond its lines, caret, edits and view: the x a vertical
// move keeps, lines as they are seen, the editing options, the memo's own commands and events,
// and the completion list's part in the keys.
class TCommandsOwner : public TServiceLines, public TServiceCaret, public TServiceEdits, public TControlLines,
                       public TControlCaret, public TControlEdits, public TControlView {
public:
    virtual TVerticalGoal TakeVerticalGoal() = 0;
    virtual void KeepVerticalGoal(const TVerticalGoal& Goal) = 0;
    // The symbol characters of the styler in use; none without a styler.
    virtual const std::u32string* SymbolDelimiters() = 0;
    // The laid-out piece of Line that column Col lies in, and where the caret goes from column
    // At of it one step to the right (Dir 1) or left (-1) as the line is seen.
    virtual TSeenPiece SeenPiece(int Line, int Col) = 0;
    virtual int StepInSeenPiece(int Line, const TSeenPiece& Piece, int At, int Dir) = 0;
    virtual int RowHeight() = 0;
    virtual int TextAreaHeight() = 0;
    virtual void SetExpandNode(int Line, bool Value) = 0;
    virtual bool CaretOnFoldedSummary() = 0;

    // The editing options, read at once; the insert key alone writes one of them.
    virtual TEditOptions EditOptions() = 0;
    virtual void SetOverwrite(bool Value) = 0;

    // The memo's own commands, which a descendant may take over, and its events.
    virtual void GiveClipboardCommand(TClipboardCommand Command) = 0;
    virtual void EscapePressed() = 0;
    virtual bool AllowsOverwriteToggle() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void Find() = 0;
    virtual void Replace() = 0;
    virtual void TextChanged() = 0;
    virtual void RunChecker(char32_t Key) = 0;
    virtual void CorrectWordAtCaret() = 0;
    virtual void ControlKeyPress(char32_t& Key) = 0;
    virtual void MenuCommand(int Command) = 0;
    virtual void DropFiles(TMessage& Message) = 0;
    virtual void OfferSelectedText() = 0;
    virtual void ThemeChanged() = 0;
    // The caret blinks anew from a key, shown unless it is hidden.
    virtual void RestartCaretBlink() = 0;

    // The parameter hint.
    virtual bool ParameterHintsAllowed() = 0;
    virtual void SetAutoHintAllowed(bool Value) = 0;
    virtual void ShowParameterHint() = 0;
    virtual void HideHint() = 0;

    // The completion list's part in the keys.
    virtual void CompletionKeyDown() = 0;
    virtual bool CompletionListTakesKeys() = 0;
    virtual void CompletionListKeyDown(unsigned short Key) = 0;
    virtual void CompletionListKeyPress(char32_t& Key) = 0;
    virtual bool CompletionActive() = 0;
    virtual void OpenCompletionOnRequest() = 0;
    // The list opened by Ctrl+Space holds back typed characters until the next key goes down.
    virtual bool CompletionHoldsTypedKeys() = 0;
    virtual void CheckCompletionTrigger(char32_t Key) = 0;

protected:
    ~TCommandsOwner() = default;
};

// Runs the memo's commands; the memo's command members and its key and message handlers hand
// their work to it.
class TMemoCommands {
public:
    // The arrows move as a line is seen; deleting backwards steps in the text's order.
    enum class TCaretOrder { AsSeen, InText };

    explicit TMemoCommands(TCommandsOwner& Owner) : FOwner(Owner) {}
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
    bool ExtendAllowed(TShiftState Shift) const;
    void ApplySelectionRule(bool Extend);
    void CollapseSelectionAtCaret();
    void WordLeft();
    void WordRight();
    // Ctrl+Left/Right on a line holding right-to-left script: the caret goes to the next word start
    // in the direction as the line is seen. False where the line holds none.
    bool WordMoveAsSeen(int Dir);
    // Puts the caret, moved from (OldX, OldY) to another line, under the x it had there, or under
    // the x Goal kept when it still stands where Goal left it; gives that x.
    int KeepScreenX(int OldY, int OldX, const TVerticalGoal& Goal);
    int SmartUnindentColumn(int CX, int CY) const;

    TCommandsOwner& FOwner;
    // Ctrl+Shift+Space showed the hint: its space is not typed.
    bool FSwallowSpace = false;
};

} // namespace memo
