// Dock drags: a control dragged off its dock site floats in a window of its
// own and docks into a site it is dropped on; the site and the control hear
// of every step, and programs dock and float controls themselves.
#include "UiFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/DragObjects.h"

using namespace backend;

namespace {

std::string Where(const TObject* target, const TWinControl* site)
{
    if (!target) return "nowhere";
    if (target == site) return "site";
    return dynamic_cast<const TCustomForm*>(target) ? "floating window" : "?";
}

class ControlDockTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Site = AddControl("site", 150);
        Site->SetBounds(150, 10, 200, 150);
        Site->SetDockSite(true);
        Client = AddControl("client");
        Client->SetBounds(10, 10, 60, 24);
        Client->SetDragKind(dkDock);
        Client->SetDragMode(dmAutomatic);
        Client->OnStartDock = [this](TObject*, TDragDockObject*&) { Events.push_back("start"); };
        Client->OnEndDock = [this](TObject*, TObject* target, int x, int y) {
            Events.push_back("end " + Where(target, Site) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        Site->OnDockOver = [this](TObject*, TDragDockObject* source, int x, int y, TDragState s, bool& accept) {
            Events.push_back(std::string("over ") + DragStateName(s) + " " + std::to_string(x) + "," + std::to_string(y) +
                             (source->Control() == Client ? "" : " (other)"));
            accept = AcceptDock;
        };
        Site->OnDockDrop = [this](TObject*, TDragDockObject* source, int x, int y) {
            Events.push_back("drop " + std::to_string(x) + "," + std::to_string(y) +
                             (source->DropAlign() == alTop ? " top" : ""));
        };
        Site->OnUnDock = [this](TObject*, TControl* client, TWinControl* target, bool& allow) {
            Events.push_back(std::string("undock to ") + (target ? "?" : "float") + (client == Client ? "" : " (other)"));
            allow = AllowUnDock;
        };
        Form->Show();
    }

    // Drags the client by its point grab (client coordinates) to the screen
    // point to; OnMoved runs with the pointer there, before the release.
    void DragClient(TPoint grab, TPoint to, const std::function<void()>& OnMoved = {})
    {
        input::HandleMouseDown(*Client, grab);
        const TPoint from = Client->ClientToScreen(grab);
        input::HandleMouseMove(*Client, {grab.X + (to.X - from.X) / 2, grab.Y + (to.Y - from.Y) / 2});
        input::HandleMouseMove(*Client, Client->ScreenToClient(to));
        if (OnMoved) OnMoved();
        input::HandleMouseUp(*Client, Client->ScreenToClient(to));
    }
    // The frame of windows showing where a dock drag would land; empty when none shows.
    static TRect Outline()
    {
        TRect frame;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (Screen->Forms(i)->Popup() && Screen->Forms(i)->Visible())
                frame = UnionRect(frame, Screen->Forms(i)->BoundsRect());
        return frame;
    }

    TRecordingControl *Site = nullptr, *Client = nullptr;
    std::vector<std::string> Events;
    bool AcceptDock = true, AllowUnDock = true;
};

} // namespace

TEST_F(ControlDockTest, ADraggedControlFloatsOffItsSiteAndDocksBackWhereItIsDropped)
{
    ASSERT_TRUE(Client->ManualDock(Site));
    EXPECT_EQ(Client->HostDockSite(), Site);
    EXPECT_FALSE(Client->Floating());
    Events.clear();
    const int forms = Screen->FormCount();

    // Off the site and out of the form: the control floats in its own window,
    // its client area where the control's corner was carried.
    const TPoint grab{5, 6};
    const TPoint away = Form->ClientToScreen({600, 400});
    DragClient(grab, away, [&] {
        EXPECT_EQ(Outline(), Bounds(away.X - grab.X, away.Y - grab.Y, 60, 24)) << "a frame shows where it would go";
    });
    EXPECT_EQ(Outline(), TRect{}) << "and goes with the drop";
    ASSERT_TRUE(Client->Floating());
    auto* floating = dynamic_cast<TCustomForm*>(Client->HostDockSite());
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(Client->Parent(), floating);
    EXPECT_TRUE(floating->Visible());
    EXPECT_EQ(Screen->FormCount(), forms + 1);
    EXPECT_EQ(Client->ClientToScreen({0, 0}), (TPoint{away.X - grab.X, away.Y - grab.Y}));
    EXPECT_EQ(Client->Width(), 60);
    EXPECT_EQ(floating->ClientWidth(), 60);
    EXPECT_EQ(floating->ClientHeight(), 24);
    ASSERT_GE(Events.size(), 4u);
    EXPECT_EQ(Events[0], "start");
    EXPECT_EQ(Events[1], "over enter 15,16") << "the press is over the site itself";
    EXPECT_EQ(Events.back(), "end floating window 5,6");
    EXPECT_EQ(Events[Events.size() - 2], "undock to float");

    // Back onto the site: docked where dropped, and its window goes away.
    Events.clear();
    const TPoint onSite = Site->ClientToScreen({100, 80});
    DragClient(grab, onSite);
    EXPECT_EQ(Client->Parent(), Site);
    EXPECT_EQ(Client->HostDockSite(), Site);
    EXPECT_FALSE(Client->Floating());
    EXPECT_EQ(Client->BoundsRect(), Bounds(95, 74, 60, 24));
    EXPECT_FALSE(floating->Visible());
    Application->ProcessMessages();
    EXPECT_EQ(Screen->FormCount(), forms) << "the empty floating window is freed";
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "over enter 100,80", "drop 100,80", "end site 100,80"}))
        << "no undock from a floating window, which is no site";
}

TEST_F(ControlDockTest, RefusalsCancelAndClicksLeaveTheControlWhereItIs)
{
    struct Case {
        const char* name;
        bool acceptDock, allowUnDock, escape, click;
        TPoint to; // client coordinates of the form
        const char* lastEvent;
    };
    const Case cases[] = {
        {"the site refuses: the drop floats it", false, true, false, false, {250, 100}, "end floating window 5,5"},
        {"the old site keeps it", true, false, false, false, {600, 400}, "end nowhere 445,345"},
        {"Esc cancels", true, true, true, false, {600, 400}, "end nowhere 445,345"},
        {"a click moves nothing", true, true, false, true, {60, 60}, "end nowhere 5,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Client->ManualDock(Site));
        Client->SetBounds(5, 45, 60, 24);
        AcceptDock = c.acceptDock;
        AllowUnDock = c.allowUnDock;
        Events.clear();
        input::HandleMouseDown(*Client, {5, 5});
        if (!c.click) input::HandleMouseMove(*Client, Client->ScreenToClient(Form->ClientToScreen(c.to)));
        if (c.escape) input::PressKey(*Form, VK_ESCAPE);
        else input::HandleMouseUp(*Client, c.click ? TPoint{5, 5} : Client->ScreenToClient(Form->ClientToScreen(c.to)));
        EXPECT_FALSE(Client->Dragging());
        EXPECT_EQ(Events.back(), c.lastEvent);
        if (c.acceptDock) {
            EXPECT_EQ(Client->Parent(), Site);
            EXPECT_EQ(Client->BoundsRect(), Bounds(5, 45, 60, 24));
        } else {
            EXPECT_TRUE(Client->Floating());
        }
    }
}

TEST_F(ControlDockTest, ProgramsDockAndFloatControlsAndFloatingWindowsCloseWithThem)
{
    // Docked on a side: the site's handler sees the side asked for.
    ASSERT_TRUE(Client->ManualDock(Site, nullptr, alTop));
    EXPECT_EQ(Client->Align(), alTop);
    EXPECT_EQ(Client->BoundsRect(), Bounds(0, 0, Site->ClientWidth(), 24));
    EXPECT_EQ(Events.back(), "drop 10,10 top");
    Client->SetAlign(alNone);

    // Floated by the program, at a given place on the screen.
    ASSERT_TRUE(Client->ManualFloat(Bounds(700, 500, 80, 30)));
    EXPECT_EQ(Events.back(), "undock to float");
    ASSERT_TRUE(Client->Floating());
    TCustomForm* floating = Client->GetParentForm();
    EXPECT_EQ(Client->ClientToScreen({0, 0}), (TPoint{700, 500}));
    EXPECT_EQ(Client->Width(), 80);

    // Closing the window hides the control; showing the control brings it back.
    floating->Close();
    EXPECT_FALSE(Client->Visible());
    EXPECT_FALSE(floating->Visible());
    Client->Show();
    EXPECT_TRUE(floating->Visible());

    // A site may keep its client; a null site floats the control in place.
    Client->ManualDock(Site);
    AllowUnDock = false;
    EXPECT_FALSE(Client->ManualFloat(Bounds(0, 0, 10, 10)));
    EXPECT_FALSE(Client->ManualDock(nullptr));
    EXPECT_EQ(Client->Parent(), Site);
    AllowUnDock = true;
    const TPoint corner = Client->ClientToScreen({0, 0});
    ASSERT_TRUE(Client->ManualDock(nullptr));
    EXPECT_EQ(Client->ClientToScreen({0, 0}), corner);

    // A floating control freed takes its window with it.
    Application->ProcessMessages();
    const int forms = Screen->FormCount();
    delete Client;
    Client = nullptr;
    EXPECT_EQ(Screen->FormCount(), forms - 1);
    Application->ProcessMessages();
}

TEST_F(ControlDockTest, StartHandlersHandOverTheirOwnObjects)
{
    // A dock object of the control's own reaches the site.
    TDragDockObject own(Client);
    own.SetDropAlign(alTop);
    Client->OnStartDock = [&](TObject*, TDragDockObject*& object) { object = &own; };
    TDragDockObject* seen = nullptr;
    Site->OnDockOver = [&](TObject*, TDragDockObject* source, int, int, TDragState, bool& accept) {
        seen = source;
        accept = true;
    };
    DragClient({5, 5}, Site->ClientToScreen({50, 50}));
    EXPECT_EQ(seen, &own);
    EXPECT_EQ(Client->Align(), alTop) << "the object's side is taken";
    EXPECT_TRUE(own.Dropped());

    // A plain drag: targets see the handler's object in place of the control.
    auto* source = AddControl("source", 0);
    source->SetBounds(0, 200, 40, 20);
    source->SetDragMode(dmAutomatic);
    TDragObject payload;
    int starts = 0;
    source->OnStartDrag = [&](TObject*, TDragObject*& object) {
        ++starts;
        object = &payload;
    };
    TObject* received = nullptr;
    Site->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; };
    Site->OnDragDrop = [&](TObject*, TObject* src, int, int) { received = src; };
    input::HandleMouseDown(*source, {5, 5});
    input::HandleMouseMove(*source, source->ScreenToClient(Site->ClientToScreen({150, 120})));
    input::HandleMouseUp(*source, source->ScreenToClient(Site->ClientToScreen({150, 120})));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(received, &payload);
    EXPECT_TRUE(payload.Dropped());
}
