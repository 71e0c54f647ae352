// The lists a header's filter button drops: a plain list that closes on a
// choice, and a list of check boxes that stays open while entries are
// ticked. Both report through OnSelect: the plain list with the chosen
// item (which may be -1), the check list with -1 at every tick, the grid
// then reading all ticked entries at once.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/ListControls.h"

using TDropSelectEvent = std::function<void(TObject* Sender, int ItemIndex)>;

class TDropList : public TListBox {
    VISTRA_CLASS(TDropList, TListBox)
    using TListBox::TListBox;

    // Hides the list (Hide, or what the holder of the list does instead).
    std::function<void()> OnHide;
    TDropSelectEvent OnSelect;

protected:
    // Return, or any button released over the list, chooses.
    void KeyPress(char32_t& Key) override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void Choose();
};

class TDropCheckList : public TListBox {
    VISTRA_CLASS(TDropCheckList, TListBox)

    explicit TDropCheckList(TComponent* AOwner);

    bool Checked(int Index) const;
    // A change of an item's state fires OnSelect with -1.
    void SetChecked(int Index, bool Value);
    // Flips the item's state (a click on it, or Space on the item the keys reached).
    void Toggle(int Index);

    TDropSelectEvent OnSelect;

protected:
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    void KeyPress(char32_t& Key) override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    std::vector<bool> FChecked;
};
