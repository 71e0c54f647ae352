// The GTK backend module's one entry, found by name by the program that loads it.
#include "platform/backend/Backends.h"

// The backend, owned by the caller; null when GTK cannot open a display.
extern "C" ui::TBackend* vistra_gtk_backend_create() { return backend::CreateGtkBackend().release(); }
