// Styled popups as the screen shows them, in three looks, compared with
// reference images; and the highlight following the mouse.
#include "menus/MenuAppearance.h"
#include "menus/MenuBackground.h"
#include "menus/MenuSideBar.h"
#include "menus/MenuStyler.h"
#include "menus/tests/PopupFixture.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/ActnList.h"
#include "testsupport/GoldenImage.h"

namespace {

// Pixels of this colour become transparent in AddMasked, so no part of a picture that should be
// seen may use it.
constexpr TColor IconMask = 0xFF00FF;

// Two small icons: a blue page and a red disc.
void AddIcons(TImageList& Images)
{
    TBitmap page(16, 16);
    TCanvas& p = *page.Canvas();
    p.Brush()->SetColor(IconMask);
    // The whole bitmap gets the mask colour first, so whatever the page does not cover stays
    // transparent.
    p.FillRect(Rect(0, 0, 16, 16));
    p.Brush()->SetColor(0xC06020);
    p.Pen()->SetColor(0x602000);
    p.Rectangle(3, 1, 13, 15);
    p.Pen()->SetColor(clWhite);
    // Draws three white lines, at y = 4, 7 and 10.
    for (int y = 4; y < 13; y += 3) {
        p.MoveTo(5, y);
        p.LineTo(11, y);
    }
    // The order of the AddMasked calls fixes the image indexes: the page is 0 and the disc 1.
    // FillMenu and the action test rely on these numbers.
    Images.AddMasked(&page, IconMask);
    TBitmap disc(16, 16);
    TCanvas& d = *disc.Canvas();
    d.Brush()->SetColor(IconMask);
    d.FillRect(Rect(0, 0, 16, 16));
    d.Brush()->SetColor(0x2020D0);
    d.Pen()->SetColor(0x101070);
    d.Ellipse(2, 2, 14, 14);
    Images.AddMasked(&disc, IconMask);
}

// Every kind of item a styled popup draws.
void FillMenu(TQuillPopupMenu& Menu)
{
    TMenuItem* items = Menu.Items();
    // The last argument is an index into the list AddIcons fills. Items that leave it out get -1
    // and have no picture.
    AddItem(items, "&Open", scCtrl | 'O', 0);
    AddItem(items, "&Record", scCtrl | scShift | 'R', 1);
    AddItem(items, "-");
    AddItem(items, "Show &grid")->SetChecked(true);
    TMenuItem* small = AddItem(items, "S&mall cells");
    small->SetRadioItem(true);
    // Both "cells" items carry group index 1, which makes them one radio group, apart from the
    // checked "Show grid" item.
    small->SetGroupIndex(1);
    small->SetChecked(true);
    TMenuItem* large = AddItem(items, "&Large cells");
    large->SetRadioItem(true);
    large->SetGroupIndex(1);
    AddItem(items, "-");
    AddItem(items, "Geocode\\nLooks up every address of the column", VK_F5);
    AddItem(items, "&Print", scCtrl | 'P')->SetEnabled(false);
    // The inner call adds "Export" to the menu and returns it, and the outer call adds "Workbook"
    // below it, so "Export" becomes an item with a submenu.
    AddItem(AddItem(items, "&Export"), "Workbook");
}

void ShowSideBar(TCustomQuillMenuStyler& S, const std::string& Caption)
{
    S.SideBar()->SetVisible(true);
    // The level matters for a popup: with viFirstVisible its items would show no side bar, as the
    // measuring tests check.
    S.SideBar()->SetVisibleIn(viFirstLevel);
    S.SideBar()->SetCaption(Caption);
}

// Blue gradients, a mirrored highlight and a side bar written from the top.
void OfficeBlue(TCustomQuillMenuStyler& S)
{
    ShowSideBar(S, "Vistra");
    // Colours are written with blue in the high byte and red in the low one, so 0x8B4A1F is red
    // 1F, green 4A, blue 8B: a dark blue.
    S.SideBar()->Background()->SetColor(0x8B4A1F);
    S.SideBar()->Background()->SetColorTo(0xE0B080);
    S.SideBar()->SetDirection(dUpToDown);
    S.SideBar()->SetShadowColor(0x401000);
    S.SideBar()->SetSplitterColor(0xC08040);
    S.IconBar()->SetColor(0xFDEADA);
    S.IconBar()->SetColorTo(0xE0B080);
    S.IconBar()->SetSeparatorColor(0xC5A584);
    S.SelectedItem()->SetColor(0xE3F5FF);
    S.SelectedItem()->SetColorTo(0xA9E4FF);
    S.SelectedItem()->SetColorMirror(0x53C5FF);
    S.SelectedItem()->SetColorMirrorTo(0x8FDEFF);
    S.SelectedItem()->SetBorderColor(0x3C8FC6);
    S.Separator()->SetColor(0xC5A584);
    S.Separator()->SetColorTo(0xFFFFFF);
    S.Separator()->SetGradientType(gtBoth);
    S.Separator()->SetGradientWidth(40);
    S.SetMenuBorderColor(0x8B4A1F);
}

// Greys with a vertical background gradient, a centred caption and smoothed text.
void Graphite(TCustomQuillMenuStyler& S)
{
    ShowSideBar(S, "Graphite");
    S.SideBar()->SetAlignment(taCenter);
    S.SideBar()->Background()->SetColor(0x303030);
    S.SideBar()->Background()->SetColorTo(0x909090);
    S.SideBar()->Background()->SetGradientDirection(gdVertical);
    S.SideBar()->SetHighlightColor(0x000000);
    S.IconBar()->SetColor(0xD8D8D8);
    S.IconBar()->SetColorTo(0xB0B0B0);
    S.IconBar()->SetCheckColor(0xF0F0F0);
    S.IconBar()->SetRadioColor(0xF0F0F0);
    S.Background()->SetColor(0xF4F4F4);
    S.Background()->SetColorTo(0xD0D0D0);
    S.SelectedItem()->SetColor(0x707070);
    S.SelectedItem()->SetColorTo(0x505050);
    S.SelectedItem()->SetBorderColor(0x202020);
    auto font = std::make_unique<TFont>();
    // Starting from the highlight's present font keeps its face and size, so only the colour
    // differs: white, to stand out from the dark highlight set above.
    font->Assign(S.SelectedItem()->Font());
    font->SetColor(clWhite);
    S.SelectedItem()->SetFont(font.get());
    S.SelectedItem()->SetUseSystemFont(false);
    S.Separator()->SetColor(0x606060);
    S.Separator()->SetWidth(2);
    S.SetAntiAlias(aaAntiAlias);
    S.SetMenuBorderColor(0x404040);
}

// Name serves twice, as the test's suffix and as part of the reference images' names. GoogleTest
// allows only letters, digits and underscores in it and wants it unique, and renaming a look also
// changes which images it is compared with.
struct Look {
    const char* Name;
    void (*Apply)(TCustomQuillMenuStyler&);
};

// The default look shows its white caption on a light bar; a shadow makes it readable.
void DefaultWithSideBar(TCustomQuillMenuStyler& S)
{
    ShowSideBar(S, "Corvanta");
    S.SideBar()->SetShadowColor(clGray);
}

const Look Looks[] = {{"default", DefaultWithSideBar}, {"officeblue", OfficeBlue}, {"graphite", Graphite}};

} // namespace

// WithParamInterface adds only the parameter, because PopupTest already brings in testing::Test.
// TestWithParam would bring it in a second time.
class StyledPopupLooks : public PopupTest, public testing::WithParamInterface<Look> {};

TEST_P(StyledPopupLooks, PopupMatchesItsReferenceAndHighlightsTheItemUnderTheMouse)
{
    // Declared before the menu, so it is destroyed after it and the menu's image list lives as
    // long as the menu does.
    TImageList images;
    AddIcons(images);
    TQuillPopupMenu menu(Form);
    menu.SetImages(&images);
    FillMenu(menu);
    // The look is applied before the popup opens, so the first picture already shows it.
    GetParam().Apply(*menu.CurrentMenuStyler());
    const std::string name = std::string("popup-") + GetParam().Name;
    // The callback runs from the idle handler while Popup is still tracking, so the mouse moves
    // reach a live window. The three pictures come from this one popup, in order, each showing the
    // state the last move left.
    WithPopupOpen(menu, 120, 80, [&](TCustomForm& popup) {
        testsupport::ExpectMatchesGolden(*Shot(popup), name);
        // The mouse over "Record", then over the disabled "Print", which is
        // highlighted too (it only cannot be chosen).
        backend::input::HandleMouseMove(popup, {60, 35});
        testsupport::ExpectMatchesGolden(*Shot(popup), name + "-hover");
        // Both mouse positions depend on the order and heights of the items in FillMenu. Adding or
        // removing an item above "Print" moves it away from y = 150, and this step then points at
        // something else.
        backend::input::HandleMouseMove(popup, {60, 150});
        testsupport::ExpectMatchesGolden(*Shot(popup), name + "-hover-disabled");
    });
}

INSTANTIATE_TEST_SUITE_P(Looks, StyledPopupLooks, testing::ValuesIn(Looks),
                         [](const testing::TestParamInfo<Look>& info) { return std::string(info.param.Name); });

namespace {

// Looks for one pixel that matches exactly in red, green and blue, ignoring the fourth byte. A
// blended or smoothed shade does not count, so this suits flat fills such as the icons' bodies.
bool Shows(const TBitmap& Shot, TColor Colour)
{
    for (int y = 0; y < Shot.Height(); ++y)
        for (int x = 0; x < Shot.Width(); ++x) {
            const TRGBQuad p = Shot.ScanLine(y)[x];
            if (p.rgbRed == GetRValue(Colour) && p.rgbGreen == GetGValue(Colour) && p.rgbBlue == GetBValue(Colour))
                return true;
        }
    return false;
}

} // namespace

TEST_F(PopupTest, ItemsBoundToActionsShowTheActionsCaptionsStateAndPictures)
{
    // The first two are the fill colours AddIcons uses, and neither icon contains the green.
    // Finding one of them in a picture therefore tells which image was drawn.
    constexpr TColor PageBlue = 0xC06020, DiscRed = 0x2020D0, Green = 0x00A000;
    TImageList images;
    AddIcons(images);
    // The action manager's pictures for disabled actions: two green squares.
    TImageList greyed;
    // Twice the width of an icon, so one AddMasked call supplies images 0 and 1. "Record" has
    // index 1 and needs the second square.
    TBitmap square(32, 16);
    square.Canvas()->Brush()->SetColor(Green);
    square.Canvas()->FillRect(Rect(0, 0, 32, 16));
    greyed.AddMasked(&square, IconMask);

    TActionManager manager(Form);
    manager.SetImages(&images);
    manager.SetDisabledImages(&greyed);
    // The form is named as owner although these are local objects. They are destroyed when the
    // test body ends, before TearDown deletes the form.
    TAction open(Form), record(Form);
    int opened = 0;
    open.OnExecute = [&](TObject*) { ++opened; };
    open.SetCaption("&Open");
    open.SetImageIndex(0);
    record.SetCaption("&Record");
    record.SetImageIndex(1);
    record.SetEnabled(false);
    open.SetActionList(&manager);
    record.SetActionList(&manager);
    TQuillPopupMenu menu(Form);
    // The item is added with an empty caption, so the caption checked below can only have come
    // from its action.
    AddItem(menu.Items(), "")->SetAction(&open);
    TMenuItem* recordItem = AddItem(menu.Items(), "");
    recordItem->SetAction(&record);
    EXPECT_EQ(recordItem->Caption(), "&Record");
    EXPECT_FALSE(recordItem->Enabled()) << "the item follows its action";

    WithPopupOpen(menu, 120, 80, [&](TCustomForm& popup) {
        const std::unique_ptr<TBitmap> shot = Shot(popup);
        EXPECT_TRUE(Shows(*shot, PageBlue)) << "the enabled action's picture";
        EXPECT_TRUE(Shows(*shot, Green)) << "the disabled action's picture from the disabled images";
        // The disabled picture must replace the normal one: a red disc anywhere would mean
        // "Record" was drawn from the enabled images.
        EXPECT_FALSE(Shows(*shot, DiscRed));
    });

    // Click is called on the item directly with no popup open, so this checks the link to the
    // action apart from mouse and keyboard handling.
    menu.Items()->Items(0)->Click();
    EXPECT_EQ(opened, 1) << "a click runs the action";
    // The action is changed after it was bound, so the item has to follow later changes as well as
    // take the first values.
    record.SetCaption("&Stop");
    EXPECT_EQ(recordItem->Caption(), "&Stop");

    // Freed pictures leave the items drawing none, never a freed list.
    {
        TImageList shortLived;
        AddIcons(shortLived);
        manager.SetImages(&shortLived);
    }
    EXPECT_EQ(manager.Images(), nullptr);
    // "Open" still has image index 0 here, so a manager that kept the old list would try to draw
    // the blue page from it.
    WithPopupOpen(menu, 120, 80, [&](TCustomForm& popup) { EXPECT_FALSE(Shows(*Shot(popup), PageBlue)); });
}
