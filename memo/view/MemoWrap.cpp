// Soft word wrap: logical lines cut into flagged continuation lines and joined back, keeping
// each logical line's marks and the caret and selection on their text; and the bookkeeping of
// inserted and removed lines (marks kept by line number, lines an edit leaves to re-wrap).
#include "memo/view/MemoView.h"

#include "memo/MemoGutter.h"
#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"
#include "memo/MemoWrap.h"
#include "memo/document/MemoDocument.h"
#include "memo/document/MemoMarks.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/CustomControl.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace memo {

bool SplitFirstWord(std::u32string_view& S, std::u32string_view& W)
{
    const size_t space = S.find(U' ');
    if (space == std::u32string_view::npos) return false;
    W = S.substr(0, space + 1);
    S.remove_prefix(space + 1);
    return true;
}

std::vector<std::string> WrapLine(std::string_view Line, int Width)
{
    std::vector<std::string> pieces;
    const std::u32string text = rtl::Utf8ToUtf32(Line);
    std::u32string_view rest = text;
    const size_t room = static_cast<size_t>(std::max(Width, 1));
    while (rest.size() > room) {
        // Whole words with their trailing spaces, while the piece stays below the room.
        size_t head = 0;
        std::u32string_view words = rest, word;
        while (SplitFirstWord(words, word) && head + word.size() < room) head += word.size();
        // A first word longer than the room, or no space at all: cut hard.
        if (head == 0) head = room;
        pieces.push_back(rtl::Utf32ToUtf8(rest.substr(0, head)));
        rest.remove_prefix(head);
    }
    pieces.push_back(rtl::Utf32ToUtf8(rest));
    return pieces;
}

} // namespace memo

int memo::TMemoView::WrapWidth()
{
    const TViewSettings settings = FOwner.Settings();
    switch (settings.WordWrap) {
    case wwClientWidth: return VisibleRange(0) - 1;
    case wwRightMargin: return settings.RightMargin;
    default: return 0;
    }
}

int memo::TMemoView::WrapLayout()
{
    if (FOwner.Settings().WordWrap == wwNone || FOwner.Lines().Count() == 0) return 0;
    return std::max(WrapWidth(), 0);
}

int memo::TMemoView::WrapGroupStart(int Line) const
{
    while (Line > 0 && memo::IsLineWrapped(FOwner.Lines(), Line)) --Line;
    return Line;
}

std::vector<memo::TMemoView::WrapChange> memo::TMemoView::WrapChanges(int Width, int From, int To) const
{
    std::vector<WrapChange> changes;
    const int count = FOwner.Lines().Count();
    if (count == 0) return changes;
    for (int i = WrapGroupStart(std::clamp(From, 0, count - 1)), end; i < count && i <= To; i = end) {
        end = i + 1;
        while (end < count && memo::IsLineWrapped(FOwner.Lines(), end)) ++end;
        if (end == i + 1 && (Width <= 0 || Parts().Document.LineLength(i) <= Width)) continue;
        std::string joined;
        for (int k = i; k < end; ++k) joined += FOwner.Lines().Strings(k);
        std::vector<std::string> pieces = Width > 0 ? memo::WrapLine(joined, Width) : std::vector<std::string>{joined};
        bool same = static_cast<int>(pieces.size()) == end - i;
        for (int k = 0; same && k < end - i; ++k) same = pieces[k] == FOwner.Lines().Strings(i + k);
        if (!same) changes.push_back({i, end - i, std::move(pieces)});
    }
    return changes;
}

void memo::TMemoView::ApplyWrapInPlace(std::vector<WrapChange>& Changes)
{
    // From the last change up, so that the lines of earlier ones stay where they are. The marks
    // are moved once the lines are, as a rebuild moves them.
    TQuillMemoStrings::QuietChanges quiet(FOwner.Lines());
    TQuillMemoStrings::UnheardMoves unheard(FOwner.Lines());
    for (auto change = Changes.rbegin(); change != Changes.rend(); ++change) {
        const int have = change->OldCount, want = static_cast<int>(change->Pieces.size());
        for (int j = 0; j < std::min(have, want); ++j)
            if (FOwner.Lines().Strings(change->Start + j) != change->Pieces[j]) FOwner.PutLine(change->Start + j, change->Pieces[j]);
        for (int j = have; j < want; ++j) {
            FOwner.Lines().DoInsert(change->Start + j, change->Pieces[j]);
            FOwner.Lines().LineProp(change->Start + j).Wrapped = true;
        }
        // The rows a join takes away leave their marks on the row their text joins, where the
        // marks' line numbers go too.
        for (int j = want; j < have; ++j)
            if (const TLineProp* gone = FOwner.Lines().GetLineProp(change->Start + j))
                memo::AddLineMarks(FOwner.Lines().LineProp(change->Start + want - 1), *gone);
        for (int j = have - 1; j >= want; --j) FOwner.Lines().RemoveLine(change->Start + j);
    }
}

void memo::TMemoView::RebuildWrapped(std::vector<WrapChange>& Changes)
{
    // A logical line keeps its first line's object, and with it its marks;
    // continuation lines reuse theirs, and new ones get one flagged below. The rows a join takes
    // away leave their marks on the row their text joins.
    const int count = FOwner.Lines().Count();
    std::vector<TQuillMemoStrings::Row> rows;
    std::vector<int> newContinuations;
    std::vector<std::pair<int, const TLineProp*>> joinedMarks;
    rows.reserve(static_cast<size_t>(count));
    auto change = Changes.begin();
    for (int i = 0; i < count;) {
        if (change != Changes.end() && change->Start == i) {
            const int want = static_cast<int>(change->Pieces.size());
            for (int j = 0; j < want; ++j) {
                TLineProp* prop = j < change->OldCount ? FOwner.Lines().GetLineProp(i + j) : nullptr;
                if (j > 0 && !prop) newContinuations.push_back(static_cast<int>(rows.size()));
                rows.push_back({std::move(change->Pieces[static_cast<size_t>(j)]), prop});
            }
            for (int j = want; j < change->OldCount; ++j)
                if (const TLineProp* gone = FOwner.Lines().GetLineProp(i + j)) joinedMarks.push_back({static_cast<int>(rows.size()) - 1, gone});
            i += change->OldCount;
            ++change;
            continue;
        }
        rows.push_back({FOwner.Lines().Strings(i), FOwner.Lines().GetLineProp(i)});
        ++i;
    }
    FOwner.Lines().RebuildLines(std::move(rows));
    {
        TQuillMemoStrings::QuietChanges quiet(FOwner.Lines());
        for (int index : newContinuations) FOwner.Lines().LineProp(index).Wrapped = true;
        for (const auto& [index, gone] : joinedMarks) memo::AddLineMarks(FOwner.Lines().LineProp(index), *gone);
    }
}

bool memo::TMemoView::Rewrap(int Width, int From, int To)
{
    std::vector<WrapChange> changes = WrapChanges(Width, From, To);
    if (changes.empty()) return false;
    const bool rewrapping = std::exchange(FRewrapping, true);
    auto restore = rtl::ScopeExit([&] { FRewrapping = rewrapping; });

    // Positions are held as (first line of their logical line, characters
    // into it) while the lines change, and found again from there.
    struct Held {
        TPoint* At;
        int Start = 0, Offset = 0;
    };
    TViewPositions positions = FOwner.Positions();
    Held held[] = {{&positions.Caret}, {&positions.SelStart}, {&positions.SelEnd}, {&positions.PrevSel}};
    for (Held& h : held) {
        const int y = std::clamp(h.At->Y, 0, FOwner.Lines().Count() - 1);
        h.Start = WrapGroupStart(y);
        h.Offset = h.At->X;
        for (int k = h.Start; k < y; ++k) h.Offset += Parts().Document.LineLength(k);
    }
    // Lines that the changes before a start added or removed.
    auto shift = [&](int start) {
        int delta = 0;
        for (const WrapChange& change : changes)
            if (change.Start < start) delta += static_cast<int>(change.Pieces.size()) - change.OldCount;
        return delta;
    };
    for (Held& h : held) h.Start += shift(h.Start);

    // The marks on the rows of a line cut anew go to its first row: the rows' text moves between
    // them, the line's does not. The lines between changes move by what the changes before them
    // added or removed.
    const int count = FOwner.Lines().Count();
    std::vector<int> added(changes.size() + 1);
    for (size_t i = 0; i < changes.size(); ++i)
        added[i + 1] = added[i] + static_cast<int>(changes[i].Pieces.size()) - changes[i].OldCount;
    auto remap = [&](int line) {
        auto after = std::upper_bound(changes.begin(), changes.end(), line, [](int L, const WrapChange& C) { return L < C.Start; });
        if (line < 0 || line >= count || after == changes.begin()) return line;
        const size_t index = static_cast<size_t>(after - changes.begin()) - 1;
        const WrapChange& change = changes[index];
        if (line < change.Start + change.OldCount) return change.Start + added[index];
        return line + added[index + 1];
    };

    ForgetLogicalFrom(changes.front().Start);
    if (changes.size() > 64) RebuildWrapped(changes);
    else ApplyWrapInPlace(changes);
    Parts().Marks.RemapLines(remap);
    for (size_t i = 0; i < changes.size(); ++i) {
        const int start = changes[i].Start + added[i];
        Parts().Marks.FlagBookmarks(start, start + static_cast<int>(changes[i].Pieces.size()) - 1);
    }

    for (Held& h : held) {
        int line = h.Start, offset = h.Offset;
        while (offset >= Parts().Document.LineLength(line) && memo::IsLineWrapped(FOwner.Lines(), line + 1)) offset -= Parts().Document.LineLength(line++);
        *h.At = {offset, line};
    }
    FOwner.StorePositions(positions);
    // Cut lines only get shorter: the longest length is looked for again when next needed.
    FOwner.ForgetMaxLength();
    return true;
}

int memo::TMemoView::LogicalLineIndex(int Line)
{
    const TViewSettings settings = FOwner.Settings();
    if (settings.WordWrap == wwNone || Line < 0) return Line;
    Line = std::min(Line, FOwner.Lines().Count() - 1);
    if (Line < 0) return 0;
    int from = FLogicalFrom, index = FLogicalIndex;
    if (from < 0 || from >= FOwner.Lines().Count()) from = index = 0;
    // Each head line (not a continuation) between the two lines is one logical line.
    for (int i = from + 1; i <= Line; ++i)
        if (!memo::IsLineWrapped(FOwner.Lines(), i)) ++index;
    for (int i = from; i > Line; --i)
        if (!memo::IsLineWrapped(FOwner.Lines(), i)) --index;
    FLogicalFrom = Line;
    FLogicalIndex = index;
    return index;
}

int memo::TMemoView::LogicalLineStart(int Logical)
{
    if (FOwner.Settings().WordWrap == wwNone || Logical <= 0) return Logical;
    const TQuillMemoStrings& lines = FOwner.Lines();
    int index = 0;
    for (int line = 1; line < lines.Count(); ++line)
        if (!memo::IsLineWrapped(lines, line) && ++index == Logical) return line;
    return lines.Count() + Logical - index - 1;
}

void memo::TMemoView::NoteWrapEdit(int From, int To)
{
    const TViewSettings settings = FOwner.Settings();
    if (settings.WordWrap == wwNone || FRewrapping) return;
    FWrapDirtyFrom = FWrapDirtyFrom < 0 ? From : std::min(FWrapDirtyFrom, From);
    FWrapDirtyTo = std::max(FWrapDirtyTo, To);
}

void memo::TMemoView::LineInserted(int Index)
{
    ForgetLogicalFrom(Index);
    if (FRewrapping || FWrapDirtyFrom < 0) return NoteWrapEdit(Index, Index);
    if (FWrapDirtyFrom >= Index) ++FWrapDirtyFrom;
    if (FWrapDirtyTo >= Index) ++FWrapDirtyTo;
    NoteWrapEdit(Index, Index);
}

void memo::TMemoView::LineRemoved(int Index)
{
    ForgetLogicalFrom(Index);
    if (!FRewrapping && FWrapDirtyFrom >= 0) {
        if (FWrapDirtyFrom > Index) --FWrapDirtyFrom;
        if (FWrapDirtyTo >= Index) --FWrapDirtyTo;
    }
    NoteWrapEdit(std::max(Index - 1, 0), Index);
}

void memo::TMemoView::WrapLines()
{
    const TViewSettings settings = FOwner.Settings();
    if (FOwner.Lines().Count() > 0 && settings.WordWrap != wwNone && !Parts().Control.ComponentState().Contains(csLoading)) Rewrap(WrapWidth(), 0, FOwner.Lines().Count());
}

void memo::TMemoView::UnwrapLines()
{
    const TViewSettings settings = FOwner.Settings();
    if (FOwner.Lines().Count() > 0 && settings.WordWrap != wwNone && !Parts().Control.ComponentState().Contains(csLoading)) Rewrap(0, 0, FOwner.Lines().Count());
}

bool memo::TMemoView::WrapFitsView()
{
    const TViewSettings settings = FOwner.Settings();
    return settings.WordWrap == wwClientWidth || (settings.WordWrap == wwRightMargin && settings.RightMargin < VisibleRange(0));
}

void memo::TMemoView::RelayoutAfterWrap()
{
    if (Parts().ActiveLineSettings.ActiveLineAtCursor()) FOwner.StoreActiveLine(FOwner.CaretY());
    if (WrapFitsView()) FOwner.StoreLeftCol(0);
    if (!FOwner.Refreshing()) return;
    RefreshScrollBars(false);
    ScrollCaretIntoView();
    if (FOwner.CaretShown()) UpdateCaret(true);
    Parts().Control.Invalidate();
}

void memo::TMemoView::UpdateWrap()
{
    const TViewSettings settings = FOwner.Settings();
    FWrapDirtyFrom = FWrapDirtyTo = -1;
    if (FOwner.Lines().Count() == 0 || settings.WordWrap == wwNone || Parts().Control.ComponentState().Contains(csLoading)) return;
    const int width = WrapWidth();
    if (width > 0 && Rewrap(width, 0, FOwner.Lines().Count())) RelayoutAfterWrap();
}

void memo::TMemoView::RewrapEdits()
{
    const TViewSettings settings = FOwner.Settings();
    const int from = FWrapDirtyFrom, to = FWrapDirtyTo;
    FWrapDirtyFrom = FWrapDirtyTo = -1;
    if (from < 0 || FOwner.Lines().Count() == 0 || settings.WordWrap == wwNone || Parts().Control.ComponentState().Contains(csLoading)) return;
    const int width = WrapWidth();
    if (width > 0 && Rewrap(width, from, to)) RelayoutAfterWrap();
}

void memo::TMemoView::JoinWrappedLines()
{
    if (FOwner.Settings().WordWrap != wwNone && Rewrap(0, 0, FOwner.Lines().Count())) RelayoutAfterWrap();
}
