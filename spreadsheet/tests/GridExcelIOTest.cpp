// The workbook bridge: its option rules, and grids that travel to .xls and
// back, checked by independent readers (xlrd, LibreOffice).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "grid/QuillGrid.h"
#include "grid/base/GridUndoRedo.h"
#include "grid/base/tests/GridPicture.h"
#include "grid/model/InterfacedCell.h"
#include "grid/settings/GridSettings.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PngImage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/VirtualKeys.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/WorkbookCellValues.h"
#include "spreadsheet/WorkbookFormatValues.h"
#include "testsupport/Peers.h"
#include "testsupport/TempFolder.h"
#include "xlsAdapter/qorUXlsImages.h"
#include "xlsAdapter/qorXLSAdapter.h"
#include "TestPaths.h"

using testsupport::RunCommand;
using testsupport::TempFolder;

namespace {

std::string Peer(const std::string& Args)
{
    std::string out;
    EXPECT_EQ(0, RunCommand("/usr/bin/python3 " VISTRA_TEST_DATA "/bridge/xlrd-cells.py " + Args, &out)) << out;
    return out;
}

// The first sheet as LibreOffice shows it, as CSV: the values, or with AsShown the texts its
// cells show in their formats.
std::string LibreOfficeCsv(const TempFolder& Dir, const std::string& Xls, bool AsShown = false)
{
    std::string out;
    const std::string filter = AsShown ? "'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false'"
                                       : "csv";
    EXPECT_EQ(0, RunCommand(testsupport::LibreOffice(Dir.Path()) + " --convert-to " + filter + " --outdir " +
                                Dir.Path() + "lo " + Xls,
                            &out))
        << out;
    std::string name = Xls.substr(Xls.rfind('/') + 1);
    return testsupport::ReadFile(Dir.Path() + "lo/" + name.substr(0, name.rfind('.')) + ".csv");
}

// Each sheet as LibreOffice shows it, as CSV, by the sheet's name.
std::map<std::string, std::string> LibreOfficeCsvPerSheet(const TempFolder& Dir, const std::string& Xls)
{
    std::string out;
    EXPECT_EQ(0, RunCommand(testsupport::LibreOffice(Dir.Path()) +
                                " --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,"
                                "false,-1' --outdir " + Dir.Path() + "lo " + Xls,
                            &out))
        << out;
    std::string name = Xls.substr(Xls.rfind('/') + 1);
    const std::string prefix = name.substr(0, name.rfind('.')) + "-";
    std::map<std::string, std::string> sheets;
    for (const auto& entry : std::filesystem::directory_iterator(Dir.Path() + "lo")) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with(prefix) && file.ends_with(".csv"))
            sheets[file.substr(prefix.size(), file.size() - prefix.size() - 4)] = testsupport::ReadFile(entry.path().string());
    }
    return sheets;
}

// A grid of class TGrid without fixed rows or columns inside Form, for what it shows on screen.
template <class TGrid>
TGrid& GridOnForm(TForm& Form)
{
    Form.SetBounds(0, 0, 600, 400);
    auto* grid = new TGrid(&Form);
    grid->SetParent(&Form);
    grid->SetBounds(0, 0, 560, 340);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    return *grid;
}

std::string GridText(TQuillStringGrid& Grid)
{
    std::string all;
    for (int r = 0; r < Grid.RowCount(); ++r) {
        for (int c = 0; c < Grid.ColCount(); ++c) all += Grid.Cells(c, r) + (c + 1 < Grid.ColCount() ? "," : "");
        all += "\n";
    }
    return all;
}

// A workbook whose sheets are spreadsheet grids, computed again when shown, as its
// application does.
class TSpreadBook : public TQuillGridWorkbook {
public:
    using TQuillGridWorkbook::TQuillGridWorkbook;

protected:
    TClass GetGridClass() override { return TQuillSpreadGrid::StaticClass(); }
    void ActiveSheetChanged() override
    {
        if (auto* live = dynamic_cast<TQuillSpreadGrid*>(Grid())) live->Recalc();
    }
};

class GridExcelIOTest : public testing::Test {
protected:
    void SetUp() override
    {
        Grid = std::make_unique<TQuillStringGrid>(nullptr);
        IO = std::make_unique<TQuillGridExcelIO>(nullptr);
        IO->SetQuillStringGrid(Grid.get());
        IO->SetGridStartRow(0);
        IO->SetGridStartCol(0);
        Grid->SetFixedRows(0);
        Grid->SetFixedCols(0);
    }

    // Writes a one-sheet workbook of the engine's own to File, its cells set by Fill.
    static void WriteWorkbook(const std::string& File, const std::function<void(TXLSFile&)>& Fill)
    {
        TXLSFile out(nullptr);
        out.Connect();
        out.NewFile(1);
        Fill(out);
        out.Save(false, File, nullptr, nullptr, nullptr);
    }

    // Texts, a number, a date, a formula, a merged block, colours, a border and a picture.
    void FillSample()
    {
        Grid->SetColCount(4);
        Grid->SetRowCount(4);
        Grid->SetCells(0, 0, "City");
        Grid->SetCells(1, 0, "Count");
        Grid->SetCells(0, 1, "Ghent");
        Grid->SetCells(1, 1, "12.5");
        Grid->SetCells(0, 2, "Leuven");
        Grid->SetCells(1, 2, "30");
        Grid->SetCells(1, 3, "=SUM(B2:B3)");
        Grid->SetCells(2, 0, "merged title");
        Grid->MergeCells(2, 0, 2, 1);
        Grid->SetFontColors(0, 1, clRed);
        Grid->SetFontStyles(0, 0, TFontStyles{fsBold});
        Grid->SetColors(0, 2, clYellow);
        Grid->SetColWidths(0, 64);
        Grid->SetRowHeights(0, 19);
        Grid->OnGetCellBorder = [](TObject*, int ARow, int ACol, TPen* Pen, TCellBorders& Borders) {
            if (ARow == 1 && ACol == 1) {
                Borders.Include(cbBottom);
                Pen->SetColor(clBlue);
            }
        };
        TBitmap pixels;
        pixels.SetWidth(8);
        pixels.SetHeight(6);
        pixels.Canvas()->Brush()->SetColor(clGreen);
        pixels.Canvas()->FillRect(TRect{0, 0, 8, 6});
        TPngImage png;
        png.Assign(&pixels);
        Grid->CreatePicture(3, 2, false, noStretch, 0, haLeft, vaTop)->SetGraphic(&png);
    }

    std::unique_ptr<TQuillStringGrid> Grid;
    std::unique_ptr<TQuillGridExcelIO> IO;
};

} // namespace

TEST_F(GridExcelIOTest, PropertiesAndOptionsKeepTheirRules)
{
    TQuillGridExcelIO fresh(nullptr);
    EXPECT_EQ(fresh.GridStartRow(), 1);
    EXPECT_EQ(fresh.Zoom(), 100);
    EXPECT_TRUE(fresh.ZoomSaved());
    EXPECT_TRUE(fresh.AutoResizeGrid());
    EXPECT_FALSE(fresh.Options().ImportCellProperties());
    EXPECT_FALSE(fresh.Options().ExportRawRTF());
    EXPECT_EQ(fresh.Options().ExportOverwrite(), omNever);
    EXPECT_EQ(fresh.Options().ExportOverwriteMessage(), "File %s already exists\rOk to overwrite ?");

    struct Case {
        void (TQuillGridExcelIO::*Set)(int);
        int (TQuillGridExcelIO::*Get)() const;
        int In, Out;
    } cases[] = {
        {&TQuillGridExcelIO::SetGridStartRow, &TQuillGridExcelIO::GridStartRow, -5, 1},
        {&TQuillGridExcelIO::SetGridStartRow, &TQuillGridExcelIO::GridStartRow, 0, 0},
        {&TQuillGridExcelIO::SetGridStartCol, &TQuillGridExcelIO::GridStartCol, -1, 1},
        {&TQuillGridExcelIO::SetXlsStartRow, &TQuillGridExcelIO::XlsStartRow, 0, 1},
        {&TQuillGridExcelIO::SetXlsStartCol, &TQuillGridExcelIO::XlsStartCol, 3, 3},
        {&TQuillGridExcelIO::SetZoom, &TQuillGridExcelIO::Zoom, 5, 10},
        {&TQuillGridExcelIO::SetZoom, &TQuillGridExcelIO::Zoom, 1000, 400},
    };
    for (const Case& c : cases) {
        (fresh.*c.Set)(c.In);
        EXPECT_EQ((fresh.*c.Get)(), c.Out) << c.In;
    }
    fresh.SetVersion("9");
    EXPECT_EQ(fresh.Version(), "3.4.1");

    // Assign copies the import switches only.
    TSARNIOOptions other;
    other.SetImportCellProperties(true);
    other.SetImportFormulas(false);
    other.SetExportFormulas(false);
    other.SetImportLockedCellsAsReadonly(true);
    fresh.Options().Assign(&other);
    EXPECT_TRUE(fresh.Options().ImportCellProperties());
    EXPECT_TRUE(fresh.Options().ImportFormulas());
    EXPECT_TRUE(fresh.Options().ExportFormulas());
    EXPECT_FALSE(fresh.Options().ImportLockedCellsAsReadonly());

    // A grid or a workbook, never both; a freed grid is let go.
    TQuillGridWorkbook book(nullptr);
    {
        TQuillStringGrid grid(nullptr);
        fresh.SetQuillGridWorkbook(&book);
        fresh.SetQuillStringGrid(&grid);
        EXPECT_EQ(fresh.QuillGridWorkbook(), nullptr);
        EXPECT_EQ(fresh.CurrentGrid(), &grid);
    }
    EXPECT_EQ(fresh.QuillStringGrid(), nullptr);
    EXPECT_THROW(
        {
            try {
                fresh.XLSImport("/nonexistent.xls");
            } catch (const Exception& e) {
                EXPECT_STREQ(e.what(), "There is no QuillStringGrid assigned to this component");
                throw;
            }
        },
        Exception);
    fresh.SetQuillGridWorkbook(&book);
    EXPECT_EQ(fresh.CurrentGrid(), book.Grid());
}

TEST_F(GridExcelIOTest, ExportedGridReadsTheSameInXlrdAndLibreOffice)
{
    REQUIRE_PEER("python3-xlrd");
    REQUIRE_PEER("libreoffice");
    FillSample();
    TempFolder dir;
    const std::string file = dir / "sample.xls";
    IO->XLSExport(file);

    const std::string seen = Peer(file);
    EXPECT_NE(seen.find("0,0 text City | bold Tahoma"), std::string::npos) << seen;
    EXPECT_NE(seen.find("1,0 text Ghent | Tahoma FF0000"), std::string::npos) << seen;
    EXPECT_NE(seen.find("1,1 number 12.5"), std::string::npos) << seen;
    EXPECT_NE(seen.find("2,0 text Leuven | Tahoma 000000 | fill FFFF00"), std::string::npos) << seen;
    // The bottom border of B2 shows as the top border of B3 too.
    EXPECT_NE(seen.find("1,1 number 12.5 | Tahoma 000000 | fill - | borders 0010"), std::string::npos) << seen;
    EXPECT_NE(seen.find("2,1 number 30.0 | Tahoma 000000 | fill - | borders 1000"), std::string::npos) << seen;
    EXPECT_NE(seen.find("merged 0:0 2:3"), std::string::npos) << seen;
    EXPECT_NE(seen.find("row0 height 255 col0 width 2267"), std::string::npos) << seen;

    const std::string csv = LibreOfficeCsv(dir, file);
    EXPECT_EQ(csv, "City,Count,merged title\nGhent,12.5,\nLeuven,30,\n,42.5,\n");

    // The picture went in as PNG data: reading our file back gives one picture of its size.
    TXLSFile back(nullptr);
    back.Connect();
    back.OpenFile(file);
    ASSERT_EQ(back.GetPicturesCount(-1), 1);
    TMemoryStream data;
    TXlsImgTypes type = xli_Unknown;
    TClientAnchor anchor;
    back.GetPicture(-1, 0, &data, type, anchor);
    EXPECT_EQ(type, xli_Png);
    EXPECT_EQ(anchor.Col1, 4);
    EXPECT_EQ(anchor.Row1, 3);
}

// A comment is written with its cell, an empty one included, and a rotated text keeps its angle;
// cells beside them, with neither, have none.
TEST_F(GridExcelIOTest, CommentsAndRotationsAreWrittenWithTheirCells)
{
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetCells(0, 0, "noted");
    Grid->AddComment(0, 0, "checked twice");
    Grid->AddComment(2, 2, "left blank on purpose");
    Grid->SetCells(1, 1, "tilted");
    Grid->SetRotated(1, 1, 45);
    Grid->SetCells(1, 0, "plain");
    TempFolder dir;
    const std::string file = dir / "notes.xls";
    IO->XLSExport(file);

    TXLSFile back(nullptr);
    back.Connect();
    back.OpenFile(file);
    EXPECT_EQ(back.GetCellComment(1, 1), "checked twice");
    EXPECT_EQ(back.GetCellComment(3, 3), "left blank on purpose");
    EXPECT_EQ(back.GetCellComment(1, 2), "");
    EXPECT_EQ(back.GetFormatList(back.GetCellFormat(2, 2)).Rotation, 45);
    EXPECT_EQ(back.GetFormatList(back.GetCellFormat(1, 2)).Rotation, 0);
}

// Typed texts in a string grid (numbers in several looks, dates, times, Booleans and
// texts, the looks changing from cell to cell) give the recorded workbook byte for byte.
TEST_F(GridExcelIOTest, TypedCellsGiveTheRecordedWorkbook)
{
    const char* const texts[] = {"12.5",   "North", "2024-03-05", "35%", "$1,234.50", "3/4/2011", "10:15", "TRUE",
                                 "Item 7", "1e5",   "007",        "-0.25", "4.7.2023", "x:y",      "a-b",   "1.2.3"};
    Grid->SetColCount(8);
    Grid->SetRowCount(40);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 8; ++c) Grid->SetCells(c, r, texts[(r * 3 + c) % std::size(texts)]);
    TempFolder dir;
    const std::string file = dir / "typed.xls";
    IO->XLSExport(file);
    TMemoryStream written, recorded;
    written.LoadFromFile(file);
    recorded.LoadFromFile(VISTRA_TEST_DATA "/bridge/typed-cells.xls");
    EXPECT_TRUE(recorded.Bytes() == written.Bytes()) << file << " differs from the recorded typed-cells.xls";
}

TEST_F(GridExcelIOTest, WorkbookMadeByLibreOfficeImportsWithTheSameCells)
{
    REQUIRE_PEER("libreoffice");
    TempFolder dir;
    testsupport::WriteFile(dir / "made.csv", "Name,Street,Number\nAnn,Main St,12\nBob,\"Long, Road\",7.5\n");
    std::string out;
    ASSERT_EQ(0, RunCommand(testsupport::LibreOffice(dir.Path()) +
                                " --convert-to xls:\"MS Excel 97\" --infilter=CSV:44,34,76,1 --outdir " + dir.Path() +
                                " " + (dir / "made.csv"),
                            &out))
        << out;
    Grid->SetRowCount(100);
    IO->XLSImport(dir / "made.xls");
    EXPECT_EQ(Grid->RowCount(), 3);
    EXPECT_EQ(GridText(*Grid), "Name,Street,Number\nAnn,Main St,12\nBob,Long, Road,7.5\n");
    ASSERT_EQ(IO->SheetNamesCount(), 1);
    EXPECT_EQ(IO->GetSheetNames(0), "made");
}

TEST_F(GridExcelIOTest, RoundTripKeepsTextsSizesMergesPicturesAndLooks)
{
    FillSample();
    TempFolder dir;
    const std::string file = dir / "round.xls";
    IO->XLSExport(file);

    TQuillStringGrid back(nullptr);
    back.SetFixedRows(0);
    back.SetFixedCols(0);
    IO->SetQuillStringGrid(&back);
    IO->Options().SetImportCellProperties(true);
    IO->XLSImport(file);
    EXPECT_EQ(back.Cells(0, 0), "City");
    EXPECT_EQ(back.Cells(1, 1), "12.5");
    EXPECT_EQ(back.Cells(1, 3), "=SUM(B2:B3)");
    EXPECT_EQ(back.RowHeights(0), 19);
    EXPECT_EQ(back.ColWidths(0), 64);
    EXPECT_EQ(back.FontColors(0, 1), clRed);
    EXPECT_EQ(back.Colors(0, 2), clYellow);
    EXPECT_TRUE(back.FontStyles(0, 0).Contains(fsBold));
    EXPECT_TRUE(back.IsMergedCell(2, 0));
    // Read back, the cell's picture floats where the cell drew it, at its size.
    ASSERT_EQ(back.FloatingPictures().size(), 1u);
    const grid::TFloatingPicture& picture = back.FloatingPictures()[0];
    EXPECT_EQ((TPoint{picture.Col, picture.Row}), (TPoint{3, 2}));
    EXPECT_EQ(picture.Size, (TPoint{8, 6}));
}

// A column formatted in the workbook covers every row: its empty cells, which the file does not
// store, show its fill and are as locked as it is, and a save keeps the column's format.
TEST_F(GridExcelIOTest, AFormattedColumnsEmptyCellsShowItsFillAndLockedState)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    TempFolder dir;
    const std::string made = dir / "columns.xls";
    // Column B yellow and locked, column C unlocked and empty, column F yellow past the last
    // column that stores a cell; the sheet's default cells are locked.
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import sys, xlwt\n"
                            "b = xlwt.Workbook(); s = b.add_sheet('S')\n"
                            "s.col(1).set_style(xlwt.easyxf('pattern: pattern solid, fore_colour yellow'))\n"
                            "s.col(5).set_style(xlwt.easyxf('pattern: pattern solid, fore_colour yellow'))\n"
                            "s.col(2).set_style(xlwt.easyxf('protection: cell_locked false'))\n"
                            "s.write(0, 0, 'a'); s.write(0, 1, 'b'); s.write(0, 3, 'd'); s.write(3, 0, 4)\n"
                            "b.save(sys.argv[1])\" " + made));
    TForm form(nullptr);
    auto* sheet = &GridOnForm<TQuillStringGrid>(form);
    IO->SetQuillStringGrid(sheet);
    IO->Options().SetImportCellProperties(true);
    IO->Options().SetImportLockedCellsAsReadonly(true);
    IO->XLSImport(made);
    form.Show();
    form.PaintNow();
    ASSERT_EQ(sheet->RowCount(), 4);
    ASSERT_EQ(sheet->ColCount(), 4);

    const auto yellowShare = [&](int ACol, int ARow) {
        const std::vector<std::uint32_t> cell = GridCellPixels(form, *sheet, ACol, ARow);
        return static_cast<double>(std::count(cell.begin(), cell.end(), 0xFFFF00u)) / static_cast<double>(cell.size());
    };
    EXPECT_GT(yellowShare(1, 2), 0.5) << "an empty cell of the column";
    EXPECT_EQ(yellowShare(1, 0), 0) << "a stored cell of the column has a format of its own";
    EXPECT_EQ(yellowShare(0, 2), 0) << "a cell of another column";
    EXPECT_TRUE(sheet->ReadOnly(1, 2));
    EXPECT_FALSE(sheet->ReadOnly(2, 2)) << "the unlocked column";
    EXPECT_TRUE(sheet->ReadOnly(0, 2)) << "the sheet's default cells are locked";
    EXPECT_EQ(sheet->GetGridObject(1, 3), nullptr) << "an empty cell takes its column's look, not one of its own";

    const std::string saved = dir / "saved.xls";
    IO->Options().SetExportReadonlyCellsAsLocked(true);
    IO->XLSExport(saved);
    std::string read;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import sys, xlrd\n"
                            "b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)\n"
                            "for c in (1, 2):\n"
                            "    x = b.xf_list[s.colinfo_map[c].xf_index]\n"
                            "    fill = b.colour_map[x.background.pattern_colour_index] if x.background.fill_pattern else None\n"
                            "    print(c, fill, x.protection.cell_locked)\" " +
                                saved,
                            &read))
        << read;
    EXPECT_EQ(read, "1 (255, 255, 0) 1\n2 None 0\n");

    sheet->SetColCount(6);
    EXPECT_EQ(sheet->Colors(5, 2), sheet->Colors(1, 2))
        << "a column past the grid's shows its look once the grid has it";
}

// Fonts, row heights and column widths read and saved again by one bridge keep their sizes, save
// after save: the whole points exactly, a size between two points as the file had it where no
// other size of the file is read as the same point, and the nearer point where one is (8.5
// beside 8).
TEST_F(GridExcelIOTest, SavingAgainKeepsFontSizesRowHeightsAndColumnWidths)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    const struct {
        std::string Made, Saved; // font heights in twips, by row
    } cases[] = {
        {"160, 170, 180, 200, 220, 255, 280, 400", "160, 160, 180, 200, 220, 255, 280, 400"},
        {"170, 200, 255, 290", "170, 200, 255, 290"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Made);
        TempFolder dir;
        const std::string made = dir / "sizes.xls";
        // Row 1 is 310 twips high and column B 3000 units wide, both between two pixels.
        ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import sys, xlwt\n"
                                "b = xlwt.Workbook(); s = b.add_sheet('S')\n"
                                "for r, t in enumerate([" + c.Made + "]):\n"
                                "    f = xlwt.Font(); f.height = t; x = xlwt.XFStyle(); x.font = f\n"
                                "    s.write(r, 0, 'size', x)\n"
                                "s.write(0, 1, 'wide'); s.col(1).width = 3000\n"
                                "s.row(1).height_mismatch = True; s.row(1).height = 310\n"
                                "b.save(sys.argv[1])\" " + made));
        TForm form(nullptr);
        auto* sheet = &GridOnForm<TQuillStringGrid>(form);
        IO->SetQuillStringGrid(sheet);
        IO->Options().SetImportCellProperties(true);

        std::string opened = made;
        std::string firstSave;
        for (const char* save : {"once.xls", "twice.xls"}) {
            IO->XLSImport(opened);
            opened = dir / save;
            IO->XLSExport(opened);
            std::string seen;
            ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import sys, xlrd\n"
                                    "b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)\n"
                                    "print(', '.join(str(b.font_list[b.xf_list[s.cell_xf_index(r, 0)].font_index].height)"
                                    " for r in range(s.nrows)))\n"
                                    "print(s.rowinfo_map[1].height, s.colinfo_map[1].width)\" " + opened,
                                    &seen))
                << seen;
            EXPECT_EQ(seen.substr(0, seen.find('\n')), c.Saved) << save;
            // A height or width read to the nearest pixel may change once, never again.
            if (firstSave.empty())
                firstSave = seen;
            else
                EXPECT_EQ(seen, firstSave);
        }
    }
}

// A cell showing an image of the grid's image list, and one the program draws, are saved as
// pictures; an image the list does not have is named in a warning.
TEST_F(GridExcelIOTest, ListImagesAndCellsDrawnByTheProgramAreSavedAsPictures)
{
    TImageList images(8, 6);
    TBitmap green;
    green.SetSize(8, 6);
    green.Canvas()->Brush()->SetColor(clGreen);
    green.Canvas()->FillRect(TRect{0, 0, 8, 6});
    images.Add(&green, nullptr);
    struct TDrawer : TPersistent, IInterfacedCell {
        void Draw(TCanvas& Canvas, const TRect& Rect, int, int, bool, TQuillStringGrid&) override
        {
            Canvas.Brush()->SetColor(clRed);
            Canvas.FillRect(Rect);
        }
        int GetWidth() override { return 0; }
        int GetHeight() override { return 0; }
        bool DrawsBeforeText() override { return false; }
    } drawer;
    Grid->SetColCount(3);
    Grid->SetRowCount(1);
    Grid->SetGridImages(&images);
    const rtl::ScopeExit unlist([&] { Grid->SetGridImages(nullptr); });
    Grid->AddImageIdx(0, 0, 0, haLeft, vaTop);
    Grid->AddInterfacedCell(1, 0, &drawer);
    Grid->AddImageIdx(2, 0, 5, haLeft, vaTop);
    TempFolder dir;
    const std::string file = dir / "drawn.xls";
    IO->XLSExport(file);

    TXLSFile in(nullptr);
    in.Connect();
    in.OpenFile(file);
    EXPECT_EQ(in.GetPicturesCount(-1), 2);
    ASSERT_EQ(IO->ExportWarnings().size(), 1u);
    EXPECT_NE(IO->ExportWarnings()[0].find("C1: the cell shows image 5"), std::string::npos) << IO->ExportWarnings()[0];
}

TEST_F(GridExcelIOTest, SheetChoiceErrorsNameTheSheetOrTheRange)
{
    FillSample();
    TempFolder dir;
    const std::string file = dir / "one.xls";
    IO->XLSExport(file, "Data");
    const auto message = [&](auto call) {
        try {
            call();
        } catch (const Exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { IO->XLSImport(file, 5); }),
              "The index \"5\" of the property \"ActiveSheet\" is not in the range 1-1");
    EXPECT_EQ(message([&] { IO->XLSImport(file, std::string("Nope")); }), "Invalid sheet name: \"Nope\"");
    EXPECT_EQ(message([&] { IO->XLSImport(file, std::string()); }), "Invalid sheet name: \"\"");
    EXPECT_EQ(message([&] { IO->XLSImport(file, std::string("data")); }), "no error");
    IO->LoadSheetNames(file);
    EXPECT_EQ(IO->GetSheetNames(0), "Data");
}

namespace {

// Counts the workbook files the bridge asks for and how often they are opened.
class TCountingAdapter : public TExcelAdapter {
public:
    using TExcelAdapter::TExcelAdapter;
    std::unique_ptr<TExcelFile> GetWorkbook() override
    {
        ++Made;
        return std::make_unique<TCountedFile>(Opened);
    }
    int Made = 0;
    int Opened = 0;

private:
    class TCountedFile : public TXLSFile {
    public:
        explicit TCountedFile(int& Opened) : TXLSFile(nullptr), FOpened(Opened) {}
        void OpenFile(const TFileName& FileName) override
        {
            ++FOpened;
            TXLSFile::OpenFile(FileName);
        }

    private:
        int& FOpened;
    };
};

} // namespace

// However many sheets a workbook has, reading every sheet opens the file once: each grid takes
// its sheet as an import of that sheet alone gives it, and a sheet given no grid is left out.
TEST_F(GridExcelIOTest, EverySheetIsReadFromOneOpeningOfTheFile)
{
    constexpr int Sheets = 40;
    TempFolder dir;
    const std::string file = dir / "many.xls";
    {
        TXLSFile out(nullptr);
        out.Connect();
        out.NewFile(Sheets);
        for (int k = 1; k <= Sheets; ++k) {
            out.SetActiveSheet(k);
            out.SetActiveSheetName("Part" + std::to_string(k));
            out.SetCellValue(1, 1, Variant(k));
            out.SetCellValue(k % 3 + 2, 2, Variant("sheet " + std::to_string(k)));
        }
        out.Save(false, file, nullptr, nullptr, nullptr);
    }
    TCountingAdapter adapter(nullptr);
    IO->SetAdapter(&adapter);
    std::vector<std::string> names;
    std::map<int, std::unique_ptr<TQuillStringGrid>> grids;
    IO->XLSImportSheets(file, [&](int Sheet, const std::string& Name) -> TQuillStringGrid* {
        names.push_back(Name);
        if (Sheet == 1) return nullptr;
        auto& grid = grids[Sheet] = std::make_unique<TQuillStringGrid>(nullptr);
        grid->SetFixedRows(0);
        grid->SetFixedCols(0);
        return grid.get();
    });
    EXPECT_EQ(adapter.Made, 1);
    EXPECT_EQ(adapter.Opened, 1);
    ASSERT_EQ(names.size(), static_cast<size_t>(Sheets));
    EXPECT_EQ(names.front(), "Part1");
    EXPECT_EQ(names.back(), "Part40");
    ASSERT_EQ(IO->SheetNamesCount(), Sheets);
    EXPECT_EQ(IO->GetSheetNames(Sheets - 1), "Part40");
    EXPECT_EQ(grids.size(), static_cast<size_t>(Sheets - 1));
    EXPECT_FALSE(grids.contains(1));
    for (const int sheet : {0, 2, Sheets - 1}) {
        TQuillStringGrid alone(nullptr);
        alone.SetFixedRows(0);
        alone.SetFixedCols(0);
        IO->SetQuillStringGrid(&alone);
        IO->XLSImport(file, sheet + 1);
        EXPECT_EQ(GridText(*grids.at(sheet)), GridText(alone)) << names[static_cast<size_t>(sheet)];
    }
    EXPECT_EQ(GridText(*grids.at(Sheets - 1)), "40,\n,\n,sheet 40\n");
}

TEST_F(GridExcelIOTest, OverwriteModesNeverLoseTheOldFile)
{
    FillSample();
    TempFolder dir;
    const std::string file = dir / "kept.xls";
    IO->XLSExport(file, "First");
    Grid->SetCells(0, 0, "Second run");
    // A declined question leaves the file alone.
    IO->Options().SetExportOverwrite(omWarn);
    std::string asked;
    IO->ConfirmOverwrite = [&](const std::string& Q) {
        asked = Q;
        return false;
    };
    IO->XLSExport(file, "Other");
    EXPECT_EQ(asked, "File " + file + " already exists\rOk to overwrite ?");
    IO->LoadSheetNames(file);
    EXPECT_EQ(IO->SheetNamesCount(), 1);
    // Under omNever a new sheet name adds a sheet to the existing file.
    IO->Options().SetExportOverwrite(omNever);
    IO->XLSExport(file, "Other");
    IO->LoadSheetNames(file);
    ASSERT_EQ(IO->SheetNamesCount(), 2);
    EXPECT_EQ(IO->GetSheetNames(1), "Other");
    // A formula the workbook's language cannot read goes in as the shown text.
    Grid->SetCells(0, 3, "=== total ===");
    IO->XLSExport(file, "Other", -1, 1, InsertInSheet_Clear);
    TQuillStringGrid back(nullptr);
    IO->SetQuillStringGrid(&back);
    IO->XLSImport(file, std::string("Other"));
    EXPECT_EQ(back.Cells(0, 3), "=== total ===");
    EXPECT_EQ(back.Cells(0, 0), "Second run");
}

// A cell without a format of its own shows its row's (one past format 0), else its column's,
// else format 15; the export's cache of row and column formats answers as the file does.
TEST_F(GridExcelIOTest, ACellsFormatIsItsOwnElseItsRowsElseItsColumns)
{
    TXLSFile file(nullptr);
    file.Connect();
    file.NewFile(1);
    const auto distinct = [&](const char* Format) {
        TVyxFormat look = file.GetFormatList(15);
        look.Format = Format;
        return file.AddFormat(look);
    };
    const int rowXF = distinct("0.0"), columnXF = distinct("0.00"), ownXF = distinct("0.000");
    file.SetColumnFormat(3, columnXF);
    file.SetRowFormat(2, rowXF);
    file.SetRowFormat(5, 0);
    file.SetCellFormat(4, 3, ownXF);
    const struct {
        const char* Name;
        int Row, Col, Expected;
    } cases[] = {
        {"row format", 2, 1, rowXF},
        {"row over column", 2, 3, rowXF},
        {"column format", 1, 3, columnXF},
        {"own over column", 4, 3, ownXF},
        {"neither", 1, 1, 15},
        {"row of format 0, column", 5, 3, columnXF},
        {"row of format 0, no column", 5, 1, 15},
    };
    TFormatCache cache;
    for (const auto& c : cases) {
        EXPECT_EQ(TQuillGridExcelIO::EffectiveFormatIndex(file, c.Row, c.Col, file.GetCellFormat(c.Row, c.Col)),
                  c.Expected)
            << c.Name;
        EXPECT_EQ(cache.EffectiveIndex(file, c.Row, c.Col), c.Expected) << c.Name;
    }
}

TEST_F(GridExcelIOTest, ColoursMapOntoThePalette)
{
    TXLSFile file(nullptr);
    file.Connect();
    file.NewFile(1);
    std::vector<bool> used;
    IO->ReadUsedColors(file, used);
    EXPECT_TRUE(used.empty());
    EXPECT_EQ(file.GetColorPalette(IO->PaletteIndexOfColor(file, clRed, used)) & 0xFFFFFF, 0x0000FFu);
    const int nearest = IO->PaletteIndexOfColor(file, 0x123456, used);
    EXPECT_NE(file.GetColorPalette(nearest) & 0xFFFFFF, 0x123456u);

    IO->Options().SetUseExcelStandardColorPalette(false);
    IO->ReadUsedColors(file, used);
    ASSERT_FALSE(used.empty());
    const int exact = IO->PaletteIndexOfColor(file, 0x123456, used);
    EXPECT_EQ(file.GetColorPalette(exact) & 0xFFFFFF, 0x123456u);
    const int another = IO->PaletteIndexOfColor(file, 0x654321, used);
    EXPECT_NE(another, exact);
    EXPECT_EQ(file.GetColorPalette(another) & 0xFFFFFF, 0x654321u);
    EXPECT_GT(exact, 2);
}

TEST_F(GridExcelIOTest, FormulasCarryTheirResultsAndComeBackAsFormulas)
{
    REQUIRE_PEER("python3-xlrd");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(5);
    sheet.SetRowCount(1);
    const std::vector<std::string> formulas = {"=A1*2", "=SUM(A1:B1)", "=CONCATENATE(\"n;\",A1)", "=1/0"};
    sheet.SetCells(0, 0, "10");
    for (size_t i = 0; i < formulas.size(); ++i) sheet.SetCells(static_cast<int>(i) + 1, 0, formulas[i]);
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    const std::string file = dir / "formulas.xls";
    IO->XLSExport(file);

    // xlrd calculates nothing: it reads the results the formulas carry (the error as #DIV/0!, 7).
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print([(c.ctype, c.value) for c in s.row(0)])\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "[(2, 10.0), (2, 20.0), (2, 30.0), (1, 'n;10'), (5, 7)]\n");

    // With the default options a spreadsheet grid gets the formulas back, a string grid their results.
    TQuillSpreadGrid back(nullptr);
    back.SetFixedRows(0);
    back.SetFixedCols(0);
    IO->SetQuillStringGrid(&back);
    IO->XLSImport(file);
    for (size_t i = 0; i < formulas.size(); ++i) EXPECT_EQ(back.Cells(static_cast<int>(i) + 1, 0), formulas[i]);
    EXPECT_EQ(back.CellValue(2, 0).AsDouble(), 30);
    back.SetCells(0, 0, "5");
    back.Recalc();
    EXPECT_EQ(back.CellValue(2, 0).AsDouble(), 15);

    IO->SetQuillStringGrid(Grid.get());
    IO->XLSImport(file);
    EXPECT_EQ(GridText(*Grid), "10,20,30,n;10,#DIV/0!\n");
}

// The grid takes spellings the workbook's formula language does not (blanks between tokens, a
// ROUND of one argument); each is saved as a formula that other programs compute alike, and
// that comes back as a formula computing the same.
TEST_F(GridExcelIOTest, FormulasSpelledTheGridsWayAreSavedAsFormulas)
{
    REQUIRE_PEER("python3-xlrd");
    REQUIRE_PEER("libreoffice");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"= A1 + B1 ", "5.0"},
        {"=SUM( A1 ; B1 )", "5.0"},
        {"=ROUND(2.567)", "3.0"},
        {"=ROUND( B1 * 1.2 )+round(0.4)", "4.0"},
        {"=ROUND(ROUND(2.567)/2)*10", "20.0"},
        {"=CONCATENATE( \"a b\" ; A1 )", "'a b2'"},
    };
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(2);
    sheet.SetRowCount(static_cast<int>(cases.size()) + 1);
    sheet.SetCells(0, 0, "2");
    sheet.SetCells(1, 0, "3");
    for (size_t i = 0; i < cases.size(); ++i) sheet.SetCells(1, static_cast<int>(i) + 1, cases[i].first);
    sheet.Recalc();
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    const std::string file = dir / "spelled.xls";
    IO->XLSExport(file);

    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print('|'.join(repr(c.value) for c in s.col(1)[1:]))\"",
                            &seen))
        << seen;
    std::string expected;
    for (const auto& [formula, value] : cases) expected += (expected.empty() ? "" : "|") + value;
    EXPECT_EQ(seen, expected + "\n");
    // LibreOffice reads the same values.
    const std::string lo = LibreOfficeCsv(dir, file);
    for (const char* shown : {",5\n", ",3\n", ",4\n", ",20\n", ",a b2\n"}) EXPECT_NE(lo.find(shown), std::string::npos) << lo;

    // Read back, each cell is a formula again and computes the same.
    TQuillSpreadGrid back(nullptr);
    back.SetFixedRows(0);
    back.SetFixedCols(0);
    IO->SetQuillStringGrid(&back);
    IO->XLSImport(file);
    back.Recalc();
    for (size_t i = 0; i < cases.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        EXPECT_TRUE(back.Cells(1, row).starts_with('=')) << cases[i].first << " came back as " << back.Cells(1, row);
        EXPECT_EQ(back.CellValue(1, row).AsString(), sheet.CellValue(1, row).AsString()) << cases[i].first;
    }
    IO->SetQuillStringGrid(Grid.get());
}

// Operators the grid reads otherwise than the workbook (its "%" between operands is a remainder
// with the sign of the dividend, while one that no operand follows is a percent as there; its
// "^" binds before a leading sign and groups from the right; its ROUND of one argument rounds
// halves to even) are saved so that a program recalculating the file gets the grid's result,
// and read back as the grid spells them; a workbook's own spellings come in computing as there,
// ROUND of two arguments as typed.
TEST_F(GridExcelIOTest, OperatorsKeepTheGridsMeaningInTheWorkbook)
{
    REQUIRE_PEER("python3-xlrd");
    REQUIRE_PEER("libreoffice");
    struct Case {
        const char* Formula;
        const char* Value;
    };
    const std::vector<Case> cases = {
        {"=-A1^2", "-4"},          {"=2*-A1^2", "-8"},       {"=A1^3^2", "512"},       {"=-7%3", "-1"},
        {"=7%(-3)", "1"},          {"=7.9%2.5", "1"},        {"=A1*7%3", "2"},         {"=1+A1%(1+2)*3", "7"},
        {"=ROUND(A1+0.5)", "2"},   {"=ROUND(-2.5)", "-2"},   {"=ROUND(3.5)", "4"},     {"=SUM(7%3,-A1^2)", "-3"},
        {"=A1*10%+1", "1.2"},      {"=2^100%*A1%", "0.04"},  {"=ROUND(A1+0.5,0)", "3"}, {"=ROUND(-A1-0.5,0)", "-3"},
        {"=ROUND(A1*1.3375,2)", "2.68"},
    };
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(2);
    sheet.SetRowCount(static_cast<int>(cases.size()) + 2);
    sheet.SetCells(0, 0, "2");
    for (size_t i = 0; i < cases.size(); ++i) sheet.SetCells(1, static_cast<int>(i), cases[i].Formula);
    // A remainder of a value that changes each time it is read cannot be repeated: its value is saved.
    const int last = static_cast<int>(cases.size());
    sheet.SetCells(1, last, "=RAND(9)%2");
    sheet.Recalc();
    for (size_t i = 0; i < cases.size(); ++i)
        ASSERT_EQ(sheet.CellValue(1, static_cast<int>(i)).AsString(), cases[i].Value) << cases[i].Formula;
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    const std::string file = dir / "operators.xls";
    IO->XLSExport(file);
    ASSERT_EQ(IO->ExportWarnings().size(), 1u);
    EXPECT_TRUE(IO->ExportWarnings()[0].starts_with("Sheet1!B" + std::to_string(last + 1) + ": \"=RAND(9)%2\""));

    // xlrd reads the results the file carries; LibreOffice computes the saved formulas again.
    std::string cached;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print(' '.join('%g' % c.value for c in s.col(1)[:-1]))\"",
                            &cached))
        << cached;
    std::string expected;
    for (const Case& c : cases) expected += (expected.empty() ? "" : " ") + std::string(c.Value);
    EXPECT_EQ(cached, expected + "\n");
    const std::string lo = LibreOfficeCsv(dir, file);
    std::stringstream rows(lo);
    std::string row;
    for (size_t i = 0; i < cases.size() && std::getline(rows, row); ++i)
        EXPECT_EQ(row.substr(row.find(',') + 1), cases[i].Value) << cases[i].Formula;

    // Read back, each formula has the grid's spelling again and computes the same.
    TQuillSpreadGrid back(nullptr);
    back.SetFixedRows(0);
    back.SetFixedCols(0);
    IO->SetQuillStringGrid(&back);
    IO->XLSImport(file);
    back.Recalc();
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(back.Cells(1, static_cast<int>(i)), cases[i].Formula);
        EXPECT_EQ(back.CellValue(1, static_cast<int>(i)).AsString(), cases[i].Value) << cases[i].Formula;
    }

    // A workbook LibreOffice wrote computes in the grid as it does there: its sign binds before
    // "^", "^" groups from the left, "%" is a percent (as the grid reads one that no operand
    // follows) and ROUND(x,n) takes halves away from zero.
    const std::vector<std::pair<std::string, std::string>> foreign = {
        {"=-A1^2", "=(-A1)^2"}, {"=2^3^2", "=(2^3)^2"}, {"=A1*50%", "=A1*50%"},
        {"=ROUND(A1+0.5,0)", "=ROUND(A1+0.5,0)"}, {"=ROUND(A1/3,2)", "=ROUND(A1/3,2)"},
    };
    std::string csv = "2";
    for (const auto& [formula, grid] : foreign) csv += ",\"" + formula + "\"";
    testsupport::WriteFile(dir / "foreign.csv", csv + "\n");
    std::string out;
    ASSERT_EQ(0, RunCommand(testsupport::LibreOffice(dir.Path()) + " --convert-to 'xls:MS Excel 97' --outdir " +
                                dir.Path() + "foreign " + (dir / "foreign.csv"),
                            &out))
        << out;
    const std::string foreignFile = dir.Path() + "foreign/foreign.xls";
    std::string theirs;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + foreignFile +
                                "').sheet_by_index(0); print(' '.join('%g' % c.value for c in s.row(0)[1:]))\"",
                            &theirs))
        << theirs;
    EXPECT_EQ(theirs, "4 64 1 3 0.67\n");
    TQuillSpreadGrid read(nullptr);
    read.SetFixedRows(0);
    read.SetFixedCols(0);
    IO->SetQuillStringGrid(&read);
    IO->XLSImport(foreignFile);
    read.Recalc();
    std::string ours;
    for (size_t i = 0; i < foreign.size(); ++i) {
        EXPECT_EQ(read.Cells(static_cast<int>(i) + 1, 0), foreign[i].second);
        ours += (i ? " " : "") + read.CellValue(static_cast<int>(i) + 1, 0).AsString();
    }
    EXPECT_EQ(ours + "\n", theirs);
    // Saved again, the workbook has its own spelling back.
    EXPECT_EQ(TQuillGridExcelIO::WorkbookFormulaText(foreign[3].second), foreign[3].first);
    IO->SetQuillStringGrid(Grid.get());
}

// A formula that LibreOffice, computing the saved workbook again, gives another value than the
// grid saved beside it is named by a warning; one computed alike is not.
TEST_F(GridExcelIOTest, FormulasASpreadsheetComputesOtherwiseAreSavedWithAWarning)
{
    REQUIRE_PEER("libreoffice");
    struct Case {
        const char* Formula;
        bool ComputedOtherwise;
    };
    const std::vector<Case> cases = {
        {"=TRIM(\" a  b \")", true},
        {"=CHOOSE(1;10;20)", true},
        {"=NOT(A1)", true},
        {"=OR(A1)", true},
        {"=FACT(3.5)", true},
        {"=POWER(0;0)", true},
        {"=SEARCH(\"b\";\"ABC\")", true},
        {"=SUBSTITUTE(\"aab\";\"ab\";\"b\")", false},
        {"=INDEX(A1:A3;1;2)", true},
        {"=MATCH(\">3\";A1:A3)", true},
        {"=LOOKUP(\"5\";A1:A3;A1:A3)", true},
        {"=LOG10(1000)", false},
        {"=A1^3^2", false},
        {"=ROUND(2.5)", false},
        {"=SUM(A1:A3)*CEILING(-7;2)", false},
        {"=COUNTIF(A1:A3;\">3\")", false},
        {"=RIGHT(\"abc\";2)", false},
    };
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(2);
    sheet.SetRowCount(static_cast<int>(cases.size()));
    for (const auto& [row, value] : {std::pair{0, "2"}, {1, "5"}, {2, "9"}}) sheet.SetCells(0, row, value);
    for (size_t i = 0; i < cases.size(); ++i) sheet.SetCells(1, static_cast<int>(i), cases[i].Formula);
    sheet.Recalc();
    IO->SetQuillStringGrid(&sheet);
    const rtl::ScopeExit restore([&] { IO->SetQuillStringGrid(Grid.get()); });
    TempFolder dir;
    const std::string file = dir / "otherwise.xls";
    IO->XLSExport(file);

    std::vector<std::string> warned;
    for (const std::string& warning : IO->ExportWarnings())
        if (warning.find(": saved as its formula, which another spreadsheet program computes to another value: ") !=
            std::string::npos)
            warned.push_back(warning.substr(0, warning.find(':')));
    std::stringstream computed(LibreOfficeCsv(dir, file));
    std::string row;
    for (size_t i = 0; i < cases.size() && std::getline(computed, row); ++i) {
        const std::string cell = "Sheet1!B" + std::to_string(i + 1);
        const std::string ours = sheet.CellValue(1, static_cast<int>(i)).AsString();
        const std::string theirs = row.substr(row.find(',') + 1);
        EXPECT_EQ(theirs != ours, cases[i].ComputedOtherwise) << cases[i].Formula << ": " << ours << " here, " << theirs;
        EXPECT_EQ(std::count(warned.begin(), warned.end(), cell), cases[i].ComputedOtherwise ? 1 : 0) << cases[i].Formula;
    }
    EXPECT_EQ(warned.size(), static_cast<size_t>(std::count_if(cases.begin(), cases.end(), [](const Case& c) {
                  return c.ComputedOtherwise;
              })));
}

// A logical function reading a text is told of in one line per cell, with what else it
// computes otherwise; one reading numbers alone is told of only for what it computes otherwise.
TEST_F(GridExcelIOTest, ALogicalFunctionReadingATextIsToldOfInOneLine)
{
    const std::string otherwise = ": saved as its formula, which another spreadsheet program computes to another ";
    const std::string textAsZero = "reads a cell holding a text as 0, where another program leaves it out";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=AND(A1;1)", "value or to #VALUE!: AND here " + textAsZero},
        {"=OR(A1)", "value or to #VALUE!: OR here counts only values of exactly 1 as true, and " + textAsZero},
        {"=NOT(A1)", "value or to #VALUE!: NOT here gives 0 only for 1, and " + textAsZero},
        {"=AND(A1)+OR(A2)", "value or to #VALUE!: AND here " + textAsZero},
        {"=OR(A2)", "value: OR here counts only values of exactly 1 as true"},
    };
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(2);
    sheet.SetRowCount(static_cast<int>(cases.size()));
    sheet.SetCells(0, 0, "yes");
    sheet.SetCells(0, 1, "2");
    for (size_t i = 0; i < cases.size(); ++i) sheet.SetCells(1, static_cast<int>(i), cases[i].first);
    sheet.Recalc();
    IO->SetQuillStringGrid(&sheet);
    const rtl::ScopeExit restore([&] { IO->SetQuillStringGrid(Grid.get()); });
    TempFolder dir;
    IO->XLSExport(dir / "logical.xls");

    std::map<std::string, std::vector<std::string>> told;
    for (const std::string& warning : IO->ExportWarnings())
        told[warning.substr(0, warning.find(':'))].push_back(warning.substr(warning.find(':')));
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<std::string> expected = {otherwise + cases[i].second};
        // The OR of a number computes otherwise too, in a line of its own.
        if (cases[i].first == "=AND(A1)+OR(A2)") expected.insert(expected.begin(), otherwise + "value: OR here counts only values of exactly 1 as true");
        EXPECT_EQ(told["Sheet1!B" + std::to_string(i + 1)], expected) << cases[i].first;
    }
}

// Each kind of failed formula is cached as the workbook's matching error, which a reader that
// does not calculate shows, and which a string grid receives as its text.
TEST_F(GridExcelIOTest, FailedFormulasCarryTheMatchingWorkbookError)
{
    REQUIRE_PEER("python3-xlrd");
    struct Case {
        const char* Formula;
        int Code;
        const char* Text;
    };
    const std::vector<Case> cases = {
        {"=A1/0", 7, "#DIV/0!"}, {"=MOD(5;2)", 29, "#NAME?"},  {"=10^400", 36, "#NUM!"},
        {"=#REF!+1", 23, "#REF!"}, {"=SQRT(-1)", 15, "#VALUE!"}, {"=SUM(#REF!)", 23, "#REF!"},
    };
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(static_cast<int>(cases.size()) + 1);
    sheet.SetRowCount(1);
    sheet.SetCells(0, 0, "10");
    int heard = 0;
    sheet.OnFormulaError = [&](TObject*, int, int, const std::string&) { ++heard; };
    for (size_t i = 0; i < cases.size(); ++i) sheet.SetCells(static_cast<int>(i) + 1, 0, cases[i].Formula);
    const int heardBefore = heard;
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    const std::string file = dir / "errors.xls";
    IO->XLSExport(file);
    // Asking a cell for its error again is no new error to the grid's handlers.
    EXPECT_EQ(heard, heardBefore);

    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print(' '.join('%d:%r' % (c.ctype, c.value) for c in s.row(0)))\"",
                            &seen))
        << seen;
    std::string expected = "2:10.0";
    for (const Case& c : cases) expected += " 5:" + std::to_string(c.Code);
    EXPECT_EQ(seen, expected + "\n");
    // LibreOffice computes a reference whose cells are gone as the reference error too.
    if (testsupport::RequirePeer("libreoffice")) {
        std::vector<std::string> shown;
        const std::string all = LibreOfficeCsv(dir, file);
        std::stringstream line(all.substr(0, all.find_first_of("\r\n")));
        for (std::string field; std::getline(line, field, ',') && shown.size() <= cases.size();)
            shown.push_back(field);
        ASSERT_EQ(shown.size(), cases.size() + 1);
        EXPECT_EQ(shown[4], "#REF!");
        EXPECT_EQ(shown[6], "#REF!");
    }

    IO->SetQuillStringGrid(Grid.get());
    IO->XLSImport(file);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Grid->Cells(static_cast<int>(i) + 1, 0), cases[i].Text) << cases[i].Formula;
}

// A formula whose value is a truth value (a call of a logical function or constant, in
// parentheses or not) is saved as a logical, which xlrd reads as a Boolean; arithmetic on one is
// a number, and so is the value saved where the workbook cannot hold the formula (EQ): the 1 it
// shows, which reads back as 1. Read back, each formula's logical is the logical again.
TEST_F(GridExcelIOTest, TruthValuesAreSavedAsLogicals)
{
    REQUIRE_PEER("python3-xlrd");
    const char* formulas[] = {"=AND(1;0)", "=(OR(1;0))", "=AND(1;0)+1", "=EQ(A1;1)", "=TRUE", "=NOT(A1)"};
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(static_cast<int>(std::size(formulas)) + 1);
    sheet.SetRowCount(1);
    sheet.SetCells(0, 0, "1");
    for (size_t i = 0; i < std::size(formulas); ++i) sheet.SetCells(static_cast<int>(i) + 1, 0, formulas[i]);
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    const std::string file = dir / "logical.xls";
    IO->XLSExport(file);

    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print(' '.join('%d:%r' % (c.ctype, c.value) for c in s.row(0)))\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "2:1.0 4:0 4:1 2:1.0 2:1.0 4:1 4:0\n");

    IO->SetQuillStringGrid(Grid.get());
    IO->XLSImport(file);
    const char* read[] = {"FALSE", "TRUE", "1", "1", "TRUE", "FALSE"};
    for (size_t i = 0; i < std::size(read); ++i)
        EXPECT_EQ(Grid->Cells(static_cast<int>(i) + 1, 0), read[i]) << formulas[i];
}

// A value outside a function's domain is #VALUE! here, where LibreOffice computes another error
// or a value: a save names each such cell. A text in arithmetic is #VALUE! there too, and a
// value inside the domain computes alike: neither is named.
TEST_F(GridExcelIOTest, DomainErrorsOtherProgramsComputeOtherwiseAreSavedWithAWarning)
{
    const struct {
        const char* Formula;
        bool Named;
    } cases[] = {
        {"=SQRT(-1)", true},   {"=SQRT(0)", false},     {"=LN(0)", true}, {"=ASIN(2)", true},
        {"=CEILING(1;0)", true}, {"=A1*\"x\"", false}, {"=SQRT(4)", false},
        {"=(-4)^0.5", true},   {"=POWER(-4;0.5)", true}, {"=(-8)^2", false}, {"=LEN(\"^\")*\"x\"", false},
        {"=YEAR(2958466)", false}, {"=HOUR(11274306.75)", false}, {"=YEAR(11274307)", true},
    };
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(2);
    sheet.SetRowCount(static_cast<int>(std::size(cases)));
    sheet.SetCells(0, 0, "1");
    for (size_t i = 0; i < std::size(cases); ++i) sheet.SetCells(1, static_cast<int>(i), cases[i].Formula);
    IO->SetQuillStringGrid(&sheet);
    const rtl::ScopeExit restore([&] { IO->SetQuillStringGrid(Grid.get()); });
    TempFolder dir;
    const std::string file = dir / "domain.xls";
    IO->XLSExport(file);

    const std::vector<std::string>& warnings = IO->ExportWarnings();
    EXPECT_EQ(warnings.front(), "Sheet1!B1: shows #VALUE! here; saved as its formula, which another spreadsheet program "
                                "computes to another error or to a value: SQRT here refuses negative numbers");
    EXPECT_EQ(warnings.back(), "Sheet1!B14: shows #VALUE! here; saved as its formula, which another spreadsheet program "
                               "computes to another error or to a value: YEAR here refuses days before 0001-01-01 "
                               "or after 32767-12-31");
    std::vector<std::string> named;
    for (const std::string& warning : warnings) named.push_back(warning.substr(0, warning.find(':')));
    std::stringstream computed(testsupport::RequirePeer("libreoffice") ? LibreOfficeCsv(dir, file) : std::string());
    std::string row;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string cell = "Sheet1!B" + std::to_string(i + 1);
        EXPECT_EQ(std::count(named.begin(), named.end(), cell), cases[i].Named ? 1 : 0) << cases[i].Formula;
        if (std::getline(computed, row) && sheet.HasError(1, static_cast<int>(i))) {
            EXPECT_EQ(row.substr(row.find(',') + 1) != "#VALUE!", cases[i].Named) << cases[i].Formula << ": " << row;
        }
    }
}

// A cell named past the grid's last column or row is an error here but an empty cell of the
// sheet to a spreadsheet reading the file: the save says which cells will differ. A reference
// to deleted cells is an error in both, and says nothing.
TEST_F(GridExcelIOTest, FormulasReadingPastTheGridAreSavedWithAWarning)
{
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(2);
    sheet.SetRowCount(4);
    sheet.SetCells(0, 0, "5");
    sheet.SetCells(1, 0, "=C1+1");
    sheet.SetCells(1, 1, "=SUM(A1:A9)");
    sheet.SetCells(1, 2, "=A1+1");
    sheet.SetCells(1, 3, "=#REF!+1");
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    const std::string file = dir / "past.xls";
    IO->XLSExport(file);
    const std::string past = ": shows #REF! here; saved as its formula, which another spreadsheet program computes to "
                             "a value: it reads cells past the sheet's last column or row, which a spreadsheet "
                             "reads as empty cells";
    EXPECT_EQ(IO->ExportWarnings(), (std::vector<std::string>{"Sheet1!B1" + past, "Sheet1!B2" + past}));
    if (testsupport::RequirePeer("libreoffice")) {
        const std::string shown = LibreOfficeCsv(dir, file);
        EXPECT_EQ(shown.substr(0, shown.find("#REF!")), "5,1\n,5\n,6\n,");
    }
}

TEST_F(GridExcelIOTest, FarApartCellsAndMergesImportAsTheSheetStoresThem)
{
    TempFolder dir;
    const std::string file = dir / "far.xls";
    WriteWorkbook(file, [&](TXLSFile& out) {
        out.SetCellValue(1, 1, Variant(1.0));
        out.SetCellValue(65536, 256, Variant("last"));
        // B3:D4 has no cell of its own at its start; a cell it covers is not written.
        out.MergeCells(3, 2, 4, 4);
        out.SetCellValue(4, 3, Variant("covered"));
        out.MergeCells(6, 1, 6, 2);
        out.SetCellValue(6, 1, Variant("kept"));
    });
    IO->XLSImport(file);
    EXPECT_EQ(Grid->ColCount(), 256);
    EXPECT_EQ(Grid->RowCount(), 65536);
    EXPECT_EQ(Grid->Cells(0, 0), "1");
    EXPECT_EQ(Grid->Cells(255, 65535), "last");
    EXPECT_TRUE(Grid->IsMergedCell(1, 2));
    EXPECT_EQ(Grid->Cells(2, 3), "");
    EXPECT_TRUE(Grid->IsMergedCell(0, 5));
    EXPECT_EQ(Grid->Cells(0, 5), "kept");
}

// Grouped rows become node rows, each on the row above its group and spanning it, for every
// level the sheet's rows reach; rows of no group make no node.
TEST_F(GridExcelIOTest, GroupedRowsImportAsNodesOfEachLevel)
{
    TempFolder dir;
    const std::string file = dir / "groups.xls";
    WriteWorkbook(file, [&](TXLSFile& out) {
        for (int r = 1; r <= 12; ++r) out.SetCellValue(r, 1, Variant(double(r)));
        out.SetRowOutlineLevel(3, 8, 1);
        out.SetRowOutlineLevel(4, 5, 2);
        out.SetRowOutlineLevel(7, 7, 3);
        out.SetRowOutlineLevel(11, 12, 1);
    });
    IO->Options().SetImportCellProperties(true);
    IO->XLSImport(file);
    std::string nodes;
    for (int r = 0; r < Grid->RowCount(); ++r)
        if (Grid->IsNode(r)) nodes += std::to_string(r) + ":" + std::to_string(Grid->GetNodeSpan(r)) + " ";
    EXPECT_EQ(nodes, "1:7 2:3 5:2 9:3 ");
}

// A date the file shows day first (01/04/2024, the first of April) reads as another day in the
// order of this system's dates: it is read as the day it is, not the day its text would give.
TEST_F(GridExcelIOTest, ADateShownDayFirstKeepsItsDay)
{
    TempFolder dir;
    const std::string file = dir / "dayfirst.xls";
    WriteWorkbook(file, [&](TXLSFile& out) {
        TVyxFormat dayFirst = out.GetFormatList(15);
        dayFirst.Format = "dd/mm/yyyy";
        out.SetCellValueX(1, 1, TXlsCellValue{Variant(45383.0), out.AddFormat(dayFirst), false});
    });
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(file);
    sheet.SetColCount(2);
    sheet.SetCells(1, 0, "=A1+0");
    sheet.Recalc();
    EXPECT_EQ(sheet.CellValue(1, 0).AsDouble(), 45383) << sheet.Cells(0, 0);
}

// A plain grid's dates and decimals are saved as their column writes them, as the grid's sort reads
// them (a file from elsewhere): a column holding 25/12/2024 writes its day first, so its 02/03/2024
// is 2 March, shown dd/mm/yyyy; one holding 12/25/2024 and one with nothing telling are read
// month-first as the locale writes; a column whose dates disagree keeps the locale's way, its
// 25/12/2024 a text; 1,5 among decimal commas is 1.5. A spreadsheet's cells, typed in, are saved as
// its formulas read them, whatever their column holds: what formulas read as a text (1,5, a
// day-first date the locale cannot read) stays a text, 1,200 beside 1.234,5 is 1200; unless the
// texts are to be read as a plain grid's, as a converter of files from elsewhere has them.
TEST_F(GridExcelIOTest, DatesAndDecimalsAreSavedAsTheirColumnWritesThemInAGridAndAsFormulasReadThemInASheet)
{
    const auto day = [](int Year, int Month, int Day) {
        TDateTime date = 0;
        EXPECT_TRUE(TryEncodeDate(Year, Month, Day, date));
        return static_cast<double>(date);
    };
    // Format "" is the general format; a null one a text cell, holding the text as typed.
    struct TSaved {
        double Value;
        const char* Format;
    };
    constexpr TSaved text{0, nullptr};
    const struct {
        int Col;
        const char* Text;
        TSaved InGrid, InSheet;
    } cases[] = {
        // Day-first: one date only a day-first reading reads.
        {0, "02/03/2024", {day(2024, 3, 2), "dd/mm/yyyy"}, {day(2024, 2, 3), "mm/dd/yyyy"}},
        {0, "25/12/2024", {day(2024, 12, 25), "dd/mm/yyyy"}, text},
        {0, "1/10/2024", {day(2024, 10, 1), "d/mm/yyyy"}, {day(2024, 1, 10), "m/dd/yyyy"}},
        {0,
         "02/03/2024 10:30",
         {day(2024, 3, 2) + 10.5 / 24, "dd/mm/yyyy h:mm"},
         {day(2024, 2, 3) + 10.5 / 24, "mm/dd/yyyy h:mm"}},
        {0, "31/02/2024", text, text},
        {0, "2/3", text, text},
        // Month-first: told by 12/25/2024, the locale's way.
        {1, "12/25/2024", {day(2024, 12, 25), "mm/dd/yyyy"}, {day(2024, 12, 25), "mm/dd/yyyy"}},
        {1, "02/03/2024", {day(2024, 2, 3), "mm/dd/yyyy"}, {day(2024, 2, 3), "mm/dd/yyyy"}},
        // Nothing telling: the locale's way.
        {2, "02/03/2024", {day(2024, 2, 3), "mm/dd/yyyy"}, {day(2024, 2, 3), "mm/dd/yyyy"}},
        {2, "10/01/2024", {day(2024, 10, 1), "mm/dd/yyyy"}, {day(2024, 10, 1), "mm/dd/yyyy"}},
        // Decimal commas: the decimals kept by the look, the separator the reader's own.
        {3, "1,5", {1.5, ""}, text},
        {3, "-3,75", {-3.75, ""}, text},
        {3, "2,0", {2, "0.0"}, text},
        {3, "1.234,5", {1234.5, "#,##0.0"}, text},
        {3, "1,234", {1.234, ""}, {1234, "#,##0"}},
        {3, "12,5%", {0.125, "0.0%"}, text},
        // Disagreeing dates: the locale's way, and what it cannot read stays a text.
        {4, "25/12/2024", text, text},
        {4, "12/25/2024", {day(2024, 12, 25), "mm/dd/yyyy"}, {day(2024, 12, 25), "mm/dd/yyyy"}},
        {4, "02/03/2024", {day(2024, 2, 3), "mm/dd/yyyy"}, {day(2024, 2, 3), "mm/dd/yyyy"}},
        // Decimal points: the locale's way, 1,234 a thousand and more.
        {5, "1.5", {1.5, ""}, {1.5, ""}},
        {5, "1,234", {1234, "#,##0"}, {1234, "#,##0"}},
        // One decimal comma among thousands commas: the grid reads the column one way throughout.
        {6, "1.234,5", {1234.5, "#,##0.0"}, text},
        {6, "$1,200", {1.2, "\"$\"#,##0.000;-\"$\"#,##0.000"}, {1200, "\"$\"#,##0;-\"$\"#,##0"}},
        {6, "1,200", {1.2, "0.000"}, {1200, "#,##0"}},
    };
    const auto check = [&](TQuillStringGrid& Grid, bool InSheet) {
        const char* kind = InSheet ? "spreadsheet" : "grid";
        IO->SetQuillStringGrid(&Grid);
        TempFolder dir;
        const std::string file = dir / "written.xls";
        IO->XLSExport(file);
        TXLSFile back(nullptr);
        back.Connect();
        back.OpenFile(file);
        std::map<int, int> rows;
        for (const auto& c : cases) {
            const TSaved& expected = InSheet ? c.InSheet : c.InGrid;
            const TXlsCellValue saved = back.GetCellValueX(rows[c.Col]++ + 1, c.Col + 1);
            const std::string format = back.GetFormatList(saved.XF).Format;
            if (InSheet) {
                EXPECT_EQ(saved.Value.VarType() != varString, spreadsheet::CellTextReadsAsNumber(c.Text))
                    << c.Text << " is saved otherwise than formulas read it";
            }
            if (!expected.Format) {
                EXPECT_EQ(saved.Value.VarType(), varString) << kind << " " << c.Text << ": " << format;
                EXPECT_EQ(saved.Value.AsString(), c.Text) << kind;
                continue;
            }
            if (saved.Value.VarType() == varString) {
                ADD_FAILURE() << kind << " " << c.Text << " was saved as a text";
                continue;
            }
            EXPECT_DOUBLE_EQ(saved.Value.AsDouble(), expected.Value) << kind << " " << c.Text;
            EXPECT_EQ(format, expected.Format) << kind << " " << c.Text;
        }
        back.CloseFile();
    };
    Grid->SetColCount(7);
    Grid->SetRowCount(6);
    std::map<int, int> rows;
    for (const auto& c : cases) Grid->SetCells(c.Col, rows[c.Col]++, c.Text);
    check(*Grid, false);

    TForm form(nullptr);
    auto& sheet = GridOnForm<TQuillSpreadGrid>(form);
    TGridOptions options = sheet.Options();
    options.Include(goEditing);
    sheet.SetOptions(options);
    sheet.SetColCount(7);
    sheet.SetRowCount(6);
    form.Show();
    sheet.SetFocus();
    rows.clear();
    for (const auto& c : cases) {
        sheet.FocusCell(c.Col, rows[c.Col]++, true);
        backend::input::TypeText(form, c.Text);
        backend::input::PressKey(form, VK_RETURN, {});
    }
    backend::input::Pump();
    rows.clear();
    for (const auto& c : cases) ASSERT_EQ(sheet.Cells(c.Col, rows[c.Col]++), c.Text);
    check(sheet, true);
    // A converter of files from elsewhere has a spreadsheet's texts read as a plain grid's are.
    IO->SetSheetTextsReadByColumn(true);
    check(sheet, false);
}

// A file comes from one place: a column whose dates read alike either way is saved in the order of
// day and month the grid's other columns tell. Beside a Due column holding 26/12/2024, Paid's
// 02/01/2025 is 2 January, shown day first; beside columns that disagree it keeps the locale's
// month-first reading, 1 February.
TEST_F(GridExcelIOTest, DatesThatTellNoOrderAreSavedInTheOrderTheOtherColumnsTell)
{
    ASSERT_EQ(ShortDateOrder(FormatSettings().ShortDateFormat), TDateOrder::MDY);
    const struct {
        const char* Name;
        const char* Other;
        int Month;
        int Day;
        const char* Format;
    } cases[] = {
        {"beside a day-first column", "", 1, 2, "dd/mm/yyyy"},
        {"beside columns that disagree", "12/26/2024", 2, 1, "mm/dd/yyyy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetColCount(4);
        Grid->SetRowCount(3);
        const char* const rows[][4] = {{"a", "26/12/2024", "02/01/2025", c.Other},
                                       {"b", "03/01/2025", "03/01/2025", ""},
                                       {"c", "15/02/2025", "01/05/2027", ""}};
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 4; ++col) Grid->SetCells(col, r, rows[r][col]);
        TempFolder dir;
        const std::string file = dir / "dates.xls";
        IO->XLSExport(file);
        TXLSFile back(nullptr);
        back.Connect();
        back.OpenFile(file);
        const TXlsCellValue paid = back.GetCellValueX(1, 3);
        ASSERT_NE(paid.Value.VarType(), varString);
        EXPECT_DOUBLE_EQ(paid.Value.AsDouble(), EncodeDate(2025, c.Month, c.Day));
        EXPECT_EQ(back.GetFormatList(paid.XF).Format, c.Format);
        back.CloseFile();
    }
}

// A workbook made elsewhere whose texts look like numbers or dates (a decimal comma, a day-first
// date, a thousands comma) keeps them texts through opening and saving, whatever else their column
// holds: the formulas read each as the text it is, and so does the saved file.
TEST_F(GridExcelIOTest, AWorkbooksTextsThatLookLikeNumbersOrDatesAreSavedAsTexts)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    const std::vector<std::vector<std::string>> columns = {
        {"1.234,5", "1,5", "1,200", "$1,200"},
        {"25/12/2024", "13/01/2024", "02/03/2024", "2/3"},
    };
    // The command runs in a shell's double quotes, where a "$" is escaped.
    std::string cells;
    for (size_t c = 0; c < columns.size(); ++c)
        for (size_t r = 0; r < columns[c].size(); ++r) {
            cells += "s.write(" + std::to_string(r) + ", " + std::to_string(c) + ", '";
            for (char ch : columns[c][r]) cells += ch == '$' ? std::string("\\$") : std::string(1, ch);
            cells += "')\n";
        }
    TempFolder dir;
    const std::string made = dir / "made.xls";
    std::string out;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlwt\nb = xlwt.Workbook(); s = b.add_sheet('S')\n" + cells +
                                "b.save('" + made + "')\"",
                            &out))
        << out;
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(made);
    const std::string saved = dir / "saved.xls";
    IO->XLSExport(saved);
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + saved +
                                "').sheet_by_index(0); print('\\n'.join('%d|%s' % (c.ctype, c.value) for col in "
                                "range(s.ncols) for c in s.col(col)))\"",
                            &out))
        << out;
    std::string expected;
    for (const auto& column : columns)
        for (const std::string& t : column) expected += "1|" + t + "\n";
    EXPECT_EQ(out, expected);
}

// A formula the grid does not compute whose stored result is a text (its STRING record) stays the
// formula showing that text, is named in the warnings, and is saved again with the same text.
TEST_F(GridExcelIOTest, AFormulaNotComputedHereKeepsItsStoredTextThroughASave)
{
    REQUIRE_PEER("python3-xlrd");
    TempFolder dir;
    const std::string file = dir / "text-result.xls";
    WriteWorkbook(file, [&](TXLSFile& out) {
        out.SetCellValue(1, 1, Variant(10.0));
        out.SetCellFormulaX(1, 2, "=IF(A1>2,\"big\",\"small\")", Variant(std::string("big")));
    });
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(file);
    EXPECT_EQ(sheet.Cells(1, 0), "=IF(A1>2,\"big\",\"small\")");
    EXPECT_EQ(sheet.CellValue(1, 0).AsString(), "big");
    ASSERT_EQ(IO->ImportWarnings().size(), 1u);
    EXPECT_TRUE(IO->ImportWarnings()[0].starts_with("Sheet1!B1: \"=IF(")) << IO->ImportWarnings()[0];

    const std::string again = dir / "again.xls";
    IO->XLSExport(again);
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; c = xlrd.open_workbook('" + again +
                                "').sheet_by_index(0).cell(0, 1); print(c.ctype, repr(c.value))\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "1 'big'\n");
}

// A LibreOffice workbook's times, durations and dates with their times show as times, compute
// as the fractions of a day they hold, and are saved again as the same dated numbers in the same
// formats, which LibreOffice shows as it showed the workbook read, and the grid shows alike. A
// time its format shows without its seconds, a date the grid would read as another day (d/m/yy),
// and a date whose format hides its time hold what they hold: nothing is lost on saving.
TEST_F(GridExcelIOTest, WorkbookTimesShowAsTimesAndSaveAsTimes)
{
    REQUIRE_PEER("python3-xlrd");
    REQUIRE_PEER("libreoffice");
    struct Case {
        const char* Shown;
        double Value; // as the file holds it
    };
    const std::vector<Case> cases = {
        {"12:30", 0.5208333333333334},              // h:mm
        {"9:05 PM", 0.8784722222222222},            // h:mm AM/PM
        {"12:30:15", 0.5210069444444445},           // hh:mm:ss
        {"2026-12-14 10:30", 46370.4375},           // yyyy-mm-dd hh:mm
        {"2026-12-14 9:05:00", 46370.37847222222},  // d/m/yy h:mm
        {"25:00:00", 1.0416666666666667},           // [h]:mm:ss
        {"2026-12-14", 46370},                      // yyyy-mm-dd
        {"12:30:45", 0.5213541666666667},           // h:mm
        {"2026-12-14 18:00:00", 46370.75},          // yyyy-mm-dd
    };
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(VISTRA_TEST_DATA "/bridge/lo-times.xls");
    ASSERT_EQ(sheet.RowCount(), static_cast<int>(cases.size()));
    sheet.SetColCount(2);
    for (size_t k = 0; k < cases.size(); ++k) sheet.SetCells(1, static_cast<int>(k), "=A" + std::to_string(k + 1) + "*1");
    sheet.Recalc();
    // Within a millisecond: the grid holds what the text shows, the file a double near it.
    for (size_t k = 0; k < cases.size(); ++k) {
        EXPECT_EQ(sheet.Cells(0, static_cast<int>(k)), cases[k].Shown);
        EXPECT_NEAR(sheet.CellValue(1, static_cast<int>(k)).AsDouble(), cases[k].Value, 1e-8) << cases[k].Shown;
    }

    TempFolder dir;
    const std::string file = dir / "times.xls";
    sheet.SetColCount(1);
    IO->XLSExport(file);
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print('\\n'.join('%d|%.8f' % (c.ctype, c.value) for c in "
                                "s.col(0)))\"",
                            &seen))
        << seen;
    std::string expected, shown;
    for (size_t k = 0; k < cases.size(); ++k) {
        char line[64];
        std::snprintf(line, sizeof line, "3|%.8f\n", cases[k].Value);
        expected += line;
        std::string text;
        static_cast<TQuillStringGrid&>(sheet).GetDisplayCellText(0, static_cast<int>(k), text);
        shown += text + "\n";
    }
    EXPECT_EQ(seen, expected);
    const std::string asRead = LibreOfficeCsv(dir, VISTRA_TEST_DATA "/bridge/lo-times.xls", true);
    EXPECT_EQ(LibreOfficeCsv(dir, file, true), asRead);
    EXPECT_EQ(shown, asRead);
}

// A title merged over empty cells below the sheet's last stored cell: the file opens, the
// area cut at the grid's edge.
TEST_F(GridExcelIOTest, AMergeReachingPastTheLastStoredCellIsCutAtTheGridsEdge)
{
    TempFolder dir;
    const std::string file = dir / "title.xls";
    WriteWorkbook(file, [&](TXLSFile& out) {
        out.SetCellValue(1, 1, Variant("Title"));
        out.SetCellValue(1, 4, Variant("Note"));
        out.MergeCells(1, 1, 2, 3);
    });
    ASSERT_NO_THROW(IO->XLSImport(file));
    EXPECT_EQ(Grid->Cells(0, 0), "Title");
    EXPECT_TRUE(Grid->IsMergedCell(0, 0));
    EXPECT_TRUE(Grid->IsMergedCell(2, 0));
    EXPECT_EQ(Grid->Cells(3, 0), "Note");
}

// Formulas naming a later sheet and an earlier one are both written as formulas with their
// values: LibreOffice shows every sheet's values, xlrd reads the cached results.
TEST_F(GridExcelIOTest, FormulasNamingOtherSheetsAreWrittenAsFormulas)
{
    REQUIRE_PEER("python3-xlrd");
    REQUIRE_PEER("libreoffice");
    TSpreadBook book(nullptr);
    book.RemoveSheet(2);
    // The formulas read the other sheet through grids named like the sheets.
    const std::vector<std::vector<std::string>> sheets = {{"100", "=Sheet2!A1+1"}, {"5", "=Sheet1!A1*2"}};
    TGridBinder binder(nullptr);
    std::vector<std::unique_ptr<TQuillSpreadGrid>> readers;
    for (size_t k = 0; k < sheets.size(); ++k) {
        const std::string name = "Sheet" + std::to_string(k + 1);
        book.Sheets().GetItem(static_cast<int>(k))->SetName(name);
        readers.push_back(std::make_unique<TQuillSpreadGrid>(nullptr));
        readers.back()->SetCells(1, 1, sheets[k][0]);
        TGridBinderItem* item = binder.Grids().Add();
        item->SetName(name);
        item->SetGrid(readers.back().get());
    }
    auto& live = dynamic_cast<TQuillSpreadGrid&>(*book.Grid());
    live.SetBinder(&binder);
    for (size_t k = 0; k < sheets.size(); ++k) {
        book.SetActiveSheet(static_cast<int>(k));
        live.SetCells(1, 1, sheets[k][0]);
        live.SetCells(2, 1, sheets[k][1]);
    }
    IO->SetQuillGridWorkbook(&book);
    IO->SetGridStartRow(1);
    IO->SetGridStartCol(1);
    TempFolder dir;
    const std::string file = dir / "sheets.xls";
    IO->XLSExport(file);
    live.SetBinder(nullptr);

    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; b = xlrd.open_workbook('" + file +
                                "'); print(' '.join('%s:%r' % (s.name, [(c.ctype, c.value) for c in s.row(0)]) "
                                "for s in b.sheets()))\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "Sheet1:[(2, 100.0), (2, 6.0)] Sheet2:[(2, 5.0), (2, 200.0)]\n");

    const auto shown = LibreOfficeCsvPerSheet(dir, file);
    EXPECT_EQ(shown, (std::map<std::string, std::string>{{"Sheet1", "100,6\n"}, {"Sheet2", "5,200\n"}}));
}

// A reference whose row was deleted, on the formula's own sheet or on another, is the reference
// error to LibreOffice and xlrd, in a formula of its own or inside a larger one.
TEST_F(GridExcelIOTest, ReferencesToDeletedRowsAreReferenceErrorsOnEverySheet)
{
    REQUIRE_PEER("python3-xlrd");
    REQUIRE_PEER("libreoffice");
    TSpreadBook book(nullptr);
    book.RemoveSheet(2);
    auto& live = dynamic_cast<TQuillSpreadGrid&>(*book.Grid());
    book.Sheets().GetItem(0)->SetName("Sheet1");
    book.Sheets().GetItem(1)->SetName("Sheet2");
    TGridBinder binder(nullptr);
    TQuillSpreadGrid first(nullptr);
    TGridBinderItem* item = binder.Grids().Add();
    item->SetName("Sheet1");
    item->SetGrid(&first);
    live.SetBinder(&binder);
    const rtl::ScopeExit unbind([&] { live.SetBinder(nullptr); });
    book.SetActiveSheet(0);
    live.SetCells(1, 1, "10");
    live.SetCells(1, 2, "=A1*10");
    live.SetCells(1, 3, "=#REF!*10");
    live.SetCells(1, 4, "=SUM(#REF!)");
    first.SetCells(1, 1, "10");
    book.SetActiveSheet(1);
    const std::vector<std::string> formulas = {"=Sheet1!A1*10", "=Sheet1!#REF!*10", "=SUM(Sheet1!#REF!)",
                                               "=Sheet1!#REF!"};
    for (size_t r = 0; r < formulas.size(); ++r) live.SetCells(1, static_cast<int>(r) + 1, formulas[r]);
    IO->SetQuillGridWorkbook(&book);
    IO->SetGridStartRow(1);
    IO->SetGridStartCol(1);
    TempFolder dir;
    const std::string file = dir / "deleted.xls";
    IO->XLSExport(file);

    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; b = xlrd.open_workbook('" + file +
                                "'); print(' '.join('%s:%r' % (s.name, s.col_values(0)) for s in b.sheets()))\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "Sheet1:[10.0, 100.0, 23, 23] Sheet2:[100.0, 23, 23, 23]\n");
    const auto shown = LibreOfficeCsvPerSheet(dir, file);
    EXPECT_EQ(shown, (std::map<std::string, std::string>{{"Sheet1", "10\n100\n#REF!\n#REF!\n"},
                                                         {"Sheet2", "100\n#REF!\n#REF!\n#REF!\n"}}));

    // The file's deleted reference names no cells, so no sheet either: it reads back as #REF! alone.
    TSpreadBook back(nullptr);
    IO->SetQuillGridWorkbook(&back);
    IO->XLSImport(file);
    back.SetActiveSheet(1);
    const std::vector<std::string> read = {"=Sheet1!A1*10", "=#REF!*10", "=SUM(#REF!)", "=#REF!"};
    for (size_t r = 0; r < read.size(); ++r) EXPECT_EQ(back.Grid()->Cells(1, static_cast<int>(r) + 1), read[r]);
}

namespace {

// Each sheet of a workbook file in a spreadsheet grid of its own, the grids bound by the
// sheets' names, every formula computed.
struct TBoundSheets {
    TBoundSheets(TQuillGridExcelIO& IO, const std::string& File, const std::vector<std::string>& Names)
    {
        for (const std::string& name : Names) {
            Grids.push_back(std::make_unique<TQuillSpreadGrid>(nullptr));
            Grids.back()->SetFixedRows(0);
            Grids.back()->SetFixedCols(0);
            IO.SetQuillStringGrid(Grids.back().get());
            IO.XLSImport(File, name);
            TGridBinderItem* item = Binder.Grids().Add();
            item->SetName(name);
            item->SetGrid(Grids.back().get());
        }
        for (auto& grid : Grids) grid->SetBinder(&Binder);
        for (auto& grid : Grids) grid->Recalc();
    }
    ~TBoundSheets()
    {
        for (auto& grid : Grids) grid->SetBinder(nullptr);
    }
    TGridBinder Binder{nullptr};
    std::vector<std::unique_ptr<TQuillSpreadGrid>> Grids;
};

} // namespace

// A formula naming another sheet comes back from the file exactly as it was typed, and
// LibreOffice's quoted sheet names ('Data'!B2) arrive in the form the formulas read.
TEST_F(GridExcelIOTest, FormulasNamingOtherSheetsComeBackAsWritten)
{
    TSpreadBook book(nullptr);
    book.RemoveSheet(2);
    const std::vector<std::vector<std::string>> sheets = {{"10", "20", "=A1+A2"},
                                                          {"=Sheet1!A3*2", "=SUM(Sheet1!A1:A2)", "=Sheet1!$A$1"}};
    auto& live = dynamic_cast<TQuillSpreadGrid&>(*book.Grid());
    for (size_t k = 0; k < sheets.size(); ++k) {
        book.Sheets().GetItem(static_cast<int>(k))->SetName("Sheet" + std::to_string(k + 1));
        book.SetActiveSheet(static_cast<int>(k));
        for (size_t r = 0; r < sheets[k].size(); ++r) live.SetCells(1, static_cast<int>(r) + 1, sheets[k][r]);
    }
    IO->SetQuillGridWorkbook(&book);
    IO->SetGridStartRow(1);
    IO->SetGridStartCol(1);
    TempFolder dir;
    const std::string file = dir / "cross.xls";
    IO->XLSExport(file);

    TSpreadBook back(nullptr);
    IO->SetQuillGridWorkbook(&back);
    IO->XLSImport(file);
    for (size_t k = 0; k < sheets.size(); ++k) {
        back.SetActiveSheet(static_cast<int>(k));
        for (size_t r = 0; r < sheets[k].size(); ++r)
            EXPECT_EQ(back.Grid()->Cells(1, static_cast<int>(r) + 1), sheets[k][r]);
    }

    IO->SetGridStartRow(0);
    IO->SetGridStartCol(0);
    const TBoundSheets mine(*IO, file, {"Sheet1", "Sheet2"});
    EXPECT_EQ(mine.Grids[1]->CellValue(0, 0).AsDouble(), 60);
    EXPECT_EQ(mine.Grids[1]->CellValue(0, 1).AsDouble(), 30);
    EXPECT_EQ(mine.Grids[1]->CellValue(0, 2).AsDouble(), 10);

    const TBoundSheets lo(*IO, VISTRA_TEST_DATA "/bridge/lo-multi.xls", {"Data", "Calc"});
    TQuillSpreadGrid& calc = *lo.Grids[1];
    EXPECT_EQ(calc.Cells(0, 0), "=SUM(Data!B2:B4)");
    EXPECT_EQ(calc.Cells(1, 0), "=Data!B2*2");
    EXPECT_EQ(calc.CellValue(0, 0).AsDouble(), 60.5);
    EXPECT_EQ(calc.CellValue(1, 0).AsDouble(), 20);
    EXPECT_NEAR(calc.CellValue(2, 0).AsDouble(), 20.1666667, 1e-6);

    // A sheet named with spaces keeps its name, quoted in formulas; a formula that writes it
    // bare, its spaces dropped, reads the same sheet; the workbook written again names it as it is.
    const std::string spaced = VISTRA_TEST_DATA "/bridge/lo-spaced-sheet.xls";
    TBoundSheets withSpaces(*IO, spaced, {"My Data", "Calc"});
    TQuillSpreadGrid& reader = *withSpaces.Grids[1];
    EXPECT_EQ(reader.Cells(0, 0), "='My Data'!A1*2");
    EXPECT_EQ(reader.CellValue(0, 0).AsDouble(), 42);
    reader.SetCells(0, 0, "=MyData!A1*3");
    reader.Recalc();
    EXPECT_EQ(reader.CellValue(0, 0).AsDouble(), 63);
    reader.SetCells(0, 0, "='My Data'!A1*2");
    // Written with its blank and no quotes, the grid reads the sheet too, and so does the file.
    reader.SetColCount(std::max(reader.ColCount(), 2));
    reader.SetCells(1, 0, "=My Data!A1*3");
    reader.Recalc();
    EXPECT_EQ(reader.CellValue(1, 0).AsDouble(), 63);
    const std::string again = dir / "spaced.xls";
    IO->SetQuillStringGrid(withSpaces.Grids[0].get());
    IO->XLSExport(again, "My Data");
    IO->SetQuillStringGrid(&reader);
    IO->Options().SetExportOverwrite(omNever);
    IO->XLSExport(again, "Calc");
    TXLSFile written(nullptr);
    written.Connect();
    written.OpenFile(again);
    written.SetActiveSheet(2);
    EXPECT_EQ(written.GetCellFormula(1, 1), "='My Data'!A1*2");
    EXPECT_EQ(written.GetCellFormula(1, 2), "='My Data'!A1*3");
    written.CloseFile();
}

// Numbers of another program's workbook in the general alignment stand right as typed numbers
// do, on the sheet shown first and after the sheets are switched, and are saved in the general
// alignment they had.
TEST_F(GridExcelIOTest, NumbersInTheGeneralAlignmentStandRightThroughSheetSwitches)
{
    REQUIRE_PEER("python3-xlrd");
    TSpreadBook book(nullptr);
    IO->SetQuillGridWorkbook(&book);
    IO->SetGridStartRow(1);
    IO->SetGridStartCol(1);
    const rtl::ScopeExit restore([&] {
        IO->SetGridStartRow(0);
        IO->SetGridStartCol(0);
    });
    IO->Options().SetImportCellProperties(true);
    IO->XLSImport(VISTRA_TEST_DATA "/bridge/lo-multi.xls");
    book.SetActiveSheet(0);
    const auto sides = [&book] {
        std::string seen;
        for (const int row : {1, 2, 4}) {
            const TAlignment ha = book.Grid()->ResolveCellAlignment(2, row).first;
            seen += book.Grid()->Cells(2, row) + (ha == taRightJustify ? " right " : ha == taCenter ? " centre " : " left ");
        }
        return seen;
    };
    EXPECT_EQ(sides(), "Val left 10 right 30.5 right ");
    book.SetActiveSheet(1);
    book.SetActiveSheet(0);
    EXPECT_EQ(sides(), "Val left 10 right 30.5 right ");

    TempFolder dir;
    const std::string saved = dir / "saved.xls";
    IO->XLSExport(saved);
    std::string aligned;
    EXPECT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd\nb = xlrd.open_workbook('" + saved +
                                "', formatting_info=True); s = b.sheet_by_name('Data')\n"
                                "print(*(b.xf_list[s.cell(r, 1).xf_index].alignment.hor_align for r in range(4)))\"",
                            &aligned))
        << aligned;
    EXPECT_EQ(aligned, "0 0 0 0\n");
}

// Another program's merged area, its covered cells stored as styled blanks, comes into a
// workbook whole: the workbook keeps each sheet as the grid's own cell stream, and the area,
// one column short of the sheet's last, reads back from it on every switch.
TEST_F(GridExcelIOTest, AnotherProgramsMergedAreaSurvivesTheWorkbooksSheetStream)
{
    REQUIRE_PEER("python3-xlwt");
    TempFolder dir;
    const std::string file = dir / "merged.xls";
    std::string out;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlwt; b = xlwt.Workbook(); s = b.add_sheet('First'); "
                            "s.write(0, 3, 'last'); s.write_merge(5, 6, 0, 2, 'merged'); b.add_sheet('Second'); "
                            "b.save('" + file + "')\"",
                            &out))
        << out;
    TSpreadBook book(nullptr);
    IO->SetQuillGridWorkbook(&book);
    IO->SetGridStartRow(1);
    IO->SetGridStartCol(1);
    const rtl::ScopeExit restore([&] {
        IO->SetGridStartRow(0);
        IO->SetGridStartCol(0);
    });
    IO->Options().SetImportCellProperties(true);
    ASSERT_NO_THROW(IO->XLSImport(file));
    for (const int pass : {1, 2}) {
        book.SetActiveSheet(1);
        book.SetActiveSheet(0);
        EXPECT_EQ(book.Grid()->Cells(1, 6), "merged") << pass;
        for (int c = 1; c <= 3; ++c)
            for (int r = 6; r <= 7; ++r)
                EXPECT_EQ(book.Grid()->FullCell(c, r), (TRect{1, 6, 3, 7})) << pass << ": " << c << "," << r;
    }
}

// One rule decides whether a cell text is a number: formulas read it as the workbook
// stores it, and a number keeps the look its text had.
TEST_F(GridExcelIOTest, ACellComputesAsItIsSaved)
{
    REQUIRE_PEER("python3-xlrd");
    struct Case {
        const char* Text;
        std::optional<double> Number;
        const char* Saved; // as xlrd reads it: its type (2 number, 3 date, 1 text) and value
    };
    const std::vector<Case> cases = {
        {"  7  ", 7, "2|7.0"},
        {"007", 7, "2|7.0"},
        {"1,234.5", 1234.5, "2|1234.5"},
        {"25.00%", 0.25, "2|0.25"},
        {"$1,234.50", 1234.5, "2|1234.5"},
        {"-$7.25", -7.25, "2|-7.25"},
        {"($7.25)", -7.25, "2|-7.25"},
        {"\u20AC5", 5, "2|5.0"},
        {"5 \u20AC", 5, "2|5.0"},
        {"\u00A3-3", -3, "2|-3.0"},
        {"1.50E+10", 1.5e10, "2|15000000000.0"},
        {"2023-12-31", 45291, "3|45291.0"},
        {"1,5", std::nullopt, "1|'1,5'"},
        {"12,34.5", std::nullopt, "1|'12,34.5'"},
        {"7 7", std::nullopt, "1|'7 7'"},
        {"$%5", std::nullopt, "1|'$%5'"},
        {"2023-02-30", std::nullopt, "1|'2023-02-30'"},
        {"1e999", std::nullopt, "1|'1e999'"},
        {"3/4", std::nullopt, "1|'3/4'"},
        {"TRUE", std::nullopt, "1|'TRUE'"},
        {"04.07.2023", 45111, "3|45111.0"},
        {"4/1/2024", 45383, "3|45383.0"},
        {"01/04/2024", 45295, "3|45295.0"},
        {"'123", std::nullopt, "1|'123'"},
        {"'=1+2", std::nullopt, "1|'=1+2'"},
        {"''quoted", std::nullopt, "1|\"'quoted\""},
        {"12:30", 45000 / 86400.0, "3|0.5208333333333334"},
        {"12:30:15", 45015 / 86400.0, "3|0.5210069444444444"},
        {"9:05 AM", 32700 / 86400.0, "3|0.3784722222222222"},
        {"25:00", 90000 / 86400.0, "3|1.0416666666666667"},
        {"2026-12-14 10:30", 46370.4375, "3|46370.4375"},
        {"99:99", std::nullopt, "1|'99:99'"},
        {"12:30 pm tomorrow", std::nullopt, "1|'12:30 pm tomorrow'"},
    };
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(2);
    sheet.SetRowCount(static_cast<int>(cases.size()));
    for (size_t k = 0; k < cases.size(); ++k) {
        sheet.SetCells(0, static_cast<int>(k), cases[k].Text);
        sheet.SetCells(1, static_cast<int>(k), "=SUM(A" + std::to_string(k + 1) + ")");
    }
    sheet.Recalc();
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    const std::string file = dir / "typed.xls";
    IO->XLSExport(file);
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print('\\n'.join('%d|%r' % (c.ctype, c.value) for c in "
                                "s.col(0)))\"",
                            &seen))
        << seen;
    std::string expected;
    for (const Case& c : cases) expected += std::string(c.Saved) + "\n";
    EXPECT_EQ(seen, expected);
    for (size_t k = 0; k < cases.size(); ++k)
        EXPECT_EQ(sheet.CellValue(1, static_cast<int>(k)).AsDouble(), cases[k].Number.value_or(0)) << cases[k].Text;
}

// A workbook's dates, percents and amounts are numbers to formulas, and saving the
// workbook untouched keeps them numbers that show as before.
TEST_F(GridExcelIOTest, FormattedNumbersStayNumbers)
{
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(VISTRA_TEST_DATA "/bridge/lo-fmt.xls");
    const std::string shown = GridText(sheet);
    EXPECT_EQ(shown, "date,pct,money,sci\n2024-03-15,25.00%,$1,234.50,1.50E+10\n"
                     "2023-12-31,3.50%,-$7.25,2.00E-03\n");
    sheet.SetColCount(5);
    sheet.SetCells(4, 0, "=A3+1");
    sheet.SetCells(4, 1, "=B3*2");
    sheet.SetCells(4, 2, "=C3*2");
    sheet.Recalc();
    EXPECT_EQ(sheet.CellValue(4, 0).AsDouble(), 45292);
    EXPECT_DOUBLE_EQ(sheet.CellValue(4, 1).AsDouble(), 0.07);
    EXPECT_EQ(sheet.CellValue(4, 2).AsDouble(), -14.5);
    sheet.SetColCount(4);

    TempFolder dir;
    const std::string file = dir / "fmt.xls";
    IO->XLSExport(file);
    TXLSFile back(nullptr);
    back.Connect();
    back.OpenFile(file);
    for (int r = 2; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_NE(back.GetCellValue(r, c).VarType(), varString) << r << "," << c;
    back.CloseFile();
    TQuillSpreadGrid again(nullptr);
    again.SetFixedRows(0);
    again.SetFixedCols(0);
    IO->SetQuillStringGrid(&again);
    IO->XLSImport(file);
    EXPECT_EQ(GridText(again), shown);
}

// A number a workbook holds with more digits than its format shows (a third shown as 0.33,
// 1.2345E-05 shown as 1.23E-05) is opened with every digit and saved with every digit: two
// rounds of opening and saving leave each value the same double, as xlrd reads it.
TEST_F(GridExcelIOTest, NumbersKeepEveryDigitThroughOpeningAndSaving)
{
    REQUIRE_PEER("python3-xlrd");
    const std::vector<double> values = {-0.000012345,        0.000001234567, 1.0 / 3,  -2.0 / 3 * 1e-10,
                                        123456789012345678.0, 1e300,          -1e-300,  0.1 + 0.2,
                                        1234.5678,            -7.25,          1.5e-7,   12345678901.234567};
    const std::vector<std::string> formats = {"General", "0.00", "0.00E+00", "0%", "#,##0.00", "\"$\"#,##0.00"};
    TempFolder dir;
    const std::string first = dir / "first.xls";
    WriteWorkbook(first, [&](TXLSFile& out) {
        for (size_t f = 0; f < formats.size(); ++f) {
            TVyxFormat look = out.GetFormatList(15);
            look.Format = formats[f];
            const int xf = out.AddFormat(look);
            for (size_t v = 0; v < values.size(); ++v)
                out.SetCellValueX(static_cast<int>(v) + 1, static_cast<int>(f) + 1,
                                  TXlsCellValue{Variant(values[v]), xf, false});
        }
    });
    std::string file = first;
    for (int round = 1; round <= 2; ++round) {
        TQuillSpreadGrid sheet(nullptr);
        sheet.SetFixedRows(0);
        sheet.SetFixedCols(0);
        IO->SetQuillStringGrid(&sheet);
        IO->XLSImport(file);
        file = dir / ("round" + std::to_string(round) + ".xls");
        IO->XLSExport(file);
    }
    // xlrd names each cell whose value is not the double written first (given exactly, in hex).
    std::string hexValues;
    for (double value : values) {
        char hex[40];
        std::snprintf(hex, sizeof hex, " %a", value);
        hexValues += hex;
    }
    std::string differing;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); "
                            "[print(r, c, repr(s.cell_value(r, c)), 'for', float.fromhex(h)) "
                            "for r, h in enumerate(sys.argv[2:]) for c in range(" + std::to_string(formats.size()) +
                                ") if s.cell_value(r, c) != float.fromhex(h)]\" " + file + hexValues,
                            &differing))
        << differing;
    EXPECT_EQ(differing, "");
}

// A number typed with zeros it does not need or with grouping is saved as that number
// with a format that shows it as typed: reopened, it reads as it did before saving.
TEST_F(GridExcelIOTest, TypedNumbersReopenAsTheyWereTyped)
{
    const std::vector<std::string> typed = {"007", "1.50", "1,234", "-007.50", "0.5", "12", "0", "00"};
    // Amounts keep the side of their symbol and the space beside it, or its absence.
    const std::vector<std::string> amounts = {"\u20AC 1,234.50", "5 \u20AC", "5\u20AC", "$7.25"};
    std::vector<std::string> all = typed;
    all.insert(all.end(), amounts.begin(), amounts.end());
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(1);
    sheet.SetRowCount(static_cast<int>(all.size()));
    for (size_t k = 0; k < all.size(); ++k) sheet.SetCells(0, static_cast<int>(k), all[k]);
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    const std::string file = dir / "typed.xls";
    IO->XLSExport(file);
    TXLSFile back(nullptr);
    back.Connect();
    back.OpenFile(file);
    for (size_t k = 0; k < all.size(); ++k)
        EXPECT_EQ(back.GetCellValue(static_cast<int>(k) + 1, 1).VarType(), varDouble) << all[k];
    back.CloseFile();
    TQuillSpreadGrid again(nullptr);
    again.SetFixedRows(0);
    again.SetFixedCols(0);
    IO->SetQuillStringGrid(&again);
    IO->XLSImport(file);
    for (size_t k = 0; k < all.size(); ++k) EXPECT_EQ(again.Cells(0, static_cast<int>(k)), all[k]);
    for (size_t k = 0; k < typed.size(); ++k) {
        const int row = static_cast<int>(k);
        EXPECT_EQ(again.CellValue(0, row).AsDouble(), sheet.CellValue(0, row).AsDouble()) << typed[k];
    }
}

// Numbers LibreOffice shows in ways of its own (euro amounts, dates as dd.mm.yyyy) stay
// numbers: formulas compute with them and a saved workbook holds them as numbers, shown
// as before (currency, grouping and decimals).
TEST_F(GridExcelIOTest, NumbersShownInOtherWaysStayNumbers)
{
    const struct {
        const char* File;
        int Col, Row;
        const char* Formula;
        double Value;
        const char* Shown;
        const char* SavedFormat;
    } cases[] = {
        {"/bridge/lo-euro.xls", 3, 1, "=D2*2", 2469, "\u20AC1,234.50", "[$\u20AC]#,##0.00"},
        {"/bridge/lo-euro.xls", 3, 2, "=D3-1", -21, "-\u20AC20.00", "[$\u20AC]#,##0.00"},
        {"/bridge/lo-euro.xls", 2, 1, "=C2*2", 0.25, "12.5%", "0.0%"},
        {"/bridge/lo-dotted-date.xls", 1, 1, "=B2+30", 45141, "04.07.2023", "dd\\.mm\\.yyyy"},
        {"/bridge/lo-dotted-date.xls", 2, 1, "=C2*1", 1234567.891, "1,234,567.891", "#,##0.000"},
    };
    for (const auto& c : cases) {
        TQuillSpreadGrid sheet(nullptr);
        sheet.SetFixedRows(0);
        sheet.SetFixedCols(0);
        IO->SetQuillStringGrid(&sheet);
        IO->XLSImport(std::string(VISTRA_TEST_DATA) + c.File);
        EXPECT_EQ(sheet.Cells(c.Col, c.Row), c.Shown) << c.File;
        const int free = sheet.ColCount();
        sheet.SetColCount(free + 1);
        sheet.SetCells(free, 0, c.Formula);
        sheet.Recalc();
        EXPECT_DOUBLE_EQ(sheet.CellValue(free, 0).AsDouble(), c.Value) << c.Formula;
        sheet.SetColCount(free);

        TempFolder dir;
        const std::string file = dir / "again.xls";
        IO->XLSExport(file);
        TXLSFile back(nullptr);
        back.Connect();
        back.OpenFile(file);
        const TXlsCellValue saved = back.GetCellValueX(c.Row + 1, c.Col + 1);
        EXPECT_NE(saved.Value.VarType(), varString) << c.Shown;
        EXPECT_TRUE(back.GetFormatList(saved.XF).Format.starts_with(c.SavedFormat))
            << c.Shown << ": " << back.GetFormatList(saved.XF).Format;
        back.CloseFile();
    }
}

// A number typed into a cell that shows a currency or a percentage keeps that look (a fraction
// below 1 into a percentage is its share), and a saved workbook holds it as a number in that format; a text typed with a look of its own,
// or into a cell of plain numbers or dates, stays as typed.
TEST_F(GridExcelIOTest, ANumberTypedIntoAFormattedCellTakesItsLook)
{
    const struct {
        int Col, Row;
        const char* Typed;
        const char* Shown;
    } cases[] = {
        {3, 1, "35", "\u20AC35.00"},       {3, 2, "-7.5", "-\u20AC7.50"},     {3, 1, "35.555", "\u20AC35.555"},
        {3, 1, "2500", "\u20AC2,500.00"},  {2, 1, "35", "35.0%"},             {2, 1, "7.25", "7.25%"},
        {2, 1, "0.3", "30.0%"},            {2, 1, "-0.125", "-12.5%"},        {2, 1, "1", "1.0%"},
        {3, 1, "$3", "$3"},                {3, 1, "total", "total"},          {3, 1, "=D3*2", "=D3*2"},
        {0, 5, "8", "8"},                  {1, 1, "12", "12"},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        TForm form(nullptr);
        auto* sheet = &GridOnForm<TQuillSpreadGrid>(form);
        TGridOptions options = sheet->Options();
        options.Include(goEditing);
        sheet->SetOptions(options);
        IO->SetQuillStringGrid(sheet);
        IO->XLSImport(VISTRA_TEST_DATA "/bridge/lo-euro.xls");
        form.Show();
        sheet->SetFocus();
        sheet->FocusCell(c.Col, c.Row, true);
        backend::input::TypeText(form, c.Typed);
        backend::input::PressKey(form, VK_RETURN, {});
        EXPECT_EQ(sheet->Cells(c.Col, c.Row), c.Shown) << c.Typed << " into " << c.Col << "," << c.Row;
        if (c.Col != 3 || c.Row != 1 || std::string(c.Typed) != "35") continue;

        const std::string file = dir / "typed.xls";
        IO->XLSExport(file);
        TXLSFile back(nullptr);
        back.Connect();
        back.OpenFile(file);
        const TXlsCellValue saved = back.GetCellValueX(2, 4);
        EXPECT_EQ(saved.Value.AsDouble(), 35);
        // The cell keeps the format its workbook gave it.
        EXPECT_EQ(back.GetFormatList(saved.XF).Format, "[$\u20AC]#,##0.00");
        back.CloseFile();
    }
    backend::input::Pump();
}

// A value typed into a workbook's date or time cell is read as the cell's format shows one (hours
// past a day, a negative duration, a fraction of a second, a day-first date in a day-first cell,
// a number of days) and saved as that number in that format, in a plain grid and in a
// spreadsheet grid alike; a text the format cannot read is read as any typed text. A number typed
// into a cell of decimals, grouped digits, a percentage or a currency keeps that format too (a
// plain number into a percentage is the percentage).
TEST_F(GridExcelIOTest, AValueTypedIntoAWorkbooksTimeOrDateCellKeepsItsFormat)
{
    const std::string times = VISTRA_TEST_DATA "/bridge/xlwt-time-formats.xls";
    const std::string numbers = VISTRA_TEST_DATA "/bridge/xlwt-number-formats.xls";
    // Rows of the times: [h]:mm, hh:mm, dd/mm/yyyy, mm:ss.0, [h]:mm:ss, dd/mm/yyyy hh:mm; of the
    // numbers: 0.00, #,##0, 0%, "$"#,##0.00.
    const struct {
        const std::string& Source;
        int Row;
        const char* Typed;
        std::optional<double> Value; // none: saved as a text
    } cases[] = {
        {times, 0, "50:30", 50.5 / 24},
        {times, 0, "-1:30", -1.5 / 24},
        {times, 1, "9:05", (9 * 60 + 5) / 1440.0},
        {times, 2, "3/4/2025", 45750},
        {times, 2, "2024-05-06", 45418},
        {times, 3, "2:03.7", 123.7 / 86400},
        {times, 4, "7", 7},
        {times, 5, "31/12/2024 23:59", 45657 + 1439.0 / 1440},
        {times, 1, "soon", std::nullopt},
        {numbers, 0, "42", 42},
        {numbers, 0, "42.00", 42},
        {numbers, 2, "5%", 0.05},
        {numbers, 3, "35", 35},
        {numbers, 0, "soon", std::nullopt},
    };
    const auto formatOf = [](TXLSFile& File, int Row) {
        return File.GetFormatList(File.GetCellValueX(Row + 1, 1).XF).Format;
    };
    std::map<std::string, std::vector<std::string>> formats;
    for (const std::string& source : {times, numbers}) {
        TXLSFile file(nullptr);
        file.Connect();
        file.OpenFile(source);
        for (int row = 0; row < (source == times ? 6 : 4); ++row) formats[source].push_back(formatOf(file, row));
        file.CloseFile();
    }
    EXPECT_EQ(formats[times][0], "[h]:mm");
    EXPECT_EQ(formats[times][2], "dd/mm/yyyy");
    EXPECT_EQ(formats[numbers][0], "0.00");
    EXPECT_EQ(formats[numbers][2], "0%");
    TempFolder dir;
    int saves = 0;
    const auto typeAndSave = [&](TQuillStringGrid& Grid, TForm& Form, const std::string& Source, int Row,
                                 const char* Typed) {
        TGridOptions options = Grid.Options();
        options.Include(goEditing);
        Grid.SetOptions(options);
        IO->SetQuillStringGrid(&Grid);
        IO->XLSImport(Source);
        Form.Show();
        Grid.SetFocus();
        Grid.FocusCell(0, Row, true);
        backend::input::TypeText(Form, Typed);
        backend::input::PressKey(Form, VK_RETURN, {});
        const std::string file = dir / ("typed" + std::to_string(++saves) + ".xls");
        IO->XLSExport(file);
        return file;
    };
    for (const bool spread : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(spread ? "spreadsheet grid: " : "plain grid: ") + c.Typed);
            TForm form(nullptr);
            TQuillStringGrid& grid = spread ? static_cast<TQuillStringGrid&>(GridOnForm<TQuillSpreadGrid>(form))
                                            : GridOnForm<TQuillStringGrid>(form);
            const std::string file = typeAndSave(grid, form, c.Source, c.Row, c.Typed);
            TXLSFile back(nullptr);
            back.Connect();
            back.OpenFile(file);
            const TXlsCellValue saved = back.GetCellValueX(c.Row + 1, 1);
            if (c.Value && saved.Value.VarType() != varDouble) {
                ADD_FAILURE() << "saved as \"" << saved.Value.AsString() << "\"";
            } else if (c.Value) {
                EXPECT_NEAR(saved.Value.AsDouble(), *c.Value, 1e-9);
                EXPECT_EQ(formatOf(back, c.Row), formats[c.Source][static_cast<size_t>(c.Row)]);
            } else {
                EXPECT_EQ(saved.Value.AsString(), c.Typed);
            }
            back.CloseFile();
        }
    }
    backend::input::Pump();
}

// A plain number typed over a workbook's number shown in a look of its own (grouped digits,
// decimals, a percentage, a currency of one format section, which the cell keeps from the file, or
// of two, as a saved look has, in a text beyond Latin-1) is saved in the format the cell showed,
// in a plain grid that keeps formats of cells typed over as in a spreadsheet grid; a typed
// percentage keeps its own, and a number in the general format stays in it. Undo gives back a
// cell saved as it was, Redo the typed number in the cell's format again.
TEST_F(GridExcelIOTest, ANumberTypedOverAWorkbooksFormattedNumberIsSavedInItsFormat)
{
    const struct {
        int Row;
        const char* Shown;
        const char* Typed;
        const char* Then; // Undo and Redo, as their keys ask
        double Value;
        const char* Format;
    } cases[] = {
        {0, "1,234", "1500", "", 1500, "#,##0"},
        {1, "3.50", "42", "", 42, "0.00"},
        {2, "12.5%", "35", "", 0.35, "0.0%"},
        {3, "$20.00", "35", "", 35, "\"$\"#,##0.00"},
        {4, "\u20AC20.00", "35", "", 35, "\"\u20AC\"#,##0.00;-\"\u20AC\"#,##0.00"},
        {5, "1234", "1500", "", 1500, ""}, // the general format
        {0, "1,234", "5%", "", 0.05, "0%"},
        {0, "1,234", "1500", "undo", 1234, "#,##0"},
        {0, "1,234", "1500", "undo redo", 1500, "#,##0"},
    };
    TempFolder dir;
    int saves = 0;
    for (const bool spread : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(spread ? "spreadsheet grid: " : "plain grid: ") + c.Typed + " over " + c.Shown +
                         " " + c.Then);
            TForm form(nullptr);
            TQuillStringGrid& grid = spread ? static_cast<TQuillStringGrid&>(GridOnForm<TQuillSpreadGrid>(form))
                                            : GridOnForm<TQuillStringGrid>(form);
            TGridOptions options = grid.Options();
            options.Include(goEditing);
            grid.SetOptions(options);
            auto* history = new TQuillGridUndoRedo(&form);
            grid.SetUndoRedo(history);
            if (!spread) spreadsheet::KeepFormatsOfCellsTypedOver(grid);
            IO->SetQuillStringGrid(&grid);
            IO->XLSImport(VISTRA_TEST_DATA "/bridge/xlwt-look-formats.xls");
            EXPECT_EQ(grid.Cells(0, c.Row), c.Shown);
            form.Show();
            grid.SetFocus();
            grid.FocusCell(0, c.Row, true);
            backend::input::TypeText(form, c.Typed);
            backend::input::PressKey(form, VK_RETURN, {});
            if (std::string(c.Then).starts_with("undo")) history->Undo();
            if (std::string(c.Then).ends_with("redo")) history->Redo();
            const std::string file = dir / ("looks" + std::to_string(++saves) + ".xls");
            IO->XLSExport(file);
            TXLSFile back(nullptr);
            back.Connect();
            back.OpenFile(file);
            const TXlsCellValue saved = back.GetCellValueX(c.Row + 1, 1);
            EXPECT_EQ(saved.Value.VarType(), varDouble) << saved.Value.AsString();
            EXPECT_NEAR(saved.Value.AsDouble(), c.Value, 1e-12);
            EXPECT_EQ(back.GetFormatList(saved.XF).Format, c.Format);
            back.CloseFile();
        }
    }
    backend::input::Pump();
}

// A section of a number format that names a colour ([Red] for negatives) colours the value shown,
// not the cell: the value shows red while it is negative, as typed, computed or read, in a plain
// grid and in a spreadsheet grid, and the workbook saved holds the cell in its own font, black for
// a cell of the default font and red for one whose font is red.
TEST_F(GridExcelIOTest, ASectionsColourFollowsTheValueAndIsNeverSavedAsTheCellsFont)
{
    TempFolder dir;
    const std::string source = dir / "red.xls";
    const auto isRed = [](TXLSFile& File, int Index) {
        return Index >= 1 && Index <= 56 && (File.GetColorPalette(Index) & 0xFFFFFF) == (ColorToRGB(clRed) & 0xFFFFFF);
    };
    WriteWorkbook(source, [&](TXLSFile& out) {
        const auto look = [&](bool RedFont) {
            TVyxFormat look = out.GetFormatList(15);
            look.Format = "#,##0.00;[Red]-#,##0.00";
            // The palette's red, wherever it stands.
            if (RedFont)
                for (look.Font.ColorIndex = 1; !isRed(out, look.Font.ColorIndex);) ++look.Font.ColorIndex;
            return out.AddFormat(look);
        };
        out.SetCellValueX(1, 1, TXlsCellValue{Variant(-20.0), look(false), false});
        out.SetCellValueX(2, 1, TXlsCellValue{Variant(20.0), look(false), false});
        out.SetCellValueX(3, 1, TXlsCellValue{Variant(20.0), look(true), false});
        out.SetCellFormulaX(4, 1, "=A1*2", Variant(-40.0));
        out.SetCellFormat(4, 1, look(false));
    });
    const struct {
        const char* Name;
        int Row;
        std::vector<const char*> Typed; // in turn into the cell
        bool ShownRed, SavedRed;
        int FormulaRowShowsRed; // -1 where the formula's result is not asked; a plain grid's holds its value
    } cases[] = {
        {"a negative", 0, {}, true, false, 1},
        {"a positive", 1, {}, false, false, -1},
        {"a negative typed over with a positive", 0, {"5"}, false, false, 0},
        {"a positive typed over with a negative", 1, {"-5"}, true, false, -1},
        {"a negative typed over with a positive, then a negative", 0, {"5", "-7"}, true, false, 1},
        {"a red font typed over with a positive", 2, {"5"}, true, true, -1},
        {"a red font typed over with a negative", 2, {"-5"}, true, true, -1},
        {"a formula's negative result", 3, {}, true, false, -1},
    };
    // A plain grid keeps a formula as its text.
    // The colour the cell's text is painted in.
    const auto shownColour = [](TQuillStringGrid& Grid, int ARow) {
        TBrush brush;
        TFont font;
        font.Assign(&Grid.Font());
        Grid.DoGetCellColor(0, ARow, TGridDrawState{}, &brush, &font);
        return font.Color();
    };
    int saves = 0;
    for (const bool spread : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(spread ? "spreadsheet grid: " : "plain grid: ") + c.Name);
            if (!spread && c.Row == 3) continue;
            TForm form(nullptr);
            TQuillStringGrid& grid = spread ? static_cast<TQuillStringGrid&>(GridOnForm<TQuillSpreadGrid>(form))
                                            : GridOnForm<TQuillStringGrid>(form);
            TGridOptions options = grid.Options();
            options.Include(goEditing);
            grid.SetOptions(options);
            if (!spread) spreadsheet::KeepFormatsOfCellsTypedOver(grid);
            IO->Options().SetImportCellProperties(true);
            IO->SetQuillStringGrid(&grid);
            IO->XLSImport(source);
            form.Show();
            grid.SetFocus();
            for (const char* typed : c.Typed) {
                grid.FocusCell(0, c.Row, true);
                backend::input::TypeText(form, typed);
                backend::input::PressKey(form, VK_RETURN, {});
            }
            EXPECT_EQ(shownColour(grid, c.Row) == clRed, c.ShownRed) << grid.Cells(0, c.Row);
            if (spread && c.FormulaRowShowsRed >= 0) {
                EXPECT_EQ(shownColour(grid, 3) == clRed, c.FormulaRowShowsRed == 1) << grid.Cells(0, 3);
            }
            const std::string file = dir / ("saved" + std::to_string(++saves) + ".xls");
            IO->XLSExport(file);
            // The save leaves the value's colour shown.
            EXPECT_EQ(shownColour(grid, c.Row) == clRed, c.ShownRed);
            TXLSFile back(nullptr);
            back.Connect();
            back.OpenFile(file);
            const int fontColour = back.GetFormatList(back.GetCellFormat(c.Row + 1, 1)).Font.ColorIndex;
            EXPECT_EQ(isRed(back, fontColour), c.SavedRed) << "font colour index " << fontColour;
            EXPECT_EQ(back.GetFormatList(back.GetCellFormat(c.Row + 1, 1)).Format, "#,##0.00;[Red]-#,##0.00");
            back.CloseFile();
        }
    }
    backend::input::Pump();
}

// A value typed over a workbook's cell in a plain grid that keeps formats of cells typed over shows
// at once as its cell's number format shows the number the save writes, the text a reopened file
// shows, while the number saved is the one typed (25:30 under hh:mm:ss shows 01:30:00 and is
// saved as 25 and a half hours); a text the format does not read stays as typed.
TEST_F(GridExcelIOTest, AValueTypedOverAFormattedCellShowsAsItsFormatShowsWhatIsSaved)
{
    TempFolder dir;
    const std::string source = dir / "formats.xls";
    const struct {
        const char* Format;
        double Was;
        const char* Typed;
        const char* Shown;
        Variant Saved;
    } cases[] = {
        {"\"$\"#,##0.00", -56.78, "-60", "-$60.00", Variant(-60.0)},
        {"0.0%", 0.125, "15", "15.0%", Variant(0.15)},
        {"hh:mm:ss", 0.5, "25:30", "01:30:00", Variant(25.5 / 24)},
        {"dd/mm/yyyy", 45000, "3/4/2025", "03/04/2025", Variant(45750.0)},
        {"0.00", 3.5, "2.126", "2.13", Variant(2.126)},
        {"0.0%", 0.125, "lots", "lots", Variant(std::string("lots"))},
    };
    WriteWorkbook(source, [&](TXLSFile& out) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            TVyxFormat look = out.GetFormatList(15);
            look.Format = cases[i].Format;
            out.SetCellValueX(static_cast<int>(i) + 1, 1, TXlsCellValue{Variant(cases[i].Was), out.AddFormat(look), false});
        }
    });
    TForm form(nullptr);
    auto& grid = GridOnForm<TQuillStringGrid>(form);
    TGridOptions options = grid.Options();
    options.Include(goEditing);
    grid.SetOptions(options);
    spreadsheet::KeepFormatsOfCellsTypedOver(grid);
    IO->Options().SetImportCellProperties(true);
    IO->SetQuillStringGrid(&grid);
    IO->XLSImport(source);
    form.Show();
    grid.SetFocus();
    for (size_t i = 0; i < std::size(cases); ++i) {
        grid.FocusCell(0, static_cast<int>(i), true);
        backend::input::TypeText(form, cases[i].Typed);
        backend::input::PressKey(form, VK_RETURN, {});
    }
    const std::string file = dir / "typed.xls";
    IO->XLSExport(file);
    TXLSFile back(nullptr);
    back.Connect();
    back.OpenFile(file);
    TForm again(nullptr);
    auto& reopened = GridOnForm<TQuillStringGrid>(again);
    IO->SetQuillStringGrid(&reopened);
    IO->XLSImport(file);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::string(c.Typed) + " under " + c.Format);
        const int row = static_cast<int>(i);
        EXPECT_EQ(grid.Cells(0, row), c.Shown);
        EXPECT_EQ(reopened.Cells(0, row), c.Shown);
        const TXlsCellValue saved = back.GetCellValueX(row + 1, 1);
        if (c.Saved.VarType() == varString) {
            EXPECT_EQ(saved.Value.AsString(), c.Saved.AsString());
        } else {
            EXPECT_EQ(saved.Value.VarType(), varDouble) << saved.Value.AsString();
            EXPECT_NEAR(saved.Value.AsDouble(), c.Saved.AsDouble(), 1e-12);
            EXPECT_EQ(back.GetFormatList(saved.XF).Format, c.Format);
        }
    }
    back.CloseFile();
    backend::input::Pump();
}

// A row put in among a workbook's rows keeps the number formats of the row beside it (the row
// above; the one below for the first row), not its values: a date typed into
// it is read day-first as its column's dates are, and a plain number as an amount of the column's
// currency, in a plain grid as in a spreadsheet grid.
TEST_F(GridExcelIOTest, ARowPutInAmongAWorkbooksRowsReadsWhatIsTypedThereInItsNeighboursFormats)
{
    const std::string euro = "#,##0.00\\ [$\u20AC-407]";
    TempFolder dir;
    int saves = 0;
    for (const bool spread : {false, true})
        for (const int inserted : {0, 1, 2}) {
            SCOPED_TRACE(std::string(spread ? "spreadsheet grid" : "plain grid") + ", row " + std::to_string(inserted));
            TForm form(nullptr);
            TQuillStringGrid& grid = spread ? static_cast<TQuillStringGrid&>(GridOnForm<TQuillSpreadGrid>(form))
                                            : GridOnForm<TQuillStringGrid>(form);
            grid.SetColCount(2);
            grid.SetRowCount(2);
            const struct {
                const char* Date;
                double Day;
                const char* Price;
                double Amount;
            } rows[] = {{"15/03/2026", 46096, "1.234,50 \u20AC", 1234.5}, {"31/12/2025", 46022, "99,99 \u20AC", 99.99}};
            for (int r = 0; r < 2; ++r) {
                const auto& row = rows[r];
                grid.SetCells(0, r, row.Date);
                spreadsheet::KeepWorkbookValue(grid, 0, r, Variant(row.Day), std::string("dd/mm/yyyy"));
                grid.SetCells(1, r, row.Price);
                spreadsheet::KeepWorkbookValue(grid, 1, r, Variant(row.Amount), euro);
            }
            grid.InsertRows(inserted, 1);
            spreadsheet::TakeNeighbourRowFormats(grid, inserted);
            EXPECT_FALSE(spreadsheet::KeptWorkbookValue(grid, 0, inserted)) << "a neighbour's value was taken";
            EXPECT_EQ(grid.Cells(0, inserted), "");
            grid.SetCells(0, inserted, "02/11/2026");
            grid.SetCells(1, inserted, "50");
            IO->SetQuillStringGrid(&grid);
            const std::string file = dir / ("inserted" + std::to_string(++saves) + ".xls");
            IO->XLSExport(file);
            TXLSFile back(nullptr);
            back.Connect();
            back.OpenFile(file);
            const TXlsCellValue date = back.GetCellValueX(inserted + 1, 1);
            EXPECT_DOUBLE_EQ(date.Value.AsDouble(), 46328) << "2 November 2026: " << date.Value.AsString();
            EXPECT_EQ(back.GetFormatList(date.XF).Format, "dd/mm/yyyy");
            const TXlsCellValue amount = back.GetCellValueX(inserted + 1, 2);
            EXPECT_DOUBLE_EQ(amount.Value.AsDouble(), 50) << amount.Value.AsString();
            EXPECT_EQ(back.GetFormatList(amount.XF).Format, euro);
            back.CloseFile();
        }
}

// A formula the workbook cannot hold as one (a syntax error, a function the workbook does not
// have) is saved as the value the grid computed, which every reader then shows, and the save
// names each such cell and formula. A formula whose value is an error keeps its text instead, so
// that what was typed is not lost; one reading a sheet the file lacks stays a formula, with
// that reference as the reference error (#REF!) a deleted sheet leaves. A reference error into
// a sheet since deleted (Data!#REF!) is that error alike, without a word.
TEST_F(GridExcelIOTest, FormulasTheWorkbookCannotHoldAreSavedAsTheirValuesWithAWarning)
{
    REQUIRE_PEER("python3-xlrd");
    struct Case {
        const char* Formula;
        const char* Read;   // as xlrd reads the cell: its type and value (5:23 is #REF!)
        const char* Back;   // the cell read back into a spreadsheet grid
        const char* Said;   // what the warning says after the formula; null for none
    };
    const std::vector<Case> cases = {
        {"=A1+", "1:'=A1+'", "'=A1+", "cannot be stored as a workbook formula; its text was saved, which another spreadsheet program shows as a text"},
        {"=Sheet9!A1", "5:23", "=#REF!", "names a sheet the workbook does not have; it was saved as =#REF!, which another spreadsheet program "
         "shows as #REF!"},
        {"=1+Sheet9!A1:B2", "5:23", "=1+#REF!",
         "names a sheet the workbook does not have; it was saved as =1+#REF!, which another spreadsheet program "
         "shows as #REF!"},
        {"=Data!#REF!*2", "5:23", "=#REF!*2", nullptr},
        {"=FRAC(A1)", "2:0.5", "0.5", "cannot be stored as a workbook formula; its value was saved, which another spreadsheet program shows without computing it again"},
        {"=CONCATENATE(\"x\";FRAC(A1))", "1:'x0.5'", "x0.5",
         "cannot be stored as a workbook formula; its value was saved, which another spreadsheet program shows without computing it again"},
    };
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(static_cast<int>(cases.size()) + 1);
    sheet.SetRowCount(1);
    sheet.SetCells(0, 0, "2.5");
    for (size_t i = 0; i < cases.size(); ++i) sheet.SetCells(static_cast<int>(i) + 1, 0, cases[i].Formula);
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    const std::string file = dir / "values.xls";
    IO->XLSExport(file);

    std::vector<std::string> expected;
    for (size_t i = 0; i < cases.size(); ++i)
        if (cases[i].Said)
            expected.push_back("Sheet1!" + std::string(1, static_cast<char>('B' + i)) + "1: \"" + cases[i].Formula +
                               "\" " + cases[i].Said);
    EXPECT_EQ(IO->ExportWarnings(), expected);

    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print(' '.join('%d:%r' % (c.ctype, c.value) for c in s.row(0)[1:]))\"",
                            &seen))
        << seen;
    std::string read;
    for (const Case& c : cases) read += (read.empty() ? "" : " ") + std::string(c.Read);
    EXPECT_EQ(seen, read + "\n");

    TQuillSpreadGrid back(nullptr);
    back.SetFixedRows(0);
    back.SetFixedCols(0);
    IO->SetQuillStringGrid(&back);
    IO->XLSImport(file);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(back.Cells(static_cast<int>(i) + 1, 0), cases[i].Back);
    // A save that keeps every formula says nothing.
    IO->XLSExport(dir / "again.xls");
    EXPECT_TRUE(IO->ExportWarnings().empty());
    IO->SetQuillStringGrid(Grid.get());
}

// A LibreOffice formula the grid would read otherwise than written, a function given more
// arguments than it takes here (TRUNC(A2,1)) or an operator it has not (&), keeps the value
// the workbook stored, with a warning, as one calling a function the grid lacks does: read
// as a formula, it would show an error, and a save would write that error over the value.
// A formula the grid reads as written stays a formula.
TEST_F(GridExcelIOTest, WorkbookFormulasReadOtherwiseHereKeepTheirStoredValues)
{
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(VISTRA_TEST_DATA "/bridge/lo-unread-formulas.xls");
    sheet.Recalc();
    // The formula stays, showing the value the workbook computed; what reads it reads that value.
    EXPECT_EQ(sheet.Cells(1, 1).rfind("=TRUNC(A2,", 0), 0u) << sheet.Cells(1, 1);
    EXPECT_EQ(sheet.CellValue(1, 1).AsDouble(), 12.3);
    EXPECT_EQ(sheet.Cells(3, 1), "=A2*2");
    const std::vector<std::string>& warnings = IO->ImportWarnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("B2: \"=TRUNC(A2"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("C2: \"=A2&"), std::string::npos) << warnings[1];

    // One whose stored result is an error, as a formula saved here that the grid cannot compute
    // has, stays the formula: there is no value to keep in its place.
    TQuillSpreadGrid typed(nullptr);
    typed.SetFixedRows(0);
    typed.SetFixedCols(0);
    typed.SetCells(0, 0, "=2>1");
    IO->SetQuillStringGrid(&typed);
    TempFolder dir;
    const std::string file = dir / "typed.xls";
    IO->XLSExport(file);
    IO->XLSImport(file);
    EXPECT_EQ(typed.Cells(0, 0), "=2>1");
    EXPECT_TRUE(IO->ImportWarnings().empty());
    IO->SetQuillStringGrid(Grid.get());

    // Written anew, even as the same text, the formula is computed here.
    const std::string rounded = sheet.Cells(1, 1);
    sheet.SetCells(1, 1, rounded);
    EXPECT_TRUE(sheet.HasError(1, 1));
    EXPECT_FALSE(sheet.KeptResult(1, 1));
}

// The value a workbook stored for a formula not computed here belongs to the formula's cell: a
// row or a column inserted or removed before it moves the value with the cell, and a save
// writes it there.
TEST_F(GridExcelIOTest, StoredValuesOfFormulasNotComputedHereMoveWithTheirCells)
{
    REQUIRE_PEER("python3-xlrd");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(VISTRA_TEST_DATA "/bridge/lo-unread-formulas.xls");
    sheet.InsertRows(0, 2);
    sheet.InsertCols(0, 1);
    sheet.RemoveRows(0, 1);
    // TRUNC(A2,1) of B2 is C3 now, reading B3; what reads it reads the value it kept.
    EXPECT_EQ(sheet.Cells(2, 2).rfind("=TRUNC(B3,", 0), 0u) << sheet.Cells(2, 2);
    EXPECT_EQ(sheet.CellValue(2, 2).AsDouble(), 12.3);
    EXPECT_EQ(sheet.CellValue(4, 2).AsDouble(), 24.69);
    EXPECT_FALSE(sheet.HasError(2, 2));

    TempFolder dir;
    const std::string file = dir / "moved.xls";
    IO->XLSExport(file);
    IO->SetQuillStringGrid(Grid.get());
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print(s.cell(2, 2).ctype, s.cell(2, 2).value)\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "2 12.3\n");
}

// A LibreOffice formula calling a function the grid has with an argument count it does not take
// here (MATCH with a third argument, 0 for an exact match) keeps the value the workbook stored:
// the warning names it, and a save writes that value, not the error the grid would compute.
TEST_F(GridExcelIOTest, WorkbookCallsGivenOtherArgumentCountsKeepTheirStoredValues)
{
    REQUIRE_PEER("python3-xlrd");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(VISTRA_TEST_DATA "/bridge/lo-match-exact.xls");
    sheet.Recalc();
    EXPECT_EQ(sheet.Cells(1, 7).rfind("=MATCH(", 0), 0u) << sheet.Cells(1, 7);
    EXPECT_FALSE(sheet.HasError(1, 7));
    EXPECT_EQ(sheet.CellValue(1, 7).AsDouble(), 3);
    const std::vector<std::string>& warnings = IO->ImportWarnings();
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("B8: \"=MATCH(") != std::string::npos; }))
        << (warnings.empty() ? std::string() : warnings.front());

    TempFolder dir;
    const std::string file = dir / "match.xls";
    IO->XLSExport(file);
    IO->SetQuillStringGrid(Grid.get());
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print(s.cell(7, 1).ctype, s.cell(7, 1).value)\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "2 3.0\n");
}

// A formula reading another workbook, which is not opened here, keeps the value its workbook
// stored, as one calling a function the grid lacks does: shown, read by other formulas and told
// of. A workbook saved here cannot name the other book: it holds that value, not #REF!, and the
// person saving is told the link is not kept.
TEST_F(GridExcelIOTest, FormulasReadingAnotherWorkbookKeepTheirStoredValues)
{
    REQUIRE_PEER("python3-xlrd");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(VISTRA_SOURCE_DIR "/xlsAdapter/tests/data/extrefs-libreoffice.xls");
    sheet.SetColCount(4);
    sheet.SetCells(3, 0, "=B1+C1");
    sheet.Recalc();
    EXPECT_EQ(sheet.Cells(1, 0), "='\\tmp\\vistra-books\\[other.xls]Prices'!A1+A1");
    EXPECT_EQ(sheet.Cells(2, 0), "=SUM('\\tmp\\vistra-books\\[other.xls]Prices'!A1:B1)");
    EXPECT_EQ(sheet.CellValue(1, 0).AsDouble(), 41);
    EXPECT_EQ(sheet.CellValue(2, 0).AsDouble(), 42);
    EXPECT_EQ(sheet.CellValue(3, 0).AsDouble(), 83);
    const std::vector<std::string>& read = IO->ImportWarnings();
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_TRUE(read[i].starts_with(i == 0 ? "Sheet1!B1: \"='" : "Sheet1!C1: \"=SUM('")) << read[i];
        EXPECT_TRUE(read[i].ends_with(std::string(TQuillGridExcelIO::ReadsAnotherWorkbook) + "; " +
                                      std::string(TQuillGridExcelIO::StoredValueShown)))
            << read[i];
    }

    TempFolder dir;
    const std::string file = dir / "saved.xls";
    IO->XLSExport(file);
    IO->SetQuillStringGrid(Grid.get());
    const std::vector<std::string>& saved = IO->ExportWarnings();
    ASSERT_EQ(saved.size(), 2u);
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_TRUE(saved[i].starts_with(i == 0 ? "Sheet1!B1: " : "Sheet1!C1: ")) << saved[i];
        EXPECT_TRUE(saved[i].ends_with("the link to the other workbook is not kept")) << saved[i];
    }
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print([(c.ctype, c.value) for c in s.row(0)])\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "[(2, 1.0), (2, 41.0), (2, 42.0), (2, 83.0)]\n");
}

// A save's and an opening's words name a cell as formulas do: a sheet whose name a formula
// quotes is quoted there too, so the place reads as a reference a person can type.
TEST_F(GridExcelIOTest, WarningsNameSheetsAsFormulasDo)
{
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetCells(0, 0, "=SQRT(-1)");
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    for (const auto& [name, place] : {std::pair{"Data Sheet", "'Data Sheet'!A1: "}, std::pair{"Data", "Data!A1: "}}) {
        IO->XLSExport(dir / "named.xls", name);
        ASSERT_EQ(IO->ExportWarnings().size(), 1u);
        EXPECT_TRUE(IO->ExportWarnings()[0].starts_with(place)) << IO->ExportWarnings()[0];
    }
    IO->XLSImport(VISTRA_TEST_DATA "/bridge/lo-unread-formulas.xls");
    ASSERT_FALSE(IO->ImportWarnings().empty());
    EXPECT_TRUE(IO->ImportWarnings()[0].starts_with("'lo-unread-formulas'!B2: ")) << IO->ImportWarnings()[0];
    IO->SetQuillStringGrid(Grid.get());
}

// A formula in error that the grid shows in the middle of its cell, as a spreadsheet's general
// alignment shows an error value, is written with the general alignment: saved as its text (the
// workbook cannot hold it), it stands where a text stands when read again. A text centred by
// the grid stays centred.
TEST_F(GridExcelIOTest, AnErrorShownInTheMiddleIsSavedWithTheGeneralAlignment)
{
    REQUIRE_PEER("python3-xlrd");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetCells(0, 0, "=1 \xC2\xA7 2");
    sheet.SetCells(0, 1, "centred");
    sheet.OnGetAlignment = [](TObject*, int, int, TAlignment& HAlign, TVAlignment&) { HAlign = taCenter; };
    sheet.Recalc();
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    const std::string file = dir / "middle.xls";
    IO->XLSExport(file);
    IO->SetQuillStringGrid(Grid.get());
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; b = xlrd.open_workbook('" + file +
                                "', formatting_info=True); s = b.sheet_by_index(0); print(*(b.xf_list[s.cell(r, "
                                "0).xf_index].alignment.hor_align for r in range(2)))\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "0 2\n");
}

// The value a workbook stored for a formula not computed here travels with the formula: through
// a cut pasted and Undo and Redo of that move, which write back the formulas that followed the
// moved cell; through the binary stream a workbook keeps its sheets not shown in. A save writes
// it.
TEST_F(GridExcelIOTest, StoredValuesTravelWithTheirFormulasThroughMovesUndoAndStreams)
{
    REQUIRE_PEER("python3-xlrd");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    TGridOptions options = sheet.Options();
    options.Include(goEditing);
    sheet.SetOptions(options);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(VISTRA_TEST_DATA "/bridge/lo-unread-formulas.xls");
    TQuillGridUndoRedo undo(nullptr);
    sheet.SetUndoRedo(&undo);
    const auto detach = rtl::ScopeExit([&sheet] { sheet.SetUndoRedo(nullptr); });
    const auto keeps = [](TQuillSpreadGrid& Grid, const char* Reads, const char* Step) {
        Grid.Recalc();
        EXPECT_EQ(Grid.Cells(1, 1), "=TRUNC(" + std::string(Reads) + ",1)") << Step;
        EXPECT_FALSE(Grid.HasError(1, 1)) << Step;
        EXPECT_FALSE(Grid.HasError(2, 1)) << Step;
        EXPECT_EQ(Grid.CellValue(1, 1).AsDouble(), 12.3) << Step;
    };
    // A2 moves to A3; B2 reads it there.
    sheet.SetSelection({0, 1, 0, 1});
    sheet.CutSelectionToClipboard();
    sheet.SetSelection({0, 2, 0, 2});
    {
        const TUndoSequence step(sheet.UndoRedo());
        sheet.PasteSelectionFromClipboard();
    }
    keeps(sheet, "A3", "moved");
    const auto restoring = [&sheet](const std::function<void()>& Step) {
        sheet.SetRestoringCells(true);
        const rtl::ScopeExit done([&sheet] { sheet.SetRestoringCells(false); });
        Step();
    };
    restoring([&] { undo.Undo(); });
    keeps(sheet, "A2", "undone");
    restoring([&] { undo.Redo(); });
    keeps(sheet, "A3", "redone");

    TMemoryStream stream;
    sheet.SaveFormulasToBinStream(stream);
    TQuillSpreadGrid streamed(nullptr);
    streamed.SetFixedRows(0);
    streamed.SetFixedCols(0);
    stream.SetPosition(0);
    streamed.LoadFromBinStream(stream);
    keeps(streamed, "A3", "read back from the stream");

    TempFolder dir;
    const std::string file = dir / "travelled.xls";
    IO->SetQuillStringGrid(&streamed);
    IO->XLSExport(file);
    IO->SetQuillStringGrid(Grid.get());
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print(s.cell(1, 1).ctype, s.cell(1, 1).value)\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "2 12.3\n");
}

// A logical a workbook stored for a formula not computed here shows as TRUE or FALSE and reads
// as the 1 or 0 of the grid's own truth values; a save writes it back as a logical.
TEST_F(GridExcelIOTest, StoredLogicalsShowAsLogicalsAndReadAsOneOrZero)
{
    REQUIRE_PEER("python3-xlrd");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetCells(0, 0, "=B1>1");
    sheet.KeepStoredResult(0, 0, Variant(true));
    sheet.SetCells(0, 1, "=A1+1");
    sheet.Recalc();
    EXPECT_EQ(static_cast<TQuillStringGrid&>(sheet).GetFormattedCell(0, 0), "TRUE");
    EXPECT_EQ(sheet.CellValue(0, 1).AsDouble(), 2);
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    const std::string file = dir / "logical.xls";
    IO->XLSExport(file);
    IO->SetQuillStringGrid(Grid.get());
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print(s.cell(0, 0).ctype, s.cell(0, 0).value)\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "4 1\n");
}

// A formula calling a function the grid does not compute, saved from the grid with its error,
// opened and saved again, keeps the formula and the error each time: nothing typed is lost.
TEST_F(GridExcelIOTest, FormulasNotComputedHereSurviveTheirOwnWorkbook)
{
    REQUIRE_PEER("python3-xlrd");
    const std::vector<std::string> formulas = {"=MOD(A1,3)", "=HYPERLINK(\"http://x/\",\"y\")", "=B1+1"};
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(4);
    sheet.SetRowCount(1);
    sheet.SetCells(0, 0, "7");
    for (size_t i = 0; i < formulas.size(); ++i) sheet.SetCells(static_cast<int>(i) + 1, 0, formulas[i]);
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    IO->XLSExport(dir / "first.xls");
    IO->XLSImport(dir / "first.xls");
    IO->XLSExport(dir / "second.xls");
    IO->XLSImport(dir / "second.xls");
    IO->SetQuillStringGrid(Grid.get());
    for (size_t i = 0; i < formulas.size(); ++i) {
        EXPECT_EQ(sheet.Cells(static_cast<int>(i) + 1, 0), formulas[i]);
        EXPECT_TRUE(sheet.HasError(static_cast<int>(i) + 1, 0)) << formulas[i];
    }
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + (dir / "second.xls") +
                                "').sheet_by_index(0); print(' '.join('%d:%r' % (c.ctype, c.value) for c in s.row(0)))\"",
                            &seen))
        << seen;
    // #NAME? (29) for each: the functions are unknown here, and the sum reads one of them.
    EXPECT_EQ(seen, "2:7.0 5:29 5:29 5:29\n");
}

// Text cells of a LibreOffice workbook that begin with "=" stay texts: they show as they are,
// no formula reads them, and a save writes them back as the same texts.
TEST_F(GridExcelIOTest, WorkbookTextsThatBeginWithAnEqualsSignStayTexts)
{
    REQUIRE_PEER("python3-xlrd");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(VISTRA_TEST_DATA "/bridge/lo-formula-texts.xls");
    sheet.Recalc();
    const std::vector<std::string> texts = {"=1+1", "=== heading ===", "plain"};
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string shown;
        static_cast<TQuillStringGrid&>(sheet).GetDisplayCellText(static_cast<int>(i), 0, shown);
        EXPECT_EQ(shown, texts[i]);
    }
    EXPECT_EQ(sheet.Cells(0, 0), "'=1+1");

    TempFolder dir;
    const std::string file = dir / "texts.xls";
    IO->XLSExport(file);
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print([(c.ctype, c.value) for c in s.row(0)])\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "[(1, '=1+1'), (1, '=== heading ==='), (1, 'plain')]\n");
}

// A cell is written standing where the grid draws it: by the grid's vertical alignment where it
// has none of its own.
TEST_F(GridExcelIOTest, CellsAreWrittenWithTheVerticalAlignmentTheGridDraws)
{
    REQUIRE_PEER("python3-xlrd");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetCells(0, 0, "text");
    sheet.SetCells(1, 0, "12");
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    // xlrd's vertical alignments: 0 top, 1 centre, 2 bottom.
    for (const auto& [alignment, expected] : {std::pair{vtaCenter, "[1, 1]\n"}, std::pair{vtaBottom, "[2, 2]\n"}}) {
        const std::string file = dir / ("valign" + std::to_string(static_cast<int>(alignment)) + ".xls");
        sheet.SetVAlignment(alignment);
        IO->XLSExport(file);
        std::string seen;
        ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; b = xlrd.open_workbook('" + file +
                                    "', formatting_info=True); s = b.sheet_by_index(0); print([b.xf_list[c.xf_index]"
                                    ".alignment.vert_align for c in s.row(0)[:2]])\"",
                                &seen))
            << seen;
        EXPECT_EQ(seen, expected);
    }
}

// Every row comes back at the height it was saved with, the rows past the last filled one
// included, and a reader of the file finds that height in twentieths of a point.
TEST_F(GridExcelIOTest, RowHeightsComeBackAsTheyWereSaved)
{
    REQUIRE_PEER("python3-xlrd");
    const auto sheet = [](TQuillSpreadGrid& g) {
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetColCount(6);
        g.SetRowCount(12);
    };
    TQuillSpreadGrid grid(nullptr);
    sheet(grid);
    grid.SetCells(1, 1, "10");
    grid.SetCells(1, 2, "=A1*2");
    grid.SetRowHeights(3, 40);
    IO->SetQuillStringGrid(&grid);
    IO->SetGridStartRow(1);
    IO->SetGridStartCol(1);
    TempFolder dir;
    const std::string file = dir / "rows.xls";
    IO->XLSExport(file);
    TQuillSpreadGrid back(nullptr);
    sheet(back);
    IO->SetQuillStringGrid(&back);
    IO->XLSImport(file);
    // The sheet's rows end with the last that holds a cell or a height of its own: the empty
    // rows of the default height below it are the sheet's default, not rows of the file.
    ASSERT_EQ(back.RowCount(), 4);
    std::string wrote, read;
    for (int r = 1; r < grid.RowCount(); ++r) {
        wrote += std::to_string(grid.RowHeights(r)) + " ";
        read += std::to_string(r < back.RowCount() ? back.RowHeights(r) : back.DefaultRowHeight()) + " ";
    }
    EXPECT_EQ(read, wrote);
    // 22 pixels less the cell margin of 2 is 20 points; 40 pixels are 38 * 15 twentieths.
    std::string heights;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "', formatting_info=True).sheet_by_index(0); print([s.rowinfo_map[r].height for r "
                                "in range(3)], sorted(s.rowinfo_map), s.default_row_height)\"",
                            &heights))
        << heights;
    EXPECT_EQ(heights, "[" + std::to_string((grid.RowHeights(1) - 2) * 15) + ", " +
                           std::to_string((grid.RowHeights(2) - 2) * 15) + ", 570] [0, 1, 2] " +
                           std::to_string((grid.RowHeights(4) - 2) * 15) + "\n");
}

TEST_F(GridExcelIOTest, SheetDefaultsTravelWithTheGrid)
{
    REQUIRE_PEER("python3-xlrd");
    const auto sheet = [](TQuillSpreadGrid& g) {
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetColCount(4);
        g.SetRowCount(5);
    };
    TQuillSpreadGrid grid(nullptr);
    sheet(grid);
    grid.SetDefaultRowHeight(26);
    grid.SetDefaultColWidth(80);
    grid.SetCells(1, 1, "10");
    IO->SetQuillStringGrid(&grid);
    IO->SetGridStartRow(1);
    IO->SetGridStartCol(1);
    TempFolder dir;
    const std::string file = dir / "defaults.xls";
    IO->XLSExport(file);

    // A fresh grid has other defaults: the headers, which are not written,
    // take the sheet's defaults back.
    TQuillSpreadGrid back(nullptr);
    sheet(back);
    ASSERT_NE(back.DefaultRowHeight(), 26);
    IO->SetQuillStringGrid(&back);
    IO->XLSImport(file);
    EXPECT_EQ(back.DefaultRowHeight(), 26);
    EXPECT_EQ(back.DefaultColWidth(), 80);
    EXPECT_EQ(back.RowHeights(0), 26);
    EXPECT_EQ(back.ColWidths(0), 80);

    // Less the cell margins of 2: 24 points of 15 twentieths, 78 pixels of
    // 256/7 of a character, beside the default of 8 characters.
    std::string defaults;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "', formatting_info=True).sheet_by_index(0); print(s.default_row_height, "
                                "s.standardwidth, s.defcolwidth)\"",
                            &defaults))
        << defaults;
    EXPECT_EQ(defaults, "360 2853 8\n");
}

// A LibreOffice workbook keeps what its cells show through opening and saving: formulas
// show and save the look of the amounts and dates they compute from, a negative amount
// shows its sign first, dates keep day.month.year, texts that look like numbers stay
// texts, and a formula calling a function the grid lacks keeps the result the file holds.
TEST_F(GridExcelIOTest, ALibreOfficeWorkbookShowsAndSavesAsItDid)
{
    REQUIRE_PEER("python3-xlrd");
    REQUIRE_PEER("libreoffice");
    const std::string source = VISTRA_TEST_DATA "/bridge/lo-looks.xls";
    TBoundSheets book(*IO, source, {"Data", "My-Sheet"});
    TQuillSpreadGrid& data = *book.Grids[0];
    TQuillSpreadGrid& mine = *book.Grids[1];
    const auto shown = [](TQuillSpreadGrid& Grid, int Col, int Row) {
        std::string text;
        static_cast<TQuillStringGrid&>(Grid).GetDisplayCellText(Col, Row, text);
        return text;
    };
    EXPECT_EQ(shown(data, 1, 2), "-\u20AC7.25");
    EXPECT_EQ(data.Cells(2, 1), "15.03.2024");
    EXPECT_EQ(data.Cells(1, 3), "=SUM(B2:B3)");
    EXPECT_EQ(shown(data, 1, 3), "\u20AC1,227.25");
    EXPECT_EQ(shown(data, 2, 3), "-8781") << "a difference of dates is a number of days, under General";
    EXPECT_EQ(mine.Cells(0, 0), "=Data!B4*2");
    EXPECT_EQ(shown(mine, 0, 0), "\u20AC2,454.50");
    EXPECT_EQ(mine.Cells(1, 0), "'007");
    EXPECT_EQ(shown(mine, 1, 0), "007");
    EXPECT_TRUE(mine.Cells(2, 1).starts_with("=VLOOKUP(")) << mine.Cells(2, 1);
    EXPECT_EQ(shown(mine, 2, 1), "-7.25") << "the grid has no VLOOKUP: the file's result stays";
    // The import says which formula shows the value it stored, which a save writes with it.
    ASSERT_EQ(IO->ImportWarnings().size(), 1u);
    EXPECT_TRUE(IO->ImportWarnings()[0].starts_with("'My-Sheet'!C2: \"=VLOOKUP(")) << IO->ImportWarnings()[0];
    EXPECT_TRUE(IO->ImportWarnings()[0].ends_with("\" is not computed here: it shows the value the workbook stored"))
        << IO->ImportWarnings()[0];

    // The same as LibreOffice shows the first sheet.
    TempFolder dir;
    std::string log;
    ASSERT_EQ(0, RunCommand(testsupport::LibreOffice(dir.Path()) +
                                " --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,"
                                "false' --outdir " + dir.Path() + "lo " + source,
                            &log))
        << log;
    const std::string csv = testsupport::ReadFile(dir.Path() + "lo/lo-looks.csv");
    for (const std::string& cell : {shown(data, 1, 2), data.Cells(2, 1), shown(data, 1, 3)})
        EXPECT_NE(csv.find(cell), std::string::npos) << cell << " in " << csv;

    const std::string file = dir / "again.xls";
    IO->SetQuillStringGrid(&data);
    IO->XLSExport(file, "Data");
    IO->SetQuillStringGrid(&mine);
    IO->Options().SetExportOverwrite(omNever);
    IO->XLSExport(file, "My-Sheet");
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; b = xlrd.open_workbook('" + file +
                                "', formatting_info=True)\nfor s in b.sheets():\n for r, c in ((1, 2), (2, 1), (3, 1), "
                                "(3, 2), (0, 0), (0, 1), (1, 2)):\n  if r < s.nrows and c < s.ncols:\n   x = s.cell(r, c)\n"
                                "   print(s.name, r, c, x.ctype, repr(x.value), "
                                "b.format_map[b.xf_list[x.xf_index].format_key].format_str)\"",
                            &seen))
        << seen;
    EXPECT_NE(seen.find("Data 1 2 3 45366.0 dd\\.mm\\.yyyy"), std::string::npos) << seen;
    EXPECT_NE(seen.find("Data 3 1 2 1227.25 [$\u20AC-40C]#,##0.00"), std::string::npos) << seen;
    EXPECT_NE(seen.find("Data 3 2 2 -8781.0 General"), std::string::npos) << seen;
    EXPECT_NE(seen.find("My-Sheet 0 0 2 2454.5 [$\u20AC-40C]#,##0.00"), std::string::npos) << seen;
    EXPECT_NE(seen.find("My-Sheet 0 1 1 '007' General"), std::string::npos) << seen;
    EXPECT_NE(seen.find("My-Sheet 1 2 2 -7.25 General"), std::string::npos) << seen;
}

namespace {

// The one picture a sheet of a workbook file stores, as our reader gives it.
struct TStoredPicture {
    TXlsImgTypes Type = xli_Unknown;
    std::vector<std::uint8_t> Bytes;
    TClientAnchor Anchor{};
    int Width = 0, Height = 0;
};

TStoredPicture StoredPicture(const std::string& File, int Sheet = 1)
{
    TXLSFile file(nullptr);
    file.Connect();
    file.OpenFile(File);
    file.SetActiveSheet(Sheet);
    TStoredPicture picture;
    EXPECT_EQ(file.GetPicturesCount(-1), 1) << File << " sheet " << Sheet;
    if (file.GetPicturesCount(-1) < 1) return picture;
    TMemoryStream data;
    file.GetPicture(-1, 0, &data, picture.Type, picture.Anchor);
    xlsAdapter::ImageSizeFromAnchor(file, picture.Anchor, picture.Width, picture.Height);
    const auto* bytes = static_cast<const std::uint8_t*>(data.Memory());
    picture.Bytes.assign(bytes, bytes + data.Size());
    file.CloseFile();
    return picture;
}

void ExpectSamePicture(const TStoredPicture& Written, const TStoredPicture& Read)
{
    EXPECT_EQ(Written.Type, Read.Type);
    EXPECT_TRUE(Written.Bytes == Read.Bytes) << "the bytes, " << Written.Bytes.size() << " of " << Read.Bytes.size();
    EXPECT_EQ(Written.Width, Read.Width);
    EXPECT_EQ(Written.Height, Read.Height);
    EXPECT_EQ(Written.Anchor.Col1, Read.Anchor.Col1);
    EXPECT_EQ(Written.Anchor.Row1, Read.Anchor.Row1);
    EXPECT_EQ(Written.Anchor.Col2, Read.Anchor.Col2);
    EXPECT_EQ(Written.Anchor.Row2, Read.Anchor.Row2);
}

constexpr const char* PictureOverCells = VISTRA_TEST_DATA "/bridge/lo-picture-over-cells.xls";

// The pictures LibreOffice finds in a workbook, saved as a zipped one: the cells each starts and
// ends in and a digest of its bytes.
std::string LibreOfficePictures(const TempFolder& Dir, const std::string& Xls)
{
    std::string out;
    EXPECT_EQ(0, RunCommand(testsupport::LibreOffice(Dir.Path()) + " --convert-to xlsx --outdir " + Dir.Path() +
                                "lo " + Xls,
                            &out))
        << out;
    const std::string name = Xls.substr(Xls.rfind('/') + 1);
    const std::string xlsx = Dir.Path() + "lo/" + name.substr(0, name.rfind('.')) + ".xlsx";
    EXPECT_EQ(0, RunCommand("/usr/bin/python3 -c \"import zipfile, re, hashlib; z = zipfile.ZipFile('" + xlsx +
                                "'); n = z.namelist(); "
                                "print([re.findall(r'<xdr:(from|to)><xdr:col>(\\d+)</xdr:col>.*?<xdr:row>(\\d+)</xdr:row>', "
                                "z.read(d).decode()) for d in n if d.startswith('xl/drawings/drawing')], "
                                "[hashlib.md5(z.read(m)).hexdigest() for m in n if m.startswith('xl/media/')])\"",
                            &out))
        << out;
    return out;
}

} // namespace

// A picture of the kind written before sheets had drawings (an OBJ record holding its place, then
// the bitmap in an IMDATA record, as python3-xlwt writes it) floats over its cells like a drawing's
// picture and is saved again where it was, at its size, with every pixel.
TEST_F(GridExcelIOTest, APictureOlderThanDrawingsFloatsOverItsCellsAndIsSavedAgain)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    TempFolder dir;
    const std::string made = dir / "bitmap.xls";
    // 40 x 30 pixels at 24 bits: a green stripe on the left, red above blue on the right.
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import struct, sys, xlwt\n"
                            "w, h = 40, 30\n"
                            "px = b''.join(bytes((0, 200, 0)) if x < 10 else bytes((0, 0, 220)) if y >= 15 "
                            "else bytes((220, 0, 0)) for y in range(h) for x in range(w))\n"
                            "open(sys.argv[1] + '.bmp', 'wb').write(struct.pack('<2sIHHIIiiHHIIiiII', b'BM', 54 + "
                            "len(px), 0, 0, 54, 40, w, h, 1, 24, 0, len(px), 2835, 2835, 0, 0) + px)\n"
                            "b = xlwt.Workbook(); s = b.add_sheet('Pictured')\n"
                            "s.write(0, 0, 'Above'); s.write(2, 1, 42); s.write(10, 0, 'Below')\n"
                            "s.insert_bitmap(sys.argv[1] + '.bmp', 2, 1)\n"
                            "b.save(sys.argv[1])\" " + made));

    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(made);
    EXPECT_TRUE(IO->ImportWarnings().empty()) << IO->ImportWarnings()[0];
    EXPECT_EQ(sheet.Cells(1, 2), "42") << "the cell under the picture keeps its value";
    ASSERT_EQ(sheet.FloatingPictures().size(), 1u);
    const grid::TFloatingPicture& floating = sheet.FloatingPictures()[0];
    EXPECT_EQ((TPoint{floating.Col, floating.Row}), (TPoint{1, 2}));
    TGraphic* graphic = floating.Picture->Graphic();
    ASSERT_NE(graphic, nullptr);
    ASSERT_EQ((TPoint{graphic->Width(), graphic->Height()}), (TPoint{40, 30}));
    TBitmap pixels;
    pixels.SetSize(40, 30);
    pixels.Canvas()->Draw(0, 0, graphic);
    EXPECT_EQ(pixels.Canvas()->Pixels(2, 2), RGB(0, 200, 0));
    EXPECT_EQ(pixels.Canvas()->Pixels(30, 2), RGB(220, 0, 0)) << "the top row is the last stored";
    EXPECT_EQ(pixels.Canvas()->Pixels(30, 27), RGB(0, 0, 220));

    IO->XLSExport(dir / "again.xls");
    const TStoredPicture saved = StoredPicture(dir / "again.xls");
    EXPECT_EQ(saved.Type, xli_Png);
    EXPECT_EQ((TPoint{saved.Anchor.Col1, saved.Anchor.Row1}), (TPoint{2, 3}));
    EXPECT_EQ((TPoint{saved.Width, saved.Height}), floating.Size);
    std::string cells;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import sys, xlrd\n"
                            "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                            "print(s.cell_value(0, 0), s.cell_value(2, 1), s.cell_value(10, 0))\" " +
                                dir / "again.xls",
                            &cells))
        << cells;
    EXPECT_EQ(cells, "Above 42.0 Below\n");

    // LibreOffice finds the picture of our save over the cells it finds the original's over.
    REQUIRE_PEER("libreoffice");
    const auto cellsCovered = [](const std::string& Pictures) { return Pictures.substr(0, Pictures.find("]]")); };
    const std::string original = LibreOfficePictures(dir, made);
    EXPECT_NE(original.find("('from', '1', '2')"), std::string::npos) << original;
    EXPECT_EQ(cellsCovered(LibreOfficePictures(dir, dir / "again.xls")), cellsCovered(original));
}

// A picture a workbook anchors over A4:C8 floats over those cells, which keep their values and
// are not merged; saved again, the picture is the PNG the file held, over the same cells at the
// same size, and the link on C3 the grid cannot hold is told of.
TEST_F(GridExcelIOTest, APictureFloatsOverCellsThatKeepTheirValues)
{
    const TStoredPicture read = StoredPicture(PictureOverCells);
    ASSERT_EQ(read.Type, xli_Png);
    ASSERT_EQ(read.Anchor.Col1, 1);
    ASSERT_EQ(read.Anchor.Row1, 4);

    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->Options().SetImportCellProperties(true);
    IO->XLSImport(PictureOverCells);
    EXPECT_EQ(sheet.Cells(1, 4), "42");
    EXPECT_EQ(sheet.Cells(2, 5), "under");
    EXPECT_FALSE(sheet.IsMergedCell(0, 3));
    EXPECT_FALSE(sheet.IsMergedCell(1, 4));
    EXPECT_EQ(sheet.GetPicture(0, 3), nullptr) << "not a cell's picture, drawn inside its cell";
    ASSERT_EQ(sheet.FloatingPictures().size(), 1u);
    const grid::TFloatingPicture& floating = sheet.FloatingPictures()[0];
    EXPECT_EQ((TPoint{floating.Col, floating.Row}), (TPoint{0, 3}));
    EXPECT_EQ(floating.Size, (TPoint{read.Width, read.Height}));
    ASSERT_EQ(IO->ImportWarnings().size(), 1u);
    EXPECT_EQ(IO->ImportWarnings()[0],
              "Sheet1!C3: the link to \"https://example.org/report\" is not kept: a grid cell holds no link");

    TempFolder dir;
    IO->XLSExport(dir / "again.xls");
    ExpectSamePicture(StoredPicture(dir / "again.xls"), read);
    // Read again, it is where it was: a save of a save changes nothing.
    TQuillSpreadGrid again(nullptr);
    again.SetFixedRows(0);
    again.SetFixedCols(0);
    IO->SetQuillStringGrid(&again);
    IO->XLSImport(dir / "again.xls");
    ASSERT_EQ(again.FloatingPictures().size(), 1u);
    EXPECT_EQ(again.FloatingPictures()[0].Offset, floating.Offset);
    EXPECT_EQ(again.FloatingPictures()[0].Size, floating.Size);

    // LibreOffice finds the picture our save holds over the cells the original put it over.
    REQUIRE_PEER("libreoffice");
    std::filesystem::copy_file(PictureOverCells, dir / "original.xls");
    const std::string original = LibreOfficePictures(dir, dir / "original.xls");
    EXPECT_NE(original.find("('from', '0', '3')"), std::string::npos) << original;
    EXPECT_EQ(LibreOfficePictures(dir, dir / "again.xls"), original);
}

namespace {

// A workbook that holds each sheet it does not show in a grid read from the sheet's stream, as
// a viewer computing every sheet's formulas does.
class TStreamReadBook : public TSpreadBook {
public:
    using TSpreadBook::TSpreadBook;
    TQuillStringGrid* SheetGrid(int Index) override
    {
        if (Index == ActiveSheet()) return TSpreadBook::SheetGrid(Index);
        // A sheet never shown has no stream yet: it is empty.
        FReader.Clear();
        TMemoryStream& data = Sheets().GetItem(Index)->Data();
        data.SetPosition(0);
        if (data.Size() > 0) FReader.LoadFromBinStream(data);
        return &FReader;
    }

private:
    TQuillSpreadGrid FReader{nullptr};
};

} // namespace

// A picture whose corner lies outside the cells read is left out, and the person is told.
TEST_F(GridExcelIOTest, APictureOutsideTheCellsReadIsToldOf)
{
    TQuillSpreadGrid sheet(nullptr);
    IO->SetQuillStringGrid(&sheet);
    IO->SetXlsStartRow(5);
    IO->XLSImport(PictureOverCells);
    EXPECT_TRUE(sheet.FloatingPictures().empty());
    const std::vector<std::string>& told = IO->ImportWarnings();
    EXPECT_NE(std::find(told.begin(), told.end(), "Sheet1!A4: the picture is left out: it lies outside the cells read"),
              told.end());
}

// A picture on a sheet the workbook does not show waits with that sheet, its cells kept as the
// grid's stream: a save of every sheet keeps it, also where the workbook writes the sheet from a
// grid read from the stream, and so does a save of that file read again.
TEST_F(GridExcelIOTest, APictureOnASheetNotShownIsSavedWithItsSheet)
{
    const TStoredPicture read = StoredPicture(PictureOverCells);
    for (const bool readers : {false, true}) {
        SCOPED_TRACE(readers ? "sheets read from their streams" : "sheets switched to");
        const auto newBook = [readers]() -> std::unique_ptr<TSpreadBook> {
            if (readers) return std::make_unique<TStreamReadBook>(nullptr);
            return std::make_unique<TSpreadBook>(nullptr);
        };
        std::unique_ptr<TSpreadBook> book = newBook();
        book->Sheets().Add()->SetName("Plain");
        book->Sheets().Add()->SetName("Pictured");
        book->SetActiveSheet(1);
        IO->SetQuillStringGrid(book->Grid());
        IO->XLSImport(PictureOverCells);
        ASSERT_EQ(book->Grid()->FloatingPictures().size(), 1u);
        book->SetActiveSheet(0);
        EXPECT_TRUE(book->Grid()->FloatingPictures().empty()) << "the sheet shown has none";
        book->Grid()->SetCells(1, 1, "plain");

        IO->SetQuillGridWorkbook(book.get());
        TempFolder dir;
        IO->XLSExport(dir / "book.xls");
        ExpectSamePicture(StoredPicture(dir / "book.xls", 2), read);
        EXPECT_EQ(book->ActiveSheet(), 0);

        std::unique_ptr<TSpreadBook> back = newBook();
        IO->SetQuillGridWorkbook(back.get());
        IO->XLSImport(dir / "book.xls");
        back->SetActiveSheet(0);
        IO->XLSExport(dir / "again.xls");
        ExpectSamePicture(StoredPicture(dir / "again.xls", 2), read);
        IO->SetQuillGridWorkbook(nullptr);
    }
}

// Every number shows in the format its workbook gave the cell, a formula's result too (a share
// under 0.0%, a date and time moved by a day, a duration); a general one shows as general, also
// when it multiplies a percentage. The cell holds every digit, which formulas read.
TEST_F(GridExcelIOTest, AWorkbookCellsFormatsShowFormulasResults)
{
    // As spreadview reads a workbook: with the cells' looks.
    IO->Options().SetImportCellProperties(true);
    TBoundSheets book(*IO, VISTRA_TEST_DATA "/bridge/lo-formula-formats.xls", {"Sheet1"});
    TQuillSpreadGrid& sheet = *book.Grids[0];
    const auto shown = [&sheet](int Row) {
        std::string text;
        static_cast<TQuillStringGrid&>(sheet).GetDisplayCellText(1, Row - 1, text);
        return text;
    };
    EXPECT_EQ(shown(4), "53.6%");
    EXPECT_EQ(shown(5), "1,234,567.89");
    EXPECT_EQ(sheet.Cells(1, 4), "1234567.891") << "the cell holds every digit";
    EXPECT_EQ(static_cast<TQuillStringGrid&>(sheet).GetFormattedCell(1, 4), "1,234,567.89") << "as the cell is painted";
    EXPECT_EQ(shown(7), "123456.7891") << "a share of an amount under General";
    EXPECT_EQ(shown(8), "2026-12-14 10:30");
    EXPECT_EQ(shown(9), "2026-12-15 10:30");
    EXPECT_EQ(shown(10), "37:30");
    // A sheet not shown is kept as the grid's stream, which keeps the formats.
    TMemoryStream stream;
    sheet.SaveFormulasToBinStream(stream);
    stream.SetPosition(0);
    TQuillSpreadGrid again(nullptr);
    again.SetFixedRows(0);
    again.SetFixedCols(0);
    again.LoadFromBinStream(stream);
    again.Recalc();
    std::string text;
    for (int row : {4, 5, 7, 9}) {
        static_cast<TQuillStringGrid&>(again).GetDisplayCellText(1, row - 1, text);
        EXPECT_EQ(text, shown(row)) << row;
    }
}

// Texts of a LibreOffice workbook stay texts: amounts written as text are no numbers to
// formulas, and a text that begins with an apostrophe keeps it.
TEST_F(GridExcelIOTest, WorkbookTextsStayTexts)
{
    REQUIRE_PEER("python3-xlrd");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    IO->SetQuillStringGrid(&sheet);
    IO->XLSImport(VISTRA_TEST_DATA "/bridge/lo-texts.xls");
    std::string shown;
    static_cast<TQuillStringGrid&>(sheet).GetDisplayCellText(4, 1, shown);
    EXPECT_EQ(shown, "'quoted");
    EXPECT_EQ(sheet.Cells(1, 1), "'\u20AC1,200.50");
    sheet.SetColCount(6);
    sheet.SetCells(5, 0, "=SUM(B2:B3)");
    sheet.Recalc();
    EXPECT_EQ(sheet.CellValue(5, 0).AsDouble(), 0);
    sheet.SetColCount(5);

    TempFolder dir;
    const std::string file = dir / "texts.xls";
    IO->XLSExport(file);
    std::string seen;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "').sheet_by_index(0); print([(c.ctype, c.value) for c in s.row(1)[1:5:3]])\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "[(1, '\u20AC1,200.50'), (1, \"'quoted\")]\n");

    // Other programs read a CSV file's texts without the apostrophe that keeps them texts in
    // the grid; one that would read as a formula is quoted instead, which marks a text.
    sheet.SetColCount(6);
    sheet.SetCells(5, 1, "'=1+2");
    const std::string csv = dir / "texts.csv";
    sheet.SaveToCSV(csv);
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import csv; r = list(csv.reader(open('" + csv +
                                "', encoding='utf-8-sig')))[1]; print([r[1], r[4], r[5]])\"",
                            &seen))
        << seen;
    EXPECT_EQ(seen, "['\u20AC1,200.50', \"'quoted\", '=1+2']\n");
}

// Another program's texts that a plain grid's save would read as values (a code with leading
// zeros, a signed or exponent number, a date, a decimal comma, a logical's word) stay texts through
// a save; a number shown as such digits stays the number in its format, and a text typed over such
// a cell is saved as it reads.
TEST_F(GridExcelIOTest, WorkbookTextsThatReadAsValuesStayTexts)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    struct TCase {
        const char* Written; // a text, or a number in 00000
        const char* Typed;   // typed over the cell once opened, when not null
        const char* Saved;   // kind, value and number format xlrd reads
    };
    const TCase cases[] = {
        {"00123", nullptr, "text '00123' General"},
        {"+5", nullptr, "text '+5' General"},
        {"1e3", nullptr, "text '1e3' General"},
        {"12/05", nullptr, "text '12/05' General"},
        {"3,5", nullptr, "text '3,5' General"},
        {"TRUE", nullptr, "text 'TRUE' General"},
        {"00124", "00125", "number 125.0 00000"},
        {"123", nullptr, "number 123.0 00000"},
    };
    TempFolder dir;
    const std::string made = dir / "made.xls", saved = dir / "saved.xls";
    std::string script = "import sys, xlwt\nb = xlwt.Workbook(); s = b.add_sheet('S')\n";
    for (size_t r = 0; r + 1 < std::size(cases); ++r)
        script += "s.write(" + std::to_string(r) + ", 0, '" + cases[r].Written + "')\n";
    script += "s.write(" + std::to_string(std::size(cases) - 1) + ", 0, 123, xlwt.easyxf(num_format_str='00000'))\n";
    std::string out;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"" + script + "b.save(sys.argv[1])\" " + made, &out)) << out;

    IO->XLSImport(made);
    for (size_t r = 0; r < std::size(cases); ++r) {
        const int row = static_cast<int>(r);
        EXPECT_EQ(Grid->Cells(0, row), r + 1 < std::size(cases) ? cases[r].Written : "00123") << r;
        if (cases[r].Typed) Grid->SetCells(0, row, cases[r].Typed);
    }
    IO->XLSExport(saved);
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import sys, xlrd\n"
                            "b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)\n"
                            "k = {xlrd.XL_CELL_TEXT: 'text', xlrd.XL_CELL_NUMBER: 'number', xlrd.XL_CELL_DATE: 'date', "
                            "}\n"
                            "for c in s.col(0): print(k.get(c.ctype, '?'), repr(c.value), "
                            "b.format_map[b.xf_list[c.xf_index].format_key].format_str)\" " +
                                saved,
                            &out))
        << out;
    std::istringstream lines(out);
    for (const TCase& c : cases) {
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, c.Saved) << c.Written;
    }
}

// A workbook's values a plain grid keeps beside its texts (codes, a date in its format) go with
// their cells: through a sort, a look given to the cell, a copy in the grid's own stream and an
// object given to the cell of a hidden row; a save writes each as it was read.
TEST_F(GridExcelIOTest, KeptWorkbookValuesGoWithTheirCells)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    TempFolder dir;
    const std::string made = dir / "made.xls", saved = dir / "saved.xls";
    std::string out;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import sys, datetime, xlwt\n"
                            "b = xlwt.Workbook(); s = b.add_sheet('S')\n"
                            "day = xlwt.easyxf(num_format_str='dd/mm/yyyy')\n"
                            "for r, v in enumerate(['00123', datetime.date(2024, 5, 12), '+5']):\n"
                            "    s.write(r, 0, v, day if r == 1 else xlwt.Style.default_style); s.write(r, 1, 'cba'[r])\n"
                            "b.save(sys.argv[1])\" " +
                                made,
                            &out))
        << out;
    IO->XLSImport(made);
    ASSERT_EQ(Grid->Cells(0, 1), "12/05/2024");
    Grid->Sort(1, sdAscending);
    ASSERT_EQ(Grid->Cells(0, 0), "+5");
    Grid->GetCellProperties(0, 0)->SetBrushColor(clYellow);
    Grid->SetColCount(3);
    TMemoryStream stream;
    Grid->SaveRectToBinStream({0, 1, 0, 1}, stream);
    stream.SetPosition(0);
    Grid->LoadAtPointFromBinStream({2, 0}, stream);
    TObject mine;
    Grid->HideRow(2);
    Grid->SetAllObjects(0, 2, &mine);
    Grid->UnHideRowsAll();

    IO->XLSExport(saved);
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import sys, xlrd\n"
                            "b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)\n"
                            "k = {xlrd.XL_CELL_TEXT: 'text', xlrd.XL_CELL_NUMBER: 'number', xlrd.XL_CELL_DATE: 'date'}\n"
                            "for c in s.col(0) + [s.cell(0, 2)]: print(k.get(c.ctype, '?'), repr(c.value), "
                            "b.format_map[b.xf_list[c.xf_index].format_key].format_str)\" " +
                                saved,
                            &out))
        << out;
    EXPECT_EQ(out, "text '+5' General\n"
                   "date 45424.0 dd/mm/yyyy\n"
                   "text '00123' General\n"
                   "date 45424.0 dd/mm/yyyy\n");
}

// A cell's text is what the file holds: a line break written by another program as LF (or as
// CR LF) is read as it is, in either kind of cell text, and saved back as it was.
TEST_F(GridExcelIOTest, LineBreaksComeBackAsTheFileHoldsThem)
{
    REQUIRE_PEER("python3-xlwt");
    REQUIRE_PEER("python3-xlrd");
    TempFolder dir;
    const std::string theirs = dir / "theirs.xls";
    std::string out;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlwt; b = xlwt.Workbook(); s = b.add_sheet('Sheet1'); "
                            "s.write(0, 0, 'two\\nlines here'); s.write(0, 1, 'a\\r\\nb'); b.save('" +
                                theirs + "')\"",
                            &out))
        << out;
    for (const bool wide : {true, false}) {
        IO->SetUseUnicode(wide);
        IO->XLSImport(theirs);
        EXPECT_EQ(Grid->Cells(0, 0), "two\nlines here") << (wide ? "wide" : "plain");
        EXPECT_EQ(Grid->Cells(1, 0), "a\r\nb") << (wide ? "wide" : "plain");
    }
    const std::string ours = dir / "ours.xls";
    IO->XLSExport(ours);
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; print(repr(xlrd.open_workbook('" + ours +
                                "').sheet_by_index(0).cell_value(0, 0)))\"",
                            &out))
        << out;
    EXPECT_EQ(out, "'two\\nlines here'\n");
}

// Counts over a merged area and COUNTIF of the empty text are saved with the results
// LibreOffice computes again when it opens the workbook: the file agrees with itself.
TEST_F(GridExcelIOTest, CountsOverAMergedAreaAreSavedAsLibreOfficeComputesThem)
{
    REQUIRE_PEER("python3-xlrd");
    REQUIRE_PEER("libreoffice");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(5);
    sheet.SetRowCount(6);
    sheet.SetCells(0, 2, "5");
    sheet.MergeCells(0, 2, 3, 2);
    sheet.SetCells(1, 5, "x");
    const std::vector<std::string> formulas = {"=COUNTBLANK(A3:C4)", "=COUNTA(A3:C4)", "=COUNT(A3:C4)",
                                               "=COUNTIF(A3:C4;5)", "=COUNTIF(A3:C6;\"\")"};
    for (size_t k = 0; k < formulas.size(); ++k) sheet.SetCells(static_cast<int>(k), 0, formulas[k]);
    sheet.Recalc();
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    const std::string file = dir / "counts.xls";
    IO->XLSExport(file);
    std::string saved;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; print(','.join('%g' % v for v in "
                            "xlrd.open_workbook('" + file + "').sheet_by_index(0).row_values(0)))\"",
                            &saved))
        << saved;
    EXPECT_EQ(saved, "5,1,1,1,10\n");
    const std::string shown = LibreOfficeCsv(dir, file);
    EXPECT_EQ(shown.substr(0, shown.find('\n') + 1), saved);
}

// A bold red merged title and the looks of formula results come back from a saved workbook
// opened with its cells' properties (as spreadview opens one) and are saved again.
TEST_F(GridExcelIOTest, LooksSurviveSaveAndReopen)
{
    REQUIRE_PEER("python3-xlrd");
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(3);
    sheet.SetRowCount(4);
    sheet.SetCells(0, 0, "Budget");
    sheet.MergeCells(0, 0, 3, 1);
    sheet.SetFontStyles(0, 0, TFontStyles{fsBold});
    sheet.SetFontColors(0, 0, clRed);
    const std::vector<std::pair<std::string, std::string>> typed = {
        {"$1,200.50", "$2,401.00"}, {"12.5%", "25.0%"}, {"2023-07-04", "2023-07-05"}};
    for (size_t k = 0; k < typed.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        sheet.SetCells(0, row, typed[k].first);
        sheet.SetCells(1, row, k == 2 ? "=A4+1" : k == 1 ? "=A3+A3" : "=A2*2");
    }
    sheet.Recalc();
    IO->SetQuillStringGrid(&sheet);
    TempFolder dir;
    IO->XLSExport(dir / "first.xls");

    TQuillSpreadGrid again(nullptr);
    again.SetFixedRows(0);
    again.SetFixedCols(0);
    IO->SetQuillStringGrid(&again);
    IO->Options().SetImportCellProperties(true);
    IO->XLSImport(dir / "first.xls");
    again.Recalc();
    for (size_t k = 0; k < typed.size(); ++k) {
        std::string shown;
        static_cast<TQuillStringGrid&>(again).GetDisplayCellText(1, static_cast<int>(k) + 1, shown);
        EXPECT_EQ(shown, typed[k].second);
    }
    IO->XLSExport(dir / "second.xls");
    const std::string seen = Peer(dir / "second.xls");
    EXPECT_NE(seen.find("0,0 text Budget | bold "), std::string::npos) << seen;
    EXPECT_NE(seen.find(" FF0000 | fill"), std::string::npos) << seen;
    EXPECT_NE(seen.find("merged 0:0 0:2"), std::string::npos) << seen;
    EXPECT_NE(seen.find("3,1 date 2023-07-05"), std::string::npos) << seen;
}

// A result shows the look of the values it reads, as it is saved: the first amount,
// percentage or date typed among them (before those of the formulas it reads), except that
// dates subtracted give days; a product or a quotient the look of the first number it reads,
// but never a percentage; a date and time moved by days stays one, a date plus a time of day is
// that day at that time, and a sum of times is a duration. TODAY() is a date and NOW() a date
// and time, as LibreOffice shows them.
TEST_F(GridExcelIOTest, ResultsShowTheLookOfWhatTheyRead)
{
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetColCount(3);
    sheet.SetRowCount(10);
    const char* typed[] = {"\u20AC10.00", "\u20AC5.50", "2023-07-04", "2023-07-10", "5%",
                           "4/1/2024",     "17787.25",    "9:00",       "16:30",      "2023-07-04 10:30"};
    for (int r = 0; r < 10; ++r) sheet.SetCells(0, r, typed[r]);
    const std::pair<const char*, const char*> cases[] = {
        {"=A1+A2", "\u20AC15.50"}, {"=A4-A3", "6.00"},    {"=A3+7", "2023-07-11"},
        {"=A5*2", "0.10"},          {"=A5*A7", "889.36"},  {"=A5+1", "105%"},     {"=1+2", "3.00"},      {"=C1+A2", "\u20AC15.50"},
        {"=C1*2", "\u20AC20.00"},  {"=SUM(A1:A2)", "\u20AC15.50"}, {"=MAX(A3:A4)", "2023-07-10"},
        // A count, a year or a length is a plain number whatever it reads.
        {"=COUNT(A1:A2)", "2.00"}, {"=YEAR(A3)", "2023.00"}, {"=DAY(A4)-DAY(A3)", "6.00"},
        // A date written with slashes, which formulas read as a date, is one to its results too.
        {"=A6+1", "4/2/2024"},
        {"=A7*A5", "889.36"},       {"=A7/A5", "355745.00"}, {"=A8+A9", "25:30"},
        {"=A10+1", "2023-07-05 10:30"}, {"=A8*24", "9.00"}, {"=A3+A8", "2023-07-04 9:00"},
    };
    sheet.SetCells(2, 0, "=A1");
    for (const auto& [formula, shown] : cases) {
        sheet.SetCells(1, 0, formula);
        sheet.Recalc();
        std::string text;
        static_cast<TQuillStringGrid&>(sheet).GetDisplayCellText(1, 0, text);
        EXPECT_EQ(text, shown) << formula;
    }
    const std::pair<const char*, const char*> clocks[] = {
        {"=TODAY()", R"(\d{4}-\d\d-\d\d)"},     {"=TODAY()+1", R"(\d{4}-\d\d-\d\d)"},
        {"=NOW()", R"(\d{4}-\d\d-\d\d \d+:\d\d)"}, {"=TODAY()-A3", R"(\d+\.00)"},
    };
    for (const auto& [formula, shown] : clocks) {
        sheet.SetCells(1, 0, formula);
        sheet.Recalc();
        std::string text;
        static_cast<TQuillStringGrid&>(sheet).GetDisplayCellText(1, 0, text);
        EXPECT_TRUE(std::regex_match(text, std::regex(shown))) << formula << " shows " << text;
    }
}

// A sheet with room to type into (200 rows by 26 columns, as spreadview keeps) is saved as the
// cells it holds: a value, a formula, and an empty cell filled yellow. Other programs see that
// used range, not one of blanks over the whole room, and the grid reads back what it had.
TEST_F(GridExcelIOTest, EmptyRoomIsNotWrittenAsBlankCells)
{
    REQUIRE_PEER("python3-xlrd");
    const auto room = [](TQuillSpreadGrid& g) {
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetColCount(1 + 26);
        g.SetRowCount(1 + 200);
    };
    TQuillSpreadGrid grid(nullptr);
    room(grid);
    grid.SetCells(1, 1, "42");
    grid.SetCells(1, 2, "=A1*2");
    grid.SetColors(3, 5, clYellow);
    grid.Recalc();
    IO->SetQuillStringGrid(&grid);
    IO->SetGridStartRow(1);
    IO->SetGridStartCol(1);
    TempFolder dir;
    const std::string file = dir / "room.xls";
    IO->XLSExport(file);

    // Rows and columns as xlrd counts them with the cells' looks read too (blank cells count).
    std::string extent;
    ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd; s = xlrd.open_workbook('" + file +
                                "', formatting_info=True).sheet_by_index(0); print(s.nrows, s.ncols, "
                                "sorted(s.rowinfo_map))\"",
                            &extent))
        << extent;
    EXPECT_EQ(extent, "5 3 [0, 1, 4]\n");
    if (testsupport::RequirePeer("libreoffice")) {
        // LibreOffice's used area, as it writes it into a workbook of its own.
        std::string out;
        ASSERT_EQ(0, RunCommand(testsupport::LibreOffice(dir.Path()) + " --convert-to xlsx --outdir " + dir.Path() +
                                    "lo " + file,
                                &out))
            << out;
        ASSERT_EQ(0, RunCommand("/usr/bin/python3 -c \"import re, zipfile; print(re.search('<dimension ref=.([^\\\"]*)', "
                                "zipfile.ZipFile('" + dir.Path() + "lo/room.xlsx').read('xl/worksheets/sheet1.xml')"
                                ".decode()).group(1))\"",
                                &out))
            << out;
        EXPECT_EQ(out, "A1:C5\n");
    }

    TQuillSpreadGrid back(nullptr);
    room(back);
    IO->SetQuillStringGrid(&back);
    IO->Options().SetImportCellProperties(true);
    IO->XLSImport(file);
    EXPECT_EQ(back.Cells(1, 1), "42");
    EXPECT_EQ(back.Cells(1, 2), "=A1*2");
    EXPECT_EQ(back.Colors(3, 5), clYellow);
    EXPECT_EQ(back.RowHeights(2), grid.RowHeights(2));
    EXPECT_EQ(back.RowHeights(3), grid.RowHeights(3));
}

// A workbook opened and saved again keeps each cell's number format and alignment, also in a
// column whose empty cells take the column's format: a percentage, a time and a date stay so,
// right-aligned, with empty cells below them.
TEST_F(GridExcelIOTest, NumberFormatsAndAlignmentsSurviveOpeningAndSaving)
{
    REQUIRE_PEER("python3-xlrd");
    TempFolder dir;
    const std::string source = dir / "formatted.xls";
    WriteWorkbook(source, [](TXLSFile& out) {
        const auto format = [&out](const char* Number, THVyxAlignment Align) {
            TVyxFormat look = out.GetFormatList(15);
            look.Format = Number;
            look.HAlignment = Align;
            return out.AddFormat(look);
        };
        // Column widths give every column a record of its own, which names the column's format.
        for (int c = 1; c <= 4; ++c) out.SetColumnWidth(c, 2267);
        for (int r = 1; r <= 4; ++r) out.SetCellValue(r, 1, Variant(10.0 * r));
        out.SetCellValueX(1, 3, TXlsCellValue{Variant("label"), format("General", fha_center), false});
        out.SetCellValueX(2, 3, TXlsCellValue{Variant(7.0), format("General", fha_left), false});
        out.SetCellValueX(1, 4, TXlsCellValue{Variant(0.15), format("0%", fha_right), false});
        out.SetCellValueX(2, 4, TXlsCellValue{Variant(0.5208333333333334), format("h:mm", fha_right), false});
        out.SetCellValueX(3, 4, TXlsCellValue{Variant(46370.0), format("yyyy-mm-dd", fha_right), false});
    });
    // Each stored cell as xlrd reads it: its value, number format and horizontal alignment.
    const auto formats = [](const std::string& File) {
        std::string seen;
        EXPECT_EQ(0, RunCommand("/usr/bin/python3 -c \"import xlrd\nb = xlrd.open_workbook('" + File +
                                    "', formatting_info=True); s = b.sheet_by_index(0)\n"
                                    "for r in range(s.nrows):\n for c in range(s.ncols):\n  x = s.cell(r, c)\n"
                                    "  if x.ctype not in (0, 6):\n   f = b.xf_list[x.xf_index]\n"
                                    "   print(r, c, repr(x.value), b.format_map[f.format_key].format_str, "
                                    "f.alignment.hor_align)\"",
                                &seen))
            << seen;
        return seen;
    };
    const std::string before = formats(source);
    ASSERT_NE(before.find("0 3 0.15 0% 3"), std::string::npos) << before;

    // Read as the applications read a workbook: with the cells' looks, the first row and
    // column cells of the sheet and no headers.
    TQuillSpreadGrid sheet(nullptr);
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.SetAutoHeaders(false);
    IO->SetQuillStringGrid(&sheet);
    IO->Options().SetImportCellProperties(true);
    IO->XLSImport(source);
    EXPECT_EQ(sheet.Cells(3, 0), "15%");
    const std::string saved = dir / "saved.xls";
    IO->XLSExport(saved);
    EXPECT_EQ(formats(saved), before);
}

// Looks that change from row to row reach a saved sheet's empty cells as the screen shows them:
// bands, though they are not printed, and a handler centring every other row. The rows in the
// grid's own look leave their empty cells to the sheet's default, the others write their own,
// in a string grid and in a spreadsheet alike.
TEST_F(GridExcelIOTest, LooksByRowReachTheEmptyCellsOfASavedSheet)
{
    struct TCase {
        const char* Name;
        std::function<void(TQuillStringGrid&)> Style;
        std::function<bool(const TVyxFormat&)> Styled;
    };
    const TCase cases[] = {
        {"bands",
         [](TQuillStringGrid& g) {
             g.Bands().SetActive(true);
             g.Bands().SetPrimaryColor(g.Color());
             g.Bands().SetSecondaryColor(clYellow);
         },
         [](const TVyxFormat& f) { return f.FillPattern.Pattern == spreadsheet::SolidPattern; }},
        {"alignment handler",
         [](TQuillStringGrid& g) {
             g.OnGetAlignment = [](TObject*, int ARow, int, TAlignment& HAlign, TVAlignment&) {
                 if (ARow % 2 == 0) HAlign = taCenter;
             };
         },
         [](const TVyxFormat& f) { return f.HAlignment == fha_center; }},
    };
    for (const TCase& c : cases)
        for (const bool spread : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (spread ? " in a spreadsheet" : " in a string grid"));
            std::unique_ptr<TQuillStringGrid> g = spread ? std::make_unique<TQuillSpreadGrid>(nullptr)
                                                         : std::make_unique<TQuillStringGrid>(nullptr);
            g->SetColCount(4);
            g->SetRowCount(8);
            g->SetFixedRows(1);
            g->SetFixedCols(1);
            g->SetCells(1, 1, "1");
            c.Style(*g);
            IO->SetQuillStringGrid(g.get());
            TempFolder dir;
            const std::string file = dir / "rows.xls";
            IO->XLSExport(file);

            TXLSFile back(nullptr);
            back.Connect();
            back.OpenFile(file);
            for (int row = 1; row < g->RowCount(); ++row)
                for (int col = 2; col < g->ColCount(); ++col) {
                    const int xf = TQuillGridExcelIO::EffectiveFormatIndex(back, row + 1, col + 1,
                                                                           back.GetCellFormat(row + 1, col + 1));
                    EXPECT_EQ(c.Styled(back.GetFormatList(xf)), row % 2 == 0) << "row " << row << ", column " << col;
                }
        }
}

// A whole column and a range down to the last row, as LibreOffice writes them (a sheet's A:A,
// and its own $A:$A, which the workbook keeps as rows 1 to 65536), are computed as they are when
// typed; a row inserted above keeps them reaching the last row, and they are written back as
// formulas.
TEST_F(GridExcelIOTest, WholeColumnFormulasAreComputedAndWrittenBackThroughAnInsert)
{
    const std::string file = VISTRA_TEST_DATA "/bridge/lo-whole-column.xls";
    TBoundSheets opened(*IO, file, {"Sheet1"});
    TQuillSpreadGrid& sheet = *opened.Grids[0];
    EXPECT_EQ(sheet.Cells(1, 0), "=SUM(Sheet1!A$1:A$65536)");
    EXPECT_EQ(sheet.Cells(1, 1), "=SUM(A:A)");
    for (const int row : {0, 1}) {
        EXPECT_FALSE(sheet.KeptResult(1, row)) << "row " << row << " is computed here";
        EXPECT_EQ(sheet.CellValue(1, row).AsDouble(), 25);
    }
    sheet.InsertRows(0, 1);
    sheet.SetCells(0, 0, "100");
    sheet.Recalc();
    EXPECT_EQ(sheet.Cells(1, 1), "=SUM(Sheet1!A$2:A$65536)");
    EXPECT_EQ(sheet.CellValue(1, 1).AsDouble(), 25);
    EXPECT_EQ(sheet.CellValue(1, 2).AsDouble(), 125);
    TempFolder dir;
    const std::string again = dir / "whole.xls";
    IO->SetQuillStringGrid(&sheet);
    IO->XLSExport(again, "Sheet1");
    TXLSFile written(nullptr);
    written.Connect();
    written.OpenFile(again);
    written.SetActiveSheet(1);
    EXPECT_EQ(written.GetCellFormula(2, 2), "=SUM('Sheet1'!A$2:A$65536)");
    EXPECT_EQ(written.GetCellFormula(3, 2), "=SUM(A:A)");
    written.CloseFile();
}

// Whole rows as LibreOffice writes them ($1:$1 as columns A to IV of row 1; a relative 1:1 it
// writes as a token it reads back as #REF! itself) are computed as typed ones are; a row inserted above moves them, and they are written back as
// formulas, typed whole rows among them, which LibreOffice computes alike.
TEST_F(GridExcelIOTest, WholeRowFormulasAreComputedAndWrittenBackThroughAnInsert)
{
    const std::string file = VISTRA_TEST_DATA "/bridge/lo-whole-rows.xls";
    TBoundSheets opened(*IO, file, {"Sheet1"});
    TQuillSpreadGrid& sheet = *opened.Grids[0];
    EXPECT_EQ(sheet.Cells(0, 4), "=SUM($A$1:$IV$1)");
    EXPECT_EQ(sheet.Cells(0, 5), "=SUM(Sheet1!$A$2:$IV$3)");
    EXPECT_EQ(sheet.CellValue(0, 4).AsDouble(), 6);
    EXPECT_EQ(sheet.CellValue(0, 5).AsDouble(), 30);
    sheet.InsertRows(0, 1);
    sheet.SetCells(0, 0, "100");
    sheet.SetCells(1, 4, "=SUM(2:2)+SUM(Sheet1!$3:$4)");
    sheet.Recalc();
    EXPECT_EQ(sheet.Cells(0, 5), "=SUM($A$2:$IV$2)");
    EXPECT_EQ(sheet.Cells(0, 6), "=SUM(Sheet1!$A$3:$IV$4)");
    EXPECT_EQ(sheet.CellValue(0, 5).AsDouble(), 6);
    EXPECT_EQ(sheet.CellValue(1, 4).AsDouble(), 36);
    TempFolder dir;
    const std::string again = dir / "rows.xls";
    IO->SetQuillStringGrid(&sheet);
    IO->XLSExport(again, "Sheet1");
    TXLSFile written(nullptr);
    written.Connect();
    written.OpenFile(again);
    written.SetActiveSheet(1);
    EXPECT_EQ(written.GetCellFormula(6, 1), "=SUM($A$2:$IV$2)");
    EXPECT_EQ(written.GetCellFormula(5, 2), "=SUM(A2:IV2)+SUM('Sheet1'!A$3:IV$4)");
    written.CloseFile();
    if (!testsupport::RequirePeer("libreoffice")) return;
    const std::string computed = LibreOfficeCsv(dir, again);
    EXPECT_NE(computed.find("\n6,"), std::string::npos) << computed;
    EXPECT_NE(computed.find(",36"), std::string::npos) << computed;
}
