// One column's sort keys packed into words and sorted by their bits.
#include "grid/model/PackedSort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace grid {

namespace {

// Below this many keys the passes over all buckets cost more than comparing
// the keys.
constexpr std::size_t RadixThreshold = 512;

constexpr std::size_t PrefixBytes = 8;

std::size_t DigitOf(std::uint64_t Key, unsigned Digit)
{
    return static_cast<std::size_t>(Key >> (Digit * TPackedSortKeys::DigitBits)) & (TPackedSortKeys::Buckets - 1);
}

// Unsigned bits that order like the doubles: 0 and -0 are one key.
std::uint64_t OrderedBits(double Value)
{
    if (Value == 0) Value = 0;
    const auto bits = std::bit_cast<std::uint64_t>(Value);
    return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// The first eight bytes big-endian, padded with zero bytes: a text that
// orders before another never gets a greater prefix.
std::uint64_t PrefixBits(std::string_view Text)
{
    unsigned char bytes[PrefixBytes] = {};
    std::memcpy(bytes, Text.data(), std::min(Text.size(), PrefixBytes));
    std::uint64_t bits = 0;
    std::memcpy(&bits, bytes, PrefixBytes);
    return std::endian::native == std::endian::little ? __builtin_bswap64(bits) : bits;
}

} // namespace

TPackedSortKeys::TPackedSortKeys(std::size_t Count, bool Descending, TSortScratch& Scratch)
    : FScratch(Scratch), FCount(Count), FClass(Scratch.Room<std::uint8_t>(TSortScratch::sbClass, Count)),
      FNumber(Count, Scratch, TSortScratch::sbNumber), FPrefix(Count, Scratch, TSortScratch::sbPrefix),
      FText(Count, Scratch, TSortScratch::sbText), FDescending(Descending)
{
}

void TPackedSortKeys::Set(std::uint32_t Row, const TSortKeyRef& Key, int BlankOrder)
{
    auto rank = static_cast<unsigned>(std::clamp(Key.Rank, 0, 7));
    std::uint64_t number = OrderedBits(Key.Number);
    // A number's key has no text.
    const bool texted = !Key.Text.empty();
    std::uint64_t prefix = texted ? PrefixBits(Key.Text) : 0;
    if (FDescending) {
        rank = 7 - rank;
        number = ~number;
        prefix = ~prefix;
    }
    const auto placed = static_cast<unsigned>(std::clamp(BlankOrder, -1, 1) + 1);
    FClass[Row] = static_cast<std::uint8_t>(placed << 3 | rank);
    FNumber.Set(Row, number);
    FPrefix.Set(Row, prefix);
    FText.Set(Row, Key.Text);
    // Eight bytes at most are looked at, one by one: a library search costs
    // more to start than such a text takes to read.
    if (texted && FPrefixesDecide)
        FPrefixesDecide = Key.Text.size() <= PrefixBytes &&
                          std::none_of(Key.Text.begin(), Key.Text.end(), [](char c) { return c == '\0'; });
}

bool TPackedSortKeys::SameWords(std::uint32_t A, std::uint32_t B) const
{
    return FClass[A] == FClass[B] && FNumber[A] == FNumber[B] && FPrefix[A] == FPrefix[B];
}

bool TPackedSortKeys::Less(const TWords& A, const TWords& B) const
{
    if (A.Class != B.Class) return A.Class < B.Class;
    if (A.Number != B.Number) return A.Number < B.Number;
    if (A.Prefix != B.Prefix || FPrefixesDecide) return A.Prefix < B.Prefix;
    return TextLess(A.Row, B.Row);
}

bool TPackedSortKeys::TextLess(std::uint32_t A, std::uint32_t B) const
{
    return FDescending ? FText[B] < FText[A] : FText[A] < FText[B];
}

std::size_t TPackedSortKeys::CompareSort(std::uint32_t* First, std::size_t Count)
{
    // The rows' words are copied side by side first, so the comparisons
    // read each row's keys from memory once, not once per comparison.
    FShort.clear();
    for (std::size_t k = 0; k < Count; ++k) FShort.push_back(WordsOf(First[k]));
    std::size_t compares = 0;
    std::stable_sort(FShort.begin(), FShort.end(), [&](const TWords& a, const TWords& b) {
        ++compares;
        return Less(a, b);
    });
    for (std::size_t k = 0; k < Count; ++k) First[k] = FShort[k].Row;
    return compares;
}

template <typename W>
const std::uint64_t* TPackedSortKeys::RadixSort(std::uint32_t* First, std::size_t Count, W Word,
                                                const TDigitCounts& Counts, std::uint64_t* Spent)
{
    // A digit all keys share is passed over.
    std::array<unsigned, DigitCount> digits;
    unsigned passes = 0;
    const std::uint64_t firstKey = Word(First[0]);
    for (unsigned d = 0; d < DigitCount; ++d)
        if (Counts[d][DigitOf(firstKey, d)] != Count) digits[passes++] = d;
    std::array<std::uint32_t, Buckets> place;
    const auto startPlaces = [&](unsigned Digit) {
        std::uint32_t sum = 0;
        for (std::size_t b = 0; b < Buckets; ++b) place[b] = std::exchange(sum, sum + Counts[Digit][b]);
    };
    // The first pass reads the keys where they lie, so only a second one
    // needs the other array of keys.
    std::uint64_t* fromKeys = FScratch.Room<std::uint64_t>(TSortScratch::sbSpareKeys, Count);
    std::uint32_t* fromRows = FScratch.Room<std::uint32_t>(TSortScratch::sbSpareRows, Count);
    startPlaces(digits[0]);
    for (std::size_t i = 0; i < Count; ++i) {
        const std::uint64_t key = Word(First[i]);
        const std::uint32_t at = place[DigitOf(key, digits[0])]++;
        fromKeys[at] = key;
        fromRows[at] = First[i];
    }
    std::uint64_t* toKeys = nullptr;
    if (passes > 1) toKeys = Spent ? Spent : FScratch.Room<std::uint64_t>(TSortScratch::sbKeys, Count);
    std::uint32_t* toRows = First;
    for (unsigned p = 1; p < passes; ++p) {
        startPlaces(digits[p]);
        for (std::size_t i = 0; i < Count; ++i) {
            const std::uint32_t at = place[DigitOf(fromKeys[i], digits[p])]++;
            toKeys[at] = fromKeys[i];
            toRows[at] = fromRows[i];
        }
        std::swap(fromKeys, toKeys);
        std::swap(fromRows, toRows);
    }
    if (fromRows != First) std::copy(fromRows, fromRows + Count, First);
    return fromKeys;
}

std::size_t TPackedSortKeys::SplitByTexts(std::span<std::uint32_t> Order, TSortRun Run,
                                          std::vector<TSortRun>& Tied)
{
    if (FPrefixesDecide) {
        Tied.push_back(Run);
        return 0;
    }
    // Equal words leave only texts longer than the prefix, or differing in
    // trailing zero bytes, to be compared.
    std::uint32_t* first = Order.data() + Run.Begin;
    const std::size_t count = Run.End - Run.Begin;
    const std::size_t size = FText[first[0]].size();
    const bool compared =
        size > PrefixBytes || std::any_of(first, first + count, [&](std::uint32_t row) { return FText[row].size() != size; });
    std::size_t compares = 0;
    if (compared)
        std::stable_sort(first, first + count, [&](std::uint32_t a, std::uint32_t b) {
            ++compares;
            return TextLess(a, b);
        });
    for (std::size_t b = 0; b < count;) {
        std::size_t e = b + 1;
        while (e < count && FText[first[e]] == FText[first[b]]) ++e;
        if (e - b > 1) Tied.push_back({Run.Begin + b, Run.Begin + e});
        b = e;
    }
    return compares;
}

std::size_t TPackedSortKeys::Sort(std::span<std::uint32_t> Order, TSortRun Run, std::vector<TSortRun>& Tied)
{
    std::uint32_t* first = Order.data() + Run.Begin;
    const std::size_t count = Run.End - Run.Begin;
    if (count < 2) return 0;
    std::size_t compares = 0;
    const auto addRuns = [&](auto same) {
        for (std::size_t b = 0; b < count;) {
            std::size_t e = b + 1;
            while (e < count && same(b, e)) ++e;
            if (e - b > 1) compares += SplitByTexts(Order, {Run.Begin + b, Run.Begin + e}, Tied);
            b = e;
        }
    };
    if (count < RadixThreshold) {
        compares = CompareSort(first, count);
        addRuns([&](std::size_t a, std::size_t b) { return FShort[a] == FShort[b]; });
        return compares;
    }
    // Least significant word first; each pass is stable, so the last one
    // leaves the rows in the order of all three. A word all rows share is
    // passed over.
    std::array<bool, WordCount> varies{};
    int varying = 0;
    for (int w = 0; w < WordCount; ++w) {
        if ((w == wNumber && !FNumber.Varies()) || (w == wPrefix && !FPrefix.Varies())) continue;
        WithWord(w, [&](auto word) {
            const std::uint64_t shared = word(first[0]);
            varies[w] = !std::all_of(first, first + count, [&](std::uint32_t row) { return word(row) == shared; });
        });
        varying += varies[w];
    }
    // When one word decides a run of every row, nothing reads that word's
    // keys once they are sorted: the sort may write over their block
    // instead of taking another.
    const bool spendable = varying == 1 && count == FCount;
    const std::uint64_t* sorted = nullptr;
    TDigitCounts counts;
    for (int w = 0; w < WordCount; ++w) {
        if (!varies[w]) continue;
        std::uint64_t* spent = nullptr;
        if (spendable) spent = w == wNumber ? FNumber.Block() : (w == wPrefix ? FPrefix.Block() : nullptr);
        WithWord(w, [&](auto word) {
            for (auto& digit : counts) digit.fill(0);
            for (std::size_t k = 0; k < count; ++k) {
                const std::uint64_t key = word(first[k]);
                for (unsigned d = 0; d < DigitCount; ++d) ++counts[d][DigitOf(key, d)];
            }
            sorted = RadixSort(first, count, word, counts, spent);
        });
    }
    // With one word deciding, its sorted keys tell the ties.
    if (varying == 1) addRuns([&](std::size_t a, std::size_t b) { return sorted[a] == sorted[b]; });
    else addRuns([&](std::size_t a, std::size_t b) { return SameWords(first[a], first[b]); });
    return compares;
}

} // namespace grid
