// Grouping and sub-grouping in the model with no window: a small grid keeps
// its cells in the model's rows and its outline cells in column 0's texts,
// so that the rows the model inserts and removes carry them along.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "grid/model/BehaviourSettings.h"
#include "grid/model/GridModel.h"
#include "grid/model/tests/TestGridLines.h"

namespace {

using grid::TGroupCalc;
using grid::TGridModel;

// A row's outline cell: kind N (node), S (summary) or '.', and a node's
// span, level, contracted state and the column its sub-group was made by.
struct TOutlineCell {
    char Kind = '.';
    int Span = -1;
    int Level = 0;
    bool Contracted = false;
    int Column = -1;
};

// One fixed row and one fixed column; column 0 holds the outline. Looks
// and the calls that change no cell are written into Log.
struct TGroupGrid final : TTestGridLines, grid::TGridNodeRows, grid::TGroupingOwner {
    // Bases are built before members, so Settings is passed on before its own constructor has run:
    // the base constructor may bind to it but not read it. Table needs at least one row, as its
    // first row sets the column count, and every row needs that many cells.
    explicit TGroupGrid(std::vector<std::vector<std::string>> Table, int Footers = 0)
        : TGroupingOwner(Settings, AsLines(), *this), FixedFootersCount(Footers)
    {
        Cols = static_cast<int>(Table.front().size());
        Widths.assign(static_cast<std::size_t>(Cols), 0);
        // Each column gets a width of its own (10, 20, 30 and so on), so that Widths[1] being 20
        // after UnGroup proves the key column's width came back with it.
        for (int c = 0; c < Cols; ++c) Widths[static_cast<std::size_t>(c)] = 10 * (c + 1);
        Model.Rows().SetShownCount(static_cast<int>(Table.size()));
        for (int r = 0; r < static_cast<int>(Table.size()); ++r)
            for (int c = 0; c < Cols; ++c) Model.Rows().SetText(c, r, Table[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }

    // Text and SetText take real rows, which part from display rows once a row is hidden: with
    // real row 3 hidden, display row 3 is real row 4.
    int Real(int ARow) const { return Model.Rows().DisplToReal(ARow); }
    TOutlineCell Outline(int ARow) const
    {
        TOutlineCell cell;
        // Empty text fails the first read and leaves the defaults, so such a row is '.' at level
        // 0. The fields must be read in the order SetOutline writes them: "N 3 1 0 -1" is an
        // expanded node of span 3 at level 1 with no sub-group column.
        std::istringstream in(Model.Rows().Text(0, Real(ARow)));
        in >> cell.Kind >> cell.Span >> cell.Level >> cell.Contracted >> cell.Column;
        return cell;
    }
    void SetOutline(int ARow, const TOutlineCell& Cell)
    {
        std::ostringstream out;
        // A plain row back at level 0 is stored as empty text, which drops its span, state and
        // column. A plain row still inside a node keeps them along with its level.
        if (Cell.Kind != '.' || Cell.Level != 0)
            out << Cell.Kind << ' ' << Cell.Span << ' ' << Cell.Level << ' ' << Cell.Contracted << ' ' << Cell.Column;
        Model.Rows().SetText(0, Real(ARow), out.str());
    }
    // The range starts at ARow itself: a span of 3 at row 1 moves rows 1, 2 and 3, so a node made
    // on a level 0 row ends at level 1. A span reaching past the last shown row stops there, and
    // no level drops below 0.
    void ChangeLevels(int ARow, int Span, int Delta)
    {
        for (int r = ARow; r < ARow + Span && r < RowCount(); ++r) {
            TOutlineCell cell = Outline(r);
            cell.Level = std::max(0, cell.Level + Delta);
            SetOutline(r, cell);
        }
    }
    int ColCount() const override { return Cols; }
    int RowCount() const override { return Model.Rows().ShownCount(); }
    int FixedCols() const override { return 1; }
    int FixedRows() const override { return 1; }
    int FixedFooters() const override { return FixedFootersCount; }
    int ColWidth(int ACol) const override { return Widths[static_cast<std::size_t>(ACol)]; }

    // The shown rows, one a line: N<span> for a node, S for a summary row,
    // then the cells from column 1 on.
    std::string Describe() const
    {
        std::string s;
        for (int r = 0; r < RowCount(); ++r) {
            // Level, contracted state and sub-group column stay out of the result, so equal
            // descriptions do not prove these equal; a test that depends on them reads Outline.
            const TOutlineCell cell = Outline(r);
            if (cell.Kind == 'N') s += "N" + std::to_string(cell.Span);
            else if (cell.Kind == 'S') s += "S";
            for (int c = 1; c < Cols; ++c) s += "|" + Model.Rows().Text(c, Real(r));
            s += "\n";
        }
        return s;
    }

    void UnGroup() override
    {
        std::optional<grid::TGroupingRun> run;
        Model.UnGroup(run, *this);
    }
    // Groups holding the run as the grid does: whether rows changed, and
    // whether the model still reported the grouping under way then.
    bool Group(int ACol)
    {
        // The run lives until this method returns, and the grouping counts as under way that long.
        // IsGrouping is therefore read into HeldGrouping here, as it is false again once the
        // caller gets control back.
        std::optional<grid::TGroupingRun> run;
        Model.Group(ACol, run, *this);
        HeldGrouping = Model.IsGrouping();
        return run.has_value();
    }
    // No row moves here, so a table has to be in the order of its group column already; equal keys
    // that stand apart would end up in separate groups.
    void SortForGrouping(int ACol) override { Log += "sort " + std::to_string(ACol) + ";"; }
    void SetColumnWidth(int ACol, int Width) override { Widths[static_cast<std::size_t>(ACol)] = Width; }
    void InsertColumn(int ACol) override
    {
        Model.Rows().InsertColumns(ACol, 1);
        // Texts, Widths and Cols have to change together, since loops over the columns run to Cols
        // and ColWidth indexes Widths. The new column is 0 wide until SetColumnWidth is called for
        // it.
        Widths.insert(Widths.begin() + ACol, 0);
        ++Cols;
    }
    void RemoveColumn(int ACol) override
    {
        Model.Rows().RemoveColumns(ACol, 1);
        Widths.erase(Widths.begin() + ACol);
        --Cols;
    }
    const std::string& CellText(int ACol, int ARow) const { return Model.Rows().DisplText(ACol, ARow); }
    void SetGridCell(int ACol, int ARow, const std::string& Value) override { Model.Rows().SetText(ACol, Real(ARow), Value); }
    void SetCells(int ACol, int ARow, const std::string& Value) override { SetGridCell(ACol, ARow, Value); }
    // A hidden row has no display row, so this takes the real row and must not go through Real as
    // SetGridCell does.
    void StoreHiddenText(int ACol, int AReal, const std::string& Value) override { Model.Rows().SetText(ACol, AReal, Value); }
    void ClearRow(int ARow) override
    {
        // Starting at column 1 keeps the row's outline cell in column 0.
        for (int c = 1; c < Cols; ++c) SetGridCell(c, ARow, "");
    }
    void InsertRowsBefore(const std::vector<int>& Before) override { Model.Rows().InsertShownRowsBefore(Before); }
    void RemoveFlaggedRows(const std::vector<bool>& Drop) override
    {
        // Drop is indexed by display row but RemoveRows walks all real rows, so the flags are
        // translated first, while the mapping still holds. Hidden rows are never flagged and stay,
        // as do rows past the end of Drop.
        std::vector<bool> dropReal(static_cast<std::size_t>(Model.Rows().Total()), false);
        for (int r = 0; r < RowCount() && r < static_cast<int>(Drop.size()); ++r)
            if (Drop[static_cast<std::size_t>(r)]) dropReal[static_cast<std::size_t>(Real(r))] = true;
        (void)Model.Rows().RemoveRows(0, Model.Rows().Total(),
                                      [&](int real, bool) { return static_cast<bool>(dropReal[static_cast<std::size_t>(real)]); });
    }
    bool IsSummary(int ARow) override { return Outline(ARow).Kind == 'S'; }
    // The outline is kept in column 0's texts, not in graphics.
    TCellGraphic* NodeGraphic(int) const override { return nullptr; }
    bool IsNode(int ARow) const override { return Outline(ARow).Kind == 'N'; }
    int NodeSpan(int ARow) const override { return IsNode(ARow) ? Outline(ARow).Span : -1; }
    int NodeLevel(int ARow) const override { return IsNode(ARow) ? Outline(ARow).Level : -1; }
    bool NodeContracted(int ARow) const override { return IsNode(ARow) && Outline(ARow).Contracted; }
    int ParentRow(int ARow) const override
    {
        // The fields returned are node, summary, contracted, span and level. Summary rows are
        // handed over as plain rows.
        return grid::OutlineParentRow(ARow, FixedRows(), [this](int Row) -> grid::TOutlineRow {
            if (!IsNode(Row)) return {};
            return {true, false, NodeContracted(Row), NodeSpan(Row), NodeLevel(Row)};
        });
    }
    void ExpandAll() override
    {
        // Contracting is only a flag in this grid and hides no rows, so clearing the flag is all
        // that expanding takes.
        for (int r = 0; r < RowCount(); ++r)
            if (TOutlineCell cell = Outline(r); cell.Contracted) {
                cell.Contracted = false;
                SetOutline(r, cell);
            }
    }
    void AddNode(int ARow, int Span) override
    {
        TOutlineCell cell = Outline(ARow);
        cell.Kind = 'N';
        cell.Span = Span;
        // RemoveNode can leave an old column number on a row, and IsNodeOfColumn looks at that
        // number alone, so a new node starts without one.
        cell.Column = -1;
        SetOutline(ARow, cell);
        // ChangeLevels reads each row's stored text again, this row's too, so the node has to be
        // stored first; storing the copy afterwards would undo the raised level.
        ChangeLevels(ARow, Span, 1);
    }
    void RemoveNode(int ARow) override
    {
        // The span is needed before the node is gone, and the cell is read only after the levels
        // drop; an earlier copy would write the old level back.
        ChangeLevels(ARow, Outline(ARow).Span, -1);
        TOutlineCell cell = Outline(ARow);
        cell.Kind = '.';
        SetOutline(ARow, cell);
    }
    void GrowNode(int ARow, int Delta) override
    {
        TOutlineCell cell = Outline(ARow);
        cell.Span += Delta;
        SetOutline(ARow, cell);
    }
    void SetNodeLevel(int ARow, int Level) override
    {
        TOutlineCell cell = Outline(ARow);
        cell.Level = Level;
        SetOutline(ARow, cell);
    }
    void SetNodeColumn(int ARow, int ACol) override
    {
        TOutlineCell cell = Outline(ARow);
        cell.Column = ACol;
        SetOutline(ARow, cell);
    }
    bool IsNodeOfColumn(int ARow, int ACol) const override { return Outline(ARow).Column == ACol; }
    void MarkSummaryRow(int ARow) override
    {
        TOutlineCell cell = Outline(ARow);
        cell.Kind = 'S';
        SetOutline(ARow, cell);
    }
    void ColorRow(int ARow, TColor, TColor, TColor) override { Log += "color " + std::to_string(ARow) + ";"; }
    void MergeRow(int ARow, int First, TColor, TColor, TColor) override
    {
        Log += "merge " + std::to_string(ARow) + "@" + std::to_string(First) + ";";
    }
    void UnlookRow(int ARow, int First, bool Merged, TColor, TColor) override
    {
        Log += (Merged ? "split " : "uncolor ") + std::to_string(ARow) + "@" + std::to_string(First) + ";";
    }
    // From and To are display rows, both included. Empty cells are skipped because std::stod
    // throws on them, as it would on a header's "a", so the range must leave headers out. A
    // calculation other than Sum gives -1, which would show up in the compared column.
    double GroupValue(TGroupCalc Calc, int ACol, int From, int To) override
    {
        double sum = 0;
        for (int r = From; r <= To; ++r)
            if (const std::string& text = Model.Rows().Text(ACol, Real(r)); !text.empty()) sum += std::stod(text);
        return Calc == TGroupCalc::Sum ? sum : -1;
    }
    void SetFloats(int ACol, int ARow, double Value) override
    {
        std::ostringstream out;
        // A stream writes 3.0 as "3", where std::to_string would give "3.000000" and miss the
        // expected texts.
        out << Value;
        SetGridCell(ACol, ARow, out.str());
    }
    // The "#" shows that a result came as an integer: a count of two rows reads "#2".
    void SetInts(int ACol, int ARow, int Value) override { SetGridCell(ACol, ARow, "#" + std::to_string(Value)); }

    TGridModel Model;
    TGrouping Settings;
    int Cols = 0;
    int FixedFootersCount = 0;
    std::vector<int> Widths;
    std::string Log;
    bool HeldGrouping = false;
};

// Outline, key, value, sub-key, note.
std::vector<std::vector<std::string>> Sales()
{
    // The rows are already in order of Key and of Value. Sub value y runs across groups b and c,
    // so sub-grouping has to break it at the group's edge.
    return {{"", "Key", "Value", "Sub", "Note"}, {"", "a", "1", "x", "n1"}, {"", "a", "2", "x", "n2"},
            {"", "b", "3", "y", "n3"},          {"", "c", "4", "y", "n4"}, {"", "c", "5", "z", "n5"}};
}

TEST(GridModelGroup, GroupMakesHeadersAndSummariesAndUnGroupGivesEveryRowBack)
{
    struct Case {
        bool Summary;
        bool Footer;
        std::string Grouped;
    };
    const Case cases[] = {
        {false, false,
         "|Value|Sub|Note\nN3|a||\n|1|x|n1\n|2|x|n2\nN2|b||\n|3|y|n3\nN3|c||\n|4|y|n4\n|5|z|n5\n"},
        {true, false,
         "|Value|Sub|Note\nN3|a||\n|1|x|n1\n|2|x|n2\nS|||\nN2|b||\n|3|y|n3\nS|||\nN3|c||\n|4|y|n4\n|5|z|n5\nS|||\n"},
        // The footer row stays last and outside the groups.
        {true, true,
         "|Value|Sub|Note\nN3|a||\n|1|x|n1\n|2|x|n2\nS|||\nN3|b||\n|3|y|n3\n|4|y|n4\nS|||\n|sum||\n"},
    };
    for (const Case& c : cases) {
        auto table = Sales();
        if (c.Footer) table.back() = {"", "total", "sum", "", ""};
        TGroupGrid grid(table, c.Footer ? 1 : 0);
        // With the last row turned into the footer, row 4 would be a group c of its own; as b it
        // joins row 3, giving N3 for a header and two rows.
        if (c.Footer) grid.Model.Rows().SetText(1, 4, "b");
        grid.Settings.SetSummary(c.Summary);
        const std::string before = grid.Describe();

        EXPECT_TRUE(grid.Group(1));
        EXPECT_EQ(grid.Describe(), c.Grouped) << c.Summary << c.Footer;
        EXPECT_EQ(grid.Model.GroupColumn(), 1);
        EXPECT_EQ(grid.Cols, 4);
        EXPECT_TRUE(grid.HeldGrouping) << "under way until the caller lets the run go";
        EXPECT_FALSE(grid.Model.IsGrouping());

        grid.UnGroup();
        EXPECT_EQ(grid.Describe(), before) << c.Summary << c.Footer;
        EXPECT_EQ(grid.Model.GroupColumn(), -1);
        EXPECT_EQ(grid.Widths[1], 20);
    }
}

TEST(GridModelGroup, GroupingAgainUngroupsFirstAndColumnZeroOrTooFewRowsGroupNothing)
{
    TGroupGrid grid(Sales());
    grid.Group(1);
    // Column 2 counts in the ungrouped table, where it is Value; with Key still taken out it would
    // be Sub.
    grid.Group(2);
    EXPECT_EQ(grid.Model.GroupColumn(), 2);
    // The second grouping started from the whole table again: by Value, each
    // row is its own group.
    EXPECT_EQ(grid.Describe(), "|Key|Sub|Note\nN2|1||\n|a|x|n1\nN2|2||\n|a|x|n2\nN2|3||\n|b|y|n3\n"
                               "N2|4||\n|c|y|n4\nN2|5||\n|c|z|n5\n");

    // Column 0 is the fixed column, and 5 is one past the last of the five columns.
    for (int column : {0, 5}) {
        TGroupGrid untouched(Sales());
        const std::string before = untouched.Describe();
        EXPECT_FALSE(untouched.Group(column));
        EXPECT_EQ(untouched.Describe(), before) << column;
        EXPECT_EQ(untouched.Model.GroupColumn(), -1);
    }
    TGroupGrid onlyHeader({{"", "Key", "Value"}});
    EXPECT_FALSE(onlyHeader.Group(1));
    EXPECT_EQ(onlyHeader.Model.GroupColumn(), -1);
    EXPECT_EQ(onlyHeader.Log, "");
}

TEST(GridModelGroup, HiddenRowsGetTheirGroupValueBack)
{
    TGroupGrid grid(Sales());
    // Row b is hidden: no header carries its value while grouped.
    grid.Model.Rows().SetHidden(3, true);
    grid.Group(1);
    EXPECT_EQ(grid.Describe(), "|Value|Sub|Note\nN3|a||\n|1|x|n1\n|2|x|n2\nN3|c||\n|4|y|n4\n|5|z|n5\n");
    grid.UnGroup();
    // Real row 3 is row b again only after ungrouping, because the header of group a stood above
    // it until then.
    grid.Model.Rows().SetHidden(3, false);
    EXPECT_EQ(grid.Describe(), TGroupGrid(Sales()).Describe());
}

TEST(GridModelGroup, MergedHeadersAndSummariesAreMergedAfterTheColumnLeavesAndSplitOnUnGroup)
{
    TGroupGrid grid(Sales());
    grid.Settings.SetSummary(true);
    grid.Settings.SetMergeHeader(true);
    grid.Settings.SetMergeSummary(true);
    grid.Group(1);
    // Entries read row@first column. With summaries, group a has its header at 1 and summary at 4,
    // b at 5 and 7, c at 8 and 11.
    EXPECT_EQ(grid.Log, "sort 1;merge 1@1;merge 4@1;merge 5@1;merge 7@1;merge 8@1;merge 11@1;");
    grid.Log.clear();
    grid.UnGroup();
    // Each summary row goes before its header.
    EXPECT_EQ(grid.Log, "split 4@1;split 1@1;split 7@1;split 5@1;split 11@1;split 8@1;");

    TGroupGrid colored(Sales());
    colored.Group(1);
    EXPECT_EQ(colored.Log, "sort 1;color 1;color 4;color 6;");
}

TEST(GridModelGroup, GroupCalcWritesEachExpandedGroupsResult)
{
    struct Case {
        bool Summary;
        TGroupCalc Calc;
        std::string Column;
    };
    const Case cases[] = {
        // Without summaries the header row takes the result.
        {false, TGroupCalc::Sum, "Value|3|1|2|3|3|9|4|5"},
        {true, TGroupCalc::Sum, "Value|a|1|2|3|b|3|3|c|4|5|9"},
        {true, TGroupCalc::Count, "Value|a|1|2|#2|b|3|#1|c|4|5|#2"},
        {true, TGroupCalc::None, "Value|a|1|2||b|3||c|4|5|"},
    };
    for (const Case& c : cases) {
        TGroupGrid grid(Sales());
        grid.Settings.SetSummary(c.Summary);
        grid.Group(1);
        // Column 1 is Value here, since Key left when the rows were grouped. The sums are 1+2=3, 3
        // and 4+5=9.
        grid.Model.GroupCalc(1, c.Calc, grid);
        std::string column;
        for (int r = 0; r < grid.RowCount(); ++r) column += (r ? "|" : "") + grid.CellText(1, r);
        EXPECT_EQ(column, c.Column) << c.Summary << static_cast<int>(c.Calc);
    }
    // A contracted group keeps its old result.
    TGroupGrid grid(Sales());
    grid.Group(1);
    TOutlineCell b = grid.Outline(4);
    b.Contracted = true;
    grid.SetOutline(4, b);
    grid.Model.GroupCalc(1, TGroupCalc::Sum, grid);
    EXPECT_EQ(grid.CellText(1, 1), "3");
    EXPECT_EQ(grid.CellText(1, 4), "b");
}

TEST(GridModelGroup, SubGroupsNestInsideTheGroupsAndSubUnGroupRestoresThem)
{
    TGroupGrid grid(Sales());
    grid.Settings.SetSummary(true);
    grid.Group(1);
    const std::string grouped = grid.Describe();
    // Column 2 (Sub) now; the sub-group's value goes into Note.
    EXPECT_TRUE(grid.Model.SubGroup(2, grid));
    // Each sub-group header lengthens the group around it: a grows from 3 to 4, c from 3 to 5 for
    // its two. Summary rows stay outside the spans.
    EXPECT_EQ(grid.Describe(), "|Value|Sub|Note\n"
                               "N4|a||\nN3|||x\n|1||n1\n|2||n2\nS|||\n"
                               "N3|b||\nN2|||y\n|3||n3\nS|||\n"
                               "N5|c||\nN2|||y\n|4||n4\nN2|||z\n|5||n5\nS|||\n");
    for (int header : {2, 7, 11, 13}) {
        EXPECT_TRUE(grid.IsNodeOfColumn(header, 2)) << header;
        EXPECT_EQ(grid.Outline(header).Level, 2) << header;
    }
    // A sub-group inside the sub-groups goes again without touching them.
    const std::string subGrouped = grid.Describe();
    // This groups by Value inside the Sub groups. Undoing it must take out only nodes marked with
    // column 1 and leave those marked with column 2, which IsNodeOfColumn tells apart.
    grid.Model.SubGroup(1, grid);
    // Without this check the comparison after SubUnGroup would also pass if SubGroup had done
    // nothing.
    EXPECT_NE(grid.Describe(), subGrouped);
    grid.Model.SubUnGroup(1, grid);
    EXPECT_EQ(grid.Describe(), subGrouped);
    EXPECT_TRUE(grid.Model.SubUnGroup(2, grid));
    EXPECT_EQ(grid.Describe(), grouped);

    // No column after the sub-group's, or no row below the first header:
    // nothing changes.
    TGroupGrid narrow({{"", "Key", "Sub"}, {"", "a", "x"}, {"", "a", "y"}});
    const std::string before = narrow.Describe();
    EXPECT_FALSE(narrow.Model.SubGroup(2, narrow));
    EXPECT_EQ(narrow.Describe(), before);
}

} // namespace
