#include "platform/backend/gtk/GtkModal.h"

#include <gtk/gtk.h>

#include "platform/classes/ExceptionHook.h"
#include "platform/ui/MessageQueue.h"

namespace backend::gtk {

namespace {

// Often enough that a timer or a repaint is not seen to lag; the source only
// exists while a dialog is up.
constexpr guint ServeIntervalMs = 10;

gboolean ServeProgramLoop(gpointer)
{
    // One pass of the program's loop is safe to nest: the dialog was opened
    // from a handler that such a pass called.
    try {
        ui::ProcessPending();
    } catch (...) {
        HandleException(nullptr);
    }
    return G_SOURCE_CONTINUE;
}

} // namespace

int RunModalDialog(GtkDialog* dialog)
{
    const guint source = g_timeout_add(ServeIntervalMs, ServeProgramLoop, nullptr);
    const int response = gtk_dialog_run(dialog);
    g_source_remove(source);
    return response;
}

} // namespace backend::gtk
