// The memo's line list: tab expansion, one data object per line, line lengths and modified marks.
#pragma once

#include "memo/MemoIntList.h"
#include "memo/MemoLineProp.h"
#include "memo/MemoLineStore.h"
#include "memo/MemoLinesOwner.h"
#include "memo/document/DocumentListener.h"
#include "platform/classes/StringList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TStream;

// Lines of a memo. Each line's object slot holds its TLineProp (or nothing
// until one is needed); the list's pool owns the line objects, and they
// outlive the deletion of their lines until Clear or FreeLineProps. Objects(i)
// reads and writes the user object kept inside the line object, so callers
// never see a TLineProp. A parallel list keeps every line's length in
// characters for the horizontal scroll range.
//
// A text read from a file or stream is held once: its lines are offsets into
// it until they are written (memo::TLineStore), so a large file costs little
// more than its text.
//
// With a memo attached, text coming in through Add, Insert, DoInsert, Put and
// loading has each tab replaced by TabSize spaces, Delete goes through the
// memo's undoable DeleteLine, and saving marks modified lines saved. Without
// one the list behaves as a plain string list that keeps its lengths.
class TQuillMemoStrings : public TStringList {
    VISTRA_CLASS(TQuillMemoStrings, TStringList)

    using LineProps = std::vector<std::unique_ptr<TLineProp>>;

    TQuillMemoStrings() = default;
    ~TQuillMemoStrings() override;

    TMemoLinesOwner* Memo() const noexcept { return FMemo; }
    void SetMemo(TMemoLinesOwner* Value) noexcept { FMemo = Value; }
    // Who is told of lines inserted, removed and changed; none tells nobody.
    // OnChange is pointed at the listener's LinesChanged (cleared for none).
    memo::TDocumentListener* Listener() const noexcept { return FListener; }
    void SetListener(memo::TDocumentListener* Value);

    void Assign(const TPersistent* Source) override;
    int Count() const override { return FStore.Count(); }
    std::string Strings(int Index) const override;
    void SetStrings(int Index, const std::string& S) override;
    // The user object; none for an index out of range.
    TObject* Objects(int Index) const override;
    // Ignored for an index out of range; keeps the line's marks.
    void SetObjects(int Index, TObject* AObject) override;
    // With a memo, splits S at every CR (line feeds dropped) and returns the
    // index of the last line appended.
    int Add(const std::string& S) override;
    // Keeps tabs as they are.
    int AddObject(const std::string& S, TObject* AObject) override;
    void AddStrings(const TStrings& Strings);
    void Clear() override;
    // Ignores an index out of range.
    void Delete(int Index) override;
    // With a memo, splits S at every CR LF pair; without one inserts one line.
    void Insert(int Index, const std::string& S) override;
    void Exchange(int Index1, int Index2) override;
    void Move(int CurIndex, int NewIndex) override;
    void Sort() override;
    void CustomSort(const TStringListSortCompare& Compare) override;

    // The forms with an explicit encoding are the plain list's and bypass
    // tab expansion, marks and trimming.
    using TStrings::LoadFromFile;
    using TStrings::LoadFromStream;
    using TStrings::SaveToFile;
    using TStrings::SaveToStream;
    void LoadFromFile(const std::string& FileName);
    void LoadFromStream(TStream& Stream);
    // Told while a file or stream loads how many of its bytes are read (Done of Total), a few
    // megabytes at a time; nothing of the lines has changed yet.
    std::function<void(std::int64_t Done, std::int64_t Total)> OnLoadProgress;
    // Joins soft-wrapped lines for the write; with the memo's TrimTrailingSpaces on, trims
    // trailing blanks of every line (kept trimmed afterwards), else writes every line as it is.
    void SaveToFile(const std::string& FileName);
    // Joins soft-wrapped lines for the write; no trimming.
    void SaveToStream(TStream& Stream);
    // Whether a save ends the last line with a line break: on, unless the text last read
    // ended without one (a save keeps the file's last line as it was).
    bool TrailingLineBreak() const noexcept { return FTrailingLineBreak; }
    void SetTrailingLineBreak(bool Value) noexcept { FTrailingLineBreak = Value; }
    // Whether the single-byte (ANSI) text last read was Windows-1252, as a text of single bytes
    // holding any of 0x80-0x9F is read (Latin-1 holds control characters there, which no text
    // uses); a save writes the same code page back.
    bool Windows1252() const noexcept { return FWindows1252; }
    // Whether the file's encoding holds every character of the lines: a single-byte code page
    // holds few of them, and a save writes a text it cannot hold as marked UTF-8 instead.
    bool EncodingHoldsText() const;

    int DoAdd(const std::string& S) { return Add(S); }
    // Inserts one line without splitting it and without a line object.
    void DoInsert(int Index, const std::string& S);
    // Removes one line as it is, not through the memo's undoable delete; its
    // line object stays in the pool.
    void RemoveLine(int Index);
    // Removes lines First to Last, each with its folding region, not through the memo's undoable
    // delete: the caller records the change and places the caret.
    void RemoveLines(int First, int Last);
    // Empties the lines, the pool and the lengths without freeing the line
    // objects, which are handed to the caller.
    [[nodiscard]] LineProps ClearStrings();
    // Replaces every line by the lines of List, which get no line objects.
    // Returns the line objects of the old lines.
    [[nodiscard]] LineProps ReplaceLines(const TStrings& List);
    // One line of a rebuild: its text and the line object it keeps (none for
    // a new line); the object must be one of this list's own.
    struct Row {
        std::string Text;
        TLineProp* Prop = nullptr;
    };
    // Replaces every line by Rows, with no change events; line objects left
    // out stay in the pool.
    void RebuildLines(std::vector<Row> Rows);

    // None when Index is out of range or the line has no line object.
    TLineProp* GetLineProp(int Index) const;
    // Raises EStringListError for an index out of range.
    TLineProp* CreateLineProp(int Index);
    void SetLineProp(int Index, TLineProp* Obj);
    void SetLineObject(int Index, TObject* Obj);
    int AddLineProp(std::unique_ptr<TLineProp> Obj);
    void FreeLineProps();
    // The line object of Index, made when missing.
    TLineProp& LineProp(int Index);
    // Every line object made for this list, also those of deleted lines.
    const LineProps& Pool() const noexcept { return FLinesProp; }

    // 0 for no lines or a single empty line, else Count.
    int RealCount() const;
    const memo::TIntList& LineLengths() const noexcept { return FListLengths; }
    // Bytes the lines hold on the heap: their text, their index and their lengths (the line
    // objects aside).
    std::size_t HeapBytes() const noexcept;
    // Columns From up to To (To < 0: the line's end) of line Index as it reads, with a tab in
    // place of the spaces of each tab it was read with that the piece holds whole: text taken
    // to another program keeps the columns of a tab-separated file.
    std::string TabbedPiece(int Index, int From, int To) const;
    // The lines so, each but the last followed by CR LF, as the lines of a copied selection are.
    std::string TabbedText() const;
    // The text the last load read, as it read it (its tabs and line breaks as they were), held
    // while the lines are: empty once they are cleared.
    std::string_view ReadText() const noexcept { return FStore.Text(); }
    // Lines held as strings of their own, not where the text read put them.
    std::size_t WrittenLines() const noexcept { return FStore.OwnLines(); }

    // Silences OnChange for its lifetime and puts the handler back afterwards,
    // also when an exception passes.
    class QuietChanges {
    public:
        explicit QuietChanges(TQuillMemoStrings& Lines);
        ~QuietChanges();
        QuietChanges(const QuietChanges&) = delete;
        QuietChanges& operator=(const QuietChanges&) = delete;

    private:
        TQuillMemoStrings& FLines;
        TNotifyEvent FSaved;
    };

    // Keeps the listener from being told of lines inserted and removed for its lifetime: for a
    // change whose maker moves what follows the lines itself.
    class UnheardMoves {
    public:
        explicit UnheardMoves(TQuillMemoStrings& Lines) : FLines(Lines), FSaved(std::exchange(Lines.FListener, nullptr)) {}
        ~UnheardMoves() { FLines.FListener = FSaved; }
        UnheardMoves(const UnheardMoves&) = delete;
        UnheardMoves& operator=(const UnheardMoves&) = delete;

    private:
        TQuillMemoStrings& FLines;
        memo::TDocumentListener* FSaved;
    };

    // Changes with every change of the lines' text or order, and no two lists
    // share a value: a copy of a line kept elsewhere holds while it is unchanged.
    unsigned long long Revision() const noexcept { return FRevision; }

protected:
    // Counts the open update brackets; a bracket fires no change events at
    // its ends.
    void SetUpdateState(bool Updating) override;
    void Changed() override;
    void InsertItem(int Index, const std::string& S, TObject* AObject) override;
    int CompareItem(int Index, std::string_view S) const override;

public:
    // S with every tab replaced as text entering the list has it (with a memo attached).
    std::string ExpandTabs(const std::string& S) const;

private:
    void RebuildLengths(const TStrings& From);
    void CheckIndex(int Index) const;
    // Empties the lines alone, with the change events of a plain list.
    void ClearStore();
    // Reads the rest of Stream, telling OnLoadProgress.
    std::string ReadRest(TStream& Stream);
    // Makes Text the lines (tabs expanded with a memo attached), with their lengths.
    void Adopt(std::string Text);
    void Load(TStream& Stream, bool FromFile);
    // The lines in their encoding, each but perhaps the last followed by the line break.
    void Write(TStream& Stream) const;
    bool FTrailingLineBreak = true;
    bool FWindows1252 = false;
    void RemoveFoldingOf(int Index);

    TMemoLinesOwner* FMemo = nullptr;
    memo::TDocumentListener* FListener = nullptr;
    int FLockCount = 0;
    bool FDeleting = false;
    LineProps FLinesProp;
    memo::TLineStore FStore;
    memo::TIntList FListLengths;
    bool FNoObjCreate = false;
    unsigned long long FRevision = NextRevision();
    bool FWritingSlot = false;
    // Writes a line's object slot without counting a change of the lines' text.
    void PutSlot(int Index, TObject* Obj);
    static unsigned long long NextRevision() noexcept;
};
