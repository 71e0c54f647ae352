// File utilities of the application.
#include "app/vrutils.h"

#include "app/vrcommon.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

namespace {

// The copy moves the file in blocks of at most this size, and of no less
// than the minimum.
constexpr int MaxCopyBlock = 65520;
constexpr int MinCopyBlock = 4096;

// Maps an operating-system error onto the numbered errors of the library.
std::uint16_t ErrorCodeFromErrno(int error, std::uint16_t otherwise)
{
    // The caller's fallback covers what the table leaves out: EIO gives 100 from the reading side
    // of the copy, 101 from opening its target and 0 from FileInUse.
    switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case EROFS: return 19;
    case ETXTBSY: return 32;
    case ENOSPC: return 101;
    default: return otherwise;
    }
}

// Owns one descriptor and closes it on every way out of a scope. Copying is deleted because two
// owners would close the same number twice. A negative number stands for a failed open and is
// never closed.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : FFd(fd) {}
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    ~TFileDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    int Get() const { return FFd; }
    bool Valid() const { return FFd >= 0; }

private:
    int FFd;
};

// Compares device and inode after following links. If either name can't be read the answer is
// false, so a target that does not exist yet passes.
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa{}, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string CopyCallText(const std::string& source, const std::string& dest)
{
    return " [CopyFile(" + source + "," + dest + ")]";
}

} // namespace

std::string UpperCaseAnsi(std::string_view Text)
{
    return AnsiUpperCase(Text);
}

std::string TrimLeftAnsiText(std::string_view Text)
{
    return TrimLeftAnsi(Text);
}

bool FileInUse(const std::string& Name)
{
    // Without O_CREAT a missing file is not made: the open fails with ENOENT, which maps to 2 and
    // so to false. A folder fails with EISDIR, which maps to 5 and counts as in use.
    TFileDescriptor file(::open(Name.c_str(), O_RDWR | O_CLOEXEC));
    if (!file.Valid()) {
        const std::uint16_t code = ErrorCodeFromErrno(errno, 0);
        return code == 5 || code == 32;
    }
    // Linux has no sharing modes; the nearest sign that another program holds
    // the file is a lock that would conflict with our writing it.
    struct flock lock{};
    // The zeroed start and length make the query cover the whole file, however long. It only asks
    // and takes no lock.
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(file.Get(), F_OFD_GETLK, &lock) != 0)
        return false;
    // The kernel sets the type to F_UNLCK when nothing conflicts, and otherwise overwrites the
    // request with the lock in the way.
    return lock.l_type != F_UNLCK;
}

bool FileExistsShort(const std::string& Name)
{
    struct stat info{};
    return ::stat(Name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void GetFileDate(int File, std::timespec& Date)
{
    struct stat info{};
    if (::fstat(File, &info) != 0) {
        LibraryErrorState().LastSystemError = errno;
        Date = {};
        return;
    }
    LibraryErrorState().LastSystemError = 0;
    Date = info.st_mtim;
}

void SetFileDate(int File, const std::timespec& Date)
{
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
    // modification time.
    const std::timespec times[2] = {{0, UTIME_OMIT}, Date};
    LibraryErrorState().LastSystemError = ::futimens(File, times) == 0 ? 0 : errno;
}

void CopyFileTo(const std::string& Source, const std::string& Dest)
{
    TLibraryErrorState& state = LibraryErrorState();
    state.ErrorCode = 0;
    const std::string call = CopyCallText(Source, Dest);
    // Names alone miss links and "a/../b"; the file's identity catches them.
    if (ExpandFileNameShort(Source) == ExpandFileNameShort(Dest) || SameFile(Source, Dest)) {
        // This must come before the O_TRUNC open below, which would empty the source if both names
        // led to one file.
        SetLibraryError(220, "File cannot be copied onto itself." + call);
        return;
    }

    const int blockSize = std::min(LargestFreeBlock(), MaxCopyBlock);
    if (blockSize < MinCopyBlock) {
        SetLibraryError(217, "Minimum free memory required = 4096 bytes." + call);
        return;
    }

    // The source is opened first, so a missing or unreadable one leaves the target untouched.
    TFileDescriptor source(::open(Source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!source.Valid()) {
        SetLibraryError(ErrorCodeFromErrno(errno, 100), "Error reading " + Source + call);
        return;
    }
    std::timespec sourceDate{};
    GetFileDate(source.Get(), sourceDate);

    TFileDescriptor dest(::open(Dest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!dest.Valid()) {
        SetLibraryError(ErrorCodeFromErrno(errno, 101), "Error writing " + Dest + call);
        return;
    }

    void* block = nullptr;
    // The size lies between 4096 and 65520, so the cast to 16 bits loses nothing.
    AllocBlock(block, static_cast<std::uint16_t>(blockSize));
    const rtl::ScopeExit release([&] { ReleaseBlock(block, static_cast<std::uint16_t>(blockSize)); });
    char* const buffer = static_cast<char*>(block);
    // A file of 150,000 bytes passes in reads of 65520, 65520 and 18960 bytes when each fills the
    // block; an empty one ends at the first read.
    for (;;) {
        const ssize_t got = ::read(source.Get(), buffer, static_cast<std::size_t>(blockSize));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            SetLibraryError(ErrorCodeFromErrno(errno, 100), "Error reading " + Source + call);
            return;
        }
        if (got == 0)
            break;
        ssize_t written = 0;
        // A write may take less than it was given: after 40000 of 65520 bytes the next one starts
        // at offset 40000 with 25520 left.
        while (written < got) {
            const ssize_t n = ::write(dest.Get(), buffer + written, static_cast<std::size_t>(got - written));
            if (n < 0 && errno == EINTR)
                continue;
            // Zero counts as a failure too, since retrying without progress could loop forever.
            if (n <= 0) {
                SetLibraryError(101, "Error writing " + Dest + call);
                return;
            }
            written += n;
        }
    }
    // Set after the last write, because each write moves the modification time to the present.
    SetFileDate(dest.Get(), sourceDate);
}
