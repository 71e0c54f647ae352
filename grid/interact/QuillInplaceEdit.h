// The string grid's normal cell editor: the platform grid's in-place edit
// with the cell kind's character rules, a length limit, and validation when
// the user leaves the cell by Enter, Tab or the focus.
#pragma once

#include <memory>

#include "platform/ui/grids/InplaceEdit.h"

namespace grid {
class TEditController;
class TInplaceEditHost;
struct TEditorPlacement;
}

class TQuillInplaceEdit : public TInplaceEdit {
    VISTRA_CLASS(TQuillInplaceEdit, TInplaceEdit)

    TQuillInplaceEdit(std::unique_ptr<grid::TInplaceEditHost> Host, grid::TEditController& Controller);
    ~TQuillInplaceEdit() override;

    // 0 or less: no limit.
    int LengthLimit() const noexcept { return FLengthLimit; }
    void SetLengthLimit(int Value) noexcept { FLengthLimit = Value; }
    // The grid is going: nothing may reach it any more.
    void DetachGrid() noexcept;
    // Shows the text the last validation left, all of it selected.
    void ShowRefusedText(const std::string& Text);
    // The text stands at the right, as the cell of a right-aligned column shows it.
    bool VAlign() const noexcept { return Alignment() == taRightJustify; }
    void SetVAlign(bool Value) { SetAlignment(Value ? taRightJustify : taLeftJustify); }
    // Lines break at the editor's width, as the grid's WordWrap cells show
    // them; changing it makes the window anew.
    bool WordWrap() const noexcept { return FWordWrap; }
    void SetWordWrap(bool Value);
    // Loads the cell's text without telling OnEditChange, takes the cell's
    // colour and font, and lets OnGetEditorProp adjust the editor.
    void UpdateContents() override;
    // Stands one pixel inside the cell's grid lines, over the whole of a
    // merged area, its text three pixels in; wider with the grid's
    // SizeWhileTyping.OverCells while its text needs it.
    void HandleBoundsChanged(const TRect& Loc) override;

protected:
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void HandleKeyUp(unsigned short& Key, TShiftState Shift) override;
    void Change() override;
    void CMWantSpecialKey(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void HandleSetFocus(TMessage& Message) override;
    void HandleKillFocus(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double) override;
    // A double click in the editor is the cell's: OnDblClickCell.
    void HandleLButtonDblClk(TMessage& Message);
    // Several lines with the grid's WordWrap or MultiLineCells (not for
    // passwords); wrapped with WordWrap.
    void CreateParams(TCreateParams& Params) override;

private:
    bool IsPassword() const;
    bool HoldsLineBreak() const;
    // The grid's WordWrap or MultiLineCells let its cells show several lines (not for passwords).
    bool GridShowsLines() const;
    // Validates the text; on a refusal the editor keeps it. True when accepted.
    bool Commit();
    // With CursorWalkEditor, Right at the end of the text and Left at its
    // start take the edit to the neighbour cell.
    void CursorWalk(bool Forward);
    // Up on the first line and Down on the last leave the cell, validated
    // first; True when the key goes on to the grid.
    bool LeaveByLine(unsigned short Key);
    // AdvanceAuto: a text typed to MaxEditLength moves on as Enter does.
    void AdvanceWhenFull();
    // With SizeWhileTyping the column grows to the text and the row follows
    // its lines, ExtraLines more.
    void SizeToText(int ExtraLines);
    // Stands over the edited cell, or over as many cells to its right as its text needs when the
    // grid lets it grow over them, and over the cells below that its lines need.
    void PlaceOverCell();
    void ApplyPlacement(const grid::TEditorPlacement& Place);
    // Completes the text before the caret from the grid's LookupItems.
    void CompleteFromLookup();
    // The clipboard keys, each asked of the grid's events first; a paste is
    // held to the cell kind's rules and the length limit.
    void HandleCopyCut(TMessage& Message);
    void HandlePaste();
    static unsigned CloseMessage();

    // The grid's answers; null once the grid has gone.
    std::unique_ptr<grid::TInplaceEditHost> FHost;
    // Null exactly when FHost is.
    grid::TEditController* FEdit;
    int FLengthLimit = 0;
    bool FGotFocus = false;
    bool FCtrlDown = false;
    // The Enter of a refused value makes no character.
    bool FSwallowEnter = false;
    bool FMixing = false;
    // Completion is allowed for the key last pressed (not after Backspace or Delete).
    bool Workmode = true;
    bool FWordWrap = false;
    // Alt+Backspace is held: losing the focus meanwhile ends nothing.
    bool FAltBack = false;
    // The caret when the last key went down.
    int FSelKeyDown = 0;
};
