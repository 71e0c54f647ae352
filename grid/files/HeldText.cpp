// Text held in memory, and beyond a megabyte in a temporary file.
#include "grid/files/HeldText.h"

#include "platform/rtl/Exceptions.h"

#include <cstring>

namespace grid::files {

namespace {

constexpr std::size_t kHeldInMemory = 1 << 20;

// The length of the longest start of Text that ends on a whole UTF-8 character.
std::size_t WholeCharacters(std::string_view Text)
{
    std::size_t end = Text.size();
    // Step back over the continuation bytes of a last character that may be cut.
    std::size_t back = 0;
    while (back < 4 && back < end && (static_cast<unsigned char>(Text[end - 1 - back]) & 0xC0) == 0x80) ++back;
    if (back == end) return end;
    const unsigned char lead = static_cast<unsigned char>(Text[end - 1 - back]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > back + 1 ? end - 1 - back : end;
}

} // namespace

void THeldText::Append(std::string_view Text)
{
    FBuffer += Text;
    if (FBuffer.size() < kHeldInMemory) return;
    if (!FFile) {
        FFile.reset(std::tmpfile());
        if (!FFile) throw EInOutError(std::string("Cannot make a temporary file: ") + std::strerror(errno));
    }
    if (std::fwrite(FBuffer.data(), 1, FBuffer.size(), FFile.get()) != FBuffer.size())
        throw EInOutError(std::string("Cannot write a temporary file: ") + std::strerror(errno));
    FBuffer.clear();
}

void THeldText::PutTo(const TPutText& Put)
{
    if (FFile) {
        std::rewind(FFile.get());
        std::string piece(kHeldInMemory, '\0');
        std::string carried;
        for (;;) {
            const std::size_t read = std::fread(piece.data(), 1, piece.size(), FFile.get());
            if (read == 0) break;
            carried.append(piece, 0, read);
            const std::size_t whole = WholeCharacters(carried);
            Put(std::string_view(carried).substr(0, whole));
            carried.erase(0, whole);
        }
        if (std::ferror(FFile.get())) throw EInOutError("Cannot read a temporary file");
        FBuffer.insert(0, carried);
    }
    Put(FBuffer);
}

} // namespace grid::files
