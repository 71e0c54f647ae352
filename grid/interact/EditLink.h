// The base through which a program plugs any control into the grid as the
// editor of edCustom cells. A descendant makes its control, moves values
// between it and the cell, and hands the control's key-down and exit events
// to EditKeyDown and FormExit; the link decides which keys end editing,
// writes the value back and moves the focus. The control sits on the cell
// (esInplace) or in a popup form under it (esPopup).
#pragma once

#include <memory>
#include <string>

#include "platform/classes/Component.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"

class TQuillStringGrid;
namespace grid {
class TEditController;
class TEditLinkHost;
}
class TWinControl;
class TForm;
class TFont;

enum TEditStyle { esInplace, esPopup };

class TEditLink : public TComponent {
    VISTRA_CLASS(TEditLink, TComponent)

    // A grid as owner is the grid the link edits; otherwise the grid whose
    // EditLink it becomes.
    explicit TEditLink(TComponent* AOwner);
    ~TEditLink() override;

    TQuillStringGrid* Grid() const noexcept { return FGrid; }
    void SetGrid(TQuillStringGrid* Value);

    int Tag = 0;
    bool AutoPopupWidth = false;
    TEditStyle EditStyle = esInplace;
    // -1: placed by the grid, under the cell.
    int PopupLeft = -1;
    int PopupTop = -1;
    int PopupWidth = 0;
    int PopupHeight = 0;
    // Keys kept inside the editor instead of ending editing.
    bool WantKeyLeftRight = false;
    bool WantKeyUpDown = false;
    bool WantKeyHomeEnd = false;
    bool WantKeyPriorNext = false;
    bool WantKeyReturn = false;
    bool WantKeyEscape = false;

    // What a descendant overrides.
    virtual void EditKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    virtual TWinControl* GetEditControl() { return nullptr; }
    virtual void CreateEditor(TWinControl* AParent) { (void)AParent; }
    virtual void DestroyEditor() {}
    virtual void SetFocus(bool Value);
    virtual void SetRect(TRect R);
    virtual void SetVisible(bool Value);
    virtual void SetProperties() {}
    virtual void SetCellProps(TColor AColor, TFont* AFont)
    {
        (void)AColor;
        (void)AFont;
    }
    virtual std::string GetEditorValue() { return {}; }
    virtual void SetEditorValue(const std::string& s) { (void)s; }

    // The popup form for esPopup, the grid otherwise.
    TWinControl* GetParent();
    TForm* PopupForm() const noexcept { return FPopupForm; }
    // The stored text of the grid's current cell, and writing it.
    std::string GetCellValue();
    void SetCellValue(const std::string& s);
    // Writes the editor's value into the cell and ends editing.
    void HideEditor();
    void EditExit(TObject* Sender);
    // The exit handler for the editor control.
    void FormExit(TObject* Sender);
    // Gives the control its own window procedure back and hides it.
    void RestoreWinProc();

    // The grid's edit controller opens the editor on the cell (display
    // column) and closes it; the keys that end editing go back to it.
    void OpenOn(int ACol, int ARow, grid::TEditController& Edit);
    void Closed();

protected:
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;

private:
    // Focuses the grid with the forced-exit flag raised, so that the
    // control's exit handler only writes the value.
    void FocusGridForced();
    // Places the popup form under the cell (display column).
    void PlacePopup(int ACol, int ARow);
    // The grid's current cell by real column.
    TPoint CurrentCell() const;
    std::unique_ptr<grid::TEditLinkHost> FHost;
    TQuillStringGrid* FGrid = nullptr;
    // The grid's edit controller, from the first time it opened the editor.
    grid::TEditController* FEdit = nullptr;
    TForm* FPopupForm = nullptr;
    bool FForcedExit = false;
    bool FSubclassed = false;
    TPoint FEditCell{-1, -1};
    TWndMethod FOriginalWinProc;
    TWinControl* FSubclassedControl = nullptr;
};
