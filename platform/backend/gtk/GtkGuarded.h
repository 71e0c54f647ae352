// GTK calls the backend's callbacks from C code, which an exception must not
// cross: one that did would end the program with its unsaved work.
#pragma once

#include "platform/classes/ExceptionHook.h"

namespace backend::gtk {

// Runs F; an exception it throws is reported as any escaping a handler is, not let out.
template <class F>
void Guarded(F&& f)
{
    try {
        f();
    } catch (...) {
        HandleException(nullptr);
    }
}

} // namespace backend::gtk
