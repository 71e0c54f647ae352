// The string grid's row and column structure apart from its cells.
#include "grid/model/GridShape.h"

#include <algorithm>

#include "grid/util/AuxLists.h"
#include "platform/classes/StringList.h"

namespace grid {

namespace {

TSaveSpan SaveSpan(bool WithFixed, int Count, int Lead, int Trail) noexcept
{
    if (WithFixed) return {0, Count - 1, Count};
    return {Lead, Count - Trail - 1, Count - Lead - Trail};
}

} // namespace

TGridShape::TGridShape()
    : FColumnHeaders(std::make_unique<TStringList>()), FRowHeaders(std::make_unique<TStringList>()),
      FIgnoreColumns(std::make_unique<TIntList>(-1, -1))
{
}

TGridShape::~TGridShape() = default;

void TGridShape::NoteRowCount(int Value) noexcept { FMaxRowCount = std::max(FMaxRowCount, Value); }

void TGridShape::NoteColCount(int Value) noexcept { FMaxColCount = std::max(FMaxColCount, Value); }

void TGridShape::NoteRowsRemoved(int Count) noexcept { FMaxRowCount = std::max(0, FMaxRowCount - Count); }

TSaveSpan TGridShape::SaveRows(int Count, int Lead, int Trail) const noexcept
{
    return SaveSpan(FSaveFixedCells || FSaveFixedRows, Count, Lead, Trail);
}

TSaveSpan TGridShape::SaveCols(int Count, int Lead, int Trail) const noexcept
{
    return SaveSpan(FSaveFixedCells || FSaveFixedCols, Count, Lead, Trail);
}

bool TGridShape::IsIgnoredColumn(int ACol) const { return FIgnoreColumns->HasValue(ACol); }

} // namespace grid
