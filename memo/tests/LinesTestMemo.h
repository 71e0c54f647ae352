// A memo stand-in for the line-list tests: it keeps caret, bookmarks and soft wraps as the memo
// control does and counts the notifications the list sends it.
#pragma once

#include "memo/MemoLineAttributes.h"
#include "memo/MemoLines.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// Tests set the plain fields to put the memo into a state, work on Lines, and then read the
// counters and lists that the callbacks filled. Callbacks with an empty body are ones whose calls
// leave no trace here.
class LinesTestMemo : public TMemoLinesOwner {
public:
    LinesTestMemo()
    {
        // The list is connected before its first line goes in, so that line already passes through
        // the callbacks. The bookmarks are set last: they start at 0, and an insertion at 0 would
        // move them.
        Lines.SetMemo(this);
        Lines.SetListener(this);
        Lines.Add("");
        bookmarks.fill(-1);
    }

    TQuillMemoStrings Lines;

    int tabSize = 4;
    int topLine = 0;
    int curX = 0;
    int curY = 0;
    // A value of -1 means not set. It lies below any line index, so LineInserted leaves it alone.
    std::array<int, 10> bookmarks{};
    bool folding = false;
    bool softWrap = false;
    bool trimTrailingSpaces = false;
    // Holds back only the linesChanged counter; the other counters go on counting while it is
    // false.
    bool refreshing = true;

    // Undo steps recorded by DeleteLine: the text of each deleted line.
    std::vector<std::string> deletedLines;
    std::vector<int> removedRegionStarts;
    std::vector<int> removedRegionEnds;
    int topStyleInvalidations = 0;
    int undoClears = 0;
    int linesChanged = 0;
    int repaints = 0;
    int statusChanges = 0;
    int autoFolds = 0;
    int wrapUpdates = 0;
    int maxLength = -1;

    int TabSize() const override { return tabSize; }
    int TopLine() const override { return topLine; }
    void InvalidateTopLineStyle() override { ++topStyleInvalidations; }
    void LineInserted(int Index) override
    {
        for (int& line : bookmarks)
            if (line >= Index)
                ++line;
    }
    void LineRemoved(int) override {}

    int CurX() const override { return curX; }
    int CurY() const override { return curY; }
    void SetCurX(int Value) override { curX = std::max(Value, 0); }
    // The inner max keeps the upper limit at 0 for an empty list, since std::clamp needs a lower
    // bound no greater than the upper one. With three lines, 5 becomes 2. The column above is
    // limited only from below, so it may lie past the end of the text.
    void SetCurY(int Value) override { curY = std::clamp(Value, 0, std::max(Lines.Count() - 1, 0)); }
    void StoreCaret(int X, int Y) override
    {
        // Takes the values as they are, without the limits SetCurX and SetCurY apply.
        curX = X;
        curY = Y;
    }
    void ClearSelection() override {}
    void ResetSelectionAndCaret() override
    {
        curY = 0;
        curX = 0;
    }

    void DeleteLine() override
    {
        // The text is recorded before the line goes. A sole remaining line is emptied instead of
        // removed, so the list keeps one line. The caret must be on an existing line.
        deletedLines.push_back(Lines.Strings(curY));
        if (Lines.Count() == 1)
            Lines.SetStrings(0, "");
        else
            Lines.Delete(curY);
    }

    bool CodeFoldingEnabled() const override { return folding; }
    void SetCodeFoldingEnabled(bool Value) override { folding = Value; }
    void RemoveCodeFolding(int Line) override { removedRegionStarts.push_back(Line); }
    void RemoveRegionEndingAt(int Line) override { removedRegionEnds.push_back(Line); }
    void ResetCodeFoldingNodeCount() override {}
    void AutoCodeFold() override { ++autoFolds; }

    void ClearMemo() override { Lines.Clear(); }
    void AssignLines(const TStrings& Source) override
    {
        Lines.Clear();
        Lines.AddStrings(Source);
        // Trimming comes after the lines are in, so it also passes through SetStrings.
        if (trimTrailingSpaces)
            for (int i = 0; i < Lines.Count(); ++i)
                Lines.SetStrings(i, TrimRight(Lines.Strings(i)));
    }
    void ClearUndoList() override { ++undoClears; }
    bool TrimTrailingSpaces() const override { return trimTrailingSpaces; }

    void SetRefreshing(bool Value) override { refreshing = Value; }
    void LinesChanged() override
    {
        if (refreshing)
            ++linesChanged;
    }
    void SetMaxLineLength(int Value) override { maxLength = Value; }
    void UpdateMaxLength() override {}
    void RefreshScrollBars() override {}
    void RefreshMemo() override {}
    void Repaint() override { ++repaints; }
    void StatusChanged() override { ++statusChanges; }
    // A plain switch without nesting: one EndUpdate turns the notifications on again, however many
    // BeginUpdate calls came before.
    void BeginUpdate() override { refreshing = false; }
    void EndUpdate() override { refreshing = true; }

    // Soft wraps: continuation lines carry the Wrapped mark. Unwrapping joins
    // them to their lines and keeps the wrapped set to put back.
    bool SoftWrapping() const override { return softWrap; }
    void UnwrapLines() override
    {
        // Keeps the rows and their property slots while building the joined lines: "ab", a
        // continuation "cd" and "e" become "abcd" and "e". A marked first row has nothing to join
        // and starts a line. The slots must be read before ReplaceLines, which hands the old
        // properties over to wrappedProps.
        TStringList joined;
        wrappedSet.Clear();
        wrappedSlots.clear();
        for (int i = 0; i < Lines.Count(); ++i) {
            wrappedSet.Add(Lines.Strings(i));
            wrappedSlots.push_back(Lines.GetLineProp(i));
            if (memo::IsLineWrapped(Lines, i) && joined.Count() > 0)
                joined.SetStrings(joined.Count() - 1, joined.Strings(joined.Count() - 1) + Lines.Strings(i));
            else
                joined.Add(Lines.Strings(i));
        }
        wrappedProps = Lines.ReplaceLines(joined);
    }
    void WrapLines() override
    {
        (void)Lines.ReplaceLines(wrappedSet);
        // Needs a preceding UnwrapLines, which leaves one slot for each saved row. The saved rows
        // are put back as they were, not wrapped anew, so text changed in between is replaced.
        for (int i = 0; i < Lines.Count(); ++i)
            Lines.SetLineProp(i, wrappedSlots[static_cast<size_t>(i)]);
        // The properties the slots point to go back to the list, and the emptied holders are then
        // cleared so that they are not handed over twice.
        for (auto& prop : wrappedProps)
            Lines.AddLineProp(std::move(prop));
        wrappedProps.clear();
    }
    void UpdateWrap() override { ++wrapUpdates; }

    // Lines as one vector, for comparisons.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < Lines.Count(); ++i)
            texts.push_back(Lines.Strings(i));
        return texts;
    }

private:
    // These three belong together: they are filled by UnwrapLines and used by WrapLines, and the
    // slots are plain pointers that own nothing.
    TStringList wrappedSet;
    std::vector<TLineProp*> wrappedSlots;
    TQuillMemoStrings::LineProps wrappedProps;
};
