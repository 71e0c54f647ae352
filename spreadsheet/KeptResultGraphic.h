// The result a workbook stored for a formula the grid does not compute, kept in the fields of the
// formula cell's own graphic object: it goes wherever the cell's object goes (rows and columns
// inserted or removed before it, sorting, a cut pasted, the grid's binary stream that sheets not
// shown and the clipboard's own format keep cells in) and with it when it is cleared.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "grid/model/CellGraphic.h"
#include "platform/rtl/Variant.h"

namespace spreadsheet {

// A result that stands for a formula while its cell holds Text.
struct TKeptResult {
    std::string Text;
    Variant Value;
};

// The graphic's fields a kept result takes: its kind (negative, so no picture's index reads as one)
// in CellIndex; a number, a logical or an error's code in CellValue; the formula it stands for
// followed by a text result in CellText, the formula's length in CellErrFrom (CellErrLen, which
// marks an error under the text, stays 0). Plain fields, so that the stream and a copy of the
// graphic carry them; a graphic that shows nothing becomes a value's.
namespace kept_fields {
enum TKind : int { None = 0, Number = -1, Text = -2, Error = -3, Logical = -4 };
}

inline void KeepResultIn(TCellGraphic& Graphic, const TKeptResult& Result)
{
    using namespace kept_fields;
    const Variant& v = Result.Value;
    const TKind kind = v.VarType() == varError     ? Error
                       : v.VarType() == varBoolean ? Logical
                       : v.IsNumeric()             ? Number
                                                   : Text;
    if (Graphic.CellType() == ctEmpty) Graphic.SetCellType(ctValue);
    Graphic.SetCellIndex(kind);
    Graphic.SetCellValue(kind == Error ? v.AsError() : kind == Logical ? (v.AsBoolean() ? 1 : 0)
                         : kind == Number ? v.AsDouble() : 0);
    Graphic.SetCellText(Result.Text + (kind == Text ? v.AsString() : std::string()));
    Graphic.SetCellErrFrom(static_cast<int>(Result.Text.size()));
}

inline void ForgetResultIn(TCellGraphic& Graphic)
{
    if (Graphic.CellIndex() >= 0) return;
    Graphic.SetCellIndex(kept_fields::None);
    Graphic.SetCellText({});
    Graphic.SetCellErrFrom(0);
    if (Graphic.CellType() == ctValue) Graphic.SetCellType(ctEmpty);
}

// The result kept in a graphic, whatever formula it stands for; none when it keeps none or its
// fields do not read as one (a stream from elsewhere).
inline std::optional<TKeptResult> ResultKeptIn(const TCellGraphic* Graphic)
{
    using namespace kept_fields;
    if (!Graphic || Graphic->CellIndex() >= 0 || Graphic->CellIndex() < Logical) return std::nullopt;
    const std::string& fields = Graphic->CellText();
    const int length = Graphic->CellErrFrom();
    if (length < 0 || static_cast<size_t>(length) > fields.size()) return std::nullopt;
    const double number = Graphic->CellValue();
    TKeptResult kept{fields.substr(0, static_cast<size_t>(length)), {}};
    switch (Graphic->CellIndex()) {
    case Number: kept.Value = Variant(number); break;
    case Text: kept.Value = Variant(fields.substr(static_cast<size_t>(length))); break;
    case Logical: kept.Value = Variant(number != 0); break;
    default:
        if (!std::isfinite(number) || number < 0 || number > 255) return std::nullopt;
        kept.Value = Variant::FromError(static_cast<int>(number));
    }
    return kept;
}

} // namespace spreadsheet
