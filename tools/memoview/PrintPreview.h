// memoview's print preview: the printed pages, one at a time, in a window of their own.
#pragma once

class TForm;
class TQuillMemo;

namespace memoview {

// Shows the pages as the printer gets them until the window is closed (Escape);
// Page Down and Page Up, the wheel and the Previous and Next buttons turn the pages,
// Home and End go to the first and last.
void ShowPrintPreview(TForm& Owner, TQuillMemo& Memo);

} // namespace memoview
