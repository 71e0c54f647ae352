// The grid's column text (blank-padded columns) and fixed-width text files.
#include "grid/QuillGrid.h"

#include "grid/files/ColumnTextFile.h"
#include "grid/files/FileBytes.h"
#include "grid/files/GridFileAccess.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Files.h"

namespace {

std::string EncodingBytes(const std::string& Text, bool Unicode)
{
    return EncodeTextBytes(Text, Unicode ? TEncoding::Unicode : TEncoding::ANSI, Unicode);
}

} // namespace

void TQuillStringGrid::SaveToASCII(const std::string& FileName, bool Unicode)
{
    TFileAccess access(*this);
    const std::string text = grid::files::WriteColumnText(*FModel, access, access.SaveArea(), FFileSettings);
    grid::files::SaveFileBytes(FileName, EncodingBytes(text, Unicode));
}

void TQuillStringGrid::AppendToASCII(const std::string& FileName, bool Unicode)
{
    std::string text = FileExists(FileName) ? DecodeTextBytes(grid::files::ReadFileBytes(FileName)) : std::string();
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
    TFileAccess access(*this);
    text += grid::files::WriteColumnText(*FModel, access, access.SaveArea(), FFileSettings);
    grid::files::SaveFileBytes(FileName, EncodingBytes(text, Unicode));
}

void TQuillStringGrid::SaveToFixed(const std::string& FileName, TIntList& Positions)
{
    TFileAccess access(*this);
    const std::string text = grid::files::WriteFixedText(*FModel, access, access.SaveArea(), Positions);
    try {
        grid::files::SaveFileBytes(FileName, EncodingBytes(text, false));
    } catch (const EFCreateError&) {
        throw EQuillGridError("Cannot Create file " + FileName);
    }
}

void TQuillStringGrid::LoadFromFixed(const std::string& FileName, TIntList& Positions, bool DoTrim, int MaxRows)
{
    if (!FileExists(FileName)) throw EQuillGridError("File " + FileName + " not found");
    std::string text;
    try {
        text = DecodeTextBytes(grid::files::ReadFileBytes(FileName));
    } catch (const EFOpenError&) {
        throw EQuillGridError("File " + FileName + " not found");
    }
    TFileAccess access(*this);
    grid::files::ReadFixedText(text, access, access.LoadPlace(), Positions, DoTrim, MaxRows);
    access.CellsLoaded();
}
