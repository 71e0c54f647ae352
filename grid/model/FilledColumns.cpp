// The filled cells of a row, read off the row's record.
#include "grid/model/FilledColumns.h"

#include "grid/model/ColumnMap.h"
#include "grid/model/RowStore.h"

#include <algorithm>
#include <climits>

namespace grid {

void FilledColumns(const TRowStore& Rows, const TColumnMap& Columns, int ARow, int First, int Last,
                   bool DisplayColumns, std::vector<int>& Out)
{
    // Cleared before the look-up, so a row without a record yields an empty list and not the
    // caller's old content.
    Out.clear();
    if (const TRowRecord* record = Rows.FindRow(Rows.DisplToReal(ARow)))
        FilledColumns(*record, Columns, First, Last, DisplayColumns, Out);
}

void FilledColumns(const TRowRecord& Row, const TColumnMap& Columns, int First, int Last, bool DisplayColumns,
                   std::vector<int>& Out)
{
    Out.clear();
    // First and Last are compared in the numbering asked for. With real column 2 hidden and the
    // others in place, real column 5 is display column 4 and falls outside a display range that
    // starts at 5.
    const auto keep = [&](std::size_t Real) {
        // Tested before the cast, since a larger index would not fit an int and could pass for
        // another column.
        if (Real > static_cast<std::size_t>(INT_MAX)) return;
        const int real = static_cast<int>(Real);
        if (DisplayColumns && Columns.IsHidden(real)) return;
        const int col = DisplayColumns ? Columns.RealToDispl(real) : real;
        if (col >= First && col <= Last) Out.push_back(col);
    };
    Row.Texts.ForEachColumn([&](std::size_t Col, const std::string& Text) {
        if (!Text.empty()) keep(Col);
    });
    Row.Objects.ForEachColumn([&](std::size_t Col, TObject* Object) {
        if (Object) keep(Col);
    });
    // A cell with both a text and an object was added twice, and the objects came after all the
    // texts. Texts in 1 and 4 with objects in 2 and 4 give 1, 4, 2, 4, which becomes 1, 2, 4.
    std::sort(Out.begin(), Out.end());
    Out.erase(std::unique(Out.begin(), Out.end()), Out.end());
}

void FilledTexts(const TRowStore& Rows, int ARow, int First, int Last, std::vector<TFilledCell>& Out)
{
    FilledRealTexts(Rows, Rows.DisplToReal(ARow), First, Last, Out);
}

void FilledRealTexts(const TRowStore& Rows, int AReal, int First, int Last, std::vector<TFilledCell>& Out)
{
    Out.clear();
    const TRowRecord* record = Rows.FindRow(AReal);
    // A negative Last must stop here: cast to an unsigned index in inRange it would turn into a
    // huge bound and let every column through. A negative First is merely raised to 0.
    if (!record || Last < First || Last < 0) return;
    const auto inRange = [&](std::size_t Col) {
        return Col >= static_cast<std::size_t>(std::max(First, 0)) && Col <= static_cast<std::size_t>(Last);
    };
    record->Texts.ForEachColumn([&](std::size_t Col, const std::string& Text) {
        if (!Text.empty() && inRange(Col)) Out.push_back({static_cast<int>(Col), &Text});
    });
    if (record->Objects.Empty()) return;
    // A cell may hold an object and no text; such cells join the texts in column order.
    static const std::string noText;
    // Marks the end of the text cells. It is kept as a count because push_back below may move the
    // vector's storage and invalidate iterators.
    const std::size_t texts = Out.size();
    const auto byCol = [](const TFilledCell& A, const TFilledCell& B) { return A.Col < B.Col; };
    record->Objects.ForEachColumn([&](std::size_t Col, TObject* Object) {
        if (!Object || !inRange(Col)) return;
        // The empty text is static, so the pointer stays good after the function returns.
        const TFilledCell cell{static_cast<int>(Col), &noText};
        // Searches the text cells alone: the object cells appended behind them are not yet in
        // order with them. A cell found here already has its entry.
        if (!std::binary_search(Out.begin(), Out.begin() + static_cast<std::ptrdiff_t>(texts), cell, byCol))
            Out.push_back(cell);
    });
    // Joins the two runs, each of which has to be ascending already. Texts in 1 and 4 with objects
    // in 2 and 4 leave 1, 4, 2 here, merged into 1, 2, 4.
    std::inplace_merge(Out.begin(), Out.begin() + static_cast<std::ptrdiff_t>(texts), Out.end(), byCol);
}

bool HoldsSomething(const TRowStore& Rows, int RealCol, int ARow)
{
    // A negative column is refused before the casts to an unsigned index below.
    const TRowRecord* record = RealCol >= 0 ? Rows.FindRow(Rows.DisplToReal(ARow)) : nullptr;
    if (!record) return false;
    const std::string* text = record->Texts.Find(static_cast<std::size_t>(RealCol));
    TObject* const* object = record->Objects.Find(static_cast<std::size_t>(RealCol));
    return (text && !text->empty()) || (object && *object);
}

} // namespace grid
