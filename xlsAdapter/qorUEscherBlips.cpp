// The blip store, its entries and the property tables that refer to them.
#include "xlsAdapter/qorUEscherShapes.h"
#include "xlsAdapter/qorUXlsImages.h"



using namespace xlsAdapter;

namespace {

// Layout of an entry's Data: 36 bytes of entry head, the blip's own 8-byte record header, then the
// 16-byte identifier, so what follows the identifier starts at offset 60.
constexpr int BSEHeadSize = 36;
constexpr int BlipHeaderSize = 8;
constexpr int IdentifierSize = 16;
// Flags in a property's id; the low 14 bits are its number. With BlipIdBit alone the value is a
// position in the blip store, with ComplexBit it is the byte length of data kept behind the table.
// 0xC105 is property 0x0105 with both bits set.
constexpr std::uint16_t BlipIdBit = 0x4000, ComplexBit = 0x8000;
// The property that names the file a picture is read from.
constexpr std::uint16_t PictureFileNameId = 0x0105;

// Reads back the type byte that GraphicToBSE writes at offset 0 of an entry. Type 1, which it
// writes for an unknown picture, falls to the default.
TXlsImgTypes TypeOfBlip(std::uint8_t BlipType)
{
    switch (BlipType) {
    case 2: return xli_Emf;
    case 3: return xli_Wmf;
    case 5: return xli_Jpeg;
    case 6: return xli_Png;
    case 7: return xli_Bmp;
    default: return xli_Unknown;
    }
}

} // namespace

// ---------------------------------------------------------------------------

TEscherBStoreRecord::TEscherBStoreRecord(const TEscherRecordHeader& aEscherHeader,
                                         TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache,
                                         TEscherContainerRecord* aParent)
    : TEscherContainerRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent)
{
    if (!DwgGroupCache)
        return;
    // A drawing group has one store. A second one is refused, because property tables look their
    // pictures up through this single pointer.
    if (DwgGroupCache->BStore)
        ExcelError(msg::DuplicatedBStore);
    DwgGroupCache->BStore = this;
}

TEscherBStoreRecord::~TEscherBStoreRecord()
{
    // The entries go while the group cache still points to this store; the base destructor would
    // clear them only after this body has ended.
    ContainedRecords().Clear();
    if (DwgGroupCache && DwgGroupCache->BStore == this)
        DwgGroupCache->BStore = nullptr;
}

// Gives the entries their 1-based positions, the form in which property tables refer to them.
// Sorting, inserting and removing shift entries without touching BStorePos, so this has to run
// again before the positions are used. A record of another kind still takes up a position, which
// keeps the numbers in step with Entry.
void TEscherBStoreRecord::NumberEntries()
{
    for (int i = 0; i < ContainedRecords().Count(); ++i)
        if (auto* entry = dynamic_cast<TEscherBSERecord*>(ContainedRecords()[i]))
            entry->BStorePos = i + 1;
}

void TEscherBStoreRecord::SaveToStream(TOle2File& DataStream, TBreakList& BreakList)
{
    // Property tables write BStorePos when they are saved, so the numbers must be fresh by then; a
    // Release since the last numbering may have closed a gap.
    NumberEntries();
    TEscherContainerRecord::SaveToStream(DataStream, BreakList);
}

// BlipPos is 1-based: in a store of three, 1 to 3 are valid, while 0 and 4 give null. The 64-bit
// parameter lets a table's unsigned 32-bit value, even 0xFFFFFFFF, reach the range check without
// turning negative.
TEscherBSERecord* TEscherBStoreRecord::Entry(std::int64_t BlipPos) const
{
    if (BlipPos < 1 || BlipPos > ContainedRecords().Count())
        return nullptr;
    return dynamic_cast<TEscherBSERecord*>(ContainedRecords()[static_cast<int>(BlipPos - 1)]);
}

void TEscherBStoreRecord::AddRef(std::int64_t BlipPos)
{
    TEscherBSERecord* entry = Entry(BlipPos);
    if (!entry)
        ExcelError(msg::ErrExcelInvalid);
    entry->AddRef();
}

// Dropping the last reference deletes the entry, and the positions behind it then move down by
// one.
void TEscherBStoreRecord::Release(std::int64_t BlipPos)
{
    TEscherBSERecord* entry = Entry(BlipPos);
    if (!entry)
        ExcelError(msg::ErrExcelInvalid);
    TEscherBSERecord::Release(entry);
}

// ---------------------------------------------------------------------------

std::uint32_t TEscherBSERecord::References() const
{
    // The reference count is the 4-byte field at offset 24, so a body under 28 bytes has no room
    // for it and counts as 0.
    return Data.size() >= 28 ? GetCardinal(Data, 24) : 0;
}

void TEscherBSERecord::AddRef()
{
    if (Data.size() >= 28)
        SetCardinal(Data, 24, References() + 1);
}

// Static because the entry may be destroyed on the way: a count of 2 becomes 1 and the entry
// stays, a count of 1 or 0 takes it out of its parent's list, which owns it. Callers must not use
// the pointer afterwards unless they know that other references remain.
void TEscherBSERecord::Release(TEscherBSERecord* Entry)
{
    if (!Entry)
        return;
    if (Entry->References() > 1) {
        SetCardinal(Entry->Data, 24, Entry->References() - 1);
        return;
    }
    if (Entry->Data.size() >= 28)
        SetCardinal(Entry->Data, 24, 0);
    if (Entry->FParent)
        Entry->FParent->ContainedRecords().Remove(Entry);
}

// Orders entries by size and then by the 16-byte identifier at offsets 2 to 17, so AddBlip
// recognises a picture already stored. The reference count is left out on purpose of the
// comparison: a new entry with count 0 equals a stored one with count 5.
int TEscherBSERecord::CompareRec(const TEscherRecord& aRecord) const
{
    const auto* other = dynamic_cast<const TEscherBSERecord*>(&aRecord);
    if (!other)
        return TEscherDataRecord::CompareRec(aRecord);
    if (TotalDataSize != other->TotalDataSize)
        return TotalDataSize < other->TotalDataSize ? -1 : 1;
    // Bytes missing from a short body compare as 0, which keeps the order defined without reading
    // past the end.
    for (int i = 2; i < 2 + IdentifierSize; ++i) {
        const int a = i < static_cast<int>(Data.size()) ? Data[static_cast<std::size_t>(i)] : 0;
        const int b = i < static_cast<int>(other->Data.size()) ? other->Data[static_cast<std::size_t>(i)] : 0;
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

void TEscherBSERecord::CopyFromData(std::span<const std::uint8_t> BSEHeader, std::span<const std::uint8_t> BlipHeader,
                                    std::span<const std::uint8_t> BlipData)
{
    // The record header was built with the total size beforehand, so the three parts must add up
    // to exactly that or the saved length would not fit the body.
    if (static_cast<std::size_t>(TotalDataSize) != BSEHeader.size() + BlipHeader.size() + BlipData.size())
        ExcelError(msg::LogicalError);
    Data.assign(BSEHeader.begin(), BSEHeader.end());
    Data.insert(Data.end(), BlipHeader.begin(), BlipHeader.end());
    Data.insert(Data.end(), BlipData.begin(), BlipData.end());
    LoadedDataSize = TotalDataSize;
}

void TEscherBSERecord::SaveGraphicToStream(ByteArray& aData, TXlsImgTypes& aDataType) const
{
    if (Data.empty())
        ExcelError(msg::ErrProcessingEscher);
    aDataType = TypeOfBlip(Data[0]);
    // Metafiles start at 36 + 8 + 16 = 60. Jpeg, png and bitmap have one tag byte more and start
    // at 61. An unknown type is read like a metafile, and a body that ends right at the start
    // gives an empty picture.
    std::size_t from = BSEHeadSize + BlipHeaderSize + IdentifierSize;
    if (aDataType == xli_Jpeg || aDataType == xli_Png || aDataType == xli_Bmp)
        ++from;
    if (Data.size() < from)
        ExcelError(msg::ErrProcessingEscher);
    const std::span<const std::uint8_t> stored(Data.begin() + static_cast<std::ptrdiff_t>(from), Data.end());
    // A bitmap is stored without its file header.
    if (aDataType == xli_Bmp)
        aData = BmpFileOfDib(stored);
    else
        aData.assign(stored.begin(), stored.end());
}

// ---------------------------------------------------------------------------

TEscherOPTRecord::TEscherOPTRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                                   TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent)
{
    if (auto* shape = dynamic_cast<TEscherSpContainerRecord*>(aParent))
        shape->Opt = this;
}

TEscherOPTRecord::~TEscherOPTRecord()
{
    // The shape's pointer is cleared only if it still names this table, since a table created
    // later for the same shape may have taken its place.
    if (auto* shape = dynamic_cast<TEscherSpContainerRecord*>(FParent); shape && shape->Opt == this)
        shape->Opt = nullptr;
    // While the drawing as a whole is being destroyed the references are not given back, so the
    // plain entry pointers kept here are not followed.
    if (!DwgCache || DwgCache->Destroying)
        return;
    ReleaseBlips();
}

// Gives back one reference for each pointer in BlipPtr; a table that names the same entry in two
// properties holds two. Both lists are emptied, so a second call does nothing.
void TEscherOPTRecord::ReleaseBlips()
{
    if (BlipPtr.empty())
        return;
    for (TEscherBSERecord* entry : BlipPtr)
        TEscherBSERecord::Release(entry);
    BlipPtr.clear();
    BlipPos.clear();
    if (DwgCache && DwgCache->Blip)
        DwgCache->Blip->Remove(this);
}

// Reads the finished table and links its picture properties to store entries. It adds no
// references: a loaded entry brings its count in its own data, and CreateFromDataImg has counted
// through AddBlip before calling this.
void TEscherOPTRecord::AfterCreate()
{
    if (!DwgCache || !DwgCache->Blip)
        return;
    const int count = Instance();
    // The fixed part has 6 bytes per property, a 2-byte id and a 4-byte value, and the complex
    // data follows in property order. With four properties it starts at offset 24.
    std::int64_t complexAt = 6LL * count;
    bool namesPictureFile = false;
    for (int i = 0; i < count; ++i) {
        const int at = 6 * i;
        if (at + 6 > static_cast<int>(Data.size()))
            ExcelError(msg::ErrLoadingEscher);
        const std::uint16_t id = GetWord(Data, at);
        const std::uint32_t value = GetCardinal(Data, at + 2);
        if ((id & BlipIdBit) && !(id & ComplexBit)) {
            // A position outside the store names no picture and is kept as
            // it is.
            TEscherBSERecord* entry =
                DwgGroupCache && DwgGroupCache->BStore ? DwgGroupCache->BStore->Entry(value) : nullptr;
            if (entry) {
                // Registered with the first picture found, so a table with several pictures still
                // appears once in the cache.
                if (BlipPtr.empty())
                    DwgCache->Blip->Add(this);
                BlipPtr.push_back(entry);
                // The offset of the value, not of the property, is kept so that SaveToStream can
                // overwrite the position in place.
                BlipPos.push_back(at + 2);
            }
        }
        // The shape's name is stored as 16-bit characters with a closing one, which the loop
        // leaves out: a value of 8 means 4 characters, of which 3 are kept. A name that would run
        // past the end of Data is skipped without an error.
        if ((id & 0x3FFF) == 0x0380 && (id & ComplexBit)) {
            const std::int64_t chars = value / 2;
            if (complexAt + 2 * chars <= static_cast<std::int64_t>(Data.size())) {
                FShapeName.clear();
                for (std::int64_t c = 0; c + 1 < chars; ++c)
                    FShapeName += static_cast<char16_t>(GetWord(Data, complexAt + 2 * c));
            }
        }
        if ((id & 0x3FFF) == PictureFileNameId)
            namesPictureFile = true;
        // Complex data that is not read here must be stepped over too, or the next complex
        // property would be looked for in the wrong place.
        if (id & ComplexBit)
            complexAt += value;
    }
    // A table counts as linking a picture when it names a file and none of its positions led to a
    // store entry.
    FLinksPicture = namesPictureFile && BlipPtr.empty();
}

void TEscherOPTRecord::SaveToStream(TOle2File& DataStream, TBreakList& BreakList)
{
    if (BlipPtr.size() != BlipPos.size())
        ExcelError(msg::LogicalError);
    // The entries may have moved since the table was read, so the values are rewritten from the
    // pointers: a picture that was third and is now second gets 2.
    for (std::size_t i = 0; i < BlipPtr.size(); ++i)
        SetCardinal(Data, BlipPos[i], static_cast<std::uint32_t>(BlipPtr[i]->BStorePos));
    TEscherDataRecord::SaveToStream(DataStream, BreakList);
}

// Puts a picture into the store, or reuses the entry that already holds it, and returns the entry,
// which the store owns. With Count false the caller has to take the reference itself.
TEscherBSERecord* TEscherOPTRecord::AddBlip(std::span<const std::uint8_t> Data, TXlsImgTypes DataType,
                                                  bool Count)
{
    TEscherBStoreRecord* store = DwgGroupCache ? DwgGroupCache->BStore : nullptr;
    if (!store)
        ExcelError(msg::BStoreNil);
    auto entry = GraphicToBSE(Data, DataType, DwgGroupCache, DwgCache);
    int index = 0;
    TEscherBSERecord* used;
    if (store->ContainedRecords().Find(*entry, index)) {
        used = static_cast<TEscherBSERecord*>(store->ContainedRecords()[index]);
    } else {
        // The plain pointer is taken before the move, which leaves the unique pointer empty.
        // Inserting at the index Find gave keeps the list sorted.
        used = entry.get();
        store->ContainedRecords().Insert(index, std::move(entry));
    }
    if (Count)
        used->AddRef();
    // Needed even when the picture was already there, because Find may have sorted the store and
    // so changed the positions.
    store->NumberEntries();
    return used;
}

namespace {

ByteArray Properties(std::initializer_list<std::pair<std::uint16_t, std::uint32_t>> List)
{
    ByteArray body(List.size() * 6);
    int at = 0;
    for (const auto& [id, value] : List) {
        SetWord(body, at, id);
        SetCardinal(body, at + 2, value);
        at += 6;
    }
    return body;
}

// Count goes into the upper 12 bits of the first header word, where AfterCreate reads it back
// through Instance(); 4 gives 0x43. It can't be worked out from Body, which may also hold complex
// data. The caller runs AfterCreate once the values are final.
std::unique_ptr<TEscherOPTRecord> MakeTable(int Count, ByteArray Body, TEscherDwgGroupCache* aDwgGroupCache,
                                            TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
{
    const auto size = static_cast<std::int32_t>(Body.size());
    auto table = std::make_unique<TEscherOPTRecord>(
        TEscherRecordHeader{static_cast<std::uint16_t>((Count << 4) | 3), escher::OPT, size}, aDwgGroupCache,
        aDwgCache, aParent);
    table->Data = std::move(Body);
    table->LoadedDataSize = size;
    return table;
}

} // namespace

std::unique_ptr<TEscherOPTRecord> TEscherOPTRecord::CreateFromDataImg(std::span<const std::uint8_t> aPict,
                                                                      TXlsImgTypes aPicType,
                                                                      std::u16string_view PicName,
                                                                      TEscherDwgGroupCache* aDwgGroupCache,
                                                                      TEscherDwgCache* aDwgCache,
                                                                      TEscherContainerRecord* aParent)
{
    // The length of 0xC105 counts the closing zero: for the name "ab" it is (2 + 1) * 2 = 6, and
    // those bytes lie at offsets 24 to 29.
    ByteArray body = Properties({{0x4104, 0},
                                 {0xC105, static_cast<std::uint32_t>((PicName.size() + 1) * 2)},
                                 {0x01BF, 0x00010000},
                                 {0x03BF, 0x00080000}});
    for (char16_t c : PicName) {
        body.push_back(static_cast<std::uint8_t>(c));
        body.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    body.push_back(0);
    body.push_back(0);
    auto table = MakeTable(4, std::move(body), aDwgGroupCache, aDwgCache, aParent);
    TEscherBSERecord* entry = table->AddBlip(aPict, aPicType, true);
    // Offset 2 is the value of the first property, so 0x4104 must stay first in the list.
    // AfterCreate looks the entry up by this value and must therefore run later.
    SetCardinal(table->Data, 2, static_cast<std::uint32_t>(entry->BStorePos));
    table->AfterCreate();
    return table;
}

std::unique_ptr<TEscherOPTRecord> TEscherOPTRecord::CreateFromDataNote(TEscherDwgGroupCache* aDwgGroupCache,
                                                                       TEscherDwgCache* aDwgCache,
                                                                       TEscherContainerRecord* aParent)
{
    // The count must match the number of listed pairs, here 9, since AfterCreate walks that many
    // properties.
    auto table = MakeTable(9,
                           Properties({{0x0080, 0},
                                       {0x00BF, 0x00080008},
                                       {0x0158, 0},
                                       {0x0181, 0x08000050},
                                       {0x0183, 0x08000050},
                                       {0x01BF, 0x00110010},
                                       {0x0201, 0},
                                       {0x023F, 0x00030003},
                                       {0x03BF, 0x000A0002}}),
                           aDwgGroupCache, aDwgCache, aParent);
    table->AfterCreate();
    return table;
}

std::unique_ptr<TEscherOPTRecord> TEscherOPTRecord::CreateFromDataAutoFilter(TEscherDwgGroupCache* aDwgGroupCache,
                                                                             TEscherDwgCache* aDwgCache,
                                                                             TEscherContainerRecord* aParent)
{
    auto table = MakeTable(
        4, Properties({{0x007F, 0x01040104}, {0x00BF, 0x00080008}, {0x01FF, 0x00080000}, {0x03BF, 0x00020000}}),
        aDwgGroupCache, aDwgCache, aParent);
    table->AfterCreate();
    return table;
}

std::unique_ptr<TEscherOPTRecord> TEscherOPTRecord::GroupCreateFromData(TEscherDwgGroupCache* aDwgGroupCache,
                                                                        TEscherContainerRecord* aParent)
{
    auto table = MakeTable(3, Properties({{0x00BF, 0x00080008}, {0x0181, 0x08000009}, {0x01C0, 0x08000040}}),
                           aDwgGroupCache, nullptr, aParent);
    // With no drawing cache this returns at once, so a group's table holds no picture links.
    table->AfterCreate();
    return table;
}

// The new entry is counted before the old one is let go. When both are the same the counts stay as
// they are, as when a picture is replaced by itself.
void TEscherOPTRecord::ChangeRef(TEscherBSERecord* aBSE)
{
    if (BlipPtr.size() != 1)
        ExcelError(msg::ErrProcessingEscher);
    if (aBSE == BlipPtr[0])
        return;
    aBSE->AddRef();
    TEscherBSERecord::Release(BlipPtr[0]);
    BlipPtr[0] = aBSE;
}

void TEscherOPTRecord::ReplaceImg(std::span<const std::uint8_t> Data, TXlsImgTypes DataType)
{
    if (BlipPtr.size() != 1)
        ExcelError(msg::ErrProcessingEscher);
    // Not counted in AddBlip, because ChangeRef adds the reference; counting in both would keep
    // the entry alive after its last user is gone.
    ChangeRef(AddBlip(Data, DataType, false));
}

void TEscherOPTRecord::GetImageFromStream(ByteArray& Data, TXlsImgTypes& DataType) const
{
    if (BlipPtr.size() != 1)
        ExcelError(msg::ErrProcessingEscher);
    BlipPtr[0]->SaveGraphicToStream(Data, DataType);
}

// The anchor belongs to the record directly under the patriarch, not necessarily to this table's
// own parent. Null if there is no patriarch or that record is not a shape container, in which case
// the row and column read as 0 and SetAnchor does nothing.
TEscherClientAnchorRecord* TEscherOPTRecord::Anchor() const
{
    if (!Patriarch())
        return nullptr;
    auto* shape = dynamic_cast<TEscherSpContainerRecord*>(const_cast<TEscherOPTRecord*>(this)->FindRoot());
    return shape ? shape->ClientAnchor : nullptr;
}

TClientAnchor TEscherOPTRecord::GetAnchor() const
{
    const TEscherClientAnchorRecord* anchor = Anchor();
    return anchor ? anchor->GetAnchor() : TClientAnchor{};
}

void TEscherOPTRecord::SetAnchor(const TClientAnchor& aAnchor, TSheet* sSheet)
{
    if (TEscherClientAnchorRecord* anchor = Anchor())
        anchor->SetAnchor(aAnchor, sSheet);
}

int TEscherOPTRecord::Row() const
{
    const TEscherClientAnchorRecord* anchor = Anchor();
    return anchor ? anchor->Row() : 0;
}

int TEscherOPTRecord::Col() const
{
    const TEscherClientAnchorRecord* anchor = Anchor();
    return anchor ? anchor->Col() : 0;
}

std::unique_ptr<TEscherRecord> TEscherOPTRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                          TSheet* dSheet) const
{
    auto copy = TEscherDataRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    auto& table = static_cast<TEscherOPTRecord&>(*copy);
    // The copy shares the entries instead of looking them up again, so it needs the offsets too,
    // and below one reference for each pointer, which its destructor gives back.
    table.BlipPtr = BlipPtr;
    table.BlipPos = BlipPos;
    table.FShapeName = FShapeName;
    if (!BlipPtr.empty() && NewDwgCache && NewDwgCache->Blip)
        NewDwgCache->Blip->Add(&table);
    for (TEscherBSERecord* entry : BlipPtr)
        entry->AddRef();
    return copy;
}
