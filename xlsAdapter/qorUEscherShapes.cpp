// Drawing and shape ids, client anchors and connector rules.
#include "xlsAdapter/qorUEscherShapes.h"

#include "xlsAdapter/qorUXlsWorkSheet.h"
#include "platform/rtl/Numbers.h"

#include <cmath>

using namespace xlsAdapter;

namespace {

// Four 32-bit fields at offsets 0, 4, 8 and 12. The cluster table follows, with 8 bytes per entry:
// the drawing id, then the number of shape ids used.
constexpr int DggHeadSize = 16;
// Nine 16-bit words: the flag and four pairs of cell index and offset.
constexpr int AnchorSize = 18;

// Column widths or row heights of a worksheet, hidden ones 0; nothing on
// other sheets.
struct TAxis {
    // Null when the sheet is not a worksheet; Size then returns 0 for each index.
    const TWorkSheet* Sheet;
    bool Rows;
    // Highest valid index, itself included.
    int Last;
    // Number of offset units that make up one full cell: 1024 for columns, 255 for rows.
    int Whole;

    std::int64_t Size(int Index) const
    {
        if (!Sheet)
            return 0;
        return Rows ? Sheet->GetRowHeight(Index, true) : Sheet->GetColWidth(Index, true);
    }
    // Adds the sizes of the cells before Index, then the part of the cell that Offset covers. With
    // column widths 1000 and 2000, index 1 and offset 512 give 1000 + 512 * 2000 / 1024 = 2000.
    // The cost grows with Index.
    std::int64_t ToAbsolute(int Index, int Offset) const
    {
        std::int64_t start = 0;
        Index = std::clamp(Index, 0, Last);
        for (int i = 0; i < Index; ++i)
            start += Size(i);
        return start + Round(static_cast<double>(Offset) * static_cast<double>(Size(Index)) / Whole);
    }
    // Reverse of ToAbsolute. With widths 1000 and 2000, X = 2000 passes column 0, stops in column
    // 1 with 1000 left over, and gives offset 1000 / 2000 * 1024 = 512. A negative X gives index 0
    // and offset 0.
    void FromAbsolute(std::int64_t X, std::uint16_t& Index, std::uint16_t& Offset) const
    {
        Index = 0;
        Offset = 0;
        if (X < 0)
            return;
        std::int64_t start = 0;
        int i = 0;
        // The <= places a position on a border in the following cell with offset 0, and also steps
        // over hidden cells of size 0. The loop stops at Last, so a position beyond the sheet
        // stays on the last cell.
        while (i < Last && start + Size(i) <= X) {
            start += Size(i);
            ++i;
        }
        Index = static_cast<std::uint16_t>(i);
        const std::int64_t size = Size(i);
        // Earlier cells of size 0 were stepped over, so only the last cell can get here with no
        // size. Returning avoids a division by zero and leaves the offset at 0.
        if (size <= 0)
            return;
        const std::int64_t units = Round(static_cast<double>(X - start) / static_cast<double>(size) * Whole);
        // A position beyond the end of the last cell would give more than Whole units, so the
        // offset is capped.
        Offset = static_cast<std::uint16_t>(std::min<std::int64_t>(units, Whole == 255 ? 255 : Whole));
    }
};

const TWorkSheet* AsWorkSheet(const TSheet& Sheet) { return const_cast<TSheet&>(Sheet).AsWorkSheet(); }
TAxis Columns(const TSheet& Sheet) { return {AsWorkSheet(Sheet), false, xlr::MaxCol, 1024}; }
TAxis Rows(const TSheet& Sheet) { return {AsWorkSheet(Sheet), true, xlr::MaxRow, 255}; }

// A corner at or after Pos moves by Count, clamped to Pos..Max; a corner
// inside deleted cells lands on Pos with no offset.
void MoveCorner(std::uint16_t& Index, std::uint16_t& Offset, int Pos, int Count, int Max)
{
    if (Index < Pos)
        return;
    // With Pos 5 and Count -3, index 6 would become 3, inside the deleted cells, so its offset is
    // dropped and the clamp puts it at 5. Index 9 becomes 6 and keeps its offset.
    if (Index + Count < Pos)
        Offset = 0;
    IncWordClamped(Index, Count, Max, Pos);
}

// The second corner follows the distance the first one actually moved.
void MoveBoth(std::uint16_t& Index1, std::uint16_t& Offset1, std::uint16_t& Index2, int Pos, int Count, int Max)
{
    // When the first corner lies before Pos neither corner moves, so inserting cells in the middle
    // of the shape does not stretch it.
    if (Index1 < Pos)
        return;
    const int before = Index1;
    MoveCorner(Index1, Offset1, Pos, Count, Max);
    // With Pos 5 and Count -3, a shape from 6 to 9 has its first corner clamped to 5, a move of
    // -1, so the second goes to 8 and the span is kept. The new Index1 as lower limit keeps the
    // corners in order.
    IncWordClamped(Index2, Index1 - before, Max, Index1);
}

// Having no parent is allowed and gives null, but a parent that is not a shape container means the
// drawing is malformed and is an error.
TEscherSpContainerRecord* ShapeParent(TEscherContainerRecord* aParent)
{
    if (!aParent)
        return nullptr;
    auto* shape = dynamic_cast<TEscherSpContainerRecord*>(aParent);
    if (!shape)
        ExcelError(msg::ErrLoadingEscher);
    return shape;
}

// Builds a record body from 32-bit values, stored one after the other at 4 bytes each.
ByteArray Words32(std::initializer_list<std::uint32_t> Values)
{
    ByteArray body(Values.size() * 4);
    int at = 0;
    for (std::uint32_t v : Values) {
        SetCardinal(body, at, v);
        at += 4;
    }
    return body;
}

} // namespace

std::int64_t ColToAbsolute(const TSheet& Sheet, int Col, int Dx) { return Columns(Sheet).ToAbsolute(Col, Dx); }
std::int64_t RowToAbsolute(const TSheet& Sheet, int Row, int Dy) { return Rows(Sheet).ToAbsolute(Row, Dy); }
void AbsoluteToCol(const TSheet& Sheet, std::int64_t X, std::uint16_t& Col, std::uint16_t& Dx)
{
    Columns(Sheet).FromAbsolute(X, Col, Dx);
}
void AbsoluteToRow(const TSheet& Sheet, std::int64_t Y, std::uint16_t& Row, std::uint16_t& Dy)
{
    Rows(Sheet).FromAbsolute(Y, Row, Dy);
}

// ---------------------------------------------------------------------------

TEscherDggRecord::TEscherDggRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                                   TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent)
{
    if (!DwgGroupCache)
        return;
    // A drawing group holds a single Dgg; the drawings get their ids and clusters through this
    // pointer.
    if (DwgGroupCache->Dgg)
        ExcelError(msg::DuplicatedDgg);
    DwgGroupCache->Dgg = this;
}

TEscherDggRecord::~TEscherDggRecord()
{
    if (DwgGroupCache && DwgGroupCache->Dgg == this)
        DwgGroupCache->Dgg = nullptr;
}

std::unique_ptr<TEscherDggRecord> TEscherDggRecord::CreateFromData(TEscherDwgGroupCache* aDwgGroupCache,
                                                                   TEscherContainerRecord* aParent)
{
    auto dgg = std::make_unique<TEscherDggRecord>(TEscherRecordHeader{0x0000, escher::Dgg, DggHeadSize},
                                                  aDwgGroupCache, nullptr, aParent);
    // A new group starts with 2 as the limit that stays above the highest shape id, 1 as the
    // cluster field, which goes up by one per appended entry, and no shapes or drawings.
    dgg->Data = Words32({2, 1, 0, 0});
    // The body is filled here instead of being read, so the loaded size is set to match the
    // header.
    dgg->LoadedDataSize = DggHeadSize;
    return dgg;
}

// Reading past the end of a short body gives 0, while SetField treats the same case as an error.
std::uint32_t TEscherDggRecord::Field(int Offset) const
{
    return static_cast<int>(Data.size()) >= Offset + 4 ? GetCardinal(Data, Offset) : 0;
}

void TEscherDggRecord::SetField(int Offset, std::uint32_t Value)
{
    if (static_cast<int>(Data.size()) < Offset + 4)
        ExcelError(msg::ErrProcessingEscher);
    SetCardinal(Data, Offset, Value);
}

// A body of 40 bytes has (40 - 16) / 8 = 3 clusters. An incomplete last entry is not counted, and
// a body shorter than the head counts as 0.
int TEscherDggRecord::ClusterCount() const
{
    return std::max(0, (static_cast<int>(Data.size()) - DggHeadSize) / 8);
}

void TEscherDggRecord::AddDwg() { SetField(12, DwgSaved() + 1); }

// Picks a slot in the cluster table, reusing one whose drawing id is 0 before growing the table.
// For a new drawing DgId is an output, one above the highest id in use: with ids 1, 0, 2 the
// drawing gets id 3 and slot 1, and its first shape id is (1 + 1) * 1024 = 2048.
int TEscherDggRecord::FindOrAddCluster(std::int64_t& DgId, bool NewDrawing, std::int64_t ShapeCount,
                                       std::int64_t& FirstShapeId)
{
    const int count = ClusterCount();
    auto dgid = [&](int k) { return GetCardinal(Data, DggHeadSize + 8 * k); };
    int chosen = -1;
    if (NewDrawing) {
        std::int64_t highest = 0;
        for (int k = 0; k < count; ++k)
            highest = std::max<std::int64_t>(highest, dgid(k));
        DgId = highest + 1;
        for (int k = 0; k < count && chosen < 0; ++k)
            if (dgid(k) == 0)
                chosen = k;
    } else {
        // For an existing drawing the scan runs backwards and stops at its last cluster, so the
        // chosen slot is the first free one behind it. With ids 1, 0, 2, 0 and drawing 1, slot 3
        // is noted first and then replaced by slot 1. The clusters of a drawing thus stay in
        // ascending order.
        for (int k = count - 1; k >= 0; --k) {
            if (dgid(k) == DgId)
                break;
            if (dgid(k) == 0)
                chosen = k;
        }
    }
    if (chosen < 0) {
        // The body and both size counters must grow together, or the header would no longer match
        // the data that is written.
        Data.resize(Data.size() + 8, 0);
        TotalDataSize += 8;
        LoadedDataSize += 8;
        SetField(4, Field(4) + 1);
        chosen = count;
    }
    SetCardinal(Data, DggHeadSize + 8 * chosen, static_cast<std::uint32_t>(DgId));
    SetCardinal(Data, DggHeadSize + 8 * chosen + 4, static_cast<std::uint32_t>(ShapeCount));
    // The position of a slot fixes its shape ids: slot 0 covers 1024 to 2047, slot 1 covers 2048
    // to 3071. AddImage reverses this with id / 1024 - 1.
    FirstShapeId = (chosen + 1) * 1024;
    return chosen;
}

void TEscherDggRecord::GetNewDgIdAndCluster(std::int64_t& DgId, std::int64_t& FirstShapeId)
{
    // The cluster starts with no ids used, since the shapes of the new drawing are added one at a
    // time later.
    FindOrAddCluster(DgId, true, 0, FirstShapeId);
    SetField(12, DwgSaved() + 1);
}

void TEscherDggRecord::AddNewCluster(std::int64_t DgId, std::int64_t ShapeCount, std::int64_t& FirstShapeId)
{
    FindOrAddCluster(DgId, false, ShapeCount, FirstShapeId);
}

// Entries are set to 0 and not removed, because removing one would shift the later slots and break
// the link between their position and the shape ids already given out. A zeroed entry can be
// reused by FindOrAddCluster.
void TEscherDggRecord::DestroyClusters(std::int64_t DgId)
{
    for (int k = 0; k < ClusterCount(); ++k)
        if (GetCardinal(Data, DggHeadSize + 8 * k) == DgId)
            SetCardinal(Data, DggHeadSize + 8 * k, 0);
    if (DwgSaved() > 0)
        SetField(12, DwgSaved() - 1);
}

// Returns the next shape id for a drawing, going on in the cluster of its last id while there is
// room. For last id 2050, slot 2050 / 1024 - 1 = 1 is checked; if it has 3 ids used, the result is
// 2048 + 3 = 2051 and the count becomes 4.
std::int64_t TEscherDggRecord::AddImage(std::int64_t DgId, std::int64_t LastImageId)
{
    const std::int64_t k = LastImageId / 1024 - 1;
    std::int64_t id = 0;
    // Ids below 1024 give slot -1 and are rejected by the first test. A slot owned by another
    // drawing or with all 1024 ids used also leads to a new cluster.
    if (k >= 0 && k < ClusterCount() && GetCardinal(Data, DggHeadSize + 8 * k) == DgId &&
        GetCardinal(Data, DggHeadSize + 8 * k + 4) < 1024) {
        const std::uint32_t used = GetCardinal(Data, DggHeadSize + 8 * k + 4);
        id = (k + 1) * 1024 + used;
        SetCardinal(Data, DggHeadSize + 8 * k + 4, used + 1);
    } else {
        // The count starts at 1 because the first id of the new cluster is handed out right here.
        AddNewCluster(DgId, 1, id);
    }
    SetField(8, ShapesSaved() + 1);
    // Field 0 is kept above the highest id given out, so it is raised only when the new id reaches
    // it.
    if (id + 1 > MaxShapeId())
        SetField(0, static_cast<std::uint32_t>(id + 1));
    return id;
}

// Only the total goes down. The count in the cluster stays, so AddImage does not hand out the
// removed shape's id again from that cluster.
void TEscherDggRecord::RemoveImage()
{
    if (ShapesSaved() > 0)
        SetField(8, ShapesSaved() - 1);
}

// ---------------------------------------------------------------------------

TEscherDgRecord::TEscherDgRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                                 TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent)
{
    if (!DwgCache)
        return;
    // Each drawing has a single Dg, and new shape ids are requested through this pointer.
    if (DwgCache->Dg)
        ExcelError(msg::DuplicatedDg);
    DwgCache->Dg = this;
}

TEscherDgRecord::~TEscherDgRecord()
{
    // A drawing going away (sheet deleted) releases its clusters.
    if (DwgGroupCache && DwgGroupCache->Dgg)
        DwgGroupCache->Dgg->DestroyClusters(Instance());
    if (DwgCache && DwgCache->Dg == this)
        DwgCache->Dg = nullptr;
}

std::unique_ptr<TEscherDgRecord> TEscherDgRecord::CreateFromData(std::uint32_t csp, std::uint32_t cspidCur,
                                                                 std::int64_t FirstShapeId,
                                                                 TEscherDwgGroupCache* aDwgGroupCache,
                                                                 TEscherDwgCache* aDwgCache,
                                                                 TEscherContainerRecord* aParent)
{
    // The drawing id sits in the upper 12 bits of this word, where Instance() reads it back: id 3
    // is stored as 0x0030.
    const auto pre = static_cast<std::uint16_t>(cspidCur << 4);
    auto dg = std::make_unique<TEscherDgRecord>(TEscherRecordHeader{pre, escher::Dg, 8}, aDwgGroupCache, aDwgCache,
                                                aParent);
    // The second word holds the last shape id and serves to find the cluster. For a first id of
    // 2048 it is 2049, which AddImage maps to slot 1; with no ids used there, the first shape
    // still gets 2048.
    dg->Data = Words32({csp, static_cast<std::uint32_t>(FirstShapeId + 1)});
    dg->LoadedDataSize = 8;
    return dg;
}

// Counts one more shape in the drawing and returns its id. The Dgg chooses the id, so ids do not
// clash between drawings; without a Dgg the last id is simply raised by one.
std::uint32_t TEscherDgRecord::IncMaxShapeId()
{
    if (Data.size() < 8)
        ExcelError(msg::ErrProcessingEscher);
    SetCardinal(Data, 0, GetCardinal(Data, 0) + 1);
    std::uint32_t id = GetCardinal(Data, 4) + 1;
    if (DwgGroupCache && DwgGroupCache->Dgg)
        id = static_cast<std::uint32_t>(DwgGroupCache->Dgg->AddImage(Instance(), GetCardinal(Data, 4)));
    SetCardinal(Data, 4, id);
    return id;
}

// Lowers the count in the drawing and the total in the Dgg. The last shape id is left alone, so
// later shapes go on from it.
void TEscherDgRecord::DecShapeCount()
{
    if (Data.size() >= 8 && GetCardinal(Data, 0) > 0)
        SetCardinal(Data, 0, GetCardinal(Data, 0) - 1);
    if (DwgGroupCache && DwgGroupCache->Dgg)
        DwgGroupCache->Dgg->RemoveImage();
}

std::unique_ptr<TEscherRecord> TEscherDgRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                         TSheet* dSheet) const
{
    // A copy in another drawing (a copied sheet) is a new drawing.
    if (!NewDwgCache || NewDwgCache == DwgCache || !DwgGroupCache || !DwgGroupCache->Dgg)
        return TEscherDataRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    std::int64_t dgId = 0, firstShapeId = 0;
    DwgGroupCache->Dgg->GetNewDgIdAndCluster(dgId, firstShapeId);
    // When the container has been copied already, the new Dg belongs to that copy and not to the
    // source container.
    TEscherContainerRecord* parent = FParent && FParent->CopiedTo ? static_cast<TEscherContainerRecord*>(FParent->CopiedTo) : FParent;
    // The shape count starts at 0 because each copied SP adds itself through IncMaxShapeId;
    // copying the old count would count the shapes twice.
    auto copy = CreateFromData(0, static_cast<std::uint32_t>(dgId), firstShapeId, DwgGroupCache, NewDwgCache, parent);
    // This path does not go through the base DoCopyTo, so the link from source to copy is set by
    // hand.
    const_cast<TEscherDgRecord*>(this)->CopiedTo = copy.get();
    return copy;
}

// ---------------------------------------------------------------------------

TEscherSPRecord::TEscherSPRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                                 TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent)
{
    if (TEscherSpContainerRecord* shape = ShapeParent(aParent))
        shape->SP = this;
}

TEscherSPRecord::~TEscherSPRecord()
{
    // The container is cleared first, and only if it still points to this record, since another SP
    // may have taken its place.
    if (auto* shape = dynamic_cast<TEscherSpContainerRecord*>(FParent); shape && shape->SP == this)
        shape->SP = nullptr;
    // When the whole drawing goes away its counters, rules and lists need no upkeep; the rest is
    // for deleting a single shape.
    if (!DwgCache || DwgCache->Destroying)
        return;
    if (DwgCache->Dg)
        DwgCache->Dg->DecShapeCount();
    // Rules keep plain pointers to shapes, so they must let go of this one before it is destroyed.
    if (DwgCache->Solver)
        DwgCache->Solver->DeleteRef(this);
    if (DwgCache->Shape)
        DwgCache->Shape->Remove(this);
}

// Registration is separate from the constructor because the list is searched by shape id, and the
// id is not known until Data is filled. Call it once the final id is in place.
void TEscherSPRecord::AfterCreate()
{
    if (DwgCache && DwgCache->Shape)
        DwgCache->Shape->Add(this);
}

std::unique_ptr<TEscherSPRecord> TEscherSPRecord::CreateFromData(std::uint16_t aPre, std::uint32_t aShapeId,
                                                                 std::uint32_t Flags,
                                                                 TEscherDwgGroupCache* aDwgGroupCache,
                                                                 TEscherDwgCache* aDwgCache,
                                                                 TEscherContainerRecord* aParent)
{
    auto sp = std::make_unique<TEscherSPRecord>(TEscherRecordHeader{aPre, escher::SP, 8}, aDwgGroupCache, aDwgCache,
                                                aParent);
    sp->Data = Words32({aShapeId, Flags});
    sp->LoadedDataSize = 8;
    sp->AfterCreate();
    return sp;
}

std::uint32_t TEscherSPRecord::ShapeId() const
{
    return Data.size() >= 4 ? GetCardinal(Data, 0) : 0;
}

// The base copy still carries the id of the source shape, so it gets a new one before it is
// registered. This needs the Dg of the target drawing to be there already, so the Dg has to be
// copied before the shapes.
std::unique_ptr<TEscherRecord> TEscherSPRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                         TSheet* dSheet) const
{
    auto copy = TEscherDataRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    auto& sp = static_cast<TEscherSPRecord&>(*copy);
    if (NewDwgCache && NewDwgCache->Dg && sp.Data.size() >= 4)
        SetCardinal(sp.Data, 0, NewDwgCache->Dg->IncMaxShapeId());
    sp.AfterCreate();
    return copy;
}

std::unique_ptr<TEscherSplitMenuRecord> TEscherSplitMenuRecord::CreateFromData(TEscherDwgGroupCache* aDwgGroupCache,
                                                                               TEscherContainerRecord* aParent)
{
    // The size of 16 in the header matches the four 32-bit words of the body, which goes straight
    // to the constructor.
    return std::make_unique<TEscherSplitMenuRecord>(TEscherRecordHeader{0x0040, escher::SplitMenuColors, 16},
                                                    aDwgGroupCache, nullptr, aParent,
                                                    Words32({0x0800000D, 0x0800000C, 0x08000017, 0x100000F7}));
}

// ---------------------------------------------------------------------------

TEscherClientAnchorRecord::TEscherClientAnchorRecord(const TEscherRecordHeader& aEscherHeader,
                                                     TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache,
                                                     TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent)
{
    if (TEscherSpContainerRecord* shape = ShapeParent(aParent))
        shape->ClientAnchor = this;
    // Anchors join the list on construction, before their data is read; the list must not rely on
    // the cell positions at this point.
    if (DwgCache && DwgCache->Anchor)
        DwgCache->Anchor->Add(this);
}

TEscherClientAnchorRecord::~TEscherClientAnchorRecord()
{
    if (auto* shape = dynamic_cast<TEscherSpContainerRecord*>(FParent); shape && shape->ClientAnchor == this)
        shape->ClientAnchor = nullptr;
    if (DwgCache && DwgCache->Anchor && !DwgCache->Destroying)
        DwgCache->Anchor->Remove(this);
}

std::unique_ptr<TEscherClientAnchorRecord>
TEscherClientAnchorRecord::CreateFromData(const TClientAnchor& aAnchor, TEscherDwgGroupCache* aDwgGroupCache,
                                          TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent, TSheet* sSheet)
{
    auto anchor = std::make_unique<TEscherClientAnchorRecord>(TEscherRecordHeader{0, escher::ClientAnchor, AnchorSize},
                                                              aDwgGroupCache, aDwgCache, aParent);
    // The body must have its full size first, as PutAnchor ignores a shorter one.
    anchor->Data.assign(AnchorSize, 0);
    anchor->LoadedDataSize = AnchorSize;
    anchor->SetAnchor(aAnchor, sSheet);
    return anchor;
}

// Reads the nine words in the order in which PutAnchor writes them; both lists must be changed
// together. A body that is too short gives a default anchor.
TClientAnchor TEscherClientAnchorRecord::GetAnchor() const
{
    if (Data.size() < AnchorSize)
        return {};
    std::uint16_t w[9];
    for (int i = 0; i < 9; ++i)
        w[i] = GetWord(Data, 2 * i);
    return {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8]};
}

void TEscherClientAnchorRecord::PutAnchor(const TClientAnchor& A)
{
    if (Data.size() < AnchorSize)
        return;
    const std::uint16_t w[9] = {A.Flag, A.Col1, A.Dx1, A.Row1, A.Dy1, A.Col2, A.Dx2, A.Row2, A.Dy2};
    for (int i = 0; i < 9; ++i)
        SetWord(Data, 2 * i, w[i]);
}

void TEscherClientAnchorRecord::SetAnchor(const TClientAnchor& aAnchor, TSheet* sSheet)
{
    // The cells are stored first because SaveObjectCoords reads them back from Data.
    PutAnchor(aAnchor);
    SaveObjectCoords(sSheet);
}

void TEscherClientAnchorRecord::AfterCreate()
{
    // The rectangle of a loaded anchor is saved by its drawing once the
    // sheet's sizes are known.
}

// Remembers the rectangle in sheet units, so that it can be restored after sizes or cells change.
// Mode 0 ties both corners to their cells and needs no rectangle, so it is skipped.
void TEscherClientAnchorRecord::SaveObjectCoords(TSheet* sSheet)
{
    const TClientAnchor a = GetAnchor();
    if (!sSheet || (a.Flag & 3) == 0)
        return;
    // SaveRect takes both x values first and then both y values, unlike the anchor, which goes
    // corner by corner.
    SaveRect = {ColToAbsolute(*sSheet, a.Col1, a.Dx1), ColToAbsolute(*sSheet, a.Col2, a.Dx2),
                RowToAbsolute(*sSheet, a.Row1, a.Dy1), RowToAbsolute(*sSheet, a.Row2, a.Dy2)};
}

// Turns the saved rectangle back into cells, using the current column widths and row heights. It
// is meaningful only after SaveObjectCoords has run or SaveRect has been copied over.
void TEscherClientAnchorRecord::RestoreObjectCoords(TSheet* dSheet)
{
    TClientAnchor a = GetAnchor();
    if (!dSheet || (a.Flag & 3) == 0)
        return;
    // Mode 3 stays at its place on the sheet whatever happens to the cells, so all four edges come
    // from the saved rectangle.
    if ((a.Flag & 3) == 3) {
        AbsoluteToCol(*dSheet, SaveRect.x1, a.Col1, a.Dx1);
        AbsoluteToCol(*dSheet, SaveRect.x2, a.Col2, a.Dx2);
        AbsoluteToRow(*dSheet, SaveRect.y1, a.Row1, a.Dy1);
        AbsoluteToRow(*dSheet, SaveRect.y2, a.Row2, a.Dy2);
    } else {
        // The other modes keep the first corner in its cell and restore only the size. With saved
        // edges 1000 and 3000, a left edge that is now at 1500 puts the right edge at 1500 + 2000
        // = 3500.
        AbsoluteToCol(*dSheet, ColToAbsolute(*dSheet, a.Col1, a.Dx1) + (SaveRect.x2 - SaveRect.x1), a.Col2, a.Dx2);
        AbsoluteToRow(*dSheet, RowToAbsolute(*dSheet, a.Row1, a.Dy1) + (SaveRect.y2 - SaveRect.y1), a.Row2, a.Dy2);
    }
    PutAnchor(a);
}

void TEscherClientAnchorRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                                         const TSheetInfo& SheetInfo, bool Forced, TSheet* dSheet)
{
    // Rows or columns changed on another sheet do not move the shapes of this one.
    if (SheetInfo.FormulaSheet != SheetInfo.InsSheet)
        return;
    TClientAnchor a = GetAnchor();
    // Forced moves the shape as a unit with its cells, whatever its own mode says.
    switch (Forced ? 2 : (a.Flag & 3)) {
    // Each corner follows its own cell, so the shape can stretch: two rows inserted at 5 turn rows
    // 3 to 7 into rows 3 to 9. In the default case the same shape would stay at 3 to 7.
    case 0:
        MoveCorner(a.Row1, a.Dy1, aRowPos, aRowCount, xlr::MaxRow);
        MoveCorner(a.Row2, a.Dy2, aRowPos, aRowCount, xlr::MaxRow);
        MoveCorner(a.Col1, a.Dx1, aColPos, aColCount, xlr::MaxCol);
        MoveCorner(a.Col2, a.Dx2, aColPos, aColCount, xlr::MaxCol);
        PutAnchor(a);
        return;
    // No corner is shifted here; RestoreObjectCoords finds the new cells under the unchanged
    // rectangle.
    case 3:
        break;
    default:
        MoveBoth(a.Row1, a.Dy1, a.Row2, aRowPos, aRowCount, xlr::MaxRow);
        MoveBoth(a.Col1, a.Dx1, a.Col2, aColPos, aColCount, xlr::MaxCol);
        // The anchor is written before RestoreObjectCoords, which reads it again and corrects the
        // second corner, because the cells now under the shape may have other sizes.
        PutAnchor(a);
    }
    RestoreObjectCoords(dSheet);
}

// A shape is copied with a range only if it moves with its cells, modes 0 and 2, and lies
// completely inside the range, borders included.
bool TEscherClientAnchorRecord::AllowCopy(int FirstRow, int LastRow, int FirstCol, int LastCol) const
{
    const TClientAnchor a = GetAnchor();
    return ((a.Flag & 3) == 0 || (a.Flag & 3) == 2) && a.Row1 >= FirstRow && a.Row2 <= LastRow &&
           a.Col1 >= FirstCol && a.Col2 <= LastCol;
}

// Stricter than AllowCopy: only mode 0 shapes are deleted along with the cells under them.
bool TEscherClientAnchorRecord::AllowDelete(int FirstRow, int LastRow, int FirstCol, int LastCol) const
{
    const TClientAnchor a = GetAnchor();
    return (a.Flag & 3) == 0 && a.Row1 >= FirstRow && a.Row2 <= LastRow && a.Col1 >= FirstCol && a.Col2 <= LastCol;
}

std::unique_ptr<TEscherRecord> TEscherClientAnchorRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs,
                                                                   int ColOfs, TSheet* dSheet) const
{
    auto copy = TEscherDataRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    auto& anchor = static_cast<TEscherClientAnchorRecord&>(*copy);
    // The rectangle has to be copied before RestoreObjectCoords runs, as the size of the copy is
    // taken from it.
    anchor.SaveRect = SaveRect;
    TClientAnchor a = anchor.GetAnchor();
    a.Row1 = static_cast<std::uint16_t>(a.Row1 + RowOfs);
    a.Row2 = static_cast<std::uint16_t>(a.Row2 + RowOfs);
    a.Col1 = static_cast<std::uint16_t>(a.Col1 + ColOfs);
    a.Col2 = static_cast<std::uint16_t>(a.Col2 + ColOfs);
    // The shifted cells are stored first, so that modes 1 and 2 measure the second corner from the
    // new position. A mode 3 copy goes back to the saved place.
    anchor.PutAnchor(a);
    anchor.RestoreObjectCoords(dSheet);
    return copy;
}

// ---------------------------------------------------------------------------

std::uint32_t TRuleRecord::RuleId() const
{
    return Data.size() >= 4 ? GetCardinal(Data, 0) : 0;
}

// Turns the shape ids stored at the given offsets into pointers. The shapes must be in the
// drawing's list before this is called. The solver is shown this rule's id first, so that new rule
// ids can go above it.
void TRuleRecord::LinkShapes(std::initializer_list<int> Offsets)
{
    FShapes.clear();
    if (DwgCache && DwgCache->Solver)
        DwgCache->Solver->CheckMax(RuleId());
    for (int offset : Offsets) {
        TEscherSPRecord* shape = nullptr;
        int index = 0;
        if (static_cast<int>(Data.size()) >= offset + 4 && DwgCache && DwgCache->Shape &&
            DwgCache->Shape->Find(GetCardinal(Data, offset), index))
            shape = static_cast<TEscherSPRecord*>((*DwgCache->Shape)[index]);
        // An id that is not found is still added, as null, because DeleteRef and WasCopied address
        // the entries by position.
        FShapes.push_back({offset, shape});
    }
}

// Points the copied rule at the copies of its shapes through CopiedTo, so the shapes must be
// copied first. A shape that was not copied leaves a null pointer and id 0 in the new rule.
std::unique_ptr<TEscherRecord> TRuleRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                     TSheet* dSheet) const
{
    auto copy = TEscherDataRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    auto& rule = static_cast<TRuleRecord&>(*copy);
    for (const auto& [offset, shape] : FShapes) {
        auto* copied = shape ? static_cast<TEscherSPRecord*>(shape->CopiedTo) : nullptr;
        rule.FShapes.push_back({offset, copied});
        if (static_cast<int>(rule.Data.size()) >= offset + 4)
            SetCardinal(rule.Data, offset, copied ? copied->ShapeId() : 0);
    }
    // The copied bytes still hold the rule id of the source, so the copy gets a fresh one from the
    // solver.
    if (rule.Data.size() >= 4 && DwgCache && DwgCache->Solver)
        SetCardinal(rule.Data, 0, DwgCache->Solver->IncMaxRuleId());
    return copy;
}

// Clears each reference to the shape, in the pointers and in the data, and returns true when the
// rule has to go. Only the third entry decides that; losing one of the first two leaves the rule
// in place with id 0 there.
bool TEscherConnectorRuleRecord::DeleteRef(const TEscherRecord* aShape)
{
    for (auto& [offset, shape] : FShapes)
        if (shape == aShape) {
            shape = nullptr;
            if (static_cast<int>(Data.size()) >= offset + 4)
                SetCardinal(Data, offset, 0);
        }
    return FShapes.size() == 3 && FShapes[2].second == nullptr;
}

// Follows the same entry as DeleteRef: the rule is copied only if its third shape was.
bool TEscherConnectorRuleRecord::WasCopied() const
{
    return FShapes.size() == 3 && FShapes[2].second && FShapes[2].second->CopiedTo;
}

// Works like the connector version, but here the first entry decides, and a rule that has no
// linked shapes also reports that it can be removed.
bool TEscherArcRuleRecord::DeleteRef(const TEscherRecord* aShape)
{
    for (auto& [offset, shape] : FShapes)
        if (shape == aShape) {
            shape = nullptr;
            if (static_cast<int>(Data.size()) >= offset + 4)
                SetCardinal(Data, offset, 0);
        }
    return FShapes.empty() || FShapes[0].second == nullptr;
}

bool TEscherArcRuleRecord::WasCopied() const
{
    // Only the first shape matters, and the tests in front guard against an empty list and a null
    // entry.
    return !FShapes.empty() && FShapes[0].second && FShapes[0].second->CopiedTo;
}

TEscherAlignRuleRecord::TEscherAlignRuleRecord(const TEscherRecordHeader& aEscherHeader,
                                               TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache,
                                               TEscherContainerRecord* aParent)
    : TRuleRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent)
{
    ExcelError(msg::NotImplementedRecord, "Align Rule");
}

// ---------------------------------------------------------------------------

void TEscherSolverContainerRecord::DeleteRef(const TEscherRecord* Shape)
{
    auto& rules = ContainedRecords();
    // Runs backwards because Remove shifts the records behind the current one; going forwards
    // would skip the next rule. Contained records that are not rules are left alone.
    for (int i = rules.Count() - 1; i >= 0; --i)
        if (auto* rule = dynamic_cast<TRuleRecord*>(rules[i]); rule && rule->DeleteRef(Shape))
            rules.Remove(rule);
}

void TEscherSolverContainerRecord::FixPointers()
{
    auto& rules = ContainedRecords();
    for (int i = 0; i < rules.Count(); ++i)
        if (auto* rule = dynamic_cast<TRuleRecord*>(rules[i]))
            rule->FixPointers();
}

// Duplicates the rules whose deciding shape was just copied, so it has to run after the shapes are
// copied and while their CopiedTo links are still set.
void TEscherSolverContainerRecord::ArrangeCopyRowsAndCols(TSheet* dSheet)
{
    auto& rules = ContainedRecords();
    // The count is taken before the loop, since the loop appends to the same list and must not
    // visit the new copies.
    const int count = rules.Count();
    for (int i = 0; i < count; ++i)
        if (auto* rule = dynamic_cast<TRuleRecord*>(rules[i]); rule && rule->WasCopied())
            rules.Add(CopyTo(rule, DwgCache, 0, 0, dSheet));
}

void TEscherSolverContainerRecord::SaveToStream(TOle2File& DataStream, TBreakList& BreakList)
{
    // Rules may have been added or removed, so the count in the upper 12 bits is rebuilt on each
    // save, limited to 4095; the low four bits stay 0xF. Three rules give 0x003F.
    Pre = static_cast<std::uint16_t>((std::min(ContainedRecords().Count(), 0xFFF) << 4) | 0xF);
    TEscherContainerRecord::SaveToStream(DataStream, BreakList);
}

int TEscherSpContainerRecord::Row() const
{
    // A shape container without an anchor reports row 0, and Col does the same for the column.
    return ClientAnchor ? ClientAnchor->Row() : 0;
}

int TEscherSpContainerRecord::Col() const
{
    return ClientAnchor ? ClientAnchor->Col() : 0;
}
