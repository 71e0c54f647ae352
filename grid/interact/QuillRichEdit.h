// The grid's rich edit, in two roles: the hidden control rich-text cells
// load into to be measured, and the in-place editor of edRichEdit cells. To
// the window layer's rich edit it adds raised (superscript) and lowered
// (subscript) selections, reports the size its content asks for, grows the
// edited row while the user types when SizeWhileTyping.Height is set, ends
// the edit when the focus goes back to the grid, and hands Up and Down to
// the grid when cells are single-line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "grid/paint/RichText.h"
#include "platform/ui/RichEdit.h"

class TQuillStringGrid;
namespace grid {
class TEditController;
class TRichEditHost;
}

class TQuillRichEdit : public TRichEdit {
    VISTRA_CLASS(TQuillRichEdit, TRichEdit)

    // The owner must be the grid, which becomes the parent too.
    explicit TQuillRichEdit(TComponent* AOwner);
    // The in-place editor of edRichEdit cells: its keys and the focus
    // leaving it end the edit through the grid's edit controller.
    TQuillRichEdit(TComponent* AOwner, grid::TEditController& Edit);
    ~TQuillRichEdit() override;

    TQuillStringGrid* Grid() const noexcept { return FGrid; }
    // The size the content asked for in its last resize request.
    int ReqWidth() const noexcept { return FReqWidth; }
    int ReqHeight() const noexcept { return FReqHeight; }
    void ReCreate() { RecreateWnd(); }

    // The vertical offset of the selected characters: none, lowered, raised.
    void SelNormal() { SetSelOffset(0); }
    void SelSubscript() { SetSelOffset(-SubSuperOffset); }
    void SelSuperscript() { SetSelOffset(SubSuperOffset); }
    // Any raised or lowered offset answers, as cells written elsewhere carry
    // offsets of their own.
    bool IsSelNormal() const { return SelOffset() == 0; }
    bool IsSelSubscript() const { return SelOffset() < 0; }
    bool IsSelSuperscript() const { return SelOffset() > 0; }
    // While locked, resize requests do not grow the edited row.
    void LockResize() noexcept { FLocked = true; }
    void UnlockResize() noexcept { FLocked = false; }
    bool ResizeLocked() const noexcept { return FLocked; }

    // Half-points (forty twips) a raised or lowered character is moved by.
    static constexpr int SubSuperOffset = 4;

protected:
    void HandleRequestResize(const TRect& Requested) override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void HandleKillFocus(TMessage& Message) override;

private:
    bool IsInplace() const noexcept { return FEdit != nullptr; }

    std::unique_ptr<grid::TRichEditHost> FHost;
    TQuillStringGrid* FGrid;
    grid::TEditController* FEdit = nullptr;
    int FReqWidth = 0;
    int FReqHeight = 0;
    bool FLocked = false;
};
