// The data the memo keeps on every line.
#include "memo/MemoLineProp.h"

void TLineProp::SetLastChildOfParents(int Value) noexcept
{
    if (Value >= 0)
        FLastChildOfParents = Value;
}

void memo::AddLineMarks(TLineProp& Into, const TLineProp& From) noexcept
{
    Into.BreakPoint = Into.BreakPoint || From.BreakPoint;
    Into.Executable = Into.Executable || From.Executable;
    Into.Bookmark = Into.Bookmark || From.Bookmark;
    if (From.Modified == lmModified || Into.Modified == lmUnmodified) Into.Modified = From.Modified;
}
