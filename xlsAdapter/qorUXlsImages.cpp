// Pixel rectangles <-> anchors, and stored pictures back to files.
#include "xlsAdapter/qorUXlsImages.h"

#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PngImage.h"
#include "platform/rtl/ByteCursor.h"
#include "platform/rtl/Numbers.h"
#include "xlsAdapter/qorUExcelAdapter.h"

#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace xlsAdapter {

namespace {

// Turns pixel rectangles into cell anchors and back by adding up column widths and row heights,
// and rebuilds usable picture files from stored bytes. Both directions measure cells through the
// same two helpers and share the same scales: 1024 parts across a column, 255 down a row.
// LoadXlsImageIntoPicture picks the graphic by image type; metafiles are first inflated into a
// memory stream and loaded from there. Unusable compressed data raises an error, while Handled
// turns false for a picture that is merely unknown or cannot be drawn.
constexpr int LastRow = 65536, LastCol = 256;
constexpr int StoredHeaderSize = 34;

// Offset units of a part of a cell; 0 in a cell of no size.
int Units(long double Part, long double Whole, int Scale)
{
    // With Scale 1024, 16 pixels into a 64 pixel column give 256. The test keeps a hidden column
    // from causing a division by zero.
    return Whole > 0 ? RoundToInt(Part * Scale / Whole) : 0;
}

} // namespace

long double ColumnWidthInPixels(TExcelFile& File, int c)
{
    return File.GetColumnWidthHiddenIsZero(c) / SheetColumnUnitsPerPixel;
}

long double RowHeightInPixels(TExcelFile& File, int r)
{
    return (File.IsEmptyRow(r) ? File.DefaultRowHeight() : File.GetRowHeight(r)) / SheetRowTwipsPerPixel;
}

// Finds the cell holding the top-left corner, walks on to the cell holding the bottom-right one,
// then pushes the anchor back if it ran past the sheet.
void ImageAnchorFromPixels(TExcelFile* File, int Row, int Col, int YOffset, int XOffset, long double Height,
                           long double Width, TImageProperties& Properties)
{
    if (!File)
        ExcelError(msg::NoOpenFile);
    Properties = {};
    auto w = [&](int c) { return ColumnWidthInPixels(*File, c); };
    auto h = [&](int r) { return RowHeightInPixels(*File, r); };
    // The walks stop at the sheet's edge: columns or rows of no size would
    // otherwise never use up the offset.
    int c = Col;
    long double x = XOffset;
    // With 64 pixel columns, an offset of 100 from column 2 becomes 36 in column 3, so dx1 is 576.
    // An offset of exactly 64 stays in column 2, at its right edge.
    while (c >= 1 && c < LastCol && w(c) < x) {
        x -= w(c);
        ++c;
    }
    int r = Row;
    long double y = YOffset;
    while (r >= 1 && r < LastRow && h(r) < y) {
        y -= h(r);
        ++r;
    }
    // The walks skip positions below 1, so these move to the first cell's corner here, before that
    // cell is measured.
    if (r < 1) {
        r = 1;
        y = 0;
    }
    if (c < 1) {
        c = 1;
        x = 0;
    }
    Properties.Row1 = r;
    Properties.Col1 = c;
    Properties.dx1 = Units(x, w(c), 1024);
    Properties.dy1 = Units(y, h(r), 255);

    int r2 = r;
    // covered runs from the rectangle's top to the bottom of row r2. With 20 pixel rows, y 5 and
    // Height 50 it goes 15, 35, 55: two rows on, with 15 of 20 pixels used, so dy2 is 191. The
    // doubled limit ends the walk even when rows have no height.
    long double covered = h(r) - y;
    while (RoundToInt(covered) < Height && r2 < LastRow + LastRow) {
        ++r2;
        // Rows past the sheet count at the default height.
        covered += r2 <= LastRow ? h(r2) : File->DefaultRowHeight() / SheetRowTwipsPerPixel;
    }
    Properties.Row2 = r2;
    Properties.dy2 = r2 <= LastRow ? Units(h(r2) - (covered - Height), h(r2), 255) : 0;

    int c2 = c;
    covered = w(c) - x;
    while (RoundToInt(covered) < Width && c2 < LastCol + LastCol) {
        ++c2;
        covered += c2 <= LastCol ? w(c2) : File->DefaultColWidth() / SheetColumnUnitsPerPixel;
    }
    Properties.Col2 = c2;
    Properties.dx2 = c2 <= LastCol ? Units(w(c2) - (covered - Width), w(c2), 1024) : 0;

    // The start moves back by as many rows as the end overshoots, and must do so before Row2 is
    // overwritten: rows 65530 to 65540 become 65526 to 65536.
    if (Properties.Row2 > LastRow) {
        Properties.Row1 -= Properties.Row2 - LastRow;
        Properties.Row2 = LastRow;
    }
    if (Properties.Col2 > LastCol) {
        Properties.Col1 -= Properties.Col2 - LastCol;
        Properties.Col2 = LastCol;
    }
    // A rectangle longer than the sheet can push its start below 1; it then begins at the first
    // cell.
    Properties.Col1 = std::max(Properties.Col1, 1);
    Properties.Row1 = std::max(Properties.Row1, 1);
}

void ImageExtentFromAnchor(TExcelFile& File, const TClientAnchor& A, long double& XOffset, long double& YOffset,
                           long double& Width, long double& Height)
{
    auto w = [&](int c) { return ColumnWidthInPixels(File, c); };
    auto h = [&](int r) { return RowHeightInPixels(File, r); };
    Width = 0;
    for (int c = A.Col1; c < A.Col2; ++c)
        Width += w(c);
    // The loop counts Col1 whole and leaves Col2 out, so the part left of the rectangle is taken
    // off and the used part of Col2 added. With 64 pixel columns, Col1 2, Dx1 576, Col2 4 and Dx2
    // 512 the width is 128 + 32 - 36 = 124. Within a single cell the loop adds nothing and the two
    // parts alone give the width.
    XOffset = w(A.Col1) * A.Dx1 / 1024;
    Width += w(A.Col2) * A.Dx2 / 1024 - XOffset;
    Height = 0;
    for (int r = A.Row1; r < A.Row2; ++r)
        Height += h(r);
    YOffset = h(A.Row1) * A.Dy1 / 255;
    Height += h(A.Row2) * A.Dy2 / 255 - YOffset;
}

void ImageSizeFromAnchor(TExcelFile& File, const TClientAnchor& Anchor, int& Width, int& Height)
{
    long double x = 0, y = 0, w = 0, h = 0;
    ImageExtentFromAnchor(File, Anchor, x, y, w, h);
    // Rounding waits for the finished sums, so fractions of single columns and rows do not pile
    // up.
    Width = RoundToInt(w);
    Height = RoundToInt(h);
}

std::uint16_t MetafileHeaderChecksum(const std::uint8_t* Header)
{
    std::uint16_t sum = 0;
    // Words are read low byte first. The checksum's own field starts at byte 20, just past the ten
    // words, and so stays out of the sum.
    for (int i = 0; i < 10; ++i)
        sum ^= static_cast<std::uint16_t>(Header[2 * i] | (Header[2 * i + 1] << 8));
    return sum;
}

void InflateXlsMetafile(TStream& Dest, TStream& Source, TXlsImgTypes ImgType, bool& Handled)
{
    Handled = true;
    // The picture may start anywhere in Source; the length of its data is counted from here to the
    // stream's end.
    const std::int64_t start = Source.Position();
    ByteArray head(StoredHeaderSize);
    Source.ReadBuffer(head.data(), StoredHeaderSize);
    const std::uint32_t announced = GetCardinal(head, 0);
    if (ImgType == xli_Wmf) {
        std::uint8_t placeable[22] = {0xD7, 0xCD, 0xC6, 0x9A};
        // The four 32-bit bounds at bytes 4 to 19 of the stored header shrink to the 16-bit fields
        // at 6 to 13. The checksum is set last because it covers everything before it.
        for (int i = 0; i < 4; ++i)
            SetWord(std::span(placeable), 6 + 2 * i, static_cast<std::uint16_t>(GetCardinal(head, 4 + 4 * i)));
        SetWord(std::span(placeable), 14, 96);
        SetWord(std::span(placeable), 20, MetafileHeaderChecksum(placeable));
        Dest.WriteBuffer(placeable, sizeof placeable);
    }
    ByteArray data(static_cast<std::size_t>(Source.Size() - start - StoredHeaderSize));
    Source.ReadBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    // A nonzero byte 32 means the data is not deflated and is copied as it stands.
    if (head[32] != 0) {
        Dest.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
        return;
    }
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        ExcelError(msg::WmfInvalid);
    z.next_in = data.data();
    z.avail_in = static_cast<uInt>(data.size());
    std::uint8_t buffer[2048];
    // The data never grows past the size the header gives it (a WMF's
    // placeable header counted there is written separately).
    std::int64_t left = announced;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        const std::int64_t produced = static_cast<std::int64_t>(sizeof buffer - z.avail_out);
        // All input is handed over at once and the output buffer is empty on each turn, so Z_OK
        // without output means the stream is cut short. With 3000 bytes announced, a first turn of
        // 2048 leaves 952 for the rest; a shorter stream is accepted.
        if ((result != Z_OK && result != Z_STREAM_END) || produced > left || (result == Z_OK && produced == 0)) {
            inflateEnd(&z);
            ExcelError(msg::WmfInvalid);
        }
        left -= produced;
        Dest.WriteBuffer(buffer, produced);
    }
    inflateEnd(&z);
}

void LoadXlsMetafileIntoPicture(TPicture& Picture, TStream& Stream, TXlsImgTypes ImgType, bool& Handled)
{
    TMemoryStream file;
    InflateXlsMetafile(file, Stream, ImgType, Handled);
    if (!Handled) return;
    // Writing left the position at the end, and the metafile is read from the current position.
    file.SetPosition(0);
    TMetafile metafile;
    try {
        metafile.LoadFromStream(file);
    } catch (const EInvalidGraphic&) {
        // A metafile this system cannot draw is left to the caller, as an unknown picture is.
        Handled = false;
        return;
    }
    Picture.SetGraphic(&metafile);
}

std::vector<std::uint8_t> BmpFileOfDib(std::span<const std::uint8_t> Dib)
{
    constexpr std::uint64_t FileHeaderSize = 14;
    const std::uint64_t fileSize = FileHeaderSize + Dib.size();
    // Only the header's fields are read, each after the size check that holds it.
    rtl::TByteCursor r(Dib, {"BMP", "bitmap header", 0});
    const std::uint64_t headerSize = Dib.size() >= 4 ? r.U32() : 0;
    // The file's end is the offset for a header that cannot be read; the branches below replace
    // it.
    std::uint64_t pixels = fileSize;
    if (headerSize == 12 && Dib.size() >= 12) {
        r.Seek(10);
        const std::uint64_t bitsPerPixel = r.U16();
        // This short header has colour entries of 3 bytes: at 8 bits per pixel the pixels start at
        // 14 + 12 + 768 = 794.
        pixels = FileHeaderSize + headerSize + (bitsPerPixel <= 8 ? 3ull << bitsPerPixel : 0);
    } else if (headerSize >= 40 && Dib.size() >= 40) {
        r.Seek(14);
        const std::uint64_t bitsPerPixel = r.U16();
        const std::uint32_t compression = r.U32();
        r.Seek(32);
        const std::uint64_t colorsUsed = r.U32();
        // A count of 0 means a full table at up to 8 bits per pixel and none above. At 4 bits, a
        // 40-byte header without masks puts the pixels at 14 + 40 + 64 = 118.
        const std::uint64_t colors = colorsUsed ? colorsUsed : bitsPerPixel <= 8 ? 1ull << bitsPerPixel : 0;
        // Bit masks (BI_BITFIELDS, BI_ALPHABITFIELDS) follow a header of 40 bytes; a larger one holds them.
        const std::uint64_t masks = headerSize == 40 && (compression == 3 || compression == 6) ? 16 : 0;
        pixels = FileHeaderSize + headerSize + masks + 4 * colors;
    }
    std::vector<std::uint8_t> file(FileHeaderSize, 0);
    file[0] = 'B';
    file[1] = 'M';
    const auto put = [&](std::size_t At, std::uint64_t Value) {
        const auto v = static_cast<std::uint32_t>(std::min<std::uint64_t>(Value, 0xFFFFFFFF));
        for (std::size_t b = 0; b < 4; ++b) file[At + b] = static_cast<std::uint8_t>(v >> (8 * b));
    };
    put(2, fileSize);
    // A huge colour count can point far beyond the data; 64-bit sums hold it without wrapping, and
    // the offset is then held to the file's end.
    put(10, std::min(pixels, fileSize));
    file.insert(file.end(), Dib.begin(), Dib.end());
    return file;
}

void LoadXlsImageIntoPicture(TStream& Stream, TXlsImgTypes ImgType, TPicture& Picture, bool& Handled)
{
    Handled = true;
    switch (ImgType) {
    case xli_Emf:
    case xli_Wmf:
        LoadXlsMetafileIntoPicture(Picture, Stream, ImgType, Handled);
        return;
    case xli_Jpeg: {
        TJPEGImage jpeg;
        jpeg.LoadFromStream(Stream);
        Picture.SetGraphic(&jpeg);
        return;
    }
    case xli_Png: {
        TPngImage png;
        png.LoadFromStream(Stream);
        Picture.SetGraphic(&png);
        return;
    }
    case xli_Bmp: {
        TBitmap bitmap;
        bitmap.LoadFromStream(Stream);
        Picture.SetGraphic(&bitmap);
        return;
    }
    case xli_Unknown:
        break;
    }
    // Reached by xli_Unknown and by a value that no case names; the other cases return on their
    // own.
    Handled = false;
}

} // namespace xlsAdapter
