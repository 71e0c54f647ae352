// A cell text turned once into the value its sort style compares, so that a
// sort converts every cell once and then compares plain values.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "grid/util/GridEnums.h"
#include "grid/util/QuillUtilParse.h"
#include "platform/rtl/DateTime.h"

namespace grid {

// Keys compare by Rank, then Number, then Text (code unit by code unit).
// Every style fills the fields so that this one order is a strict weak order,
// which a stable sort needs: a style that mixes numbers and texts ranks all
// numbers before all texts instead of deciding pair by pair.
struct TSortKey {
    int Rank = 0;
    double Number = 0;
    std::string Text;
    // The compared text was empty (before prefix and suffix were cut).
    bool Blank = false;
};

// A key as one sort compares it: a plain value that moves cheaply, viewing
// the text of a TSortKey kept elsewhere.
struct TSortKeyRef {
    double Number = 0;
    int Rank = 0;
    bool Blank = false;
    std::string_view Text;
};

inline TSortKeyRef RefOf(const TSortKey& Key) { return {Key.Number, Key.Rank, Key.Blank, Key.Text}; }

// The ranks of the detected kinds of the automatic style, in sort order.
enum TAutoKeyRank { akBlank, akNumber, akDate, akTime, akText, akCheckBox };

// What the automatic style reads of the locale, read once for all the texts
// of a column rather than again for each text.
struct TSortLocale {
    // The current locale's.
    TSortLocale();
    char Decimal;
    char Thousand;
    char DateSeparator;
    char TimeSeparator;
    TDateOrder DateOrder;
    std::string Currency;
    // For each byte, which numbers may hold it (TNumberByte in SortKey.cpp):
    // looked up, as comparing a text of letters with the characters numbers
    // hold branches one way or the other letter by letter.
    std::array<std::uint8_t, 256> NumberBytes;
    // No number may hold the date separator ("/", unlike "." or "-"): a text
    // holding it is no number, and the number readers need not try it.
    bool DateSeparatorEndsNumbers;
};

// How a column writes what a file may write otherwise than the locale does,
// as its own texts show it: a column holding 25/12/2023 writes its day
// first, one holding 10,25 puts a comma before its decimals.
struct TColumnWriting {
    // The field order of its short dates where it is not the locale's.
    std::optional<TDateOrder> DateOrder;
    // Its decimals follow a comma and "." groups its thousands, where the
    // locale writes "1,234.5".
    bool DecimalComma = false;
};

// The order of day and month a grid's columns tell together, asked only for a column whose own
// dates tell none (see TColumnWritingScan::Writing): none where no column tells one.
using TGridDateOrder = std::function<std::optional<TDateOrder>()>;

// Gathers what a column's texts show of how they write dates and decimals.
// Texts that read alike either way (1,234 or 01/02/2024) tell nothing; a
// column whose texts disagree keeps the locale's way, as does one whose
// numbers are fewer than its texts that are none.
class TColumnWritingScan {
public:
    // The locale's separators and currency, read once for all the texts.
    TColumnWritingScan();
    void Add(std::string_view Text);
    // What Text tells of the order of day and month alone.
    void AddDate(std::string_view Text);
    // The texts' way of writing. Short dates that all read alike either way (02/01/2025) came from
    // the same place as the grid's other columns: they take the order the others tell (GridOrder,
    // asked only then), as a file whose Due column holds 26/12/2024 writes its Paid column's
    // 02/01/2025 day first too.
    TColumnWriting Writing(const TGridDateOrder& GridOrder = {}) const;
    // No text still to come can change the date order Writing gives.
    bool DateOrderSettled() const;
    // The order of day and month the texts tell, whether the locale's or not; none where they tell
    // none, or both.
    std::optional<TDateOrder> ToldDateOrder() const;

private:
    // The day and month fields of a short date, in some order.
    void AddDateFields(int First, int Second);
    // Whether Text writes its decimals after a comma or a point; false when it reads as a number
    // neither way. Kept out of Add, which every text of a column of numbers passes once this is
    // settled.
    bool AddDecimals(std::string_view Text);

    bool FDayFirst = false;
    bool FMonthFirst = false;
    // A short date that reads alike either way, as 02/01/2025 does.
    bool FAlikeDates = false;
    bool FCommaDecimals = false;
    bool FPointDecimals = false;
    // The texts that may be numbers, and those no way of writing makes one (a word, 12,34,5)
    // below the column's first text, which may be its heading: only a column of numbers, more of
    // them than other texts, tells its decimal commas; among words a comma (1,5 in a column of
    // notes) tells nothing, and the text reads as the locale reads it.
    int FNumbers = 0;
    int FOtherTexts = 0;
    bool FAnyText = false;
    TSortLocale FLocale;
    // The locale writes "1,234.5", which only a file may write otherwise.
    bool FLocaleCommaThousands;
};

// A grid's texts as one reader of its cells reads them: Text(Col, Row, Scratch) for the columns 0
// to Cols - 1 and the rows FirstRow to LastRow, viewing Scratch where the text is kept nowhere.
struct TGridTexts {
    int Cols = 0;
    int FirstRow = 0;
    int LastRow = -1;
    std::function<std::string_view(int Col, int Row, std::string& Scratch)> Text;
};

// The order of day and month the grid's columns tell, as a file comes from one place: each column
// tells by its first date that does (26/12/2024 day first, 12/26/2024 month first); none where
// two columns tell different orders or none tells. Each column is read until it tells, and none
// once two disagree, so only the columns without such a date are read through; column Asked, whose
// dates were found to tell none, is not read again.
std::optional<TDateOrder> GridToldDateOrder(const TGridTexts& Texts, int Asked = -1);

// The date order a column reads in where it is not the locale's (the sort's, the saves' and the
// date editors'), whether it writes its dates year first as its first date does, and, asked
// (WithShape: for a date new to an empty cell), in what shape: found in one pass over column Col's
// texts, the year-first and shape looks going no further than the first rows so that opening an
// editor costs the same on any column. The grid's other columns are read only where the column's
// dates tell no order of their own.
struct TColumnDates {
    std::optional<TDateOrder> Order;
    bool YearFirst = false;
    // The shape most of the dates in the column's first rows are written in (CellTextFormat), for a
    // date new to an empty cell of it; empty where none is, or where it was not asked for.
    std::string Format;
};
TColumnDates ColumnDates(const TGridTexts& Texts, int Col, bool WithShape = false);

struct TSortKeyOptions {
    bool IgnoreCase = false;
    std::string_view Prefix;
    std::string_view Suffix;
    // Read by the automatic style.
    TColumnWriting Writing{};
    // The locale as a column's sort read it once; where none is given, the
    // automatic style reads it for each text.
    const TSortLocale* Locale = nullptr;
};

// The key of a text under a style that reads the text. ssImages, ssCheckBox,
// ssCustom and ssRaw are not decided by the text and give a neutral key.
TSortKey MakeSortKey(TSortStyle Style, std::string_view Text, const TSortKeyOptions& Options);
// The same key without copying the text: its Text views Text itself where
// the style compares it unchanged, or Owned, which the caller keeps.
TSortKeyRef MakeSortKeyRef(TSortStyle Style, std::string_view Text, const TSortKeyOptions& Options,
                           std::string& Owned);
// -1, 0 or 1 in ascending order.
int CompareSortKeys(const TSortKeyRef& A, const TSortKeyRef& B) noexcept;

// Three numbers split by the locale date separator, in the locale order (or
// Order), with a year of up to four digits ("05/11/2024", "05/11/24", the
// short year in the century window): the date the general reader gives, read
// without it. False for anything else, impossible dates included, which the
// general reader then decides.
bool ReadPlainShortDate(std::string_view Text, double& Value);
// A number by the locale rules read as a double ("1,234.5", "1e3"); False for
// anything else.
bool ReadLocaleNumber(std::string_view Text, double& Value);
// The locale date (with an optional time), the locale time and the short dates
// of either field order; 0 for a text that is not one. They never raise.
double ReadSortDateTime(std::string_view Text);
double ReadSortTime(std::string_view Text);

} // namespace grid
