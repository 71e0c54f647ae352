// A cell's text as the grid's files save it, a loaded or pasted text as the
// grid stores it, and a file's progress in whole percentages. Each asks the
// grid through its side of a file, so that a derived grid's virtuals and the
// cell and progress events decide as they always have. The steps a file
// takes per cell or row are templates: called with the grid's own (final)
// side of a file they add no virtual call.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "grid/base/GridUndoRedo.h"
#include "grid/files/GridFiles.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/CellTexts.h"
#include "grid/util/GridEnums.h"
#include "grid/util/QuillUtilCellText.h"
#include "platform/graphics/ControlEnums.h"

namespace grid::files {

// An HTML text saved without its markup unless HTML is saved; an RTF text
// saved on one line, or as its plain text unless RTF is saved (Settings).
void SaveMarkupText(TGridFileOwner& Owner, const TFileSettings& Settings, int Kind, int ACol, int ARow,
                    std::string& Value);


// An empty check box cell saves its state as the check texts.
template <class Owner>
inline void SaveCheckBoxText(Owner& AOwner, int ACol, int ARow, std::string& Value)
{
    const TCellType type = AOwner.CellType(ACol, ARow);
    if (type == ctCheckBox) {
        bool state = false;
        AOwner.CheckBoxState(ACol, ARow, state);
        AOwner.CheckText(ACol, ARow, state, Value);
    } else if (type == ctTriStateCheckBox) {
        TCheckBoxState state = cbUnchecked;
        AOwner.CheckBoxState(ACol, ARow, state);
        AOwner.CheckText(ACol, ARow, state == cbChecked, Value);
    }
}

// Whether a text is saved as it is, with no markup to strip or flatten.
inline bool SavedWithoutMarkup(std::string_view Text)
{
    const int kind = ClassifyCellText(Text, true);
    return kind != ctkHTML && kind != ctkRTF;
}

// The text a file saves for a real column's cell: formatted when virtual
// cells are saved, else as stored, then given to OnSaveCell. Settings are the
// grid's file settings, which say what is saved.
template <class Owner>
inline void SaveCellText(Owner& AOwner, const TFileSettings& Settings, int ACol, int ARow, std::string& Value)
{
    static_assert(std::is_base_of_v<TGridFileOwner, Owner>);
    Value = Settings.SaveVirtCells ? AOwner.FormattedCell(ACol, ARow) : AOwner.Base.GetGridCell(ACol, ARow);
    if (Value.empty()) SaveCheckBoxText(AOwner, ACol, ARow, Value);
    if (!SavedWithoutMarkup(Value)) SaveMarkupText(AOwner, Settings, ClassifyCellText(Value, true), ACol, ARow, Value);
    AOwner.SaveCellEvent(ACol, ARow, Value);
}

// A loaded text, given to OnLoadCell when it is assigned, stored.
template <class Owner>
inline void LoadCellText(Owner& AOwner, int ACol, int ARow, const std::string& Value)
{
    static_assert(std::is_base_of_v<TGridFileOwner, Owner>);
    if (!AOwner.HasLoadCellEvent()) {
        AOwner.Base.SetGridCell(ACol, ARow, Value);
        return;
    }
    std::string text = Value;
    AOwner.LoadCellEvent(ACol, ARow, text);
    AOwner.Base.SetGridCell(ACol, ARow, text);
}

// A pasted text: undoable when the grid keeps a history, a check box cell
// checked when it is the check-true text; ACol is a display column. A box
// that keeps its state apart from its text has its state undone, not a text.
template <class Owner>
inline void StorePastedText(Owner& AOwner, int ACol, int ARow, const std::string& Text)
{
    static_assert(std::is_base_of_v<TGridFileOwner, Owner>);
    const int real = AOwner.Lines.RealColIndex(ACol);
    TQuillGridUndoRedo* undo = AOwner.Base.UndoRedo();
    // The text the cell held, and its number format, for a change of text recorded once written:
    // a box keeping its state in its text stores its check text, not the pasted one.
    std::optional<std::string> old;
    std::optional<std::string> format;
    if (undo) {
        const TCellType type = AOwner.CellType(real, ARow);
        TCheckBoxState before = cbUnchecked;
        if ((type == ctCheckBox || type == ctTriStateCheckBox) && AOwner.CheckBoxState(real, ARow, before)) {
            undo->RegisterCheckChange(real, ARow, before, Text == AOwner.CellTexts.CheckTrue ? cbChecked : cbUnchecked);
        } else {
            old = AOwner.CellText(real, ARow);
            format = AOwner.Base.KeptNumberFormat(real, ARow);
        }
    }
    if (AOwner.Graphics.HasCheckBox(real, ARow))
        AOwner.SetCheckBoxState(real, ARow, Text == AOwner.CellTexts.CheckTrue);
    else
        AOwner.Base.SetCells(real, ARow, Text);
    if (old)
        if (const std::string stored = AOwner.CellText(real, ARow); stored != *old)
            undo->RegisterWrittenChange(real, ARow, *old, stored, std::move(format));
    if (real != ACol) AOwner.Base.RepaintCell(ACol, ARow);
}

} // namespace grid::files
