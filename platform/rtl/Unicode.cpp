/*
 * Groups code points into the clusters a reader takes as one character and measures them in
 * fixed-width columns. ClusterEnd feeds a fresh TClusterBreaks until the next start;
 * ForEachCluster walks a text that way and hands each cluster's bounds and width to the callbacks
 * of the column functions. Those decode UTF-8 first and encode again what they cut, so invalid
 * bytes in a cut text come back as U+FFFD. The direction tests look at single characters and keep
 * no state.
 */
#include "platform/rtl/Unicode.h"

#include "platform/rtl/Utf32.h"

#include <glib.h>

#include <algorithm>
#include <iterator>

namespace rtl {

namespace {

constexpr char32_t ZeroWidthJoiner = 0x200D;

bool IsRegionalIndicator(char32_t Ch) { return Ch >= 0x1F1E6 && Ch <= 0x1F1FF; }

// What never starts a cluster: marks, skin tones, joiners and the tags of subdivision flags.
bool Extends(char32_t Ch)
{
    // U+200D is left out because Starts tests it apart: it must end the pictograph run that these
    // characters continue.
    return IsCombiningMark(Ch) || Ch == 0x200C || (Ch >= 0x1F3FB && Ch <= 0x1F3FF) || (Ch >= 0xE0020 && Ch <= 0xE007F);
}

// The pictographs a joiner binds into one emoji.
bool IsPictograph(char32_t Ch)
{
    static constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049},   {0x2122, 0x2122},
        {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA},   {0x231A, 0x231B},   {0x2328, 0x2328},
        {0x2388, 0x2388},   {0x23CF, 0x23CF},   {0x23E9, 0x23F3},   {0x23F8, 0x23FA},   {0x24C2, 0x24C2},
        {0x25AA, 0x25AB},   {0x25B6, 0x25B6},   {0x25C0, 0x25C0},   {0x25FB, 0x25FE},   {0x2600, 0x27BF},
        {0x2934, 0x2935},   {0x2B05, 0x2B07},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
        {0x3030, 0x3030},   {0x303D, 0x303D},   {0x3297, 0x3297},   {0x3299, 0x3299},   {0x1F000, 0x1F1E5},
        {0x1F200, 0x1F3FA}, {0x1F400, 0x1FAFF}, {0x1FC00, 0x1FFFD}};
    // Finds the first range starting beyond Ch, so the one before it is the sole candidate; the
    // table must stay sorted and free of overlaps. For U+21A5 that is 0x2194 to 0x2199, which ends
    // too early.
    const auto* at = std::upper_bound(std::begin(ranges), std::end(ranges), Ch,
                                      [](char32_t c, const std::pair<char32_t, char32_t>& r) { return c < r.first; });
    return at != std::begin(ranges) && Ch <= std::prev(at)->second;
}

// Hangul jamo and syllables join as the syllable rules say (leading, vowel, trailing).
bool JoinsHangul(char32_t Prev, char32_t Ch)
{
    const GUnicodeBreakType a = g_unichar_break_type(static_cast<gunichar>(Prev));
    const GUnicodeBreakType b = g_unichar_break_type(static_cast<gunichar>(Ch));
    switch (a) {
    case G_UNICODE_BREAK_HANGUL_L_JAMO:
        return b == G_UNICODE_BREAK_HANGUL_L_JAMO || b == G_UNICODE_BREAK_HANGUL_V_JAMO ||
               b == G_UNICODE_BREAK_HANGUL_LV_SYLLABLE || b == G_UNICODE_BREAK_HANGUL_LVT_SYLLABLE;
    case G_UNICODE_BREAK_HANGUL_LV_SYLLABLE:
    case G_UNICODE_BREAK_HANGUL_V_JAMO:
        return b == G_UNICODE_BREAK_HANGUL_V_JAMO || b == G_UNICODE_BREAK_HANGUL_T_JAMO;
    case G_UNICODE_BREAK_HANGUL_LVT_SYLLABLE:
    case G_UNICODE_BREAK_HANGUL_T_JAMO:
        return b == G_UNICODE_BREAK_HANGUL_T_JAMO;
    default:
        return false;
    }
}

} // namespace

bool IsCombiningMark(char32_t Ch) { return g_unichar_ismark(static_cast<gunichar>(Ch)) != FALSE; }

bool TClusterBreaks::Starts(char32_t Ch)
{
    bool starts = true;
    // These tests read the state left by the characters before Ch, so the fields change only
    // afterwards. An odd FRegional means a flag still lacks its second letter: of four indicators
    // in a row, the first and third start clusters.
    if (FFirst) starts = true;
    else if (FJoinerAfterPictograph && IsPictograph(Ch)) starts = false;
    else if (Extends(Ch) || Ch == ZeroWidthJoiner) starts = false;
    else if (IsRegionalIndicator(Ch) && FRegional % 2 == 1) starts = false;
    else if (Ch >= 0x1100 && FPrev >= 0x1100 && JoinsHangul(FPrev, Ch)) starts = false;
    FFirst = false;
    FRegional = IsRegionalIndicator(Ch) ? FRegional + 1 : 0;
    // Must precede the update of FPictographRun, as it asks about the run up to the joiner. In
    // U+1F468 U+200D U+1F469 the joiner sets this flag and ends the run, and the second pictograph
    // then joins.
    FJoinerAfterPictograph = Ch == ZeroWidthJoiner && FPictographRun;
    FPictographRun = IsPictograph(Ch) || (FPictographRun && Extends(Ch));
    FPrev = Ch;
    return starts;
}

std::size_t ClusterEnd(std::u32string_view Text, std::size_t At)
{
    if (At >= Text.size()) return Text.size();
    TClusterBreaks breaks;
    // The first character starts a cluster whatever it is, so this call only loads the state. At
    // must be a cluster boundary, or flag letters would pair up wrongly.
    breaks.Starts(Text[At]);
    std::size_t end = At + 1;
    while (end < Text.size() && !breaks.Starts(Text[end])) ++end;
    return end;
}

namespace {

constexpr char32_t EmojiPresentation = 0xFE0F;

int ClusterWidth(std::u32string_view Cluster)
{
    if (Cluster.size() == 2 && IsRegionalIndicator(Cluster[0]) && IsRegionalIndicator(Cluster[1])) return 2;
    bool visible = false;
    for (const char32_t ch : Cluster) {
        // One wide character or U+FE0F settles the whole cluster at two columns; widths of joined
        // members are not added up.
        if (ch == EmojiPresentation || g_unichar_iswide(static_cast<gunichar>(ch))) return 2;
        visible = visible || !g_unichar_iszerowidth(static_cast<gunichar>(ch));
    }
    return visible ? 1 : 0;
}

// Calls Each(start, end, width) for every cluster of Text until it returns false.
template <class F>
void ForEachCluster(std::u32string_view Text, F Each)
{
    for (std::size_t at = 0, end; at < Text.size(); at = end) {
        end = ClusterEnd(Text, at);
        if (!Each(at, end, ClusterWidth(Text.substr(at, end - at)))) return;
    }
}

} // namespace

int DisplayWidth(std::string_view Utf8)
{
    // Plain ASCII, the usual cell, takes one column a byte.
    if (std::all_of(Utf8.begin(), Utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return static_cast<int>(Utf8.size());
    int width = 0;
    ForEachCluster(Utf8ToUtf32(Utf8), [&](std::size_t, std::size_t, int w) {
        width += w;
        return true;
    });
    return width;
}

std::string CutToDisplayWidth(std::string_view Utf8, int Width)
{
    if (DisplayWidth(Utf8) <= Width) return std::string(Utf8);
    const std::u32string text = Utf8ToUtf32(Utf8);
    std::size_t kept = 0;
    int used = 0;
    ForEachCluster(text, [&](std::size_t, std::size_t end, int w) {
        // Stops before the cluster that would overflow, so the result can be narrower than Width:
        // two wide characters cut to 3 columns keep one. Zero-width clusters still fit when the
        // width is used up.
        if (used + w > Width) return false;
        used += w;
        kept = end;
        return true;
    });
    return Utf32ToUtf8(std::u32string_view(text).substr(0, kept));
}

std::string DisplayColumns(std::string_view Utf8, int First, int Count)
{
    const std::u32string text = Utf8ToUtf32(Utf8);
    // Both begin at the end of the text, so a text that stops before First gives an empty result
    // and one that stops inside the field is taken to its end.
    std::size_t from = text.size(), to = text.size();
    int column = 0;
    ForEachCluster(text, [&](std::size_t start, std::size_t, int w) {
        if (column >= First + Count) {
            to = start;
            return false;
        }
        // A wide cluster that begins before First is left out even if it reaches into the field;
        // one that begins in the last column is kept whole.
        if (column >= First && from == text.size()) from = start;
        column += w;
        return true;
    });
    return Utf32ToUtf8(std::u32string_view(text).substr(from, to - from));
}

bool IsRightToLeft(char32_t Ch)
{
    return (Ch >= 0x0590 && Ch <= 0x08FF) || (Ch >= 0xFB1D && Ch <= 0xFDFF) || (Ch >= 0xFE70 && Ch <= 0xFEFF) ||
           (Ch >= 0x10800 && Ch <= 0x10FFF) || (Ch >= 0x1E800 && Ch <= 0x1EFFF) || Ch == 0x200F || Ch == 0x202B ||
           Ch == 0x202E || Ch == 0x2067;
}

TDirection LetterDirection(char32_t Ch)
{
    if (Ch < 0x80) return (Ch | 0x20) >= 'a' && (Ch | 0x20) <= 'z' ? TDirection::LeftToRight : TDirection::None;
    // Non-letters have no direction apart from the two direction marks, so the Arabic digit U+0660
    // gives None although IsRightToLeft accepts it.
    if (!g_unichar_isalpha(Ch)) return Ch == 0x200F ? TDirection::RightToLeft : Ch == 0x200E ? TDirection::LeftToRight : TDirection::None;
    return IsRightToLeft(Ch) ? TDirection::RightToLeft : TDirection::LeftToRight;
}

} // namespace rtl
