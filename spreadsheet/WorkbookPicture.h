// A picture read from a workbook. It floats over the cells it covers, which keep what they hold,
// drawn at the place and size the sheet gave it, and it keeps the bytes the file stored, so that a
// workbook saved from the grid holds the picture it read (a PNG the PNG it was, at its own
// resolution) at the same place and size.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graphics/Picture.h"
#include "xlsAdapter/qorUVyxDrawingTypes.h"

namespace spreadsheet {

class TWorkbookPicture final : public TPicture {
    VISTRA_CLASS(TWorkbookPicture, TPicture)

    TWorkbookPicture(std::vector<std::uint8_t> Bytes, TXlsImgTypes Type) : FBytes(std::move(Bytes)), FType(Type) {}

    const std::vector<std::uint8_t>& Bytes() const noexcept { return FBytes; }
    TXlsImgTypes Type() const noexcept { return FType; }

private:
    std::vector<std::uint8_t> FBytes;
    TXlsImgTypes FType;
};

} // namespace spreadsheet
