// Watches a map page as it loads and says so when the map's library did not load.
#include "app/MapLibraryWatch.h"

#include "map/UGeolith.h"
#include "map/UGeolithBrowser.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Timer.h"

namespace app {

const char* const MapLibraryMissingMessage =
    "The map cannot be shown: the map's library did not load.\n"
    "Without a network connection, start Corvanta Vistra with tools/run from its source folder, which "
    "serves the map's library on this computer (through VistraStandinServer beside the program; "
    "VistraStandinServer --help says how to use it by hand); otherwise check the connection and start it "
    "again.";

namespace {

constexpr unsigned CheckInterval = 500;  // milliseconds

// "missing" only in the map page itself (it holds the map's element) once it
// has finished loading, all its scripts tried, without the library's object;
// the blank page a launch passes through and a page still loading never say so.
constexpr const char* LibraryProbe =
    "(document.readyState === 'complete' && document.getElementById('map_canvas') !== null)"
    " ? (typeof google === 'undefined' ? 'missing' : 'loaded') : 'loading'";

}  // namespace

TMapLibraryWatch::TMapLibraryWatch(TComponent* Owner, TGeolith& Map, std::function<void()> OnMissing)
    : FMap(Map), FOnMissing(std::move(OnMissing)), FTimer(new TTimer(Owner))
{
    FTimer->SetEnabled(false);
    FTimer->SetInterval(CheckInterval);
    FTimer->OnTimer = [this](TObject*) { Check(); };
}

void TMapLibraryWatch::Start() { FTimer->SetEnabled(true); }

void TMapLibraryWatch::Stop() { FTimer->SetEnabled(false); }

void TMapLibraryWatch::Check()
{
    if (FMap.LaunchFinished()) return Stop();
    if (!FMap.HasPageWindow()) return;
    const web::Outcome probe = FMap.WebBrowser()->ExecScript(LibraryProbe);
    if (!probe || probe.Value == "\"loading\"") return;
    Stop();
    if (probe.Value != "\"missing\"") return;
    if (TImage* preloader = FMap.Preloader()) {
        preloader->SetAnimate(false);
        preloader->SetVisible(false);
    }
    if (FOnMissing) FOnMissing();
}

}  // namespace app
