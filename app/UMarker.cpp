// The marker-properties window.
#include "app/UMarker.h"

#include "app/MarkerFile.h"
#include "app/SettingsStore.h"
#include "app/UMain.h"
#include "app/WindowKeys.h"
#include "app/WindowPlace.h"
#include "map/UGeolith.h"
#include "map/UGeolithMarkers.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

TFrmMarker* FrmMarker = nullptr;

namespace {

// What the title field holds for a marker not yet named.
constexpr const char* NewMarkerTitle = "...";
// The button that closes the window, before a marker is made.
constexpr const char* CancelCaption = "Cancel";

TEdit* LabelledEdit(TWinControl* parent, TComponent* owner, int top, const char* caption, const char* text, int width)
{
    auto* label = new TLabel(owner);
    label->SetParent(parent);
    label->SetBounds(12, top + 3, 70, 13);
    label->SetCaption(caption);
    auto* edit = new TEdit(owner);
    edit->SetParent(parent);
    edit->SetBounds(90, top, width, 21);
    edit->SetText(text);
    return edit;
}

}  // namespace

TFrmMarker::TFrmMarker(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Marker properties");
    SetBorderStyle(bsToolWindow);
    // Opens over the main window the first time, then where the user left it as seen from the main window.
    SetPosition(poMainFormCenter);
    app::HandMenuKeysToMainWindow(*this);
    SetClientWidth(507);
    SetClientHeight(224);
    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetAlign(alClient);
    Panel1->SetCaption("");
    // Wide enough for a position with every digit the program writes (-179.999999999999).
    ELatitude = LabelledEdit(Panel1, this, 12, "Latitude", "", 180);
    ELongitude = LabelledEdit(Panel1, this, 40, "Longitude", "", 180);
    EMText = LabelledEdit(Panel1, this, 68, "Title", NewMarkerTitle, 400);
    EIcon = LabelledEdit(Panel1, this, 96, "Image", "rc1.png", 300);
    EZindex = LabelledEdit(Panel1, this, 124, "ZIndex", "11", 60);
    EZindex->OnKeyPress = [](TObject*, char32_t& key) {
        if (!((key >= U'0' && key <= U'9') || key == 8)) key = 0;
    };
    // A marker just made is not made twice by a second press: Create Marker
    // waits until something of the marker is changed. A change event that
    // leaves the marker as it was (the icon's name shown as its address, an
    // event arriving late) does not count.
    for (TEdit* edit : {ELatitude, ELongitude, EMText, EIcon, EZindex})
        edit->OnChange = [this](TObject*) {
            const bool made = MadeAlready();
            BCreateMarker->SetEnabled(!made);
            if (!made) LCreated->SetCaption("");
        };
    EIcon->OnExit = [this](TObject* sender) { EIconExit(sender); };

    BSelectImage = new TButton(this);
    BSelectImage->SetParent(Panel1);
    BSelectImage->SetBounds(398, 94, 96, 25);
    BSelectImage->SetCaption("Select Image");
    BSelectImage->OnClick = [this](TObject* sender) { BSelectImageClick(sender); };
    // Tab goes from the image field to its button, then on down the window.
    BSelectImage->SetTabOrder(EIcon->TabOrder() + 1);
    BCreateMarker = new TButton(this);
    BCreateMarker->SetParent(Panel1);
    BCreateMarker->SetBounds(300, 180, 96, 25);
    BCreateMarker->SetCaption("Create Marker");
    BCreateMarker->SetDefault(true);
    BCreateMarker->OnClick = [this](TObject* sender) { BCreateMarkerClick(sender); };
    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetParent(Panel1);
    BitBtn1->SetBounds(402, 180, 92, 25);
    BitBtn1->SetKind(bkCancel);
    BitBtn1->OnClick = [this](TObject* sender) { BitBtn1Click(sender); };
    OpenPictureDialog1 = new TOpenPictureDialog(this);
    // The new marker may lie outside the part of the map in view, or under this window:
    // the window says that it was made.
    LCreated = new TLabel(this);
    LCreated->SetParent(Panel1);
    LCreated->SetBounds(12, 156, 482, 13);
    // The line quotes the title typed, whose "&" is text, not an access key.
    LCreated->SetShowAccelChar(false);
    LCreated->SetCaption("");

    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    app::FollowMainWindow(*this);
}

TFrmMarker::~TFrmMarker()
{
    if (FrmMarker == this) FrmMarker = nullptr;
}

void TFrmMarker::FormCreate(TObject*)
{
    OpenPictureDialog1->SetInitialDir(Settings().opt3);
    OpenPictureDialog1->SetFilterIndex(2);
}

void TFrmMarker::FormShow(TObject*)
{
    // Each opening is for a new marker at the main window's position: the
    // last one's title would invite a duplicate, so the title starts afresh
    // (image and z-index stay as chosen), and Create Marker can be pressed.
    ELatitude->SetText(FrmMain->ELatitude->Text());
    ELongitude->SetText(FrmMain->ELongitude->Text());
    EMText->SetText(NewMarkerTitle);
    FCreated.clear();
    BCreateMarker->SetEnabled(true);
    LCreated->SetCaption("");
    BitBtn1->SetCaption(CancelCaption);
    SetActiveControl(EMText);
    EMText->SelectAll();
}

void TFrmMarker::FormClose(TObject*, TCloseAction&)
{
    if (FrmMain) FrmMain->AddmarkeratLatLon1->SetChecked(false);
}

std::string TFrmMarker::IconAddress() const
{
    // The marker gets the address the page wants, a bare name being one in the
    // icon folder, as in marker files; an address already made stays as it is.
    return app::IconAddress(EIcon->Text(), Settings().opt3);
}

void TFrmMarker::EIconExit(TObject*)
{
    // Leaving the field shows the address the marker will be given, so what is
    // seen is what the map is asked for. A bare name gets the icon folder first:
    // "file://" before a name alone would point at no file.
    if (EIcon->Text().empty()) return;
    EIcon->SetText(IconAddress());
}

void TFrmMarker::BSelectImageClick(TObject*)
{
    // The window is made before the settings are read: the icon folder is taken when asked.
    OpenPictureDialog1->SetInitialDir(Settings().opt3);
    if (!OpenPictureDialog1->Execute()) return;
    EIcon->SetText(OpenPictureDialog1->FileName());
    if (EIcon->CanFocus()) EIcon->SetFocus();
}

std::vector<std::string> TFrmMarker::MarkerFields() const
{
    return {ELatitude->Text(), ELongitude->Text(), EMText->Text(), IconAddress(), EZindex->Text()};
}

bool TFrmMarker::MadeAlready() const
{
    return FrmMain && FrmMain->Geolith1->Markers()->Count() == FCreatedCount && MarkerFields() == FCreated;
}

void TFrmMarker::BCreateMarkerClick(TObject*)
{
    // However the presses and keys come (a key handed on twice, a click queued
    // behind the Enter that made the marker), the marker just made is not made again.
    if (MadeAlready()) {
        BCreateMarker->SetEnabled(false);
        return;
    }
    // The checks of the settings window: a position the map can show.
    if (const app::TSettingsProblem problem = app::PositionProblem(ELatitude->Text(), ELongitude->Text());
        !problem.Field.empty()) {
        ShowMessage(problem.Message);
        FocusField(problem.Field == "Latitude" ? ELatitude : ELongitude);
        return;
    }
    const double latitude = StrToFloat(ELatitude->Text(), InvariantFormatSettings());
    const double longitude = StrToFloat(ELongitude->Text(), InvariantFormatSettings());
    int zIndex = 0;
    if (!TryStrToInt(EZindex->Text(), zIndex)) {
        ShowMessage("ZIndex: \"" + EZindex->Text() + "\" is not a whole number.");
        FocusField(EZindex);
        return;
    }
    FrmMain->Geolith1->Markers()->Add(latitude, longitude, EMText->Text(), IconAddress(), true, true, true, false, true,
                                      zIndex);
    FrmMain->NoteMarkersChanged();
    FCreated = MarkerFields();
    FCreatedCount = FrmMain->Geolith1->Markers()->Count();
    BCreateMarker->SetEnabled(false);
    // The marker made stays on the map when the window goes: the button says so.
    BitBtn1->SetCaption("Close");
    LCreated->SetCaption("Marker \"" + EMText->Text() + "\" created at " + ELatitude->Text() + ", " +
                         ELongitude->Text() + " (" + IntToStr(FCreatedCount) +
                         (FCreatedCount == 1 ? " marker" : " markers") + " on the map).");
    // Ready for the next marker: its title is chosen, to be typed over.
    FocusField(EMText);
}

void TFrmMarker::FocusField(TEdit* Field)
{
    // Chosen whole, so that what is typed next replaces it.
    if (!Field->CanFocus()) return;
    Field->SetFocus();
    Field->SelectAll();
}

void TFrmMarker::BitBtn1Click(TObject*)
{
    if (ModalResult() != mrCancel) return;
    SetModalResult(mrNone);
    Close();
}
