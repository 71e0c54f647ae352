// Number and text conversions of the formula language, independent of the C locale.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spreadsheet {

// Whether a character is an ASCII digit or letter: the formula language's numbers and
// names are ASCII whatever the C locale says.
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The number of a run of MinDigits to MaxDigits ASCII digits at the front of Text, taken off;
// none, and Text left as it was, when fewer stand there.
std::optional<int> TakeDigits(std::string_view& Text, size_t MinDigits, size_t MaxDigits);

// Reads a whole text as a number: optional leading spaces and sign, digits with an
// optional Separator and fraction, an optional "E"/"e" exponent, nothing after. A value
// too large for a double reads as an infinity, one too small as 0.
[[nodiscard]] bool TextToNumber(std::string_view Text, double& Value, char Separator = '.');
[[nodiscard]] bool TextToNumber(std::u16string_view Text, double& Value, char Separator = '.');

// The general form of a number: up to 15 significant digits without trailing zeros,
// fixed notation unless the value is below 0.00001 in size or has more than 15 integer
// digits, with the locale decimal separator.
std::string GeneralNumberText(double Value);

// Text of a value as it becomes an argument of a text function: its general form, "0" for 0.
std::u16string TextArgumentOf(double Value);

// The first place from From on where Find stands in Text, npos when nowhere. The work follows
// the length of Text however long Find is.
size_t FindText(std::u16string_view Text, std::u16string_view Find, size_t From = 0);

// The text with every NUL character removed.
std::u16string WithoutNul(std::u16string_view Text);

// Whether a stored cell text is wide-encoded ("|\\" and two characters per 16-bit unit).
bool IsWideCellText(std::string_view Stored) noexcept;
// A stored cell text as a formula reads it: a wide-encoded text decoded into UTF-8,
// any other text as it is.
std::string PlainCellText(const std::string& Stored);

// Whether a formula reading a cell of this text (not a formula) reads a number: 12, 50%,
// $3.50, 12:30, 2023-07-04; "1,5" under "." as decimal separator is a text.
bool CellTextReadsAsNumber(const std::string& Text);

// The grid a formula names before "!" at Pos: a name in single quotes (two quotes
// standing for one; 'My-Sheet'!A1), or a run of letters, digits, "_", spaces and
// characters beyond ASCII (Data!A1, Q1 data!A1). Gives the position after the "!" and
// Name as grids are known by it: without the spaces, which formulas drop; npos when
// no grid is named at Pos.
size_t ReadGridQualifier(std::string_view Formula, size_t Pos, std::string& Name);
// A sheet's name as a formula writes it before "!": bare when it reads back as that name
// (Data), else in single quotes, a quote in it doubled ('Data Sheet', '2024').
std::string SheetNameInFormulas(const std::string& Name);
// Formula with every name of the grid known as Known (its name without spaces, in any case)
// written before a "!" outside its texts as NewName is written (SheetNameInFormulas):
// ='Bob''s Data'!A1 with Bob'sData renamed Costs is =Costs!A1.
std::string WithGridRenamed(std::string_view Formula, std::string_view Known, const std::string& NewName);
// End of a quoted name opened at Pos (the position of its closing quote), or npos.
size_t QuotedNameEnd(std::string_view Formula, size_t Pos) noexcept;
// The first grid the formula names before "!" (outside its texts) that Known does not know by
// its name without spaces, as the formula spells it (a quoted name without its quotes); empty
// when Known knows every one.
std::string FirstUnknownGrid(std::string_view Formula, const std::function<bool(const std::string&)>& Known);
// Whether the formula reads cells of a grid that Known does not know; a reference error there
// (Data!#REF!, a reference into a sheet since deleted) reads none.
bool ReadsUnknownGrid(std::string_view Formula, const std::function<bool(const std::string&)>& Known);
// The first grid named before a reference error (Data!#REF!, a reference into a sheet since
// deleted) that Known does not know, spelled as FirstUnknownGrid gives it; empty when none.
std::string UnknownGridOfDeletedReference(std::string_view Formula,
                                          const std::function<bool(const std::string&)>& Known);
// Whether the formula reads another workbook: a grid name before "!" that names a book in
// brackets ('C:\data\[prices.xls]Sheet1'!A1), which a workbook's own sheet names cannot hold.
bool NamesAnotherWorkbook(std::string_view Formula);
// Formula with each reference into a grid that Known does not know (Sheet9!A1, Sheet9!A1:B2)
// replaced by the reference error #REF!, as a reference into a deleted sheet reads.
std::string WithUnknownGridReferencesAsErrors(std::string_view Formula,
                                              const std::function<bool(const std::string&)>& Known);

// Whether a formula holds the mark of a reference whose cells or sheet were deleted (#REF!),
// outside its texts.
bool HoldsDeletedReference(std::string_view Formula);

// Whether Test holds for every function name the formula calls (a word before "(",
// outside texts and quoted sheet names).
bool EveryFunctionCalled(std::string_view Formula, const std::function<bool(const std::string&)>& Test);

// The name of the function or constant whose value is the whole formula, as written: AND for
// =AND(1;0) and =(AND(1;0)), TRUE for =TRUE; empty when an operator or anything else stands
// outside the call (=AND(1;0)+1).
std::string OutermostName(std::string_view Formula);
// The arguments of the call OutermostName names, as written without their surrounding spaces:
// {"A1", "3"} for =MOD(A1;3), = MOD ( A1 ; 3 ) and =(MOD(A1;3)); none for =PI(); null when the
// formula is no such call (=TRUE, =MOD(A1;3)+1). The views point into Formula.
std::optional<std::vector<std::string_view>> OutermostCallArguments(std::string_view Formula);

// What a place in a formula does to its calls.
enum class TCallMark { Open, Close, Separator };
// Each "(", ")" and argument separator (";", and "," unless it is the locale's decimal separator,
// as the evaluator reads them) that stands outside the formula's texts and quoted sheet names,
// in order: Each(Pos, Mark) answers false to stop.
void ForEachCallMark(std::string_view Formula, const std::function<bool(size_t, TCallMark)>& Each);

// The rows and columns of a workbook's sheet: a range reaching its last row or column reads the
// cells of a grid down or right to the grid's end, as far as other programs read it.
constexpr int WorkbookRows = 65536;
constexpr int WorkbookColumns = 256;

// Whether a range ($2:$5, Data!1:1) names whole rows.
bool IsWholeRowsRange(std::string_view Range) noexcept;
// A range of whole columns (A:C, $B:$B, Data!A:A) as its cells, down to the workbook's last row
// (A1:C65536, $B1:$B65536, Data!A1:A65536), and one of whole rows (1:3, $2:$2, Data!1:1) as its
// cells, right to the workbook's last column (A1:IV3, A$2:IV$2, Data!A1:IV1); none for any other text.
std::optional<std::string> WholeLinesAsCells(std::string_view Range);

// Column letters as a formula writes them: A … Z, AA … ZZ, AAA … ZZZ.
constexpr int MaxColumnLetters = 3;
// The letters of the 0-based column offset N.
std::string ColumnLetters(int N);
// The 0-based column offset of one to MaxColumnLetters letters (either case); -1 otherwise.
int ColumnOffset(std::string_view Letters) noexcept;

} // namespace spreadsheet
