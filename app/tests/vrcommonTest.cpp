/*
 * Exercises the error texts, the fatal error report, left trimming, block release and the short
 * message box. The fixture clears the library's error state and installs a handler that copies
 * each report into Report, so a test makes a failing call and then reads what was reported.
 */
#include "app/vrcommon.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

#include <gtest/gtest.h>

namespace {

struct TReport {
    std::string Text, Caption;
    // No std::uint16_t code can equal -1, so a report that never came cannot pass for code 0.
    int ExitCode = -1;
    int Count = 0;
};

class LibraryErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The report runs once until this reset, so an error left by an earlier test would silence
        // the next.
        ResetLibraryError();
        SetFatalErrorHandler([this](std::string_view text, std::string_view caption, std::uint16_t code) {
            Report.Text = text;
            Report.Caption = caption;
            Report.ExitCode = code;
            ++Report.Count;
        });
    }
    void TearDown() override
    {
        // The handler captures this, so it must go before the fixture does.
        SetFatalErrorHandler(nullptr);
        ResetLibraryError();
    }
    TReport Report;
};

} // namespace

TEST(ErrorCodeText, NamesTheCode)
{
    const std::pair<int, const char*> cases[] = {
        {32, "Error # 32 (File sharing violation)"},
        {1250, "Error # 1250 (Network Error)"},
        {7, "Error # 7 (Undefined error)"},
        {0, ""},
        {227, "Error # 227 (Insufficient disk space )"},
        {162, "Error # 162 (File sharing violation)"},
        {1300, "Error # 1300 (File format not supported)"},
        {1301, "Error # 1301 (Undefined error)"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(ErrorCodeText(static_cast<std::uint16_t>(code)), text) << code;
}

TEST_F(LibraryErrorTest, ReportsOnceWithCaptionCodeAndMessage)
{
    SetLibraryError(2, "Error reading base.csv");
    EXPECT_EQ(Report.Caption, "Program halted.");
    EXPECT_EQ(Report.Text, "Error # 2 (File not found)\r\nError reading base.csv");
    EXPECT_EQ(Report.ExitCode, 2);
    EXPECT_EQ(LibraryErrorState().LastCode, 2);

    SetLibraryError(5, "second");
    EXPECT_EQ(Report.Count, 1) << "the report runs only once";
}

TEST_F(LibraryErrorTest, CodeZeroIsNotReportedAndLongTextsAreCutWhole)
{
    SetLibraryError(0, "nothing");
    EXPECT_EQ(Report.Count, 0);

    std::string message;
    // 400 bytes against a limit of 255. The first line with its line break takes 42, leaving 213,
    // an odd number: a plain byte cut would end on the 0xC3 of a two-byte character.
    for (int i = 0; i < 200; ++i)
        message += "\xC3\xA9"; // é, two bytes each
    SetLibraryError(9, message);
    EXPECT_LE(Report.Text.size(), 255u);
    EXPECT_NE(static_cast<unsigned char>(Report.Text.back()), 0xC3) << "a character was split";
}

TEST(TrimLeftAnsi, DropsBlanksAndControlCharacters)
{
    EXPECT_EQ(TrimLeftAnsi("   38.920346"), "38.920346");
    EXPECT_EQ(TrimLeftAnsi("\t\r\n x "), "x ");
    EXPECT_EQ(TrimLeftAnsi("   "), "");
}

TEST_F(LibraryErrorTest, BlocksAreReleasedOnceAndNoBlockIsError9)
{
    void* block = nullptr;
    AllocBlock(block, 4096);
    ASSERT_NE(block, nullptr);
    ReleaseBlock(block, 4096);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(Report.Count, 0);

    // The first release set block to null, so this call reports error 9 instead of freeing twice.
    ReleaseBlock(block, 4096);
    EXPECT_EQ(Report.ExitCode, 9);
    EXPECT_EQ(Report.Text, "Error # 9 (Memory block address invalid)\r\nAttempt to free NIL pointer [FreeMem()]");
    EXPECT_EQ(LargestFreeBlock(), 2147483647);
}

TEST(MessageBoxShort, AsksTheMessageBoxAndAnswersItsButton)
{
    ui::TMessageBoxRequest seen;
    ui::DialogHook().MessageBox = [&](const ui::TMessageBoxRequest& request) {
        seen = request;
        return IDNO;
    };
    EXPECT_EQ(MessageBoxShort("Overwrite?", "Copy", MB_YESNO | MB_ICONERROR), IDNO);
    // The hook holds a reference to the local seen, so it is cleared before the test returns.
    ui::DialogHook() = {};
    EXPECT_EQ(seen.Caption, "Copy");
    EXPECT_EQ(seen.Text, "Overwrite?");
    EXPECT_EQ(seen.Type, mtError);
    EXPECT_EQ(seen.Buttons, (std::vector<int>{mrYes, mrNo}));
}
