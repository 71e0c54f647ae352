// The model's search with no window: the area the options give, the walk
// over the owner's texts with its notices, FindNext, Replace on stored
// texts and the find panel's options.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "grid/settings/SearchFooter.h"
#include "grid/model/GridSearch.h"

namespace {

using grid::TCellPos;

// A grid of four columns and four rows, one fixed row and column, whose
// cells show their stored text in brackets; it records its notices.
struct TTestSearchOwner : grid::TSearchOwner {
    // One fixed column and row out of four and nothing hidden, so a search without options covers
    // columns 1 to 3 and rows 1 to 3, the nine cells that Fill writes.
    grid::TSearchBounds Bounds{4, 1, 0, 4, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    // Keyed by column, then row. Reading through [] adds an empty text for a cell never written,
    // so such a cell counts as empty.
    std::map<std::pair<int, int>, std::string> Stored;
    std::set<int> Ignored;
    std::vector<std::string> Notices;

    void Fill(std::initializer_list<const char*> Texts)
    {
        // Goes row by row, three cells to a row: the fifth text, i = 4, lands in column 1 + 1 = 2
        // and row 1 + 1 = 2. A tenth text would fall in row 4, outside the searched area.
        int i = 0;
        for (const char* text : Texts) {
            Stored[{1 + i % 3, 1 + i / 3}] = text;
            ++i;
        }
    }
    grid::TSearchBounds SearchBounds() override { return Bounds; }
    // -1 takes the column out of both searching and replacing.
    int SearchedColumn(int Col, bool) override { return Ignored.contains(Col) ? -1 : Col; }
    std::string SearchCellText(int RealCol, int Row, bool) override
    {
        // The brackets make the shown text differ from the stored one, so a test can tell which of
        // the two the model used. An empty cell gets none and stays empty.
        const std::string& text = Stored[{RealCol, Row}];
        return text.empty() ? text : "[" + text + "]";
    }
    void SearchStarted(int Line) override { Notices.push_back("start " + std::to_string(Line)); }
    void SearchVisits(int Row) override { Notices.push_back(std::to_string(Row)); }
    void SearchEnded(int Line) override { Notices.push_back("end " + std::to_string(Line)); }
    std::string StoredCellText(int RealCol, int Row, bool) override { return Stored[{RealCol, Row}]; }
    void WriteStoredCellText(int RealCol, int Row, bool, const std::string& Text) override
    {
        Stored[{RealCol, Row}] = Text;
    }
};

std::string At(TCellPos P) { return std::to_string(P.Col) + "," + std::to_string(P.Row); }

// The texts stand at 1,1 and 2,1, at 1,2 and at 3,3. The default walk goes down each column before
// the next, hence 1,2 ahead of 2,1.
TEST(GridSearch, FindsThroughTheOwnersTextsAndNotices)
{
    TTestSearchOwner owner;
    owner.Fill({"a", "a", "", "a", "", "", "", "", "a"});
    grid::TGridSearch search;
    std::string order;
    // FindNext repeats the text and options of the last Find. The loop ends at the one miss it
    // reports; a further call starts over.
    for (TCellPos p = search.Find({}, "a", {}, owner); p.Found(); p = search.FindNext(owner)) order += At(p) + " ";
    EXPECT_EQ(order, "1,1 1,2 2,1 3,3 ");
    EXPECT_EQ(At(search.FindNext(owner)), "1,1") << "after a miss the walk starts again";
    EXPECT_EQ(At(search.Find({}, "[a]", {fnMatchFull}, owner)), "1,1") << "the shown text is searched";

    owner.Ignored = {1};
    owner.Notices.clear();
    EXPECT_EQ(At(search.Find({}, "a", {fnDirectionLeftRight, fnAutoGoto}, owner)), "2,1");
    EXPECT_EQ(owner.Notices, (std::vector<std::string>{"start 1", "1", "end 1"})) << "an ignored column is not visited";
    // Without fnMatchCase the searched text is kept in upper case.
    EXPECT_EQ(search.Cache(), "A");
    EXPECT_EQ(search.CacheWide(), u"A");
}

// Each option alone widens or narrows the normal cells 1-4 x 1-4. The hidden lines add to the
// counts before the fixed ones come off: 6 + 1 columns less one on each side give 1-5, and 6 + 2
// rows less the fixed one and the footer give 1-6.
TEST(GridSearch, AreaFollowsTheOptions)
{
    // Columns 0-5 with one fixed on each side, rows 0-5 with one fixed and
    // one footer, one hidden column and two hidden rows, a selection of
    // 2..3 x 3..4 and the current cell at 2,4; the preset column and row
    // are 4 and 1.
    const grid::TSearchBounds bounds{6, 1, 1, 6, 1, 1, 1, 2, 2, 3, 3, 4, 2, 4};
    struct TCase {
        const char* Name;
        TFindParams Params;
        const char* Area;
    };
    const TCase cases[] = {
        {"normal cells", {}, "1-4 x 1-4"},
        {"fixed cells too", {fnIncludeFixed}, "0-5 x 0-5"},
        {"selection", {fnSelectedCells}, "2-3 x 3-4"},
        {"hidden columns and rows", {fnIncludeHiddenColumns, fnIncludeHiddenRows}, "1-5 x 1-6"},
        {"current row and column", {fnFindInCurrentRow, fnFindInCurrentCol}, "2-2 x 4-4"},
        {"preset column and row", {fnFindInPresetCol, fnFindInPresetRow}, "4-4 x 1-1"},
    };
    grid::TGridSearch search;
    // The presets are set for all cases but count only in the one that asks for them.
    search.SetFindCol(4);
    search.SetFindRow(1);
    for (const TCase& c : cases) {
        grid::TSearchArea area;
        ASSERT_TRUE(search.Area(c.Params, bounds, area)) << c.Name;
        const std::string got = std::to_string(area.Col0) + "-" + std::to_string(area.Col1) + " x " +
                                std::to_string(area.Row0) + "-" + std::to_string(area.Row1);
        EXPECT_EQ(got, c.Area) << c.Name;
    }
    grid::TSearchArea area;
    EXPECT_FALSE(search.Area({}, {1, 1, 0, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, area)) << "only fixed columns";
    EXPECT_FALSE(search.Area({}, {4, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, area)) << "only fixed rows";
    TTestSearchOwner owner;
    // The single column is fixed, so the area is empty and Find has to return before any notice
    // goes out.
    owner.Bounds = {1, 1, 0, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(search.Find({}, "a", {}, owner).Found());
    EXPECT_TRUE(owner.Notices.empty()) << "no cells, no walk";
}

// Finding uses the shown text and replacing the stored one. "Aa" becomes "bb" since both letters
// match when case is ignored.
TEST(GridSearch, ReplaceWritesStoredTextsIgnoringCase)
{
    TTestSearchOwner owner;
    owner.Fill({"Aa", "xa", "b", "", "", "", "", "", ""});
    grid::TGridSearch search;
    const TCellPos first = search.Find({}, "a", {}, owner);
    EXPECT_TRUE(search.ReplaceAt(first, "a", "b", {}, owner));
    EXPECT_EQ((owner.Stored[{1, 1}]), "bb") << "every match, the shown brackets staying out of the data";
    // Cell 1,1 no longer holds an "a", and FindNext goes on from there to "xa" at 2,1.
    EXPECT_TRUE(search.ReplaceAt(search.FindNext(owner), "a", "b", {}, owner));
    EXPECT_EQ((owner.Stored[{2, 1}]), "xb");
    EXPECT_EQ((owner.Stored[{3, 1}]), "b");
    EXPECT_FALSE(search.ReplaceAt({3, 1}, "a", "b", {}, owner)) << "nothing to replace";
    owner.Ignored = {1};
    // Puts a match back, so that only the ignored column can make the next replacement fail.
    owner.Stored[{1, 1}] = "a";
    EXPECT_FALSE(search.ReplaceAt({1, 1}, "a", "b", {}, owner)) << "an ignored column";
    EXPECT_EQ((owner.Stored[{1, 1}]), "a");
}

// The second argument decides whether fnIgnoreHTMLTags is left out, the third is the column count.
// HighlightDown adds no option.
TEST(GridSearch, PanelOptionsComeFromTheFooterAndThePanel)
{
    TSearchFooter footer(nullptr, false);
    grid::TGridSearch search;
    EXPECT_EQ(search.PanelParams(footer, true, 5), TFindParams({fnAutoGoto}));
    search.Panel().MatchCase = true;
    search.Panel().HighlightDown = true;
    footer.SetSearchColumn(3);
    EXPECT_EQ(search.PanelParams(footer, false, 5),
              TFindParams({fnAutoGoto, fnIgnoreHTMLTags, fnMatchCase, fnFindInPresetCol}));
    // PanelParams also stores the footer's column as the preset one, which the option alone would
    // not carry.
    EXPECT_EQ(search.FindCol(), 3);
    // With five columns the last index is 4, so 5 is refused.
    footer.SetSearchColumn(5);
    EXPECT_FALSE(search.PanelParams(footer, false, 5).Contains(fnFindInPresetCol)) << "a column past the grid";
}

} // namespace
