// The drawing model: shape and drawing ids, the picture store, comment
// text boxes and object ids, and hostile drawings.
#include "xlsAdapter/qorUExcelRecords.h"
#include "xlsAdapter/qorUXlsClientData.h"
#include "xlsAdapter/qorUXlsWorkSheet.h"
#include "xlsAdapter/qorUXlsWorkbookGlobals.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include "platform/classes/Streams.h"
#include "platform/graphics/BmpFormat.h"
#include "xlsAdapter/tests/XlsTestSupport.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

using namespace xlstest;

namespace {

TEscherDwgGroupCache& Group(TXLSFile& file)
{
    return file.GetTWorkbook()->Globals().DrawingGroup().RecordCache();
}

TWorkSheet& Sheet(TXLSFile& file, int index)
{
    return *file.GetTWorkbook()->Sheets().GetItems(index)->AsWorkSheet();
}

std::vector<std::uint32_t> ShapeIds(TWorkSheet& sheet)
{
    std::vector<std::uint32_t> ids;
    TEscherShapeCache& shapes = *sheet.Drawing().RecordCache().Shape;
    shapes.Sort();
    for (int i = 0; i < shapes.Count(); ++i)
        ids.push_back(static_cast<TEscherSPRecord*>(shapes[i])->ShapeId());
    return ids;
}

const ByteArray Png = ReadFileBytes(VISTRA_TEST_DATA "/picture-red.png");

} // namespace

TEST(XlsDrawingModel, DrawingAndShapeIdsComeFromTheGroupsClusters)
{
    auto file = NewWorkbook(2);
    file->SetCellComment(2, 2, "first", {3, 0, 2, 0, 5, 0, 6, 0, ""});
    TEscherDggRecord& dgg = *Group(*file).Dgg;
    EXPECT_EQ(dgg.MaxShapeId(), 1026u);
    EXPECT_EQ(dgg.ClusterCount(), 1);
    EXPECT_EQ(dgg.ShapesSaved(), 2u);
    EXPECT_EQ(dgg.DwgSaved(), 1u);
    EXPECT_EQ(GetCardinal(dgg.Data, 16), 1u); // the cluster belongs to drawing 1
    EXPECT_EQ(GetCardinal(dgg.Data, 20), 2u);
    EXPECT_EQ(ShapeIds(Sheet(*file, 0)), (std::vector<std::uint32_t>{1024, 1025}));
    EXPECT_EQ(Sheet(*file, 0).Drawing().RecordCache().Dg->Instance(), 1);

    file->SetActiveSheet(2);
    file->AddImage(Png, xli_Png, {1, 0, 1, 0, 2, 0, 2, 0, ""}, at_MoveAndResize);
    EXPECT_EQ(Sheet(*file, 1).Drawing().RecordCache().Dg->Instance(), 2);
    EXPECT_EQ(ShapeIds(Sheet(*file, 1)), (std::vector<std::uint32_t>{2048, 2049}));

    // A deleted sheet frees its cluster, which the next drawing takes.
    file->SetActiveSheet(1);
    file->DeleteSheet(1);
    EXPECT_EQ(dgg.DwgSaved(), 1u);
    EXPECT_EQ(GetCardinal(dgg.Data, 16), 0u);
    file->InsertAndCopySheets(1, 1, 1);
    EXPECT_EQ(ShapeIds(Sheet(*file, 0)), (std::vector<std::uint32_t>{1024, 1025}));
    EXPECT_EQ(dgg.DwgSaved(), 2u);
}

TEST(XlsDrawingModel, EqualPicturesShareOneStoreEntry)
{
    auto file = NewWorkbook(2);
    for (int sheet : {1, 2}) {
        file->SetActiveSheet(sheet);
        file->AddImage(Png, xli_Png, {1, 0, 1, 0, 2, 0, 2, 0, ""}, at_MoveAndResize);
    }
    TEscherBStoreRecord& store = *Group(*file).BStore;
    ASSERT_EQ(store.ContainedRecords().Count(), 1);
    EXPECT_EQ(store.Entry(1)->References(), 2u);
    file->DeleteImage(0);
    EXPECT_EQ(store.Entry(1)->References(), 1u);
    file->SetActiveSheet(1);
    file->DeleteImage(0);
    EXPECT_EQ(store.ContainedRecords().Count(), 0);

    // A placeable metafile is stored deflated without its 22-byte header,
    // its size field counting them; a bitmap comes back with a file header.
    ByteArray wmf(64, 7);
    wmf[0] = 0xD7, wmf[1] = 0xCD, wmf[2] = 0xC6, wmf[3] = 0x9A;
    auto entry = GraphicToBSE(wmf, xli_Wmf, &Group(*file), nullptr);
    EXPECT_EQ(GetCardinal(entry->Data, 44 + 16), 64u);
    EXPECT_EQ(entry->Data[0], 3);
    // A 1 x 1 bitmap at 24 bits: a 40-byte header, then one red pixel padded to 4 bytes.
    ByteArray dib(40, 0);
    dib[0] = 40, dib[4] = 1, dib[8] = 1, dib[12] = 1, dib[14] = 24;
    dib.insert(dib.end(), {0, 0, 255, 0});
    file->AddImage(dib, xli_Bmp, {1, 0, 1, 0, 2, 0, 2, 0, ""}, at_MoveAndResize);
    TMemoryStream back;
    TXlsImgTypes type = xli_Unknown;
    TClientAnchor anchor;
    file->GetPicture(0, 0, &back, type, anchor);
    EXPECT_EQ(type, xli_Bmp);
    ASSERT_EQ(back.Size(), 14 + 44);
    const auto* bytes = static_cast<const std::uint8_t*>(back.Memory());
    const graphics::TDibImage image = graphics::ReadBmp({bytes, 14 + 44});
    ASSERT_EQ(image.Pixels.Width, 1);
    EXPECT_EQ(image.Pixels.Row(0)[0] & 0xFFFFFF, 0xFF0000u);
}

TEST(XlsDrawingModel, CommentTextBoxesAndObjectIds)
{
    auto file = NewWorkbook(1);
    for (int i = 0; i < 3; ++i)
        file->AddImage(Png, xli_Png, {1, 0, 1 + i, 0, 2, 0, 2 + i, 0, ""}, at_MoveAndResize);
    file->SetCellComment(1, 1, "abc", {2, 0, 1, 0, 4, 0, 5, 0, ""});
    file->SetCellComment(2, 1, std::string("\xE2\x82\xAC") + std::string(9000, 'x'), {2, 0, 2, 0, 4, 0, 6, 0, ""});
    TWorkSheet& sheet = Sheet(*file, 0);
    EXPECT_EQ(sheet.Notes().Row(0)->Items(0)->ObjId(), 4);
    auto* box = dynamic_cast<TEscherContainerRecord*>(sheet.Notes().Row(0)->Items(0)->Dwg->FindRoot())
                    ->FindRec<TEscherClientTextBoxRecord>();
    const auto& txo = *static_cast<TTXO&>(*box->ClientData).FTXO;
    EXPECT_EQ(GetWord(txo.Data, 10), 3);
    EXPECT_EQ(GetWord(txo.Data, 12), 16);
    EXPECT_EQ(txo.Continue->Data, (ByteArray{0, 'a', 'b', 'c'}));
    EXPECT_EQ(txo.Continue->Continue->Data, (ByteArray{0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));

    // A long wide text goes on in further records; copying its row gives
    // the copy a shape and object id of its own.
    file->InsertAndCopyRows(2, 2, 4, 1, false);
    TempFolder dir;
    file->Save(false, dir / "notes.xls", nullptr, nullptr, nullptr);
    TXLSFile again(nullptr);
    again.Connect();
    again.OpenFile(dir / "notes.xls");
    const std::string long_ = std::string("\xE2\x82\xAC") + std::string(9000, 'x');
    EXPECT_EQ(again.GetCellComment(2, 1), long_);
    EXPECT_EQ(again.GetCellComment(4, 1), long_);
    EXPECT_EQ(again.GetCellComment(1, 1), "abc");
    TWorkSheet& reread = Sheet(again, 0);
    EXPECT_NE(reread.Notes().Row(1)->Items(0)->ObjId(), reread.Notes().Row(3)->Items(0)->ObjId());
    EXPECT_EQ(reread.Drawing().DrawingCount(), 3);
}

TEST(XlsDrawingModel, ACommentBoxInDeletedRowsGoesOnlyWithItsCell)
{
    // B2's box lies over rows 6 to 8, A7's over rows 10 and 11: deleting
    // rows 6 to 8 keeps B2's comment with its box and removes A7's.
    auto file = NewWorkbook(1);
    file->SetCellComment(2, 2, "kept", {3, 0, 6, 0, 5, 0, 8, 0, ""});
    file->SetCellComment(7, 1, "gone", {1, 0, 10, 0, 2, 0, 11, 0, ""});
    file->DeleteRows(6, 3);
    file->DeleteCols(3, 2);
    TempFolder dir;
    file->Save(false, dir / "deleted.xls", nullptr, nullptr, nullptr);
    TXLSFile again(nullptr);
    again.Connect();
    again.OpenFile(dir / "deleted.xls");
    EXPECT_EQ(again.GetCellComment(2, 2), "kept");
    int comments = 0;
    for (int row = 1; row <= 12; ++row)
        comments += again.GetCommentsCount(row);
    EXPECT_EQ(comments, 1);
}

TEST(XlsDrawingModel, ANoteWhoseShapeIsFreedElsewhereLosesItOnly)
{
    // A hostile file can make two notes name one shape. Deleting the row of
    // the first frees that shape; the second note must see it gone rather
    // than point at freed memory, and the workbook must still save.
    auto file = NewWorkbook(1);
    file->SetCellComment(2, 1, "first", {1, 0, 2, 0, 3, 0, 4, 0, ""});
    file->SetCellComment(6, 1, "second", {1, 0, 6, 0, 3, 0, 8, 0, ""});
    TNoteList& notes = Sheet(*file, 0).Notes();
    int index = 0;
    TNoteRecord* first = notes.Find(1, 0, index);
    TNoteRecord* second = notes.Find(5, 0, index);
    ASSERT_TRUE(first && second);
    second->Dwg = first->Dwg;
    file->DeleteRows(2, 1);
    TNoteRecord* moved = notes.Find(4, 0, index);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Dwg.Get(), nullptr);
    EXPECT_EQ(moved->Text(), u"");
    file->InsertAndCopyRows(1, 5, 8, 1, false);
    TMemoryStream saved;
    EXPECT_NO_THROW(file->Save(false, {}, nullptr, nullptr, &saved));
}

TEST(XlsDrawingModel, HostileDrawingsGiveClearErrorsOrLoad)
{
    // A picture store entry that claims 2 GB: the group never completes.
    const ByteArray stream = ReadFileBytes(VISTRA_TEST_DATA "/drawings-libreoffice.workbook");
    ByteArray huge = stream;
    bool patched = false;
    for (std::size_t i = 0; i + 8 < huge.size() && !patched; ++i)
        if (GetWord(huge, static_cast<std::int64_t>(i) + 2) == 0xF007 && (huge[i] & 0x0F) == 2) {
            SetCardinal(huge, static_cast<std::int64_t>(i) + 4, 0x7FFFFFF0);
            patched = true;
        }
    ASSERT_TRUE(patched);
    TempFolder dir;
    const std::string file = MakeContainer(dir, "huge.xls", huge);
    TXLSFile hugeFile(nullptr);
    hugeFile.Connect();
    EXPECT_NE(ErrorOf([&] { hugeFile.OpenFile(file); }), "no exception");

    // Every shape with the same id:
    // loading, moving rows, copying the sheet and saving all end.
    ByteArray looping = stream;
    int shapes = 0;
    for (std::size_t i = 0; i + 12 < looping.size(); ++i)
        if (GetWord(looping, static_cast<std::int64_t>(i) + 2) == 0xF00A && GetCardinal(looping, i + 4) == 8) {
            SetCardinal(looping, static_cast<std::int64_t>(i) + 8, 1025);
            ++shapes;
        }
    ASSERT_GE(shapes, 2);
    const std::string loopFile = MakeContainer(dir, "loop.xls", looping);
    TXLSFile loop(nullptr);
    loop.Connect();
    loop.OpenFile(loopFile);
    loop.InsertAndCopyRows(1, 2, 3, 2, false);
    loop.InsertAndCopySheets(1, 2, 1);
    loop.Save(false, dir / "loop-saved.xls", nullptr, nullptr, nullptr);
    TXLSFile reread(nullptr);
    reread.Connect();
    reread.OpenFile(dir / "loop-saved.xls");
    EXPECT_EQ(reread.SheetCount(), 2);
}

TEST(XlsDrawingModel, AClientDataRecordWithoutItsObjIsSavedAsItWasRead)
{
    // A hostile drawing holds a client data record where its Dg record
    // belongs, and no OBJ follows it. It loads; what is saved must load
    // again and save to the same bytes.
    ByteArray stream = ReadFileBytes(VISTRA_TEST_DATA "/drawings-libreoffice.workbook");
    bool patched = false;
    for (std::size_t i = 0; i + 8 < stream.size() && !patched; ++i)
        if (GetWord(stream, static_cast<std::int64_t>(i) + 2) == 0xF008 && GetCardinal(stream, i + 4) == 8) {
            SetWord(stream, static_cast<std::int64_t>(i) + 2, 0xF011);
            patched = true;
        }
    ASSERT_TRUE(patched);
    TempFolder dir;
    TXLSFile first(nullptr);
    first.Connect();
    first.OpenFile(MakeContainer(dir, "stray.xls", stream));
    first.Save(false, dir / "once.xls", nullptr, nullptr, nullptr);
    TXLSFile second(nullptr);
    second.Connect();
    second.OpenFile(dir / "once.xls");
    second.Save(false, dir / "twice.xls", nullptr, nullptr, nullptr);
    EXPECT_EQ(ReadStream(dir / "once.xls", u"Workbook"), ReadStream(dir / "twice.xls", u"Workbook"));
    EXPECT_EQ(second.GetPicturesCount(0), first.GetPicturesCount(0));
}

TEST(XlsDrawingModel, ADeletionTheDrawingCannotFollowChangesNothing)
{
    // Every shape moves and sizes with its cells, and the drawing has lost its
    // patriarch, so the shapes inside deleted rows cannot be removed: the
    // deletion must be refused before cells, comments or shapes move.
    ByteArray stream = ReadFileBytes(VISTRA_TEST_DATA "/drawings-libreoffice.workbook");
    int anchors = 0;
    bool orphaned = false;
    for (std::size_t i = 0; i + 26 <= stream.size(); ++i) {
        const std::uint16_t kind = GetWord(stream, static_cast<std::int64_t>(i) + 2);
        if (kind == 0xF010 && GetCardinal(stream, i + 4) == 18) {
            SetWord(stream, static_cast<std::int64_t>(i) + 8, 0);
            ++anchors;
        } else if (kind == 0xF003 && (stream[i] & 0x0F) == 0x0F && !orphaned) {
            SetWord(stream, static_cast<std::int64_t>(i) + 2, 0xF004);
            orphaned = true;
        }
    }
    ASSERT_GE(anchors, 2);
    ASSERT_TRUE(orphaned);
    TempFolder dir;
    TXLSFile file(nullptr);
    file.Connect();
    file.OpenFile(MakeContainer(dir, "orphans.xls", stream));
    file.SetCellValue(12, 2, Variant(7.0));
    const std::vector<TClientAnchor> shapesBefore = Sheet(file, 0).Drawing().Anchors();
    const int commentsBefore = file.GetCommentsCount(1);

    EXPECT_NE(ErrorOf([&] { file.DeleteRows(1, 9); }), "no exception");
    EXPECT_EQ(file.GetCellValue(12, 2), Variant(7.0));
    EXPECT_EQ(file.GetCommentsCount(1), commentsBefore);
    const std::vector<TClientAnchor> shapesAfter = Sheet(file, 0).Drawing().Anchors();
    ASSERT_EQ(shapesAfter.size(), shapesBefore.size());
    for (std::size_t i = 0; i < shapesAfter.size(); ++i)
        EXPECT_EQ(shapesAfter[i].Row1, shapesBefore[i].Row1) << "shape " << i;
}

TEST(XlsDrawingModel, ClearValuesLeavesTheEmptySheetOfTheTemplate)
{
    auto file = NewWorkbook(1);
    file->SetCellValue(3, 2, Variant(std::string("text")));
    file->SetCellComment(3, 2, "note", {3, 0, 2, 0, 5, 0, 6, 0, ""});
    file->MergeCells(5, 1, 6, 3);
    file->AddImage(Png, xli_Png, {1, 0, 8, 0, 2, 0, 9, 0, "p"}, at_MoveAndResize);
    Sheet(*file, 0).ClearValues();
    EXPECT_TRUE(file->GetCellValue(3, 2).IsEmpty());
    EXPECT_EQ(file->GetCommentsCount(3), 0);
    EXPECT_EQ(file->CellMergedListCount(), 0);
    EXPECT_EQ(file->GetPicturesCount(0), 0);
    TempFolder dir;
    file->Save(false, dir / "cleared.xls", nullptr, nullptr, nullptr);
    TXLSFile again(nullptr);
    again.Connect();
    again.OpenFile(dir / "cleared.xls");
    EXPECT_EQ(again.CellMergedListCount(), 0);
    EXPECT_EQ(again.GetCommentsCount(3), 0);
}
