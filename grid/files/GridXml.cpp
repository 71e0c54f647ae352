// The grid's XML files: a list of records of fields.
#include "grid/files/GridFiles.h"

#include "grid/files/ExportSize.h"
#include "grid/files/FileBytes.h"
#include "grid/files/SavedCells.h"
#include "grid/files/XmlGridFile.h"
#include "platform/rtl/Files.h"

#include <algorithm>

namespace grid::files {

void TGridFiles::SaveToXML(const std::string& FileName, const std::string& ListDescr, const std::string& RecordDescr,
                           const TStrings* FieldDescr, bool ExportEmptyCells, int HeadingRows)
{
    TSaveArea area = FOwner->SaveArea();
    area.FirstRow = std::min(area.FirstRow + std::max(0, HeadingRows), area.LastRow + 1);
    // Every row is a record, at least its start tag, its end tag and their line ends; a record's
    // fields are counted as they are written.
    constexpr std::int64_t kLeastTags = 7;
    CheckTextRowsSize(area.ColCount(), area.RowCount(), 2 * static_cast<std::int64_t>(RecordDescr.size()) + kLeastTags,
                      FileName);
    CheckWrittenCells(XmlFields(FModel, *FOwner, area, ExportEmptyCells), area.ColCount(), area.RowCount(), FileName,
                      "fields");
    try {
        classes::SaveFileThrough(FileName, [&](TStream& Out) {
            TStreamPut put(Out);
            PutXml(FModel, *FOwner, area, FSettings, ListDescr, RecordDescr, FieldDescr, ExportEmptyCells, put.Put());
            put.Flush();
        });
    } catch (const EFCreateError&) {
        throw EQuillGridError("Cannot Create file " + FileName);
    }
}

void TGridFiles::LoadFromXML(const std::string& FileName, bool LevelToRow, bool LoadFieldDescr)
{
    if (!FileExists(FileName)) throw Exception("XML file not found");
    ReadXml(ReadFileBytes(FileName), *FOwner, FOwner->LoadPlace(), FSettings, LevelToRow, LoadFieldDescr);
    CellsLoaded();
}

} // namespace grid::files
