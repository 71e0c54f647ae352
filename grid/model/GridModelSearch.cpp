// The order of a search over an area of cells and the test of a cell's text.
#include "grid/model/GridModelSearch.h"

#include <algorithm>

#include "grid/util/FilterMatch.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLUtils.h"

namespace grid {

namespace {

bool IsAscii(std::string_view Text)
{
    // Without the cast, a byte of 0x80 or more is negative where char is signed and would pass as
    // ASCII.
    return std::all_of(Text.begin(), Text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

constexpr std::string_view EmptyCellSearch = "\"\"";

} // namespace

std::string SearchUpperCase(std::string_view Text) { return IsAscii(Text) ? UpperCase(Text) : AnsiUpperCase(Text); }

TSearchWalk::TSearchWalk(const TSearchArea& Area, TCellPos Start) : FArea(Area)
{
    const TSearchArea& a = FArea;
    const int line0 = a.RowByRow ? a.Row0 : a.Col0, line1 = a.RowByRow ? a.Row1 : a.Col1;
    FLine = a.Backward ? line1 : line0;
    FPos = a.Backward ? (a.RowByRow ? a.Col1 : a.Row1) : (a.RowByRow ? a.Col0 : a.Row0);
    const bool fresh = Start.Col == -1 && Start.Row == -1;
    // Both coordinates must be past the area to begin again. For columns 0 to 4 and rows 0 to 9
    // walked forward by rows, (5, 10) begins again, but (5, 3) stays on row 3 and Run moves on to
    // row 4.
    const bool pastEnd = a.Backward ? (Start.Col < a.Col0 && Start.Row < a.Row0)
                                    : (Start.Col > a.Col1 && Start.Row > a.Row1);
    // An area without lines must return here too, as std::clamp needs its lower bound not above
    // its upper one.
    if (fresh || pastEnd || line0 > line1) return;
    FLine = std::clamp(a.RowByRow ? Start.Row : Start.Col, line0, line1);
    // One step past the start, so that a search continued from its last hit does not find that
    // cell again. The position may fall outside the line; Run copes with that.
    FPos = (a.RowByRow ? Start.Col : Start.Row) + (a.Backward ? -1 : 1);
}

TCellPos TSearchWalk::Run(const std::function<bool(int Col, int Row)>& Visit)
{
    const TSearchArea& a = FArea;
    const int line0 = a.RowByRow ? a.Row0 : a.Col0, line1 = a.RowByRow ? a.Row1 : a.Col1;
    const int pos0 = a.RowByRow ? a.Col0 : a.Row0, pos1 = a.RowByRow ? a.Col1 : a.Row1;
    const int step = a.Backward ? -1 : 1;
    for (; a.Backward ? FLine >= line0 : FLine <= line1; FLine += step) {
        // A start before the line's first cell begins the line.
        FPos = a.Backward ? std::min(FPos, pos1) : std::max(FPos, pos0);
        for (; a.Backward ? FPos >= pos0 : FPos <= pos1; FPos += step) {
            const int c = a.RowByRow ? FPos : FLine;
            const int r = a.RowByRow ? FLine : FPos;
            // Returning before either step leaves FLine on the hit's line, as Line() promises.
            if (Visit(c, r)) return {c, r};
        }
        FPos = a.Backward ? pos1 : pos0;
    }
    return {};
}

TTextSearch::TTextSearch(std::string_view Wanted, TTextSearchOptions Options)
    : FOptions(Options), FEmptyCells(Wanted == EmptyCellSearch),
      FCompared(Options.MatchCase ? std::string(Wanted) : SearchUpperCase(Wanted))
{
    // The condition gets the search text in its own case, together with the case option, not the
    // upper-cased FCompared.
    if (Options.Condition) FCondition = std::make_unique<TFilterCondition>(Wanted, Options.MatchCase);
}

// Defined here because the header only declares TFilterCondition, and unique_ptr needs the
// complete type to delete it.
TTextSearch::~TTextSearch() = default;

bool TTextSearch::Matches(std::string_view Cell) const
{
    std::string text = FOptions.IgnoreTags ? StripHTMLMarkup(Cell) : std::string(Cell);
    // The tests go in order of precedence: empty cells, then the condition, then Full before
    // Start. Only the last two and the plain search use the upper-cased text.
    if (FEmptyCells) return text.empty();
    if (FCondition) return FCondition->Matches(text);
    if (!FOptions.MatchCase) text = SearchUpperCase(text);
    if (FOptions.Full) return text == FCompared;
    return FOptions.Start ? text.starts_with(FCompared) : text.find(FCompared) != std::string::npos;
}

} // namespace grid
