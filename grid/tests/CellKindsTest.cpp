// The table of cell kinds: its traits hang together for every type, so that
// drawing, hit testing, editing and sizing treat a kind alike.
#include "grid/paint/kinds/CellKind.h"

#include <gtest/gtest.h>

#include "grid/model/CellGraphic.h"
#include "grid/model/ControlLook.h"
#include "platform/graphics/Canvas.h"

namespace {

using grid::KindTraits;
using grid::TKindFamily;

TEST(CellKinds, TraitsAgreeForEveryType)
{
    for (int i = 0; i < CellTypeCount; ++i) {
        const auto type = static_cast<TCellType>(i);
        const grid::TKindTraits& t = KindTraits(type);
        SCOPED_TRACE(i);
        // A check box is toggled by a press, and only the checks family holds toggles.
        EXPECT_TRUE(!t.Check || t.Toggle);
        EXPECT_TRUE(!t.TextBeside || t.Toggle);
        EXPECT_TRUE(!t.StateInText || t.Check);
        EXPECT_TRUE(!t.Toggle || t.Clickable) << "a press on a toggle must not open an editor";
        EXPECT_TRUE(!t.Toggle || t.Family == TKindFamily::Checks);
        // A box without its text beside it shows no text at all.
        EXPECT_TRUE(!t.Check || t.TextBeside || !t.TextVisible);
    }
}

TEST(CellKinds, ATypePastTheTableReadsAsNoGraphic)
{
    const auto past = static_cast<TCellType>(CellTypeCount);
    EXPECT_EQ(KindTraits(past).Family, TKindFamily::None);
    EXPECT_EQ(&grid::CellKind(past), &grid::CellKind(ctEmpty));
}

// A cell whose text is aligned and as wide as a case says, whose graphic drawing placed at Place.
class TPressedCellStub final : public grid::TKindPressOwner {
public:
    TRect Place{};

    TRect DrawnPlace() override { return Place; }
    TCanvas& TextCanvas() override { return Canvas; }

private:
    TCanvas Canvas;
};

// The kinds answer a press from the cell and their own geometry alone: a check box, a radio button
// and a button where drawing placed them; an expand button at the far top corner; a rating by half
// a star per nine pixels; a bar takes no press.
TEST(CellKinds, EachKindFindsWhereAPressFalls)
{
    struct Case {
        const char* Name;
        TCellType Type;
        TPoint At;
        bool Mirrored = false;
        bool On = false;
        double Value = 0;
    };
    // The cell spans (100, 50) to (200, 80).
    const Case cases[] = {
        {"box where drawn", ctCheckBox, {120, 52}, false, true},
        {"beside the drawn box", ctCheckBox, {150, 60}},
        {"tri-state box where drawn", ctTriStateCheckBox, {149, 77}, false, true},
        {"radio button where drawn", ctRadioButton, {130, 60}, false, true},
        {"beside the drawn radio button", ctRadioButton, {110, 60}},
        {"expand button at the top right", ctExpand, {195, 55}, false, true},
        {"expand button mirrored", ctExpand, {195, 55}, true},
        {"expand button mirrored to the left", ctExpand, {105, 55}, true, true},
        {"button where drawn", ctButton, {130, 60}, false, true},
        {"beside the drawn button", ctButton, {170, 60}},
        {"rating 17 pixels in", ctRating, {117, 60}, false, true, 0.5},
        {"rating 18 pixels in", ctRating, {118, 60}, false, true, 1.0},
        {"progress bar", ctProgress, {150, 60}},
    };
    const TControlLook look(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCellGraphic graphic;
        graphic.SetCellType(c.Type);
        TPressedCellStub cell;
        cell.Place = {120, 52, 150, 78};
        const grid::TKindPress press{cell, graphic, look, {100, 50, 200, 80}, c.At, c.Mirrored};
        const grid::TKindHit hit = grid::CellKind(c.Type).Hit(press);
        EXPECT_EQ(hit.On, c.On);
        EXPECT_DOUBLE_EQ(hit.Value, c.Value);
    }
}

} // namespace
