// Small lists the grid builds on: integers owned by a cell, the multi-column sort
// specification with its text form, and a string list read and written line by line.
#include "grid/util/AuxLists.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>

namespace {

// Implements an integer list that can report changes with its cell's position, a sort list built
// on it, and a string list read and written a line at a time. The sort list packs a column and its
// direction into one integer: the low 31 bits are the column, and a set top bit means descending.
// Its edits go through the integer list's Add and SetInteger, so they share the bounds check and
// the change event. The string list keeps a read position and a pending piece of text, which do
// not depend on each other.
constexpr uint32_t DescendingBit = 0x80000000u;
constexpr uint32_t ColumnBits = 0x7FFFFFFFu;

[[noreturn]] void IndexError(int Index)
{
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

uint32_t Bits(int32_t value)
{
    return static_cast<uint32_t>(value);
}

// A set top bit makes the stored integer negative: column 3 descending is 0x80000003, or
// -2147483645 as an int.
int32_t FromBits(uint32_t bits)
{
    return static_cast<int32_t>(bits);
}

} // namespace

TIntList::TIntList(int Col, int Row) : FCol(Col), FRow(Row) {}

void TIntList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        IndexError(Index);
}

void TIntList::Changed()
{
    // The handler is optional. Callers change the list first, so a handler sees the new contents.
    if (OnChange)
        OnChange(this, FCol, FRow);
}

int TIntList::GetInteger(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)];
}

void TIntList::SetInteger(int Index, int Value)
{
    CheckIndex(Index);
    FItems[static_cast<size_t>(Index)] = Value;
    Changed();
}

int TIntList::Add(int Value)
{
    FItems.push_back(Value);
    Changed();
    return Count() - 1;
}

void TIntList::Delete(int Index)
{
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TIntList::Insert(int Index, int Value)
{
    // Count itself is a valid index here and appends, which CheckIndex would refuse.
    if (Index < 0 || Index > Count())
        IndexError(Index);
    FItems.insert(FItems.begin() + Index, Value);
}

bool TIntList::HasValue(int Value) const
{
    return std::find(FItems.begin(), FItems.end(), Value) != FItems.end();
}

// Removes only the first match: 5, 7, 5 without 5 becomes 7, 5. A value not in the list changes
// nothing and raises no event.
void TIntList::DeleteValue(int Value)
{
    const auto found = std::find(FItems.begin(), FItems.end(), Value);
    if (found != FItems.end())
        Delete(static_cast<int>(found - FItems.begin()));
}

std::string TIntList::StrValue() const
{
    std::string text;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(FItems[i]);
    }
    return text;
}

// The old items go first, then each number is added and announced on its own. StrToInt throws on
// text that is no number, and the items before it are then already in the list.
void TIntList::SetStrValue(std::string_view Value)
{
    TStringList items;
    items.SetCommaText(Value);
    FItems.clear();
    for (int i = 0; i < items.Count(); ++i)
        Add(StrToInt(items.Strings(i)));
}

void TSortIndexList::AddIndex(int ColumnIndex, bool Ascending)
{
    // Only bits 0..30 carry the column, so a negative column cannot pose as a direction.
    const uint32_t column = Bits(ColumnIndex) & ColumnBits;
    Add(FromBits(Ascending ? column : column | DescendingBit));
}

// The wanted column is masked just as AddIndex masks it, so both sides compare alike whatever the
// stored direction. Returns the first match, or -1.
int TSortIndexList::FindIndex(int ColumnIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetSortColumns(i) == FromBits(Bits(ColumnIndex) & ColumnBits))
            return i;
    return -1;
}

// A column that is not in the list is left out, not added.
void TSortIndexList::ToggleIndex(int ColumnIndex)
{
    const int index = FindIndex(ColumnIndex);
    if (index >= 0)
        SetSortDirections(index, !GetSortDirections(index));
}

int TSortIndexList::GetSortColumns(int Index) const
{
    return FromBits(Bits(GetInteger(Index)) & ColumnBits);
}

void TSortIndexList::SetSortColumns(int Index, int Value)
{
    // Keeps the entry's direction bit and replaces only the column.
    SetInteger(Index, FromBits((Bits(GetInteger(Index)) & DescendingBit) | (Bits(Value) & ColumnBits)));
}

bool TSortIndexList::GetSortDirections(int Index) const
{
    return (Bits(GetInteger(Index)) & DescendingBit) == 0;
}

void TSortIndexList::SetSortDirections(int Index, bool Value)
{
    const uint32_t bits = Bits(GetInteger(Index));
    SetInteger(Index, FromBits(Value ? bits & ColumnBits : bits | DescendingBit));
}

// Writes u for ascending and d for descending before each column, so column 3 up and then column 1
// down gives "u3;d1".
std::string TSortIndexList::SaveToString() const
{
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            text += ';';
        text += GetSortDirections(i) ? 'u' : 'd';
        text += std::to_string(GetSortColumns(i));
    }
    return text;
}

void TSortIndexList::LoadFromString(std::string_view S)
{
    Clear();
    while (!S.empty()) {
        const size_t end = S.find(';');
        const std::string_view part = S.substr(0, end);
        // The part is cut off before it is judged, so skipping a short one still moves the loop
        // on. "u3;;d1" therefore loads two entries.
        S.remove_prefix(end == std::string_view::npos ? S.size() : end + 1);
        if (part.size() < 2)
            continue;
        int64_t column = 0;
        (void)Val(part.substr(1), column);
        // Any first letter other than u counts as descending.
        AddIndex(static_cast<int>(column), part[0] == 'u');
    }
}

void TFileStringList::Reset()
{
    FReadPosition = 0;
    FPending.clear();
}

// Reading past the last line throws and leaves the position where it was.
void TFileStringList::ReadLn(std::string& S)
{
    if (FReadPosition < 0 || FReadPosition >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(FReadPosition) + ")");
    S = Strings(FReadPosition);
    ++FReadPosition;
}

void TFileStringList::Write(std::string_view S)
{
    FPending += S;
}

// Joins the text gathered by Write with S into one line: Write("a") and then WriteLn("b") adds
// "ab". Pending text does not enter the list until this call.
void TFileStringList::WriteLn(std::string_view S)
{
    Add(FPending + std::string(S));
    FPending.clear();
}
