// Drag and drop on the memo: the selection dragged within the memo moves as
// one undo step (or copies with Ctrl), text from other programs is copied in
// at the drop point, a read-only memo takes nothing, and files dropped on a
// memo that accepts them are opened.
#include "MemoFixture.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/DragObjects.h"
#include "platform/ui/ExtCtrls.h"

#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>

using backend::input::TForeignDrag;

namespace {

class MemoDragDropTest : public MemoTest {
protected:
    void TearDown() override
    {
        backend::HeadlessBackend().SetDragHandler(nullptr);
        MemoTest::TearDown();
    }
    // The client point inside the character cell at (column, line).
    TPoint At(int column, int line) const
    {
        const TRect cell = Memo->CharCellRect(column, line);
        return {cell.Left + 1, cell.Top + cell.Height() / 2};
    }
    // Presses inside the selection at Press, moves by Move pixels and
    // releases; a drag that starts drops at Target with Keys held.
    void PressMoveRelease(TPoint Press, int Move, TPoint Target, TShiftState Keys = {})
    {
        backend::input::AdvanceTime(1000);
        dragged = false;
        backend::HeadlessBackend().SetDragHandler([&](ui::TDragOffer& offer, int allowed) {
            dragged = true;
            backend::input::DragOver(*Memo, {Target.X + 2, Target.Y}, offer, TShiftState{ssLeft} + Keys, allowed);
            backend::input::DragOver(*Memo, Target, offer, TShiftState{ssLeft} + Keys, allowed);
            markRow = Memo->DropMark().Y;
            return backend::input::Drop(*Memo, Target, offer, Keys, allowed);
        });
        if (Keys.Contains(ssCtrl)) backend::input::KeyDown(*Form, VK_CONTROL);
        backend::input::HandleMouseDown(*Memo, Press);
        backend::input::HandleMouseMove(*Memo, {Press.X + Move, Press.Y}, TShiftState{ssLeft});
        backend::input::HandleMouseUp(*Memo, {Press.X + Move, Press.Y});
        if (Keys.Contains(ssCtrl)) backend::input::HandleKeyUp(*Form, VK_CONTROL);
    }
    void Select(int start, int length)
    {
        Memo->SetSelStart(start);
        Memo->SetSelLength(length);
    }
    static std::string FileUri(const std::filesystem::path& p) { return "file://" + p.string() + "\r\n"; }

    bool dragged = false;
    int markRow = -1;
};

} // namespace

TEST_F(MemoDragDropTest, TheSelectionDraggedBeforeItsStartMovesAsOneUndoStep)
{
    SetText({"alpha beta", "gamma"});
    Select(6, 4);
    int drops = 0;
    Memo->OnDragDrop = [&](TObject*, TObject* source, int, int) { drops += source == Memo; };
    PressMoveRelease(At(8, 0), 6, At(0, 1));
    ASSERT_TRUE(dragged);
    EXPECT_EQ(markRow, 1) << "the drop mark followed the drag";
    EXPECT_EQ(Memo->DropMark().Y, -1) << "and went with the drop";
    EXPECT_EQ(Text(), "alpha |betagamma");
    EXPECT_EQ(Memo->Selection(), "beta") << "the moved text stays selected";
    EXPECT_EQ(drops, 1);
    Memo->Undo();
    EXPECT_EQ(Text(), "alpha beta|gamma") << "one step undoes the whole move";
}

// A move is one undo step whatever the list held: after steps were undone (which the move's
// first step drops) and with the list at its limit; a drop past a line's end selects the moved
// text alone, not the blanks that carried it there (the caret stands past the end there as a
// click puts it, with AutoExpand).
TEST_F(MemoDragDropTest, EveryMoveIsOneUndoStepAndSelectsWhatMoved)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        int dropColumn;
        int dropLine;
        const char* moved;
    };
    const std::vector<Case> cases{
        {"after an undone edit", [&] {
             Memo->SetCursor(5, 1);
             Memo->ClearSelection();
             Memo->SetSelection("!");
             Memo->Undo();
         }, 0, 1, "alpha |betagamma"},
        {"with the list full", [&] {
             for (int i = 0; i < Memo->UndoLimit() + 5; ++i) {
                 Memo->SetCursor(0, 1);
                 Memo->ClearSelection();
                 Memo->SetSelection("z");
                 Select(12, 1);
                 Memo->SetSelection("");
             }
         }, 5, 1, "alpha |gammabeta"},
        {"past the end of a line", [] {}, 9, 1, "alpha |gamma    beta"},
        // Without a caret past the line's end there is nothing to fill: the text goes at the end.
        {"past the end of a line, AutoExpand off", [&] { Memo->SetAutoExpand(false); }, 9, 1, "alpha |gammabeta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetText({"alpha beta", "gamma"});
        c.before();
        ASSERT_EQ(Text(), "alpha beta|gamma");
        Select(6, 4);
        PressMoveRelease(At(8, 0), 6, At(c.dropColumn, c.dropLine));
        ASSERT_TRUE(dragged);
        EXPECT_EQ(Text(), c.moved);
        EXPECT_EQ(Memo->Selection(), "beta") << "the moved text alone is selected";
        Memo->Undo();
        EXPECT_EQ(Text(), "alpha beta|gamma") << "one step undoes the whole move, the blanks before a drop past a line's end too";
        Memo->Redo();
        EXPECT_EQ(Text(), c.moved) << "and one step redoes it";
    }
}

TEST_F(MemoDragDropTest, TheSelectionDragIsAnnouncedAndEndsWhereItWasDropped)
{
    SetText({"alpha beta", "gamma"});
    std::vector<std::string> events;
    Memo->OnStartDrag = [&](TObject* sender, TDragObject*& object) {
        events.push_back(std::string("start") + (sender == Memo && !object ? "" : " ?"));
    };
    Memo->OnEndDrag = [&](TObject*, TObject* target, int, int) {
        events.push_back(target == Memo ? "end here" : target ? "end ?" : "end nowhere");
    };
    Select(6, 4);
    PressMoveRelease(At(8, 0), 6, At(0, 1));
    // Refused by the target (a read-only memo takes nothing), the drag ends nowhere.
    Memo->SetReadOnly(true);
    Select(0, 5);
    backend::HeadlessBackend().SetDragHandler([](ui::TDragOffer&, int) { return 0; });
    backend::input::AdvanceTime(1000);
    backend::input::HandleMouseDown(*Memo, At(2, 0));
    backend::input::HandleMouseMove(*Memo, {At(2, 0).X + 6, At(2, 0).Y}, TShiftState{ssLeft});
    backend::input::HandleMouseUp(*Memo, {At(2, 0).X + 6, At(2, 0).Y});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end here"})) << "a read-only memo starts no drag";
    Memo->SetReadOnly(false);
    Select(0, 5);
    backend::input::AdvanceTime(1000);
    backend::input::HandleMouseDown(*Memo, At(2, 0));
    backend::input::HandleMouseMove(*Memo, {At(2, 0).X + 6, At(2, 0).Y}, TShiftState{ssLeft});
    backend::input::HandleMouseUp(*Memo, {At(2, 0).X + 6, At(2, 0).Y});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end here", "start", "end nowhere"}));
}

TEST_F(MemoDragDropTest, AMemoDraggedAsADockClientFloatsAndDocksWithItsEvents)
{
    SetText({"alpha beta", "gamma"});
    auto* site = new TPanel(Form);
    site->SetParent(Form);
    site->SetBounds(0, 0, 400, 300);
    site->SetDockSite(true);
    Memo->SetParent(site);
    Memo->SetBounds(10, 10, 200, 100);
    Memo->SetDragKind(dkDock);
    std::vector<std::string> events;
    Memo->OnStartDock = [&](TObject*, TDragDockObject*&) { events.push_back("start dock"); };
    Memo->OnEndDock = [&](TObject*, TObject* target, int, int) {
        events.push_back(target == site ? "end on site" : Memo->Floating() && target ? "end floating" : "end nowhere");
    };
    Memo->OnStartDrag = [&](TObject*, TDragObject*&) { events.push_back("start drag"); };
    // A press inside the selection that moves drags the memo itself, not its text.
    Select(6, 4);
    const TPoint press = At(8, 0);
    backend::input::AdvanceTime(1000);
    backend::input::HandleMouseDown(*Memo, press);
    backend::input::HandleMouseMove(*Memo, {press.X + 6, press.Y}, TShiftState{ssLeft});
    EXPECT_TRUE(Memo->Dragging());
    const TPoint away = Form->ClientToScreen({Form->ClientWidth() + 200, 50});
    backend::input::HandleMouseMove(*Memo, Memo->ScreenToClient(away), TShiftState{ssLeft});
    backend::input::HandleMouseUp(*Memo, Memo->ScreenToClient(away));
    ASSERT_TRUE(Memo->Floating());
    EXPECT_EQ(Text(), "alpha beta|gamma") << "the text stays as it was";
    EXPECT_TRUE(Memo->ManualDock(site));
    EXPECT_EQ(Memo->Parent(), site);
    EXPECT_EQ(events, (std::vector<std::string>{"start dock", "end floating"}));
}

TEST_F(MemoDragDropTest, DraggedWithCtrlTheSelectionIsCopied)
{
    SetText({"alpha beta"});
    Select(0, 5);
    PressMoveRelease(At(2, 0), 6, At(10, 0), {ssCtrl});
    EXPECT_EQ(Text(), "alpha betaalpha");
    Select(6, 4);
    PressMoveRelease(At(7, 0), 6, At(0, 0));
    EXPECT_TRUE(dragged);
    EXPECT_EQ(Text(), "betaalpha alpha") << "a move within the line";
}

TEST_F(MemoDragDropTest, APressInsideTheSelectionThatBarelyMovesPlacesTheCaret)
{
    SetText({"alpha beta"});
    Select(0, 10);
    PressMoveRelease(At(3, 0), 1, At(0, 0));
    EXPECT_FALSE(dragged) << "a drag needs 2 pixels";
    EXPECT_EQ(Memo->SelLength(), 0);
    EXPECT_EQ(Caret(), std::make_pair(3, 0));
}

// Over a line of wide characters the drop mark and the drop go to the column drawn under the
// pointer.
TEST_F(MemoDragDropTest, OnAWideLineTextDropsAtTheColumnUnderThePointer)
{
    SetText({"\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x97\xA5\xE6\x9C\xAC end"});
    TForeignDrag text("text/plain;charset=utf-8", "X");
    const TPoint point{Memo->ClientColumnX(0, 6) + 1, Memo->TextAreaRect().Top + Memo->CellSize().H / 2};
    backend::input::DragOver(*Memo, point, text);
    EXPECT_EQ(Memo->DropMark().X, 6);
    backend::input::Drop(*Memo, point, text);
    EXPECT_EQ(Text(), "\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x97\xA5\xE6\x9C\xAC eXnd");
}

TEST_F(MemoDragDropTest, TextFromAnotherProgramIsCopiedInAtTheDropPoint)
{
    SetText({"one", "two"});
    TForeignDrag text("text/plain;charset=utf-8", "new ");
    EXPECT_EQ(backend::input::DragOver(*Memo, At(0, 1), text), DROPEFFECT_COPY);
    EXPECT_EQ(backend::input::Drop(*Memo, At(0, 1), text), DROPEFFECT_COPY);
    EXPECT_EQ(Text(), "one|new two");
    Memo->Undo();
    EXPECT_EQ(Text(), "one|two");

    // A read-only memo takes nothing and hears no drop.
    Memo->SetReadOnly(true);
    int drops = 0;
    Memo->OnDragDrop = [&](TObject*, TObject*, int, int) { ++drops; };
    EXPECT_EQ(backend::input::Drop(*Memo, At(0, 0), text), DROPEFFECT_NONE);
    EXPECT_EQ(Text(), "one|two");
    EXPECT_EQ(drops, 0);
}

TEST_F(MemoDragDropTest, DroppedFilesOpenWhileTheMemoAcceptsThem)
{
    const auto dir = std::filesystem::temp_directory_path() / ("memo-drop-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A name longer than 254 characters still opens the file it names.
    const auto longName = dir / std::string(120, 'n') / std::string(120, 'm') / "a.txt";
    std::filesystem::create_directories(longName.parent_path());
    ASSERT_GT(longName.string().size(), 254u);
    const auto shortName = dir / "b.txt";
    std::ofstream(longName) << "from the long name\nsecond\n";
    std::ofstream(shortName) << "from b\n";
    SetText({"kept"});

    TForeignDrag files("text/uri-list", FileUri(longName));
    EXPECT_EQ(backend::input::Drop(*Memo, At(0, 0), files), DROPEFFECT_NONE) << "not accepting files";
    EXPECT_EQ(Text(), "kept");

    Memo->SetAcceptFiles(true);
    EXPECT_EQ(backend::input::Drop(*Memo, At(0, 0), files), DROPEFFECT_COPY);
    EXPECT_EQ(Text(), "from the long name|second");

    // A handler sees every name in order; refusing the default keeps the text.
    std::vector<std::string> seen;
    Memo->OnFileDrop = [&](TObject*, const std::string& name, bool& defaultHandler) {
        seen.push_back(name);
        defaultHandler = name != shortName.string();
    };
    TForeignDrag two("text/uri-list", FileUri(shortName) + FileUri(longName));
    backend::input::Drop(*Memo, At(0, 0), two);
    EXPECT_EQ(seen, (std::vector<std::string>{shortName.string(), longName.string()}));
    EXPECT_EQ(Text(), "from the long name|second");

    // A file that went away fails its load, which the application reports;
    // the text stays.
    std::string reported;
    ui::DialogHook().MessageBox = [&](const ui::TMessageBoxRequest& request) {
        reported = request.Text;
        return mrOk;
    };
    TForeignDrag gone("text/uri-list", FileUri(dir / "gone.txt"));
    Memo->OnFileDrop = nullptr;
    backend::input::Drop(*Memo, At(0, 0), gone);
    ui::DialogHook().MessageBox = nullptr;
    EXPECT_NE(reported.find("gone.txt"), std::string::npos) << reported;
    EXPECT_EQ(Text(), "from the long name|second");
    std::filesystem::remove_all(dir);
}

TEST_F(MemoDragDropTest, TheCursorShowsWhereTextIsEditedOrDragged)
{
    SetText({"alpha beta"});
    Memo->Gutter().SetVisible(true);
    const TRect area = Memo->TextAreaRect();
    backend::input::HandleMouseMove(*Memo, {area.Left - 3, area.Top + 3});
    EXPECT_EQ(Memo->Cursor(), crArrow) << "over the gutter";
    backend::input::HandleMouseMove(*Memo, At(2, 0));
    EXPECT_EQ(Memo->Cursor(), crIBeam);
    Select(0, 5);
    backend::input::HandleMouseMove(*Memo, At(3, 0));
    EXPECT_EQ(Memo->Cursor(), crDefault) << "over a selection that can be dragged";
    Memo->SetDragMode(dmManual);
    backend::input::HandleMouseMove(*Memo, At(2, 0));
    EXPECT_EQ(Memo->Cursor(), crIBeam);
    Memo->SetCursor(crCross);
    backend::input::HandleMouseMove(*Memo, At(8, 0));
    EXPECT_EQ(Memo->Cursor(), crCross) << "the memo's own cursor over text";
}
