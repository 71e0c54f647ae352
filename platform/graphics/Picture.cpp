// The picture holder: choosing the graphic class by content, extension or class name.
#include "platform/graphics/Picture.h"

#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GifImage.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/graphics/PngImage.h"
#include "platform/graphics/RasterGraphic.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

namespace graphics {

// Chooses a graphic class from leading bytes, a class name or a file extension, and keeps one
// graphic of that class for its owner. Loading, copying and reading build the new graphic
// completely before Replace swaps it in, so an exception on the way leaves the old one in place.
// Replace is the single point where the held graphic changes; it destroys the previous one, so
// pointers obtained earlier from the picture end there, and it reports the change.
std::unique_ptr<TGraphic> GraphicForContent(const std::uint8_t* Data, std::size_t Size)
{
    // The size is compared first so that short or empty data is not read past its end. An explicit
    // length with memcmp is needed because the icon signatures contain zero bytes.
    auto starts = [&](const char* magic, std::size_t n) { return Size >= n && std::memcmp(Data, magic, n) == 0; };
    if (starts("BM", 2)) return std::make_unique<TBitmap>();
    if (starts("\x89PNG\r\n\x1A\n", 8)) return std::make_unique<TPngImage>();
    if (starts("\xFF\xD8\xFF", 3)) return std::make_unique<TJPEGImage>();
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return std::make_unique<TGIFImage>();
    // The third byte tells an icon (1) from a cursor (2); both are held as TIcon.
    if (starts("\0\0\1\0", 4) || starts("\0\0\2\0", 4)) return std::make_unique<TIcon>();
    if (MetafileKind(Data, Size) != TMetafileKind::None) return std::make_unique<TMetafile>();
    return nullptr;
}

std::unique_ptr<TGraphic> GraphicForClassName(std::string_view Name)
{
    // A string_view need not end in a zero, so the lengths are compared before the characters.
    // Case is ignored: "tbitmap" matches, "TBitmap2" does not.
    auto is = [&](const char* n) { return Name.size() == std::strlen(n) && strncasecmp(Name.data(), n, Name.size()) == 0; };
    if (is("TBitmap")) return std::make_unique<TBitmap>();
    if (is("TPngImage") || is("TPNGObject") || is("TPNGGraphic")) return std::make_unique<TPngImage>();
    if (is("TJPEGImage")) return std::make_unique<TJPEGImage>();
    if (is("TGIFImage")) return std::make_unique<TGIFImage>();
    if (is("TIcon")) return std::make_unique<TIcon>();
    if (is("TMetafile")) return std::make_unique<TMetafile>();
    return nullptr;
}

} // namespace graphics

using namespace graphics;

namespace {

std::unique_ptr<TGraphic> graphicForExtension(const std::string& fileName)
{
    auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos) return nullptr;
    std::string ext = fileName.substr(dot + 1);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "bmp" || ext == "dib") return std::make_unique<TBitmap>();
    if (ext == "png") return std::make_unique<TPngImage>();
    if (ext == "jpg" || ext == "jpeg" || ext == "jpe" || ext == "jfif") return std::make_unique<TJPEGImage>();
    if (ext == "gif") return std::make_unique<TGIFImage>();
    if (ext == "ico" || ext == "cur") return std::make_unique<TIcon>();
    if (ext == "emf" || ext == "wmf") return std::make_unique<TMetafile>();
    return nullptr;
}

std::unique_ptr<TGraphic> loadGraphic(TStream& stream, const std::string& fileName)
{
    // The data is taken into memory first, since the class must be known from the opening bytes
    // and the decoder then needs those same bytes again.
    std::vector<std::uint8_t> data = ReadRemaining(stream);
    std::unique_ptr<TGraphic> graphic = GraphicForContent(data.data(), data.size());
    // Content wins over the name: PNG data in "photo.bmp" becomes a TPngImage.
    if (!graphic && !fileName.empty()) graphic = graphicForExtension(fileName);
    if (!graphic) throw EInvalidGraphic("Unknown picture file format" + (fileName.empty() ? "" : " in " + fileName));
    TMemoryStream memory;
    if (!data.empty()) memory.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    // Writing left the position at the end; the graphic has to load from the start.
    memory.SetPosition(0);
    graphic->LoadFromStream(memory);
    return graphic;
}

} // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed()
{
    if (OnChange) OnChange(this);
}

void TPicture::Replace(std::unique_ptr<TGraphic> graphic)
{
    FGraphic = std::move(graphic);
    // The handler is attached after the graphic is filled, so loading it does not notify; later
    // changes to the held graphic are passed on to OnChange.
    if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

void TPicture::SetGraphic(const TGraphic* Value)
{
    // Also covers null on an empty picture, which returns without a notification, whereas Assign
    // with null notifies regardless.
    if (Value == FGraphic.get()) return;
    if (!Value) {
        Replace(nullptr);
        return;
    }
    // The copy is made through the class name, so a graphic class can be stored here only if
    // GraphicForClassName knows it.
    std::unique_ptr<TGraphic> copy = GraphicForClassName(Value->ClassName());
    if (!copy) throw EInvalidGraphic("Cannot copy a picture of class " + Value->ClassName());
    copy->Assign(Value);
    Replace(std::move(copy));
}

void TPicture::Assign(const TPersistent* Source)
{
    if (!Source) {
        Replace(nullptr);
        return;
    }
    if (auto* picture = dynamic_cast<const TPicture*>(Source)) {
        if (picture != this) SetGraphic(picture->Graphic());
        return;
    }
    if (auto* graphic = dynamic_cast<const TGraphic*>(Source)) {
        SetGraphic(graphic);
        return;
    }
    TPersistent::Assign(Source);
}

void TPicture::AssignTo(TPersistent* Dest) const
{
    if (auto* graphic = dynamic_cast<TGraphic*>(Dest)) {
        graphic->Assign(FGraphic.get());
        return;
    }
    TPersistent::AssignTo(Dest);
}

TBitmap* TPicture::Bitmap()
{
    // A call can change the picture: a held PNG is replaced by a TBitmap, OnChange fires, and
    // later saving goes through the bitmap.
    if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get())) return bitmap;
    auto bitmap = std::make_unique<TBitmap>();
    if (FGraphic) bitmap->Assign(FGraphic.get());
    TBitmap* result = bitmap.get();
    Replace(std::move(bitmap));
    return result;
}

TIcon* TPicture::Icon()
{
    if (auto* icon = dynamic_cast<TIcon*>(FGraphic.get())) return icon;
    // A graphic of another class is dropped, not converted; the caller gets a new TIcon to fill.
    auto icon = std::make_unique<TIcon>();
    TIcon* result = icon.get();
    Replace(std::move(icon));
    return result;
}

int TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }
int TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

void TPicture::LoadFromFile(const std::string& FileName)
{
    // Other programs may read the file meanwhile, but not write to it.
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    Replace(loadGraphic(stream, FileName));
}

void TPicture::LoadFromStream(TStream& Stream) { Replace(loadGraphic(Stream, {})); }

void TPicture::SaveToFile(const std::string& FileName) const
{
    if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::SaveToStream(TStream& Stream) const
{
    if (FGraphic) FGraphic->SaveToStream(Stream);
}

void TPicture::ReadData(TStream& Stream)
{
    // One length byte, then the name: "TBitmap" is stored as 7 and seven characters. A length of 0
    // stands for an empty picture and nothing follows it.
    std::uint8_t length = 0;
    Stream.ReadBuffer(&length, 1);
    std::string name(length, '\0');
    if (length) Stream.ReadBuffer(name.data(), length);
    if (name.empty()) {
        Replace(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> graphic = GraphicForClassName(name);
    if (!graphic) throw EInvalidGraphic("Unknown picture class " + name);
    graphic->ReadData(Stream);
    Replace(std::move(graphic));
}

void TPicture::WriteData(TStream& Stream) const
{
    std::string name = FGraphic ? FGraphic->ClassName() : std::string();
    // The length has to fit in one byte, hence the limit of 255. An empty picture writes just the
    // zero byte that ReadData expects.
    std::uint8_t length = static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), 255));
    Stream.WriteBuffer(&length, 1);
    Stream.WriteBuffer(name.data(), length);
    if (FGraphic) FGraphic->WriteData(Stream);
}
