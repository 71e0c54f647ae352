// The HTML picture: keeps the encoded bytes, decodes the frame shown, and steps GIF animations by their delays.
#include "render/GifFrameHeaders.h"
#include "render/PictureContainer.h"

#include "platform/classes/Resources.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GifImage.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Strings.h"

#include <cstring>

using render::TGifFrameHeader;
using render::TGifLayout;

namespace {

// Keeps a picture's encoded bytes next to its decoded form and shows one frame at a time. Streams,
// files, resources and stored data all reach LoadData, which replaces the bytes, drops what was
// derived from the old ones and decodes. FFrame, counted from 1, tells DecodeCurrentFrame which
// image to pick; sizes, offsets and delays of GIF frames come from a separate scan of the headers.
// Step counts ticks of TickHundredths and moves on when the delay of the frame shown has run out.
constexpr int TickHundredths = 10;

// The decoder is chosen by the content, not by a file name. Unknown, broken and empty data all end
// in EInvalidGraphic, so a returned graphic is never null or empty.
std::unique_ptr<TGraphic> DecodeBytes(TMemoryStream& data)
{
    const auto size = static_cast<std::size_t>(data.Size());
    if (size == 0) throw EInvalidGraphic("Could not load image");
    std::unique_ptr<TGraphic> graphic = graphics::GraphicForContent(data.Memory(), size);
    if (!graphic) throw EInvalidGraphic("Could not load image. Invalid format");
    try {
        data.SetPosition(0);
        graphic->LoadFromStream(data);
    } catch (const Exception&) {
        throw EInvalidGraphic("Could not load image. Invalid format");
    }
    if (graphic->Empty()) throw EInvalidGraphic("Could not load image");
    return graphic;
}

// A text shorter than the prefix compares unequal, so no length check is needed.
bool StartsWith(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

THTMLPicture::THTMLPicture() : FDatastream(std::make_unique<TMemoryStream>()) {}

THTMLPicture::~THTMLPicture() = default;

int THTMLPicture::Width() const { return gpPicture ? gpPicture->Width() : 0; }

int THTMLPicture::Height() const { return gpPicture ? gpPicture->Height() : 0; }

// For a GIF this is the width of the whole animation screen; FAnimMaxX is 0 for other formats,
// which fall back to the decoded width.
int THTMLPicture::GetMaxWidth() const
{
    if (!gpPicture) return 0;
    return FAnimMaxX != 0 ? FAnimMaxX : Width();
}

int THTMLPicture::GetMaxHeight() const
{
    if (!gpPicture) return 0;
    return FAnimMaxY != 0 ? FAnimMaxY : Height();
}

// Tests only the four bytes that GIF87a and GIF89a have in common.
bool THTMLPicture::IsGIF() const
{
    return FDatastream->Size() > 4 && std::memcmp(FDatastream->Memory(), "GIF8", 4) == 0;
}

// Has to run whenever the bytes change: DecodeCurrentFrame decodes only while gpPicture is null
// and would otherwise go on showing the old picture. In the three counters -1 means not yet known
// or not started.
void THTMLPicture::ForgetDecoded()
{
    gpPicture.reset();
    FGifLayout.reset();
    FFrameCount = -1;
    FNextCount = -1;
    FTimerCount = -1;
}

// FFrame is kept, so a new picture opens at the frame number set before. If decoding throws, the
// new bytes stay but gpPicture is null.
void THTMLPicture::LoadData(TStream& Stream)
{
    FDatastream->LoadFromStream(Stream);
    // Frame counts and animation times belong to the bytes they were read from.
    ForgetDecoded();
    FIsEmpty = FDatastream->Size() == 0;
    if (FIsEmpty) throw EInvalidGraphic("Could not load image");
    DecodeCurrentFrame();
}

void THTMLPicture::LoadFromStream(TStream& Stream)
{
    LoadData(Stream);
    Changed();
}

void THTMLPicture::ReadData(TStream& Stream)
{
    std::int32_t size = 0;
    Stream.ReadBuffer(&size, 4);
    // Checked before anything is copied. The four length bytes are already read: in a 12-byte
    // stream read from its start 8 remain, so a length of 9 is refused.
    if (size < 0 || size > Stream.Size() - Stream.Position())
        throw EInvalidGraphic("Picture data of " + std::to_string(size) + " bytes runs past the end of the stream");
    // LoadData would throw on zero bytes, so the empty picture is handled here.
    if (size == 0) {
        // The stored form of an empty picture.
        Assign(nullptr);
        return;
    }
    TMemoryStream data;
    data.CopyFrom(Stream, size);
    LoadData(data);
}

void THTMLPicture::LoadFromFile(const std::string& FileName)
{
    try {
        TMemoryStream file;
        file.LoadFromFile(FileName);
        LoadFromStream(file);
    } catch (const std::exception&) {
        // A std::exception from reading or decoding ends here: the picture becomes empty and the
        // caller is not told.
        FDatastream->Clear();
        FIsEmpty = true;
        ForgetDecoded();
    }
}

void THTMLPicture::LoadFromResourceName(std::uintptr_t Instance, const std::string& ResName)
{
    // A missing resource leaves the current picture as it was, whereas one that cannot be decoded
    // still throws.
    if (!classes::ResourceExists(ResName, RT_RCDATA)) return;
    TResourceStream resource(Instance, ResName, RT_RCDATA);
    LoadFromStream(resource);
}

void THTMLPicture::LoadFromResourceID(std::uintptr_t Instance, int ResID)
{
    TResourceStream resource(Instance, "#" + std::to_string(ResID), RT_RCDATA);
    LoadFromStream(resource);
}

void THTMLPicture::LoadFromURL(const std::string& URL)
{
    // The scheme is matched in any case; the rest keeps its case, as file names on this system depend on it.
    std::string upper = UpperCase(URL);
    if (StartsWith(upper, "RES://")) {
        FID = URL;
        if (URL.size() > 6) LoadFromResourceName(HInstance, URL.substr(6));
    } else if (StartsWith(upper, "FILE://")) {
        FID = URL;
        if (URL.size() > 7) LoadFromFile(URL.substr(7));
    } else if (!FAsynch) {
        FURL = URL;
        FID = URL;
    } else if (!FThreadBusy) {
        FURL = URL;
        FThreadBusy = true;
        TDownLoadThread::Create(this);
    }
}

// Pictures load only from resources, files and streams: the worker of an
// asynchronous address touches nothing, not even its picture.
void TDownLoadThread::Create(THTMLPicture* aHTMLPicture)
{
    auto* worker = new TDownLoadThread(aHTMLPicture);
    // Set before Start, because a running worker may finish and delete itself at once; the pointer
    // must not be used after that.
    worker->SetFreeOnTerminate(true);
    worker->Start();
}

// Writes the encoded bytes without a length in front, so LoadFromStream can read them back but
// ReadData, which expects one, cannot.
void THTMLPicture::SaveToStream(TStream& Stream) const
{
    if (FDatastream->Size() > 0) Stream.WriteBuffer(FDatastream->Memory(), FDatastream->Size());
}

// Scanned on first use and kept until ForgetDecoded, which also ends the life of the returned
// reference.
const TGifLayout& THTMLPicture::GifLayout()
{
    if (!FGifLayout)
        FGifLayout = std::make_unique<TGifLayout>(
            render::ScanGifFrames(FDatastream->Memory(), static_cast<std::size_t>(FDatastream->Size())));
    return *FGifLayout;
}

// Returns -1 for anything but a GIF, and that result is not cached.
int THTMLPicture::FrameCount()
{
    if (FFrameCount != -1) return FFrameCount;
    if (!IsGIF()) return -1;
    FFrameCount = static_cast<int>(GifLayout().Frames.size());
    return FFrameCount;
}

// Besides returning the delay, this stores the frame's transparency and disposal in the fields. A
// frame number out of range returns -1 and leaves them alone.
int THTMLPicture::GetFrameTime(int I)
{
    if (!IsGIF()) return -1;
    const auto& frames = GifLayout().Frames;
    if (I < 1 || I > static_cast<int>(frames.size())) return -1;
    const TGifFrameHeader& header = frames[static_cast<std::size_t>(I - 1)];
    FFrameTransp = header.Transparent;
    FFrameDisposal = header.Disposal;
    return header.DelayHundredths;
}

void THTMLPicture::DecodeCurrentFrame()
{
    FFrameXPos = FFrameYPos = FFrameXSize = FFrameYSize = 0;
    FAnimMaxX = FAnimMaxY = 0;
    // The bytes are decoded once; moving to another frame only picks it from the decoded picture.
    if (!gpPicture) gpPicture = DecodeBytes(*FDatastream);

    // The GIF decoder composes every frame over the earlier ones, so the frame
    // shown is taken from it directly rather than from a shortened stream.
    auto* gif = dynamic_cast<TGIFImage*>(gpPicture.get());
    if (!gif || FrameCount() <= 0) return;
    const TGifLayout& layout = GifLayout();
    FAnimMaxX = layout.ScreenWidth;
    FAnimMaxY = layout.ScreenHeight;
    // A frame number outside the animation shows the first image.
    int image = 0;
    if (FFrame >= 1 && FFrame <= static_cast<int>(layout.Frames.size())) {
        const TGifFrameHeader& header = layout.Frames[static_cast<std::size_t>(FFrame - 1)];
        FFrameXPos = header.Left;
        FFrameYPos = header.Top;
        FFrameXSize = header.Width;
        FFrameYSize = header.Height;
        image = header.ImageIndex;
    }
    // The header scan and the decoder may count differently; an index the decoder lacks leaves its
    // current image in place.
    if (image < gif->FrameCount()) gif->SetCurrentFrame(image);
}

// Without data the number is only remembered, and the next load uses it.
void THTMLPicture::SetFrame(int Value)
{
    FFrame = Value;
    if (FDatastream->Size() == 0) return;
    DecodeCurrentFrame();
    if (OnFrameChange) OnFrameChange(this);
}

// Changes only the number; the caller has to decode. Past the last frame, or when FrameCount is
// -1, it returns to 1.
void THTMLPicture::FrameNext()
{
    FFrame = FFrame < FrameCount() ? FFrame + 1 : 1;
}

void THTMLPicture::FramePrev()
{
    int count = FrameCount();
    FFrame = FFrame > 1 ? FFrame - 1 : (count >= 1 ? count : 1);
}

bool THTMLPicture::Step()
{
    // Reads the cached count, which DecodeCurrentFrame has filled in for a GIF; still pictures
    // keep -1 and never step.
    if (FFrameCount < 2 || FIsEmpty) return false;
    if (FNextCount == -1) FNextCount = GetFrameTime(FFrame);
    bool moved = false;
    // FTimerCount starts at -1, so a first delay of 25 is reached on the fifth call, when 3 * 10
    // >= 25.
    if (FTimerCount * TickHundredths >= FNextCount) {
        FrameNext();
        DecodeCurrentFrame();
        // Adds to the old due time instead of restarting from now, so rounding to ticks does not
        // build up: 25 plus a delay of 10 is due at 35, on the next call.
        FNextCount += GetFrameTime(FFrame);
        moved = true;
    }
    ++FTimerCount;
    return moved;
}

void THTMLPicture::Draw(TCanvas& ACanvas, const TRect& Rect) const
{
    // After a failed decode FIsEmpty can be false with no picture, hence both tests.
    if (FIsEmpty || !gpPicture) return;
    if (FStretched) {
        gpPicture->Draw(ACanvas, Rect);
        return;
    }
    HDC dc = ACanvas.Handle();
    // Scales from screen to device resolution so that the printed size matches: 100 pixels at 96
    // per inch become 625 on a 600 dpi device. Multiplying first keeps the precision. Only the top
    // left corner of Rect counts here.
    int width = gpPicture->Width() * GetDeviceCaps(dc, LOGPIXELSX) / ScreenPixelsPerInch;
    int height = gpPicture->Height() * GetDeviceCaps(dc, LOGPIXELSY) / ScreenPixelsPerInch;
    gpPicture->Draw(ACanvas, TRect{Rect.Left, Rect.Top, Rect.Left + width, Rect.Top + height});
}

void THTMLPicture::Assign(const TPersistent* Source)
{
    // Must come first, as clearing the stream below would destroy the very bytes to be copied.
    if (Source == this) return;
    FIsEmpty = true;
    ForgetDecoded();
    FFrame = 1;
    if (!Source) {
        FDatastream->Clear();
        return;
    }
    if (const auto* picture = dynamic_cast<const THTMLPicture*>(Source)) {
        FStretched = picture->FStretched;
        // Copied before decoding, so that the copy shows the same frame as its source.
        FFrame = picture->FFrame;
        FID = picture->FID;
        FDatastream->Clear();
        if (picture->FDatastream->Size() == 0) return;
        FDatastream->WriteBuffer(picture->FDatastream->Memory(), picture->FDatastream->Size());
        FIsEmpty = false;
        DecodeCurrentFrame();
        Changed();
        return;
    }
    // Any other source only resets the picture to its first frame.
    if (FDatastream->Size() > 0) SetFrame(1);
}
