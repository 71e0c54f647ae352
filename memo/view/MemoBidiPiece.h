// A piece of a line holding right-to-left script, laid out as the view keeps it.
#pragma once

class TBidiLine;

namespace memo {

struct TBidiPiece {
    const TBidiLine* Layout = nullptr;
    // The piece's first column and its number of columns, and where it stands from the line's start.
    int From = 0, Count = 0, X = 0;
    // The room its columns take by their measure (what the next piece starts after).
    int Advance = 0;
    // Whether it ends the line.
    bool Last = true;
};

} // namespace memo
