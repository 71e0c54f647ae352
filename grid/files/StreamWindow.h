// A stream read through a window of memory that moves along as records are
// read, so that a large file is never held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/ByteCursor.h"

class TStream;

namespace grid::files {

class TStreamWindow {
public:
    // The rest of Stream from its position on.
    TStreamWindow(TStream& Stream, std::string Format, std::size_t Window = std::size_t{1} << 20);
    // Bytes already in memory, all of them in the window at once.
    TStreamWindow(std::string_view Bytes, std::string Format);

    // Reads the bytes in the window; its offsets are counted from the first
    // byte of the stream read.
    rtl::TByteCursor& Cursor() noexcept { return FCursor; }
    // The bytes from the first one read to the end of the stream, as far as
    // its size says.
    std::uint64_t StreamSize() const noexcept { return FStreamSize; }
    // Moves the window to start at the cursor with at least Ahead bytes in
    // it, or the rest of the stream.
    void Refill(std::size_t Ahead);
    // Moves the window to start at Mark (a position of the cursor) and makes
    // it twice as large; false when it already holds the rest of the stream.
    // A record that ran past the window is read again after this.
    bool Widen(std::size_t Mark);

private:
    void MoveTo(std::size_t From, std::size_t Capacity);

    TStream* FStream = nullptr;
    std::string FFormat;
    std::unique_ptr<std::uint8_t[]> FBuffer;
    const std::uint8_t* FData = nullptr;
    std::size_t FCapacity = 0;
    std::size_t FSize = 0;
    std::uint64_t FBase = 0;
    std::uint64_t FStreamSize = 0;
    bool FEnded = true;
    rtl::TByteCursor FCursor;
};

} // namespace grid::files
