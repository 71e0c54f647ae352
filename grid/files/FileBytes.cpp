// Whole-file reads for the grid's files.
#include "grid/files/FileBytes.h"

#include "platform/classes/Streams.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace grid::files {

std::string ReadFileBytes(const std::string& FileName, std::int64_t Most)
{
    TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
    std::string bytes;
    const std::int64_t size = std::min(stream.Size(), Most);
    if (size <= 0) return bytes;
    bytes.resize(static_cast<std::size_t>(size));
    bytes.resize(static_cast<std::size_t>(stream.Read(bytes.data(), size)));
    return bytes;
}

std::string ReadCsvTextFile(const std::string& FileName)
{
    std::string text = DecodeTextBytes(ReadFileBytes(FileName));
    if (text.find('\0') != std::string::npos)
        throw Exception(FileName + " is not a CSV text file (it holds binary data)");
    return text;
}

void SaveTextFile(const std::string& FileName, TEncoding Encoding, bool Bom,
                  const std::function<void(const TPutText& Put)>& Write)
{
    if (Encoding != TEncoding::UTF8) {
        std::string text;
        Write([&text](std::string_view Piece) { text += Piece; });
        SaveFileBytes(FileName, EncodeTextBytes(text, Encoding, Bom));
        return;
    }
    classes::SaveFileThrough(FileName, [&](TStream& Out) {
        if (Bom) Out.WriteBuffer("\xEF\xBB\xBF", 3);
        Write([&Out](std::string_view Piece) { Out.WriteBuffer(Piece.data(), static_cast<std::int64_t>(Piece.size())); });
    });
}

} // namespace grid::files
