// The resource records of cell graphics: each object the grid owns goes into
// the stream whole and comes back as a new object of the reading grid.
#include "grid/files/CellResources.h"

#include "grid/util/AuxLists.h"
#include "grid/util/FilePicture.h"
#include "grid/files/BinRecordValues.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Numbers.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

namespace grid::files {

namespace {

// Turns a cell's graphic into one record of the cell stream and back, with the cell type choosing
// both the record class and its single property. Writing fetches the object from the cell and
// passes its bytes, file name or list items to the record writer. Reading takes two steps:
// ReadCellResourceRecord first moves the cursor over the record and fills Record, then
// ApplyCellResource builds a new object from it and hands that to the cell. Both steps must be
// given the same cell type, as the record alone does not select the object built.
constexpr std::string_view kBitmapData = "Bitmap.Data";
constexpr std::string_view kIconData = "Icon.Data";
constexpr std::string_view kPictureData = "Picture.Data";
constexpr std::string_view kPictureFile = "Picture.Filename";
constexpr std::string_view kStrings = "Strings.Strings";

// The bytes a graphic writes through its stream form.
std::string StreamBytes(const std::function<void(TStream&)>& Write)
{
    // The bytes are gathered in memory first because a binary property puts its length before its
    // data.
    TStringStream stream;
    Write(stream);
    return stream.DataString();
}

std::vector<std::string> ListItems(const TRecordValues& V)
{
    // The writer leaves out an empty list, so a missing property means no items rather than a
    // fault.
    const TBinValue* list = V.Find(kStrings);
    if (!list) return {};
    if (list->Kind != TBinValueKind::List) V.Fail("wrong value kind of " + std::string(kStrings));
    return list->Items;
}

// Runs a graphic's own reader over record data, its errors becoming the record's.
template <typename Graphic>
std::unique_ptr<Graphic> ReadGraphic(const TRecordValues& V, std::string_view Name,
                                     void (*Read)(Graphic&, TStream&))
{
    auto graphic = std::make_unique<Graphic>();
    const std::string data = V.Binary(Name);
    // Without data the graphic stays as constructed and its reader never runs; this matches the
    // writer, which omits the property for an empty bitmap or icon.
    if (data.empty()) return graphic;
    TStringStream stream(data);
    try {
        Read(*graphic, stream);
    } catch (const Exception& E) {
        V.Fail("unreadable " + std::string(Name) + ": " + E.Message());
    }
    return graphic;
}

} // namespace

// These types must stay the same as those handled by the three switches below, or a record would
// be expected that is never written or read.
bool HasResourceRecord(TCellType Type)
{
    switch (Type) {
    case ctBitmap:
    case ctBitButton:
    case ctIcon:
    case ctRadio:
    case ctImages:
    case ctPicture:
    case ctFilePicture: return true;
    default: return false;
    }
}

void WriteCellResource(TBinRecordWriter& W, const TCellGraphic& G)
{
    switch (G.CellType()) {
    case ctBitmap:
    case ctBitButton:
        W.Begin("TGridBMPIO");
        // A missing or empty bitmap still gives a record, just without the property, so the stream
        // keeps one record for the cell.
        if (const auto* bitmap = dynamic_cast<const TBitmap*>(G.CellBitmap()); bitmap && !bitmap->Empty())
            W.Binary(kBitmapData, StreamBytes([&](TStream& S) { bitmap->WriteData(S); }));
        break;
    case ctIcon:
        W.Begin("TGridIconIO");
        if (const TIcon* icon = G.CellIcon(); icon && !icon->Empty())
            W.Binary(kIconData, StreamBytes([&](TStream& S) { icon->SaveToStream(S); }));
        break;
    case ctPicture:
        W.Begin("TGridPicIO");
        if (const auto* picture = dynamic_cast<const TPicture*>(G.CellBitmap()); picture && picture->Graphic())
            W.Binary(kPictureData, StreamBytes([&](TStream& S) { picture->WriteData(S); }));
        break;
    case ctFilePicture:
        W.Begin("TGridFilePicIO");
        if (const auto* file = dynamic_cast<const TFilePicture*>(G.CellBitmap())) W.Text(kPictureFile, file->Filename());
        break;
    case ctRadio:
    case ctImages: {
        std::vector<std::string> items;
        // The cell's one object is either strings or integers, so the two casts tell radio options
        // from image indexes; indexes 3 and 12 are saved as the texts "3" and "12".
        if (const auto* options = dynamic_cast<const TStrings*>(G.CellBitmap()))
            for (int i = 0; i < options->Count(); ++i) items.push_back(options->Strings(i));
        if (const auto* indexes = dynamic_cast<const TIntList*>(G.CellBitmap()))
            for (int i = 0; i < indexes->Count(); ++i) items.push_back(IntToStr(indexes->GetInteger(i)));
        W.Begin("TGridSLIO");
        W.List(kStrings, items);
        break;
    }
    // Leaves before End, which would otherwise put two closing zero bytes into the stream with no
    // record begun.
    default: return;
    }
    W.End();
}

void ReadCellResourceRecord(rtl::TByteCursor& Cursor, TCellType Type, TBinRecord& Record, std::size_t& Offset)
{
    std::string_view className, property;
    switch (Type) {
    case ctBitmap:
    case ctBitButton: className = "TGridBMPIO", property = kBitmapData; break;
    case ctIcon: className = "TGridIconIO", property = kIconData; break;
    case ctPicture: className = "TGridPicIO", property = kPictureData; break;
    case ctFilePicture: className = "TGridFilePicIO", property = kPictureFile; break;
    case ctRadio:
    case ctImages: className = "TGridSLIO", property = kStrings; break;
    // Nothing is read for other types: the cursor stays put and Record keeps whatever it held
    // before.
    default: return;
    }
    ReadRecordOf(Cursor, className, Offset, Record);
    TRecordValues(Record, Cursor, Offset).RequireKnown({property});
}

void ApplyCellResource(const TBinRecord& Record, rtl::TByteCursor& Cursor, std::size_t Offset, TCellGraphic& G, int Col,
                       int Row)
{
    const TRecordValues V(Record, Cursor, Offset);
    switch (G.CellType()) {
    case ctBitmap:
    case ctBitButton: {
        auto bitmap = ReadGraphic<TBitmap>(V, kBitmapData, [](TBitmap& B, TStream& S) { B.ReadData(S); });
        // The object is handed over only once fully read, so failed data leaves the cell's present
        // graphic in place and the unique_ptr frees the new one.
        G.SetCellBitmap(bitmap.release());
        break;
    }
    case ctIcon: {
        auto icon = ReadGraphic<TIcon>(V, kIconData, [](TIcon& I, TStream& S) { I.LoadFromStream(S); });
        G.SetCellIcon(icon.release());
        break;
    }
    case ctPicture: {
        auto picture = ReadGraphic<TPicture>(V, kPictureData, [](TPicture& P, TStream& S) { P.ReadData(S); });
        G.SetCellBitmap(picture.release());
        break;
    }
    case ctFilePicture: {
        auto file = std::make_unique<TFilePicture>();
        if (const std::string name = V.Text(kPictureFile); !name.empty()) {
            // The name comes from the stream: a device or a pipe would be read without end.
            std::error_code error;
            // With the error code, a path that cannot be examined gives false instead of throwing,
            // and so ends in the same record error.
            if (!std::filesystem::is_regular_file(name, error)) V.Fail("file picture \"" + name + "\" is no file");
            file->SetFilename(name);
        }
        G.SetCellBitmap(file.release());
        break;
    }
    case ctRadio: {
        auto options = std::make_unique<TStringList>();
        // An empty option keeps its place, since a list ends at a null kind byte and not at an
        // empty text: "A", "", "B" comes back as three options.
        for (const std::string& item : ListItems(V)) options->Add(item);
        G.SetCellBitmap(options.release());
        break;
    }
    case ctImages: {
        auto indexes = std::make_unique<TIntList>(Col, Row);
        for (const std::string& item : ListItems(V)) {
            int index = 0;
            // One bad item rejects the whole list: "3" followed by "x" fails before the cell is
            // given anything.
            if (!TryStrToInt(item, index)) V.Fail("image index \"" + item + "\" is no number");
            indexes->Add(index);
        }
        G.SetCellBitmap(indexes.release());
        break;
    }
    default: return;
    }
    // Reached only after a new object has been handed to the cell; a failure or another cell type
    // leaves the flag alone.
    G.SetCellCreated(true);
}

} // namespace grid::files
