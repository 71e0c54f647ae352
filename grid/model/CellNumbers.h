// Cell texts read as numbers, and the statistics the grid computes over them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace grid {

// A cell text read as a number: blanks, separators and units dropped,
// parentheses or a minus making it negative, empty or "-" reading as 0.
// False when the text is no number.
[[nodiscard]] bool TryCellFloat(std::string_view Text, double& Value);
// A cell text read as a 32-bit integer: blanks at either end dropped, empty
// or "-" reading as 0. False when the text is no integer.
[[nodiscard]] bool TryCellInt(std::string_view Text, std::int32_t& Value);
// A cell text as a column statistic or footer takes it: only a text holding
// a number, so empty cells and texts such as "x" are left out.
[[nodiscard]] bool TryStatisticValue(std::string_view Text, double& Value);

// The statistics of a run of values; each is 0 for no values.
double Sum(std::span<const double> Values);
double Mean(std::span<const double> Values);
double Least(std::span<const double> Values);
double Greatest(std::span<const double> Values);
// The population standard deviation.
double StdDev(std::span<const double> Values);

} // namespace grid
