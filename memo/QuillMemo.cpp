// The memo control's construction, settings, lines-changed handling and styler binding.
#include "memo/QuillMemo.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"
#include "memo/RTFEngine.h"
#include "memo/controller/MemoCaret.h"
#include "memo/face/MemoServiceAccess.h"
#include "memo/document/MemoMarks.h"
#include "memo/face/MemoDocumentAccess.h"
#include "memo/face/MemoViewAccess.h"
#include "memo/document/MemoFolds.h"
#include "memo/controller/MemoCommands.h"
#include "memo/controller/MemoPointer.h"
#include "memo/services/MemoCompleter.h"
#include "memo/view/MemoView.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Timer.h"

// Builds the memo control, tears it down, and keeps its cached state in step with its lines,
// styler and settings. FDocument, FLines and FUndoList point into the memo's own document or a
// shared source's, so the methods work on whichever is in use. Line changes arrive in
// LinesChanged, which raises OnChange and refreshes the view; setters drop the cached lexer states
// and longest length where these may no longer hold. Members are initialised in the header's
// declaration order, which puts each access object before the parts that keep a reference to it.
TQuillCustomMemo::TQuillCustomMemo(TComponent* AOwner)
    : TCustomControl(AOwner),
      FOwner(AOwner),
      FFont(std::make_unique<TFont>()),
      FOwnDocument(std::make_unique<memo::TMemoDocument>()),
      FDocument(FOwnDocument.get()),
      FLines(&FOwnDocument->Lines()),
      FUndoList(&FOwnDocument->UndoList()),
      FUrlStyle(std::make_unique<TCharStyle>(clBlue, clWhite, TFontStyles{fsUnderline})),
      FCodeFolding(std::make_unique<TCodeFolding>()),
      FMarkerList(std::make_unique<TQuillMarkerList>(this)),
      FServiceAccess(std::make_unique<TServiceAccess>(*this)),
      FPointer(std::make_unique<memo::TMemoPointer>(*FServiceAccess)),
      FCaret(std::make_unique<memo::TMemoCaret>(*FServiceAccess)),
      FCommands(std::make_unique<memo::TMemoCommands>(*FServiceAccess)),
      FSettingsFile(std::make_unique<memo::TMemoSettingsFile>(*FServiceAccess)),
      FAutoCorrector(std::make_unique<memo::TMemoAutoCorrector>(*FServiceAccess)),
      FDocumentAccess(std::make_unique<TDocumentAccess>(*this)),
      FMarks(std::make_unique<memo::TMemoMarks>(*FDocumentAccess)),
      FFolds(std::make_unique<memo::TMemoFolds>(*FDocumentAccess)),
      FViewAccess(std::make_unique<TViewAccess>(*this)),
      FView(std::make_unique<memo::TMemoView>(*FViewAccess)),
      FHints(std::make_unique<memo::TMemoHints>(*FServiceAccess)),
      FCompleter(std::make_unique<memo::TMemoCompleter>(*FServiceAccess)),
      FPrinter(std::make_unique<memo::TMemoPrinter>(*FServiceAccess)),
      FExporter(std::make_unique<memo::TMemoExporter>(*FServiceAccess)),
      FFinder(std::make_unique<memo::TMemoFinder>(*FServiceAccess))
{
    ControlStyle() = TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csReplicatable};
    SetBounds(Left(), Top(), 100, 40);
    SetTabStop(true);
    TControl::SetCursor(crIBeam);

    FFont->SetName("Courier New");
    FFont->SetSize(10);
    // Hooked after the name and size are set, so those two changes do not run FontChanged on a
    // half-built control.
    FFont->OnChange = [this](TObject* sender) { FontChanged(sender); };

    FLines->SetMemo(this);
    // A new memo holds one empty line, which gives the caret at 0, 0 a line to stand on. The
    // scroll bars, gutter and active line settings are still null here.
    FLines->Add("");
    FOwnDocument->SetListener(this);

    FStylerList = std::make_unique<TQuillStylerList>(this);

    // The bars are plain pointers with the memo as their owner, so the destructor does not delete
    // them itself.
    sbVert = new TScrollBar(this);
    sbHorz = new TScrollBar(this);
    for (TScrollBar* bar : {sbVert, sbHorz}) {
        bar->SetVisible(false);
        bar->SetParent(this);
        bar->SetTabStop(false);
        bar->SetSmallChange(1);
        bar->SetPageSize(-1);
        bar->OnScroll = [this](TObject* sender, TScrollCode code, int& pos) { HandleScrollBarScroll(sender, code, pos); };
    }
    sbVert->SetKind(sbVertical);
    sbVert->SetBounds(0, 0, 16, 16);
    sbVert->SetAlign(alRight);
    sbVert->OnChange = [this](TObject* sender) { VertScrollChanged(sender); };
    sbHorz->SetKind(sbHorizontal);
    sbHorz->SetBounds(0, 0, 16, 16);
    sbHorz->SetAlign(alBottom);
    sbHorz->OnChange = [this](TObject* sender) { HorzScrollChanged(sender); };

    FActiveLineSettings = std::make_unique<TQuillActiveLineSettings>(this);
    FGutter = std::make_unique<TQuillGutter>(this);
    FUndoList->SetMemo(this);
    FScrollHintWindow = new THintWindow(this);
    FHintForm = new TQuillHintForm(this);
    FHintTimer = new TTimer(this);
    FHintTimer->SetEnabled(false);
    FHintTimer->SetInterval(static_cast<unsigned>(FAutoHintParameterDelay));
    FHintTimer->OnTimer = [this](TObject*) {
        // Stopping the timer first makes it fire once per start, instead of hiding the hint again
        // at every interval.
        FHintTimer->SetEnabled(false);
        HideHint();
    };
    FAutoCompleteTimer = new TTimer(this);
    FAutoCompleteTimer->SetEnabled(false);
    FAutoCompleteTimer->SetInterval(500);
    FAutoCompleteTimer->OnTimer = [this](TObject*) { CompletionTimerTick(); };
    FAutoCompletion = std::make_unique<TAutoCompletion>(this);
    // This needs FStylerList, built above, and finds only the stylers the owner already holds at
    // this moment.
    CollectStylers();
    FCodeFolding->OnChange = [this](TObject* sender, int msg) { FoldingChanged(sender, msg); };
}

TQuillCustomMemo::~TQuillCustomMemo()
{
    // The line and undo pointers may lead into a source's document, so the memo leaves the source
    // before the steps below use them.
    SetMemoSource(nullptr);
    if (FMemoChecker) FMemoChecker->SetMemo(nullptr);
    FOwnDocument->SetListener(nullptr);
    FLines->SetMemo(nullptr);
    // From here csDestroying is set: OfferSelectedText makes no new offer, and clearing the undo
    // list below does not raise OnUndoChange.
    Destroying();
    // No program may ask a destroyed memo for its selection (nothing offers it again now).
    WithdrawPrimarySelection(this);
    FUndoList->Clear();
}

void TQuillCustomMemo::CollectStylers()
{
    // A memo created without an owner has no siblings to search.
    if (!FOwner) return;
    for (int i = 0; i < FOwner->ComponentCount(); ++i) {
        TComponent* component = FOwner->Components(i);
        // The IndexOf test keeps a styler that is already listed from being added twice.
        if (TQuillStylerList::IsListedStyler(component) && FStylerList->StylerList().IndexOf(component) < 0)
            FStylerList->StylerList().Add(component);
    }
}

void TQuillCustomMemo::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // Clipping the children keeps the memo's own painting from drawing over its scroll bars. The
    // inherited call comes first because it fills in Style.
    Params.Style |= WS_CLIPCHILDREN;
}

void TQuillCustomMemo::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent == FMemoSource) SourceDestroyed(FMemoSource);
    if (Operation == opRemove && AComponent == FMemoChecker) FMemoChecker = nullptr;
    // SetSyntaxStyles asked for this notice. The delimiter cache and the lexer states came from
    // the styler, so they go with it, and the memo paints as unstyled text.
    if (Operation == opRemove && AComponent == FInternalStyles) {
        FInternalStyles = nullptr;
        FCachedDelimiters.clear();
        FCachedDelimitersFound = false;
        InvalidateTopLineStyle();
        Invalidate();
    }
    TCustomControl::HandleNotification(AComponent, Operation);
}

void TQuillCustomMemo::DoSelectionChange()
{
    OfferSelectedText();
    if (OnSelectionChange) OnSelectionChange(this);
}

// The text is read when another program asks for it, so a large selection costs nothing
// until then; an emptied selection is withdrawn.
void TQuillCustomMemo::OfferSelectedText()
{
    // Only the coordinates are compared. If the text changes under an unchanged selection, no new
    // offer is needed, because the callback reads the text when it is asked.
    const std::array<int, 4> now{FSelStartX, FSelStartY, FSelEndX, FSelEndY};
    if (now == FOfferedSelection || ComponentState().Contains(csDestroying)) return;
    FOfferedSelection = now;
    if (FSelStartX == FSelEndX && FSelStartY == FSelEndY) WithdrawPrimarySelection(this);
    else OfferPrimarySelection(this, [this] { return CopiedText(); });
}

void TQuillCustomMemo::DoStatusChange()
{
    if (OnStatusChange) OnStatusChange(this);
}

void TQuillCustomMemo::DoChange()
{
    if (!FDisableChange && OnChange) OnChange(this);
}

void TQuillCustomMemo::DoActiveLineChange(int CurYPos)
{
    if (OnActiveLineChange) OnActiveLineChange(CurYPos);
}

void TQuillCustomMemo::DoColumnChange(int CurXPos)
{
    if (OnColumnChange) OnColumnChange(CurXPos);
}

void TQuillCustomMemo::DoMarkerAdded(int LnNo, const std::string& MarkerText)
{
    if (OnMarkerAdded) OnMarkerAdded(LnNo, MarkerText);
}

void TQuillCustomMemo::DoMarkerRemoved(int LnNo)
{
    if (OnMarkerRemoved) OnMarkerRemoved(LnNo);
}

void TQuillCustomMemo::DoClipboardAction(TMemoClipboardAction Action, bool& Allow)
{
    // Without a handler, Allow keeps the value the caller gave it.
    if (OnClipboardAction) OnClipboardAction(this, Action, Allow);
}

void TQuillCustomMemo::LinesChanged()
{
    FCaret->ForgetVerticalGoal();
    // While either flag is off, a batch of edits raises no OnChange and drops no bookmarks; only
    // the caret's vertical goal is forgotten.
    if (!FLetRefresh || !FLetCursorUpdate) return;
    DoChange();
    // The longest length is rescanned at the next paint, not on every change.
    RefreshScrollBars(false);
    ScrollCaretIntoView();
    InvalidateClient();
    FMarks->DropBookmarksPast(FLines->Count());
}

void TQuillCustomMemo::UpdateMaxLength()
{
    // Edits through the memo keep the longest length current (PutLine), so
    // a scan is needed only after lines came or went or a longest line shrank.
    const memo::TIntList& lengths = FLines->LineLengths();
    // In the middle of a change the two lists can differ in size. The scan is then put off, and
    // FMaxLengthCount stays as it is so that a later call can do it.
    if (lengths.Count() != FLines->Count() || FMaxLengthCount == FLines->Count()) return;
    FMaxLengthCount = FLines->Count();
    int longest = 0;
    for (int i = 0; i < lengths.Count(); ++i) longest = std::max(longest, lengths.Items(i));
    FMaxLength = longest;
}

void TQuillCustomMemo::SetLines(const TStrings& Value)
{
    FLines->Clear();
    FLines->AddStrings(Value);
    if (FTrimTrailingSpaces)
        for (int i = 0; i < FLines->Count(); ++i) FLines->SetStrings(i, TrimRightSpaces(FLines->Strings(i)));
    InvalidateTopLineStyle();
    UpdateWrap();
    DoSelectionChange();
    Invalidate();
}

void TQuillCustomMemo::InvalidateTopLineStyle()
{
    // No line count equals -1, so the next UpdateMaxLength scans every line.
    FMaxLengthCount = -1;
    FView->ForgetLineStates();
}

void TQuillCustomMemo::NoteEdit(int Y)
{
    FView->NoteEdit(Y);
}

void TQuillCustomMemo::PutLine(int Y, const std::string& Text)
{
    NoteEdit(Y);
    int oldLength = LineLength(Y);
    FLines->SetStrings(Y, Text);
    int newLength = LineLength(Y);
    // With a longest length of 40, a line growing from 10 to 45 sets 45 at once. One shrinking
    // from 40 to 35 forces a rescan, since another line may still have 40, and one going from 10
    // to 12 changes nothing.
    if (newLength >= FMaxLength) FMaxLength = newLength;
    else if (oldLength >= FMaxLength) FMaxLengthCount = -1;
}

void TQuillCustomMemo::MarkModified(int Line)
{
    // A line outside the text is ignored, so callers may pass an index that an edit has just
    // removed.
    if (Line >= 0 && Line < FLines->Count()) memo::SetModifiedStateInt(*FLines, Line, lmModified);
}

// Stores the position as given, without clamping it to the text or raising caret events.
void TQuillCustomMemo::StoreCaret(int X, int Y)
{
    FCurX = X;
    FCurY = Y;
}

void TQuillCustomMemo::ResetSelectionAndCaret()
{
    FSelStartX = FSelStartY = FSelEndX = FSelEndY = 0;
    FCurY = 0;
    FCurX = 0;
}

// Besides the text, this resets what refers to it: style cache, longest length, caret, selection
// and scroll position. The undo steps are not touched.
void TQuillCustomMemo::ClearMemo()
{
    FLines->Clear();
    memo::ClearStyleCache(*FLines);
    InvalidateTopLineStyle();
    ResetSelectionAndCaret();
    FTopLine = FLeftCol = 0;
    Invalidate();
}

void TQuillCustomMemo::SetUndoLimit(int Value)
{
    if (Value == FUndoLimit) return;
    // The limit stays between 1 and 100: 0 becomes 1 and 500 becomes 100.
    FUndoLimit = std::clamp(Value, 1, 100);
    FUndoList->SetLimit(FUndoLimit);
}

void TQuillCustomMemo::UndoChanged()
{
    if (OnUndoChange && !ComponentState().Contains(csDestroying)) OnUndoChange(this, CanUndo(), CanRedo());
}

void TQuillCustomMemo::Undo() { FUndoList->Undo(); }

void TQuillCustomMemo::Redo()
{
    FUndoList->Redo();
    Invalidate();
}

void TQuillCustomMemo::SetSyntaxStyles(TQuillCustomMemoStyler* Value)
{
    // Setting the same styler again keeps its notification; a replaced one must no longer report
    // to this memo.
    if (FInternalStyles && FInternalStyles != Value) FInternalStyles->RemoveFreeNotification(this);
    FInternalStyles = Value;
    // Assigning a styler switches styling on and null switches it off, whatever SetUseStyler chose
    // before.
    FUseStyler = Value != nullptr;
    if (Value) {
        Value->FreeNotification(this);
        Value->AllStyles().FOwner = this;
        TElementStyles& styles = Value->AllStyles();
        for (int i = 0; i < styles.Count(); ++i) {
            TElementStyle& item = *styles.Items(i);
            if (item.StyleType() != stKeyword) continue;
            TStringList& words = item.KeyWords();
            // A sorted string list refuses changes by index, so sorting is off while the words are
            // rewritten. They change in the styler's own lists, not in a copy.
            words.SetSorted(false);
            if (!FCaseSensitive)
                for (int k = 0; k < words.Count(); ++k) words.SetStrings(k, AnsiLowerCase(words.Strings(k)));
            // Lower-casing can make two entries equal, such as Begin and BEGIN; both may stay in
            // the sorted list.
            words.SetDuplicates(dupAccept);
            words.SetSorted(true);
        }
    }
    FCachedDelimiters.clear();
    FCachedDelimitersFound = false;
    InvalidateTopLineStyle();
    Invalidate();
}

void TQuillCustomMemo::SetUseStyler(bool Value)
{
    FUseStyler = Value;
    // The stored lexer states were computed with the other setting and would colour lines wrongly.
    InvalidateTopLineStyle();
    Invalidate();
}

void TQuillCustomMemo::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value) return;
    FCaseSensitive = Value;
    Invalidate();
}

void TQuillCustomMemo::SetUrlAware(bool Value)
{
    FUrlAware = Value;
    InvalidateTopLineStyle();
    Invalidate();
}

void TQuillCustomMemo::SetHideSelection(bool Value)
{
    if (FHideSelection == Value) return;
    FHideSelection = Value;
    Invalidate();
}

void TQuillCustomMemo::SetRightMargin(int Value)
{
    FRightMargin = Value;
    // Under the other wrap styles the margin does not decide where lines are cut, so a repaint is
    // enough.
    if (FWordWrap == wwRightMargin) UpdateWrap();
    Invalidate();
}

void TQuillCustomMemo::SetShowRightMargin(bool Value)
{
    FShowRightMargin = Value;
    Invalidate();
}

TQuillMemo::TQuillMemo(TComponent* AOwner) : TQuillCustomMemo(AOwner)
{
    SetBounds(0, 0, 350, 250);
    SetDelErase(true);
    TFont font;
    font.SetName("COURIER NEW");
    font.SetCharset(1);
    font.SetColor(clBlack);
    // A negative height asks for the character height without internal leading: 13 pixels at 96
    // dpi are 13 * 72 / 96 = 9.75, about 10 points.
    font.SetHeight(-13);
    SetFont(font);
    // These are ordinary event handlers, so assigning another one replaces the default; a handler
    // that still wants it can call DefaultGutterClick or DefaultGutterDraw.
    OnGutterClick = [this](TObject* sender, int line) { DefaultGutterClick(sender, line); };
    OnGutterDraw = [this](TObject* sender, TCanvas& canvas, int line, TRect rct) {
        DefaultGutterDraw(sender, canvas, line, rct);
    };
    OnChange = [this](TObject*) { Invalidate(); };
}

void TQuillMemo::Loaded()
{
    TQuillCustomMemo::Loaded();
    const bool designing = ComponentState().Contains(csDesigning);
    // Attaching may exchange the lines, so it comes before the measuring that sizes the scroll
    // bars.
    if (MemoSource() && !designing) MemoSource()->AttachMemo(this);
    if (AutoThemeAdapt() && !designing) ApplyThemeGutterColors();
    MeasureLongestLine();
    RefreshScrollBars(false);
}

bool TQuillMemo::IsWordDelimiter(char32_t Ch) const
{
    // The styler can only add delimiters to the base set, never remove one, and with styling off
    // the base set alone counts.
    if (TQuillCustomMemo::IsWordDelimiter(Ch)) return true;
    const TQuillCustomMemoStyler* styler = ActiveStyler();
    return styler && styler->AllStyles().IsWordBoundary(Ch);
}
