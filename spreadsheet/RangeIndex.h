#pragma once
// Which of many rectangles hold a given cell, found in about log n plus the number
// found. Rectangles a few columns wide are filed under each of their columns, in a
// tree of row intervals per column; wider ones share one tree and are checked by
// column when found. The trees are built when asked after a change.
#include <algorithm>
#include <vector>

#include "platform/ui/grids/GridTypes.h"

class TRangeIndex {
public:
    // Rectangles at most this many columns wide are filed under each column.
    static constexpr int NarrowColumns = 16;

    // Files a rectangle (within the grid: no negative bound) with the number Visit receives for it.
    void Add(TGridRect Range, int Id)
    {
        FRanges.emplace_back(Range, Id);
        FBuilt = false;
    }
    void Clear()
    {
        FRanges.clear();
        FColumns.clear();
        FWide = {};
        FBuilt = true;
    }
    size_t Count() const noexcept { return FRanges.size(); }
    bool Empty() const noexcept { return FRanges.empty(); }

    // Calls Visit with the number of every rectangle holding (ACol, ARow).
    template <class TVisit>
    void ForEachHolding(int ACol, int ARow, TVisit&& Visit)
    {
        if (FRanges.empty()) return;
        if (!FBuilt) Build();
        if (ACol >= 0 && static_cast<size_t>(ACol) < FColumns.size())
            FColumns[static_cast<size_t>(ACol)].Stab(ARow, 0, FColumns[static_cast<size_t>(ACol)].Items.size(),
                                                     [&](const TItem& item) { Visit(item.Id); });
        FWide.Stab(ARow, 0, FWide.Items.size(), [&](const TItem& item) {
            if (ACol >= item.Left && ACol <= item.Right) Visit(item.Id);
        });
    }

private:
    struct TItem {
        int Top, Bottom, Left, Right, Id;
        int MaxBottom; // of the subtree this item heads
    };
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
        void Build()
        {
            std::sort(Items.begin(), Items.end(), [](const TItem& a, const TItem& b) { return a.Top < b.Top; });
            Finish(0, Items.size());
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

    void Build()
    {
        FColumns.clear();
        FWide = {};
        for (const auto& [r, id] : FRanges) {
            const TItem item{r.Top, r.Bottom, r.Left, r.Right, id, r.Bottom};
            if (r.Right - r.Left >= NarrowColumns) {
                FWide.Items.push_back(item);
                continue;
            }
            if (static_cast<size_t>(r.Right) >= FColumns.size()) FColumns.resize(static_cast<size_t>(r.Right) + 1);
            for (int c = r.Left; c <= r.Right; ++c) FColumns[static_cast<size_t>(c)].Items.push_back(item);
        }
        for (TTree& tree : FColumns) tree.Build();
        FWide.Build();
        FBuilt = true;
    }

    std::vector<std::pair<TGridRect, int>> FRanges;
    std::vector<TTree> FColumns;
    TTree FWide;
    bool FBuilt = true;
};
