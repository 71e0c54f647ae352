// The metafile picture: an enhanced (EMF) or old-style (WMF) Windows metafile,
// drawn at its own size and saved as the file it was read from.
#pragma once

#include "platform/graphics/RasterGraphic.h"

class TMetafile : public graphics::TRasterGraphic {
    VISTRA_CLASS(TMetafile, graphics::TRasterGraphic)

    // Takes another metafile's file with its pixels; any other picture gives pixels only.
    void Assign(const TPersistent* Source) override;
    // Whether the file holds an enhanced metafile (else an old-style one); false when empty.
    bool Enhanced() const noexcept { return FEnhanced; }

protected:
    // Renders the metafile into the bitmap, at most MaxSide pixels on a side.
    void Decode(const std::vector<std::uint8_t>& Data, TBitmap& Into) override;
    // The file as it was read: a metafile's drawing commands cannot be made again from pixels.
    std::vector<std::uint8_t> Encode(const TBitmap& From) const override;

private:
    std::vector<std::uint8_t> FFile;
    bool FEnhanced = false;
};

namespace graphics {

enum class TMetafileKind { None, Enhanced, Windows };
// What the bytes start as: an enhanced metafile header, an old-style one (with
// or without its placeable header), or neither.
TMetafileKind MetafileKind(const std::uint8_t* Data, std::size_t Size);

} // namespace graphics
