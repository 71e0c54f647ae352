// Whole-file reads for the grid's files.
#include "grid/files/FileBytes.h"

#include "platform/classes/Streams.h"
#include "platform/classes/Windows1252.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace grid::files {

namespace {

constexpr std::int64_t kReadPiece = 1 << 20;

bool IsAscii(std::string_view Text)
{
    return std::all_of(Text.begin(), Text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string ReadFileBytes(const std::string& FileName, std::int64_t Most)
{
    TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
    std::string bytes;
    const std::int64_t size = std::min(stream.Size(), Most);
    if (size <= 0) return bytes;
    // Read through a small buffer and appended: sizing the string first would
    // fill every byte with zeros only to overwrite it, a second pass over
    // memory as large as the file.
    bytes.reserve(static_cast<std::size_t>(size));
    const std::int64_t piece = std::min<std::int64_t>(size, kReadPiece);
    const std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(piece)]);
    for (std::int64_t left = size; left > 0;) {
        const std::int64_t read = stream.Read(buffer.get(), std::min(left, piece));
        if (read <= 0) break;
        bytes.append(buffer.get(), static_cast<std::size_t>(read));
        left -= read;
    }
    return bytes;
}

TCsvText DecodeCsvText(std::string&& Bytes)
{
    TCsvText text{DecodeText(std::move(Bytes))};
    text.Windows1252 = classes::ReadAsWindows1252(text.Decoded);
    return text;
}

std::string DecodeCsvBytes(std::string&& Bytes, bool OemBytes)
{
    return OemBytes ? DecodeTextBytes(std::move(Bytes)) : DecodeCsvText(std::move(Bytes)).Decoded.Text;
}

std::string ReadCsvTextFile(const std::string& FileName, bool OemBytes)
{
    std::string text = DecodeCsvBytes(ReadFileBytes(FileName), OemBytes);
    CheckCsvText(text, FileName);
    return text;
}

void CheckCsvText(std::string_view Text, const std::string& FileName)
{
    if (Text.find('\0') != std::string_view::npos)
        throw Exception(FileName + " is not a CSV text file (it holds binary data)");
}

TPutText TStreamPut::Put()
{
    return [this](std::string_view Piece) {
        constexpr std::size_t kGathered = 64 << 10;
        FGathered += Piece;
        if (FGathered.size() >= kGathered) Flush();
    };
}

void TStreamPut::Flush()
{
    FOut.WriteBuffer(FGathered.data(), static_cast<std::int64_t>(FGathered.size()));
    FGathered.clear();
}

namespace {

// Saves the text Write hands on as the bytes Encode makes of it whole; with AsciiAsItComes, ASCII
// alone goes to the file as it came instead.
void SaveWholeText(const std::string& FileName, bool AsciiAsItComes, const TEncodeText& Encode,
                   const std::function<void(const TPutText& Put)>& Write)
{
    // Gathered in pieces of a megabyte or so, not copied into one growing text: ASCII, the
    // commonest text, then goes to the file piece by piece.
    constexpr std::size_t kGatheredPiece = 1 << 20;
    std::vector<std::string> pieces;
    bool ascii = true;
    Write([&](std::string_view Piece) {
        ascii = ascii && IsAscii(Piece);
        if (pieces.empty() || pieces.back().size() >= kGatheredPiece)
            pieces.emplace_back(Piece);
        else
            pieces.back() += Piece;
    });
    if (ascii && AsciiAsItComes) {
        classes::SaveFileThrough(FileName, [&](TStream& Out) {
            for (const std::string& piece : pieces)
                Out.WriteBuffer(piece.data(), static_cast<std::int64_t>(piece.size()));
        });
        return;
    }
    std::size_t size = 0;
    for (const std::string& piece : pieces) size += piece.size();
    std::string text;
    text.reserve(size);
    for (std::string& piece : pieces) text += std::exchange(piece, {});
    SaveFileBytes(FileName, Encode(text));
}

} // namespace

void SaveTextFile(const std::string& FileName, TEncoding Encoding, bool Bom,
                  const std::function<void(const TPutText& Put)>& Write)
{
    if (Encoding != TEncoding::UTF8) {
        // ANSI is Latin-1, which holds ASCII as it is.
        SaveWholeText(FileName, Encoding == TEncoding::ANSI,
                      [&](const std::string& Text) { return EncodeTextBytes(Text, Encoding, Bom); }, Write);
        return;
    }
    classes::SaveFileThrough(FileName, [&](TStream& Out) {
        if (Bom) Out.WriteBuffer("\xEF\xBB\xBF", 3);
        TStreamPut put(Out);
        Write(put.Put());
        put.Flush();
    });
}

void SaveSingleByteTextFile(const std::string& FileName, const TEncodeText& Encode,
                            const std::function<void(const TPutText& Put)>& Write)
{
    SaveWholeText(FileName, true, Encode, Write);
}

} // namespace grid::files
