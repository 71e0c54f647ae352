// Reading a stream through a window that moves along.
#include "grid/files/StreamWindow.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/Streams.h"

namespace grid::files {

TStreamWindow::TStreamWindow(TStream& Stream, std::string Format, std::size_t Window)
    : FStream(&Stream), FFormat(std::move(Format)),
      FStreamSize(static_cast<std::uint64_t>(std::max<std::int64_t>(0, Stream.Size() - Stream.Position()))),
      FEnded(false), FCursor({}, {FFormat, "", 0})
{
    // A capacity of at least one byte lets Widen's doubling grow the window.
    MoveTo(0, std::max<std::size_t>(Window, 1));
}

// The bytes are not copied, so they must outlive the window. FEnded keeps its default of true, so
// Refill and Widen return before they reach the null FStream.
TStreamWindow::TStreamWindow(std::string_view Bytes, std::string Format)
    : FFormat(std::move(Format)), FData(reinterpret_cast<const std::uint8_t*>(Bytes.data())),
      FCapacity(Bytes.size()), FSize(Bytes.size()), FStreamSize(Bytes.size()),
      FCursor({FData, FSize}, {FFormat, "", 0})
{
}

void TStreamWindow::Refill(std::size_t Ahead)
{
    if (FEnded || FCursor.Remaining() >= Ahead) return;
    MoveTo(FCursor.Position(), std::max(FCapacity, 2 * Ahead));
}

// Afterwards the byte at Mark is at the start of a new cursor, so positions taken earlier no
// longer apply.
bool TStreamWindow::Widen(std::size_t Mark)
{
    if (FEnded) return false;
    MoveTo(Mark, 2 * FCapacity);
    return true;
}

// With 100 bytes held and From at 60, the last 40 move to the front, FBase grows by 60 and the
// stream fills the rest.
void TStreamWindow::MoveTo(std::size_t From, std::size_t Capacity)
{
    // The bytes from From on stay, at the window's start.
    From = std::min(From, FSize);
    const std::size_t kept = FSize - From;
    if (Capacity > FCapacity) {
        auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(Capacity);
        if (kept > 0) std::memcpy(larger.get(), FBuffer.get() + From, kept);
        FBuffer = std::move(larger);
        FCapacity = Capacity;
    } else if (kept > 0 && From > 0) {
        std::memmove(FBuffer.get(), FBuffer.get() + From, kept);
    }
    FBase += From;
    FSize = kept;
    // A read may return fewer bytes than asked, so only zero or less counts as the end.
    while (FSize < FCapacity) {
        const std::int64_t read = FStream->Read(FBuffer.get() + FSize, static_cast<std::int64_t>(FCapacity - FSize));
        if (read <= 0) {
            FEnded = true;
            break;
        }
        FSize += static_cast<std::size_t>(read);
    }
    FData = FBuffer.get();
    // The old cursor describes the previous window; FBase keeps the new one's offsets counted from
    // the first byte read.
    FCursor = rtl::TByteCursor({FData, FSize}, {FFormat, "", FBase});
}

} // namespace grid::files
