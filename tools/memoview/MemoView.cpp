// A window with the source-code memo holding one file, for developers and tests.
#include "memo/MemoLineAttributes.h"
#include "memo/MemoSelectedLines.h"
#include "memo/MemoText.h"
#include "memo/QuillMemo.h"
#include "memo/QuillmWS.h"
#include "platform/graphics/PngImage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DisplayCheck.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "tools/common/MessageText.h"
#include "tools/common/PrintMenu.h"
#include "tools/common/UnsavedChanges.h"
#include "tools/memoview/FileIdentity.h"
#include "tools/memoview/FindDialog.h"
#include "tools/memoview/GoMenu.h"
#include "tools/memoview/MenuItems.h"
#include "tools/memoview/PrintPreview.h"
#include "tools/memoview/SaveChanges.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using memoview::AskFind;
using memoview::AskReplace;
using memoview::TFindRequest;

constexpr const char* UsageText =
    "usage: memoview FILE [--styler html|none] [--shared] [--screenshot OUT.png] [--print OUT.pdf]\n"
    "--styler html colours the text as HTML, --styler none leaves it plain, whatever the file holds;\n"
    "without it a file named .html or .htm is coloured as HTML.\n"
    "The Go menu: Ctrl+G goes to a line, Ctrl+Shift+0 to 9 set a bookmark on the caret line and\n"
    "Ctrl+0 to 9 go to it, Ctrl+Shift+F folds the selected lines, Ctrl+Shift+T folds or unfolds\n"
    "the region at the caret (or click its mark left of the text).\n";

int Usage()
{
    std::fputs(UsageText, stderr);
    return 2;
}

// A person who started memoview from a desktop has no terminal to read: a file that cannot be
// shown is told in a message box as well, before the program ends.
void TellInBoxToo(const std::string& Message)
{
    try {
        ShowMessage(Message);
    } catch (const EDialogUnanswered&) {
        // A backend that draws for nobody answers no box; standard error has said it.
    }
}

// The styler --styler names, or without one the styler the file's extension calls for.
bool ColoursAsHtml(const std::string& Styler, const std::string& File)
{
    if (!Styler.empty()) return Styler == "html";
    const std::string extension = LowerCase(std::filesystem::path(File).extension().string());
    return extension == ".html" || extension == ".htm";
}

using memoview::AddItem;

// A name with the folder it was given in, read once: a relative name keeps naming the same file
// after the current folder is removed, when asking for it fails. Where even that fails, the
// name stands as given.
std::string FullName(const std::string& Name)
{
    std::error_code unknown;
    const std::filesystem::path full = std::filesystem::absolute(Name, unknown);
    return (unknown ? std::filesystem::path(Name) : full).lexically_normal().string();
}

// The folder a file dialog starts in: the file's own, or the nearest one above it that is still
// there once the file's folder is gone.
std::string ExistingFolderOf(const std::string& File)
{
    std::filesystem::path folder = std::filesystem::path(FullName(File)).parent_path();
    std::error_code unknown;
    while (!folder.empty() && !std::filesystem::is_directory(folder, unknown) && folder != folder.parent_path())
        folder = folder.parent_path();
    return folder.string();
}


// The document's file, and whether the text differs from what the file last held. The text
// is the memo's effective lines: with --shared, the lines both memos show and edit.
struct TDocument {
    TForm& Form;
    TQuillMemo& Memo;
    std::string File;
    // The digest of the text as the file last held it; none when the file does not hold it yet.
    std::optional<std::uint64_t> SavedDigest;
    // The lines' revision then: while it holds, the text is the saved one without a look at it.
    unsigned long long SavedRevision = 0;
    // What the first save changes in the file though nobody edited it (tabs written as spaces,
    // bytes that are not UTF-8, mixed line ends): each asked about before that save; a save with
    // nothing changed leaves the file alone.
    std::vector<memoview::TSaveChange> ChangesToAgree;
    // The file as it was when the text was read from it or last written to it (none: there was
    // no file): a save asks before it replaces what another program wrote since.
    std::optional<memoview::TFileIdentity> Known;
    // The text changed since the caption last looked.
    bool Changed = false;
    // The Edit menu's commands that can be done only at times.
    TMenuItem* Undo = nullptr;
    TMenuItem* Redo = nullptr;
    TMenuItem* Cut = nullptr;
    TMenuItem* Copy = nullptr;

    TQuillMemoStrings& Text() const { return Memo.EffectiveLines(); }
    // The text as a save writes it: a soft wrap is no change.
    bool Unsaved() const
    {
        if (!SavedDigest) return true;
        return Text().Revision() != SavedRevision && memo::WrappedTextDigest(Text()) != *SavedDigest;
    }
    // The memo that has the keyboard (with --shared, either pane), else the first.
    TQuillMemo& Active() const
    {
        auto* focused = dynamic_cast<TQuillMemo*>(Form.ActiveControl());
        return focused ? *focused : Memo;
    }
    // The caption names the file by its full path, however it was given (on the command line,
    // by Save As, by a drop), and ends in "*" while the text holds changes the file does not; the
    // print job carries the same name.
    void ShowTitle()
    {
        const std::string name = "memoview - " + FullName(File);
        Memo.PrintOptions().JobName = name;
        Form.SetCaption(name + (Unsaved() ? " *" : ""));
    }
    // Whether reading the file takes long enough to show how far it got (some tens of megabytes).
    static bool LongRead(const std::string& Name)
    {
        std::error_code unknown;
        const std::uintmax_t size = std::filesystem::file_size(Name, unknown);
        return !unknown && size >= (std::uintmax_t{32} << 20);
    }
    // Reads a file into the memo; throws, leaving the text as it was, when it cannot be read.
    // While a long read goes on in a window, its caption says how far it got.
    void Open(const std::string& Name)
    {
        CheckIsFileToOpen(Name);
        // Taken before the read, so that a write while it reads counts as another program's.
        const auto identity = memoview::FileIdentity(Name);
        const bool showProgress = Form.Visible() && LongRead(Name);
        if (showProgress) {
            Form.SetEnabled(false);
            Text().OnLoadProgress = [this, reading = "memoview - reading " + FullName(Name)](std::int64_t Done, std::int64_t Total) {
                Form.SetCaption(reading + " (" + std::to_string(Done * 100 / std::max<std::int64_t>(Total, 1)) + "%)");
                Application->ProcessMessages();
            };
        }
        const auto reported = rtl::ScopeExit([this, showProgress] {
            if (!showProgress) return;
            Text().OnLoadProgress = nullptr;
            Form.SetEnabled(true);
        });
        Text().LoadFromFile(Name);
        File = FullName(Name);
        Known = identity;
        ChangesToAgree = memoview::ChangesOnSave(Name, Text().ReadText(), Text(), Memo.TabSize());
        Saved();
    }
    // The caption follows the text once the events of a change are handled, not at every key;
    // a step that says something of its change calls it first, as a message holds the loop.
    void FollowText()
    {
        if (!Changed) return;
        Changed = false;
        ShowTitle();
    }
    void Saved()
    {
        SavedDigest = memo::WrappedTextDigest(Text());
        SavedRevision = Text().Revision();
        // Keys typed after a save make a step of their own, so undo comes back to the saved text.
        Memo.UndoList().EndMerge();
        Changed = false;
        ShowTitle();
    }
    // Undo and Redo while there is a step to take, Cut and Copy while text is selected.
    void FollowEditState() const
    {
        const TQuillMemo& memo = Active();
        const bool selected = memo.SelStartX() != memo.SelEndX() || memo.SelStartY() != memo.SelEndY();
        const std::pair<TMenuItem*, bool> states[] = {{Undo, memo.CanUndo() && !memo.ReadOnly()},
                                                      {Redo, memo.CanRedo() && !memo.ReadOnly()},
                                                      {Cut, selected && !memo.ReadOnly()},
                                                      {Copy, selected}};
        for (const auto& [item, enabled] : states)
            if (item && item->Enabled() != enabled) item->SetEnabled(enabled);
    }
    bool Save()
    {
        std::error_code missing;
        if (!Unsaved() && std::filesystem::exists(File, missing)) return true;
        if (FolderGone()) return OfferSaveAs();
        if (!MayReplaceOnDisk()) return false;
        while (!ChangesToAgree.empty()) {
            ui::TMessageBoxRequest question;
            question.Caption = ChangesToAgree.front().Caption;
            question.Text = ChangesToAgree.front().Question;
            question.Type = mtConfirmation;
            question.Buttons = {mrYes, mrCancel};
            question.Labels = {"&Save", "&Cancel"};
            if (ui::RunMessageBox(question) != mrYes) return false;
            ChangesToAgree.erase(ChangesToAgree.begin());
        }
        if (!Text().EncodingHoldsText()) {
            // The file's own encoding cannot hold the text any more: the user chooses.
            ui::TMessageBoxRequest question;
            question.Caption = "Encoding";
            question.Text = "\"" + std::filesystem::path(File).filename().string() +
                            "\" is a " + (Text().Windows1252() ? "Windows-1252" : "Latin-1") +
                            " file, which cannot hold some characters of the text. Saving writes it as UTF-8.";
            question.Type = mtConfirmation;
            question.Buttons = {mrYes, mrCancel};
            question.Labels = {"Save as &UTF-8", "&Cancel"};
            if (ui::RunMessageBox(question) != mrYes) return false;
            Text().SetEncoding(TEncoding::UTF8);
            Text().SetWriteBOM(false);
        }
        try {
            Text().SaveToFile(File);
        } catch (const EFCreateError& e) {
            // The save's own message names the file and the cause.
            ShowMessage(std::string(e.what()) + ".");
            return false;
        } catch (const std::exception& e) {
            ShowMessage("\"" + File + "\" was not saved: " + e.what());
            return false;
        }
        Known = memoview::FileIdentity(File);
        Saved();
        return true;
    }
    // Save As: the text goes to a file the user picks, which becomes the document's file.
    bool SaveAs()
    {
        TSaveDialog dialog(&Form);
        dialog.SetTitle("Save As");
        dialog.SetInitialDir(ExistingFolderOf(File));
        dialog.SetFileName(File);
        dialog.Options().Include(ofOverwritePrompt);
        if (!dialog.Execute()) return false;
        const std::string previous = File;
        const auto saved = SavedDigest;
        const auto known = Known;
        File = FullName(dialog.FileName());
        SavedDigest.reset(); // written even when nothing changed: the new file does not have it yet
        Known = memoview::FileIdentity(File); // the dialog asked before it replaces a file
        if (Save()) return true;
        File = previous;
        SavedDigest = saved;
        Known = known;
        return false;
    }
    // Another file in place of this one, once unsaved changes are saved or given up (File >
    // Open asks before the file dialog shows); a file that cannot be read leaves the text as it was.
    void OpenAnother(const std::string& Name)
    {
        // A name that is no file (a folder, a device, a pipe) is refused before anything else.
        try {
            CheckIsFileToOpen(Name);
        } catch (const EFOpenError& e) {
            ShowMessage(std::string(e.what()) + ".");
            return;
        }
        if (tools::MayDropChanges(Changes())) OpenOrSay(Name);
    }
    void AskAndOpen()
    {
        if (!tools::MayDropChanges(Changes())) return;
        TOpenDialog dialog(&Form);
        dialog.SetTitle("Open");
        dialog.SetInitialDir(ExistingFolderOf(File));
        dialog.Options().Include(ofFileMustExist);
        if (dialog.Execute()) OpenOrSay(dialog.FileName());
    }
    void OpenOrSay(const std::string& Name)
    {
        try {
            Open(Name);
        } catch (const std::exception& e) {
            SayNotOpened(Name, e);
        }
    }
    static void SayNotOpened(const std::string& Name, const std::exception& Why)
    {
        ShowMessage("\"" + Name + "\" was not opened: " + Why.what());
    }
    tools::TUnsavedChanges Changes()
    {
        return {[this] { return Unsaved(); }, [this] { return Save(); },
                [this] { return std::filesystem::path(File).filename().string(); }};
    }

private:
    bool FolderGone() const
    {
        std::error_code unknown;
        return !std::filesystem::is_directory(std::filesystem::path(FullName(File)).parent_path(), unknown);
    }
    // The file's folder was removed while the text was open: the text goes where the user picks.
    bool OfferSaveAs()
    {
        ui::TMessageBoxRequest question;
        question.Caption = "Folder gone";
        question.Text = "The folder of \"" + std::filesystem::path(File).filename().string() + "\", " +
                        std::filesystem::path(File).parent_path().string() +
                        ", is gone. Save the text in another folder?";
        question.Type = mtWarning;
        question.Buttons = {mrYes, mrCancel};
        question.Labels = {"Save &As...", "&Cancel"};
        return ui::RunMessageBox(question) == mrYes && SaveAs();
    }
    // Whether the save may go on over the file on disk: yes when it is as the text last knew it
    // or is gone; when another program wrote it (or made it) since, the user chooses.
    bool MayReplaceOnDisk() const
    {
        const auto now = memoview::FileIdentity(File);
        if (!now || now == Known) return true;
        ui::TMessageBoxRequest question;
        question.Caption = "Changed by another program";
        question.Text = "\"" + std::filesystem::path(File).filename().string() +
                        "\" was changed by another program since it was opened. Overwrite it with this text?";
        question.Type = mtConfirmation;
        question.Buttons = {mrYes, mrNo};
        question.DefaultButton = mrNo;
        return ui::RunMessageBox(question) == mrYes;
    }
};

// The extensions of what the document is written out as: the exports and the printed PDF.
constexpr std::array<std::string_view, 3> OutputExtensions{".html", ".rtf", ".pdf"};

// The name an export or a print to file proposes, beside the document: the document's name with
// the output's extension in place of its own. A document that carries one of those extensions
// itself gives every output the name with "-export" added (p.html: p-export.html, p-export.rtf,
// p-export.pdf), so that one document's outputs differ in their extension alone and none is the
// document.
std::string ExportName(const std::string& File, const std::string& Extension)
{
    std::filesystem::path name(File);
    const bool ownExtension = std::ranges::find(OutputExtensions, name.extension().string()) != OutputExtensions.end();
    name.replace_filename(name.stem().string() + (ownExtension ? "-export" : "") + Extension);
    return name.string();
}

// What the window says once when it opens on a file that does not exist yet.
std::string NewFileNote(const std::string& File)
{
    const std::filesystem::path path = FullName(File);
    std::error_code error;
    if (std::filesystem::is_directory(path.parent_path(), error))
        return "\"" + path.filename().string() + "\" does not exist yet: the text starts empty, and saving makes the file.";
    return "\"" + path.string() + "\" does not exist, nor does its folder: the text starts empty, and Save As chooses where it goes.";
}

// File > Print: the print dialog chooses the printer or a PDF file, proposed beside the document
// under its name, and the pages or the selection.
void AddPrintMenu(TForm& Form, TQuillMemo& Memo, const std::string& File)
{
    tools::AddPrintMenu(Form, "document", [&Memo, &File](TPrintDialog& dialog) {
        TPrinter* printer = Printer();
        printer->SetFileName(ExportName(File, ".pdf"));
        dialog.SetMaxPage(Memo.NumberOfPages(*printer->Canvas(), printer->PageWidth(), printer->PageHeight()));
        dialog.SetToPage(dialog.MaxPage());
        dialog.SetSelectionAllowed(Memo.SelLength() > 0);
        if (!dialog.Execute()) return false;
        if (dialog.PrintRange() == prSelection) Memo.PrintSelection();
        else if (dialog.PrintRange() == prPageNums) Memo.PrintPages(dialog.FromPage(), dialog.ToPage());
        else Memo.Print();
        return true;
    });
}

// Asks where the export goes and writes it.
void Export(TDocument& Doc, const std::string& Kind, const std::string& Extension,
            bool (TQuillMemo::*Write)(const std::string&, bool))
{
    TSaveDialog dialog(&Doc.Form);
    dialog.SetTitle("Export to " + Kind);
    dialog.SetFilter(Kind + " files (*" + Extension + ")|*" + Extension);
    dialog.SetDefaultExt(Extension.substr(1));
    dialog.SetInitialDir(ExistingFolderOf(Doc.File));
    dialog.SetFileName(ExportName(Doc.File, Extension));
    dialog.Options().Include(ofOverwritePrompt);
    if (!dialog.Execute()) return;
    // An export writes a copy: the document keeps its own file and name.
    if (!(Doc.Memo.*Write)(dialog.FileName(), false)) ShowMessage("The " + Kind + " export could not be written to \"" + dialog.FileName() + "\".");
}

// A message about the text sought quotes it isolated and reads left to right, as its words do.
void SayAboutTheText(const std::string& Sentence) { ShowMessage(tools::LeftToRightSentence(Sentence)); }

// The rows of the selected match on the screen, across the memo (empty: nothing selected, or
// the match is out of sight): the Find and Replace dialogs move off them.
TRect MatchRowsOnScreen(TQuillMemo& Memo)
{
    if (Memo.SelLength() == 0) return {};
    const auto row = [&Memo](int Line) {
        return Memo.FoldingActive() ? Memo.DisplayRowFromLine(Line) - Memo.DisplayRowFromLine(Memo.TopLine()) : Line - Memo.TopLine();
    };
    const int first = row(std::min(Memo.SelStartY(), Memo.SelEndY())), last = row(std::max(Memo.SelStartY(), Memo.SelEndY()));
    const TRect top = Memo.CharCellRect(0, first), bottom = Memo.CharCellRect(0, last);
    const TRect rows = IntersectRect({0, top.Top, Memo.Width(), bottom.Bottom}, Memo.ClientRect());
    if (rows.IsEmpty()) return {};
    const TPoint at = Memo.ClientToScreen({rows.Left, rows.Top});
    return {at.X, at.Y, at.X + rows.Width(), at.Y + rows.Height()};
}

// A match inside folded lines is shown: the regions hiding it open, so that what Replace
// changes next is in sight.
bool FoundAndShown(TQuillMemo& Memo, const TFindRequest& Find)
{
    if (Memo.FindText(Find.What, Find.Options()) < 0) return false;
    Memo.ExpandEnclosingNodes(Memo.CurY());
    Memo.ScrollCaretIntoView();
    return true;
}

// Finds the next match from the caret on; past the end it goes on from the top and says so,
// and a text found nowhere is reported.
void FindFromTheCaret(TQuillMemo& Memo, const TFindRequest& Find)
{
    if (FoundAndShown(Memo, Find)) return;
    const int x = Memo.CurX(), y = Memo.CurY();
    Memo.SetCursor(0, 0);
    Memo.ClearSelection();
    if (FoundAndShown(Memo, Find)) {
        SayAboutTheText("Passed the end of the text: " + tools::Quoted(Find.What) + " was found again from the top.");
        return;
    }
    Memo.SetCursor(x, y);
    SayAboutTheText(tools::Quoted(Find.What) + " was not found.");
}

// Whether the selection is what is sought, with the memo's rule for case.
bool IsSelectedMatch(const TQuillMemo& Memo, const TFindRequest& Find)
{
    std::u32string selected = rtl::Utf8ToUtf32(Memo.Selection()), what = rtl::Utf8ToUtf32(Find.What);
    if (!Find.MatchCase) {
        selected = memo::CaseFolded(std::move(selected));
        what = memo::CaseFolded(std::move(what));
    }
    return !selected.empty() && selected == what;
}

// Find asks what to find and finds each next match while its dialog stays open; Find Next (F3)
// finds the last text asked for again, and asks when nothing was. Replace replaces the selected
// match and finds the next, one at a time, or every match in the text, which one Undo takes
// back; its dialog stays open too. The caption marks the change before a message says more.
struct TSearch {
    TDocument& Doc;
    TFindRequest Last;

    void Find()
    {
        TQuillMemo& memo = Doc.Active();
        AskFind(Doc.Form, Last, [&memo](const TFindRequest& Find) { FindFromTheCaret(memo, Find); },
                [&memo] { return MatchRowsOnScreen(memo); });
    }
    void FindNext()
    {
        if (Last.What.empty()) Find();
        else FindFromTheCaret(Doc.Active(), Last);
    }
    void Replace()
    {
        TQuillMemo& memo = Doc.Active();
        memoview::TReplaceSteps steps;
        steps.FindNext = [&memo](const TFindRequest& Find) { FindFromTheCaret(memo, Find); };
        steps.ReplaceOne = [this, &memo](const TFindRequest& Find) {
            if (IsSelectedMatch(memo, Find)) memo.SetSelection(Find.With);
            Doc.FollowText();
            FindFromTheCaret(memo, Find);
        };
        steps.ReplaceAll = [this, &memo](const TFindRequest& Find) {
            memo.SetCursor(0, 0);
            memo.ClearSelection();
            const int replaced = memo.FindAndReplace(Find.What, Find.With, Find.Options());
            Doc.FollowText();
            SayAboutTheText(replaced == 0   ? tools::Quoted(Find.What) + " was not found."
                            : replaced == 1 ? "1 match was replaced."
                                            : std::to_string(replaced) + " matches were replaced.");
        };
        AskReplace(Doc.Form, Last, steps, [&memo] { return MatchRowsOnScreen(memo); });
    }
};

// File: Save, the exports, the print preview beside Print, and Exit. Edit: the memo's own
// commands with their keys, find and replace, and copies that other programs paste with
// their colours. Each acts on the memo that has the keyboard.
void AddDocumentMenus(TDocument& Doc, TSearch& Search)
{
    TMenuItem& file = *Doc.Form.Menu()->Items()->Items(0);
    AddItem(file, 0, "&Open...", ShortCut('O', {ssCtrl}), [&Doc](TObject*) { Doc.AskAndOpen(); });
    AddItem(file, 1, "&Save", ShortCut('S', {ssCtrl}), [&Doc](TObject*) { Doc.Save(); });
    AddItem(file, 2, "Save &As...", ShortCut('S', {ssCtrl, ssShift}), [&Doc](TObject*) { Doc.SaveAs(); });
    AddItem(file, 3, "Export to &HTML...", ShortCut('E', {ssCtrl, ssShift}),
            [&Doc](TObject*) { Export(Doc, "HTML", ".html", &TQuillMemo::SaveToHTML); });
    AddItem(file, 4, "Export to &RTF...", ShortCut('R', {ssCtrl, ssShift}),
            [&Doc](TObject*) { Export(Doc, "RTF", ".rtf", &TQuillMemo::SaveToRTF); });
    AddItem(file, 5, "Print Pre&view", ShortCut('P', {ssCtrl, ssShift}),
            [&Doc](TObject*) { memoview::ShowPrintPreview(Doc.Form, Doc.Memo); });
    AddItem(file, -1, "E&xit", 0, [&Doc](TObject*) { Doc.Form.Close(); });
    auto* edit = new TMenuItem(&Doc.Form);
    edit->SetCaption("&Edit");
    Doc.Form.Menu()->Items()->Add(edit);
    auto command = [&Doc](void (TQuillMemo::*Command)()) {
        return [&Doc, Command](TObject*) { (Doc.Active().*Command)(); };
    };
    Doc.Undo = AddItem(*edit, -1, "&Undo", ShortCut('Z', {ssCtrl}), command(&TQuillMemo::Undo));
    Doc.Redo = AddItem(*edit, -1, "&Redo", ShortCut('Y', {ssCtrl}), command(&TQuillMemo::Redo));
    AddItem(*edit, -1, "-", 0, nullptr);
    Doc.Cut = AddItem(*edit, -1, "Cu&t", ShortCut('X', {ssCtrl}), command(&TQuillMemo::CutToClipBoard));
    Doc.Copy = AddItem(*edit, -1, "&Copy", ShortCut('C', {ssCtrl}), command(&TQuillMemo::CopyToClipBoard));
    AddItem(*edit, -1, "&Paste", ShortCut('V', {ssCtrl}), command(&TQuillMemo::PasteFromClipBoard));
    AddItem(*edit, -1, "Select &All", ShortCut('A', {ssCtrl}), command(&TQuillMemo::SelectAll));
    // The selected lines (or the caret line) move right or left by a tab's width, in one undo step.
    auto indent = [&Doc](int Direction) {
        return [&Doc, Direction](TObject*) {
            TQuillMemo& memo = Doc.Active();
            const memo::TLineSpan lines = memo::SelectedLines(memo);
            memo.BlockIndent(lines.First, lines.Last, Direction * memo.TabSize(), true);
            Doc.Changed = true;
        };
    };
    AddItem(*edit, -1, "&Indent Lines", ShortCut('I', {ssCtrl, ssShift}), indent(1));
    AddItem(*edit, -1, "Unin&dent Lines", ShortCut('U', {ssCtrl, ssShift}), indent(-1));
    AddItem(*edit, -1, "-", 0, nullptr);
    AddItem(*edit, -1, "&Find...", ShortCut('F', {ssCtrl}), [&Search](TObject*) { Search.Find(); });
    AddItem(*edit, -1, "Find &Next", ShortCut(VK_F3, {}), [&Search](TObject*) { Search.FindNext(); });
    AddItem(*edit, -1, "R&eplace...", ShortCut('H', {ssCtrl}), [&Search](TObject*) { Search.Replace(); });
    AddItem(*edit, -1, "-", 0, nullptr);
    // The selection, or the whole text when nothing is selected; the plain text goes along.
    AddItem(*edit, -1, "Copy as Rich Te&xt", ShortCut('C', {ssCtrl, ssShift}), [&Doc](TObject*) {
        TQuillMemo& memo = Doc.Active();
        const bool all = memo.SelLength() == 0;
        if (all) memo.SelectAll();
        memo.CopyToClipBoard();
        if (all) memo.ClearSelection();
    });
    AddItem(*edit, -1, "Copy as &HTML", ShortCut('H', {ssCtrl, ssShift}),
            [&Doc](TObject*) { Doc.Active().CopyHTMLToClipboard(); });
}

// View > Word Wrap cuts long lines at the window's right edge, in every pane (they show one text),
// and joins them again; the text saved is the same either way.
void AddViewMenu(TForm& Form, std::vector<TQuillMemo*> Panes)
{
    auto* view = new TMenuItem(&Form);
    view->SetCaption("&View");
    Form.Menu()->Items()->Add(view);
    TMenuItem* wrap = AddItem(*view, -1, "&Word Wrap", 0, nullptr);
    wrap->OnClick = [wrap, Panes](TObject*) {
        const TWordWrapStyle style = wrap->Checked() ? wwNone : wwClientWidth;
        for (TQuillMemo* pane : Panes) pane->SetWordWrap(style);
        wrap->SetChecked(style != wwNone);
    };
}

// Ctrl+Space offers the words of the text that begin like the word at the caret;
// the list opens at the size the user last gave it.
void CompleteFromTheText(TQuillMemo& Memo)
{
    Memo.AutoCompletion().KeepLastSize = true;
    Memo.OnGetAutoCompletionList = [&Memo](TObject*, const std::string& Token, TStringList& List) {
        std::set<std::string> seen;
        for (int i = 0; i < Memo.EffectiveLines().Count(); ++i) {
            const std::string& line = Memo.EffectiveLines().Strings(i);
            size_t at = 0;
            while (at < line.size()) {
                size_t end = at;
                while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_' || (line[end] & 0x80))) ++end;
                if (end == at) {
                    ++at;
                    continue;
                }
                std::string word = line.substr(at, end - at);
                at = end;
                if (word.size() > Token.size() && AnsiUpperCase(word).starts_with(Token) && seen.insert(word).second) List.Add(word);
            }
        }
    };
}

// The middle button pastes the primary selection (the text selected last, here or in another
// program) where it is clicked, as programs on X do, at the end of the line when clicked past it.
// The text is read before the caret moves: the move gives up the memo's own selection. The
// click's place is found as a left click's is, through the scrolled, folded and wrapped view.
void PasteSelectionOnMiddleClick(TQuillMemo& Memo)
{
    Memo.OnMouseDown = [&Memo](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        if (Button != mbMiddle || Memo.ReadOnly() || !Memo.TextAreaRect().Contains({X, Y})) return;
        const std::optional<std::string> text = PrimarySelectionText();
        if (!text || text->empty()) return;
        // With --shared the pane takes the keyboard first, which binds it to the document.
        Memo.SetFocus();
        // Past the line's end the caret stops at it rather than padding the line with spaces.
        const bool expand = Memo.AutoExpand();
        Memo.SetAutoExpand(false);
        auto restore = rtl::ScopeExit([&Memo, expand] { Memo.SetAutoExpand(expand); });
        Memo.DropText(X, Y, *text);
    };
}

} // namespace

int main(int argc, char** argv)
{
    std::string file, screenshot, styler, pdf;
    bool shared = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(UsageText, stdout);
            return 0;
        }
        if (arg == "--styler" && i + 1 < argc) styler = argv[++i];
        else if (arg == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (arg == "--print" && i + 1 < argc) pdf = argv[++i];
        else if (arg == "--shared") shared = true;
        else if (file.empty() && !arg.starts_with("--")) file = arg;
        else return Usage();
    }
    if (file.empty() || (!styler.empty() && styler != "html" && styler != "none")) return Usage();
    // The memo paints through Cairo alone, yet GDK probes GLX as it opens the display, loading
    // the GL driver and its shader compiler: a third of the start-up. A value the user set stands.
    setenv("GDK_GL", "disable", 0);
    // A window to work in needs a display; printing and screenshots draw without one, and
    // opening it anyway (the toolkit, the display server, the session bus) would be most of
    // their time. A backend the user chose stands.
    const bool batch = !pdf.empty() || !screenshot.empty();
    if (batch) setenv("VISTRA_BACKEND", "headless", 0);
    else if (!ui::OpenDisplayOrSay("memoview")) return 1;

    Application->Initialize();
    Application->SetTitle("memoview");
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(40, 40, 640, 480);
    auto* memo = new TQuillMemo(form);
    memo->SetParent(form);
    memo->SetAlign(alClient);
    // Copies carry the colours for programs that paste rich text or HTML.
    memo->SetClipboardFormats({cfText, cfRTF, cfHTML});
    // The match Find and Replace select shows while their dialog has the keyboard.
    memo->SetHideSelection(false);
    if (ColoursAsHtml(styler, file)) memo->SetSyntaxStyles(new TQuillHTMLMemoStyler(form));
    CompleteFromTheText(*memo);
    PasteSelectionOnMiddleClick(*memo);
    // --shared: a second memo below shows the same document; the memo with the
    // focus is bound to it, and the other repaints as the text changes.
    TQuillMemo* lower = nullptr;
    if (shared) {
        auto* source = new TQuillMemoSource(form);
        lower = new TQuillMemo(form);
        lower->SetParent(form);
        lower->SetAlign(alBottom);
        lower->SetHeight(form->ClientHeight() / 2);
        lower->SetClipboardFormats(memo->ClipboardFormats());
        lower->SetHideSelection(false);
        for (TQuillMemo* self : {memo, lower}) {
            self->SetSyntaxStyles(memo->SyntaxStyles());
            self->SetMemoSource(source);
            self->OnEnter = [source, self](TObject*) { source->AttachMemo(self); };
        }
        CompleteFromTheText(*lower);
        PasteSelectionOnMiddleClick(*lower);
        source->AttachMemo(memo);
        // F6 and Shift+F6 move the keyboard to the other pane (with two panes, both go there).
        form->SetKeyPreview(true);
        form->OnKeyDown = [form, memo, lower](TObject*, unsigned short& Key, TShiftState Shift) {
            if (Key != VK_F6 || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
            Key = 0;
            TQuillMemo* other = form->ActiveControl() == lower ? memo : lower;
            if (other->CanFocus()) other->SetFocus();
        };
    }
    TDocument doc{*form, *memo, {}, {}, {}, {}, {}};
    TSearch search{doc, {}};
    // The memo's own Ctrl+F and Ctrl+H (the menu's keys reach the menu first).
    for (TQuillMemo* each : {memo, lower}) {
        if (!each) continue;
        each->OnFind = [&search](TObject*) { search.Find(); };
        each->OnReplace = [&search](TObject*) { search.Replace(); };
    }
    // In the window a file that does not exist yet starts empty, with this system's line ends, and
    // the first save makes it; a print or a screenshot needs a file to read, else it fails.
    std::string newFileNote;
    try {
        std::error_code missing;
        if (!batch && !std::filesystem::exists(file, missing) && !missing) {
            doc.Text().SetLineBreak("\n");
            doc.File = FullName(file);
            doc.Saved();
            newFileNote = NewFileNote(file);
        } else {
            // A long read shows its progress in the window, which shows first.
            if (!batch && TDocument::LongRead(file)) {
                form->Show();
                Application->ProcessMessages();
            }
            doc.Open(file);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "memoview: cannot read %s: %s\n", file.c_str(), e.what());
        if (!batch) TellInBoxToo("memoview cannot read " + file + ": " + e.what());
        return 1;
    }
    // A file dropped on the memo opens in it once unsaved changes are saved or given
    // up, and the title names it; a file that cannot be read leaves the text as it was.
    memo->SetAcceptFiles(true);
    memo->OnFileDrop = [&doc](TObject*, const std::string& FileName, bool& DefaultHandler) {
        DefaultHandler = false;
        doc.OpenAnother(FileName);
    };
    // Printed pages keep half an inch of paper around the text and carry their numbers.
    TPrintOptions& print = memo->PrintOptions();
    print.MarginLeft = print.MarginRight = print.MarginTop = print.MarginBottom = TPrinter::Resolution / 2;
    print.PageNr = true;
    print.PagePrefix = "Page";
    if (!pdf.empty()) {
        Printer()->SetFileName(pdf);
        try {
            memo->Print();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "memoview: cannot print to %s: %s\n", pdf.c_str(), e.what());
            return 1;
        }
        return 0;
    }
    AddPrintMenu(*form, *memo, doc.File);
    AddDocumentMenus(doc, search);
    AddViewMenu(*form, lower ? std::vector<TQuillMemo*>{memo, lower} : std::vector<TQuillMemo*>{memo});
    const auto followBookmarks = memoview::AddGoMenu(*form, [&doc]() -> TQuillMemo& { return doc.Active(); });
    // With --shared the other pane repaints as the text changes.
    for (TQuillMemo* each : {memo, lower}) {
        if (!each) continue;
        each->OnChange = [&doc, other = each == memo ? lower : memo](TObject*) {
            doc.Changed = true;
            if (other) other->Invalidate();
        };
        // A redo replays its edits without change events; the undo list reports it.
        each->OnUndoChange = [&doc](TObject*, bool, bool) { doc.Changed = true; };
    }
    Application->OnIdle = [&doc, &followBookmarks](TObject*, bool&) {
        doc.FollowEditState();
        followBookmarks();
        doc.FollowText();
    };
    // Closing the window (Alt+F4, its close button, File > Exit) asks before unsaved text is lost.
    tools::AskBeforeClosing(*form, doc.Changes());
    form->Show();
    memo->SetFocus();
    if (screenshot.empty()) {
        if (!newFileNote.empty()) ShowMessage(newFileNote);
        Application->Run();
        return 0;
    }
    Application->ProcessMessages();
    form->Update();
    TPngImage png;
    png.Assign(&form->Surface());
    try {
        png.SaveToFile(screenshot);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "memoview: cannot write %s: %s\n", screenshot.c_str(), e.what());
        return 1;
    }
    return 0;
}
