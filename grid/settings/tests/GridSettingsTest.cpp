// Defaults, notifying setters and Assign of the grid's settings objects.
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/settings/SearchFooter.h"

#include "platform/classes/StringList.h"
#include "platform/graphics/GraphicsObjects.h"

#include <gtest/gtest.h>

namespace {

// Counts an object's OnChange calls.
struct ChangeCounter {
    int Count = 0;
    TNotifyEvent Event()
    {
        // The lambda captures the counter's address, so the counter must stay where it is for as
        // long as an object can still fire the handler. The sender is ignored, which lets one
        // counter serve objects of different classes.
        return [this](TObject*) { ++Count; };
    }
};

} // namespace

TEST(TSearchFooter, DefaultsWithAndWithoutDesignTexts)
{
    TSearchFooter runTime(nullptr, false);
    TSearchFooter design(nullptr, true);
    EXPECT_EQ(runTime.FindNextCaption(), "");
    EXPECT_EQ(runTime.HintHighlight(), "");
    EXPECT_EQ(design.FindNextCaption(), "Find &next");
    EXPECT_EQ(design.FindPrevCaption(), "Find &previous");
    EXPECT_EQ(design.MatchCaseCaption(), "Match case");
    EXPECT_EQ(design.HintClose(), "Close");
    // The constructor flag changes the texts only. Everything checked in this loop has the same
    // default with and without it.
    for (const TSearchFooter* footer : {&runTime, &design}) {
        EXPECT_TRUE(footer->AutoSearch());
        EXPECT_EQ(footer->Color(), 0xFFFFFF);
        EXPECT_EQ(footer->ColorTo(), clBtnFace);
        EXPECT_EQ(footer->SearchColumn(), -1);
        EXPECT_EQ(footer->SearchDirection(), sdTopBottom);
        EXPECT_TRUE(footer->ShowClose() && footer->ShowFindNext() && footer->ShowMatchCase());
        EXPECT_FALSE(footer->Visible());
        EXPECT_FALSE(footer->AutoThemeAdapt());
    }
}

TEST(TSearchFooter, NotificationsAndAssign)
{
    TSearchFooter footer(nullptr, false);
    ChangeCounter changes;
    footer.OnChange = changes.Event();
    // Stores the colour the footer already has, and still counts. ShowClose is on by default as
    // well, so two of the three notifications come from stores that change nothing.
    footer.SetColor(footer.Color());
    footer.SetHintClose("x");
    footer.SetShowClose(true);
    EXPECT_EQ(changes.Count, 3) << "colour, texts and ShowClose notify at every store";
    // Both calls store the defaults, Visible off and ShowFindNext on, so the count stays at 3.
    footer.SetVisible(false);
    footer.SetShowFindNext(true);
    EXPECT_EQ(changes.Count, 3) << "Visible and the other switches notify only on change";
    footer.SetVisible(true);
    // The search column moves from -1 to 4 without notifying. The one step from 3 to 4 belongs to
    // SetVisible.
    footer.SetSearchColumn(4);
    EXPECT_EQ(changes.Count, 4);

    TSearchFooter source(nullptr, true);
    // The source is given values that differ from the footer's, so each check after Assign can
    // tell a copied property from one left alone.
    source.SetAutoSearch(false);
    source.SetSearchFixedCells(true);
    source.SetAutoThemeAdapt(true);
    source.SetLastSearch("last");
    source.SetSearchHiddenRows(true);
    source.SetColorTo(clRed);
    source.Font().SetSize(15);
    // The footer is visible and the source is not. Visible therefore goes from on to off here
    // without the notification that SetVisible would send for the same change.
    footer.Assign(&source);
    EXPECT_EQ(changes.Count, 4) << "Assign notifies nobody";
    EXPECT_EQ(footer.FindNextCaption(), "Find &next");
    EXPECT_TRUE(footer.SearchHiddenRows());
    EXPECT_EQ(footer.ColorTo(), clRed);
    EXPECT_EQ(footer.Font().Size(), 15);
    EXPECT_FALSE(footer.Visible());
    EXPECT_TRUE(footer.AutoSearch()) << "not copied";
    EXPECT_FALSE(footer.SearchFixedCells()) << "not copied";
    EXPECT_FALSE(footer.AutoThemeAdapt()) << "not copied";
    EXPECT_EQ(footer.LastSearch(), "") << "not copied";
}

TEST(TNavigation, DefaultsSettersAndAssign)
{
    TNavigation navigation;
    EXPECT_TRUE(navigation.AdvanceOnEnterLoop());
    EXPECT_TRUE(navigation.AllowClipboardColGrow());
    EXPECT_TRUE(navigation.SkipDisabledRows());
    EXPECT_EQ(navigation.InsertPosition(), pInsertBefore);
    EXPECT_EQ(navigation.HomeEndKey(), heFirstLastColumn);
    EXPECT_EQ(navigation.TabAdvanceDirection(), adLeftRight);
    EXPECT_FALSE(navigation.AdvanceOnEnter());

    ChangeCounter changes;
    navigation.OnChange = changes.Event();
    // The link works one way: switching AdvanceAuto on also switches AdvanceOnEnter on, but
    // switching it off does not undo that. Neither call reaches OnChange.
    navigation.SetAdvanceAuto(true);
    EXPECT_TRUE(navigation.AdvanceOnEnter());
    navigation.SetAdvanceAuto(false);
    EXPECT_TRUE(navigation.AdvanceOnEnter()) << "switching it off leaves AdvanceOnEnter on";
    EXPECT_EQ(changes.Count, 0);
    // Of these three calls two notify; the second stores the direction that the first has just
    // set.
    navigation.SetAdvanceDirection(adTopBottom);
    navigation.SetAdvanceDirection(adTopBottom);
    navigation.SetAdvanceInsert(true);
    EXPECT_EQ(changes.Count, 2);

    TNavigation copy;
    // Set on the target, not on the source: a copied property would be overwritten by the value in
    // navigation, which this test never sets.
    copy.SetKeepScrollOnSort(true);
    navigation.SetHomeEndKey(heFirstLastCell);
    copy.Assign(&navigation);
    EXPECT_EQ(copy.AdvanceDirection(), adTopBottom);
    EXPECT_TRUE(copy.AdvanceInsert());
    EXPECT_EQ(copy.HomeEndKey(), heFirstLastCell);
    // The source got this value only as a side effect of SetAdvanceAuto, and Assign carries it
    // over like one that was set directly.
    EXPECT_TRUE(copy.AdvanceOnEnter());
    EXPECT_TRUE(copy.KeepScrollOnSort()) << "not copied";
    // Assign accepts a settings object of another class and must leave the target as it was, so
    // the key set by the previous Assign is still there.
    TBands other;
    copy.Assign(&other);
    EXPECT_EQ(copy.HomeEndKey(), heFirstLastCell) << "another class is ignored";
}

TEST(TMouseActions, DisjunctSelectionsAtDesignAndRunTime)
{
    TMouseActions actions(nullptr);
    EXPECT_TRUE(actions.AutoSizeColOnDblClick());
    EXPECT_TRUE(actions.PreciseNodeClick());
    EXPECT_EQ(actions.FixedRowsEditor(), fceEdit);
    EXPECT_EQ(actions.WheelAction(), waMoveSelection);

    // No OnIsDesigning handler is attached yet, and the object then behaves as at run time, where
    // the three selections do not exclude each other.
    actions.SetDisjunctRowSelect(true);
    actions.SetDisjunctCellSelect(true);
    actions.SetDisjunctColSelect(true);
    EXPECT_TRUE(actions.DisjunctRowSelect() && actions.DisjunctCellSelect() && actions.DisjunctColSelect())
        << "at run time all three may be on";

    bool designing = true;
    // The handler answers through its reference parameter, and the object asks it when a selection
    // is switched on. At design time switching one selection on clears the other two.
    actions.OnIsDesigning = [&](TObject*, bool& IsDesigning) { IsDesigning = designing; };
    // DisjunctColSelect is already on from the run-time part. The others are cleared all the same,
    // so the exclusion must not depend on the value having changed.
    actions.SetDisjunctColSelect(true);
    EXPECT_FALSE(actions.DisjunctRowSelect());
    EXPECT_FALSE(actions.DisjunctCellSelect());
    EXPECT_TRUE(actions.DisjunctColSelect());
}

TEST(TMouseActions, NotifyingSettersAndAssign)
{
    TMouseActions actions(nullptr);
    ChangeCounter changes;
    ChangeCounter invalidates;
    ChangeCounter disables;
    actions.OnChange = changes.Event();
    actions.OnInvalidate = invalidates.Event();
    actions.OnDisableEdit = disables.Event();
    // One call sets three properties: HotmailRowSelect itself, DisjunctRowSelect and
    // CheckAllCheck. It asks for a single repaint through OnInvalidate.
    actions.SetHotmailRowSelect(true);
    EXPECT_TRUE(actions.DisjunctRowSelect());
    EXPECT_TRUE(actions.CheckAllCheck());
    EXPECT_EQ(invalidates.Count, 1);
    // Two stores, on and then off, give one OnDisableEdit call.
    actions.SetEditOnDblClickOnly(true);
    actions.SetEditOnDblClickOnly(false);
    EXPECT_EQ(disables.Count, 1);
    actions.SetWheelAction(waScroll);
    actions.SetWheelAction(waScroll);
    // The counter has been attached since before the first setter, so this is one OnChange over
    // all the calls above, including those that fired OnInvalidate and OnDisableEdit.
    EXPECT_EQ(changes.Count, 1);
    TStringList values;
    values.Add("one");
    actions.SetFixedComboValues(values);
    EXPECT_EQ(actions.FixedComboValues().Count(), 1);
    actions.SetSizeFixedRow(true);
    actions.SetWheelIncrement(3);

    TMouseActions copy(nullptr);
    copy.Assign(&actions);
    EXPECT_EQ(copy.WheelAction(), waScroll);
    EXPECT_EQ(copy.WheelIncrement(), 3);
    // What HotmailRowSelect switched on is copied, while the switch itself is not. A copy can
    // therefore select disjunct rows with HotmailRowSelect off.
    EXPECT_TRUE(copy.DisjunctRowSelect());
    EXPECT_TRUE(copy.CheckAllCheck());
    EXPECT_FALSE(copy.HotmailRowSelect()) << "not copied";
    EXPECT_FALSE(copy.EditOnDblClickOnly()) << "not copied";
    EXPECT_FALSE(copy.SizeFixedRow()) << "not copied";
    EXPECT_EQ(copy.FixedComboValues().Count(), 0) << "not copied";
}

TEST(TSyncGrid, RefusesItsOwnGridAsPartner)
{
    // These pointers refer to no grid and serve as identities only. TSyncGrid may store and
    // compare them here, but a call through one of them would access invalid memory.
    auto* owner = reinterpret_cast<TQuillStringGrid*>(0x1000);
    auto* partner = reinterpret_cast<TQuillStringGrid*>(0x2000);
    TSyncGrid sync(owner);
    EXPECT_EQ(sync.Grid(), nullptr);
    sync.SetGrid(partner);
    // A refused grid leaves the earlier partner in place; it does not reset it to null.
    sync.SetGrid(owner);
    EXPECT_EQ(sync.Grid(), partner);
    sync.SetScrollVertical(true);

    TSyncGrid ownersPartnerSettings(partner);
    // The settings belong to partner, and the source's Grid is partner too. Assign skips that one
    // property and still copies the others, such as ScrollVertical.
    ownersPartnerSettings.Assign(&sync);
    EXPECT_EQ(ownersPartnerSettings.Grid(), nullptr) << "the copy would point the partner at itself";
    EXPECT_TRUE(ownersPartnerSettings.ScrollVertical());
}

TEST(TBands, NotifiesOnlyWhileActive)
{
    TBands bands;
    EXPECT_EQ(bands.TotalLength(), 2);
    EXPECT_EQ(bands.PrimaryColor(), clInfoBk);
    EXPECT_EQ(bands.SecondaryColor(), clWindow);
    ChangeCounter changes;
    bands.OnChange = changes.Event();
    bands.SetPrimaryColor(clRed);
    // The value is stored although nobody is notified. TotalLength is the sum of both lengths: 1 +
    // 1 = 2 by default, and 3 + 1 = 4 after this call.
    bands.SetPrimaryLength(3);
    EXPECT_EQ(changes.Count, 0);
    EXPECT_EQ(bands.TotalLength(), 4);
    bands.SetActive(true);
    bands.SetActive(true);
    bands.SetSecondaryColor(clRed);
    bands.SetSecondaryColor(clRed);
    // Four calls, two notifications: the repeated SetActive and the repeated colour add nothing.
    EXPECT_EQ(changes.Count, 2);

    bands.SetPrint(true);
    bands.SetSecondaryLength(5);
    TBands copy;
    ChangeCounter copyChanges;
    copy.OnChange = copyChanges.Event();
    copy.Assign(&bands);
    // The lengths are copied one by one, 3 + 5 = 8. The copy becomes active during Assign, yet its
    // own handler is not called.
    EXPECT_EQ(copy.TotalLength(), 8);
    EXPECT_TRUE(copy.Print());
    EXPECT_TRUE(copy.Active());
    EXPECT_EQ(copyChanges.Count, 0);
}

TEST(TFocusHelper, Assign)
{
    TFocusHelper source(nullptr);
    source.SetEnabled(true);
    TFocusHelper target(nullptr);
    // Checked before Assign so that the value found afterwards can only have come from the source.
    EXPECT_FALSE(target.Enabled());
    target.Assign(&source);
    EXPECT_TRUE(target.Enabled());
}
