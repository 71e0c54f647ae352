// What the GTK backend asks of X itself, kept apart: X's headers define
// names (None, Status, ...) that clash with the rest of the backend.
#pragma once

#include <gtk/gtk.h>

#include <functional>

namespace backend::gtk {

// Whether the X event reports that the widget's own X window was destroyed.
bool IsXDestroyOf(const GdkXEvent* event, GtkWidget* widget);

// Runs work with the X errors its requests meet ignored (requests made on a
// window another program destroyed). Without X, runs work alone.
void IgnoringXErrors(GtkWidget* widget, const std::function<void()>& work);

// Whether a window manager that activates windows on request runs on the widget's screen.
bool WindowManagerActivates(GtkWidget* widget);

} // namespace backend::gtk
