// The grid's binary cell stream: a header record, then a record per cell of
// a rectangle with its property, graphic and resource records.
#include "grid/files/BinGridStream.h"

#include "grid/CellLookOf.h"
#include "grid/base/CellProperties.h"
#include "grid/files/BinRecordValues.h"
#include "grid/files/BinRecords.h"
#include "grid/files/CellResources.h"
#include "grid/files/ExportSize.h"
#include "grid/files/SavedCells.h"
#include "grid/files/StreamWindow.h"
#include "grid/model/CellGraphic.h"
#include "grid/util/GridEnums.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace grid::files {
namespace {

constexpr int kMostSize = 65535;
// Records gathered before they go to the stream.
constexpr std::size_t kFlushBytes = 1 << 20;

constexpr std::array<std::string_view, 3> kAlignments = {"taLeftJustify", "taRightJustify", "taCenter"};
constexpr std::array<std::string_view, 8> kBrushStyles = {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                                          "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"};
constexpr std::array<std::string_view, 4> kFontStyles = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
constexpr std::array<std::string_view, 2> kGradients = {"GradientVertical", "GradientHorizontal"};
constexpr std::array<std::string_view, 3> kVAlignments = {"vtaTop", "vtaCenter", "vtaBottom"};
// Stored names of the enums that grow: each must name every value, or a save could not name a cell.
constexpr auto kEditors = std::to_array<std::string_view>({
    "edNormal", "edSpinEdit", "edComboEdit", "edComboList", "edEditBtn", "edCheckBox", "edDateEdit",
    "edDateEditUpDown", "edTimeEdit", "edButton", "edDataCheckBox", "edNumeric", "edPositiveNumeric",
    "edFloat", "edCapital", "edMixedCase", "edPassword", "edUnitEditBtn", "edLowerCase", "edUpperCase",
    "edFloatSpinEdit", "edTimeSpinEdit", "edDateSpinEdit", "edNumericEditBtn", "edFloatEditBtn",
    "edCustom", "edRichEdit", "edNone", "edDateTimeEdit", "edValidChars", "edTrackbarDropDown",
    "edMemoDropDown", "edCalculatorDropDown", "edTimePickerDropDown", "edDetailDropDown",
    "edGridDropDown", "edColorPickerDropDown", "edImagePickerDropDown", "edQuillGridDropDown",
    "edPositiveFloat", "edNumericUnitEditBtn", "edFloatUnitEditBtn"});
static_assert(kEditors.size() == edFloatUnitEditBtn + 1, "every editor type needs its stored name");
constexpr auto kCellTypes = std::to_array<std::string_view>({
    "ctBitmap", "ctIcon", "ctNone", "ctImageList", "ctCheckBox", "ctDataCheckBox", "ctRotated", "ctDataImage",
    "ctNode", "ctRadio", "ctEmpty", "ctImages", "ctPicture", "ctFilePicture", "ctValue", "ctProgress", "ctComment",
    "ctButton", "ctBitButton", "ctVirtCheckBox", "ctRowCheckBox", "ctProgressPie", "ctSummary",
    "ctRangeIndicator", "ctXPProgress", "ctInterface", "ctScrollbar", "ctRadioButton", "ctBalloon", "ctShape",
    "ctRating", "ctTriStateCheckBox", "ctExpand"});
static_assert(kCellTypes.size() == CellTypeCount, "every cell type needs its stored name");
constexpr std::array<std::string_view, 6> kGraphicVAligns = {"vaTop", "vaBottom", "vaCenter", "vaUnderText", "vaAboveText", "vaFull"};
constexpr std::array<std::string_view, 6> kGraphicHAligns = {"haLeft", "haRight", "haCenter", "haBeforeText", "haAfterText", "haFull"};
constexpr std::array<std::string_view, 3> kCheckStates = {"cbUnchecked", "cbChecked", "cbGrayed"};
constexpr std::string_view kProps = "CellProperties.";
constexpr std::string_view kGraphic = "CellGraphic.";


// A graphic goes into the stream unless it is empty or holds an object the grid does not own.
bool Carried(const TCellGraphic* Graphic)
{
    return Graphic && Graphic->CellType() != ctEmpty &&
           (!HasResourceRecord(Graphic->CellType()) || Graphic->CellCreated());
}

std::string JoinSizes(int First, int Last, auto Size)
{
    std::string text;
    for (int i = First; i <= Last; ++i)
        text += (i == First ? "" : ",") + IntToStr(Size(i));
    return text;
}

void WriteColor(TBinRecordWriter& Writer, std::string_view Name, TColor Color)
{
    if (const auto ident = ColorToIdent(Color))
        Writer.Ident(Name, *ident);
    else
        Writer.Int(Name, Color);
}

void WriteCellProperties(TBinRecordWriter& W, const TCellProperties& P, bool HasGraphic)
{
    const auto name = [](std::string_view Inner) { return std::string(kProps) + std::string(Inner); };
    W.Begin("TGridCellPropIO");
    W.Bool(name("IsBaseCell"), P.IsBaseCell());
    W.Int(name("CellSpanX"), P.CellSpanX());
    W.Int(name("CellSpanY"), P.CellSpanY());
    W.Ident(name("Alignment"), kAlignments.at(P.Alignment()));
    WriteColor(W, name("BorderColor"), P.BorderColor());
    W.Int(name("BorderWidth"), P.BorderWidth());
    WriteColor(W, name("BrushColor"), P.BrushColor());
    WriteColor(W, name("BrushColorTo"), P.BrushColorTo());
    W.Ident(name("BrushStyle"), kBrushStyles.at(P.BrushStyle()));
    W.Int(name("CellObject"), static_cast<std::int32_t>(P.CellObject()));
    WriteColor(W, name("FontColor"), P.FontColor());
    W.Text(name("FontName"), P.FontName());
    W.Int(name("FontSize"), P.FontSize());
    std::vector<std::string_view> styles;
    for (std::size_t i = 0; i < kFontStyles.size(); ++i)
        if (P.FontStyle().Contains(static_cast<TFontStyle>(i))) styles.push_back(kFontStyles[i]);
    W.Set(name("FontStyle"), styles);
    W.Ident(name("Editor"), kEditors.at(P.Editor()));
    W.Ident(name("GradientDirection"), kGradients.at(P.GradientDirection()));
    W.Bool(name("ReadOnly"), P.ReadOnly());
    W.Ident(name("VAlignment"), kVAlignments.at(P.VAlignment()));
    W.Bool(name("WordWrap"), P.WordWrap());
    W.Int(name("NodeLevel"), P.NodeLevel());
    W.Bool("HasGraphic", HasGraphic);
    W.End();
}

void WriteCellGraphic(TBinRecordWriter& W, const TCellGraphic& G)
{
    const auto name = [](std::string_view Inner) { return std::string(kGraphic) + std::string(Inner); };
    W.Begin("TGridGraphicIO");
    W.Ident(name("CellType"), kCellTypes.at(G.CellType()));
    W.Ident(name("CellVAlign"), kGraphicVAligns.at(G.CellVAlign()));
    W.Ident(name("CellHAlign"), kGraphicHAligns.at(G.CellHAlign()));
    W.Int(name("CellIndex"), G.CellIndex());
    W.Bool(name("CellTransparent"), G.CellTransparent());
    W.Bool(name("CellCreated"), G.CellCreated());
    W.Bool(name("CellBoolean"), G.CellBoolean());
    W.Ident(name("CellCheckBoxState"), kCheckStates.at(G.CellCheckBoxState()));
    W.Int(name("CellAngle"), G.CellAngle());
    W.Float(name("CellValue"), G.CellValue());
    W.Int(name("CellErrFrom"), G.CellErrFrom());
    W.Int(name("CellErrLen"), G.CellErrLen());
    W.Text(name("CellText"), G.CellText());
    W.End();
}

// The graphic's type, checked before anything of the cell changes.
TCellType GraphicType(const TRecordValues& V)
{
    V.RequireKnown({"CellGraphic.CellType", "CellGraphic.CellVAlign", "CellGraphic.CellHAlign", "CellGraphic.CellIndex",
                    "CellGraphic.CellTransparent", "CellGraphic.CellCreated", "CellGraphic.CellBoolean",
                    "CellGraphic.CellCheckBoxState", "CellGraphic.CellAngle", "CellGraphic.CellValue",
                    "CellGraphic.CellErrFrom", "CellGraphic.CellErrLen", "CellGraphic.CellText"});
    return static_cast<TCellType>(V.Enum("CellGraphic.CellType", kCellTypes, ctBitmap));
}

// Fills a fresh graphic; absent values read as the empty graphic's.
void ReadCellGraphic(const TRecordValues& V, TCellGraphic& G)
{
    const auto name = [](std::string_view Inner) { return std::string(kGraphic) + std::string(Inner); };
    const auto bounded = [&](std::string_view Inner) {
        return static_cast<int>(std::clamp<std::int64_t>(V.Int(name(Inner)), INT32_MIN, INT32_MAX));
    };
    G.SetCellType(GraphicType(V));
    G.SetCellVAlign(static_cast<TCellVAlign>(V.Enum(name("CellVAlign"), kGraphicVAligns, vaTop)));
    G.SetCellHAlign(static_cast<TCellHAlign>(V.Enum(name("CellHAlign"), kGraphicHAligns, haLeft)));
    G.SetCellIndex(bounded("CellIndex"));
    G.SetCellTransparent(V.Bool(name("CellTransparent")));
    G.SetCellCreated(V.Bool(name("CellCreated")));
    G.SetCellBoolean(V.Bool(name("CellBoolean")));
    G.SetCellCheckBoxState(static_cast<TCheckBoxState>(V.Enum(name("CellCheckBoxState"), kCheckStates, cbUnchecked)));
    G.SetCellAngle(bounded("CellAngle"));
    G.SetCellValue(V.Float(name("CellValue")));
    G.SetCellErrFrom(bounded("CellErrFrom"));
    G.SetCellErrLen(bounded("CellErrLen"));
    G.SetCellText(V.Text(name("CellText")));
}

// How far a cell's merged area may reach in the grid: a base cell's area ends at the
// grid's edge, Ahead columns and rows past the cell (the cells past it are none of the
// grid's); a covered cell's spans count back to its base, which lies no further than
// Behind, the grid's first column and row.
struct TMergeRoom {
    TPoint Ahead{kMostSize, kMostSize}, Behind{kMostSize, kMostSize};
};

// Reads a property record over the target's properties; returns HasGraphic.
bool ReadCellProperties(const TRecordValues& V, TCellProperties& P, const TMergeRoom& Room = {})
{
    const auto name = [](std::string_view Inner) { return std::string(kProps) + std::string(Inner); };
    V.RequireKnown({"CellProperties.IsBaseCell", "CellProperties.CellSpanX", "CellProperties.CellSpanY",
                    "CellProperties.Alignment", "CellProperties.BorderColor", "CellProperties.BorderWidth",
                    "CellProperties.BrushColor", "CellProperties.BrushColorTo", "CellProperties.BrushStyle",
                    "CellProperties.CellObject", "CellProperties.FontColor", "CellProperties.FontName",
                    "CellProperties.FontSize", "CellProperties.FontStyle", "CellProperties.Editor",
                    "CellProperties.GradientDirection", "CellProperties.ReadOnly", "CellProperties.VAlignment",
                    "CellProperties.WordWrap", "CellProperties.NodeLevel", "CellProperties.Control", "HasGraphic"});
    const auto span = [&](std::string_view Inner, int Current, int Most) {
        const std::int64_t value = V.Int(name(Inner), Current);
        if (value < -1 || value > kMostSize) V.Fail("cell span out of range"); // -1: not merged
        return static_cast<int>(std::min<std::int64_t>(value, Most));
    };
    if (V.Find(name("IsBaseCell"))) P.SetIsBaseCell(V.Bool(name("IsBaseCell")));
    const TPoint most = P.IsBaseCell() ? Room.Ahead : Room.Behind;
    P.SetCellSpanX(span("CellSpanX", P.CellSpanX(), most.X));
    P.SetCellSpanY(span("CellSpanY", P.CellSpanY(), most.Y));
    P.SetAlignment(static_cast<TAlignment>(V.Enum(name("Alignment"), kAlignments, P.Alignment())));
    P.SetBorderColor(V.Color(name("BorderColor"), P.BorderColor()));
    P.SetBorderWidth(static_cast<int>(std::clamp<std::int64_t>(V.Int(name("BorderWidth"), P.BorderWidth()), 0, kMostSize)));
    P.SetBrushColor(V.Color(name("BrushColor"), P.BrushColor()));
    P.SetBrushColorTo(V.Color(name("BrushColorTo"), P.BrushColorTo()));
    P.SetBrushStyle(static_cast<TBrushStyle>(V.Enum(name("BrushStyle"), kBrushStyles, P.BrushStyle())));
    P.SetCellObject(static_cast<std::uintptr_t>(V.Int(name("CellObject"), static_cast<std::int64_t>(P.CellObject()))));
    P.SetFontColor(V.Color(name("FontColor"), P.FontColor()));
    if (V.Find(name("FontName"))) P.SetFontName(V.Text(name("FontName")));
    P.SetFontSize(static_cast<int>(std::clamp<std::int64_t>(V.Int(name("FontSize"), P.FontSize()), -kMostSize, kMostSize)));
    if (const TBinValue* set = V.Find(name("FontStyle"))) {
        if (set->Kind != TBinValueKind::Set) V.Fail("wrong value kind of FontStyle");
        TFontStyles styles;
        for (const std::string& member : set->Items) {
            const auto found = std::find(kFontStyles.begin(), kFontStyles.end(), member);
            if (found == kFontStyles.end()) V.Fail("unknown font style \"" + member + "\"");
            styles.Include(static_cast<TFontStyle>(found - kFontStyles.begin()));
        }
        P.SetFontStyle(styles);
    }
    P.SetEditor(static_cast<TEditorType>(V.Enum(name("Editor"), kEditors, P.Editor())));
    P.SetGradientDirection(static_cast<TCellGradientDirection>(V.Enum(name("GradientDirection"), kGradients, P.GradientDirection())));
    if (V.Find(name("ReadOnly"))) P.SetReadOnly(V.Bool(name("ReadOnly")));
    P.SetVAlignment(static_cast<TVAlignment>(V.Enum(name("VAlignment"), kVAlignments, P.VAlignment())));
    if (V.Find(name("WordWrap"))) P.SetWordWrap(V.Bool(name("WordWrap")));
    P.SetNodeLevel(static_cast<int>(std::clamp<std::int64_t>(V.Int(name("NodeLevel"), P.NodeLevel()), 0, kMostSize)));
    return V.Bool("HasGraphic");
}

// A stream's header holds a width for every column and a height for every
// row, of at least this many bytes each ("0,").
constexpr std::int64_t kLeastSizeEntry = 2;

// A cell's record holds at least its class name ("TGridCellIO", with its
// length byte) and the record's end mark.
constexpr std::int64_t kLeastCellRecord = 1 + 11 + 2;

// The header's properties, and a size no grid of a stream can have: more
// columns and rows than the stream's bytes can hold sizes for would only make
// the grid grow for nothing. (A whole grid's empty cells need not be in the
// stream.) A block, which holds a record for every cell (Cells Every), holds
// no more cells than its bytes can hold records for, nor more than the
// tables' bound: a paste does work for every cell of the block it declares.
void CheckHeader(const TRecordValues& H, std::size_t StreamSize, TBinCells Cells = TBinCells::Filled)
{
    H.RequireKnown({"ColCount", "RowCount", "ColWidths", "RowHeights", "FullGrid", "ID"});
    const std::int64_t cols = H.Int("ColCount"), rows = H.Int("RowCount");
    const auto size = static_cast<std::int64_t>(StreamSize);
    if (cols <= 0 || rows <= 0 || cols > kMostFileCols || rows > kMostFileRows || cols + rows > size / kLeastSizeEntry)
        H.Fail("grid size out of range");
    if (Cells == TBinCells::Every && (!TableAreaFits(cols, rows) || cols * rows > size / kLeastCellRecord))
        H.Fail("block of " + std::to_string(cols) + " x " + std::to_string(rows) +
               " cells larger than the stream holds");
}

// The comma-joined sizes of a header, applied from First on within Count.
void ApplySizes(const TRecordValues& V, std::string_view Name, int First, int Count, auto SetSize)
{
    const std::string text = V.Text(Name);
    std::string_view rest = text;
    for (int index = First; !rest.empty() && index < Count; ++index) {
        const std::size_t comma = rest.find(',');
        const std::string item(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        int size = 0;
        if (!TryStrToInt(item, size) || size < 0 || size > kMostSize) V.Fail("bad size \"" + item + "\" in " + std::string(Name));
        SetSize(index, size);
    }
}



// Runs Read over the window's cursor; a read that fails is run again from
// where it began in a wider window, until the window holds the rest of the
// stream, so a record larger than the window is read whole.
template <class ReadRecords>
void ReadInWindow(TStreamWindow& Source, ReadRecords Read)
{
    for (std::size_t mark = Source.Cursor().Position();; mark = 0) {
        try {
            Read(Source.Cursor());
            return;
        } catch (const EReadError&) {
            if (!Source.Widen(mark)) throw;
        }
    }
}

// The records of one cell: read whole before any of them is applied. A
// cell record in the written form is read as such (Written, WrittenCell and
// WrittenText), any other through the general reader (Cell).
struct TCellRecords {
    TBinRecord Cell, Props, Graphic, Resource;
    TWrittenCell WrittenCell;
    std::string WrittenText;
    std::size_t CellAt = 0, PropsAt = 0, GraphicAt = 0, ResourceAt = 0;
    bool Written = false, HasProps = false, HasGraphic = false, HasResource = false;

    void Read(rtl::TByteCursor& Cursor)
    {
        CellAt = Cursor.Position();
        Written = ReadWrittenCellRecord(Cursor, WrittenCell, WrittenText);
        if (Written) {
            HasProps = WrittenCell.HasProp;
        } else {
            ReadRecordOf(Cursor, "TGridCellIO", CellAt, Cell);
            HasProps = TRecordValues(Cell, Cursor, CellAt).Bool("HasProp");
        }
        HasGraphic = HasResource = false;
        if (!HasProps) return;
        ReadRecordOf(Cursor, "TGridCellPropIO", PropsAt, Props);
        HasGraphic = TRecordValues(Props, Cursor, PropsAt).Bool("HasGraphic");
        if (!HasGraphic) return;
        ReadRecordOf(Cursor, "TGridGraphicIO", GraphicAt, Graphic);
        const TCellType type = GraphicType(TRecordValues(Graphic, Cursor, GraphicAt));
        HasResource = HasResourceRecord(type);
        if (HasResource) ReadCellResourceRecord(Cursor, type, Resource, ResourceAt);
    }
};

// The values of a cell record; one of another form is read in one pass over
// its properties: a stream holds a cell record for every cell, so a look-up
// by name per value would cost more than reading the record.
struct TCellFields {
    std::int64_t Col = 0, Row = 0;
    const std::string* Text = nullptr;
};

TCellFields ReadCellFields(const TCellRecords& Records, const TRecordValues& V)
{
    if (Records.Written) return {Records.WrittenCell.Col, Records.WrittenCell.Row, &Records.WrittenText};
    const TBinRecord& Record = Records.Cell;
    static const std::string empty;
    TCellFields fields;
    bool col = false, row = false;
    const auto typed = [&V](const TBinProperty& Property, TBinValueKind Kind) -> const TBinValue& {
        if (Property.Value.Kind != Kind) V.Fail("wrong value kind of " + Property.Name);
        return Property.Value;
    };
    // As a look-up by name would, the first of a repeated property counts.
    for (const TBinProperty& property : Record.Properties) {
        const std::string& name = property.Name;
        if (name == "Col") {
            if (!col) fields.Col = typed(property, TBinValueKind::Int).Int;
            col = true;
        } else if (name == "Row") {
            if (!row) fields.Row = typed(property, TBinValueKind::Int).Int;
            row = true;
        } else if (name == "Cell") {
            if (!fields.Text) fields.Text = &typed(property, TBinValueKind::Text).Text;
        } else if (name == "HasProp") {
            typed(property, TBinValueKind::Bool);
        } else {
            V.Fail("unknown property \"" + name + "\" of " + Record.ClassName);
        }
    }
    if (!fields.Text) fields.Text = &empty;
    return fields;
}

// Cells are read this far ahead of the window's end, so that a window is
// moved once per many cells.
constexpr std::size_t kCellsAhead = 64 * 1024;

} // namespace

void CheckBinStreamSize(const TRect& Rect, const std::string& Where)
{
    const std::int64_t cols = std::int64_t(Rect.Right) - Rect.Left + 1, rows = std::int64_t(Rect.Bottom) - Rect.Top + 1;
    if (cols > kMostFileCols || rows > kMostFileRows)
        throw EQuillGridError("Cannot save " + Where + ": a grid of " + std::to_string(cols) + " columns and " +
                              std::to_string(rows) + " rows is larger than the file can hold (" +
                              std::to_string(kMostFileCols) + " columns, " + std::to_string(kMostFileRows) + " rows)");
}

void WriteBinStream(const TGridModel& Model, TBinStreamOwner& Owner, const TRect& Rect, TStream& Stream,
                    TBinCells Cells)
{
    if (Rect.Left < 0 || Rect.Top < 0 || Rect.Right < Rect.Left || Rect.Bottom < Rect.Top || Rect.Right >= Owner.Lines.ColCount() ||
        Rect.Bottom >= Owner.Lines.RowCount())
        throw EQuillGridError("Cell rectangle out of range");
    CheckBinStreamSize(Rect, "the cell stream");
    std::string bytes;
    TBinRecordWriter writer(bytes);
    const int cols = Rect.Right - Rect.Left + 1, rows = Rect.Bottom - Rect.Top + 1;
    const bool fullGrid = Owner.Shape.SaveFixedCells()
                              ? Owner.Lines.RowCount() == rows && Owner.Lines.ColCount() == cols
                              : Owner.Lines.RowCount() - Owner.Lines.FixedRows() == rows && Owner.Lines.ColCount() - Owner.Lines.FixedCols() == cols;
    writer.Begin("TGridPropIO");
    writer.Int("ColCount", cols);
    writer.Int("RowCount", rows);
    writer.Text("ColWidths", JoinSizes(Rect.Left, Rect.Right, [&Owner](int c) { return Owner.ColWidth(c); }));
    writer.Text("RowHeights", JoinSizes(Rect.Top, Rect.Bottom, [&Owner](int r) { return Owner.Lines.RowHeight(r); }));
    writer.Bool("FullGrid", fullGrid);
    // A window handle means nothing to another process; readers ignore it.
    writer.Int("ID", 0);
    writer.End();
    // Only a whole grid is cleared before it loads; a block's empty cells clear the cells they land on.
    const bool filledOnly = Cells == TBinCells::Filled && fullGrid;
    // The stream counts columns as the model does; a filled-only stream
    // visits the cells that hold something, as many as the grid holds.
    const TSaveArea area{Rect.Left, Rect.Right, Rect.Top, Rect.Bottom, true};
    TSavedCells saved(Model, area, !filledOnly || !Owner.SaveTextFollowsStore());
    // A plain cell's text is read off the store rather than copied out of the grid.
    const bool storedTexts = Owner.ShowsStoredTexts();
    // A cell that holds a text saves the look it shows; an empty one only a look of its own.
    const TCellLookOf looks(Owner.Base, Owner.Lines, Model.ColumnLooks());
    std::string shown;
    int progress = -1;
    Owner.ExportNotification(esExportStart, Rect.Top);
    for (int row = Rect.Top; row <= Rect.Bottom; ++row) {
        Owner.ExportNotification(esExportNextRow, row);
        const std::vector<int>& filled = saved.Columns(row);
        // The first cell stays: a reader places a pasted stream by it.
        const bool first = row == Rect.Top && (filled.empty() || filled.front() != Rect.Left);
        for (std::size_t k = first ? 0 : 1, end = filled.size() + 1; k < end; ++k) {
            const int col = k == 0 ? Rect.Left : filled[k - 1];
            const std::string* stored = storedTexts ? saved.StoredText(col) : nullptr;
            if (!stored) shown = Owner.Base.GetCellEx(col, row);
            const std::string& text = stored ? *stored : shown;
            const TCellProperties* slim = Owner.SlimCellLook(col, row);
            const TCellProperties* look = slim ? slim : text.empty() ? looks.Own(col, row) : looks.Shown(col, row);
            const bool hasProp = look != nullptr;
            if (filledOnly && !hasProp && text.empty() && (col != Rect.Left || row != Rect.Top)) continue;
            writer.Begin("TGridCellIO");
            // Coordinates past 65535 take the 32-bit form, so large grids keep their places.
            writer.Int("Col", col);
            writer.Int("Row", row);
            writer.Text("Cell", text);
            writer.Bool("HasProp", hasProp);
            writer.End();
            if (!hasProp) continue;
            const TCellGraphic* graphic = Owner.SavedCellGraphic(col, row);
            if (!Carried(graphic)) graphic = nullptr;
            WriteCellProperties(writer, *look, graphic != nullptr);
            if (!graphic) continue;
            WriteCellGraphic(writer, *graphic);
            grid::files::WriteCellResource(writer, *graphic);
        }
        // Written as it goes, so a large grid never waits in memory whole.
        if (bytes.size() >= kFlushBytes) {
            Stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
            bytes.clear();
        }
        ReportProgress(Owner, progress, double(row - Rect.Top) / std::max(1, Rect.Bottom - Rect.Top));
    }
    Owner.ExportNotification(esExportDone, -1);
    Stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void ReadCellStreamSize(std::string_view Bytes, int& Cols, int& Rows)
{
    rtl::TByteCursor cursor({reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size()}, {"Cell stream", "", 0});
    std::size_t offset = 0;
    const TBinRecord header = ReadRecordOf(cursor, "TGridPropIO", offset);
    const TRecordValues h(header, cursor, offset);
    CheckHeader(h, Bytes.size(), TBinCells::Every);
    Cols = static_cast<int>(h.Int("ColCount"));
    Rows = static_cast<int>(h.Int("RowCount"));
}

// A merged area's base cell, where its record was read.
struct TMergedBase {
    int Col, Row;
    std::size_t At;
};

// Makes every cell of each merged area read a covered cell of its base, so
// that an area a file declares larger than the cells it marks covered (as one
// cut at the grid's edge is) is the same area wherever the grid is shown or
// written. A file the grid wrote holds a record for every covered cell, so the
// areas hold no more cells than the stream's records; an area reaching into
// another area is refused.
void CoverMergedAreas(TBinStreamOwner& Owner, const std::vector<TMergedBase>& Bases,
                      const rtl::TByteCursor& Cursor, std::uint64_t StreamSize)
{
    std::int64_t cells = 0;
    for (const TMergedBase& base : Bases) {
        const TCellProperties& props = *Owner.Base.GetCellProperties(base.Col, base.Row);
        // A later record of the same cell may have taken its area away.
        if (!props.IsBaseCell() || props.CellSpanX() < 0 || props.CellSpanY() < 0) continue;
        const int spanX = props.CellSpanX(), spanY = props.CellSpanY();
        cells += std::int64_t(spanX + 1) * (spanY + 1);
        if (cells > static_cast<std::int64_t>(StreamSize) / kLeastCellRecord)
            Cursor.FailAt(base.At, "merged area of " + std::to_string(spanX + 1) + " x " + std::to_string(spanY + 1) +
                                       " cells larger than the stream holds");
        for (int r = base.Row; r <= base.Row + spanY; ++r)
            for (int c = base.Col; c <= base.Col + spanX; ++c) {
                if (c == base.Col && r == base.Row) continue;
                TCellProperties& covered = *Owner.Base.GetCellProperties(c, r);
                const bool merged = covered.CellSpanX() != -1 && covered.CellSpanY() != -1;
                if (merged && (covered.IsBaseCell() || covered.GetBaseCell(c, r) != TPoint{base.Col, base.Row}))
                    Cursor.FailAt(base.At, "merged area at column " + std::to_string(base.Col) + ", row " +
                                               std::to_string(base.Row) + " overlaps another");
                covered.SetIsBaseCell(false);
                covered.SetCellSpanX(c - base.Col);
                covered.SetCellSpanY(r - base.Row);
            }
    }
}

TPoint ReadCellStreamOrigin(TStream& Stream)
{
    const std::int64_t start = Stream.Position();
    const rtl::ScopeExit back([&Stream, start] { Stream.SetPosition(start); });
    TStreamWindow source(Stream, "Cell stream");
    TBinRecord header;
    std::size_t offset = 0;
    ReadInWindow(source, [&](rtl::TByteCursor& Cursor) { ReadRecordOf(Cursor, "TGridPropIO", offset, header); });
    rtl::TByteCursor& cursor = source.Cursor();
    CheckHeader(TRecordValues(header, cursor, offset), source.StreamSize());
    source.Refill(kCellsAhead);
    if (cursor.Remaining() < 2) return {0, 0};
    TCellRecords records;
    ReadInWindow(source, [&](rtl::TByteCursor& Cursor) { records.Read(Cursor); });
    const TRecordValues cell(records.Cell, cursor, records.CellAt);
    const TCellFields fields = ReadCellFields(records, cell);
    if (fields.Col < 0 || fields.Row < 0 || fields.Col >= kMostFileCols || fields.Row >= kMostFileRows)
        cell.Fail("cell coordinates out of range");
    return {static_cast<int>(fields.Col), static_cast<int>(fields.Row)};
}

void ReadBinStream(TGridModel& Model, TBinStreamOwner& Owner, const TLoadPlace& Place, const TPoint& Point,
                   TStreamWindow& Source, bool AsBlock)
{
    Owner.BeginUpdate();
    const rtl::ScopeExit endUpdate([&Owner] { Owner.EndUpdate(); });
    TBinRecord header;
    std::size_t offset = 0;
    ReadInWindow(Source, [&](rtl::TByteCursor& Cursor) { ReadRecordOf(Cursor, "TGridPropIO", offset, header); });
    rtl::TByteCursor& cursor = Source.Cursor();
    const TRecordValues h(header, cursor, offset);
    CheckHeader(h, Source.StreamSize());
    const bool fullGrid = h.Bool("FullGrid") && !AsBlock;
    if (fullGrid) {
        const std::int64_t cols = h.Int("ColCount") + Place.StartCol, rows = h.Int("RowCount") + Place.StartRow;
        if (cols > kMostFileCols || rows > kMostFileRows) h.Fail("grid size out of range");
        Owner.ClearGrid();
        Owner.SetRowCount(static_cast<int>(rows));
        Owner.SetColCount(static_cast<int>(cols));
        // The header's count is bounded by the stream's size, which the cells need.
        Model.Rows().ReserveRecords(static_cast<int>(rows));
        ApplySizes(h, "ColWidths", Place.StartCol, Owner.Lines.ColCount(), [&Owner](int c, int w) { Owner.SetColWidth(c, w); });
        ApplySizes(h, "RowHeights", Place.StartRow, Owner.Lines.RowCount(),
                   [&Owner](int r, int s) { Owner.Base.SetRowHeights(r, s); });
    }
    bool haveOrigin = fullGrid;
    int originCol = 0, originRow = 0, lastRow = -1, progress = -1;
    // Each cell's records are read over the one's before, so that cells cost no allocation of their own.
    TCellRecords records;
    std::vector<TMergedBase> mergedBases;
    for (;;) {
        Source.Refill(kCellsAhead);
        if (cursor.Remaining() < 2) break;
        ReadInWindow(Source, [&](rtl::TByteCursor& Cursor) { records.Read(Cursor); });
        const TRecordValues cell(records.Cell, cursor, records.CellAt);
        const TCellFields fields = ReadCellFields(records, cell);
        const std::int64_t col = fields.Col, row = fields.Row;
        if (col < 0 || row < 0 || col >= kMostFileCols || row >= kMostFileRows) cell.Fail("cell coordinates out of range");
        if (!haveOrigin) {
            originCol = static_cast<int>(col), originRow = static_cast<int>(row);
            haveOrigin = true;
        }
        const std::int64_t targetCol = std::int64_t(Point.X) + col - originCol, targetRow = std::int64_t(Point.Y) + row - originRow;
        // Cells beyond the grid are dropped: a whole-grid stream pasted at a cell reaches past its edge.
        const bool inside = targetCol >= 0 && targetRow >= 0 && targetCol < Owner.Lines.ColCount() && targetRow < Owner.Lines.RowCount();
        if (inside) {
            Owner.Base.SetCellEx(static_cast<int>(targetCol), static_cast<int>(targetRow), *fields.Text);
            if (targetRow != lastRow) ReportProgress(Owner, progress, double(targetRow) / std::max(1, Owner.Lines.RowCount()));
            lastRow = static_cast<int>(targetRow);
        }
        if (!records.HasProps) continue;
        const TRecordValues props(records.Props, cursor, records.PropsAt);
        if (inside) {
            TCellProperties& target =
                *Owner.Base.GetCellProperties(static_cast<int>(targetCol), static_cast<int>(targetRow));
            ReadCellProperties(props, target,
                               {{static_cast<int>(Owner.Lines.ColCount() - 1 - targetCol),
                                 static_cast<int>(Owner.Lines.RowCount() - 1 - targetRow)},
                                {static_cast<int>(targetCol), static_cast<int>(targetRow)}});
            target.SetOwnerCol(static_cast<int>(targetCol));
            target.SetOwnerRow(static_cast<int>(targetRow));
            if (target.IsBaseCell() && target.CellSpanX() >= 0 && target.CellSpanY() >= 0 &&
                target.CellSpanX() + target.CellSpanY() > 0)
                mergedBases.push_back({static_cast<int>(targetCol), static_cast<int>(targetRow), records.PropsAt});
        } else {
            // A cell outside the grid reads its record into properties of no cell.
            TCellProperties scratch(&Owner.Base, 0, 0);
            ReadCellProperties(props, scratch);
        }
        if (!records.HasGraphic) continue;
        const TRecordValues graphic(records.Graphic, cursor, records.GraphicAt);
        TCellGraphic scratch;
        TCellGraphic& target =
            inside ? Owner.CreateCellGraphic(static_cast<int>(targetCol), static_cast<int>(targetRow)) : scratch;
        ReadCellGraphic(graphic, target);
        // The graphic owns only the object its resource record gives it.
        target.SetCellCreated(false);
        if (records.HasResource)
            ApplyCellResource(records.Resource, cursor, records.ResourceAt, target,
                                           static_cast<int>(targetCol), static_cast<int>(targetRow));
    }
    CoverMergedAreas(Owner, mergedBases, cursor, Source.StreamSize());
}

} // namespace grid::files
