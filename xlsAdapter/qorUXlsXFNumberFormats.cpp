// Number formats: FORMAT records, their list by id, and the built-in formats.
#include "xlsAdapter/qorUXlsXF.h"

#include "platform/rtl/Strings.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorUXlsStrings.h"

#include <algorithm>
#include <array>
#include <cctype>

using namespace xlsAdapter;

namespace {

// Ids below this one belong to built-in formats, even those without a text.
constexpr int FirstUserFormatId = 164;

// The position in the table is the format id, so no entry may be moved or dropped: "0.00" stands
// third and is therefore id 2. Ids without a text of their own hold an empty entry to keep the
// later ones in place.
constexpr std::array<const char*, BuiltInFormatCount> BuiltInFormats{
    "",                                // 0 general
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    "", "", "", "",                    // 5-8
    "0%",
    "0.00%",
    "0.00E+00",
    "# ?/?",
    "# ??" "/??", // split so that no trigraph is read
    "mm/dd/YYYY",                      // 14, locale form in BuiltInFormat
    "DD-MMM-YY",
    "DD-MMM",
    "MMM-YY",
    "h:mm AM/PM",
    "h:mm:ss AM/PM",
    "hh:mm",
    "hh:mm:ss",
    "mm/dd/YYYY hh:mm",                // 22, locale form in BuiltInFormat
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", // 23-36
    "#,##0 _$;-#,##0 _$",
    "#,##0 _$;[Red]-#,##0 _$",
    "#,##0.00 _$;-#,##0.00 _$",
    "#,##0.00 _$;[Red]-#,##0.00 _$",
    "", "", "", "",                    // 41-44
    "mm:ss",
    "[h]:mm:ss",
    "mm:ss,0",
    "##0.0E+0",
    "@",
};

constexpr int ShortDateId = 14;
constexpr int ShortDateTimeId = 22;

// The short date of Settings as "YYYY", "mm" and "dd" in the order its
// format names them; empty when the format names none of them.
std::string LocaleShortDate(const TFormatSettings& Settings)
{
    const std::string sep(1, Settings.DateSeparator);
    // The first y, m or d settles the whole order, and the lengths in the setting are not taken
    // over: "d.m.yy" with the separator '.' stops at the 'd' and gives "dd.mm.YYYY".
    for (char c : Settings.ShortDateFormat) {
        // A plain char may be negative for bytes outside ASCII, and tolower is undefined for such
        // values, hence the cast.
        switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'y':
            return "YYYY" + sep + "mm" + sep + "dd";
        case 'm':
            return "mm" + sep + "dd" + sep + "YYYY";
        case 'd':
            return "dd" + sep + "mm" + sep + "YYYY";
        default:
            break;
        }
    }
    return {};
}

// The casts are not checked, so a list sorted with this must hold nothing but TFormatRecord
// objects.
bool ById(const std::unique_ptr<TBaseRecord>& a, const std::unique_ptr<TBaseRecord>& b)
{
    return static_cast<const TFormatRecord*>(a.get())->FormatId() <
           static_cast<const TFormatRecord*>(b.get())->FormatId();
}

} // namespace

std::string BuiltInFormat(int Index, const TFormatSettings& Settings)
{
    if (Index < 0 || Index >= BuiltInFormatCount)
        return {};
    if (Index == ShortDateId || Index == ShortDateTimeId) {
        std::string date = LocaleShortDate(Settings);
        // When the setting names no date part, both ids fall through to their fixed texts in the
        // table. Otherwise id 22 is the date plus the time, for example "dd.mm.YYYY hh:mm".
        if (!date.empty())
            return Index == ShortDateId ? date : date + " hh" + Settings.TimeSeparator + "mm";
    }
    return BuiltInFormats[static_cast<std::size_t>(Index)];
}

std::string BuiltInFormat(int Index)
{
    return BuiltInFormat(Index, LocaleFormatSettings());
}

TFormatRecord::TFormatRecord(std::uint16_t aId, ByteArray aData) : TBaseRecord(aId, std::move(aData))
{
    RequireSize(5); // id, character count, option byte
}

std::unique_ptr<TFormatRecord> TFormatRecord::CreateFromData(const std::string& Fmt, int NewID)
{
    const TExcelString text(2, rtl::Utf8ToUtf16(Fmt));
    const std::int64_t size = 2 + text.TotalSize();
    if (size > xlr::MaxRecordDataSize)
        ExcelError(msg::TooManyEntries, static_cast<int>(size), xlr::MaxRecordDataSize);
    ByteArray data(static_cast<std::size_t>(size));
    // The id is cut to 16 bits here, so the caller has to keep it within 0xFFFF, as AddFormat
    // does.
    SetWord(data, 0, static_cast<std::uint16_t>(NewID));
    text.CopyToPtr(data, 2);
    return std::make_unique<TFormatRecord>(xlr::FORMAT, std::move(data));
}

const std::string& TFormatRecord::Value() const
{
    // The decoded text is kept with the bytes it came from, so a change to Data is noticed by
    // comparing them. Data does not include what is in Continue, so a record that has one is
    // decoded on each call.
    if (Continue || FReadFrom.empty() || FReadFrom != Data) {
        const TBaseRecord* record = this;
        int pos = 2;
        FReadValue = rtl::Utf16ToUtf8(TExcelString(2, record, pos).Value());
        FReadFrom = Continue ? ByteArray() : Data;
    }
    return FReadValue;
}

void TFormatRecordList::SetItems(int Index, std::unique_ptr<TFormatRecord> Record)
{
    Delete(Index);
    Insert(Index, std::move(Record));
}

int TFormatRecordList::Add(std::unique_ptr<TFormatRecord> Record)
{
    Sorted = false;
    return TBaseRecordList::Add(std::move(Record));
}

void TFormatRecordList::Insert(int Index, std::unique_ptr<TFormatRecord> Record)
{
    Sorted = false;
    TBaseRecordList::Insert(Index, std::move(Record));
}

void TFormatRecordList::Sort()
{
    // A stable sort keeps records of equal id in their order, so Find meets the one that came
    // first.
    std::stable_sort(FItems.begin(), FItems.end(), ById);
    Sorted = true;
}

bool TFormatRecordList::Find(int aItem, int& Index)
{
    // Sorting moves records: a position taken before this call may name another record after it.
    if (!Sorted)
        Sort();
    const auto it = std::lower_bound(FItems.begin(), FItems.end(), aItem, [](const auto& record, int id) {
        return static_cast<const TFormatRecord*>(record.get())->FormatId() < id;
    });
    // Index is set even when nothing is found and is then the place where the id would go: with
    // ids 164 and 170, looking for 166 gives 1 and false.
    Index = static_cast<int>(it - FItems.begin());
    return it != FItems.end() && GetItems(Index)->FormatId() == aItem;
}

int TFormatRecordList::AddFormat(const std::string& Fmt)
{
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->Value() == Fmt)
            return GetItems(i)->FormatId();
    const TFormatSettings& settings = LocaleFormatSettings();
    // Other programs show the built-in times 20 and 21 without the hours' leading zero (9:00): a
    // text that asks for it is written as a format of its own, so the file shows what was asked.
    const auto shownAlike = [](int Id) { return Id != 20 && Id != 21; };
    // The comparison goes through BuiltInFormat rather than the table, so a short date in the
    // locale's own order is recognised as id 14.
    for (int id = 0; id < BuiltInFormatCount; ++id)
        if (shownAlike(id) && BuiltInFormat(id, settings) == Fmt)
            return id;
    if (!Sorted)
        Sort();
    // The sorted list has its highest id last. Ids 164 and 170 give 171; a list that ends at 44
    // gives 164, which keeps new formats out of the built-in range.
    const int newId = Count() == 0 ? FirstUserFormatId : std::max(FirstUserFormatId, GetItems(Count() - 1)->FormatId() + 1);
    if (newId > 0xFFFF)
        ExcelError(msg::TooManyEntries, newId, 0xFFFF);
    Add(TFormatRecord::CreateFromData(Fmt, newId));
    return newId;
}

std::string TFormatRecordList::GetFormat(int FormatId)
{
    int index = 0;
    // A record in the file wins over the built-in text of the same id.
    if (Find(FormatId, index))
        return GetItems(index)->Value();
    return BuiltInFormat(FormatId);
}
