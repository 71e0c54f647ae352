// Fuzzes the reading of a text typed into a cell under the number format a workbook gave the
// cell, and of a held text edited under it: the input's first line is the format (from a file, so
// any bytes), the rest the text.
#include "spreadsheet/TypedInFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t line = input.find('\n');
    const std::string_view format = input.substr(0, line);
    const std::string_view text = line == std::string_view::npos ? std::string_view() : input.substr(line + 1);
    if (const std::optional<double> number = spreadsheet::ReadTypedInFormat(text, format))
        (void)spreadsheet::TextReadingAs(*number, text, format);
    (void)spreadsheet::NegativeDurationEditText(text, format);
    return 0;
}
