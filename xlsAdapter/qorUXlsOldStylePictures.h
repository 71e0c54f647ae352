// Pictures of the kind written before sheets had drawings: an OBJ record of
// a picture that holds its own anchor, followed by the IMDATA record that
// holds the picture. The sheet keeps both among its records as read and
// saves them in the same order; these functions read them for whoever shows
// or copies the picture.
#pragma once

#include "xlsAdapter/qorUVyxDrawingTypes.h"
#include "xlsAdapter/qorUXlsBaseRecords.h"

#include <vector>

class TWorkSheet;

namespace xlsAdapter {

struct TOldStylePicture {
    const TBaseRecord* Obj = nullptr;
    const TBaseRecord* ImData = nullptr;
};

// The sheet's pictures of this kind, in file order; records of embedded
// chart substreams are not the sheet's.
std::vector<TOldStylePicture> OldStylePictures(const TWorkSheet& Sheet);

// The picture's corners from 0, in the units of a drawing's anchor (1/1024
// of a column's width, 1/256 of a row's height). An OBJ record of the later
// layout holds no anchor and is refused.
TClientAnchor OldStylePictureAnchor(const TBaseRecord& Obj);

// The picture's bytes: a bitmap as a BMP file of type xli_Bmp; a picture of
// any other format as stored, of type xli_Unknown. A size past the bytes of
// the record and its CONTINUE records is refused, naming the record.
void OldStylePictureData(const TBaseRecord& ImData, ByteArray& Data, TXlsImgTypes& Type);

} // namespace xlsAdapter
