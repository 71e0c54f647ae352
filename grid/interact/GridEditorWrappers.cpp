// What the wrapped editor controls add to the shared contract: the spin
// editor's value keys and click reports, the combo's wheel, completion and
// history, and the edit buttons' button.
#include "grid/interact/GridEditorWrappers.h"

#include <algorithm>
#include <cstdint>

#include "grid/interact/EditCharFilter.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditState.h"
#include "grid/interact/EditorHosts.h"
#include "grid/interact/LookupCompletion.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Clipboard.h"

TGridSpin::TGridSpin(TComponent* AOwner) : TGridWrapper(AOwner)
{
    SetMaxValue(100);
    SetMinValue(0);
    SetIncrement(1);
}

void TGridSpin::UpButtonClick(TObject* Sender)
{
    TSarnSpinEdit::UpButtonClick(Sender);
    DoSpinClick(true);
}

void TGridSpin::DownButtonClick(TObject* Sender)
{
    TSarnSpinEdit::DownButtonClick(Sender);
    DoSpinClick(false);
}

void TGridSpin::DoSpinClick(bool Up)
{
    if (Host()) Host()->SpinClicked(*this, Up);
}

void TGridSpin::Dispatch(TMessage& Message)
{
    // The value keys are the grid's, before the spin edit steps by pages;
    // Up and Down leave the cell rather than step.
    if (Message.Msg == WM_KEYDOWN && Host()) {
        const auto key = static_cast<unsigned short>(Message.WParam);
        if (Host()->SpinValueKey(*this, key)) return;
        const TShiftState shift = KeyDataToShiftState(static_cast<std::uint32_t>(Message.LParam));
        if ((key == VK_UP || key == VK_DOWN) && Host()->EditorKey(key, shift)) return;
    }
    TGridWrapper::Dispatch(Message);
}

TGridCombo::TGridCombo(TComponent* AOwner) : TGridWrapper(AOwner), FGridHost(grid::EditorWrapperHostOf(AOwner)) {}

TGridCombo::~TGridCombo() = default;

void TGridCombo::SizeDropDownWidth()
{
    if (!FGridHost) return;
    int width = Width();
    TCanvas& canvas = FGridHost->Canvas;
    // Room for the list's scroll bar when not every item shows.
    const bool scrolls = DropDownCount() < Items().Count();
    for (int i = 0; i < Items().Count(); ++i) {
        const int w = canvas.TextWidth(Items().Strings(i));
        if (scrolls && width - 25 < w) width = w + 25;
        else if (!scrolls && width - 5 < w) width = w + 8;
    }
    SetDroppedWidth(width);
}

void TGridCombo::KeyDown(unsigned short& Key, TShiftState Shift)
{
    FWorkMode = Key != VK_BACK && Key != VK_DELETE;
    if (Key == VK_RETURN && OnReturnKey) OnReturnKey(this);
    TGridWrapper::KeyDown(Key, Shift);
}

void TGridCombo::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    if (Key != VK_RETURN) TGridWrapper::HandleKeyUp(Key, Shift);
    // The items completed what they could; the grid's lookup list the rest.
    const TStrings* lookup = Host() ? FGridHost->LookupList() : nullptr;
    if (FWorkMode && lookup && SelLength() == 0 && Key != VK_LEFT && Key != VK_RIGHT)
        (void)grid::CompleteFromList(*this, *lookup, FGridHost->Edit.LookupCaseSensitive);
}

void TGridCombo::Dispatch(TMessage& Message)
{
    if (Message.Msg != WM_MOUSEWHEEL || !Host()) {
        TGridWrapper::Dispatch(Message);
        return;
    }
    // Towards the user the next item, away from the user the one before.
    const auto delta = static_cast<std::int16_t>(Message.WParamHi());
    const int index = ItemIndex();
    if (delta < 0 && index < Items().Count() - 1) SetItemIndex(index + 1);
    if (delta > 0 && index > 0) SetItemIndex(index - 1);
    if (ItemIndex() != index) Host()->ComboSelected(*this);
    Message.Result = 0;
}

void TGridCombo::HandleSetFocus(TMessage& Message)
{
    TGridWrapper::HandleSetFocus(Message);
    if (!Host()) return;
    if (!FGridHost->Navigation.EditSelectAll() && Style() == csDropDown) {
        SetSelStart(static_cast<int>(FText32.size()));
        SetSelLength(0);
    }
    Host()->PlaceCaretUnderPointer(*this);
}

void TGridCombo::HandleExit(TMessage& Message)
{
    const std::string text = Text();
    if (Host() && FGridHost->Edit.LookupHistory && !text.empty() && Items().IndexOf(text) < 0) {
        Items().Add(text);
        FGridHost->AddComboString(text);
    }
    TGridWrapper::HandleExit(Message);
}

namespace {

// The numeric and float kinds of the button editors take the characters
// edNumeric and edFloat take; the plain kinds take everything.
bool AcceptsButtonChar(const TCustomEdit& Edit, TEditorType Kind, char32_t& Key)
{
    grid::TEditCharContext context;
    switch (Kind) {
    case edEditBtn: case edUnitEditBtn: return true;
    case edNumericEditBtn: case edNumericUnitEditBtn: context.Kind = edNumeric; break;
    case edFloatEditBtn: case edFloatUnitEditBtn: context.Kind = edFloat; break;
    default: return false;
    }
    const std::string text = Edit.Text();
    for (std::size_t i = 0; i < text.size();) context.Text += rtl::Utf8Decode(text, i);
    context.SelStart = Edit.SelStart();
    context.SelLength = Edit.SelLength();
    context.Ctrl = GetKeyState(VK_CONTROL) < 0;
    context.DecimalSeparator = static_cast<unsigned char>(FormatSettings().DecimalSeparator);
    context.ThousandSeparator = static_cast<unsigned char>(FormatSettings().ThousandSeparator);
    const grid::TCharVerdict verdict = grid::FilterEditChar(context, Key);
    if (verdict == grid::TCharVerdict::Beep) MessageBeep(0);
    return verdict == grid::TCharVerdict::Accepted;
}

} // namespace

TGridEditBtn::TGridEditBtn(TComponent* AOwner) : TGridWrapper(AOwner), FGridHost(grid::EditorWrapperHostOf(AOwner))
{
    OnClickBtn = [this](TObject*) { ButtonClick(); };
}

TGridEditBtn::~TGridEditBtn() = default;

void TGridEditBtn::ButtonClick()
{
    if (Host()) Host()->EditButtonClicked(*this);
}

void TGridEditBtn::KeyDown(unsigned short& Key, TShiftState Shift)
{
    const bool ending = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT ||
                        Key == VK_UP || Key == VK_DOWN;
    // The grid hears of the keys that stay in the field.
    if (!ending && Host()) FGridHost->RaiseKeyDown(Key, Shift);
    WorkMode = Key != VK_BACK && Key != VK_DELETE;
    FSelKeyDown = SelStart();
    // With Ctrl held every key is the field's.
    if (!ending || Shift.Contains(ssCtrl)) TSarnEditBtn::KeyDown(Key, Shift);
    else TGridWrapper::KeyDown(Key, Shift);
}

void TGridEditBtn::KeyPress(char32_t& Key)
{
    if (Host()) FGridHost->RaiseKeyPress(Key);
    // Enter and Tab make no character here.
    if (Key == U'\t' || (Key == U'\r' && Host())) Key = 0;
    if (Key != 0 && Host() && Key >= 32 && !AcceptsButtonChar(*this, FGridHost->Edit.EditControl, Key)) Key = 0;
    if (Key != 0 || !Host()) TGridWrapper::KeyPress(Key);
}

void TGridEditBtn::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    if (Host()) FGridHost->RaiseKeyUp(Key, Shift);
    const bool walks = Host() && FGridHost->Navigation.CursorWalkEditor() && Shift.Empty() && SelLength() == 0;
    const int end = static_cast<int>(FText32.size());
    if (walks && ((Key == VK_RIGHT && SelStart() == end) || (Key == VK_LEFT && FSelKeyDown == 0 && SelStart() == 0))) {
        const bool forward = Key == VK_RIGHT;
        Key = 0;
        Host()->WalkFromEditor(forward);
        return;
    }
    if (Key != VK_RETURN) TGridWrapper::HandleKeyUp(Key, Shift);
    CompleteFromLookup();
}

void TGridEditBtn::CompleteFromLookup()
{
    if (!Host() || !WorkMode || SelLength() != 0) return;
    if (const TStrings* lookup = FGridHost->LookupList())
        (void)grid::CompleteFromList(*this, *lookup, FGridHost->Edit.LookupCaseSensitive);
}

void TGridEditBtn::HandlePaste()
{
    TClipboard& clipboard = *Clipboard();
    bool allow = clipboard.HasFormat(CF_TEXT);
    std::string pasted = allow ? clipboard.AsText() : std::string();
    FGridHost->RaisePaste(this, allow, pasted);
    if (!allow) return;
    // One line and its break: the break goes.
    if (const std::size_t br = pasted.find("\r\n"); br != std::string::npos && br + 2 == pasted.size())
        pasted.resize(br);
    const bool replacing = SelLength() > 0;
    const int start = SelStart();
    SetSelText(pasted);
    FGridHost->SetCurrentCellValue(Text());
    int length = 0;
    for (std::size_t i = 0; i < pasted.size();) (void)rtl::Utf8Decode(pasted, i), ++length;
    SetSelStart(replacing ? start : start + length);
    SetSelLength(replacing ? length : 0);
}

void TGridEditBtn::Dispatch(TMessage& Message)
{
    if (Message.Msg == WM_PASTE && Host()) {
        HandlePaste();
        return;
    }
    TGridWrapper::Dispatch(Message);
}

void TGridEditBtn::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double)
{
    if (Button == mbLeft && Double) HandleLButtonDblClk(Message);
    else TGridWrapper::WMMouseButton(Message, Button, Down, Double);
}

void TGridEditBtn::HandleLButtonDblClk(TMessage& Message)
{
    TGridWrapper::WMMouseButton(Message, mbLeft, true, true);
    if (Host()) FGridHost->RaiseDblClickCell();
}

TGridDatePicker::TGridDatePicker(TComponent* AOwner) : TGridWrapper(AOwner), FGridHost(grid::EditorWrapperHostOf(AOwner)) {}

TGridDatePicker::~TGridDatePicker() = default;

void TGridDatePicker::DetachGrid() noexcept
{
    DetachHost();
    FGridHost.reset();
}

void TGridDatePicker::KeyDown(unsigned short& Key, TShiftState Shift)
{
    // A date typed whole is decided first: it lands on its day or is refused.
    // The picker kept its value when a typed field was refused (30 February): that value mixes
    // what was typed with what was there, and nobody typed it. The editor stays open, the refused
    // digits marked, until they are typed again or Esc takes the cell's value back.
    if (Host() && (Key == VK_RETURN || Key == VK_TAB)) FinishTyping();
    if (Host() && TypingRefused() && (Key == VK_RETURN || Key == VK_TAB)) {
        MessageBeep(0);
        Key = 0;
        return;
    }
    TGridWrapper::KeyDown(Key, Shift);
}

void TGridDatePicker::KeyPress(char32_t& Key)
{
    TGridWrapper::KeyPress(Key);
    if (FGridHost && Host()) FGridHost->RaiseKeyPress(Key);
}

TGridUnitEditBtn::TGridUnitEditBtn(TComponent* AOwner)
    : TGridWrapper(AOwner), FGridHost(grid::EditorWrapperHostOf(AOwner))
{
    OnClickBtn = [this](TObject*) { ButtonClick(); };
}

TGridUnitEditBtn::~TGridUnitEditBtn() = default;

void TGridUnitEditBtn::ButtonClick()
{
    if (Host()) Host()->EditButtonClicked(*this);
}

void TGridUnitEditBtn::KeyPress(char32_t& Key)
{
    if (Key == U'\r' && Host()) Key = 0;
    if (Key != 0 && Host() && Key >= 32 && !AcceptsButtonChar(*this, FGridHost->Edit.EditControl, Key)) Key = 0;
    if (Key != 0 || !Host()) TGridWrapper::KeyPress(Key);
}
