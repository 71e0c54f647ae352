// Records a worksheet parses into its lists come back from the record
// factory as their own classes, give their fields, keep their class and
// extra state when copied, and refuse data too short for what they claim.
#include "xlsAdapter/qorUXlsColInfo.h"
#include "xlsAdapter/qorUXlsCondFmt.h"
#include "xlsAdapter/qorUXlsFormula.h"
#include "xlsAdapter/qorUXlsPageBreaks.h"
#include "xlsAdapter/qorUXlsRecordFactory.h"
#include "xlsAdapter/tests/XlsGlobalsTestSupport.h"
#include "xlsAdapter/tests/XlsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace xlstest;

namespace {

// Builds records from hand-made byte arrays and checks them through their typed accessors. Each
// row of the first table pairs an id and data with a check, which runs on the record the factory
// returns and again on its copy. The checks go through a cast that throws on a wrong class, so a
// copy with the right bytes but the plain base class fails too. The second table only needs an
// error from the factory.
std::unique_ptr<TBaseRecord> Made(std::uint16_t Id, const ByteArray& Data)
{
    return xlsAdapter::CreateRecord(Id, Data);
}

// The reference points into the record the caller still owns, so it is valid only while that
// pointer lives. A class derived from T passes as well.
template <typename T>
const T& As(const std::unique_ptr<TBaseRecord>& Record)
{
    const T* typed = dynamic_cast<const T*>(Record.get());
    // A pointer cast gives null on a mismatch; throwing here ends the test before the null is
    // dereferenced.
    if (!typed)
        throw std::runtime_error("record 0x" + std::to_string(Record->Id) + " is not of the expected class");
    return *typed;
}

} // namespace

TEST(XlsSheetRecordClasses, IdsMakeTheirClassesWhoseCopiesKeepThem)
{
    // The options word sits at offset 6, after two words and two bytes. It goes in as 0x0008 and
    // is expected back as 0x000B, so making the record must set the two lowest bits.
    const ByteArray table = Concat({Words({4, 5}), ByteArray{3, 4}, Words({0x0008, 2, 1, 0xFFFF, 0})});
    // Rows 1 to 9 are words but columns 2 to 2 are single bytes; the word 3 counts the three
    // formula bytes that end the data.
    const ByteArray shared = Concat({Words({1, 9}), ByteArray{2, 2, 0, 8}, Words({3}), ByteArray{0x2C, 0, 0}});
    // The two sizes, 3 and 0, must fit the bytes at the end: three for the first formula, none for
    // the second.
    const ByteArray cf = Concat({ByteArray{1, 3}, Words({3, 0}), ByteArray{0, 0, 0, 0}, ByteArray{0x1E, 7, 0}});
    const struct {
        const char* name;
        std::uint16_t id;
        ByteArray data;
        std::function<void(const std::unique_ptr<TBaseRecord>&)> check;
    } cases[] = {
        {"COLINFO", 0x007D, Words({2, 4, 2048, 17, 0x0201, 0}),
         [](const auto& r) {
             const TColInfoDat d = As<TColInfoRecord>(r).D();
             EXPECT_EQ(2, d.FirstColumn);
             EXPECT_EQ(4, d.LastColumn);
             EXPECT_EQ(2048, d.Width);
             EXPECT_EQ(17, d.XF);
             EXPECT_EQ(0x0201, d.Options);
         }},
        {"COLINFO without its reserved word", 0x007D, Words({2, 4, 2048, 17, 1}),
         [](const auto& r) { EXPECT_EQ(0, As<TColInfoRecord>(r).D().Reserved); }},
        {"HORIZONTALPAGEBREAKS", 0x001B, Words({2, 10, 0, 255, 20, 0, 255}),
         [](const auto& r) {
             const auto& breaks = As<THPageBreakRecord>(r);
             EXPECT_EQ(2, breaks.Count());
             // Breaks count from 0 and take three words each after the count, so index 1 reads 20,
             // 0, 255.
             EXPECT_EQ(20, breaks.BreakData(1).Row);
             EXPECT_EQ(255, breaks.BreakData(1).Col2);
             // Index 2 equals the count and is the first one out of range.
             EXPECT_NE("no exception", ErrorOf([&] { breaks.BreakData(2); }));
         }},
        {"VERTICALPAGEBREAKS", 0x001A, Words({1, 3, 0, 65535}),
         [](const auto& r) {
             const TVBreakData data = As<TVPageBreakRecord>(r).BreakData(0);
             EXPECT_EQ(3, data.Col);
             EXPECT_EQ(65535, data.Row2);
         }},
        {"CONDFMT", 0x01B0, Words({2, 1, 0, 9, 1, 3, 1, 0, 9, 1, 3}),
         [](const auto& r) {
             const auto& format = As<TCondFmtRecord>(r);
             EXPECT_EQ(2, format.CFCount());
             EXPECT_EQ(1, format.Flag());
             EXPECT_EQ(9, format.AllRange().R2);
             EXPECT_EQ(3, format.AllRange().C2);
         }},
        {"CF", 0x01B1, cf,
         [](const auto& r) {
             const auto& condition = As<TCFRecord>(r);
             EXPECT_EQ(1, condition.CfType());
             EXPECT_EQ(3, condition.Op());
             EXPECT_EQ(3, condition.Cce1());
             EXPECT_EQ(0, condition.Cce2());
         }},
        {"ARRAY", 0x0221, Words({0, 1, 0, 0, 0, 0, 0}), [](const auto& r) { As<TArrayRecord>(r); }},
        // The table is asked to be calculated always and on load.
        {"TABLE", 0x0236, table, [](const auto& r) { EXPECT_EQ(0x000B, GetWord(As<TTableRecord>(r).Data, 6)); }},
        {"SHRFMLA", 0x04BC, shared,
         [](const auto& r) {
             const auto& formula = As<TShrFmlaRecord>(r);
             EXPECT_EQ(1, formula.FirstRow());
             EXPECT_EQ(9, formula.LastRow());
             EXPECT_EQ(2, formula.FirstCol());
             EXPECT_EQ(2, formula.LastCol());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TBaseRecord> record = Made(c.id, c.data);
        c.check(record);
        const std::unique_ptr<TBaseRecord> copy = TBaseRecord::CopyTo(record.get());
        // Equal bytes do not prove the class, so the check is repeated on the copy.
        EXPECT_EQ(record->Data, copy->Data);
        c.check(copy);
    }

    // A shared formula's key, given by the sheet reader, travels with a copy.
    std::unique_ptr<TBaseRecord> formula = Made(0x04BC, shared);
    // The key holds the first column, 2, in its high half and the first row, 1, in its low half.
    // It is not part of the record's data, so comparing bytes would not notice its loss.
    static_cast<TShrFmlaRecord&>(*formula).Key = (2u << 16) | 1;
    const std::unique_ptr<TBaseRecord> copy = TBaseRecord::CopyTo(formula.get());
    TShrFmlaRecordList list;
    // A copy of the copy goes into the list, which takes ownership of it.
    list.Add(std::unique_ptr<TBaseRecord>(TBaseRecord::CopyTo(copy.get())));
    EXPECT_NE(nullptr, list.Find((2u << 16) | 1));
    // The row half alone must not match.
    EXPECT_EQ(nullptr, list.Find(1));
}

TEST(XlsSheetRecordClasses, RecordsTooShortForWhatTheyClaimAreRefused)
{
    // Sizes are just short or plainly contradictory: 8 bytes of COLINFO fail where 10 pass above,
    // and the CF claims 9 + 4 formula bytes in a record of 9 bytes altogether.
    const struct {
        const char* name;
        std::uint16_t id;
        ByteArray data;
    } cases[] = {
        {"COLINFO of 8 bytes", 0x007D, Words({2, 4, 2048, 17})},
        {"page breaks counting three and holding one", 0x001B, Words({3, 10, 0, 255})},
        {"page breaks without a count", 0x001A, ByteArray{1}},
        {"CONDFMT without its bounding range", 0x01B0, Words({1, 0, 0})},
        {"CF whose formulas reach past it", 0x01B1, Concat({ByteArray{1, 3}, Words({9, 4}), ByteArray{0x1E, 7, 0}})},
        {"CF without its formula sizes", 0x01B1, ByteArray{1, 3, 0}},
        {"SHRFMLA without its range", 0x04BC, Words({1, 9})},
    };
    // The text searched for lacks its first letter so that either case matches. A record made
    // without an error yields "no exception", which fails the search.
    for (const auto& c : cases)
        EXPECT_NE(std::string::npos, ErrorOf([&] { Made(c.id, c.data); }).find("ecord 0x")) << c.name << ": " << ErrorOf([&] { Made(c.id, c.data); });
}
