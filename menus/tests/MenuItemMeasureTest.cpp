// Measuring styled items, caption notes and shortcut texts.
#include "menus/MenuAppearance.h"
#include "menus/MenuFonts.h"
#include "menus/MenuItemDrawing.h"
#include "menus/MenuSideBar.h"
#include "menus/MenuStyler.h"
#include "menus/QuillMenus.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/TextOutput.h"
#include "platform/ui/MenuWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Every item is added to one popup menu, so Measure and the expected values use the same styler.
// The one-pixel bitmap is there only for its canvas: text is measured through it, and its size
// does not limit the results.
struct MeasureFixture : testing::Test {
    TQuillPopupMenu Menu{nullptr};
    TBitmap Probe{1, 1};

    TMenuItem* Add(const std::string& Caption, TShortCut Key = 0)
    {
        auto* item = new TMenuItem(nullptr);
        item->SetCaption(Caption);
        item->SetShortCut(Key);
        Menu.Items()->Add(item);
        return item;
    }
    // Measures as a popup does: the platform's default first, then the styled rules.
    TSize Measure(TMenuItem* Item)
    {
        // The canvas is shared and Text leaves its own font on it, so the font is reset before
        // each measurement. Without this, a call after Text with the notes font would start from
        // the wrong font.
        Probe.Canvas()->Font()->Assign(&menus::SystemMenuFont());
        int w = 0, h = 0;
        Item->MeasureItem(Probe.Canvas(), w, h);
        return {w, h};
    }
    // DT_CALCRECT makes DrawText size the rectangle to the text instead of drawing, so the empty
    // rectangle comes back holding the text's extent.
    TSize Text(const std::string& Text, const TFont& Font)
    {
        Probe.Canvas()->Font()->Assign(&Font);
        TRect r;
        DrawText(Probe.Canvas()->Handle(), Text, r, DT_CALCRECT | DT_SINGLELINE);
        return {r.Width(), r.Height()};
    }
    // Gives the platform's height alone, before the styled rules change it, so a test can derive
    // the styled height from it.
    int DefaultHeight(TMenuItem* Item)
    {
        Probe.Canvas()->Font()->Assign(&menus::SystemMenuFont());
        int w = 0, h = 0;
        ui::DefaultMeasureMenuItem(*Item, Probe.Canvas(), w, h);
        return h;
    }
};

} // namespace

TEST_F(MeasureFixture, PlainItemSeparatorAndHiddenItem)
{
    TMenuItem* item = Add("Delete Row");
    const int h0 = DefaultHeight(item);
    const TSize text = Text("Delete Row", *Menu.CurrentMenuStyler()->Font());
    // The fixed parts add 63 pixels to the text's width. The height is the larger of the text plus
    // 6 and the default height rounded down to an even number by integer division: 19 becomes 18,
    // 20 stays 20.
    EXPECT_EQ(Measure(item), (TSize{24 + 15 + text.cx + 7 + 17, std::max((h0 - 1 + 1) / 2 * 2, text.cy + 6)}));

    TMenuItem* line = Add("-");
    // A separator takes its height from the styler, not from any text. Its width is a fixed -2, so
    // code that sums or compares widths must accept a negative one.
    EXPECT_EQ(Measure(line), (TSize{-2, Menu.CurrentMenuStyler()->Separator()->Width() + 2}));

    TMenuItem* hidden = Add("Hidden");
    hidden->SetVisible(false);
    EXPECT_EQ(Measure(hidden), (TSize{0, 0}));
}

TEST_F(MeasureFixture, NotesLinesAddHeightAndWidth)
{
    const std::string longNote = "a notes line that is much wider than its title";
    // The doubled backslash puts a backslash and the letter n into the caption, two ordinary
    // characters and not a line break. That pair is what divides the title from the notes and one
    // note from the next.
    TMenuItem* item = Add("Geocode\\nfirst line\\n" + longNote);
    const TCustomQuillMenuStyler& S = *Menu.CurrentMenuStyler();
    const TSize title = Text("Geocode", *S.Font());
    // Each notes line is as high as "gh", which has both an ascender and a descender, so the
    // height does not depend on the letters a line happens to hold. With a title of 20 and a "gh"
    // of 12, two lines give 20 + 6 + 24 = 50.
    const int gh = Text("gh", *S.NotesFont()).cy;
    const int widest = Text(longNote, *S.NotesFont()).cx;
    const TSize size = Measure(item);
    EXPECT_EQ(size.cy, title.cy + 6 + 2 * gh);
    // The widest line decides the width. Here that is the second note, so the title's width does
    // not enter the sum.
    EXPECT_EQ(size.cx, widest + 17 + S.IconBar()->Size() + 8);

    // Without notes the whole caption, separators included, is one line.
    Menu.SetShowNotes(false);
    const TSize whole = Text("Geocode\\nfirst line\\n" + longNote, *S.Font());
    // The width follows the plain item's rule again, with the same 63 fixed pixels.
    EXPECT_EQ(Measure(item).cx, 24 + 15 + whole.cx + 7 + 17);
}

TEST_F(MeasureFixture, SideBarWidensItemsAndTheirNotes)
{
    TMenuItem* item = Add("Go\\n" + std::string("a long notes line under a short title"));
    // Measured before the side bar is switched on, as the baseline for the difference below.
    const int without = Measure(item).cx;
    Menu.CurrentMenuStyler()->SideBar()->SetVisible(true);
    Menu.CurrentMenuStyler()->SideBar()->SetVisibleIn(viFirstLevel);
    // An assertion that ends the test, because the width comparison means nothing if the bar is
    // not shown for this item.
    ASSERT_TRUE(SideBarShown(item));
    EXPECT_EQ(Measure(item).cx, without + 24 + 1);
    // A popup menu's items are never in a menu bar's first drop-down.
    Menu.CurrentMenuStyler()->SideBar()->SetVisibleIn(viFirstVisible);
    EXPECT_FALSE(SideBarShown(item));
}

TEST(MenuItemTextTest, CaptionsSplitIntoTitleAndNotes)
{
    const auto two = menus::SplitCaption("Title\\nOne\\nTwo", true);
    EXPECT_EQ(two.Title, "Title");
    EXPECT_EQ(two.Notes, (std::vector<std::string>{"One", "Two"}));
    // With notes switched off the separator stays in the title unchanged, and HasNotes is false
    // although the caption contains one.
    const auto off = menus::SplitCaption("Title\\nOne", false);
    EXPECT_EQ(off.Title, "Title\\nOne");
    EXPECT_FALSE(off.HasNotes);
    EXPECT_FALSE(menus::SplitCaption("Plain", true).HasNotes);
}

TEST(MenuItemTextTest, ShortcutTexts)
{
    struct Case {
        TShortCut Key;
        bool International;
        const char* Text;
    };
    // The flag changes the order of the modifiers: the same key gives "Ctrl+Shift+F5" with it and
    // "Shift+Ctrl+F5" without it.
    const Case cases[] = {
        {static_cast<TShortCut>(scCtrl | scShift | VK_F5), true, "Ctrl+Shift+F5"},
        {static_cast<TShortCut>(scCtrl | scShift | VK_F5), false, "Shift+Ctrl+F5"},
        {static_cast<TShortCut>(scAlt | VK_BACK), true, "Alt+Backspace"},
        {static_cast<TShortCut>(scCtrl | VK_PRIOR), true, "Ctrl+Page up"},
        {static_cast<TShortCut>(scWindowsKey | 'E'), false, "Win+E"},
        {static_cast<TShortCut>(scWindowsKey | 'E'), true, "E"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortCutText(c.Key, c.International), c.Text) << c.Text;
    // A letter after an opening bracket starts a new word too, so "(KEYPAD)" becomes "(Keypad)"
    // while the digit is left alone.
    EXPECT_EQ(menus::CapitalizeKeyName("NUM 5 (KEYPAD)"), "Num 5 (Keypad)");
}

TEST_F(MeasureFixture, RightToLeftMenusUnderARightToLeftLocaleDrawTheirTextAtTheRight)
{
    TMenuItem* item = Add("Open");
    // Where the caption's ink lies in a 200-pixel row: -1 all left of the middle, 1 all right.
    auto side = [&](TBiDiMode Mode, const char* Locale) {
        const char* was = std::getenv("LC_ALL");
        // The value is copied because setenv may invalidate the pointer getenv returned. An empty
        // optional records that the variable was unset, which differs from being set to an empty
        // string.
        const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
        setenv("LC_ALL", Locale, 1);
        Menu.SetBiDiMode(Mode);
        TBitmap row(200, 20);
        row.Canvas()->Brush()->SetColor(clWhite);
        row.Canvas()->FillRect(Rect(0, 0, 200, 20));
        TRect r = Rect(0, 0, 200, 20);
        // DT_LEFT is passed in every case, so text that ends up at the right was moved there by
        // the drawing routine, not by the caller.
        DrawMenuItemText(item, row.Canvas(), item->Caption(), DT_LEFT | DT_SINGLELINE, TOwnerDrawState{}, r);
        // The environment belongs to the whole process, so it is put back before the pixels are
        // counted, and later calls and tests see the old locale.
        if (saved) setenv("LC_ALL", saved->c_str(), 1);
        else unsetenv("LC_ALL");
        int left = 0, right = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x)
                if (row.Canvas()->Pixels(x, y) != clWhite) ++(x < 100 ? left : right);
        // Zero stands for ink on both sides or no ink at all, so a call that draws nothing fails
        // every expectation below.
        return left && !right ? -1 : right && !left ? 1 : 0;
    };
    EXPECT_EQ(side(bdRightToLeft, "ar_EG.UTF-8"), 1);
    // Dropping either condition, the menu's mode here or the locale in the next line, must bring
    // the text back to the left.
    EXPECT_EQ(side(bdLeftToRight, "ar_EG.UTF-8"), -1);
    EXPECT_EQ(side(bdRightToLeft, "C.UTF-8"), -1) << "a left-to-right locale keeps text at the left";
}
