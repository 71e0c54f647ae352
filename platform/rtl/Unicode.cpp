#include "platform/rtl/Unicode.h"

#include <glib.h>

namespace rtl {

bool IsCombiningMark(char32_t Ch) { return g_unichar_ismark(static_cast<gunichar>(Ch)) != FALSE; }

} // namespace rtl
