/*
 * Chains a handler onto the grid's OnFitShownText that replaces a number or date too wide for its
 * cell with a text fitted to the room.
 */
#include "tools/gridview/NumbersInRoom.h"

#include <string>

#include "grid/QuillGrid.h"
#include "spreadsheet/NumberInRoom.h"
#include "spreadsheet/TypedNumber.h"

namespace gridview {

void ShowNumbersInRoom(TQuillStringGrid& Grid)
{
    Grid.OnFitShownText = [&Grid, earlier = Grid.OnFitShownText](TObject* Sender, int ACol, int ARow, std::string& Text,
                                                                 int Room, const std::function<int(const std::string&)>& Width) {
        // The earlier handler goes first, so the width and number tests below see any text it
        // changed.
        if (earlier) earlier(Sender, ACol, ARow, Text, Room, Width);
        // The headings are names, never values.
        if (ARow < Grid.FixedRows() || Grid.DisplColIndex(ACol) < Grid.FixedCols() || Width(Text) <= Room) return;
        if (!spreadsheet::ReadTypedNumber(Text)) return;
        Text = spreadsheet::NumberInRoom(Text, Room, Width);
    };
}

} // namespace gridview
