// The viewers' printing of a grid: the settings its pages print with, File > Print through the
// print dialog and File > Print Preview, alike in gridview and spreadview.
#pragma once

#include <functional>
#include <string>

class TForm;
class TMenuItem;
class TQuillStringGrid;

namespace tools {

// The pages a viewer prints: the header row on every page and the fixed column on the pages that
// go on to the right, the columns as wide as they show, the cells' graphics, and "Page N" at
// each page's foot; the print job named JobName.
void UseViewerPrintSettings(TQuillStringGrid& Grid, const std::string& JobName);

// What a viewer prints of its grid: every cell, or the headings and the cells up to the last
// row and column that show something, as a spreadsheet prints a sheet.
enum class TPrintedCells { All, Filled };

// Adds Page Setup..., Print... (Ctrl+P) and Print Preview... to File, for the grid Grid answers
// when chosen: Page Setup gives the margins, fitting to the page's width, header and footer that
// both print and preview with.
// The print dialog chooses the printer or a PDF file, the pages or the selection and the
// orientation, which the grid then prints and previews in, and the scale it prints at.
void AddGridPrintItems(TForm& Form, TMenuItem& File, std::function<TQuillStringGrid&()> Grid,
                       TPrintedCells Cells = TPrintedCells::All);

// Shows the pages Grid prints, as laid out for the current printer and the grid's orientation,
// in the viewers' preview window until it is closed.
void ShowGridPrintPreview(TForm& Owner, TQuillStringGrid& Grid, TPrintedCells Cells = TPrintedCells::All);

} // namespace tools
