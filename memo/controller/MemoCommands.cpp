// The memo's editing commands and the one key dispatcher that runs them.
#include "memo/controller/MemoCommands.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoLines.h"
#include "memo/MemoText.h"
#include "memo/MemoUndo.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"
#include "platform/graphics/BidiLine.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace memo {

namespace {

// Runs the body with the memo's refreshing off and puts it back however the body ends.
template <class F>
void Quietly(TControlEdits& Edits, F&& Body)
{
    TRefreshPause pause(Edits);
    Body();
}

bool IsBlank(char32_t Ch) { return Ch == U' ' || Ch == U'\t'; }

// Typed characters that are commands: Ctrl+letter arrives as the letter's control
// character, and Ctrl+Backspace as DEL. Key-downs and these share one command
// table (ExecuteKeyCommand), where a control character stands beside the key
// codes it cannot be mistaken for.
constexpr char32_t kCtrlA = 1;
constexpr char32_t kCtrlC = 3;
constexpr char32_t kCtrlV = 22;
constexpr char32_t kCtrlX = 24;
constexpr char32_t kCtrlY = 25;
constexpr char32_t kCtrlZ = 26;
constexpr char32_t kEscape = 27;
constexpr char32_t kCtrlBackspace = 127;

} // namespace

bool TMemoCommands::IsSymbolDelimiter(char32_t Ch)
{
    const std::u32string* delimiters = FOwner.SymbolDelimiters();
    if (!delimiters) return Ch == U' ';
    return delimiters->find(Ch) != std::u32string::npos;
}

void TMemoCommands::CollapseSelectionAtCaret()
{
    const int x = FOwner.CaretX(), y = FOwner.CaretY();
    FOwner.SetSelectionBounds({x, y, x, y});
}

bool TMemoCommands::ExtendAllowed(TShiftState Shift) const
{
    return Shift.Contains(ssShift) && FOwner.SelectionCaret() == TCaretPlace{FOwner.CaretX(), FOwner.CaretY()};
}

void TMemoCommands::ApplySelectionRule(bool Extend)
{
    if (Extend) FOwner.ExtendSelectionToCaret();
    else FOwner.ClearSelection();
}

void TMemoCommands::WordLeft()
{
    Quietly(FOwner, [&] {
        FOwner.SetCurX(FOwner.CaretX() - 1);
        std::u32string t = rtl::Utf8ToUtf32(FOwner.TrimmedLine(FOwner.CaretY()));
        int x = FOwner.CaretX();
        while (x > 0 && x <= static_cast<int>(t.size()) && !FOwner.StartsWord(t, x)) --x;
        FOwner.SetCurX(x);
    });
}

void TMemoCommands::WordRight()
{
    Quietly(FOwner, [&] {
        std::u32string t = rtl::Utf8ToUtf32(FOwner.TrimmedLine(FOwner.CaretY()));
        int l = static_cast<int>(t.size());
        int x = FOwner.CaretX() + 1;
        while (x < l && !FOwner.StartsWord(t, x)) ++x;
        if (x > l && FOwner.CaretY() + 1 < FOwner.Lines().Count()) {
            int next = FOwner.LineRowsAway(FOwner.CaretY(), 1);
            FOwner.SetCurY(next);
            FOwner.SetCurX(0);
        } else {
            FOwner.SetCurX(x);
        }
    });
}

bool TMemoCommands::WordMoveAsSeen(int Dir)
{
    const TSeenPiece piece = FOwner.SeenPiece(FOwner.CaretY(), FOwner.CaretX());
    if (!piece.Layout) return false;
    const std::u32string t = rtl::Utf8ToUtf32(FOwner.Lines().Strings(FOwner.CaretY()));
    const int length = static_cast<int>(t.size());
    // Word starts, as the moves by the text's order know them.
    auto stop = [&](int X) { return X >= length || FOwner.StartsWord(t, X); };
    int at = FOwner.CaretX() - piece.From;
    for (bool stepped = false;; stepped = true) {
        const int to = FOwner.StepInSeenPiece(FOwner.CaretY(), piece, at, Dir);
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
    FOwner.SetCurX(piece.From + at);
    return true;
}

void TMemoCommands::MoveCaret(int DX, int DY, TShiftState Shift, TCaretOrder Order)
{
    bool extend = ExtendAllowed(Shift);
    const bool visual = Order == TCaretOrder::AsSeen && !FOwner.UndoList().IsPerforming() && FOwner.CaretY() < FOwner.Lines().Count() && FOwner.CaretX() <= FOwner.LineLength(FOwner.CaretY());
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
        if (const TSeenPiece piece = FOwner.SeenPiece(FOwner.CaretY(), FOwner.CaretX()); piece.Layout) {
            const int to = FOwner.StepInSeenPiece(FOwner.CaretY(), piece, FOwner.CaretX() - piece.From, DX);
            if (to >= 0 && to <= piece.Layout->Count()) {
                FOwner.SetCurX(piece.From + to);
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
    if (DY == 0 && DX == -1 && FOwner.CaretX() == 0 && memo::IsLineWrapped(FOwner.Lines(), FOwner.CaretY())) {
        FOwner.SetCurY(FOwner.CaretY() - 1);
        FOwner.SetCurX(std::max(FOwner.LineLength(FOwner.CaretY()) - 1, 0));
        ApplySelectionRule(extend);
        return;
    }
    if (DY == 0 && DX == 1 && FOwner.CaretX() >= FOwner.LineLength(FOwner.CaretY()) && memo::IsLineWrapped(FOwner.Lines(), FOwner.CaretY() + 1)) {
        FOwner.SetCurY(FOwner.CaretY() + 1);
        FOwner.SetCurX(std::min(1, FOwner.LineLength(FOwner.CaretY())));
        ApplySelectionRule(extend);
        return;
    }
    // The caret's setters forget the x an Up or Down kept; this move takes it over.
    const TVerticalGoal goal = FOwner.TakeVerticalGoal();
    std::optional<int> keptX;
    if (DY != 0) {
        const int oldY = FOwner.CaretY(), oldX = FOwner.CaretX();
        int line = FOwner.LineRowsAway(FOwner.CaretY(), DY);
        FOwner.SetCurY(line);
        if (DX == 0 && visual && FOwner.CaretY() != oldY) keptX = KeepScreenX(oldY, oldX, goal);
    }
    if (Shift.Contains(ssShift) && FOwner.EditOptions().SelectSingleLine && !FOwner.AutoExpand()) {
        FOwner.SetCurX(std::clamp(FOwner.CaretX() + DX, 0, FOwner.LineLength(FOwner.CaretY())));
        TSelectionBounds selection = FOwner.SelectionBounds();
        if (selection.StartY != selection.EndY) {
            selection.StartY = selection.EndY;
            FOwner.SetSelectionBounds(selection);
        }
    } else if (FOwner.AutoExpand() || DX < 0 || DY != 0) {
        if (DX != 0) FOwner.SetCurX(FOwner.CaretX() + DX);
    } else if (DX > 0) {
        if (FOwner.CaretX() >= memo::Length(FOwner.TrimmedLine(FOwner.CaretY()))) {
            if (FOwner.CaretY() + 1 < FOwner.Lines().Count()) {
                FOwner.SetCurY(FOwner.CaretY() + 1);
                FOwner.SetCurX(0);
            }
        } else {
            FOwner.SetCurX(FOwner.CaretX() + DX);
        }
    }
    if (DY != 0 && DX == 0 && !FOwner.AutoExpand()) {
        const int end = memo::Length(FOwner.TrimmedLine(FOwner.CaretY()));
        // A caret held at a shorter line's end keeps that column, as any caret does.
        if (FOwner.CaretX() > end) keptX.reset();
        FOwner.SetCurX(std::min(FOwner.CaretX(), end));
    }
    // The caret never stands inside what reads as one character: a letter and its marks, an
    // emoji sequence, a flag (an undo's replay steps through them one by one).
    if (DY == 0 && DX != 0 && !FOwner.UndoList().IsPerforming() && FOwner.CaretY() < FOwner.Lines().Count()) {
        const int x = memo::ClusterStop(FOwner.Lines().Strings(FOwner.CaretY()), FOwner.CaretX(), DX);
        if (x != FOwner.CaretX()) FOwner.SetCurX(x);
    }
    ApplySelectionRule(extend);
    if (keptX) FOwner.KeepVerticalGoal({FOwner.CaretY(), FOwner.CaretX(), *keptX});
}

// Up and Down keep the caret's place on the screen, whatever script either line holds (a
// Chinese character takes about two cells, a run of right-to-left script reads the other way).
// A caret that lands between two characters keeps the place it came from for the next step, so
// Down and Up again bring it back where it was.
int TMemoCommands::KeepScreenX(int OldY, int OldX, const TVerticalGoal& Goal)
{
    const int x = Goal.Line == OldY && Goal.Col == OldX ? Goal.X : FOwner.ColumnX(OldY, OldX);
    FOwner.SetCurX(FOwner.ColumnAtX(FOwner.CaretY(), x));
    return x;
}

void TMemoCommands::MovePage(int Dir, TShiftState Shift)
{
    const int rowHeight = FOwner.RowHeight();
    if (rowHeight == 0) return;
    bool extend = ExtendAllowed(Shift);
    int n = FOwner.TextAreaHeight() / rowHeight;
    int oldTop = FOwner.TopLine();
    const TVerticalGoal goal = FOwner.TakeVerticalGoal();
    const int oldX = FOwner.CaretX(), oldY = FOwner.CaretY();
    const bool onText = !FOwner.UndoList().IsPerforming() && FOwner.CaretY() < FOwner.Lines().Count() && FOwner.CaretX() <= FOwner.LineLength(FOwner.CaretY());
    if (FOwner.FoldingActive()) {
        FOwner.SetCurY(FOwner.LineRowsAway(FOwner.CaretY(), Dir * n));
        FOwner.SetTopLine(oldTop + Dir * n);
    } else if (n < FOwner.Lines().Count()) {
        FOwner.SetCurY(FOwner.CaretY() + Dir * n);
        FOwner.SetTopLine(std::max(oldTop + Dir * n, 0));
    } else {
        FOwner.SetCurY(Dir <= 0 ? 0 : FOwner.Lines().Count() - 1);
    }
    int last = std::max(FOwner.Lines().Count() - 1, 0);
    memo::ClearStyleCacheRange(FOwner.Lines(), std::clamp(std::min(oldTop, FOwner.TopLine()), 0, last), std::min(std::max(oldTop, FOwner.TopLine()), last));
    std::optional<int> keptX;
    if (Shift.Contains(ssCtrl)) {
        if (Dir <= 0) {
            FOwner.SetCurY(0);
            FOwner.SetCurX(0);
        } else {
            FOwner.SetCurY(FOwner.Lines().Count() - 1);
            FOwner.SetCurX(FOwner.LineLength(FOwner.CaretY()));
        }
    } else if (onText && FOwner.CaretY() != oldY) {
        keptX = KeepScreenX(oldY, oldX, goal);
    }
    ApplySelectionRule(extend);
    if (keptX) FOwner.KeepVerticalGoal({FOwner.CaretY(), FOwner.CaretX(), *keptX});
}

void TMemoCommands::CaretHome(TShiftState Shift)
{
    if (Shift.Contains(ssCtrl)) {
        FOwner.SetCurY(0);
        FOwner.SetCurX(0);
    }
    bool extend = ExtendAllowed(Shift);
    if (FOwner.EditOptions().EnhancedHomeKey) {
        std::u32string line = rtl::Utf8ToUtf32(FOwner.LineText(FOwner.CaretY()));
        int x = std::min(FOwner.CaretX() - 1, static_cast<int>(line.size()));
        auto isSpace = [&](int i) { return i < static_cast<int>(line.size()) && line[i] == U' '; };
        while (x > 0 && !(isSpace(x - 1) && !isSpace(x))) --x;
        x = std::max(x, 0);
        if (x < FOwner.LeftCol()) FOwner.SetLeftCol(x);
        FOwner.SetCurX(x);
    } else {
        FOwner.SetCurX(0);
        FOwner.SetLeftCol(0);
    }
    ApplySelectionRule(extend);
}

void TMemoCommands::CaretEnd(TShiftState Shift)
{
    if (Shift.Contains(ssCtrl)) {
        FOwner.SetCurY(FOwner.Lines().Count() - 1);
        FOwner.SetCurX(FOwner.LineLength(FOwner.CaretY()));
    }
    bool extend = ExtendAllowed(Shift);
    FOwner.SetCurX(FOwner.AutoExpand() ? FOwner.LineLength(FOwner.CaretY()) : memo::Length(FOwner.TrimmedLine(FOwner.CaretY())));
    ApplySelectionRule(extend);
}

void TMemoCommands::InsertChar(char32_t Ch)
{
    if (FOwner.Lines().Count() == 0) FOwner.Lines().Add("");
    if (FOwner.CaretY() >= FOwner.Lines().Count()) FOwner.StoreCaretY(FOwner.Lines().Count() - 1);
    std::string s = FOwner.LineText(FOwner.CaretY());
    int length = memo::Length(s);
    std::string inserted;
    const TEditOptions options = FOwner.EditOptions();
    if (Ch == U'\t' && options.Overwrite) {
        if (FOwner.CaretX() + options.TabSize < length) {
            FOwner.SetCurX(FOwner.CaretX() + options.TabSize);
            FOwner.ClearSelection();
            return;
        }
        inserted.assign(static_cast<size_t>(FOwner.CaretX() + options.TabSize - length), ' ');
        FOwner.StoreCaretX(length);
    } else {
        // Typing past the line's end first fills the line up to the caret: the keystroke
        // starts at the line's end, and undoing it takes the blanks too.
        inserted = FOwner.FillUpTo(FOwner.CaretX(), FOwner.CaretY());
        FOwner.StoreCaretX(FOwner.CaretX() - memo::Length(inserted));
        inserted += Ch == U'\t' ? std::string(static_cast<size_t>(options.TabSize), ' ') : rtl::Utf8Encode(Ch);
    }
    const int beforeX = FOwner.CaretX(), beforeY = FOwner.CaretY();
    int target = FOwner.CaretX() + memo::Length(inserted);
    bool overwritten = options.Overwrite && Ch != U'\t' && FOwner.CaretX() < length;
    // The caret's byte is found once and the letter goes in place: a keystroke in a long line
    // costs one pass over the bytes before it.
    const size_t at = rtl::Utf8ByteOffset(s, static_cast<size_t>(FOwner.CaretX()));
    if (overwritten) {
        const size_t next = rtl::Utf8Next(s, at);
        FOwner.UndoList().Add(new TOverwriteCharUndo(FOwner.CaretX(), FOwner.CaretY(), FOwner.CaretX(), FOwner.CaretY(), s.substr(at, next - at)));
        s.replace(at, next - at, inserted);
    } else {
        s.insert(at, inserted);
    }
    Quietly(FOwner, [&] { FOwner.PutLine(FOwner.CaretY(), s); });
    // The rest of the row moves right: all of it is drawn again, not only the caret's cell.
    FOwner.InvalidateLineRow(FOwner.CaretY());
    FOwner.SetCurX(target);
    FOwner.RewrapEdits();
    FOwner.ClearSelection();
    if (overwritten) return;
    FOwner.UndoList().Add(new TInsertCharUndo(beforeX, beforeY, FOwner.CaretX(), FOwner.CaretY(), inserted));
}

void TMemoCommands::DeleteChar(int ACurX0, int ACurY0)
{
    if (!FOwner.IsEditAllowed()) return;
    // At the line's end the next row loses its first character or joins this one: a shut fold
    // hiding it opens first, so that nothing hidden is edited unseen.
    if (FOwner.CaretX() >= FOwner.LineLength(FOwner.CaretY()) && FOwner.CaretY() + 1 < FOwner.Lines().Count())
        FOwner.RevealLine(FOwner.CaretY() + 1);
    Quietly(FOwner, [&] {
        bool isBackspace = ACurX0 >= 0;
        // Past the line's end only the line break follows the caret: the next line joins the
        // text where it ends.
        if (FOwner.CaretY() + 1 < FOwner.Lines().Count() && FOwner.CaretX() > FOwner.LineLength(FOwner.CaretY()))
            FOwner.StoreCaretX(FOwner.LineLength(FOwner.CaretY()));
        if (!isBackspace) {
            ACurX0 = FOwner.CaretX();
            ACurY0 = FOwner.CaretY();
        }
        FOwner.ClearSelection();
        std::string line = FOwner.LineText(FOwner.CaretY());
        std::string removed;
        TTakenMarks joined;
        if (FOwner.CaretX() < memo::Length(line)) {
            // The whole of what reads as one character goes; a replay removes one at a time.
            const int end = FOwner.UndoList().IsPerforming() ? FOwner.CaretX() + 1 : memo::ClusterStop(line, FOwner.CaretX() + 1, 1);
            removed = memo::Mid(line, FOwner.CaretX(), end - FOwner.CaretX());
            // Undoing a Delete puts each character back before the ones after it: the step
            // holds them last first.
            if (!isBackspace && end - FOwner.CaretX() > 1) {
                std::u32string chars = rtl::Utf8ToUtf32(removed);
                std::reverse(chars.begin(), chars.end());
                removed = rtl::Utf32ToUtf8(chars);
            }
            FOwner.PutLine(FOwner.CaretY(), memo::Left(line, FOwner.CaretX()) + memo::Mid(line, end));
        } else if (FOwner.CaretY() + 1 < FOwner.Lines().Count() && memo::IsLineWrapped(FOwner.Lines(), FOwner.CaretY() + 1)) {
            // The next character is the first one of this line's continuation.
            std::string next = FOwner.LineText(FOwner.CaretY() + 1);
            removed = rtl::Utf8Encode(memo::CharAt(next, 0));
            FOwner.PutLine(FOwner.CaretY() + 1, memo::Mid(next, 1));
        } else if (FOwner.CaretY() + 1 < FOwner.Lines().Count()) {
            joined = FOwner.MarksTakenWith(FOwner.CaretY() + 1, FOwner.CaretY() + 1, true);
            const TTakenMarks rows = MarksMovedByJoin(FOwner, FOwner.CaretY() + 1, FOwner.CaretY());
            joined.Bookmarks = rows.Bookmarks;
            joined.Markers = rows.Markers;
            FOwner.PutLine(FOwner.CaretY(), line + FOwner.LineText(FOwner.CaretY() + 1));
            // The joined line's bookmarks and markers follow its text onto this line, as those of
            // a deleted line go to the line before it; the undo moves them back.
            TTakenMarks moved;
            for (const TTakenBookmark& mark : joined.Bookmarks) moved.Bookmarks.push_back({mark.Slot, FOwner.CaretY(), mark.Line});
            for (const TTakenMarker& mark : joined.Markers) moved.Markers.push_back({FOwner.CaretY(), mark.Line, mark.ImageIndex, mark.Text});
            FOwner.PutBackMarks(moved);
            {
                bool performing = FOwner.UndoList().IsPerforming();
                FOwner.UndoList().SetIsPerforming(true);
                auto restore = rtl::ScopeExit([&] { FOwner.UndoList().SetIsPerforming(performing); });
                FOwner.PutLine(FOwner.CaretY() + 1, "");
                FOwner.Lines().Delete(FOwner.CaretY() + 1);
            }
            removed = "\r";
            FOwner.AutoCodeFold();
        }
        // The step ends where the caret is once the lines are wrapped again.
        FOwner.RewrapEdits();
        if (!removed.empty()) {
            auto* step = new TDeleteCharUndo(ACurX0, ACurY0, FOwner.CaretX(), FOwner.CaretY(), removed, isBackspace);
            if (removed == "\r") step->KeepJoinedMarks(std::move(joined));
            FOwner.UndoList().Add(step);
        }
        CollapseSelectionAtCaret();
    });
    FOwner.LinesChanged();
}

// Positions here are 1-based, as the column a word of a line above starts at.
int TMemoCommands::SmartUnindentColumn(int CX, int CY) const
{
    if (CY == 0) return CX - 1;
    int p = CX - 1;
    for (int y = CY - 1; y >= 0; --y) {
        std::u32string t = rtl::Utf8ToUtf32(FOwner.LineText(y));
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
    int x0 = FOwner.CaretX(), y0 = FOwner.CaretY();
    std::string line = FOwner.LineText(FOwner.CaretY());
    bool indentOnly = FOwner.CaretX() > 0 && !line.empty();
    for (int i = 0; indentOnly && i < FOwner.CaretX(); ++i)
        if (memo::CharAt(line, i) != U' ') indentOnly = false;
    // A replayed backspace removes exactly the one character it recorded.
    if (FOwner.EditOptions().SmartTabs && !FOwner.UndoList().IsPerforming() && FOwner.CaretY() < FOwner.Lines().Count() && indentOnly) {
        Quietly(FOwner, [&] {
            int b = std::max(SmartUnindentColumn(FOwner.CaretX(), FOwner.CaretY()), 0);
            std::string removed = memo::Mid(line, b, FOwner.CaretX() - b);
            FOwner.PutLine(FOwner.CaretY(), memo::Left(line, b) + memo::Mid(line, FOwner.CaretX()));
            FOwner.SetCurX(b);
            auto* step = new TDeleteBufUndo(x0, y0, FOwner.CaretX(), FOwner.CaretY(), removed);
            step->SetSelection(FOwner.CaretX(), FOwner.CaretY(), x0, y0);
            FOwner.UndoList().Add(step);
        });
        FOwner.LinesChanged();
        return;
    }
    // At a line's start the line above takes this one's text: every shut fold hiding it opens,
    // folds that open on a line another hides included.
    if (FOwner.FoldingActive() && FOwner.CaretX() == 0 && FOwner.CaretY() > 0) {
        FOwner.RevealLine(FOwner.CaretY() - 1);
        FOwner.SetCodeFoldingCheckDue(false);
    }
    // Past the end of a line the caret only walks left through virtual
    // space; deleting there would join the next line instead.
    if (FOwner.CaretX() > FOwner.LineLength(FOwner.CaretY())) {
        FOwner.SetCurX(FOwner.CaretX() - 1);
        FOwner.ClearSelection();
        return;
    }
    MoveCaret(-1, 0, {}, TCaretOrder::InText);
    if (FOwner.CaretX() != x0 || FOwner.CaretY() != y0) {
        DeleteChar(x0, y0);
        if (FOwner.CaretY() >= FOwner.Lines().Count()) {
            FOwner.SetCurY(FOwner.Lines().Count() - 1);
            FOwner.SetCurX(FOwner.LineLength(FOwner.CaretY()));
        }
        CollapseSelectionAtCaret();
    }
}

void TMemoCommands::DeleteWordBack()
{
    // Past the line's end the word before the caret is the line's last one.
    if (FOwner.CaretX() > FOwner.LineLength(FOwner.CaretY())) FOwner.SetCurX(FOwner.LineLength(FOwner.CaretY()));
    std::u32string s = rtl::Utf8ToUtf32(FOwner.LineText(FOwner.CaretY()));
    int startLine = FOwner.CaretY();
    for (;;) {
        int x0 = FOwner.CaretX(), y0 = FOwner.CaretY();
        MoveCaret(-1, 0, {}, TCaretOrder::InText);
        if (FOwner.CaretX() == x0 && FOwner.CaretY() == y0) break;
        DeleteChar(x0, y0);
        bool spaceLeft = FOwner.CaretX() == 0 || FOwner.CaretX() > static_cast<int>(s.size()) || s[FOwner.CaretX() - 1] == U' ';
        if (spaceLeft || FOwner.CaretY() != startLine) break;
    }
}

std::string TMemoCommands::SmartTabText() const
{
    for (int y = FOwner.CaretY() - 1; y >= 0; --y) {
        std::u32string t = rtl::Utf8ToUtf32(FOwner.LineText(y)) + U"\r\n";
        int n = static_cast<int>(t.size());
        if (n < FOwner.CaretX() + 1) continue;
        int i = FOwner.CaretX(); // 0-based index of 1-based position CurX + 1
        while (i < n && !IsBlank(t[i]) && t[i] != U'\r' && t[i] != U'\n') ++i;
        while (i < n && IsBlank(t[i])) ++i;
        if (i < n) return i > FOwner.CaretX() ? std::string(static_cast<size_t>(i - FOwner.CaretX()), ' ') : std::string();
    }
    return {};
}

void TMemoCommands::InsertTab(TShiftState Shift)
{
    if (!FOwner.IsEditAllowed()) return;
    const TEditOptions options = FOwner.EditOptions();
    if (!options.SmartTabs || FOwner.Lines().Count() == 0) {
        if (Shift.Contains(ssCtrl)) return;
        if (!Shift.Contains(ssShift)) {
            InsertChar(U'\t');
            FOwner.Invalidate();
        } else {
            FOwner.SetCurX(std::max(FOwner.CaretX() - options.TabSize, 0));
            FOwner.ClearSelection();
        }
        return;
    }
    Quietly(FOwner, [&] {
        int beforeX = FOwner.CaretX(), beforeY = FOwner.CaretY();
        std::string inserted = SmartTabText();
        if (!inserted.empty()) {
            const std::string fill = FOwner.FillUpTo(FOwner.CaretX(), FOwner.CaretY());
            beforeX -= memo::Length(fill);
            // The rest of the line keeps its trailing blanks, as with a new line: undoing the
            // tab could not bring them back.
            const std::string line = FOwner.LineText(FOwner.CaretY()) + fill;
            FOwner.PutLine(FOwner.CaretY(), memo::Left(line, FOwner.CaretX()) + inserted + memo::Mid(line, FOwner.CaretX()));
            FOwner.StoreCaretX(FOwner.CaretX() + memo::Length(inserted));
            FOwner.RewrapEdits();
            FOwner.ClearSelection();
            FOwner.UndoList().Add(new TInsertCharUndo(beforeX, beforeY, FOwner.CaretX(), FOwner.CaretY(), fill + inserted));
        } else {
            InsertChar(U'\t');
            FOwner.Invalidate();
            FOwner.UndoList().Add(new TInsertCharUndo(beforeX, beforeY, FOwner.CaretX(), FOwner.CaretY(), ""));
        }
    });
    FOwner.LinesChanged();
}

std::string TMemoCommands::AutoIndentText() const
{
    if (!FOwner.EditOptions().AutoIndent) return {};
    std::u32string line = rtl::Utf8ToUtf32(FOwner.LineText(FOwner.CaretY()));
    int n = static_cast<int>(line.size());
    int count = 0;
    while (count < n - 1 && line[count] == U' ') ++count;
    while (count < FOwner.CaretX() && count < n && line[count] == U' ') ++count;
    return std::string(static_cast<size_t>(count), ' ');
}

void TMemoCommands::InsertNewLine()
{
    if (!FOwner.IsEditAllowed()) return;
    Quietly(FOwner, [&] {
        if (FOwner.Lines().Count() == 0) FOwner.Lines().Add("");
        FOwner.StoreCaretY(std::clamp(FOwner.CaretY(), 0, FOwner.Lines().Count() - 1));
        int beforeX = FOwner.CaretX(), beforeY = FOwner.CaretY();
        std::string s = FOwner.LineText(FOwner.CaretY());
        std::string indent = AutoIndentText();
        // The moved text keeps its trailing blanks: dropping them would be a
        // change that undoing the new line could not bring back.
        std::string rest = memo::Mid(s, FOwner.CaretX());
        size_t stripped = FOwner.EditOptions().AutoIndent ? std::min(rest.find_first_not_of(' '), rest.size()) : 0;
        FOwner.PutLine(FOwner.CaretY(), memo::Left(s, FOwner.CaretX()));
        if (FOwner.FoldingActive()) FOwner.SetExpandNode(FOwner.CaretY(), true);
        FOwner.NoteEdit(FOwner.CaretY() + 1);
        FOwner.Lines().DoInsert(FOwner.CaretY() + 1, indent + rest.substr(stripped));
        MoveCaret(0, 1, {});
        FOwner.SetCurX(memo::Length(indent));
        FOwner.RewrapEdits();
        FOwner.ClearSelection();
        std::string text = "\r" + indent;
        if (FOwner.EditOptions().UndoLineByLine) FOwner.UndoList().Add(new TNewLineUndo(beforeX, beforeY, FOwner.CaretX(), FOwner.CaretY(), text));
        else FOwner.UndoList().Add(new TInsertCharUndo(beforeX, beforeY, FOwner.CaretX(), FOwner.CaretY(), text));
        if (stripped > 0) {
            // The indent spaces dropped from the moved text are an undoable
            // deletion of their own, undone and redone with the new line.
            auto* step = new TDeleteBufUndo(FOwner.CaretX(), FOwner.CaretY(), FOwner.CaretX(), FOwner.CaretY(), rest.substr(0, stripped));
            step->SetSelection(FOwner.CaretX(), FOwner.CaretY(), FOwner.CaretX() + static_cast<int>(stripped), FOwner.CaretY());
            step->SetLinkedUndo(true);
            FOwner.UndoList().Add(step);
        }
    });
    FOwner.LinesChanged();
}

void TMemoCommands::ExecuteKeyCommand(unsigned Key, TShiftState Shift)
{
    auto homeOrEnd = [&](bool home) {
        if (FOwner.Lines().Count() == 0) {
            FOwner.SetCurX(0);
            return;
        }
        const TSelectionBounds anchor = FOwner.SelectionBounds();
        if (home) CaretHome(Shift);
        else CaretEnd(Shift);
        if (Shift.Contains(ssCtrl) && Shift.Contains(ssShift)) {
            TSelectionBounds selection = FOwner.SelectionBounds();
            selection.StartX = anchor.StartX;
            selection.StartY = anchor.StartY;
            FOwner.SetSelectionBounds(selection);
            FOwner.Invalidate();
            FOwner.SelectionChanged();
        }
    };
    switch (Key) {
    case kCtrlC: FOwner.GiveClipboardCommand(TClipboardCommand::Copy); return;
    case VK_ESCAPE: FOwner.EscapePressed(); return;
    case VK_PRIOR: MovePage(-1, Shift); return;
    case VK_NEXT: MovePage(1, Shift); return;
    case VK_END: homeOrEnd(false); return;
    case VK_HOME: homeOrEnd(true); return;
    case VK_INSERT:
        if (Shift.Contains(ssCtrl)) {
            FOwner.GiveClipboardCommand(TClipboardCommand::Copy);
            return;
        }
        break;
    }
    if (FOwner.ReadOnly()) return;
    bool modified = false;
    switch (Key) {
    case kCtrlA: FOwner.SelectAll(); break;
    case VK_BACK:
        if (!FOwner.IsEditAllowed() || FOwner.Lines().Count() == 0) break;
        if (Shift.Contains(ssCtrl)) DeleteWordBack();
        else if (!(FOwner.EditOptions().DelErase && FOwner.RemoveSelectedText(true))) DeleteCharBack();
        modified = true;
        break;
    case VK_TAB:
        InsertTab(Shift);
        modified = true;
        break;
    case VK_RETURN: {
        // A line break typed over a selection replaces it in one undo step.
        const long long stepsBefore = FOwner.UndoList().Added();
        FOwner.RemoveSelectedText(true);
        InsertNewLine();
        FOwner.UndoList().JoinStepsSince(stepsBefore);
        modified = true;
        break;
    }
    case kCtrlV: FOwner.GiveClipboardCommand(TClipboardCommand::Paste); break;
    case kCtrlX:
        FOwner.GiveClipboardCommand(TClipboardCommand::Cut);
        modified = true;
        break;
    case VK_INSERT:
        if (Shift.Contains(ssShift)) {
            FOwner.GiveClipboardCommand(TClipboardCommand::Paste);
        } else {
            if (FOwner.AllowsOverwriteToggle()) {
                int n = FOwner.UndoList().Count();
                bool twoToggles = n >= 2 && dynamic_cast<TInsertOverwriteUndo*>(FOwner.UndoList().Items(0)) &&
                                  dynamic_cast<TInsertOverwriteUndo*>(FOwner.UndoList().Items(1));
                const bool overwrite = FOwner.EditOptions().Overwrite;
                if (n > 0 && !twoToggles) FOwner.UndoList().Add(new TInsertOverwriteUndo(overwrite));
                FOwner.SetOverwrite(!overwrite);
            }
        }
        break;
    case VK_DELETE:
        if (FOwner.Lines().Count() == 0) break;
        if (Shift.Contains(ssShift)) {
            FOwner.GiveClipboardCommand(TClipboardCommand::Cut);
        } else {
            bool removed = false;
            const TSelectionBounds selection = FOwner.SelectionBounds();
            if (FOwner.EditOptions().DelErase && (selection.StartX != selection.EndX || selection.StartY != selection.EndY)) {
                bool saved = FOwner.AutoExpand();
                FOwner.SetAutoExpand(true);
                auto restore = rtl::ScopeExit([&] { FOwner.SetAutoExpand(saved); });
                removed = FOwner.RemoveSelectedText(true);
            }
            if (!removed) DeleteChar(-1, -1);
        }
        FOwner.StoreSelectionCaret({FOwner.CaretX(), FOwner.CaretY()});
        modified = true;
        break;
    default: break;
    }
    if (modified) FOwner.MarkModified(FOwner.CaretY());
}

// The keys the memo routes to its commands: movement and the editing keys
// arrive as key-downs, typed characters and Ctrl+letters as characters.
void TMemoCommands::KeyDown(unsigned short& Key, TShiftState Shift)
{
    FOwner.CompletionKeyDown();
    if (Key != VK_CONTROL) FOwner.RestartCaretBlink();
    FOwner.SetAutoHintAllowed(!Shift.Contains(ssCtrl));
    // The open completion list has the keys; characters follow as key presses.
    if (FOwner.CompletionListTakesKeys()) {
        FOwner.CompletionListKeyDown(Key);
        return;
    }
    if ((Key == VK_BACK || Key == VK_TAB || Key == VK_SPACE || Key == VK_INSERT || Key == VK_DELETE) &&
        FOwner.CaretOnFoldedSummary()) {
        Key = 0;
        return;
    }
    switch (Key) {
    case VK_SPACE:
        if (Shift == TShiftState{ssCtrl} && FOwner.CompletionActive()) {
            FOwner.OpenCompletionOnRequest();
            break;
        }
        if (Shift != TShiftState{ssCtrl, ssShift} || !FOwner.ParameterHintsAllowed()) return;
        FSwallowSpace = true;
        FOwner.ShowParameterHint();
        break;
    case VK_LEFT: MoveCaret(-1, 0, Shift); break;
    case VK_RIGHT: MoveCaret(1, 0, Shift); break;
    case VK_UP: MoveCaret(0, -1, Shift); break;
    case VK_DOWN: MoveCaret(0, 1, Shift); break;
    case VK_RETURN:
        if (!FOwner.ReadOnly() && FOwner.IsEditAllowed()) {
            FOwner.RunChecker(U'\r');
            FOwner.CorrectWordAtCaret();
        }
        ExecuteKeyCommand(Key, Shift);
        break;
    case VK_BACK:
        // Alt+Backspace undoes, with Shift redoes; never on a read-only memo.
        if (Shift.Contains(ssAlt)) {
            if (FOwner.ReadOnly()) break;
            if (Shift.Contains(ssShift)) FOwner.Redo();
            else FOwner.Undo();
            break;
        }
        ExecuteKeyCommand(Key, Shift);
        break;
    case 'F':
    case 'H':
        if (!Shift.Contains(ssCtrl)) return;
        if (Key == 'F') FOwner.Find();
        else FOwner.Replace();
        break;
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_INSERT: case VK_DELETE:
        ExecuteKeyCommand(Key, Shift);
        break;
    case VK_TAB:
        if (!FOwner.EditOptions().WantTab) return;
        if (!FOwner.ReadOnly() && FOwner.IsEditAllowed()) {
            FOwner.RunChecker(U'\t');
            FOwner.CorrectWordAtCaret();
        }
        ExecuteKeyCommand(Key, Shift);
        break;
    default: return;
    }
    Key = 0;
}

void TMemoCommands::KeyPress(char32_t& Key)
{
    if (FOwner.CompletionListTakesKeys()) {
        FOwner.CompletionListKeyPress(Key);
        return;
    }
    if (Key != U'\r' && FOwner.CaretOnFoldedSummary()) return;
    // The control's own handling (its OnKeyPress) comes once the list and a folded summary let the key through.
    FOwner.ControlKeyPress(Key);
    if (std::exchange(FSwallowSpace, false) && Key == U' ') return;
    if (FOwner.CompletionHoldsTypedKeys()) return;
    switch (Key) {
    case 0: case U'\b': case U'\t': case U'\r': case kCtrlBackspace: return;
    case kCtrlZ:
        // Ctrl+Shift+Z redoes, as Ctrl+Y does.
        if (FOwner.ReadOnly()) return;
        if (KeyboardStateToShiftState().Contains(ssShift)) FOwner.Redo();
        else FOwner.Undo();
        return;
    case kCtrlY:
        if (!FOwner.ReadOnly()) FOwner.Redo();
        return;
    case kCtrlA: case kCtrlC: case kCtrlV: case kCtrlX: case kEscape: ExecuteKeyCommand(Key, KeyboardStateToShiftState()); return;
    default: break;
    }
    if (Key < 32 || FOwner.ReadOnly() || !FOwner.IsEditAllowed()) return;
    if (Key == U' ') FOwner.RunChecker(Key);
    if (std::u32string_view(U" (,.=[").find(Key) != std::u32string_view::npos) FOwner.CorrectWordAtCaret();
    // A character typed over a selection replaces it in one undo step.
    const long long stepsBefore = FOwner.UndoList().Added();
    FOwner.RemoveSelectedText(true);
    char32_t typed = Key;
    if (const TEditCharCase charCase = FOwner.EditOptions().CharCase; charCase != ecNormal) {
        std::string one = rtl::Utf8Encode(Key);
        typed = memo::CharAt(charCase == ecUpperCase ? AnsiUpperCase(one) : AnsiLowerCase(one), 0);
    }
    InsertChar(typed);
    FOwner.UndoList().JoinStepsSince(stepsBefore);
    FOwner.MarkModified(FOwner.CaretY());
    FOwner.TextChanged();
    FOwner.CheckCompletionTrigger(typed);
}

// The clipboard messages an application sends to the focused edit control.
void TMemoCommands::HandleMessage(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_COPY: FOwner.GiveClipboardCommand(TClipboardCommand::Copy); break;
    case WM_CUT: FOwner.GiveClipboardCommand(TClipboardCommand::Cut); break;
    case WM_PASTE: FOwner.GiveClipboardCommand(TClipboardCommand::Paste); break;
    case WM_WINDOWPOSCHANGED: FOwner.HideHint(); break;
    case WM_COMMAND: FOwner.MenuCommand(static_cast<int>(Message.WParam & 0xFFFF)); break;
    case WM_DROPFILES: FOwner.DropFiles(Message); break;
    // Selections made by keys and the mouse are offered to other programs once made.
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: FOwner.OfferSelectedText(); break;
    case EM_GETSEL: {
        // The selection as text offsets, where a line break counts two.
        const int start = FOwner.SelStart();
        if (auto* s = reinterpret_cast<int*>(Message.WParam)) *s = start;
        if (auto* e = reinterpret_cast<int*>(Message.LParam)) *e = start + FOwner.SelLength();
        break;
    }
    case WM_THEMECHANGED:
    case CM_SYSFONTCHANGED:
        FOwner.ThemeChanged();
        break;
    default: break;
    }
}

} // namespace memo
