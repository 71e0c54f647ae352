// The map page template and the filling of its placeholders.
#include "map/UGeolithPage.h"

#include "map/UGeolith.h"
#include "map/UGeolithControls.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace map {
namespace {

// Values the page reads as booleans, numbers, layers or library constants are
// written bare: a quoted "false" would be a true string in script. The marker
// listeners are made outside createMapMarker, whose parameters lat and lng
// would otherwise hide the globals the listeners report. The page is a map,
// not text: Ctrl+A or a drag over it selects nothing.
constexpr std::string_view PageTemplate = R"PAGE(<!DOCTYPE html>
<html>
<head>
<meta name="viewport" content="width=device-width, initial-scale=1.0, user-scalable=no" />
<meta http-equiv="content-type" content="text/html; charset=UTF-8" />
<style type="text/css">
html, body, #map_canvas { margin: 0; padding: 0; height: 100% }
html, body { -webkit-user-select: none; user-select: none }
</style>
<script type="text/javascript" src="http://%host%/maps/api/js?sensor=false&v=3.5&libraries=panoramio&language=%lang%"></script>
<script type="text/javascript">
var map;
var streetviewService;
var streetviewPanorama;
var allmarkers = [];
var allinfowindows = [];
var trafficLayer;
var bicyclingLayer;
var panoramioLayer;

function setzoommap(newzoom) {
  if (Number(map.getZoom()) != Number(newzoom)) {
    map.setZoom(Number(newzoom));
  }
}

function showStreetview(lat, lng, valhead, valzm, valptch) {
  var point = new google.maps.LatLng(parseFloat(lat), parseFloat(lng));
  streetviewPanorama.setPov({ heading: Number(valhead), zoom: Number(valzm), pitch: Number(valptch) });
  streetviewService.getPanoramaByLocation(point, 100, processStreeviewData);
}

function processStreeviewData(data, status) {
  if (status == google.maps.StreetViewStatus.OK) {
    streetviewPanorama.setPano(data.location.pano);
    streetviewPanorama.setVisible(true);
  } else {
    streetviewPanorama.setVisible(false);
    if (status == google.maps.StreetViewStatus.UNKNOWN_ERROR) {
      window.external.ExternalVistraError(4);
    } else {
      window.external.ExternalVistraError(5);
    }
  }
}

function locateMarker(marker) {
  for (var i = 0; i < allmarkers.length; i++) {
    if (allmarkers[i] == marker) { IdMarker = i; }
  }
  ptmarker = marker.getPosition();
  lat = Number(ptmarker.lat());
  lng = Number(ptmarker.lng());
  title = marker.getTitle();
}

function addMarkerListener(marker, name, reset, method, button) {
  google.maps.event.addListener(marker, name, function() {
    if (reset) { IdMarker = -1; }
    locateMarker(this);
    if (button === undefined) {
      window.external[method](title, IdMarker, lat, lng);
    } else {
      window.external[method](title, IdMarker, lat, lng, button);
    }
  });
}

function createMapMarker(lat, lng, html, drag, vis, clickble, flaticon, dropanimation, imageicon, index) {
  var options = {
    position: new google.maps.LatLng(parseFloat(lat), parseFloat(lng)),
    map: map,
    title: html,
    draggable: drag,
    visible: vis,
    clickable: clickble,
    flat: flaticon,
    icon: imageicon,
    zIndex: index
  };
  if (dropanimation) { options.animation = google.maps.Animation.DROP; }
  var marker = new google.maps.Marker(options);
  var infowindow = new google.maps.InfoWindow({ content: "" });
  allmarkers.push(marker);
  allinfowindows.push(infowindow);

  google.maps.event.addListener(infowindow, "closeclick", function() {
    IdMarker = -1;
    for (var i = 0; i < allinfowindows.length; i++) {
      if (allinfowindows[i] == this) { IdMarker = i; }
    }
    window.external.ExternalMarkerInfoWindowCloseClick(IdMarker);
  });
  addMarkerListener(marker, "click", true, "ExternalMarkerClick", 0);
  addMarkerListener(marker, "rightclick", true, "ExternalMarkerClick", 1);
  addMarkerListener(marker, "dblclick", true, "ExternalMarkerDblClick");
  addMarkerListener(marker, "dragstart", false, "ExternalMarkerDragStart");
  addMarkerListener(marker, "drag", false, "ExternalMarkerDrag");
  addMarkerListener(marker, "dragend", false, "ExternalMarkerDragEnd");
  addMarkerListener(marker, "mousedown", false, "ExternalMarkerMouseDown");
  addMarkerListener(marker, "mouseout", false, "ExternalMarkerMouseExit");
  addMarkerListener(marker, "mouseover", false, "ExternalMarkerMouseEnter");
  addMarkerListener(marker, "mouseup", false, "ExternalMarkerMouseUp");
}

function validMarker(IdMarker) {
  if (IdMarker < allmarkers.length) { return true; }
  window.external.ExternalVistraError(3);
  return false;
}

function startMarkerBounceAnimation(IdMarker) {
  if (validMarker(IdMarker)) { allmarkers[IdMarker].setAnimation(google.maps.Animation.BOUNCE); }
}

function stopMarkerBounceAnimation(IdMarker) {
  if (validMarker(IdMarker)) { allmarkers[IdMarker].setAnimation(null); }
}

function deleteMapMarker(IdMarker) {
  if (validMarker(IdMarker)) {
    allinfowindows[IdMarker].close();
    allmarkers[IdMarker].setMap(null);
    allmarkers.splice(IdMarker, 1);
    allinfowindows.splice(IdMarker, 1);
  }
}

function openMarkerInfoWindowHtml(IdMarker, html) {
  if (validMarker(IdMarker)) {
    allinfowindows[IdMarker].setContent(html);
    allinfowindows[IdMarker].open(map, allmarkers[IdMarker]);
  }
}

function closeMarkerInfoWindowHtml(IdMarker) {
  if (validMarker(IdMarker)) { allinfowindows[IdMarker].close(); }
}

function deleteAllMapMarker() {
  for (var i = 0; i < allmarkers.length; i++) {
    allinfowindows[i].close();
    allmarkers[i].setMap(null);
  }
  allmarkers = [];
  allinfowindows = [];
}

function ShowTraffic() { trafficLayer.setMap(map); }
function HideTraffic() { trafficLayer.setMap(null); }
function ShowBicycling() { bicyclingLayer.setMap(map); }
function HideBicyling() { bicyclingLayer.setMap(null); }
function ShowPanoramio() { panoramioLayer.setMap(map); }
function HidePanoramio() { panoramioLayer.setMap(null); }

function addPositionListener(name, report) {
  google.maps.event.addListener(map, name, function(event) {
    if (event && event.latLng) { report(event.latLng.lat(), event.latLng.lng()); }
  });
}

function addCenterListener(name, report) {
  google.maps.event.addListener(map, name, function() {
    var center = map.getCenter();
    report(center.lat(), center.lng());
  });
}

function initialize() {
  var myOptions = {
    navigationControlOptions: { style: google.maps.NavigationControlStyle.%controlstype% },
    panControl: %panControl%,
    panControlOptions: { position: google.maps.ControlPosition.%panControlPosition% },
    zoomControl: %zoomControl%,
    zoomControlOptions: { position: google.maps.ControlPosition.%zoomControlPosition%, style: google.maps.ZoomControlStyle.%zoomControlStyle% },
    mapTypeControl: %mapTypeControl%,
    mapTypeControlOptions: { position: google.maps.ControlPosition.%mapTypeControlPosition%, style: google.maps.MapTypeControlStyle.%mapTypeControlStyle% },
    scaleControl: %scaleControl%,
    scaleControlOptions: { position: google.maps.ControlPosition.%scaleControlPosition% },
    streetViewControl: %streetViewControl%,
    streetViewControlOptions: { position: google.maps.ControlPosition.%streetViewControlPosition% },
    overviewMapControl: %overviewMapControl%,
    overviewMapControlOptions: { opened: %overviewMapControlOpened% },
    disableDoubleClickZoom: %disableDoubleClickZoom%,
    draggable: %draggable%,
    keyboardShortcuts: %keyboardShortcuts%,
    scrollwheel: %scrollwheel%,
    disableDefaultUI: %disableDefaultUI%,
    zoom: %zoom%,
    center: new google.maps.LatLng(%latitude%, %longitude%),
    mapTypeId: google.maps.MapTypeId.%maptype%
  };
  streetviewService = new google.maps.StreetViewService();
  trafficLayer = new google.maps.TrafficLayer();
  bicyclingLayer = new google.maps.BicyclingLayer();
  panoramioLayer = new google.maps.panoramio.PanoramioLayer();
  map = new google.maps.Map(document.getElementById("map_canvas"), myOptions);
  trafficLayer.setMap(%showtraffic%);
  bicyclingLayer.setMap(%showbicycling%);
  panoramioLayer.setMap(%showpanoramio%);

  google.maps.event.addListener(map, "tilesloaded", function() {
    streetviewPanorama = map.getStreetView();
    google.maps.event.addListener(streetviewPanorama, "position_changed", function() {
      NewPosition = streetviewPanorama.getPosition();
      window.external.ExternalStreetViewMove(NewPosition.lat(), NewPosition.lng());
    });
    window.external.ExternalMapTilesLoad();
  });
  addPositionListener("click", function(lat, lng) { window.external.ExternalMapClick(lat, lng, 0); });
  addPositionListener("rightclick", function(lat, lng) { window.external.ExternalMapClick(lat, lng, 1); });
  addPositionListener("dblclick", function(lat, lng) { window.external.ExternalMapDblClick(lat, lng); });
  addPositionListener("mousemove", function(lat, lng) { window.external.ExternalMapMouseMove(lat, lng); });
  addPositionListener("mouseout", function(lat, lng) { window.external.ExternalMapMouseExit(lat, lng); });
  addPositionListener("mouseover", function(lat, lng) { window.external.ExternalMapMouseEnter(lat, lng); });
  addCenterListener("dragstart", function(lat, lng) { window.external.ExternalMapMoveStart(lat, lng); });
  addCenterListener("drag", function(lat, lng) { window.external.ExternalMapMove(lat, lng); });
  addCenterListener("dragend", function(lat, lng) { window.external.ExternalMapMoveEnd(lat, lng); });
  google.maps.event.addListener(map, "idle", function() { window.external.ExternalMapIdle(); });
  google.maps.event.addListener(map, "maptypeid_changed", function() {
    var type = map.getMapTypeId();
    var n = 0;
    if (type == google.maps.MapTypeId.SATELLITE) { n = 1; }
    else if (type == google.maps.MapTypeId.HYBRID) { n = 2; }
    else if (type == google.maps.MapTypeId.TERRAIN) { n = 3; }
    window.external.ExternalMapTypeChanged(n);
  });
  google.maps.event.addListener(map, "zoom_changed", function() { window.external.ExternalMapZoomChange(map.getZoom()); });
}

google.maps.event.addDomListener(window, "load", initialize);
</script>
</head>
<body>
<div id="map_canvas"></div>
</body>
</html>
)PAGE";

// Returns a new string with every occurrence replaced, ignoring case. The percent sign at both
// ends is part of the placeholder, which keeps similar names apart: "%zoom%" does not match inside
// "%zoomControl%" or "%zoomControlStyle%". Because BuildMapPage runs these passes one after
// another over the whole text, an inserted value must not itself contain a placeholder that a
// later pass looks for.
std::string Replace(std::string_view text, std::string_view placeholder, std::string_view value)
{
    return StringReplace(text, placeholder, value, rfReplaceAll | rfIgnoreCase);
}

// Gives the argument for a layer's setMap call in the page's initialize function. "map" is the
// page's own global variable and must stay unquoted; "null" leaves the layer off the map. With
// traffic shown the line becomes trafficLayer.setMap(map), which works because initialize assigns
// map before it reaches the layer calls.
std::string Layer(bool shown) { return shown ? "map" : "null"; }

}  // namespace

// Gives the page with only the host filled in; the other placeholders are still there for
// BuildMapPage. The reference names one shared string, so callers that want to fill it must take a
// copy.
const std::string& MapPageTemplate()
{
    // The lambda runs on the first call only, and the language guarantees that this happens once
    // even when several threads arrive together. Later calls skip both the host replacement and
    // the line-end pass.
    static const std::string page = [] {
        // The host depends on neither the map options nor the controls, so it can be settled here
        // once instead of for each page.
        std::string text = Replace(PageTemplate, "%host%", MapLibraryHost);
        // Swaps each line feed for a carriage return, one character for one, so the length stays
        // the same. HTML and JavaScript both accept a lone carriage return as a line end. Code
        // that searches the finished page must not look for "\n", as none is left.
        std::replace(text.begin(), text.end(), '\n', '\r');
        return text;
    }();
    return page;
}

// Fills the template in successive passes, each working on the result of the one before. Together
// with the host filled earlier, the passes cover every placeholder of the template; a new
// placeholder needs its own pass here, or its raw text ends up in the script and breaks it. All
// six controls of c must be present, since their pointers are used without a check.
std::string BuildMapPage(const TMapOptions& m, const TControlsOptions& c)
{
    // A copy, so that the shared template keeps its placeholders for the next page.
    std::string page = MapPageTemplate();
    // The number stands bare as an argument of LatLng, so it needs a point as decimal sign
    // whatever the local settings are: with a comma, 48,5 would be read as two arguments.
    page = Replace(page, "%latitude%", NumberText(m.DefaultLatitude()));
    page = Replace(page, "%longitude%", NumberText(m.DefaultLongitude()));
    // The cast makes IntToStr write a plain whole number, which the page takes as its starting
    // zoom.
    page = Replace(page, "%zoom%", IntToStr(static_cast<int>(m.ZoomMap())));
    // The name completes the expression google.maps.NavigationControlStyle. in the page, so it has
    // to be the bare name of a library constant, without quotes. The map type, the control styles
    // and the positions below are inserted in the same way.
    page = Replace(page, "%controlstype%", ControlsTypeName(c.ControlsType()));
    page = Replace(page, "%draggable%", BoolText(m.Draggable()));
    page = Replace(page, "%disableDoubleClickZoom%", BoolText(m.DisableDoubleClickZoom()));
    // Passed on without inversion, since the page option is negative too: DisableControls set
    // means disableDefaultUI is true. The keyboard option on the next line is positive on both
    // sides.
    page = Replace(page, "%disableDefaultUI%", BoolText(m.DisableControls()));
    page = Replace(page, "%keyboardShortcuts%", BoolText(m.EnableKeyboard()));
    page = Replace(page, "%scrollwheel%", BoolText(m.ScrollWheel()));
    // Layers take "map" or "null" instead of a boolean, because the value goes straight into
    // setMap.
    page = Replace(page, "%showtraffic%", Layer(m.ShowTraffic()));
    page = Replace(page, "%showbicycling%", Layer(m.ShowBicycling()));
    page = Replace(page, "%showpanoramio%", Layer(m.ShowPanoramio()));
    page = Replace(page, "%maptype%", MapTypeName(m.MapType()));
    // For the default language the whole parameter goes, including its "&", so the library address
    // ends after "libraries=panoramio" and the library picks the language itself. Removing only
    // the placeholder would leave an empty "language=" behind. The searched text must stay
    // identical to the one in the template, or the default case would find nothing to remove.
    if (m.Language() == lnDefault)
        page = Replace(page, "&language=%lang%", "");
    else
        page = Replace(page, "%lang%", LanguageCode(m.Language()));

    // The keys filled from here on are the option names the control classes pass to their base,
    // such as "panControl". A later SetVisible on a live page therefore changes the same option
    // that this page starts with.
    page = Replace(page, "%panControl%", BoolText(c.PanControl()->Visible()));
    // Visibility and position are filled separately, so a hidden control still carries its
    // position into the page and has it when it is shown later.
    page = ReplaceControlPosition(page, "%panControlPosition%", c.PanControl()->Position());
    page = Replace(page, "%zoomControl%", BoolText(c.ZoomControl()->Visible()));
    page = ReplaceControlPosition(page, "%zoomControlPosition%", c.ZoomControl()->Position());
    page = Replace(page, "%zoomControlStyle%", ZoomStyleName(c.ZoomControl()->Style()));
    page = Replace(page, "%mapTypeControl%", BoolText(c.MapTypeControl()->Visible()));
    page = ReplaceControlPosition(page, "%mapTypeControlPosition%", c.MapTypeControl()->Position());
    page = Replace(page, "%mapTypeControlStyle%", MapTypeStyleName(c.MapTypeControl()->Style()));
    page = Replace(page, "%scaleControl%", BoolText(c.ScaleControl()->Visible()));
    page = ReplaceControlPosition(page, "%scaleControlPosition%", c.ScaleControl()->Position());
    page = Replace(page, "%streetViewControl%", BoolText(c.StreetViewControl()->Visible()));
    page = ReplaceControlPosition(page, "%streetViewControlPosition%", c.StreetViewControl()->Position());
    // The overview map has an opened state where the other controls have a position. With the
    // defaults the page gets overviewMapControl true and opened false.
    page = Replace(page, "%overviewMapControl%", BoolText(c.OverviewMapControl()->Visible()));
    page = Replace(page, "%overviewMapControlOpened%", BoolText(c.OverviewMapControl()->Open()));
    return page;
}

}  // namespace map

// Puts the library's name for Position in place of Placeholder and returns the new text; Text
// itself is not changed, and a placeholder that does not occur leaves the result equal to it. The
// template already supplies the "google.maps.ControlPosition." in front, so only the last part is
// inserted.
std::string ReplaceControlPosition(std::string_view Text, std::string_view Placeholder, TControlPosition Position)
{
    // Replace sits in the unnamed namespace inside map, so it can be reached as map::Replace, but
    // only within this source file. The qualification is needed because this function stands
    // outside map.
    return map::Replace(Text, Placeholder, map::ControlPositionName(Position));
}
