// The grid's CSV files: saving, appending, loading and inserting.
#include "grid/QuillGrid.h"

#include "grid/files/CsvGridFile.h"
#include "grid/files/FileBytes.h"
#include "grid/files/GridFileAccess.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"

namespace {

TEncoding CsvEncoding(bool Unicode) { return Unicode ? TEncoding::UTF8 : TEncoding::ANSI; }

} // namespace

void TQuillStringGrid::SaveToCSV(const std::string& FileName, bool Unicode)
{
    TFileAccess access(*this);
    const std::string text = grid::files::WriteCsv(*FModel, access, access.SaveArea(), FFileSettings);
    grid::files::SaveFileBytes(FileName, EncodeTextBytes(text, CsvEncoding(Unicode), Unicode));
}

void TQuillStringGrid::AppendToCSV(const std::string& FileName, bool Unicode)
{
    std::string text = DecodeTextBytes(grid::files::ReadFileBytes(FileName));
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
    TFileAccess access(*this);
    text += grid::files::WriteCsv(*FModel, access, access.SaveArea(), FFileSettings);
    grid::files::SaveFileBytes(FileName, EncodeTextBytes(text, CsvEncoding(Unicode), Unicode));
}

void TQuillStringGrid::LoadFromCSV(const std::string& FileName, int MaxRows)
{
    TFileAccess access(*this);
    grid::files::ReadCsv(DecodeTextBytes(grid::files::ReadFileBytes(FileName)), *FModel, access, access.LoadPlace(),
                         FFileSettings, MaxRows, false);
    access.CellsLoaded();
}

void TQuillStringGrid::LoadFromCSVStream(TStream& AStream, int MaxRows)
{
    TFileAccess access(*this);
    grid::files::ReadCsv(DecodeTextBytes(classes::ReadToEnd(AStream).View()), *FModel, access, access.LoadPlace(),
                         FFileSettings, MaxRows, false);
    access.CellsLoaded();
}

void TQuillStringGrid::InsertFromCSV(const std::string& FileName, int MaxRows)
{
    TFileAccess access(*this);
    grid::files::ReadCsv(DecodeTextBytes(grid::files::ReadFileBytes(FileName)), *FModel, access, access.LoadPlace(),
                         FFileSettings, MaxRows, true);
    access.CellsLoaded();
}
