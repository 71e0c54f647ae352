// Finding and replacing through the finder's owner alone: lines, a caret and a selection held in
// plain fields, with no memo and no window.
#include "memo/services/MemoFinder.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoLines.h"
#include "memo/MemoUndo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

using namespace memo;

namespace {

// Lines, caret and selection as fields; text positions count a line break as two characters.
class TFieldsFinderOwner final : public TFinderOwner {
public:
    // Flags: 'w' marks a row that continues the one above, as soft word wrap leaves it.
    explicit TFieldsFinderOwner(const std::vector<std::string>& Texts, std::string_view Flags = {})
    {
        // The rows go in first, since a wrap mark can only be set on a row that exists. Flags may
        // be shorter than Texts, and rows beyond its end then stay lines of their own.
        for (const std::string& text : Texts) Text.Add(text);
        for (size_t i = 0; i < Flags.size(); ++i)
            if (Flags[i] == 'w') memo::SetLineWrapped(Text, static_cast<int>(i), true);
    }
    std::string Rows() const
    {
        // Joins the rows with "|" so that one string comparison checks both the texts and where
        // the rows are cut: "x" and "aa" give "x|aa".
        std::string out;
        for (int i = 0; i < Text.Count(); ++i) out += (i ? "|" : "") + Text.Strings(i);
        return out;
    }
    std::string Flags() const
    {
        // Writes the marks back in the letters the constructor reads, with '-' for a row that
        // begins a line, so a test compares the state before and after in one notation.
        std::string out;
        for (int i = 0; i < Text.Count(); ++i) out += memo::IsLineWrapped(Text, i) ? 'w' : '-';
        return out;
    }

    TQuillMemoStrings Text;
    int X = 0, Y = 0;
    TSelectionBounds Selection;
    // While this is false the owner declines reports through ReportsFoundText, and FindTextCount
    // is expected to answer -1 instead of a count.
    bool Reports = false;
    // Column and row in the order TextFound receives them. The expected values in the tests count
    // both from one, unlike the caret and the selection, which count from zero.
    std::vector<std::pair<int, int>> Found;
    std::vector<std::string> Written;
    int UndoSteps = 0;

    TQuillMemoStrings& Lines() override { return Text; }
    std::string LineText(int Line) override { return Text.Strings(Line); }
    int CaretX() override { return X; }
    int CaretY() override { return Y; }
    void SetCurX(int Value) override { X = Value; }
    void SetCurY(int Value) override { Y = Value; }
    // Nothing here limits the caret to the text, so storing it and setting it come to the same
    // thing.
    void StoreCaretX(int Value) override { X = Value; }
    TSelectionBounds SelectionBounds() override { return Selection; }
    void SetSelectionBounds(const TSelectionBounds& Value) override { Selection = Value; }
    void ClearSelection() override { Selection = {}; }
    // Worked out from the selection on request, so it cannot drift away from the bounds the finder
    // last stored.
    int SelStart() override { return TextFromPos(Selection.StartX, Selection.StartY); }
    void SelectionChanged() override {}
    bool ReadOnly() override { return false; }
    bool IsEditAllowed() override { return true; }
    void PutLine(int Line, const std::string& Value) override
    {
        Text.SetStrings(Line, Value);
        Written.push_back(Value);
    }
    void NoteEdit(int) override {}
    void MarkModified(int) override {}
    // Only the number of steps matters to the tests. The step itself is destroyed when the call
    // returns, so nothing can be undone through this owner.
    void AddUndoStep(std::unique_ptr<TUndo>) override { ++UndoSteps; }
    void ApplyUndoStep(std::unique_ptr<TUndo>) override { ++UndoSteps; }
    void RewrapEdits() override {}
    void LinesMovedUnheard(int, const std::function<int(int)>&) override {}
    void LinesChanged() override {}
    void Invalidate() override {}
    // Decides what a whole word is: two neighbours belong together only when both are ASCII
    // letters or digits. The 'j' before "klm" in "abcdefghijklm" therefore rules out a whole-word
    // match, while a space allows it.
    bool InOneWord(char32_t Before, char32_t After) override { return Alnum(Before) && Alnum(After); }
    // A continuation row follows the row above with no line break between.
    int TextFromPos(int Col, int Line) override
    {
        // Adds up the rows above and looks one row ahead to see whether a break separates them.
        // With "one two one" above "none", column 1 of row 1 is 11 + 2 + 1 = 14; if row 1 were a
        // continuation it would be 12.
        int pos = 0;
        for (int i = 0; i < Line; ++i) pos += static_cast<int>(Text.Strings(i).size()) + (memo::IsLineWrapped(Text, i + 1) ? 0 : 2);
        return pos + Col;
    }
    bool ReportsFoundText() override { return Reports; }
    void TextFound(int Col, int Line) override { Found.emplace_back(Col, Line); }
    // Stays true even for rows without marks, so only the mark on a row decides whether it is
    // searched together with the row above.
    bool SoftWrapping() override { return true; }

private:
    // The range check comes first because std::isalnum is defined only for unsigned char values
    // and EOF. Characters outside ASCII count as word boundaries here.
    static bool Alnum(char32_t Ch) { return Ch < 128 && std::isalnum(static_cast<int>(Ch)); }
};

// The caret and selection left by one call are where the next one goes on, so the order of the
// finds matters. The last result, 19, is 11 + 2 for the first line and 4 + 2 for the second.
TEST(MemoFinder, RepeatedFindsStepThroughTheMatchesAndSelectEach)
{
    TFieldsFinderOwner owner({"one two one", "none", "one"});
    TMemoFinder finder(owner);
    const TFindOptions down{frDown};
    EXPECT_EQ(finder.FindText("one", down), 0);
    EXPECT_EQ(finder.FindText("one", down), 8);
    EXPECT_EQ(owner.Selection.StartX, 8);
    EXPECT_EQ(owner.Selection.EndX, 11);
    EXPECT_EQ(finder.FindText("one", down), 14);
    EXPECT_EQ(owner.Y, 1);
    EXPECT_EQ(finder.FindText("one", down), 19);
    EXPECT_EQ(owner.Y, 2);
    // Past the last match nothing is found and the selection goes.
    EXPECT_EQ(finder.FindText("one", down), -1);
    EXPECT_EQ(owner.Selection.EndX, 0);
}

TEST(MemoFinder, WholeWordsAndCaseAreHonouredAndCountsAreReported)
{
    // "one" also occurs inside "NONE" at position 1. Either option has to pass over it and land on
    // the separate word at 9, behind "NONE and ".
    struct Case {
        const char* Name;
        TFindOptions Options;
        int Expected;
    };
    const Case cases[] = {
        {"any case, part words", {frDown}, 1},
        {"whole word skips 'NONE'", {frDown, frWholeWord}, 9},
        {"matching case skips 'NONE'", {frDown, frMatchCase}, 9},
    };
    // A new owner for each case puts the caret back at the start; otherwise a case would search on
    // from the match before it.
    for (const Case& c : cases) {
        TFieldsFinderOwner owner({"NONE and one"});
        TMemoFinder finder(owner);
        EXPECT_EQ(finder.FindText("one", c.Options), c.Expected) << c.Name;
    }

    TFieldsFinderOwner owner({"one", "two", "one one"});
    TMemoFinder finder(owner);
    EXPECT_EQ(finder.FindTextCount("one", {frDown}), -1) << "nobody takes the report";
    owner.Reports = true;
    EXPECT_EQ(finder.FindTextCount("one", {frDown}), 2);
    EXPECT_EQ(owner.Found, (std::vector<std::pair<int, int>>{{1, 1}, {1, 3}}));
}

TEST(MemoFinder, ALineCutIntoRowsIsSearchedWhole)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Rows;
        const char* Flags;
        int CaretX, CaretY;
        const char* Search;
        TFindOptions Options;
        // Bounds are in the order StartX, StartY, EndX, EndY. In the first case "ijkl" starts at
        // column 8 of a ten-character row, takes "ij" there and "kl" from the next, and so ends at
        // column 2 of row 1.
        TSelectionBounds Want; // all -1: nothing found
    };
    const TSelectionBounds none{-1, -1, -1, -1};
    // A position on a cut can be named in two ways, and the cases fix which one is used: a match
    // that starts at the cut begins at column 0 of the lower row, and one that ends there keeps
    // the end column of the upper row. Backward cases leave out frDown and expect the nearest
    // match that lies wholly left of the caret.
    const Case cases[] = {
        {"a word cut hard", {"abcdefghij", "klmno"}, "-w", 0, 0, "ijkl", {frDown}, {8, 0, 2, 1}},
        {"words cut after a space", {"aa bb cc ", "dd"}, "-w", 0, 0, "cc dd", {frDown}, {6, 0, 2, 1}},
        {"a line break is no cut", {"abcdefghij", "klmno"}, "--", 0, 0, "ijkl", {frDown}, none},
        {"a match from a row's start", {"abcdefghij", "klmno"}, "-w", 0, 0, "klm", {frDown}, {0, 1, 3, 1}},
        {"a match to a row's end ends on that row", {"abcdefghij", "klmno"}, "-w", 0, 0, "hij", {frDown}, {7, 0, 10, 0}},
        {"a match of a later line's rows", {"x", "aa bb cc ", "dd ee ", "ff"}, "--ww", 0, 0, "ee ff", {frDown}, {3, 2, 2, 3}},
        {"the caret on a continuation row", {"cc dd ", "cc dd ", "cc dd"}, "-ww", 1, 1, "cc dd", {frDown}, {0, 2, 5, 2}},
        {"case folded over the cut", {"aa bb CC ", "Dd"}, "-w", 0, 0, "cc dd", {frDown}, {6, 0, 2, 1}},
        {"matching case over the cut", {"aa bb CC ", "Dd"}, "-w", 0, 0, "cc dd", {frDown, frMatchCase}, none},
        {"a word the cut splits is not whole", {"abcdefghij", "klm"}, "-w", 0, 0, "klm", {frDown, frWholeWord}, none},
        {"a whole word across the cut", {"aa bb cc ", "dd"}, "-w", 0, 0, "cc dd", {frDown, frWholeWord}, {6, 0, 2, 1}},
        {"backward from a continuation row", {"aa bb cc ", "dd ee"}, "-w", 4, 1, "cc dd", {}, {6, 0, 2, 1}},
        {"backward: the rightmost left of the caret", {"ab ab ", "ab ab"}, "-w", 3, 1, "ab", {}, {0, 1, 2, 1}},
        {"backward into the line above", {"b ab ", "abc", "x"}, "-w-", 1, 2, "b a", {}, {3, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFieldsFinderOwner owner(c.Rows, c.Flags);
        owner.X = c.CaretX;
        owner.Y = c.CaretY;
        // An empty selection at the caret makes both name the same place, so the search starts
        // there whichever of the two it reads.
        owner.Selection = {c.CaretX, c.CaretY, c.CaretX, c.CaretY};
        TMemoFinder finder(owner);
        const int found = finder.FindText(c.Search, c.Options);
        // For a case without a match only the result is checked; the caret and selection are left
        // out of the comparison.
        if (c.Want.StartY < 0) {
            EXPECT_EQ(found, -1);
            continue;
        }
        EXPECT_EQ(found, owner.TextFromPos(c.Want.StartX, c.Want.StartY));
        EXPECT_EQ(std::make_pair(owner.X, owner.Y), std::make_pair(c.Want.StartX, c.Want.StartY)) << "the caret at the match's start";
        const TSelectionBounds& sel = owner.Selection;
        EXPECT_EQ((std::vector<int>{sel.StartX, sel.StartY, sel.EndX, sel.EndY}),
                  (std::vector<int>{c.Want.StartX, c.Want.StartY, c.Want.EndX, c.Want.EndY}));
    }
}

TEST(MemoFinder, RepeatedFindsAndCountsGoOnPastAMatchAcrossTheCut)
{
    // The first three rows form "aa bb cc dd cc dd", with matches at 6 and 12. Position 12 is
    // column 3 of row 1, because row 0 is nine characters long, and that match ends on row 2.
    TFieldsFinderOwner owner({"aa bb cc ", "dd cc ", "dd", "cc dd"}, "-ww-");
    TMemoFinder finder(owner);
    EXPECT_EQ(finder.FindText("cc dd", {frDown}), 6);
    EXPECT_EQ(finder.FindText("cc dd", {frDown}), 12);
    EXPECT_EQ(owner.Selection.StartY, 1);
    EXPECT_EQ(owner.Selection.EndY, 2);
    EXPECT_EQ(finder.FindText("cc dd", {frDown}), owner.TextFromPos(0, 3));
    EXPECT_EQ(finder.FindText("cc dd", {frDown}), -1);

    // The finds above left the caret at the end of the text, so it is put back before the position
    // and the count are asked for.
    owner.X = owner.Y = 0;
    owner.Selection = {};
    EXPECT_EQ(finder.FindTextPos("cc dd", {frDown}), 6);
    owner.Reports = true;
    EXPECT_EQ(finder.FindTextCount("cc dd", {frDown}), 2) << "one report for the rows of one line";
    // Lines are reported by row number: the second line is row 3 and appears as 4, although only
    // one line stands above it. The first report's column 7 is position 6 counted from one.
    EXPECT_EQ(owner.Found, (std::vector<std::pair<int, int>>{{7, 1}, {1, 4}}));
}

TEST(MemoFinder, ReplacingAcrossTheCutJoinsTheRowsAndUndoCutsThemAgain)
{
    // The rows from 1 to 3 are one line with two matches. The last two rows hold "cc" and "dd" as
    // separate lines, so the break between them must keep them from being replaced.
    TFieldsFinderOwner owner({"x", "aa bb cc ", "dd ee cc ", "dd", "cc", "dd"}, "--ww--");
    TMemoFinder finder(owner);
    EXPECT_EQ(finder.FindAndReplace("cc dd", "Z", {frDown}), 2);
    // The owner here wraps nothing: the replaced line stays one row, for the memo to cut anew.
    EXPECT_EQ(owner.Rows(), "x|aa bb Z ee Z|cc|dd");
    EXPECT_EQ(owner.Flags(), "----");
    // "aa bb Z ee Z" is twelve characters long, so column 12 is its end. Both replacements
    // together make a single undo step.
    EXPECT_EQ(std::make_pair(owner.X, owner.Y), std::make_pair(12, 1)) << "the caret behind the last replacement";
    EXPECT_EQ(owner.UndoSteps, 1);

    // What an undo step exchanges: whole lines, whatever rows they take.
    TFieldsFinderOwner cut({"aa bb cc ", "dd", "y"}, "-w-");
    // Goes in as the number of rows to take out and comes back as the number put in. Two rows
    // leave as one joined text, and "two\r\nthree" becomes two rows, which makes three with "one".
    int rows = 2;
    std::vector<int> groups;
    EXPECT_EQ(TMemoFinder(cut).ExchangeLineRange(0, rows, {"one", "two\r\nthree"}, groups), (std::vector<std::string>{"aa bb cc dd"}));
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cut.Rows(), "one|two|three|y");
    EXPECT_EQ(cut.Flags(), "----") << "a row that continued a line holds a line of its own";

    // Searching backward from the end of the line, the replacement still joins both rows. The
    // caret has to move up from row 1, which no longer exists, to column 6 of row 0.
    TFieldsFinderOwner backward({"aa bb cc ", "dd ee"}, "-w");
    backward.X = 5;
    backward.Y = 1;
    backward.Selection = {5, 1, 5, 1};
    TMemoFinder back(backward);
    EXPECT_EQ(back.FindAndReplace("cc dd", "Z", {}), 1);
    EXPECT_EQ(backward.Rows(), "aa bb Z ee");
    EXPECT_EQ(std::make_pair(backward.X, backward.Y), std::make_pair(6, 0)) << "the caret at the replacement's start";
}

} // namespace
