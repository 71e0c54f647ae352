// The limit the grid's CSV path is measured against: a minimal program reading
// the file into one string per cell and writing the cells back, quoting where
// the grid does. The benchmarks run it in their own process and as a program
// of its own (MinimalCsv), beside gridconv as a whole process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace minimal {

inline std::vector<std::vector<std::string>> Parse(std::string_view Text)
{
    if (Text.starts_with("\xEF\xBB\xBF")) Text.remove_prefix(3);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    std::size_t i = 0;
    while (i < Text.size()) {
        field.clear();
        if (Text[i] == '"') {
            for (++i; i < Text.size(); ++i) {
                if (Text[i] != '"') field += Text[i];
                else if (i + 1 < Text.size() && Text[i + 1] == '"') field += Text[i++];
                else break;
            }
            ++i;
        } else {
            const std::size_t end = Text.find_first_of(",\r\n", i);
            const std::size_t stop = end == std::string_view::npos ? Text.size() : end;
            field.assign(Text.substr(i, stop - i));
            i = stop;
        }
        row.push_back(field);
        if (i < Text.size() && Text[i] == ',') {
            ++i;
            continue;
        }
        if (i < Text.size() && Text[i] == '\r') ++i;
        if (i < Text.size() && Text[i] == '\n') ++i;
        rows.push_back(std::move(row));
        row.clear();
    }
    return rows;
}

inline std::string Write(const std::vector<std::vector<std::string>>& Rows)
{
    std::string out = "\xEF\xBB\xBF";
    for (const auto& row : Rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) out += ',';
            const std::string& text = row[c];
            if (text.find_first_of("\",\r\n") == std::string::npos) {
                out += text;
                continue;
            }
            out += '"';
            for (char ch : text) {
                if (ch == '"') out += '"';
                out += ch;
            }
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

} // namespace minimal
