// The records of the grid's binary cell stream: a signature, a class name and
// named, typed properties, written and read without any streaming framework.
#pragma once

#include "platform/rtl/ByteCursor.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace grid::files {

// Builds records into a byte string; each property goes in the smallest form
// that holds it. A record reaches the string whole, at its End.
class TBinRecordWriter {
public:
    explicit TBinRecordWriter(std::string& Out) : FOut(Out) {}
    void Begin(std::string_view ClassName);
    void End();
    void Int(std::string_view Name, std::int64_t Value);
    void Bool(std::string_view Name, bool Value);
    void Ident(std::string_view Name, std::string_view Value);
    void Set(std::string_view Name, const std::vector<std::string_view>& Members);
    // Left out when empty; every item as text, an empty one included.
    void List(std::string_view Name, const std::vector<std::string>& Items);
    // Left out when 0; as an 80-bit extended number.
    void Float(std::string_view Name, double Value);
    // Left out when empty, as readers take an absent text as empty.
    void Text(std::string_view Name, std::string_view Value);
    // Graphic data; left out when empty.
    void Binary(std::string_view Name, std::string_view Bytes);

private:
    // Room for Count more bytes after those written: a record is gathered a
    // value at a time in a buffer of the writer's own, and goes to the
    // output in one step, rather than a byte at a time.
    char* Grow(std::size_t Count);
    void Flush();
    void Kind(std::uint8_t Value);
    void ShortName(std::string_view Name);
    void TextValue(std::string_view Value);
    std::string& FOut;
    std::array<char, 512> FGathered;
    std::size_t FGatheredSize = 0;
};

enum class TBinValueKind { Int, Bool, Ident, Set, Text, List, Binary, Float };

struct TBinValue {
    TBinValueKind Kind = TBinValueKind::Int;
    std::int64_t Int = 0;
    double Float = 0;
    std::string Text;                // text, identifier or binary bytes
    std::vector<std::string> Items;  // set members or list items
};

struct TBinProperty {
    std::string Name;
    TBinValue Value;
};

struct TBinRecord {
    std::string ClassName;
    std::vector<TBinProperty> Properties;
};

// Reads one record at the cursor; a bad signature raises "Invalid stream
// format", any other fault the cursor's error naming the offset.
TBinRecord ReadBinRecord(rtl::TByteCursor& Cursor);
// The same over Record, reusing the memory of the record read before.
void ReadBinRecord(rtl::TByteCursor& Cursor, TBinRecord& Record);

// A cell record as this program writes it: the class TGridCellIO with Col,
// Row, a Cell text when it has one and HasProp, in that order, and nothing
// else. A stream holds one for every cell, so it is read without building a
// TBinRecord.
struct TWrittenCell {
    std::int64_t Col = 0, Row = 0;
    bool HasProp = false;
};

// Reads a cell record at the cursor whose bytes have exactly the written
// form, its text into Text. Any other bytes (another form, a fault, the end
// of the bytes at hand) leave the cursor where it was and give false: the
// general reader reads them, and names what is wrong with them.
bool ReadWrittenCellRecord(rtl::TByteCursor& Cursor, TWrittenCell& Cell, std::string& Text);

// The block size a pasted cell stream's header gives, checked as loading checks it and
// bounded as a block that holds a record for every cell.
void ReadCellStreamSize(std::string_view Bytes, int& Cols, int& Rows);

} // namespace grid::files
