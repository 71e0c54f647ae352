// Every reader of grid files under sparse files and files that claim sizes
// they cannot hold: the memory taken follows what the file holds, and a claim
// is refused with an error rather than met.
#include "grid/base/GridUndoRedo.h"
#include "grid/files/BinRecords.h"
#include "grid/files/DatabaseImport.h"
#include "grid/files/GridFileFormats.h"
#include "grid/files/tests/GridFileFixture.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/util/AuxLists.h"
#include "platform/classes/Streams.h"
#include "platform/ui/Clipboard.h"

#include "testsupport/Peers.h"
#include "TestPaths.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <vector>

using namespace gridfiles_test;
using testsupport::WriteFile;

namespace {

class HostileFilesTest : public GridFileTest {
protected:
    HostileFilesTest() : GridFileTest("hostile") {}

    // A grid of normal cells, of a class derived for a test.
    template <class Grid>
    std::unique_ptr<Grid> NewGridOf()
    {
        auto grid = std::make_unique<Grid>(Form);
        grid->SetParent(Form);
        grid->SetFixedRows(0);
        grid->SetFixedCols(0);
        return grid;
    }
};

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t AddressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs Load with the address space capped Headroom above what the process
// holds, so that a reader asking for gigabytes fails here instead of taking
// the machine's memory; gives the heap it left in use.
std::size_t HeapTakenBy(const std::function<void()>& Load, std::size_t Headroom = std::size_t{1} << 30)
{
    rlimit old{};
    getrlimit(RLIMIT_AS, &old);
    rlimit capped = old;
    capped.rlim_cur = AddressSpaceInUse() + Headroom;
    setrlimit(RLIMIT_AS, &capped);
    const std::size_t before = HeapInUse();
    try {
        Load();
    } catch (...) {
        setrlimit(RLIMIT_AS, &old);
        throw;
    }
    setrlimit(RLIMIT_AS, &old);
    const std::size_t after = HeapInUse();
    return after > before ? after - before : 0;
}

std::string RepeatLines(int Count, const std::function<std::string(int)>& Line)
{
    std::string text;
    for (int i = 0; i < Count; ++i)
        text += Line(i);
    return text;
}

// An XML list of 20 records, each holding "x" in field Field only: a few
// kilobytes that declare a grid of Field + 1 columns.
std::string FarFields(int Field)
{
    const std::string tag = "FIELD" + std::to_string(Field);
    return "<l>" + RepeatLines(20, [&](int) { return "<r><" + tag + ">x</" + tag + "></r>"; }) + "</l>";
}

// Counts the cells a save asks for their saved texts, and for their shown ones.
class TCountingGrid final : public TQuillStringGrid {
public:
    using TQuillStringGrid::TQuillStringGrid;
    int Asked = 0;
    int Shown = 0;
    void GetSaveCellText(int ACol, int ARow, std::string& Value) override
    {
        ++Asked;
        TQuillStringGrid::GetSaveCellText(ACol, ARow, Value);
    }
    void DoGetDisplText(int ACol, int ARow, std::string& Value) override
    {
        ++Shown;
        TQuillStringGrid::DoGetDisplText(ACol, ARow, Value);
    }
};

// Every text export of a grid, writing to a file.
struct TTextExport {
    const char* Name;
    std::function<void(TQuillStringGrid&, const std::string&)> Save;
};

std::vector<TTextExport> TextExports()
{
    return {
        {"csv", [](TQuillStringGrid& g, const std::string& f) { g.SaveToCSV(f); }},
        {"appended csv", [](TQuillStringGrid& g, const std::string& f) { g.AppendToCSV(f); }},
        {"column text", [](TQuillStringGrid& g, const std::string& f) { g.SaveToASCII(f); }},
        {"appended column text", [](TQuillStringGrid& g, const std::string& f) { g.AppendToASCII(f); }},
        {"fixed text",
         [](TQuillStringGrid& g, const std::string& f) {
             TIntList widths(0, 0);
             g.SaveToFixed(f, widths);
         }},
        {"text grid file", [](TQuillStringGrid& g, const std::string& f) { g.SaveToFile(f); }},
        {"text grid stream",
         [](TQuillStringGrid& g, const std::string& f) {
             TMemoryStream stream;
             g.SaveToStream(stream);
             stream.SaveToFile(f);
         }},
        {"xml", [](TQuillStringGrid& g, const std::string& f) { g.SaveToXML(f, "l", "r"); }},
        {"xml with empty cells", [](TQuillStringGrid& g, const std::string& f) { g.SaveToXML(f, "l", "r", nullptr, true); }},
        {"clipboard",
         [](TQuillStringGrid& g, const std::string& f) {
             g.CopyToClipBoard();
             WriteFile(f, Clipboard()->AsText());
         }},
    };
}

// The exports that write a table cell for every cell of the grid.
const std::vector<TTextExport>& TableExports()
{
    static const std::vector<TTextExport> exports = {
        {"html", [](TQuillStringGrid& g, const std::string& f) { g.SaveToHTML(f); }},
        {"rtf document", [](TQuillStringGrid& g, const std::string& f) { g.SaveToDOC(f, true); }},
    };
    return exports;
}

// "NULL AS n1, NULL AS n2, ..." for Count columns of a view.
std::string NullColumns(int Count)
{
    std::string columns;
    for (int n = 1; n <= Count; ++n) columns += (n > 1 ? ", NULL AS n" : "NULL AS n") + std::to_string(n);
    return columns;
}

} // namespace

TEST_F(HostileFilesTest, SparseFilesTakeMemoryForTheirCellsOnly)
{
    struct Case {
        const char* Name;
        std::string File;
        std::function<void(TQuillStringGrid&, const std::string&)> Load;
        int LastCol, LastRow;
    };
    // A grid of 4000 x 4000 with one cell per row: a slot per column would take 512 MB.
    const auto far = [](int r) { return "3999," + std::to_string(r) + ",x\r\n"; };
    const Case cases[] = {
        {"text file, one cell per row at the far right", "4000,4000\r\n" + RepeatLines(4000, far),
         [](TQuillStringGrid& g, const std::string& f) { g.LoadFromFile(f); }, 3999, 3999},
        {"CSV of a wide header and narrow rows", std::string(4000, ',') + "\r\n" + RepeatLines(4000, [](int) { return "x\r\n"; }),
         [](TQuillStringGrid& g, const std::string& f) { g.LoadFromCSV(f); }, 0, 4000},
        {"XML of far fields", "<l>" + RepeatLines(4000, [](int) { return "<r><FIELD3999>x</FIELD3999></r>"; }) + "</l>",
         [](TQuillStringGrid& g, const std::string& f) { g.LoadFromXML(f); }, 3999, 3999},
    };
    for (const Case& c : cases) {
        WriteFile(Dir / "sparse", c.File);
        auto grid = NewGrid();
        std::size_t taken = 0;
        ASSERT_NO_THROW(taken = HeapTakenBy([&] { c.Load(*grid, Dir / "sparse"); })) << c.Name;
        EXPECT_EQ(grid->Cells(c.LastCol, c.LastRow), "x") << c.Name;
        // A few hundred bytes a cell and row at most, never a slot per column.
        EXPECT_LT(taken, 64u << 20) << c.Name << ": " << (taken >> 20) << " MB for a file of " << (c.File.size() >> 10) << " KB";
        // Saving visits every cell of the size, once.
        ASSERT_NO_THROW(HeapTakenBy([&] { grid->SaveToFile(Dir / "back.txt"); })) << c.Name;
    }
}

TEST_F(HostileFilesTest, ClaimsOfSizesNoFileCanHoldAreRefused)
{
    std::string binary;
    grid::files::TBinRecordWriter writer(binary);
    writer.Begin("TGridPropIO");
    writer.Int("ColCount", 100000);
    writer.Int("RowCount", 10000000);
    writer.End();
    struct Case {
        const char* Name;
        std::string File;
        std::function<void(TQuillStringGrid&, const std::string&)> Load;
    };
    const Case cases[] = {
        {"text file of 10^12 cells", "100000,10000000\r\n0,0,x\r\n",
         [](TQuillStringGrid& g, const std::string& f) { g.LoadFromFile(f); }},
        {"binary stream of 10^12 cells", binary, [](TQuillStringGrid& g, const std::string& f) { g.LoadFromBinFile(f); }},
    };
    for (const Case& c : cases) {
        WriteFile(Dir / "claim", c.File);
        auto grid = NewGrid();
        grid->SetColCount(3);
        grid->SetRowCount(3);
        grid->SetCells(1, 1, "kept");
        EXPECT_ANY_THROW(HeapTakenBy([&] { c.Load(*grid, Dir / "claim"); })) << c.Name;
        EXPECT_EQ(grid->Cells(1, 1), "kept") << c.Name;
        EXPECT_LE(static_cast<long long>(grid->ColCount()) * grid->RowCount(), 100'000'000LL) << c.Name;
    }
}

// A text's characters that mean something to HTML, CSS or RTF stay text there.
TEST_F(HostileFilesTest, HostileNamesAndTextsStayTextInEveryExport)
{
    const std::string hostile[] = {
        "x}</style><script>alert(1)</script>",
        "Arial; } body { background: url(javascript:alert(1)) } .c {",
        "\"><img src=x onerror=alert(1)>",
        "</STYLE ><SCRIPT>alert(1)</SCRIPT>",
        "}{\\object\\objemb{\\*\\objdata 01}}\\par{",
        "a\\'e9\\u9731?\\\\ {}",
        std::string("nul\0byte\x01", 10),
    };
    const auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const auto count = [](const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
        return n;
    };
    for (const std::string& text : hostile) {
        auto grid = NewGrid();
        grid->SetColCount(2);
        grid->SetRowCount(2);
        grid->SetCells(1, 1, text);
        grid->SetFontNames(1, 1, text);
        grid->SetFontNames(0, 0, text);

        const std::string html = lower(grid->SaveToHTMLString());
        EXPECT_EQ(count(html, "<script"), 0u) << text << "\n" << html;
        EXPECT_EQ(count(html, "<img"), 0u) << text << "\n" << html;
        EXPECT_EQ(count(html, "<style"), 1u) << text << "\n" << html;
        EXPECT_EQ(count(html, "</style"), 1u) << text << "\n" << html;
        // The style sheet is rules of one declaration list each: no name opens or ends a rule.
        const std::string sheet = html.substr(html.find("<style>"), html.find("</style>") - html.find("<style>"));
        EXPECT_EQ(count(sheet, "{"), count(sheet, ".c")) << text << "\n" << sheet;
        EXPECT_EQ(count(sheet, "}"), count(sheet, ".c")) << text << "\n" << sheet;

        // The RTF document's groups close where they open, and no text becomes a control word.
        grid->SaveToDOC(Dir / "export.rtf", true);
        const std::string rtf = testsupport::ReadFile(Dir / "export.rtf");
        int depth = 0, lowest = 0;
        for (std::size_t i = 0; i < rtf.size(); ++i) {
            if (rtf[i] == '\\') {
                ++i;
                continue;
            }
            if (rtf[i] == '{') ++depth;
            if (rtf[i] == '}') lowest = std::min(lowest, --depth);
            EXPECT_TRUE(depth > 0 || i + 2 >= rtf.size()) << text << ": the document ends early at " << i;
        }
        EXPECT_EQ(depth, 0) << text;
        EXPECT_EQ(lowest, 0) << text;
        EXPECT_EQ(rtf.find("{\\object"), std::string::npos) << text;
    }
}

// A small database whose views never end, or give a million records of
// NULLs: the import stops at its bounds, or when the person cancels, with a
// message naming the file, the table and the bound.
TEST_F(HostileFilesTest, DatabaseImportsStopAtTheirBounds)
{
    const std::string db = Dir / "endless.sqlite";
    std::string out;
    ASSERT_EQ(0, testsupport::RunCommand(
                     "sqlite3 " + db +
                         " 'CREATE VIEW endless AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c)"
                         " SELECT x, hex(zeroblob(100)) AS pad FROM c;"
                         " CREATE VIEW spin AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c)"
                         " SELECT x FROM c WHERE x < 0;"
                         " CREATE VIEW padded AS SELECT * FROM endless LIMIT 10000;"
                         " CREATE VIEW nulls AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c"
                         " WHERE x < 1000000) SELECT " + NullColumns(50) + " FROM c;'",
                     &out))
        << out;
    grid::files::TDatabaseImportLimits& limits = grid::files::DatabaseImportLimits();
    const grid::files::TDatabaseImportLimits saved = limits;
    struct Case {
        const char* Name;
        const char* View;
        std::function<void()> Bound;
        const char* Message;
    };
    int progressCalls = 0;
    const Case cases[] = {
        {"rows", "endless", [&] { limits.MostRows = 1000; }, "more than 1000 rows"},
        {"bytes", "padded", [&] { limits.MostBytes = 100000; }, "more than 100000 bytes"},
        {"time", "spin", [&] { limits.MostSeconds = 0.2; }, "longer than 0.2 seconds"},
        // NULL fields cost no byte: the cells are bounded all the same.
        {"cells", "nulls", [&] { limits.MostCells = 10000; }, "table nulls gives more than 10000 cells"},
        {"cancel", "spin",
         [&] {
             limits.Progress = [&](double Share) {
                 EXPECT_GE(Share, 0.0);
                 EXPECT_LE(Share, 1.0);
                 return ++progressCalls == 3;
             };
         },
         "cancelled"},
    };
    for (const Case& c : cases) {
        limits = saved;
        c.Bound();
        auto grid = NewGrid();
        grid->SetColCount(2);
        grid->SetRowCount(2);
        grid->SetCells(1, 1, "kept");
        int shown = 0;
        grid->OnFileProgress = [&](TObject*, int) { ++shown; };
        std::string message;
        try {
            grid->LoadFromMDBTable(db, c.View);
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_NE(message.find(c.Message), std::string::npos) << c.Name << ": " << message;
        EXPECT_NE(message.find(db), std::string::npos) << c.Name << ": " << message;
        EXPECT_EQ(grid->Cells(1, 1), "kept") << c.Name;
        EXPECT_GT(shown, 0) << c.Name << ": the grid shows the import's progress";
    }
    limits = saved;
    EXPECT_EQ(progressCalls, 3);
}

// A table past the grid's cell bound is refused from its count, before any
// of it is read: refusing a view of 50 fields by 400,000 records (20 million
// cells, no byte of them stored) takes a few megabytes, not the 0.6 GB its
// records up to the bound would; an Access table is refused from the count of
// records it declares.
TEST_F(HostileFilesTest, ATablePastTheCellBoundIsRefusedBeforeItIsRead)
{
    const std::string db = Dir / "wide.sqlite";
    std::string out;
    ASSERT_EQ(0, testsupport::RunCommand("sqlite3 " + db +
                                             " 'CREATE VIEW wide AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1"
                                             " FROM c WHERE x < 400000) SELECT " + NullColumns(50) + " FROM c;'",
                                         &out))
        << out;
    struct Case {
        const char* Name;
        std::function<void(TQuillStringGrid&)> Load;
    };
    const Case cases[] = {
        {"table", [&](TQuillStringGrid& g) { g.LoadFromMDBTable(db, "wide"); }},
        {"query", [&](TQuillStringGrid& g) { g.LoadFromMDBSQL(db, "SELECT * FROM wide; -- all of it"); }},
    };
    for (const Case& c : cases) {
        auto grid = NewGrid();
        std::string message;
        HeapTakenBy(
            [&] {
                try {
                    c.Load(*grid);
                } catch (const EQuillGridError& e) {
                    message = e.Message();
                }
            },
            std::size_t{128} << 20);
        EXPECT_NE(message.find(db), std::string::npos) << c.Name << ": " << message;
        EXPECT_NE(message.find("more than 16777216 cells (the grid's cell bound)"), std::string::npos)
            << c.Name << ": " << message;
    }
    // A query the count cannot wrap is bounded as it is read.
    auto grid = NewGrid();
    grid->LoadFromMDBSQL(db, "PRAGMA table_info(wide)");
    EXPECT_EQ(grid->Cells(1, 49), "n50");

    REQUIRE_PEER("access-sample");
    std::string bytes = testsupport::ReadFile(testsupport::AccessSample());
    // The record count in the definition of table Fruit (37 records of 11 fields).
    constexpr std::size_t kFruitRecords = 0x18010;
    ASSERT_GT(bytes.size(), kFruitRecords + 4);
    ASSERT_EQ(bytes.substr(kFruitRecords, 4), std::string("\x25\0\0\0", 4));
    bytes.replace(kFruitRecords, 4, std::string("\x80\x84\x1e\0", 4));
    WriteFile(Dir / "declared.mdb", bytes);
    std::string message;
    try {
        grid->LoadFromMDBTable(Dir / "declared.mdb", "Fruit");
    } catch (const EQuillGridError& e) {
        message = e.Message();
    }
    EXPECT_NE(message.find(Dir / "declared.mdb"), std::string::npos) << message;
    EXPECT_NE(message.find("table Fruit declares 2000000 records of 11 fields, more than 16777216 cells"), std::string::npos)
        << message;
}

// A kilobyte database whose catalog record declares gigabytes: the import
// refuses the record, naming the file and the size, before the database
// library sizes its work by it (tens of megabytes and half a second per open,
// growing with the size declared); a size the file can hold is left to the
// library, and a sound database still imports.
TEST_F(HostileFilesTest, ADatabaseRecordDeclaringMoreThanItsFileIsRefused)
{
    const std::string damaged =
        testsupport::ReadFile(VISTRA_SOURCE_DIR "/fuzz/corpus/FuzzSqliteImport/timeout-4a4d21baa19932a86683b34cc99c5c595b0ac7e3");
    // Where the damaged record's size (nine bytes) and row number (one byte) are.
    constexpr std::size_t kSizeAt = 0x1b2;
    ASSERT_EQ(damaged.size(), 1260u);
    ASSERT_EQ(damaged[kSizeAt + 9], 0x20);
    // The same file with the record declaring Size: eight bytes of size and two of the row number.
    const auto declaring = [&](std::uint64_t Size) {
        std::string bytes = damaged;
        for (std::size_t i = 0; i < 8; ++i)
            bytes[kSizeAt + i] = static_cast<char>((Size >> (7 * (7 - i)) & 0x7f) | (i < 7 ? 0x80 : 0));
        bytes[kSizeAt + 8] = static_cast<char>(0x80);
        return bytes;
    };
    struct Case {
        std::string Bytes;
        const char* Message;
    };
    const Case cases[] = {
        {damaged, "declares 8572984159605834839 bytes, more than the whole file holds (1260 bytes)"},
        {declaring(41'133'787), "declares 41133787 bytes"},
        {declaring(411'340'819), "declares 411340819 bytes"},
        {declaring(4'113'408'599), "declares 4113408599 bytes"},
        {declaring(1'261), "declares 1261 bytes"},
        {declaring(1'000), "malformed"},
    };
    for (const Case& c : cases) {
        WriteFile(Dir / "damaged.sqlite", c.Bytes);
        auto grid = NewGrid();
        grid->SetColCount(2);
        grid->SetRowCount(2);
        grid->SetCells(1, 1, "kept");
        std::string message;
        try {
            grid->LoadFromMDBTable(Dir / "damaged.sqlite", "t");
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_NE(message.find(c.Message), std::string::npos) << message;
        EXPECT_NE(message.find(Dir / "damaged.sqlite"), std::string::npos) << message;
        EXPECT_EQ(grid->Cells(1, 1), "kept") << c.Message;
    }
    // Sound files, one with a catalog of many pages, import as before.
    for (const char* sound : {"import.sqlite", "import-catalog.sqlite"}) {
        auto grid = NewGrid();
        grid->LoadFromMDBTable(std::string(VISTRA_SOURCE_DIR "/fuzz/seeds/") + sound, "t");
        EXPECT_EQ(grid->Cells(0, 0), "Apple") << sound;
    }
    EXPECT_EQ(grid::files::DatabaseTableNames(VISTRA_SOURCE_DIR "/fuzz/seeds/import-catalog.sqlite").size(), 42u);
}

// A grid whose size a small file declared saves the cells it holds, not the
// size; a size the file format cannot hold is refused, naming file and size.
TEST_F(HostileFilesTest, SavesFollowTheCellsNotTheDeclaredSize)
{
    WriteFile(Dir / "wide.xml", FarFields(99990));
    auto grid = NewGridOf<TCountingGrid>();
    grid->LoadFromXML(Dir / "wide.xml");
    ASSERT_EQ(grid->ColCount(), 99991);
    grid->SetCells(5, 3, "near");
    grid->Shown = 0;
    grid->SaveToBinFile(Dir / "wide.grid");
    EXPECT_LT(std::filesystem::file_size(Dir / "wide.grid"), std::uintmax_t{1} << 20);
    // The filled cells and the first, which places the cells, are read.
    EXPECT_EQ(grid->Shown, 22);
    auto back = NewGrid();
    back->LoadFromBinFile(Dir / "wide.grid");
    EXPECT_EQ(back->ColCount(), 99991);
    EXPECT_EQ(back->RowCount(), grid->RowCount());
    EXPECT_EQ(back->Cells(99990, 19), "x");
    EXPECT_EQ(back->Cells(5, 3), "near");
    EXPECT_EQ(back->Cells(6, 3), "");

    WriteFile(Dir / "wider.xml", FarFields(999999));
    grid->LoadFromXML(Dir / "wider.xml");
    ASSERT_EQ(grid->ColCount(), 1000000);
    WriteFile(Dir / "kept.grid", "old");
    try {
        grid->SaveToBinFile(Dir / "kept.grid");
        FAIL() << "a grid of a million columns saved";
    } catch (const EQuillGridError& e) {
        EXPECT_NE(e.Message().find(Dir / "kept.grid"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("1000000 columns and 20 rows"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(testsupport::ReadFile(Dir / "kept.grid"), "old");
    // Formats that write every cell refuse such a table too, before they start
    // a workbook or touch the file or the clipboard.
    struct Table {
        const char* Name;
        std::function<void(const std::string&)> Save;
        bool ToClipboard = false;
    };
    const Table tables[] = {
        {"html", [&](const std::string& f) { grid->SaveToHTML(f, false); }},
        {"rtf document", [&](const std::string& f) { grid->SaveToDOC(f, true); }},
        {"rtf appended", [&](const std::string& f) { grid->AppendToDoc(f, ""); }},
        {"workbook", [&](const std::string& f) { grid->SaveToXLS(f, true); }},
        {"workbook sheet", [&](const std::string& f) { grid->SaveToXLSSheet(f, "Sheet 2"); }},
        {"rtf clipboard", [&](const std::string&) { grid->CopyToClipBoardAsRTF(); }, true},
    };
    for (const Table& table : tables) {
        try {
            table.Save(Dir / "kept.grid");
            ADD_FAILURE() << table.Name << ": a table of a million columns saved";
        } catch (const EQuillGridError& e) {
            const std::string where = table.ToClipboard ? "the clipboard" : Dir / "kept.grid";
            EXPECT_NE(e.Message().find(where), std::string::npos) << table.Name << ": " << e.Message();
            EXPECT_NE(e.Message().find("1000000 columns and 20 rows"), std::string::npos) << table.Name << ": " << e.Message();
        }
    }
    EXPECT_EQ(testsupport::ReadFile(Dir / "kept.grid"), "old");
}

// One changed byte of a sound Access database (a property record of length
// 0 in its catalog) held the catalog read in place, growing or spinning: it
// fails now, at once, naming the file and what is damaged.
TEST_F(HostileFilesTest, ADamagedAccessCatalogIsAnErrorNotAnEndlessRead)
{
    REQUIRE_PEER("access-sample");
    std::string bytes = testsupport::ReadFile(testsupport::AccessSample());
    // The first property record of the catalog's first object's properties.
    constexpr std::size_t kRecordLength = 57691;
    ASSERT_GT(bytes.size(), kRecordLength);
    ASSERT_NE(bytes[kRecordLength], '\0');
    bytes[kRecordLength] = '\0';
    WriteFile(Dir / "damaged.mdb", bytes);
    auto grid = NewGrid();
    auto load = std::async(std::launch::async, [&] {
        try {
            grid->LoadFromMDBTable(Dir / "damaged.mdb", "Fruit");
        } catch (const EQuillGridError& e) {
            return e.Message();
        }
        return std::string("loaded");
    });
    if (load.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the catalog read does not end";
        std::_Exit(1);
    }
    const std::string message = load.get();
    EXPECT_NE(message.find(Dir / "damaged.mdb"), std::string::npos) << message;
    EXPECT_NE(message.find("a property block is damaged"), std::string::npos) << message;
}

// The text exports ask only the cells that hold something: a grid declaring
// a million columns exports its few cells to XML, and the formats that write
// every column refuse the size before they ask any cell or touch the file.
TEST_F(HostileFilesTest, TextExportsAskTheFilledCellsOnly)
{
    WriteFile(Dir / "wider.xml", FarFields(999999));
    auto counting = NewGridOf<TCountingGrid>();
    TCountingGrid& grid = *counting;
    grid.LoadFromXML(Dir / "wider.xml");
    ASSERT_EQ(grid.ColCount(), 1000000);
    grid.SetCells(2, 1, "near");

    grid.SaveToXML(Dir / "back.xml", "l", "r");
    EXPECT_EQ(grid.Asked, 21);
    EXPECT_LT(std::filesystem::file_size(Dir / "back.xml"), std::uintmax_t{4096});
    auto back = NewGrid();
    back->LoadFromXML(Dir / "back.xml");
    EXPECT_EQ(back->Cells(999999, 19), "x");
    EXPECT_EQ(back->Cells(2, 1), "near");

    for (const TTextExport& save : TextExports()) {
        if (std::string(save.Name) == "xml") continue;
        WriteFile(Dir / "kept", "old\r\n");
        grid.Asked = 0;
        try {
            save.Save(grid, Dir / "kept");
            ADD_FAILURE() << save.Name << ": a table of a million columns saved";
        } catch (const EQuillGridError& e) {
            const std::string name = save.Name;
            const std::string where = name == "text grid stream" ? "stream" : name == "clipboard" ? name : Dir / "kept";
            EXPECT_NE(e.Message().find(where), std::string::npos) << save.Name << ": " << e.Message();
            EXPECT_NE(e.Message().find("1000000 columns and 20 rows"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(grid.Asked, 0) << save.Name;
        EXPECT_EQ(testsupport::ReadFile(Dir / "kept"), "old\r\n") << save.Name;
    }
}

// Within the bounds, the text tables still write every column: the empty
// cells between the filled ones are the blanks and delimiters they always
// were, without asking those cells.
TEST_F(HostileFilesTest, TextTablesFillTheEmptyColumnsWithoutAskingThem)
{
    WriteFile(Dir / "wide.xml", FarFields(99990));
    auto counting = NewGridOf<TCountingGrid>();
    TCountingGrid& grid = *counting;
    grid.LoadFromXML(Dir / "wide.xml");
    ASSERT_EQ(grid.ColCount(), 99991);
    grid.SetCells(2, 1, "near");
    const auto secondLine = [](const std::string& Text) {
        const std::size_t first = Text.find("\r\n") + 2;
        return Text.substr(first, Text.find("\r\n", first) - first);
    };

    grid.SaveToCSV(Dir / "wide.csv", false);
    EXPECT_EQ(grid.Asked, 21);
    EXPECT_EQ(secondLine(testsupport::ReadFile(Dir / "wide.csv")), ",,near" + std::string(99988, ',') + "x");

    // Columns as wide as their longest text and a blank; fixed widths of the longest text and one.
    const std::string padded = "  near " + std::string(99987, ' ') + "x ";
    grid.Asked = 0;
    grid.SaveToASCII(Dir / "wide.asc");
    EXPECT_EQ(grid.Asked, 42);
    EXPECT_EQ(secondLine(testsupport::ReadFile(Dir / "wide.asc")), padded);
    TIntList widths(0, 0);
    grid.SaveToFixed(Dir / "wide.fix", widths);
    EXPECT_EQ(secondLine(testsupport::ReadFile(Dir / "wide.fix")), padded);

    grid.Asked = 0;
    grid.SaveToFile(Dir / "wide.txt");
    EXPECT_EQ(grid.Asked, 21);
    auto back = NewGrid();
    back->LoadFromFile(Dir / "wide.txt");
    EXPECT_EQ(back->ColCount(), 99991);
    EXPECT_EQ(back->Cells(2, 1), "near");
    EXPECT_EQ(back->Cells(99990, 19), "x");
}

// The HTML and RTF tables write a table cell for each of 10,000 columns and
// 20 rows, asking only the 21 filled cells for their texts.
TEST_F(HostileFilesTest, TableExportsAskTheFilledCellsOnly)
{
    WriteFile(Dir / "wide.xml", FarFields(9999));
    auto counting = NewGridOf<TCountingGrid>();
    TCountingGrid& grid = *counting;
    grid.LoadFromXML(Dir / "wide.xml");
    grid.SetCells(2, 1, "near");
    for (const TTextExport& save : TableExports()) {
        grid.Asked = 0;
        save.Save(grid, Dir / "wide.out");
        EXPECT_EQ(grid.Asked, 21) << save.Name;
        const std::string written = testsupport::ReadFile(Dir / "wide.out");
        EXPECT_NE(written.find("near"), std::string::npos) << save.Name;
    }
}

// The table cells of the cells that hold nothing are made once per column and
// kind of row, yet come out as asking each cell's look: printed bands, a
// disabled row, cells with colours and alignments of their own, fixed rows,
// columns and footers, the heading of the current row, a merged area, numbers
// aligned right. A colour event makes the grid ask every cell, as before, and
// serves as the measure.
TEST_F(HostileFilesTest, TableExportsWriteEmptyCellsAsAskingEachCellsLook)
{
    auto grid = NewGrid();
    grid->SetColCount(7);
    grid->SetRowCount(14);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetFixedFooters(1);
    grid->SetFixedRightCols(1);
    for (int c = 0; c < 7; ++c) grid->SetCells(c, 0, "h" + std::to_string(c));
    grid->SetCells(2, 2, "12.5");
    grid->SetCells(4, 9, "text");
    grid->SetColors(3, 4, clRed);
    grid->SetAlignments(5, 5, taCenter);
    grid->MergeCells(2, 7, 2, 2);
    grid->SetRowEnabled(6, false);
    grid->Bands().SetActive(true);
    grid->Bands().SetPrint(true);
    grid->Bands().SetPrimaryLength(2);
    grid->Bands().SetPrimaryColor(clYellow);
    grid->SetActiveCellShow(true);
    grid->SetAutoNumAlign(true);
    grid->SetRow(3);
    for (const TTextExport& save : TableExports()) {
        const std::string kept = Dir / "kept", asked = Dir / "asked";
        grid->OnGetCellPrintColor = nullptr;
        save.Save(*grid, kept);
        grid->OnGetCellPrintColor = [](TObject*, int, int, TGridDrawState, TBrush*, TFont*) {};
        save.Save(*grid, asked);
        grid->OnGetCellPrintColor = nullptr;
        EXPECT_EQ(testsupport::ReadFile(kept), testsupport::ReadFile(asked)) << save.Name;
    }
}

// A Cut clears what its rectangle holds, visiting only the cells that hold
// something: over 99,991 columns and 20 rows it asks whether a cell may be
// edited of the 21 filled cells and the check box, not of two million.
TEST_F(HostileFilesTest, ACutVisitsTheFilledCellsOnly)
{
    WriteFile(Dir / "wide.xml", FarFields(99990));
    auto grid = NewGrid();
    grid->LoadFromXML(Dir / "wide.xml");
    grid->SetCells(2, 1, "near");
    grid->AddCheckBox(5, 3, true, false);
    TGridOptions options = grid->Options();
    options.Include(goEditing);
    grid->SetOptions(options);
    int asked = 0;
    grid->OnCanEditCell = [&](TObject*, int, int, bool&) { ++asked; };

    grid->CutToClipboard();
    EXPECT_EQ(asked, 22);
    for (const auto& [col, row] : {std::pair{2, 1}, {99990, 0}, {99990, 19}})
        EXPECT_EQ(grid->Cells(col, row), "") << col << ", " << row;
    EXPECT_FALSE(grid->IsChecked(5, 3));
    const std::string cut = Clipboard()->AsText();
    EXPECT_NE(cut.find("near"), std::string::npos);
    EXPECT_EQ(std::count(cut.begin(), cut.end(), 'x'), 20);
}

// Asking only the filled cells writes what asking every cell writes: shown or
// stored texts, hidden columns saved or not, fixed cells, a check box in an
// empty cell, a merged area and line breaks, in every text export. A program's OnSaveCell is
// asked for every cell, as before, and serves as the measure here.
TEST_F(HostileFilesTest, TextExportsWriteTheSameAsAskingEveryCell)
{
    auto grid = NewGrid();
    grid->SetColCount(7);
    grid->SetRowCount(6);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    for (int c = 0; c < 7; ++c)
        grid->SetCells(c, 0, "h" + std::to_string(c));
    grid->SetCells(1, 1, "a,b");
    grid->SetCells(3, 1, "two\r\nlines");
    grid->SetCells(2, 2, "hidden");
    grid->SetCells(6, 4, "last");
    grid->SetCells(0, 5, "\"q\"");
    grid->AddCheckBox(4, 3, true, false);
    grid->MergeCells(1, 4, 2, 2);
    grid->HideColumn(2);
    std::vector<TTextExport> exports = TextExports();
    exports.insert(exports.end(), TableExports().begin(), TableExports().end());
    for (const auto& [shownTexts, hiddenCells] : {std::pair{true, false}, {true, true}, {false, false}}) {
        grid->SetSaveVirtCells(shownTexts);
        grid->SetSaveHiddenCells(hiddenCells);
        for (const TTextExport& save : exports) {
            const std::string filled = Dir / "filled", every = Dir / "every";
            std::filesystem::remove(filled);
            std::filesystem::remove(every);
            WriteFile(filled, "");
            WriteFile(every, "");
            grid->OnSaveCell = nullptr;
            save.Save(*grid, filled);
            grid->OnSaveCell = [](TObject*, int, int, std::string&) {};
            save.Save(*grid, every);
            grid->OnSaveCell = nullptr;
            EXPECT_EQ(testsupport::ReadFile(filled), testsupport::ReadFile(every))
                << save.Name << (shownTexts ? ", shown texts" : ", stored texts")
                << (hiddenCells ? ", hidden cells saved" : "");
        }
    }
}

// A grid declaring 100 columns by a million rows holding one cell: every
// export that would write each of its cells (a delimiter, blanks, a
// workbook's cell) refuses it before it touches the file, naming the file
// and the size; those that write the filled cells only, or a row's run of
// empty cells as one table cell or none, still save it.
TEST_F(HostileFilesTest, ATallDeclaredTableIsRefusedWhereEachCellWouldBeWritten)
{
    auto grid = NewGrid();
    grid->SetColCount(100);
    grid->SetRowCount(1000000);
    grid->SetCells(5, 5, "x");
    std::vector<TTextExport> exports = TextExports();
    exports.insert(exports.end(), TableExports().begin(), TableExports().end());
    exports.push_back({"workbook", [](TQuillStringGrid& g, const std::string& f) { g.SaveToXLS(f, true); }});
    const std::set<std::string> written = {"text grid file", "text grid stream", "xml", "xml with empty cells", "html",
                                           "rtf document"};
    for (const TTextExport& save : exports) {
        if (std::string(save.Name) == "clipboard") continue;
        WriteFile(Dir / "kept", "old\r\n");
        std::string message;
        try {
            save.Save(*grid, Dir / "kept");
        } catch (const EQuillGridError& e) {
            message = e.Message();
        }
        if (written.count(save.Name)) {
            EXPECT_EQ(message, "") << save.Name;
            EXPECT_NE(testsupport::ReadFile(Dir / "kept").find('x'), std::string::npos) << save.Name;
            continue;
        }
        EXPECT_NE(message.find(Dir / "kept"), std::string::npos) << save.Name << ": " << message;
        EXPECT_NE(message.find("100 columns and 1000000 rows"), std::string::npos) << save.Name << ": " << message;
        EXPECT_EQ(testsupport::ReadFile(Dir / "kept"), "old\r\n") << save.Name;
    }
}

// HTML, RTF and XML with its empty cells are bounded by the cells they write:
// a row's long run of empty cells counts as the one table cell it is written
// as (or the nothing a record leaves out), so 200,000 rows each holding its
// last cell of 100 write two table cells a row; but XML writes the 99 empty
// fields before each, and a table whose cells' looks an event gives one by
// one writes each cell. Such exports are refused before they touch the file.
TEST_F(HostileFilesTest, TablesAreBoundedByTheCellsTheyWrite)
{
    auto grid = NewGrid();
    grid->SetColCount(100);
    grid->SetRowCount(200000);
    for (int r = 0; r < grid->RowCount(); ++r) grid->SetCells(99, r, "x");
    struct Case {
        const char* Name;
        bool LooksPerCell;
        bool Refused;
    } cases[] = {{"html", false, false},       {"rtf document", false, false},
                 {"xml with empty cells", false, true}, {"html", true, true},
                 {"rtf document", true, true}};
    std::vector<TTextExport> exports = TextExports();
    exports.insert(exports.end(), TableExports().begin(), TableExports().end());
    for (const Case& c : cases) {
        const std::string name = std::string(c.Name) + (c.LooksPerCell ? ", looks per cell" : "");
        const auto save = std::find_if(exports.begin(), exports.end(), [&](const TTextExport& e) { return e.Name == std::string(c.Name); });
        ASSERT_NE(save, exports.end()) << name;
        grid->OnGetCellColor = nullptr;
        if (c.LooksPerCell) grid->OnGetCellColor = [](TObject*, int, int, TGridDrawState, TBrush*, TFont*) {};
        WriteFile(Dir / "kept", "old\r\n");
        std::string message;
        try {
            save->Save(*grid, Dir / "kept");
        } catch (const EQuillGridError& e) {
            message = e.Message();
        }
        if (!c.Refused) {
            EXPECT_EQ(message, "") << name;
            EXPECT_LT(std::filesystem::file_size(Dir / "kept"), std::uintmax_t{300} * grid->RowCount()) << name;
            continue;
        }
        EXPECT_NE(message.find(Dir / "kept"), std::string::npos) << name << ": " << message;
        EXPECT_NE(message.find("100 columns and 200000 rows"), std::string::npos) << name << ": " << message;
        EXPECT_NE(message.find("more than 16777216"), std::string::npos) << name << ": " << message;
        EXPECT_EQ(testsupport::ReadFile(Dir / "kept"), "old\r\n") << name;
    }
}

// Copying a whole sheet that holds two cells asks those cells alone and costs a
// tab per empty field and a line end per row, whatever the sheet's size; a copy
// whose empty fields alone would pass the clipboard's bounds, or whose every
// cell is asked, is refused with a message before the clipboard changes.
TEST_F(HostileFilesTest, CopyingASheetCostsItsFilledCellsAndACopyPastTheBoundsIsRefused)
{
    const auto sheet = [this](int Cols, int Rows) {
        auto grid = NewGridOf<TQuillStringGrid>();
        grid->SetColCount(Cols);
        grid->SetRowCount(Rows);
        TGridOptions options = grid->Options();
        options.Include(goRangeSelect);
        grid->SetOptions(options);
        grid->SetSelection({0, 0, Cols - 1, Rows - 1});
        return grid;
    };
    struct Sheet {
        int Cols;
        int Rows;
    } sheets[] = {{255, 65535}, {1000, 20000}};
    for (const Sheet& c : sheets) {
        const std::string name = std::to_string(c.Cols) + " x " + std::to_string(c.Rows);
        auto grid = sheet(c.Cols, c.Rows);
        grid->SetCells(2, 1, "a");
        grid->SetCells(c.Cols - 1, c.Rows - 1, "z");
        std::size_t taken = 0;
        ASSERT_NO_THROW(taken = HeapTakenBy([&] { grid->CopySelectionToClipboard(); })) << name;
        const std::string text = Clipboard()->AsText();
        const std::size_t rowBytes = static_cast<std::size_t>(c.Cols) - 1 + 2;
        EXPECT_EQ(text.substr(rowBytes, 3), "\t\ta") << name;
        EXPECT_EQ(text.size(), rowBytes * c.Rows + 2) << name << ": a tab between fields and a line end a row, and the two cells";
        // An empty row of the table is one cell spanning it.
        EXPECT_LT(Clipboard()->GetAsBytes(RegisterClipboardFormat("HTML Format")).value_or("").size(), 40u * c.Rows + 2048)
            << name;
        // The copy's text and table, a few times over while they are handed on, and not a cell each.
        EXPECT_LT(taken, 4 * text.size() + (std::size_t{16} << 20)) << name << ": " << (taken >> 20) << " MB";
    }

    struct Refused {
        const char* Name;
        int Cols;
        int Rows;
        std::function<void(TQuillStringGrid&)> Fill;
    } refused[] = {
        {"a cell at the far end of each of 2,700 rows of 100,000 columns", 100000, 2700,
         [](TQuillStringGrid& g) {
             for (int r = 0; r < g.RowCount(); ++r) g.SetCells(g.ColCount() - 1, r, "x");
         }},
        {"every cell of 1,000 x 100,000 asked by OnSaveCell", 1000, 100000,
         [](TQuillStringGrid& g) { g.OnSaveCell = [](TObject*, int, int, std::string&) {}; }},
    };
    for (const Refused& c : refused) {
        auto grid = sheet(c.Cols, c.Rows);
        c.Fill(*grid);
        Clipboard()->SetAsText("before");
        try {
            HeapTakenBy([&] { grid->CopySelectionToClipboard(); });
            ADD_FAILURE() << c.Name << ": copied";
        } catch (const EQuillGridError& e) {
            EXPECT_NE(std::string(e.Message()).find("Cannot copy"), std::string::npos) << c.Name << ": " << e.Message();
        }
        EXPECT_EQ(Clipboard()->AsText(), "before") << c.Name;
    }
}

// A pasted cell stream of 40 KB declaring a block of 10,000 x 10,000 cells
// holds records for a few: it is refused before the grid grows or undo takes
// a snapshot. The same stream declaring the block it holds pastes.
TEST_F(HostileFilesTest, APastedCellStreamDeclaringMoreCellsThanItHoldsIsRefused)
{
    const auto stream = [](int Size) {
        std::string sizes;
        for (int i = 0; i < 10000; ++i) sizes += "0,";
        std::string bytes;
        grid::files::TBinRecordWriter writer(bytes);
        writer.Begin("TGridPropIO");
        writer.Int("ColCount", Size);
        writer.Int("RowCount", Size);
        writer.Text("ColWidths", sizes);
        writer.Text("RowHeights", sizes);
        writer.Bool("FullGrid", false);
        writer.End();
        writer.Begin("TGridCellIO");
        writer.Int("Col", 0);
        writer.Int("Row", 0);
        writer.Text("Cell", "x");
        writer.Bool("HasProp", false);
        writer.End();
        return bytes;
    };
    for (const int size : {10000, 1}) {
        auto grid = NewGridOf<TQuillStringGrid>();
        grid->SetColCount(3);
        grid->SetRowCount(3);
        TGridOptions options = grid->Options();
        options.Include(goEditing);
        grid->SetOptions(options);
        grid->Navigation().SetAllowFmtClipboard(true);
        TQuillGridUndoRedo undo(nullptr);
        grid->SetUndoRedo(&undo);
        grid->SetCells(1, 1, "kept");
        Clipboard()->Open();
        Clipboard()->SetAsBytes(RegisterClipboardFormat(grid::GridCellsClipboardFormatName), stream(size));
        Clipboard()->Close();
        grid->SetSelection({0, 0, 0, 0});
        if (size > 1) {
            EXPECT_ANY_THROW(HeapTakenBy([&] { grid->PasteSelectionFromClipboard(); }));
            EXPECT_EQ(grid->ColCount(), 3);
            EXPECT_EQ(grid->RowCount(), 3);
            EXPECT_EQ(grid->Cells(0, 0), "");
        } else {
            ASSERT_NO_THROW(grid->PasteSelectionFromClipboard());
            EXPECT_EQ(grid->Cells(0, 0), "x");
        }
        EXPECT_EQ(grid->Cells(1, 1), "kept");
        grid->SetUndoRedo(nullptr);
    }
}

// A sheet holding its first cell and one far away (a workbook's A1 and IV65536) exports
// at the cost of its rows, not of every empty cell between: a long run of empty cells in
// a row is one HTML table cell spanning them, one RTF cell as wide as their columns, and
// nothing at the end of an XML record after the first. What the cells hold comes back.
TEST_F(HostileFilesTest, ASheetWithOneFarCellExportsAtTheCostOfItsRows)
{
    auto grid = NewGrid();
    grid->SetColCount(256);
    grid->SetRowCount(2000);
    grid->SetCells(0, 0, "first");
    grid->SetCells(255, 1999, "far");
    constexpr std::uintmax_t kFewRows = std::uintmax_t{1} << 20;

    grid->SaveToHTML(Dir / "far.html");
    const std::string html = testsupport::ReadFile(Dir / "far.html");
    EXPECT_LT(html.size(), kFewRows);
    EXPECT_NE(html.find(" COLSPAN=\"255\" nowrap>&nbsp;</td>\r\n</TR>"), std::string::npos) << "the first row's rest";
    EXPECT_NE(html.find(" COLSPAN=\"256\" nowrap>&nbsp;</td>"), std::string::npos) << "an empty row";
    EXPECT_NE(html.find(">far</td>\r\n</TR>\r\n</TABLE>"), std::string::npos);

    grid->SaveToDOC(Dir / "far.rtf", true);
    const std::string rtf = testsupport::ReadFile(Dir / "far.rtf");
    EXPECT_LT(rtf.size(), kFewRows);
    EXPECT_NE(rtf.find("\\cellx" + std::to_string(256 * grid->ColWidths(0) * 15) + "\n"), std::string::npos);
    EXPECT_NE(rtf.find(" first\\cell\n"), std::string::npos);
    EXPECT_NE(rtf.find(" far\\cell\n\\row\n"), std::string::npos);

    grid::files::SaveGridFile(*grid, Dir / "far.xml");
    EXPECT_LT(std::filesystem::file_size(Dir / "far.xml"), kFewRows);
    auto back = NewGrid();
    grid::files::LoadGridFile(*back, Dir / "far.xml");
    EXPECT_EQ(back->ColCount(), 256);
    EXPECT_EQ(back->RowCount(), 2000);
    EXPECT_EQ(back->Cells(0, 0), "first");
    EXPECT_EQ(back->Cells(255, 1999), "far");
}
