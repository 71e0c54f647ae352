// The grid's XML files: a list of records of fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "grid/files/FileBytes.h"
#include "grid/files/GridFileOwner.h"

class TStrings;

namespace grid::files {

// The file's text for the cells of Area, handed to Put a record at a time, in
// the encoding Settings.XMLEncoding names: one record per row, one field per
// cell (named after FieldDescr or "FIELD" and the column's number), empty
// cells left out unless ExportEmptyCells, cells hidden under a merged cell
// left out. A record after the first leaves out a long run of empty fields
// at its end: its fields are read back by their names.
void PutXml(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area, const TFileSettings& Settings,
            const std::string& ListDescr, const std::string& RecordDescr, const TStrings* FieldDescr,
            bool ExportEmptyCells, const TPutText& Put);

// The fields PutXml writes for Area (counted no further than past kMostTableCells).
std::int64_t XmlFields(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area, bool ExportEmptyCells);

// The same as the file's bytes.
std::string WriteXml(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area, const TFileSettings& Settings,
                     const std::string& ListDescr, const std::string& RecordDescr, const TStrings* FieldDescr,
                     bool ExportEmptyCells);

// Loads a document's records as rows and their fields as cells (LevelToRow:
// each nesting level with attributes opens a row); LoadFieldDescr puts the
// field names in the first row when fixed rows are saved, or when the grid has
// no fixed row, its records then starting on the second row. The grid ends as
// large as the loaded cells. Raises Exception for a document that is no XML.
void ReadXml(std::string_view Bytes, TFileOwner& Owner, const TLoadPlace& Place, const TFileSettings& Settings,
             bool LevelToRow, bool LoadFieldDescr);

// The names a document gives its parts: the list (its root), the records (as the first one is
// named) and the fields, one per column as ReadXml places fields without LevelToRow, each
// column named as its first field (empty where no field names it). Raises Exception for a
// document that is no XML.
struct TXmlNames {
    std::string List;
    std::string Record;
    std::vector<std::string> Fields;
};
TXmlNames ReadXmlNames(std::string_view Bytes);
// The column a field named by the writer itself stands in: n for "FIELD" and the number n
// (a field the writer was given no name for); -1 for any other name.
int XmlFieldNumber(std::string_view Name);

} // namespace grid::files
