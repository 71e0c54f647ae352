/*
 * Reads the pages of a SQLite file's catalog straight from disk and throws when a record there
 * claims a payload larger than the file itself. The entry function checks the file header and page
 * size, then hands the open stream to a walker that starts at page 1 and follows child page
 * numbers from interior pages down to leaves, where the records are measured. A page that cannot
 * be read or is of another kind is passed over without an error.
 */
#include "grid/files/SqliteCatalogCheck.h"

#include "grid/files/FileSettings.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace grid::files {

namespace {

// The length is given because the signature's sixteenth byte is a zero, at which a plain literal
// would end.
constexpr std::string_view kMagic{"SQLite format 3\0", 16};
constexpr std::size_t kFileHeaderSize = 100;
// The b-tree page kinds of a table: the catalog is the table rooted at page 1.
constexpr std::uint8_t kInteriorTablePage = 5, kLeafTablePage = 13;

std::uint32_t BigEndian(const std::string& Bytes, std::size_t At, int Count)
{
    // Bytes 0x10 0x00 read with Count 2 give 4096; the cast keeps a byte above 0x7f from being
    // sign-extended.
    std::uint32_t value = 0;
    for (int i = 0; i < Count; ++i) value = value << 8 | static_cast<std::uint8_t>(Bytes[At + static_cast<std::size_t>(i)]);
    return value;
}

// A variable-length number as the file stores it (at most nine bytes, the last
// one of eight bits), or none when it runs past End.
bool ReadVarint(const std::string& Bytes, std::size_t At, std::size_t End, std::uint64_t& Value)
{
    Value = 0;
    for (int i = 0; i < 9; ++i, ++At) {
        if (At >= End) return false;
        const auto byte = static_cast<std::uint8_t>(Bytes[At]);
        if (i == 8) {
            Value = Value << 8 | byte;
            return true;
        }
        // 0x81 0x00 gives 1, then 1 << 7 | 0 = 128; eight groups of seven bits and a full ninth
        // byte make 64 bits.
        Value = Value << 7 | (byte & 0x7f);
        if (byte < 0x80) return true;
    }
    return true;
}

class TCatalogWalk {
public:
    TCatalogWalk(const std::string& Filename, std::ifstream& File, std::uint64_t FileSize, std::uint32_t PageSize)
        : FFilename(Filename), FFile(File), FFileSize(FileSize), FPageSize(PageSize),
          FPages(static_cast<std::uint32_t>(FileSize / PageSize))
    {
    }

    void Run()
    {
        std::vector<std::uint32_t> pending{1};
        std::unordered_set<std::uint32_t> seen;
        while (!pending.empty()) {
            const std::uint32_t page = pending.back();
            pending.pop_back();
            // Child numbers come from the file, so zero, numbers past its end and pages already
            // seen are dropped; a loop of pages thus ends.
            if (page < 1 || page > FPages || !seen.insert(page).second) continue;
            LookAtPage(page, pending);
        }
    }

private:
    void LookAtPage(std::uint32_t Page, std::vector<std::uint32_t>& Pending)
    {
        std::string bytes(FPageSize, '\0');
        FFile.seekg(static_cast<std::streamoff>(Page - 1) * FPageSize);
        if (!FFile.read(bytes.data(), static_cast<std::streamsize>(FPageSize))) return;
        // Page 1 begins with the file header, yet its cell offsets still count from the start of
        // the page.
        const std::size_t header = Page == 1 ? kFileHeaderSize : 0;
        const auto kind = static_cast<std::uint8_t>(bytes[header]);
        if (kind != kInteriorTablePage && kind != kLeafTablePage) return;
        const bool interior = kind == kInteriorTablePage;
        const std::size_t pointers = header + (interior ? 12 : 8);
        const std::uint32_t cells = BigEndian(bytes, header + 3, 2);
        if (interior) Pending.push_back(BigEndian(bytes, header + 8, 4));
        for (std::uint32_t cell = 0; cell < cells && pointers + 2 * cell + 2 <= FPageSize; ++cell) {
            const std::size_t at = BigEndian(bytes, pointers + 2 * cell, 2);
            if (interior) {
                if (at + 4 <= FPageSize) Pending.push_back(BigEndian(bytes, at, 4));
                continue;
            }
            std::uint64_t declared = 0;
            if (ReadVarint(bytes, at, FPageSize, declared) && declared > FFileSize)
                throw EQuillGridError("Cannot open database " + FFilename + ": a record of its catalog declares " +
                                      std::to_string(declared) + " bytes, more than the whole file holds (" +
                                      std::to_string(FFileSize) + " bytes)");
        }
    }

    const std::string& FFilename;
    std::ifstream& FFile;
    std::uint64_t FFileSize;
    std::uint32_t FPageSize;
    std::uint32_t FPages;
};

} // namespace

void CheckSqliteCatalogSizes(const std::string& Filename)
{
    std::ifstream file(Filename, std::ios::binary | std::ios::ate);
    if (!file) return;
    const auto fileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(0, file.tellg()));
    std::string head(kFileHeaderSize, '\0');
    file.seekg(0);
    if (!file.read(head.data(), static_cast<std::streamsize>(head.size())) || head.compare(0, kMagic.size(), kMagic) != 0)
        return;
    // 65536 does not fit two bytes, so the format stores it as 1.
    const std::uint32_t stored = BigEndian(head, 16, 2);
    const std::uint32_t pageSize = stored == 1 ? 65536 : stored;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, 1000 & 999 is not.
    // Zero is turned away here too, before the walker divides by the page size.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return;
    TCatalogWalk(Filename, file, fileSize, pageSize).Run();
}

} // namespace grid::files
