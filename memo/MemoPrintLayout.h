// A printed page's layout, the rows of a printed line, and where the printed rows of the lines begin on such pages.
#pragma once

#include "platform/graphics/Types.h"

#include <unordered_map>
#include <vector>

class TCanvas;
class TQuillMemoStrings;

// Rows of a printed line that wraps at Columns characters: the line painter's rectangle
// holds the rows from First on, each Height high. Columns 0: the line is one row.
// Where it is known without measuring, FirstColumn is the line's column row First begins at
// and EndColumn the column past the rectangle's last row: the columns outside are not read.
struct TPrintRows {
    int First = 0;
    int Columns = 0;
    int Height = 0;
    int FirstColumn = 0;
    int EndColumn = -1;
};

namespace memo {

struct TPageLayout {
    TRect Text;
    TRect PageNumberBand;
    int LineHeight = 1;
    int TitleHeight = 0;
    // Printed rows per page, and cells per row: a longer line goes on in the rows below.
    int LinesPerPage = 1;
    int Columns = 1;
    int CharWidth = 1;
};

// Where the printed rows of the lines begin on pages of one layout, kept while the lines and
// the layout are unchanged, so each page of a job goes straight to its rows: the first row
// of every line, and for a line of more than one row that is not all ASCII the column each
// of its rows begins at.
struct TPrintedRowTable {
    const TQuillMemoStrings* List = nullptr;
    unsigned long long Revision = 0;
    const TCanvas* Canvas = nullptr;
    int Columns = 0, CharWidth = 0, LineHeight = 0;
    std::vector<long long> FirstRow;
    // Each line's length, and whether it is all ASCII (a character a column).
    std::vector<int> Lengths;
    std::vector<bool> Ascii;
    std::unordered_map<int, std::vector<int>> RowStarts;
};

} // namespace memo
