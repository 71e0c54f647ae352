// Per-line marks, soft-wrap mapping and the lexer-state cache over a memo's lines.
#include "memo/MemoLineAttributes.h"

#include "memo/MemoLines.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>

namespace memo {

namespace {

void RepaintMemo(const TQuillMemoStrings& Lines)
{
    if (TMemoLinesOwner* memo = Lines.Memo())
        memo->Repaint();
}

// Sets a field on the line object and stores the object back in its slot,
// which notifies the list's change handler.
template <class Write>
void WriteLineProp(TQuillMemoStrings& Lines, int Index, Write write)
{
    TLineProp& prop = Lines.LineProp(Index);
    write(prop);
    Lines.SetLineProp(Index, &prop);
}

// The same, with the change handler silenced: a mark is no text change.
template <class Write>
void WriteMark(TQuillMemoStrings& Lines, int Index, Write write)
{
    TQuillMemoStrings::QuietChanges quiet(Lines);
    WriteLineProp(Lines, Index, write);
}

template <class Change>
void ForEachLineProp(TQuillMemoStrings& Lines, Change change)
{
    for (const auto& prop : Lines.Pool())
        change(*prop);
}

} // namespace

bool BreakPoint(const TQuillMemoStrings& Lines, int Index)
{
    const TLineProp* prop = Lines.GetLineProp(Index);
    return prop && prop->BreakPoint;
}

void SetBreakPoint(TQuillMemoStrings& Lines, int Index, bool Value)
{
    WriteMark(Lines, Index, [Value](TLineProp& prop) { prop.BreakPoint = Value; });
    RepaintMemo(Lines);
}

bool Executable(const TQuillMemoStrings& Lines, int Index)
{
    const TLineProp* prop = Lines.GetLineProp(Index);
    return prop && prop->Executable;
}

void SetExecutable(TQuillMemoStrings& Lines, int Index, bool Value)
{
    WriteLineProp(Lines, Index, [Value](TLineProp& prop) { prop.Executable = Value; });
    RepaintMemo(Lines);
}

bool Bookmark(const TQuillMemoStrings& Lines, int Index)
{
    const TLineProp* prop = Lines.GetLineProp(Index);
    return prop && prop->Bookmark;
}

void SetBookmark(TQuillMemoStrings& Lines, int Index, bool Value)
{
    WriteMark(Lines, Index, [Value](TLineProp& prop) { prop.Bookmark = Value; });
    RepaintMemo(Lines);
}

TLineModifiedState LineModifiedInt(const TQuillMemoStrings& Lines, int Index)
{
    const TLineProp* prop = Lines.GetLineProp(Index);
    return prop ? prop->Modified : lmUnmodified;
}

void SetModifiedStateInt(TQuillMemoStrings& Lines, int Index, TLineModifiedState Value)
{
    if (Index >= Lines.Count())
        return;
    bool changed = false;
    WriteMark(Lines, Index, [Value, &changed](TLineProp& prop) {
        changed = prop.Modified != Value;
        prop.Modified = Value;
    });
    if (changed)
        RepaintMemo(Lines);
}

bool LineModified(const TQuillMemoStrings& Lines, int Index)
{
    return LineModifiedInt(Lines, Index) != lmUnmodified;
}

void SetLineModified(TQuillMemoStrings& Lines, int Index, bool Value)
{
    SetModifiedStateInt(Lines, Index, Value ? lmModified : lmUnmodified);
}

void ClearBreakpoints(TQuillMemoStrings& Lines)
{
    ForEachLineProp(Lines, [](TLineProp& prop) { prop.BreakPoint = false; });
    RepaintMemo(Lines);
}

void ClearExecutableLines(TQuillMemoStrings& Lines)
{
    ForEachLineProp(Lines, [](TLineProp& prop) { prop.Executable = false; });
    RepaintMemo(Lines);
}

void ClearModified(TQuillMemoStrings& Lines)
{
    ForEachLineProp(Lines, [](TLineProp& prop) { prop.Modified = lmUnmodified; });
    if (TMemoLinesOwner* memo = Lines.Memo())
        memo->StatusChanged();
    RepaintMemo(Lines);
}

void MarkModifiedLinesSaved(TQuillMemoStrings& Lines)
{
    {
        TQuillMemoStrings::QuietChanges quiet(Lines);
        ForEachLineProp(Lines, [](TLineProp& prop) {
            if (prop.Modified == lmModified)
                prop.Modified = lmSaved;
        });
    }
    RepaintMemo(Lines);
}

void ResetLineModifiedStates(TQuillMemoStrings& Lines)
{
    {
        TQuillMemoStrings::QuietChanges quiet(Lines);
        ForEachLineProp(Lines, [](TLineProp& prop) { prop.Modified = lmUnmodified; });
    }
    RepaintMemo(Lines);
}

bool IsLineWrapped(const TQuillMemoStrings& Lines, int Index)
{
    const TLineProp* prop = Lines.GetLineProp(Index);
    return prop && prop->Wrapped;
}

void SetLineWrapped(TQuillMemoStrings& Lines, int Index, bool Value)
{
    WriteLineProp(Lines, Index, [Value](TLineProp& prop) { prop.Wrapped = Value; });
}

int GetWrappedLineIndex(const TQuillMemoStrings& Lines, int Index)
{
    const TMemoLinesOwner* memo = Lines.Memo();
    if (!memo || !memo->SoftWrapping() || Index < 0)
        return Index;
    int continuations = 0;
    const int last = std::min(Index, Lines.Count() - 1);
    for (int i = 0; i <= last; ++i)
        if (IsLineWrapped(Lines, i))
            ++continuations;
    return Index - continuations;
}

namespace {

// Hands the text as a save writes it to Piece, a line or a line break at a time, while Piece
// asks for more: the lines as they stand, each followed by a break unless the next line
// continues it. Undoing the wraps to read them would rewrite the lines and their marks for
// every reader (the caption's unsaved test runs at every change). False when Piece stopped.
bool EachWrappedPiece(TQuillMemoStrings& Lines, const std::function<bool(std::string_view)>& Piece)
{
    static constexpr std::string_view kBreak = "\r\n";
    TMemoLinesOwner* memo = Lines.Memo();
    const bool wrapping = memo && memo->SoftWrapping();
    for (int i = 0; i < Lines.Count(); ++i) {
        if (!Piece(Lines.Strings(i)))
            return false;
        if ((!wrapping || !IsLineWrapped(Lines, i + 1)) && !Piece(kBreak))
            return false;
    }
    return true;
}

} // namespace

std::string WrappedText(TQuillMemoStrings& Lines)
{
    std::string text;
    EachWrappedPiece(Lines, [&](std::string_view piece) {
        text += piece;
        return true;
    });
    return text;
}

namespace {

// A digest of a text fed in pieces: the same however the text is cut into them, since it is
// taken over blocks of a fixed size.
class TDigest {
public:
    void Add(std::string_view Piece)
    {
        while (!Piece.empty()) {
            const size_t take = std::min(Piece.size(), Block - FBlock.size());
            FBlock.append(Piece.substr(0, take));
            Piece.remove_prefix(take);
            if (FBlock.size() == Block) Flush();
        }
    }
    std::uint64_t Value()
    {
        Flush();
        return FValue ^ FLength;
    }

private:
    static constexpr size_t Block = size_t{1} << 16;
    void Flush()
    {
        if (FBlock.empty()) return;
        FValue = (FValue ^ std::hash<std::string_view>{}(FBlock)) * 0x100000001B3ULL;
        FLength += FBlock.size();
        FBlock.clear();
    }
    std::string FBlock;
    std::uint64_t FValue = 0xCBF29CE484222325ULL;
    std::uint64_t FLength = 0;
};

} // namespace

std::uint64_t WrappedTextDigest(TQuillMemoStrings& Lines)
{
    TDigest digest;
    EachWrappedPiece(Lines, [&](std::string_view piece) {
        digest.Add(piece);
        return true;
    });
    return digest.Value();
}

std::uint64_t TextDigest(std::string_view Text)
{
    TDigest digest;
    digest.Add(Text);
    return digest.Value();
}

std::string WrappedLine(TQuillMemoStrings& Lines, int Index)
{
    TStringList lines;
    lines.SetText(WrappedText(Lines));
    return lines.Strings(Index);
}

bool GetCachedStyle(const TQuillMemoStrings& Lines, int Index, TStyle& Style)
{
    const TLineProp* prop = Lines.GetLineProp(Index);
    if (!prop || !prop->CachedStyle)
        return false;
    Style = prop->Style;
    return true;
}

void SetCachedStyle(TQuillMemoStrings& Lines, int Index, const TStyle& Style)
{
    WriteLineProp(Lines, Index, [&Style](TLineProp& prop) {
        prop.Style = Style;
        prop.CachedStyle = true;
    });
}

void ClearStyleCache(TQuillMemoStrings& Lines)
{
    ForEachLineProp(Lines, [](TLineProp& prop) { prop.CachedStyle = false; });
}

void ClearStyleCacheRange(TQuillMemoStrings& Lines, int FromLine, int ToLine)
{
    for (int i = std::max(FromLine, 0); i <= ToLine; ++i)
        if (TLineProp* prop = Lines.GetLineProp(i))
            prop->CachedStyle = false;
}

} // namespace memo
