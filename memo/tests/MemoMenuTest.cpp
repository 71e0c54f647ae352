// The memo's built-in context menu and the addresses in its text.
#include "MemoFixture.h"

#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Shell.h"

namespace {

// The client point of a column on the first row.
TPoint At(TQuillCustomMemo& Memo, int Col)
{
    // Half a cell is added both ways so the point falls inside the cell and not on its edge.
    // Columns are counted as equal cells from the text area's left, so this suits narrow
    // characters in a view that is not scrolled.
    const TRect area = Memo.TextAreaRect();
    return {area.Left + Col * Memo.CellSize().W + Memo.CellSize().W / 2, area.Top + Memo.CellSize().H / 2};
}

} // namespace

TEST_F(MemoTest, ContextMenuOffersTheEditCommandsAndPastes)
{
    SetText({"abc"});
    Clipboard()->SetAsText("XY");
    std::vector<std::pair<std::string, bool>> shown;
    std::string choose = "&Paste";
    ui::SetPopupMenuHook([&](TPopupMenu& Menu) -> TMenuItem* {
        // Captions and enabled states are recorded while the menu is offered, before the returned
        // item's command runs, so Undo is still listed as disabled in the first menu although the
        // paste follows.
        shown.clear();
        TMenuItem* chosen = nullptr;
        for (int i = 0; i < Menu.Items()->Count(); ++i) {
            TMenuItem* item = Menu.Items()->Items(i);
            shown.emplace_back(item->Caption(), item->Enabled());
            if (item->Caption() == choose) chosen = item;
        }
        return chosen;
    });
    // The hook is set outside the memo and refers to this test's locals, so it has to be cleared
    // however the test ends.
    auto restore = rtl::ScopeExit([] { ui::SetPopupMenuHook(nullptr); });
    Memo->SetCurX(1);
    Memo->ClearSelection();
    const TPoint screen = Memo->ClientToScreen(At(*Memo, 1));
    Memo->Perform(WM_CONTEXTMENU, 0, MakeLParam(screen.X, screen.Y));
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{{"&Undo", false},  {"&Redo", false}, {"-", true},
                                                               {"&Copy", false},  {"Cu&t", false},  {"&Paste", true},
                                                               {"&Delete", false}, {"-", true},    {"Select &All", true}}));
    // The caret stood at column 1 with nothing selected, so "XY" goes between "a" and "b".
    EXPECT_EQ(Text(), "aXYbc");
    // The hook holds this string by reference, so a new caption redirects the next menu without
    // setting the hook again.
    choose = "&Undo";
    Memo->Perform(WM_CONTEXTMENU, 0, MakeLParam(screen.X, screen.Y));
    EXPECT_EQ(Text(), "abc");
    // From the keyboard the menu opens below the caret: the menu key and Shift+F10 (not F10
    // alone, which is the menu bar's).
    TPoint shownAt{-1, -1};
    ui::SetPopupMenuHook([&](TPopupMenu& Menu) -> TMenuItem* {
        shownAt = Menu.PopupPoint();
        for (int i = 0; i < Menu.Items()->Count(); ++i)
            if (Menu.Items()->Items(i)->Caption() == choose) return Menu.Items()->Items(i);
        return nullptr;
    });
    Memo->SetFocus();
    Memo->SetCurX(2);
    // Only the bottom of the row is taken from this cell; the horizontal position comes from
    // column 2, where the caret stands.
    const TRect caret = Memo->CharCellRect(0, 0);
    const TPoint below = Memo->ClientToScreen({Memo->ClientColumnX(0, 2), caret.Bottom});
    choose = "Select &All";
    Press(VK_APPS);
    EXPECT_EQ(shownAt, below);
    EXPECT_EQ(Memo->SelLength(), 3);
    choose = "&Delete";
    // Reset so that the next comparison proves a second menu opened. Delete then empties the text
    // because Select All left all three characters selected.
    shownAt = {-1, -1};
    Press(VK_F10, {ssShift});
    EXPECT_EQ(shownAt, below);
    EXPECT_EQ(Text(), "");
    // In the gutter there is no built-in menu.
    shown.clear();
    const TPoint gutter = Memo->ClientToScreen({2, 5});
    Memo->Perform(WM_CONTEXTMENU, 0, MakeLParam(gutter.X, gutter.Y));
    EXPECT_TRUE(shown.empty());
}

TEST_F(MemoTest, AClickOnAnAddressOpensOnlyWebAndMailAddresses)
{
    // The addresses take columns 0 to 10, 12 to 20 and 22 to 33, with "plain" from 35; column 11
    // is the space after the first.
    SetText({"http://a.b/ file:///x mailto:a@b.c plain"});
    std::vector<std::string> opened;
    ui::SetShellOpenHandler([&](const std::string& Target) {
        opened.push_back(Target);
        return true;
    });
    auto restore = rtl::ScopeExit([] { ui::SetShellOpenHandler(nullptr); });
    EXPECT_TRUE(Memo->IsURLAt(0, 3));
    EXPECT_FALSE(Memo->IsURLAt(0, 11));
    EXPECT_TRUE(Memo->IsURLAt(0, 14));
    EXPECT_FALSE(Memo->IsURLAt(0, 37));
    // The click at 14 lands on the file address, which IsURLAt recognises but which must not reach
    // the shell handler.
    for (int col : {3, 14, 25, 37}) backend::input::Click(*Memo, At(*Memo, col));
    EXPECT_EQ(opened, (std::vector<std::string>{"http://a.b/", "mailto:a@b.c"}));
    std::vector<std::string> clicked;
    Memo->OnURLClick = [&](TObject*, const std::string& Url) { clicked.push_back(Url); };
    // With OnURLClick set, the event receives even the file address that the shell was not given.
    backend::input::Click(*Memo, At(*Memo, 16));
    EXPECT_EQ(clicked, (std::vector<std::string>{"file:///x"}));
    backend::input::HandleMouseMove(*Memo, At(*Memo, 3));
    EXPECT_EQ(Memo->Cursor(), crHandPoint);
    backend::input::HandleMouseMove(*Memo, At(*Memo, 37));
    EXPECT_EQ(Memo->Cursor(), crIBeam);
    Memo->SetUrlAware(false);
    backend::input::Click(*Memo, At(*Memo, 3));
    EXPECT_EQ(opened.size(), 2u);
}
