/*
 * Takes a file's identity from one stat call, which follows symbolic links: a link gives its
 * target's identity.
 */
#include "tools/memoview/FileIdentity.h"

#include <sys/stat.h>

namespace memoview {

std::optional<TFileIdentity> FileIdentity(const std::string& Name)
{
    struct stat info {};
    // Any failure of stat gives none, a folder that may not be searched included.
    if (stat(Name.c_str(), &info) != 0) return std::nullopt;
    return TFileIdentity{info.st_mtim.tv_sec, info.st_mtim.tv_nsec, static_cast<std::uint64_t>(info.st_size),
                         static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

} // namespace memoview
