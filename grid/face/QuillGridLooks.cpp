// Per-cell and per-row looks of the string grid, kept in the cells'
// property objects, the looks of whole columns and of the sheet that cells
// without their own show, and the grid's own hooks on how a cell prints and
// shows.
#include "grid/QuillGrid.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "grid/CellLayout.h"
#include "grid/CellLookOf.h"
#include "grid/model/GridModel.h"
#include "grid/paint/GridPainter.h"
#include "platform/rtl/Exceptions.h"

// Finds a cell's look in layers: its own property object first, and without one the look of its
// column or of the sheet. The const getters of colours, fonts and alignment read through FindLook
// and give a neutral value such as clNone when it finds nothing; the setters write through
// WritableProps and then repaint. Looks of columns and of the sheet live in the model's
// TColumnLooks and are made from the default cell properties when first asked for. The hooks at
// the end let events change the printed colours and the shown text.
const TCellProperties* TQuillStringGrid::FindProps(int ACol, int ARow) const { return LookOf().Own(ACol, ARow); }

// Passes over the cell's own properties, so it tells what the cell would show without them. It may
// be null; InheritCellLook checks for that.
const TCellProperties* TQuillStringGrid::InheritedLook(int ACol, int ARow) const
{
    return LookOf().Inherited(ACol, ARow);
}

const TCellProperties* TQuillStringGrid::FindLook(int ACol, int ARow) const { return LookOf().Shown(ACol, ARow); }

// Built anew for each question over the grid, its layout and the model's column looks, so it
// follows looks that were taken or put back since the last one.
grid::TCellLookOf TQuillStringGrid::LookOf() const { return {*this, *FLayout, Model().ColumnLooks()}; }

// Props stays as it is when there is nothing to inherit.
void TQuillStringGrid::InheritCellLook(TCellProperties& Props, int ACol, int ARow)
{
    if (const TCellProperties* look = InheritedLook(ACol, ARow)) Props.AssignLook(*look);
}

// Asking makes the look if there is none yet, and later calls give the same object until the set
// of looks is taken or replaced. A reference to it must not be kept across TakeColumnLooks or
// PutColumnLooks.
TCellProperties& TQuillStringGrid::SheetLook()
{
    grid::TColumnLooks& looks = Model().ColumnLooks();
    if (!looks.Sheet()) {
        // The look of no cell: it inherits nothing.
        auto look = std::make_unique<TCellProperties>(nullptr, -1, -1);
        ApplyDefaultCellProps(*look, -1, -1);
        looks.SetSheet(std::move(look));
    }
    // The set holds its looks as plain TObject. The cast holds because the looks made here are
    // TCellProperties, and a set handed to PutColumnLooks must keep to that too.
    return static_cast<TCellProperties&>(*looks.Sheet());
}

// Asking makes the look, just as SheetLook does; HasColumnLook tells whether there is one without
// making it.
TCellProperties& TQuillStringGrid::ColumnLook(int ACol)
{
    // A negative index cannot name a column: -1 is what the sheet's look carries for its column.
    if (ACol < 0) throw Exception("Invalid column index: " + std::to_string(ACol));
    grid::TColumnLooks& looks = Model().ColumnLooks();
    if (!looks.Column(ACol)) {
        // Made before it is in place, it starts as the sheet's look.
        auto look = std::make_unique<TCellProperties>(nullptr, ACol, -1);
        // The defaults are asked for the first row below the fixed ones, so that the column starts
        // with the look of a normal cell and not of a header. With FixedRows() at 1 that is row 1,
        // with no fixed rows it is row 0.
        ApplyDefaultCellProps(*look, ACol, std::max(FixedRows(), 0));
        looks.SetColumn(ACol, std::move(look));
    }
    return static_cast<TCellProperties&>(*looks.Column(ACol));
}

bool TQuillStringGrid::HasColumnLook(int ACol) const { return Model().ColumnLooks().Column(ACol) != nullptr; }

// Hands the whole set, the sheet's look included, over to the caller; the cells then show without
// it until PutColumnLooks brings a set back.
grid::TColumnLooks TQuillStringGrid::TakeColumnLooks()
{
    grid::TColumnLooks taken = std::move(Model().ColumnLooks());
    // A moved-from object need not be empty, so it is cleared to a known state before anything
    // paints from it.
    Model().ColumnLooks().Clear();
    Invalidate();
    return taken;
}

void TQuillStringGrid::PutColumnLooks(grid::TColumnLooks Looks)
{
    Model().ColumnLooks() = std::move(Looks);
    Invalidate();
}

// A deep copy: each look becomes a new object with no owner, its column index and row -1, the same
// way ColumnLook makes one. Changes to the copy do not reach the original.
grid::TColumnLooks TQuillStringGrid::CopyOfColumnLooks(const grid::TColumnLooks& Looks)
{
    return Looks.Copy([](const TObject& Look, int ACol) -> std::unique_ptr<TObject> {
        auto copy = std::make_unique<TCellProperties>(nullptr, ACol, -1);
        copy->Assign(&static_cast<const TCellProperties&>(Look));
        return copy;
    });
}

TAlignment TQuillStringGrid::InheritedAlignment(const TCellProperties& Look, std::string_view Text) const
{
    return FPainter->InheritedAlignment(Look.Alignment(), Text);
}

// clNone means either that no look was found or that the look found has no colour; the answer does
// not tell which.
TColor TQuillStringGrid::Colors(int ACol, int ARow) const
{
    const TCellProperties* props = FindLook(ACol, ARow);
    return props ? props->BrushColor() : clNone;
}

// Writing gives the cell properties of its own, which from then on go before its column's and the
// sheet's look.
void TQuillStringGrid::SetColors(int ACol, int ARow, TColor Value)
{
    WritableProps(ACol, ARow).SetBrushColor(Value);
    RepaintLooks(ACol, ARow);
}

TColor TQuillStringGrid::ColorsTo(int ACol, int ARow) const
{
    const TCellProperties* props = FindLook(ACol, ARow);
    return props ? props->BrushColorTo() : clNone;
}

void TQuillStringGrid::SetColorsTo(int ACol, int ARow, TColor Value)
{
    WritableProps(ACol, ARow).SetBrushColorTo(Value);
    RepaintLooks(ACol, ARow);
}

TCellGradientDirection TQuillStringGrid::Gradients(int ACol, int ARow) const
{
    const TCellProperties* props = FindLook(ACol, ARow);
    return props ? props->GradientDirection() : GradientVertical;
}

void TQuillStringGrid::SetGradients(int ACol, int ARow, TCellGradientDirection Value)
{
    WritableProps(ACol, ARow).SetGradientDirection(Value);
    RepaintLooks(ACol, ARow);
}

TColor TQuillStringGrid::FontColors(int ACol, int ARow) const
{
    const TCellProperties* props = FindLook(ACol, ARow);
    return props ? props->FontColor() : clNone;
}

void TQuillStringGrid::SetFontColors(int ACol, int ARow, TColor Value)
{
    WritableProps(ACol, ARow).SetFontColor(Value);
    RepaintLooks(ACol, ARow);
}

TFontStyles TQuillStringGrid::FontStyles(int ACol, int ARow) const
{
    const TCellProperties* props = FindLook(ACol, ARow);
    return props ? props->FontStyle() : TFontStyles{};
}

void TQuillStringGrid::SetFontStyles(int ACol, int ARow, TFontStyles Value)
{
    WritableProps(ACol, ARow).SetFontStyle(Value);
    RepaintLooks(ACol, ARow);
}

// 0 stands for no look found, as an empty set does for the styles and an empty string for the font
// name.
int TQuillStringGrid::FontSizes(int ACol, int ARow) const
{
    const TCellProperties* props = FindLook(ACol, ARow);
    return props ? props->FontSize() : 0;
}

void TQuillStringGrid::SetFontSizes(int ACol, int ARow, int Value)
{
    WritableProps(ACol, ARow).SetFontSize(Value);
    RepaintLooks(ACol, ARow);
}

std::string TQuillStringGrid::FontNames(int ACol, int ARow) const
{
    const TCellProperties* props = FindLook(ACol, ARow);
    return props ? props->FontName() : std::string();
}

void TQuillStringGrid::SetFontNames(int ACol, int ARow, const std::string& Value)
{
    WritableProps(ACol, ARow).SetFontName(Value);
    RepaintLooks(ACol, ARow);
}

TAlignment TQuillStringGrid::Alignments(int ACol, int ARow) const
{
    const TCellProperties* props = FindLook(ACol, ARow);
    return props ? props->Alignment() : taLeftJustify;
}

void TQuillStringGrid::SetAlignments(int ACol, int ARow, TAlignment Value)
{
    WritableProps(ACol, ARow).SetAlignment(Value);
    RepaintLooks(ACol, ARow);
}

bool TQuillStringGrid::ReadOnly(int ACol, int ARow)
{
    // Asking makes no property object: a cell that has one takes its alignment from it,
    // so every cell selected would lose the alignment of its number. A cell without one is
    // as read-only as its column's or the sheet's look.
    return LookOf().ReadOnly(ACol, ARow);
}

void TQuillStringGrid::SetReadOnly(int ACol, int ARow, bool Value)
{
    WritableProps(ACol, ARow).SetReadOnly(Value);
    RepaintLooks(ACol, ARow);
}

bool TQuillStringGrid::WordWraps(int ACol, int ARow) { return WritableProps(ACol, ARow).WordWrap(); }

void TQuillStringGrid::SetWordWraps(int ACol, int ARow, bool Value)
{
    WritableProps(ACol, ARow).SetWordWrap(Value);
    RepaintLooks(ACol, ARow);
}

// The loop ends at AllColCount() and not ColCount(), so hidden columns take the colour too. Fixed
// columns are left out, and the row is repainted once at the end instead of once per cell.
void TQuillStringGrid::SetRowColor(int ARow, TColor Value)
{
    for (int c = FixedCols(); c < AllColCount(); ++c) WritableProps(c, ARow).SetBrushColor(Value);
    InvalidateRow(ARow);
}

void TQuillStringGrid::SetRowColorTo(int ARow, TColor Value)
{
    for (int c = FixedCols(); c < AllColCount(); ++c) WritableProps(c, ARow).SetBrushColorTo(Value);
    InvalidateRow(ARow);
}

// The background is read through Colors, so one that comes from the column's or the sheet's look
// spares the cell as well. With clNone given, a cell without background loses its font colour
// while a yellow one beside it keeps its own; with a real colour given, both take it.
void TQuillStringGrid::SetRowFontColor(int ARow, TColor Value)
{
    // Clearing the font colour spares cells that have a background colour.
    for (int c = FixedCols(); c < AllColCount(); ++c)
        if (Value != clNone || Colors(c, ARow) == clNone) WritableProps(c, ARow).SetFontColor(Value);
    InvalidateRow(ARow);
}

namespace {
// The value every normal cell of a row gives; clNone when two differ.
TColor SharedRowColor(const TQuillStringGrid& G, int ARow, TColor (TQuillStringGrid::*Read)(int, int) const)
{
    // Without normal columns there is no first cell to compare with.
    if (G.FixedCols() >= G.AllColCount()) return clNone;
    // The first normal cell sets the measure for the rest. With one fixed column and four in all,
    // columns 1 to 3 are read: red, red, red gives red, and red, red, blue gives clNone.
    const TColor first = (G.*Read)(G.FixedCols(), ARow);
    for (int c = G.FixedCols() + 1; c < G.AllColCount(); ++c)
        if ((G.*Read)(c, ARow) != first) return clNone;
    return first;
}
} // namespace

TColor TQuillStringGrid::RowColor(int ARow) const { return SharedRowColor(*this, ARow, &TQuillStringGrid::Colors); }
TColor TQuillStringGrid::RowColorTo(int ARow) const { return SharedRowColor(*this, ARow, &TQuillStringGrid::ColorsTo); }
TColor TQuillStringGrid::RowFontColor(int ARow) const { return SharedRowColor(*this, ARow, &TQuillStringGrid::FontColors); }

// Both corners belong to the rectangle, and negative starts are cut to 0: from column -2 to 1 in
// row 0, columns 0 and 1 are coloured. An end before its start colours nothing.
void TQuillStringGrid::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor)
{
    for (int r = std::max(ARow1, 0); r <= ARow2; ++r)
        for (int c = std::max(ACol1, 0); c <= ACol2; ++c) SetColors(c, r, AColor);
}

// The grid's own hooks about a cell's look: its printing colours and the
// text a formula cell shows, each for a derived grid or the application.
void TQuillStringGrid::DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    // The value's colour goes in first, so that the event sees it in the font and has the last
    // word.
    ShowValueColor(ACol, ARow, *AFont);
    if (OnGetCellPrintColor) OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TQuillStringGrid::ShowValueColor(int ACol, int ARow, TFont& Font)
{
    if (!OnGetValueColor) return;
    // An empty answer leaves the font's colour alone.
    if (const std::optional<TColor> shown = OnGetValueColor(ACol, ARow)) Font.SetColor(*shown);
}

void TQuillStringGrid::GetDisplayCellText(int ACol, int ARow, std::string& Value) { Value = GetCellEx(ACol, ARow); }

// The handler shortens Text in place and can measure its tries with Width; without a handler the
// text stays whole.
void TQuillStringGrid::FitShownText(int ACol, int ARow, std::string& Text, int Room,
                                    const std::function<int(const std::string&)>& Width)
{
    if (OnFitShownText) OnFitShownText(this, ACol, ARow, Text, Room, Width);
}
