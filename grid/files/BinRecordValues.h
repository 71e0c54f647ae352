// Typed access to the properties of one record of the grid's binary cell stream.
#pragma once

#include "grid/files/BinRecords.h"
#include "platform/graphics/Colors.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace grid::files {

// Reads the properties of one record, failing at the record's offset on a
// missing or mistyped value.
class TRecordValues {
public:
    // Record and Cursor are held by reference, so both must outlive this object. Offset is where
    // the record starts, as ReadRecordOf hands it back; the cursor itself has moved on by the time
    // values are read.
    TRecordValues(const TBinRecord& Record, rtl::TByteCursor& Cursor, std::size_t Offset)
        : FRecord(Record), FCursor(Cursor), FOffset(Offset)
    {
    }
    // Scans in stream order, so the first of two properties with the same name wins. The pointer
    // leads into the record and is null when the name is absent.
    const TBinValue* Find(std::string_view Name) const
    {
        for (const auto& property : FRecord.Properties)
            if (property.Name == Name) return &property.Value;
        return nullptr;
    }
    // An absent property gives Default; one that is present with another kind fails rather than
    // falling back.
    std::int64_t Int(std::string_view Name, std::int64_t Default = 0) const
    {
        const TBinValue* value = Typed(Name, TBinValueKind::Int);
        return value ? value->Int : Default;
    }
    double Float(std::string_view Name) const
    {
        const TBinValue* value = Typed(Name, TBinValueKind::Float);
        return value ? value->Float : 0;
    }
    bool Bool(std::string_view Name) const
    {
        const TBinValue* value = Typed(Name, TBinValueKind::Bool);
        return value && value->Int != 0;
    }
    // Returns a reference into the record, or to the static empty string, which is static so that
    // the reference stays valid after the call.
    const std::string& Text(std::string_view Name) const
    {
        static const std::string empty;
        const TBinValue* value = Typed(Name, TBinValueKind::Text);
        return value ? value->Text : empty;
    }
    // Binary data shares the value's Text field with strings, and only Kind tells them apart. The
    // result is a copy, independent of the record.
    std::string Binary(std::string_view Name) const
    {
        const TBinValue* value = Typed(Name, TBinValueKind::Binary);
        return value ? value->Text : std::string();
    }
    // The result is the position in Names, so their order must match the caller's numbering: with
    // {"a", "b", "c"}, "c" gives 2. Default is returned unchecked and may lie outside that range.
    template <std::size_t N>
    int Enum(std::string_view Name, const std::array<std::string_view, N>& Names, int Default) const
    {
        const TBinValue* value = Typed(Name, TBinValueKind::Ident);
        if (!value) return Default;
        const auto found = std::find(Names.begin(), Names.end(), value->Text);
        if (found == Names.end()) Fail("unknown value \"" + value->Text + "\" of " + std::string(Name));
        return static_cast<int>(found - Names.begin());
    }
    // Goes through Find rather than Typed because two kinds are accepted: a number or a colour
    // identifier.
    TColor Color(std::string_view Name, TColor Default) const
    {
        const TBinValue* value = Find(Name);
        if (!value) return Default;
        if (value->Kind == TBinValueKind::Int) return static_cast<TColor>(value->Int);
        // An identifier that IdentToColor doesn't know drops through to the failure below, as does
        // a value of another kind.
        if (value->Kind == TBinValueKind::Ident)
            if (const auto color = IdentToColor(value->Text)) return *color;
        Fail("bad colour " + std::string(Name));
    }
    // Every property must be one the record's class has.
    void RequireKnown(std::initializer_list<std::string_view> Names) const
    {
        for (const auto& property : FRecord.Properties)
            if (std::find(Names.begin(), Names.end(), property.Name) == Names.end())
                Fail("unknown property \"" + property.Name + "\" of " + FRecord.ClassName);
    }
    // Being noreturn lets Color end on a call to it without a return value.
    [[noreturn]] void Fail(const std::string& What) const { FCursor.FailAt(FOffset, What); }

private:
    const TBinValue* Typed(std::string_view Name, TBinValueKind Kind) const
    {
        const TBinValue* value = Find(Name);
        if (value && value->Kind != Kind) Fail("wrong value kind of " + std::string(Name));
        return value;
    }
    const TBinRecord& FRecord;
    rtl::TByteCursor& FCursor;
    std::size_t FOffset;
};

// Reads a record of the class ClassName over Record.
inline void ReadRecordOf(rtl::TByteCursor& Cursor, std::string_view ClassName, std::size_t& Offset, TBinRecord& Record)
{
    // Taken before the read moves the cursor, so that errors point at the record's start.
    Offset = Cursor.Position();
    ReadBinRecord(Cursor, Record);
    if (Record.ClassName != ClassName)
        Cursor.FailAt(Offset, "expected a " + std::string(ClassName) + " record, found \"" + Record.ClassName + "\"");
}

inline TBinRecord ReadRecordOf(rtl::TByteCursor& Cursor, std::string_view ClassName, std::size_t& Offset)
{
    TBinRecord record;
    ReadRecordOf(Cursor, ClassName, Offset, record);
    return record;
}

} // namespace grid::files
