#include "tools/memoview/SaveChanges.h"

#include <filesystem>
#include <utility>

namespace memoview {

namespace {

std::string BreakName(const std::string& Break) { return Break == "\r\n" ? "CR LF" : Break == "\r" ? "CR" : "LF"; }

// Whether Text ends its lines in more than one way (CR LF, LF alone, CR alone).
bool MixesLineEnds(const std::string& Text)
{
    bool crlf = false, lf = false, cr = false;
    for (size_t at = Text.find_first_of("\r\n"); at != std::string::npos; at = Text.find_first_of("\r\n", at + 1)) {
        if (Text[at] == '\n') lf = true;
        else if (at + 1 < Text.size() && Text[at + 1] == '\n') crlf = true, ++at;
        else cr = true;
        if (crlf + lf + cr > 1) return true;
    }
    return false;
}

} // namespace

std::vector<TSaveChange> ChangesOnSave(const std::string& Name, std::string Bytes, const TStrings& Lines, int TabSize)
{
    const std::string quoted = "\"" + std::filesystem::path(Name).filename().string() + "\"";
    // Valid UTF-8 decodes to its own bytes; a byte that is not UTF-8 shows as its Latin-1 character.
    const std::string_view body = std::string_view(Bytes).substr(Lines.WriteBOM() && Bytes.size() >= 3 ? 3 : 0);
    const bool notUtf8 = Lines.Encoding() == TEncoding::UTF8 && !IsValidUtf8(body);
    const std::string text = DecodeTextBytes(std::move(Bytes));
    std::vector<TSaveChange> changes;
    if (text.find('\t') != std::string::npos)
        changes.push_back({"Tabs", quoted + " held tabs, which show here as " + std::to_string(TabSize) +
                                       " spaces each. Saving writes the spaces in their place."});
    if (notUtf8)
        changes.push_back({"Not UTF-8", quoted + " held bytes that are not UTF-8, which show here as Latin-1 characters. "
                                                "Saving writes those characters as UTF-8, which changes the bytes."});
    if (MixesLineEnds(text))
        changes.push_back({"Line ends", quoted + " ends its lines in more than one way. Saving ends every line with " +
                                            BreakName(Lines.LineBreak()) + "."});
    if (!changes.empty() && text.find('\0') != std::string::npos)
        changes.insert(changes.begin(), {"Not text", quoted + " does not look like a text file (it holds NUL characters). "
                                                              "Saving writes the text shown here, which may change its bytes."});
    return changes;
}

} // namespace memoview
