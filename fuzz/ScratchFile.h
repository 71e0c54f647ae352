// Files for targets whose reader takes a file name: a folder per process, made
// on first use and removed at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

inline const std::string& ScratchFolder()
{
    // The path is kept in plain bytes as well: the removal at exit runs after
    // the string's destructor, which was registered after it.
    static char path[] = "/tmp/vistra-fuzz-XXXXXX";
    static const std::string name = [] {
        if (!mkdtemp(path)) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        });
        return std::string(path);
    }();
    return name;
}

// The one file of targets that read one.
inline const std::string& ScratchFile()
{
    static const std::string name = ScratchFolder() + "/input";
    return name;
}

// Writes Bytes to Path, replacing what it held.
inline void WriteScratch(const std::string& Path, std::string_view Bytes)
{
    std::FILE* file = std::fopen(Path.c_str(), "wb");
    if (!file) std::abort();
    if (!Bytes.empty() && std::fwrite(Bytes.data(), 1, Bytes.size(), file) != Bytes.size()) std::abort();
    std::fclose(file);
}

inline std::string_view InputText(const std::uint8_t* Data, std::size_t Size)
{
    return {reinterpret_cast<const char*>(Data), Size};
}
