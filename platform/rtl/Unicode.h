// What Unicode says of a character beyond its case and its letters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

// A mark drawn on the character before it (an accent, a vowel sign): part of that character's cluster.
bool IsCombiningMark(char32_t Ch);

// Where the characters a reader takes as one begin (a letter and its accents, an emoji with its
// skin tone or joined family members, a flag's two letters, a Hangul syllable's jamo), fed one
// character at a time from a cluster's start.
class TClusterBreaks {
public:
    // Whether Ch begins a new cluster after the characters fed before it.
    bool Starts(char32_t Ch);

private:
    char32_t FPrev = 0;
    bool FFirst = true;
    // Regional indicators in a row so far, pictographs (with their extensions) before a joiner.
    int FRegional = 0;
    bool FPictographRun = false;
    bool FJoinerAfterPictograph = false;
};

// The end of the cluster that starts at At (At itself when At is the end).
std::size_t ClusterEnd(std::u32string_view Text, std::size_t At);

// The columns a UTF-8 text takes in a fixed-width font, as terminals and editors lay it out: a
// cluster of the East Asian wide forms or an emoji (with its modifiers, joined members or flag
// letters) takes two, one of marks or joiners alone none, any other one.
int DisplayWidth(std::string_view Utf8);
// The longest start of a UTF-8 text that fits in Width columns, in whole clusters: a wide
// character is never cut in half.
std::string CutToDisplayWidth(std::string_view Utf8, int Width);
// The clusters of a UTF-8 text that begin in columns First .. First + Count - 1 (from 0), as a
// fixed-width field is read.
std::string DisplayColumns(std::string_view Utf8, int First, int Count);

// A character of a script written right to left (Hebrew, Arabic, Syriac, Thaana, N'Ko and the
// like, their presentation forms included), or a mark that turns text right to left.
bool IsRightToLeft(char32_t Ch);
// Whether a letter (a character with a direction of its own) reads right to left; None for a
// character of neither direction (digits, spaces, punctuation), which follows its neighbours.
enum class TDirection { None, LeftToRight, RightToLeft };
TDirection LetterDirection(char32_t Ch);

} // namespace rtl
