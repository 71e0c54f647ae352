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
    // Every row is a record; with its empty cells every cell is a field too,
    // each at least a start tag, an end tag and a line end.
    constexpr std::int64_t kLeastTags = 7;
    const std::int64_t record = 2 * static_cast<std::int64_t>(RecordDescr.size()) + kLeastTags;
    if (ExportEmptyCells) {
        CheckTextTableSize(area.ColCount(), area.RowCount(), record + kLeastTags * area.ColCount(), FileName);
        CheckEmptyCells(FModel, area, FileName);
    } else
        CheckTextRowsSize(area.ColCount(), area.RowCount(), record, FileName);
    try {
        classes::SaveFileThrough(FileName, [&](TStream& Out) {
            PutXml(FModel, *FOwner, area, FSettings, ListDescr, RecordDescr, FieldDescr, ExportEmptyCells,
                   StreamPut(Out));
        });
    } catch (const EFCreateError&) {
        throw EQuillGridError("Cannot Create file " + FileName);
    }
}

void TGridFiles::LoadFromXML(const std::string& FileName, bool LevelToRow, bool LoadFieldDescr)
{
    if (!FileExists(FileName)) throw Exception("XML file not found");
    ReadXml(ReadFileBytes(FileName), *FOwner, FOwner->LoadPlace(), FSettings, LevelToRow, LoadFieldDescr);
    FOwner->CellsLoaded();
}

} // namespace grid::files
