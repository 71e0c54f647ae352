// The theme notifier: its handle list, its registration rules, and the delivery
// of a real registry change to the registered windows.
#include "OfficeKeyNames.h"

#include "render/QuillStyleIF.h"
#include "render/ThemeNotifier.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/classes/Registry.h"
#include "platform/ui/MessageQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A window that writes down every theme-change message it handles.
class TRecordingWindow : public TWinControl {
    VISTRA_CLASS(TRecordingWindow, TWinControl)

    TRecordingWindow(std::vector<std::string>& log, std::string name)
        : TWinControl(nullptr), FLog(log), FName(std::move(name))
    {
    }
    // Records the message and then passes it on, so the window otherwise behaves like any
    // TWinControl.
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == WM_OFFICETHEMECHANGE) {
            FLog.push_back(FName);
            RootKey = Message.WParam;
            // LParam carries a pointer to the key's text. Assigning it to a std::string copies the
            // characters, so the test can read them after the message is done.
            KeyPath = reinterpret_cast<const char*>(Message.LParam);
        }
        TWinControl::WndProc(Message);
    }
    WPARAM RootKey = 0;
    std::string KeyPath;

private:
    // Shared by the windows of a test, which is how the order between them becomes visible. The
    // vector must outlive them.
    std::vector<std::string>& FLog;
    std::string FName;
};

class ThemeNotifierTest : public testing::Test {
protected:
    void SetUp() override
    {
        FDir = fs::path(testing::TempDir()) /
               ("notifier-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(FDir);
        ::setenv("VISTRA_REGISTRY_FILE", (FDir / "registry.ini").c_str(), 1);
        // Drops messages still queued from an earlier test, which could otherwise reach this one's
        // windows.
        ui::ResetMessageQueue();
    }
    void TearDown() override
    {
        ::unsetenv("VISTRA_REGISTRY_FILE");
        fs::remove_all(FDir);
    }
    static void CreateKey(const char* key)
    {
        TRegistry reg;
        reg.OpenKey(key, true);
    }
    // Also creates the key when it is missing, but never a General key, so it does not make an
    // Office version count as installed.
    static void WriteTheme(const char* key, int theme)
    {
        TRegistry reg;
        reg.OpenKey(key, true);
        reg.WriteInteger("Theme", theme);
    }
    // Runs the message loop until done() holds; the generous limit only
    // guards against a hang, it measures nothing.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the clock, so a condition that already holds returns true
        // without pumping.
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            ui::ProcessPending();
            // Gives the watcher thread time to run between two rounds of messages.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    fs::path FDir;
};

} // namespace

TEST(HandleListTest, IntegersInAndOut)
{
    THandleList list;
    list.Add(7);
    list.Add(9);
    list.Insert(1, 8);
    // Duplicates are kept: the list is now 7, 8, 9, 7.
    list.Add(7);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetInteger(1), 8u);
    EXPECT_TRUE(list.HasValue(9));
    // Leaves 8, 9, 7, so the later 7 moves to index 2.
    list.DeleteValue(7); // only the first of two
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetInteger(0), 8u);
    EXPECT_EQ(list.GetInteger(2), 7u);
    // A value that is not in the list is ignored. SetInteger then makes it 5, 9, 7, and Delete,
    // which takes an index and not a value, removes the 9.
    list.DeleteValue(42);
    list.SetInteger(0, 5);
    list.Delete(1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetInteger(0), 5u);
    EXPECT_FALSE(list.HasValue(9));
}

TEST_F(ThemeNotifierTest, WithoutOfficeThereIsNoWatcher)
{
    WriteTheme(k2010Common, 1); // a theme value alone is no installation
    TWinControl parent(nullptr);
    TThemeNotifier notifier(&parent);
    EXPECT_EQ(notifier.RegMonitorThread(), nullptr);
    EXPECT_EQ(notifier.Notifier(), nullptr);
    // With no watcher there is no window list either, so both calls must do nothing rather than
    // fail.
    notifier.RegisterWindow(parent.Handle());
    notifier.UnRegisterWindow(parent.Handle());
}

TEST_F(ThemeNotifierTest, WatchesTheNewestOfficeVersionsKey)
{
    CreateKey(k2007General);
    // Declared outside the inner block, so it serves both notifiers. The first is gone before the
    // second is created.
    TWinControl parent(nullptr);
    {
        TThemeNotifier notifier(&parent);
        ASSERT_NE(notifier.RegMonitorThread(), nullptr);
        // The General key shows which version is installed, but the watched key is that version's
        // Common key, where the Theme value lives.
        EXPECT_EQ(notifier.RegMonitorThread()->Key(), k2007Common);
    }
    CreateKey(k2010General);
    TThemeNotifier notifier(&parent);
    TRegMonitorThread* thread = notifier.RegMonitorThread();
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->Key(), k2010Common);
    EXPECT_EQ(thread->RootKey(), HKEY_CURRENT_USER);
    EXPECT_EQ(thread->Filter(), 4);
    EXPECT_TRUE(thread->WatchSub());
    EXPECT_EQ(thread->Wnd(), notifier.Notifier()->Handle());
    EXPECT_EQ(notifier.Notifier()->Parent(), &parent);

    notifier.RegisterWindow(100);
    notifier.RegisterWindow(100);
    notifier.RegisterWindow(200);
    // Registering 100 twice adds it once, so the list holds 100 and 200. Removing the unknown 300
    // changes nothing.
    EXPECT_EQ(thread->WinList()->Count(), 2);
    notifier.UnRegisterWindow(300);
    notifier.UnRegisterWindow(100);
    EXPECT_EQ(thread->WinList()->Count(), 1);
    EXPECT_EQ(thread->WinList()->GetInteger(0), 200u);

    // A thread built without arguments has its own default filter, so the 4 above was chosen by
    // the notifier.
    TRegMonitorThread idle;
    EXPECT_EQ(idle.Filter(), 15);
}

TEST_F(ThemeNotifierTest, ARegistryChangeReachesTheNotifierThenTheWindowsInOrder)
{
    CreateKey(k2010General);
    WriteTheme(k2010Common, 1);
    std::vector<std::string> log;
    TRecordingWindow parent(log, "parent");
    TRecordingWindow first(log, "first");
    TRecordingWindow second(log, "second");
    // Declared after the windows and so destroyed before them, while their handles still exist.
    TThemeNotifier notifier(&parent);
    TObject* sender = nullptr;
    notifier.OnOfficeThemeChange = [&](TObject* Sender) {
        sender = Sender;
        log.push_back("notifier");
    };
    notifier.RegisterWindow(first.Handle());
    notifier.RegisterWindow(second.Handle());
    // The watch has to be in place before the value changes, or the write below could go
    // unnoticed.
    ASSERT_TRUE(PumpUntil([&] { return notifier.RegMonitorThread()->Watching(); }));

    WriteTheme(k2010Common, 3);
    ASSERT_TRUE(PumpUntil([&] { return log.size() >= 3; }));
    // The exact comparison also shows that the parent, which was never registered, got no message.
    EXPECT_EQ(log, (std::vector<std::string>{"notifier", "first", "second"}));
    EXPECT_EQ(sender, &notifier);
    EXPECT_EQ(second.RootKey, HKEY_CURRENT_USER);
    EXPECT_EQ(second.KeyPath, k2010Common);
    EXPECT_EQ(DetectOfficeTheme(), ot2010Black);
}

TEST_F(ThemeNotifierTest, SharedInstanceLivesUntilItsOwnerFreesIt)
{
    CreateKey(k2007General);
    // Allocated by hand because deleting it in mid-test is the point: it takes the shared notifier
    // with it.
    auto* owner = new TWinControl(nullptr);
    TThemeNotifier* shared = ThemeNotifierInstance(owner);
    // Once the instance exists the owner argument has no effect, so null is accepted here.
    EXPECT_EQ(ThemeNotifierInstance(nullptr), shared);
    EXPECT_EQ(shared->Owner(), owner);
    delete owner;
    TWinControl otherOwner(nullptr);
    TThemeNotifier* fresh = ThemeNotifierInstance(&otherOwner);
    // Checks the owner instead of comparing with shared, which now dangles and whose address the
    // new instance might reuse.
    EXPECT_EQ(fresh->Owner(), &otherOwner);
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Must come before the tests run, since they create windows and need a host for them.
    backend::InstallHeadlessBackend();
    return RUN_ALL_TESTS();
}
