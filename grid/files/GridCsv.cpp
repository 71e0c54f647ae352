// The grid's CSV files: saving, appending, loading and inserting.
#include "grid/files/GridFiles.h"

#include "grid/files/CsvGridFile.h"
#include "grid/files/ExportSize.h"
#include "grid/files/FileBytes.h"
#include "grid/files/SavedCells.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Windows1252.h"

namespace grid::files {

namespace {

TCsvEncoding CsvEncoding(bool Unicode) { return Unicode ? TCsvEncoding::Utf8 : TCsvEncoding::Latin1; }

// Saves the text Write hands on as a CSV file in Encoding.
void SaveCsvText(const std::string& FileName, TCsvEncoding Encoding,
                 const std::function<void(const TPutText& Put)>& Write)
{
    switch (Encoding) {
    case TCsvEncoding::Utf8:
        return SaveTextFile(FileName, TEncoding::UTF8, true, Write);
    case TCsvEncoding::Latin1:
        return SaveTextFile(FileName, TEncoding::ANSI, false, Write);
    case TCsvEncoding::Windows1252:
        return SaveSingleByteTextFile(FileName, classes::Windows1252OrUtf8Bytes, Write);
    }
}

// Every row has a field for every column, each empty one a delimiter at least.
void CheckCsvSize(const TGridModel& Model, const TSaveArea& Area, const std::string& FileName)
{
    CheckTextTableSize(Area.ColCount(), Area.RowCount(), Area.ColCount(), FileName);
    CheckEmptyCells(Model, Area, FileName);
}

} // namespace

void TGridFiles::SaveToCSV(const std::string& FileName, bool Unicode) { SaveToCSV(FileName, CsvEncoding(Unicode)); }

void TGridFiles::SaveToCSV(const std::string& FileName, TCsvEncoding Encoding)
{
    const TSaveArea area = FOwner->SaveArea();
    CheckCsvSize(FModel, area, FileName);
    SaveCsvText(FileName, Encoding, [&](const TPutText& Put) { WriteCsv(FModel, *FOwner, area, FSettings, Put); });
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
    SaveCsvText(FileName, CsvEncoding(Unicode), [&](const TPutText& Put) {
        Put(text);
        WriteCsv(FModel, *FOwner, area, FSettings, Put);
    });
}

TCsvLoaded TGridFiles::LoadFromCSV(const std::string& FileName, int MaxRows, bool Insert)
{
    const TCsvLoaded loaded = ReadCsv(ReadCsvTextFile(FileName, FSettings.OemConvert), FModel, *FOwner,
                                      FOwner->LoadPlace(), FSettings, MaxRows, Insert);
    CellsLoaded();
    return loaded;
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
