#pragma once
// Text as code points, for editing steps that count, cut and insert characters rather
// than UTF-8 bytes.

#include <string>
#include <string_view>

#include "platform/rtl/Strings.h"

namespace rtl {

inline std::u32string Utf8ToUtf32(std::string_view Text)
{
    std::u32string out;
    out.reserve(Text.size());
    for (std::size_t at = 0; at < Text.size();) out += Utf8Decode(Text, at);
    return out;
}

inline std::string Utf32ToUtf8(std::u32string_view Text)
{
    std::string out;
    for (char32_t ch : Text) Utf8Append(out, ch);
    return out;
}

} // namespace rtl
