// gridview's window title, put together from parts that different owners keep: the name of what
// the window shows, the mark of unsaved changes, a note on the last save, and the last answer of
// an option's events. Setting one part keeps the others, so an answer never hides the "*".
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
    void SetNote(const std::string& Note);
    // What the grid last answered; empty for nothing.
    void SetAnswer(const std::string& Answer);

    bool Unsaved() const noexcept { return FUnsaved; }

private:
    explicit TWindowTitle(TForm& Form);
    void Show();

    TForm& FForm;
    std::string FName;
    bool FUnsaved = false;
    std::string FNote;
    std::string FAnswer;
};

} // namespace gridview
