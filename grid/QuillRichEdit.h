// The grid's styled-text control, in two roles: the hidden control rich-text
// cells load into to be measured, and the in-place editor of edRichEdit
// cells. It edits text whose characters carry their own style (bold,
// italic, underline, strike-out, raised or lowered), sets the selection
// raised (superscript) or lowered (subscript), reports the size its content
// asks for, grows the edited row while the user types when
// SizeWhileTyping.Height is set, and hands Up and Down to the grid when
// cells are single-line.
#pragma once

#include <string>
#include <vector>

#include "grid/paint/RichText.h"
#include "platform/ui/CustomControl.h"

class TQuillStringGrid;

class TQuillRichEdit : public TCustomControl {
    VISTRA_CLASS(TQuillRichEdit, TCustomControl)

    // The owner must be the grid, which becomes the parent too.
    explicit TQuillRichEdit(TComponent* AOwner);

    TQuillStringGrid* Grid() const noexcept { return FGrid; }
    // The size the content asked for in its last resize request.
    int ReqWidth() const noexcept { return FReqWidth; }
    int ReqHeight() const noexcept { return FReqHeight; }
    void ReCreate() { RecreateWnd(); }

    // The vertical offset of the selected characters: none, lowered, raised.
    void SelNormal() { SetSelOffset(0); }
    void SelSubscript() { SetSelOffset(-SubSuperOffset); }
    void SelSuperscript() { SetSelOffset(SubSuperOffset); }
    bool IsSelNormal() const { return SelOffset() == 0; }
    bool IsSelSubscript() const { return SelOffset() < 0; }
    bool IsSelSuperscript() const { return SelOffset() > 0; }
    // While locked, resize requests do not grow the edited row.
    void LockResize() noexcept { FLocked = true; }
    void UnlockResize() noexcept { FLocked = false; }
    bool ResizeLocked() const noexcept { return FLocked; }

    // The content as styled runs, and the plain text.
    std::vector<grid::TRichRun> Runs() const;
    void SetRuns(const std::vector<grid::TRichRun>& Runs);
    std::string Text() const;
    // The selection in characters; SelLength may be 0.
    int SelStart() const noexcept { return std::min(FAnchor, FCaret); }
    int SelLength() const noexcept { return std::abs(FCaret - FAnchor); }
    void SetSelection(int Start, int Length);
    void SelectAll() { SetSelection(0, static_cast<int>(FText.size())); }
    // Styles of the selection (or of what is typed next, with no selection).
    bool SelBold() const { return SelStyle().Bold; }
    void SetSelBold(bool Value);
    bool SelItalic() const { return SelStyle().Italic; }
    void SetSelItalic(bool Value);
    bool SelUnderline() const { return SelStyle().Underline; }
    void SetSelUnderline(bool Value);
    // Replaces the selection with text in the style being typed.
    void InsertText(const std::string& Value);

    TNotifyEvent OnChange;
    TNotifyEvent OnSelectionChange;

    // Half-points a raised or lowered character is moved by.
    static constexpr int SubSuperOffset = 6;

protected:
    void Paint() override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleGetDlgCode(TMessage& Message) override;
    void HandleKillFocus(TMessage& Message) override;
    void HandleSetFocus(TMessage& Message) override;

private:
    const grid::TRichRun& SelStyle() const;
    int SelOffset() const { return SelStyle().Offset; }
    void SetSelOffset(int Offset);
    // Applies Change to every selected character, or to the typing style.
    template <typename F> void ChangeSelStyle(F Change);
    void DeleteSelection();
    void MoveCaret(int To, bool Extend);
    // The style typed next: that of the character before the caret.
    void PickTypingStyle();
    void Changed();
    // The content's size as the control would ask for it.
    void RequestResize();
    std::vector<grid::TRichRun> RunsOf(int From, int To) const;
    int LineStart(int At) const;
    TPoint CaretPoint();
    int CharAt(int X, int Y);
    bool IsInplace() const;

    TQuillStringGrid* FGrid;
    std::u32string FText;
    // One style per character (its Text empty).
    std::vector<grid::TRichRun> FStyles;
    grid::TRichRun FTyping;
    int FCaret = 0;
    int FAnchor = 0;
    int FReqWidth = 0;
    int FReqHeight = 0;
    bool FLocked = false;
};
