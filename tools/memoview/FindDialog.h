// memoview's find and replace dialog: what to find, what to put in its place, and whether
// case and whole words count.
#pragma once

#include "platform/ui/FindOptions.h"

#include <functional>
#include <string>

class TForm;

namespace memoview {

struct TFindRequest {
    std::string What;
    std::string With;
    bool MatchCase = false;
    bool WholeWord = false;
    // Forward from the caret, with the request's case and word rules.
    TFindOptions Options() const;
};

// What the Replace dialog's Find Next and Replace buttons do, the dialog staying open.
struct TReplaceSteps {
    std::function<void(const TFindRequest&)> FindNext;
    // Replaces the match that is selected, if one is, and finds the next.
    std::function<void(const TFindRequest&)> ReplaceOne;
};

// Shows the Find dialog over Owner filled from Request; true when the user chose Find Next with
// something to find, Request then holding the answers. Enter finds, Esc cancels.
bool AskFind(TForm& Owner, TFindRequest& Request);
// Shows the Replace dialog: Find Next and Replace run Steps while it stays open; true when the
// user chose Replace All with something to find. Request keeps the last answers either way.
bool AskReplace(TForm& Owner, TFindRequest& Request, const TReplaceSteps& Steps);

} // namespace memoview
