// Drops from another program on the grid, carried by the headless host: what
// lands where, which events hear it, and that a refused drop changes nothing.
#include "grid/interact/tests/GridEditingFixture.h"
#include "grid/tests/SpreadsheetStandIn.h"

#include <cstdio>
#include <string>
#include <vector>

#include "grid/model/BehaviourSettings.h"
#include "platform/classes/Streams.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/ListControls.h"

using namespace backend::input;

namespace {

class GridOleDropTest : public GridEditingTest {
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        SetOption(goEditing, false);
        Grid->Navigation().SetAllowClipboardAlways(true);
        Grid->DragDropSettings().SetOleDropTarget(true);
        Grid->SetCells(1, 0, "B");
        Grid->OnOleDropped = [this](TObject*, TGridRect R) {
            Events.push_back("dropped " + std::to_string(R.Left) + "," + std::to_string(R.Top));
        };
    }
    // The drag carried over cell (ACol, ARow) and dropped there: the drop's effect.
    int DropAt(int ACol, int ARow, ui::TDragData& Data)
    {
        const TPoint at = Centre(ACol, ARow);
        DragOver(*Grid, at, Data);
        DragOver(*Grid, {at.X + 1, at.Y}, Data);
        return Drop(*Grid, {at.X + 1, at.Y}, Data);
    }
    // The cells of another grid as they travel: their byte count, four zero bytes, the stream.
    static std::string CellsBlock(const std::vector<std::vector<std::string>>& Rows)
    {
        TQuillStringGrid other(nullptr);
        other.SetColCount(4);
        other.SetRowCount(4);
        for (std::size_t r = 0; r < Rows.size(); ++r)
            for (std::size_t c = 0; c < Rows[r].size(); ++c) other.SetCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1, Rows[r][c]);
        TMemoryStream stream;
        other.SaveRectToBinStream({1, 1, static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size())}, stream);
        const std::vector<std::uint8_t>& bytes = stream.Bytes();
        std::string block(8, '\0');
        for (int i = 0; i < 4; ++i) block[i] = static_cast<char>((bytes.size() >> (8 * i)) & 0xFF);
        block.append(bytes.begin(), bytes.end());
        return block;
    }
    std::vector<std::string> Events;
};

} // namespace

TEST_F(GridOleDropTest, TextAndCellsLandAtTheCellUnderThePointer)
{
    TForeignDrag text("text/plain;charset=utf-8", "x\ty\r\nz");
    EXPECT_NE(DropAt(2, 2, text), DROPEFFECT_NONE);
    EXPECT_EQ(Grid->Cells(2, 2), "x");
    EXPECT_EQ(Grid->Cells(3, 2), "y");
    EXPECT_EQ(Grid->Cells(2, 3), "z");
    EXPECT_EQ(Grid->Selection().Left, 2) << "the dropped block is selected";
    EXPECT_EQ(Grid->Selection().Bottom, 3);

    // The grid's own cell format wins over the text beside it.
    TForeignDrag cells({{"text/plain;charset=utf-8", "ignored"}, {grid::GridCellsClipboardFormatName, CellsBlock({{"p", "q"}})}});
    EXPECT_NE(DropAt(1, 4, cells), DROPEFFECT_NONE);
    EXPECT_EQ(Grid->Cells(1, 4), "p");
    EXPECT_EQ(Grid->Cells(2, 4), "q");
    // Each drop is announced with the selection as it stands afterwards.
    EXPECT_EQ(Events, (std::vector<std::string>{"dropped 2,2", "dropped 2,2"}));
}

TEST_F(GridOleDropTest, ARefusedDropLeavesTheGridAsItWas)
{
    struct Case {
        const char* name;
        int col, row;
        bool refuseOver, refuseDrop;
    };
    const Case cases[] = {
        {"on the header row", 2, 0, false, false},
        {"refused while hovering", 2, 2, true, false},
        {"refused at the drop", 2, 2, false, true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        std::vector<std::string> heard;
        Grid->OnOleDragOver = [&](TObject*, int, int, bool& Allow) { Allow = Allow && !c.refuseOver; };
        Grid->OnOleDrop = [&](TObject*, int ARow, int ACol, const std::string& Data, bool& Allow) {
            heard.push_back(Data + "@" + std::to_string(ACol) + "," + std::to_string(ARow));
            Allow = !c.refuseDrop;
        };
        TForeignDrag text("text/plain;charset=utf-8", "new");
        const int effect = DropAt(c.col, c.row, text);
        EXPECT_EQ(Grid->Cells(2, c.row), "") << c.name;
        EXPECT_EQ(Grid->Cells(1, 0), "B") << c.name;
        if (c.refuseDrop) EXPECT_EQ(heard, std::vector<std::string>{"new@2,2"}) << c.name;
        else EXPECT_EQ(effect, DROPEFFECT_NONE) << c.name;
    }
}

TEST_F(GridOleDropTest, LinksFilesAndColumnsFromAnotherProgram)
{
    // A link fills the cell with its address, after OnOleDropURL agreed.
    std::string url;
    Grid->OnOleDropURL = [&](TObject*, int, int, const std::string& URL, bool&) { url = URL; };
    TForeignDrag link("text/x-moz-url", "https://example.org/\nExample");
    DropAt(2, 1, link);
    EXPECT_EQ(url, "https://example.org/");
    EXPECT_EQ(Grid->Cells(2, 1), "https://example.org/");

    // A dropped CSV file is loaded; OnOleDropFile may keep it out.
    const std::string file = testing::TempDir() + "griddrop.csv";
    if (FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs("h1,h2\nv1,v2\n", f);
        std::fclose(f);
    }
    bool allowFile = false;
    std::string named;
    Grid->OnOleDropFile = [&](TObject*, int, int, const std::string& Name, bool& Allow) {
        named = Name;
        Allow = allowFile;
    };
    TForeignDrag files("text/uri-list", "file://" + file + "\r\n");
    DropAt(1, 1, files);
    EXPECT_EQ(named, file);
    EXPECT_NE(Grid->Cells(0, 0), "h1") << "kept out";
    allowFile = true;
    DropAt(1, 1, files);
    EXPECT_EQ(Grid->Cells(0, 0), "h1");
    EXPECT_EQ(Grid->Cells(1, 1), "v2");

    // Dropped below the last row, where no cell is, the file opens all the same.
    TearDown();
    SetUp();
    Grid->OnOleDropFile = [&](TObject*, int ARow, int ACol, const std::string&, bool&) {
        named = std::to_string(ACol) + "," + std::to_string(ARow);
    };
    const TRect last = Grid->CellRect(1, Grid->RowCount() - 1);
    ASSERT_LT(last.Bottom + 20, Grid->ClientHeight()) << "room below the last row";
    const TPoint below{(last.Left + last.Right) / 2, last.Bottom + 10};
    DragOver(*Grid, below, files);
    DragOver(*Grid, {below.X + 1, below.Y}, files);
    EXPECT_NE(Drop(*Grid, {below.X + 1, below.Y}, files), DROPEFFECT_NONE);
    EXPECT_EQ(named, "-1,-1") << "no cell under the pointer";
    EXPECT_EQ(Grid->Cells(0, 0), "h1");
    EXPECT_EQ(Grid->Cells(1, 1), "v2");
    std::remove(file.c_str());

    // A column of another grid comes in with its cells where it is dropped.
    TearDown();
    SetUp();
    std::string column(4, '\0');
    column[0] = 1;
    TForeignDrag col({{"Grid Column", column}, {grid::GridCellsClipboardFormatName, CellsBlock({{"c1"}, {"c2"}})}});
    const int before = Grid->ColCount();
    DropAt(2, 0, col);
    EXPECT_EQ(Grid->ColCount(), before + 1);
    EXPECT_EQ(Grid->Cells(2, 0), "c1") << "the block's first cell at the top";
    EXPECT_EQ(Grid->Cells(2, 1), "c2");
}

// A hidden column dragged out of a list box (OleColumnDragStart) is shown
// again where it is dropped and leaves the list; the drop after that is an
// ordinary column drop again.
TEST_F(GridOleDropTest, AColumnDraggedFromAListBoxIsShownAgainWhereItIsDropped)
{
    for (int c = 0; c < 4; ++c) Grid->SetCells(c, 0, "h" + std::to_string(c));
    Grid->HideColumn(3);
    TListBox list(nullptr);
    list.SetParent(Form);
    list.SetBounds(510, 50, 80, 100);
    list.Items().Add("other");
    list.Items().Add("h3");
    Grid->OleColumnDragStart(3, 1, &list);
    std::string column(4, '\0');
    column[0] = 1;
    TForeignDrag col({{"Grid Column", column}, {grid::GridCellsClipboardFormatName, CellsBlock({{"c1"}})}});
    DropAt(1, 0, col);
    EXPECT_FALSE(Grid->IsHiddenColumn(3));
    EXPECT_EQ(Grid->ColCount(), 4) << "the column came back; none was added";
    EXPECT_EQ(Grid->Cells(1, 0), "h3");
    EXPECT_EQ(Grid->Cells(2, 0), "h1");
    EXPECT_EQ(Grid->Cells(3, 0), "h2");
    ASSERT_EQ(list.Items().Count(), 1);
    EXPECT_EQ(list.Items().Strings(0), "other");

    DropAt(2, 0, col);
    EXPECT_EQ(Grid->ColCount(), 5) << "no drag pending: the dropped column is inserted";
    EXPECT_EQ(list.Items().Count(), 1);
}

TEST_F(GridOleDropTest, ADroppedWorkbookLoadsUnlessOnOleDropRefusesIt)
{
    // Every workbook holds one row, "w1", "w2".
    grid_test::TRegisteredSpreadsheet spreadsheet("$A$1:$B$1", {{1, 1, "w1"}, {1, 2, "w2"}});
    const std::vector<std::string>& opened = spreadsheet.Record.Opened;
    bool allow = false;
    std::vector<std::string> asked;
    Grid->OnOleDrop = [&](TObject*, int ARow, int ACol, const std::string& Data, bool& Allow) {
        asked.push_back(Data + "@" + std::to_string(ACol) + "," + std::to_string(ARow));
        Allow = allow;
    };
    const std::string file = "/tmp/book.xls";
    TForeignDrag files("text/uri-list", "file://" + file + "\r\n");
    DropAt(1, 1, files);
    EXPECT_EQ(asked, std::vector<std::string>{file + "@-1,-1"});
    EXPECT_TRUE(opened.empty()) << "refused";
    allow = true;
    DropAt(1, 1, files);
    EXPECT_EQ(opened, std::vector<std::string>{file});
    EXPECT_EQ(Grid->Cells(0, 0), "w1") << "saving fixed cells, the sheet starts at the grid's first cell";
    EXPECT_EQ(Grid->Cells(1, 0), "w2");
}
