// Compound-file reading and writing against independent peers, and hostile
// containers.
#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/tests/XlsTestSupport.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <set>

using namespace xlstest;

namespace {

// Byte i is seed + 7i + i/251, cut to eight bits; with seed 1, byte 0 is 1, byte 1 is 8 and byte
// 251 is 223. Without the i/251 term the sequence would repeat after 256 bytes and all 512-byte
// sectors would look alike. With it, neighbouring sectors differ, so a comparison notices sectors
// that were swapped or read twice.
ByteArray Pattern(std::size_t size, std::uint8_t seed)
{
    ByteArray bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
    return bytes;
}

// A failing peer is recorded as a non-fatal failure and its output is still returned, so the
// calling test goes on to its own comparison.
std::string XlrdValues(const std::string& file)
{
    std::string json;
    EXPECT_EQ(0, RunCommand(PeerCheck("xlrd " + file), &json)) << json;
    return json;
}

// Reads the Workbook stream through our container and writes it back; the
// peers must then find every stream unchanged. Returns olefile's report.
std::string ExpectRoundTrip(const std::string& file, const std::string& out)
{
    // The workbook bytes go back as they were read, so any difference the peers find comes from
    // our reading or from the layout we wrote.
    RewriteWorkbook(file, out, ReadStream(file, u"Workbook"));
    std::string report;
    EXPECT_EQ(0, RunCommand(PeerCheck("compare " + file + " " + out), &report)) << report;
    std::string cfbReport;
    // A second, independent reader must open the copy as well; its output is used just as the
    // failure message.
    EXPECT_EQ(0, RunCommand(CfbTool("read " + out), &cfbReport)) << cfbReport;
    return report;
}

} // namespace

TEST(Ole2File, PeerContainersRoundTripWithOtherStreamsUnchanged)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    REQUIRE_PEER("python3-olefile");
    REQUIRE_PEER("node-cfb");
    REQUIRE_PEER("node-xlsx");
    TempFolder dir;
    const std::string xlwtFile = dir / "xlwt.xls";
    ASSERT_EQ(0, RunCommand(PeerCheck("xlwt " + xlwtFile + " 30 2")));
    const std::string v4File = dir / "v4.xls";
    // Both sizes exceed the 4096-byte cutoff, so the streams lie in normal sectors. With 4096-byte
    // sectors, 9000 bytes take three of them, the last holding 808 bytes, which tests a partly
    // filled sector of the larger size.
    WriteFileBytes(dir / "big.bin", Pattern(9000, 1));
    WriteFileBytes(dir / "other.bin", Pattern(5000, 2));
    ASSERT_EQ(0, RunCommand(PeerCheck("make-v4 " + v4File + " Workbook=" + (dir / "big.bin") + " Other=" +
                               (dir / "other.bin"))));
    struct Case {
        const char* name;
        std::string file;
        // False where the Workbook stream holds pattern bytes: a spreadsheet reader can't open
        // those, so such cases stop at the container checks.
        bool isWorkbook;
    };
    const Case cases[] = {
        {"xlwt: workbook in normal sectors", xlwtFile, true},
        {"LibreOffice: workbook in the mini stream, four more streams", VISTRA_TEST_DATA "/libreoffice.xls", true},
        {"cfb: one stream beside cfb's own", CfbContainer(dir, "cfb.xls", Pattern(6000, 3)), false},
        {"4096-byte sectors", v4File, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = dir / "rewritten.xls";
        ExpectRoundTrip(c.file, out);
        if (c.isWorkbook) {
            // The peer's reading of the input is the expected value, so nothing about the
            // workbook's content has to be written down here.
            EXPECT_EQ(XlrdValues(c.file), XlrdValues(out));
            std::string before;
            std::string after;
            EXPECT_EQ(0, RunCommand(CfbTool("sheets " + c.file), &before)) << before;
            EXPECT_EQ(0, RunCommand(CfbTool("sheets " + out), &after)) << after;
            EXPECT_EQ(before, after);
        }
    }
    // The round trip compares one container with another. These two lines compare our reader with
    // bytes known beforehand, for the replaced stream and for one beside it.
    EXPECT_EQ(Pattern(9000, 1), ReadStream(v4File, u"Workbook"));
    EXPECT_EQ(Pattern(5000, 2), ReadStream(v4File, u"Other"));
}

TEST(Ole2File, LibreOfficeReadsOurRewrittenWorkbook)
{
    REQUIRE_PEER("libreoffice");
    REQUIRE_PEER("python3-olefile");
    REQUIRE_PEER("node-cfb");
    TempFolder dir;
    const std::string out = dir / "ours.xls";
    ExpectRoundTrip(VISTRA_TEST_DATA "/libreoffice.xls", out);
    std::string log;
    // The converter names its result after the input, so ours.xls becomes ours.csv in the output
    // folder. The assertion is fatal because there would be no file to read after a failed
    // conversion.
    ASSERT_EQ(0, RunCommand(testsupport::LibreOffice(dir.Path()) + " --convert-to csv --outdir " + dir.Path() + " " + out,
                     &log))
        << log;
    const ByteArray csv = ReadFileBytes(dir / "ours.csv");
    EXPECT_EQ("Name,Amount,Total\nalpha,1,2\nbeta,2.5,5\ngamma,-3,0.5\n", std::string(csv.begin(), csv.end()));
}

// A 512-byte FAT sector has 128 entries and so maps 64 KB. The header has room for 109 of them,
// about 7.1 MB, and the sheet of 65536 rows has to take the file past that.
TEST(Ole2File, LargeWorkbookNeedsFatIndexSectorsAndRoundTrips)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    REQUIRE_PEER("python3-olefile");
    REQUIRE_PEER("node-cfb");
    TempFolder dir;
    const std::string file = dir / "large.xls";
    ASSERT_EQ(0, RunCommand(PeerCheck("xlwt " + file + " 65536 1")));
    const std::string out = dir / "out.xls";
    const std::string report = ExpectRoundTrip(file, out);
    // Guards the test itself: with a count of 0 the file would have fitted the header's slots and
    // the round trip would have shown nothing about FAT-index sectors.
    EXPECT_EQ(std::string::npos, report.find("\"difat\": 0")) << report;
    std::string values;
    // Reads the last row, at column index 9, so the far end of the sector chain is checked along
    // with the row count. The expected number is 65535 * 10 + 9 plus the fraction .123456789.
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + out +
                         "').sheet_by_index(0); print(s.nrows, s.cell_value(65535, 9))\"",
                     &values));
    EXPECT_EQ("65536 655359.123456789\n", values);
}

TEST(Ole2File, FatSizesAroundTheHeaderSlotLimitAreValid)
{
    REQUIRE_PEER("python3-olefile");
    // 109 FAT sectors fit the header; the 110th needs a FAT-index sector.
    TempFolder dir;
    const std::string file = MakeContainer(dir, "small.xls", Pattern(5000, 4));
    std::set<std::string> difatCounts;
    // 109 FAT sectors hold 109 * 128 = 13952 entries, and the FAT sectors take 109 of these
    // themselves, leaving 13843 for the workbook, the directory and whatever else is stored. 13835
    // workbook sectors leave 8 to spare, while 13852 can't fit. Changing what the small container
    // holds moves the exact limit.
    for (const std::int64_t sectors : {13835, 13842, 13846, 13852}) {
        SCOPED_TRACE(sectors);
        // Ending 100 bytes short of a sector boundary makes the stream's size differ from the size
        // of its sectors: 13835 sectors give 7083420 bytes, not 7083520.
        const ByteArray workbook = Pattern(static_cast<std::size_t>(sectors * 512 - 100), 5);
        const std::string out = dir / "out.xls";
        RewriteWorkbook(file, out, workbook);
        std::string report;
        EXPECT_EQ(0, RunCommand(PeerCheck("olefile " + out), &report)) << report;
        EXPECT_NE(std::string::npos, report.find("\"nonzero_end\": " + std::to_string(workbook.size()))) << report;
        // Keeps the report from the "difat" key to its end. The set compares these tails as text,
        // so nothing that varies with the workbook's size may follow that key in the peer's
        // output.
        difatCounts.insert(report.substr(report.find("\"difat\"")));
        EXPECT_EQ(workbook, ReadStream(out, u"Workbook"));
    }
    // Exactly two different tails among four sizes means that some files did without an index
    // sector and others needed one. If all sizes fell on one side, the set would hold a single
    // entry.
    EXPECT_EQ(2u, difatCounts.size()) << "the sizes should straddle the limit";
}

TEST(Ole2File, WrittenStreamSizes)
{
    REQUIRE_PEER("python3-olefile");
    TempFolder dir;
    const std::string file = VISTRA_TEST_DATA "/libreoffice.xls";
    struct Case {
        std::size_t written;
        std::size_t stored;
    };
    // A short stream is padded to the mini-stream cutoff so it stays in
    // normal sectors.
    for (const Case c : {Case{1, 4096}, Case{4096, 4096}, Case{5000, 5000}}) {
        SCOPED_TRACE(c.written);
        const std::string out = dir / "out.xls";
        RewriteWorkbook(file, out, Pattern(c.written, 6));
        ByteArray expected = Pattern(c.written, 6);
        // Growing the array appends zeros, so a stream written as one byte is expected back as the
        // byte 6 followed by 4095 zeros. The sizes 4096 and 5000 stay as they are, the latter
        // without rounding up to a sector.
        expected.resize(c.stored);
        EXPECT_EQ(expected, ReadStream(out, u"Workbook"));
        std::string report;
        EXPECT_EQ(0, RunCommand(PeerCheck("olefile " + out), &report)) << report;
        // The padded size must also stand in the directory entry, where a peer reads it; a reader
        // that trusted a size of 1 would look for the stream in the mini stream.
        EXPECT_NE(std::string::npos, report.find("\"Workbook\": {\"size\": " + std::to_string(c.stored))) << report;
    }
}

TEST(Ole2File, StreamsBelowAndAtTheCutoff)
{
    REQUIRE_PEER("node-cfb");
    TempFolder dir;
    const std::string streams[] = {dir / "a.bin", dir / "b.bin"};
    // 4095 is the largest size kept in the mini stream and 4096 the smallest kept in normal
    // sectors, so an off-by-one in the cutoff comparison would send one of the two reads to the
    // wrong place.
    WriteFileBytes(streams[0], Pattern(4095, 7));
    WriteFileBytes(streams[1], Pattern(4096, 8));
    const std::string file = dir / "c.xls";
    ASSERT_EQ(0, RunCommand(CfbTool("write " + file + " Small=" + streams[0] + " Exact=" + streams[1])));
    // The names are asked for in a different case from the one they were written in, because
    // stream lookup ignores case.
    EXPECT_EQ(Pattern(4095, 7), ReadStream(file, u"SMALL"));
    EXPECT_EQ(Pattern(4096, 8), ReadStream(file, u"exact"));
}

TEST(Ole2File, ReadingBoundariesAndRefusedOperations)
{
    REQUIRE_PEER("node-cfb");
    TempFolder dir;
    const std::string file = CfbContainer(dir, "c.xls", Pattern(100, 9));
    TFileStream input(file, fmOpenRead);
    TMemoryStream output; // outlives the container, which finishes into it
    TOle2File container(input);
    std::uint8_t buffer[200] = {};
    container.ReadMem(buffer, 10); // no stream selected: nothing happens
    EXPECT_EQ(0, container.Position());
    EXPECT_EQ("The file \"" + file + "\" is invalid", ErrorOf([&] { container.SelectStream(u"Nothing"); }));

    container.SelectStream(u"Workbook");
    container.ReadMem(buffer, 60);
    EXPECT_FALSE(container.Eof());
    // The argument is a position in the stream, not a distance: 10 lies behind the current 60 and
    // is refused. As a distance it would have led to 70, which is still inside the 100 bytes.
    EXPECT_EQ("Tabulor can't read the properties of this file.", ErrorOf([&] { container.SeekForward(10); }));
    // 60 + 41 is one byte more than the stream's 100, and the message counts that excess. The
    // refused read must leave the position at 60, or the read of the remaining 40 bytes below
    // would not complete the pattern.
    EXPECT_EQ("End of stream reached with 1 bytes left to read", ErrorOf([&] { container.ReadMem(buffer, 41); }));
    EXPECT_EQ(60, container.Position());
    container.ReadMem(buffer + 60, 40);
    EXPECT_TRUE(container.Eof());
    EXPECT_EQ(Pattern(100, 9), ByteArray(buffer, buffer + 100));

    // From here on the container is writing, and selecting, reading and a second prepare are all
    // refused. The message for a selection carries the requested name; the other two carry an
    // empty one.
    container.PrepareForWrite(output, u"Workbook");
    EXPECT_EQ("Invalid OLE Stream operation on stream: \"Workbook\"",
              ErrorOf([&] { container.SelectStream(u"Workbook"); }));
    EXPECT_EQ("Invalid OLE Stream operation on stream: \"\"", ErrorOf([&] { container.ReadMem(buffer, 1); }));
    EXPECT_EQ("Invalid OLE Stream operation on stream: \"\"",
              ErrorOf([&] { container.PrepareForWrite(output, u"Workbook"); }));
}

// A copy can leave storages out: the named storage goes with everything it
// holds, its siblings and the other streams stay, and strict readers open the copy.
TEST(Ole2File, StoragesLeftOutOfACopyTakeTheirContentWithThem)
{
    REQUIRE_PEER("python3-olefile");
    REQUIRE_PEER("node-cfb");
    TempFolder dir;
    WriteFileBytes(dir / "small.bin", Pattern(300, 2));
    WriteFileBytes(dir / "big.bin", Pattern(5000, 3));
    WriteFileBytes(dir / "workbook.bin", Pattern(6000, 1));
    const std::string in = dir / "in.xls";
    const std::string small = dir / "small.bin";
    const std::string big = dir / "big.bin";
    // Slashes in the names create storages. Macros holds a nested storage as well as a stream of
    // its own, with content on both sides of the 4096-byte cutoff, so leaving it out has to reach
    // two levels down and both kinds of storage space.
    ASSERT_EQ(0, RunCommand(CfbTool("write " + in + " Workbook=" + (dir / "workbook.bin") + " Macros/VBA/dir=" + small +
                                    " Macros/VBA/Module1=" + big + " Macros/PROJECT=" + small + " Keep/Inner=" + small +
                                    " Other=" + big + " Zeta=" + small)));
    const std::string out = dir / "out.xls";
    RewriteWorkbook(in, out, Pattern(7000, 4), {u"Macros"});

    std::string report;
    ASSERT_EQ(0, RunCommand(CfbTool("read " + out), &report)) << report;
    std::string original;
    ASSERT_EQ(0, RunCommand(CfbTool("read " + in), &original)) << original;
    for (const char* kept : {"\"Keep/Inner\":", "\"Other\":", "\"Zeta\":"}) {
        const std::size_t at = original.find(kept);
        ASSERT_NE(std::string::npos, at) << original;
        // Cuts out the peer's description of one stream, from its key up to the closing brace.
        // Finding the same text in the report on the copy shows the stream unchanged without
        // parsing the output.
        const std::string entry = original.substr(at, original.find('}', at) - at);
        EXPECT_NE(std::string::npos, report.find(entry)) << kept << " " << report;
    }
    // Searching for the bare name catches the storage itself and also any path below it that was
    // left behind.
    EXPECT_EQ(std::string::npos, report.find("Macros")) << report;
    EXPECT_EQ(ByteArray(Pattern(7000, 4)), ReadStream(out, u"Workbook"));
    std::string strict;
    EXPECT_EQ(0, RunCommand(PeerCheck("olefile " + out), &strict)) << strict;
    EXPECT_EQ(std::string::npos, strict.find("Macros")) << strict;

    // The root cannot go, and a name the directory lacks changes nothing.
    RewriteWorkbook(in, out, Pattern(10, 5), {u"Nothing here"});
    ASSERT_EQ(0, RunCommand(CfbTool("read " + out), &report)) << report;
    EXPECT_NE(std::string::npos, report.find("Macros/VBA/Module1")) << report;
}

TEST(Ole2File, InvalidHeaderWithAndWithoutExceptions)
{
    TMemoryStream stream;
    const ByteArray junk(2048, 0x41);
    stream.WriteBuffer(junk.data(), 2048);
    stream.SetPosition(100);
    // The second argument turns the exception off; the caller then learns of the bad header from
    // NotXls97. The stream must be back at position 100, where it stood before, so that the caller
    // can go on to read it as something else.
    TOle2File quiet(stream, true);
    EXPECT_TRUE(quiet.NotXls97());
    EXPECT_EQ(100, stream.Position());
    // A memory stream has no file name, so the message shows empty quotes.
    EXPECT_EQ("The file \"\" is invalid", ErrorOf([&] { TOle2File loud(stream); }));
}

namespace {

// A container made by cfb with its layout worked out, for patching.
struct THostileBase {
    ByteArray bytes;
    std::uint32_t fatSector;
    std::uint32_t workbookStart;
    std::size_t workbookEntry; // file offset of the Workbook directory entry
    std::size_t placeholderEntry; // cfb's own small stream

    // Sector 0 begins after the 512-byte header, so sector 3 begins at 2048. This holds just for
    // containers with 512-byte sectors.
    std::size_t SectorOffset(std::uint32_t sect) const { return 512 + std::size_t{sect} * 512; }
    // Entries are four bytes each and are looked up in the first FAT sector alone, so the sector
    // number must be below 128. The bases built here stay within that: 20000 workbook bytes take
    // 40 sectors.
    std::size_t FatEntryOffset(std::uint32_t sect) const { return SectorOffset(fatSector) + 4 * sect; }
    void Put32(std::size_t offset, std::uint32_t value)
    {
        SetCardinal(bytes, static_cast<std::int64_t>(offset), value);
    }
};

THostileBase MakeHostileBase(const TempFolder& dir, std::size_t workbookSize)
{
    THostileBase base;
    base.bytes = ReadFileBytes(CfbContainer(dir, "base.xls", Pattern(workbookSize, 10)));
    base.fatSector = GetCardinal(base.bytes, 76);
    const std::uint32_t dirSector = GetCardinal(base.bytes, 48);
    // Walks the four 128-byte entries of the first directory sector. Both entry offsets are set
    // from this sector alone, so a base must have its Workbook and the small stream there. The
    // type check passes over the root and unused entries.
    for (std::size_t pos = base.SectorOffset(dirSector); pos < base.SectorOffset(dirSector) + 512; pos += 128)
        if (TOle2Directory::GetName(base.bytes, static_cast<std::int64_t>(pos)) == u"Workbook") {
            base.workbookEntry = pos;
            base.workbookStart = TOle2Directory::GetSectStart(base.bytes, static_cast<std::int64_t>(pos));
        } else if (TOle2Directory::GetType(base.bytes, static_cast<std::int64_t>(pos)) == STGTY_STREAM) {
            base.placeholderEntry = pos;
        }
    return base;
}

// Runs all stages inside ErrorOf: open, select, read, then copy the rest. A defect may surface in
// any of them, and the copy also visits the streams that reading the Workbook never touches. The
// result is the message, or "no exception" if all went through.
std::string OpenAndReadAll(const ByteArray& bytes)
{
    return ErrorOf([&] {
        TMemoryStream stream;
        TMemoryStream output;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        // Writing leaves the position at the end of the data; the container has to start at the
        // first byte.
        stream.SetPosition(0);
        TOle2File container(stream);
        container.SelectStream(u"Workbook");
        ByteArray data(static_cast<std::size_t>(container.Length()));
        container.ReadMem(data.data(), container.Length());
        container.PrepareForWrite(output, u"Workbook");
        container.FinishWrite();
    });
}

} // namespace

TEST(Ole2File, HostileContainersGiveClearErrors)
{
    REQUIRE_PEER("node-cfb");
    TempFolder dir;
    const THostileBase base = MakeHostileBase(dir, 20000);
    // The unpatched base must pass, since otherwise the errors below might come from the base and
    // not from the patch.
    ASSERT_EQ("no exception", OpenAndReadAll(base.bytes));
    struct Case {
        const char* name;
        std::function<void(THostileBase&)> mutate;
        const char* expected;
    };
    // Each case patches one aspect of a good container. 20000 bytes occupy 40 sectors, which
    // explains the 20480 in the case that claims a size of 90000. The loop case points the
    // workbook's fourth sector back at its first, counting on cfb having laid the stream out in
    // consecutive sectors.
    const Case cases[] = {
        {"sector shift 40", [](THostileBase& b) { SetWord(b.bytes, 30, 40); },
         "The file's sector size shift 40 is not supported (only 9 and 12)"},
        {"mini-sector shift 0", [](THostileBase& b) { SetWord(b.bytes, 32, 0); },
         "The file's mini-sector size shift 0 is not supported (only 6)"},
        {"huge FAT count", [](THostileBase& b) { b.Put32(44, 0x7FFFFFFF); },
         "The file's header claims 2147483647 FAT sectors, but the file holds only"},
        {"huge FAT-index count", [](THostileBase& b) { b.Put32(72, 0xFFFFFF00); },
         "The file's header claims 4294967040 FAT index sectors"},
        {"FAT-index chain ends early", [](THostileBase& b) { b.Put32(72, 1); b.Put32(68, 0xFFFFFFFE); },
         "Error reading Excel records. File invalid"},
        {"FAT sector outside the file", [](THostileBase& b) { b.Put32(76, 5000); },
         "Sector 5000 lies outside the file"},
        {"workbook chain loops", [](THostileBase& b) { b.Put32(b.FatEntryOffset(b.workbookStart + 3), b.workbookStart); },
         "The sector chain of Workbook loops back to sector"},
        {"workbook chain leaves the FAT", [](THostileBase& b) { b.Put32(b.FatEntryOffset(b.workbookStart), 90000); },
         "Sector 90000 is not in the allocation table"},
        {"workbook size beyond its chain", [](THostileBase& b) { b.Put32(b.workbookEntry + 120, 90000); },
         "The sector chain of Workbook ends after 20480 bytes, its size is 90000"},
        {"directory chain loops", [](THostileBase& b) { b.Put32(b.FatEntryOffset(GetCardinal(b.bytes, 48)), GetCardinal(b.bytes, 48)); },
         "The sector chain of the directory loops back"},
        {"file cut inside the workbook", [](THostileBase& b) { b.bytes.resize(b.SectorOffset(b.workbookStart) + 5000); },
         "The file is truncated"},
        {"two streams share sectors",
         [](THostileBase& b) {
             // A size of 20000 lifts the small stream above the mini-stream cutoff, so its start
             // is taken as a normal sector and it claims the workbook's own chain. The root entry,
             // which locates the mini stream, is pointed at the same place.
             const std::size_t root = b.SectorOffset(GetCardinal(b.bytes, 48));
             for (const std::size_t entry : {root, b.placeholderEntry}) {
                 b.Put32(entry + 116, b.workbookStart);
                 b.Put32(entry + 120, 20000);
             }
         },
         "belongs to more than one stream"},
        {"workbook entry is a storage", [](THostileBase& b) { b.bytes[b.workbookEntry + 66] = STGTY_STORAGE; },
         "The directory entry \"Workbook\" is not a stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a fresh copy, so that patches don't add up from case to case.
        THostileBase hostile = base;
        c.mutate(hostile);
        const std::string error = OpenAndReadAll(hostile.bytes);
        EXPECT_NE(std::string::npos, error.find(c.expected)) << error;
    }
}

TEST(Ole2File, FatChainWalks)
{
    TOle2FAT fat;
    // Each entry names the sector that follows it: 0 leads to 1, 1 to 2, and 2 ends the chain,
    // while sector 3 points at itself.
    fat.Entries = {1, 2, xlsAdapter::ENDOFCHAIN, 3};
    EXPECT_EQ(0u, fat.FindSector(0, 0));
    EXPECT_EQ(2u, fat.FindSector(0, 2));
    EXPECT_EQ(2u, fat.FindSector(0, 2)); // resumes from the previous answer
    // Asks for an earlier place than the remembered one. The chain can't be walked backwards, so
    // the search must begin again at the start; resuming from sector 2 would give a wrong answer.
    EXPECT_EQ(1u, fat.FindSector(0, 1));
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2}), fat.Chain(0, -1, "test"));
    // A limit of 2 ends the walk after two sectors although the chain goes on, whereas -1 above
    // follows it to its end mark.
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1}), fat.Chain(0, 2, "test"));
    EXPECT_EQ("The sector chain of test loops back to sector 3", ErrorOf([&] { fat.Chain(3, -1, "test"); }));
    EXPECT_EQ("Sector 9 is not in the allocation table (4 entries)", ErrorOf([&] { fat.GetNextSector(9); }));
    // Fifty steps along the sector that points at itself must raise an error, not answer 3. The
    // wording of the message is left open.
    EXPECT_NE("no exception", ErrorOf([&] { fat.FindSector(3, 50); }));
}

// Reads of a few bytes, as the record reader makes them, give the stream's bytes across
// every mini-sector and sector boundary, stop at the stream's end, and fail at the place
// where a file cut short ends.
TEST(Ole2File, SmallReadsCrossEveryBoundary)
{
    REQUIRE_PEER("node-cfb");
    TempFolder dir;
    // Piece lengths run 1 to 7 and start over, 28 bytes a round, so boundaries fall inside pieces.
    // The 4-byte piece at 62 crosses the mini-sector boundary at 64, and the one at 510 crosses
    // the sector boundary at 512. The last piece is shortened to what is left.
    const auto readInPieces = [](TOle2File& container, ByteArray& into) {
        std::size_t at = 0;
        for (std::size_t piece = 1; at < into.size(); piece = piece % 7 + 1) {
            const std::size_t n = std::min(piece, into.size() - at);
            container.ReadMem(into.data() + at, static_cast<std::int64_t>(n));
            at += n;
        }
    };
    for (const std::size_t size : {std::size_t{3000}, std::size_t{9000}}) {
        SCOPED_TRACE(size < 4096 ? "in the mini stream" : "in sectors");
        const ByteArray expected = Pattern(size, 3);
        TFileStream input(CfbContainer(dir, "s" + std::to_string(size) + ".xls", expected), fmOpenRead);
        TOle2File container(input);
        container.SelectStream(u"Workbook");
        ByteArray read(size);
        readInPieces(container, read);
        EXPECT_EQ(expected, read);
        EXPECT_EQ("End of stream reached with 1 bytes left to read", ErrorOf([&] { container.ReadMem(read.data(), 1); }));
    }

    THostileBase cut = MakeHostileBase(dir, 20000);
    const std::size_t kept = 5000;
    // The directory still says 20000 bytes, but the file ends 5000 bytes into the workbook.
    // Opening and selecting must still work, and the error comes from the read that reaches the
    // cut.
    cut.bytes.resize(cut.SectorOffset(cut.workbookStart) + kept);
    TMemoryStream stream;
    stream.WriteBuffer(cut.bytes.data(), static_cast<std::int64_t>(cut.bytes.size()));
    stream.SetPosition(0);
    TOle2File container(stream);
    container.SelectStream(u"Workbook");
    ByteArray read(20000);
    const std::string error = ErrorOf([&] { readInPieces(container, read); });
    EXPECT_NE(std::string::npos, error.find("The file is truncated")) << error;
    // A piece has at most 7 bytes, so the failing read began after 4993 and the position can't
    // have passed 5000. Here the piece that fails is the 6-byte one starting at 4999. The range
    // accepts a position left at the start of that piece or moved up to the cut.
    EXPECT_GT(container.Position(), static_cast<std::int64_t>(kept) - 7);
    EXPECT_LE(container.Position(), static_cast<std::int64_t>(kept));
    const ByteArray whole = Pattern(20000, 10);
    // Trimmed to the position reached, the buffer must equal the start of the pattern: the bytes
    // handed out before the error are right, and the position counts no byte that was not
    // delivered.
    read.resize(static_cast<std::size_t>(container.Position()));
    EXPECT_EQ(ByteArray(whole.begin(), whole.begin() + container.Position()), read);
}
