// The memo's answers to its services: its lines, caret, selection and edits, and what each
// service asks of its own.
#pragma once

#include "memo/MemoAutoCorrect.h"
#include "memo/MemoLines.h"
#include "memo/MemoTokenizer.h"
#include "memo/MemoUndo.h"
#include "memo/QuillMemo.h"
#include "memo/services/MemoAutoCorrector.h"
#include "memo/services/MemoExporter.h"
#include "memo/services/MemoFinder.h"
#include "memo/services/MemoHints.h"
#include "memo/services/MemoPrinter.h"
#include "memo/view/MemoView.h"
#include "memo/services/MemoSettingsFile.h"

class TQuillCustomMemo::TServiceAccess final : public memo::TFinderOwner, public memo::TAutoCorrectorOwner, public memo::TPrinterOwner,
                                               public memo::TExporterOwner, public memo::THintsOwner,
                                               public memo::TSettingsFileOwner {
public:
    explicit TServiceAccess(TQuillCustomMemo& Memo) : FMemo(Memo) {}

    TQuillMemoStrings& Lines() override { return *FMemo.FLines; }
    std::string LineText(int Line) override { return FMemo.LineText(Line); }

    int CaretX() override { return FMemo.FCurX; }
    int CaretY() override { return FMemo.FCurY; }
    void SetCurX(int Value) override { FMemo.SetCurX(Value); }
    void SetCurY(int Value) override { FMemo.SetCurY(Value); }
    void StoreCaretX(int Value) override { FMemo.FCurX = Value; }
    memo::TSelectionBounds SelectionBounds() override
    {
        return {FMemo.FSelStartX, FMemo.FSelStartY, FMemo.FSelEndX, FMemo.FSelEndY};
    }
    void SetSelectionBounds(const memo::TSelectionBounds& Value) override
    {
        FMemo.FSelStartX = Value.StartX;
        FMemo.FSelStartY = Value.StartY;
        FMemo.FSelEndX = Value.EndX;
        FMemo.FSelEndY = Value.EndY;
    }
    void ClearSelection() override { FMemo.ClearSelection(); }
    int SelStart() override { return FMemo.SelStart(); }
    void SelectionChanged() override { FMemo.DoSelectionChange(); }

    bool ReadOnly() override { return FMemo.FReadOnly; }
    bool IsEditAllowed() override { return FMemo.IsEditAllowed(); }
    void PutLine(int Line, const std::string& Text) override { FMemo.PutLine(Line, Text); }
    void NoteEdit(int Line) override { FMemo.NoteEdit(Line); }
    void MarkModified(int Line) override { FMemo.MarkModified(Line); }
    void AddUndoStep(std::unique_ptr<TUndo> Step) override { FMemo.AddUndoStep(Step.release()); }
    void ApplyUndoStep(std::unique_ptr<TUndo> Step) override
    {
        Step->Memo = &FMemo;
        Step->PerformRedo();
        FMemo.AddUndoStep(Step.release());
    }
    void RewrapEdits() override { FMemo.RewrapEdits(); }
    void LinesChanged() override { FMemo.LinesChanged(); }
    void Invalidate() override { FMemo.Invalidate(); }

    // Finding.
    bool InOneWord(char32_t Before, char32_t After) override { return FMemo.InOneWord(Before, After); }
    int TextFromPos(int X, int Y) override { return FMemo.TextFromPos(X, Y); }
    bool ReportsFoundText() override { return static_cast<bool>(FMemo.OnTextFound); }
    void TextFound(int X, int Y) override { FMemo.OnTextFound(&FMemo, X, Y); }

    // Auto-correct.
    TAutoCorrect& AutoCorrect() override { return *FMemo.FAutoCorrect; }
    std::string WordTillCursor() override { return FMemo.WordTillCursor(); }
    bool ReportsWordComplete() override { return static_cast<bool>(FMemo.OnWordComplete); }
    void WordComplete(const std::string& Word, std::string& Replacement) override
    {
        FMemo.OnWordComplete(&FMemo, Word, Replacement);
    }

    // Printing and exporting.
    TFont& Font() override { return *FMemo.FFont; }
    std::string Selection() override { return FMemo.Selection(); }
    void LineStartStyle(int Line, TStyle& Style) override { FMemo.GetLineStartStyle(Line, Style); }
    TPrintOptions& PrintOptions() override { return *FMemo.FPrintOptions; }
    TQuillGutter& Gutter() override { return *FMemo.FGutter; }
    TQuillCustomMemoStyler* SyntaxStyles() override { return FMemo.SyntaxStyles(); }
    TWinControl& Host() override { return FMemo; }
    void ForgetPrintAdvances() override
    {
        FMemo.FView->ForgetPrintAdvances();
    }
    const memo::TPrintedRowTable& PrintedRowTable(TCanvas& Canvas, const memo::TPageLayout& Page) override
    {
        return FMemo.PrintedRowTable(Canvas, Page);
    }
    TPrintRows PrintedRowSpan(const memo::TPrintedRowTable& Table, int Line, int From, int To, int Columns, int Height) override
    {
        return TQuillCustomMemo::PrintedRowSpan(Table, Line, From, To, Columns, Height);
    }
    void PaintPrintedLine(TCanvas& Canvas, int Line, const TRect& Rect, TStyle& Style, TPrintRows Rows) override
    {
        FMemo.PaintLine(Canvas, Line, -1, Rect, plPrint, Style, Rows);
    }

    // Exporting.
    TCharStyle& UrlStyle() override { return *FMemo.FUrlStyle; }
    TColor BkColor() override { return FMemo.FBkColor; }
    bool CopiesAs(TMemoClipboardFormat Format) override { return FMemo.FClipboardFormats.Contains(Format); }
    void OrderedSelection(int& SX, int& SY, int& EX, int& EY) override { FMemo.OrderedSelection(SX, SY, EX, EY); }
    int WrapGroupStart(int Line) override { return FMemo.WrapGroupStart(Line); }
    memo::TTokenRules ActiveTokenRules() override { return FMemo.TokenRules(FMemo.ActiveStyler()); }
    memo::TRunLook LookOfRun(const TStyle& Style, bool ElementBackgroundAsSet) override
    {
        return FMemo.LookOfRun(Style, ElementBackgroundAsSet);
    }

    // Hints.
    const TQuillCustomMemoStyler* ActiveStyler() override { return FMemo.ActiveStyler(); }
    bool CaseSensitive() override { return FMemo.FCaseSensitive; }
    void GetParameterHintToken(std::string& Token, int& Index, bool& Show, bool& Handled) override
    {
        FMemo.GetParameterHintToken(Token, Index, Show, Handled);
    }
    void DoGetParameterHint(const std::string& Token, std::string& Hint, bool& Handled) override
    {
        FMemo.DoGetParameterHint(Token, Hint, Handled);
    }
    bool AsksParameterHint() override { return static_cast<bool>(FMemo.OnGetParameterHint); }
    void AskParameterHint(const std::string& Token, std::string& Hint, bool& Handled) override
    {
        FMemo.OnGetParameterHint(&FMemo, Token, Hint, Handled);
    }
    void RetrievedParameterHint(const std::string& Token, std::string& Part2) override
    {
        if (FMemo.OnRetrievedParameterHint) FMemo.OnRetrievedParameterHint(&FMemo, Token, Part2);
    }
    bool AsksHoverHint(memo::THoverHintSource Source) override { return static_cast<bool>(HoverHandler(Source)); }
    void AskHoverHint(memo::THoverHintSource Source, TPoint At, const std::string& Value, std::string& Hint, bool& Show) override
    {
        HoverHandler(Source)(&FMemo, At.X, At.Y, Value, Hint, Show);
    }
    std::string WordAtXY(int X, int Y) override { return FMemo.WordAtXY(X, Y); }
    std::string TokenAtXY(int X, int Y) override { return FMemo.TokenAtXY(X, Y); }
    void DefaultHintShow(TMessage& Message) override { FMemo.TCustomControl::HandleHintShow(Message); }
    int ScreenRowOfLine(int Line) override
    {
        return FMemo.FoldingActive() ? FMemo.DisplayRowFromLine(Line) - FMemo.DisplayRowFromLine(FMemo.FTopLine) : Line - FMemo.FTopLine;
    }
    int LineAtScreenRow(int Row) override
    {
        return FMemo.FoldingActive() ? FMemo.LineFromDisplayRow(FMemo.DisplayRowFromLine(FMemo.FTopLine) + Row) : FMemo.FTopLine + Row;
    }
    int VisibleLineCount() override { return FMemo.VisibleLineCount(); }
    int RowHeight() override { return FMemo.FCellSize.H; }
    TRect TextAreaRect() override { return FMemo.TextAreaRect(); }
    int ScrolledColumnX(int Line, int Col) override { return FMemo.ColumnX(Line, Col) - FMemo.FLeftCol * FMemo.FCellSize.W; }
    int ColumnAtClientX(int Line, int X) override { return FMemo.ColumnAtClientX(Line, X, false); }
    int ShownGutterWidth() override { return FMemo.FGutter->Visible() ? FMemo.FGutter->Width() : 0; }
    TPoint ClientToScreen(TPoint P) override { return FMemo.ClientToScreen(P); }
    TQuillHintForm& HintForm() override { return *FMemo.FHintForm; }
    TTimer& HintTimer() override { return *FMemo.FHintTimer; }
    bool ShowsHints() override { return FMemo.ShowHint(); }
    bool HintShowing() override { return FMemo.FHintShowing; }
    void SetHintShowing(bool Value) override { FMemo.FHintShowing = Value; }
    bool AutoHintAllowed() override { return FMemo.FAllowAutoHint; }
    TAutoHintParameters AutoHintParameters() override { return FMemo.FAutoHintParameters; }
    void StoreAutoHintParameters(TAutoHintParameters Value) override { FMemo.FAutoHintParameters = Value; }
    void StoreAutoHintParameterDelay(int Value) override { FMemo.FAutoHintParameterDelay = Value; }
    TAutoHintParameterPosition AutoHintParameterPosition() override { return FMemo.FAutoHintParameterPosition; }

    // The settings file.
    memo::TMemoPlainSettings PlainSettings() override
    {
        return {FMemo.FAutoHintParameters,
                FMemo.FAutoHintParameterPosition,
                FMemo.FAutoHintParameterDelay,
                FMemo.FAutoIndent,
                FMemo.FBkColor,
                FMemo.FBlockColor,
                FMemo.FBlockLineColor,
                FMemo.FBreakpointColor,
                FMemo.FBreakpointTextColor,
                FMemo.FBlockShow,
                FMemo.FCaseSensitive,
                FMemo.FDelErase,
                FMemo.FEnhancedHomeKey,
                FMemo.FHiddenCaret,
                FMemo.FHideSelection,
                FMemo.FReadOnly,
                FMemo.FRightMargin,
                FMemo.FRightMarginColor,
                FMemo.FShowRightMargin,
                FMemo.FSmartTabs,
                FMemo.FTabSize,
                FMemo.FTrimTrailingSpaces,
                FMemo.FUndoLimit,
                FMemo.FUrlAware,
                FMemo.FUseStyler,
                FMemo.FWantTab,
                FMemo.FWordWrap};
    }
    void StorePlainSettings(const memo::TMemoPlainSettings& Value) override
    {
        FMemo.FAutoHintParameters = Value.AutoHintParameters;
        FMemo.FAutoHintParameterPosition = Value.AutoHintParameterPosition;
        FMemo.FAutoHintParameterDelay = Value.AutoHintParameterDelay;
        FMemo.FAutoIndent = Value.AutoIndent;
        FMemo.FBkColor = Value.BkColor;
        FMemo.FBlockColor = Value.BlockColor;
        FMemo.FBlockLineColor = Value.BlockLineColor;
        FMemo.FBreakpointColor = Value.BreakpointColor;
        FMemo.FBreakpointTextColor = Value.BreakpointTextColor;
        FMemo.FBlockShow = Value.BlockShow;
        FMemo.FCaseSensitive = Value.CaseSensitive;
        FMemo.FDelErase = Value.DelErase;
        FMemo.FEnhancedHomeKey = Value.EnhancedHomeKey;
        FMemo.FHiddenCaret = Value.HiddenCaret;
        FMemo.FHideSelection = Value.HideSelection;
        FMemo.FReadOnly = Value.ReadOnly;
        FMemo.FRightMargin = Value.RightMargin;
        FMemo.FRightMarginColor = Value.RightMarginColor;
        FMemo.FShowRightMargin = Value.ShowRightMargin;
        FMemo.FSmartTabs = Value.SmartTabs;
        FMemo.FTabSize = Value.TabSize;
        FMemo.FTrimTrailingSpaces = Value.TrimTrailingSpaces;
        FMemo.FUndoLimit = Value.UndoLimit;
        FMemo.FUrlAware = Value.UrlAware;
        FMemo.FUseStyler = Value.UseStyler;
        FMemo.FWantTab = Value.WantTab;
        FMemo.FWordWrap = Value.WordWrap;
    }
    TQuillActiveLineSettings& ActiveLineSettings() override { return *FMemo.FActiveLineSettings; }
    TAutoCompletion& AutoCompletion() override { return *FMemo.FAutoCompletion; }
    TQuillMarkerList& MarkerList() override { return *FMemo.FMarkerList; }

private:
    const TMemoHintEvent& HoverHandler(memo::THoverHintSource Source) const
    {
        return Source == memo::THoverHintSource::Word ? FMemo.OnHintForWord : FMemo.OnHintForToken;
    }

    TQuillCustomMemo& FMemo;
};
