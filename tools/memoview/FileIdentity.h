// What tells whether another program wrote a file since memoview read or wrote it: the file's
// modification time to the nanosecond, its size, and the file system entry it is (a save that
// renames a new file over it makes a new one, even within the clock's step).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace memoview {

struct TFileIdentity {
    std::int64_t Seconds = 0;
    std::int64_t Nanoseconds = 0;
    std::uint64_t Size = 0;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;

    bool operator==(const TFileIdentity&) const = default;
};

// The identity of the file Name as it is now; none when there is no such file.
std::optional<TFileIdentity> FileIdentity(const std::string& Name);

} // namespace memoview
