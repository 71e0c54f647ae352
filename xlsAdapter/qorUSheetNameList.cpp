// Sheet names kept sorted by length, then by character.
#include "xlsAdapter/qorUSheetNameList.h"

#include "platform/rtl/Strings.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorXlsMessages.h"

#include <algorithm>

using namespace xlsAdapter;

namespace {

// Names compare without regard to case: the format's own application
// refuses two sheets whose names differ only in case, and sheet references
// in formulas find sheets that way.
int CompareNames(std::u16string_view a, std::u16string_view b)
{
    // Shorter names sort first, so "B" comes before "AA". Names of unequal length need no
    // upper-casing, because UpperCaseUnicode works unit by unit and keeps the length.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const std::u16string upperA = UpperCaseUnicode(a);
    const std::u16string upperB = UpperCaseUnicode(b);
    return upperA < upperB ? -1 : (upperA > upperB ? 1 : 0);
}

constexpr const char* SheetNotFound = "Invalid sheet: %s";

} // namespace

std::u16string TWideContainer::FullName() const
{
    return n == 0 ? S : S + rtl::Utf8ToUtf16(std::to_string(n));
}

// Halves the range with CompareNames, so FItems must already be sorted by what Key returns. A
// match does not end the search but moves high below it, so Index ends at the first entry not less
// than S: the first of several equal roots, or the place to insert, which is Count() when all are
// less.
template <typename KeyOf>
bool TSheetNameList::Search(std::u16string_view S, int& Index, KeyOf Key) const
{
    int low = 0;
    int high = Count() - 1;
    bool found = false;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int c = CompareNames(Key(FItems[static_cast<std::size_t>(middle)]), S);
        if (c < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            found |= c == 0;
        }
    }
    Index = low;
    return found;
}

bool TSheetNameList::FindRootString(std::u16string_view S, int& Index) const
{
    return Search(S, Index, [](const TWideContainer& item) { return std::u16string_view(item.S); });
}

void TSheetNameList::Clear()
{
    FItems.clear();
    FUpperFull.clear();
    FUpperRoot.clear();
    FFullNames.clear();
}

// Index must be the place FindRootString gives for Entry.S, or the order Search relies on is lost.
// The name is counted before upper is moved from, and Entry is moved last because its root is
// still read.
void TSheetNameList::Insert(int Index, TWideContainer Entry)
{
    const auto at = static_cast<std::ptrdiff_t>(Index);
    std::u16string upper = UpperCaseUnicode(Entry.FullName());
    ++FFullNames[upper];
    FUpperFull.insert(FUpperFull.begin() + at, std::move(upper));
    FUpperRoot.insert(FUpperRoot.begin() + at, UpperCaseUnicode(Entry.S));
    FItems.insert(FItems.begin() + at, std::move(Entry));
}

void TSheetNameList::Erase(int Index)
{
    const auto at = static_cast<std::size_t>(Index);
    // The count is looked up through FUpperFull, so this comes before the entry is erased there. A
    // count of 0 is dropped because FindFullString asks only whether the key is present.
    if (const auto named = FFullNames.find(FUpperFull[at]); named != FFullNames.end() && --named->second == 0)
        FFullNames.erase(named);
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(at));
    FUpperFull.erase(FUpperFull.begin() + static_cast<std::ptrdiff_t>(at));
    FUpperRoot.erase(FUpperRoot.begin() + static_cast<std::ptrdiff_t>(at));
}

bool TSheetNameList::FindFullString(std::u16string_view S, int& Index) const
{
    // Entries sort by root; a numbered full name is searched by a linear
    // pass, since its place in the root order is not its place by full name.
    const std::u16string upper = UpperCaseUnicode(S);
    if (FFullNames.contains(upper))
        for (std::size_t i = 0; i < FItems.size(); ++i)
            if (FUpperFull[i] == upper) {
                Index = static_cast<int>(i);
                return true;
            }
    // On a miss Index is still set, to the place S would take as a root.
    FindRootString(S, Index);
    return false;
}

// The whole text becomes a root with number 0, so "Sheet3" added here does not raise the numbers
// AddUniqueName gives to the root "Sheet".
void TSheetNameList::Add(std::u16string_view aName)
{
    int index = 0;
    if (FindFullString(aName, index))
        ExcelError(msg::DuplicatedSheetName, rtl::Utf16ToUtf8(aName));
    FindRootString(aName, index);
    Insert(index, TWideContainer{std::u16string(aName), 0});
}

// Starting from an empty list, three calls with "Sheet" return "Sheet", "Sheet1" and "Sheet2".
// Gaps are not refilled: if "Sheet1" is then deleted, the next call gives "Sheet3".
std::u16string TSheetNameList::AddUniqueName(std::u16string_view aName)
{
    int index = 0;
    int n = 0;
    if (FindRootString(aName, index)) {
        // One past the highest number this root has been given.
        const std::u16string root = UpperCaseUnicode(aName);
        for (std::size_t i = 0; i < FItems.size(); ++i)
            if (FUpperRoot[i] == root)
                n = std::max(n, FItems[i].n + 1);
        // The number is new for this root, yet the same text may be present as a root of its own,
        // as after Add("Sheet1").
        while (FindFullString(std::u16string(aName) + rtl::Utf8ToUtf16(std::to_string(n)), index))
            ++n;
    } else if (FindFullString(aName, index)) {
        // Taken as the numbered name of another root ("Sheet1" from Sheet).
        n = 1;
        while (FindFullString(std::u16string(aName) + rtl::Utf8ToUtf16(std::to_string(n)), index))
            ++n;
    }
    // The searches above leave index at a place for the numbered text, while the entry has to go
    // where its bare root sorts.
    FindRootString(aName, index);
    const TWideContainer entry{std::u16string(aName), n};
    Insert(index, entry);
    return entry.FullName();
}

void TSheetNameList::DeleteSheet(std::u16string_view SheetName)
{
    int index = 0;
    if (!FindFullString(SheetName, index))
        ExcelError(SheetNotFound, rtl::Utf16ToUtf8(SheetName));
    Erase(index);
}

// Both names are checked before anything changes, so a refused rename leaves the list as it was.
void TSheetNameList::Rename(std::u16string_view OldName, std::u16string_view NewName)
{
    if (OldName == NewName)
        return;
    int index = 0;
    if (!FindFullString(OldName, index))
        ExcelError(SheetNotFound, rtl::Utf16ToUtf8(OldName));
    int other = 0;
    // Finding the entry itself is allowed, which lets "sheet" become "Sheet".
    if (FindFullString(NewName, other) && other != index)
        ExcelError(msg::DuplicatedSheetName, rtl::Utf16ToUtf8(NewName));
    // The old entry has to go first, or Add would refuse a change of case only as a duplicate.
    Erase(index);
    Add(NewName);
}

std::u16string TSheetNameList::MakeValidSheetName(std::u16string_view aName)
{
    // Each replacement is one character for one, so the cut to 31 still holds afterwards: "a/b:c"
    // becomes "a_b.c". An empty name stays empty.
    std::u16string name(aName.substr(0, 31));
    for (char16_t& c : name) {
        if (c == u'/' || c == u'\\' || c == u'?' || c == u'[' || c == u']' || c == u'*')
            c = u'_';
        else if (c == u':')
            c = u'.';
    }
    return name;
}
