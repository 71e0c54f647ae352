// The memo's caret and selection, text positions, and the text operations the commands build on.
#include "memo/controller/MemoCaret.h"

#include "memo/MemoGeometry.h"
#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Clipboard.h"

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
    if (FMemo.FCurX > 0) return memo::CharAt(FMemo.LineText(FMemo.FCurY), FMemo.FCurX - 1);
    if (FMemo.FCurY > 0 && memo::IsLineWrapped(*FMemo.FLines, FMemo.FCurY)) return memo::CharAt(FMemo.LineText(FMemo.FCurY - 1), FMemo.LineLength(FMemo.FCurY - 1) - 1);
    return 0;
}

void TMemoCaret::SetCurX(int Value)
{
    FMemo.FVerticalGoal = {};
    int a = Value;
    if ((a == FMemo.FCurX && FMemo.FAutoExpand) || (FMemo.FLines->Count() == 0 && !FMemo.FAutoExpand)) return;
    if (a < 0) {
        if (FMemo.FCurY == 0) {
            a = 0;
        } else {
            int line = FMemo.FoldingActive() ? FMemo.LineFromDisplayRow(FMemo.DisplayRowFromLine(FMemo.FCurY) - 1) : FMemo.FCurY - 1;
            FMemo.FCurY = std::max(line, 0);
            a = FMemo.LineLength(FMemo.FCurY);
        }
    }
    FMemo.FCurX = a;
    if (FMemo.FCurY >= 0 && FMemo.FCurY < FMemo.FLines->Count()) {
        bool saved = FMemo.FLetRefresh;
        FMemo.FLetRefresh = false;
        auto restore = rtl::ScopeExit([&] { FMemo.FLetRefresh = saved; });
        // A shorter column leaves the longest length to the next paint's rescan.
        if (a > FMemo.FMaxLength) {
            FMemo.FLeftCol = std::max(a - FMemo.VisiblePosCount(), 0);
            FMemo.FMaxLength = a;
        }
        // With AutoExpand the caret may stand past the line's end; the line is filled up to it
        // only when something is typed there, as part of that change.
        if (!FMemo.FAutoExpand && a > FMemo.LineLength(FMemo.FCurY)) {
            a = FMemo.LineLength(FMemo.FCurY);
            FMemo.Invalidate();
        }
    }
    FMemo.FCurX = a;
    if (FMemo.FLetCursorUpdate) {
        FMemo.ScrollCaretIntoView();
        FMemo.RefreshScrollBars(false);
        FMemo.DoStatusChange();
        if (FMemo.FCaretVisible) FMemo.UpdateCaret(true);
    }
    FMemo.CursorChanged();
    FMemo.DoColumnChange(FMemo.FCurX);
    if (FMemo.FLetCursorUpdate) FMemo.FollowCaretWithHint();
}

void TMemoCaret::SetCurY(int Value)
{
    FMemo.FVerticalGoal = {};
    if (FMemo.FLines->Count() == 0) FMemo.FLines->Add("");
    int v = std::clamp(Value, 0, FMemo.FLines->Count() - 1);
    if (FMemo.FActiveLineSettings->ActiveLineAtCursor() && v != FMemo.FActiveLine) {
        int old = FMemo.FCurY;
        FMemo.SetActiveLine(v);
        FMemo.DoActiveLineChange(old);
    }
    if (v == FMemo.FCurY) return;
    int old = FMemo.FCurY;
    FMemo.FCurY = v;
    {
        bool saved = FMemo.FLetRefresh;
        FMemo.FLetRefresh = false;
        auto restore = rtl::ScopeExit([&] { FMemo.FLetRefresh = saved; });
        // Only on request: trimming a line the user left would drop typed blanks
        // that no undo step brings back.
        if (old < FMemo.FLines->Count() && FMemo.FTrimTrailingSpaces) {
            std::string trimmed = FMemo.TrimmedLine(old);
            if (trimmed != FMemo.FLines->Strings(old)) FMemo.PutLine(old, trimmed);
        }
    }
    FMemo.SetCurX(FMemo.FCurX);
    if (FMemo.FLetCursorUpdate) {
        FMemo.ScrollCaretIntoView();
        FMemo.RefreshScrollBars(false);
        FMemo.DoStatusChange();
        if (FMemo.FCaretVisible) FMemo.UpdateCaret(true);
    }
    if (FMemo.FLetCursorUpdate) FMemo.FollowCaretWithHint();
    if (Value != old) FMemo.CursorChanged();
    if (FMemo.FShouldCheckCodeFolding) {
        FMemo.AutoCodeFold();
        FMemo.FShouldCheckCodeFolding = false;
        FMemo.ScrollCaretIntoView();
        FMemo.RefreshScrollBars(false);
    }
}

void TMemoCaret::PlaceCaret(int X, int Y)
{
    FMemo.SetCurY(Y);
    // Past the end of a line the caret stands in virtual space; the line is
    // filled up to it only when something is typed there.
    if (!FMemo.FAutoExpand || X <= FMemo.LineLength(FMemo.FCurY)) {
        FMemo.SetCurX(X);
        return;
    }
    FMemo.FCurX = X;
    FMemo.ScrollCaretIntoView();
    FMemo.DoStatusChange();
    if (FMemo.FCaretVisible) FMemo.UpdateCaret(true);
    FMemo.DoColumnChange(FMemo.FCurX);
}

int TMemoCaret::TextFromPos(int X, int Y) const
{
    int count = FMemo.FLines->Count();
    long long pos = 0;
    for (int i = 0; i < std::min(Y, count); ++i) pos += FMemo.LineLength(i) + (memo::IsLineWrapped(*FMemo.FLines, i + 1) ? 0 : 2);
    if (Y >= 0 && Y < count) pos += std::min(X, FMemo.LineLength(Y));
    return static_cast<int>(pos);
}

void TMemoCaret::PosFromText(int TextPos, int& X, int& Y) const
{
    X = 0;
    Y = 0;
    long long sum = 0;
    int remaining = TextPos;
    for (int i = 0; i < FMemo.FLines->Count() && sum <= TextPos; ++i) {
        int step = FMemo.LineLength(i) + (memo::IsLineWrapped(*FMemo.FLines, i + 1) ? 0 : 2);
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
    SX = FMemo.FSelStartX;
    SY = FMemo.FSelStartY;
    EX = FMemo.FSelEndX;
    EY = FMemo.FSelEndY;
    OrderPositions(SX, SY, EX, EY);
}

int TMemoCaret::SelStart() const
{
    if (FMemo.FLines->Count() == 0) return 0;
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    return TextFromPos(0, sy) + sx;
}

void TMemoCaret::SetSelStart(int Value)
{
    FMemo.FVerticalGoal = {};
    int length = SelLength();
    PosFromText(Value, FMemo.FSelStartX, FMemo.FSelStartY);
    PosFromText(Value + length, FMemo.FSelEndX, FMemo.FSelEndY);
    FMemo.Invalidate();
}

int TMemoCaret::SelLength() const { return memo::Length(Selection()); }

void TMemoCaret::SetSelLength(int Value)
{
    FMemo.FVerticalGoal = {};
    PosFromText(SelStart() + Value, FMemo.FSelEndX, FMemo.FSelEndY);
    FMemo.Invalidate();
}

std::string TMemoCaret::Selection() const
{
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    if (FMemo.FLines->Count() == 0 || (sx == ex && sy == ey) || sy < 0) return {};
    if (sy == ey) return memo::Mid(FMemo.LineText(sy), sx, std::max(ex - sx, 0));
    std::string out = memo::Mid(FMemo.LineText(sy), sx);
    for (int i = sy + 1; i < ey && i < FMemo.FLines->Count(); ++i) {
        if (!memo::IsLineWrapped(*FMemo.FLines, i)) out += "\r\n";
        out += FMemo.LineText(i);
    }
    if (!memo::IsLineWrapped(*FMemo.FLines, ey)) out += "\r\n";
    out += memo::Left(FMemo.LineText(ey), ex);
    return out;
}

void TMemoCaret::ClearSelection()
{
    bool hadSelection = FMemo.FSelStartX != FMemo.FSelEndX || FMemo.FSelStartY != FMemo.FSelEndY;
    FMemo.FSelStartX = FMemo.FSelEndX = FMemo.FPrevSelX = FMemo.FCurX;
    FMemo.FSelStartY = FMemo.FSelEndY = FMemo.FPrevSelY = FMemo.FCurY;
    if (hadSelection) {
        FMemo.DoSelectionChange();
        FMemo.Invalidate();
    }
}

void TMemoCaret::ExtendSelectionToCaret()
{
    FMemo.FSelEndX = FMemo.FPrevSelX = FMemo.FCurX;
    FMemo.FSelEndY = FMemo.FPrevSelY = FMemo.FCurY;
    FMemo.DoSelectionChange();
    FMemo.FSelChange = true;
    FMemo.Invalidate();
    FMemo.FSelChange = false;
}

void TMemoCaret::SelectAll()
{
    FMemo.FSelStartX = FMemo.FSelStartY = 0;
    FMemo.FSelEndY = std::max(FMemo.FLines->Count() - 1, 0);
    FMemo.FSelEndX = FMemo.LineLength(FMemo.FSelEndY);
    FMemo.DoSelectionChange();
    FMemo.Invalidate();
}

bool TMemoCaret::RemoveSelectedText(bool Redraw)
{
    if (!FMemo.IsEditAllowed() || FMemo.FReadOnly) return false;
    if (FMemo.FSelStartX == FMemo.FSelEndX && FMemo.FSelStartY == FMemo.FSelEndY) return false;
    if (std::max(FMemo.FSelStartY, FMemo.FSelEndY) >= FMemo.FLines->Count() || std::min(FMemo.FSelStartY, FMemo.FSelEndY) < 0 || FMemo.FLines->Count() == 0) {
        FMemo.FSelStartX = FMemo.FSelStartY = FMemo.FSelEndX = FMemo.FSelEndY = 0;
        return false;
    }
    int x0 = FMemo.FCurX, y0 = FMemo.FCurY;
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    std::string deleted = Selection();
    {
        bool saved = FMemo.FLetRefresh;
        FMemo.FLetRefresh = false;
        auto restore = rtl::ScopeExit([&] { FMemo.FLetRefresh = saved; });
        std::string tail = memo::Mid(FMemo.LineText(ey), ex);
        std::string head = memo::Left(FMemo.LineText(sy), sx);
        FMemo.PutLine(sy, head + tail);
        // A selection starting past its line's end starts at that end: nothing but the line
        // break lies between, and undoing puts the text back there exactly.
        FMemo.SetCurY(sy);
        FMemo.SetCurX(std::min(sx, memo::Length(head)));
        FMemo.ClearSelection();
        bool performing = FMemo.FUndoList->IsPerforming();
        FMemo.FUndoList->SetIsPerforming(true);
        auto restorePerforming = rtl::ScopeExit([&] { FMemo.FUndoList->SetIsPerforming(performing); });
        for (int i = ey; i > sy; --i) FMemo.FLines->Delete(i);
        FMemo.RewrapEdits();
        FMemo.DoSelectionChange();
        if (Redraw) FMemo.Invalidate();
    }
    auto* step = new TDeleteBufUndo(x0, y0, FMemo.FCurX, FMemo.FCurY, deleted);
    step->SetSelection(sx, sy, ex, ey);
    FMemo.FUndoList->Add(step);
    FMemo.LinesChanged();
    FMemo.ClearSelection();
    // The marks of the joined line no longer sit on the text they marked.
    FMemo.ClearLineErrors(FMemo.FCurY);
    return true;
}

void TMemoCaret::SetSelection(const std::string& Value)
{
    // The lines store tabs as spaces: the caret and the undo step count what is stored.
    const std::string T = FMemo.FLines->ExpandTabs(Value);
    int sx, sy, ex, ey;
    OrderedSelection(sx, sy, ex, ey);
    bool linked = RemoveSelectedText(false);
    // The removal may have re-wrapped the lines: the caret holds its start.
    if (linked) {
        sx = FMemo.FCurX;
        sy = FMemo.FCurY;
    }
    if (FMemo.FLines->Count() == 0) FMemo.FLines->Add("");
    sy = std::clamp(sy, 0, FMemo.FLines->Count() - 1);
    // The step's start is where the text goes in, which a program may have left apart from the
    // caret: undo takes back exactly the inserted text, with the blanks that carried it past the
    // line's end.
    const std::string fill = FMemo.FillUpTo(sx, sy);
    const int beforeX = sx - memo::Length(fill), beforeY = sy;
    const std::string line = FMemo.LineText(sy) + fill;
    std::string head = memo::Left(line, sx);
    std::string rest = memo::Mid(line, sx);
    if (T.find("\r\n") == std::string::npos) {
        FMemo.PutLine(sy, head + T + rest);
        FMemo.FCurY = sy;
        FMemo.FCurX = sx + memo::Length(T);
        FMemo.RewrapEdits();
        FMemo.LinesChanged();
        FMemo.FUndoList->Add(new TPasteUndo(beforeX, beforeY, FMemo.FCurX, FMemo.FCurY, fill + T, linked));
        FMemo.ClearSelection();
        FMemo.Invalidate();
        return;
    }
    std::vector<std::string> pieces = SplitAtCrLf(T);
    {
        TQuillMemoStrings::QuietChanges quiet(*FMemo.FLines);
        bool performing = FMemo.FUndoList->IsPerforming();
        FMemo.FUndoList->SetIsPerforming(true);
        auto restorePerforming = rtl::ScopeExit([&] { FMemo.FUndoList->SetIsPerforming(performing); });
        FMemo.PutLine(sy, head + pieces.front());
        for (size_t i = 1; i < pieces.size(); ++i) {
            int at = sy + static_cast<int>(i);
            FMemo.NoteEdit(at);
            FMemo.FLines->DoInsert(at, i + 1 == pieces.size() ? pieces[i] + rest : pieces[i]);
        }
    }
    FMemo.FCurY = sy + static_cast<int>(pieces.size()) - 1;
    FMemo.FCurX = memo::Length(pieces.back());
    FMemo.RewrapEdits();
    FMemo.ScrollCaretIntoView();
    FMemo.LinesChanged();
    FMemo.FUndoList->Add(new TPasteUndo(beforeX, beforeY, FMemo.FCurX, FMemo.FCurY, fill + T, linked));
    FMemo.ClearSelection();
    FMemo.Invalidate();
}

void TMemoCaret::InsertTextAtXY(const std::string& AValue, int X, int Y)
{
    if (FMemo.FLines->Count() == 0) FMemo.FLines->Add("");
    SetSelStart(TextFromPos(X, Y));
    SetSelLength(0);
    FMemo.SetCurX(X);
    FMemo.SetCurY(Y);
    SetSelection(AValue);
}

void TMemoCaret::DeleteTextAtXY(int X, int Y, int NumChar)
{
    std::string line = FMemo.FLines->Strings(Y);
    FMemo.PutLine(Y, memo::Left(line, X) + memo::Mid(line, std::max(X, 0) + std::max(NumChar, 0)));
}

void TMemoCaret::DeleteLine()
{
    if (!FMemo.IsEditAllowed() || FMemo.FLines->Count() == 0) return;
    FMemo.ClearLineErrors(FMemo.FCurY);
    int x0 = FMemo.FCurX, y0 = FMemo.FCurY;
    std::string text = FMemo.LineText(FMemo.FCurY);
    bool onlyLine = FMemo.FLines->Count() == 1;
    FMemo.FMarkerList->Markers().RemoveMarker(FMemo.FCurY);
    FMemo.SetCurX(0);
    {
        bool performing = FMemo.FUndoList->IsPerforming();
        FMemo.FUndoList->SetIsPerforming(true);
        auto restorePerforming = rtl::ScopeExit([&] { FMemo.FUndoList->SetIsPerforming(performing); });
        FMemo.NoteEdit(FMemo.FCurY);
        if (FMemo.FLines->Count() == 1) {
            FMemo.PutLine(0, "");
        } else if (FMemo.FCurY == FMemo.FLines->Count() - 1) {
            FMemo.SetCurY(FMemo.FCurY - 1);
            FMemo.FLines->Delete(FMemo.FCurY + 1);
        } else {
            FMemo.FLines->Delete(FMemo.FCurY);
        }
    }
    FMemo.ClearSelection();
    FMemo.Invalidate();
    FMemo.FUndoList->Add(new TDeleteLineUndo(x0, y0, FMemo.FCurX, FMemo.FCurY, text, onlyLine));
}

void TMemoCaret::BlockIndent(int FromLine, int ToLine, int Indent, bool AllowUndo)
{
    if (ToLine < FromLine) std::swap(FromLine, ToLine);
    {
        bool saved = FMemo.FLetRefresh;
        FMemo.FLetRefresh = false;
        auto restore = rtl::ScopeExit([&] { FMemo.FLetRefresh = saved; });
        for (int i = std::max(FromLine, 0); i <= ToLine && i < FMemo.FLines->Count(); ++i) {
            std::string line = FMemo.LineText(i);
            if (Indent > 0) {
                line.insert(0, static_cast<size_t>(Indent), ' ');
            } else {
                size_t n = 0;
                while (n < line.size() && n < static_cast<size_t>(-Indent) && line[n] == ' ') ++n;
                line.erase(0, n);
            }
            FMemo.PutLine(i, line);
        }
        if (AllowUndo) FMemo.FUndoList->Add(new TIndentUndo(FromLine, ToLine, Indent));
    }
    FMemo.Invalidate();
}

void TMemoCaret::PasteFromClipBoard()
{
    if (FMemo.FReadOnly || !FMemo.IsEditAllowed()) return;
    int firstLine = FMemo.FCurY;
    std::string text = Clipboard()->AsText();
    if (text.empty()) return;
    SetSelection(NormaliseBreaks(text));
    int textPos = TextFromPos(FMemo.FCurX, FMemo.FCurY);
    for (int i = firstLine; i <= FMemo.FCurY; ++i) FMemo.MarkModified(i);
    SetSelLength(0);
    SetSelStart(textPos);
    FMemo.RefreshScrollBars(false);
    FMemo.Invalidate();
}

void TMemoCaret::CutToClipBoard()
{
    if (FMemo.FReadOnly || !FMemo.IsEditAllowed()) return;
    FMemo.CopyToClipBoard();
    RemoveSelectedText(true);
}

void TMemoCaret::ClipboardCopy()
{
    bool allow = true;
    FMemo.DoClipboardAction(caCopy, allow);
    if (allow) FMemo.CopyToClipBoard();
}

void TMemoCaret::ClipboardCut()
{
    bool allow = true;
    FMemo.DoClipboardAction(caCut, allow);
    if (allow) CutToClipBoard();
}

void TMemoCaret::ClipboardPaste()
{
    bool allow = true;
    FMemo.DoClipboardAction(caPaste, allow);
    if (allow) PasteFromClipBoard();
}

} // namespace memo
