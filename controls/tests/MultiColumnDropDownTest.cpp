// The multi-column drop-down: completion while typing in the edit, the open
// list's search, choosing and cancelling, and the columns scaled to the popup.
#include <gtest/gtest.h>

#include "controls/dropdown/DropDownForm.h"
#include "controls/pickers/QuillMultiColumnDropDown.h"
#include "controls/tests/ControlShot.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/Forms.h"
#include "testsupport/GoldenImage.h"

using controls::TDropDownItem;
using controls::TQuillColGrid;
using controls::TQuillMultiColumnDropDown;
using controls::ctImage;
namespace input = backend::input;

namespace {

// Sets up a focused drop-down with five cities in three columns. Keys go to the form and reach the
// drop-down through the focus, whether the list is open or closed. The order of the rows matters:
// Hamburg stands before Hannover, so a prefix both share finds Hamburg, and the indexes in the
// tests are positions in this table.
class MultiColumnTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 500, 400);
        Drop = new TQuillMultiColumnDropDown(Form);
        Drop->SetParent(Form);
        Drop->SetBounds(10, 20, 200, 24);
        for (const char* h : {"City", "Country", "People"}) Drop->Columns().Add()->SetHeader(h);
        const char* rows[][3] = {{"Hamburg", "Germany", "1,900,000"}, {"Hannover", "Germany", "540,000"},
                                 {"Haarlem", "Netherlands", "160,000"}, {"Bergen", "Norway", "285,000"},
                                 {"Cork", "Ireland", "210,000"}};
        for (const auto& r : rows) {
            TDropDownItem& item = *Drop->Items().Add();
            for (const char* t : r) item.Text().Add(t);
        }
        Drop->EndUpdate();
        Drop->OnSelect = [this](TObject*) { ++Selects; };
        Form->Show();
        // Has to follow Show, and the typed keys depend on it.
        Drop->SetFocus();
    }
    void TearDown() override { delete Form; }
    void Press(unsigned short vk, TShiftState shift = {}) { input::PressKey(*Form, vk, shift); }

    TForm* Form = nullptr;
    TQuillMultiColumnDropDown* Drop = nullptr;
    int Selects = 0;
};

} // namespace

TEST_F(MultiColumnTest, TypingCompletesFromTheLookupColumnAndEnterTakesTheItem)
{
    // Two letters typed and five completed make up the seven of Hamburg. The completed part is
    // selected, so the next key replaces it.
    input::TypeText(*Form, "ha");
    EXPECT_EQ(Drop->Text(), "Hamburg") << "after the key's release the entry's own spelling";
    EXPECT_EQ(Drop->SelStart(), 2);
    EXPECT_EQ(Drop->SelLength(), 5);
    EXPECT_EQ(Drop->ItemIndex(), 0) << "the earlier of two matching entries wins";
    // The first n turns the typed part into "han", which rules out Hamburg and leads to Hannover.
    input::TypeText(*Form, "nn");
    EXPECT_EQ(Drop->Text(), "Hannover");
    EXPECT_EQ(Drop->ItemIndex(), 1);
    Press(VK_RETURN);
    EXPECT_EQ(Drop->Text(), "Hannover");

    Drop->SetText("");
    // The h is first completed to Hamburg, which supplies the capital H. The x then replaces the
    // selected rest.
    input::TypeText(*Form, "hx");
    EXPECT_EQ(Drop->Text(), "Hx") << "a letter no entry continues cuts the text at the caret";

    Drop->SetItemIndex(5);
    EXPECT_EQ(Drop->Text(), "Hx") << "an index past the items is ignored";
    // Unlike an index past the end, -1 is accepted and clears the choice and the text.
    Drop->SetItemIndex(-1);
    EXPECT_EQ(Drop->Text(), "");
    EXPECT_EQ(Drop->GetItemIndex("Cork"), 4);
    EXPECT_EQ(Drop->Items().IndexInColumn(1, "Norway"), 3);
    // This search is case-sensitive, whereas completion while typing is not.
    EXPECT_EQ(Drop->Items().IndexInColumn(1, "norway"), -1);

    // Closed, the arrows step through the items.
    Drop->SetItemIndex(0);
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(Drop->Text(), "Haarlem");
    Press(VK_NEXT);
    EXPECT_EQ(Drop->Text(), "Cork") << "a page stops at the last item";
}

TEST_F(MultiColumnTest, TheOpenListSearchesChoosesAndEscRestores)
{
    Drop->SetItemIndex(4);
    Drop->ShowDropDown();
    ASSERT_TRUE(Drop->DroppedDown());
    // Row 0 of the grid holds the headers, so item 4 is in row 5.
    EXPECT_EQ(Drop->Grid()->Row(), 5);
    // Typing with the list open moves the grid row and the text together, here to item 3 in row 4.
    input::TypeText(*Form, "be");
    EXPECT_EQ(Drop->Grid()->Row(), 4);
    EXPECT_EQ(Drop->Text(), "Bergen");
    Press(VK_ESCAPE);
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->ItemIndex(), 4) << "Esc restores the item from before the opening";
    EXPECT_EQ(Drop->Text(), "Cork");

    Drop->ShowDropDown();
    // Two steps up from item 4 reach item 2, Haarlem, and Enter keeps it.
    Press(VK_UP);
    Press(VK_UP);
    Press(VK_RETURN);
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->Text(), "Haarlem");

    // A click on a row chooses it and fires OnSelect.
    Drop->ShowDropDown();
    TQuillColGrid& g = *Drop->Grid();
    // Column 1 of row 1 belongs to item 0. The click lands on the country, yet the text becomes
    // the city, because a row is chosen as a whole.
    const TRect r = g.CellRect(1, 1);
    input::Click(g, {r.Left + 5, r.Top + 5});
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->Text(), "Hamburg");
    // The count covers the whole test, so the earlier choices by code, typing and keys must not
    // have fired OnSelect.
    EXPECT_EQ(Selects, 1);
}

TEST_F(MultiColumnTest, ColumnsScaleToThePopupCarryingTheRoundingError)
{
    // Each exact width is 80 * 403 / 800 = 40.3. Four columns lose 1.2 pixels together, so the
    // fifth gets one more, and the ninth likewise. The widths add up to 402.
    EXPECT_EQ(TQuillMultiColumnDropDown::ScaledWidths(std::vector<int>(10, 80), 403),
              (std::vector<int>{40, 40, 40, 40, 41, 40, 40, 40, 41, 40}));
    // Each column loses a third of a pixel, and no column follows the third to take up the sum, so
    // the total stays at 399.
    EXPECT_EQ(TQuillMultiColumnDropDown::ScaledWidths(std::vector<int>(3, 80), 400), (std::vector<int>{133, 133, 133}));

    // A local object with Form as owner: it has to be destroyed at the end of the test, before
    // TearDown deletes Form.
    TQuillMultiColumnDropDown copy(Form);
    copy.Assign(Drop);
    ASSERT_EQ(copy.Items().Count(), 5);
    EXPECT_EQ(copy.Items().Items(3)->Text().Strings(1), "Norway");
    EXPECT_EQ(copy.Columns().Items(2)->Header(), "People");
}

TEST_F(MultiColumnTest, TheListLooksAsItsGoldenImage)
{
    Drop->SetComponentStyle(tsOffice2007Luna);
    Drop->SetItemIndex(1);
    Drop->ShowDropDown();
    // Lets the popup paint before its surface is compared.
    input::Pump();
    testsupport::ExpectMatchesGolden(Drop->DropDownForm()->Surface(), "multicolumn-popup");
    Drop->HideDropDown(false);
    testsupport::ExpectMatchesGolden(*Shot(*Form, *Drop), "multicolumn-face");
}

// The popup's grid draws the drop-down's image list; a list freed while the
// popup is open leaves the grid without one, and the next paint draws no
// image rather than reading the freed list.
TEST_F(MultiColumnTest, AListFreedWhileThePopupIsOpenIsNoLongerDrawn)
{
    TBitmap red(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 16, 16});
    // Created without an owner, so that the test alone decides when it is freed.
    auto* images = new TImageList(nullptr);
    // The bitmap has no fuchsia pixel, so the mask leaves the whole square red.
    images->AddMasked(&red, clFuchsia);
    Drop->SetImages(images);
    Drop->Columns().Items(0)->SetColumnType(ctImage);
    for (int i = 0; i < Drop->Items().Count(); ++i) Drop->Items().Items(i)->SetImageIndex(0);
    Drop->ShowDropDown();
    ASSERT_TRUE(Drop->DroppedDown());
    TQuillColGrid& g = *Drop->Grid();
    const TRect cell = g.CellRect(0, 2);
    // The 8 is half the image's width of 16, which puts the point well inside the picture and not
    // on its edge.
    const TPoint inImage{cell.Left + 1 + 2 + 8, cell.Top + cell.Height() / 2};
    // The mask drops the top byte and compares the colour alone. Without this check the later
    // comparison could pass just because the point missed the image.
    ASSERT_EQ(Shot(*Drop->DropDownForm(), g)->Canvas()->Pixels(inImage.X, inImage.Y) & 0xFFFFFF, clRed)
        << "the open list shows the image";

    delete images;
    // The grid and the drop-down each hold a reference to the list, and both have to be cleared.
    EXPECT_EQ(g.Images.get(), nullptr);
    EXPECT_EQ(Drop->Images(), nullptr);
    // Asks for a fresh paint, so that the picture from before the deletion is not what gets
    // compared.
    g.Invalidate();
    EXPECT_NE(Shot(*Drop->DropDownForm(), g)->Canvas()->Pixels(inImage.X, inImage.Y) & 0xFFFFFF, clRed)
        << "painted without the freed list";
    Drop->HideDropDown(false);
}
