// The search bar: its children and their layout, painting, and the
// Return-aware edit.
#include "grid/interact/SearchPanel.h"

#include <memory>

#include "grid/buttons/QuillCheckBox.h"
#include "grid/buttons/QuillGridButton.h"
#include "grid/interact/PanelHosts.h"
#include "grid/util/QuillUtilPaint.h"
#include "platform/classes/Resources.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/VirtualKeys.h"
#include "render/StyledFills.h"

namespace {

// The match-case box stands 5 pixels after the highlight button (330 + 90 + 5), or takes that
// button's place at 330 when it is hidden.
constexpr int MatchCaseLeftWithHighlight = 425;
constexpr int MatchCaseLeftAlone = 330;

std::unique_ptr<TBitmap> Glyph(const char* Name)
{
    auto glyph = std::make_unique<TBitmap>();
    glyph->LoadFromResourceName(HInstance, Name);
    glyph->SetTransparent(true);
    return glyph;
}

// A text button of the bar: find next, find previous or highlight.
void SetUpTextButton(TQuillGridButton& Button, int Left, const char* Glyph1, const char* Glyph2)
{
    Button.SetBounds(Left, 5, 90, TSearchPanel::ButtonHeight);
    Button.SetGlyph(*Glyph(Glyph1));
    Button.SetGlyphDisabled(*Glyph(Glyph2));
    // The edit starts empty, so there is nothing to find yet; EditChanged enables the button once
    // there is text.
    Button.SetEnabled(false);
    Button.SetParentFont(true);
}

} // namespace

void TRetEdit::HandleGetDlgCode(TMessage& Message)
{
    // The base class goes first, as its answer is the one the flag is added to.
    TEdit::HandleGetDlgCode(Message);
    // Return must reach the edit rather than a default button.
    Message.Result |= DLGC_WANTALLKEYS;
}

void TRetEdit::KeyDown(unsigned short& Key, TShiftState Shift)
{
    if (Key == VK_RETURN) {
        // Return is used up even when no handler is set, whereas Esc without a handler goes on to
        // TEdit.
        const TNotifyEvent& event = Shift.Contains(ssCtrl) ? OnCtrlReturn : OnReturn;
        if (event) event(this);
        Key = 0;
        return;
    }
    if (Key == VK_ESCAPE && OnEscape) {
        OnEscape(this);
        Key = 0;
        return;
    }
    TEdit::KeyDown(Key, Shift);
}

void TRetEdit::KeyPress(char32_t& Key)
{
    // Return also arrives as a character, and with Ctrl held as a line feed. OnKeyPress still
    // hears of it, but the key is cleared afterwards whatever the handler leaves in it, so TEdit
    // never gets it.
    if (Key == U'\r' || Key == U'\n') {
        if (OnKeyPress) OnKeyPress(this, Key);
        Key = 0;
        return;
    }
    TEdit::KeyPress(Key);
}

TSearchPanel::TSearchPanel(TComponent* AOwner)
    : TPanel(AOwner), FHost(grid::SearchPanelHostOf(AOwner))
{
    // Everything below, and the window's creation and painting later, uses FHost without asking
    // again, so a panel without a host must not come into being.
    if (!FHost) throw EInvalidOperation("The search bar needs a grid as owner");
    FGrid = FHost->Grid();
    SetBevelOuter(bvNone);
    SetVisible(false);
    SetHeight(0);
    FEdit = new TRetEdit(this);
    FExitButton = new TQuillGridButton(this);
    FForwardButton = new TQuillGridButton(this);
    FBackwardButton = new TQuillGridButton(this);
    FHighlightButton = new TQuillGridButton(this);
    FMatchCase = new TQuillCheckBox(this);
    // The list's type is spelled out because the children are of three different classes.
    for (TControl* child : std::initializer_list<TControl*>{FEdit, FExitButton, FForwardButton, FBackwardButton,
                                                            FHighlightButton, FMatchCase})
        child->SetParent(this);

    // The children's events are passed on as the panel's own. Each handler is looked up when the
    // event fires, so one assigned after construction is still called.
    FEdit->OnChange = [this](TObject*) { EditChanged(); };
    FEdit->OnReturn = [this](TObject*) { Fire(OnForwardClick); };
    FEdit->OnCtrlReturn = [this](TObject*) { Fire(OnBackwardClick); };
    // Esc closes the bar as its close button does, and the typing goes back to the grid.
    FEdit->OnEscape = [this](TObject*) {
        Fire(OnExitClick);
        FHost->FocusGrid();
    };
    FEdit->OnKeyDown = [](TObject*, unsigned short&, TShiftState) {};
    FForwardButton->OnClick = [this](TObject*) { Fire(OnForwardClick); };
    FBackwardButton->OnClick = [this](TObject*) { Fire(OnBackwardClick); };
    FExitButton->OnClick = [this](TObject*) { Fire(OnExitClick); };
    FHighlightButton->OnClick = [this](TObject*) { Fire(OnHighlightClick); };

    // These left positions stand again in LayoutChildren, which sets them anew when the window is
    // made; change both together. Tops and sizes are set only here.
    FEdit->SetBounds(25, 6, 110, FEdit->Height());
    SetUpTextButton(*FForwardButton, 140, "SARNARDOWN", "SARNARDOWND");
    SetUpTextButton(*FBackwardButton, 235, "SARNARUP", "SARNARUPD");
    SetUpTextButton(*FHighlightButton, 330, "SARNHI", "SARNHID");
    FHighlightButton->SetStyle(tasCheck);
    FHighlightButton->SetGroupIndex(1);
    // The button is alone in its group, so without this a second click could not release it.
    FHighlightButton->SetAllowAllUp(true);
    FExitButton->SetBounds(5, 7, 14, 14);
    FExitButton->SetGlyph(*Glyph("SARNCLOSE"));
    FExitButton->SetGlyphHot(*Glyph("SARNCLOSEH"));
    FExitButton->SetGlyphDown(*Glyph("SARNCLOSED"));
    FExitButton->SetFlat(true);
    FExitButton->SetParentFont(true);
    FMatchCase->SetBounds(MatchCaseLeftWithHighlight, 8, 120, CheckHeight);
    FMatchCase->SetTransparent(true);
    // Last: on a grid whose window exists the panel's window is made at once,
    // and laying it out needs the children.
    SetParent(&FHost->Window());
    SetAlign(alBottom);
}

TSearchPanel::~TSearchPanel() = default;

void TSearchPanel::Fire(const TNotifyEvent& Event)
{
    // The sender is the panel, not the child that was clicked or typed in.
    if (Event) Event(this);
}

void TSearchPanel::EditChanged()
{
    // The buttons are set before OnEditChange fires, so a handler sees their new state and may
    // change it.
    const bool any = !FEdit->Text().empty();
    FForwardButton->SetEnabled(any);
    FBackwardButton->SetEnabled(any);
    FHighlightButton->SetEnabled(any);
    Fire(OnEditChange);
}

void TSearchPanel::SetColorTo(TColor Value)
{
    FColorTo = Value;
    Invalidate();
}

void TSearchPanel::LayoutChildren()
{
    const int matchLeft = FHighlightButton->Visible() ? MatchCaseLeftWithHighlight : MatchCaseLeftAlone;
    const struct {
        TControl* Control;
        int Left;
    } places[] = {{FEdit, 25}, {FForwardButton, 140}, {FBackwardButton, 235}, {FExitButton, 5},
                  {FHighlightButton, 330}, {FMatchCase, matchLeft}};
    for (const auto& place : places) {
        // In right-to-left reading the place counts from the right edge: in a panel 600 wide the
        // find-next button, 90 wide at 140, goes to 600 - 90 - 140 = 370.
        const int left = UseRightToLeftReading() ? Width() - place.Control->Width() - place.Left : place.Left;
        place.Control->SetLeft(left);
    }
}

void TSearchPanel::CreateWnd()
{
    TPanel::CreateWnd();
    // The children are placed before the grid raises its event, so a handler finds the bar laid
    // out and its own changes to the positions are not overwritten here.
    LayoutChildren();
    FHost->RaiseCreatedSearchFooter();
}

void TSearchPanel::BoundsChanged()
{
    TPanel::BoundsChanged();
    // Only mirrored places depend on the panel's width; the others stay right when it is resized.
    if (UseRightToLeftReading()) LayoutChildren();
}

void TSearchPanel::Paint()
{
    TPanel::Paint();
    TCanvas& canvas = *Canvas();
    const TRect r = ClientRect();
    // clNone as the second colour means a plain fill; otherwise the fill runs from Color() to
    // FColorTo.
    if (FColorTo == clNone) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(r);
    } else {
        DrawSteppedGradient(canvas, Color(), FColorTo, 32, r, false);
    }
    // The line comes after the fill, which would cover it. LineTo leaves out its end point, so
    // ending at r.Right draws up to the last pixel inside the panel.
    canvas.Pen()->SetColor(FHost->GridLineColor());
    canvas.MoveTo(r.Left, r.Top);
    canvas.LineTo(r.Right, r.Top);
}
