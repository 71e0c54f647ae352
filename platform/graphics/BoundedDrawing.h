// Inside the graphics library: runs a drawing by a converter installed with the
// system in a child process, with a processor-time and a memory budget, so that
// a hostile file that keeps the converter busy, makes it ask for gigabytes (or
// crashes it) costs bounded time and memory and ends in an error instead of
// hanging or ending the program.
#pragma once

#include "platform/graphics/Graphic.h"
#include "platform/graphics/PixelBuffer.h"

#include <cstddef>
#include <functional>
#include <string>

namespace graphics {

struct TDrawingBudget {
    int CpuSeconds = 2;         // processor time the drawing may take
    std::size_t MaxPixels = 0;  // the largest picture it may return
    // Address space the drawing may take beyond what the process holds when it starts.
    std::size_t MemoryBytes = std::size_t{512} << 20;
};

// A drawing stopped because it needed more memory than its budget: the
// converter was asked for more than the file's picture can need, which a
// reader's own checks should have refused first.
class EDrawingOutOfMemory : public EInvalidGraphic {
public:
    using EInvalidGraphic::EInvalidGraphic;
};

// Runs Draw in a forked child and returns the pixels it drew. Throws
// EInvalidGraphic, starting with What, when the drawing throws, runs out of its
// time, stops by a signal or returns more pixels than allowed, and
// EDrawingOutOfMemory when it runs out of its memory.
TPixelBuffer DrawWithinBudget(const std::string& What, const TDrawingBudget& Budget,
                              const std::function<TPixelBuffer()>& Draw);

} // namespace graphics
