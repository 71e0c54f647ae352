// gridview's print preview: the printed pages one at a time in a window of their own.
#pragma once

class TForm;
class TQuillStringGrid;

namespace gridview {

// Shows the pages Grid prints, as laid out for the current printer, until the window closes:
// Page Down, Right or a click show the next page, Page Up or Left the one before, Home and End
// the first and the last; Escape closes.
void ShowPrintPreview(TForm& Owner, TQuillStringGrid& Grid);

} // namespace gridview
