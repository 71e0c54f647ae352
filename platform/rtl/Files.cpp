// File names and the file system: splitting and joining paths, existence, dates, renaming.
#include "platform/rtl/Files.h"

#include "platform/rtl/Exceptions.h"

#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Makes a terminated copy for the C calls below, since a string_view need not end in a null
// character.
std::string Str(std::string_view s) { return std::string(s); }

// Index just after the last "/": 0 without a slash, and the length of the text when it ends in
// one, which makes the name part empty.
size_t NameStart(std::string_view fileName)
{
    const size_t slash = fileName.rfind(PathDelim);
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// Index of the extension's "." within the name part, or npos.
size_t ExtensionStart(std::string_view fileName)
{
    const size_t dot = fileName.rfind('.');
    // A dot in a folder name does not count: in "dir.d/name" the dot is at 3 and the name starts
    // at 6. A leading dot does count, so the extension of ".profile" is the whole name.
    return (dot == std::string_view::npos || dot < NameStart(fileName)) ? std::string_view::npos : dot;
}

bool StatFollowing(std::string_view name, struct stat& info)
{
    return !name.empty() && stat(Str(name).c_str(), &info) == 0;
}

// Converts to local time and gives 0 for a time that cannot be represented.
TDateTime FromTimespec(const timespec& time)
{
    std::tm local{};
    const time_t seconds = time.tv_sec;
    if (!localtime_r(&seconds, &local))
        return 0;
    TDateTime value;
    // tm counts years from 1900 and months from 0. A leap second, reported as 60, is held at 59,
    // and nanoseconds are cut down to whole milliseconds.
    if (!TryEncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           std::min(local.tm_sec, 59), static_cast<int>(time.tv_nsec / 1000000), value))
        return 0;
    return value;
}

bool ToTimespec(TDateTime value, timespec& time)
{
    int year, month, day, hour, min, sec, msec;
    // An exception from decoding becomes false, so the FileSetDate functions report such a date
    // through their result.
    try {
        DecodeDateTime(value, year, month, day, hour, min, sec, msec);
    } catch (const std::exception&) {
        return false;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = min;
    local.tm_sec = sec;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    // -1 is also the valid time one second before the epoch. Only errno tells it from a failure,
    // so errno must be cleared before the call.
    errno = 0;
    const time_t seconds = mktime(&local);
    if (seconds == static_cast<time_t>(-1) && errno != 0)
        return false;
    time.tv_sec = seconds;
    time.tv_nsec = static_cast<long>(msec) * 1000000;
    return true;
}

} // namespace

std::string ExtractFileName(std::string_view FileName) { return Str(FileName.substr(NameStart(FileName))); }

std::string ExtractFilePath(std::string_view FileName) { return Str(FileName.substr(0, NameStart(FileName))); }

std::string ExtractFileDir(std::string_view FileName)
{
    const size_t start = NameStart(FileName);
    if (start == 0)
        return {};
    // The root keeps its slash: "/a" gives "/", while "/a/b" gives "/a".
    return Str(FileName.substr(0, start == 1 ? 1 : start - 1));
}

std::string ExtractFileExt(std::string_view FileName)
{
    const size_t dot = ExtensionStart(FileName);
    return dot == std::string_view::npos ? std::string() : Str(FileName.substr(dot));
}

std::string ChangeFileExt(std::string_view FileName, std::string_view Extension)
{
    const size_t dot = ExtensionStart(FileName);
    // Without an extension dot is npos, and substr then takes the whole name, so Extension is
    // simply appended.
    return Str(FileName.substr(0, dot)) + Str(Extension);
}

std::string IncludeTrailingPathDelimiter(std::string_view Path)
{
    std::string out(Path);
    // An empty path becomes "/".
    if (out.empty() || out.back() != PathDelim)
        out += PathDelim;
    return out;
}

std::string ExcludeTrailingPathDelimiter(std::string_view Path)
{
    std::string out(Path);
    // The length test protects the root. Only one slash is removed, so "a//" becomes "a/".
    if (out.size() > 1 && out.back() == PathDelim)
        out.pop_back();
    return out;
}

std::string ExpandFileName(std::string_view FileName)
{
    if (FileName.empty())
        return {};
    std::string full = FileName.front() == PathDelim ? Str(FileName)
                                                     : IncludeTrailingPathDelimiter(GetCurrentDir()) + Str(FileName);
    // The parts are views into full, which must stay alive and unchanged until the result has been
    // put together.
    std::vector<std::string_view> parts;
    const std::string_view text(full);
    // Splits at each "/" and uses parts as a stack: "/a/./b//../c" pushes a and b, skips "." and
    // the empty part, drops b for ".." and ends as "/a/c".
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(PathDelim, start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view part = text.substr(start, end - start);
        if (part == "..") {
            // At the root there is nothing to drop, so "/../a" becomes "/a".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (std::string_view part : parts)
        out += PathDelim + Str(part);
    if (out.empty())
        out = PathDelim;
    else if (FileName.back() == PathDelim)
        out += PathDelim; // a name given with a trailing "/" keeps it
    return out;
}

bool FileExists(std::string_view FileName)
{
    struct stat info;
    // Anything that exists and is not a directory counts, including devices and pipes;
    // CheckIsFileToOpen draws the narrower line.
    return StatFollowing(FileName, info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(std::string_view Directory)
{
    struct stat info;
    return StatFollowing(Directory, info) && S_ISDIR(info.st_mode);
}

void CheckIsFileToOpen(std::string_view FileName)
{
    struct stat info;
    if (!StatFollowing(FileName, info) || S_ISREG(info.st_mode)) return;
    const char* kind = S_ISDIR(info.st_mode)                               ? "a folder"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)   ? "a device"
                       : S_ISFIFO(info.st_mode)                            ? "a pipe"
                       : S_ISSOCK(info.st_mode)                            ? "a socket"
                                                                           : "a special file";
    throw EFOpenError("\"" + Str(FileName) + "\" is " + kind + ", not a file");
}

bool ForceDirectories(std::string_view Dir)
{
    if (Dir.empty())
        return false;
    std::error_code error;
    // The error_code form reports failure without throwing. Its result is not used, because it is
    // also false when the directory was already there; the check below gives the answer.
    std::filesystem::create_directories(std::filesystem::path(Str(Dir)), error);
    return DirectoryExists(Dir);
}

bool DeleteFile(std::string_view FileName)
{
    // For a symbolic link, unlink removes the link itself and not its target.
    return !FileName.empty() && unlink(Str(FileName).c_str()) == 0;
}

bool RenameFile(std::string_view OldName, std::string_view NewName)
{
    if (OldName.empty() || NewName.empty())
        return false;
    const std::string from = Str(OldName);
    const std::string to = Str(NewName);
    // With RENAME_NOREPLACE the kernel tests for the new name and renames in one step, so no file
    // created in between can be overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors can mean that the flag or the call is not supported. Any other, such as
    // EEXIST for a name already taken, is final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot refuse to replace by itself: check, then rename.
    struct stat info;
    // lstat does not follow links, so a link whose target is gone still counts as an existing
    // name.
    if (lstat(to.c_str(), &info) == 0)
        return false;
    return rename(from.c_str(), to.c_str()) == 0;
}

bool FileAge(std::string_view FileName, TDateTime& Age)
{
    struct stat info;
    if (!StatFollowing(FileName, info))
        return false;
    Age = FromTimespec(info.st_mtim);
    return true;
}

// Works on an open file descriptor, which stays open and remains the caller's.
bool FileGetDate(int Handle, TDateTime& Age)
{
    struct stat info;
    if (fstat(Handle, &info) != 0)
        return false;
    Age = FromTimespec(info.st_mtim);
    return true;
}

bool FileSetDate(int Handle, TDateTime Age)
{
    // The first entry is the access time and the second the modification time, the order futimens
    // expects.
    timespec times[2];
    times[0].tv_nsec = UTIME_OMIT; // leave the access time
    times[0].tv_sec = 0;
    return ToTimespec(Age, times[1]) && futimens(Handle, times) == 0;
}

bool FileSetDate(std::string_view FileName, TDateTime Age)
{
    timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[0].tv_sec = 0;
    // ToTimespec must come before the call because it fills in times[1]. The flag value 0 makes
    // utimensat follow links, as the queries do.
    return !FileName.empty() && ToTimespec(Age, times[1]) &&
           utimensat(AT_FDCWD, Str(FileName).c_str(), times, 0) == 0;
}

std::string GetCurrentDir()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    return error ? std::string() : path.string();
}

std::string UserDocumentsFolder()
{
    const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    std::error_code error;
    // GLib gives null when no documents folder is configured, so the pointer is tested before it
    // is used. A configured folder that does not exist also falls back to the home folder.
    std::string folder = documents && std::filesystem::is_directory(documents, error) ? documents : g_get_home_dir();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string ExecutableFileName()
{
    std::error_code error;
    // On Linux this link leads to the running program's file. If it cannot be read, the result is
    // empty.
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}
