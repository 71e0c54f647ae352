/*
 * Works on UTF-32 copies so that the caret, the prefix and the selection count code points rather
 * than bytes, then writes the first entry that fits, in list order, back into the edit.
 */
#include "grid/interact/LookupCompletion.h"

#include <string>

#include "platform/classes/StringList.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Utf32.h"
#include "platform/ui/EditControls.h"

namespace grid {

int CompleteFromList(TCustomEdit& Edit, const TStrings& Items, bool CaseSensitive)
{
    const std::u32string text = rtl::Utf8ToUtf32(Edit.Text());
    const auto caret = static_cast<std::size_t>(Edit.SelStart());
    // An empty prefix would match the first entry, whatever it is.
    if (caret == 0 || caret > text.size()) return -1;
    const std::u32string typed = text.substr(0, caret);
    const std::u32string prefix = CaseSensitive ? typed : rtl::Utf8ToUtf32(AnsiUpperCase(rtl::Utf32ToUtf8(typed)));
    constexpr std::size_t MostCompleted = 255;
    for (int i = 0; i < Items.Count(); ++i) {
        const std::string entry = Items.Strings(i);
        const std::u32string item = rtl::Utf8ToUtf32(entry);
        const std::u32string compared = CaseSensitive ? item : rtl::Utf8ToUtf32(AnsiUpperCase(entry));
        if (compared.size() < prefix.size() || compared.compare(0, prefix.size(), prefix) != 0) continue;
        // Ignoring case, "ber" before the caret and the entry "Berlin" give "berlin" with "lin"
        // selected; whatever stood after the caret is replaced.
        const std::u32string completed = typed + item.substr(typed.size(), MostCompleted);
        if (completed != text) Edit.SetText(rtl::Utf32ToUtf8(completed));
        Edit.SetSelStart(static_cast<int>(typed.size()));
        Edit.SetSelLength(static_cast<int>(completed.size() - typed.size()));
        return i;
    }
    return -1;
}

} // namespace grid
