// The texts the batch geocoder writes: one marker line per geocoded row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// "marker1.png" numbers its lines (marker1.png, marker2.png ...); any other icon name stays.
std::string BatchIconName(std::string_view IconName, int Count);
// A coordinate as "%12.6f" without its leading blanks.
std::string BatchCoordinate(double Value);
// Name;lat;lng;icon;-1;-1;-1;0;-1;zoom; followed by CR LF.
std::string BatchMarkerLine(std::string_view Name, double Latitude, double Longitude, std::string_view Icon,
                            std::string_view ZoomText);
// The grid row (counted from 0, the top row) a run ends with: the grid's last
// row for "ALL" in any case, else the number the text holds.
int BatchLastRow(std::string_view EndRowText, int RowCount);

// "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th", "21st".
std::string Ordinal(int N);
// What the form's address column and rows name, counted from 0 as the fields
// count them, with the column's place on the screen: "Column 1 (2nd), rows 1-3"
// for 1, 1 and 3; "rows 1-end" for ALL; what is wrong for a text that names none.
std::string BatchRangeText(std::string_view AddressColText, std::string_view StartRowText, std::string_view EndRowText);

// The column whose texts look most like addresses, by their contents: words,
// a house number among letters, a comma between parts ("1600 Main Street,
// Springfield" more than a name "Anna" or a number "12"); the first of equals.
// -1 when no column holds a letter. Columns[c] holds column c's cell texts.
int AddressLikeColumn(const std::vector<std::vector<std::string>>& Columns);

// The value of the text's leading digits (leading blanks skipped), 0 when there are none.
int LenientColumn(std::string_view Text);

} // namespace app
