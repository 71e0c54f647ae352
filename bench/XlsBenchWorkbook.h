// The large workbooks the workbook benchmarks read: 2 sheets x 6,500 and
// 65,000 rows x 10 numbers (ten times apart; fewer in a smoke run), each
// written once by xlwt into the build's bench-data folder.
#pragma once

#include "PythonPeer.h"
#include "BenchSize.h"
#include "TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace bench {

// The larger workbook's rows per sheet.
inline int LargeWorkbookRows() { return Sized(65'000, 1'000); }

// A benchmark whose argument is the workbook's rows runs at both sizes.
inline void AtBothWorkbookSizes(benchmark::internal::Benchmark* Bench)
{
    Bench->Arg(LargeWorkbookRows() / 10)->Arg(LargeWorkbookRows());
}

// The file of Rows rows per sheet; empty when xlwt could not write it.
inline const std::string& LargeWorkbook(int Rows)
{
    static std::map<int, std::string> made;
    const auto found = made.find(Rows);
    if (found != made.end()) return found->second;
    const std::string rows = std::to_string(Rows);
    std::string file = XLS_BENCH_DATA "/xls-2x" + rows + "x10.xls";
    if (!std::filesystem::exists(file)) {
        std::filesystem::create_directories(XLS_BENCH_DATA);
        // Written under a name of this process's own: two benchmark programs may start at once.
        const std::string part = file + "." + std::to_string(::getpid());
        const std::string command = "/usr/bin/python3 " VISTRA_SOURCE_DIR
                                    "/xlsAdapter/tests/peers/peer_check.py xlwt " + part + " " + rows + " 2 && mv " +
                                    part + " " + file;
        if (std::system(command.c_str()) != 0) file.clear();
    }
    return made.emplace(Rows, file).first->second;
}

} // namespace bench
