// gridview's cells that show a number or a date wider than their column.
#include <gtest/gtest.h>

#include <string>

#include "grid/QuillGrid.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Forms.h"
#include "tools/gridview/NumbersInRoom.h"

namespace {

TEST(NumbersInRoom, ANumberTooWideIsRoundedOrHashedAndATextIsLeftToBeCut)
{
    backend::InstallHeadlessBackend();
    TForm form(nullptr);
    auto* grid = new TQuillStringGrid(&form);
    grid->SetParent(&form);
    grid->SetColCount(3);
    grid->SetRowCount(3);
    // Called before the cases run, as they test what this sets up on the grid.
    gridview::ShowNumbersInRoom(*grid);
    // Each character is ten pixels wide.
    const auto width = [](const std::string& Text) { return static_cast<int>(Text.size()) * 10; };
    // At ten pixels a character, "14109.2861" needs 100 and just fits. A room of 80 leaves eight
    // characters, so it rounds to "14109.29". A room of 40 cannot hold even the five digits of
    // "14109", so hashes stand in for a misleading part of the number. The date needs 160 and is
    // hashed at 100. Row 0 and column 0 keep "2024" though it needs 40 of 20.
    struct Case { const char* What; int Col, Row; std::string Text; int Room; std::string Shown; } cases[] = {
        {"fits", 1, 1, "14109.2861", 100, "14109.2861"},
        {"rounded to the decimals that fit", 1, 1, "14109.2861", 80, "14109.29"},
        {"whole part too wide", 1, 1, "14109.2861", 40, "###"},
        {"a date too wide", 1, 2, "2024-03-01 10:30", 100, "###"},
        {"a text is cut where it is drawn", 1, 1, "Oslo by the fjord", 40, "Oslo by the fjord"},
        {"a heading is a name", 1, 0, "2024", 20, "2024"},
        {"a row header is a name", 0, 1, "2024", 20, "2024"},
    };
    for (const Case& c : cases) {
        // A copy, as FitShownText changes the text it is given in place.
        std::string text = c.Text;
        grid->FitShownText(c.Col, c.Row, text, c.Room, width);
        EXPECT_EQ(text, c.Shown) << c.What;
    }
}

} // namespace
