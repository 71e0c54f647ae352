/*
 * Words a failed geocoding result for the user. The reasons start in lower case and carry no full
 * stop, because GeocodingProblemMessage sets them after the quoted address and adds the stop
 * itself.
 */
#include "app/GeocodingFailure.h"

namespace app {

std::string GeocodingFailureText(TGeocodingResult Result)
{
    switch (Result) {
    case erZeroResults: return "the geocoding service knows no place of that address";
    case erOverQueryLimit: return "the geocoding service refused: over its query limit";
    case erRequestDenied: return "the geocoding service denied the request";
    case erInvalidRequest: return "the geocoding service called the request invalid";
    // Any result without a case above ends here, so only failures belong in Result.
    default: return "no answer from the geocoding service (no connection, an error or an unreadable reply)";
    }
}

std::string GeocodingProblemMessage(std::string_view Heading, std::string_view Address, TGeocodingResult Result)
{
    return std::string(Heading) + "\n\n\"" + std::string(Address) + "\": " + GeocodingFailureText(Result) + ".";
}

} // namespace app
