// How the grid sorts on a header click and shows its sort state, and the sort state's
// text form that lets an application store and restore the user's sort order.
#include "grid/model/SortSettings.h"

#include "grid/util/AuxLists.h"
#include "grid/model/SettingsPictures.h"
#include "platform/rtl/Exceptions.h"

#include <charconv>
#include <optional>

namespace {

// A whole decimal integer with an optional minus sign; nothing else may surround it.
std::optional<int> ParseDecimalColumn(std::string_view Text)
{
    // `from_chars` skips no spaces and takes no plus sign, and it stops at the first character it
    // cannot use. Comparing `stop` with the end therefore rejects trailing text: "12" gives 12 and
    // "-1" gives -1, while "12x", "+3" and a number too large for int give nothing.
    int value = 0;
    const char* end = Text.data() + Text.size();
    auto [stop, error] = std::from_chars(Text.data(), end, value);
    if (Text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

void TSortSettings::SetShow(bool Value)
{
    if (FShow == Value)
        return;
    FShow = Value;
    if (FGrid)
        FGrid->GridSettingsChanged(grid::TSettingsChange::Look());
}

void TSortSettings::SetRow(int Value)
{
    // Checked before the store, so a refused row leaves the old one in place. With two fixed rows,
    // 0 and 1 pass and 2 raises.
    if (FGrid && Value >= FGrid->GridFixedRows())
        throw Exception("Sort row should be smaller than number of fixed rows");
    FRow = Value;
}

void TSortSettings::SetUpGlyph(const TBitmap* Value)
{
    grid::CopyPicture(FUpGlyph, Value);
}

void TSortSettings::SetDownGlyph(const TBitmap* Value)
{
    grid::CopyPicture(FDownGlyph, Value);
}

void TSortSettings::SetIndexUpGlyph(const TBitmap* Value)
{
    grid::CopyPicture(FIndexUpGlyph, Value);
}

void TSortSettings::SetIndexDownGlyph(const TBitmap* Value)
{
    grid::CopyPicture(FIndexDownGlyph, Value);
}

// Shared by the header colour setters and Remove; without a grid it does nothing.
void TSortSettings::HeaderChanged()
{
    if (FGrid)
        FGrid->GridSettingsChanged(grid::TSettingsChange::SortHeader());
}

void TSortSettings::SetHeaderColor(TColor& Field, TColor Value)
{
    if (Field == Value)
        return;
    Field = Value;
    HeaderChanged();
}

std::string TSortSettings::SaveToString() const
{
    // The indexed form hides the single column: while it is on, FColumn and FDirection are not
    // written. Without a grid the text is a bare "i;", which LoadFromString accepts.
    if (FIndexShow)
        return "i;" + (FGrid ? FGrid->GridSortIndexes().SaveToString() : std::string());
    // The direction takes exactly one character, since LoadFromString reads the column from the
    // second on: column 3 descending is "d3".
    return (FDirection == sdDescending ? "d" : "u") + std::to_string(FColumn);
}

void TSortSettings::LoadFromString(std::string_view Value)
{
    if (Value.empty())
        return;
    SetShow(true);
    if (Value.size() < 2)
        throw Exception("Invalid sort settings specifier");

    if (Value.find("i;") != std::string_view::npos) {
        FIndexShow = true;
        std::string_view indexes = Value.substr(2);
        // A bare "i;" turns the indexed sort on but leaves the grid's indexes as they are and
        // sorts nothing.
        if (!indexes.empty() && FGrid) {
            FGrid->GridSortIndexes().LoadFromString(indexes);
            FGrid->SortGridByIndexes();
        }
        return;
    }

    FIndexShow = false;
    FDirection = Value.find('u') != std::string_view::npos ? sdAscending : sdDescending;
    std::optional<int> column = ParseDecimalColumn(Value.substr(1));
    if (!column)
        return;
    // Stored before the sort is asked for, because SortGridByColumn is handed neither column nor
    // direction.
    FColumn = *column;
    if (FGrid)
        FGrid->SortGridByColumn();
}

void TSortSettings::Remove()
{
    // Direction and the indexed mode stay as they were; an ascending column sort now saves as
    // "u-1".
    FColumn = -1;
    if (FGrid)
        FGrid->GridSortIndexes().Clear();
    HeaderChanged();
}

void TSortSettings::ToggleDirection() noexcept
{
    FDirection = FDirection == sdAscending ? sdDescending : sdAscending;
}

void TSortSettings::Assign(const TPersistent* SourceObject)
{
    // A null source or one of another class gives null here, and the settings stay unchanged.
    const auto* source = dynamic_cast<const TSortSettings*>(SourceObject);
    if (!source)
        return;
    const TSortSettings& Source = *source;
    VISTRA_SORT_COPIED_OPTIONS(VISTRA_COPY_OPTION)
    VISTRA_SORT_HEADER_COLORS(VISTRA_COPY_OPTION)
    FShow = Source.FShow;
    FRow = Source.FRow;
    // The pictures are copied into this object's own bitmaps. FGrid is not copied, so the target
    // keeps serving its own grid.
    FUpGlyph.Assign(&Source.FUpGlyph);
    FDownGlyph.Assign(&Source.FDownGlyph);
    FIndexUpGlyph.Assign(&Source.FIndexUpGlyph);
    FIndexDownGlyph.Assign(&Source.FIndexDownGlyph);
}
