// memoview's find and replace dialog: what to find, what to put in its place, and whether
// case and whole words count.
#pragma once

#include "platform/graphics/Types.h"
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

// What a button does to the text behind the dialog, the dialog staying open.
using TFindStep = std::function<void(const TFindRequest&)>;

// Where on the screen the match a step selected stands (empty: none): the dialog moves off it.
using TMatchPlace = std::function<TRect()>;

// What the Replace dialog's Find Next, Replace and Replace All buttons do.
struct TReplaceSteps {
    TFindStep FindNext;
    // Replaces the match that is selected, if one is, and finds the next.
    TFindStep ReplaceOne;
    TFindStep ReplaceAll;
};

// Shows the Find dialog over Owner filled from Request: Find Next (Enter) runs FindNext with the
// answers while the dialog stays open, so a second Enter finds the next match instead of typing
// over the one selected, and moves off the match found; Close (Esc) ends it. Request keeps the
// last answers.
void AskFind(TForm& Owner, TFindRequest& Request, const TFindStep& FindNext, const TMatchPlace& Match);
// Shows the Replace dialog: each of its buttons runs its step of Steps while the dialog stays
// open, as the Find dialog does; Close (Esc) ends it. Request keeps the last answers.
void AskReplace(TForm& Owner, TFindRequest& Request, const TReplaceSteps& Steps, const TMatchPlace& Match);

} // namespace memoview
