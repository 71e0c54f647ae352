// The grid's text file and text stream: size, column widths and every non-empty cell by coordinates.
#include "grid/files/GridFiles.h"

#include "grid/files/FileBytes.h"
#include "grid/files/TextGridFile.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"

namespace grid::files {

// The size is checked before any text is built, and the whole text is encoded in memory before the
// file is written, so an exception in those steps leaves an existing file as it was.
void TGridFiles::SaveToFile(const std::string& FileName, bool Unicode)
{
    const TSaveArea area = FOwner->SaveArea();
    CheckGridTextSize(area.ColCount(), area.RowCount(), FileName);
    const std::string text = WriteGridTextFile(FModel, *FOwner, area);
    SaveFileBytes(FileName, EncodeTextBytes(text, Unicode ? TEncoding::Unicode : TEncoding::ANSI, Unicode));
}

void TGridFiles::LoadFromFile(const std::string& FileName)
{
    ReadGridTextFile(DecodeTextBytes(ReadFileBytes(FileName)), *FOwner, FOwner->LoadPlace(), FSettings, FileName);
    CellsLoaded();
}

void TGridFiles::SaveToStream(TStream& Stream)
{
    const TSaveArea area = FOwner->SaveArea(false);
    // The stream gives every column of the grid its width.
    CheckGridTextSize(FOwner->Lines.ColCount(), area.RowCount(), "the grid text stream");
    Stream.WriteString(WriteGridTextStream(FModel, *FOwner, area));
}

void TGridFiles::LoadFromStream(TStream& Stream)
{
    // Taken before ReadToEnd moves the position, because the grid's text may begin anywhere in the
    // stream.
    const std::int64_t start = Stream.Position();
    const classes::TStreamBytes read = classes::ReadToEnd(Stream);
    const std::size_t consumed =
        ReadGridTextStream(read.View(), static_cast<std::uint64_t>(start), *FOwner, FOwner->LoadPlace(), FSettings);
    // ReadToEnd also takes in whatever follows the grid's text, so the position goes back to just
    // behind the bytes used: a start of 100 with 40 consumed gives 140.
    Stream.SetPosition(start + static_cast<std::int64_t>(consumed));
    CellsLoaded();
}

} // namespace grid::files
