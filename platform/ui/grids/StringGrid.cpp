// The string grid's cells, their row and column views, text drawing and edit text.
#include "platform/ui/grids/StringGrid.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"

// Keeps the grid's texts and object slots in a cell store and ties them to painting and editing. A
// write through SetCells stores the text, repaints the cell and, when the current cell was written
// by something other than the editor, reloads the editor. Row and column views hold no data: they
// turn an item index into a cell and go through the grid's own accessors, so a descendant's
// storage is respected. A view refers to its grid and must not outlive it.
TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) { FStore.SetRowWidthHint(ColCount()); }

TStringGrid::~TStringGrid() = default;

void TStringGrid::WriteCell(int ACol, int ARow, const std::string& Value)
{
    FStore.SetText(ACol, ARow, Value);
    InvalidateCell(ACol, ARow);
    // Text typed in the editor arrives here too; reloading then would select everything, and the
    // next character would replace it.
    if (!FEditUpdate && ACol == Col() && ARow == Row()) InvalidateEditor();
}


std::unique_ptr<TStringGridStrings> TStringGrid::Rows(int ARow)
{
    // Only negative rows are refused: a row past RowCount still gives a view, since cells there
    // can hold text.
    if (ARow < 0) throw EListError("List index out of bounds (" + std::to_string(ARow) + ")");
    return std::make_unique<TStringGridStrings>(*this, true, ARow);
}

std::unique_ptr<TStringGridStrings> TStringGrid::Cols(int ACol)
{
    if (ACol < 0) throw EListError("List index out of bounds (" + std::to_string(ACol) + ")");
    return std::make_unique<TStringGridStrings>(*this, false, ACol);
}

void TStringGrid::HandleSizeChanged(int OldColCount, int OldRowCount)
{
    FStore.SetRowWidthHint(ColCount());
    TDrawGrid::HandleSizeChanged(OldColCount, OldRowCount);
}

void TStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    // The cells move first, so whatever the base step sets off already finds them at their new
    // places.
    FStore.MoveColumn(FromIndex, ToIndex);
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex)
{
    FStore.MoveRow(FromIndex, ToIndex);
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

void TStringGrid::HandleDrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    if (DefaultDrawing()) {
        const std::string& text = Cells(ACol, ARow);
        if (!text.empty()) {
            TCanvas& c = *Canvas();
            // A clear brush keeps the text from covering the background already painted in the
            // cell.
            c.Brush()->SetStyle(bsClear);
            c.TextRect(ARect, ARect.Left + 2, ARect.Top + 2, text);
            c.Brush()->SetStyle(bsSolid);
        }
    }
    TDrawGrid::HandleDrawCell(ACol, ARow, ARect, AState);
}

std::string TStringGrid::ProvideEditText(int ACol, int ARow)
{
    // A copy, so a handler that alters it changes what the editor shows, not the cell.
    std::string value = Cells(ACol, ARow);
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TStringGrid::ApplyEditText(int ACol, int ARow, const std::string& Value)
{
    FEditUpdate = true;
    // Clears the flag even when the write or the base step throws; otherwise later writes from
    // code would never reload the editor.
    const rtl::ScopeExit updated([this] { FEditUpdate = false; });
    SetCells(ACol, ARow, Value);
    TDrawGrid::ApplyEditText(ACol, ARow, Value);
}

// Row and column views.

TStringGridStrings::TStringGridStrings(TStringGrid& AGrid, bool AIsRow, int AIndex)
    : FGrid(AGrid), FIsRow(AIsRow), FIndex(AIndex)
{
}

int TStringGridStrings::Count() const { return FIsRow ? FGrid.ColCount() : FGrid.RowCount(); }

void TStringGridStrings::CheckIndex(int Index) const
{
    // Stricter than the grid: with 5 columns, item 5 of a row raises, though Cells(5, ARow) can be
    // read.
    if (Index < 0 || Index >= Count()) IndexError(Index);
}

std::string TStringGridStrings::Strings(int Index) const
{
    CheckIndex(Index);
    return FGrid.Cells(Col(Index), Row(Index));
}

void TStringGridStrings::SetStrings(int Index, const std::string& S)
{
    CheckIndex(Index);
    FGrid.SetCells(Col(Index), Row(Index), S);
}

TObject* TStringGridStrings::Objects(int Index) const
{
    CheckIndex(Index);
    return FGrid.Objects(Col(Index), Row(Index));
}

void TStringGridStrings::SetObjects(int Index, TObject* AObject)
{
    CheckIndex(Index);
    FGrid.SetObjects(Col(Index), Row(Index), AObject);
}

int TStringGridStrings::Add(const std::string& S)
{
    // Only the text decides what is empty, so an item holding just an object is filled too. Adding
    // "b" to "a", "", "c" returns 1.
    for (int i = 0; i < Count(); ++i)
        if (Strings(i).empty()) {
            SetStrings(i, S);
            return i;
        }
    throw EStringListError("Grid row or column is full");
}

void TStringGridStrings::Insert(int, const std::string&)
{
    throw EInvalidOperation("Cannot insert into a grid row or column");
}

void TStringGridStrings::Delete(int)
{
    throw EInvalidOperation("Cannot delete from a grid row or column");
}

void TStringGridStrings::Clear()
{
    // Reaches only cells within the counts; texts kept beyond them stay.
    for (int i = 0; i < Count(); ++i) {
        SetStrings(i, {});
        SetObjects(i, nullptr);
    }
}

void TStringGridStrings::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TStrings*>(Source);
    // Also taken for a null Source.
    if (!source) {
        TStrings::Assign(Source);
        return;
    }
    // A view assigned from itself (or a view of the same cells) must read
    // everything before writing.
    const int n = source->Count();
    std::vector<std::pair<std::string, TObject*>> items;
    items.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) items.emplace_back(source->Strings(i), source->Objects(i));
    // The view's length is fixed: 3 source items into 5 empty the last two, and 7 into 5 drop the
    // last two.
    for (int i = 0; i < Count(); ++i) {
        const bool has = i < n;
        SetStrings(i, has ? items[static_cast<std::size_t>(i)].first : std::string());
        SetObjects(i, has ? items[static_cast<std::size_t>(i)].second : nullptr);
    }
}
