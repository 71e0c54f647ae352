// Markers on memo lines and the list that holds them with their images.
#include "memo/MemoMarkers.h"

#include "memo/QuillMemo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/Exceptions.h"

// Keeps markers tied to memo lines by line number and draws their images. A marker holds text, an
// image index and a line; the collection finds markers by scanning them in order, so no sorting by
// line is needed. The marker list picks the image for a line from the collection or from one
// shared default, and a result of -1 passes through to the drawing code as nothing to draw.
void TQuillMarker::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TQuillMarker*>(Source);
    if (!other) {
        TCollectionItem::Assign(Source);
        return;
    }
    FText = other->FText;
    FImageIndex = other->FImageIndex;
    FLineNumber = other->FLineNumber;
}

std::string TQuillMarker::GetDisplayName() const { return FText.empty() ? TCollectionItem::DisplayName() : FText; }

void TQuillMarkers::AddMarker(int LineIndex, int ImageIndex, const std::string& MarkerText)
{
    // A line that already has a marker keeps it, and the new image and text are dropped.
    if (MarkerAtLine(LineIndex)) return;
    TQuillMarker* marker = Add();
    marker->SetLineNumber(LineIndex);
    marker->SetImageIndex(ImageIndex);
    marker->SetText(MarkerText);
}

void TQuillMarkers::RemoveMarker(int LineNo)
{
    if (TQuillMarker* marker = GetMarkerAtLine(LineNo)) Delete(marker->Index());
}

bool TQuillMarkers::HigherMarkerThanLine(int LineNo) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->LineNumber() > LineNo) return true;
    return false;
}

// Moves the markers at or below a line along with the text. With StartIndex 5 and Delta 2, a
// marker on 5 goes to 7 and one on 4 stays. Each marker is visited once, so a moved one is not
// shifted again.
void TQuillMarkers::ShiftFrom(int StartIndex, int Delta)
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->LineNumber() >= StartIndex) Items(i)->SetLineNumber(Items(i)->LineNumber() + Delta);
}

TQuillMarker* TQuillMarkers::GetMarkerAtLine(int LineNo) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->LineNumber() == LineNo) return Items(i);
    return nullptr;
}

int TQuillMarkers::GetMarkerImageIndex(int LineNo) const
{
    const TQuillMarker* marker = GetMarkerAtLine(LineNo);
    return marker ? marker->ImageIndex() : -1;
}

bool TQuillMarkers::GetMarkers(TQuillMarkers& Markers) const
{
    Markers.Assign(this);
    return HasMarkers();
}

void TQuillMarkerList::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TQuillMarkerList*>(Source);
    if (!other) return;
    FMarkerImageList = other->FMarkerImageList.get();
    FUseDefaultMarkerImageIndex = other->FUseDefaultMarkerImageIndex;
    FDefaultMarkerImageIndex = other->FDefaultMarkerImageIndex;
    FImageTransparentColor = other->FImageTransparentColor;
}

bool TQuillMarkerList::OwnerLoading() const { return FOwner && FOwner->ComponentState().Contains(csLoading); }

void TQuillMarkerList::SetDefaultMarkerImageIndex(int Value)
{
    if (!OwnerLoading()) FDefaultMarkerImageIndex = Value;
}

void TQuillMarkerList::SetUseDefaultMarkerImageIndex(bool Value)
{
    if (!OwnerLoading()) FUseDefaultMarkerImageIndex = Value;
}

int TQuillMarkerList::ImageIndexAt(int LineNo) const
{
    // Tested before the default is considered, otherwise unmarked lines would get the default
    // image too.
    if (!FMarkers.MarkerAtLine(LineNo)) return -1;
    return FUseDefaultMarkerImageIndex ? FDefaultMarkerImageIndex : FMarkers.GetMarkerImageIndex(LineNo);
}

void TQuillMarkerList::DrawImage(TCanvas& Canvas, int X, int Y, int Index) const
{
    if (!FMarkerImageList || Index < 0 || Index >= FMarkerImageList->Count()) return;
    TBitmap image;
    // Brush and transparent colour are the same, so background filled with the brush drops out
    // when the bitmap is drawn.
    image.Canvas()->Brush()->SetColor(FImageTransparentColor);
    FMarkerImageList->GetBitmap(Index, &image);
    image.SetTransparentColor(FImageTransparentColor);
    image.SetTransparent(true);
    Canvas.Draw(X, Y, &image);
}

void TQuillMarkerList::FastDeleteAll()
{
    FMarkers.Clear();
    // The cast yields null for no owner or one that is not a memo; the markers are cleared all the
    // same.
    if (auto* memo = dynamic_cast<TQuillCustomMemo*>(FOwner)) memo->RepaintGutter();
}
