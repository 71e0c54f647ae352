// The tab-separated text the grid puts on the clipboard and reads back from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grid::files {

// Appends a cell: a text holding a tab or a line break, or beginning with a quote, goes in
// quotes with its quotes doubled and its line breaks kept, as spreadsheets do; any other
// text, quotes inside it too, goes as it is, which is what a program reading plain text shows.
void AppendClipboardField(std::string& Out, std::string_view Text);

// Finds the quote that closes a quoted field of a clipboard text.
class TClosingQuotes {
public:
    explicit TClosingQuotes(std::string_view Text) : FText(Text) {}
    // The closing quote of a field whose text begins at From, or npos.
    std::size_t After(std::size_t From);

private:
    std::string_view FText;
    std::size_t FNoneFrom = std::string_view::npos;
};

// The rows of a clipboard text one after another, split at tabs and line
// breaks (CR LF, CR or LF) outside quotes. A field that opens a quote closed
// before the next tab or line end is unquoted; any other quote is text. A
// final line break ends the last row rather than starting an empty one.
// A row is read when it is asked for: a paste holds one row's fields at a time.
class TClipboardRows {
public:
    explicit TClipboardRows(std::string_view Text) : FText(Text), FClosing(Text) {}
    // The next row's fields into Row; false (Row empty) past the last row.
    bool Next(std::vector<std::string>& Row);

private:
    std::string_view FText;
    TClosingQuotes FClosing;
    std::size_t FPos = 0;
};

// All the rows of a clipboard text, as TClipboardRows reads them.
std::vector<std::vector<std::string>> ParseClipboardText(std::string_view Text);

// The text of rich-text clipboard data: 8-bit text up to its first zero byte
// or its end; bytes that are no UTF-8 are read as Latin-1, rich text's
// usual code page.
std::string ClipboardRichText(std::string_view Bytes);

} // namespace grid::files
