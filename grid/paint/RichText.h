// Rich-text cells: the runs of styled text an RTF cell holds, read from its
// RTF and laid out as the rich-text control lays its runs out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/RichText.h"

namespace grid {

// One piece of text in one style; the base font is the cell's.
using TRichRun = TRichTextRun;
using ::LayoutRichText;

// The runs of an RTF text: character formatting (bold, italic, underline,
// strike-out, size, colour, highlight, font), paragraphs, line breaks, tabs,
// escaped and Unicode characters; other destinations are skipped. Raises
// EReadError naming the offset for text that is no RTF, nests groups too
// deeply or ends inside one.
std::vector<TRichRun> ReadRichText(std::string_view Rtf);
// A cell's text as runs: its RTF read, any other text (and text that only
// looks like RTF) as one plain run; none for an empty text.
std::vector<TRichRun> RichRunsOfText(const std::string& Text);
// The RTF a cell stores for runs: each setting written where it changes,
// a paragraph at each line break.
std::string WriteRichText(const std::vector<TRichRun>& Runs);

} // namespace grid
