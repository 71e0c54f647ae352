// The correction of the word a keystroke ends, from the auto-correct table or OnWordComplete.
#pragma once

#include "memo/QuillMemo.h"

#include <string>

namespace memo {

// Corrects the word that ends at the memo's caret; the memo's CorrectWordAtCaret hands its work to it.
class TMemoAutoCorrector {
public:
    explicit TMemoAutoCorrector(TQuillCustomMemo& Memo) : FMemo(Memo) {}
    TMemoAutoCorrector(const TMemoAutoCorrector&) = delete;
    TMemoAutoCorrector& operator=(const TMemoAutoCorrector&) = delete;

    void CorrectWordAtCaret();

private:
    TQuillCustomMemo& FMemo;
};

} // namespace memo
