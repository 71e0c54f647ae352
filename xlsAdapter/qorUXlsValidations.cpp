// Data validation rules following rows and columns inserted and deleted.
#include "xlsAdapter/qorUXlsValidations.h"

#include "xlsAdapter/qorUXlsBaseRecordLists.h"
#include "xlsAdapter/qorUXlsRowColEntries.h"
#include "xlsAdapter/qorUXlsTokenArray.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace {

constexpr std::uint16_t DVAL = 0x01B2;
constexpr std::uint16_t DV = 0x01BE;
// The DVAL record's count of the DV records that follow it.
constexpr std::size_t DvalCountAt = 14;
constexpr std::size_t RangeSize = 8;

// Where a DV record's parts lie: after its flags, four texts (prompt and error titles and
// messages), then two formulas (a byte count, two unused bytes, the tokens), then the ranges (a
// count, then rows and columns as words).
struct TDvLayout {
    std::size_t Formula1 = 0, Formula1End = 0;
    std::size_t Formula2 = 0, Formula2End = 0;
    std::size_t Ranges = 0;
    int RangeCount = 0;
};

std::optional<TDvLayout> DvLayout(const ByteArray& Data)
{
    const std::size_t size = Data.size();
    std::size_t at = 4;
    for (int text = 0; text < 4; ++text) {
        if (at + 3 > size) return std::nullopt;
        const std::size_t chars = GetWord(Data, static_cast<std::int64_t>(at));
        at += 3 + chars * ((Data[at + 2] & 1) ? 2 : 1);
    }
    TDvLayout layout;
    for (std::size_t* formula : {&layout.Formula1, &layout.Formula2}) {
        if (at + 4 > size) return std::nullopt;
        const std::size_t tokens = GetWord(Data, static_cast<std::int64_t>(at));
        *formula = at + 4;
        at += 4 + tokens;
        (formula == &layout.Formula1 ? layout.Formula1End : layout.Formula2End) = at;
    }
    if (at + 2 > size) return std::nullopt;
    layout.Ranges = at;
    layout.RangeCount = GetWord(Data, static_cast<std::int64_t>(at));
    if (at + 2 + RangeSize * static_cast<std::size_t>(layout.RangeCount) > size) return std::nullopt;
    return layout;
}

TExcelRange RangeAt(const ByteArray& Data, std::size_t At)
{
    const auto word = [&](std::size_t Offset) { return GetWord(Data, static_cast<std::int64_t>(At + Offset)); };
    return {word(0), word(2), word(4), word(6)};
}

// The rule follows the move; false when none of its cells is left.
bool ArrangeRule(ByteArray& Data, const TDvLayout& Layout, int aRowPos, int aRowCount, int aColPos, int aColCount,
                 const TSheetInfo& SheetInfo)
{
    std::vector<TExcelRange> kept;
    for (int i = 0; i < Layout.RangeCount; ++i) {
        TExcelRange range = RangeAt(Data, Layout.Ranges + 2 + RangeSize * static_cast<std::size_t>(i));
        if (aRowCount != 0 && !ShiftRange(range, aRowPos, aRowCount, false)) continue;
        if (aColCount != 0 && !ShiftRange(range, aColPos, aColCount, true)) continue;
        kept.push_back(range);
    }
    if (kept.empty()) return false;
    for (const auto& [start, end] : {std::pair{Layout.Formula1, Layout.Formula1End},
                                    std::pair{Layout.Formula2, Layout.Formula2End}})
        if (end > start)
            xlsAdapter::ArrangeTokensInsert(Data, start, end, aRowPos, aRowCount, 0, aColPos, aColCount, 0, SheetInfo);
    Data.resize(Layout.Ranges + 2 + RangeSize * kept.size());
    SetWord(Data, static_cast<std::int64_t>(Layout.Ranges), static_cast<std::uint16_t>(kept.size()));
    std::size_t at = Layout.Ranges + 2;
    for (const TExcelRange& range : kept) {
        for (const int value : {range.R1, range.R2, range.C1, range.C2}) {
            SetWord(Data, static_cast<std::int64_t>(at), static_cast<std::uint16_t>(value));
            at += 2;
        }
    }
    return true;
}

} // namespace

void ArrangeValidations(TBaseRecordList& Records, int aRowPos, int aRowCount, int aColPos, int aColCount,
                        const TSheetInfo& SheetInfo)
{
    TBaseRecord* header = nullptr;
    int gone = 0;
    for (int i = 0; i < Records.Count();) {
        TBaseRecord* record = Records.Items(i);
        if (record && record->Id == DVAL) header = record;
        const std::optional<TDvLayout> layout =
            record && record->Id == DV ? DvLayout(record->Data) : std::nullopt;
        if (!layout) {
            ++i;
            continue;
        }
        // The rule is arranged on a copy: a formula that cannot follow, or bytes that do not
        // parse, leave it as read.
        ByteArray data = record->Data;
        bool left = true;
        try {
            left = ArrangeRule(data, *layout, aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
        } catch (const EExcelException&) {
            ++i;
            continue;
        }
        if (!left) {
            Records.Delete(i);
            ++gone;
            continue;
        }
        const int before = record->TotalSize();
        record->Data = std::move(data);
        Records.AdaptSize(record->TotalSize() - before);
        ++i;
    }
    if (!header || gone == 0 || header->DataSize() < static_cast<int>(DvalCountAt + 4)) return;
    const std::uint32_t count = GetCardinal(header->Data, DvalCountAt);
    SetCardinal(header->Data, DvalCountAt, count > static_cast<std::uint32_t>(gone) ? count - static_cast<std::uint32_t>(gone) : 0);
}
