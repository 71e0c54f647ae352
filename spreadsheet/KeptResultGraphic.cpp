/*
 * Packs a stored formula result and a cell's number format into a single allocation and takes them
 * out again. Make records the sizes and copies the characters in behind the object; Result and
 * Format cut them out by those sizes, and NewGraphic puts both into a full graphic. They share one
 * order of pieces, format, result text, text value, so a change of it must reach every reader.
 */
#include "spreadsheet/KeptResultGraphic.h"

#include <algorithm>
#include <new>

namespace spreadsheet {

std::unique_ptr<TKeptCellValues> TKeptCellValues::Make(const std::optional<TKeptResult>& Result,
                                                       const std::optional<std::string>& Format)
{
    using namespace kept_fields;
    const bool hasFormat = Format && kept_detail::KeepableFormat(*Format);
    if (!Result && !hasFormat) return nullptr;
    const TKind kind = Result ? kept_detail::KindOf(Result->Value) : None;
    const std::string_view format = hasFormat ? std::string_view(*Format) : std::string_view();
    const std::string_view text = Result ? std::string_view(Result->Text) : std::string_view();
    const std::string value = kind == Text ? Result->Value.AsString() : std::string();

    // The block is sized once, so the three lengths must be final here: a format of 4 bytes, a
    // text of 6 and a text value of 3 add 13.
    void* memory = ::operator new(sizeof(TKeptCellValues) + format.size() + text.size() + value.size());
    std::unique_ptr<TKeptCellValues> made(new (memory) TKeptCellValues);
    made->FKind = static_cast<std::int8_t>(kind);
    made->FHasFormat = hasFormat;
    made->FFormatSize = static_cast<std::uint32_t>(format.size());
    made->FTextSize = static_cast<std::uint32_t>(text.size());
    made->FValueSize = static_cast<std::uint32_t>(value.size());
    if (Result) {
        const Variant& v = Result->Value;
        made->FNumber = kind == Error ? v.AsError() : kind == Logical ? (v.AsBoolean() ? 1 : 0)
                        : kind == Number ? v.AsDouble() : 0;
    }
    // The pieces one after the other (an empty one may have no data to copy from).
    char* tail = reinterpret_cast<char*>(made.get() + 1);
    for (const std::string_view piece : {format, text, std::string_view(value)})
        tail = std::copy(piece.begin(), piece.end(), tail);
    return made;
}

std::optional<TKeptResult> TKeptCellValues::Result() const
{
    using namespace kept_fields;
    TKeptResult kept{std::string(ResultText()), {}};
    switch (FKind) {
    case None: return std::nullopt;
    case Number: kept.Value = Variant(FNumber); break;
    // The value starts after the two other pieces, at offset 10 for a format of 4 bytes and a text
    // of 6.
    case Text: kept.Value = Variant(std::string(Tail() + FFormatSize + FTextSize, FValueSize)); break;
    case Logical: kept.Value = Variant(FNumber != 0); break;
    default: kept.Value = Variant::FromError(static_cast<int>(FNumber));
    }
    return kept;
}

std::optional<std::string> TKeptCellValues::Format() const
{
    if (!FHasFormat) return std::nullopt;
    return std::string(Tail(), FFormatSize);
}

std::unique_ptr<TObject> TKeptCellValues::NewGraphic() const
{
    auto graphic = std::make_unique<TCellGraphic>();
    // Either call carries along what the graphic already keeps, so the format put in second leaves
    // the result in place.
    if (const std::optional<TKeptResult> kept = Result()) KeepResultIn(*graphic, *kept);
    if (const std::optional<std::string> format = Format()) KeepFormatIn(*graphic, *format);
    return graphic;
}

} // namespace spreadsheet
