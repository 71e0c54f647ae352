// The source-code memo control: text, caret and selection, editing, undo, styling, folding, gutter and painting.
#pragma once

#include "memo/MemoAutoCorrect.h"
#include "memo/MemoCompletion.h"
#include "memo/MemoFolding.h"
#include "memo/MemoGeometry.h"
#include "memo/MemoGutter.h"
#include "memo/MemoLines.h"
#include "memo/MemoMarkers.h"
#include "memo/MemoParamHint.h"
#include "memo/MemoPrint.h"
#include "memo/MemoPrintLayout.h"
#include "memo/MemoSource.h"
#include "memo/MemoStyler.h"
#include "memo/MemoUndo.h"
#include "memo/MemoWords.h"
#include "memo/document/MemoDocument.h"
#include "memo/view/MemoBidiPiece.h"
#include "memo/view/MemoRunLook.h"
#include "platform/classes/ComponentRef.h"
#include "platform/graphics/BidiLine.h"
#include "platform/graphics/ImageList.h"
#include "platform/classes/Sets.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/FindOptions.h"
#include "platform/ui/Hints.h"
#include "platform/ui/ScrollBars.h"
#include "render/QuillStyleIF.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TBitmap;
class TImageList;
class TStream;
namespace memo {
class TRunSink;
class TTokenRules;
}
class TTimer;

enum TAutoHintParameters : int { hpAuto, hpManual, hpNone };
enum TAutoHintParameterPosition : int { hpBelowCode, hpAboveCode };
enum TMemoClipboardAction { caCopy, caCut, caPaste };
enum TMemoClipboardFormat : int { cfText, cfRTF, cfHTML };
using TMemoClipboardFormats = TSet<TMemoClipboardFormat, 3>;

using TQuillMemoUndoChangeEvent = std::function<void(TObject* Sender, bool CanUndo, bool CanRedo)>;
using TQuillMemoPosEvent = std::function<void(int Pos)>;
using TMemoMarkerAddedEvent = std::function<void(int LnNo, const std::string& MarkerText)>;
using TMemoMarkerRemovedEvent = std::function<void(int LnNo)>;
using TGutterClickEvent = std::function<void(TObject* Sender, int LineNo)>;
using TQuillMemoOverwriteEvent = std::function<void(TObject* Sender, bool& Allow)>;
using TMemoClipboardEvent = std::function<void(TObject* Sender, TMemoClipboardAction ClipboardAction, bool& Allow)>;
using TQuillMemoScrollHintEvent = std::function<void(TObject* Sender, int ARow, std::string& hintstr)>;
using TMemoWordEvent = std::function<void(TObject* Sender, const std::string& CurrentWord, std::string& NewWord)>;
using TQuillMemoGetParameterHintEvent =
    std::function<void(TObject* Sender, const std::string& AToken, std::string& AParameterHint, bool& Handled)>;
using TMemoRetrievedParameterHintEvent =
    std::function<void(TObject* Sender, const std::string& AToken, const std::string& AParameterHint)>;
using TQuillMemoBeforeAutoCompletionEvent = std::function<void(TObject* Sender, const std::string& AToken, bool& Show)>;
using TQuillMemoGetAutoCompletionListEvent = std::function<void(TObject* Sender, const std::string& AToken, TStringList& AList)>;
using TQuillMemoGetAutoCompletionListIndexEvent =
    std::function<void(TObject* Sender, const std::string& AToken, TStringList& AList, int& AIndex)>;
using TQuillMemoInsertAutoCompletionEntryEvent = std::function<void(TObject* Sender, std::string& AEntry)>;
// A hint for the word or token at column X of line Y: AHint is shown unless Show is cleared.
using TMemoHintEvent =
    std::function<void(TObject* Sender, int X, int Y, const std::string& AValue, std::string& AHint, bool& Show)>;
using TMemoTextFoundEvent = std::function<void(TObject* Sender, int X, int Y)>;
using TURLClick = std::function<void(TObject* Sender, const std::string& URL)>;
namespace memo {
struct TGutterSnapshot;
class TMemoCaret;
class TMemoSettingsFile;
class TMemoAutoCorrector;
class TMemoMarks;
class TMemoFolds;
class TMemoView;
class TMemoHints;
class TMemoCompleter;
class TMemoPrinter;
class TMemoExporter;
class TMemoFinder;
class TMemoCommands;
class TMemoDropTarget;
class TMemoPointer;
}

using TQuillMemoFileDropEvent = std::function<void(TObject* Sender, const std::string& FileName, bool& DefaultHandler)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TQuillMemoLineBkColorEvent = std::function<void(TObject* Sender, int LineNo, TColor& BkColor)>;

class TQuillCustomMemo : public TCustomControl, public TMemoLinesOwner, public IQORStyle {
    VISTRA_CLASS(TQuillCustomMemo, TCustomControl)

    explicit TQuillCustomMemo(TComponent* AOwner);
    ~TQuillCustomMemo() override;

    // Lines and text positions.
    // The memo's own lines; with a MemoSource the memo works on EffectiveLines.
    TQuillMemoStrings& Lines() const noexcept { return FOwnDocument->Lines(); }
    void SetLines(const TStrings& Value);
    void TextFromPos(int X, int Y, int& TextPos) const { TextPos = TextFromPos(X, Y); }
    int TextFromPos(int X, int Y) const;
    void PosFromText(int TextPos, int& X, int& Y) const;
    std::string TrimmedLine(int Y) const { return FDocument->TrimmedLine(Y); }
    bool IsEmpty() const { return FDocument->IsEmpty(); }

    // Caret and selection.
    int CurX() const override { return FCurX; }
    int CurY() const override { return FCurY; }
    void SetCurX(int Value) override;
    void SetCurY(int Value) override;
    int SelStartX() const noexcept { return FSelStartX; }
    int SelStartY() const noexcept { return FSelStartY; }
    int SelEndX() const noexcept { return FSelEndX; }
    int SelEndY() const noexcept { return FSelEndY; }
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    std::string Selection() const;
    // The selection as copies take it to other programs: where the text was read with tabs and
    // the selection holds a tab's spaces whole, the tab.
    std::string CopiedText() const;
    void SetSelection(const std::string& T);
    void ClearSelection() override;
    void ExtendSelectionToCaret();
    void SelectAll();

    // Text operations.
    void DeleteSelection() { RemoveSelectedText(true); }
    bool RemoveSelectedText(bool Redraw);
    void InsertText(const std::string& AValue) { SetSelection(AValue); }
    void InsertTextAtXY(const std::string& AValue, int X, int Y);
    void DeleteTextAtXY(int X, int Y, int NumChar);
    void DeleteLine() override;
    void BlockIndent(int FromLine, int ToLine, int Indent, bool AllowUndo);
    void PasteFromClipBoard();
    void CutToClipBoard();
    void CopyToClipBoard();
    bool CanPaste() { return IsEditAllowed(); }
    void ScrollByDelta(TScrollBar* Bar, int Delta);

    // Editing commands.
    void ExecuteKeyCommand(unsigned Key, TShiftState Shift);
    // The arrows move as a line is seen; deleting backwards steps in the text's order.
    enum class TCaretOrder { AsSeen, InText };
    void MoveCaret(int DX, int DY, TShiftState Shift, TCaretOrder Order = TCaretOrder::AsSeen);
    void MovePage(int Dir, TShiftState Shift);
    void CaretHome(TShiftState Shift);
    void CaretEnd(TShiftState Shift);
    void InsertChar(char32_t Ch);
    void DeleteChar(int ACurX0, int ACurY0);
    void DeleteCharBack();
    // The character left of the caret, across a soft wrap; 0 at a line start.
    char32_t CharBeforeCaret() const;
    void DeleteWordBack();
    void InsertTab(TShiftState Shift);
    void InsertNewLine();
    virtual void EscapePressed() {}
    std::string AutoIndentText() const;
    std::string SmartTabText() const;
    bool IsSymbolDelimiter(char32_t Ch);

    // Undo and redo on the memo's list.
    void Undo();
    void Redo();
    void AddUndoStep(TUndo* AUndoStep) { FUndoList->Add(AUndoStep); }
    bool CanUndo() const { return FDocument->CanUndo(); }
    bool CanRedo() const { return FDocument->CanRedo(); }
    void ClearUndoRedo() { FUndoList->Clear(); }
    TQuillUndoList& UndoList() const noexcept { return *FUndoList; }
    int UndoLimit() const noexcept { return FUndoLimit; }
    void SetUndoLimit(int Value);
    void UndoChanged();

    // Styling.
    TQuillCustomMemoStyler* SyntaxStyles() const noexcept { return FInternalStyles; }
    void SetSyntaxStyles(TQuillCustomMemoStyler* Value);
    bool UseStyler() const noexcept { return FUseStyler; }
    void SetUseStyler(bool Value);
    // The styler in use: set, and UseStyler on.
    TQuillCustomMemoStyler* ActiveStyler() const { return FUseStyler ? EffectiveStyler() : nullptr; }
    TQuillStylerList& StylerList() const noexcept { return *FStylerList; }
    bool CaseSensitive() const noexcept { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    bool UrlAware() const noexcept { return FUrlAware; }
    void SetUrlAware(bool Value);
    TCharStyle& UrlStyle() const noexcept { return *FUrlStyle; }
    void GetLineStartStyle(int LineIndex, TStyle& Style);
    void PaintLine(TCanvas& Canvas, int LineIndex, int DisplayRow, TRect Rect, TPaintLineMode Mode, TStyle& Style,
                   TPrintRows Rows = {});
    virtual void DoLineBkColor(int LineNo, TColor& BkColor);
    virtual bool IsWordDelimiter(char32_t Ch) const;
    virtual bool IsTokenDelimiter(char32_t Ch) const;
    // Whether a word is an address that a click opens and the painter styles.
    virtual bool WordIsURL(const std::string& S) const;
    std::string WordAtXY(int X, int Y) const;
    std::string TokenAtXY(int X, int Y) const;
    std::string FullWordAtXY(int X, int Y) const;
    std::string WordAtCursor();
    std::string WordAtCursorPos(int& Pos);
    std::string FullWordAtCursor();
    std::string WordTillCursor();

    // Code folding.
    TCodeFolding& CodeFolding() const noexcept { return *FCodeFolding; }
    void SetCodeFolding(const TCodeFolding& Value) { FCodeFolding->Assign(&Value); }
    bool AddCodeFolding(int StartLineIndex, int EndLineIndex);
    void RemoveCodeFolding(int Line) override;
    void RemoveRegionEndingAt(int Line) override;
    void RemoveAllCodeFolding();
    void AutoCodeFold() override;
    bool IsNode(int LineIndex) const;
    // Whether the region opening at line Index is expanded (the ExpandNode property).
    bool GetExpandNode(int Index) const;
    bool ExpandNode(int Index) const { return GetExpandNode(Index); }
    void SetExpandNode(int Index, bool Value);
    void ExpandAllNodes();
    void CollapseAllNodes();
    void ToggleNode(int LineIndex) { SetExpandNode(LineIndex, !ExpandNode(LineIndex)); }
    int LineFromDisplayRow(int Row) const;
    int DisplayRowFromLine(int Line) const;
    int RegionEndLine(int Line) const;
    bool GetFoldedSummary(int LineIndex, int& DefinitionIndex, std::string& Summary) const;
    bool HasFoldedSummary(int LineIndex) const;
    // The caret stands on a collapsed region shown as its summary, which keys do not edit.
    bool CaretOnFoldedSummary() const;
    void ExpandEnclosingNodes(int Line);
    int CodeFoldingNodeCount() const noexcept { return FDocument->FoldingNodeCount(); }
    bool FoldingActive() const { return FCodeFolding->Enabled(); }

    // Gutter, active line and looks.
    TQuillGutter& Gutter() const noexcept { return *FGutter; }
    TQuillActiveLineSettings& ActiveLineSettings() const noexcept { return *FActiveLineSettings; }
    int ActiveLine() const noexcept { return FActiveLine; }
    void SetActiveLine(int Value);
    void SetStyle(TQuillMemoStyle AStyle);
    void SetComponentStyle(TQORStyle AStyle) override;
    void DefaultGutterDraw(TObject* Sender, TCanvas& ACanvas, int LineNo, TRect rct);
    void DefaultGutterClick(TObject* Sender, int LineNo);
    std::string FormatLineNumber(int N, int& X);
    // Widens the gutter when the highest line number would not fit in it, and narrows it again,
    // to no less than the width it was given, when fewer lines need less.
    void FitGutterToLineNumbers();
    // What painting the gutter reads of the memo now.
    memo::TGutterSnapshot GutterSnapshot();

    // Painting, scrolling and geometry.
    int VisiblePosCount() { return VisibleRange(0); }
    int VisibleLineCount() { return VisibleRange(1); }
    int VisibleRange(int Index);
    void ScrollCaretIntoView();
    void RefreshScrollBars(bool Repaint);
    void RefreshScrollBars() override { RefreshScrollBars(false); }
    void UpdateLayout();
    void UpdateGutterHeight();
    TScrollStyle ScrollBars() const noexcept { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TScrollMode ScrollMode() const noexcept { return FScrollMode; }
    void SetScrollMode(TScrollMode Value) { FScrollMode = Value; }
    // Dragging the vertical thumb shows the row it reaches in a hint window.
    bool ScrollHint() const noexcept { return FScrollHint; }
    void SetScrollHint(bool Value) { FScrollHint = Value; }
    THintWindow& ScrollHintWindow() const noexcept { return *FScrollHintWindow; }
    TScrollBar& VertScrollBar() const noexcept { return *sbVert; }
    TScrollBar& HorzScrollBar() const noexcept { return *sbHorz; }
    void InvalidateClient() { InvalidateRect(nullptr, false); }
    TRect TextAreaRect() const;
    // A click's X as the text takes it: the strip between the gutter and the first character
    // counts as the text's left edge.
    int TextClickX(int X) const;
    TRect FoldingColumnRect() const;
    TRect CharCellRect(int Col, int Row) const;
    TRect LineRowRect(int VisibleIndex) const;
    TCellPos PointToCell(int X, int Y);
    void MouseToCursor(int X, int Y, int& CursorX, int& CursorY);
    TFullPos CharFromPos(int X, int Y);
    TCellSize CellSize() const noexcept;
    // Characters the memo font (fallback fonts included) draws wider or narrower than a cell,
    // such as Chinese and Japanese, keep their own width; every other character takes one cell.
    // ColumnX: pixels from the start of Line to column Col (columns past the end take a cell
    // each). ColumnAtX: the column boundary nearest to X pixels from the start of Line, or with
    // Nearest false the column of the character under X.
    int ColumnX(int Line, int Col);
    int ColumnAtX(int Line, int X, bool Nearest = true);
    // The same in client pixels of the text area as it is scrolled now.
    int ClientColumnX(int Line, int Col);
    int ColumnAtClientX(int Line, int X, bool Nearest = true);
    // The pixel offsets of the columns 0..size of Text, or nothing when every character takes one cell.
    std::vector<int> ColumnOffsets(std::u32string_view Text);
    void UpdateCaret(bool Show);
    int TopLine() const override { return FTopLine; }
    void SetTopLine(int Value);
    int LeftCol() const noexcept { return FLeftCol; }
    void SetLeftCol(int Value);
    void BeginUpdate() override;
    void EndUpdate() override;
    TFont& Font() const noexcept { return *FFont; }
    void SetFont(const TFont& Value);
    bool HiddenCaret() const noexcept { return FHiddenCaret; }
    void SetHiddenCaret(bool Value);
    TBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool Ctl3D() const noexcept { return FCtl3D; }
    void SetCtl3D(bool Value);
    TColor BorderColor() const noexcept { return FBorderColor; }
    void SetBorderColor(TColor Value);
    TColor BkColor() const noexcept { return FBkColor; }
    void SetBkColor(TColor Value) { SetColorIndex(0, Value); }
    TColor SelColor() const noexcept { return FSelColor; }
    void SetSelColor(TColor Value) { SetColorIndex(1, Value); }
    TColor SelBkColor() const noexcept { return FSelBkColor; }
    void SetSelBkColor(TColor Value) { SetColorIndex(2, Value); }
    TColor BandColor() const noexcept { return FBandColor; }
    void SetBandColor(TColor Value);
    static void DrawMemoFrame(TCanvas& Canvas, TRect Rect, int Scheme);
    static void DrawGutterGradient(TCanvas& Canvas, TColor Color1, TColor Color2, bool Horizontal, TRect Rect, int Steps);
    static void DrawErrorWave(TCanvas& Canvas, TRect Rect);

    // Plain settings.
    bool ReadOnly() const noexcept { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool AutoIndent() const noexcept { return FAutoIndent; }
    void SetAutoIndent(bool Value) { FAutoIndent = Value; }
    bool AutoExpand() const noexcept { return FAutoExpand; }
    void SetAutoExpand(bool Value) { FAutoExpand = Value; }
    bool DelErase() const noexcept { return FDelErase; }
    void SetDelErase(bool Value) { FDelErase = Value; }
    bool SmartTabs() const noexcept { return FSmartTabs; }
    void SetSmartTabs(bool Value) { FSmartTabs = Value; }
    bool EnhancedHomeKey() const noexcept { return FEnhancedHomeKey; }
    void SetEnhancedHomeKey(bool Value) { FEnhancedHomeKey = Value; }
    bool TrimTrailingSpaces() const noexcept override { return FTrimTrailingSpaces; }
    void SetTrimTrailingSpaces(bool Value) { FTrimTrailingSpaces = Value; }
    bool UndoLineByLine() const noexcept { return FUndoLineByLine; }
    void SetUndoLineByLine(bool Value) { FUndoLineByLine = Value; }
    bool Overwrite() const noexcept { return FOverwrite; }
    void SetOverwrite(bool Value) { FOverwrite = Value; }
    bool SelectSingleLine() const noexcept { return FSelectSingleLine; }
    void SetSelectSingleLine(bool Value) { FSelectSingleLine = Value; }
    bool WantTab() const noexcept { return FWantTab; }
    void SetWantTab(bool Value) { FWantTab = Value; }
    bool HideSelection() const noexcept { return FHideSelection; }
    void SetHideSelection(bool Value);
    int TabSize() const override { return FTabSize; }
    void SetTabSize(int Value) { FTabSize = std::max(Value, 1); }
    int RightMargin() const noexcept { return FRightMargin; }
    void SetRightMargin(int Value);
    bool ShowRightMargin() const noexcept { return FShowRightMargin; }
    void SetShowRightMargin(bool Value);
    TColor RightMarginColor() const noexcept { return FRightMarginColor; }
    void SetRightMarginColor(TColor Value);
    // On, the gutter's gradient follows the desktop theme.
    bool AutoThemeAdapt() const noexcept { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool Value);
    void ApplyThemeGutterColors();
    // From another memo: its settings, settings objects and text; the
    // styler, the event handlers and the undo steps stay this memo's own.
    void Assign(const TPersistent* Source) override;
    TColor BreakpointColor() const noexcept { return FBreakpointColor; }
    TColor BreakpointTextColor() const noexcept { return FBreakpointTextColor; }
    bool ClearType() const noexcept { return FClearType; }
    TWordWrapStyle WordWrap() const noexcept { return FWordWrap; }
    // Soft word wrap cuts long lines into flagged continuation lines; every
    // edit re-wraps the text, keeping the caret and selection on their text.
    void SetWordWrap(TWordWrapStyle Value);
    void UpdateWrap() override;
    // The width the lines are wrapped at now, 0 when they are not: an undo step's lines and
    // columns hold in the layout it was recorded in.
    int WrapLayout();
    // Runs Replay with the lines wrapped at Width characters (0: joined), then lays them out
    // again as the settings say: a step recorded before a resize or a wrap switch replays on
    // the lines it was recorded on.
    void InWrapLayout(int Width, const std::function<void()>& Replay);
    // Re-wraps only the logical lines edits touched since the last wrap.
    void RewrapEdits();
    // The logical line a stored line belongs to (soft-wrap continuations
    // counted with their head), walked from the last line asked about.
    int LogicalLineIndex(int Line);
    TMemoClipboardFormats ClipboardFormats() const noexcept { return FClipboardFormats; }
    const std::string& Version() const noexcept { return FVersion; }
    virtual bool IsEditAllowed() { return true; }
    // Typed letters are converted to this case.
    TEditCharCase CharCase() const noexcept { return FCharCase; }
    void SetCharCase(TEditCharCase Value) noexcept { FCharCase = Value; }
    TAutoCorrect& AutoCorrect() const noexcept { return *FAutoCorrect; }
    void SetAutoCorrect(const TAutoCorrect& Value) { FAutoCorrect->Assign(&Value); }
    // Replaces the word that ends at the caret by its auto-correct partner or
    // what OnWordComplete makes of it, as one undoable step.
    void CorrectWordAtCaret();
    // The checker's part at the end of a typed word (space, Tab) or line (Enter, as '\r').
    void RunChecker(char32_t Key);

    // The parameter hint shows the declaration of the call the caret is in,
    // the current parameter in bold, below (or above) the caret line; it
    // follows the caret and hides after AutoHintParameterDelay milliseconds.
    TAutoHintParameters AutoHintParameters() const noexcept { return FAutoHintParameters; }
    void SetAutoHintParameters(TAutoHintParameters Value);
    TAutoHintParameterPosition AutoHintParameterPosition() const noexcept { return FAutoHintParameterPosition; }
    void SetAutoHintParameterPosition(TAutoHintParameterPosition Value) noexcept { FAutoHintParameterPosition = Value; }
    int AutoHintParameterDelay() const noexcept { return FAutoHintParameterDelay; }
    void SetAutoHintParameterDelay(int Value);
    void ShowParameterHint();
    void HideHint();
    bool ParameterHintVisible() const;
    TQuillHintForm& HintForm() const noexcept { return *FHintForm; }

    // The completion list: candidates for the word at the caret from the
    // styler's AutoCompletion list and OnGetAutoCompletionList, opened by
    // Ctrl+Space or a while after a StartToken character. The memo keeps the
    // focus while it is open and hands the list its keys.
    TAutoCompletion& AutoCompletion() const noexcept { return *FAutoCompletion; }
    void SetAutoCompletion(const TAutoCompletion& Value) { FAutoCompletion->Assign(&Value); }
    TImageList* AutoCompletionListImages() const noexcept { return FAutoCompletionListImages; }
    void SetAutoCompletionListImages(TImageList* Value);
    void ShowAutoCompletion(bool Unused = false);
    virtual void UpdateCompletionList(const std::string& AToken);
    void CloseAutoCompletion();
    void CancelAutoCompletion();
    void AcceptAutoCompletion(bool AddParentheses);
    // The open list's window and list box; nullptr while closed.
    TQuillAutoform* FormAutoCompletion() const noexcept;
    TAutoCompletionListBox* ListCompletion() const noexcept;
    virtual bool IsCompletionStartKey(char32_t Ch) const;
    virtual bool HasCompletionStartToken(const std::string& Text) const;
    virtual bool IsParameterHintKey(char32_t) const { return false; }
    virtual bool IsCompletionWordChar(char32_t Ch) const;
    virtual bool IsCompletionAcceptChar(char32_t) const { return false; }
    // The settings' delay, colour and font reach the timer and an open list.
    void CompletionSettingsChanged();

    // The look and behaviour settings as keys of an INI file (not the text).
    // Saving rewrites the file beside itself, keeping other sections; loading
    // a missing file does nothing, and a colour that is no colour raises.
    void SaveMemoSettingsToFile(const std::string& FileName);
    void LoadMemoSettingsFromFile(const std::string& FileName);

    // Printed pages: a page's layout on a canvas of a page's size, and drawing page PageNr (from 1).
    TPrintOptions& PrintOptions() const noexcept { return *FPrintOptions; }
    void SetPrintOptions(const TPrintOptions& Value) { FPrintOptions->Assign(&Value); }
    int NumberOfPages(TCanvas& Canvas, int PageWidth, int PageHeight) const;
    void PrintToCanvas(TCanvas& Canvas, int PageWidth, int PageHeight, int PageNr);
    // Print jobs on the process's printer (MemoPrintJob.cpp): every page, the pages FromPage
    // to ToPage (nothing unless 0 < FromPage <= ToPage), or the selected text alone.
    void Print();
    void PrintPages(int FromPage, int ToPage);
    void PrintSelection();

    // Block marks: the start and end words of a block, painted with BlockColor
    // behind them and a BlockLineColor line under them while BlockShow is on.
    // The start mark (BS) takes the end word the forward search finds, the
    // end mark (BE) the start word of the backward search.
    void SetBlockStartMark(int Line, int Start, int Len);
    void SetBlockEndMark(int Line, int Start, int Len);
    bool BlockShow() const noexcept { return FBlockShow; }
    void SetBlockShow(bool Value) { FBlockShow = Value; }
    TColor BlockColor() const noexcept { return FBlockColor; }
    void SetBlockColor(TColor Value) { FBlockColor = Value; }
    TColor BlockLineColor() const noexcept { return FBlockLineColor; }
    void SetBlockLineColor(TColor Value) { FBlockLineColor = Value; }

    // Markers and numbered bookmarks.
    TQuillMarkerList& MarkerList() const noexcept { return *FMarkerList; }
    void SetMarkerList(const TQuillMarkerList& Value) { FMarkerList->Assign(&Value); }
    int MarkerCount() const noexcept { return FMarkerList->Markers().Count(); }
    bool HasMarkers() const noexcept { return FMarkerList->Markers().HasMarkers(); }
    bool MarkerAtLine(int LineNo) const { return FMarkerList->Markers().MarkerAtLine(LineNo); }
    bool GetMarkers(TQuillMarkers& Markers) const { return FMarkerList->Markers().GetMarkers(Markers); }
    // Fires OnMarkerAdded also when the line had a marker already.
    void AddMarker(int LineIndex, int ImageIndex, const std::string& MarkerText = {});
    void RemoveMarker(int LineIndex);
    void ClearAllMarkers();
    // Raises "Invalid marker index" / "Marker name not found".
    void GoToMarker(int Marker);
    void GoToMarkerName(const std::string& MarkerText);
    // Slots 0 to 9 hold a line or -1; other indexes raise "Invalid bookmark index".
    int Bookmarks(int Index) const;
    void SetBookmarks(int Index, int Value);
    void GotoBookmark(int Index);
    void ClearBookmarks();
    bool HasBookmarks() const;
    void RepaintGutter();

    // Finding and replacing, line by line from the caret; positions found are
    // text positions (a line break counts two), -1 for none.
    int FindText(const std::string& SearchStr, TFindOptions Options);
    int FindTextInMemo(const std::string& SearchStr, TFindOptions Options) { return FindText(SearchStr, Options); }
    // The number of matching lines, each reported once through OnTextFound.
    int FindTextCount(const std::string& SearchStr, TFindOptions Options);
    // Where the next match lies; the caret and the selection stay.
    int FindTextPos(const std::string& SearchStr, TFindOptions Options);
    // Replaces every match from the caret on as one undoable step; returns how many.
    int FindAndReplace(const std::string& SearchStr, const std::string& NewStr, TFindOptions Options);

    // Whether the undo list holds a step; writing false empties it and
    // clears the lines' modified marks (writing true does nothing).
    bool Modified() const;
    void SetModified(bool Value);
    virtual unsigned GetVersionNr();
    virtual std::string GetVersionString();
    bool CanCopy() const;
    bool CanCut() const;
    // Empties the text; the undo steps stay.
    void Clear();
    // The caret to a place, the selection collapsed there.
    void SetCursor(int ACurX, int ACurY);
    // The memo's own cursor, shown over text that is neither a link nor a dragged selection.
    void SetCursor(TCursor Value);
    const std::string& FixedBlockStart() const noexcept { return FFixedBlockStart; }
    void SetFixedBlockStart(const std::string& Value) { FFixedBlockStart = Value; }
    const std::string& FixedBlockEnd() const noexcept { return FFixedBlockEnd; }
    void SetFixedBlockEnd(const std::string& Value) { FFixedBlockEnd = Value; }
    // The text written as HTML (UTF-8) or RTF, coloured as painted; false when
    // the file or stream could not be written.
    bool SaveToHTML(const std::string& FileName, bool Fixedfonts);
    bool SaveToHTMLStream(TStream& AStream, bool Fixedfonts);
    bool SaveToRTF(const std::string& FileName, bool Fixedfonts);
    bool SaveToRTFStream(TStream& AStream, bool Fixedfonts);
    // The selection (the whole text when nothing is selected) on the clipboard as an
    // HTML document, and as plain text for programs that paste text.
    void CopyHTMLToClipboard();
    void SetClipboardFormats(TMemoClipboardFormats Value) noexcept { FClipboardFormats = Value; }
    // The lines of the last HTML build, each followed by CR LF.
    std::string HTMLText() const;
    // FromLine -1: every line. The HTML goes to the build's lines; the RTF to
    // the builder of a save or copy (nothing without one). FromX and ToX cut the
    // first and the last line at those columns (ToX -1: to the end).
    void BuildHTML(bool Fixedfonts, int FromLine, bool NoHeader, int ToLine, int FromX = 0, int ToX = -1);
    void BuildRTF(bool Fixedfonts, int FromLine, int ToLine, int FromX = 0, int ToX = -1);
    // One run of a line, as the tokenizer hands it over.
    void AddHTMLToken(std::u32string_view Text, const TStyle& Style);
    void AddRTFToken(std::u32string_view Text, const TStyle& Style);
    static std::string MemoColorToHTML(TColor C);
    static std::string FontStyleToCSS(TFontStyles S);
    static std::string WrapMemoClipboardHTML(const std::string& T);
    // With UrlAware, whether the word at a column is an address; a left click
    // on one hands it to OnURLClick, or without a handler opens it when it is
    // an http, https, ftp or mailto address.
    bool IsURLAt(int Line, int Col) const;
    void OpenURLAt(int Line);
    // The styler of the text, whether in use or not: the source's with a MemoSource.
    TQuillCustomMemoStyler* EffectiveStyler() const noexcept { return FMemoSource ? FMemoSource->SyntaxStyler() : FInternalStyles; }
    // The lines every operation works on: the source's with a MemoSource.
    TQuillMemoStrings& EffectiveLines() const noexcept { return *FLines; }

    // A shared document: with a source set the memo edits the source's lines
    // with its undo steps and styler, and finds its place in it again.
    TQuillMemoSource* MemoSource() const noexcept { return FMemoSource; }
    void SetMemoSource(TQuillMemoSource* Value);
    void SaveViewState(TQuillMemoSavePos& Pos) const;
    void RestoreViewState(const TQuillMemoSavePos& Pos);
    // Checks or corrects lines and words while the user types.
    TQuillMemoChecker* MemoChecker() const noexcept { return FMemoChecker; }
    void SetMemoChecker(TQuillMemoChecker* Value);
    // From the source and the checker as they go.
    void SourceDestroyed(TQuillMemoSource* Source);
    void SourceStylerChanged();
    void CheckerDestroyed(TQuillMemoChecker* Checker);

    // Error marks: column spans of a line underlined with a red wave.
    void SetError(int LineNo, int ErrPos, int ErrLen);
    void ClearErrors();
    void ClearLineErrors(int LineNo);
    void ClearWordError(int LineNo, int LinePos);

    // Block words: the 1-based position of the first whole-word Word in Text
    // (0 for none); of the first of the comma-separated Words found, which
    // Words then holds alone.
    int FindWholeWord(const std::string& Word, const std::string& Text, int& Pos);
    int FindBlockWord(std::string& Words, int& Pos, const std::string& Text);
    struct BlockMark {
        int Line = -1, Start = -1, Len = -1;
    };
    // The end word closing the caret's block, and the start word opening it.
    BlockMark BlockStartMark() const noexcept;
    BlockMark BlockEndMark() const noexcept;

    // Events.
    TNotifyEvent OnChange;
    TNotifyEvent OnStatusChange;
    TNotifyEvent OnSelectionChange;
    TQuillMemoGutterDrawEvent OnGutterDraw;
    TGutterClickEvent OnGutterClick;
    TQuillMemoUndoChangeEvent OnUndoChange;
    TQuillMemoPosEvent OnActiveLineChange;
    TQuillMemoPosEvent OnColumnChange;
    TQuillMemoOverwriteEvent OnOverwriteToggle;
    TNotifyEvent OnTopLeftChanged;
    TQuillMemoScrollHintEvent OnScrollHint;
    TQuillMemoLineBkColorEvent OnLineBkColor;
    TMemoClipboardEvent OnClipboardAction;
    TMemoWordEvent OnWordComplete;
    TQuillMemoGetParameterHintEvent OnGetParameterHint;
    TMemoRetrievedParameterHintEvent OnRetrievedParameterHint;
    // Ctrl+F and Ctrl+H.
    TNotifyEvent OnFind;
    TNotifyEvent OnReplace;
    TMemoTextFoundEvent OnTextFound;
    TQuillMemoBeforeAutoCompletionEvent OnBeforeAutoCompletion;
    TQuillMemoGetAutoCompletionListEvent OnGetAutoCompletionList;
    TQuillMemoGetAutoCompletionListIndexEvent OnGetAutoCompletionListIndex;
    TNotifyEvent OnStartAutoCompletion;
    TNotifyEvent OnAutoCompletion;
    TNotifyEvent OnCancelAutoCompletion;
    TQuillMemoInsertAutoCompletionEntryEvent OnInsertAutoCompletionEntry;
    // Kept for form compatibility: the list keeps the order it was built in.
    std::function<void(TObject* Sender, TStringList& AList)> OnSortAutoCompletionList;
    TNotifyEvent OnCursorChange;
    TURLClick OnURLClick;
    // With ShowHint on, the hint for the word (else the token) under the mouse.
    TMemoHintEvent OnHintForWord;
    TMemoHintEvent OnHintForToken;
    TGutterClickEvent OnGutterRightClick;
    TGutterClickEvent OnGutterDblClick;

    // Drag and drop (memo/controller/MemoPointer.cpp). Files dropped from other programs
    // open in the memo while AcceptFiles is on.
    bool AcceptFiles() const noexcept { return FAcceptFiles; }
    void SetAcceptFiles(bool Value);
    TDragMode DragMode() const noexcept { return FDragMode; }
    void SetDragMode(TDragMode Value) noexcept { FDragMode = Value; }
    // Puts the caret at the character under the client point and inserts s there.
    void DropText(int X, int Y, const std::string& s);
    TQuillMemoFileDropEvent OnFileDrop;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    // The memo's selection is being dragged now.
    bool DraggingSelection() const noexcept;
    // Where the drop mark stands (view column and row); row -1 when none shows.
    TCellPos DropMark() const noexcept;
    TMemoMarkerAddedEvent OnMarkerAdded;
    TMemoMarkerRemovedEvent OnMarkerRemoved;

protected:
    virtual void DoSelectionChange();
    virtual void DoStatusChange();
    virtual void DoChange();
    virtual void CursorChanged();
    virtual void DoGutterClick(int LineNo);
    void DoFind();
    void DoReplace();
    virtual void DoClipboardAction(TMemoClipboardAction Action, bool& Allow);
    virtual void DoGetAutoCompletionList(const std::string& AToken, TStringList& AList);
    virtual void DoGetAutoCompletionListIndex(const std::string& AToken, TStringList& AList, int& AIndex);
    virtual void DoInsertAutoCompletionEntry(std::string& AEntry);
    virtual void DoGetParameterHint(const std::string& AToken, std::string& AParameterHint, bool& Handled);
    // Lets a descendant name the call and the argument the caret is in.
    virtual void GetParameterHintToken(std::string&, int&, bool&, bool&) {}
    void CreateCompletionForm();
    void HookAutoCompletionList();
    void UnhookAutoCompletionList();
    void AutoCompletionListKeyPress(TObject* Sender, char32_t& Key);
    void AutoCompletionListKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    void AutoCompletionListMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // After a typed character: a start character arms the completion timer.
    void CheckCompletionTrigger(char32_t Key);
    void CompletionTimerTick();
    virtual void ClipboardCopy();
    virtual void ClipboardCut();
    virtual void ClipboardPaste();

    void Paint() override;
    void WndProc(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;
    void HandleGetDlgCode(TMessage& Message) override;
    void CMWantSpecialKey(TMessage& Message) override;
    void HandleSetFocus(TMessage& Message) override;
    void HandleKillFocus(TMessage& Message) override;
    void HandleEraseBkgnd(TMessage& Message) override;
    void HandleHintShow(TMessage& Message) override;
    // Without a PopupMenu, a right click in the text shows the built-in menu.
    void HandleContextMenu(TMessage& Message) override;
    // The built-in menu's commands, 1 to 7.
    void HandleCommand(int Command);
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void HandleKeyUp(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The window takes drops of text (and, with AcceptFiles, files) from its creation on.
    void CreateWnd() override;
    // The memo's own drag: Source is the memo itself, or null for a drag of
    // another window or program.
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DragDrop(TObject* Source, int X, int Y);
    void HandleDropFiles(TMessage& Message);
    void WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void Resize() override;

    // TMemoLinesOwner.
    void InvalidateTopLineStyle() override;
    void LineInserted(int Index) override;
    void LineRemoved(int Index) override;
    void StoreCaret(int X, int Y) override;
    void ResetSelectionAndCaret() override;
    bool CodeFoldingEnabled() const override { return FCodeFolding->Enabled(); }
    void SetCodeFoldingEnabled(bool Value) override { FCodeFolding->SetEnabled(Value); }
    void ResetCodeFoldingNodeCount() override { FDocument->ForgetFoldingNodes(); }
    void ClearMemo() override;
    void AssignLines(const TStrings& Source) override { SetLines(Source); }
    void ClearUndoList() override { ClearUndoRedo(); }
    void SetRefreshing(bool Value) override { FLetRefresh = Value; }
    void LinesChanged() override;
    // A load sets the longest length anew, and the widths painted lines showed are forgotten.
    void SetMaxLineLength(int Value) override;
    void UpdateMaxLength() override;
    // Measures every line again for the longest one.
    void MeasureLongestLine()
    {
        FMaxLengthCount = -1;
        UpdateMaxLength();
    }
    void RefreshMemo() override { Invalidate(); }
    void Repaint() override { Invalidate(); }
    void StatusChanged() override { DoStatusChange(); }
    bool SoftWrapping() const override { return FWordWrap != wwNone; }
    void UnwrapLines() override;
    void WrapLines() override;

private:
    // A styler's rules for the tokenizer, with this memo's URL test.
    memo::TTokenRules TokenRules(const TQuillCustomMemoStyler* Styler) const;
    friend class TUndo;
    friend class TDeleteCharUndo;
    friend class TSelUndo;
    friend class TDeleteBufUndo;
    friend class TDeleteLineUndo;
    friend class TOverwriteCharUndo;
    friend class TPasteUndo;
    friend class TCorrectUndo;
    friend class TReplaceLinesUndo;
    friend class TInsertOverwriteUndo;
    friend class TQuillUndoList;
    friend class TQuillMemoSource;

    // Line text helpers: columns count characters.
    int LineLength(int Y) const { return FDocument->LineLength(Y); }
    std::string LineText(int Y) const { return FDocument->LineText(Y); }
    void PutLine(int Y, const std::string& Text);
    // The blanks that fill line Y up to column X when text goes in there past the line's end
    // (none inside the line). They belong to the change that puts the text in: its undo step
    // starts at the line's end and holds them, so undoing the change takes them too.
    std::string FillUpTo(int X, int Y) const { return FDocument->FillUpTo(X, Y); }
    // Notes an edit of line Y for the lexer-state cache.
    void NoteEdit(int Y);
    // The bookmarks and folding regions a removal of lines First to Last takes with them. Joined:
    // what is left of those lines joins line First - 1, and regions from there into them go too.
    memo::TTakenMarks MarksTakenWith(int First, int Last, bool Joined) const;
    // Puts back what a removal took, once its lines are back in their place.
    void PutBackMarks(const memo::TTakenMarks& Taken);
    // Marks a removal took, back on their lines, once its text is back and the caret behind it:
    // those it moved with the text that joined line JoinedTo go to the caret's line, from
    // wherever among the rows from JoinedTo's line to the caret's a wrap took them.
    void PutBackJoinedMarks(memo::TTakenMarks Taken, int JoinedTo);
    // What removing the selection takes with its lines.
    memo::TTakenMarks MarksTakenBySelection() const;
    // Colour 0 the background, 1 the selection's text, 2 its background.
    void SetColorIndex(int Index, TColor Value);
    void OrderedSelection(int& SX, int& SY, int& EX, int& EY) const;
    // The one word rule of double click, word moves and whole-word search (memo/MemoWords.h):
    // a character's class, the delimiters of IsWordDelimiter and IsSymbolDelimiter counting as
    // marks; whether two neighbours belong to one word; whether the caret stops at column X of T
    // on a word move.
    memo::TWordClass WordClass(char32_t Ch);
    bool InOneWord(char32_t Before, char32_t After);
    bool StartsWord(std::u32string_view T, int X);
    void MarkModified(int Line);
    void FontChanged(TObject* Sender);
    void ApplyFont();
    // Reads the desktop's caret blink time and writes it back, restarting the blink.
    void RestartCaretBlink();
    void FoldingChanged(TObject* Sender, int ChangeMsg);
    void VertScrollChanged(TObject* Sender);
    void HorzScrollChanged(TObject* Sender);
    void HandleScrollBarScroll(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos);
    void DoActiveLineChange(int CurYPos);
    void DoColumnChange(int CurXPos);
    void DoMarkerAdded(int LnNo, const std::string& MarkerText);
    void DoMarkerRemoved(int LnNo);
    std::string Lookup(int X, int Y, const std::function<bool(char32_t)>& IsDelimiter) const;
    void CollectStylers();
    // The line shown at a row of the view, within the lines.
    int LineAtRow(int Row) const;
    // The caret to (X, Y), past the line's end in virtual space with AutoExpand.
    void PlaceCaret(int X, int Y);
    // After a caret move: the hint follows the caret when it is automatic or shown.
    void FollowCaretWithHint();
    // A run's text colour, font style and background.
    using RunLook = memo::TRunLook;
    // ElementBackgroundAsSet keeps an element style's clNone background as clNone.
    RunLook LookOfRun(const TStyle& Q, bool ElementBackgroundAsSet) const;
    bool URLRunAt(int Line, int Col, std::string& Url) const;
    // The cursor for a client point: the arrow outside the text area and over a
    // selection that can be dragged, the hand over an address, else the memo's own.
    void UpdateMouseCursor(int X, int Y);
    void ForgetHoverHint(int X, int Y);
    TCursor FOldCursor = crIBeam;
    struct BlockWord {
        int Col, Len;
        bool Opens;
    };
    // The block words of a text, left to right.
    std::vector<BlockWord> BlockWordsOf(const std::string& Text, const std::string& Start, const std::string& End);
    // The lines on rows First..First+Count-1 become Texts (each may hold line breaks); returns the
    // texts they held, and Count becomes the rows the new texts take.
    std::vector<std::string> ExchangeLineRange(int First, int& Count, std::vector<std::string> Texts, std::vector<int>& Groups);
    void InvalidateLineRow(int Line, int Below);
    using PageLayout = memo::TPageLayout;
    // The width of the printed line numbers' field; 0 when they are not printed.
    int PrintedNumberField(int CharWidth) const;
    // A line's number as printed beside it: as the gutter numbers it, with its suffix.
    std::string PrintedLineNumber(int LineIndex) const;
    int WrapGroupStart(int Line) const;
    // Notes lines an edit touched, for the next RewrapEdits.
    void NoteWrapEdit(int From, int To);

    TComponent* FOwner;
    std::string FVersion = "2.3.11.0";
    bool FUseStyler = true;
    TQuillCustomMemoStyler* FInternalStyles = nullptr;
    bool FCaseSensitive = false;
    TBorderStyle FBorderStyle = bsSingle;
    bool FAutoIndent = true;
    bool FAutoExpand = true;
    int FMargin = 2;
    bool FHiddenCaret = false;
    bool FCaretVisible = false;
    int FCurX = 0, FCurY = 0;
    int FLeftCol = 0, FTopLine = 0;
    int FTabSize = 4;
    std::unique_ptr<TFont> FFont;
    TColor FBkColor = clWhite, FSelColor = clWhite, FSelBkColor = clNavy;
    bool FReadOnly = false, FDelErase = false, FShowRightMargin = true, FSmartTabs = false, FEnhancedHomeKey = false;
    // The memo's own document, and the one in use: its own or the source's.
    std::unique_ptr<memo::TMemoDocument> FOwnDocument;
    memo::TMemoDocument* FDocument;
    // The lines and undo steps of the document in use.
    TQuillMemoStrings* FLines;
    int FSelStartX = 0, FSelStartY = 0, FSelEndX = 0, FSelEndY = 0;
    int FPrevSelX = 0, FPrevSelY = 0;
    // The selection last offered as the primary selection (start x, y, end x, y).
    std::array<int, 4> FOfferedSelection{};
    // Selected text becomes the primary selection other programs paste with the middle button.
    void OfferSelectedText();
    TScrollStyle FScrollBars = ssBoth;
    std::unique_ptr<TQuillActiveLineSettings> FActiveLineSettings;
    std::unique_ptr<TQuillGutter> FGutter;
    TScrollBar* sbVert = nullptr;
    TScrollBar* sbHorz = nullptr;
    TScrollMode FScrollMode = smAuto;
    TQuillUndoList* FUndoList;
    // Works on Document from now on.
    void UseDocument(memo::TMemoDocument& Document)
    {
        FDocument = &Document;
        FLines = &Document.Lines();
        FUndoList = &Document.UndoList();
    }
    TQuillMemoSource* FMemoSource = nullptr;
    TQuillMemoChecker* FMemoChecker = nullptr;
    int FUndoLimit = 100;
    bool FUndoLineByLine = false;
    std::unique_ptr<TCharStyle> FUrlStyle;
    bool FUrlAware = true;
    int FActiveLine = -1;
    bool FCtl3D = false;
    int FMaxLength = 0;
    // FMaxLength holds for this many lines and no edit shortened a longest line since.
    int FMaxLengthCount = -1;
    using TBidiPiece = memo::TBidiPiece;
    // The laid-out piece of Line that column Col lies in; no layout where that text holds no
    // right-to-left script.
    TBidiPiece BidiPiece(int Line, int Col);
    // Where the caret goes from column At of Piece, a laid-out piece of Line, one step to the right
    // (Dir 1) or left (-1) as the line is seen: as the piece's layout's MoveVisually answers.
    int MoveInPiece(int Line, const TBidiPiece& Piece, int At, int Dir);
    using TPrintedRowTable = memo::TPrintedRowTable;
    const TPrintedRowTable& PrintedRowTable(TCanvas& Canvas, const PageLayout& Page);
    // Rows From to To (exclusive) of Line in print, with their first and end columns where the
    // table knows them.
    static TPrintRows PrintedRowSpan(const TPrintedRowTable& Table, int Line, int From, int To, int Columns, int Height);
    bool FTrimTrailingSpaces = false;
    bool FOverwrite = false;
    bool FWantTab = true, FHideSelection = true;
    std::u32string FCachedDelimiters;
    bool FCachedDelimitersFound = false;
    int FRightMargin = 80;
    TColor FRightMarginColor = 0xE2E2E2, FBreakpointColor = clRed, FBreakpointTextColor = clWhite;
    TWordWrapStyle FWordWrap = wwNone;
    bool FScrollHint = false;
    THintWindow* FScrollHintWindow = nullptr;
    std::unique_ptr<TCodeFolding> FCodeFolding;
    bool FShouldCheckCodeFolding = false;
    TColor FBorderColor = clGray;
    bool FClearType = true;
    bool FDisableChange = false;
    TMemoClipboardFormats FClipboardFormats{cfText};
    TColor FBandColor = clNone;
    bool FSelChange = false;
    bool FSelectSingleLine = false;
    bool FLetRefresh = true;
    bool FLetCursorUpdate = true;
    TEditCharCase FCharCase = ecNormal;
    bool FAutoThemeAdapt = false;
    TAutoHintParameters FAutoHintParameters = hpAuto;
    TAutoHintParameterPosition FAutoHintParameterPosition = hpBelowCode;
    int FAutoHintParameterDelay = 2500;
    TQuillHintForm* FHintForm = nullptr;
    TTimer* FHintTimer = nullptr;
    bool FHintShowing = false;
    // False while the last key went down with Ctrl.
    bool FAllowAutoHint = true;
    bool FBlockShow = true;
    TColor FBlockColor = clAqua, FBlockLineColor = clNone;
    bool FCursorChangedTrigered = false;
    std::string FFixedBlockStart, FFixedBlockEnd;
    // Forgets LogicalLineIndex's last answer when it was at or below Line.
    void ForgetLogicalFrom(int Line);
    std::unique_ptr<TQuillMarkerList> FMarkerList;
    std::unique_ptr<TPrintOptions> FPrintOptions = std::make_unique<TPrintOptions>();
    std::unique_ptr<TAutoCorrect> FAutoCorrect = std::make_unique<TAutoCorrect>();
    std::unique_ptr<TAutoCompletion> FAutoCompletion;
    classes::TComponentRef<TImageList> FAutoCompletionListImages;
    TTimer* FAutoCompleteTimer = nullptr;
    TDragMode FDragMode = dmAutomatic;
    bool FAcceptFiles = false;
    // The memo as its controller and its services see it.
    class TServiceAccess;
    std::unique_ptr<TServiceAccess> FServiceAccess;
    // The mouse and drag and drop.
    std::unique_ptr<memo::TMemoPointer> FPointer;
    // The caret and selection, and the commands and keys.
    std::unique_ptr<memo::TMemoCaret> FCaret;
    std::unique_ptr<memo::TMemoCommands> FCommands;
    // The settings file.
    std::unique_ptr<memo::TMemoSettingsFile> FSettingsFile;
    // Auto-correct.
    std::unique_ptr<memo::TMemoAutoCorrector> FAutoCorrector;
    // The memo as the keepers of its marks and folding regions see it.
    class TDocumentAccess;
    std::unique_ptr<TDocumentAccess> FDocumentAccess;
    // Markers, bookmarks and block marks.
    std::unique_ptr<memo::TMemoMarks> FMarks;
    // Folding regions.
    std::unique_ptr<memo::TMemoFolds> FFolds;
    // The view.
    class TViewAccess;
    std::unique_ptr<TViewAccess> FViewAccess;
    std::unique_ptr<memo::TMemoView> FView;
    // The parameter and hover hints.
    std::unique_ptr<memo::TMemoHints> FHints;
    // The completion list.
    std::unique_ptr<memo::TMemoCompleter> FCompleter;
    // Printing.
    std::unique_ptr<memo::TMemoPrinter> FPrinter;
    // Exporting and copying.
    std::unique_ptr<memo::TMemoExporter> FExporter;
    // Finding and replacing.
    std::unique_ptr<memo::TMemoFinder> FFinder;
    std::unique_ptr<TQuillStylerList> FStylerList;
};

class TQuillMemo : public TQuillCustomMemo {
    VISTRA_CLASS(TQuillMemo, TQuillCustomMemo)

    explicit TQuillMemo(TComponent* AOwner);
    bool IsWordDelimiter(char32_t Ch) const override;
    // After loading: binds the source named while loading, follows the
    // desktop theme when asked to, and measures the text for the scroll bars.
    void Loaded() override;
};
