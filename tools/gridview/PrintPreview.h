// gridview's print preview: the printed pages one at a time in a window of their own.
#pragma once

class TForm;
class TQuillStringGrid;

namespace gridview {

// Shows the pages Grid prints, as laid out for the current printer, in the viewers' preview
// window until it is closed.
void ShowPrintPreview(TForm& Owner, TQuillStringGrid& Grid);

} // namespace gridview
