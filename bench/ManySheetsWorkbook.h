// A workbook of many sheets, S1 to S<Sheets>, each holding its number in A1, written once a
// run by the engine into the temporary folder and removed when the run ends.
#pragma once

#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace bench {

inline const std::string& ManySheetsWorkbook(int Sheets)
{
    static std::map<int, std::string> files;
    std::string& file = files[Sheets];
    if (file.empty()) {
        file = (std::filesystem::temp_directory_path() /
                ("bench-sheets-" + std::to_string(Sheets) + "-" + std::to_string(::getpid()) + ".xls"))
                   .string();
        TXLSFile out(nullptr);
        out.Connect();
        out.NewFile(Sheets);
        for (int k = 1; k <= Sheets; ++k) {
            out.SetActiveSheet(k);
            out.SetActiveSheetName("S" + std::to_string(k));
            out.SetCellValue(1, 1, Variant(k));
        }
        classes::SaveFileThrough(file, [&](TStream& s) { out.Save(true, file, {}, {}, &s); });
        if (files.size() == 1)
            std::atexit([] {
                for (const auto& [sheets, name] : files) std::filesystem::remove(name);
            });
    }
    return file;
}

} // namespace bench
