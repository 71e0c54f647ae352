/*
 * Tests the memory, string and file streams and the helper ReadToEnd. They share a position that
 * reads and writes advance, so many checks set it first and then look at what remains. Read may
 * return fewer bytes than asked, while ReadBuffer and LoadFromStream raise when bytes are missing.
 * File tests work in a temporary folder and close the writing stream by ending its scope before
 * the file is opened again.
 */
#include "platform/classes/Streams.h"

#include "platform/rtl/Exceptions.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(MemoryStream, WritingPastTheEndZeroFillsTheGap)
{
    TMemoryStream s;
    s.WriteString("ab");
    s.Seek(5, soBeginning);
    s.WriteString("z");
    ASSERT_EQ(s.Size(), 6);
    // The write at position 5 makes the size 6 and fills bytes 2 to 4 with zeros. The explicit
    // length keeps those zeros from ending the string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Memory()), 6), std::string("ab\0\0\0z", 6));
}

TEST(MemoryStream, ShortReadsAtTheEndAndReadBufferFails)
{
    TStringStream s("abc");
    char buf[8] = {};
    s.SetPosition(1);
    // From position 1 of "abc" two bytes remain, so Read gives 2 of the 8 asked for without an
    // error.
    EXPECT_EQ(s.Read(buf, 8), 2);
    s.SetPosition(2);
    EXPECT_THROW(s.ReadBuffer(buf, 2), EReadError);
    EXPECT_THROW(s.Seek(-1, soBeginning), EStreamError);
}

// A stream that ends before its size: it gives two bytes at most.
class TShortStream : public TStringStream {
public:
    using TStringStream::TStringStream;
    // For "abc" a load from the start gets two bytes, then 0 at position 2, although Size says 3.
    std::int64_t Read(void* Buffer, std::int64_t Count) override
    {
        return Position() >= 2 ? 0 : TStringStream::Read(Buffer, std::min<std::int64_t>(Count, 2));
    }
};

TEST(MemoryStream, LoadingTakesEveryByteOrKeepsTheOldOnes)
{
    std::string bytes(200'001, '\0');
    // The pattern repeats only after 256 bytes, so blocks that were lost, swapped or shifted by a
    // smaller step would show.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    TStringStream source(bytes);
    // Loading must take the whole source from its beginning, wherever its position stands.
    source.SetPosition(5);
    TMemoryStream m;
    m.LoadFromStream(source);
    EXPECT_EQ(m.Position(), 0);
    ASSERT_EQ(m.Size(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(std::string(m.Bytes().begin(), m.Bytes().end()), bytes);

    TShortStream shorter("abc");
    EXPECT_THROW(m.LoadFromStream(shorter), EReadError);
    // The failed load leaves the earlier contents in place instead of a partial copy.
    EXPECT_EQ(m.Size(), static_cast<std::int64_t>(bytes.size()));
}

TEST(FileStream, RoundTripAndOpenErrors)
{
    const testsupport::TempFolder folder("stream");
    const std::filesystem::path path = folder / "file.bin";
    {
        TFileStream f(path.string(), fmCreate);
        f.WriteString("hello world");
    }
    TMemoryStream m;
    m.LoadFromFile(path.string());
    EXPECT_EQ(m.Size(), 11);
    TStringStream copy;
    // Skips "hello " so that the five bytes copied are "world".
    m.SetPosition(6);
    copy.CopyFrom(m, 5);
    EXPECT_EQ(copy.DataString(), "world");
    std::filesystem::remove(path);
    EXPECT_THROW(TFileStream(path.string(), fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream("/nonexistent-dir/x", fmCreate), EFCreateError);
    // A folder is refused by name instead of being read as a file of absurd size.
    try {
        TFileStream dir(folder.Path(), fmOpenRead);
        ADD_FAILURE() << "a folder opened as a file";
    } catch (const EFOpenError& e) {
        EXPECT_NE(std::string(e.what()).find(folder.Path() + "\". It is a folder."), std::string::npos) << e.what();
    }
}

TEST(FileStream, ReadToEndGivesTheBytesFromThePositionOn)
{
    const testsupport::TempFolder folder("stream");
    const std::string path = folder / "file.bin";
    const std::string content = std::string("head") + std::string(100'000, '\0') + "tail";
    {
        TFileStream f(path, fmCreate);
        f.WriteString(content);
    }
    TFileStream f(path, fmOpenRead);
    EXPECT_EQ(classes::ReadToEnd(f).View(), content);
    EXPECT_EQ(classes::ReadToEnd(f).Size(), 0u) << "the first read left the stream at its end";
    f.SetPosition(static_cast<std::int64_t>(content.size()) - 4);
    EXPECT_EQ(classes::ReadToEnd(f).View(), "tail");
    // A position beyond the end is allowed and gives an empty result, not an error or a negative
    // length.
    f.SetPosition(static_cast<std::int64_t>(content.size()) + 10);
    EXPECT_EQ(classes::ReadToEnd(f).Size(), 0u);

    TStringStream text("abc");
    text.SetPosition(1);
    EXPECT_EQ(classes::ReadToEnd(text).View(), "bc");
}
