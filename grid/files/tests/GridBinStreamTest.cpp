// The grid's binary cell stream: texts, sizes and cell properties back as they
// were, the value forms of the format, pasting at a cell, hostile streams.
#include "grid/files/BinGridStream.h"
#include "grid/files/BinRecords.h"
#include "grid/model/CellGraphic.h"
#include "grid/files/tests/AwkwardCells.h"
#include "grid/tests/QuillGridFixture.h"

#include "grid/util/AuxLists.h"
#include "grid/util/FilePicture.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PngImage.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Colors.h"
#include "platform/ui/Redraw.h"
#include "testsupport/TempFolder.h"

#include <memory>

using namespace gridfiles_test;

namespace {

// Moves cells between small grids as bytes and checks what arrives. A test fills one grid,
// SaveRect turns a rectangle of it into a string, and LoadAt reads a string into another grid at a
// point, so the bytes can be compared, cut or patched between the two steps. Header builds the
// opening record by hand and Replaced spoils one spot of a good stream. The image and merged-area
// tests further down follow the same path, some of them through whole-grid saves into a stream.
class GridBinStreamTest : public QuillGridTest {
protected:
    // The returned pointer owns the grid although the form is its owner and parent too: the grid
    // goes when the test's local leaves scope, before the fixture is torn down. With no fixed
    // cells, (0, 0) is an ordinary cell even in a grid of 1 x 1.
    std::unique_ptr<TQuillStringGrid> NewGrid(int Cols, int Rows)
    {
        auto grid = std::make_unique<TQuillStringGrid>(Form);
        grid->SetParent(Form);
        grid->SetFixedRows(0);
        grid->SetFixedCols(0);
        grid->SetColCount(Cols);
        grid->SetRowCount(Rows);
        return grid;
    }

    // Rect includes its right and bottom cells: {0, 0, 0, 0} is one cell and {0, 0, 1, 0} two. The
    // result is a copy of the bytes, so changing the grid afterwards leaves them as they were.
    static std::string SaveRect(TQuillStringGrid& Grid, TRect Rect)
    {
        TStringStream stream;
        Grid.SaveRectToBinStream(Rect, stream);
        return stream.DataString();
    }

    // A new stream over the bytes on every call, so a load begins at the first byte and the
    // offsets in its errors are indexes into Bytes. A read error passes through to the caller.
    static void LoadAt(TQuillStringGrid& Grid, TPoint Point, std::string_view Bytes)
    {
        TStringStream stream(Bytes);
        Grid.LoadAtPointFromBinStream(Point, stream);
    }

    // A grid of Cols x Rows whose cells hold "col,row".
    std::unique_ptr<TQuillStringGrid> NumberedGrid(int Cols, int Rows)
    {
        auto grid = NewGrid(Cols, Rows);
        // The text names the cell's own place, so after a paste it tells which cell landed there:
        // "2,3" found at (4, 4) came from column 2, row 3.
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                grid->SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
        return grid;
    }
};

// A header record as a writer would make it, for streams built by hand.
std::string Header(int Cols, int Rows, std::string_view Widths, bool FullGrid)
{
    std::string bytes;
    grid::files::TBinRecordWriter writer(bytes);
    // The record the grid writes itself also has RowHeights and ID. A header without them loads
    // all the same, and so does one with no cell record behind it.
    writer.Begin("TGridPropIO");
    writer.Int("ColCount", Cols);
    writer.Int("RowCount", Rows);
    writer.Text("ColWidths", Widths);
    writer.Bool("FullGrid", FullGrid);
    writer.End();
    return bytes;
}

// Changes the first occurrence alone, which some callers count on: the pattern of Col with value 1
// skips the first cell, whose Col is 0, and hits the second.
std::string Replaced(std::string Bytes, std::string_view From, std::string_view To)
{
    const std::size_t at = Bytes.find(From);
    EXPECT_NE(at, std::string::npos) << From;
    // A pattern that is not there has failed the test on the line above; the bytes then go back
    // unchanged, since std::string::replace at npos would throw.
    return at == std::string::npos ? Bytes : Bytes.replace(at, From.size(), To);
}

} // namespace

TEST_F(GridBinStreamTest, AwkwardTextsAndSizesSurviveAFile)
{
    auto source = NewGrid(1, 1);
    FillAwkward(*source);
    source->SetColWidths(1, 120);
    source->SetRowHeights(2, 40);
    testsupport::TempFolder dir("gridbin");
    source->SaveToBinFile(dir / "cells.grid");

    // The target starts with a size and a text of its own, so what is checked after the load comes
    // from the file.
    auto target = NewGrid(2, 2);
    target->SetCells(1, 1, "overwritten");
    target->LoadFromBinFile(dir / "cells.grid");
    ExpectAwkward(*target, "binary file");
    EXPECT_EQ(target->ColCount(), source->ColCount());
    EXPECT_EQ(target->RowCount(), source->RowCount());
    EXPECT_EQ(target->ColWidths(1), 120);
    EXPECT_EQ(target->RowHeights(2), 40);
}

// Pins the layout byte for byte. A record is the signature, the class name behind its length (0x0B
// for the 11 letters of TGridPropIO), an empty component name and the properties. A property is
// its name behind a length, a kind byte and a value: 0x02 a one-byte integer, 0x06 a text with a
// one-byte length, 0x08 false, 0x09 true. Of the two closing zeros the first ends the properties
// and the second the child components.
TEST_F(GridBinStreamTest, OneEmptyCellIsAHeaderAndABareCellRecord)
{
    auto grid = NewGrid(1, 1);
    grid->SetColWidths(0, 64);
    grid->SetRowHeights(0, 22);
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at the first of which a plain C string would end. Some
    // literals are split because a hex escape takes every hex digit after it: "\x08" run together
    // with ColCount would swallow the C.
    const std::string expected =
        "TPF0\x0BTGridPropIO\0"
        "\x08" "ColCount\x02\x01\x08RowCount\x02\x01\x09" "ColWidths\x06\x02" "64\x0ARowHeights\x06\x02" "22"
        "\x08" "FullGrid\x09\x02ID\x02\x00\0\0"
        "TPF0\x0BTGridCellIO\0\x03" "Col\x02\x00\x03Row\x02\x00\x07HasProp\x08\0\0"s;
    // The rectangle is the whole 1 x 1 grid, so FullGrid is true. An empty text is left out of the
    // cell's record, and HasProp false says that no property record follows.
    EXPECT_EQ(SaveRect(*grid, {0, 0, 0, 0}), expected);
}

TEST_F(GridBinStreamTest, TextsAndCoordinatesTakeTheirSmallestForms)
{
    // 40001 rows, so that row 40000 exists for the widest coordinate below.
    auto grid = NewGrid(1, 40001);
    // Up to 255 ASCII bytes the length takes one byte (0x06), from 256 on four (0x0C). Other texts
    // go as UTF-16 (0x12) unless UTF-8 (0x14) is shorter, and a tie goes to UTF-16: "\xC3\xA9" is
    // 2 bytes either way, with an "a" before it 3 bytes against 4. The last text is 5 bytes
    // against 3 units of 2 bytes, so UTF-8 wins.
    const struct {
        std::string Text;
        char Kind;
    } texts[] = {{std::string(255, 'a'), '\x06'}, {std::string(256, 'a'), '\x0C'},
                 {"\xC3\xA9", '\x12'}, {"a\xC3\xA9", '\x14'}, {"\xF0\x9F\x98\x80", '\x12'},
                 {"a\xF0\x9F\x98\x80", '\x14'}}; // 5 bytes, 3 units: the units counted, not the characters
    for (const auto& text : texts) {
        grid->SetCells(0, 0, text.Text);
        const std::string bytes = SaveRect(*grid, {0, 0, 0, 0});
        // The match starts at the name's length byte; 5 steps over it and the four letters of Cell
        // to the kind byte.
        EXPECT_EQ(bytes[bytes.find("\x04" "Cell") + 5], text.Kind) << text.Text;
        auto target = NewGrid(1, 1);
        LoadAt(*target, {0, 0}, bytes);
        EXPECT_EQ(target->Cells(0, 0), text.Text);
    }
    // Integers take the smallest signed form that holds them: 127 fits one byte (0x02), 128 needs
    // two (0x03), and 40000 is past 32767 and needs four (0x04).
    for (auto [row, kind] : {std::pair{127, '\x02'}, {128, '\x03'}, {40000, '\x04'}}) {
        const std::string bytes = SaveRect(*grid, {0, row, 0, row});
        // One length byte and the three letters of Row stand before the kind. RowCount in the
        // header is no match, as the byte before it is 8.
        EXPECT_EQ(bytes[bytes.find("\x03Row") + 4], kind) << row;
    }
}

// Sets each property to a value that is easily told from an unset one and reads it back from the
// same cell of another grid. The font name goes the other way: an empty one is not written, so the
// target's stays.
TEST_F(GridBinStreamTest, CellPropertiesSurviveAndAnAbsentFontNameKeepsTheTargets)
{
    auto source = NumberedGrid(3, 3); // a part, so the target is not cleared first
    TCellProperties& props = *source->GetCellProperties(1, 0);
    props.SetAlignment(taCenter);
    props.SetBrushColor(clRed);
    props.SetBorderColor(0x123456);
    // 300 does not fit in one byte.
    props.SetBorderWidth(300);
    props.SetFontStyle(TFontStyles().Include(fsBold).Include(fsStrikeOut));
    props.SetEditor(edFloatUnitEditBtn);
    props.SetReadOnly(true);
    props.SetVAlignment(vtaBottom);
    props.SetNodeLevel(3);
    props.SetFontName(""); // left out of the record

    auto target = NewGrid(2, 2);
    target->GetCellProperties(1, 0)->SetFontName("Serif");
    // The rectangle is 2 x 2 of a 3 x 3 grid, so the load merges into the target and "Serif" is
    // still there to be kept.
    LoadAt(*target, {0, 0}, SaveRect(*source, {0, 0, 1, 1}));
    const TCellProperties& read = *target->GetCellProperties(1, 0);
    EXPECT_EQ(read.Alignment(), taCenter);
    EXPECT_EQ(read.BrushColor(), clRed);
    EXPECT_EQ(read.BorderColor(), TColor(0x123456));
    EXPECT_EQ(read.BorderWidth(), 300);
    EXPECT_EQ(read.FontStyle(), TFontStyles().Include(fsBold).Include(fsStrikeOut));
    EXPECT_EQ(read.Editor(), edFloatUnitEditBtn);
    EXPECT_TRUE(read.ReadOnly());
    EXPECT_EQ(read.VAlignment(), vtaBottom);
    EXPECT_EQ(read.NodeLevel(), 3);
    EXPECT_EQ(read.FontName(), "Serif");
    // The owner is the cell of the reading grid that the properties now belong to.
    EXPECT_EQ(read.OwnerCol(), 1);
    EXPECT_EQ(read.OwnerRow(), 0);
}

TEST_F(GridBinStreamTest, APastedPartMovesAndAWholeGridIsClippedToTheTarget)
{
    auto source = NumberedGrid(5, 5);
    auto target = NewGrid(10, 10);
    target->SetCells(0, 0, "kept");
    // The block moves by the point less its own top-left cell: (1, 1) goes to (3, 5), and (2, 2)
    // by the same step to (4, 6).
    LoadAt(*target, {3, 5}, SaveRect(*source, {1, 1, 2, 2}));
    EXPECT_EQ(target->Cells(3, 5), "1,1");
    EXPECT_EQ(target->Cells(4, 6), "2,2");
    // The cell's place in the writer's grid, (1, 1), gets nothing.
    EXPECT_EQ(target->Cells(1, 1), "");
    EXPECT_EQ(target->Cells(0, 0), "kept");
    EXPECT_EQ(target->ColCount(), 10);

    // The whole grid resizes the target to its own size, so cells placed
    // relative to the point partly fall outside and are dropped.
    LoadAt(*target, {2, 1}, SaveRect(*source, {0, 0, 4, 4}));
    EXPECT_EQ(target->ColCount(), 5);
    EXPECT_EQ(target->RowCount(), 5);
    EXPECT_EQ(target->Cells(2, 1), "0,0");
    // Placed at (2, 1), the source's (2, 3) lands on (4, 4). Source columns 3 and 4 and row 4
    // would fall past the new 5 x 5 edge.
    EXPECT_EQ(target->Cells(4, 4), "2,3");
    // A whole-grid load clears the target first, so "kept" is gone here while it outlived the
    // paste of a part above.
    EXPECT_EQ(target->Cells(0, 0), "");
}

// A stream names its cells by their places in the grid that wrote it: the
// first names where the writer's rectangle began, and reading it leaves the
// stream where it was for the load.
TEST_F(GridBinStreamTest, TheOriginIsTheFirstCellsPlaceAndTheStreamStaysForTheLoad)
{
    auto source = NumberedGrid(5, 5);
    // The whole grid, a block that begins below the first row and one inside the grid: the origin
    // has to come from the first cell's record, not from the header.
    for (const TRect& rect : {TRect{0, 0, 4, 4}, TRect{0, 1, 4, 4}, TRect{2, 3, 3, 4}}) {
        TStringStream stream(SaveRect(*source, rect));
        EXPECT_EQ(grid::files::ReadCellStreamOrigin(stream), (TPoint{rect.Left, rect.Top}));
        EXPECT_EQ(stream.Position(), 0);
        auto target = NewGrid(5, 5);
        // The load takes the same stream object, which works because reading the origin put the
        // position back to 0.
        target->LoadAtPointFromBinStream({0, 0}, stream);
        EXPECT_EQ(target->Cells(0, 0), std::to_string(rect.Left) + "," + std::to_string(rect.Top));
    }
    // With no cell record to ask, the origin is (0, 0).
    TStringStream headerAlone(Header(2, 1, "", true));
    EXPECT_EQ(grid::files::ReadCellStreamOrigin(headerAlone), (TPoint{0, 0}));
    // An empty stream and a header with an impossible size are refused while the origin is read,
    // before a load is tried.
    for (const std::string& bad : {std::string(), Header(2'000'000'000, 1, "", true)}) {
        TStringStream stream(bad);
        EXPECT_THROW(grid::files::ReadCellStreamOrigin(stream), EReadError);
    }
}

TEST_F(GridBinStreamTest, TrailingByteAndSurplusWidthsLoad)
{
    auto source = NumberedGrid(2, 1);
    auto target = NewGrid(1, 1);
    // A byte after the last complete record is no error. The target begins as 1 x 1, so cell (1,
    // 0) exists only because the whole-grid header resized it.
    LoadAt(*target, {0, 0}, SaveRect(*source, {0, 0, 1, 0}) + '\x07');
    EXPECT_EQ(target->Cells(1, 0), "1,0");

    // More widths than columns: the surplus is ignored, not written past the grid.
    LoadAt(*target, {0, 0}, Header(2, 1, "10,20,30,40", true));
    EXPECT_EQ(target->ColCount(), 2);
    EXPECT_EQ(target->ColWidths(1), 20);
}

// Each case damages one spot of a good stream, or replaces the stream, and expects an EReadError
// whose text names the fault. Another kind of exception is not caught here and fails the test.
TEST_F(GridBinStreamTest, HostileStreamsAreRefusedNamingTheOffset)
{
    auto source = NumberedGrid(2, 1);
    // A property in the first cell gives the stream a property record, which the alignment case
    // changes and the last case cuts off.
    source->GetCellProperties(0, 0)->SetAlignment(taRightJustify);
    const std::string good = SaveRect(*source, {0, 0, 1, 0});
    using namespace std::string_literals;
    // The second cell's record: the first one's property record follows it.
    const std::string secondCell = std::to_string(good.rfind("TPF0\x0BTGridCellIO"));
    // Error is a part of the expected message. In the patched bytes 0xFF as a one-byte integer is
    // -1, 0x42 is kind 66, and F0 FF FF FF is a little-endian length of 4294967280. The last case
    // ends the stream where HasProp promised a property record, so its offset, 138, is the number
    // of bytes left; it moves if the header's size texts change in length.
    const struct {
        const char* Name;
        std::string Bytes;
        std::string Error;
    } cases[] = {
        {"empty", "", "record at offset 0: Invalid stream format"},
        {"negative column", Replaced(good, "\x03" "Col\x02\x01"s, "\x03" "Col\x02\xFF"s),
         "TGridCellIO at offset " + secondCell + ": cell coordinates out of range"},
        {"no signature", "XXXX" + good, "record at offset 0: Invalid stream format"},
        {"unknown property", Replaced(good, "HasProp", "HasPrXp"), "unknown property \"HasPrXp\""},
        {"wrong kind of a cell's value", Replaced(good, "\x03" "Col\x02\0"s, "\x03" "Col\x06\x01" "x"s), "wrong value kind of Col"},
        {"wrong kind", Replaced(good, "FullGrid\x09", "FullGrid\x02\x01"), "wrong value kind of FullGrid"},
        {"unknown kind", Replaced(good, "FullGrid\x09", "FullGrid\x42"), "unknown value kind 66"},
        {"length past the end", Replaced(good, "ColWidths\x06", "ColWidths\x0C\xF0\xFF\xFF\xFF"),
         "length beyond the end of the stream"},
        {"huge grid", Header(2'000'000'000, 1, "", true), "grid size out of range"},
        {"bad width", Header(2, 1, "10,x", true), "bad size \"x\" in ColWidths"},
        {"child component", Replaced(good, "ID\x02\x00\0\0"s, "ID\x02\x00\0\x01"s), "child components"},
        {"unknown alignment", Replaced(good, "taRightJustify", "taRightJustifx"), "unknown value \"taRightJustifx\""},
        {"cell without its properties", good.substr(0, good.find("TPF0\x0FTGridCellPropIO")),
         "record at offset 138: Invalid stream format"},
    };
    for (const auto& c : cases) {
        // A fresh target for each case, so that a load that broke off cannot colour the next one.
        auto target = NewGrid(2, 1);
        try {
            LoadAt(*target, {0, 0}, c.Bytes);
            ADD_FAILURE() << c.Name << ": loaded";
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.Message()).find("Cell stream: "), std::string::npos) << c.Name << ": " << e.Message();
            EXPECT_NE(std::string(e.Message()).find(c.Error), std::string::npos) << c.Name << ": " << e.Message();
        }
        // The load held the grid's repaints back; a failed one gives them back too.
        EXPECT_TRUE(ui::RedrawOn(*target)) << c.Name;
    }
}

// Another writer may give a cell's record in another form than the grid's
// own: the record reads as the same cell.
TEST_F(GridBinStreamTest, CellRecordsInOtherFormsReadAsTheGridsOwn)
{
    using namespace std::string_literals;
    // The properties of cell (1, 0) with the text "x", in the forms the grid writes; the cases put
    // them together in other ways.
    const std::string col = "\x03" "Col\x02\x01"s, row = "\x03Row\x02\0"s, text = "\x04" "Cell\x06\x01x"s,
                      noProp = "\x07HasProp\x08"s;
    // The component's name goes in behind its length as one byte, as the class name does. The two
    // zeros at the end close the properties and the child components.
    const auto record = [](std::string_view Component, const std::string& Properties) {
        return "TPF0\x0BTGridCellIO"s + static_cast<char>(Component.size()) + std::string(Component) + Properties + "\0\0"s;
    };
    // The wider forms hold the same numbers in more bytes, lowest byte first. With the properties
    // in another order the text arrives before Row and Col, so the cell can be placed only once
    // its record has been read. Of two texts in one record the first counts.
    const struct {
        const char* Name;
        std::string Record;
    } cases[] = {
        {"the grid's own", record("", col + row + text + noProp)},
        {"a component name", record("c", col + row + text + noProp)},
        {"another order", record("", text + noProp + row + col)},
        {"wider forms", record("", "\x03" "Col\x04\x01\0\0\0"s + "\x03Row\x03\0\0"s + "\x04" "Cell\x0C\x01\0\0\0x"s + noProp)},
        {"UTF-16", record("", col + row + "\x04" "Cell\x12\x01\0\0\0x\0"s + noProp)},
        {"no HasProp", record("", col + row + text)},
        {"a second text", record("", col + row + text + "\x04" "Cell\x06\x01y"s + noProp)},
    };
    for (const auto& c : cases) {
        auto target = NewGrid(3, 3);
        // FullGrid false leaves the target's size alone. The record's place, (1, 0), is the
        // block's origin, so the cell lands on the point itself, (1, 2).
        LoadAt(*target, {1, 2}, Header(2, 1, "", false) + c.Record);
        EXPECT_EQ(target->Cells(1, 2), "x") << c.Name;
    }
}

// A plain cell's text is taken off the store only while nothing changes what
// the grid shows: the display-text event's text is the one saved.
TEST_F(GridBinStreamTest, TheShownTextIsSavedWhereAnEventChangesIt)
{
    auto source = NumberedGrid(2, 2);
    // The event changes row 1 alone, so that one save has plain cells and changed cells side by
    // side.
    source->OnGetDisplText = [](TObject*, int, int ARow, std::string& Value) {
        if (ARow == 1) Value = "<" + Value + ">";
    };
    // The target has no such event: brackets found in it were in the stream.
    auto target = NewGrid(2, 2);
    LoadAt(*target, {0, 0}, SaveRect(*source, {0, 0, 1, 1}));
    EXPECT_EQ(target->Cells(1, 0), "1,0");
    EXPECT_EQ(target->Cells(0, 1), "<0,1>");
    EXPECT_EQ(target->Cells(1, 1), "<1,1>");
}

TEST_F(GridBinStreamTest, AStreamOfMegabytesLoadsWholeWithItsErrorsAtTheirOffsets)
{
    // Loading reads a stream a part at a time: cells across the parts' seams,
    // one text larger than any part, and a fault far into the stream.
    auto source = NumberedGrid(3, 20'000);
    const std::string large(1'500'000, 'w');
    source->SetCells(1, 9'000, large);
    const std::string good = SaveRect(*source, {0, 0, 2, 19'999});
    // Guards the test itself: if the format shrank, the stream might no longer span many parts.
    ASSERT_GT(good.size(), std::size_t{3'000'000});

    auto target = NewGrid(1, 1);
    LoadAt(*target, {0, 0}, good);
    ASSERT_EQ(target->RowCount(), 20'000);
    // Differences are counted and checked once, so a break shows as one number and not as up to
    // 60,000 failures.
    int differing = 0;
    for (int r = 0; r < 20'000; ++r)
        for (int c = 0; c < 3; ++c) differing += target->Cells(c, r) != source->Cells(c, r);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(target->Cells(1, 9'000).size(), large.size());

    // The last cell record, its signature spoiled in the first byte. The guard that follows makes
    // sure the fault lies far into the stream, where the offset told must count from the stream's
    // start and not from the part being read.
    const std::size_t late = good.rfind("TPF0\x0BTGridCellIO");
    ASSERT_GT(late, std::size_t{2'000'000});
    std::string broken = good;
    broken[late] = 'X';
    try {
        LoadAt(*NewGrid(1, 1), {0, 0}, broken);
        ADD_FAILURE() << "loaded";
    } catch (const EReadError& e) {
        EXPECT_NE(e.Message().find("at offset " + std::to_string(late) + ": Invalid stream format"), std::string::npos)
            << e.Message();
    }
}

// Feeds every proper prefix of a stream, from no bytes to all but the last. Some prefixes load,
// such as the header alone, so neither outcome is demanded; another exception than EReadError
// leaves the loop and fails the test.
TEST_F(GridBinStreamTest, EveryCutOfAStreamLoadsOrRaisesOnlyAReadError)
{
    auto source = NumberedGrid(2, 2);
    // A font name outside ASCII adds a property record and a text in a non-ASCII form, so that
    // cuts fall inside those too.
    source->GetCellProperties(1, 1)->SetFontName("\xC3\xA9t\xC3\xA9");
    const std::string good = SaveRect(*source, {0, 0, 1, 1});
    for (std::size_t length = 0; length < good.size(); ++length) {
        auto target = NewGrid(2, 2);
        try {
            LoadAt(*target, {0, 0}, good.substr(0, length));
        } catch (const EReadError&) {
        }
    }
}

TEST_F(GridBinStreamTest, CellGraphicsSurviveWithAZeroValueLeftOut)
{
    auto source = NumberedGrid(3, 3);
    source->AddCheckBox(0, 0, cbGrayed);
    source->AddRotated(1, 0, 45, "turned");
    source->AddProgressPie(2, 0, clRed, 50);
    // -1234.5625 is a sum of powers of two, so it is held exactly and can be compared with
    // EXPECT_EQ.
    source->CellGraphics(2, 0)->SetCellValue(-1234.5625);
    source->AddProgressPie(0, 1, clRed, 0);
    source->CellGraphics(0, 1)->SetCellValue(0);
    const std::string bytes = SaveRect(*source, {0, 0, 2, 1});
    // Finds the first cell of row 1, from there its graphic record, and from there the property's
    // name. This relies on the rows being written in order: the value of (2, 0) lies before that
    // point, and no other cell of row 1 has a graphic.
    EXPECT_EQ(bytes.find("CellGraphic.CellValue", bytes.find("TPF0\x0ETGridGraphicIO", bytes.find("\x03Row\x02\x01"))),
              std::string::npos);

    auto target = NewGrid(3, 3);
    LoadAt(*target, {0, 0}, bytes);
    // Starts as another state than the expected one, so that cbGrayed has to come from the cell.
    TCheckBoxState state = cbUnchecked;
    ASSERT_TRUE(target->GetCheckBoxState(0, 0, state));
    EXPECT_EQ(state, cbGrayed);
    ASSERT_NE(target->CellGraphics(1, 0), nullptr);
    EXPECT_EQ(target->CellTypes(1, 0), ctRotated);
    EXPECT_EQ(target->CellGraphics(1, 0)->CellAngle(), 45);
    ASSERT_NE(target->CellGraphics(2, 0), nullptr);
    EXPECT_EQ(target->CellGraphics(2, 0)->CellValue(), -1234.5625);
    ASSERT_NE(target->CellGraphics(0, 1), nullptr);
    EXPECT_EQ(target->CellGraphics(0, 1)->CellValue(), 0);
}

// The target never had AddNode called on it, so its count of 3 comes from the load.
TEST_F(GridBinStreamTest, LoadingCountsTheNodesOfColumnZero)
{
    auto source = NumberedGrid(2, 6);
    for (int row : {0, 2, 4})
        source->AddNode(row, 2);
    TStringStream stream;
    source->SaveToBinStream(stream);
    // Saving leaves the stream at its end, and a load reads from the present position.
    stream.SetPosition(0);
    auto target = NewGrid(1, 1);
    target->LoadFromBinStream(stream);
    EXPECT_EQ(target->NumNodes(), 3);
    EXPECT_EQ(target->CellTypes(0, 2), ctNode);
}

TEST_F(GridBinStreamTest, RadioGroupsBringTheirOwnOptionsAndBorrowedOnesStayOut)
{
    auto source = NumberedGrid(3, 1);
    // CreateRadio gives back a list the grid owns, which is written with the cell. AddRadio takes
    // a list from outside, and a cell that only borrows its options is saved without its graphic.
    TStrings* options = source->CreateRadio(0, 0, 1, 1);
    options->Add("one");
    // An empty option between two others has to keep its place.
    options->Add("");
    options->Add("dr\xC3\xA9i");
    source->CreateRadio(1, 0, 0, 0);
    TStringList borrowed;
    borrowed.Add("not ours");
    source->AddRadio(2, 0, 0, 0, &borrowed);

    auto target = NewGrid(3, 1);
    LoadAt(*target, {0, 0}, SaveRect(*source, {0, 0, 2, 0}));
    ASSERT_EQ(target->CellTypes(0, 0), ctRadio);
    // A radio cell keeps its options in the same slot as other kinds keep their bitmap, hence the
    // cast.
    const auto* read = dynamic_cast<const TStrings*>(target->CellGraphics(0, 0)->CellBitmap());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Count(), 3);
    EXPECT_EQ(read->Strings(1), "");
    EXPECT_EQ(read->Strings(2), "dr\xC3\xA9i");
    EXPECT_EQ(target->CellGraphics(0, 0)->CellIndex(), 1);
    ASSERT_EQ(target->CellTypes(1, 0), ctRadio);
    // A group with no options comes back with an empty list, not with none.
    EXPECT_EQ(dynamic_cast<const TStrings*>(target->CellGraphics(1, 0)->CellBitmap())->Count(), 0);
    EXPECT_EQ(target->CellGraphics(2, 0), nullptr);
    // Without its radio group the cell still brings its text.
    EXPECT_EQ(target->Cells(2, 0), "2,0");
}

namespace {

// A 3 x 2 white bitmap with one red pixel at (2, 1).
void MarkedBitmap(TBitmap& Bitmap)
{
    Bitmap.SetPixelFormat(pf24bit);
    Bitmap.SetSize(3, 2);
    // Row 1, pixel 2. The mark sits in a corner, so an image that comes back mirrored or upside
    // down does not pass IsMarked.
    TRGBQuad& pixel = Bitmap.ScanLine(1)[2];
    pixel.rgbRed = 255;
    pixel.rgbGreen = pixel.rgbBlue = 0;
}

// Takes null as an unmarked image, so the result of a getter can be passed straight in. The size
// is compared first, which keeps the pixel reads within the bitmap.
bool IsMarked(const TBitmap* Bitmap)
{
    if (!Bitmap || Bitmap->Width() != 3 || Bitmap->Height() != 2) return false;
    const TRGBQuad& pixel = Bitmap->ScanLine(1)[2];
    const TRGBQuad& white = Bitmap->ScanLine(0)[0];
    return pixel.rgbRed == 255 && pixel.rgbGreen == 0 && white.rgbGreen == 255;
}

// A cell's graphic for a kind the grid has no operation of its own to add.
TCellGraphic* NewGraphic(TQuillStringGrid& Grid, int ACol, int ARow)
{
    // The button only makes the grid set up a graphic for the cell. The caller then turns it into
    // the kind it needs; the graphic stays the grid's.
    Grid.AddButton(ACol, ARow, 0, 0, "", haLeft, vaTop);
    return Grid.CellGraphics(ACol, ARow);
}

} // namespace

// One cell for each kind of image the grid can own, six in all, saved in one block and looked at
// in another grid.
TEST_F(GridBinStreamTest, OwnedImagesComeBackAsTheReadingGridsOwn)
{
    testsupport::TempFolder dir("gridbinimages");
    TBitmap marked;
    MarkedBitmap(marked);
    TPngImage png;
    png.Assign(&marked);
    // A file picture is saved as its file's name, so the file has to be there still when the
    // target loads. The temporary folder is declared first and outlives both grids.
    const std::string pngFile = dir.Path() + "marked.png";
    png.SaveToFile(pngFile);

    auto source = NumberedGrid(3, 2);
    MarkedBitmap(*source->CreateBitmap(0, 0, false, haLeft, vaTop));
    source->CreateIcon(1, 0, haLeft, vaTop)->Assign(&marked);
    source->CreatePicture(2, 0, false, Stretch, 2, haLeft, vaTop)->SetGraphic(&png);
    auto* glyph = new TBitmap;
    MarkedBitmap(*glyph);
    TCellGraphic* button = NewGraphic(*source, 0, 1);
    button->SetBitButton(40, 20, "Go", glyph, haLeft, vaTop);
    // Marks the bitmap as the grid's own: it is then freed with the cell and written to the
    // stream. A bitmap without the mark counts as borrowed and is left out.
    button->SetCellCreated(true);
    TCellGraphic* file = NewGraphic(*source, 1, 1);
    auto* filePicture = new TFilePicture;
    filePicture->SetFilename(pngFile);
    file->SetCellType(ctFilePicture);
    file->SetCellBitmap(filePicture);
    file->SetCellCreated(true);
    TCellGraphic* images = NewGraphic(*source, 2, 1);
    images->SetMultiImage(2, 1, 0, haLeft, vaTop, {});
    dynamic_cast<TIntList*>(images->CellBitmap())->SetStrValue("3,7");
    const std::string bytes = SaveRect(*source, {0, 0, 2, 1});
    // The name's length, 11, its letters and the kind byte are 13 bytes, and the length of the
    // binary value takes 4 more: 17. The data opens with a 4-byte length of its own, and behind
    // that comes the BMP file with its "BM".
    const std::size_t data = bytes.find("\x0B" "Bitmap.Data\x0A");
    ASSERT_NE(data, std::string::npos);
    EXPECT_EQ(bytes.substr(data + 17 + 4, 2), "BM") << "the bitmap's own data: its length, then a BMP file";

    auto target = NewGrid(3, 2);
    LoadAt(*target, {0, 0}, bytes);
    EXPECT_TRUE(IsMarked(target->GetBitmap(0, 0)));
    // Another object than the source's: the target made its own bitmap.
    EXPECT_NE(target->GetBitmap(0, 0), source->GetBitmap(0, 0));
    const TIcon* icon = target->CellGraphics(1, 0)->CellIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(IsMarked(&icon->Bitmap()));
    const TPicture* picture = target->GetPicture(2, 0);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(dynamic_cast<const TPngImage*>(picture->Graphic()), nullptr) << "the picture keeps its class";
    EXPECT_TRUE(IsMarked(&dynamic_cast<const TPngImage*>(picture->Graphic())->Bitmap()));
    // For a picture cell the angle holds the stretch mode.
    EXPECT_EQ(target->CellGraphics(2, 0)->CellAngle(), Stretch);
    EXPECT_EQ(target->CellTypes(0, 1), ctBitButton);
    EXPECT_TRUE(IsMarked(dynamic_cast<const TBitmap*>(target->CellGraphics(0, 1)->CellBitmap())));
    EXPECT_EQ(target->CellGraphics(0, 1)->CellText(), "Go");
    const auto* readFile = dynamic_cast<const TFilePicture*>(target->CellGraphics(1, 1)->CellBitmap());
    ASSERT_NE(readFile, nullptr);
    EXPECT_EQ(readFile->Filename(), pngFile);
    EXPECT_EQ(readFile->Width(), 3);
    const auto* indexes = dynamic_cast<const TIntList*>(target->CellGraphics(2, 1)->CellBitmap());
    ASSERT_NE(indexes, nullptr);
    EXPECT_EQ(indexes->StrValue(), "3,7");
    // Loaded graphics carry the ownership mark too, without which the target would neither free
    // them nor save them again.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_TRUE(target->CellGraphics(col, row)->CellCreated()) << col << "," << row;
}

TEST_F(GridBinStreamTest, BorrowedImagesStayOutAndBadImagesAreRefused)
{
    auto source = NumberedGrid(2, 1);
    TBitmap borrowed;
    MarkedBitmap(borrowed);
    source->AddBitmap(0, 0, &borrowed, false, haLeft, vaTop);
    MarkedBitmap(*source->CreateBitmap(1, 0, false, haLeft, vaTop));
    const std::string good = SaveRect(*source, {0, 0, 1, 0});
    auto target = NewGrid(2, 1);
    LoadAt(*target, {0, 0}, good);
    EXPECT_EQ(target->CellGraphics(0, 0), nullptr) << "a bitmap the grid does not own is left out";
    EXPECT_TRUE(IsMarked(target->GetBitmap(1, 0)));

    std::string filePicture;
    // A cell built by hand from four records. HasProp announces the property record, HasGraphic
    // the graphic record, and the cell type the file picture's record, so they have to follow in
    // this order.
    grid::files::TBinRecordWriter writer(filePicture);
    writer.Begin("TGridCellIO");
    writer.Int("Col", 0);
    writer.Int("Row", 0);
    writer.Bool("HasProp", true);
    writer.End();
    writer.Begin("TGridCellPropIO");
    writer.Bool("HasGraphic", true);
    writer.End();
    writer.Begin("TGridGraphicIO");
    writer.Ident("CellGraphic.CellType", "ctFilePicture");
    writer.End();
    writer.Begin("TGridFilePicIO");
    // Reading /dev/zero never comes to an end, so the name has to be refused before its contents
    // are read.
    writer.Text("Picture.Filename", "/dev/zero");
    writer.End();
    // In the first case the search for "BM" starts at the property's name, so that an earlier
    // match elsewhere in the stream is not the one spoiled.
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Error;
    } cases[] = {
        {"no BMP in the bitmap's data", std::string(good).replace(good.find("BM", good.find("Bitmap.Data")), 2, "XX"),
         "unreadable Bitmap.Data"},
        {"a device named as a file picture", Header(1, 1, "", false) + filePicture, "\"/dev/zero\" is no file"},
    };
    for (const auto& c : cases) {
        try {
            LoadAt(*target, {0, 0}, c.Bytes);
            ADD_FAILURE() << c.Name << ": loaded";
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.Message()).find(c.Error), std::string::npos) << c.Name << ": " << e.Message();
        }
    }
}

namespace {

// A file whose merged area at (1,1) marks 2 x 2 cells covered but declares spans of 65535.
std::string MergedPastTheEdge(TQuillStringGrid& Source)
{
    Source.SetCells(1, 1, "merged");
    Source.SetCells(4, 0, "beside");
    Source.SetCells(4, 4, "under");
    Source.MergeCells(1, 1, 2, 2);
    // The spans are set after the merge, which has marked the 2 x 2 cells as covered. The cells
    // farther out, such as (4, 4), lie within the declared area but have no record that says so.
    Source.GetCellProperties(1, 1)->SetCellSpanX(65535);
    Source.GetCellProperties(1, 1)->SetCellSpanY(65535);
    TStringStream stream;
    Source.SaveToBinStream(stream);
    return stream.DataString();
}

// A merged area a file declares past the grid's edge (spans of 65535 in a grid of 5 x 5)
// ends at the edge, as a workbook's does: the grid shows its headers and texts, and every
// cell up to the edge is covered by the area, so that it is drawn as the area it is saved as.
TEST_F(GridBinStreamTest, AMergedAreaPastTheEdgeEndsAtIt)
{
    TStringStream stream(MergedPastTheEdge(*NewGrid(5, 5)));
    Grid->LoadFromBinStream(stream);
    // Spans count the cells beyond the base: 1 + 3 = 4, the last column and row of a 5 x 5 grid.
    EXPECT_EQ(Grid->CellSpan(1, 1), (TPoint{3, 3}));
    EXPECT_EQ(Grid->Cells(1, 1), "merged");
    // None of these was covered by the 2 x 2 merge; the load had to add them.
    for (const TPoint cell : {TPoint{3, 1}, TPoint{1, 4}, TPoint{4, 4}}) {
        EXPECT_EQ(Grid->BaseCell(cell.X, cell.Y), (TPoint{1, 1})) << cell.X << "," << cell.Y;
        EXPECT_EQ(Grid->FullCell(cell.X, cell.Y), (TRect{1, 1, 4, 4})) << cell.X << "," << cell.Y;
    }
    // A covered cell keeps its text for a save, as one the grid merged itself does.
    EXPECT_EQ(Grid->Cells(4, 4), "under");
    EXPECT_EQ(Grid->BaseCell(0, 1), (TPoint{0, 1}));
    // Drawing the area has to work as well, both at first and after a full repaint.
    Form->PaintNow();
    Grid->Repaint();
    Form->PaintNow();
    EXPECT_EQ(Grid->Cells(4, 0), "beside");
}

// A covered cell's spans count back to its base: one nearer the grid's edge than its
// base (a 3 x 3 area ending one cell before the edge of a 5 x 5 grid) reads back as
// the area it was saved as, with the base's text the grid saves for every covered cell.
TEST_F(GridBinStreamTest, AnAreaNearTheEdgeReadsBackWhole)
{
    auto source = NewGrid(5, 5);
    source->SetCells(1, 1, "merged");
    source->MergeCells(1, 1, 3, 3);
    TStringStream stream;
    source->SaveToBinStream(stream);
    stream.SetPosition(0);
    ASSERT_NO_THROW(Grid->LoadFromBinStream(stream));
    // Cell (3, 3) is two cells from its base but one from the grid's edge. If its spans were cut
    // at the edge as a base's are, it would point to (2, 2).
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(Grid->FullCell(c, r), (TRect{1, 1, 3, 3})) << c << "," << r;
    EXPECT_EQ(Grid->BaseCell(4, 3), (TPoint{4, 3}));
    EXPECT_EQ(Grid->Cells(1, 1), "merged");
}

// An area covering cells past what its records hold can reach another area, or declare
// more cells than the stream could hold records for: both are refused, naming the base's
// record.
TEST_F(GridBinStreamTest, MergedAreasOverlappingOrLargerThanTheStreamAreRefused)
{
    auto overlapping = NewGrid(5, 5);
    // This area begins at (3, 3), which the other one, stretched from (1, 1) to the edge, runs
    // into.
    overlapping->MergeCells(3, 3, 2, 2);
    // From (1, 1) to the edge of a 400 x 400 grid the area is 399 x 399, or 159,201 cells.
    auto large = NewGrid(400, 400);
    const struct {
        const char* Name;
        TQuillStringGrid& Source;
        std::string Error;
    } cases[] = {
        {"reaching another area", *overlapping, "overlaps another"},
        {"larger than the stream", *large, "merged area of 399 x 399 cells larger than the stream holds"},
    };
    for (const auto& c : cases) {
        TStringStream stream(MergedPastTheEdge(c.Source));
        try {
            Grid->LoadFromBinStream(stream);
            ADD_FAILURE() << c.Name << ": loaded";
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.Message()).find(c.Error), std::string::npos) << c.Name << ": " << e.Message();
        }
    }
}

} // namespace
