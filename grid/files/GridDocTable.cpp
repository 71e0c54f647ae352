// The grid as a table in a word-processor document. Documents are written as
// RTF, which every word processor opens; appending inserts the table into an
// RTF document at a bookmark or at its end.
#include "grid/files/GridFiles.h"

#include "grid/files/ExportSize.h"
#include "grid/files/OfficeApps.h"
#include "grid/files/RtfGridTable.h"
#include "platform/classes/FileSave.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Clipboard.h"
#include "platform/rtl/Strings.h"

#include <fstream>
#include <sstream>

namespace grid::files {

namespace {

std::string ReadDocument(const std::string& FileName)
{
    std::ifstream in(FileName, std::ios::binary);
    if (!in) throw EQuillGridError("Cannot open document " + FileName);
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    if (!text.starts_with("{\\rtf") || text.find_last_of('}') == std::string::npos)
        throw EQuillGridError("Document " + FileName + " is not an RTF document");
    return text;
}

} // namespace

void TGridFiles::CheckRtfTableSize(const std::string& Where)
{
    CheckWrittenCells(RtfTableCells(FModel, *FOwner), FOwner->Lines.ColCount(), FOwner->Lines.RowCount(), Where);
}

void TGridFiles::PutRtfDocument(const TPutText& Put)
{
    Put("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20\n");
    PutRtfTable(FModel, *FOwner, Put);
    Put(RtfText(FOwner->Base.Text()) + "\\par\n}\n");
}

std::string TGridFiles::RtfDocument()
{
    std::string document;
    PutRtfDocument([&document](std::string_view Piece) { document += Piece; });
    return document;
}

void TGridFiles::SaveToDOC(const std::string& Filename)
{
    CheckRtfTableSize(Filename);
    THourGlass hourGlass;
    // No word processor keeps documents open here: every save makes a new one, written as it is made.
    classes::SaveFileThrough(Filename, [this](TStream& Out) {
        TStreamPut put(Out);
        PutRtfDocument(put.Put());
        put.Flush();
    });
}

// Word processors paste the table with its columns and alignment; programs
// that read only text get the cells as the grid's clipboard text.
void TGridFiles::CopyToClipBoardAsRTF()
{
    CheckRtfTableSize("the clipboard");
    const std::string document = RtfDocument();
    ::Clipboard()->Open();
    const auto close = rtl::ScopeExit([] { ::Clipboard()->Close(); });
    FClipboard.Copy(ExportedTableRect());
    ::Clipboard()->SetAsBytes(RegisterClipboardFormat("Rich Text Format"), document);
}

void TGridFiles::AppendToDoc(const std::string& Filename, const std::string& Bookmark)
{
    CheckRtfTableSize(Filename);
    THourGlass hourGlass;
    std::string document = ReadDocument(Filename);
    // The grid's text goes first, at the start of the document's body.
    const size_t body = document.find("\\pard");
    const std::string intro = RtfText(FOwner->Base.Text()) + "\\par\n";
    const size_t end = document.find_last_of('}');
    const std::string marker = "\\bkmkstart " + Bookmark + "}";
    size_t at = Bookmark.empty() ? std::string::npos : document.find(marker);
    at = at == std::string::npos ? end : at + marker.size();
    const std::string_view whole = document;
    classes::SaveFileThrough(Filename, [&](TStream& Out) {
        TStreamPut stream(Out);
        const TPutText put = stream.Put();
        std::size_t from = 0;
        if (body != std::string::npos && body < at) {
            put(whole.substr(0, body));
            put("\\pard " + intro);
            from = body;
        }
        put(whole.substr(from, at - from));
        put("\n");
        PutRtfTable(FModel, *FOwner, put);
        put(whole.substr(at));
        stream.Flush();
    });
}

} // namespace grid::files
