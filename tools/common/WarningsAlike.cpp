/*
 * Folds warnings that differ only in their cell and quoted text into one line. Each line is
 * reduced to its kind and grouped under it, in the order the kinds first appear; a group is then
 * told by its first line in full, with the number and cells of the others after it.
 */
#include "tools/common/WarningsAlike.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace tools {

namespace {

// A1: "x" was cut and B2: "y" was cut both give " was cut". A line without ": " is read from its
// start.
std::string KindOfWarning(std::string_view Line)
{
    const size_t named = Line.find(": ");
    std::string kind;
    bool quoted = false;
    for (size_t k = named == std::string_view::npos ? 0 : named + 2; k < Line.size(); ++k) {
        if (Line[k] == '"') quoted = !quoted;
        else if (!quoted) kind += Line[k];
    }
    return kind;
}

// Without ": " the whole line stands for the cell, as substr takes npos as the rest.
std::string CellOfWarning(const std::string& Line) { return Line.substr(0, Line.find(": ")); }

} // namespace

std::vector<std::string> WarningsAlike(const std::vector<std::string>& Lines)
{
    // The pointers refer to the strings in Lines, which stays unchanged throughout.
    std::vector<std::pair<std::string, std::vector<const std::string*>>> kinds;
    for (const std::string& line : Lines) {
        std::string kind = KindOfWarning(line);
        auto same = std::find_if(kinds.begin(), kinds.end(), [&](const auto& K) { return K.first == kind; });
        if (same == kinds.end()) same = kinds.insert(kinds.end(), {std::move(kind), {}});
        same->second.push_back(&line);
    }
    std::vector<std::string> told;
    for (const auto& [kind, lines] : kinds) {
        std::string line = *lines.front();
        if (lines.size() > 1) {
            line += " (" + std::to_string(lines.size() - 1) + (lines.size() == 2 ? " more cell" : " more cells") +
                    " alike: ";
            for (size_t k = 1; k < lines.size() && k <= NamedAlike; ++k)
                line += (k > 1 ? ", " : "") + CellOfWarning(*lines[k]);
            // The min keeps this unsigned subtraction from wrapping when fewer than NamedAlike
            // lines follow the first.
            if (const size_t others = lines.size() - 1 - std::min(lines.size() - 1, NamedAlike); others > 0)
                line += " and " + std::to_string(others) + (others == 1 ? " other" : " others");
            line += ")";
        }
        told.push_back(std::move(line));
    }
    return told;
}

} // namespace tools
