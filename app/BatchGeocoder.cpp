/*
 * Turns the batch form's texts and geocoded coordinates into range descriptions, column choices
 * and marker lines. The functions keep no state between calls. BatchRangeText tests the typed
 * column and rows and describes them, while BatchLastRow converts its text with no range check of
 * its own, so that text needs testing first. BatchMarkerLine must stay in step with
 * ParseMarkerLine, which reads such lines back.
 */
#include "app/BatchGeocoder.h"

#include "app/MarkerFile.h"
#include "app/vrcommon.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

#include <cctype>

namespace app {

std::string BatchIconName(std::string_view IconName, int Count)
{
    if (IconName != "marker1.png") return std::string(IconName);
    std::string out;
    // Count takes the place of the digit 1, so a Count of 12 gives marker12.png.
    for (char ch : IconName) out += ch == '1' ? std::to_string(Count) : std::string(1, ch);
    return out;
}

std::string BatchCoordinate(double Value) { return TrimLeftAnsi(Format("%12.6f", {Value})); }

std::string BatchMarkerLine(std::string_view Name, double Latitude, double Longitude, std::string_view Icon,
                            std::string_view ZoomText)
{
    // The five constants fill Draggable, Visible, Clickable, Flat and InitialDropAnimation as
    // ParseMarkerLine reads them; ZoomText lands in the tenth field, which must read as an integer
    // there.
    return EncodeMarkerField(Name) + ";" + BatchCoordinate(Latitude) + ";" + BatchCoordinate(Longitude) + ";" +
           EncodeMarkerField(Icon) + ";-1;-1;-1;0;-1;" + std::string(ZoomText) + ";\r\n";
}

int BatchLastRow(std::string_view EndRowText, int RowCount)
{
    if (UpperCase(EndRowText) == "ALL") return RowCount - 1;
    return StrToInt(EndRowText);
}

std::string Ordinal(int N)
{
    const int tens = N % 100, ones = N % 10;
    // The teens are tested first: 112 leaves 12 and takes "th", while 22 takes "nd" by its last
    // digit.
    const char* suffix = tens >= 11 && tens <= 13 ? "th" : ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th";
    return IntToStr(N) + suffix;
}

std::string BatchRangeText(std::string_view AddressColText, std::string_view StartRowText, std::string_view EndRowText)
{
    int column = 0, first = 0, last = 0;
    const bool all = UpperCase(EndRowText) == "ALL";
    if (!TryStrToInt(AddressColText, column) || column < 0) return "AddrCols: no column number";
    if (!TryStrToInt(StartRowText, first) || first < 0) return "StartRow: no row number";
    if (!all && (!TryStrToInt(EndRowText, last) || last < 0)) return "EndRow: no row number or ALL";
    if (!all && last < first) return "EndRow is above StartRow";
    // The numbers are the fields' own, counted from 0; the ordinal names the column as it stands on the screen.
    return "Column " + IntToStr(column) + " (" + Ordinal(column + 1) + "), rows " + IntToStr(first) + "-" +
           (all ? std::string("end") : IntToStr(last));
}

int LenientColumn(std::string_view Text)
{
    int64_t value = 0;
    (void)Val(Text, value);
    // The bounds are tested before the cast, so a large value becomes -1 instead of overflowing
    // int.
    return value < 0 || value > 1000000 ? -1 : static_cast<int>(value);
}

namespace {

int AddressLikeness(std::string_view Text)
{
    bool letter = false, digit = false, comma = false;
    int words = 0;
    bool inWord = false;
    for (const char ch : Text) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes past ASCII are letters of UTF-8 texts ("Straße", "Zürich").
        letter = letter || std::isalpha(c) || c >= 0x80;
        digit = digit || std::isdigit(c);
        comma = comma || ch == ',';
        const bool space = std::isspace(c) || ch == ',';
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    if (!letter) return 0;
    // "1600 Main Street, Springfield" scores 1 + 2 + 1 + 1 = 5 and "Anna" 1.
    return 1 + (digit ? 2 : 0) + (comma ? 1 : 0) + (words > 1 ? 1 : 0);
}

}  // namespace

int AddressLikeColumn(const std::vector<std::vector<std::string>>& Columns)
{
    int best = -1, bestScore = 0;
    for (size_t c = 0; c < Columns.size(); ++c) {
        int score = 0;
        for (const std::string& text : Columns[c]) score += AddressLikeness(text);
        // Strictly greater keeps the first of equal columns, and a column scoring 0 never replaces
        // the -1.
        if (score > bestScore) {
            best = static_cast<int>(c);
            bestScore = score;
        }
    }
    return best;
}

} // namespace app
