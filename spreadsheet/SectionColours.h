// The colour a section of a cell's number format names ([Red] in "#,##0;[Red]-#,##0") is a look of
// the value shown, not of the cell: it follows the value as it is typed, pasted or computed, and
// a workbook saved from the grid writes the cell's own font with the format, which names it again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/Colors.h"
#include "platform/rtl/Variant.h"

class TQuillStringGrid;

namespace spreadsheet {

// Whether Format may name a colour for one of its sections: asked as cells are painted, a look at
// its text without reading its sections.
bool MayNameSectionColour(std::string_view Format);
// The colour the section of Format that shows Value names; none where it names none.
std::optional<TColor> SectionColour(const Variant& Value, std::string_view Format);

// Has the cell at (ACol, ARow) keep Format, whose sections may name colours, to show its values
// by from now on, whatever is typed or pasted over it, and has Grid show each value kept so in
// its section's colour. A cell keeping a format already keeps that one.
void ShowValuesInSectionColours(TQuillStringGrid& Grid, int ACol, int ARow, const std::string& Format);

} // namespace spreadsheet
