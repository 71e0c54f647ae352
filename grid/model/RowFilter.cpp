// Matching a row's texts against a filter's conditions.
#include "grid/model/RowFilter.h"

#include "grid/util/FilterMatch.h"
#include "grid/util/QuillUtilCellText.h"
#include "platform/rtl/Strings.h"

namespace grid {

namespace {

// Only a text starting with this can be a wide text.
constexpr std::string_view WideTextMarker = "|\\";

// Cuts Prefix from the start and Suffix from the end, as a filter condition
// compares the text without them.
std::string_view CutAffixes(std::string_view Text, std::string_view Prefix, std::string_view Suffix)
{
    if (!Prefix.empty() && Text.starts_with(Prefix)) Text.remove_prefix(Prefix.size());
    if (!Suffix.empty())
        if (const std::size_t at = Text.find(Suffix); at != std::string_view::npos && at + Suffix.size() == Text.size())
            Text.remove_suffix(Suffix.size());
    return Text;
}

// A wide text decoded into Wide; any other text as it stands. Kept out of
// the row test, which then needs no text of its own for plain cells.
[[gnu::noinline]] std::string_view DecodedIfWide(std::string_view Text, std::string& Wide)
{
    if (ClassifyCellText(Text, false) != ctkWide) return Text;
    Wide = rtl::Utf16ToUtf8(DecodeWideCellText(Text));
    return Wide;
}

[[gnu::noinline]] bool ContainsUpperCased(std::string_view Text, std::string_view Wanted)
{
    return AnsiUpperCase(Text).find(Wanted) != std::string::npos;
}

} // namespace

TRowFilter::TRowFilter(const TFilter& Filter, bool StoredTexts) : FStoredTexts(StoredTexts)
{
    for (int i = 0; i < Filter.Count(); ++i) {
        const TFilterData* data = Filter.GetItem(i);
        TCondition condition{data, nullptr, {}};
        if (data->Data() == fcRow) condition.RowText = AnsiUpperCase(data->Condition());
        else if (!data->Condition().empty())
            condition.Matcher = std::make_unique<TFilterCondition>(data->Condition(), data->CaseSensitive());
        FConditions.push_back(std::move(condition));
    }
}

TRowFilter::~TRowFilter() = default;

bool TRowFilter::TCondition::Matches(std::string_view Text, std::string& Wide) const
{
    Text = TrimmedView(Text);
    if (Text.starts_with(WideTextMarker)) Text = DecodedIfWide(Text, Wide);
    if (Data->Data() == fcRow) return ContainsUpperCased(Text, RowText);
    if (Matcher) return Matcher->Matches(CutAffixes(Text, Data->Prefix(), Data->Suffix()));
    return true;
}

} // namespace grid
