// Cell texts read as numbers, and statistics over them.
#include "grid/model/CellNumbers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "grid/util/QuillUtilParse.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

namespace grid {

bool TryCellFloat(std::string_view Text, double& Value)
{
    std::string s = NormalizeNumberText(Text);
    Value = 0;
    if (s.empty() || s == "-") return true;
    return TryStrToFloat(s, Value, InvariantFormatSettings()) && std::isfinite(Value);
}

bool TryCellInt(std::string_view Text, std::int32_t& Value)
{
    const std::string s = Trim(Text);
    Value = 0;
    return s.empty() || s == "-" || TryStrToInt(s, Value);
}

bool TryStatisticValue(std::string_view Text, double& Value)
{
    // Plain decimals, the usual content of a numeric column, are read at once.
    if (ReadPlainDecimal(Text, Value)) return true;
    // A text without a digit (most of a text column) holds none; a byte past
    // ASCII may be part of another script's digit.
    if (std::none_of(Text.begin(), Text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80; }))
        return false;
    // Texts that may hold a number elsewhere in them are normalized once.
    const std::string number = NormalizeNumberText(Text);
    if (number.empty() || number == "-") return false;
    Value = 0;
    return TryStrToFloat(number, Value, InvariantFormatSettings()) && std::isfinite(Value);
}

double Sum(std::span<const double> Values)
{
    double sum = 0;
    for (double v : Values) sum += v;
    return sum;
}

double Mean(std::span<const double> Values)
{
    return Values.empty() ? 0 : Sum(Values) / static_cast<double>(Values.size());
}

double Least(std::span<const double> Values)
{
    return Values.empty() ? 0 : *std::min_element(Values.begin(), Values.end());
}

double Greatest(std::span<const double> Values)
{
    return Values.empty() ? 0 : *std::max_element(Values.begin(), Values.end());
}

double StdDev(std::span<const double> Values)
{
    if (Values.empty()) return 0;
    // Two passes: the mean first, then the squares around it.
    const double mean = Mean(Values);
    double squares = 0;
    for (double v : Values) squares += (v - mean) * (v - mean);
    return std::sqrt(squares / static_cast<double>(Values.size()));
}

} // namespace grid
