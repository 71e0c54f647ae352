// What the grid's pointer and keys move into and out of its cells through
// its files: the selection copied, cut and pasted by the clipboard, a block
// of text pasted, cell streams dragged out and dropped in, and files dropped
// on the grid. The grid's files answer it, so the controllers reach them
// without asking the grid.
#pragma once

#include <string>

#include "platform/graphics/Types.h"
#include "platform/graphics/GridTypes.h"

class TStream;

namespace grid::files {

class TCellTransfer {
public:
    // The selection onto the clipboard, as a copy or as a cut.
    virtual void CopySelection(const TGridRect& Selection) = 0;
    virtual void CutSelection(const TGridRect& Selection) = 0;
    // The clipboard pasted over the selection; over whole rows (WholeRows)
    // from the first column past the fixed ones.
    virtual void PasteSelection(const TGridRect& Selection, bool WholeRows) = 0;
    // Tab-separated text pasted with its top-left at (ACol, ARow), as the clipboard's.
    virtual int PasteTextBlock(int ACol, int ARow, const std::string& Text, int& BlockCols, int& BlockRows) = 0;
    // A rectangle's cells as a cell stream, and a cell stream's cells placed from Point on.
    virtual void SaveRectToBinStream(const TRect& Rect, TStream& Stream) = 0;
    virtual void LoadAtPointFromBinStream(const TPoint& Point, TStream& Stream) = 0;
    // A CSV file or a workbook's first sheet loaded in place of the cells.
    virtual void LoadCSVFile(const std::string& FileName) = 0;
    virtual void LoadWorkbookFile(const std::string& FileName) = 0;

protected:
    ~TCellTransfer() = default;
};

} // namespace grid::files
