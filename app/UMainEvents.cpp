// The main window's map-event handlers: one event-log line each, and the marker left-click sequence.
#include "app/UMain.h"

#include "app/MapLibraryWatch.h"
#include "app/PositionText.h"
#include "app/UEvent.h"
#include "map/UGeolith.h"
#include "map/UGeolithMarkers.h"
#include "map/UGeolithScripts.h"
#include "platform/rtl/Numbers.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/EditControls.h"

#include <algorithm>

namespace {

// Ties the map control's events to the main window's handlers and turns them into lines in the
// event window. Some handlers do more than log: left clicks on the map and the end of a map move
// fill the position edits, and a zoom change moves the zoom bar. A left click on a marker raises
// it on the page, opens its info window, remembers that window's marker and selects the marker for
// the delete command; the end of a drag then uses the remembered marker to decide whether the
// window must follow. ConnectMapEvents has to run first, since the handlers are reached through
// the callbacks it assigns.
std::string HtmlEscaped(const std::string& text)
{
    // The result is built apart from the input in a single pass, so the ampersand of an entity
    // just written is not escaped again: "a<b & c" becomes "a&lt;b &amp; c". An empty text gives
    // an empty result.
    std::string result;
    for (char c : text) {
        switch (c) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        default: result += c;
        }
    }
    return result;
}

}  // namespace

// The callbacks capture the form itself, so the form must live as long as the map can still fire
// events. The map control must exist before this is called.
void TFrmMain::ConnectMapEvents()
{
    TGeolith& g = *Geolith1;
    g.OnDownloadStart = [this](TObject* s) { Geolith1DownloadStart(s); };
    g.OnDownloadFinish = [this](TObject* s) { Geolith1DownloadFinish(s); };
    g.OnDownloadProgress = [this](TObject* s, int p, int m) { Geolith1DownloadProgress(s, p, m); };
    g.OnMapIdle = [this](TObject* s) { Geolith1MapIdle(s); };
    // The button comes along, so one handler serves left and right clicks.
    g.OnMapClick = [this](double la, double lo, int x, int y, TMouseButton b) { Geolith1MapClick(la, lo, x, y, b); };
    g.OnMapDblClick = [this](double la, double lo, int x, int y) { Geolith1MapDblClick(la, lo, x, y); };
    g.OnMapMouseEnter = [this](double la, double lo, int x, int y) { Geolith1MapMouseEnter(la, lo, x, y); };
    g.OnMapMouseExit = [this](double la, double lo, int x, int y) { Geolith1MapMouseExit(la, lo, x, y); };
    g.OnMapMouseMove = [this](double la, double lo, int x, int y) { Geolith1MapMouseMove(la, lo, x, y); };
    g.OnMapMove = [this](double la, double lo, int x, int y) { Geolith1MapMove(la, lo, x, y); };
    g.OnMapMoveEnd = [this](double la, double lo, int x, int y) { Geolith1MapMoveEnd(la, lo, x, y); };
    g.OnMapMoveStart = [this](double la, double lo, int x, int y) { Geolith1MapMoveStart(la, lo, x, y); };
    g.OnStreetViewMove = [this](double la, double lo, int x, int y) { Geolith1StreetViewMove(la, lo, x, y); };
    g.OnMapTypeChange = [this](TMapType t) { Geolith1MapTypeChange(t); };
    g.OnMapZoomChange = [this](int level) { Geolith1MapZoomChange(level); };
    // The int passed as id is used by the handlers as the marker's index in the Markers
    // collection. It is not the lasting ID() of the item, which stays the same when other markers
    // are deleted.
    g.OnMarkerClick = [this](const std::string& t, int id, double la, double lo, TMouseButton b) {
        Geolith1MarkerClick(t, id, la, lo, b);
    };
    g.OnMarkerDblClick = [this](const std::string& t, int id, double la, double lo) { Geolith1MarkerDblClick(t, id, la, lo); };
    g.OnMarkerDrag = [this](const std::string& t, int id, double la, double lo) { Geolith1MarkerDrag(t, id, la, lo); };
    g.OnMarkerDragEnd = [this](const std::string& t, int id, double la, double lo) { Geolith1MarkerDragEnd(t, id, la, lo); };
    g.OnMarkerDragStart = [this](const std::string& t, int id, double la, double lo) { Geolith1MarkerDragStart(t, id, la, lo); };
    g.OnMarkerMouseDown = [this](const std::string& t, int id, double la, double lo) { Geolith1MarkerMouseDown(t, id, la, lo); };
    g.OnMarkerMouseEnter = [this](const std::string& t, int id, double la, double lo) {
        Geolith1MarkerMouseEnter(t, id, la, lo);
    };
    g.OnMarkerMouseExit = [this](const std::string& t, int id, double la, double lo) { Geolith1MarkerMouseExit(t, id, la, lo); };
    g.OnMarkerMouseUp = [this](const std::string& t, int id, double la, double lo) { Geolith1MarkerMouseUp(t, id, la, lo); };
    g.OnMarkerInfoWindowCloseClick = [this](int id) { Geolith1MarkerInfoWindowCloseClick(id); };
    // OnGeolithError stays unconnected: the page's failures are not the user's business.
}

void TFrmMain::Log(const std::string& Line)
{
    // Without an event window the line is dropped, so handlers may log before that window exists.
    if (FrmEvent) FrmEvent->MmEvents->Lines().Add(Line);
}

void TFrmMain::LogPosition(const char* Name, double Latitude, double Longitude, int X, int Y)
{
    // Builds lines such as "MapMove , Lat : ..., Long :..., X :10, Y :20" for a move reported at
    // pixel 10, 20.
    Log(std::string(Name) + " , Lat : " + FloatToStr(Latitude) + ", Long :" + FloatToStr(Longitude) + ", X :" +
        IntToStr(X) + ", Y :" + IntToStr(Y));
}

void TFrmMain::LogMarker(const char* Name, const std::string& Title, int Id, double Latitude, double Longitude)
{
    // The title comes last, so a comma inside it cannot be taken for the end of an earlier field.
    Log(std::string(Name) + " , Lat : " + FloatToStr(Latitude) + ", Long :" + FloatToStr(Longitude) +
        ", IdMarker :" + IntToStr(Id) + ", TitleMarker :" + Title);
}

int TFrmMain::MaxMarkerZIndex() const
{
    // Starting from 0 means that no markers, or only negative values, give 0; markers at -5, 3 and
    // 7 give 7.
    int highest = 0;
    for (int i = 0; i < Geolith1->Markers()->Count(); ++i) highest = std::max(highest, Geolith1->Markers()->Items(i)->Zindex());
    return highest;
}

void TFrmMain::Geolith1DownloadStart(TObject*)
{
    Log("DownloadStart");
    // Every launch navigates first: its page is watched for the map's library.
    FMapLibraryWatch->Start();
}
void TFrmMain::Geolith1DownloadFinish(TObject*) { Log("DownloadFinish"); }
void TFrmMain::Geolith1DownloadProgress(TObject*, int Progress, int ProgressMax)
{
    // The maximum is written before the progress, the reverse of the parameters: 30 of 100 reads
    // "Max :100, Current : 30".
    Log("DownloadProgress : Max :" + IntToStr(ProgressMax) + ", Current : " + IntToStr(Progress));
}
void TFrmMain::Geolith1MapIdle(TObject*) { Log("MapIdle"); }

void TFrmMain::Geolith1MapClick(double Latitude, double Longitude, int X, int Y, TMouseButton Button)
{
    // Any button but the left is logged as a right click.
    LogPosition(Button == mbLeft ? "LeftClick" : "RightClick", Latitude, Longitude, X, Y);
    // Only a left click picks a position; the others leave the edits as they were.
    if (Button != mbLeft) return;
    ELatitude->SetText(app::PositionText(Latitude));
    ELongitude->SetText(app::PositionText(Longitude));
}

void TFrmMain::Geolith1MapDblClick(double La, double Lo, int X, int Y) { LogPosition("DblClick", La, Lo, X, Y); }
void TFrmMain::Geolith1MapMouseEnter(double La, double Lo, int X, int Y) { LogPosition("MouseEnter", La, Lo, X, Y); }
void TFrmMain::Geolith1MapMouseExit(double La, double Lo, int X, int Y) { LogPosition("MouseExit", La, Lo, X, Y); }
void TFrmMain::Geolith1MapMouseMove(double La, double Lo, int X, int Y) { LogPosition("MouseMove", La, Lo, X, Y); }
void TFrmMain::Geolith1MapMove(double La, double Lo, int X, int Y) { LogPosition("MapMove", La, Lo, X, Y); }
void TFrmMain::Geolith1MapMoveEnd(double La, double Lo, int X, int Y)
{
    // MapMove only logs, so the edits are rewritten once at the end of a move and not at every
    // step of it.
    LogPosition("MapMoveEnd", La, Lo, X, Y);
    // The position edits show where the map now is.
    ELatitude->SetText(app::PositionText(La));
    ELongitude->SetText(app::PositionText(Lo));
}
void TFrmMain::Geolith1MapMoveStart(double La, double Lo, int X, int Y) { LogPosition("MapMoveStart", La, Lo, X, Y); }
void TFrmMain::Geolith1StreetViewMove(double La, double Lo, int X, int Y) { LogPosition("StreetViewMove", La, Lo, X, Y); }

void TFrmMain::Geolith1MapTypeChange(TMapType NewMapType)
{
    // Indexed by the map type's ordinal, so the order here must stay that of TMapType from
    // mtDefault to mtTerrain.
    static constexpr const char* names[] = {"Default", "Satellite", "Hybrid", "Terrain"};
    // A type outside the table is not logged, as reading its name would run past the array.
    if (NewMapType >= mtDefault && NewMapType <= mtTerrain) Log(std::string("MapTypeChanged : ") + names[NewMapType]);
}

void TFrmMain::Geolith1MapZoomChange(int NewLevel)
{
    Log("ZoomChange : " + IntToStr(NewLevel));
    // Carries a zoom made on the map itself over to the zoom bar, so both show the same level.
    TrbZoom->SetPosition(NewLevel);
}

void TFrmMain::Geolith1MarkerClick(const std::string& MarkerTitle, int IdMarker, double Latitude, double Longitude,
                                   TMouseButton Button)
{
    // Logged before the checks below, so clicks with another button or an unknown index show up
    // too.
    Log(std::string(Button == mbLeft ? "MarkerLeftClick" : "MarkerRightClick") + " , Title :" + MarkerTitle +
        ", IdMarker :" + IntToStr(IdMarker));
    if (Button != mbLeft) return;
    // The page reports -1 for a marker it no longer finds; such a click names no marker of ours.
    TMarkers& markers = *Geolith1->Markers();
    // The upper bound matters as well: Items must not be asked for an index the collection does
    // not hold.
    if (IdMarker < 0 || IdMarker >= markers.Count()) return;
    TMarker* marker = markers.Items(IdMarker);
    // The click brings the marker to the front of the page's stacking, above every
    // marker's own z-index and every marker raised before it; the marker keeps the
    // z-index it was given (typed, or read from its file), which is what a save writes.
    FFrontZindex = std::max(FFrontZindex, MaxMarkerZIndex()) + 1;
    // Sent straight to the page, leaving the collection's z-index alone. With own values up to 7
    // and the last raise at 12, this click uses 13 and the next one 14.
    Geolith1->ExecJScript(map::scripts::MarkerSetZIndex(IdMarker, FFrontZindex));
    ShowMarkerPlace(MarkerTitle, IdMarker, Latitude, Longitude);
    // The ID is kept, not the index, because deleting an earlier marker shifts the indexes.
    // Geolith1MarkerDragEnd compares against it.
    FInfoWindowMarkerID = marker->ID();
    SelectMarker(IdMarker);
}

// The index must be valid: it goes to Items unchecked, so callers test it first, as
// Geolith1MarkerClick does.
void TFrmMain::SelectMarker(int Index)
{
    // The index tells the delete command that something was selected (-1 means nothing); the ID
    // below finds the marker. If marker 5 is selected and marker 2 goes, the selected one stands
    // at 4 and is still found.
    DeleteMarker = Index;
    FDeleteMarkerID = Geolith1->Markers()->Items(Index)->ID();
}

void TFrmMain::Geolith1MarkerDblClick(const std::string& MarkerTitle, int IdMarker, double, double)
{
    Log("MarkerDblClick , Title :" + MarkerTitle + ", IdMarker :" + IntToStr(IdMarker));
}

void TFrmMain::Geolith1MarkerDrag(const std::string& T, int Id, double La, double Lo) { LogMarker("MarkerDrag", T, Id, La, Lo); }
void TFrmMain::Geolith1MarkerDragEnd(const std::string& T, int Id, double La, double Lo)
{
    LogMarker("MarkerDragEnd", T, Id, La, Lo);
    TMarkers& markers = *Geolith1->Markers();
    // A drag of a marker the collection does not hold is logged but changes nothing else.
    if (Id < 0 || Id >= markers.Count()) return;
    // A marker moved by hand counts as a change, just as one added or deleted does.
    NoteMarkersChanged();
    // The marker's open info window and the position edits follow it to its new place.
    if (markers.Items(Id)->ID() == FInfoWindowMarkerID) ShowMarkerPlace(T, Id, La, Lo);
    else {
        // Another marker's window, or none, is open: only the edits follow, so a drag never opens
        // a window by itself.
        ELatitude->SetText(app::PositionText(La));
        ELongitude->SetText(app::PositionText(Lo));
    }
}

// Id is an index the caller has already checked against the collection.
void TFrmMain::ShowMarkerPlace(const std::string& Title, int Id, double Latitude, double Longitude)
{
    const std::string lat = app::PositionText(Latitude);
    const std::string lng = app::PositionText(Longitude);
    // The window takes HTML, so the title is escaped: a marker named "A<B" would otherwise start a
    // tag. The coordinates are the same texts the edits get.
    Geolith1->openMarkerInfoWindowHtml(Id, "<b><font face=arial size=1>" + HtmlEscaped(Title) + "<br />" "Lat : " + lat +
                                               "<br />" "Lon : " + lng + "</b><br />");
    ELatitude->SetText(lat);
    ELongitude->SetText(lng);
}

void TFrmMain::Geolith1MarkerDragStart(const std::string& T, int Id, double La, double Lo) { LogMarker("MarkerDragStart", T, Id, La, Lo); }
void TFrmMain::Geolith1MarkerMouseDown(const std::string& T, int Id, double La, double Lo) { LogMarker("MarkerMouseDown", T, Id, La, Lo); }
void TFrmMain::Geolith1MarkerMouseEnter(const std::string& T, int Id, double La, double Lo) { LogMarker("MarkerMouseEnter", T, Id, La, Lo); }
void TFrmMain::Geolith1MarkerMouseExit(const std::string& T, int Id, double La, double Lo) { LogMarker("MarkerMouseExit", T, Id, La, Lo); }
void TFrmMain::Geolith1MarkerMouseUp(const std::string& T, int Id, double La, double Lo) { LogMarker("MarkerMouseUp", T, Id, La, Lo); }

void TFrmMain::Geolith1MarkerInfoWindowCloseClick(int IdMarker)
{
    Log("MarkerInfoWindowCloseClick , , IdMarker :" + IntToStr(IdMarker));
    // -1 stands for no open window; without this reset the next drag of that marker would open the
    // window again.
    FInfoWindowMarkerID = -1;
}
