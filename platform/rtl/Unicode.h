// What Unicode says of a character beyond its case and its letters.
#pragma once

namespace rtl {

// A mark drawn on the character before it (an accent, a vowel sign): part of that character's cluster.
bool IsCombiningMark(char32_t Ch);

} // namespace rtl
