// The grid's binary cell stream and binary files.
#include "grid/files/GridFiles.h"

#include "grid/files/StreamWindow.h"
#include "platform/classes/Streams.h"

namespace grid::files {

void TGridFiles::SaveRectToBinStream(const TRect& Rect, TStream& Stream)
{
    WriteBinStream(FModel, *FOwner, Rect, Stream, TBinCells::Filled);
}

void TGridFiles::LoadCellStream(const TPoint& Point, TStreamWindow& Source, bool AsBlock)
{
    ReadBinStream(FModel, *FOwner, FOwner->LoadPlace(), Point, Source, AsBlock);
}

void TGridFiles::LoadAtPointFromBinStream(const TPoint& Point, TStream& Stream)
{
    TStreamWindow source(Stream, "Cell stream");
    LoadCellStream(Point, source, false);
}

void TGridFiles::LoadFromBinStream(TStream& Stream)
{
    LoadAtPointFromBinStream({0, 0}, Stream);
    FOwner->NodesLoaded();
}

void TGridFiles::LoadFromBinFile(const std::string& FileName)
{
    // Read once, straight from the file: the file's bytes are held one time only.
    TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
    LoadFromBinStream(stream);
}

} // namespace grid::files
