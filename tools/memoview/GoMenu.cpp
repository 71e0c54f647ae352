#include "tools/memoview/GoMenu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "memo/MemoFolding.h"
#include "memo/MemoLineAttributes.h"
#include "memo/MemoSelectedLines.h"
#include "memo/QuillMemo.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/VirtualKeys.h"
#include "tools/memoview/MenuItems.h"

namespace memoview {

namespace {

// Puts the caret at the start of Line (0-based), unfolding the regions that hide it, with
// nothing selected: the selection collapses onto the caret where it lands. (A zero selection
// length counts from the selection's start as a text position, which a caret standing past its
// line's end puts lines further on: typing then replaced text far from the caret.)
void PutCaretOnLine(TQuillMemo& Memo, int Line)
{
    Memo.ExpandEnclosingNodes(Line);
    Memo.SetCurX(0);
    Memo.SetCurY(Line);
    Memo.ClearSelection();
}

// Lines are numbered as the gutter numbers them: a line word wrap shows on several rows counts
// once, and going to it goes to its first row.
int LineNumberOfRow(const TQuillMemo& Memo, int Row) { return memo::GetWrappedLineIndex(Memo.EffectiveLines(), Row) + 1; }

int FirstRowOfLine(const TQuillMemo& Memo, int Number)
{
    const TQuillMemoStrings& lines = Memo.EffectiveLines();
    int row = 0;
    for (int line = 1; line < Number; ++line) {
        ++row;
        while (memo::IsLineWrapped(lines, row)) ++row;
    }
    return row;
}

void AskForLine(TQuillMemo& Memo)
{
    const int count = std::max(LineNumberOfRow(Memo, Memo.EffectiveLines().Count() - 1), 1);
    std::string answer = IntToStr(LineNumberOfRow(Memo, Memo.CurY()));
    const std::string prompt = "Line number (1 to " + IntToStr(count) + "):";
    int line = 0;
    // An answer that is no line is said, and asked again with that answer in the box to mend.
    while (true) {
        if (!InputQuery("Go to Line", prompt, answer)) return;
        if (TryStrToInt(Trim(answer), line) && line >= 1 && line <= count) break;
        ShowMessage("\"" + answer + "\" is not a line of this text; lines run from 1 to " + IntToStr(count) + ".");
    }
    PutCaretOnLine(Memo, FirstRowOfLine(Memo, line));
}

// Sets bookmark Index on the caret line, or removes it when it is there already.
void ToggleBookmark(TQuillMemo& Memo, int Index)
{
    Memo.SetBookmarks(Index, Memo.Bookmarks(Index) == Memo.CurY() ? -1 : Memo.CurY());
}

// The selected lines become a region shown folded into its first line; the folding column
// appears with the first region.
void FoldSelectedLines(TQuillMemo& Memo)
{
    const auto [first, last] = memo::SelectedLines(Memo);
    if (first == last) {
        ShowMessage("Select the lines to fold: two lines or more.");
        return;
    }
    Memo.CodeFolding().SetEnabled(true);
    // Lines that already form a region, opened since, fold again.
    const bool sameRegion = Memo.FoldingActive() && Memo.IsNode(first) && Memo.RegionEndLine(first) == last;
    if (!sameRegion && !Memo.AddCodeFolding(first, last)) {
        ShowMessage("Line " + IntToStr(first + 1) + " already starts a folded region.");
        return;
    }
    PutCaretOnLine(Memo, first);
    Memo.SetExpandNode(first, false);
}

void ToggleFoldAtCaret(TQuillMemo& Memo)
{
    if (Memo.FoldingActive() && Memo.IsNode(Memo.CurY())) Memo.ToggleNode(Memo.CurY());
}

} // namespace

std::function<void()> AddGoMenu(TForm& Form, std::function<TQuillMemo&()> Current)
{
    auto* go = new TMenuItem(&Form);
    go->SetCaption("&Go");
    Form.Menu()->Items()->Add(go);
    auto command = [Current](void (*Act)(TQuillMemo&)) { return [Current, Act](TObject*) { Act(Current()); }; };
    AddItem(*go, -1, "&Go to Line...", ShortCut('G', {ssCtrl}), command(AskForLine));

    auto* set = AddItem(*go, -1, "&Set Bookmark", 0, nullptr);
    auto* jump = AddItem(*go, -1, "Go to &Bookmark", 0, nullptr);
    for (int i = 0; i < 10; ++i) {
        const unsigned short digit = static_cast<unsigned short>('0' + i);
        AddItem(*set, -1, "Bookmark &" + IntToStr(i), ShortCut(digit, {ssCtrl, ssShift}),
                [Current, i](TObject*) { ToggleBookmark(Current(), i); });
        AddItem(*jump, -1, "Bookmark &" + IntToStr(i), ShortCut(digit, {ssCtrl}),
                [Current, i](TObject*) { Current().GotoBookmark(i); });
    }
    AddItem(*go, -1, "&Clear Bookmarks", 0, [Current](TObject*) { Current().ClearBookmarks(); });

    AddItem(*go, -1, "-", 0, nullptr);
    AddItem(*go, -1, "&Fold Selected Lines", ShortCut('F', {ssCtrl, ssShift}), command(FoldSelectedLines));
    AddItem(*go, -1, "Fold or Unfold &Here", ShortCut('T', {ssCtrl, ssShift}), command(ToggleFoldAtCaret));
    AddItem(*go, -1, "Fold &All", 0, [Current](TObject*) { Current().CollapseAllNodes(); });
    AddItem(*go, -1, "&Unfold All", 0, [Current](TObject*) { Current().ExpandAllNodes(); });

    // Captions only: an unset bookmark's key stays harmless (it goes nowhere), and a caption
    // behind by a key or two misleads nobody, where a disabled item would drop a key typed
    // right after its bookmark was set.
    return [jump, Current] {
        const TQuillMemo& memo = Current();
        for (int i = 0; i < 10; ++i) {
            const int row = memo.Bookmarks(i);
            const std::string caption = "Bookmark &" + IntToStr(i) +
                                        (row < 0 ? " (not set)" : " (line " + IntToStr(LineNumberOfRow(memo, row)) + ")");
            if (TMenuItem* item = jump->Items(i); item->Caption() != caption) item->SetCaption(caption);
        }
    };
}

} // namespace memoview
