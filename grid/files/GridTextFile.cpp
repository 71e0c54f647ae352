// The grid's text file and text stream: size, column widths and every non-empty cell by coordinates.
#include "grid/QuillGrid.h"

#include "grid/files/FileBytes.h"
#include "grid/files/GridFileAccess.h"
#include "grid/files/TextGridFile.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"

void TQuillStringGrid::SaveToFile(const std::string& FileName, bool Unicode)
{
    TFileAccess access(*this);
    const std::string text = grid::files::WriteGridTextFile(*FModel, access, access.SaveArea());
    grid::files::SaveFileBytes(FileName, EncodeTextBytes(text, Unicode ? TEncoding::Unicode : TEncoding::ANSI, Unicode));
}

void TQuillStringGrid::LoadFromFile(const std::string& FileName)
{
    TFileAccess access(*this);
    grid::files::ReadGridTextFile(DecodeTextBytes(grid::files::ReadFileBytes(FileName)), access, access.LoadPlace(),
                                  FFileSettings, FileName);
    access.CellsLoaded();
}

void TQuillStringGrid::SaveToStream(TStream& Stream)
{
    TFileAccess access(*this);
    Stream.WriteString(grid::files::WriteGridTextStream(*FModel, access, access.SaveArea(false)));
}

void TQuillStringGrid::LoadFromStream(TStream& Stream)
{
    const std::int64_t start = Stream.Position();
    const classes::TStreamBytes read = classes::ReadToEnd(Stream);
    TFileAccess access(*this);
    const std::size_t consumed = grid::files::ReadGridTextStream(read.View(), static_cast<std::uint64_t>(start), access,
                                                                 access.LoadPlace(), FFileSettings);
    Stream.SetPosition(start + static_cast<std::int64_t>(consumed));
    access.CellsLoaded();
}
