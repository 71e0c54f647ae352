/*
 * Runs a real WebKit view through loading, scripting, calls from the page, snapshots and failures.
 * Loads and calls from the page arrive through the event loop, so tests either wait for completion
 * or process events until a condition holds. A script's result comes back as JSON text, which is
 * why expected strings carry their own quotes. The two cases that change the environment run in
 * child processes, since such changes would reach the other tests.
 */
#include "platform/web/WebKitEngine.h"

#include "platform/net/testing/LoopbackHttpServer.h"
#include "platform/web/ScriptText.h"
#include "platform/web/testing/Patience.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace std::chrono_literals;
using web::Outcome;
using web::ReadyState;
using web::ScriptValue;
using web::WebKitEngine;

// Gives each test its own 320 by 200 engine with a generous time limit. Where no display is
// available the test is skipped and the engine stays null.
class WebKitEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string whyNot;
        if (!WebKitEngine::DisplayAvailable(&whyNot))
            GTEST_SKIP() << whyNot;
        engine = std::make_unique<WebKitEngine>(320, 200);
        engine->SetTimeout(web::testing::Patience);
    }

    // Goes through a blank page, then loads the given text. The assertions end only this helper,
    // not the test that called it. It does not wait after LoadDocument, because scripts reach the
    // new document as soon as that returns.
    void LoadPage(const std::string& html)
    {
        engine->Navigate("about:blank");
        ASSERT_TRUE(engine->WaitUntilComplete().Ok);
        const Outcome loaded = engine->LoadDocument(html, "file:///");
        ASSERT_TRUE(loaded.Ok) << loaded.Error;
    }

    std::unique_ptr<WebKitEngine> engine;
};

TEST_F(WebKitEngineTest, NavigatesWithReadyStateAndEvents)
{
    std::vector<std::string> navigations;
    // Starts at a value that no progress report carries, so the later 100 has to come from a
    // callback.
    int lastProgress = -1;
    engine->OnBeforeNavigate = [&](std::string_view url) { navigations.emplace_back(url); };
    engine->OnProgressChange = [&](int progress, int max) {
        EXPECT_EQ(max, 100);
        lastProgress = progress;
    };
    EXPECT_EQ(engine->GetReadyState(), ReadyState::Uninitialized);
    EXPECT_FALSE(engine->HasDocument());
    EXPECT_FALSE(engine->RunScript("1;").Ok) << "no document yet";

    engine->Navigate("about:blank");
    // Navigate only starts the load; the state reaches complete while WaitUntilComplete processes
    // events.
    EXPECT_EQ(engine->GetReadyState(), ReadyState::Loading);
    const Outcome completed = engine->WaitUntilComplete();
    ASSERT_TRUE(completed.Ok) << completed.Error;
    EXPECT_EQ(engine->GetReadyState(), ReadyState::Complete);
    EXPECT_TRUE(engine->HasDocument());
    EXPECT_EQ(navigations, std::vector<std::string>{"about:blank"});
    EXPECT_EQ(lastProgress, 100);

    // The new document is the one scripts reach as soon as the load returns.
    ASSERT_TRUE(engine->LoadDocument("<html><body><p id='p'>fresh</p></body></html>", "file:///").Ok);
    // Read before any further wait, so the old blank page answering here would be noticed.
    EXPECT_EQ(engine->RunScript("document.getElementById('p').textContent").Value, "\"fresh\"");
    EXPECT_TRUE(engine->WaitUntilComplete().Ok);
    EXPECT_EQ(navigations, (std::vector<std::string>{"about:blank", "file:///"})) << "a document load navigates too";
}

TEST_F(WebKitEngineTest, ScriptsReportSuccessAndFailure)
{
    LoadPage("<html><body><script>var counter = 1;</script></body></html>");

    // The page's own global is in reach: 1 + 41 gives 42, and the value of the last expression is
    // what returns.
    const Outcome ok = engine->RunScript("counter += 41; counter;");
    EXPECT_TRUE(ok.Ok) << ok.Error;
    EXPECT_EQ(ok.Value, "42");
    // A declaration has no value of its own, which arrives as empty text and not as an error.
    EXPECT_EQ(engine->RunScript("var nothing = 1;").Value, "");
    EXPECT_TRUE(engine->RunScript("document.body").Ok) << "a result that cannot travel back is no failure";

    struct Case {
        const char* name;
        const char* script;
    };
    // Covers scripts that fail while running as well as one that cannot even be parsed; both kinds
    // must give a failure with a message.
    const Case failures[] = {
        {"thrown error", "throw new Error('boom');"},
        {"type error", "var a = []; a[5].x();"},
        {"syntax error", "createMapMarker(\"a\"b\");"},
        {"unknown function", "noSuchFunction();"},
    };
    for (const Case& c : failures) {
        const Outcome failed = engine->RunScript(c.script);
        EXPECT_FALSE(failed.Ok) << c.name;
        EXPECT_FALSE(failed.Error.empty()) << c.name;
    }
    // Still 42, so neither the failures nor the scripts between them replaced the page or its
    // variables.
    EXPECT_EQ(engine->RunScript("counter").Value, "42") << "failures leave the page usable";
}

TEST_F(WebKitEngineTest, ScriptTimeOutIsAFailureAndThePageRecovers)
{
    LoadPage("<html><body></body></html>");
    // The loop runs for 1500 ms but the limit for this call is 200 ms, so the call gives up first.
    // The page may then be busy for over a second more, which is why the next script gets the full
    // patience.
    const Outcome slow = engine->RunScript("var t = Date.now(); while (Date.now() - t < 1500) {} 'late';", 200ms);
    EXPECT_FALSE(slow.Ok);
    EXPECT_NE(slow.Error.find("200 ms"), std::string::npos) << slow.Error;
    // The late answer of the abandoned script must not disturb the next one.
    const Outcome next = engine->RunScript("'next'", web::testing::Patience);
    EXPECT_TRUE(next.Ok) << next.Error;
    // Receiving 'late' here would mean that the answer was matched to the wrong call.
    EXPECT_EQ(next.Value, "\"next\"");
}

TEST_F(WebKitEngineTest, ExternalCallsReachCWithTheirArgumentsIntact)
{
    // Holds the characters that would break a quoted literal or close the script element early:
    // quotes, a backslash, a line end and a closing tag.
    const std::string awkward = "quote \" backslash \\ line\nbreak </script> end";
    std::vector<std::vector<ScriptValue>> calls;
    std::vector<std::string> names;
    // Set before the page loads, because the inline script calls a method while the document is
    // being parsed.
    engine->SetExternalMethods({
        {"ExternalMarkerClick",
         [&](const std::vector<ScriptValue>& args) {
             names.emplace_back("ExternalMarkerClick");
             calls.push_back(args);
         }},
        {"ExternalMapIdle",
         [&](const std::vector<ScriptValue>& args) {
             names.emplace_back("ExternalMapIdle");
             calls.push_back(args);
         }},
    });
    // The inline script carries the awkward text as a literal: it must survive the HTML parser too.
    LoadPage("<html><body><script>window.external.ExternalMarkerClick(" + web::ScriptStringLiteral(awkward) +
             ", 3, 48.85904, 2.294297, 1);</script></body></html>");
    // This call passes the kinds of value that have no plain counterpart: null, undefined and an
    // object.
    ASSERT_TRUE(engine->RunScript("window.external.ExternalMapIdle(true, null, undefined, {a: 1}, -0.5);").Ok);
    // The calls are delivered through the event loop, so a script that has returned does not yet
    // mean that its handler has run.
    WebKitEngine::ProcessEvents(web::testing::Patience, [&] { return calls.size() >= 2; });

    // Asserted, not just expected, since the lines below index into the list.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(names, (std::vector<std::string>{"ExternalMarkerClick", "ExternalMapIdle"}));
    EXPECT_EQ(calls[0], (std::vector<ScriptValue>{awkward, 3, 48.85904, 2.294297, 1}));
    // Both null and undefined arrive as empty values, and an object arrives as its string form.
    EXPECT_EQ(calls[1], (std::vector<ScriptValue>{true, {}, {}, "[object Object]", -0.5}));

    // Only the table's methods exist, and the page cannot swap the object.
    EXPECT_EQ(engine->RunScript("typeof window.external.ExternalMapClick").Value, "\"undefined\"");
    (void)engine->RunScript("window.external = {}; window.external.ExternalMapIdle2 = 1;");
    // The script before tried to replace the whole object; the method must still be there.
    EXPECT_EQ(engine->RunScript("typeof window.external.ExternalMapIdle").Value, "\"function\"");
}

TEST_F(WebKitEngineTest, ExternalMethodThatThrowsIsReportedNotPropagated)
{
    engine->SetExternalMethods(
        {{"ExternalMapIdle", [](const std::vector<ScriptValue>&) { throw std::runtime_error("handler broke"); }}});
    std::string failure;
    engine->OnHandlerFailed = [&](std::string_view source, std::string_view error) {
        failure = std::string(source) + ": " + std::string(error);
    };
    LoadPage("<html><body></body></html>");
    // The script succeeds although the handler throws: the failure belongs to the program's side
    // and is reported there.
    ASSERT_TRUE(engine->RunScript("window.external.ExternalMapIdle();").Ok);
    // Waits for the report itself, as the handler runs only once events are processed.
    WebKitEngine::ProcessEvents(web::testing::Patience, [&] { return !failure.empty(); });
    EXPECT_EQ(failure, "ExternalMapIdle: handler broke");
}

TEST_F(WebKitEngineTest, BodyStyleReachesTheDocument)
{
    // Starts with another overflow value, so reading hidden later proves that the style was
    // changed.
    LoadPage("<html><body style='overflow: scroll'>x</body></html>");
    ASSERT_TRUE(engine->SetBodyStyle("overflow", "hidden").Ok);
    ASSERT_TRUE(engine->SetBodyStyle("borderStyle", "none").Ok);
    // The computed value shows that the style took effect in the layout, while the second check
    // reads the property as it was set.
    EXPECT_EQ(engine->RunScript("getComputedStyle(document.body).overflow").Value, "\"hidden\"");
    EXPECT_EQ(engine->RunScript("document.body.style.borderStyle").Value, "\"none\"");
}

TEST_F(WebKitEngineTest, HiddenViewKeepsRunningItsPage)
{
    // A page loading out of sight must still reach the point where it reports back.
    engine->SetVisible(false);
    EXPECT_FALSE(engine->Visible());
    bool framed = false;
    engine->SetExternalMethods({{"ExternalMapTilesLoad", [&](const std::vector<ScriptValue>&) { framed = true; }}});
    // The report needs an animation frame first and a timer after it, so it fails to come if
    // either stands still.
    LoadPage("<html><body><script>requestAnimationFrame(function () {"
             " setTimeout(function () { window.external.ExternalMapTilesLoad(); }, 0); });</script></body></html>");
    WebKitEngine::ProcessEvents(web::testing::Patience, [&] { return framed; });
    EXPECT_TRUE(framed) << "animation frames and timers stopped while hidden";

    engine->SetSize(200, 120);
    // The new size must reach the page's layout even though the view is still hidden.
    EXPECT_EQ(engine->RunScript("window.innerWidth + 'x' + window.innerHeight").Value, "\"200x120\"");
    engine->SetVisible(true);
    EXPECT_TRUE(engine->Visible());
}

TEST_F(WebKitEngineTest, CallsFromAReplacedPageReachNobody)
{
    // A page being replaced may still call out (here as it goes); the caller
    // has moved on to the new page and must hear only from it.
    std::vector<std::string> calls;
    // Keeps each call's first argument, which names the page it came from; a call without
    // arguments is kept as empty text so that it would not go unnoticed.
    engine->SetExternalMethods({{"ExternalMapTilesLoad", [&](const std::vector<ScriptValue>& args) {
                                     calls.push_back(args.empty() ? std::string() : args[0].ToString());
                                 }}});
    // The first page calls out only when it is being left, which the second LoadPage brings about.
    LoadPage("<html><body><script>window.addEventListener('pagehide', function () {"
             " window.external.ExternalMapTilesLoad('old'); });</script></body></html>");
    LoadPage("<html><body><script>setTimeout(function () { window.external.ExternalMapTilesLoad('new'); }, 0);"
             "</script></body></html>");
    WebKitEngine::ProcessEvents(web::testing::Patience, [&] { return !calls.empty() && calls.back() == "new"; });
    // Processes events a little longer so that a late call from the old page has time to arrive
    // and break the comparison.
    WebKitEngine::ProcessEvents(200ms);
    EXPECT_EQ(calls, std::vector<std::string>{"new"});
}

TEST_F(WebKitEngineTest, SnapshotHasExactlyTheViewSize)
{
    // A blue box of 40 by 30 pixels in the corner of a red page makes a shifted, scaled or flipped
    // picture visible.
    LoadPage("<html><body style='margin:0; background: rgb(255, 0, 0)'>"
             "<div style='position:absolute; left:0; top:0; width:40px; height:30px; background: rgb(0, 0, 255)'>"
             "</div></body></html>");
    web::PixelBuffer picture;
    const Outcome taken = engine->Snapshot(picture);
    ASSERT_TRUE(taken.Ok) << taken.Error;
    EXPECT_EQ(picture.Width, 320);
    EXPECT_EQ(picture.Height, 200);
    ASSERT_EQ(picture.Pixels.size(), 320u * 200u);
    // Pixels hold alpha in the top byte, then red, green and blue, so opaque blue is 0xFF0000FF.
    EXPECT_EQ(picture.Pixel(10, 10), 0xFF0000FFu) << "blue box at the top left";
    EXPECT_EQ(picture.Pixel(200, 150), 0xFFFF0000u) << "red body elsewhere";

    engine->SetSize(160, 90);
    // The same buffer is used again and has to take the smaller size.
    ASSERT_TRUE(engine->Snapshot(picture).Ok);
    EXPECT_EQ(picture.Width, 160);
    EXPECT_EQ(picture.Height, 90);
    EXPECT_EQ(engine->RunScript("window.innerWidth + 'x' + window.innerHeight").Value, "\"160x90\"");
}

TEST_F(WebKitEngineTest, FailedAndStalledLoadsEndInTime)
{
    // A local server supplies the faults, so the test needs no outside network.
    net::testing::LoopbackHttpServer server;
    server.SetMode(net::testing::LoopbackMode::CloseAtOnce);
    // Three ways to fail: a connection that is closed at once, a scheme that nobody handles and a
    // file that does not exist. Each must end the wait with an error instead of a timeout or a
    // page counted as complete.
    for (const std::string& url : {server.Url("/page"), std::string("nosuchscheme://x"),
                                   std::string("file:///no/such/file.html")}) {
        engine->Navigate(url);
        const Outcome broken = engine->WaitUntilComplete();
        EXPECT_FALSE(broken.Ok) << url;
        EXPECT_NE(broken.Error.find("failed"), std::string::npos) << url << ": " << broken.Error;
    }

    server.SetMode(net::testing::LoopbackMode::NeverAnswer);
    engine->Navigate(server.Url("/stalled"));
    // The server accepts the request but stays silent, so only the limit of 300 ms ends this wait,
    // and the message has to name it.
    const Outcome stalled = engine->WaitUntilComplete(300ms);
    EXPECT_FALSE(stalled.Ok);
    EXPECT_NE(stalled.Error.find("300 ms"), std::string::npos) << stalled.Error;
    EXPECT_NE(engine->GetReadyState(), ReadyState::Complete);
}

// GTK reads the display scale once, so the scaled case runs in a child process.
TEST(WebKitEngineScaledDisplay, SnapshotKeepsTheViewSize)
{
    std::string whyNot;
    if (!WebKitEngine::DisplayAvailable(&whyNot))
        GTEST_SKIP() << whyNot;
    // This style starts the test program afresh for the child instead of forking a copy of this
    // process with whatever GTK has already set up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells which step went wrong: 1 for loading or taking the picture, 2 for its
    // size and 3 for the colour of its last pixel. At scale 2 a picture in device pixels would be
    // 400 by 200 and end with 2.
    EXPECT_EXIT(
        {
            setenv("GDK_SCALE", "2", 1);
            WebKitEngine engine(200, 100);
            engine.SetTimeout(web::testing::Patience);
            web::PixelBuffer picture;
            const bool ok = engine.LoadDocument("<body style='margin:0; background: rgb(0, 255, 0)'></body>",
                                                "file:///").Ok &&
                            engine.WaitUntilComplete().Ok && engine.Snapshot(picture).Ok;
            std::exit(!ok ? 1 : picture.Width != 200 || picture.Height != 100 ? 2
                              : picture.Pixel(199, 99) != 0xFF00FF00u     ? 3
                                                                          : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(WebKitEngineWithoutDisplay, CreationFailsWithAClearError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The variables are removed in the child only. It exits with 0 if the error message begins
    // with "no display", with 2 if it begins otherwise, and with 1 if the engine was created after
    // all.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            try {
                WebKitEngine engine;
            } catch (const web::EBrowserUnavailable& e) {
                std::exit(e.Message().find("no display") == 0 ? 0 : 2);
            }
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
