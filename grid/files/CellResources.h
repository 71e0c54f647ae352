// The resource record that follows a cell graphic in the grid's binary cell
// stream: the bitmap, icon, picture, file picture, option list or image
// indexes the graphic holds.
#pragma once

#include "grid/files/BinRecords.h"
#include "grid/model/CellGraphic.h"

namespace grid::files {

// True for the graphic types a resource record follows.
bool HasResourceRecord(TCellType Type);

// Writes the record of the object the graphic holds; an empty object leaves
// the record without properties.
void WriteCellResource(TBinRecordWriter& Writer, const TCellGraphic& Graphic);

// Reads the record at the cursor that a graphic of Type carries over Record,
// checking its class and property; Offset gets the record's place.
void ReadCellResourceRecord(rtl::TByteCursor& Cursor, TCellType Type, TBinRecord& Record, std::size_t& Offset);
// Gives the graphic a new object of its own made from a record read so. Col
// and Row are the cell an image list belongs to. A graphic or list that
// cannot be read raises the cursor's error naming the record at Offset; a
// file picture must name a regular file that can be read.
void ApplyCellResource(const TBinRecord& Record, rtl::TByteCursor& Cursor, std::size_t Offset, TCellGraphic& Graphic,
                       int Col, int Row);

} // namespace grid::files
