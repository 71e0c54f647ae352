#pragma once
// Which of many rectangles hold a given cell, found in about log² n plus the number
// found. Rectangles a few columns wide are filed under each of their columns, in
// trees of row intervals per column; wider ones share trees and are checked by
// column when found. Rectangles added wait until the next question, then join the
// trees as one tree of their own, which merges with the trees before it that are not
// larger: a rectangle is merged about log n times however the rectangles come, one
// by one (a running total typed row by row) or all at once. Within a pass, a rectangle
// found once is not handed out again, and the parts of the trees left with none to hand
// out are not walked again: a pass costs about log n per cell asked and per rectangle found,
// however many of the cells asked each rectangle holds.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/ui/grids/GridTypes.h"

class TRangeIndex {
public:
    // Rectangles at most this many columns wide are filed under each column.
    static constexpr int NarrowColumns = 16;

    // Files a rectangle (within the grid: no negative bound) with the number Visit receives for it.
    void Add(TGridRect Range, int Id)
    {
        FWaiting.push_back({Range.Top, Range.Bottom, Range.Left, Range.Right, Id, Range.Bottom});
        ++FCount;
        if (static_cast<size_t>(Id) >= FHandedIn.size()) FHandedIn.resize(static_cast<size_t>(Id) + 1, 0);
    }
    // Starts a pass of ForEachHoldingOnce: every rectangle may be handed out again.
    void BeginPass()
    {
        if (++FPass != 0) return;
        // The count wrapped: no item may keep a mark of an earlier pass.
        for (TTrees& column : FColumns) column.Unmark();
        FWide.Unmark();
        std::fill(FHandedIn.begin(), FHandedIn.end(), 0u);
        FPass = 1;
    }
    void Clear()
    {
        FWaiting.clear();
        FHandedIn.clear();
        FColumns.clear();
        FWide = {};
        FCount = 0;
    }
    size_t Count() const noexcept { return FCount; }
    bool Empty() const noexcept { return FCount == 0; }

    // Calls Visit with the number of every rectangle holding (ACol, ARow).
    template <class TVisit>
    void ForEachHolding(int ACol, int ARow, TVisit&& Visit)
    {
        if (FCount == 0) return;
        if (!FWaiting.empty()) FileWaiting();
        if (ACol >= 0 && static_cast<size_t>(ACol) < FColumns.size())
            FColumns[static_cast<size_t>(ACol)].Stab(ARow, [&](const TItem& item) { Visit(item.Id); });
        FWide.Stab(ARow, [&](const TItem& item) {
            if (ACol >= item.Left && ACol <= item.Right) Visit(item.Id);
        });
    }

    // ForEachHolding, save that rectangles handed out earlier in the pass are left out.
    template <class TVisit>
    void ForEachHoldingOnce(int ACol, int ARow, TVisit&& Visit)
    {
        if (FCount == 0) return;
        if (!FWaiting.empty()) FileWaiting();
        // A rectangle filed under several columns is handed out by the first of them asked.
        const auto handOut = [&](const TItem& item) {
            std::uint32_t& handed = FHandedIn[static_cast<size_t>(item.Id)];
            if (handed != FPass) {
                handed = FPass;
                Visit(item.Id);
            }
            return true;
        };
        if (ACol >= 0 && static_cast<size_t>(ACol) < FColumns.size())
            FColumns[static_cast<size_t>(ACol)].StabOnce(ARow, FPass, handOut);
        FWide.StabOnce(ARow, FPass, [&](const TItem& item) {
            // One that does not reach the column stays for the cells of columns it does.
            return ACol >= item.Left && ACol <= item.Right && handOut(item);
        });
    }

private:
    struct TItem {
        int Top, Bottom, Left, Right, Id;
        int MaxBottom; // of the subtree this item heads
        // Within pass Pass: whether the item was handed out, and the greatest bottom of the
        // subtree's items that were not (-1 for none). Other passes read as none handed out.
        std::uint32_t Pass = 0;
        bool Taken = false;
        int LeftBottom = 0;
    };
    static bool ByTop(const TItem& a, const TItem& b) noexcept { return a.Top < b.Top; }

    // Row intervals sorted by top; the middle of every span heads the span's subtree.
    struct TTree {
        std::vector<TItem> Items;

        int Finish(size_t lo, size_t hi)
        {
            if (lo >= hi) return -1;
            const size_t mid = lo + (hi - lo) / 2;
            TItem& item = Items[mid];
            item.MaxBottom = std::max({item.Bottom, Finish(lo, mid), Finish(mid + 1, hi)});
            item.Pass = 0;
            return item.MaxBottom;
        }
        // The greatest bottom of the items of a subtree not handed out in the pass.
        int LeftOf(size_t lo, size_t hi, std::uint32_t Pass) const
        {
            if (lo >= hi) return -1;
            const TItem& item = Items[lo + (hi - lo) / 2];
            return item.Pass == Pass ? item.LeftBottom : item.MaxBottom;
        }
        // Stab, handing out each item once in the pass (those Visit takes) and pruning what is left
        // of none; gives what the subtree has left.
        template <class TVisit>
        int StabOnce(int Row, size_t lo, size_t hi, std::uint32_t Pass, TVisit&& Visit)
        {
            if (lo >= hi) return -1;
            const size_t mid = lo + (hi - lo) / 2;
            TItem& item = Items[mid];
            if (item.Pass != Pass) {
                item.Pass = Pass;
                item.Taken = false;
                item.LeftBottom = item.MaxBottom;
            }
            if (item.LeftBottom < Row) return item.LeftBottom;
            StabOnce(Row, lo, mid, Pass, Visit);
            if (item.Top <= Row) {
                if (!item.Taken && item.Bottom >= Row && Visit(item)) item.Taken = true;
                StabOnce(Row, mid + 1, hi, Pass, Visit);
            }
            item.LeftBottom = std::max({item.Taken ? -1 : item.Bottom, LeftOf(lo, mid, Pass), LeftOf(mid + 1, hi, Pass)});
            return item.LeftBottom;
        }
        template <class TVisit>
        void Stab(int Row, size_t lo, size_t hi, TVisit&& Visit) const
        {
            while (lo < hi) {
                const size_t mid = lo + (hi - lo) / 2;
                const TItem& item = Items[mid];
                if (item.MaxBottom < Row) return;
                Stab(Row, lo, mid, Visit);
                if (item.Top > Row) return;
                if (item.Bottom >= Row) Visit(item);
                lo = mid + 1;
            }
        }
    };

    // Trees of falling sizes; a new tree takes in the last ones while they are not larger.
    struct TTrees {
        std::vector<TTree> Levels;

        // Items must be sorted by top.
        void Add(std::vector<TItem> Items)
        {
            while (!Levels.empty() && Levels.back().Items.size() <= Items.size()) {
                std::vector<TItem> merged;
                merged.reserve(Levels.back().Items.size() + Items.size());
                std::merge(Levels.back().Items.begin(), Levels.back().Items.end(), Items.begin(), Items.end(),
                           std::back_inserter(merged), ByTop);
                Levels.pop_back();
                Items = std::move(merged);
            }
            TTree& tree = Levels.emplace_back();
            tree.Items = std::move(Items);
            tree.Finish(0, tree.Items.size());
        }
        template <class TVisit>
        void Stab(int Row, TVisit&& Visit) const
        {
            for (const TTree& tree : Levels) tree.Stab(Row, 0, tree.Items.size(), Visit);
        }
        template <class TVisit>
        void StabOnce(int Row, std::uint32_t Pass, TVisit&& Visit)
        {
            for (TTree& tree : Levels) tree.StabOnce(Row, 0, tree.Items.size(), Pass, Visit);
        }
        void Unmark()
        {
            for (TTree& tree : Levels)
                for (TItem& item : tree.Items) item.Pass = 0;
        }
    };

    // The rectangles added since the last question join the trees, a tree per column they touch.
    void FileWaiting()
    {
        std::vector<std::pair<int, TItem>> byColumn;
        std::vector<TItem> wide;
        for (const TItem& item : FWaiting) {
            if (item.Right - item.Left >= NarrowColumns) {
                wide.push_back(item);
                continue;
            }
            for (int c = item.Left; c <= item.Right; ++c) byColumn.emplace_back(c, item);
        }
        FWaiting.clear();
        std::sort(byColumn.begin(), byColumn.end(),
                  [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second.Top < b.second.Top; });
        for (size_t k = 0; k < byColumn.size();) {
            const int column = byColumn[k].first;
            std::vector<TItem> items;
            for (; k < byColumn.size() && byColumn[k].first == column; ++k) items.push_back(byColumn[k].second);
            if (static_cast<size_t>(column) >= FColumns.size()) FColumns.resize(static_cast<size_t>(column) + 1);
            FColumns[static_cast<size_t>(column)].Add(std::move(items));
        }
        if (!wide.empty()) {
            std::sort(wide.begin(), wide.end(), ByTop);
            FWide.Add(std::move(wide));
        }
    }

    std::vector<TItem> FWaiting;
    std::vector<TTrees> FColumns;
    TTrees FWide;
    size_t FCount = 0;
    std::uint32_t FPass = 1;
    // By number, the pass a rectangle was last handed out in.
    std::vector<std::uint32_t> FHandedIn;
};
