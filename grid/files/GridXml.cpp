// The grid's XML files: a list of records of fields.
#include "grid/files/GridFiles.h"

#include "grid/files/FileBytes.h"
#include "grid/files/XmlGridFile.h"
#include "platform/rtl/Files.h"

namespace grid::files {

void TGridFiles::SaveToXML(const std::string& FileName, const std::string& ListDescr, const std::string& RecordDescr,
                           const TStrings* FieldDescr, bool ExportEmptyCells)
{
    const std::string bytes =
        WriteXml(FModel, *FOwner, FOwner->SaveArea(), FSettings, ListDescr, RecordDescr, FieldDescr, ExportEmptyCells);
    try {
        SaveFileBytes(FileName, bytes);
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
