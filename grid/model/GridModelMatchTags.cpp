// Highlighting and marking over the whole grid: every match of a text in
// the base cells' stored texts wrapped in a tag pair, and the pairs taken
// out again. Shown decoration must not become data, so only the stored
// texts are tagged.
#include "grid/model/GridModel.h"

#include "render/HTMLUtils.h"

namespace grid {

void TGridModel::TagGridMatches(bool DoFixed, bool HiddenColumns, std::string_view Tag, std::string_view Match,
                                bool DoCase, TCellAreaOwner& Owner)
{
    const TCellBlock area = ShownArea(DoFixed, HiddenColumns, Owner);
    RewriteBaseCells(area.Left, area.Top, area.Right, area.Bottom, Owner,
                     [&](const std::string& Text) { return InsertMatchTags(Text, Match, Tag, DoCase); });
}

void TGridModel::UntagGridMatches(bool DoFixed, std::string_view Tag, TCellAreaOwner& Owner)
{
    const TCellBlock area = ShownArea(DoFixed, true, Owner);
    RewriteBaseCells(area.Left, area.Top, area.Right, area.Bottom, Owner,
                     [&](const std::string& Text) { return RemoveMatchTags(Text, Tag); });
}

} // namespace grid
