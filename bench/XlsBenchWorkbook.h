// The large workbook the workbook benchmarks read: 2 sheets x 65,536 rows x
// 10 numbers (LargeWorkbookRows; fewer in a smoke run), written once by xlwt
// into the build's bench-data folder.
#pragma once

#include "PythonPeer.h"
#include "BenchSize.h"
#include "TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

inline int LargeWorkbookRows() { return Sized(65536, 1000); }

// The file's path; empty when xlwt could not write it.
inline const std::string& LargeWorkbook()
{
    static const std::string path = [] {
        const std::string rows = std::to_string(LargeWorkbookRows());
        const std::string file = XLS_BENCH_DATA "/xls-2x" + rows + "x10.xls";
        if (!std::filesystem::exists(file)) {
            std::filesystem::create_directories(XLS_BENCH_DATA);
            // Written under a name of this process's own: two benchmark programs may start at once.
            const std::string part = file + "." + std::to_string(::getpid());
            const std::string command = "/usr/bin/python3 " VISTRA_SOURCE_DIR
                                        "/xlsAdapter/tests/peers/peer_check.py xlwt " + part + " " + rows + " 2 && mv " +
                                        part + " " + file;
            if (std::system(command.c_str()) != 0)
                return std::string();
        }
        return file;
    }();
    return path;
}

} // namespace bench
