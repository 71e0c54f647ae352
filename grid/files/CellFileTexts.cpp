// The markup of a saved cell text and the store of a pasted one.
#include "grid/files/CellFileTexts.h"

#include <algorithm>
#include <vector>

#include "grid/base/GridUndoRedo.h"
#include "platform/ui/RichText.h"
#include "render/HTMLUtils.h"

namespace grid::files {

void SaveMarkupText(TGridFileOwner& Owner, int Kind, int ACol, int ARow, std::string& Value)
{
    if (Kind == ctkHTML) {
        if (!Owner.SaveWithHTML()) Value = StripHTMLMarkup(Value);
        return;
    }
    if (Owner.SaveWithRTF()) {
        std::erase_if(Value, [](char c) { return c == '\r' || c == '\n'; });
        return;
    }
    std::vector<TRichTextRun> runs;
    Owner.CellToRich(ACol, ARow, runs);
    Value.clear();
    for (const TRichTextRun& run : runs) Value += run.Text;
}

void StorePastedText(TGridFileOwner& Owner, int ACol, int ARow, const std::string& Text)
{
    const int real = Owner.RealColIndex(ACol);
    if (TQuillGridUndoRedo* undo = Owner.UndoRedo()) {
        const std::string old = Owner.CellText(real, ARow);
        if (old != Text) undo->RegisterChange(real, ARow, old, Text);
    }
    if (Owner.HasCheckBox(real, ARow))
        Owner.SetCheckBoxState(real, ARow, Text == Owner.CheckTrueText());
    else
        Owner.SetCellText(real, ARow, Text);
    if (real != ACol) Owner.RepaintCell(ACol, ARow);
}

} // namespace grid::files
