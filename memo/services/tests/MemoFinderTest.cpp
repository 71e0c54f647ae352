// Finding and replacing through the finder's owner alone: lines, a caret and a selection held in
// plain fields, with no memo and no window.
#include "memo/services/MemoFinder.h"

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
    explicit TFieldsFinderOwner(const std::vector<std::string>& Texts)
    {
        for (const std::string& text : Texts) Text.Add(text);
    }

    TQuillMemoStrings Text;
    int X = 0, Y = 0;
    TSelectionBounds Selection;
    bool Reports = false;
    std::vector<std::pair<int, int>> Found;
    std::vector<std::string> Written;
    int UndoSteps = 0;

    TQuillMemoStrings& Lines() override { return Text; }
    std::string LineText(int Line) override { return Text.Strings(Line); }
    int CaretX() override { return X; }
    int CaretY() override { return Y; }
    void SetCurX(int Value) override { X = Value; }
    void SetCurY(int Value) override { Y = Value; }
    void StoreCaretX(int Value) override { X = Value; }
    TSelectionBounds SelectionBounds() override { return Selection; }
    void SetSelectionBounds(const TSelectionBounds& Value) override { Selection = Value; }
    void ClearSelection() override { Selection = {}; }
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
    void AddUndoStep(std::unique_ptr<TUndo>) override { ++UndoSteps; }
    void ApplyUndoStep(std::unique_ptr<TUndo>) override { ++UndoSteps; }
    void RewrapEdits() override {}
    void LinesChanged() override {}
    void Invalidate() override {}
    bool InOneWord(char32_t Before, char32_t After) override { return Alnum(Before) && Alnum(After); }
    int TextFromPos(int Col, int Line) override
    {
        int pos = 0;
        for (int i = 0; i < Line; ++i) pos += static_cast<int>(Text.Strings(i).size()) + 2;
        return pos + Col;
    }
    bool ReportsFoundText() override { return Reports; }
    void TextFound(int Col, int Line) override { Found.emplace_back(Col, Line); }

private:
    static bool Alnum(char32_t Ch) { return Ch < 128 && std::isalnum(static_cast<int>(Ch)); }
};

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

} // namespace
