#include "grid/interact/LookupCompletion.h"

#include <string>

#include "platform/classes/StringList.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/EditControls.h"

namespace grid {

namespace {

std::u32string Decode(std::string_view Text)
{
    std::u32string out;
    for (std::size_t i = 0; i < Text.size();) out += rtl::Utf8Decode(Text, i);
    return out;
}

std::string Encode(std::u32string_view Text)
{
    std::string out;
    for (char32_t ch : Text) rtl::Utf8Append(out, ch);
    return out;
}

} // namespace

int CompleteFromList(TCustomEdit& Edit, const TStrings& Items, bool CaseSensitive)
{
    const std::u32string text = Decode(Edit.Text());
    const auto caret = static_cast<std::size_t>(Edit.SelStart());
    if (caret == 0 || caret > text.size()) return -1;
    const std::u32string typed = text.substr(0, caret);
    const std::u32string prefix = CaseSensitive ? typed : Decode(AnsiUpperCase(Encode(typed)));
    constexpr std::size_t MostCompleted = 255;
    for (int i = 0; i < Items.Count(); ++i) {
        const std::string entry = Items.Strings(i);
        const std::u32string item = Decode(entry);
        const std::u32string compared = CaseSensitive ? item : Decode(AnsiUpperCase(entry));
        if (compared.size() < prefix.size() || compared.compare(0, prefix.size(), prefix) != 0) continue;
        const std::u32string completed = typed + item.substr(typed.size(), MostCompleted);
        if (completed != text) Edit.SetText(Encode(completed));
        Edit.SetSelStart(static_cast<int>(typed.size()));
        Edit.SetSelLength(static_cast<int>(completed.size() - typed.size()));
        return i;
    }
    return -1;
}

} // namespace grid
