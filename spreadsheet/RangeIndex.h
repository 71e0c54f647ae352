#pragma once
// Which of many rectangles hold a given cell, found in about log² n plus the number
// found. Rectangles a few columns wide are filed under each of their columns, in
// trees of row intervals per column; wider ones share trees and are checked by
// column when found. Rectangles added wait until the next question, then join the
// trees as one tree of their own, which merges with the trees before it that are not
// larger: a rectangle is merged about log n times however the rectangles come, one
// by one (a running total typed row by row) or all at once.
#include <algorithm>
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
    }
    void Clear()
    {
        FWaiting.clear();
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

private:
    struct TItem {
        int Top, Bottom, Left, Right, Id;
        int MaxBottom; // of the subtree this item heads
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
            return item.MaxBottom;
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
};
