// The lookup settings, the persistence settings and the lookup popup window.
#include "controls/QuillEditLookup.h"

#include <algorithm>

#include "controls/QuillEdit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Strings.h"

// ---- Lookup settings

void TLookupEntryList::Changed()
{
    // The version goes up before the inherited call, so a handler run from there that asks for the
    // folded entries already finds the cache stale.
    ++FVersion;
    TStringList::Changed();
}

const std::vector<std::string>& TLookupSettings::FoldedEntries() const
{
    // Both tests must hold before the cache is reused. FFoldedVersion starts at ~0u and the list's
    // version at 0, so the first call folds. The size test protects callers that index the result
    // by entry number.
    if (FFoldedVersion == FDisplayList.Version() && FFolded.size() == static_cast<size_t>(FDisplayList.Count()))
        return FFolded;
    FFolded.clear();
    FFolded.reserve(static_cast<size_t>(FDisplayList.Count()));
    for (int i = 0; i < FDisplayList.Count(); ++i) FFolded.push_back(AnsiUpperCase(FDisplayList.Strings(i)));
    FFoldedVersion = FDisplayList.Version();
    return FFolded;
}

TLookupSettings::TLookupSettings()
{
    FDisplayList.SetSorted(true);
    FDisplayList.SetDuplicates(dupIgnore);
}

int TLookupSettings::AddEntry(const std::string& Display, const std::string* Value)
{
    int index = 0;
    // On a hit the Value passed in is dropped. On a miss Find leaves in index the sorted place of
    // the new entry, and the steps below rely on Add using that same place.
    if (FDisplayList.Find(Display, index)) return index;
    FDisplayList.Add(Display);
    // Values before the new entry stand for their entries so that the value
    // lands at the entry's index.
    if (Value)
        while (FValueList.Count() < index) FValueList.Add(FDisplayList.Strings(FValueList.Count()));
    // With a Value, the padding above has made this insert possible. Without one, it is needed
    // only when values lie at or after index. Entries A, C with values 1, 3: adding B gives 1, B,
    // 3, while adding D afterwards inserts nothing, since D lies past the values and stands for
    // itself.
    if (FValueList.Count() >= index && (Value || FValueList.Count() > index))
        FValueList.Insert(index, Value ? *Value : Display);
    return index;
}

void TLookupSettings::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TLookupSettings*>(Source);
    // A null Source or one of another class fails the cast and goes to the inherited Assign before
    // any field here has changed.
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    // The folded cache is not copied, because its version number counts changes of this object's
    // own list.
    FDisplayList.Assign(&source->FDisplayList);
    FValueList.Assign(&source->FValueList);
    FDisplayCount = source->FDisplayCount;
    FColor = source->FColor;
    FEnabled = source->FEnabled;
    FNumChars = source->FNumChars;
    FCaseSensitive = source->FCaseSensitive;
    FHistory = source->FHistory;
    FMulti = source->FMulti;
    FSeparator = source->FSeparator;
}

void TPersistence::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TPersistence*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    FEnable = source->FEnable;
    FKey = source->FKey;
    FSection = source->FSection;
    FLocation = source->FLocation;
}

// ---- Popup

namespace {

// The popup's list. A press near the popup's bottom-right corner sizes the
// popup, following the pointer until the release, and chooses no row.
class TLookupListBox final : public TListBox {
public:
    explicit TLookupListBox(TListHintWindow& Popup) : TListBox(&Popup), FPopup(Popup) {}

protected:
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        const TPoint at = ClientToScreen({X, Y});
        if (Button != mbLeft || !FPopup.InSizeCorner(at)) {
            TListBox::HandleMouseDown(Button, Shift, X, Y);
            return;
        }
        FSizing = true;
        // Moves are measured from the press and the size at that moment, not from the previous
        // move, so clamping never adds up to an offset between pointer and corner.
        FStart = at;
        FStartSize = {FPopup.Width(), FPopup.Height()};
        // Capture keeps the moves and the release coming here when the pointer leaves the list.
        SetMouseCapture(true);
    }
    void HandleMouseMove(TShiftState Shift, int X, int Y) override
    {
        const TPoint at = ClientToScreen({X, Y});
        SetCursor(FSizing || FPopup.InSizeCorner(at) ? crSizeNWSE : crDefault);
        if (!FSizing) {
            TListBox::HandleMouseMove(Shift, X, Y);
            return;
        }
        // The top-left corner stays put. A popup 80 wide dragged 70 pixels to the left would be 10
        // wide, so LeastSide holds it at 20.
        FPopup.SetBounds(FPopup.Left(), FPopup.Top(), std::max(LeastSide, FStartSize.cx + at.X - FStart.X),
                         std::max(LeastSide, FStartSize.cy + at.Y - FStart.Y));
    }
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        if (!FSizing) {
            TListBox::HandleMouseUp(Button, Shift, X, Y);
            return;
        }
        FSizing = false;
        SetMouseCapture(false);
    }

private:
    // The popup keeps room for its sizing corner.
    static constexpr int LeastSide = 2 * TListHintWindow::SizeCorner;
    TListHintWindow& FPopup;
    bool FSizing = false;
    TPoint FStart;
    TSize FStartSize;
};

} // namespace

// There is no owner to free the popup, and it must not outlive the edit, whose reference OwnerForm
// uses.
TListHintWindow::TListHintWindow(TQuillEdit& Edit) : THintWindow(nullptr), FEdit(Edit)
{
    FColor = clWindow;
    SetBounds(0, 0, 0, 0);
    FListControl = new TLookupListBox(*this);
    FListControl->SetParent(this);
    FListControl->SetAlign(alClient);
    FListControl->SetStyle(lbOwnerDrawFixed);
    // UpdateLookupList computes the popup's height from RowHeight, so the list has to use the same
    // value.
    FListControl->SetItemHeight(RowHeight);
    FListControl->SetBorderStyle(bsNone);
    // Rows come in the display list's sorted order; sorting them again on
    // every keystroke would only cost time.
    FListControl->Font().SetName("Arial");
    FListControl->Font().SetSize(8);
}

TListHintWindow::~TListHintWindow()
{
    // The open-popup registration must not keep a pointer to a destroyed window; another popup's
    // registration is left alone.
    if (ui::OpenPopup() == this) ui::SetOpenPopup(nullptr);
}

const TCustomForm* TListHintWindow::OwnerForm() const { return FEdit.GetParentForm(); }

void TListHintWindow::ShowAt(const TRect& Rect)
{
    // The bounds are set before Show so that the popup does not appear at its former place first.
    // When it is already visible, this call just moves and sizes it.
    SetBoundsRect(Rect);
    if (!Visible()) Show();
    ui::SetOpenPopup(this);
    Invalidate();
}

void TListHintWindow::HidePopup()
{
    if (ui::OpenPopup() == this) ui::SetOpenPopup(nullptr);
    if (Visible()) Hide();
}

int TListHintWindow::EntryWidth(const std::string& Entry)
{
    // The list's font never changes, so a text keeps its width.
    if (const auto known = FWidths.find(Entry); known != FWidths.end()) return known->second;
    // Measuring needs a canvas with the list's font, not a window, so a one-pixel bitmap is
    // enough.
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(&FListControl->Font());
    return FWidths[Entry] = probe.Canvas()->TextWidth(Entry);
}

bool TListHintWindow::InSizeCorner(TPoint ScreenPoint) const
{
    const TRect r = BoundsRect();
    // PtInRect leaves out the right and bottom edges. With Right 200 and Bottom 100, the corner is
    // X 190 to 199 and Y 90 to 99.
    return PtInRect(r, ScreenPoint) && ScreenPoint.X >= r.Right - SizeCorner && ScreenPoint.Y >= r.Bottom - SizeCorner;
}

void TListHintWindow::WMNCHitTest(TMessage& Message)
{
    // The casts to short keep the sign: a screen left of or above the primary one has negative
    // coordinates, and 0xFFF6 must read as -10, not 65526.
    const TPoint at{static_cast<short>(Message.LParam & 0xFFFF), static_cast<short>((Message.LParam >> 16) & 0xFFFF)};
    if (InSizeCorner(at)) Message.Result = HTBOTTOMRIGHT;
    else THintWindow::WMNCHitTest(Message);
}

void TListHintWindow::AdjustClientRect(TRect& Rect)
{
    THintWindow::AdjustClientRect(Rect);
    // Without this inset the client-aligned list would cover the frame that Paint draws.
    InflateRect(Rect, -1, -1);
}

void TListHintWindow::Paint()
{
    // The one-pixel frame around the list.
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.Pen()->SetColor(clBlack);
    c.Rectangle(ClientRect());
}
