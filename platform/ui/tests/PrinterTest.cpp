// The printer writes what its canvas drew as PDF pages, and says so when it cannot.
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "platform/rtl/ScopeExit.h"

#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using testsupport::RunCommand;

namespace {

struct PrinterFixture : ::testing::Test {
    testsupport::TempFolder folder{"printer"};
    TPrinter printer;
    void SetUp() override { printer.SetFileName(folder / "out.pdf"); }
    void TearDown() override { ui::DialogHook().PrintDialog = nullptr; }
};

TEST_F(PrinterFixture, PagesOfTheCanvasArriveInTheFileInOrder)
{
    REQUIRE_PEER("poppler-utils");
    printer.SetTitle("three pages");
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) printer.NewPage();
        EXPECT_EQ(printer.PageNumber(), page);
        printer.Canvas()->Font()->SetSize(12);
        printer.Canvas()->TextOut(300, 300, "Page text " + std::to_string(page));
    }
    // Nothing is in place until the document ends.
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf"));
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    std::string info, text;
    ASSERT_EQ(RunCommand("pdfinfo '" + folder / "out.pdf" + "'", &info), 0) << info;
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_NE(info.find("595.2 x 841.92 pts (A4)"), std::string::npos) << info;
    ASSERT_EQ(RunCommand("pdftotext -layout '" + folder / "out.pdf" + "' -", &text), 0);
    auto p1 = text.find("Page text 1"), p2 = text.find("Page text 2"), p3 = text.find("Page text 3");
    ASSERT_NE(p3, std::string::npos) << text;
    EXPECT_TRUE(p1 < p2 && p2 < p3);
}

// Like a printer's, the page lies inside the paper: what is drawn at the page's
// top-left corner lands a quarter inch (18 points) in from the paper's edges.
TEST_F(PrinterFixture, ThePageLiesAQuarterInchInsideThePaper)
{
    REQUIRE_PEER("poppler-utils");
    EXPECT_EQ(printer.PaperWidth() - printer.PageWidth(), 2 * TPrinter::PageOffset);
    EXPECT_EQ(printer.PaperHeight() - printer.PageHeight(), 2 * TPrinter::PageOffset);
    printer.BeginDoc();
    printer.Canvas()->Font()->SetSize(12);
    printer.Canvas()->TextOut(0, 0, "corner");
    printer.EndDoc();
    std::string info, box;
    ASSERT_EQ(RunCommand("pdfinfo '" + folder / "out.pdf" + "'", &info), 0) << info;
    EXPECT_NE(info.find("595.2 x 841.92 pts (A4)"), std::string::npos) << "the paper stays A4: " << info;
    ASSERT_EQ(RunCommand("pdftotext -bbox '" + folder / "out.pdf" + "' -", &box), 0);
    const auto at = box.find("xMin=\"");
    ASSERT_NE(at, std::string::npos) << box;
    double xMin = 0, yMin = 0;
    ASSERT_EQ(std::sscanf(box.c_str() + at, "xMin=\"%lf\" yMin=\"%lf\"", &xMin, &yMin), 2) << box;
    EXPECT_NEAR(xMin, 18.0, 1.0) << box;
    EXPECT_GE(yMin, 18.0) << box;
    EXPECT_LT(yMin, 24.0) << box;
}

TEST_F(PrinterFixture, LandscapeTurnsThePageAndFontsKeepTheirPointSize)
{
    printer.SetOrientation(poLandscape);
    EXPECT_GT(printer.PageWidth(), printer.PageHeight());
    TFont screenFont; // 96 dots per inch
    screenFont.SetSize(10);
    printer.Canvas()->SetFont(&screenFont);
    EXPECT_EQ(printer.Canvas()->Font()->Size(), 10);
    EXPECT_EQ(printer.Canvas()->Font()->Height(), -42); // 10 points at 300 dots per inch
}

TEST_F(PrinterFixture, FailuresAreReportedAndLeaveNoDocument)
{
    // Ending or paging without a document.
    EXPECT_THROW(printer.EndDoc(), EPrinter);
    EXPECT_THROW(printer.NewPage(), EPrinter);
    // An aborted document leaves nothing behind.
    printer.BeginDoc();
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_THROW(printer.SetOrientation(poLandscape), EPrinter);
    printer.Canvas()->TextOut(10, 10, "dropped");
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    // A folder that does not exist.
    printer.SetFileName(folder / "missing/out.pdf");
    try {
        printer.BeginDoc();
        ADD_FAILURE() << "a print into a missing folder began";
    } catch (const EPrinter& e) {
        EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(printer.Printing());
    // A printer of a print system that is not there: the job is not reported as printed.
    printer.SetPrinterName("Office laser");
    EXPECT_EQ(printer.PrinterName(), "Office laser");
    printer.BeginDoc();
    EXPECT_THROW(printer.EndDoc(), EPrinter);
    EXPECT_FALSE(printer.Printing());
}

TEST_F(PrinterFixture, ThePrintDialogChoosesFilePagesCopiesAndOrientation)
{
    ui::TPrintDialogRequest seen;
    ui::DialogHook().PrintDialog = [&](const ui::TPrintDialogRequest& r) -> std::optional<ui::TPrintDialogAnswer> {
        seen = r;
        ui::TPrintDialogAnswer a;
        a.FileName = folder / "chosen.pdf";
        a.Range = ui::TPrintRangeKind::PageNums;
        a.FromPage = 2;
        a.ToPage = 9; // beyond the last page: held to it
        a.Copies = 2;
        a.Landscape = true;
        return a;
    };
    TPrintDialog dialog(nullptr);
    dialog.SetMaxPage(4);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(seen.MaxPage, 4);
    EXPECT_EQ(dialog.PrintRange(), prPageNums);
    EXPECT_EQ(dialog.FromPage(), 2);
    EXPECT_EQ(dialog.ToPage(), 4);
    EXPECT_EQ(dialog.Copies(), 2);
    EXPECT_EQ(Printer()->FileName(), folder / "chosen.pdf");
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    EXPECT_EQ(Printer()->PrinterIndex(), 0);
    Printer()->SetOrientation(poPortrait);
    ui::DialogHook().PrintDialog = [](const ui::TPrintDialogRequest&) { return std::optional<ui::TPrintDialogAnswer>(); };
    EXPECT_FALSE(dialog.Execute());
}

// The dialog offers its scale only to a caller that lays its pages out at it, and takes the
// scale chosen within the bounds a page can print at.
TEST_F(PrinterFixture, ThePrintDialogsScaleIsOfferedAndTakenWhereAllowed)
{
    ui::TPrintDialogRequest seen;
    double chosen = 50;
    ui::DialogHook().PrintDialog = [&](const ui::TPrintDialogRequest& r) -> std::optional<ui::TPrintDialogAnswer> {
        seen = r;
        ui::TPrintDialogAnswer a;
        a.FileName = folder / "scaled.pdf";
        a.Scale = chosen;
        return a;
    };
    TPrintDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_FALSE(seen.ScaleAllowed);
    EXPECT_EQ(dialog.Scale(), 100) << "a scale the caller does not offer is not taken";
    dialog.SetScaleAllowed(true);
    const struct {
        double Chosen, Taken;
    } cases[] = {{50, 50}, {0, TPrintDialog::MinScale}, {5000, TPrintDialog::MaxScale}, {NAN, 100}, {250, 250}};
    for (const auto& c : cases) {
        chosen = c.Chosen;
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.Scale(), c.Taken) << "chosen " << c.Chosen;
    }
    EXPECT_TRUE(seen.ScaleAllowed);
    EXPECT_EQ(seen.Scale, 100) << "the dialog starts at the scale taken before";
}

// The paper the dialog chooses is the sheet the pages are measured on and the documents are made of;
// the dialog is offered the paper chosen before, and a sheet too small for a page is refused.
TEST_F(PrinterFixture, ThePrintDialogsPaperSizesTheDocumentsAndPagesAlike)
{
    REQUIRE_PEER("poppler-utils");
    ui::TPrintDialogRequest seen;
    ui::TPaperChoice chosen{"na_letter", 215.9, 279.4};
    ui::DialogHook().PrintDialog = [&](const ui::TPrintDialogRequest& r) -> std::optional<ui::TPrintDialogAnswer> {
        seen = r;
        ui::TPrintDialogAnswer a;
        a.FileName = folder / "letter.pdf";
        a.Paper = chosen;
        return a;
    };
    const rtl::ScopeExit restore([before = Printer()->Paper()] { Printer()->SetPaper(before); });
    TPrintDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(seen.Paper.Name, "iso_a4");
    EXPECT_NEAR(seen.Paper.Width, 210, 0.1);
    EXPECT_NEAR(seen.Paper.Height, 297, 0.1);
    EXPECT_EQ(Printer()->Paper().Name, "na_letter");
    EXPECT_EQ(Printer()->PaperWidth(), 2550);
    EXPECT_EQ(Printer()->PageHeight(), 3300 - 2 * TPrinter::PageOffset);
    TPrinterPageRecording recording(Printer()->Orientation());
    EXPECT_EQ(recording.PageHeight(), Printer()->PageHeight());
    Printer()->BeginDoc();
    Printer()->Canvas()->TextOut(0, Printer()->PageHeight() - 60, "foot");
    Printer()->EndDoc();
    std::string info;
    ASSERT_EQ(RunCommand("pdfinfo '" + folder / "letter.pdf" + "'", &info), 0) << info;
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
    // Asked again, the dialog offers Letter; a sheet of a quarter inch is no paper.
    chosen = {"", 6, 300};
    try {
        dialog.Execute();
        ADD_FAILURE() << "a sheet narrower than the border was taken";
    } catch (const EPrinter& e) {
        EXPECT_NE(std::string(e.what()).find("too small"), std::string::npos) << e.what();
    }
    EXPECT_EQ(seen.Paper.Name, "na_letter");
    EXPECT_EQ(Printer()->PaperWidth(), 2550);
}

} // namespace

TEST_F(PrinterFixture, APrintFileIsSavedLikeAnyFile)
{
    namespace fs = std::filesystem;
    const auto contents = [](const fs::path& file) {
        std::ostringstream out;
        out << std::ifstream(file, std::ios::binary).rdbuf();
        return out.str();
    };
    // The output is a link to a private file; a planted link waits where a
    // fixed temporary name would be.
    std::ofstream(folder / "private.pdf") << "old";
    fs::permissions(folder / "private.pdf", fs::perms::owner_read | fs::perms::owner_write);
    std::ofstream(folder / "victim") << "untouched";
    fs::create_symlink("private.pdf", folder / "out.pdf");
    fs::create_symlink("victim", folder / "out.pdf.part");
    printer.BeginDoc();
    printer.Canvas()->TextOut(300, 300, "private page");
    printer.EndDoc();
    EXPECT_EQ(contents(folder / "victim"), "untouched");
    EXPECT_TRUE(fs::is_symlink(folder / "out.pdf"));
    EXPECT_EQ(contents(folder / "private.pdf").substr(0, 5), "%PDF-");
    struct stat info {};
    ASSERT_EQ(::stat((folder / "private.pdf").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Nothing but the files above is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 4);
}
