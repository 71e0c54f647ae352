// The memo document's construction.
#include "memo/document/MemoDocument.h"

namespace memo {

TMemoDocument::TMemoDocument()
    : FLines(std::make_unique<TQuillMemoStrings>()), FUndoList(std::make_unique<TQuillUndoList>())
{
}

TMemoDocument::~TMemoDocument() = default;

} // namespace memo
