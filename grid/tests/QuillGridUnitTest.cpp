// The grid module's state: the thread hook and the focus frame, a module's
// version, the registered classes and the window style routine.
#include "grid/tests/QuillGridFixture.h"
#include "grid/QuillGridUnit.h"

#include <cstdint>
#include <memory>
#include <string>

#include "platform/classes/ClassRegistry.h"
#include "platform/ui/WindowLongs.h"

namespace {

// Version information as a module holds it: some bytes, the fixed part's
// signature, its structure version and the file version's halves.
std::string VersionBlock(std::uint32_t High, std::uint32_t Low, std::size_t Lead)
{
    std::string bytes(Lead, 'x');
    // Each number is written lowest byte first, so the signature goes out as BD 04 EF FE.
    for (const std::uint32_t v : {0xFEEF04BDu, 0x00010000u, High, Low})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    return bytes;
}

// Kept at file scope because a hook is a plain function and cannot carry state of its own.
int Seen = 0;
LRESULT CountingHook(int Code, WPARAM WParam, LPARAM LParam)
{
    // Counts the call, then passes it down the chain so that hooks installed earlier still run.
    ++Seen;
    return CallNextHookEx(0, Code, WParam, LParam);
}

} // namespace

using QuillGridUnitTest = QuillGridTest;

TEST_F(QuillGridUnitTest, VersionInformationGivesMajorAndMinor)
{
    // The high half holds major and minor in 16 bits each: 5 << 16 | 82 is 327762, the same as 5 *
    // 65536 + 82. The 40 leading bytes show that the signature is searched for, and the next
    // case's low half of 3 leaves the result alone.
    EXPECT_EQ(grid::ReadVersionInfo(VersionBlock(5 << 16 | 82, 0, 40)), 5 * 65536 + 82);
    EXPECT_EQ(grid::ReadVersionInfo(VersionBlock(4 << 16 | 70, 3, 0)), 4 * 65536 + 70);
    EXPECT_EQ(grid::ReadVersionInfo("no version here at all"), -1);
    const std::string cut = VersionBlock(5 << 16 | 82, 0, 8);
    // The full block is 8 + 16 = 24 bytes. Cutting 6 leaves the signature and structure version
    // whole but only two bytes of the high half.
    EXPECT_EQ(grid::ReadVersionInfo(cut.substr(0, cut.size() - 6)), -1) << "a block cut short is none";
    EXPECT_EQ(ReadModuleFileVersion("/nonexistent/comctl32.dll"), -1);
    EXPECT_FALSE(ComCtlNewerThan469) << "no common-controls library here";
}

TEST_F(QuillGridUnitTest, StartingTheModuleRegistersItsFormatsClassesAndHook)
{
    EXPECT_NE(GridHookHandle, 0u);
    EXPECT_NE(GridCellsClipboardFormat, 0);
    EXPECT_NE(GridEditDoneMessage, 0);
    EXPECT_NE(DTPShiftFocusMessage, GridEditDoneMessage);
    for (const char* name : {"TQuillStringGrid", "TDropList", "TArrowWindow", "TGridCombo", "TGridSpin", "TGridTransEdit",
                             "TGridTransCombo", "TGridCheckBox", "TGridEditBtn", "TGridUnitEditBtn", "TGridButton",
                             "TGridDatePicker", "THeaderDragButton", "TControlEdit", "TControlCombo", "TScrollBar",
                             "TQuillRichEdit", "TFooterPanel", "TSearchPanel"}) {
        // The pointer deletes each component at the end of its pass, although Grid was named as
        // its owner.
        std::unique_ptr<TComponent> made(CreateRegisteredComponent(name, Grid));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->ClassName(), name);
    }
    TComponent* made = CreateRegisteredComponent("TQuillStringGrid", Form);
    EXPECT_NE(dynamic_cast<TQuillStringGrid*>(made), nullptr);
    // A name already taken is refused with an exception instead of replacing the first
    // registration.
    EXPECT_THROW(RegisterClass("TQuillStringGrid", [](TComponent*) { return nullptr; }), EClassRegistryError);
}

TEST_F(QuillGridUnitTest, TheHookChainsAndKeepsTheFocusFrameOnItsCell)
{
    const HHOOK mine = SetWindowsHookEx(WH_CALLWNDPROC, CountingHook, 0, GetCurrentThreadId());
    ASSERT_NE(mine, 0u);
    // Reset after installing the hook, so only calls caused by the move below are counted.
    Seen = 0;
    Form->SetBounds(Form->Left() + 10, Form->Top(), Form->Width(), Form->Height());
    EXPECT_GT(Seen, 0) << "window moves pass through the hooks";
    EXPECT_TRUE(UnhookWindowsHookEx(mine));
    // The handle is spent after the first removal, so a second one must report failure.
    EXPECT_FALSE(UnhookWindowsHookEx(mine));

    // A frame left behind its cell goes back to it at the next window move.
    Grid->FocusCell(1, 1, true);
    // This rectangle is deliberately not the cell's. The form's move must make the hook put the
    // frame back on cell (1, 1).
    Grid->ShowFocusWindow({0, 0, 5, 5});
    ASSERT_EQ(FocusFrameGrid, Grid);
    Form->SetBounds(Form->Left() + 25, Form->Top() + 5, Form->Width(), Form->Height());
    EXPECT_EQ(Grid->FocusWindowRect(), Grid->CellRect(1, 1));
    Grid->HideFocusWindow();
    // Showing the frame in the wrong place and hiding it leaves a stale rectangle behind, which
    // the next move must not correct.
    Grid->ShowFocusWindow({0, 0, 5, 5});
    Grid->HideFocusWindow();
    Form->SetBounds(Form->Left() + 5, Form->Top(), Form->Width(), Form->Height());
    EXPECT_EQ(Grid->FocusWindowRect(), TRect(0, 0, 5, 5)) << "with no frame shown the hook only chains";
}

TEST_F(QuillGridUnitTest, ATransparentWindowKeepsItsOtherStyles)
{
    // The window has to exist before its style can be written and read back.
    Grid->HandleNeeded();
    const HWND wnd = Grid->Handle();
    // A style bit set beforehand shows that the transparent flag is added to the others and does
    // not replace them.
    SetWindowLong(wnd, GWL_EXSTYLE, 0x100);
    SetWindowTransparentStyle(wnd);
    EXPECT_EQ(GetWindowLong(wnd, GWL_EXSTYLE), static_cast<std::int32_t>(0x100 | WS_EX_TRANSPARENT));
    EXPECT_EQ(GetWindowLong(0, GWL_EXSTYLE), 0);
}
