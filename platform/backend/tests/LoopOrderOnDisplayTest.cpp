// The loop on a real X display keeps the order in which keys and the messages their handlers
// post arrive: keys typed faster than the program reads them wait behind such a message.
#include "platform/ui/Application.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/VirtualKeys.h"

#include "testsupport/GtkDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

constexpr unsigned KeySeenMessage = WM_USER + 71;

// A window that notes the letter keys of its edit, and each message a key's handler posted, as
// they come.
class TNotingForm : public TForm {
public:
    explicit TNotingForm(TComponent* AOwner) : TForm(AOwner)
    {
        Edit = new TEdit(this);
        Edit->SetParent(this);
        Edit->SetBounds(10, 10, 200, 24);
        Edit->OnKeyDown = [this](TObject*, unsigned short& Key, TShiftState) {
            if (Key < 'A' || Key > 'Z') return;
            Seen += static_cast<char>(Key);
            PostMessage(Handle(), KeySeenMessage, Key, 0);
        };
    }
    TEdit* Edit;
    std::string Seen;

protected:
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == KeySeenMessage) {
            Seen += static_cast<char>(Message.WParam - 'A' + 'a');
            return;
        }
        TForm::WndProc(Message);
    }
};

template <class F>
bool PumpUntil(F Done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Application->ProcessMessages();
    }
    return true;
}

} // namespace

TEST(LoopOrderOnDisplay, AMessageAKeyPostsComesBeforeTheKeysTypedAfterIt)
{
    std::optional<xinput::TXSession> x;
    if (auto why = testsupport::UseGtkDisplay(x)) GTEST_SKIP() << *why;

    TNotingForm form(nullptr);
    form.SetBounds(80, 80, 240, 160);
    form.Show();
    x->Click(form.Edit->ClientToScreen({20, 10}));
    ASSERT_TRUE(PumpUntil([&] { return form.Active() && form.Edit->Focused(); })) << "the edit never took the keyboard";

    // The three keys reach the X server before the program reads any of them: the loop finds
    // them all waiting behind one another.
    x->Type("abc");
    ASSERT_TRUE(PumpUntil([&] { return form.Seen.size() >= 6; })) << "seen: " << form.Seen;
    EXPECT_EQ(form.Seen, "AaBbCc") << "a key was handled before the message the key before it posted";
}
