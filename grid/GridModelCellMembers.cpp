// Real-row access and the settings of cell texts: the model holds every row,
// hidden or shown.
#include "grid/QuillGrid.h"

#include "grid/base/CellProperties.h"
#include "grid/model/GridModel.h"
#include "platform/rtl/Strings.h"

// Both indexes are real ones. A hidden row has no display index to hand to GetCellEx, so its text
// is taken from the model and DoGetDisplText is applied here instead.
std::string TQuillStringGrid::AllCells(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0) return {};
    if (IsHiddenRow(ARow)) {
        std::string text = Model().Rows().Text(ACol, ARow);
        DoGetDisplText(ACol, ARow, text);
        return text;
    }
    return GetCellEx(ACol, DisplRowIndex(ARow));
}

void TQuillStringGrid::SetAllCells(int ACol, int ARow, const std::string& Value)
{
    // Nothing of a hidden row is on screen, so its text is stored and no repaint follows.
    if (IsHiddenRow(ARow)) {
        StoreCellText(ACol, ARow, Value);
        return;
    }
    SetCellEx(ACol, DisplRowIndex(ARow), Value);
    RepaintShownColumn(ACol, DisplRowIndex(ARow));
}

std::string TQuillStringGrid::AllGridCells(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return {};
    // This is the text as the model stores it; unlike AllCells, it does not pass through
    // DoGetDisplText.
    return Model().Rows().Text(ACol, ARow);
}

void TQuillStringGrid::SetAllGridCells(int ACol, int ARow, const std::string& Value)
{
    StoreCellText(ACol, ARow, Value);
    // The store works on hidden and shown rows alike; just the repaint needs a display row, so the
    // test guards that alone.
    if (!IsHiddenRow(ARow)) RepaintShownColumn(ACol, DisplRowIndex(ARow));
}

// The indexes are of two kinds: ARealCol is a real column and ARow a display row, so callers
// translate the row but not the column.
void TQuillStringGrid::RepaintShownColumn(int ARealCol, int ARow)
{
    if (!IsHiddenColumn(ARealCol)) RepaintCell(Model().Columns().RealToDispl(ARealCol), ARow);
}

std::u16string TQuillStringGrid::AllWideCells(int ACol, int ARow) { return rtl::Utf8ToUtf16(AllCells(ACol, ARow)); }

void TQuillStringGrid::SetAllWideCells(int ACol, int ARow, const std::u16string& Value)
{
    SetAllCells(ACol, ARow, rtl::Utf16ToUtf8(Value));
}

TObject* TQuillStringGrid::AllObjects(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return nullptr;
    // Objects of another type, and cells with none, both end as null through the cast.
    const auto* props = dynamic_cast<const TCellProperties*>(Model().Rows().Object(ACol, ARow));
    return props ? reinterpret_cast<TObject*>(props->CellObject()) : nullptr;
}

void TQuillStringGrid::SetAllObjects(int ACol, int ARow, TObject* Value)
{
    if (IsHiddenRow(ARow)) {
        // A hidden row keeps its property object; the user object goes into it.
        auto* props = dynamic_cast<TCellProperties*>(Model().Rows().Object(ACol, ARow));
        // A property object is made on first use and put in the model under the real indexes
        // before the user object goes into it.
        if (!props) {
            props = new TCellProperties(this, ACol, ARow);
            Model().Rows().SetObject(ACol, ARow, props);
        }
        props->SetCellObject(reinterpret_cast<std::uintptr_t>(Value));
        return;
    }
    SetObjectEx(ACol, DisplRowIndex(ARow), Value);
}

void TQuillStringGrid::SwapCells(TGridCoord FromCell, TGridCoord ToCell)
{
    // Rows are translated from display to real, while the X parts go on as they are and so have to
    // be real columns already.
    Model().Rows().SwapCells(FromCell.X, RealRowIndex(FromCell.Y), ToCell.X, RealRowIndex(ToCell.Y));
}

// Cell texts.

const std::string& TQuillStringGrid::CheckTrue() const noexcept { return Model().CellTexts().CheckTrue; }
void TQuillStringGrid::SetCheckTrue(const std::string& Value) { Model().CellTexts().CheckTrue = Value; }
const std::string& TQuillStringGrid::CheckFalse() const noexcept { return Model().CellTexts().CheckFalse; }
void TQuillStringGrid::SetCheckFalse(const std::string& Value) { Model().CellTexts().CheckFalse = Value; }
const std::string& TQuillStringGrid::FloatFormat() const noexcept { return Model().CellTexts().FloatFormat; }
void TQuillStringGrid::SetFloatFormat(const std::string& Value) { Model().CellTexts().FloatFormat = Value; }
bool TQuillStringGrid::ShowNullDates() const noexcept { return Model().CellTexts().ShowNullDates; }
void TQuillStringGrid::SetShowNullDates(bool Value) noexcept { Model().CellTexts().ShowNullDates = Value; }
bool TQuillStringGrid::URLShowInText() const noexcept { return Model().CellTexts().URLShowInText; }

void TQuillStringGrid::SetURLShowInText(bool Value)
{
    // An equal value leaves early, which spares a repaint of the whole grid.
    if (Value == URLShowInText()) return;
    Model().CellTexts().URLShowInText = Value;
    Invalidate();
}

bool TQuillStringGrid::EditWithTags() const noexcept { return Model().CellTexts().EditWithTags; }
void TQuillStringGrid::SetEditWithTags(bool Value) noexcept { Model().CellTexts().EditWithTags = Value; }
