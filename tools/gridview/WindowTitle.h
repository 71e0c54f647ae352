// gridview's window title, put together from parts that different owners keep: the name of what
// the window shows, the mark of unsaved changes, a note on the last save, and the last answer of
// an option's events. Setting one part keeps the others, so an answer never hides the "*".
// An answer lasts until the next change of the cells or the next save: an old one would pass
// for news about the file as it now is.
#pragma once

#include <memory>
#include <string>

class TForm;

namespace gridview {

class TWindowTitle {
public:
    // The name starts as the form's caption; Esc in the window clears the answer.
    static std::shared_ptr<TWindowTitle> Attach(TForm& Form);

    // "gridview - people.csv"
    void SetName(const std::string& Name);
    void SetUnsaved(bool Unsaved);
    // "saved", "not saved", "exported to x.html"; empty for none. A change of the cells ends it.
    // A note ends the answer.
    void SetNote(const std::string& Note);
    const std::string& Note() const noexcept { return FNote; }
    // What the grid last answered; empty for nothing.
    void SetAnswer(const std::string& Answer);
    // The cells changed: unsaved, and an answer given before this change goes. One given while
    // the same key or click is handled (a ticked box's, a refused paste's) tells of this change
    // and stays.
    void CellsChanged();

    bool Unsaved() const noexcept { return FUnsaved; }

private:
    explicit TWindowTitle(TForm& Form);
    void Show();

    TForm& FForm;
    std::string FName;
    bool FUnsaved = false;
    std::string FNote;
    std::string FAnswer;
    // Set with the answer, cleared once the program is idle again.
    bool FAnswerFresh = false;
};

} // namespace gridview
