// The memo's document on its own: what it reports to its listener as its lines change, and its
// lines read by column.
#include "memo/document/MemoDocument.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace memo;

namespace {

// Writes down every report, in order: "+3" a line inserted at 3, "-3" one removed, "changed".
class RecordingListener : public TDocumentListener {
public:
    std::vector<std::string> Log;

    void LineInserted(int Index) override { Log.push_back("+" + std::to_string(Index)); }
    void LineRemoved(int Index) override { Log.push_back("-" + std::to_string(Index)); }
    void LinesChanged() override { Log.push_back("changed"); }
};

std::vector<std::string> Texts(const TQuillMemoStrings& lines)
{
    std::vector<std::string> texts;
    for (int i = 0; i < lines.Count(); ++i) texts.push_back(lines.Strings(i));
    return texts;
}

} // namespace

TEST(MemoDocument, ReportsEachLineInsertedOrRemovedWhereItHappened)
{
    TMemoDocument document;
    RecordingListener listener;
    document.Lines().Add("a");
    document.Lines().Add("c");
    document.SetListener(&listener);

    document.Lines().Insert(1, "b");
    document.Lines().Insert(3, "d");
    document.Lines().Delete(0);
    document.Lines().SetStrings(0, "B");

    EXPECT_EQ(Texts(document.Lines()), (std::vector<std::string>{"B", "c", "d"}));
    // A line inserted or removed is reported before the change of the list is: whoever hears
    // the change finds the marks on their lines already.
    EXPECT_EQ(listener.Log, (std::vector<std::string>{"+1", "changed", "+3", "changed", "-0", "changed", "changed"}));
}

// Whoever opens a bracket refreshes after it: the lines that moved are still reported.
TEST(MemoDocument, AnUpdateBracketSilencesTheChangeButNotTheMovedLines)
{
    TMemoDocument document;
    RecordingListener listener;
    document.SetListener(&listener);

    document.Lines().BeginUpdate();
    document.Lines().Insert(0, "x");
    document.Lines().Insert(0, "y");
    document.Lines().Delete(1);
    document.Lines().EndUpdate();

    EXPECT_EQ(Texts(document.Lines()), (std::vector<std::string>{"y"}));
    EXPECT_EQ(listener.Log, (std::vector<std::string>{"+0", "+0", "-1"}));
}

TEST(MemoDocument, ADocumentWithoutListenerTellsNobody)
{
    TMemoDocument document;
    RecordingListener listener;
    document.SetListener(&listener);
    document.SetListener(nullptr);

    document.Lines().Insert(0, "x");
    document.Lines().Delete(0);

    EXPECT_TRUE(listener.Log.empty());
    EXPECT_EQ(document.Listener(), nullptr);
    EXPECT_EQ(document.Lines().Count(), 0);
}

// Lines are read by column, a column a character, whatever bytes the characters take; a line
// past either end reads empty, and only a line ending a logical line loses its trailing blanks.
TEST(MemoDocument, ReadsLinesByColumn)
{
    TMemoDocument document;
    document.Lines().Add("ab  ");
    document.Lines().Add("näh \t");
    document.Lines().Add("cut ");
    document.Lines().Add("on");
    SetLineWrapped(document.Lines(), 3, true);

    EXPECT_EQ(document.LineLength(0), 4);
    EXPECT_EQ(document.LineLength(1), memo::Length(document.Lines().Strings(1)));
    EXPECT_EQ(document.LineLength(-1), 0);
    EXPECT_EQ(document.LineLength(4), 0);
    EXPECT_EQ(document.LineText(4), "");
    EXPECT_EQ(document.LineText(-1), "");

    EXPECT_EQ(document.TrimmedLine(0), "ab");
    EXPECT_EQ(document.TrimmedLine(1), "näh");
    // A soft-wrap continuation follows: the blank is the text's, not trailing.
    EXPECT_EQ(document.TrimmedLine(2), "cut ");

    EXPECT_EQ(document.FillUpTo(7, 0), "   ");
    EXPECT_EQ(document.FillUpTo(2, 0), "");
    EXPECT_EQ(document.FillUpTo(2, 9), "  ");

    EXPECT_FALSE(document.IsEmpty());
    document.Lines().Clear();
    document.Lines().Add("");
    EXPECT_TRUE(document.IsEmpty());
}
