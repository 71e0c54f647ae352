// Hints: the parameter hint for the call the caret is in, and the application's hint for the
// word or token under the mouse.
#pragma once

#include "memo/QuillMemo.h"

#include <string>

namespace memo {

// Shows and hides the memo's hints; the memo's hint members hand their work to it.
class TMemoHints {
public:
    explicit TMemoHints(TQuillCustomMemo& Memo) : FMemo(Memo) {}
    TMemoHints(const TMemoHints&) = delete;
    TMemoHints& operator=(const TMemoHints&) = delete;

    void DoGetParameterHint(const std::string& AToken, std::string& AParameterHint, bool& Handled);
    void ShowParameterHint();
    void HideHint();
    bool ParameterHintVisible() const;
    void FollowCaretWithHint();
    void SetAutoHintParameters(TAutoHintParameters Value);
    void SetAutoHintParameterDelay(int Value);
    void HandleHintShow(TMessage& Message);
    void ForgetHoverHint(int X, int Y);

private:
    // Leftwards from the caret to the opening of the call it is in: the called
    // name and the argument index; false when the caret is in no call.
    bool ScanCallAtCaret(const THintParameter& p, std::string& Token, int& Index) const;
    // The parts of the hint for the caret's call; false when there is none.
    bool ComputeParameterHint(std::string& Part1, std::string& Part2, std::string& Part3, int& Active);
    // The character (column, line) under a client point.
    TPoint CharacterAt(int X, int Y);

    TQuillCustomMemo& FMemo;
};

} // namespace memo
