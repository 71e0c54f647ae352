// What the user is told when an address could not be geocoded, the same in
// every window that geocodes.
#pragma once

#include "map/UGeolithGeocoding.h"

#include <string>
#include <string_view>

namespace app {

// Why a request gave no place: an address the service does not know, a
// refusal, or no usable answer at all.
std::string GeocodingFailureText(TGeocodingResult Result);

// Heading (the window's own line), a blank line, then the address in quotes and why it failed.
std::string GeocodingProblemMessage(std::string_view Heading, std::string_view Address, TGeocodingResult Result);

} // namespace app
