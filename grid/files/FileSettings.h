// How the grid writes and reads its text files: delimiter, quoting and line-break conventions.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/rtl/Exceptions.h"

class TObject;

// The string grid's own errors; their messages are fixed texts.
class EQuillGridError : public Exception {
public:
    using Exception::Exception;
};

// Export and import progress stages reported to the grid's notification hooks.
enum TExportState { esExportStart, esExportNextRow, esExportDone, esExportNewRow, esExportSelRow };
// Pasted text lines are told as isImportNewRow when the whole grid takes the
// paste and as isImportSelRow otherwise.
enum TImportState { isImportStart, isImportNextRow, isImportDone, isImportNewRow, isImportSelRow };

using TFileProgressEvent = std::function<void(TObject* Sender, int Progression)>;
using TCellTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;

// The last clipboard operation of a grid, told to the grid with every pasted block.
enum TClipOperation { coCut, coCopy };
// Before a pasted value is stored: Allow false keeps the cell as it is; Value may be changed.
using TClipboardBeforePasteCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, bool& Allow, std::string& Value)>;
using TClipboardAfterPasteCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
// After a pasted wide-encoded value ("|\" first) is stored: the value as its 16-bit text.
using TClipboardAfterPasteWideCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::u16string& Value)>;
// Before a clipboard shortcut's cut, copy or paste: Allow false skips it.
using TClipboardEvent = std::function<void(TObject* Sender, bool& Allow)>;

namespace grid {

// The name of the clipboard format of the grid's own cell data.
inline constexpr const char* GridCellsClipboardFormatName = "TQuillStringGrid Cells";

// The bytes a CSV file is written in: UTF-8 with the byte-order mark, or single bytes of Latin-1
// or of Windows-1252 (Latin-1 but for bytes 0x80-0x9F, its quotes, dashes and euro sign). Single
// bytes fall back to UTF-8 with the mark when a cell holds a character they lack, so that
// nothing is lost.
enum class TCsvEncoding { Utf8, Latin1, Windows1252 };

// What loading a CSV file found beyond its cells.
struct TCsvLoaded {
    // The line (from 1) where a quoted field begins that no quote closes, so that it holds the
    // rest of the file; 0 when every quote read is closed.
    std::size_t UnclosedQuoteLine = 0;
};

struct TFileSettings {
    // The CSV field separator; '\0' writes "," and detects it when reading.
    char Delimiter = '\0';
    bool AlwaysQuotes = false;
    bool QuoteEmptyCells = false;
    // Line breaks as "~" and empty fields as "^".
    bool JavaCSV = false;
    // Texts in the DOS code page (437) on disk.
    bool OemConvert = false;
    // Off: the first CSV line is a header line and is not loaded.
    bool LoadFirstRow = true;
    bool MultiLineCells = false;
    // The encoding an XML file declares and is written in.
    std::string XMLEncoding = "ISO-8859-1";
    // Web and mail addresses in cells become links in HTML; URLFull shows the whole address.
    bool URLShow = true;
    bool URLFull = true;
    // A cell saves the text it shows (formatted) rather than the one it holds.
    bool SaveVirtCells = true;
    // HTML and rich text are saved as they are; off, as their plain text.
    bool SaveWithHTML = true;
    bool SaveWithRTF = true;
};

} // namespace grid
