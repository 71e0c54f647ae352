// The search bar at the bottom of the grid: a text field, Next and Previous,
// a highlight toggle, a match-case box and a close button. Its events reach
// the grid's search handlers; its looks follow the grid's SearchFooter.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"

class TQuillStringGrid;
class TQuillGridButton;
class TQuillCheckBox;

namespace grid {
class TSearchPanelHost;
}

// An edit that reports Return and Ctrl+Return instead of typing them.
class TRetEdit : public TEdit {
    VISTRA_CLASS(TRetEdit, TEdit)
    using TEdit::TEdit;

    TNotifyEvent OnReturn;
    TNotifyEvent OnCtrlReturn;
    TNotifyEvent OnEscape;

protected:
    void HandleGetDlgCode(TMessage& Message) override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
};

class TSearchPanel : public TPanel {
    VISTRA_CLASS(TSearchPanel, TPanel)

    // The owner must be the grid, which becomes the parent too.
    explicit TSearchPanel(TComponent* AOwner);
    ~TSearchPanel() override;
    // The bar's height while shown, and its text buttons' and check box's while visible.
    static constexpr int PanelHeight = 32;
    static constexpr int ButtonHeight = 23;
    static constexpr int CheckHeight = 18;

    TQuillStringGrid* Grid() const noexcept { return FGrid; }
    TRetEdit& Edit() const noexcept { return *FEdit; }
    TQuillGridButton& ExitButton() const noexcept { return *FExitButton; }
    TQuillGridButton& ForwardButton() const noexcept { return *FForwardButton; }
    TQuillGridButton& BackwardButton() const noexcept { return *FBackwardButton; }
    TQuillGridButton& HighlightButton() const noexcept { return *FHighlightButton; }
    TQuillCheckBox& MatchCaseBox() const noexcept { return *FMatchCase; }

    // The end colour of the top-to-bottom gradient; clNone fills with Color.
    TColor ColorTo() const noexcept { return FColorTo; }
    void SetColorTo(TColor Value);

    // Captions and hints the grid copies from SearchFooter.
    std::string FindNextCaption, FindPrevCaption, MatchCaseCaption, HighLightCaption;
    std::string HintFindNext, HintFindPrev, HintClose, HintHighlight;

    TNotifyEvent OnForwardClick;
    TNotifyEvent OnBackwardClick;
    TNotifyEvent OnEditChange;
    TNotifyEvent OnExitClick;
    TNotifyEvent OnHighlightClick;

    // Places the children; with right-to-left reading they mirror.
    void LayoutChildren();

protected:
    void CreateWnd() override;
    void Paint() override;
    void BoundsChanged() override;

private:
    void EditChanged();
    void Fire(const TNotifyEvent& Event);
    std::unique_ptr<grid::TSearchPanelHost> FHost;
    TQuillStringGrid* FGrid;
    TRetEdit* FEdit;
    TQuillGridButton* FExitButton;
    TQuillGridButton* FForwardButton;
    TQuillGridButton* FBackwardButton;
    TQuillGridButton* FHighlightButton;
    TQuillCheckBox* FMatchCase;
    TColor FColorTo = clNone;
};
