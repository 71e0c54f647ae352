// Where the memo's lines are kept.
#include "memo/MemoLineStore.h"

#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace memo {

namespace {

// Where the line starting at From ends: the next CR or LF, or the end of Text.
std::size_t LineEnd(std::string_view Text, std::size_t From) noexcept
{
    const char* at = Text.data() + From;
    const char* end = Text.data() + Text.size();
    // LF ends most lines: found by memchr, with a look for a lone CR only in the stretch before it.
    const char* lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    const char* stop = lf ? lf : end;
    const char* cr = static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(stop - at)));
    return static_cast<std::size_t>((cr ? cr : stop) - Text.data());
}

// Where the line after the break at End starts (a CR LF pair is one break).
std::size_t NextLine(std::string_view Text, std::size_t End) noexcept
{
    if (End >= Text.size()) return Text.size();
    if (Text[End] == '\r' && End + 1 < Text.size() && Text[End + 1] == '\n') return End + 2;
    return End + 1;
}

// Shown, the new text of a line that held its tabs as Held does, with a tab again in place of
// the spaces of each of Held's tabs where the change left them: in the stretch before the first
// character it changed and the stretch after the last. Shown holds no tab (text coming in has
// its tabs read as spaces), so a run of spaces is a tab only where Held has one.
std::string KeepTabs(std::string_view Held, std::string_view Shown, std::size_t TabSize)
{
    if (TabSize == 0) return std::string(Shown);
    const auto spacesAt = [&](std::size_t At) {
        return At + TabSize <= Shown.size() && Shown.substr(At, TabSize).find_first_not_of(' ') == std::string_view::npos;
    };
    std::string head;
    std::size_t h = 0, s = 0;
    for (; h < Held.size() && s < Shown.size(); ++h) {
        if (Held[h] == '\t' && spacesAt(s)) s += TabSize;
        else if (Held[h] == Shown[s]) ++s;
        else break;
        head += Held[h];
    }
    std::string tail;
    std::size_t hEnd = Held.size(), sEnd = Shown.size();
    for (; hEnd > h && sEnd > s; --hEnd) {
        if (Held[hEnd - 1] == '\t' && sEnd - s >= TabSize && spacesAt(sEnd - TabSize)) sEnd -= TabSize;
        else if (Held[hEnd - 1] == Shown[sEnd - 1]) --sEnd;
        else break;
        tail += Held[hEnd - 1];
    }
    std::reverse(tail.begin(), tail.end());
    return head.append(Shown.substr(s, sEnd - s)).append(tail);
}

// Makes room for one more element than Size. Room grows by half again of what it is, as a
// vector's own insert grows it: room for exactly one more each time would copy the whole vector
// on every insert, and lines inserted one by one (an undone deletion, a paste) would cost the
// square of their count.
template <typename T> void ReserveOneMore(std::vector<T>& Items, std::size_t Size)
{
    if (Size < Items.capacity()) return;
    Items.reserve(std::max(Size + 1, Items.capacity() + Items.capacity() / 2));
}

} // namespace

std::string_view TLineStore::TextLine(const Entry& E) const noexcept
{
    const std::string_view text = FText;
    const auto from = static_cast<std::size_t>(E.Where >> 1);
    return text.substr(from, LineEnd(text, from) - from);
}

std::string_view TLineStore::HeldLine(const Entry& E) const noexcept
{
    return InText(E) ? TextLine(E) : std::string_view(FOwn[OwnIndex(E)]);
}

std::string TLineStore::Line(int Index) const
{
    const Entry& e = FEntries[static_cast<std::size_t>(Index)];
    const std::string_view line = HeldLine(e);
    if (!ReadsTabsAsSpaces(e) || line.find('\t') == std::string_view::npos) return std::string(line);
    return StringReplace(line, "\t", std::string(static_cast<std::size_t>(FTextTabSize), ' '), rfReplaceAll);
}

int TLineStore::LineLength(int Index) const
{
    const Entry& e = FEntries[static_cast<std::size_t>(Index)];
    const std::string_view line = HeldLine(e);
    auto length = static_cast<long long>(rtl::Utf8Length(line));
    if (ReadsTabsAsSpaces(e)) length += std::count(line.begin(), line.end(), '\t') * (FTextTabSize - 1LL);
    return static_cast<int>(length);
}

std::string TLineStore::TabbedPiece(int Index, int From, int To) const
{
    const Entry& e = FEntries[static_cast<std::size_t>(Index)];
    const std::string_view line = HeldLine(e);
    const long long from = std::max(From, 0), to = To < 0 ? std::numeric_limits<long long>::max() : To;
    // A whole line holds every tab whole: it is the line as held.
    if (from == 0 && To < 0) return std::string(line);
    const bool tabs = ReadsTabsAsSpaces(e) && line.find('\t') != std::string_view::npos;
    std::string piece;
    long long column = 0;
    for (std::size_t at = 0; at < line.size() && column < to;) {
        std::size_t next = at;
        rtl::Utf8Decode(line, next);
        const bool tab = tabs && line[at] == '\t';
        const long long width = tab ? FTextTabSize : 1;
        const long long taken = std::min(column + width, to) - std::max(column, from);
        if (taken == width) piece.append(line.substr(at, next - at));
        else if (taken > 0) piece.append(static_cast<std::size_t>(taken), ' ');
        column += width;
        at = next;
    }
    return piece;
}

std::uint64_t TLineStore::Own(std::string Text, bool Tabs)
{
    const std::uint64_t tabs = Tabs ? OwnTabs : 0;
    if (FFreeOwn.empty()) {
        FOwn.push_back(std::move(Text));
        return (static_cast<std::uint64_t>(FOwn.size() - 1) << 2) | tabs;
    }
    const std::uint64_t index = FFreeOwn.back();
    FFreeOwn.pop_back();
    FOwn[static_cast<std::size_t>(index)] = std::move(Text);
    return (index << 2) | tabs;
}

void TLineStore::Release(const Entry& E) noexcept
{
    if (InText(E)) return;
    const std::size_t index = OwnIndex(E);
    // Its memory goes back at once: a deleted long line should not linger.
    std::string().swap(FOwn[index]);
    FFreeOwn.push_back(index);
}

void TLineStore::SetLine(int Index, std::string Text)
{
    Entry& e = FEntries[static_cast<std::size_t>(Index)];
    bool tabs = false;
    if (ReadsTabsAsSpaces(e) && Text.find('\t') == std::string::npos) {
        std::string held = KeepTabs(HeldLine(e), Text, static_cast<std::size_t>(FTextTabSize));
        tabs = held.find('\t') != std::string::npos;
        if (tabs) Text = std::move(held);
    }
    if (!InText(e)) {
        FOwn[OwnIndex(e)] = std::move(Text);
        e.Where = (e.Where & ~OwnTabs) | (tabs ? OwnTabs : 0);
        return;
    }
    e.Where = Own(std::move(Text), tabs);
}

void TLineStore::Insert(int Index, std::string Text, TObject* Slot)
{
    // Room first, so a failure leaves no line of its own without an entry.
    ReserveOneMore(FEntries, FEntries.size());
    ReserveOneMore(FFreeOwn, FOwn.size());
    const std::uint64_t where = Own(std::move(Text));
    FEntries.insert(FEntries.begin() + Index, Entry{where, Slot});
}

void TLineStore::Delete(int Index)
{
    const auto at = FEntries.begin() + Index;
    Release(*at);
    FEntries.erase(at);
}

void TLineStore::Clear() noexcept
{
    std::string().swap(FText);
    FTextTabSize = -1;
    std::vector<Entry>().swap(FEntries);
    std::vector<std::string>().swap(FOwn);
    std::vector<std::uint64_t>().swap(FFreeOwn);
}

void TLineStore::Exchange(int Index1, int Index2) noexcept
{
    std::swap(FEntries[static_cast<std::size_t>(Index1)], FEntries[static_cast<std::size_t>(Index2)]);
}

void TLineStore::Move(int CurIndex, int NewIndex)
{
    const auto from = FEntries.begin() + CurIndex, to = FEntries.begin() + NewIndex;
    if (CurIndex < NewIndex) std::rotate(from, from + 1, to + 1);
    else std::rotate(to, from, from + 1);
}

void TLineStore::Adopt(std::string Text, int TabSize)
{
    Clear();
    FText = std::move(Text);
    FTextTabSize = TabSize;
    const std::string_view text = FText;
    // Counted first, so the index takes what it needs and no more.
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size(); at = NextLine(text, LineEnd(text, at))) ++lines;
    FEntries.reserve(lines);
    for (std::size_t at = 0; at < text.size(); at = NextLine(text, LineEnd(text, at)))
        FEntries.push_back(Entry{(static_cast<std::uint64_t>(at) << 1) | 1, nullptr});
}

std::size_t TLineStore::HeapBytes() const noexcept
{
    std::size_t bytes = FText.capacity() + FEntries.capacity() * sizeof(Entry) + FFreeOwn.capacity() * sizeof(std::uint64_t) +
                        FOwn.capacity() * sizeof(std::string);
    // A short line lies inside its string; a longer one has a block of its own.
    const std::size_t inside = std::string().capacity();
    for (const std::string& own : FOwn)
        if (own.capacity() > inside) bytes += own.capacity() + 1;
    return bytes;
}

} // namespace memo
