// The image list: images kept with alpha, drawn enabled or greyed.
#include "platform/graphics/ImageList.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <string>

using namespace graphics;

namespace {

// Cuts a strip into images of the list's size; pixels the mask test accepts become clear.
template <class IsMasked>
std::vector<std::unique_ptr<TBitmap>> cut(const TBitmap& image, int width, int height, IsMasked isMasked)
{
    TPixelBuffer pixels = FromImage(image.Image());
    std::vector<std::unique_ptr<TBitmap>> parts;
    // Columns left over are dropped: a strip 40 wide cut at 16 gives two images and loses 8
    // columns. One only 10 wide still gives one image, its last 6 columns clear.
    int count = std::max(1, pixels.Width / width);
    for (int i = 0; i < count; ++i) {
        TPixelBuffer part(width, height, true);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int sx = i * width + x;
                std::uint32_t p = (sx < pixels.Width && y < pixels.Height) ? pixels.Row(y)[sx] : 0;
                // The bounds are tested first, so the mask test is only asked about pixels inside
                // the strip.
                part.Row(y)[x] = (sx < pixels.Width && y < pixels.Height && isMasked(sx, y, p)) ? 0 : p;
            }
        auto bitmap = std::make_unique<TBitmap>();
        StoreInBitmap(*bitmap, part);
        parts.push_back(std::move(bitmap));
    }
    return parts;
}

std::uint32_t pixelOf(TColor color)
{
    // Puts red in bits 16 to 23, where pixels have it, and leaves the alpha byte 0; callers must
    // mask off a pixel's alpha before comparing.
    TColorRef c = static_cast<TColorRef>(ColorToRGB(color));
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

} // namespace

TImageList::TImageList(int AWidth, int AHeight) : TImageList(nullptr, AWidth, AHeight) {}

// Sizes are raised to at least 1, as cut divides by the width.
TImageList::TImageList(TComponent* AOwner, int AWidth, int AHeight)
    : TComponent(AOwner), FWidth(std::max(1, AWidth)), FHeight(std::max(1, AHeight))
{
}
TImageList::~TImageList() = default;

void TImageList::Changed()
{
    if (OnChange) OnChange(this);
}

void TImageList::Assign(const TPersistent* Source)
{
    if (auto* list = dynamic_cast<const TImageList*>(Source)) {
        // Clearing the images below would empty the source too if it were this list.
        if (list == this) return;
        FWidth = list->FWidth;
        FHeight = list->FHeight;
        FImages.clear();
        for (const auto& image : list->FImages) {
            // Each list owns its bitmaps, so the copies are separate and later changes to one list
            // do not reach the other.
            auto copy = std::make_unique<TBitmap>();
            copy->Assign(image.get());
            FImages.push_back(std::move(copy));
        }
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TImageList::SetWidth(int Value)
{
    // Clamped before the comparison, so setting 0 on a list 1 wide changes nothing and keeps its
    // images.
    Value = std::max(1, Value);
    if (Value == FWidth) return;
    // Set before Clear, whose OnChange handler then sees the new width.
    FWidth = Value;
    Clear();
}

void TImageList::SetHeight(int Value)
{
    Value = std::max(1, Value);
    if (Value == FHeight) return;
    FHeight = Value;
    Clear();
}

int TImageList::Add(const TBitmap* Image, const TBitmap* Mask)
{
    if (!Image || Image->Empty()) throw EInvalidOperation("Invalid image: the image is empty");
    // Taken before anything is appended: three images added to a list of five return 5 and become
    // 5 to 7.
    int first = Count();
    TPixelBuffer mask;
    if (Mask && !Mask->Empty()) mask = FromImage(Mask->Image());
    bool alpha = Image->PixelFormat() == pf32bit;
    // The coordinates are those of the whole strip, so the mask is laid out like the strip, not
    // like a single image. Pixels beyond the mask's edges stay visible, and a pixel of a 32-bit
    // image with alpha 0 is clear whatever the mask says.
    auto parts = cut(*Image, FWidth, FHeight, [&](int x, int y, std::uint32_t p) {
        if (alpha && (p >> 24) == 0) return true;
        if (mask.Width == 0 || x >= mask.Width || y >= mask.Height) return false;
        return (mask.Row(y)[x] & 0xFFFFFF) == 0xFFFFFF;
    });
    for (auto& part : parts) FImages.push_back(std::move(part));
    Changed();
    return first;
}

int TImageList::AddMasked(const TBitmap* Image, TColor MaskColor)
{
    if (!Image || Image->Empty()) throw EInvalidOperation("Invalid image: the image is empty");
    int first = Count();
    // clDefault stands for the image's own transparent colour.
    std::uint32_t key = pixelOf(MaskColor == clDefault ? Image->TransparentColor() : MaskColor);
    auto parts = cut(*Image, FWidth, FHeight, [&](int, int, std::uint32_t p) { return (p & 0xFFFFFF) == key; });
    for (auto& part : parts) FImages.push_back(std::move(part));
    Changed();
    return first;
}

void TImageList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count()) throw EInvalidOperation("Image index out of bounds (" + std::to_string(Index) + ")");
}

void TImageList::Delete(int Index)
{
    CheckIndex(Index);
    // Later images move down by one: after deleting 2, the former image 3 is drawn by index 2.
    FImages.erase(FImages.begin() + Index);
    Changed();
}

void TImageList::Clear()
{
    FImages.clear();
    Changed();
}

void TImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) const
{
    // A bad index draws nothing here, whereas Delete and GetBitmap throw.
    if (!Canvas || Index < 0 || Index >= Count()) return;
    const TBitmap& image = *FImages[static_cast<std::size_t>(Index)];
    if (Enabled) {
        Canvas->Draw(X, Y, &image);
        return;
    }
    // Greyed: the luminance lightened halfway towards white, keeping the alpha.
    TPixelBuffer pixels = FromImage(image.Image());
    for (auto& p : pixels.Pixels) {
        // The weights add up to 1000, so the result stays within 0 to 255. Pure red gives 299 *
        // 255 / 1000 = 76, then (76 + 255) / 2 = 165; black becomes 127.
        std::uint32_t lum = (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF)) / 1000;
        std::uint32_t grey = (lum + 255) / 2;
        p = (p & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
    }
    TBitmap greyed;
    StoreInBitmap(greyed, pixels);
    Canvas->Draw(X, Y, &greyed);
}

void TImageList::GetBitmap(int Index, TBitmap* Image) const
{
    // Checked before Image, so a bad index throws even when there is no bitmap to fill.
    CheckIndex(Index);
    if (!Image) return;
    Image->SetSize(FWidth, FHeight);
    TCanvas* canvas = Image->Canvas();
    // Filled first, because the clear pixels of the image let this ground show through.
    canvas->FillRect(Rect(0, 0, FWidth, FHeight));
    canvas->Draw(0, 0, FImages[static_cast<std::size_t>(Index)].get());
}

bool ImageList_Draw(const TImageList* List, int Index, HDC DC, int X, int Y, unsigned Style)
{
    // Draw skips a bad index without a word, so it is tested here to return false.
    if (!List || !DC || Index < 0 || Index >= List->Count()) return false;
    TCanvas canvas;
    canvas.SetHandle(DC);
    List->Draw(&canvas, X, Y, Index, (Style & ILD_DISABLED) == 0);
    // The device context is the caller's; the canvas lets go of it before it is destroyed.
    canvas.SetHandle(nullptr);
    return true;
}

bool ImageList_GetIconSize(const TImageList* List, int& Width, int& Height)
{
    // Width and Height keep their values when there is no list.
    if (!List) return false;
    Width = List->Width();
    Height = List->Height();
    return true;
}
