// Searching the model's cells: the order in which a search visits an area
// of cells, and the test a cell's text passes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TFilterCondition;

namespace grid {

struct TCellPos {
    int Col = -1;
    int Row = -1;
    bool Found() const noexcept { return Col >= 0; }
};

// The cells a search visits: columns Col0..Col1 and rows Row0..Row1, line by
// line, a line being a row (RowByRow) or a column, backward from the last
// cell when Backward.
struct TSearchArea {
    int Col0 = 0;
    int Col1 = -1;
    int Row0 = 0;
    int Row1 = -1;
    bool RowByRow = false;
    bool Backward = false;
};

// One walk over an area. A start of (-1, -1), or one past the area in the
// walk's direction, begins at the first cell; any other start continues
// after it, on its line.
class TSearchWalk {
public:
    TSearchWalk(const TSearchArea& Area, TCellPos Start);
    // The line the walk stands on: the first one before Run, the hit's line
    // or one past the last line after it.
    int Line() const noexcept { return FLine; }
    // Visits the cells in order until Visit accepts one, and returns it (or
    // not Found()).
    TCellPos Run(const std::function<bool(int Col, int Row)>& Visit);

private:
    TSearchArea FArea;
    int FLine = 0;
    int FPos = 0;
};

struct TTextSearchOptions {
    bool MatchCase = false;
    bool IgnoreTags = false;
    // The whole text, or its start, must match; else any part may.
    bool Full = false;
    bool Start = false;
    // The search text is a filter condition ("*a?", ">5", "a|b").
    bool Condition = false;
};

// The test of one search text against cells' texts. A search text of two
// double quotes finds empty cells.
class TTextSearch {
public:
    TTextSearch(std::string_view Wanted, TTextSearchOptions Options);
    ~TTextSearch();
    bool Matches(std::string_view Cell) const;
    // The search text in the case the cells are compared in.
    const std::string& Compared() const noexcept { return FCompared; }

private:
    TTextSearchOptions FOptions;
    bool FEmptyCells = false;
    std::string FCompared;
    std::unique_ptr<TFilterCondition> FCondition;
};

// The locale's upper case; plain ASCII takes the quick ASCII rule.
std::string SearchUpperCase(std::string_view Text);

} // namespace grid
