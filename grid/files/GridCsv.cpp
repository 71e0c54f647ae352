// The grid's CSV files: saving, appending, loading and inserting.
#include "grid/files/GridFiles.h"

#include "grid/files/CsvGridFile.h"
#include "grid/files/ExportSize.h"
#include "grid/files/FileBytes.h"
#include "grid/files/SavedCells.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"

namespace grid::files {

namespace {

TEncoding CsvEncoding(bool Unicode) { return Unicode ? TEncoding::UTF8 : TEncoding::ANSI; }

// Every row has a field for every column, each empty one a delimiter at least.
void CheckCsvSize(const TGridModel& Model, const TSaveArea& Area, const std::string& FileName)
{
    CheckTextTableSize(Area.ColCount(), Area.RowCount(), Area.ColCount(), FileName);
    CheckEmptyCells(Model, Area, FileName);
}

} // namespace

void TGridFiles::SaveToCSV(const std::string& FileName, bool Unicode)
{
    const TSaveArea area = FOwner->SaveArea();
    CheckCsvSize(FModel, area, FileName);
    SaveTextFile(FileName, CsvEncoding(Unicode), Unicode,
                 [&](const TPutText& Put) { WriteCsv(FModel, *FOwner, area, FSettings, Put); });
}

void TGridFiles::AppendToCSV(const std::string& FileName, bool Unicode)
{
    const TSaveArea area = FOwner->SaveArea();
    CheckCsvSize(FModel, area, FileName);
    // Written back in UTF-8, the file's text is read as every CSV file is (its Windows-1252 quotes
    // too); written back in single bytes, its bytes are kept as they are.
    std::string text = Unicode ? DecodeCsvBytes(ReadFileBytes(FileName), FSettings.OemConvert)
                               : DecodeTextBytes(ReadFileBytes(FileName));
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
    SaveTextFile(FileName, CsvEncoding(Unicode), Unicode, [&](const TPutText& Put) {
        Put(text);
        WriteCsv(FModel, *FOwner, area, FSettings, Put);
    });
}

void TGridFiles::LoadFromCSV(const std::string& FileName, int MaxRows, bool Insert)
{
    ReadCsv(ReadCsvTextFile(FileName, FSettings.OemConvert), FModel, *FOwner, FOwner->LoadPlace(), FSettings, MaxRows, Insert);
    CellsLoaded();
}

void TGridFiles::LoadFromCSVText(std::string_view Text, const std::string& FileName, int MaxRows)
{
    CheckCsvText(Text, FileName);
    ReadCsv(Text, FModel, *FOwner, FOwner->LoadPlace(), FSettings, MaxRows, false);
    CellsLoaded();
}

void TGridFiles::LoadFromCSVStream(TStream& AStream, int MaxRows)
{
    ReadCsv(DecodeCsvBytes(std::string(classes::ReadToEnd(AStream).View()), FSettings.OemConvert), FModel, *FOwner,
            FOwner->LoadPlace(), FSettings, MaxRows, false);
    CellsLoaded();
}

} // namespace grid::files
