// Every save of the program under the conditions that destroy files when a
// save writes in place: a read-only disk, a full disk, a final rename that
// fails, a private file and a file reached through a symbolic link. The old
// file must stay whole, nothing may be left beside it, and the failure must
// be an error the caller can catch.
#include "grid/QuillGrid.h"
#include "memo/RTFEngine.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/IniDocument.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/xml/XmlDocument.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

namespace {

using TSave = std::function<void(const std::string&)>;

// One way of saving, run through the same conditions as the others. Save must replace the file at
// the path it gets with content unlike the old text, report failure by a std::exception, and bear
// being called repeatedly, since ExpectSavesSafely calls it once per condition.
struct TSaver {
    const char* Name;
    const char* Extension;
    TSave Save;
};

// The names directly in Folder, hidden ones included, so a leftover temporary file shows up
// whatever it is called. A directory is listed in no fixed order; sorting lets two listings be
// compared with ==.
std::vector<std::string> FolderEntries(const std::string& Folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs Check in a child process and gives its report: empty when it passed.
// The child may take its own mount namespace and limits without touching ours.
std::string InChild(const std::function<std::string()>& Check)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string report;
        try {
            // An exception must not leave this block: it would unwind into the test code above and
            // the child would go on as a second test run. It becomes the report instead, and _exit
            // then ends the child without running the parent's destructors or exit handlers.
            report = Check();
        } catch (const std::exception& e) {
            report = std::string("unexpected exception: ") + e.what();
        }
        (void)!::write(pipeEnds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    // Reading ends when no process holds the write end open any more, which is why the parent
    // closes its own copy first. Waiting for the child comes after, so a child blocked on a full
    // pipe cannot hang the test.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal writes no report, and an empty report means passed, so the signal
    // has to be turned into text here.
    if (WIFSIGNALED(status)) return report + "the save ended the process with signal " + std::to_string(WTERMSIG(status));
    return report;
}

// A mount namespace of our own where a small file system can be mounted on
// Folder; false where the system allows none (then those cases are skipped).
bool PrivateMountOn(const std::string& Folder, const char* Options, unsigned long Flags)
{
    // A new mount namespace needs privileges. Without them a user namespace is made along with it,
    // in which the process holds the rights to mount. This changes the calling process for good,
    // so it belongs inside InChild.
    if (::unshare(CLONE_NEWNS) != 0) {
        // Both ids are read before unshare, because inside a new user namespace without a mapping
        // the calls give the overflow id instead.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // The kernel lets an unprivileged process write gid_map only after setgroups is denied, so
        // this order matters. The maps cover a single id: for user 1000 the line is "0 1000 1",
        // root inside being user 1000 outside.
        WriteFile("/proc/self/setgroups", "deny");
        WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    // Nothing mounted here may reach the rest of the system.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    // The new file system hides what Folder held before, so test files are written after this
    // call. It goes away with the child's namespace, leaving nothing for the parent to unmount.
    return ::mount("none", Folder.c_str(), "tmpfs", Flags, Options) == 0;
}

bool MountsPossible()
{
    // Probed once, in a child, so that the test process keeps its own namespaces. The answer is
    // empty when the mount worked and "no" when it did not.
    static const bool possible = [] {
        TempFolder folder("mount-probe");
        return InChild([&] { return PrivateMountOn(folder.Path(), "size=64k", 0) ? "" : "no"; }).empty();
    }();
    return possible;
}

// The failure a save must give: an exception, the old file as it was, nothing beside it.
std::string ExpectRefused(const TSave& Save, const std::string& Target, const std::string& Old,
                          const std::vector<std::string>& Entries, const std::string& Folder)
{
    // Gives an empty string when the save was refused as it should be, else the first thing that
    // went wrong. Entries is the listing taken before the save, as the caller's argument is
    // evaluated before this body runs.
    try {
        Save(Target);
        return "the save reported success";
    } catch (const std::exception& e) {
        if (std::string(e.what()).empty()) return "the error says nothing";
    }
    if (ReadFile(Target) != Old) return "the old file changed";
    if (FolderEntries(Folder) != Entries) return "files were left beside the old one";
    return "";
}

// Puts one saver through the conditions in turn, each with a fresh folder. The last two change
// mounts or limits and therefore run in a child, whose report comes back as text because its gtest
// failures would be lost with it.
void ExpectSavesSafely(const TSaver& Saver)
{
    const std::string old = "the old file's content, which must survive";
    const std::string name = std::string("saved.") + Saver.Extension;
    SCOPED_TRACE(Saver.Name);

    {
        SCOPED_TRACE("a private file stays private");
        TempFolder folder("save-private");
        WriteFile(folder / name, old);
        ::chmod((folder / name).c_str(), 0600);
        Saver.Save(folder / name);
        struct stat info {};
        ASSERT_EQ(::stat((folder / name).c_str(), &info), 0);
        // The mask drops the file type: a regular private file has st_mode 0100600, of which 0600
        // remains. A new file renamed into place without taking over the old mode would typically
        // show 0644 here.
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_NE(ReadFile(folder / name), old);
        EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{name});
    }
    {
        SCOPED_TRACE("a link stays a link to the file saved");
        TempFolder folder("save-link");
        std::filesystem::create_directory(folder / "real");
        WriteFile(folder / ("real/" + name), old);
        // The link's text is relative, so it is resolved from the folder holding the link. A save
        // that renamed over the link itself would leave a plain file here and the old content in
        // "real".
        std::filesystem::create_symlink("real/" + name, folder / name);
        Saver.Save(folder / name);
        EXPECT_TRUE(std::filesystem::is_symlink(folder / name));
        EXPECT_NE(ReadFile(folder / ("real/" + name)), old);
        // The listing is of "real", since a temporary file made beside the link's target would be
        // left there.
        EXPECT_EQ(FolderEntries(folder / "real"), std::vector<std::string>{name});
    }
    {
        SCOPED_TRACE("a rename that fails leaves nothing behind");
        TempFolder folder("save-rename");
        // A folder stands where the file should go. A file cannot be renamed over a folder, so
        // writing the new content can succeed and the last step still fails; the file inside shows
        // that the folder was not cleared away to make room.
        std::filesystem::create_directory(folder / name);
        WriteFile(folder / (name + "/inside"), old);
        try {
            Saver.Save(folder / name);
            ADD_FAILURE() << "a save over a folder reported success";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{name});
        EXPECT_EQ(ReadFile(folder / (name + "/inside")), old);
    }
    {
        SCOPED_TRACE("a full disk keeps the old file");
        TempFolder folder("save-full");
        const std::string report = InChild([&]() -> std::string {
            if (MountsPossible()) {
                if (!PrivateMountOn(folder.Path(), "size=64k", 0)) return "no file system to fill";
                WriteFile(folder / name, old);
                // Fill what is left, so that no byte more fits.
                const int filler = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
                // Whole blocks go in until a write fails, then a single byte tries for any
                // remainder. With 4 KiB pages, 64k is 16 pages; the old file takes one, so at most
                // 15 blocks fit.
                const std::string block(4096, 'f');
                while (::write(filler, block.data(), block.size()) > 0) {
                }
                (void)!::write(filler, block.data(), 1);
                ::close(filler);
            } else {
                // Without a file system of our own a file size limit stops writing alike:
                // a limit of no bytes, since a short save would fit under any other.
                WriteFile(folder / name, old);
                // By default this signal ends the process when a write passes the limit. Ignored,
                // it lets the write fail with EFBIG, an error the save can report. The limit
                // concerns files, not pipes, so the child's report still gets through.
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{0, 0};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            // The listing is taken after the filler is written, so the filler counts as part of
            // the expected state.
            return ExpectRefused(Saver.Save, folder / name, old, FolderEntries(folder.Path()), folder.Path());
        });
        EXPECT_EQ(report, "");
    }
    // A size limit cannot stand in for a read-only disk, so this case needs a real mount. Unlike
    // permission bits, a read-only mount also refuses root.
    if (MountsPossible()) {
        SCOPED_TRACE("a read-only disk keeps the old file");
        TempFolder folder("save-readonly");
        const std::string report = InChild([&]() -> std::string {
            if (!PrivateMountOn(folder.Path(), "size=64k", 0)) return "no file system";
            // The old file has to be written while the mount still takes writes; the remount then
            // makes the same file system read-only with the file in it.
            WriteFile(folder / name, old);
            if (::mount(nullptr, folder.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return std::string("no read-only remount: ") + std::strerror(errno);
            return ExpectRefused(Saver.Save, folder / name, old, FolderEntries(folder.Path()), folder.Path());
        });
        EXPECT_EQ(report, "");
    }
}

} // namespace

// Runs the listed savers through ExpectSavesSafely. A saver added to the table is covered by all
// the conditions without further code.
TEST(Saves, EverySaveWritesBesideTheFileAndRenamesOverIt)
{
    // Wraps a grid's save function as a TSave that builds a new 2 by 2 grid per call, so no state
    // carries over between conditions. Save is captured by value because the returned lambda
    // outlives this call's parameter.
    const auto grid = [](const std::function<void(TQuillStringGrid&, const std::string&)>& Save) {
        return [Save](const std::string& FileName) {
            TQuillStringGrid g(nullptr);
            g.SetColCount(2);
            g.SetRowCount(2);
            g.SetCells(1, 1, "a new cell");
            Save(g, FileName);
        };
    };
    const TSaver savers[] = {
        {"the program's save of bytes", "bin", [](const std::string& f) { classes::SaveFileBytes(f, "new bytes"); }},
        {"a string list (and the memo)", "txt",
         [](const std::string& f) {
             TStringList lines;
             lines.SetText("new\r\nlines");
             lines.SaveToFile(f);
         }},
        {"a memory stream", "bin",
         [](const std::string& f) {
             TMemoryStream stream;
             stream.WriteString("new stream");
             stream.SaveToFile(f);
         }},
        {"an INI document", "ini",
         [](const std::string& f) {
             classes::IniDocument ini;
             ini.Set("Section", "Key", "new");
             ini.SaveToFile(f);
         }},
        {"an XML document", "xml",
         [](const std::string& f) {
             xml::Document document;
             document.LoadFromString("<new/>");
             document.SaveToFile(f);
         }},
        {"a picture", "bmp",
         [](const std::string& f) {
             TBitmap bitmap;
             bitmap.SetSize(4, 4);
             bitmap.SaveToFile(f);
         }},
        {"the RTF builder", "rtf",
         [](const std::string& f) {
             TRTFEngine rtf;
             rtf.AddText("new text");
             rtf.SaveToFile(f);
         }},
        {"a workbook", "xls",
         [](const std::string& f) {
             TXLSFile file(nullptr, true);
             file.Connect();
             file.NewFile(1);
             file.SetCellValue(1, 1, Variant(42.0));
             file.Save(false, f, nullptr, nullptr, nullptr);
         }},
        {"a grid as CSV", "csv", grid([](TQuillStringGrid& g, const std::string& f) { g.SaveToCSV(f); })},
        {"a grid as Windows-1252 CSV", "csv",
         grid([](TQuillStringGrid& g, const std::string& f) {
             // The euro sign and the dash are outside Latin-1 but have single bytes in
             // Windows-1252 (0x80 and 0x96), so this text needs a real conversion on its way to
             // the file.
             g.SetCells(0, 1, "\u20AC 2 \u2013 caf\u00E9");
             g.SaveToCSV(f, grid::TCsvEncoding::Windows1252);
         })},
        {"a grid as text", "txt", grid([](TQuillStringGrid& g, const std::string& f) { g.SaveToFile(f); })},
        {"a grid as XML", "xml",
         grid([](TQuillStringGrid& g, const std::string& f) { g.SaveToXML(f, "list", "row", nullptr, false); })},
        {"a grid as binary cells", "grid", grid([](TQuillStringGrid& g, const std::string& f) { g.SaveToBinFile(f); })},
        {"a grid as HTML", "html", grid([](TQuillStringGrid& g, const std::string& f) { g.SaveToHTML(f); })},
    };
    // This first call runs in the parent, so the probe's answer is already stored when children
    // are forked and they inherit it.
    if (!MountsPossible())
        std::cout << "No mount namespace here: the read-only disk is left out and a file size limit fills the disk.\n";
    for (const TSaver& saver : savers)
        ExpectSavesSafely(saver);
}

TEST(Saves, LinksAreFollowedToTheFileTheyLeadTo)
{
    TempFolder folder("save-links");
    std::filesystem::create_directory(folder / "deep");
    // Read from the link's own folder, "deep/second" is the second link, which in turn names
    // deep/file by its full path. That file does not exist until the save below creates it.
    std::filesystem::create_symlink("deep/second", folder / "first");
    std::filesystem::create_symlink(folder / "deep/file", folder / "deep/second");
    EXPECT_EQ(classes::SaveTarget(folder / "first"), folder / "deep/file") << "a chain, relative then absolute";
    classes::SaveFileBytes(folder / "first", "through two links");
    EXPECT_EQ(ReadFile(folder / "deep/file"), "through two links") << "a dangling link makes its file";
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "first"));

    // The two links name each other, so following them never reaches a file. The save has to give
    // up with an exception instead of going round.
    std::filesystem::create_symlink("loop-b", folder / "loop-a");
    std::filesystem::create_symlink("loop-a", folder / "loop-b");
    EXPECT_THROW(classes::SaveFileBytes(folder / "loop-a", "x"), EFCreateError);
}

// A folder that is there but takes no new file is named as the reason; a folder that is missing
// is told as before.
std::string SaveError(const std::string& FileName)
{
    // Turns the outcome into text so that whole messages can be compared; "no exception" stands
    // for a save that went through.
    try {
        classes::SaveFileBytes(FileName, "x");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

// A file made read-only is neither replaced nor given a file beside it that stays behind.
TEST(Saves, AReadOnlyFileIsKept)
{
    TempFolder folder("save-read-only");
    const std::string kept = folder / "kept.xls";
    WriteFile(kept, "old");
    ::chmod(kept.c_str(), 0444);
    // Renaming over a file needs write permission on its folder, not on the file, so mode 0444
    // alone would not stop a save that replaces by rename.
    EXPECT_EQ(SaveError(kept), "Cannot save \"" + kept + "\": the file is read-only");
    EXPECT_EQ(ReadFile(kept), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    ::chmod(kept.c_str(), 0644);
    // The same save passes once the file is writable, which shows that the mode was the reason for
    // the refusal.
    EXPECT_EQ(SaveError(kept), "no exception");
    EXPECT_EQ(ReadFile(kept), "x");
}

TEST(Saves, AFolderThatTakesNoFilesIsNamed)
{
    // /proc exists but lets nobody create files in it, root included, so the result does not
    // depend on who runs the test.
    EXPECT_EQ(SaveError("/proc/nope.xls"),
              "Cannot save \"/proc/nope.xls\": no file can be created in the folder \"/proc\"");
    TempFolder folder("save-folders");
    // Here the parent folder itself is absent, which must give a different message from a folder
    // that refuses files.
    const std::string missing = folder / "nowhere/file.csv";
    EXPECT_EQ(SaveError(missing),
              "Cannot save \"" + missing + "\": the folder \"" + folder / "nowhere" + "\" does not exist");
}
