// Finding and replacing text line by line: the next or previous match, the matching lines, a
// match's text position, and replacing every match from the caret on as one undoable step.
#pragma once

#include "memo/QuillMemo.h"

#include <string>

namespace memo {

// Finds and replaces in the memo's lines from its caret; the memo's find members hand their work to it.
class TMemoFinder {
public:
    explicit TMemoFinder(TQuillCustomMemo& Memo) : FMemo(Memo) {}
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

    TQuillCustomMemo& FMemo;
};

} // namespace memo
