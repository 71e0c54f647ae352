// Whole-file reads and writes for the grid's files; a save never leaves a half-written file.
#pragma once

#include "platform/classes/FileSave.h"
#include "platform/classes/StringList.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace grid::files {

// The file's bytes, or its first Most bytes; a missing or unreadable file raises EFOpenError.
std::string ReadFileBytes(const std::string& FileName, std::int64_t Most = INT64_MAX);
// The text of a CSV file, decoded as DecodeTextBytes decodes it. Text holds no NUL once decoded
// (a UTF-16 file included): a picture, a workbook or any other binary file does, and is refused
// with an Exception naming the file, before its bytes become cells.
std::string ReadCsvTextFile(const std::string& FileName);
// Saves go through the program's one save (beside the file, renamed over it).
using classes::SaveFileBytes;
// Saves a text in an encoding, with its mark when Bom is set; UTF-8 goes
// to the file as it is, without an encoded copy.
void SaveTextFile(const std::string& FileName, const std::string& Text, TEncoding Encoding, bool Bom);

} // namespace grid::files
