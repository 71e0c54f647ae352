// Records that register themselves in the drawing's caches (patriarch,
// solver, client data) and the choice of record class for each id.
#include "xlsAdapter/qorUEscherBreakList.h"
#include "xlsAdapter/qorUEscherShapes.h"
#include "xlsAdapter/qorUXlsClientData.h"
#include "xlsAdapter/qorUOle2Impl.h"

using namespace xlsAdapter;

// None, and a value outside the enum, leave the switch and end in ExcelError, so a caller gets an
// id only for Obj and Txo.
std::uint16_t ClientDataRecordId(TClientDataType Type)
{
    switch (Type) {
    case TClientDataType::Obj:
        return xlr::OBJ;
    case TClientDataType::Txo:
        return xlr::TXO;
    case TClientDataType::None:
        break;
    }
    ExcelError(msg::LogicalError);
}

TEscherSpgrContainerRecord::TEscherSpgrContainerRecord(const TEscherRecordHeader& aEscherHeader,
                                                       TEscherDwgGroupCache* aDwgGroupCache,
                                                       TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherContainerRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent)
{
    // A parent exists before its children, as each child receives it in its constructor, so the
    // outermost group claims the patriarch slot and the groups nested in it find it taken.
    if (DwgCache && !DwgCache->Patriarch)
        DwgCache->Patriarch = this;
}

TEscherSpgrContainerRecord::~TEscherSpgrContainerRecord()
{
    // Nested groups also run this destructor. The comparison keeps them from clearing a slot that
    // belongs to the outer group.
    if (DwgCache && DwgCache->Patriarch == this)
        DwgCache->Patriarch = nullptr;
}

TEscherSolverContainerRecord::TEscherSolverContainerRecord(const TEscherRecordHeader& aEscherHeader,
                                                           TEscherDwgGroupCache* aDwgGroupCache,
                                                           TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherContainerRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent)
{
    // Without a drawing cache the record still works as a plain container; it is just not
    // registered anywhere.
    if (!DwgCache)
        return;
    // Unlike the patriarch, where later groups are normal, a second solver in one drawing is an
    // error. The test comes before the assignment, so the slot still points to the first solver
    // when the error is reported.
    if (DwgCache->Solver)
        ExcelError(msg::DuplicatedSolver);
    DwgCache->Solver = this;
}

TEscherSolverContainerRecord::~TEscherSolverContainerRecord()
{
    if (DwgCache && DwgCache->Solver == this)
        DwgCache->Solver = nullptr;
}

// ---------------------------------------------------------------------------

TEscherClientDataRecord::TEscherClientDataRecord(const TEscherRecordHeader& aEscherHeader,
                                                 TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache,
                                                 TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent)
{
    // The record joins the list while ClientData is still empty; AssignClientData fills it later.
    // Code that walks the list must therefore expect records with no client data.
    if (DwgCache && DwgCache->Obj)
        DwgCache->Obj->Add(this);
}

TEscherClientDataRecord::~TEscherClientDataRecord()
{
    // Links hold plain pointers to this record and do not own it. Clearing them here makes each
    // link see null instead of a destroyed record.
    for (TEscherClientDataLink* link : FLinks)
        link->FRecord = nullptr;
    // While the whole drawing is being destroyed the list is left as it is; removal matters only
    // when a single record goes away.
    if (DwgCache && DwgCache->Obj && !DwgCache->Destroying)
        DwgCache->Obj->Remove(this);
}

// Keeps both sides of the link in step: FRecord here and the FLinks list of the record. The old
// record must drop this link before FRecord is overwritten, or its destructor would later write
// through a stale entry. Passing null just detaches.
void TEscherClientDataLink::Reset(TEscherClientDataRecord* aRecord)
{
    if (aRecord == FRecord)
        return;
    if (FRecord)
        std::erase(FRecord->FLinks, this);
    FRecord = aRecord;
    if (FRecord)
        FRecord->FLinks.push_back(this);
}

// Tells the reader whether an OBJ or TXO has to follow. The answer is yes only after the record's
// own bytes are complete and before AssignClientData has stored something; in the other cases
// ClientType is set to None.
bool TEscherClientDataRecord::WaitingClientData(TClientDataType& ClientType) const
{
    if (Loaded() && !ClientData) {
        ClientType = ExpectedClientData();
        return true;
    }
    ClientType = TClientDataType::None;
    return false;
}

// Takes ownership and replaces earlier client data; null clears it. MaxObjId only rises here: with
// a maximum of 5, id 9 makes it 9, and a later id 3 leaves it at 9. DoCopyTo depends on this
// maximum when it renumbers a copy.
void TEscherClientDataRecord::AssignClientData(std::unique_ptr<TBaseClientData> aClientData)
{
    ClientData = std::move(aClientData);
    if (ClientData && DwgCache && ClientData->Id() > DwgCache->MaxObjId)
        DwgCache->MaxObjId = ClientData->Id();
}

void TEscherClientDataRecord::SaveToStream(TOle2File& DataStream, TBreakList& BreakList)
{
    TEscherDataRecord::SaveToStream(DataStream, BreakList);
    if (!ClientData)
        return;
    // The client data goes to the stream right behind the drawing bytes. Its length is measured
    // from the stream position, so the break list receives what was really written.
    const std::int64_t start = DataStream.Position();
    ClientData->SaveToStream(DataStream);
    BreakList.AddToZeroPos(DataStream.Position() - start);
}

void TEscherClientDataRecord::SplitRecords(int& NextPos, int& RealSize, int& NextDwg, TBreakList& BreakList) const
{
    TEscherDataRecord::SplitRecords(NextPos, RealSize, NextDwg, BreakList);
    // The drawing data after an OBJ or TXO record starts a new carrier. A
    // client data record the file gave no OBJ or TXO is written inside its
    // carrier, as it was read.
    if (ClientData) {
        // RealSize has to include the bytes SaveToStream writes after the drawing data. NextDwg is
        // set after the base call so that this value is the one that stays.
        RealSize += static_cast<int>(ClientData->TotalSize());
        NextDwg = escher::MsoDrawing;
    }
}

void TEscherClientDataRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                                       const TSheetInfo& SheetInfo, bool, TSheet*)
{
    if (ClientData)
        ClientData->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void TEscherClientDataRecord::ArrangeCopyRowsAndCols(int RowOfs, int ColOfs)
{
    if (ClientData)
        ClientData->ArrangeCopyRowsAndCols(RowOfs, ColOfs);
}

// The cast relies on the base copy having this same class. The client data is cloned separately,
// because the base class knows nothing of it.
std::unique_ptr<TEscherRecord> TEscherClientDataRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                                 TSheet* dSheet) const
{
    auto copy = TEscherDataRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    auto& client = static_cast<TEscherClientDataRecord&>(*copy);
    if (ClientData) {
        client.ClientData = ClientData->CopyTo();
        // Within one drawing the clone would share its object id with the source, so it is
        // renumbered from the drawing's maximum. A copy going to another drawing skips this step.
        if (NewDwgCache && NewDwgCache == DwgCache)
            client.ClientData->ArrangeId(NewDwgCache->MaxObjId);
        client.ClientData->ArrangeCopyRowsAndCols(RowOfs, ColOfs);
    }
    return copy;
}

// ---------------------------------------------------------------------------

std::unique_ptr<TEscherRecord> CreateEscherRecord(const TEscherRecordHeader& aEscherHeader,
                                                  TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache,
                                                  TEscherContainerRecord* aParent)
{
    const auto& h = aEscherHeader;
    // The container flag is tested before the id, so an id counts only together with the right
    // kind of header. A container id on a record without the flag ends up as plain data.
    if (h.IsContainer()) {
        switch (h.Id) {
        case escher::SpgrContainer:
            return std::make_unique<TEscherSpgrContainerRecord>(h, aDwgGroupCache, aDwgCache, aParent);
        case escher::SpContainer:
            return std::make_unique<TEscherSpContainerRecord>(h, aDwgGroupCache, aDwgCache, aParent);
        case escher::SolverContainer:
            return std::make_unique<TEscherSolverContainerRecord>(h, aDwgGroupCache, aDwgCache, aParent);
        case escher::BStoreContainer:
            return std::make_unique<TEscherBStoreRecord>(h, aDwgGroupCache, aDwgCache, aParent);
        // Container ids with no class of their own still get a working container, so their
        // children are kept.
        default:
            return std::make_unique<TEscherContainerRecord>(h, aDwgGroupCache, aDwgCache, aParent);
        }
    }
    switch (h.Id) {
    case escher::ClientData:
        return std::make_unique<TEscherClientDataRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    case escher::ClientTextBox:
        return std::make_unique<TEscherClientTextBoxRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    case escher::Dgg:
        return std::make_unique<TEscherDggRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    case escher::BSE:
        return std::make_unique<TEscherBSERecord>(h, aDwgGroupCache, aDwgCache, aParent);
    case escher::Dg:
        return std::make_unique<TEscherDgRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    case escher::SP:
        return std::make_unique<TEscherSPRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    case escher::OPT:
        return std::make_unique<TEscherOPTRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    case escher::ClientAnchor:
        return std::make_unique<TEscherClientAnchorRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    case escher::ConnectorRule:
        return std::make_unique<TEscherConnectorRuleRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    case escher::AlignRule:
        return std::make_unique<TEscherAlignRuleRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    case escher::ArcRule:
        return std::make_unique<TEscherArcRuleRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    case escher::CalloutRule:
        return std::make_unique<TEscherCalloutRuleRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    case escher::SplitMenuColors:
        return std::make_unique<TEscherSplitMenuRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    // Unknown records are kept as raw data instead of being rejected.
    default:
        return std::make_unique<TEscherDataRecord>(h, aDwgGroupCache, aDwgCache, aParent);
    }
}

// The cast gives null both when there is no client data and when it is not a TXO; either way the
// result is an empty string.
std::u16string TEscherClientTextBoxRecord::Value() const
{
    const auto* txo = dynamic_cast<const TTXO*>(ClientData.get());
    return txo ? txo->Value() : std::u16string();
}

void TEscherClientTextBoxRecord::SetValue(std::u16string_view Text)
{
    // Without a TXO there is nowhere to store the text, and the call has no effect.
    if (auto* txo = dynamic_cast<TTXO*>(ClientData.get()))
        txo->SetValue(Text);
}
