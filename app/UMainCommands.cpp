// The main window's menu commands.
#include "app/UMain.h"

#include "app/GeocodingFailure.h"
#include "app/MarkerFile.h"
#include "app/PositionText.h"
#include "app/SettingsStore.h"
#include "app/UAboutBox.h"
#include "app/UCustomPan.h"
#include "app/UEvent.h"
#include "app/UGrid1.h"
#include "app/ULanguages.h"
#include "app/UMarker.h"
#include "app/UMarkers.h"
#include "app/USettings.h"
#include "app/WebPages.h"
#include "app/msg.h"
#include "app/umerge.h"
#include "map/UGeolith.h"
#include "map/UGeolithControls.h"
#include "map/UGeolithGeocoding.h"
#include "map/UGeolithMarkers.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/grids/StringGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Shell.h"

#include <algorithm>

namespace {

// The guide's address is a placeholder until the product has a published one.
constexpr const char* OnlineGuideAddress = "https://corvanta.example/vistra/guide";
constexpr const char* GeocodingLimitsAddress = "https://developers.google.com/maps/documentation/geocoding/usage-limits";

// The item's check state after its click toggled it.
bool State(TObject* Sender) { return static_cast<TMenuItem*>(Sender)->Checked(); }
int ItemTag(TObject* Sender) { return static_cast<int>(static_cast<TMenuItem*>(Sender)->Tag()); }

template <class TWindow>
TWindow* CreateOwnedWindow(TComponent* owner, TWindow*& reference)
{
    auto* window = new TWindow(owner);
    reference = window;
    window->DoCreate();
    return window;
}

// Markers sent to the page in one script while a file loads: few enough for
// the window to answer between two scripts, enough that the round trips to
// the page cost little.
constexpr size_t MarkerBatch = 20000;

// The picture dialog's filters in order: 1 PNG, 2 JPEG, 3 bitmap.
const char* PictureExtension(int FilterIndex) { return FilterIndex == 2 ? ".jpg" : FilterIndex == 3 ? ".bmp" : ".png"; }

// The picture type a name's extension asks for, as the dialog's filters number
// them; 0 for a name without a picture extension.
int PictureTypeOfName(const std::string& FileName)
{
    const std::string extension = LowerCase(ExtractFileExt(FileName));
    if (extension == ".png") return 1;
    if (extension == ".jpg" || extension == ".jpeg") return 2;
    if (extension == ".bmp") return 3;
    return 0;
}

// The picture is saved under the name chosen: a picture extension there says
// its type ("shot.jpg" is a JPEG whatever type the dialog shows); any other
// name gets the extension of the type chosen.
std::string PictureFileName(const std::string& FileName, int FilterIndex)
{
    if (PictureTypeOfName(FileName) != 0) return FileName;
    return FileName + PictureExtension(FilterIndex);
}

// The first picture is proposed in the program's screenshots folder; a copy of the
// program that has none beside it proposes the data folder of the settings, and the
// user's documents when that is not there either.
std::string ScreenshotFolder(const std::string& programFolder, const std::string& dataFolder)
{
    for (const std::string& folder : {programFolder + "Files/Screenshots/", dataFolder})
        if (!folder.empty() && DirectoryExists(folder)) return IncludeTrailingPathDelimiter(folder);
    return UserDocumentsFolder();
}

}  // namespace

bool TFrmMain::ExportScreenShot(const std::string& FileName, int FilterIndex)
{
    const TImgType type = FilterIndex == 2 ? itJpeg : FilterIndex == 3 ? itBitmap : itPng;
    std::unique_ptr<TGraphic> picture = Geolith1->ScreenShot(type);
    if (!picture) {
        ShowMessage("The map has no picture to save yet.");
        return false;
    }
    picture->SaveToFile(FileName);
    return true;
}

void TFrmMain::ExportScreenShot1Click(TObject*)
{
    if (SavePictureDialog1->InitialDir().empty())
        SavePictureDialog1->SetInitialDir(ScreenshotFolder(GlobalPath(), Settings().opt3));
    std::string fileName;
    do {
        // The dialog proposes the extension of the type it starts with, and asks about that name.
        SavePictureDialog1TypeChange(SavePictureDialog1);
        if (!SavePictureDialog1->Execute()) return;
        fileName = PictureFileName(SavePictureDialog1->FileName(), SavePictureDialog1->FilterIndex());
        // A name the save gives an extension (that of the type chosen in the dialog)
        // is asked about as the dialog asks about its own; No shows the dialog again.
    } while (fileName != SavePictureDialog1->FileName() && FileExists(fileName) &&
             ui::RunMessageBox(ui::ReplaceQuestion(fileName)) != mrYes);
    // The next picture is proposed beside this one.
    SavePictureDialog1->SetInitialDir(ExtractFilePath(ExpandFileName(fileName)));
    if (!ExportScreenShot(fileName, PictureTypeOfName(fileName))) return;
    // The picture opens to show it is there; where nothing can open it, the user is told where it went.
    if (ShellExecute(0, "open", fileName, "", "", SW_SHOWNORMAL) <= 32)
        ShowMessage("The screenshot was saved to " + fileName + ".\n\nNo program could be started to show it.");
}

void TFrmMain::SavePictureDialog1TypeChange(TObject*)
{
    switch (SavePictureDialog1->FilterIndex()) {
    case 1: SavePictureDialog1->SetDefaultExt("png"); break;
    case 2: SavePictureDialog1->SetDefaultExt("jpg"); break;
    case 3: SavePictureDialog1->SetDefaultExt("bmp"); break;
    default: break;
    }
}

void TFrmMain::Exit1Click(TObject*) { Close(); }

void TFrmMain::MapTypeClick(TObject* Sender) { Geolith1->MapOptions()->SetMapType(static_cast<TMapType>(ItemTag(Sender))); }
void TFrmMain::ShowBicycling1Click(TObject* Sender) { Geolith1->MapOptions()->SetShowBicycling(State(Sender)); }
void TFrmMain::ShowPanoramio1Click(TObject* Sender) { Geolith1->MapOptions()->SetShowPanoramio(State(Sender)); }
void TFrmMain::ShowTraffic1Click(TObject* Sender) { Geolith1->MapOptions()->SetShowTraffic(State(Sender)); }
void TFrmMain::ShowStreetView1Click(TObject* Sender) { Geolith1->StreetViewOptions()->SetVisible(State(Sender)); }

void TFrmMain::Pantopostition1Click(TObject*) { PanToEdits(); }

void TFrmMain::AddmarkeratLatLon1Click(TObject*)
{
    if (FrmMarker) FrmMarker->Show();
}

void TFrmMain::Addmarkeratadress1Click(TObject*)
{
    const std::string address = InputBox("Lookup address", "Address", "");
    if (address.empty()) return;
    GeolithGeocoding1->SetAddress(address);
    if (const TGeocodingResult result = GeolithGeocoding1->LaunchGeocoding(); result != erOk) {
        ShowMessage(app::GeocodingProblemMessage("Problem with the geocoding of the address ...", address, result));
        return;
    }
    const double latitude = GeolithGeocoding1->ResultLatitude();
    const double longitude = GeolithGeocoding1->ResultLongitude();
    Geolith1->Markers()->Add(latitude, longitude, address, "", false, true, false, false, true, 0);
    NoteMarkersChanged();
    Geolith1->MapPanTo(latitude, longitude);
}

void TFrmMain::Savemarkers1Click(TObject*)
{
    if (SaveTextFileDialog1->Execute()) SaveMarkersAs(SaveTextFileDialog1->FileName());
}

bool TFrmMain::SaveMarkersAs(const std::string& FileName)
{
    try {
        SaveCSVMarkers(FileName);
    } catch (const Exception& e) {
        ShowMessage("The markers were not saved. " + e.Message());
        return false;
    }
    // The window names the file only once it holds the markers.
    SetMarkerFileName(FileName);
    SetMarkersChanged(false);
    RememberMarkerFolder(FileName);
    return true;
}

TRect TFrmMain::MapOnScreen() const
{
    const TPoint origin = Geolith1->ClientToScreen({0, 0});
    return Bounds(origin.X, origin.Y, Geolith1->Width(), Geolith1->Height());
}

bool TFrmMain::MayDropMarkers()
{
    if (!FMarkersChanged) return true;
    // Yes writes the map's markers over the marker file: the question says so,
    // since markers deleted from the view leave that file with them.
    const int count = Geolith1->Markers()->Count();
    const std::string what = count == 1 ? std::string("the marker") : "the " + IntToStr(count) + " markers";
    const std::string question =
        MarkerFileName().empty()
            ? std::string("Save them first?")
            : "Save them to " + ExtractFileName(MarkerFileName()) + " first? The file will then hold only " + what +
                  " now on the map.";
    const int answer = MessageDlg("The markers on the map have changed since they were last saved.\n\n" + question,
                                  mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0, mbYes, MapOnScreen());
    if (answer == mrNo) return true;
    if (answer != mrYes) return false;
    if (!MarkerFileName().empty()) return SaveMarkersAs(MarkerFileName());
    return SaveTextFileDialog1->Execute() && SaveMarkersAs(SaveTextFileDialog1->FileName());
}

void TFrmMain::Loadmarkers1Click(TObject*)
{
    if (!OpenTextFileDialog1->Execute()) return;
    // Saving the markers first points the dialog at the file saved: the choice is taken now.
    const std::string chosen = OpenTextFileDialog1->FileName();
    if (!FileExists(chosen)) {
        ShowMessage("The marker file " + chosen + " does not exist.");
        return;
    }
    if (!MayDropMarkers()) return;
    const std::string previous = MarkerFileName();
    SetMarkerFileName(chosen);
    try {
        LoadCSVMarkers(MarkerFileName());
    } catch (const Exception& e) {
        // A file that cannot be loaded does not become the window's file; the box
        // names it and stands off the map, whose markers stay as they were, in sight.
        SetMarkerFileName(previous);
        MessageDlg(app::MarkerFileRefusal(chosen, e.Message()) + "\n\nThe markers on the map are as they were.",
                   mtError, TMsgDlgButtons{mbOK}, 0, mbOK, MapOnScreen());
        return;
    }
    RememberMarkerFolder(MarkerFileName());
}

void TFrmMain::LoadCSVMarkers(const std::string&)
{
    TMarkers& markers = *Geolith1->Markers();
    if (!FileExists(MarkerFileName())) {
        markers.Clear();
        FMarkerExtras.clear();
        SetMarkersChanged(false);
        FInfoWindowMarkerID = -1;
        return;
    }
    // The whole file is read and converted before anything changes: a file
    // that fails leaves the map's markers and the list as they were.
    const std::vector<app::TMarkerLine> lines =
        app::ParseMarkerLines(app::ReadMarkerFileLines(MarkerFileName()), Settings().opt3);
    const int load = ++FMarkerLoads;
    rtl::ScopeExit hideProgress([this] {
        if (PnlLoading) PnlLoading->SetVisible(false);
    });
    for (size_t done = 0; done < lines.size() || done == 0; done += MarkerBatch) {
        if (lines.size() > MarkerBatch) {
            ShowLoadingProgress(done, lines.size());
            if (Application) Application->ProcessMessages();
            if (load != FMarkerLoads || (Application && Application->Terminated())) return;
        }
        // One script a part; the first also takes the old markers off.
        markers.BeginUpdate();
        rtl::ScopeExit endUpdate([&] { markers.EndUpdate(); });
        if (done == 0) {
            markers.Clear();
            FMarkerExtras.clear();
            SetMarkersChanged(false);
            FInfoWindowMarkerID = -1;
        }
        app::AddMarkers(lines, done, done + MarkerBatch, markers, FMarkerExtras);
    }
    if (markers.Count() > 0) {
        const TMarker* first = markers.Items(0);
        ELatitude->SetText(app::PositionText(first->Latitude()));
        ELongitude->SetText(app::PositionText(first->Longitude()));
        Geolith1->MapPanTo(first->Latitude(), first->Longitude());
    }
}

void TFrmMain::ShowLoadingProgress(size_t Done, size_t Total)
{
    if (!PnlLoading) {
        PnlLoading = new TPanel(this);
        PnlLoading->SetParent(PnlBottom);
        PnlLoading->SetAlign(alClient);
        PnlLoading->SetBevelOuter(bvNone);
        PnlLoading->SetParentColor(true);
    }
    PnlLoading->SetCaption("Loading markers: " + IntToStr(static_cast<int>(Done * 100 / std::max<size_t>(Total, 1))) +
                           "%");
    PnlLoading->SetVisible(true);
    PnlLoading->Repaint();
}

void TFrmMain::SaveCSVMarkers(const std::string& FileName)
{
    app::WriteMarkerFile(FileName, *Geolith1->Markers(), Settings().opt3, FMarkerExtras);
}

void TFrmMain::Deleteselectedmarker1Click(TObject*)
{
    Log("DeleteMarker , ID :" + IntToStr(DeleteMarker));
    // The command deletes the marker clicked or picked last: a box says why nothing goes.
    if (DeleteMarker == -1) {
        ShowMessage("No marker is selected. Click a marker on the map, or pick one in the Markers window "
                    "(Options > Show Markers), then delete it.");
        return;
    }
    // The marker selected, wherever it stands now; nothing when it is gone.
    if (TCollectionItem* selected = Geolith1->Markers()->FindItemID(FDeleteMarkerID)) {
        Geolith1->Markers()->Delete(selected->Index());
        NoteMarkersChanged();
    } else {
        ShowMessage("The marker selected last is no longer on the map. Click the one to delete on the map, or pick "
                    "it in the Markers window.");
    }
}

void TFrmMain::DeleteAllMarkers1Click(TObject*)
{
    TMarkers& markers = *Geolith1->Markers();
    if (markers.Count() == 0) return;
    const std::string count = markers.Count() == 1 ? std::string("the marker") : "all " + IntToStr(markers.Count()) + " markers";
    if (MessageDlg("Delete " + count + " from the view?" +
                       (FMarkersChanged ? "\n\nChanges not saved yet are lost."
                                        : "\n\nThe marker file keeps them until the map's markers are saved to it."),
                   mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, mbNo, MapOnScreen()) != mrYes)
        return;
    // What the user chose to drop is no longer work to save.
    markers.Clear();
    FInfoWindowMarkerID = -1;
    SetMarkersChanged(false);
}

void TFrmMain::MergeFiles1Click(TObject*) { CreateOwnedWindow(this, frmmerge)->ShowModal(); }

void TFrmMain::Geocode1Click(TObject*)
{
    TFrmMsg* notes = CreateOwnedWindow(this, FrmMsg);
    notes->Memo1->Lines().Add("Notes about using Geocoder ...");
    notes->Memo1->Lines().Add("Google Terms of Service limits geocoding to 2,500 addresses per day.");
    notes->Memo1->Lines().Add(GeocodingLimitsAddress);
    notes->Memo1->Lines().Add("Close this form; proceed with geocoding.");
    notes->ShowModal();
    CreateOwnedWindow(this, FrmGrid1)->ShowModal();
}

void TFrmMain::ControlsTypeClick(TObject* Sender)
{
    Geolith1->ControlsOptions()->SetControlsType(static_cast<TControlsType>(ItemTag(Sender)));
}

void TFrmMain::PanCtrlPosClick(TObject* Sender)
{
    Geolith1->ControlsOptions()->PanControl()->SetPosition(static_cast<TControlPosition>(ItemTag(Sender)));
}
void TFrmMain::StreetViewCtrlPosClick(TObject* Sender)
{
    Geolith1->ControlsOptions()->StreetViewControl()->SetPosition(static_cast<TControlPosition>(ItemTag(Sender)));
}
void TFrmMain::ZoomCtrlPosClick(TObject* Sender)
{
    Geolith1->ControlsOptions()->ZoomControl()->SetPosition(static_cast<TControlPosition>(ItemTag(Sender)));
}
void TFrmMain::ScaleCtrlPosClick(TObject* Sender)
{
    Geolith1->ControlsOptions()->ScaleControl()->SetPosition(static_cast<TControlPosition>(ItemTag(Sender)));
}
void TFrmMain::MapTypeCtrlPosClick(TObject* Sender)
{
    Geolith1->ControlsOptions()->MapTypeControl()->SetPosition(static_cast<TControlPosition>(ItemTag(Sender)));
}

void TFrmMain::PanCtrlVisibleClick(TObject* Sender) { Geolith1->ControlsOptions()->PanControl()->SetVisible(State(Sender)); }
void TFrmMain::StreetViewCtrlVisibleClick(TObject* Sender)
{
    Geolith1->ControlsOptions()->StreetViewControl()->SetVisible(State(Sender));
}
void TFrmMain::ZoomCtrlVisibleClick(TObject* Sender) { Geolith1->ControlsOptions()->ZoomControl()->SetVisible(State(Sender)); }
void TFrmMain::ScaleCtrlVisibleClick(TObject* Sender) { Geolith1->ControlsOptions()->ScaleControl()->SetVisible(State(Sender)); }
void TFrmMain::MapTypeCtrlVisibleClick(TObject* Sender)
{
    Geolith1->ControlsOptions()->MapTypeControl()->SetVisible(State(Sender));
}
void TFrmMain::OverviewMapVisibleClick(TObject* Sender)
{
    Geolith1->ControlsOptions()->OverviewMapControl()->SetVisible(State(Sender));
}
void TFrmMain::ZoomControlStyleClick(TObject* Sender)
{
    Geolith1->ControlsOptions()->ZoomControl()->SetStyle(static_cast<TZoomStyle>(ItemTag(Sender)));
}
void TFrmMain::MapTypeStyleClick(TObject* Sender)
{
    Geolith1->ControlsOptions()->MapTypeControl()->SetStyle(static_cast<TMapTypeStyle>(ItemTag(Sender)));
}
void TFrmMain::Open1Click(TObject* Sender) { Geolith1->ControlsOptions()->OverviewMapControl()->SetOpen(State(Sender)); }

void TFrmMain::CustomPanControl1Click(TObject*)
{
    if (FrmCustomPan) FrmCustomPan->Show();
}

void TFrmMain::Settings1Click(TObject*) { CreateOwnedWindow(this, FrmSettings)->ShowModal(); }

void TFrmMain::Draggable1Click(TObject* Sender) { Geolith1->MapOptions()->SetDraggable(State(Sender)); }
void TFrmMain::DisableControls1Click(TObject* Sender) { Geolith1->MapOptions()->SetDisableControls(State(Sender)); }
void TFrmMain::DisableDoubleClickZoom1Click(TObject* Sender)
{
    Geolith1->MapOptions()->SetDisableDoubleClickZoom(State(Sender));
}
void TFrmMain::ScrollWheel1Click(TObject* Sender) { Geolith1->MapOptions()->SetScrollWheel(State(Sender)); }
void TFrmMain::EnableKeyboard1Click(TObject* Sender) { Geolith1->MapOptions()->SetEnableKeyboard(State(Sender)); }

void TFrmMain::ShowEvents1Click(TObject*)
{
    if (FrmEvent) FrmEvent->Show();
}
void TFrmMain::ShowMarkerslist1Click(TObject*)
{
    if (FrmMarkers) FrmMarkers->Show();
}
void TFrmMain::ShowLanguages1Click(TObject*)
{
    if (FrmLanguages) FrmLanguages->Show();
}

void TFrmMain::Operations1Click(TObject*)
{
    app::ShowWebPage(OnlineGuideAddress, "the guide");
}

void TFrmMain::About1Click(TObject*)
{
    if (FrmAboutBox) FrmAboutBox->Show();
}
