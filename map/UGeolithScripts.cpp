// The script texts of the map control, its markers and its option objects.
#include "map/UGeolithScripts.h"

#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/web/ScriptText.h"

namespace map::scripts {
namespace {

// Builds the JavaScript statements that the map control sends to its page, as plain strings;
// nothing here runs them or keeps state between calls. Integers pass through Int, coordinates
// through NumberText, flags through BoolText and free text through Literal, while enum values
// become names pasted behind a google.maps prefix. Marker setters share MarkerCall and control
// options share NestedOption, so the punctuation of each shape sits in one place. Option names and
// layer calls are pasted in unquoted, so callers must pass valid script identifiers.
std::string Int(int value) { return IntToStr(value); }

// The result brings its own quotes, so callers paste it in bare; adding quotes around it would
// break the statement.
std::string Literal(std::string_view text) { return web::ScriptStringLiteral(text); }

// The call must bring its own semicolon: index 2 with "setFlat(true);" gives
// "allmarkers[2].setFlat(true);". The index has to name a live entry of the page's array, or the
// script fails on an undefined value.
std::string MarkerCall(int index, std::string_view call) { return "allmarkers[" + Int(index) + "]." + std::string(call); }

// The shape the control setters share; the blanks are part of the text.
std::string NestedOption(std::string_view options, std::string_view key, std::string_view value)
{
    // With "overviewMapControlOptions", "opened" and "true" this gives "map.setOptions( {
    // overviewMapControlOptions: {    opened: true  }} );". The value goes in unquoted, so it can
    // be a constant's path as well as a literal.
    return "map.setOptions( {  " + std::string(options) + ": {    " + std::string(key) + ": " + std::string(value) +
           "  }} );";
}

}  // namespace

std::string CreateMapMarker(const MarkerValues& m)
{
    // The page function takes these by position, so the order of the five flags is part of the
    // contract. Coordinates travel as quoted strings here, unlike the bare numbers in MapPanTo.
    return "createMapMarker(\"" + NumberText(m.Latitude) + "\", \"" + NumberText(m.Longitude) + "\", " +
           Literal(m.Title) + ", " + BoolText(m.Draggable) + ", " + BoolText(m.Visible) + ", " +
           BoolText(m.Clickable) + ", " + BoolText(m.Flat) + ", " + BoolText(m.InitialDropAnimation) + ", " +
           Literal(m.Icon) + " , " + Int(m.Zindex) + " );";
}

std::string DeleteMapMarker(int Id) { return "deleteMapMarker(" + Int(Id) + ");"; }
std::string DeleteAllMapMarker() { return "deleteAllMapMarker();"; }

std::string OpenMarkerInfoWindowHtml(int Id, std::string_view HtmlText)
{
    return "openMarkerInfoWindowHtml(" + Int(Id) + "," + Literal(HtmlText) + ");";
}

std::string CloseMarkerInfoWindowHtml(int Id) { return "closeMarkerInfoWindowHtml(" + Int(Id) + ");"; }
std::string StartMarkerBounceAnimation(int Id) { return "startMarkerBounceAnimation(" + Int(Id) + ");"; }
std::string StopMarkerBounceAnimation(int Id) { return "stopMarkerBounceAnimation(" + Int(Id) + ");"; }

std::string MapPanTo(double Latitude, double Longitude)
{
    return "map.panTo(new google.maps.LatLng(" + NumberText(Latitude) + ", " + NumberText(Longitude) + "));";
}

std::string MapPanBy(int X, int Y) { return "map.panBy(" + Int(X) + ", " + Int(Y) + ");"; }

std::string ReportCenterWhenIdle()
{
    // addListenerOnce drops the listener after its first event, so each run of this script yields
    // one report. The host must expose ExternalMapMoveEnd on window.external.
    return "google.maps.event.addListenerOnce(map, \"idle\", function() { var c = map.getCenter(); "
           "window.external.ExternalMapMoveEnd(c.lat(), c.lng()); });";
}

std::string MapViewQuery()
{
    // The function wrapper keeps c out of the page's globals and makes the whole text one
    // expression, whose value is the answer, such as "52.5 13.4 8".
    return "(function() { var c = map.getCenter(); return c.lat() + \" \" + c.lng() + \" \" + map.getZoom(); })()";
}

std::string MarkerSetPosition(int Index, double Latitude, double Longitude)
{
    return MarkerCall(Index, "setPosition(new google.maps.LatLng(" + NumberText(Latitude) + "," +
                                 NumberText(Longitude) + "));");
}

std::string MarkerSetTitle(int Index, std::string_view Title)
{
    return MarkerCall(Index, "setTitle(" + Literal(Title) + ");");
}

std::string MarkerSetVisible(int Index, bool Value) { return MarkerCall(Index, "setVisible(" + BoolText(Value) + ");"); }
std::string MarkerSetDraggable(int Index, bool Value)
{
    return MarkerCall(Index, "setDraggable(" + BoolText(Value) + ");");
}
std::string MarkerSetClickable(int Index, bool Value)
{
    return MarkerCall(Index, "setClickable(" + BoolText(Value) + ");");
}
std::string MarkerSetFlat(int Index, bool Value) { return MarkerCall(Index, "setFlat(" + BoolText(Value) + ");"); }
std::string MarkerSetZIndex(int Index, int Zindex) { return MarkerCall(Index, "setZIndex(" + Int(Zindex) + ");"); }

std::string MapSetBooleanOption(std::string_view Name, bool Value)
{
    return "map.setOptions( {" + std::string(Name) + ":" + BoolText(Value) + "} );";
}

std::string MapSetMapType(TMapType MapType)
{
    return "map.setMapTypeId(google.maps.MapTypeId." + std::string(MapTypeName(MapType)) + ");";
}

std::string SetZoomMap(int Zoom) { return "setzoommap(" + Int(Zoom) + ");"; }

std::string ShowLayer(std::string_view ShowCall, std::string_view HideCall, bool Show)
{
    // Both calls are bare function names; the parentheses are added here to the chosen one.
    return std::string(Show ? ShowCall : HideCall) + "();";
}

std::string ShowStreetView(double Latitude, double Longitude, int Heading, int Zoom, int Pitch)
{
    return "showStreetview(\"" + NumberText(Latitude) + "\", \"" + NumberText(Longitude) + "\", " + Int(Heading) +
           ", " + Int(Zoom) + ", " + Int(Pitch) + " );";
}

// Reaches straight for the page's streetviewPanorama variable, so that object must exist when the
// script runs.
std::string HideStreetView() { return "streetviewPanorama.setVisible(false);"; }

std::string ControlPositionOption(std::string_view ControlOptions, TControlPosition Position)
{
    return NestedOption(ControlOptions, "position",
                        "google.maps.ControlPosition." + std::string(ControlPositionName(Position)));
}

std::string ZoomControlStyleOption(TZoomStyle Style)
{
    return NestedOption("zoomControlOptions", "style", "google.maps.ZoomControlStyle." + std::string(ZoomStyleName(Style)));
}

std::string MapTypeControlStyleOption(TMapTypeStyle Style)
{
    return NestedOption("mapTypeControlOptions", "style",
                        "google.maps.MapTypeControlStyle." + std::string(MapTypeStyleName(Style)));
}

std::string OverviewOpenedOption(bool Opened) { return NestedOption("overviewMapControlOptions", "opened", BoolText(Opened)); }

std::string ControlsTypeOption(TControlsType ControlsType)
{
    return NestedOption("navigationControlOptions", "style",
                        "google.maps.NavigationControlStyle." + std::string(ControlsTypeName(ControlsType)));
}

}  // namespace map::scripts
