// The shared string table: every cell text once, with a count of the label
// records that use it, found by a hash while texts are added, put in order
// once before saving, and written as SST and EXTSST records split across
// CONTINUE records.
#pragma once

#include "platform/rtl/LargeArray.h"
#include "xlsAdapter/qorUVyxFormats.h"
#include "xlsAdapter/qorXlsMessages.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TOle2File;
class TSSTRecord;

// Entries live in one byte block that only grows, so an entry's offset
// names it for the table's lifetime. One entry:
//   0  references (32-bit: a common text such as "Yes" may fill more than
//      65,535 cells)
//   4  index of the string in the last SST written (what LABELSST stores)
//   8  the string in BIFF8 form with a 2-byte length
// A large block lies in huge pages: a table of a million texts is written
// into fresh memory, where a fault for every four kilobytes costs more than
// copying the block each time it doubles. The block is not filled ahead of
// use.
class TMemSST {
public:
    std::uint32_t UsedSize() const { return FUsed; }
    std::span<std::uint8_t> Used() { return {FData.get(), FUsed}; }
    std::span<const std::uint8_t> Used() const { return {FData.get(), FUsed}; }
    // Puts Size more bytes in use after the last ones, with undefined
    // contents, and gives the offset of the first.
    std::uint32_t Extend(std::size_t Size);
    // Gives back the bytes from Size on; they are used again by the next Extend.
    void Shrink(std::uint32_t Size);

private:
    rtl::TLargeArray<std::uint8_t> FData;
    std::size_t FCapacity = 0;
    std::uint32_t FUsed = 0;
};

// Positions of the table's entries by the hash of their strings, in one
// open-addressed array: a lookup reads a slot or two in place of a list
// node per entry, and growing moves slots rather than allocating nodes.
class TSSTIndex {
public:
    // Empties the index, with room for Expected positions.
    void Clear(std::size_t Expected);
    void Insert(std::uint64_t Hash, int Position);
    // The first position stored under Hash that Matches accepts; -1 if none.
    template <typename Accept>
    int Find(std::uint64_t Hash, Accept Matches) const
    {
        if (FSlots.empty()) return -1;
        const std::size_t mask = FSlots.size() - 1;
        const std::uint32_t tag = TagOf(Hash);
        for (std::size_t i = tag & mask; FSlots[i].Occupant != 0; i = (i + 1) & mask)
            if (FSlots[i].Tag == tag && Matches(static_cast<int>(FSlots[i].Occupant - 1)))
                return static_cast<int>(FSlots[i].Occupant - 1);
        return -1;
    }

private:
    // The hash's upper half places a position and tells most different
    // strings apart; an equal tag is confirmed by Matches. Occupant is the
    // position plus one, so that a new array is emptied by one fill of
    // zeros, which also touches its pages in order before probes touch them
    // at random.
    struct TSlot {
        std::uint32_t Tag = 0;
        std::uint32_t Occupant = 0;
    };
    static std::uint32_t TagOf(std::uint64_t Hash) { return static_cast<std::uint32_t>(Hash >> 32); }
    // The smallest power of two that Positions fill to at most three
    // quarters: probe runs stay short (eight slots share a cache line), and
    // a large index takes less memory than one kept at most half full.
    static std::size_t CapacityFor(std::size_t Positions);
    void Rehash(std::size_t Capacity);
    // In huge pages when large: probes land anywhere in the array.
    rtl::TLargeVector<TSlot> FSlots;
    std::size_t FUsed = 0;
};

class TSST {
public:
    static constexpr int EntryHeaderSize = 8;

    // Positions (in the order of adding until the table is put in order);
    // each item is an entry's buffer offset.
    int Count() const { return static_cast<int>(FItems.size()); }
    std::uint32_t Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }

    // The position of the entry holding s with those runs, adding it when
    // new; either way the entry gains one reference.
    int AddString(std::u16string_view s, const TRTFRunList& RTFRuns);
    // The same for a text in UTF-8, packed without a 16-bit copy when it is ASCII.
    int AddUtf8String(std::string_view Text, const TRTFRunList& RTFRuns);
    // The position of an entry equal to the one at buffer offset Entry.
    bool Find(std::uint32_t Entry, int& Index);

    // Appends the record's strings in file order, unsorted, so that label
    // records can turn their stored indexes into entries.
    void Load(const TSSTRecord& aSSTRecord);
    // Puts the entries in the order they are saved in.
    void Sort();
    // Drops entries that no label record uses and puts the rest in order.
    void FixRefs();
    void SaveToStream(TOle2File& DataStream);
    std::int64_t TotalSize() const;
    // Bytes of the entry buffer in use.
    std::uint32_t UsedSize() const { return MemSST.UsedSize(); }

    // Fields of the entry at a buffer offset.
    std::uint32_t References(std::uint32_t Entry) const;
    void AddReference(std::uint32_t Entry, int Delta);
    // Gives back one reference; for destructors, so it never raises.
    void Release(std::uint32_t Entry) noexcept;
    std::uint32_t SavedIndex(std::uint32_t Entry) const;
    std::u16string Text(std::uint32_t Entry) const;
    // The same text in UTF-8, read without a 16-bit copy when it is stored
    // in 8-bit characters.
    std::string Utf8Text(std::uint32_t Entry) const;
    TRTFRunList Runs(std::uint32_t Entry) const;

private:
    class TSSTWriter;

    // Where a string of the last SST written starts: its stream position
    // and its offset inside its SST or CONTINUE record.
    struct TStringStart {
        std::uint32_t StreamPos = 0;
        std::uint16_t RecordOffset = 0;
    };

    void WriteExtSST(TOle2File& DataStream) const;

    std::uint32_t PackSSTEntry(std::u16string_view s, const TRTFRunList& RTFRuns);
    std::uint32_t PackPlainEntry(std::u16string_view s);
    // A new entry of a string without runs: writes its length and option
    // byte, gives the entry's offset in Entry and where its Chars characters go.
    std::uint8_t* NewPlainEntry(std::size_t Chars, bool Wide, std::uint32_t& Entry);
    // The position of the string of the entry just packed, which is dropped
    // again when an equal one is there already; the string gains a reference.
    int AddPackedEntry(std::uint32_t Entry);
    // Puts an entry after the last position, noting whether the positions
    // are still in the order they are saved in.
    void AppendItem(std::uint32_t Entry);
    // A new entry of StringSize string bytes after its header, whose bytes the caller writes.
    std::uint32_t NewEntry(std::size_t StringSize);
    std::uint32_t AppendEntry(std::span<const std::uint8_t> StringBytes);
    std::span<const std::uint8_t> GetEntry(std::uint32_t aEntry) const;
    std::int64_t SSTSize() const;
    std::int64_t ExtSSTSize() const;
    int StringsPerBucket() const;
    int Buckets() const;

    std::uint64_t HashOf(std::uint32_t Entry) const;
    void IndexItems();
    // The position of an entry equal to the one at Entry, whose string hashes
    // to Hash; -1 when there is none.
    int PositionOf(std::uint32_t Entry, std::uint64_t Hash);

    TMemSST MemSST;
    rtl::TLargeVector<std::uint32_t> FItems;
    // The start of the first string of each EXTSST bucket in the last SST
    // written: a few per table, so entries need not hold one each.
    std::vector<TStringStart> FBucketStarts;
    // The positions are in the order they are saved in.
    bool FSorted = true;
    // Hash of an entry's string to its position, while positions stay put.
    TSSTIndex FIndex;
    bool FIndexed = true;
};
