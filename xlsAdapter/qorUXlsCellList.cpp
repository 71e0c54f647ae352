// Reading and writing typed cell values, with the ROW records kept in step.
#include "xlsAdapter/qorUXlsCellList.h"

#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "xlsAdapter/qorUVyxMessages.h"
#include "xlsAdapter/qorUXlsCellRecords.h"
#include "xlsAdapter/qorUXlsEncodeFormula.h"
#include "xlsAdapter/qorUXlsFormula.h"
#include "xlsAdapter/qorUXlsFormulaParser.h"
#include "xlsAdapter/qorUXlsLabelRecords.h"
#include "xlsAdapter/qorUXlsWorkbookGlobals.h"
#include "xlsAdapter/qorXlsFormulaMessages.h"

#include <map>
#include <vector>

using namespace xlsAdapter;

namespace {

// Row and column are shown counting from 1, so GetFormula adds 1 to both.
constexpr const char* UnreadableFormula = "The formula at Row %d, column %d can't be read: %s";
// Days from the 1900 date system's origin to the 1904 one's.
constexpr double Dates1904Offset = 1462;

// Both indexes count from 0; the last cell is row 65535, column 255.
void CheckCell(int Row, int Col)
{
    if (Row < 0 || Row > xlr::MaxRow)
        ExcelError(msg::InvalidRow, Row);
    if (Col < 0 || Col > xlr::MaxCol)
        ExcelError(msg::InvalidCol, Col);
}

[[noreturn]] void UnsupportedValue(const Variant& Value)
{
    std::string text;
    // A value that can't be turned into text raises an exception of its own. The message then
    // names its type, so the caller still gets the error about the cell value.
    try {
        text = VariantToText(Value);
    } catch (const Exception&) {
        text = VarTypeName(Value.VarType());
    }
    ExcelError(msg::InvalidCellValue, text);
}

// A number cell: RK when that holds the number exactly.
TCellSlot NumberCell(int Col, std::uint16_t XF, double Value)
{
    TCellSlot slot;
    return TCellSlot::RK(Col, XF, Value, slot) ? slot : TCellSlot::Number(Col, XF, Value);
}

} // namespace

// Globals and rows are held by reference and must outlive the list. The column lookup may be left
// empty; DefaultXF then goes on to the Normal style.
TCellList::TCellList(TWorkbookGlobals& aGlobals, TRowRecordList& aRowRecordList, TColumnXFLookup aColumnXF)
    : TBaseRowColList(&aGlobals.SST()), FGlobals(aGlobals), FRowRecordList(aRowRecordList), FColumnXF(std::move(aColumnXF))
{
}

// Null means either that the row has no cells or that none is in this column. Index is usable as
// the cell's position only when the result is not null.
TCellRecordList* TCellList::FindCell(int Row, int Col, int& Index) const
{
    TCellRecordList* cells = CellRow(Row);
    return cells && cells->Find(Col, Index) ? cells : nullptr;
}

// Null also for a cell that exists but is kept as a plain slot without a record of its own, so a
// null result does not prove the cell empty.
TCellRecord* TCellList::FindRecord(int Row, int Col) const
{
    int index = 0;
    const TCellRecordList* cells = FindCell(Row, Col, index);
    return cells ? cells->Record(index) : nullptr;
}

void TCellList::GetValueX2(int Row, int Col, TXlsCellValue& V, TRTFRunList& RTFRuns) const
{
    CheckCell(Row, Col);
    // Both results are reset first, so a missing cell does not leave the caller with values from
    // an earlier call.
    RTFRuns.clear();
    V = TXlsCellValue();
    int index = 0;
    if (const TCellRecordList* cells = FindCell(Row, Col, index))
        ReadCell(*cells, index, V, &RTFRuns);
}

// Gives -1 for a missing cell, where CurrentXF would give the format the place inherits.
int TCellList::FormatAt(int Row, int Col) const
{
    CheckCell(Row, Col);
    int index = 0;
    const TCellRecordList* cells = FindCell(Row, Col, index);
    return cells ? cells->XF(index) : -1;
}

// Sets every field it reports on each call, because VisitRowValues reuses one value for a whole
// row. Without RTFRuns the rich text is skipped and the text comes from GetValue like any other
// value.
void TCellList::ReadCell(const TCellRecordList& Cells, int Index, TXlsCellValue& V, TRTFRunList* RTFRuns)
{
    V.XF = Cells.XF(Index);
    const std::uint16_t id = Cells.Id(Index);
    V.IsFormula = id == xlr::FORMULA;
    V.IsError = false;
    // Each id has one record class; a shared text is a record only when
    // the file gave it more than its plain bytes.
    if (RTFRuns && (id == xlr::LABELSST || id == xlr::RSTRING)) {
        // Null when the text is a plain slot; text and runs then come straight from the shared
        // string table through its entry. The casts below rely on the id alone to know the class.
        const TCellRecord* record = Cells.Record(Index);
        TRichString rich;
        if (!record) {
            const std::uint32_t entry = Cells.SharedEntry(Index);
            rich = {Cells.SharedStrings()->Text(entry), Cells.SharedStrings()->Runs(entry)};
        } else if (id == xlr::LABELSST) {
            rich = static_cast<const TLabelSSTRecord*>(record)->AsRichString();
        } else {
            rich = static_cast<const TRStringRecord*>(record)->AsRichString();
        }
        V.Value = rtl::Utf16ToUtf8(rich.Value);
        *RTFRuns = std::move(rich.RTFRuns);
        return;
    }
    V.Value = Cells.GetValue(Index);
    // An error cell's value is its error's text, which a text cell may hold too.
    V.IsError = id == xlr::BOOLERR && V.Value.VarType() == varString;
}

// Visits each occupied column once, in ascending order. The callback must not add or delete cells
// of this row, and the value it receives is overwritten by the next one, so it has to copy what it
// wants to keep.
void TCellList::VisitRowValues(int Row, const std::function<void(int Col, const TXlsCellValue& Value)>& Visit) const
{
    TCellRecordList* cells = CellRow(Row);
    if (!cells)
        return;
    // Comparing with the previous column finds duplicates only when equal columns are neighbours.
    if (!cells->Sorted)
        cells->Sort();
    TXlsCellValue value;
    for (int i = 0; i < cells->Count(); ++i) {
        const int col = cells->Column(i);
        // Sorting keeps duplicates in file order, and a lookup finds the first.
        if (i > 0 && cells->Column(i - 1) == col)
            continue;
        ReadCell(*cells, i, value, nullptr);
        Visit(col, value);
    }
}

TXlsCellValue TCellList::GetValue(int Row, int Col) const
{
    TXlsCellValue value;
    TRTFRunList runs;
    GetValueX2(Row, Col, value, runs);
    return value;
}

std::u16string TCellList::GetSheetName(int SheetNumber) const
{
    return FGlobals.GetSheetName(SheetNumber);
}

// Compares in upper case, so the case of the name does not matter. The first match wins, and
// SheetIndex is -1 when there is none.
bool TCellList::FindSheet(std::u16string_view SheetName, int& SheetIndex) const
{
    const std::u16string wanted = UpperCaseUnicode(SheetName);
    for (int i = 0; i < FGlobals.SheetCount(); ++i) {
        if (UpperCaseUnicode(FGlobals.GetSheetName(i)) == wanted) {
            SheetIndex = i;
            return true;
        }
    }
    SheetIndex = -1;
    return false;
}

bool TCellList::FindName(std::u16string_view Name, int& NameIndex) const
{
    NameIndex = FGlobals.FindName(-1, Name);
    return NameIndex >= 0;
}

// Goes by row and then in list order, which need not be column order. The callback may change a
// formula but must not add or remove cells, since the loops run on live indexes.
void TCellList::ForEachFormula(const std::function<void(TFormulaRecord&)>& Visit) const
{
    for (int row = 0; row < Count(); ++row) {
        const TCellRecordList* cells = CellRow(row);
        for (int i = 0; cells && i < cells->Count(); ++i)
            if (TFormulaRecord* formula = cells->Formula(i))
                Visit(*formula);
    }
}

// Turns formulas that merely point to a shared one into formulas with their own tokens. ShrFmlas
// must be complete by then: a formula whose key is not found stays as it is.
void TCellList::FixFormulas(const TShrFmlaRecordList& ShrFmlas)
{
    if (ShrFmlas.Count() == 0)
        return;
    for (int row = 0; row < Count(); ++row) {
        const TCellRecordList* cells = CellRow(row);
        for (int i = 0; cells && i < cells->Count(); ++i) {
            TFormulaRecord* formula = cells->Formula(i);
            std::uint32_t key = 0;
            if (!formula || !formula->IsExp(key))
                continue;
            if (const TShrFmlaRecord* shared = ShrFmlas.Find(key))
                formula->MixShared(shared->Data);
        }
    }
}

std::string TCellList::GetFormula(int Row, int Col) const
{
    CheckCell(Row, Col);
    // The cast of a null record is null too, so a missing cell and a cell without a formula both
    // give an empty text.
    const auto* formula = dynamic_cast<const TFormulaRecord*>(FindRecord(Row, Col));
    if (!formula)
        return {};
    try {
        return DecodeFormula(formula->Data, TFormulaRecord::TokenStart, *this);
    } catch (const EExcelException& e) {
        // Tokens that name a sheet, name or function that is not there, or
        // that are cut short, say which cell they came from.
        ExcelError(UnreadableFormula, Row + 1, Col + 1, e.Message());
    }
}

int TCellList::AddExternSheet(int FirstSheet, int LastSheet)
{
    return FGlobals.References().AddSheet(FGlobals.SheetCount(), FirstSheet, LastSheet);
}

std::string TCellList::ExternSheetPrefix(int ExternSheet) const
{
    return FGlobals.References().GetSheetName(ExternSheet, FGlobals);
}

std::string TCellList::DefinedName(int ExternSheet, int NameIndex) const
{
    return FGlobals.References().GetName(ExternSheet, NameIndex, FGlobals);
}

namespace {

// The ARRAY or TABLE record attached to the formula at a cell.
template <typename TAttached>
ByteArray AttachedFormula(const TCellList& Cells, int Row, int Col, TAttached* (TFormulaRecord::*Attached)() const)
{
    CheckCell(Row, Col);
    // The two failures raise different errors: no formula at the cell, or a formula without the
    // kind of record asked for. On success the caller gets a copy of the bytes.
    const auto* formula = dynamic_cast<const TFormulaRecord*>(Cells.FindRecord(Row, Col));
    if (!formula)
        ExcelError(msg::SharedFormulaNotFound);
    const TBaseRecord* record = (formula->*Attached)();
    if (!record)
        ExcelError(msg::UnsupportedFormula, Row, Col, 1);
    return record->Data;
}

} // namespace

ByteArray TCellList::ArrayFormula(int Row, int Col) const
{
    return AttachedFormula(*this, Row, Col, &TFormulaRecord::ArrayRecord);
}

ByteArray TCellList::TableFormula(int Row, int Col) const
{
    return AttachedFormula(*this, Row, Col, &TFormulaRecord::TableRecord);
}

// The format a cell inherits from its place: the row's if the row is formatted, else the column's,
// else 15, the Normal style. CreateCell compares against this to decide whether an empty cell
// needs storing.
int TCellList::DefaultXF(int Row, int Col) const
{
    if (FRowRecordList.HasRow(Row) && FRowRecordList.GetItems(Row)->IsFormatted())
        return FRowRecordList.GetItems(Row)->XF();
    const int columnXF = FColumnXF ? FColumnXF(Col) : -1;
    return columnXF >= 0 ? columnXF : xlr::NormalStyleXF;
}

// Changes no cells, but a text already takes a reference in the shared string table, so the result
// must go to StoreCell, which gives it back if the cell is not stored. A result with neither slot
// nor record means that no cell is to remain.
TCellList::TNewCell TCellList::CreateCell(int Row, int Col, int XF, const Variant& Value, const TRTFRunList& RTFRuns,
                                          bool Options1904) const
{
    const auto xf = static_cast<std::uint16_t>(XF);
    switch (Value.VarType()) {
    case varEmpty:
    case varNull:
        break;
    case varString: {
        const std::string text = Value.AsString();
        // An empty text is treated like an empty value and ends in a blank cell or none.
        if (text.empty())
            break;
        TSST& strings = FGlobals.SST();
        const int position = strings.AddUtf8String(text, RTFRuns);
        return {TCellSlot::SharedString(Col, xf, strings.Items(position)), {}};
    }
    case varBoolean:
        return {TCellSlot::BoolErr(Col, xf, Value.AsBoolean() ? 1 : 0, 0), {}};
    case varError:
        // Only the codes a workbook knows; any other would read back as another error.
        if (Value.AsError() >= 0 && Value.AsError() <= 0xFF &&
            ErrorCodeText(static_cast<std::uint8_t>(Value.AsError())) != fm::ErrUnknown)
            return {TCellSlot::BoolErr(Col, xf, static_cast<std::uint8_t>(Value.AsError()), 1), {}};
        UnsupportedValue(Value);
        break;
    case varDate:
        // In a 1904 workbook day 40000 is stored as 40000 - 1462 = 38538.
        return {NumberCell(Col, xf, Value.AsDate() - (Options1904 ? Dates1904Offset : 0)), {}};
    case varInteger:
    case varLongWord:
    case varInt64:
    case varDouble:
    case varCurrency:
        return {NumberCell(Col, xf, Value.AsDouble()), {}};
    default:
        // Unsigned 64-bit integers have no cell record;
        // dropping the cell would lose the caller's data without a word.
        UnsupportedValue(Value);
    }
    // Only an empty value asks for the default format, which takes a look at the row and column.
    if (XF != DefaultXF(Row, Col))
        return {TCellSlot::Blank(Col, xf), {}};
    return {};
}

void TCellList::SetValueX2(int Row, int Col, const TXlsCellValue& Value, const TRTFRunList& RTFRuns,
                           bool Options1904)
{
    CheckCell(Row, Col);
    // CreateCell cuts the index to 16 bits, so larger ones must be stopped here. A negative index
    // is allowed and means that the cell keeps its current format.
    if (Value.XF > 0xFFFF)
        ExcelError(msg::IndexOutOfRange, Value.XF, "XF", 0, 0xFFFF);
    // Built before anything changes, so a value no cell can hold leaves the
    // sheet as it was.
    StoreCell(Row, Col,
              CreateCell(Row, Col, Value.XF >= 0 ? Value.XF : CurrentXF(Row, Col), Value.Value, RTFRuns, Options1904));
}

// Must be asked before StoreCell deletes the old cell, otherwise the format of that cell is lost
// and the inherited one returned.
int TCellList::CurrentXF(int Row, int Col) const
{
    int index = 0;
    const TCellRecordList* cells = FindCell(Row, Col, index);
    return cells ? cells->XF(index) : DefaultXF(Row, Col);
}

// Replaces, adds or removes the cell at one place and keeps the ROW record in step. An empty Cell
// removes. The old cell goes first, then row bounds and trailing rows are put right, and the new
// cell is inserted last.
void TCellList::StoreCell(int Row, int Col, TNewCell Cell)
{
    // A new shared text holds a reference, given back if it never reaches its row.
    rtl::ScopeExit unused([&] {
        if (Cell.Plain && Cell.Plain->Kind == TCellKind::SharedString)
            FGlobals.SST().Release(Cell.Plain->SharedEntry());
    });
    TCellRecordList* cells = CellRow(Row);
    int index = 0;
    // When the column is not found, index is where it belongs. After the deletion below it is
    // right for the replacement as well, so one search serves both cases.
    const bool existed = cells && cells->Find(Col, index);
    const bool empty = !Cell.Plain && !Cell.Record;
    // RepairRowBounds and the bounds update further down both read this row's entry, so it has to
    // exist first.
    FRowRecordList.AddRow(Row);
    if (existed)
        cells->Delete(index);
    // A replaced cell leaves the occupied columns as they were, so the bounds need repair only
    // when the cell goes away for good.
    if (existed && empty)
        RepairRowBounds(Row);
    TrimTrailingRows(Row, !empty);
    if (empty)
        return;

    TRowEntry* rowRecord = FRowRecordList.GetItems(Row);
    // MaxCol is one past the last used column: a cell in column 4 needs at least 5.
    if (rowRecord->MaxCol() < Col + 1)
        rowRecord->SetMaxCol(static_cast<std::uint16_t>(Col + 1));
    if (rowRecord->MinCol() > Col)
        rowRecord->SetMinCol(static_cast<std::uint16_t>(Col));
    // A row made here is empty, and the cell goes first.
    TCellRecordList& row = EnsureRow(Row);
    // From here on the reference belongs to the slot in the row, and releasing it on exit would
    // take the text away from the stored cell.
    unused.Release();
    if (Cell.Record)
        row.Insert(index, std::move(Cell.Record));
    else
        row.Insert(index, *Cell.Plain);
}

// An empty formula removes the cell. Otherwise the text is parsed and encoded before StoreCell
// runs, so a formula that fails to parse leaves the cell in place. Value is stored along with the
// tokens as the formula's result.
void TCellList::AssignFormulaX(int Row, int Col, std::string_view Formula, const Variant& Value, bool Options1904)
{
    CheckCell(Row, Col);
    if (Formula.empty()) {
        StoreCell(Row, Col, {});
        return;
    }
    TParseString parser(Formula, *this, fmValue);
    parser.Parse();
    // The size is known only after Parse, and CopyToPtr then fills exactly that many bytes.
    ByteArray tokens(static_cast<std::size_t>(parser.TotalSize()));
    parser.CopyToPtr(tokens, 0);
    StoreCell(Row, Col,
              {{},
               TFormulaRecord::CreateFromData(static_cast<std::uint16_t>(Row), static_cast<std::uint16_t>(Col),
                                              static_cast<std::uint16_t>(CurrentXF(Row, Col)), tokens, Value,
                                              Options1904)});
}

void TCellList::SetFormula(int Row, int Col, std::string_view Value)
{
    AssignFormulaX(Row, Col, Value, Variant(), false);
}

// An existing cell has its index changed in place and keeps its value or formula. Without one, an
// empty value is written, which leaves a blank cell only if XF differs from what the row or column
// provides.
void TCellList::SetFormat(int Row, int Col, int XF)
{
    CheckCell(Row, Col);
    int index = 0;
    TCellRecordList* cells = FRowRecordList.HasRow(Row) ? FindCell(Row, Col, index) : nullptr;
    // An index above 65535 falls through to SetValueX2, which raises the range error.
    if (cells && XF <= 0xFFFF) {
        // A negative index is the absent format, which the cell's place
        // provides; the cell keeps its value either way.
        cells->SetXF(index, static_cast<std::uint16_t>(XF >= 0 ? XF : DefaultXF(Row, Col)));
        return;
    }
    TXlsCellValue value;
    value.XF = XF;
    SetValueX2(Row, Col, value, {}, false);
}

// Called after a cell was removed; the row must have an entry. Cells left in columns 2 and 7 give
// bounds 2 and 8. A row with no cells left stays, with empty bounds, if it is modified, and is
// removed otherwise.
void TCellList::RepairRowBounds(int Row)
{
    TRowEntry* rowRecord = FRowRecordList.GetItems(Row);
    TCellRecordList* cells = CellRow(Row);
    if (cells && cells->Count() > 0) {
        // The bounds are read from the first and last item, which are the outermost columns only
        // in a sorted list.
        if (!cells->Sorted)
            cells->Sort();
        rowRecord->SetMinCol(static_cast<std::uint16_t>(cells->Column(0)));
        rowRecord->SetMaxCol(static_cast<std::uint16_t>(cells->Column(cells->Count() - 1) + 1));
    } else if (rowRecord->IsModified()) {
        rowRecord->SetMinCol(0);
        rowRecord->SetMaxCol(0);
    } else {
        // Rows keep their numbers: an inner row leaves an empty item.
        FRowRecordList.Remove(Row);
    }
}

// Walks up from the last row and stops at the first one that is modified or has cells. If rows 7
// to 9 are unmodified and empty and row 6 has a cell, 9, 8 and 7 go. KeepRow spares Row and all
// rows above it, since StoreCell is about to put a cell there.
void TCellList::TrimTrailingRows(int Row, bool KeepRow)
{
    for (int i = FRowRecordList.Count() - 1; i >= 0; --i) {
        if (KeepRow && i <= Row)
            break;
        if (FRowRecordList.HasRow(i) && FRowRecordList.GetItems(i)->IsModified())
            break;
        if (CellRow(i) && CellRow(i)->Count() > 0)
            break;
        FRowRecordList.Remove(i);
    }
    // Cell rows past the last ROW record hold nothing once the walk is done.
    int last = Count() - 1;
    // Stops at the number of ROW entries, so the cell rows are not cut shorter than the row list.
    while (last >= FRowRecordList.Count() && CellRow(last)->Count() == 0)
        --last;
    TruncateRows(last + 1);
}

// Passes NeedsRecalc on to every row's list and adds up in 64 bits, as the sizes of single rows
// may together exceed an int.
std::int64_t TCellList::FixTotalSize(bool NeedsRecalc) const
{
    std::int64_t size = 0;
    for (int row = 0; row < Count(); ++row)
        size += CellRow(row)->FixTotalSize(NeedsRecalc);
    return size;
}
