// The export's pictures: a cell's picture or drawing, its comment, and the pictures floating
// over the sheet.
#include "spreadsheet/QuillGridExcelIO.h"

#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/FloatingPictures.h"
#include "grid/model/InterfacedCell.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PngImage.h"
#include "platform/rtl/Format.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/WorkbookPicture.h"
#include "spreadsheet/WorkbookSheetRoom.h"
#include "xlsAdapter/qorUExcelAdapter.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorUXlsImages.h"

#include <algorithm>

namespace {

// The starting size, in pixels, of a comment's box. ExportComment hands it to MeasureCommentBox
// and then to OnGetCommentBoxSize, which may replace it.
constexpr int CommentBoxHeight = 75;
constexpr int CommentBoxWidth = 130;

// A graphic as picture data a workbook holds: a PNG or a JPEG as it is, any other as a JPEG of its pixels.
ByteArray WorkbookPictureData(TGraphic& Graphic, TXlsImgTypes& Type)
{
    TMemoryStream data;
    // The type stands for two of the three branches below; only the PNG branch changes it. The
    // caller's value of Type is thus never read.
    Type = xli_Jpeg;
    if (dynamic_cast<TPngImage*>(&Graphic)) {
        Type = xli_Png;
        Graphic.SaveToStream(data);
    } else if (dynamic_cast<TJPEGImage*>(&Graphic)) {
        Graphic.SaveToStream(data);
    } else {
        // Any other graphic is drawn at its own size on a bitmap, which the JPEG encoder then
        // takes. JPEG has no alpha channel, so transparency does not survive this branch.
        TBitmap bitmap;
        bitmap.SetWidth(Graphic.Width());
        bitmap.SetHeight(Graphic.Height());
        bitmap.Canvas()->Draw(0, 0, &Graphic);
        TJPEGImage jpeg;
        jpeg.Assign(&bitmap);
        jpeg.SaveToStream(data);
    }
    // The bytes are copied out, since the stream and its buffer end with this function.
    const auto* bytes = static_cast<const std::uint8_t*>(data.Memory());
    return ByteArray(bytes, bytes + data.Size());
}

} // namespace

// Encodes the graphic and works out the size it takes in the cell, then leaves the placing to
// AddCellPicture. Both read CurrentGrid(), so ACol and ARow must be a cell of that grid, while xr
// and xc are the same cell's place in the workbook.
void TQuillGridExcelIO::ExportCellImage(TExcelFile& File, TGraphic& Graphic, int xr, int xc, int ACol, int ARow)
{
    TXlsImgTypes type = xli_Jpeg;
    ByteArray data = WorkbookPictureData(Graphic, type);
    TQuillStringGrid& g = *CurrentGrid();
    AddCellPicture(File, data, type,
                   g.GetCellGraphicExtent(ACol, ARow, g.ColWidths(ACol), g.RowHeights(ARow), 1.0), xr, xc, ACol, ARow);
}

void TQuillGridExcelIO::ExportFloatingPictures(TExcelFile& File, TQuillStringGrid& g)
{
    // A sheet of the workbook not shown keeps its pictures itself.
    const grid::TFloatingPictures& pictures = FExportingBook
                                                  ? FQuillGridWorkbook->SheetFloatingPictures(FWorkSheet - 1)
                                                  : g.FloatingPictures();
    for (const grid::TFloatingPicture& p : pictures) {
        if (!p.Picture) continue;
        // Grid cell to workbook cell: with FXlsStartRow 1 and FGridStartRow 2, a picture at grid
        // row 5 goes to row 4, and one at grid row 1 gives 0 and is skipped below.
        const int xr = p.Row + FXlsStartRow - FGridStartRow;
        const int xc = p.Col + FXlsStartCol - FGridStartCol;
        // A picture over the rows or columns left out of the save goes with them.
        if (xr < 1 || xc < 1 || xr > spreadsheet::WorkbookSheetRows || xc > spreadsheet::WorkbookSheetCols) continue;
        // One read from a workbook is saved as the file stored it; one of the program's as its graphic.
        TXlsImgTypes type = xli_Unknown;
        ByteArray data;
        // Tested before Graphic(), so that a picture with stored bytes goes out with them and its
        // own type, and is not encoded again.
        if (const auto* kept = dynamic_cast<const spreadsheet::TWorkbookPicture*>(p.Picture.get())) {
            data = kept->Bytes();
            type = kept->Type();
        } else if (p.Picture->Graphic()) {
            data = WorkbookPictureData(*p.Picture->Graphic(), type);
        } else {
            continue;
        }
        TImageProperties anchor;
        // The anchor takes vertical before horizontal: row, column, offset down, offset across,
        // height, width.
        xlsAdapter::ImageAnchorFromPixels(&File, xr, xc, p.Offset.Y, p.Offset.X, p.Size.Y, p.Size.X, anchor);
        File.AddImage(data, type, anchor, at_MoveAndDontResize);
    }
}

// Places the picture in its cell by the alignment of the cell's graphic, or at the top left when
// the cell has none. Extent is the picture's size in pixels.
void TQuillGridExcelIO::AddCellPicture(TExcelFile& File, const std::vector<std::uint8_t>& Picture, TXlsImgTypes Type,
                                       TPoint Extent, int xr, int xc, int ACol, int ARow)
{
    TQuillStringGrid& g = *CurrentGrid();
    const TPoint cell = g.CellSize(ACol, ARow);
    int dx = 1, dy = 1;
    const TCellGraphic* graphic = g.GetCellGraphic(ACol, ARow);
    const TCellHAlign ha = graphic ? graphic->CellHAlign() : haLeft;
    const TCellVAlign va = graphic ? graphic->CellVAlign() : vaTop;
    // In a cell 100 pixels wide, a picture 40 wide starts at 60 when right-aligned and at 30 when
    // centred. A centred picture as wide as the cell or wider keeps the offset of 1, as a
    // left-aligned one does. The vertical offset below follows the same rule.
    if (ha == haRight)
        dx = cell.X - Extent.X;
    else if (ha == haCenter && Extent.X < cell.X)
        dx = (cell.X - Extent.X) / 2;
    if (va == vaBottom)
        dy = cell.Y - Extent.Y;
    else if (va == vaCenter && Extent.Y < cell.Y)
        dy = (cell.Y - Extent.Y) / 2;
    TImageProperties anchor;
    xlsAdapter::ImageAnchorFromPixels(&File, xr, xc, dy, dx, Extent.Y, Extent.X, anchor);
    File.AddImage(Picture, Type, anchor, at_MoveAndDontResize);
}

// Turns each kind of cell graphic into a TGraphic for ExportCellImage. A cell without a graphic,
// or with a kind not listed, writes nothing and gives no warning; an image list or drawing object
// that cannot supply a picture adds one to FExportWarnings.
void TQuillGridExcelIO::ExportCellGraphic(TExcelFile& File, TQuillStringGrid& g, int ACol, int ARow, int xr, int xc)
{
    TCellGraphic* graphic = g.GetCellGraphic(ACol, ARow);
    if (!graphic) return;
    switch (graphic->CellType()) {
    case ctBitmap:
        if (auto* bitmap = dynamic_cast<TBitmap*>(graphic->CellBitmap())) ExportCellImage(File, *bitmap, xr, xc, ACol, ARow);
        break;
    case ctPicture:
        // A TPicture may hold no graphic, and the cell is then left without a picture.
        if (auto* picture = dynamic_cast<TPicture*>(graphic->CellBitmap()); picture && picture->Graphic())
            ExportCellImage(File, *picture->Graphic(), xr, xc, ACol, ARow);
        break;
    case ctImageList: {
        TImageList* images = g.GetCellImageList(ACol, ARow);
        const int index = graphic->CellIndex();
        // Valid indexes run from 0 to Count() - 1: with 4 images, index 4 is refused. The null
        // test must come first, as Count() is called on the list.
        if (!images || index < 0 || index >= images->Count()) {
            FExportWarnings.push_back(Format("%s!%s%d: the cell shows image %d of an image list that has none such; "
                                             "no picture was saved",
                                             {spreadsheet::SheetNameInFormulas(FExportSheetName), ColNumberToLetters(xc), xr, index}));
            break;
        }
        TBitmap bitmap;
        images->GetBitmap(index, &bitmap);
        ExportCellImage(File, bitmap, xr, xc, ACol, ARow);
        break;
    }
    case ctInterface: {
        // Drawn by the program's own code: saved as it draws the cell, at the cell's size.
        auto* drawer = dynamic_cast<IInterfacedCell*>(graphic->CellBitmap());
        const int width = g.ColWidths(ACol), height = g.RowHeights(ARow);
        // A column or row of no width or height leaves no pixels to draw on, so it ends in the
        // same warning as a missing drawer.
        if (!drawer || width <= 0 || height <= 0) {
            FExportWarnings.push_back(Format("%s!%s%d: the cell is drawn by an object that cannot draw it; no "
                                             "picture was saved",
                                             {spreadsheet::SheetNameInFormulas(FExportSheetName), ColNumberToLetters(xc), xr}));
            break;
        }
        TBitmap bitmap;
        bitmap.SetSize(width, height);
        // The background is filled first, so that pixels the drawer leaves untouched have a
        // defined colour.
        bitmap.Canvas()->FillRect(TRect{0, 0, width, height});
        // The rectangle starts at 0,0 because the bitmap holds this one cell, not the grid's
        // surface.
        drawer->Draw(*bitmap.Canvas(), TRect{0, 0, width, height}, ACol, ARow, false, g);
        ExportCellImage(File, bitmap, xr, xc, ACol, ARow);
        break;
    }
    default: break;
    }
}

void TQuillGridExcelIO::ExportComment(TExcelFile& File, TQuillStringGrid& g, int ACol, int ARow, int xr, int xc)
{
    std::string comment;
    if (!g.IsComment(ACol, ARow, comment)) return;
    const TXlsCellRange range = File.GetCellMergedBounds(xr, xc);
    int height = CommentBoxHeight, width = CommentBoxWidth;
    // Converted before measuring, so that the box is sized for the text that is saved, and the
    // event sees that text too.
    comment = CellTextForExport(comment);
    MeasureCommentBox(File, comment, width, height);
    // Called after the measuring, so the handler has the last word on the size. It takes height
    // before width, the reverse of MeasureCommentBox.
    if (OnGetCommentBoxSize) OnGetCommentBoxSize(&g, comment, height, width);
    TImageProperties anchor;
    // The box starts one row above the cell, or in row 1 for a cell of that row, and in the column
    // after the merged range: a cell in column 2 merged over columns 2 to 4 gives 2 + 2 + 1 = 5.
    xlsAdapter::ImageAnchorFromPixels(&File, std::max(xr - 1, 1), xc + (range.Right - range.Left) + 1, 8, 14, height,
                                      width, anchor);
    File.SetCellComment(xr, xc, comment, anchor);
}

// Leaves width and height as passed in, so the default box size stands unless OnGetCommentBoxSize
// changes it.
void TQuillGridExcelIO::MeasureCommentBox(TExcelFile&, const std::string&, int&, int&) {}
