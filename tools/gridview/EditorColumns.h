// gridview --editors: the columns headed Fruit, Colour, Shape and City edit
// their cells with the detail, colour, image and grid drop-downs.
#pragma once

class TQuillStringGrid;

namespace gridview {

void UseDropDownEditors(TQuillStringGrid& Grid);

// gridview --direct: a click opens the clicked cell's editor; the column
// headed Size edits by a list of S, M and L whose button always shows and
// whose list drops at once.
void UseDirectEditing(TQuillStringGrid& Grid);

// gridview --keys: Insert adds a row above the current one and Delete
// removes it; the column headed Pick edits with a button that fills in
// "picked" and the row, the column headed When (made wide enough for it) with
// a date-and-time editor.
void UseRowKeysAndEditButtons(TQuillStringGrid& Grid);

// gridview --dates: the column headed When edits its date and its time of
// day, the column headed Day a date with a drop-down calendar showing week
// numbers; both are made wide enough for their editors.
void UseDateEditors(TQuillStringGrid& Grid);

} // namespace gridview
