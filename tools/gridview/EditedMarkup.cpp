// A marked-up text edited in an editor that showed it without its tags, the edit put back into
// the markup.
#include "tools/gridview/EditedMarkup.h"

#include <vector>

#include "platform/rtl/Strings.h"

namespace gridview {

namespace {

bool ContinuesCharacter(char Byte) { return (static_cast<unsigned char>(Byte) & 0xC0) == 0x80; }

} // namespace

std::optional<std::string> EditedMarkup(std::string_view Markup, std::string_view Edited)
{
    if (Edited.find_first_of("<>") != std::string_view::npos) return std::nullopt;
    // The text shown, and where each of its bytes stands in the markup.
    std::string shown;
    std::vector<size_t> at;
    for (size_t i = 0; i < Markup.size();) {
        if (Markup[i] != '<') {
            shown += Markup[i];
            at.push_back(i++);
            continue;
        }
        const size_t close = Markup.find('>', i);
        if (close == std::string_view::npos) return std::nullopt;
        // A line break the editor shows as one has no single place in the markup.
        const std::string_view tag = Markup.substr(i, close + 1 - i);
        if (SameText(tag, "<BR>") || SameText(tag, "<HR>")) return std::nullopt;
        i = close + 1;
    }
    // The bytes that changed, [prefix, shown.size() - suffix), cut at whole characters.
    size_t prefix = 0;
    while (prefix < shown.size() && prefix < Edited.size() && shown[prefix] == Edited[prefix]) ++prefix;
    while (prefix > 0 && prefix < shown.size() && ContinuesCharacter(shown[prefix])) --prefix;
    size_t suffix = 0;
    while (suffix < shown.size() - prefix && suffix < Edited.size() - prefix &&
           shown[shown.size() - 1 - suffix] == Edited[Edited.size() - 1 - suffix])
        ++suffix;
    while (suffix > 0 && ContinuesCharacter(shown[shown.size() - suffix])) --suffix;
    const size_t last = shown.size() - suffix;
    const size_t from = prefix > 0 ? at[prefix - 1] + 1 : at.empty() ? Markup.size() : at[0];
    const size_t to = last > prefix ? at[last - 1] + 1 : from;
    std::string result(Markup.substr(0, from));
    result += Edited.substr(prefix, Edited.size() - suffix - prefix);
    // Of the markup the changed characters span, the tags stay.
    for (size_t i = from; i < to;) {
        if (Markup[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = Markup.find('>', i);
        result += Markup.substr(i, close + 1 - i);
        i = close + 1;
    }
    result += Markup.substr(to);
    return result;
}

} // namespace gridview
