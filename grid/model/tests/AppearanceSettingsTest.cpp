/*
 * Tests the appearance settings objects for their default values, for which changes they announce,
 * and for what Assign carries over. Settings that belong to a grid are built on a recording owner,
 * whose list of calls shows each repaint as "look"; the others report through OnChange, which a
 * ChangeCounter counts. The tests build their own objects and share no state, so they can run in
 * any order. Where silence is expected, the test checks that the call list is empty or the count
 * has not moved.
 */
#include "grid/model/AppearanceSettings.h"

#include "DefaultsTable.h"
#include "RecordingGridOwner.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Counts the OnChange calls of a settings object and checks their sender.
struct ChangeCounter {
    int Count = 0;
    TObject* Expected = nullptr;
    // The handler keeps a pointer to this counter, so the counter must stay at its address for as
    // long as the settings object may fire. A wrong sender fails the test but is still counted.
    TNotifyEvent Handler()
    {
        return [this](TObject* Sender) {
            EXPECT_EQ(Sender, Expected);
            ++Count;
        };
    }
};

TEST(BackGroundTest, DefaultsAndEverySetterRepaintsEvenWhenUnchanged)
{
    TRecordingGridOwner grid;
    TBackGround background(&grid);
    ExpectValues({
        {"Top", background.Top(), 0},
        {"Left", background.Left(), 0},
        {"Display", background.Display(), bdTile},
        {"Cells", background.Cells(), bcNormal},
        {"Color", background.Color(), clWindow},
        {"ColorTo", background.ColorTo(), clBtnFace},
    });
    EXPECT_TRUE(background.Bitmap()->Empty());

    // Top is already 0 and ColorTo already clBtnFace, yet both calls must repaint. With the new
    // display style and the bitmap that makes four setters and four "look" entries.
    background.SetTop(0);
    background.SetDisplay(bdGradientVert);
    background.SetColorTo(clBtnFace);
    TBitmap picture(3, 2);
    background.SetBitmap(&picture);
    EXPECT_EQ(grid.TakeCalls(), (std::vector<std::string>(4, "look")));
    EXPECT_EQ(background.Bitmap()->Width(), 3);
    // The background holds a copy in a bitmap of its own, so the caller's picture may go away
    // afterwards.
    EXPECT_NE(background.Bitmap(), &picture);
}

TEST(BackGroundTest, AssigningRaisesTheCannotAssignError)
{
    // No grid is needed, as the copy is refused with an exception. The progress appearance
    // differs: it quietly ignores a source it cannot use.
    TBackGround first(nullptr);
    TBackGround second(nullptr);
    EXPECT_THROW(first.Assign(&second), EConvertError);
}

TEST(GridProgressAppearanceTest, StartsAtItsDeclaredDefaults)
{
    TGridProgressAppearance progress;
    ExpectValues({
        {"CompleteColor", progress.CompleteColor(), 0x0000FF},
        {"CompleteFontColor", progress.CompleteFontColor(), 0xFF0000},
        {"UnCompleteColor", progress.UnCompleteColor(), clNone},
        {"UnCompleteFontColor", progress.UnCompleteFontColor(), clWindowText},
        {"Level0Color", progress.Level0Color(), 0x00FF00},
        {"Level0ColorTo", progress.Level0ColorTo(), 0xE1FFE1},
        {"Level1Color", progress.Level1Color(), 0x00FFFF},
        {"Level1ColorTo", progress.Level1ColorTo(), 0xCAFFFF},
        {"Level2Color", progress.Level2Color(), 0x53A9FF},
        {"Level2ColorTo", progress.Level2ColorTo(), 0xA8D3FF},
        {"Level3Color", progress.Level3Color(), 0x0000FF},
        {"Level3ColorTo", progress.Level3ColorTo(), 0xCACAFF},
        {"Level1Perc", progress.Level1Perc(), 70},
        {"Level2Perc", progress.Level2Perc(), 90},
        {"BorderColor", progress.BorderColor(), clBlack},
        {"ShowBorder", progress.ShowBorder(), false},
        {"Stacked", progress.Stacked(), false},
        {"ShowPercentage", progress.ShowPercentage(), true},
        {"CompletionSmooth", progress.CompletionSmooth(), true},
        {"ShowGradient", progress.ShowGradient(), true},
        {"Steps", progress.Steps(), 11},
        {"Style", progress.Style(), psXP},
    });
}

TEST(GridProgressAppearanceTest, ChangesFireOnChangeOnlyForNewValues)
{
    TGridProgressAppearance progress;
    // Expected is the object itself, so each event must also name it as the sender.
    ChangeCounter changes{0, &progress};
    progress.OnChange = changes.Handler();

    // 11 is the default number of steps, so this call must stay silent.
    progress.SetSteps(11);
    EXPECT_EQ(changes.Count, 0) << "the current value is no change";
    progress.SetSteps(20);
    progress.SetStyle(psClassic);
    progress.SetLevel2ColorTo(clBlack);
    // Three setters were given values other than their defaults, and each fires once.
    EXPECT_EQ(changes.Count, 3);
}

TEST(GridProgressAppearanceTest, AssignCopiesEverythingAndFiresOnce)
{
    TGridProgressAppearance source;
    // All four values differ from the defaults, so the checks below can only pass if Assign really
    // copied them.
    source.SetStyle(psClassic);
    source.SetLevel1Perc(40);
    source.SetUnCompleteColor(clAqua);
    source.SetShowGradient(false);
    TGridProgressAppearance target;
    // Attached to the target after the source was filled, so only the events of Assign are
    // counted.
    ChangeCounter changes{0, &target};
    target.OnChange = changes.Handler();

    target.Assign(&source);

    EXPECT_EQ(target.Style(), psClassic);
    EXPECT_EQ(target.Level1Perc(), 40);
    EXPECT_EQ(target.UnCompleteColor(), clAqua);
    EXPECT_FALSE(target.ShowGradient());
    // Four values changed but one event is expected: Assign reports the copy as a whole, not
    // setter by setter.
    EXPECT_EQ(changes.Count, 1);

    // Null stands in for an unsuitable source: the call must neither raise nor fire.
    target.Assign(nullptr);
    EXPECT_EQ(changes.Count, 1) << "a source of another class is ignored";
}

TEST(CellNodeTest, DefaultsAndWhichSettersRepaint)
{
    TRecordingGridOwner grid;
    TCellNode node(&grid);
    ExpectValues({
        {"Color", node.Color(), clSilver},
        {"ExpandOne", node.ExpandOne(), false},
        {"NodeType", node.NodeType(), cnXP},
        {"NodeColor", node.NodeColor(), clBlack},
        {"NodeIndent", node.NodeIndent(), 12},
        {"ShowTree", node.ShowTree(), true},
        {"ShowTreeFull", node.ShowTreeFull(), true},
        {"TreeColor", node.TreeColor(), clGray},
    });

    // cnXP is the current type, so this call is silent because nothing changes. The calls after it
    // do change something, but those members only store their value.
    node.SetNodeType(cnXP);
    node.SetColor(clRed);
    node.SetExpandOne(true);
    node.SetNodeColor(clRed);
    TBitmap glyph(2, 2);
    node.SetExpandGlyph(&glyph);
    EXPECT_TRUE(grid.Calls.empty()) << "unchanged values, stored options and glyphs do not repaint";
    EXPECT_EQ(node.ExpandGlyph()->Width(), 2);

    // Five members that affect the drawing each get a new value, so each adds one "look". The list
    // was empty before, which makes the count exact.
    node.SetNodeType(cnFlat);
    node.SetShowTree(false);
    node.SetShowTreeFull(false);
    node.SetTreeColor(clBlue);
    node.SetNodeIndent(20);
    EXPECT_EQ(grid.TakeCalls(), (std::vector<std::string>(5, "look")));
}

TEST(CellNodeTest, AssignCopiesEverythingWithoutRepainting)
{
    // A node without a grid still takes values through its setters, including those that would
    // repaint. All eight plain values set here differ from the defaults checked in the previous
    // test.
    TCellNode source(nullptr);
    source.SetNodeType(cnGlyph);
    source.SetColor(clRed);
    source.SetExpandOne(true);
    source.SetNodeColor(clLime);
    source.SetNodeIndent(30);
    source.SetShowTree(false);
    source.SetShowTreeFull(false);
    source.SetTreeColor(clAqua);
    TBitmap glyph(6, 6);
    source.SetContractGlyph(&glyph);
    // Only the target has a recording owner, so an entry in its list could come from nowhere but
    // the target.
    TRecordingGridOwner grid;
    TCellNode target(&grid);

    target.Assign(&source);

    ExpectValues({
        {"NodeType", target.NodeType(), cnGlyph},
        {"Color", target.Color(), clRed},
        {"ExpandOne", target.ExpandOne(), true},
        {"NodeColor", target.NodeColor(), clLime},
        {"NodeIndent", target.NodeIndent(), 30},
        {"ShowTree", target.ShowTree(), false},
        {"ShowTreeFull", target.ShowTreeFull(), false},
        {"TreeColor", target.TreeColor(), clAqua},
        {"ContractGlyph width", target.ContractGlyph()->Width(), 6},
    });
    // The node type and tree colour changed here, which would repaint through their setters;
    // Assign must not.
    EXPECT_TRUE(grid.Calls.empty());
}

TEST(ShowModifiedTest, ColorFiresEveryTimeAndAssignFiresNever)
{
    TShowModified shown;
    EXPECT_FALSE(shown.Enabled());
    EXPECT_EQ(shown.Color(), 0x00FFFF);
    ChangeCounter changes{0, &shown};
    shown.OnChange = changes.Handler();

    shown.SetColor(clYellow);
    EXPECT_EQ(changes.Count, 1) << "setting the current colour fires too";
    // A real change from false to true, yet the count stays at 1: of these two setters only the
    // colour's fires.
    shown.SetEnabled(true);
    EXPECT_EQ(changes.Count, 1);

    TShowModified source;
    // Both values differ from what the target holds by now (clYellow and true), so the copy is
    // visible while the count must stay where it was.
    source.SetColor(clRed);
    source.SetEnabled(false);
    shown.Assign(&source);
    EXPECT_EQ(shown.Color(), clRed);
    EXPECT_FALSE(shown.Enabled());
    EXPECT_EQ(changes.Count, 1);
}

TEST(FilterDropDownTest, DefaultsAndGlyphChangesFireOnChange)
{
    TFilterDropDown dropDown;
    ExpectValues({
        {"AutoSize", dropDown.AutoSize(), false},
        {"Color", dropDown.Color(), clWindow},
        {"ColumnWidth", dropDown.ColumnWidth(), false},
        {"Height", dropDown.Height(), 150},
        {"Width", dropDown.Width(), 150},
    });
    ChangeCounter changes{0, &dropDown};
    dropDown.OnChange = changes.Handler();

    TBitmap glyph(5, 5);
    dropDown.SetGlyph(&glyph);
    EXPECT_EQ(changes.Count, 1);
    // The size is changed through the returned pointer, without passing a setter of the drop-down,
    // so the event has to come from the picture's own change.
    dropDown.GlyphActive()->SetSize(8, 8);
    EXPECT_EQ(changes.Count, 2) << "a change made on the picture itself counts";
    dropDown.SetWidth(200);
    EXPECT_EQ(changes.Count, 2) << "plain options only store";
}

TEST(FilterDropDownTest, AssignCopiesAllButAutoSize)
{
    TFilterDropDown source;
    // Set to the opposite of the default, so that finding false in the target proves the option
    // was left out of the copy.
    source.SetAutoSize(true);
    source.SetColor(clInfoBk);
    source.SetColumnWidth(true);
    source.SetHeight(90);
    source.SetWidth(80);
    source.Font()->SetName("Courier New");
    TBitmap glyph(4, 4);
    source.SetGlyphActive(&glyph);
    TFilterDropDown target;

    target.Assign(&source);

    ExpectValues({
        {"AutoSize", target.AutoSize(), false},
        {"Color", target.Color(), clInfoBk},
        {"ColumnWidth", target.ColumnWidth(), true},
        {"Height", target.Height(), 90},
        {"Width", target.Width(), 80},
        {"GlyphActive width", target.GlyphActive()->Width(), 4},
    });
    EXPECT_EQ(target.Font()->Name(), "Courier New");
    // The font's settings are copied but the font object is not shared, so each drop-down keeps
    // its own.
    EXPECT_NE(target.Font(), source.Font());
}

} // namespace
