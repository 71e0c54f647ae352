// The merge window.
#include "app/umerge.h"

#include "app/FormButtons.h"
#include "app/MarkerMerge.h"
#include "app/SettingsStore.h"
#include "app/UMain.h"
#include "app/WindowKeys.h"
#include "app/vrutils.h"
#include "controls/QuillEdit.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"

Tfrmmerge* frmmerge = nullptr;

Tfrmmerge::Tfrmmerge(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Merge Marker Files");
    SetClientWidth(472);
    SetClientHeight(207);
    Label1 = new TLabel(this);
    Label1->SetParent(this);
    Label1->SetBounds(8, 6, 120, 13);
    Label1->SetCaption("Files to Merge");
    Memo1 = new TMemo(this);
    Memo1->SetParent(this);
    Memo1->SetBounds(8, 22, 360, 110);
    Memo1->SetScrollBars(ssBoth);
    // The proposed files lie in the program's own marker folder; only those
    // that are there are proposed, so a merge never starts from files that do not exist.
    const std::string markerFolder = ExtractFilePath(Application ? Application->ExeName() : std::string()) + "Files/MarkerFiles/";
    for (const char* example : {"vistra0911.csv", "vistra0912.csv", "vistra0913.csv"})
        if (FileExistsShort(markerFolder + example)) Memo1->Lines().Add(markerFolder + example);
    QuillEdit1 = new TQuillEdit(this);
    QuillEdit1->SetParent(this);
    QuillEdit1->SetBounds(8, 160, 360, 21);
    QuillEdit1->SetLabelPosition(lpTopLeft);
    QuillEdit1->SetLabelCaption("Output File Path and Name");
    // The merged file goes beside the marker file the map shows, or among the
    // user's documents: never into the program's own folder.
    const std::string markerFile = FrmMain ? FrmMain->MarkerFileName() : std::string();
    const std::string outputFolder =
        !markerFile.empty() && FileExists(markerFile) ? ExtractFilePath(ExpandFileName(markerFile)) : UserDocumentsFolder();
    QuillEdit1->SetText(outputFolder + "vistra091new.csv");
    Button1 = AddButton(this, this, 376, 22, 90, "Add File");
    Button2 = AddButton(this, this, 376, 56, 90, "Merge Files");
    Button3 = AddButton(this, this, 376, 158, 90, "Open");
    Button2->SetDefault(true);
    OpenDialog1 = new TOpenDialog(this);
    SaveDialog1 = new TSaveDialog(this);
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
    Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
    Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };
    OnShow = [this](TObject* sender) { FormShow(sender); };
    app::CloseOnEscape(*this);
}

Tfrmmerge::~Tfrmmerge()
{
    if (frmmerge == this) frmmerge = nullptr;
}

void Tfrmmerge::FormShow(TObject*) { Button3->SetFocus(); }

void Tfrmmerge::Button1Click(TObject*)
{
    // Marker files are looked for where the last one listed lies, else beside the
    // file the map shows, else in the marker folder.
    const int listed = Memo1->Lines().Count();
    const std::string mapFile = FrmMain ? FrmMain->MarkerFileName() : std::string();
    const std::string near = listed > 0 ? Memo1->Lines().Strings(listed - 1) : mapFile;
    OpenDialog1->SetInitialDir(!near.empty() && FileExists(near) ? ExtractFilePath(ExpandFileName(near)) : Settings().opt3);
    OpenDialog1->SetFilter("Comma Separated Values (*.csv)|*.csv|All files (*)|*");
    OpenDialog1->SetFilterIndex(1);
    if (!OpenDialog1->Execute() || !FileExistsShort(OpenDialog1->FileName())) return;
    // A file listed twice would put its markers into the output twice.
    const std::string file = OpenDialog1->FileName();
    for (int i = 0; i < Memo1->Lines().Count(); ++i)
        if (Memo1->Lines().Strings(i) == file) {
            ShowMessage(file + " is already in the list of files to merge.");
            return;
        }
    Memo1->Lines().Add(file);
}

void Tfrmmerge::Button3Click(TObject*)
{
    SaveDialog1->SetFileName("*.csv");
    SaveDialog1->SetInitialDir(Settings().opt3);
    if (SaveDialog1->Execute()) QuillEdit1->SetText(SaveDialog1->FileName());
}

void Tfrmmerge::Button2Click(TObject*)
{
    std::vector<std::string> files;
    for (int i = 0; i < Memo1->Lines().Count(); ++i) files.push_back(Memo1->Lines().Strings(i));
    const std::string output = QuillEdit1->Text();
    const std::string mapFile = FrmMain ? FrmMain->MarkerFileName() : std::string();
    const bool shownOnMap = !mapFile.empty() && ExpandFileName(mapFile) == ExpandFileName(output);
    // The markers an existing output holds are lost with it: the user says so first.
    const auto mayReplace = [&output, shownOnMap] {
        return MessageDlg(output + " already exists.\n\nReplace it with the merged files? The markers it holds now are lost" +
                              (shownOnMap ? std::string(", and it is the marker file the map shows.") : std::string(".")),
                          mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, mbNo) == mrYes;
    };
    const app::TMergeResult result = app::MergeMarkerFiles(files, output, mayReplace);
    // The map and the file it names must not disagree unnoticed: a map with nothing
    // unsaved shows the merged file; unsaved markers stay, and the user learns that
    // saving them replaces the merge.
    std::string note;
    if (result.Done && shownOnMap) {
        if (FrmMain->MarkersChanged())
            note = "\n\nThe map keeps its own markers, not saved yet; saving them replaces the merged file.";
        else
            FrmMain->LoadCSVMarkers(output);
    }
    if (!result.Message.empty()) ShowMessage(result.Message + note);
    if (result.Done) Close();
}
