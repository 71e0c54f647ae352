// Which lines a memo's selection takes in.
#include "memo/MemoSelectedLines.h"

#include "memo/QuillMemo.h"

#include <utility>

namespace memo {

TLineSpan SelectedLines(const TQuillCustomMemo& Memo)
{
    std::pair<int, int> start{Memo.SelStartY(), Memo.SelStartX()}, end{Memo.SelEndY(), Memo.SelEndX()};
    if (start == end) return {Memo.CurY(), Memo.CurY()};
    if (end < start) std::swap(start, end);
    TLineSpan lines{start.first, end.first};
    if (end.second == 0 && lines.Last > lines.First) --lines.Last;
    return lines;
}

} // namespace memo
