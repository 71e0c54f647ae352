// The markup of a saved cell text.
#include "grid/files/CellFileTexts.h"

#include <algorithm>
#include <vector>

#include "grid/paint/RichText.h"
#include "platform/ui/RichText.h"
#include "render/HTMLUtils.h"

namespace grid::files {

// Rewrites Value in place, taking every kind but ctkHTML as RTF, since SaveCellText calls it for
// those two alone; the plain text of an RTF cell is rebuilt from the grid's own cell, not from
// Value.
void SaveMarkupText(TGridFileOwner& Owner, const TFileSettings& Settings, int Kind, int ACol, int ARow, std::string& Value)
{
    if (Kind == ctkHTML) {
        if (!Settings.SaveWithHTML) Value = StripHTMLMarkup(Value);
        return;
    }
    if (Settings.SaveWithRTF) {
        std::erase_if(Value, [](char c) { return c == '\r' || c == '\n'; });
        return;
    }
    Value.clear();
    for (const TRichTextRun& run : RichRunsOfText(Owner.Base.GetCellEx(ACol, ARow))) Value += run.Text;
}

} // namespace grid::files
