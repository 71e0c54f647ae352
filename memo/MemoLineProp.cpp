// The data the memo keeps on every line.
#include "memo/MemoLineProp.h"

#include <atomic>

namespace {

// Relaxed order will do, as the count publishes no other data.
std::atomic<unsigned long long> foldFlagsGeneration{0};

} // namespace

unsigned long long memo::FoldFlagsGeneration() noexcept { return foldFlagsGeneration.load(std::memory_order_relaxed); }
void memo::FoldFlagsChanged() noexcept { foldFlagsGeneration.fetch_add(1, std::memory_order_relaxed); }

void TLineProp::SetExpanded(bool Value) noexcept
{
    // Counted even when the value stays the same, so a needless call also makes rows kept
    // elsewhere count as out of date.
    FExpanded = Value;
    memo::FoldFlagsChanged();
}

void TLineProp::SetLastChildOfParents(int Value) noexcept
{
    if (Value < 0) return;
    FLastChildOfParents = Value;
    memo::FoldFlagsChanged();
}

void TLineProp::SetHasParent(bool Value) noexcept
{
    FHasParent = Value;
    memo::FoldFlagsChanged();
}

void TLineProp::SetHasChildren(bool Value) noexcept
{
    FHasChildren = Value;
    memo::FoldFlagsChanged();
}

void memo::AddLineMarks(TLineProp& Into, const TLineProp& From) noexcept
{
    Into.BreakPoint = Into.BreakPoint || From.BreakPoint;
    Into.Executable = Into.Executable || From.Executable;
    Into.Bookmark = Into.Bookmark || From.Bookmark;
    // lmSaved added to lmUnmodified gives lmSaved; added to lmModified it changes nothing.
    // lmUnmodified never replaces a stronger mark.
    if (From.Modified == lmModified || Into.Modified == lmUnmodified) Into.Modified = From.Modified;
}
