// SUPBOOK and EXTERNNAME records and the EXTERNSHEET table.
#include "xlsAdapter/qorUXlsSupBook.h"

#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsRecordReader.h"
#include "xlsAdapter/qorUXlsStrings.h"
#include "xlsAdapter/qorUXlsWorkbookGlobals.h"

#include <algorithm>

using namespace xlsAdapter;

namespace {

// Both marks stand in the second word of a four-byte SUPBOOK record, where the record of an
// external book has the length of its path.
constexpr std::uint16_t LocalSupBookMark = 0x0401;
constexpr std::uint16_t AddInSupBookMark = 0x3A01;
constexpr std::int64_t EntrySize = 6;
// 1370 entries of 6 bytes are 8220, and with the two-byte count 8222, which stays within the 8224
// data bytes a record may hold.
constexpr std::size_t EntriesPerRecord = 1370;
constexpr int DeletedSheet = 0xFFFF;

// Reads through the CONTINUE chain, so Record and Pos may move to a following record.
std::uint16_t ReadWord(const TBaseRecord*& Record, int& Pos)
{
    std::uint8_t bytes[2] = {};
    ReadMemAcrossContinue(Record, Pos, 2, bytes);
    return GetWord(bytes, 0);
}

} // namespace

// External names.

std::uint8_t TExternNameRecord::NameLength() const
{
    // Eight bytes take in the length at offset 6 and the first byte of the name data at offset 7,
    // where Name starts reading.
    RequireSize(8);
    return Data[6];
}

std::u16string TExternNameRecord::Name() const
{
    std::int64_t byteCount = 0;
    std::u16string name;
    // The length is stored apart from the text, so it is passed in instead of being read in front
    // of it.
    ReadBiffString(false, Data, 7, byteCount, name, NameLength(), true);
    return name;
}

// SUPBOOK.

std::unique_ptr<TSupBookRecord> TSupBookRecord::CreateEmpty(int SheetCount)
{
    ByteArray data(4);
    // Three sheets give the bytes 03 00 01 04.
    SetWord(data, 0, static_cast<std::uint16_t>(SheetCount));
    SetWord(data, 2, LocalSupBookMark);
    return std::make_unique<TSupBookRecord>(xlr::SUPBOOK, std::move(data));
}

std::unique_ptr<TBaseRecord> TSupBookRecord::DoCopyTo() const
{
    auto copy = std::make_unique<TSupBookRecord>(Id, Data);
    CopyContinueChainTo(*copy);
    // The decoded path and sheet names are copied along with the raw data, so the copy does not
    // need LoadNames.
    copy->FEncodedPath = FEncodedPath;
    copy->FSheetNames = FSheetNames;
    for (int i = 0; i < FExternNameList.Count(); ++i)
        copy->FExternNameList.Add(std::unique_ptr<TExternNameRecord>(
            static_cast<TExternNameRecord*>(TBaseRecord::CopyTo(FExternNameList.Items(i)).release())));
    return copy;
}

// Needs the whole CONTINUE chain attached, since the sheet names of a large book run on into it.
// Old results are cleared first, so it can be called again.
void TSupBookRecord::LoadNames()
{
    RequireSize(2);
    FEncodedPath.clear();
    FSheetNames.clear();
    // These kinds hold only a count and a mark, with no strings to read.
    if (IsLocal() || IsAddIn())
        return;
    const TBaseRecord* link = this;
    // The strings start after the sheet count. Each one moves link and pos past itself, so path
    // and names must be read in file order.
    int pos = 2;
    FEncodedPath = TExcelString(2, link, pos).Value();
    const int count = SheetCount();
    FSheetNames.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        FSheetNames.push_back(TExcelString(2, link, pos).Value());
}

// The size test matters as much as the mark: in an external book's record the same word is a path
// length, and a path of 1025 characters would have the value 0x0401.
bool TSupBookRecord::IsLocal() const { return DataSize() == 4 && GetWord(Data, 2) == LocalSupBookMark; }

bool TSupBookRecord::IsAddIn() const { return DataSize() == 4 && GetWord(Data, 2) == AddInSupBookMark; }

int TSupBookRecord::SheetCount() const { return DataSize() >= 2 ? GetWord(Data, 0) : 0; }

std::u16string TSupBookRecord::BookName() const
{
    // These books have no file name to show, so the result is empty.
    if (IsLocal() || IsAddIn() || FEncodedPath.empty() || FEncodedPath[0] == 0 || FEncodedPath[0] == 2)
        return {};
    // Without a leading 1 the path is not encoded and is returned as it stands.
    if (FEncodedPath[0] != 1)
        return FEncodedPath;
    std::u16string name;
    for (std::size_t i = 1; i < FEncodedPath.size(); ++i) {
        const char16_t c = FEncodedPath[i];
        // A 1 inside the path introduces a volume and uses up the next character, hence the ++i.
        // The characters 1, 1, "C", "dir", 3, "a.xls" decode to "C:\dir\a.xls", while "@" in place
        // of the drive letter starts a network path.
        if (c == 1 && i + 1 < FEncodedPath.size()) {
            const char16_t next = FEncodedPath[++i];
            name += next == u'@' ? std::u16string(u"\\\\") : std::u16string(1, next) + u":\\";
        } else if (c == 2 || c == 3) {
            name += u'\\';
        } else if (c == 4) {
            name += u"..\\";
        } else {
            name += c;
        }
    }
    return name;
}

std::u16string TSupBookRecord::SheetName(int SheetIndex, const TWorkbookGlobals& Globals) const
{
    if (SheetIndex < 0 || SheetIndex >= SheetCount())
        return {};
    if (IsLocal())
        return SheetIndex < Globals.SheetCount() ? Globals.GetSheetName(SheetIndex) : std::u16string();
    // The name list can be shorter than the sheet count, as for an add-in book, whose names are
    // never loaded.
    return SheetIndex < static_cast<int>(FSheetNames.size()) ? FSheetNames[static_cast<std::size_t>(SheetIndex)]
                                                              : std::u16string();
}

void TSupBookRecord::AddExternName(std::unique_ptr<TExternNameRecord> ExternNameRecord)
{
    // Called for its size check alone, so a record too short to hold a name is refused before it
    // joins the list.
    ExternNameRecord->NameLength();
    FExternNameList.Add(std::move(ExternNameRecord));
}

void TSupBookRecord::InsertSheets(int SheetCount)
{
    if (!IsLocal())
        ExcelError(msg::ErrExcelInvalid);
    // The parameter hides the method of the same name, hence this->. A negative count removes
    // sheets, and the total is checked before it is stored.
    const int sheets = this->SheetCount() + SheetCount;
    if (sheets > xlr::MaxSheet || sheets < 0)
        ExcelError(msg::TooManyEntries, sheets, xlr::MaxSheet);
    SetWord(Data, 0, static_cast<std::uint16_t>(sheets));
}

void TSupBookRecord::SaveToStream(TOle2File& Workbook)
{
    // The external names must follow their SUPBOOK directly in the stream, since their position is
    // what ties them to the book.
    TBaseRecord::SaveToStream(Workbook);
    FExternNameList.SaveToStream(Workbook);
}

int TSupBookRecord::TotalSize() const
{
    return TBaseRecord::TotalSize() + static_cast<int>(FExternNameList.TotalSize());
}

int TSupBookRecord::TotalSizeNoHeaders() const
{
    int size = TBaseRecord::TotalSizeNoHeaders();
    for (int i = 0; i < FExternNameList.Count(); ++i)
        size += FExternNameList.Items(i)->TotalSizeNoHeaders();
    return size;
}

std::int64_t TSupBookRecordList::GetTotalSize() const
{
    std::int64_t size = 0;
    for (int i = 0; i < Count(); ++i)
        size += Items(i)->TotalSize();
    return size;
}

// The EXTERNSHEET table.

void TExternRef::SaveToStream(TOle2File& DataStream) const
{
    DataStream.Write16(static_cast<std::uint16_t>(SupBookRecord));
    DataStream.Write16(static_cast<std::uint16_t>(FirstSheet));
    DataStream.Write16(static_cast<std::uint16_t>(LastSheet));
}

// The returned index is how the new entry is referred to, so entries keep their positions.
int TExternRefList::Add(const TExternRef& Ref)
{
    FItems.push_back(Ref);
    return Count() - 1;
}

// Entries are appended to those already held. The count comes first, and an entry may lie across a
// CONTINUE boundary.
void TExternRefList::Load(const TBaseRecord& aRecord)
{
    const TBaseRecord* link = &aRecord;
    int pos = 0;
    const int count = ReadWord(link, pos);
    for (int i = 0; i < count; ++i) {
        const int supBook = ReadWord(link, pos);
        const int first = ReadWord(link, pos);
        const int last = ReadWord(link, pos);
        FItems.emplace_back(supBook, first, last);
    }
}

void TExternRefList::InsertSheets(int BeforeSheet, int SheetCount, int LocalSupBook)
{
    // Everything is computed before anything changes, so a refusal leaves
    // the table as it was.
    auto moved = [&](int sheet) {
        // Deleting two sheets at 2 passes SheetCount -2: sheets 2 and 3 become DeletedSheet and
        // sheet 4 becomes 2.
        if (SheetCount < 0 && sheet >= BeforeSheet && sheet < BeforeSheet - SheetCount)
            return DeletedSheet;
        // Values from FirstSheetMark up are marks rather than sheet numbers, so they must not be
        // shifted.
        if (sheet >= xlr::FirstSheetMark || sheet < BeforeSheet)
            return sheet;
        const int result = sheet + SheetCount;
        if (result > xlr::MaxSheet || result < 0)
            ExcelError(msg::TooManyEntries, result, xlr::MaxSheet);
        return result;
    };
    std::vector<TExternRef> refs = FItems;
    for (TExternRef& ref : refs) {
        // Only references into this workbook follow its sheets; those to other books keep their
        // numbers.
        if (ref.SupBookRecord != LocalSupBook)
            continue;
        ref.FirstSheet = moved(ref.FirstSheet);
        ref.LastSheet = moved(ref.LastSheet);
    }
    FItems = std::move(refs);
}

void TExternRefList::SaveToStream(TOle2File& DataStream) const
{
    for (std::size_t first = 0; first < FItems.size(); first += EntriesPerRecord) {
        const std::size_t count = std::min<std::size_t>(EntriesPerRecord, FItems.size() - first);
        // The first record also carries the two-byte entry count. An empty table never enters the
        // loop and writes nothing, which matches TotalSize.
        const auto size = static_cast<std::uint16_t>(EntrySize * static_cast<std::int64_t>(count) + (first == 0 ? 2 : 0));
        DataStream.WriteHeader(first == 0 ? xlr::EXTERNSHEET : xlr::CONTINUE, size);
        if (first == 0)
            DataStream.Write16(static_cast<std::uint16_t>(FItems.size()));
        for (std::size_t i = first; i < first + count; ++i)
            FItems[i].SaveToStream(DataStream);
    }
}

std::int64_t TExternRefList::TotalSize() const
{
    const std::int64_t count = Count();
    if (count == 0)
        return 0;
    // The 6 is the first header and the count, and each further record adds a 4-byte header. For
    // 1371 entries this is 8226 + 6 + 4 = 8236. Subtracting 1 before dividing keeps exactly 1370
    // entries in a single record.
    return EntrySize * count + 6 + 4 * ((EntrySize * count - 1) / (static_cast<std::int64_t>(EntriesPerRecord) * EntrySize));
}
