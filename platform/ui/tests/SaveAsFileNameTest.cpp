// The name a save dialog answers with: the default extension added to a bare
// name, and an extension typed again over a proposed one kept once; and the
// file a name typed into a dialog's field names when Enter takes it at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/Dialogs.h"
#include "testsupport/TempFolder.h"

namespace {

ui::TFileDialogRequest SaveRequest(const std::string& DefaultExt, const std::string& Patterns, const std::string& Proposed = "")
{
    ui::TFileDialogRequest r;
    r.Kind = ui::TFileDialogKind::Save;
    r.FileName = Proposed;
    r.DefaultExt = DefaultExt;
    if (!Patterns.empty()) r.Filters = {{"Files", Patterns}, {"All files", "*.*"}};
    return r;
}

} // namespace

TEST(SaveAsFileNameTest, ANameIsExtendedOnlyWhenItHasNoExtensionAndADoubledOneIsKeptOnce)
{
    struct Case {
        const char* Chosen;
        const char* DefaultExt;
        const char* Patterns;
        int FilterIndex;
        const char* Meant;
    };
    const Case cases[] = {
        {"/d/m3", "csv", "*.csv", 1, "/d/m3.csv"},
        {"/d/m3.csv", "csv", "*.csv", 1, "/d/m3.csv"},
        {"/d/m3.csv.csv", "csv", "*.csv", 1, "/d/m3.csv"},
        {"/d/M3.CSV.csv", "csv", "*.csv", 1, "/d/M3.CSV"},
        // The filter's extension counts without a default one, among several patterns.
        {"/d/sheet.xls.xls", "", "*.txt;*.xls", 1, "/d/sheet.xls"},
        {"/d/sheet", "", "*.txt;*.xls", 1, "/d/sheet"},
        // "All files" proposes no extension of its own.
        {"/d/a.txt.txt", "", "*.txt", 2, "/d/a.txt.txt"},
        {"/d/m3.csv.csv", "csv", "*.csv", 2, "/d/m3.csv"},
        // Two different extensions, or a name that is only the doubled extension, stay.
        {"/d/notes.txt.csv", "csv", "*.csv", 1, "/d/notes.txt.csv"},
        {"/d/.csv.csv", "csv", "*.csv", 1, "/d/.csv.csv"},
        {"/d/m3.v2", "csv", "*.csv", 1, "/d/m3.v2"},
        {"/d.csv.csv/m3", "csv", "*.csv", 1, "/d.csv.csv/m3.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::SaveAsFileName(c.Chosen, SaveRequest(c.DefaultExt, c.Patterns), c.FilterIndex), c.Meant)
            << c.Chosen << " with the default extension \"" << c.DefaultExt << "\" and filter " << c.FilterIndex;
    // Without a default extension or a filter, the proposed name's extension is the one left after its stem.
    EXPECT_EQ(ui::SaveAsFileName("/d/third.txt.txt", SaveRequest("", "", "/d/other.txt"), 1), "/d/third.txt");
    EXPECT_EQ(ui::SaveAsFileName("/d/m3.csv.csv", SaveRequest("", "", "*.csv"), 1), "/d/m3.csv");
    EXPECT_EQ(ui::SaveAsFileName("/d/third.txt.txt", SaveRequest("", "", "/d.txt/other"), 1), "/d/third.txt.txt");
    // A whole path typed with the extension before a proposed name's, or before a proposed name that is
    // only the extension (the caret before it), is saved once with it; a bare one typed there gets it.
    const struct {
        const char* Chosen;
        const char* Proposed;
        const char* Meant;
    } typedBefore[] = {
        {"/tmp/dir/g1out.xls.xls", "g1.xls", "/tmp/dir/g1out.xls"},
        {"/tmp/dir/g1out.xls.xls", ".xls", "/tmp/dir/g1out.xls"},
        {"/tmp/dir/g1out.XLS.xls", ".xls", "/tmp/dir/g1out.XLS"},
        {"/tmp/dir/g1out.xls", ".xls", "/tmp/dir/g1out.xls"},
        {"/tmp/dir/g1out", "", "/tmp/dir/g1out.xls"},
    };
    for (const auto& c : typedBefore)
        EXPECT_EQ(ui::SaveAsFileName(c.Chosen, SaveRequest("xls", "*.xls", c.Proposed), 1), c.Meant)
            << c.Chosen << " typed over the proposed \"" << c.Proposed << "\"";
}

TEST(SaveAsFileNameTest, AnOfferedExtensionTypedOverTheSelectedStemIsKept)
{
    ui::TFileDialogRequest r;
    r.Kind = ui::TFileDialogKind::Save;
    r.FileName = "/d/f1.csv";
    r.Filters = {{"CSV", "*.csv"}, {"HTML", "*.html;*.htm"}, {"XML", "*.xml"}, {"All files", "*"}};
    struct Case {
        const char* Chosen;
        const char* Meant;
    };
    const Case cases[] = {
        {"/d/b1.html.csv", "/d/b1.html"},
        {"/d/B2.XML.csv", "/d/B2.XML"},
        {"/d/b3.htm.CSV", "/d/b3.htm"},
        // An extension no filter offers is part of the name; so is a name that is only the extension.
        {"/d/notes.v2.csv", "/d/notes.v2.csv"},
        {"/d/.html.csv", "/d/.html.csv"},
        {"/d.html/b1.csv", "/d.html/b1.csv"},
        // Another extension than the proposed one was typed whole.
        {"/d/b1.csv.html", "/d/b1.csv.html"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::SaveAsFileName(c.Chosen, r, 1), c.Meant) << c.Chosen;
}

// A pattern in the name box leaves the dialog in its start folder; a bare
// name lies there.
TEST(SaveAsFileNameTest, ADialogStartsOnAFileOnlyWhenItsNameIsOne)
{
    struct Case {
        const char* InitialDir;
        const char* FileName;
        const char* Start;
    } cases[] = {{"/d/icons/", "*.csv", ""}, {"/d/icons", "m?.csv", ""}, {"/d/icons", "", ""},
                 {"/d/icons", "m.csv", "/d/icons/m.csv"}, {"/d/icons/", "/e/m.csv", "/e/m.csv"}, {"", "m.csv", "m.csv"}};
    for (const Case& c : cases) {
        ui::TFileDialogRequest r;
        r.InitialDir = c.InitialDir;
        r.FileName = c.FileName;
        EXPECT_EQ(ui::DialogStartFile(r), c.Start) << c.InitialDir << " " << c.FileName;
    }
}

// Enter takes a typed name at once only when it plainly names a file; the dialog
// itself opens a folder, and reports a folder that is not there or a file to open that is not.
TEST(SaveAsFileNameTest, ATypedNameIsTakenAtOnceOnlyWhenItNamesAFile)
{
    const testsupport::TempFolder dir{"typed-name"};
    std::filesystem::create_directories(dir / "sub");
    testsupport::WriteFile(dir / "sub/there.csv", "");
    const std::string start = dir / "start";
    std::filesystem::create_directories(start);
    using ui::TFileDialogKind;
    struct Case {
        std::string Typed;
        TFileDialogKind Kind;
        std::string File;
    };
    const Case cases[] = {
        {dir / "sub/mk", TFileDialogKind::Save, dir / "sub/mk"},
        {dir / "sub/there.csv", TFileDialogKind::Save, dir / "sub/there.csv"},
        {dir / "sub/there.csv", TFileDialogKind::Open, dir / "sub/there.csv"},
        {"new.csv", TFileDialogKind::Save, start + "/new.csv"},
        {"../sub/there.csv", TFileDialogKind::Open, dir / "sub/there.csv"},
        {dir / "sub/missing.csv", TFileDialogKind::Open, ""},
        {dir / "sub", TFileDialogKind::Save, ""},
        {dir / "sub/", TFileDialogKind::Save, ""},
        {dir / "nowhere/mk", TFileDialogKind::Save, ""},
        {"*.csv", TFileDialogKind::Open, ""},
        {"~/mk", TFileDialogKind::Save, ""},
        {"", TFileDialogKind::Save, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::TypedFileName(c.Typed, start, c.Kind), c.File) << c.Typed;
    EXPECT_EQ(ui::TypedFileName("mk", "", TFileDialogKind::Save), "") << "a bare name without a folder shown";
}
