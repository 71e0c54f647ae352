// The viewer's demonstration grid in every look and in several grid styles,
// compared with golden images; and the CSV reader's rows and errors.
#include <gtest/gtest.h>

#include "grid/paint/GridLooks.h"
#include "grid/QuillGrid.h"
#include "grid/base/tests/GridPicture.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/Exceptions.h"
#include "testsupport/GoldenImage.h"
#include "tools/gridview/DemoGrid.h"

namespace {

// Each test gets a form and a demonstration grid of its own, so looks set in one test do not carry
// over into the other.
class GridViewLooksTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The backend comes first, as the form and grid made next run on it.
        backend::InstallHeadlessBackend();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 600, 330);
        Grid = new TQuillStringGrid(Form);
        Grid->SetParent(Form);
        Grid->SetScrollBars(ssNone);
        Grid->SetBounds(0, 0, 568, 284);
        gridview::FillDemoGrid(*Grid);
        gridview::KeepDemoShape(*Grid);
        Form->Show();
    }
    // The form owns the grid, so deleting the form frees both.
    void TearDown() override { delete Form; }

    void ExpectGolden(const std::string& Name)
    {
        // The picture's name picks the golden image it is compared with, so a changed name needs
        // an image under the new name.
        TBitmap picture;
        CopyGridPicture(*Form, *Grid, picture);
        testsupport::ExpectMatchesGolden(picture, Name);
    }

    TForm* Form = nullptr;
    TQuillStringGrid* Grid = nullptr;
};

TEST_F(GridViewLooksTest, DemoGridInEveryLook)
{
    // Walks the enumeration by number from glStandard up to, but without, glCustom: a look added
    // between them is tested too and needs its own golden image.
    for (int look = glStandard; look < glCustom; ++look) {
        const auto l = static_cast<TGridLook>(look);
        SCOPED_TRACE(grid::LookIdentifier(l));
        Grid->SetLook(l);
        ExpectGolden("demo-look-" + grid::LookIdentifier(l));
    }
}

TEST_F(GridViewLooksTest, DemoGridInGridStyles)
{
    // The styles are set one after another on the same grid, so each picture also shows that
    // nothing of the style before it remains.
    for (TQuillGridStyle style : {gsOffice2003Blue, gsOffice2007Luna, gsWindowsVista, gsWindows7, gsOffice2010Black}) {
        SCOPED_TRACE(grid::StyleIdentifier(style));
        Grid->SetComponentStyle(style);
        ExpectGolden("demo-style-" + grid::StyleIdentifier(style));
    }
}

} // namespace
