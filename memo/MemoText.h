// Character-indexed pieces of a UTF-8 line: the memo's columns count characters, never bytes.
#pragma once

#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/Utf32.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace memo {

// Count characters from the 0-based character Index (clipped at the end).
inline std::string Mid(std::string_view S, int Index, int Count = -1)
{
    size_t from = rtl::Utf8ByteOffset(S, static_cast<size_t>(std::max(Index, 0)));
    if (Count < 0) return std::string(S.substr(from));
    size_t to = from + rtl::Utf8ByteOffset(S.substr(from), static_cast<size_t>(Count));
    return std::string(S.substr(from, to - from));
}
inline std::string Left(std::string_view S, int Count) { return Mid(S, 0, std::max(Count, 0)); }
inline int Length(std::string_view S) { return static_cast<int>(rtl::Utf8Length(S)); }
// Whether the first Columns characters of S are ASCII alone (one byte, one cell each).
inline bool AsciiPrefix(std::string_view S, int Columns)
{
    const auto end = S.begin() + std::min<std::ptrdiff_t>(std::max(Columns, 0), static_cast<std::ptrdiff_t>(S.size()));
    return std::all_of(S.begin(), end, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
// The text as a search without "Match case" compares it: every letter in one case ("über" and
// "ÜBER" alike). Each character folds to one, so its columns are those of the text.
inline std::u32string CaseFolded(std::u32string S)
{
    for (char32_t& ch : S) ch = rtl::UnicodeLower(rtl::UnicodeUpper(ch));
    return S;
}

// The character at a 0-based index; 0 past the end.
inline char32_t CharAt(std::string_view S, int Index)
{
    size_t at = rtl::Utf8ByteOffset(S, static_cast<size_t>(std::max(Index, 0)));
    return at < S.size() ? rtl::Utf8Decode(S, at) : 0;
}

// The caret's stop nearest to column X toward Dir (1 right, -1 left): X itself unless it falls
// inside what a reader takes as one character (an accented letter, an emoji sequence, a flag).
// Only the characters around X are read, so a megabyte line costs what a short one does.
inline int ClusterStop(std::string_view S, int X, int Dir)
{
    constexpr int Reach = 64;
    if (X <= 0) return X;
    const size_t at = rtl::Utf8ByteOffset(S, static_cast<size_t>(X));
    if (at >= S.size()) return X;
    const auto isLead = [&](size_t i) { return (static_cast<unsigned char>(S[i]) & 0xC0) != 0x80; };
    size_t from = at;
    int back = 0;
    while (from > 0 && back < Reach) {
        do --from;
        while (from > 0 && !isLead(from));
        ++back;
    }
    std::u32string window;
    for (size_t i = from; i < S.size() && window.size() < static_cast<size_t>(back + Reach);) window += rtl::Utf8Decode(S, i);
    const size_t k = static_cast<size_t>(back);
    size_t start = 0;
    for (size_t end; start < window.size(); start = end) {
        end = rtl::ClusterEnd(window, start);
        if (start == k) return X;
        if (end > k) return Dir > 0 ? X + static_cast<int>(end - k) : X - static_cast<int>(k - start);
    }
    return X;
}

} // namespace memo

// S without its trailing spaces (character 32 only: a tab or another blank at the end stays).
inline std::string TrimRightSpaces(std::string_view S)
{
    const size_t end = S.find_last_not_of(' ');
    return std::string(S.substr(0, end == std::string_view::npos ? 0 : end + 1));
}
