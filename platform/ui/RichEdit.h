// The window layer's rich-text edit: text whose characters carry their own
// format, a caret and selection, the usual formatting keys (Ctrl+B, Ctrl+I,
// Ctrl+U), drawing of its own, and a request for the size its content takes
// after every change.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/CustomControl.h"
#include "platform/ui/RichText.h"

using TRichEditResizeEvent = std::function<void(TObject* Sender, const TRect& Requested)>;

class TRichEdit : public TCustomControl {
    VISTRA_CLASS(TRichEdit, TCustomControl)

    explicit TRichEdit(TComponent* AOwner);

    // The content as formatted runs, and the plain text.
    std::vector<TRichTextRun> Runs() const;
    void SetRuns(const std::vector<TRichTextRun>& Runs);
    std::string Text() const;
    // The selection in characters; SelLength may be 0.
    int SelStart() const noexcept { return std::min(FAnchor, FCaret); }
    int SelLength() const noexcept { return std::abs(FCaret - FAnchor); }
    void SetSelection(int Start, int Length);
    void SelectAll() { SetSelection(0, static_cast<int>(FText.size())); }
    // The format of the selection (its first character), or of what is
    // typed next when nothing is selected.
    const TCharFormat& SelFormat() const;
    bool SelBold() const { return SelFormat().Bold; }
    void SetSelBold(bool Value);
    bool SelItalic() const { return SelFormat().Italic; }
    void SetSelItalic(bool Value);
    bool SelUnderline() const { return SelFormat().Underline; }
    void SetSelUnderline(bool Value);
    // Raised (> 0) or lowered (< 0), in half-points.
    int SelOffset() const { return SelFormat().Offset; }
    void SetSelOffset(int Value);
    // Replaces the selection with text in the format being typed.
    void InsertText(const std::string& Value);

    TNotifyEvent OnChange;
    TNotifyEvent OnSelectionChange;
    // The content changed: the rectangle it takes from the control's top-left.
    TRichEditResizeEvent OnResizeRequest;

protected:
    // Fires OnResizeRequest; a descendant may size itself or its parent first.
    virtual void HandleRequestResize(const TRect& Requested);
    void Paint() override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleGetDlgCode(TMessage& Message) override;
    void HandleKillFocus(TMessage& Message) override;
    void HandleSetFocus(TMessage& Message) override;

private:
    // Applies Change to the format of every selected character, or to the
    // format typed next.
    template <typename F> void ChangeSelFormat(F Change);
    void DeleteSelection();
    void MoveCaret(int To, bool Extend);
    // The format typed next: that of the character before the caret.
    void PickTypingFormat();
    void Changed();
    void SelectionChanged();
    std::vector<TRichTextRun> RunsOf(int From, int To) const;
    int LineStart(int At) const;
    TPoint CaretPoint();
    int CharAt(int X, int Y);

    std::u32string FText;
    // One format per character.
    std::vector<TCharFormat> FFormats;
    TCharFormat FTyping;
    int FCaret = 0;
    int FAnchor = 0;
};
