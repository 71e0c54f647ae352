// A drawing in its child process: what it draws comes back, and one that asks
// for more memory than its budget is stopped with an error saying so, whether
// the allocation fails in C++ or in GLib (which ends the process).
#include "platform/graphics/BoundedDrawing.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using graphics::DrawWithinBudget;
using graphics::EDrawingOutOfMemory;
using graphics::TDrawingBudget;
using graphics::TPixelBuffer;

namespace {

constexpr std::size_t kGigabyte = std::size_t{1} << 30;

} // namespace

TEST(BoundedDrawing, ADrawingPastItsMemoryBudgetIsStopped)
{
    const TDrawingBudget budget{2, 16, std::size_t{64} << 20};
    struct TCase {
        const char* Name;
        std::function<TPixelBuffer()> Draw;
    };
    const TCase cases[] = {
        {"operator new", [] {
             std::vector<char> room(kGigabyte);
             return TPixelBuffer(1, 1, room.empty());
         }},
        {"GLib", [] {
             void* room = g_malloc(kGigabyte);
             g_free(room);
             return TPixelBuffer(1, 1, false);
         }},
    };
    for (const TCase& c : cases) {
        try {
            DrawWithinBudget("test", budget, c.Draw);
            ADD_FAILURE() << c.Name << ": a gigabyte was taken";
        } catch (const EDrawingOutOfMemory& e) {
            EXPECT_EQ(std::string(e.what()),
                      "test: drawing the picture needed more than its 64 MB of memory and was stopped")
                << c.Name;
        }
    }
    const TPixelBuffer small = DrawWithinBudget("test", budget, [] {
        std::vector<char> room(std::size_t{16} << 20, 'x');
        return TPixelBuffer(4, 4, room.back() == 'x');
    });
    EXPECT_EQ(small.Width, 4);
    EXPECT_TRUE(small.HasAlpha);
}
