// One column's sort keys packed into words that compare as unsigned
// numbers, so that a radix sort orders a million rows in a few linear passes
// rather than n log n comparisons of general keys. The order is the one
// CompareSortKeys gives, and equal keys keep their order.
#pragma once

#include <cstddef>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "grid/model/SortKey.h"
#include "grid/model/SortScratch.h"

namespace grid {

// The places [Begin, End) of a sort's order.
struct TSortRun {
    std::size_t Begin, End;
};

// One field of the keys of Count rows. It holds a single value until a row
// differs, so a field no key of a column uses (the number of a text, the
// text of a number) takes no memory. Its values lie in a block of Scratch.
template <typename T> class TKeyField {
public:
    TKeyField(std::size_t Count, TSortScratch& Scratch, TSortScratch::TBlock Block)
        : FCount(Count), FScratch(Scratch), FBlock(Block)
    {
    }
    void Set(std::uint32_t Row, T Value)
    {
        if (!FValues) {
            if (!FSet || Value == FShared) {
                FShared = Value;
                FSet = true;
                return;
            }
            FValues = FScratch.Room<T>(FBlock, FCount);
            std::fill_n(FValues, FCount, FShared);
        }
        FValues[Row] = Value;
    }
    T operator[](std::uint32_t Row) const { return FValues ? FValues[Row] : FShared; }
    // False while every row set holds the same value.
    bool Varies() const noexcept { return FValues != nullptr; }
    // The block of the values of every row, for a caller that reads them no
    // more once it writes there.
    T* Block() const noexcept { return FValues; }

private:
    std::size_t FCount;
    TSortScratch& FScratch;
    TSortScratch::TBlock FBlock;
    T* FValues = nullptr;
    T FShared{};
    bool FSet = false;
};

class TPackedSortKeys {
public:
    // Eleven bits a radix pass: six passes cover a word, and the counts of
    // a pass stay in the first-level cache.
    static constexpr unsigned DigitBits = 11;
    static constexpr std::size_t Buckets = std::size_t{1} << DigitBits;
    static constexpr unsigned DigitCount = (64 + DigitBits - 1) / DigitBits;

    // Room for the keys of the rows 0 .. Count-1, all in one direction, in
    // the blocks of Scratch, which the keys use alone while they live.
    TPackedSortKeys(std::size_t Count, bool Descending, TSortScratch& Scratch);

    // BlankOrder is -1, 0 or 1: the key goes before all others, among them
    // by its value, or after all others, whatever the direction. The key's
    // text must stay valid while the keys are in use.
    void Set(std::uint32_t Row, const TSortKeyRef& Key, int BlankOrder);
    // Stably orders the rows in Order[Run.Begin, Run.End), whose keys are
    // all set, and adds the runs of rows with equal keys to Tied. Returns
    // how many pairs of keys it compared.
    std::size_t Sort(std::span<std::uint32_t> Order, TSortRun Run, std::vector<TSortRun>& Tied);

private:
    enum TWord { wPrefix, wNumber, wClass };
    static constexpr int WordCount = 3;

    // The words of one row, copied beside each other.
    struct TWords {
        std::uint64_t Number, Prefix;
        std::uint32_t Row;
        std::uint8_t Class;
        bool operator==(const TWords& Other) const noexcept
        {
            return Class == Other.Class && Number == Other.Number && Prefix == Other.Prefix;
        }
    };

    // Calls Use with a reader of the word Which of a row, so that a loop
    // over the rows reads that word without choosing it row by row.
    template <typename F> void WithWord(int Which, F&& Use) const
    {
        switch (Which) {
        case wPrefix: Use([this](std::uint32_t Row) { return FPrefix[Row]; }); break;
        case wNumber: Use([this](std::uint32_t Row) { return FNumber[Row]; }); break;
        default: Use([this](std::uint32_t Row) { return std::uint64_t{FClass[Row]}; }); break;
        }
    }
    TWords WordsOf(std::uint32_t Row) const { return {FNumber[Row], FPrefix[Row], Row, FClass[Row]}; }
    bool SameWords(std::uint32_t A, std::uint32_t B) const;
    bool Less(const TWords& A, const TWords& B) const;
    bool TextLess(std::uint32_t A, std::uint32_t B) const;
    std::size_t CompareSort(std::uint32_t* First, std::size_t Count);
    // How many keys have each value of each radix digit.
    using TDigitCounts = std::array<std::array<std::uint32_t, Buckets>, DigitCount>;
    // Stably orders the rows First[0 .. Count) by Word of each, whose digits
    // Counts counted, and returns their keys in that order. Keys and rows
    // pass apart, the rows between a spare array and First, the keys between
    // a spare array and Spent when it is given (a block of keys read no more
    // once the first pass has read them), else a block of their own.
    template <typename W>
    const std::uint64_t* RadixSort(std::uint32_t* First, std::size_t Count, W Word, const TDigitCounts& Counts,
                                   std::uint64_t* Spent);
    // Splits [Begin, End) of rows with equal words into runs of equal keys.
    std::size_t SplitByTexts(std::span<std::uint32_t> Order, TSortRun Run, std::vector<TSortRun>& Tied);

    // Where a placed blank goes and the rank; the number; the first eight
    // bytes of the text. A descending key is packed complemented, except
    // where its blank goes. Only the rows set are ever read.
    TSortScratch& FScratch;
    std::size_t FCount;
    std::uint8_t* FClass;
    TKeyField<std::uint64_t> FNumber;
    TKeyField<std::uint64_t> FPrefix;
    TKeyField<std::string_view> FText;
    bool FDescending;
    // No text is longer than its prefix or holds a zero byte: equal
    // prefixes are equal texts, and the texts are never read.
    bool FPrefixesDecide = true;
    // The words of a short run while it sorts.
    std::vector<TWords> FShort;
};

} // namespace grid
