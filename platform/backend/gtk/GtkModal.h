// GTK's dialogs run a loop of their own until they are answered. The
// program's loop waits meanwhile, so the dialog's loop serves it instead:
// posted messages are delivered, timers fire and the program's windows
// repaint while a file, message or print dialog is up.
#pragma once

typedef struct _GtkDialog GtkDialog;

namespace backend::gtk {

// gtk_dialog_run with the program's messages, timers and painting served.
int RunModalDialog(GtkDialog* dialog);

} // namespace backend::gtk
