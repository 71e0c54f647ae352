// Finding and replacing text line by line: the next or previous match, the matching lines, a
// match's text position, and replacing every match from the caret on as one undoable step. A
// line that soft word wrap cut into rows is searched whole, so a match may cross the cut.
#include "memo/services/MemoFinder.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoLines.h"
#include "memo/MemoUndo.h"
#include "memo/MemoText.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace memo {

namespace {

// How one line is searched: the search text (already folded without frMatchCase) and, for a
// whole word, whether two neighbouring characters belong to one word.
struct TLineSearch {
    std::u32string Find;
    bool Forward;
    bool WholeWord;
    std::function<bool(char32_t, char32_t)> OneWord;

    bool IsWhole(std::u32string_view S, size_t At) const
    {
        if (!WholeWord) return true;
        const size_t end = At + Find.size();
        return (At == 0 || !OneWord(S[At - 1], S[At])) && (end >= S.size() || !OneWord(S[end - 1], S[end]));
    }
    // The column of the first (forward) or last (backward) acceptable match lying within columns
    // [From, To) of S; every occurrence is tried, so a whole word after a part word is found. The
    // characters around the window count for a whole word as they do anywhere in the line.
    std::optional<size_t> In(std::u32string_view S, size_t From, size_t To) const
    {
        To = std::min(To, S.size());
        if (Find.empty() || To < From || To - From < Find.size()) return std::nullopt;
        const std::u32string_view window = S.substr(0, To);
        if (Forward) {
            for (size_t at = window.find(Find, From); at != std::u32string_view::npos; at = window.find(Find, at + 1))
                if (IsWhole(S, at)) return at;
        } else {
            for (size_t at = window.rfind(Find); at != std::u32string_view::npos && at >= From;
                 at = at == 0 ? std::u32string_view::npos : window.rfind(Find, at - 1))
                if (IsWhole(S, at)) return at;
        }
        return std::nullopt;
    }
};

TLineSearch MakeSearch(std::u32string Find, TFindOptions Options, std::function<bool(char32_t, char32_t)> OneWord)
{
    if (!Options.Contains(frMatchCase)) Find = memo::CaseFolded(std::move(Find));
    return {std::move(Find), Options.Contains(frDown), Options.Contains(frWholeWord), std::move(OneWord)};
}

// FindTextPos's words are separated by spaces alone.
bool NoSpaceBetween(char32_t Before, char32_t After) { return Before != U' ' && After != U' '; }

// The line breaks in a text (CR LF, CR or LF each one), and how many
// characters follow the last of them.
int BreaksIn(std::u32string_view S, int& Tail)
{
    int breaks = 0;
    size_t start = 0;
    for (size_t i = 0; i < S.size(); ++i)
        if (S[i] == U'\r' || S[i] == U'\n') {
            if (S[i] == U'\r' && i + 1 < S.size() && S[i + 1] == U'\n') ++i;
            ++breaks;
            start = i + 1;
        }
    Tail = static_cast<int>(S.size() - start);
    return breaks;
}

} // namespace

int TMemoFinder::TLogicalLine::Offset(int X, int Y) const
{
    const size_t row = static_cast<size_t>(Y - First);
    if (row == 0) return RowStarts.size() > 1 ? std::min(X, RowStarts[1]) : X;
    const int x = std::max(X, 0);
    return RowStarts[row] + (row + 1 < RowStarts.size() ? std::min(x, RowStarts[row + 1] - RowStarts[row]) : x);
}

void TMemoFinder::TLogicalLine::Place(int Offset, bool AtEnd, int& X, int& Y) const
{
    const auto after = AtEnd ? std::lower_bound(RowStarts.begin(), RowStarts.end(), Offset)
                             : std::upper_bound(RowStarts.begin(), RowStarts.end(), Offset);
    const size_t row = after == RowStarts.begin() ? 0 : static_cast<size_t>(after - RowStarts.begin()) - 1;
    Y = First + static_cast<int>(row);
    X = Offset - RowStarts[row];
}

bool TMemoFinder::Continues(int Row) const { return FSoftWrapping && memo::IsLineWrapped(FOwner.Lines(), Row); }

int TMemoFinder::HeadRow(int Row) const
{
    while (Row > 0 && Continues(Row)) --Row;
    return Row;
}

std::string TMemoFinder::JoinedRows(int Head, int End, int& Rows) const
{
    std::string text = FOwner.LineText(Head);
    for (Rows = 1; Head + Rows < End && Continues(Head + Rows); ++Rows) text += FOwner.LineText(Head + Rows);
    return text;
}

void TMemoFinder::ReadLogicalLine(int Head, bool Folded, TLogicalLine& Line) const
{
    Line.First = Head;
    Line.Rows = 1;
    Line.Text = rtl::Utf8ToUtf32(FOwner.LineText(Head));
    Line.RowStarts.assign(1, 0);
    for (; Continues(Head + Line.Rows); ++Line.Rows) {
        Line.RowStarts.push_back(static_cast<int>(Line.Text.size()));
        Line.Text += rtl::Utf8ToUtf32(FOwner.LineText(Head + Line.Rows));
    }
    if (Folded) Line.Text = memo::CaseFolded(std::move(Line.Text));
}

bool TMemoFinder::SearchWindow(const TLogicalLine& Line, int Length, bool Forward, TBackwardLimit Limit, int& From, int& To) const
{
    From = 0;
    To = Length;
    const TSelectionBounds sel = FOwner.SelectionBounds();
    if (!Line.Holds(sel.StartY) || !Line.Holds(sel.EndY)) return true;
    const int start = Line.Offset(sel.StartX, sel.StartY), end = Line.Offset(sel.EndX, sel.EndY);
    if (Forward) {
        if (end >= Length) return false;
        From = std::max(end, 0);
    } else if (Limit == TBackwardLimit::SelectionStart) {
        To = std::clamp(start, 0, Length);
    } else {
        const bool empty = start == end || (start <= 0 && end <= 0);
        const int caret = Line.Holds(FOwner.CaretY()) ? Line.Offset(FOwner.CaretX(), FOwner.CaretY()) : FOwner.CaretX();
        To = std::clamp(empty ? caret : start, 0, Length);
    }
    return true;
}

int TMemoFinder::SearchLines(const std::string& SearchStr, TFindOptions Options, bool CountOnly)
{
    if (SearchStr.empty()) return -1;
    if (CountOnly && !FOwner.ReportsFoundText()) return -1;
    FSoftWrapping = FOwner.SoftWrapping();
    const TLineSearch search = MakeSearch(rtl::Utf8ToUtf32(SearchStr), Options, [this](char32_t a, char32_t b) { return FOwner.InOneWord(a, b); });
    const int findLength = static_cast<int>(search.Find.size());
    int result = CountOnly ? 0 : -1;
    TLogicalLine line;
    for (int head = HeadRow(FOwner.CaretY()); head >= 0 && head < FOwner.Lines().Count();
         head = search.Forward ? line.First + line.Rows : HeadRow(line.First - 1)) {
        ReadLogicalLine(head, !Options.Contains(frMatchCase), line);
        int from = 0, to = 0;
        if (!SearchWindow(line, static_cast<int>(line.Text.size()), search.Forward, TBackwardLimit::CaretOrSelection, from, to)) continue;
        const auto found = search.In(line.Text, static_cast<size_t>(from), static_cast<size_t>(to));
        if (!found) continue;
        int x = 0, y = 0, endX = 0, endY = 0;
        line.Place(static_cast<int>(*found), false, x, y);
        if (CountOnly) {
            if (FOwner.ReportsFoundText()) FOwner.TextFound(x + 1, y + 1);
            ++result;
            continue;
        }
        line.Place(static_cast<int>(*found) + findLength, true, endX, endY);
        // The caret visits the match's end first, so the whole match scrolls into view.
        FOwner.SetCurY(endY);
        FOwner.SetCurX(endX);
        if (endY != y) FOwner.SetCurY(y);
        FOwner.SetCurX(x);
        const int caretX = FOwner.CaretX();
        FOwner.SetSelectionBounds({caretX, y, endY == y ? caretX + findLength : endX, endY});
        FOwner.Invalidate();
        FOwner.SelectionChanged();
        return FOwner.SelStart();
    }
    FOwner.SetSelectionBounds({});
    FOwner.Invalidate();
    return result;
}

int TMemoFinder::FindText(const std::string& SearchStr, TFindOptions Options)
{
    return SearchLines(SearchStr, Options, false);
}

int TMemoFinder::FindTextCount(const std::string& SearchStr, TFindOptions Options)
{
    return SearchLines(SearchStr, Options, true);
}

int TMemoFinder::FindTextPos(const std::string& SearchStr, TFindOptions Options)
{
    if (SearchStr.empty()) return -1;
    FSoftWrapping = FOwner.SoftWrapping();
    const TLineSearch search = MakeSearch(rtl::Utf8ToUtf32(SearchStr), Options, NoSpaceBetween);
    TLogicalLine line;
    for (int head = HeadRow(FOwner.CaretY()); head >= 0 && head < FOwner.Lines().Count();
         head = search.Forward ? line.First + line.Rows : HeadRow(line.First - 1)) {
        ReadLogicalLine(head, !Options.Contains(frMatchCase), line);
        // Trailing blanks do not count.
        std::u32string_view s = line.Text;
        while (!s.empty() && s.back() == U' ') s.remove_suffix(1);
        int from = 0, to = 0;
        if (!SearchWindow(line, static_cast<int>(s.size()), search.Forward, TBackwardLimit::SelectionStart, from, to)) continue;
        const auto found = search.In(s, static_cast<size_t>(from), static_cast<size_t>(to));
        if (!found) continue;
        int x = 0, y = 0;
        line.Place(static_cast<int>(*found), false, x, y);
        return FOwner.TextFromPos(x, y);
    }
    return -1;
}

// Every match from the caret on, in the search direction, is replaced in one
// pass over the lines: the text after a replacement is never searched again,
// so a replacement that holds the search text or is empty cannot loop or stop
// early, and the whole change is one undo step.
int TMemoFinder::FindAndReplace(const std::string& SearchStr, const std::string& NewStr, TFindOptions Options)
{
    if (SearchStr.empty() || FOwner.Lines().Count() == 0 || FOwner.ReadOnly() || !FOwner.IsEditAllowed()) return 0;
    const TLineSearch search = MakeSearch(rtl::Utf8ToUtf32(SearchStr), Options, [this](char32_t a, char32_t b) { return FOwner.InOneWord(a, b); });
    FSoftWrapping = FOwner.SoftWrapping();
    const std::u32string replacement = rtl::Utf8ToUtf32(NewStr);
    const int caretX = FOwner.CaretX(), caretY = FOwner.CaretY();
    // A replaced line, and where the caret ends in it: behind the last replacement (forward) or
    // at the first (backward), as the line breaks of its new text and a column.
    struct TChange {
        int Head, Rows;
        std::string Text;
        int Breaks, CaretDown, CaretX;
    };
    std::vector<TChange> changed; // in search order
    int count = 0;
    TLogicalLine line;
    std::u32string folded;
    for (int head = HeadRow(caretY); head >= 0 && head < FOwner.Lines().Count();
         head = search.Forward ? line.First + line.Rows : HeadRow(line.First - 1)) {
        ReadLogicalLine(head, false, line);
        const std::u32string& original = line.Text;
        const std::u32string& s = Options.Contains(frMatchCase) ? original : (folded = memo::CaseFolded(original));
        int from = 0, to = 0;
        if (!SearchWindow(line, static_cast<int>(s.size()), search.Forward, TBackwardLimit::CaretOrSelection, from, to)) continue;
        std::vector<size_t> matches;
        if (search.Forward) {
            for (size_t at = static_cast<size_t>(from);;) {
                auto found = search.In(s, at, static_cast<size_t>(to));
                if (!found) break;
                matches.push_back(*found);
                at = *found + search.Find.size();
            }
        } else {
            for (size_t end = static_cast<size_t>(to);;) {
                auto found = search.In(s, static_cast<size_t>(from), end);
                if (!found) break;
                matches.insert(matches.begin(), *found);
                end = *found;
            }
        }
        if (matches.empty()) continue;
        std::u32string text;
        size_t copied = 0;
        int endX = 0;
        for (size_t at : matches) {
            text.append(original, copied, at - copied);
            if (!search.Forward && at == matches.front()) endX = static_cast<int>(text.size());
            text += replacement;
            copied = at + search.Find.size();
            if (search.Forward) endX = static_cast<int>(text.size());
        }
        text.append(original, copied);
        int tail = 0, ignored = 0;
        const int down = BreaksIn(std::u32string_view(text).substr(0, static_cast<size_t>(endX)), tail);
        changed.push_back({line.First, line.Rows, rtl::Utf32ToUtf8(text), BreaksIn(text, ignored), down, down > 0 ? tail : endX});
        count += static_cast<int>(matches.size());
    }
    if (count == 0) {
        FOwner.SetSelectionBounds({});
        FOwner.Invalidate();
        return 0;
    }
    const int lastHead = (search.Forward ? changed.back() : changed.front()).Head;
    int endX = (search.Forward ? changed.back() : changed.front()).CaretX;
    if (!search.Forward) std::reverse(changed.begin(), changed.end());
    // Every line from the first change to the last, changed or not, and the caret's line among
    // the lines they make.
    const int first = changed.front().Head, end = changed.back().Head + changed.back().Rows;
    std::vector<std::string> texts;
    int caretLine = 0, lines = 0;
    auto change = changed.begin();
    for (int head = first, rows = 0; head < end; head += rows) {
        if (change != changed.end() && change->Head == head) {
            if (head == lastHead) caretLine = lines + change->CaretDown;
            lines += 1 + change->Breaks;
            rows = change->Rows;
            texts.push_back(std::move(change->Text));
            ++change;
        } else {
            texts.push_back(JoinedRows(head, end, rows));
            ++lines;
        }
    }
    int rows = end - first;
    FOwner.ClearSelection();
    std::vector<int> groups;
    std::vector<std::string> before = ExchangeLineRange(first, rows, std::move(texts), groups);
    // The caret's line may now be cut into rows of its own: it goes to the row its column is on.
    int endY = first;
    for (int k = 0; k < caretLine; ++k)
        do ++endY;
        while (Continues(endY));
    while (Continues(endY + 1)) {
        const int length = memo::Length(FOwner.LineText(endY));
        if (endX < length) break;
        endX -= length;
        ++endY;
    }
    FOwner.AddUndoStep(std::make_unique<TReplaceLinesUndo>(caretX, caretY, endX, endY, first, rows, std::move(before), std::move(groups)));
    FOwner.SetCurY(std::min(endY, FOwner.Lines().Count() - 1));
    FOwner.SetCurX(endX);
    FOwner.SetSelectionBounds({});
    FOwner.Invalidate();
    return count;
}

std::vector<std::string> TMemoFinder::ExchangeLineRange(int First, int& Count, std::vector<std::string> Texts, std::vector<int>& Groups)
{
    FSoftWrapping = FOwner.SoftWrapping();
    TQuillMemoStrings& lines = FOwner.Lines();
    Count = std::max(std::min(Count, lines.Count() - First), 0);
    // The lines now in the range, each as its first row and rows.
    std::vector<std::pair<int, int>> held;
    std::vector<std::string> joined;
    for (int head = First, rows = 0; head < First + Count; head += rows) {
        joined.push_back(JoinedRows(head, First + Count, rows));
        held.push_back({head, rows});
    }
    // Each text takes the lines of its group, one line where no groups are given; what they
    // held goes back as one text, its lines joined by line breaks.
    if (Groups.size() != Texts.size()) Groups.assign(Texts.size(), 1);
    std::vector<std::string> before;
    std::vector<int> groupOf(joined.size(), static_cast<int>(Texts.size()) - 1), placeIn(joined.size(), 0);
    size_t line = 0;
    for (size_t text = 0; text < Texts.size() && line < joined.size(); ++text) {
        std::string taken;
        for (int k = 0; k < Groups[text] && line < joined.size(); ++k, ++line) {
            taken += (k ? "\r\n" : "") + joined[line];
            groupOf[line] = static_cast<int>(text);
            placeIn[line] = k;
        }
        before.push_back(std::move(taken));
    }
    // Lines no text took go as they are, and are given back as they were.
    for (; line < joined.size(); ++line) before.push_back(joined[line]);
    // A text may hold line breaks: each becomes lines of its own.
    std::vector<std::string> rows;
    std::vector<int> textStarts;
    for (const std::string& text : Texts) {
        textStarts.push_back(static_cast<int>(rows.size()));
        size_t start = 0;
        for (size_t br = 0; br < text.size(); ++br) {
            if (text[br] != '\r' && text[br] != '\n') continue;
            rows.push_back(text.substr(start, br - start));
            if (text[br] == '\r' && br + 1 < text.size() && text[br + 1] == '\n') ++br;
            start = br + 1;
        }
        rows.push_back(text.substr(start));
    }
    textStarts.push_back(static_cast<int>(rows.size()));
    const int kept = lines.Count() - Count;
    {
        TQuillMemoStrings::QuietChanges quiet(lines);
        TQuillMemoStrings::UnheardMoves unheard(lines);
        const int want = static_cast<int>(rows.size()), common = std::min(Count, want);
        for (int j = 0; j < common; ++j) {
            // Each text is a line of its own: a row that continued the one above no longer
            // does, and the wrap cuts the texts anew below.
            if (Continues(First + j)) {
                memo::SetLineWrapped(lines, First + j, false);
                FOwner.NoteEdit(First + j);
            }
            if (lines.Strings(First + j) != rows[static_cast<size_t>(j)]) {
                FOwner.PutLine(First + j, rows[static_cast<size_t>(j)]);
                FOwner.MarkModified(First + j);
            }
        }
        for (int j = common; j < want; ++j) {
            lines.DoInsert(First + j, rows[static_cast<size_t>(j)]);
            FOwner.NoteEdit(First + j);
            FOwner.MarkModified(First + j);
        }
        for (int j = Count - 1; j >= want; --j) {
            FOwner.NoteEdit(First + j);
            lines.RemoveLine(First + j);
        }
    }
    // The marks on a line go with its text: to the line of its group's text that stands where it
    // stood among the group's lines, or the text's last; the lines below move by the difference.
    const int added = static_cast<int>(rows.size()) - Count;
    FOwner.LinesMovedUnheard(First, [&](int Line) {
        if (Line < First) return Line;
        if (Line >= First + Count) return Line + added;
        size_t at = 0;
        while (at + 1 < held.size() && held[at + 1].first <= Line) ++at;
        if (held.empty() || Texts.empty()) return First;
        const int text = groupOf[at];
        const int pieces = textStarts[static_cast<size_t>(text) + 1] - textStarts[static_cast<size_t>(text)];
        return First + textStarts[static_cast<size_t>(text)] + std::min(placeIn[at], pieces - 1);
    });
    for (size_t text = 0; text < Texts.size(); ++text) Groups[text] = textStarts[text + 1] - textStarts[text];
    FOwner.RewrapEdits();
    FOwner.LinesChanged();
    Count = lines.Count() - kept;
    return before;
}

} // namespace memo
