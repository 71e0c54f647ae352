// The normal cell editor: character rules per editor kind, the length
// limit, and leaving the cell by Enter, Tab, Esc or the focus.
#include "grid/interact/QuillInplaceEdit.h"

#include "grid/QuillGrid.h"
#include "grid/base/KeypadDecimal.h"
#include "grid/base/QuillUtilParse.h"
#include "grid/base/QuillUtilText.h"
#include "grid/interact/EditCharFilter.h"
#include "grid/interact/EditState.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageQueue.h"

namespace {

std::u32string Decode(std::string_view Text)
{
    std::u32string out;
    for (std::size_t i = 0; i < Text.size();) out += rtl::Utf8Decode(Text, i);
    return out;
}

std::string Encode(std::u32string_view Text)
{
    std::string out;
    for (char32_t ch : Text) rtl::Utf8Append(out, ch);
    return out;
}

} // namespace

TQuillInplaceEdit::TQuillInplaceEdit(TQuillStringGrid* AGrid) : TInplaceEdit(AGrid), FQuillGrid(AGrid) {}

TQuillInplaceEdit::~TQuillInplaceEdit() = default;

bool TQuillInplaceEdit::Commit()
{
    if (!FQuillGrid) return true;
    if (FQuillGrid->ValidateCell(Text())) {
        if (Text() != FQuillGrid->Edit().NewCellText) SetText(FQuillGrid->Edit().NewCellText);
        SetModified(false);
        return true;
    }
    ShowRefusedText(FQuillGrid->Edit().NewCellText);
    return false;
}

void TQuillInplaceEdit::ShowRefusedText(const std::string& Text)
{
    SetText(Text);
    SetModified(false);
    if (FQuillGrid && !FQuillGrid->Navigation().EditSelectAll()) {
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
    FWorkmode = Key != VK_BACK && Key != VK_DELETE;
    if (!FQuillGrid || !Visible()) {
        TInplaceEdit::KeyDown(Key, Shift);
        return;
    }
    switch (Key) {
    case VK_ESCAPE:
        // The cell keeps the text it had: nothing typed is stored.
        FQuillGrid->CancelEdit();
        Key = 0;
        return;
    case VK_TAB:
        if (!FQuillGrid->EditorWantsTab()) break;
        Key = 0;
        if (!Commit()) return;
        FQuillGrid->HideEditor();
        if (FQuillGrid->Options().Contains(goTabs)) FQuillGrid->MoveToNextTabCell(Shift.Contains(ssShift));
        else PostMessage(FQuillGrid->Handle(), WM_KEYDOWN, VK_TAB, 0);
        return;
    case VK_RETURN:
        if (Shift.Contains(ssCtrl) || FQuillGrid->Navigation().LineFeedOnEnter()) break;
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
    TInplaceEdit::KeyDown(Key, Shift);
}

void TQuillInplaceEdit::KeyPress(char32_t& Key)
{
    if (!FQuillGrid) {
        TInplaceEdit::KeyPress(Key);
        return;
    }
    if (Key == U'\r' && FSwallowEnter) {
        FSwallowEnter = false;
        Key = 0;
        return;
    }
    // Ctrl+A selects (in KeyDown) and Ctrl+Enter makes no line break here.
    if ((Key == 1 || Key == 10) && FCtrlDown) {
        Key = 0;
        return;
    }
    grid::TEditState& s = FQuillGrid->Edit();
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
    context.ValidChars = Decode(s.ValidChars);
    context.DecimalSeparator = static_cast<unsigned char>(CurrentDecimalSeparator());
    context.ThousandSeparator = static_cast<unsigned char>(CurrentThousandSeparator());
    if (!grid::FilterEditChar(context, Key)) {
        Key = 0;
        return;
    }
    TInplaceEdit::KeyPress(Key);
}

void TQuillInplaceEdit::KeyUp(unsigned short& Key, TShiftState Shift)
{
    TInplaceEdit::KeyUp(Key, Shift);
    if (FQuillGrid && Visible() && Key != VK_LEFT && Key != VK_RIGHT) CompleteFromLookup();
}

void TQuillInplaceEdit::CompleteFromLookup()
{
    if (!FWorkmode || SelLength() != 0 || !FQuillGrid->Lookup()) return;
    const TStringList& items = FQuillGrid->LookupItems();
    if (items.Count() == 0) return;
    const bool exact = FQuillGrid->LookupCaseSensitive();
    const std::u32string typed = FText32.substr(0, static_cast<std::size_t>(SelStart()));
    if (typed.empty()) return;
    const std::u32string prefix = exact ? typed : Decode(AnsiUpperCase(Encode(typed)));
    constexpr std::size_t MostCompleted = 255;
    for (int i = 0; i < items.Count(); ++i) {
        const std::string text = items.Strings(i);
        const std::u32string item = Decode(text);
        const std::u32string compared = exact ? item : Decode(AnsiUpperCase(text));
        if (compared.size() < prefix.size() || compared.compare(0, prefix.size(), prefix) != 0) continue;
        const std::u32string completed = typed + item.substr(typed.size(), MostCompleted);
        if (completed == FText32) return;
        SetText(Encode(completed));
        SetSelStart(static_cast<int>(typed.size()));
        SetSelLength(static_cast<int>(completed.size() - typed.size()));
        return;
    }
}

void TQuillInplaceEdit::Change()
{
    // The cell takes the text only once the edit is validated, never while
    // it is typed.
    SetModified(false);
    TCustomEdit::Change();
    if (!FQuillGrid || !Visible() || FMixing) return;
    grid::TEditState& s = FQuillGrid->Edit();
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
    if (FQuillGrid->OnEditChange) FQuillGrid->OnEditChange(FQuillGrid, FQuillGrid->Col(), FQuillGrid->Row(), Text());
}

void TQuillInplaceEdit::HandleCopyCut(TMessage& Message)
{
    bool allow = true;
    const TClipboardEvent& ask = Message.Msg == WM_COPY ? FQuillGrid->OnClipboardCopy : FQuillGrid->OnClipboardCut;
    if (ask) ask(this, allow);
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
        const std::u32string valid = Decode(ValidChars);
        for (char32_t ch : Decode(Text))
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
    if (FQuillGrid->OnClipboardPaste) FQuillGrid->OnClipboardPaste(this, allow);
    if (!allow) return;
    if (FQuillGrid->OnClipboardBeforePasteCell)
        FQuillGrid->OnClipboardBeforePasteCell(this, FQuillGrid->Col(), FQuillGrid->Row(), allow, pasted);
    if (!allow) return;
    std::u32string piece = Decode(pasted);
    if (FLengthLimit > 0 && static_cast<int>(piece.size()) > FLengthLimit) return;
    // One line and its break: the break goes; several lines keep theirs.
    const std::size_t firstBreak = piece.find(U"\r\n");
    if (firstBreak != std::u32string::npos && firstBreak + 2 == piece.size()) piece.resize(firstBreak);
    const auto start = static_cast<std::size_t>(SelStart());
    const auto length = static_cast<std::size_t>(SelLength());
    std::u32string composed = FText32;
    composed.replace(start, length, piece);
    if (FLengthLimit > 0 && static_cast<int>(composed.size()) > FLengthLimit) return;
    const grid::TEditState& s = FQuillGrid->Edit();
    std::string text = Encode(composed);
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
    FQuillGrid->SetCurrentCellValue(Text());
    if (FQuillGrid->OnClipboardAfterPasteCell)
        FQuillGrid->OnClipboardAfterPasteCell(this, FQuillGrid->Col(), FQuillGrid->Row(), Text());
}

unsigned TQuillInplaceEdit::CloseMessage()
{
    static const unsigned message = RegisterWindowMessage("QuillInplaceEditClose");
    return message;
}

void TQuillInplaceEdit::Dispatch(TMessage& Message)
{
    if (Message.Msg == CloseMessage()) {
        if (FQuillGrid && Visible() && !Focused()) FQuillGrid->HideEditor();
        return;
    }
    if (FQuillGrid && (Message.Msg == WM_COPY || Message.Msg == WM_CUT)) {
        HandleCopyCut(Message);
        return;
    }
    if (FQuillGrid && Message.Msg == WM_PASTE) {
        HandlePaste();
        return;
    }
    if (FQuillGrid && Message.Msg == WM_CHAR)
        Message.WParam = grid::KeypadDecimal(static_cast<char32_t>(Message.WParam), Message.LParam,
                                             FQuillGrid->Edit().ExcelStyleDecimalSeparator,
                                             static_cast<unsigned char>(CurrentDecimalSeparator()));
    TInplaceEdit::Dispatch(Message);
}

void TQuillInplaceEdit::CMWantSpecialKey(TMessage& Message)
{
    TInplaceEdit::CMWantSpecialKey(Message);
    if (FQuillGrid && Message.WParam == VK_TAB && FQuillGrid->EditorWantsTab()) Message.Result = 1;
}

void TQuillInplaceEdit::CMVisibleChanged(TMessage& Message)
{
    TInplaceEdit::CMVisibleChanged(Message);
    if (FQuillGrid && !Visible()) FQuillGrid->InplaceEditorHidden();
    if (FQuillGrid && Visible()) {
        FLengthLimit = FQuillGrid->MaxEditLength();
        // Password cells are typed into masked, one mask character a character.
        const bool masked = FQuillGrid->Edit().EditControl == edPassword ||
                            FQuillGrid->IsPasswordCell(FQuillGrid->RealCol(), FQuillGrid->Row());
        SetPasswordChar(masked ? FQuillGrid->PasswordChar() : 0);
    }
}

void TQuillInplaceEdit::WMSetFocus(TMessage& Message)
{
    TInplaceEdit::WMSetFocus(Message);
    FGotFocus = true;
    if (FQuillGrid && !FQuillGrid->Navigation().EditSelectAll()) {
        SetSelStart(static_cast<int>(FText32.size()));
        SetSelLength(0);
    }
}

void TQuillInplaceEdit::WMKillFocus(TMessage& Message)
{
    TInplaceEdit::WMKillFocus(Message);
    if (!FQuillGrid) return;
    grid::TEditState& s = FQuillGrid->Edit();
    s.StartEditChar = 0;
    if (s.LookupHistory && !Text().empty() && FQuillGrid->LookupItems().IndexOf(Text()) < 0)
        FQuillGrid->LookupItems().Add(Text());
    // Leaving for another window commits; a refused value is dropped and
    // the cell keeps its text. A form being freed takes nothing.
    const TCustomForm* form = GetParentForm();
    if (form && form->ComponentState().Contains(csDestroying)) return;
    if (Visible() && static_cast<HWND>(Message.WParam) != FQuillGrid->Handle() && s.EditMode) {
        if (FQuillGrid->EditedCellUnmoved()) (void)FQuillGrid->ValidateCell(Text());
        s.Editing = false;
        // Hidden once the focus has gone where the user sent it: hiding a
        // focused control would hand the focus on itself.
        PostMessage(Handle(), CloseMessage(), 0, 0);
    }
    if (FGotFocus && !Visible()) {
        FGotFocus = false;
        FQuillGrid->NotifyEditingDone(FQuillGrid->RealColIndex(s.OldCol), s.OldRow);
    }
}
