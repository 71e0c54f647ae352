// The correction of the word a keystroke ends, from the auto-correct table or OnWordComplete.
#pragma once

#include "memo/services/MemoServiceRoles.h"

#include <string>

class TAutoCorrect;

namespace memo {

// What correcting a word asks of the memo beyond its lines, caret and edits: its table, the
// word typed up to the caret, and its OnWordComplete handler.
class TAutoCorrectorOwner : public TServiceLines, public TServiceCaret, public TServiceEdits {
public:
    virtual TAutoCorrect& AutoCorrect() = 0;
    virtual std::string WordTillCursor() = 0;
    // Whether a handler takes finished words, and handing it one.
    virtual bool ReportsWordComplete() = 0;
    virtual void WordComplete(const std::string& Word, std::string& Replacement) = 0;

protected:
    ~TAutoCorrectorOwner() = default;
};

// Corrects the word that ends at the memo's caret; the memo's CorrectWordAtCaret hands its work to it.
class TMemoAutoCorrector {
public:
    explicit TMemoAutoCorrector(TAutoCorrectorOwner& Owner) : FOwner(Owner) {}
    TMemoAutoCorrector(const TMemoAutoCorrector&) = delete;
    TMemoAutoCorrector& operator=(const TMemoAutoCorrector&) = delete;

    void CorrectWordAtCaret();

private:
    TAutoCorrectorOwner& FOwner;
};

} // namespace memo
