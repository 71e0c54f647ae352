// The memo's view: the font and its measures, the text area's geometry, scrolling, soft wrap,
// the columns characters take, painting the lines, the gutter and the frame, and the caret.
#pragma once

#include "memo/QuillMemo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace memo {

// Shows the memo's lines: lays them out, scrolls and paints them; the memo's view members hand
// their work to it.
class TMemoView {
public:
    using RunLook = TQuillCustomMemo::RunLook;
    using PageLayout = TQuillCustomMemo::PageLayout;
    using WrapChange = TQuillCustomMemo::WrapChange;
    using TBidiLayout = TQuillCustomMemo::TBidiLayout;
    using TBidiPiece = TQuillCustomMemo::TBidiPiece;
    using TLongPiece = TQuillCustomMemo::TLongPiece;
    using TLongLine = TQuillCustomMemo::TLongLine;
    using TPrintedRowFill = TQuillCustomMemo::TPrintedRowFill;
    using TPrintedRowTable = TQuillCustomMemo::TPrintedRowTable;

    explicit TMemoView(TQuillCustomMemo& Memo) : FMemo(Memo) {}
    TMemoView(const TMemoView&) = delete;
    TMemoView& operator=(const TMemoView&) = delete;

    void FontChanged();
    void ApplyFont();
    void SetFont(const TFont& Value);
    TRect TextAreaRect() const;
    int TextClickX(int X) const;
    TRect FoldingColumnRect() const;
    TRect CharCellRect(int Col, int Row) const;
    TRect LineRowRect(int VisibleIndex) const;
    TCellPos PointToCell(int X, int Y);
    void MouseToCursor(int X, int Y, int& CursorX, int& CursorY);
    TFullPos CharFromPos(int X, int Y);
    int LineAtRow(int Row) const;
    int VisibleRange(int Index);
    void ScrollCaretIntoView();
    void RefreshScrollBars(bool Repaint);
    void UpdateGutterHeight();
    void UpdateLayout();
    void SetScrollBars(TScrollStyle Value);
    void Resize();
    void Paint();
    void UpdateCaret(bool Show);
    void HandleSetFocus(TMessage& Message);
    void RestartCaretBlink();
    void HandleKeyUp(unsigned short& Key, TShiftState Shift);
    void HandleKillFocus(TMessage& Message);
    void HandleEraseBkgnd(TMessage& Message);
    void HandleGetDlgCode(TMessage& Message);
    void CMWantSpecialKey(TMessage& Message);
    void SetHiddenCaret(bool Value);
    void SetTopLine(int Value);
    void SetLeftCol(int Value);
    void ScrollByDelta(TScrollBar* Bar, int Delta);
    void VertScrollChanged();
    void HorzScrollChanged();
    void HandleScrollBarScroll(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos);
    void BeginUpdate();
    void EndUpdate();
    void SetBorderStyle(TBorderStyle Value);
    void SetCtl3D(bool Value);
    void SetBorderColor(TColor Value);
    void SetBandColor(TColor Value);
    static void DrawMemoFrame(TCanvas& Canvas, TRect R, int Scheme);
    static void DrawGutterGradient(TCanvas& Canvas, TColor Color1, TColor Color2, bool Horizontal, TRect R, int Steps);
    static void DrawErrorWave(TCanvas& Canvas, TRect R);
    void GetLineStartStyle(int LineIndex, TStyle& Style);
    void DoLineBkColor(int LineNo, TColor& BkColor);
    RunLook LookOfRun(const TStyle& Q, bool ElementBackgroundAsSet) const;
    void PaintLine(TCanvas& Canvas, int LineIndex, int DisplayRow, TRect Rect, TPaintLineMode Mode, TStyle& Style, TPrintRows Rows = {});
    std::string Lookup(int X, int Y, const std::function<bool(char32_t)>& IsDelimiter) const;
    bool WordIsURL(const std::string& S) const;
    memo::TTokenRules TokenRules(const TQuillCustomMemoStyler* Styler) const;
    bool IsWordDelimiter(char32_t Ch) const;
    bool IsTokenDelimiter(char32_t Ch) const;
    std::string WordAtXY(int X, int Y) const;
    std::string TokenAtXY(int X, int Y) const;
    std::string FullWordAtXY(int X, int Y) const;
    std::string WordAtCursorPos(int& Pos);
    std::string WordAtCursor();
    std::string FullWordAtCursor();
    std::string WordTillCursor();
    std::string FormatLineNumber(int N, int& X);
    void FitGutterToLineNumbers();
    void DefaultGutterDraw(TCanvas& ACanvas, int LineNo, TRect rct);
    void DefaultGutterClick(int LineNo);
    void SetStyle(TQuillMemoStyle AStyle);
    void SetComponentStyle(TQORStyle AStyle);
    void SetActiveLine(int Value);
    int MoveInPiece(int Line, const TBidiPiece& Piece, int At, int Dir);
    TLongLine* LongLine(int Line, std::string&& Text);
    TBidiPiece BidiPiece(int Line, int Col);
    const TPrintedRowTable& PrintedRowTable(TCanvas& Canvas, const PageLayout& Page);
    static TPrintRows PrintedRowSpan(const TPrintedRowTable& Table, int Line, int From, int To, int Columns, int Height);
    std::vector<int> ColumnOffsets(std::u32string_view Text);
    int ColumnX(int Line, int Col);
    int ColumnAtX(int Line, int X, bool Nearest = true);
    int ClientColumnX(int Line, int Col);
    int ColumnAtClientX(int Line, int X, bool Nearest = true);
    int WrapGroupStart(int Line) const;
    int LogicalLineIndex(int Line);
    void NoteWrapEdit(int From, int To);
    void LineInserted(int Index);
    void LineRemoved(int Index);
    void WrapLines();
    void UnwrapLines();
    void UpdateWrap();
    void RewrapEdits();
    void SetWordWrap(TWordWrapStyle Value);
    // Exchanges the line bitmap canvas's brush and font colours.
    void SwapLineBitmapColors();
    int PrintClusterAdvance(TCanvas& Canvas, std::u32string_view Cluster, int CharWidth);
    void SetColorIndex(int Index, TColor Value);

private:
    // The whole columns the caret keeps right of it when the text scrolls for it.
    int CaretRoom(int LastCol) const;
    void PrepareLineBitmap();
    void PaintGutter();
    void PaintMarginAndCorners();
    void PaintFoldingCell(int Row, int& Line, int& OpenRegions, TStyle& Style);
    void ApplyBorderToGutter();
    // Drops the cached start states edits made stale, on the lines up to UpTo.
    void ClearDirtyStyleCache(int UpTo);
    const TBidiLine* BidiLayout(std::string_view Text, bool RightToLeft, const std::vector<TBidiStyle>& Styles);
    std::unique_ptr<TBidiLine> LayOut(std::u32string_view Text, bool RightToLeft, const std::vector<TBidiStyle>& Styles);
    // The layout of the whole of Line, when it is laid out whole.
    const TBidiLine* LineLayout(int Line);
    // The kept long line Line, while the lines are unchanged since it was read; else none.
    TLongLine* KeptLongLine(int Line);
    // The start state of Line, looked up without telling anybody of the cache it fills.
    TStyle QuietLineStartStyle(int Line);
    // Its pieces laid out up to the one column Col lies in, or (ToX) whose room holds X pixels.
    void ExtendPieces(TLongLine& Long, int Col, bool ToX = false);
    // The piece column Col lies in (a column where two pieces meet lies in the second, one past
    // the end in the last), and the piece whose room holds X: from the pieces laid out so far.
    static size_t PieceOfColumn(const TLongLine& Long, int Col);
    static size_t PieceAtX(const TLongLine& Long, int X);
    TBidiPiece PieceOf(const TLongLine& Long, size_t Index);
    // Pixels from the line's start to Col: inside a laid-out piece, from the layout unless
    // Measured asks for the characters' measures.
    int LongColumnX(TLongLine& Long, int Col, bool Measured = false);
    // The laid-out piece whose measured room holds X, pixels from the line's start.
    TBidiPiece BidiPieceAtX(int Line, int X);
    // Bold and italic of the line's runs as the styler gives them.
    std::vector<TBidiStyle> BidiStyles(int Line);
    // The bold and italic of a piece's runs, read from the nearest mark before it.
    void StylePiece(const TLongLine& Long, TLongPiece& Piece);
    int ClusterAdvance(std::u32string_view Cluster);
    int CharAdvance(char32_t Ch);
    int PrintAdvance(TCanvas& Canvas, char32_t Ch, int CharWidth);
    // The rows Text takes in print when a row holds Columns characters of CharWidth; Starts,
    // when given, receives the column each row of a text that is not all ASCII begins at, and
    // its length after them.
    int PrintedRows(TCanvas& Canvas, std::string_view Text, int Columns, int CharWidth, std::vector<int>* Starts = nullptr);
    // Pixels from the start of Line, whose text is Text, to column Col by the characters' measured advances.
    int MeasuredColumnX(std::string_view Text, int Col);
    // The wrap width in characters; 0 without word wrap.
    int WrapWidth();
    std::vector<WrapChange> WrapChanges(int Width, int From, int To) const;
    void ApplyWrapInPlace(std::vector<WrapChange>& Changes);
    void RebuildWrapped(std::vector<WrapChange>& Changes);
    // Cuts the logical lines on lines From..To at Width (joins them for 0),
    // keeping caret and selection on their text; false when no line changed.
    bool Rewrap(int Width, int From, int To);
    void RelayoutAfterWrap();

    TQuillCustomMemo& FMemo;
};

} // namespace memo
