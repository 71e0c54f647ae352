// What the editors the grid lays over its cells ask of the grid they edit.
// The grid answers in grid/face/GridEditorHosts.cpp.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"

class TBaseGrid;
class TCanvas;
class TComponent;
class TEditLink;
class TNavigation;
class TSizeWhileTyping;
class TQuillStringGrid;
class TStrings;

namespace grid {

class TCellLayout;
struct TEditState;

// Whether Control is a string grid: an editor laid over one leaves Tab and
// Return to the grid's steps.
bool IsStringGrid(const TControl* Control);

// The rich edit's questions, by the grid's current cell.
class TRichEditHost {
public:
    virtual ~TRichEditHost() = default;
    TRichEditHost() = default;
    TRichEditHost(const TRichEditHost&) = delete;
    TRichEditHost& operator=(const TRichEditHost&) = delete;

    virtual TQuillStringGrid* Grid() = 0;
    // The grid as the editor's parent.
    virtual TWinControl& Window() = 0;
    // Whether the current row grows while the user types.
    virtual bool GrowsRowWhileTyping() = 0;
    // Whether content of Height needs a taller current row and the grid
    // has room below the cell for it.
    virtual bool RowNeedsGrowing(int Height) = 0;
    // The current row grows for content of Height; the grid announces it.
    virtual void GrowRow(int Height) = 0;
    // Cells show one line: Up and Down leave the cell.
    virtual bool SingleLineCells() = 0;
    // The editor lost the focus to the window Focused: the edit ends when
    // that is the grid, unless the grid moves the focus itself.
    virtual void FocusLeftTo(HWND Focused) = 0;
};

// The answers of the string grid Owner is; null when Owner is none.
std::unique_ptr<TRichEditHost> RichEditHostOf(TComponent* Owner);

// A custom editor link's questions, by the grid's current cell.
class TEditLinkHost {
public:
    // The grid as its base grid, handed once: the parent of an in-place
    // control, its current cell, cell texts as stored, options, lines, cell
    // places (display column) on the grid and the screen, font and colour.
    TBaseGrid& Base;

    explicit TEditLinkHost(TBaseGrid& ABase) noexcept : Base(ABase) {}
    virtual ~TEditLinkHost() = default;
    TEditLinkHost(const TEditLinkHost&) = delete;
    TEditLinkHost& operator=(const TEditLinkHost&) = delete;

    virtual TQuillStringGrid* Grid() = 0;
    // The grid lets go of Link when it is the grid's link.
    virtual void ForgetLink(TEditLink& Link) = 0;
    // A cell's text (real column) as the grid takes it.
    virtual void SetCellText(int ACol, int ARow, const std::string& Value) = 0;
    virtual void FocusGrid() = 0;
    // The grid's editing steps.
    virtual bool EditMode() = 0;
    virtual void HideInplaceEdit() = 0;
    virtual void ShowInplaceEdit() = 0;
    virtual void DoneInplaceEdit(unsigned short Key, TShiftState Shift) = 0;
};

// The wrapped editor controls' questions: the grid's lookup list and
// navigation settings, and its events for keys, pastes and double clicks in
// the editor, by the grid's current cell.
class TEditorWrapperHost {
public:
    // The grid's canvas, in the grid's font, for measuring, its keyboard
    // settings and its edit controller's state (the lookup settings and the
    // kind of the editor open on the current cell), handed once.
    TCanvas& Canvas;
    const TNavigation& Navigation;
    const TEditState& Edit;

    TEditorWrapperHost(TCanvas& ACanvas, const TNavigation& ANavigation, const TEditState& AEdit) noexcept
        : Canvas(ACanvas), Navigation(ANavigation), Edit(AEdit)
    {
    }
    virtual ~TEditorWrapperHost() = default;
    TEditorWrapperHost(const TEditorWrapperHost&) = delete;
    TEditorWrapperHost& operator=(const TEditorWrapperHost&) = delete;

    // The list typing completes from; null without the grid's Lookup.
    virtual const TStrings* LookupList() = 0;
    virtual void AddComboString(const std::string& Text) = 0;
    virtual void RaiseKeyDown(unsigned short& Key, TShiftState Shift) = 0;
    virtual void RaiseKeyPress(char32_t& Key) = 0;
    virtual void RaiseKeyUp(unsigned short& Key, TShiftState Shift) = 0;
    // A paste into the editor Sender: the grid's events may refuse it or
    // change the text.
    virtual void RaisePaste(TObject* Sender, bool& Allow, std::string& Pasted) = 0;
    virtual void SetCurrentCellValue(const std::string& Value) = 0;
    virtual void RaiseDblClickCell() = 0;
};

// The answers of the string grid Owner is; null when Owner is none.
std::unique_ptr<TEditorWrapperHost> EditorWrapperHostOf(TComponent* Owner);

// The answers of the string grid Owner is, or of Grid; null for none.
std::unique_ptr<TEditLinkHost> EditLinkHostOfOwner(TComponent* Owner);
std::unique_ptr<TEditLinkHost> EditLinkHostOf(TQuillStringGrid* Grid);

// The normal cell editor's questions, by the grid's current cell.
class TInplaceEditHost {
public:
    // The grid as its base grid (the editor's parent, its window for focus
    // questions, its canvas for measuring, its current cell, mirroring, word
    // wrap and own editor steps), its layout (where its cells lie, its
    // display and real columns), its keyboard settings and its sizing while
    // typing, handed once.
    TBaseGrid& Base;
    const TCellLayout& Layout;
    const TNavigation& Navigation;
    const TSizeWhileTyping& SizeWhileTyping;

    TInplaceEditHost(TBaseGrid& ABase, const TCellLayout& ALayout, const TNavigation& ANavigation,
                     const TSizeWhileTyping& ASizeWhileTyping) noexcept
        : Base(ABase), Layout(ALayout), Navigation(ANavigation), SizeWhileTyping(ASizeWhileTyping)
    {
    }
    virtual ~TInplaceEditHost() = default;
    TInplaceEditHost(const TInplaceEditHost&) = delete;
    TInplaceEditHost& operator=(const TInplaceEditHost&) = delete;

    // How the editor opens on the current cell (its length limit and
    // password character are the edit controller's settings).
    virtual bool MultiLineCells() = 0;
    virtual bool RightAligned() = 0;
    virtual bool IsPasswordCell() = 0;

    // Leaving the cell (the base grid hides its editor): Tab moves to the
    // next cell where the grid's Tab does, else goes to the grid as a key.
    virtual bool EditorWantsTab() = 0;
    virtual void TabToNextCell(bool Backward) = 0;
    virtual void FocusGrid() = 0;

    // Sizing while typing (as SizeWhileTyping asks; with OverCells the
    // editor grows over the cells to its right while its text is wider than
    // its cell): the current column widens to text TextWidth wide and the
    // current row takes Lines lines, the grid announcing it.
    virtual void WidenColumnTo(int TextWidth) = 0;
    virtual void FitRowToLines(int Lines) = 0;

    // The list typing completes from (case-sensitively as the edit
    // controller's settings say); null without the grid's Lookup. A text the
    // history lacks is added to it.
    virtual const TStrings* LookupList() = 0;
    virtual void RememberLookupText(const std::string& Text) = 0;

    // The grid's events, with the editor Sender where they name it.
    virtual void RaiseEditChange(const std::string& Text) = 0;
    virtual void RaiseCopyCut(TObject* Sender, bool Cut, bool& Allow) = 0;
    // A paste into the editor Sender: the grid's events may refuse it or
    // change the text.
    virtual void RaisePaste(TObject* Sender, bool& Allow, std::string& Pasted) = 0;
    virtual void SetCurrentCellValue(const std::string& Value) = 0;
    virtual void RaiseAfterPaste(TObject* Sender, const std::string& Text) = 0;
    virtual void RaiseDblClickCell() = 0;
};

// The answers of Grid.
std::unique_ptr<TInplaceEditHost> InplaceEditHostOf(TQuillStringGrid& Grid);

} // namespace grid
