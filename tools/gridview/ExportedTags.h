// The tags of the cells' markup in the files of texts gridview writes (CSV, the grid's text
// file, fixed-width text, XML) and in workbooks (whose cells hold plain text), by one rule for
// all of them. A file's cells are its data, tags and all: their editor shows the tags, and every
// such file holds them as they were typed. Cells whose tags give them their looks (bold, a
// colour), which their editor hides, are written as the text they show. Pages, documents and
// the grid's own cell stream keep their looks their own way and are left alone.
#pragma once

#include <string>
#include <utility>

#include "grid/QuillGrid.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"

namespace gridview {

inline bool HoldsCellTexts(const std::string& FileName)
{
    const std::string extension = LowerCase(ExtractFileExt(FileName));
    return extension == ".csv" || extension == ".txt" || extension == ".fixed" || extension == ".xml" ||
           extension == ".xls";
}

// Runs Save, which writes Written's cells to FileName, with the tags written as Edited's editor
// shows them when the file holds texts; Written's own setting is back afterwards. Written is
// Edited itself or a copy of its cells.
template <class Save>
void SaveTagsAsEdited(TQuillStringGrid& Written, const TQuillStringGrid& Edited, const std::string& FileName,
                      Save&& SaveFile)
{
    if (!HoldsCellTexts(FileName)) {
        std::forward<Save>(SaveFile)();
        return;
    }
    const bool withTags = Written.SaveWithHTML();
    Written.SetSaveWithHTML(Edited.EditWithTags());
    const rtl::ScopeExit restore([&] { Written.SetSaveWithHTML(withTags); });
    std::forward<Save>(SaveFile)();
}

} // namespace gridview
