// Reading the OBJ and IMDATA records of pictures older than drawings.
#include "xlsAdapter/qorUXlsOldStylePictures.h"

#include "xlsAdapter/qorUXlsImages.h"
#include "xlsAdapter/qorUXlsRecordReader.h"
#include "xlsAdapter/qorUXlsWorkSheet.h"

#include <climits>
#include <string>

namespace xlsAdapter {

namespace {

constexpr std::uint16_t IMDATA = 0x007F;
constexpr std::uint16_t PictureObject = 8;
// IMDATA's format of a device-independent bitmap.
constexpr std::uint16_t BitmapFormat = 0x09;
constexpr int ImDataHeaderSize = 8;

bool IsPictureObj(const TBaseRecord& Record)
{
    return Record.Id == xlr::OBJ && Record.DataSize() >= 6 && GetWord(Record.Data, 4) == PictureObject;
}

// The later layout starts with the common object data subrecord (ft 0x15,
// 18 bytes); the anchor is then the drawing's, not the record's.
bool HasSubrecords(const TBaseRecord& Obj)
{
    return GetWord(Obj.Data, 0) == 0x15 && GetWord(Obj.Data, 2) == 0x12;
}

} // namespace

std::vector<TOldStylePicture> OldStylePictures(const TWorkSheet& Sheet)
{
    std::vector<TOldStylePicture> pictures;
    for (const TBaseRecordList* list : {&Sheet.MiscRecords1(), &Sheet.MiscRecords2()}) {
        bool inSubstream = false;
        for (int i = 0; i < list->Count(); ++i) {
            const TBaseRecord* record = list->Items(i);
            if (record->Id == xlr::BOF)
                inSubstream = true;
            else if (record->Id == xlr::EOF_)
                inSubstream = false;
            else if (!inSubstream && IsPictureObj(*record) && i + 1 < list->Count() && list->Items(i + 1)->Id == IMDATA)
                pictures.push_back({record, list->Items(i + 1)});
        }
    }
    return pictures;
}

TClientAnchor OldStylePictureAnchor(const TBaseRecord& Obj)
{
    if (HasSubrecords(Obj))
        Obj.ReadError("the picture's place is not in the record, and no drawing gives it");
    rtl::TByteCursor r = Obj.Cursor();
    r.Seek(10);
    TClientAnchor anchor;
    anchor.Col1 = r.U16();
    anchor.Dx1 = r.U16();
    anchor.Row1 = r.U16();
    anchor.Dy1 = r.U16();
    anchor.Col2 = r.U16();
    anchor.Dx2 = r.U16();
    anchor.Row2 = r.U16();
    anchor.Dy2 = r.U16();
    return anchor;
}

void OldStylePictureData(const TBaseRecord& ImData, ByteArray& Data, TXlsImgTypes& Type)
{
    rtl::TByteCursor r = ImData.Cursor();
    const std::uint16_t format = r.U16();
    r.Skip(2); // the system it was made on
    const std::uint32_t size = r.U32();
    // The size is believed only as far as the record and its continuations hold bytes.
    std::int64_t held = ImData.DataSize() - ImDataHeaderSize;
    for (const TBaseRecord* c = ImData.Continue.get(); c && held < size; c = c->Continue.get())
        held += c->DataSize();
    if (size > held || size > static_cast<std::uint32_t>(INT_MAX))
        ImData.ReadError("the picture claims " + std::to_string(size) + " bytes, its records hold " +
                         std::to_string(held));
    ByteArray dib(size);
    const TBaseRecord* at = &ImData;
    int pos = ImDataHeaderSize;
    ReadMemAcrossContinue(at, pos, static_cast<int>(size), dib.data());
    if (format != BitmapFormat) {
        Data = std::move(dib);
        Type = xli_Unknown;
        return;
    }
    Data = BmpFileOfDib(dib);
    Type = xli_Bmp;
}

} // namespace xlsAdapter
