// Text as files hold it: the decoding that loading a list of lines does, for readers that keep
// the text whole.
#pragma once

#include "platform/classes/StringList.h"

#include <string>
#include <string_view>

// The text of bytes no longer needed, as LoadFromStream reads it (byte-order mark detected, else
// UTF-8 when valid, else ANSI), with the encoding found and whether a mark was present. Valid
// UTF-8 keeps the bytes' memory.
struct TDecodedText {
    std::string Text;
    TEncoding Encoding;
    bool HadBom;
};
TDecodedText DecodeText(std::string&& Bytes);
// The line break Text uses first (CR LF, LF or CR); empty when it has none.
std::string FirstLineBreak(std::string_view Text);
