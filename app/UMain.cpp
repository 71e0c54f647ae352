// The main window: layout, creation and first showing, the active marker file and the bottom bar.
#include "app/UMain.h"

#include "app/GeocodingFailure.h"
#include "app/MapLibraryWatch.h"
#include "app/MarkerFile.h"
#include "app/SettingsStore.h"
#include "app/UEvent.h"
#include "app/UMarkers.h"
#include "app/USettings.h"
#include "map/UGeolith.h"
#include "map/UGeolithGeocoding.h"
#include "map/UGeolithMarkers.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/grids/StringGrid.h"

#include <algorithm>
#include <cstdio>
#include <utility>

TFrmMain* FrmMain = nullptr;

namespace {

// Posted by the first showing: the loop delivers it once the window is on the screen.
constexpr unsigned ShowStartNotesMessage = WM_USER + 1;

constexpr const char* CsvFilter = "Comma Separated Values (*.csv)|*.csv";
constexpr const char* PictureFilter =
    "Portable Network Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp";

template <class T>
T* Place(TWinControl* parent, TComponent* owner, int left, int top, int width, int height)
{
    auto* control = new T(owner);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

TLabel* PlaceLabel(TWinControl* parent, TComponent* owner, int left, int top, const std::string& caption)
{
    auto* label = new TLabel(owner);
    label->SetParent(parent);
    label->SetLeft(left);
    label->SetTop(top);
    label->SetCaption(caption);
    return label;
}

}  // namespace

TFrmMain::TFrmMain(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Corvanta Vistra");
    SetClientWidth(960);
    SetClientHeight(569);
    Constraints().SetMinWidth(590);
    // Low enough for a small screen, high enough that the map and the bottom bar still show.
    Constraints().SetMinHeight(300);
    SetPosition(poDesktopCenter);
    BuildLayout();
    BuildMainMenu();
    ConnectMapEvents();
    // Said in a box and, for whoever started the program from a terminal, there too.
    FMapLibraryWatch = std::make_unique<app::TMapLibraryWatch>(this, *Geolith1, [] {
        std::fprintf(stderr, "CorvantaVistra: %s\n", app::MapLibraryMissingMessage);
        ShowMessage(app::MapLibraryMissingMessage);
    });
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    // However the window is closed, markers not saved yet are not dropped unasked.
    OnCloseQuery = [this](TObject*, bool& CanClose) { CanClose = MayDropMarkers(); };
    // A failed first showing (a setting that is not a number) is reported and
    // leaves the window open without a page, as any handler's failure would.
    OnShow = [this](TObject* sender) {
        try {
            FormShow(sender);
        } catch (const Exception&) {
            if (Application) Application->HandleException(this);
            else throw;
        }
    };
}

TFrmMain::~TFrmMain()
{
    if (FrmMain == this) FrmMain = nullptr;
}

void TFrmMain::ArrangeBottomBar()
{
    constexpr int FullEditPanel = 540, FullZoomPanel = 293, SliderOnly = 149;
    constexpr int AddressLeft = 354, AddressMargin = 45, SmallestAddress = 60, ButtonGap = 4;
    const int width = PnlBottom->ClientWidth();
    const int buttonSpace = ButtonGap + BGoToAddress->Width() + ButtonGap;
    int zoom = std::clamp(width - FullEditPanel - buttonSpace, 0, FullZoomPanel);
    if (zoom < SliderOnly) zoom = 0;  // the map's own zoom control remains
    ZoomPanel->SetVisible(zoom > 0);
    if (zoom > 0) ZoomPanel->SetWidth(zoom);
    const int editPanel = std::clamp(width - zoom - buttonSpace, AddressLeft + SmallestAddress + AddressMargin, FullEditPanel);
    EditPanel->SetWidth(editPanel);
    EAddress->SetWidth(editPanel - AddressLeft - AddressMargin);
    BGoToAddress->SetLeft(editPanel + ButtonGap);
}

void TFrmMain::BuildLayout()
{
    PnlBottom = new TPanel(this);
    PnlBottom->SetParent(this);
    PnlBottom->SetHeight(29);
    PnlBottom->SetAlign(alBottom);
    PnlBottom->SetColor(clGradientInactiveCaption);
    PnlBottom->SetCaption("");

    EditPanel = new TPanel(this);
    EditPanel->SetParent(PnlBottom);
    EditPanel->SetWidth(540);
    EditPanel->SetAlign(alLeft);
    EditPanel->SetBevelOuter(bvNone);
    EditPanel->SetParentColor(true);
    EditPanel->SetCaption("");
    LblLatitude = PlaceLabel(EditPanel, this, 6, 7, "Latitude :");
    // Wide enough for a position to the six places the windows show (-179.999999).
    ELatitude = Place<TEdit>(EditPanel, this, 60, 4, 84, 21);
    LblLongitude = PlaceLabel(EditPanel, this, 152, 7, "Longitude:");
    ELongitude = Place<TEdit>(EditPanel, this, 208, 4, 84, 21);
    LblAddress = PlaceLabel(EditPanel, this, 300, 7, "Address :");
    EAddress = Place<TEdit>(EditPanel, this, 354, 4, 141, 21);
    for (TEdit* edit : {ELatitude, ELongitude}) {
        edit->OnExit = [this](TObject* sender) { ELatitudeExit(sender); };
        edit->OnKeyPress = [this](TObject* sender, char32_t& key) { ELatitudeKeyPress(sender, key); };
    }
    EAddress->OnKeyPress = [this](TObject* sender, char32_t& key) {
        if (key != U'\r') return;
        key = 0;
        BGoToAddressClick(sender);
    };

    BGoToAddress = Place<TButton>(PnlBottom, this, 544, 3, 88, 24);
    BGoToAddress->SetCaption("Go to Address");
    BGoToAddress->OnClick = [this](TObject* sender) { BGoToAddressClick(sender); };

    ZoomPanel = new TPanel(this);
    ZoomPanel->SetParent(PnlBottom);
    ZoomPanel->SetWidth(293);
    ZoomPanel->SetAlign(alRight);
    ZoomPanel->SetBevelOuter(bvNone);
    ZoomPanel->SetParentColor(true);
    ZoomPanel->SetCaption("");
    Label1 = PlaceLabel(ZoomPanel, this, 60, 7, "Zoom level:");
    Label4 = PlaceLabel(ZoomPanel, this, 120, 7, "");
    Label4->SetAutoSize(false);
    Label4->SetWidth(20);
    Label4->SetAlignment(taRightJustify);
    TrbZoom = new TTrackBar(this);
    TrbZoom->SetParent(ZoomPanel);
    TrbZoom->SetWidth(149);
    TrbZoom->SetAlign(alRight);
    TrbZoom->SetRange(1, 21);
    TrbZoom->SetPosition(11);
    TrbZoom->SetPageSize(1);
    TrbZoom->SetTickStyle(tsNone);
    TrbZoom->OnChange = [this](TObject* sender) { TrbZoomChange(sender); };
    PnlBottom->OnResize = [this](TObject*) { ArrangeBottomBar(); };

    Geolith1 = new TGeolith(this);
    Geolith1->SetParent(this);
    Geolith1->SetAlign(alClient);
    Geolith1->MapOptions()->SetLanguage(lnEnglish);
    Geolith1->MapOptions()->SetZoomMap(12);
    Geolith1->MapOptions()->SetDefaultLatitude(33.197247);
    Geolith1->MapOptions()->SetDefaultLongitude(-96.639782);
    Geolith1->StreetViewOptions()->SetDefaultLatitude(48.85904);
    Geolith1->StreetViewOptions()->SetDefaultLongitude(2.294297);

    GeolithGeocoding1 = new TGeolithGeocoding(this);
    OpenTextFileDialog1 = new TOpenTextFileDialog(this);
    SaveTextFileDialog1 = new TSaveTextFileDialog(this);
    SaveTextFileDialog1->Options().Include(ofOverwritePrompt);
    SavePictureDialog1 = new TSavePictureDialog(this);
    SavePictureDialog1->Options().Include(ofOverwritePrompt);
    SavePictureDialog1->OnTypeChange = [this](TObject* sender) { SavePictureDialog1TypeChange(sender); };
}

void TFrmMain::SetMarkerFileName(const std::string& Value)
{
    FMarkerFileName = Value;
    ShowCaption();
}

void TFrmMain::SetMarkersChanged(bool Value)
{
    if (FMarkersChanged == Value) return;
    FMarkersChanged = Value;
    ShowCaption();
}

void TFrmMain::ShowCaption()
{
    SetCaption(std::string(FMarkersChanged ? "*" : "") + "Corvanta Vistra - Markerfile: " + ExtractFileName(FMarkerFileName));
}

void TFrmMain::RememberMarkerFolder(const std::string& FileName)
{
    const std::string file = ExpandFileName(FileName);
    OpenTextFileDialog1->SetInitialDir(ExtractFilePath(file));
    OpenTextFileDialog1->SetFileName(file);
    SaveTextFileDialog1->SetInitialDir(ExtractFilePath(file));
    // Save proposes the file the window names, not the last one saved.
    SaveTextFileDialog1->SetFileName(file);
}

std::string TFrmMain::GlobalPath() const
{
    return ExtractFilePath(Application ? Application->ExeName() : std::string());
}

void TFrmMain::FormCreate(TObject*)
{
    FormatSettings().DecimalSeparator = '.';
    FormatSettings().ThousandSeparator = ',';
    DeleteMarker = -1;
    ELatitude->SetText("0");
    ELongitude->SetText("0");
    const std::string markerFolder = GlobalPath() + "Files/MarkerFiles";
    for (TOpenDialog* dialog : {static_cast<TOpenDialog*>(OpenTextFileDialog1), static_cast<TOpenDialog*>(SaveTextFileDialog1)}) {
        dialog->SetInitialDir(markerFolder);
        dialog->SetFilter(CsvFilter);
        dialog->SetDefaultExt("csv");
        dialog->SetFilterIndex(0);
    }
    SavePictureDialog1->SetFilter(PictureFilter);
    SavePictureDialog1->SetDefaultExt("bmp");
    SavePictureDialog1->SetFilterIndex(0);
    SetMarkerFileName(Settings().opt4);
    ShowMapZoom();
}

void TFrmMain::ShowMapZoom()
{
    // The slider and its label say the zoom the map opens with, not the
    // slider's own start value.
    TrbZoom->SetPosition(Geolith1->MapOptions()->ZoomMap());
    Label4->SetCaption(IntToStr(TrbZoom->Position()));
}

void TFrmMain::FormShow(TObject*)
{
    LoadSettings();
    // A value the map cannot use (edited by hand, or written by another version)
    // is said, and the map opens with its default in its place.
    const std::vector<std::string> notes = app::TakeUsableSettings(Settings(), app::ResetDefaults(GlobalPath()));
    Geolith1->MapOptions()->SetZoomMap(static_cast<TZoomMap>(StrToInt(Settings().opt5)));
    ShowMapZoom();
    Geolith1->MapOptions()->SetDefaultLatitude(StrToFloat(Settings().opt1, InvariantFormatSettings()));
    Geolith1->MapOptions()->SetDefaultLongitude(StrToFloat(Settings().opt2, InvariantFormatSettings()));
    SetMarkerFileName(Settings().opt4);
    // The map starts whatever the marker file holds: one that does not load is
    // said once the map is up, and the window names no file, so that a save
    // never writes over what it could not read.
    std::string markerRefusal;
    try {
        LoadCSVMarkers(MarkerFileName());
        if (FileExists(MarkerFileName())) RememberMarkerFolder(MarkerFileName());
    } catch (const Exception& e) {
        markerRefusal = app::MarkerFileRefusal(MarkerFileName(), e.Message()) + "\n\nThe map opens without markers.";
        SetMarkerFileName("");
    }
    (void)Geolith1->Launch();
    ELatitude->SetText(Settings().opt1);
    ELongitude->SetText(Settings().opt2);
    if (!markerRefusal.empty()) FStartNotes.push_back(markerRefusal);
    if (!notes.empty()) {
        std::string text = "Some settings in " + app::SettingsFileName() + " cannot be used:\n";
        for (const std::string& note : notes) text += "\n" + note;
        FStartNotes.push_back(text + "\n\nSave values the map can use in Options > Settings.");
    }
    // The window is put on the screen only after this handler: a box shown now
    // would stand alone, with nothing behind it that it speaks of.
    if (!FStartNotes.empty()) PostMessage(Handle(), ShowStartNotesMessage, 0, 0);
}

void TFrmMain::Dispatch(TMessage& Message)
{
    if (Message.Msg != ShowStartNotesMessage) return TForm::Dispatch(Message);
    const std::vector<std::string> notes = std::exchange(FStartNotes, {});
    for (const std::string& note : notes) ShowMessage(note);
}

std::string TFrmMain::PrepareIconString(const std::string& inpstr) const { return app::PrepareIconString(inpstr); }

void TFrmMain::PanToEdits()
{
    // What the edits hold now is taken, whether it pans or is refused.
    ELatitude->SetModified(false);
    ELongitude->SetModified(false);
    // The checks of Marker properties and the settings: a position the map can show.
    if (const app::TSettingsProblem problem = app::PositionProblem(ELatitude->Text(), ELongitude->Text());
        !problem.Field.empty())
        throw EConvertError(problem.Message);
    Geolith1->MapPanTo(StrToFloat(ELatitude->Text(), InvariantFormatSettings()),
                       StrToFloat(ELongitude->Text(), InvariantFormatSettings()));
}

void TFrmMain::BGoToAddressClick(TObject*)
{
    // An empty box is no address: nothing is asked of the service.
    if (Trim(EAddress->Text()).empty()) {
        ShowMessage("Type an address to go to in the Address box.");
        EAddress->SetFocus();
        return;
    }
    GeolithGeocoding1->SetAddress(EAddress->Text());
    if (const TGeocodingResult result = GeolithGeocoding1->LaunchGeocoding(); result != erOk) {
        ShowMessage(app::GeocodingProblemMessage("Problem with the geocoding of the address !!!", EAddress->Text(), result));
        return;
    }
    Geolith1->MapPanTo(GeolithGeocoding1->ResultLatitude(), GeolithGeocoding1->ResultLongitude());
}

void TFrmMain::ELatitudeExit(TObject* Sender)
{
    // A narrow field shows the number's start once it is left.
    if (auto* edit = dynamic_cast<TEdit*>(Sender)) edit->SetSelStart(0);
    // Only a position the user typed or pasted moves the map; passing through does not.
    if (!ELatitude->Modified() && !ELongitude->Modified()) return;
    PanToEdits();
}

void TFrmMain::ELatitudeKeyPress(TObject*, char32_t& Key)
{
    // Control characters are editing commands (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+Z,
    // Backspace, Enter), never typed text: they pass.
    // A comma is the decimal point where people write numbers so: dropped, it
    // turned "4,5" into 45 without a word.
    if (Key == U',') Key = U'.';
    const bool allowed = (Key >= U'0' && Key <= U'9') || Key == U'.' || Key == U'-' || Key < 32;
    if (!allowed) Key = 0;
    // Enter takes the position typed and pans there.
    if (Key == U'\r') {
        Key = 0;
        PanToEdits();
    }
}

void TFrmMain::TrbZoomChange(TObject*)
{
    // The slider follows the map's own zoom reports; such a report is not sent
    // back. An echo would wait on the page while earlier reports arrive, each
    // moving the slider back and sending again: the slider and map fell out of
    // step, and the waits nested until the stack ran out.
    TMapOptions& options = *Geolith1->MapOptions();
    if (TrbZoom->Position() != options.ZoomMap()) options.SetZoomMap(static_cast<TZoomMap>(TrbZoom->Position()));
    Label4->SetCaption(IntToStr(TrbZoom->Position()));
}
