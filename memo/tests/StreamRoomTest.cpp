// Room made in a stream before a document is written into it.
#include "memo/StreamRoom.h"

#include "platform/classes/Streams.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(TMemoryStream& Stream) { return {reinterpret_cast<const char*>(Stream.Memory()), static_cast<size_t>(Stream.Size())}; }

} // namespace

// A memory stream grows to the room asked for from its position, keeps what it holds and where it
// stands, and is never made smaller.
TEST(StreamRoomTest, MemoryStreamsGrowFromTheirPositionOnly)
{
    struct Case {
        const char* Name;
        int Position;
        int Count;
        std::string Expected;
    };
    const Case cases[] = {
        {"room past the end", 3, 4, std::string("abcde") + std::string(2, '\0')},
        {"room from the start", 0, 8, std::string("abcde") + std::string(3, '\0')},
        {"room inside what it holds", 1, 2, "abcde"},
        {"no room asked for", 5, 0, "abcde"},
    };
    for (const Case& c : cases) {
        TMemoryStream stream;
        stream.WriteString("abcde");
        stream.SetPosition(c.Position);
        memo::MakeRoomInStream(stream, c.Count);
        EXPECT_EQ(Bytes(stream), c.Expected) << c.Name;
        EXPECT_EQ(stream.Position(), c.Position) << c.Name;
    }
}

// A file is written as it was: growing it first would leave its room behind if the writing failed.
TEST(StreamRoomTest, OtherStreamsAreLeftAsTheyAre)
{
    const testsupport::TempFolder folder("stream-room");
    TFileStream file(folder / "f", fmCreate);
    file.WriteString("ab");
    memo::MakeRoomInStream(file, 100);
    EXPECT_EQ(file.Size(), 2);
    EXPECT_EQ(file.Position(), 2);
}
