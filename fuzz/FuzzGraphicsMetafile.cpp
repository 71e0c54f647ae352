// Fuzzes the metafile picture: load (through the system's converters), then draw it scaled onto a small bitmap.
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BoundedDrawing.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/MetafileImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The system's metafile converters keep a little of what they allocate for a bad file;
// that is their own, bounded by the file, and not a leak of ours.
extern "C" const char* VistraFuzzTargetLeaks() { return "leak:libwmf-0.2.so\nleak:libemf2svg.so\nleak:libuemf.so\n"; }

// An allocation of the converter past the drawing's memory budget fails as it
// does without the sanitizer, with a null from malloc, so that the drawing
// reports running out of memory instead of the sanitizer ending its child.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TMemoryStream input;
    input.WriteBuffer(data, static_cast<std::int64_t>(size));
    input.SetPosition(0);
    try {
        TMetafile picture;
        picture.LoadFromStream(input);
        TBitmap target(8, 8);
        target.Canvas()->StretchDraw(Rect(0, 0, 8, 8), &picture);
    } catch (const graphics::EDrawingOutOfMemory& e) {
        // The converter was let ask for more than any picture needs: the
        // reader's checks missed what the file declares. A finding, not a refusal.
        std::fprintf(stderr, "%s\n", e.what());
        std::abort();
    } catch (const Exception&) {
    }
    return 0;
}
