// Where tokenizing the long lines painted last can go on from, so a paint far along a line of
// megabytes reads what it shows, not every column before it.
#pragma once

#include "memo/MemoTokenizer.h"

#include <string>
#include <string_view>
#include <vector>

namespace memo {

class TLineMarks {
public:
    // Lines shorter than this are tokenized from their start; longer ones get a mark about
    // every Spacing columns.
    static constexpr size_t MinBytes = 16384;
    static constexpr size_t Spacing = 2048;

    struct TStart {
        TResumePoint Point;
        size_t Byte = 0;
    };
    // Where to begin tokenizing Text, a line that begins in State, to reach Column: the last mark
    // at or before it whose text before it is unchanged, else the line's start. Until End, the
    // Tokenizer adds the marks it passes for Text. A Version other than 0 names Text as it is:
    // given again with the same version, the text is known unchanged and is not compared again,
    // so finding the mark costs the same however long the line.
    TStart Begin(std::string_view Text, const TStyle& State, size_t Column, TLineTokenizer& Tokenizer,
                 unsigned long long Version = 0);
    // Keeps the marks found since Begin, with where they lie in Text.
    void End(std::string_view Text, TLineTokenizer& Tokenizer);

private:
    struct TEntry {
        TStyle State;
        // The line's text up to a little past its last mark: what the marks depend on.
        std::string Prefix;
        std::vector<TResumePoint> Points;
        std::vector<size_t> Bytes;
        unsigned long long Version = 0;
        unsigned Used = 0;
    };
    // A few lines are kept, so long lines on one screen do not push each other out.
    static constexpr size_t Kept = 4;
    std::vector<TEntry> FEntries;
    TEntry* FOpen = nullptr;
    unsigned FClock = 0;
};

} // namespace memo
