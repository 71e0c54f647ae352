// The memo's one idea of a word, shared by double click, Ctrl+Left/Right and whole-word search.
#pragma once

namespace memo {

// How a character takes part in words. Letters, digits, the underscore and combining marks make
// words; Chinese characters, hiragana and katakana each make words of their own, as text written
// without spaces is read (a run of kanji, then its kana ending). Anything else (punctuation,
// symbols, Chinese and Japanese punctuation too) is a mark between words.
enum class TWordClass { Blank, Mark, Letter, Han, Hiragana, Katakana };

TWordClass WordClassOf(char32_t Ch);

inline bool MakesWords(TWordClass Class) { return Class != TWordClass::Blank && Class != TWordClass::Mark; }

} // namespace memo
