// Where the columns of a line lie: a cell each for the characters the fixed font holds, the
// drawn width for the others (Chinese, Japanese and whatever a fallback font draws), so the
// caret, hit tests, selection and painting agree with the text on the screen.
#include "memo/view/MemoView.h"

#include "memo/MemoText.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/Utf32.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>

namespace {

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

const TBidiLine* memo::TMemoView::BidiLayout(std::string_view Text, bool RightToLeft, const std::vector<TBidiStyle>& Styles)
{
    constexpr size_t Kept = 8;
    for (size_t i = 0; i < FBidiLayouts.size(); ++i)
        if (FBidiLayouts[i].Text == Text && FBidiLayouts[i].Layout->RightToLeft() == RightToLeft &&
            FBidiLayouts[i].Styles == Styles) {
            std::rotate(FBidiLayouts.begin(), FBidiLayouts.begin() + static_cast<std::ptrdiff_t>(i),
                        FBidiLayouts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return FBidiLayouts.front().Layout.get();
        }
    auto layout = LayOut(rtl::Utf8ToUtf32(Text), RightToLeft, Styles);
    if (FBidiLayouts.size() >= Kept) FBidiLayouts.pop_back();
    FBidiLayouts.insert(FBidiLayouts.begin(), {std::string(Text), Styles, std::move(layout)});
    return FBidiLayouts.front().Layout.get();
}

std::unique_ptr<TBidiLine> memo::TMemoView::LayOut(std::u32string_view Text, bool RightToLeft, const std::vector<TBidiStyle>& Styles)
{
    if (FCellSize.W == 0) ApplyFont();
    // In the memo font upright; the runs' bold and italic come as styles of the layout.
    TCanvas& canvas = *FLineBitmap->Canvas();
    const TFontStyles style = canvas.Font()->Style();
    canvas.Font()->SetStyle({});
    auto restore = rtl::ScopeExit([&] { canvas.Font()->SetStyle(style); });
    return std::make_unique<TBidiLine>(canvas.Handle(), Text, RightToLeft, Styles);
}

int memo::TMemoView::MoveInPiece(int Line, const TBidiPiece& Piece, int At, int Dir)
{
    const TBidiLine& layout = *Piece.Layout;
    const int count = layout.Count();
    if (At < 0 || At > count) return layout.MoveVisually(At, Dir);
    // A layout answers a step by going over all its text, so a step along a long piece costs
    // its length squared. The stretch between the nearest places around the caret where the
    // text may be cut without changing how either side reads, laid out alone, answers alike.
    TLongLine* kept = KeptLongLine(Line);
    const std::string copy = kept ? std::string() : FOwner.Lines().Strings(Line);
    const std::string_view line = kept ? std::string_view(kept->Text) : std::string_view(copy);
    const std::string_view rest = line.substr(std::min(rtl::Utf8ByteOffset(line, static_cast<size_t>(Piece.From)), line.size()));
    const std::u32string text = rtl::Utf8ToUtf32(rest.substr(0, rtl::Utf8ByteOffset(rest, static_cast<size_t>(count))));
    if (static_cast<int>(text.size()) != count) return layout.MoveVisually(At, Dir);
    const std::vector<bool> cuts = TBidiLine::Cuts(text, layout.RightToLeft());
    int from = std::max(At - 1, 0);
    while (from > 0 && !cuts[static_cast<size_t>(from)]) --from;
    int to = std::min(At + 1, count);
    while (to < count && !cuts[static_cast<size_t>(to)]) ++to;
    if (from == 0 && to == count) return layout.MoveVisually(At, Dir);
    const int step = LayOut(std::u32string_view(text).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)),
                            layout.RightToLeft(), {})
                         ->MoveVisually(At - from, Dir);
    if (step < 0) return from == 0 ? -1 : layout.MoveVisually(At, Dir);
    if (step > to - from) return to == count ? count + 1 : layout.MoveVisually(At, Dir);
    return from + step;
}

const TBidiLine* memo::TMemoView::LineLayout(int Line)
{
    if (Line < 0 || Line >= FOwner.Lines().Count()) return nullptr;
    const std::string& text = FOwner.Lines().Strings(Line);
    if (text.size() > LongestBidiLine || !HoldsRightToLeft(text)) return nullptr;
    return BidiLayout(text, ReadsRightToLeft(text), BidiStyles(Line));
}

memo::TMemoView::TLongLine* memo::TMemoView::KeptLongLine(int Line)
{
    for (TLongLine& kept : FLongLines)
        if (kept.List == &FOwner.Lines() && kept.Line == Line && kept.Revision == FOwner.Lines().Revision()) {
            kept.Used = ++FLongClock;
            return &kept;
        }
    return nullptr;
}

memo::TMemoView::TLongLine* memo::TMemoView::LongLine(int Line, std::string&& Text)
{
    if (TLongLine* kept = KeptLongLine(Line)) return kept;
    if (Text.size() <= LongestBidiLine) return nullptr;
    // A few lines are kept, so long lines on one screen do not push each other out; a slot is
    // reused in place, so a line handed out stays where it is.
    constexpr size_t Kept = 3;
    if (FLongLines.capacity() < Kept) FLongLines.reserve(Kept);
    auto same = std::find_if(FLongLines.begin(), FLongLines.end(),
                             [&](const TLongLine& L) { return L.List == &FOwner.Lines() && L.Line == Line; });
    TLongLine* entry = nullptr;
    if (same != FLongLines.end()) {
        entry = &*same;
        // The pieces before what changed stand, with the styles read from text before it.
        if (!entry->Pieces.empty()) {
            const size_t n = std::min(entry->Text.size(), Text.size());
            size_t changed = static_cast<size_t>(
                std::mismatch(entry->Text.begin(), entry->Text.begin() + static_cast<std::ptrdiff_t>(n), Text.begin()).first -
                entry->Text.begin());
            if (changed == n && entry->Text.size() == Text.size()) changed = SIZE_MAX;
            const TStyle start = QuietLineStartStyle(Line);
            if (!(start == entry->Start)) changed = 0;
            entry->Start = start;
            auto stale = std::find_if(entry->Pieces.begin(), entry->Pieces.end(),
                                      [&](const TLongPiece& P) { return P.End >= changed || P.Reach >= changed; });
            entry->Pieces.erase(stale, entry->Pieces.end());
        }
    } else if (FLongLines.size() < Kept) {
        entry = &FLongLines.emplace_back();
    } else {
        entry = &*std::min_element(FLongLines.begin(), FLongLines.end(),
                                   [](const TLongLine& A, const TLongLine& B) { return A.Used < B.Used; });
        *entry = TLongLine{};
    }
    entry->List = &FOwner.Lines();
    entry->Line = Line;
    entry->Revision = FOwner.Lines().Revision();
    entry->Text = std::move(Text);
    entry->Version = ++FLongVersions;
    entry->AsciiBytes = static_cast<size_t>(
        std::find_if(entry->Text.begin(), entry->Text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
        entry->Text.begin());
    entry->Used = ++FLongClock;
    return entry;
}

TStyle memo::TMemoView::QuietLineStartStyle(int Line)
{
    // The start state is kept in the line's object on the way: no change anybody is told of.
    TStyle state;
    const bool saved = FOwner.Refreshing();
    FOwner.StoreRefreshing(false);
    auto restore = rtl::ScopeExit([&] { FOwner.StoreRefreshing(saved); });
    GetLineStartStyle(Line, state);
    return state;
}

void memo::TMemoView::ExtendPieces(TLongLine& Long, int Col, bool ToX)
{
    if (FCellSize.W == 0) ApplyFont();
    if (Long.Pieces.empty()) Long.Start = QuietLineStartStyle(Long.Line);
    auto enough = [&] {
        if (Long.Pieces.empty()) return false;
        const TLongPiece& last = Long.Pieces.back();
        return ToX ? Col < last.X + last.Width : Col < last.From + last.Count;
    };
    while (!Long.Complete() && !enough()) {
        TLongPiece piece;
        if (!Long.Pieces.empty()) {
            const TLongPiece& before = Long.Pieces.back();
            piece.Byte = before.End;
            piece.From = before.From + before.Count;
            piece.X = before.X + before.Width;
        }
        piece.End = PieceEnd(Long.Text, piece.Byte);
        const std::string_view text = std::string_view(Long.Text).substr(piece.Byte, piece.End - piece.Byte);
        ForEachCluster(Utf8Chars(text), [&](std::u32string_view Cluster, int Column) {
            piece.Advance += ClusterAdvance(Cluster);
            piece.Count = Column + static_cast<int>(Cluster.size());
            return true;
        });
        piece.Width = piece.Advance;
        piece.Reach = piece.End;
        piece.Laid = HoldsRightToLeft(text);
        if (piece.Laid) {
            StylePiece(Long, piece);
            piece.Width = BidiLayout(text, false, piece.Styles)->Width();
        }
        Long.Pieces.push_back(std::move(piece));
    }
}

size_t memo::TMemoView::PieceOfColumn(const TLongLine& Long, int Col)
{
    const auto after = std::upper_bound(Long.Pieces.begin(), Long.Pieces.end(), Col,
                                        [](int C, const TLongPiece& P) { return C < P.From; });
    return after == Long.Pieces.begin() ? 0 : static_cast<size_t>(after - Long.Pieces.begin()) - 1;
}

size_t memo::TMemoView::PieceAtX(const TLongLine& Long, int X)
{
    const auto after = std::upper_bound(Long.Pieces.begin(), Long.Pieces.end(), X,
                                        [](int V, const TLongPiece& P) { return V < P.X; });
    return after == Long.Pieces.begin() ? 0 : static_cast<size_t>(after - Long.Pieces.begin()) - 1;
}

memo::TBidiPiece memo::TMemoView::PieceOf(const TLongLine& Long, size_t Index)
{
    const TLongPiece& piece = Long.Pieces[Index];
    const TBidiLine* layout =
        piece.Laid ? BidiLayout(std::string_view(Long.Text).substr(piece.Byte, piece.End - piece.Byte), false, piece.Styles)
                   : nullptr;
    return {layout, piece.From, piece.Count, piece.X, piece.Advance, piece.End >= Long.Text.size()};
}

int memo::TMemoView::LongColumnX(TLongLine& Long, int Col, bool Measured)
{
    if (Long.Pieces.empty()) return Col * FCellSize.W;
    const size_t index = PieceOfColumn(Long, Col);
    const TLongPiece& piece = Long.Pieces[index];
    const int at = Col - piece.From;
    if (piece.Laid && !Measured) {
        const TBidiLine& layout = *PieceOf(Long, index).Layout;
        return piece.X + (at <= layout.Count() ? layout.CaretX(at) : layout.Width() + (at - layout.Count()) * FCellSize.W);
    }
    return piece.X + MeasuredColumnX(std::string_view(Long.Text).substr(piece.Byte, piece.End - piece.Byte), at);
}

memo::TBidiPiece memo::TMemoView::BidiPiece(int Line, int Col)
{
    if (Line < 0 || Line >= FOwner.Lines().Count()) return {};
    TLongLine* kept = KeptLongLine(Line);
    std::string text = kept ? std::string() : FOwner.Lines().Strings(Line);
    if (!kept && text.size() <= LongestBidiLine) {
        const TBidiLine* layout = LineLayout(Line);
        return layout ? TBidiPiece{layout, 0, layout->Count(), 0, layout->Width(), true} : TBidiPiece{};
    }
    // Latin text up to the columns asked for stands in its cells, whatever follows it.
    if (kept ? kept->AsciiPrefix(static_cast<size_t>(Col) + 1) : memo::AsciiPrefix(text, Col + 1)) return {};
    TLongLine& line = kept ? *kept : *LongLine(Line, std::move(text));
    ExtendPieces(line, Col);
    return PieceOf(line, PieceOfColumn(line, Col));
}

memo::TBidiPiece memo::TMemoView::BidiPieceAtX(int Line, int X)
{
    if (Line < 0 || Line >= FOwner.Lines().Count()) return {};
    TLongLine* kept = KeptLongLine(Line);
    std::string text = kept ? std::string() : FOwner.Lines().Strings(Line);
    if (!kept && text.size() <= LongestBidiLine) return BidiPiece(Line, 0);
    const int w = std::max(FCellSize.W, 1);
    if (kept ? kept->AsciiPrefix(static_cast<size_t>(X / w) + 1) : memo::AsciiPrefix(text, X / w + 1)) return {};
    TLongLine& line = kept ? *kept : *LongLine(Line, std::move(text));
    ExtendPieces(line, X, true);
    return PieceOf(line, PieceAtX(line, X));
}

namespace {

// Collects the bold and italic of the runs of a line read from column First, those of the
// columns [From, To) counted from From.
class TStyleCollector : public memo::TRunSink {
public:
    TStyleCollector(std::function<TFontStyles(const TStyle&)> StyleOf, int First = 0, int From = 0, int To = INT_MAX)
        : FStyleOf(std::move(StyleOf)), FAt(First), FFrom(From), FTo(To)
    {
    }
    void Run(std::u32string_view Text, const TStyle& State) override
    {
        const TFontStyles style = FStyleOf(State);
        const int from = std::max(FAt, FFrom), to = std::min(FAt + static_cast<int>(Text.size()), FTo);
        if (from < to && (style.Contains(fsBold) || style.Contains(fsItalic)))
            Styles.push_back({from - FFrom, to - FFrom, style.Contains(fsBold), style.Contains(fsItalic)});
        FAt += static_cast<int>(Text.size());
    }
    // The styler draws such a keyword itself over the room the upright text takes.
    void CustomKeyword(std::u32string_view Keyword, const TStyle&) override { FAt += static_cast<int>(Keyword.size()); }
    std::vector<TBidiStyle> Styles;

private:
    std::function<TFontStyles(const TStyle&)> FStyleOf;
    int FAt, FFrom, FTo;
};

} // namespace

std::vector<TBidiStyle> memo::TMemoView::BidiStyles(int Line)
{
    TStyle state = QuietLineStartStyle(Line);
    TStyleCollector collector([this](const TStyle& State) {
        TFontStyles style = LookOfRun(State, false).Style;
        if (FNoRealFixedWidth) style.Exclude(fsBold);
        return style;
    });
    const auto rules = TokenRules(FOwner.ActiveStyler());
    memo::TLineTokenizer tokenizer(*rules);
    tokenizer.Tokenize(rtl::Utf8ToUtf32(FOwner.Lines().Strings(Line)), state, &collector);
    return std::move(collector.Styles);
}

void memo::TMemoView::StylePiece(const TLongLine& Long, TLongPiece& Piece)
{
    // Read as the painter reads the columns it shows: from the last mark before them, with as
    // many columns after them as it reads, so a word across the piece's end is one word.
    TStyle state = Long.Start;
    const auto rules = TokenRules(FOwner.ActiveStyler());
    memo::TLineTokenizer tokenizer(*rules);
    const memo::TLineMarks::TStart from = FLineMarks.Begin(Long.Text, state, static_cast<size_t>(Piece.From), tokenizer, Long.Version);
    const std::string_view rest = std::string_view(Long.Text).substr(from.Byte);
    const size_t end = static_cast<size_t>(Piece.From + Piece.Count);
    const size_t read = rtl::Utf8ByteOffset(rest, end - from.Point.Column + LookAheadColumns);
    TStyleCollector collector(
        [this](const TStyle& State) {
            TFontStyles style = LookOfRun(State, false).Style;
            if (FNoRealFixedWidth) style.Exclude(fsBold);
            return style;
        },
        static_cast<int>(from.Point.Column), Piece.From, static_cast<int>(end));
    tokenizer.Resume(rtl::Utf8ToUtf32(rest.substr(0, read)), from.Point, state, &collector, end - from.Point.Column);
    FLineMarks.End(Long.Text, tokenizer);
    Piece.Styles = std::move(collector.Styles);
    Piece.Reach = from.Byte + read;
}

int memo::TMemoView::ClusterAdvance(std::u32string_view Cluster)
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

int memo::TMemoView::CharAdvance(char32_t Ch)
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

int memo::TMemoView::PrintClusterAdvance(TCanvas& Canvas, std::u32string_view Cluster, int CharWidth)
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

int memo::TMemoView::PrintAdvance(TCanvas& Canvas, char32_t Ch, int CharWidth)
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

void memo::TMemoView::ForgetPrintAdvances()
{
    FPrintAdvances.clear();
    FPrintClusterAdvances.clear();
}

size_t memo::TPrintedRowFill::Fit(TPrintMeasures& Measures, TCanvas& Canvas, std::u32string_view Part, int RowWidth,
                                  int CharWidth, int& Width)
{
    size_t n = 0;
    Width = 0;
    // What reads as one character is measured and kept on a row as one, as the screen does.
    for (size_t end; n < Part.size(); n = end) {
        end = std::max(rtl::ClusterEnd(Part, n), n + 1);
        const int width = Measures.PrintClusterAdvance(Canvas, Part.substr(n, end - n), CharWidth);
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

int memo::TMemoView::PrintedRows(TCanvas& Canvas, std::string_view Text, int Columns, int CharWidth, std::vector<int>* Starts)
{
    Columns = std::max(Columns, 1);
    if (memo::AsciiPrefix(Text, static_cast<int>(Text.size()))) {
        const int length = static_cast<int>(Text.size());
        return length <= Columns ? 1 : (length + Columns - 1) / Columns;
    }
    const std::u32string chars = rtl::Utf8ToUtf32(Text);
    std::u32string_view rest = chars;
    TPrintedRowFill fill;
    int column = 0;
    if (Starts) Starts->assign(1, 0);
    while (!rest.empty()) {
        int width = 0;
        const int row = fill.Row;
        const size_t n = fill.Fit(*this, Canvas, rest, Columns * CharWidth, CharWidth, width);
        if (Starts && fill.Row != row) Starts->push_back(column);
        fill.Cell += width;
        rest.remove_prefix(n);
        column += static_cast<int>(n);
    }
    if (Starts) Starts->push_back(column);
    return fill.Row + 1;
}

const memo::TPrintedRowTable& memo::TMemoView::PrintedRowTable(TCanvas& Canvas, const PageLayout& Page)
{
    TPrintedRowTable& table = FPrintedRowTable;
    if (table.List == &FOwner.Lines() && table.Revision == FOwner.Lines().Revision() && table.Canvas == &Canvas &&
        table.Columns == Page.Columns && table.CharWidth == Page.CharWidth && table.LineHeight == Page.LineHeight)
        return table;
    table = TPrintedRowTable{};
    table.List = &FOwner.Lines();
    table.Revision = FOwner.Lines().Revision();
    table.Canvas = &Canvas;
    table.Columns = Page.Columns;
    table.CharWidth = Page.CharWidth;
    table.LineHeight = Page.LineHeight;
    table.FirstRow.assign(1, 0);
    for (int line = 0; line < FOwner.Lines().Count(); ++line) {
        const std::string text = FOwner.Lines().Strings(line);
        std::vector<int> starts;
        const int rows = PrintedRows(Canvas, text, Page.Columns, Page.CharWidth, &starts);
        const bool ascii = starts.empty();
        table.Lengths.push_back(ascii ? static_cast<int>(text.size()) : starts.back());
        table.Ascii.push_back(ascii);
        if (rows > 1 && !ascii) table.RowStarts.emplace(line, std::move(starts));
        table.FirstRow.push_back(table.FirstRow.back() + rows);
    }
    return table;
}

TPrintRows memo::TMemoView::PrintedRowSpan(const TPrintedRowTable& Table, int Line, int From, int To, int Columns, int Height)
{
    TPrintRows rows{From, Columns, Height};
    if (Columns <= 0) return rows;
    // A page far along a line of megabytes reads its own rows, not every row before them.
    if (const auto starts = Table.RowStarts.find(Line); starts != Table.RowStarts.end()) {
        const std::vector<int>& at = starts->second;
        rows.FirstColumn = at[std::min(static_cast<size_t>(From), at.size() - 1)];
        rows.EndColumn = at[std::min(static_cast<size_t>(To), at.size() - 1)];
        return rows;
    }
    if (!Table.Ascii[static_cast<size_t>(Line)]) return rows;
    // Every character of such a line takes one column of the row.
    const long long length = Table.Lengths[static_cast<size_t>(Line)];
    rows.FirstColumn = static_cast<int>(std::min<long long>(static_cast<long long>(From) * Columns, length));
    rows.EndColumn = static_cast<int>(std::min<long long>(static_cast<long long>(To) * Columns, length));
    return rows;
}

std::vector<int> memo::TMemoView::ColumnOffsets(std::u32string_view Text)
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

int memo::TMemoView::MeasuredColumnX(std::string_view Text, int Col)
{
    Col = std::max(Col, 0);
    if (memo::AsciiPrefix(Text, Col)) return Col * FCellSize.W;
    int x = 0, col = 0;
    ForEachCluster(Utf8Chars(Text), [&](std::u32string_view Cluster, int Column) {
        if (Column >= Col) return false;
        x += ClusterAdvance(Cluster);
        col = Column + static_cast<int>(Cluster.size());
        return true;
    });
    return x + std::max(Col - col, 0) * FCellSize.W;
}

int memo::TMemoView::ColumnX(int Line, int Col)
{
    if (FCellSize.W == 0) ApplyFont();
    Col = std::max(Col, 0);
    if (Line < 0 || Line >= FOwner.Lines().Count()) return Col * FCellSize.W;
    TLongLine* kept = KeptLongLine(Line);
    std::string text = kept ? std::string() : FOwner.Lines().Strings(Line);
    const std::string& read = kept ? kept->Text : text;
    if ((kept ? kept->AsciiPrefix(static_cast<size_t>(Col)) : memo::AsciiPrefix(read, Col)) && !ReadsRightToLeft(read))
        return Col * FCellSize.W;
    if (kept || text.size() > LongestBidiLine) {
        // Once along the pieces up to the column, each where the ones before it end as drawn.
        TLongLine& line = kept ? *kept : *LongLine(Line, std::move(text));
        ExtendPieces(line, Col);
        return LongColumnX(line, Col);
    }
    if (const TBidiLine* layout = LineLayout(Line))
        return Col <= layout->Count() ? layout->CaretX(Col) : layout->Width() + (Col - layout->Count()) * FCellSize.W;
    return MeasuredColumnX(text, Col);
}

int memo::TMemoView::ColumnAtX(int Line, int X, bool Nearest)
{
    if (FCellSize.W == 0) ApplyFont();
    const int w = std::max(FCellSize.W, 1);
    X = std::max(X, 0);
    const int half = Nearest ? w / 2 : 0;
    const int cells = (X + half) / w;
    if (Line < 0 || Line >= FOwner.Lines().Count()) return cells;
    TLongLine* kept = KeptLongLine(Line);
    std::string copy = kept ? std::string() : FOwner.Lines().Strings(Line);
    const std::string& read = kept ? kept->Text : copy;
    if ((kept ? kept->AsciiPrefix(static_cast<size_t>(cells) + 1) : memo::AsciiPrefix(read, cells + 1)) && !ReadsRightToLeft(read))
        return cells;
    TBidiPiece piece;
    std::string_view text = read;
    int x = 0, col = 0;
    if (kept || copy.size() > LongestBidiLine) {
        TLongLine& line = kept ? *kept : *LongLine(Line, std::move(copy));
        ExtendPieces(line, X, true);
        const size_t index = PieceAtX(line, X);
        piece = PieceOf(line, index);
        // Outside a laid-out piece the characters of the piece whose room holds X are walked.
        text = std::string_view(line.Text).substr(line.Pieces[index].Byte, line.Pieces[index].End - line.Pieces[index].Byte);
        x = piece.X;
        col = piece.From;
    } else if (const TBidiLine* layout = LineLayout(Line)) {
        piece = {layout, 0, layout->Count(), 0, layout->Width(), true};
    }
    if (piece.Layout) {
        const TBidiLine& layout = *piece.Layout;
        const int at = X - piece.X;
        // Past the end of a line read from the left lie the columns after its end; past the right
        // end of one read from the right, its start.
        const int index = at < layout.Width() || layout.RightToLeft() ? layout.IndexAtX(at, Nearest)
                                                                      : layout.Count() + (at - layout.Width() + half) / w;
        return piece.From + (piece.Last ? index : std::min(index, layout.Count()));
    }
    std::optional<int> found;
    const int first = col;
    // A cluster is hit as one: left of its middle before it, right of it after it.
    ForEachCluster(Utf8Chars(text), [&](std::u32string_view Cluster, int Column) {
        const int advance = ClusterAdvance(Cluster);
        if (X < x + (Nearest ? (advance + 1) / 2 : advance)) {
            found = first + Column;
            return false;
        }
        x += advance;
        col = first + Column + static_cast<int>(Cluster.size());
        return true;
    });
    return found ? *found : col + (X - x + half) / w;
}

int memo::TMemoView::ClientColumnX(int Line, int Col)
{
    return TextAreaRect().Left + ColumnX(Line, Col) - FOwner.LeftCol() * FCellSize.W;
}

int memo::TMemoView::ColumnAtClientX(int Line, int X, bool Nearest)
{
    return ColumnAtX(Line, X - TextAreaRect().Left + FOwner.LeftCol() * FCellSize.W, Nearest);
}
