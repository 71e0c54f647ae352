// The memo's members that hand laying out, scrolling and painting to its view, and those that
// keep what the view reads: its settings and looks, focus, scroll bars and update bracket.
#include "memo/QuillMemo.h"

#include "memo/document/MemoMarks.h"
#include "memo/view/MemoView.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"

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
TCellSize TQuillCustomMemo::CellSize() const noexcept { return FView->CellSize(); }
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
// Nothing while the control is being created.
void TQuillCustomMemo::UpdateLayout()
{
    // A null FGutter marks that time. A call from Resize or SetScrollBars is then dropped, not
    // kept for later.
    if (FGutter) FView->UpdateLayout();
}
void TQuillCustomMemo::SetScrollBars(TScrollStyle Value)
{
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    UpdateLayout();
}
void TQuillCustomMemo::Resize()
{
    TCustomControl::Resize();
    UpdateLayout();
}
void TQuillCustomMemo::Paint() { FView->Paint(); }
void TQuillCustomMemo::UpdateCaret(bool Show) { FView->UpdateCaret(Show); }
void TQuillCustomMemo::HandleSetFocus(TMessage& Message)
{
    TCustomControl::HandleSetFocus(Message);
    FView->FocusGained();
}
void TQuillCustomMemo::RestartCaretBlink() { FView->RestartCaretBlink(); }
void TQuillCustomMemo::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    FView->KeyReleased();
    TCustomControl::HandleKeyUp(Key, Shift);
}
// Focus that moves to one of the memo's own scroll bars counts as staying: the hint and the
// completion list still go, but the undo merge goes on, the view is not told and nothing is
// repainted.
void TQuillCustomMemo::HandleKillFocus(TMessage& Message)
{
    // The hint goes after a while, or at once unless it is what took the focus.
    FHintTimer->SetEnabled(true);
    if (!FHintShowing) HideHint();
    CancelAutoCompletion();
    // WM_KILLFOCUS carries the window that gets the focus, or null. HandleAllocated is tested
    // first so that a bar without a window is not asked for its handle, and a null next matches
    // neither bar.
    HWND next = static_cast<HWND>(Message.WParam);
    bool toOwnBar = (sbVert->HandleAllocated() && next == sbVert->Handle()) || (sbHorz->HandleAllocated() && next == sbHorz->Handle());
    if (!toOwnBar) {
        // Keys typed once the focus is back make a step of their own.
        FUndoList->EndMerge();
        FView->FocusLost();
        TCustomControl::HandleKillFocus(Message);
        Invalidate();
        return;
    }
    TCustomControl::HandleKillFocus(Message);
}
// A result other than zero tells Windows that the background is done. Paint therefore has to cover
// the whole client area itself, and the control does not flicker from being erased first.
void TQuillCustomMemo::HandleEraseBkgnd(TMessage& Message) { Message.Result = 1; }
void TQuillCustomMemo::HandleGetDlgCode(TMessage& Message)
{
    // Asks the dialog for characters and arrow keys. Without FWantTab the Tab key stays with the
    // dialog and moves to the next control.
    Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | (FWantTab ? DLGC_WANTTAB : 0);
}
// Claims Enter, which would otherwise go to the form's default button; any other special key, such
// as Escape, is answered with 0 and left to the form.
void TQuillCustomMemo::CMWantSpecialKey(TMessage& Message) { Message.Result = Message.WParam == VK_RETURN ? 1 : 0; }
void TQuillCustomMemo::SetHiddenCaret(bool Value)
{
    if (FHiddenCaret == Value) return;
    FHiddenCaret = Value;
    // Value true needs a visible caret to hide, and Value false a hidden one to show, so one
    // comparison serves both ways. For example, Value true with FCaretVisible true calls
    // UpdateCaret(false). Without the focus just the setting is kept.
    if (Focused() && FCaretVisible == Value) FView->UpdateCaret(!Value);
}
void TQuillCustomMemo::SetTopLine(int Value) { FView->SetTopLine(Value); }
void TQuillCustomMemo::SetLeftCol(int Value) { FView->SetLeftCol(Value); }
void TQuillCustomMemo::ScrollByDelta(TScrollBar* Bar, int Delta) { FView->ScrollByDelta(Bar, Delta); }
void TQuillCustomMemo::VertScrollChanged(TObject*) { FView->VertScrollChanged(); }
void TQuillCustomMemo::HorzScrollChanged(TObject*) { FView->HorzScrollChanged(); }
// ScrollPos comes in as the position the bar asks for. The vertical bar's page moves are widened
// here and its hint shown, then both bars scroll by the difference from where they stand.
void TQuillCustomMemo::HandleScrollBarScroll(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)
{
    if (!Focused() && CanFocus()) SetFocus();
    auto* bar = static_cast<TScrollBar*>(Sender);
    if (bar == sbVert) {
        // A page is as many lines as are visible: with 20 visible lines and ScrollPos at 40, page
        // down asks for 60 and page up for 20.
        if (ScrollCode == scPageUp) ScrollPos -= VisibleLineCount();
        if (ScrollCode == scPageDown) ScrollPos += VisibleLineCount();
        if (FScrollHint && ScrollCode == scEndScroll) FScrollHintWindow->ReleaseHandle();
        if (FScrollHint && ScrollCode == scTrack) {
            // Positions count from 0 while the hint and its handler count rows from 1, so
            // ScrollPos 0 reads "Row : 1".
            std::string text = "Row : " + std::to_string(ScrollPos + 1);
            if (OnScrollHint) OnScrollHint(this, ScrollPos + 1, text);
            // Measured after OnScrollHint, since the handler may have put in a longer text.
            TRect r = FScrollHintWindow->CalcHintRect(100, text);
            TPoint at = Mouse->CursorPos();
            // Moves the measured rectangle to the mouse, 10 pixels to its right: with the mouse at
            // 300, 200, a rectangle of 0, 0, 80, 18 becomes 310, 200, 390, 218.
            r = {r.Left + at.X + 10, r.Top + at.Y, r.Right + at.X + 10, r.Bottom + at.Y};
            FScrollHintWindow->SetCaption(text);
            FScrollHintWindow->SetColor(clInfoBk);
            FScrollHintWindow->ActivateHint(r, text);
        }
    }
    // ScrollByDelta takes a distance, so the bar's present position is taken off: a bar at 40 that
    // asks for 60 scrolls by 20.
    FView->ScrollByDelta(bar, ScrollPos - bar->Position());
    Invalidate();
}
// A flag and not a count: brackets do not nest, and the first EndUpdate ends them all.
void TQuillCustomMemo::BeginUpdate() { FLetRefresh = false; }
void TQuillCustomMemo::EndUpdate()
{
    // The flag goes back on before the two calls below, so whatever they ask through Refreshing
    // finds the bracket closed. They catch up on the longest line and the scroll bars, which may
    // have changed meanwhile.
    FLetRefresh = true;
    UpdateMaxLength();
    RefreshScrollBars(false);
}
// The face keeps the settings; the view takes them from there at its next step.
void TQuillCustomMemo::SetBorderStyle(TBorderStyle Value)
{
    FBorderStyle = Value;
    // The call carries no value, so the field has to be stored before it for the view to find the
    // new style in the settings.
    FView->ApplyBorderToGutter();
    Invalidate();
}
void TQuillCustomMemo::SetCtl3D(bool Value)
{
    FCtl3D = Value;
    FView->ApplyBorderToGutter();
    Invalidate();
}
void TQuillCustomMemo::SetBorderColor(TColor Value)
{
    FBorderColor = Value;
    Invalidate();
}
void TQuillCustomMemo::SetBandColor(TColor Value)
{
    if (FBandColor == Value) return;
    FBandColor = Value;
    Invalidate();
}
void TQuillCustomMemo::DrawMemoFrame(TCanvas& Canvas, TRect R, int Scheme)
{
    // A static member of TMemoView, like the gradient and the error wave below, so it draws from
    // its arguments and needs no state of a view.
    memo::TMemoView::DrawMemoFrame(Canvas, R, Scheme);
}
void TQuillCustomMemo::DrawGutterGradient(TCanvas& Canvas, TColor Color1, TColor Color2, bool Horizontal, TRect R,
                                          int Steps)
{
    memo::TMemoView::DrawGutterGradient(Canvas, Color1, Color2, Horizontal, R, Steps);
}
void TQuillCustomMemo::DrawErrorWave(TCanvas& Canvas, TRect R) { memo::TMemoView::DrawErrorWave(Canvas, R); }
void TQuillCustomMemo::GetLineStartStyle(int LineIndex, TStyle& Style) { FView->GetLineStartStyle(LineIndex, Style); }
void TQuillCustomMemo::DoLineBkColor(int LineNo, TColor& BkColor)
{
    // The handler changes BkColor in place; without one the caller's colour stands.
    if (OnLineBkColor) OnLineBkColor(this, LineNo, BkColor);
}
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
    // The view answers with a pointer and the memo with a value, so each call copies the rules. A
    // loop over many characters does better to ask once.
    return *FView->TokenRules(Styler);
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
memo::TGutterSnapshot TQuillCustomMemo::GutterSnapshot() { return FView->GutterSnapshot(); }
void TQuillCustomMemo::DefaultGutterDraw(TObject*, TCanvas& ACanvas, int LineNo, TRect rct)
{
    FView->DefaultGutterDraw(ACanvas, LineNo, rct);
}
void TQuillCustomMemo::SetActiveLine(int Value)
{
    // Stored before the view hears of the move. There is no test for an equal value, so setting
    // the same line again still reaches the view.
    FActiveLine = Value;
    FView->ActiveLineMoved(Value);
}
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
int TQuillCustomMemo::WrapLayout() { return FView->WrapLayout(); }

// Runs Replay with the lines laid out as they were at Width, where 0 stands for no wrapping, and
// then goes back to the present layout. It is for work whose line and column numbers belong to
// that other layout.
void TQuillCustomMemo::InWrapLayout(int Width, const std::function<void()>& Replay)
{
    // The lines already lie as Replay needs them, so both rewraps are saved.
    if (Width == WrapLayout()) return Replay();
    // A margin wrap at Width lays the lines out as any wrap at that width did; the settings
    // are put back however the replay ends.
    auto layOut = [this](TWordWrapStyle Style, int Margin) {
        // Wrapped lines are joined while the old settings are still in place, as in SetWordWrap;
        // wrapping again without this would treat the old breaks as real line ends.
        FView->JoinWrappedLines();
        FWordWrap = Style;
        FRightMargin = Margin;
        UpdateWrap();
    };
    // Copies, because layOut overwrites both fields.
    const TWordWrapStyle style = FWordWrap;
    const int margin = FRightMargin;
    // Set up before the first layOut, so an exception there or in Replay also brings the settings
    // back. It holds its captures by reference, so it has to stand after layOut, style and margin,
    // which then outlive it.
    auto restore = rtl::ScopeExit([&] { layOut(style, margin); });
    // A Width of 80 gives a margin wrap with FRightMargin at 80. A Width of 0 turns wrapping off
    // and leaves the margin as it was. During Replay, code that reads either field sees these
    // passing values.
    layOut(Width > 0 ? wwRightMargin : wwNone, Width > 0 ? Width : margin);
    Replay();
}

void TQuillCustomMemo::SetWordWrap(TWordWrapStyle Value)
{
    if (Value == FWordWrap) return;
    // The join comes before the new style is stored, and the scroll bars are refreshed last,
    // because wrapping changes the number of lines they span.
    FView->JoinWrappedLines();
    FWordWrap = Value;
    UpdateWrap();
    RefreshScrollBars(false);
    Invalidate();
}
// A load sets the longest length anew, and the widths painted lines showed are forgotten.
void TQuillCustomMemo::SetMaxLineLength(int Value)
{
    FMaxLength = Value;
    FView->ForgetWidestCells();
}
void TQuillCustomMemo::SetColorIndex(int Index, TColor Value)
{
    // Index 0 picks FBkColor, 1 picks FSelColor and any other number FSelBkColor. The reference
    // lets the comparison and the store below work on the same field.
    TColor& field = Index == 0 ? FBkColor : Index == 1 ? FSelColor : FSelBkColor;
    if (field == Value) return;
    field = Value;
    Invalidate();
}
void TQuillCustomMemo::DefaultGutterClick(TObject*, int LineNo)
{
    SetCurY(LineNo);
    // Works from the caret fields and not from LineNo, so the selection starts wherever SetCurY
    // has really put the caret. The length is then set to 0, which leaves nothing selected from an
    // earlier click or drag.
    SetSelStart(TextFromPos(FCurX, FCurY));
    SetSelLength(0);
    ClearSelection();
}

namespace {

// Gutter and GutterTo go to the gutter as a pair; Border goes to the memo first and from there to
// the gutter.
struct LookColors {
    TColor Gutter, GutterTo, Border;
};

// Indexed by TQuillMemoStyle; msCustom changes nothing.
constexpr LookColors Looks[] = {
    {0xFCE1CB, 0xE0A57D, 0x962D00}, {0xCFF0EA, 0x8CC0B1, 0x588060}, {0xECE2E1, 0xB39698, 0x947C7C},
    {0xFFFFFF, 0xCCD4D8, 0x808080}, {0xFFEFE3, 0xFFD2AF, 0xFFD2AF}, {0xF2F1F0, 0xC9C2BD, 0x5C534C},
    {clBtnFace, clBtnFace, 0x000000}, {0xA8C0C0, 0xF5F9FA, 0x962D00}, {clNone, clNone, clNone},
    {0xF8F7F6, 0xE8E0DB, 0x74706F}, {0xFDF8F1, 0xFCEFD5, 0xFDDE99}, {0xFCDBC1, 0xFCEBDC, 0xCEA27D},
    {clBtnFace, clBtnFace, 0x808080}, {0xFDF6EF, 0xF0DAC7, 0xC7B29F}, {0xFFFFFF, 0xEDE5E0, 0xD2CDC8},
    {0xBFBFBF, 0x919191, 0x6D6D6D}};

} // namespace

// Takes the gutter and border colours from the table. The style is used as an index without a
// range check, so a new TQuillMemoStyle value needs its row at the same place in Looks.
void TQuillCustomMemo::SetStyle(TQuillMemoStyle AStyle)
{
    if (AStyle != msCustom) {
        const LookColors& look = Looks[AStyle];
        FGutter->StoreColors(look.Gutter, look.GutterTo);
        SetBorderColor(look.Border);
    }
    // Outside the branch, so that msCustom too gives the gutter the memo's present border colour.
    // For the other styles SetBorderColor has just stored the new one.
    FGutter->SetBorderColor(FBorderColor);
    Invalidate();
}

void TQuillCustomMemo::SetComponentStyle(TQORStyle AStyle)
{
    // Indexed by TQORStyle, so the order here must follow that type and each of its values needs
    // an entry. Index 2 gives msOffice2003Olive, for example, and index 8 gives msCustom, which
    // keeps the colours as they are.
    static constexpr TQuillMemoStyle byName[] = {
        msOffice2003Blue,  msOffice2003Silver, msOffice2003Olive,  msOffice2003Classic, msOffice2007Luna,
        msOffice2007Obsidian, msWindowsXP,     msWhidbey,          msCustom,            msOffice2007Silver,
        msWindowsVista,    msWindows7,         msTerminal,         msOffice2010Blue,    msOffice2010Silver,
        msOffice2010Black};
    SetStyle(byName[AStyle]);
}

