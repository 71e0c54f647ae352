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
//
// The tabs of an adopted text read as spaces, yet they are not forgotten: a line written over
// such a line keeps a tab wherever the write left its spaces as they stood, and TabbedPiece gives
// the tabs back, so text taken to another program has its columns where the file had them.
class TLineStore {
public:
    int Count() const noexcept { return static_cast<int>(FEntries.size()); }
    std::string Line(int Index) const;
    // The line's length in characters, without copying it out.
    int LineLength(int Index) const;
    TObject* Slot(int Index) const noexcept { return FEntries[static_cast<std::size_t>(Index)].Slot; }
    void SetSlot(int Index, TObject* Obj) noexcept { FEntries[static_cast<std::size_t>(Index)].Slot = Obj; }

    // Text is the line as it reads from now on; the tabs of the line it replaces stay behind the
    // spaces the change left where they stood.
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

    // The characters From up to To (To < 0: the line's end) of a line as it reads, with a tab in
    // place of the spaces of each tab of the adopted text that the piece holds whole.
    std::string TabbedPiece(int Index, int From, int To) const;

    // The text last adopted, as it was adopted (tabs and line breaks as they were); empty once cleared.
    std::string_view Text() const noexcept { return FText; }
    // Bytes this store holds on the heap: the adopted text, the line index and the written lines.
    std::size_t HeapBytes() const noexcept;
    // Lines held as strings of their own.
    std::size_t OwnLines() const noexcept { return FOwn.size() - FFreeOwn.size(); }

private:
    // A line of the adopted text is (offset << 1) | 1; a line of its own is (index in FOwn) << 2,
    // with 2 added when its tabs are the adopted text's (read as FTextTabSize spaces).
    struct Entry {
        std::uint64_t Where;
        TObject* Slot;
    };
    static constexpr std::uint64_t OwnTabs = 2;
    static bool InText(const Entry& E) noexcept { return (E.Where & 1) != 0; }
    static std::size_t OwnIndex(const Entry& E) noexcept { return static_cast<std::size_t>(E.Where >> 2); }
    // Whether the line's tabs read as spaces.
    bool ReadsTabsAsSpaces(const Entry& E) const noexcept { return FTextTabSize >= 0 && (InText(E) || (E.Where & OwnTabs) != 0); }
    // A line of the adopted text as it lies there, tabs unexpanded.
    std::string_view TextLine(const Entry& E) const noexcept;
    // The line as held, its tabs unexpanded.
    std::string_view HeldLine(const Entry& E) const noexcept;
    std::uint64_t Own(std::string Text, bool Tabs = false);
    void Release(const Entry& E) noexcept;

    std::string FText;
    int FTextTabSize = -1;
    std::vector<Entry> FEntries;
    std::vector<std::string> FOwn;
    std::vector<std::uint64_t> FFreeOwn;
};

} // namespace memo
