// The memo's answers to its controller and its services: its lines, caret, selection, edits and
// view steps, and what each of them asks of its own.
#pragma once

#include "memo/MemoAutoCorrect.h"
#include "memo/MemoLines.h"
#include "memo/MemoTokenizer.h"
#include "memo/MemoUndo.h"
#include "memo/QuillMemo.h"
#include "memo/controller/MemoCaret.h"
#include "memo/controller/MemoCommands.h"
#include "memo/controller/MemoPointer.h"
#include "memo/services/MemoAutoCorrector.h"
#include "memo/services/MemoCompleter.h"
#include "memo/services/MemoExporter.h"
#include "memo/services/MemoFinder.h"
#include "memo/services/MemoHints.h"
#include "memo/services/MemoPrinter.h"
#include "memo/view/MemoView.h"
#include "memo/services/MemoSettingsFile.h"
#include "platform/ui/Timer.h"

// One object answers ten owner interfaces, and a question that several of them share is answered
// by a single override. It keeps nothing but a reference to the memo, so each answer shows the
// memo's state at the moment of the call. Controller and services thus share the memo's fields
// without knowing the memo. The methods named Store write a field and do nothing more, while
// SetCurX, SetTopLine and their like go through the memo's member with all its effects. Many
// events come as a pair, one method asking whether a handler is set and another calling it.
class TQuillCustomMemo::TServiceAccess final : public memo::TFinderOwner, public memo::TAutoCorrectorOwner, public memo::TPrinterOwner,
                                               public memo::TExporterOwner, public memo::THintsOwner,
                                               public memo::TSettingsFileOwner, public memo::TCaretOwner,
                                               public memo::TCommandsOwner, public memo::TCompleterOwner,
                                               public memo::TPointerOwner {
public:
    explicit TServiceAccess(TQuillCustomMemo& Memo) : FMemo(Memo) {}

    TQuillMemoStrings& Lines() override { return *FMemo.FLines; }
    std::string LineText(int Line) override { return FMemo.LineText(Line); }

    int CaretX() override { return FMemo.FCurX; }
    int CaretY() override { return FMemo.FCurY; }
    void SetCurX(int Value) override { FMemo.SetCurX(Value); }
    void SetCurY(int Value) override { FMemo.SetCurY(Value); }
    // Writes the column alone. SetCurX above goes through the caret keeper instead.
    void StoreCaretX(int Value) override { FMemo.FCurX = Value; }
    memo::TSelectionBounds SelectionBounds() override
    {
        // The bounds as they are stored. Use OrderedSelection where the start has to come before
        // the end.
        return {FMemo.FSelStartX, FMemo.FSelStartY, FMemo.FSelEndX, FMemo.FSelEndY};
    }
    void SetSelectionBounds(const memo::TSelectionBounds& Value) override
    {
        // Neither repaints nor reports: InvalidateSelection and SelectionChanged are separate
        // calls for the caller to make.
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
    // The memo's member takes a bare pointer, so ownership is given up here and passes to the
    // memo.
    void AddUndoStep(std::unique_ptr<TUndo> Step) override { FMemo.AddUndoStep(Step.release()); }
    void LinesMovedUnheard(int First, const std::function<int(int)>& Moved) override
    {
        // For lines moved without the usual report for each of them. What is remembered about
        // logical lines from First on no longer holds, and the marks are carried along by Moved,
        // which turns a line number into its new one. Leaving out either would keep line numbers
        // that point at the wrong text.
        FMemo.ForgetLogicalFrom(First);
        FMemo.FMarks->MoveWithLines(Moved);
    }
    void ApplyUndoStep(std::unique_ptr<TUndo> Step) override
    {
        // The step needs its memo before it can act. PerformRedo then makes the edit for the first
        // time, and only afterwards does the step go to the undo list, so the same code serves the
        // edit and its later redo.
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
    // Calls the handler without a check, so ReportsFoundText has to be asked first.
    void TextFound(int X, int Y) override { FMemo.OnTextFound(&FMemo, X, Y); }
    bool SoftWrapping() override { return FMemo.SoftWrapping(); }

    // Auto-correct.
    TAutoCorrect& AutoCorrect() override { return *FMemo.FAutoCorrect; }
    std::string WordTillCursor() override { return FMemo.WordTillCursor(); }
    bool ReportsWordComplete() override { return static_cast<bool>(FMemo.OnWordComplete); }
    void WordComplete(const std::string& Word, std::string& Replacement) override
    {
        // Calls the handler without a check too; ReportsWordComplete tells whether there is one.
        // The handler can change Replacement.
        FMemo.OnWordComplete(&FMemo, Word, Replacement);
    }

    // Printing and exporting.
    TFont& Font() override { return *FMemo.FFont; }
    std::string Selection() override { return FMemo.Selection(); }
    std::string CopiedText() override { return FMemo.CopiedText(); }
    void LineStartStyle(int Line, TStyle& Style) override { FMemo.GetLineStartStyle(Line, Style); }
    TPrintOptions& PrintOptions() override { return *FMemo.FPrintOptions; }
    TQuillGutter& Gutter() override { return *FMemo.FGutter; }
    TQuillCustomMemoStyler* SyntaxStyles() override { return FMemo.SyntaxStyles(); }
    TWinControl& Host() override { return FMemo; }
    TWordWrapStyle WordWrap() override { return FMemo.FWordWrap; }
    int RightMargin() override { return FMemo.FRightMargin; }
    int LogicalLineIndex(int Line) override { return FMemo.LogicalLineIndex(Line); }
    void ForgetPrintAdvances() override
    {
        FMemo.FView->ForgetPrintAdvances();
    }
    const memo::TPrintedRowTable& PrintedRowTable(TCanvas& Canvas, const memo::TPageLayout& Page) override
    {
        // The table returned here is what PrintedRowSpan below expects. It comes back as a
        // reference and not as a copy.
        return FMemo.PrintedRowTable(Canvas, Page);
    }
    TPrintRows PrintedRowSpan(const memo::TPrintedRowTable& Table, int Line, int From, int To, int Columns, int Height) override
    {
        // A static member of the memo: the span follows from the table and the numbers passed, not
        // from the state of this memo.
        return TQuillCustomMemo::PrintedRowSpan(Table, Line, From, To, Columns, Height);
    }
    void PaintPrintedLine(TCanvas& Canvas, int Line, const TRect& Rect, TStyle& Style, TPrintRows Rows) override
    {
        // Style is passed by reference, so the painting can change it for the caller.
        // LineStartStyle supplies the one a line begins with.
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
        // No check here, unlike RetrievedParameterHint below: the caller asks AsksParameterHint
        // first.
        FMemo.OnGetParameterHint(&FMemo, Token, Hint, Handled);
    }
    void RetrievedParameterHint(const std::string& Token, std::string& Part2) override
    {
        if (FMemo.OnRetrievedParameterHint) FMemo.OnRetrievedParameterHint(&FMemo, Token, Part2);
    }
    bool AsksHoverHint(memo::THoverHintSource Source) override { return static_cast<bool>(HoverHandler(Source)); }
    void AskHoverHint(memo::THoverHintSource Source, TPoint At, const std::string& Value, std::string& Hint, bool& Show) override
    {
        // Source picks the same handler as in AsksHoverHint, which must have answered true for
        // that source, as nothing is checked here. Value is the text in question, and the handler
        // fills in Hint and Show.
        HoverHandler(Source)(&FMemo, At.X, At.Y, Value, Hint, Show);
    }
    std::string WordAtXY(int X, int Y) override { return FMemo.WordAtXY(X, Y); }
    std::string TokenAtXY(int X, int Y) override { return FMemo.TokenAtXY(X, Y); }
    // The qualified name runs the base class's handler directly, whatever the memo itself does
    // with this message.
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
    int RowHeight() override { return FMemo.CellSize().H; }
    TRect TextAreaRect() override { return FMemo.TextAreaRect(); }
    // ColumnX measures from the start of the line, so the columns scrolled away are taken off in
    // pixels. With LeftCol 10 and cells 8 wide, the place moves 80 to the left.
    int ScrolledColumnX(int Line, int Col) override { return FMemo.ColumnX(Line, Col) - FMemo.FLeftCol * FMemo.CellSize().W; }
    // Passes false where NearestColumnAtClientX leaves the last argument at its default, so the
    // two may give different columns for the same point.
    int ColumnAtClientX(int Line, int X) override { return FMemo.ColumnAtClientX(Line, X, false); }
    // A hidden gutter keeps its width setting but takes no room, hence 0.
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
        // The values are matched to the fields of TMemoPlainSettings by position alone. Many
        // neighbours share a type, such as the colours and the switches, so a swapped pair would
        // compile and quietly exchange two settings.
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
        // Fills the fields directly, without the memo's setters, so nothing is wrapped anew or
        // repainted here; that is left to the caller. Every value that PlainSettings hands out has
        // its line here. A setting added to one of the two must be added to the other, or it is
        // lost on the way.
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

    // The controller: more of the lines, the caret and edits.
    int LineLength(int Line) override { return FMemo.LineLength(Line); }
    std::string TrimmedLine(int Line) override { return FMemo.TrimmedLine(Line); }
    std::string FillUpTo(int X, int Line) override { return FMemo.FillUpTo(X, Line); }
    bool FoldingActive() override { return FMemo.FoldingActive(); }
    int LineRowsAway(int Line, int Rows) override
    {
        return FMemo.FoldingActive() ? FMemo.LineFromDisplayRow(FMemo.DisplayRowFromLine(Line) + Rows) : Line + Rows;
    }
    void RevealLine(int Line) override { FMemo.FFolds->RevealLine(Line); }
    bool StartsWord(std::u32string_view Text, int X) override { return FMemo.StartsWord(Text, X); }
    // Writes the line alone, as StoreCaretX does for the column; SetCurY is the way with all the
    // effects.
    void StoreCaretY(int Value) override { FMemo.FCurY = Value; }
    memo::TCaretPlace SelectionCaret() override { return {FMemo.FPrevSelX, FMemo.FPrevSelY}; }
    void StoreSelectionCaret(memo::TCaretPlace Value) override
    {
        // This remembered place is separate from the caret itself: FCurX and FCurY stay as they
        // are.
        FMemo.FPrevSelX = Value.X;
        FMemo.FPrevSelY = Value.Y;
    }
    int SelLength() override { return FMemo.SelLength(); }
    void ExtendSelectionToCaret() override { FMemo.ExtendSelectionToCaret(); }
    void SelectAll() override { FMemo.SelectAll(); }
    bool RemoveSelectedText(bool Redraw) override { return FMemo.RemoveSelectedText(Redraw); }
    bool AutoExpand() override { return FMemo.FAutoExpand; }
    void SetAutoExpand(bool Value) override { FMemo.FAutoExpand = Value; }
    TQuillUndoList& UndoList() override { return *FMemo.FUndoList; }
    bool Refreshing() override { return FMemo.FLetRefresh; }
    void SetRefreshing(bool Value) override { FMemo.FLetRefresh = Value; }
    void ClearLineErrors(int Line) override { FMemo.ClearLineErrors(Line); }
    void AutoCodeFold() override { FMemo.AutoCodeFold(); }
    bool CodeFoldingCheckDue() override { return FMemo.FShouldCheckCodeFolding; }
    void SetCodeFoldingCheckDue(bool Value) override { FMemo.FShouldCheckCodeFolding = Value; }

    // The controller: view steps.
    bool FollowsCaret() override { return FMemo.FLetCursorUpdate; }
    void ScrollCaretIntoView() override { FMemo.ScrollCaretIntoView(); }
    // False here, where a change of the folding regions asks for the same refresh with true.
    void RefreshScrollBars() override { FMemo.RefreshScrollBars(false); }
    void StatusChanged() override { FMemo.DoStatusChange(); }
    void RefreshCaret() override
    {
        // Brings the caret up to date only if it is shown already. ShowCaret asks for it
        // regardless, and KeepCaretShown passes on the present state, shown or hidden.
        if (FMemo.FCaretVisible) FMemo.UpdateCaret(true);
    }
    void CursorChanged() override { FMemo.CursorChanged(); }
    void ColumnChanged(int Col) override { FMemo.DoColumnChange(Col); }
    void FollowCaretWithHint() override { FMemo.FollowCaretWithHint(); }
    // The 0 stands for no rows below, so only the line's own row is repainted.
    void InvalidateLineRow(int Line) override { FMemo.InvalidateLineRow(Line, 0); }
    int TopLine() override { return FMemo.FTopLine; }
    void SetTopLine(int Value) override { FMemo.SetTopLine(Value); }
    int LeftCol() override { return FMemo.FLeftCol; }
    void SetLeftCol(int Value) override { FMemo.SetLeftCol(Value); }
    int ColumnX(int Line, int Col) override { return FMemo.ColumnX(Line, Col); }
    int ColumnAtX(int Line, int X) override { return FMemo.ColumnAtX(Line, X); }

    // The caret.
    void ReachColumn(int Col) override
    {
        // FMaxLength only grows here: a column within the known width needs no scrolling range of
        // its own.
        if (Col <= FMemo.FMaxLength) return;
        // Scrolls just far enough to bring the column to the right edge. For column 120 with 80
        // visible the left column becomes 40, and the maximum keeps it at 0 when the column fits
        // without scrolling. The field is written directly, so the effects of SetLeftCol do not
        // occur.
        FMemo.FLeftCol = std::max(Col - FMemo.VisiblePosCount(), 0);
        FMemo.FMaxLength = Col;
    }
    void FollowCaretWithActiveLine(int Line, int OldLine) override
    {
        // Nothing happens when the active line is not tied to the caret, or when it is this line
        // already. The second test keeps a caret moving within its line from reporting a change
        // each time.
        if (!FMemo.FActiveLineSettings->ActiveLineAtCursor() || Line == FMemo.FActiveLine) return;
        // Set before the report, so a handler that asks for the active line gets the new one, with
        // the old one passed as the argument.
        FMemo.SetActiveLine(Line);
        FMemo.DoActiveLineChange(OldLine);
    }
    bool TrimsTrailingSpaces() override { return FMemo.FTrimTrailingSpaces; }
    void InvalidateSelection() override
    {
        // The flag is up only while Invalidate runs, so that code called from it can tell a change
        // of the selection from other repainting.
        FMemo.FSelChange = true;
        FMemo.Invalidate();
        FMemo.FSelChange = false;
    }
    // Every marker on the line: a wrap that joins rows may have brought two onto one.
    void ForgetMarker(int Line) override
    {
        while (FMemo.FMarkerList->Markers().MarkerAtLine(Line)) FMemo.FMarkerList->Markers().RemoveMarker(Line);
    }
    memo::TTakenMarks MarksTakenWith(int First, int Last, bool Joined) override { return FMemo.MarksTakenWith(First, Last, Joined); }
    void PutBackMarks(const memo::TTakenMarks& Taken) override { FMemo.PutBackMarks(Taken); }
    void CopyToClipBoard() override { FMemo.CopyToClipBoard(); }
    bool AllowsClipboardCommand(memo::TClipboardCommand Command) override
    {
        // Allowed unless DoClipboardAction says otherwise through the reference. Any command that
        // is neither Copy nor Cut is passed as a paste.
        bool allow = true;
        FMemo.DoClipboardAction(Command == memo::TClipboardCommand::Copy  ? caCopy
                                : Command == memo::TClipboardCommand::Cut ? caCut
                                                                          : caPaste,
                                allow);
        return allow;
    }

    // The commands.
    memo::TVerticalGoal TakeVerticalGoal() override { return FMemo.FCaret->TakeVerticalGoal(); }
    void KeepVerticalGoal(const memo::TVerticalGoal& Goal) override { FMemo.FCaret->KeepVerticalGoal(Goal); }
    const std::u32string* SymbolDelimiters() override
    {
        const TQuillCustomMemoStyler* styler = FMemo.ActiveStyler();
        // Null means there is no active styler, which differs from a styler with an empty set of
        // delimiters. Callers have to handle both.
        if (!styler) return nullptr;
        // The search runs once and its result is remembered. The flag is needed because an empty
        // result is also valid and could not be told from a search not yet made. It has to be
        // cleared when the styler or its symbols change, or the old delimiters go on being used.
        if (!FMemo.FCachedDelimitersFound) {
            const TElementStyles& styles = styler->AllStyles();
            for (int i = 0; i < styles.Count(); ++i)
                if (styles.Items(i)->StyleType() == stSymbol) {
                    // Only the first style of the symbol type counts; further ones are not looked
                    // at.
                    FMemo.FCachedDelimiters = styles.Items(i)->Symbols();
                    break;
                }
            // Set even if no symbol style was found, so that the styles are not gone through again
            // on every call.
            FMemo.FCachedDelimitersFound = true;
        }
        // Points into the memo's own field, so the contents change with the cache: use it at once
        // and do not keep it.
        return &FMemo.FCachedDelimiters;
    }
    memo::TSeenPiece SeenPiece(int Line, int Col) override
    {
        const TQuillCustomMemo::TBidiPiece piece = FMemo.BidiPiece(Line, Col);
        // The commands have a piece type of their own. The six values are carried over by position
        // here and back again in StepInSeenPiece, so both lists must keep the same order as the
        // two types.
        return {piece.Layout, piece.From, piece.Count, piece.X, piece.Advance, piece.Last};
    }
    int StepInSeenPiece(int Line, const memo::TSeenPiece& Piece, int At, int Dir) override
    {
        return FMemo.MoveInPiece(Line, {Piece.Layout, Piece.From, Piece.Count, Piece.X, Piece.Advance, Piece.Last}, At, Dir);
    }
    int TextAreaHeight() override { return FMemo.TextAreaRect().Height(); }
    void SetExpandNode(int Line, bool Value) override { FMemo.SetExpandNode(Line, Value); }
    bool CaretOnFoldedSummary() override { return FMemo.CaretOnFoldedSummary(); }
    memo::TEditOptions EditOptions() override
    {
        const TQuillCustomMemo& m = FMemo;
        // Matched by position to the fields of TEditOptions, where switches stand next to each
        // other: an option put in the wrong place would still compile. The result is a copy, so a
        // change made during a command shows only when the options are asked for again.
        return {m.FEnhancedHomeKey, m.FOverwrite,        m.FTabSize,          m.FSmartTabs, m.FAutoIndent,
                m.FUndoLineByLine,  m.FDelErase,         m.FSelectSingleLine, m.FWantTab,   m.FCharCase};
    }
    void SetOverwrite(bool Value) override { FMemo.FOverwrite = Value; }
    void GiveClipboardCommand(memo::TClipboardCommand Command) override
    {
        // Goes through the memo's own members, which hand the command on to FCaret.
        switch (Command) {
        case memo::TClipboardCommand::Copy: FMemo.ClipboardCopy(); break;
        case memo::TClipboardCommand::Cut: FMemo.ClipboardCut(); break;
        case memo::TClipboardCommand::Paste: FMemo.ClipboardPaste(); break;
        }
    }
    void EscapePressed() override { FMemo.EscapePressed(); }
    bool AllowsOverwriteToggle() override
    {
        // Without a handler the toggle is allowed; a handler may refuse it by clearing the flag.
        bool allow = true;
        if (FMemo.OnOverwriteToggle) FMemo.OnOverwriteToggle(&FMemo, allow);
        return allow;
    }
    void Undo() override { FMemo.Undo(); }
    void Redo() override { FMemo.Redo(); }
    void Find() override { FMemo.DoFind(); }
    void Replace() override { FMemo.DoReplace(); }
    void TextChanged() override { FMemo.DoChange(); }
    void RunChecker(char32_t Key) override { FMemo.RunChecker(Key); }
    void CorrectWordAtCaret() override { FMemo.CorrectWordAtCaret(); }
    // The qualified call is needed: the memo's own KeyPress passes the key to the commands, which
    // would bring it back here without end.
    void ControlKeyPress(char32_t& Key) override { FMemo.TCustomControl::KeyPress(Key); }
    void MenuCommand(int Command) override { FMemo.HandleCommand(Command); }
    void DropFiles(TMessage& Message) override { FMemo.HandleDropFiles(Message); }
    void OfferSelectedText() override { FMemo.OfferSelectedText(); }
    void ThemeChanged() override
    {
        // Colours set by hand are kept when the memo is not to adapt itself to the theme.
        if (FMemo.FAutoThemeAdapt) FMemo.ApplyThemeGutterColors();
    }
    void RestartCaretBlink() override
    {
        FMemo.RestartCaretBlink();
        // A caret that is set to be hidden has its blinking restarted but is not brought into
        // view.
        if (!FMemo.FHiddenCaret) FMemo.UpdateCaret(true);
    }
    bool ParameterHintsAllowed() override { return FMemo.FAutoHintParameters != hpNone; }
    void SetAutoHintAllowed(bool Value) override { FMemo.FAllowAutoHint = Value; }
    void ShowParameterHint() override { FMemo.ShowParameterHint(); }
    void HideHint() override { FMemo.HideHint(); }
    void CompletionKeyDown() override { FMemo.FCompleter->KeyGoesDown(); }
    bool CompletionListTakesKeys() override { return FMemo.FCompleter->TakesKeys(); }
    void CompletionListKeyDown(unsigned short Key) override { FMemo.FCompleter->PassKeyDown(Key); }
    void CompletionListKeyPress(char32_t& Key) override { FMemo.FCompleter->PassKeyPress(Key); }
    bool CompletionActive() override { return FMemo.FAutoCompletion->Active; }
    void OpenCompletionOnRequest() override { FMemo.FCompleter->OpenOnRequest(); }
    bool CompletionHoldsTypedKeys() override { return FMemo.FCompleter->HoldsTypedKeys(); }
    void CheckCompletionTrigger(char32_t Key) override { FMemo.CheckCompletionTrigger(Key); }

    // The completion list.
    TImageList* CompletionImages() override { return FMemo.FAutoCompletionListImages; }
    void StoreCompletionImages(TImageList* Value) override { FMemo.FAutoCompletionListImages = Value; }
    TTimer& CompletionTimer() override { return *FMemo.FAutoCompleteTimer; }
    std::string FullWordAtCursor() override { return FMemo.FullWordAtCursor(); }
    // The column takes 16 pixels, and only if folding is active and the document has at least one
    // region; otherwise the text needs no shift.
    int ShownFoldingColumnWidth() override { return FMemo.FoldingActive() && FMemo.FDocument->FoldingNodeCount() > 0 ? 16 : 0; }
    bool IsCompletionStartKey(char32_t Ch) override { return FMemo.IsCompletionStartKey(Ch); }
    bool IsCompletionWordChar(char32_t Ch) override { return FMemo.IsCompletionWordChar(Ch); }
    bool IsCompletionAcceptChar(char32_t Ch) override { return FMemo.IsCompletionAcceptChar(Ch); }
    bool IsParameterHintKey(char32_t Ch) override { return FMemo.IsParameterHintKey(Ch); }
    // Goes to the memo's own member. AskCompletionList below is the one that calls the event
    // handler itself, and the index and the entry have the same two steps.
    void GetCompletionList(const std::string& Token, TStringList& List) override { FMemo.DoGetAutoCompletionList(Token, List); }
    void GetCompletionListIndex(const std::string& Token, TStringList& List, int& Index) override
    {
        FMemo.DoGetAutoCompletionListIndex(Token, List, Index);
    }
    void InsertCompletionEntry(std::string& Entry) override { FMemo.DoInsertAutoCompletionEntry(Entry); }
    void UpdateCompletionList(const std::string& Token) override { FMemo.UpdateCompletionList(Token); }
    bool AsksCompletionList() override { return static_cast<bool>(FMemo.OnGetAutoCompletionList); }
    // Calls the handler unchecked, so AsksCompletionList comes first. The calls for the index and
    // the entry look for their handler themselves and leave their argument unchanged without one.
    void AskCompletionList(const std::string& Token, TStringList& List) override { FMemo.OnGetAutoCompletionList(&FMemo, Token, List); }
    void AskCompletionListIndex(const std::string& Token, TStringList& List, int& Index) override
    {
        if (FMemo.OnGetAutoCompletionListIndex) FMemo.OnGetAutoCompletionListIndex(&FMemo, Token, List, Index);
    }
    void AskCompletionEntry(std::string& Entry) override
    {
        if (FMemo.OnInsertAutoCompletionEntry) FMemo.OnInsertAutoCompletionEntry(&FMemo, Entry);
    }
    bool CompletionMayOpen(const std::string& Token) override
    {
        // The list may open unless a handler forbids it, so a memo without the event completes as
        // usual.
        bool show = true;
        if (FMemo.OnBeforeAutoCompletion) FMemo.OnBeforeAutoCompletion(&FMemo, Token, show);
        return show;
    }
    void CompletionStarted() override
    {
        if (FMemo.OnStartAutoCompletion) FMemo.OnStartAutoCompletion(&FMemo);
    }
    void CompletionAccepted() override
    {
        if (FMemo.OnAutoCompletion) FMemo.OnAutoCompletion(&FMemo);
    }
    void CompletionCancelled() override
    {
        if (FMemo.OnCancelAutoCompletion) FMemo.OnCancelAutoCompletion(&FMemo);
    }
    // These edits take the memo's members and so reach the commands, the same as a call from
    // outside.
    void InsertChar(char32_t Ch) override { FMemo.InsertChar(Ch); }
    void DeleteChar(int ACurX0, int ACurY0) override { FMemo.DeleteChar(ACurX0, ACurY0); }
    void DeleteCharBack() override { FMemo.DeleteCharBack(); }
    void SetSelection(const std::string& Text) override { FMemo.SetSelection(Text); }
    void ShowCaret() override { FMemo.UpdateCaret(true); }

    // The mouse and drag and drop.
    memo::TPointerLayout PointerLayout() override
    {
        const TQuillCustomMemo& m = FMemo;
        // A picture of the view at this moment, gathered in one call. It does not follow later
        // scrolling, folding or changes of settings, so it should be asked for anew and not kept.
        memo::TPointerLayout layout;
        layout.Text = FMemo.FView->TextGeometry();
        layout.GutterShown = m.FGutter->Visible();
        layout.Gutter = m.FGutter->FullRect();
        layout.GutterEdge = m.FGutter->GutterWidth();
        layout.TopRow = m.DisplayRowFromLine(m.FTopLine);
        layout.VisibleLines = FMemo.VisibleLineCount();
        layout.ActiveLineAtCursor = m.FActiveLineSettings->ActiveLineAtCursor();
        layout.DragMode = m.DragMode();
        layout.AcceptFiles = m.AcceptFiles();
        layout.Designing = m.ComponentState().Contains(csDesigning);
        layout.DocksWhenDragged = m.DragKind() == dkDock;
        // DragOverEvent calls its handler without a check, and this is the answer that tells
        // whether it may be called.
        layout.AsksDragOver = static_cast<bool>(m.OnDragOver);
        layout.Self = &FMemo;
        return layout;
    }
    int LineAtPoint(int X, int Y) override { return FMemo.CharFromPos(X, Y).LineNo; }
    int NearestColumnAtClientX(int Line, int X) override { return FMemo.ColumnAtClientX(Line, X); }
    int LineAtRow(int Row) override { return FMemo.LineAtRow(Row); }
    int ClientColumnX(int Line, int Col) override { return FMemo.ClientColumnX(Line, Col); }
    void InvalidateRect(const TRect& Rect) override { FMemo.InvalidateRect(&Rect, false); }
    TPoint ScreenToClient(TPoint P) override { return FMemo.ScreenToClient(P); }
    void GutterClicked(int Line) override { FMemo.DoGutterClick(Line); }
    void GutterRightClicked(int Line) override
    {
        if (FMemo.OnGutterRightClick) FMemo.OnGutterRightClick(&FMemo, Line);
    }
    void GutterDoubleClicked(int Line) override
    {
        if (FMemo.OnGutterDblClick) FMemo.OnGutterDblClick(&FMemo, Line);
    }
    void SetActiveLine(int Line) override { FMemo.SetActiveLine(Line); }
    void StoreActiveLine(int Line) override { FMemo.FActiveLine = Line; }
    // True only for a line that opens a region and is closed; a plain line gives false without its
    // state being asked for.
    bool IsCollapsedNode(int Line) override { return FMemo.IsNode(Line) && !FMemo.ExpandNode(Line); }
    void ToggleNode(int Line) override { FMemo.ToggleNode(Line); }
    void PlaceCaret(int X, int Y) override { FMemo.PlaceCaret(X, Y); }
    void SetSelStart(int Value) override { FMemo.SetSelStart(Value); }
    void SetSelLength(int Value) override { FMemo.SetSelLength(Value); }
    bool MakesWords(char32_t Ch) override { return memo::MakesWords(FMemo.WordClass(Ch)); }
    void OpenURLAt(int Line) override { FMemo.OpenURLAt(Line); }
    void KeepCaretShown() override { FMemo.UpdateCaret(FMemo.FCaretVisible); }
    void TakeFocus() override
    {
        // Asks for the focus only where it can be taken, as SetFocus on a control that cannot have
        // it is an error in this kind of control library. A memo that has the focus already is
        // left alone, so no needless focus change is set off.
        if (FMemo.CanFocus() && !FMemo.Focused()) FMemo.SetFocus();
    }
    void DoubleClicked() override { FMemo.DblClick(); }
    void ForgetHoverHint(int X, int Y) override { FMemo.ForgetHoverHint(X, Y); }
    void UpdateMouseCursor(int X, int Y) override { FMemo.UpdateMouseCursor(X, Y); }
    HWND WindowHandle() override { return FMemo.Handle(); }
    void BeginDockDrag() override { FMemo.BeginDrag(true); }
    void StartDrag() override
    {
        TDragObject* dragObject = nullptr;
        FMemo.DoStartDrag(dragObject);
    }
    // The target handed on is the memo itself after a drop on it, and null when the drag ended in
    // any other way.
    void EndDrag(bool DroppedHere, int X, int Y) override { FMemo.DoEndDrag(DroppedHere ? &FMemo : nullptr, X, Y); }
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override
    {
        // Enters by the memo's own DragOver, which passes the call to FPointer. DragOverEvent is
        // the separate step that calls the handler, so the two must not be exchanged.
        FMemo.DragOver(Source, X, Y, State, Accept);
    }
    void DragDrop(TObject* Source, int X, int Y) override { FMemo.DragDrop(Source, X, Y); }
    void DragOverEvent(TObject* Source, int X, int Y, TDragState State, bool& Accept) override
    {
        FMemo.OnDragOver(&FMemo, Source, X, Y, State, Accept);
    }
    void DragDropEvent(TObject* Source, int X, int Y) override
    {
        // Checks for the handler itself, unlike DragOverEvent, so it can be called at any time.
        if (FMemo.OnDragDrop) FMemo.OnDragDrop(&FMemo, Source, X, Y);
    }
    bool OpensDroppedFile(const std::string& FileName) override
    {
        // True leaves the file to the memo, which is also the answer without a handler. A handler
        // that deals with the file itself clears the flag, and it is asked for each file name
        // separately.
        bool defaultHandler = true;
        if (FMemo.OnFileDrop) FMemo.OnFileDrop(&FMemo, FileName, defaultHandler);
        return defaultHandler;
    }

private:
    const TMemoHintEvent& HoverHandler(memo::THoverHintSource Source) const
    {
        // Any source other than Word gets the token handler. Returning the memo's event by
        // reference lets AsksHoverHint test and AskHoverHint call the very same handler, even if
        // it was assigned after this object was made.
        return Source == memo::THoverHintSource::Word ? FMemo.OnHintForWord : FMemo.OnHintForToken;
    }

    // A plain reference without ownership: the memo has to outlive this object.
    TQuillCustomMemo& FMemo;
};
