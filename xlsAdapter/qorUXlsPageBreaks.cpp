// Manual page breaks: loading, adding, moving with rows and columns, saving.
#include "xlsAdapter/qorUXlsPageBreaks.h"

#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsBaseRecords.h"

#include <algorithm>

using namespace xlsAdapter;

// Keeps manual breaks in one vector sorted by position, and reads and writes the records that hold
// them. LowerBound gives the place where a position is or belongs, and adding, deleting, looking
// up and inserting rows all start from it, so they depend on the order being kept. Loaded records
// hand their entries to AddRecord one by one. Save both measures and writes, so the reported size
// and the bytes written come from the same selection.
std::vector<TPageBreakData>::iterator TPageBreakList::LowerBound(int aPosition)
{
    return std::lower_bound(FItems.begin(), FItems.end(), aPosition,
                            [](const TPageBreakData& item, int position) { return item.Position < position; });
}

namespace {
// Three 16-bit words: position, first and last.
constexpr int BreakSize = 6;
} // namespace

TPageBreakRecord::TPageBreakRecord(std::uint16_t aId, ByteArray aData) : TBaseRecord(aId, std::move(aData))
{
    // The count word must be known to exist before Count reads it for the second check. Three
    // breaks need 2 + 6 * 3 = 20 bytes.
    RequireSize(2);
    RequireSize(2 + BreakSize * Count());
}

TPageBreakData TPageBreakRecord::Entry(int Index) const
{
    if (Index < 0 || Index >= Count())
        ExcelError(msg::IndexOutOfRange, Index, "BreakData", 0, Count() - 1);
    // Index 2 starts at byte 14, with its span at 16 and 18.
    const int at = 2 + BreakSize * Index;
    return {GetWord(Data, at), GetWord(Data, at + 2), GetWord(Data, at + 4)};
}

THBreakData THPageBreakRecord::BreakData(int Index) const
{
    const TPageBreakData entry = Entry(Index);
    // Position is an int in the list but came from a 16-bit word here, so the cast loses nothing.
    return {static_cast<std::uint16_t>(entry.Position), entry.First, entry.Last};
}

TVBreakData TVPageBreakRecord::BreakData(int Index) const
{
    const TPageBreakData entry = Entry(Index);
    return {static_cast<std::uint16_t>(entry.Position), entry.First, entry.Last};
}

void TPageBreakList::AddRecord(const TPageBreakRecord& aRecord)
{
    const int count = aRecord.Count();
    // Set even when the record holds no breaks, since that is the case Save needs to know about.
    FHadRecord = true;
    for (int i = 0; i < count; ++i) {
        const TPageBreakData data = aRecord.Entry(i);
        const auto it = LowerBound(data.Position);
        // The break already in the list keeps its span. Testing this before the limit lets a full
        // list still take a record that only repeats its positions.
        if (it != FItems.end() && it->Position == data.Position)
            continue;
        // More breaks than one record holds could not be saved.
        if (Count() >= MaxBreaks)
            aRecord.ReadError(msg::TooManyPageBreaks);
        FItems.insert(it, data);
    }
}

void TPageBreakList::AddBreak(int aPosition)
{
    if (Count() >= MaxBreaks)
        ExcelError(msg::TooManyPageBreaks);
    const auto it = LowerBound(aPosition);
    // A new break spans from 0 to FSpanLast, the full width or height; one already there keeps the
    // span it was loaded with.
    if (it == FItems.end() || it->Position != aPosition)
        FItems.insert(it, TPageBreakData{aPosition, 0, FSpanLast});
}

void TPageBreakList::DeleteBreak(int aPosition)
{
    // A position without a break is left as it is, with no error.
    const auto it = LowerBound(aPosition);
    if (it != FItems.end() && it->Position == aPosition)
        FItems.erase(it);
}

bool TPageBreakList::HasPageBreak(int aPosition) const
{
    // LowerBound is not const because it returns an iterator that can modify; here it is only read
    // from.
    const auto it = const_cast<TPageBreakList*>(this)->LowerBound(aPosition);
    return it != FItems.end() && it->Position == aPosition;
}

void TPageBreakList::InsertRows(int DestPos, int aCount)
{
    const auto first = LowerBound(DestPos);
    if (first == FItems.end())
        return;
    // Because the list is sorted, checking the last and the first moved break covers those
    // between. With a limit of 65535, a break at 65530 moved by 10 would reach 65540 and is
    // refused.
    const int highest = FItems.back().Position + aCount;
    if (highest > FLimit || first->Position + aCount < 0)
        ExcelError(msg::TooManyEntries, highest > FLimit ? highest : first->Position + aCount, FLimit);
    for (auto it = first; it != FItems.end(); ++it)
        it->Position += aCount;
}

void TPageBreakList::DeleteRows(int DestPos, int aCount)
{
    // Erasing must come before the shift, or breaks moved back into the deleted range would be
    // erased too. Deleting 3 from position 10 drops breaks at 10 to 12 and moves one at 13 to 10.
    std::erase_if(FItems, [&](const TPageBreakData& b) { return b.Position >= DestPos && b.Position < DestPos + aCount; });
    for (TPageBreakData& b : FItems)
        if (b.Position >= DestPos + aCount)
            b.Position -= aCount;
}

std::int64_t TPageBreakList::Save(TOle2File* DataStream, int First, int Last) const
{
    std::vector<const TPageBreakData*> written;
    for (const TPageBreakData& b : FItems)
        if (b.Position >= First && b.Position <= Last)
            written.push_back(&b);
    // An empty record is written only when one was loaded and the whole list is empty. A range
    // that merely misses the existing breaks writes nothing.
    if (written.empty() && !(FHadRecord && FItems.empty()))
        return 0;
    const auto n = static_cast<std::uint16_t>(written.size());
    if (DataStream) {
        DataStream->WriteHeader(FRecordId, static_cast<std::uint16_t>(2 + 6 * n));
        DataStream->Write16(n);
        for (const TPageBreakData* b : written) {
            DataStream->Write16(static_cast<std::uint16_t>(b->Position));
            DataStream->Write16(b->First);
            DataStream->Write16(b->Last);
        }
    }
    // The 6 is the 4-byte record header plus the count word, so two breaks take 18 bytes.
    return 6 + 6 * static_cast<std::int64_t>(n);
}
