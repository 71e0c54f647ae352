// Finding and replacing text line by line: the next or previous match, the matching lines, a
// match's text position, and replacing every match from the caret on as one undoable step.
#include "memo/services/MemoFinder.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoLines.h"
#include "memo/MemoUndo.h"
#include "memo/MemoText.h"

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

std::u32string TMemoFinder::SearchableLine(int Line, TFindOptions Options) const
{
    std::u32string s = rtl::Utf8ToUtf32(FOwner.LineText(Line));
    return Options.Contains(frMatchCase) ? s : memo::CaseFolded(std::move(s));
}

// The part of a line a search from the caret looks at: [From, To) of its
// columns, or nothing when the line is skipped.
bool TMemoFinder::SearchWindow(int Line, int Length, bool Forward, int& From, int& To) const
{
    From = 0;
    To = Length;
    const TSelectionBounds sel = FOwner.SelectionBounds();
    if (Line != sel.StartY || sel.StartY != sel.EndY) return true;
    if (Forward) {
        if (sel.EndX >= Length) return false;
        From = std::max(sel.EndX, 0);
    } else {
        const bool empty = sel.StartX == sel.EndX || (sel.StartX <= 0 && sel.EndX <= 0);
        To = std::clamp(empty ? FOwner.CaretX() : sel.StartX, 0, Length);
    }
    return true;
}

int TMemoFinder::SearchLines(const std::string& SearchStr, TFindOptions Options, bool CountOnly)
{
    if (SearchStr.empty()) return -1;
    if (CountOnly && !FOwner.ReportsFoundText()) return -1;
    const TLineSearch search = MakeSearch(rtl::Utf8ToUtf32(SearchStr), Options, [this](char32_t a, char32_t b) { return FOwner.InOneWord(a, b); });
    const int step = search.Forward ? 1 : -1;
    int result = CountOnly ? 0 : -1;
    for (int line = FOwner.CaretY(); line >= 0 && line < FOwner.Lines().Count(); line += step) {
        const std::u32string s = SearchableLine(line, Options);
        int from = 0, to = 0;
        if (!SearchWindow(line, static_cast<int>(s.size()), search.Forward, from, to)) continue;
        const auto found = search.In(s, static_cast<size_t>(from), static_cast<size_t>(to));
        if (!found) continue;
        const int x = static_cast<int>(*found);
        if (CountOnly) {
            if (FOwner.ReportsFoundText()) FOwner.TextFound(x + 1, line + 1);
            ++result;
            continue;
        }
        FOwner.SetCurY(line);
        // The caret visits the match's end first, so the whole match scrolls into view.
        FOwner.SetCurX(x + static_cast<int>(search.Find.size()));
        FOwner.SetCurX(x);
        const int caretX = FOwner.CaretX();
        FOwner.SetSelectionBounds({caretX, line, caretX + static_cast<int>(search.Find.size()), line});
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
    const TLineSearch search = MakeSearch(rtl::Utf8ToUtf32(SearchStr), Options, NoSpaceBetween);
    for (int line = FOwner.CaretY(); line >= 0 && line < FOwner.Lines().Count(); line += search.Forward ? 1 : -1) {
        std::u32string s = SearchableLine(line, Options);
        // Trailing blanks do not count, unless the next line continues this one.
        if (!memo::IsLineWrapped(FOwner.Lines(), line + 1))
            while (!s.empty() && s.back() == U' ') s.pop_back();
        int from = 0, to = static_cast<int>(s.size());
        const TSelectionBounds sel = FOwner.SelectionBounds();
        if (line == sel.StartY && sel.StartY == sel.EndY) {
            if (search.Forward) {
                if (sel.EndX >= to) continue;
                from = std::max(sel.EndX, 0);
            } else {
                to = std::clamp(sel.StartX, 0, to);
            }
        }
        const auto found = search.In(s, static_cast<size_t>(from), static_cast<size_t>(to));
        if (found) return FOwner.TextFromPos(static_cast<int>(*found), line);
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
    const std::u32string replacement = rtl::Utf8ToUtf32(NewStr);
    const int step = search.Forward ? 1 : -1;
    int count = 0, added = 0;
    const int caretX = FOwner.CaretX(), caretY = FOwner.CaretY();
    int endX = caretX, endY = caretY;
    // Lines come in search order; kept from the lowest index up for the undo step.
    std::vector<std::pair<int, std::string>> changed;
    for (int line = caretY; line >= 0 && line < FOwner.Lines().Count(); line += step) {
        const std::u32string original = rtl::Utf8ToUtf32(FOwner.LineText(line));
        const std::u32string s = Options.Contains(frMatchCase) ? original : memo::CaseFolded(original);
        int from = 0, to = 0;
        if (!SearchWindow(line, static_cast<int>(s.size()), search.Forward, from, to)) continue;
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
        int caretX = 0;
        for (size_t at : matches) {
            text.append(original, copied, at - copied);
            if (!search.Forward && at == matches.front()) caretX = static_cast<int>(text.size());
            text += replacement;
            copied = at + search.Find.size();
            if (search.Forward) caretX = static_cast<int>(text.size());
        }
        text.append(original, copied);
        // The caret ends behind the last replacement made (forward) or at
        // the first one (backward), on the lines the replacements leave.
        int tail = 0;
        const int down = BreaksIn(std::u32string_view(text).substr(0, static_cast<size_t>(caretX)), tail);
        if (search.Forward) {
            endY = line + added + down;
            endX = down > 0 ? tail : caretX;
        } else {
            endY = line + down;
            endX = down > 0 ? tail : caretX;
        }
        int ignored = 0;
        added += BreaksIn(text, ignored);
        changed.emplace_back(line, rtl::Utf32ToUtf8(text));
        count += static_cast<int>(matches.size());
    }
    if (count == 0) {
        FOwner.SetSelectionBounds({});
        FOwner.Invalidate();
        return 0;
    }
    if (!search.Forward) std::reverse(changed.begin(), changed.end());
    const int first = changed.front().first, last = changed.back().first;
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(last - first + 1));
    for (int line = first; line <= last; ++line) lines.push_back(FOwner.LineText(line));
    for (auto& [line, text] : changed) lines[static_cast<size_t>(line - first)] = std::move(text);
    FOwner.ClearSelection();
    FOwner.ApplyUndoStep(std::make_unique<TReplaceLinesUndo>(caretX, caretY, endX, endY, first, last - first + 1, std::move(lines)));
    FOwner.SetCurY(std::min(endY, FOwner.Lines().Count() - 1));
    FOwner.SetCurX(endX);
    FOwner.SetSelectionBounds({});
    FOwner.Invalidate();
    return count;
}

int TMemoFinder::ReplaceLineRange(int First, int Count, const std::vector<std::string>& Texts)
{
    // A text may hold line breaks: each becomes lines of its own.
    std::vector<std::string> rows;
    for (const std::string& text : Texts) {
        size_t start = 0;
        for (size_t br = text.find_first_of("\r\n"); br != std::string::npos; br = text.find_first_of("\r\n", start)) {
            rows.push_back(text.substr(start, br - start));
            start = br + (text.compare(br, 2, "\r\n") == 0 ? 2 : 1);
        }
        rows.push_back(text.substr(start));
    }
    {
        TQuillMemoStrings& lines = FOwner.Lines();
        TQuillMemoStrings::QuietChanges quiet(lines);
        const int want = static_cast<int>(rows.size()), common = std::min(Count, want);
        for (int j = 0; j < common; ++j)
            if (lines.Strings(First + j) != rows[static_cast<size_t>(j)]) {
                FOwner.PutLine(First + j, rows[static_cast<size_t>(j)]);
                FOwner.MarkModified(First + j);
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
    FOwner.RewrapEdits();
    FOwner.LinesChanged();
    return static_cast<int>(rows.size());
}

} // namespace memo
