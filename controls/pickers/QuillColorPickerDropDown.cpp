/*
 * Keeps the chosen colour, with an optional index into the named colours, and offers the choice
 * through one of four popup controls. Opening runs BeforeDropDown, then ShowStyleControl, which
 * makes the current style's control on first use, loads it, hides the others and remembers the
 * choice. Clicks, keys and wheel steps end in SetSelectedColor or SetItemIndex, which repaint the
 * face. DoHideDropDown puts the remembered choice back on a cancel. The control pointers depend on
 * the popup form and are cleared when it is destroyed.
 */
#include "controls/pickers/QuillColorPickerDropDown.h"

#include <cstdio>

#include "controls/dropdown/DropDownForm.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/WebColors.h"
#include "platform/ui/VirtualKeys.h"

namespace controls {

// ---- Items

void TColorItem::Notify()
{
    // An item whose collection is not a TColorItems changes silently. Caption and colour changes
    // come through here; hint and enabled changes do not.
    if (auto* items = dynamic_cast<TColorItems*>(Collection()); items && items->OnChange) items->OnChange(items);
}

void TColorItem::SetCaption(const std::string& Value)
{
    if (Value == FCaption) return;
    FCaption = Value;
    Notify();
}

void TColorItem::SetColor(TColor Value)
{
    if (Value == FColor) return;
    FColor = Value;
    Notify();
}

void TColorItem::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TColorItem*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    // The setters raise OnChange for each value that differs, so one Assign can notify twice.
    // Enabled and Hint are then copied without a notification.
    SetCaption(s->FCaption);
    SetColor(s->FColor);
    FEnabled = s->FEnabled;
    FHint = s->FHint;
}

// ---- The drop-down

TQuillColorPickerDropDown::TQuillColorPickerDropDown(TComponent* AOwner)
    : TQuillPickerDropDown(AOwner), FColors(std::make_unique<TColorItems>(this))
{
    // A virtual call inside a constructor runs this class's override. The style still has its
    // csList default here, so the list selector is what gets made at construction.
    CreateDropDownForm();
    SetEditorEnabled(false);
    SetDropDownHeight(200);
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
    SetCursor(crArrow);
}

void TQuillColorPickerDropDown::AddDefaultColors()
{
    // The values hold red in the lowest byte and blue in the third: Maroon is 0x000080 and Navy
    // 0x800000, the reverse of HTML order.
    static constexpr struct {
        const char* Caption;
        std::uint32_t Color;
    } defaults[] = {{"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
                    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},  {"Gray", 0x808080},
                    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
                    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF}};
    // Items are appended without clearing the collection, so a second call adds the 16 colours
    // again.
    for (const auto& d : defaults) {
        TColorItem& item = *FColors->Add();
        item.SetCaption(d.Caption);
        item.SetColor(TColor(d.Color));
    }
}

void TQuillColorPickerDropDown::SetItemIndex(int Value)
{
    // There is a check against the upper end only: negative values pass and mean no named colour.
    if (Value >= FColors->Count()) return;
    FItemIndex = Value;
    // Writes the field directly. Going through SetSelectedColor would search for the first item of
    // that colour: with the same red at 2 and 5, choosing 5 would end up at 2.
    if (Value >= 0) FSelectedColor = FColors->Items(Value)->Color();
    Invalidate();
    if (OnSelect) OnSelect(this);
}

void TQuillColorPickerDropDown::SetSelectedColor(TColor Value)
{
    if (Value == FSelectedColor) return;
    FSelectedColor = Value;
    for (int i = 0; i < FColors->Count(); ++i)
        if (FColors->Items(i)->Color() == Value) {
            // SetItemIndex fires OnSelect, so a new colour that matches a named one is announced
            // from here, while a colour without a match is just stored and repainted. Callers that
            // need the event in both cases follow up with SetItemIndex(-1).
            SetItemIndex(i);
            break;
        }
    Invalidate();
}

std::string TQuillColorPickerDropDown::ComposeSelectedColorText() const
{
    // In the list style a chosen item's caption wins over ColorValueText. The other styles skip
    // this even when the index points at a named colour.
    if (FColorSelectionStyle == csList && FItemIndex >= 0) return FColors->Items(FItemIndex)->Caption();
    const TColor rgb = ColorToRGB(FSelectedColor);
    char text[64];
    switch (FColorValueText) {
    case cvtNone: return {};
    // Prints the stored value as it is, blue byte first: Red, 0x0000FF, gives "0000FF" here but
    // "#FF0000" in the HTML form, which goes through ColorToRGB and separate components.
    case cvtHex: std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(FSelectedColor)); return text;
    case cvtWebName: return ColorToWebName(FSelectedColor);
    case cvtRGB:
        std::snprintf(text, sizeof text, "Red:%d,Green:%d,Blue:%d", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
        return text;
    case cvtHTML:
        std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
        return text;
    }
    return {};
}

void TQuillColorPickerDropDown::SetColorValueText(TColorValueText Value)
{
    FColorValueText = Value;
    Invalidate();
}

void TQuillColorPickerDropDown::SetShowText(bool Value)
{
    if (Value == FShowText) return;
    FShowText = Value;
    Invalidate();
}

void TQuillColorPickerDropDown::SelectFirstColor() { StepChoice(TListStep::First); }
void TQuillColorPickerDropDown::SelectLastColor() { StepChoice(TListStep::Last); }
void TQuillColorPickerDropDown::SelectNextColor() { StepChoice(TListStep::Next); }
void TQuillColorPickerDropDown::SelectPreviousColor() { StepChoice(TListStep::Previous); }

void TQuillColorPickerDropDown::StepChoice(TListStep Step)
{
    // A negative result must be dropped here, because SetItemIndex would accept it and clear the
    // named choice.
    if (int index = SteppedIndex(Step, FItemIndex, FColors->Count()); index >= 0) SetItemIndex(index);
}

// ---- The styles' controls

void TQuillColorPickerDropDown::EnsureListSelector() { EnsureSelector(stColor); }

// The boxes are added just once, at creation; a repeated call reuses the control. Position and
// background are renewed at each call, so a changed DropDownColor is picked up at the next
// opening.
void TQuillColorPickerDropDown::EnsureBoxSelector()
{
    if (!FColorSelector) {
        FColorSelector = new TCustomColorSelector(this);
        FColorSelector->SetParent(DropDownForm());
        FColorSelector->AddDefaultBoxes();
    }
    FColorSelector->SetBounds(0, 0, FColorSelector->Width(), FColorSelector->Height());
    FColorSelector->SetColor(DropDownColor());
    FColorSelector->ArrangeBoxes();
    SetDropDownControl(FColorSelector);
}

void TQuillColorPickerDropDown::EnsureCubePanel()
{
    if (!FColorCubePanel) {
        FColorCubePanel = new TQuillColorCubePanel(this);
        FColorCubePanel->SetParent(DropDownForm());
    }
    FColorCubePanel->SetBounds(0, 0, FColorCubePanel->Width(), FColorCubePanel->Height());
    FColorCubePanel->SetColor(DropDownColor());
    SetDropDownControl(FColorCubePanel);
}

void TQuillColorPickerDropDown::EnsureSpectrumPanel()
{
    if (!FSpectrumPanel) {
        FSpectrumPanel = new TQuillColorSpectrumPanel(this);
        FSpectrumPanel->SetParent(DropDownForm());
    }
    FSpectrumPanel->SetBounds(0, 0, FSpectrumPanel->Width(), FSpectrumPanel->Height());
    FSpectrumPanel->SetColor(DropDownColor());
    SetDropDownControl(FSpectrumPanel);
}

void TQuillColorPickerDropDown::CreateDropDownForm()
{
    // The base call comes first because the Ensure methods parent their controls to the form it
    // creates.
    TQuillPickerDropDown::CreateDropDownForm();
    switch (FColorSelectionStyle) {
    case csList: EnsureListSelector(); break;
    case csDiscrete: EnsureBoxSelector(); break;
    case csColorCube: EnsureCubePanel(); break;
    case csSpectrum: EnsureSpectrumPanel(); break;
    }
}

void TQuillColorPickerDropDown::FillSelector(TSelectorItems& Items) const
{
    // Items are copied one for one and in order, so a selector index is also an index into
    // FColors. TakeSelectorChoice and the FItemIndex passed by LoadSelector rely on this.
    for (int i = 0; i < FColors->Count(); ++i) {
        const TColorItem& source = *FColors->Items(i);
        TSelectorItem& item = *Items.Add();
        item.SetCaption(source.Caption());
        item.SetColor(source.Color());
        item.SetHint(source.Hint());
    }
}

void TQuillColorPickerDropDown::LoadSelector()
{
    LoadSelectorWith(
        [this](TSelectorItems& Items) {
            FillSelector(Items);
            FItemSelector->SetColorBoxHeight(FColorBoxHeight);
            FItemSelector->SetColorBoxWidth(FColorBoxWidth);
        },
        FItemIndex);
}

void TQuillColorPickerDropDown::ShowStyleControl()
{
    // Controls are made on first use, so those of styles not used yet are still null.
    auto hide = [](TControl* c) {
        if (c) c->Hide();
    };
    switch (FColorSelectionStyle) {
    case csList:
        EnsureListSelector();
        hide(FColorCubePanel);
        hide(FSpectrumPanel);
        hide(FColorSelector);
        LoadSelector();
        // Cleared first so that the selector returns to its own drawing when OnDrawColor has been
        // unset since the last opening.
        FItemSelector->OnDrawItem = nullptr;
        if (OnDrawColor)
            FItemSelector->OnDrawItem = [this](TObject*, TCanvas& Canvas, const TRect& R, int Index) {
                OnDrawColor(this, Canvas, R, Index);
            };
        FItemSelector->Show();
        // The index that a cancelled list popup goes back to.
        FOldItemIndex = FItemIndex;
        break;
    case csDiscrete:
        EnsureBoxSelector();
        // The panel takes its own size; the popup then fits it.
        FColorSelector->SetAlign(alNone);
        hide(FItemSelector);
        hide(FSpectrumPanel);
        hide(FColorCubePanel);
        // Detached while the colour is loaded. Otherwise an event raised by that write would reach
        // HandleBoxSelect, which clears the named index and closes the popup.
        FColorSelector->OnItemSelect = nullptr;
        FColorSelector->SetSelectedColor(FSelectedColor);
        FColorSelector->ArrangeBoxes();
        FColorSelector->OnItemSelect = [this](TObject*) { HandleBoxSelect(); };
        FColorSelector->SetItemColorStyle(SelectionColorStyle());
        FColorSelector->Show();
        break;
    case csColorCube:
        EnsureCubePanel();
        // The panel takes its own size; the popup then fits it.
        FColorCubePanel->SetAlign(alNone);
        hide(FItemSelector);
        hide(FSpectrumPanel);
        hide(FColorSelector);
        FColorCubePanel->SetSelectedColor(FSelectedColor);
        FColorCubePanel->BuildCells();
        FColorCubePanel->ResetHot();
        FColorCubePanel->OnSelect = [this](TObject*) { HandleCubeSelect(); };
        FColorCubePanel->Show();
        break;
    case csSpectrum:
        EnsureSpectrumPanel();
        // The panel takes its own size; the popup then fits it.
        FSpectrumPanel->SetAlign(alNone);
        hide(FItemSelector);
        hide(FColorCubePanel);
        hide(FColorSelector);
        FSpectrumPanel->SetSelectedColor(FSelectedColor);
        FSpectrumPanel->ArrangeSpectrum();
        FSpectrumPanel->OnSelect = [this](TObject*) { HandleSpectrumSelect(); };
        FSpectrumPanel->Show();
        break;
    }
    // The colour that a cancel restores. A style change also passes through here and renews it.
    FOldSelectedColor = FSelectedColor;
}

void TQuillColorPickerDropDown::SetColorSelectionStyle(TColorSelectionStyle Value)
{
    if (Value == FColorSelectionStyle) return;
    FColorSelectionStyle = Value;
    // The size the popup closed with was the other style's.
    ForgetUserDropDownSize();
    // Done at once rather than at the next opening, since the wheel and key handlers of the closed
    // face work on the style's control and skip a null one.
    ShowStyleControl();
    DropDownForm()->Invalidate();
}

void TQuillColorPickerDropDown::BeforeDropDown()
{
    TQuillPickerDropDown::BeforeDropDown();
    ShowStyleControl();
}

void TQuillColorPickerDropDown::PlaceDropDownControl()
{
    TQuillPickerDropDown::PlaceDropDownControl();
    // The palettes, the honeycomb and the spectrum have one size.
    DropDownForm()->SetSizeable(FColorSelectionStyle == csList);
}

// The list style sizes itself through AdaptToSelector. For the others the popup wraps the control:
// a 200 by 150 panel with a border width of 1 and no header or footer gives 202 by 152. Without a
// visible control the width falls back to that of the edit.
void TQuillColorPickerDropDown::AdaptDropDownSize(int& Width, int& Height)
{
    if (FColorSelectionStyle == csList) {
        AdaptToSelector(Width, Height);
        return;
    }
    TControl* control = DropDownControl();
    const bool shown = control && control->Visible();
    const int border = 2 * DropDownBorderWidth();
    // Alignment is removed before measuring, because an aligned control takes its size from the
    // form, and the form is what is being sized.
    if (shown) control->SetAlign(alNone);
    Width = shown ? control->Width() + border : this->Width();
    Height = border + (shown ? control->Height() : 0);
    if (DropDownHeader().Visible()) Height += DropDownHeader().Height;
    if (DropDownFooter().Visible()) Height += DropDownFooter().Height;
}

void TQuillColorPickerDropDown::DoHideDropDown(bool Cancel)
{
    // The base closes the popup first; the code below then runs just for a cancel.
    TQuillPickerDropDown::DoHideDropDown(Cancel);
    if (!Cancel) return;
    if (FColorSelectionStyle == csList && FItemSelector) {
        // Fires OnSelect even if the index did not move, as SetItemIndex does for an unchanged
        // value.
        SetItemIndex(FOldItemIndex);
        SyncSelector(FOldItemIndex);
    }
    if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        // A colour no box has leaves the choice as it is; put it back plainly.
        FColorSelector->SetSelectedColor(FOldSelectedColor);
        if (FSelectedColor != FOldSelectedColor) SetSelectedColor(FOldSelectedColor);
    }
    // The honeycomb's and the spectrum's keys moved the choice, each move told by OnSelect: it
    // goes back, and that is told too, so that nobody keeps a colour that was not chosen.
    if ((FColorSelectionStyle == csColorCube || FColorSelectionStyle == csSpectrum) && FSelectedColor != FOldSelectedColor) {
        SetSelectedColor(FOldSelectedColor);
        if (OnSelect) OnSelect(this);
    }
}

void TQuillColorPickerDropDown::DropDownFormDestroyed()
{
    TQuillPickerDropDown::DropDownFormDestroyed();
    // While the picker itself is being destroyed the pointers are left alone. Otherwise they are
    // cleared, so that the next Ensure call builds new controls in the new form instead of using
    // dead ones.
    if (ComponentState().Contains(csDestroying)) return;
    FItemSelector = nullptr;
    FColorCubePanel = nullptr;
    FSpectrumPanel = nullptr;
    FColorSelector = nullptr;
}

void TQuillColorPickerDropDown::HandleBoxSelect()
{
    if (!FColorSelector) return;
    SetSelectedColor(FColorSelector->SelectedColor());
    // Must follow SetSelectedColor, which may have chosen a named colour of the same value.
    // Clearing the index keeps the colour and fires OnSelect, also for a colour that no item has.
    SetItemIndex(-1);
    // Wheel and KeyDown step the boxes inside Internal, and such a step must not close the popup
    // as a click does.
    if (!InternalCall()) DoHideDropDown(false);
}

void TQuillColorPickerDropDown::HandleCubeSelect() { TakePanelColor(FColorCubePanel->SelectedColor(), true); }

void TQuillColorPickerDropDown::HandleSpectrumSelect() { TakePanelColor(FSpectrumPanel->SelectedColor(), true); }

// A click on the honeycomb or the spectrum chooses and closes; their keys
// move the choice and leave the popup open.
void TQuillColorPickerDropDown::TakePanelColor(TColor Color, bool Close)
{
    SetSelectedColor(Color);
    // Same order as in HandleBoxSelect: the index is cleared last, and that write announces the
    // colour through OnSelect.
    SetItemIndex(-1);
    if (Close) DoHideDropDown(false);
}

// On an open popup the wheel moves the hot item and leaves the choice alone; on a closed one it
// changes the choice itself. The honeycomb and the spectrum do not react to it here.
void TQuillColorPickerDropDown::Wheel(bool Down)
{
    if (!IsEnabledWithParents() || ReadOnly()) return;
    if (FColorSelectionStyle == csList && FItemSelector) {
        if (DroppedDown()) Down ? FItemSelector->HotNext() : FItemSelector->HotPrevious();
        else Internal([&] { Down ? FItemSelector->SelectNext() : FItemSelector->SelectPrevious(); });
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        if (DroppedDown()) Down ? FColorSelector->HotNextBox() : FColorSelector->HotPreviousBox();
        else Internal([&] { Down ? FColorSelector->SelectNextBox() : FColorSelector->SelectPreviousBox(); });
    }
}

void TQuillColorPickerDropDown::SelectionWheelDown()
{
    TQuillPickerDropDown::SelectionWheelDown();
    Wheel(true);
}

void TQuillColorPickerDropDown::SelectionWheelUp()
{
    TQuillPickerDropDown::SelectionWheelUp();
    Wheel(false);
}

void TQuillColorPickerDropDown::KeyDown(unsigned short& Key, TShiftState Shift)
{
    // Kept because the base handler takes Key by reference and may change it; the style's own
    // handling below needs the key as it was pressed.
    const unsigned short key = Key;
    if (FColorSelectionStyle == csList) {
        // The hot item is taken before the base handler sees the key, while the popup is still in
        // the state the user pressed Enter in.
        const bool enterUsed = ChooseHotItem(key);
        TQuillPickerDropDown::KeyDown(Key, Shift);
        if (!FItemSelector) return;
        // PickerKeyDown gets a copy, so whatever it does to the key does not reach the caller.
        unsigned short own = key;
        PickerKeyDown(own, enterUsed);
        return;
    }
    if (FColorSelectionStyle == csColorCube || FColorSelectionStyle == csSpectrum) {
        TQuillPickerDropDown::KeyDown(Key, Shift);
        // Tested after the base call, so a key that has just closed the popup no longer moves the
        // choice. Alt combinations are left to the base.
        if (!DroppedDown() || !IsEnabledWithParents() || ReadOnly() || Shift.Contains(ssAlt)) return;
        // A key the panel did not use returns false and changes nothing. A move is taken at once
        // with the popup left open, and DoHideDropDown undoes it on a cancel.
        if (FColorSelectionStyle == csColorCube && FColorCubePanel && FColorCubePanel->MoveByKey(key))
            TakePanelColor(FColorCubePanel->SelectedColor(), false);
        if (FColorSelectionStyle == csSpectrum && FSpectrumPanel && FSpectrumPanel->MoveByKey(key))
            TakePanelColor(FSpectrumPanel->SelectedColor(), false);
        return;
    }
    if (FColorSelectionStyle != csDiscrete || !FColorSelector) {
        TQuillPickerDropDown::KeyDown(Key, Shift);
        return;
    }
    bool enterUsed = false;
    // Enter on a hot box takes that box before the base handler runs. enterUsed then stops the
    // last line of this method from firing OnSelect for the same key.
    if (IsEnabledWithParents() && DroppedDown() && key == VK_RETURN && FColorSelector->ItemHot() >= 0) {
        FColorSelector->SetItemIndex(FColorSelector->ItemHot());
        enterUsed = true;
    }
    TQuillPickerDropDown::KeyDown(Key, Shift);
    // GetKeyState returns a negative value while the key is down, so this leaves when Alt is held.
    if (!IsEnabledWithParents() || GetKeyState(VK_MENU) < 0) return;
    Internal([&] { FColorSelector->HandleKey(key, EditorEnabled(), DroppedDown()); });
    if (key == VK_RETURN && !enterUsed && OnSelect) OnSelect(this);
}

void TQuillColorPickerDropDown::Paint()
{
    TQuillPickerDropDown::Paint();
    DrawSelectedColor(*Canvas());
}

void TQuillColorPickerDropDown::DrawSelectedColor(TCanvas& Canvas)
{
    // The window's rectangle (frame included), in client coordinates.
    const TRect m = NonClientMargins();
    // The client origin lies inside the frame, so the window starts at negative coordinates: with
    // margins of 2, a 100 by 24 control gives {-2, -2, 98, 22}.
    const TRect frame{-m.Left, -m.Top, Width() - m.Left, Height() - m.Top};
    // Continuing that example with a button 17 wide, the face is {-1, -1, 79, 20}.
    const TRect r{frame.Left + 1, frame.Top + 1, frame.Right - DropDownButtonWidth() - 2, frame.Bottom - 2};
    // A handler replaces the whole face, box and text, and is also called when no colour is
    // chosen.
    if (OnDrawSelectedColor) {
        OnDrawSelectedColor(this, Canvas, r);
        return;
    }
    if (FSelectedColor == clNone) return;
    // Centres the box on the control's height: in the example -1 + (24 - 14) / 2 = 4, so the
    // default 14 by 14 box becomes {3, 4, 17, 18} and the text starts at 21.
    const int top = r.Top + (Height() - FColorBoxHeight) / 2;
    const TRect box{r.Left + 4, top, r.Left + 4 + FColorBoxWidth, top + FColorBoxHeight};
    Canvas.Pen()->SetColor(clBlack);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(FSelectedColor);
    Canvas.Rectangle(box);
    if (!FShowText) return;
    const bool focusedFace = !EditorEnabled() && Focused();
    // Assign copies the font's colour too, so the highlight colour has to be set after it.
    Canvas.Font()->Assign(&Font());
    if (focusedFace) Canvas.Font()->SetColor(clHighlightText);
    TRect t{box.Right + 4, r.Top, r.Right, r.Bottom};
    Canvas.Brush()->SetColor(Focused() ? clHighlight : Color());
    std::string text = ComposeSelectedColorText();
    Canvas.TextRect(t, text, TTextFormat{tfSingleLine, tfVerticalCenter, tfEndEllipsis});
}

} // namespace controls
