// The filter drop-down lists: choosing from the plain list, ticking in the
// check list, and drawing the check boxes.
#include "grid/interact/DropLists.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"

// Handles input and row drawing for two list controls. In the plain list, Return and a button
// release both end in Choose, which runs the hiding step first and reports the item index
// afterwards, so an OnSelect handler runs once the list has been told to hide. In the check list,
// a left press or Space goes through Toggle to SetChecked, where a real change is stored,
// repainted and reported while the list stays up.
void TDropList::Choose()
{
    if (OnHide) OnHide();
    else Hide();
    if (OnSelect) OnSelect(this, ItemIndex());
}

void TDropList::KeyPress(char32_t& Key)
{
    TListBox::KeyPress(Key);
    if (Key == U'\r') {
        Key = 0;
        Choose();
    }
}

void TDropList::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The list never takes the focus: the press only marks the item.
    if (const int item = ItemAtPos({X, Y}, true); item >= 0) SetItemIndex(item);
    // Calls TCustomControl directly and so passes over TListBox's own press handling; the item has
    // already been marked above.
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
}

void TDropList::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TListBox::HandleMouseUp(Button, Shift, X, Y);
    Choose();
}

TDropCheckList::TDropCheckList(TComponent* AOwner) : TListBox(AOwner) { SetStyle(lbOwnerDrawFixed); }

bool TDropCheckList::Checked(int Index) const
{
    // FChecked may be shorter than the list, or empty before the first tick. An index past its end
    // counts as unticked, as does -1.
    return Index >= 0 && Index < static_cast<int>(FChecked.size()) && FChecked[static_cast<std::size_t>(Index)];
}

void TDropCheckList::SetChecked(int Index, bool Value)
{
    // Setting the state an item already has ends here, so OnSelect fires only on a real change.
    if (Index < 0 || Index >= Count() || Checked(Index) == Value) return;
    // The flags grow on demand and new ones start false: with 5 items and no flags yet, ticking
    // item 3 makes 5 flags of which only the fourth is true.
    if (FChecked.size() < static_cast<std::size_t>(Count())) FChecked.resize(static_cast<std::size_t>(Count()));
    FChecked[static_cast<std::size_t>(Index)] = Value;
    Invalidate();
    if (OnSelect) OnSelect(this, -1);
}

void TDropCheckList::Toggle(int Index) { SetChecked(Index, !Checked(Index)); }

void TDropCheckList::KeyPress(char32_t& Key)
{
    if (Key == U' ' && ItemIndex() >= 0) {
        Key = 0;
        Toggle(ItemIndex());
        return;
    }
    TListBox::KeyPress(Key);
}

void TDropCheckList::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const int item = ItemAtPos({X, Y}, true);
    if (item >= 0) SetItemIndex(item);
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    // A press beside the items gives -1 and flips nothing.
    if (Button == mbLeft && item >= 0) Toggle(item);
}

void TDropCheckList::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.FillRect(Rect);
    // Leaves at least a pixel above and below the box: a row 20 high gets a box of 13 starting 3
    // down, a row 12 high one of 10 starting 1 down.
    const int box = std::min(13, Rect.Bottom - Rect.Top - 2);
    TRect check{Rect.Left + 2, Rect.Top + (Rect.Bottom - Rect.Top - box) / 2, 0, 0};
    check.Right = check.Left + box;
    check.Bottom = check.Top + box;
    DrawFrameControl(c.Handle(), check, DFC_BUTTON, DFCS_BUTTONCHECK | (Checked(Index) ? DFCS_CHECKED : 0));
    TRect text = Rect;
    text.Left = check.Right + 4;
    c.Brush()->SetStyle(bsClear);
    std::string s = Items().Strings(Index);
    c.TextRect(text, s, TTextFormat{tfSingleLine, tfVerticalCenter, tfLeft, tfNoPrefix});
    c.Brush()->SetStyle(bsSolid);
    // The list never holds the focus: the item the keys reached is framed.
    if (State.Contains(odSelected)) c.DrawFocusRect(Rect);
}
