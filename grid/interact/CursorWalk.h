// The editors' caret under the pointer.
#pragma once

class TCustomEdit;

namespace grid {

// When the mouse pointer lies on the editor, the caret goes to the character
// under it with nothing selected; True when it did.
bool PlaceCaretAtPointer(TCustomEdit& Editor);

} // namespace grid
