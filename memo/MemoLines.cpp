// The memo's line list.
#include "memo/MemoLines.h"

#include "memo/MemoLineAttributes.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/QuickSort.h"
#include "platform/classes/Streams.h"
#include "platform/classes/TextBytes.h"
#include "platform/classes/Windows1252.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <utility>

using memo::MarkModifiedLinesSaved;
using memo::ResetLineModifiedStates;

namespace {

// Characters, not bytes, are what FListLengths holds: "é" is two bytes of UTF-8 and counts as 1.
int CharLength(const std::string& S)
{
    return static_cast<int>(rtl::Utf8Length(S));
}

// Sets a flag until the returned guard ends, also when an exception passes.
auto FlagRaised(bool& flag)
{
    // The flag is held by reference and must outlive the guard, which sets it to false whatever it
    // was before.
    flag = true;
    return rtl::ScopeExit([&flag] { flag = false; });
}

// Undoes the memo's soft wraps, when they are on, until the returned guard ends: they are
// put back also when the write in between fails.
auto SoftWrapsUndone(TMemoLinesOwner* memo)
{
    // Decided once, so the guard wraps again exactly when this call unwrapped, whatever
    // SoftWrapping() says by then.
    TMemoLinesOwner* wrapped = memo != nullptr && memo->SoftWrapping() ? memo : nullptr;
    if (wrapped)
        wrapped->UnwrapLines();
    return rtl::ScopeExit([wrapped] {
        if (wrapped)
            wrapped->WrapLines();
    });
}

} // namespace

// Moves the OnChange handler aside for the object's life. Changed() still takes a new revision
// meanwhile, and a handler assigned in between is lost when the saved one returns.
TQuillMemoStrings::QuietChanges::QuietChanges(TQuillMemoStrings& Lines)
    : FLines(Lines), FSaved(std::exchange(Lines.OnChange, nullptr))
{
}

TQuillMemoStrings::QuietChanges::~QuietChanges()
{
    FLines.OnChange = std::move(FSaved);
}

TQuillMemoStrings::~TQuillMemoStrings()
{
    // FreeLineProps writes every slot and so announces changes; with the handlers gone first, none
    // of them is called from a list being destroyed.
    OnChange = nullptr;
    OnChanging = nullptr;
    FreeLineProps();
}

// Takes over OnChange, replacing the handler that was there. The handler captures this list and
// looks up FListener when it runs, so the list must stay at its address while the handler is set.
void TQuillMemoStrings::SetListener(memo::TDocumentListener* Value)
{
    FListener = Value;
    if (!Value) {
        OnChange = nullptr;
        return;
    }
    OnChange = [this](TObject*) {
        if (FListener)
            FListener->LinesChanged();
    };
}

// Each tab becomes the full TabSize spaces, wherever it stands in the line: with a size of 4,
// "a\tb" becomes six characters. A size of 0 or less removes tabs, and without a memo they stay.
std::string TQuillMemoStrings::ExpandTabs(const std::string& S) const
{
    if (!FMemo || S.find('\t') == std::string::npos)
        return S;
    std::string spaces(static_cast<size_t>(std::max(FMemo->TabSize(), 0)), ' ');
    return StringReplace(S, "\t", spaces, rfReplaceAll);
}

void TQuillMemoStrings::RebuildLengths(const TStrings& From)
{
    FListLengths.Clear();
    for (int i = 0; i < From.Count(); ++i)
        FListLengths.Add(CharLength(From.Strings(i)));
}

// ---- lines in and out ----

int TQuillMemoStrings::Add(const std::string& S)
{
    // With a memo, S may hold several lines. LFs are dropped and CRs split, so "a\r\nb" gives two
    // lines, "a\nb" gives the one line "ab", and "a\r" gives "a" and an empty line. The index
    // returned is that of the last line added.
    if (!FMemo)
        return TStringList::Add(S);
    std::string text = ExpandTabs(S);
    std::erase(text, '\n');
    size_t start = 0;
    for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', start)) {
        TStringList::Add(text.substr(start, cr - start));
        start = cr + 1;
    }
    return TStringList::Add(text.substr(start));
}

int TQuillMemoStrings::AddObject(const std::string& S, TObject* AObject)
{
    int index = Count();
    // A sorted list places the line where it belongs, or drops a duplicate.
    if (Sorted() && Find(S, index)) {
        if (Duplicates() == dupIgnore)
            return index;
        if (Duplicates() == dupError)
            throw EStringListError("String list does not allow duplicates");
    }
    // While ReplaceLines holds FNoObjCreate up, the line goes in with an empty slot. Otherwise the
    // slot gets a plain pointer and FLinesProp becomes the owner.
    std::unique_ptr<TLineProp> prop;
    if (!FNoObjCreate) {
        prop = std::make_unique<TLineProp>();
        prop->FObject = AObject;
    }
    InsertItem(index, S, prop.get());
    if (prop)
        FLinesProp.push_back(std::move(prop));
    FListLengths.Insert(std::min(index, FListLengths.Count()), CharLength(S));
    return index;
}

void TQuillMemoStrings::InsertItem(int Index, const std::string& S, TObject* AObject)
{
    // Writes the store alone; the callers here enter the line's length in FListLengths themselves.
    Changing();
    FStore.Insert(Index, S, AObject);
    Changed();
}

int TQuillMemoStrings::CompareItem(int Index, std::string_view S) const
{
    return CompareStrings(FStore.Line(Index), S);
}

void TQuillMemoStrings::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        IndexError(Index);
}

std::string TQuillMemoStrings::Strings(int Index) const
{
    CheckIndex(Index);
    return FStore.Line(Index);
}

std::string TQuillMemoStrings::TabbedPiece(int Index, int From, int To) const
{
    CheckIndex(Index);
    return FStore.TabbedPiece(Index, From, To);
}

std::string TQuillMemoStrings::TabbedText() const
{
    // Lines are joined with CR LF whatever LineBreak() is, and none follows the last line.
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0) text += "\r\n";
        text += FStore.TabbedPiece(i, 0, -1);
    }
    return text;
}

void TQuillMemoStrings::AddStrings(const TStrings& Strings)
{
    TStrings::AddStrings(Strings);
    if (!FMemo)
        return;
    // Adding may have expanded tabs or split a string into several lines, so the lengths are taken
    // again from the lines as they now stand.
    RebuildLengths(*this);
    if (FLockCount == 0)
        FMemo->RefreshMemo();
}

void TQuillMemoStrings::DoInsert(int Index, const std::string& S)
{
    if (Index < 0 || Index > Count())
        IndexError(Index);
    std::string text = ExpandTabs(S);
    if (FMemo && Index < FMemo->TopLine())
        FMemo->InvalidateTopLineStyle();
    FListLengths.Insert(std::min(Index, FListLengths.Count()), CharLength(text));
    // The listener hears of the line before the store holds it: Count() is still the old number
    // during this call. Delete does it the other way round, with the line already gone.
    if (FListener)
        FListener->LineInserted(Index);
    TStringList::Insert(Index, text);
}

void TQuillMemoStrings::RemoveLine(int Index)
{
    // With FDeleting up, Delete takes its short path: the line goes without the memo's DeleteLine
    // and without moving the caret.
    const auto raw = FlagRaised(FDeleting);
    Delete(Index);
}

void TQuillMemoStrings::RemoveLines(int First, int Last)
{
    First = std::max(First, 0);
    Last = std::min(Last, Count() - 1);
    if (First > Last)
        return;
    if (FMemo && First < FMemo->TopLine())
        FMemo->InvalidateTopLineStyle();
    // From the last line up, so the indexes still to come stay right: removing 2 to 4 takes 4, 3,
    // 2. Folding is undone before its line goes, because it is read from the line's data object.
    for (int i = Last; i >= First; --i) {
        if (FMemo)
            RemoveFoldingOf(i);
        RemoveLine(i);
    }
}

void TQuillMemoStrings::Insert(int Index, const std::string& S)
{
    if (!FMemo) {
        DoInsert(Index, S);
        return;
    }
    FMemo->ClearSelection();
    std::string_view rest = S;
    for (size_t pair = rest.find("\r\n"); pair != std::string_view::npos; pair = rest.find("\r\n")) {
        DoInsert(Index, std::string(rest.substr(0, pair)));
        rest.remove_prefix(pair + 2);
        ++Index;
    }
    DoInsert(Index, std::string(rest));
    FMemo->SetCurX(FMemo->CurX());
    FMemo->SetCurY(FMemo->CurY());
    FMemo->Repaint();
}

void TQuillMemoStrings::SetStrings(int Index, const std::string& S)
{
    CheckIndex(Index);
    if (Sorted())
        throw EStringListError("Operation not allowed on sorted list");
    std::string text = ExpandTabs(S);
    // The length is taken after tabs are expanded and before text is moved into the store. A
    // length list too short for Index grows by one entry instead.
    if (Index < FListLengths.Count())
        FListLengths.SetInteger(Index, CharLength(text));
    else
        FListLengths.Add(CharLength(text));
    Changing();
    FStore.SetLine(Index, std::move(text));
    Changed();
    if (FMemo && Index < FMemo->TopLine())
        FMemo->InvalidateTopLineStyle();
}

// A line that heads a region takes that region's folding away, and one that ends a region removes
// the region ending there; a line in between changes nothing. FMemo is used unchecked, so callers
// test it first.
void TQuillMemoStrings::RemoveFoldingOf(int Index)
{
    const TLineProp* prop = GetLineProp(Index);
    if (!prop || !FMemo->CodeFoldingEnabled())
        return;
    if (prop->HasChildren())
        FMemo->RemoveCodeFolding(Index);
    else if (prop->HasParent() && prop->LastChild())
        FMemo->RemoveRegionEndingAt(Index);
}

void TQuillMemoStrings::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    // The plain removal, used without a memo and for deletes made while FDeleting is up. The
    // length goes first, then the store's line, then the listener's marks.
    if (FDeleting || !FMemo) {
        if (Index < FListLengths.Count())
            FListLengths.Delete(Index);
        Changing();
        FStore.Delete(Index);
        // The marks move up before the change is announced: its handler drops the bookmarks
        // that stand past the last line, where one on the last line would seem to stand.
        if (FListener)
            FListener->LineRemoved(Index);
        Changed();
        return;
    }
    if (Index < FMemo->TopLine())
        FMemo->InvalidateTopLineStyle();
    int oldX, oldY, oldCount;
    {
        // Any Delete that DeleteLine makes on this list lands in the plain path above instead of
        // starting this one again.
        const auto deleting = FlagRaised(FDeleting);
        RemoveFoldingOf(Index);
        // The caret and the count are read before SetCurY and DeleteLine change them.
        oldX = FMemo->CurX();
        oldY = FMemo->CurY();
        oldCount = Count();
        FMemo->SetCurY(Index);
        FMemo->DeleteLine();
    }
    const int x = oldCount == 1 ? 0 : oldX;
    const int y = Index < oldY ? oldY - 1 : oldY;
    // Deleting the caret's own last line would leave it past the end.
    FMemo->StoreCaret(x, std::clamp(y, 0, std::max(Count() - 1, 0)));
}

void TQuillMemoStrings::Clear()
{
    if (FMemo) {
        FMemo->ResetSelectionAndCaret();
        FMemo->Repaint();
    }
    // Runs while the store still has its lines, since it empties their slots one by one before the
    // objects are freed.
    FreeLineProps();
    FListLengths.Clear();
    if (FMemo)
        FMemo->ResetCodeFoldingNodeCount();
    ClearStore();
}

void TQuillMemoStrings::ClearStore()
{
    // Clearing an empty list announces nothing and keeps its revision.
    if (Count() == 0)
        return;
    Changing();
    FStore.Clear();
    Changed();
}

void TQuillMemoStrings::Exchange(int Index1, int Index2)
{
    if (Sorted())
        throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    FStore.Exchange(Index1, Index2);
    // Lengths are swapped only when there is one for every line; with fewer, an index valid for
    // the lines could lie past their end.
    if (FListLengths.Count() == Count())
        FListLengths.Exchange(Index1, Index2);
    Changed();
}

void TQuillMemoStrings::Move(int CurIndex, int NewIndex)
{
    if (Sorted())
        throw EStringListError("Operation not allowed on sorted list");
    // Tested before the indexes are checked, so moving a line onto itself raises nothing even when
    // out of range.
    if (CurIndex == NewIndex)
        return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    Changing();
    FStore.Move(CurIndex, NewIndex);
    if (FListLengths.Count() == Count())
        FListLengths.Move(CurIndex, NewIndex);
    Changed();
}

void TQuillMemoStrings::Sort()
{
    CustomSort([](TStringList* list, int i, int j) { return list->CompareStrings(list->Strings(i), list->Strings(j)); });
}

void TQuillMemoStrings::CustomSort(const TStringListSortCompare& Compare)
{
    // A sorted list keeps its own order.
    if (Sorted() || Count() < 2)
        return;
    // The swaps go straight to the store, so the whole sort is announced as one change. Slots
    // travel with their lines; the lengths do not, and are rebuilt afterwards.
    Changing();
    classes::QuickSort(
        0, Count() - 1, [&](int i, int j) { return Compare(this, i, j); },
        [this](int i, int j) { FStore.Exchange(i, j); });
    RebuildLengths(*this);
    Changed();
}

// ---- whole-list operations ----

void TQuillMemoStrings::Assign(const TPersistent* Source)
{
    auto* source = dynamic_cast<const TStrings*>(Source);
    // Assigning the list to itself must not get past here: ClearMemo below would empty the very
    // lines to be copied.
    if (!source || !FMemo || source == this) {
        TStringList::Assign(Source);
        return;
    }
    const bool foldingWasEnabled = FMemo->CodeFoldingEnabled();
    FMemo->SetCodeFoldingEnabled(false);
    const rtl::ScopeExit restoreFolding([&] { FMemo->SetCodeFoldingEnabled(foldingWasEnabled); });
    FMemo->ClearMemo();
    FMemo->InvalidateTopLineStyle();
    FMemo->AssignLines(*source);
    // From our own lines: the memo's Lines writer may have trimmed them.
    RebuildLengths(*this);
    FMemo->UpdateMaxLength();
    FMemo->RefreshScrollBars();
}

TQuillMemoStrings::LineProps TQuillMemoStrings::ClearStrings()
{
    // The objects are handed to the caller instead of freed, so pointers to them kept elsewhere
    // stay good for as long as the caller holds the result. ClearStore drops the slots that
    // pointed to them.
    LineProps released = std::move(FLinesProp);
    FLinesProp.clear();
    FListLengths.Clear();
    ClearStore();
    return released;
}

TQuillMemoStrings::LineProps TQuillMemoStrings::ReplaceLines(const TStrings& List)
{
    if (!FMemo) {
        TStringList::Assign(&List);
        return {};
    }
    // Lines added under this flag get no data objects; the old ones are returned for the caller to
    // keep or free.
    const auto noObjects = FlagRaised(FNoObjCreate);
    FMemo->InvalidateTopLineStyle();
    LineProps released = ClearStrings();
    AddStrings(List);
    RebuildLengths(List);
    FMemo->UpdateMaxLength();
    return released;
}

void TQuillMemoStrings::RebuildLines(std::vector<Row> Rows)
{
    QuietChanges quiet(*this);
    // The pool is taken out and put straight back, so the data objects that Rows point to survive
    // the clearing. The rows' text goes in as given, with no tab expansion.
    LineProps pool = ClearStrings();
    FLinesProp = std::move(pool);
    for (Row& row : Rows) {
        FListLengths.Add(CharLength(row.Text));
        InsertItem(Count(), row.Text, row.Prop);
    }
    if (FMemo)
        FMemo->InvalidateTopLineStyle();
}

unsigned long long TQuillMemoStrings::NextRevision() noexcept
{
    // One count for every list, so a list made where another was never takes up its values.
    static std::atomic<unsigned long long> last{0};
    // The first value handed out is 1, and the atomic step keeps two threads from getting the same
    // one.
    return ++last;
}

void TQuillMemoStrings::Changed()
{
    // Counted also inside an update bracket, where no change event is fired.
    if (!FWritingSlot) FRevision = NextRevision();
    TStringList::Changed();
}

void TQuillMemoStrings::PutSlot(int Index, TObject* Obj)
{
    // A line's object (its marks, its cached state, the user's object) is no change of its text.
    FWritingSlot = true;
    // Set up before CheckIndex, so an index error lowers the flag too. Left up, it would keep
    // later text changes from taking a new revision.
    auto done = rtl::ScopeExit([this] { FWritingSlot = false; });
    CheckIndex(Index);
    Changing();
    FStore.SetSlot(Index, Obj);
    Changed();
    // Another data object may carry other folding flags.
    memo::FoldFlagsChanged();
}

void TQuillMemoStrings::SetUpdateState(bool Updating)
{
    // Brackets are counted, and an end without a start leaves the count at 0. AddStrings refreshes
    // the memo only at 0.
    if (Updating)
        ++FLockCount;
    else if (FLockCount > 0)
        --FLockCount;
}

std::size_t TQuillMemoStrings::HeapBytes() const noexcept
{
    // The data objects in FLinesProp are not part of the sum.
    return FStore.HeapBytes() + static_cast<std::size_t>(FListLengths.Capacity()) * sizeof(void*);
}

int TQuillMemoStrings::RealCount() const
{
    // Text is empty, or a single CR LF, exactly in these two cases.
    if (Count() == 0 || (Count() == 1 && Strings(0).empty()))
        return 0;
    return Count();
}

// ---- line objects ----

TObject* TQuillMemoStrings::Objects(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    TObject* slot = FStore.Slot(Index);
    // A slot holds either a TLineProp, which carries the user's object inside it, or the user's
    // object itself; the cast tells them apart.
    if (auto* prop = dynamic_cast<TLineProp*>(slot))
        return prop->FObject;
    return slot;
}

void TQuillMemoStrings::SetObjects(int Index, TObject* AObject)
{
    if (Index < 0 || Index >= Count())
        return;
    // With a data object present the pointer is changed inside it, and no change is announced.
    // Otherwise the object goes into the slot bare, with no TLineProp made for it.
    if (TLineProp* prop = GetLineProp(Index))
        prop->FObject = AObject;
    else
        PutSlot(Index, AObject);
}

TLineProp* TQuillMemoStrings::GetLineProp(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return dynamic_cast<TLineProp*>(FStore.Slot(Index));
}

TLineProp* TQuillMemoStrings::CreateLineProp(int Index)
{
    if (Index < 0 || Index >= Count())
        IndexError(Index);
    auto prop = std::make_unique<TLineProp>();
    // Objects() gives the user object, also when the slot holds a line object already.
    prop->FObject = Objects(Index);
    // The new line lies in a region when the line before is inside one and does not end it, or is
    // an expanded header. Failing both, it takes the answer of the line after. Without data
    // objects beside it, it has no parent.
    if (FMemo && FMemo->CodeFoldingEnabled() && Index > 0) {
        if (const TLineProp* before = GetLineProp(Index - 1))
            prop->SetHasParent((before->HasParent() && !before->LastChild()) ||
                               (before->HasChildren() && before->Expanded()));
        if (!prop->HasParent())
            if (const TLineProp* after = GetLineProp(Index + 1))
                prop->SetHasParent(after->HasParent());
    }
    TLineProp* raw = prop.get();
    PutSlot(Index, raw);
    FLinesProp.push_back(std::move(prop));
    return raw;
}

// The reference stays good while the pool grows, as each object has its own allocation; it ends
// when the pool is cleared or released.
TLineProp& TQuillMemoStrings::LineProp(int Index)
{
    TLineProp* prop = GetLineProp(Index);
    return prop ? *prop : *CreateLineProp(Index);
}

// Ignores an index out of range, where SetLineObject raises the index error. Neither takes
// ownership: a new object is given to the pool through AddLineProp.
void TQuillMemoStrings::SetLineProp(int Index, TLineProp* Obj)
{
    if (Index >= 0 && Index < Count())
        PutSlot(Index, Obj);
}

void TQuillMemoStrings::SetLineObject(int Index, TObject* Obj)
{
    PutSlot(Index, Obj);
}

int TQuillMemoStrings::AddLineProp(std::unique_ptr<TLineProp> Obj)
{
    FLinesProp.push_back(std::move(Obj));
    return static_cast<int>(FLinesProp.size()) - 1;
}

void TQuillMemoStrings::FreeLineProps()
{
    {
        // All slots are emptied before the pool goes, so none points to a freed object. User
        // objects stored bare in a slot are forgotten here as well.
        const auto update = rtl::UpdateScope(*this);
        for (int i = 0; i < Count(); ++i)
            PutSlot(i, nullptr);
    }
    FLinesProp.clear();
}

// ---- files and streams ----

void TQuillMemoStrings::LoadFromFile(const std::string& FileName)
{
    // Opened first, so a file that cannot be read leaves the memo as it was.
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    Load(stream, true);
}

void TQuillMemoStrings::LoadFromStream(TStream& Stream)
{
    Load(Stream, false);
}

namespace {

// Whether the bytes left in Stream end with a line break (in UTF-16 too); the position stays.
bool EndsWithLineBreak(TStream& Stream)
{
    const std::int64_t start = Stream.Position(), size = Stream.Size();
    if (size - start <= 0) return true;
    unsigned char last[2] = {0, 0};
    const std::int64_t from = std::max(start, size - 2);
    Stream.SetPosition(from);
    const auto read = static_cast<int>(Stream.Read(last, size - from));
    Stream.SetPosition(start);
    auto isBreak = [](unsigned char b) { return b == '\n' || b == '\r'; };
    if (read <= 0) return true;
    const unsigned char end = last[read - 1], before = read == 2 ? last[0] : 0;
    // In little-endian UTF-16 a final LF is the bytes 0A 00, so a zero at the end makes the byte
    // before it count. In big-endian order the break is the last byte itself.
    return isBreak(end) || (end == 0 && isBreak(before));
}

// Bytes read or written at a time: a large file is never copied whole on its way.
constexpr std::int64_t ChunkBytes = std::int64_t{4} << 20;

// The memo counts lines and columns in 32 bits: a larger text is refused before anything of it
// is read or any line changes.
void CheckTextSize(std::int64_t Bytes)
{
    constexpr std::int64_t Most = std::numeric_limits<int>::max();
    if (Bytes > Most)
        throw EReadError("The text is " + std::to_string(Bytes) + " bytes, more than the " + std::to_string(Most) + " the memo holds");
}

} // namespace

bool TQuillMemoStrings::EncodingHoldsText() const
{
    if (Encoding() != TEncoding::ANSI) return true;
    for (int i = 0; i < Count(); ++i) {
        const std::string& line = FStore.Line(i);
        // The Latin-1 test goes there and back: a character the code page lacks does not return as
        // it was, so the line differs.
        if (FWindows1252 ? !classes::Windows1252Bytes(line) : rtl::Latin1ToUtf8(rtl::Utf8ToLatin1(line)) != line)
            return false;
    }
    return true;
}

void TQuillMemoStrings::Write(TStream& Stream) const
{
    // A text the file's code page cannot hold is written as marked UTF-8 throughout, so no
    // character is lost.
    const bool holds = EncodingHoldsText();
    const TEncoding encoding = holds ? Encoding() : TEncoding::UTF8;
    const bool bom = holds ? WriteBOM() : true;
    const bool windows1252 = encoding == TEncoding::ANSI && FWindows1252;
    const auto encode = [&](const std::string& Chunk, bool Bom) {
        // value() has a result to give for the lines: windows1252 is true only after
        // EncodingHoldsText passed each of them through the same conversion.
        return windows1252 ? classes::Windows1252Bytes(Chunk).value() : EncodeTextBytes(Chunk, encoding, Bom);
    };
    std::string chunk;
    bool written = false;
    for (int i = 0; i < Count(); ++i) {
        chunk += FStore.Line(i);
        if (i + 1 < Count() || FTrailingLineBreak) chunk += LineBreak();
        // Chunks are cut only after a whole line and its break, so neither a character nor a CR LF
        // pair is split between two encodings. The byte order mark goes with the first chunk
        // alone.
        if (static_cast<std::int64_t>(chunk.size()) >= ChunkBytes || i + 1 == Count()) {
            Stream.WriteString(encode(chunk, bom && !written));
            written = true;
            chunk.clear();
        }
    }
    // A list with no lines still writes once, so its byte order mark is not lost.
    if (!written) Stream.WriteString(encode(chunk, bom));
}

std::string TQuillMemoStrings::ReadRest(TStream& Stream)
{
    const std::int64_t total = std::max<std::int64_t>(Stream.Size() - Stream.Position(), 0);
    CheckTextSize(total);
    std::string bytes(static_cast<size_t>(total), '\0');
    std::int64_t done = 0;
    // A read may return less than asked, so it repeats until total is reached. A stream that ends
    // early leaves done short, and the resize below cuts off the unread zeros.
    while (done < total) {
        const std::int64_t read = Stream.Read(bytes.data() + done, std::min(ChunkBytes, total - done));
        if (read <= 0) break;
        done += read;
        if (OnLoadProgress) OnLoadProgress(done, total);
    }
    bytes.resize(static_cast<size_t>(done));
    return bytes;
}

void TQuillMemoStrings::Adopt(std::string Text)
{
    // Like setting Text: no change events on the way, yet a change of the text.
    const auto update = rtl::UpdateScope(*this);
    Clear();
    // Without a memo, -1 keeps tabs as tabs. With one of TabSize 4, each tab reads as four spaces,
    // and LineLength counts it as four, so the lengths match what Strings returns.
    FStore.Adopt(std::move(Text), FMemo ? std::max(FMemo->TabSize(), 0) : -1);
    FListLengths.SetCapacity(Count());
    for (int i = 0; i < Count(); ++i)
        FListLengths.Add(FStore.LineLength(i));
    Changed();
}

void TQuillMemoStrings::Load(TStream& Stream, bool FromFile)
{
    // Must come before ReadRest, which uses up the stream.
    const bool trailingLineBreak = EndsWithLineBreak(Stream);
    TDecodedText decoded = DecodeText(ReadRest(Stream));
    const bool windows1252 = classes::ReadAsWindows1252(decoded);
    // Checked again because decoding can make the text larger: a one-byte "é" becomes two bytes in
    // UTF-8. Nothing in the list has changed yet.
    CheckTextSize(static_cast<std::int64_t>(decoded.Text.size()));
    FTrailingLineBreak = trailingLineBreak;
    const std::string lineBreak = FirstLineBreak(decoded.Text);
    const auto takeFormat = [&] {
        // A text without any break leaves the list's present LineBreak in place.
        if (!lineBreak.empty()) SetLineBreak(lineBreak);
        SetEncoding(decoded.Encoding);
        SetWriteBOM(decoded.HadBom);
        FWindows1252 = windows1252;
    };
    if (!FMemo) {
        Adopt(std::move(decoded.Text));
        takeFormat();
        return;
    }
    FMemo->ClearSelection();
    FMemo->ClearUndoList();
    FMemo->SetCurX(0);
    FMemo->SetCurY(0);
    {
        FMemo->SetRefreshing(false);
        const rtl::ScopeExit refreshing([&] { FMemo->SetRefreshing(true); });
        QuietChanges quiet(*this);
        // The lines read get no line objects: one is made when a line first needs one.
        Adopt(std::move(decoded.Text));
        takeFormat();
        FMemo->InvalidateTopLineStyle();
        FMemo->SetCurX(0);
        FMemo->SetCurY(0);
        int longest = 0;
        for (int i = 0; i < FListLengths.Count(); ++i)
            longest = std::max(longest, FListLengths.GetInteger(i));
        FMemo->SetMaxLineLength(longest);
    }
    // OnChange was set aside during the load, so the memo is told here, once, when the lines,
    // lengths and longest line all agree.
    FMemo->LinesChanged();
    FMemo->UpdateWrap();
    FMemo->AutoCodeFold();
    if (FromFile)
        ResetLineModifiedStates(*this);
    FMemo->RefreshMemo();
}

void TQuillMemoStrings::SaveToFile(const std::string& FileName)
{
    {
        const auto unwrapped = SoftWrapsUndone(FMemo);
        // Trailing blanks are text like any other (a Markdown line break, a fixed-width
        // field): a save drops them only when the person asked for that.
        if (FMemo && FMemo->TrimTrailingSpaces()) {
            // Trimming changes the memo's own lines, not just the file. Lines with nothing to trim
            // are not written.
            const auto update = rtl::UpdateScope(*this);
            for (int i = 0; i < Count(); ++i) {
                std::string line = Strings(i);
                std::string trimmed = TrimRight(line);
                if (trimmed != line)
                    SetStrings(i, trimmed);
            }
        }
        classes::SaveFileThrough(FileName, [this](TStream& Out) { Write(Out); });
    }
    // Reached only when the save went through: an exception above leaves the lines marked
    // lmModified. The block has ended by now, so the soft wraps are back.
    if (FMemo)
        MarkModifiedLinesSaved(*this);
}

void TQuillMemoStrings::SaveToStream(TStream& Stream)
{
    {
        // Unlike SaveToFile, this writes trailing blanks whatever TrimTrailingSpaces says; the
        // soft wraps are undone just for the writing.
        const auto unwrapped = SoftWrapsUndone(FMemo);
        Write(Stream);
    }
    if (FMemo)
        MarkModifiedLinesSaved(*this);
}
