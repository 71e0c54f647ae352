// Drawing group and sheet drawings.
#include "xlsAdapter/qorUXlsEscher.h"

#include "platform/rtl/Strings.h"
#include "xlsAdapter/qorUEscherBreakList.h"
#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsClientData.h"
#include "xlsAdapter/qorUXlsRecordReader.h"

#include <unordered_set>

using namespace xlsAdapter;

namespace {

// Starts a drawing tree from its first carrier by reading the 8-byte root header and building an
// empty container from it. Pos is left just after the header, so the caller's Load goes on with
// the contents. The root has no parent, and Cache is null for the workbook's group, which belongs
// to no sheet.
std::unique_ptr<TEscherContainerRecord> NewRoot(const TBaseRecord*& Record, int& Pos, TEscherDwgGroupCache* Group,
                                                TEscherDwgCache* Cache)
{
    // The header may be cut by a CONTINUE record, so a first piece shorter than 8 bytes is refused
    // only when nothing follows it.
    if (Record->DataSize() + 0 < 8 && !Record->Continue)
        Record->ReadError(msg::ErrExcelInvalid);
    ByteArray header(8);
    ReadMemAcrossContinue(Record, Pos, 8, header.data());
    const TEscherRecordHeader h{GetWord(header, 0), GetWord(header, 2),
                                static_cast<std::int32_t>(GetCardinal(header, 4))};
    // Both kinds of tree have a container at the top. Any other record here means the carrier does
    // not start a drawing.
    if (!h.IsContainer())
        Record->ReadError(msg::ErrExcelInvalid);
    return std::make_unique<TEscherContainerRecord>(h, Group, Cache, nullptr);
}

// Tells whether a carrier has been read to its end. Load moves the carrier pointer along the
// CONTINUE chain, so the end is reached only on the last link with Pos at or past its size. An
// empty record without CONTINUE is used up at Pos 0, which TDrawing::LoadFromStream relies on.
bool UsedUp(const TBaseRecord* Record, int Pos)
{
    return !Record->Continue && Pos >= Record->DataSize();
}

// Saves a tree cut into carriers that start with FirstId.
void SaveTree(TEscherRecord& Root, TOle2File& DataStream, std::uint16_t FirstId)
{
    // Saving takes two passes: SplitRecords plans the breaks, then SaveToStream writes the tree by
    // that plan. The plan starts from the stream's current position, so nothing may be written to
    // the stream between here and the save.
    TBreakList breaks(DataStream.Position());
    int nextPos = 0, realSize = 0, nextDwg = FirstId;
    Root.SplitRecords(nextPos, realSize, nextDwg, breaks);
    // Closes the plan with an entry at the end position, after SplitRecords has added its own
    // breaks.
    breaks.Add(0, nextPos);
    Root.SaveToStream(DataStream, breaks);
}

// Runs the same split as SaveTree, with the same FirstId but from position 0 and without writing.
// The answer is realSize, the size SplitRecords adds up, and not nextPos, which serves only to
// place the breaks.
std::int64_t TreeSize(const TEscherRecord& Root, std::uint16_t FirstId)
{
    TBreakList breaks(0);
    int nextPos = 0, realSize = 0, nextDwg = FirstId;
    Root.SplitRecords(nextPos, realSize, nextDwg, breaks);
    return realSize;
}

// The empty picture: a 1x1 black and white bitmap.
ByteArray EmptyPictureData()
{
    // The data begins directly with the 40-byte bitmap info header, with no file header in front.
    // Bytes not set below stay zero.
    ByteArray bmp(54, 0);
    SetCardinal(bmp, 0, 40);
    SetCardinal(bmp, 4, 1);
    SetCardinal(bmp, 8, 1);
    // One plane and one bit per pixel, so a colour table of two 4-byte entries follows the header
    // at offsets 40 and 44.
    SetWord(bmp, 12, 1);
    SetWord(bmp, 14, 1);
    SetCardinal(bmp, 24, 2834);
    SetCardinal(bmp, 28, 2834);
    // Makes the first colour white; the second stays black. The pixel bits are zero and so pick
    // entry 0, which makes the single pixel white.
    bmp[40] = bmp[41] = bmp[42] = 0xFF;
    return bmp;
}

// Builds the anchor from the corners in P. Values are cut to 16 bits without a test here, so
// AddImage and AddNewComment run CheckCorners first to refuse rows and columns outside the sheet.
TClientAnchor AnchorOf(const TImageProperties& P, std::uint16_t Flag)
{
    auto w = [](std::int32_t v) { return static_cast<std::uint16_t>(v); };
    return {Flag, w(P.Col1), w(P.dx1), w(P.Row1), w(P.dy1), w(P.Col2), w(P.dx2), w(P.Row2), w(P.dy2)};
}

void CheckCorners(const TImageProperties& P)
{
    // Rows and columns count from 0 in the code but from 1 in the message, so row -1 is reported
    // as 0.
    for (int row : {P.Row1, P.Row2})
        if (row < 0 || row > xlr::MaxRow)
            ExcelError(msg::InvalidRow, row + 1);
    for (int col : {P.Col1, P.Col2})
        if (col < 0 || col > xlr::MaxCol)
            ExcelError(msg::InvalidCol, col + 1);
}

} // namespace

// ---------------------------------------------------------------------------

void TDrawingGroup::LoadFromStream(std::unique_ptr<TBaseRecord> Record)
{
    // carrier walks along the CONTINUE chain while Record keeps owning it, so errors can still be
    // raised on the first record.
    const TBaseRecord* carrier = Record.get();
    int pos = 0;
    // The first record brings the root header. Later ones carry only more contents, so their
    // reading starts at position 0 of the tree already begun, as long as that tree is still open.
    if (!FDggContainer)
        FDggContainer = NewRoot(carrier, pos, &FRecordCache, nullptr);
    else if (FDggContainer->Loaded())
        Record->ReadError(msg::ErrExcelInvalid);
    FDggContainer->Load(carrier, pos);
    // Load stops when the tree is complete, so bytes left over here belong to no record of the
    // tree and the carrier is refused.
    if (!UsedUp(carrier, pos))
        Record->ReadError(msg::ErrExcelInvalid);
}

// A group may be spread over several records, so LoadFromStream cannot tell a cut tree from one
// whose next record is still to come. That can be judged only after the last record. A workbook
// with no group at all passes.
void TDrawingGroup::CheckLoaded() const
{
    if (FDggContainer && !FDggContainer->Loaded())
        ExcelError(msg::ErrExcelInvalid);
}

void TDrawingGroup::SaveToStream(TOle2File& DataStream)
{
    if (FDggContainer)
        SaveTree(*FDggContainer, DataStream, escher::MsoDrawingGroup);
}

std::int64_t TDrawingGroup::TotalSize() const
{
    return FDggContainer ? TreeSize(*FDggContainer, escher::MsoDrawingGroup) : 0;
}

// Does nothing when the group has no Dgg record, since there is no count to raise.
void TDrawingGroup::AddDwg()
{
    if (FRecordCache.Dgg)
        FRecordCache.Dgg->AddDwg();
}

// Each part is tested by itself, so a loaded group that lacks some parts gets just those, appended
// after the children it has, and calling this again adds nothing. AddNewComment and AddAutoFilter
// call it before NewShape, because an empty drawing can take its id only from a Dgg record.
void TDrawingGroup::EnsureDwgGroup()
{
    if (!FDggContainer)
        FDggContainer = std::make_unique<TEscherContainerRecord>(TEscherRecordHeader{0x000F, escher::DggContainer, 0},
                                                                 &FRecordCache, nullptr, nullptr);
    TEscherRecordList& children = FDggContainer->ContainedRecords();
    if (!FRecordCache.Dgg)
        children.Add(TEscherDggRecord::CreateFromData(&FRecordCache, FDggContainer.get()));
    if (!FRecordCache.BStore)
        children.Add(std::make_unique<TEscherBStoreRecord>(TEscherRecordHeader{0x002F, escher::BStoreContainer, 0},
                                                           &FRecordCache, nullptr, FDggContainer.get()));
    if (!FDggContainer->FindRec<TEscherOPTRecord>())
        children.Add(TEscherOPTRecord::GroupCreateFromData(&FRecordCache, FDggContainer.get()));
    if (!FDggContainer->FindRec<TEscherSplitMenuRecord>())
        children.Add(TEscherSplitMenuRecord::CreateFromData(&FRecordCache, FDggContainer.get()));
}

// ---------------------------------------------------------------------------

TDrawing::TDrawing(TDrawingGroup* aDrawingGroup) : FDrawingGroup(aDrawingGroup)
{
    // The group is kept as a plain pointer, and its cache is handed to every record made here, so
    // it must outlive the drawing.
    if (!FDrawingGroup)
        ExcelError(msg::DrawingGroupNil);
}

TDrawing::~TDrawing()
{
    // The flag must be up before the tree is torn down, so that records going away can see that
    // the whole drawing goes with them. Clear carries the flag over into the fresh cache.
    FRecordCache.Destroying = true;
    Clear();
}

void TDrawing::Clear()
{
    // The tree goes first: its records hold the address of FRecordCache, which points to the four
    // caches freed below. Freeing those first would leave dangling pointers while records are
    // being destroyed.
    FDgContainer.reset();
    // Resets every pointer and counter of the cache but keeps Destroying, which the destructor has
    // set just before.
    FRecordCache = TEscherDwgCache{.Destroying = FRecordCache.Destroying};
    FAnchorCache.reset();
    FShapeCache.reset();
    FObjCache.reset();
    FBlipCache.reset();
}

// Makes four empty caches and points FRecordCache at them. Records receive FRecordCache when they
// are built, so this must run before the first record of a new tree. The pointers to Dg, Patriarch
// and Solver are dropped because they would refer to an earlier tree.
void TDrawing::CreateCaches()
{
    FAnchorCache = std::make_unique<TEscherAnchorCache>();
    FShapeCache = std::make_unique<TEscherShapeCache>();
    FObjCache = std::make_unique<TEscherObjCache>();
    FBlipCache = std::make_unique<TEscherOPTCache>();
    FRecordCache.MaxObjId = 0;
    FRecordCache.Dg = nullptr;
    FRecordCache.Patriarch = nullptr;
    FRecordCache.Solver = nullptr;
    FRecordCache.Anchor = FAnchorCache.get();
    FRecordCache.Shape = FShapeCache.get();
    FRecordCache.Obj = FObjCache.get();
    FRecordCache.Blip = FBlipCache.get();
}

// Reads a tree whose carriers are interleaved with client data records. Each turn of the loop ends
// the load, feeds the rest of the current carrier, or reads one more record. That record must be
// client data if the tree waits for it, and a further MSODRAWING carrier if not.
void TDrawing::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First,
                              TSST& SST)
{
    // A sheet has one drawing, so a second one is refused before the caches of the first are
    // replaced.
    if (FDgContainer)
        First->ReadError(msg::ErrExcelInvalid);
    CreateCaches();
    TEscherDwgGroupCache* group = &FDrawingGroup->RecordCache();
    // current owns the record chain, while carrier is only a position in it that Load moves. The
    // two must be changed together, with pos set back to 0, whenever a new record takes over.
    std::unique_ptr<TBaseRecord> current = std::move(First);
    const TBaseRecord* carrier = current.get();
    int pos = 0;
    FDgContainer = NewRoot(carrier, pos, group, &FRecordCache);
    FDgContainer->Load(carrier, pos);
    for (;;) {
        TClientDataType type = TClientDataType::None;
        const bool waiting = FDgContainer->WaitingClientData(type);
        // A complete tree may still wait for the client data of its last shape, so both conditions
        // are needed to stop.
        if (FDgContainer->Loaded() && !waiting)
            break;
        if (!UsedUp(carrier, pos)) {
            // Client data comes in a record of its own, so the carrier must end exactly where the
            // tree starts to wait for it.
            if (waiting)
                current->ReadError(msg::ErrExcelInvalid);
            FDgContainer->Load(carrier, pos);
            continue;
        }
        // The tree is still open or waiting, but the stream has no more records.
        if (RecordHeader.EndOfStream)
            current->ReadError(msg::SectionNotClosed);
        std::unique_ptr<TBaseRecord> next = LoadRecord(DataStream, RecordHeader);
        if (!waiting) {
            if (next->Id != escher::MsoDrawing)
                next->ReadError(msg::ErrExcelInvalid);
            current = std::move(next);
            carrier = current.get();
            pos = 0;
            FDgContainer->Load(carrier, pos);
            continue;
        }
        // The tree says which kind of client data it expects, and the next record must be of that
        // kind.
        if (next->Id != ClientDataRecordId(type))
            next->ReadError(msg::UnsupportedDrawing);
        std::unique_ptr<TBaseClientData> data = CreateClientData(type);
        data->LoadFromStream(DataStream, RecordHeader, std::move(next), SST);
        // Takes over a record that the client data read but did not use. This must happen before
        // data is handed to the tree.
        std::unique_ptr<TBaseRecord> remaining = std::move(data->RemainingData);
        FDgContainer->AssignClientData(std::move(data));
        if (remaining) {
            // The leftover record becomes the carrier and is fed at once, because the tree no
            // longer waits for this client data.
            current = std::move(remaining);
            carrier = current.get();
            pos = 0;
            FDgContainer->Load(carrier, pos);
        } else {
            // Nothing left in the carrier: the next record follows.
            current.reset(new TBaseRecord(escher::MsoDrawing, ByteArray()));
            carrier = current.get();
            pos = 0;
        }
    }
    if (!UsedUp(carrier, pos))
        current->ReadError(msg::ErrExcelInvalid);
    // Sorting waits until all shapes are in the cache, and the solver's pointers are fixed last,
    // when every shape they can refer to is present.
    FShapeCache->Sort();
    if (FRecordCache.Solver)
        FRecordCache.Solver->FixPointers();
}

void TDrawing::SaveToStream(TOle2File& DataStream)
{
    if (FDgContainer)
        SaveTree(*FDgContainer, DataStream, escher::MsoDrawing);
}

std::int64_t TDrawing::TotalSize() const
{
    return FDgContainer ? TreeSize(*FDgContainer, escher::MsoDrawing) : 0;
}

void TDrawing::CopyFrom(const TDrawing& aDrawing, TSheet* dSheet)
{
    Clear();
    FRecordCache.MaxObjId = 0;
    // A source that never had caches leaves this drawing without them too, and NewShape makes them
    // when the first shape is added.
    if (aDrawing.FAnchorCache)
        CreateCaches();
    if (!aDrawing.FDgContainer)
        return;
    // Removes the marks that earlier copying left in the source, so that links in the new tree
    // cannot lead to older copies.
    aDrawing.FDgContainer->ClearCopiedTo();
    std::unique_ptr<TEscherRecord> root = TEscherRecord::CopyTo(aDrawing.FDgContainer.get(), &FRecordCache, 0, 0, dSheet);
    // The root copied is a container and so is its copy, which makes the cast valid. Ownership
    // passes over with release.
    FDgContainer.reset(static_cast<TEscherContainerRecord*>(root.release()));
    if (FShapeCache)
        FShapeCache->Sort();
    // The copy's highest rule id is raised to at least the source's. With 3 in the copy and 7 in
    // the source it becomes 7.
    if (FRecordCache.Solver && aDrawing.FRecordCache.Solver)
        FRecordCache.Solver->MaxRuleId = std::max(FRecordCache.Solver->MaxRuleId, aDrawing.FRecordCache.Solver->MaxRuleId);
    // The copied drawing record counted the new drawing in the group.
}

// ---------------------------------------------------------------------------

int TDrawing::DrawingCount() const
{
    return FBlipCache ? FBlipCache->Count() : 0;
}

TEscherOPTRecord& TDrawing::Picture(int Index) const
{
    // Without a picture cache the count is 0, so every index is refused and the cache is never
    // reached through a null pointer.
    if (Index < 0 || Index >= DrawingCount())
        ExcelError(msg::IndexOutOfRangeAssert);
    return static_cast<TEscherOPTRecord&>(*(*FBlipCache)[Index]);
}

TClientAnchor TDrawing::GetAnchor(int Index) const { return Picture(Index).GetAnchor(); }
void TDrawing::SetAnchor(int Index, const TClientAnchor& aAnchor, TSheet* sSheet)
{
    Picture(Index).SetAnchor(aAnchor, sSheet);
}
void TDrawing::GetDrawingFromStream(int Index, ByteArray& Data, TXlsImgTypes& DataType) const
{
    Picture(Index).GetImageFromStream(Data, DataType);
}
std::u16string TDrawing::GetDrawingName(int Index) const { return Picture(Index).ShapeName(); }
int TDrawing::GetDrawingRow(int Index) const { return Picture(Index).Row(); }

std::vector<TClientAnchor> TDrawing::LinkedPictureAnchors() const
{
    std::vector<TClientAnchor> anchors;
    if (!FDgContainer)
        return anchors;
    // Containers nest as deep as the file's groups: walked with a list of its own, not the stack.
    std::vector<const TEscherContainerRecord*> containers{FDgContainer.get()};
    // The container added last is visited first, so the anchors of nested groups do not come out
    // in drawing order. Callers may not match them with picture indexes.
    while (!containers.empty()) {
        const TEscherContainerRecord* container = containers.back();
        containers.pop_back();
        const TEscherRecordList& records = container->ContainedRecords();
        for (int i = 0; i < records.Count(); ++i) {
            if (const auto* inner = dynamic_cast<const TEscherContainerRecord*>(records[i]))
                containers.push_back(inner);
            else if (const auto* shape = dynamic_cast<const TEscherOPTRecord*>(records[i]); shape && shape->LinksPicture())
                anchors.push_back(shape->GetAnchor());
        }
    }
    return anchors;
}

void TDrawing::AssignDrawing(int Index, std::span<const std::uint8_t> Data, TXlsImgTypes DataType)
{
    // Empty data blanks the picture but keeps its shape, anchor and index. DeleteImage is the call
    // that removes the shape.
    if (Data.empty()) {
        ClearImage(Index);
        return;
    }
    Picture(Index).ReplaceImg(Data, DataType);
}

void TDrawing::ClearImage(int Index)
{
    const ByteArray empty = EmptyPictureData();
    Picture(Index).ReplaceImg(empty, xli_Bmp);
}

void TDrawing::RemoveShape(TEscherRecord* Shape)
{
    TEscherSpgrContainerRecord* patriarch = FRecordCache.Patriarch;
    if (!patriarch || !Shape)
        ExcelError(msg::ErrLoadingEscher);
    // Only direct children of the patriarch can be removed here, so callers pass what FindRoot
    // gives and not the anchor, picture or client record they started from.
    patriarch->ContainedRecords().Remove(Shape);
}

void TDrawing::DeleteImage(int Index)
{
    // A drawing without caches has no pictures and is left alone, whatever the index. Otherwise
    // Picture throws on an index out of range.
    if (!FBlipCache)
        return;
    RemoveShape(Picture(Index).FindRoot());
}

void TDrawing::CreateEmptyDrawing()
{
    CreateCaches();
    TEscherDwgGroupCache* group = &FDrawingGroup->RecordCache();
    FDgContainer = std::make_unique<TEscherContainerRecord>(TEscherRecordHeader{0x000F, escher::DgContainer, 0}, group,
                                                            &FRecordCache, nullptr);
    // The new drawing id counts the drawing in the group.
    std::int64_t dgId = 0, firstShapeId = 0;
    // The drawing id and the first shape id come from the group's Dgg record, so it must exist
    // before the first shape is added to an empty drawing.
    if (!group->Dgg)
        ExcelError(msg::ErrLoadingEscher);
    group->Dgg->GetNewDgIdAndCluster(dgId, firstShapeId);
    FDgContainer->ContainedRecords().Add(TEscherDgRecord::CreateFromData(
        0, static_cast<std::uint32_t>(dgId), firstShapeId, group, &FRecordCache, FDgContainer.get()));
    // This container becomes the patriarch. The code below reads it back from FRecordCache, as it
    // does the Dg record, so both must be added before the first shape.
    FDgContainer->ContainedRecords().Add(std::make_unique<TEscherSpgrContainerRecord>(
        TEscherRecordHeader{0x000F, escher::SpgrContainer, 0}, group, &FRecordCache, FDgContainer.get()));
    auto shape = std::make_unique<TEscherSpContainerRecord>(TEscherRecordHeader{0x000F, escher::SpContainer, 0},
                                                            group, &FRecordCache, FRecordCache.Patriarch);
    // The patriarch's own first shape: 16 zero bytes of group bounds and an SP record that takes
    // the first id from the Dg record. NewShape puts later shapes after it.
    shape->ContainedRecords().Add(std::make_unique<TEscherDataRecord>(TEscherRecordHeader{0x0001, escher::Spgr, 16},
                                                                      group, &FRecordCache, shape.get(),
                                                                      ByteArray(16, 0)));
    shape->ContainedRecords().Add(TEscherSPRecord::CreateFromData(0x0002, FRecordCache.Dg->IncMaxShapeId(), 5, group,
                                                                  &FRecordCache, shape.get()));
    FRecordCache.Patriarch->ContainedRecords().Add(std::move(shape));
}

// Gives back a shape that is not yet in the drawing. The caller fills it and adds it to the
// patriarch as its last step, so if a step in between throws, the half-built shape is freed and
// never becomes a child.
std::unique_ptr<TEscherSpContainerRecord> TDrawing::NewShape(std::uint16_t ShapeType)
{
    if (!FDgContainer || !FAnchorCache)
        CreateEmptyDrawing();
    if (!FRecordCache.Patriarch || !FRecordCache.Dg)
        ExcelError(msg::ErrLoadingEscher);
    TEscherDwgGroupCache* group = &FDrawingGroup->RecordCache();
    auto shape = std::make_unique<TEscherSpContainerRecord>(TEscherRecordHeader{0x000F, escher::SpContainer, 0},
                                                            group, &FRecordCache, FRecordCache.Patriarch);
    // The shape type goes above the low four bits, which hold the version 2. For a picture, type
    // 75 gives 75 * 16 + 2 = 1202, or 0x4B2.
    shape->ContainedRecords().Add(TEscherSPRecord::CreateFromData(static_cast<std::uint16_t>((ShapeType << 4) | 2),
                                                                  FRecordCache.Dg->IncMaxShapeId(), 0x0A00, group,
                                                                  &FRecordCache, shape.get()));
    return shape;
}

void TDrawing::AddClientAnchor(TEscherSpContainerRecord& Shape, const TClientAnchor& Anchor, TSheet* sSheet)
{
    Shape.ContainedRecords().Add(TEscherClientAnchorRecord::CreateFromData(Anchor, &FDrawingGroup->RecordCache(),
                                                                           &FRecordCache, &Shape, sSheet));
}

TEscherClientDataRecord& TDrawing::AddClientData(TEscherSpContainerRecord& Shape,
                                                 std::unique_ptr<TBaseClientData> Data)
{
    auto client = std::make_unique<TEscherClientDataRecord>(TEscherRecordHeader{0, escher::ClientData, 0},
                                                            &FDrawingGroup->RecordCache(), &FRecordCache, &Shape);
    // The reference stays good after the move below, because only the owning pointer moves and not
    // the record.
    TEscherClientDataRecord& record = *client;
    record.AssignClientData(std::move(Data));
    Shape.ContainedRecords().Add(std::move(client));
    return record;
}

void TDrawing::AddImage(std::span<const std::uint8_t> Data, TXlsImgTypes DataType,
                        const TImageProperties& Properties, TVyxAnchorType Anchor, TSheet* sSheet)
{
    CheckCorners(Properties);
    // Data may be made to view this array, so it must live until the picture record has been built
    // and cannot be declared inside the if.
    const ByteArray empty = Data.empty() ? EmptyPictureData() : ByteArray();
    if (Data.empty()) {
        Data = empty;
        DataType = xli_Bmp;
    }
    auto shape = NewShape(75);
    shape->ContainedRecords().Add(TEscherOPTRecord::CreateFromDataImg(
        Data, DataType, rtl::Utf8ToUtf16(Properties.FileName), &FDrawingGroup->RecordCache(), &FRecordCache,
        shape.get()));
    // Turns the anchor type into the anchor's flag by position: 0 gives 0, 1 gives 2 and 2 gives
    // 3. A new anchor type needs an entry here.
    const std::uint16_t flags[] = {0, 2, 3};
    AddClientAnchor(*shape, AnchorOf(Properties, flags[Anchor]), sSheet);
    AddClientData(*shape, TMsObj::CreateEmptyImg(FRecordCache.MaxObjId));
    FRecordCache.Patriarch->ContainedRecords().Add(std::move(shape));
}

// Builds the comment's box as a shape with options, anchor, object and text box, in that order.
// The returned client record belongs to the drawing and is valid only until its shape is removed
// or the drawing is cleared.
TEscherClientDataRecord* TDrawing::AddNewComment(const TImageProperties& Properties, TSheet* sSheet)
{
    CheckCorners(Properties);
    FDrawingGroup->EnsureDwgGroup();
    auto shape = NewShape(202);
    shape->ContainedRecords().Add(
        TEscherOPTRecord::CreateFromDataNote(&FDrawingGroup->RecordCache(), &FRecordCache, shape.get()));
    AddClientAnchor(*shape, AnchorOf(Properties, 3), sSheet);
    TEscherClientDataRecord& client = AddClientData(*shape, TMsObj::CreateEmptyNote(FRecordCache.MaxObjId));
    auto box = std::make_unique<TEscherClientTextBoxRecord>(TEscherRecordHeader{0, escher::ClientTextBox, 0},
                                                            &FDrawingGroup->RecordCache(), &FRecordCache, shape.get());
    box->AssignClientData(TTXO::CreateFromData());
    shape->ContainedRecords().Add(std::move(box));
    FRecordCache.Patriarch->ContainedRecords().Add(std::move(shape));
    return &client;
}

void TDrawing::AddAutoFilter(int Row, int Col1, int Col2, TSheet* sSheet)
{
    // Both ends are included, so columns 2 to 4 give three buttons. If Col2 is less than Col1,
    // none is added.
    for (int col = Col1; col <= Col2; ++col)
        AddAutoFilter(Row, col, sSheet);
}

void TDrawing::AddAutoFilter(int Row, int Col, TSheet* sSheet)
{
    FDrawingGroup->EnsureDwgGroup();
    auto shape = NewShape(201);
    shape->ContainedRecords().Add(
        TEscherOPTRecord::CreateFromDataAutoFilter(&FDrawingGroup->RecordCache(), &FRecordCache, shape.get()));
    const auto r = static_cast<std::uint16_t>(Row);
    const auto c = static_cast<std::uint16_t>(Col);
    // The anchor covers exactly one cell, from its top left corner to that of the next cell
    // diagonally. Row 4, column 2 runs from column 2, row 4 to column 3, row 5, with all offsets
    // 0.
    AddClientAnchor(*shape, {1, c, 0, r, 0, static_cast<std::uint16_t>(c + 1), 0, static_cast<std::uint16_t>(r + 1), 0},
                    sSheet);
    AddClientData(*shape, TMsObj::CreateEmptyAutoFilter(FRecordCache.MaxObjId));
    FRecordCache.Patriarch->ContainedRecords().Add(std::move(shape));
}

void TDrawing::RemoveAutoFilter()
{
    if (!FObjCache)
        return;
    // Tested before the loop, so a broken drawing is refused before any button has been removed.
    if (!FRecordCache.Patriarch)
        ExcelError(msg::ErrLoadingEscher);
    // Goes backwards because removing a shape also takes its entries out of the cache, which would
    // shift the entries still to be visited.
    for (int i = FObjCache->Count() - 1; i >= 0; --i) {
        auto* client = dynamic_cast<TEscherClientDataRecord*>((*FObjCache)[i]);
        auto* obj = client ? dynamic_cast<TMsObj*>(client->ClientData.get()) : nullptr;
        if (obj && obj->IsAutoFilter())
            RemoveShape(client->FindRoot());
    }
}

TEscherClientDataRecord* TDrawing::FindObjId(std::uint16_t ObjId) const
{
    if (!FObjCache)
        return nullptr;
    // A plain search that returns the first match. For many ids, ObjIdIndex saves repeating it.
    for (int i = 0; i < FObjCache->Count(); ++i)
        if (auto* client = dynamic_cast<TEscherClientDataRecord*>((*FObjCache)[i]); client && client->ObjId() == ObjId)
            return client;
    return nullptr;
}

std::unordered_map<std::uint16_t, TEscherClientDataRecord*> TDrawing::ObjIdIndex() const
{
    std::unordered_map<std::uint16_t, TEscherClientDataRecord*> index;
    for (int i = 0; FObjCache && i < FObjCache->Count(); ++i)
        if (auto* client = dynamic_cast<TEscherClientDataRecord*>((*FObjCache)[i]))
            index.emplace(client->ObjId(), client);
    return index;
}

void TDrawing::ArrangeCopySheet(const TSheetInfo& SheetInfo)
{
    if (FObjCache)
        FObjCache->ArrangeCopySheet(SheetInfo);
}

// ---------------------------------------------------------------------------

namespace {

// A comment's box is moved by its note, with the note's cell.
bool IsNoteShape(TEscherRecord* Anchor)
{
    // Looks from the anchor up to its root shape and then at that shape's client data. A root that
    // is no container, or has no object data, counts as not a note.
    auto* shape = dynamic_cast<TEscherContainerRecord*>(Anchor->FindRoot());
    auto* client = shape ? shape->FindRec<TEscherClientDataRecord>() : nullptr;
    auto* obj = client ? dynamic_cast<TMsObj*>(client->ClientData.get()) : nullptr;
    return obj && obj->IsNote();
}

} // namespace

// Moves anchors and client data for inserted rows and columns; DeleteRows and DeleteCols pass
// negative counts.
void TDrawing::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                        const TSheetInfo& SheetInfo, TSheet* dSheet)
{
    // Anchors are positions on this drawing's own sheet, so they move only when the insertion is
    // in that sheet. The client data below is told of insertions in other sheets as well.
    if (FAnchorCache && SheetInfo.FormulaSheet == SheetInfo.InsSheet)
        for (int i = 0; i < FAnchorCache->Count(); ++i)
            if (!IsNoteShape((*FAnchorCache)[i]))
                (*FAnchorCache)[i]->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo,
                                                             false, dSheet);
    if (FObjCache)
        for (int i = 0; i < FObjCache->Count(); ++i)
            (*FObjCache)[i]->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo, false,
                                                      dSheet);
}

// Opens the space first and then copies the shapes of the source block into it, once for each of
// RowCount and ColCount repeats.
void TDrawing::InsertAndCopyRowsAndCols(int FirstRow, int LastRow, int DestRow, int RowCount, int FirstCol,
                                        int LastCol, int DestCol, int ColCount, const TSheetInfo& SheetInfo,
                                        TSheet* dSheet)
{
    if (!FDgContainer || !FAnchorCache)
        return;
    const int h = LastRow - FirstRow + 1, w = LastCol - FirstCol + 1;
    const int rows = RowCount * h, cols = ColCount * w;
    ArrangeInsertRowsAndCols(DestRow, rows, DestCol, cols, SheetInfo, dSheet);
    auto copyPasses = [&](int Count, int First, int Last, bool ByRows) {
        const int shift = ByRows ? rows : cols;
        // The insertion has already happened, so a source at or after the destination now lies
        // further on. With FirstRow 12, DestRow 10 and two copies of two rows, the source starts
        // at 12 + 4 = 16.
        const int first = First < (ByRows ? DestRow : DestCol) ? First : First + shift;
        const int last = First < (ByRows ? DestRow : DestCol) ? Last : Last + shift;
        for (int k = 0; k < Count; ++k) {
            // Each repeat makes its own copies, so the marks of the previous one must go before
            // the solver's rules are copied along with the shapes.
            FDgContainer->ClearCopiedTo();
            const int before = FAnchorCache->Count();
            std::vector<TEscherClientAnchorRecord*> anchors;
            // Copying adds anchors to the cache, so the pass works on a list taken beforehand.
            // Otherwise it would also meet its own copies.
            for (int i = 0; i < before; ++i)
                anchors.push_back(static_cast<TEscherClientAnchorRecord*>((*FAnchorCache)[i]));
            for (TEscherClientAnchorRecord* anchor : anchors) {
                const bool allowed = ByRows ? anchor->AllowCopy(first, last, 0, xlr::MaxCol + 1)
                                            : anchor->AllowCopy(0, xlr::MaxRow + 1, first, last);
                // The offset is the target row or column minus the shifted source. With the source
                // at 16, DestRow 10 and h 2, the first copy moves by -6 and the second by -4.
                if (allowed)
                    anchor->CopyDwg(ByRows ? DestRow + k * h - first : 0, ByRows ? 0 : DestCol + k * w - first, dSheet);
            }
            if (FRecordCache.Solver)
                FRecordCache.Solver->ArrangeCopyRowsAndCols(dSheet);
        }
    };
    // Rows go first. The column pass takes its list anew and covers all rows, so it also copies
    // the shapes that the row pass has just made.
    copyPasses(RowCount, FirstRow, LastRow, true);
    copyPasses(ColCount, FirstCol, LastCol, false);
}

std::vector<TEscherRecord*> TDrawing::ShapesToDelete(int FirstRow, int LastRow, int FirstCol, int LastCol) const
{
    std::vector<TEscherRecord*> roots;
    if (!FAnchorCache)
        return roots;
    // Several anchors can share one root, for example in a group. The root may be listed only
    // once, since the callers remove every listed shape and a second removal would use a freed
    // record.
    std::unordered_set<const TEscherRecord*> seen;
    for (int i = 0; i < FAnchorCache->Count(); ++i) {
        auto* anchor = static_cast<TEscherClientAnchorRecord*>((*FAnchorCache)[i]);
        // A comment's box goes only with its note's cell.
        if (IsNoteShape(anchor) || !anchor->AllowDelete(FirstRow, LastRow, FirstCol, LastCol))
            continue;
        TEscherRecord* root = anchor->FindRoot();
        // Thrown while the list is being built, before a caller has removed anything.
        // CheckCanDelete depends on this.
        if (!FRecordCache.Patriarch || !root)
            ExcelError(msg::ErrLoadingEscher);
        if (seen.insert(root).second)
            roots.push_back(root);
    }
    return roots;
}

void TDrawing::CheckCanDelete(int aRow, int aRowCount, int aCol, int aColCount) const
{
    // The list is thrown away; only the exception matters. A count of 0 is skipped, as there is
    // nothing to delete in that direction.
    if (aRowCount != 0)
        (void)ShapesToDelete(aRow, aRow + aRowCount - 1, 0, xlr::MaxCol + 1);
    if (aColCount != 0)
        (void)ShapesToDelete(0, xlr::MaxRow + 1, aCol, aCol + aColCount - 1);
}

void TDrawing::DeleteRows(int aRow, int aCount, const TSheetInfo& SheetInfo, TSheet* dSheet)
{
    if (!FAnchorCache)
        return;
    // The full list is built before the first removal, because removing shapes changes the anchor
    // cache it is built from. Deleting 3 rows at row 5 takes the shapes inside rows 5 to 7.
    for (TEscherRecord* shape : ShapesToDelete(aRow, aRow + aCount - 1, 0, xlr::MaxCol + 1))
        RemoveShape(shape);
    // Must follow the removal, because it moves the remaining anchors and the test above needs
    // their old positions.
    ArrangeInsertRowsAndCols(aRow, -aCount, 0, 0, SheetInfo, dSheet);
}

void TDrawing::DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo, TSheet* dSheet)
{
    if (!FAnchorCache)
        return;
    // Same order as in DeleteRows: shapes inside the columns go first, over the full height of the
    // sheet, and then the rest are moved.
    for (TEscherRecord* shape : ShapesToDelete(0, xlr::MaxRow + 1, aCol, aCol + aCount - 1))
        RemoveShape(shape);
    ArrangeInsertRowsAndCols(0, 0, aCol, -aCount, SheetInfo, dSheet);
}

void TDrawing::SaveObjectCoords(TSheet* sSheet)
{
    if (!FRecordCache.Patriarch || !FAnchorCache)
        return;
    for (int i = FAnchorCache->Count() - 1; i >= 0; --i)
        static_cast<TEscherClientAnchorRecord*>((*FAnchorCache)[i])->SaveObjectCoords(sSheet);
}

// Visits the same anchors under the same conditions as SaveObjectCoords, which must have run
// before it.
void TDrawing::RestoreObjectCoords(TSheet* dSheet)
{
    if (!FRecordCache.Patriarch || !FAnchorCache)
        return;
    for (int i = FAnchorCache->Count() - 1; i >= 0; --i)
        static_cast<TEscherClientAnchorRecord*>((*FAnchorCache)[i])->RestoreObjectCoords(dSheet);
}

std::vector<TClientAnchor> TDrawing::Anchors() const
{
    std::vector<TClientAnchor> anchors;
    // Comment boxes are included, unlike in ShapesToDelete. A drawing without caches gives an
    // empty list.
    for (int i = 0; FAnchorCache && i < FAnchorCache->Count(); ++i)
        anchors.push_back(static_cast<TEscherClientAnchorRecord*>((*FAnchorCache)[i])->GetAnchor());
    return anchors;
}
