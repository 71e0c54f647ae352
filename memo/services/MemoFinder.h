// Finding and replacing text line by line: the next or previous match, the matching lines, a
// match's text position, and replacing every match from the caret on as one undoable step.
#pragma once

#include "memo/services/MemoServiceRoles.h"
#include "platform/ui/FindOptions.h"

#include <string>
#include <vector>

namespace memo {

// What finding and replacing asks of the memo beyond its lines, caret and edits: its one word
// rule, text positions, and its OnTextFound report.
class TFinderOwner : public TServiceLines, public TServiceCaret, public TServiceEdits {
public:
    virtual bool InOneWord(char32_t Before, char32_t After) = 0;
    virtual int TextFromPos(int X, int Y) = 0;
    // Whether a handler takes the matches a count reports, and the report of one (1-based).
    virtual bool ReportsFoundText() = 0;
    virtual void TextFound(int X, int Y) = 0;

protected:
    ~TFinderOwner() = default;
};

// Finds and replaces in the memo's lines from its caret; the memo's find members hand their work to it.
class TMemoFinder {
public:
    explicit TMemoFinder(TFinderOwner& Owner) : FOwner(Owner) {}
    TMemoFinder(const TMemoFinder&) = delete;
    TMemoFinder& operator=(const TMemoFinder&) = delete;

    int FindText(const std::string& SearchStr, TFindOptions Options);
    int FindTextCount(const std::string& SearchStr, TFindOptions Options);
    int FindTextPos(const std::string& SearchStr, TFindOptions Options);
    int FindAndReplace(const std::string& SearchStr, const std::string& NewStr, TFindOptions Options);
    int ReplaceLineRange(int First, int Count, const std::vector<std::string>& Texts);

private:
    // The search text's case-folded (unless frMatchCase) line, and the part
    // [From, To) of it a search from the caret looks at; false: skip the line.
    std::u32string SearchableLine(int Line, TFindOptions Options) const;
    bool SearchWindow(int Line, int Length, bool Forward, int& From, int& To) const;
    int SearchLines(const std::string& SearchStr, TFindOptions Options, bool CountOnly);

    TFinderOwner& FOwner;
};

} // namespace memo
