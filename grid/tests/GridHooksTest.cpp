// The grid's small hooks and reports: rows the keys add and remove, the
// editors' reports, hints, the longest text of a column, whole-row heights,
// texts-only clearing, styles and tones reaching the editors, the headers'
// drop-down button and a layered picture.
#include "grid/tests/QuillGridFixture.h"
#include "grid/base/tests/GridPicture.h"

#include <string>
#include <vector>

#include "grid/util/GlowMask.h"
#include "grid/settings/MouseActions.h"
#include "grid/util/QuillHintInfo.h"
#include "platform/ui/DateTimePicker.h"
#include "grid/editcontrols/SarnComboBox.h"
#include "grid/model/ControlLook.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBars.h"
#include "testsupport/GoldenImage.h"

namespace {

using GridHooksTest = QuillGridTest;

// InsertGridRow(2) puts an empty row at index 2 and pushes r2 and r3 down, which shows as the
// double space in the joined text. DoAutoDeleteRow(2) takes that row out again, so the column ends
// as it began.
TEST_F(GridHooksTest, KeyRowsInsertAndDeleteAsTheGridIsShaped)
{
    FillRows(4);
    std::vector<int> deleted;
    Grid->OnAutoDeleteRow = [&](TObject*, int ARow) { deleted.push_back(ARow); };
    Grid->InsertGridRow(2);
    EXPECT_EQ(ShownColumn(), "r0 r1  r2 r3");
    Grid->DoAutoDeleteRow(2);
    EXPECT_EQ(ShownColumn(), "r0 r1 r2 r3");
    // The only normal row left is emptied, not removed, unless the fixed row stays anyway.
    Grid->SetRowCount(2);
    // Two rows are left here, the fixed row 0 and the normal row 1, so the call clears the text
    // and the count stays 2. With SetFixedRowAlways(true) the same call may drop row 1 and leave
    // the fixed row alone.
    Grid->DoAutoDeleteRow(1);
    EXPECT_EQ(Grid->RowCount(), 2);
    EXPECT_EQ(Grid->Cells(0, 1), "");
    Grid->SetFixedRowAlways(true);
    Grid->DoAutoDeleteRow(1);
    EXPECT_EQ(Grid->RowCount(), 1);
    // The event is raised for the emptied row as well as for the removed ones: row 2 first, then
    // row 1 twice. A handler can't take it as proof that the row count went down.
    EXPECT_EQ(deleted, (std::vector<int>{2, 1, 1}));
}

// The node in row 1 spans three rows, itself and rows 2 and 3. A row inserted at 2 falls inside
// that span and stretches it to 4; deleting it must shrink the span back to 3, or the node would
// claim a row that isn't its child.
TEST_F(GridHooksTest, KeyRowsUnderANodeAreItsChildren)
{
    FillRows(5);
    Grid->AddNode(1, 3);
    Grid->InsertGridRow(2);
    EXPECT_EQ(Grid->GetNodeSpan(1), 4);
    Grid->DoAutoDeleteRow(2);
    EXPECT_EQ(Grid->GetNodeSpan(1), 3);
    EXPECT_EQ(Grid->RowCount(), 5);
}

TEST_F(GridHooksTest, EditorReportsReachTheirEventsForTheCurrentCell)
{
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    // The current cell is column 2, row 3. The unit and picker calls below pass no cell, so the
    // grid has to take it from here.
    Grid->SetCol(2);
    Grid->SetRow(3);
    std::string log;
    // These events hand over the row before the column, while OnUnitChanged gives the column
    // first. The helper writes column then row, so the entries in the log compare directly.
    auto cell = [&](const std::string& Name) {
        return [&log, Name](TObject*, int ARow, int ACol) { log += Name + std::to_string(ACol) + "," + std::to_string(ARow) + " "; };
    };
    Grid->OnComboDropDown = cell("drop");
    Grid->OnComboCloseUp = cell("close");
    Grid->OnDatePickerDropDown = cell("ddrop");
    Grid->OnDatePickerCloseUp = cell("dclose");
    Grid->OnUnitChanged = [&](TObject*, int ACol, int ARow, const std::string& Unit) {
        log += "unit" + std::to_string(ACol) + "," + std::to_string(ARow) + "=" + Unit + " ";
    };
    Grid->OnEditChange = [&](TObject*, int, int, std::string Value) { log += "text=" + Value + " "; };
    Grid->OnDateTimeChange = [&](TObject*, int, int, double Value) { log += "value=" + std::to_string(int(Value)) + " "; };
    Grid->DoComboDropDown(2, 3);
    Grid->DoComboCloseUp(2, 3);
    // The sender is null on purpose: the report needs the unit text and the current cell, not the
    // editor that sent it.
    Grid->UnitEditChanged(nullptr, "kg");
    TDateTimePicker picker(nullptr);
    // Half a day is added so that the value has both a date and a time part. One picker can then
    // serve the date text, the time text for 0.5 and the numeric value, whose fraction int() drops
    // in the log.
    picker.SetDateTime(EncodeDate(2026, 3, 4) + 0.5);
    Grid->DatePickerDropDown(&picker);
    Grid->DatePickerChange(&picker);
    // The picker's kind decides which text DatePickerChange reports: the date before this line,
    // the time after it. DateTimePickerChange reports the number whatever the text would be.
    picker.SetKind(dtkTime);
    Grid->DatePickerChange(&picker);
    Grid->DateTimePickerChange(&picker);
    Grid->DatePickerCloseUp(&picker);
    EXPECT_EQ(log, "drop2,3 close2,3 unit2,3=kg ddrop2,3 text=" + DateToStr(EncodeDate(2026, 3, 4)) + " text=" +
                       TimeToStr(0.5) + " value=" + std::to_string(int(EncodeDate(2026, 3, 4))) + " dclose2,3 ");
}

TEST_F(GridHooksTest, FixedEditsAndHeaderDropDownsAskTheirEvents)
{
    // With no handler the drop-down is allowed. Once a handler is set its answer decides per
    // column: refused for column 1, allowed for column 2.
    EXPECT_TRUE(Grid->DoCanShowFixedDropDown(1));
    Grid->OnCanShowFixedDropDown = [](TObject*, int ACol, bool& CanShow) { CanShow = ACol != 1; };
    EXPECT_FALSE(Grid->DoCanShowFixedDropDown(1));
    EXPECT_TRUE(Grid->DoCanShowFixedDropDown(2));
    Grid->OnFixedEdit = [](TObject*, int, int, TGridFixedCellEditor& AEditor, TStrings* Values) {
        AEditor = fceComboList;
        Values->Add("x");
    };
    TGridFixedCellEditor kind = fceEdit;
    TStringList values;
    // The editor kind goes in as fceEdit and comes back as the handler's choice, and the handler
    // fills the caller's own list. Both are outputs, so the caller must read them after the call.
    Grid->DoFixedEdit(1, 0, kind, &values);
    EXPECT_EQ(kind, fceComboList);
    EXPECT_EQ(values.Count(), 1);
}

// The using declarations make DoGridHint public and keep the base constructors, so a test can ask
// for a hint directly without moving the mouse.
struct THintGrid : TQuillStringGrid {
    using TQuillStringGrid::DoGridHint;
    using TQuillStringGrid::TQuillStringGrid;
};

// DoGridHint takes column, then row. The handler leaves the text alone for row 1, so "plain"
// survives; for row 2 it writes a text with a multi-byte UTF-8 character, which must come through
// byte for byte.
TEST_F(GridHooksTest, WideHintsReplaceTheHintWhenTheyGiveOne)
{
    auto* grid = new THintGrid(Form);
    std::string hint = "plain";
    grid->OnGridWideHint = [](TObject*, int ARow, int, std::string& Hint) {
        if (ARow == 2) Hint = "\xE2\x82\xAC wide";
    };
    grid->DoGridHint(1, 1, hint);
    EXPECT_EQ(hint, "plain");
    grid->DoGridHint(1, 2, hint);
    EXPECT_EQ(hint, "\xE2\x82\xAC wide");
}

// The three events run in a fixed order because each later one sees the earlier result: the text
// OnGridHint sets is already in the notes when OnOfficeHint starts. The title set there is then
// read back from the grid's own OfficeHint.
TEST_F(GridHooksTest, TheOfficeHintCarriesTheCellHintToItsEventLast)
{
    auto* grid = new THintGrid(Form);
    std::vector<std::string> heard;
    grid->OnGridHint = [&](TObject*, int, int, std::string& Hint) { heard.push_back("hint"); Hint = "from the host"; };
    grid->OnGridWideHint = [&](TObject*, int, int, std::string&) { heard.push_back("wide"); };
    grid->OnOfficeHint = [&](TObject* Sender, int ACol, int ARow, TQuillHintInfo* Info) {
        heard.push_back("office " + std::to_string(ACol) + "," + std::to_string(ARow));
        EXPECT_EQ(Sender, grid);
        EXPECT_EQ(Info->Notes().Strings(0), "from the host");
        Info->SetTitle("Title");
    };
    std::string hint = "plain";
    grid->DoGridHint(3, 1, hint);
    EXPECT_EQ(heard, (std::vector<std::string>{"hint", "wide", "office 3,1"}));
    EXPECT_EQ(grid->OfficeHint().Title(), "Title");
}

// A freshly built THintInfo takes its window class from a program-wide setting, so the grid's
// switch changes hints outside the grid too. Switching it off has to put back null, or the setting
// would outlast the grid.
TEST_F(GridHooksTest, HTMLHintsServeTheWholeProgram)
{
    Grid->SetUseHTMLHints(true);
    EXPECT_NE(THintInfo{}.HintWindowClass, nullptr);
    Grid->SetUseHTMLHints(false);
    EXPECT_EQ(THintInfo{}.HintWindowClass, nullptr);
}

// The longest line of the column's saved texts, in characters.
TEST_F(GridHooksTest, MaxCellTextLengthCountsCharactersOfTheLongestLine)
{
    // Line breaks separate the counted pieces: "abc\rd" gives 3, not 5, and "a\r\nlonger" gives 6.
    // The two accented letters take four bytes but count as 2, and a column of empty texts gives
    // 0.
    Grid->SetMultiLineCells(true);
    struct {
        std::vector<std::string> Texts;
        int Expected;
    } cases[] = {{{"", "", ""}, 0}, {{"ab", "abc\rd"}, 3}, {{"\xC3\xA4\xC3\xB6", "x"}, 2}, {{"a\r\nlonger"}, 6}};
    for (const auto& c : cases) {
        Grid->SetRowCount(static_cast<int>(c.Texts.size()));
        for (int r = 0; r < Grid->RowCount(); ++r) Grid->SetCells(1, r, c.Texts[r]);
        EXPECT_EQ(Grid->MaxCellTextLength(1), c.Expected) << c.Texts.back();
    }
}

TEST_F(GridHooksTest, IntegralHeightKeepsWholeRows)
{
    Grid->SetDefaultRowHeight(22);
    Grid->SetColCount(2);
    Grid->SetIntegralHeight(true);
    // A height of 100 holds four whole rows of 22, so it is cut to 88.
    Grid->SetBounds(0, 0, 300, 100);
    EXPECT_EQ(Grid->Height(), 88);
    // Columns that do not all show leave room for the scroll bar, as soon as they come.
    Grid->SetColCount(40);
    const int bar = GetSystemMetrics(SM_CYHSCROLL);
    // The rows get what the scroll bar leaves, rounded down by integer division, and the bar is
    // added back. With a bar of 17, 88 leaves 71, which is three rows, so the height becomes 66 +
    // 17 = 83.
    EXPECT_EQ(Grid->Height(), (88 - bar) / 22 * 22 + bar);
    Grid->SetBounds(0, 0, 300, 100);
    EXPECT_EQ(Grid->Height(), (100 - bar) / 22 * 22 + bar);
    Grid->BeginUpdate();
    // Between BeginUpdate and EndUpdate the height is taken as given, 100, with no rounding.
    Grid->SetBounds(0, 0, 300, 100);
    EXPECT_EQ(Grid->Height(), 100);
    Grid->EndUpdate();
}

TEST_F(GridHooksTest, ClearingTextsOnlyKeepsCellProperties)
{
    Grid->SetCells(1, 1, "a");
    Grid->SetColors(1, 1, clRed);
    Grid->SetClearTextOnly(true);
    // The same ClearRect runs twice: with the switch on, the text goes and the red stays; with it
    // off, the colour goes as well.
    Grid->ClearRect(1, 1, 1, 1);
    EXPECT_EQ(Grid->Cells(1, 1), "");
    EXPECT_EQ(Grid->Colors(1, 1), clRed);
    Grid->SetClearTextOnly(false);
    Grid->ClearRect(1, 1, 1, 1);
    EXPECT_EQ(Grid->Colors(1, 1), clNone);
}

// A child editor that takes styles and tones.
class TStyledEditor : public TSarnComboBox, public IQORStyle, public IQORTones {
public:
    using TSarnComboBox::TSarnComboBox;
    // Keeps the styles in order of arrival, so a test can see both how often and with what the
    // grid called.
    void SetComponentStyle(TQORStyle AStyle) override { Styles.push_back(AStyle); }
    // Counts the call and ignores the tones. Button colours found on this editor afterwards were
    // therefore not set through this method.
    void SetColorTones(const TColorTones&) override { ++Tones; }
    std::vector<TQORStyle> Styles;
    int Tones = 0;
};

TEST_F(GridHooksTest, StylesAndTonesReachTheEditorsMadeSoFar)
{
    auto* editor = new TStyledEditor(Grid);
    // The parent link makes the editor a child of the grid, and it must be there before the style
    // calls below so that they can reach it. The look glStandard arrives at the editor as the
    // style tsWindowsXP.
    editor->SetParent(Grid);
    Grid->SetComponentStyle(tsOffice2010Blue);
    Grid->SetLook(glStandard);
    EXPECT_EQ(editor->Styles, (std::vector<TQORStyle>{tsOffice2010Blue, tsWindowsXP}));
    TColorTones tones;
    tones.Background.BrushColor = 0x202020;
    tones.Hover.BrushColor = 0x404040;
    tones.Selected.BrushColor = 0x606060;
    Grid->SetColorTones(tones);
    EXPECT_EQ(editor->Tones, 1);
    EXPECT_EQ(editor->ButtonColor(), TColor(0x202020));
    EXPECT_EQ(editor->ButtonColorHot(), TColor(0x404040));
    EXPECT_EQ(editor->ButtonColorDown(), TColor(0x606060));
    EXPECT_TRUE(editor->Flat());
    // Check boxes and radio buttons take the flat glyphs.
    EXPECT_EQ(Grid->ControlLook().ControlStyle(), grid::csGlyph);
    EXPECT_EQ(Grid->ControlLook().CheckedGlyph()->Width(), 15);
    EXPECT_EQ(Grid->ControlLook().RadioOffGlyph()->Height(), 15);
}

TEST_F(GridHooksTest, ALayeredPictureNeedsHeightAndAForm)
{
    TGridAlphaMask mask;
    // A mask without a size is refused even on a form. The sized mask is then accepted on the
    // popup form and refused on the grid, which is a control but no form.
    EXPECT_FALSE(ShowLayeredImage(*Form, mask));
    mask.SetSize(20, 10);
    mask.SetOpacity(230);
    TForm popup(nullptr);
    popup.Show();
    EXPECT_TRUE(ShowLayeredImage(popup, mask));
    EXPECT_FALSE(ShowLayeredImage(*Grid, mask));
}

// A hot header with a drop-down button: the part held down takes the pressed
// look, the other the hover look, with a separator and an arrow.
TEST_F(GridHooksTest, HeadersWithADropDownButtonSplitTheirPressedLook)
{
    Grid->SetBounds(0, 0, 300, 80);
    Grid->SetScrollBars(ssNone);
    Grid->SetHoverFixedCells(hfAll);
    Grid->ControlLook().SetFixedDropDownButton(true);
    Grid->SetCells(1, 0, "Name");
    Grid->SetCells(2, 0, "Town");
    const TRect r1 = Grid->CellRect(1, 0), r2 = Grid->CellRect(2, 0);
    // SetHotFixedCell gets the cell and a pressed flag but not the part under the mouse, so the
    // cursor has to stand in the right place first: 5 pixels from the right edge is the button, 5
    // from the left edge the rest.
    Mouse->SetCursorPos(Grid->ClientToScreen({r1.Right - 5, r1.Top + 5}));
    Grid->SetHotFixedCell({1, 0}, true);
    TBitmap button;
    CopyGridPicture(*Form, *Grid, button);
    Mouse->SetCursorPos(Grid->ClientToScreen({r2.Left + 5, r2.Top + 5}));
    Grid->SetHotFixedCell({2, 0}, true);
    TBitmap rest;
    CopyGridPicture(*Form, *Grid, rest);
    // The pressed gradient is darker: it sits right in the first, left in the second.
    auto dark = [](TBitmap& B, int X, int Y) { return (B.Canvas()->Pixels(X, Y) & 0xFF) < 0xA0; };
    EXPECT_TRUE(dark(button, r1.Right - 10, r1.Top + 4));
    EXPECT_FALSE(dark(button, r1.Left + 10, r1.Top + 4));
    EXPECT_FALSE(dark(rest, r2.Right - 10, r2.Top + 4));
    EXPECT_TRUE(dark(rest, r2.Left + 10, r2.Top + 4));
    testsupport::ExpectMatchesGolden(button, "fixed-dropdown-pressed");
}

// Headers of the list-view look without a theme: a plain face with a white frame.
TEST_F(GridHooksTest, ListViewHeadersWithoutATheme)
{
    Grid->SetBounds(0, 0, 300, 80);
    Grid->SetScrollBars(ssNone);
    Grid->SetLook(glListView);
    Grid->SetCells(1, 0, "Name");
    TBitmap picture;
    CopyGridPicture(*Form, *Grid, picture);
    testsupport::ExpectMatchesGolden(picture, "listview-headers");
}

} // namespace
