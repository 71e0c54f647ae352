// The shared string table: packed entries, sorted lookups, reference
// counts, and the SST and EXTSST writer.
#include "xlsAdapter/qorUXlsSST.h"

#include "platform/rtl/Strings.h"
#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsOtherRecords.h"
#include "xlsAdapter/qorUXlsStrings.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <utility>

using namespace xlsAdapter;

namespace {

// Where the parts of the string inside an entry lie.
struct TEntryLayout {
    std::uint16_t Chars = 0;
    std::uint8_t Options = 0;
    std::uint16_t RunCount = 0;
    std::uint32_t FarEastSize = 0;
    int CharsPos = 0;  // from the entry's start
    int Size = 0;      // the whole entry
    bool Wide() const { return (Options & 1) != 0; }
    bool Rich() const { return (Options & 8) != 0; }
    bool FarEast() const { return (Options & 4) != 0; }
};

TEntryLayout Layout(std::span<const std::uint8_t> Buffer, std::uint32_t Entry)
{
    TEntryLayout layout;
    std::int64_t pos = Entry + TSST::EntryHeaderSize;
    layout.Chars = GetWord(Buffer, pos);
    CheckRange(static_cast<std::int64_t>(Buffer.size()), pos + 2, 1);
    layout.Options = Buffer[static_cast<std::size_t>(pos + 2)];
    pos += 3;
    if (layout.Rich()) {
        layout.RunCount = GetWord(Buffer, pos);
        pos += 2;
    }
    if (layout.FarEast()) {
        layout.FarEastSize = GetCardinal(Buffer, pos);
        pos += 4;
    }
    layout.CharsPos = static_cast<int>(pos - Entry);
    const std::int64_t size = layout.CharsPos + static_cast<std::int64_t>(layout.Chars) * (layout.Wide() ? 2 : 1) +
                              4LL * layout.RunCount + layout.FarEastSize;
    CheckRange(static_cast<std::int64_t>(Buffer.size()), Entry, size);
    layout.Size = static_cast<int>(size);
    return layout;
}

// Entries order by size first, then by their string bytes: cheap to compare
// and the same for equal strings; not alphabetical.
int CompareSSTEntries(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = std::memcmp(a.data() + TSST::EntryHeaderSize, b.data() + TSST::EntryHeaderSize,
                              a.size() - TSST::EntryHeaderSize);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool IsAscii(std::string_view Text)
{
    return std::all_of(Text.begin(), Text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

constexpr int RecordBufferSize = 8228;  // a header and the largest record data
constexpr std::uint16_t SSTRecordId = 0x00FC;

} // namespace

// Fills records of at most 8,224 data bytes and hands each to the output,
// or only counts the bytes when there is none.
class TSST::TSSTWriter {
public:
    TSSTWriter(TOle2File* Out, std::int64_t Start) : FOut(Out), FOutPos(Start), FRecordStart(Start) {}

    std::int64_t Written() const { return FWritten; }

    void Begin(std::uint32_t TotalRefs, std::uint32_t Unique)
    {
        SetWord(FBuffer, 0, SSTRecordId);
        SetCardinal(FBuffer, 4, TotalRefs);
        SetCardinal(FBuffer, 8, Unique);
        FFill = 12;
    }

    // Writes one entry's string; gives where it starts.
    TStringStart WriteSSTEntry(std::span<const std::uint8_t> Entry, const TEntryLayout& Layout)
    {
        if (RecordBufferSize - FFill < 32)
            FlushSSTRecord();
        const TStringStart start{static_cast<std::uint32_t>(FOutPos + FFill),
                                 static_cast<std::uint16_t>(FOutPos + FFill - FRecordStart)};
        // Length, option byte, run count and far-east size stay together.
        int optionPos = FFill + 2;
        Put(Entry.subspan(EntryHeaderSize, static_cast<std::size_t>(Layout.CharsPos - EntryHeaderSize)));
        const std::uint8_t* chars = Entry.data() + Layout.CharsPos;
        int remaining = Layout.Chars;
        while (remaining > 0) {
            const int room = RecordBufferSize - FFill;
            const int asBytes = std::min(remaining, room);
            const int asWords = std::min(remaining, room / 2);
            int narrow = asBytes;
            if (Layout.Wide()) {
                narrow = 0;
                while (narrow < asBytes && chars[2 * narrow + 1] == 0)
                    ++narrow;
            }
            if (narrow < asWords) {
                FBuffer[optionPos] |= 1;
                Put({chars, static_cast<std::size_t>(2 * asWords)});
                chars += 2 * asWords;
                remaining -= asWords;
            } else {
                FBuffer[optionPos] &= ~1;
                for (int i = 0; i < narrow; ++i)
                    FBuffer[FFill + i] = Layout.Wide() ? chars[2 * i] : chars[i];
                FFill += narrow;
                chars += Layout.Wide() ? 2 * narrow : narrow;
                remaining -= narrow;
            }
            if (remaining > 0) {
                // Each CONTINUE that goes on with the characters starts with
                // an option byte of its own.
                FlushSSTRecord();
                optionPos = FFill++;
            }
        }
        const std::size_t tailStart = static_cast<std::size_t>(Layout.CharsPos) +
                                      static_cast<std::size_t>(Layout.Chars) * (Layout.Wide() ? 2 : 1);
        WriteSSTTail(Entry.subspan(tailStart));
        return start;
    }

    void Finish() { FlushSSTRecord(); }

private:
    void Put(std::span<const std::uint8_t> Bytes)
    {
        std::memcpy(FBuffer.data() + FFill, Bytes.data(), Bytes.size());
        FFill += static_cast<int>(Bytes.size());
    }

    // Runs and far-east data: whole runs per record, no option byte.
    void WriteSSTTail(std::span<const std::uint8_t> Bytes)
    {
        while (!Bytes.empty()) {
            const std::size_t room = static_cast<std::size_t>((RecordBufferSize - FFill) / 4 * 4);
            const std::size_t chunk = std::min(Bytes.size(), room);
            Put(Bytes.first(chunk));
            Bytes = Bytes.subspan(chunk);
            if (!Bytes.empty())
                FlushSSTRecord();
        }
    }

    // Writes the record in the buffer with its size, and starts a CONTINUE record.
    void FlushSSTRecord()
    {
        SetWord(FBuffer, 2, static_cast<std::uint16_t>(FFill - 4));
        if (FOut)
            FOut->WriteMem(FBuffer.data(), FFill);
        FOutPos += FFill;
        FWritten += FFill;
        FRecordStart = FOutPos;
        SetWord(FBuffer, 0, xlr::CONTINUE);
        FBuffer[4] = 0;
        FFill = 4;
    }

    TOle2File* FOut;
    std::int64_t FOutPos;
    std::int64_t FRecordStart;
    std::int64_t FWritten = 0;
    std::array<std::uint8_t, RecordBufferSize> FBuffer{};
    int FFill = 0;
};

std::uint32_t TMemSST::Extend(std::size_t Size)
{
    assert(FUsed + Size <= 0xFFFFFFFFu);
    const std::size_t needed = FUsed + Size;
    if (needed > FCapacity) {
        const std::size_t capacity = std::max({needed, 2 * FCapacity, std::size_t{4096}});
        rtl::TLargeArray<std::uint8_t> grown(capacity);
        if (FUsed > 0)
            std::memcpy(grown.get(), FData.get(), FUsed);
        FData = std::move(grown);
        FCapacity = capacity;
    }
    const std::uint32_t start = FUsed;
    FUsed = static_cast<std::uint32_t>(needed);
    return start;
}

void TMemSST::Shrink(std::uint32_t Size)
{
    assert(Size <= FUsed);
    FUsed = Size;
}

std::span<const std::uint8_t> TSST::GetEntry(std::uint32_t aEntry) const
{
    const auto used = MemSST.Used();
    return used.subspan(aEntry, static_cast<std::size_t>(Layout(used, aEntry).Size));
}

std::uint32_t TSST::NewEntry(std::size_t StringSize)
{
    if (MemSST.UsedSize() + EntryHeaderSize + StringSize > 0xFFFFFFFFu)
        ExcelError(msg::TooManyEntries, static_cast<int>(FItems.size()), static_cast<int>(FItems.size()));
    const std::uint32_t entry = MemSST.Extend(EntryHeaderSize + StringSize);
    std::fill_n(MemSST.Used().begin() + entry, EntryHeaderSize, 0);
    return entry;
}

std::uint32_t TSST::AppendEntry(std::span<const std::uint8_t> StringBytes)
{
    const std::uint32_t entry = NewEntry(StringBytes.size());
    std::copy(StringBytes.begin(), StringBytes.end(), MemSST.Used().begin() + entry + EntryHeaderSize);
    return entry;
}

std::uint32_t TSST::PackSSTEntry(std::u16string_view s, const TRTFRunList& RTFRuns)
{
    if (RTFRuns.empty())
        return PackPlainEntry(s);
    TExcelString text(2, s);
    if (RTFRuns.size() > 0xFFFF)
        ExcelError(msg::InvalidStringRecord);
    text.OptionFlags |= 8;
    text.NumberRichTextFormats = static_cast<std::uint16_t>(RTFRuns.size());
    text.RichTextFormats.resize(4 * RTFRuns.size());
    for (std::size_t i = 0; i < RTFRuns.size(); ++i) {
        SetWord(text.RichTextFormats, static_cast<std::int64_t>(4 * i), RTFRuns[i].FirstChar);
        SetWord(text.RichTextFormats, static_cast<std::int64_t>(4 * i + 2), RTFRuns[i].FontIndex);
    }
    ByteArray bytes(static_cast<std::size_t>(text.TotalSize()));
    text.CopyToPtr(bytes, 0);
    return AppendEntry(bytes);
}

std::uint8_t* TSST::NewPlainEntry(std::size_t Chars, bool Wide, std::uint32_t& Entry)
{
    if (Chars > 0xFFFF)
        ExcelError(msg::InvalidStringRecord);
    Entry = NewEntry(3 + Chars * (Wide ? 2 : 1));
    std::uint8_t* out = MemSST.Used().data() + Entry + EntryHeaderSize;
    *out++ = static_cast<std::uint8_t>(Chars);
    *out++ = static_cast<std::uint8_t>(Chars >> 8);
    *out++ = Wide ? 1 : 0;
    return out;
}

// Most strings have no runs: their bytes (length, options, characters of one or two bytes) are
// written straight into the entry, as the string record writes them.
std::uint32_t TSST::PackPlainEntry(std::u16string_view s)
{
    const bool wide = IsWideText(s);
    std::uint32_t entry = 0;
    std::uint8_t* out = NewPlainEntry(s.size(), wide, entry);
    for (const char16_t c : s) {
        *out++ = static_cast<std::uint8_t>(c);
        if (wide)
            *out++ = static_cast<std::uint8_t>(c >> 8);
    }
    return entry;
}

std::uint64_t TSST::HashOf(std::uint32_t Entry) const
{
    const auto bytes = GetEntry(Entry).subspan(EntryHeaderSize);
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::size_t TSSTIndex::CapacityFor(std::size_t Positions)
{
    std::size_t capacity = 16;
    while (capacity - capacity / 4 < Positions) capacity *= 2;
    return capacity;
}

void TSSTIndex::Clear(std::size_t Expected)
{
    FUsed = 0;
    FSlots.clear();
    Rehash(CapacityFor(Expected));
}

void TSSTIndex::Rehash(std::size_t Capacity)
{
    const rtl::TLargeVector<TSlot> old = std::exchange(FSlots, rtl::TLargeVector<TSlot>(Capacity));
    const std::size_t mask = Capacity - 1;
    // Each slot read in order lands at its old place or one old capacity
    // further on, so the new array is written in two sweeps, not at random.
    for (const TSlot& slot : old) {
        if (slot.Occupant == 0) continue;
        std::size_t i = slot.Tag & mask;
        while (FSlots[i].Occupant != 0) i = (i + 1) & mask;
        FSlots[i] = slot;
    }
}

void TSSTIndex::Insert(std::uint64_t Hash, int Position)
{
    if (FSlots.size() - FSlots.size() / 4 < FUsed + 1) Rehash(CapacityFor(FUsed + 1));
    const std::size_t mask = FSlots.size() - 1;
    std::size_t i = TagOf(Hash) & mask;
    while (FSlots[i].Occupant != 0) i = (i + 1) & mask;
    FSlots[i] = {TagOf(Hash), static_cast<std::uint32_t>(Position) + 1};
    ++FUsed;
}

void TSST::IndexItems()
{
    FIndex.Clear(FItems.size());
    for (std::size_t i = 0; i < FItems.size(); ++i)
        FIndex.Insert(HashOf(FItems[i]), static_cast<int>(i));
    FIndexed = true;
}

int TSST::PositionOf(std::uint32_t Entry, std::uint64_t Hash)
{
    if (!FIndexed) IndexItems();
    const auto wanted = GetEntry(Entry);
    return FIndex.Find(Hash, [&](int Position) {
        return CompareSSTEntries(GetEntry(FItems[static_cast<std::size_t>(Position)]), wanted) == 0;
    });
}

bool TSST::Find(std::uint32_t Entry, int& Index)
{
    const int found = PositionOf(Entry, HashOf(Entry));
    Index = found >= 0 ? found : Count();
    return found >= 0;
}

int TSST::AddString(std::u16string_view s, const TRTFRunList& RTFRuns)
{
    return AddPackedEntry(PackSSTEntry(s, RTFRuns));
}

int TSST::AddUtf8String(std::string_view Text, const TRTFRunList& RTFRuns)
{
    if (!RTFRuns.empty() || !IsAscii(Text))
        return AddString(rtl::Utf8ToUtf16(Text), RTFRuns);
    // ASCII bytes are already the 8-bit characters of an entry.
    std::uint32_t entry = 0;
    std::uint8_t* out = NewPlainEntry(Text.size(), false, entry);
    std::memcpy(out, Text.data(), Text.size());
    return AddPackedEntry(entry);
}

int TSST::AddPackedEntry(std::uint32_t Entry)
{
    // One hash serves the lookup and, for a new string, its place in the index.
    const std::uint64_t hash = HashOf(Entry);
    if (const int found = PositionOf(Entry, hash); found >= 0) {
        MemSST.Shrink(Entry);  // the packed copy, the last entry, is abandoned
        AddReference(FItems[static_cast<std::size_t>(found)], 1);
        return found;
    }
    const int index = Count();
    AppendItem(Entry);
    FIndex.Insert(hash, index);
    AddReference(Entry, 1);
    return index;
}

void TSST::AppendItem(std::uint32_t Entry)
{
    // The order comes once, before saving, and only when needed: texts read
    // from a saved table, and many a column of generated ones, arrive in it.
    if (FSorted && !FItems.empty() && CompareSSTEntries(GetEntry(FItems.back()), GetEntry(Entry)) > 0)
        FSorted = false;
    FItems.push_back(Entry);
}

namespace {

// The bytes of the string at Pos of Record when it lies there whole and has neither rich runs nor
// far-east data, as most strings do: they are already an entry's string bytes. Empty otherwise.
std::span<const std::uint8_t> WholePlainString(const TBaseRecord& Record, int Pos)
{
    const std::span<const std::uint8_t> data(Record.Data);
    constexpr std::size_t HeadSize = 3;
    if (Pos < 0 || static_cast<std::size_t>(Pos) + HeadSize > data.size())
        return {};
    const std::uint8_t options = data[static_cast<std::size_t>(Pos) + 2];
    constexpr std::uint8_t RichOrFarEast = 8 | 4;
    if (options & RichOrFarEast)
        return {};
    const std::size_t size = HeadSize + static_cast<std::size_t>(GetWord(data, Pos)) * (options & 1 ? 2 : 1);
    if (static_cast<std::size_t>(Pos) + size > data.size())
        return {};
    return data.subspan(static_cast<std::size_t>(Pos), size);
}

} // namespace

void TSST::Load(const TSSTRecord& aSSTRecord)
{
    const TBaseRecord* record = &aSSTRecord;
    int pos = 8;
    // Each string takes at least 3 bytes, so a count larger than the data
    // ends at the first string that is not there.
    for (std::uint32_t i = 0; i < aSSTRecord.Count; ++i) {
        if (const auto whole = WholePlainString(*record, pos); !whole.empty()) {
            AppendItem(AppendEntry(whole));
            pos += static_cast<int>(whole.size());
            continue;
        }
        const TExcelString text(2, record, pos);
        ByteArray bytes(static_cast<std::size_t>(text.TotalSize()));
        text.CopyToPtr(bytes, 0);
        AppendItem(AppendEntry(bytes));
    }
    FIndexed = false;
}

namespace {

// An entry's place in the order of CompareSSTEntries, read once: its size
// and its first string bytes as two numbers that compare as the bytes do,
// so that most comparisons touch neither the entry buffer nor its layout.
struct TSortKey {
    std::uint64_t Head[2] = {0, 0};
    std::uint32_t Size = 0;
    std::uint32_t Entry = 0;
};

constexpr std::size_t SortKeyHeadBytes = sizeof(TSortKey::Head);

TSortKey SortKeyOf(std::span<const std::uint8_t> Entry, std::uint32_t Offset)
{
    TSortKey key;
    key.Size = static_cast<std::uint32_t>(Entry.size());
    key.Entry = Offset;
    const auto bytes = Entry.subspan(TSST::EntryHeaderSize);
    for (std::size_t i = 0; i < std::min(bytes.size(), SortKeyHeadBytes); ++i)
        key.Head[i / 8] |= static_cast<std::uint64_t>(bytes[i]) << (8 * (7 - i % 8));
    return key;
}

} // namespace

void TSST::Sort()
{
    FIndexed = false;
    FSorted = true;
    std::vector<TSortKey> keys;
    keys.reserve(FItems.size());
    for (const std::uint32_t entry : FItems) keys.push_back(SortKeyOf(GetEntry(entry), entry));
    // Entries of one size whose heads are equal compare the rest of their
    // bytes. Equal strings (a file may hold some twice) keep their order,
    // so that a saved workbook saves again to the same bytes: entries are
    // only ever appended, so that order is the order of their offsets, and
    // sorting in place needs no second array of keys.
    const std::uint8_t* buffer = MemSST.Used().data();
    std::sort(keys.begin(), keys.end(), [buffer](const TSortKey& a, const TSortKey& b) {
        if (a.Size != b.Size) return a.Size < b.Size;
        if (a.Head[0] != b.Head[0]) return a.Head[0] < b.Head[0];
        if (a.Head[1] != b.Head[1]) return a.Head[1] < b.Head[1];
        const std::size_t skip = EntryHeaderSize + SortKeyHeadBytes;
        if (a.Size > skip)
            if (const int c = std::memcmp(buffer + a.Entry + skip, buffer + b.Entry + skip, a.Size - skip); c != 0)
                return c < 0;
        return a.Entry < b.Entry;
    });
    for (std::size_t i = 0; i < keys.size(); ++i) FItems[i] = keys[i].Entry;
}

void TSST::FixRefs()
{
    std::erase_if(FItems, [this](std::uint32_t entry) { return References(entry) == 0; });
    FIndexed = false;
    if (!FSorted) Sort();
}

std::uint32_t TSST::References(std::uint32_t Entry) const
{
    return GetCardinal(MemSST.Used(), Entry);
}

void TSST::AddReference(std::uint32_t Entry, int Delta)
{
    const std::int64_t refs = static_cast<std::int64_t>(References(Entry)) + Delta;
    SetCardinal(MemSST.Used(), Entry, static_cast<std::uint32_t>(std::max<std::int64_t>(refs, 0)));
}

void TSST::Release(std::uint32_t Entry) noexcept
{
    if (static_cast<std::uint64_t>(Entry) + 4 > MemSST.UsedSize())
        return;
    std::uint8_t* refs = MemSST.Used().data() + Entry;
    std::uint32_t count = refs[0] | (refs[1] << 8) | (refs[2] << 16) | (static_cast<std::uint32_t>(refs[3]) << 24);
    if (count > 0)
        --count;
    for (int i = 0; i < 4; ++i)
        refs[i] = static_cast<std::uint8_t>(count >> (8 * i));
}

std::uint32_t TSST::SavedIndex(std::uint32_t Entry) const
{
    return GetCardinal(MemSST.Used(), Entry + 4);
}

std::u16string TSST::Text(std::uint32_t Entry) const
{
    const auto bytes = GetEntry(Entry);
    const TEntryLayout layout = Layout(bytes, 0);
    std::u16string text(layout.Chars, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = layout.Wide() ? GetWord(bytes, layout.CharsPos + 2 * static_cast<std::int64_t>(i))
                                : bytes[layout.CharsPos + i];
    return text;
}

std::string TSST::Utf8Text(std::uint32_t Entry) const
{
    const auto buffer = MemSST.Used();
    const TEntryLayout layout = Layout(buffer, Entry);
    if (layout.Wide())
        return rtl::Utf16ToUtf8(Text(Entry));
    // 8-bit characters are the first 256 code points; most texts are ASCII,
    // whose bytes are their UTF-8.
    const auto chars = buffer.subspan(Entry + static_cast<std::size_t>(layout.CharsPos), layout.Chars);
    const std::string_view text(reinterpret_cast<const char*>(chars.data()), chars.size());
    return IsAscii(text) ? std::string(text) : rtl::Latin1ToUtf8(text);
}

TRTFRunList TSST::Runs(std::uint32_t Entry) const
{
    const auto bytes = GetEntry(Entry);
    const TEntryLayout layout = Layout(bytes, 0);
    TRTFRunList runs(layout.RunCount);
    const std::int64_t start = layout.CharsPos + static_cast<std::int64_t>(layout.Chars) * (layout.Wide() ? 2 : 1);
    for (std::size_t i = 0; i < runs.size(); ++i)
        runs[i] = {GetWord(bytes, start + 4 * static_cast<std::int64_t>(i)),
                   GetWord(bytes, start + 4 * static_cast<std::int64_t>(i) + 2)};
    return runs;
}

void TSST::SaveToStream(TOle2File& DataStream)
{
    std::uint32_t totalRefs = 0;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        SetCardinal(MemSST.Used(), FItems[i] + 4, static_cast<std::uint32_t>(i));
        totalRefs += References(FItems[i]);
    }
    TSSTWriter writer(&DataStream, DataStream.Position());
    writer.Begin(totalRefs, static_cast<std::uint32_t>(FItems.size()));
    const std::size_t perBucket = static_cast<std::size_t>(StringsPerBucket());
    FBucketStarts.clear();
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        const auto bytes = GetEntry(FItems[i]);
        const TStringStart start = writer.WriteSSTEntry(bytes, Layout(bytes, 0));
        if (i % perBucket == 0)
            FBucketStarts.push_back(start);
    }
    writer.Finish();
    WriteExtSST(DataStream);
}

std::int64_t TSST::SSTSize() const
{
    TSSTWriter writer(nullptr, 0);
    writer.Begin(0, 0);
    for (std::uint32_t entry : FItems) {
        const auto bytes = GetEntry(entry);
        writer.WriteSSTEntry(bytes, Layout(bytes, 0));
    }
    writer.Finish();
    return writer.Written();
}

int TSST::StringsPerBucket() const
{
    return std::max(Count() / 128 + 1, 8);
}

int TSST::Buckets() const
{
    return FItems.empty() ? 0 : (Count() - 1) / StringsPerBucket() + 1;
}

std::int64_t TSST::ExtSSTSize() const
{
    return 6 + 8LL * Buckets();
}

std::int64_t TSST::TotalSize() const
{
    return SSTSize() + ExtSSTSize();
}

void TSST::WriteExtSST(TOle2File& DataStream) const
{
    assert(FBucketStarts.size() == static_cast<std::size_t>(Buckets()));
    DataStream.WriteHeader(xlr::EXTSST, static_cast<std::uint16_t>(2 + 8 * Buckets()));
    DataStream.Write16(static_cast<std::uint16_t>(StringsPerBucket()));
    for (const TStringStart& start : FBucketStarts) {
        DataStream.Write32(start.StreamPos);
        DataStream.Write16(start.RecordOffset);
        DataStream.Write16(0);
    }
}
