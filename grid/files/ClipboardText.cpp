// The tab-separated text the grid puts on the clipboard and reads back from it.
#include "grid/files/ClipboardText.h"

#include "grid/util/QuillUtilCsv.h"
#include "platform/rtl/Strings.h"

namespace grid::files {

void AppendClipboardField(std::string& Out, std::string_view Text)
{
    // Only a quote that opens the field would be read back as quoting.
    if (Text.find_first_of("\t\r\n") == std::string_view::npos && (Text.empty() || Text.front() != '"')) {
        Out += Text;
        return;
    }
    Out += '"';
    Out += DoubleEmbeddedQuotes(Text);
    Out += '"';
}

namespace {

bool EndsField(std::string_view Text, std::size_t Pos)
{
    return Pos >= Text.size() || Text[Pos] == '\t' || Text[Pos] == '\r' || Text[Pos] == '\n';
}

} // namespace

// The closing quote is the last quote of a run of odd length that a tab, a line break or the
// end follows.
std::size_t TClosingQuotes::After(std::size_t From)
{
    // Past a scan that found none, only the run of quotes at From can
    // differ (its pairing starts anew), which keeps the parse linear.
    const bool firstRunOnly = FNoneFrom != std::string_view::npos && From >= FNoneFrom;
    std::size_t i = From;
    while (i < FText.size()) {
        if (FText[i] != '"') {
            if (firstRunOnly) break;
            i = FText.find('"', i);
            if (i == std::string_view::npos) break;
        }
        const std::size_t start = i;
        while (i < FText.size() && FText[i] == '"')
            ++i;
        if ((i - start) % 2 == 1 && EndsField(FText, i)) return i - 1;
        if (firstRunOnly) break;
    }
    if (!firstRunOnly) FNoneFrom = From;
    return std::string_view::npos;
}

bool TClipboardRows::Next(std::vector<std::string>& Row)
{
    Row.clear();
    while (FPos < FText.size()) {
        std::size_t end;
        if (FText[FPos] == '"' && (end = FClosing.After(FPos + 1)) != std::string_view::npos) {
            Row.push_back(CollapseDoubledChars('"', FText.substr(FPos + 1, end - FPos - 1)));
            FPos = end + 1;
        } else {
            end = FText.find_first_of("\t\r\n", FPos);
            if (end == std::string_view::npos) end = FText.size();
            Row.emplace_back(FText.substr(FPos, end - FPos));
            FPos = end;
        }
        if (FPos >= FText.size()) break;
        if (FText[FPos] == '\t') {
            ++FPos;
            if (FPos >= FText.size()) Row.emplace_back();
            continue;
        }
        // A line break ends the row; an empty line is a row of one empty cell.
        FPos += FText[FPos] == '\r' && FPos + 1 < FText.size() && FText[FPos + 1] == '\n' ? 2 : 1;
        return true;
    }
    return !Row.empty();
}

std::vector<std::vector<std::string>> ParseClipboardText(std::string_view Text)
{
    std::vector<std::vector<std::string>> rows;
    TClipboardRows reader(Text);
    for (std::vector<std::string> row; reader.Next(row);) rows.push_back(std::move(row));
    return rows;
}

std::string ClipboardRichText(std::string_view Bytes)
{
    const std::string_view text = Bytes.substr(0, Bytes.find('\0'));
    // Valid UTF-8 is exactly what comes back unchanged through UTF-16.
    std::string utf8 = rtl::Utf16ToUtf8(rtl::Utf8ToUtf16(text));
    return utf8 == text ? utf8 : rtl::Latin1ToUtf8(text);
}

} // namespace grid::files
