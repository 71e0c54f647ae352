// What a message box shows of its text, so that the box fits the screen.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// The text a message box shows, so that the box fits the screen: a paragraph of
// more than a few wrapped lines keeps its start and its end around " … ", and a
// text of more lines than a screen holds keeps its first and last ones. Text
// itself when it fits. A box that shows less keeps the whole text under Details.
std::string TextForBox(std::string_view Text);

} // namespace ui
