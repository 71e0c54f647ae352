// The grid's XML files: written as text, read through the XML document model.
#include "grid/files/XmlGridFile.h"

#include "grid/files/ExportSize.h"
#include "grid/files/SavedCells.h"
#include "grid/files/XmlCellText.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/xml/XmlDocument.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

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
// is. AllCData stays true while the text comes from CDATA sections alone. The
// document refuses nesting deeper than xml::MaxDepth, which bounds this
// recursion.
void CollectText(const xml::Node& Node, std::string& Out, bool& AllCData)
{
    for (xml::Node child = Node.FirstChild(); child; child = child.NextSibling()) {
        if (child.Type() == xml::NodeType::Text) {
            Out += UnescapeXmlCellText(child.Text());
            AllCData = false;
        } else if (child.Type() == xml::NodeType::CData) {
            Out += child.Text();
        } else if (child.IsElement()) {
            CollectText(child, Out, AllCData);
        }
    }
}

// The columns of records' fields by their names: the first record's fields take the columns in
// their order, and a field of a later record goes to the column of its name, wherever it stands
// in the record; a name no earlier record had takes a column after the others. A name a record
// holds more than once has a column for each time.
class TNamedColumns {
public:
    void StartRecord() { FSeen.clear(); }

    int ColumnOf(const std::string& Name)
    {
        std::vector<int>& columns = FColumns[Name];
        const std::size_t time = FSeen[Name]++;
        if (time == columns.size()) columns.push_back(FNext++);
        return columns[time];
    }

    // A column the writer numbered itself; named columns made later go after it.
    void Taken(int Column) { FNext = std::max(FNext, Column + 1); }

private:
    // Ordered maps: a hostile file's names cost a comparison each, never a flood of one hash.
    std::map<std::string, std::vector<int>> FColumns;
    std::map<std::string, std::size_t> FSeen;
    int FNext = 0;
};

// Walks a document's records and fields in the order the loader places them: each field (or
// attribute) is handed to Field with the column and row, counted from the first ones loaded,
// that it goes to. Without LevelToRow a field goes to the column of its name; with it, a
// record's nested levels are rows of their own and their fields stand where they come.
class TXmlRecordWalk {
public:
    TXmlRecordWalk(const TFileSettings& Settings, bool LevelToRow) : FSettings(Settings), FLevelToRow(LevelToRow) {}

    void ReadRecords(const xml::Node& List)
    {
        int index = 0;
        for (xml::Node record = List.FirstChild(); record; record = record.NextSibling()) {
            if (!record.IsElement()) continue;
            FColOffset = 0;
            FNamed.StartRecord();
            int depth = 1;
            if (FLevelToRow && index == 0 && !record.HasAttributes()) FRowOffset = -1;
            ReadNode(record, depth, 1);
            if (!FLevelToRow) ++FRowOffset;
            ++index;
        }
    }

protected:
    ~TXmlRecordWalk() = default;
    // A field named Name holding Text; IsAttribute for an attribute of a record, MarkedText for
    // a text the file wrote as CDATA alone, which marks a text.
    virtual void Field(int ColOffset, int RowOffset, const std::string& Name, const std::string& Text,
                       bool IsAttribute, bool MarkedText) = 0;
    // A record holding nothing, a row of its own.
    virtual void EmptyRecord(int RowOffset) = 0;

private:
    void Take(const std::string& Name, const std::string& Text, bool IsAttribute, bool MarkedText)
    {
        if (!FLevelToRow) FColOffset = FNamed.ColumnOf(Name);
        Field(FColOffset, FRowOffset, Name, Text, IsAttribute, MarkedText);
        ++FColOffset;
    }

    void ReadNode(const xml::Node& Node, int& Depth, int Level)
    {
        bool startedRow = false;
        if (Node.HasAttributes()) {
            for (const xml::Node& a : Node.Attributes()) Take(a.Name(), UnescapeXmlCellText(a.Text()), true, false);
            if (FLevelToRow) {
                ++FRowOffset;
                FColOffset = Depth;
                startedRow = true;
            }
        }
        const std::size_t children = Node.ChildCount();
        const xml::Node first = Node.FirstChild();
        // An element of attributes alone is no field of its own: its attributes are its fields.
        if (children == 0 && Node.HasAttributes()) return;
        // A record holding only the line break between its tags is an empty row.
        if (Level == 1 && children == 1 && first.Type() == xml::NodeType::Text && IsBlank(first.Text())) {
            if (!FLevelToRow) EmptyRecord(FRowOffset);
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
        // A field: its number, when the writer gave it one, is its column, so that fields left
        // out before it do not shift it.
        const std::string name = Node.Name();
        std::string text;
        bool allCData = true;
        CollectText(Node, text, allCData);
        if (FSettings.QuoteEmptyCells && text == "\"\"") text.clear();
        const bool marked = allCData && !text.empty();
        if (const int number = XmlFieldNumber(name); number >= 0) {
            FColOffset = number;
            FNamed.Taken(number);
            Field(FColOffset++, FRowOffset, name, text, false, marked);
        } else
            Take(name, text, false, marked);
    }

    const TFileSettings& FSettings;
    bool FLevelToRow;
    TNamedColumns FNamed;
    int FColOffset = 0, FRowOffset = 0;
};

// Reads records and fields into the grid.
class TXmlGridReader final : public TXmlRecordWalk {
public:
    TXmlGridReader(TFileOwner& Owner, const TFileSettings& Settings, bool SavesFixedRows, bool LevelToRow,
                   bool LoadFieldDescr, int StartCol, int StartRow)
        : TXmlRecordWalk(Settings, LevelToRow), FOwner(Owner), FSavesFixedRows(SavesFixedRows),
          FLoadFieldDescr(LoadFieldDescr), FStartCol(StartCol), FStartRow(StartRow), FMaxCol(StartCol),
          FMaxRow(StartRow)
    {
    }

    int MaxCol() const { return FMaxCol; }
    int MaxRow() const { return FMaxRow; }

private:
    void Field(int ColOffset, int RowOffset, const std::string& Name, const std::string& Text, bool IsAttribute,
               bool MarkedText) override
    {
        const int col = FStartCol + ColOffset, row = FStartRow + RowOffset;
        if (col < 0 || row < 0) return;
        if (col >= FOwner.Lines.ColCount()) FOwner.SetColCount(col + 1);
        if (row >= FOwner.Lines.RowCount()) FOwner.SetRowCount(row + 1);
        // An attribute names its column always, a field when its names are asked for; a number
        // the writer gave a field of no heading names nothing.
        if ((IsAttribute || FLoadFieldDescr) && FSavesFixedRows && XmlFieldNumber(Name) < 0 &&
            FOwner.CellText(col, 0).empty())
            FOwner.DoLoadCell(col, 0, Name);
        FOwner.DoLoadExchangeCell(col, row, Text, MarkedText);
        FMaxCol = std::max(FMaxCol, col);
        FMaxRow = std::max(FMaxRow, row);
    }

    void EmptyRecord(int RowOffset) override { FMaxRow = std::max(FMaxRow, FStartRow + RowOffset); }

    TFileOwner& FOwner;
    bool FSavesFixedRows, FLoadFieldDescr;
    int FStartCol, FStartRow, FMaxCol, FMaxRow;
};

// Gathers the name of each column's first field.
class TXmlNamesReader final : public TXmlRecordWalk {
public:
    explicit TXmlNamesReader(std::vector<std::string>& Fields) : TXmlRecordWalk(FNoSettings, false), FFields(Fields) {}

private:
    void Field(int ColOffset, int, const std::string& Name, const std::string&, bool, bool) override
    {
        if (ColOffset >= static_cast<int>(FFields.size())) FFields.resize(ColOffset + 1);
        if (FFields[ColOffset].empty()) FFields[ColOffset] = Name;
    }
    void EmptyRecord(int) override {}

    // Names need no cell texts, so the texts' settings do not matter.
    static inline const TFileSettings FNoSettings{};
    std::vector<std::string>& FFields;
};

xml::Document ParsedXml(std::string_view Bytes)
{
    xml::Document document;
    // Entities are resolved here, so that "$amp;" of older files and a written "&#36;amp;" stay apart.
    try {
        document.LoadFromString(Bytes, xml::XmlText::Raw);
    } catch (const xml::EXmlParseError& e) {
        throw Exception("XMLDOM Parsing error " + IntToStr(e.Code()) + " on line " + IntToStr(e.Line()));
    }
    return document;
}

} // namespace

void PutXml(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area, const TFileSettings& Settings,
            const std::string& ListDescr, const std::string& RecordDescr, const TStrings* FieldDescr,
            bool ExportEmptyCells, const TPutText& Put)
{
    const std::string& encoding = Settings.XMLEncoding;
    const TXmlCharset charset = CharsetOf(encoding);
    // A name no byte form here is written for is declared as what is written.
    const std::string encodingName = charset == TXmlCharset::UTF8 && !SameText(encoding, "UTF8")
                                         ? (SameText(encoding, "UTF-8") ? encoding : std::string("UTF-8"))
                                         : encoding;
    const char32_t highest = charset == TXmlCharset::Latin1 ? 0xFF : charset == TXmlCharset::Ascii ? 0x7F : 0x10FFFF;
    const auto put = [&](const std::string& Text) {
        Put(charset == TXmlCharset::UTF8 ? Text : rtl::Utf8ToLatin1(Text));
    };
    put("<?xml version=\"1.0\" encoding=\"" + encodingName + "\" ?>\r\n<" + ListDescr + ">\r\n");
    std::string text, record, emptyFields;
    int progress = -1;
    const auto fieldName = [&](int Col) {
        const int index = Col - Area.FirstCol;
        return FieldDescr && index < FieldDescr->Count() ? FieldDescr->Strings(index) : "FIELD" + IntToStr(index);
    };
    const std::string emptyText = EscapeXmlCellText(Settings.QuoteEmptyCells ? "\"\"" : "", highest);
    // Only the cells that hold something are asked for a text; with its empty cells a record
    // writes the others between them as empty fields.
    TSavedCells saved(Model, Area, !Owner.SaveTextFollowsStore());
    const TMergedTexts merged(Owner, Model, Area);
    Owner.ExportNotification(esExportStart, Area.FirstRow);
    for (int row = Area.FirstRow; row <= Area.LastRow; ++row) {
        Owner.ExportNotification(esExportNextRow, row);
        record = "<" + RecordDescr + ">\r\n";
        // Empty fields wait for a field that holds something, which they keep in its place.
        emptyFields.clear();
        int empties = 0;
        int next = Area.FirstCol;
        const auto addEmptyFields = [&](int End) {
            for (; next < End; ++next, ++empties) {
                const std::string name = fieldName(next);
                emptyFields += "<" + name + ">" + emptyText + "</" + name + ">\r\n";
            }
        };
        for (const int col : saved.Columns(row)) {
            if (ExportEmptyCells) addEmptyFields(col);
            // A cell under a merged area holds nothing of its own: written empty, when empty
            // cells are, so that the fields after it keep their places.
            // A text that would read as a formula is written as CDATA, which marks a text.
            bool markedText = false;
            if (merged.Writes(col, row))
                markedText = Owner.GetExchangeCellText(Area.CellCol(Model, col), row, text);
            else
                text.clear();
            if (text.empty()) {
                if (ExportEmptyCells) addEmptyFields(col + 1);
                continue;
            }
            record += emptyFields;
            emptyFields.clear();
            empties = 0;
            next = col + 1;
            const std::string name = fieldName(col);
            const std::optional<std::string> cdata = markedText ? XmlCDataText(text, highest) : std::nullopt;
            // A text no CDATA section carries keeps the mark the grid reads it back by.
            if (markedText && !cdata) Owner.GetSaveCellText(Area.CellCol(Model, col), row, text);
            record += "<" + name + ">" + (cdata ? *cdata : EscapeXmlCellText(text, highest)) + "</" + name + ">\r\n";
        }
        // The first record holds every field, which names the columns; a later record's fields
        // go to the columns of their names, so a long run of empty ones at its end says nothing.
        const int trailing = ExportEmptyCells ? Area.LastCol + 1 - next : 0;
        if (row == Area.FirstRow || empties + trailing < kLeastSpannedEmptyCells) {
            addEmptyFields(next + trailing);
            record += emptyFields;
        }
        record += "</" + RecordDescr + ">\r\n";
        put(record);
        ReportProgress(Owner, progress, double(row - Area.FirstRow) / std::max(1, Area.LastRow - Area.FirstRow));
    }
    put("</" + ListDescr + ">\r\n");
    Owner.ExportNotification(esExportDone, -1);
}

std::int64_t XmlFields(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area, bool ExportEmptyCells)
{
    TSavedCells saved(Model, Area, !Owner.SaveTextFollowsStore());
    std::int64_t fields = 0;
    for (int row = Area.FirstRow; row <= Area.LastRow && fields <= kMostTableCells; ++row) {
        const std::vector<int>& filled = saved.Columns(row);
        if (!ExportEmptyCells) {
            fields += static_cast<std::int64_t>(filled.size());
            continue;
        }
        // The fields up to the last that holds something, and the empty ones after it when written.
        const int through = filled.empty() ? Area.FirstCol : filled.back() + 1;
        const int trailing = std::max(0, Area.LastCol + 1 - through);
        fields += through - Area.FirstCol;
        if (row == Area.FirstRow || trailing < kLeastSpannedEmptyCells) fields += trailing;
    }
    return fields;
}

std::string WriteXml(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area, const TFileSettings& Settings,
                     const std::string& ListDescr, const std::string& RecordDescr, const TStrings* FieldDescr,
                     bool ExportEmptyCells)
{
    std::string out;
    PutXml(Model, Owner, Area, Settings, ListDescr, RecordDescr, FieldDescr, ExportEmptyCells,
           [&out](std::string_view Piece) { out += Piece; });
    return out;
}

void ReadXml(std::string_view Bytes, TFileOwner& Owner, const TLoadPlace& Place, const TFileSettings& Settings,
             bool LevelToRow, bool LoadFieldDescr)
{
    const xml::Document document = ParsedXml(Bytes);
    // Names asked for in a grid without a fixed row to hold them take its first row, and the
    // records go below them: a record in that row would write over the names.
    const bool namesInFirstRow = LoadFieldDescr && Place.FixedRows == 0;
    const int startRow = namesInFirstRow ? 1 : !Place.SavesFixedRows || LoadFieldDescr ? Place.FixedRows : 0;
    TXmlGridReader reader(Owner, Settings, Place.SavesFixedRows || namesInFirstRow, LevelToRow, LoadFieldDescr,
                          Place.StartCol, startRow);
    reader.ReadRecords(document.DocumentElement());
    Owner.SetColCount(reader.MaxCol() + 1);
    Owner.SetRowCount(reader.MaxRow() + 1);
}

int XmlFieldNumber(std::string_view Name)
{
    if (!Name.starts_with("FIELD") || Name.size() == 5 || Name.size() > 11) return -1;
    for (char c : Name.substr(5))
        if (c < '0' || c > '9') return -1;
    return static_cast<int>(StrToInt64(Name.substr(5)));
}

TXmlNames ReadXmlNames(std::string_view Bytes)
{
    const xml::Document document = ParsedXml(Bytes);
    const xml::Node list = document.DocumentElement();
    TXmlNames names;
    names.List = list.Name();
    for (xml::Node record = list.FirstChild(); record && names.Record.empty(); record = record.NextSibling())
        if (record.IsElement()) names.Record = record.Name();
    TXmlNamesReader reader(names.Fields);
    reader.ReadRecords(list);
    return names;
}

} // namespace grid::files
