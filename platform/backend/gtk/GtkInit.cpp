// What the GTK backend provides: its factory, which fails softly without a display.
#include <gtk/gtk.h>

#include "platform/backend/Backends.h"
#include "platform/backend/gtk/GtkBackend.h"
#include "platform/ui/Beep.h"

namespace backend {

std::unique_ptr<ui::TBackend> CreateGtkBackend()
{
    if (!gtk_init_check(nullptr, nullptr)) return nullptr;
    ui::SetBeepSound([] {
        if (GdkDisplay* display = gdk_display_get_default()) gdk_display_beep(display);
    });
    return std::make_unique<gtk::TGtkBackend>();
}

} // namespace backend
