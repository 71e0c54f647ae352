// The result a workbook stored for a formula the grid does not compute, and the number format it
// gave a cell, kept in the fields of the cell's own graphic object: they go wherever the cell's
// object goes (rows and columns inserted or removed before it, sorting, a cut pasted, the grid's
// binary stream that sheets not shown and the clipboard's own format keep cells in) and with it
// when it is cleared. A plain grid's cell with no property object keeps them in a slim object of
// their size instead (TKeptCellValues), which stands for that graphic.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "grid/model/CellGraphic.h"
#include "grid/util/SlimCellObject.h"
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
//
// The number format a workbook gave the cell shares them: it is the cell's, not its text's, so it
// stays when the result goes (the formula edited, the cell typed over). A kind less FormatKept
// says one is kept: CellText then begins with it and a NUL, which no format holds.
namespace kept_fields {
enum TKind : int { None = 0, Number = -1, Text = -2, Error = -3, Logical = -4 };
inline constexpr int FormatKept = 8;
} // namespace kept_fields

namespace kept_detail {

struct TFields {
    kept_fields::TKind Kind = kept_fields::None;
    std::optional<std::string> Format;
    // The kept result's formula and text, as CellText holds them after the format.
    std::string Rest;
};

inline std::optional<TFields> ReadFields(const TCellGraphic* Graphic)
{
    using namespace kept_fields;
    if (!Graphic) return std::nullopt;
    int index = Graphic->CellIndex();
    const bool hasFormat = index <= None - FormatKept && index >= Logical - FormatKept;
    if (hasFormat) index += FormatKept;
    if (index > None || index < Logical) return std::nullopt;
    TFields fields{static_cast<TKind>(index), std::nullopt, Graphic->CellText()};
    if (hasFormat) {
        const size_t end = fields.Rest.find('\0');
        if (end == std::string::npos) return std::nullopt;
        fields.Format = fields.Rest.substr(0, end);
        fields.Rest.erase(0, end + 1);
    }
    return fields;
}

inline void WriteFields(TCellGraphic& Graphic, const TFields& Fields)
{
    using namespace kept_fields;
    Graphic.SetCellIndex(Fields.Format ? Fields.Kind - FormatKept : Fields.Kind);
    Graphic.SetCellText(Fields.Format ? *Fields.Format + '\0' + Fields.Rest : Fields.Rest);
    if (Fields.Kind != None || Fields.Format) {
        if (Graphic.CellType() == ctEmpty) Graphic.SetCellType(ctValue);
    } else if (Graphic.CellType() == ctValue) {
        Graphic.SetCellType(ctEmpty);
    }
}

inline kept_fields::TKind KindOf(const Variant& Value)
{
    using namespace kept_fields;
    return Value.VarType() == varError     ? Error
           : Value.VarType() == varBoolean ? Logical
           : Value.IsNumeric()             ? Number
                                           : Text;
}

// A number format a graphic's fields can hold: one with a NUL could not be told from the fields after it.
inline bool KeepableFormat(std::string_view Format) { return Format.find('\0') == std::string_view::npos; }

} // namespace kept_detail

inline void KeepResultIn(TCellGraphic& Graphic, const TKeptResult& Result)
{
    using namespace kept_fields;
    const Variant& v = Result.Value;
    const TKind kind = kept_detail::KindOf(v);
    const std::optional<kept_detail::TFields> was = kept_detail::ReadFields(&Graphic);
    kept_detail::WriteFields(Graphic, {kind, was ? was->Format : std::nullopt,
                                       Result.Text + (kind == Text ? v.AsString() : std::string())});
    Graphic.SetCellValue(kind == Error ? v.AsError() : kind == Logical ? (v.AsBoolean() ? 1 : 0)
                         : kind == Number ? v.AsDouble() : 0);
    Graphic.SetCellErrFrom(static_cast<int>(Result.Text.size()));
}

inline void ForgetResultIn(TCellGraphic& Graphic)
{
    const std::optional<kept_detail::TFields> was = kept_detail::ReadFields(&Graphic);
    if (!was || (was->Kind == kept_fields::None && !was->Format)) return;
    kept_detail::WriteFields(Graphic, {kept_fields::None, was->Format, {}});
    Graphic.SetCellErrFrom(0);
}

// Keeps the number format a workbook gave the cell (its own, not one of the text).
inline void KeepFormatIn(TCellGraphic& Graphic, const std::string& Format)
{
    if (!kept_detail::KeepableFormat(Format)) return;
    std::optional<kept_detail::TFields> fields = kept_detail::ReadFields(&Graphic);
    if (!fields) fields.emplace();
    fields->Format = Format;
    kept_detail::WriteFields(Graphic, *fields);
}

inline void ForgetFormatIn(TCellGraphic& Graphic)
{
    std::optional<kept_detail::TFields> fields = kept_detail::ReadFields(&Graphic);
    if (!fields || !fields->Format) return;
    fields->Format.reset();
    kept_detail::WriteFields(Graphic, *fields);
}

// The number format kept in a graphic; none when it keeps none.
inline std::optional<std::string> FormatKeptIn(const TCellGraphic* Graphic)
{
    const std::optional<kept_detail::TFields> fields = kept_detail::ReadFields(Graphic);
    return fields ? fields->Format : std::nullopt;
}

// The result kept in a graphic, whatever formula it stands for; none when it keeps none or its
// fields do not read as one (a stream from elsewhere).
inline std::optional<TKeptResult> ResultKeptIn(const TCellGraphic* Graphic)
{
    using namespace kept_fields;
    const std::optional<kept_detail::TFields> fields = kept_detail::ReadFields(Graphic);
    if (!fields || fields->Kind == None) return std::nullopt;
    const std::string& rest = fields->Rest;
    const int length = Graphic->CellErrFrom();
    if (length < 0 || static_cast<size_t>(length) > rest.size()) return std::nullopt;
    const double number = Graphic->CellValue();
    TKeptResult kept{rest.substr(0, static_cast<size_t>(length)), {}};
    switch (fields->Kind) {
    case Number: kept.Value = Variant(number); break;
    case Text: kept.Value = Variant(rest.substr(static_cast<size_t>(length))); break;
    case Logical: kept.Value = Variant(number != 0); break;
    default:
        if (!std::isfinite(number) || number < 0 || number > 255) return std::nullopt;
        kept.Value = Variant::FromError(static_cast<int>(number));
    }
    return kept;
}

// What a plain grid's cell with no property object keeps: a kept result and a number format, as
// the graphic NewGraphic makes would keep them. Its texts follow it in its own allocation, so that
// a cell pays for what it keeps: a code or a date and its format cost some fifty bytes.
class TKeptCellValues final : public grid::TSlimCellObject {
    VISTRA_CLASS(TKeptCellValues, grid::TSlimCellObject)

    // Null when there is nothing to keep; a format with a NUL is not kept, as KeepFormatIn keeps none.
    static std::unique_ptr<TKeptCellValues> Make(const std::optional<TKeptResult>& Result,
                                                 const std::optional<std::string>& Format);
    std::optional<TKeptResult> Result() const;
    // The text the kept result stands for; empty without one.
    std::string_view ResultText() const noexcept { return {Tail() + FFormatSize, FTextSize}; }
    std::optional<std::string> Format() const;
    std::unique_ptr<TObject> NewGraphic() const override;

    // Made by Make alone, in memory sized to its texts.
    static void operator delete(void* Memory) noexcept { ::operator delete(Memory); }

private:
    TKeptCellValues() = default;
    const char* Tail() const noexcept { return reinterpret_cast<const char*>(this + 1); }

    double FNumber = 0;
    // The format, the result's text and a text result, one after the other.
    std::uint32_t FFormatSize = 0;
    std::uint32_t FTextSize = 0;
    std::uint32_t FValueSize = 0;
    std::int8_t FKind = kept_fields::None;
    bool FHasFormat = false;
};

} // namespace spreadsheet
