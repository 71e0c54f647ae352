// The memo's mouse: placing the caret, selecting by dragging, Shift+click and double click,
// clicks in the gutter and the folding column, and the wheel.
#include <cstdlib>

#include "memo/QuillMemo.h"

#include "memo/MemoGeometry.h"
#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"

// Turns mouse messages into caret moves, selections, folding and scrolling. A left press goes
// through HandleMouseDown to MouseClickAt, which either places the caret or, inside the selection,
// only notes the press so that the move or release can decide between a drag and a plain click.
// FLeftButtonDown lets HandleMouseMove extend the selection, FSelButtonDown marks the undecided
// press, and FSelClick makes the first move after a placement count for nothing. A double click is
// handled in WMMouseButton and relies on the caret its first press placed.
int TQuillCustomMemo::LineAtRow(int Row) const
{
    int line = FoldingActive() ? LineFromDisplayRow(DisplayRowFromLine(FTopLine) + Row) : FTopLine + Row;
    // The inner max keeps the upper bound at 0 for an empty memo, as std::clamp needs a range that
    // is not reversed.
    return std::clamp(line, 0, std::max(FLines->Count() - 1, 0));
}

void TQuillCustomMemo::PlaceCaret(int X, int Y)
{
    // The line goes first, because the length test below reads the line the caret has moved to.
    SetCurY(Y);
    // Past the end of a line the caret stands in virtual space; the line is
    // filled up to it only when something is typed there.
    if (!FAutoExpand || X <= LineLength(FCurY)) {
        SetCurX(X);
        return;
    }
    // FCurX is set directly here, so the scrolling, status, caret and column updates have to
    // follow by hand.
    FCurX = X;
    ScrollCaretIntoView();
    DoStatusChange();
    if (FCaretVisible) UpdateCaret(true);
    DoColumnChange(FCurX);
}

void TQuillCustomMemo::MouseClickAt(int X, int Y, bool Select, TShiftState Shift, TMouseButton Button)
{
    X = TextClickX(X);
    // A point outside the text area ends here, before the caret, the selection or a flag changes.
    if (!PtInRectInclusive({X, Y}, TextAreaRect())) return;
    TCellPos cell = PointToCell(X, Y);
    int line = LineAtRow(std::max(cell.Y, 0));
    int column = ColumnAtClientX(line, X);
    // Both comparisons are strict: with the selection starting at 10 and 5 long, positions 11 to
    // 14 are inside, while 10 and 15 place the caret as usual.
    if (Select && !Shift.Contains(ssShift)) {
        int at = TextFromPos(column, line), start = SelStart();
        if (at > start && at < start + SelLength()) {
            FSelButtonDown = true;
            FSelPressPos = {X, Y};
            return;
        }
    }
    FSelClick = true;
    PlaceCaret(column, line);
    // HandleMouseUp passes Select as false to get the caret placed without starting a new
    // selection.
    if (Button != mbLeft || !Select) {
        UpdateCaret(true);
        return;
    }
    if (Shift.Contains(ssShift)) ExtendSelectionToCaret();
    else ClearSelection();
    FLeftButtonDown = true;
    if (FCurY < FLines->Count()) OpenURLAt(FCurY);
}

void TQuillCustomMemo::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    FSelButtonDown = false;
    // A placement by an earlier drop or release must not swallow this press's first move.
    FSelClick = false;
    // Taken before focusing and placing the caret, which may scroll, so that folding can put the
    // same line back on top.
    int top = FTopLine;
    if (CanFocus() && !Focused()) SetFocus();
    bool inGutter = FGutter->Visible() && PtInRect(FGutter->FullRect(), {X, Y});
    if (Button == mbRight && inGutter && OnGutterRightClick)
        if (const int line = CharFromPos(X, Y).LineNo; line < FLines->Count()) OnGutterRightClick(this, line);
    if (Button != mbLeft) return;
    if (inGutter) {
        int line = CharFromPos(X, Y).LineNo;
        if (line < FLines->Count()) DoGutterClick(line);
    }
    // Called for gutter and folding presses too; MouseClickAt does its own test against the text
    // area.
    MouseClickAt(X, Y, true, Shift, Button);
    bool inFolding = FoldingActive() && PtInRect(FoldingColumnRect(), {X, Y});
    if (FActiveLineSettings->ActiveLineAtCursor() && !inGutter && !inFolding) SetActiveLine(FCurY);
    if (!inFolding) return;
    int line = CharFromPos(X, Y).LineNo;
    if (line >= FLines->Count() || !FLines->GetLineProp(line)) return;
    // Caret and selection are settled on the node's line before the fold changes the rows below
    // it.
    SetCurY(line);
    ClearSelection();
    ToggleNode(line);
    if (FActiveLineSettings->ActiveLineAtCursor()) FActiveLine = FCurY;
    SetTopLine(top);
}

void TQuillCustomMemo::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseMove(Shift, X, Y);
    ForgetHoverHint(X, Y);
    UpdateMouseCursor(X, Y);
    if (FSelClick) {
        FSelClick = false;
        return;
    }
    // A press inside the selection that moves drags the selection.
    if (FSelButtonDown && Shift.Contains(ssLeft) && FDragMode == dmAutomatic && !FReadOnly) {
        // Two pixels either way start the drag: pressed at (50, 20), a move to (51, 21) does
        // nothing yet, one to (52, 20) does.
        if (std::abs(X - FSelPressPos.X) >= 2 || std::abs(Y - FSelPressPos.Y) >= 2) StartSelectionDrag();
        return;
    }
    if (!Shift.Contains(ssLeft) || !FLeftButtonDown) return;
    FSelButtonDown = false;
    TRect area = TextAreaRect();
    TCellPos cell = PointToCell(X, Y);
    // Rows above the view scroll up, rows below it scroll down, through the caret.
    int row = Y < area.Top ? -1 : (Y - area.Top) / std::max(FCellSize.H, 1);
    int line = FoldingActive() ? LineFromDisplayRow(DisplayRowFromLine(FTopLine) + row) : FTopLine + row;
    bool belowText = line >= FLines->Count();
    SetCurY(std::clamp(line, 0, std::max(FLines->Count() - 1, 0)));
    if (X < area.Left) {
        SetCurX(0);
        SetLeftCol(0);
    } else if (belowText) {
        // Below the last line the caret may go past the line's end, if PlaceCaret allows it;
        // beside a line it stops at the length.
        PlaceCaret(std::max(cell.X, 0) + FLeftCol, FCurY);
    } else {
        SetCurX(std::min(ColumnAtClientX(FCurY, X), LineLength(FCurY)));
    }
    // The old end is kept to repaint and notify only when the move reached another cell; the
    // selection's start stays put.
    int ex = FSelEndX, ey = FSelEndY;
    FSelEndX = FPrevSelX = FCurX;
    FSelEndY = FPrevSelY = FCurY;
    if (ex != FSelEndX || ey != FSelEndY) {
        DoSelectionChange();
        Invalidate();
    }
}

void TQuillCustomMemo::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
    if (Button == mbLeft) UpdateCaret(true);
    FLeftButtonDown = false;
    if (!FSelButtonDown) return;
    // A press inside the selection that did not move places the caret there.
    FSelButtonDown = false;
    // Collapsed onto the caret first, so the old range is gone before the caret is placed.
    FSelStartX = FSelEndX = FCurX;
    FSelStartY = FSelEndY = FCurY;
    MouseClickAt(X, Y, false, Shift, Button);
    ClearSelection();
    // The selection is gone from the screen too, not only from the memo.
    Invalidate();
}

void TQuillCustomMemo::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double)
{
    if (!(Down && Double && Button == mbLeft)) {
        TCustomControl::WMMouseButton(Message, Button, Down, Double);
        return;
    }
    // The second press of a double click selects the word the first one placed the caret in.
    int x = Message.LParamLoSigned(), y = Message.LParamHiSigned();
    if (OnGutterDblClick && FGutter->Visible() && PtInRect(FGutter->FullRect(), {x, y}))
        if (const int line = CharFromPos(x, y).LineNo; line < FLines->Count()) OnGutterDblClick(this, line);
    if (FGutter->Visible() && x < FGutter->GutterWidth()) return;
    if (!PtInRectInclusive({TextClickX(x), y}, TextAreaRect())) return;
    DblClick();
    SelectWordAtCaret();
}

void TQuillCustomMemo::SelectWordAtCaret()
{
    if (FLines->Count() == 0) return;
    // Decoded to whole characters, because FCurX counts characters and not UTF-8 bytes.
    std::u32string line = rtl::Utf8ToUtf32(LineText(FCurY));
    int length = static_cast<int>(line.size());
    // Past the line's end or on a character that makes no word nothing is selected; with folding
    // the line's node is opened instead.
    if (FCurX >= length || !memo::MakesWords(WordClass(line[FCurX]))) {
        if (FoldingActive()) SetExpandNode(FCurY, true);
        return;
    }
    if (FoldingActive() && IsNode(FCurY) && !ExpandNode(FCurY)) SetExpandNode(FCurY, true);
    // End is exclusive: in "foo bar" with the caret at 5 the loops stop at 4 and 7.
    int start = FCurX, end = FCurX + 1;
    while (start > 0 && InOneWord(line[start - 1], line[start])) --start;
    while (end < length && InOneWord(line[end - 1], line[end])) ++end;
    FSelStartX = start;
    FSelEndX = FPrevSelX = end;
    FSelStartY = FSelEndY = FPrevSelY = FCurY;
    // The button is still held after the second press; without this the next move would drag the
    // end of the word's selection.
    FLeftButtonDown = false;
    DoSelectionChange();
    Invalidate();
}

bool TQuillCustomMemo::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    TCustomControl::DoMouseWheelDown(Shift, MousePos);
    int top = DisplayRowFromLine(FTopLine);
    if (top + VisibleLineCount() < FLines->Count()) SetTopLine(FoldingActive() ? LineFromDisplayRow(top + 4) : FTopLine + 4);
    UpdateCaret(FCaretVisible);
    return true;
}

bool TQuillCustomMemo::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    TCustomControl::DoMouseWheelUp(Shift, MousePos);
    int top = DisplayRowFromLine(FTopLine);
    // From display row 5 the view goes to row 1; from 4 or less it goes straight to the first
    // line, so the top is never negative.
    if (top > 4) SetTopLine(FoldingActive() ? LineFromDisplayRow(top - 4) : FTopLine - 4);
    else if (VisibleLineCount() < FLines->Count()) SetTopLine(0);
    UpdateCaret(FCaretVisible);
    return true;
}
