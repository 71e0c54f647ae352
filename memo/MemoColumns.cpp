// Where the columns of a line lie: a cell each for the characters the fixed font holds, the
// drawn width for the others (Chinese, Japanese and whatever a fallback font draws), so the
// caret, hit tests, selection and painting agree with the text on the screen.
#include "memo/QuillMemo.h"

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/Utf32.h"

#include <algorithm>
#include <optional>

namespace {

// Whether the first Columns characters of Text are ASCII alone (one byte, one cell each).
bool AsciiPrefix(std::string_view Text, int Columns)
{
    const auto end = Text.begin() + std::min<std::ptrdiff_t>(std::max(Columns, 0), static_cast<std::ptrdiff_t>(Text.size()));
    return std::all_of(Text.begin(), end, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Hands Each every cluster of the characters Next gives (Next(Ch) is false at their end), with
// the column of its first character; Each returns false to stop.
template <class Next, class F>
void ForEachCluster(Next&& NextChar, F&& Each)
{
    rtl::TClusterBreaks breaks;
    std::u32string cluster;
    int column = 0;
    for (char32_t ch; NextChar(ch);) {
        if (breaks.Starts(ch) && !cluster.empty()) {
            if (!Each(std::u32string_view(cluster), column)) return;
            column += static_cast<int>(cluster.size());
            cluster.clear();
        }
        cluster += ch;
    }
    if (!cluster.empty()) Each(std::u32string_view(cluster), column);
}

// The characters of a UTF-8 text, one by one.
auto Utf8Chars(std::string_view Text)
{
    return [Text, at = size_t{0}](char32_t& Ch) mutable {
        if (at >= Text.size()) return false;
        Ch = rtl::Utf8Decode(Text, at);
        return true;
    };
}

// Whether a line reads right to left as a whole: its first letter does. Read up to that letter.
bool ReadsRightToLeft(std::string_view Text)
{
    for (size_t at = 0; at < Text.size();) {
        const unsigned char c = static_cast<unsigned char>(Text[at]);
        if (c < 0x80) {
            if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return false;
            ++at;
            continue;
        }
        const rtl::TDirection direction = rtl::LetterDirection(rtl::Utf8Decode(Text, at));
        if (direction != rtl::TDirection::None) return direction == rtl::TDirection::RightToLeft;
    }
    return false;
}

bool HoldsRightToLeft(std::string_view Text)
{
    for (size_t at = 0; at < Text.size();) {
        if (static_cast<unsigned char>(Text[at]) < 0x80) {
            ++at;
            continue;
        }
        if (rtl::IsRightToLeft(rtl::Utf8Decode(Text, at))) return true;
    }
    return false;
}

// Longer lines than this keep their measured columns: a layout of them all at once would cost
// more than a screen of them is worth.
constexpr size_t LongestBidiLine = 16384;

// More characters than this in one cluster are no text anybody writes: they take their first one's room.
constexpr size_t LongestMeasuredCluster = 32;

} // namespace

const TBidiLine* TQuillCustomMemo::BidiLayout(std::string_view Text)
{
    constexpr size_t Kept = 8;
    if (Text.size() > LongestBidiLine) return nullptr;
    for (size_t i = 0; i < FBidiLayouts.size(); ++i)
        if (FBidiLayouts[i].Text == Text) {
            std::rotate(FBidiLayouts.begin(), FBidiLayouts.begin() + static_cast<std::ptrdiff_t>(i),
                        FBidiLayouts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return FBidiLayouts.front().Layout.get();
        }
    if (!HoldsRightToLeft(Text)) return nullptr;
    if (FCellSize.W == 0) ApplyFont();
    // Laid out upright, as every other line is measured: a run's style never moves a character.
    TCanvas& canvas = *FLineBitmap->Canvas();
    const TFontStyles style = canvas.Font()->Style();
    canvas.Font()->SetStyle({});
    auto layout = std::make_unique<TBidiLine>(canvas.Handle(), rtl::Utf8ToUtf32(Text), ReadsRightToLeft(Text));
    canvas.Font()->SetStyle(style);
    if (FBidiLayouts.size() >= Kept) FBidiLayouts.pop_back();
    FBidiLayouts.insert(FBidiLayouts.begin(), {std::string(Text), std::move(layout)});
    return FBidiLayouts.front().Layout.get();
}

int TQuillCustomMemo::ClusterAdvance(std::u32string_view Cluster)
{
    if (Cluster.empty()) return 0;
    // A letter with marks on it takes its letter's room, as the marks take none.
    if (Cluster[0] < 0x80 || Cluster.size() > LongestMeasuredCluster ||
        std::all_of(Cluster.begin() + 1, Cluster.end(), rtl::IsCombiningMark))
        return CharAdvance(Cluster[0]);
    if (auto known = FClusterAdvances.find(Cluster); known != FClusterAdvances.end()) return known->second;
    TCanvas& canvas = *FLineBitmap->Canvas();
    const TFontStyles style = canvas.Font()->Style();
    canvas.Font()->SetStyle({});
    const int width = std::max(canvas.TextWidth(rtl::Utf32ToUtf8(Cluster)), 0);
    canvas.Font()->SetStyle(style);
    return FClusterAdvances.emplace(std::u32string(Cluster), width).first->second;
}

int TQuillCustomMemo::CharAdvance(char32_t Ch)
{
    if (Ch < 0x80) return FCellSize.W;
    // A mark is drawn on the character before it and takes no room of its own.
    if (rtl::IsCombiningMark(Ch)) return 0;
    if (auto known = FAdvances.find(Ch); known != FAdvances.end()) return known->second;
    // Measured upright as drawn: the run's own style never changes a character's place.
    TCanvas& canvas = *FLineBitmap->Canvas(); // holds the memo font (ApplyFont)
    const TFontStyles style = canvas.Font()->Style();
    canvas.Font()->SetStyle({});
    std::string text;
    rtl::Utf8Append(text, Ch);
    const int width = std::max(canvas.TextWidth(text), 0);
    canvas.Font()->SetStyle(style);
    return FAdvances.emplace(Ch, width).first->second;
}

int TQuillCustomMemo::PrintClusterAdvance(TCanvas& Canvas, std::u32string_view Cluster, int CharWidth)
{
    // A letter with marks on it takes its letter's room, as on screen.
    if (Cluster.size() == 1 || Cluster.size() > LongestMeasuredCluster ||
        std::all_of(Cluster.begin() + 1, Cluster.end(), rtl::IsCombiningMark))
        return PrintAdvance(Canvas, Cluster[0], CharWidth);
    if (auto known = FPrintClusterAdvances.find(Cluster); known != FPrintClusterAdvances.end()) return known->second;
    const TFontStyles style = Canvas.Font()->Style();
    Canvas.Font()->SetStyle({});
    const int width = std::max(Canvas.TextWidth(rtl::Utf32ToUtf8(Cluster)), 0);
    Canvas.Font()->SetStyle(style);
    return FPrintClusterAdvances.emplace(std::u32string(Cluster), width).first->second;
}

int TQuillCustomMemo::PrintAdvance(TCanvas& Canvas, char32_t Ch, int CharWidth)
{
    if (Ch < 0x80) return CharWidth;
    if (rtl::IsCombiningMark(Ch)) return 0;
    if (auto known = FPrintAdvances.find(Ch); known != FPrintAdvances.end()) return known->second;
    // Measured upright, as on screen: a run's style never moves the characters after it.
    const TFontStyles style = Canvas.Font()->Style();
    Canvas.Font()->SetStyle({});
    std::string text;
    rtl::Utf8Append(text, Ch);
    const int width = std::max(Canvas.TextWidth(text), 0);
    Canvas.Font()->SetStyle(style);
    return FPrintAdvances.emplace(Ch, width).first->second;
}

size_t TQuillCustomMemo::TPrintedRowFill::Fit(TQuillCustomMemo& Memo, TCanvas& Canvas, std::u32string_view Part,
                                              int RowWidth, int CharWidth, int& Width)
{
    size_t n = 0;
    Width = 0;
    // What reads as one character is measured and kept on a row as one, as the screen does.
    for (size_t end; n < Part.size(); n = end) {
        end = std::max(rtl::ClusterEnd(Part, n), n + 1);
        const int width = Memo.PrintClusterAdvance(Canvas, Part.substr(n, end - n), CharWidth);
        // A row takes at least one character, however wide.
        if (Cell + Width + width > RowWidth && Cell + Width > 0) break;
        Width += width;
    }
    if (n == 0) {
        ++Row;
        Cell = 0;
    }
    return n;
}

int TQuillCustomMemo::PrintedRows(TCanvas& Canvas, int Line, int Columns, int CharWidth)
{
    Columns = std::max(Columns, 1);
    const std::string& text = FLines->Strings(Line);
    if (AsciiPrefix(text, static_cast<int>(text.size()))) {
        const int length = static_cast<int>(text.size());
        return length <= Columns ? 1 : (length + Columns - 1) / Columns;
    }
    const std::u32string chars = rtl::Utf8ToUtf32(text);
    std::u32string_view rest = chars;
    TPrintedRowFill fill;
    while (!rest.empty()) {
        int width = 0;
        const size_t n = fill.Fit(*this, Canvas, rest, Columns * CharWidth, CharWidth, width);
        fill.Cell += width;
        rest.remove_prefix(n);
    }
    return fill.Row + 1;
}

std::vector<int> TQuillCustomMemo::ColumnOffsets(std::u32string_view Text)
{
    if (FCellSize.W == 0) ApplyFont();
    if (std::all_of(Text.begin(), Text.end(), [](char32_t ch) { return ch < 0x80; })) return {};
    std::vector<int> offsets(Text.size() + 1);
    int x = 0;
    bool cells = true;
    ForEachCluster(
        [&, at = size_t{0}](char32_t& Ch) mutable { return at < Text.size() ? (Ch = Text[at++], true) : false; },
        [&](std::u32string_view Cluster, int Column) {
            // The cluster's first character takes its room, the others stand where it ends.
            offsets[static_cast<size_t>(Column)] = x;
            x += ClusterAdvance(Cluster);
            for (size_t i = 1; i < Cluster.size(); ++i) offsets[static_cast<size_t>(Column) + i] = x;
            cells = cells && Cluster.size() == 1 && x == (Column + 1) * FCellSize.W;
            return true;
        });
    offsets[Text.size()] = x;
    // Every character in a cell of its own: the line is drawn in cells.
    if (cells) return {};
    return offsets;
}

int TQuillCustomMemo::ColumnX(int Line, int Col)
{
    if (FCellSize.W == 0) ApplyFont();
    Col = std::max(Col, 0);
    if (Line < 0 || Line >= FLines->Count()) return Col * FCellSize.W;
    const std::string& text = FLines->Strings(Line);
    if (AsciiPrefix(text, Col) && !ReadsRightToLeft(text)) return Col * FCellSize.W;
    if (const TBidiLine* bidi = BidiLayout(text))
        return Col <= bidi->Count() ? bidi->CaretX(Col) : bidi->Width() + (Col - bidi->Count()) * FCellSize.W;
    int x = 0, col = 0;
    ForEachCluster(Utf8Chars(text), [&](std::u32string_view Cluster, int Column) {
        if (Column >= Col) return false;
        x += ClusterAdvance(Cluster);
        col = Column + static_cast<int>(Cluster.size());
        return true;
    });
    return x + std::max(Col - col, 0) * FCellSize.W;
}

int TQuillCustomMemo::ColumnAtX(int Line, int X, bool Nearest)
{
    if (FCellSize.W == 0) ApplyFont();
    const int w = std::max(FCellSize.W, 1);
    X = std::max(X, 0);
    const int half = Nearest ? w / 2 : 0;
    const int cells = (X + half) / w;
    if (Line < 0 || Line >= FLines->Count()) return cells;
    const std::string& text = FLines->Strings(Line);
    if (AsciiPrefix(text, cells + 1) && !ReadsRightToLeft(text)) return cells;
    if (const TBidiLine* bidi = BidiLayout(text))
        // Past the end of a line read from the left lie the columns after its end; past the right
        // end of one read from the right, its start.
        return X < bidi->Width() || bidi->RightToLeft() ? bidi->IndexAtX(X, Nearest)
                                                        : bidi->Count() + (X - bidi->Width() + half) / w;
    int x = 0, col = 0;
    std::optional<int> found;
    // A cluster is hit as one: left of its middle before it, right of it after it.
    ForEachCluster(Utf8Chars(text), [&](std::u32string_view Cluster, int Column) {
        const int advance = ClusterAdvance(Cluster);
        if (X < x + (Nearest ? (advance + 1) / 2 : advance)) {
            found = Column;
            return false;
        }
        x += advance;
        col = Column + static_cast<int>(Cluster.size());
        return true;
    });
    return found ? *found : col + (X - x + half) / w;
}

int TQuillCustomMemo::ClientColumnX(int Line, int Col)
{
    return TextAreaRect().Left + ColumnX(Line, Col) - FLeftCol * FCellSize.W;
}

int TQuillCustomMemo::ColumnAtClientX(int Line, int X, bool Nearest)
{
    return ColumnAtX(Line, X - TextAreaRect().Left + FLeftCol * FCellSize.W, Nearest);
}
