// The map control: page launch, script running, the first tiles-loaded report, options and callbacks.
#include "map/UGeolith.h"

#include "map/UGeolithBrowser.h"
#include "map/UGeolithControls.h"
#include "map/UGeolithMarkers.h"
#include "map/UGeolithPage.h"
#include "map/UGeolithScripts.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngImage.h"
#include "platform/rtl/Numbers.h"
#include "platform/classes/Resources.h"
#include "platform/graphics/Picture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/web/WebBrowser.h"

#include <cmath>
#include <exception>
#include <locale>
#include <sstream>

namespace {

// Documents loaded from text resolve relative and file addresses against this.
constexpr std::string_view PageBaseUrl = "file:///";

}  // namespace

// ---------------------------------------------------------------- options

void TMapOptions::SendWithWindow(const std::string& script) const
{
    // The outcome is dropped because the setter has already stored the value, so it holds for the
    // next page even when no script could run now.
    if (FGeolith) (void)FGeolith->ExecJScript(script);
}

void TMapOptions::SendWhenLive(const std::string& script) const
{
    // Stricter than SendWithWindow: the browser must also be showing, which first happens in
    // DoMapTilesLoad. Until then the new value is only stored.
    if (FGeolith && FGeolith->PageLive()) (void)FGeolith->ExecJScript(script);
}

void TMapOptions::SetLanguage(TLanguageName Value)
{
    // Stored before Launch, which builds the page from these options. If another launch is still
    // loading, Launch only notes the request, and the later run picks up this value.
    FLanguage = Value;
    if (!FGeolith || !FGeolith->PageLive()) return;
    // The page in the new language opens where the map is now, not where it first opened.
    FGeolith->TakePageView();
    (void)FGeolith->Launch();
}

// This setter and the four after it store first and then send, so the option is kept with or
// without a page. They use SendWithWindow and so also reach a page whose browser is still hidden.
void TMapOptions::SetDraggable(bool Value)
{
    FDraggable = Value;
    SendWithWindow(map::scripts::MapSetBooleanOption("draggable", Value));
}

void TMapOptions::SetDisableDoubleClickZoom(bool Value)
{
    FDisableDoubleClickZoom = Value;
    SendWithWindow(map::scripts::MapSetBooleanOption("disableDoubleClickZoom", Value));
}

void TMapOptions::SetEnableKeyboard(bool Value)
{
    FEnableKeyboard = Value;
    SendWithWindow(map::scripts::MapSetBooleanOption("keyboardShortcuts", Value));
}

void TMapOptions::SetScrollWheel(bool Value)
{
    FScrollWheel = Value;
    SendWithWindow(map::scripts::MapSetBooleanOption("scrollwheel", Value));
}

void TMapOptions::SetDisableControls(bool Value)
{
    FDisableControls = Value;
    SendWithWindow(map::scripts::MapSetBooleanOption("disableDefaultUI", Value));
}

void TMapOptions::SetZoomMap(TZoomMap Value)
{
    // Zoom changes reported by the page are written straight into FZoomMap and not through this
    // setter, otherwise each report would send a script back to the page.
    FZoomMap = Value;
    SendWhenLive(map::scripts::SetZoomMap(Value));
}

void TMapOptions::SetMapType(TMapType Value)
{
    FMapType = Value;
    SendWhenLive(map::scripts::MapSetMapType(Value));
}

void TMapOptions::SetShowTraffic(bool Value)
{
    FShowTraffic = Value;
    SendWhenLive(map::scripts::ShowLayer("ShowTraffic", "HideTraffic", Value));
}

void TMapOptions::SetShowBicycling(bool Value)
{
    FShowBicycling = Value;
    SendWhenLive(map::scripts::ShowLayer("ShowBicycling", "HideBicyling", Value));
}

void TMapOptions::SetShowPanoramio(bool Value)
{
    FShowPanoramio = Value;
    SendWhenLive(map::scripts::ShowLayer("ShowPanoramio", "HidePanoramio", Value));
}

void TStreetViewOptions::SetVisible(bool Value)
{
    // Kept even when nothing can be shown yet: DoMapTilesLoad reads the flag after the first tiles
    // and opens the panorama then.
    FVisible = Value;
    if (!FGeolith || !FGeolith->PageLive()) return;
    if (Value)
        OpenStreetView();
    else
        (void)FGeolith->ExecJScript(map::scripts::HideStreetView());
}

void TStreetViewOptions::OpenStreetView() const
{
    // Asks for a page window and not for PageLive, because DoMapTilesLoad calls this just before
    // it shows the browser, when PageLive is still false on a first launch.
    if (!FGeolith || !FGeolith->HasPageWindow() || FGeolith->ComponentState().Contains(csDesigning)) return;
    (void)FGeolith->ExecJScript(map::scripts::ShowStreetView(FDefaultLatitude, FDefaultLongitude, FHeading, FZoom, FPitch));
}

// ---------------------------------------------------------------- control

TGeolith::TGeolith(TComponent* AOwner) : TGeolithBrowser(AOwner)
{
    // The options exist before the browser does, since its callbacks store positions, zoom and map
    // type in them.
    FMapOptions = std::make_unique<TMapOptions>(this);
    FStreetViewOptions = std::make_unique<TStreetViewOptions>(this);
    FControlsOptions = std::make_unique<TControlsOptions>(this);
    SetColor(clWhite);
    // While designing, FPreloader stays null, so code that uses it must test it first, as
    // ShowPreloader does.
    if (!ComponentState().Contains(csDesigning)) CreatePreloader();
    FWebBrowser = new TNewWebBrowser(this);
    // Hidden until DoMapTilesLoad shows it, so the user sees the loading picture and not a
    // half-drawn page. PageLive is false for the same time.
    FWebBrowser->SetVisible(false);
    FWebBrowser->SetParent(this);
    FWebBrowser->SetAlign(alClient);
    FWebBrowser->SetApplicationObject(Application);
    // The drag-end handler uses FMarkers, which is created one line later. That works because no
    // page is loaded before Launch, so no marker event can arrive in between.
    ConnectBrowserEvents();
    FMarkers = std::make_unique<TMarkers>(this);
    SetBorderWidth(0);
    SetBounds(Left(), Top(), 400, 250);
}

TGeolith::~TGeolith()
{
    // Page calls still on their way are dropped: they must not reach an
    // owner that is going away while the markers' delete call is waited for.
    if (HasPageWindow()) FWebBrowser->Engine()->SetExternalMethods({});
    // The markers go first, while the browser can still hear their delete call.
    FMarkers->Clear();
    FMarkers.reset();
    delete FWebBrowser;
    // HasPageWindow tests this pointer, so any later question about the page gets a plain false
    // instead of reaching a deleted browser.
    FWebBrowser = nullptr;
    delete FPreloader;
    FPreloader = nullptr;
    // The options outlive the browser because its callbacks write into them.
    FMapOptions.reset();
    FStreetViewOptions.reset();
    FControlsOptions.reset();
}

int TGeolith::GetVersionNr() const { return (1 << 24) | (0 << 16) | (2 << 8) | 0; }

std::string TGeolith::Version() const
{
    // GetVersionNr is virtual, so a derived control that overrides it gets its own number printed
    // here.
    const int v = GetVersionNr();
    return IntToStr((v >> 24) & 0xFF) + "." + IntToStr((v >> 16) & 0xFF) + "." + IntToStr((v >> 8) & 0xFF) + "." +
           IntToStr(v & 0xFF);
}

TPoint TGeolith::CursorInBrowser(bool overMap) const
{
    if (!FWebBrowser || !FWebBrowser->Showing()) return {};
    // Asked of the display: while the pointer is over the browser's own view
    // the program's windows see none of its moves, so the position they last
    // recorded is where the pointer was before it entered the map.
    const TPoint at = FWebBrowser->ScreenToClient(ui::Backend().CursorPos());
    // The right and bottom edges are exclusive: in a browser 400 wide, X = 399 is inside and X =
    // 400 is not.
    const bool inside = at.X >= 0 && at.Y >= 0 && at.X < FWebBrowser->Width() && at.Y < FWebBrowser->Height();
    // With overMap false an outside position is kept, so a drag that runs past the left edge can
    // report X = -5. With overMap true the same position becomes (0, 0).
    return overMap && !inside ? TPoint{} : at;
}

void TGeolith::RaiseError(TErrorType ErrorType) { map::Raise(OnGeolithError, this, ErrorType); }

bool TGeolith::HasPageWindow() const { return FWebBrowser && FWebBrowser->HasDocument(); }

bool TGeolith::PageLive() const
{
    // Launch does not hide the browser again, so after the first tiles this can stay true while a
    // later page is loading.
    return HasPageWindow() && FWebBrowser->Visible() && !ComponentState().Contains(csDesigning);
}

void TGeolith::BuildMapPage(std::string& Text) const { Text = map::BuildMapPage(*FMapOptions, *FControlsOptions); }

void TGeolith::CreatePreloader()
{
    FPreloader = new TImage(this);
    FPreloader->SetAnimate(false);
    FPreloader->SetTransparent(true);
    FPreloader->SetVisible(false);
    FPreloader->SetParent(this);
    FPreloader->SetAlign(alClient);
    FPreloader->SetCenter(true);
    // A program built without the picture still has a map, only no animation.
    if (classes::ResourceExists("LOADER", "GIF")) {
        TResourceStream picture(0, "LOADER", "GIF");
        FPreloader->Picture().LoadFromStream(picture);
    }
}

void TGeolith::ShowPreloader(bool Show)
{
    // The picture is absent while designing. Below, the animation is switched together with
    // visibility, so it does not run unseen.
    if (!FPreloader) return;
    FPreloader->SetVisible(Show);
    FPreloader->SetAnimate(Show);
}

bool TGeolith::LoadPage(const std::string& page)
{
    // A blank page comes first because LoadFromString needs a document to write into. The wait
    // that follows is where callbacks and timers can run, which is why Launch guards against being
    // entered again.
    FWebBrowser->Navigate("about:blank");
    if (!FWebBrowser->WaitUntilComplete(FWebBrowser->Timeout())) return false;
    if (!FWebBrowser->HasDocument()) return false;
    return static_cast<bool>(FWebBrowser->LoadFromString(page, PageBaseUrl));
}

// True means that the page text was handed to the browser, not that the map is drawn;
// LaunchFinished turns true only with the first tiles report.
bool TGeolith::Launch()
{
    // A Launch from inside the wait of another (a callback or a timer) would
    // replace the page under it.
    if (FLaunching) {
        FLaunchAgain = true;
        return false;
    }
    FLaunching = true;
    FLaunchAgain = false;
    // The new page may report its first tiles before its load is done waiting
    // for; reports of the page it replaces no longer reach us.
    bLaunchFinish = false;
    // The old page's markers vanish with it. DoMapTilesLoad creates them again once the new page
    // has reported its tiles.
    FMarkers->PageReset();
    bool loaded = false;
    try {
        std::string page;
        BuildMapPage(page);
        if (FMapOptions->PreloaderVisible()) ShowPreloader(true);
        loaded = LoadPage(page);
    } catch (const std::exception&) {
        // An exception counts as a failed load. Letting it escape would leave FLaunching set, and
        // each later Launch would then return false at the top.
        loaded = false;
    }
    // Cleared before the error event and before the repeated Launch below; with the flag still
    // set, that repeat would only note itself and return false.
    FLaunching = false;
    if (!loaded) {
        // A failed launch must not leave the loading picture over the map.
        ShowPreloader(false);
        RaiseError(etVistraProblem);
        return false;
    }
    // However many requests came in during the load, they cost one more run: two language changes
    // while loading give a single rebuild with the second language. The caller gets the result of
    // that last run.
    return FLaunchAgain ? Launch() : true;
}

void TGeolith::TakePageView()
{
    // Goes to the browser directly because ExecJScript drops the answer's value and would raise an
    // error event, while here a missing answer simply leaves the options as they are.
    const web::Outcome answer = FWebBrowser->ExecScript(map::scripts::MapViewQuery());
    if (!answer) return;
    std::string view = answer.Value;
    std::erase(view, '"');  // the answer comes as a script string
    std::istringstream fields(view);
    // The page writes numbers with a decimal point; a program locale with a decimal comma would
    // stop reading 48.5 after the 48.
    fields.imbue(std::locale::classic());
    double latitude = 0, longitude = 0;
    int zoom = -1;
    // All three fields must be read before anything is stored, so a broken answer cannot change
    // half of the position. "48.5 2.25 12" gives latitude 48.5, longitude 2.25 and zoom 12.
    if (!(fields >> latitude >> longitude >> zoom) || !std::isfinite(latitude) || !std::isfinite(longitude)) return;
    FMapOptions->FDefaultLatitude = latitude;
    FMapOptions->FDefaultLongitude = longitude;
    // A zoom outside 0..21 is ignored on its own: with 30 the new centre is still taken and the
    // old zoom stays.
    if (zoom >= 0 && zoom <= 21) FMapOptions->FZoomMap = static_cast<TZoomMap>(zoom);
}

bool TGeolith::ExecJScript(const std::string& Script)
{
    if (!HasPageWindow()) return false;
    if (FWebBrowser->ExecScript(Script)) return true;
    RaiseError(etJavascriptError);
    return false;
}

void TGeolith::DoMapTilesLoad()
{
    // The page can report tiles many times, but only the first report after a Launch does the work
    // below. Launch clears the flag for the next page.
    if (bLaunchFinish) return;
    // Set before the steps below, so a further report that arrives while their scripts run is
    // ignored and the markers are not created twice.
    bLaunchFinish = true;
    if (HasPageWindow()) {
        (void)FWebBrowser->SetBodyStyle("overflow", "hidden");
        (void)FWebBrowser->SetBodyStyle("borderStyle", "none");
    }
    ShowPreloader(false);
    FMarkers->CreateAllInPage(false);
    if (FStreetViewOptions->Visible()) FStreetViewOptions->OpenStreetView();
    // Shown only after the markers and the panorama are in place. From here on PageLive can be
    // true and the setters that use SendWhenLive reach the page.
    FWebBrowser->SetVisible(true);
    // Raised last, so that a handler finds the map visible and its markers created.
    map::Raise(OnDownloadFinish, this);
}

std::unique_ptr<TGraphic> TGeolith::ScreenShot(TImgType ImgType)
{
    if (!HasPageWindow()) return nullptr;
    try {
        TBitmap work;
        work.SetHeight(Height());
        work.SetWidth(Width());
        const web::Outcome drawn = FWebBrowser->Snapshot(work);
        // The size is compared again after drawing, so a bitmap that no longer matches the control
        // is treated as a failure and not returned.
        if (drawn && work.Width() == Width() && work.Height() == Height()) {
            std::unique_ptr<TGraphic> result;
            switch (ImgType) {
            case itBitmap: result = std::make_unique<TBitmap>(); break;
            case itJpeg: result = std::make_unique<TJPEGImage>(); break;
            case itPng: result = std::make_unique<TPngImage>(); break;
            }
            // An ImgType outside the three cases leaves result null and ends in the same error
            // event as a failed drawing or an exception.
            if (result) {
                result->Assign(&work);
                return result;
            }
        }
    } catch (const std::exception&) {
    }
    RaiseError(etScreenshotProblem);
    return nullptr;
}

// Marker must not be null: it is dereferenced to build the script before ExecJScript checks
// whether there is a page.
bool TGeolith::CreateMapMarker(const TMarker* Marker) { return ExecJScript(map::CreateMarkerScript(*Marker)); }

// This call and the marker calls after it act on the page alone and leave the list in FMarkers as
// it is.
bool TGeolith::DeleteMapMarker(int Id) { return ExecJScript(map::scripts::DeleteMapMarker(Id)); }
bool TGeolith::DeleteAllMapMarker() { return ExecJScript(map::scripts::DeleteAllMapMarker()); }
bool TGeolith::openMarkerInfoWindowHtml(int Id, const std::string& HtmlText)
{
    return ExecJScript(map::scripts::OpenMarkerInfoWindowHtml(Id, HtmlText));
}
bool TGeolith::CloseMarkerInfoWindowHtml(int Id) { return ExecJScript(map::scripts::CloseMarkerInfoWindowHtml(Id)); }
bool TGeolith::StartMarkerBounceAnimation(int Id) { return ExecJScript(map::scripts::StartMarkerBounceAnimation(Id)); }
bool TGeolith::StopMarkerBounceAnimation(int Id) { return ExecJScript(map::scripts::StopMarkerBounceAnimation(Id)); }
// The default position is not changed here; it follows when the page reports the end of a move or
// when TakePageView asks for it.
bool TGeolith::MapPanTo(double Latitude, double Longitude) { return ExecJScript(map::scripts::MapPanTo(Latitude, Longitude)); }
bool TGeolith::MapPanBy(int X, int Y) { return ExecJScript(map::scripts::MapPanBy(X, Y)); }

void TGeolith::SwitchToStreetView()
{
    // The position has to be set before SetVisible, which opens the panorama at the street view's
    // defaults. There is no test for an unchanged flag, so calling this with street view already
    // visible opens it again at the map's position.
    FStreetViewOptions->SetDefaultLatitude(FMapOptions->DefaultLatitude());
    FStreetViewOptions->SetDefaultLongitude(FMapOptions->DefaultLongitude());
    FStreetViewOptions->SetVisible(true);
}

void TGeolith::SwitchToMap()
{
    // OnStreetViewMove keeps the street view's position current, so the map options take over the
    // place the user moved to.
    FMapOptions->SetDefaultLatitude(FStreetViewOptions->DefaultLatitude());
    FMapOptions->SetDefaultLongitude(FStreetViewOptions->DefaultLongitude());
    FStreetViewOptions->SetVisible(false);
}

// ---------------------------------------------------------------- callbacks

void TGeolith::ConnectBrowserEvents()
{
    TNewWebBrowser& b = *FWebBrowser;
    b.OnBeforeNavigate2 = [this](TObject*, const std::string&) { map::Raise(OnDownloadStart, this); };
    b.OnProgressChange = [this](TObject* sender, int progress, int progressMax) {
        map::Raise(OnDownloadProgress, sender, progress, progressMax);
    };
    // The member pointer is looked up when the event fires, not when it is connected. Handlers
    // assigned to the control after construction are therefore found.
    auto forwardMarker = [](TEventMarker TGeolith::*event, TGeolith* self) {
        return [self, event](const std::string& title, int id, double lat, double lng) {
            map::Raise(self->*event, title, id, lat, lng);
        };
    };
    b.OnMarkerClick = [this](const std::string& title, int id, double lat, double lng, TMouseButton button) {
        map::Raise(OnMarkerClick, title, id, lat, lng, button);
    };
    b.OnMarkerDblClick = forwardMarker(&TGeolith::OnMarkerDblClick, this);
    b.OnMarkerDragStart = forwardMarker(&TGeolith::OnMarkerDragStart, this);
    b.OnMarkerDrag = forwardMarker(&TGeolith::OnMarkerDrag, this);
    b.OnMarkerDragEnd = [this](const std::string& title, int id, double lat, double lng) {
        // Saving the markers or a new page must show them where the user left them.
        FMarkers->PageMoved(id, lat, lng);
        map::Raise(OnMarkerDragEnd, title, id, lat, lng);
    };
    b.OnMarkerMouseDown = forwardMarker(&TGeolith::OnMarkerMouseDown, this);
    b.OnMarkerMouseUp = forwardMarker(&TGeolith::OnMarkerMouseUp, this);
    b.OnMarkerMouseEnter = forwardMarker(&TGeolith::OnMarkerMouseEnter, this);
    b.OnMarkerMouseExit = forwardMarker(&TGeolith::OnMarkerMouseExit, this);
    b.OnMarkerInfoWindowCloseClick = [this](int id) { map::Raise(OnMarkerInfoWindowCloseClick, id); };

    // Map events carry where the cursor is over the browser. Clicks, moves
    // over the map, entering it and starting a drag happen with the cursor on
    // the map; leaving it and dragging on may take the cursor outside.
    enum class Cursor { OverMap, Anywhere };
    // The pixel coordinates sent by the page are ignored and the display is asked instead. Without
    // a handler it returns first and spares that question.
    auto forwardPosition = [](TPositionMap TGeolith::*event, TGeolith* self, Cursor where) {
        return [self, event, where](double lat, double lng, int, int) {
            if (!(self->*event)) return;
            const TPoint at = self->CursorInBrowser(where == Cursor::OverMap);
            (self->*event)(lat, lng, at.X, at.Y);
        };
    };
    b.OnMapClick = [this](double lat, double lng, int, int, TMouseButton button) {
        if (!OnMapClick) return;
        const TPoint at = CursorInBrowser(true);
        OnMapClick(lat, lng, at.X, at.Y, button);
    };
    b.OnMapDblClick = forwardPosition(&TGeolith::OnMapDblClick, this, Cursor::OverMap);
    // The browser repeats a mouse move when the page changes under a pointer
    // that stays (the map redrawn, a marker added): a move to where the last
    // one was reported is no move.
    b.OnMapMouseMove = [this](double lat, double lng, int, int) {
        if (!OnMapMouseMove) return;
        const TMouseMoveAt now{lat, lng, CursorInBrowser(true)};
        // Map position and cursor must both be equal to count as a repeat. If the map slides under
        // a pointer resting at (120, 80), the latitude or longitude differs and the move is
        // reported. An empty FLastMouseMove equals nothing, so the first move always passes.
        if (FLastMouseMove == now) return;
        // Recorded before the handler runs, because a handler that adds a marker can itself cause
        // the repeated move.
        FLastMouseMove = now;
        OnMapMouseMove(lat, lng, now.At.X, now.At.Y);
    };
    auto mouseEnter = forwardPosition(&TGeolith::OnMapMouseEnter, this, Cursor::OverMap);
    b.OnMapMouseEnter = [this, mouseEnter](double lat, double lng, int x, int y) {
        // Forgets the last move, so coming back to exactly the same spot is reported again.
        FLastMouseMove.reset();
        mouseEnter(lat, lng, x, y);
    };
    b.OnMapMouseExit = forwardPosition(&TGeolith::OnMapMouseExit, this, Cursor::Anywhere);
    b.OnMapMoveStart = forwardPosition(&TGeolith::OnMapMoveStart, this, Cursor::OverMap);
    b.OnMapMove = forwardPosition(&TGeolith::OnMapMove, this, Cursor::Anywhere);
    auto moveEnd = forwardPosition(&TGeolith::OnMapMoveEnd, this, Cursor::Anywhere);
    b.OnMapMoveEnd = [this, moveEnd](double lat, double lng, int x, int y) {
        // Written to the fields before the event, so a handler reading the options sees the new
        // centre and no script goes back to the page.
        FMapOptions->FDefaultLatitude = lat;
        FMapOptions->FDefaultLongitude = lng;
        moveEnd(lat, lng, x, y);
    };
    auto streetViewMove = forwardPosition(&TGeolith::OnStreetViewMove, this, Cursor::Anywhere);
    b.OnStreetViewMove = [this, streetViewMove](double lat, double lng, int x, int y) {
        FStreetViewOptions->FDefaultLatitude = lat;
        FStreetViewOptions->FDefaultLongitude = lng;
        streetViewMove(lat, lng, x, y);
    };
    b.OnMapZoomChange = [this](int level) {
        // The page's zoom is 0..21; anything else is not a level to store.
        if (level >= 0 && level <= 21) FMapOptions->FZoomMap = static_cast<TZoomMap>(level);
        // The event passes on the level as the page gave it: 25 leaves FZoomMap alone but still
        // reaches the handler as 25.
        map::Raise(OnMapZoomChange, level);
    };
    b.OnMapTypeChange = [this](int type) {
        // A number outside the known types is stored and reported as mtDefault, so the cast cannot
        // produce a value that the enum lacks.
        const TMapType mapType = type >= mtDefault && type <= mtTerrain ? static_cast<TMapType>(type) : mtDefault;
        FMapOptions->FMapType = mapType;
        map::Raise(OnMapTypeChange, mapType);
    };
    b.OnMapTilesLoad = [this](TObject*) { DoMapTilesLoad(); };
    b.OnMapIdle = [this](TObject*) { map::Raise(OnMapIdle, this); };
    b.OnVistraError = [this](TErrorType error) { RaiseError(error); };
}
