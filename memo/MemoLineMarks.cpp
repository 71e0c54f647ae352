/*
 * Lets tokenizing of a long line go on from a remembered point instead of its first column. Begin
 * picks the kept entry with the same start state and the longest unchanged text, drops its marks
 * past the change and lends its point list to the tokenizer. End takes the list back, works out
 * the byte offset of each new point and lengthens the stored prefix. The two are called in that
 * order on the same text, joined by FOpen, which points into FEntries.
 */
#include "memo/MemoLineMarks.h"

#include "platform/rtl/Strings.h"

#include <algorithm>

namespace memo {

namespace {

// A mark holds while the text up to and a little past its first character is unchanged:
// whether a part starts there depends on that character too.
constexpr size_t Margin = 4;

} // namespace

TLineMarks::TStart TLineMarks::Begin(std::string_view Text, const TStyle& State, size_t Column, TLineTokenizer& Tokenizer,
                                     unsigned long long Version)
{
    // Erasing or adding an entry below can move the others, so no pointer into FEntries may
    // outlive this line.
    FOpen = nullptr;
    Tokenizer.SetMarks(nullptr, 0);
    if (Text.size() < MinBytes) return {{0, State, false}, 0};
    TEntry* best = nullptr;
    size_t bestSame = 0;
    for (TEntry& entry : FEntries) {
        if (!(entry.State == State)) continue;
        const size_t n = std::min(entry.Prefix.size(), Text.size());
        const size_t same = Version != 0 && entry.Version == Version
                                ? n
                                : static_cast<size_t>(std::mismatch(entry.Prefix.begin(), entry.Prefix.begin() + n, Text.begin()).first -
                                                      entry.Prefix.begin());
        if (!best || same > bestSame) {
            best = &entry;
            bestSame = same;
        }
    }
    if (!best) {
        if (FEntries.size() == Kept)
            FEntries.erase(std::min_element(FEntries.begin(), FEntries.end(),
                                            [](const TEntry& a, const TEntry& b) { return a.Used < b.Used; }));
        best = &FEntries.emplace_back();
        best->State = State;
    }
    // Marks past what is unchanged go, and the text kept shrinks to what is left.
    size_t valid = 0;
    while (valid < best->Bytes.size() && best->Bytes[valid] + Margin <= bestSame) ++valid;
    // A mark at byte 2050 stays if at least 2054 bytes are unchanged. Cutting Points to the size
    // of Bytes also drops points left by a Begin that had no End.
    best->Points.resize(valid);
    best->Bytes.resize(valid);
    best->Prefix.resize(valid ? std::min(best->Prefix.size(), best->Bytes.back() + Margin) : 0);
    best->Version = Version;
    best->Used = ++FClock;
    FOpen = best;
    Tokenizer.SetMarks(&best->Points, Spacing);
    auto after = std::upper_bound(best->Points.begin(), best->Points.end(), Column,
                                  [](size_t c, const TResumePoint& p) { return c < p.Column; });
    // With marks at columns 2048 and 4096, Column 5000 starts at 4096 and Column 100 at the line's
    // start.
    if (after == best->Points.begin()) return {{0, State, false}, 0};
    const size_t i = static_cast<size_t>(after - best->Points.begin()) - 1;
    return {best->Points[i], best->Bytes[i]};
}

void TLineMarks::End(std::string_view Text, TLineTokenizer& Tokenizer)
{
    Tokenizer.SetMarks(nullptr, 0);
    if (!FOpen) return;
    TEntry& entry = *FOpen;
    FOpen = nullptr;
    // Points beyond Bytes.size() are the new ones. Each offset is counted on from the mark before
    // it, so no stretch is measured twice.
    for (size_t i = entry.Bytes.size(); i < entry.Points.size(); ++i) {
        const size_t column = i ? entry.Points[i - 1].Column : 0;
        const size_t byte = i ? entry.Bytes[i - 1] : 0;
        entry.Bytes.push_back(byte + rtl::Utf8ByteOffset(Text.substr(byte), entry.Points[i].Column - column));
    }
    const size_t keep = entry.Bytes.empty() ? 0 : std::min(entry.Bytes.back() + Margin, Text.size());
    if (keep > entry.Prefix.size()) entry.Prefix.append(Text.substr(entry.Prefix.size(), keep - entry.Prefix.size()));
}

} // namespace memo
