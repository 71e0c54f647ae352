// The main window's menu: seven menus with their toggle and radio items, tags and handlers.
#include "app/UMain.h"

#include "map/UGeolith.h"
#include "map/UGeolithControls.h"
#include "platform/ui/Menus.h"

#include <utility>

namespace {

// Builds the main window's menu tree and attaches it to the form. A small builder creates each
// item, sets its look and check mark, and ties its click to a method of the form. Radio items
// carry an enumerator in their tag, which the click handler casts back to set the map's option;
// toggles are read by their check mark instead. The starting marks are taken from the map control,
// so that control and its options must exist before BuildMainMenu runs.
enum class TItemKind { Plain, Toggle, Radio };

using THandler = void (TFrmMain::*)(TObject*);

// Needed only while the menu is built: the items and their click callbacks keep no reference to
// the builder, so it can be a local variable.
class TMenuBuilder {
public:
    explicit TMenuBuilder(TFrmMain& form) : FForm(form) {}

    // With only a parent and a caption this makes a heading for a submenu. The returned item
    // serves as parent for further items or is kept in a member of the form.
    TMenuItem* Add(TMenuItem* parent, const std::string& caption, THandler handler = nullptr,
                   TItemKind kind = TItemKind::Plain, bool checked = false, int tag = 0,
                   const std::string& name = {})
    {
        // The form is the owner and frees the item; the parent given below only decides where it
        // appears.
        auto* item = new TMenuItem(&FForm);
        // Items without a name, such as the sixty position items, keep the one they are created
        // with.
        if (!name.empty()) item->SetName(name);
        item->SetCaption(caption);
        item->SetTag(tag);
        // The mark changes before OnClick runs, which is why the handlers can read the new state
        // from the sender.
        if (kind != TItemKind::Plain) item->SetAutoCheck(true);
        // Radio items under one parent exclude each other, while toggles beside them, as in the
        // View menu, stay independent.
        if (kind == TItemKind::Radio) item->SetRadioItem(true);
        item->SetChecked(checked);
        // Captures the form's address and not the builder, which is gone by the time an item is
        // clicked. Headings and separators have no handler and get no callback.
        if (handler) item->OnClick = [form = &FForm, handler](TObject* sender) { (form->*handler)(sender); };
        parent->Add(item);
        return item;
    }
    // A caption of a single dash is drawn as a dividing line.
    TMenuItem* Separator(TMenuItem* parent) { return Add(parent, "-"); }

    // The twelve control positions, tagged with their ordinals; Checked is the one checked.
    void Positions(TMenuItem* control, THandler handler, int checkedTag, const char* bottomLeftCaption)
    {
        TMenuItem* menu = Add(control, "&Position");
        // Listed in display order, not by number. Each number must equal the ordinal of its
        // TControlPosition, because the handlers cast the tag straight back; a wrong one would
        // move the control to another place than the caption says.
        const std::pair<const char*, int> places[] = {
            {bottomLeftCaption, 4}, {"BottomCenter", 5}, {"BottomRight", 3}, {"LeftBottom", 6},
            {"LeftCenter", 7},      {"LeftTop", 8},      {"RightBottom", 9}, {"RightCenter", 10},
            {"RightTop", 11},       {"TopLeft", 1},      {"TopCenter", 2},   {"TopRight", 0}};
        // A checkedTag of 1 marks TopLeft alone; a value outside 0 to 11 would mark none.
        for (const auto& [caption, tag] : places) Add(menu, caption, handler, TItemKind::Radio, tag == checkedTag, tag);
    }

private:
    TFrmMain& FForm;
};

}  // namespace

void TFrmMain::BuildMainMenu()
{
    MainMenu1 = new TMainMenu(this);
    TMenuBuilder b(*this);
    // Every check mark starts as the map's own state, so the menu never shows
    // an option the map does not have.
    const TMapOptions& map = *Geolith1->MapOptions();
    // The options are read once, during the build. After that a click changes the item's mark and
    // its handler passes the change to the map.
    const TControlsOptions& ctl = *Geolith1->ControlsOptions();
    // Items added directly to the root become the menus of the bar.
    TMenuItem* root = MainMenu1->Items();
    using K = TItemKind;

    TMenuItem* file = b.Add(root, "&File");
    // Items assigned to members stay within reach of the form's other code; the rest are found
    // only through the tree or by name.
    ExportScreenShot1 = b.Add(file, "&Export screenshot", &TFrmMain::ExportScreenShot1Click, K::Plain, false, 0, "ExportScreenShot1");
    b.Add(file, "E&xit", &TFrmMain::Exit1Click, K::Plain, false, 0, "Exit1");

    TMenuItem* view = b.Add(root, "&View");
    // The same enumerator decides the mark and becomes the tag, so the four map types share one
    // handler. On a hybrid map only the Hybrid item starts checked, and clicking Terrain hands
    // mtTerrain to the map.
    b.Add(view, "&Road Map", &TFrmMain::MapTypeClick, K::Radio, map.MapType() == mtDefault, mtDefault, "RoadMap1");
    b.Add(view, "&Satellite View", &TFrmMain::MapTypeClick, K::Radio, map.MapType() == mtSatellite, mtSatellite, "SatelliteView1");
    b.Add(view, "&Hybrid View", &TFrmMain::MapTypeClick, K::Radio, map.MapType() == mtHybrid, mtHybrid, "HybridView1");
    b.Add(view, "&Terrain View", &TFrmMain::MapTypeClick, K::Radio, map.MapType() == mtTerrain, mtTerrain, "errainView1");
    b.Separator(view);
    // Toggles leave the tag at 0; their handlers look only at the check mark.
    b.Add(view, "Show &Bicycling", &TFrmMain::ShowBicycling1Click, K::Toggle, map.ShowBicycling(), 0, "ShowBicycling1");
    b.Add(view, "Show &Panoramio", &TFrmMain::ShowPanoramio1Click, K::Toggle, map.ShowPanoramio(), 0, "ShowPanoramio1");
    b.Add(view, "Show Tr&affic", &TFrmMain::ShowTraffic1Click, K::Toggle, map.ShowTraffic(), 0, "ShowTraffic1");
    // Street View keeps its visibility in options of its own, not in the map options used above.
    b.Add(view, "Show Street&View", &TFrmMain::ShowStreetView1Click, K::Toggle, Geolith1->StreetViewOptions()->Visible(), 0, "ShowStreetView1");

    TMenuItem* markers = b.Add(root, "&Markers");
    b.Add(markers, "&Pan to position", &TFrmMain::Pantopostition1Click, K::Plain, false, 0, "Pantopostition1");
    // Starts unchecked because it opens a window and has no map option to mirror.
    AddmarkeratLatLon1 = b.Add(markers, "Add marker at La&t/Lon", &TFrmMain::AddmarkeratLatLon1Click, K::Toggle, false, 0, "AddmarkeratLatLon1");
    b.Add(markers, "Add marker at &Address", &TFrmMain::Addmarkeratadress1Click, K::Plain, false, 0, "Addmarkeratadress1");
    Savemarkers1 = b.Add(markers, "&Save markers to CSV file", &TFrmMain::Savemarkers1Click, K::Plain, false, 0, "Savemarkers1");
    Loadmarkers1 = b.Add(markers, "&Load markers from CSV file", &TFrmMain::Loadmarkers1Click, K::Plain, false, 0, "Loadmarkers1");
    // Acts on the marker last passed to SelectMarker, for instance by a left click on the map.
    b.Add(markers, "&Delete selected marker from View", &TFrmMain::Deleteselectedmarker1Click, K::Plain, false, 0, "Deleteselectedmarker1");
    b.Add(markers, "Delete All Markers from &View", &TFrmMain::DeleteAllMarkers1Click, K::Plain, false, 0, "DeleteAllMarkers1");
    b.Add(markers, "&MergeMarkerFiles", &TFrmMain::MergeFiles1Click, K::Plain, false, 0, "MergeFiles1");

    TMenuItem* tools = b.Add(root, "&Tools");
    b.Add(tools, "&Geocode", &TFrmMain::Geocode1Click, K::Plain, false, 0, "Geocode1");

    TMenuItem* controls = b.Add(root, "&Controls");
    // A heading without a click action; the null handler is written out only because the name is
    // the last parameter.
    TMenuItem* controlsType = b.Add(controls, "Controls&Type", nullptr, K::Plain, false, 0, "ControlsType1");
    b.Add(controlsType, "&Default", &TFrmMain::ControlsTypeClick, K::Radio, ctl.ControlsType() == ctDefault, ctDefault);
    b.Add(controlsType, "&Android", &TFrmMain::ControlsTypeClick, K::Radio, ctl.ControlsType() == ctAndroid, ctAndroid);
    b.Add(controlsType, "&Small", &TFrmMain::ControlsTypeClick, K::Radio, ctl.ControlsType() == ctSmall, ctSmall);
    b.Add(controlsType, "&ZoomPan", &TFrmMain::ControlsTypeClick, K::Radio, ctl.ControlsType() == ctZomPan, ctZomPan);
    b.Separator(controls);

    TMenuItem* pan = b.Add(controls, "&Pan Control", nullptr, K::Plain, false, 0, "PanControl1");
    // The control's position arrives as a plain number to compare with the tags. The caption is
    // passed in because this menu spells it differently from the other four.
    b.Positions(pan, &TFrmMain::PanCtrlPosClick, ctl.PanControl()->Position(), "Bottomleft");
    // Each control needs its own Visible handler: these items share a caption and a tag of 0, so
    // the sender would not tell which control is meant.
    b.Add(pan, "&Visible", &TFrmMain::PanCtrlVisibleClick, K::Toggle, ctl.PanControl()->Visible());

    TMenuItem* streetView = b.Add(controls, "&StreetView Control", nullptr, K::Plain, false, 0, "StreetViewControl1");
    b.Positions(streetView, &TFrmMain::StreetViewCtrlPosClick, ctl.StreetViewControl()->Position(), "BottomLeft");
    b.Add(streetView, "&Visible", &TFrmMain::StreetViewCtrlVisibleClick, K::Toggle, ctl.StreetViewControl()->Visible());

    TMenuItem* zoom = b.Add(controls, "&Zoom Control", nullptr, K::Plain, false, 0, "ZoomControl1");
    b.Positions(zoom, &TFrmMain::ZoomCtrlPosClick, ctl.ZoomControl()->Position(), "BottomLeft");
    // The styles sit in a submenu of their own, so choosing one does not clear the mark of the
    // chosen position.
    TMenuItem* zoomStyle = b.Add(zoom, "&Style");
    b.Add(zoomStyle, "&Default", &TFrmMain::ZoomControlStyleClick, K::Radio, ctl.ZoomControl()->Style() == zsDefault, zsDefault);
    b.Add(zoomStyle, "&Large", &TFrmMain::ZoomControlStyleClick, K::Radio, ctl.ZoomControl()->Style() == zsLarge, zsLarge);
    b.Add(zoomStyle, "&Small", &TFrmMain::ZoomControlStyleClick, K::Radio, ctl.ZoomControl()->Style() == zsSmall, zsSmall);
    b.Add(zoom, "&Visible", &TFrmMain::ZoomCtrlVisibleClick, K::Toggle, ctl.ZoomControl()->Visible());

    TMenuItem* scale = b.Add(controls, "Sc&ale Control", nullptr, K::Plain, false, 0, "ScaleControl1");
    b.Positions(scale, &TFrmMain::ScaleCtrlPosClick, ctl.ScaleControl()->Position(), "BottomLeft");
    b.Add(scale, "&Visible", &TFrmMain::ScaleCtrlVisibleClick, K::Toggle, ctl.ScaleControl()->Visible());

    TMenuItem* mapType = b.Add(controls, "&MapType Control", nullptr, K::Plain, false, 0, "MapTypeControl1");
    b.Positions(mapType, &TFrmMain::MapTypeCtrlPosClick, ctl.MapTypeControl()->Position(), "BottomLeft");
    TMenuItem* mapTypeStyle = b.Add(mapType, "&Style");
    // Works like the zoom styles, but the tags are TMapTypeStyle values, so the two style menus
    // cannot share a handler.
    b.Add(mapTypeStyle, "&Default", &TFrmMain::MapTypeStyleClick, K::Radio, ctl.MapTypeControl()->Style() == mtsDefault, mtsDefault);
    b.Add(mapTypeStyle, "D&ropDownMenu", &TFrmMain::MapTypeStyleClick, K::Radio, ctl.MapTypeControl()->Style() == mtsDropDownMenu, mtsDropDownMenu);
    b.Add(mapTypeStyle, "&HorizontalBar", &TFrmMain::MapTypeStyleClick, K::Radio, ctl.MapTypeControl()->Style() == mtsHorizontalBar, mtsHorizontalBar);
    b.Add(mapType, "&Visible", &TFrmMain::MapTypeCtrlVisibleClick, K::Toggle, ctl.MapTypeControl()->Visible());

    TMenuItem* overview = b.Add(controls, "&Overviewmap Control", nullptr, K::Plain, false, 0, "OverviewmapControl1");
    // Open and Visible are separate toggles, and changing one leaves the mark of the other alone.
    b.Add(overview, "&Open", &TFrmMain::Open1Click, K::Toggle, ctl.OverviewMapControl()->Open(), 0, "Open1");
    b.Add(overview, "&Visible", &TFrmMain::OverviewMapVisibleClick, K::Toggle, ctl.OverviewMapControl()->Visible());
    b.Separator(controls);
    // Opens a window like the marker item above, so it too starts unchecked and is kept in a
    // member.
    CustomPanControl1 = b.Add(controls, "&Custom Pan Control", &TFrmMain::CustomPanControl1Click, K::Toggle, false, 0, "CustomPanControl1");

    TMenuItem* options = b.Add(root, "&Options");
    b.Add(options, "&Settings", &TFrmMain::Settings1Click, K::Plain, false, 0, "Settings1");
    b.Add(options, "&Draggable", &TFrmMain::Draggable1Click, K::Toggle, map.Draggable(), 0, "Draggable1");
    // A mark here means the controls are off. The handler passes the mark on without inverting it,
    // as does the double-click zoom item below.
    b.Add(options, "Disable&Controls", &TFrmMain::DisableControls1Click, K::Toggle, map.DisableControls(), 0, "DisableControls1");
    b.Add(options, "DisableDoubleClick&Zoom", &TFrmMain::DisableDoubleClickZoom1Click, K::Toggle, map.DisableDoubleClickZoom(), 0, "DisableDoubleClickZoom1");
    b.Add(options, "Scroll&Wheel", &TFrmMain::ScrollWheel1Click, K::Toggle, map.ScrollWheel(), 0, "ScrollWheel1");
    b.Add(options, "Enable&Keyboard", &TFrmMain::EnableKeyboard1Click, K::Toggle, map.EnableKeyboard(), 0, "EnableKeyboard1");
    b.Separator(options);
    // This item and the next two open windows, so their marks start clear instead of being read
    // from the map.
    ShowEvents1 = b.Add(options, "Show &Events", &TFrmMain::ShowEvents1Click, K::Toggle, false, 0, "ShowEvents1");
    ShowMarkerslist1 = b.Add(options, "Show &Markers", &TFrmMain::ShowMarkerslist1Click, K::Toggle, false, 0, "ShowMarkerslist1");
    ShowLanguages1 = b.Add(options, "Show &Languages", &TFrmMain::ShowLanguages1Click, K::Toggle, false, 0, "ShowLanguages1");

    TMenuItem* help = b.Add(root, "&Help");
    b.Add(help, "&Operations", &TFrmMain::Operations1Click, K::Plain, false, 0, "Operations1");
    b.Add(help, "&About", &TFrmMain::About1Click, K::Plain, false, 0, "About1");

    // Attached last, so the window receives the finished tree.
    SetMenu(MainMenu1);
}
