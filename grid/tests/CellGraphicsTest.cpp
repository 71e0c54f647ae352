// Cell graphics drawn through one layout: image lists, pictures, objects
// that draw themselves, check boxes and radio buttons in every style, nodes
// with tree lines; and the grid operations that add and read them.
#include "grid/tests/QuillGridFixture.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/ControlLook.h"
#include "grid/model/InterfacedCell.h"
#include "grid/base/tests/GridPicture.h"

#include <filesystem>
#include <functional>

#include "grid/util/AuxLists.h"
#include "grid/util/FilePicture.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/settings/MouseActions.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/ui/Application.h"
#include "testsupport/GoldenImage.h"

namespace {

// Exposes the drawing routines and the protected store operations.
struct TPaintGrid : TQuillStringGrid {
    using TQuillStringGrid::DrawCheckBox;
    using TQuillStringGrid::DrawRadioGroup;
    using TQuillStringGrid::GetCellButtonRect;
    using TQuillStringGrid::GetCellGraphicLayout;
    using TQuillStringGrid::GetExpandButtonRect;
    using TQuillStringGrid::HasDataControl;
    using TQuillStringGrid::LimitPercent;
    using TQuillStringGrid::SelectNextRadio;
    using TQuillStringGrid::TQuillStringGrid;
};

// A square of one colour with a dark frame, Side pixels wide.
void FillSquare(TBitmap& Bitmap, int Side, TColor Color)
{
    Bitmap.SetSize(Side, Side);
    Bitmap.Canvas()->Brush()->SetColor(Color);
    // The black pen draws the frame and the brush fills the inside, both in the one Rectangle
    // call, so the frame lies within the Side pixels.
    Bitmap.Canvas()->Pen()->SetColor(clBlack);
    Bitmap.Canvas()->Rectangle(0, 0, Side, Side);
}

// Four 12-pixel images: red, green, blue, yellow.
void FillImages(TImageList& Images)
{
    // The order fixes the image indexes that the tests use: 0 red, 1 green, 2 blue, 3 yellow.
    // Changing it changes the golden pictures.
    for (TColor color : {clRed, clLime, clBlue, clYellow}) {
        TBitmap image;
        FillSquare(image, 12, color);
        // Fuchsia is the mask colour, which becomes transparent. No square contains it, so all
        // four images stay opaque.
        Images.AddMasked(&image, clFuchsia);
    }
}

// A cell object that paints a diagonal cross, as big as it asks to be.
class TCrossCell : public TPersistent, public IInterfacedCell {
public:
    TCrossCell(int W, int H, bool Background) : FW(W), FH(H), FBackground(Background) {}
    void Draw(TCanvas& Canvas, const TRect& Rect, int, int, bool, TQuillStringGrid&) override
    {
        // Counts the paints, so that a test can prove the grid called the object and did not
        // merely reserve room for it.
        ++Draws;
        Canvas.Pen()->SetColor(clPurple);
        Canvas.Pen()->SetWidth(2);
        Canvas.MoveTo(Rect.Left, Rect.Top);
        Canvas.LineTo(Rect.Right, Rect.Bottom);
        Canvas.MoveTo(Rect.Left, Rect.Bottom);
        Canvas.LineTo(Rect.Right, Rect.Top);
        // The canvas belongs to the caller. A width of 2 left behind would thicken lines drawn
        // later with the same pen.
        Canvas.Pen()->SetWidth(1);
    }
    // A width and height of 0 mean that the object has no size of its own; the grid then gives it
    // the whole cell.
    int GetWidth() override { return FW; }
    int GetHeight() override { return FH; }
    bool DrawsBeforeText() override { return FBackground; }
    int Draws = 0;

private:
    int FW, FH;
    bool FBackground;
};

// Replaces the grid of the base fixture with a TPaintGrid, so that the tests can call drawing and
// layout routines that are otherwise protected. Shape has to run first in each test, as it sets
// the cell geometry that the expected sizes and golden pictures rely on.
class CellGraphicsTest : public QuillGridTest {
protected:
    void SetUp() override
    {
        // The base fixture must be set up first: it provides the form that the new grid is created
        // on and the grid that is deleted next.
        QuillGridTest::SetUp();
        delete Grid;
        Paint = new TPaintGrid(Form);
        // Both pointers name the same object. Grid serves the base fixture and the public calls,
        // Paint the members that TPaintGrid exposes.
        Grid = Paint;
        Grid->SetParent(Form);
        // Without scroll bars and a visible selection the pictures show only what the cells draw.
        Grid->SetScrollBars(ssNone);
        Grid->SetShowSelection(false);
        FillImages(Images);
    }
    // A grid of Cols x Rows cells of W x H with no fixed cells and no selection shown.
    void Shape(int Cols, int Rows, int W, int H)
    {
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
        Grid->SetDefaultColWidth(W);
        Grid->SetDefaultRowHeight(H);
        // Each cell takes one pixel more than its size, for the grid line, and 3 pixels are added
        // to each total. Six columns of 74 give 6 * 75 + 3 = 453 pixels.
        Grid->SetBounds(0, 0, Cols * (W + 1) + 3, Rows * (H + 1) + 3);
        // The selection is placed beyond the last cell, at 11 for six columns, so no cell is drawn
        // as selected or focused.
        Grid->SetSelection({Cols + 5, Rows + 5, Cols + 5, Rows + 5});
    }
    void ExpectGolden(const std::string& Name)
    {
        TBitmap picture;
        CopyGridPicture(*Form, *Grid, picture);
        testsupport::ExpectMatchesGolden(picture, Name);
    }

    TPaintGrid* Paint = nullptr;
    TImageList Images{12, 12};
};

// The position in this array is the column in the golden pictures, and the loops over it run to 6.
// A new or moved entry needs new pictures and a new loop limit.
const TCellHAlign Alignments[] = {haLeft, haRight, haCenter, haBeforeText, haAfterText, haFull};

} // namespace

// Each kind in each horizontal alignment, with a text beside it; in two looks.
TEST_F(CellGraphicsTest, KindsInEveryAlignmentMatchTheirGoldens)
{
    // One column for each alignment and one row for each kind of graphic, in cells wide enough for
    // a graphic and a short text.
    Shape(6, 6, 74, 26);
    Grid->SetGridImages(&Images);
    TBitmap bitmap;
    FillSquare(bitmap, 14, clAqua);
    TPicture picture;
    TBitmap pictureBits;
    FillSquare(pictureBits, 30, clOlive);
    picture.SetGraphic(&pictureBits);
    for (int c = 0; c < 6; ++c) {
        const TCellHAlign ha = Alignments[c];
        // The text goes in before the graphics, because some kinds treat the cell's text as data;
        // row 2 replaces it for that reason.
        for (int r = 0; r < 6; ++r) Grid->SetCells(c, r, "Ab");
        Grid->AddBitmap(c, 0, &bitmap, false, ha, vaCenter);
        Grid->AddImageIdx(c, 1, c % 4, ha, vaCenter);
        // A data image takes its index from the cell's text. It keeps a text that is already
        // there, so this string decides the image and not the 0 passed below. The modulo keeps the
        // index within the four images: columns 4 and 5 use 0 and 1 again.
        Grid->SetCells(c, 2, std::to_string(c % 4));
        Grid->AddDataImage(c, 2, 0, ha, vaCenter);
        Grid->AddMultiImage(c, 3, c % 2, ha, vaTop);
        // The multi-image cell starts without images. The red and the blue one are added to its
        // list afterwards.
        Grid->CellImages(c, 3)->Add(0);
        Grid->CellImages(c, 3)->Add(2);
        Grid->AddPicture(c, 4, &picture, false, StretchWithAspectRatio, 4, ha, vaCenter);
        // The values run from 25 to 150, so columns 4 and 5 also cover a pie that is given more
        // than 100.
        Grid->AddProgressPie(c, 5, clGreen, 25 * (c + 1));
        // AddProgressPie takes no alignment, so it is set on the graphic once that exists.
        Grid->CellGraphics(c, 5)->SetCellHAlign(ha);
    }
    ExpectGolden("graphic-kinds-standard");
    // The same cells are painted again, now with the first row fixed, so the bitmaps in row 0 are
    // also seen in a header cell.
    Grid->SetLook(glOffice2007);
    Grid->SetFixedRows(1);
    ExpectGolden("graphic-kinds-office");
}

// Icons in each alignment, beside a text and alone, in two looks.
TEST_F(CellGraphicsTest, IconsInEveryAlignmentMatchTheirGoldens)
{
    Shape(6, 2, 74, 26);
    TBitmap bits;
    FillSquare(bits, 16, clTeal);
    bits.Canvas()->Brush()->SetColor(clYellow);
    // Puts an 8 pixel yellow square in the middle of the 16 pixel icon, from 4 up to but not
    // including 12, so that a shifted or clipped icon shows in the picture.
    bits.Canvas()->FillRect({4, 4, 12, 12});
    TIcon icon;
    icon.Assign(&bits);
    for (int c = 0; c < 6; ++c) {
        Grid->SetCells(c, 0, "Ab");
        Grid->AddIcon(c, 0, &icon, Alignments[c], vaCenter);
        // The second row has no text. Its vertical alignment alternates, top in even columns and
        // bottom in odd ones.
        Grid->AddIcon(c, 1, &icon, Alignments[c], c % 2 ? vaBottom : vaTop);
    }
    ExpectGolden("icon-cells-standard");
    Grid->SetLook(glOffice2007);
    ExpectGolden("icon-cells-office");
}

// Every control style: check boxes unchecked, checked, grayed, then disabled
// checked and unchecked; radio buttons off, on, disabled on.
TEST_F(CellGraphicsTest, CheckBoxesAndRadioButtonsInEveryStyleMatchTheirGoldens)
{
    // The grid only supplies the settings here. The controls are drawn straight onto a separate
    // bitmap, so the size of the cell plays no part.
    Shape(1, 1, 20, 20);
    TBitmap on, off, radioOn, radioOff;
    FillSquare(on, 15, clLime);
    FillSquare(off, 15, clRed);
    FillSquare(radioOn, 16, clBlue);
    FillSquare(radioOff, 16, clSilver);
    // The glyph style draws bitmaps taken from the settings, so all four must be set before the
    // loop reaches it. Different colours make a mix-up visible.
    Grid->ControlLook().SetCheckedGlyph(&on);
    Grid->ControlLook().SetUnCheckedGlyph(&off);
    Grid->ControlLook().SetRadioOnGlyph(&radioOn);
    Grid->ControlLook().SetRadioOffGlyph(&radioOff);
    TBitmap picture;
    picture.SetPixelFormat(pf32bit);
    // Eight controls by seven styles in squares of 22 pixels, which makes 176 x 154: five check
    // boxes and then three radio buttons in each row.
    picture.SetSize(8 * 22, 7 * 22);
    TCanvas& canvas = *picture.Canvas();
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect({0, 0, picture.Width(), picture.Height()});
    const grid::TControlStyle styles[] = {grid::csClassic, grid::csFlat, grid::csWinXP, grid::csTamber,
                                          grid::csQOR, grid::csGlyph, grid::csTheme};
    for (int s = 0; s < 7; ++s) {
        const int y = s * 22 + 3;
        // A box of 15 x 15 pixels, set 3 pixels into its square. Box 1 runs from x = 25 to 40.
        auto box = [&](int i) { return TRect{i * 22 + 3, y, i * 22 + 18, y + 15}; };
        Paint->DrawCheckBox(canvas, box(0), false, cbUnchecked, false, styles[s], false, true);
        Paint->DrawCheckBox(canvas, box(1), true, cbUnchecked, false, styles[s], false, true);
        Paint->DrawCheckBox(canvas, box(2), false, cbGrayed, true, styles[s], false, true);
        // The last argument is the enabled state. Boxes 3 and 4 repeat the checked and unchecked
        // ones with it off.
        Paint->DrawCheckBox(canvas, box(3), true, cbUnchecked, false, styles[s], false, false);
        Paint->DrawCheckBox(canvas, box(4), false, cbUnchecked, false, styles[s], false, false);
        // Each group has a single option and no captions. Index -1 leaves the first button off,
        // index 0 switches the other two on, and the third is drawn disabled.
        for (int i = 0; i < 3; ++i)
            Paint->DrawRadioGroup(canvas, {(5 + i) * 22, y - 2, (6 + i) * 22, y + 18}, false, 1.0, styles[s], 0, 0,
                                  false, nullptr, i == 2, false, i == 0 ? -1 : 0, 1);
    }
    testsupport::ExpectMatchesGolden(picture, "check-radio-styles");
}

TEST_F(CellGraphicsTest, DisabledLookGoesWithTheAlwaysActiveSettings)
{
    Shape(1, 1, 20, 20);
    TBitmap enabled, disabled, alwaysActive;
    // All three bitmaps start out white at the same size, so any difference between them comes
    // from the check box alone.
    for (TBitmap* b : {&enabled, &disabled, &alwaysActive}) {
        b->SetSize(20, 20);
        b->Canvas()->Brush()->SetColor(clWhite);
        b->Canvas()->FillRect({0, 0, 20, 20});
    }
    Paint->DrawCheckBox(*enabled.Canvas(), {2, 2, 17, 17}, true, cbUnchecked, false, grid::csQOR, false, true);
    Paint->DrawCheckBox(*disabled.Canvas(), {2, 2, 17, 17}, true, cbUnchecked, false, grid::csQOR, false, false);
    // Has to come after the disabled box is drawn: with this setting on, a disabled box looks like
    // an enabled one and the first comparison below would fail.
    Grid->ControlLook().SetCheckAlwaysActive(true);
    Paint->DrawCheckBox(*alwaysActive.Canvas(), {2, 2, 17, 17}, true, cbUnchecked, false, grid::csQOR, false, false);
    // GoldenMismatch returns an empty string when the pictures agree, so a non-empty one means
    // that the disabled look differs.
    EXPECT_NE(testsupport::GoldenMismatch(enabled, disabled), "");
    EXPECT_EQ(testsupport::GoldenMismatch(enabled, alwaysActive), "");
}

// A radio group of captions: the text picks the option when the index is -1,
// and upward groups stack from the top upwards.
TEST_F(CellGraphicsTest, RadioGroupsFollowTheirTextAndDirection)
{
    Shape(3, 1, 120, 70);
    TStringList options;
    options.Add("One");
    options.Add("Two");
    options.Add("Three");
    Grid->AddRadio(0, 0, 0, -1, &options);
    // The text is set after the group was added. With index -1 the option is looked up when the
    // cell is drawn, so "Two" selects the second one.
    Grid->SetCells(0, 0, "Two");
    // This group has a fixed index, 2, and no text, and it is the one stacked upwards. The third
    // group has index -1 and a text that matches none of its options.
    Grid->AddRadio(1, 0, 1, 2, &options);
    Grid->AddRadio(2, 0, 0, -1, &options);
    Grid->SetCells(2, 0, "None of them");
    ExpectGolden("radio-groups");
}

TEST_F(CellGraphicsTest, NodesAndTreeLinesInEveryNodeTypeMatchTheirGoldens)
{
    Shape(2, 7, 90, 20);
    // Shape has removed the fixed rows, so the header row is put back here. The nodes and the row
    // texts start at row 1.
    Grid->SetFixedRows(1);
    for (int r = 1; r < 7; ++r) Grid->SetCells(0, r, "row " + std::to_string(r));
    Grid->AddNode(1, 6);
    Grid->AddNode(2, 3);
    Grid->AddCheckBoxColumn(1, false, false);
    const TNodeType types[] = {cnFlat, cn3D, cnLeaf, cnXP, cnGlyph};
    const char* names[] = {"flat", "3d", "leaf", "xp", "glyph"};
    // The two arrays run in parallel: a node type and the name of its picture share an index. Only
    // the node type changes between the five pictures.
    for (int t = 0; t < 5; ++t) {
        Grid->CellNode().SetNodeType(types[t]);
        ExpectGolden(std::string("nodes-") + names[t]);
    }
    // Done after the loop, because a contracted node hides rows and would change the other
    // pictures. The node type is still cnGlyph from the last pass.
    Grid->ContractNode(2);
    Grid->CellNode().SetShowTreeFull(false);
    ExpectGolden("nodes-contracted");
}

TEST_F(CellGraphicsTest, LayoutGivesSizeTextAndAlignmentByKind)
{
    Shape(1, 1, 80, 30);
    Grid->SetGridImages(&Images);
    struct Case {
        // A function, not a ready graphic, because all cases use the same cell. Each one runs in
        // its turn and replaces the graphic of the case before it.
        std::function<void()> Add;
        int Width, Height;
        // Tells whether the cell's text is shown along with the graphic. It is false where the
        // text is the control's data, as for the data image and for the check box whose last
        // argument is true.
        bool Text;
    };
    const Case cases[] = {
        {[&] { Grid->AddImageIdx(0, 0, 1, haLeft, vaTop); }, 12, 12, true},
        {[&] { Grid->AddDataImage(0, 0, 1, haLeft, vaTop); }, 12, 12, false},
        {[&] { Grid->AddCheckBox(0, 0, true, false); }, 15, 15, true},
        {[&] { Grid->AddCheckBox(0, 0, true, true); }, 15, 15, false},
        {[&] { Grid->AddRadioButton(0, 0, true); }, 14, 14, true},
        {[&] { Grid->AddRating(0, 0, 5, clYellow, clWhite); }, 90, 16, false},
        {[&] { Grid->AddProgress(0, 0, clRed, clWhite); }, 0, 0, false},
        {[&] { Grid->AddProgressPie(0, 0, clRed, 5); }, 20, 20, true},
        {[&] { Grid->AddButton(0, 0, 40, 18, "Go", haLeft, vaTop); }, 40, 18, true},
        {[&] { Grid->AddShape(0, 0, csCircle, clRed, clBlack, haLeft, vaTop); }, 26, 26, true},
    };
    for (const Case& c : cases) {
        c.Add();
        // Starting at -1 shows that the layout really wrote its results: a progress bar must
        // report 0 x 0, which a start value of 0 would hide.
        int w = -1, h = -1;
        bool text = false;
        TCellHAlign ha;
        TCellVAlign va;
        ASSERT_NE(Paint->GetCellGraphicLayout(0, 0, w, h, text, ha, va), nullptr);
        // The cases carry no names, so the cell type in the message tells which kind failed.
        EXPECT_EQ(w, c.Width) << Grid->GetCellType(0, 0);
        EXPECT_EQ(h, c.Height) << Grid->GetCellType(0, 0);
        EXPECT_EQ(text, c.Text) << Grid->GetCellType(0, 0);
    }
    // Values are held within 0 to 100. Those inside the range pass unchanged, fractions included.
    EXPECT_EQ(Paint->LimitPercent(-3), 0);
    EXPECT_EQ(Paint->LimitPercent(42.5), 42.5);
    EXPECT_EQ(Paint->LimitPercent(250), 100);
}

// A press finds a check box where the cell draws it, whichever side of its
// text the box takes.
TEST_F(CellGraphicsTest, CheckBoxesArePressedWhereTheyAreDrawn)
{
    Shape(2, 2, 120, 26);
    // With the precise setting on, only the box itself counts as a hit, so a point one pixel
    // beside it has to miss.
    Grid->MouseActions().SetPreciseCheckBoxCheck(true);
    Grid->SetCells(1, 1, "caption");
    Grid->AddCheckBox(1, 1, false, false);
    const struct {
        const char* Name;
        TAlignment Align;
    } cases[] = {{"left", taLeftJustify}, {"centred", taCenter}, {"right", taRightJustify}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetAlignments(1, 1, c.Align);
        // Asked for again in each pass, because the box moves with the alignment of its text.
        const TRect box = Paint->GetCellButtonRect(1, 1);
        ASSERT_FALSE(box.IsEmpty());
        const int middle = (box.Top + box.Bottom) / 2;
        // The rectangle is half open: Left and Right - 1 are the first and last pixels that hit,
        // Left - 1 and Right are already outside. The middle height keeps the vertical edges out
        // of the test.
        EXPECT_TRUE(Grid->IsInCheckBox(1, 1, box.Left, middle));
        EXPECT_TRUE(Grid->IsInCheckBox(1, 1, box.Right - 1, middle));
        EXPECT_FALSE(Grid->IsInCheckBox(1, 1, box.Left - 1, middle));
        EXPECT_FALSE(Grid->IsInCheckBox(1, 1, box.Right, middle));
    }
}

// The pointer finds a cell's button where the cell draws it, before the
// first paint as after it, and drawing leaves the graphic as it was.
TEST_F(CellGraphicsTest, ButtonsAreFoundWhereTheyAreDrawn)
{
    Shape(2, 2, 100, 40);
    // The scan further down takes each pixel that is not white for part of the button, so the
    // background must be pure white.
    Grid->SetColor(clWhite);
    struct Case {
        TCellHAlign HA;
        TCellVAlign VA;
        TAlignment Text;
        const char* CellText;
    };
    const Case cases[] = {
        {haLeft, vaTop, taLeftJustify, ""},          {haRight, vaBottom, taLeftJustify, ""},
        {haCenter, vaCenter, taLeftJustify, ""},     {haAfterText, vaTop, taLeftJustify, "abc"},
        {haBeforeText, vaTop, taRightJustify, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.HA) + "/" + std::to_string(c.VA));
        // Clears the button of the previous case; in the first pass there is none yet. The text
        // and its alignment are then set before the new button is added.
        Grid->RemoveButton(1, 1);
        Grid->SetCells(1, 1, c.CellText);
        Grid->SetAlignments(1, 1, c.Text);
        Grid->AddButton(1, 1, 30, 16, "", c.HA, c.VA);
        // A marker value. If painting stored something in the graphic, the 7 would be gone at the
        // check below.
        Grid->GetCellGraphic(1, 1)->SetCellValue(7);
        // Taken before this case's button has been painted, so the rectangle must come from the
        // layout and not from something a paint left behind.
        const TRect found = Paint->GetCellButtonRect(1, 1);
        EXPECT_EQ(found.Width(), 30);
        EXPECT_EQ(found.Height(), 16);
        TBitmap picture;
        CopyGridPicture(*Form, *Grid, picture);
        EXPECT_EQ(Paint->GetCellButtonRect(1, 1), found);
        EXPECT_EQ(Grid->GetCellGraphic(1, 1)->CellValue(), 7) << "painting writes nothing";
        // Cases with a text stop here, since the scan could not tell the pixels of the text from
        // those of the button.
        if (*c.CellText) continue;
        // Without a text, what the cell draws is its button, in the found rectangle.
        const TRect cell = Grid->CellRect(1, 1);
        // Starts inside out, with the left edge at the cell's right and so on, so the first
        // coloured pixel sets all four edges. A single pixel at (10, 5) would give {10, 5, 11, 6}.
        TRect drawn{cell.Right, cell.Bottom, cell.Left, cell.Top};
        // The last pixel row and column of the cell are left out; a line drawn there would stretch
        // the rectangle beyond the button.
        for (int y = cell.Top; y < cell.Bottom - 1; ++y)
            for (int x = cell.Left; x < cell.Right - 1; ++x)
                if ((picture.Canvas()->Pixels(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    drawn.Left = std::min(drawn.Left, x);
                    drawn.Top = std::min(drawn.Top, y);
                    // Right and Bottom are exclusive, hence the + 1. Without it the result would
                    // be a pixel short of the found rectangle.
                    drawn.Right = std::max(drawn.Right, x + 1);
                    drawn.Bottom = std::max(drawn.Bottom, y + 1);
                }
        EXPECT_EQ(drawn, found);
    }
}

TEST_F(CellGraphicsTest, ImageListKindsNeedTheGridsImageList)
{
    Shape(2, 2, 60, 20);
    int idx = -1;
    // Without an image list on the grid these three calls add nothing: the cells stay empty and
    // there is no list of images to fill.
    Grid->AddImageIdx(0, 0, 2, haLeft, vaTop);
    Grid->AddDataImage(0, 1, 2, haLeft, vaTop);
    Grid->AddMultiImage(1, 0, 0, haLeft, vaTop);
    EXPECT_EQ(Grid->GetCellType(0, 0), ctEmpty);
    EXPECT_EQ(Grid->GetCellType(0, 1), ctEmpty);
    EXPECT_EQ(Grid->CellImages(1, 0), nullptr);
    EXPECT_FALSE(Grid->GetImageIdx(0, 0, idx));

    Grid->SetGridImages(&Images);
    // The image has to be added again. The call made before the list was set is not remembered.
    Grid->AddImageIdx(0, 0, 2, haLeft, vaTop);
    ASSERT_TRUE(Grid->GetImageIdx(0, 0, idx));
    EXPECT_EQ(idx, 2);
    Grid->SetImageIdx(0, 0, 3);
    ASSERT_TRUE(Grid->GetImageIdx(0, 0, idx));
    EXPECT_EQ(idx, 3);
    // A data image keeps a text it is given, and writes its index into an empty cell.
    Grid->SetCells(1, 1, "3");
    // Cell (1, 1) keeps its "3" although index 1 is passed, while the empty cell (0, 1) receives
    // "2".
    Grid->AddDataImage(1, 1, 1, haLeft, vaTop);
    Grid->AddDataImage(0, 1, 2, haLeft, vaTop);
    EXPECT_EQ(Grid->Cells(1, 1), "3");
    EXPECT_EQ(Grid->Cells(0, 1), "2");
    EXPECT_TRUE(Grid->HasDataImage(0, 1));
    EXPECT_TRUE(Paint->HasDataControl(0, 1));
    Grid->RemoveDataImage(0, 1);
    EXPECT_FALSE(Grid->HasDataImage(0, 1));
    Grid->RemoveImageIdx(0, 0);
    EXPECT_FALSE(Grid->GetImageIdx(0, 0, idx));
    // Cell (1, 1) still holds its data image, and its images come from the list set on the grid.
    EXPECT_EQ(Grid->GetCellImageList(1, 1), &Images);
}

TEST_F(CellGraphicsTest, AnImageAddedToAMultiImageCellShowsAtOnce)
{
    Shape(1, 1, 60, 20);
    Grid->SetGridImages(&Images);
    Grid->AddMultiImage(0, 0, 0, haLeft, vaTop);
    // The cell's pixels while its image list is still empty, kept to compare with.
    const std::vector<std::uint32_t> empty = GridCellPixels(*Form, *Grid, 0, 0);
    Grid->CellImages(0, 0)->Add(1);
    // Handles the messages that are waiting. The test asks for no repaint itself, so adding to the
    // list must be enough to get the cell redrawn.
    Application->ProcessMessages();
    EXPECT_NE(GridCellPixels(*Form, *Grid, 0, 0), empty);
    Grid->RemoveMultiImage(0, 0);
    EXPECT_EQ(Grid->CellImages(0, 0), nullptr);
}

// An object drawn in the foreground sits over the text at its own size; one
// drawn in the background goes under the text.
TEST_F(CellGraphicsTest, InterfacedCellsDrawThemselvesAtTheirSize)
{
    Shape(3, 1, 80, 30);
    TCrossCell front(20, 20, false), back(0, 0, true);
    // A persistent object without the drawing interface. The cell accepts it, but it has no
    // extent.
    TPersistent plain;
    Grid->SetCells(0, 0, "front");
    Grid->SetCells(1, 0, "back");
    // The three objects are local variables, so the grid may only refer to them and must never
    // delete them.
    Grid->AddInterfacedCell(0, 0, &front);
    Grid->AddInterfacedCell(1, 0, &back);
    Grid->AddInterfacedCell(2, 0, &plain);
    EXPECT_EQ(Grid->GetInterfacedCell(0, 0), &front);
    EXPECT_EQ(Grid->GetCellGraphicSize(0, 0), (TPoint{20, 20}));
    EXPECT_EQ(Grid->GetCellGraphicSize(1, 0), (TPoint{80, 30})) << "no size of its own: the cell's";
    EXPECT_EQ(Grid->GetCellGraphicExtent(2, 0, 80, 30, 1.0), (TPoint{0, 0})) << "without the interface";
    ExpectGolden("interfaced-cells");
    // Only a lower bound is checked, since the number of paints behind one picture is not fixed.
    EXPECT_GT(front.Draws, 0);
    EXPECT_GT(back.Draws, 0);
    Grid->RemoveInterfacedCell(0, 0);
    EXPECT_EQ(Grid->GetInterfacedCell(0, 0), nullptr);
}

TEST_F(CellGraphicsTest, BalloonsAttachToCheckBoxesAndStandAloneElsewhere)
{
    Shape(3, 1, 60, 20);
    TBitmap bitmap;
    Grid->AddCheckBox(0, 0, true, false);
    // The cell's graphic stays a check box and the balloon is stored with it. IsBalloon therefore
    // finds the texts, while HasBalloon, which asks for a cell whose own graphic is a balloon,
    // says no.
    Grid->AddBalloon(0, 0, "Title", "Text", biWarning);
    std::string title, text;
    TBalloonIcon icon = biNone;
    EXPECT_TRUE(Grid->IsChecked(0, 0));
    ASSERT_TRUE(Grid->IsBalloon(0, 0, title, text, icon));
    EXPECT_EQ(title, "Title");
    EXPECT_EQ(text, "Text");
    EXPECT_EQ(icon, biWarning);
    EXPECT_FALSE(Grid->HasBalloon(0, 0)) << "an attached balloon is the check box's";
    // Takes away only the attached balloon; the box and its checked state must survive.
    Grid->RemoveBalloon(0, 0);
    EXPECT_FALSE(Grid->IsBalloon(0, 0, title, text, icon));
    EXPECT_TRUE(Grid->HasCheckBox(0, 0));
    EXPECT_TRUE(Grid->IsChecked(0, 0));

    // In an empty cell the balloon becomes the cell's own graphic, so removing it leaves the cell
    // empty.
    Grid->AddBalloon(1, 0, "Alone", "here", biInfo);
    EXPECT_TRUE(Grid->HasBalloon(1, 0));
    Grid->RemoveBalloon(1, 0);
    EXPECT_EQ(Grid->GetCellType(1, 0), ctEmpty);

    Grid->AddBitmap(2, 0, &bitmap, false, haLeft, vaTop);
    // A bitmap cell takes no balloon: the call changes nothing and the bitmap stays. The bitmap is
    // left empty because only its presence is checked.
    Grid->AddBalloon(2, 0, "No", "room", biError);
    EXPECT_FALSE(Grid->IsBalloon(2, 0, title, text, icon));
    EXPECT_TRUE(Grid->HasBitmap(2, 0));
}

TEST_F(CellGraphicsTest, ScrollBarsKeepPageAndRange)
{
    Shape(2, 1, 60, 20);
    // Without a scroll bar, -1 stands for no value in the page size, the range and the position.
    EXPECT_EQ(Grid->GetScrollProp(0, 0).PageSize, -1);
    EXPECT_EQ(Grid->GetScrollProp(0, 0).Range, -1);
    EXPECT_EQ(Grid->GetScrollPosition(0, 0), -1);
    Grid->AddScrollBar(0, 0, false);
    EXPECT_FALSE(Grid->HasAutoRangeScrollBar(0, 0));
    // The two numbers are the page size and the range, in that order.
    Grid->SetScrollProp(0, 0, {15, 60});
    EXPECT_EQ(Grid->GetScrollProp(0, 0).PageSize, 15);
    EXPECT_EQ(Grid->GetScrollProp(0, 0).Range, 60);
    // An automatic range follows the text's height; the page is the row's.
    Grid->SetWordWrap(true);
    // In a column 60 pixels wide the text wraps to several lines and grows taller than the 20
    // pixel row. Without word wrap it would stay on one line and the range could not exceed the
    // page.
    Grid->SetCells(1, 0, "one two three four five six seven eight nine ten");
    Grid->AddScrollBar(1, 0, true);
    EXPECT_TRUE(Grid->HasAutoRangeScrollBar(1, 0));
    EXPECT_EQ(Grid->GetScrollProp(1, 0).PageSize, Grid->RowHeights(0));
    EXPECT_GT(Grid->GetScrollProp(1, 0).Range, Grid->RowHeights(0));
    Grid->RemoveScrollBar(0, 0);
    EXPECT_FALSE(Grid->HasScrollBar(0, 0));
}

TEST_F(CellGraphicsTest, RemovalsAndMarkersLeaveOtherKindsAlone)
{
    Shape(4, 2, 60, 20);
    Grid->AddQuillProgress(0, 0, 0, 100);
    Grid->AddRangeIndicator(1, 0, 10, clRed, clGreen, true);
    Grid->AddRating(2, 0, 5, clYellow, clWhite);
    Grid->AddComment(3, 0, "note");
    Grid->RemoveQuillProgress(0, 0);
    Grid->RemoveRangeIndicator(1, 0);
    Grid->RemoveRating(2, 0);
    // Cell (3, 0) holds a comment and no rating, so this removal must leave it alone.
    Grid->RemoveRating(3, 0);
    EXPECT_EQ(Grid->GetCellType(0, 0), ctEmpty);
    EXPECT_EQ(Grid->GetCellType(1, 0), ctEmpty);
    EXPECT_EQ(Grid->GetCellType(2, 0), ctEmpty);
    EXPECT_EQ(Grid->CellComment(3, 0), "note");
    // A comment keeps its colour in the graphic's CellIndex, and a new one starts with the colour
    // from ControlLook.
    EXPECT_EQ(Grid->CellGraphics(3, 0)->CellIndex(), static_cast<int>(Grid->ControlLook().CommentColor()));
    Grid->SetCellComment(3, 0, "changed");
    EXPECT_EQ(Grid->GetComment(3, 0), "changed");
    Grid->AddMarker(0, 1, 1, 2);
    // The marker goes onto a cell that already holds a comment. Removing all markers empties cell
    // (0, 1), where the marker stood alone, but must keep the comment here.
    Grid->AddMarker(3, 0, 0, 1);
    Grid->RemoveAllMarkers();
    EXPECT_EQ(Grid->GetCellType(0, 1), ctEmpty);
    EXPECT_EQ(Grid->GetCellType(3, 0), ctComment);
    // With both at -1 the sum would be -2, so the check also notices a GetMarker that writes
    // nothing when there is no marker.
    int pos = -1, len = -1;
    Grid->GetMarker(3, 0, pos, len);
    EXPECT_EQ(pos + len, 0);
    double rate = 3.5;
    // With no handler attached a new rating is allowed.
    EXPECT_TRUE(Grid->DoRatingChange(2, 0, rate));
    Grid->OnRatingChange = [](TObject*, int, int, double& NewRate, bool& Allow) {
        // The proposed value is judged before it is replaced. For 7 the answer is no, and the 4
        // written next still reaches the caller: a refused change can alter the rate.
        Allow = NewRate <= 5;
        NewRate = 4;
    };
    rate = 7;
    EXPECT_FALSE(Grid->DoRatingChange(2, 0, rate));
    EXPECT_EQ(rate, 4);
}

TEST_F(CellGraphicsTest, FilePicturesAreOwnedOnlyWhenCreated)
{
    Shape(2, 1, 60, 40);
    // The file goes into the system's temporary directory, because a file picture is given a name
    // and reads its image from there.
    const std::string file = std::filesystem::temp_directory_path() / "cellgraphics-filepicture.bmp";
    TBitmap bits;
    FillSquare(bits, 16, clRed);
    bits.SaveToFile(file);
    TFilePicture borrowed;
    borrowed.SetFilename(file);
    Grid->AddFilePicture(0, 0, &borrowed, false, noStretch, 0, haLeft, vaTop);
    EXPECT_EQ(Grid->GetFilePicture(0, 0), &borrowed);
    // The cell creates this picture and owns it, which CellCreated reports. The returned pointer
    // is for setting it up and must not be deleted by the caller. The picture at (0, 0) is only
    // borrowed.
    TFilePicture* own = Grid->CreateFilePicture(1, 0, false, Stretch, 2, haCenter, vaCenter);
    own->SetFilename(file);
    EXPECT_TRUE(Grid->CellGraphics(1, 0)->CellCreated());
    EXPECT_EQ(Grid->GetCellGraphicSize(0, 0), (TPoint{16, 16}));
    ExpectGolden("file-pictures");
    Grid->RemoveFilePicture(0, 0);
    EXPECT_EQ(Grid->GetFilePicture(0, 0), nullptr);
    EXPECT_EQ(borrowed.Width(), 16) << "a borrowed picture outlives its cell";
    // Removed only after the golden picture has been taken, as the cells need the file until then.
    std::filesystem::remove(file);
    // The file gone, the cell shows nothing rather than failing its paint.
    Grid->Repaint();
}
