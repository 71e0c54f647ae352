// The names of a workbook's sheets: refuses duplicates, renames, and invents free names
// ("Sheet", "Sheet1", "Sheet2" ...) for new sheets. Each operation costs one look-up, however
// many sheets the workbook has.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

// A name as a root and a number; the full name is the root followed by the
// number, or the root alone for 0.
struct TWideContainer {
    std::u16string S;
    int n = 0;
    std::u16string FullName() const;
};

class TSheetNameList {
public:
    int Count() const { return static_cast<int>(FByFullName.size()); }
    void Clear();
    // Raises "Sheet name already exists" for a name already present.
    void Add(std::u16string_view aName);
    // Adds aName, or aName followed by the first free number, and returns it.
    std::u16string AddUniqueName(std::u16string_view aName);
    void DeleteSheet(std::u16string_view SheetName);
    void Rename(std::u16string_view OldName, std::u16string_view NewName);
    // At most 31 characters, without the characters sheet names cannot hold.
    static std::u16string MakeValidSheetName(std::u16string_view aName);

private:
    bool HasFullName(std::u16string_view S) const;
    void Insert(TWideContainer Entry);
    // Removes the entry of that full name; false when there is none.
    bool Erase(std::u16string_view FullName);

    // Names compare without regard to case: each entry under its full name upper-cased.
    std::unordered_map<std::u16string, TWideContainer> FByFullName;
    // Per root upper-cased, how many entries have each number: the next free number of a root
    // follows its highest.
    std::unordered_map<std::u16string, std::map<int, int>> FNumbersOfRoot;
};
