// A folder of the benchmark's own under the temporary folder, named after the
// process: made on first use and removed with its files when the program ends,
// so that repeated runs do not fill the disk with their inputs.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace bench {

class TScratchFolder {
public:
    explicit TScratchFolder(const std::string& Prefix)
        : FPath(std::filesystem::temp_directory_path() / (Prefix + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(FPath);
    }
    ~TScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

} // namespace bench
