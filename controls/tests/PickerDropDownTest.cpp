// The image and detail drop-downs: their items, their choice, the keys and
// the wheel with the popup open and closed, and the type-ahead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/dropdown/DropDownForm.h"
#include "controls/pickers/QuillDetailDropDown.h"
#include "controls/pickers/QuillImagePickerDropDown.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/Forms.h"
#include "controls/tests/ControlShot.h"
#include "testsupport/GoldenImage.h"

using controls::TCustomItemSelector;
using controls::TDetailItem;
using controls::TImageItem;
using controls::TQuillCustomDropDown;
using controls::TQuillCustomItemSelector;
using controls::TQuillDetailDropDown;
using controls::TQuillImagePickerDropDown;
namespace input = backend::input;
namespace fs = std::filesystem;

namespace {

// A square picture of one colour.
std::unique_ptr<TBitmap> Square(TColor Color, int Size = 16)
{
    // The caller owns the bitmap. Where it is passed on with get(), it is destroyed at the end of
    // that statement.
    auto b = std::make_unique<TBitmap>();
    b->SetSize(Size, Size);
    b->Canvas()->Brush()->SetColor(Color);
    b->Canvas()->FillRect({0, 0, Size, Size});
    return b;
}


// Sets up a focused picker with a list of six coloured squares, and logs the chosen index at every
// OnSelect. The fixture owns the image list and the form owns the picker. TearDown deletes the
// form first, so the picker is normally gone before its images; the test of a freed list turns
// this order round on purpose.
class ImagePickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Images = std::make_unique<TImageList>(16, 16);
        // The order gives the image indexes 0 to 5, which the tests use as item indexes too.
        for (TColor c : {clRed, clLime, clBlue, clYellow, clFuchsia, clAqua}) Images->Add(Square(c).get(), nullptr);
        Pick = new TQuillImagePickerDropDown(Form);
        Pick->SetParent(Form);
        Pick->SetBounds(10, 20, 150, 24);
        Pick->SetImages(Images.get());
        Pick->OnSelect = [this](TObject*) { Selects.push_back(Pick->ItemIndex()); };
        Pick->OnChange = [this](TObject*) { ++Changes; };
        Form->Show();
        Pick->SetFocus();
    }
    void TearDown() override { delete Form; }
    void Press(unsigned short vk, TShiftState shift = {}) { input::PressKey(*Form, vk, shift); }
    // The item list inside the popup. Hot item and cell positions are read here, the choice from
    // Pick.
    TQuillCustomItemSelector& List() const { return *Pick->ItemSelector(); }

    TForm* Form = nullptr;
    std::unique_ptr<TImageList> Images;
    TQuillImagePickerDropDown* Pick = nullptr;
    std::vector<int> Selects;
    int Changes = 0;
};

} // namespace

TEST_F(ImagePickerTest, ItemsComeFromAFolderOrTheImageList)
{
    const fs::path dir = fs::temp_directory_path() / "vistra-image-picker";
    // Clears what an interrupted run may have left, since a stray file would change the item
    // count.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) Square(clGreen, 8)->SaveToFile((dir / name).string());
    // Fits the mask by its name but holds no bitmap. It still becomes an item, with an empty
    // caption and an image of width 0.
    std::ofstream(dir / "d.bmp") << "no picture";
    std::ofstream(dir / "e.txt") << "not matched";
    std::vector<std::string> listed;
    // The iteration order of a folder is unspecified, so the expected order is taken from the
    // folder itself rather than from the names above.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".bmp") listed.push_back(e.path().filename().string());

    Pick->Items().Add()->SetCaption("kept");
    Pick->AddImagesFromFolder((dir / "*.bmp").string(), true);
    // The item from before plus four files that fit the mask, the unreadable one included.
    ASSERT_EQ(Pick->Items().Count(), 5);
    EXPECT_EQ(Pick->Items().Items(0)->Caption(), "kept");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(listed[static_cast<size_t>(i)]);
        // Item 0 is the one kept, so file i is item i + 1.
        const TImageItem& item = *Pick->Items().Items(i + 1);
        const bool picture = listed[static_cast<size_t>(i)] != "d.bmp";
        EXPECT_EQ(item.Caption(), picture ? listed[static_cast<size_t>(i)] : "") << "in the order the folder lists them";
        EXPECT_EQ(item.Image().Width(), picture ? 8 : 0);
    }
    Pick->AddImagesFromFolder((dir / "*.png").string(), true);
    EXPECT_EQ(Pick->Items().Count(), 5) << "a mask matching nothing adds nothing";
    fs::remove_all(dir);

    Pick->Items().Clear();
    // Without an image list there is nothing to make items from, and the call adds none.
    Pick->SetImages(nullptr);
    Pick->AddImagesFromImageList();
    EXPECT_EQ(Pick->Items().Count(), 0);
    Pick->SetImages(Images.get());
    Pick->AddImagesFromImageList();
    ASSERT_EQ(Pick->Items().Count(), 6);
    // Each image yields one item that carries the image's own index.
    EXPECT_EQ(Pick->Items().Items(4)->ImageIndex(), 4);
}

TEST_F(ImagePickerTest, TheChoiceByIndexOrImage)
{
    Pick->AddImagesFromImageList();
    // Chooses the item that shows image 3. Items and images correspond one to one here, so the
    // index is 3 as well.
    Pick->SetImageIndex(3);
    EXPECT_EQ(Pick->ItemIndex(), 3);
    Pick->SetItemIndex(3);
    Pick->SetItemIndex(6);
    EXPECT_EQ(Selects, std::vector<int>{3}) << "the same index and an index past the items fire nothing";
    // No item shows image 99, which clears the choice and reports it as -1, unlike an item index
    // past the end, which is ignored.
    Pick->SetImageIndex(99);
    EXPECT_EQ(Pick->ItemIndex(), -1);
    EXPECT_EQ(Pick->ImageIndex(), -1);
    EXPECT_EQ(Selects, (std::vector<int>{3, -1}));
    // One change for 3 and one for -1; the two ignored calls count here neither.
    EXPECT_EQ(Changes, 2);
}

TEST_F(ImagePickerTest, KeysMoveTheChoiceOpenOrClosedAndEscReturnsToTheOldOne)
{
    Pick->AddImagesFromImageList();
    Pick->SetColumns(3);
    // From no choice the first Down gives 0, the second 1.
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(Pick->ItemIndex(), 1) << "closed: one item at a time";
    // Alt+Down opens the popup without moving the choice, which Esc will later return to.
    Press(VK_DOWN, {ssAlt});
    ASSERT_TRUE(Pick->DroppedDown());
    // Open, Down moves by the number of columns: 1 + 3 = 4.
    Press(VK_DOWN);
    EXPECT_EQ(Pick->ItemIndex(), 4) << "open: a row of three";
    EXPECT_TRUE(Pick->DroppedDown());
    Press(VK_END);
    EXPECT_EQ(Pick->ItemIndex(), 5);
    Press(VK_HOME);
    EXPECT_EQ(Pick->ItemIndex(), 0);
    Press(VK_RIGHT);
    EXPECT_EQ(Pick->ItemIndex(), 1) << "Right steps in an open face without editor";
    EXPECT_TRUE(Pick->DroppedDown());
    Press(VK_ESCAPE);
    EXPECT_FALSE(Pick->DroppedDown());
    EXPECT_EQ(Pick->ItemIndex(), 1) << "Esc returns to the choice of the opening";

    // Enter on a hot item chooses it and closes, with one OnSelect.
    Press(VK_F4);
    // Three pixels inside the cell of item 5, which becomes hot while the choice stays where it
    // is.
    input::HandleMouseMove(*List().SelectorPanel(), {List().SelectorPanel()->GetItemRect(5).Left + 3,
                                               List().SelectorPanel()->GetItemRect(5).Top + 3});
    ASSERT_EQ(List().ItemHot(), 5);
    // Drops the entries of the earlier steps, so that the check below sees just what Enter causes.
    Selects.clear();
    Press(VK_RETURN);
    EXPECT_FALSE(Pick->DroppedDown());
    EXPECT_EQ(Selects, std::vector<int>{5});
}

TEST_F(ImagePickerTest, AClickChoosesAndClosesAndTheWheelMovesTheChoice)
{
    Pick->AddImagesFromImageList();
    input::Click(*Pick, {5, 5});
    ASSERT_TRUE(Pick->DroppedDown()) << "a click on the face opens it";
    // The grid's width plus 2, but not below the minimum width of a popup.
    EXPECT_EQ(Pick->DropDownForm()->Width(), std::max(TQuillCustomDropDown::MinPopupWidth, List().GetSelectorPanelSize().cx + 2))
        << "the popup fits the grid";
    TCustomItemSelector& panel = *List().SelectorPanel();
    input::Click(panel, {panel.GetItemRect(2).Left + 3, panel.GetItemRect(2).Top + 3});
    EXPECT_FALSE(Pick->DroppedDown());
    EXPECT_EQ(Pick->ItemIndex(), 2);
    // A negative delta of 120 is one notch towards the user and moves to the next item.
    input::Wheel(*Pick, -120);
    EXPECT_EQ(Pick->ItemIndex(), 3) << "the wheel over the closed face steps the list it last showed";
}

TEST_F(ImagePickerTest, TypingLooksUpCaptionsWithinHalfASecond)
{
    for (const char* caption : {"Apple", "Blue", "Blush", "Lime"}) Pick->Items().Add()->SetCaption(caption);
    Press(VK_F4);
    // Letters pressed shortly after one another form one search text. B finds Blue, and BL still
    // does, since Blue stands before Blush.
    Press('B');
    input::AdvanceTime(100);
    Press('L');
    EXPECT_EQ(Pick->ItemIndex(), 1) << "BL";
    // Longer than the half second after which the search text is cleared.
    input::AdvanceTime(600);
    EXPECT_EQ(Pick->SearchText(), "");
    Press('L');
    EXPECT_EQ(Pick->ItemIndex(), 3) << "a later L starts afresh";
    EXPECT_TRUE(Pick->DroppedDown());
    // Without this pause the B would be added to the L before it.
    input::AdvanceTime(600);
    Press('B');
    // Shift pressed between the letters is no part of the search.
    input::KeyDown(*Form, VK_SHIFT);
    input::HandleKeyUp(*Form, VK_SHIFT);
    Press('L');
    // Had Shift cleared the search, the L alone would have led to Lime at index 3.
    EXPECT_EQ(Pick->ItemIndex(), 1) << "B, Shift, L still finds BL";
}

TEST_F(ImagePickerTest, Looks)
{
    Pick->AddImagesFromImageList();
    for (int i = 0; i < Pick->Items().Count(); ++i) Pick->Items().Items(i)->SetCaption("image " + std::to_string(i));
    Pick->SetColumns(2);
    Pick->SetItemIndex(2);
    for (const auto& [style, name] : {std::pair{tsOffice2007Luna, "luna"}, std::pair{tsWindows7, "windows7"}}) {
        SCOPED_TRACE(name);
        // Set while the popup is closed, so that face and popup are both drawn in the new style.
        Pick->SetComponentStyle(style);
        testsupport::ExpectMatchesGolden(*Shot(*Form, *Pick), std::string("imagepicker-face-") + name);
        Pick->ShowDropDown();
        // With two columns item 1 is in the top row, so a y of 8 is inside its cell. The popup is
        // then drawn with item 2 chosen and item 1 hot.
        input::HandleMouseMove(*List().SelectorPanel(), {List().SelectorPanel()->GetItemRect(1).Left + 3, 8});
        input::Pump();
        testsupport::ExpectMatchesGolden(Pick->DropDownForm()->Surface(), std::string("imagepicker-popup-") + name);
        // The next round starts with the face, which has to be drawn closed.
        Pick->HideDropDown(true);
    }
}

TEST_F(ImagePickerTest, AFreedImageListIsForgottenByThePickerAndItsList)
{
    Pick->AddImagesFromImageList();
    // Opened once beforehand, so that the inner list has been shown with the images before they
    // are freed.
    Pick->ShowDropDown();
    input::Pump();
    Pick->HideDropDown(true);
    // Frees the list while the picker still uses it. Both the picker and its inner list have to
    // drop their reference.
    Images.reset();
    EXPECT_EQ(Pick->Images(), nullptr);
    EXPECT_EQ(List().Images(), nullptr);
    // Painting and opening again draw no picture instead of a freed one.
    Form->Repaint();
    Pick->ShowDropDown();
    input::Pump();
    Pick->HideDropDown(true);
}

// ---- The detail drop-down

namespace {

// Sets up a focused drop-down with an editor and three items of caption and notes, and logs the
// chosen index at every OnSelect. Text and choice are tied together: a completed or chosen item
// sets the text, and a text that shows no item sets the choice to -1. Apple stands before Apricot,
// so the prefixes they share find Apple.
class DetailDropDownTest : public testing::Test {
protected:
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Drop = new TQuillDetailDropDown(Form);
        Drop->SetParent(Form);
        Drop->SetBounds(10, 20, 200, 21);
        // Matched to the captions by position. The empty entry gives Apricot no notes.
        const char* notes[] = {"A round <b>fruit</b>", "", "Long and <i>yellow</i>"};
        int i = 0;
        for (const char* caption : {"Apple", "Apricot", "Banana"}) {
            TDetailItem& item = *Drop->Items().Add();
            item.SetCaption(caption);
            item.SetNotes(notes[i++]);
        }
        Drop->OnSelect = [this](TObject*) { Selects.push_back(Drop->ItemIndex()); };
        Form->Show();
        Drop->SetFocus();
    }
    void TearDown() override { delete Form; }
    void Press(unsigned short vk, TShiftState shift = {}) { input::PressKey(*Form, vk, shift); }

    TForm* Form = nullptr;
    TQuillDetailDropDown* Drop = nullptr;
    std::vector<int> Selects;
};

} // namespace

TEST_F(DetailDropDownTest, TypingCompletesWithTheFirstCaptionThatBeginsWithIt)
{
    // Apple and Apricot both begin with a, and the earlier one wins. The four completed letters
    // are selected, so the next key overwrites them.
    input::TypeText(*Form, "a");
    input::Pump();
    EXPECT_EQ(Drop->Text(), "apple") << "the typed case stays, the caption follows";
    EXPECT_EQ(Drop->SelStart(), 1);
    EXPECT_EQ(Drop->SelLength(), 4);
    EXPECT_EQ(Drop->ItemIndex(), 0);
    EXPECT_EQ(Selects, std::vector<int>{0}) << "the completion chooses the item it shows";

    // The x replaces the selected "pple", and no caption continues "ax".
    input::TypeText(*Form, "x");
    EXPECT_EQ(Drop->Text(), "ax") << "no caption begins with AX: the text is cut after the caret";
    EXPECT_EQ(Drop->ItemIndex(), -1) << "the text shows no item";
    EXPECT_EQ(Selects, (std::vector<int>{0, -1}));
    Press(VK_BACK);
    EXPECT_EQ(Drop->Text(), "a") << "Backspace does not complete again";
    EXPECT_EQ(Drop->ItemIndex(), -1);
    // The text is now "ap", which Apple continues, so item 0 is chosen again.
    input::TypeText(*Form, "p");
    input::Pump();
    EXPECT_EQ(Drop->ItemIndex(), 0) << "typing on completes again";
    // Deletes the selected "ple" and leaves the two typed letters. Completing again here would
    // make it impossible to delete the completion.
    Press(VK_BACK);
    EXPECT_EQ(Drop->Text(), "ap") << "Backspace takes the completion back";
    EXPECT_EQ(Drop->ItemIndex(), -1);
    // In turn from a, x, p and the second Backspace. The first Backspace logs nothing, because the
    // choice was already -1.
    EXPECT_EQ(Selects, (std::vector<int>{0, -1, 0, -1}));

    Drop->SetText("");
    // With letter case counting, a small a no longer matches the capital A of Apple and Apricot,
    // so the text is left as typed.
    Drop->SetMatchCase(true);
    input::TypeText(*Form, "a");
    EXPECT_EQ(Drop->Text(), "a");
}

TEST_F(DetailDropDownTest, EnterTakesACaptionTypedInFull)
{
    int changes = 0;
    Drop->OnChange = [&](TObject*) { ++changes; };
    Drop->SetFocus();
    // Setting the text by code does not choose an item; that is left to Enter, which compares the
    // whole caption.
    Drop->SetText("banana");
    Press(VK_RETURN);
    EXPECT_EQ(Drop->ItemIndex(), -1) << "letter case counts";
    Drop->SetText("Banana");
    // Leaves out the changes counted so far, so that the last check covers Enter alone.
    changes = 0;
    Press(VK_RETURN);
    EXPECT_EQ(Drop->ItemIndex(), 2);
    // One entry in all: the attempt with "banana" must not have fired OnSelect.
    EXPECT_EQ(Selects, std::vector<int>{2});
    EXPECT_GE(changes, 1);
}

TEST_F(DetailDropDownTest, StepsOpenOrClosedAndEscReturns)
{
    Press(VK_DOWN);
    EXPECT_EQ(Drop->ItemIndex(), 0) << "from no choice the first";
    EXPECT_EQ(Drop->Text(), "Apple");
    Press(VK_DOWN);
    // Opens with item 1 chosen, which is what Esc goes back to.
    Press(VK_F4);
    ASSERT_TRUE(Drop->DroppedDown());
    Press(VK_DOWN);
    EXPECT_EQ(Drop->ItemIndex(), 2);
    EXPECT_EQ(Drop->Text(), "Banana");
    EXPECT_TRUE(Drop->DroppedDown());
    Press(VK_DOWN);
    EXPECT_EQ(Drop->ItemIndex(), 2) << "nothing past the last";
    Press(VK_ESCAPE);
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->ItemIndex(), 1);
    EXPECT_EQ(Drop->Text(), "Apricot");

    // The items end at index 2, so the call is ignored and the choice stays.
    Drop->SetItemIndex(5);
    EXPECT_EQ(Drop->ItemIndex(), 1);
    Selects.clear();
    // Clearing by code empties the text but fires no OnSelect.
    Drop->SetItemIndex(-1);
    EXPECT_EQ(Drop->Text(), "");
    EXPECT_TRUE(Selects.empty());
}

TEST_F(DetailDropDownTest, RowsAreAsWideAsThePopupAndFollowItsSize)
{
    Drop->ShowDropDown();
    TQuillCustomItemSelector& list = *Drop->ItemSelector();
    const int popup = Drop->DropDownForm()->Width();
    // A row takes the popup's width less 2, and less the list's margins of 2 on either side.
    EXPECT_EQ(list.SelectorPanel()->GetItemRect(0).Width(), popup - 2 - 4);
    EXPECT_GT(list.SelectorPanel()->GetItemRect(0).Height(), 22) << "a caption with notes is as tall as both lines";
    TCustomItemSelector& panel = *list.SelectorPanel();
    // Any point of the row will do, since a row fills the whole width.
    input::Click(panel, {10, panel.GetItemRect(2).Top + 5});
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->Text(), "Banana");

    Drop->SetDropDownWidth(300);
    Drop->ShowDropDown();
    // Opening again lays the rows out for the new width, 294 each. The panel is still the one from
    // the first opening.
    EXPECT_EQ(panel.GetItemRect(0).Width(), 300 - 2 - 4);
}

TEST_F(DetailDropDownTest, Looks)
{
    Drop->SetItemIndex(0);
    for (const auto& [style, name] : {std::pair{tsOffice2007Luna, "luna"}, std::pair{tsWindowsVista, "vista"}}) {
        SCOPED_TRACE(name);
        Drop->SetComponentStyle(style);
        Drop->ShowDropDown();
        input::Pump();
        testsupport::ExpectMatchesGolden(Drop->DropDownForm()->Surface(), std::string("detail-popup-") + name);
        // Closed before the next style is set, so that each popup is opened afresh in its own
        // style.
        Drop->HideDropDown(true);
    }
}
