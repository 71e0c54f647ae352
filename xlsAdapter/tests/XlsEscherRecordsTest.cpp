// Tests of the drawing record tree: loading across carrier records, the
// client-data protocol, cutting into BIFF records on save, hostile trees,
// copying shapes, and a round trip of LibreOffice's drawings.
#include "xlsAdapter/qorUEscherBreakList.h"
#include "xlsAdapter/qorUEscherRecords.h"
#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsRecordReader.h"
#include "xlsAdapter/tests/XlsTestSupport.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace xlstest;
using namespace xlsAdapter;

namespace {

// Client data that keeps its BIFF record as read, so drawings with OBJ and
// TXO records can be loaded before those records have models of their own.
class TKeptClientData : public TBaseClientData {
public:
    // The id can be set at the start because no OBJ record is parsed here to find it; the record
    // itself arrives later through Keep or LoadFromStream.
    explicit TKeptClientData(std::uint16_t aId = 0) : FId(aId) {}
    std::uint16_t Id() const override { return FId; }
    // Raises the running maximum and takes it as the new id: with a maximum of 5 the object
    // becomes 6, and the next one 7.
    void ArrangeId(std::uint16_t& MaxId) override { FId = ++MaxId; }
    void Clear() override { FRecord.reset(); }
    // The copy keeps the id of its source and gets its own copy of the record. A distinct id comes
    // only from a later ArrangeId.
    std::unique_ptr<TBaseClientData> CopyTo() const override
    {
        auto copy = std::make_unique<TKeptClientData>(FId);
        copy->FRecord = TBaseRecord::CopyTo(FRecord.get());
        return copy;
    }
    // The record handed over is taken as it is, and this object owns it from then on. Nothing more
    // is read from the stream, so records after the first stay with the caller.
    void LoadFromStream(TOle2File&, TRecordHeader&, std::unique_ptr<TBaseRecord> First, TSST&) override
    {
        FRecord = std::move(First);
    }
    // Saving and TotalSize both go through the kept record, so one must have been stored before
    // either is called.
    void SaveToStream(TOle2File& DataStream) override { FRecord->SaveToStream(DataStream); }
    std::int64_t TotalSize() const override { return FRecord->TotalSize(); }
    // The record's bytes are not interpreted, so there are no cell positions in it to move.
    void ArrangeInsertRowsAndCols(int, int, int, int, const TSheetInfo&) override {}
    void ArrangeCopySheet(const TSheetInfo&) override {}

    void Keep(std::unique_ptr<TBaseRecord> Record) { FRecord = std::move(Record); }

private:
    std::uint16_t FId;
    std::unique_ptr<TBaseRecord> FRecord;
};

// A drawing with its caches, loaded carrier by carrier.
struct TLoadedDrawing {
    // The order of the members matters: Cache points at ObjCache, and the records under Root are
    // given pointers to the caches. Members are destroyed from last to first, so Root goes while
    // the caches still exist. Moving the struct would leave Cache.Obj pointing into the old one.
    TEscherDwgGroupCache GroupCache;
    TEscherObjCache ObjCache;
    TEscherDwgCache Cache{.Obj = &ObjCache};
    std::unique_ptr<TEscherRecord> Root;

    // Feeds one carrier record; the first one starts the root.
    void Feed(const TBaseRecord& Carrier)
    {
        const TBaseRecord* record = &Carrier;
        int pos = 0;
        // The root's own header is read here because CreateEscherRecord needs it to pick the
        // record type. Loading then goes on behind those 8 bytes; a later carrier starts at
        // position 0, as its data carries on where the previous one stopped.
        if (!Root) {
            ByteArray header(8);
            ReadMemAcrossContinue(record, pos, 8, header.data());
            Root = CreateEscherRecord({GetWord(header, 0), GetWord(header, 2),
                                       static_cast<std::int32_t>(GetCardinal(header, 4))},
                                      &GroupCache, &Cache, nullptr);
        }
        Root->Load(record, pos);
    }

    // The plan and the bytes of the drawing saved with carrier FirstId.
    ByteArray Save(std::uint16_t FirstId, int& RealSize) const
    {
        // The tree can only be written into a compound file, so a small container with a Workbook
        // stream of 100 bytes serves as the template, and the drawing replaces that stream in a
        // copy held in memory.
        TempFolder dir;
        const std::string file = MakeContainer(dir, "template.xls", ByteArray(100));
        TFileStream input(file, fmOpenRead);
        TMemoryStream output;
        TOle2File container(input);
        container.PrepareForWrite(output, u"Workbook");
        // The plan starts at the container's current position, since the cuts are looked up again
        // while writing from there.
        TBreakList breaks(container.Position());
        int nextPos = 0;
        int nextDwg = FirstId;
        RealSize = 0;
        // Saving takes two passes. This one writes nothing: it collects where carriers start and
        // which id they get, and adds up RealSize. The closing entry is added at the final
        // position, and SaveToStream then follows the finished list.
        Root->SplitRecords(nextPos, RealSize, nextDwg, breaks);
        breaks.Add(0, nextPos);
        Root->SaveToStream(container, breaks);
        // Must be read before FinishWrite completes the container, as it tells how many bytes
        // belong to the drawing.
        const auto written = static_cast<std::size_t>(container.Position());
        container.FinishWrite();
        const std::string out = dir / "out.xls";
        output.SaveToFile(out);
        // Short streams are padded; only the drawing's bytes count.
        ByteArray saved = ReadStream(out, u"Workbook");
        // The minimum keeps resize from growing the array, which would add zero bytes and hide a
        // stream that came back too short.
        saved.resize(std::min(saved.size(), written));
        return saved;
    }
};

std::unique_ptr<TBaseRecord> Carrier(std::uint16_t Id, ByteArray Data)
{
    return std::make_unique<TBaseRecord>(Id, std::move(Data));
}

// An Escher header in little-endian order: two words and a 32-bit size that counts the bytes after
// the header. A Pre of 0x000F marks a container. A negative size is passed on bit for bit, so -1
// becomes FF FF FF FF, which the hostile trees use.
ByteArray Header(std::uint16_t Pre, std::uint16_t Id, std::int32_t Size)
{
    ByteArray bytes(8);
    SetWord(bytes, 0, Pre);
    SetWord(bytes, 2, Id);
    SetCardinal(bytes, 4, static_cast<std::uint32_t>(Size));
    return bytes;
}

// Each byte is 7 more than the one before, modulo 256: seed 9 gives 9, 16, 23. The pattern repeats
// only after 256 bytes, so lost or shifted bytes show up in a comparison.
ByteArray Body(int Size, std::uint8_t Seed)
{
    ByteArray bytes(static_cast<std::size_t>(Size));
    for (int i = 0; i < Size; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(Seed + i * 7);
    return bytes;
}

// The result is built apart from the parts, so a caller may assign it to an array that is itself
// one of them, as the loops that collect bytes do.
ByteArray Join(std::initializer_list<ByteArray> parts)
{
    ByteArray all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// From is included and To is not, so two slices meeting at one cut hold every byte exactly once.
// To may not pass the end of the array.
ByteArray Slice(const ByteArray& Bytes, std::size_t From, std::size_t To)
{
    return ByteArray(Bytes.begin() + static_cast<std::ptrdiff_t>(From), Bytes.begin() + static_cast<std::ptrdiff_t>(To));
}

// Bytes of a record and its CONTINUE chain as the file holds them.
ByteArray RawBytes(const TBaseRecord& Record)
{
    // Every link of the chain gets its own 4-byte header, so the result can be compared directly
    // with what Save returns.
    ByteArray bytes = Rec(Record.Id, Record.Data);
    for (const TBaseRecord* link = Record.Continue.get(); link; link = link->Continue.get()) {
        const ByteArray more = Rec(link->Id, link->Data);
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    return bytes;
}

} // namespace

TEST(XlsEscherRecords, HeaderCutByCarriersLoadsAndSavesAcrossTheBreak)
{
    // The second child's header starts 3 bytes before the 8224-byte limit
    // of a carrier, so it straddles carriers in the file and when saved.
    const int firstBody = xlr::MaxRecordDataSize - 3 - 16;
    // With a limit of 8224 the first body has 8205 bytes. Root header, child header and body end
    // at 8 + 8 + 8205 = 8221, so the second child's header covers 8221 to 8228 and the cut leaves
    // 3 of its bytes in front. The whole stream has 8249 bytes, 25 of them after the cut.
    const ByteArray stream = Join({Header(0x000F, 0xF002, 8 + firstBody + 8 + 20), Header(0x0010, 0xF0AB, firstBody),
                                   Body(firstBody, 1), Header(0x0020, 0xF0AA, 20), Body(20, 9)});
    const std::size_t cut = xlr::MaxRecordDataSize;

    // As two separate carriers, the loader keeps the header's first bytes;
    // as a carrier with a CONTINUE it reads straight across.
    TLoadedDrawing separate;
    separate.Feed(*Carrier(escher::MsoDrawing, Slice(stream, 0, cut)));
    // The root announces 8241 bytes of content and the first carrier brought 8224 - 8 = 8216, so
    // it has to wait for more.
    EXPECT_FALSE(separate.Root->Loaded());
    separate.Feed(*Carrier(escher::MsoDrawing, Slice(stream, cut, stream.size())));
    TLoadedDrawing continued;
    auto carrier = Carrier(escher::MsoDrawing, Slice(stream, 0, cut));
    carrier->AddContinue(std::make_unique<TContinueRecord>(xlr::CONTINUE, Slice(stream, cut, stream.size())));
    continued.Feed(*carrier);

    for (const TLoadedDrawing* drawing : {&separate, &continued}) {
        ASSERT_TRUE(drawing->Root->Loaded());
        const auto& children = static_cast<TEscherContainerRecord&>(*drawing->Root).ContainedRecords();
        ASSERT_EQ(2, children.Count());
        EXPECT_EQ(0xF0AA, children[1]->Id);
        EXPECT_EQ(Body(20, 9), static_cast<TEscherDataRecord*>(children[1])->Data);
        int realSize = 0;
        const ByteArray saved = drawing->Save(escher::MsoDrawing, realSize);
        // Both ways of loading must save as one MsoDrawing with a CONTINUE. The cut between two
        // separate carriers is not kept: a new carrier is not needed where no client data comes
        // between.
        EXPECT_EQ(RawBytes(*carrier), saved);
        EXPECT_EQ(static_cast<int>(saved.size()), realSize);
    }
}

TEST(XlsEscherRecords, LongDrawingIsCutIntoContinueRecords)
{
    TLoadedDrawing drawing;
    auto root = std::make_unique<TEscherContainerRecord>(TEscherRecordHeader{0x000F, 0xF002, 0}, &drawing.GroupCache,
                                                         &drawing.Cache, nullptr);
    // The record gets the root's address as its parent. Moving the unique_ptr into the drawing
    // later does not change that address.
    root->ContainedRecords().Add(std::make_unique<TEscherDataRecord>(TEscherRecordHeader{0, 0xF0AA, 19984},
                                                                     &drawing.GroupCache, &drawing.Cache, root.get(),
                                                                     Body(19984, 3)));
    // No loader ran, so the sizes are set by hand: the child's header and body make 8 + 19984 =
    // 19992. Both fields must agree for the root to count as loaded, or saving would be refused.
    root->TotalDataSize = root->LoadedDataSize = 19992;
    drawing.Root = std::move(root);

    int realSize = 0;
    const ByteArray saved = drawing.Save(escher::MsoDrawing, realSize);
    // The tree has 8 + 19992 = 20000 bytes. Three carriers add 4 bytes of header each, and
    // RealSize includes them.
    EXPECT_EQ(20012, realSize);
    ASSERT_EQ(20012u, saved.size());
    const std::size_t second = 4 + 8224;
    const std::size_t third = second + 4 + 8224;
    EXPECT_EQ(escher::MsoDrawing, GetWord(saved, 0));
    EXPECT_EQ(8224, GetWord(saved, 2));
    EXPECT_EQ(xlr::CONTINUE, GetWord(saved, second));
    EXPECT_EQ(8224, GetWord(saved, second + 2));
    EXPECT_EQ(xlr::CONTINUE, GetWord(saved, third));
    // The last piece is what two full records leave: 20000 - 2 * 8224 = 3552.
    EXPECT_EQ(3552, GetWord(saved, third + 2));
}

TEST(XlsEscherRecords, EmptyContainerAndUnfinishedRecords)
{
    TLoadedDrawing drawing;
    // A container of size 0 has nothing to wait for, so it is loaded once created, without a call
    // to Load.
    drawing.Root = CreateEscherRecord({0x000F, 0xF002, 0}, &drawing.GroupCache, &drawing.Cache, nullptr);
    EXPECT_TRUE(drawing.Root->Loaded());
    int realSize = 0;
    EXPECT_EQ(Rec(escher::MsoDrawing, Header(0x000F, 0xF002, 0)), drawing.Save(escher::MsoDrawing, realSize));

    TLoadedDrawing cut;
    // The sizes agree, 8 + 22 = 30, but only 4 of the child's 22 bytes arrive. Loading accepts
    // this, as another carrier could follow; saving is where the gap must raise the error.
    cut.Feed(*Carrier(escher::MsoDrawing, Join({Header(0x000F, 0xF002, 30), Header(0, 0xF0AA, 22), Body(4, 0)})));
    EXPECT_EQ(msg::EscherNotLoaded, ErrorOf([&] { cut.Save(escher::MsoDrawing, realSize); }));
}

TEST(XlsEscherRecords, HostileTreesRaiseEngineErrors)
{
    ByteArray deep;
    // Builds MaxDepth + 2 nested headers. Each size counts the headers still to come, 8 bytes
    // each, down to 0 for the innermost, so all sizes are right and only the depth can be refused.
    for (int level = 0; level <= escher::MaxDepth + 1; ++level)
        deep = Join({deep, Header(0x000F, 0xF000, 8 * (escher::MaxDepth + 1 - level))});
    // In the first case the root has 16 bytes, the child's header takes 8, and its body of 9 is
    // one more than the 8 left. The error names offset 16, just behind both headers. The two
    // solvers fill their parent exactly, so there only the repetition is wrong.
    const struct {
        const char* Name;
        ByteArray Carrier;
        std::string Error;
    } cases[] = {
        {"child past its parent", Join({Header(0x000F, 0xF002, 16), Header(0, 0xF0AA, 9), Body(9, 0)}),
         std::string("xls: new record 0x00ec at offset 16: ") + msg::EscherChildTooLong},
        {"negative size", Join({Header(0x000F, 0xF002, 16), Header(0, 0xF0AA, -1)}),
         std::string("xls: new record 0x00ec at offset 16: ") + msg::EscherChildTooLong},
        {"nesting too deep", deep, msg::ErrLoadingEscher},
        {"second solver", Join({Header(0x000F, 0xF002, 16), Header(0x000F, 0xF005, 0), Header(0x000F, 0xF005, 0)}),
         msg::DuplicatedSolver},
    };
    for (const auto& c : cases) {
        // Each case starts with new caches, because a load that fails midway leaves a partial tree
        // and cache entries behind.
        TLoadedDrawing drawing;
        EXPECT_EQ(c.Error, ErrorOf([&] { drawing.Feed(*Carrier(escher::MsoDrawing, c.Carrier)); })) << c.Name;
    }

    // A data record asked to load from an exhausted carrier, and a read
    // position beyond the carrier.
    TEscherDataRecord data({0, 0xF0AA, 4}, nullptr, nullptr, nullptr);
    const auto empty = Carrier(escher::MsoDrawing, {});
    const TBaseRecord* record = empty.get();
    int pos = 0;
    EXPECT_EQ(std::string("xls: new record 0x00ec at offset 0: ") + msg::ErrLoadingEscher,
              ErrorOf([&] { data.Load(record, pos); }));
    TEscherContainerRecord container({0x000F, 0xF002, 8}, nullptr, nullptr, nullptr);
    pos = 1;
    EXPECT_EQ("xls: new record 0x00ec at offset 0: offset 1 is past the end (0 bytes)",
              ErrorOf([&] { container.Load(record, pos); }));
}

TEST(XlsEscherRecords, ShapeCopyTakesNextObjectIdAndJoinsThePatriarch)
{
    // The sizes nest: two empty children make 16, the shape with its header 24, and the root 8 +
    // 24 = 32. The child 0xF011 is the client data, whose contents come from a BIFF record outside
    // the drawing.
    const ByteArray shape = Join({Header(0x000F, 0xF004, 16), Header(0, 0xF00A, 0), Header(0, 0xF011, 0)});
    TLoadedDrawing drawing;
    drawing.Feed(*Carrier(escher::MsoDrawing,
                          Join({Header(0x000F, 0xF002, 8 + 24), Header(0x000F, 0xF003, 24), shape})));
    TClientDataType type;
    // After the client-data header the tree pauses and tells which BIFF record must come next.
    // Assigning the client data ends the wait.
    ASSERT_TRUE(drawing.Root->WaitingClientData(type));
    EXPECT_EQ(xlr::OBJ, ClientDataRecordId(type));
    drawing.Root->AssignClientData(std::make_unique<TKeptClientData>(5));
    EXPECT_FALSE(drawing.Root->WaitingClientData(type));
    // Assigning an object with id 5 raises the sheet's maximum to 5, which is why the copy further
    // down gets 6.
    EXPECT_EQ(5, drawing.Cache.MaxObjId);

    TEscherSpgrContainerRecord* patriarch = drawing.Cache.Patriarch;
    ASSERT_NE(nullptr, patriarch);
    auto* client = static_cast<TEscherContainerRecord*>(patriarch->ContainedRecords()[0])->FindRec<TEscherClientDataRecord>();
    ASSERT_NE(nullptr, client);
    EXPECT_EQ(patriarch->ContainedRecords()[0], client->FindRoot());

    // The object has only an id so far. It needs a record before the sizes are added up at the
    // end, as TotalSize reads through it.
    static_cast<TKeptClientData&>(*client->ClientData).Keep(Carrier(xlr::OBJ, Body(4, 0)));
    drawing.Root->ClearCopiedTo();
    // Copying starts at the client data but takes in the whole shape around it: the patriarch
    // gains a second child, and the returned record is the client data inside that new shape.
    auto* copy = static_cast<TEscherClientDataRecord*>(client->CopyDwg(0, 0, nullptr));
    ASSERT_EQ(2, patriarch->ContainedRecords().Count());
    EXPECT_EQ(copy->FindRoot(), patriarch->ContainedRecords()[1]);
    EXPECT_EQ(6, copy->ObjId());
    EXPECT_EQ(2, drawing.ObjCache.Count());

    // The copy is counted in the sizes of its containers on saving.
    EXPECT_EQ(8 + 8 + 2 * 24, drawing.Root->TotalSizeNoSplit());
}

TEST(XlsEscherRecords, LibreOfficeDrawingsSaveBackByteForByte)
{
    TFileStream input(VISTRA_TEST_DATA "/drawings-libreoffice.xls", fmOpenRead);
    TOle2File container(input);
    container.SelectStream(u"Workbook");
    TRecordHeader header;
    // Reads the first header ahead of the loop. LoadRecord then reads the record that the header
    // announces and leaves the next header in its place, which is what moves the loop on.
    ReadRecordHeader(container, header);

    // Two separate trees with their own caches: one for the workbook's drawing group, the other
    // for the sheet's drawing.
    TLoadedDrawing group;
    TLoadedDrawing sheet;
    ByteArray groupBytes;
    ByteArray sheetBytes;
    int objRecords = 0;
    while (!header.EndOfStream) {
        std::unique_ptr<TBaseRecord> record = LoadRecord(container, header);
        if (record->Id == xlr::OBJ || record->Id == xlr::TXO) {
            TClientDataType type;
            // An OBJ or TXO record is only valid where the drawing has just stopped at client
            // data, and it must be of the kind asked for. Feeding the records in file order keeps
            // the two in step.
            ASSERT_TRUE(sheet.Root && sheet.Root->WaitingClientData(type));
            ASSERT_EQ(ClientDataRecordId(type), record->Id);
            // The bytes are collected before the record is moved into the client data below;
            // afterwards the pointer is empty.
            sheetBytes = Join({sheetBytes, RawBytes(*record)});
            auto client = std::make_unique<TKeptClientData>(static_cast<std::uint16_t>(++objRecords));
            client->Keep(std::move(record));
            sheet.Root->AssignClientData(std::move(client));
        } else if (record->Id == escher::MsoDrawingGroup) {
            groupBytes = Join({groupBytes, RawBytes(*record)});
            group.Feed(*record);
        } else if (record->Id == escher::MsoDrawing) {
            sheetBytes = Join({sheetBytes, RawBytes(*record)});
            sheet.Feed(*record);
        }
    }
    ASSERT_TRUE(group.Root && group.Root->Loaded());
    ASSERT_TRUE(sheet.Root && sheet.Root->Loaded());
    EXPECT_NE(nullptr, sheet.Cache.Patriarch);
    EXPECT_EQ(4, sheet.ObjCache.Count()); // comment (with its text box), picture, rectangle

    int realSize = 0;
    EXPECT_EQ(groupBytes, group.Save(escher::MsoDrawingGroup, realSize));
    EXPECT_EQ(static_cast<int>(groupBytes.size()), realSize);
    // The expected bytes include the OBJ and TXO records between the carriers, so equality also
    // proves that the drawing is cut at the same places and each object is written at its own cut.
    EXPECT_EQ(sheetBytes, sheet.Save(escher::MsoDrawing, realSize));
    EXPECT_EQ(static_cast<int>(sheetBytes.size()), realSize);
}
