// The memo's editing commands and the one key dispatcher that runs them.
#include "memo/QuillMemo.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"
#include "memo/MemoUndo.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Timer.h"

#include <optional>
#include <utility>

namespace {

// Runs the body with the memo's refreshing off and puts it back however the body ends.
template <class F>
void Quietly(bool& LetRefresh, F&& Body)
{
    bool saved = LetRefresh;
    LetRefresh = false;
    auto restore = rtl::ScopeExit([&] { LetRefresh = saved; });
    Body();
}

bool IsBlank(char32_t Ch) { return Ch == U' ' || Ch == U'\t'; }

} // namespace

bool TQuillCustomMemo::IsSymbolDelimiter(char32_t Ch)
{
    const TQuillCustomMemoStyler* styler = ActiveStyler();
    if (!styler) return Ch == U' ';
    if (!FCachedDelimitersFound) {
        const TElementStyles& styles = styler->AllStyles();
        for (int i = 0; i < styles.Count(); ++i)
            if (styles.Items(i)->StyleType() == stSymbol) {
                FCachedDelimiters = styles.Items(i)->Symbols();
                break;
            }
        FCachedDelimitersFound = true;
    }
    return FCachedDelimiters.find(Ch) != std::u32string::npos;
}

bool TQuillCustomMemo::ExtendAllowed(TShiftState Shift) const
{
    return Shift.Contains(ssShift) && FCurX == FPrevSelX && FCurY == FPrevSelY;
}

void TQuillCustomMemo::ApplySelectionRule(bool Extend)
{
    if (Extend) ExtendSelectionToCaret();
    else ClearSelection();
}

void TQuillCustomMemo::WordLeft()
{
    Quietly(FLetRefresh, [&] {
        SetCurX(FCurX - 1);
        std::u32string t = rtl::Utf8ToUtf32(TrimmedLine(FCurY));
        int x = FCurX;
        while (x > 0 && x <= static_cast<int>(t.size()) && !StartsWord(t, x)) --x;
        SetCurX(x);
    });
}

void TQuillCustomMemo::WordRight()
{
    Quietly(FLetRefresh, [&] {
        std::u32string t = rtl::Utf8ToUtf32(TrimmedLine(FCurY));
        int l = static_cast<int>(t.size());
        int x = FCurX + 1;
        while (x < l && !StartsWord(t, x)) ++x;
        if (x > l && FCurY + 1 < FLines->Count()) {
            int next = FoldingActive() ? LineFromDisplayRow(DisplayRowFromLine(FCurY) + 1) : FCurY + 1;
            SetCurY(next);
            SetCurX(0);
        } else {
            SetCurX(x);
        }
    });
}

bool TQuillCustomMemo::WordMoveAsSeen(int Dir)
{
    const TBidiPiece piece = BidiPiece(FCurY, FCurX);
    if (!piece.Layout) return false;
    const std::u32string t = rtl::Utf8ToUtf32(FLines->Strings(FCurY));
    const int length = static_cast<int>(t.size());
    // Word starts, as the moves by the text's order know them.
    auto stop = [&](int X) { return X >= length || StartsWord(t, X); };
    int at = FCurX - piece.From;
    for (bool stepped = false;; stepped = true) {
        const int to = MoveInPiece(FCurY, piece, at, Dir);
        if (to < 0 || to > piece.Layout->Count()) {
            if (stepped) break;
            // Off the text's end the move goes on as by the text's order; off its start too,
            // except at the start of the line, where nothing lies that way.
            if (to > piece.Layout->Count()) WordRight();
            else if (piece.From > 0) WordLeft();
            return true;
        }
        at = to;
        if (stop(piece.From + at)) break;
    }
    SetCurX(piece.From + at);
    return true;
}

void TQuillCustomMemo::MoveCaret(int DX, int DY, TShiftState Shift, TCaretOrder Order)
{
    bool extend = ExtendAllowed(Shift);
    const bool visual = Order == TCaretOrder::AsSeen && !FUndoList->IsPerforming() && FCurY < FLines->Count() && FCurX <= LineLength(FCurY);
    if (Shift.Contains(ssCtrl)) {
        if (DX != 0 && !(visual && WordMoveAsSeen(DX))) {
            if (DX > 0) WordRight();
            else WordLeft();
        }
        ApplySelectionRule(extend);
        return;
    }
    // On a line holding right-to-left script the arrows move the caret as the line is seen: Right
    // to the next place on its right, whichever character that is in the text. A step off the
    // line's start goes nowhere; one off its end goes on as it does on any line, and one off a
    // piece of a long line goes on into the Latin text around it.
    if (DY == 0 && DX != 0 && visual)
        if (const TBidiPiece piece = BidiPiece(FCurY, FCurX); piece.Layout) {
            const int to = MoveInPiece(FCurY, piece, FCurX - piece.From, DX);
            if (to >= 0 && to <= piece.Layout->Count()) {
                SetCurX(piece.From + to);
                ApplySelectionRule(extend);
                return;
            }
            if (to < 0 && piece.From == 0) {
                ApplySelectionRule(extend);
                return;
            }
            DX = to < 0 ? -1 : 1;
        }
    // The end of a line and the start of its soft-wrap continuation are one
    // text position: a move across the wrap passes the character beyond it.
    if (DY == 0 && DX == -1 && FCurX == 0 && memo::IsLineWrapped(*FLines, FCurY)) {
        SetCurY(FCurY - 1);
        SetCurX(std::max(LineLength(FCurY) - 1, 0));
        ApplySelectionRule(extend);
        return;
    }
    if (DY == 0 && DX == 1 && FCurX >= LineLength(FCurY) && memo::IsLineWrapped(*FLines, FCurY + 1)) {
        SetCurY(FCurY + 1);
        SetCurX(std::min(1, LineLength(FCurY)));
        ApplySelectionRule(extend);
        return;
    }
    // The caret's setters forget the x an Up or Down kept; this move takes it over.
    const TVerticalGoal goal = std::exchange(FVerticalGoal, {});
    std::optional<int> keptX;
    if (DY != 0) {
        const int oldY = FCurY, oldX = FCurX;
        int line = FoldingActive() ? LineFromDisplayRow(DisplayRowFromLine(FCurY) + DY) : FCurY + DY;
        SetCurY(line);
        if (DX == 0 && visual && FCurY != oldY) keptX = KeepScreenX(oldY, oldX, goal);
    }
    if (Shift.Contains(ssShift) && FSelectSingleLine && !FAutoExpand) {
        SetCurX(std::clamp(FCurX + DX, 0, LineLength(FCurY)));
        if (FSelStartY != FSelEndY) FSelStartY = FSelEndY;
    } else if (FAutoExpand || DX < 0 || DY != 0) {
        if (DX != 0) SetCurX(FCurX + DX);
    } else if (DX > 0) {
        if (FCurX >= memo::Length(TrimmedLine(FCurY))) {
            if (FCurY + 1 < FLines->Count()) {
                SetCurY(FCurY + 1);
                SetCurX(0);
            }
        } else {
            SetCurX(FCurX + DX);
        }
    }
    if (DY != 0 && DX == 0 && !FAutoExpand) {
        const int end = memo::Length(TrimmedLine(FCurY));
        // A caret held at a shorter line's end keeps that column, as any caret does.
        if (FCurX > end) keptX.reset();
        SetCurX(std::min(FCurX, end));
    }
    // The caret never stands inside what reads as one character: a letter and its marks, an
    // emoji sequence, a flag (an undo's replay steps through them one by one).
    if (DY == 0 && DX != 0 && !FUndoList->IsPerforming() && FCurY < FLines->Count()) {
        const int x = memo::ClusterStop(FLines->Strings(FCurY), FCurX, DX);
        if (x != FCurX) SetCurX(x);
    }
    ApplySelectionRule(extend);
    if (keptX) FVerticalGoal = {FCurY, FCurX, *keptX};
}

// Up and Down keep the caret's place on the screen, whatever script either line holds (a
// Chinese character takes about two cells, a run of right-to-left script reads the other way).
// A caret that lands between two characters keeps the place it came from for the next step, so
// Down and Up again bring it back where it was.
int TQuillCustomMemo::KeepScreenX(int OldY, int OldX, const TVerticalGoal& Goal)
{
    const int x = Goal.Line == OldY && Goal.Col == OldX ? Goal.X : ColumnX(OldY, OldX);
    SetCurX(ColumnAtX(FCurY, x));
    return x;
}

void TQuillCustomMemo::MovePage(int Dir, TShiftState Shift)
{
    if (FCellSize.H == 0) return;
    bool extend = ExtendAllowed(Shift);
    int n = TextAreaRect().Height() / FCellSize.H;
    int oldTop = FTopLine;
    const TVerticalGoal goal = std::exchange(FVerticalGoal, {});
    const int oldX = FCurX, oldY = FCurY;
    const bool onText = !FUndoList->IsPerforming() && FCurY < FLines->Count() && FCurX <= LineLength(FCurY);
    if (FoldingActive()) {
        SetCurY(LineFromDisplayRow(DisplayRowFromLine(FCurY) + Dir * n));
        SetTopLine(oldTop + Dir * n);
    } else if (n < FLines->Count()) {
        SetCurY(FCurY + Dir * n);
        SetTopLine(std::max(oldTop + Dir * n, 0));
    } else {
        SetCurY(Dir <= 0 ? 0 : FLines->Count() - 1);
    }
    int last = std::max(FLines->Count() - 1, 0);
    memo::ClearStyleCacheRange(*FLines, std::clamp(std::min(oldTop, FTopLine), 0, last), std::min(std::max(oldTop, FTopLine), last));
    std::optional<int> keptX;
    if (Shift.Contains(ssCtrl)) {
        if (Dir <= 0) {
            SetCurY(0);
            SetCurX(0);
        } else {
            SetCurY(FLines->Count() - 1);
            SetCurX(LineLength(FCurY));
        }
    } else if (onText && FCurY != oldY) {
        keptX = KeepScreenX(oldY, oldX, goal);
    }
    ApplySelectionRule(extend);
    if (keptX) FVerticalGoal = {FCurY, FCurX, *keptX};
}

void TQuillCustomMemo::CaretHome(TShiftState Shift)
{
    if (Shift.Contains(ssCtrl)) {
        SetCurY(0);
        SetCurX(0);
    }
    bool extend = ExtendAllowed(Shift);
    if (FEnhancedHomeKey) {
        std::u32string line = rtl::Utf8ToUtf32(LineText(FCurY));
        int x = std::min(FCurX - 1, static_cast<int>(line.size()));
        auto isSpace = [&](int i) { return i < static_cast<int>(line.size()) && line[i] == U' '; };
        while (x > 0 && !(isSpace(x - 1) && !isSpace(x))) --x;
        x = std::max(x, 0);
        if (x < FLeftCol) SetLeftCol(x);
        SetCurX(x);
    } else {
        SetCurX(0);
        SetLeftCol(0);
    }
    ApplySelectionRule(extend);
}

void TQuillCustomMemo::CaretEnd(TShiftState Shift)
{
    if (Shift.Contains(ssCtrl)) {
        SetCurY(FLines->Count() - 1);
        SetCurX(LineLength(FCurY));
    }
    bool extend = ExtendAllowed(Shift);
    SetCurX(FAutoExpand ? LineLength(FCurY) : memo::Length(TrimmedLine(FCurY)));
    ApplySelectionRule(extend);
}

void TQuillCustomMemo::InsertChar(char32_t Ch)
{
    if (FLines->Count() == 0) FLines->Add("");
    if (FCurY >= FLines->Count()) FCurY = FLines->Count() - 1;
    std::string s = LineText(FCurY);
    int length = memo::Length(s);
    std::string inserted;
    if (Ch == U'\t' && FOverwrite) {
        if (FCurX + FTabSize < length) {
            SetCurX(FCurX + FTabSize);
            ClearSelection();
            return;
        }
        inserted.assign(static_cast<size_t>(FCurX + FTabSize - length), ' ');
        FCurX = length;
    } else {
        // Typing past the line's end first fills the line up to the caret: the keystroke
        // starts at the line's end, and undoing it takes the blanks too.
        inserted = FillUpTo(FCurX, FCurY);
        FCurX -= memo::Length(inserted);
        inserted += Ch == U'\t' ? std::string(static_cast<size_t>(FTabSize), ' ') : rtl::Utf8Encode(Ch);
    }
    const int beforeX = FCurX, beforeY = FCurY;
    int target = FCurX + memo::Length(inserted);
    bool overwritten = FOverwrite && Ch != U'\t' && FCurX < length;
    // The caret's byte is found once and the letter goes in place: a keystroke in a long line
    // costs one pass over the bytes before it.
    const size_t at = rtl::Utf8ByteOffset(s, static_cast<size_t>(FCurX));
    if (overwritten) {
        const size_t next = rtl::Utf8Next(s, at);
        FUndoList->Add(new TOverwriteCharUndo(FCurX, FCurY, FCurX, FCurY, s.substr(at, next - at)));
        s.replace(at, next - at, inserted);
    } else {
        s.insert(at, inserted);
    }
    Quietly(FLetRefresh, [&] { PutLine(FCurY, s); });
    // The rest of the row moves right: all of it is drawn again, not only the caret's cell.
    InvalidateLineRow(FCurY, 0);
    SetCurX(target);
    RewrapEdits();
    ClearSelection();
    if (overwritten) return;
    FUndoList->Add(new TInsertCharUndo(beforeX, beforeY, FCurX, FCurY, inserted));
}

void TQuillCustomMemo::DeleteChar(int ACurX0, int ACurY0)
{
    if (!IsEditAllowed()) return;
    Quietly(FLetRefresh, [&] {
        bool isBackspace = ACurX0 >= 0;
        // Past the line's end only the line break follows the caret: the next line joins the
        // text where it ends.
        if (FCurY + 1 < FLines->Count() && FCurX > LineLength(FCurY)) FCurX = LineLength(FCurY);
        if (!isBackspace) {
            ACurX0 = FCurX;
            ACurY0 = FCurY;
        }
        ClearSelection();
        std::string line = LineText(FCurY);
        std::string removed;
        if (FCurX < memo::Length(line)) {
            // The whole of what reads as one character goes; a replay removes one at a time.
            const int end = FUndoList->IsPerforming() ? FCurX + 1 : memo::ClusterStop(line, FCurX + 1, 1);
            removed = memo::Mid(line, FCurX, end - FCurX);
            // Undoing a Delete puts each character back before the ones after it: the step
            // holds them last first.
            if (!isBackspace && end - FCurX > 1) {
                std::u32string chars = rtl::Utf8ToUtf32(removed);
                std::reverse(chars.begin(), chars.end());
                removed = rtl::Utf32ToUtf8(chars);
            }
            PutLine(FCurY, memo::Left(line, FCurX) + memo::Mid(line, end));
        } else if (FCurY + 1 < FLines->Count() && memo::IsLineWrapped(*FLines, FCurY + 1)) {
            // The next character is the first one of this line's continuation.
            std::string next = LineText(FCurY + 1);
            removed = rtl::Utf8Encode(memo::CharAt(next, 0));
            PutLine(FCurY + 1, memo::Mid(next, 1));
        } else if (FCurY + 1 < FLines->Count()) {
            PutLine(FCurY, line + LineText(FCurY + 1));
            {
                bool performing = FUndoList->IsPerforming();
                FUndoList->SetIsPerforming(true);
                auto restore = rtl::ScopeExit([&] { FUndoList->SetIsPerforming(performing); });
                PutLine(FCurY + 1, "");
                FLines->Delete(FCurY + 1);
            }
            removed = "\r";
            AutoCodeFold();
        }
        // The step ends where the caret is once the lines are wrapped again.
        RewrapEdits();
        if (!removed.empty()) FUndoList->Add(new TDeleteCharUndo(ACurX0, ACurY0, FCurX, FCurY, removed, isBackspace));
        FSelStartX = FSelEndX = FCurX;
        FSelStartY = FSelEndY = FCurY;
    });
    LinesChanged();
}

// Positions here are 1-based, as the column a word of a line above starts at.
int TQuillCustomMemo::SmartUnindentColumn(int CX, int CY) const
{
    if (CY == 0) return CX - 1;
    int p = CX - 1;
    for (int y = CY - 1; y >= 0; --y) {
        std::u32string t = rtl::Utf8ToUtf32(LineText(y));
        int n = static_cast<int>(t.size());
        p = n < CX - 1 ? n + 1 : CX - 1;
        if (n <= p) continue;
        int q = p;
        while (q >= 1 && IsBlank(t[q - 1])) --q;
        if (q >= 1) {
            while (q >= 1 && !IsBlank(t[q - 1])) --q;
            return q;
        }
        p = 0; // only blanks up to p
    }
    return p;
}

void TQuillCustomMemo::DeleteCharBack()
{
    int x0 = FCurX, y0 = FCurY;
    std::string line = LineText(FCurY);
    bool indentOnly = FCurX > 0 && !line.empty();
    for (int i = 0; indentOnly && i < FCurX; ++i)
        if (memo::CharAt(line, i) != U' ') indentOnly = false;
    // A replayed backspace removes exactly the one character it recorded.
    if (FSmartTabs && !FUndoList->IsPerforming() && FCurY < FLines->Count() && indentOnly) {
        Quietly(FLetRefresh, [&] {
            int b = std::max(SmartUnindentColumn(FCurX, FCurY), 0);
            std::string removed = memo::Mid(line, b, FCurX - b);
            PutLine(FCurY, memo::Left(line, b) + memo::Mid(line, FCurX));
            SetCurX(b);
            auto* step = new TDeleteBufUndo(x0, y0, FCurX, FCurY, removed);
            step->SetSelection(FCurX, FCurY, x0, y0);
            FUndoList->Add(step);
        });
        LinesChanged();
        return;
    }
    if (FoldingActive() && FCurX == 0 && FCurY > 0) {
        SetExpandNode(LineFromDisplayRow(DisplayRowFromLine(FCurY) - 1), true);
        FShouldCheckCodeFolding = false;
    }
    // Past the end of a line the caret only walks left through virtual
    // space; deleting there would join the next line instead.
    if (FCurX > LineLength(FCurY)) {
        SetCurX(FCurX - 1);
        ClearSelection();
        return;
    }
    MoveCaret(-1, 0, {}, TCaretOrder::InText);
    if (FCurX != x0 || FCurY != y0) {
        DeleteChar(x0, y0);
        if (FCurY >= FLines->Count()) {
            SetCurY(FLines->Count() - 1);
            SetCurX(LineLength(FCurY));
        }
        FSelStartX = FSelEndX = FCurX;
        FSelStartY = FSelEndY = FCurY;
    }
}

void TQuillCustomMemo::DeleteWordBack()
{
    // Past the line's end the word before the caret is the line's last one.
    if (FCurX > LineLength(FCurY)) SetCurX(LineLength(FCurY));
    std::u32string s = rtl::Utf8ToUtf32(LineText(FCurY));
    int startLine = FCurY;
    for (;;) {
        int x0 = FCurX, y0 = FCurY;
        MoveCaret(-1, 0, {}, TCaretOrder::InText);
        if (FCurX == x0 && FCurY == y0) break;
        DeleteChar(x0, y0);
        bool spaceLeft = FCurX == 0 || FCurX > static_cast<int>(s.size()) || s[FCurX - 1] == U' ';
        if (spaceLeft || FCurY != startLine) break;
    }
}

std::string TQuillCustomMemo::SmartTabText() const
{
    for (int y = FCurY - 1; y >= 0; --y) {
        std::u32string t = rtl::Utf8ToUtf32(LineText(y)) + U"\r\n";
        int n = static_cast<int>(t.size());
        if (n < FCurX + 1) continue;
        int i = FCurX; // 0-based index of 1-based position CurX + 1
        while (i < n && !IsBlank(t[i]) && t[i] != U'\r' && t[i] != U'\n') ++i;
        while (i < n && IsBlank(t[i])) ++i;
        if (i < n) return i > FCurX ? std::string(static_cast<size_t>(i - FCurX), ' ') : std::string();
    }
    return {};
}

void TQuillCustomMemo::InsertTab(TShiftState Shift)
{
    if (!IsEditAllowed()) return;
    if (!FSmartTabs || FLines->Count() == 0) {
        if (Shift.Contains(ssCtrl)) return;
        if (!Shift.Contains(ssShift)) {
            InsertChar(U'\t');
            Invalidate();
        } else {
            SetCurX(std::max(FCurX - FTabSize, 0));
            ClearSelection();
        }
        return;
    }
    Quietly(FLetRefresh, [&] {
        int beforeX = FCurX, beforeY = FCurY;
        std::string inserted = SmartTabText();
        if (!inserted.empty()) {
            const std::string fill = FillUpTo(FCurX, FCurY);
            beforeX -= memo::Length(fill);
            // The rest of the line keeps its trailing blanks, as with a new line: undoing the
            // tab could not bring them back.
            const std::string line = LineText(FCurY) + fill;
            PutLine(FCurY, memo::Left(line, FCurX) + inserted + memo::Mid(line, FCurX));
            FCurX += memo::Length(inserted);
            RewrapEdits();
            ClearSelection();
            FUndoList->Add(new TInsertCharUndo(beforeX, beforeY, FCurX, FCurY, fill + inserted));
        } else {
            InsertChar(U'\t');
            Invalidate();
            FUndoList->Add(new TInsertCharUndo(beforeX, beforeY, FCurX, FCurY, ""));
        }
    });
    LinesChanged();
}

std::string TQuillCustomMemo::AutoIndentText() const
{
    if (!FAutoIndent) return {};
    std::u32string line = rtl::Utf8ToUtf32(LineText(FCurY));
    int n = static_cast<int>(line.size());
    int count = 0;
    while (count < n - 1 && line[count] == U' ') ++count;
    while (count < FCurX && count < n && line[count] == U' ') ++count;
    return std::string(static_cast<size_t>(count), ' ');
}

void TQuillCustomMemo::InsertNewLine()
{
    if (!IsEditAllowed()) return;
    Quietly(FLetRefresh, [&] {
        if (FLines->Count() == 0) FLines->Add("");
        FCurY = std::clamp(FCurY, 0, FLines->Count() - 1);
        int beforeX = FCurX, beforeY = FCurY;
        std::string s = LineText(FCurY);
        std::string indent = AutoIndentText();
        // The moved text keeps its trailing blanks: dropping them would be a
        // change that undoing the new line could not bring back.
        std::string rest = memo::Mid(s, FCurX);
        size_t stripped = FAutoIndent ? std::min(rest.find_first_not_of(' '), rest.size()) : 0;
        PutLine(FCurY, memo::Left(s, FCurX));
        if (FoldingActive()) SetExpandNode(FCurY, true);
        NoteEdit(FCurY + 1);
        FLines->DoInsert(FCurY + 1, indent + rest.substr(stripped));
        MoveCaret(0, 1, {});
        SetCurX(memo::Length(indent));
        RewrapEdits();
        ClearSelection();
        std::string text = "\r" + indent;
        if (FUndoLineByLine) FUndoList->Add(new TNewLineUndo(beforeX, beforeY, FCurX, FCurY, text));
        else FUndoList->Add(new TInsertCharUndo(beforeX, beforeY, FCurX, FCurY, text));
        if (stripped > 0) {
            // The indent spaces dropped from the moved text are an undoable
            // deletion of their own, undone and redone with the new line.
            auto* step = new TDeleteBufUndo(FCurX, FCurY, FCurX, FCurY, rest.substr(0, stripped));
            step->SetSelection(FCurX, FCurY, FCurX + static_cast<int>(stripped), FCurY);
            step->SetLinkedUndo(true);
            FUndoList->Add(step);
        }
    });
    LinesChanged();
}

void TQuillCustomMemo::ExecuteKeyCommand(unsigned Key, TShiftState Shift)
{
    auto homeOrEnd = [&](bool home) {
        if (FLines->Count() == 0) {
            SetCurX(0);
            return;
        }
        int anchorX = FSelStartX, anchorY = FSelStartY;
        if (home) CaretHome(Shift);
        else CaretEnd(Shift);
        if (Shift.Contains(ssCtrl) && Shift.Contains(ssShift)) {
            FSelStartX = anchorX;
            FSelStartY = anchorY;
            Invalidate();
            DoSelectionChange();
        }
    };
    switch (Key) {
    case 3: ClipboardCopy(); return;
    case 27: EscapePressed(); return;
    case 33: MovePage(-1, Shift); return;
    case 34: MovePage(1, Shift); return;
    case 35: homeOrEnd(false); return;
    case 36: homeOrEnd(true); return;
    case 45:
        if (Shift.Contains(ssCtrl)) {
            ClipboardCopy();
            return;
        }
        break;
    }
    if (FReadOnly) return;
    bool modified = false;
    switch (Key) {
    case 1: SelectAll(); break;
    case 8:
        if (!IsEditAllowed() || FLines->Count() == 0) break;
        if (Shift.Contains(ssCtrl)) DeleteWordBack();
        else if (!(FDelErase && RemoveSelectedText(true))) DeleteCharBack();
        modified = true;
        break;
    case 9:
        InsertTab(Shift);
        modified = true;
        break;
    case 13: {
        // A line break typed over a selection replaces it in one undo step.
        const long long stepsBefore = FUndoList->Added();
        RemoveSelectedText(true);
        InsertNewLine();
        FUndoList->JoinStepsSince(stepsBefore);
        modified = true;
        break;
    }
    case 22: ClipboardPaste(); break;
    case 24:
        ClipboardCut();
        modified = true;
        break;
    case 45:
        if (Shift.Contains(ssShift)) {
            ClipboardPaste();
        } else {
            bool allow = true;
            if (OnOverwriteToggle) OnOverwriteToggle(this, allow);
            if (allow) {
                int n = FUndoList->Count();
                bool twoToggles = n >= 2 && dynamic_cast<TInsertOverwriteUndo*>(FUndoList->Items(0)) &&
                                  dynamic_cast<TInsertOverwriteUndo*>(FUndoList->Items(1));
                if (n > 0 && !twoToggles) FUndoList->Add(new TInsertOverwriteUndo(FOverwrite));
                FOverwrite = !FOverwrite;
            }
        }
        break;
    case 46:
        if (FLines->Count() == 0) break;
        if (Shift.Contains(ssShift)) {
            ClipboardCut();
        } else {
            bool removed = false;
            if (FDelErase && (FSelStartX != FSelEndX || FSelStartY != FSelEndY)) {
                bool saved = FAutoExpand;
                FAutoExpand = true;
                auto restore = rtl::ScopeExit([&] { FAutoExpand = saved; });
                removed = RemoveSelectedText(true);
            }
            if (!removed) DeleteChar(-1, -1);
        }
        FPrevSelX = FCurX;
        FPrevSelY = FCurY;
        modified = true;
        break;
    default: break;
    }
    if (modified) MarkModified(FCurY);
}

// The keys the memo routes to its commands: movement and the editing keys
// arrive as key-downs, typed characters and Ctrl+letters as characters.
void TQuillCustomMemo::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    FAutoCompleteTimer->SetEnabled(false);
    if (Key != VK_CONTROL) {
        RestartCaretBlink();
        if (!FHiddenCaret) UpdateCaret(true);
    }
    FLetShowAutoCompletion = true;
    FAllowAutoHint = !Shift.Contains(ssCtrl);
    // The open completion list has the keys; characters follow as key presses.
    if (FListHooked && FListCompletion) {
        FListCompletion->Perform(WM_KEYDOWN, Key, 0);
        return;
    }
    if ((Key == VK_BACK || Key == VK_TAB || Key == VK_SPACE || Key == VK_INSERT || Key == VK_DELETE) &&
        CaretOnFoldedSummary()) {
        Key = 0;
        return;
    }
    switch (Key) {
    case VK_SPACE:
        if (Shift == TShiftState{ssCtrl} && FAutoCompletion->Active) {
            FLetShowAutoCompletion = false;
            const std::string word = FLines->Count() > 0 ? FullWordAtCursor() : std::string();
            FAutoCompleteDot = HasCompletionStartToken(word);
            if (FAutoCompleteDot) FDotPoint = {FCurX - memo::Length(TokenAtXY(FCurX, FCurY)), FCurY};
            ShowAutoCompletion();
            break;
        }
        if (Shift != TShiftState{ssCtrl, ssShift} || FAutoHintParameters == hpNone) return;
        FSwallowSpace = true;
        ShowParameterHint();
        break;
    case VK_LEFT: MoveCaret(-1, 0, Shift); break;
    case VK_RIGHT: MoveCaret(1, 0, Shift); break;
    case VK_UP: MoveCaret(0, -1, Shift); break;
    case VK_DOWN: MoveCaret(0, 1, Shift); break;
    case VK_RETURN:
        if (!FReadOnly && IsEditAllowed()) {
            RunChecker(U'\r');
            CorrectWordAtCaret();
        }
        ExecuteKeyCommand(Key, Shift);
        break;
    case VK_BACK:
        // Alt+Backspace undoes, with Shift redoes; never on a read-only memo.
        if (Shift.Contains(ssAlt)) {
            if (FReadOnly) break;
            if (Shift.Contains(ssShift)) Redo();
            else Undo();
            break;
        }
        ExecuteKeyCommand(Key, Shift);
        break;
    case 'F':
    case 'H':
        if (!Shift.Contains(ssCtrl)) return;
        if (Key == 'F') DoFind();
        else DoReplace();
        break;
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_INSERT: case VK_DELETE:
        ExecuteKeyCommand(Key, Shift);
        break;
    case VK_TAB:
        if (!FWantTab) return;
        if (!FReadOnly && IsEditAllowed()) {
            RunChecker(U'\t');
            CorrectWordAtCaret();
        }
        ExecuteKeyCommand(Key, Shift);
        break;
    default: return;
    }
    Key = 0;
}

void TQuillCustomMemo::KeyPress(char32_t& Key)
{
    if (FListHooked && FListCompletion) {
        if (FListCompletion->OnKeyPress) FListCompletion->OnKeyPress(FListCompletion, Key);
        return;
    }
    if (Key != U'\r' && CaretOnFoldedSummary()) return;
    TCustomControl::KeyPress(Key);
    if (std::exchange(FSwallowSpace, false) && Key == U' ') return;
    if (FAutoCompletion->Active && !FLetShowAutoCompletion) return;
    switch (Key) {
    case 0: case 8: case 9: case 13: case 127: return;
    case 26:
        // Ctrl+Shift+Z redoes, as Ctrl+Y does.
        if (FReadOnly) return;
        if (KeyboardStateToShiftState().Contains(ssShift)) Redo();
        else Undo();
        return;
    case 25:
        if (!FReadOnly) Redo();
        return;
    case 1: case 3: case 22: case 24: case 27: ExecuteKeyCommand(Key, KeyboardStateToShiftState()); return;
    default: break;
    }
    if (Key < 32 || FReadOnly || !IsEditAllowed()) return;
    if (Key == U' ') RunChecker(Key);
    if (std::u32string_view(U" (,.=[").find(Key) != std::u32string_view::npos) CorrectWordAtCaret();
    // A character typed over a selection replaces it in one undo step.
    const long long stepsBefore = FUndoList->Added();
    RemoveSelectedText(true);
    char32_t typed = Key;
    if (FCharCase != ecNormal) {
        std::string one = rtl::Utf8Encode(Key);
        typed = memo::CharAt(FCharCase == ecUpperCase ? AnsiUpperCase(one) : AnsiLowerCase(one), 0);
    }
    InsertChar(typed);
    FUndoList->JoinStepsSince(stepsBefore);
    MarkModified(FCurY);
    DoChange();
    CheckCompletionTrigger(typed);
}

// The clipboard messages an application sends to the focused edit control.
void TQuillCustomMemo::WndProc(TMessage& Message)
{
    TCustomControl::WndProc(Message);
    if (ComponentState().Contains(csDestroying)) return;
    switch (Message.Msg) {
    case WM_COPY: ClipboardCopy(); break;
    case WM_CUT: ClipboardCut(); break;
    case WM_PASTE: ClipboardPaste(); break;
    case WM_WINDOWPOSCHANGED: HideHint(); break;
    case WM_COMMAND: HandleCommand(static_cast<int>(Message.WParam & 0xFFFF)); break;
    case WM_DROPFILES: HandleDropFiles(Message); break;
    // Selections made by keys and the mouse are offered to other programs once made.
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: OfferSelectedText(); break;
    case EM_GETSEL: {
        // The selection as text offsets, where a line break counts two.
        const int start = SelStart();
        if (auto* s = reinterpret_cast<int*>(Message.WParam)) *s = start;
        if (auto* e = reinterpret_cast<int*>(Message.LParam)) *e = start + SelLength();
        break;
    }
    case WM_THEMECHANGED:
    case CM_SYSFONTCHANGED:
        if (FAutoThemeAdapt) ApplyThemeGutterColors();
        break;
    default: break;
    }
}
