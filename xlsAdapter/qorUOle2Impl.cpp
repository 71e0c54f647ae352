// Opening a compound file and reading its streams.
#include "xlsAdapter/qorUOle2Impl.h"

#include "platform/classes/Streams.h"

#include <algorithm>
#include <cstring>

using namespace xlsAdapter;

// Opens a compound file through its sector tables and gives sequential reads of one selected
// stream at a time. The constructor checks the header, then loads the FAT, the mini-FAT and the
// root entry, in that order because each step needs the ones before. SelectStream resolves a
// stream's whole chain up front, and ReadMem turns positions into sectors through it. Sector loads
// share one SectorBuffer, and FLoadedUnit records which piece of the stream it holds, so it must
// be reset whenever another sector is loaded. The encryption methods here only throw.
bool TEncryptionEngine::CheckHash(std::u16string_view) { throw EAbstractError("Abstract error"); }
void TEncryptionEngine::Decode(std::span<std::uint8_t>, std::int64_t) { throw EAbstractError("Abstract error"); }
void TEncryptionEngine::Encode(std::span<std::uint8_t>, std::int64_t) { throw EAbstractError("Abstract error"); }
ByteArray TEncryptionEngine::GetFilePassRecord() { throw EAbstractError("Abstract error"); }
int TEncryptionEngine::GetFilePassRecordLen() { throw EAbstractError("Abstract error"); }

namespace {

// Rounds up to whole sectors: with a shift of 9, 512 bytes need 1 sector, 513 need 2 and 0 need
// none.
std::int64_t SectorsFor(std::int64_t bytes, int shift)
{
    return (bytes + (std::int64_t{1} << shift) - 1) >> shift;
}

} // namespace

TOle2File::TOle2File(TStream& aStream, bool AvoidExceptions) : FStream(&aStream)
{
    const std::int64_t start = aStream.Position();
    FHeader = std::make_unique<TOle2Header>(aStream);
    if (FHeader->NotXls97) {
        FNotXls97 = true;
        // The stream is rewound to where it was, so the caller can try another format on it. The
        // object then has no SectorBuffer, tables or ROOT, only FNotXls97 set.
        if (AvoidExceptions) {
            aStream.SetPosition(start);
            return;
        }
        ExcelError(msg::FileIsInvalid, FileName());
    }
    SectorBuffer = std::make_unique<TSectorBuffer>(*FHeader, *FStream);
    const std::int64_t sectors = SectorsInFile();
    // These counts come from the file. LoadFAT reserves memory from one of them, so they are held
    // against the real number of sectors before any table is loaded.
    const auto checkCount = [sectors](std::uint32_t count, const char* what) {
        if (count > sectors)
            ExcelError(msg::BadSectorCount, count, what, static_cast<long long>(sectors));
    };
    checkCount(FHeader->csectFat(), "FAT");
    checkCount(FHeader->csectDif(), "FAT index");
    checkCount(FHeader->csectMiniFat(), "mini-FAT");
    LoadFAT();
    LoadMiniFAT();
    // The root entry is the first entry of the directory; its chain is the
    // mini stream.
    std::vector<std::uint8_t> sector(FHeader->SectorSize);
    ReadSector(FHeader->sectDirStart(), sector.data());
    ROOT = std::make_unique<TOle2Directory>(sector);
}

std::string TOle2File::FileName() const
{
    const auto* file = dynamic_cast<const TFileStream*>(FStream);
    return file ? file->FileName() : std::string();
}

TOle2File::~TOle2File()
{
    try {
        FinishWrite();
    } catch (const std::exception&) {
        // Destructors must not throw; FinishWrite reports to callers that ask.
    }
}

std::int64_t TOle2File::SectorsInFile() const
{
    // A partial last sector counts as one. If sector 0 starts at byte 512, a size of 1600 leaves
    // 1088 bytes, which is 3 sectors of 512.
    const std::int64_t bytes = SectorBuffer->FileSize() - FHeader->SectToStPos(0);
    return bytes <= 0 ? 0 : SectorsFor(bytes, FHeader->uSectorShift);
}

void TOle2File::ReadSector(std::uint32_t Sect, std::uint8_t* Buffer)
{
    const std::int64_t sectors = SectorsInFile();
    if (Sect >= sectors)
        ExcelError(msg::SectorOutsideFile, Sect, static_cast<long long>(sectors));
    // Load replaces the bytes FLoadedUnit points to. Without the reset, the short path of ReadMem
    // would hand out this sector as stream data.
    FLoadedUnit = {};
    SectorBuffer->Load(Sect);
    std::memcpy(Buffer, SectorBuffer->Data(), FHeader->SectorSize);
}

void TOle2File::LoadFAT()
{
    const std::uint32_t perSector = FHeader->EntriesPerSector();
    FAT.Entries.reserve(static_cast<std::size_t>(FHeader->csectFat()) * perSector);
    std::int64_t fatSectorsRead = 0;

    std::array<std::uint8_t, HeaderSize - HeaderKeptBytes> headerList{};
    FStream->SetPosition(FHeader->StartOfs + HeaderKeptBytes);
    ReadZeroFilled(*FStream, headerList.data(), headerList.size());
    // The list in the header comes first, then the FAT index sectors in chain order. A sector's
    // number is its index in FAT.Entries, so this order must be kept.
    AddFatSectors(headerList, fatSectorsRead);

    std::vector<std::uint8_t> sector(FHeader->SectorSize);
    std::vector<bool> visited(static_cast<std::size_t>(SectorsInFile()));
    std::uint32_t difSect = FHeader->sectDifStart();
    for (std::uint32_t i = 0; i < FHeader->csectDif(); ++i) {
        if (difSect == ENDOFCHAIN)
            ExcelError(msg::ErrExcelInvalid);
        if (difSect < visited.size()) {
            if (visited[difSect])
                ExcelError(msg::ChainLoops, std::string("the FAT index"), difSect);
            visited[difSect] = true;
        }
        ReadSector(difSect, sector.data());
        // The last 4 bytes of an index sector are the number of the next one, so a 512-byte sector
        // lists (512 - 4) / 4 = 127 FAT sectors.
        AddFatSectors(std::span(sector).first(FHeader->SectorSize - 4), fatSectorsRead);
        difSect = GetCardinal(sector, FHeader->SectorSize - 4);
    }
}

void TOle2File::AddFatSectors(std::span<const std::uint8_t> List, std::int64_t& FatSectorsRead)
{
    const std::uint32_t perSector = FHeader->EntriesPerSector();
    // A FAT needs no more entries than the file has sectors, plus the unused
    // slots of the header list; more means a hostile count.
    const std::int64_t maxEntries = (SectorsInFile() + HeaderFatSlots + 1) * std::int64_t{perSector};
    std::vector<std::uint8_t> sector(FHeader->SectorSize);
    for (std::size_t pos = 0; pos + 4 <= List.size(); pos += 4) {
        if (FatSectorsRead >= FHeader->csectFat())
            return;
        const std::uint32_t sect = GetCardinal(List, static_cast<std::int64_t>(pos));
        if (sect == ENDOFCHAIN)
            return;
        if (FAT.Count() + perSector > maxEntries)
            ExcelError(msg::ErrExcelInvalid);
        // An unused slot still takes up its share of entries so that later ones keep their index:
        // with 128 entries a sector, slot 2 covers sectors 256 to 383. It does not count as a FAT
        // sector read.
        if (sect == FREESECT) {
            FAT.Entries.insert(FAT.Entries.end(), perSector, FREESECT);
            continue;
        }
        ReadSector(sect, sector.data());
        for (std::uint32_t i = 0; i < perSector; ++i)
            FAT.Entries.push_back(GetCardinal(sector, 4 * i));
        ++FatSectorsRead;
    }
}

void TOle2File::LoadMiniFAT()
{
    const std::uint32_t count = FHeader->csectMiniFat();
    if (count == 0)
        return;
    const std::vector<std::uint32_t> chain = FAT.Chain(FHeader->sectMiniFatStart(), count, "the mini-FAT");
    if (chain.size() < count)
        ExcelError(msg::ErrExcelInvalid);
    std::vector<std::uint8_t> sector(FHeader->SectorSize);
    for (std::uint32_t sect : chain) {
        ReadSector(sect, sector.data());
        for (std::uint32_t i = 0; i < FHeader->EntriesPerSector(); ++i)
            MiniFAT.Entries.push_back(GetCardinal(sector, 4 * i));
    }
}

std::vector<std::uint32_t> TOle2File::DirectoryChain() const
{
    return FAT.Chain(FHeader->sectDirStart(), -1, "the directory");
}

void TOle2File::RefuseRead(std::u16string_view StreamName) const
{
    ExcelError(msg::InvalidOle2Stream, NarrowName(StreamName));
}

std::unique_ptr<TOle2Directory> TOle2File::FindDir(std::u16string_view DirName)
{
    std::vector<std::uint8_t> sector(FHeader->SectorSize);
    // The directory is searched in stored order, not through its tree links, and the first match
    // wins whatever its type; SelectStream tests the type.
    for (std::uint32_t sect : DirectoryChain()) {
        ReadSector(sect, sector.data());
        for (std::uint32_t pos = 0; pos < FHeader->SectorSize; pos += DirEntrySize)
            if (SameTextAscii(TOle2Directory::GetName(sector, pos), DirName))
                return std::make_unique<TOle2Directory>(std::span(sector).subspan(pos, DirEntrySize));
    }
    return nullptr;
}

std::vector<TOle2File::TStreamInfo> TOle2File::ListEntries()
{
    CheckReadable();
    std::vector<TStreamInfo> entries;
    std::vector<std::uint8_t> sector(FHeader->SectorSize);
    for (std::uint32_t sect : DirectoryChain()) {
        ReadSector(sect, sector.data());
        for (std::uint32_t pos = 0; pos < FHeader->SectorSize; pos += DirEntrySize) {
            const STGTY type = TOle2Directory::GetType(sector, pos);
            if (type != STGTY_INVALID)
                entries.push_back({TOle2Directory::GetName(sector, pos), type, TOle2Directory::GetSize(sector, pos)});
        }
    }
    return entries;
}

const std::vector<std::uint32_t>& TOle2File::MiniStreamChain()
{
    if (!FMiniStreamChainLoaded) {
        const std::int64_t needed = SectorsFor(ROOT->ulSize, FHeader->uSectorShift);
        FMiniStreamChain = FAT.Chain(ROOT->SectStart(), needed, "the mini stream");
        if (static_cast<std::int64_t>(FMiniStreamChain.size()) < needed)
            ExcelError(msg::ChainTooShort, std::string("the mini stream"),
                       static_cast<long long>(FMiniStreamChain.size()) << FHeader->uSectorShift,
                       static_cast<long long>(ROOT->ulSize));
        FMiniStreamChainLoaded = true;
    }
    return FMiniStreamChain;
}

void TOle2File::SelectStream(std::u16string_view StreamName)
{
    CheckReadable(StreamName);
    // The old selection is dropped before the search and the new one is stored only after all
    // checks, so a failure from here on leaves no stream selected.
    DIR.reset();
    FDirChain.clear();
    FLoadedUnit = {};
    StreamPos = 0;
    std::unique_ptr<TOle2Directory> entry = FindDir(StreamName);
    if (!entry)
        ExcelError(msg::FileIsInvalid, FileName());
    const std::string name = NarrowName(StreamName);
    if (entry->Type() != STGTY_STREAM)
        ExcelError(msg::NotAStream, name);
    // Small streams live in the mini stream. With a cutoff of 4096, 4095 bytes use mini sectors
    // and 4096 use normal ones; the shift then sets the unit that chain entries and positions are
    // counted in.
    FDirInMiniStream = entry->ulSize < FHeader->ulMiniSectorCutoff;
    const int shift = FDirInMiniStream ? FHeader->uMiniSectorShift : FHeader->uSectorShift;
    const std::int64_t needed = SectorsFor(entry->ulSize, shift);
    std::vector<std::uint32_t> chain = FDirInMiniStream ? MiniFAT.Chain(entry->SectStart(), needed, name.c_str())
                                                        : FAT.Chain(entry->SectStart(), needed, name.c_str());
    if (static_cast<std::int64_t>(chain.size()) < needed)
        ExcelError(msg::ChainTooShort, name, static_cast<long long>(chain.size()) << shift,
                   static_cast<long long>(entry->ulSize));
    if (FDirInMiniStream) {
        // ReadMem uses these numbers to index the mini stream chain, so they are checked here.
        // With 512-byte sectors and 64-byte mini sectors, 5 sectors hold 5 << 3 = 40, and 39 is
        // the last number allowed.
        const std::int64_t miniSectors = static_cast<std::int64_t>(MiniStreamChain().size())
                                         << (FHeader->uSectorShift - FHeader->uMiniSectorShift);
        for (std::uint32_t mini : chain)
            if (mini >= miniSectors)
                ExcelError(msg::SectorOutsideFat, mini, static_cast<long long>(miniSectors));
    }
    FDirChain = std::move(chain);
    DIR = std::move(entry);
}

void TOle2File::ReadMem(void* aBuffer, std::int64_t Count)
{
    // Requests that fit in the unit already loaded are served by one copy, with no sector lookup.
    // Comparing Count with End - StreamPos also fails when the position is past the unit.
    if (Count > 0 && StreamPos >= FLoadedUnit.Start && Count <= FLoadedUnit.End - StreamPos) {
        std::memcpy(aBuffer, FLoadedUnit.Data + (StreamPos - FLoadedUnit.Start), static_cast<std::size_t>(Count));
        StreamPos += Count;
        return;
    }
    CheckReadable();
    if (!DIR || Count <= 0)
        return;
    if (StreamPos + Count > DIR->ulSize)
        ExcelError(msg::EndOfStream, static_cast<long long>(StreamPos + Count - DIR->ulSize));
    auto* out = static_cast<std::uint8_t*>(aBuffer);
    std::int64_t position = StreamPos;
    std::int64_t copied = 0;
    const int shift = FDirInMiniStream ? FHeader->uMiniSectorShift : FHeader->uSectorShift;
    const std::int64_t unit = std::int64_t{1} << shift;
    while (copied < Count) {
        // Cleared before the load, so that an exception cannot leave it describing bytes that have
        // been replaced.
        FLoadedUnit = {};
        const std::uint32_t unitNo = FDirChain[static_cast<std::size_t>(position >> shift)];
        std::int64_t start = position & (unit - 1);
        if (FDirInMiniStream) {
            // Mini sector 21 with 8 to a sector lies in entry 21 >> 3 = 2 of the mini stream
            // chain, at place 21 & 7 = 5, which adds 5 << 6 = 320 to start.
            const int perSectorShift = FHeader->uSectorShift - FHeader->uMiniSectorShift;
            SectorBuffer->Load(MiniStreamChain()[unitNo >> perSectorShift]);
            start += static_cast<std::int64_t>(unitNo & ((1u << perSectorShift) - 1)) << shift;
        } else {
            SectorBuffer->Load(unitNo);
        }
        const std::int64_t unitStart = start - (position & (unit - 1));
        const std::int64_t unitEnd = unitStart + unit;
        const std::int64_t held = std::min(unitEnd, SectorBuffer->ValidBytes) - unitStart;
        FLoadedUnit = {SectorBuffer->Data() + unitStart, position - (position & (unit - 1)), 0};
        // The unit ends at the stream's end or at the bytes really held, so the short path cannot
        // return padding. For a stream of 5000 bytes, the 512-byte unit from 4608 ends at 5000,
        // not 5120.
        FLoadedUnit.End = std::min(FLoadedUnit.Start + std::max<std::int64_t>(held, 0), DIR->ulSize);
        copied += SectorBuffer->ReadMem(out, copied, start, Count - copied, unitEnd);
        position = StreamPos + copied;
    }
    // StreamPos moves only when the whole request is copied, so a failure half way leaves it where
    // it was.
    StreamPos = position;
}

void TOle2File::Read(ByteArray& aBuffer, std::int64_t Count)
{
    if (aBuffer.empty())
        return;
    ReadMem(aBuffer.data(), std::min<std::int64_t>(Count, static_cast<std::int64_t>(aBuffer.size())));
}

bool TOle2File::Eof()
{
    CheckReadable();
    return StreamPos >= Length();
}

// Only forward moves work. Bytes are read and thrown away, so going from 0 to 10000 takes reads of
// 4096, 4096 and 1808.
void TOle2File::SeekForward(std::int64_t Offset)
{
    if (Offset < StreamPos)
        ExcelError(msg::CantReadProperties);
    std::vector<std::uint8_t> scratch(4096);
    while (StreamPos < Offset)
        ReadMem(scratch.data(), std::min<std::int64_t>(Offset - StreamPos, static_cast<std::int64_t>(scratch.size())));
}
