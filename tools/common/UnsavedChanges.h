// Asking before a tool window throws away changes it has not saved: on closing
// (Alt+F4, the window's close button, File > Exit) and before another file replaces them.
#pragma once

#include <functional>
#include <string>

class TForm;

namespace tools {

struct TUnsavedChanges {
    // Whether the document holds changes its file does not.
    std::function<bool()> Modified;
    // Saves the document; false when it was not saved (the user was told why).
    std::function<bool()> Save;
    // What the question calls the document ("awkward.csv").
    std::function<std::string()> Name;
};

// Asks "Save the changes to NAME?" with Save, Discard and Cancel while the document is modified:
// Save saves first and goes on only when that worked, Discard goes on, Cancel stays.
// True when the caller may go on.
bool MayDropChanges(const TUnsavedChanges& Changes);

// Makes Form ask as MayDropChanges does before it closes; a close that is not
// allowed leaves the window open with everything as it was.
void AskBeforeClosing(TForm& Form, TUnsavedChanges Changes);

} // namespace tools
