// A cell's plain text in its room: the drawing flags by its layout, a vertical
// place measured for text of several lines, whole lines only, turned text
// placed by its angle, and the spaced lines of a page.
#include "grid/paint/PlainCellText.h"

#include "grid/paint/CellTextFormat.h"
#include "grid/paint/PageCanvas.h"
#include "grid/util/QuillUtilText.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace grid {

namespace {

void DrawTurnedText(const TTextPaintState& State, const std::string& Text, const TPlainTextLayout& Layout,
                    TRect& Room, const TRect& Clip)
{
    TCanvas& canvas = State.Units->Canvas();
    canvas.Font()->SetOrientation((State.TurnsBack ? -Layout.Angle : Layout.Angle) * 10);
    RotatedTextOrigin(canvas, Room, Layout.Angle, Text, Layout.HA, Layout.VA, State.RotatedMargin);
    canvas.TextRect(State.Units->LPtoDP(Clip), Room.Left, Room.Top, Text);
    canvas.Font()->SetOrientation(0);
}

// Each line aligned on its own, one step below the other from where the
// vertical alignment puts the block of lines.
void DrawSpacedLines(const TTextPaintState& State, std::string Text, const TPlainTextLayout& Layout,
                     const TRect& Room, const TRect& Clip)
{
    const TPageCanvas& units = *State.Units;
    std::vector<std::string> lines;
    do {
        lines.push_back(TakeFirstLine(Text, true));
    } while (!Text.empty());
    int lineHeight = units.TextHeight("gh") + State.RowSpacing;
    lineHeight += lineHeight / 8;
    const int step = lineHeight - State.RowSpacing;
    const int count = static_cast<int>(lines.size());
    const int roomHeight = std::abs(Room.Bottom - Room.Top);
    const int offset = Layout.VA == vtaCenter ? (roomHeight - step * count) / 2
                       : Layout.VA == vtaBottom ? roomHeight - step * count
                                                : 0;
    for (int k = 0; k < count; ++k) {
        const std::string& line = lines[static_cast<size_t>(k)];
        const int w = Layout.HA == taLeftJustify ? 0 : units.TextWidth(line);
        const int x = Layout.HA == taLeftJustify    ? Room.Left
                      : Layout.HA == taRightJustify ? Room.Right - w
                                                    : Room.Left + (Room.Right - Room.Left - w) / 2;
        units.TextOutClipped(Clip, x, units.Below(Room.Top, offset + k * step), line);
    }
}

// What a person sees in place of the lines a cell cannot show.
constexpr const char* CutMark = "\u2026";

// Text's first Count lines, the last ending in the cut mark when lines with
// something to show follow it.
std::string FirstLinesMarked(std::string Text, int Count)
{
    std::string shown;
    for (int k = 0; k < Count && !Text.empty(); ++k) shown += (k ? "\n" : "") + TakeFirstLine(Text, true);
    if (Text.find_first_not_of(" \t\r\n") != std::string::npos) shown += CutMark;
    return shown;
}

// Where a cut Size bytes into Text lands on a whole character: moved back (Back) or on to the
// character's start.
std::size_t WholeCharacterAt(std::string_view Text, std::size_t At, bool Back)
{
    while (At > 0 && At < Text.size() && (static_cast<unsigned char>(Text[At]) & 0xC0) == 0x80) Back ? --At : ++At;
    return At;
}

// What a line aligned as Align shows of Line within Most bytes: its start, its end or its middle.
std::string_view ShownPartOfLine(std::string_view Line, std::int64_t Most, TAlignment Align)
{
    if (static_cast<std::int64_t>(Line.size()) <= Most) return Line;
    const auto most = static_cast<std::size_t>(Most);
    const std::size_t from = Align == taLeftJustify  ? 0
                             : Align == taRightJustify ? Line.size() - most
                                                       : (Line.size() - most) / 2;
    const std::size_t begin = WholeCharacterAt(Line, from, false);
    const std::size_t end = WholeCharacterAt(Line, std::min(Line.size(), from + most), true);
    return Line.substr(begin, end > begin ? end - begin : 0);
}

} // namespace

void KeepShowablePart(const TPageCanvas& Units, std::string& Text, const TPlainTextLayout& Layout, int Width,
                      int Height)
{
    const TPageCanvas::TShowable room = Units.Showable(Width, Height);
    if (static_cast<std::int64_t>(Text.size()) <= room.LineBytes * room.Lines) return;
    // A text taller than its room shows from its top, whatever its vertical alignment.
    if (Layout.WordWrap) {
        Text.resize(WholeCharacterAt(Text, static_cast<std::size_t>(room.LineBytes * (room.Lines + 1)), true));
        return;
    }
    // A line cut short by the room shows its start when it ends in an ellipsis.
    const TAlignment align = Layout.Ellipsis ? taLeftJustify : Layout.HA;
    const std::string_view text = Text;
    std::string kept;
    std::size_t from = 0;
    for (std::int64_t line = 0; line <= (Layout.MultiLine ? room.Lines : 1) && from <= text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        if (line > 0) kept += '\n';
        kept += ShownPartOfLine(text.substr(from, end - from), room.LineBytes, align);
        from = end + 1;
    }
    Text = std::move(kept);
}

TRect DrawPlainCellText(const TTextPaintState& State, std::string& Text, const TPlainTextLayout& Layout,
                        const TRect& Room, const TRect& Clip)
{
    TCanvas& canvas = State.Units->Canvas();
    TRect r = State.Units->LPtoDP(Room);
    if (Layout.Angle != 0) {
        DrawTurnedText(State, Text, Layout, r, Clip);
        return r;
    }
    const bool oneLine = CountLines(Text, Layout.MultiLine) <= 1;
    if (!Layout.WordWrap && !oneLine && State.SpacedLines) {
        DrawSpacedLines(State, Text, Layout, Room, Clip);
        return r;
    }
    TTextFormat format = CellTextFormat(Layout.HA, Layout.VA, Layout.WordWrap, Layout.MultiLine);
    // A text cut short shows that it is: by the room's width (the end of a line), and by the
    // lines that do not show (the end of the last line that does).
    if (oneLine && !Layout.WordWrap)
        Text = Layout.Ellipsis ? FirstLinesMarked(std::move(Text), 1) : TakeFirstLine(Text, false);
    // A wrapped text that its line holds whole, from the top left, is that one line, never
    // cut short: a page draws it so, without laying out a paragraph (its width was measured
    // with the page).
    const bool wholeLine = Layout.WordWrap && Layout.HA == taLeftJustify && Layout.VA == vtaTop &&
                           State.Units->DeviceOneLine(Text, r.Right - r.Left);
    if (wholeLine) format = CellTextFormat(taLeftJustify, vtaTop, false, false);
    else if (Layout.Ellipsis) format.Include(tfEndEllipsis);
    const bool lines = (Layout.WordWrap && !wholeLine) || (Layout.MultiLine && !oneLine);
    // The height of a line, for the whole lines a room shows.
    const auto lineHeight = [&State] { return State.Units->DeviceTextHeight("Wg"); };
    if (lines && Layout.VA != vtaTop) {
        // Text of several lines has no vertical flag of its own: its height moves it.
        TRect measured = r;
        std::string copy = Text;
        TTextFormat calc = CellTextFormat(Layout.HA, vtaTop, Layout.WordWrap, Layout.MultiLine);
        calc.Include(tfCalcRect);
        canvas.TextRect(measured, copy, calc);
        int height = measured.Bottom - measured.Top;
        // A text cut short shows only the lines that fit whole: those are what is placed, so
        // that it sits on the line its neighbours of one line sit on.
        if (Layout.Ellipsis) height = std::min(height, WholeLinesHeight(lineHeight(), r));
        const int room = (r.Bottom - r.Top) - height;
        if (room > 0) r.Top += Layout.VA == vtaBottom ? room : room / 2;
    }
    if (lines) {
        KeepWholeLines(lineHeight(), r);
        // The canvas shortens a wrapped line that runs past the room, but not a text whose
        // next line starts just below it: the lines past the room are cut here.
        if (Layout.Ellipsis)
            Text = FirstLinesMarked(std::move(Text), std::max(1, (r.Bottom - r.Top) / std::max(1, lineHeight())));
    }
    canvas.TextRect(r, Text, format);
    return r;
}

} // namespace grid
