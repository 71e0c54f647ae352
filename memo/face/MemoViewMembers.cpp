// The memo's members that hand laying out, scrolling and painting to its view.
#include "memo/QuillMemo.h"

#include "memo/document/MemoMarks.h"
#include "memo/view/MemoView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The view.
void TQuillCustomMemo::FontChanged(TObject*) { FView->FontChanged(); }
void TQuillCustomMemo::ApplyFont() { FView->ApplyFont(); }
void TQuillCustomMemo::SetFont(const TFont& Value) { FView->SetFont(Value); }
TRect TQuillCustomMemo::TextAreaRect() const { return FView->TextAreaRect(); }
int TQuillCustomMemo::TextClickX(int X) const { return FView->TextClickX(X); }
TRect TQuillCustomMemo::FoldingColumnRect() const { return FView->FoldingColumnRect(); }
TRect TQuillCustomMemo::CharCellRect(int Col, int Row) const { return FView->CharCellRect(Col, Row); }
TRect TQuillCustomMemo::LineRowRect(int VisibleIndex) const { return FView->LineRowRect(VisibleIndex); }
TCellPos TQuillCustomMemo::PointToCell(int X, int Y) { return FView->PointToCell(X, Y); }
void TQuillCustomMemo::MouseToCursor(int X, int Y, int& CursorX, int& CursorY)
{
    FView->MouseToCursor(X, Y, CursorX, CursorY);
}
TFullPos TQuillCustomMemo::CharFromPos(int X, int Y) { return FView->CharFromPos(X, Y); }
int TQuillCustomMemo::LineAtRow(int Row) const { return FView->LineAtRow(Row); }
int TQuillCustomMemo::VisibleRange(int Index) { return FView->VisibleRange(Index); }
void TQuillCustomMemo::ScrollCaretIntoView() { FView->ScrollCaretIntoView(); }
void TQuillCustomMemo::RefreshScrollBars(bool Repaint) { FView->RefreshScrollBars(Repaint); }
void TQuillCustomMemo::UpdateGutterHeight() { FView->UpdateGutterHeight(); }
void TQuillCustomMemo::UpdateLayout() { FView->UpdateLayout(); }
void TQuillCustomMemo::SetScrollBars(TScrollStyle Value) { FView->SetScrollBars(Value); }
void TQuillCustomMemo::Resize() { FView->Resize(); }
void TQuillCustomMemo::Paint() { FView->Paint(); }
void TQuillCustomMemo::UpdateCaret(bool Show) { FView->UpdateCaret(Show); }
void TQuillCustomMemo::HandleSetFocus(TMessage& Message) { FView->HandleSetFocus(Message); }
void TQuillCustomMemo::RestartCaretBlink() { FView->RestartCaretBlink(); }
void TQuillCustomMemo::HandleKeyUp(unsigned short& Key, TShiftState Shift) { FView->HandleKeyUp(Key, Shift); }
void TQuillCustomMemo::HandleKillFocus(TMessage& Message) { FView->HandleKillFocus(Message); }
void TQuillCustomMemo::HandleEraseBkgnd(TMessage& Message) { FView->HandleEraseBkgnd(Message); }
void TQuillCustomMemo::HandleGetDlgCode(TMessage& Message) { FView->HandleGetDlgCode(Message); }
void TQuillCustomMemo::CMWantSpecialKey(TMessage& Message) { FView->CMWantSpecialKey(Message); }
void TQuillCustomMemo::SetHiddenCaret(bool Value) { FView->SetHiddenCaret(Value); }
void TQuillCustomMemo::SetTopLine(int Value) { FView->SetTopLine(Value); }
void TQuillCustomMemo::SetLeftCol(int Value) { FView->SetLeftCol(Value); }
void TQuillCustomMemo::ScrollByDelta(TScrollBar* Bar, int Delta) { FView->ScrollByDelta(Bar, Delta); }
void TQuillCustomMemo::VertScrollChanged(TObject*) { FView->VertScrollChanged(); }
void TQuillCustomMemo::HorzScrollChanged(TObject*) { FView->HorzScrollChanged(); }
void TQuillCustomMemo::HandleScrollBarScroll(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)
{
    FView->HandleScrollBarScroll(Sender, ScrollCode, ScrollPos);
}
void TQuillCustomMemo::BeginUpdate() { FView->BeginUpdate(); }
void TQuillCustomMemo::EndUpdate() { FView->EndUpdate(); }
void TQuillCustomMemo::SetBorderStyle(TBorderStyle Value) { FView->SetBorderStyle(Value); }
void TQuillCustomMemo::SetCtl3D(bool Value) { FView->SetCtl3D(Value); }
void TQuillCustomMemo::SetBorderColor(TColor Value) { FView->SetBorderColor(Value); }
void TQuillCustomMemo::SetBandColor(TColor Value) { FView->SetBandColor(Value); }
void TQuillCustomMemo::DrawMemoFrame(TCanvas& Canvas, TRect R, int Scheme)
{
    memo::TMemoView::DrawMemoFrame(Canvas, R, Scheme);
}
void TQuillCustomMemo::DrawGutterGradient(TCanvas& Canvas, TColor Color1, TColor Color2, bool Horizontal, TRect R,
                                          int Steps)
{
    memo::TMemoView::DrawGutterGradient(Canvas, Color1, Color2, Horizontal, R, Steps);
}
void TQuillCustomMemo::DrawErrorWave(TCanvas& Canvas, TRect R) { memo::TMemoView::DrawErrorWave(Canvas, R); }
void TQuillCustomMemo::GetLineStartStyle(int LineIndex, TStyle& Style) { FView->GetLineStartStyle(LineIndex, Style); }
void TQuillCustomMemo::DoLineBkColor(int LineNo, TColor& BkColor) { FView->DoLineBkColor(LineNo, BkColor); }
TQuillCustomMemo::RunLook TQuillCustomMemo::LookOfRun(const TStyle& Q, bool ElementBackgroundAsSet) const
{
    return FView->LookOfRun(Q, ElementBackgroundAsSet);
}
void TQuillCustomMemo::PaintLine(TCanvas& Canvas, int LineIndex, int DisplayRow, TRect Rect, TPaintLineMode Mode,
                                 TStyle& Style, TPrintRows Rows)
{
    FView->PaintLine(Canvas, LineIndex, DisplayRow, Rect, Mode, Style, Rows);
}
std::string TQuillCustomMemo::Lookup(int X, int Y, const std::function<bool(char32_t)>& IsDelimiter) const
{
    return FView->Lookup(X, Y, IsDelimiter);
}
bool TQuillCustomMemo::WordIsURL(const std::string& S) const { return FView->WordIsURL(S); }
memo::TTokenRules TQuillCustomMemo::TokenRules(const TQuillCustomMemoStyler* Styler) const
{
    return FView->TokenRules(Styler);
}
bool TQuillCustomMemo::IsWordDelimiter(char32_t Ch) const { return FView->IsWordDelimiter(Ch); }
bool TQuillCustomMemo::IsTokenDelimiter(char32_t Ch) const { return FView->IsTokenDelimiter(Ch); }
std::string TQuillCustomMemo::WordAtXY(int X, int Y) const { return FView->WordAtXY(X, Y); }
std::string TQuillCustomMemo::TokenAtXY(int X, int Y) const { return FView->TokenAtXY(X, Y); }
std::string TQuillCustomMemo::FullWordAtXY(int X, int Y) const { return FView->FullWordAtXY(X, Y); }
std::string TQuillCustomMemo::WordAtCursorPos(int& Pos) { return FView->WordAtCursorPos(Pos); }
std::string TQuillCustomMemo::WordAtCursor() { return FView->WordAtCursor(); }
std::string TQuillCustomMemo::FullWordAtCursor() { return FView->FullWordAtCursor(); }
std::string TQuillCustomMemo::WordTillCursor() { return FView->WordTillCursor(); }
std::string TQuillCustomMemo::FormatLineNumber(int N, int& X) { return FView->FormatLineNumber(N, X); }
void TQuillCustomMemo::FitGutterToLineNumbers() { FView->FitGutterToLineNumbers(); }
void TQuillCustomMemo::DefaultGutterDraw(TObject*, TCanvas& ACanvas, int LineNo, TRect rct)
{
    FView->DefaultGutterDraw(ACanvas, LineNo, rct);
}
void TQuillCustomMemo::DefaultGutterClick(TObject*, int LineNo) { FView->DefaultGutterClick(LineNo); }
void TQuillCustomMemo::SetStyle(TQuillMemoStyle AStyle) { FView->SetStyle(AStyle); }
void TQuillCustomMemo::SetComponentStyle(TQORStyle AStyle) { FView->SetComponentStyle(AStyle); }
void TQuillCustomMemo::SetActiveLine(int Value) { FView->SetActiveLine(Value); }
int TQuillCustomMemo::MoveInPiece(int Line, const TBidiPiece& Piece, int At, int Dir)
{
    return FView->MoveInPiece(Line, Piece, At, Dir);
}
TQuillCustomMemo::TBidiPiece TQuillCustomMemo::BidiPiece(int Line, int Col) { return FView->BidiPiece(Line, Col); }
const TQuillCustomMemo::TPrintedRowTable& TQuillCustomMemo::PrintedRowTable(TCanvas& Canvas, const PageLayout& Page)
{
    return FView->PrintedRowTable(Canvas, Page);
}
TPrintRows TQuillCustomMemo::PrintedRowSpan(const TPrintedRowTable& Table, int Line, int From, int To, int Columns, int Height)
{
    return memo::TMemoView::PrintedRowSpan(Table, Line, From, To, Columns, Height);
}
std::vector<int> TQuillCustomMemo::ColumnOffsets(std::u32string_view Text) { return FView->ColumnOffsets(Text); }
int TQuillCustomMemo::ColumnX(int Line, int Col) { return FView->ColumnX(Line, Col); }
int TQuillCustomMemo::ColumnAtX(int Line, int X, bool Nearest) { return FView->ColumnAtX(Line, X, Nearest); }
int TQuillCustomMemo::ClientColumnX(int Line, int Col) { return FView->ClientColumnX(Line, Col); }
int TQuillCustomMemo::ColumnAtClientX(int Line, int X, bool Nearest)
{
    return FView->ColumnAtClientX(Line, X, Nearest);
}
int TQuillCustomMemo::WrapGroupStart(int Line) const { return FView->WrapGroupStart(Line); }
int TQuillCustomMemo::LogicalLineIndex(int Line) { return FView->LogicalLineIndex(Line); }
void TQuillCustomMemo::NoteWrapEdit(int From, int To) { FView->NoteWrapEdit(From, To); }
void TQuillCustomMemo::ForgetLogicalFrom(int Line) { FView->ForgetLogicalFrom(Line); }
// The marks move with their lines (deleting a line as a whole removes its marker first), and the
// view's wrap notes with them.
void TQuillCustomMemo::LineInserted(int Index)
{
    FMarks->LineInserted(Index);
    FView->LineInserted(Index);
}
void TQuillCustomMemo::LineRemoved(int Index)
{
    FMarks->LineRemoved(Index);
    FView->LineRemoved(Index);
}
void TQuillCustomMemo::InvalidateLineRow(int Line, int Below) { FView->InvalidateLineRow(Line, Below); }
void TQuillCustomMemo::WrapLines() { FView->WrapLines(); }
void TQuillCustomMemo::UnwrapLines() { FView->UnwrapLines(); }
void TQuillCustomMemo::UpdateWrap() { FView->UpdateWrap(); }
void TQuillCustomMemo::RewrapEdits() { FView->RewrapEdits(); }
void TQuillCustomMemo::SetWordWrap(TWordWrapStyle Value) { FView->SetWordWrap(Value); }
// A load sets the longest length anew, and the widths painted lines showed are forgotten.
void TQuillCustomMemo::SetMaxLineLength(int Value)
{
    FMaxLength = Value;
    FView->ForgetWidestCells();
}
void TQuillCustomMemo::SetColorIndex(int Index, TColor Value) { FView->SetColorIndex(Index, Value); }
