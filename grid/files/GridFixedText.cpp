// The grid's column text (blank-padded columns) and fixed-width text files.
#include "grid/files/GridFiles.h"

#include "grid/files/ColumnTextFile.h"
#include "grid/files/FileBytes.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Files.h"

namespace grid::files {

namespace {

// Writes the grid's cells as padded or fixed-width column text and reads the fixed-width kind
// back. A save builds the whole text from the save area first, then encodes it and writes the file
// in one go. A load decodes the whole file, fills cells from the load place on and then tells the
// grid they changed.
std::string EncodingBytes(const std::string& Text, bool Unicode)
{
    return EncodeTextBytes(Text, Unicode ? TEncoding::Unicode : TEncoding::ANSI, Unicode);
}

} // namespace

void TGridFiles::SaveToASCII(const std::string& FileName, bool Unicode)
{
    const std::string text = WriteColumnText(FModel, *FOwner, FOwner->SaveArea(), FSettings, FileName);
    SaveFileBytes(FileName, EncodingBytes(text, Unicode));
}

void TGridFiles::AppendToASCII(const std::string& FileName, bool Unicode)
{
    // The old content is decoded and written again with the new, so the whole file ends up in the
    // encoding Unicode picks.
    std::string text = FileExists(FileName) ? DecodeTextBytes(ReadFileBytes(FileName)) : std::string();
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
    text += WriteColumnText(FModel, *FOwner, FOwner->SaveArea(), FSettings, FileName);
    SaveFileBytes(FileName, EncodingBytes(text, Unicode));
}

void TGridFiles::SaveToFixed(const std::string& FileName, TIntList& Positions)
{
    const std::string text = WriteFixedText(FModel, *FOwner, FOwner->SaveArea(), Positions, FileName);
    try {
        SaveFileBytes(FileName, EncodingBytes(text, false));
    } catch (const EFCreateError&) {
        throw EQuillGridError("Cannot Create file " + FileName);
    }
}

void TGridFiles::LoadFromFixed(const std::string& FileName, TIntList& Positions, bool DoTrim, int MaxRows)
{
    if (!FileExists(FileName)) throw EQuillGridError("File " + FileName + " not found");
    std::string text;
    try {
        text = DecodeTextBytes(ReadFileBytes(FileName));
    } catch (const EFOpenError&) {
        throw EQuillGridError("File " + FileName + " not found");
    }
    // The change notice follows only a completed read; an exception here skips it.
    ReadFixedText(text, *FOwner, FOwner->LoadPlace(), Positions, DoTrim, MaxRows);
    CellsLoaded();
}

} // namespace grid::files
