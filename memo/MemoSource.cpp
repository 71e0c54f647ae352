// The memo source (a document a memo can be bound to) and the memo checker.
#include "memo/MemoSource.h"

#include "memo/MemoText.h"
#include "memo/QuillMemo.h"
#include "memo/document/MemoMarks.h"

#include <algorithm>

// Keeps a document together with the view state of the memo last bound to it, and lets a checker
// react to typed keys. SetMemoSource points the memo at the source's document with UseDocument,
// then AttachMemo connects both sides and restores caret, selection and bookmarks. Source, styler,
// memo and checker point at one another without owning, so the links are cleared through free
// notifications or the SourceDestroyed and CheckerDestroyed calls. RunChecker leads from a key to
// the checker's virtual methods.
TQuillMemoSource::TQuillMemoSource(TComponent* AOwner)
    : TComponent(AOwner), FDocument(std::make_unique<memo::TMemoDocument>())
{
}

// Unbound before the parts go, so the memo never sees freed lines.
TQuillMemoSource::~TQuillMemoSource()
{
    if (FMemo) {
        // AttachMemo clears FMemo, so the pointer is kept here for SourceDestroyed, which moves
        // the memo back to its own document.
        TQuillCustomMemo* memo = FMemo;
        AttachMemo(nullptr);
        memo->SourceDestroyed(this);
    }
    Destroying();
}

void TQuillMemoSource::SetSyntaxStyler(TQuillCustomMemoStyler* Value)
{
    if (Value == FSyntaxStyler) return;
    // Withdrawn while FSyntaxStyler still points to the old styler; after the assignment it could
    // no longer be reached.
    if (FSyntaxStyler) FSyntaxStyler->RemoveFreeNotification(this);
    FSyntaxStyler = Value;
    if (Value) Value->FreeNotification(this);
    if (FMemo) FMemo->SourceStylerChanged();
}

void TQuillMemoSource::SetLines(const TStrings& Value)
{
    FDocument->Lines().Clear();
    for (int i = 0; i < Value.Count(); ++i) FDocument->Lines().Add(Value.Strings(i));
}

void TQuillMemoSource::SetUndoList(TQuillUndoList& Value)
{
    FDocument->UndoList().Clear();
    // Oldest first, so that each step lands in front of the older ones.
    std::vector<TUndo*> steps;
    // With Value holding C, B, A (C newest), steps becomes A, B, C, and adding them in that order
    // gives C, B, A again in the document.
    for (int i = Value.Count() - 1; i >= 0; --i) steps.push_back(Value.Items(i));
    // The steps change hands: Value forgets them without freeing them.
    Value.TList::Clear();
    Value.SetPos(0);
    for (TUndo* step : steps) FDocument->UndoList().Add(step);
}

bool TQuillMemoSource::ReadOnly() const { return FMemo ? FMemo->ReadOnly() : FReadOnly; }

void TQuillMemoSource::SetReadOnly(bool Value)
{
    // While a memo is bound only its flag is written; FReadOnly catches up when AttachMemo copies
    // the flag back on unbinding.
    if (FMemo) FMemo->SetReadOnly(Value);
    else FReadOnly = Value;
}

bool TQuillMemoSource::Modified() const { return FMemo ? FMemo->Modified() : FDocument->UndoList().Count() > 0; }

void TQuillMemoSource::SetModified(bool Value)
{
    if (FMemo) FMemo->SetModified(Value);
}

// Cuts the links from the styler and the document to the memo. It only hands out null pointers, so
// AttachMemo may run it twice in one call, as happens when a bound memo is replaced by nullptr.
void TQuillMemoSource::Unbind()
{
    if (FSyntaxStyler) FSyntaxStyler->AllStyles().FOwner = nullptr;
    FDocument->SetListener(nullptr);
    FDocument->Lines().SetMemo(nullptr);
    FDocument->UndoList().SetMemo(nullptr);
}

void TQuillMemoSource::AttachMemo(TQuillCustomMemo* Memo)
{
    if (Memo == FMemo) return;
    if (FMemo) {
        TQuillCustomMemo& old = *FMemo;
        Unbind();
        FReadOnly = old.ReadOnly();
        FModified = old.Modified();
        old.SaveViewState(FCaretInfo);
        // Without this the list would grow with every unbinding and fail the size test below.
        FBookmarkList.clear();
        for (int i = 0; i < 10; ++i) FBookmarkList.push_back(old.Bookmarks(i));
        old.RemoveFreeNotification(this);
        old.Invalidate();
    }
    FMemo = Memo;
    if (!Memo) {
        Unbind();
        return;
    }
    Memo->FreeNotification(this);
    if (FSyntaxStyler) FSyntaxStyler->AllStyles().FOwner = Memo;
    FDocument->Lines().SetMemo(Memo);
    FDocument->SetListener(Memo);
    // On the first binding FCaretInfo is all zeros, so the memo starts at the top left.
    Memo->RestoreViewState(FCaretInfo);
    // The list is empty until a memo has been unbound; until then the new memo's bookmark slots
    // are left as they are.
    if (FBookmarkList.size() == memo::TMemoMarks::BookmarkCount) {
        memo::TMemoMarks::TBookmarkSlots slots;
        std::copy(FBookmarkList.begin(), FBookmarkList.end(), slots.begin());
        Memo->FMarks->SetBookmarkSlots(slots);
    }
    FDocument->UndoList().SetMemo(Memo);
    Memo->FReadOnly = FReadOnly;
    Memo->Invalidate();
}

void TQuillMemoSource::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TComponent::HandleNotification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FSyntaxStyler) {
        FSyntaxStyler = nullptr;
        // FSyntaxStyler is already null here, so the memo cannot reach the departing styler
        // through the source.
        if (FMemo) FMemo->SourceStylerChanged();
    }
    if (AComponent == FMemo) AttachMemo(nullptr);
}

TQuillMemoChecker::~TQuillMemoChecker()
{
    if (FMemo) FMemo->CheckerDestroyed(this);
    Destroying();
}

// Sets the checker's side of the link only; the memo's side is set by SetMemoChecker, which calls
// this method.
void TQuillMemoChecker::SetMemo(TQuillCustomMemo* Value)
{
    if (FMemo == Value) return;
    if (FMemo) FMemo->RemoveFreeNotification(this);
    FMemo = Value;
    if (Value) Value->FreeNotification(this);
}

void TQuillMemoChecker::CheckLine(int LineNo)
{
    if (FMemo && LineNo >= 0 && LineNo < FMemo->EffectiveLines().Count()) FMemo->ClearLineErrors(LineNo);
}

void TQuillMemoChecker::CheckWord(int, int, const std::string&) {}
void TQuillMemoChecker::CorrectLine(int) {}
// A descendant corrects by changing S in place; RunChecker writes it to the line only if it
// differs from the word passed in.
void TQuillMemoChecker::CorrectWord(int, int, std::string&) {}

void TQuillMemoChecker::CheckAllLines()
{
    if (!FMemo) return;
    // Count is read again on each pass, so the index stays in range if a descendant's CheckLine
    // adds or removes lines.
    for (int i = 0; i < FMemo->EffectiveLines().Count(); ++i) CheckLine(i);
}

void TQuillMemoChecker::CorrectAllLines()
{
    if (!FMemo) return;
    for (int i = 0; i < FMemo->EffectiveLines().Count(); ++i) CorrectLine(i);
}

void TQuillMemoChecker::AddCorrectUndo(int LineNo, const std::string& OldText)
{
    if (FMemo) FMemo->UndoList().Add(new TCorrectUndo(LineNo, OldText));
}

void TQuillMemoChecker::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TComponent::HandleNotification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMemo) FMemo = nullptr;
}

void TQuillCustomMemo::SetMemoSource(TQuillMemoSource* Value)
{
    if (Value == FMemoSource) return;
    if (FMemoSource) {
        // Only this memo's own binding is undone: the source may serve another memo by now.
        if (FMemoSource->Memo() == this) FMemoSource->AttachMemo(nullptr);
        FMemoSource->RemoveFreeNotification(this);
    }
    FMemoSource = Value;
    // Done before AttachMemo, so that the position restored there meets the lines it was saved
    // for.
    UseDocument(Value ? Value->Document() : *FOwnDocument);
    ForgetLogicalFrom(0);
    InvalidateTopLineStyle();
    if (Value) {
        Value->FreeNotification(this);
        Value->AttachMemo(this);
        // RestoreViewState does not check the position, and the source's lines may have become
        // fewer while no memo was bound. An empty document also ends up here, as 0 >= 0.
        if (FTopLine >= FLines->Count() || FCurY >= FLines->Count()) {
            SetTopLine(0);
            SetCurX(0);
            SetCurY(0);
        }
        const std::string spaces(static_cast<size_t>(FTabSize), ' ');
        for (int i = 0; i < FLines->Count(); ++i)
            if (std::string line = FLines->Strings(i); line.find('\t') != std::string::npos) {
                // Each tab becomes FTabSize spaces whatever its column, and this changes the
                // source's own lines. With FTabSize 4, a tab at index 1 is replaced by four spaces
                // and the search goes on at index 5.
                for (size_t at = line.find('\t'); at != std::string::npos; at = line.find('\t', at + spaces.size()))
                    line.replace(at, 1, spaces);
                FLines->SetStrings(i, line);
            }
    }
    UpdateMaxLength();
    RefreshScrollBars();
    Invalidate();
}

void TQuillCustomMemo::SaveViewState(TQuillMemoSavePos& Pos) const
{
    // The values are matched by position, so their order must stay that of the members of
    // TQuillMemoSavePos.
    Pos = {FCurX, FCurY, FLeftCol, FTopLine, FSelStartX, FSelStartY, FSelEndX, FSelEndY};
}

void TQuillCustomMemo::RestoreViewState(const TQuillMemoSavePos& Pos)
{
    FCurX = Pos.CurX;
    FCurY = Pos.CurY;
    FLeftCol = Pos.LeftCol;
    FTopLine = Pos.TopLine;
    FSelStartX = Pos.SelStartX;
    FSelStartY = Pos.SelStartY;
    FSelEndX = Pos.SelEndX;
    FSelEndY = Pos.SelEndY;
    InvalidateTopLineStyle();
    if (FCaretVisible) UpdateCaret(true);
    RefreshScrollBars();
}

void TQuillCustomMemo::SetMemoChecker(TQuillMemoChecker* Value)
{
    if (FMemoChecker && FMemoChecker != Value) FMemoChecker->RemoveFreeNotification(this);
    FMemoChecker = Value;
    if (!Value) return;
    Value->FreeNotification(this);
    Value->SetMemo(this);
}

void TQuillCustomMemo::SourceDestroyed(TQuillMemoSource* Source)
{
    if (Source != FMemoSource) return;
    FMemoSource = nullptr;
    UseDocument(*FOwnDocument);
    ForgetLogicalFrom(0);
    InvalidateTopLineStyle();
    SetCurY(std::min(FCurY, FLines->Count() - 1));
    Invalidate();
}

void TQuillCustomMemo::SourceStylerChanged()
{
    // The cached delimiters may stem from the previous styler, so the set and its flag are reset
    // together.
    FCachedDelimiters.clear();
    FCachedDelimitersFound = false;
    InvalidateTopLineStyle();
    Invalidate();
}

void TQuillCustomMemo::CheckerDestroyed(TQuillMemoChecker* Checker)
{
    if (Checker == FMemoChecker) FMemoChecker = nullptr;
}

void TQuillCustomMemo::RunChecker(char32_t Key)
{
    if (!FMemoChecker || FCurY < 0 || FCurY >= FLines->Count()) return;
    const TAutoCorrectType type = FMemoChecker->AutoCorrectType();
    if (Key == U'\r') {
        if (type == acLineCorrect) {
            FMemoChecker->CorrectLine(FCurY);
            // The correction may have changed the line's length, so the caret is put at the new
            // end.
            FCurX = LineLength(FCurY);
        } else if (type == acLineCheck) {
            FMemoChecker->CheckLine(FCurY);
        } else if (type == acWordCheck) {
            FMemoChecker->CheckWord(FCurY, FCurX, WordTillCursor());
        }
        return;
    }
    if (Key != U' ' && Key != U'\t') return;
    const std::string word = WordTillCursor();
    if (word.empty()) return;
    if (type == acWordCheck) {
        FMemoChecker->CheckWord(FCurY, FCurX, word);
    } else if (type == acWordCorrect) {
        std::string corrected = word;
        FMemoChecker->CorrectWord(FCurY, FCurX, corrected);
        if (corrected == word) return;
        const std::string line = LineText(FCurY);
        const int start = FCurX - memo::Length(word);
        PutLine(FCurY, memo::Left(line, start) + corrected + memo::Mid(line, FCurX));
        FCurX = start + memo::Length(corrected);
        // Takes the text read before PutLine, so that undoing can bring back the whole line.
        FMemoChecker->AddCorrectUndo(FCurY, line);
        RewrapEdits();
        LinesChanged();
    }
}
