// Number texts that keep every digit.
#include "platform/rtl/ExactDigits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

std::string ShortestFloatText(double Value)
{
    char buffer[64];
    // Without a precision argument, to_chars picks the fewest digits that read back as the same
    // double. Such a text is far shorter than the buffer, so the result needs no check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
    return std::string(buffer, result.ptr);
}

bool IsIntegerBeyondDouble(std::string_view Text)
{
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.front()))) Text.remove_prefix(1);
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.back()))) Text.remove_suffix(1);
    if (!Text.empty() && (Text.front() == '-' || Text.front() == '+')) Text.remove_prefix(1);
    if (Text.empty() || !std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    while (Text.size() > 1 && Text.front() == '0') Text.remove_prefix(1);
    // Up to 15 digits every double holds exactly.
    if (Text.size() <= 15) return false;
    double value = 0;
    const auto read = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    // A number too large for a double counts as beyond it.
    if (read.ec != std::errc() || !std::isfinite(value)) return true;
    char exact[400];
    const auto written = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::fixed, 0);
    // The double is written out in full and compared with the input, so length alone does not
    // decide: "10000000000000000" has 17 digits but comes back unchanged and gives false.
    return written.ec != std::errc() || std::string_view(exact, static_cast<size_t>(written.ptr - exact)) != Text;
}

