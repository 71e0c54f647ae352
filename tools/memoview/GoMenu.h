// memoview's Go menu: go to a line, the ten numbered bookmarks and folding of lines.
#pragma once

#include <functional>

class TForm;
class TQuillMemo;

namespace memoview {

// Adds the Go menu to Form's menu bar; each command acts on the memo Current answers (with two
// panes, the one with the keyboard). Ctrl+G asks for a line, Ctrl+Shift+digit sets or removes
// that numbered bookmark on the caret line and Ctrl+digit goes to it; Ctrl+Shift+F folds the
// selected lines into their first, Ctrl+Shift+T folds or unfolds the region at the caret.
// Returns what brings the Go to Bookmark items up to date, for the window's idle time: each
// names the line its bookmark is on, or says that it is not set.
std::function<void()> AddGoMenu(TForm& Form, std::function<TQuillMemo&()> Current);

} // namespace memoview
