// The memo's view: the font and its measures, the text area's geometry, scrolling, soft wrap,
// the columns characters take, painting the lines, the gutter and the frame, and the caret.
#pragma once

#include "memo/MemoGeometry.h"
#include "memo/MemoLineMarks.h"
#include "memo/MemoLines.h"
#include "memo/MemoPrintLayout.h"
#include "memo/MemoTokenizer.h"
#include "memo/document/MemoFolds.h"
#include "memo/view/MemoBidiPiece.h"
#include "memo/view/MemoPaintState.h"
#include "memo/view/MemoPrintedRowFill.h"
#include "memo/view/MemoViewOwner.h"
#include "platform/graphics/BidiLine.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace memo {

// Shows the memo's lines: lays them out, scrolls and paints them; the memo's view members hand
// their work to it, and it asks the memo through its owner.
class TMemoView final : public TPrintMeasures {
public:
    using RunLook = TRunLook;
    using PageLayout = TPageLayout;
    // A logical line (from Start, OldCount lines) to be shown as Pieces.
    struct WrapChange {
        int Start;
        int OldCount;
        std::vector<std::string> Pieces;
    };
    // Lines longer than this are laid out by pieces: a layout of them all at once would cost
    // more than a screen of them is worth.
    static constexpr size_t LongestBidiLine = 16384;
    // Columns read past a screen row's right edge, so that the last word shown is whole.
    static constexpr size_t LookAheadColumns = 4096;
    // A line longer than LongestBidiLine as last read: its text, kept while the lines are
    // unchanged so a paint, a page or a caret move far along it does not copy it, and the pieces
    // it is laid out by, from its start up to where they were last needed. Each piece stands
    // where the one before it ends as drawn: one holding right-to-left script as its layout (in
    // the bold and italic of its runs, read by the tokenizer from the line's marks) is as wide as
    // that layout, any other as its characters' measures. A change of the line keeps the pieces
    // before it.
    struct TLongPiece {
        size_t Byte = 0, End = 0;
        int From = 0, Count = 0;
        int X = 0;
        // The room its characters take by their measure, and the room it takes as drawn.
        int Advance = 0, Width = 0;
        bool Laid = false;
        std::vector<TBidiStyle> Styles;
        // The text its styles were read from ends at this byte.
        size_t Reach = 0;
    };
    struct TLongLine {
        const TQuillMemoStrings* List = nullptr;
        int Line = -1;
        unsigned long long Revision = 0;
        std::string Text;
        // Names this Text among the texts kept, for the tokenizer's marks; and the bytes before
        // its first that is not ASCII. Both are found as the text is kept, so a paint or a caret
        // blink at the end of the line does not read it again.
        unsigned long long Version = 0;
        size_t AsciiBytes = 0;
        // The state the line starts in, for which its pieces' styles were read.
        TStyle Start;
        std::vector<TLongPiece> Pieces;
        unsigned Used = 0;
        bool Complete() const noexcept { return !Pieces.empty() && Pieces.back().End >= Text.size(); }
        // Whether its first Columns characters are ASCII alone (one byte and one cell each).
        bool AsciiPrefix(size_t Columns) const noexcept { return std::min(Columns, Text.size()) <= AsciiBytes; }
    };

    explicit TMemoView(TViewOwner& Owner);
    ~TMemoView();
    TMemoView(const TMemoView&) = delete;
    TMemoView& operator=(const TMemoView&) = delete;

    void FontChanged();
    void ApplyFont();
    void SetFont(const TFont& Value);
    TRect TextAreaRect() const;
    // Where the text lies and the cell size, the font measured first if it was not yet.
    TTextGeometry TextGeometry();
    TTextGeometry TextGeometryAsMeasured() const;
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
    void Paint();
    void UpdateCaret(bool Show);
    // The caret as the focus comes and goes, and after a key.
    void FocusGained();
    void FocusLost();
    void KeyReleased();
    void RestartCaretBlink();
    void SetTopLine(int Value);
    void SetLeftCol(int Value);
    void ScrollByDelta(TScrollBar* Bar, int Delta);
    void VertScrollChanged();
    void HorzScrollChanged();
    // The gutter takes the place the border style leaves it.
    void ApplyBorderToGutter();
    TCellSize CellSize() const noexcept { return FCellSize; }
    static void DrawMemoFrame(TCanvas& Canvas, TRect R, int Scheme);
    static void DrawGutterGradient(TCanvas& Canvas, TColor Color1, TColor Color2, bool Horizontal, TRect R, int Steps);
    static void DrawErrorWave(TCanvas& Canvas, TRect R);
    void GetLineStartStyle(int LineIndex, TStyle& Style);
    RunLook LookOfRun(const TStyle& Q, bool ElementBackgroundAsSet) const;
    void PaintLine(TCanvas& Canvas, int LineIndex, int DisplayRow, TRect Rect, TPaintLineMode Mode, TStyle& Style, TPrintRows Rows = {});
    std::string Lookup(int X, int Y, const std::function<bool(char32_t)>& IsDelimiter) const;
    bool WordIsURL(const std::string& S) const;
    // The rules the lines are tokenized with: those read last while the styler and the settings
    // still hold what they were read from, so painting line after line reads them once.
    std::shared_ptr<const memo::TTokenRules> TokenRules(const TQuillCustomMemoStyler* Styler) const;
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
    // What painting the gutter reads now.
    TGutterSnapshot GutterSnapshot();
    // The view's part of a move of the active line to Value.
    void ActiveLineMoved(int Value);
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
    // The first row of logical line Logical; past the last, as far past the last row.
    int LogicalLineStart(int Logical);
    void NoteWrapEdit(int From, int To);
    void LineInserted(int Index);
    void LineRemoved(int Index);
    void WrapLines();
    void UnwrapLines();
    void UpdateWrap();
    void RewrapEdits();
    // Joins the lines a wrap cut, before the wrap style changes.
    void JoinWrappedLines();
    // The width the lines are wrapped at now, 0 when they are not wrapped.
    int WrapLayout();
    int PrintClusterAdvance(TCanvas& Canvas, std::u32string_view Cluster, int CharWidth) override;
    // Repaints the row of Line and Below pixels under it.
    void InvalidateLineRow(int Line, int Below);
    // What the view keeps of the lines goes stale: an edit of line Line, a new text, a page
    // layout that measures characters on its own canvas.
    void NoteEdit(int Line);
    void ForgetWidestCells() { FWidestCells = 0; }
    void ForgetLineStates();
    void ForgetPrintAdvances();
    void ForgetLogicalFrom(int Line)
    {
        if (Line <= FLogicalFrom) FLogicalFrom = -1;
    }

private:
    TViewParts Parts() const { return FOwner.Parts(); }
    // Shows, hides and sizes the bars for the text and the room once; whether a bar was shown or hidden.
    bool PlaceScrollBars();
    bool FoldingActive() const;
    // The logical line of the active line.
    int ActiveLogicalLine();
    // The line the gutter row given Number shows: with folding the line at display row Number,
    // else the first row of logical line Number.
    int GutterRowLine(int Number);
    // The marks beside the gutter row of Line, the first row of its logical line.
    TGutterMarks GutterMarks(int Line, int ActiveLogical);
    // The whole columns the caret keeps right of it when the text scrolls for it.
    int CaretRoom(int LastCol) const;
    void PrepareLineBitmap();
    void PaintGutter();
    void PaintMarginAndCorners();
    void PaintFoldingCell(const TPaintSnapshot& Snapshot, int Row, int& Line, int& OpenRegions, TStyle& Style);
    // What painting reads of the memo now; the columns shown and the top line's display row
    // only on screen.
    TPaintSnapshot Snapshot(TPaintLineMode Mode);
    TRunColours RunColours() const;
    void PaintLine(const TPaintSnapshot& Snapshot, TCanvas& Canvas, int LineIndex, int DisplayRow, TRect Rect,
                   TPaintLineMode Mode, TStyle& Style, TPrintRows Rows);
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
    // Text wrapped within the view's width is shown from its first column.
    bool WrapFitsView();

    TViewOwner& FOwner;
    // The snapshot of the gutter being painted, which its default mark painter reads; none between paints.
    const TGutterSnapshot* FGutterPainting = nullptr;
    // The cell every character of the memo font takes.
    TCellSize FCellSize;
    // Where the caret was last placed, and a blink time read from the desktop, to be written back.
    unsigned FCaretX = 0, FCaretY = 0;
    unsigned FCaretTime = 0;
    bool FletgetCaretTime = false;
    // The gutter width given by the program or settings, and the width the fit last set (-1: none).
    int FGutterGivenWidth = 0;
    int FGutterFittedWidth = -1;
    // One row of text is drawn here before it is copied to the control; its canvas holds the
    // memo font, which the view measures characters with.
    std::unique_ptr<TBitmap> FLineBitmap;
    bool FApplyingFont = false;
    // The memo font draws bold wider than regular, so bold is not drawn.
    bool FNoRealFixedWidth = false;
    // The top line's start state as last painted; lines at and below FStyleDirtyFrom may hold
    // stale cached lexer states (-1: none).
    int FbackupTopLine = -1;
    TStyle FBackupTopStyle;
    int FStyleDirtyFrom = -1;
    // Where the long lines painted last can be tokenized on from.
    memo::TLineMarks FLineMarks;
    // The token rules read last; a caller keeps its own share while it tokenizes.
    mutable std::shared_ptr<const memo::TTokenRules> FTokenRules;
    // Advances of the characters beyond ASCII measured in the memo font; emptied when it changes.
    std::unordered_map<char32_t, int> FAdvances;
    // The room a cluster (what reads as one character) takes: the whole of it drawn as one,
    // measured once; its first character takes it and the others none.
    std::map<std::u32string, int, std::less<>> FClusterAdvances;
    // A line holding right-to-left script is laid out whole, so its runs stand in reading order
    // and the caret, clicks, selection and painting take their places from that layout: none for
    // a line without such script. A line longer than one layout is made for is laid out by pieces
    // that begin after a Latin letter (where no reordering reaches across), each read from the
    // left and standing where its first column's measure puts it; only the pieces asked for are
    // laid out. The last few layouts are kept by their text and styles; emptied when the font
    // changes.
    struct TBidiLayout {
        std::string Text;
        std::vector<TBidiStyle> Styles;
        std::unique_ptr<TBidiLine> Layout;
    };
    std::vector<TBidiLayout> FBidiLayouts;
    std::vector<TLongLine> FLongLines;
    unsigned FLongClock = 0;
    unsigned long long FLongVersions = 0;
    // On paper characters take the width the printer's font gives them: a character of the
    // fixed font CharWidth, any other its own measure on the printing canvas, so a row breaks
    // where its drawn text reaches the margin. Emptied with each page layout.
    std::unordered_map<char32_t, int> FPrintAdvances;
    // A cluster (an emoji sequence, a flag) takes the width it is drawn at as one.
    std::map<std::u32string, int, std::less<>> FPrintClusterAdvances;
    TPrintedRowTable FPrintedRowTable;
    // The most cells a painted line takes where wide characters make that more than its length;
    // the horizontal scroll range reaches it, so the end of such a line can be scrolled to.
    int FWidestCells = 0;
    bool FWidestGrew = false;
    // Lines edited since the last wrap (-1: none), and a wrap in progress.
    int FWrapDirtyFrom = -1, FWrapDirtyTo = -1;
    bool FRewrapping = false;
    // LogicalLineIndex's last answer: line FLogicalFrom is logical line FLogicalIndex (-1: none).
    int FLogicalFrom = -1, FLogicalIndex = 0;
};

} // namespace memo
