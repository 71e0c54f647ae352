// Fuzzes what other programs drag onto our windows: a URI list, a file-drop
// block and text blocks, each read from the same bytes. A name read is never
// empty.
#include "platform/ui/DragDrop.h"
#include "platform/ui/UriList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto& files : {ui::FilesOfUriList(bytes), ui::ReadDropFilesBlock(bytes)})
        for (const std::string& file : files)
            if (file.empty()) std::abort();
    (void)ui::TextFromBlock(bytes);
    (void)ui::TextFromUnicodeBlock(bytes);
    return 0;
}
