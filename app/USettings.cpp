// The settings window.
#include "app/USettings.h"

#include "app/FormButtons.h"
#include "app/SettingsStore.h"
#include "app/UMain.h"
#include "controls/QuillEdit.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/rtl/Files.h"
#include "platform/ui/ExtCtrls.h"

#include <filesystem>
#include <utility>

// Loads the start-up settings, lets the user edit them in a window and writes them back to the
// settings file. The store that Settings() returns is shared by the loading, the edit handlers and
// the saving. Path1 and the zoom level go into it as they change, while the latitude and longitude
// wait for a save. Saving runs the checks first, then settles the marker file and folder, and only
// then copies the fields to the store and the file.
TFrmSettings* FrmSettings = nullptr;

namespace {

TQuillEdit* LabelledEdit(TWinControl* parent, TComponent* owner, int left, int top, int width, const char* caption)
{
    auto* edit = new TQuillEdit(owner);
    edit->SetParent(parent);
    edit->SetBounds(left, top, width, 21);
    edit->SetLabelPosition(lpTopLeft);
    edit->SetLabelCaption(caption);
    return edit;
}

// Gives an empty string while there is no main window, so the callers need no check of their own.
std::string ProgramFolder() { return FrmMain ? FrmMain->GlobalPath() : std::string(); }

}  // namespace

// Works with or without the settings window. Only Path1 is refreshed here; the other fields get
// their stored values when the window shows.
void LoadSettings()
{
    app::ReadSettingsFile(app::SettingsFileName(), Settings());
    app::PlaceFolderBesideProgram(Settings(), ProgramFolder());
    // Comes after the file is read, so the defaults are there for what the file left missing.
    app::FillMissingSettings(Settings(), app::ResetDefaults(ProgramFolder()));
    if (FrmSettings) FrmSettings->Path1->SetText(Settings().opt3);
}

// Takes its values from the window's fields, so FrmSettings must point to a window. It checks
// nothing itself: CheckFields has to pass first.
void SaveSettings()
{
    // A reference, not a copy: the settings in memory change along with the file.
    TSettingsStore& store = Settings();
    store.opt1 = FrmSettings->ELatitude->Text();
    store.opt2 = FrmSettings->ELongitude->Text();
    store.opt3 = FrmSettings->Path1->Text();
    store.opt4 = FrmSettings->markerfile->Text();
    store.opt5 = FrmSettings->zoomlevel->Text();
    app::WriteSettingsFile(app::SettingsFileName(), store);
}

bool TFrmSettings::CheckFields()
{
    // A copy, so text that fails the check does not reach the shared store from here. Settings
    // without a field in this window keep their stored values in it.
    TSettingsStore typed = Settings();
    typed.opt1 = ELatitude->Text();
    typed.opt2 = ELongitude->Text();
    typed.opt3 = Path1->Text();
    typed.opt4 = markerfile->Text();
    typed.opt5 = zoomlevel->Text();
    const app::TSettingsProblem problem = app::SettingsProblem(typed);
    // An empty Field is how the check reports that nothing is wrong.
    if (problem.Field.empty()) return true;
    ShowProblem(problem);
    return false;
}

// Field names are matched as text, and one that matches none of the first four leads to the marker
// file field.
void TFrmSettings::ShowProblem(const app::TSettingsProblem& Problem)
{
    ShowMessage(Problem.Message);
    // The field named takes the focus, so the user can mend it at once.
    TQuillEdit* field = Problem.Field == "Latitude"    ? ELatitude
                        : Problem.Field == "Longitude" ? ELongitude
                        : Problem.Field == "Path1"     ? Path1
                        : Problem.Field == "ZoomLevel" ? zoomlevel
                                                       : markerfile;
    if (field->CanFocus()) field->SetFocus();
}

TFrmSettings::TFrmSettings(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Settings");
    SetBorderStyle(bsToolWindow);
    SetClientWidth(452);
    SetClientHeight(258);
    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetAlign(alClient);
    Panel1->SetCaption("");
    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetParent(Panel1);
    GroupBox1->SetBounds(12, 8, 428, 64);
    GroupBox1->SetCaption("Map Startup Center Settings");
    ELatitude = LabelledEdit(GroupBox1, this, 12, 32, 120, "Latitude");
    ELongitude = LabelledEdit(GroupBox1, this, 150, 32, 120, "Longitude");
    Path1 = LabelledEdit(Panel1, this, 12, 96, 300, "Path1");
    zoomlevel = LabelledEdit(Panel1, this, 330, 96, 60, "ZoomLevel");
    // Set before OnChange is attached below, so showing "12" does not write it to the store.
    zoomlevel->SetText("12");
    markerfile = LabelledEdit(Panel1, this, 12, 144, 300, "Active Marker File");
    Button2 = AddButton(Panel1, this, 330, 142, 100, "Open");
    BSelectImage = AddButton(Panel1, this, 12, 200, 100, "Save Settings");
    BSelectImage->SetDefault(true);
    Button1 = AddButton(Panel1, this, 124, 200, 100, "Reset Defaults");
    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetParent(Panel1);
    BitBtn1->SetBounds(330, 200, 100, 25);
    // The kind brings its own caption and the mrCancel result, so the caption is set after it, and
    // BitBtn1Click tests for that result.
    BitBtn1->SetKind(bkCancel);
    BitBtn1->SetCaption("Cancel/Close");
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetFilter("CSV|*.csv");
    // The labels are short names; what each value is shows while the pointer rests on it.
    for (auto [edit, hint] : {std::pair{ELatitude, "The latitude the map opens at, in degrees from -90 to 90"},
                              {ELongitude, "The longitude the map opens at, in degrees from -180 to 180"},
                              {Path1, "The folder of the marker icons and marker files; saving offers to make it when it is not there"},
                              {zoomlevel, "The zoom level the map opens with, from 0 to 21"},
                              {markerfile, "The marker file the map opens with"}}) {
        edit->SetHint(hint);
        edit->SetShowHint(true);
    }

    Path1->OnChange = [this](TObject* sender) { Path1Change(sender); };
    zoomlevel->OnChange = [this](TObject* sender) { zoomlevelChange(sender); };
    Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
    BSelectImage->OnClick = [this](TObject* sender) { BSelectImageClick(sender); };
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
    BitBtn1->OnClick = [this](TObject* sender) { BitBtn1Click(sender); };
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

TFrmSettings::~TFrmSettings()
{
    // Clears the pointer only if it names this window, so the null test in LoadSettings stays
    // valid after the window is gone.
    if (FrmSettings == this) FrmSettings = nullptr;
}

void TFrmSettings::FormCreate(TObject*) {}

void TFrmSettings::FormShow(TObject*)
{
    // The stored start position and zoom, so that saving keeps them unless the
    // user types new ones; the main window's edits show the map's current place.
    ELatitude->SetText(Settings().opt1);
    ELongitude->SetText(Settings().opt2);
    // With no stored zoom the field keeps its text, which is "12" in a new window.
    if (!Settings().opt5.empty()) zoomlevel->SetText(Settings().opt5);
    Path1->SetText(Settings().opt3);
    markerfile->SetText(Settings().opt4);
}

void TFrmSettings::FormClose(TObject*, TCloseAction&) {}

// Stored at each change, so the Open button starts in the folder now typed, even before a save.
void TFrmSettings::Path1Change(TObject*) { Settings().opt3 = Path1->Text(); }

void TFrmSettings::zoomlevelChange(TObject*) { Settings().opt5 = zoomlevel->Text(); }

void TFrmSettings::Button2Click(TObject*)
{
    OpenDialog1->SetInitialDir(Settings().opt3);
    if (!OpenDialog1->Execute()) return;
    markerfile->SetText(OpenDialog1->FileName());
    // The marker file field has no change handler, so the chosen name is stored here; a name typed
    // by hand waits for the save.
    Settings().opt4 = markerfile->Text();
}

// Fills the fields but writes no file. Path1 and the zoom level still reach the store at once
// through their change handlers; the other three wait for Save Settings.
void TFrmSettings::Button1Click(TObject*)
{
    const TSettingsStore defaults = app::ResetDefaults(ProgramFolder());
    ELatitude->SetText(defaults.opt1);
    ELongitude->SetText(defaults.opt2);
    Path1->SetText(defaults.opt3);
    markerfile->SetText(app::ProposedMarkerFile(defaults.opt4));
    zoomlevel->SetText(defaults.opt5);
}

// Saves the settings, in spite of its name. Each early return leaves the settings file as it was.
void TFrmSettings::BSelectImageClick(TObject*)
{
    // Values the next start could not use are never written.
    if (!CheckFields()) return;
    // A marker file named without its folder was found in the folder the program was
    // started from: the next start, from wherever, reads the file that was found.
    if (const std::string file = markerfile->Text(); !file.empty() && std::filesystem::path(file).is_relative())
        markerfile->SetText(ExpandFileName(file));
    // A marker folder that is not there (a copy of the program started afresh has
    // none) is made once the user agrees: a mistyped name makes no folder.
    if (!DirectoryExists(Path1->Text())) {
        // No is the default button, so pressing Enter makes no folder. Any answer but Yes returns
        // to the Path1 field without saving.
        if (MessageDlg("Path1: there is no folder \"" + Path1->Text() + "\".\n\nMake it for the marker icons and files?",
                       mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, mbNo) != mrYes) {
            if (Path1->CanFocus()) Path1->SetFocus();
            return;
        }
        // A folder that could not be made is reported like a bad field, and nothing is saved.
        if (const app::TSettingsProblem problem = app::MakeMarkerFolder(Path1->Text()); !problem.Field.empty()) {
            ShowProblem(problem);
            return;
        }
    }
    SaveSettings();
    ShowMessage("Settings saved.");
}

void TFrmSettings::BitBtn1Click(TObject*)
{
    // The button's kind sets the window's result to mrCancel before this handler runs. That result
    // alone ends only a modal showing, so Close is called for a window shown otherwise.
    if (ModalResult() == mrCancel) Close();
}
