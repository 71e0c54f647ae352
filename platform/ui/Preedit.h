// The text an input method is composing for the focused control: the edit
// shows it at its caret, underlined, until the method commits or drops it.
#pragma once

#include <string>

class TWinControl;

namespace ui {

// The composition in progress in Control; empty when there is none.
const std::string& PreeditText(const TWinControl* Control);
// What the input method composes for Control now (empty: nothing); the
// control that showed the last composition and Control repaint.
void SetPreedit(TWinControl* Control, std::string Text);
// Control goes away: no composition may point at it.
void ForgetPreedit(const TWinControl* Control);

// Where a window's host reports what the input method composes: the form's
// host, which hands it to the control that has the keyboard.
class TPreeditSink {
public:
    // The text composed now; empty when it was committed or dropped.
    virtual void NativePreedit(const std::string& Text) = 0;

protected:
    ~TPreeditSink() = default;
};

} // namespace ui
