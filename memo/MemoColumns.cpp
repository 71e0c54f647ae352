// Where the columns of a line lie: a cell each for the characters the fixed font holds, the
// drawn width for the others (Chinese, Japanese and whatever a fallback font draws), so the
// caret, hit tests, selection and painting agree with the text on the screen.
#include "memo/QuillMemo.h"

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/Utf32.h"

#include <algorithm>
#include <functional>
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

// Longer lines than this are laid out by pieces: a layout of them all at once would cost more
// than a screen of them is worth.
constexpr size_t LongestBidiLine = 16384;

// A piece of a long line is about this many bytes: it ends after the first Latin letter followed
// by an ASCII character past that (so no run of right-to-left text or a cluster is cut), else,
// in text without one, before the first ASCII character past twice that, else at the first
// character that is no mark past three times that.
constexpr size_t PieceBytes = 4096;

bool IsAsciiLetter(char Ch) { return (Ch | 0x20) >= 'a' && (Ch | 0x20) <= 'z'; }

size_t PieceEnd(std::string_view Text, size_t Start)
{
    const size_t soft = Start + PieceBytes, hard = soft + PieceBytes, last = hard + PieceBytes;
    auto ascii = [&](size_t At) { return static_cast<unsigned char>(Text[At]) < 0x80; };
    for (size_t at = soft; at < Text.size(); ++at) {
        if (at < hard ? IsAsciiLetter(Text[at - 1]) && ascii(at) : at < last ? ascii(at) : false) return at;
        if (at >= last && (static_cast<unsigned char>(Text[at]) & 0xC0) != 0x80) {
            size_t next = at;
            if (!rtl::IsCombiningMark(rtl::Utf8Decode(Text, next))) return at;
        }
    }
    return Text.size();
}

// More characters than this in one cluster are no text anybody writes: they take their first one's room.
constexpr size_t LongestMeasuredCluster = 32;

} // namespace

const TBidiLine* TQuillCustomMemo::BidiLayout(std::string_view Text, bool RightToLeft, const std::vector<TBidiStyle>& Styles)
{
    constexpr size_t Kept = 8;
    for (size_t i = 0; i < FBidiLayouts.size(); ++i)
        if (FBidiLayouts[i].Text == Text && FBidiLayouts[i].Layout->RightToLeft() == RightToLeft &&
            FBidiLayouts[i].Styles == Styles) {
            std::rotate(FBidiLayouts.begin(), FBidiLayouts.begin() + static_cast<std::ptrdiff_t>(i),
                        FBidiLayouts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return FBidiLayouts.front().Layout.get();
        }
    if (FCellSize.W == 0) ApplyFont();
    // In the memo font upright; the runs' bold and italic come as styles of the layout.
    TCanvas& canvas = *FLineBitmap->Canvas();
    const TFontStyles style = canvas.Font()->Style();
    canvas.Font()->SetStyle({});
    auto layout = std::make_unique<TBidiLine>(canvas.Handle(), rtl::Utf8ToUtf32(Text), RightToLeft, Styles);
    canvas.Font()->SetStyle(style);
    if (FBidiLayouts.size() >= Kept) FBidiLayouts.pop_back();
    FBidiLayouts.insert(FBidiLayouts.begin(), {std::string(Text), Styles, std::move(layout)});
    return FBidiLayouts.front().Layout.get();
}

const TBidiLine* TQuillCustomMemo::LineLayout(int Line)
{
    if (Line < 0 || Line >= FLines->Count()) return nullptr;
    const std::string& text = FLines->Strings(Line);
    if (text.size() > LongestBidiLine || !HoldsRightToLeft(text)) return nullptr;
    return BidiLayout(text, ReadsRightToLeft(text), BidiStyles(Line));
}

TQuillCustomMemo::TBidiPiece TQuillCustomMemo::BidiPiece(int Line, int Col) { return BidiPieces(Line, Col, Col + 1).front(); }

std::vector<TQuillCustomMemo::TBidiPiece> TQuillCustomMemo::BidiPieces(int Line, int From, int To)
{
    std::vector<TBidiPiece> pieces;
    if (Line < 0 || Line >= FLines->Count()) return {TBidiPiece{}};
    const std::string& text = FLines->Strings(Line);
    if (text.size() <= LongestBidiLine) {
        const TBidiLine* layout = LineLayout(Line);
        return {layout ? TBidiPiece{layout, 0, layout->Count(), 0, layout->Width(), true} : TBidiPiece{}};
    }
    // Latin text up to the columns asked for stands in its cells, whatever follows it.
    if (AsciiPrefix(text, To)) return {TBidiPiece{}};
    // The pieces up to the last one asked for, their measured room summed on the way.
    int x = 0, first = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = PieceEnd(text, start);
        const std::string_view piece = std::string_view(text).substr(start, end - start);
        int advance = 0, count = 0;
        ForEachCluster(Utf8Chars(piece), [&](std::u32string_view Cluster, int Column) {
            advance += ClusterAdvance(Cluster);
            count = Column + static_cast<int>(Cluster.size());
            return true;
        });
        if (From < first + count || end == text.size())
            pieces.push_back({HoldsRightToLeft(piece) ? BidiLayout(piece, false, {}) : nullptr, first, count, x, advance,
                              end == text.size()});
        x += advance;
        first += count;
        start = end;
        if (first >= std::max(To, From + 1)) break;
    }
    return pieces;
}

TQuillCustomMemo::TBidiPiece TQuillCustomMemo::BidiPieceAtX(int Line, int X)
{
    if (Line < 0 || Line >= FLines->Count()) return {};
    const std::string& text = FLines->Strings(Line);
    if (text.size() <= LongestBidiLine) return BidiPiece(Line, 0);
    // The column whose measured room holds X names the piece.
    int x = 0, col = 0;
    ForEachCluster(Utf8Chars(text), [&](std::u32string_view Cluster, int Column) {
        const int advance = ClusterAdvance(Cluster);
        col = Column;
        if (X < x + advance) return false;
        x += advance;
        col = Column + static_cast<int>(Cluster.size());
        return true;
    });
    return BidiPiece(Line, col);
}

namespace {

// Collects the bold and italic of a line's runs.
class TStyleCollector : public memo::TRunSink {
public:
    explicit TStyleCollector(std::function<TFontStyles(const TStyle&)> StyleOf) : FStyleOf(std::move(StyleOf)) {}
    void Run(std::u32string_view Text, const TStyle& State) override
    {
        const TFontStyles style = FStyleOf(State);
        const int to = FAt + static_cast<int>(Text.size());
        if (style.Contains(fsBold) || style.Contains(fsItalic))
            Styles.push_back({FAt, to, style.Contains(fsBold), style.Contains(fsItalic)});
        FAt = to;
    }
    // The styler draws such a keyword itself over the room the upright text takes.
    void CustomKeyword(std::u32string_view Keyword, const TStyle&) override { FAt += static_cast<int>(Keyword.size()); }
    std::vector<TBidiStyle> Styles;

private:
    std::function<TFontStyles(const TStyle&)> FStyleOf;
    int FAt = 0;
};

} // namespace

std::vector<TBidiStyle> TQuillCustomMemo::BidiStyles(int Line)
{
    TStyle state;
    {
        // The start state is kept in the line's object on the way: no change anybody is told of.
        const bool saved = FLetRefresh;
        FLetRefresh = false;
        auto restore = rtl::ScopeExit([&] { FLetRefresh = saved; });
        GetLineStartStyle(Line, state);
    }
    TStyleCollector collector([this](const TStyle& State) {
        TFontStyles style = LookOfRun(State, false).Style;
        if (FNoRealFixedWidth) style.Exclude(fsBold);
        return style;
    });
    const memo::TTokenRules rules = TokenRules(ActiveStyler());
    memo::TLineTokenizer tokenizer(rules);
    tokenizer.Tokenize(rtl::Utf8ToUtf32(FLines->Strings(Line)), state, &collector);
    return std::move(collector.Styles);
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

int TQuillCustomMemo::MeasuredColumnX(int Line, int Col)
{
    if (FCellSize.W == 0) ApplyFont();
    Col = std::max(Col, 0);
    if (Line < 0 || Line >= FLines->Count()) return Col * FCellSize.W;
    const std::string& text = FLines->Strings(Line);
    if (AsciiPrefix(text, Col)) return Col * FCellSize.W;
    int x = 0, col = 0;
    ForEachCluster(Utf8Chars(text), [&](std::u32string_view Cluster, int Column) {
        if (Column >= Col) return false;
        x += ClusterAdvance(Cluster);
        col = Column + static_cast<int>(Cluster.size());
        return true;
    });
    return x + std::max(Col - col, 0) * FCellSize.W;
}

int TQuillCustomMemo::ColumnX(int Line, int Col)
{
    if (FCellSize.W == 0) ApplyFont();
    Col = std::max(Col, 0);
    if (Line < 0 || Line >= FLines->Count()) return Col * FCellSize.W;
    const std::string& text = FLines->Strings(Line);
    if (AsciiPrefix(text, Col) && !ReadsRightToLeft(text)) return Col * FCellSize.W;
    if (const TBidiPiece piece = BidiPiece(Line, Col); piece.Layout) {
        const TBidiLine& layout = *piece.Layout;
        const int at = Col - piece.From;
        return piece.X + (at <= layout.Count() ? layout.CaretX(at) : layout.Width() + (at - layout.Count()) * FCellSize.W);
    }
    return MeasuredColumnX(Line, Col);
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
    if (const TBidiPiece piece = BidiPieceAtX(Line, X); piece.Layout) {
        const TBidiLine& layout = *piece.Layout;
        const int x = X - piece.X;
        // Past the end of a line read from the left lie the columns after its end; past the right
        // end of one read from the right, its start.
        const int at = x < layout.Width() || layout.RightToLeft() ? layout.IndexAtX(x, Nearest)
                                                                  : layout.Count() + (x - layout.Width() + half) / w;
        return piece.From + (piece.Last ? at : std::min(at, layout.Count()));
    }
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
