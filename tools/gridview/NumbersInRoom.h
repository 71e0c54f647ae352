// Numbers and dates in columns too narrow for them, as a spreadsheet shows them.
#pragma once

class TQuillStringGrid;

namespace gridview {

// A cell of the grid's rows that shows a number or a date too wide for its column shows it
// rounded to the decimals that fit, or "###" when not even its whole part or the whole date
// fits: cut short, "14109.2861" would read as another number. Other texts are cut as before.
void ShowNumbersInRoom(TQuillStringGrid& Grid);

} // namespace gridview
