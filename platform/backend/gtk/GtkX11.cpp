/*
 * Wraps the X11 calls that need a widget's window, display or screen to be an X11 one; where it is
 * not, the helpers answer false or simply run the work.
 */
#include "platform/backend/gtk/GtkX11.h"

#include <gdk/gdkx.h>

namespace backend::gtk {

bool IsXDestroyOf(const GdkXEvent* event, GtkWidget* widget)
{
    const auto* x = reinterpret_cast<const XEvent*>(event);
    if (x->type != DestroyNotify) return false;
    GdkWindow* window = gtk_widget_get_window(widget);
    return window && GDK_IS_X11_WINDOW(window) && x->xdestroywindow.window == gdk_x11_window_get_xid(window);
}

void IgnoringXErrors(GtkWidget* widget, const std::function<void()>& work)
{
    GdkDisplay* display = gtk_widget_get_display(widget);
    if (!GDK_IS_X11_DISPLAY(display)) {
        work();
        return;
    }
    gdk_x11_display_error_trap_push(display);
    work();
    // The pop does not wait for the server: GDK remembers which requests the trap covered and
    // drops their errors even when they arrive later.
    gdk_x11_display_error_trap_pop_ignored(display);
}

bool WindowManagerActivates(GtkWidget* widget)
{
    GdkScreen* screen = gtk_widget_get_screen(widget);
    return GDK_IS_X11_SCREEN(screen) && gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW"));
}

} // namespace backend::gtk
