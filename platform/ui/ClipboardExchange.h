// What other programs read from this program's clipboard and drags: the
// forms and names they know the formats by.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The name of UTF-8 plain text among the formats programs exchange.
inline constexpr const char* TextMime = "text/plain;charset=utf-8";

// The bytes other programs read under a name, from ours: plain text ends its
// lines with LF alone, rich text and HTML lose the terminating zeros the formats
// carry in this program, HTML loses the "Version:" header with offsets that
// other platforms put before it and declares its UTF-8 when it does not say.
std::string BytesForOtherPrograms(std::string_view Mime, std::string Bytes);
// Other names programs ask for the same data by ("text/richtext" for "text/rtf").
std::vector<std::string> OtherNamesOf(std::string_view Mime);
// An HTML document holding a table, for programs that paste formatted cells,
// written cell by cell in reading order. Only cells with a text are given: a
// run of empty cells before one becomes a single cell spanning them, an empty
// row an empty row, and the empty cells ending a row or the table are left
// out, so that the document costs what the cells hold while every cell keeps
// its row and column. A cell may span several columns and rows (a merged
// area): the cells it covers get no table cells of their own.
class THtmlTableWriter {
public:
    // Every row has Width cells: one given fewer ends in an empty cell spanning the rest.
    explicit THtmlTableWriter(std::size_t Width);
    // The cell at Row and Col (from 0), after every cell given before it: its text escaped,
    // its own line breaks (CR LF, CR or LF) kept as line breaks, spanning ColSpan columns
    // and RowSpan rows. An empty text of one column and row is an empty cell.
    void Cell(std::size_t Row, std::size_t Col, std::string_view Text, std::size_t ColSpan = 1,
              std::size_t RowSpan = 1);
    // The same with a content that is already HTML, which the caller made safe to show.
    void MarkupCell(std::size_t Row, std::size_t Col, std::string_view Html, std::size_t ColSpan = 1,
                    std::size_t RowSpan = 1);
    // How many bytes the document has so far.
    std::size_t Size() const noexcept { return FHtml.size(); }
    // The document, with Rows rows at least.
    std::string Finish(std::size_t Rows = 0);

private:
    void BeginRowsTo(std::size_t Row);
    // Empty cells up to column Col (the row's width at its end), one spanning cell for a run.
    void EmptyCellsTo(std::size_t Col);
    // Opens the cell at Row and Col with its spans; the caller writes its content and closes it.
    void OpenCell(std::size_t Row, std::size_t Col, std::size_t ColSpan, std::size_t RowSpan);

    // Columns First to Last of rows FirstRow up to EndRow (exclusive), covered by a cell
    // spanning rows from above.
    struct TCovered {
        std::size_t First, Last, FirstRow, EndRow;
    };

    std::string FHtml;
    std::size_t FWidth;
    std::size_t FRows = 0; // rows begun
    std::size_t FCols = 0; // cells of the last row written or spanned
    std::vector<TCovered> FCovered;
};

// Tab-separated cells (lines ending in CR LF, CR or LF) as such a document: each line a
// row, each field a cell, every row as wide as the widest; the empty lines that end the text
// make no rows.
std::string HtmlTableOfCells(std::string_view Text);

} // namespace ui
