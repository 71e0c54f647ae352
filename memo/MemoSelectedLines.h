// Which lines a memo's selection takes in, for commands that act on whole lines.
#pragma once

class TQuillCustomMemo;

namespace memo {

// A run of lines, First to Last, both taken in.
struct TLineSpan {
    int First = 0, Last = 0;
    friend bool operator==(const TLineSpan&, const TLineSpan&) = default;
};

// The lines the selection holds characters of, from its first line to its last: a selection
// ending at column 0 of a line below its start holds nothing of that line, which is shown
// unselected, so it is not one of them. Without a selection, the caret's line.
TLineSpan SelectedLines(const TQuillCustomMemo& Memo);

} // namespace memo
