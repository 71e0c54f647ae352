// The normal cell editor: character rules per editor kind, the length
// limit, and leaving the cell by Enter, Tab, Esc or the focus.
#include "grid/interact/QuillInplaceEdit.h"

#include <algorithm>

#include "grid/base/BaseGrid.h"
#include "grid/editcontrols/KeypadDecimal.h"
#include "grid/util/QuillUtilParse.h"
#include "grid/util/QuillUtilText.h"
#include "grid/interact/CursorWalk.h"
#include "grid/interact/EditCharFilter.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "grid/interact/EditorHosts.h"
#include "grid/interact/EditorPlacement.h"
#include "grid/interact/LookupCompletion.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Utf32.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Forms.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Screen.h"

TQuillInplaceEdit::TQuillInplaceEdit(std::unique_ptr<grid::TInplaceEditHost> Host, grid::TEditController& Controller)
    : TInplaceEdit(&Host->Base), FHost(std::move(Host)), FEdit(&Controller)
{
}

TQuillInplaceEdit::~TQuillInplaceEdit() = default;

void TQuillInplaceEdit::DetachGrid() noexcept
{
    FHost.reset();
    FEdit = nullptr;
}

bool TQuillInplaceEdit::Commit()
{
    if (!FHost) return true;
    if (FEdit->ValidateText(Text())) {
        if (Text() != FEdit->State().NewCellText) SetText(FEdit->State().NewCellText);
        SetModified(false);
        return true;
    }
    ShowRefusedText(FEdit->State().NewCellText);
    return false;
}

void TQuillInplaceEdit::ShowRefusedText(const std::string& Text)
{
    SetText(Text);
    SetModified(false);
    if (FHost && !FHost->Navigation.EditSelectAll()) {
        SetSelStart(static_cast<int>(FText32.size()));
        SetSelLength(0);
    } else {
        SelectAll();
    }
}

void TQuillInplaceEdit::KeyDown(unsigned short& Key, TShiftState Shift)
{
    FCtrlDown = Shift.Contains(ssCtrl);
    FSwallowEnter = false;
    if (FHost) FEdit->HideRefusalBalloon();
    Workmode = Key != VK_BACK && Key != VK_DELETE;
    FSelKeyDown = SelStart();
    if (!FHost || !Visible()) {
        TInplaceEdit::KeyDown(Key, Shift);
        return;
    }
    switch (Key) {
    case VK_ESCAPE:
        // The cell keeps the text it had: nothing typed is stored.
        FEdit->Cancel();
        Key = 0;
        return;
    case VK_TAB:
        if (!FHost->EditorWantsTab()) break;
        Key = 0;
        if (!Commit()) return;
        FHost->Base.HideEditor();
        FHost->TabToNextCell(Shift.Contains(ssShift));
        return;
    case VK_UP:
    case VK_DOWN:
        // Inside the lines the caret moves; past the first or the last the cell is left.
        if (!LeaveByLine(Key)) return;
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (Shift == TShiftState{ssShift} && FHost->Navigation.CursorWalkEditor() && SelLength() == 0 &&
            SelStart() == (Key == VK_LEFT ? 0 : static_cast<int>(FText32.size()))) {
            // Shift and an arrow past the text's end leave the cell, validated.
            Key = 0;
            if (Commit()) {
                FHost->Base.HideEditor();
                FHost->FocusGrid();
            }
            return;
        }
        // With CursorWalkEditor the walk happens as the key comes up: the
        // key does not go on to the grid at the text's ends.
        if (FHost->Navigation.CursorWalkEditor()) {
            TCustomEdit::KeyDown(Key, Shift);
            return;
        }
        break;
    case VK_RETURN:
        // The line about to be made gets its room.
        if ((Shift.Contains(ssShift) || Shift.Contains(ssCtrl)) && GridShowsLines()) SizeToText(1);
        if (Shift.Contains(ssCtrl)) {
            // Ctrl+Enter: with LineFeedOnEnter the grid's Enter; else a line
            // break where cells show lines and the grid allows it.
            Key = 0;
            if (FHost->Navigation.LineFeedOnEnter()) {
                char32_t enter = U'\r';
                FEdit->GridKeyPress(enter);
            } else if (GridShowsLines() && FHost->Navigation.AllowCtrlEnter()) {
                ReplaceSelection(U"\n", true);
            }
            return;
        }
        if (FHost->Navigation.LineFeedOnEnter()) break;
        // A refused value keeps the editor open on it; its Enter goes no further.
        if (!Commit()) {
            Key = 0;
            FSwallowEnter = true;
            return;
        }
        break;
    case 'A':
        if (!Shift.Contains(ssCtrl)) break;
        SelectAll();
        Key = 0;
        return;
    default:
        break;
    }
    // A derived grid sees the key before the editor's own handling.
    FEdit->EditorKeyDown(Key, Shift);
    if (Key != 0) TInplaceEdit::KeyDown(Key, Shift);
}

void TQuillInplaceEdit::KeyPress(char32_t& Key)
{
    if (!FHost) {
        TInplaceEdit::KeyPress(Key);
        return;
    }
    if (Key == U'\r' && FSwallowEnter) {
        FSwallowEnter = false;
        Key = 0;
        return;
    }
    // Ctrl+A selects (in KeyDown). Ctrl+Enter breaks the line only where
    // cells show several lines and the grid allows it.
    if (Key == 1 && FCtrlDown) {
        Key = 0;
        return;
    }
    // A tab is never typed into a cell.
    if (Key == U'\t') {
        Key = 0;
        return;
    }
    // Ctrl+Enter did its work on the key-down.
    if ((Key == 10 || Key == U'\r') && FCtrlDown) {
        Key = 0;
        return;
    }
    // Enter is the grid's; a new line only with LineFeedOnEnter.
    if (Key == U'\r' && Multiline() && !FHost->Navigation.LineFeedOnEnter()) {
        TInplaceEdit::KeyPress(Key);
        Key = 0;
        return;
    }
    grid::TEditState& s = FEdit->State();
    const bool control = Key == 8 || Key == 13 || Key == 27;
    if (FLengthLimit > 0 && static_cast<int>(FText32.size()) >= FLengthLimit && SelLength() == 0 && !control) {
        Key = 0;
        return;
    }
    grid::TEditCharContext context;
    context.Kind = s.EditControl;
    context.Text = FText32;
    context.SelStart = SelStart();
    context.SelLength = SelLength();
    context.Ctrl = FCtrlDown;
    context.ValidChars = rtl::Utf8ToUtf32(s.ValidChars);
    context.ValidCharSet = s.ValidCharSet;
    context.DecimalSeparator = static_cast<unsigned char>(FormatSettings().DecimalSeparator);
    context.ThousandSeparator = static_cast<unsigned char>(FormatSettings().ThousandSeparator);
    const grid::TCharVerdict verdict = grid::FilterEditChar(context, Key);
    if (verdict != grid::TCharVerdict::Accepted) {
        if (verdict == grid::TCharVerdict::Beep) MessageBeep(0);
        Key = 0;
        return;
    }
    TInplaceEdit::KeyPress(Key);
}

void TQuillInplaceEdit::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    if (FHost && Visible() && (Key == VK_LEFT || Key == VK_RIGHT) && FHost->Navigation.CursorWalkEditor() &&
        Shift.Empty() && SelLength() == 0) {
        // Only a key that went down with the caret already at the edge walks.
        const int end = static_cast<int>(FText32.size());
        const bool right = Key == VK_RIGHT && FSelKeyDown == end && SelStart() == end;
        const bool left = Key == VK_LEFT && FSelKeyDown == 0 && SelStart() == 0;
        if (right || left) {
            Key = 0;
            CursorWalk(right);
            return;
        }
    }
    TInplaceEdit::HandleKeyUp(Key, Shift);
    if (!FHost || !Visible() || Key == VK_LEFT || Key == VK_RIGHT) return;
    CompleteFromLookup();
    SizeToText(0);
    // A formula grid's hint follows the character before the caret.
    const int caret = SelStart();
    if (caret > 0) FEdit->ShowEditHint(Text(), PosFromChar(caret - 1), caret);
    (void)FEdit->SetCellSelectMode(!FText32.empty() && FText32.front() == U'=');
}

bool TQuillInplaceEdit::LeaveByLine(unsigned short Key)
{
    if (Multiline()) {
        const int line = LineOf(SelStart());
        const int last = LineOf(static_cast<int>(FText32.size()));
        if ((Key == VK_UP && line > 0) || (Key == VK_DOWN && line < last)) return false;
    }
    return Commit();
}

void TQuillInplaceEdit::SizeToText(int ExtraLines)
{
    // Sized from the editor's text: the cell takes it only once it is validated.
    if (FHost->SizeWhileTyping.Width()) {
        TCanvas& canvas = *FHost->Base.Canvas();
        canvas.Font()->Assign(&Font());
        int widest = 0;
        for (const TLine& line : LayoutLines()) {
            const std::u32string_view text = std::u32string_view(FText32).substr(
                static_cast<std::size_t>(line.Start), static_cast<std::size_t>(line.Length));
            widest = std::max(widest, canvas.TextWidth(rtl::Utf32ToUtf8(text)));
        }
        FHost->WidenColumnTo(widest);
    }
    if (!FHost->SizeWhileTyping.Height() || !Multiline()) return;
    FHost->FitRowToLines(static_cast<int>(LayoutLines().size()) + ExtraLines);
}

void TQuillInplaceEdit::CursorWalk(bool Forward)
{
    // The walk leaves the cell: its text is validated first, and a refused
    // text keeps the editor where it is.
    if (!Commit()) return;
    const TBaseGrid& grid = FHost->Base;
    const int col = grid.Col();
    const int row = grid.Row();
    FHost->Base.HideEditor();
    FEdit->WalkFromCell(col, row, Forward);
}

void TQuillInplaceEdit::CompleteFromLookup()
{
    if (!Workmode || SelLength() != 0) return;
    const TStrings* list = FHost->LookupList();
    if (!list) return;
    (void)grid::CompleteFromList(*this, *list, FEdit->State().LookupCaseSensitive);
}

void TQuillInplaceEdit::Change()
{
    // The cell takes the text only once the edit is validated, never while
    // it is typed.
    SetModified(false);
    TCustomEdit::Change();
    if (!FHost || !Visible() || FMixing || LoadingContents()) return;
    grid::TEditState& s = FEdit->State();
    if (s.EditControl == edMixedCase) {
        FMixing = true;
        const rtl::ScopeExit mixed([this] { FMixing = false; });
        const int caret = SelStart();
        const std::string mixedText = ToMixedCase(Text());
        if (mixedText != Text()) {
            SetText(mixedText);
            SetSelStart(caret);
        }
    }
    if (FHost->SizeWhileTyping.OverCells() || Multiline()) PlaceOverCell();
    FHost->RaiseEditChange(Text());
}

void TQuillInplaceEdit::HandleCopyCut(TMessage& Message)
{
    bool allow = true;
    FHost->RaiseCopyCut(this, Message.Msg == WM_CUT, allow);
    if (allow) TInplaceEdit::Dispatch(Message);
}

namespace {

// Whether a pasted text suits the kind's number rules ('-' only where signed).
bool PasteFitsKind(TEditorType Kind, const std::string& Text, const std::string& ValidChars)
{
    const bool hasMinus = Text.find('-') != std::string::npos;
    const int kind = ClassifyNumberText(Text);
    switch (Kind) {
    case edNumeric: return kind == grid::ntkInteger;
    case edPositiveNumeric: return kind == grid::ntkInteger && !hasMinus;
    case edFloat: return kind == grid::ntkInteger || kind == grid::ntkDecimal;
    case edPositiveFloat: return (kind == grid::ntkInteger || kind == grid::ntkDecimal) && !hasMinus;
    case edValidChars: {
        const std::u32string valid = rtl::Utf8ToUtf32(ValidChars);
        for (char32_t ch : rtl::Utf8ToUtf32(Text))
            if (valid.find(ch) == std::u32string::npos) return false;
        return true;
    }
    default: return true;
    }
}

} // namespace

void TQuillInplaceEdit::HandlePaste()
{
    TClipboard& clipboard = *Clipboard();
    bool allow = clipboard.HasFormat(CF_TEXT);
    std::string pasted = allow ? clipboard.AsText() : std::string();
    FHost->RaisePaste(this, allow, pasted);
    if (!allow) return;
    std::u32string piece = rtl::Utf8ToUtf32(pasted);
    if (FLengthLimit > 0 && static_cast<int>(piece.size()) > FLengthLimit) return;
    // One line and its break: the break goes; several lines keep theirs.
    const std::size_t firstBreak = piece.find(U"\r\n");
    if (firstBreak != std::u32string::npos && firstBreak + 2 == piece.size()) piece.resize(firstBreak);
    const auto start = static_cast<std::size_t>(SelStart());
    const auto length = static_cast<std::size_t>(SelLength());
    std::u32string composed = FText32;
    composed.replace(start, length, piece);
    if (FLengthLimit > 0 && static_cast<int>(composed.size()) > FLengthLimit) return;
    const grid::TEditState& s = FEdit->State();
    std::string text = rtl::Utf32ToUtf8(composed);
    switch (s.EditControl) {
    case edMixedCase: text = ToMixedCase(text); break;
    case edLowerCase: text = AnsiLowerCase(text); break;
    case edUpperCase: text = AnsiUpperCase(text); break;
    default: break;
    }
    if (PasteFitsKind(s.EditControl, text, s.ValidChars)) {
        SetText(text);
        if (length > 0) {
            SetSelStart(static_cast<int>(start));
            SetSelLength(static_cast<int>(piece.size()));
        } else {
            SetSelStart(static_cast<int>(start + piece.size()));
            SetSelLength(0);
        }
    }
    FHost->SetCurrentCellValue(Text());
    FHost->RaiseAfterPaste(this, Text());
}

void TQuillInplaceEdit::AdvanceWhenFull()
{
    // With AdvanceAuto a cell typed full to MaxEditLength moves on as Enter would.
    const TNavigation& nav = FHost->Navigation;
    const int limit = FEdit->State().MaxEditLength;
    if (!nav.AdvanceAuto() || !nav.AdvanceOnEnter() || limit <= 0 || static_cast<int>(FText32.size()) != limit ||
        SelLength() != 0 || SelStart() != limit)
        return;
    char32_t enter = U'\r';
    FEdit->GridKeyPress(enter);
}

void TQuillInplaceEdit::UpdateContents()
{
    TInplaceEdit::UpdateContents();
    // Each edit starts with nothing to undo: the text loaded may equal the last edit's, which
    // setting it again leaves in place with that edit's undo step.
    ClearUndo();
    if (!FHost) return;
    // A text of several lines is edited on all of them wherever the grid lets cells show one
    // line only: a line break is never typed there, but the ones the cell holds show and stay.
    SetMultiline(GridShowsLines() || (!IsPassword() && HoldsLineBreak()));
    FEdit->LoadCellLook(*this);
    const TBaseGrid& grid = FHost->Base;
    FEdit->GetEditorProp(grid.RealColIndex(grid.Col()), grid.Row());
    // A long text opened to be added to shows whole from the start, and every line of a text
    // of several.
    if (FHost->SizeWhileTyping.OverCells() || Multiline()) PlaceOverCell();
}

void TQuillInplaceEdit::HandleBoundsChanged(const TRect& Loc)
{
    if (!FHost) {
        TInplaceEdit::HandleBoundsChanged(Loc);
        return;
    }
    PlaceOverCell();
}

void TQuillInplaceEdit::PlaceOverCell()
{
    // The grid's cell rectangle spans merged cells and mirrors them in a
    // right-to-left grid, as they are painted.
    const TBaseGrid& grid = FHost->Base;
    const TGridCoord cell{grid.Col(), grid.Row()};
    TRect area = FHost->Layout.CellRect(cell.X, cell.Y);
    const bool rightToLeft = grid.UseRightToLeftAlignment();
    // The grid's settings, not the window's style, which is made with the window after the
    // editor is first placed.
    const bool lines = FHost->Base.WordWrap() || FHost->MultiLineCells();
    if (FHost->SizeWhileTyping.OverCells() && !rightToLeft && !lines) {
        // A long text is read whole while it is typed, as far as the grid shows: the text with
        // its margins and the caret after it.
        TCanvas& canvas = *FHost->Base.Canvas();
        canvas.Font()->Assign(&Font());
        const int needed = area.Left + canvas.TextWidth(Text()) + 10;
        area.Right = std::max(area.Right, std::min(needed, FHost->Base.ClientWidth()));
    }
    // Lines are laid out at the width the editor takes: the first placement of an edit may find
    // the editor as wide as the last cell it edited.
    if (Multiline() && TextRect().Width() != grid::InplaceEditorPlacement(area, rightToLeft).FormatRect.Width())
        ApplyPlacement(grid::InplaceEditorPlacement(area, rightToLeft));
    // Wrapped or broken, every line of the text shows: a cell lower than its lines (a row of one
    // line holding a long note or two lines) opens on all of them, as far down as the grid shows:
    // the grid line below and the text's top margin besides. It covers whole cells below, never
    // part of one's text.
    const int lineCount = Multiline() ? static_cast<int>(LayoutLines().size()) : 1;
    if (lineCount > 1) {
        const int needed = area.Top + lineCount * LineHeight() + 4;
        const int rows = FHost->Base.RowCount();
        for (int row = cell.Y + 1; row < rows && area.Bottom < needed; ++row) {
            const int below = FHost->Layout.CellRect(cell.X, row).Bottom;
            if (below <= area.Bottom) break;
            area.Bottom = below;
        }
        const int lowest = std::max(area.Bottom, FHost->Base.ClientHeight());
        area.Bottom = std::min(std::max(area.Bottom, needed), lowest);
    }
    ApplyPlacement(grid::InplaceEditorPlacement(area, rightToLeft));
    // Lines scrolled away while the editor was lower come back now that all of them fit.
    if (lineCount > 1 && FScroll.Y > 0 && lineCount * LineHeight() <= TextRect().Height()) {
        FScroll.Y = 0;
        ScrollCaretIntoView();
        Invalidate();
    }
}

void TQuillInplaceEdit::ApplyPlacement(const grid::TEditorPlacement& Place)
{
    SetBoundsRect(Place.Bounds);
    // The editor is placed on every store into its cell; the same text
    // rectangle set again would only lay the text out and scroll the caret
    // anew, where the edit's own changes already keep it.
    TRect format = Place.FormatRect;
    TRect current{};
    Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&current));
    if (current != format) Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&format));
}

void TQuillInplaceEdit::SetWordWrap(bool Value)
{
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    if (HandleAllocated()) RecreateWnd();
}

bool TQuillInplaceEdit::IsPassword() const { return FHost && FEdit->State().EditControl == edPassword; }

bool TQuillInplaceEdit::HoldsLineBreak() const { return FText32.find_first_of(U"\r\n") != std::u32string::npos; }

bool TQuillInplaceEdit::GridShowsLines() const
{
    return FHost && !IsPassword() && (FWordWrap || FHost->MultiLineCells());
}

void TQuillInplaceEdit::CreateParams(TCreateParams& Params)
{
    TInplaceEdit::CreateParams(Params);
    const bool password = IsPassword();
    const bool lines = GridShowsLines();
    SetMultiline(lines);
    Params.Style |= ES_WANTRETURN | ES_AUTOHSCROLL;
    if (lines) Params.Style |= ES_MULTILINE;
    if (lines && FWordWrap) Params.Style &= ~ES_AUTOHSCROLL;
    if (password) Params.Style |= ES_PASSWORD;
}

unsigned TQuillInplaceEdit::CloseMessage()
{
    static const unsigned message = RegisterWindowMessage("QuillInplaceEditClose");
    return message;
}

void TQuillInplaceEdit::Dispatch(TMessage& Message)
{
    if (Message.Msg == CloseMessage()) {
        if (FHost && Visible() && !Focused()) FHost->Base.HideEditor();
        return;
    }
    if (FHost && (Message.Msg == WM_COPY || Message.Msg == WM_CUT)) {
        HandleCopyCut(Message);
        return;
    }
    if (FHost && Message.Msg == WM_PASTE) {
        HandlePaste();
        return;
    }
    // A derived grid sees every key message first.
    if (FHost && Message.Msg == WM_KEYDOWN) FEdit->EditorWMKeyDown(Message);
    if ((Message.Msg == WM_SYSKEYDOWN || Message.Msg == WM_SYSKEYUP) && Message.WParam == VK_BACK)
        FAltBack = Message.Msg == WM_SYSKEYDOWN;
    if (FHost && Message.Msg == WM_CHAR)
        Message.WParam = grid::KeypadDecimal(static_cast<char32_t>(Message.WParam), Message.LParam,
                                             FEdit->State().ExcelStyleDecimalSeparator,
                                             static_cast<unsigned char>(FormatSettings().DecimalSeparator));
    const int length = static_cast<int>(FText32.size());
    TInplaceEdit::Dispatch(Message);
    if (FHost && Message.Msg == WM_CHAR && static_cast<int>(FText32.size()) > length) AdvanceWhenFull();
}

void TQuillInplaceEdit::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double)
{
    if (Button == mbLeft && Double) HandleLButtonDblClk(Message);
    else TInplaceEdit::WMMouseButton(Message, Button, Down, Double);
}

void TQuillInplaceEdit::HandleLButtonDblClk(TMessage& Message)
{
    TInplaceEdit::WMMouseButton(Message, mbLeft, true, true);
    if (FHost) FHost->RaiseDblClickCell();
}

void TQuillInplaceEdit::CMWantSpecialKey(TMessage& Message)
{
    TInplaceEdit::CMWantSpecialKey(Message);
    if (FHost && Message.WParam == VK_TAB && FHost->EditorWantsTab()) Message.Result = 1;
}

void TQuillInplaceEdit::CMVisibleChanged(TMessage& Message)
{
    TInplaceEdit::CMVisibleChanged(Message);
    if (FHost && !Visible()) FEdit->InplaceEditorHidden();
    if (FHost && Visible()) {
        SetWordWrap(FHost->Base.WordWrap());
        FLengthLimit = FEdit->State().MaxEditLength;
        SetVAlign(FHost->RightAligned());
        // Password cells are typed into masked, one mask character a character.
        const bool masked = FEdit->State().EditControl == edPassword || FHost->IsPasswordCell();
        SetPasswordChar(masked ? FEdit->State().PasswordChar : 0);
        // The window made again for the grid's word wrap lays the text out anew: a text that
        // now takes more lines than the cell shows grows the editor over the cells below.
        if (Multiline()) PlaceOverCell();
    }
}

void TQuillInplaceEdit::HandleSetFocus(TMessage& Message)
{
    TInplaceEdit::HandleSetFocus(Message);
    FGotFocus = true;
    if (!FHost) return;
    grid::TEditState& s = FEdit->State();
    const TNavigation& nav = FHost->Navigation;
    // A masked cell opened by a key starts on its first character.
    if (!EditMask().empty() && !s.LButFlg && nav.ImproveMaskSel()) {
        SetSelStart(0);
        SetSelLength(1);
        return;
    }
    if (!nav.EditSelectAll()) {
        SetSelStart(static_cast<int>(FText32.size()));
        SetSelLength(0);
    }
    // Opened by a click: the caret goes where the pointer is.
    if (s.LButFlg && grid::PlaceCaretAtPointer(*this)) s.LButFlg = false;
}

void TQuillInplaceEdit::HandleKillFocus(TMessage& Message)
{
    TInplaceEdit::HandleKillFocus(Message);
    if (!FHost) return;
    grid::TEditState& s = FEdit->State();
    s.StartEditChar = 0;
    if (s.LookupHistory && !Text().empty()) FHost->RememberLookupText(Text());
    // Leaving for another window commits; a refused value is dropped and
    // the cell keeps its text. A form being freed takes nothing.
    const TCustomForm* form = GetParentForm();
    if (form && form->ComponentState().Contains(csDestroying)) return;
    // A click on the grid's cells keeps selecting them into a formula.
    if (static_cast<HWND>(Message.WParam) != FHost->Base.Handle()) (void)FEdit->SetCellSelectMode(false);
    // Alt+Backspace held: the focus comes back, nothing ends.
    if (FAltBack) return;
    if (Visible() && static_cast<HWND>(Message.WParam) != FHost->Base.Handle() && s.EditMode) {
        if (FEdit->EditedCellUnmoved()) (void)FEdit->ValidateText(Text());
        s.Editing = false;
        // Hidden once the focus has gone where the user sent it: hiding a
        // focused control would hand the focus on itself.
        PostMessage(Handle(), CloseMessage(), 0, 0);
    }
    if (FGotFocus && !Visible()) {
        FGotFocus = false;
        FEdit->NotifyEditingDone(FHost->Layout.RealColIndex(s.OldCol), s.OldRow);
    }
}
