// The memo's caret and selection, text positions, and the text operations the commands build on.
#include "memo/QuillMemo.h"

#include "memo/MemoGeometry.h"
#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Clipboard.h"

namespace {

// The result has at least one piece, which SetSelection relies on when it takes the first and the
// last. A break at the end gives an empty last piece, and a lone CR or LF does not split.
std::vector<std::string> SplitAtCrLf(const std::string& T)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = T.find("\r\n", start)) != std::string::npos; start = at + 2) pieces.push_back(T.substr(start, at - start));
    pieces.push_back(T.substr(start));
    return pieces;
}

// Turns each CR, LF or CR LF pair into one CR LF, the only break SplitAtCrLf knows. CR CR LF gives
// two breaks, since the first CR has no LF of its own.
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

// The stored lengths are used only while there is one for each line; otherwise the text is
// measured. A row outside the text has length 0, so callers need not test the range.
int TQuillCustomMemo::LineLength(int Y) const
{
    if (Y < 0 || Y >= FLines->Count()) return 0;
    const memo::TIntList& lengths = FLines->LineLengths();
    if (lengths.Count() == FLines->Count()) return lengths.Items(Y);
    return memo::Length(FLines->Strings(Y));
}

std::string TQuillCustomMemo::LineText(int Y) const
{
    return Y >= 0 && Y < FLines->Count() ? FLines->Strings(Y) : std::string();
}

void TQuillCustomMemo::PutLine(int Y, const std::string& Text)
{
    NoteEdit(Y);
    int oldLength = LineLength(Y);
    FLines->SetStrings(Y, Text);
    int newLength = LineLength(Y);
    // A line at least as long as the longest raises the maximum at once. When a longest line
    // shrinks, the next longest is not known here: 80 cut to 75 keeps FMaxLength and sets the
    // count to -1.
    if (newLength >= FMaxLength) FMaxLength = newLength;
    else if (oldLength >= FMaxLength) FMaxLengthCount = -1;
}

void TQuillCustomMemo::MarkModified(int Line)
{
    if (Line >= 0 && Line < FLines->Count()) memo::SetModifiedStateInt(*FLines, Line, lmModified);
}

std::string TQuillCustomMemo::FillUpTo(int X, int Y) const
{
    const int length = LineLength(Y);
    // Column 10 on a line of 6 characters gives four blanks; a column within the line gives none.
    return X > length ? std::string(static_cast<size_t>(X - length), ' ') : std::string();
}

std::string TQuillCustomMemo::TrimmedLine(int Y) const
{
    std::string line = FLines->Strings(Y);
    // When the next row continues this one, its trailing blanks lie inside the text and have to
    // stay.
    if (memo::IsLineWrapped(*FLines, Y + 1)) return line;
    // Control characters go along with blanks. The unsigned cast in the loop keeps UTF-8 bytes
    // above 127 from comparing as negative and being trimmed.
    size_t end = line.size();
    while (end > 0 && static_cast<unsigned char>(line[end - 1]) <= 32) --end;
    line.erase(end);
    return line;
}

char32_t TQuillCustomMemo::CharBeforeCaret() const
{
    if (FCurX > 0) return memo::CharAt(LineText(FCurY), FCurX - 1);
    // At column 0 of a continuation row, the character before the caret is the last one of the row
    // above. A true line start gives 0.
    if (FCurY > 0 && memo::IsLineWrapped(*FLines, FCurY)) return memo::CharAt(LineText(FCurY - 1), LineLength(FCurY - 1) - 1);
    return 0;
}

bool TQuillCustomMemo::IsEmpty() const { return FLines->Count() == 1 && FLines->Strings(0).empty(); }

void TQuillCustomMemo::SetCurX(int Value)
{
    FVerticalGoal = {};
    int a = Value;
    if ((a == FCurX && FAutoExpand) || (FLines->Count() == 0 && !FAutoExpand)) return;
    if (a < 0) {
        if (FCurY == 0) {
            a = 0;
        } else {
            // A negative column moves to the end of the row above. With folding that is the
            // previous displayed row, so the caret does not land in a folded line.
            int line = FoldingActive() ? LineFromDisplayRow(DisplayRowFromLine(FCurY) - 1) : FCurY - 1;
            FCurY = std::max(line, 0);
            a = LineLength(FCurY);
        }
    }
    FCurX = a;
    if (FCurY >= 0 && FCurY < FLines->Count()) {
        bool saved = FLetRefresh;
        FLetRefresh = false;
        auto restore = rtl::ScopeExit([&] { FLetRefresh = saved; });
        // A shorter column leaves the longest length to the next paint's rescan.
        if (a > FMaxLength) {
            FLeftCol = std::max(a - VisiblePosCount(), 0);
            FMaxLength = a;
        }
        // With AutoExpand the caret may stand past the line's end; the line is filled up to it
        // only when something is typed there, as part of that change.
        if (!FAutoExpand && a > LineLength(FCurY)) {
            // Without AutoExpand the caret stops at the line's end: column 20 on a line of 12
            // becomes 12.
            a = LineLength(FCurY);
            Invalidate();
        }
    }
    FCurX = a;
    // With FLetCursorUpdate off, scrolling, status and hint are skipped, but CursorChanged and the
    // column notification still run.
    if (FLetCursorUpdate) {
        ScrollCaretIntoView();
        RefreshScrollBars(false);
        DoStatusChange();
        if (FCaretVisible) UpdateCaret(true);
    }
    CursorChanged();
    DoColumnChange(FCurX);
    if (FLetCursorUpdate) FollowCaretWithHint();
}

void TQuillCustomMemo::SetCurY(int Value)
{
    FVerticalGoal = {};
    if (FLines->Count() == 0) FLines->Add("");
    int v = std::clamp(Value, 0, FLines->Count() - 1);
    // The active line is updated before the test for an unchanged row, so it follows even when the
    // caret is already there.
    if (FActiveLineSettings->ActiveLineAtCursor() && v != FActiveLine) {
        int old = FCurY;
        SetActiveLine(v);
        DoActiveLineChange(old);
    }
    if (v == FCurY) return;
    int old = FCurY;
    FCurY = v;
    {
        bool saved = FLetRefresh;
        FLetRefresh = false;
        auto restore = rtl::ScopeExit([&] { FLetRefresh = saved; });
        // Only on request: trimming a line the user left would drop typed blanks
        // that no undo step brings back.
        if (old < FLines->Count() && FTrimTrailingSpaces) {
            std::string trimmed = TrimmedLine(old);
            if (trimmed != FLines->Strings(old)) PutLine(old, trimmed);
        }
    }
    // Applies the old column to the new row, which cuts it to that row's length when AutoExpand is
    // off. With AutoExpand the unchanged column returns at once, so scrolling and status are
    // handled again below.
    SetCurX(FCurX);
    if (FLetCursorUpdate) {
        ScrollCaretIntoView();
        RefreshScrollBars(false);
        DoStatusChange();
        if (FCaretVisible) UpdateCaret(true);
    }
    if (FLetCursorUpdate) FollowCaretWithHint();
    if (Value != old) CursorChanged();
    // A pending fold check waits until the caret changes rows. Folding can change which rows are
    // displayed, so the caret is scrolled into view again afterwards.
    if (FShouldCheckCodeFolding) {
        AutoCodeFold();
        FShouldCheckCodeFolding = false;
        ScrollCaretIntoView();
        RefreshScrollBars(false);
    }
}

void TQuillCustomMemo::TextFromPos(int X, int Y, int& TextPos) const { TextPos = TextFromPos(X, Y); }

void TQuillCustomMemo::PlaceCaret(int X, int Y)
{
    // The row comes first, because the column is then compared with that row's length.
    SetCurY(Y);
    // Past the end of a line the caret stands in virtual space; the line is
    // filled up to it only when something is typed there.
    if (!FAutoExpand || X <= LineLength(FCurY)) {
        SetCurX(X);
        return;
    }
    FCurX = X;
    ScrollCaretIntoView();
    DoStatusChange();
    if (FCaretVisible) UpdateCaret(true);
    DoColumnChange(FCurX);
}

// Each line counts its length plus two for the line break, and a row that continues in the next
// counts no break. With lines of 5 and 3 characters, column 2 of row 1 is 5 + 2 + 2 = 9. A column
// past the line's end counts as the end.
int TQuillCustomMemo::TextFromPos(int X, int Y) const
{
    int count = FLines->Count();
    long long pos = 0;
    for (int i = 0; i < std::min(Y, count); ++i) pos += LineLength(i) + (memo::IsLineWrapped(*FLines, i + 1) ? 0 : 2);
    if (Y >= 0 && Y < count) pos += std::min(X, LineLength(Y));
    return static_cast<int>(pos);
}

// Walks the same steps as TextFromPos: 9 passes the first line's 7 and leaves column 2 of row 1. A
// position between the two break characters gives a column one past the line's length, and a
// negative one or one beyond the text gives 0, 0.
void TQuillCustomMemo::PosFromText(int TextPos, int& X, int& Y) const
{
    X = 0;
    Y = 0;
    long long sum = 0;
    int remaining = TextPos;
    for (int i = 0; i < FLines->Count() && sum <= TextPos; ++i) {
        int step = LineLength(i) + (memo::IsLineWrapped(*FLines, i + 1) ? 0 : 2);
        if (TextPos < sum + step) {
            X = remaining;
            Y = i;
            return;
        }
        sum += step;
        remaining -= step;
    }
}

// A selection made backwards has its start fields behind its end fields. Ordering copies leaves
// the fields, and so the direction, as they were.
void TQuillCustomMemo::OrderedSelection(int& SX, int& SY, int& EX, int& EY) const
{
    SX = FSelStartX;
    SY = FSelStartY;
    EX = FSelEndX;
    EY = FSelEndY;
    OrderPositions(SX, SY, EX, EY);
}

int TQuillCustomMemo::SelStart() const
{
    if (FLines->Count() == 0) return 0;
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    return TextFromPos(0, sy) + sx;
}

void TQuillCustomMemo::SetSelStart(int Value)
{
    FVerticalGoal = {};
    // The length is measured from the selected text, so it has to be read before the start moves.
    // The selection keeps its length and shifts as a whole.
    int length = SelLength();
    PosFromText(Value, FSelStartX, FSelStartY);
    PosFromText(Value + length, FSelEndX, FSelEndY);
    Invalidate();
}

int TQuillCustomMemo::SelLength() const { return memo::Length(Selection()); }

void TQuillCustomMemo::SetSelLength(int Value)
{
    FVerticalGoal = {};
    PosFromText(SelStart() + Value, FSelEndX, FSelEndY);
    Invalidate();
}

std::string TQuillCustomMemo::Selection() const
{
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    if (FLines->Count() == 0 || (sx == ex && sy == ey) || sy < 0) return {};
    if (sy == ey) return memo::Mid(LineText(sy), sx, std::max(ex - sx, 0));
    std::string out = memo::Mid(LineText(sy), sx);
    for (int i = sy + 1; i < ey && i < FLines->Count(); ++i) {
        // A row that continues the one before gets no break, so soft wraps do not show up in the
        // returned text.
        if (!memo::IsLineWrapped(*FLines, i)) out += "\r\n";
        out += LineText(i);
    }
    if (!memo::IsLineWrapped(*FLines, ey)) out += "\r\n";
    out += memo::Left(LineText(ey), ex);
    return out;
}

// Collapses the selection onto the caret; the notification and the repaint happen only when
// something was selected.
void TQuillCustomMemo::ClearSelection()
{
    bool hadSelection = FSelStartX != FSelEndX || FSelStartY != FSelEndY;
    FSelStartX = FSelEndX = FPrevSelX = FCurX;
    FSelStartY = FSelEndY = FPrevSelY = FCurY;
    if (hadSelection) {
        DoSelectionChange();
        Invalidate();
    }
}

void TQuillCustomMemo::ExtendSelectionToCaret()
{
    FSelEndX = FPrevSelX = FCurX;
    FSelEndY = FPrevSelY = FCurY;
    DoSelectionChange();
    // The flag is up just for this Invalidate call.
    FSelChange = true;
    Invalidate();
    FSelChange = false;
}

void TQuillCustomMemo::SelectAll()
{
    FSelStartX = FSelStartY = 0;
    FSelEndY = std::max(FLines->Count() - 1, 0);
    FSelEndX = LineLength(FSelEndY);
    DoSelectionChange();
    Invalidate();
}

// Returns true only when text was removed and an undo step added for it; SetSelection passes that
// result on to its own step.
bool TQuillCustomMemo::RemoveSelectedText(bool Redraw)
{
    if (!IsEditAllowed() || FReadOnly) return false;
    if (FSelStartX == FSelEndX && FSelStartY == FSelEndY) return false;
    // A selection that points outside the lines is reset and nothing is removed.
    if (std::max(FSelStartY, FSelEndY) >= FLines->Count() || std::min(FSelStartY, FSelEndY) < 0 || FLines->Count() == 0) {
        FSelStartX = FSelStartY = FSelEndX = FSelEndY = 0;
        return false;
    }
    int x0 = FCurX, y0 = FCurY;
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    // The text is taken before any line changes, since the undo step needs it whole.
    std::string deleted = Selection();
    {
        bool saved = FLetRefresh;
        FLetRefresh = false;
        auto restore = rtl::ScopeExit([&] { FLetRefresh = saved; });
        std::string tail = memo::Mid(LineText(ey), ex);
        std::string head = memo::Left(LineText(sy), sx);
        PutLine(sy, head + tail);
        // A selection starting past its line's end starts at that end: nothing but the line
        // break lies between, and undoing puts the text back there exactly.
        SetCurY(sy);
        SetCurX(std::min(sx, memo::Length(head)));
        ClearSelection();
        bool performing = FUndoList->IsPerforming();
        // The flag stays up while the lines go and is restored when the block ends, before the one
        // step for the whole removal is added.
        FUndoList->SetIsPerforming(true);
        auto restorePerforming = rtl::ScopeExit([&] { FUndoList->SetIsPerforming(performing); });
        // Deleting from the bottom up keeps the remaining indices valid: for a selection from row
        // 2 to row 4, row 4 goes first and then row 3.
        for (int i = ey; i > sy; --i) FLines->Delete(i);
        RewrapEdits();
        DoSelectionChange();
        if (Redraw) Invalidate();
    }
    auto* step = new TDeleteBufUndo(x0, y0, FCurX, FCurY, deleted);
    step->SetSelection(sx, sy, ex, ey);
    FUndoList->Add(step);
    LinesChanged();
    ClearSelection();
    // The marks of the joined line no longer sit on the text they marked.
    ClearLineErrors(FCurY);
    return true;
}

void TQuillCustomMemo::SetSelection(const std::string& Value)
{
    // The lines store tabs as spaces: the caret and the undo step count what is stored.
    const std::string T = FLines->ExpandTabs(Value);
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    // The result says whether a removal step went in just before the paste step made below.
    bool linked = RemoveSelectedText(false);
    // The removal may have re-wrapped the lines: the caret holds its start.
    if (linked) {
        sx = FCurX;
        sy = FCurY;
    }
    if (FLines->Count() == 0) FLines->Add("");
    sy = std::clamp(sy, 0, FLines->Count() - 1);
    // The step's start is where the text goes in, which a program may have left apart from the
    // caret: undo takes back exactly the inserted text, with the blanks that carried it past the
    // line's end.
    const std::string fill = FillUpTo(sx, sy);
    // With a line of 6 characters and text set at column 10, fill is four blanks and the step
    // starts at column 6.
    const int beforeX = sx - memo::Length(fill), beforeY = sy;
    const std::string line = LineText(sy) + fill;
    std::string head = memo::Left(line, sx);
    std::string rest = memo::Mid(line, sx);
    // Text without a break changes one line and is finished here.
    if (T.find("\r\n") == std::string::npos) {
        PutLine(sy, head + T + rest);
        FCurY = sy;
        FCurX = sx + memo::Length(T);
        RewrapEdits();
        LinesChanged();
        FUndoList->Add(new TPasteUndo(beforeX, beforeY, FCurX, FCurY, fill + T, linked));
        ClearSelection();
        Invalidate();
        return;
    }
    std::vector<std::string> pieces = SplitAtCrLf(T);
    {
        TQuillMemoStrings::QuietChanges quiet(*FLines);
        bool performing = FUndoList->IsPerforming();
        FUndoList->SetIsPerforming(true);
        auto restorePerforming = rtl::ScopeExit([&] { FUndoList->SetIsPerforming(performing); });
        // The first piece joins the text before the insertion point and the last piece takes the
        // text after it: pieces "1" and "2" set into the middle of "abcd" give "ab1" and "2cd".
        PutLine(sy, head + pieces.front());
        for (size_t i = 1; i < pieces.size(); ++i) {
            int at = sy + static_cast<int>(i);
            NoteEdit(at);
            FLines->DoInsert(at, i + 1 == pieces.size() ? pieces[i] + rest : pieces[i]);
        }
    }
    // The caret is set to the end of the inserted text before re-wrapping; the undo step then
    // reads it afterwards, when it fits the rows as they are.
    FCurY = sy + static_cast<int>(pieces.size()) - 1;
    FCurX = memo::Length(pieces.back());
    RewrapEdits();
    ScrollCaretIntoView();
    LinesChanged();
    FUndoList->Add(new TPasteUndo(beforeX, beforeY, FCurX, FCurY, fill + T, linked));
    ClearSelection();
    Invalidate();
}

void TQuillCustomMemo::InsertTextAtXY(const std::string& AValue, int X, int Y)
{
    if (FLines->Count() == 0) FLines->Add("");
    // SetSelection inserts at the selection and not at the caret, so the selection is moved and
    // emptied first. TextFromPos cuts X to the line's end, so no blanks are filled in.
    SetSelStart(TextFromPos(X, Y));
    SetSelLength(0);
    SetCurX(X);
    SetCurY(Y);
    SetSelection(AValue);
}

void TQuillCustomMemo::DeleteTextAtXY(int X, int Y, int NumChar)
{
    std::string line = FLines->Strings(Y);
    // Two from the left and three dropped turn "abcdef" into "abf". A negative count removes
    // nothing.
    PutLine(Y, memo::Left(line, X) + memo::Mid(line, std::max(X, 0) + std::max(NumChar, 0)));
}

void TQuillCustomMemo::DeleteLine()
{
    if (!IsEditAllowed() || FLines->Count() == 0) return;
    ClearLineErrors(FCurY);
    // Caret and text are saved for the undo step before the caret goes to column 0.
    int x0 = FCurX, y0 = FCurY;
    std::string text = LineText(FCurY);
    bool onlyLine = FLines->Count() == 1;
    FMarkerList->Markers().RemoveMarker(FCurY);
    SetCurX(0);
    {
        bool performing = FUndoList->IsPerforming();
        FUndoList->SetIsPerforming(true);
        auto restorePerforming = rtl::ScopeExit([&] { FUndoList->SetIsPerforming(performing); });
        NoteEdit(FCurY);
        // The last remaining line is emptied and not deleted, so the memo keeps a line; onlyLine
        // tells the undo step which of the two happened.
        if (FLines->Count() == 1) {
            PutLine(0, "");
        } else if (FCurY == FLines->Count() - 1) {
            // The caret moves up before the bottom line goes, so it does not stand on a row that
            // no longer exists.
            SetCurY(FCurY - 1);
            FLines->Delete(FCurY + 1);
        } else {
            FLines->Delete(FCurY);
        }
    }
    ClearSelection();
    Invalidate();
    FUndoList->Add(new TDeleteLineUndo(x0, y0, FCurX, FCurY, text, onlyLine));
}

void TQuillCustomMemo::BlockIndent(int FromLine, int ToLine, int Indent, bool AllowUndo)
{
    if (ToLine < FromLine) std::swap(FromLine, ToLine);
    {
        bool saved = FLetRefresh;
        FLetRefresh = false;
        auto restore = rtl::ScopeExit([&] { FLetRefresh = saved; });
        for (int i = std::max(FromLine, 0); i <= ToLine && i < FLines->Count(); ++i) {
            std::string line = LineText(i);
            if (Indent > 0) {
                line.insert(0, static_cast<size_t>(Indent), ' ');
            } else {
                // Only leading spaces are taken, up to the amount asked for: an indent of -4 on a
                // line with two of them removes two.
                size_t n = 0;
                while (n < line.size() && n < static_cast<size_t>(-Indent) && line[n] == ' ') ++n;
                line.erase(0, n);
            }
            PutLine(i, line);
        }
        if (AllowUndo) FUndoList->Add(new TIndentUndo(FromLine, ToLine, Indent));
    }
    Invalidate();
}

void TQuillCustomMemo::PasteFromClipBoard()
{
    if (FReadOnly || !IsEditAllowed()) return;
    int firstLine = FCurY;
    std::string text = Clipboard()->AsText();
    if (text.empty()) return;
    // SetSelection splits at CR LF only, so other breaks are brought to that form first.
    SetSelection(NormaliseBreaks(text));
    int textPos = TextFromPos(FCurX, FCurY);
    // The rows from the old caret row to the end of the pasted text are marked as modified.
    for (int i = firstLine; i <= FCurY; ++i) MarkModified(i);
    // The length goes to zero first, because SetSelStart carries the current length along.
    SetSelLength(0);
    SetSelStart(textPos);
    RefreshScrollBars(false);
    Invalidate();
}

void TQuillCustomMemo::CutToClipBoard()
{
    if (FReadOnly || !IsEditAllowed()) return;
    // The copy reads the selection, so it has to come before the removal.
    CopyToClipBoard();
    RemoveSelectedText(true);
}

// The three Clipboard methods ask DoClipboardAction first, which can refuse through allow;
// CopyToClipBoard, CutToClipBoard and PasteFromClipBoard carry out the action without that
// question.
void TQuillCustomMemo::ClipboardCopy()
{
    bool allow = true;
    DoClipboardAction(caCopy, allow);
    if (allow) CopyToClipBoard();
}

void TQuillCustomMemo::ClipboardCut()
{
    bool allow = true;
    DoClipboardAction(caCut, allow);
    if (allow) CutToClipBoard();
}

void TQuillCustomMemo::ClipboardPaste()
{
    bool allow = true;
    DoClipboardAction(caPaste, allow);
    if (allow) PasteFromClipBoard();
}

void TQuillCustomMemo::ScrollByDelta(TScrollBar* Bar, int Delta)
{
    auto placeCaret = [this] {
        // A caret scrolled off the left edge is passed on as not visible.
        if (FCurX >= FLeftCol) UpdateCaret(true);
        else UpdateCaret(false);
    };
    if (Bar == sbHorz) {
        int value = std::clamp(FLeftCol + Delta, 0, std::max(sbHorz->Max(), 0));
        if (value != FLeftCol) {
            FLeftCol = value;
            Invalidate();
            placeCaret();
        }
        return;
    }
    int old = FTopLine;
    int value;
    if (FoldingActive()) {
        // With folding, Delta counts displayed rows, so the top line is turned into a row, moved
        // and turned back into a line.
        int row = DisplayRowFromLine(FTopLine) + Delta;
        value = LineFromDisplayRow(std::min(row, std::max(sbVert->Max(), 0)));
    } else {
        value = std::min(FTopLine + Delta, sbVert->Max());
    }
    value = std::max(value, 0);
    if (value != old) {
        FTopLine = value;
        // The cached styles between the old and the new top line are dropped, both ends included:
        // scrolling from 10 to 4 clears rows 4 to 10. The last line limits the range.
        memo::ClearStyleCacheRange(*FLines, std::min(old, value), std::min(std::max(old, value), FLines->Count() - 1));
        Invalidate();
        placeCaret();
    }
}
