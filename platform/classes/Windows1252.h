// Text in the single-byte code page Windows writes western text in: Latin-1 but for bytes
// 0x80-0x9F, where it holds typographic quotes, dashes, the euro sign ... and Latin-1 holds
// control characters no text uses.
#pragma once

#include "platform/classes/TextBytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace classes {

// Whether Text, read as Latin-1, holds a character of those bytes (U+0080-U+009F).
bool HoldsWindows1252Bytes(std::string_view Text);
// Text read as Latin-1 with the characters of those bytes made what Windows-1252 reads them as;
// the five bytes the code page leaves without a character keep theirs, so that nothing changes
// when the text is written back.
std::string Windows1252FromLatin1(std::string_view Text);
// The Windows-1252 bytes of Text; none when it holds a character the code page lacks.
std::optional<std::string> Windows1252Bytes(std::string_view Text);
// The bytes of a file of Text in Windows-1252: its bytes in the code page, or, when it holds a
// character the code page lacks, UTF-8 with the byte-order mark, which keeps every character (as
// text saved in single bytes of Latin-1 does).
std::string Windows1252OrUtf8Bytes(std::string_view Text);
// Decoded, the text of unmarked bytes that are no UTF-8, made the Windows-1252 text of those bytes
// where it holds any of 0x80-0x9F; whether it was. Any other text stays as it was read.
bool ReadAsWindows1252(TDecodedText& Decoded);

} // namespace classes
