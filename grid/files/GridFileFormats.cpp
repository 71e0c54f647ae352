// The grid's file formats by file-name extension, for programs that open and save any of them.
#include "grid/files/GridFileFormats.h"

#include "grid/QuillGrid.h"
#include "platform/rtl/ScopeExit.h"
#include "grid/files/FileBytes.h"
#include "grid/files/XmlCellText.h"
#include "grid/files/XmlGridFile.h"
#include "grid/util/AuxLists.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <array>
#include <vector>

namespace grid::files {

namespace {

// Whether an XML file names a field itself: fields the writer numbered (FIELD0 ...) stand for
// columns without a heading, and a file of no other names heads no column.
bool HasOwnFieldNames(const std::string& FileName)
{
    const std::vector<std::string> fields = ReadXmlNames(ReadFileBytes(FileName)).Fields;
    return std::ranges::any_of(fields, [](const std::string& Name) { return !Name.empty() && XmlFieldNumber(Name) < 0; });
}

// Runs Work with the fields separated by tabs.
template <class Work> void WithTabs(TQuillStringGrid& Grid, Work&& Run)
{
    const char delimiter = Grid.Delimiter();
    Grid.SetDelimiter('\t');
    const rtl::ScopeExit restore([&] { Grid.SetDelimiter(delimiter); });
    Run();
}

struct TFormat {
    const char* Extension;
    void (*Load)(TQuillStringGrid&, const std::string&);
    void (*Save)(TQuillStringGrid&, const std::string&);
};

const std::array kFormats = {
    TFormat{".csv", [](TQuillStringGrid& g, const std::string& f) { g.LoadFromCSV(f); },
            [](TQuillStringGrid& g, const std::string& f) { g.SaveToCSV(f, true); }},
    // Tab-separated values.
    TFormat{".tsv", [](TQuillStringGrid& g, const std::string& f) { WithTabs(g, [&] { g.LoadFromCSV(f); }); },
            [](TQuillStringGrid& g, const std::string& f) { WithTabs(g, [&] { g.SaveToCSV(f, true); }); }},
    TFormat{".txt", [](TQuillStringGrid& g, const std::string& f) { g.LoadFromFile(f); },
            [](TQuillStringGrid& g, const std::string& f) { g.SaveToFile(f, true); }},
    // The names of an XML file's fields head its columns.
    TFormat{".xml", [](TQuillStringGrid& g, const std::string& f) { g.LoadFromXML(f, false, HasOwnFieldNames(f)); },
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

bool XmlFirstRowNamesFields(const TQuillStringGrid& Grid)
{
    const int row = Grid.SaveStartRow();
    if (row > Grid.SaveEndRow()) return false;
    bool named = false;
    for (int col = Grid.SaveStartCol(); col <= Grid.SaveEndCol(); ++col) {
        const std::string& heading = Grid.Cells(col, row);
        if (heading.empty()) continue;
        // A name made of it begins with its first character: no "_" had to go before it.
        if (XmlElementName(heading).front() != heading.front() || XmlFieldNumber(heading) >= 0) return false;
        named = true;
    }
    return named;
}

void SaveXmlGridFile(TQuillStringGrid& Grid, const std::string& FileName, const TXmlNames& Names)
{
    const bool headed = XmlFirstRowNamesFields(Grid);
    TStringList fields;
    for (int col = Grid.SaveStartCol(); col <= Grid.SaveEndCol(); ++col) {
        const size_t k = static_cast<size_t>(col - Grid.SaveStartCol());
        // A column without a heading takes the name the file read gave it, else a number.
        std::string name = headed ? XmlElementName(Grid.Cells(col, Grid.SaveStartRow())) : "";
        if (headed && name.empty() && k < Names.Fields.size()) name = Names.Fields[k];
        fields.Add(name.empty() ? "FIELD" + std::to_string(k) : name);
    }
    Grid.SetXMLEncoding("UTF-8");
    // Fields of their own names are read back by their order in the record: an empty cell is
    // written as an empty field, so that the cells after it keep their columns. The numbered
    // fields name their columns.
    Grid.SaveToXML(FileName, Names.List.empty() ? "grid" : Names.List, Names.Record.empty() ? "row" : Names.Record,
                   &fields, headed, headed ? 1 : 0);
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
