// The list box and the combo box by keyboard and mouse.
#include "UiFixture.h"

#include "platform/ui/ScrollBars.h"

#include "platform/ui/ListControls.h"
#include "platform/ui/ListPopupForm.h"
#include "platform/ui/Screen.h"

using namespace backend;

TEST_F(UiTest, ListBoxChoosesByArrowsLettersAndClicks)
{
    auto* list = new TListBox(Form);
    list->SetParent(Form);
    for (const char* s : {"apple", "banana", "blueberry", "cherry"}) list->Items().Add(s);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    Form->Show();
    EXPECT_EQ(list->ItemIndex(), -1);
    // With nothing selected, Down goes to the first item, not the second.
    input::PressKey(*Form, VK_DOWN);
    EXPECT_EQ(list->ItemIndex(), 0);
    // The search for a letter starts after the current item: from apple it finds banana at 1, and
    // the same key again finds blueberry at 2.
    input::PressKey(*Form, 'B');
    EXPECT_EQ(list->ItemIndex(), 1);
    input::PressKey(*Form, 'B');
    EXPECT_EQ(list->ItemIndex(), 2) << "the next item with that letter";
    input::PressKey(*Form, VK_END);
    EXPECT_EQ(list->ItemIndex(), 3);
    TRect second = list->ItemRect(1);
    input::Click(*list, {second.Left + 3, second.Top + 2});
    EXPECT_EQ(list->ItemIndex(), 1);
    // Down, B, B, End and the mouse click each changed the selection and raised one OnClick, for
    // keys as well as for the mouse.
    EXPECT_EQ(clicks, 5);
    list->SetItemIndex(1);
    EXPECT_EQ(clicks, 5) << "setting the index in code raises no click";
    // Item 1 is selected. Removing items 3 and 2 leaves that index valid; removing item 1 leaves a
    // single item, so index 1 lies past the end and becomes -1.
    list->Items().Delete(3);
    list->Items().Delete(2);
    list->Items().Delete(1);
    EXPECT_EQ(list->ItemIndex(), -1) << "an index past the end is dropped";
}

TEST_F(UiTest, ComboBoxSelectsFromItsListAndDropsDown)
{
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    // In the list-only style a letter picks an item instead of being typed as text.
    combo->SetStyle(csDropDownList);
    for (const char* s : {"Default", "Android", "Small"}) combo->Items().Add(s);
    int selects = 0;
    combo->OnSelect = [&](TObject*) { ++selects; };
    Form->Show();
    input::PressKey(*Form, VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->Text(), "Default");
    input::PressKey(*Form, 'S');
    EXPECT_EQ(combo->Text(), "Small");
    // One for Down and one for the letter S; each choice made by key raises OnSelect once.
    EXPECT_EQ(selects, 2);

    input::PressKey(*Form, VK_DOWN, TShiftState{ssAlt});
    ASSERT_TRUE(combo->DroppedDown());
    // The list opens on the current item, Small at 2, so one Up reaches Android at 1 and Enter
    // takes it.
    input::PressKey(*Form, VK_UP);
    input::PressKey(*Form, VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "Android");

    // The drop-down button lies outside the client area, so a point 5 past the client width hits
    // it.
    input::Click(*combo, {combo->ClientWidth() + 5, 5});
    EXPECT_TRUE(combo->DroppedDown()) << "the button drops the list";
    input::PressKey(*Form, VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "Android");

    // A click in the dropped list chooses; the combo box keeps the focus.
    input::PressKey(*Form, VK_DOWN, TShiftState{ssAlt});
    TListBox* list = nullptr;
    // The dropped list is a form of its own, found through Screen. Hidden popup forms are passed
    // over, as only the visible one belongs to the open list.
    for (int i = 0; i < Screen->FormCount() && !list; ++i)
        if (auto* popup = dynamic_cast<TListPopupForm*>(Screen->Forms(i)); popup && popup->Visible()) list = popup->List;
    ASSERT_NE(list, nullptr);
    const TRect small = list->ItemRect(2);
    input::Click(*list, {small.Left + 5, small.Top + 3});
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "Small");
    EXPECT_TRUE(combo->Focused());
    input::Pump();
}

// A dropped list longer than its rows shows a scroll bar that scrolls it; a
// short one shows none.
TEST_F(UiTest, DroppedListLongerThanItsRowsShowsAScrollBar)
{
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    combo->SetStyle(csDropDownList);
    Form->Show();
    auto droppedList = [&]() -> TListBox* {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* popup = dynamic_cast<TListPopupForm*>(Screen->Forms(i)); popup && popup->Visible()) return popup->List;
        return nullptr;
    };
    // Eight items are the most that fit without a bar: 3 is well below, 8 sits on the limit and 11
    // is above it.
    for (int items : {3, 8, 11}) {
        combo->Items().Clear();
        for (int i = 0; i < items; ++i) combo->Items().Add("Item " + std::to_string(i));
        combo->SetFocus();
        input::PressKey(*Form, VK_DOWN, TShiftState{ssAlt});
        TListBox* list = droppedList();
        ASSERT_NE(list, nullptr);
        // The width that the bar takes from the window is 0 when there is no bar.
        const bool bar = ui::WindowScrollBarSpace(*list).cx > 0;
        EXPECT_EQ(bar, items > 8) << items << " items";
        if (bar) {
            // A click on the bar's lower arrow brings the next item in.
            input::Click(*list, {list->ClientWidth() + 4, list->ClientHeight() - 4});
            EXPECT_EQ(list->TopIndex(), 1);
            EXPECT_TRUE(combo->DroppedDown()) << "scrolling keeps the list down";
        }
        // The list must be closed again before the next round refills the items and drops it anew.
        input::PressKey(*Form, VK_ESCAPE);
        input::Pump();
    }
}

TEST_F(UiTest, ComboBoxCompletesTypedTextFromItsItems)
{
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    for (const char* s : {"Berlin", "Bern", "Bonn"}) combo->Items().Add(s);
    Form->Show();
    combo->SetFocus();
    // Typed letters are completed with the first item that begins so, the rest selected.
    input::TypeText(*Form, "be");
    // The match ignores case and the text takes the item's spelling: "be" becomes "Berlin", with
    // the caret after 2 letters and the remaining 4, "rlin", selected.
    EXPECT_EQ(combo->Text(), "Berlin");
    EXPECT_EQ(combo->SelStart(), 2);
    EXPECT_EQ(combo->SelLength(), 4);
    EXPECT_EQ(combo->ItemIndex(), 0);
    // The typed "r" replaces the selected rest and completes "Ber" to Berlin again; the "n" then
    // makes "Bern", which only item 1 begins with.
    input::TypeText(*Form, "rn");
    EXPECT_EQ(combo->Text(), "Bern");
    EXPECT_EQ(combo->ItemIndex(), 1);
    // "Ber" would match Berlin, but completing after a deletion would put back what the user has
    // just removed.
    input::PressKey(*Form, VK_BACK);
    EXPECT_EQ(combo->Text(), "Ber") << "deleting completes nothing";
    combo->SetText("");
    combo->SetAutoComplete(false);
    input::TypeText(*Form, "Be");
    EXPECT_EQ(combo->Text(), "Be");

    // A list-only combo box finds the item that begins with the letters typed in quick succession.
    combo->SetAutoComplete(true);
    combo->SetStyle(csDropDownList);
    // Clears the selection so the search does not start from an item chosen earlier.
    combo->SetItemIndex(-1);
    // The letters add up to one search text: "ber" still fits Berlin, and the "n" moves on to
    // Bern.
    input::TypeText(*Form, "bern");
    EXPECT_EQ(combo->Text(), "Bern");
    input::AdvanceTime(600);
    input::TypeText(*Form, "b");
    EXPECT_EQ(combo->Text(), "Bonn") << "a pause starts a new search, and one letter steps to the next item";
    // With no item for "bb" the repeated letter counts as a step to the next match, which wraps
    // from Bonn at the end to Berlin at the start.
    input::TypeText(*Form, "b");
    EXPECT_EQ(combo->Text(), "Berlin") << "the letter again, with no item beginning \"bb\"";
}
