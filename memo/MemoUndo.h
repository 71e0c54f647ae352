// Undo steps of the memo and the list that keeps them, newest first.
#pragma once

#include "memo/document/MemoTakenMarks.h"
#include "platform/classes/Lists.h"
#include "platform/graphics/Types.h"

#include <algorithm>
#include <string>
#include <vector>

class TQuillCustomMemo;

// One recorded change that knows how to revert and repeat itself. Carets
// are (column, line); "before" is the caret before the change, "after" the
// caret behind it.
class TUndo : public TObject {
    VISTRA_CLASS(TUndo, TObject)

    TUndo(int ACurX0, int ACurY0, int ACurX, int ACurY, std::string AText)
        : FUndoCurX0(ACurX0), FUndoCurY0(ACurY0), FUndoCurX(ACurX), FUndoCurY(ACurY), FUndoText(std::move(AText))
    {
    }

    // True when NewUndo was merged into this step.
    virtual bool Append(TUndo* NewUndo);
    virtual void PerformUndo() = 0;
    virtual void PerformRedo() = 0;
    void Undo();
    void Redo();

    int UndoCurX0() const noexcept { return FUndoCurX0; }
    int UndoCurY0() const noexcept { return FUndoCurY0; }
    int UndoCurX() const noexcept { return FUndoCurX; }
    int UndoCurY() const noexcept { return FUndoCurY; }
    void SetUndoCurY(int Value) noexcept { FUndoCurY = Value; }
    const std::string& UndoText() const noexcept { return FUndoText; }
    bool LinkedUndo() const noexcept { return FLinkedUndo; }
    void SetLinkedUndo(bool Value) noexcept { FLinkedUndo = Value; }
    // The wrap width (0: no wrap) of the lines the step's lines and columns refer to.
    int WrapLayout() const noexcept { return FWrapLayout; }
    void SetWrapLayout(int Value) noexcept { FWrapLayout = Value; }
    // The bookmarks and folding regions the change took with the lines it removed.
    void KeepTakenMarks(memo::TTakenMarks Taken) { FTakenMarks = std::move(Taken); }
    // Under word wrap an edit moves words between rows, and the rows of the text before it are
    // gone once it is made: the step keeps its carets as places in the text (TextFromPos),
    // taken from the caret behind the change and the text it put in or took out, and finds
    // their rows again in the text as it is when undone or redone.
    void TakePlaces(const TQuillCustomMemo& Memo);

    TQuillCustomMemo* Memo = nullptr;

protected:
    // The merge of typing and deleting runs: NewUndo is of this class and
    // starts where this step ended.
    bool Continues(const TUndo* NewUndo) const;
    void TakeEnd(const TUndo* NewUndo);
    // Replays inserted text backwards through the backspace command.
    void BackspaceText();
    // Replays inserted text through the new-line and typing commands.
    void RetypeText(bool MarkModified);
    // Whether the step's carets hold as places in the text, and the place of the caret before
    // the change, given the one behind it: before the text put in.
    virtual bool KeepsPlaces() const { return true; }
    virtual int PlaceBefore(int After) const { return After - PlaceLength(FUndoText); }
    // How many places Text takes: a line break two.
    static int PlaceLength(const std::string& Text);
    // The caret at Place, or at (X, Y) where the step keeps no places.
    void PlaceCaret(int Place, int X, int Y) const;
    TPoint PointOf(int Place, int X, int Y) const;

    int FUndoCurX0, FUndoCurY0, FUndoCurX, FUndoCurY;
    std::string FUndoText;
    bool FLinkedUndo = false;
    int FWrapLayout = 0;
    memo::TTakenMarks FTakenMarks;
    // The places of the carets before and behind the change; -1: the step goes by rows.
    int FPlace0 = -1, FPlace = -1;
};

class TInsertCharUndo : public TUndo {
    VISTRA_CLASS(TInsertCharUndo, TUndo)
    using TUndo::TUndo;
    bool Append(TUndo* NewUndo) override;
    void PerformUndo() override { BackspaceText(); }
    void PerformRedo() override { RetypeText(true); }
};

class TNewLineUndo : public TUndo {
    VISTRA_CLASS(TNewLineUndo, TUndo)
    using TUndo::TUndo;
    bool Append(TUndo* NewUndo) override;
    void PerformUndo() override { BackspaceText(); }
    void PerformRedo() override { RetypeText(false); }
};

class TOverwriteCharUndo : public TUndo {
    VISTRA_CLASS(TOverwriteCharUndo, TUndo)
    using TUndo::TUndo;
    void PerformUndo() override { Exchange(); }
    void PerformRedo() override { Exchange(); }

protected:
    int PlaceBefore(int After) const override { return After; }

private:
    void Exchange();
};

class TDeleteCharUndo : public TUndo {
    VISTRA_CLASS(TDeleteCharUndo, TUndo)
    TDeleteCharUndo(int ACurX0, int ACurY0, int ACurX, int ACurY, std::string AText, bool AIsBackspace)
        : TUndo(ACurX0, ACurY0, ACurX, ACurY, std::move(AText)), FIsBackspace(AIsBackspace)
    {
    }
    bool IsBackspace() const noexcept { return FIsBackspace; }
    // The marks a line break's removal took with the line it joined up, one for each line break
    // of the deleted text, in its order.
    void KeepJoinedMarks(memo::TTakenMarks Taken) { FJoinedMarks.push_back(std::move(Taken)); }
    bool Append(TUndo* NewUndo) override;
    void PerformUndo() override;
    void PerformRedo() override;

protected:
    // A Delete leaves the caret where it was; a Backspace before the text it took.
    int PlaceBefore(int After) const override { return FIsBackspace ? After + PlaceLength(FUndoText) : After; }

private:
    bool FIsBackspace;
    std::vector<memo::TTakenMarks> FJoinedMarks;
};

// A whole line replaced by a correction: undo and redo exchange the stored
// text with the line's. The checker's steps record no caret (-1); the
// memo's auto-correct records the caret on the line before and after.
class TCorrectUndo : public TUndo {
    VISTRA_CLASS(TCorrectUndo, TUndo)
    TCorrectUndo(int LineNo, std::string UndoLine) : TUndo(-1, -1, -1, LineNo, std::move(UndoLine)) {}
    TCorrectUndo(int ACurX0, int ACurX, int LineNo, std::string UndoLine)
        : TUndo(ACurX0, LineNo, ACurX, LineNo, std::move(UndoLine))
    {
    }
    void PerformUndo() override { Exchange(); }
    void PerformRedo() override { Exchange(); }

protected:
    bool KeepsPlaces() const override { return false; }

private:
    void Exchange();
};

// Lines replaced as a block (every match of a replace-all): undo and redo
// exchange the stored lines with those now in their place.
class TReplaceLinesUndo : public TUndo {
    VISTRA_CLASS(TReplaceLinesUndo, TUndo)
    // Groups: how many of the lines now in place each of Lines takes back.
    TReplaceLinesUndo(int ACurX0, int ACurY0, int ACurX, int ACurY, int First, int Count, std::vector<std::string> Lines,
                      std::vector<int> Groups = {})
        : TUndo(ACurX0, ACurY0, ACurX, ACurY, {}), FFirst(First), FCount(Count), FLines(std::move(Lines)), FGroups(std::move(Groups))
    {
    }
    void PerformUndo() override { Exchange(); }
    void PerformRedo() override { Exchange(); }
    void Exchange();

protected:
    bool KeepsPlaces() const override { return false; }

private:
    int FFirst, FCount;
    std::vector<std::string> FLines;
    std::vector<int> FGroups;
};

class TDeleteLineUndo : public TUndo {
    VISTRA_CLASS(TDeleteLineUndo, TUndo)
    // OnlyLine: the deleted line was the memo's only one, which was emptied.
    TDeleteLineUndo(int ACurX0, int ACurY0, int ACurX, int ACurY, std::string AText, bool OnlyLine = false)
        : TUndo(ACurX0, ACurY0, ACurX, ACurY, std::move(AText)), FOnlyLine(OnlyLine)
    {
    }
    void PerformUndo() override;
    void PerformRedo() override;

protected:
    bool KeepsPlaces() const override { return false; }

private:
    bool FOnlyLine;
};

class TSelUndo : public TUndo {
    VISTRA_CLASS(TSelUndo, TUndo)
    using TUndo::TUndo;
    void SetSelection(int SX, int SY, int EX, int EY) noexcept
    {
        FUndoSelStartX = SX;
        FUndoSelStartY = SY;
        FUndoSelEndX = EX;
        FUndoSelEndY = EY;
    }
    int UndoSelStartX() const noexcept { return FUndoSelStartX; }
    int UndoSelStartY() const noexcept { return FUndoSelStartY; }
    int UndoSelEndX() const noexcept { return FUndoSelEndX; }
    int UndoSelEndY() const noexcept { return FUndoSelEndY; }

protected:
    // The selection starts where the caret stands once its text is gone and ends behind that
    // text; the caret stood at one of its ends.
    int PlaceBefore(int After) const override
    {
        return FUndoCurX0 == FUndoSelStartX && FUndoCurY0 == FUndoSelStartY ? After : After + PlaceLength(FUndoText);
    }
    // The selection the step took, its rows found again from its places.
    void SelectTakenText() const;

    int FUndoSelStartX = 0, FUndoSelStartY = 0, FUndoSelEndX = 0, FUndoSelEndY = 0;
};

class TDeleteBufUndo : public TSelUndo {
    VISTRA_CLASS(TDeleteBufUndo, TSelUndo)
    using TSelUndo::TSelUndo;
    void PerformUndo() override;
    void PerformRedo() override;
};

class TPasteUndo : public TUndo {
    VISTRA_CLASS(TPasteUndo, TUndo)
    TPasteUndo(int ACurX0, int ACurY0, int ACurX, int ACurY, std::string AText, bool IsLinked)
        : TUndo(ACurX0, ACurY0, ACurX, ACurY, std::move(AText))
    {
        FLinkedUndo = IsLinked;
    }
    void PerformUndo() override;
    void PerformRedo() override;
};

class TInsertOverwriteUndo : public TUndo {
    VISTRA_CLASS(TInsertOverwriteUndo, TUndo)
    explicit TInsertOverwriteUndo(bool AInsertMode) : TUndo(0, 0, 0, 0, {}), FInsertMode(AInsertMode) {}
    bool InsertMode() const noexcept { return FInsertMode; }
    void PerformUndo() override;
    void PerformRedo() override;

protected:
    bool KeepsPlaces() const override { return false; }

private:
    bool FInsertMode;
};

class TIndentUndo : public TUndo {
    VISTRA_CLASS(TIndentUndo, TUndo)
    // Removed: for an unindent, the spaces each line from SelFrom on gave up, which may be fewer
    // than asked; undoing puts back just those. Caret: where the indent left the caret, before
    // and after, so that undoing and redoing leave it by the lines they move, not at the top.
    TIndentUndo(int SelFrom, int SelTo, int Indent, std::vector<int> Removed = {}, int CaretX = 0, int CaretY = 0)
        : TUndo(CaretX, CaretY, CaretX, CaretY, {}), FIndent(Indent), FSelRowFrom(SelFrom), FSelRowTo(SelTo),
          FRemoved(std::move(Removed))
    {
    }
    int Indent() const noexcept { return FIndent; }
    int SelRowFrom() const noexcept { return FSelRowFrom; }
    int SelRowTo() const noexcept { return FSelRowTo; }
    void PerformUndo() override;
    void PerformRedo() override;

protected:
    bool KeepsPlaces() const override { return false; }

private:
    int FIndent, FSelRowFrom, FSelRowTo;
    std::vector<int> FRemoved;
};

// The list owns its steps. Index 0 is the newest; Pos counts the undone ones.
class TQuillUndoList : public TList {
    VISTRA_CLASS(TQuillUndoList, TList)

    TQuillUndoList() = default;
    ~TQuillUndoList() override;

    // Takes Item; returns -1 when it was merged or discarded, else 0.
    int Add(TUndo* Item);
    void Clear();
    void Delete(int Index);
    void Undo();
    void Redo();
    TUndo* Items(int Index) const { return static_cast<TUndo*>(TList::Items(Index)); }

    int Pos() const noexcept { return FPos; }
    void SetPos(int Value) noexcept { FPos = Value; }
    TQuillCustomMemo* Memo() const noexcept { return FMemo; }
    void SetMemo(TQuillCustomMemo* Value) noexcept { FMemo = Value; }
    bool IsPerforming() const noexcept { return FIsPerforming; }
    void SetIsPerforming(bool Value) noexcept { FIsPerforming = Value; }
    int Limit() const noexcept { return FLimit; }
    void SetLimit(int Value);
    // How many steps were ever added as steps of their own (merges and discards not counted):
    // the steps one edit made, whatever undone or too old steps the list dropped meanwhile.
    long long Added() const noexcept { return FAdded; }
    // Makes the steps added since Added() read Before one step of undo and redo: each but the
    // oldest is linked to the one before it (an Enter over a selection can add three).
    void JoinStepsSince(long long Before)
    {
        const long long added = std::min<long long>(FAdded - Before, Count());
        for (int i = 0; i + 1 < added; ++i) Items(i)->SetLinkedUndo(true);
    }
    // The newest step takes in no further keystrokes: what follows is a step of its own, so
    // undo can return to the text as it stands now (a save, a dialog, the focus gone elsewhere).
    void EndMerge() noexcept { FMergeEnded = true; }

private:
    // Runs Replay with recording and auto-indent off, restoring both even
    // when a step fails.
    template <class F>
    void Replaying(F&& Replay);
    // Undoes or redoes Step on the lines laid out as when it was recorded.
    void ReplayStep(TUndo* Step, bool Undoing);
    void Notify();

    int FPos = 0;
    TQuillCustomMemo* FMemo = nullptr;
    bool FIsPerforming = false;
    int FLimit = 100;
    long long FAdded = 0;
    bool FMergeEnded = false;
};
