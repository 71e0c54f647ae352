// The grid's life after construction: what loading completes, its version,
// the Office theme it follows, its update brackets and its fixed and
// editable cells at the edges.
#include "grid/tests/QuillGridFixture.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "grid/model/ControlLook.h"
#include "grid/model/FloatingFooter.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/classes/Registry.h"
#include "platform/classes/StringList.h"
#include "platform/ui/MessageQueue.h"
#include "render/ThemeBinders.h"
#include "render/ThemeNotifier.h"

namespace {

namespace fs = std::filesystem;

// The using declaration makes DoIsFixedCell callable from a test, and the second one takes over
// the constructors.
struct TEdgeGrid : TQuillStringGrid {
    using TQuillStringGrid::DoIsFixedCell;
    using TQuillStringGrid::TQuillStringGrid;
};

using QuillGridLifeCycleTest = QuillGridTest;

// Office 2010 settings in a registry of the test's own.
class QuillGridThemeTest : public QuillGridTest {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so two tests of this class running at the same time
        // do not share a registry file.
        FDir = fs::path(testing::TempDir()) /
               ("gridtheme-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off may have left its registry behind, and its theme would be read
        // as this test's.
        fs::remove_all(FDir);
        ::setenv("VISTRA_REGISTRY_FILE", (FDir / "registry.ini").c_str(), 1);
        TRegistry reg;
        reg.OpenKey("Software\\Microsoft\\Office\\14.0\\Common\\General", true);
        WriteTheme(1);
        // The base set-up comes last, so whatever it creates already finds the test's own registry
        // with a theme in it.
        QuillGridTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the fixture goes down while the variable and the file still
        // exist, and only then are they removed.
        QuillGridTest::TearDown();
        ::unsetenv("VISTRA_REGISTRY_FILE");
        fs::remove_all(FDir);
    }
    static void WriteTheme(int Theme)
    {
        TRegistry reg;
        reg.OpenKey("Software\\Microsoft\\Office\\14.0\\Common", true);
        reg.WriteInteger("Theme", Theme);
    }
    // Runs the message loop until Done holds; the limit only guards against a hang.
    static bool PumpUntil(const std::function<bool()>& Done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!Done()) {
            // A timeout is reported as false, so the caller's own assertion fails at the place
            // that waited.
            if (std::chrono::steady_clock::now() > limit) return false;
            // The notifier's message is handled on this thread and only while it pumps, so
            // sleeping alone would never let Done become true. The short sleep leaves the watcher
            // thread time to run.
            ui::ProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static bool Registered(HWND Window)
    {
        TRegMonitorThread* watcher = ThemeNotifierInstance(nullptr)->RegMonitorThread();
        // The window list is shared with the watcher thread. The guard lives until the function
        // returns, so the lookup is finished before the lock is released.
        std::lock_guard guard(watcher->WinListLock());
        return watcher->WinList()->HasValue(Window);
    }
    fs::path FDir;
};

} // namespace

TEST_F(QuillGridLifeCycleTest, TheVersionIsSixZeroThreeZero)
{
    // One byte for each part of the version: 06, 00, 03 and 00 read as 6.0.3.0.
    EXPECT_EQ(Grid->GetVersionNr(), 0x06000300);
    EXPECT_EQ(Grid->Version(), "6.0.3.0");
    EXPECT_EQ(Grid->GetVersionString(), "6.0.3.0 Dec, 2011");
    Grid->SetVersion("9.9.9.9");
    EXPECT_EQ(Grid->Version(), "6.0.3.0") << "assigning changes nothing";
}

TEST_F(QuillGridLifeCycleTest, LoadingCompletesWhatTheStoredFormLeftOpen)
{
    EXPECT_EQ(Grid->MinRowHeight(), 0) << "a grid made in code has no size limits";
    EXPECT_EQ(Grid->MinColWidth(), 0);
    // Between BeginLoading and EndLoading the setters stand for a form being read, and what
    // depends on several of them together is completed by EndLoading.
    Grid->BeginLoading();
    Grid->SetDefaultRowHeight(26);
    TGridOptions options = Grid->Options();
    // Loading moves this option over to the navigation settings: afterwards AlwaysEdit is on and
    // the option itself is gone.
    options.Include(goAlwaysShowEditor);
    Grid->SetOptions(options);
    TStringList headers;
    headers.SetText("Code\nA much longer header text");
    Grid->SetColumnHeaders(headers);
    Grid->SetAutoSize(true);
    // Read after SetAutoSize and before EndLoading, so the growth checked below can come from
    // EndLoading alone.
    const int before = Grid->ColWidths(1);
    Grid->EndLoading();

    EXPECT_TRUE(Grid->Navigation().AlwaysEdit());
    EXPECT_FALSE(Grid->Options().Contains(goAlwaysShowEditor));
    EXPECT_EQ(Grid->Cells(0, 0), "Code");
    EXPECT_EQ(Grid->Cells(1, 0), "A much longer header text");
    EXPECT_GT(Grid->ColWidths(1), before) << "sized to the header";
    EXPECT_EQ(Grid->MinRowHeight(), 26) << "auto-sized rows stay at least the default height";
    EXPECT_EQ(Grid->MinColWidth(), 10);
    // Whether a desktop theme is active depends on the machine, so the classic style is only
    // expected where there is none.
    if (!render::ControlsThemeBinder().ThemeActive()) {
        EXPECT_EQ(Grid->ControlLook().ControlStyle(), grid::csClassic) << "no desktop theme to draw themed controls";
    }
}

TEST_F(QuillGridLifeCycleTest, AutoSizeSetOutsideLoadingSizesTheColumnsAtOnce)
{
    Grid->SetCells(2, 1, "a text far wider than a default column");
    // Must be read before AutoSize is switched on, because outside loading that call already
    // changes the width.
    const int before = Grid->ColWidths(2);
    Grid->SetAutoSize(true);
    EXPECT_TRUE(Grid->AutoSize());
    EXPECT_GT(Grid->ColWidths(2), before);
}

TEST_F(QuillGridLifeCycleTest, HighlightColoursStartAsTheSystemsAndChangeTogether)
{
    EXPECT_EQ(Grid->HighlightColor(), clHighlight);
    EXPECT_EQ(Grid->HighlightTextColor(), clHighlightText);
    Grid->SetHighlightColor(clYellow);
    Grid->SetHighlightTextColor(clRed);
    EXPECT_EQ(Grid->HighlightColor(), clYellow);
    EXPECT_EQ(Grid->HighlightTextColor(), clRed);
    Grid->SetHighlightColor(clHighlight);
    Grid->SetHighlightTextColor(clHighlightText);
}

TEST_F(QuillGridLifeCycleTest, OnlyTheRepaintOfTheGridsOwnEditOptionChangeIsSkipped)
{
    TGridOptions options = Grid->Options();
    options.Include(goEditing);
    Grid->SetEditOptions(options);
    EXPECT_TRUE(Grid->Options().Contains(goEditing));
    // Also a change that asked for no repaint leaves none skipped after it.
    Grid->SetEditOptions(options);
    // Clears requests still pending, so the paint found below can only come from the Invalidate
    // after it. A skip left over from the second SetEditOptions, which changed nothing, would
    // swallow that request.
    Form->PaintNow();
    ASSERT_FALSE(Form->NeedsPaint());
    Grid->Invalidate();
    EXPECT_TRUE(Form->NeedsPaint()) << "the next request repaints";
}

TEST_F(QuillGridLifeCycleTest, ARepaintOfTheGridRepaintsItsFooterStrip)
{
    int painted = 0;
    Grid->OnFooterPaint = [&](TObject*, int, TCanvas*, TRect) { ++painted; };
    Grid->FloatingFooter().SetFooterStyle(fsCustomPaint);
    Grid->FloatingFooter().SetVisible(true);
    Form->PaintNow();
    ASSERT_GT(painted, 0) << "the strip shows";
    painted = 0;
    Grid->Invalidate();
    Form->PaintNow();
    EXPECT_GT(painted, 0) << "the grid's repaint takes the strip along";
    painted = 0;
    Grid->FloatingFooter().SetVisible(false);
    // Hiding the strip may itself ask for a repaint. That one is painted first and the counter
    // reset, so the last check sees only the repaint of the grid.
    Form->PaintNow();
    painted = 0;
    Grid->Invalidate();
    Form->PaintNow();
    EXPECT_EQ(painted, 0) << "a hidden strip is not painted";
}

TEST_F(QuillGridLifeCycleTest, AnUpdateBracketOpenedWhileHiddenNeverClosesAnOuterOne)
{
    // The outer bracket opens while the grid is visible and counts 1. The pair inside runs while
    // it is hidden, and its EndUpdate must not take away the outer bracket's count.
    Grid->BeginUpdate();
    Grid->SetVisible(false);
    Grid->BeginUpdate();
    Grid->EndUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 1) << "the inner pair did nothing";
    Grid->SetVisible(true);
    Grid->EndUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 0);
    // Now the other way round: the outer bracket opens hidden and counts nothing, and the visible
    // pair inside goes up and down again. The EndUpdate left for the outer one must then keep the
    // count at 0 rather than take it to -1.
    Grid->SetVisible(false);
    Grid->BeginUpdate();
    Grid->SetVisible(true);
    Grid->BeginUpdate();
    Grid->EndUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 0);
    Grid->EndUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 0);
}

TEST_F(QuillGridLifeCycleTest, CellsPastTheLastColumnAreEditableWithoutAsking)
{
    int asked = 0;
    Grid->OnCanEditCell = [&](TObject*, int, int, bool& CanEdit) {
        ++asked;
        // The handler refuses every cell, so a cell that turns out editable was decided by the
        // grid without it.
        CanEdit = false;
    };
    bool canEdit = true;
    Grid->GetCellEditable(1, 1, canEdit);
    EXPECT_FALSE(canEdit);
    EXPECT_EQ(asked, 1);
    // Starts as false, so the true expected below must have been written by the call. ColCount is
    // the first index past the last column.
    canEdit = false;
    Grid->GetCellEditable(Grid->ColCount(), 1, canEdit);
    EXPECT_TRUE(canEdit);
    EXPECT_EQ(asked, 1) << "no event for a column that is not there";
}

TEST_F(QuillGridLifeCycleTest, AlwaysFixedLinesStayFixedWhenTheGridShrinksToThem)
{
    // The fixture's grid is replaced by one that exposes DoIsFixedCell. Grid is pointed at the new
    // object so that it does not keep the deleted one, and the local pointer keeps the derived
    // type the lambda needs.
    delete Grid;
    auto* grid = new TEdgeGrid(Form);
    Grid = grid;
    Grid->SetParent(Form);
    int asked = 0;
    Grid->OnIsFixedCell = [&](TObject*, int, int, bool&) { ++asked; };
    const auto isFixed = [grid](int ACol, int ARow) {
        bool fixed = false;
        grid->DoIsFixedCell(ACol, ARow, fixed);
        return fixed;
    };
    Grid->SetFixedRowAlways(true);
    Grid->SetFixedRows(2);
    // Two rows with two chosen fixed ones leave no normal row. Cell (2, 1) lies in the second row
    // and outside the fixed column, so only FixedRowAlways can make it fixed.
    Grid->SetRowCount(2);
    EXPECT_TRUE(isFixed(2, 1)) << "both chosen fixed rows, though the platform fixes one";
    Grid->SetFixedRowAlways(false);
    EXPECT_FALSE(isFixed(2, 1)) << "without FixedRowAlways only the platform's";
    EXPECT_EQ(asked, 1) << "the event only for a cell not fixed already";

    // With ten rows again, row 5 is clear of the fixed rows, so cell (1, 5) can only be fixed
    // through its column.
    Grid->SetRowCount(10);
    Grid->SetFixedColAlways(true);
    Grid->SetFixedCols(2);
    Grid->SetColCount(2);
    EXPECT_TRUE(isFixed(1, 5));
    Grid->SetFixedColAlways(false);
    EXPECT_FALSE(isFixed(1, 5));
}

TEST_F(QuillGridThemeTest, TheLookFollowsTheOfficeThemeFromLoadingOn)
{
    Grid->BeginLoading();
    Grid->SetAutoThemeAdapt(true);
    Grid->EndLoading();
    EXPECT_EQ(Grid->Style(), gsOffice2010Blue);
    EXPECT_TRUE(Registered(Grid->Handle()));
    // The watcher has to be waiting on the registry before the theme is written, or the change
    // could come too early to be noticed and the wait below would run out.
    ASSERT_TRUE(PumpUntil([] { return ThemeNotifierInstance(nullptr)->RegMonitorThread()->Watching(); }));

    WriteTheme(3);
    EXPECT_TRUE(PumpUntil([this] { return Grid->Style() == gsOffice2010Black; })) << "the notifier's message";

    Grid->SetAutoThemeAdapt(false);
    EXPECT_FALSE(Registered(Grid->Handle()));
    WriteTheme(2);
    // The message is sent straight to the grid, because an unregistered window no longer gets it
    // from the notifier. So the grid itself must ignore it, although the registry now names
    // another theme.
    Grid->Perform(WM_OFFICETHEMECHANGE, 0, 0);
    EXPECT_EQ(Grid->Style(), gsOffice2010Black) << "no longer followed";
}
