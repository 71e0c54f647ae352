// Where the memo's lines are kept: a text read in held once, each of its lines an offset into it,
// and a line of its own only for a line written since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TObject;

namespace memo {

// Lines with one object slot each. A text adopted whole (a file read) stays one string: its lines
// are found by their offsets, and a line is copied out only when it is read or written. Lines
// inserted or written are kept as strings of their own. Indexes are checked by the caller.
class TLineStore {
public:
    int Count() const noexcept { return static_cast<int>(FEntries.size()); }
    std::string Line(int Index) const;
    // The line's length in characters, without copying it out.
    int LineLength(int Index) const;
    TObject* Slot(int Index) const noexcept { return FEntries[static_cast<std::size_t>(Index)].Slot; }
    void SetSlot(int Index, TObject* Obj) noexcept { FEntries[static_cast<std::size_t>(Index)].Slot = Obj; }

    void SetLine(int Index, std::string Text);
    void Insert(int Index, std::string Text, TObject* Slot);
    void Delete(int Index);
    void Clear() noexcept;
    void Exchange(int Index1, int Index2) noexcept;
    void Move(int CurIndex, int NewIndex);
    // Replaces every line by the lines of Text, which ends at CR LF, a lone CR or a lone LF (a
    // break at its very end starts no line). Each tab of Text reads as TabSize spaces, or stays
    // a tab for a negative TabSize. The slots are empty.
    void Adopt(std::string Text, int TabSize);

    // The text last adopted, as it was adopted (tabs and line breaks as they were); empty once cleared.
    std::string_view Text() const noexcept { return FText; }
    // Bytes this store holds on the heap: the adopted text, the line index and the written lines.
    std::size_t HeapBytes() const noexcept;
    // Lines held as strings of their own.
    std::size_t OwnLines() const noexcept { return FOwn.size() - FFreeOwn.size(); }

private:
    // A line of the adopted text is (offset << 1) | 1; a line of its own is (index in FOwn) << 1.
    struct Entry {
        std::uint64_t Where;
        TObject* Slot;
    };
    static bool InText(const Entry& E) noexcept { return (E.Where & 1) != 0; }
    // A line of the adopted text as it lies there, tabs unexpanded.
    std::string_view TextLine(const Entry& E) const noexcept;
    std::uint64_t Own(std::string Text);
    void Release(const Entry& E) noexcept;

    std::string FText;
    int FTextTabSize = -1;
    std::vector<Entry> FEntries;
    std::vector<std::string> FOwn;
    std::vector<std::uint64_t> FFreeOwn;
};

} // namespace memo
