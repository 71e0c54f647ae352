// The minimal workbook reader as a program of its own: MinimalXls IN OUT reads
// the cells of workbook IN and writes them to OUT as CSV, for the
// whole-process comparisons.
#include "MinimalCsv.h"
#include "MinimalXls.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: MinimalXls IN OUT\n";
        return 2;
    }
    std::vector<std::vector<std::string>> rows;
    minimal::ReadCells(minimal::WorkbookStream(argv[1]), [&rows](int Row, int Col, std::string Text) {
        if (static_cast<std::size_t>(Row) >= rows.size()) rows.resize(static_cast<std::size_t>(Row) + 1);
        std::vector<std::string>& row = rows[static_cast<std::size_t>(Row)];
        if (static_cast<std::size_t>(Col) >= row.size()) row.resize(static_cast<std::size_t>(Col) + 1);
        row[static_cast<std::size_t>(Col)] = std::move(Text);
    });
    std::ofstream out(argv[2], std::ios::binary);
    out << minimal::Write(rows);
    return out ? 0 : 1;
}
