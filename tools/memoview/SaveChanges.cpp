#include "tools/memoview/SaveChanges.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

namespace memoview {

namespace {

std::string BreakName(const std::string& Break) { return Break == "\r\n" ? "CR LF" : Break == "\r" ? "CR" : "LF"; }

// Whether Text ends its lines in more than one way (CR LF, LF alone, CR alone). Each kind is
// looked for with memchr: a large file is read at the speed of memory.
bool MixesLineEnds(std::string_view Text)
{
    bool crlf = false, lf = false, cr = false;
    for (size_t at = Text.find('\r'); at != std::string_view::npos && !(crlf && cr); at = Text.find('\r', at + 1))
        (at + 1 < Text.size() && Text[at + 1] == '\n' ? crlf : cr) = true;
    for (size_t at = Text.find('\n'); at != std::string_view::npos; at = Text.find('\n', at + 1))
        if (at == 0 || Text[at - 1] != '\r') {
            lf = true;
            break;
        }
    return crlf + lf + cr > 1;
}

// Whether the file's bytes past the first Skip are UTF-8 throughout, read a piece at a time.
bool FileIsUtf8(const std::string& Name, std::streamoff Skip)
{
    std::ifstream in(Name, std::ios::binary);
    in.seekg(Skip);
    // Left unwritten until read into: a small file touches a page of it, not a megabyte.
    constexpr std::size_t pieceSize = std::size_t{1} << 20;
    const auto buffer = std::make_unique_for_overwrite<char[]>(pieceSize);
    std::string piece;
    while (in.read(buffer.get(), static_cast<std::streamsize>(pieceSize)) || in.gcount() > 0) {
        piece.append(buffer.get(), static_cast<std::size_t>(in.gcount()));
        // The piece's last character may go on in the next piece: its lead byte waits for it.
        std::size_t cut = piece.size();
        for (std::size_t back = 1; back <= 3 && back <= piece.size(); ++back) {
            const auto byte = static_cast<unsigned char>(piece[piece.size() - back]);
            if ((byte & 0xC0) == 0x80) continue;
            if (byte >= 0xC0) cut = piece.size() - back;
            break;
        }
        if (!IsValidUtf8(std::string_view(piece).substr(0, cut))) return false;
        piece.erase(0, cut);
    }
    return IsValidUtf8(piece);
}

} // namespace

std::vector<TSaveChange> ChangesOnSave(const std::string& Name, std::string_view Text, const TStrings& Lines, int TabSize)
{
    const std::string quoted = "\"" + std::filesystem::path(Name).filename().string() + "\"";
    // Valid UTF-8 decodes to its own bytes; a byte that is not UTF-8 shows as its Latin-1 character.
    const bool notUtf8 = Lines.Encoding() == TEncoding::UTF8 && !FileIsUtf8(Name, Lines.WriteBOM() ? 3 : 0);
    const std::string_view text = Text;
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
