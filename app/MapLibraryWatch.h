// Watches a map page as it loads and says so when the map's library did not load.
#pragma once

#include <functional>

class TComponent;
class TGeolith;
class TTimer;

namespace app {

// What the user reads when the page has no map library: what is wrong and how
// the program gets one without a network.
extern const char* const MapLibraryMissingMessage;

// The page runs no map without its library, and would leave the loading
// picture turning for ever: once the page has loaded without it, the watch
// takes the loading picture away and calls OnMissing, once per page.
class TMapLibraryWatch {
public:
    TMapLibraryWatch(TComponent* Owner, TGeolith& Map, std::function<void()> OnMissing);

    // Watches the page now being launched; a page already watched is forgotten.
    void Start();

private:
    void Check();
    void Stop();

    TGeolith& FMap;
    std::function<void()> FOnMissing;
    TTimer* FTimer;  // owned as a component of Owner
};

}  // namespace app
