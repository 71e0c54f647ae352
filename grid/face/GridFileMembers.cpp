// The grid's file members: each hands its work to the grid's files.
#include "grid/QuillGrid.h"

#include "grid/files/BinGridStream.h"
#include "grid/files/CellFileTexts.h"
#include "grid/face/GridFileAccess.h"
#include "grid/files/GridFiles.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/StringList.h"
#include "grid/util/QuillUtilParse.h"

#include <charconv>

// Reads a cell as a number, and passes the grid's file, clipboard and column-state work to the
// TGridFiles object in FFiles. BuildFiles makes that object from the model and a TFileAccess on
// this grid, and has to run first: the members that go through FFiles use it without a test. The
// file options are read and written straight in FFiles->Settings(), so the grid has no second copy
// to keep in step. Calls for the whole grid take their area from the SaveStart and SaveEnd
// members, those for the selection from Selection().
double TQuillStringGrid::CellToReal(int ACol, int ARow)
{
    const std::string shown = GetCellEx(ACol, ARow);
    // An empty cell counts as 0 and raises no error, so a caller cannot tell it from a cell that
    // holds 0.
    if (shown.empty()) return 0;
    const std::string number = NormalizeNumberText(shown);
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // Both tests are needed, as from_chars also succeeds on a text that merely starts with a
    // number. For "12ab" it yields 12 with stop at index 2, short of end, and the text is refused.
    if (error == std::errc() && stop == end) return value;
    // A number too large to hold stops at its first character, as a text that is none.
    const std::size_t at = error == std::errc() ? static_cast<std::size_t>(stop - number.data()) : 0;
    // The position is one-based and counts in the normalized text, not in the shown one. "12ab"
    // stops at index 2 and is reported as position 3; a text with no number at its start is
    // reported as position 1.
    throw EQuillGridError("Error at position: " + std::to_string(at + 1) + " in Cell [" + std::to_string(ACol) + ", " +
                          std::to_string(ARow) + "].");
}

// Deleting needs the complete type, which this file includes. Code that merely holds the pointer
// can then do with a forward declaration of TGridFiles.
void grid::files::TGridFilesDeleter::operator()(TGridFiles* Files) const noexcept { delete Files; }

// A second call replaces the file object, so references taken earlier from it, such as the one
// HTMLSettings() returns, must not be kept across it.
void TQuillStringGrid::BuildFiles()
{
    // FModel is dereferenced here and so must already exist. The access object is handed over with
    // its ownership but is built on this grid, so the grid has to outlive the file object.
    FFiles.reset(new grid::files::TGridFiles(*FModel, std::make_unique<TFileAccess>(*this)));
}

// A cell's saved, loaded and pasted text and the progress of a file are the
// file functions' steps. The files' owner is the grid's TFileAccess (made
// above), whose final class lets the per-cell steps call it directly.

void TQuillStringGrid::GetSaveCellText(int ACol, int ARow, std::string& Value)
{
    // static_cast checks nothing at run time. If BuildFiles is ever given another owner class,
    // this cast and the two in DoLoadCell and PasteCellText must change with it, or their calls
    // are undefined behaviour.
    grid::files::SaveCellText(static_cast<TFileAccess&>(FFiles->Owner()), FFiles->Settings(), ACol, ARow, Value);
}

void TQuillStringGrid::DoLoadCell(int ACol, int ARow, const std::string& Value)
{
    grid::files::LoadCellText(static_cast<TFileAccess&>(FFiles->Owner()), ACol, ARow, Value);
}

void TQuillStringGrid::PasteCellText(int ACol, int ARow, const std::string& Text)
{
    grid::files::StorePastedText(static_cast<TFileAccess&>(FFiles->Owner()), ACol, ARow, Text);
}

char TQuillStringGrid::Delimiter() const noexcept { return FFiles->Settings().Delimiter; }
bool TQuillStringGrid::AlwaysQuotes() const noexcept { return FFiles->Settings().AlwaysQuotes; }
bool TQuillStringGrid::QuoteEmptyCells() const noexcept { return FFiles->Settings().QuoteEmptyCells; }
bool TQuillStringGrid::JavaCSV() const noexcept { return FFiles->Settings().JavaCSV; }
bool TQuillStringGrid::OemConvert() const noexcept { return FFiles->Settings().OemConvert; }
bool TQuillStringGrid::LoadFirstRow() const noexcept { return FFiles->Settings().LoadFirstRow; }
bool TQuillStringGrid::MultiLineCells() const noexcept { return FFiles->Settings().MultiLineCells; }
// Returns a reference and not a copy: a caller that needs the old encoding after SetXMLEncoding
// has to copy it first.
const std::string& TQuillStringGrid::XMLEncoding() const noexcept { return FFiles->Settings().XMLEncoding; }
bool TQuillStringGrid::URLShow() const noexcept { return FFiles->Settings().URLShow; }
bool TQuillStringGrid::URLFull() const noexcept { return FFiles->Settings().URLFull; }
// Like the setters after it, this just stores the value. Nothing is saved, reloaded or repainted,
// so a new option counts from the next time the settings are read.
void TQuillStringGrid::SetDelimiter(char Value) noexcept { FFiles->Settings().Delimiter = Value; }
void TQuillStringGrid::SetAlwaysQuotes(bool Value) noexcept { FFiles->Settings().AlwaysQuotes = Value; }
void TQuillStringGrid::SetQuoteEmptyCells(bool Value) noexcept { FFiles->Settings().QuoteEmptyCells = Value; }
void TQuillStringGrid::SetJavaCSV(bool Value) noexcept { FFiles->Settings().JavaCSV = Value; }
void TQuillStringGrid::SetOemConvert(bool Value) noexcept { FFiles->Settings().OemConvert = Value; }
void TQuillStringGrid::SetLoadFirstRow(bool Value) noexcept { FFiles->Settings().LoadFirstRow = Value; }
void TQuillStringGrid::SetMultiLineCells(bool Value) noexcept { FFiles->Settings().MultiLineCells = Value; }
// Not noexcept, unlike the setters around it, because copying a string can allocate and throw.
void TQuillStringGrid::SetXMLEncoding(const std::string& Value) { FFiles->Settings().XMLEncoding = Value; }
void TQuillStringGrid::SetURLShow(bool Value) noexcept { FFiles->Settings().URLShow = Value; }
void TQuillStringGrid::SetURLFull(bool Value) noexcept { FFiles->Settings().URLFull = Value; }
bool TQuillStringGrid::SaveVirtCells() const noexcept { return FFiles->Settings().SaveVirtCells; }
void TQuillStringGrid::SetSaveVirtCells(bool Value) noexcept { FFiles->Settings().SaveVirtCells = Value; }
bool TQuillStringGrid::SaveWithHTML() const noexcept { return FFiles->Settings().SaveWithHTML; }
void TQuillStringGrid::SetSaveWithHTML(bool Value) noexcept { FFiles->Settings().SaveWithHTML = Value; }
bool TQuillStringGrid::SaveWithRTF() const noexcept { return FFiles->Settings().SaveWithRTF; }
void TQuillStringGrid::SetSaveWithRTF(bool Value) noexcept { FFiles->Settings().SaveWithRTF = Value; }
// Hands out the settings themselves for changing in place, which is why there is no matching
// setter.
THTMLSettings& TQuillStringGrid::HTMLSettings() noexcept { return FFiles->HTMLSettings(); }

void TQuillStringGrid::SaveToCSV(const std::string& FileName, bool Unicode) { FFiles->SaveToCSV(FileName, Unicode); }
// A TCsvEncoding argument selects this overload and a bool the one above.
void TQuillStringGrid::SaveToCSV(const std::string& FileName, grid::TCsvEncoding Encoding)
{
    FFiles->SaveToCSV(FileName, Encoding);
}
void TQuillStringGrid::AppendToCSV(const std::string& FileName, bool Unicode) { FFiles->AppendToCSV(FileName, Unicode); }
grid::TCsvLoaded TQuillStringGrid::LoadFromCSV(const std::string& FileName, int MaxRows)
{
    // The last argument tells loading from inserting: false here, true in InsertFromCSV, with the
    // same function doing both.
    return FFiles->LoadFromCSV(FileName, MaxRows, false);
}
void TQuillStringGrid::LoadFromCSVText(std::string_view Text, const std::string& FileName, int MaxRows)
{
    FFiles->LoadFromCSVText(Text, FileName, MaxRows);
}
void TQuillStringGrid::LoadFromCSVStream(TStream& AStream, int MaxRows) { FFiles->LoadFromCSVStream(AStream, MaxRows); }
// The result that LoadFromCSV returns to its caller is dropped here; a caller that needs it has to
// use LoadFromCSV.
void TQuillStringGrid::InsertFromCSV(const std::string& FileName, int MaxRows) { FFiles->LoadFromCSV(FileName, MaxRows, true); }

void TQuillStringGrid::SaveToFile(const std::string& FileName, bool Unicode) { FFiles->SaveToFile(FileName, Unicode); }
void TQuillStringGrid::LoadFromFile(const std::string& FileName) { FFiles->LoadFromFile(FileName); }
void TQuillStringGrid::SaveToStream(TStream& Stream) { FFiles->SaveToStream(Stream); }
void TQuillStringGrid::LoadFromStream(TStream& Stream) { FFiles->LoadFromStream(Stream); }

void TQuillStringGrid::SaveToASCII(const std::string& FileName, bool Unicode) { FFiles->SaveToASCII(FileName, Unicode); }
void TQuillStringGrid::AppendToASCII(const std::string& FileName, bool Unicode) { FFiles->AppendToASCII(FileName, Unicode); }
void TQuillStringGrid::SaveToFixed(const std::string& FileName, TIntList& Positions) { FFiles->SaveToFixed(FileName, Positions); }
void TQuillStringGrid::LoadFromFixed(const std::string& FileName, TIntList& Positions, bool DoTrim, int MaxRows)
{
    FFiles->LoadFromFixed(FileName, Positions, DoTrim, MaxRows);
}

void TQuillStringGrid::SaveToXML(const std::string& FileName, const std::string& ListDescr,
                                 const std::string& RecordDescr, const TStrings* FieldDescr, bool ExportEmptyCells,
                                 int HeadingRows)
{
    FFiles->SaveToXML(FileName, ListDescr, RecordDescr, FieldDescr, ExportEmptyCells, HeadingRows);
}
void TQuillStringGrid::LoadFromXML(const std::string& FileName, bool LevelToRow, bool LoadFieldDescr)
{
    FFiles->LoadFromXML(FileName, LevelToRow, LoadFieldDescr);
}

std::string TQuillStringGrid::SaveToHTMLString() { return FFiles->SaveToHTMLString(); }
void TQuillStringGrid::SaveToHTML(const std::string& FileName, bool Show, bool Unicode)
{
    FFiles->SaveToHTML(FileName, Show, Unicode);
}
void TQuillStringGrid::AppendToHTML(const std::string& FileName, bool Show, bool Unicode)
{
    FFiles->AppendToHTML(FileName, Show, Unicode);
}
void TQuillStringGrid::CopyToClipBoardAsHTML() { FFiles->CopyToClipBoardAsHTML(); }

void TQuillStringGrid::SaveRectToBinStream(const TRect& Rect, TStream& Stream) { FFiles->SaveRectToBinStream(Rect, Stream); }
void TQuillStringGrid::SaveToBinStream(TStream& Stream)
{
    // The corners go in as left, top, right, bottom, so columns and rows alternate: columns 1 to 3
    // and rows 2 to 5 give {1, 2, 3, 5}.
    SaveRectToBinStream({SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, Stream);
}
void TQuillStringGrid::SaveToBinFile(const std::string& FileName)
{
    // The check comes before SaveFileThrough is entered, and since no result is looked at, it can
    // stop the save only by throwing. Its corners must stay the same as those in SaveToBinStream,
    // or it would measure another area than the one written.
    grid::files::CheckBinStreamSize({SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, FileName);
    classes::SaveFileThrough(FileName, [this](TStream& Out) { SaveToBinStream(Out); });
}
void TQuillStringGrid::LoadAtPointFromBinStream(const TPoint& Point, TStream& Stream)
{
    FFiles->LoadAtPointFromBinStream(Point, Stream);
}
void TQuillStringGrid::LoadFromBinStream(TStream& Stream) { FFiles->LoadFromBinStream(Stream); }
void TQuillStringGrid::LoadFromBinFile(const std::string& FileName) { FFiles->LoadFromBinFile(FileName); }

void TQuillStringGrid::SaveToDOC(const std::string& Filename, bool /*CreateNewDocument*/) { FFiles->SaveToDOC(Filename); }
void TQuillStringGrid::CopyToClipBoardAsRTF() { FFiles->CopyToClipBoardAsRTF(); }
void TQuillStringGrid::AppendToDoc(const std::string& Filename, const std::string& Bookmark)
{
    FFiles->AppendToDoc(Filename, Bookmark);
}

void TQuillStringGrid::CopySelectionToClipboard() { FFiles->Clipboard().CopySelection(Selection()); }
void TQuillStringGrid::CutSelectionToClipboard() { FFiles->Clipboard().CutSelection(Selection()); }
void TQuillStringGrid::CopyToClipBoard()
{
    // Uses the same four corners as SaveToBinStream, so a change to the save range also changes
    // what is copied and cut.
    FFiles->Clipboard().Copy({SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()});
}
void TQuillStringGrid::CutToClipboard()
{
    FFiles->Clipboard().Cut({SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()});
}
// Only the start corner is passed; the SaveEnd members set no limit to the paste here.
void TQuillStringGrid::PasteFromClipboard() { FFiles->Clipboard().Paste(SaveStartCol(), SaveStartRow()); }
void TQuillStringGrid::PasteSelectionFromClipboard()
{
    // With goRowSelect the grid selects whole rows, so the paste is told of it along with the
    // selection.
    FFiles->PasteSelection(Selection(), Options().Contains(goRowSelect));
}
int TQuillStringGrid::PasteTextBlock(int ACol, int ARow, const std::string& Text, int& BlockCols, int& BlockRows)
{
    // BlockCols and BlockRows are references, through which the call can report back besides its
    // return value.
    return FFiles->Clipboard().PasteTextBlock(ACol, ARow, Text, BlockCols, BlockRows);
}

std::unique_ptr<TStringList> TQuillStringGrid::GetXLSSheets(const std::string& FileName)
{
    // A static call that uses neither FFiles nor the grid's state, so it works before BuildFiles
    // too. The caller owns the returned list.
    return grid::files::TGridFiles::GetXLSSheets(FileName);
}
// Shares the call of LoadFromXLSSheet with an empty sheet name, which leaves the choice of sheet
// to the file object.
void TQuillStringGrid::LoadFromXLS(const std::string& Filename) { FFiles->LoadFromXLSSheet(Filename, {}); }
void TQuillStringGrid::LoadFromXLSSheet(const std::string& Filename, const std::string& SheetName)
{
    FFiles->LoadFromXLSSheet(Filename, SheetName);
}
void TQuillStringGrid::SaveToXLS(const std::string& Filename, bool CreateNewSheet)
{
    FFiles->SaveToXLSSheet(Filename, {}, CreateNewSheet);
}
void TQuillStringGrid::SaveToXLSSheet(const std::string& Filename, const std::string& SheetName)
{
    // The flag that SaveToXLS takes from its caller as CreateNewSheet is fixed to true when a
    // sheet is named.
    FFiles->SaveToXLSSheet(Filename, SheetName, true);
}

void TQuillStringGrid::LoadFromMDBSQL(const std::string& Filename, const std::string& SQL)
{
    FFiles->LoadFromMDBSQL(Filename, SQL);
}
void TQuillStringGrid::LoadFromMDBTable(const std::string& Filename, const std::string& Table)
{
    FFiles->LoadFromMDBTable(Filename, Table);
}

std::string TQuillStringGrid::ColumnStatesToString() { return FFiles->ColumnStatesToString(); }
void TQuillStringGrid::StringToColumnStates(const std::string& Value) { FFiles->StringToColumnStates(Value); }
// This and the three members below take no name or place from the caller; where sizes and
// positions are kept is settled behind FFiles.
void TQuillStringGrid::SaveColSizes() { FFiles->SaveColSizes(); }
void TQuillStringGrid::LoadColSizes() { FFiles->LoadColSizes(); }
void TQuillStringGrid::SaveColPositions() { FFiles->SaveColPositions(); }
void TQuillStringGrid::LoadColPositions() { FFiles->LoadColPositions(); }
