// The table of cell kinds: its traits hang together for every type, so that
// drawing, hit testing, editing and sizing treat a kind alike.
#include "grid/paint/kinds/CellKind.h"

#include <gtest/gtest.h>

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

} // namespace
