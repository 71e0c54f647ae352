// gridview's File and Edit menus: the file shown is opened, saved, saved under another name or
// exported in every format the grid writes, a database table is opened, the grid is printed
// through the print dialog or previewed, changes of the cells are undone and redone, and the
// cells are copied as HTML or rich text. Closing
// the window or opening another file asks first when the cells hold unsaved changes; saving over
// a workbook that holds more than the grid shows (other sheets, formulas, borders) asks first too.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TForm;
#include "tools/common/AnyGridFile.h"

class TQuillStringGrid;

namespace gridview {

class TWindowTitle;

// What the person who opened a file is told of how it was read.
struct TOpenedFile {
    // The formulas that show nothing, a line a cell, as the workbook stored no value for them and
    // this program does not compute them.
    std::vector<std::string> EmptyFormulas;
    // What the file holds that was read otherwise than meant, a sentence naming the file (a CSV
    // field whose quote nothing closes, which took the rest of the file); empty: nothing.
    std::string Warning;
    // The workbook file read, as read, which a save of the sheet to a workbook starts from.
    tools::TWorkbookKept Kept;
};

// Opens FileName into Grid (empty: the grid as it is), with the first row and column fixed; of a
// workbook the sheet named Sheet, or the first when it is empty, each formula showing its value.
// Returns what the person opening it is told of.
TOpenedFile OpenGridFile(TQuillStringGrid& Grid, const std::string& FileName, const std::string& Sheet = {});
// Tells it in message boxes, the formulas' cells all under the box's Details.
void TellOpenedFile(const TOpenedFile& Opened);

// What the person opening FileName is told when it holds nothing to show (an empty file, which
// opens as an empty grid to fill); none for any other file.
std::optional<std::string> NothingToShow(const std::string& FileName);
// Tells it in a message box, with what becomes of the cells typed into the empty grid.
void TellNothingToShow(const std::string& FileName);

// Gives Form the menus for Grid, which shows FileName (empty for a grid of no file), of a workbook
// the sheet Sheet (empty: the first). The cells as they are now count as saved; Title names the
// file and marks unsaved changes.
void AddDocumentMenus(TForm& Form, TQuillStringGrid& Grid, const std::string& FileName, const std::string& Sheet,
                      std::shared_ptr<TWindowTitle> Title, tools::TWorkbookKept Kept = nullptr);

} // namespace gridview
