// The grid's binary cell stream and binary files.
#include "grid/QuillGrid.h"

#include "grid/files/BinGridStream.h"
#include "grid/files/GridFileAccess.h"
#include "grid/files/StreamWindow.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"

void TQuillStringGrid::SaveRectToBinStream(const TRect& Rect, TStream& Stream)
{
    TFileAccess access(*this);
    grid::files::WriteBinStream(access, Rect, Stream);
}

void TQuillStringGrid::SaveToBinStream(TStream& Stream)
{
    SaveRectToBinStream({SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, Stream);
}

void TQuillStringGrid::SaveToBinFile(const std::string& FileName)
{
    classes::SaveFileThrough(FileName, [this](TStream& Out) { SaveToBinStream(Out); });
}

void TQuillStringGrid::LoadAtPointFromBinStream(const TPoint& Point, TStream& Stream)
{
    grid::files::TStreamWindow source(Stream, "Cell stream");
    LoadCellStream(Point, source, false);
}

void TQuillStringGrid::LoadCellStream(const TPoint& Point, grid::files::TStreamWindow& Source, bool AsBlock)
{
    TFileAccess access(*this);
    grid::files::ReadBinStream(*FModel, access, access.LoadPlace(), Point, Source, AsBlock);
}

void TQuillStringGrid::LoadFromBinStream(TStream& Stream)
{
    LoadAtPointFromBinStream({0, 0}, Stream);
    int nodes = 0;
    for (int row = FixedRows(); row < RowCount(); ++row)
        nodes += GetCellType(0, row) == ctNode;
    FNumNodes = nodes;
    if (nodes > 0) Invalidate(); // the node column shows the new tree
}

void TQuillStringGrid::LoadFromBinFile(const std::string& FileName)
{
    // Read once, straight from the file: the file's bytes are held one time only.
    TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
    LoadFromBinStream(stream);
}
