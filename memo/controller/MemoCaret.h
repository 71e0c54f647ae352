// The memo's caret and selection: where they stand, text positions, and the text operations on
// the selection that the commands and the clipboard build on.
#pragma once

#include "memo/QuillMemo.h"

#include <string>

namespace memo {

// Moves the memo's caret and selection and changes the text at them; the memo's caret,
// selection and text members hand their work to it.
class TMemoCaret {
public:
    explicit TMemoCaret(TQuillCustomMemo& Memo) : FMemo(Memo) {}
    TMemoCaret(const TMemoCaret&) = delete;
    TMemoCaret& operator=(const TMemoCaret&) = delete;

    char32_t CharBeforeCaret() const;
    void SetCurX(int Value);
    void SetCurY(int Value);
    void PlaceCaret(int X, int Y);
    int TextFromPos(int X, int Y) const;
    void PosFromText(int TextPos, int& X, int& Y) const;
    void OrderedSelection(int& SX, int& SY, int& EX, int& EY) const;
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    std::string Selection() const;
    void ClearSelection();
    void ExtendSelectionToCaret();
    void SelectAll();
    bool RemoveSelectedText(bool Redraw);
    void SetSelection(const std::string& Value);
    void InsertTextAtXY(const std::string& AValue, int X, int Y);
    void DeleteTextAtXY(int X, int Y, int NumChar);
    void DeleteLine();
    void BlockIndent(int FromLine, int ToLine, int Indent, bool AllowUndo);
    void PasteFromClipBoard();
    void CutToClipBoard();
    // Clipboard commands the user gives, each first offered to OnClipboardAction.
    void ClipboardCopy();
    void ClipboardCut();
    void ClipboardPaste();

private:
    TQuillCustomMemo& FMemo;
};

} // namespace memo
