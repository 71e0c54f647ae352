// A marked-up text edited in an editor that showed it without its tags, the edit put back into
// the markup.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gridview {

// Markup with the edit that turned its text as an editor shows it (the tags taken out) into
// Edited: the characters that changed are replaced, every tag stays, and a text typed goes into
// the look of the character before it. Nothing when the edit cannot be placed in the markup (a
// line break among the tags, a tag typed).
std::optional<std::string> EditedMarkup(std::string_view Markup, std::string_view Edited);

} // namespace gridview
