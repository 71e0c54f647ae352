// A program that links the GTK backend opens it directly.
#include "platform/backend/Backends.h"

namespace backend {

std::unique_ptr<ui::TBackend> OpenGtkBackend() { return CreateGtkBackend(); }

} // namespace backend
