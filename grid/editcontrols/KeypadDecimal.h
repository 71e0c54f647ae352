// The numeric keypad's decimal key in number editors: with ExcelStyle on it
// types the locale's decimal separator, while the main keyboard's "." stays
// ".". The key data tells the two apart (bit 22, part of the scan code).
#pragma once

namespace grid {

constexpr char32_t KeypadDecimal(char32_t Ch, long long KeyData, bool ExcelStyle, char32_t DecimalSeparator) noexcept
{
    constexpr long long KeypadKey = 1LL << 22;
    return Ch == U'.' && ExcelStyle && (KeyData & KeypadKey) ? DecimalSeparator : Ch;
}

} // namespace grid
