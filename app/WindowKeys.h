// Keys the application's windows share.
#pragma once

class TForm;

namespace app {

// Esc closes a window that has no cancel button of its own to take it.
void CloseOnEscape(TForm& Form);

// A tool window has no menu of its own: the main window's shortcuts and its
// menus' Alt+letter keys work from it as from the main window.
void HandMenuKeysToMainWindow(TForm& Form);

}  // namespace app
