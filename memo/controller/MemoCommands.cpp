// The memo's editing commands and the one key dispatcher that runs them.
#include "memo/controller/MemoCommands.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"
#include "memo/MemoUndo.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Timer.h"

#include <optional>
#include <utility>

namespace memo {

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

bool TMemoCommands::IsSymbolDelimiter(char32_t Ch)
{
    const TQuillCustomMemoStyler* styler = FMemo.ActiveStyler();
    if (!styler) return Ch == U' ';
    if (!FMemo.FCachedDelimitersFound) {
        const TElementStyles& styles = styler->AllStyles();
        for (int i = 0; i < styles.Count(); ++i)
            if (styles.Items(i)->StyleType() == stSymbol) {
                FMemo.FCachedDelimiters = styles.Items(i)->Symbols();
                break;
            }
        FMemo.FCachedDelimitersFound = true;
    }
    return FMemo.FCachedDelimiters.find(Ch) != std::u32string::npos;
}

bool TMemoCommands::ExtendAllowed(TShiftState Shift) const
{
    return Shift.Contains(ssShift) && FMemo.FCurX == FMemo.FPrevSelX && FMemo.FCurY == FMemo.FPrevSelY;
}

void TMemoCommands::ApplySelectionRule(bool Extend)
{
    if (Extend) FMemo.ExtendSelectionToCaret();
    else FMemo.ClearSelection();
}

void TMemoCommands::WordLeft()
{
    Quietly(FMemo.FLetRefresh, [&] {
        FMemo.SetCurX(FMemo.FCurX - 1);
        std::u32string t = rtl::Utf8ToUtf32(FMemo.TrimmedLine(FMemo.FCurY));
        int x = FMemo.FCurX;
        while (x > 0 && x <= static_cast<int>(t.size()) && !FMemo.StartsWord(t, x)) --x;
        FMemo.SetCurX(x);
    });
}

void TMemoCommands::WordRight()
{
    Quietly(FMemo.FLetRefresh, [&] {
        std::u32string t = rtl::Utf8ToUtf32(FMemo.TrimmedLine(FMemo.FCurY));
        int l = static_cast<int>(t.size());
        int x = FMemo.FCurX + 1;
        while (x < l && !FMemo.StartsWord(t, x)) ++x;
        if (x > l && FMemo.FCurY + 1 < FMemo.FLines->Count()) {
            int next = FMemo.FoldingActive() ? FMemo.LineFromDisplayRow(FMemo.DisplayRowFromLine(FMemo.FCurY) + 1) : FMemo.FCurY + 1;
            FMemo.SetCurY(next);
            FMemo.SetCurX(0);
        } else {
            FMemo.SetCurX(x);
        }
    });
}

bool TMemoCommands::WordMoveAsSeen(int Dir)
{
    const TBidiPiece piece = FMemo.BidiPiece(FMemo.FCurY, FMemo.FCurX);
    if (!piece.Layout) return false;
    const std::u32string t = rtl::Utf8ToUtf32(FMemo.FLines->Strings(FMemo.FCurY));
    const int length = static_cast<int>(t.size());
    // Word starts, as the moves by the text's order know them.
    auto stop = [&](int X) { return X >= length || FMemo.StartsWord(t, X); };
    int at = FMemo.FCurX - piece.From;
    for (bool stepped = false;; stepped = true) {
        const int to = FMemo.MoveInPiece(FMemo.FCurY, piece, at, Dir);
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
    FMemo.SetCurX(piece.From + at);
    return true;
}

void TMemoCommands::MoveCaret(int DX, int DY, TShiftState Shift, TCaretOrder Order)
{
    bool extend = ExtendAllowed(Shift);
    const bool visual = Order == TCaretOrder::AsSeen && !FMemo.FUndoList->IsPerforming() && FMemo.FCurY < FMemo.FLines->Count() && FMemo.FCurX <= FMemo.LineLength(FMemo.FCurY);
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
        if (const TBidiPiece piece = FMemo.BidiPiece(FMemo.FCurY, FMemo.FCurX); piece.Layout) {
            const int to = FMemo.MoveInPiece(FMemo.FCurY, piece, FMemo.FCurX - piece.From, DX);
            if (to >= 0 && to <= piece.Layout->Count()) {
                FMemo.SetCurX(piece.From + to);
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
    if (DY == 0 && DX == -1 && FMemo.FCurX == 0 && memo::IsLineWrapped(*FMemo.FLines, FMemo.FCurY)) {
        FMemo.SetCurY(FMemo.FCurY - 1);
        FMemo.SetCurX(std::max(FMemo.LineLength(FMemo.FCurY) - 1, 0));
        ApplySelectionRule(extend);
        return;
    }
    if (DY == 0 && DX == 1 && FMemo.FCurX >= FMemo.LineLength(FMemo.FCurY) && memo::IsLineWrapped(*FMemo.FLines, FMemo.FCurY + 1)) {
        FMemo.SetCurY(FMemo.FCurY + 1);
        FMemo.SetCurX(std::min(1, FMemo.LineLength(FMemo.FCurY)));
        ApplySelectionRule(extend);
        return;
    }
    // The caret's setters forget the x an Up or Down kept; this move takes it over.
    const TVerticalGoal goal = std::exchange(FMemo.FVerticalGoal, {});
    std::optional<int> keptX;
    if (DY != 0) {
        const int oldY = FMemo.FCurY, oldX = FMemo.FCurX;
        int line = FMemo.FoldingActive() ? FMemo.LineFromDisplayRow(FMemo.DisplayRowFromLine(FMemo.FCurY) + DY) : FMemo.FCurY + DY;
        FMemo.SetCurY(line);
        if (DX == 0 && visual && FMemo.FCurY != oldY) keptX = KeepScreenX(oldY, oldX, goal);
    }
    if (Shift.Contains(ssShift) && FMemo.FSelectSingleLine && !FMemo.FAutoExpand) {
        FMemo.SetCurX(std::clamp(FMemo.FCurX + DX, 0, FMemo.LineLength(FMemo.FCurY)));
        if (FMemo.FSelStartY != FMemo.FSelEndY) FMemo.FSelStartY = FMemo.FSelEndY;
    } else if (FMemo.FAutoExpand || DX < 0 || DY != 0) {
        if (DX != 0) FMemo.SetCurX(FMemo.FCurX + DX);
    } else if (DX > 0) {
        if (FMemo.FCurX >= memo::Length(FMemo.TrimmedLine(FMemo.FCurY))) {
            if (FMemo.FCurY + 1 < FMemo.FLines->Count()) {
                FMemo.SetCurY(FMemo.FCurY + 1);
                FMemo.SetCurX(0);
            }
        } else {
            FMemo.SetCurX(FMemo.FCurX + DX);
        }
    }
    if (DY != 0 && DX == 0 && !FMemo.FAutoExpand) {
        const int end = memo::Length(FMemo.TrimmedLine(FMemo.FCurY));
        // A caret held at a shorter line's end keeps that column, as any caret does.
        if (FMemo.FCurX > end) keptX.reset();
        FMemo.SetCurX(std::min(FMemo.FCurX, end));
    }
    // The caret never stands inside what reads as one character: a letter and its marks, an
    // emoji sequence, a flag (an undo's replay steps through them one by one).
    if (DY == 0 && DX != 0 && !FMemo.FUndoList->IsPerforming() && FMemo.FCurY < FMemo.FLines->Count()) {
        const int x = memo::ClusterStop(FMemo.FLines->Strings(FMemo.FCurY), FMemo.FCurX, DX);
        if (x != FMemo.FCurX) FMemo.SetCurX(x);
    }
    ApplySelectionRule(extend);
    if (keptX) FMemo.FVerticalGoal = {FMemo.FCurY, FMemo.FCurX, *keptX};
}

// Up and Down keep the caret's place on the screen, whatever script either line holds (a
// Chinese character takes about two cells, a run of right-to-left script reads the other way).
// A caret that lands between two characters keeps the place it came from for the next step, so
// Down and Up again bring it back where it was.
int TMemoCommands::KeepScreenX(int OldY, int OldX, const TVerticalGoal& Goal)
{
    const int x = Goal.Line == OldY && Goal.Col == OldX ? Goal.X : FMemo.ColumnX(OldY, OldX);
    FMemo.SetCurX(FMemo.ColumnAtX(FMemo.FCurY, x));
    return x;
}

void TMemoCommands::MovePage(int Dir, TShiftState Shift)
{
    if (FMemo.FCellSize.H == 0) return;
    bool extend = ExtendAllowed(Shift);
    int n = FMemo.TextAreaRect().Height() / FMemo.FCellSize.H;
    int oldTop = FMemo.FTopLine;
    const TVerticalGoal goal = std::exchange(FMemo.FVerticalGoal, {});
    const int oldX = FMemo.FCurX, oldY = FMemo.FCurY;
    const bool onText = !FMemo.FUndoList->IsPerforming() && FMemo.FCurY < FMemo.FLines->Count() && FMemo.FCurX <= FMemo.LineLength(FMemo.FCurY);
    if (FMemo.FoldingActive()) {
        FMemo.SetCurY(FMemo.LineFromDisplayRow(FMemo.DisplayRowFromLine(FMemo.FCurY) + Dir * n));
        FMemo.SetTopLine(oldTop + Dir * n);
    } else if (n < FMemo.FLines->Count()) {
        FMemo.SetCurY(FMemo.FCurY + Dir * n);
        FMemo.SetTopLine(std::max(oldTop + Dir * n, 0));
    } else {
        FMemo.SetCurY(Dir <= 0 ? 0 : FMemo.FLines->Count() - 1);
    }
    int last = std::max(FMemo.FLines->Count() - 1, 0);
    memo::ClearStyleCacheRange(*FMemo.FLines, std::clamp(std::min(oldTop, FMemo.FTopLine), 0, last), std::min(std::max(oldTop, FMemo.FTopLine), last));
    std::optional<int> keptX;
    if (Shift.Contains(ssCtrl)) {
        if (Dir <= 0) {
            FMemo.SetCurY(0);
            FMemo.SetCurX(0);
        } else {
            FMemo.SetCurY(FMemo.FLines->Count() - 1);
            FMemo.SetCurX(FMemo.LineLength(FMemo.FCurY));
        }
    } else if (onText && FMemo.FCurY != oldY) {
        keptX = KeepScreenX(oldY, oldX, goal);
    }
    ApplySelectionRule(extend);
    if (keptX) FMemo.FVerticalGoal = {FMemo.FCurY, FMemo.FCurX, *keptX};
}

void TMemoCommands::CaretHome(TShiftState Shift)
{
    if (Shift.Contains(ssCtrl)) {
        FMemo.SetCurY(0);
        FMemo.SetCurX(0);
    }
    bool extend = ExtendAllowed(Shift);
    if (FMemo.FEnhancedHomeKey) {
        std::u32string line = rtl::Utf8ToUtf32(FMemo.LineText(FMemo.FCurY));
        int x = std::min(FMemo.FCurX - 1, static_cast<int>(line.size()));
        auto isSpace = [&](int i) { return i < static_cast<int>(line.size()) && line[i] == U' '; };
        while (x > 0 && !(isSpace(x - 1) && !isSpace(x))) --x;
        x = std::max(x, 0);
        if (x < FMemo.FLeftCol) FMemo.SetLeftCol(x);
        FMemo.SetCurX(x);
    } else {
        FMemo.SetCurX(0);
        FMemo.SetLeftCol(0);
    }
    ApplySelectionRule(extend);
}

void TMemoCommands::CaretEnd(TShiftState Shift)
{
    if (Shift.Contains(ssCtrl)) {
        FMemo.SetCurY(FMemo.FLines->Count() - 1);
        FMemo.SetCurX(FMemo.LineLength(FMemo.FCurY));
    }
    bool extend = ExtendAllowed(Shift);
    FMemo.SetCurX(FMemo.FAutoExpand ? FMemo.LineLength(FMemo.FCurY) : memo::Length(FMemo.TrimmedLine(FMemo.FCurY)));
    ApplySelectionRule(extend);
}

void TMemoCommands::InsertChar(char32_t Ch)
{
    if (FMemo.FLines->Count() == 0) FMemo.FLines->Add("");
    if (FMemo.FCurY >= FMemo.FLines->Count()) FMemo.FCurY = FMemo.FLines->Count() - 1;
    std::string s = FMemo.LineText(FMemo.FCurY);
    int length = memo::Length(s);
    std::string inserted;
    if (Ch == U'\t' && FMemo.FOverwrite) {
        if (FMemo.FCurX + FMemo.FTabSize < length) {
            FMemo.SetCurX(FMemo.FCurX + FMemo.FTabSize);
            FMemo.ClearSelection();
            return;
        }
        inserted.assign(static_cast<size_t>(FMemo.FCurX + FMemo.FTabSize - length), ' ');
        FMemo.FCurX = length;
    } else {
        // Typing past the line's end first fills the line up to the caret: the keystroke
        // starts at the line's end, and undoing it takes the blanks too.
        inserted = FMemo.FillUpTo(FMemo.FCurX, FMemo.FCurY);
        FMemo.FCurX -= memo::Length(inserted);
        inserted += Ch == U'\t' ? std::string(static_cast<size_t>(FMemo.FTabSize), ' ') : rtl::Utf8Encode(Ch);
    }
    const int beforeX = FMemo.FCurX, beforeY = FMemo.FCurY;
    int target = FMemo.FCurX + memo::Length(inserted);
    bool overwritten = FMemo.FOverwrite && Ch != U'\t' && FMemo.FCurX < length;
    // The caret's byte is found once and the letter goes in place: a keystroke in a long line
    // costs one pass over the bytes before it.
    const size_t at = rtl::Utf8ByteOffset(s, static_cast<size_t>(FMemo.FCurX));
    if (overwritten) {
        const size_t next = rtl::Utf8Next(s, at);
        FMemo.FUndoList->Add(new TOverwriteCharUndo(FMemo.FCurX, FMemo.FCurY, FMemo.FCurX, FMemo.FCurY, s.substr(at, next - at)));
        s.replace(at, next - at, inserted);
    } else {
        s.insert(at, inserted);
    }
    Quietly(FMemo.FLetRefresh, [&] { FMemo.PutLine(FMemo.FCurY, s); });
    // The rest of the row moves right: all of it is drawn again, not only the caret's cell.
    FMemo.InvalidateLineRow(FMemo.FCurY, 0);
    FMemo.SetCurX(target);
    FMemo.RewrapEdits();
    FMemo.ClearSelection();
    if (overwritten) return;
    FMemo.FUndoList->Add(new TInsertCharUndo(beforeX, beforeY, FMemo.FCurX, FMemo.FCurY, inserted));
}

void TMemoCommands::DeleteChar(int ACurX0, int ACurY0)
{
    if (!FMemo.IsEditAllowed()) return;
    Quietly(FMemo.FLetRefresh, [&] {
        bool isBackspace = ACurX0 >= 0;
        // Past the line's end only the line break follows the caret: the next line joins the
        // text where it ends.
        if (FMemo.FCurY + 1 < FMemo.FLines->Count() && FMemo.FCurX > FMemo.LineLength(FMemo.FCurY)) FMemo.FCurX = FMemo.LineLength(FMemo.FCurY);
        if (!isBackspace) {
            ACurX0 = FMemo.FCurX;
            ACurY0 = FMemo.FCurY;
        }
        FMemo.ClearSelection();
        std::string line = FMemo.LineText(FMemo.FCurY);
        std::string removed;
        if (FMemo.FCurX < memo::Length(line)) {
            // The whole of what reads as one character goes; a replay removes one at a time.
            const int end = FMemo.FUndoList->IsPerforming() ? FMemo.FCurX + 1 : memo::ClusterStop(line, FMemo.FCurX + 1, 1);
            removed = memo::Mid(line, FMemo.FCurX, end - FMemo.FCurX);
            // Undoing a Delete puts each character back before the ones after it: the step
            // holds them last first.
            if (!isBackspace && end - FMemo.FCurX > 1) {
                std::u32string chars = rtl::Utf8ToUtf32(removed);
                std::reverse(chars.begin(), chars.end());
                removed = rtl::Utf32ToUtf8(chars);
            }
            FMemo.PutLine(FMemo.FCurY, memo::Left(line, FMemo.FCurX) + memo::Mid(line, end));
        } else if (FMemo.FCurY + 1 < FMemo.FLines->Count() && memo::IsLineWrapped(*FMemo.FLines, FMemo.FCurY + 1)) {
            // The next character is the first one of this line's continuation.
            std::string next = FMemo.LineText(FMemo.FCurY + 1);
            removed = rtl::Utf8Encode(memo::CharAt(next, 0));
            FMemo.PutLine(FMemo.FCurY + 1, memo::Mid(next, 1));
        } else if (FMemo.FCurY + 1 < FMemo.FLines->Count()) {
            FMemo.PutLine(FMemo.FCurY, line + FMemo.LineText(FMemo.FCurY + 1));
            {
                bool performing = FMemo.FUndoList->IsPerforming();
                FMemo.FUndoList->SetIsPerforming(true);
                auto restore = rtl::ScopeExit([&] { FMemo.FUndoList->SetIsPerforming(performing); });
                FMemo.PutLine(FMemo.FCurY + 1, "");
                FMemo.FLines->Delete(FMemo.FCurY + 1);
            }
            removed = "\r";
            FMemo.AutoCodeFold();
        }
        // The step ends where the caret is once the lines are wrapped again.
        FMemo.RewrapEdits();
        if (!removed.empty()) FMemo.FUndoList->Add(new TDeleteCharUndo(ACurX0, ACurY0, FMemo.FCurX, FMemo.FCurY, removed, isBackspace));
        FMemo.FSelStartX = FMemo.FSelEndX = FMemo.FCurX;
        FMemo.FSelStartY = FMemo.FSelEndY = FMemo.FCurY;
    });
    FMemo.LinesChanged();
}

// Positions here are 1-based, as the column a word of a line above starts at.
int TMemoCommands::SmartUnindentColumn(int CX, int CY) const
{
    if (CY == 0) return CX - 1;
    int p = CX - 1;
    for (int y = CY - 1; y >= 0; --y) {
        std::u32string t = rtl::Utf8ToUtf32(FMemo.LineText(y));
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

void TMemoCommands::DeleteCharBack()
{
    int x0 = FMemo.FCurX, y0 = FMemo.FCurY;
    std::string line = FMemo.LineText(FMemo.FCurY);
    bool indentOnly = FMemo.FCurX > 0 && !line.empty();
    for (int i = 0; indentOnly && i < FMemo.FCurX; ++i)
        if (memo::CharAt(line, i) != U' ') indentOnly = false;
    // A replayed backspace removes exactly the one character it recorded.
    if (FMemo.FSmartTabs && !FMemo.FUndoList->IsPerforming() && FMemo.FCurY < FMemo.FLines->Count() && indentOnly) {
        Quietly(FMemo.FLetRefresh, [&] {
            int b = std::max(SmartUnindentColumn(FMemo.FCurX, FMemo.FCurY), 0);
            std::string removed = memo::Mid(line, b, FMemo.FCurX - b);
            FMemo.PutLine(FMemo.FCurY, memo::Left(line, b) + memo::Mid(line, FMemo.FCurX));
            FMemo.SetCurX(b);
            auto* step = new TDeleteBufUndo(x0, y0, FMemo.FCurX, FMemo.FCurY, removed);
            step->SetSelection(FMemo.FCurX, FMemo.FCurY, x0, y0);
            FMemo.FUndoList->Add(step);
        });
        FMemo.LinesChanged();
        return;
    }
    if (FMemo.FoldingActive() && FMemo.FCurX == 0 && FMemo.FCurY > 0) {
        FMemo.SetExpandNode(FMemo.LineFromDisplayRow(FMemo.DisplayRowFromLine(FMemo.FCurY) - 1), true);
        FMemo.FShouldCheckCodeFolding = false;
    }
    // Past the end of a line the caret only walks left through virtual
    // space; deleting there would join the next line instead.
    if (FMemo.FCurX > FMemo.LineLength(FMemo.FCurY)) {
        FMemo.SetCurX(FMemo.FCurX - 1);
        FMemo.ClearSelection();
        return;
    }
    MoveCaret(-1, 0, {}, TCaretOrder::InText);
    if (FMemo.FCurX != x0 || FMemo.FCurY != y0) {
        DeleteChar(x0, y0);
        if (FMemo.FCurY >= FMemo.FLines->Count()) {
            FMemo.SetCurY(FMemo.FLines->Count() - 1);
            FMemo.SetCurX(FMemo.LineLength(FMemo.FCurY));
        }
        FMemo.FSelStartX = FMemo.FSelEndX = FMemo.FCurX;
        FMemo.FSelStartY = FMemo.FSelEndY = FMemo.FCurY;
    }
}

void TMemoCommands::DeleteWordBack()
{
    // Past the line's end the word before the caret is the line's last one.
    if (FMemo.FCurX > FMemo.LineLength(FMemo.FCurY)) FMemo.SetCurX(FMemo.LineLength(FMemo.FCurY));
    std::u32string s = rtl::Utf8ToUtf32(FMemo.LineText(FMemo.FCurY));
    int startLine = FMemo.FCurY;
    for (;;) {
        int x0 = FMemo.FCurX, y0 = FMemo.FCurY;
        MoveCaret(-1, 0, {}, TCaretOrder::InText);
        if (FMemo.FCurX == x0 && FMemo.FCurY == y0) break;
        DeleteChar(x0, y0);
        bool spaceLeft = FMemo.FCurX == 0 || FMemo.FCurX > static_cast<int>(s.size()) || s[FMemo.FCurX - 1] == U' ';
        if (spaceLeft || FMemo.FCurY != startLine) break;
    }
}

std::string TMemoCommands::SmartTabText() const
{
    for (int y = FMemo.FCurY - 1; y >= 0; --y) {
        std::u32string t = rtl::Utf8ToUtf32(FMemo.LineText(y)) + U"\r\n";
        int n = static_cast<int>(t.size());
        if (n < FMemo.FCurX + 1) continue;
        int i = FMemo.FCurX; // 0-based index of 1-based position CurX + 1
        while (i < n && !IsBlank(t[i]) && t[i] != U'\r' && t[i] != U'\n') ++i;
        while (i < n && IsBlank(t[i])) ++i;
        if (i < n) return i > FMemo.FCurX ? std::string(static_cast<size_t>(i - FMemo.FCurX), ' ') : std::string();
    }
    return {};
}

void TMemoCommands::InsertTab(TShiftState Shift)
{
    if (!FMemo.IsEditAllowed()) return;
    if (!FMemo.FSmartTabs || FMemo.FLines->Count() == 0) {
        if (Shift.Contains(ssCtrl)) return;
        if (!Shift.Contains(ssShift)) {
            InsertChar(U'\t');
            FMemo.Invalidate();
        } else {
            FMemo.SetCurX(std::max(FMemo.FCurX - FMemo.FTabSize, 0));
            FMemo.ClearSelection();
        }
        return;
    }
    Quietly(FMemo.FLetRefresh, [&] {
        int beforeX = FMemo.FCurX, beforeY = FMemo.FCurY;
        std::string inserted = SmartTabText();
        if (!inserted.empty()) {
            const std::string fill = FMemo.FillUpTo(FMemo.FCurX, FMemo.FCurY);
            beforeX -= memo::Length(fill);
            // The rest of the line keeps its trailing blanks, as with a new line: undoing the
            // tab could not bring them back.
            const std::string line = FMemo.LineText(FMemo.FCurY) + fill;
            FMemo.PutLine(FMemo.FCurY, memo::Left(line, FMemo.FCurX) + inserted + memo::Mid(line, FMemo.FCurX));
            FMemo.FCurX += memo::Length(inserted);
            FMemo.RewrapEdits();
            FMemo.ClearSelection();
            FMemo.FUndoList->Add(new TInsertCharUndo(beforeX, beforeY, FMemo.FCurX, FMemo.FCurY, fill + inserted));
        } else {
            InsertChar(U'\t');
            FMemo.Invalidate();
            FMemo.FUndoList->Add(new TInsertCharUndo(beforeX, beforeY, FMemo.FCurX, FMemo.FCurY, ""));
        }
    });
    FMemo.LinesChanged();
}

std::string TMemoCommands::AutoIndentText() const
{
    if (!FMemo.FAutoIndent) return {};
    std::u32string line = rtl::Utf8ToUtf32(FMemo.LineText(FMemo.FCurY));
    int n = static_cast<int>(line.size());
    int count = 0;
    while (count < n - 1 && line[count] == U' ') ++count;
    while (count < FMemo.FCurX && count < n && line[count] == U' ') ++count;
    return std::string(static_cast<size_t>(count), ' ');
}

void TMemoCommands::InsertNewLine()
{
    if (!FMemo.IsEditAllowed()) return;
    Quietly(FMemo.FLetRefresh, [&] {
        if (FMemo.FLines->Count() == 0) FMemo.FLines->Add("");
        FMemo.FCurY = std::clamp(FMemo.FCurY, 0, FMemo.FLines->Count() - 1);
        int beforeX = FMemo.FCurX, beforeY = FMemo.FCurY;
        std::string s = FMemo.LineText(FMemo.FCurY);
        std::string indent = AutoIndentText();
        // The moved text keeps its trailing blanks: dropping them would be a
        // change that undoing the new line could not bring back.
        std::string rest = memo::Mid(s, FMemo.FCurX);
        size_t stripped = FMemo.FAutoIndent ? std::min(rest.find_first_not_of(' '), rest.size()) : 0;
        FMemo.PutLine(FMemo.FCurY, memo::Left(s, FMemo.FCurX));
        if (FMemo.FoldingActive()) FMemo.SetExpandNode(FMemo.FCurY, true);
        FMemo.NoteEdit(FMemo.FCurY + 1);
        FMemo.FLines->DoInsert(FMemo.FCurY + 1, indent + rest.substr(stripped));
        MoveCaret(0, 1, {});
        FMemo.SetCurX(memo::Length(indent));
        FMemo.RewrapEdits();
        FMemo.ClearSelection();
        std::string text = "\r" + indent;
        if (FMemo.FUndoLineByLine) FMemo.FUndoList->Add(new TNewLineUndo(beforeX, beforeY, FMemo.FCurX, FMemo.FCurY, text));
        else FMemo.FUndoList->Add(new TInsertCharUndo(beforeX, beforeY, FMemo.FCurX, FMemo.FCurY, text));
        if (stripped > 0) {
            // The indent spaces dropped from the moved text are an undoable
            // deletion of their own, undone and redone with the new line.
            auto* step = new TDeleteBufUndo(FMemo.FCurX, FMemo.FCurY, FMemo.FCurX, FMemo.FCurY, rest.substr(0, stripped));
            step->SetSelection(FMemo.FCurX, FMemo.FCurY, FMemo.FCurX + static_cast<int>(stripped), FMemo.FCurY);
            step->SetLinkedUndo(true);
            FMemo.FUndoList->Add(step);
        }
    });
    FMemo.LinesChanged();
}

void TMemoCommands::ExecuteKeyCommand(unsigned Key, TShiftState Shift)
{
    auto homeOrEnd = [&](bool home) {
        if (FMemo.FLines->Count() == 0) {
            FMemo.SetCurX(0);
            return;
        }
        int anchorX = FMemo.FSelStartX, anchorY = FMemo.FSelStartY;
        if (home) CaretHome(Shift);
        else CaretEnd(Shift);
        if (Shift.Contains(ssCtrl) && Shift.Contains(ssShift)) {
            FMemo.FSelStartX = anchorX;
            FMemo.FSelStartY = anchorY;
            FMemo.Invalidate();
            FMemo.DoSelectionChange();
        }
    };
    switch (Key) {
    case 3: FMemo.ClipboardCopy(); return;
    case 27: FMemo.EscapePressed(); return;
    case 33: MovePage(-1, Shift); return;
    case 34: MovePage(1, Shift); return;
    case 35: homeOrEnd(false); return;
    case 36: homeOrEnd(true); return;
    case 45:
        if (Shift.Contains(ssCtrl)) {
            FMemo.ClipboardCopy();
            return;
        }
        break;
    }
    if (FMemo.FReadOnly) return;
    bool modified = false;
    switch (Key) {
    case 1: FMemo.SelectAll(); break;
    case 8:
        if (!FMemo.IsEditAllowed() || FMemo.FLines->Count() == 0) break;
        if (Shift.Contains(ssCtrl)) DeleteWordBack();
        else if (!(FMemo.FDelErase && FMemo.RemoveSelectedText(true))) DeleteCharBack();
        modified = true;
        break;
    case 9:
        InsertTab(Shift);
        modified = true;
        break;
    case 13: {
        // A line break typed over a selection replaces it in one undo step.
        const long long stepsBefore = FMemo.FUndoList->Added();
        FMemo.RemoveSelectedText(true);
        InsertNewLine();
        FMemo.FUndoList->JoinStepsSince(stepsBefore);
        modified = true;
        break;
    }
    case 22: FMemo.ClipboardPaste(); break;
    case 24:
        FMemo.ClipboardCut();
        modified = true;
        break;
    case 45:
        if (Shift.Contains(ssShift)) {
            FMemo.ClipboardPaste();
        } else {
            bool allow = true;
            if (FMemo.OnOverwriteToggle) FMemo.OnOverwriteToggle(&FMemo, allow);
            if (allow) {
                int n = FMemo.FUndoList->Count();
                bool twoToggles = n >= 2 && dynamic_cast<TInsertOverwriteUndo*>(FMemo.FUndoList->Items(0)) &&
                                  dynamic_cast<TInsertOverwriteUndo*>(FMemo.FUndoList->Items(1));
                if (n > 0 && !twoToggles) FMemo.FUndoList->Add(new TInsertOverwriteUndo(FMemo.FOverwrite));
                FMemo.FOverwrite = !FMemo.FOverwrite;
            }
        }
        break;
    case 46:
        if (FMemo.FLines->Count() == 0) break;
        if (Shift.Contains(ssShift)) {
            FMemo.ClipboardCut();
        } else {
            bool removed = false;
            if (FMemo.FDelErase && (FMemo.FSelStartX != FMemo.FSelEndX || FMemo.FSelStartY != FMemo.FSelEndY)) {
                bool saved = FMemo.FAutoExpand;
                FMemo.FAutoExpand = true;
                auto restore = rtl::ScopeExit([&] { FMemo.FAutoExpand = saved; });
                removed = FMemo.RemoveSelectedText(true);
            }
            if (!removed) DeleteChar(-1, -1);
        }
        FMemo.FPrevSelX = FMemo.FCurX;
        FMemo.FPrevSelY = FMemo.FCurY;
        modified = true;
        break;
    default: break;
    }
    if (modified) FMemo.MarkModified(FMemo.FCurY);
}

// The keys the memo routes to its commands: movement and the editing keys
// arrive as key-downs, typed characters and Ctrl+letters as characters.
void TMemoCommands::KeyDown(unsigned short& Key, TShiftState Shift)
{
    FMemo.FAutoCompleteTimer->SetEnabled(false);
    if (Key != VK_CONTROL) {
        FMemo.RestartCaretBlink();
        if (!FMemo.FHiddenCaret) FMemo.UpdateCaret(true);
    }
    FMemo.FLetShowAutoCompletion = true;
    FMemo.FAllowAutoHint = !Shift.Contains(ssCtrl);
    // The open completion list has the keys; characters follow as key presses.
    if (FMemo.FListHooked && FMemo.FListCompletion) {
        FMemo.FListCompletion->Perform(WM_KEYDOWN, Key, 0);
        return;
    }
    if ((Key == VK_BACK || Key == VK_TAB || Key == VK_SPACE || Key == VK_INSERT || Key == VK_DELETE) &&
        FMemo.CaretOnFoldedSummary()) {
        Key = 0;
        return;
    }
    switch (Key) {
    case VK_SPACE:
        if (Shift == TShiftState{ssCtrl} && FMemo.FAutoCompletion->Active) {
            FMemo.FLetShowAutoCompletion = false;
            const std::string word = FMemo.FLines->Count() > 0 ? FMemo.FullWordAtCursor() : std::string();
            FMemo.FAutoCompleteDot = FMemo.HasCompletionStartToken(word);
            if (FMemo.FAutoCompleteDot) FMemo.FDotPoint = {FMemo.FCurX - memo::Length(FMemo.TokenAtXY(FMemo.FCurX, FMemo.FCurY)), FMemo.FCurY};
            FMemo.ShowAutoCompletion();
            break;
        }
        if (Shift != TShiftState{ssCtrl, ssShift} || FMemo.FAutoHintParameters == hpNone) return;
        FMemo.FSwallowSpace = true;
        FMemo.ShowParameterHint();
        break;
    case VK_LEFT: MoveCaret(-1, 0, Shift); break;
    case VK_RIGHT: MoveCaret(1, 0, Shift); break;
    case VK_UP: MoveCaret(0, -1, Shift); break;
    case VK_DOWN: MoveCaret(0, 1, Shift); break;
    case VK_RETURN:
        if (!FMemo.FReadOnly && FMemo.IsEditAllowed()) {
            FMemo.RunChecker(U'\r');
            FMemo.CorrectWordAtCaret();
        }
        ExecuteKeyCommand(Key, Shift);
        break;
    case VK_BACK:
        // Alt+Backspace undoes, with Shift redoes; never on a read-only memo.
        if (Shift.Contains(ssAlt)) {
            if (FMemo.FReadOnly) break;
            if (Shift.Contains(ssShift)) FMemo.Redo();
            else FMemo.Undo();
            break;
        }
        ExecuteKeyCommand(Key, Shift);
        break;
    case 'F':
    case 'H':
        if (!Shift.Contains(ssCtrl)) return;
        if (Key == 'F') FMemo.DoFind();
        else FMemo.DoReplace();
        break;
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_INSERT: case VK_DELETE:
        ExecuteKeyCommand(Key, Shift);
        break;
    case VK_TAB:
        if (!FMemo.FWantTab) return;
        if (!FMemo.FReadOnly && FMemo.IsEditAllowed()) {
            FMemo.RunChecker(U'\t');
            FMemo.CorrectWordAtCaret();
        }
        ExecuteKeyCommand(Key, Shift);
        break;
    default: return;
    }
    Key = 0;
}

void TMemoCommands::KeyPress(char32_t& Key)
{
    if (FMemo.FListHooked && FMemo.FListCompletion) {
        if (FMemo.FListCompletion->OnKeyPress) FMemo.FListCompletion->OnKeyPress(FMemo.FListCompletion, Key);
        return;
    }
    if (Key != U'\r' && FMemo.CaretOnFoldedSummary()) return;
    // The control's own handling (its OnKeyPress) comes once the list and a folded summary let the key through.
    FMemo.TCustomControl::KeyPress(Key);
    if (std::exchange(FMemo.FSwallowSpace, false) && Key == U' ') return;
    if (FMemo.FAutoCompletion->Active && !FMemo.FLetShowAutoCompletion) return;
    switch (Key) {
    case 0: case 8: case 9: case 13: case 127: return;
    case 26:
        // Ctrl+Shift+Z redoes, as Ctrl+Y does.
        if (FMemo.FReadOnly) return;
        if (KeyboardStateToShiftState().Contains(ssShift)) FMemo.Redo();
        else FMemo.Undo();
        return;
    case 25:
        if (!FMemo.FReadOnly) FMemo.Redo();
        return;
    case 1: case 3: case 22: case 24: case 27: ExecuteKeyCommand(Key, KeyboardStateToShiftState()); return;
    default: break;
    }
    if (Key < 32 || FMemo.FReadOnly || !FMemo.IsEditAllowed()) return;
    if (Key == U' ') FMemo.RunChecker(Key);
    if (std::u32string_view(U" (,.=[").find(Key) != std::u32string_view::npos) FMemo.CorrectWordAtCaret();
    // A character typed over a selection replaces it in one undo step.
    const long long stepsBefore = FMemo.FUndoList->Added();
    FMemo.RemoveSelectedText(true);
    char32_t typed = Key;
    if (FMemo.FCharCase != ecNormal) {
        std::string one = rtl::Utf8Encode(Key);
        typed = memo::CharAt(FMemo.FCharCase == ecUpperCase ? AnsiUpperCase(one) : AnsiLowerCase(one), 0);
    }
    InsertChar(typed);
    FMemo.FUndoList->JoinStepsSince(stepsBefore);
    FMemo.MarkModified(FMemo.FCurY);
    FMemo.DoChange();
    FMemo.CheckCompletionTrigger(typed);
}

// The clipboard messages an application sends to the focused edit control.
void TMemoCommands::HandleMessage(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_COPY: FMemo.ClipboardCopy(); break;
    case WM_CUT: FMemo.ClipboardCut(); break;
    case WM_PASTE: FMemo.ClipboardPaste(); break;
    case WM_WINDOWPOSCHANGED: FMemo.HideHint(); break;
    case WM_COMMAND: FMemo.HandleCommand(static_cast<int>(Message.WParam & 0xFFFF)); break;
    case WM_DROPFILES: FMemo.HandleDropFiles(Message); break;
    // Selections made by keys and the mouse are offered to other programs once made.
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: FMemo.OfferSelectedText(); break;
    case EM_GETSEL: {
        // The selection as text offsets, where a line break counts two.
        const int start = FMemo.SelStart();
        if (auto* s = reinterpret_cast<int*>(Message.WParam)) *s = start;
        if (auto* e = reinterpret_cast<int*>(Message.LParam)) *e = start + FMemo.SelLength();
        break;
    }
    case WM_THEMECHANGED:
    case CM_SYSFONTCHANGED:
        if (FMemo.FAutoThemeAdapt) FMemo.ApplyThemeGutterColors();
        break;
    default: break;
    }
}

} // namespace memo
