// Fuzzes merging marker files: the input is split at form feeds into a base
// file and the files appended to it.
#include "app/MarkerMerge.h"
#include "fuzz/ScratchFile.h"
#include "platform/rtl/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest = InputText(data, size);
    std::vector<std::string> files;
    for (int part = 0; part < 4; ++part) {
        const std::size_t feed = part == 3 ? std::string_view::npos : rest.find('\f');
        files.push_back(ScratchFolder() + "/part" + std::to_string(part) + ".csv");
        WriteScratch(files.back(), rest.substr(0, feed));
        if (feed == std::string_view::npos) break;
        rest.remove_prefix(feed + 1);
    }
    try {
        (void)app::MergeMarkerFiles(files, ScratchFolder() + "/merged.csv");
    } catch (const Exception&) {
    }
    return 0;
}
