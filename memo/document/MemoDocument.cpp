// The memo document's construction and its reading of lines by column.
#include "memo/document/MemoDocument.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoText.h"

namespace memo {

TMemoDocument::TMemoDocument()
    : FLines(std::make_unique<TQuillMemoStrings>()), FUndoList(std::make_unique<TQuillUndoList>())
{
}

TMemoDocument::~TMemoDocument() = default;

int TMemoDocument::LineLength(int Y) const
{
    if (Y < 0 || Y >= FLines->Count()) return 0;
    const TIntList& lengths = FLines->LineLengths();
    // The length list is used only while it has one entry for each line; otherwise the length is
    // counted from the text.
    if (lengths.Count() == FLines->Count()) return lengths.Items(Y);
    return Length(FLines->Strings(Y));
}

std::string TMemoDocument::LineText(int Y) const
{
    return Y >= 0 && Y < FLines->Count() ? FLines->Strings(Y) : std::string();
}

std::string TMemoDocument::TrimmedLine(int Y) const
{
    std::string line = FLines->Strings(Y);
    // If the next line counts as wrapped, this one keeps its trailing blanks.
    if (IsLineWrapped(*FLines, Y + 1)) return line;
    // Tabs and control characters go as well as spaces. Without the unsigned cast, UTF-8 bytes
    // above 127 could be negative and be trimmed too.
    size_t end = line.size();
    while (end > 0 && static_cast<unsigned char>(line[end - 1]) <= 32) --end;
    line.erase(end);
    return line;
}

std::string TMemoDocument::FillUpTo(int X, int Y) const
{
    const int length = LineLength(Y);
    return X > length ? std::string(static_cast<size_t>(X - length), ' ') : std::string();
}

} // namespace memo
