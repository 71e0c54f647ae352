// Byte streams over memory and files.
#include "platform/classes/Streams.h"

#include "platform/classes/FileSave.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>
#include <unistd.h>

namespace {

// Moves bytes between callers, a growable vector and file descriptors behind one stream interface.
// The base class builds its exact-count calls, copying and size query on the virtual Read, Write
// and Seek, so a derived stream supplies just the primitives. Memory streams track their own
// position, which may lie past the end, while file streams rely on the descriptor's offset.
// Loading and saving a memory stream pass through the exact-count calls, so a short transfer
// becomes an exception there.
std::string SystemError()
{
    return std::strerror(errno);
}

} // namespace

// Measures by seeking to the end and back, so the stream must be seekable; the old position is
// restored before returning.
std::int64_t TStream::Size()
{
    const std::int64_t pos = Seek(0, soCurrent);
    const std::int64_t size = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return size;
}

// A short read raises, but the bytes it did get are already consumed, so the position has moved. A
// Count of zero or less does nothing.
void TStream::ReadBuffer(void* Buffer, std::int64_t Count)
{
    if (Count > 0 && Read(Buffer, Count) != Count)
        throw EReadError("Stream read error");
}

classes::TStreamBytes classes::ReadToEnd(TStream& Stream)
{
    TStreamBytes bytes;
    const std::int64_t size = Stream.Size() - Stream.Position();
    // A position past the end gives a negative difference, such as 10 - 12 = -2, and yields an
    // empty result without allocating.
    if (size <= 0) return bytes;
    bytes.FData = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
    bytes.FSize = static_cast<std::size_t>(Stream.Read(bytes.FData.get(), size));
    return bytes;
}

void TStream::WriteBuffer(const void* Buffer, std::int64_t Count)
{
    if (Count > 0 && Write(Buffer, Count) != Count)
        throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& Source, std::int64_t Count)
{
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    // Limits memory to 64 KiB per copy: 150000 bytes go as 65536, 65536 and 18928. An empty source
    // gives an empty buffer, and the loop is then never entered.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::int64_t>(Count, 1 << 16)));
    std::int64_t copied = 0;
    while (copied < Count) {
        const std::int64_t chunk = std::min<std::int64_t>(Count - copied, static_cast<std::int64_t>(buffer.size()));
        // Raises if Source ends before Count bytes; chunks copied earlier stay written in this
        // stream.
        Source.ReadBuffer(buffer.data(), chunk);
        WriteBuffer(buffer.data(), chunk);
        copied += chunk;
    }
    return copied;
}

std::int64_t TMemoryStream::Read(void* Buffer, std::int64_t Count)
{
    // Held at zero when the position is past the end, since clamp needs an upper bound no lower
    // than its lower one. With 10 bytes, position 8 and Count 5, two bytes are read.
    const std::int64_t available = std::max<std::int64_t>(0, Size() - FPosition);
    const std::int64_t n = std::clamp<std::int64_t>(Count, 0, available);
    if (n > 0)
        std::memcpy(Buffer, FData.data() + FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* Buffer, std::int64_t Count)
{
    if (Count <= 0)
        return 0;
    const std::int64_t end = FPosition + Count;
    // Grows only when the write passes the end: 5 bytes at position 8 of 10 give a size of 13,
    // while a write inside the data keeps the size.
    if (end > Size())
        FData.resize(static_cast<std::size_t>(end)); // zero-fills a gap left by seeking past the end
    std::memcpy(FData.data() + FPosition, Buffer, static_cast<std::size_t>(Count));
    FPosition = end;
    return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    std::int64_t base = 0;
    if (Origin == soCurrent)
        base = FPosition;
    else if (Origin == soEnd)
        base = Size();
    // Checked before FPosition changes, so a refused seek leaves the position as it was. There is
    // no upper limit here.
    if (base + Offset < 0)
        throw EStreamError("Seek before the start of the stream");
    FPosition = base + Offset;
    return FPosition;
}

void TMemoryStream::SetSize(std::int64_t NewSize)
{
    if (NewSize < 0)
        throw EStreamError("Negative stream size");
    FData.resize(static_cast<std::size_t>(NewSize));
    FPosition = std::min(FPosition, NewSize);
}

void TMemoryStream::Clear()
{
    FData.clear();
    // clear() alone keeps the capacity; this asks the vector to give the memory back.
    FData.shrink_to_fit();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream)
{
    Stream.SetPosition(0);
    const std::int64_t size = Stream.Size();
    // Appended from a small buffer, so a large load writes its memory once
    // instead of clearing it first.
    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(size));
    std::array<std::uint8_t, 64 * 1024> chunk;
    for (std::int64_t left = size; left > 0;) {
        const std::int64_t n = std::min<std::int64_t>(left, static_cast<std::int64_t>(chunk.size()));
        Stream.ReadBuffer(chunk.data(), n);
        data.insert(data.end(), chunk.begin(), chunk.begin() + n);
        left -= n;
    }
    // Replaced only after the whole source was read, so a read error leaves the old contents and
    // position intact.
    FData = std::move(data);
    FPosition = 0;
}

// Writes the full contents whatever FPosition is, starting at the target's current position.
void TMemoryStream::SaveToStream(TStream& Stream) const
{
    Stream.WriteBuffer(FData.data(), static_cast<std::int64_t>(FData.size()));
}

void TMemoryStream::LoadFromFile(const std::string& FileName)
{
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& FileName) const
{
    classes::SaveFileThrough(FileName, [this](TStream& Out) { SaveToStream(Out); });
}

TFileStream::TFileStream(const std::string& FileName, std::uint16_t Mode) : FFileName(FileName)
{
    // The mask lets a sharing mode be or-ed in: 0xFF20 & 0xFF00 is still fmCreate. A created file
    // is opened for both reading and writing.
    if (Mode == fmCreate || (Mode & 0xFF00) == fmCreate) {
        FHandle = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (FHandle < 0)
            throw EFCreateError("Cannot create file \"" + FileName + "\". " + SystemError());
        return;
    }
    // Access sits in the low two bits, so 0x0022 gives 2, read and write, and the sharing bits
    // drop out.
    int flags = O_RDONLY;
    if ((Mode & 3) == fmOpenWrite)
        flags = O_WRONLY;
    else if ((Mode & 3) == fmOpenReadWrite)
        flags = O_RDWR;
    FHandle = ::open(FileName.c_str(), flags | O_CLOEXEC);
    if (FHandle < 0)
        throw EFOpenError("Cannot open file \"" + FileName + "\". " + SystemError());
    // A folder opens for reading, but its size means nothing to a reader.
    struct stat info {};
    // The destructor does not run when a constructor throws, so the descriptor has to be closed
    // here.
    if (::fstat(FHandle, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(std::exchange(FHandle, -1));
        throw EFOpenError("Cannot open file \"" + FileName + "\". It is a folder.");
    }
}

TFileStream::~TFileStream()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count)
{
    auto* out = static_cast<char*>(Buffer);
    std::int64_t done = 0;
    // The system may return fewer bytes than asked or be interrupted by a signal, so reading goes
    // on until Count is met or a zero marks the end of the file.
    while (done < Count) {
        const ssize_t n = ::read(FHandle, out + done, static_cast<std::size_t>(Count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EReadError("Cannot read file \"" + FFileName + "\". " + SystemError());
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

std::int64_t TFileStream::Write(const void* Buffer, std::int64_t Count)
{
    const auto* in = static_cast<const char*>(Buffer);
    std::int64_t done = 0;
    while (done < Count) {
        const ssize_t n = ::write(FHandle, in + done, static_cast<std::size_t>(Count - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A failure ends the loop instead of raising as Read does; the short count is what
        // WriteBuffer turns into EWriteError.
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

std::int64_t TFileStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    const int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
    const off_t pos = ::lseek(FHandle, static_cast<off_t>(Offset), whence);
    if (pos < 0)
        throw EStreamError("Cannot seek in file \"" + FFileName + "\". " + SystemError());
    return pos;
}

void TFileStream::SetSize(std::int64_t NewSize)
{
    if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
        throw EStreamError("Cannot size file \"" + FFileName + "\". " + SystemError());
    // ftruncate does not move the file offset; left beyond the new end, the next write would leave
    // a zero-filled gap.
    if (Position() > NewSize)
        Seek(NewSize, soBeginning);
}

TStringStream::TStringStream(std::string_view DataString)
{
    WriteString(DataString);
    // Reading starts at the first character; a write made now overwrites the text from its start
    // rather than appending.
    SetPosition(0);
}

std::string TStringStream::ReadString(std::int64_t Count)
{
    // Cuts Count to what remains: with "hello" at position 3, asking for 10 gives "lo".
    std::string text(static_cast<std::size_t>(std::clamp<std::int64_t>(Count, 0, Size() - Position())), '\0');
    text.resize(static_cast<std::size_t>(Read(text.data(), static_cast<std::int64_t>(text.size()))));
    return text;
}
