// Column information kept per column and joined into COLINFO runs on save.
#include "xlsAdapter/qorUXlsColInfo.h"

#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsBaseRecords.h"

#include <algorithm>

namespace {
constexpr std::uint16_t ColInfoId = 0x007D;
constexpr int ColInfoDataSize = 12;
constexpr int LastColumn = 255;
// Files end their last run at column 256, one past the sheet; such an entry
// is kept so that the run saves back as it was read.
constexpr int LastStoredColumn = 256;
} // namespace

// Binary search that depends on FItems being sorted by column. The result is the first entry at or
// right of aColumn, which is also the position where FindOrAdd must insert a missing one.
std::vector<TColInfo>::iterator TColInfoList::LowerBound(int aColumn)
{
    return std::lower_bound(FItems.begin(), FItems.end(), aColumn,
                            [](const TColInfo& item, int column) { return item.Column < column; });
}

TColInfoRecord::TColInfoRecord(std::uint16_t aId, ByteArray aData) : TBaseRecord(aId, std::move(aData))
{
    // D() reads the first five words without checking, so ten bytes are the least it can work
    // with.
    RequireSize(10);
}

TColInfoDat TColInfoRecord::D() const
{
    return {GetWord(Data, 0), GetWord(Data, 2), GetWord(Data, 4), GetWord(Data, 6), GetWord(Data, 8),
            DataSize() >= 12 ? GetWord(Data, 10) : std::uint16_t{0}};
}

void TColInfoList::AddRecord(const TColInfoRecord& R)
{
    const TColInfoDat d = R.D();
    const int first = d.FirstColumn;
    // The last column comes from the file and can be as high as 65535; the cap bounds the loop. A
    // record starting beyond the cap, or with its columns reversed, adds nothing.
    const int last = std::min<int>(d.LastColumn, LastStoredColumn);
    const std::uint16_t width = d.Width;
    const std::uint16_t xf = d.XF;
    const std::uint16_t options = d.Options;
    for (int column = first; column <= last; ++column) {
        TColInfo& info = FindOrAdd(column, width, xf, options);
        // FindOrAdd returns an existing entry unchanged, so the fields are assigned here as well.
        // Where records overlap, the later one wins.
        info.Width = width;
        info.XF = xf;
        info.Options = options;
    }
}

TColInfo* TColInfoList::Find(int aColumn)
{
    const auto it = LowerBound(aColumn);
    return it != FItems.end() && it->Column == aColumn ? &*it : nullptr;
}

const TColInfo* TColInfoList::Find(int aColumn) const
{
    return const_cast<TColInfoList*>(this)->Find(aColumn);
}

TColInfo& TColInfoList::FindOrAdd(int aColumn, std::uint16_t Width, std::uint16_t XF, std::uint16_t Options)
{
    const auto it = LowerBound(aColumn);
    if (it != FItems.end() && it->Column == aColumn)
        return *it;
    // Inserting at the lower bound keeps the order and the one entry per column. It may move the
    // other entries, so pointers and references obtained earlier must not be used afterwards.
    return *FItems.insert(it, TColInfo{aColumn, Width, XF, Options});
}

std::int64_t TColInfoList::Save(TOle2File* DataStream, int Left, int Right) const
{
    std::int64_t size = 0;
    std::size_t i = 0;
    while (i < FItems.size() && FItems[i].Column < Left)
        ++i;
    // Column 256 may only extend a run that began at 255 or before. With equal entries 250..256
    // and Right at 255, one record 250..256 is written; an entry at 256 that differs from 255
    // starts no run of its own.
    const int runEnd = Right >= LastColumn ? LastStoredColumn : Right;
    while (i < FItems.size() && FItems[i].Column <= std::min(Right, LastColumn)) {
        std::size_t last = i;
        // A gap ends a run just as a difference does: equal entries at 2, 3, 4 and 6 give the
        // records 2..4 and 6..6.
        while (last + 1 < FItems.size() && FItems[last + 1].Column == FItems[last].Column + 1 &&
               FItems[last + 1].Column <= runEnd && FItems[last + 1].IsEqual(FItems[i]))
            ++last;
        if (DataStream) {
            const TColInfo& info = FItems[i];
            DataStream->WriteHeader(ColInfoId, ColInfoDataSize);
            DataStream->Write16(static_cast<std::uint16_t>(info.Column));
            DataStream->Write16(static_cast<std::uint16_t>(FItems[last].Column));
            DataStream->Write16(info.Width);
            DataStream->Write16(info.XF);
            DataStream->Write16(info.Options);
            DataStream->Write16(0);
        }
        // Counted with or without a stream, so the measured size and the written size come from
        // the same walk: 16 bytes a run.
        size += 4 + ColInfoDataSize;
        i = last + 1;
    }
    return size;
}

void TColInfoList::ArrangeInsertCols(int DestCol, int aColCount)
{
    if (aColCount == 0)
        return;
    std::vector<TColInfo> moved;
    moved.reserve(FItems.size());
    for (TColInfo info : FItems) {
        // With DestCol 3 and a count of -2, the entries of columns 3 and 4 are dropped and column
        // 5 becomes 3. The shift is the same for all that move, so the order holds.
        if (info.Column >= DestCol) {
            // Deleted columns take their entries with them.
            if (aColCount < 0 && info.Column < DestCol - aColCount)
                continue;
            info.Column += aColCount;
        }
        if (info.Column <= LastStoredColumn)
            moved.push_back(info);
    }
    FItems = std::move(moved);
}

void TColInfoList::CopyCols(int FirstCol, int LastCol, int DestCol, int aColCount)
{
    const int n = LastCol - FirstCol + 1;
    // Copied out first, because FindOrAdd below inserts into FItems and may overwrite entries that
    // are still to be copied.
    std::vector<TColInfo> sources;
    for (const TColInfo& info : FItems)
        if (info.Column >= FirstCol && info.Column <= LastCol)
            sources.push_back(info);
    for (int k = 0; k < aColCount; ++k)
        for (const TColInfo& source : sources) {
            // For columns 2..4 copied to 10, n is 3, so column 3 lands on 11 in the first copy and
            // on 14 in the second.
            const int dest = DestCol + (source.Column - FirstCol) + n * k;
            if (dest < 0 || dest > LastStoredColumn || dest == source.Column)
                continue;
            TColInfo& info = FindOrAdd(dest, source.Width, source.XF, source.Options);
            info.Width = source.Width;
            info.XF = source.XF;
            info.Options = source.Options;
        }
}

int TColInfoList::CalcGuts() const
{
    int level = 0;
    for (const TColInfo& info : FItems)
        level = std::max(level, info.GetColOutlineLevel());
    return level;
}
