/*
 * Turns a dropped URI list into local paths in two passes: the text is split into lines, then file
 * URIs are stripped to their path and percent-decoded. Decoding comes last, so the prefix checks
 * see the raw URI.
 */
#include "platform/ui/UriList.h"

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An escape needs two hex digits after the sign: "%41" gives 4 * 16 + 1 = 65, 'A'. A cut
        // or malformed one, such as "%4" or "%zz", is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

} // namespace

std::vector<std::string> ui::UriLines(std::string_view list)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('\n', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view line = list.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\0')) line.remove_suffix(1);
        if (!line.empty() && line.front() != '#') out.emplace_back(line);
        start = end + 1;
    }
    return out;
}

std::vector<std::string> ui::FilesOfUriList(std::string_view list)
{
    std::vector<std::string> files;
    for (const std::string& uri : UriLines(list)) {
        if (uri.rfind("file://", 0) != 0) continue;
        std::string_view rest = std::string_view(uri).substr(7);
        // Removes 9 of the 10 characters matched, leaving the slash that starts the path.
        if (rest.rfind("localhost/", 0) == 0) rest.remove_prefix(9);
        // Any other host name leaves no leading slash here, so that URI is skipped.
        if (rest.empty() || rest.front() != '/') continue;
        files.push_back(PercentDecode(rest));
        if (files.size() >= MaxDropFiles) break;
    }
    return files;
}
