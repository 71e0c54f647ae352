// Many cells' text changes made as one step (a paste, a clearing), kept as
// compactly as their texts allow: each change names its cell and the lengths
// of its texts, and the texts follow one another in two buffers, an old text
// taking room only where its cell held something. The number formats of the
// few cells that keep one are kept beside them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TCellChangeBlock {
public:
    // One change as played back: its place among the block's changes, the cell (the
    // history's column and row) and its texts.
    struct TChange {
        std::size_t Index;
        int Col;
        int Row;
        std::string_view Old;
        std::string_view New;
    };

    // Appends a change; false (and nothing kept) when a text is too long for
    // the block, which then takes no further change.
    bool Add(int Col, int Row, std::string_view Old, std::string_view New);
    std::size_t Count() const noexcept { return FChanges.size(); }
    // The changes first to last (what Redo plays) or last to first (Undo).
    void Forward(const std::function<void(const TChange&)>& Visit) const;
    void Backward(const std::function<void(const TChange&)>& Visit) const;
    // Every text replaced by what Rewrite gives for it.
    void RewriteTexts(const std::function<std::string(const std::string&)>& Rewrite);
    // Gives back the room kept for further changes.
    void Close();
    // The number format the cell of change Index held on the other side of the change (before
    // it while it is done, after it while it is undone); none where the cell held none.
    std::optional<std::string> OtherFormat(std::size_t Index) const;
    void SetOtherFormat(std::size_t Index, std::optional<std::string> Format);

private:
    struct TEntry {
        std::int32_t Col;
        std::int32_t Row;
        std::uint32_t OldLength;
        std::uint32_t NewLength;
    };
    std::vector<TEntry> FChanges;
    std::string FOldTexts;
    std::string FNewTexts;
    std::unordered_map<std::size_t, std::string> FOtherFormats;
};
