// The store behind the memo's lines: a text read held once, lines found by offset, a line of
// its own only once written; and a large file through the memo's lines.
#include "memo/MemoLineStore.h"
#include "memo/MemoLines.h"
#include "memo/tests/LinesTestMemo.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/Exceptions.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using memo::TLineStore;

namespace {

std::vector<std::string> LinesOf(const TLineStore& Store)
{
    std::vector<std::string> lines;
    for (int i = 0; i < Store.Count(); ++i) lines.push_back(Store.Line(i));
    return lines;
}

// A stream that says it holds three gigabytes of blanks, without holding them.
class HugeBlankStream : public TStream {
public:
    std::int64_t Read(void* Buffer, std::int64_t Count) override
    {
        const std::int64_t n = std::max<std::int64_t>(std::min(Count, Size() - FPosition), 0);
        std::memset(Buffer, ' ', static_cast<size_t>(n));
        FPosition += n;
        return n;
    }
    std::int64_t Write(const void*, std::int64_t) override { return 0; }
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override
    {
        FPosition = (Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : Size()) + Offset;
        return FPosition;
    }
    std::int64_t Size() override { return std::int64_t{3} << 30; }
    void SetSize(std::int64_t) override {}

private:
    std::int64_t FPosition = 0;
};

} // namespace

TEST(MemoLineStore, AdoptedTextSplitsAtEveryKindOfBreak)
{
    struct Case {
        const char* Name;
        std::string Text;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"one line, no break", "one", {"one"}},
        {"break at the end starts no line", "one\r\n", {"one"}},
        {"CR LF, lone LF and lone CR", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"empty lines kept", "\n\r\n\rx\n\n", {"", "", "", "x", ""}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"NUL is text", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        TLineStore store;
        store.Adopt(c.Text, -1);
        EXPECT_EQ(LinesOf(store), c.Lines) << c.Name;
        EXPECT_EQ(store.OwnLines(), 0u) << c.Name;
    }
}

TEST(MemoLineStore, TabsOfTheTextReadAsSpacesWithTheirLengthsAndStayInTheText)
{
    TLineStore store;
    store.Adopt("a\tb\n\t\xC3\xA9\n", 3);
    EXPECT_EQ(store.Line(0), "a   b");
    EXPECT_EQ(store.LineLength(0), 5);
    EXPECT_EQ(store.Line(1), "   \xC3\xA9");
    EXPECT_EQ(store.LineLength(1), 4) << "characters, not bytes";
    EXPECT_EQ(store.Text(), "a\tb\n\t\xC3\xA9\n");
    TLineStore kept;
    kept.Adopt("a\tb", -1);
    EXPECT_EQ(kept.Line(0), "a\tb");
    EXPECT_EQ(kept.LineLength(0), 3);
}

// A text read with tabs gives them back in the pieces taken from it: a tab whose spaces a piece
// holds whole, else the spaces it holds.
TEST(MemoLineStore, PiecesOfALineGiveBackTheTabsTheyHoldWhole)
{
    TLineStore store;
    store.Adopt("a\tbb\tc\n\xC3\xA9\tx\nno tabs\n", 4);
    const struct {
        int Line, From, To;
        std::string Piece;
    } cases[] = {
        {0, 0, -1, "a\tbb\tc"}, {0, 1, 5, "\t"},        {0, 2, 5, "   "}, {0, 1, 3, "  "},
        {0, 3, -1, "  bb\tc"},  {0, 5, 7, "bb"},         {0, 20, -1, ""},   {1, 1, 5, "\t"},
        {1, 0, 2, "\xC3\xA9 "}, {2, 3, -1, "tabs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.TabbedPiece(c.Line, c.From, c.To), c.Piece) << c.Line << ": " << c.From << ".." << c.To;
    TLineStore literal;
    literal.Adopt("a\tb", -1);
    EXPECT_EQ(literal.TabbedPiece(0, 1, 2), "\t") << "a tab kept as text is one column";
}

// A line written over a line read with tabs reads as written, and keeps each tab whose spaces the
// change left where they stood; spaces that stand for no tab stay spaces.
TEST(MemoLineStore, AWrittenLineKeepsTheTabsItsChangeLeftInPlace)
{
    const struct {
        const char* Name;
        std::string Written, Held;
    } cases[] = {
        {"a cell changed", "a    B    c", "a\tB\tc"},
        {"typed at the start", "Xa    bb    c", "Xa\tbb\tc"},
        {"typed at the end", "a    bb    cX", "a\tbb\tcX"},
        {"a space of a tab deleted", "a   bb    c", "a   bb\tc"},
        {"a tab deleted", "abb    c", "abb\tc"},
        {"spaces typed after a tab", "a        bb    c", "a\t    bb\tc"},
        {"every character changed", "xyz", "xyz"},
        {"emptied", "", ""},
    };
    for (const auto& c : cases) {
        TLineStore store;
        store.Adopt("a\tbb\tc\n", 4);
        store.SetLine(0, c.Written);
        EXPECT_EQ(store.Line(0), c.Written) << c.Name;
        EXPECT_EQ(store.LineLength(0), static_cast<int>(c.Written.size())) << c.Name;
        EXPECT_EQ(store.TabbedPiece(0, 0, -1), c.Held) << c.Name;
    }
    // Written again, then undone step by step back to the text read.
    TLineStore store;
    store.Adopt("a\tbb\tc\n", 4);
    for (const auto& [written, held] : {std::pair{"a    B    c", "a\tB\tc"}, {"a    B    cY", "a\tB\tcY"},
                                        {"a    B    c", "a\tB\tc"}, {"a    bb    c", "a\tbb\tc"}}) {
        store.SetLine(0, written);
        EXPECT_EQ(store.TabbedPiece(0, 0, -1), held) << written;
    }
    // Lines inserted, and a text whose tabs are kept as text, have no tabs to keep.
    store.Insert(1, "x    y", nullptr);
    EXPECT_EQ(store.TabbedPiece(1, 0, -1), "x    y");
    TLineStore literal;
    literal.Adopt("a\tb    c", -1);
    literal.SetLine(0, "a\tb    cd");
    EXPECT_EQ(literal.TabbedPiece(0, 0, -1), "a\tb    cd");
}

TEST(MemoLineStore, WrittenLinesAreTheirOwnAndFollowMovesWhileTheRestStaysInTheText)
{
    TLineStore store;
    store.Adopt("zero\none\ntwo\nthree\n", -1);
    TObject* const mark = reinterpret_cast<TObject*>(&store);
    store.SetLine(1, "ONE");
    store.Insert(2, "new", mark);
    EXPECT_EQ(LinesOf(store), (std::vector<std::string>{"zero", "ONE", "new", "two", "three"}));
    EXPECT_EQ(store.OwnLines(), 2u);
    EXPECT_EQ(store.Slot(2), mark);
    store.Move(2, 4);
    store.Exchange(0, 1);
    EXPECT_EQ(LinesOf(store), (std::vector<std::string>{"ONE", "zero", "two", "three", "new"}));
    EXPECT_EQ(store.Slot(4), mark);
    store.Delete(0);
    EXPECT_EQ(store.OwnLines(), 1u) << "a deleted line of its own gives its room back";
    store.Insert(0, "again", nullptr);
    EXPECT_EQ(store.OwnLines(), 2u);
    EXPECT_EQ(LinesOf(store), (std::vector<std::string>{"again", "zero", "two", "three", "new"}));
}

// A file of some megabytes (written here, not kept) through the memo's lines: held once, edited
// in the middle, and written back as it was read with the edits.
TEST(MemoLineStore, ALargeFileIsHeldOnceEditedInTheMiddleAndSavedAsReadWithTheEdits)
{
    std::string text;
    for (int i = 0; text.size() < 8'000'000; ++i)
        text += (i % 7 == 0 ? "" : "  ") + std::string("line ") + std::to_string(i) + " " + std::string(static_cast<size_t>(1 + i % 50), 'x') + "\n";
    testsupport::TempFolder folder{"memo-store"};
    const std::string path = folder / "large.txt";
    testsupport::WriteFile(path, text);

    LinesTestMemo memo;
    memo.Lines.LoadFromFile(path);
    const int count = memo.Lines.Count();
    // The text once, and about two dozen bytes of index and length per line of some 30 bytes.
    EXPECT_LT(static_cast<double>(memo.Lines.HeapBytes()), 1.9 * static_cast<double>(text.size()));
    EXPECT_EQ(memo.Lines.WrittenLines(), 0u);
    EXPECT_TRUE(memo.Lines.Pool().empty()) << "no line object is made for a line only read";

    const int middle = count / 2;
    const std::string before = memo.Lines.Strings(middle);
    memo.Lines.SetStrings(middle, before + " edited");
    memo.Lines.Insert(middle + 1, "inserted");
    memo.Lines.Delete(middle + 2);
    EXPECT_EQ(memo.Lines.Count(), count);
    EXPECT_EQ(memo.Lines.WrittenLines(), 2u);
    EXPECT_EQ(memo.Lines.LineLengths().GetInteger(middle), static_cast<int>(before.size()) + 7);

    memo.Lines.SaveToFile(path);
    std::string expected = text;
    const size_t at = expected.find("\n" + before + "\n") + 1;
    ASSERT_NE(at, 0u);
    const size_t next = at + before.size() + 1;
    const size_t afterNext = expected.find('\n', next) + 1;
    expected.replace(at, afterNext - at, before + " edited\ninserted\n");
    EXPECT_TRUE(testsupport::ReadFile(path) == expected) << "the file is what was read, with the edits";
}

TEST(MemoLineStore, ATextTooLargeToCountIsRefusedBeforeItIsReadAndTheLinesStay)
{
    LinesTestMemo memo;
    memo.Lines.Clear();
    memo.Lines.Add("kept");
    HugeBlankStream huge;
    EXPECT_THROW(memo.Lines.LoadFromStream(huge), EReadError);
    EXPECT_EQ(memo.Lines.Count(), 1);
    EXPECT_EQ(memo.Lines.Strings(0), "kept");
}
