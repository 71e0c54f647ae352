/*
 * Ties a list of captioned items to an edit and to a popup list. Typing reaches Change, which
 * completes the text and picks the item; keys, wheel and list choices reach SetItemIndex, which
 * writes the caption. Both pass a newly chosen item to FollowText, which stores the index,
 * repaints and raises OnSelect. FCompleting marks text written by the code, so that it is not
 * completed again, and FWorkMode, set in KeyDown before the text changes, says whether a change is
 * typing to complete. Opening copies the items to the list and remembers the choice for a cancel.
 */
#include "controls/pickers/QuillDetailDropDown.h"

#include <algorithm>

#include "controls/dropdown/DropDownForm.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ScrollBars.h"

namespace controls {

// ---- Items

TDetailItem::TDetailItem(TCollection* Collection)
    : TCollectionItem(Collection), FImage(std::make_unique<TPicture>())
{
}

// An item in another kind of collection, or in one without a handler, tells nobody. Notes, picture
// and enabled state change without this call.
void TDetailItem::Notify()
{
    if (auto* items = dynamic_cast<TDetailItems*>(Collection()); items && items->OnChange) items->OnChange(items);
}

void TDetailItem::SetCaption(const std::string& Value)
{
    if (Value == FCaption) return;
    FCaption = Value;
    Notify();
}

void TDetailItem::SetImageIndex(int Value)
{
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Notify();
}

// The two setters may each raise OnChange, and they run first: a handler called from here still
// sees the old picture, enabled state and notes.
void TDetailItem::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TDetailItem*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetCaption(s->FCaption);
    SetImageIndex(s->FImageIndex);
    FImage->Assign(s->FImage.get());
    FEnabled = s->FEnabled;
    FNotes = s->FNotes;
}

// The comparison is exact and ignores FMatchCase, unlike the completion in Change. Of items with
// equal captions the first is found.
int TDetailItems::IndexOf(const std::string& Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Caption() == Value) return i;
    return -1;
}

// ---- The drop-down

TQuillDetailDropDown::TQuillDetailDropDown(TComponent* AOwner)
    : TQuillPickerDropDown(AOwner), FItems(std::make_unique<TDetailItems>(this)),
      FCaptionFont(std::make_unique<TFont>()), FNotesFont(std::make_unique<TFont>())
{
    // While the base constructor runs, a virtual call cannot reach this class's override, so the
    // form is made here, once FItems and the fonts exist.
    CreateDropDownForm();
    FCaptionFont->Assign(&Font());
    FNotesFont->Assign(&Font());
}

TQuillDetailDropDown::~TQuillDetailDropDown()
{
    // The popup and its list go after this part of the drop-down: the list
    // must not measure or draw its items through it any more.
    if (!FItemSelector) return;
    FItemSelector->OnItemSize = nullptr;
    FItemSelector->OnDrawItem = nullptr;
    FItemSelector->OnResize = nullptr;
}

void TQuillDetailDropDown::CreateDropDownForm()
{
    TQuillPickerDropDown::CreateDropDownForm();
    // Read before EnsureSelector, so that the handlers below are attached only when there was no
    // list on entry.
    const bool made = FItemSelector != nullptr;
    TQuillCustomItemSelector& s = EnsureSelector(stImage);
    if (made) return;
    s.OnDrawItem = [this](TObject*, TCanvas& Canvas, const TRect& R, int Index) { DrawDetailItem(Canvas, R, Index); };
    s.OnItemSize = [this](TObject*, TSize& Size) { MeasureDetailItem(Size); };
    // Rows are as wide as the list: they follow its width.
    s.OnResize = [this](TObject*) {
        if (FItemSelector) FItemSelector->UpdateSelectorPanel();
    };
    s.UpdateSelectorPanel();
}

void TQuillDetailDropDown::ShowCaption(const std::string& Caption)
{
    // The old value is put back instead of false, so a call made while a completion is running
    // does not end its protection early.
    const bool was = FCompleting;
    FCompleting = true;
    ApplyText(Caption);
    FCompleting = was;
    SelectAll();
}

// An index equal to the current one returns before the text is touched. Callers that need the
// caption rewritten in that case call ShowCaption themselves.
void TQuillDetailDropDown::SetItemIndex(int Value)
{
    if (Value == FItemIndex) return;
    if (Value >= 0 && Value < FItems->Count()) {
        ShowCaption(FItems->Items(Value)->Caption());
        // The text is written first, so an OnSelect handler already reads the new caption.
        FollowText(Value);
    } else if (Value == -1) {
        ShowCaption("");
        // Set directly and not through FollowText, which would raise OnSelect.
        FItemIndex = -1;
    }
}

// Leaves the text alone so that a half-typed text survives. The list is repainted too, because
// DrawDetailItem colours the row at FItemIndex.
void TQuillDetailDropDown::FollowText(int Index)
{
    if (Index == FItemIndex) return;
    FItemIndex = Index;
    Invalidate();
    if (FItemSelector) FItemSelector->Invalidate();
    if (OnSelect) OnSelect(this);
}

void TQuillDetailDropDown::SelectFirst() { StepChoice(TListStep::First); }
void TQuillDetailDropDown::SelectLast() { StepChoice(TListStep::Last); }
void TQuillDetailDropDown::SelectNext() { StepChoice(TListStep::Next); }
void TQuillDetailDropDown::SelectPrevious() { StepChoice(TListStep::Previous); }

void TQuillDetailDropDown::StepChoice(TListStep Step)
{
    // A negative result means there is nowhere to step, and the choice stays.
    if (int index = SteppedIndex(Step, FItemIndex, FItems->Count()); index >= 0) SetItemIndex(index);
}

// Home and End step through a closed list only on a face without editor: in
// an editor they move the caret.
void TQuillDetailDropDown::PickerSelectFirst()
{
    if (!EditorEnabled()) SelectFirst();
}

void TQuillDetailDropDown::PickerSelectLast()
{
    if (!EditorEnabled()) SelectLast();
}

// Notes stay with the detail items: the drawing reads them there.
void TQuillDetailDropDown::FillSelector(TSelectorItems& Items) const
{
    // Rows are added in item order: a row's index is also the item's index, which the drawing, the
    // wheel and TakeSelectorChoice rely on.
    for (int i = 0; i < FItems->Count(); ++i) {
        const TDetailItem& source = *FItems->Items(i);
        TSelectorItem& item = *Items.Add();
        item.SetCaption(source.Caption());
        item.SetImage(source.Image());
        item.SetImageIndex(source.ImageIndex());
    }
}

void TQuillDetailDropDown::LoadSelector()
{
    SetColumns(1);
    LoadSelectorWith([this](TSelectorItems& Items) { FillSelector(Items); }, FItemIndex);
}

void TQuillDetailDropDown::TakeSelectorChoice(int Index)
{
    SetItemIndex(Index);
    // Needed when the row is already the chosen one and SetItemIndex did nothing. Typing "ap" for
    // "Apple" leaves "apple" in the edit; picking that row again restores "Apple".
    if (Index >= 0 && Index < FItems->Count()) ShowCaption(FItems->Items(Index)->Caption());
}

void TQuillDetailDropDown::BeforeDropDown()
{
    TQuillPickerDropDown::BeforeDropDown();
    LoadSelector();
    // DoHideDropDown goes back to this index when the popup is cancelled.
    FOldItemIndex = FItemIndex;
}

void TQuillDetailDropDown::AdaptDropDownSize(int& Width, int& Height)
{
    // The list gets its size before the base method works out the popup's. Without a set width it
    // takes the control's width, and without a set height 100 pixels.
    if (FItemSelector) {
        FItemSelector->SetAlign(alNone);
        FItemSelector->SetBounds(0, 0, DropDownWidth() <= 0 ? this->Width() : FItemSelector->Width(),
                                 DropDownHeight() <= 0 ? 100 : FItemSelector->Height());
    }
    TQuillPickerDropDown::AdaptDropDownSize(Width, Height);
}

void TQuillDetailDropDown::DoHideDropDown(bool Cancel)
{
    TQuillPickerDropDown::DoHideDropDown(Cancel);
    if (!Cancel || !FItemSelector || FOldItemIndex == -1) return;
    // A cancelled close returns to the item chosen at opening, if there was one: first text and
    // index, then the list's own position.
    SetItemIndex(FOldItemIndex);
    SyncSelector(FOldItemIndex);
}

void TQuillDetailDropDown::FormSizing()
{
    TQuillPickerDropDown::FormSizing();
    // The row size comes from the popup's width, so the rows are laid out again while it is
    // resized.
    if (FItemSelector) FItemSelector->UpdateSelectorPanel();
}

void TQuillDetailDropDown::Wheel(int Step)
{
    if (!DroppedDown() || !FItemSelector) {
        if (Step > 0) SelectNext();
        else SelectPrevious();
        return;
    }
    // With no row selected, either direction starts at row 0. From row 0 a step of -1 gives -1,
    // which the range test drops, so the wheel stops at the ends and does not wrap.
    const int v = FItemSelector->ItemIndex() < 0 ? 0 : FItemSelector->ItemIndex() + Step;
    if (v >= 0 && v < FItemSelector->Items().Count()) {
        Internal([&] { FItemSelector->SetItemIndex(v); });
        FItemSelector->ScrollItemInView(v);
    }
    Invalidate();
}

void TQuillDetailDropDown::SelectionWheelDown()
{
    TQuillPickerDropDown::SelectionWheelDown();
    Wheel(1);
}

void TQuillDetailDropDown::SelectionWheelUp()
{
    TQuillPickerDropDown::SelectionWheelUp();
    Wheel(-1);
}

// Works in three stages: the list's keys, then the completion mode for the change this key may
// cause, then the base handling. The list stage is skipped for Return and while Alt is held, when
// GetKeyState returns a negative value.
void TQuillDetailDropDown::KeyDown(unsigned short& Key, TShiftState Shift)
{
    // The list's keys come first; while the popup is open the pages and
    // arrows belong to the list alone.
    if (IsEnabledWithParents() && GetKeyState(VK_MENU) >= 0 && Key != VK_RETURN) {
        const unsigned short key = Key;
        ListKeyDown(key, 1);
        if (key == VK_UP || key == VK_DOWN) Invalidate();
        // The four arrow codes are consecutive, from VK_LEFT through VK_UP and VK_RIGHT to
        // VK_DOWN, so one range test covers them.
        const bool listKey = key == VK_PRIOR || key == VK_NEXT || (key >= VK_LEFT && key <= VK_DOWN);
        if (DroppedDown() && listKey) {
            // A zeroed key and the early return keep the edit from also moving its caret.
            Key = 0;
            return;
        }
    }
    if (FItems->Count() == 0) {
        TQuillPickerDropDown::KeyDown(Key, Shift);
        return;
    }
    // A copy, because the base method receives Key by reference and may change it before the
    // Escape test below.
    const unsigned short key = Key;
    if (key == VK_BACK || key == VK_ESCAPE || key == VK_DELETE) {
        // The change these make is no typing to complete.
        FWorkMode = false;
    } else if (key == VK_RETURN) {
        // Return takes a text that equals a caption exactly, letter case included.
        if (const int i = FItems->IndexOf(Text()); i != -1) {
            ShowCaption(FItems->Items(i)->Caption());
            SetItemIndex(i);
            Change();
        }
    } else {
        // Turns completion back on after a Backspace, Escape or Delete had turned it off.
        FWorkMode = true;
    }
    TQuillPickerDropDown::KeyDown(Key, Shift);
    // Looked up after the base has handled Escape, so the choice follows whatever text that left.
    if (key == VK_ESCAPE)
        if (const int i = FItems->IndexOf(Text()); i >= 0) SetItemIndex(i);
}

void TQuillDetailDropDown::Change()
{
    TQuillPickerDropDown::Change();
    if (FCompleting) return;
    // The chosen item is the one the text shows, after every key: the caption a typed text
    // completes to, or the caption the text is; a text that is none (a completion taken back
    // by Backspace, a letter no caption begins with) chooses none.
    if (!FWorkMode) {
        FollowText(FItems->IndexOf(Text()));
        return;
    }
    // Every non-empty text counts as typed.
    SetModified(!Text().empty());
    // Copied, since ApplyText below replaces the edit's text while this one is still needed.
    const std::string text = Text();
    // The caret position counts the prefix. With a prefix of 4 characters and the caret at 7, 3
    // characters are typed; a caret inside the prefix counts as 0.
    const int caret = std::max(0, SelStart() - static_cast<int>(rtl::Utf8Length(Prefix())));
    // What stands after the caret does not count as typed, so the rest of an earlier completion is
    // not searched for.
    const std::string typed = rtl::Utf8Copy(text, 1, caret);
    // Nothing typed matches every caption: an emptied edit stays empty.
    if (typed.empty()) {
        FollowText(FItems->IndexOf(text));
        return;
    }
    const std::string key = CaseKey(typed, FMatchCase);
    const int keyLength = static_cast<int>(rtl::Utf8Length(key));
    for (int i = 0; i < FItems->Count(); ++i) {
        const std::string& caption = FItems->Items(i)->Caption();
        const std::string compared = CaseKey(caption, FMatchCase);
        // A caption shorter than the typed text differs here too, because compare clips its range
        // to the caption's length.
        if (compared.compare(0, key.size(), key) != 0) continue;
        // Typed letters keep their case and the caption supplies the rest: "ap" with "Apple" gives
        // "apple". Without a prefix the selection then runs from 5 back to 2, so the next letter
        // replaces "ple".
        const std::string completed =
            rtl::Utf8Copy(rtl::Utf8Copy(text, 1, keyLength) + rtl::Utf8Copy(caption, keyLength + 1, 255), 1, 255);
        FCompleting = true;
        ApplyText(completed);
        FCompleting = false;
        FollowText(i);
        // The completed part is selected; the caret stays after the typed part.
        const int prefix = static_cast<int>(rtl::Utf8Length(Prefix()));
        // After the edit has placed the caret for the typed character.
        PostMessage(Handle(), EM_SETSEL, prefix + static_cast<int>(rtl::Utf8Length(completed)), prefix + keyLength);
        return;
    }
    // No caption begins this way: the text is cut to what was typed, dropping anything after the
    // caret, and an item chosen before is given up with an OnSelect.
    FCompleting = true;
    ApplyText(typed);
    FCompleting = false;
    FollowText(-1);
    const int end = static_cast<int>(rtl::Utf8Length(Prefix() + typed));
    PostMessage(Handle(), EM_SETSEL, end, end);
}

void TQuillDetailDropDown::MeasureDetailItem(TSize& Size)
{
    const int popupWidth = DropDownWidth() > 0 ? DropDownWidth() : DropDownForm()->Width();
    const bool bar = FItemSelector && FItemSelector->VertScrollBar().Visible();
    // With a popup 200 wide, a scroll bar of 17 and borders of 1, a row gets 200 - 17 - 2 - 4 =
    // 177 pixels.
    Size.cx = popupWidth - (bar ? GetSystemMetrics(SM_CXVSCROLL) : 0) - 2 * GetSystemMetrics(SM_CXBORDER) - 4;
    // An item is never lower than its caption and notes take, so that the
    // next item does not cover its second line.
    Size.cy = std::max(FItemHeight, ContentHeight(Size.cx));
}

int TQuillDetailDropDown::ContentHeight(int Width) const
{
    // A one-pixel bitmap serves just to have a canvas to measure text with.
    TBitmap scratch;
    scratch.SetSize(1, 1);
    TCanvas& canvas = *scratch.Canvas();
    canvas.Font()->Assign(FCaptionFont.get());
    const int caption = canvas.TextHeight("gh");
    int notes = 0;
    canvas.Font()->Assign(FNotesFont.get());
    // The tallest notes decide for all rows. A caption of 15 and notes of 26 at most need 15 + 26
    // + 4 = 45, which overrides an FItemHeight of 22; without notes the 19 needed leaves 22 in
    // force. The 8 taken off the width is the 4 pixels DrawDetailItem insets at each side.
    for (int i = 0; i < FItems->Count(); ++i) {
        const std::string& text = FItems->Items(i)->Notes();
        if (!text.empty()) notes = std::max(notes, DrawHTMLText(canvas, text, {0, 0, std::max(Width - 8, 1), 1000}, false, Images()).cy);
    }
    // The margins DrawDetailItem keeps above and below.
    return caption + notes + 4;
}

void TQuillDetailDropDown::DrawDetailItem(TCanvas& Canvas, TRect R, int Index)
{
    // The handler is asked before the index is checked and replaces the whole row, caption and
    // notes included.
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, Canvas, R);
        return;
    }
    if (Index < 0 || Index >= FItems->Count()) return;
    const TDetailItem& item = *FItems->Items(Index);
    const std::string& caption = item.Caption();
    // Places a picture and moves R past it. In a row starting at 0, a picture 16 wide with a
    // caption goes to x = 2 and R.Left becomes 20; without a caption the picture is centred.
    auto place = [&](int W, int H) {
        const int x = caption.empty() ? R.Left + (R.Width() - W) / 2 : R.Left + 2;
        TPoint at{x, R.Top + (R.Height() - H) / 2};
        R.Left += W + 4;
        return at;
    };
    // An item's own picture takes precedence over its image-list index.
    if (TGraphic* graphic = item.Image().Graphic(); graphic && !graphic->Empty()) {
        if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) {
            bitmap->SetTransparentMode(tmAuto);
            bitmap->SetTransparent(true);
        }
        const TPoint at = place(item.Image().Width(), item.Image().Height());
        Canvas.Draw(at.X, at.Y, graphic);
    } else if (Images() && item.ImageIndex() >= 0) {
        const TPoint at = place(Images()->Width(), Images()->Height());
        Images()->Draw(&Canvas, at.X, at.Y, item.ImageIndex(), true);
    }
    const TItemAppearance& a = ItemAppearance();
    // The chosen colour is set last and so wins over the hot one. Run this after each font Assign,
    // which would overwrite the colour.
    auto stateColour = [&](TFont& font) {
        if (FItemSelector && Index == FItemSelector->ItemHot()) font.SetColor(a.ColorHotText);
        if (Index == FItemIndex) font.SetColor(a.ColorSelectedText);
    };
    Canvas.Font()->Assign(FCaptionFont.get());
    stateColour(*Canvas.Font());
    Canvas.Brush()->SetStyle(bsClear);
    R.Left += 4;
    R.Top += 2;
    R.Right -= 4;
    // Copies are handed to TextRect, so R still holds the full area for the notes.
    TRect captionRect = R;
    std::string shown = caption;
    Canvas.TextRect(captionRect, shown, TTextFormat{tfEndEllipsis});
    if (item.Notes().empty()) return;
    // Measured while the caption font is still on the canvas; after the next line it would be the
    // notes font's height.
    R.Top += Canvas.TextHeight("gh");
    Canvas.Font()->Assign(FNotesFont.get());
    stateColour(*Canvas.Font());
    DrawHTMLText(Canvas, item.Notes(), R, true, Images());
}

} // namespace controls
