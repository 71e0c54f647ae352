// The string grid's own message routing: each message it takes before the
// platform grid goes to the collaborator that handles it.
#include "grid/QuillGrid.h"
#include "grid/interact/EditController.h"
#include "grid/interact/GridTimer.h"
#include "grid/interact/EditState.h"
#include "grid/interact/PointerController.h"
#include "platform/ui/MessageQueue.h"
#include "render/ThemeNotifier.h"

unsigned grid::GridEditDoneMessage()
{
    static const unsigned message = RegisterWindowMessage(GridEditDoneMessageName);
    return message;
}

void TQuillStringGrid::Dispatch(TMessage& Message)
{
    // While updates are locked nothing is painted; the region stays owed.
    if ((Message.Msg == WM_PAINT || Message.Msg == WM_ERASEBKGND) && UpdateCount() > 0) {
        Message.Result = 0;
        return;
    }
    if (PanMessage(Message)) return;
    if (Message.Msg == CM_CURSORCHANGED) {
        HandleCursorChanged(Message);
        return;
    }
    if (Message.Msg == WM_CHAR && EditController().CharMessage(Message)) return;
    if (Message.Msg == grid::GridEditDoneMessage()) {
        EditController().EditCellDone(static_cast<int>(Message.WParam), static_cast<int>(Message.LParam));
        return;
    }
    // The Office theme may have changed: the look follows it (and the
    // message goes on to the platform).
    if ((Message.Msg == WM_THEMECHANGED || Message.Msg == WM_OFFICETHEMECHANGE) && AutoThemeAdapt())
        AdaptToOfficeTheme();
    if (Message.Msg == WM_TIMER) {
        HandleTimer(Message);
        return;
    }
    // A lost capture ends a column or row drag: nothing moves.
    if (Message.Msg == WM_CANCELMODE && PointerController().MoveFeedbackShown()) PointerController().CancelMove();
    if (Message.Msg == WM_HSCROLL || Message.Msg == WM_VSCROLL) {
        HandleScrollMessage(Message);
        return;
    }
    TBaseGrid::Dispatch(Message);
}

void TQuillStringGrid::HandleTimer(TMessage& Message)
{
    if (Message.WParam != grid::GridTimerId) {
        TBaseGrid::Dispatch(Message);
        return;
    }
    // Hover and blink keep the timer going.
    if (EditController().SearchTick() && !PointerController().WantsTimer()) (void)KillTimer(Handle(), grid::GridTimerId);
    PointerController().TimerTick();
}
