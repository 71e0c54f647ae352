// The grid's XML files: written as text, read through the XML document model.
#include "grid/files/XmlGridFile.h"

#include "grid/files/SavedCells.h"
#include "grid/files/XmlCellText.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/xml/XmlDocument.h"

#include <algorithm>

namespace grid::files {
namespace {

enum class TXmlCharset { UTF8, Latin1, Ascii };

TXmlCharset CharsetOf(std::string_view Name)
{
    if (SameText(Name, "ISO-8859-1") || SameText(Name, "ISO8859-1") || SameText(Name, "latin1")) return TXmlCharset::Latin1;
    if (SameText(Name, "US-ASCII") || SameText(Name, "ASCII")) return TXmlCharset::Ascii;
    return TXmlCharset::UTF8;
}

bool IsTextChild(const xml::Node& Node)
{
    return Node.Type() == xml::NodeType::Text || Node.Type() == xml::NodeType::CData;
}

bool IsBlank(std::string_view Text)
{
    return Text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The raw text at or below a node in document order; CDATA is taken as it
// is. The document refuses nesting deeper than xml::MaxDepth, which bounds
// this recursion.
void CollectText(const xml::Node& Node, std::string& Out)
{
    for (xml::Node child = Node.FirstChild(); child; child = child.NextSibling()) {
        if (child.Type() == xml::NodeType::Text)
            Out += UnescapeXmlCellText(child.Text());
        else if (child.Type() == xml::NodeType::CData)
            Out += child.Text();
        else if (child.IsElement())
            CollectText(child, Out);
    }
}

// "FIELD" and a number: the column the writer gave the field.
int FieldNumber(std::string_view Name)
{
    if (!Name.starts_with("FIELD") || Name.size() == 5 || Name.size() > 11) return -1;
    for (char c : Name.substr(5))
        if (c < '0' || c > '9') return -1;
    return static_cast<int>(StrToInt64(Name.substr(5)));
}

// Reads records and fields into the grid in the order the loader describes.
class TXmlGridReader {
public:
    TXmlGridReader(TFileOwner& Owner, const TFileSettings& Settings, bool SavesFixedRows, bool LevelToRow,
                   bool LoadFieldDescr, int StartCol, int StartRow)
        : FOwner(Owner), FSettings(Settings), FSavesFixedRows(SavesFixedRows), FLevelToRow(LevelToRow),
          FLoadFieldDescr(LoadFieldDescr), FStartCol(StartCol), FStartRow(StartRow), FMaxCol(StartCol),
          FMaxRow(StartRow)
    {
    }

    void ReadRecords(const xml::Node& List)
    {
        int index = 0;
        for (xml::Node record = List.FirstChild(); record; record = record.NextSibling()) {
            if (!record.IsElement()) continue;
            FColOffset = 0;
            int depth = 1;
            if (FLevelToRow && index == 0 && !record.HasAttributes()) FRowOffset = -1;
            ReadNode(record, depth, 1);
            if (!FLevelToRow) ++FRowOffset;
            ++index;
        }
    }

    int MaxCol() const { return FMaxCol; }
    int MaxRow() const { return FMaxRow; }

private:
    void Store(const std::string& Header, const std::string& Text, bool HeaderWanted)
    {
        const int col = FStartCol + FColOffset, row = FStartRow + FRowOffset;
        if (col < 0 || row < 0) return;
        if (col >= FOwner.ColCount()) FOwner.SetColCount(col + 1);
        if (row >= FOwner.RowCount()) FOwner.SetRowCount(row + 1);
        if (HeaderWanted && FSavesFixedRows && FOwner.CellText(col, 0).empty()) FOwner.DoLoadCell(col, 0, Header);
        FOwner.DoLoadCell(col, row, Text);
        FMaxCol = std::max(FMaxCol, col);
        FMaxRow = std::max(FMaxRow, row);
        ++FColOffset;
    }

    void ReadNode(const xml::Node& Node, int& Depth, int Level)
    {
        bool startedRow = false;
        if (Node.HasAttributes()) {
            for (const xml::Node& a : Node.Attributes())
                Store(a.Name(), UnescapeXmlCellText(a.Text()), true);
            if (FLevelToRow) {
                ++FRowOffset;
                FColOffset = Depth;
                startedRow = true;
            }
        }
        const std::size_t children = Node.ChildCount();
        const xml::Node first = Node.FirstChild();
        // A record holding only the line break between its tags is an empty row.
        if (Level == 1 && children == 1 && first.Type() == xml::NodeType::Text && IsBlank(first.Text())) {
            if (!FLevelToRow) FMaxRow = std::max(FMaxRow, FStartRow + FRowOffset);
            return;
        }
        // A single child element is a field of its own too, so that its name counts.
        if (children > 1 || (children == 1 && !IsTextChild(first))) {
            if (FLevelToRow && !startedRow) ++FRowOffset;
            ++Depth;
            for (xml::Node child = first; child; child = child.NextSibling())
                if (child.IsElement()) ReadNode(child, Depth, Level + 1);
            return;
        }
        // A field: its number, when the writer gave it one, is its column, so
        // that fields left out before it do not shift it.
        const std::string name = Node.Name();
        const int number = FieldNumber(name);
        if (number >= 0) FColOffset = number;
        std::string text;
        CollectText(Node, text);
        if (FSettings.QuoteEmptyCells && text == "\"\"") text.clear();
        Store(name, text, FLoadFieldDescr);
    }

    TFileOwner& FOwner;
    const TFileSettings& FSettings;
    bool FSavesFixedRows, FLevelToRow, FLoadFieldDescr;
    int FStartCol, FStartRow, FMaxCol, FMaxRow;
    int FColOffset = 0, FRowOffset = 0;
};

} // namespace

std::string WriteXml(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area, const TFileSettings& Settings,
                     const std::string& ListDescr, const std::string& RecordDescr, const TStrings* FieldDescr,
                     bool ExportEmptyCells)
{
    const std::string& encoding = Settings.XMLEncoding;
    const TXmlCharset charset = CharsetOf(encoding);
    // A name no byte form here is written for is declared as what is written.
    const std::string encodingName = charset == TXmlCharset::UTF8 && !SameText(encoding, "UTF8")
                                         ? (SameText(encoding, "UTF-8") ? encoding : std::string("UTF-8"))
                                         : encoding;
    const char32_t highest = charset == TXmlCharset::Latin1 ? 0xFF : charset == TXmlCharset::Ascii ? 0x7F : 0x10FFFF;
    std::string out = "<?xml version=\"1.0\" encoding=\"" + encodingName + "\" ?>\r\n<" + ListDescr + ">\r\n";
    std::string text;
    int progress = -1;
    // Without its empty cells a record holds the cells that hold something.
    TSavedCells saved(Model, Area, ExportEmptyCells || !Owner.SaveTextFollowsStore());
    Owner.ExportNotification(esExportStart, Area.FirstRow);
    for (int row = Area.FirstRow; row <= Area.LastRow; ++row) {
        Owner.ExportNotification(esExportNextRow, row);
        out += "<" + RecordDescr + ">\r\n";
        for (const int col : saved.Columns(row)) {
            if (col < Owner.ColCount() && !Owner.IsBaseCell(col, row)) continue;
            Owner.GetSaveCellText(Area.CellCol(Model, col), row, text);
            if (text.empty() && !ExportEmptyCells) continue;
            if (text.empty() && Settings.QuoteEmptyCells) text = "\"\"";
            const int index = col - Area.FirstCol;
            const std::string name =
                FieldDescr && index < FieldDescr->Count() ? FieldDescr->Strings(index) : "FIELD" + IntToStr(index);
            out += "<" + name + ">" + EscapeXmlCellText(text, highest) + "</" + name + ">\r\n";
        }
        out += "</" + RecordDescr + ">\r\n";
        Owner.ReportFileProgress(progress, double(row - Area.FirstRow) / std::max(1, Area.LastRow - Area.FirstRow));
    }
    out += "</" + ListDescr + ">\r\n";
    Owner.ExportNotification(esExportDone, -1);
    return charset == TXmlCharset::UTF8 ? out : rtl::Utf8ToLatin1(out);
}

void ReadXml(std::string_view Bytes, TFileOwner& Owner, const TLoadPlace& Place, const TFileSettings& Settings,
             bool LevelToRow, bool LoadFieldDescr)
{
    xml::Document document;
    // Entities are resolved here, so that "$amp;" of older files and a written "&#36;amp;" stay apart.
    try {
        document.LoadFromString(Bytes, xml::XmlText::Raw);
    } catch (const xml::EXmlParseError& e) {
        throw Exception("XMLDOM Parsing error " + IntToStr(e.Code()) + " on line " + IntToStr(e.Line()));
    }
    const int startRow = !Place.SavesFixedRows || LoadFieldDescr ? Place.FixedRows : 0;
    TXmlGridReader reader(Owner, Settings, Place.SavesFixedRows, LevelToRow, LoadFieldDescr, Place.StartCol, startRow);
    reader.ReadRecords(document.DocumentElement());
    Owner.SetColCount(reader.MaxCol() + 1);
    Owner.SetRowCount(reader.MaxRow() + 1);
}

} // namespace grid::files
