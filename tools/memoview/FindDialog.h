// memoview's find and replace dialog: what to find, what to put in its place, and whether
// case and whole words count.
#pragma once

#include "platform/ui/FindOptions.h"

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

// Shows the dialog over Owner filled from Request ("Find", or "Replace" with the replacement
// field); true when the user chose Find Next or Replace All with something to find, Request
// then holding the answers. Enter chooses, Esc cancels.
bool AskFind(TForm& Owner, TFindRequest& Request, bool Replace);

} // namespace memoview
