// The grid module's process-wide state and its plain routines: the thread
// hook that keeps the focus frame on its cell, the clipboard format and
// messages the grid registers, and a module file's version.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/WindowHooks.h"

// The thread's hook while the module runs; 0 when none.
extern HHOOK GridHookHandle;
// Whether the common-controls library is version 4.70 or newer; read by
// the editors to pick the date picker's behaviour.
extern bool ComCtlNewerThan469;
extern unsigned short GridCellsClipboardFormat;
extern unsigned short GridEditDoneMessage;
extern unsigned short DTPShiftFocusMessage;

// Window moves of the thread place the focus frame of FocusFrameGrid
// around its cell; every message goes on to the next hook.
LRESULT GridCallWndProcHook(int Code, WPARAM WParam, LPARAM LParam);
// major * 65536 + minor of a module's version information; -1 for a file
// without one (or that cannot be read).
int ReadModuleFileVersion(const std::string& FileName);
// The window lets the mouse through (WS_EX_TRANSPARENT), its other styles kept.
void SetWindowTransparentStyle(HWND Handle);

namespace grid {

// Starts the module's state once per process (with the first grid).
void StartGridUnit();
// The version of version information held in Bytes; -1 when none is there.
int ReadVersionInfo(std::string_view Bytes);

} // namespace grid
