// The positions a map shows, one rule for every place a position is read.
#pragma once

namespace app {

// A latitude beyond a pole or a longitude past the date line is no place on the map.
constexpr double MostLatitude = 90;
constexpr double MostLongitude = 180;

}  // namespace app
