// What the memo's view asks of the memo: its control and scroll bars, its lines, folds and marks,
// its settings and looks, the scroll position, the caret and selection, and the events a view
// raises. One adaptor on the memo's side answers it.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/ControlEnums.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"

#include <string>

class TCanvas;
class TCharStyle;
class TCodeFolding;
class TCustomControl;
class TFont;
class TQuillActiveLineSettings;
class TQuillCustomMemoStyler;
class TQuillGutter;
class TQuillMarkerList;
class TQuillMemoStrings;
class TScrollBar;
enum TWordWrapStyle : int;
enum TScrollMode : int;

namespace memo {

class TMemoDocument;
class TMemoFolds;
class TMemoMarks;

// The memo's settings the view lays out, scrolls and paints by, read at once.
struct TViewSettings {
    TScrollStyle ScrollBars = ssNone;
    TWordWrapStyle WordWrap{};
    TScrollMode ScrollMode{};
    TBorderStyle BorderStyle = bsSingle;
    bool Ctl3D = true;
    TColor BorderColor = clGray;
    // Pixels between the gutter and the text.
    int Margin = 0;
    int RightMargin = 0;
    bool ShowRightMargin = false;
    TColor RightMarginColor = clGray;
    TColor BkColor = clWhite, SelColor = clWhite, SelBkColor = clNavy, BandColor = clNone;
    TColor BreakpointColor = clRed, BreakpointTextColor = clWhite;
    bool HideSelection = false;
    bool BlockShow = false;
    TColor BlockColor = clAqua, BlockLineColor = clNone;
    bool CaseSensitive = false, UrlAware = false;
    // The caret is kept hidden.
    bool HiddenCaret = false;
    int ActiveLine = -1;
    // The longest line's length, and the line count it was measured at.
    int MaxLength = 0, MaxLengthCount = -1;
};

// The caret, and the ends of the selection and of the one before it: what a rewrap keeps on
// their text while the lines under them change.
struct TViewPositions {
    TPoint Caret, SelStart, SelEnd, PrevSel;
};

// A printed line's number, right-aligned in a field Field pixels wide; none where numbers are
// not printed.
struct TPrintedNumber {
    bool Shown = false;
    std::string Text;
    int Field = 0;
};

// The memo's parts the view lays out and paints with: its control and scroll bars, the document
// shown (the source's when the memo has one) with its folds and marks, and its looks.
struct TViewParts {
    TCustomControl& Control;
    TScrollBar& VertBar;
    TScrollBar& HorzBar;
    const TMemoDocument& Document;
    const TMemoFolds& Folds;
    TMemoMarks& Marks;
    // The looks: the memo font, the gutter, the active line, the folding column, markers, URLs.
    TFont& Font;
    TQuillGutter& Gutter;
    const TQuillActiveLineSettings& ActiveLineSettings;
    const TCodeFolding& CodeFolding;
    TQuillMarkerList& MarkerList;
    const TCharStyle& UrlStyle;
};

class TViewOwner {
public:
    virtual TViewParts Parts() = 0;
    // The control's own font, which its canvas takes at every paint, set to Font.
    virtual void SetControlFont(const TFont& Font) = 0;

    // The lines shown (the source's when the memo has one).
    virtual TQuillMemoStrings& Lines() = 0;
    // Writes a line as an edit of the memo.
    virtual void PutLine(int Line, const std::string& Text) = 0;

    virtual TViewSettings Settings() = 0;
    // The styler that colours the text (none while styling is off), and the one that would.
    virtual TQuillCustomMemoStyler* ActiveStyler() = 0;
    virtual TQuillCustomMemoStyler* EffectiveStyler() = 0;
    // The memo's own word tests, which a descendant may change.
    virtual bool IsWordDelimiter(char32_t Ch) = 0;
    virtual bool IsTokenDelimiter(char32_t Ch) = 0;
    virtual bool WordIsURL(const std::string& Word) = 0;

    // The scroll position; the Store members write it alone, nothing follows.
    virtual int TopLine() = 0;
    virtual int LeftCol() = 0;
    virtual void StoreTopLine(int Value) = 0;
    virtual void StoreLeftCol(int Value) = 0;
    virtual void StoreActiveLine(int Value) = 0;

    // The caret and the selection. SetCurX and SetCurY clamp and scroll as the memo does;
    // StorePositions writes them alone.
    virtual int CaretX() = 0;
    virtual int CaretY() = 0;
    virtual void SetCurX(int Value) = 0;
    virtual void SetCurY(int Value) = 0;
    virtual void StoreCaret(int X, int Y) = 0;
    virtual TViewPositions Positions() = 0;
    virtual void StorePositions(const TViewPositions& Value) = 0;
    // The selection from its start to its end, the start first.
    virtual void OrderedSelection(int& SX, int& SY, int& EX, int& EY) = 0;
    // The selection as text offsets.
    virtual int SelStart() = 0;
    virtual int SelLength() = 0;
    virtual void SetSelStart(int Value) = 0;
    virtual void SetSelLength(int Value) = 0;
    // Whether the system caret shows, as the view last made it.
    virtual bool CaretShown() = 0;
    virtual void StoreCaretShown(bool Value) = 0;

    // Refreshing off, the memo does not react to changes of its lines.
    virtual bool Refreshing() = 0;
    virtual void StoreRefreshing(bool Value) = 0;
    // The longest line measured again now, or when next asked for.
    virtual void UpdateMaxLength() = 0;
    virtual void ForgetMaxLength() = 0;

    // Events the view raises.
    virtual void TopLeftChanged() = 0;
    virtual void LineBkColor(int Line, TColor& BkColor) = 0;
    // Whether the gutter's rows are drawn by a painter (OnGutterDraw) at all.
    virtual bool DrawsGutterRows() = 0;

    // A printed line's number.
    virtual TPrintedNumber PrintedNumber(int Line, int CharWidth) = 0;
    // The drop place an internal drag shows, drawn over the text.
    virtual void PaintDropMark(TCanvas& Canvas) = 0;

protected:
    ~TViewOwner() = default;
};

} // namespace memo
