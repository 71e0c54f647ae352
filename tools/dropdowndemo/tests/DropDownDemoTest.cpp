// The drop-down example window on a real display: the pointer and keyboard of
// the X server (driven through XTest) open the popup below the edit and close it
// with Esc and with a click elsewhere; the screen shows what the popup painted.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

#include "controls/QuillDateTimePicker.h"
#include "controls/QuillDirectoryEdit.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/QuillListDropDown.h"
#include "controls/pickers/QuillColorPickerDropDown.h"
#include "controls/pickers/QuillDetailDropDown.h"
#include "controls/pickers/QuillImagePickerDropDown.h"
#include "platform/backend/Backends.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PopupWatch.h"
#include "tools/DisplayTestLoops.h"
#include "platform/ui/EditControls.h"
#include "tools/dropdowndemo/DropDownDemoForm.h"
#include "tools/dropdowndemo/tests/DemoDisplay.h"

using namespace demo_display;

// Takes one edit through two closings. Esc must undo the choice made with Down, while the click
// into the note edit only has to close the popup. The comparison of pixels comes in between,
// because it needs the popup open and untouched.
TEST_F(DropDownDemoTest, ARealClickOpensThePopupBelowTheEditAndEscOrAClickElsewhereClosesIt)
{
    controls::TQuillListDropDown& drop = *Form->DrpCity;
    ClickAt(ButtonOnScreen());
    SettleUntil([&] { return Open(); });
    // ASSERT and not EXPECT, because the lines below dereference the popup's form and read its
    // surface.
    ASSERT_TRUE(Open()) << "the click on the button opens the popup";
    controls::TDropDownForm& popup = *drop.DropDownForm();
    TPoint editTop = Form->ClientToScreen({drop.Left(), drop.Top()});
    EXPECT_EQ(popup.Left(), editTop.X);
    // The popup overlaps the edit by one pixel: an edit at screen row 100 that is 21 high ends
    // with row 120, and the popup is expected to start on that row, not on 121.
    EXPECT_EQ(popup.Top(), editTop.Y + drop.Height() - 1);
    EXPECT_TRUE(drop.Focused()) << "the edit keeps the focus";
    Settle();

    // What the display shows of the popup is what the popup painted.
    const TBitmap& surface = popup.Surface();
    // The picture is taken from the root window, not from the form's own, so that it also holds
    // what hangs out below the form; the 120 extra rows make room for that. Its origin is the
    // form's top left corner, which the pixel loop relies on.
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), Form->Left(), Form->Top(),
                                                 Form->Width(), Form->Height() + 120);
    ASSERT_NE(shot, nullptr);
    std::string path = (std::filesystem::current_path() / "dropdowndemo-screenshot.png").string();
    // The first nullptr asks for no error details, the second ends the list of options.
    gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr);
    std::cout << "screenshot of the open popup: " << path << "\n";
    // The popup hands out its surface as const, so the pixels are read through a copy and the
    // original stays as painted.
    TBitmap copy;
    copy.Assign(&surface);
    // A pixel may take three or four bytes and a row may be padded at its end, so both steps are
    // asked of the picture instead of being worked out from its width.
    int channels = gdk_pixbuf_get_n_channels(shot), stride = gdk_pixbuf_get_rowstride(shot);
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    long mismatches = 0;
    // Every second pixel in each direction is enough and reads a quarter of them: a surface of 200
    // by 100 gives 100 * 50 = 5000 comparisons.
    for (int y = 0; y < surface.Height(); y += 2)
        for (int x = 0; x < surface.Width(); x += 2) {
            // Moves from the popup's coordinates to those of the picture. With the popup 30 pixels
            // right of the form's corner and 50 below it, pixel (4, 2) is found in row 52, column
            // 34. The popup has to lie inside the grabbed area for this to hold.
            const guchar* p = pixels + (popup.Top() - Form->Top() + y) * stride + (popup.Left() - Form->Left() + x) * channels;
            // The mask drops the top byte, so that only red, green and blue are compared, in the
            // order RGB packs them.
            if ((copy.Canvas()->Pixels(x, y) & 0xFFFFFF) != RGB(p[0], p[1], p[2])) ++mismatches;
        }
    g_object_unref(shot);
    EXPECT_EQ(mismatches, 0) << "the screen shows the popup (screenshot: " << path << ")";

    // The edit's text follows the key while the popup is still open. That gives Esc a choice to
    // cancel: Cork becomes Dresden here and must be Cork again afterwards.
    Keys("Down");
    SettleUntil([&] { return drop.Text() == "Dresden"; });
    EXPECT_EQ(drop.Text(), "Dresden");
    Keys("Escape");
    SettleUntil([&] { return !Open(); });
    EXPECT_FALSE(Open()) << "Esc closes the popup";
    EXPECT_EQ(drop.Text(), "Cork") << "and cancels its choice";

    // Past the guard against the closing click opening it again.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ClickAt(ButtonOnScreen());
    SettleUntil([&] { return Open(); });
    ASSERT_TRUE(Open());
    ClickAt(Form->EdtNote->ClientToScreen({5, 5}));
    SettleUntil([&] { return !Open(); });
    EXPECT_FALSE(Open()) << "a click elsewhere closes the popup";
}

// The drop-down's button is a window of its own: it lights under the pointer,
// shows itself pressed while held, and opens the popup on the release.
TEST_F(DropDownDemoTest, TheDropDownButtonLightsUnderThePointerAndOpensOnTheRelease)
{
    controls::TQuillListDropDown& drop = *Form->DrpCity;
    controls::TQuillDropDownSpeedButton& face = drop.Button()->Button();
    const TPoint button = ButtonOnScreen();
    X->MoveTo(button);
    SettleUntil([&] { return face.Hot(); });
    EXPECT_TRUE(face.Hot());
    SaveScreenshot(*Form, "dropdowndemo-button-hot.png");
    X->Press(1);
    // Once Pressing is seen, the press has surely arrived. Only then does a closed popup prove
    // that a press alone does not open it.
    SettleUntil([&] { return face.Pressing(); });
    EXPECT_TRUE(face.Pressing());
    EXPECT_FALSE(Open()) << "the press alone opens nothing";
    X->Release(1);
    SettleUntil([&] { return Open(); });
    EXPECT_TRUE(Open());
    Keys("Escape");
    SettleUntil([&] { return !Open(); });
    // What counts here is the movement: it takes the pointer off the button, which Esc alone would
    // leave hot beneath it.
    ClickAt(Form->EdtNote->ClientToScreen({5, 5}));
    SettleUntil([&] { return !face.Hot(); });
    EXPECT_FALSE(face.Hot()) << "the pointer left it";
}

// Works two edits in turn: the town edit, whose list comes from typing and is answered by keys,
// then the folder edit, whose button leads to a dialog answered by a hook.
TEST_F(DropDownDemoTest, TypingShowsTheLookupListBelowTheEditAndTheButtonOfTheFolderEditOpensTheDialog)
{
    TQuillEdit& town = *Form->EdtTown;
    ClickAt(town.ClientToScreen({5, 5}));
    SettleUntil([&] { return town.Focused(); });
    ASSERT_TRUE(town.Focused());
    X->Type("Ha");
    TListHintWindow& popup = town.LookupList();
    // Visibility alone would not show that the list already matches both letters, so the wait also
    // asks for the three entries.
    SettleUntil([&] { return popup.Visible() && popup.ListControl().Count() == 3; });
    ASSERT_TRUE(popup.Visible()) << "two typed letters show the lookup list";
    EXPECT_EQ(popup.ListControl().Count(), 3);
    // The list overlaps the edit by six pixels: with the client area starting at screen row 200
    // and a height of 26, it is expected at 220.
    EXPECT_EQ(popup.Top(), town.ClientToScreen({0, 0}).Y + town.Height() - 6);
    EXPECT_TRUE(town.Focused()) << "the edit keeps the focus";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-lookup.png");
    Keys("Down Return");
    // Only the text is waited for. The check that the list is gone has no wait of its own, so
    // taking the entry and hiding the list are expected to go together.
    SettleUntil([&] { return town.Text() == "Hamburg"; });
    EXPECT_EQ(town.Text(), "Hamburg");
    EXPECT_FALSE(popup.Visible());

    // The dialog is answered here; the button is clicked for real.
    std::string asked;
    // Answers in the user's place, so that no dialog stays open waiting for input, and keeps the
    // title to show that the button really asked for a folder.
    ui::DialogHook().FolderDialog = [&](const ui::TFolderDialogRequest& r) {
        asked = r.Title;
        return std::optional<std::string>("/tmp");
    };
    TQuillDirectoryEdit& folder = *Form->DirFolder;
    TEditButton& button = *folder.Button();
    ClickAt(button.ClientToScreen({button.Width() / 2, button.Height() / 2}));
    SettleUntil([&] { return folder.Text() == "/tmp"; });
    // The lambda refers to the local string, so the hook must be cleared before that string goes
    // out of scope. Keep any ASSERT out of the lines between setting and clearing, as it would
    // return early and leave the hook set.
    ui::DialogHook().FolderDialog = nullptr;
    EXPECT_EQ(asked, "Select Directory");
    EXPECT_EQ(folder.Text(), "/tmp");
    EXPECT_TRUE(folder.Modified());
}

// The flat picker's button is the desktop theme's: hot under the pointer, and
// the calendar it drops chooses a day by keys.
TEST_F(DropDownDemoTest, TheFlatDatePickersThemedButtonLightsUnderThePointerAndDropsTheCalendar)
{
    TQuillDateTimePicker& due = *Form->DtpDue;
    // The button is drawn inside the picker, so it is aimed at by position: six pixels in from the
    // right edge, at half height. A client area of 120 by 22 gives (114, 11).
    const TPoint button = due.ClientToScreen({due.ClientWidth() - 6, due.ClientHeight() / 2});
    X->MoveTo(button);
    SettleUntil([&] { return due.ButtonHover(); });
    EXPECT_TRUE(due.ButtonHover());
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-flat-date-hot.png");
    ClickAt(button);
    SettleUntil([&] { return due.DroppedDown(); });
    ASSERT_TRUE(due.DroppedDown());
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-flat-date-open.png");
    // Right goes one day on and Return takes it, so the expected 25 December depends on the picker
    // starting at the 24th.
    Keys("Right Return");
    SettleUntil([&] { return !due.DroppedDown(); });
    EXPECT_EQ(due.DisplayText(), "12/25/2026");
    // Takes the pointer away from the picker, since the button stays hot for as long as the
    // pointer rests on it.
    ClickAt(Form->ClientToScreen({400, 330}));
    SettleUntil([&] { return !due.ButtonHover(); });
    EXPECT_FALSE(due.ButtonHover());
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-flat-date-chosen.png");
}

// Opens the same calendar three times, each time from the date the round before left: keys choose
// a day, Esc drops a move, and a click chooses another. The expected dates therefore depend on the
// order of the rounds.
TEST_F(DropDownDemoTest, TheDatePickersCalendarOpensOnTheDisplayAndChoosesByKeysAndClick)
{
    TQuillDateTimePicker& when = *Form->DtpWhen;
    auto buttonOnScreen = [&] { return when.ClientToScreen({when.ClientWidth() - 6, when.ClientHeight() / 2}); };
    ClickAt(buttonOnScreen());
    SettleUntil([&] { return when.DroppedDown(); });
    ASSERT_TRUE(when.DroppedDown()) << "the button drops the calendar";
    ASSERT_NE(ui::OpenPopup(), nullptr);
    // Refers to the form of the popup open now. The last round asks OpenPopup again after opening
    // the calendar anew and does not reuse this reference.
    const TCustomForm& calendar = *ui::OpenPopup()->PopupForm();
    EXPECT_EQ(calendar.Top(), when.ClientToScreen({0, when.ClientHeight()}).Y + 2) << "below the picker";
    EXPECT_TRUE(when.Focused()) << "the picker keeps the focus";
    Settle();
    SaveScreenshot(*Form, "dropdowndemo-calendar.png");

    // Keys move the day; Enter takes it.
    Keys("Right Down Return");
    SettleUntil([&] { return !when.DroppedDown(); });
    EXPECT_FALSE(when.DroppedDown());
    // Right adds a day and Down a week: from 11 December that is 11 + 1 + 7 = 19.
    EXPECT_EQ(when.DisplayText(), "12/19/2026");

    // Esc leaves the date as it was.
    Keys("F4");
    SettleUntil([&] { return when.DroppedDown(); });
    ASSERT_TRUE(when.DroppedDown());
    // Left moves the day first, so that Esc has something to drop; without it the check below
    // would pass even if Esc took the calendar's day.
    Keys("Left Escape");
    SettleUntil([&] { return !when.DroppedDown(); });
    EXPECT_EQ(when.DisplayText(), "12/19/2026");

    // A click on a day takes it: December 2026 begins on a Tuesday, so the
    // first row shows 29 and 30 November, then 1 to 5 December.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ClickAt(buttonOnScreen());
    SettleUntil([&] { return when.DroppedDown(); });
    ASSERT_TRUE(when.DroppedDown());
    const TCustomForm& shown = *ui::OpenPopup()->PopupForm();
    // The columns are 24 wide and start one pixel in, so 1 + 4 * 24 + 12 = 109 is the middle of
    // the fifth one. 20 + 16 + 8 = 44 pixels down lies in the first row of days, whose fifth cell
    // after 29, 30, 1 and 2 is 3 December.
    ClickAt({shown.Left() + 1 + 4 * 24 + 12, shown.Top() + 20 + 16 + 8});
    SettleUntil([&] { return !when.DroppedDown(); });
    EXPECT_EQ(when.DisplayText(), "12/3/2026");
    // Times are fractions of a day: 9:30 is 570 / 1440, about 0.3958. The tolerance of 1e-9 of a
    // day is less than a tenth of a millisecond.
    EXPECT_NEAR(when.Time(), EncodeTime(9, 30, 0, 0), 1e-9) << "the time stays";
}

// One table drives all the pickers through the same course: open by the button, choose by mouse,
// open by Alt+Down, choose by keys, and leave with Esc. Results are read from the label beside
// each picker, so a value that changes without reaching its label fails too.
TEST_F(DropDownDemoTest, EachPickerOpensByItsButtonAndByAltDownChoosesByMouseAndKeysAndEscKeepsTheValue)
{
    using namespace controls;
    struct Picker {
        // Goes into the failure trace and into the names of the screenshots, so it must be unique
        // and fit for a file name.
        const char* name;
        TQuillCustomDropDown* drop;
        TLabel* value;
        // Where a click in the open popup chooses another value.
        std::function<TPoint()> choice;
        // Keys that move the choice in the open popup; none: the popup is worked by the mouse alone.
        const char* keys;
    };
    TDropDownDemoForm& f = *Form;
    // Gives back a function instead of a point, so that the item's place is asked for at the
    // click, when the popup is open. The selector and index are captured by value because they are
    // parameters, gone by the time of that call.
    auto listItem = [](TQuillCustomItemSelector* s, int i) {
        return [s, i] { return CentreOf(*s->SelectorPanel(), s->SelectorPanel()->GetItemRect(i)); };
    };
    // The selectors for the list pickers are fetched while the table is built, before any popup
    // opens, so they must exist by then and stay the same afterwards.
    const Picker pickers[] = {
        {"detail", f.DrpFruit, f.LblValues[0], listItem(f.DrpFruit->ItemSelector(), 2), "Down"},
        {"image", f.DrpShape, f.LblValues[1], listItem(f.DrpShape->ItemSelector(), 4), "Left"},
        {"colour-list", f.DrpColors[0], f.LblValues[2], listItem(f.DrpColors[0]->ItemSelector(), 12), "Left"},
        {"colour-palette", f.DrpColors[1], f.LblValues[3],
         [&] { return CentreOf(*f.DrpColors[1]->ColorSelector(), f.DrpColors[1]->ColorSelector()->BoxRect(25)); },
         "Right"},
        {"colour-honeycomb", f.DrpColors[2], f.LblValues[4],
         [&] {
             const TQuillColorCubePanel& c = *f.DrpColors[2]->ColorCubePanel();
             return c.ClientToScreen({c.Cell(30).X, c.Cell(30).Y});
         },
         nullptr},
        {"colour-spectrum", f.DrpColors[3], f.LblValues[4 + 1],
         [&] { return f.DrpColors[3]->SpectrumPanel()->SpectrumImage().ClientToScreen({100, 40}); }, nullptr},
    };
    for (const Picker& p : pickers) {
        SCOPED_TRACE(p.name);
        TQuillCustomDropDown& drop = *p.drop;
        const std::string before = p.value->Caption();
        ASSERT_TRUE(DropByItsButton(drop)) << "the button opens the popup";
        Settle();
        SaveScreenshot(*Form, std::string("dropdowndemo-") + p.name + ".png");
        ClickAt(p.choice());
        SettleUntil([&] { return !drop.DroppedDown(); });
        EXPECT_FALSE(drop.DroppedDown()) << "a click chooses and closes";
        const std::string byMouse = p.value->Caption();
        // Holds only if the table's click lands on something other than the value shown at the
        // start; keep that in mind when changing an index or the form's first values.
        EXPECT_NE(byMouse, before) << "the click chose another value";
        Settle();
        SaveScreenshot(*Form, std::string("dropdowndemo-") + p.name + "-chosen.png");

        // The pointer leaves the popup's place, so that no item becomes hot under it.
        X->MoveTo({Form->Left() + 20, Form->Top() + Form->Height() - 10});
        Settle();
        X->Chord("Alt_L", "Down");
        SettleUntil([&] { return drop.DroppedDown(); });
        ASSERT_TRUE(drop.DroppedDown()) << "Alt+Down opens the popup";
        // Starts as the mouse's choice, so that a picker without keys is still checked at the end:
        // for it, Esc must leave that choice standing.
        std::string byKeys = byMouse;
        if (p.keys) {
            Keys(p.keys);
            Keys("Return");
            SettleUntil([&] { return !drop.DroppedDown(); });
            byKeys = p.value->Caption();
            EXPECT_NE(byKeys, byMouse) << "the keys chose another value";
            // Opens once more and moves the value without Return, which leaves a live change for
            // Esc to take back to byKeys.
            X->Chord("Alt_L", "Down");
            SettleUntil([&] { return drop.DroppedDown(); });
            ASSERT_TRUE(drop.DroppedDown());
            Keys(p.keys);
            SettleUntil([&] { return p.value->Caption() != byKeys; });
            EXPECT_NE(p.value->Caption(), byKeys) << "the keys move the value while open";
        }
        Keys("Escape");
        SettleUntil([&] { return !drop.DroppedDown(); });
        EXPECT_FALSE(drop.DroppedDown());
        // The label is waited for separately, as a closed popup does not by itself show that the
        // value beside it has been put back.
        SettleUntil([&] { return p.value->Caption() == byKeys; });
        EXPECT_EQ(p.value->Caption(), byKeys) << "Esc returns to the value before the opening";
        Settle();
        SaveScreenshot(*Form, std::string("dropdowndemo-") + p.name + "-esc.png");
    }
}

// Comes to the date in two ways, by a click and by Tab from the folder edit. The hour is a control
// of its own with its own focus, and Tab must lead on to it in both cases.
TEST_F(DropDownDemoTest, TabFromTheDateReachesTheHourOnTheDisplay)
{
    TQuillDateTimePicker& when = *Form->DtpWhen;
    // Eight pixels from the left edge lies on the date's text, well away from the button at the
    // right, so the click gives focus without dropping the calendar.
    ClickAt(when.ClientToScreen({8, when.ClientHeight() / 2}));
    SettleUntil([&] { return when.Focused(); });
    ASSERT_TRUE(when.Focused());
    ASSERT_NE(when.TimePicker(), nullptr);
    Keys("Tab");
    SettleUntil([&] { return when.TimePicker()->Focused(); });
    EXPECT_TRUE(when.TimePicker()->Focused()) << "Tab from the date does not reach the hour";
    SaveScreenshot(*Form, "dropdowndemo-tab-to-hour.png");
    // Coming by Tab from the folder edit: the date first, then the hour.
    Form->DirFolder->SetFocus();
    SettleUntil([&] { return Form->DirFolder->Focused(); });
    Keys("Tab");
    SettleUntil([&] { return when.Focused(); });
    EXPECT_TRUE(when.Focused()) << "Tab from the folder does not reach the date";
    Keys("Tab");
    SettleUntil([&] { return when.TimePicker()->Focused(); });
    EXPECT_TRUE(when.TimePicker()->Focused()) << "the second Tab does not reach the hour";
}

// Tab goes down the first column as the fields stand, the Remark last, then on to the pickers.
TEST_F(DropDownDemoTest, TabGoesDownTheFirstColumnThenToThePickers)
{
    TDropDownDemoForm& f = *Form;
    // The order of the rows is the tab order under test. The city list is where the walk starts,
    // so it is not among them.
    const std::pair<const char*, TWinControl*> order[] = {
        {"Town", f.EdtTown},   {"Folder", f.DirFolder}, {"When", f.DtpWhen},   {"When's hour", f.DtpWhen->TimePicker()},
        {"Due", f.DtpDue},     {"Remark", f.EdtNote},   {"Fruit", f.DrpFruit},
    };
    f.DrpCity->SetFocus();
    SettleUntil([&] { return f.DrpCity->Focused(); });
    ASSERT_TRUE(f.DrpCity->Focused());
    for (const auto& [name, control] : order) {
        SCOPED_TRACE(name);
        ASSERT_NE(control, nullptr);
        Keys("Tab");
        SettleUntil([&] { return control->Focused(); });
        // Each Tab starts from the control the last one reached, so one miss would make every
        // later row fail as well; ASSERT stops at the first.
        ASSERT_TRUE(control->Focused()) << "Tab did not go to " << name;
    }
}

// Reached by Tab, every picker opens by Alt+Down. A picker without typing opens at a click on
// its face already, so an Alt+Down after that click closes it, as the key toggles the popup.
TEST_F(DropDownDemoTest, EveryPickerReachedByTabOpensByAltDownAndTheKeyClosesOneAClickOpened)
{
    using namespace controls;
    TDropDownDemoForm& f = *Form;
    // These rows too stand in tab order, beginning with the picker after the fruit, which gets the
    // focus before the loop.
    const std::pair<const char*, TQuillCustomDropDown*> pickers[] = {
        {"image", f.DrpShape},           {"colour-list", f.DrpColors[0]},      {"colour-palette", f.DrpColors[1]},
        {"colour-honeycomb", f.DrpColors[2]}, {"colour-spectrum", f.DrpColors[3]},
    };
    f.DrpFruit->SetFocus();
    SettleUntil([&] { return f.DrpFruit->Focused(); });
    for (const auto& [name, drop] : pickers) {
        SCOPED_TRACE(name);
        Keys("Tab");
        SettleUntil([&] { return drop->Focused(); });
        ASSERT_TRUE(drop->Focused()) << "Tab did not reach the picker";
        X->Chord("Alt_L", "Down");
        SettleUntil([&] { return drop->DroppedDown(); });
        EXPECT_TRUE(drop->DroppedDown()) << "Alt+Down did not open the picker reached by Tab";
        Settle();
        SaveScreenshot(*Form, std::string("dropdowndemo-tab-") + name + ".png");
        Keys("Escape");
        SettleUntil([&] { return !drop->DroppedDown(); });
        // The popup must be gone before the next round, whose Tab has to move the focus on from
        // this picker and not act inside an open popup.
        ASSERT_FALSE(drop->DroppedDown());
    }

    TQuillCustomDropDown& list = *f.DrpColors[0];
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // A third of the way across keeps the click on the face and clear of the button at the right,
    // which would open the popup anyway and prove nothing about the face.
    ClickAt(list.ClientToScreen({list.ClientWidth() / 3, list.ClientHeight() / 2}));
    SettleUntil([&] { return list.DroppedDown(); });
    ASSERT_TRUE(list.DroppedDown()) << "a click on the face of a picker without typing opens it";
    X->Chord("Alt_L", "Down");
    SettleUntil([&] { return !list.DroppedDown(); });
    EXPECT_FALSE(list.DroppedDown()) << "Alt+Down toggles: it closes the popup the click opened";
    X->Chord("Alt_L", "Down");
    SettleUntil([&] { return list.DroppedDown(); });
    EXPECT_TRUE(list.DroppedDown()) << "and opens it again";
    Keys("Escape");
    SettleUntil([&] { return !list.DroppedDown(); });
}

// The image and colour lists open as large as their items: every row whole, no
// scroll bar (the detail list keeps its fixed height and scrolls).
TEST_F(DropDownDemoTest, ImageAndColourListsOpenShowingAllTheirRowsWithoutScrollBars)
{
    using namespace controls;
    TDropDownDemoForm& f = *Form;
    const std::pair<const char*, TQuillPickerDropDown*> pickers[] = {{"image", f.DrpShape},
                                                                      {"colour-list", f.DrpColors[0]}};
    for (const auto& [name, drop] : pickers) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(DropByItsButton(*drop));
        Settle();
        SaveScreenshot(*Form, std::string("dropdowndemo-rows-") + name + ".png");
        const TQuillCustomItemSelector& list = *drop->ItemSelector();
        EXPECT_FALSE(list.VertScrollBar().Visible());
        EXPECT_FALSE(list.HorzScrollBar().Visible());
        const TCustomItemSelector& panel = *list.SelectorPanel();
        // The last item stands for the rest, as the one reaching furthest down. The index is
        // Count() - 1, so the list must not be empty.
        const TRect last = panel.GetItemRect(panel.Items().Count() - 1);
        // The item's rectangle is measured from the panel, so the panel's own offset is added
        // before comparing with the list. A panel at 2 with a last row ending at 158 reaches 160
        // and just fits a client height of 160.
        EXPECT_LE(panel.Top() + last.Bottom, list.ClientHeight()) << "the last row is cut";
        EXPECT_LE(panel.Left() + last.Right, list.ClientWidth()) << "the last column is cut";
        Keys("Escape");
        SettleUntil([&] { return !drop->DroppedDown(); });
        ASSERT_FALSE(drop->DroppedDown());
    }
}
