/*
 * Puts a list box in the drop-down form and keeps its selection and the edit's text in step.
 * Opening selects the entry equal to the text; keys, wheel and typing then move the selection, and
 * closing without cancel writes the selected entry back as the text. The list's ItemIndex is the
 * shared state, with -1 for no entry.
 */
#include "controls/dropdown/QuillListDropDown.h"

#include <algorithm>

#include "controls/dropdown/DropDownForm.h"
#include "platform/rtl/Strings.h"

namespace controls {

namespace {
// The list never takes the focus: the drop-down's edit keeps the keyboard.
class TPopupListBox final : public TListBox {
public:
    using TListBox::TListBox;
    bool CanFocus() const override { return false; }
};
} // namespace

TQuillListDropDown::TQuillListDropDown(TComponent* AOwner) : TQuillCustomDropDown(AOwner)
{
    FList = new TPopupListBox(DropDownForm());
    FList->SetParent(DropDownForm());
    FList->SetTabStop(false);
    FList->SetBorderStyle(bsNone);
    FList->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        if (Button == mbLeft && FList->ItemAtPos({X, Y}, true) >= 0) DoHideDropDown(false);
    };
}

void TQuillListDropDown::BeforeDropDown()
{
    TQuillCustomDropDown::BeforeDropDown();
    FList->SetItemIndex(Items().IndexOf(Text()));
    SetDropDownControl(FList);
}

void TQuillListDropDown::AdaptDropDownSize(int& Width, int& Height)
{
    // With FDropDownCount 8, 3 entries give 3 rows, 20 give 8 and an empty list gives 1. The inner
    // max keeps the upper bound from falling below the lower, which std::clamp does not allow.
    int rows = std::clamp(Items().Count(), 1, std::max(1, FDropDownCount));
    // Alignment is off while the list gets its wanted size, and back on after the base has run so
    // that it fills the form.
    FList->SetAlign(alNone);
    FList->SetBounds(FList->Left(), FList->Top(), this->Width(), rows * FList->ItemHeight() + 2);
    TQuillCustomDropDown::AdaptDropDownSize(Width, Height);
    FList->SetAlign(alClient);
}

void TQuillListDropDown::DoHideDropDown(bool Cancel)
{
    // Read before the base hides the popup. With no entry selected the typed text stands.
    int chosen = FList->ItemIndex();
    if (!Cancel && DroppedDown() && chosen >= 0) ApplyText(Items().Strings(chosen));
    TQuillCustomDropDown::DoHideDropDown(Cancel);
}

void TQuillListDropDown::MoveSelection(int Delta)
{
    int count = Items().Count();
    if (count == 0) return;
    // A closed list starts from the entry the edit shows.
    int current = DroppedDown() ? FList->ItemIndex() : Items().IndexOf(Text());
    // With no selection, down starts at the first entry and up at the last. Moves stop at the
    // ends: from index 5 of 10 entries, a page of 7 lands on 9.
    int index = current < 0 ? (Delta > 0 ? 0 : count - 1) : std::clamp(current + Delta, 0, count - 1);
    FList->SetItemIndex(index);
    SetRawText(Items().Strings(index));
    SelectAll();
}

void TQuillListDropDown::Change()
{
    TQuillCustomDropDown::Change();
    if (!DroppedDown()) return;
    // The entry the text names, else the first it begins, in any case.
    const std::string typed = AnsiLowerCase(Text());
    int index = Items().IndexOf(Text());
    for (int i = 0; index < 0 && !typed.empty() && i < Items().Count(); ++i)
        if (AnsiLowerCase(Items().Strings(i)).starts_with(typed)) index = i;
    FList->SetItemIndex(index);
}

void TQuillListDropDown::KeyDown(unsigned short& Key, TShiftState Shift)
{
    if (DroppedDown() && !Shift.Contains(ssAlt)) {
        int page = std::max(1, FDropDownCount - 1);
        int delta = Key == VK_DOWN ? 1 : Key == VK_UP ? -1 : Key == VK_NEXT ? page : Key == VK_PRIOR ? -page : 0;
        if (delta != 0) {
            MoveSelection(delta);
            Key = 0;
            return;
        }
    }
    TQuillCustomDropDown::KeyDown(Key, Shift);
}

} // namespace controls
