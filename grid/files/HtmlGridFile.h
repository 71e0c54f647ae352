// The grid as an HTML table: a style block of the cells' looks and one
// table row per grid row.
#pragma once

#include <cstdint>
#include <string>

#include "grid/files/FileBytes.h"
#include "grid/files/GridFileOwner.h"
#include "platform/graphics/Colors.h"

class THTMLSettings;
class TImageList;

namespace grid::files {

class THtmlImageWriter;

// How a cell shows in a table: its colours (clNone: none), font, alignment
// (as TTextAlign; Middle/Bottom vertically) and wrapping.
struct THtmlCellLook {
    TColor Background = clNone;
    TColor FontColor = clNone;
    int FontSize = 0;
    bool Bold = false;
    bool Italic = false;
    std::string FontName;
    TTextAlign Align = TTextAlign::Left;
    enum TVertical { Top, Middle, Bottom } Vertical = Top;
    bool WordWrap = false;
};

// What a table asks of the grid beyond its texts: where the table starts,
// each cell's look and graphic.
class THtmlTableOwner : public virtual TFileOwner {
public:
    // The look of the cell shown in display column ACol (kept in the column
    // the grid's hidden columns map it to). Header: the cell heads the table
    // (it then takes the fixed colour).
    virtual THtmlCellLook HtmlCellLook(int ACol, int ARow, bool Header) = 0;
    virtual const TImageList* CellImageList(int ACol, int ARow) = 0;

protected:
    ~THtmlTableOwner() = default;
};

// The table with its style block, as Settings shape it, handed to Put a piece
// at a time; the cells' pictures go to Images when that writes any. File
// settings decide how addresses show; an XHTML document declares Encoding.
// A long run of alike empty cells of a row is one table cell spanning them.
void PutHtmlTable(const TGridModel& Model, THtmlTableOwner& Owner, THTMLSettings& Settings,
                  const TFileSettings& FileSettings, THtmlImageWriter& Images, const TPutText& Put,
                  std::string_view Encoding = "utf-8");

// The table cells PutHtmlTable writes, a long run of empty cells as one
// (counted no further than past kMostTableCells).
std::int64_t HtmlTableCells(const TGridModel& Model, THtmlTableOwner& Owner, THTMLSettings& Settings);

// The same table as one string.
std::string WriteHtmlTable(const TGridModel& Model, THtmlTableOwner& Owner, THTMLSettings& Settings,
                           const TFileSettings& FileSettings, THtmlImageWriter& Images);

// Characters beyond ASCII as character references, for files written in ASCII.
std::string AsciiWithReferences(std::string_view Text);

} // namespace grid::files
