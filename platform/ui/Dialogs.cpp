// Message boxes, input boxes and the common dialog components over the backend.
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Screen.h"

namespace ui {

// The hook is a static local, built on the first call, and callers get a reference to that one
// object. A handler put into it therefore stays in force until it is replaced.
TDialogHook& DialogHook()
{
    static TDialogHook hook;
    return hook;
}

// The text is first cut at each bar, then the parts are taken two by two. "Text|*.txt|All" gives
// three parts and one pair, since "All" has no pattern to go with it.
std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // An empty filter gives no parts at all. With text, start may equal the size, so a bar at the
    // end still yields an empty last part: "Logs|" becomes the pair "Logs" and "".
    while (start <= filter.size() && !filter.empty()) {
        std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<std::pair<std::string, std::string>> result;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) result.emplace_back(parts[i], parts[i + 1]);
    return result;
}

namespace {

// The low four bits choose the button set and TypeOf reads the next four, so one value carries
// both: 0x24 gives 4 here (Yes, No) and 0x20 there (a confirmation). Values without a case, MB_OK
// among them, get a single OK.
std::vector<int> ButtonsOf(unsigned flags)
{
    switch (flags & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

TMsgDlgType TypeOf(unsigned flags)
{
    switch (flags & 0xF0) {
    case MB_ICONSTOP: return mtError;
    case MB_ICONQUESTION: return mtConfirmation;
    case MB_ICONWARNING: return mtWarning;
    case MB_ICONINFORMATION: return mtInformation;
    default: return mtCustom;
    }
}

// The window that was active when a dialog opened gets the keyboard back when
// it closes, as the dialog's owner; a window manager left to itself may give
// it to another window of the program (the main one), where the next keys
// would land unseen.
class TOwnerReactivation {
public:
    // The owner is noted at construction, so the object must exist before the dialog opens and
    // becomes active itself.
    TOwnerReactivation() : FOwner(ActiveForm()) {}
    TOwnerReactivation(const TOwnerReactivation&) = delete;
    TOwnerReactivation& operator=(const TOwnerReactivation&) = delete;
    ~TOwnerReactivation()
    {
        if (!FOwner || ActiveForm() == FOwner || !Screen) return;
        // The form may have been destroyed while the dialog ran, so the pointer is only compared
        // with the forms Screen still lists. It is not dereferenced before a match is found.
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (Screen->Forms(i) == FOwner) {
                if (FOwner->Visible()) FOwner->BringToFrontAndActivate();
                return;
            }
    }

private:
    TCustomForm* FOwner;
};

// Runs a dialog with input to other windows stopped and the capture released.
template <class F>
auto RunModalDialog(F&& run)
{
    // A control still holding the mouse capture would go on taking mouse input meant for the
    // dialog, so the capture goes before the dialog runs.
    if (CaptureControl()) SetCaptureControl(nullptr);
    if (Application) Application->CancelHint();
    // This local lives until the dialog's answer has been formed, so its destructor hands the
    // activation back after the dialog ends, also when run leaves by an exception.
    TOwnerReactivation owner;
    return run(Backend().Dialogs());
}

std::string TitleOr(const std::string& caption)
{
    return caption.empty() && Application ? Application->Title() : caption;
}

// The single extensions a filter's patterns name (".csv" of "*.csv", none of "*.*").
void AddPatternExtensions(const std::string& Patterns, std::vector<std::string>& Extensions)
{
    // The end is capped at the size when no semicolon follows, so the last pattern is taken and
    // start then passes the size, which ends the loop.
    for (std::size_t start = 0; start <= Patterns.size();) {
        const std::size_t end = std::min(Patterns.find(';', start), Patterns.size());
        const std::string pattern = Patterns.substr(start, end - start);
        // Only "*." followed by plain text counts. "*.txt;*.log" adds ".txt" and ".log", while
        // "*.*", "*.htm?" and a pattern with a space before its star add nothing.
        if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 && pattern.find_first_of("*?", 2) == std::string::npos)
            Extensions.push_back(pattern.substr(1));
        start = end + 1;
    }
}

bool EndsWithNoCase(std::string_view Text, std::string_view End)
{
    // The length is tested first because the subtraction is unsigned and would wrap for a Text
    // shorter than End.
    return Text.size() >= End.size() && SameText(Text.substr(Text.size() - End.size()), End);
}

} // namespace

// The corrections run in a fixed order and the first that applies returns: a doubled extension,
// then a typed extension followed by the proposed one, then a missing extension. A name that fits
// none comes back as it was chosen.
std::string SaveAsFileName(const std::string& Chosen, const TFileDialogRequest& Request, int FilterIndex)
{
    std::vector<std::string> proposed;
    // DefaultExt is held without its dot, which is added here and wherever else the extension is
    // used.
    if (!Request.DefaultExt.empty()) proposed.push_back("." + Request.DefaultExt);
    // The proposed name's own extension is the one the dialog leaves after a selected stem.
    const std::string own = ExtractFileExt(ExtractFileName(Request.FileName));
    if (own.size() > 1) proposed.push_back(own);
    // FilterIndex counts from 1, hence the subtraction. An index outside the list adds no
    // extensions instead of reading past it.
    if (FilterIndex >= 1 && FilterIndex <= static_cast<int>(Request.Filters.size()))
        AddPatternExtensions(Request.Filters[static_cast<std::size_t>(FilterIndex - 1)].second, proposed);
    // The folder's length is left out of the count below, so that only the name itself can supply
    // the characters that must stand before the doubled extension.
    const std::size_t folder = ExtractFilePath(Chosen).size();
    for (const std::string& extension : proposed) {
        // Something must stay before the extension: ".csv.csv" alone is a name of its own.
        if (Chosen.size() <= folder + 2 * extension.size()) continue;
        if (EndsWithNoCase(Chosen, extension + extension)) return Chosen.substr(0, Chosen.size() - extension.size());
    }
    // A name typed over the selected stem with an extension of its own that the dialog offers
    // ("b1.html" over "f1.csv" gives "b1.html.csv") was meant with the typed extension.
    if (own.size() > 1 && EndsWithNoCase(Chosen, own)) {
        const std::string typed = Chosen.substr(0, Chosen.size() - own.size());
        const std::string typedName = ExtractFileName(typed);
        const std::string typedExt = ExtractFileExt(typedName);
        std::vector<std::string> offered;
        if (!Request.DefaultExt.empty()) offered.push_back("." + Request.DefaultExt);
        // Here the patterns of all filters count, not just the chosen one's. With ".csv" proposed,
        // "v1.2.csv" leaves ".2" as the typed extension; if no filter offers that, the name is
        // kept whole.
        for (const auto& filter : Request.Filters) AddPatternExtensions(filter.second, offered);
        const bool isOffered = std::ranges::any_of(offered, [&](const std::string& e) { return SameText(e, typedExt); });
        if (typedExt.size() > 1 && typedName.size() > typedExt.size() && isOffered) return typed;
    }
    if (!Request.DefaultExt.empty() && ExtractFileExt(Chosen).empty()) return Chosen + "." + Request.DefaultExt;
    return Chosen;
}

// The result is only put together from the request, without a look at the disk. A name starting
// with "/" ignores the start folder, and without a start folder a relative name is returned as it
// is.
std::string DialogStartFile(const TFileDialogRequest& Request)
{
    const std::string& name = Request.FileName;
    if (name.empty() || name.find_first_of("*?") != std::string::npos) return {};
    if (name.front() == '/' || Request.InitialDir.empty()) return name;
    return IncludeTrailingPathDelimiter(Request.InitialDir) + name;
}

std::string TypedFileName(const std::string& Typed, const std::string& Folder, TFileDialogKind Kind)
{
    if (Typed.empty() || Typed.front() == '~' || Typed.back() == '/' || Typed.find_first_of("*?") != std::string::npos)
        return {};
    if (Typed.front() != '/' && Folder.empty()) return {};
    // The path is normalised as text, so "." and ".." are resolved without following symbolic
    // links. A name such as "/a/.." ends up as "/", which has no file name and is turned away
    // below.
    const std::filesystem::path file =
        (Typed.front() == '/' ? std::filesystem::path(Typed) : std::filesystem::path(Folder) / Typed).lexically_normal();
    // With an error code these queries do not throw. A folder that cannot be examined reads as no
    // directory, and the answer is empty.
    std::error_code ec;
    if (!file.has_filename() || std::filesystem::is_directory(file, ec)) return {};
    // The parent folder must exist for saving too, but only opening requires the file itself, so a
    // new name can be answered when saving.
    if (!std::filesystem::is_directory(file.parent_path(), ec)) return {};
    if (Kind == TFileDialogKind::Open && !std::filesystem::is_regular_file(file, ec)) return {};
    return file.string();
}

// No default button is named in this form, so Enter gives the first of the set: Yes for MB_YESNO.
// A question needing another default goes through the request form.
int RunMessageBox(const std::string& Text, const std::string& Caption, unsigned Flags)
{
    return RunMessageBox(TMessageBoxRequest{TitleOr(Caption), Text, TypeOf(Flags), ButtonsOf(Flags), {}});
}

// This only builds the request; the caller runs it and acts on the answer. The text shows the
// file's name without its folder.
TMessageBoxRequest ReplaceQuestion(const std::string& FileName)
{
    return {"Confirm Save As", "\"" + ExtractFileName(FileName) + "\" already exists.\nDo you want to replace it?",
            mtConfirmation, {mrYes, mrNo}, {}, mrNo, {}};
}

int RunMessageBox(const TMessageBoxRequest& Request)
{
    return RunModalDialog([&](TNativeDialogs& d) { return d.RunMessageBox(Request); });
}

std::optional<std::string> RunFolderDialog(const TFolderDialogRequest& Request)
{
    return RunModalDialog([&](TNativeDialogs& d) { return d.RunFolderDialog(Request); });
}

std::optional<TPrintDialogAnswer> RunPrintDialog(const TPrintDialogRequest& Request)
{
    return RunModalDialog([&](TNativeDialogs& d) { return d.RunPrintDialog(Request); });
}

} // namespace ui

using namespace ui;

namespace {

// The order of this table is the order of the buttons in the box, whatever order the caller named
// them in. mbHelp has no entry and so never becomes a button.
constexpr std::pair<TMsgDlgBtn, int> ButtonResults[] = {
    {mbYes, mrYes}, {mbNo, mrNo}, {mbOK, mrOk}, {mbCancel, mrCancel}, {mbAbort, mrAbort},
    {mbRetry, mrRetry}, {mbIgnore, mrIgnore}, {mbAll, mrAll}, {mbNoToAll, mrNoToAll},
    {mbYesToAll, mrYesToAll}, {mbClose, mrClose}};

int RunMessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, std::optional<TMsgDlgBtn> Default,
                  const TRect& KeepInSight = {})
{
    TMessageBoxRequest r;
    r.KeepInSight = KeepInSight;
    // The captions are indexed by TMsgDlgType and must keep the order of that enumeration.
    // mtCustom takes the application's title instead.
    static constexpr const char* captions[] = {"Warning", "Error", "Information", "Confirm", ""};
    r.Caption = DlgType == mtCustom ? TitleOr("") : captions[DlgType];
    r.Text = Msg;
    r.Type = DlgType;
    for (auto [button, result] : ButtonResults) {
        if (!Buttons.Contains(button)) continue;
        r.Buttons.push_back(result);
        // A default that is not among Buttons is never reached here, so DefaultButton stays 0 and
        // the first button is the default.
        if (Default == button) r.DefaultButton = result;
    }
    // A set that is empty, or holds mbHelp alone, would leave a box with no way to answer it, so
    // it gets an OK.
    if (r.Buttons.empty()) r.Buttons.push_back(mrOk);
    return RunModalDialog([&](TNativeDialogs& d) { return d.RunMessageBox(r); });
}

} // namespace

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int)
{
    return RunMessageDlg(Msg, DlgType, Buttons, std::nullopt);
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int, TMsgDlgBtn DefaultButton)
{
    return RunMessageDlg(Msg, DlgType, Buttons, DefaultButton);
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int, TMsgDlgBtn DefaultButton,
               const TRect& KeepInSight)
{
    return RunMessageDlg(Msg, DlgType, Buttons, DefaultButton, KeepInSight);
}

void ShowMessage(const std::string& Msg) { ShowMessage(Msg, {}); }

void ShowMessage(const std::string& Msg, const std::string& Details)
{
    TMessageBoxRequest r{TitleOr(""), Msg, mtCustom, {mrOk}, {}};
    r.Details = Details;
    RunModalDialog([&](TNativeDialogs& d) { return d.RunMessageBox(r); });
}

bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& Value)
{
    return InputQuery(ACaption, APrompt, Value, nullptr);
}

bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& Value,
                std::function<std::string(const std::string&)> Problem)
{
    TInputQueryRequest r{ACaption, APrompt, Value, std::move(Problem), {}};
    // The answer is empty on cancel, and Value is written only after that test, so a cancelled
    // dialog leaves the caller's text alone. An accepted empty text is still an answer.
    auto answer = RunModalDialog([&](TNativeDialogs& d) { return d.RunInputQuery(r); });
    if (!answer) return false;
    Value = *answer;
    return true;
}

// Cancelling and accepting the text unchanged return the same string; a caller that must tell them
// apart uses InputQuery.
std::string InputBox(const std::string& ACaption, const std::string& APrompt, const std::string& ADefault)
{
    std::string value = ADefault;
    return InputQuery(ACaption, APrompt, value) ? value : ADefault;
}

bool SelectDirectory(const std::string& Caption, const std::string& Root, std::string& Directory)
{
    TFolderDialogRequest r;
    r.Title = Caption;
    // Root serves only as the starting folder when Directory is empty, and nothing here confines
    // the choice to it.
    r.InitialDir = Directory.empty() ? Root : Directory;
    auto answer = RunFolderDialog(r);
    if (!answer) return false;
    Directory = *answer;
    return true;
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

void TOpenDialog::SetFilterIndex(int Value) { FFilterIndex = Value < 1 ? 1 : Value; }

bool TOpenDialog::Execute()
{
    TFileDialogRequest r;
    r.Kind = Kind();
    r.Title = FTitle;
    r.InitialDir = FInitialDir;
    r.FileName = FFileName;
    r.DefaultExt = FDefaultExt;
    r.Filters = ParseFilter(FFilter);
    r.FilterIndex = FFilterIndex < 1 ? 1 : FFilterIndex;
    r.AllowMultiSelect = FOptions.Contains(ofAllowMultiSelect);
    r.OverwritePrompt = FOptions.Contains(ofOverwritePrompt);
    r.FileMustExist = FOptions.Contains(ofFileMustExist);
    auto answer = RunModalDialog([&](TNativeDialogs& d) { return d.RunFileDialog(r); });
    // A changed filter is kept even when the answer holds no files. OnTypeChange runs before the
    // new names are stored, so a handler reading FileName or Files still sees the earlier ones.
    if (answer && answer->FilterIndex != r.FilterIndex) {
        FFilterIndex = answer->FilterIndex;
        if (OnTypeChange) OnTypeChange(this);
    }
    if (!answer || answer->Files.empty()) return false;
    FFiles = answer->Files;
    // The first chosen file also becomes the name proposed by the next Execute. After a cancel
    // both the name and the list stay as they were.
    FFileName = FFiles.front();
    return true;
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner)
{
    // The combined entry stands first, so the initial filter index of 1 shows every listed format.
    // The literals join into one string, and the bar ending a line separates it from the next.
    SetFilter("All (*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.ico)|*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.ico|"
              "Portable Network Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|"
              "JPEG Image File (*.jpeg)|*.jpeg|GIF Image (*.gif)|*.gif|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico");
}

TSavePictureDialog::TSavePictureDialog(TComponent* AOwner) : TSaveDialog(AOwner)
{
    SetFilter("Portable Network Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|"
              "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");
}

bool TColorDialog::Execute()
{
    TColorDialogRequest r{FColor};
    auto answer = RunModalDialog([&](TNativeDialogs& d) { return d.RunColorDialog(r); });
    if (!answer) return false;
    FColor = static_cast<TColor>(*answer);
    return true;
}

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(std::make_unique<TFont>()) {}

// The header only declares TFont, and unique_ptr needs the complete type to delete it, so the
// destructor has to be defined here.
TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute()
{
    TFontDialogRequest r;
    r.Name = FFont->Name();
    r.Size = FFont->Size();
    r.Bold = FFont->Style().Contains(fsBold);
    r.Italic = FFont->Style().Contains(fsItalic);
    r.Underline = FFont->Style().Contains(fsUnderline);
    r.StrikeOut = FFont->Style().Contains(fsStrikeOut);
    r.Color = FFont->Color();
    auto answer = RunModalDialog([&](TNativeDialogs& d) { return d.RunFontDialog(r); });
    if (!answer) return false;
    FFont->SetName(answer->Name);
    FFont->SetSize(answer->Size);
    // The style is built from an empty set, so an attribute switched off in the dialog is dropped
    // from the font. The TFont object itself stays, and a reference obtained from Font() remains
    // valid.
    TFontStyles style;
    if (answer->Bold) style.Include(fsBold);
    if (answer->Italic) style.Include(fsItalic);
    if (answer->Underline) style.Include(fsUnderline);
    if (answer->StrikeOut) style.Include(fsStrikeOut);
    FFont->SetStyle(style);
    FFont->SetColor(answer->Color);
    return true;
}
