// The memo's caret and selection, text positions, and the text operations the commands build on.
#include "memo/controller/MemoCaret.h"

#include "memo/MemoGeometry.h"
#include "memo/MemoLineAttributes.h"
#include "memo/MemoLines.h"
#include "memo/MemoText.h"
#include "memo/MemoUndo.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Clipboard.h"

#include <algorithm>
#include <vector>

namespace memo {

namespace {

std::vector<std::string> SplitAtCrLf(const std::string& T)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = T.find("\r\n", start)) != std::string::npos; start = at + 2) pieces.push_back(T.substr(start, at - start));
    pieces.push_back(T.substr(start));
    return pieces;
}

std::string NormaliseBreaks(const std::string& T)
{
    std::string out;
    out.reserve(T.size());
    for (size_t i = 0; i < T.size(); ++i) {
        if (T[i] == '\r' || T[i] == '\n') {
            if (T[i] == '\r' && i + 1 < T.size() && T[i + 1] == '\n') ++i;
            out += "\r\n";
        } else {
            out += T[i];
        }
    }
    return out;
}

} // namespace

char32_t TMemoCaret::CharBeforeCaret() const
{
    if (FOwner.CaretX() > 0) return memo::CharAt(FOwner.LineText(FOwner.CaretY()), FOwner.CaretX() - 1);
    if (FOwner.CaretY() > 0 && memo::IsLineWrapped(FOwner.Lines(), FOwner.CaretY())) return memo::CharAt(FOwner.LineText(FOwner.CaretY() - 1), FOwner.LineLength(FOwner.CaretY() - 1) - 1);
    return 0;
}

void TMemoCaret::SetCurX(int Value)
{
    FVerticalGoal = {};
    int a = Value;
    if ((a == FOwner.CaretX() && FOwner.AutoExpand()) || (FOwner.Lines().Count() == 0 && !FOwner.AutoExpand())) return;
    if (a < 0) {
        if (FOwner.CaretY() == 0) {
            a = 0;
        } else {
            int line = FOwner.LineRowsAway(FOwner.CaretY(), -1);
            FOwner.StoreCaretY(std::max(line, 0));
            a = FOwner.LineLength(FOwner.CaretY());
        }
    }
    FOwner.StoreCaretX(a);
    if (FOwner.CaretY() >= 0 && FOwner.CaretY() < FOwner.Lines().Count()) {
        TRefreshPause pause(FOwner);
        // A shorter column leaves the longest length to the next paint's rescan.
        FOwner.ReachColumn(a);
        // With AutoExpand the caret may stand past the line's end; the line is filled up to it
        // only when something is typed there, as part of that change.
        if (!FOwner.AutoExpand() && a > FOwner.LineLength(FOwner.CaretY())) {
            a = FOwner.LineLength(FOwner.CaretY());
            FOwner.Invalidate();
        }
    }
    FOwner.StoreCaretX(a);
    ShowCaretMoved();
    FOwner.CursorChanged();
    FOwner.ColumnChanged(FOwner.CaretX());
    if (FOwner.FollowsCaret()) FOwner.FollowCaretWithHint();
}

void TMemoCaret::SetCurY(int Value)
{
    FVerticalGoal = {};
    if (FOwner.Lines().Count() == 0) FOwner.Lines().Add("");
    int v = std::clamp(Value, 0, FOwner.Lines().Count() - 1);
    FOwner.RevealLine(v);
    FOwner.FollowCaretWithActiveLine(v, FOwner.CaretY());
    if (v == FOwner.CaretY()) return;
    int old = FOwner.CaretY();
    FOwner.StoreCaretY(v);
    {
        TRefreshPause pause(FOwner);
        // Only on request: trimming a line the user left would drop typed blanks
        // that no undo step brings back.
        if (old < FOwner.Lines().Count() && FOwner.TrimsTrailingSpaces()) {
            std::string trimmed = FOwner.TrimmedLine(old);
            if (trimmed != FOwner.Lines().Strings(old)) FOwner.PutLine(old, trimmed);
        }
    }
    FOwner.SetCurX(FOwner.CaretX());
    ShowCaretMoved();
    if (FOwner.FollowsCaret()) FOwner.FollowCaretWithHint();
    if (Value != old) FOwner.CursorChanged();
    if (FOwner.CodeFoldingCheckDue()) {
        FOwner.AutoCodeFold();
        FOwner.SetCodeFoldingCheckDue(false);
        FOwner.ScrollCaretIntoView();
        FOwner.RefreshScrollBars();
    }
}

void TMemoCaret::PlaceCaret(int X, int Y)
{
    FOwner.SetCurY(Y);
    // Past the end of a line the caret stands in virtual space; the line is
    // filled up to it only when something is typed there.
    if (!FOwner.AutoExpand() || X <= FOwner.LineLength(FOwner.CaretY())) {
        FOwner.SetCurX(X);
        return;
    }
    FOwner.StoreCaretX(X);
    FOwner.ScrollCaretIntoView();
    FOwner.StatusChanged();
    FOwner.RefreshCaret();
    FOwner.ColumnChanged(FOwner.CaretX());
}

int TMemoCaret::TextFromPos(int X, int Y) const
{
    TQuillMemoStrings& lines = FOwner.Lines();
    int count = lines.Count();
    long long pos = 0;
    for (int i = 0; i < std::min(Y, count); ++i) pos += FOwner.LineLength(i) + (memo::IsLineWrapped(lines, i + 1) ? 0 : 2);
    if (Y >= 0 && Y < count) pos += std::min(X, FOwner.LineLength(Y));
    return static_cast<int>(pos);
}

void TMemoCaret::PosFromText(int TextPos, int& X, int& Y) const
{
    X = 0;
    Y = 0;
    long long sum = 0;
    int remaining = TextPos;
    TQuillMemoStrings& lines = FOwner.Lines();
    for (int i = 0; i < lines.Count() && sum <= TextPos; ++i) {
        int step = FOwner.LineLength(i) + (memo::IsLineWrapped(lines, i + 1) ? 0 : 2);
        if (TextPos < sum + step) {
            X = remaining;
            Y = i;
            return;
        }
        sum += step;
        remaining -= step;
    }
}

void TMemoCaret::OrderedSelection(int& SX, int& SY, int& EX, int& EY) const
{
    const TSelectionBounds selection = FOwner.SelectionBounds();
    SX = selection.StartX;
    SY = selection.StartY;
    EX = selection.EndX;
    EY = selection.EndY;
    OrderPositions(SX, SY, EX, EY);
}

int TMemoCaret::SelStart() const
{
    if (FOwner.Lines().Count() == 0) return 0;
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    return TextFromPos(0, sy) + sx;
}

void TMemoCaret::SetSelStart(int Value)
{
    FVerticalGoal = {};
    int length = SelLength();
    TSelectionBounds selection;
    PosFromText(Value, selection.StartX, selection.StartY);
    PosFromText(Value + length, selection.EndX, selection.EndY);
    FOwner.SetSelectionBounds(selection);
    FOwner.Invalidate();
}

int TMemoCaret::SelLength() const { return memo::Length(Selection()); }

void TMemoCaret::SetSelLength(int Value)
{
    FVerticalGoal = {};
    TSelectionBounds selection = FOwner.SelectionBounds();
    PosFromText(SelStart() + Value, selection.EndX, selection.EndY);
    FOwner.SetSelectionBounds(selection);
    FOwner.Invalidate();
}

std::string TMemoCaret::Selection() const
{
    return SelectedPieces([this](int Line, int From, int To) {
        std::string text = FOwner.LineText(Line);
        if (To < 0) return From <= 0 ? text : memo::Mid(text, From);
        return memo::Mid(text, From, std::max(To - From, 0));
    });
}

std::string TMemoCaret::CopiedText() const
{
    return SelectedPieces([this](int Line, int From, int To) {
        return Line < FOwner.Lines().Count() ? FOwner.Lines().TabbedPiece(Line, From, To) : std::string();
    });
}

std::string TMemoCaret::SelectedPieces(const std::function<std::string(int Line, int From, int To)>& Piece) const
{
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    const int count = FOwner.Lines().Count();
    if (count == 0 || (sx == ex && sy == ey) || sy < 0) return {};
    if (sy == ey) return Piece(sy, sx, ex);
    std::string out = Piece(sy, sx, -1);
    for (int i = sy + 1; i < ey && i < count; ++i) {
        if (!memo::IsLineWrapped(FOwner.Lines(), i)) out += "\r\n";
        out += Piece(i, 0, -1);
    }
    if (!memo::IsLineWrapped(FOwner.Lines(), ey)) out += "\r\n";
    out += Piece(ey, 0, ex);
    return out;
}

void TMemoCaret::ClearSelection()
{
    const TSelectionBounds old = FOwner.SelectionBounds();
    const bool hadSelection = old.StartX != old.EndX || old.StartY != old.EndY;
    const int x = FOwner.CaretX(), y = FOwner.CaretY();
    FOwner.SetSelectionBounds({x, y, x, y});
    FOwner.StoreSelectionCaret({x, y});
    if (hadSelection) {
        FOwner.SelectionChanged();
        FOwner.Invalidate();
    }
}

void TMemoCaret::ExtendSelectionToCaret()
{
    const int x = FOwner.CaretX(), y = FOwner.CaretY();
    TSelectionBounds selection = FOwner.SelectionBounds();
    selection.EndX = x;
    selection.EndY = y;
    FOwner.SetSelectionBounds(selection);
    FOwner.StoreSelectionCaret({x, y});
    FOwner.SelectionChanged();
    FOwner.InvalidateSelection();
}

void TMemoCaret::SelectAll()
{
    const int last = std::max(FOwner.Lines().Count() - 1, 0);
    FOwner.SetSelectionBounds({0, 0, FOwner.LineLength(last), last});
    FOwner.SelectionChanged();
    FOwner.Invalidate();
}

bool TMemoCaret::RemoveSelectedText(bool Redraw)
{
    if (!FOwner.IsEditAllowed() || FOwner.ReadOnly()) return false;
    const TSelectionBounds selection = FOwner.SelectionBounds();
    if (selection.StartX == selection.EndX && selection.StartY == selection.EndY) return false;
    if (std::max(selection.StartY, selection.EndY) >= FOwner.Lines().Count() || std::min(selection.StartY, selection.EndY) < 0 ||
        FOwner.Lines().Count() == 0) {
        FOwner.SetSelectionBounds({});
        return false;
    }
    int x0 = FOwner.CaretX(), y0 = FOwner.CaretY();
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    std::string deleted = Selection();
    TTakenMarks taken;
    {
        TRefreshPause pause(FOwner);
        std::string tail = memo::Mid(FOwner.LineText(ey), ex);
        std::string head = memo::Left(FOwner.LineText(sy), sx);
        const bool wholeLines = CoversWholeLines(sx, sy, ex, ey);
        if (!FOwner.UndoList().IsPerforming()) taken = MarksTakenBySelection();
        if (!wholeLines) {
            FOwner.PutLine(sy, head + tail);
            // The marks of the last line go with what is left of its text onto the first.
            TTakenMarks moved = MarksMovedByJoin(FOwner, JoinedRowsStart(sy, ey), sy);
            for (TTakenBookmark& mark : moved.Bookmarks) mark = {mark.Slot, sy, mark.Line};
            for (TTakenMarker& mark : moved.Markers) std::swap(mark.Line, mark.MovedTo);
            FOwner.PutBackMarks(moved);
        }
        // A selection starting past its line's end starts at that end: nothing but the line
        // break lies between, and undoing puts the text back there exactly.
        FOwner.SetCurY(sy);
        FOwner.SetCurX(std::min(sx, memo::Length(head)));
        FOwner.ClearSelection();
        RemoveLines(wholeLines ? sy : sy + 1, wholeLines ? ey - 1 : ey);
        FOwner.RewrapEdits();
        FOwner.SelectionChanged();
        if (Redraw) FOwner.Invalidate();
    }
    auto* step = new TDeleteBufUndo(x0, y0, FOwner.CaretX(), FOwner.CaretY(), deleted);
    step->SetSelection(sx, sy, ex, ey);
    step->KeepTakenMarks(std::move(taken));
    FOwner.UndoList().Add(step);
    FOwner.LinesChanged();
    FOwner.ClearSelection();
    // The marks of the joined line no longer sit on the text they marked.
    FOwner.ClearLineErrors(FOwner.CaretY());
    return true;
}

int TMemoCaret::JoinedRowsStart(int SY, int EY) const
{
    while (EY > SY + 1 && memo::IsLineWrapped(FOwner.Lines(), EY)) --EY;
    return EY;
}

bool TMemoCaret::CoversWholeLines(int SX, int SY, int EX, int EY) const
{
    // A row that continues a wrapped line starts no line: the line break before the selection's
    // end lies between the rows it takes, not before them.
    return SX == 0 && EX == 0 && !memo::IsLineWrapped(FOwner.Lines(), SY) && !memo::IsLineWrapped(FOwner.Lines(), EY);
}

TTakenMarks TMemoCaret::MarksTakenBySelection() const
{
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    // Whole lines taken away leave the line after them as it was, with its bookmark and marks:
    // the lines go, not that one's text. Otherwise the lines after the first go, what is left of
    // them joining that one.
    const bool wholeLines = CoversWholeLines(sx, sy, ex, ey);
    const int first = wholeLines ? sy : sy + 1, last = wholeLines ? ey - 1 : ey;
    if (first > last) return {};
    TTakenMarks taken = FOwner.MarksTakenWith(first, last, !wholeLines);
    if (wholeLines) return taken;
    // The last line's marks move with its text onto the first line, from each row of it.
    const int joined = JoinedRowsStart(sy, ey);
    std::erase_if(taken.Bookmarks, [joined](const TTakenBookmark& Mark) { return Mark.Line >= joined; });
    std::erase_if(taken.Markers, [joined](const TTakenMarker& Mark) { return Mark.Line >= joined; });
    TTakenMarks moved = MarksMovedByJoin(FOwner, joined, sy);
    taken.Bookmarks.insert(taken.Bookmarks.end(), moved.Bookmarks.begin(), moved.Bookmarks.end());
    taken.Markers.insert(taken.Markers.end(), moved.Markers.begin(), moved.Markers.end());
    return taken;
}

void TMemoCaret::SetSelection(const std::string& Value)
{
    // The lines store tabs as spaces: the caret and the undo step count what is stored.
    const std::string T = FOwner.Lines().ExpandTabs(Value);
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    bool linked = RemoveSelectedText(false);
    // The removal may have re-wrapped the lines: the caret holds its start.
    if (linked) {
        sx = FOwner.CaretX();
        sy = FOwner.CaretY();
    }
    if (FOwner.Lines().Count() == 0) FOwner.Lines().Add("");
    sy = std::clamp(sy, 0, FOwner.Lines().Count() - 1);
    // The step's start is where the text goes in, which a program may have left apart from the
    // caret: undo takes back exactly the inserted text, with the blanks that carried it past the
    // line's end.
    const std::string fill = FOwner.FillUpTo(sx, sy);
    const int beforeX = sx - memo::Length(fill), beforeY = sy;
    const std::string line = FOwner.LineText(sy) + fill;
    std::string head = memo::Left(line, sx);
    std::string rest = memo::Mid(line, sx);
    if (T.find("\r\n") == std::string::npos) {
        FOwner.PutLine(sy, head + T + rest);
        FOwner.StoreCaretY(sy);
        FOwner.StoreCaretX(sx + memo::Length(T));
        FOwner.RewrapEdits();
        FOwner.LinesChanged();
        FOwner.UndoList().Add(new TPasteUndo(beforeX, beforeY, FOwner.CaretX(), FOwner.CaretY(), fill + T, linked));
        FOwner.ClearSelection();
        FOwner.Invalidate();
        return;
    }
    std::vector<std::string> pieces = SplitAtCrLf(T);
    {
        TQuillMemoStrings::QuietChanges quiet(FOwner.Lines());
        bool performing = FOwner.UndoList().IsPerforming();
        FOwner.UndoList().SetIsPerforming(true);
        auto restorePerforming = rtl::ScopeExit([&] { FOwner.UndoList().SetIsPerforming(performing); });
        if (head.empty() && pieces.back().empty() && !memo::IsLineWrapped(FOwner.Lines(), sy)) {
            // Whole lines put in before a line leave it as it was, with its bookmark and marks;
            // a row that continues a wrapped line starts none.
            for (size_t i = 0; i + 1 < pieces.size(); ++i) {
                int at = sy + static_cast<int>(i);
                FOwner.NoteEdit(at);
                FOwner.Lines().DoInsert(at, pieces[i]);
            }
        } else {
            FOwner.PutLine(sy, head + pieces.front());
            for (size_t i = 1; i < pieces.size(); ++i) {
                int at = sy + static_cast<int>(i);
                FOwner.NoteEdit(at);
                FOwner.Lines().DoInsert(at, i + 1 == pieces.size() ? pieces[i] + rest : pieces[i]);
            }
        }
    }
    FOwner.StoreCaretY(sy + static_cast<int>(pieces.size()) - 1);
    FOwner.StoreCaretX(memo::Length(pieces.back()));
    FOwner.RewrapEdits();
    FOwner.ScrollCaretIntoView();
    FOwner.LinesChanged();
    FOwner.UndoList().Add(new TPasteUndo(beforeX, beforeY, FOwner.CaretX(), FOwner.CaretY(), fill + T, linked));
    FOwner.ClearSelection();
    FOwner.Invalidate();
}

void TMemoCaret::InsertTextAtXY(const std::string& AValue, int X, int Y)
{
    if (FOwner.Lines().Count() == 0) FOwner.Lines().Add("");
    SetSelStart(TextFromPos(X, Y));
    SetSelLength(0);
    FOwner.SetCurX(X);
    FOwner.SetCurY(Y);
    SetSelection(AValue);
}

void TMemoCaret::DeleteTextAtXY(int X, int Y, int NumChar)
{
    std::string line = FOwner.Lines().Strings(Y);
    FOwner.PutLine(Y, memo::Left(line, X) + memo::Mid(line, std::max(X, 0) + std::max(NumChar, 0)));
}

void TMemoCaret::DeleteLine()
{
    if (!FOwner.IsEditAllowed() || FOwner.Lines().Count() == 0) return;
    FOwner.ClearLineErrors(FOwner.CaretY());
    int x0 = FOwner.CaretX(), y0 = FOwner.CaretY();
    std::string text = FOwner.LineText(FOwner.CaretY());
    bool onlyLine = FOwner.Lines().Count() == 1;
    // The only line, empty already, has nothing to lose: no step for Undo to take back.
    if (onlyLine && text.empty()) return;
    // The only line is emptied, not removed: it keeps its marks.
    TTakenMarks taken = onlyLine || FOwner.UndoList().IsPerforming() ? TTakenMarks{} : FOwner.MarksTakenWith(y0, y0, false);
    if (!onlyLine) FOwner.ForgetMarker(FOwner.CaretY());
    FOwner.SetCurX(0);
    {
        bool performing = FOwner.UndoList().IsPerforming();
        FOwner.UndoList().SetIsPerforming(true);
        auto restorePerforming = rtl::ScopeExit([&] { FOwner.UndoList().SetIsPerforming(performing); });
        FOwner.NoteEdit(FOwner.CaretY());
        if (FOwner.Lines().Count() == 1) {
            FOwner.PutLine(0, "");
        } else if (FOwner.CaretY() == FOwner.Lines().Count() - 1) {
            FOwner.SetCurY(FOwner.CaretY() - 1);
            FOwner.Lines().Delete(FOwner.CaretY() + 1);
        } else {
            FOwner.Lines().Delete(FOwner.CaretY());
        }
    }
    FOwner.ClearSelection();
    FOwner.Invalidate();
    auto* step = new TDeleteLineUndo(x0, y0, FOwner.CaretX(), FOwner.CaretY(), text, onlyLine);
    step->KeepTakenMarks(std::move(taken));
    FOwner.UndoList().Add(step);
}

void TMemoCaret::BlockIndent(int FromLine, int ToLine, int Indent, bool AllowUndo)
{
    if (ToLine < FromLine) std::swap(FromLine, ToLine);
    {
        TRefreshPause pause(FOwner);
        std::vector<int> removed;
        for (int i = std::max(FromLine, 0); i <= ToLine && i < FOwner.Lines().Count(); ++i) {
            std::string line = FOwner.LineText(i);
            if (Indent > 0) {
                line.insert(0, static_cast<size_t>(Indent), ' ');
            } else {
                size_t n = 0;
                while (n < line.size() && n < static_cast<size_t>(-Indent) && line[n] == ' ') ++n;
                line.erase(0, n);
                removed.push_back(static_cast<int>(n));
            }
            FOwner.PutLine(i, line);
        }
        if (AllowUndo)
            FOwner.UndoList().Add(new TIndentUndo(FromLine, ToLine, Indent, std::move(removed), FOwner.CaretX(), FOwner.CaretY()));
    }
    FOwner.Invalidate();
}

void TMemoCaret::PasteFromClipBoard()
{
    if (FOwner.ReadOnly() || !FOwner.IsEditAllowed()) return;
    int firstLine = FOwner.CaretY();
    std::string text = Clipboard()->AsText();
    if (text.empty()) return;
    SetSelection(NormaliseBreaks(text));
    int textPos = TextFromPos(FOwner.CaretX(), FOwner.CaretY());
    for (int i = firstLine; i <= FOwner.CaretY(); ++i) FOwner.MarkModified(i);
    SetSelLength(0);
    SetSelStart(textPos);
    FOwner.RefreshScrollBars();
    FOwner.Invalidate();
}

void TMemoCaret::CutToClipBoard()
{
    if (FOwner.ReadOnly() || !FOwner.IsEditAllowed()) return;
    FOwner.CopyToClipBoard();
    RemoveSelectedText(true);
}

void TMemoCaret::ClipboardCommand(TClipboardCommand Command)
{
    if (!FOwner.AllowsClipboardCommand(Command)) return;
    switch (Command) {
    case TClipboardCommand::Copy: FOwner.CopyToClipBoard(); break;
    case TClipboardCommand::Cut: CutToClipBoard(); break;
    case TClipboardCommand::Paste: PasteFromClipBoard(); break;
    }
}

void TMemoCaret::RemoveLines(int First, int Last)
{
    if (First > Last) return;
    // Not line by line through DeleteLine: that walks the caret down through every line, and each
    // step scrolls the view to it and counts its rows from the top, which made undoing a paste of
    // 20,000 lines take minutes.
    for (int i = Last; i >= First; --i) FOwner.ForgetMarker(i);
    FOwner.NoteEdit(First);
    FOwner.Lines().RemoveLines(First, Last);
}

void TMemoCaret::ShowCaretMoved()
{
    if (!FOwner.FollowsCaret()) return;
    FOwner.ScrollCaretIntoView();
    FOwner.RefreshScrollBars();
    FOwner.StatusChanged();
    FOwner.RefreshCaret();
}

} // namespace memo
