// The grid's XML files: a list of records of fields.
#include "grid/QuillGrid.h"

#include "grid/files/FileBytes.h"
#include "grid/files/GridFileAccess.h"
#include "grid/files/XmlGridFile.h"
#include "platform/rtl/Files.h"

void TQuillStringGrid::SaveToXML(const std::string& FileName, const std::string& ListDescr,
                                 const std::string& RecordDescr, const TStrings* FieldDescr, bool ExportEmptyCells)
{
    TFileAccess access(*this);
    const std::string bytes = grid::files::WriteXml(*FModel, access, access.SaveArea(), FFileSettings, ListDescr,
                                                    RecordDescr, FieldDescr, ExportEmptyCells);
    try {
        grid::files::SaveFileBytes(FileName, bytes);
    } catch (const EFCreateError&) {
        throw EQuillGridError("Cannot Create file " + FileName);
    }
}

void TQuillStringGrid::LoadFromXML(const std::string& FileName, bool LevelToRow, bool LoadFieldDescr)
{
    if (!FileExists(FileName)) throw Exception("XML file not found");
    TFileAccess access(*this);
    grid::files::ReadXml(grid::files::ReadFileBytes(FileName), access, access.LoadPlace(), FFileSettings, LevelToRow,
                         LoadFieldDescr);
    access.CellsLoaded();
}
