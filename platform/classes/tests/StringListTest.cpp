/*
 * Tests TStringList as a text file, as delimited text, as a sorted set, as name and value pairs
 * and as a holder of objects. Loading detects the encoding and the line break, and the list
 * remembers both so that saving can write them back. In memory the lines are UTF-8, whatever the
 * file used. LinesOf, Fill and Saved turn lists into plain vectors and bytes and back, so most
 * tests fill a list, act on it and compare the whole result.
 */
#include "platform/classes/StringList.h"

#include "platform/classes/Streams.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const TStrings& s)
{
    Lines out;
    for (int i = 0; i < s.Count(); ++i)
        out.push_back(s.Strings(i));
    return out;
}

void Fill(TStrings& s, const Lines& lines)
{
    s.Clear();
    for (const auto& l : lines)
        s.Add(l);
}

// Passes no encoding, so the result shows what the list remembered from loading or its defaults.
std::string Saved(const TStrings& s)
{
    TStringStream out;
    s.SaveToStream(out);
    return out.DataString();
}

} // namespace

TEST(StringList, FileWithUtf8BomAndMixedLineEndsKeepsItsBom)
{
    const std::string path = testing::TempDir() + "mixed-ends.txt";
    {
        TFileStream f(path, fmCreate);
        f.WriteString("\xEF\xBB\xBF" "one\r\ntwo\rthree\nfour\r\n\r\nsix");
    }
    TStringList list;
    list.LoadFromFile(path);
    // CR LF, a lone CR and a lone LF each end one line, and the doubled CR LF gives the empty
    // fifth line.
    EXPECT_EQ(LinesOf(list), (Lines{"one", "two", "three", "four", "", "six"}));
    EXPECT_EQ(list.Encoding(), TEncoding::UTF8);
    EXPECT_TRUE(list.WriteBOM());

    list.SaveToFile(path);
    TMemoryStream back;
    back.LoadFromFile(path);
    // The first break in the file was CR LF, so the mixed ends all become CR LF, and the last line
    // gains one too.
    EXPECT_EQ(std::string(back.Bytes().begin(), back.Bytes().end()),
              "\xEF\xBB\xBF" "one\r\ntwo\r\nthree\r\nfour\r\n\r\nsix\r\n");
}

TEST(StringList, SavingKeepsTheLineBreakOfTheLoadedText)
{
    struct Case {
        std::string Loaded, Saved;
    };
    // The first break found decides. In the third case LF occurs twice and CR LF once, yet CR LF
    // wins because it comes first; text without a break is saved with CR LF.
    for (const Case& c : std::vector<Case>{{"a\nb\r\nc", "a\nb\nc\n"},
                                           {"a\rb\n", "a\rb\r"},
                                           {"a\r\nb\nc\n", "a\r\nb\r\nc\r\n"},
                                           {"one line", "one line\r\n"}}) {
        TStringList list;
        TStringStream in(c.Loaded);
        list.LoadFromStream(in);
        EXPECT_EQ(Saved(list), c.Saved) << c.Loaded;
        // The flat text stays as it always is, whatever the file used.
        EXPECT_EQ(list.Text().substr(0, 3), list.Count() > 1 ? "a\r\n" : "one") << c.Loaded;
    }
}

TEST(StringList, EncodingIsDetectedAndWrittenBack)
{
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
        TEncoding encoding;
        std::string saved;
    };
    // A byte order mark settles the encoding. Without one, text holding a valid multi-byte
    // sequence, or plain ASCII, is UTF-8, and text with only stray high bytes is ANSI. In UTF-8
    // text each stray byte becomes the Latin-1 character of that value: the torn E2 82 turns into
    // two characters, C3 A2 and C2 82. An odd last byte in UTF-16 becomes U+FFFD, written back as
    // FD FF in little endian. Strings with zero bytes need explicit lengths, or they would end at
    // the first zero.
    const std::vector<Case> cases = {
        {"UTF-16 LE", std::string("\xFF\xFE" "a\0\xE9\0\r\0\n\0b\0", 12), {"a\xC3\xA9", "b"}, TEncoding::Unicode,
         std::string("\xFF\xFE" "a\0\xE9\0\r\0\n\0b\0\r\0\n\0", 16)},
        {"UTF-16 BE", std::string("\xFE\xFF\0a\0\n\0b", 8), {"a", "b"}, TEncoding::BigEndianUnicode,
         std::string("\xFE\xFF\0a\0\n\0b\0\n", 10)},
        {"UTF-8 without mark", "gr\xC3\xBC\xC3\x9F\n", {"gr\xC3\xBC\xC3\x9F"}, TEncoding::UTF8, "gr\xC3\xBC\xC3\x9F\n"},
        {"Latin-1", "caf\xE9\r\nna\xEFve", {"caf\xC3\xA9", "na\xC3\xAFve"}, TEncoding::ANSI, "caf\xE9\r\nna\xEFve\r\n"},
        // One stray byte costs its own character only; the rest stays UTF-8.
        {"UTF-8 with one Latin-1 byte", "gr\xC3\xBC\xC3\x9F\r\nna\xEFve \xE2\x82\xAC\xEF\xBF\xBD",
         {"gr\xC3\xBC\xC3\x9F", "na\xC3\xAFve \xE2\x82\xAC\xEF\xBF\xBD"}, TEncoding::UTF8,
         "gr\xC3\xBC\xC3\x9F\r\nna\xC3\xAFve \xE2\x82\xAC\xEF\xBF\xBD\r\n"},
        {"a Latin-1 byte after a run of ASCII", "eight ch\xE9 then ascii past eight bytes \xE9",
         {"eight ch\xC3\xA9 then ascii past eight bytes \xC3\xA9"}, TEncoding::ANSI,
         "eight ch\xE9 then ascii past eight bytes \xE9\r\n"},
        {"a torn UTF-8 sequence at the end", "ok \xC3\xBC \xE2\x82", {"ok \xC3\xBC \xC3\xA2\xC2\x82"}, TEncoding::UTF8,
         "ok \xC3\xBC \xC3\xA2\xC2\x82\r\n"},
        {"UTF-16 with a torn last unit", std::string("\xFF\xFE" "a\0b", 5), {"a\xEF\xBF\xBD"}, TEncoding::Unicode,
         std::string("\xFF\xFE" "a\0\xFD\xFF\r\0\n\0", 10)},
        {"empty", "", {}, TEncoding::UTF8, ""},
    };
    for (const auto& c : cases) {
        TStringStream in(c.bytes);
        TStringList list;
        list.LoadFromStream(in);
        EXPECT_EQ(LinesOf(list), c.lines) << c.name;
        EXPECT_EQ(list.Encoding(), c.encoding) << c.name;
        EXPECT_EQ(Saved(list), c.saved) << c.name;
    }
}

// Bytes handed over keep their memory when they are UTF-8, and decode as the
// same bytes viewed do in every encoding.
TEST(StringList, TakenBytesDecodeAsViewedBytes)
{
    // The literals are split after the mark because a hex escape swallows all hex digits that
    // follow: "\xBFcaf" would be read as one oversized escape.
    const std::string inputs[] = {
        "\xEF\xBB\xBF" "gr\xC3\xBC\xC3\x9F",
        "\xEF\xBB\xBF" "caf\xE9",
        "\xEF\xBB\xBF",
        "plain ascii",
        "gr\xC3\xBC\xC3\x9F \xEF\xBF\xBD",
        "caf\xE9",
        "ok \xC3\xBC \xE2\x82",
        std::string("\xFF\xFE" "a\0\xE9\0", 6),
        std::string("\xFE\xFF\0a", 4),
        "",
    };
    // The argument type picks the overload. The first call gets a temporary copy that it may take
    // over, so the second still views intact bytes.
    for (const std::string& bytes : inputs)
        EXPECT_EQ(DecodeTextBytes(std::string(bytes)), DecodeTextBytes(std::string_view(bytes))) << bytes;
}

TEST(StringList, AnsiTextThatLatin1CannotHoldIsSavedAsUtf8)
{
    TStringStream in("caf\xE9");
    TStringList list;
    list.LoadFromStream(in);
    list.Add("\xE2\x82\xAC 5"); // the euro sign has no Latin-1 byte
    // The list was loaded as ANSI, but one line no longer fits, so the whole text switches to
    // UTF-8 and gains a mark that the loaded file did not have.
    EXPECT_EQ(Saved(list), "\xEF\xBB\xBF" "caf\xC3\xA9\r\n\xE2\x82\xAC 5\r\n");

    TStringStream explicitUtf16;
    list.SaveToStream(explicitUtf16, TEncoding::Unicode);
    // Saving left the position at the end, and loading should start at the mark.
    explicitUtf16.SetPosition(0);
    TStringList back;
    back.LoadFromStream(explicitUtf16);
    EXPECT_TRUE(back.Equals(list));
}

TEST(StringList, CommaTextReadsQuotesBlanksAndEmptyItems)
{
    // Blanks separate items as commas do, and those around a comma add no empty items. A doubled
    // quote inside quotes stands for one quote, a closing quote ends its item even without a comma
    // after it, and an unclosed one runs to the end of the text. A comma at either end adds an
    // empty item. Empty text gives no items, while a quoted empty string gives one. A zero byte
    // separates like a blank and does not cut off the rest.
    const std::vector<std::pair<std::string, Lines>> cases = {
        {"a,b c", {"a", "b", "c"}},
        {"  a ,  b  ", {"a", "b"}},
        {R"("a b","c""d",e)", {"a b", "c\"d", "e"}},
        {R"("x,y"z,w)", {"x,y", "z", "w"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {R"("")", {""}},
        {R"("unclosed, still one)", {"unclosed, still one"}},
        {"", {}},
        {std::string("a\0b", 3), {"a", "b"}},
    };
    TStringList list;
    for (const auto& [text, lines] : cases) {
        list.SetCommaText(text);
        EXPECT_EQ(LinesOf(list), lines) << text;
    }
}

TEST(StringList, CommaTextAndDelimitedTextWriteQuotesOnlyWhereNeeded)
{
    TStringList list;
    Fill(list, {"plain", "two words", "say \"hi\"", "a,b", "", "tab\there"});
    // A blank, a tab, a comma or a quote in an item calls for quotes. The empty item among others
    // needs none, because the commas around it already mark it.
    EXPECT_EQ(list.CommaText(), "plain,\"two words\",\"say \"\"hi\"\"\",\"a,b\",,\"tab\there\"");
    Fill(list, {""});
    // A single empty line has to be quoted, since empty text would read back as no lines at all.
    EXPECT_EQ(list.CommaText(), "\"\"");

    list.SetDelimiter(';');
    list.SetQuoteChar('\'');
    list.SetStrictDelimiter(true);
    Fill(list, {"two words", "a;b", "it's"});
    // In strict mode only the delimiter and the quote character force quotes, so "two words" stays
    // bare.
    EXPECT_EQ(list.DelimitedText(), "two words;'a;b';'it''s'");
    list.SetDelimitedText(" x y ;'p;q'");
    // Strict reading keeps the blanks as part of the item, both inside it and at its ends.
    EXPECT_EQ(LinesOf(list), (Lines{" x y ", "p;q"}));
    // CommaText keeps its own delimiter and quote whatever the list's are.
    list.SetCommaText("m n");
    EXPECT_EQ(LinesOf(list), (Lines{"m", "n"}));
    EXPECT_EQ(list.Delimiter(), ';');

    // Every text written reads back to the same lines.
    Fill(list, {"", " lead", "x\"y", "a;b,c", "'"});
    TStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_TRUE(back.Equals(list));
    // The reader needs the same delimiter, quote and strict setting as the writer, because the
    // text itself does not record them.
    back.SetDelimiter(';');
    back.SetQuoteChar('\'');
    back.SetStrictDelimiter(true);
    back.SetDelimitedText(list.DelimitedText());
    EXPECT_TRUE(back.Equals(list));
}

TEST(StringList, TextSplitsAtEveryLineEnd)
{
    TStringList list;
    list.SetText("a\r\n\r\nb\nc\r");
    // A break at the very end closes the last line and does not open another, so there is no
    // fifth, empty line.
    EXPECT_EQ(LinesOf(list), (Lines{"a", "", "b", "c"}));
    EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\nc\r\n");
    list.SetText("\n");
    EXPECT_EQ(LinesOf(list), (Lines{""}));
}

TEST(StringList, SortedListsFollowDuplicatesAndRefusePositionalEdits)
{
    TStringList list;
    Fill(list, {"pear", "Apple", "fig"});
    list.SetSorted(true);
    EXPECT_EQ(LinesOf(list), (Lines{"Apple", "fig", "pear"}));
    // Comparison ignores case by default, so "APPLE" counts as the existing "Apple", whose
    // spelling stays.
    EXPECT_EQ(list.Add("APPLE"), 0); // dupIgnore: the existing index
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOf("PEAR"), 2);
    int at = -1;
    EXPECT_FALSE(list.Find("grape", at));
    // When the search fails, the index is the place where the text would go: "grape" belongs
    // between "fig" at 1 and "pear" at 2.
    EXPECT_EQ(at, 2);

    list.SetDuplicates(dupError);
    EXPECT_THROW(list.Add("fig"), EStringListError);
    list.SetDuplicates(dupAccept);
    list.Add("fig");
    EXPECT_EQ(LinesOf(list), (Lines{"Apple", "fig", "fig", "pear"}));
    EXPECT_TRUE(list.Find("FIG", at));
    // With duplicates present, Find gives the first of the equal lines.
    EXPECT_EQ(at, 1);

    // Placing or changing a line by index could break the order that Find depends on, so a sorted
    // list refuses it.
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    EXPECT_THROW(list.SetStrings(0, "x"), EStringListError);
    EXPECT_THROW(list.Exchange(0, 1), EStringListError);

    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("apple"), -1);
    list.SetSorted(false);
    list.Add("apple");
    // Once sorting is off, Add appends, and the case-sensitive search passes over "Apple" at 0 to
    // find the new line at 4.
    EXPECT_EQ(list.IndexOf("apple"), 4);
}

TEST(StringList, CustomSortAndIndexErrors)
{
    TStringList list;
    Fill(list, {"ccc", "a", "bb"});
    // The comparer receives two indexes, not strings, and looks the lines up in the list itself.
    // Here it orders them by length.
    list.CustomSort([](TStringList* l, int i, int j) {
        return static_cast<int>(l->Strings(i).size()) - static_cast<int>(l->Strings(j).size());
    });
    EXPECT_EQ(LinesOf(list), (Lines{"a", "bb", "ccc"}));
    list.Move(0, 2);
    list.Exchange(0, 1);
    // The move gives bb, ccc, a, and the exchange then swaps the first two.
    EXPECT_EQ(LinesOf(list), (Lines{"ccc", "bb", "a"}));
    try {
        list.Strings(3);
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (3)");
    }
    EXPECT_THROW(list.Delete(-1), EStringListError);
    // With three lines, 3 is the last index allowed for an insert.
    EXPECT_THROW(list.Insert(4, "x"), EStringListError);
}

TEST(StringList, NamesAndValues)
{
    TStringList list;
    Fill(list, {"Width=10", "no separator", "Empty=", "k=a=b"});
    EXPECT_EQ(list.Values("WIDTH"), "10");
    // Only the first separator splits the line, so the value may contain further ones.
    EXPECT_EQ(list.Values("k"), "a=b");
    EXPECT_EQ(list.Names(1), "");
    EXPECT_EQ(list.ValueFromIndex(1), ""); // a line without a separator has no value
    EXPECT_EQ(list.IndexOfName("empty"), 2);

    list.SetValues("Width", "20");
    list.SetValues("Height", "5");
    // Setting an empty value removes the line altogether, whereas the "Empty=" that was filled in
    // as text stays.
    list.SetValues("k", "");
    EXPECT_EQ(LinesOf(list), (Lines{"Width=20", "no separator", "Empty=", "Height=5"}));
    list.SetValueFromIndex(0, "30");
    EXPECT_EQ(list.Strings(0), "Width=30");

    list.SetNameValueSeparator(':');
    // The new separator applies to lines written from now on; the earlier lines keep their "=" as
    // plain text.
    list.SetValues("Host", "x");
    EXPECT_EQ(list.Strings(4), "Host:x");
}

TEST(StringList, ChangeEventsAreBracketedByUpdates)
{
    TStringList list;
    std::vector<std::string> log;
    list.OnChanging = [&](TObject*) { log.push_back("changing"); };
    list.OnChange = [&](TObject*) { log.push_back("change"); };
    list.Add("a");
    // Updates nest: only the outermost BeginUpdate and EndUpdate raise events, so the two edits
    // between them share one pair.
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("b");
    list.Delete(0);
    list.EndUpdate();
    list.EndUpdate();
    list.SetText("x\ny"); // one bracket for the whole text
    EXPECT_EQ(log, (Lines{"changing", "change", "changing", "change", "changing", "change"}));
}

TEST(StringList, ObjectsAreFreedOnlyWhenOwned)
{
    // Static because the member functions of a local class cannot use an ordinary local variable
    // of the enclosing function.
    static int alive = 0;
    struct Counted : TObject {
        Counted() { ++alive; }
        ~Counted() override { --alive; }
    };
    {
        TStringList owning(true);
        // Add looks for duplicates in sorted order, which is what makes the second "a" below an
        // ignored one.
        owning.SetSorted(true);
        auto* first = new Counted;
        owning.AddObject("a", first);
        auto* dup = new Counted;
        owning.AddObject("A", dup); // ignored duplicate: the first object stays
        EXPECT_EQ(owning.Objects(0), first);
        // The list did not take the ignored object, so it still belongs to the caller and would
        // leak without this delete.
        delete dup;
        owning.AddObject("b", new Counted);
        owning.Delete(1);
        // Deleting the line "b" freed its object at once, leaving only the first.
        EXPECT_EQ(alive, 1);

        // Destroyed before owning, as it is declared later. If the copy owned its objects too, the
        // first one would be deleted twice.
        TStringList copy;
        copy.Assign(&owning);
        EXPECT_EQ(copy.Objects(0), first); // copies refer, they do not own
    }
    EXPECT_EQ(alive, 0);
}

// A folder that makes no files is named as the cause; a folder that is not there keeps the
// system's answer.
TEST(StringList, SaveIntoAFolderThatMakesNoFilesNamesTheFolder)
{
    TStringList list;
    list.Add("brand new");
    // On Linux /proc refuses new files even to root, so the failure does not depend on who runs
    // the test, as one based on folder permissions would.
    try {
        list.SaveToFile("/proc/nope.txt");
        FAIL() << "saved into /proc";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot save \"/proc/nope.txt\": no file can be created in the folder \"/proc\"");
    }
    try {
        list.SaveToFile("/proc/no-such-folder/nope.txt");
        FAIL() << "saved into a missing folder";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot save \"/proc/no-such-folder/nope.txt\": the folder \"/proc/no-such-folder\" does not exist");
    }
}
