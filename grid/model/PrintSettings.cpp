// How the grid prints: margins, page header and footer items, fonts, borders, spacing,
// repeated fixed cells and page fitting.
#include "grid/model/PrintSettings.h"

#include "platform/rtl/Exceptions.h"

#include <string>

// Throws on a bad length before the calling setter assigns it, so the old value stays, and copies
// one settings object onto another.
int CheckedPageLength(std::string_view Name, int Value)
{
    // Both ends pass: 0 and 100000 are kept, -1 and 100001 throw.
    if (Value < 0 || Value > kMostPageLength)
        throw EConvertError("Print setting " + std::string(Name) + " has the length " + std::to_string(Value) +
                            ", outside 0 to " + std::to_string(kMostPageLength));
    return Value;
}

void TPrintSettings::Assign(const TPersistent* SourceObject)
{
    const auto* source = dynamic_cast<const TPrintSettings*>(SourceObject);
    // The cast also gives null for a null source, so either case throws before any setting
    // changes.
    if (!source)
        throw EInvalidCast("Invalid class typecast");
    const TPrintSettings& Source = *source;
    // FixedCellsAlways is in none of these lists, so the target keeps its own value.
    VISTRA_PRINT_OPTIONS(VISTRA_COPY_OPTION)
    VISTRA_PRINT_LENGTHS(VISTRA_COPY_OPTION)
    VISTRA_PRINT_TEXTS(VISTRA_COPY_OPTION)
    FFont.Assign(&Source.FFont);
    FFixedFont.Assign(&Source.FFixedFont);
    FHeaderFont.Assign(&Source.FHeaderFont);
    FFooterFont.Assign(&Source.FFooterFont);
    FTitleLines.Assign(&Source.FTitleLines);
}
