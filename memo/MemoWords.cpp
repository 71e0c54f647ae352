// The classes of characters that the memo's word rule reads.
#include "memo/MemoWords.h"

#include "memo/QuillMemo.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"

namespace memo {

namespace {

bool IsHan(char32_t Ch)
{
    return (Ch >= 0x4E00 && Ch <= 0x9FFF) || (Ch >= 0x3400 && Ch <= 0x4DBF) || (Ch >= 0xF900 && Ch <= 0xFAFF) ||
           (Ch >= 0x20000 && Ch <= 0x3FFFF) || Ch == 0x3005 || Ch == 0x3007; // 々 repeats a kanji, 〇 is one
}

bool IsHiragana(char32_t Ch) { return Ch >= 0x3041 && Ch <= 0x309F; }

// The katakana middle dot (U+30FB) separates words; the prolonged sound mark (U+30FC) belongs to
// the word, half-width forms included.
bool IsKatakana(char32_t Ch)
{
    return (Ch >= 0x30A1 && Ch <= 0x30FF && Ch != 0x30FB) || (Ch >= 0x31F0 && Ch <= 0x31FF) || (Ch >= 0xFF66 && Ch <= 0xFF9F);
}

} // namespace

TWordClass WordClassOf(char32_t Ch)
{
    if (Ch == U' ' || Ch == U'\t' || Ch == 0x3000 || Ch == 0xA0) return TWordClass::Blank;
    if (IsHan(Ch)) return TWordClass::Han;
    if (IsHiragana(Ch)) return TWordClass::Hiragana;
    if (IsKatakana(Ch)) return TWordClass::Katakana;
    if (Ch == U'_' || rtl::IsLetter(Ch) || rtl::IsNumber(Ch) || rtl::IsCombiningMark(Ch)) return TWordClass::Letter;
    return TWordClass::Mark;
}

} // namespace memo

// The memo's delimiters end words too: those of double click (IsWordDelimiter, which a styler in
// use widens) and the symbols of word moves (IsSymbolDelimiter).
memo::TWordClass TQuillCustomMemo::WordClass(char32_t Ch)
{
    const memo::TWordClass own = memo::WordClassOf(Ch);
    return own != memo::TWordClass::Blank && (IsWordDelimiter(Ch) || IsSymbolDelimiter(Ch)) ? memo::TWordClass::Mark : own;
}

bool TQuillCustomMemo::InOneWord(char32_t Before, char32_t After)
{
    const memo::TWordClass before = WordClass(Before);
    return memo::MakesWords(before) && WordClass(After) == before;
}

// Where Ctrl+Left and Ctrl+Right stop: behind a blank or mark where something other than a
// blank follows, where one word class gives way to another (kanji to kana), and at the start.
// At T's end the caret stops only behind a mark.
bool TQuillCustomMemo::StartsWord(std::u32string_view T, int X)
{
    if (X <= 0) return true;
    if (X > static_cast<int>(T.size())) return false;
    const memo::TWordClass before = WordClass(T[static_cast<size_t>(X) - 1]);
    if (X == static_cast<int>(T.size())) return before == memo::TWordClass::Mark;
    const memo::TWordClass at = WordClass(T[static_cast<size_t>(X)]);
    if (at == memo::TWordClass::Blank) return false;
    if (!memo::MakesWords(before)) return true;
    return memo::MakesWords(at) && at != before;
}
