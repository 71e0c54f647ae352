// The options of printed pages.
#include "memo/MemoPrint.h"

#include "platform/rtl/Exceptions.h"

// Copies every print option. The cast is checked before the first field is written, so a null or
// foreign source raises the exception and leaves this object as it was.
void TPrintOptions::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPrintOptions*>(Source);
    if (!other) throw EInvalidCast("Invalid class typecast");
    JobName = other->JobName;
    Title = other->Title;
    PageNr = other->PageNr;
    PrintLineNumbers = other->PrintLineNumbers;
    MarginLeft = other->MarginLeft;
    MarginRight = other->MarginRight;
    MarginTop = other->MarginTop;
    MarginBottom = other->MarginBottom;
    PagePrefix = other->PagePrefix;
}
