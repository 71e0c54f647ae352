// TCustomComboBox: the edit part, the drop button and the drop-down list.
#include <algorithm>

#include "platform/graphics/FrameDrawing.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/ListPopupForm.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Backend.h"

namespace {

// Letters typed this close together search a list-only combo box as one prefix.
constexpr std::uint64_t IncrementalSearchMs = 500;

} // namespace

// The drop-down: the popup list under the combo box, started on its items.
class TCustomComboBox::TDropForm final : public TListPopupForm {
public:
    // The items go in before the index, because the index is a position among them.
    TDropForm(TCustomComboBox& combo) : TListPopupForm(combo.Font()), FCombo(combo)
    {
        List->Items().Assign(&combo.Items());
        List->SetItemIndex(combo.ItemIndex());
        // A left release accepts the item under the pointer. One that hits no item leaves the list
        // open.
        List->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int x, int y) {
            if (b == mbLeft && List->ItemAtPos({x, y}, true) >= 0) FCombo.CloseUp(true);
        };
    }

private:
    // Stays valid for the form's whole life, because the combo box deletes a remaining form in its
    // destructor.
    TCustomComboBox& FCombo;
};

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TCustomEdit(AOwner), FItems(std::make_unique<TStringList>())
{
    // An index past the shortened list falls back to -1: with item 4 chosen and the count dropping
    // to 3, nothing is chosen any more. The edit text is left as it is.
    FItems->OnChange = [this](TObject*) {
        if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    };
}

TCustomComboBox::~TCustomComboBox()
{
    // The handler captures this, so it is detached before the members it reads are torn down.
    FItems->OnChange = nullptr;
    // Deleted at once rather than released as in CloseUp, because the form refers back to this
    // object.
    delete FDropForm;
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value)
{
    FStyle = Value;
    // From here on the key, character and mouse handlers ask ReadOnly(), not FStyle, whether the
    // box is list-only or editable.
    SetReadOnly(Value == csDropDownList || Value == csOwnerDrawFixed || Value == csOwnerDrawVariable);
    SetCursor(ReadOnly() ? crDefault : crIBeam);
}

TRect TCustomComboBox::NonClientMargins() const
{
    TRect m = TCustomEdit::NonClientMargins();
    // Reserving the button's width in the frame makes the client area end where the button begins;
    // HandleMouseDown relies on this to recognise a press on the button.
    m.Right += DropButtonWidth();
    return m;
}

void TCustomComboBox::PaintNonClient(TCanvas& Canvas)
{
    TCustomEdit::PaintNonClient(Canvas);
    // Inset by the two-pixel border: a box 100 wide with a 16-pixel button gets a button from 82
    // to 98.
    TRect button{Width() - 2 - DropButtonWidth(), 2, Width() - 2, Height() - 2};
    DrawFrameControl(Canvas.Handle(), button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (DroppedDown() ? DFCS_PUSHED : 0) | (IsEnabledWithParents() ? 0 : DFCS_INACTIVE));
}

void TCustomComboBox::SetItemIndex(int Value)
{
    // An index out of range counts as no choice, which also empties the text. A choice made by
    // code does not reach Select.
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    ChooseIndex(Value, false);
}

void TCustomComboBox::ChooseIndex(int Index, bool ByUser)
{
    // Compared before FItemIndex is overwritten, since the last step needs to know whether the
    // choice moved.
    bool changed = Index != FItemIndex;
    FItemIndex = Index;
    // A dropped list highlights the chosen item, whoever chose it.
    if (FDropForm) FDropForm->List->SetItemIndex(Index);
    std::string text = Index >= 0 ? FItems->Strings(Index) : std::string();
    if (text != Text()) SetText(text);
    if (ByUser) SelectAll();
    // Runs last so that handlers find the index and text already updated. Choosing the same item
    // again just reselects the text.
    if (ByUser && changed) Select();
}

void TCustomComboBox::Select()
{
    // A handler for OnSelect takes the place of the click; without one the choice is reported
    // through Click.
    if (OnSelect) OnSelect(this);
    else Click();
}

void TCustomComboBox::SetDroppedDown(bool Value)
{
    if (Value == DroppedDown()) return;
    if (!Value) {
        CloseUp(false);
        return;
    }
    // Called before the form is built, so a handler can still fill the items that the form's
    // constructor then takes over.
    if (OnDropDown) OnDropDown(this);
    FDropForm = new TDropForm(*this);
    // An empty list still gets one row, and a long one stops at FDropDownCount, which must be at
    // least 1. With 20 items, a limit of 8 and rows 16 high, the form is 8 * 16 + 4 = 132 high.
    int rows = std::clamp(FItems->Count(), 1, FDropDownCount);
    int height = rows * FDropForm->List->ItemHeight() + 4;
    // Client coordinates start inside the frame, so the margins are added back to reach the outer
    // lower left corner.
    TPoint below = ClientToScreen({-NonClientMargins().Left, ClientHeight() + NonClientMargins().Bottom});
    FDropForm->SetBounds(below.X, below.Y, std::max(Width(), FDroppedWidth), height);
    FDropForm->Show();
    Invalidate();
    Perform(CN_COMMAND, MakeWParam(0, CBN_DROPDOWN), 0);
}

void TCustomComboBox::CloseUp(bool Accept)
{
    if (!FDropForm) return;
    // Read before the form is released and its pointer cleared.
    int chosen = FDropForm->List->ItemIndex();
    // The form goes once its own message handling is done.
    FDropForm->Release();
    // Cleared before the choice is made, so ChooseIndex skips the list and a nested CloseUp
    // returns at once.
    FDropForm = nullptr;
    if (Accept && chosen >= 0) ChooseIndex(chosen, true);
    Invalidate();
    Perform(CN_COMMAND, MakeWParam(0, CBN_CLOSEUP), 0);
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::ChooseHighlighted()
{
    if (!FDropForm) return;
    // Takes over the highlighted item but leaves the list open, unlike CloseUp(true).
    if (const int highlighted = FDropForm->List->ItemIndex(); highlighted >= 0) ChooseIndex(highlighted, true);
}

void TCustomComboBox::HandleGetDlgCode(TMessage& Message)
{
    TCustomEdit::HandleGetDlgCode(Message);
    // While the list is down, Enter and Esc belong to it.
    if (DroppedDown()) Message.Result |= DLGC_WANTALLKEYS;
}

void TCustomComboBox::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TCustomEdit::KeyDown(Key, Shift);
    // A zero key means the inherited handling has consumed it.
    if (Key == 0) return;
    if ((Key == VK_DOWN || Key == VK_UP) && Shift.Contains(ssAlt)) {
        SetDroppedDown(!DroppedDown());
        Key = 0;
        return;
    }
    if (Key == VK_F4) {
        SetDroppedDown(!DroppedDown());
        Key = 0;
        return;
    }
    // An open list swallows the remaining keys: two close it, four are passed to the list, and the
    // others just have Key cleared.
    if (DroppedDown()) {
        if (Key == VK_RETURN) CloseUp(true);
        else if (Key == VK_ESCAPE) CloseUp(false);
        else if (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT)
            FDropForm->List->Perform(WM_KEYDOWN, Key, 0);
        Key = 0;
        return;
    }
    int n = FItems->Count();
    if (n == 0) return;
    // With nothing chosen the index is -1, so both Down and Up lead to item 0.
    int at = FItemIndex;
    switch (Key) {
    case VK_UP: at = std::max(0, at - 1); break;
    case VK_DOWN: at = std::min(n - 1, at + 1); break;
    // Home and End belong to the caret in an editable box, so Key is left untouched there.
    case VK_HOME: if (!ReadOnly()) return; at = 0; break;
    case VK_END: if (!ReadOnly()) return; at = n - 1; break;
    default: return;
    }
    ChooseIndex(at, true);
    Key = 0;
}

void TCustomComboBox::KeyPress(char32_t& Key)
{
    TCustomEdit::KeyPress(Key);
    if (Key == U'\r' || Key == 27) {
        // Consumed by the list when it was down; otherwise nothing to type.
        Key = 0;
        return;
    }
    // Searching is for list-only boxes and plain ASCII; the casts to char below depend on that
    // range.
    if (!ReadOnly() || Key < 32 || Key >= 128) return;
    const int n = FItems->Count();
    if (FAutoComplete) {
        // Letters typed within half a second of each other search together.
        const std::uint64_t now = ui::Backend().NowMs();
        if (now - FLastTypedMs > IncrementalSearchMs) FTyped.clear();
        FLastTypedMs = now;
        FTyped += static_cast<char>(Key);
        // A single letter skips the prefix search. "b" then "e" within the time looks for "be"
        // from the top of the list, while "bb" without a match shrinks to "b" and steps on to the
        // next such item.
        if (FTyped.size() > 1) {
            const std::string typed = AnsiLowerCase(FTyped);
            for (int i = 0; i < n; ++i)
                if (AnsiLowerCase(FItems->Strings(i)).starts_with(typed)) {
                    ChooseIndex(i, true);
                    Key = 0;
                    return;
                }
            // No item begins so: the letter searches on its own.
            FTyped = static_cast<char>(Key);
        }
    }
    // A letter chooses the next item starting with it.
    int wanted = std::tolower(static_cast<int>(Key));
    // Starts behind the current item, wraps, and ends on the item itself. With three items and
    // index 2, the first try is (2 + 1 + 3) % 3 = 0. An empty list skips the loop and thus the
    // division by zero.
    for (int k = 1; k <= n; ++k) {
        int i = (FItemIndex + k + n) % n;
        std::string s = FItems->Strings(i);
        if (!s.empty() && std::tolower(static_cast<unsigned char>(s[0])) == wanted) {
            ChooseIndex(i, true);
            break;
        }
    }
    Key = 0;
}

void TCustomComboBox::CompleteTypedText()
{
    const std::string text = Text();
    // Caret positions are compared with the character count, whereas size() below counts bytes.
    const int length = static_cast<int>(rtl::Utf8Length(text));
    if (text.empty() || SelStart() != length) return;
    const std::string typed = AnsiLowerCase(text);
    for (int i = 0; i < FItems->Count(); ++i) {
        const std::string& item = FItems->Strings(i);
        // An item has to be longer than the typed text, otherwise there is nothing to add.
        if (item.size() <= text.size() || !AnsiLowerCase(item).starts_with(typed)) continue;
        // The item's text, its part past the typed letters selected.
        SetText(item);
        // Typing "ap" with the item "Apple" shows "Apple" with the last three letters selected, so
        // the next letter typed replaces them.
        SetSelStart(length);
        SetSelLength(static_cast<int>(rtl::Utf8Length(item)) - length);
        return;
    }
}

void TCustomComboBox::Dispatch(TMessage& Message)
{
    // The character is inserted first, so that completion sees the new text. Backspace, being
    // below 32, is left out; otherwise the deleted part would come straight back.
    if (Message.Msg == WM_CHAR && FAutoComplete && !ReadOnly() && Message.WParam >= 32 && Message.WParam != 127) {
        TCustomEdit::Dispatch(Message);
        CompleteTypedText();
        return;
    }
    // Typing in the edit part picks the item of that text, if any.
    if (Message.Msg == CN_COMMAND && Message.WParamHi() == EN_CHANGE && !ReadOnly()) {
        // The comparison is exact, including case. Among equal items the last one wins, and text
        // matching none gives -1.
        int found = -1;
        for (int i = 0; i < FItems->Count(); ++i)
            if (FItems->Strings(i) == Text()) found = i;
        // Set directly rather than through ChooseIndex, which would rewrite and select the text
        // being typed.
        FItemIndex = found;
    }
    TCustomEdit::Dispatch(Message);
}

void TCustomComboBox::HandleKillFocus(TMessage& Message)
{
    // Leaving the box discards the highlight instead of accepting it.
    CloseUp(false);
    TCustomEdit::HandleKillFocus(Message);
}

void TCustomComboBox::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The button lies in the frame to the right of the edit part.
    if (Button == mbLeft && (X >= ClientWidth() || ReadOnly())) {
        // Focus is taken before the list is toggled.
        if (CanFocus() && !Focused()) SetFocus();
        SetDroppedDown(!DroppedDown());
        return;
    }
    TCustomEdit::HandleMouseDown(Button, Shift, X, Y);
}
