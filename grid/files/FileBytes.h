// Whole-file reads and writes for the grid's files; a save never leaves a half-written file.
#pragma once

#include "platform/classes/FileSave.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TextBytes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace grid::files {

// The file's bytes, or its first Most bytes; a missing or unreadable file raises EFOpenError.
std::string ReadFileBytes(const std::string& FileName, std::int64_t Most = INT64_MAX);
// A CSV file's bytes decoded as DecodeText decodes them, but for a text that is no UTF-8 and holds
// bytes 0x80-0x9F: Latin-1 reads them as control characters no text uses, where they are the
// typographic quotes, dashes and euro signs of Windows-1252, which reads them then (Windows1252).
struct TCsvText {
    TDecodedText Decoded;
    bool Windows1252 = false;
};
TCsvText DecodeCsvText(std::string&& Bytes);
// A CSV text's bytes decoded as DecodeCsvText decodes them, or with OemBytes as DecodeText does
// (see ReadCsvTextFile).
std::string DecodeCsvBytes(std::string&& Bytes, bool OemBytes);
// The text of a CSV file, decoded as DecodeCsvText decodes it, or with OemBytes as DecodeText
// does (single bytes of a DOS code page, which the reader turns into characters itself, stay the
// Latin-1 characters of their values). Text holds no NUL once decoded
// (a UTF-16 file included): a picture, a workbook or any other binary file does, and is refused
// with an Exception naming the file, before its bytes become cells.
std::string ReadCsvTextFile(const std::string& FileName, bool OemBytes = false);
// Refuses the decoded Text of the file FileName as ReadCsvTextFile does, when it holds a NUL.
void CheckCsvText(std::string_view Text, const std::string& FileName);
// Saves go through the program's one save (beside the file, renamed over it).
using classes::SaveFileBytes;
// Hands a text on a piece at a time; every piece ends on a whole character.
using TPutText = std::function<void(std::string_view)>;
// Hands the text given to its Put on to Out, gathered into pieces of some
// kilobytes so that a text made of many small pieces costs few writes; Flush
// hands on what is left, once the text is whole.
class TStreamPut {
public:
    explicit TStreamPut(TStream& Out) : FOut(Out) {}
    TPutText Put();
    void Flush();

private:
    TStream& FOut;
    std::string FGathered;
};
// Saves the text Write hands to Put in an encoding, with its mark when Bom is
// set. UTF-8 goes to the file piece by piece as it comes, so a large text is
// never held whole; another encoding may depend on the whole text (ANSI falls
// back to UTF-8 for characters it lacks), so its text is gathered first, in the
// pieces it came in.
void SaveTextFile(const std::string& FileName, TEncoding Encoding, bool Bom,
                  const std::function<void(const TPutText& Put)>& Write);
// The bytes of a file of a whole text.
using TEncodeText = std::function<std::string(const std::string& Text)>;
// Saves the text Write hands to Put in an encoding of single bytes that depends on the whole
// text (one that falls back to UTF-8 for characters it lacks): gathered, as SaveTextFile gathers
// it, and saved as the bytes Encode makes of it; ASCII alone, the same bytes in every such
// encoding, goes to the file as it came.
void SaveSingleByteTextFile(const std::string& FileName, const TEncodeText& Encode,
                            const std::function<void(const TPutText& Put)>& Write);

} // namespace grid::files
