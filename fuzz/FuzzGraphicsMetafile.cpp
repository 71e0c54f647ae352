// Fuzzes the metafile picture: load (through the system's converters), then draw it scaled onto a small bitmap.
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/MetafileImage.h"

#include <cstddef>
#include <cstdint>

// The system's metafile converters keep a little of what they allocate for a bad file;
// that is their own, bounded by the file, and not a leak of ours.
extern "C" const char* VistraFuzzTargetLeaks() { return "leak:libwmf-0.2.so\nleak:libemf2svg.so\nleak:libuemf.so\n"; }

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
    } catch (const Exception&) {
    }
    return 0;
}
