// Cutting a message box's text to the screen.
#include "platform/ui/BoxText.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ui {

namespace {

// A box's text wraps at about 60 characters: a paragraph of up to 8 such lines
// shows whole, and up to 24 lines in all, well within a screen of 768 pixels.
constexpr std::size_t kBoxLineChars = 60;
constexpr std::size_t kMostParagraphChars = 8 * kBoxLineChars;
constexpr std::size_t kMostBoxLines = 24;

// Where a cut at About may fall: not inside a UTF-8 sequence.
std::size_t CharStart(std::string_view Text, std::size_t About)
{
    while (About > 0 && About < Text.size() && (static_cast<unsigned char>(Text[About]) & 0xC0) == 0x80) --About;
    return About;
}

std::string CutParagraph(std::string_view Paragraph)
{
    if (Paragraph.size() <= kMostParagraphChars) return std::string(Paragraph);
    const std::size_t half = kMostParagraphChars / 2;
    const std::size_t headEnd = CharStart(Paragraph, half);
    const std::size_t tailStart = CharStart(Paragraph, Paragraph.size() - half);
    return std::string(Paragraph.substr(0, headEnd)) + " \u2026 " + std::string(Paragraph.substr(tailStart));
}

} // namespace

std::string TextForBox(std::string_view Text)
{
    std::vector<std::string> paragraphs;
    for (std::size_t start = 0; start <= Text.size();) {
        const std::size_t end = std::min(Text.find('\n', start), Text.size());
        paragraphs.push_back(CutParagraph(Text.substr(start, end - start)));
        start = end + 1;
    }
    const auto linesOf = [](const std::string& p) { return std::max<std::size_t>(1, (p.size() + kBoxLineChars - 1) / kBoxLineChars); };
    std::size_t lines = 0;
    for (const std::string& p : paragraphs) lines += linesOf(p);
    // Too many lines: the middle ones give way to one "…", the first and last ones stay.
    if (lines > kMostBoxLines) {
        std::size_t head = 0, tail = paragraphs.size(), kept = 1;
        for (bool front = true; head < tail; front = !front) {
            const std::string& next = paragraphs[front ? head : tail - 1];
            if (kept + linesOf(next) > kMostBoxLines) break;
            kept += linesOf(next);
            front ? ++head : --tail;
        }
        paragraphs.erase(paragraphs.begin() + static_cast<std::ptrdiff_t>(head),
                         paragraphs.begin() + static_cast<std::ptrdiff_t>(tail));
        paragraphs.insert(paragraphs.begin() + static_cast<std::ptrdiff_t>(head), "\u2026");
    }
    std::string shown;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) shown += (i ? "\n" : "") + paragraphs[i];
    return shown;
}

TPoint BoxPlaceOff(TSize Size, const TRect& KeepInSight, const TRect& WorkArea)
{
    const int left = (KeepInSight.Left + KeepInSight.Right - Size.cx) / 2;
    const int x = std::max(WorkArea.Left, std::min(left, WorkArea.Right - Size.cx));
    int y = WorkArea.Bottom - Size.cy;
    if (KeepInSight.Bottom + Size.cy <= WorkArea.Bottom) y = KeepInSight.Bottom;
    else if (KeepInSight.Top - Size.cy >= WorkArea.Top) y = KeepInSight.Top - Size.cy;
    return {x, std::max(WorkArea.Top, y)};
}

} // namespace ui
