// The colour drop-down in its four styles, and the honeycomb, spectrum and
// palette panels it hosts.
#include <gtest/gtest.h>

#include <array>

#include "controls/dropdown/DropDownForm.h"
#include "controls/pickers/QuillColorPickerDropDown.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Forms.h"
#include "controls/tests/ControlShot.h"
#include "testsupport/GoldenImage.h"

using controls::TColorSelectionStyle;
using controls::TColorValueText;
using controls::TCustomColorSelector;
using controls::TQuillColorCubePanel;
using controls::TQuillColorPickerDropDown;
using controls::TQuillColorSpectrumPanel;
using controls::csColorCube;
using controls::csDiscrete;
using controls::csList;
using controls::csSpectrum;
using controls::cvtHTML;
using controls::cvtHex;
using controls::cvtNone;
using controls::cvtRGB;
using controls::cvtWebName;
namespace input = backend::input;

namespace {

// Runs the picker and its panels on a headless backend, feeding synthetic keys, clicks and wheel
// turns and checking the chosen colour, the item index and the notifications. Tests on the fixture
// share one form holding a focused picker with the default colours, and they read Selects to see
// which changes were announced. The plain tests build a single panel on a form of their own, so
// geometry, hit testing and key rules are checked without a popup. Colour literals hold blue in
// the high byte and red in the low one, so 0x663399 is written #993366 in HTML. The last test
// compares rendered pictures with stored images.
class ColorPickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The backend goes in before the first form is created, since the forms and the input
        // helpers run on it.
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 400);
        Pick = new TQuillColorPickerDropDown(Form);
        Pick->SetParent(Form);
        Pick->SetBounds(10, 20, 160, 21);
        Pick->AddDefaultColors();
        // Records the item index at each notification, not the colour. A choice that matches no
        // item is therefore logged as -1.
        Pick->OnSelect = [this](TObject*) { Selects.push_back(Pick->ItemIndex()); };
        Form->Show();
        // Press sends keys to the form, so the picker needs the focus to receive them. Focus is
        // asked for only once the form is shown.
        Pick->SetFocus();
    }
    // The picker was constructed with the form as its owner and goes with it, so it is not deleted
    // separately.
    void TearDown() override { delete Form; }
    void Press(unsigned short vk, TShiftState shift = {}) { input::PressKey(*Form, vk, shift); }
    // Gives the first item with this caption, or -1, which is also the picker's own value for no
    // chosen item.
    int IndexOf(const char* caption) const
    {
        for (int i = 0; i < Pick->Colors().Count(); ++i)
            if (Pick->Colors().Items(i)->Caption() == caption) return i;
        return -1;
    }

    TForm* Form = nullptr;
    TQuillColorPickerDropDown* Pick = nullptr;
    std::vector<int> Selects;
};

} // namespace

// Checks the text for each value form on a colour that belongs to no item, then on a list item.
// The system colour clBtnFace keeps its high byte in hexadecimal, giving eight digits instead of
// six. A colour without a web name falls back to the HTML form.
TEST_F(ColorPickerTest, TheFaceTextOfAColour)
{
    Pick->SetColorSelectionStyle(csDiscrete);
    struct Case {
        TColorValueText form;
        TColor color;
        const char* text;
    };
    const Case cases[] = {
        {cvtNone, clRed, ""},
        {cvtHex, clRed, "0000FF"},
        {cvtHex, clBtnFace, "FF00000F"},
        {cvtHTML, clRed, "#FF0000"},
        {cvtRGB, clRed, "Red:255,Green:0,Blue:0"},
        {cvtWebName, clRed, "clWebRed"},
        {cvtWebName, TColor(0xFAFAFF), "clWebSnow"},
        {cvtWebName, TColor(0x663399), "#993366"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Pick->SetColorValueText(c.form);
        Pick->SetSelectedColor(c.color);
        // Clearing the index comes after setting the colour, because a colour such as red also
        // matches a list item. The index goes to -1 while the colour stays, so the text is
        // composed from the colour alone.
        Pick->SetItemIndex(-1);
        EXPECT_EQ(Pick->ComposeSelectedColorText(), c.text);
    }
    // The web name form from the last case is still in force here, yet the item's caption wins.
    Pick->SetColorSelectionStyle(csList);
    Pick->SetItemIndex(IndexOf("Navy"));
    EXPECT_EQ(Pick->ComposeSelectedColorText(), "Navy") << "a named colour of the list shows its caption";
}

// Follows index and colour as they drive each other. Setting an index sets the colour, and setting
// a colour moves the index only if an item has that colour.
TEST_F(ColorPickerTest, TheChoiceByIndexOrColour)
{
    EXPECT_EQ(Pick->Colors().Count(), 16);
    Pick->SetItemIndex(2);
    EXPECT_EQ(Pick->SelectedColor(), TColor(0x008000));
    Pick->SetSelectedColor(TColor(0x663399));
    EXPECT_EQ(Pick->ItemIndex(), 2) << "a colour of no item keeps the item";
    EXPECT_EQ(Pick->ComposeSelectedColorText(), "Green");
    Pick->SetSelectedColor(clBlue);
    EXPECT_EQ(Pick->ItemIndex(), IndexOf("Blue"));
    // Sixteen colours take indexes 0 to 15, so 16 is the first one out of range.
    Pick->SetItemIndex(16);
    EXPECT_EQ(Pick->ItemIndex(), IndexOf("Blue")) << "past the colours: ignored";
    Pick->SetItemIndex(-1);
    EXPECT_EQ(Pick->SelectedColor(), clBlue);
    // Five changes were tried after the count, but only three were announced: the unknown colour
    // and the index past the end leave no entry. The 12 is the index of Blue.
    EXPECT_EQ(Selects, (std::vector<int>{2, 12, -1}));
}

// With four columns, Down adds four to the index and Right adds one. Esc undoes both steps at
// once, returning to the item held when the list opened, not to the previous step.
TEST_F(ColorPickerTest, TheListMovesByRowsAndEscReturnsToTheOldColour)
{
    Pick->SetColumns(4);
    Pick->SetItemIndex(IndexOf("Red"));
    Press(VK_DOWN, {ssAlt});
    ASSERT_TRUE(Pick->DroppedDown());
    Press(VK_DOWN);
    EXPECT_EQ(Pick->ItemIndex(), IndexOf("Red") + 4);
    Press(VK_RIGHT);
    EXPECT_EQ(Pick->ItemIndex(), IndexOf("Red") + 5) << "Right steps on a face without editor";
    EXPECT_TRUE(Pick->DroppedDown());
    Press(VK_ESCAPE);
    EXPECT_EQ(Pick->ItemIndex(), IndexOf("Red"));
    EXPECT_EQ(Pick->SelectedColor(), clRed);

    // The wheel over the closed face steps the named colours.
    Selects.clear();
    // A negative wheel delta steps forward by one item. Selects was emptied just before, so the
    // single entry expected below belongs to this turn.
    input::Wheel(*Pick, -120);
    EXPECT_EQ(Pick->ItemIndex(), IndexOf("Red") + 1);
    EXPECT_EQ(Selects.size(), 1u);
    EXPECT_TRUE(Pick->DropDownForm()->Sizeable()) << "the list may be resized";
}

// Starts from a chosen list item to show that a click in the honeycomb drops the index to -1 while
// setting the colour. Unlike the list, the honeycomb's popup is not sizeable.
TEST_F(ColorPickerTest, TheCubeAndTheSpectrumChooseOnAClickAndClose)
{
    Pick->SetItemIndex(3);
    Pick->SetColorSelectionStyle(csColorCube);
    Pick->ShowDropDown();
    TQuillColorCubePanel& cube = *Pick->ColorCubePanel();
    EXPECT_EQ(Pick->DropDownForm()->Width(), 182 + 2) << "the popup fits the panel";
    EXPECT_FALSE(Pick->DropDownForm()->Sizeable());
    // A cell's X and Y are its centre, so the click lands well inside the six pixel hit radius.
    input::Click(cube, {cube.Cell(64).X, cube.Cell(64).Y});
    EXPECT_FALSE(Pick->DroppedDown());
    EXPECT_EQ(Pick->SelectedColor(), clWhite);
    EXPECT_EQ(Pick->ItemIndex(), -1);

    Pick->SetColorSelectionStyle(csSpectrum);
    Pick->ShowDropDown();
    TQuillColorSpectrumPanel& spectrum = *Pick->SpectrumPanel();
    EXPECT_EQ(spectrum.Width(), 150);
    EXPECT_EQ(spectrum.SpectrumImage().Left(), 11);
    // The move makes the colour under the pointer the hot one, which the press then takes. A press
    // with no move before it chooses clNone, as the ColorSpectrum test shows. Points are relative
    // to the image, not to the panel around it.
    input::HandleMouseMove(spectrum.SpectrumImage(), {0, 64});
    input::Click(spectrum.SpectrumImage(), {0, 64});
    EXPECT_FALSE(Pick->DroppedDown());
    EXPECT_EQ(Pick->SelectedColor(), clRed) << "the full red at the left of the middle row";
}

// The palette has ten boxes to a row, so Down goes from box 3 to box 13. The picker's colour
// follows each key at once, and Esc has to put the opening colour back.
TEST_F(ColorPickerTest, ThePaletteKeysAndEsc)
{
    Pick->SetColorSelectionStyle(csDiscrete);
    Pick->SetSelectedColor(TColor(0x7D491F));
    Press(VK_F4);
    ASSERT_TRUE(Pick->DroppedDown());
    TCustomColorSelector& boxes = *Pick->ColorSelector();
    EXPECT_EQ(boxes.ItemIndex(), 3);
    Press(VK_DOWN);
    EXPECT_EQ(boxes.ItemIndex(), 13);
    EXPECT_EQ(Pick->SelectedColor(), TColor(0xDACEC2));
    EXPECT_TRUE(Pick->DroppedDown()) << "keys move the choice without closing";
    Press(VK_ESCAPE);
    EXPECT_EQ(Pick->SelectedColor(), TColor(0x7D491F));
    Press(VK_F4);
    TCustomColorSelector& shown = *Pick->ColorSelector();
    // Hovering over box 9 only makes it hot. Enter then takes that box in preference to the one
    // already selected.
    input::HandleMouseMove(shown, {shown.BoxRect(9).Left + 2, shown.BoxRect(9).Top + 2});
    Press(VK_RETURN);
    EXPECT_FALSE(Pick->DroppedDown());
    EXPECT_EQ(Pick->SelectedColor(), TColor(0x4696F7)) << "Enter takes the hot box";
}

// Walks both panels by keyboard, checking that the choice follows each arrow, that Esc restores
// the opening colour and that Enter closes on the current one.
TEST_F(ColorPickerTest, TheCubeAndTheSpectrumTakeTheArrowsEnterAndEsc)
{
    Pick->SetColorSelectionStyle(csColorCube);
    Pick->SetSelectedColor(clWhite);
    Press(VK_DOWN, {ssAlt});
    ASSERT_TRUE(Pick->DroppedDown());
    TQuillColorCubePanel& cube = *Pick->ColorCubePanel();
    ASSERT_EQ(cube.SelectedIndex(), 64);
    Selects.clear();
    // From the white centre: right along its row, then up and down the staggered rows and back.
    const std::array<std::pair<unsigned short, int>, 6> moves{
        {{VK_RIGHT, 65}, {VK_UP, 52}, {VK_UP, 41}, {VK_DOWN, 52}, {VK_DOWN, 65}, {VK_LEFT, 64}}};
    for (const auto& [key, cell] : moves) {
        Press(key);
        EXPECT_EQ(cube.SelectedIndex(), cell) << "after key " << key;
        EXPECT_EQ(Pick->SelectedColor(), cube.Cell(cell).Color);
    }
    EXPECT_TRUE(Pick->DroppedDown()) << "keys move the choice without closing";
    // At least one notification per move is required, and further ones are tolerated.
    EXPECT_GE(Selects.size(), moves.size()) << "each move is told";
    Press(VK_RIGHT);
    Press(VK_ESCAPE);
    EXPECT_FALSE(Pick->DroppedDown());
    EXPECT_EQ(Pick->SelectedColor(), clWhite) << "Esc keeps the old colour";
    EXPECT_EQ(Pick->ItemIndex(), IndexOf("White"));
    Press(VK_DOWN, {ssAlt});
    // The middle row runs from cell 58 to 70. Six presses go from 64 to 58, and the seventh must
    // not wrap to cell 57 in the row above.
    for (int i = 0; i < 7; ++i) Press(VK_LEFT);
    EXPECT_EQ(Pick->ColorCubePanel()->SelectedIndex(), 58) << "the row's first cell stops Left";
    Press(VK_RETURN);
    EXPECT_FALSE(Pick->DroppedDown());
    EXPECT_EQ(Pick->SelectedColor(), cube.Cell(58).Color) << "Enter takes the cell";

    Pick->SetColorSelectionStyle(csSpectrum);
    Pick->SetSelectedColor(clRed);
    TColor heard = clNone;
    // Replaces the fixture's handler, so Selects records nothing more in this test.
    Pick->OnSelect = [&](TObject*) { heard = Pick->SelectedColor(); };
    Press(VK_DOWN, {ssAlt});
    TQuillColorSpectrumPanel& spectrum = *Pick->SpectrumPanel();
    EXPECT_EQ(spectrum.KeyPoint(), (TPoint{0, 64})) << "the mark opens on the red pixel";
    Press(VK_RIGHT);
    const int step = TQuillColorSpectrumPanel::KeyStep;
    EXPECT_EQ(spectrum.KeyPoint(), (TPoint{step, 64})) << "from the red pixel, one step right";
    EXPECT_EQ(Pick->SelectedColor(), TQuillColorSpectrumPanel::SpectrumColor(step, 64));
    Press(VK_DOWN);
    // Down keeps the column reached by the Right before it, so both coordinates are now one step
    // from the start at 0, 64.
    EXPECT_EQ(Pick->SelectedColor(), TQuillColorSpectrumPanel::SpectrumColor(step, 64 + step));
    EXPECT_EQ(heard, Pick->SelectedColor()) << "each key's move is told";
    Press(VK_ESCAPE);
    EXPECT_EQ(Pick->SelectedColor(), clRed);
    EXPECT_EQ(heard, clRed) << "Esc tells the colour put back";
    Press(VK_DOWN, {ssAlt});
    EXPECT_EQ(Pick->SpectrumPanel()->KeyPoint(), (TPoint{0, 64})) << "each opening marks the chosen colour afresh";
    Press(VK_UP);
    Press(VK_RETURN);
    EXPECT_FALSE(Pick->DroppedDown());
    EXPECT_EQ(Pick->SelectedColor(), TQuillColorSpectrumPanel::SpectrumColor(0, 64 - step));
}

// Fixes cell centres, the hit radius and the selection. Cells lie 12 pixels apart in a row and
// rows 10 apart, each row starting 6 pixels further left down to the middle one: cell 1 at x 55,
// cell 58 six rows below at 19.
TEST(ColorCube, HoneycombGeometryHitsAndHint)
{
    backend::InstallHeadlessBackend();
    TForm form(nullptr);
    auto* cube = new TQuillColorCubePanel(&form);
    cube->SetParent(&form);
    cube->ResetHot();
    EXPECT_EQ(cube->Width(), 182);
    EXPECT_EQ((TPoint{cube->Cell(1).X, cube->Cell(1).Y}), (TPoint{55, 20}));
    EXPECT_EQ((TPoint{cube->Cell(58).X, cube->Cell(58).Y}), (TPoint{19, 80}));
    EXPECT_EQ((TPoint{cube->Cell(127).X, cube->Cell(127).Y}), (TPoint{127, 140}));
    EXPECT_EQ(cube->Cell(64).Color, clWhite);
    EXPECT_EQ(cube->CellAtPos(55 + 6, 20), 1) << "6 pixels right of the centre";
    // The point is about 6.7 pixels from the two cells beside it, at 55 and 67 on row 20, and 7
    // from the one below at 61, 30.
    EXPECT_EQ(cube->CellAtPos(61, 23), -1) << "between three cells, farther than 6 from each";
    input::HandleMouseMove(*cube, {cube->Cell(64).X, cube->Cell(64).Y});
    EXPECT_EQ(cube->Hint(), "Red: 255,  Green: 255,  Blue: 255");
    cube->SetSelectedColor(clWhite);
    EXPECT_EQ(cube->SelectedIndex(), 64);
    // A colour that no cell has is still kept as the selected colour; only the index becomes -1.
    cube->SetSelectedColor(TColor(0x123456));
    EXPECT_EQ(cube->SelectedIndex(), -1);
    EXPECT_EQ(cube->SelectedColor(), TColor(0x123456));
}

// The press takes the hot colour, and with no earlier move that is clNone, though OnSelect still
// fires. Also fixes the two sample boxes, each 63 by 20 with a gap of 4 between them, and the
// shading from white in row 0 to black in row 127.
TEST(ColorSpectrum, TheFirstClickWithoutAMoveChoosesNoColour)
{
    backend::InstallHeadlessBackend();
    TForm form(nullptr);
    auto* spectrum = new TQuillColorSpectrumPanel(&form);
    spectrum->SetParent(&form);
    spectrum->ArrangeSpectrum();
    EXPECT_EQ(spectrum->SelectedRect(), (TRect{10, 146, 73, 166}));
    EXPECT_EQ(spectrum->HotRect(), (TRect{77, 146, 140, 166}));
    int selects = 0;
    spectrum->OnSelect = [&](TObject*) { ++selects; };
    input::HandleMouseDown(spectrum->SpectrumImage(), {40, 40});
    EXPECT_EQ(spectrum->SelectedColor(), clNone);
    EXPECT_EQ(TQuillColorSpectrumPanel::SpectrumColor(5, 0), clWhite);
    EXPECT_EQ(TQuillColorSpectrumPanel::SpectrumColor(5, 127), clBlack);
    EXPECT_EQ(selects, 1);
}

// Covers 60 boxes in six rows of ten. The first row is set apart: the second starts 16 pixels
// below it, while later rows follow every 12.
TEST(ColorPalette, BoxesLayoutSelectionAndKeys)
{
    backend::InstallHeadlessBackend();
    TForm form(nullptr);
    auto* boxes = new TCustomColorSelector(&form);
    boxes->SetParent(&form);
    boxes->AddDefaultBoxes();
    boxes->ArrangeBoxes();
    EXPECT_EQ((TSize{boxes->Width(), boxes->Height()}), (TSize{165, 84}));
    const std::array<int, 6> rowTops{4, 20, 32, 44, 56, 68};
    for (int row = 0; row < 6; ++row) EXPECT_EQ(boxes->BoxRect(row * 10).Top, rowTops[static_cast<size_t>(row)]);
    EXPECT_EQ(boxes->BoxRect(9).Left, 148);

    int selects = 0;
    boxes->OnItemSelect = [&](TObject*) { ++selects; };
    boxes->SetSelectedColor(TColor(0x7F7F7F));
    EXPECT_EQ(boxes->ItemIndex(), 11) << "the first of the two greys";
    boxes->SetSelectedColor(TColor(0x123456));
    EXPECT_EQ(boxes->ItemIndex(), -1);
    EXPECT_EQ(selects, 1);
    // With nothing chosen, the previous box is still none, whereas the next box is the first.
    boxes->SelectPreviousBox();
    EXPECT_EQ(boxes->ItemIndex(), -1);
    boxes->SelectNextBox();
    EXPECT_EQ(boxes->ItemIndex(), 0);
    boxes->SelectPreviousBox();
    EXPECT_EQ(boxes->ItemIndex(), 0) << "the first box stays chosen";

    struct KeyCase {
        int from;
        unsigned short key;
        bool editor, open;
        int to;
    };
    const KeyCase keys[] = {
        {3, VK_DOWN, false, true, 13}, {55, VK_DOWN, false, true, 55}, {3, VK_LEFT, true, false, 3},
        {3, VK_RIGHT, true, false, 3}, {3, VK_DOWN, true, false, 4},   {3, VK_UP, true, false, 2},
        {3, VK_END, true, false, 59},  {3, VK_PRIOR, false, true, 0},
    };
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(k.key);
        boxes->SetItemIndex(k.from);
        boxes->HandleKey(k.key, k.editor, k.open);
        EXPECT_EQ(boxes->ItemIndex(), k.to);
    }
}

// Compares the closed face once per style and the popup for each of the four kinds, under names
// such as colorpicker-popup-list-luna.
TEST_F(ColorPickerTest, Looks)
{
    Pick->SetColumns(2);
    Pick->SetItemIndex(IndexOf("Teal"));
    const std::pair<TQORStyle, const char*> styles[] = {{tsOffice2007Luna, "luna"}, {tsWindows7, "windows7"}};
    // Indexed by the enum value below, so the names must stay in the order of
    // TColorSelectionStyle.
    const char* kinds[] = {"list", "palette", "honeycomb", "spectrum"};
    for (const auto& [style, styleName] : styles) {
        Pick->SetComponentStyle(style);
        Pick->SetColorSelectionStyle(csList);
        Pick->SetColorValueText(cvtHTML);
        testsupport::ExpectMatchesGolden(*Shot(*Form, *Pick), std::string("colorpicker-face-") + styleName);
        for (TColorSelectionStyle kind : {csList, csDiscrete, csColorCube, csSpectrum}) {
            const std::string name = std::string(kinds[kind]) + "-" + styleName;
            SCOPED_TRACE(name);
            Pick->SetColorSelectionStyle(kind);
            Pick->ShowDropDown();
            // Lets pending messages run before the popup's surface is compared.
            input::Pump();
            testsupport::ExpectMatchesGolden(Pick->DropDownForm()->Surface(), "colorpicker-popup-" + name);
            Pick->HideDropDown(true);
        }
    }
}
