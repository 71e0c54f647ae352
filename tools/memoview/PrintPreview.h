// memoview's print preview: the printed pages, one at a time, in a window of their own.
#pragma once

class TForm;
class TQuillMemo;

namespace memoview {

// Shows the pages as the printer gets them in the viewers' preview window until it is closed.
void ShowPrintPreview(TForm& Owner, TQuillMemo& Memo);

} // namespace memoview
