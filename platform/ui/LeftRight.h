// A side of a control: the alignments left and right, without centring.
#pragma once

#include "platform/ui/ExtCtrls.h"

// Holds taLeftJustify or taRightJustify; centring is not a side and reads
// as the left one. Converts to and from TAlignment, so alignment constants
// and comparisons keep working.
class TLeftRight {
public:
    constexpr TLeftRight(TAlignment Value = taLeftJustify) noexcept
        : FValue(Value == taRightJustify ? taRightJustify : taLeftJustify)
    {
    }
    constexpr operator TAlignment() const noexcept { return FValue; }

private:
    TAlignment FValue;
};
