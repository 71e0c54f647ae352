// The grid's file formats by file-name extension, for programs that open and save any of them.
#include "grid/files/GridFileFormats.h"

#include "grid/QuillGrid.h"
#include "grid/files/XmlCellText.h"
#include "grid/files/XmlGridFile.h"
#include "grid/util/AuxLists.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

#include <array>

namespace grid::files {

namespace {

struct TFormat {
    const char* Extension;
    void (*Load)(TQuillStringGrid&, const std::string&);
    void (*Save)(TQuillStringGrid&, const std::string&);
};

const std::array kFormats = {
    TFormat{".csv", [](TQuillStringGrid& g, const std::string& f) { g.LoadFromCSV(f); },
            [](TQuillStringGrid& g, const std::string& f) { g.SaveToCSV(f, true); }},
    TFormat{".txt", [](TQuillStringGrid& g, const std::string& f) { g.LoadFromFile(f); },
            [](TQuillStringGrid& g, const std::string& f) { g.SaveToFile(f, true); }},
    // The names of an XML file's fields head its columns.
    TFormat{".xml", [](TQuillStringGrid& g, const std::string& f) { g.LoadFromXML(f, false, true); },
            [](TQuillStringGrid& g, const std::string& f) { SaveXmlGridFile(g, f, {}); }},
    TFormat{".grid", [](TQuillStringGrid& g, const std::string& f) { g.LoadFromBinFile(f); },
            [](TQuillStringGrid& g, const std::string& f) { g.SaveToBinFile(f); }},
    TFormat{".html", nullptr, [](TQuillStringGrid& g, const std::string& f) { g.SaveToHTML(f, false); }},
    // A document holding the cells as a table, for word processors.
    TFormat{".rtf", nullptr, [](TQuillStringGrid& g, const std::string& f) { g.SaveToDOC(f, true); }},
    // Reading fixed-width text needs the field positions, which the file does not hold.
    TFormat{".fixed", nullptr,
            [](TQuillStringGrid& g, const std::string& f) {
                TIntList widths(0, 0);
                g.SaveToFixed(f, widths);
            }},
};

const TFormat* FindFormat(std::string_view FileName)
{
    const std::string extension = LowerCase(ExtractFileExt(FileName));
    for (const TFormat& format : kFormats)
        if (extension == format.Extension) return &format;
    return nullptr;
}

const TFormat& FormatOf(std::string_view FileName)
{
    if (const TFormat* format = FindFormat(FileName)) return *format;
    const std::string extension = LowerCase(ExtractFileExt(FileName));
    throw EQuillGridError("Unknown file type \"" + extension + "\" of " + std::string(FileName));
}

} // namespace

void LoadGridFile(TQuillStringGrid& Grid, const std::string& FileName)
{
    const TFormat& format = FormatOf(FileName);
    if (!format.Load) throw EQuillGridError("Files of type \"" + std::string(format.Extension) + "\" are only written");
    format.Load(Grid, FileName);
}

void SaveGridFile(TQuillStringGrid& Grid, const std::string& FileName) { FormatOf(FileName).Save(Grid, FileName); }

void SaveXmlGridFile(TQuillStringGrid& Grid, const std::string& FileName, const TXmlNames& Names)
{
    const int headingRow = Grid.SaveStartRow();
    TStringList fields;
    bool ownNames = false;
    for (int col = Grid.SaveStartCol(); col <= Grid.SaveEndCol(); ++col) {
        const size_t k = static_cast<size_t>(col - Grid.SaveStartCol());
        std::string name = headingRow <= Grid.SaveEndRow() ? XmlElementName(Grid.Cells(col, headingRow)) : "";
        if (name.empty() && k < Names.Fields.size()) name = Names.Fields[k];
        if (name.empty()) name = "FIELD" + std::to_string(k);
        ownNames = ownNames || name != "FIELD" + std::to_string(k);
        fields.Add(name);
    }
    Grid.SetXMLEncoding("UTF-8");
    // Fields of their own names are read back by their order in the record: an empty cell is
    // written as an empty field, so that the cells after it keep their columns. The grid's own
    // names number their columns.
    Grid.SaveToXML(FileName, Names.List.empty() ? "grid" : Names.List, Names.Record.empty() ? "row" : Names.Record,
                   &fields, ownNames, 1);
}

void CheckSavedGridFileType(std::string_view FileName) { FormatOf(FileName); }

bool ReadableGridFile(std::string_view FileName)
{
    const TFormat* format = FindFormat(FileName);
    return format && format->Load;
}

namespace {

std::string MaskOf(bool ReadableOnly)
{
    std::string mask;
    for (const TFormat& format : kFormats)
        if (format.Load || !ReadableOnly) mask += (mask.empty() ? "*" : ";*") + std::string(format.Extension);
    return mask;
}

} // namespace

std::string GridFileMask() { return MaskOf(false); }
std::string ReadableGridFileMask() { return MaskOf(true); }

} // namespace grid::files
