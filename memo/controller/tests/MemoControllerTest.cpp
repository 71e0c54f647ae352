// Caret moves and typing through the controller's owners alone: lines, a caret and a selection
// held in plain fields, with no memo and no window.
#include "memo/controller/MemoCaret.h"
#include "memo/controller/MemoCommands.h"

#include "memo/MemoLines.h"
#include "memo/MemoText.h"
#include "memo/MemoUndo.h"
#include "platform/rtl/Unicode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace memo;

namespace {

// Every character takes one 8-pixel cell, a CJK ideograph two.
int CellsOf(char32_t Ch) { return Ch >= 0x4E00 && Ch <= 0x9FFF ? 2 : 1; }

// Lines, caret, selection and options as fields; the caret and the commands answer what the memo
// would hand to them, so a caret move or a keystroke runs the controller's whole way.
class TFieldsControllerOwner final : public TCaretOwner, public TCommandsOwner {
public:
    explicit TFieldsControllerOwner(const std::vector<std::string>& Texts)
    {
        for (const std::string& text : Texts) Text.Add(text);
    }

    TQuillMemoStrings Text;
    TQuillUndoList Steps;
    // Caret and Commands receive the owner while it is still being built. Text and Steps exist by
    // then, but X, Y and the selection below are initialised afterwards, so a value stored in them
    // from either constructor would be overwritten.
    TMemoCaret Caret{*this};
    TMemoCommands Commands{*this};
    int X = 0, Y = 0;
    TSelectionBounds Selection;
    TCaretPlace SelectionFrom;
    bool Expand = true, Indent = true, Refresh = true;
    int Changes = 0;

    // Copies the lines out so that a test can compare the whole text at once, the number of lines
    // included.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < Text.Count(); ++i) texts.push_back(Text.Strings(i));
        return texts;
    }

    // Lines.
    TQuillMemoStrings& Lines() override { return Text; }
    // A line outside the list reads as empty instead of failing, which also makes LineLength 0
    // there.
    std::string LineText(int Line) override { return Line >= 0 && Line < Text.Count() ? Text.Strings(Line) : std::string(); }
    int LineLength(int Line) override { return Length(LineText(Line)); }
    std::string TrimmedLine(int Line) override
    {
        std::string text = LineText(Line);
        // For a line that is empty or all spaces find_last_not_of gives npos, and npos + 1 wraps
        // to 0, so everything is erased. For "ab  " it gives 1 and the erase starts at 2.
        return text.erase(text.find_last_not_of(' ') + 1);
    }
    std::string FillUpTo(int Col, int Line) override
    {
        // The difference is clamped before the cast, since a negative one would turn into a huge
        // size_t. Column 5 on a line of 3 gives two spaces; a column inside the line gives none.
        return std::string(static_cast<size_t>(std::max(Col - LineLength(Line), 0)), ' ');
    }
    bool FoldingActive() override { return false; }
    // With folding off each line is one row, so rows add straight to the line number. The result
    // is not clamped to the list.
    int LineRowsAway(int Line, int Rows) override { return Line + Rows; }
    void RevealLine(int) override {}
    bool StartsWord(std::u32string_view Line, int Col) override
    {
        // In "foo bar" columns 0, 4 and 7 qualify, the last as the line's end. The order of the
        // tests matters: the size check guards Line[Col], and Col == 0 guards Line[Col - 1].
        return Col >= static_cast<int>(Line.size()) || (Line[Col] != U' ' && (Col == 0 || Line[Col - 1] == U' '));
    }

    // Caret and selection.
    int CaretX() override { return X; }
    int CaretY() override { return Y; }
    // SetCurX and SetCurY go through the caret's own logic, while StoreCaretX and StoreCaretY only
    // write the fields. Forwarding the Store pair to the caret as well would hand the write back
    // instead of ending it here.
    void SetCurX(int Value) override { Caret.SetCurX(Value); }
    void SetCurY(int Value) override { Caret.SetCurY(Value); }
    void StoreCaretX(int Value) override { X = Value; }
    void StoreCaretY(int Value) override { Y = Value; }
    TSelectionBounds SelectionBounds() override { return Selection; }
    void SetSelectionBounds(const TSelectionBounds& Value) override { Selection = Value; }
    void ClearSelection() override { Caret.ClearSelection(); }
    int SelStart() override { return Caret.SelStart(); }
    int SelLength() override { return Caret.SelLength(); }
    void SelectionChanged() override {}
    TCaretPlace SelectionCaret() override { return SelectionFrom; }
    void StoreSelectionCaret(TCaretPlace Value) override { SelectionFrom = Value; }
    void ExtendSelectionToCaret() override { Caret.ExtendSelectionToCaret(); }
    void SelectAll() override { Caret.SelectAll(); }
    bool RemoveSelectedText(bool Redraw) override { return Caret.RemoveSelectedText(Redraw); }
    bool AutoExpand() override { return Expand; }
    void SetAutoExpand(bool Value) override { Expand = Value; }

    // Edits.
    bool ReadOnly() override { return false; }
    bool IsEditAllowed() override { return true; }
    void PutLine(int Line, const std::string& Value) override { Text.SetStrings(Line, Value); }
    void NoteEdit(int) override {}
    void MarkModified(int) override {}
    // release() keeps the step alive once this parameter is gone. No steps are merged here, so the
    // single step the typing test expects has to come from the classes under test.
    void AddUndoStep(std::unique_ptr<TUndo> Step) override { Steps.Add(Step.release()); }
    void ApplyUndoStep(std::unique_ptr<TUndo> Step) override { Steps.Add(Step.release()); }
    void RewrapEdits() override {}
    void LinesMovedUnheard(int, const std::function<int(int)>&) override {}
    void LinesChanged() override { ++Changes; }
    void Invalidate() override {}
    TQuillUndoList& UndoList() override { return Steps; }
    bool Refreshing() override { return Refresh; }
    void SetRefreshing(bool Value) override { Refresh = Value; }
    void ClearLineErrors(int) override {}
    void AutoCodeFold() override {}
    bool CodeFoldingCheckDue() override { return false; }
    void SetCodeFoldingCheckDue(bool) override {}

    // View steps; columns as cells of 8 pixels.
    bool FollowsCaret() override { return true; }
    void ScrollCaretIntoView() override {}
    void RefreshScrollBars() override {}
    void StatusChanged() override {}
    void RefreshCaret() override {}
    void CursorChanged() override {}
    void ColumnChanged(int) override {}
    void FollowCaretWithHint() override {}
    void InvalidateLineRow(int) override {}
    int TopLine() override { return 0; }
    void SetTopLine(int) override {}
    int LeftCol() override { return 0; }
    void SetLeftCol(int) override {}
    // Sums the cells left of Col, counting characters and not UTF-8 bytes. Columns past the end
    // count as one cell each, so after two ideographs column 2 is at 32 and column 3 at 40.
    int ColumnX(int Line, int Col) override
    {
        const std::u32string text = rtl::Utf8ToUtf32(LineText(Line));
        int x = 0;
        for (int i = 0; i < Col; ++i) x += 8 * (i < static_cast<int>(text.size()) ? CellsOf(text[i]) : 1);
        return x;
    }
    // Picks the column boundary nearest to PixelX, from 0 to the line's length; an x beyond the
    // end gives the length and an empty line gives 0.
    int ColumnAtX(int Line, int PixelX) override
    {
        const int length = LineLength(Line);
        int best = 0;
        // The strict comparison keeps the lower column on a tie: with boundaries at 16 and 32, an
        // x of 24 gives the column at 16.
        for (int col = 1; col <= length; ++col)
            if (std::abs(ColumnX(Line, col) - PixelX) < std::abs(ColumnX(Line, best) - PixelX)) best = col;
        return best;
    }

    // The caret's own questions.
    void ReachColumn(int) override {}
    void FollowCaretWithActiveLine(int, int) override {}
    bool TrimsTrailingSpaces() override { return false; }
    void InvalidateSelection() override {}
    void ForgetMarker(int) override {}
    TTakenMarks MarksTakenWith(int, int, bool) override { return {}; }
    void PutBackMarks(const TTakenMarks&) override {}
    void CopyToClipBoard() override {}
    bool AllowsClipboardCommand(TClipboardCommand) override { return false; }

    // The commands' own questions.
    TVerticalGoal TakeVerticalGoal() override { return Caret.TakeVerticalGoal(); }
    void KeepVerticalGoal(const TVerticalGoal& Goal) override { Caret.KeepVerticalGoal(Goal); }
    const std::u32string* SymbolDelimiters() override { return nullptr; }
    TSeenPiece SeenPiece(int, int) override { return {}; }
    int StepInSeenPiece(int, const TSeenPiece&, int, int) override { return -1; }
    int RowHeight() override { return 16; }
    // Ten rows of 16 pixels, more than any text in these tests has lines.
    int TextAreaHeight() override { return 160; }
    void SetExpandNode(int, bool) override {}
    bool CaretOnFoldedSummary() override { return false; }
    TEditOptions EditOptions() override
    {
        TEditOptions options;
        options.TabSize = 4;
        // Read from the field on every call, so a test can switch Indent between two commands.
        options.AutoIndent = Indent;
        options.WantTab = true;
        return options;
    }
    void SetOverwrite(bool) override {}
    void GiveClipboardCommand(TClipboardCommand) override {}
    void EscapePressed() override {}
    bool AllowsOverwriteToggle() override { return true; }
    void Undo() override {}
    void Redo() override {}
    void Find() override {}
    void Replace() override {}
    void TextChanged() override {}
    void RunChecker(char32_t) override {}
    void CorrectWordAtCaret() override {}
    // The key comes by reference and is left as it is, so typed characters are neither changed nor
    // swallowed here.
    void ControlKeyPress(char32_t&) override {}
    void MenuCommand(int) override {}
    void DropFiles(TMessage&) override {}
    void OfferSelectedText() override {}
    void ThemeChanged() override {}
    void RestartCaretBlink() override {}
    bool ParameterHintsAllowed() override { return false; }
    void SetAutoHintAllowed(bool) override {}
    void ShowParameterHint() override {}
    void HideHint() override {}
    void CompletionKeyDown() override {}
    bool CompletionListTakesKeys() override { return false; }
    void CompletionListKeyDown(unsigned short) override {}
    void CompletionListKeyPress(char32_t&) override {}
    bool CompletionActive() override { return false; }
    void OpenCompletionOnRequest() override {}
    bool CompletionHoldsTypedKeys() override { return false; }
    void CheckCompletionTrigger(char32_t) override {}
};

// Sends one KeyPress for each character, with no key-down message before it. The loop variable is
// a copy, so Keys stays untouched whatever KeyPress does with it.
void Type(TFieldsControllerOwner& Owner, std::u32string_view Keys)
{
    for (char32_t key : Keys) Owner.Commands.KeyPress(key);
}

TEST(MemoController, TypingGoesInAtTheCaretAsOneStepAndReplacesASelection)
{
    TFieldsControllerOwner owner({"hello world"});
    owner.Caret.PlaceCaret(5, 0);
    Type(owner, U"abc");
    EXPECT_EQ(owner.Texts(), (std::vector<std::string>{"helloabc world"}));
    // The caret started at 5 and moved past the three typed characters.
    EXPECT_EQ(owner.X, 8);
    EXPECT_EQ(owner.Steps.Count(), 1) << "a run of typing is one undo step";

    // Shift+Right twice from the caret selects two characters; the next key replaces them.
    owner.Commands.MoveCaret(1, 0, {ssShift});
    owner.Commands.MoveCaret(1, 0, {ssShift});
    EXPECT_EQ(owner.Caret.Selection(), " w");
    Type(owner, U"_");
    // The selection covered columns 8 to 10; the underscore takes its place at 8, which leaves the
    // caret at 9 with nothing selected.
    EXPECT_EQ(owner.Texts(), (std::vector<std::string>{"helloabc_orld"}));
    EXPECT_EQ(owner.X, 9);
    EXPECT_TRUE(owner.Caret.Selection().empty());
}

TEST(MemoController, UpAndDownKeepTheScreenXAcrossWideCharacters)
{
    // Column 3 of the first line lies half way into the second line's second ideograph: the
    // caret lands before it, and Down again brings it back under the x it came from.
    TFieldsControllerOwner owner({"abcdef", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", "abcdef"});
    owner.Caret.PlaceCaret(3, 0);
    owner.Commands.MoveCaret(0, 1, {});
    EXPECT_EQ(owner.Y, 1);
    // Column 3 is at x 24, and the ideographs' boundaries are at 0, 16 and 32. 24 is 8 pixels from
    // both 16 and 32, and ColumnAtX settles the tie on column 1.
    EXPECT_EQ(owner.X, 1);
    owner.Commands.MoveCaret(0, 1, {});
    EXPECT_EQ(owner.Y, 2);
    // Column 1 of the middle line is at x 16, which would lead to column 2 here. Column 3 shows
    // that the first x, 24, was kept across both moves.
    EXPECT_EQ(owner.X, 3);

    // A horizontal move forgets that x: Up then takes the x the caret has now.
    owner.Commands.MoveCaret(0, -1, {});
    owner.Commands.MoveCaret(1, 0, {});
    owner.Commands.MoveCaret(0, 1, {});
    // Up lands on column 1 again and Right moves to column 2, at x 32, which is column 4 here. Had
    // the old goal of 24 survived, this would be 3.
    EXPECT_EQ(owner.X, 4);
}

TEST(MemoController, EnterIndentsTheNewLineAndBackspaceJoinsTheLinesAgain)
{
    TFieldsControllerOwner owner({"    foobar", "next"});
    owner.Caret.PlaceCaret(7, 0);
    owner.Commands.InsertNewLine();
    // Column 7 is four spaces plus "foo", so the split leaves "bar" for the new line, and the four
    // leading spaces are repeated before it. The caret stands after them, at 4.
    EXPECT_EQ(owner.Texts(), (std::vector<std::string>{"    foo", "    bar", "next"}));
    EXPECT_EQ(owner.X, 4);
    EXPECT_EQ(owner.Y, 1);

    owner.Caret.PlaceCaret(0, 2);
    owner.Commands.DeleteCharBack();
    EXPECT_EQ(owner.Texts(), (std::vector<std::string>{"    foo", "    barnext"}));
    // The caret stands at the seam, the old length of "    bar", so typing would go in between the
    // two joined parts.
    EXPECT_EQ(owner.X, 7);
    EXPECT_EQ(owner.Y, 1);
}

} // namespace
