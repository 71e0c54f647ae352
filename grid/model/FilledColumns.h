// The cells of a row that hold something, for work that would otherwise
// visit every column of a grid whose declared size is far larger than what
// it holds (a small hostile file can declare a million columns).
#pragma once

#include <string>
#include <vector>

namespace grid {

class TColumnMap;
class TRowStore;
struct TRowRecord;

// The columns First .. Last whose cells in display row ARow hold a text or
// an object, ascending, into Out. With DisplayColumns the columns are counted
// as shown (hidden ones passed over); otherwise they are real columns.
void FilledColumns(const TRowStore& Rows, const TColumnMap& Columns, int ARow, int First, int Last,
                   bool DisplayColumns, std::vector<int>& Out);
// The same for a row's record.
void FilledColumns(const TRowRecord& Row, const TColumnMap& Columns, int First, int Last, bool DisplayColumns,
                   std::vector<int>& Out);

// A filled cell of a row and the text it holds (empty for a cell holding only an object).
struct TFilledCell {
    int Col;
    const std::string* Text;
};

// The real columns First .. Last whose cells in display row ARow hold a text or an object,
// ascending, each with its text, into Out: read off the row's record at once, so work that
// reads every filled cell's text makes no look-up per cell. The texts stay valid while the
// row is not changed.
void FilledTexts(const TRowStore& Rows, int ARow, int First, int Last, std::vector<TFilledCell>& Out);
// The same for real row AReal, hidden or shown.
void FilledRealTexts(const TRowStore& Rows, int AReal, int First, int Last, std::vector<TFilledCell>& Out);

// Whether the cell of real column RealCol in display row ARow holds a text
// or an object.
bool HoldsSomething(const TRowStore& Rows, int RealCol, int ARow);

} // namespace grid
