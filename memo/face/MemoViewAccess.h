// The memo's answers to its view: its control and scroll bars, lines, folds and marks, settings
// and looks, scroll position, caret and selection, and the events the view raises.
#pragma once

#include "memo/QuillMemo.h"
#include "memo/controller/MemoPointer.h"
#include "memo/document/MemoFolds.h"
#include "memo/document/MemoMarks.h"
#include "memo/services/MemoPrinter.h"
#include "memo/view/MemoViewOwner.h"

// Gives the view its way into the memo: each call reads or writes the memo's own fields, or passes
// on to one of its methods. Besides the reference to the memo, which must outlive it, the class
// keeps no state, so what the view stores here is what the memo sees at once. The Store methods
// put a value in place directly, while the Set methods run the memo's setters. Settings, Positions
// and Parts hand over whole groups of values, and the last methods raise the memo's events or ask
// its printer and pointer.
class TQuillCustomMemo::TViewAccess final : public memo::TViewOwner {
public:
    explicit TViewAccess(TQuillCustomMemo& Memo) : FMemo(Memo) {}

    memo::TViewParts Parts() override
    {
        // The parts are matched by position and dereferenced here, so all of them must exist
        // before the view first asks, and the order must follow TViewParts.
        TQuillCustomMemo& m = FMemo;
        return {m,        *m.sbVert, *m.sbHorz,              *m.FDocument,   *m.FFolds,      *m.FMarks,
                *m.FFont, *m.FGutter, *m.FActiveLineSettings, *m.FCodeFolding, *m.FMarkerList, *m.FUrlStyle};
    }
    // The base class is named because the memo's own SetFont hands the font back to the view.
    void SetControlFont(const TFont& Font) override { FMemo.TControl::SetFont(Font); }

    TQuillMemoStrings& Lines() override { return *FMemo.FLines; }
    void PutLine(int Line, const std::string& Text) override { FMemo.PutLine(Line, Text); }

    memo::TViewSettings Settings() override
    {
        // Matched by position too: FSelColor and FSelBkColor share a type, so swapping them would
        // compile without a word.
        const TQuillCustomMemo& m = FMemo;
        return {m.FScrollBars,    m.FWordWrap,         m.FScrollMode,      m.FBorderStyle,        m.FCtl3D,
                m.FBorderColor,   m.FMargin,           m.FRightMargin,     m.FShowRightMargin,    m.FRightMarginColor,
                m.FBkColor,       m.FSelColor,         m.FSelBkColor,      m.FBandColor,          m.FBreakpointColor,
                m.FBreakpointTextColor, m.FHideSelection, m.FBlockShow,     m.FBlockColor,         m.FBlockLineColor,
                m.FCaseSensitive, m.FUrlAware,         m.FHiddenCaret,     m.FActiveLine,         m.FMaxLength,
                m.FMaxLengthCount};
    }
    TQuillCustomMemoStyler* ActiveStyler() override { return FMemo.ActiveStyler(); }
    TQuillCustomMemoStyler* EffectiveStyler() override { return FMemo.EffectiveStyler(); }
    bool IsWordDelimiter(char32_t Ch) override { return FMemo.IsWordDelimiter(Ch); }
    bool IsTokenDelimiter(char32_t Ch) override { return FMemo.IsTokenDelimiter(Ch); }
    bool WordIsURL(const std::string& Word) override { return FMemo.WordIsURL(Word); }

    int TopLine() override { return FMemo.FTopLine; }
    int LeftCol() override { return FMemo.FLeftCol; }
    // The field alone changes; the memo's SetTopLine would go to the view again.
    void StoreTopLine(int Value) override { FMemo.FTopLine = Value; }
    void StoreLeftCol(int Value) override { FMemo.FLeftCol = Value; }
    void StoreActiveLine(int Value) override { FMemo.FActiveLine = Value; }

    int CaretX() override { return FMemo.FCurX; }
    int CaretY() override { return FMemo.FCurY; }
    void SetCurX(int Value) override { FMemo.SetCurX(Value); }
    void SetCurY(int Value) override { FMemo.SetCurY(Value); }
    void StoreCaret(int X, int Y) override { FMemo.StoreCaret(X, Y); }
    memo::TViewPositions Positions() override
    {
        const TQuillCustomMemo& m = FMemo;
        return {{m.FCurX, m.FCurY}, {m.FSelStartX, m.FSelStartY}, {m.FSelEndX, m.FSelEndY}, {m.FPrevSelX, m.FPrevSelY}};
    }
    // Writes the eight fields Positions reads, past SetCurX and SetCurY, so a value taken from
    // Positions and stored here brings back caret, selection and previous selection together.
    void StorePositions(const memo::TViewPositions& Value) override
    {
        TQuillCustomMemo& m = FMemo;
        m.FCurX = Value.Caret.X;
        m.FCurY = Value.Caret.Y;
        m.FSelStartX = Value.SelStart.X;
        m.FSelStartY = Value.SelStart.Y;
        m.FSelEndX = Value.SelEnd.X;
        m.FSelEndY = Value.SelEnd.Y;
        m.FPrevSelX = Value.PrevSel.X;
        m.FPrevSelY = Value.PrevSel.Y;
    }
    void OrderedSelection(int& SX, int& SY, int& EX, int& EY) override { FMemo.OrderedSelection(SX, SY, EX, EY); }
    int SelStart() override { return FMemo.SelStart(); }
    int SelLength() override { return FMemo.SelLength(); }
    void SetSelStart(int Value) override { FMemo.SetSelStart(Value); }
    void SetSelLength(int Value) override { FMemo.SetSelLength(Value); }
    bool CaretShown() override { return FMemo.FCaretVisible; }
    void StoreCaretShown(bool Value) override { FMemo.FCaretVisible = Value; }

    // False between the memo's BeginUpdate and EndUpdate.
    bool Refreshing() override { return FMemo.FLetRefresh; }
    void StoreRefreshing(bool Value) override { FMemo.FLetRefresh = Value; }
    void UpdateMaxLength() override { FMemo.UpdateMaxLength(); }
    // No length can be -1, so it marks the kept count as unknown.
    void ForgetMaxLength() override { FMemo.FMaxLengthCount = -1; }

    void TopLeftChanged() override
    {
        if (FMemo.OnTopLeftChanged) FMemo.OnTopLeftChanged(&FMemo);
    }
    void LineBkColor(int Line, TColor& BkColor) override { FMemo.DoLineBkColor(Line, BkColor); }
    bool DrawsGutterRows() override { return static_cast<bool>(FMemo.OnGutterDraw); }

    memo::TPrintedNumber PrintedNumber(int Line, int CharWidth) override
    {
        // With line numbers off the printer isn't asked, and the view gets a default
        // TPrintedNumber.
        if (!FMemo.FPrintOptions->PrintLineNumbers) return {};
        return {true, FMemo.FPrinter->PrintedLineNumber(Line), FMemo.FPrinter->PrintedNumberField(CharWidth)};
    }
    void PaintDropMark(TCanvas& Canvas) override { FMemo.FPointer->PaintDropMark(Canvas); }

private:
    TQuillCustomMemo& FMemo;
};
