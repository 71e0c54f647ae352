// Sheet names indexed by their full names and by their roots, without regard to case.
#include "xlsAdapter/qorUSheetNameList.h"

#include "platform/rtl/Strings.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorXlsMessages.h"

using namespace xlsAdapter;

namespace {

constexpr const char* SheetNotFound = "Invalid sheet: %s";

// Names compare without regard to case: the format's own application refuses two sheets whose
// names differ only in case, and sheet references in formulas find sheets that way.
std::u16string Key(std::u16string_view Name) { return UpperCaseUnicode(Name); }

} // namespace

std::u16string TWideContainer::FullName() const
{
    return n == 0 ? S : S + rtl::Utf8ToUtf16(std::to_string(n));
}

void TSheetNameList::Clear()
{
    FByFullName.clear();
    FNumbersOfRoot.clear();
}

bool TSheetNameList::HasFullName(std::u16string_view S) const { return FByFullName.contains(Key(S)); }

void TSheetNameList::Insert(TWideContainer Entry)
{
    ++FNumbersOfRoot[Key(Entry.S)][Entry.n];
    std::u16string full = Key(Entry.FullName());
    FByFullName.emplace(std::move(full), std::move(Entry));
}

bool TSheetNameList::Erase(std::u16string_view FullName)
{
    const auto entry = FByFullName.find(Key(FullName));
    if (entry == FByFullName.end()) return false;
    const auto root = FNumbersOfRoot.find(Key(entry->second.S));
    if (const auto number = root->second.find(entry->second.n); --number->second == 0) root->second.erase(number);
    if (root->second.empty()) FNumbersOfRoot.erase(root);
    FByFullName.erase(entry);
    return true;
}

void TSheetNameList::Add(std::u16string_view aName)
{
    if (HasFullName(aName)) ExcelError(msg::DuplicatedSheetName, rtl::Utf16ToUtf8(aName));
    Insert(TWideContainer{std::u16string(aName), 0});
}

std::u16string TSheetNameList::AddUniqueName(std::u16string_view aName)
{
    int n = 0;
    if (const auto root = FNumbersOfRoot.find(Key(aName)); root != FNumbersOfRoot.end())
        // One past the highest number this root has been given.
        n = root->second.rbegin()->first + 1;
    else if (HasFullName(aName))
        // Taken as the numbered name of another root ("Sheet1" from Sheet).
        n = 1;
    if (n > 0)
        while (HasFullName(std::u16string(aName) + rtl::Utf8ToUtf16(std::to_string(n)))) ++n;
    TWideContainer entry{std::u16string(aName), n};
    std::u16string full = entry.FullName();
    Insert(std::move(entry));
    return full;
}

void TSheetNameList::DeleteSheet(std::u16string_view SheetName)
{
    if (!Erase(SheetName)) ExcelError(SheetNotFound, rtl::Utf16ToUtf8(SheetName));
}

void TSheetNameList::Rename(std::u16string_view OldName, std::u16string_view NewName)
{
    if (OldName == NewName) return;
    if (!HasFullName(OldName)) ExcelError(SheetNotFound, rtl::Utf16ToUtf8(OldName));
    // The same name in another case is the entry itself.
    if (Key(OldName) != Key(NewName) && HasFullName(NewName))
        ExcelError(msg::DuplicatedSheetName, rtl::Utf16ToUtf8(NewName));
    Erase(OldName);
    Add(NewName);
}

std::u16string TSheetNameList::MakeValidSheetName(std::u16string_view aName)
{
    std::u16string name(aName.substr(0, 31));
    for (char16_t& c : name) {
        if (c == u'/' || c == u'\\' || c == u'?' || c == u'[' || c == u']' || c == u'*')
            c = u'_';
        else if (c == u':')
            c = u'.';
    }
    return name;
}
