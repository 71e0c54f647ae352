// Where the memo's lines are kept.
#include "memo/MemoLineStore.h"

#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstring>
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

std::string TLineStore::Line(int Index) const
{
    const Entry& e = FEntries[static_cast<std::size_t>(Index)];
    if (!InText(e)) return FOwn[static_cast<std::size_t>(e.Where >> 1)];
    const std::string_view line = TextLine(e);
    if (FTextTabSize < 0 || line.find('\t') == std::string_view::npos) return std::string(line);
    return StringReplace(line, "\t", std::string(static_cast<std::size_t>(FTextTabSize), ' '), rfReplaceAll);
}

int TLineStore::LineLength(int Index) const
{
    const Entry& e = FEntries[static_cast<std::size_t>(Index)];
    if (!InText(e)) return static_cast<int>(rtl::Utf8Length(FOwn[static_cast<std::size_t>(e.Where >> 1)]));
    const std::string_view line = TextLine(e);
    auto length = static_cast<long long>(rtl::Utf8Length(line));
    if (FTextTabSize >= 0) length += std::count(line.begin(), line.end(), '\t') * (FTextTabSize - 1LL);
    return static_cast<int>(length);
}

std::uint64_t TLineStore::Own(std::string Text)
{
    if (FFreeOwn.empty()) {
        FOwn.push_back(std::move(Text));
        return static_cast<std::uint64_t>(FOwn.size() - 1) << 1;
    }
    const std::uint64_t index = FFreeOwn.back();
    FFreeOwn.pop_back();
    FOwn[static_cast<std::size_t>(index)] = std::move(Text);
    return index << 1;
}

void TLineStore::Release(const Entry& E) noexcept
{
    if (InText(E)) return;
    const std::uint64_t index = E.Where >> 1;
    // Its memory goes back at once: a deleted long line should not linger.
    std::string().swap(FOwn[static_cast<std::size_t>(index)]);
    FFreeOwn.push_back(index);
}

void TLineStore::SetLine(int Index, std::string Text)
{
    Entry& e = FEntries[static_cast<std::size_t>(Index)];
    if (!InText(e)) {
        FOwn[static_cast<std::size_t>(e.Where >> 1)] = std::move(Text);
        return;
    }
    e.Where = Own(std::move(Text));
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
