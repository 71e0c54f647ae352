// The file object's pictures and comments on the active sheet: 1-based
// rows and columns, pictures addressed by row through the by-row index.
#include "xlsAdapter/qorUXlsOldStylePictures.h"
#include "xlsAdapter/qorUXlsWorkSheet.h"
#include "xlsAdapter/qorUXlsWorkbookGlobals.h"
#include "xlsAdapter/qorUExcelRecords.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include "platform/classes/Streams.h"
#include "platform/rtl/Strings.h"

using namespace xlsAdapter;

namespace {

// Reads and changes the pictures and cell comments of the active sheet, translating between the
// caller's 1-based rows and columns and the 0-based ones the sheet keeps. Picture calls that take
// a row go through PictureIndex, which finds the drawing index with the help of RowPictures, built
// when first needed; DeleteImage and ClearImage take a drawing index directly. Image positions
// coming in are lowered by one in Shifted, and anchors going out are raised by one after they are
// read. Comment calls reach their record through NoteAt or Find. Without an active worksheet,
// reads give defaults and changes do nothing.
TImageProperties Shifted(TImageProperties P)
{
    --P.Col1;
    --P.Row1;
    --P.Col2;
    --P.Row2;
    return P;
}

} // namespace

// Files each drawing under its 1-based row, in drawing order, so a row's list holds drawing
// indexes. Drawing 4 anchored at 0-based row 9 lands under row 10.
void TXLSFile::IndexRowPictures()
{
    // Created even when there is no worksheet, so callers can dereference RowPictures right after
    // this call.
    RowPictures = std::make_unique<TRowComments>();
    if (TWorkSheet* sheet = ActiveWorkSheet())
        for (int i = 0; i < sheet->Drawing().DrawingCount(); ++i)
            RowPictures->Add(sheet->Drawing().GetDrawingRow(i) + 1, i);
}

// Turns a row and a position from 0 within it into a drawing index. If row 10 holds drawings 4 and
// 7, then (10, 1) gives 7.
int TXLSFile::PictureIndex(int Row, int aPos)
{
    // With a row of 0 or less, aPos already is a drawing index and is passed on without a range
    // check here.
    if (Row <= 0)
        return aPos;
    if (!RowPictures)
        IndexRowPictures();
    const TCommentRowPos& row = (*RowPictures)[Row];
    if (aPos < 0 || aPos >= static_cast<int>(row.size()))
        ExcelError(msg::IndexOutOfRange, aPos, "PictureIndex", 0, static_cast<int>(row.size()) - 1);
    return row[static_cast<std::size_t>(aPos)];
}

// Counts the pictures anchored in one row, or all drawings of the sheet when Row is 0 or less.
int TXLSFile::GetPicturesCount(int Row)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return 0;
    if (Row <= 0)
        return sheet->Drawing().DrawingCount();
    if (!RowPictures)
        IndexRowPictures();
    return static_cast<int>((*RowPictures)[Row].size());
}

std::string TXLSFile::GetPictureName(int Row, int aPos)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? rtl::Utf16ToUtf8(sheet->Drawing().GetDrawingName(PictureIndex(Row, aPos))) : std::string();
}

void TXLSFile::AssignPicture(int Row, int aPos, const ByteArray& Pic, TXlsImgTypes PicType)
{
    if (TWorkSheet* sheet = ActiveWorkSheet())
        sheet->Drawing().AssignDrawing(PictureIndex(Row, aPos), Pic, PicType);
}

// Sets the image data first and the anchor second; each step resolves Row and aPos by itself.
void TXLSFile::AssignPicture(int Row, int aPos, const ByteArray& Pic, TXlsImgTypes PicType,
                             const TImageProperties& Props, TVyxAnchorType Anchor)
{
    AssignPicture(Row, aPos, Pic, PicType);
    AssignPictureProperties(Row, aPos, Props, Anchor);
}

void TXLSFile::AssignPictureProperties(int Row, int aPos, const TImageProperties& Props, TVyxAnchorType Anchor)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return;
    // Subscripted by Anchor, so the values of TVyxAnchorType must stay within 0 to 2 and in step
    // with this list.
    const std::uint16_t flags[] = {0, 2, 3};
    const TImageProperties p = Shifted(Props);
    // Keeps just the low 16 bits, so rows and columns must be 1 or more: a 0 is shifted to -1 and
    // would be stored as 65535.
    auto w = [](std::int32_t v) { return static_cast<std::uint16_t>(v); };
    const TClientAnchor anchor{flags[Anchor], w(p.Col1), w(p.dx1), w(p.Row1), w(p.dy1),
                               w(p.Col2),     w(p.dx2),  w(p.Row2), w(p.dy2)};
    sheet->Drawing().SetAnchor(PictureIndex(Row, aPos), anchor, sheet);
}

// Writes the image bytes to Pic when one is given. PicType is set only along with the data, so a
// null Pic leaves the caller's value as it was.
void TXLSFile::GetPicture(int Row, int aPos, TStream* Pic, TXlsImgTypes& PicType, TClientAnchor& Anchor)
{
    Anchor = {};
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return;
    // Resolved before any output, so a bad position throws while Pic is still untouched.
    const int index = PictureIndex(Row, aPos);
    if (Pic) {
        ByteArray data;
        sheet->Drawing().GetDrawingFromStream(index, data, PicType);
        Pic->WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    }
    Anchor = sheet->Drawing().GetAnchor(index);
    ++Anchor.Col1;
    ++Anchor.Col2;
    ++Anchor.Row1;
    ++Anchor.Row2;
}

std::vector<TClientAnchor> TXLSFile::GetLinkedPictureAnchors()
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return {};
    // These are copies, so raising their cells below does not move the sheet's own anchors.
    std::vector<TClientAnchor> anchors = sheet->Drawing().LinkedPictureAnchors();
    for (TClientAnchor& anchor : anchors) {
        ++anchor.Col1;
        ++anchor.Col2;
        ++anchor.Row1;
        ++anchor.Row2;
    }
    return anchors;
}

int TXLSFile::GetOldStylePicturesCount()
{
    TWorkSheet* sheet = ActiveWorkSheet();
    return sheet ? static_cast<int>(OldStylePictures(*sheet).size()) : 0;
}

// Here aPos counts from 0 in the list that OldStylePictures gathers anew on each call; it is not a
// drawing index, and rows play no part.
void TXLSFile::GetOldStylePicture(int aPos, TStream* Pic, TXlsImgTypes& PicType, TClientAnchor& Anchor)
{
    Anchor = {};
    PicType = xli_Unknown;
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return;
    const std::vector<TOldStylePicture> pictures = OldStylePictures(*sheet);
    if (aPos < 0 || aPos >= static_cast<int>(pictures.size()))
        ExcelError(msg::IndexOutOfRange, aPos, "PictureIndex", 0, static_cast<int>(pictures.size()) - 1);
    const TOldStylePicture& picture = pictures[static_cast<std::size_t>(aPos)];
    Anchor = OldStylePictureAnchor(*picture.Obj);
    ++Anchor.Col1;
    ++Anchor.Col2;
    ++Anchor.Row1;
    ++Anchor.Row2;
    if (Pic) {
        ByteArray data;
        OldStylePictureData(*picture.ImData, data, PicType);
        Pic->WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    }
}

// Index is a drawing index over the whole sheet, not a position in a row. On a sheet without
// drawings every value throws.
void TXLSFile::DeleteImage(int Index)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return;
    const int count = sheet->Drawing().DrawingCount();
    if (Index < 0 || Index >= count)
        ExcelError(msg::IndexOutOfRange, Index, "ImageIndex", 0, count - 1);
    sheet->Drawing().DeleteImage(Index);
}

void TXLSFile::ClearImage(int Index)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return;
    const int count = sheet->Drawing().DrawingCount();
    if (Index < 0 || Index >= count)
        ExcelError(msg::IndexOutOfRange, Index, "ImageIndex", 0, count - 1);
    sheet->Drawing().ClearImage(Index);
}

void TXLSFile::AddImage(const ByteArray& Data, TXlsImgTypes DataType, const TImageProperties& Properties,
                        TVyxAnchorType Anchor)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return;
    // The workbook's drawing group and the sheet's slot for objects are made ready before the
    // picture is added.
    Workbook().Globals().DrawingGroup().EnsureDwgGroup();
    sheet->EnsureObjectsSlot();
    sheet->Drawing().AddImage(Data, DataType, Shifted(Properties), Anchor, sheet);
    IsFileModified = true;
}

// ---------------------------------------------------------------------------

int TXLSFile::GetCommentsCount(int Row)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    const TNoteRecordList* row = sheet ? sheet->Notes().Row(Row - 1) : nullptr;
    return row ? row->Count() : 0;
}

namespace {
// Gives null without a worksheet and for a row that has no note list, which callers answer with a
// default. A bad aPos throws only when the row has a list.
TNoteRecord* NoteAt(TWorkSheet* Sheet, int Row, int aPos)
{
    const TNoteRecordList* row = Sheet ? Sheet->Notes().Row(Row - 1) : nullptr;
    if (!row)
        return nullptr;
    if (aPos < 0 || aPos >= row->Count())
        ExcelError(msg::IndexOutOfRange, aPos, "CommentIndex", 0, row->Count() - 1);
    return row->Items(aPos);
}
} // namespace

std::string TXLSFile::GetCommentText(int Row, int aPos)
{
    TNoteRecord* note = NoteAt(ActiveWorkSheet(), Row, aPos);
    return note ? rtl::Utf16ToUtf8(note->Text()) : std::string();
}

int TXLSFile::GetCommentColumn(int Row, int aPos)
{
    TNoteRecord* note = NoteAt(ActiveWorkSheet(), Row, aPos);
    return note ? note->Column() + 1 : 1;
}

void TXLSFile::AssignComment(int Row, int aPos, std::string_view Comment)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    TNoteRecord* note = NoteAt(sheet, Row, aPos);
    if (!note)
        return;
    // An empty text deletes the note instead of storing a blank one.
    if (Comment.empty())
        sheet->Notes().Delete(Row - 1, aPos);
    else
        note->SetText(rtl::Utf8ToUtf16(Comment));
    IsFileModified = true;
}

std::string TXLSFile::GetCellComment(int Row, int Col)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    int index = 0;
    const TNoteRecord* note = sheet ? sheet->Notes().Find(Row - 1, Col - 1, index) : nullptr;
    return note ? rtl::Utf16ToUtf8(note->Text()) : std::string();
}

// Properties serve only to place a new comment; when the cell already has a note they are not
// used.
void TXLSFile::SetCellComment(int Row, int Col, std::string_view Value, const TImageProperties& Properties)
{
    TWorkSheet* sheet = ActiveWorkSheet();
    if (!sheet)
        return;
    int index = 0;
    // Find also reports the note's position within its row through index, which Delete needs.
    if (TNoteRecord* note = sheet->Notes().Find(Row - 1, Col - 1, index)) {
        if (Value.empty())
            sheet->Notes().Delete(Row - 1, index);
        else
            note->SetText(rtl::Utf8ToUtf16(Value));
    } else if (!Value.empty()) {
        Workbook().Globals().DrawingGroup().EnsureDwgGroup();
        sheet->EnsureObjectsSlot();
        sheet->Notes().AddNewComment(Row - 1, Col - 1, rtl::Utf8ToUtf16(Value), sheet->Drawing(), Shifted(Properties),
                                     sheet);
    }
    IsFileModified = true;
}
