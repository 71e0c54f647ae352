// On a display without a window manager, the keyboard goes back to the window that was
// active before another one closed, modal or not; nothing else would hand it on.
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageQueue.h"

#include "testsupport/GtkDisplay.h"
#include "testsupport/XSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

template <class F>
bool TurnLoopUntil(F Done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Application->ProcessMessages();
    }
    return true;
}

unsigned long WindowTitled(xinput::TXSession& X, const std::string& Title)
{
    for (const xinput::TXWindow& w : X.TopLevelWindows())
        if (w.Title == Title) return w.Id;
    return 0;
}

class KeyboardReturnOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (auto why = testsupport::UseGtkDisplay(X)) GTEST_SKIP() << *why;
        Main.emplace(nullptr);
        Main->SetCaption("keyboard return main");
        Main->SetBounds(60, 60, 240, 160);
        Main->Show();
        ASSERT_TRUE(TurnLoopUntil([&] { return (MainId = WindowTitled(*X, "keyboard return main")) != 0; }));
        // The pointer rests where no window is: the keyboard cannot follow it to the main window.
        X->MoveTo({X->ScreenSize().X - 5, X->ScreenSize().Y - 5});
        ASSERT_TRUE(TurnLoopUntil([&] { return X->KeyboardWindow() == MainId; })) << "the main window never took the keyboard";
        Other.emplace(nullptr);
        Other->SetCaption("keyboard return other");
        Other->SetBounds(120, 120, 200, 120);
    }

    std::optional<xinput::TXSession> X;
    std::optional<TForm> Main, Other;
    unsigned long MainId = 0;
};

} // namespace

TEST_F(KeyboardReturnOnDisplay, AWindowShownBesideGivesItBackWhenHidden)
{
    Other->Show();
    ASSERT_TRUE(TurnLoopUntil([&] { return X->KeyboardWindow() == WindowTitled(*X, "keyboard return other"); }));
    Other->Hide();
    EXPECT_TRUE(TurnLoopUntil([&] { return X->KeyboardWindow() == MainId; }))
        << "the keyboard stayed with window " << X->KeyboardWindow();
    EXPECT_TRUE(Main->Active());
}

TEST_F(KeyboardReturnOnDisplay, AModalWindowGivesItBackWhenClosed)
{
    bool shown = false;
    Other->OnShow = [&](TObject*) { shown = true; };
    // Closed from inside its own loop, as soon as it has the keyboard.
    Other->OnActivate = [&](TObject*) { PostMessage(Other->Handle(), WM_CLOSE, 0, 0); };
    Other->ShowModal();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(TurnLoopUntil([&] { return X->KeyboardWindow() == MainId; }))
        << "the keyboard stayed with window " << X->KeyboardWindow();
    EXPECT_TRUE(Main->Active());
}
