// Making a backend: the one the environment asks for, or a given kind.
#pragma once

#include <memory>

#include "platform/ui/Backend.h"

namespace backend {

// VISTRA_BACKEND=headless|gtk forces one; otherwise GTK with a display,
// headless without. Raises EInvalidOperation for a forced kind that cannot run.
std::unique_ptr<ui::TBackend> CreateBackend();
std::unique_ptr<ui::TBackend> CreateHeadlessBackend();
// Null when GTK cannot open a display.
std::unique_ptr<ui::TBackend> CreateGtkBackend();
// The GTK backend as the program has it: CreateGtkBackend where the program links
// it, else from the module loaded on this first call (vistra_backend_lazy).
// Null when GTK cannot open a display; raises EInvalidOperation when the module
// cannot be loaded.
std::unique_ptr<ui::TBackend> OpenGtkBackend();

} // namespace backend
