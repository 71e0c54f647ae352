/*
 * Keeps a list of cell changes compactly: the old texts run together in one string, the new ones
 * in another, and an entry holds just its cell and two lengths. Text positions are not stored, so
 * a walk from either end adds up or subtracts lengths. Visitors get views into these strings, not
 * copies.
 */
#include "grid/base/CellChangeBlock.h"

#include <limits>

bool TCellChangeBlock::Add(int Col, int Row, std::string_view Old, std::string_view New)
{
    constexpr std::size_t most = std::numeric_limits<std::uint32_t>::max();
    // Subtracting from the limit avoids a sum that could wrap: with 10 bytes left, an 11-byte text
    // is refused before anything is stored.
    if (Old.size() > most || New.size() > most || FOldTexts.size() > most - Old.size() ||
        FNewTexts.size() > most - New.size())
        return false;
    FChanges.push_back({Col, Row, static_cast<std::uint32_t>(Old.size()), static_cast<std::uint32_t>(New.size())});
    FOldTexts.append(Old);
    FNewTexts.append(New);
    return true;
}

void TCellChangeBlock::Forward(const std::function<void(const TChange&)>& Visit) const
{
    std::size_t oldAt = 0, newAt = 0, index = 0;
    for (const TEntry& e : FChanges) {
        Visit({index++, e.Col, e.Row, std::string_view(FOldTexts).substr(oldAt, e.OldLength),
               std::string_view(FNewTexts).substr(newAt, e.NewLength)});
        oldAt += e.OldLength;
        newAt += e.NewLength;
    }
}

void TCellChangeBlock::Backward(const std::function<void(const TChange&)>& Visit) const
{
    // With old lengths 3 and 2, oldEnd goes 5, 3, 0: the last change comes first, as substr(3, 2)
    // with index 1.
    std::size_t oldEnd = FOldTexts.size(), newEnd = FNewTexts.size(), index = FChanges.size();
    for (auto e = FChanges.rbegin(); e != FChanges.rend(); ++e) {
        oldEnd -= e->OldLength;
        newEnd -= e->NewLength;
        Visit({--index, e->Col, e->Row, std::string_view(FOldTexts).substr(oldEnd, e->OldLength),
               std::string_view(FNewTexts).substr(newEnd, e->NewLength)});
    }
}

void TCellChangeBlock::RewriteTexts(const std::function<std::string(const std::string&)>& Rewrite)
{
    TCellChangeBlock rewritten;
    Forward([&](const TChange& C) {
        rewritten.Add(C.Col, C.Row, Rewrite(std::string(C.Old)), Rewrite(std::string(C.New)));
    });
    rewritten.Close();
    // Formats are keyed by entry index, and entries are added again in their old order, so the map
    // moves over unchanged.
    rewritten.FOtherFormats = std::move(FOtherFormats);
    *this = std::move(rewritten);
}

void TCellChangeBlock::Close()
{
    FChanges.shrink_to_fit();
    FOldTexts.shrink_to_fit();
    FNewTexts.shrink_to_fit();
}

std::optional<std::string> TCellChangeBlock::OtherFormat(std::size_t Index) const
{
    const auto kept = FOtherFormats.find(Index);
    if (kept == FOtherFormats.end()) return std::nullopt;
    return kept->second;
}

void TCellChangeBlock::SetOtherFormat(std::size_t Index, std::optional<std::string> Format)
{
    if (Format) FOtherFormats.insert_or_assign(Index, *std::move(Format));
    else FOtherFormats.erase(Index);
}
