// The rich edit: typing in the format of the caret, the formatting keys on a
// selection, and the size request after a change.
#include "platform/ui/RichEdit.h"

#include "platform/ui/VirtualKeys.h"
#include "platform/ui/tests/UiFixture.h"

namespace {

// Sends simulated keys to a focused rich edit, then checks its runs and the last size it
// requested. The keys go to the form, not to the edit, so SetUp has to give the edit the focus
// before a test types.
class RichEditTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Edit = new TRichEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 200, 60);
        Edit->OnResizeRequest = [this](TObject*, const TRect& R) { Requested = R; };
        Form->Show();
        Edit->SetFocus();
    }
    void Type(std::string_view Text) { backend::input::TypeText(*Form, Text); }
    void Press(unsigned short Key, TShiftState Shift = {}) { backend::input::PressKey(*Form, Key, Shift); }
    // The text of the runs in one format, "|" between runs.
    std::string Formatted(bool (*In)(const TCharFormat&))
    {
        std::string s;
        // The separator comes only between matches, so "bui" also proves a single bold run; a
        // split one would read "b|ui".
        for (const TRichTextRun& run : Edit->Runs())
            if (In(run)) s += (s.empty() ? "" : "|") + run.Text;
        return s;
    }

    TRichEdit* Edit = nullptr;
    TRect Requested{};
};

TEST_F(RichEditTest, FormattingKeysApplyToTheSelectionOrToWhatIsTypedNext)
{
    Type("abc");
    Press('B', {ssCtrl});
    Type("bui");
    Press('B', {ssCtrl});
    Type("a");
    EXPECT_EQ(Edit->Text(), "abcbuia") << "plain letters that are also formatting keys are typed";
    EXPECT_EQ(Formatted([](const TCharFormat& F) { return F.Bold; }), "bui");

    // From position 0, two shifted steps select "ab", so the keys now format existing text and
    // leave "c" as it was.
    Press(VK_HOME);
    Press(VK_RIGHT, {ssShift});
    Press(VK_RIGHT, {ssShift});
    Press('U', {ssCtrl});
    Press('I', {ssCtrl});
    EXPECT_EQ(Formatted([](const TCharFormat& F) { return F.Underline && F.Italic; }), "ab");
    EXPECT_TRUE(Edit->SelUnderline());
    // The offset goes to "ab", still selected; the empty selection at 1 then reads it from "a".
    Edit->SetSelOffset(4);
    Edit->SetSelection(1, 0);
    EXPECT_EQ(Edit->SelOffset(), 4) << "the caret takes the format of the character before it";

    Press('A', {ssCtrl});
    Press(VK_DELETE);
    EXPECT_EQ(Edit->Text(), "");
}

TEST_F(RichEditTest, AChangeRequestsTheSizeOfTheContent)
{
    Type("x");
    // Copied, because the next request overwrites Requested.
    const TRect one = Requested;
    Press(VK_RETURN);
    Type("y");
    EXPECT_EQ(Edit->Text(), "x\ny");
    EXPECT_EQ(Requested.Left, 0);
    EXPECT_EQ(Requested.Top, 0);
    EXPECT_GT(Requested.Height(), one.Height()) << "a second line";
    // The first press removes "y", the second the line break, so "x" alone must request the first
    // size again.
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(Requested, one);
}

} // namespace
