/*
 * Finds the words of a formula that name cells, grids or defined names, and keeps one parsed entry
 * for each cell. FIndex maps a cell to its position in FItems, and an entry counts only while its
 * cell, text length and text digest still match. For and At restart or add an entry when they do
 * not, while Find only looks. The index and the items have to grow and empty together.
 */
#include "spreadsheet/ParsedFormulas.h"

#include <algorithm>

#include "platform/classes/StringList.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/Fnv1a.h"

namespace {

using spreadsheet::IsAsciiDigit;

bool IsWordStart(char c) { return c == '$' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The range up to ':' takes in the digits and the colon right after '9' in ASCII, so A1:B2 is read
// as one word.
bool IsWordChar(char c) { return IsWordStart(c) || c == '!' || (c >= '0' && c <= ':'); }

} // namespace

// Fills Words in the order of the text. A defined name carries its index and empty texts; a
// reference carries its grid, its cells without "$" and -1. Words is emptied first, so the same
// vector can be passed again.
void ReadFormulaWords(std::string_view f, const TStringList& Names, std::vector<TFormulaWord>& Words)
{
    Words.clear();
    size_t i = 0;
    bool quoted = false;
    while (i < f.size()) {
        const char c = f[i];
        // A doubled quote inside a text flips this twice and so leaves the state as it was.
        if (c == '"') quoted = !quoted;
        // Whole rows of this sheet (2:5) start with a digit, as numbers do.
        if (!quoted && IsAsciiDigit(c) && (i == 0 || (!IsWordChar(f[i - 1]) && f[i - 1] != '.'))) {
            // The whole run is passed over even when it gives no cells, so its later digits are
            // not tried again.
            size_t end = i;
            while (end < f.size() && (IsAsciiDigit(f[end]) || f[end] == '$' || f[end] == ':')) ++end;
            std::string rows;
            for (size_t k = i; k < end; ++k)
                if (f[k] != '$') rows += f[k];
            if (std::optional<std::string> cells = spreadsheet::WholeLinesAsCells(rows))
                Words.push_back({{}, *std::move(cells), -1});
            i = std::max(end, i + 1);
            continue;
        }
        // Text inside quotes is never a reference.
        if (quoted || (!IsWordStart(c) && c != '\'' && static_cast<unsigned char>(c) < 0x80)) {
            ++i;
            continue;
        }
        // A grid named before the reference, quoted or not, spaces and all.
        std::string qualifier;
        if (const size_t after = spreadsheet::ReadGridQualifier(f, i, qualifier); after != std::string_view::npos) {
            size_t end = after;
            while (end < f.size() && IsWordChar(f[end]) && f[end] != '!') ++end;
            std::string cells;
            for (size_t k = after; k < end; ++k)
                if (f[k] != '$') cells += f[k];
            if (std::optional<std::string> whole = spreadsheet::WholeLinesAsCells(cells)) cells = *std::move(whole);
            // The row's digit must come second, third or fourth, as in B7, AB7 or ABC7; otherwise
            // no word is added, yet reading still goes on after the run.
            if (cells.size() > 1 && (IsAsciiDigit(cells[1]) || (cells.size() > 2 && IsAsciiDigit(cells[2])) ||
                                     (cells.size() > 3 && IsAsciiDigit(cells[3]))))
                Words.push_back({std::move(qualifier), std::move(cells), -1});
            i = end;
            continue;
        }
        if (!IsWordStart(c)) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < f.size() && IsWordChar(f[end])) ++end;
        std::string s;
        for (size_t k = i; k < end; ++k)
            if (f[k] != '$') s += f[k];
        bool taken = false;
        // Names are tried before the word is split at "!", and a match keeps the same word from
        // also being added as a reference.
        if (Names.Count() > 0)
            if (const int nameIndex = Names.IndexOf(s); nameIndex >= 0) {
                Words.push_back({{}, {}, nameIndex});
                taken = true;
            }
        std::string grid;
        if (const size_t bang = s.find('!'); bang != std::string::npos) {
            grid = s.substr(0, bang);
            s.erase(0, bang + 1);
        }
        if (std::optional<std::string> whole = spreadsheet::WholeLinesAsCells(s)) s = *std::move(whole);
        // Letters before the row; three or more before "(" name a function. A reference of more
        // letters than a column has is still one reference (ACOF1), past every column.
        const size_t letters = static_cast<size_t>(std::find_if_not(s.begin(), s.end(), spreadsheet::IsAsciiLetter) - s.begin());
        const bool manyLetters =
            letters >= 3 && letters < s.size() && IsAsciiDigit(s[letters]) && (end >= f.size() || f[end] != '(');
        // B7 and AB7 pass by their second or third character; ABC7 has its first digit fourth and
        // passes only by the letter count, when no "(" follows.
        if (!taken && s.size() > 1 && (IsAsciiDigit(s[1]) || (s.size() > 2 && IsAsciiDigit(s[2])) || manyLetters)) {
            Words.push_back({std::move(grid), std::move(s), -1});
            taken = true;
        }
        // A word that names nothing is read again from its next character.
        i = taken ? end : i + 1;
    }
}

namespace {

// A 64-bit digest of a text: together with the length, two texts of one cell that
// differ and share it are not to be met.
std::uint64_t DigestOf(std::string_view Text) noexcept
{
    spreadsheet::TFnv1a digest;
    digest.Text(Text);
    return digest.Result();
}

} // namespace

// The digest comes last, so the text is read through only when cell and length already agree.
bool TParsedFormulas::Kept(const TParsedFormula& Parsed, TGridCoord Cell, std::string_view Text) noexcept
{
    return Parsed.Cell == Cell && Parsed.TextLength == Text.size() && Parsed.TextDigest == DigestOf(Text);
}

void TParsedFormulas::Restart(TParsedFormula& Parsed, TGridCoord Cell, std::string_view Text)
{
    Parsed = TParsedFormula{};
    Parsed.TextDigest = DigestOf(Text);
    Parsed.TextLength = static_cast<std::uint32_t>(Text.size());
    Parsed.Cell = Cell;
}

TParsedFormula& TParsedFormulas::For(TGridCoord Cell, std::string_view Text)
{
    bool inserted = false;
    // The position offered is the one the next item will take: with 3 items kept, a new cell gets
    // 3, and the append below must follow.
    const int index = FIndex.Emplace(nullptr, Cell, static_cast<int>(FItems.size()), &inserted);
    if (inserted) {
        TParsedFormula& parsed = FItems.emplace_back();
        Restart(parsed, Cell, Text);
        return parsed;
    }
    TParsedFormula& parsed = FItems[static_cast<size_t>(index)];
    if (!Kept(parsed, Cell, Text)) Restart(parsed, Cell, Text);
    return parsed;
}

// Gives null both for a cell without an entry and for one whose text has changed; the stale entry
// stays as it is.
TParsedFormula* TParsedFormulas::Find(TGridCoord Cell, std::string_view Text) noexcept
{
    const int index = FIndex.Find(nullptr, Cell);
    if (index == TCellIndexMap::None) return nullptr;
    TParsedFormula& parsed = FItems[static_cast<size_t>(index)];
    return Kept(parsed, Cell, Text) ? &parsed : nullptr;
}

// Index is only a hint that spares the lookup: out of range, or at an entry of another cell or
// text, it falls back to For, which may add or restart an entry.
TParsedFormula& TParsedFormulas::At(int Index, TGridCoord Cell, std::string_view Text)
{
    if (Index >= 0 && static_cast<size_t>(Index) < FItems.size()) {
        TParsedFormula& parsed = FItems[static_cast<size_t>(Index)];
        if (Kept(parsed, Cell, Text)) return parsed;
    }
    return For(Cell, Text);
}

void TParsedFormulas::Reserve(std::size_t Expected)
{
    FIndex.Reserve(Expected);
    FItems.reserve(Expected);
}

void TParsedFormulas::Clear()
{
    // Positions left in the index would point past the emptied items, and For and Find use them
    // without a range check.
    FIndex.Reset(0);
    FItems.clear();
    FCodes.Clear();
}
