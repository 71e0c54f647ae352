// Inside the graphics library: runs a drawing by a converter installed with the
// system in a child process, with a processor-time budget, so that a hostile file
// that keeps the converter busy (or crashes it) costs bounded time and ends in an
// error instead of hanging or ending the program.
#pragma once

#include "platform/graphics/PixelBuffer.h"

#include <cstddef>
#include <functional>
#include <string>

namespace graphics {

struct TDrawingBudget {
    int CpuSeconds = 2;         // processor time the drawing may take
    std::size_t MaxPixels = 0;  // the largest picture it may return
};

// Runs Draw in a forked child and returns the pixels it drew. Throws
// EInvalidGraphic, starting with What, when the drawing throws, runs out of its
// budget, stops by a signal or returns more pixels than allowed.
TPixelBuffer DrawWithinBudget(const std::string& What, const TDrawingBudget& Budget,
                              const std::function<TPixelBuffer()>& Draw);

} // namespace graphics
